#pragma once
// The names of the service kinds and their abbreviations (TIPOS DE
// SERVICOS): one row, read and written by position, the kind names at the
// even places and their abbreviations at the odd ones. Copies of it serve
// the statements of ORCAMENTOS, mestre and mestre3.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace registers {

// Gives an empty table its row: "Inspeção", "Insp", "RECARGA", "Rec",
// "Teste", "Teste", "Pintura", "Pint", "Decapagem", "Decap", "Troca",
// "Troca"; the seventh kind and the copies stay as they are. Two stations
// at once give it one row.
void garantetipos(const db::Connection& bnc);

// The first row's values at the places the register edits, 0 to the
// column count less 4 (the table's own columns only), "" for none; no
// values without a row. With `lido`, the row as read (no stored row
// without one).
QStringList letipos(const db::Connection& bnc, db::LoadedRow* lido = nullptr);

// Writes the values into those places of the first row, "NOVO" as the
// seventh abbreviation, and refreshes the three copies with every row,
// all in one transaction: when anything fails (DbError) the row and the
// copies keep what they held. The row the register loaded (`lido`) takes
// only the places its user changed since; while another writer changed
// one of those, or deleted the row, nothing is written, `conflito` (when
// given) tells and the answer is false.
bool gravatipos(const db::Connection& bnc, const QStringList& valores, const std::optional<db::LoadedRow>& lido = std::nullopt,
                db::RowClaim* conflito = nullptr);

}  // namespace registers
