#include "common/report_staging.h"

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"

namespace common {
namespace {

// A staging step the runner already reported.
struct ProcedureFailed {};

void procedimento(const char* chave, const char* nome, const ProcedureValues& valores = {}) {
  if (!executaprocedure(QString::fromLatin1(chave), QString::fromLatin1(nome), valores)) throw ProcedureFailed{};
}

void reportaerro(int numero, int linha = 0) {
  QString texto = QStringLiteral("erro numero: %1-%2").arg(numero).arg(db::DbError::genericText(numero));
  if (linha > 0) texto += QStringLiteral(" na linha %1").arg(linha);
  ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, shared().titulomsg);
}

// What a failed staging left in the shared record sets is gone with it.
void esquece() {
  db::sharedRecordSet(QStringLiteral("rsgeral")).close();
  db::sharedRecordSet(QStringLiteral("rsclientes")).close();
}

// A text value inside a selection formula: quotes doubled.
QString textoFormula(QString valor) { return valor.replace(u'\'', QLatin1String("''")); }

const char* const kMateriais =
    "[ORDEM RETIRADA], [LOTE PO], [QUANTIDADE PO], [LOTE ESPUMA], [QUANTIDADE ESPUMA], [LOTE CO2], [QUANTIDADE CO2], "
    "[LOTE MANOMETRO], [QUANTIDADE MANOMETRO], [LOTE MANG AP], [QUANTIDADE MANG AP], [LOTE MANG PQS], "
    "[QUANTIDADE MANG PQS], [LOTE MANG CO2], [QUANTIDADE MANG CO2], [LOTE VALVULA M30], [QUANTIDADE M30], "
    "[LOTE VALVULA CO2], [QUANTIDADE VALVULA CO2], [LOTE VALVULAP1], [QUANTIDADE VALVULAP1], [LOTE PQSABC], "
    "[LOTE PQSBC], [QUANTIDADE PQSABC], [QUANTIDADE PQSBC]";

}  // namespace

bool preparaordemservico(const QString& ordem) {
  int linha = 20;
  bool cliente = false;
  try {
    limparelatorio();
    linha = 30;
    const db::Connection& bnc3 = common::bnc3();
    db::Transaction tx(bnc3.database());
    bnc3.execute(QStringLiteral("DELETE FROM [MATERIA UTILIZADA]"));

    linha = 40;
    const db::Connection& bnc4 = common::bnc4();
    db::RecordSet& rsgeral = db::sharedRecordSet(QStringLiteral("rsgeral"));
    rsgeral.close();
    rsgeral.open(bnc4, QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {ordem});
    if (rsgeral.count() == 0) {
      linha = 70;
      rsgeral.addNew();
      rsgeral.set(0, ordem);
      rsgeral.update();
    }

    linha = 110;
    procedimento("BNC3", "LIMPA_NOVA_HIDRO");

    linha = 120;
    db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    rsclientes.close();
    linha = 140;
    rsclientes.open(bnc(), QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {ordem.left(5)});
    cliente = rsclientes.count() > 0;
    if (cliente) {
      linha = 180;
      procedimento("BNC4", "ANEXA_ORDEMX", {ordem});
      linha = 190;
      bnc4.execute(QStringLiteral("INSERT INTO mestre2.[MATERIA UTILIZADA] (%1) SELECT %1 FROM [MATERIA UTILIZADA] "
                                  "WHERE [ORDEM RETIRADA] = ? LIMIT 1")
                       .arg(QLatin1String(kMateriais)),
                   {ordem});
      linha = 230;
      procedimento("BNC3", "LIMPA_ANDAMENTO");
      linha = 240;
      procedimento("BNC4", "ENVIA_ANDAMENTO_PARA_MESTRE2", {ordem});
      linha = 250;
      procedimento("BNC4", "ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2", {ordem});
    }
    tx.commit();
  } catch (const ui::ProgramEnded&) {
    throw;
  } catch (const ProcedureFailed&) {
    esquece();
    return false;
  } catch (const platform::NumberedError& e) {
    esquece();
    reportaerro(e.number(), linha);
    return false;
  } catch (const std::exception&) {
    esquece();
    reportaerro(5, linha);
    return false;
  }
  if (!cliente) return false;
  relatorio().formulaselecao = QStringLiteral("{ORDEM.NUMERO RETIRADA} ='") + textoFormula(ordem) + u'\'';
  return true;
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
    procedimento("bnc", "LIMPA_FLUXO");
    procedimento("bnc", "LIMPA_PREFLUXO");
    procedimento("bnc", "fluxocaixa", {s.datainicial, s.datafinal, s.resposta});
    tx.commit();
  } catch (const ProcedureFailed&) {
    return false;
  } catch (const platform::NumberedError& e) {
    reportaerro(e.number());
    return false;
  }
  return true;
}

}  // namespace common
