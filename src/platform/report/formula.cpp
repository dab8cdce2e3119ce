/*
 * Parses report formulas into trees, binds their names to indexes and evaluates them to values.
 * The source text is split into tokens, and a recursive descent parser turns these into nodes in
 * one flat vector, where operands are stored before the node that uses them. A formula that names
 * fields or other formulas must be bound before it is evaluated, since evaluation asks the context
 * by index and not by name. Parsing and evaluation both limit their depth, and errors found in
 * either leave as ReportError. Two text helpers, for phone numbers and for name=value slots, stand
 * apart from this path.
 */
#include "platform/report/formula.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace report {

// Nodes point to their operands by index into the formula's vector, so a copied vector is still a
// valid tree. op has a meaning only for Binary nodes. The comparisons must stay ahead of Add in
// Op, because eval tells them from arithmetic with a single >= test.
struct Formula::Node {
  enum Kind { Literal, Field, FormulaRef, Neg, Binary, InRange, Call, Not, And, Or };
  enum Op { Eq, Ne, Lt, Gt, Le, Ge, Add, Sub, Mul, Div, Concat };
  Kind kind = Literal;
  Op op = Eq;
  Value literal;
  QString name;  // field text, formula name or function name
  std::vector<int> args;
  int ref = -1;  // bound column or formula index
  const struct FunctionDef* fn = nullptr;
};

// The parser checks the argument count against minArgs and maxArgs, so call may index its first
// minArgs arguments without a test of its own.
struct FunctionDef {
  int minArgs = 0;
  int maxArgs = 0;
  Function call;
  bool nullAware = false;  // receives nulls (IsNull, IIF); others give null for a null argument
};

namespace {

// Deepest nesting a formula may have: parentheses, function calls, "not"
// and signs in a row, and operators chained one after another each count
// a level. Deeper formulas are refused, so neither the parser nor the
// evaluator can run out of stack on a hostile template or selection.
constexpr int MaxDepth = 256;
// Evaluation crosses into formula fields ({@name}) that nest in turn.
constexpr int MaxEvalDepth = 4 * MaxDepth;
// Levels of evaluation running on this thread, formula fields included.
thread_local int evalDepth = 0;

[[noreturn]] void fail(const QString& formula, const QString& why) {
  // A formula too long to show whole is shown by its beginning.
  const QString shown = formula.size() > 200 ? formula.left(200) + QStringLiteral("...") : formula;
  throw ReportError(err::Formula, QStringLiteral("Erro na fórmula: %1: %2").arg(why, shown));
}

[[noreturn]] void tooDeep(const QString& formula) {
  fail(formula, QStringLiteral("mais de %1 níveis de aninhamento").arg(MaxDepth));
}

[[noreturn]] void evalFail(const QString& why) {
  throw ReportError(err::Formula, QStringLiteral("Erro na fórmula: %1").arg(why));
}

QDate checkedDate(double y, double m, double d) {
  // Written as a negated "less than" so that NaN is refused too. The limit also keeps the
  // conversions to int below in range; fractions are cut off, so 2024.9 counts as 2024.
  for (double part : {y, m, d})
    if (!(std::fabs(part) < 1e9)) evalFail(QStringLiteral("data inválida"));
  const QDate date{int(y), int(m), int(d)};
  if (!date.isValid()) evalFail(QStringLiteral("data inválida"));
  return date;
}

QDateTime checkedDateTime(const std::vector<Value>& a) {
  const QDate d = checkedDate(a[0].toDouble(), a[1].toDouble(), a[2].toDouble());
  // Time parts left out count as 0, so four arguments give a full hour.
  const QTime t(a.size() > 3 ? int(a[3].toDouble()) : 0, a.size() > 4 ? int(a[4].toDouble()) : 0,
                a.size() > 5 ? int(a[5].toDouble()) : 0);
  if (!t.isValid()) evalFail(QStringLiteral("hora inválida"));
  return QDateTime(d, t);
}

QDateTime dateTimeOfText(const QString& text) {
  const QString t = text.trimmed();
  // The whole text must match a format, so the order does not make a short one swallow a longer
  // text: "05/03/2024 10:20" fails the first and matches the second. Slashed dates are read day
  // first, here 5 March.
  for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
    const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
    if (dt.isValid()) return dt;
  }
  evalFail(QStringLiteral("data inválida: %1").arg(text));
}

