#include "registers/lists_schema.h"

#include "platform/db/schema.h"

namespace registers {

using db::ColumnType;

void declareListsSchema(db::Schema& s) {
  // A client's own price list, one line per client and item. The quote
  // forms read ITEM to decapagem by position (second to ninth column).
  // Services fill the six kind prices, other items PRECO.
  s.table(QStringLiteral("mestre1"), QStringLiteral("LISTA"))
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("ITEM"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 100)
      .col(QStringLiteral("PRECO"), ColumnType::Money)
      .col(QStringLiteral("inspecao"), ColumnType::Money)
      .col(QStringLiteral("recarga"), ColumnType::Money)
      .col(QStringLiteral("teste"), ColumnType::Money)
      .col(QStringLiteral("pintura"), ColumnType::Money)
      .col(QStringLiteral("decapagem"), ColumnType::Money)
      .col(QStringLiteral("troca"), ColumnType::Money)
      .key({QStringLiteral("CODIGO CLIENTE"), QStringLiteral("ITEM")})
      // The price list writes back only the prices its user changed of the
      // line it read (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a client's prices, which the price list corrects and deletes"))
      .shared(QStringLiteral("the price lists of clients, who are every company's"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // A post's own price list, one line per post and service, with the six
  // prices of its movement kinds; the order form of the second production
  // line reads a post's lines.
  s.table(QStringLiteral("mestre4"), QStringLiteral("LISTA"))
      .col(QStringLiteral("ITEM"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 100)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("TROCA"), ColumnType::Money)
      .col(QStringLiteral("VENDA"), ColumnType::Money)
      .col(QStringLiteral("CONSIGNACAO"), ColumnType::Money)
      .col(QStringLiteral("SEG NIVEL"), ColumnType::Money)
      .col(QStringLiteral("TERC NIVEL"), ColumnType::Money)
      .col(QStringLiteral("CORTESIA"), ColumnType::Money)
      .key({QStringLiteral("CODIGO CLIENTE"), QStringLiteral("ITEM")})
      .neverFinal(QStringLiteral("a post's prices, which its price list corrects and deletes"))
      .shared(QStringLiteral("the price lists of posts, which are every company's"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The fire equipment a client owns, one row per kind (twins allowed).
  // SERVICO to QUANTIDADE are read by position (second to fifth column).
  // DATA VENCIMENTO is the four-digit year of the next test, VENCIMENTO
  // RECARGA the two-digit month of the next recharge; Nome cliente, feito
  // and vendedor belong to the due analysis.
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("PRODUTOS DOS CLIENTES"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA VENCIMENTO"), ColumnType::Text, 4)
      .col(QStringLiteral("VENCIMENTO RECARGA"), ColumnType::Text, 2)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("Descricao"), ColumnType::Text, 50)
      .col(QStringLiteral("tipo"), ColumnType::Text, 20)
      .col(QStringLiteral("capacidade"), ColumnType::Double)
      .col(QStringLiteral("valor"), ColumnType::Money)
      .col(QStringLiteral("Nome cliente"), ColumnType::Text, 100)
      .col(QStringLiteral("feito"), ColumnType::Bool)
      .col(QStringLiteral("vendedor"), ColumnType::Text, 5)
      .index({QStringLiteral("CODIGO DO CLIENTE")})
      .repeats(QStringLiteral("a client's equipment: one row per kind, twins allowed"))
      .neverFinal(QStringLiteral("a client's equipment list, which its users edit and delete"))
      .shared(QStringLiteral("the equipment of clients, who are every company's"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // What a post (or a salesman, codes 00001 to 00020) holds: the stock of
  // each product, read and written by position in the first four columns,
  // the post's own prices by movement kind, and the equipment rows the
  // equipment list writes for a post (those with no product: they repeat
  // as a client's do). One stock row per holder and product.
  s.table(QStringLiteral("mestre4"), QStringLiteral("PRODUTOS DOS POSTOS"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("ESTOQUE ANTERIOR"), ColumnType::Double)
      .col(QStringLiteral("ITEM"), ColumnType::Text, 5)
      .col(QStringLiteral("VENDA"), ColumnType::Money)
      .col(QStringLiteral("TROCA"), ColumnType::Money)
      .col(QStringLiteral("CONSIGNACAO"), ColumnType::Money)
      .col(QStringLiteral("SEG NIVEL"), ColumnType::Money)
      .col(QStringLiteral("TERC NIVEL"), ColumnType::Money)
      .col(QStringLiteral("CORTESIA"), ColumnType::Money)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA VENCIMENTO"), ColumnType::Text, 4)
      .col(QStringLiteral("VENCIMENTO RECARGA"), ColumnType::Text, 2)
      .col(QStringLiteral("Descricao"), ColumnType::Text, 50)
      .col(QStringLiteral("tipo"), ColumnType::Text, 20)
      .col(QStringLiteral("capacidade"), ColumnType::Double)
      .col(QStringLiteral("valor"), ColumnType::Money)
      .index({QStringLiteral("CODIGO DO CLIENTE")})
      // Stock rows stored twice keep the first, the one the order form read
      // first; no other row names one.
      .unique({QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO PRODUTO")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a running stock the route orders move line by line, their lines kept in tables of their own"))
      .shared(QStringLiteral("the stock held by posts and salesmen, who are every company's"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
}

}  // namespace registers
