#include "registers/services_schema.h"

#include "platform/db/schema.h"
#include "registers/coverage_record.h"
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
    b.key({QStringLiteral("CODIGO")});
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
      .key({QStringLiteral("SERVICO"), QStringLiteral("PRODUTO")});

  // The grouped costs of the services that have components, rebuilt from
  // scratch by the cost recalculation.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CALCULO CUSTO"))
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("DISCRIMINACAO"), ColumnType::Text, 50)
      .col(QStringLiteral("CUSTO RECARGA"), ColumnType::Double)
      .col(QStringLiteral("CUSTO TESTE"), ColumnType::Double)
      .key({QStringLiteral("SERVICO")});
}

void notas(db::Schema& s) {
  // Natures of operation, read by position; two rows may share a code
  // when their descriptions differ.
  s.table(QStringLiteral("mestre1"), QStringLiteral("NATUREZAS"))
      .col(QStringLiteral("NATUREZA"), ColumnType::Text, 12)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 80)
      .col(QStringLiteral("TRIBUTAVEL"), ColumnType::Bool)
      .col(QStringLiteral("LANCAR CONTAS"), ColumnType::Bool)
      .col(QStringLiteral("ENTRADA"), ColumnType::Bool)
      .col(QStringLiteral("OBSERVAÇÕES 1"), ColumnType::Text, 120)
      .col(QStringLiteral("OBSERVAÇÕES 2"), ColumnType::Text, 120)
      .index({QStringLiteral("NATUREZA")})
      // The register writes back only what its user changed of the nature
      // it loaded (platform/db/row_version.h).
      .versioned();

  // Tax situations; the rate is read by position 3.
  s.table(QStringLiteral("mestre1"), QStringLiteral("SITUACAO ATRIBUTARIA"))
      .col(QStringLiteral("ST"), ColumnType::Text, 3)
      .col(QStringLiteral("ABREVIATURA"), ColumnType::Text, 25)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 25)
      .col(QStringLiteral("ALICOTA"), ColumnType::Double)
      .key({QStringLiteral("ST")});

  // The one coverage company: sixteen texts, then eight percentages.
  db::TableBuilder cobertura = s.table(QStringLiteral("mestre1"), QStringLiteral("COBERTURA"));
  for (const ColunaCobertura& c : colunascobertura())
    cobertura.col(QString::fromUtf8(c.nome),
                  c.numero    ? ColumnType::Double
                  : c.largura ? ColumnType::Text
                              : ColumnType::Memo,
                  c.largura);
  // `unica`, the same in every row, holds the table to its one row: of
  // rows stored twice the first is kept, the one every reader takes.
  cobertura.col(QStringLiteral("unica"), ColumnType::Int16)
      .notNull()
      .def(1)
      .unique({QStringLiteral("unica")})
      .twins({db::Twins::Keep::Oldest, {}, {}});
  // The register writes back only what its user changed of the row it
  // loaded (platform/db/row_version.h).
  cobertura.versioned();

  // Standard remarks of the fiscal notes, up to five lines each.
  db::TableBuilder obs = s.table(QStringLiteral("mestre"), QStringLiteral("obsnotas"));
  for (int i = 1; i <= 5; ++i) obs.col(QStringLiteral("OBS%1").arg(i), ColumnType::Memo);
}

}  // namespace

void declareServicesSchema(db::Schema& s) {
  copias(s);
  composicao(s);
  notas(s);
}

}  // namespace registers
