/*
 * Turns a statement of the program's dialect into SQLite or PostgreSQL text in one pass over its
 * tokens. The text is first cut into tokens closed by an End token, which lets later code look
 * ahead without bounds checks. The translator then writes token after token, quoting names, adding
 * catalogs to tables and using the parenthesis depth to tell which list a comma belongs to. The
 * splitter uses the same tokens but slices the original text by their positions. Locking clauses
 * are cut off before translation and put back for PostgreSQL.
 */
#include "platform/db/sql_translator.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "platform/db/error.h"

namespace db {
namespace {

enum class Tok { Word, Ident, String, NString, Number, Param, Op, End };

struct Token {
  Tok kind = Tok::End;
  QString text;  // Word: as written; Ident: the name without quotes; others: as written
  bool spaceBefore = false;
  int begin = 0, end = 0;  // where it stands in the statement's text
};

// The whole statement goes into the error beside the reason. Being noreturn, a call can end a
// branch that would otherwise have to yield a value.
[[noreturn]] void fail(const QString& sql, const QString& why) {
  throw DbError(err::CommandError, QStringLiteral("SQL fora do dialeto: %1").arg(why), sql);
}

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Whitespace and comments yield no token; they survive as spaceBefore on the token that follows.
// Throws for an unclosed comment, text or name, a malformed number, or a character the dialect
// lacks.
std::vector<Token> tokenize(const QString& sql) {
  std::vector<Token> out;
  const int n = sql.size();
  int i = 0;
  bool space = false;
  auto push = [&](Tok k, QString t) {
    out.push_back(Token{k, std::move(t), space});
    space = false;
  };
  while (i < n) {
    const int start = i;
    // One round adds at most one token, so comparing sizes at its end tells whether there is a
    // span to fill in.
    const size_t before = out.size();
    const QChar c = sql[i];
    if (c.isSpace()) {
      space = true;
      ++i;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n') ++i;
      space = true;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const int end = sql.indexOf(QLatin1String("*/"), i + 2);
      if (end < 0) fail(sql, QStringLiteral("comentário sem fim"));
      i = end + 2;
      space = true;
    } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && sql[i + 1] == u'\'')) {
      const bool national = c != u'\'';
      int j = i + (national ? 2 : 1);
      QString body;
      for (;;) {
        if (j >= n) fail(sql, QStringLiteral("texto sem aspa de fechamento"));
        // A doubled quote is one quote of the value: 'it''s' is kept as it's, and quoteString()
        // doubles the quote again on output.
        if (sql[j] == u'\'') {
          if (j + 1 < n && sql[j + 1] == u'\'') {
            body += u'\'';
            j += 2;
            continue;
          }
          break;
        }
        body += sql[j++];
      }
      push(national ? Tok::NString : Tok::String, body);
      i = j + 1;
    } else if (c == u'[' || c == u'"') {
      const QChar close = c == u'[' ? u']' : u'"';
      int j = i + 1;
      QString name;
      for (;;) {
        if (j >= n) fail(sql, QStringLiteral("nome sem fechamento"));
        if (sql[j] == close) {
          // The closing mark doubled stands for itself, so [a]]b] names a]b.
          if (j + 1 < n && sql[j + 1] == close) {
            name += close;
            j += 2;
            continue;
          }
          break;
        }
        name += sql[j++];
      }
      if (name.isEmpty()) fail(sql, QStringLiteral("nome vazio"));
      push(Tok::Ident, name);
      i = j + 1;
    } else if (isWordStart(c)) {
      int j = i + 1;
      while (j < n && isWordChar(sql[j])) ++j;
      push(Tok::Word, sql.mid(i, j - i));
      i = j;
    } else if (c.isDigit() ||
               (c == u'.' && i + 1 < n && sql[i + 1].isDigit() && (out.empty() || out.back().kind == Tok::Op || space))) {
      // A leading point starts a number at the beginning of the text, after an operator or after a
      // space; otherwise it is the separator of a dotted name.
      int j = i;
      while (j < n && sql[j].isDigit()) ++j;
      if (j < n && sql[j] == u'.') {
        ++j;
        while (j < n && sql[j].isDigit()) ++j;
      }
      // An e belongs to the number when a digit follows it, with or without a sign: 1e-3 is one
      // token, while 1e leaves the e over and the check below refuses it.
      if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
        int k = j + 1;
        if (k < n && (sql[k] == u'+' || sql[k] == u'-')) ++k;
        if (k < n && sql[k].isDigit()) {
          j = k;
          while (j < n && sql[j].isDigit()) ++j;
        }
      }
      if (j < n && isWordChar(sql[j])) fail(sql, QStringLiteral("número malformado"));
      push(Tok::Number, sql.mid(i, j - i));
      i = j;
    } else if (c == u'?') {
      push(Tok::Param, QStringLiteral("?"));
      ++i;
    } else {
      static const char* const two[] = {"<>", "!=", "<=", ">=", "||"};
      QString op;
      // Pairs are tried before single characters, or <= would come out as two tokens.
      for (const char* t : two)
        if (sql.mid(i, 2) == QLatin1String(t)) op = QLatin1String(t);
      if (op.isEmpty()) {
        if (!QStringLiteral("=<>+-*/%(),.;").contains(c)) fail(sql, QStringLiteral("caractere inesperado '%1'").arg(c));
        op = c;
      }
      push(Tok::Op, op);
      i += op.size();
    }
    if (out.size() > before) {
      out.back().begin = start;
      out.back().end = i;
    }
  }
  // The closing token has an empty span at the end of the text, so a slice that begins at it is
  // empty.
  out.push_back(Token{Tok::End, {}, true, n, n});
  return out;
}

