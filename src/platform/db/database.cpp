#include "platform/db/database.h"

#include "platform/db/locks.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QAtomicInteger>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>
#include <QtGlobal>
#include <optional>

#include "platform/db/connect_refusal.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/file_error.h"

namespace db {

namespace {
QAtomicInteger<int> connectionCounter;

// PostgreSQL type numbers the layer reads specially.
constexpr int PgNumeric = 1700;

// Embedded: how many times a begin, a commit or a statement outside a
// transaction waits the busy timeout for another station's lock.
constexpr int BusyTries = 6;

// File every embedded connection opens first. SQLite commits a
// transaction that spans attached catalogs atomically only when the main
// database is a real file, so the catalogs hang off this one.
constexpr const char* AnchorFile = "tarvendo.db";

QString lowered(const QString& s) { return s.toLower(); }

// A failure the server or the driver reported: the user is told it in the
// house's words, the driver's own text goes to the log.
DbError refused(int number, QString text, const QString& sql, const QString& serverText) {
  qWarning("database: %s", qUtf8Printable(serverText.section(u'\n', 0, 0)));
  return DbError(number, std::move(text), sql, DbError::Kind::Other, serverText);
}

// An embedded catalog file, readable and writable by its owner only (it
// holds password hashes among the rest; SQLite's journals take the same
// permissions). An empty SQLite file is a valid, empty database.
void createOwnerOnlyFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    throw DbError(err::FileAccess, QStringLiteral("Não foi possível criar %1: %2").arg(f.fileName(), platform::fileErrorText(f)));
}
}  // namespace

int Columns::indexOf(const QString& name) const {
  auto it = byName.constFind(name);  // most names come in lower case already
  if (it == byName.constEnd()) it = byName.constFind(name.toLower());
  return it == byName.constEnd() ? -1 : it.value();
}

struct Database::Cached : std::enable_shared_from_this<Database::Cached> {
  Translation tr;
  bool guarded = true;               // limited to tr.catalogs on SQLite
  bool direct = false;               // run unprepared (schema changes, which PostgreSQL cannot prepare)
  bool pure = false;                 // a read that leaves nothing behind, not even a lock
  std::unique_ptr<QSqlQuery> query;  // PostgreSQL
  sqlite3_stmt* stmt = nullptr;      // SQLite
  std::shared_ptr<const Columns> columns;
  size_t valuesHint = 0;  // values of the last result: the next one is reserved for as many
  ~Cached() {
    if (stmt) sqlite3_finalize(stmt);
  }
};

// One step of an open transaction, as recover() repeats it.
struct Database::Step {
  enum class Kind : unsigned char { Begin, Statement, Commit, Rollback };
  Kind kind = Kind::Statement;
  bool allOrNothing = false;          // Begin
  std::shared_ptr<Cached> statement;  // Statement, with its values and what it gave
  Params params;
  bool wantRows = false;
  int error = 0;  // the failure's number; 0: it ran
  quint64 digest = 0;
};

