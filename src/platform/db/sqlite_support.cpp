#include "platform/db/sqlite_support.h"

#include <sqlite3.h>

#include <QDateTime>

namespace db::sqlite {
namespace {

inline char16_t fold(char16_t c) {
  if (c < 128) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
  return QChar(c).toCaseFolded().unicode();
}

int collate(void*, int la, const void* a, int lb, const void* b) {
  return compareText(QStringView(static_cast<const char16_t*>(a), la / 2), QStringView(static_cast<const char16_t*>(b), lb / 2));
}

// The same over the stored UTF-8, which sorting compares without
// converting: plain ASCII byte by byte, and from the first other character
// on as UTF-16. Up to that point each character is one byte and one UTF-16
// unit in both texts, so the result is the UTF-16 comparison's.
int collateUtf8(void*, int la, const void* a, int lb, const void* b) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  const int n = std::min(la, lb);
  int i = 0;
  for (; i < n; ++i) {
    if (x[i] >= 0x80 || y[i] >= 0x80) break;
    const unsigned char fx = (x[i] >= 'A' && x[i] <= 'Z') ? x[i] + 32 : x[i];
    const unsigned char fy = (y[i] >= 'A' && y[i] <= 'Z') ? y[i] + 32 : y[i];
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  if (i == n) return la == lb ? 0 : (la < lb ? -1 : 1);
  return compareText(QString::fromUtf8(reinterpret_cast<const char*>(x + i), la - i),
                     QString::fromUtf8(reinterpret_cast<const char*>(y + i), lb - i));
}

QString argText(sqlite3_value* v) {
  const void* p = sqlite3_value_text16(v);
  if (!p) return {};
  return QString(reinterpret_cast<const QChar*>(p), sqlite3_value_bytes16(v) / 2);
}

void resultText(sqlite3_context* ctx, const QString& s) {
  sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

bool likeMatchUtf8(const unsigned char* p, int np, const unsigned char* v, int nv, QChar escape);

// LIKE runs on every row of a scan: texts of plain ASCII, most of them, are
// matched on their stored bytes without any conversion.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  QChar escape = u'\\';
  if (argc == 3) {
    const QString e = argText(argv[2]);
    if (e.size() != 1) {
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
    escape = e[0];
  }
  const unsigned char* p = sqlite3_value_text(argv[0]);
  const int np = sqlite3_value_bytes(argv[0]);
  const unsigned char* v = sqlite3_value_text(argv[1]);
  const int nv = sqlite3_value_bytes(argv[1]);
  sqlite3_result_int(ctx, likeMatchUtf8(p, np, v, nv, escape) ? 1 : 0);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toLower());
}

// YEAR(), MONTH(), DAY() of a stored date text "YYYY-MM-DD ...".
template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const QString s = argText(argv[0]);
  const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

// LEN(): characters without the trailing blanks.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  QString s = argText(argv[0]);
  int n = int(s.size());
  while (n > 0 && s[n - 1] == u' ') --n;
  sqlite3_result_int(ctx, n);
}

// CHARINDEX(needle, haystack[, start]): 1-based position, 0 when absent.
void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const QString needle = argText(argv[0]);
  const QString hay = argText(argv[1]);
  int from = argc == 3 ? std::max(1, sqlite3_value_int(argv[2])) - 1 : 0;
  if (needle.isEmpty()) return sqlite3_result_int(ctx, 0);
  const qsizetype at = hay.indexOf(needle, from, Qt::CaseInsensitive);
  sqlite3_result_int(ctx, at < 0 ? 0 : int(at) + 1);
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**) {
  resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

int authorize(void* user, int action, const char*, const char*, const char* database, const char*) {
  auto* guard = static_cast<Guard*>(user);
  if (!guard->allowed || !database) return SQLITE_OK;
  switch (action) {
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
      return guard->allowed->contains(QString::fromUtf8(database).toLower()) ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_OK;
  }
}

int progress(void* user) {
  auto* guard = static_cast<Guard*>(user);
  if (guard->deadline.isForever()) return 0;
  if (guard->deadline.hasExpired()) {
    guard->deadlineExpired = true;
    return 1;
  }
  return 0;
}

}  // namespace