double numberOfText(const QString& text) {
  QString t = text.trimmed();
  // A comma marks the Brazilian notation, where dots only group thousands: "1.234,56" becomes
  // 1234.56. Without a comma the dot is the decimal sign, so "1.234" stays 1.234.
  if (t.contains(u',')) {
    t.remove(u'.');
    t.replace(u',', u'.');
  }
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok) evalFail(QStringLiteral("o texto não é numérico: %1").arg(text));
  return d;
}

// The table is filled on first use and then shared by the parser and registerFunction. Its keys
// are lower case, and lookups must lower the name too, which makes function names
// case-insensitive.
QHash<QString, FunctionDef>& functionTable() {
  static QHash<QString, FunctionDef> table = [] {
    QHash<QString, FunctionDef> t;
    auto add = [&](const char* name, int mn, int mx, Function f, bool nullAware = false) {
      t.insert(QString::fromLatin1(name).toLower(), FunctionDef{mn, mx, std::move(f), nullAware});
    };
    add("date", 1, 3, [](const std::vector<Value>& a) {
      if (a.size() == 3) return Value::date(checkedDate(a[0].toDouble(), a[1].toDouble(), a[2].toDouble()));
      if (a[0].isTemporal()) return Value::date(a[0].dt.date());
      if (a[0].kind == Value::Kind::Text) return Value::date(dateTimeOfText(a[0].s).date());
      evalFail(QStringLiteral("Date espera ano, mês e dia"));
    });
    add("datetime", 1, 6, [](const std::vector<Value>& a) {
      if (a.size() >= 3) return Value::dateTime(checkedDateTime(a));
      if (a[0].isTemporal()) return Value::dateTime(a[0].dt);
      if (a[0].kind == Value::Kind::Text) return Value::dateTime(dateTimeOfText(a[0].s));
      evalFail(QStringLiteral("DateTime espera ano, mês e dia"));
    });
    // Unlike date, this does not refuse other kinds of value outright: their displayed form is
    // tried as a date text.
    add("cdate", 1, 3, [](const std::vector<Value>& a) {
      if (a.size() == 3) return Value::date(checkedDate(a[0].toDouble(), a[1].toDouble(), a[2].toDouble()));
      if (a[0].isTemporal()) return Value::date(a[0].dt.date());
      return Value::date(dateTimeOfText(a[0].display()).date());
    });
    add("cdatetime", 1, 6, [](const std::vector<Value>& a) {
      if (a.size() >= 3) return Value::dateTime(checkedDateTime(a));
      if (a[0].isTemporal()) return Value::dateTime(a[0].dt);
      return Value::dateTime(dateTimeOfText(a[0].display()));
    });
    // It has to be marked null-aware, or eval would return null before the function could see its
    // argument.
    add(
        "isnull", 1, 1, [](const std::vector<Value>& a) { return Value::boolean(a[0].isNull()); }, true);
    add("len", 1, 1, [](const std::vector<Value>& a) { return Value::number(double(a[0].display().size())); });
    add("tonumber", 1, 1, [](const std::vector<Value>& a) {
      if (a[0].isNumeric()) return a[0];
      if (a[0].kind == Value::Kind::Bool) return Value::number(a[0].b ? 1 : 0);
      return Value::number(numberOfText(a[0].display()));
    });
    add("totext", 1, 2, [](const std::vector<Value>& a) {
      return Value::text(a.size() > 1 ? formatValue(a[0], a[1].display()) : a[0].display());
    });
    add("trim", 1, 1, [](const std::vector<Value>& a) { return Value::text(a[0].display().trimmed()); });
    add("uppercase", 1, 1, [](const std::vector<Value>& a) { return Value::text(a[0].display().toUpper()); });
    add("lowercase", 1, 1, [](const std::vector<Value>& a) { return Value::text(a[0].display().toLower()); });
    // Negative lengths are raised to 0 because QString::left returns the whole string for them.
    add("left", 2, 2,
        [](const std::vector<Value>& a) { return Value::text(a[0].display().left(qsizetype(std::max(0.0, a[1].toDouble())))); });
    add("right", 2, 2,
        [](const std::vector<Value>& a) { return Value::text(a[0].display().right(qsizetype(std::max(0.0, a[1].toDouble())))); });
    // By the time this runs eval has evaluated all three arguments, so an error in the branch that
    // is not chosen still fails the formula.
    add(
        "iif", 3, 3, [](const std::vector<Value>& a) { return a[0].truth() ? a[1] : a[2]; }, true);
    // fone(number) or fone(area code, number): "" for a number with no digit
    // but zero; else the number, after "(code) " where the code has one.
    add(
        "fone", 1, 2,
        [](const std::vector<Value>& a) {
          // The number is the last argument in both forms, hence back(). Parentheses already in
          // the area code are removed before new ones go on: "(11)" and "1234-5678" give "(11)
          // 1234-5678", not "((11)) 1234-5678".
          const QString numero = printedPhone(a.back().isNull() ? QString() : a.back().display());
          const QString ddd = a.size() < 2 || a[0].isNull() ? QString() : printedPhone(a[0].display()).remove(u'(').remove(u')');
          return Value::text(numero.isEmpty() || ddd.trimmed().isEmpty() ? numero
                                                                          : u'(' + ddd.trimmed() + QStringLiteral(") ") + numero);
        },
        true);
    // endereco(street, number, complement): the parts there are, as
    // "STREET, NUMBER, COMPLEMENT".
    add(
        "endereco", 1, 3,
        [](const std::vector<Value>& a) {
          // Null and blank parts are dropped together with their separator: "Rua A", null and "ap
          // 2" give "Rua A, ap 2".
          QStringList partes;
          for (const Value& v : a)
            if (const QString p = v.isNull() ? QString() : v.display().trimmed(); !p.isEmpty()) partes << p;
          return Value::text(partes.join(QStringLiteral(", ")));
        },
        true);
    return t;
  }();
  return table;
}

