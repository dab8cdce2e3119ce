#pragma once
// The company in hand's rows in reports: what a print lets through of the
// tables the schema declares a company's (db::TableDef::isCompanys), and
// what the staging procedures copy or sum of them. Two companies number
// their notes, titles and movements apart, so with several companies every
// company table a report reads is held to the company in hand, a row
// stored without a company counting as the first company's; with one,
// nothing is filtered. A print whose road takes every company's rows
// (common/every_company.h) lets that road's tables through.

#include <QString>
#include <QStringList>
#include <QVector>

#include "common/every_company.h"
#include "platform/db/sql_condition.h"

namespace common {
struct IssuingCompany;
}

namespace report {
class Report;
struct TableDef;
}

namespace reports {

// A table of a data block that the print holds to the company: its alias
// and its company column.
struct TabelaDaEmpresa {
  QString alias;
  QString coluna;
};

// The tables of a data block that the schema declares a company's, in the
// block's order, less those the road `leitura` reads across every company.
QVector<TabelaDaEmpresa> tabelasdaempresa(const QVector<report::TableDef>& tabelas,
                                          common::TodasEmpresas leitura = common::TodasEmpresas::Nenhuma);

// The record selection of a run of the report: `formula`, and, with several
// companies, each company table of the data block the run reads (its
// variant's, by the formula texts set so far) held to the company in hand
// (({NOTAS.cnpj} = '11222333000181'), the CNPJ one quoted literal of the
// formula language; for the first company, its rows and those without a
// company), so a join by number and kind pairs only the company's own
// rows. With one company, `formula` as it is.
QString selecaodaempresa(const report::Report& relatorio, const QString& formula, const common::IssuingCompany& e,
                         common::TodasEmpresas leitura = common::TodasEmpresas::Nenhuma);

// The staging procedures' filter on the company column of `alias` ("" for
// none): the company in hand (common::daempresa) with several companies,
// nothing with one.
db::SqlCondition filtrodaempresa(const QString& alias = {});

}  // namespace reports
