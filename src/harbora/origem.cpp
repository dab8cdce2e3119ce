#include "harbora/origem.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include "common/installation.h"
#include "core/settings_file.h"
#include "harbora/estado.h"
#include "platform/db/error.h"
#include "platform/db/sql_translator.h"

namespace harbora {
namespace {

QString nomenovo() {
  static QAtomicInt n;
  return QStringLiteral("harbora-origem-%1").arg(n.fetchAndAddRelaxed(1));
}

[[noreturn]] void falha(const QSqlError& e) {
  const QString texto = e.driverText() + u' ' + e.databaseText();
  throw db::DbError(db::err::GeneralFailure, db::failureTextPostgres(e.nativeErrorCode(), texto, {}), {}, db::DbError::Kind::Other,
                    texto);
}

QSqlQuery executa(QSqlDatabase& qt, const QString& sql, const QVariantList& params = {}) {
  QSqlQuery q(qt);
  q.setForwardOnly(true);
  if (params.isEmpty()) {
    if (!q.exec(sql)) falha(q.lastError());
    return q;
  }
  if (!q.prepare(sql)) falha(q.lastError());
  for (const QVariant& v : params) q.addBindValue(v);
  if (!q.exec()) falha(q.lastError());
  return q;
}

QStringList primeiracoluna(QSqlQuery q) {
  QStringList r;
  while (q.next()) r << q.value(0).toString().toLower();
  return r;
}

}  // namespace

bool origemembutida(const QString& servidor) { return QDir::isAbsolutePath(servidor.trimmed()); }

db::ServerSettings configuracaodaorigem(const QString& servidor, const QString& usuario, const QString& senha) {
  if (origemembutida(servidor)) {
    db::ServerSettings s;
    s.dataFolder = servidor.trimmed();
    return s;
  }
  core::SettingsFile f;
  f.servidorsql = servidor;
  f.usuariosql = usuario;
  f.senhasql = senha;
  // Checked against the installation's certificate authorities: the data
  // folder's, or [tls] ca.
  f.pastadados = harbora().pastadados;
  return core::serverSettings(f);
}

std::unique_ptr<Origem> Origem::abre(const QString& servidor, const QString& usuario, const QString& senha) {
  std::unique_ptr<Origem> o(new Origem);
  o->nome_ = nomenovo();
  const db::ServerSettings s = configuracaodaorigem(servidor, usuario, senha);
  if (origemembutida(servidor)) {
    o->backend_ = db::Backend::Sqlite;
    o->pasta_ = servidor.trimmed();
    o->chave_ = common::chavedapasta(o->pasta_);
    if (!QFileInfo(o->pasta_).isDir())
      throw db::DbError(db::err::GeneralFailure, QStringLiteral("A pasta de origem não existe: %1").arg(o->pasta_));
    o->qt_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), o->nome_);
    o->qt_.setDatabaseName(QStringLiteral(":memory:"));
    o->qt_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
  } else {
    o->backend_ = db::Backend::Postgres;
    o->qt_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), o->nome_);
    o->qt_.setHostName(s.host);
    o->qt_.setPort(s.port);
    o->qt_.setDatabaseName(s.database);
    o->qt_.setUserName(s.user);
    o->qt_.setPassword(s.password);
    QStringList opcoes{QStringLiteral("connect_timeout=10"), QStringLiteral("application_name=harbora"),
                       QStringLiteral("options=-cdefault_transaction_read_only=on")};
    opcoes << QStringLiteral("sslmode=%1").arg(s.sslMode);
    // The driver splits the options at every ";": such a name cannot pass.
    if (s.sslRootCert.contains(u';'))
      throw db::DbError(db::err::GeneralFailure, QStringLiteral("O nome do arquivo de certificados não pode conter \";\""));
    QString ca = s.sslRootCert;
    ca.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    opcoes << QStringLiteral("sslrootcert='%1'").arg(ca);
    o->qt_.setConnectOptions(opcoes.join(u';'));
    o->qt_.setNumericalPrecisionPolicy(QSql::HighPrecision);
  }
  if (!o->qt_.open()) {
    const QString tls = db::tlsRefusal(o->qt_.lastError().databaseText(), s.host, s.port, s.sslRootCert);
    if (o->backend_ == db::Backend::Postgres && !tls.isEmpty()) throw db::DbError(db::err::GeneralFailure, tls);
    falha(o->qt_.lastError());
  }
  if (o->backend_ == db::Backend::Postgres) executa(o->qt_, QStringLiteral("SET default_transaction_read_only = on"));
  return o;
}

