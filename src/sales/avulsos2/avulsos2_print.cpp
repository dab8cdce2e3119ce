// The topic quote form's prints (format, cover, envelope, blank quote), the
// cover panel pan(6) with its dispatcher cmd_click, and the deletion of the
// quote in hand.

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/avulsos2/avulsos2_mouse.h"
#include "sales/topic_quote_delete.h"
#include "sales/topic_quote_print.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace sales {

void avulsos2::montaimpressao(ui::FormBuilder& b, QMenu* opcoes) {
  // At the end of the menu until the closing panels put the menu in order.
  Impri = b.action(opcoes, "Impri", "Im&primir", Qt::CTRL | Qt::Key_P, &avulsos2::Impri_Click);
  w = b.action(opcoes, "w", "Cobe&rtura", Qt::Key_F6, &avulsos2::w_Click);
  Enve = b.action(opcoes, "Enve", "Imprimir &Envelope", Qt::CTRL | Qt::Key_E, &avulsos2::Enve_Click);
  branc = b.action(opcoes, "branc", "Orçamento em &Branco", Qt::Key_F7, &avulsos2::branc_Click);
  excl = b.action(opcoes, "excl", "&Cancelar Este Orçamento", Qt::Key_F3, &avulsos2::excl_Click);
  b.onClick(Command8, &avulsos2::Command8_Click);

  // "<-- Voltar" under the closing panel's boxes.
  if (auto* panfinal = findChild<QWidget*>(QStringLiteral("panfinal"))) {
    Command9 = b.add<QPushButton>(QStringLiteral("Command9"), panfinal);
    Command9->setText(QStringLiteral("<-- Voltar"));
    if (auto* grade = qobject_cast<QGridLayout*>(panfinal->layout())) grade->addWidget(Command9, 3, 0);
    b.onClick(Command9, &avulsos2::Command9_Click);
  }

  // The cover panel.
  pan6 = b.add<ui::FloatingPanel>(QStringLiteral("pan(6)"), GR);
  pan6->setCaption(QStringLiteral("Cobertura"));
  auto* lc = new QVBoxLayout(pan6);
  lc->setContentsMargins(8, 24, 8, 8);
  const char* modelos[] = {"Escolha A&utomatica", "Cobertura Modelo &1", "Cobertura Modelo &2", "Cobertura Modelo &3"};
  // The index of each radio button is the model number that cmd_click passes on: 0 for the
  // automatic choice, 1 to 3 for the fixed models.
  for (int i = 0; i < 4; ++i) {
    QRadioButton* o = b.add(cob, i, pan6);
    o->setText(QString::fromUtf8(modelos[i]));
    lc->addWidget(o);
  }
  // Element 7 is the only one of cmd made here. The indexes 3 and 6 reach cmd_click from
  // excl_Click and w_Click, without a button.
  QPushButton* ok = b.add(cmd, 7, pan6);
  ok->setText(QStringLiteral("OK"));
  lc->addWidget(ok);
  ok->setMouseTracking(true);
  // Hovering gives the button the focus, so that key presses then go to cmd_KeyPress.
  ok->installEventFilter(new Passagem(this, [this] { cmd_MouseMove(7); }));
  b.onClick(cmd, &avulsos2::cmd_click);
  b.onKeyPress(cmd, &avulsos2::cmd_KeyPress);
  // Comes after the last addWidget, because the size hint is worked out from what the layout
  // holds.
  pan6->resize(pan6->sizeHint());
  pan6->move(400, 200);
  pan6->hide();
}

namespace {

// Reads the quote from the screen at the moment of the call. The code joins client, year and
// number without separators: "12345", "24" and "001" give "1234524001".
TopicoImpresso impresso(const avulsos2& f) {
  return {f.t[0]->text(), f.t[0]->text() + common::shared().anoorcamento + f.numeroselecionado(), f.t[18]->text(),
          f.t[5]->text()};
}

}  // namespace

