#pragma once
// The names of the service kinds and their abbreviations (TIPOS DE
// SERVICOS): one row, read and written by position, the kind names at the
// even places and their abbreviations at the odd ones. Copies of it serve
// the statements of ORCAMENTOS, mestre and mestre3.

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace registers {

// Gives an empty table its row: "Inspeção", "Insp", "RECARGA", "Rec",
// "Teste", "Teste", "Pintura", "Pint", "Decapagem", "Decap", "Troca",
// "Troca"; the seventh kind and the copies stay as they are.
void garantetipos(const db::Connection& bnc);

// The first row's values at the places the register edits, 0 to the
// column count less 4 (the table's own columns only), "" for none; no
// values without a row.
QStringList letipos(const db::Connection& bnc);

// Writes the values into those places of the first row, "NOVO" as the
// seventh abbreviation, and refreshes the three copies with every row,
// all in one transaction: when anything fails (DbError) the row and the
// copies keep what they held.
void gravatipos(const db::Connection& bnc, const QStringList& valores);

}  // namespace registers
