/*
 * Runs a stored procedure on the connection a key names, as a series of numbered steps. The steps
 * are recorded first and carried out by run, whose handler decides whether an error skips a step
 * or ends the call. They share conn, proc and chave by reference, so the connection must be chosen
 * before locate needs it.
 */
#include "common/executaprocedure.h"

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"

namespace common {
namespace {
// Shared by every later call, in milliseconds.
int timeoutMs = 30000;
}

void setProcedureTimeout(int ms) { timeoutMs = ms; }

bool executaprocedure(QString& chave, const QString& procedure, const ProcedureValues& valores) {
  const db::Connection* conn = nullptr;
  const db::Procedure* proc = nullptr;
  bool located = false;  // the procedure's parameters were asked for
  // The parameter list comes from the procedure itself the first time a
  // value is set, or at the execution.
  auto locate = [&] {
    if (located) return;
    if (!conn || !conn->isOpen())
      throw db::DbError(db::err::ConnectionClosed, QStringLiteral("A conexão %1 não está disponível").arg(chave));
    proc = db::procedures().find(conn->catalog(), procedure);
    if (!proc)
      throw db::DbError(db::err::CommandError,
                        QStringLiteral("Não foi possível localizar a procedure '%1' em %2").arg(procedure, conn->catalog()));
    located = true;
  };
  // An unknown or unregistered key leaves conn null, and the error appears only when locate runs.
  auto connectTo = [&](const char* key) {
    if (db::connections().has(QString::fromLatin1(key))) conn = &db::connections().get(QString::fromLatin1(key));
  };

  ui::StepRunner r;
  r.step(20, [&] { chave = chave.toUpper(); });
  r.step(30, [&] { conn = nullptr; });
  int step = 40;
  for (const char* key : {"BNC", "BNC1", "BNC2", "BNC3", "BNC4", "BNC5", "BNC6", "BNC7"}) {
    // key is captured by value because the step runs after this loop has ended. The steps go from
    // 40 for BNC to 110 for BNC7.
    r.step(step, [&, key] {
      if (chave == QLatin1String(key)) connectTo(key);
    });
    step += 10;
  }
  r.step(120, [&] {
    // chave is already in upper case here, so it is lowered for this comparison.
    if (chave.toLower() == QLatin1String("logevento")) connectTo("logevento");
  });
  r.step(140, [&] {
    if (chave == QLatin1String("BANCMAIL")) connectTo("BANCMAIL");
  });
  r.step(170, [&] {
    if (chave == QLatin1String("BANCSENHA")) connectTo("BANCSENHA");
  });
  // 220 to 400: each value given is set on its declared parameter.
  step = 220;
  for (size_t i = 0; i < 7; ++i, step += 30) {
    // A fourth value for a procedure with three parameters fails at step 310, and the message
    // names parameter 4.
    r.step(step, [&, i] {
      if (i >= valores.size() || !valores[i]) return;
      locate();
      if (i >= proc->params.size())
        throw db::DbError(db::err::ItemNotFound,
                          QStringLiteral("A procedure %1 não tem o parâmetro %2").arg(procedure).arg(i + 1));
    });
  }
  r.step(420, [&] {
    // Needed when no value was given, as no earlier step has then looked the procedure up.
    locate();
    db::runProcedure(*conn, *proc, valores, timeoutMs);
  });

  bool failed = false;
  r.run([&](int failedStep, const platform::NumberedError& e) {
    // A type mismatch skips its step without a message and does not make the result false.
    if (e.number() == db::err::TypeMismatch) return ui::StepRunner::next();
    failed = true;
    ui::dialogs().msgBox(QStringLiteral("Detectado erro em Procedure: %1 : %2 Linha: %3 Erro: %4 - %5")
                             .arg(chave, procedure)
                             .arg(failedStep)
                             .arg(e.number())
                             .arg(platform::errorText(e)),
                         ui::vbExclamation | ui::vbOKOnly, shared().titulomsg);
    return ui::StepRunner::stop();
  });
  return !failed;
}

bool executaprocedure(const QString& chave, const QString& procedure, const ProcedureValues& valores) {
  // The other overload changes its key to upper case, so it works on a copy.
  QString key = chave;
  return executaprocedure(key, procedure, valores);
}

}  // namespace common
