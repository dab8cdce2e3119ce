#pragma once
// Errors of the data layer. Each carries the number the rest of the program
// reports and decides on (the numbers the program's error handlers test
// for), its description in the house's words, the statement that failed
// and, for the log alone, the server's or the driver's own text.

#include <QString>
#include <QStringList>

#include "platform/numbered_error.h"

namespace db {

namespace err {
// General failure: the server does not answer, a catalog cannot be opened.
inline constexpr int GeneralFailure = -2147467259;
// The login was refused.
inline constexpr int LoginFailed = -2147217843;
// Syntax error, unknown table or column, unknown procedure.
inline constexpr int CommandError = -2147217900;
// A value cannot be converted to the type of its column or parameter.
inline constexpr int ConversionFailed = -2147217913;
// A key, unique or not-null rule refused the row.
inline constexpr int IntegrityViolation = -2147217873;
// The time allowed for the statement or procedure ran out.
inline constexpr int Timeout = -2147217871;
// The statement touches a catalog it may not touch.
inline constexpr int PermissionDenied = -2147217911;
// The row changed or vanished since it was read (optimistic update).
inline constexpr int RowChanged = -2147217864;
// The connection is closed or unknown.
inline constexpr int ConnectionClosed = 3709;
// A parameter position the procedure does not declare.
inline constexpr int ItemNotFound = 3265;
// No current row (before the first, after the last).
inline constexpr int NoCurrentRecord = 3021;
// Type mismatch.
inline constexpr int TypeMismatch = 13;
// A number out of the range of its type (Money).
inline constexpr int Overflow = 6;
// A division by zero (Money).
inline constexpr int DivisionByZero = 11;
// File-level conditions of the catalogs.
inline constexpr int DiskReadError = 3043;
inline constexpr int FileInUse = 3045;
inline constexpr int TooManyDatabases = 3048;
inline constexpr int CorruptFile = 3049;
inline constexpr int FileAccess = 75;
inline constexpr int DiskFull = 61;
}  // namespace err

class DbError : public platform::NumberedError {
 public:
  // What kind of refusal an integrity violation is, where the layer knows.
  enum class Kind {
    Other,
    DuplicateKey,  // a row of that key or event is there already (unique index)
    FinalRow,      // the row is paid, settled, used or authorised (schema.h, FinalRule)
    NamedRow,      // another table's row still names the row deleted (schema.h, Naming)
    MissingName,   // the row written names a row of another table that is not there (schema.h, Naming)
  };
  DbError(int number, QString text, QString sql = {}, Kind kind = Kind::Other, QString serverText = {});

  Kind kind() const { return kind_; }
  // A unique key refused the row: another station, or another road of this
  // one, saved a row of that key meanwhile. The description says so in
  // the house's words, naming the table and the key.
  bool duplicateKey() const { return kind_ == Kind::DuplicateKey; }
  // A final row's deletion or rewrite was refused.
  bool finalRow() const { return kind_ == Kind::FinalRow; }
  // A named row's deletion was refused.
  bool namedRow() const { return kind_ == Kind::NamedRow; }
  // A row naming a row that is not there was refused.
  bool missingName() const { return kind_ == Kind::MissingName; }

  // What failed, in the house's words (failureTextSqlite/Postgres for what
  // the server or the driver reported), as the user is told it.
  const QString& nativeText() const { return description(); }
  // The server's or the driver's own text, for the log only (never holds
  // a password); empty where the layer itself refused.
  const QString& serverText() const { return serverText_; }
  const QString& sql() const { return sql_; }
  // The generic text kept for the number, as messages show it.
  QString genericText() const { return genericText(number()); }
  static QString genericText(int number);

 private:
  QString sql_;
  Kind kind_ = Kind::Other;
  QString serverText_;
};

// Another station wrote the same rows while this one's transaction ran,
// and the transaction could not be repeated: nothing of it was written.
// The house's text for it, and whether a failure is that one.
QString conflictText();
bool isConflict(int number, const QString& description);
// The connection to the server went down during a write and it could
// not be carried on: not repeated, nothing written (lostWriteText); a
// statement outside a transaction, or a commit, cut off on its way, which
// may have been made (lostStatementText, lostCommitText); or while the
// station used the shared work tables (lostSharedTablesText). Each tells
// the user what happened and what to do.
QString lostWriteText();
QString lostStatementText();
QString lostCommitText();
QString lostSharedTablesText();
// The server stopped answering and the user gave up waiting: what that
// left of the write in hand, as the layer knows it. Nothing was being
// written (a read, or a statement not sent yet); an open transaction, whose
// COMMIT was never sent, wrote nothing; or a statement outside a
// transaction was sent and never answered, which may have been made.
enum class LostWrite { None, NotCommitted, Unknown };
QString unreachableText(LostWrite w);
bool isLostConnection(int number, const QString& description);
// A conflict or a lost connection: told to the user as it stands.
bool isToldAsItStands(int number, const QString& description);
// The notice of a failure at a numbered step of a save, which asks the
// user to call support naming the step; a conflict between stations and a
// lost connection are ordinary events, told in their own words.
QString supportNotice(int number, const QString& description, int step);

// Maps an SQLite result code (primary or extended) and its message.
int numberForSqlite(int code, const QString& message);
// Maps a PostgreSQL SQLSTATE (empty for failures outside a statement) and its message.
int numberForPostgres(const QString& sqlState, const QString& message);

// The SQLSTATE the final-row triggers raise on PostgreSQL.
inline constexpr const char* FinalRowState = "23T01";
// The SQLSTATE of a named row's deletion refused at commit on PostgreSQL.
inline constexpr const char* NamedRowState = "23T02";
// The SQLSTATE of a write naming a row that is not there, on PostgreSQL.
inline constexpr const char* MissingNameState = "23T03";

// A refusal of the database told in the house's words, or nothing for
// any other failure: a unique violation (SQLite's extended code or
// PostgreSQL's SQLSTATE, and the driver's text, which names the index or
// the table and columns) becomes the DuplicateKey kind with a text naming
// the table and its key, as the program declares them; a final-row
// trigger's refusal, the FinalRow kind with the trigger's own text.
struct HouseRefusal {
  DbError::Kind kind = DbError::Kind::Other;
  QString text;
};
HouseRefusal houseRefusalSqlite(int extendedCode, const QString& driverText);
// `bound`: the values the failed statement was given, as text, which tell
// apart the key's values where the server's list of them is ambiguous.
HouseRefusal houseRefusalPostgres(const QString& sqlState, const QString& driverText, const QStringList& bound = {});

// What the server or the driver refused, in the house's words, for any
// failure the refusals above do not word: by its class (a value longer than
// its column, a missing value, a number out of range, a text that is not a
// date or a number, a table or a column missing, the connection, a
// trigger's or a rule's refusal), naming the table and the column where
// the driver's text or the statement tells them, and saying that nothing
// was written (or read). Never the driver's text itself.
QString failureTextSqlite(int extendedCode, const QString& driverText, const QString& sql);
QString failureTextPostgres(const QString& sqlState, const QString& driverText, const QString& sql);

// Why libpq refused to connect to `host`:`port` over its TLS checks (a
// server without TLS, a certificate that the authorities of `caFile` did
// not issue or that names another host, a missing authorities' file), in
// the user's words, naming the server by its address, never by a
// connection string; empty for any other failure.
QString tlsRefusal(const QString& driverText, const QString& host, int port, const QString& caFile);

}  // namespace db
