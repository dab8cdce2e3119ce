#pragma once
// One physical connection to the system's catalogs.
//
// Embedded: one SQLite file per catalog in the data folder, all attached to
// one connection (rollback journal, full sync), so a transaction that spans
// catalogs commits atomically. Server: one PostgreSQL database with one
// schema per catalog. Statements in the program's dialect are translated
// once per backend, prepared once and cached.

#include <QDeadlineTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/key_list.h"
#include "platform/db/sql_translator.h"
#include "platform/db/sqlite_support.h"
#include "platform/db/types.h"

class QSqlQuery;
class QThread;
struct sqlite3;

namespace db {

enum class LostWrite;  // platform/db/error.h

using Params = QVariantList;

struct ServerSettings {
  Backend backend = Backend::Sqlite;
  QString dataFolder;  // embedded: the folder of the catalog files
  QString host;        // server: host name or address
  int port = 5432;
  QString database = QStringLiteral("tarvendo");
  QString user;
  QString password;     // never logged or shown
  QString sslMode;      // libpq's sslmode; empty: libpq's default
  QString sslRootCert;  // libpq's sslrootcert: the CA file verify-ca/verify-full check against
  int connectTimeoutSeconds = 10;
  // Embedded: how long one try waits for another station's lock (a
  // transaction's begin and commit and a statement outside a transaction
  // try several times before the database counts as in use).
  int busyTimeoutMs = 5000;

  bool operator==(const ServerSettings&) const = default;
};

// The columns of a result, shared by every row and record set made from
// the same statement.
struct Column {
  QString name;  // as the backend names it (lower case for table columns)
  ValueKind kind = ValueKind::Other;
  bool hidden = false;  // the key column the layer adds to keyless tables
};
struct Columns {
  std::vector<Column> list;
  std::vector<int> visible;    // positions of the columns that are not hidden
  QHash<QString, int> byName;  // lower-case name -> position
  int indexOf(const QString& name) const;
};

struct Rows {
  std::shared_ptr<const Columns> columns;
  std::vector<QVariant> values;  // row after row
  int rowCount = 0;
  qint64 rowsAffected = 0;
  // The statement's translation (valid while its statement stays cached).
  const Translation* translation = nullptr;
};

// Name of the key column added to tables declared without a key.
inline constexpr const char* HiddenKeyColumn = "__chave";
// The columns added to a table declared versioned (platform/db/row_version.h):
// the row's version, moved on by every write back, and who wrote it last
// and when (the server's clock).
inline constexpr const char* VersionColumn = "__versao";
inline constexpr const char* WriterColumn = "__alteradopor";
inline constexpr const char* WrittenAtColumn = "__alteradoem";
// The mark of a row an earlier version stored twice under a key that no
// twin rule could decide (schema.h, Twins): 0 for every other row, and for
// each marked one a number no other row of its table holds, which joins
// the key's unique index so that the index holds every new row while the
// twins stay. A table gets the column when the schema update first marks
// one of its rows.
inline constexpr const char* TwinColumn = "__gemea";
// A column the layer adds: record sets do not show it, and column counts
// and positional reads never include it.
bool isHiddenColumn(const QString& name);

// The server went away (a restart, the network): the layer connects again
// by itself. After each try that fails it asks this handler, given the
// try's number, whether to try again; false gives up, and the statement
// fails. The program's shell installs one that tells the user the server
// does not answer; without one, three tries a second apart.
using UnreachableHandler = std::function<bool(int attempt)>;
void setUnreachableHandler(UnreachableHandler handler);

class Database {
 public:
  // Opens the physical connection; catalogs are opened one by one.
  static std::unique_ptr<Database> open(const ServerSettings& settings);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Backend backend() const { return settings_.backend; }
  // A name no other connection of the process has had.
  const QString& name() const { return name_; }
  const ServerSettings& settings() const { return settings_; }
  // Hands the connection, from the thread that opened it, to `thread`,
  // which uses it from then on.
  void moveToThread(QThread* thread);

  bool catalogExists(const QString& catalog);
  // Makes an existing catalog reachable; throws when it is missing.
  void openCatalog(const QString& catalog);
  // The same for a catalog that may wait to be read. An embedded one whose
  // file looks whole is attached when a statement first names it, or before
  // a transaction or a statement that does not say what it touches: the
  // connection's first statements do not wait on reading the structure of
  // catalogs they do not touch.
  void openCatalogOnUse(const QString& catalog);
  // Creates the catalog when missing, then opens it.
  void createCatalog(const QString& catalog);
  bool isCatalogOpen(const QString& catalog) const;
  // The embedded file of a catalog.
  QString catalogFile(const QString& catalog) const;

