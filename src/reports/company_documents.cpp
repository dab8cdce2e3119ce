#include "reports/company_documents.h"

#include "common/issuing_company.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/schema.h"
#include "platform/report/formula_literal.h"
#include "platform/report/report.h"
#include "platform/report/template.h"

namespace reports {

namespace {

const QString kColuna = QStringLiteral("cnpj");

bool temempresa(const db::TableDef& t) {
  for (const db::ColumnDef& c : t.columns)
    if (c.name.compare(kColuna, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The rule of the note roads: several companies filter, one does not.
bool variasempresas(const common::IssuingCompany& e) { return !fiscal::filtroempresa(e).isEmpty(); }

}  // namespace

const QStringList& tabelasdedocumentos() {
  static const QStringList tabelas{QStringLiteral("NOTAS"),
                                   QStringLiteral("NOTAS1"),
                                   QStringLiteral("NFCE"),
                                   QStringLiteral("MOVIMENTOS VENDAS"),
                                   QStringLiteral("MOVIMENTOS VENDAS1"),
                                   QStringLiteral("MOVIMENTOS VENDAS NFCE"),
                                   QStringLiteral("MOVIMENTO VENDAS SERVICOS"),
                                   QStringLiteral("MOVIMENTO VENDAS SERVICOS1"),
                                   QStringLiteral("CONTAS A RECEBER"),
                                   QStringLiteral("COMISSOES DE VENDA")};
  return tabelas;
}

QStringList documentosdosdados(const QVector<report::TableDef>& tabelas) {
  QStringList aliases;
  for (const report::TableDef& t : tabelas) {
    if (!tabelasdedocumentos().contains(t.table, Qt::CaseInsensitive)) continue;
    const db::TableDef* declarada = db::schema().find(t.catalog, t.table);
    if (declarada && temempresa(*declarada)) aliases << t.alias;
  }
  return aliases;
}

QString selecaodaempresa(const report::Report& relatorio, const QString& formula, const common::IssuingCompany& e) {
  if (!variasempresas(e)) return formula;
  const report::VariantDef* v = relatorio.variant();
  QStringList termos;
  for (const QString& alias : documentosdosdados(v ? v->tables : relatorio.definition().tables))
    termos << QStringLiteral("{%1.%2} = %3").arg(alias, kColuna, report::textLiteral(e.cnpjempresa));
  if (termos.isEmpty()) return formula;
  const QString empresa = termos.join(QStringLiteral(" and "));
  return formula.trimmed().isEmpty() ? empresa : QStringLiteral("(%1) and %2").arg(formula, empresa);
}

db::SqlCondition filtrodaempresa(const QString& alias) {
  const db::SqlCondition f = fiscal::filtroempresa(common::empresa());
  if (f.isEmpty() || alias.isEmpty()) return f;
  return {QStringLiteral(" AND %1.[%2] = ?").arg(alias, kColuna), f.params};
}

}  // namespace reports