namespace {

QMutex unreachableMutex;
UnreachableHandler unreachable;

// A transaction longer than this many steps is not kept for repeating.
constexpr size_t JournalLimit = 20000;

// The server ended the session (shut down, crashed, terminated it): a
// statement that gets this was never run.
bool sessionEnded(const QString& state) {
  return state == QLatin1String("57P01") || state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

// The server undid a statement because two transactions waited for each
// other's rows (a deadlock) or could not both stand (a serialization
// failure): repeated whole, the transaction may well go through.
bool conflictState(const QString& state) { return state == QLatin1String("40P01") || state == QLatin1String("40001"); }

// What a statement gave, to tell whether it gives the same when repeated.
quint64 digest(const Rows& r) {
  quint64 h = 1469598103934665603ull;
  auto mix = [&h](QStringView t) {
    for (QChar c : t) {
      h ^= c.unicode();
      h *= 1099511628211ull;
    }
    h ^= 0x10000;
    h *= 1099511628211ull;
  };
  mix(QString::number(r.rowCount));
  mix(QString::number(r.rowsAffected));
  for (const QVariant& v : r.values) mix(isNull(v) ? QStringLiteral("\u0001nulo") : toText(v));
  return h;
}

ValueKind sqliteKind(const char* declared) {
  if (!declared) return ValueKind::Other;
  if (qstricmp(declared, "MONEY_REAL") == 0) return ValueKind::Money;
  if (qstricmp(declared, "BOOL_INTEGER") == 0) return ValueKind::Bool;
  if (qstricmp(declared, "DATE_TEXT") == 0 || qstricmp(declared, "DATETIME_TEXT") == 0) return ValueKind::DateTime;
  return ValueKind::Other;
}

// A SELECT that changes nothing and takes no lock: after it, the savepoint
// set before it still marks the same state. Whatever might lock, write or
// draw from a sequence counts as a change.
bool leavesNoTrace(const QString& sql) {
  const QString t = sql.trimmed();
  if (!t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return false;
  for (const char* sinal : {"FOR UPDATE", "FOR SHARE", "FOR NO KEY", "FOR KEY SHARE", "PG_", "NEXTVAL", "SETVAL", "SET_CONFIG", " INTO "})
    if (t.contains(QLatin1String(sinal), Qt::CaseInsensitive)) return false;
  return true;
}

void finishColumns(Columns& cols) {
  for (size_t i = 0; i < cols.list.size(); ++i) {
    Column& c = cols.list[i];
    c.hidden = isHiddenColumn(c.name);
    cols.byName.insert(c.name.toLower(), int(i));
    if (!c.hidden) cols.visible.push_back(int(i));
  }
}

}  // namespace

void setUnreachableHandler(UnreachableHandler handler) {
  QMutexLocker lock(&unreachableMutex);
  unreachable = std::move(handler);
}

bool isHiddenColumn(const QString& name) {
  for (const char* c : {HiddenKeyColumn, VersionColumn, WriterColumn, WrittenAtColumn, TwinColumn})
    if (name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
  return false;
}

Database::Database(const ServerSettings& settings) : settings_(settings) {
  name_ = QStringLiteral("tarvendo-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}

Database::~Database() {
  cache_.clear();
  native_.clear();
  if (qt_.isValid()) qt_.close();
  qt_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
}

std::unique_ptr<Database> Database::open(const ServerSettings& settings) {
  std::unique_ptr<Database> db(new Database(settings));
  db->connect();
  return db;
}

void Database::connect() {
  if (settings_.backend == Backend::Sqlite) {
    // Nothing reads the engine's memory statistics: without them each of
    // its allocations (thousands as it reads a catalog's tables) takes no
    // lock. It can only be set before the engine's first connection; later
    // it is refused and changes nothing.
    static const int semEstatisticas = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(semEstatisticas);
    const QString folder = settings_.dataFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
      throw DbError(err::GeneralFailure, QStringLiteral("A pasta de dados não existe: %1").arg(folder));
    const QString anchor = QDir(folder).filePath(QString::fromLatin1(AnchorFile));
    if (!QFileInfo::exists(anchor)) createOwnerOnlyFile(anchor);
    qt_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    qt_.setDatabaseName(anchor);
    qt_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(settings_.busyTimeoutMs));
    if (!qt_.open()) raise(qt_.lastError(), {});
    const QVariant h = qt_.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
      throw DbError(err::GeneralFailure, QStringLiteral("driver SQLite sem acesso ao banco"));
    sqlite_ = *static_cast<sqlite3* const*>(h.constData());
    guard_ = std::make_unique<sqlite::Guard>();
    sqlite::install(sqlite_, guard_.get());
    control(QStringLiteral("PRAGMA foreign_keys = ON"));
    control(QStringLiteral("PRAGMA main.journal_mode = DELETE"));
    control(QStringLiteral("PRAGMA main.synchronous = FULL"));
  } else {
    qt_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    qt_.setHostName(settings_.host);
    qt_.setPort(settings_.port);
    qt_.setDatabaseName(settings_.database);
    qt_.setUserName(settings_.user);
    qt_.setPassword(settings_.password);
    QStringList options{QStringLiteral("connect_timeout=%1").arg(settings_.connectTimeoutSeconds),
                        QStringLiteral("application_name=tarvendo")};
    if (!settings_.sslMode.isEmpty()) options << QStringLiteral("sslmode=%1").arg(settings_.sslMode);
    if (!settings_.sslRootCert.isEmpty()) {
      // The driver turns every ";" into a separator: such a name cannot be passed.
      if (settings_.sslRootCert.contains(u';'))
        throw DbError(err::GeneralFailure, QStringLiteral("O nome do arquivo de certificados não pode conter \";\""));
      QString quoted = settings_.sslRootCert;
      quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
      options << QStringLiteral("sslrootcert='%1'").arg(quoted);
    }
    qt_.setConnectOptions(options.join(u';'));
    qt_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!qt_.open()) {
      const QSqlError e = qt_.lastError();
      const QString driver = e.databaseText().isEmpty() ? e.text() : e.databaseText();
      const int number = tlsRefusal(driver, settings_.host, settings_.port, settings_.sslRootCert).isEmpty()
                             ? numberForPostgres(e.nativeErrorCode(), driver)
                             : err::GeneralFailure;
      qWarning("database: %s", qUtf8Printable(driver));
      throw DbError(number, connectRefusal(driver, settings_.host, settings_.port, settings_.user, settings_.database,
                                           settings_.sslRootCert));
    }
    // citext and the portable functions live in the schema "ext".
    control(QStringLiteral("SET search_path TO ext"));
    control(QStringLiteral("SET client_min_messages TO warning"));
  }
}

void Database::moveToThread(QThread* thread) {
  if (QSqlDriver* driver = qt_.driver()) driver->moveToThread(thread);
}

QString Database::catalogFile(const QString& catalog) const {
  return QDir(settings_.dataFolder).filePath(lowered(catalog) + QStringLiteral(".db"));
}

bool Database::catalogExists(const QString& catalog) {
  if (backend() == Backend::Sqlite) return QFileInfo::exists(catalogFile(catalog));
  const Rows r = selectNative(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {lowered(catalog)});
  return r.rowCount > 0;
}

bool Database::isCatalogOpen(const QString& catalog) const { return openCatalogs_.contains(lowered(catalog)); }

void Database::openCatalog(const QString& catalog) {
  const QString name = lowered(catalog);
  if (unattached_.contains(name)) {
    const QSet<QString> only{name};
    attachUnattached(&only);
    return;
  }
  if (openCatalogs_.contains(name)) return;
  if (!catalogExists(name)) throw DbError(err::GeneralFailure, QStringLiteral("O catálogo %1 não existe").arg(catalog));
  if (backend() == Backend::Sqlite) {
    if (depth_ > 0)
      throw DbError(err::GeneralFailure, QStringLiteral("O catálogo %1 não pode ser aberto durante uma transação").arg(catalog));
    attach(name);
  }
  openCatalogs_.insert(name);
}

namespace {

// Whether an embedded catalog's file looks whole by its header: empty, or
// an SQLite file at least as long as the pages its header counts. One that
// does not is attached at once, so that its damage is told where it is
// opened.
bool looksWhole(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  if (f.size() == 0) return true;
  const QByteArray h = f.read(100);
  if (h.size() < 100 || !h.startsWith(QByteArrayView("SQLite format 3\0", 16))) return false;
  const auto be = [&h](int at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | quint8(h[at + i]);
    return v;
  };
  const qint64 page = be(16, 2) == 1 ? 65536 : be(16, 2);
  if (page < 512 || page > 65536 || (page & (page - 1)) != 0) return false;
  // The page count is valid while the change counter matches the version
  // it was written for.
  return be(24, 4) != be(92, 4) || f.size() >= page * be(28, 4);
}

}  // namespace

void Database::openCatalogOnUse(const QString& catalog) {
  const QString name = lowered(catalog);
  if (openCatalogs_.contains(name)) return;
  if (backend() == Backend::Sqlite && catalogExists(name) && depth_ == 0 && looksWhole(catalogFile(name))) {
    unattached_.insert(name);
    openCatalogs_.insert(name);
    return;
  }
  openCatalog(catalog);
}

void Database::attach(const QString& name) {
  const QString uri = QUrl::fromLocalFile(catalogFile(name)).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
  executeNative(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(name)), {uri});
  control(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(quoteIdentifier(name)));
  control(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(quoteIdentifier(name)));
}

// The unattached catalogs among `touched`, all of them when it is null.
void Database::attachUnattached(const QSet<QString>* touched) {
  if (attaching_) return;
  attaching_ = true;
  const auto done = qScopeGuard([this] { attaching_ = false; });
  for (const QString& name : QSet<QString>(unattached_)) {
    if (touched && !touched->contains(name)) continue;
    attach(name);
    unattached_.remove(name);
  }
}

void Database::createCatalog(const QString& catalog) {
  const QString name = lowered(catalog);
  if (backend() == Backend::Sqlite) {
    if (!QFileInfo::exists(catalogFile(name))) createOwnerOnlyFile(catalogFile(name));
  } else {
    executeNative(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(quoteIdentifier(name)));
  }
  openCatalog(name);
}

Database::Cached& Database::cached(const QString& catalog, const QString& sql) {
  auto& byText = cache_[catalog];
  auto it = byText.find(sql);
  if (it == byText.end()) {
    if (cached_ > 2000) {
      clearStatementCache();
      return cached(catalog, sql);
    }
    auto c = std::make_shared<Cached>();
    c->tr = translate(backend(), catalog, sql);
    c->pure = leavesNoTrace(c->tr.text);
    it = byText.insert(sql, c);
    ++cached_;
  }
  return *it.value();
}

const Translation& Database::translation(const QString& catalog, const QString& sql) { return cached(catalog, sql).tr; }

std::shared_ptr<const Columns> Database::knownColumns(const QString& catalog, const QString& sql) const {
  const auto byText = cache_.constFind(catalog);
  if (byText == cache_.constEnd()) return nullptr;
  const auto it = byText->constFind(sql);
  return it == byText->constEnd() ? nullptr : (*it)->columns;
}

Rows Database::select(const QString& catalog, const QString& sql, const Params& params) {
  Cached& c = cached(catalog, sql);
  Rows rows = run(c, params, true);
  rows.translation = &c.tr;
  return rows;
}

KeyList Database::selectKeys(const QString& catalog, const QString& sql, const Params& params) {
  KeyList keys;
  Rows rows = run(cached(catalog, sql), params, true, &keys);
  // The server's rows come as values.
  if (!rows.values.empty()) {
    const size_t n = rows.columns->list.size();
    keys.reserve(rows.rowCount);
    for (int i = 0; i < rows.rowCount; ++i) keys.append(rows.values[size_t(i) * n]);
  }
  return keys;
}

qint64 Database::execute(const QString& catalog, const QString& sql, const Params& params) {
  Cached& c = cached(catalog, sql);
  return run(c, params, false).rowsAffected;
}

Rows Database::runNative(const QString& sql, const Params& params, const QSet<QString>* catalogs, bool wantRows) {
  // A statement with values (a lock taken each posting, a record set's
  // write back) stays prepared, under its text and the catalogs it is
  // limited to; the others run once.
  const bool keep = !params.isEmpty();
  QString name;
  if (keep) {
    name = sql;
    if (catalogs) {
      QStringList limited(catalogs->cbegin(), catalogs->cend());
      limited.sort();
      name += QChar(0) + limited.join(QChar(0));
    }
  }
  std::shared_ptr<Cached> kept = keep ? native_.value(name) : nullptr;
  if (keep && !kept) {
    if (native_.size() > 200) native_.clear();
    kept = std::make_shared<Cached>();
    kept->tr.text = sql;
    kept->guarded = catalogs != nullptr;
    if (catalogs) kept->tr.catalogs = *catalogs;
    kept->pure = leavesNoTrace(sql);
    native_.insert(name, kept);
  }
  if (kept) return run(*kept, params, wantRows);
  Cached c;
  c.tr.text = sql;
  c.guarded = catalogs != nullptr;
  c.direct = params.isEmpty();
  c.pure = leavesNoTrace(sql);
  if (catalogs) c.tr.catalogs = *catalogs;
  return run(c, params, wantRows);
}

Rows Database::selectNative(const QString& sql, const Params& params, const QSet<QString>* catalogs) {
  return runNative(sql, params, catalogs, true);
}

qint64 Database::executeNative(const QString& sql, const Params& params, const QSet<QString>* catalogs) {
  return runNative(sql, params, catalogs, false).rowsAffected;
}

std::shared_ptr<const Columns> Database::describe(QSqlQuery& q) {
  auto cols = std::make_shared<Columns>();
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) {
    Column col;
    const QSqlField f = rec.field(i);
    col.name = f.name();
    if (f.typeID() == PgNumeric)
      col.kind = ValueKind::Money;
    else if (f.metaType() == QMetaType::fromType<bool>())
      col.kind = ValueKind::Bool;
    else if (f.metaType() == QMetaType::fromType<QDateTime>())
      col.kind = ValueKind::DateTime;
    cols->list.push_back(std::move(col));
  }
  finishColumns(*cols);
  return cols;
}

void Database::checkDeadline() {
  if (!deadline_.isForever() && deadline_.hasExpired()) throw DbError(err::Timeout, QStringLiteral("Tempo limite esgotado"));
}

Rows Database::runSqlite(Cached& c, const Params& params, bool wantRows, KeyList* keys) {
  checkDeadline();
  if (!unattached_.isEmpty()) attachUnattached(c.guarded ? &c.tr.catalogs : nullptr);
  struct GuardScope {
    sqlite::Guard* g;
    GuardScope(sqlite::Guard* guard, const QSet<QString>* allowed) : g(guard) { g->allowed = allowed; }
    ~GuardScope() { g->allowed = nullptr; }
  } scope(guard_.get(), c.guarded ? &c.tr.catalogs : nullptr);

  if (!c.stmt) {
    const int rc =
        sqlite3_prepare16_v3(sqlite_, c.tr.text.utf16(), int(c.tr.text.size() * 2), SQLITE_PREPARE_PERSISTENT, &c.stmt, nullptr);
    if (rc != SQLITE_OK) {
      c.stmt = nullptr;
      raiseSqlite(rc, c.tr.text);
    }
    // A text of blanks or comments prepares to no statement at all.
    if (!c.stmt) throw DbError(err::CommandError, QStringLiteral("Comando vazio"), c.tr.text);
  }
  sqlite3_stmt* st = c.stmt;
  struct Reset {
    sqlite3_stmt* st;
    ~Reset() {
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
    }
  } reset{st};

  if (sqlite3_bind_parameter_count(st) != params.size())
    throw DbError(
        err::CommandError,
        QStringLiteral("O comando espera %1 valores e recebeu %2").arg(sqlite3_bind_parameter_count(st)).arg(params.size()),
        c.tr.text);
  for (int i = 0; i < params.size(); ++i) {
    const QVariant v = toBackend(Backend::Sqlite, params[i]);
    int rc;
    if (isNull(v)) {
      rc = sqlite3_bind_null(st, i + 1);
    } else {
      switch (v.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
          rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          rc = sqlite3_bind_double(st, i + 1, v.toDouble());
          break;
        case QMetaType::QByteArray: {
          const QByteArray b = v.toByteArray();
          rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
          break;
        }
        default: {
          // Bound as UTF-8, the database's own encoding: SQLite converts
          // no copy of its own.
          const QByteArray t = v.toString().toUtf8();
          rc = sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
      }
    }
    if (rc != SQLITE_OK) raiseSqlite(rc, c.tr.text);
  }

  Rows rows;
  // Columns are read from the statement once; again only if a schema change
  // made SQLite prepare it anew with other columns.
  auto describeColumns = [&] {
    const int count = sqlite3_column_count(st);
    if (c.columns && int(c.columns->list.size()) == count) return;
    auto cols = std::make_shared<Columns>();
    for (int i = 0; i < count; ++i) {
      Column col;
      col.name = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(st, i)));
      col.kind = sqliteKind(sqlite3_column_decltype(st, i));
      cols->list.push_back(std::move(col));
    }
    finishColumns(*cols);
    c.columns = cols;
  };
  int n = 0;
  int busyTries = 0;
  if (keys)
    keys->reserve(qsizetype(c.valuesHint));
  else if (wantRows)
    rows.values.reserve(c.valuesHint);
  for (;;) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    // Outside a transaction a statement kept out by another station's lock
    // changed nothing: it tries again.
    if ((rc & 0xff) == SQLITE_BUSY && depth_ == 0 && rows.rowCount == 0 && ++busyTries < BusyTries) {
      sqlite3_reset(st);
      continue;
    }
    if (rc != SQLITE_ROW) raiseSqlite(rc, c.tr.text);
    if (!wantRows) continue;
    if (rows.rowCount == 0) {
      describeColumns();
      n = int(c.columns->list.size());
    }
    const auto read = [&](int i) {
      QVariant raw;
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
          raw = QVariant(qint64(sqlite3_column_int64(st, i)));
          break;
        case SQLITE_FLOAT:
          raw = QVariant(sqlite3_column_double(st, i));
          break;
        case SQLITE_TEXT: {
          // Texts are stored as UTF-8: read as they are, without SQLite's
          // conversion to a UTF-16 copy of its own.
          const unsigned char* t = sqlite3_column_text(st, i);
          raw = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, i)));
          break;
        }
        case SQLITE_BLOB: {
          const void* b = sqlite3_column_blob(st, i);
          raw = QVariant(QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, i)));
          break;
        }
        default:
          break;
      }
      const ValueKind kind = c.columns->list[size_t(i)].kind;
      if (kind == ValueKind::Other) return raw;
      return fromBackend(kind, raw);
    };
    if (keys && n > 0) {
      // A text key is kept as stored, without a value of its own.
      if (c.columns->list[0].kind == ValueKind::Other && sqlite3_column_type(st, 0) == SQLITE_TEXT)
        keys->appendUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
      else
        keys->append(read(0));
    } else {
      for (int i = 0; i < n; ++i) rows.values.push_back(read(i));
    }
    ++rows.rowCount;
  }
  if (wantRows && sqlite3_column_count(st) > 0) {
    if (rows.rowCount == 0) describeColumns();
    n = int(c.columns->list.size());
  }
  rows.columns = wantRows ? c.columns : nullptr;
  c.valuesHint = keys ? size_t(keys->size()) : rows.values.size();
  rows.rowsAffected = sqlite3_changes64(sqlite_);
  return rows;
}

