#pragma once
// The official list of Brazil's states and municipalities (IBGE), delivered
// with the program (data/municipios.tsv, compiled in) as the reference data
// of the tables estados and MUNICIPIOS.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace registers {

// Names the list delivered: its source and the source's version.
QString municipalityListVersion();

// The columns of MUNICIPIOS that each row of municipalityRows fills, in
// the order of its values.
QStringList municipalityColumns();
// One row per municipality, in the order of the official code, numbered
// from 1 in `ind`. Throws DbError when the delivered list is damaged.
std::vector<QVariantList> municipalityRows();

// The columns of estados that each row of stateRows fills.
QStringList stateColumns();
// One row per state (number and letters), in the order of the number.
std::vector<QVariantList> stateRows();

}  // namespace registers
