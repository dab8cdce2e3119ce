// Moving through the client list with the approval state of each client's
// quote of the month, and the approval into a service order and its undoing.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "sales/fixed_quote_record.h"
#include "sales/orcamento/orcamento.h"
#include "security/rights.h"

namespace sales {

// The new mark is set first because Qt doesn't let the checked button of an exclusive pair be
// unchecked directly. setChecked emits no clicked signal, so ops_MouseUp isn't run from here.
void orcamento::marcaaprovado(bool aprovado) {
  ops[aprovado ? 1 : 0]->setChecked(true);
  ops[aprovado ? 0 : 1]->setChecked(false);
}

// Index 0 goes forward and index 1 back. Forward from the last client wraps to the first; back
// from the first stays on the first.
void orcamento::CommandXPFree1_Click(int Index) {
  db::RecordSet& rs = orcam[0]->recordset();
  // Taken before the move: a list that had no current row ends on its first row, whichever button
  // was pressed.
  const bool fora = rs.count() == 0 || rs.eof() || rs.bof();
  if (Index == 0) {
    if (rs.eof())
      rs.moveFirst();
    else
      rs.moveNext();
  } else {
    if (rs.bof())
      rs.moveFirst();
    else
      rs.movePrevious();
  }
  if (fora || rs.eof() || rs.bof()) rs.moveFirst();
  mostracliente();
  // Without the query right the client is shown, but its approval state is
  // not looked up.
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Sem Permissao para Consultar"), 48);
    return;
  }
  try {
    // The order number is built from the code in t[0] and today's date, so mostracliente must
    // already have put the new client there.
    marcaaprovado(orcamentofixoaprovado(common::bnc7(), numeroordemfixa(t[0]->text(), ui::clock().today())));
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(
        QStringLiteral("Erro Numero: %1 - %2 na linha 40").arg(e.number()).arg(e.description()), 48, QString());
  }
}

// "Sim" only opens the approval panel, and nothing is written until Command3_Click. "Não" deletes
// the service order made by the approval, after two confirmations.
void orcamento::ops_MouseUp(int Index, int Button) {
  if (Index == 1) {
    // Emptied on each "Sim" so that approver, date and order number typed for one client don't
    // carry over to the next.
    t[24]->clear();
    t[23]->clear();
    t[1]->clear();
    if (!security::direitos().podegravar) {
      common::exibemensagem(QStringLiteral("Desculpe você Não esta Autorizado a Salvar."), 48);
      marcaaprovado(false);
      return;
    }
    if (TOTAL->text().trimmed().isEmpty()) TOTAL->setText(QStringLiteral("0"));
    // Empty or unreadable text counts as 0, and a quote worth 0 is refused with the mark set back
    // to "Não".
    if (common::numeroptbr(TOTAL->text()).value_or(0) != 0) {
      panapr->raise();
      panapr->show();
      t[24]->setFocus();
    } else {
      common::exibemensagem(QStringLiteral("Você Não Pode Aprovar Um Orçamento Sem Valores ou Sem Dados"), 48);
      marcaaprovado(false);
    }
    return;
  }
  if (Button != 1) return;
  const QString titulo = common::shared().titulomsg;
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  if (ui::dialogs().msgBox(QStringLiteral("Atenção Não é possivel desaprovar um Orçamento Sem Apagar A Ordem de Servico "
                                          "Gerada por Ele\rDeseja Apagar A Ordem ?\rE Todos os Dados Gerados por Ela?"),
                           estilo, titulo) != ui::vbYes) {
    // The click has already moved the mark to "Não", so declining has to put "Sim" back.
    marcaaprovado(true);
    return;
  }
  // Built from the same client code and date as in CommandXPFree1_Click, so it names the order
  // whose state the buttons show.
  const QString numero = numeroordemfixa(t[0]->text(), ui::clock().today());
  try {
    const OrdemFixa o = ordemfixa(common::bnc4(), numero);
    if (!o.existe) return;
    if (o.retirada) {
      common::exibemensagem(mensagemordemfixaretirada(), 48);
      return;
    }
    if (!security::direitos().podeexcluir) {
      common::exibemensagem(QStringLiteral("Desculpe você Não esta Autorizado a Excluir"), 48);
      return;
    }
    if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, titulo) != ui::vbYes) return;
    // The deletion can still be refused after the check above, as the order may have changed while
    // the question was open; false gives the same message as an order already withdrawn.
    if (!apagaordemfixa(common::bnc4(), numero, legenda()))
      common::exibemensagem(mensagemordemfixaretirada(), 48);
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(QStringLiteral("Erro: %1 na linha: 70 - %2").arg(e.number()).arg(e.description()), 48);
  }
}

// Requires a readable date and an approver's name, and puts the focus on the box at fault; the
// client's order number may stay empty. The approval is built from the boxes on screen, and only
// success clears them and hides the panel.
void orcamento::Command3_Click() {
  ui::WaitCursor ampulheta;
  if (!common::readDayMonthYear(t[23]->text())) {
    common::exibemensagem(QStringLiteral("É nescessário digitar a Data de aprovação deste orçamento!"), 48);
    t[23]->setFocus();
    return;
  }
  if (t[24]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("É nescessário o nome da pessoa que aprovou este orçamento!"), 48);
    t[24]->setFocus();
    return;
  }
  AprovacaoFixa a;
  a.codigo = t[0]->text();
  a.cliente = t[5]->text();
  a.vendedor = t[7]->text();
  a.telefone = t[2]->text();
  a.total = db::Money::fromDouble(common::numeroptbr(TOTAL->text()).value_or(0));
  a.dataaprovacao = t[23]->text();
  a.aprovador = t[24]->text();
  a.pedido = t[1]->text();
  a.transportadora = cb1->currentText().left(5).trimmed();
  try {
    aprovaorcamentofixo(db::connections(), a, ui::clock().today(), legenda());
  } catch (const platform::NumberedError& e) {
    // Nothing of the approval was written: the panel stays as typed.
    common::exibemensagem(QStringLiteral("Erro: %1 na linha: 40 - %2").arg(e.number()).arg(e.description()), 48);
    return;
  }
  t[24]->clear();
  t[23]->clear();
  t[1]->clear();
  panapr->hide();
}

// Hides the panel without writing. Text typed there is cleared by the next "Sim".
void orcamento::Command7_Click() { panapr->hide(); }

}  // namespace sales
