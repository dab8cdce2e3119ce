#pragma once
// What SQLite needs to compare and compute as the layer's dialect says:
// the Unicode case-insensitive collation of text columns, LIKE/UPPER/LOWER
// over Unicode, the portable date and text functions (sqlite_functions.cpp,
// also the loadable extension tarvendo_sqlite), the catalog guard
// (authorizer) and the time limit (progress handler).

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace db::sqlite {

// Name of the collation every text column is declared with.
inline constexpr const char* TextCollation = "unicode_nocase";

// A named row deleted inside a transaction (schema.h, Naming): checked at
// commit, when the rows that name it have had their chance to go too.
struct NamedDeletion {
  struct FreeValue {
    void operator()(sqlite3_value* v) const;
  };
  QByteArray lookup;  // the table's row by the values
  std::vector<std::unique_ptr<sqlite3_value, FreeValue>> values;
  std::vector<std::pair<QString, QByteArray>> namings;  // (refusal, a naming row by the values)
};

// Guard state of one physical connection. While `allowed` is set, a
// statement may only touch the catalogs it lists.
struct Guard {
  const QSet<QString>* allowed = nullptr;
  QDeadlineTimer deadline = QDeadlineTimer::Forever;
  bool deadlineExpired = false;
  QByteArray writer;  // ESCRITOR(): who writes through the connection, UTF-8
  QByteArray undo;    // DESFAZER(): the named undo in force (named_undo.h), UTF-8
  QByteArray freeNamings;  // LIVRE(): the namings the writing road frees (free_naming.h), UTF-8
  // NOMEADA(): the named rows the open transaction deleted.
  std::vector<NamedDeletion> named;
};

// The refusal of the first named row deleted that no row of its table
// holds any more while another row names it (empty: none); the record goes.
QString checkNamed(sqlite3* db, Guard& guard);

// Registers collation, functions, authorizer and progress handler on `db`.
void install(sqlite3* db, Guard* guard);
// Registers the collation and the functions alone (ESCRITOR() reading the
// guard's writer, empty without one); an SQLite result code.
int registerFunctions(sqlite3* db, Guard* guard = nullptr);

// Compares two texts as the collation does (for tests and the layer).
int compareText(QStringView a, QStringView b);
// LIKE as the layer runs it: case-insensitive, `%`, `_`, escape character.
bool likeMatch(QStringView pattern, QStringView value, QChar escape = u'\\');

}  // namespace db::sqlite
