// The text collation and the functions every embedded statement relies on.
// Built twice from this one source: into the data layer, which registers
// them on each connection it opens, and as the loadable extension
// tarvendo_sqlite (TARVENDO_SQLITE_EXTENSION), with which the sqlite3
// shell opens the catalogs (.load).

#ifdef TARVENDO_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#else
#include <sqlite3.h>
#endif

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/db/sqlite_support.h"

namespace db::sqlite {
namespace {

inline char16_t fold(char16_t c) {
  if (c < 128) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
  return QChar(c).toCaseFolded().unicode();
}

inline unsigned char foldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// The UTF-16 units of a UTF-8 text, one at a time, each case-folded: the
// units compareText() compares. Malformed bytes decode as SQLite decodes
// them when it converts a text to UTF-16.
class FoldedUnits {
 public:
  FoldedUnits(const unsigned char* s, int n) : s_(s), end_(s + n) {}
  bool atEnd() const { return s_ == end_ && low_ == 0; }
  // The next byte when both it and the pending unit are plain ASCII.
  bool nextIsAscii() const { return low_ == 0 && s_ != end_ && *s_ < 0x80; }
  unsigned char takeAscii() { return *s_++; }
  char16_t take() {
    if (low_ != 0) {
      const char16_t u = low_;
      low_ = 0;
      return u;
    }
    char32_t c = *s_++;
    if (c >= 0xC0) {
      c = c >= 0xFE ? 0 : c - (c >= 0xFC ? 0xFC : c >= 0xF8 ? 0xF8 : c >= 0xF0 ? 0xF0 : c >= 0xE0 ? 0xE0 : 0xC0);
      while (s_ != end_ && (*s_ & 0xC0) == 0x80) c = (c << 6) + (*s_++ & 0x3F);
      if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE) c = 0xFFFD;
    }
    if (c <= 0xFFFF) return fold(char16_t(c));
    // Beyond the basic plane: a surrogate pair, which folding leaves as it is.
    low_ = char16_t(0xDC00 + (c & 0x03FF));
    return char16_t(0xD800 + (((c - 0x10000) >> 10) & 0x03FF));
  }

 private:
  const unsigned char* s_;
  const unsigned char* end_;
  char16_t low_ = 0;
};

// The collation of text columns, on the stored UTF-8: the leading run of
// plain ASCII, most texts whole, compares byte by byte with only the
// letters folded; from the first other byte on, unit by unit exactly as
// compareText() does.
int collate(void*, int la, const void* a, int lb, const void* b) {
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  const int n = std::min(la, lb);
  int i = 0;
  for (; i < n; ++i) {
    const unsigned char x = p[i], y = q[i];
    if ((x | y) >= 0x80) break;
    if (x == y) continue;
    const unsigned char fx = foldAscii(x), fy = foldAscii(y);
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  if (i == n) return la == lb ? 0 : (la < lb ? -1 : 1);
  FoldedUnits x(p + i, la - i);
  FoldedUnits y(q + i, lb - i);
  for (;;) {
    while (x.nextIsAscii() && y.nextIsAscii()) {
      const unsigned char u = foldAscii(x.takeAscii());
      const unsigned char v = foldAscii(y.takeAscii());
      if (u != v) return u < v ? -1 : 1;
    }
    if (x.atEnd() || y.atEnd()) return x.atEnd() == y.atEnd() ? 0 : (x.atEnd() ? -1 : 1);
    const char16_t u = x.take();
    const char16_t v = y.take();
    if (u != v) return u < v ? -1 : 1;
  }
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

// UPPER() and LOWER() run on every row of a scan: a text of plain ASCII,
// most of them, has its letters changed on its stored bytes, without a
// conversion; false, nothing done, for any other value.
template <bool Upper>
bool asciiCase(sqlite3_context* ctx, sqlite3_value* v) {
  if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
  const unsigned char* s = sqlite3_value_text(v);
  const int n = sqlite3_value_bytes(v);
  if (!s || !std::all_of(s, s + n, [](unsigned char c) { return c < 0x80; })) return false;
  auto* out = static_cast<char*>(sqlite3_malloc(n + 1));
  if (!out) return false;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = s[i];
    out[i] = char(Upper ? (c >= 'a' && c <= 'z' ? c - 32 : c) : (c >= 'A' && c <= 'Z' ? c + 32 : c));
  }
  out[n] = 0;
  sqlite3_result_text(ctx, out, n, sqlite3_free);
  return true;
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (!asciiCase<true>(ctx, argv[0])) resultText(ctx, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (!asciiCase<false>(ctx, argv[0])) resultText(ctx, argText(argv[0]).toLower());
}

// YEAR(), MONTH(), DAY() of a stored date text "YYYY-MM-DD ...", read off
// its bytes (the functions run on every row of a scan); a text that is no
// valid date gives NULL.
template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const unsigned char* s = sqlite3_value_text(argv[0]);
  const int n = sqlite3_value_bytes(argv[0]);
  const auto digits = [s](int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) {
      if (s[i] < '0' || s[i] > '9') return -1;
      v = v * 10 + (s[i] - '0');
    }
    return v;
  };
  if (!s || n < 10 || s[4] != '-' || s[7] != '-') return sqlite3_result_null(ctx);
  const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  if (y < 0 || m < 0 || d < 0 || !QDate::isValid(y, m, d)) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, Part == 0 ? y : Part == 1 ? m : d);
}

