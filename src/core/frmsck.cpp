/*
 * Asks how a station is to be installed and turns the answers into start-up settings. The choices
 * on the form go through mostraquadros, which shows the matching frames and has centraliza fit the
 * window to them. CommandXPFree3_Click records the kind of installation and, for a terminal, tests
 * the typed connection where one is needed and closes; CommandXPFree4_Click fills in a server's
 * connection and closes. Both write to the shared startup() and common::empresa(), and a tested
 * terminal's settings are left in terminal.
 */
#include "core/frmsck.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

#include "common/cnpj_cpf.h"
#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/first_run.h"
#include "core/server_switch.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/text_width.h"

namespace core {
namespace {

// filePath leaves no separator at the end, so the slash is added here: a program folder "/opt/x"
// gives "/opt/x/banco de dados/".
QString databaseFolder() { return QDir(startup().pastaprograma).filePath(QStringLiteral("banco de dados")) + u'/'; }

// Draws 24 characters from the operating system's generator. The alphabet has 57 characters and
// leaves out I, O, l, 0 and 1, which are easily misread.
QString randomPassword() {
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  QString p;
  // sizeof counts the closing null, hence the minus one: bounded(57) yields 0 to 56, so the null
  // never enters the password.
  for (int i = 0; i < 24; ++i) p += QChar(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
  return p;
}

}  // namespace

frmSck::frmSck() : ui::FormBase(QStringLiteral("frmSck")) {
  setWindowTitle(QStringLiteral("Login do Sql Server"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  // Asked once and kept, so the frame that mostraquadros shows and the connection test in
  // CommandXPFree3_Click follow the same answer.
  viacentral_ = servidorcentral().has_value();
  ui::FormBuilder b(*this);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Cnpj:"), this), 0, 0);
  // The handlers go by the index, not by the place on the form: 3 is the CNPJ, although it is the
  // first box made.
  top->addWidget(b.add(Text1, 3), 0, 1);
  layout->addLayout(top);

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  GroupXPFree1->setTitle(QStringLiteral("Tipo de Instalação"));
  auto* g1 = new QVBoxLayout(GroupXPFree1);
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), GroupXPFree1);
  Option1->setText(QStringLiteral("Servidor"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), GroupXPFree1);
  Option2->setText(QStringLiteral("Terminal"));
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), GroupXPFree1);
  CommandXPFree3->setText(QStringLiteral("OK"));
  g1->addWidget(Option1);
  g1->addWidget(Option2);
  g1->addWidget(CommandXPFree3);
  layout->addWidget(GroupXPFree1);

  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"));
  GroupXPFree2->setTitle(QStringLiteral("Nome do Servidor"));
  auto* g2 = new QGridLayout(GroupXPFree2);
  g2->addWidget(new QLabel(QStringLiteral("Servidor:"), GroupXPFree2), 0, 0);
  g2->addWidget(b.add(Text1, 0, GroupXPFree2), 0, 1);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), GroupXPFree2);
  Check1->setText(QStringLiteral("Banco de dados embutido (somente este computador)"));
  g2->addWidget(Check1, 1, 0, 1, 2);
  rotuloca_ = new QLabel(QStringLiteral("Certificado (CA):"), GroupXPFree2);
  g2->addWidget(rotuloca_, 2, 0);
  g2->addWidget(b.add(Text1, 1, GroupXPFree2), 2, 1);
  Text1[1]->setPlaceholderText(QStringLiteral("arquivo .pem da autoridade do servidor"));
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), GroupXPFree2);
  CommandXPFree4->setText(QStringLiteral("Ok"));
  g2->addWidget(CommandXPFree4, 3, 1);
  layout->addWidget(GroupXPFree2);

  GroupXPFree3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"));
  GroupXPFree3->setTitle(QStringLiteral("Conexão com o Servidor"));
  auto* g3 = new QGridLayout(GroupXPFree3);
  const std::pair<int, const char*> campos[] = {{4, "Servidor:"}, {5, "Porta:"},          {6, "Usuário:"},
                                                {7, "Senha:"},    {8, "Pasta de dados:"}, {9, "Certificado (CA):"}};
  int linha = 0;
  // Label and box share a row because linha grows only after its second use: index 4 lands in row
  // 0 and index 9 in row 5.
  for (const auto& [indice, rotulo] : campos) {
    g3->addWidget(new QLabel(QString::fromUtf8(rotulo), GroupXPFree3), linha, 0);
    g3->addWidget(b.add(Text1, indice, GroupXPFree3), linha++, 1);
  }
  Text1[7]->setEchoMode(QLineEdit::Password);
  Text1[9]->setPlaceholderText(QStringLiteral("%1 da pasta de dados").arg(QLatin1String(ServerCaFileName)));
  for (const int i : {1, 9}) ui::fitBoxToLength(*Text1[i]);
  layout->addWidget(GroupXPFree3);

  b.onClick(Option1, &frmSck::Option1_Click);
  b.onClick(Option2, &frmSck::Option2_Click);
  b.onChange(Check1, &frmSck::Check1_Click);
  b.onClick(CommandXPFree3, &frmSck::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &frmSck::CommandXPFree4_Click);
  b.onKeyPress(Text1, &frmSck::Text1_KeyPress);
  b.onLostFocus(Text1, &frmSck::Text1_LostFocus);
  setReactivatesAfterModal(true);
  // Wide enough for the title as the title bar shows it (followed by the
  // program's name, often in bold) beside its icon and three buttons; the
  // height follows what the window shows.
  QFont negrito = font();
  negrito.setBold(true);
  const QFontMetrics fm(negrito);
  const QString programa = QGuiApplication::applicationDisplayName();
  const QString barra = programa.isEmpty() ? windowTitle() : windowTitle() + QStringLiteral(" — ") + programa;
  // With a font 16 pixels high, the eight line heights add 128 pixels to the width of the text.
  setMinimumWidth(fm.horizontalAdvance(barra) + 8 * fm.height());
}

