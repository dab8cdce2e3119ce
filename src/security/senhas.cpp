/*
 * Logs a user in and fits the main window's menus to that user's rights. Form_Activate prepares
 * the windows, tries the automatic login once and, when there are no users, queues the question of
 * primeirouso. The Ok button and the automatic login meet in entrar, which finds the user,
 * replaces the shared usuario() record, disables the governed menu items and then grants the
 * user's own. Items are matched by caption, so renaming one in the menu cuts it off from its
 * right.
 */
#include "security/senhas.h"

#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <functional>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/connection_set.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/text_width.h"
#include "security/audit.h"
#include "security/auto_login.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/user_record.h"

namespace security {
namespace {

// The caption a menu item shows, without its mnemonic mark.
QString legenda(const QAction* a) { return QString(a->text()).remove(u'&'); }

// These captions cannot be shut by rights: desativaitem shows them even when they are among the
// governed items.
bool sempreliberado(const QString& legenda) {
  return legenda == QLatin1String("Normal") || legenda == QLatin1String("Baixar Contas");
}

// Every item of the main window's menus, in menu order, submenus within.
QList<QAction*> itensdomenu() {
  QList<QAction*> itens;
  // Only looks for a main window already loaded and never loads it; without one the list is empty
  // and the callers change nothing.
  ui::FormBase* inicio = ui::forms().loaded(QStringLiteral("inicio"));
  if (!inicio) return itens;
  // Held in a std::function so that the lambda can call itself for submenus. An item is listed
  // before the items of its own submenu.
  const std::function<void(const QList<QAction*>&)> percorre = [&](const QList<QAction*>& acoes) {
    for (QAction* a : acoes) {
      if (a->isSeparator()) continue;
      itens << a;
      if (a->menu()) percorre(a->menu()->actions());
    }
  };
  // The main window's own menu bar, not those of the forms open inside it.
  for (QMenuBar* barra : inicio->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) percorre(barra->actions());
  return itens;
}

void mostra(QAction* a) {
  a->setVisible(true);
  a->setEnabled(true);
}

}  // namespace

senhas::senhas() : ui::FormBase(QStringLiteral("senhas")) {
  setWindowTitle(QStringLiteral("Login do Sistema"));
  setWindowFlags(Qt::Dialog);
  // Nothing of the program is reachable until a login succeeds.
  setWindowModality(Qt::ApplicationModal);
  ui::FormBuilder b(*this);
  menu = new QMenuBar(this);
  QMenu* ajuda = menu->addMenu(QStringLiteral("?"));
  ajuda->addAction(QStringLiteral("Conteudo"))->setShortcut(QKeySequence(Qt::Key_F1));
  auto* layout = new QGridLayout(this);
  layout->setMenuBar(menu);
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
  for (QLineEdit* e : t) ui::fitBoxToLength(*e);
  // Ok is index 1 and Cancelar index 0, although Ok stands first; cmd_Click depends on these
  // numbers.
  layout->addWidget(b.add(cmd, 1), 2, 0);
  layout->addWidget(b.add(cmd, 0), 2, 1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("?"));
  layout->addWidget(CommandXPFree1, 2, 2);
  cmd[0]->setText(QStringLiteral("Cancelar"));
  cmd[1]->setText(QStringLiteral("Ok"));
  b.onClick(cmd, &senhas::cmd_Click);
  b.onClick(CommandXPFree1, &senhas::CommandXPFree1_Click);
  b.onKeyPress(t, &senhas::t_KeyPress);
  b.onGotFocus(t, &senhas::t_GotFocus);
  b.onLostFocus(t, &senhas::t_LostFocus);
  adjustSize();
  // Needs the final size, so it follows adjustSize. On a free area of 1920x1040, a form of 300x140
  // goes to 959-149, 519-69, that is 810, 450.
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void senhas::Form_Load() {
  try {
    // An empty table leaves this false, which is what later makes Form_Activate ask for a first
    // user.
    havianomes_ = contausuarios() > 0;
  } catch (const std::exception& e) {
    // Without the users table nobody can log in: say why, and ask no first-start question.
    havianomes_ = true;
    common::exibemensagem(QStringLiteral("Não foi possível ler os usuários: %1").arg(platform::errorText(e)), 48,
                          QStringLiteral("Atenção"));
  }
}

// Can run more than once while the login is open. The window steps are repeated, while the two
// flags limit the automatic login and the first-start question to one go each.
void senhas::Form_Activate() {
  // Loading the main window here puts it and its start page behind the login.
  if (ui::forms().has(QStringLiteral("inicio"))) ui::forms().get(QStringLiteral("inicio"));
  if (common::servicos().aplicaevitarmenu) common::servicos().aplicaevitarmenu();
  // The counterpart is in entrar, which turns this back on after a successful login.
  common::barraprincipal(false);
  carregapermissoes(QStringLiteral("senhas"));
  ponteiropadrao();
  if (ui::forms().loaded(QStringLiteral("atalhos"))) ui::forms().unload(QStringLiteral("atalhos"));

  if (!tentouautomatico_) {
    // Set before the attempt, because a message box shown during it can activate this form again
    // when it closes.
    tentouautomatico_ = true;
    if (const auto nome = leloginautomatico(core::startup().pastaprograma)) {
      t[0]->setText(*nome);
      t[1]->clear();
      // When this login fails the form stays open for a typed one. The return skips the
      // first-start question in either case.
      entrar(true);
      return;
    }
    // A file that logs nobody in is told, and the user types the login.
    if (pedeloginautomatico(core::startup().pastaprograma)) {
      common::exibemensagem(QStringLiteral("Usuário e Senha Não Cadastrados!"), 48, QStringLiteral("Atenção"));
      t[0]->setFocus();
    }
  }
  if (!havianomes_) {
    // Set before the call is queued, so another activation in between does not queue a second
    // question.
    havianomes_ = true;
    // Asked once the activation is over, so the question stands above the login.
    QMetaObject::invokeMethod(this, &senhas::primeirouso, Qt::QueuedConnection);
  }
}

void senhas::primeirouso() {
  // Drops a copy loaded earlier, so that the get below starts from a fresh form.
  if (ui::forms().loaded(QStringLiteral("cadsenha"))) ui::forms().unload(QStringLiteral("cadsenha"));
  const int resposta = ui::dialogs().msgBox(QStringLiteral("Nenhuma Senha Foi Cadastrada!\rDeseja Cadastrar uma Agora?"),
                                            ui::vbYesNo + ui::vbQuestion, common::shared().titulomsg);
  if (resposta != ui::vbYes) {
    core::fechaconexoes();
    ui::shell().endProgram(0);
  }
  closeForm();
  // The first user is always an administrator.
  ui::FormBase* cadastro = ui::forms().get(QStringLiteral("cadsenha"));
  // The box is ticked and then disabled so the user cannot clear it. If the form has no such
  // control, registration opens without the tick being forced.
  if (auto* adm = cadastro->control<QAbstractButton>(QStringLiteral("Check1"))) {
    adm->setChecked(true);
    adm->setEnabled(false);
  }
  ui::forms().show(QStringLiteral("cadsenha"), ui::ShowMode::Modal);
}

void senhas::Form_Deactivate() { ponteiropadrao(); }

void senhas::Form_Unload(int&) {
  // The record set is shared by name across the program, so the form closes it explicitly when it
  // goes.
  db::sharedRecordSet(QStringLiteral("rssenhas")).close();
  common::shared().recarregarinicio = 1;
}

void senhas::cmd_Click(int Index) {
  if (Index == 1) {
    entrar();
    return;
  }
  // Leaving without a login closes the connections before the program ends; Escape and a refusal
  // in primeirouso do the same.
  core::fechaconexoes();
  ui::shell().endProgram(0);
}

void senhas::CommandXPFree1_Click() { common::abrefilme(QStringLiteral("senhas1.wmv")); }

void senhas::t_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    // Enter acts as Tab and moves on instead of submitting; zeroing KeyAscii swallows the original
    // key.
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  } else if (KeyAscii == ui::vbKeyEscape) {
    core::fechaconexoes();
    ui::shell().endProgram(0);
  }
}

