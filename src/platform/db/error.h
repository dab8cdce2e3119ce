#pragma once
// Errors of the data layer. Each carries the number the rest of the program
// reports and decides on (the numbers the program's error handlers test
// for), the driver's own text, and the statement that failed.

#include <QString>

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
  DbError(int number, QString nativeText, QString sql = {});

  // The driver's own text (never holds a password).
  const QString& nativeText() const { return description(); }
  const QString& sql() const { return sql_; }
  // The generic text kept for the number, as messages show it.
  QString genericText() const { return genericText(number()); }
  static QString genericText(int number);

 private:
  QString sql_;
};

// Maps an SQLite result code (primary or extended) and its message.
int numberForSqlite(int code, const QString& message);
// Maps a PostgreSQL SQLSTATE (empty for failures outside a statement) and its message.
int numberForPostgres(const QString& sqlState, const QString& message);

// Why libpq refused to connect to `host`:`port` over its TLS checks (a
// server without TLS, a certificate that the authorities of `caFile` did
// not issue or that names another host, a missing authorities' file), in
// the user's words, naming the server by its address, never by a
// connection string; empty for any other failure.
QString tlsRefusal(const QString& driverText, const QString& host, int port, const QString& caFile);

// Why libpq could not connect to `host`:`port` as `user`, to `database`,
// in the user's words and naming the server by its address: the TLS
// refusals above, a server that does not answer, a name the network does
// not know, a login refused, a database the server does not hold, a
// station the server does not let in; any other failure as the driver
// tells it, after words of ours that say which server refused.
QString connectRefusal(const QString& driverText, const QString& host, int port, const QString& user, const QString& database,
                       const QString& caFile);

}  // namespace db
