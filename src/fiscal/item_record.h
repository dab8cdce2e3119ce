#pragma once
// What the item line of the note form reads of the registers: the
// material, extra service or service of an item code, the NCM of a line,
// the oldest lot of a material with stock and the ICMS rate of a tax
// situation, and the rate a line keeps under its situation. Codes are
// always bound.

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace fiscal {

// The material of the line being typed, which the item code leaves and
// the amounts of the same line read.
db::RecordSet& rsmateriais();

// The CEST and the national tax rate of an NCM code, null when the row
// has none; nothing when the table lacks the code. Throws db::DbError.
struct NcmNota {
  QVariant cest;
  QVariant alicotanac;
};
std::optional<NcmNota> ncmdanota(const db::Connection& bnc, const QString& codigo);

// Points the lots at the material's lots with stock, oldest first, and
// refreshes them; the lot number of the first, or "" for none.
QString primeirolote(db::DataControl& lotes, const QString& codigo);

// Points the tax situations at the code's and refreshes them; the rate of
// the situation (its fourth column, perhaps null), nothing when there is
// no such situation.
std::optional<QVariant> aliquotasituacao(db::DataControl& situacao, const QString& st);

// The ICMS rate of a product line under its tax situation, typed or taken
// from a quote alike: 0 under a Simples Nacional situation (a three-digit
// CSOSN) whose NF-e group carries no ICMS of the line (101 to 500), as the
// document sends it; otherwise the rate given.
double aliquotaicmsdasituacao(const QString& situacao, double aliquota);

}  // namespace fiscal
