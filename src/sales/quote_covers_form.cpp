// The quote form's other prints: the cover panel pan6 and its "OK"
// cmd(7), the envelope, the blank quote, and the receipt panel.

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_covers.h"
#include "sales/quote_print.h"
#include "security/form_frame.h"

namespace sales {

// Both panels are built before any click is wired, so Command12 and cmd(7), which are made here,
// exist when their handlers are attached.
void avulsos::montacapas() {
  ui::FormBuilder b(*this);

  pan6 = painel(b, "pan6", "Selecionar Modelo", 170, 170);
  pan6->move(ui::twips(480), ui::twips(2280));
  auto* l6 = new QVBoxLayout(pan6);
  l6->setContentsMargins(8, 24, 8, 8);
  const char* modelos[] = {"Escolha A&utomatica", "Cobertura Modelo &1", "Cobertura Modelo &2", "Cobertura Modelo &3"};
  // The button's index is the choice itself: 0 is the automatic draw and 1 to 3 the model.
  // imprimecapa hands it on unchanged, so the captions must stay in this order.
  for (int i = 0; i < 4; ++i) {
    QRadioButton* o = b.add(cob, i, pan6);
    o->setText(QString::fromUtf8(modelos[i]));
    l6->addWidget(o);
  }
  cob[0]->setChecked(true);
  QPushButton* ok = b.add(cmd, 7, pan6);
  ok->setText(QStringLiteral("OK"));
  l6->addWidget(ok);
  // The panel grows to what its layout asks for and never falls below the size given when it was
  // made.
  pan6->resize(pan6->sizeHint().expandedTo(pan6->size()));

  vbActiveContainer4 = painel(b, "vbActiveContainer4", "Referente a Que? ", ui::twips(5415), ui::twips(3375));
  vbActiveContainer4->move(ui::twips(3720), ui::twips(1800));
  auto* l4 = new QGridLayout(vbActiveContainer4);
  l4->setContentsMargins(8, 24, 8, 8);
  referentea = b.add<QLineEdit>(QStringLiteral("referentea"), vbActiveContainer4);
  l4->addWidget(referentea, 0, 0, 1, 2);
  l4->addWidget(new QLabel(QStringLiteral("Observações"), vbActiveContainer4), 1, 0, 1, 2);
  obsa = b.add<QLineEdit>(QStringLiteral("obsa"), vbActiveContainer4);
  l4->addWidget(obsa, 2, 0, 1, 2);
  l4->addWidget(new QLabel(QStringLiteral("Data:"), vbActiveContainer4), 3, 0);
  xdata = b.add<QLineEdit>(QStringLiteral("xdata"), vbActiveContainer4);
  // Ten characters are the length of a full date such as 05/03/2020.
  xdata->setMaxLength(10);
  l4->addWidget(xdata, 4, 0);
  Command12 = b.add<QPushButton>(QStringLiteral("Command12"), vbActiveContainer4);
  Command12->setText(QStringLiteral("Imprimir"));
  l4->addWidget(Command12, 4, 1);
  vbActiveContainer4->resize(vbActiveContainer4->sizeHint().expandedTo(vbActiveContainer4->size()));

  b.onClick(w, &avulsos::w_Click);
  b.onClick(CommandXPFree9, &avulsos::w_Click);
  b.onClick(Enve, &avulsos::Enve_Click);
  b.onClick(CommandXPFree10, &avulsos::Enve_Click);
  b.onClick(branc, &avulsos::branc_Click);
  b.onClick(cmd, &avulsos::cmd_Click);
  // On the panel's "OK": Esc closes the quote form, Enter moves on.
  b.onKeyPress(cmd, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onClick(Command12, &avulsos::Command12_Click);
}

// Works as a toggle: a second click puts the panel away without printing. Opening it raises it
// above its siblings first and gives the focus to the automatic choice, whichever model is
// checked.
void avulsos::w_Click() {
  if (pan6->isVisible()) {
    pan6->hide();
  } else {
    pan6->raise();
    pan6->show();
    cob[0]->setFocus();
  }
  security::ponteiropadrao();
}

// The panel is hidden before the print starts. The first checked button decides the model; with
// none checked the choice stays 0, the automatic draw.
void avulsos::imprimecapa() {
  pan6->hide();
  int escolha = 0;
  for (int i = 0; i < 4; ++i)
    if (cob[i]->isChecked()) {
      escolha = i;
      break;
    }
  imprimecobertura(escolha, t[0]->text(), codigo());
  security::ponteiropadrao();
}

void avulsos::Enve_Click() { imprimeenvelope(t[0]->text()); }

void avulsos::branc_Click() { imprimeorcamentobranco(); }

// Prints the receipt from its panel. On a bad date the panel stays open with the focus in the date
// box, so what was typed can be corrected; it closes only after the print call.
void avulsos::Command12_Click() {
  const auto dia = common::readDayMonthYear(xdata->text());
  // The test for a missing result must stand before isValid, which reads through the optional.
  if (xdata->text().trimmed().isEmpty() || !dia || !dia->isValid()) {
    common::exibemensagem(QStringLiteral("Data Inválida!!"));
    xdata->setFocus();
    return;
  }
  // The date goes out as the user typed it; the parsed value serves only the check above.
  imprimeorcamento(QString(common::relatorio().nomeexportacao), 6, cb1->currentText().left(5),
                   {referentea->text(), obsa->text(), xdata->text(), TOTAL->text()});
  vbActiveContainer4->hide();
}

}  // namespace sales