void senhas::t_GotFocus(int Index) { ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength); }

void senhas::t_LostFocus(int Index) {
  // entrar only trims the name, so a typed one gets its upper case here. The password keeps its
  // case.
  if (Index == 0) t[0]->setText(t[0]->text().toUpper());
}

bool senhas::selcadm() {
  ui::forms().show(QStringLiteral("selecadmin"), ui::ShowMode::Modal);
  // The result does not tell whether anybody was chosen; entrar finds out by reading the user
  // again.
  return true;
}

void senhas::desativaitem(const QString& item) {
  // Walks the whole menu, so every item with this caption is disabled. Visibility is left as it
  // was.
  for (QAction* a : itensdomenu()) {
    if (legenda(a) != item) continue;
    if (sempreliberado(item))
      mostra(a);
    else
      a->setEnabled(false);
  }
}

void senhas::liberaitem(const QString& item) {
  LoggedUser& u = usuario();
  // These rights also set flags on the user's record. They come before the menu walk, so they hold
  // even when no item bears the caption.
  if (item == QLatin1String("Emitir Invoices")) u.podeinvoice = true;
  if (item == QLatin1String("Testes EG/PAN/CP")) u.podetesteegpan = true;
  if (item == QLatin1String("Testes PT")) u.podetestept = true;
  if (item == QStringLiteral("Emitir Certificados de Serviços")) u.podecertificado = true;
  if (item == QStringLiteral("Lista de Peças e Equipamentos")) u.podelistapecas = true;
  // Stops at the first item with the caption. Always-free items passed on the way are shown as
  // well.
  for (QAction* a : itensdomenu()) {
    const QString texto = legenda(a);
    if (texto == item) {
      // A grant of this caption ends here and leaves the item in its present state.
      if (texto == QLatin1String("Emails")) return;
      if (texto == QLatin1String("Configur")) {
        // That menu opens only from its toolbar button.
        a->setVisible(false);
        a->setEnabled(true);
        return;
      }
      mostra(a);
      a->setProperty("Tag", QStringLiteral("1"));
      return;
    }
    if (sempreliberado(texto)) mostra(a);
  }
}

