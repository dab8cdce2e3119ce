#include "core/first_run.h"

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
#include "core/programs.h"
#include "core/schema_update.h"
#include "core/server_switch.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"

namespace core {
namespace {

QString databaseFolder() { return QDir(startup().pastaprograma).filePath(QStringLiteral("banco de dados")) + u'/'; }

QStringList catalogs() { return catalogosdoprograma(); }

QString randomPassword() {
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  QString p;
  for (int i = 0; i < 24; ++i) p += QChar(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
  return p;
}

[[noreturn]] void installFailed(int step, const std::exception& e) {
  int number = 5;
  QString text = QString::fromUtf8(e.what());
  if (auto* n = dynamic_cast<const platform::NumberedError*>(&e)) {
    number = n->number();
    text = n->description();
  }
  ui::dialogs().msgBox(QStringLiteral("erro %1 %2 - %3").arg(number).arg(text).arg(step), ui::vbExclamation,
                       common::shared().titulomsg);
  ui::shell().endProgram(1);
  throw ui::ProgramEnded(1);  // endProgram does not return
}

// The new server's catalogs and tables, through `db`.
void createCatalogs(db::Database& d) {
  db::install(d, db::schema(), catalogs());
  for (const QString& c : catalogs())
    if (!d.catalogExists(c)) throw db::DbError(db::err::GeneralFailure, QStringLiteral("O catálogo %1 não foi criado").arg(c));
}

// On PostgreSQL: the program's role (no superuser, no role creation) owning
// its database and schemas, made over an administrator's session whose
// login is asked here and not kept.
void createPostgresServer(const db::ServerSettings& program) {
  logadmin ask;
  ask.usuario->setText(QStringLiteral("postgres"));
  if (ui::dialogs().runModal(ask) != 1) throw db::DbError(db::err::LoginFailed, QStringLiteral("Instalação cancelada"));
  db::ServerSettings admin = program;
  admin.user = ask.usuario->text();
  admin.password = ask.senha->text();
  admin.database = QStringLiteral("postgres");
  {
    auto d = db::Database::open(admin);
    const bool roleExists =
        d->selectNative(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {program.user}).rowCount > 0;
    // Names and the password are quoted by the server itself, never spliced.
    const QString make =
        db::toText(d->selectNative(QStringLiteral("SELECT format(CAST(? AS text), CAST(? AS text), CAST(? AS text))"),
                                   {roleExists ? QStringLiteral("ALTER ROLE %I LOGIN NOSUPERUSER NOCREATEROLE PASSWORD %L")
                                               : QStringLiteral("CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEROLE PASSWORD %L"),
                                    program.user, program.password})
                       .values.at(0));
    d->executeNative(make);
    if (d->selectNative(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {program.database}).rowCount == 0) {
      d->executeNative(db::toText(
          d->selectNative(
               QStringLiteral(
                   "SELECT format('CREATE DATABASE %I OWNER %I ENCODING ''UTF8'' "
                   "LC_COLLATE ''C.UTF-8'' LC_CTYPE ''C.UTF-8'' TEMPLATE template0', CAST(? AS text), CAST(? AS text))"),
               {program.database, program.user})
              .values.at(0)));
    }
  }
  {
    // Extensions need the administrator; the schema that holds them belongs to the program's role.
    admin.database = program.database;
    auto d = db::Database::open(admin);
    d->executeNative(db::toText(
        d->selectNative(QStringLiteral("SELECT format('CREATE SCHEMA IF NOT EXISTS ext AUTHORIZATION %I', CAST(? AS text))"),
                        {program.user})
            .values.at(0)));
    d->executeNative(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext SCHEMA ext"));
  }
  auto d = db::Database::open(program);
  createCatalogs(*d);
}

}  // namespace

frmSck::frmSck() : ui::FormBase(QStringLiteral("frmSck")) {
  setWindowTitle(QStringLiteral("Login do Sql Server"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  ui::FormBuilder b(*this);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Cnpj:"), this), 0, 0);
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
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), GroupXPFree2);
  CommandXPFree4->setText(QStringLiteral("Ok"));
  g2->addWidget(CommandXPFree4, 2, 1);
  layout->addWidget(GroupXPFree2);
  GroupXPFree2->hide();

  b.onClick(Option1, &frmSck::Option1_Click);
  b.onClick(Option2, &frmSck::Option2_Click);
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
  setMinimumWidth(fm.horizontalAdvance(barra) + 8 * fm.height());
}

void frmSck::Form_Load() {
  Option2->setChecked(true);
  // A single machine's server is the embedded database unless told otherwise.
  Check1->setChecked(true);
  for (QLineEdit* t : Text1) t->clear();
  centraliza();
}

// Sized to what it shows, in the middle of the screen.
void frmSck::centraliza() {
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void frmSck::Form_Activate() {
  Text1[0]->setText(QSysInfo::machineHostName());
  Text1[3]->clear();
  Text1[3]->setFocus();
}

void frmSck::Option1_Click() { GroupXPFree2->show(); }
void frmSck::Option2_Click() { GroupXPFree2->hide(); }

void frmSck::CommandXPFree3_Click() {
  StartupState& st = startup();
  if (Option1->isChecked()) {
    GroupXPFree2->show();
    GroupXPFree2->setEnabled(true);
    CommandXPFree3->setEnabled(false);
    st.tipoinstalacao = 2;
    centraliza();
  } else if (Option2->isChecked()) {
    common::empresa().cnpjempresa = Text1[3]->text();
    st.tipoinstalacao = 3;
    closeForm();
  } else {
    ui::dialogs().msgBox(QStringLiteral("Selecione um tipo de instalação!!"), ui::vbExclamation, common::shared().titulomsg);
  }
}

void frmSck::CommandXPFree4_Click() {
  StartupState& st = startup();
  const bool embedded = Check1->isChecked();
  if (!embedded && Text1[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre O Nome do Computador Onde Esta Instalado o SQLServer"));
    return;
  }
  if (embedded) {
    st.servidorsql = QString::fromLatin1(EmbeddedServer);
    st.usuariosql.clear();
    st.senhasql.clear();
  } else {
    // The program's database takes the login's name unless the server names one.
    st.servidorsql = Text1[0]->text();
    if (!st.servidorsql.contains(u'/')) st.servidorsql += u'/' + common::instalacao().logintarvendo;
    st.usuariosql = common::instalacao().logintarvendo;
    st.senhasql = common::instalacao().senhalogintarvendo.isEmpty() ? randomPassword() : common::instalacao().senhalogintarvendo;
  }
  // The catalogs and shared files live beside the program.
  st.pastadados = databaseFolder();
  common::empresa().cnpjempresa = QStringLiteral("criar");
  closeForm();
}

void frmSck::Text1_LostFocus(int Index) {
  if (Index != 3) return;
  QString cnpj = Text1[3]->text();
  Text1[3]->setText(common::formatacnpj(cnpj));
}

void frmSck::Text1_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  } else if (KeyAscii == ui::vbKeyEscape) {
    closeForm();
  }
}

logadmin::logadmin() : ui::FormBase(QStringLiteral("logadmin")) {
  setWindowTitle(QStringLiteral("Administrador do Servidor"));
  setWindowFlags(Qt::Dialog);
  ui::FormBuilder b(*this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Para criar o banco de dados, entre com o usuário administrador do servidor PostgreSQL."
                                " Estes dados não são guardados."),
                 this),
      0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Usuário:"), this), 1, 0);
  usuario = b.add<QLineEdit>(QStringLiteral("usuario"));
  layout->addWidget(usuario, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Senha:"), this), 2, 0);
  senha = b.add<QLineEdit>(QStringLiteral("senha"));
  senha->setEchoMode(QLineEdit::Password);
  layout->addWidget(senha, 2, 1);
  ok = b.add<QPushButton>(QStringLiteral("ok"));
  ok->setText(QStringLiteral("&Ok"));
  cancelar = b.add<QPushButton>(QStringLiteral("cancelar"));
  cancelar->setText(QStringLiteral("&Cancelar"));
  layout->addWidget(ok, 3, 0);
  layout->addWidget(cancelar, 3, 1);
  b.onClick(ok, [this] {
    setModalResult(1);
    closeForm();
  });
  b.onClick(cancelar, [this] {
    setModalResult(0);
    closeForm();
  });
}

void instalaservidor() {
  StartupState& st = startup();
  int step = 10;
  try {
    const db::ServerSettings server =
        serverSettings({st.servidorsql, st.tipoinstalacao, st.usuariosql, st.senhasql, st.pastadados});
    step = 20;
    if (!QDir().mkpath(st.pastadados))
      throw platform::NumberedError(76, QStringLiteral("Não foi possível criar a pasta %1").arg(st.pastadados));
    step = 30;
    if (server.backend == db::Backend::Sqlite) {
      auto d = db::Database::open(server);
      createCatalogs(*d);
    } else {
      createPostgresServer(server);
    }
    step = 40;
    writeSettingsFile(st.pastaprograma, {st.servidorsql, st.tipoinstalacao, st.usuariosql, st.senhasql, st.pastadados});
    st.pastadocumentos = QStringLiteral("documentos/");
  } catch (const std::exception& e) {
    installFailed(step, e);
  }
  if (!isEmbeddedServer(st.servidorsql))
    common::exibemensagem(QStringLiteral("Servidor instalado. Para os terminais, compartilhe na rede a pasta %1 com o nome "
                                         "\"Banco de dados\".")
                              .arg(st.pastadados));
  const QString harbora = programa(QStringLiteral("harbora"));
  if (QFileInfo(harbora).isExecutable()) ui::shell().startProgram(harbora, {});
  ui::shell().endProgram(0);
}

bool configuraconexao() {
  StartupState& st = startup();
  common::IssuingCompany& empresa = common::empresa();
  for (;;) {
    QGuiApplication::restoreOverrideCursor();
    empresa.cnpjempresa.clear();
    {
      frmSck window;
      ui::dialogs().runModal(window);
    }
    if (empresa.cnpjempresa.isEmpty()) return false;
    if (empresa.cnpjempresa == QLatin1String("criar")) {
      instalaservidor();
      return false;
    }
    // A terminal finds its server through the maker's central server, when
    // the installation has one.
    const std::optional<db::ServerSettings> central = servidorcentral();
    if (!central) return false;
    db::Rows row;
    try {
      auto d = db::Database::open(*central);
      d->openCatalog(st.catalogoremoto);
      row = d->select(st.catalogoremoto,
                      QStringLiteral("SELECT SERVIDOR, usuario, senhasql, compartilhamento FROM logins WHERE cnpj = ?"),
                      {empresa.cnpjempresa});
    } catch (const std::exception&) {
      return false;
    }
    if (row.rowCount == 0) {
      if (st.tipoinstalacao != 3) return false;  // closed after a failed lookup: nothing is written
      ui::dialogs().msgBox(QStringLiteral("Esta Instalação Não Pode Ser de Terminal Pois um Servidor Não Foi Definido!!"),
                           ui::vbExclamation, common::shared().titulomsg);
      continue;
    }
    st.servidorsql = db::toText(row.values[0]);
    st.usuariosql = db::toText(row.values[1]);
    st.senhasql = db::toText(row.values[2]);
    st.pastadados = db::toText(row.values[3]);
    st.tipoinstalacao = 1;
    writeSettingsFile(st.pastaprograma, {st.servidorsql, st.tipoinstalacao, st.usuariosql, st.senhasql, st.pastadados});
    st.pastadocumentos = QStringLiteral("documentos/");
    return true;
  }
}

}  // namespace core
