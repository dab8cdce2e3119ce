#include "staff/keyed_rows.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace staff {

bool incluiunico(const db::Connection& c, const QString& sql, const db::Params& p) {
  try {
    c.execute(sql, p);
  } catch (const db::DbError& e) {
    if (e.number() != db::err::IntegrityViolation) throw;
    return false;
  }
  return true;
}

QString texto(const QString& s) { return s.isNull() ? QString::fromLatin1("", 0) : s; }

}  // namespace staff