void frmSck::Form_Load() {
  Option2->setChecked(true);
  // A single machine's server is the embedded database unless told otherwise.
  Check1->setChecked(true);
  // Clearing comes before the defaults below, as it would otherwise wipe the port and the login.
  for (QLineEdit* t : Text1) t->clear();
  Text1[5]->setText(QStringLiteral("5432"));
  Text1[6]->setText(common::instalacao().logintarvendo);
  mostraquadros();
}

// Works out each visibility afresh from the current choices, so it can follow any change in any
// order. centraliza comes last because the window's size depends on what has just been shown or
// hidden.
void frmSck::mostraquadros() {
  // The terminal's own frame only where no central server finds the
  // terminal's server.
  GroupXPFree2->setVisible(Option1->isChecked());
  GroupXPFree3->setVisible(Option2->isChecked() && !viacentral_);
  rotuloca_->setVisible(!Check1->isChecked());
  Text1[1]->setVisible(!Check1->isChecked());
  centraliza();
}

// Sized to what it shows; in the middle of the screen until it shows, then
// where it stands, its corner kept under the user's pointer, moved only as
// far as keeps it on the screen.
void frmSck::centraliza() {
  adjustSize();
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect tela = s->availableGeometry();
  if (!isVisible()) {
    // On a free area of 1920 by 1040 at the origin, a window of 400 by 300 goes to (959, 519)
    // minus (199, 149), which is (760, 370).
    move(tela.center() - rect().center());
    return;
  }
  // The frame's rectangle is used because move() also counts the title bar and borders; the inner
  // geometry would shift the window by their size.
  QRect aqui = frameGeometry();
  // Right and bottom are corrected first, left and top last, so a window larger than the screen
  // keeps its title bar's start in view. A frame 500 wide at 1500 ends at 1999; with the screen
  // ending at 1919 it moves to 1420.
  if (aqui.right() > tela.right()) aqui.moveRight(tela.right());
  if (aqui.bottom() > tela.bottom()) aqui.moveBottom(tela.bottom());
  if (aqui.left() < tela.left()) aqui.moveLeft(tela.left());
  if (aqui.top() < tela.top()) aqui.moveTop(tela.top());
  if (aqui.topLeft() != frameGeometry().topLeft()) move(aqui.topLeft());
}

void frmSck::Form_Activate() {
  Text1[0]->setText(QSysInfo::machineHostName());
  Text1[3]->clear();
  Text1[3]->setFocus();
}

void frmSck::Option1_Click() { mostraquadros(); }
void frmSck::Option2_Click() { mostraquadros(); }
void frmSck::Check1_Click() { mostraquadros(); }

