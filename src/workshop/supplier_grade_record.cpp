/*
 * Holds the fixed list of supplier grades, saves evaluations and sets up the queries behind the
 * lists. gravaavaliacao saves through a record set and, when given the row as it was loaded, can
 * report a conflict instead of writing; acrescentaavaliacao plainly inserts. Both work in a
 * transaction that they commit last. The list functions set a data control's connection and query
 * before refreshing it, and leave exceptions to the caller.
 */
#include "workshop/supplier_grade_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"

namespace workshop {

// The order is part of the contract, because lugardoconceito returns positions in this list: "A"
// must stay first and "M" last for its two fallbacks to hold.
const std::array<Conceito, 5>& conceitos() {
  static const std::array<Conceito, 5> lista{{
      {"A",
       "A - Material Entregue Dentro do Especificado, Aprovado em Ensaio, Entregue no Prazo e Com o Certificado de "
       "Garantia."},
      {"B",
       "B - Material Entregue Dentro do Especificado, Aprovado em Ensaio, Fora do Prazo de Entrega e com Certificado de "
       "Garantia."},
      {"R+",
       "R+ - Material Entregue Parcialmente dentro do especificado mas não comprometendo a Qualidade, Aprovado em Ensaio, "
       "dentro do Prazo de Entrega, com Certificado de Garantia."},
      {"R-",
       "R- - Material Entregue Parcialmente dentro do Especificado, Aprovado em Ensaio, fora do Prazo de Entrega, com "
       "Certificado de Garantia."},
      {"M", "M - Produto Reprovado em Ensaio e Devolvido."},
  }};
  return lista;
}

// A null grade gives 0, the place of "A"; "R-" gives 3; a text not in the list gives 4, the place
// of "M".
int lugardoconceito(const QVariant& nota) {
  if (db::isNull(nota)) return 0;
  const QString texto = db::toText(nota);
  const auto& lista = conceitos();
  for (int i = 0; i < int(lista.size()); ++i)
    if (texto == QString::fromUtf8(lista[size_t(i)].nota)) return i;
  return int(lista.size()) - 1;
}

QString chaveavaliacao(const QString& produto, const QDate& data) {
  // The control character keeps the end of the product text from running into the date. Product AB
  // on 5 March 2024 gives AB, the separator, then 2024-03-05.
  return produto + QChar(u'\x1f') + data.toString(Qt::ISODate);
}

GravacaoAvaliacao gravaavaliacao(const db::Connection& bnc6, const Avaliacao& a, const std::optional<db::LoadedRow>& lido) {
  const QString select = QStringLiteral("SELECT * FROM [AVALIACAO DE FORNECEDOR] WHERE PRODUTO = ? AND [DATA LANCAMENTO] = ?");
  const db::TableDef* def = db::schema().find(bnc6.catalog(), QStringLiteral("AVALIACAO DE FORNECEDOR"));
  // The first six columns by position, the user (4) the save's own.
  const QVariant valores[] = {a.fornecedor, a.produto, a.avaliacao, a.data, QVariant(), a.nomefornecedor};
  db::ColumnValues tela;
  for (size_t i : {0, 1, 2, 3, 5}) tela.push_back({def->columns[i].name, valores[i]});
  db::Transaction tx(bnc6.database());
  db::RecordSet rs;
  GravacaoAvaliacao g;
  db::RowClaim claim;
  // When the claim is not free, the function returns before the commit with the claim in
  // g.conflito. Without a loaded row there is no such check, and the five screen values become the
  // writes.
  if (lido) {
    claim = db::openForSave(rs, bnc6, select, {a.produto, a.data}, *lido, tela);
    if (!claim.free()) {
      g.conflito = claim;
      return g;
    }
  } else {
    rs.open(bnc6, select, {a.produto, a.data});
    claim.writes = tela;
  }
  db::setWrites(rs, claim);
  // The user is set apart from the screen values, so it is not among the columns handed to
  // openForSave.
  rs.set(4, a.usuario);
  rs.update();
  g.linha = claim.saved(db::loadedRow(rs));
  tx.commit();
  return g;
}

// Adds a row without first looking for one with the same product and day.
void acrescentaavaliacao(const db::Connection& bnc6, const Avaliacao& a) {
  db::Transaction tx(bnc6.database());
  bnc6.execute(QStringLiteral("INSERT INTO [AVALIACAO DE FORNECEDOR] (FORNECEDOR, PRODUTO, AVALIACAO, [DATA LANCAMENTO], USUARIO, "
                              "[NOME FORNECEDOR]) VALUES (?, ?, ?, ?, ?, ?)"),
               {a.fornecedor, a.produto, a.avaliacao, a.data, a.usuario, a.nomefornecedor});
  tx.commit();
}

void listaavaliacoes(db::DataControl& lista) {
  lista.setConnectionKey(common::chave::BNC6);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [AVALIACAO DE FORNECEDOR] ORDER BY [DATA LANCAMENTO] DESC"));
  lista.refresh();
}

void listafornecedores(db::DataControl& lista, OrdemFornecedor ordem) {
  lista.setConnectionKey(common::chave::BNC);
  // The order is chosen between two whole queries, since a bound parameter cannot name a sort
  // column.
  lista.setRecordSource(ordem == OrdemFornecedor::Codigo
                            ? QStringLiteral("SELECT codigo, fornecedor FROM [CADASTRO DE FORNECEDOR] ORDER BY codigo")
                            : QStringLiteral("SELECT codigo, fornecedor FROM [CADASTRO DE FORNECEDOR] ORDER BY fornecedor"));
  lista.refresh();
}

void listafornecedor(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(
      QStringLiteral("SELECT codigo, fornecedor FROM [CADASTRO DE FORNECEDOR] WHERE codigo = ? ORDER BY fornecedor"), {codigo});
  lista.refresh();
}

}  // namespace workshop
