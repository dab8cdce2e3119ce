#include "security/senhas.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/connection_set.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights.h"

namespace security {

senhas::senhas() : ui::FormBase(QStringLiteral("senhas")) {
  setWindowTitle(QStringLiteral("Login do Sistema"));
  setWindowFlags(Qt::Dialog);
  // Nothing of the program is reachable until a login succeeds.
  setWindowModality(Qt::ApplicationModal);
  ui::FormBuilder b(*this);
  auto* layout = new QGridLayout(this);
  auto* l0 = new QLabel(QStringLiteral("Usuário:"), this);
  l0->setObjectName(QStringLiteral("l(0)"));
  auto* l1 = new QLabel(QStringLiteral("Senha:"), this);
  l1->setObjectName(QStringLiteral("l(1)"));
  layout->addWidget(l0, 0, 0);
  layout->addWidget(b.add(t, 0), 0, 1);
  layout->addWidget(l1, 1, 0);
  layout->addWidget(b.add(t, 1), 1, 1);
  t[0]->setMaxLength(20);
  t[1]->setMaxLength(7);
  t[1]->setEchoMode(QLineEdit::Password);
  layout->addWidget(b.add(cmd, 1), 2, 0);
  layout->addWidget(b.add(cmd, 0), 2, 1);
  cmd[0]->setText(QStringLiteral("Cancelar"));
  cmd[1]->setText(QStringLiteral("Ok"));
  b.onClick(cmd, &senhas::cmd_Click);
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  b.onKeyPress(t, &senhas::t_KeyPress);
  b.onLostFocus(t, &senhas::t_LostFocus);
}

void senhas::Form_Activate() {
  carregapermissoes(QStringLiteral("senhas"));
  QGuiApplication::restoreOverrideCursor();
}

void senhas::cmd_Click(int Index) {
  if (Index == 1) {
    entrar();
    return;
  }
  core::fechaconexoes();
  ui::shell().endProgram(0);
}

void senhas::t_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  } else if (KeyAscii == ui::vbKeyEscape) {
    core::fechaconexoes();
    ui::shell().endProgram(0);
  }
}

void senhas::t_LostFocus(int Index) {
  if (Index == 0) t[0]->setText(t[0]->text().toUpper());
}

void senhas::entrar() {
  for (int i : {0, 1}) {
    if (t[i]->text().isEmpty()) {
      t[i]->setFocus();
      return;
    }
    t[i]->setText(t[i]->text().trimmed());
  }
  const QString nome = t[0]->text();
  const QString senha = t[1]->text();
  db::RecordSet rs;
  try {
    rs = db::connections().get(QStringLiteral("BANCSENHA"))
             .query(QStringLiteral("SELECT * FROM SENHAS WHERE UPPER(nome) = UPPER(?)"), {nome});
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível ler os usuários: %1").arg(QString::fromUtf8(e.what())), 48,
                          QStringLiteral("Atenção"));
    return;
  }
  bool found = false;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (conferesenha(senha, rs["senha"].text())) {
      found = true;
      break;
    }
  if (!found) {
    common::exibemensagem(QStringLiteral("Usuário e Senha Não Cadastrados!"), 48, QStringLiteral("Atenção"));
    t[0]->clear();
    t[1]->clear();
    t[0]->setFocus();
    return;
  }
  LoggedUser& u = usuario();
  u.usuariologado = nome;
  u.administrador = rs["admin"].toBool();
  u.emailusuario = rs["email"].text();
  u.emailadministrador = u.administrador ? u.emailusuario : QString();
  common::shared().titulomsg = QStringLiteral("Atencão : ") + nome;
  closeForm();
  if (ui::forms().has(QStringLiteral("inicio"))) {
    ui::FormBase* inicio = ui::forms().get(QStringLiteral("inicio"));
    if (inicio && !inicio->isVisible()) inicio->show();
  }
}

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("senhas"), [] { return std::make_unique<senhas>(); });
}

}  // namespace security
