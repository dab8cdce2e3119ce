#pragma once
// The standard remarks of the fiscal notes (obsnotas, catalog mestre): up
// to five lines each, found by the first; and how a picked remark goes
// into a note's box.

#include <QString>
#include <QVariant>
#include <array>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace registers {

// Opens rs on every remark.
void abreobservacoes(db::RecordSet& rs, const db::Connection& bnc1);

// Adds a remark of that first line unless one has it: false then, and
// nothing is written.
bool adicionaobservacao(const db::Connection& bnc1, const QString& primeira);

// The five lines of the current row; a null line is an invalid QVariant.
using LinhasObservacao = std::array<QVariant, 5>;
LinhasObservacao linhasobservacao(const db::RecordSet& rs);

// The text of a note's box after the remark is put in: in the remarks box
// (substitui) the first line replaces the text, in the service description
// box every line follows the text; each further line after a line break.
// A null line is skipped, an empty one is not.
QString poeobservacao(const QString& texto, const LinhasObservacao& linhas, bool substitui);

}  // namespace registers