void senhas::entrar(bool automatico) {
  // Each return below calls ponteiropadrao first; a new early exit must do so too, or the wait
  // cursor stays.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  for (int i : {0, 1}) {
    // The automatic login leaves the password box empty, so only the name is required.
    if (automatico && i == 1) break;
    if (t[i]->text().isEmpty()) {
      ponteiropadrao();
      t[i]->setFocus();
      return;
    }
  }
  t[0]->setText(t[0]->text().trimmed());
  t[1]->setText(t[1]->text().trimmed());
  const QString nome = t[0]->text();
  const QString senha = t[1]->text();
  const QString titulo = QStringLiteral("Atenção");

  std::optional<Usuario> achado;
  try {
    // The automatic login recognised the user by its token: no password is compared.
    achado = automatico ? usuariodenome(nome) : autentica(nome, senha);
  } catch (const std::exception& e) {
    // A failed read is told apart from an unknown user: the error is shown and the typed name
    // stays in its box.
    ponteiropadrao();
    common::exibemensagem(QStringLiteral("Não foi possível ler os usuários: %1").arg(platform::errorText(e)), 48, titulo);
    return;
  }
  // Emptied whatever the outcome, so the password does not linger in the form.
  t[1]->clear();
  if (!achado) {
    common::exibemensagem(QStringLiteral("Usuário e Senha Não Cadastrados!"), 48, titulo);
    t[0]->clear();
    ponteiropadrao();
    t[0]->setFocus();
    return;
  }

  // Users but no administrator: an authenticated user chooses one.
  // The chooser's own failures are silent; the login goes on.
  ui::resumeNext([&] {
    if (!existeadministrador()) {
      ponteiropadrao();
      selcadm();
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      // The chooser may have promoted this very user, so the record is read again for the new
      // administrator flag. If nothing is found, the record from the login stands.
      if (std::optional<Usuario> depois = usuariodenome(nome)) achado = depois;
    }
    if (const std::optional<QString> email = emaildoadministrador()) common::configuracoes().emailauditoria = *email;
  });

  LoggedUser& u = usuario();
  // Starts from a blank record so that no flag of an earlier login survives. It must come before
  // liberaitem, which sets flags on this same record.
  u = LoggedUser{};
  u.usuariologado = nome;
  // Rows this station writes say who wrote them, for another station that finds them changed.
  db::connections().setWriter(escritordaestacao(nome));
  u.administrador = achado->administrador;
  u.emailusuario = achado->email;
  // Filled only for an administrator, with the user's own address; for others it is empty.
  u.emailadministrador = u.administrador ? u.emailusuario : QString();
  common::shared().titulomsg = QStringLiteral("Atencão : ") + nome;
  // An automatic login is recorded as an event; only a typed one is passed to
  // gravaloginautomatico.
  if (automatico)
    gravaevento(nome, QStringLiteral("Acessou pelo login automático"), windowTitle(), QStringLiteral("false"));
  else
    gravaloginautomatico(core::startup().pastaprograma, nome);

  try {
    // No value and a failed read both count as false, and the login goes on.
    u.bloqueioaplicativos = alteraorcamentos(nome).value_or(false);
  } catch (const std::exception&) {
    u.bloqueioaplicativos = false;
  }

  // Every governed item is taken away, then the user's are granted.
  try {
    // The order matters: with A and B governed and only B granted, both are disabled and then B is
    // shown again. If reading the user's items throws, the governed ones already disabled stay so.
    for (const QString& item : itensgovernados()) desativaitem(item);
    for (const QString& item : itensdousuario(nome)) liberaitem(item);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível ler os direitos do usuário: %1").arg(platform::errorText(e)), 48,
                          common::shared().titulomsg);
  }

  common::barraprincipal(true);
  // Shown whatever the rights say, hence after the loops that disable and grant.
  for (QAction* a : itensdomenu())
    if (legenda(a) == QLatin1String("Ativar Sistema de Ajuda")) mostra(a);

  // A reference to the startup setting itself, so the trailing null characters are cut for every
  // later reader. An empty name ends the loop.
  QString& servidor = core::startup().servidorsql;
  while (servidor.endsWith(QChar(0))) servidor.chop(1);

  // Tips: unless the user's name carries the mark that they are not wanted.
  u.dicasativas = false;
  if (ui::forms().has(QStringLiteral("dicas"))) {
    // A failed read leaves the tips off, whereas for the help switch further down it leaves help
    // on.
    try {
      u.dicasativas = dicasparausuario(common::bnc6(), nome);
    } catch (const std::exception&) {
      u.dicasativas = false;
    }
    if (u.dicasativas) ui::forms().show(QStringLiteral("dicas"));
  }

  // The help switch: on without a row of the user's.
  u.ajudaativa = true;
  try {
    u.ajudaativa = ajudadousuario(common::bnc2(), nome);
  } catch (const std::exception&) {
    u.ajudaativa = true;
  }
  // Takes the toolbar's thirteenth action, counting from 0, so inserting one before it would
  // relabel the wrong button. With fewer actions value() gives null and nothing is renamed. The
  // caption names what a click will do: "Desat Ajuda" while help is on.
  if (ui::FormBase* inicio = ui::forms().loaded(QStringLiteral("inicio")))
    if (auto* barra = inicio->findChild<QToolBar*>(QStringLiteral("Toolbar1")))
      if (QAction* ajuda = barra->actions().value(12))
        ajuda->setText(u.ajudaativa ? QStringLiteral("Desat Ajuda") : QStringLiteral("Ativar Ajuda"));

  ponteiropadrao();
  // Nothing after this touches the form's own members or controls; keep it so, since the form may
  // already be unloaded.
  closeForm();
  if (ui::forms().has(QStringLiteral("inicio"))) {
    ui::FormBase* inicio = ui::forms().get(QStringLiteral("inicio"));
    if (inicio && !inicio->isVisible()) inicio->show();
  }
}

}  // namespace security
