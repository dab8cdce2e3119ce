#include "platform/db/free_naming.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"

namespace db {

FreeNaming::FreeNaming(Database& d, const QString& namingTable, const QStringList& columns, const QString& namedTable)
    : d_(d), previous_(d.freeNamings()), depth_(d.transactionDepth()) {
  const QString key = namingKey(namingTable, columns, namedTable);
  if (!d.inTransaction())
    throw DbError(err::CommandError, QStringLiteral("nomeação livre %1 fora de uma transação").arg(key));
  bool declared = false;
  for (const TableDef* t : schema().tables())
    if (t->name.compare(namedTable, Qt::CaseInsensitive) == 0)
      for (const Naming& n : t->namedBy)
        declared = declared || namingKey(n, t->name) == key;
  if (!declared) throw DbError(err::CommandError, QStringLiteral("nomeação livre %1 não declarada").arg(key));
  if (!previous_.contains(key)) d.setFreeNamings(previous_ + key);
}

FreeNaming::~FreeNaming() {
  // The transaction it stood in may be over already: its end let it go.
  if (!d_.inTransaction() || d_.transactionDepth() < depth_ || d_.freeNamings().isEmpty()) return;
  try {
    d_.setFreeNamings(previous_);
  } catch (const DbError&) {
    // The transaction failed meanwhile: it will not commit, and its end
    // lets the naming go.
  }
}

}  // namespace db