// A bare word listed here cannot be an alias or part of a dotted name; to serve as one it must be
// quoted, as in [first].
const QSet<QString>& keywords() {
  static const QSet<QString> k = [] {
    QSet<QString> s;
    for (const char* w : {"SELECT",  "DISTINCT", "ALL",     "FROM",    "WHERE",     "AND",    "OR",        "NOT",    "NULL",
                          "IS",      "IN",       "LIKE",    "ESCAPE",  "BETWEEN",   "EXISTS", "ORDER",     "BY",     "GROUP",
                          "HAVING",  "ASC",      "DESC",    "LIMIT",   "OFFSET",    "UNION",  "INTERSECT", "EXCEPT", "INSERT",
                          "INTO",    "VALUES",   "UPDATE",  "SET",     "DELETE",    "JOIN",   "INNER",     "LEFT",   "RIGHT",
                          "OUTER",   "FULL",     "CROSS",   "ON",      "AS",        "CASE",   "WHEN",      "THEN",   "ELSE",
                          "END",     "TRUE",     "FALSE",   "DEFAULT", "RETURNING", "CAST",   "NULLS",     "FIRST",  "LAST",
                          "COLLATE", "INTEGER",  "INT",     "BIGINT",  "SMALLINT",  "TEXT",   "REAL",      "DOUBLE", "PRECISION",
                          "NUMERIC", "DECIMAL",  "VARCHAR", "CHAR",    "BOOLEAN",   "DATE",   "TIMESTAMP", "FLOAT"})
      s.insert(QString::fromLatin1(w));
    // INSERT ... ON CONFLICT DO NOTHING, which both backends speak.
    for (const char* w : {"CONFLICT", "DO", "NOTHING"}) s.insert(QString::fromLatin1(w));
    return s;
  }();
  return k;
}

bool isKeyword(const Token& t) { return t.kind == Tok::Word && keywords().contains(t.text.toUpper()); }
// Looks at Word tokens alone, so a quoted [order] does not pass for the keyword.
bool isKw(const Token& t, const char* kw) {
  return t.kind == Tok::Word && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
}
bool isOp(const Token& t, const char* op) { return t.kind == Tok::Op && t.text == QLatin1String(op); }
bool isNamePart(const Token& t) { return t.kind == Tok::Ident || (t.kind == Tok::Word && !isKeyword(t)); }

