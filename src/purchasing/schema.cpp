#include "purchasing/schema.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/progress.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/return_record.h"
#include "purchasing/write_off_record.h"
#include "registers/stock_moves_record.h"

namespace purchasing {

using db::ColumnType;

namespace {

struct NotaDaParcela {
  QString novo;        // the instalment's code the note gives now
  QString fornecedor;  // the note's supplier
};

// The values of one row of a result, by position.
QVariant valor(const db::Rows& r, int linha, int coluna) {
  return r.values.at(size_t(linha) * r.columns->list.size() + size_t(coluna));
}

void carregacodigosdeparcelas(db::Database& d, const QString& mestre1) {
  // The old code of every letter of every note, with the notes it names.
  QHash<QString, std::vector<NotaDaParcela>> notas;
  const db::Rows c = d.select(mestre1, QStringLiteral("SELECT [NUMERO DA NOTA], [NUMERO DO LOTE], FORNECEDOR FROM COMPRAS"));
  for (int i = 0; i < c.rowCount; ++i) {
    const QString nota = db::toText(valor(c, i, 0)), lote = db::toText(valor(c, i, 1));
    const QString antigo = (nota + lote).trimmed(), novo = codigoparcelas(nota, lote);
    for (int l = 0; l < 6; ++l) {
      const QChar letra(u'A' + l);
      std::vector<NotaDaParcela>& v = notas[(antigo + letra).toUpper()];
      const NotaDaParcela n{novo + letra, db::toText(valor(c, i, 2)).trimmed()};
      if (std::none_of(v.begin(), v.end(),
                       [&](const NotaDaParcela& o) { return o.novo.compare(n.novo, Qt::CaseInsensitive) == 0; }))
        v.push_back(n);
    }
  }
  if (notas.isEmpty()) return;
  const QString chave = QString::fromLatin1(db::HiddenKeyColumn);
  const db::Rows p =
      d.select(mestre1, QStringLiteral("SELECT [%1], CODIGO, cnpj, [CODIGO DO CEDENTE] FROM [CONTAS PAGAR]").arg(chave));
  // The codes in use, per company.
  QSet<QString> usados;
  const auto usado = [](const QVariant& cnpj, const QString& codigo) { return db::toText(cnpj) + u'|' + codigo.toUpper(); };
  for (int i = 0; i < p.rowCount; ++i) usados.insert(usado(valor(p, i, 2), db::toText(valor(p, i, 1))));
  const QString andamento = QStringLiteral("parcelas a pagar das compras");
  for (int i = 0; i < p.rowCount; ++i) {
    db::progress(andamento, i, p.rowCount);
    const QString codigo = db::toText(valor(p, i, 1));
    const auto achou = notas.constFind(codigo.toUpper());
    if (achou == notas.cend()) continue;
    std::vector<NotaDaParcela> candidatas = *achou;
    if (candidatas.size() > 1) {
      const QString credor = db::toText(valor(p, i, 3)).trimmed();
      std::erase_if(candidatas, [&](const NotaDaParcela& n) { return n.fornecedor.compare(credor, Qt::CaseInsensitive) != 0; });
    }
    if (candidatas.size() != 1 || candidatas.front().novo.compare(codigo, Qt::CaseInsensitive) == 0) continue;
    const QString& novo = candidatas.front().novo;
    if (usados.contains(usado(valor(p, i, 2), novo))) continue;
    d.execute(mestre1, QStringLiteral("UPDATE [CONTAS PAGAR] SET CODIGO = ? WHERE [%1] = ?").arg(chave), {novo, valor(p, i, 0)});
    usados.remove(usado(valor(p, i, 2), codigo));
    usados.insert(usado(valor(p, i, 2), novo));
  }
  db::progress(andamento, p.rowCount, p.rowCount);
}

}  // namespace

void declareSchema(db::Schema& s) {
  const QString mestre = QStringLiteral("mestre");
  const QString mestre1 = QStringLiteral("mestre1");

  // Purchase-note headers, found by batch number; columns 0 to 34 are
  // read and written by position (5 is kept only to hold the places).
  s.table(mestre1, QStringLiteral("COMPRAS"))
      .col(QStringLiteral("NUMERO DO LOTE"), ColumnType::Text, 10)
      .col(QStringLiteral("NUMERO DA NOTA"), ColumnType::Text, 9)
      .col(QStringLiteral("serie"), ColumnType::Text, 5)
      .col(QStringLiteral("EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("CENTRO DE CUSTO"), ColumnType::Text, 12)
      .col(QStringLiteral("RESERVADO"), ColumnType::Text, 20)
      .col(QStringLiteral("NATUREZA OPERACAO"), ColumnType::Text, 15)
      .col(QStringLiteral("CFOP"), ColumnType::Text, 10)
      .col(QStringLiteral("FORNECEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("VENCIMENTO 1"), ColumnType::Date)
      .col(QStringLiteral("VALOR  PRIMEIRA"), ColumnType::Money)
      .col(QStringLiteral("VENCIMENTO 2"), ColumnType::Date)
      .col(QStringLiteral("VALOR SEGUNDA"), ColumnType::Money)
      .col(QStringLiteral("VENCIMENTO 3"), ColumnType::Date)
      .col(QStringLiteral("VALOR TERCEIRA"), ColumnType::Money)
      .col(QStringLiteral("BASE C ICMS"), ColumnType::Money)
      .col(QStringLiteral("VALOR ICMS"), ColumnType::Money)
      .col(QStringLiteral("BASE C ISS"), ColumnType::Money)
      .col(QStringLiteral("VALOR ISS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL IPI"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DA NOTA"), ColumnType::Money)
      .col(QStringLiteral("FRETE"), ColumnType::Money)
      .col(QStringLiteral("SEGURO"), ColumnType::Money)
      .col(QStringLiteral("TRANSPORTADORA"), ColumnType::Text, 30)
      .col(QStringLiteral("FRETE POR CONTA"), ColumnType::Text, 1)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("ESPECIE"), ColumnType::Text, 15)
      .col(QStringLiteral("MARCA"), ColumnType::Text, 15)
      .col(QStringLiteral("NUMERO"), ColumnType::Text, 15)
      .col(QStringLiteral("PESO BRUTO"), ColumnType::Double)
      .col(QStringLiteral("PESO LIQUIDO"), ColumnType::Double)
      .col(QStringLiteral("RECEBIDO POR"), ColumnType::Text, 30)
      .col(QStringLiteral("DATA DO RECEBIMENTO"), ColumnType::Date)
      .col(QStringLiteral("cancelada"), ColumnType::Bool)
      .col(QStringLiteral("observações"), ColumnType::Text, 120)
      .col(QStringLiteral("icms subst"), ColumnType::Money)
      .col(QStringLiteral("icms retido"), ColumnType::Money)
      .col(QStringLiteral("base calculo icms subst"), ColumnType::Money)
      .col(QStringLiteral("outras"), ColumnType::Money)
      .col(QStringLiteral("modelo"), ColumnType::Text, 2)
      // A note by its batch number, a supplier's notes, and the notes
      // issued or received in a period (the tax files).
      .index({QStringLiteral("NUMERO DO LOTE")})
      .index({QStringLiteral("FORNECEDOR")})
      .index({QStringLiteral("EMISSAO")})
      .index({QStringLiteral("DATA DO RECEBIMENTO")})
      // The note form writes back only what its user changed of the header
      // it loaded (platform/db/row_version.h).
      .versioned()
      // One note per batch: its save looks the batch up before it adds a
      // header, and its items, lots and instalments name it by the batch.
      // Of twins the first one saved, which entered the items, is kept.
      .unique({QStringLiteral("NUMERO DO LOTE")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // A note's first save enters its items into stock and launches its
      // instalments: from then on the note stands under its batch, which the
      // stock's lots and movements and the instalments' codes name. The form
      // and the correction still rewrite what it says; only the stock reset
      // deletes it (under its named undo).
      .finalWhen(QStringLiteral("[NUMERO DO LOTE] IS NOT NULL"), {QStringLiteral("NUMERO DO LOTE")},
                 {{QStringLiteral("NUMERO DO LOTE"), QStringLiteral("L1")}})
      .shared("purchase notes carry no company column: the stock they enter is every company's")
      .deletedWith(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO COMPRAS"), {{QStringLiteral("LOTE"), QStringLiteral("NUMERO DO LOTE")}});
  // Purchase-note items; 0 to 14 by position (13 is kept only to hold the
  // places), each carrying its note's batch.
  s.table(mestre1, QStringLiteral("MOVIMENTO COMPRAS"))
      .col(QStringLiteral("LOTE"), ColumnType::Text, 10)
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 9)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("SITUACAO TRIBUTARIA"), ColumnType::Text, 10)
      .col(QStringLiteral("CLASSIFICACAO FISCAL"), ColumnType::Text, 1)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("UNITARIO"), ColumnType::Double)
      .col(QStringLiteral("TOTAL"), ColumnType::Double)
      .col(QStringLiteral("ICMS %"), ColumnType::Double)
      .col(QStringLiteral("IPI %"), ColumnType::Double)
      .col(QStringLiteral("VALOR DO IPI"), ColumnType::Double)
      .col(QStringLiteral("BAIXADO"), ColumnType::Bool)
      .def(false)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("RESERVADO"), ColumnType::Text, 20)
      .col(QStringLiteral("AVALIACAO"), ColumnType::Text, 2)
      .col(QStringLiteral("UN"), ColumnType::Text, 6)
      .col(QStringLiteral("cest"), ColumnType::Text, 10)
      .col(QStringLiteral("CERTIFICADO"), ColumnType::Text, 20)
      .col(QStringLiteral("PERCENTUAL"), ColumnType::Double)
      .col(QStringLiteral("icms subst"), ColumnType::Double)
      // A note's items, found by the note's batch and number, and the
      // batch's line of one product.
      .index({QStringLiteral("LOTE"), QStringLiteral("NUMERO NOTA")})
      .index({QStringLiteral("LOTE"), QStringLiteral("CODIGO DO PRODUTO")})
      // The product's deletion asks whether a purchase line names it.
      .index({QStringLiteral("CODIGO DO PRODUTO")})
      // The item line writes back only what its user changed of the line it
      // loaded (platform/db/row_version.h).
      .versioned()
      // One line per batch and product: the entry line looks it up before
      // it adds one, and the same product entered again replaces its line.
      // Of twins the one that entered stock is kept when it alone did
      // (juntaitensrepetidos), else the last one written.
      .unique({QStringLiteral("LOTE"), QStringLiteral("CODIGO DO PRODUTO")})
      .twins(db::Twins{db::Twins::Keep::Newest, {}, juntaitensrepetidos})
      // An item whose stock entry has been made stays that item, of its
      // batch and product, and is deleted only by the stock reset (under its
      // named undo): its grid deletes none such, and the lot and the
      // movement it entered name its batch and product. The entry line and
      // the grid still change its figures, the save its note number.
      .finalWhen(QStringLiteral("[BAIXADO] = TRUE"), {QStringLiteral("LOTE"), QStringLiteral("CODIGO DO PRODUTO")},
                 {{QStringLiteral("BAIXADO"), true}})
      .shared("purchase notes carry no company column: the stock they enter is every company's")
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  // Supplier NF-e files that fed a note, refused when imported again.
  s.table(mestre, QStringLiteral("arquivos compras"))
      .col(QStringLiteral("caminho"), ColumnType::Text, 250)
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .col(QStringLiteral("user"), ColumnType::Text, 50)
      .col(QStringLiteral("arquivo1"), ColumnType::Text, 250)
      .unique({QStringLiteral("arquivo1")})
      // Twins record one file's import: the first is kept.
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal("a record of the files imported, which holds no stock or money")
      .shared("the supplier files imported, which no company imports twice")
      .namedByNothing(QStringLiteral("a record of the files imported: nothing holds its key"));

  // The stock groups: the two characters that open every product code,
  // with a description and two flags; written by position.
  s.table(mestre, QStringLiteral("NIVEIS DE MATERIAIS"))
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 2)
      .col(QStringLiteral("DESCRIMINAÇÃO"), ColumnType::Text, 35)
      .col(QStringLiteral("IMPRIMIVEL"), ColumnType::Bool)
      .col(QStringLiteral("balsa"), ColumnType::Bool)
      .key({QStringLiteral("NIVEL")})
      // The register writes back only what its user changed of the group it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal("the stock groups, which their register edits and deletes")
      .shared("the stock groups of the products every company uses")
      .namedByNothing(QStringLiteral("its products carry its code in their codes' first two characters, and go with it; a movement that names one of them keeps the group"));

  // Stock: batches of each product, the movement ledger and the journal of
  // the write-off form.
  s.table(mestre1, QStringLiteral("LOTES DE MATERIAIS"))
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("FORNECEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME FORNECEDOR"), ColumnType::Text, 100)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("VALOR DE COMPRA"), ColumnType::Double)
      .col(QStringLiteral("CERTIFICADO"), ColumnType::Text, 20)
      // A stock movement names the lot (its number, with its product):
      // set by the stock routine as it writes the movement
      // (registers::gravamovimento).
      .col(QStringLiteral("movimentado"), ColumnType::Bool)
      // A product's lots are found by either index below, which lead with
      // it: one of the product alone only slowed every lot's write.
      .retiredIndex({QStringLiteral("CODIGO DO PRODUTO")})
      // A product's lots by date are those holding stock (the index of
      // the lots holding stock below) or all of one product, which the
      // index of its lots' numbers finds: one of the product and date
      // only slowed every lot's write.
      .retiredIndex({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("DATA LANCAMENTO")})
      // A product's lot by its number.
      .index({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("LOTE")})
      // A product's lots are summed over those holding stock, from the
      // index below: this one only slowed every lot's write.
      .retiredIndex({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("DATA LANCAMENTO"), QStringLiteral("QUANTIDADE")})
      // A product's lots holding stock, newest first, and their sum: what
      // a write-off reads, at the cost of the lots that still hold stock
      // however many were emptied before.
      .positiveIndex({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("DATA LANCAMENTO"),
                      QString::fromLatin1(db::HiddenKeyColumn), QStringLiteral("QUANTIDADE")},
                     QStringLiteral("QUANTIDADE"))
      // A lot a movement names stays, under its number and product, as
      // long as the movement does: only a named undo (the stock reset)
      // takes it. What it holds still moves.
      .finalWhen(QStringLiteral("[movimentado] = TRUE"), {QStringLiteral("LOTE"), QStringLiteral("CODIGO DO PRODUTO")},
                 {{QStringLiteral("movimentado"), true}})
      // A product may hold two lots of one number (each purchase note
      // enters its own): a write-off takes the oldest that holds stock.
      .repeats("a product may hold two lots of one number, the oldest taken first")
      .shared("the stock is held once for every company")
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  s.table(mestre1, QStringLiteral("MOVIMENTO ESTOQUE"))
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("NUMERO DA NOTA"), ColumnType::Text, 30)
      .col(QStringLiteral("DATA DO RECEBIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("DATA DO LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("DESTINO/ORIGEM"), ColumnType::Text, 20)
      .col(QStringLiteral("NOME DESTINO"), ColumnType::Text, 100)
      .col(QStringLiteral("TIPO MOVIMENTO"), ColumnType::Text, 1)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("PREÇO DE COMPRA"), ColumnType::Double)
      .col(QStringLiteral("CUSTO MEDIO"), ColumnType::Double)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("CENTRO DE CUSTO"), ColumnType::Text, 20)
      .col(QStringLiteral("ESTOQUE"), ColumnType::Double)
      .col(QStringLiteral("ACUMULO"), ColumnType::Double)
      .col(QStringLiteral("TRANSFERIDO"), ColumnType::Bool)
      .col(QStringLiteral("EQUIPAMENTO"), ColumnType::Text, 50)
      .col(QStringLiteral("tipo"), ColumnType::Text, 20)
      .col(QStringLiteral("CAPACIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("Icms subst"), ColumnType::Double)
      .col(QStringLiteral("id"), ColumnType::Identity)
      // The sales note a write-off or its return belongs to, with its
      // number: its type (1 to 5) and company; null for every other move.
      .col(QStringLiteral("tipo nota"), ColumnType::Int16)
      .col(QStringLiteral("cnpj nota"), ColumnType::Text, 20)
      .company(QStringLiteral("cnpj nota"))
      // What a write-off is for, named by rows no user edits: the kind of
      // thing (a unit's part, a checklist line, a note's lot: see
      // registers/stock_moves_record.h), the thing within its kind, and
      // the thing's write-off of that number; null for a movement of no
      // such thing (a purchase, a loan, a client's return).
      .col(QStringLiteral("baixa de"), ColumnType::Text, 10)
      .col(QStringLiteral("baixa chave"), ColumnType::Text, 120)
      .col(QStringLiteral("baixa vez"), ColumnType::Int32)
      // A give-back: the id of the write-off it returns (part of) into stock.
      .col(QStringLiteral("devolve"), ColumnType::Int64)
      // A named write-off: what give-backs have returned of it so far.
      .col(QStringLiteral("devolvido"), ColumnType::Double)
      .index({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("DATA DO LANCAMENTO")})
      // With the quantity and the destination, the charts' sums are read
      // from the index alone: the period's top products of a kind over
      // the whole ledger read it, not the table, whose rows are wider.
      .index({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("TIPO MOVIMENTO"), QStringLiteral("DATA DO LANCAMENTO"),
              QStringLiteral("QUANTIDADE"), QStringLiteral("NOME DESTINO")})
      // The movements that name a lot are read by product and lot only by
      // the schema update's marks of the lots, through the product's index
      // above: one of the product and lot only slowed every movement's
      // write.
      .retiredIndex({QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("LOTE")})
      // A note's movements, which a note's save looks for.
      .index({QStringLiteral("NUMERO DA NOTA")})
      // One write-off per thing and number. A thing's write-offs are read
      // by its kind and key, which the index leads with. Rows an earlier
      // version stored that would share one are all kept, the later ones
      // without a number (registers::numerabaixasrepetidas).
      .eventIdentity({QStringLiteral("baixa de"), QStringLiteral("baixa chave"), QStringLiteral("baixa vez")})
      .twins(db::Twins{.keep = db::Twins::Keep::Newest, .children = {}, .merge = registers::numerabaixasrepetidas})
      // A named write-off and a give-back that names one stay as they are
      // but under a named undo (the stock reset): a write-off never gives
      // back more than it took, and what it took, of which product and
      // lot, and for what, never changes.
      .finalWhen(
          QStringLiteral("([devolvido] >= 0 AND [devolvido] <= [QUANTIDADE] + 0.000001) OR [devolve] IS NOT NULL"),
          {QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("NUMERO DA NOTA"), QStringLiteral("TIPO MOVIMENTO"),
           QStringLiteral("QUANTIDADE"), QStringLiteral("LOTE"), QStringLiteral("tipo nota"), QStringLiteral("cnpj nota"),
           QStringLiteral("baixa de"), QStringLiteral("baixa chave"), QStringLiteral("baixa vez"), QStringLiteral("devolve")},
          {{QStringLiteral("QUANTIDADE"), 2.0}, {QStringLiteral("devolvido"), 0.0}})
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  s.table(mestre1, QStringLiteral("BAIXAS"))
      .col(QStringLiteral("LANCAMENTO"), ColumnType::Identity)
      .col(QStringLiteral("PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("CENTRO DE CUSTO"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("DOCUMENTO"), ColumnType::Text, 30)
      .col(QStringLiteral("BAIXADO"), ColumnType::Bool)
      .col(QStringLiteral("OBS"), ColumnType::Text, 250)
      .repeats("the write-off form's journal: one row per posting")
      // Every posting moved stock, and a return is a posting of its own
      // (OBS "Devolução ..."): no road changes or deletes one.
      .finalWhen(QStringLiteral("[BAIXADO] = TRUE"),
                 {QStringLiteral("PRODUTO"), QStringLiteral("LOTE"), QStringLiteral("QUANTIDADE"), QStringLiteral("CENTRO DE CUSTO"),
                  QStringLiteral("DATA LANCAMENTO"), QStringLiteral("DOCUMENTO"), QStringLiteral("OBS")},
                 {{QStringLiteral("BAIXADO"), true}})
      .shared("the stock is held once for every company")
      .namedByNothing(QStringLiteral("a log's entries: nothing holds their key"));
  // Goods that clients sent back against a sales note: one row per
  // returned product, batch and note, the note being its number, its kind
  // ([tipo nota], as the note form numbers its kinds) and its company
  // ([cnpj nota], the company in hand when it was returned). The product
  // code comes first: the returns grid's double click takes its first
  // column as a product code. An earlier version keyed the rows by batch,
  // number and product alone; the row number takes that key's place, so the
  // update makes the table anew with its rows.
  s.table(mestre1, QStringLiteral("devolucao"))
      .col(QStringLiteral("PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("C CUSTO"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA DO LANCAMENTO"), ColumnType::Date)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("DIGITADOR"), ColumnType::Text, 30)
      .col(QStringLiteral("tipo nota"), ColumnType::Int16)
      .col(QStringLiteral("cnpj nota"), ColumnType::Text, 20)
      .company(QStringLiteral("cnpj nota"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .unique({QStringLiteral("LOTE"), QStringLiteral("NOTA"), QStringLiteral("PRODUTO"), QStringLiteral("tipo nota"),
               QStringLiteral("cnpj nota")})
      // A second return of the item leaves its first row as it is: of twins
      // the first is kept.
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .index({QStringLiteral("DATA DO LANCAMENTO")})
      // Each row records goods that came back into stock: no road changes
      // or deletes one.
      .finalWhen(QStringLiteral("[QUANTIDADE] IS NOT NULL"),
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOTA"), QStringLiteral("LOTE"), QStringLiteral("QUANTIDADE"),
                  QStringLiteral("tipo nota"), QStringLiteral("cnpj nota")},
                 {{QStringLiteral("QUANTIDADE"), 1.0}})
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  // The staging of the top incoming products without returns, which every
  // station shares under the staging lock: keyless, emptied at each use.
  s.table(mestre1, QStringLiteral("prodgraf"))
      .col(QStringLiteral("mes"), ColumnType::Int32)
      .col(QStringLiteral("produto"), ColumnType::Text, 5)
      .col(QStringLiteral("quantidade"), ColumnType::Double)
      .col(QStringLiteral("ano"), ColumnType::Int32)
      .col(QStringLiteral("nome"), ColumnType::Text, 100)
      .repeats("a chart's staging, emptied and filled for each use")
      .neverFinal("a chart's staging, emptied and filled for each use")
      .shared("a chart's staging, taken in turns under the staging lock")
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // Purchase orders and their items; 0 to 35 and 0 to 10 by position. An
  // order's code is its batch number and names one head only.
  s.table(mestre, QStringLiteral("COMPRAS DE MATERIAIS PEDIDO"))
      .col(QStringLiteral("CODIGO DO PEDIDO"), ColumnType::Text, 10)
      .col(QStringLiteral("FORNECEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("NOTA"), ColumnType::Text, 7)
      .col(QStringLiteral("SERIE"), ColumnType::Text, 5)
      .col(QStringLiteral("EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("CONDICOES 1"), ColumnType::Text, 3)
      .col(QStringLiteral("CONDICOES 2"), ColumnType::Text, 3)
      .col(QStringLiteral("CONDICOES 3"), ColumnType::Text, 3)
      .col(QStringLiteral("VENCIMENTO 1"), ColumnType::Date)
      .col(QStringLiteral("VALOR  PRIMEIRA"), ColumnType::Double)
      .col(QStringLiteral("VENCIMENTO 2"), ColumnType::Date)
      .col(QStringLiteral("VALOR SEGUNDA"), ColumnType::Double)
      .col(QStringLiteral("VENCIMENTO 3"), ColumnType::Date)
      .col(QStringLiteral("VALOR TERCEIRA"), ColumnType::Double)
      .col(QStringLiteral("BASE C ICMS"), ColumnType::Double)
      .col(QStringLiteral("VALOR ICMS"), ColumnType::Double)
      .col(QStringLiteral("BASE ISS"), ColumnType::Double)
      .col(QStringLiteral("VALOR ISS"), ColumnType::Double)
      .col(QStringLiteral("VALOR TOTAL PRODUTOS"), ColumnType::Double)
      .col(QStringLiteral("VALOR TOTAL SERVICOS"), ColumnType::Double)
      .col(QStringLiteral("VALOR TOTAL DO IPI"), ColumnType::Double)
      .col(QStringLiteral("VALOR TOTAL DO PEDIDO"), ColumnType::Double)
      .col(QStringLiteral("FRETE"), ColumnType::Double)
      .col(QStringLiteral("SEGURO"), ColumnType::Double)
      .col(QStringLiteral("TRANSPORTADORA"), ColumnType::Text, 30)
      .col(QStringLiteral("VALIDADE"), ColumnType::Text, 15)
      .col(QStringLiteral("GARANTIA"), ColumnType::Text, 15)
      .col(QStringLiteral("PRAZO DE ENTREGA"), ColumnType::Text, 15)
      .col(QStringLiteral("EMITIDO POR"), ColumnType::Text, 35)
      .col(QStringLiteral("RECEBIDO POR"), ColumnType::Text, 30)
      .col(QStringLiteral("DATA DO RECEBIMENTO"), ColumnType::Date)
      .col(QStringLiteral("REFERENCIA 1"), ColumnType::Text, 80)
      .col(QStringLiteral("REFERENCIA 2"), ColumnType::Text, 80)
      .col(QStringLiteral("REFERENCIA 3"), ColumnType::Text, 80)
      .col(QStringLiteral("REFERENCIA 4"), ColumnType::Text, 80)
      .col(QStringLiteral("BASE PRAZO"), ColumnType::Text, 3)
      .col(QStringLiteral("icms subst"), ColumnType::Double)
      .col(QStringLiteral("CONDICOES 4"), ColumnType::Text, 3)
      .col(QStringLiteral("CONDICOES 5"), ColumnType::Text, 3)
      .col(QStringLiteral("CONDICOES 6"), ColumnType::Text, 3)
      .col(QStringLiteral("VENCIMENTO 4"), ColumnType::Date)
      .col(QStringLiteral("VENCIMENTO 5"), ColumnType::Date)
      .col(QStringLiteral("VENCIMENTO 6"), ColumnType::Date)
      .col(QStringLiteral("VALOR  QUARTA"), ColumnType::Double)
      .col(QStringLiteral("VALOR QUINTA"), ColumnType::Double)
      .col(QStringLiteral("VALOR SEXTA"), ColumnType::Double)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("id"), ColumnType::Identity)
      .unique({QStringLiteral("CODIGO DO PEDIDO")})
      // Twins are one order, whose items and note name it by its code: the
      // first saved is kept.
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // The order form writes back only what its user changed of the head it
      // loaded (platform/db/row_version.h).
      .versioned()
      // Its form refuses changes once its purchase note came in, but deletes
      // it like any other: the note holds what entered stock.
      .neverFinal("an order its form deletes even once its purchase note came in")
      .deletedWith(QStringLiteral("mestre"), QStringLiteral("COMPRAS MATERIAIS ITENS"), {{QStringLiteral("CODIGO PEDIDO"), QStringLiteral("CODIGO DO PEDIDO")}});
  s.table(mestre, QStringLiteral("COMPRAS MATERIAIS ITENS"))
      .col(QStringLiteral("CODIGO PEDIDO"), ColumnType::Text, 10)
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRIÇÃO"), ColumnType::Text, 250)
      .col(QStringLiteral("ST"), ColumnType::Text, 10)
      .col(QStringLiteral("UN"), ColumnType::Text, 4)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VALOR UNITARIO"), ColumnType::Double)
      .col(QStringLiteral("TOTAL"), ColumnType::Double)
      .col(QStringLiteral("ICMS"), ColumnType::Double)
      .col(QStringLiteral("IPI"), ColumnType::Double)
      .col(QStringLiteral("VALOR DO IPI"), ColumnType::Double)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("icms subst"), ColumnType::Double)
      // An order's items.
      .index({QStringLiteral("CODIGO PEDIDO")})
      // One line per order and product: the item save rewrites the
      // product's line, or adds it when the order has none, so twins are
      // alike and the last one written is kept.
      .unique({QStringLiteral("CODIGO PEDIDO"), QStringLiteral("CODIGO")})
      .twins(db::Twins{db::Twins::Keep::Newest, {}, {}})
      .neverFinal("an order's items, which its form deletes with the order at any time")
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // A note's payable instalments were coded by its number and batch run
  // together (note 45 of order 7 and note 4 of order 57 both gave 457A);
  // they now carry the number in nine places (codigoparcelas). Each stored
  // instalment takes the code of the note it was launched for: the only
  // note whose old code it bears, or among several the only one whose
  // supplier is its creditor. One that cannot be told, or whose new code
  // a payable holds already, keeps its old code, which no note's
  // instalment is given any more.
  s.dataStep(QStringLiteral("compras: parcelas a pagar das notas com o número da nota em nove posições"),
             [mestre1](db::Database& d) { carregacodigosdeparcelas(d, mestre1); });
  // The lots the stored movements name are kept as a movement's from now on.
  s.dataStep(QStringLiteral("compras: lotes que um movimento de estoque nomeia"), registers::marcalotesmovimentados);
  // The returns stored before a return named its note's kind and company
  // take those of the note they were made against (devolucoesanteriores).
  s.dataStep(QStringLiteral("compras: tipo e empresa das devoluções"), devolucoesanteriores);
  // And they count against their note's write-offs (devolucoesnasbaixas).
  s.dataStep(QStringLiteral("compras: devoluções contadas nas baixas das suas notas"), devolucoesnasbaixas);
  // The journal's write-offs and returns an earlier version stored name
  // the batch's write-offs they are (identificabaixasdodiario).
  s.dataStep(QStringLiteral("compras: baixas do diário com a identidade do lote"), identificabaixasdodiario);
  // The give-backs of a note's write-offs name that note's kind and
  // company, which its road counts them by (registers::notadasdevolucoes).
  s.dataStep(QStringLiteral("compras: devoluções com o tipo e a empresa da nota da sua baixa"), registers::notadasdevolucoes);
}

}  // namespace purchasing