// ---- Lexer ----

enum class Tok { Number, String, Field, Word, Op, LParen, RParen, Comma, End };

// For a quoted text, text holds the content without its outer quotes and with doubled quotes
// reduced; for a field it holds the trimmed name without braces. number is set for Number tokens
// alone.
struct Token {
  Tok kind = Tok::End;
  QString text;
  double number = 0;
};

std::vector<Token> tokenize(const QString& src) {
  std::vector<Token> out;
  const qsizetype n = src.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = src[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == u'\'' || c == u'"') {
      QString body;
      qsizetype j = i + 1;
      for (;;) {
        if (j >= n) fail(src, QStringLiteral("texto sem aspa de fechamento"));
        if (src[j] == c) {
          // A doubled quote stands for one quote inside the text: 'it''s' reads as it's. The other
          // kind of quote needs no doubling.
          if (j + 1 < n && src[j + 1] == c) {
            body += c;
            j += 2;
            continue;
          }
          break;
        }
        body += src[j++];
      }
      out.push_back({Tok::String, body, 0});
      i = j + 1;
    } else if (c == u'{') {
      // A field name runs to the next closing brace, so it may hold spaces, dots or operators but
      // not a closing brace.
      const qsizetype end = src.indexOf(u'}', i + 1);
      if (end < 0) fail(src, QStringLiteral("campo sem chave de fechamento"));
      const QString name = src.mid(i + 1, end - i - 1).trimmed();
      if (name.isEmpty()) fail(src, QStringLiteral("campo vazio"));
      out.push_back({Tok::Field, name, 0});
      i = end + 1;
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && src[i + 1].isDigit())) {
      // Digits may be missing on one side of the dot, so ".5" and "2." are numbers. A sign is not
      // part of the token; the parser makes it a unary operator. A letter right after the digits,
      // as in "12abc", is refused and not split into two tokens.
      qsizetype j = i;
      while (j < n && src[j].isDigit()) ++j;
      if (j < n && src[j] == u'.') {
        ++j;
        while (j < n && src[j].isDigit()) ++j;
      }
      if (j < n && (src[j].isLetter() || src[j] == u'_')) fail(src, QStringLiteral("número malformado"));
      out.push_back({Tok::Number, src.mid(i, j - i), src.mid(i, j - i).toDouble()});
      i = j;
    } else if (c.isLetter() || c == u'_') {
      qsizetype j = i + 1;
      while (j < n && (src[j].isLetterOrNumber() || src[j] == u'_')) ++j;
      out.push_back({Tok::Word, src.mid(i, j - i), 0});
      i = j;
    } else if (c == u'(') {
      out.push_back({Tok::LParen, QStringLiteral("("), 0});
      ++i;
    } else if (c == u')') {
      out.push_back({Tok::RParen, QStringLiteral(")"), 0});
      ++i;
    } else if (c == u',') {
      out.push_back({Tok::Comma, QStringLiteral(","), 0});
      ++i;
    } else {
      // Two-character operators are tried first; otherwise "<=" would become "<" followed by "=".
      const QString two = src.mid(i, 2);
      if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
        out.push_back({Tok::Op, two, 0});
        i += 2;
      } else if (QStringLiteral("=<>+-*/&").contains(c)) {
        out.push_back({Tok::Op, QString(c), 0});
        ++i;
      } else {
        fail(src, QStringLiteral("caractere inesperado '%1'").arg(c));
      }
    }
  }
  // The End token lets the parser look at the current token without a bounds check, since no rule
  // steps past it.
  out.push_back({Tok::End, {}, 0});
  return out;
}

