#pragma once
// The banks' return occurrence codes delivered with the program
// (data/ocorrencias.tsv, compiled in; see data/LICENSE) as the reference
// data of [ocorrencias itau].

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace finance {

// Names the list delivered: its source and the source's version.
QString occurrenceListVersion();
// The columns each row of occurrenceRows fills, in the order of its values.
QStringList occurrenceColumns();
// One row per bank and code, in the file's order. Throws DbError when the
// delivered list is damaged.
std::vector<QVariantList> occurrenceRows();

}  // namespace finance
