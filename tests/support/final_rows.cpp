#include "support/final_rows.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/named_undo.h"

namespace testsupport {

void esvazia(const db::Connection& c, const QStringList& tabelas) {
  db::Transaction tx(c.database());
  db::NamedUndo desfaz(c.database(), QStringLiteral("teste: tabelas esvaziadas"));
  for (const QString& t : tabelas) c.execute(QStringLiteral("DELETE FROM ") + t);
  tx.commit();
}

bool recusadafinal(const db::Connection& c, const QString& sql, const db::Params& p) {
  try {
    c.execute(sql, p);
  } catch (const db::DbError& e) {
    return e.finalRow();
  }
  return false;
}

}  // namespace testsupport
