/*
 * Wraps registered procedures so that each call is logged and then handed to the body that was
 * registered before, which lets a test check the order of calls while their effects still happen.
 */
#include "support/recorded_procedures.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"

namespace testsupport {

void gravachamadas(std::initializer_list<std::pair<const char*, const char*>> procedimentos,
                   const std::shared_ptr<QStringList>& log) {
  for (const auto& [catalogo, nome] : procedimentos) {
    const db::Procedure* p = db::procedures().find(QString::fromLatin1(catalogo), QString::fromLatin1(nome));
    if (!p) {
      ADD_FAILURE() << catalogo << "." << nome << " is not registered";
      continue;
    }
    // The body and the name are copied because the wrapper runs long after this loop, and the
    // entry p points at is the one being registered again below.
    const db::ProcedureBody corpo = p->body;
    const QString n = p->name;
    db::procedures().add(p->catalog, p->name, p->params, [corpo, n, log](db::ProcedureCall& c) {
      QStringList valores;
      for (int i = 0; i < c.count(); ++i) valores << db::toText(c.value(i));
      // The key goes in upper case: P called with 1 and 2 on the connection "dados" logs
      // "P@DADOS(1,2)".
      log->append(n + u'@' + c.connection().key().toUpper() + u'(' + valores.join(u',') + u')');
      corpo(c);
    });
  }
}

}  // namespace testsupport
