#pragma once
// Rules for rows an earlier version stored twice under a key a table now
// declares unique (platform/db/schema.h, Twins), of the kind several
// tables share.

#include <QString>
#include <QStringList>

#include "platform/db/schema.h"

namespace common {

// For a versioned table without a key of its own (its rows keyed by the
// layer's hidden key) whose saves wrote whichever of the rows stored twice
// under `colunas` their look-up found first: the one written last
// (by the version's time, then the version, then the newest row) holds
// what its users saved last, and is kept.
db::Twins aultimagravada(const QString& catalogo, const QString& tabela, const QStringList& colunas);

}  // namespace common