void Database::raiseSqlite(int code, const QString& sql) {
  const QString text = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(sqlite_)));
  const int extended = sqlite3_extended_errcode(sqlite_) ? sqlite3_extended_errcode(sqlite_) : code;
  int number = numberForSqlite(extended, text);
  if (guard_->deadlineExpired) {
    guard_->deadlineExpired = false;
    number = err::Timeout;
  }
  if (const HouseRefusal h = houseRefusalSqlite(extended, text); h.kind != DbError::Kind::Other)
    throw DbError(number, h.text, sql, h.kind, text);
  throw refused(number, failureTextSqlite(extended, text, sql), sql, text);
}

namespace {
// A statement that takes turns (lockUntilCommit), one a bound value.
bool isTurn(const QString& sql) { return sql.contains(QLatin1String("pg_advisory_xact_lock(hashtext(")); }
}  // namespace

Rows Database::run(Cached& c, const Params& params, bool wantRows, KeyList* keys) {
  // PostgreSQL cannot hold the character 0 in a text, where SQLite would
  // store it: both refuse it alike, before the statement, with a clear text.
  for (const QVariant& p : params)
    if (p.metaType() == QMetaType::fromType<QString>() && p.toString().contains(QChar(0)))
      throw DbError(err::ConversionFailed,
                    QStringLiteral("O texto contém o caractere nulo (código 0), que não pode ser gravado nem pesquisado"),
                    c.tr.text);
  if (c.tr.text.trimmed().isEmpty()) throw DbError(err::CommandError, QStringLiteral("Comando vazio"), c.tr.text);
  if (watch_ && !replaying_) watch_(c.tr.text, params);
  if (sqlite_) return runSqlite(c, params, wantRows, keys);
  if (abandoned_ || sessionLockLost_) lostTransaction();
  // Outside a transaction a statement must not meet a connection the server
  // already closed: it could not tell afterwards whether it ran.
  if (connectionLost(depth_ == 0)) recover();
  for (bool again = false;; again = true) {
    std::optional<Rows> rows;
    try {
      rows = runPostgres(c, params, wantRows);
      keepStatement(c, params, wantRows, &*rows, 0);
    } catch (const DbError& e) {
      // Two stations that locked each other's rows: the server undid this
      // one's statement. The whole transaction is undone, so that the other
      // goes on, and repeated once from its first statement.
      if (!again && !replaying_ && conflictState(lastState_) && !connectionLost()) {
        repeatAfterConflict();
        continue;
      }
      if (again || replaying_ || !connectionLost()) {
        keepStatement(c, params, wantRows, nullptr, e.number());
        throw;
      }
      // Inside a transaction recover() repeats what it did before this
      // statement; outside one, a change may have been made before the
      // connection was cut.
      const bool repeatable = depth_ > 0 || c.pure || sessionEnded(lastState_);
      recover(!repeatable);
      if (!repeatable)
        throw DbError(err::GeneralFailure, lostStatementText(), c.tr.text);
      continue;
    }
    // A turn a repeated transaction had not taken when it began: what the
    // turn's last holder wrote may lie after the repetition's snapshot, so
    // it is repeated again, this turn taken before its snapshot (outside the
    // statement's own failure handling: a repetition abandoned here is told
    // as it stands).
    if (repeated_ && depth_ > 0 && isTurn(c.tr.text))
      for (const QVariant& p : params)
        if (!repeatedTurns_.contains(toText(p))) {
          repeatAfterConflict();
          break;
        }
    return std::move(*rows);
  }
}

