#include "support/refused_writes.h"

#include "platform/db/database.h"
#include "platform/db/sql_translator.h"

namespace testsupport {

void recusaescrita(db::Database& d, const QString& catalogo, const QString& tabela, const QStringList& eventos) {
  const QString c = db::quoteIdentifier(catalogo);
  const QString t = db::quoteIdentifier(tabela);
  if (d.backend() == db::Backend::Sqlite) {
    for (const QString& evento : eventos)
      d.executeNative(QStringLiteral("CREATE TRIGGER %1.\"recusa %2\" BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                          .arg(c, evento, t));
    return;
  }
  d.executeNative(QStringLiteral("CREATE OR REPLACE FUNCTION %1.recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                 "'recusado'; END $$ LANGUAGE plpgsql")
                      .arg(c));
  d.executeNative(QStringLiteral("CREATE TRIGGER recusa BEFORE %1 ON %2.%3 FOR EACH ROW EXECUTE FUNCTION %2.recusa()")
                      .arg(eventos.join(QStringLiteral(" OR ")), c, t));
}

}  // namespace testsupport