// For a server this is only the first step: the form stays open and CommandXPFree4_Click completes
// the settings. For a terminal it is the whole step, ending in closeForm unless the connection is
// refused.
void frmSck::CommandXPFree3_Click() {
  StartupState& st = startup();
  if (Option1->isChecked()) {
    GroupXPFree2->show();
    GroupXPFree2->setEnabled(true);
    CommandXPFree3->setEnabled(false);
    st.tipoinstalacao = 2;
    mostraquadros();
  } else if (Option2->isChecked()) {
    common::empresa().cnpjempresa = Text1[3]->text();
    st.tipoinstalacao = 3;
    if (!viacentral_) {
      // The server must answer, over TLS, before anything is written.
      LigacaoTerminal l = ligaterminal({Text1[4]->text(), Text1[5]->text(), Text1[6]->text(), Text1[7]->text(),
                                        Text1[8]->text(), Text1[9]->text()});
      // Without a settings file the attempt was refused: recusa holds the reason to show, and the
      // window stays open so the entries can be corrected.
      if (!l.arquivo) {
        common::exibemensagem(l.recusa, ui::vbExclamation);
        return;
      }
      // Reached only after an accepted connection. Where a central server exists this block is
      // skipped and terminal is left without a value.
      terminal = std::move(l.arquivo);
    }
    closeForm();
  } else {
    ui::dialogs().msgBox(QStringLiteral("Selecione um tipo de instalação!!"), ui::vbExclamation, common::shared().titulomsg);
  }
}

// Both checks return before the start-up settings are touched, so an incomplete entry leaves them
// as they were. The embedded database needs neither a server name nor a certificate.
void frmSck::CommandXPFree4_Click() {
  StartupState& st = startup();
  const bool embedded = Check1->isChecked();
  if (!embedded && Text1[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre O Nome do Computador Onde Esta Instalado o SQLServer"));
    return;
  }
  if (!embedded && Text1[1]->text().trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre o arquivo do certificado da autoridade (CA) do servidor PostgreSQL"),
                          ui::vbExclamation);
    return;
  }
  if (embedded) {
    // The login, password and certificate are emptied too, so nothing from an earlier server
    // choice stays beside the embedded one.
    st.servidorsql = QString::fromLatin1(EmbeddedServer);
    st.usuariosql.clear();
    st.senhasql.clear();
    st.arquivocaservidor.clear();
  } else {
    // The program's database takes the login's name unless the server
    // names one; the connection is always verified TLS.
    QString servidor = Text1[0]->text().trimmed();
    // Typed options are cut before the slash is looked for, since a slash inside them would pass
    // for a database name. "srv01/loja?x=1" becomes "srv01/loja?sslmode=verify-full", while plain
    // "srv01" first gains a slash and the login's name.
    if (const int q = int(servidor.indexOf(u'?')); q >= 0) servidor.truncate(q);
    if (!servidor.contains(u'/')) servidor += u'/' + common::instalacao().logintarvendo;
    st.servidorsql = servidor + QStringLiteral("?sslmode=verify-full");
    st.usuariosql = common::instalacao().logintarvendo;
    // A configured password is used as it is; an empty one is replaced by a newly drawn one, kept
    // in senhasql.
    st.senhasql = common::instalacao().senhalogintarvendo.isEmpty() ? randomPassword() : common::instalacao().senhalogintarvendo;
    st.arquivocaservidor = Text1[1]->text().trimmed();
  }
  // The catalogs and shared files live beside the program.
  st.pastadados = databaseFolder();
  QString cnpj = Text1[3]->text();
  st.cnpjprimeiraempresa = common::formatacnpj(cnpj);
  // Here cnpjempresa receives the word "criar" instead of a number; the typed CNPJ has gone to
  // cnpjprimeiraempresa. The terminal's path stores the number itself.
  common::empresa().cnpjempresa = QStringLiteral("criar");
  closeForm();
}

void frmSck::Text1_LostFocus(int Index) {
  if (Index != 3) return;
  QString cnpj = Text1[3]->text();
  Text1[3]->setText(common::formatacnpj(cnpj));
}

// Return moves on as Tab does, and KeyAscii is zeroed through the reference so the caller no
// longer sees a Return. Escape closes the form without running either button's handler.
void frmSck::Text1_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  } else if (KeyAscii == ui::vbKeyEscape) {
    closeForm();
  }
}

}  // namespace core
