#include "registers/services_schema.h"

#include "common/one_row.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "registers/coverage_record.h"
#include "registers/nature_record.h"
#include "registers/service_record.h"

namespace registers {

using db::ColumnType;

namespace {

void copias(db::Schema& s) {
  // The statements run in mestre3 and ORCAMENTOS read the first columns of
  // the services, rebuilt from mestre1 whenever the register closes.
  const db::TableDef* servicos = s.find(QStringLiteral("mestre1"), QStringLiteral("SERVICOS"));
  for (const char* catalogo : {"mestre3", "ORCAMENTOS"}) {
    db::TableBuilder b = s.table(QString::fromLatin1(catalogo), QStringLiteral("SERVICOS"));
    for (int i = 0; i < kColunasCopiadas; ++i) {
      const db::ColumnDef& c = servicos->columns[size_t(i)];
      b.col(c.name, c.type, c.length);
    }
    b.key({QStringLiteral("CODIGO")})
        .neverFinal(QStringLiteral("a copy of the services, rebuilt whenever the register closes"))
        .shared(QStringLiteral("a copy of a register every company uses"))
        .namedByNothing(QStringLiteral("a copy of the services, rebuilt whole: nothing holds its key"));
  }
  // The kind names, whole, for the statements of three more catalogs.
  for (const char* catalogo : {"ORCAMENTOS", "mestre", "mestre3"})
    s.copy(QStringLiteral("mestre1"), QStringLiteral("TIPOS DE SERVICOS"), QString::fromLatin1(catalogo));
}

void composicao(db::Schema& s) {
  // What performing a service or an extra service consumes, one row per
  // component; the component's code is read as the third column.
  s.table(QStringLiteral("mestre1"), QStringLiteral("COMPONENTE DE SERVICO"))
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("SUB TOTAL"), ColumnType::Double)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("UNITARIO"), ColumnType::Double)
      .col(QStringLiteral("RECARGA"), ColumnType::Bool)
      .key({QStringLiteral("SERVICO"), QStringLiteral("PRODUTO")})
      .neverFinal(QStringLiteral("a service's components, which its register edits and deletes"))
      .shared(QStringLiteral("the components of services, which are every company's"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The grouped costs of the services that have components, rebuilt from
  // scratch by the cost recalculation.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CALCULO CUSTO"))
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("DISCRIMINACAO"), ColumnType::Text, 50)
      .col(QStringLiteral("CUSTO RECARGA"), ColumnType::Double)
      .col(QStringLiteral("CUSTO TESTE"), ColumnType::Double)
      .key({QStringLiteral("SERVICO")})
      .neverFinal(QStringLiteral("figures rebuilt from scratch by the cost recalculation"))
      .shared(QStringLiteral("figures of the services, which are every company's"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
}

// The sales natures (naturezadevenda) of an earlier version are fully
// taxed by the IBS and CBS: situation 000, class 000001. Other operations
// stay for the company to classify.
void classificavendas(db::Database& d) {
  const db::Rows rows = d.select(QStringLiteral("mestre1"), QStringLiteral("SELECT DISTINCT NATUREZA FROM NATUREZAS WHERE "
                                                                            "COALESCE([CST IBS CBS], '') = ''"));
  for (int i = 0; i < rows.rowCount; ++i) {
    const QVariant& codigo = rows.values[std::size_t(i) * rows.columns->list.size() + std::size_t(rows.columns->visible.at(0))];
    if (!naturezadevenda(codigo.toString())) continue;
    d.execute(QStringLiteral("mestre1"),
              QStringLiteral("UPDATE NATUREZAS SET [CST IBS CBS] = ?, [CCLASSTRIB IBS CBS] = ? WHERE NATUREZA = ? AND "
                             "COALESCE([CST IBS CBS], '') = ''"),
              {QStringLiteral("000"), QStringLiteral("000001"), codigo});
  }
}

void notas(db::Schema& s) {
  // Natures of operation, read by position; two rows may share a code
  // when their descriptions differ, never both.
  s.table(QStringLiteral("mestre1"), QStringLiteral("NATUREZAS"))
      .col(QStringLiteral("NATUREZA"), ColumnType::Text, 12)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 80)
      .col(QStringLiteral("TRIBUTAVEL"), ColumnType::Bool)
      .col(QStringLiteral("LANCAR CONTAS"), ColumnType::Bool)
      .col(QStringLiteral("ENTRADA"), ColumnType::Bool)
      .col(QStringLiteral("OBSERVAÇÕES 1"), ColumnType::Text, 120)
      .col(QStringLiteral("OBSERVAÇÕES 2"), ColumnType::Text, 120)
      // The operation's classification for the IBS and CBS: situation
      // (three digits) and tax class (six, led by the situation).
      .col(QStringLiteral("CST IBS CBS"), ColumnType::Text, 3)
      .col(QStringLiteral("CCLASSTRIB IBS CBS"), ColumnType::Text, 6)
      // The activity in the Simples (cAtivSN) of the nature's items that
      // their product does not give.
      .col(QStringLiteral("CATIVSN"), ColumnType::Text, 2)
      .index({QStringLiteral("NATUREZA")})
      // Rows stored twice keep the first, the one the notes and the
      // register read first; no other row names one but by its code.
      .unique({QStringLiteral("NATUREZA"), QStringLiteral("DESCRICAO")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the nature
      // it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("fiscal reference data its register corrects and deletes"))
      .shared(QStringLiteral("natures of operation every company's notes use"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  s.dataStep(QStringLiteral("registers: natureza de venda tributada integralmente pelo IBS e CBS"), classificavendas);

  // Tax situations; the rate is read by position 3.
  s.table(QStringLiteral("mestre1"), QStringLiteral("SITUACAO ATRIBUTARIA"))
      .col(QStringLiteral("ST"), ColumnType::Text, 3)
      .col(QStringLiteral("ABREVIATURA"), ColumnType::Text, 25)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 25)
      .col(QStringLiteral("ALICOTA"), ColumnType::Double)
      .key({QStringLiteral("ST")})
      .neverFinal(QStringLiteral("fiscal reference data its register corrects"))
      .shared(QStringLiteral("tax situations every company's notes use"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The one coverage company: sixteen texts, then eight percentages.
  db::TableBuilder cobertura = s.table(QStringLiteral("mestre1"), QStringLiteral("COBERTURA"));
  for (const ColunaCobertura& c : colunascobertura())
    cobertura.col(QString::fromUtf8(c.nome),
                  c.numero    ? ColumnType::Double
                  : c.largura ? ColumnType::Text
                              : ColumnType::Memo,
                  c.largura);
  common::linhaunica(cobertura);
  // The register writes back only what its user changed of the row it
  // loaded (platform/db/row_version.h).
  cobertura.versioned()
      .neverFinal(QStringLiteral("the coverage company's data, which its register corrects"))
      .shared(QStringLiteral("one coverage company for every issuing company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // Standard remarks of the fiscal notes, up to five lines each, one per
  // first line: a remark is added only when none has its first line, under
  // that line's turn (remark_record.h). The first line is a text of any
  // length, which no unique index of the server holds.
  db::TableBuilder obs = s.table(QStringLiteral("mestre"), QStringLiteral("obsnotas"));
  for (int i = 1; i <= 5; ++i) obs.col(QStringLiteral("OBS%1").arg(i), ColumnType::Memo);
  obs.repeats(QStringLiteral("remarks of any length: the panel adds one per first line, under that line's turn"))
      .neverFinal(QStringLiteral("texts the notes copy, which their panel adds and deletes"))
      .shared(QStringLiteral("remarks every company's notes take"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
}

}  // namespace

void declareServicesSchema(db::Schema& s) {
  copias(s);
  composicao(s);
  notas(s);
}

}  // namespace registers