// Serves one run(): the position, the output and the counters are not reset afterwards.
class Translator {
 public:
  Translator(Backend backend, const QString& catalog, const QString& sql)
      : backend_(backend), catalog_(catalog.toLower()), sql_(sql), toks_(tokenize(sql)) {}

  Translation run() {
    Translation tr;
    const Token& first = toks_[0];
    tr.isSelect = isKw(first, "SELECT");
    while (toks_[pos_].kind != Tok::End) step();
    // The end of the text also ends an ORDER BY. Every depth lies above -1, so the list at depth 0
    // is closed too.
    closeOrderItems(-1);
    if (depth_ != 0) fail(sql_, QStringLiteral("parênteses desbalanceados"));
    tr.text = out_;
    tr.catalogs = catalogs_;
    // The table is reported just when the statement has one SELECT and one table and nothing
    // marked it complex; otherwise both names stay empty.
    if (tr.isSelect && selects_ == 1 && tables_ == 1 && !complex_) {
      tr.singleCatalog = firstCatalog_;
      tr.singleTable = firstTable_;
    }
    return tr;
  }

 private:
  // Whitespace of any length before a token, comments included, shrinks to one space, and none is
  // written at the start.
  void put(const QString& text, bool space) {
    if (space && !out_.isEmpty()) out_ += u' ';
    out_ += text;
  }

  // A dotted name starting at pos_: returns its parts ("" for the empty
  // middle of `catalog..table`) and moves past it.
  QStringList readName() {
    QStringList parts;
    parts << toks_[pos_].text;
    ++pos_;
    while (isOp(toks_[pos_], ".")) {
      // For cat..items this adds an empty part and stops at the second point, which the next round
      // reads together with items. The result has three parts, just as cat.dbo.items does.
      if (isOp(toks_[pos_ + 1], ".")) {  // catalog..table
        parts << QString();
        ++pos_;
        continue;
      }
      if (isNamePart(toks_[pos_ + 1])) {
        parts << toks_[pos_ + 1].text;
        pos_ += 2;
      } else if (isOp(toks_[pos_ + 1], "*")) {
        parts << QStringLiteral("*");
        pos_ += 2;
        break;
      } else {
        fail(sql_, QStringLiteral("nome incompleto"));
      }
    }
    return parts;
  }

  // Writes a table with its catalog and alias. With the default catalog sales, [Order Items] o
  // becomes "sales"."order items" "o".
  void tableReference(bool space) {
    QStringList parts = readName();
    QString catalog, table;
    if (parts.size() == 1) {
      catalog = catalog_;
      table = parts[0];
    } else if (parts.size() == 2) {
      catalog = parts[0];
      table = parts[1];
    } else if (parts.size() == 3) {
      catalog = parts[0];
      // The middle part, empty or not, is dropped.
      table = parts[2];
    } else {
      fail(sql_, QStringLiteral("nome de tabela com partes demais"));
    }
    if (catalog.isEmpty() || table.isEmpty() || table == QLatin1String("*"))
      fail(sql_, QStringLiteral("nome de tabela inválido"));
    catalog = catalog.toLower();
    catalogs_.insert(catalog);
    // The first table is the one remembered; the count tells run() whether others followed.
    if (tables_++ == 0) {
      firstCatalog_ = catalog;
      firstTable_ = table.toLower();
    }
    put(quoteIdentifier(catalog) + u'.' + quoteIdentifier(table), space);
    // Optional alias.
    if (isKw(toks_[pos_], "AS")) {
      put(QStringLiteral("AS"), true);
      ++pos_;
      if (!isNamePart(toks_[pos_])) fail(sql_, QStringLiteral("apelido esperado depois de AS"));
      put(quoteIdentifier(toks_[pos_].text), true);
      ++pos_;
    } else if (isNamePart(toks_[pos_]) && !isOp(toks_[pos_ + 1], "(")) {
      put(quoteIdentifier(toks_[pos_].text), true);
      ++pos_;
    }
  }

  // Forgets the FROM lists open at this depth or deeper, so that a later comma there, as in ORDER
  // BY a, b, does not announce a table.
  void endFromLists(int atDepth) {
    while (!fromDepths_.empty() && fromDepths_.back() >= atDepth) fromDepths_.pop_back();
  }

