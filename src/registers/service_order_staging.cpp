/*
 * Prepares the tables and the selection formula that the service-order reports print from. Control
 * runs down one function: the report request is cleared, the order gets its progress row, the
 * client is looked up, and only for a client found are the order, materials, progress and test
 * data copied. The record sets rsgeral and rsclientes are shared with the rest of the program and
 * stay open after success.
 */
#include "registers/service_order_staging.h"

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/report_staging.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "registers/client_record.h"

namespace registers {
namespace {

namespace chave = common::chave;

// A staging step the procedure runner already reported.
struct ProcedureFailed {};

// Turns a false answer into an exception, so a failed procedure leaves the staging at once, before
// the commit, just as a database error does.
void procedimento(const QString& conexao, const char* nome, const common::ProcedureValues& valores = {}) {
  if (!common::executaprocedure(conexao, QString::fromLatin1(nome), valores)) throw ProcedureFailed{};
}

// What a failed staging left in the shared record sets is gone with it.
void esquece() {
  db::sharedRecordSet(QStringLiteral("rsgeral")).close();
  db::sharedRecordSet(QStringLiteral("rsclientes")).close();
}

const char* const kMateriais =
    "[ORDEM RETIRADA], [LOTE PO], [QUANTIDADE PO], [LOTE ESPUMA], [QUANTIDADE ESPUMA], [LOTE CO2], [QUANTIDADE CO2], "
    "[LOTE MANOMETRO], [QUANTIDADE MANOMETRO], [LOTE MANG AP], [QUANTIDADE MANG AP], [LOTE MANG PQS], "
    "[QUANTIDADE MANG PQS], [LOTE MANG CO2], [QUANTIDADE MANG CO2], [LOTE VALVULA M30], [QUANTIDADE M30], "
    "[LOTE VALVULA CO2], [QUANTIDADE VALVULA CO2], [LOTE VALVULAP1], [QUANTIDADE VALVULAP1], [LOTE PQSABC], "
    "[LOTE PQSBC], [QUANTIDADE PQSABC], [QUANTIDADE PQSBC]";

}  // namespace

bool preparaordemservico(const QString& ordem) {
  // Marks the step under way and goes into the error message, so a new step needs its own value
  // set before it runs.
  int linha = 20;
  bool cliente = false;
  try {
    common::limparelatorio();
    linha = 30;
    const db::Connection& bnc3 = common::bnc3();
    db::Transaction tx(bnc3.database());
    bnc3.execute(QStringLiteral("DELETE FROM [MATERIA UTILIZADA]"));

    linha = 40;
    const db::Connection& bnc4 = common::bnc4();
    db::RecordSet& rsgeral = db::sharedRecordSet(QStringLiteral("rsgeral"));
    rsgeral.close();
    // In the turn of the order's progress row, which every road that adds
    // one takes: one row per order.
    db::takeKeyTurn(bnc4, QStringLiteral("ANDAMENTO"), {ordem});
    // The search comes after the turn is taken; searching first would let two stations both find
    // no row and both add one.
    rsgeral.open(bnc4, QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {ordem});
    if (rsgeral.count() == 0) {
      linha = 70;
      rsgeral.addNew();
      rsgeral.set(0, ordem);
      rsgeral.update();
    }

    linha = 110;
    procedimento(chave::BNC3, "LIMPA_NOVA_HIDRO");

    linha = 120;
    db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    linha = 140;
    // The order number starts with the client's code: order 012342500017 looks up client 01234.
    abrecliente(rsclientes, common::bnc(), ordem.left(5));
    cliente = rsclientes.count() > 0;
    if (cliente) {
      linha = 180;
      procedimento(chave::BNC4, "ANEXA_ORDEMX", {ordem});
      linha = 190;
      // The one column list fills both %1 places, which keeps target and source columns in the
      // same order; at most one materials row is copied.
      bnc4.execute(QStringLiteral("INSERT INTO mestre2.[MATERIA UTILIZADA] (%1) SELECT %1 FROM [MATERIA UTILIZADA] "
                                  "WHERE [ORDEM RETIRADA] = ? LIMIT 1")
                       .arg(QLatin1String(kMateriais)),
                   {ordem});
      linha = 230;
      procedimento(chave::BNC3, "LIMPA_ANDAMENTO");
      linha = 240;
      procedimento(chave::BNC4, "ENVIA_ANDAMENTO_PARA_MESTRE2", {ordem});
      linha = 250;
      procedimento(chave::BNC4, "ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2", {ordem});
    }
    // Reached without a client too, so the emptied tables are kept in that case.
    tx.commit();
  } catch (const ProcedureFailed&) {
    // ProcedureFailed is no std::exception and needs this handler of its own; the user was already
    // told, so no second message is given.
    esquece();
    return false;
  } catch (const std::exception& e) {
    esquece();
    common::avisaerrodepreparacao(e, linha);
    return false;
  }
  if (!cliente) return false;
  common::relatorio().formulaselecao = QStringLiteral("{ORDEM.NUMERO RETIRADA} =") + report::textLiteral(ordem);
  return true;
}

}  // namespace registers