// LEN(): characters without the trailing blanks.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  QString s = argText(argv[0]);
  int n = int(s.size());
  while (n > 0 && s[n - 1] == u' ') --n;
  sqlite3_result_int(ctx, n);
}

// The position of needle in hay (both plain ASCII), letters folded, from
// `from` on; -1 when absent.
int asciiIndexOf(const unsigned char* hay, int nh, const unsigned char* needle, int nn, int from) {
  for (int i = from; i + nn <= nh; ++i) {
    int k = 0;
    while (k < nn && foldAscii(hay[i + k]) == foldAscii(needle[k])) ++k;
    if (k == nn) return i;
  }
  return -1;
}

bool isAscii(const unsigned char* s, int n) {
  for (int i = 0; i < n; ++i)
    if (s[i] >= 0x80) return false;
  return true;
}

// CHARINDEX(needle, haystack[, start]): 1-based position, 0 when absent.
// Plain ASCII texts, most of them, are searched on their stored bytes.
void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const unsigned char* n8 = sqlite3_value_text(argv[0]);
  const int nn = sqlite3_value_bytes(argv[0]);
  const unsigned char* h8 = sqlite3_value_text(argv[1]);
  const int nh = sqlite3_value_bytes(argv[1]);
  if (n8 && h8 && isAscii(n8, nn) && isAscii(h8, nh)) {
    const int from = argc == 3 ? std::max(1, sqlite3_value_int(argv[2])) - 1 : 0;
    if (nn == 0) return sqlite3_result_int(ctx, 0);
    const int at = asciiIndexOf(h8, nh, n8, nn, from);
    return sqlite3_result_int(ctx, at < 0 ? 0 : at + 1);
  }
  const QString needle = argText(argv[0]);
  const QString hay = argText(argv[1]);
  int from = argc == 3 ? std::max(1, sqlite3_value_int(argv[2])) - 1 : 0;
  if (needle.isEmpty()) return sqlite3_result_int(ctx, 0);
  const qsizetype at = hay.indexOf(needle, from, Qt::CaseInsensitive);
  sqlite3_result_int(ctx, at < 0 ? 0 : int(at) + 1);
}

// VALORDIGITOS(): the number a text of digits alone writes, leading zeros
// or not; NULL for any other text and for more than 18 significant digits.
void fnValordigitos(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const auto* t = sqlite3_value_text(argv[0]);
  const int n = sqlite3_value_bytes(argv[0]);
  if (n == 0) return sqlite3_result_null(ctx);
  qint64 v = 0;
  int significativos = 0;
  for (int i = 0; i < n; ++i) {
    const int d = t[i] - '0';
    if (d < 0 || d > 9) return sqlite3_result_null(ctx);
    if (v != 0 || d != 0) ++significativos;
    v = v * 10 + d;
    if (significativos > 18) return sqlite3_result_null(ctx);
  }
  sqlite3_result_int64(ctx, v);
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**) {
  // Written by hand: every versioned row's write asks for it.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                              t.minute(), t.second());
  sqlite3_result_text(ctx, text, n, SQLITE_TRANSIENT);
}

