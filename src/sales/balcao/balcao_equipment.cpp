// The units a client brings in for exchange, written to NOVA HIDRO one at
// a time from the tab "Lançar Troca".

#include <QComboBox>
#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "registers/register_values.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"
#include "security/rights.h"

namespace sales {

void balcao::C_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == 13) common::enviatecla(9, true);
}

// Takes the combo's text as a service code and fills unit, capacity, type and pressure (boxes 31,
// 32, 33, 35) for salvaunidade to read. An empty code, a failed lookup or an unknown service
// returns before a box is touched.
void balcao::C_LostFocus(int Index) {
  const QString codigo = C[Index]->currentText();
  if (codigo.isEmpty()) return;
  // The record set is shared by name, so this lookup replaces whatever service it held before.
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsservicos"));
  try {
    registers::abreservico(rs, common::bnc(), codigo);
  } catch (const std::exception&) {
    return;
  }
  if (rs.count() == 0) return;
  const auto texto = [&](const char* c) { return rs[c].isNull() ? QString() : rs[c].text(); };
  t[31]->setText(texto("UNIDADE"));
  t[32]->setText(texto("CAPACIDADE"));
  t[33]->setText(texto("TIPO"));
  // Pressure is derived from the type, so a null type ends here and box 35 is not written.
  if (rs["TIPO"].isNull()) return;
  t[35]->setText(pressaotrabalho(rs["TIPO"].text()));
}

void balcao::listaordem() {
  if (t[34]->text().isEmpty()) return;
  ui::resumeNext([&] {
    dados4->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {t[34]->text()});
    dados4->refresh();
  });
}

// Runs when box 30 loses focus (see t_LostFocus), so leaving that box is what stores the unit.
// Each refused check returns before the first database access.
void balcao::salvaunidade() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  // C_LostFocus fills these two boxes from the service, hence the focus goes back to C[3] when
  // either is empty.
  if (t[32]->text().isEmpty() || t[31]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Você Precisa Especificar o tipo e Capacidade do Extintor") + QChar(13) +
                          QStringLiteral("Dê Enter no Campo Serviço. Por Favor!"));
    C[3]->setFocus();
    return;
  }
  if (t[29]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("O Número do Cilindro Esta em Branco!"));
    t[29]->setFocus();
    return;
  }
  UnidadeTroca u;
  u.ordem = t[34]->text();
  u.servico = C[3]->currentText();
  u.serie = t[29]->text();
  u.fabricacao = t[38]->text();
  u.ultimoteste = t[37]->text();
  u.fabricante = t[30]->text();
  u.tipo = t[33]->text();
  u.capacidade = t[32]->text();
  u.pressao = t[35]->text();
  u.unidade = t[31]->text();
  u.cliente = t[12]->text();
  const db::Connection& bnc4 = db::connections().get(common::chave::BNC4);
  try {
    // Narrows the list to this one unit; the refresh after the write then shows it. Leaving box 34
    // lists the whole order again.
    dados4->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [CODIGO EXTINTOR] = ? "
                                           "AND [NUMERO NO CLIENTE] = ? AND [MES/ANO FABRICACAO] = ?"),
                            {u.ordem, u.servico, u.serie, u.fabricacao});
    // Stays empty for a new unit and for a repeated one the user wants entered again. It takes the
    // existing record's number only after "no" to the first question and "yes" to the second; two
    // refusals return with nothing written.
    std::optional<qint64> sobre;
    if (const auto repetida = unidaderepetida(bnc4, u)) {
      if (!common::confirma(QStringLiteral("Ja Existe Este Lançamento!") + QChar(13) +
                            QStringLiteral("Deseja Lançar Novamente?"))) {
        if (!common::confirma(QStringLiteral("Deseja Alterar Este Lançamento!"))) return;
        sobre = repetida;
      }
    }
    gravaunidade(bnc4, u, sobre);
    dados4->refresh();
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro %1 - %2").arg(e.number()).arg(e.description()), ui::vbExclamation | ui::vbOKOnly,
                         common::shared().titulomsg);
    return;
  }
  // Order, service, type, capacity, unit and manufacture date stay for the next cylinder. With box
  // 29 empty, leaving box 30 again stops at the serial check instead of storing the same unit
  // twice.
  for (int i : {29, 37, 30, 35}) t[i]->clear();
  t[34]->setFocus();
}

}  // namespace sales