Origem::~Origem() {
  qt_.close();
  qt_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(nome_);
}

void Origem::anexa(const QString& catalogo) {
  const QString nome = catalogo.toLower();
  if (backend_ != db::Backend::Sqlite || anexados_.contains(nome)) return;
  const QString arquivo = QDir(pasta_).filePath(nome + QStringLiteral(".db"));
  if (!QFileInfo::exists(arquivo))
    throw db::DbError(db::err::GeneralFailure, QStringLiteral("O catálogo %1 não existe na origem").arg(catalogo));
  const QString uri = QUrl::fromLocalFile(arquivo).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
  executa(qt_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(db::quoteIdentifier(nome)), {uri});
  anexados_ << nome;
}

bool Origem::temcatalogo(const QString& catalogo) {
  const QString nome = catalogo.toLower();
  if (backend_ == db::Backend::Sqlite) return QFileInfo::exists(QDir(pasta_).filePath(nome + QStringLiteral(".db")));
  QSqlQuery q = executa(qt_, QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {nome});
  return q.next();
}

QStringList Origem::tabelas(const QString& catalogo) {
  const QString nome = catalogo.toLower();
  if (backend_ == db::Backend::Sqlite) {
    anexa(nome);
    return primeiracoluna(executa(
        qt_, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                            "ORDER BY name")
                 .arg(db::quoteIdentifier(nome))));
  }
  return primeiracoluna(executa(qt_,
                                QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? "
                                               "AND table_type = 'BASE TABLE' ORDER BY table_name"),
                                {nome}));
}

QStringList Origem::colunas(const QString& catalogo, const QString& tabela) {
  const QString nome = catalogo.toLower();
  if (backend_ == db::Backend::Sqlite) {
    anexa(nome);
    return primeiracoluna(executa(qt_, QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                                  {tabela.toLower(), nome}));
  }
  return primeiracoluna(executa(qt_,
                                QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = ? "
                                               "AND table_name = ? ORDER BY ordinal_position"),
                                {nome, tabela.toLower()}));
}

QString Origem::tabelaqualificada(const QString& catalogo, const QString& tabela) const {
  return db::quoteIdentifier(catalogo.toLower()) + u'.' + db::quoteIdentifier(tabela.toLower());
}

void Origem::lelinhas(const QString& catalogo, const QString& tabela, const QStringList& colunas, int lote,
                      const std::function<void(std::vector<QVariantList>&)>& recebe) {
  anexa(catalogo);
  QStringList nomes;
  for (const QString& c : colunas) nomes << db::quoteIdentifier(c.toLower());
  if (backend_ == db::Backend::Postgres) executa(qt_, QStringLiteral("BEGIN READ ONLY"));
  try {
    QSqlQuery q = executa(qt_, QStringLiteral("SELECT %1 FROM %2").arg(nomes.join(QStringLiteral(", ")), tabelaqualificada(catalogo, tabela)));
    std::vector<QVariantList> linhas;
    linhas.reserve(size_t(lote));
    const int n = int(colunas.size());
    while (q.next()) {
      QVariantList linha;
      linha.reserve(n);
      for (int i = 0; i < n; ++i) linha << q.value(i);
      linhas.push_back(std::move(linha));
      if (int(linhas.size()) >= lote) {
        recebe(linhas);
        linhas.clear();
      }
    }
    if (q.lastError().isValid()) falha(q.lastError());
    if (!linhas.empty()) recebe(linhas);
  } catch (...) {
    if (backend_ == db::Backend::Postgres) QSqlQuery(qt_).exec(QStringLiteral("ROLLBACK"));
    throw;
  }
  if (backend_ == db::Backend::Postgres) executa(qt_, QStringLiteral("COMMIT"));
}

bool Origem::temlinhas(const QString& catalogo, const QString& tabela) {
  if (!temcatalogo(catalogo) || !tabelas(catalogo).contains(tabela.toLower())) return false;
  QSqlQuery q = executa(qt_, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tabelaqualificada(catalogo, tabela)));
  return q.next();
}

}  // namespace harbora
