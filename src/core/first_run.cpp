#include "core/first_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSaveFile>

#include "common/cnpj_cpf.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/frmsck.h"
#include "core/logadmin.h"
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
#include "platform/ui/shell.h"

namespace core {
namespace {

QStringList catalogs() { return catalogosdoprograma(); }

// The certificate authority's file in `pastadados` under ServerCaFileName,
// replacing an earlier one; empty, or why not.
QString copiaca(const QString& de, const QString& pastadados) {
  QFile origem(de);
  if (!QFileInfo(de).isFile() || !origem.open(QIODevice::ReadOnly))
    return QStringLiteral("O arquivo do certificado da autoridade (CA) do servidor não foi encontrado: %1").arg(de);
  // A few certificates in PEM; anything large is not one.
  const QByteArray pem = origem.read(1024 * 1024);
  if (!pem.contains("-----BEGIN CERTIFICATE-----"))
    return QStringLiteral("O arquivo %1 não é um certificado de autoridade (CA) em PEM").arg(de);
  QSaveFile para(arquivocadoservidor(pastadados));
  if (!para.open(QIODevice::WriteOnly) || para.write(pem) != pem.size() || !para.commit())
    return QStringLiteral("Não foi possível gravar o certificado do servidor na pasta de dados %1").arg(pastadados);
  return {};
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
    d->executeNative(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA ext"));
    // Harbora's repair checks the indexes and tables through amcheck, whose
    // checks only the administrator may run until they are granted. A
    // server without the extension still installs: the repair then says
    // the extension is missing.
    try {
      d->executeNative(QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck SCHEMA ext"));
      d->executeNative(db::toText(
          d->selectNative(QStringLiteral("SELECT format('GRANT EXECUTE ON FUNCTION ext.bt_index_check(regclass), "
                                         "ext.verify_heapam(regclass, boolean, boolean, text, bigint, bigint) TO %I', "
                                         "CAST(? AS text))"),
                          {program.user})
              .values.at(0)));
    } catch (const db::DbError&) {
      // left without amcheck, as said above
    }
  }
  auto d = db::Database::open(program);
  createCatalogs(*d);
}

constexpr const char* CnpjPrimeiraEmpresa = "cnpjinicial.txt";

}  // namespace

void guardacnpjprimeiraempresa(const QString& pastadados, const QString& cnpj) {
  if (cnpj.isEmpty()) return;
  // Only a help for the register: a file that cannot be written is no failure.
  QSaveFile f(QDir(pastadados).filePath(QString::fromLatin1(CnpjPrimeiraEmpresa)));
  const QByteArray texto = cnpj.toLatin1() + "\r\n";
  if (f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size()) f.commit();
}

QString cnpjprimeiraempresa(const QString& pastadados) {
  QFile f(QDir(pastadados).filePath(QString::fromLatin1(CnpjPrimeiraEmpresa)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString cnpj = QString::fromLatin1(f.read(64)).trimmed();
  return common::formatacnpj(cnpj);
}

void instalaservidor() {
  StartupState& st = startup();
  int step = 20;
  try {
    if (!QDir().mkpath(st.pastadados))
      throw platform::NumberedError(76, QStringLiteral("Não foi possível criar a pasta %1").arg(st.pastadados));
    // The key that seals the mail and portal passwords, shared by every station through the data folder.
    common::criachaveinstalacao(st.pastadados);
    step = 25;
    // Every station, this one included, checks the server against it.
    if (!isEmbeddedServer(st.servidorsql))
      if (const QString erro = copiaca(st.arquivocaservidor, st.pastadados); !erro.isEmpty())
        throw platform::NumberedError(53, erro);
    step = 30;
    const db::ServerSettings server =
        serverSettings({st.servidorsql, st.tipoinstalacao, st.usuariosql, st.senhasql, st.pastadados});
    if (server.backend == db::Backend::Sqlite) {
      auto d = db::Database::open(server);
      createCatalogs(*d);
    } else {
      createPostgresServer(server);
    }
    step = 40;
    writeSettingsFile(st.pastaprograma, {st.servidorsql, st.tipoinstalacao, st.usuariosql, st.senhasql, st.pastadados});
    st.pastadocumentos = QStringLiteral("documentos/");
    guardacnpjprimeiraempresa(st.pastadados, st.cnpjprimeiraempresa);
  } catch (const std::exception& e) {
    installFailed(step, e);
  }
  if (!isEmbeddedServer(st.servidorsql))
    common::exibemensagem(QStringLiteral("Servidor instalado. Para os terminais, compartilhe na rede a pasta %1 com o nome "
                                         "\"Banco de dados\": nela ficou o certificado do servidor (%2), que os terminais "
                                         "usam.")
                              .arg(st.pastadados, QLatin1String(ServerCaFileName)));
  const QString harbora = programa(QStringLiteral("harbora"));
  if (QFileInfo(harbora).isExecutable()) ui::shell().startProgram(harbora, {});
  ui::shell().endProgram(0);
}

LigacaoTerminal ligaterminal(const PedidoTerminal& p) {
  LigacaoTerminal r;
  const auto recusa = [&r](const QString& texto) {
    r.recusa = texto;
    return r;
  };
  for (const QString& campo : {p.servidor, p.porta, p.usuario, p.senha, p.pastadados})
    if (campo.contains(u';') || campo.contains(u',') || campo.contains(u'\r') || campo.contains(u'\n'))
      return recusa(QStringLiteral("Os campos da conexão não aceitam \";\" nem \",\""));
  const QString servidor = p.servidor.section(u'?', 0, 0).trimmed();  // the options are the program's own
  QString host = servidor.section(u'/', 0, 0).trimmed();
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  if (host.isEmpty()) return recusa(QStringLiteral("Entre o nome ou o endereço do servidor de banco de dados"));
  if (host.count(u':') == 1) return recusa(QStringLiteral("Entre a porta do servidor no campo Porta"));
  bool numero = true;
  const int porta = p.porta.trimmed().isEmpty() ? 5432 : p.porta.trimmed().toInt(&numero);
  if (!numero || porta < 1 || porta > 65535) return recusa(QStringLiteral("A porta deve ser um número de 1 a 65535"));
  const QString usuario = p.usuario.trimmed();
  if (usuario.isEmpty()) return recusa(QStringLiteral("Entre o usuário do banco de dados"));
  const QString senha = p.senha.isEmpty() ? common::instalacao().senhalogintarvendo : p.senha;
  if (senha.isEmpty()) return recusa(QStringLiteral("Entre a senha do usuário do banco de dados"));
  QString pasta = p.pastadados.trimmed();
  if (pasta.isEmpty()) return recusa(QStringLiteral("Entre a pasta de dados que o servidor compartilha"));
  if (!QFileInfo(pasta).isDir())
    return recusa(QStringLiteral("A pasta de dados %1 não foi encontrada: conecte a pasta que o servidor compartilha e "
                                 "tente de novo")
                      .arg(pasta));
  if (!pasta.endsWith(u'/')) pasta += u'/';
  const QString dapasta = arquivocadoservidor(pasta);
  const QString ca = p.arquivoca.trimmed().isEmpty() ? dapasta : p.arquivoca.trimmed();
  if (!QFileInfo(ca).isFile())
    return recusa(QStringLiteral("O certificado da autoridade (CA) do servidor não foi encontrado em %1: a primeira "
                                 "execução do servidor o grava na pasta de dados")
                      .arg(ca));

  const QString banco = servidor.contains(u'/') ? servidor.section(u'/', 1).trimmed() : usuario;
  SettingsFile f{campodoservidor(host, porta, banco.isEmpty() ? usuario : banco), 3, usuario, senha, pasta};
  db::ServerSettings conexao = serverSettings(f);
  conexao.sslRootCert = ca;
  const QString onde = QStringLiteral("%1:%2").arg(host).arg(porta);
  try {
    auto d = db::Database::open(conexao);
    if (!d->catalogExists(startup().nomesbancos[1]))
      return recusa(QStringLiteral("O servidor %1 não tem o banco de dados do Tarvendo %2: rode antes a primeira execução "
                                   "no servidor")
                        .arg(onde, conexao.database));
  } catch (const db::DbError& e) {
    if (e.number() == db::err::LoginFailed)
      return recusa(QStringLiteral("O servidor %1 recusou o usuário %2 ou a senha").arg(onde, usuario));
    return recusa(QStringLiteral("Não foi possível conectar ao servidor %1: %2").arg(onde, e.nativeText()));
  }
  // The next starts, and the other terminals, find it in the data folder.
  if (ca != dapasta && !QFileInfo(dapasta).isFile())
    if (const QString erro = copiaca(ca, pasta); !erro.isEmpty()) return recusa(erro);
  r.arquivo = f;
  return r;
}

bool configuraconexao() {
  StartupState& st = startup();
  common::IssuingCompany& empresa = common::empresa();
  for (;;) {
    QGuiApplication::restoreOverrideCursor();
    empresa.cnpjempresa.clear();
    std::optional<SettingsFile> terminal;
    {
      frmSck window;
      ui::dialogs().runModal(window);
      terminal = window.terminal;
    }
    if (terminal) {
      // Typed by hand, and the server answered over TLS.
      st.servidorsql = terminal->servidorsql;
      st.tipoinstalacao = terminal->tipoinstalacao;
      st.usuariosql = terminal->usuariosql;
      st.senhasql = terminal->senhasql;
      st.pastadados = terminal->pastadados;
      writeSettingsFile(st.pastaprograma, *terminal);
      st.pastadocumentos = QStringLiteral("documentos/");
      return true;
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