  // ORDER BY items on PostgreSQL place NULLs as SQLite does: first when
  // ascending, last when descending.
  void closeOrderItems(int downToDepth) {
    while (!orders_.empty() && orders_.back().depth > downToDepth) {
      finishOrderItem();
      orders_.pop_back();
    }
  }
  void finishOrderItem() {
    // SQLite already sorts this way, so its text needs no addition.
    if (backend_ != Backend::Postgres || orders_.empty()) return;
    auto& o = orders_.back();
    // An item that states its own NULLS placement, or has no tokens, is left as written; the state
    // starts afresh for the next item.
    if (!o.hasTokens || o.sawNulls) {
      o = OrderState{o.depth};
      return;
    }
    // Goes to the end of the output, so it must run before the token that ends the item is
    // written. ORDER BY a, b DESC becomes ORDER BY "a" NULLS FIRST, "b" DESC NULLS LAST.
    out_ += o.lastDesc ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    o = OrderState{o.depth};
  }

  void step() {
    Token& t = toks_[pos_];
    // This bookkeeping comes before the token is written. Tokens deeper than the ORDER BY do not
    // count, so the comma in ORDER BY COALESCE(a, b) ends no item.
    if (!orders_.empty() && orders_.back().depth == depth_) {
      auto& o = orders_.back();
      if (isOp(t, ",")) {
        finishOrderItem();
      } else if (isKw(t, "LIMIT") || isKw(t, "OFFSET") || isKw(t, "UNION") || isKw(t, "EXCEPT") || isKw(t, "INTERSECT") ||
                 isKw(t, "RETURNING") || isOp(t, ";")) {
        finishOrderItem();
        orders_.pop_back();
      } else if (!isOp(t, ")")) {
        o.hasTokens = true;
        // Set anew by each token, so it ends up true when DESC is the last word of the item.
        o.lastDesc = isKw(t, "DESC");
        if (isKw(t, "NULLS")) o.sawNulls = true;
      }
    }

    switch (t.kind) {
      case Tok::String:
        put(quoteString(t.text), t.spaceBefore);
        ++pos_;
        return;
      case Tok::NString:
        // N'True' and N'False' are flags and become boolean literals; 'True' without the N stays a
        // text.
        if (t.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
          put(QStringLiteral("TRUE"), t.spaceBefore);
        else if (t.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
          put(QStringLiteral("FALSE"), t.spaceBefore);
        else
          put(quoteString(t.text), t.spaceBefore);
        ++pos_;
        return;
      case Tok::Number:
      case Tok::Param:
        put(t.text, t.spaceBefore);
        ++pos_;
        return;
      case Tok::Op:
        op(t);
        return;
      case Tok::Ident:
        name(t);
        return;
      case Tok::Word:
        // Keywords are sorted out first. While a table is expected, a word before a parenthesis is
        // that table and not a function, as in INSERT INTO t(a, b).
        if (isKeyword(t))
          keyword(t);
        else if (!expectTable_ && isOp(toks_[pos_ + 1], "("))
          function(t);
        else
          name(t);
        return;
      case Tok::End:
        return;
    }
  }

  void op(const Token& t) {
    if (isOp(t, ";")) {
      // Nothing but more semicolons may follow a semicolon, and none of them reaches the output.
      for (size_t k = pos_ + 1; k < toks_.size(); ++k)
        if (toks_[k].kind != Tok::End && !isOp(toks_[k], ";")) fail(sql_, QStringLiteral("um comando por vez"));
      ++pos_;
      return;
    }
    if (isOp(t, "(")) {
      ++depth_;
      if (expectTable_) {  // a sub-select in place of a table
        expectTable_ = false;
        complex_ = true;
      }
    } else if (isOp(t, ")")) {
      // Comes before the depth drops and the parenthesis is written: an ORDER BY inside the
      // parentheses must get its NULLS placement within them.
      closeOrderItems(depth_ - 1);
      endFromLists(depth_);
      --depth_;
      if (depth_ < 0) fail(sql_, QStringLiteral("parênteses desbalanceados"));
    } else if (isOp(t, ",") && !fromDepths_.empty() && fromDepths_.back() == depth_) {
      // A comma at the depth of an open FROM list leads to another table, as in FROM a, b; one
      // inside a function's arguments lies deeper and does not.
      expectTable_ = true;
      complex_ = true;
    }
    put(t.text, t.spaceBefore);
    ++pos_;
  }

  void name(const Token& t) {
    if (expectTable_) {
      expectTable_ = false;
      tableReference(t.spaceBefore);
      return;
    }
    // In a || b LIKE ? the pattern applies to the joined text and not to b, so a column after such
    // an operator is written without the cast.
    const bool operand = pos_ == 0 || !isOperator(toks_[pos_ - 1]);
    const QStringList parts = readName();
    QStringList quoted;
    for (const QString& p : parts) quoted << (p == QLatin1String("*") ? p : quoteIdentifier(p));
    const QString column = quoted.join(u'.');
    // A column matched by LIKE on PostgreSQL: as text under ILIKE, which
    // compares as citext's LIKE does and which a trigram index on the
    // column's text serves.
    const bool like = isKw(toks_[pos_], "LIKE") || (isKw(toks_[pos_], "NOT") && isKw(toks_[pos_ + 1], "LIKE"));
    if (backend_ == Backend::Postgres && operand && like) {
      put(QStringLiteral("CAST(%1 AS text)").arg(column), t.spaceBefore);
      // Carries the choice over a NOT to the LIKE itself: [nome] NOT LIKE ? becomes CAST("nome" AS
      // text) NOT ILIKE ?. Since LIKE is known to follow, the flag cannot reach a later one.
      ilike_ = true;
      return;
    }
    put(column, t.spaceBefore);
  }

  // An operator that binds its operands tighter than LIKE does.
  static bool isOperator(const Token& t) {
    for (const char* op : {"||", "+", "-", "*", "/", "%"})
      if (isOp(t, op)) return true;
    return false;
  }
  // Whether the keyword at `at` continues "IS [NOT] DISTINCT FROM".
  bool inDistinctFrom(size_t at) const {
    // Walks back from the keyword: in a IS NOT DISTINCT FROM b, FROM leads over DISTINCT and NOT
    // to IS. Taken for an ordinary FROM, it would make b a table.
    size_t i = at;
    if (isKw(toks_[i], "FROM")) {
      if (i == 0) return false;
      --i;
    }
    if (!isKw(toks_[i], "DISTINCT") || i == 0) return false;
    --i;
    if (isKw(toks_[i], "NOT") && i > 0) --i;
    return isKw(toks_[i], "IS");
  }

  void function(const Token& t) {
    const QString upper = t.text.toUpper();
    if (upper == QLatin1String("NOW") && isOp(toks_[pos_ + 2], ")")) {
      // Both forms give local time without fractions of a second. The name and its two parentheses
      // are consumed together.
      put(backend_ == Backend::Postgres ? QStringLiteral("LOCALTIMESTAMP(0)") : QStringLiteral("now()"), t.spaceBefore);
      pos_ += 3;
      return;
    }
    if (upper == QLatin1String("COUNT") || upper == QLatin1String("SUM") || upper == QLatin1String("MAX") ||
        upper == QLatin1String("MIN") || upper == QLatin1String("AVG"))
      complex_ = true;  // an aggregate's rows are not table rows
    // The name goes out unquoted; its parentheses and arguments pass through step() like any other
    // tokens.
    put(t.text.toLower(), t.spaceBefore);
    ++pos_;
  }

  // Writes the keyword in upper case and notes what it changes for the tokens after it: whether a
  // table comes next, which lists end, and whether the rows still match one table's rows.
  void keyword(const Token& t) {
    const QString kw = t.text.toUpper();
    if (kw == QLatin1String("LIKE") && ilike_) {
      ilike_ = false;
      put(QStringLiteral("ILIKE"), t.spaceBefore);
      ++pos_;
      return;
    }
    // The null-safe comparison "a IS [NOT] DISTINCT FROM b" names no table.
    if ((kw == QLatin1String("DISTINCT") || kw == QLatin1String("FROM")) && inDistinctFrom(pos_)) {
      put(kw, t.spaceBefore);
      ++pos_;
      return;
    }
    put(kw, t.spaceBefore);
    ++pos_;
    if (kw == QLatin1String("SELECT")) {
      ++selects_;
      // A SELECT inside parentheses is a sub-select, which rules out a single table.
      if (depth_ > 0) complex_ = true;
    } else if (kw == QLatin1String("FROM")) {
      expectTable_ = true;
      // The depth is pushed once, even when a second FROM comes at the same depth, as after UNION.
      if (fromDepths_.empty() || fromDepths_.back() != depth_) fromDepths_.push_back(depth_);
    } else if (kw == QLatin1String("JOIN")) {
      expectTable_ = true;
      complex_ = true;
    } else if (kw == QLatin1String("INTO") || kw == QLatin1String("UPDATE")) {
      // No FROM list is opened here: one table follows, and the commas after it separate columns
      // or assignments.
      expectTable_ = true;
    } else if (kw == QLatin1String("DISTINCT") || kw == QLatin1String("GROUP") || kw == QLatin1String("HAVING") ||
               kw == QLatin1String("UNION") || kw == QLatin1String("EXCEPT") || kw == QLatin1String("INTERSECT")) {
      complex_ = true;
      endFromLists(depth_);
    } else if (kw == QLatin1String("WHERE") || kw == QLatin1String("ON") || kw == QLatin1String("SET") ||
               kw == QLatin1String("VALUES") || kw == QLatin1String("LIMIT") || kw == QLatin1String("RETURNING")) {
      endFromLists(depth_);
    } else if (kw == QLatin1String("ORDER") && isKw(toks_[pos_], "BY")) {
      endFromLists(depth_);
      // BY is consumed along with ORDER so that it does not count as a token of the first item.
      put(QStringLiteral("BY"), true);
      ++pos_;
      orders_.push_back(OrderState{depth_});
    }
  }

  static QString quoteString(const QString& s) {
    QString r = s;
    r.replace(u'\'', QLatin1String("''"));
    return u'\'' + r + u'\'';
  }

  struct OrderState {
    int depth = 0;
    bool hasTokens = false;
    bool lastDesc = false;
    bool sawNulls = false;
  };

  Backend backend_;
  QString catalog_;
  // A reference, so the caller's statement must outlive this object.
  const QString& sql_;
  std::vector<Token> toks_;
  size_t pos_ = 0;
  QString out_;
  int depth_ = 0;
  bool expectTable_ = false;
  bool ilike_ = false;  // the next LIKE is written ILIKE
  // Depths of the FROM lists still open, the innermost last.
  std::vector<int> fromDepths_;
  // One entry for each ORDER BY still open, so that a sub-select's sorting does not disturb the
  // outer one.
  std::vector<OrderState> orders_;
  QSet<QString> catalogs_;
  int selects_ = 0;
  int tables_ = 0;
  // Once set it stays set: the result's rows cannot be tied to rows of a single table.
  bool complex_ = false;
  QString firstCatalog_, firstTable_;
};

}  // namespace

QString quoteIdentifier(const QString& name) {
  // Quoted names are case-sensitive in PostgreSQL, so one spelling for all of them is what lets
  // [Valor Total] and [valor total] meet as "valor total".
  QString n = name.toLower();
  n.replace(u'"', QLatin1String("\"\""));
  return u'"' + n + u'"';
}

QString escapeLike(const QString& value) {
  QString r;
  r.reserve(value.size());
  for (QChar c : value) {
    // The backslash is escaped as well, or one in the value would act on the character after it:
    // 50%_a becomes 50\%\_a.
    if (c == u'%' || c == u'_' || c == u'\\') r += u'\\';
    r += c;
  }
  return r;
}

std::optional<SelectParts> splitSelect(const QString& sql) {
  std::vector<Token> t;
  try {
    t = tokenize(sql);
  } catch (const DbError&) {
    // Text outside the dialect is an answer here, not an error for the caller.
    return std::nullopt;
  }
  if (!isKw(t[0], "SELECT")) return std::nullopt;
  SelectParts p;
  size_t i = 1;
  int depth = 0;
  for (; t[i].kind != Tok::End; ++i) {
    const Token& k = t[i];
    if (isOp(k, "(")) ++depth;
    if (isOp(k, ")")) --depth;
    // A FROM inside parentheses belongs to a sub-select in the list and does not end it.
    if (depth == 0 && isKw(k, "FROM")) break;
    if (k.kind == Tok::Param) p.columnsBind = true;
    if (isOp(k, "*")) p.readsAll = true;
    if (isNamePart(k) && !isOp(t[i + 1], "(")) p.names << k.text;
  }
  // Either no FROM was found or nothing stands between SELECT and FROM.
  if (t[i].kind == Tok::End || i == 1) return std::nullopt;
  // Cut from the original, so spacing and case stay as written: in SELECT a, b FROM t the list
  // runs from position 7 to 11, giving "a, b".
  p.columns = sql.mid(t[1].begin, t[i - 1].end - t[1].begin);
  // The table: a dotted name, then its alias.
  const size_t first = ++i;
  if (!isNamePart(t[i])) return std::nullopt;
  // Moves past each point and the name after it; for cat..items the first point is passed alone.
  for (++i; isOp(t[i], "."); ++i)
    if (isNamePart(t[i + 1])) ++i;
  if (isKw(t[i], "AS")) {
    if (!isNamePart(t[i + 1])) return std::nullopt;
    p.alias = t[i + 1].text;
    i += 2;
  } else if (isNamePart(t[i]) && !isOp(t[i + 1], "(")) {
    p.alias = t[i].text;
    ++i;
  }
  p.table = sql.mid(t[first].begin, t[i - 1].end - t[first].begin);
  // Starts at the first token after the table and alias; when none is left this is empty.
  p.rest = sql.mid(t[i].begin);
  // ORDER BY 2: a column by its number.
  depth = 0;
  bool ordering = false;
  for (; t[i].kind != Tok::End; ++i) {
    if (isOp(t[i], "(")) ++depth;
    if (isOp(t[i], ")")) --depth;
    if (depth != 0) continue;
    if (isKw(t[i], "ORDER") && isKw(t[i + 1], "BY")) {
      ordering = true;
      // Now on BY, so the next token is the first one of the sort list.
      ++i;
      if (t[i + 1].kind == Tok::Number) p.ordersByPosition = true;
    } else if (ordering && isOp(t[i], ",") && t[i + 1].kind == Tok::Number) {
      p.ordersByPosition = true;
    } else if (isKw(t[i], "LIMIT") || isKw(t[i], "OFFSET")) {
      // Past the sort list a comma and a number mean something else: in ORDER BY a LIMIT 10, 20
      // the 20 is no column position.
      ordering = false;
    }
  }
  return p;
}

Translation translate(Backend backend, const QString& defaultCatalog, const QString& sql) {
  // A SELECT that ends in FOR UPDATE locks the rows it reads until the
  // transaction ends (FOR KEY SHARE: against their deletion and key
  // changes only): PostgreSQL locks them; SQLite's write transaction holds
  // the whole database already.
  static const QRegularExpression forUpdate(QStringLiteral("\\s+FOR\\s+(UPDATE|KEY\\s+SHARE)\\s*;?\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = forUpdate.match(sql);
  if (m.hasMatch() && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
    // The clause must go before translation, where FOR would be read as the table's alias. What
    // remains is translated as a statement of its own, so its syntax checks and table data still
    // hold.
    Translation tr = translate(backend, defaultCatalog, sql.left(m.capturedStart()));
    if (backend == Backend::Postgres)
      tr.text += m.captured(1).startsWith(u'U', Qt::CaseInsensitive) ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" FOR KEY SHARE");
    return tr;
  }
  Translator t(backend, defaultCatalog, sql);
  Translation tr = t.run();
  return tr;
}

}  // namespace db