namespace {
// The libpq connection under the driver; nullptr for none.
PGconn* pgconn(const QSqlDatabase& qt) {
  if (!qt.driver()) return nullptr;
  const QVariant h = qt.driver()->handle();
  // The driver names the handle's type after libpq's struct.
  if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)) return nullptr;
  return *static_cast<PGconn* const*>(h.constData());
}
}  // namespace

bool Database::connectionLost(bool probe) const {
  if (backend() != Backend::Postgres) return false;
  PGconn* c = pgconn(qt_);
  if (!c) return true;
  // Reads what the server sent meanwhile without waiting: a server that
  // went away said so (a shut-down session), then closed the socket, which
  // the second read finds.
  if (probe && PQstatus(c) == CONNECTION_OK && PQconsumeInput(c)) PQconsumeInput(c);
  return PQstatus(c) == CONNECTION_BAD;
}

void Database::reconnect(LostWrite lost) {
  for (auto& byText : cache_)
    for (auto& c : byText) c->query.reset();
  for (auto& c : native_) c->query.reset();
  for (Step& s : journal_)
    if (s.statement) s.statement->query.reset();
  for (int attempt = 1;; ++attempt) {
    qt_.close();
    if (qt_.open()) {
      try {
        control(QStringLiteral("SET search_path TO ext"));
        control(QStringLiteral("SET client_min_messages TO warning"));
        if (!writer_.isEmpty())
          control(QStringLiteral("SELECT set_config('tarvendo.escritor', %1, false)")
                      .arg(u'\'' + QString(writer_).replace(u'\'', QLatin1String("''")) + u'\''));
        return;
      } catch (const DbError&) {
        if (!connectionLost()) throw;
      }
    }
    UnreachableHandler h;
    {
      QMutexLocker lock(&unreachableMutex);
      h = unreachable;
    }
    bool again = false;
    if (h) {
      again = h(attempt);
    } else if (attempt < 3) {
      QThread::sleep(1);
      again = true;
    }
    if (!again) throw DbError(err::GeneralFailure, unreachableText(lost));
  }
}

