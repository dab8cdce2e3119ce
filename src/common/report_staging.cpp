/*
 * Runs the procedures that stage one register's cash flow, inside a single transaction. A failed
 * step throws out of the transaction's scope, so the commit is never reached and the caller gets
 * false. The register number asked from the user goes back to the caller and also stays in the
 * shared state.
 */
#include "common/report_staging.h"

#include "common/executaprocedure.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"

namespace common {
namespace {

// A staging step the procedure runner already reported.
struct ProcedureFailed {};

// Turns the runner's false into an exception, so the steps after a failed one are skipped.
void procedimento(const db::Connection& conexao, const char* nome, const ProcedureValues& valores = {}) {
  if (!executaprocedure(conexao.key(), QString::fromLatin1(nome), valores)) throw ProcedureFailed{};
}

}  // namespace

void avisaerrodepreparacao(const std::exception& erro, int linha) {
  const auto* numerado = dynamic_cast<const platform::NumberedError*>(&erro);
  // An exception that carries no number of its own is shown as number 5.
  QString texto = QStringLiteral("erro numero: %1-%2").arg(numerado ? numerado->number() : 5).arg(platform::errorText(erro));
  if (linha > 0) texto += QStringLiteral(" na linha %1").arg(linha);
  ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, shared().titulomsg);
}

std::optional<qint16> pedecaixa() {
  Shared& s = shared();
  bool numero = false;
  const int caixa = ui::dialogs().inputBox(QStringLiteral("informe o Número do caixa!!"), s.titulomsg).trimmed().toInt(&numero);
  if (!numero || caixa < -32768 || caixa > 32767) return std::nullopt;
  // Stored before the zero test: answering 0 leaves resposta at 0, while a cancelled, non-numeric
  // or out-of-range answer (40000, say) leaves it as it was.
  s.resposta = qint16(caixa);
  if (s.resposta == 0) {
    ui::dialogs().msgBox(QStringLiteral("Caixa zero não Existe!!"), ui::vbExclamation | ui::vbOKOnly, s.titulomsg);
    return std::nullopt;
  }
  return s.resposta;
}

bool preparafluxocaixa(const db::Connection& bnc, const QString& inicial, const QString& final, qint16 caixa) {
  try {
    db::Transaction tx(bnc.database());
    procedimento(bnc, "LIMPA_FLUXO");
    procedimento(bnc, "LIMPA_PREFLUXO");
    procedimento(bnc, "fluxocaixa", {inicial, final, caixa});
    tx.commit();
  } catch (const ProcedureFailed&) {
    return false;
  } catch (const platform::NumberedError& e) {
    avisaerrodepreparacao(e);
    return false;
  }
  return true;
}

}  // namespace common
