#pragma once
// Fixtures that write rows no road writes so: a title made paid by hand, a
// deposited cheque's amount rewritten, paid rows deleted to start again,
// or rows as an earlier version stored them. They pass the database's
// final-row rule (platform/db/named_undo.h) under the test support's own
// named undo, recorded as any other; nothing else in a test does.

#include <functional>

#include "platform/db/database.h"
#include "platform/db/named_undo.h"

namespace testsupport {

// Runs `escreve` in one transaction under the named undo "apoio dos testes".
inline void escrevefinais(db::Database& d, const std::function<void()>& escreve) {
  db::Transaction tx(d);
  db::NamedUndo desfaz(d, QStringLiteral("apoio dos testes"));
  escreve();
  tx.commit();
}

}  // namespace testsupport