void Database::keep(Step step) {
  if (depth_ == 0 || replaying_ || journalFull_) return;
  if (journal_.size() >= JournalLimit) {
    journalFull_ = true;
    journal_.clear();
    return;
  }
  journal_.push_back(std::move(step));
}

void Database::keepStatement(Cached& c, const Params& params, bool wantRows, const Rows* rows, int error) {
  if (depth_ == 0 || replaying_ || journalFull_) return;
  Step s;
  s.statement = c.weak_from_this().lock();
  if (!s.statement) {
    // A statement run once: a copy of it, to prepare again.
    s.statement = std::make_shared<Cached>();
    s.statement->tr = c.tr;
    s.statement->guarded = c.guarded;
    s.statement->direct = c.direct;
    s.statement->pure = c.pure;
  }
  s.params = params;
  s.wantRows = wantRows;
  s.error = error;
  s.digest = rows ? digest(*rows) : 0;
  keep(std::move(s));
}

void Database::recoverLevel() {
  try {
    recover();
  } catch (const DbError&) {
    rollback();  // abandoned: this level unwinds
    throw;
  }
}

void Database::recover(bool sent) {
  const int depth = depth_;
  const bool full = journalFull_;
  std::vector<Step> steps = std::move(journal_);
  journal_.clear();
  journalFull_ = false;
  depth_ = 0;
  marks_.clear();
  // A transaction open was never committed: nothing of it was written.
  reconnect(depth > 0 ? LostWrite::NotCommitted : sent ? LostWrite::Unknown : LostWrite::None);
  // The session's locks went with the connection: their holder does not go
  // on, nor repeats its transaction, without them.
  if (sessionLocks_ > 0) {
    sessionLockLost_ = true;
    if (depth > 0) abandon(depth);
    lostTransaction();
  }
  if (depth == 0) return;
  if (full) abandon(depth);
  // The stations the lost transaction held up took its rows when it went:
  // they go on first, so that the repetition's snapshot holds what they
  // wrote (a row naming one this transaction deletes is seen at its commit).
  awaitEnd(running());
  replay(steps, depth);
}

void Database::repeatAfterConflict() {
  if (depth_ == 0) return;  // the statement alone was undone: it runs again
  const int depth = depth_;
  const bool full = journalFull_;
  std::vector<Step> steps = std::move(journal_);
  journal_.clear();
  journalFull_ = false;
  conflict_ = true;
  // The stations this transaction held up go on first: repeated at once,
  // it could take their rows again before they woke up and meet them in
  // the same knot.
  // A statement that failed in a level without a savepoint aborted the
  // transaction, which let its locks go at once: the stations it held up
  // are those of the knot the server named.
  PGconn* own = pgconn(qt_);
  const bool aborted = own && PQtransactionStatus(own) == PQTRANS_INERROR;
  QStringList others = aborted ? QStringList() : heldUp();
  try {
    control(QStringLiteral("ROLLBACK"));
  } catch (const DbError&) {
    abandon(depth);
  }
  if (aborted) others = inKnot();
  depth_ = 0;
  marks_.clear();
  if (full) abandon(depth);
  awaitEnd(others);
  replay(steps, depth);
  conflict_ = false;
}

namespace {
// The running transactions of the other server processes `processes` (a
// query of their process ids) names.
QStringList transactionsOf(const QSqlDatabase& qt, const QString& processes) {
  QSqlQuery q(qt);
  QStringList transactions;
  if (q.exec(QStringLiteral("SELECT l.virtualxid FROM pg_locks l WHERE l.locktype = 'virtualxid' AND l.granted "
                            "AND l.pid <> pg_backend_pid() AND l.pid IN (%1)")
                 .arg(processes)))
    while (q.next()) transactions << q.value(0).toString();
  return transactions;
}
}  // namespace

QStringList Database::heldUp() {
  return transactionsOf(qt_, QStringLiteral(
      "SELECT w.pid FROM pg_locks w WHERE NOT w.granted AND pg_backend_pid() = ANY (pg_blocking_pids(w.pid))"));
}