// A text the connection's guard keeps, as a function's result; empty
// without a guard (the sqlite3 shell).
template <QByteArray Guard::*text>
void fnGuardText(sqlite3_context* ctx, int, sqlite3_value**) {
  const auto* g = static_cast<const Guard*>(sqlite3_user_data(ctx));
  if (!g) {
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    return;
  }
  sqlite3_result_text(ctx, (g->*text).constData(), int((g->*text).size()), SQLITE_TRANSIENT);
}

// Whether the statement finds a row with the deletion's values bound;
// false with `failed` set when it cannot run.
bool finds(sqlite3* db, const QByteArray& sql, const NamedDeletion& d, QString& failed) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
    failed = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return false;
  }
  for (size_t i = 0; i < d.values.size(); ++i) sqlite3_bind_value(st, int(i) + 1, d.values[i].get());
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) failed = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(st);
  return rc == SQLITE_ROW;
}

// The refusal of one deletion, or empty. A naming table this connection
// does not reach (its catalog not attached) names nothing here.
QString refusalOf(sqlite3* db, Guard& g, const NamedDeletion& d) {
  // The look-ups name catalogs of their own: the statement under way may not.
  const QSet<QString>* allowed = g.allowed;
  g.allowed = nullptr;
  QString failed, refusal;
  if (!finds(db, d.lookup, d, failed) && failed.isEmpty())
    for (const auto& [text, sql] : d.namings) {
      failed.clear();
      if (finds(db, sql, d, failed)) {
        refusal = text;
        break;
      }
    }
  g.allowed = allowed;
  return refusal;
}

// NOMEADA(n, look-up, v1..vn, refusal, look-up, ...): a named row deleted.
// Outside a transaction its namings are looked at at once, inside one at
// commit (checkNamed).
void fnNomeada(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* g = static_cast<Guard*>(sqlite3_user_data(ctx));
  sqlite3_result_null(ctx);
  if (!g) return;
  const int n = argc > 0 ? sqlite3_value_int(argv[0]) : -1;
  if (n < 0 || argc < 2 + n || (argc - 2 - n) % 2 != 0) {
    sqlite3_result_error(ctx, "nomeada(): argumentos", -1);
    return;
  }
  const auto text = [](sqlite3_value* v) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
  };
  NamedDeletion d;
  d.lookup = text(argv[1]);
  for (int i = 0; i < n; ++i) d.values.emplace_back(sqlite3_value_dup(argv[2 + i]));
  for (int i = 2 + n; i < argc; i += 2) d.namings.push_back({QString::fromUtf8(text(argv[i])), text(argv[i + 1])});
  sqlite3* db = sqlite3_context_db_handle(ctx);
  if (!sqlite3_get_autocommit(db)) {
    g->named.push_back(std::move(d));
    return;
  }
  if (const QString r = refusalOf(db, *g, d); !r.isEmpty()) {
    const QByteArray u = r.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
    sqlite3_result_error_code(ctx, SQLITE_CONSTRAINT_FUNCTION);
  }
}

// NOMEIA(refusal, look-up, v1..vn): a row written naming another; the
// look-up, given the values, finds the named row or the write is refused.
void fnNomeia(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* g = static_cast<Guard*>(sqlite3_user_data(ctx));
  sqlite3_result_null(ctx);
  if (!g) return;
  if (argc < 3) {
    sqlite3_result_error(ctx, "nomeia(): argumentos", -1);
    return;
  }
  const auto text = [](sqlite3_value* v) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
  };
  NamedDeletion d;
  for (int i = 2; i < argc; ++i) d.values.emplace_back(sqlite3_value_dup(argv[i]));
  sqlite3* db = sqlite3_context_db_handle(ctx);
  // The look-up names a catalog of its own: the statement under way may not.
  const QSet<QString>* allowed = g->allowed;
  g->allowed = nullptr;
  QString failed;
  const bool found = finds(db, text(argv[1]), d, failed);
  g->allowed = allowed;
  if (found) return;
  const QByteArray u = failed.isEmpty() ? text(argv[0]) : failed.toUtf8();
  sqlite3_result_error(ctx, u.constData(), int(u.size()));
  if (failed.isEmpty()) sqlite3_result_error_code(ctx, SQLITE_CONSTRAINT_FOREIGNKEY);
}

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

