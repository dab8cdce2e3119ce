#include "common/report_staging.h"

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"

namespace common {
namespace {

// A staging step the procedure runner already reported.
struct ProcedureFailed {};

void procedimento(const QString& conexao, const char* nome, const ProcedureValues& valores = {}) {
  if (!executaprocedure(conexao, QString::fromLatin1(nome), valores)) throw ProcedureFailed{};
}

}  // namespace

void avisaerrodepreparacao(int numero, int linha) {
  QString texto = QStringLiteral("erro numero: %1-%2").arg(numero).arg(db::DbError::genericText(numero));
  if (linha > 0) texto += QStringLiteral(" na linha %1").arg(linha);
  ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, shared().titulomsg);
}

bool preparafluxocaixa() {
  Shared& s = shared();
  bool numero = false;
  const int caixa = ui::dialogs().inputBox(QStringLiteral("informe o Número do caixa!!"), s.titulomsg).trimmed().toInt(&numero);
  if (!numero || caixa < -32768 || caixa > 32767) return false;
  s.resposta = qint16(caixa);
  if (s.resposta == 0) {
    ui::dialogs().msgBox(QStringLiteral("Caixa zero não Existe!!"), ui::vbExclamation | ui::vbOKOnly, s.titulomsg);
    return false;
  }
  try {
    db::Transaction tx(common::bnc().database());
    procedimento(chave::BNC, "LIMPA_FLUXO");
    procedimento(chave::BNC, "LIMPA_PREFLUXO");
    procedimento(chave::BNC, "fluxocaixa", {s.datainicial, s.datafinal, s.resposta});
    tx.commit();
  } catch (const ProcedureFailed&) {
    return false;
  } catch (const platform::NumberedError& e) {
    avisaerrodepreparacao(e.number());
    return false;
  }
  return true;
}

}  // namespace common