QStringList Database::inKnot() {
  // The server's account of a deadlock names, each in a line of its own
  // (in the server's language), the processes that waited for each other
  // and the transactions they waited for: of its numbers, those of the
  // other processes and of the transactions still running.
  static const QRegularExpression number(QStringLiteral("\\d+"));
  QStringList numbers;
  for (auto m = number.globalMatch(lastText_); m.hasNext();) numbers << m.next().captured();
  QStringList transactions;
  if (lastState_ != QLatin1String("40P01") || numbers.isEmpty()) return transactions;
  QSqlQuery q(qt_);
  if (!q.prepare(QStringLiteral(
          "SELECT l.virtualxid FROM pg_locks l WHERE l.locktype = 'virtualxid' AND l.granted AND l.pid <> pg_backend_pid() "
          "AND l.pid IN (SELECT t.pid FROM pg_locks t WHERE CAST(t.pid AS text) = ANY (CAST(? AS text[])) "
          "OR (t.locktype = 'transactionid' AND t.mode = 'ExclusiveLock' AND t.granted "
          "AND CAST(t.transactionid AS text) = ANY (CAST(? AS text[]))))")))
    return transactions;
  const QString list = QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}');
  q.bindValue(0, list);
  q.bindValue(1, list);
  if (q.exec())
    while (q.next()) transactions << q.value(0).toString();
  return transactions;
}

QStringList Database::running() {
  return transactionsOf(
      qt_, QStringLiteral("SELECT a.pid FROM pg_stat_activity a WHERE a.datname = current_database() AND a.xact_start IS NOT NULL"));
}

void Database::awaitEnd(const QStringList& transactions) {
  if (transactions.isEmpty()) return;
  QElapsedTimer waited;
  waited.start();
  QSqlQuery q(qt_);
  if (!q.prepare(QStringLiteral("SELECT 1 FROM pg_locks WHERE locktype = 'virtualxid' AND virtualxid = ANY (CAST(? AS text[]))")))
    return;
  const QString list = QLatin1Char('{') + transactions.join(QLatin1Char(',')) + QLatin1Char('}');
  for (int pause = 1; waited.elapsed() < 5000; pause = std::min(pause * 2, 20)) {
    q.bindValue(0, list);
    if (!q.exec() || !q.next()) return;
    q.finish();
    QThread::msleep(pause);
  }
}

void Database::replay(const std::vector<Step>& steps, int depth) {
  // The repetition's snapshot is taken at its first statement, which may
  // be the road's turn: taken then, after waiting for another station that
  // held it, the reads under it would not see what that station wrote in
  // its turn. So the session takes the turns first, one by one in the
  // order the transaction took them; the transaction, once begun, takes
  // them over at once, which takes its snapshot, and the session lets them
  // go.
  QStringList turns;
  for (const Step& s : steps)
    if (s.kind == Step::Kind::Statement && isTurn(s.statement->tr.text))
      for (const QVariant& p : s.params) turns << toText(p);
  qsizetype held = 0;
  const auto turnsBy = [this, &turns](const QString& sql, const std::function<bool(qsizetype)>& each) {
    QSqlQuery q(qt_);
    if (!q.prepare(sql)) return false;
    for (qsizetype i = 0; i < turns.size(); ++i) {
      q.bindValue(0, turns[i]);
      if (!q.exec()) return false;
      q.finish();
      if (!each(i)) return false;
    }
    return true;
  };
  const auto letGo = [&] {
    const qsizetype n = held;
    held = 0;
    return turnsBy(QStringLiteral("SELECT pg_advisory_unlock(hashtext(CAST(? AS text)))"), [n](qsizetype i) { return i + 1 < n; });
  };
  replaying_ = true;
  const auto leftHeld = qScopeGuard([&] {
    if (held > 0 && !connectionLost()) letGo();
  });
  try {
    if (!turnsBy(QStringLiteral("SELECT pg_advisory_lock(hashtext(CAST(? AS text)))"), [&held](qsizetype) { return ++held, true; }))
      throw DbError(err::GeneralFailure, QStringLiteral("vez não tomada"));
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::Kind::Begin:
          begin(s.allOrNothing);
          if (held > 0) {
            if (!turnsBy(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(CAST(? AS text)))"), [](qsizetype) { return true; }))
              throw DbError(err::GeneralFailure, QStringLiteral("vez não tomada"));
            letGo();
            // The turns lie after the level's statement savepoint.
            if (marks_.back() == StatementMark::Ready) marks_.back() = StatementMark::Spent;
          }
          break;
        case Step::Kind::Commit:
          commit();
          break;
        case Step::Kind::Rollback:
          rollback();
          break;
        case Step::Kind::Statement: {
          int error = 0;
          quint64 gave = 0;
          try {
            gave = digest(runPostgres(*s.statement, s.params, s.wantRows));
          } catch (const DbError& e) {
            error = e.number();
          }
          if (error != s.error || gave != s.digest) {
            // Refused for a row another station wrote since the repetition
            // began: the user is told so.
            if (error != 0 && conflictState(lastState_)) conflict_ = true;
            throw DbError(err::GeneralFailure, QStringLiteral("repetição diferente"));
          }
          break;
        }
      }
      journal_.push_back(s);
    }
    repeated_ = true;
    repeatedTurns_ = QSet<QString>(turns.cbegin(), turns.cend());
  } catch (const DbError&) {
    replaying_ = false;
    abandon(depth);
  }
  replaying_ = false;
}

void Database::abandon(int depth) {
  if (depth_ > 0) {
    try {
      control(QStringLiteral("ROLLBACK"));
    } catch (const DbError& e) {
      qWarning("ROLLBACK of a transaction that could not be repeated failed: %s", e.what());
    }
  }
  abandoned_ = true;
  abandonedByConflict_ = conflict_;
  conflict_ = false;
  depth_ = depth;
  marks_.assign(size_t(depth), StatementMark::Whole);
  journal_.clear();
  lostTransaction();
}

void Database::lostTransaction() const {
  if (abandonedByConflict_) throw DbError(err::FileInUse, conflictText());
  if (sessionLockLost_)
    throw DbError(err::GeneralFailure, lostSharedTablesText());
  throw DbError(err::GeneralFailure, lostWriteText());
}

