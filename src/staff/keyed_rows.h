#pragma once
// Rows named by a key that a unique index keeps once.

#include <QList>
#include <QPair>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace staff {

// Runs the insert of a keyed row: false when the key's unique index refused
// it, another station having added the row since it was looked up.
bool incluiunico(const db::Connection& c, const QString& sql, const db::Params& p);

// Columns and their values, in the order they are written.
using Colunas = QList<QPair<QString, QVariant>>;

// A keyed row as a form loaded it (platform/db/row_version.h), for a save
// of gravaporchave that writes back only what its user changed.
struct LinhaCarregada {
  db::LoadedRow lido;  // the row as loaded
  // Written along with the user's changes (who saved it, when); never
  // compared.
  Colunas carimbo{};
  // On return: the columns the user changed were changed meanwhile, or the
  // row deleted; nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow agora{};  // on return, written: the row as the form holds it from then on
};

// Rewrites the row of the table that the key's columns name, or adds it
// with the key and the values: true when it was added. A row another
// station added meanwhile is rewritten. Given the row a form loaded
// (`carregada`), writes, in one transaction, only the values its user
// changed since, with the stamp, and nothing when there is none; a row
// not stored there (a deleted one created again) is added as above.
bool gravaporchave(const db::Connection& c, const QString& tabela, const Colunas& chave, const Colunas& valores,
                   LinhaCarregada* carregada = nullptr);

// A typed text as it is bound: an empty text stays an empty text, never a
// null, so that it compares equal to the empty text stored.
QString texto(const QString& s);

}  // namespace staff