bool likeMatchUtf8(const unsigned char* p, int np, const unsigned char* v, int nv, QChar escape) {
  if (escape.unicode() < 0x80 && ascii(p, np) && ascii(v, nv))
    return wildcard(p, np, v, nv, static_cast<unsigned char>(escape.unicode()), foldAscii);
  return likeMatch(QString::fromUtf8(reinterpret_cast<const char*>(p), np),
                   QString::fromUtf8(reinterpret_cast<const char*>(v), nv), escape);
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

bool likeMatch(QStringView pattern, QStringView value, QChar escape) {
  return wildcard(pattern.utf16(), pattern.size(), value.utf16(), value.size(), char16_t(escape.unicode()), fold);
}

int registerFunctions(sqlite3* db, Guard* guard) {
  const int det = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
  const int detUtf8 = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  int rc = sqlite3_create_collation(db, TextCollation, SQLITE_UTF8, nullptr, collate);
  auto add = [&](const char* name, int args, int flags, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
    if (rc == SQLITE_OK) rc = sqlite3_create_function(db, name, args, flags, nullptr, fn, nullptr, nullptr);
  };
  add("like", 2, detUtf8, fnLike);
  add("like", 3, detUtf8, fnLike);
  add("upper", 1, det, fnUpper);
  add("lower", 1, det, fnLower);
  add("year", 1, det, fnDatePart<0>);
  add("month", 1, det, fnDatePart<1>);
  add("day", 1, det, fnDatePart<2>);
  add("len", 1, det, fnLen);
  add("charindex", 2, det, fnCharindex);
  add("charindex", 3, det, fnCharindex);
  add("valordigitos", 1, detUtf8, fnValordigitos);
  add("now", 0, SQLITE_UTF16, fnNow);
  // ESCRITOR(): who writes through the connection (the writer kept with a
  // row's version); DESFAZER(): the named undo in force (named_undo.h),
  // which the final-row triggers let through. Empty where nobody said.
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(db, "escritor", 0, SQLITE_UTF8, guard, fnGuardText<&Guard::writer>, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(db, "desfazer", 0, SQLITE_UTF8, guard, fnGuardText<&Guard::undo>, nullptr, nullptr);
  // LIVRE(): the namings the writing road frees (free_naming.h), which the
  // naming triggers let through.
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(db, "livre", 0, SQLITE_UTF8, guard, fnGuardText<&Guard::freeNamings>, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_create_function(db, "nomeada", -1, SQLITE_UTF8, guard, fnNomeada, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_create_function(db, "nomeia", -1, SQLITE_UTF8, guard, fnNomeia, nullptr, nullptr);
  return rc;
}

void NamedDeletion::FreeValue::operator()(sqlite3_value* v) const { sqlite3_value_free(v); }

QString checkNamed(sqlite3* db, Guard& guard) {
  std::vector<NamedDeletion> named = std::move(guard.named);
  guard.named.clear();
  for (const NamedDeletion& d : named)
    if (QString r = refusalOf(db, guard, d); !r.isEmpty()) return r;
  return {};
}

}  // namespace db::sqlite

#ifdef TARVENDO_SQLITE_EXTENSION
// The entry point the sqlite3 shell finds from the file name tarvendo_sqlite.
extern "C" __attribute__((visibility("default"))) int sqlite3_tarvendosqlite_init(sqlite3* db, char**,
                                                                                  const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  return db::sqlite::registerFunctions(db);
}
#endif