int compareText(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = fold(a[i].unicode());
    const char16_t y = fold(b[i].unicode());
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// Iterative wildcard match with one backtrack point for the last '%', over
// characters of any width with their case folded by `fold`.
template <class Ch, class Fold>
bool wildcard(const Ch* pattern, qsizetype np, const Ch* value, qsizetype nv, Ch escape, Fold fold) {
  qsizetype p = 0, v = 0, starP = -1, starV = 0;
  while (v < nv) {
    if (p < np) {
      const Ch c = pattern[p];
      if (c == escape && p + 1 < np) {
        if (fold(pattern[p + 1]) == fold(value[v])) {
          p += 2;
          ++v;
          continue;
        }
      } else if (c == Ch('%')) {
        starP = ++p;
        starV = v;
        continue;
      } else if (c == Ch('_') || fold(c) == fold(value[v])) {
        ++p;
        ++v;
        continue;
      }
    }
    if (starP < 0) return false;
    p = starP;
    v = ++starV;
  }
  while (p < np && pattern[p] == Ch('%')) ++p;
  return p == np;
}

bool ascii(const unsigned char* s, int n) {
  for (int i = 0; i < n; ++i)
    if (s[i] >= 0x80) return false;
  return true;
}

}  // namespace

bool likeMatch(QStringView pattern, QStringView value, QChar escape) {
  return wildcard(pattern.utf16(), pattern.size(), value.utf16(), value.size(), char16_t(escape.unicode()), fold);
}

namespace {

bool likeMatchUtf8(const unsigned char* p, int np, const unsigned char* v, int nv, QChar escape) {
  if (escape.unicode() < 0x80 && ascii(p, np) && ascii(v, nv)) {
    auto foldAscii = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
    return wildcard(p, np, v, nv, static_cast<unsigned char>(escape.unicode()), foldAscii);
  }
  return likeMatch(QString::fromUtf8(reinterpret_cast<const char*>(p), np),
                   QString::fromUtf8(reinterpret_cast<const char*>(v), nv), escape);
}

}  // namespace

void install(sqlite3* db, Guard* guard) {
  sqlite3_create_collation(db, TextCollation, SQLITE_UTF8, nullptr, collateUtf8);
  sqlite3_create_collation(db, TextCollation, SQLITE_UTF16_ALIGNED, nullptr, collate);
  const int det = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
  const int detUtf8 = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "like", 2, detUtf8, nullptr, fnLike, nullptr, nullptr);
  sqlite3_create_function(db, "like", 3, detUtf8, nullptr, fnLike, nullptr, nullptr);
  sqlite3_create_function(db, "upper", 1, det, nullptr, fnUpper, nullptr, nullptr);
  sqlite3_create_function(db, "lower", 1, det, nullptr, fnLower, nullptr, nullptr);
  sqlite3_create_function(db, "year", 1, det, nullptr, fnDatePart<0>, nullptr, nullptr);
  sqlite3_create_function(db, "month", 1, det, nullptr, fnDatePart<1>, nullptr, nullptr);
  sqlite3_create_function(db, "day", 1, det, nullptr, fnDatePart<2>, nullptr, nullptr);
  sqlite3_create_function(db, "len", 1, det, nullptr, fnLen, nullptr, nullptr);
  sqlite3_create_function(db, "charindex", 2, det, nullptr, fnCharindex, nullptr, nullptr);
  sqlite3_create_function(db, "charindex", 3, det, nullptr, fnCharindex, nullptr, nullptr);
  sqlite3_create_function(db, "now", 0, SQLITE_UTF16, nullptr, fnNow, nullptr, nullptr);
  sqlite3_set_authorizer(db, authorize, guard);
  sqlite3_progress_handler(db, 1000, progress, guard);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

}  // namespace db::sqlite
