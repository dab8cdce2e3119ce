#include "security/eventos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"

namespace security {

EVENTOS::EVENTOS() : ui::FormBase(QStringLiteral("EVENTOS")) {
  setWindowTitle(QStringLiteral("log-Eventos de Usuários"));
  setWindowFlags(Qt::Dialog);
  ui::FormBuilder b(*this);
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  GroupXPFree1->setTitle(QStringLiteral("Período"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), GroupXPFree1);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), GroupXPFree1);
  auto* periodo = new QGridLayout(GroupXPFree1);
  periodo->addWidget(new QLabel(QStringLiteral("Inicio:"), GroupXPFree1), 0, 0);
  periodo->addWidget(Text1, 0, 1);
  periodo->addWidget(new QLabel(QStringLiteral("Final"), GroupXPFree1), 0, 2);
  periodo->addWidget(Text2, 0, 3);
  for (QLineEdit* caixa : {Text1, Text2}) {
    b.onKeyPress(caixa, [](int& KeyAscii) {
      if (KeyAscii == ui::vbKeyReturn) {
        common::enviatecla(ui::vbKeyTab, true);
        KeyAscii = 0;
      }
    });
    b.onLostFocus(caixa, [this, caixa] { data_LostFocus(caixa); });
  }

  Usuario = b.add<QGroupBox>(QStringLiteral("Usuario"));
  Usuario->setTitle(QStringLiteral("Usuario"));
  auto* nomes = new QGridLayout(Usuario);
  for (int i = 0; i < 20; ++i) nomes->addWidget(b.add(Option2, i, Usuario), i % 10, i / 10);

  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"));
  Combo1->addItems({QStringLiteral("Todas"), QStringLiteral("Abriu"), QStringLiteral("Acessou"), QStringLiteral("Alterou"),
                    QStringLiteral("Consultou"), QStringLiteral("Converteu"), QStringLiteral("Excluiu"),
                    QStringLiteral("Imprimiu"), QStringLiteral("Lançou "), QStringLiteral("Saiu"), QStringLiteral("Salvou")});
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Ok"));
  b.onClick(CommandXPFree1, &EVENTOS::CommandXPFree1_Click);

  auto* layout = new QGridLayout(this);
  layout->addWidget(GroupXPFree1, 0, 0, 1, 3);
  layout->addWidget(Usuario, 1, 0, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("Ação:"), this), 2, 0);
  layout->addWidget(Combo1, 2, 1);
  layout->addWidget(CommandXPFree1, 2, 2);
}

void EVENTOS::Form_Load() {
  for (int i = 0; i < 20; ++i) Option2[i]->hide();
  Combo1->setCurrentIndex(0);
  int n = 0;
  try {
    db::RecordSet rs = db::connections()
                           .get(QStringLiteral("logevento"))
                           .query(QStringLiteral("SELECT usuario FROM eventos WHERE usuario IS NOT NULL AND usuario <> '' "
                                                 "GROUP BY usuario ORDER BY usuario LIMIT 20"));
    for (rs.moveFirst(); !rs.eof() && n < 20; rs.moveNext()) {
      Option2[n]->setText(rs["usuario"].text());
      Option2[n++]->show();
    }
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível ler os usuários do log: %1").arg(platform::errorText(e)), 48,
                          common::shared().titulomsg);
  }
  if (n > 0) Option2[0]->setChecked(true);
  common::limpatela(*this);
}

void EVENTOS::data_LostFocus(QLineEdit* caixa) {
  QString texto = caixa->text();
  caixa->setText(common::formatadata(texto));
}

void EVENTOS::CommandXPFree1_Click() {
  common::limparelatorio();
  common::relatorio().nomerelatorio = QStringLiteral("eventos");
  const QString titulo = common::shared().titulomsg;
  QString nome;
  for (int i = 0; i < 20 && nome.isEmpty(); ++i)
    if (Option2[i]->isVisible() && Option2[i]->isChecked()) nome = Option2[i]->text();
  if (nome.isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Usuário"), 48, titulo);
    return;
  }
  if (!common::readDayMonthYear(Text1->text())) {
    ui::dialogs().msgBox(QStringLiteral("Entre a Data Inicial"), ui::vbExclamation, titulo);
    Text1->setFocus();
    return;
  }
  if (!common::readDayMonthYear(Text2->text())) {
    ui::dialogs().msgBox(QStringLiteral("Entre a Data Final"), ui::vbExclamation, titulo);
    Text2->setFocus();
    return;
  }
  const QString acao = Combo1->currentText();
  // No other station stages into the shared copy until this report is out.
  std::optional<db::StagingLock> trava;
  try {
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48, titulo);
    return;
  }
  if (acao == QLatin1String("Todas"))
    common::executaprocedure(QStringLiteral("BNC6"), QStringLiteral("copyeventos"), {nome, Text1->text(), Text2->text()});
  else
    common::executaprocedure(QStringLiteral("BNC6"), QStringLiteral("copyeventos1"), {nome, Text1->text(), Text2->text(), acao});
  core::imprimerelatorio();
}

}  // namespace security