  // Statements of the dialect, with `catalog` as the default catalog.
  Rows select(const QString& catalog, const QString& sql, const Params& params = {});
  qint64 execute(const QString& catalog, const QString& sql, const Params& params = {});
  const Translation& translation(const QString& catalog, const QString& sql);
  // The columns a read of the statement gave the last time it ran on this
  // connection, without running it; nullptr when it has not run since the
  // statements were last prepared.
  std::shared_ptr<const Columns> knownColumns(const QString& catalog, const QString& sql) const;
  // The first column of a statement's rows, kept as a KeyList keeps them.
  KeyList selectKeys(const QString& catalog, const QString& sql, const Params& params = {});

  // Statements already in the backend's SQL (schema changes, internals).
  // `catalogs`, when given, limits what an embedded statement may touch.
  Rows selectNative(const QString& sql, const Params& params = {}, const QSet<QString>* catalogs = nullptr);
  qint64 executeNative(const QString& sql, const Params& params = {}, const QSet<QString>* catalogs = nullptr);

  // Transactions nest: the outermost is a real transaction (BEGIN IMMEDIATE
  // on SQLite, so two writers never deadlock), inner ones are savepoints.
  // On PostgreSQL a connection lost before the commit is made again and
  // the transaction repeated on it, statement by statement, once: when a
  // statement does not give what it gave the first time, would write over
  // a row another station changed since the repetition began (it runs at
  // repeatable read, after the turns it took), or the commit itself was
  // cut off (it may have been made), the statement fails and the
  // transaction's levels only unwind, nothing written. A statement
  // outside a transaction runs again when it changes nothing, or when the
  // server ended the session before running it.
  // A statement that fails leaves the rest of its level; at a level begun
  // `allOrNothing`, whose caller undoes the whole level on any failure, a
  // failed statement leaves PostgreSQL refusing the level's next ones until
  // it is undone, and its statements cost one round trip less.
  void begin(bool allOrNothing = false);
  void commit();
  void rollback();
  int transactionDepth() const { return depth_; }
  bool inTransaction() const { return depth_ > 0; }

  // Statements run after the deadline fail with err::Timeout.
  void setDeadline(QDeadlineTimer deadline);
  void clearDeadline();
  bool hasDeadline() const { return !deadline_.isForever(); }

  // Prepared statements go stale after schema changes on PostgreSQL.
  void clearStatementCache();

  // Who writes through this connection: kept with the rows of versioned
  // tables that statements of their own change (see versionTriggerSql).
  void setWriter(const QString& writer);
  // The named undo in force in the transaction in hand (named_undo.h,
  // which sets it); empty for none. The transaction's end clears it.
  void setUndo(const QString& name);
  const QString& undo() const { return undo_; }
  // The namings the writing road frees in the transaction in hand
  // (free_naming.h, which sets them: their keys, schema.h namingKey, one
  // after the other); empty for none. The transaction's end clears them.
  void setFreeNamings(const QString& keys);
  const QString& freeNamings() const { return freeNamings_; }

  // A lock of the server's session held through this connection (the
  // staging lock: staging_lock.h), taken and let go. A connection made
  // again holds none of them: one lost while such a lock is held is made
  // again, but the statement that found it lost, and every one after it,
  // fails with a clear text until the holder lets the lock go, so that the
  // holder never goes on without it. Released: true when the lock went
  // with a lost connection (nothing is left to release).
  void sessionLockTaken();
  bool sessionLockReleased();

  QSqlDatabase& qt() { return qt_; }

  // Each statement run from now on, as the backend is given it: its text
  // and values (the layer's own savepoints and transaction controls are
  // not statements). For measuring an action against the same statements
  // run straight; an empty watch stops watching.
  using StatementWatch = std::function<void(const QString& sql, const Params& params)>;
  void watchStatements(StatementWatch watch) { watch_ = std::move(watch); }

