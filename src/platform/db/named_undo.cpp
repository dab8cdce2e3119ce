#include "platform/db/named_undo.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

namespace db {

NamedUndo::NamedUndo(Database& d, const QString& name) : d_(d), previous_(d.undo()), depth_(d.transactionDepth()) {
  if (!d.inTransaction()) throw DbError(err::CommandError, QStringLiteral("desfazer \"%1\" fora de uma transação").arg(name));
  if (name.trimmed().isEmpty()) throw DbError(err::CommandError, QStringLiteral("desfazer sem nome"));
  d.setUndo(name);
}

NamedUndo::~NamedUndo() {
  // The transaction it stood in may be over already: its end let it go.
  if (!d_.inTransaction() || d_.transactionDepth() < depth_ || d_.undo().isEmpty()) return;
  try {
    d_.setUndo(previous_);
  } catch (const DbError&) {
    // The transaction failed meanwhile: it will not commit, and its end
    // lets the undo go.
  }
}

}  // namespace db
