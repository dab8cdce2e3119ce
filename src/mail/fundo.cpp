#include "mail/fundo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "mail/importacao_record.h"
#include "mail/leitura_record.h"
#include "mail/mail_state.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"

namespace mail {

fundo::fundo() : ui::FormBase(QStringLiteral("fundo")) {
  setWindowTitle(QStringLiteral("Baixar Emails do Outook"));
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr1 = b.add<QLabel>(QStringLiteral("gr1"), gr);
  p = b.add<QProgressBar>(QStringLiteral("p"), gr);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Iniciar"));
  b.onClick(CommandXPFree1, &fundo::CommandXPFree1_Click);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Sair"));
  CommandXPFree2->hide();
  b.onClick(CommandXPFree2, &fundo::CommandXPFree2_Click);
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), gr);
  CommandXPFree3->setText(QStringLiteral("Limpar Minha Caixa de Entrada"));
  b.onClick(CommandXPFree3, &fundo::CommandXPFree3_Click);
  Label1 = b.add<QLabel>(QStringLiteral("Label1"));
  Label1->setText(QStringLiteral("Aguarde Lendo Emails..."));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->hide();

  // Esc leaves the window as "Sair" does.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { closeForm(); });

  resize(520, 300);
  gr->setGeometry(20, 20, 480, 220);
  gr1->setGeometry(10, 20, 460, 100);
  gr1->setAlignment(Qt::AlignCenter);
  p->setGeometry(10, 128, 460, 20);
  CommandXPFree1->setGeometry(10, 160, 140, 32);
  CommandXPFree2->setGeometry(160, 160, 100, 32);
  CommandXPFree3->setGeometry(270, 160, 200, 32);
  Label1->setGeometry(20, 250, 480, 24);
}

void fundo::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  p->hide();
  const QString pasta = core::startup().pastaprograma;
  for (const char* nome : {"/tarv.jpg", "/tarv.bmp"}) {
    const QString logo = pasta + QString::fromLatin1(nome);
    if (QFileInfo(logo).isFile()) {
      gr1->setPixmap(QPixmap(logo).scaled(gr1->size(), Qt::KeepAspectRatio));
      break;
    }
  }
}

void fundo::Form_Activate() {
  common::barraprincipal(false);
  p->setMinimum(0);
  common::ajudageral(windowTitle());
}

void fundo::Form_Unload(int&) { common::barraprincipal(true); }

void fundo::CommandXPFree1_Click() {
  if (CommandXPFree1->text() != QStringLiteral("Iniciar")) {
    estadoemail().pararleitura = true;
    return;
  }
  const std::optional<ContaCaixa> conta = contadousuario(security::usuario().emailusuario);
  if (!conta) {
    common::exibemensagem(QStringLiteral("A sua conta de email (%1) não está cadastrada em Eliminar Emails indesejados!")
                              .arg(security::usuario().emailusuario),
                          ui::vbExclamation);
    return;
  }
  Label1->show();
  CommandXPFree1->setText(QStringLiteral("Parar!!!"));
  estadoemail().pararleitura = false;
  p->show();
  AvisosImportacao avisos;
  avisos.progresso = [this](int valor, int maximo) {
    p->setRange(0, maximo);
    p->setValue(valor);
  };
  avisos.status = [this](const QString& t) {
    Label1->setText(t);
    QCoreApplication::processEvents();
  };
  avisos.ocioso = [] { QCoreApplication::processEvents(); };
  avisos.paraenviados = [this] {
    const bool sim = ui::dialogs().msgBox(QStringLiteral("Para somente este Processo??"), ui::vbYesNo | ui::vbCritical,
                                          common::shared().titulomsg) == ui::vbYes;
    if (sim) Label1->setText(QStringLiteral("Aguarde Parando o Processo!!"));
    return sim;
  };
  const Importacao r = importaemails(common::bancmail(), *conta, avisos);
  if (r.erro)
    common::exibemensagem(QStringLiteral("Erro : ") + QString::number(r.codigoerro) + QStringLiteral(" :") + *r.erro, ui::vbExclamation);
  if (const std::optional<FalhaPasso>& f = r.falhaenviados)
    ui::dialogs().msgBox(QStringLiteral("Erro %1 %2 Durante a leitura dos Emails Enviados Linha: %3")
                             .arg(QString::number(f->numero), f->texto, QString::number(f->linha)),
                         ui::vbExclamation, QStringLiteral("LERMSGS1"));
  if (const std::optional<FalhaPasso>& f = r.falharecebidos)
    ui::dialogs().msgBox(QStringLiteral("Erro %1 %2 Durante a leitura dos Emails %3")
                             .arg(QString::number(f->numero), f->texto, QString::number(f->linha)),
                         ui::vbExclamation, QStringLiteral("LERMSGS"));
  if (!r.grandes.empty()) common::exibemensagem(avisograndes(conta->usuario, r.grandes), ui::vbExclamation);
  estadoemail().pararleitura = false;
  CommandXPFree1->setText(QStringLiteral("Iniciar"));
  p->hide();
  common::exibemensagem(QStringLiteral("Pronto!"), ui::vbExclamation);
  CommandXPFree2->show();
  Label1->hide();
}

void fundo::CommandXPFree2_Click() { closeForm(); }

void fundo::CommandXPFree3_Click() {
  bool funcionario = false;
  try {
    funcionario = db::toInteger(common::bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL] WHERE usuario = ?"),
                                                      {security::usuario().usuariologado})) > 0;
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro : ") + QString::fromUtf8(e.what()), ui::vbExclamation);
    return;
  }
  if (!funcionario) {
    common::exibemensagem(QStringLiteral("Voce não esta Cadastrado Como Funcionário!!"), ui::vbExclamation);
    return;
  }
  ui::forms().show(QStringLiteral("frmEmail"), ui::ShowMode::Modal);
}

}  // namespace mail