bool isWord(const Token& t, const char* w) {
  return t.kind == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- Parser ----

class FormulaParser {
 public:
  // Tokenizing happens here, so a malformed text already throws from the constructor. The parser
  // keeps references to the source and the node vector, and both must outlive it.
  FormulaParser(const QString& src, std::vector<Formula::Node>& nodes) : src_(src), toks_(tokenize(src)), nodes_(nodes) {}

  // Returns the index of the root node, or -1 for a text with no tokens. Anything left after a
  // complete expression is an error, so "1 2" is refused and not read as 1.
  int parseAll() {
    if (toks_[0].kind == Tok::End) return -1;
    depths_.reserve(toks_.size());
    const int root = orExpr();
    if (toks_[pos_].kind != Tok::End) fail(src_, QStringLiteral("texto inesperado '%1'").arg(toks_[pos_].text));
    return root;
  }

 private:
  using N = Formula::Node;
  const Token& peek() const { return toks_[pos_]; }
  bool isOp(const char* op) const { return peek().kind == Tok::Op && peek().text == QLatin1String(op); }

  // One level of nesting while it is parsed.
  struct Nest {
    FormulaParser& p;
    explicit Nest(FormulaParser& parser) : p(parser) {
      if (++p.nesting_ > MaxDepth) tooDeep(p.src_);
    }
    ~Nest() { --p.nesting_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;
  };

  // Operands are added before the node that uses them, so their depths are already in depths_,
  // which runs parallel to nodes_. A leaf has depth 1; in 1 + 2 + 3 the first sum has 2 and the
  // second 3. Nest cannot replace this check, because operator chains are parsed in loops that
  // deepen the tree without nesting the parser.
  int add(N node) {
    // The depth of the tree below the node, which the evaluator recurses through.
    int depth = 1;
    for (int a : node.args) depth = std::max(depth, depths_[size_t(a)] + 1);
    if (depth > MaxDepth) tooDeep(src_);
    nodes_.push_back(std::move(node));
    depths_.push_back(depth);
    return int(nodes_.size() - 1);
  }
  int binary(N::Kind kind, N::Op op, int a, int b) {
    N n;
    n.kind = kind;
    n.op = op;
    n.args = {a, b};
    return add(std::move(n));
  }

  // The rules call one another from the loosest binding to the tightest: or, and, not, comparison
  // and in, &, + and -, * and /, sign, primary. Parentheses and function arguments come back in
  // here, which is why the nesting level is counted at this point.
  int orExpr() {
    const Nest nest(*this);
    int left = andExpr();
    while (isWord(peek(), "or")) {
      ++pos_;
      // Eq only fills the op parameter; eval does not read it for Or and And nodes.
      left = binary(N::Or, N::Eq, left, andExpr());
    }
    return left;
  }
  int andExpr() {
    int left = notExpr();
    while (isWord(peek(), "and")) {
      ++pos_;
      left = binary(N::And, N::Eq, left, notExpr());
    }
    return left;
  }
  // "not" binds looser than a comparison, so not a = b means not (a = b). It calls itself for
  // repeated "not", and each one costs a nesting level.
  int notExpr() {
    if (isWord(peek(), "not")) {
      const Nest nest(*this);
      ++pos_;
      N n;
      n.kind = N::Not;
      n.args = {notExpr()};
      return add(std::move(n));
    }
    return comparison();
  }
  // Takes at most one comparison. In a < b < c the second "<" is left over, and the caller refuses
  // it as unexpected text.
  int comparison() {
    const int left = concat();
    if (peek().kind == Tok::Op) {
      static const QHash<QString, N::Op> ops{{QStringLiteral("="), N::Eq},  {QStringLiteral("<>"), N::Ne},
                                             {QStringLiteral("<"), N::Lt},  {QStringLiteral(">"), N::Gt},
                                             {QStringLiteral("<="), N::Le}, {QStringLiteral(">="), N::Ge}};
      const auto it = ops.constFind(peek().text);
      if (it != ops.constEnd()) {
        ++pos_;
        return binary(N::Binary, *it, left, concat());
      }
    }
    // Both bounds are parsed with concat, which stops at the word "to", so they may hold
    // arithmetic but need parentheses around a comparison.
    if (isWord(peek(), "in")) {
      ++pos_;
      const int from = concat();
      if (!isWord(peek(), "to")) fail(src_, QStringLiteral("\"to\" esperado depois de \"in\""));
      ++pos_;
      const int to = concat();
      N n;
      n.kind = N::InRange;
      n.args = {left, from, to};
      return add(std::move(n));
    }
    return left;
  }
  // & binds looser than +, so 'n' & 1 + 2 joins 'n' with the sum, 3.
  int concat() {
    int left = additive();
    while (isOp("&")) {
      ++pos_;
      left = binary(N::Binary, N::Concat, left, additive());
    }
    return left;
  }
  int additive() {
    int left = multiplicative();
    while (isOp("+") || isOp("-")) {
      const N::Op op = isOp("+") ? N::Add : N::Sub;
      ++pos_;
      // Passing the result so far as the left operand makes the chain group from the left: 10 - 3
      // - 2 is (10 - 3) - 2 = 5.
      left = binary(N::Binary, op, left, multiplicative());
    }
    return left;
  }
  int multiplicative() {
    int left = unary();
    while (isOp("*") || isOp("/")) {
      const N::Op op = isOp("*") ? N::Mul : N::Div;
      ++pos_;
      left = binary(N::Binary, op, left, unary());
    }
    return left;
  }
  // A sign applies before multiplication, so -a * b is (-a) * b. A plus adds no node, yet it still
  // counts as a level because the parser recurses for it.
  int unary() {
    if (isOp("-")) {
      const Nest nest(*this);
      ++pos_;
      N n;
      n.kind = N::Neg;
      n.args = {unary()};
      return add(std::move(n));
    }
    if (isOp("+")) {
      const Nest nest(*this);
      ++pos_;
      return unary();
    }
    return primary();
  }
  int primary() {
    const Token t = peek();
    N n;
    switch (t.kind) {
      case Tok::Number:
        ++pos_;
        n.literal = Value::number(t.number);
        return add(std::move(n));
      case Tok::String:
        ++pos_;
        n.literal = Value::text(t.text);
        return add(std::move(n));
      case Tok::Field:
        ++pos_;
        // Formula names are lowered here and column names keep their spelling. That is why
        // fields() compares names without regard to case while formulaFields() can compare them
        // exactly.
        if (t.text.startsWith(u'@')) {
          n.kind = N::FormulaRef;
          n.name = t.text.mid(1).trimmed().toLower();
        } else {
          n.kind = N::Field;
          n.name = t.text;
        }
        return add(std::move(n));
      case Tok::LParen: {
        ++pos_;
        const int inner = orExpr();
        if (peek().kind != Tok::RParen) fail(src_, QStringLiteral("\")\" esperado"));
        ++pos_;
        return inner;
      }
      case Tok::Word: {
        ++pos_;
        if (isWord(t, "true") || isWord(t, "false")) {
          n.literal = Value::boolean(isWord(t, "true"));
          return add(std::move(n));
        }
        const auto fn = functionTable().constFind(t.text.toLower());
        // A word that reaches this point must be a function, so an operator word in the wrong
        // place, such as a leading "and", is reported as an unknown name.
        if (fn == functionTable().constEnd()) fail(src_, QStringLiteral("nome desconhecido '%1'").arg(t.text));
        if (peek().kind != Tok::LParen) fail(src_, QStringLiteral("\"(\" esperado depois de %1").arg(t.text));
        ++pos_;
        n.kind = N::Call;
        n.name = t.text.toLower();
        n.fn = &*fn;
        // An empty argument list skips the loop and leaves the count at 0 for the check below. A
        // trailing comma fails inside orExpr, which then finds ")" where a value should start.
        if (peek().kind != Tok::RParen) {
          for (;;) {
            n.args.push_back(orExpr());
            if (peek().kind == Tok::Comma) {
              ++pos_;
              continue;
            }
            break;
          }
        }
        if (peek().kind != Tok::RParen) fail(src_, QStringLiteral("\")\" esperado"));
        ++pos_;
        if (int(n.args.size()) < fn->minArgs || int(n.args.size()) > fn->maxArgs)
          fail(src_, QStringLiteral("número de argumentos errado em %1").arg(t.text));
        return add(std::move(n));
      }
      default:
        break;
    }
    fail(src_, t.kind == Tok::End ? QStringLiteral("fim inesperado") : QStringLiteral("texto inesperado '%1'").arg(t.text));
  }

  const QString& src_;
  std::vector<Token> toks_;
  size_t pos_ = 0;
  std::vector<Formula::Node>& nodes_;
  std::vector<int> depths_;  // by node
  int nesting_ = 0;
};

// The special members are defaulted here and not in the class because copying and destroying the
// node vector needs the full definition of Node.
Formula::Formula() = default;
Formula::~Formula() = default;
Formula::Formula(const Formula&) = default;
Formula::Formula(Formula&&) noexcept = default;
Formula& Formula::operator=(const Formula&) = default;
Formula& Formula::operator=(Formula&&) noexcept = default;

// A blank text is not an error: the root stays -1 and the formula evaluates to null. Names of
// fields and formulas are not checked until bind, whereas function names are checked during the
// parse.
Formula Formula::parse(const QString& text) {
  Formula f;
  f.text_ = text;
  FormulaParser p(text, f.nodes_);
  f.root_ = p.parseAll();
  if (f.root_ < 0) f.nodes_.clear();
  return f;
}

// Lists each column once, in the order of first appearance and with the spelling used there.
QStringList Formula::fields() const {
  QStringList r;
  for (const Node& n : nodes_)
    if (n.kind == Node::Field && !r.contains(n.name, Qt::CaseInsensitive)) r << n.name;
  return r;
}

QStringList Formula::formulaFields() const {
  QStringList r;
  for (const Node& n : nodes_)
    if (n.kind == Node::FormulaRef && !r.contains(n.name)) r << n.name;
  return r;
}

// True for a single literal, a negated number, or date and datetime with at least three plain or
// negated numbers. So -5 and date(2024, 1, 31) pass, while 1 + 1 does not, although its value is
// constant too.
bool Formula::isLiteral() const {
  if (root_ < 0) return false;
  const Node& r = nodes_[size_t(root_)];
  // Looks one negation deep, because the parser stores -5 as a Neg node over the literal 5.
  const auto numeric = [&](int i) {
    const Node& n = nodes_[size_t(i)];
    if (n.kind == Node::Neg)
      return nodes_[size_t(n.args[0])].kind == Node::Literal && nodes_[size_t(n.args[0])].literal.isNumeric();
    return n.kind == Node::Literal && n.literal.isNumeric();
  };
  if (r.kind == Node::Literal) return true;
  if (r.kind == Node::Neg) return numeric(root_);
  if (r.kind == Node::Call && (r.name == QLatin1String("date") || r.name == QLatin1String("datetime"))) {
    for (int a : r.args)
      if (!numeric(a)) return false;
    return r.args.size() >= 3;
  }
  return false;
}

// Both callbacks return an index, or a negative number for an unknown name. The first unknown name
// throws and leaves the nodes after it unbound. Binding again overwrites the earlier indexes.
void Formula::bind(const std::function<int(const QString&)>& columnOf, const std::function<int(const QString&)>& formulaOf) {
  for (Node& n : nodes_) {
    if (n.kind == Node::Field) {
      n.ref = columnOf(n.name);
      if (n.ref < 0) throw ReportError(err::Formula, QStringLiteral("Campo desconhecido: {%1} em %2").arg(n.name, text_));
    } else if (n.kind == Node::FormulaRef) {
      n.ref = formulaOf(n.name);
      if (n.ref < 0) throw ReportError(err::Formula, QStringLiteral("Fórmula desconhecida: {@%1} em %2").arg(n.name, text_));
    }
  }
}

namespace {

// Serves formulas evaluated without data: reading a bound field or formula through it is an error
// and not a null.
class NoContext : public EvalContext {
 public:
  Value field(int) const override { evalFail(QStringLiteral("campo fora de contexto")); }
  Value formulaField(int) const override { evalFail(QStringLiteral("fórmula fora de contexto")); }
};

// The order of the tests matters. Concatenation comes before the null test, so a null operand does
// not turn the joined text into null as it does for the other operators. Text and date cases come
// next, and whatever remains must be numeric on both sides.
Value arithmetic(Formula::Node::Op op, const Value& a, const Value& b) {
  using K = Value::Kind;
  using O = Formula::Node::Op;
  if (op == O::Concat) return Value::text(a.display() + b.display());
  if (a.isNull() || b.isNull()) return {};
  if (op == O::Add && a.kind == K::Text && b.kind == K::Text) return Value::text(a.s + b.s);
  if (a.isTemporal() && b.isNumeric() && (op == O::Add || op == O::Sub)) {
    // Days beyond the calendar's range give no date: an overflow.
    const double days = b.toDouble();
    if (!(std::fabs(days) < 1e9)) evalFail(QStringLiteral("estouro de capacidade"));
    Value r = a;
    // Days are rounded to whole ones, so a date plus 1.5 moves by 2 days.
    r.dt = a.dt.addDays(qint64(std::llround(days)) * (op == O::Add ? 1 : -1));
    if (!r.dt.isValid()) evalFail(QStringLiteral("estouro de capacidade"));
    return r;
  }
  // Only the calendar dates count: from 23:00 on one day to 01:00 on the next is 1 day, not 2
  // hours.
  if (a.isTemporal() && b.isTemporal() && op == O::Sub) return Value::number(double(b.dt.date().daysTo(a.dt.date())));
  if (!a.isNumeric() || !b.isNumeric()) evalFail(QStringLiteral("um número é necessário aqui"));
  const bool am = a.kind == K::Money, bm = b.kind == K::Money;
  try {
    switch (op) {
      case O::Add:
        // One money operand makes the result money. The plain number is converted before the
        // addition, so the sum is done in Money arithmetic.
        if (am || bm) return Value::money((am ? a.m : db::Money::fromDouble(a.n)) + (bm ? b.m : db::Money::fromDouble(b.n)));
        return Value::number(a.n + b.n);
      case O::Sub:
        if (am || bm) return Value::money((am ? a.m : db::Money::fromDouble(a.n)) - (bm ? b.m : db::Money::fromDouble(b.n)));
        return Value::number(a.n - b.n);
      case O::Mul:
        if (am && !bm) return Value::money(a.m * b.n);
        if (bm && !am) return Value::money(b.m * a.n);
        // Reached when both operands are money or neither is. Money times money has no unit of its
        // own and gives a plain number, as money divided by money below gives a ratio.
        return Value::number(a.toDouble() * b.toDouble());
      case O::Div:
        if (b.toDouble() == 0) evalFail(QStringLiteral("divisão por zero"));
        if (am && !bm) return Value::money(a.m / b.n);
        return Value::number(a.toDouble() / b.toDouble());
      default:
        break;
    }
  } catch (const db::MoneyError& e) {
    // An amount out of range is the formula's error, never a wrapped value.
    evalFail(e.description().toLower());
  }
  return {};
}

// Null counts as false, so "not" applied to a null gives true. Texts and dates are refused and not
// converted.
bool condition(const Value& v) {
  if (v.isNull()) return false;
  if (v.kind == Value::Kind::Bool || v.isNumeric()) return v.truth();
  evalFail(QStringLiteral("um valor booleano é necessário aqui"));
}

}  // namespace

// Evaluates the node at index by recursing into its operands. The depth counter belongs to the
// thread and not to the formula, so levels add up when the context evaluates another formula from
// formulaField.
Value Formula::eval(int index, const EvalContext& context) const {
  struct Level {
    explicit Level(const QString& text) {
      if (++evalDepth > MaxEvalDepth) {
        // A constructor that throws gets no destructor call, so the count must be undone here.
        // Otherwise the thread would keep the extra level for later evaluations.
        --evalDepth;
        tooDeep(text);
      }
    }
    ~Level() { --evalDepth; }
  } level(text_);
  const Node& n = nodes_[size_t(index)];
  switch (n.kind) {
    case Node::Literal:
      return n.literal;
    case Node::Field:
      if (n.ref < 0) evalFail(QStringLiteral("campo não ligado: {%1}").arg(n.name));
      return context.field(n.ref);
    case Node::FormulaRef:
      if (n.ref < 0) evalFail(QStringLiteral("fórmula não ligada: {@%1}").arg(n.name));
      return context.formulaField(n.ref);
    case Node::Neg: {
      const Value v = eval(n.args[0], context);
      if (v.isNull()) return v;
      if (v.kind == Value::Kind::Money) {
        try {
          return Value::money(-v.m);
        } catch (const db::MoneyError& e) {
          evalFail(e.description().toLower());
        }
      }
      if (v.kind == Value::Kind::Number) return Value::number(-v.n);
      evalFail(QStringLiteral("um número é necessário aqui"));
    }
    case Node::Not:
      return Value::boolean(!condition(eval(n.args[0], context)));
    case Node::And:
      // The right side is evaluated only when the left one is true, so a left condition can shield
      // the right from an error, such as a division by zero. Or below stops in the same way at a
      // true left side.
      return Value::boolean(condition(eval(n.args[0], context)) && condition(eval(n.args[1], context)));
    case Node::Or:
      return Value::boolean(condition(eval(n.args[0], context)) || condition(eval(n.args[1], context)));
    case Node::Binary: {
      const Value a = eval(n.args[0], context);
      const Value b = eval(n.args[1], context);
      if (n.op >= Node::Add) return arithmetic(n.op, a, b);
      const std::optional<int> c = compare(a, b);
      // When compare finds no order between the values the result is false for each operator, <>
      // included. So a <> b and not (a = b) can differ.
      if (!c) return Value::boolean(false);
      switch (n.op) {
        case Node::Eq:
          return Value::boolean(*c == 0);
        case Node::Ne:
          return Value::boolean(*c != 0);
        case Node::Lt:
          return Value::boolean(*c < 0);
        case Node::Gt:
          return Value::boolean(*c > 0);
        case Node::Le:
          return Value::boolean(*c <= 0);
        case Node::Ge:
          return Value::boolean(*c >= 0);
        default:
          break;
      }
      return {};
    }
    case Node::InRange: {
      const Value x = eval(n.args[0], context);
      const std::optional<int> lo = compare(x, eval(n.args[1], context));
      const std::optional<int> hi = compare(x, eval(n.args[2], context));
      // Both bounds belong to the range: 5 in 1 to 5 is true. Bounds given in reverse, as in 5 in
      // 10 to 1, give false, and so does a bound that cannot be compared.
      return Value::boolean(lo && hi && *lo >= 0 && *hi <= 0);
    }
    case Node::Call: {
      std::vector<Value> args;
      args.reserve(n.args.size());
      // Arguments are evaluated from left to right. Unless the function is null-aware, the first
      // null ends the call with a null result, and the arguments after it are not evaluated.
      for (int a : n.args) {
        args.push_back(eval(a, context));
        if (!n.fn->nullAware && args.back().isNull()) return {};
      }
      return n.fn->call(args);
    }
  }
  return {};
}

Value Formula::evaluate(const EvalContext& context) const {
  if (root_ < 0) return {};
  return eval(root_, context);
}

// Works for any formula that reads no field and no other formula, whether or not isLiteral accepts
// it. Reading either one throws.
Value Formula::evaluateConstant() const { return evaluate(NoContext()); }

// Returns the whole trimmed text, punctuation included, once a digit from 1 to 9 is found.
// "0000-0000" and a text without digits give an empty string.
QString printedPhone(const QString& text) {
  const QString t = text.trimmed();
  for (const QChar c : t)
    if (c.isDigit() && c != u'0') return t;
  return {};
}

// A function registered under an existing name replaces it, built-in ones included. Register
// before parsing, because a parsed call holds a pointer to its table entry. The function is not
// null-aware, so it is not called when an argument is null.
void registerFunction(const QString& name, int minArgs, int maxArgs, Function function) {
  functionTable().insert(name.toLower(), FunctionDef{minArgs, maxArgs, std::move(function), false});
}

// Splits at the first "=" into a trimmed name and a value, which keeps its quotes. A text without
// "=" gives no slot, and anything from the second unquoted "=" on is left out.
std::optional<Slot> parseSlot(const QString& text, bool trimValue) {
  const qsizetype equals = text.indexOf(u'=');
  if (equals < 0) return std::nullopt;
  // The value ends at the next "=" outside a quoted text, so a quoted value
  // keeps the signs it holds ('a=b@x.com').
  QChar quote;
  qsizetype end = equals + 1;
  for (; end < text.size(); ++end) {
    const QChar c = text[end];
    // Inside quotes only the same quote character closes the text, so the other kind is ordinary
    // content. An unclosed quote carries the value to the end of the text.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u'=') {
      break;
    }
  }
  // end is the position just past the value. For "a=1=2", equals is 1 and end is 3, so one
  // character is taken from position 2: "1".
  Slot s{text.left(equals).trimmed(), text.mid(equals + 1, end - equals - 1)};
  if (trimValue) s.value = s.value.trimmed();
  return s;
}

}  // namespace report