void avulsos2::Command8_Click() {
  if (!formatoescolhido()) {
    common::exibemensagem(QStringLiteral("Voce Não escolheu um formato Assumindo o Formato Padrão"));
    // Ticked so that the screen shows the format about to be printed.
    chs[1]->setChecked(true);
  }
  // Formats count from 1, while imprimetopico takes them from 0: format 2, also the fallback, is
  // passed as 1.
  imprimetopico(formatoescolhido().value_or(2) - 1, impresso(*this));
}

void avulsos2::Impri_Click() {
  // Set before the print starts. Command8_Click called on its own leaves the export name as it
  // finds it.
  common::relatorio().nomeexportacao = impresso(*this).codigo;
  Command8_Click();
}

// Gives printing and deletion one common error path: a NumberedError from either ends in a message
// box, and the pointer is restored after success and failure alike. Other exceptions pass through.
// An index without a branch, such as the 6 from w_Click, only restores the pointer.
void avulsos2::cmd_click(int Index) {
  try {
    if (Index == 7) {
      // Stays empty when no radio button is checked, which is not the same as 0, the automatic
      // choice.
      std::optional<int> modelo;
      for (int i = 0; i < 4 && !modelo; ++i)
        if (cob[i]->isChecked()) modelo = i;
      imprimecoberturatopico(modelo, impresso(*this));
    } else if (Index == 3) {
      excluiorcamento();
    }
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro ao Imprimir %1 %1 - %2").arg(e.number()).arg(platform::errorText(e)), ui::vbOKOnly,
                         common::shared().titulomsg);
  }
  security::ponteiropadrao();
}

// Goes through the dispatcher so that an error in the deletion is caught there.
void avulsos2::excl_Click() { cmd_click(3); }

void avulsos2::w_Click() {
  pan6->show();
  pan6->raise();
  cmd_click(6);
}

void avulsos2::Enve_Click() { imprimeenvelopetopico(t[0]->text()); }

void avulsos2::branc_Click() { imprimebrancotopico(); }

// 27 is Esc and 13 is Enter. Esc closes the whole form, not just the cover panel.
void avulsos2::cmd_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == 27)
    closeForm();
  else if (KeyAscii == 13)
    common::enviatecla(9, true);
}

// montaimpressao fills only slot 7 of cmd, so the pointer is tested before it is used.
void avulsos2::cmd_MouseMove(int Index) {
  if (cmd[Index] && cmd[Index]->isVisible()) cmd[Index]->setFocus();
}

void avulsos2::Command9_Click() { OPCOES_CLICK(1); }

// A missing right or a "no" to either question returns before any data is touched.
void avulsos2::excluiorcamento() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Vc Não pode Excluir!"));
    return;
  }
  // One reading of the screen serves the order check, the deletion and the new query, so all three
  // concern the same quote.
  const TopicoImpresso q = impresso(*this);
  // The extra question comes only when a withdrawal order exists; the user then has to agree
  // twice.
  if (ordemdotopico(q.codigo) &&
      !common::confirma(QStringLiteral("Existe Uma Ordem de Retirada Para Este Orçamento Excluir Mesmo Assim?")))
    return;
  if (!common::confirma(QStringLiteral("Deseja Realmente Excluir Todos os Dados Deste Orçamento?"))) return;
  // One transaction: a failing table leaves every table as it was, and the
  // form keeps the quote on screen.
  excluiorcamentotopico(q.codigo, q.cliente);
  // Reached only after the deletion went through, since an exception leaves the method for the
  // catch in cmd_click. The data controls still hold the deleted rows, so they are read again
  // before the screen is cleared.
  orcam4->setRecordSource(
      QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE [CODIGO CLIENTE] = ? AND TIPO = ? ORDER BY CODIGO"),
      {q.cliente, 2});
  orcam4->refresh();
  orcam1->refresh();
  data1->refresh();
  common::limpatela(*this);
  esquecelinhas();
  if (isVisible()) t[0]->setFocus();
}

}  // namespace sales
