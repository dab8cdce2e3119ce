#include "platform/db/row_version.h"

#include <array>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace db {
namespace {

const QString kVersion = QString::fromLatin1(VersionColumn);
const QString kWriter = QString::fromLatin1(WriterColumn);
const QString kWrittenAt = QString::fromLatin1(WrittenAtColumn);

// The condition's text without the leading AND a condition to append carries.
QString bare(const SqlCondition& where) {
  QString w = where.sql.trimmed();
  if (w.startsWith(QLatin1String("AND "), Qt::CaseInsensitive)) w = w.mid(4);
  if (w.isEmpty()) throw DbError(err::CommandError, QStringLiteral("a linha a gravar não foi indicada"));
  return w;
}

// The claim on a row that is no longer (or not yet) the one loaded, given
// what stands now: its version, writer and time, or nothing.
RowClaim claimOf(const LoadedRow& loaded, const std::optional<std::array<QVariant, 3>>& now) {
  RowClaim c;
  if (!now) {
    c.state = loaded.stored ? RowClaim::State::Deleted : RowClaim::State::Free;
    return c;
  }
  c.current = {true, toInteger((*now)[0])};
  if (loaded.stored && c.current.version == loaded.version) return c;
  c.state = RowClaim::State::Changed;
  c.writer = toText((*now)[1]);
  if (!isNull((*now)[2])) c.writtenAt = toDateTime((*now)[2]);
  return c;
}

}  // namespace

LoadedRow loadedRow(const RecordSet& rs) {
  if (rs.count() == 0 || rs.eof() || rs.bof()) return {};
  const std::optional<QVariant> v = rs.hiddenValue(VersionColumn);
  if (!v) throw DbError(err::CommandError, QStringLiteral("a leitura da linha não trouxe a sua versão"));
  return {true, toInteger(*v)};
}

LoadedRow loadedRow(const Connection& conn, const QString& table, const SqlCondition& where) {
  const Rows r = conn.database().select(
      conn.catalog(), QStringLiteral("SELECT [%1] FROM [%2] WHERE %3 LIMIT 1").arg(kVersion, table, bare(where)), where.params);
  if (r.rowCount == 0) return {};
  return {true, toInteger(r.values.front())};
}

LoadedRow followOwnWrite(const LoadedRow& held, const RecordSet& rs, const QString& writer) {
  const LoadedRow now = loadedRow(rs);
  if (!held.stored || !now.stored || now.version != held.version + 1) return held;
  return toText(rs.hiddenValue(WriterColumn).value_or(QVariant())) == writer ? now : held;
}

RowClaim openForSave(RecordSet& rs, const Connection& conn, const QString& select, const Params& params,
                     const LoadedRow& loaded) {
  rs.open(conn, select + QStringLiteral(" FOR UPDATE"), params);
  if (rs.count() == 0) return claimOf(loaded, std::nullopt);
  rs.moveFirst();
  const std::optional<QVariant> version = rs.hiddenValue(VersionColumn);
  if (!version) throw DbError(err::CommandError, QStringLiteral("a leitura da linha não trouxe a sua versão"));
  return claimOf(loaded, std::array<QVariant, 3>{*version, rs.hiddenValue(WriterColumn).value_or(QVariant()),
                                                  rs.hiddenValue(WrittenAtColumn).value_or(QVariant())});
}

RowClaim claimRow(const Connection& conn, const QString& table, const SqlCondition& where, const LoadedRow& loaded) {
  Database& d = conn.database();
  const QString w = bare(where);
  if (loaded.stored) {
    const Rows moved = d.select(conn.catalog(),
                                QStringLiteral("UPDATE [%1] SET [%2] = [%2] + 1, [%3] = ?, [%4] = NOW() WHERE (%5) AND [%2] = ? "
                                               "RETURNING [%2]")
                                    .arg(table, kVersion, kWriter, kWrittenAt, w),
                                Params{conn.owner().writer()} + where.params + Params{loaded.version});
    if (moved.rowCount > 0) {
      RowClaim c;
      c.current = {true, toInteger(moved.values.front())};
      return c;
    }
  }
  const Rows now = d.select(
      conn.catalog(),
      QStringLiteral("SELECT [%1], [%2], [%3] FROM [%4] WHERE %5 LIMIT 1 FOR UPDATE").arg(kVersion, kWriter, kWrittenAt, table, w),
      where.params);
  if (now.rowCount == 0) return claimOf(loaded, std::nullopt);
  return claimOf(loaded, std::array<QVariant, 3>{now.values[0], now.values[1], now.values[2]});
}

}  // namespace db