 private:
  struct Cached;
  explicit Database(const ServerSettings& settings);
  void connect();
  // `keys`, when given, takes the first column of each row instead of the rows.
  Rows run(Cached& c, const Params& params, bool wantRows, KeyList* keys = nullptr);
  Rows runNative(const QString& sql, const Params& params, const QSet<QString>* catalogs, bool wantRows);
  Rows runSqlite(Cached& c, const Params& params, bool wantRows, KeyList* keys);
  Rows runPostgres(Cached& c, const Params& params, bool wantRows);
  Cached& cached(const QString& catalog, const QString& sql);
  // `retryBusy`: the statement may try again while another station's lock
  // keeps it out (a begin, a commit).
  void control(const QString& sql, bool retryBusy = false);
  // Closes the innermost transaction level; `kept` when its work stays.
  void leaveLevel(bool kept);
  [[noreturn]] void raiseSqlite(int code, const QString& sql);
  void checkDeadline();
  // `params`: the statement's values, which a refusal may name.
  [[noreturn]] void raise(const class QSqlError& e, const QString& sql, const Params& params = {});
  // PostgreSQL: the connection to the server is gone; `probe` reads first
  // what the server sent since the last statement.
  bool connectionLost(bool probe = false) const;
  // Connects again (every prepared statement is made again at its next run);
  // a server the user gave up waiting for is told with what that left of
  // the write in hand.
  void reconnect(LostWrite lost);
  // After a lost connection: connects again and repeats the open
  // transaction's steps; when that fails the transaction is abandoned.
  // `sent`: a statement outside a transaction was sent and not answered.
  void recover(bool sent = false);
  // recover() at the end of a savepoint level: abandoned, the level unwinds.
  void recoverLevel();
  // After the server undid a statement that locked rows another station
  // held while it waited for this one's (a deadlock, a serialization
  // failure): undoes the transaction and repeats its steps once; when they
  // do not give what they gave, the transaction is abandoned.
  void repeatAfterConflict();
  // The transactions of the stations that wait for this one's locks.
  QStringList heldUp();
  // After a deadlock that aborted the transaction: the transactions, still
  // running, of the other stations the server named in the knot.
  QStringList inKnot();
  // The other stations' transactions of this database running now: after a
  // cut connection, those the lost transaction may have held up.
  QStringList running();
  // Waits, a few seconds at most, until the given transactions have ended.
  void awaitEnd(const QStringList& transactions);
  // The transaction cannot be repeated: undone on the server, its `depth`
  // levels left to unwind; throws.
  [[noreturn]] void abandon(int depth);
  // Why the transaction's levels only unwind, or a lost session lock's
  // holder cannot go on: throws.
  [[noreturn]] void lostTransaction() const;
  // The open transaction's steps, kept for recover().
  struct Step;
  // Repeats a transaction's steps on a connection that holds none of them;
  // abandons it when one does not give what it gave.
  void replay(const std::vector<Step>& steps, int depth);
  void keep(Step step);
  void keepStatement(Cached& c, const Params& params, bool wantRows, const Rows* rows, int error);
  std::shared_ptr<const Columns> describe(QSqlQuery& q);
  void attach(const QString& name);
  void attachUnattached(const QSet<QString>* touched);

  ServerSettings settings_;
  QString name_;
  QSqlDatabase qt_;
  sqlite3* sqlite_ = nullptr;
  std::unique_ptr<sqlite::Guard> guard_;
  QSet<QString> openCatalogs_;
  // Embedded catalogs opened but not attached yet (openCatalogOnUse).
  QSet<QString> unattached_;
  bool attaching_ = false;
  // Prepared statements by default catalog, then by text.
  QHash<QString, QHash<QString, std::shared_ptr<Cached>>> cache_;
  // Native statements with values and no catalog guard, by text.
  QHash<QString, std::shared_ptr<Cached>> native_;
  int cached_ = 0;
  int depth_ = 0;
  // PostgreSQL: where each open transaction level stands with the savepoint
  // that lets one of its statements fail alone. Ready: nothing has changed
  // since it was set; Spent: a statement changed something since, so it
  // must be moved up before the next one.
  // Whole: the level keeps no such savepoint.
  enum class StatementMark : unsigned char { None, Ready, Spent, Whole };
  std::vector<StatementMark> marks_;
  QDeadlineTimer deadline_ = QDeadlineTimer::Forever;
  QString writer_;
  QString undo_;
  QString freeNamings_;
  // PostgreSQL: what the open transaction did, to do it again on a new
  // connection (journalFull_: too much to keep; it cannot be repeated).
  std::vector<Step> journal_;
  bool journalFull_ = false;
  bool replaying_ = false;
  // The open transaction is a repetition, begun with these turns taken.
  bool repeated_ = false;
  QSet<QString> repeatedTurns_;
  // The transaction was lost and could not be repeated: its levels only unwind.
  bool abandoned_ = false;
  // Repeating after a conflict (conflict_), and whether the transaction was
  // abandoned so: the user is told another station wrote the same rows.
  bool conflict_ = false;
  bool abandonedByConflict_ = false;
  // Session locks held (sessionLockTaken), and whether they went with a
  // lost connection.
  int sessionLocks_ = 0;
  bool sessionLockLost_ = false;
  QString lastState_;  // the SQLSTATE of the last failure
  QString lastText_;   // and the server's text of it
  StatementWatch watch_;
};

// Runs a block in a transaction: commits on commit(), rolls back when left
// without it (an exception, an early return).
class Transaction {
 public:
  enum Kind { EachStatementAlone, AllOrNothing };
  explicit Transaction(Database& db, Kind kind = EachStatementAlone) : db_(db) { db_.begin(kind == AllOrNothing); }
  // Rolls back when neither commit() nor rollback() ran; a rollback that
  // fails there is logged, as a destructor lets no failure out.
  ~Transaction();
  void commit() {
    done_ = true;
    db_.commit();
  }
  void rollback() {
    done_ = true;
    db_.rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Database& db_;
  bool done_ = false;
};

// Makes the writers of one name among stations take turns until the
// transaction in hand ends: a transaction-scoped advisory lock on
// PostgreSQL; on SQLite the write transaction already holds the lock.
void lockUntilCommit(Database& d, const QString& name);

}  // namespace db