Rows Database::runPostgres(Cached& c, const Params& params, bool wantRows) {
  checkDeadline();
  // Inside a transaction a failed statement must not abort the rest of it,
  // so that the caller can go on: each runs just after a savepoint of its
  // level, and a failure rolls back to it. The savepoint is moved up before
  // the next statement in the same round trip as the time limit, and never
  // released after a success; a level begins with it set, and a read that
  // changed nothing leaves it where it stands. So a change costs two round
  // trips and a read one.
  const bool savepoint = depth_ > 0 && marks_.back() != StatementMark::Whole;
  if (depth_ > 0 && !savepoint && !deadline_.isForever())
    control(QStringLiteral("SET LOCAL statement_timeout = %1").arg(std::max<qint64>(1, deadline_.remainingTime())));
  if (savepoint) {
    QStringList prepare;
    if (!deadline_.isForever())
      prepare << QStringLiteral("SET LOCAL statement_timeout = %1").arg(std::max<qint64>(1, deadline_.remainingTime()));
    StatementMark& mark = marks_.back();
    if (mark == StatementMark::Spent) prepare << QStringLiteral("RELEASE SAVEPOINT tv_comando");
    if (mark != StatementMark::Ready) prepare << QStringLiteral("SAVEPOINT tv_comando");
    if (!prepare.isEmpty()) control(prepare.join(QStringLiteral("; ")));
    mark = StatementMark::Ready;
  }

  for (int attempt = 0;; ++attempt) {
    QSqlError error;
    Rows rows;
    if (!c.query) {
      c.query = std::make_unique<QSqlQuery>(qt_);
      // A forward-only query makes the driver fetch row by row, one
      // result object per row: the result comes whole instead, which takes
      // half the time on large reads.
      c.query->setForwardOnly(false);
      if (!c.direct && !c.query->prepare(c.tr.text)) {
        error = c.query->lastError();
        c.query.reset();
      }
    }
    if (c.query) {
      QSqlQuery& q = *c.query;
      for (int i = 0; i < params.size(); ++i) q.bindValue(i, toBackend(backend(), params[i]));
      if (!(c.direct ? q.exec(c.tr.text) : q.exec())) {
        error = q.lastError();
      } else {
        rows.rowsAffected = q.numRowsAffected();
        if (wantRows && q.isSelect()) {
          if (!c.columns) c.columns = describe(q);
          rows.columns = c.columns;
          const size_t n = c.columns->list.size();
          if (q.size() > 0) rows.values.reserve(size_t(q.size()) * n);
          while (q.next()) {
            for (size_t i = 0; i < n; ++i) rows.values.push_back(fromBackend(c.columns->list[i].kind, q.value(int(i))));
            ++rows.rowCount;
          }
          if (q.lastError().isValid()) error = q.lastError();
        }
      }
      q.finish();
    }
    if (!error.isValid()) {
      if (savepoint && !c.pure) marks_.back() = StatementMark::Spent;
      return rows;
    }
    // Rolling back to the savepoint keeps it, set again before what follows.
    if (savepoint) {
      try {
        control(QStringLiteral("ROLLBACK TO SAVEPOINT tv_comando"));
      } catch (...) {
        marks_.back() = StatementMark::Spent;
      }
    }
    // Another station changed the table since the statement was prepared:
    // prepare it again once.
    if (attempt == 0 && error.nativeErrorCode() == QLatin1String("0A000") && c.query) {
      c.query.reset();
      c.columns.reset();
      continue;
    }
    raise(error, c.tr.text, params);
  }
}

void Database::control(const QString& sql, bool retryBusy) {
  if (sqlite_) {
    const QByteArray utf8 = sql.toUtf8();
    for (int tries = 1;; ++tries) {
      const int rc = sqlite3_exec(sqlite_, utf8.constData(), nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) return;
      // A begin or a commit kept out by another station's lock leaves the
      // transaction as it was: it tries again.
      if (retryBusy && (rc & 0xff) == SQLITE_BUSY && tries < BusyTries) continue;
      raiseSqlite(rc, sql);
    }
  }
  QSqlQuery q(qt_);
  if (!q.exec(sql)) raise(q.lastError(), sql);
}

void Database::raise(const QSqlError& e, const QString& sql, const Params& params) {
  const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  int number;
  if (backend() == Backend::Sqlite) {
    number = numberForSqlite(e.nativeErrorCode().toInt(), text);
    if (guard_ && guard_->deadlineExpired) {
      guard_->deadlineExpired = false;
      number = err::Timeout;
    }
    if (const HouseRefusal h = houseRefusalSqlite(e.nativeErrorCode().toInt(), text); h.kind != DbError::Kind::Other)
      throw DbError(number, h.text, sql, h.kind, text);
    throw refused(number, failureTextSqlite(e.nativeErrorCode().toInt(), text, sql), sql, text);
  } else {
    lastState_ = e.nativeErrorCode();
    lastText_ = text;
    number = numberForPostgres(e.nativeErrorCode(), text);
    if (conflictState(lastState_)) throw DbError(number, conflictText(), sql, DbError::Kind::Other, text);
    QStringList bound;
    for (const QVariant& p : params)
      if (p.metaType().id() == QMetaType::QString) bound << p.toString();
    if (const HouseRefusal h = houseRefusalPostgres(e.nativeErrorCode(), text, bound); h.kind != DbError::Kind::Other)
      throw DbError(number, h.text, sql, h.kind, text);
  }
  throw refused(number, failureTextPostgres(e.nativeErrorCode(), text, sql), sql, text);
}

void Database::begin(bool allOrNothing) {
  if (abandoned_ || sessionLockLost_) lostTransaction();
  // On PostgreSQL the level's first statement savepoint comes in the same
  // round trip.
  const bool pg = backend() == Backend::Postgres;
  if (pg && depth_ == 0 && connectionLost(true)) recover();
  // Nothing can be attached inside a transaction.
  if (depth_ == 0 && !unattached_.isEmpty()) attachUnattached(nullptr);
  const QString marca = pg && !allOrNothing ? QStringLiteral("; SAVEPOINT tv_comando") : QString();
  for (bool again = false;; again = true) {
    try {
      // A transaction repeated on the server reads one snapshot, taken at
      // its first statement, and the server refuses it a write to a row
      // another station changed since (a serialization failure): a row it
      // read as the first run did cannot be written over what another
      // station wrote after that read.
      if (depth_ == 0)
        control(!pg          ? QStringLiteral("BEGIN IMMEDIATE")
                : replaying_ ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ") + marca
                             : QStringLiteral("BEGIN") + marca,
                true);
      else
        control(QStringLiteral("SAVEPOINT tv_nivel_%1").arg(depth_) + marca);
      break;
    } catch (const DbError&) {
      if (again || replaying_ || !connectionLost()) throw;
      recover();
    }
  }
  if (depth_ == 0 && !replaying_) {
    journal_.clear();
    journalFull_ = false;
    repeated_ = false;
  }
  ++depth_;
  marks_.push_back(!pg ? StatementMark::None : allOrNothing ? StatementMark::Whole : StatementMark::Ready);
  if (pg) {
    Step s;
    s.kind = Step::Kind::Begin;
    s.allOrNothing = allOrNothing;
    keep(std::move(s));
  }
}

