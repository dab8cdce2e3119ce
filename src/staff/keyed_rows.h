#pragma once
// Rows named by a key that a unique index keeps once.

#include <QList>
#include <QPair>

#include "platform/db/database.h"

namespace db {
class Connection;
}

namespace staff {

// Runs the insert of a keyed row: false when the key's unique index refused
// it, another station having added the row since it was looked up.
bool incluiunico(const db::Connection& c, const QString& sql, const db::Params& p);

// Columns and their values, in the order they are written.
using Colunas = QList<QPair<QString, QVariant>>;
// Rewrites the row of the table that the key's columns name, or adds it
// with the key and the values: true when it was added. A row another
// station added meanwhile is rewritten.
bool gravaporchave(const db::Connection& c, const QString& tabela, const Colunas& chave, const Colunas& valores);

// A typed text as it is bound: an empty text stays an empty text, never a
// null, so that it compares equal to the empty text stored.
QString texto(const QString& s);

}  // namespace staff
