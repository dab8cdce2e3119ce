#pragma once
// The company in hand's documents in reports: what a print of notes, their
// lines, receivables or commission entries lets through, and what the
// staging procedures copy or sum of them. A note is its number, its kind
// and its company: two companies number their notes apart, so with several
// companies every document table a report reads is held to the company in
// hand; with one, rows of the single company's days carry no company and
// nothing is filtered.

#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/db/sql_condition.h"

namespace common {
struct IssuingCompany;
}

namespace report {
class Report;
struct TableDef;
}

namespace reports {

// The tables whose rows are a company's documents, live or staged under
// their own names: the note headers, their goods and service lines, the
// receivables and the commission entries.
const QStringList& tabelasdedocumentos();

// The aliases of a data block whose table is a document table of the
// schema that keeps the company column (cnpj), in the block's order.
QStringList documentosdosdados(const QVector<report::TableDef>& tabelas);

// The record selection of a run of the report: `formula`, and, with several
// companies, each document table of the data block the run reads (its
// variant's, by the formula texts set so far) held to the company in hand
// ({NOTAS.cnpj} = '11222333000181', the CNPJ one quoted literal of the
// formula language), so a join by number and kind pairs only the company's
// own rows. With one company, `formula` as it is.
QString selecaodaempresa(const report::Report& relatorio, const QString& formula, const common::IssuingCompany& e);

// The staging procedures' filter on the document columns of `alias` ("" for
// none): " AND [alias.]cnpj = ?" bound to the company in hand with several
// companies, nothing with one.
db::SqlCondition filtrodaempresa(const QString& alias = {});

}  // namespace reports