void Database::leaveLevel(bool kept) {
  --depth_;
  marks_.pop_back();
  if (depth_ == 0) {
    // The transaction's end lets its undo and its free namings go
    // (PostgreSQL's settings were local to it).
    undo_.clear();
    freeNamings_.clear();
    if (guard_) guard_->undo.clear(), guard_->freeNamings.clear();
  }
  if (depth_ == 0 && guard_) guard_->named.clear();
  // Work kept from the inner level lies after the outer level's savepoint.
  if (kept && !marks_.empty() && marks_.back() == StatementMark::Ready) marks_.back() = StatementMark::Spent;
}

void Database::commit() {
  if (depth_ == 0) throw DbError(err::CommandError, QStringLiteral("COMMIT sem transação"));
  if (abandoned_) {
    // The lost transaction's levels unwind.
    leaveLevel(false);
    if (depth_ == 0) abandoned_ = abandonedByConflict_ = false;
    lostTransaction();
  }
  if (depth_ == 1) {
    // The embedded database's named rows deleted, checked now that the
    // rows naming them had their chance to go too (the server's triggers
    // check theirs at commit).
    if (guard_ && !guard_->named.empty())
      if (const QString refusal = sqlite::checkNamed(sqlite_, *guard_); !refusal.isEmpty()) {
        rollback();
        throw DbError(err::IntegrityViolation, refusal, {}, DbError::Kind::NamedRow);
      }
    try {
      control(QStringLiteral("COMMIT"), true);
      journal_.clear();
    } catch (const DbError&) {
      // A commit that failed (a lock held too long) leaves nothing half done.
      depth_ = 0;
      marks_.clear();
      journal_.clear();
      undo_.clear();
      freeNamings_.clear();
      if (guard_) guard_->undo.clear(), guard_->freeNamings.clear();
      // Cut off on its way, it may have been made: the next statement connects again.
      if (connectionLost())
        throw DbError(err::GeneralFailure, lostCommitText());
      try {
        control(QStringLiteral("ROLLBACK"));
      } catch (const std::exception& e) {
        // The commit's own failure is the one to report; this one is logged.
        qWarning("ROLLBACK after a failed COMMIT failed: %s", e.what());
      }
      throw;
    }
    leaveLevel(true);
    return;
  }
  for (bool again = false;; again = true) {
    try {
      if (backend() == Backend::Postgres && marks_[marks_.size() - 2] != StatementMark::None &&
          marks_[marks_.size() - 2] != StatementMark::Whole) {
        // The outer level's savepoint moves up past the kept work in the
        // same round trip.
        control(QStringLiteral("RELEASE SAVEPOINT tv_nivel_%1; RELEASE SAVEPOINT tv_comando; SAVEPOINT tv_comando")
                    .arg(depth_ - 1));
        leaveLevel(true);
        marks_.back() = StatementMark::Ready;
      } else {
        control(QStringLiteral("RELEASE SAVEPOINT tv_nivel_%1").arg(depth_ - 1));
        leaveLevel(true);
      }
      break;
    } catch (const DbError&) {
      if (again || replaying_ || !connectionLost()) throw;
      recoverLevel();
    }
  }
  Step s;
  s.kind = Step::Kind::Commit;
  keep(std::move(s));
}

void Database::rollback() {
  if (depth_ == 0) return;
  if (abandoned_) {
    leaveLevel(false);
    if (depth_ == 0) abandoned_ = abandonedByConflict_ = false;
    return;
  }
  if (depth_ == 1) {
    leaveLevel(false);
    journal_.clear();
    try {
      control(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
      // A connection lost took its transaction with it.
      if (!connectionLost()) throw;
    }
    return;
  }
  for (bool again = false;; again = true) {
    try {
      control(QStringLiteral("ROLLBACK TO SAVEPOINT tv_nivel_%1; RELEASE SAVEPOINT tv_nivel_%1").arg(depth_ - 1));
      leaveLevel(false);
      break;
    } catch (const DbError&) {
      if (again || replaying_ || !connectionLost()) {
        leaveLevel(false);
        throw;
      }
      recoverLevel();
    }
  }
  Step s;
  s.kind = Step::Kind::Rollback;
  keep(std::move(s));
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.rollback();
  } catch (const std::exception& e) {
    qWarning("ROLLBACK of a transaction left unfinished failed: %s", e.what());
  }
}

void Database::setDeadline(QDeadlineTimer deadline) {
  deadline_ = deadline;
  if (guard_) {
    guard_->deadline = deadline;
    guard_->deadlineExpired = false;
  }
}

void Database::clearDeadline() { setDeadline(QDeadlineTimer(QDeadlineTimer::Forever)); }

void Database::setWriter(const QString& writer) {
  writer_ = writer;
  if (guard_) guard_->writer = writer.toUtf8();
  if (backend() == Backend::Postgres) selectNative(QStringLiteral("SELECT set_config('tarvendo.escritor', ?, false)"), {writer});
}

void Database::setUndo(const QString& name) {
  if (backend() == Backend::Postgres) selectNative(QStringLiteral("SELECT set_config('tarvendo.desfazer', ?, true)"), {name});
  undo_ = name;
  if (guard_) guard_->undo = name.toUtf8();
}

void Database::setFreeNamings(const QString& keys) {
  if (backend() == Backend::Postgres) selectNative(QStringLiteral("SELECT set_config('tarvendo.livre', ?, true)"), {keys});
  freeNamings_ = keys;
  if (guard_) guard_->freeNamings = keys.toUtf8();
}

void Database::clearStatementCache() {
  cache_.clear();
  native_.clear();
  cached_ = 0;
}

void Database::sessionLockTaken() { ++sessionLocks_; }

bool Database::sessionLockReleased() {
  if (sessionLocks_ > 0 && --sessionLocks_ > 0) return false;
  const bool lost = sessionLockLost_;
  sessionLockLost_ = false;
  return lost;
}

void lockUntilCommit(Database& d, const QString& name) {
  if (d.backend() == Backend::Postgres) d.selectNative(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {name});
}

void lockUntilCommit(Database& d, const QStringList& names) {
  if (d.backend() != Backend::Postgres || names.isEmpty()) return;
  // The values are scanned in their order, each lock taken as its row comes.
  d.selectNative(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(n)) FROM (VALUES %1) AS v(n)")
                     .arg(QStringList(names.size(), QStringLiteral("(CAST(? AS text))")).join(QStringLiteral(", "))),
                 Params(names.cbegin(), names.cend()));
}

}  // namespace db
