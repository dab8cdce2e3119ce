// The identification sheet's seal recovery: a seal put on a unit in error,
// or on a unit that then failed, taken back into stock from the floating
// panel "Recuperar Sêlo".

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/identifica/identifica.h"
#include "workshop/seal_record.h"

namespace workshop {

// Takes a seal back into stock by its number, from a small panel opened over the sheet.
// CommandXPFree8_Click centres and empties the panel, and CommandXPFree9_Click hands the typed
// number to recuperaselo and turns each outcome into a message. Only a recovery that succeeded is
// written to the audit trail and followed by a refresh of the unit list and the stock count.
void identifica::montaselos(ui::FormBuilder& b) {
  // In "Dados Finais", on the last row of boxes, under the seal's column.
  QWidget* finais = control(QStringLiteral("fr(2)"));
  CommandXPFree8 = b.add<QPushButton>(QStringLiteral("CommandXPFree8"), finais);
  CommandXPFree8->setText(QStringLiteral("Recuperar Sêlo"));
  // The cell is fixed at row 7, column 3, so a change to the rows of that frame has to be matched
  // here.
  static_cast<QGridLayout*>(finais->layout())->addWidget(CommandXPFree8, 7, 3);

  vbActiveContainer2 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer2"), this);
  vbActiveContainer2->setCaption(QStringLiteral("Recuperar Sêlo"));
  auto* g = new QGridLayout(vbActiveContainer2);
  auto* Label26 = b.add<QLabel>(QStringLiteral("Label26"), vbActiveContainer2);
  Label26->setText(QStringLiteral("Sêlo"));
  g->addWidget(Label26, 0, 0);
  QLineEdit* selo = b.add(Text2, 0, vbActiveContainer2);
  selo->setMaxLength(18);
  g->addWidget(selo, 0, 1);
  auto* Label28 = b.add<QLabel>(QStringLiteral("Label28"), vbActiveContainer2);
  Label28->setText(
      QStringLiteral("Esta opção é utilizada em caso de lançamento indevido de selo ou em caso de reprovação de equipamento."));
  Label28->setWordWrap(true);
  g->addWidget(Label28, 1, 0, 1, 3);
  auto* CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), vbActiveContainer2);
  CommandXPFree9->setText(QStringLiteral("Ok"));
  auto* CommandXPFree10 = b.add<QPushButton>(QStringLiteral("CommandXPFree10"), vbActiveContainer2);
  CommandXPFree10->setText(QStringLiteral("Fechar"));
  g->addWidget(CommandXPFree9, 2, 1);
  g->addWidget(CommandXPFree10, 2, 2);
  vbActiveContainer2->resize(380, 150);
  vbActiveContainer2->hide();

  b.onClick(CommandXPFree8, &identifica::CommandXPFree8_Click);
  b.onClick(CommandXPFree9, &identifica::CommandXPFree9_Click);
  b.onClick(CommandXPFree10, &identifica::CommandXPFree10_Click);
}

void identifica::CommandXPFree8_Click() {
  // Half of the space left over on each side: on a sheet 1000 wide the panel of 380 starts at 310.
  // It is worked out at each opening, so it follows the sheet's present size.
  vbActiveContainer2->move((width() - vbActiveContainer2->width()) / 2, (height() - vbActiveContainer2->height()) / 2);
  vbActiveContainer2->show();
  vbActiveContainer2->raise();
  // The panel is only hidden on closing, so the number from the last use would still be there.
  Text2[0]->clear();
  Text2[0]->setVisible(true);
}

void identifica::CommandXPFree10_Click() { vbActiveContainer2->hide(); }

void identifica::CommandXPFree9_Click() {
  const QString numero = Text2[0]->text();
  const auto aviso = [](const QString& texto) { common::exibemensagem(texto); };
  // The right is checked before the database is touched.
  if (!security::direitos().podegravar) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
    return;
  }
  try {
    // Only Recuperada leaves the switch and goes on; the other two outcomes and an exception
    // return, so neither the success message nor the audit event follows them.
    switch (recuperaselo(common::bnc6(), common::bnc4(), numero, security::usuario().usuariologado)) {
      case Recuperacao::NaoCadastrado:
        aviso(QStringLiteral("Sêlo Não Cadastrado no Sistema!!"));
        return;
      case Recuperacao::NaoUsado:
        aviso(QStringLiteral("Este Sêlo ainda não foi Utilizado ou Já foi Recuperado!!"));
        return;
      case Recuperacao::Recuperada:
        break;
    }
  } catch (const std::exception& e) {
    aviso(platform::errorText(e));
    return;
  }
  aviso(QStringLiteral("Selo recuperado com sucesso!!"));
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Recuperou o Selo = ") + numero, windowTitle(),
                        QStringLiteral("false"));
  // Kept apart from the recovery, which is already done here: an error caught now concerns only
  // the refresh. If refazlista throws, the typed number stays in its box and the count in Label25
  // is left as it was.
  try {
    refazlista();
    Text2[0]->clear();
    Text2[0]->setFocus();
    Label25->setText(QString::number(selosemestoque(common::bnc6())));
  } catch (const std::exception& e) {
    aviso(platform::errorText(e));
  }
}

}  // namespace workshop
