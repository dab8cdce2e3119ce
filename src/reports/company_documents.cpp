/*
 * Narrows what a print or a staging query reads to the rows of the company in hand. The schema
 * decides which tables of a data block get a term, and those terms are joined and appended to the
 * caller's record selection. The staging side gets the same restriction as an SQL condition. Both
 * start from the same test for several companies, so they filter or stay open together.
 */
#include "reports/company_documents.h"

#include "common/issuing_company.h"
#include "common/note_company.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/schema.h"
#include "platform/report/formula_literal.h"
#include "platform/report/report.h"
#include "platform/report/template.h"

namespace reports {

namespace {

// The rule of the note roads: several companies filter, one does not.
bool variasempresas(const common::IssuingCompany& e) { return !fiscal::filtroempresa(e).isEmpty(); }

}  // namespace

QVector<TabelaDaEmpresa> tabelasdaempresa(const QVector<report::TableDef>& tabelas, common::TodasEmpresas leitura) {
  QVector<TabelaDaEmpresa> daempresa;
  for (const report::TableDef& t : tabelas) {
    const db::TableDef* declarada = db::schema().find(t.catalog, t.table);
    // A table the schema does not know is passed over like one that belongs to no company.
    if (!declarada || !declarada->isCompanys() || common::abrangetodas(leitura, declarada->name)) continue;
    daempresa.push_back({t.alias, declarada->companyColumn});
  }
  return daempresa;
}

QString selecaodaempresa(const report::Report& relatorio, const QString& formula, const common::IssuingCompany& e,
                         common::TodasEmpresas leitura) {
  if (!variasempresas(e)) return formula;
  const report::VariantDef* v = relatorio.variant();
  const bool primeira = !e.cnpjprimeira.isEmpty() && e.cnpjempresa.compare(e.cnpjprimeira, Qt::CaseInsensitive) == 0;
  const QString cnpj = report::textLiteral(e.cnpjempresa);
  QStringList termos;
  for (const TabelaDaEmpresa& t : tabelasdaempresa(v ? v->tables : relatorio.definition().tables, leitura)) {
    const QString campo = QStringLiteral("{%1.%2}").arg(t.alias, t.coluna);
    // The outer parentheses keep the three alternatives one term once the terms are joined with
    // "and".
    termos << (primeira ? QStringLiteral("(%1 = %2 or isnull(%1) or %1 = '')").arg(campo, cnpj)
                        : QStringLiteral("%1 = %2").arg(campo, cnpj));
  }
  if (termos.isEmpty()) return formula;
  const QString empresa = termos.join(QStringLiteral(" and "));
  // The caller's formula is wrapped so that an "or" in it cannot bypass the company: a or b
  // becomes (a or b) and {N.cnpj} = '...'.
  return formula.trimmed().isEmpty() ? empresa : QStringLiteral("(%1) and %2").arg(formula, empresa);
}

db::SqlCondition filtrodaempresa(const QString& alias) {
  const common::IssuingCompany& e = common::empresa();
  if (!variasempresas(e)) return {};
  return common::daempresa(e.cnpjempresa, e.cnpjprimeira, alias.isEmpty() ? QStringLiteral("[cnpj]") : alias + QStringLiteral(".[cnpj]"));
}

}  // namespace reports
