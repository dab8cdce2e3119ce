/*
 * Tests the report formula language along its whole path: a text is parsed into a Formula, its
 * field names are bound to column numbers, and it is evaluated against a context that supplies the
 * values. The helper run takes these steps in that order for one row, so the tables hold little
 * more than a formula and its result. Formulas without fields skip the binding and use
 * evaluateConstant. Malformed text, unknown fields, wrong kinds and results out of range have to
 * arrive as ReportError. The remaining tests cover parameter slots, display formats and the phone
 * and address functions.
 */
#include "platform/report/formula.h"

#include <gtest/gtest.h>

#include <QHash>
#include <limits>

#include "support/qt_print.h"

namespace {

using report::Formula;
using report::Value;

// One row of fields by name, as the engine binds them.
class Row : public report::EvalContext {
 public:
  // The hash gives its entries in no fixed order, but name and value are appended together, so one
  // index serves both lists. Names are kept in lower case to be found whatever case the formula
  // uses.
  explicit Row(QHash<QString, Value> fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      names_ << it.key().toLower();
      values_.push_back(it.value());
    }
  }
  // An unknown name gives -1, which bind takes as a missing field and turns into an error.
  int columnOf(const QString& field) const { return int(names_.indexOf(field.toLower())); }
  // The column is not checked, so it must be one that columnOf found.
  Value field(int column) const override { return values_[size_t(column)]; }
  Value formulaField(int) const override { return Value::text(QStringLiteral("formula")); }

 private:
  QStringList names_;
  std::vector<Value> values_;
};

// Several values sit at an edge. The note number has leading zeros that a number would lose, VALOR
// is 1500.75, ENORME is two thirds of the largest amount, so it fits once but not twice, and
// MINIMO is the smallest amount, whose opposite does not fit.
Row sampleRow() {
  return Row(
      {{QStringLiteral("NOTAS FISCAIS.NUMERO NOTA"), Value::text(QStringLiteral("000123"))},
       {QStringLiteral("NOTAS FISCAIS.status"), Value::boolean(true)},
       {QStringLiteral("NOTAS FISCAIS.CANCELADA"), Value::boolean(false)},
       {QStringLiteral("NOTAS FISCAIS.EMISSAO"), Value::dateTime(QDateTime(QDate(2024, 3, 15), QTime(14, 30)))},
       {QStringLiteral("NOTAS FISCAIS.DIA"), Value::date(QDate(2024, 3, 15))},
       {QStringLiteral("NOTAS FISCAIS.CLIENTE"), Value::text(QStringLiteral("D'Ávila Extintores"))},
       {QStringLiteral("NOTAS FISCAIS.VALOR"), Value::money(db::Money::fromCents(150075))},
       {QStringLiteral("NOTAS FISCAIS.QTD"), Value::number(12)},
       {QStringLiteral("NOTAS FISCAIS.TEXTO QTD"), Value::text(QStringLiteral("12"))},
       {QStringLiteral("NOTAS FISCAIS.OBS"), Value::null()},
       {QStringLiteral("NOTAS FISCAIS.ENORME"), Value::money(db::Money::fromRaw(std::numeric_limits<qint64>::max() / 3 * 2))},
       {QStringLiteral("NOTAS FISCAIS.MINIMO"), Value::money(db::Money::fromRaw(std::numeric_limits<qint64>::min()))}});
}

Value run(const QString& text, const Row& row) {
  Formula f = Formula::parse(text);
  // Every formula field gets index 0, which is enough because Row answers the same text for any
  // index. Binding must come before evaluation, since evaluate asks for values by column number.
  f.bind([&](const QString& field) { return row.columnOf(field); }, [](const QString&) { return 0; });
  return f.evaluate(row);
}

}  // namespace

TEST(FormulaLanguage, SelectionFormulasOfThePrintingForms) {
  const Row row = sampleRow();
  struct Case {
    const char* formula;
    bool expected;
  };
  // A day is compared with a date-time by the day alone: DIA has no time, yet it is >= noon of the
  // same day. Number literals use a decimal point (1500.76), while ToNumber reads the Brazilian
  // form, so '1.500,75' equals VALOR.
  const Case cases[] = {
      {"{NOTAS FISCAIS.NUMERO NOTA} = '000123' and {NOTAS FISCAIS.status} = True", true},
      {"{NOTAS FISCAIS.NUMERO NOTA} = '000124' AND {NOTAS FISCAIS.status} = True", false},
      {"{NOTAS FISCAIS.NUMERO NOTA} = '1' Or {NOTAS FISCAIS.status} = true", true},
      {"not {NOTAS FISCAIS.CANCELADA}", true},
      {"NOT {NOTAS FISCAIS.status}", false},
      // A date-time range with "in ... to", inclusive at both ends.
      {"{NOTAS FISCAIS.EMISSAO} in DateTime(2024,3,1,0,0,0) to DATEtime(2024,3,15,23,59,59)", true},
      {"{NOTAS FISCAIS.EMISSAO} in DateTime(2024,3,16,0,0,0) to DateTime(2024,3,31,23,59,59)", false},
      // A date against a date-time compares on the day.
      {"{NOTAS FISCAIS.EMISSAO} = Date(2024,3,15)", true},
      {"{NOTAS FISCAIS.DIA} in Date(2024,3,15) to Date(2024,3,15)", true},
      {"{NOTAS FISCAIS.DIA} >= DateTime(2024,3,15,12,0,0)", true},
      // Doubled quotes, case-insensitive text, accents that count.
      {"{NOTAS FISCAIS.CLIENTE} = 'd''ávila extintores'", true},
      {"{NOTAS FISCAIS.CLIENTE} = 'D''Avila Extintores'", false},
      // Null compares false, and IsNull finds it.
      {"{NOTAS FISCAIS.OBS} = ''", false},
      {"{NOTAS FISCAIS.OBS} <> 'x'", false},
      {"IsNull({NOTAS FISCAIS.OBS})", true},
      {"isnull({NOTAS FISCAIS.CLIENTE})", false},
      {"len({NOTAS FISCAIS.NUMERO NOTA}) = 6", true},
      {"tonumber({NOTAS FISCAIS.TEXTO QTD}) = {NOTAS FISCAIS.QTD}", true},
      {"ToNumber('1.500,75') = {NOTAS FISCAIS.VALOR}", true},
      {"{NOTAS FISCAIS.VALOR} > 1500 and {NOTAS FISCAIS.VALOR} < 1500.76", true},
      {"({NOTAS FISCAIS.QTD} * 2 = 24) and ({NOTAS FISCAIS.QTD} + 1 <> 12)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const Value v = run(QString::fromUtf8(c.formula), row);
    // The kind is checked as well as the truth, so a comparison with null has to give a real False
    // and not a null that merely counts as one.
    EXPECT_EQ(v.kind, Value::Kind::Bool);
    EXPECT_EQ(v.truth(), c.expected);
  }
}

TEST(FormulaLanguage, DisplayExpressionsComputeExactMoneyAndText) {
  const Row row = sampleRow();
  // 1500.75 doubled is compared as an exact amount, with no tolerance.
  EXPECT_EQ(run(QStringLiteral("{NOTAS FISCAIS.VALOR} * 2"), row).m, db::Money::fromCents(300150));
  // A null joined with & adds nothing; it does not make the whole text null.
  EXPECT_EQ(run(QStringLiteral("'Nota ' & {NOTAS FISCAIS.NUMERO NOTA} & {NOTAS FISCAIS.OBS}"), row).s,
            QStringLiteral("Nota 000123"));
  // The pattern is written with a comma for thousands and a point for decimals; the output swaps
  // them.
  EXPECT_EQ(run(QStringLiteral("ToText({NOTAS FISCAIS.VALOR}, '###,##0.00')"), row).s, QStringLiteral("1.500,75"));
  EXPECT_EQ(run(QStringLiteral("IIF({NOTAS FISCAIS.status}, 'sim', 'não')"), row).s, QStringLiteral("sim"));
  EXPECT_EQ(run(QStringLiteral("{@qualquer}"), row).s, QStringLiteral("formula"));
}

TEST(FormulaLanguage, MalformedFormulasAreErrors) {
  // These fail while parsing, before any field is looked up, so the names need not exist. They are
  // an unclosed quote, a missing operand, "in" without "to", text left over after a call, an
  // unknown function, unbalanced brackets, an unknown operator and an empty field name.
  for (const char* bad : {"{NOTAS FISCAIS.NUMERO NOTA} = '12", "{A.B} = ", "{A.B} in 1", "Date(2024,1)x", "nada({A.B})",
                          "({A.B} = 1", "{A.B} = 1)", "{A.B} ! 2", "{} = 1"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Formula::parse(QString::fromUtf8(bad)), report::ReportError);
  }
  // A field the row does not have is an error when the formula is bound.
  Formula f = Formula::parse(QStringLiteral("{NOTAS FISCAIS.NADA} = 1"));
  const Row row = sampleRow();
  EXPECT_THROW(f.bind([&](const QString& n) { return row.columnOf(n); }, [](const QString&) { return -1; }), report::ReportError);
  // A value of the wrong kind is an error when evaluated.
  EXPECT_THROW(run(QStringLiteral("{NOTAS FISCAIS.CLIENTE} * 2"), row), report::ReportError);
  // 30 February is refused and not carried over into March.
  EXPECT_THROW(run(QStringLiteral("Date(2024,2,30) = {NOTAS FISCAIS.DIA}"), row), report::ReportError);
}

TEST(FormulaLanguage, AmountsAndDatesOutOfRangeAreTheFormulasError) {
  const Row row = sampleRow();
  // Overflow must neither wrap nor saturate. ENORME is about 614.9 trillion and the limit about
  // 922.3, so doubling it fails, also in the middle of a longer expression. Negating MINIMO passes
  // the limit by a single raw unit.
  for (const char* formula : {
           "{NOTAS FISCAIS.ENORME} * 2",
           "{NOTAS FISCAIS.ENORME} + {NOTAS FISCAIS.ENORME}",
           "{NOTAS FISCAIS.ENORME} - 2 * {NOTAS FISCAIS.ENORME} - {NOTAS FISCAIS.ENORME}",
           "-{NOTAS FISCAIS.MINIMO}",
           "{NOTAS FISCAIS.VALOR} + 1000000000000000000000",
           "{NOTAS FISCAIS.VALOR} * 1000000000000000000",
           "{NOTAS FISCAIS.VALOR} / 0",
           "{NOTAS FISCAIS.DIA} + 1000000000000",
           "{NOTAS FISCAIS.EMISSAO} - 99999999999999999999",
           "Date(100000000000, 1, 1)",
       }) {
    SCOPED_TRACE(formula);
    // EXPECT_THROW would not show the error's number, so the exception is caught by hand; a
    // formula that computes after all is reported with the value it gave.
    try {
      const Value v = run(QString::fromUtf8(formula), row);
      ADD_FAILURE() << "gave " << v.display().toStdString();
    } catch (const report::ReportError& e) {
      EXPECT_EQ(e.number(), report::err::Formula);
    }
  }
  // Within range the same arithmetic still computes.
  EXPECT_EQ(run(QStringLiteral("{NOTAS FISCAIS.ENORME} - {NOTAS FISCAIS.ENORME}"), row).m, db::Money());
  // 29 February 2024 is already past, so 365 days lead to 15 March 2025 and the 366th to the 16th.
  EXPECT_EQ(run(QStringLiteral("{NOTAS FISCAIS.DIA} + 366"), row).dt.date(), QDate(2025, 3, 16));
  // The largest amounts show, rounded.
  EXPECT_EQ(report::formatMoney(db::Money::fromRaw(std::numeric_limits<qint64>::max()), QStringLiteral("#,##0")),
            QStringLiteral("922.337.203.685.478"));
  // The smallest amount has no positive counterpart, so formatting cannot simply negate it first.
  EXPECT_EQ(report::formatMoney(db::Money::fromRaw(std::numeric_limits<qint64>::min()), QStringLiteral("0.00")),
            QStringLiteral("-922337203685477,58"));
}

// A context whose formula field is a formula that reads the field again,
// without end: what a template of formula fields nested too deep does.
class Endless : public report::EvalContext {
 public:
  Endless() : inner_(Formula::parse(QStringLiteral("{@outra} + 1"))) {
    // The formula names no plain field, so only the second lookup matters: it sends {@outra} to
    // index 0.
    inner_.bind([](const QString&) { return -1; }, [](const QString&) { return 0; });
  }
  Value field(int) const override { return Value::null(); }
  // Evaluates the inner formula with this same object as context, which asks for the formula field
  // again. Only the evaluator's own depth limit ends the recursion.
  Value formulaField(int) const override { return inner_.evaluate(*this); }

 private:
  Formula inner_;
};

TEST(FormulaLanguage, NestingDeeperThanTheLimitIsRefusedNotACrash) {
  auto repeat = [](const char* part, int times) {
    QString t;
    for (int i = 0; i < times; ++i) t += QLatin1String(part);
    return t;
  };
  // Covers brackets, prefix operators and function calls, and also plain chains such as 1 + 1 + 1.
  // Those look flat, but each operator takes the result so far as its left side, so the tree grows
  // one level per term.
  const QString deep[] = {
      repeat("(", 10000) + u'1' + repeat(")", 10000),
      repeat("not ", 10000) + QStringLiteral("True"),
      repeat("-", 10000) + u'1',
      repeat("+", 10000) + u'1',
      repeat("Trim(", 10000) + QStringLiteral("'x'") + repeat(")", 10000),
      QStringLiteral("1") + repeat(" + 1", 10000),
      QStringLiteral("'a'") + repeat(" & 'a'", 10000),
      QStringLiteral("True") + repeat(" and True", 10000),
  };
  for (const QString& text : deep) {
    SCOPED_TRACE(text.left(20).toStdString());
    try {
      Formula::parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const report::ReportError& e) {
      EXPECT_EQ(e.number(), report::err::Formula);
      // The message is checked too, because a formula refused for some other reason would carry
      // the same error number.
      EXPECT_TRUE(e.description().contains(QStringLiteral("níveis de aninhamento"))) << e.description().toStdString();
      EXPECT_LT(e.description().size(), 400);  // the formula is shown by its beginning
    }
  }
  // Nesting of a sensible depth still parses and computes.
  EXPECT_EQ(Formula::parse(repeat("(", 100) + u'7' + repeat(")", 100)).evaluateConstant().n, 7);
  // An even number of negations leaves False as it was.
  EXPECT_EQ(Formula::parse(repeat("not ", 100) + QStringLiteral("False")).evaluateConstant().truth(), false);
  // A chain of 200 additions has to stay within the limit, so lowering the limit can break
  // ordinary long formulas.
  EXPECT_EQ(Formula::parse(QStringLiteral("0") + repeat(" + 1", 200)).evaluateConstant().n, 200);

  // Formula fields that nest without end stop at the limit, at evaluation.
  const Endless endless;
  // Parsing cannot see this depth, since the inner formula is short; the limit has to hold across
  // nested evaluations too.
  EXPECT_THROW(endless.formulaField(0), report::ReportError);
}

TEST(FormulaLanguage, SlotsNameAFormulaAndCarryOneLiteral) {
  struct Case {
    const char* slot;
    bool trim;
    bool present;
    const char* name;
    const char* value;
    bool literal;
  };
  // Without trimming, the value keeps the spaces around it, as in " 'ACME'", while the name loses
  // its own either way. A slot with no "=" gives no result at all, so the name and value in those
  // rows are not looked at.
  const Case cases[] = {
      {"quant =0", false, true, "quant", "0", true},
      {"nome = 'ACME'", false, true, "nome", " 'ACME'", true},
      {" cgc = '12.345' ", true, true, "cgc", "'12.345'", true},
      // An "=" inside a quoted value belongs to the value; one outside ends it.
      {"nome = 'A=B'", false, true, "nome", " 'A=B'", true},
      {"email = \"a=b@x.com\" = x", false, true, "email", " \"a=b@x.com\" ", true},
      {"nome = 'D''AVILA = SA'", false, true, "nome", " 'D''AVILA = SA'", true},
      {"x = 1 = 2", false, true, "x", " 1 ", true},
      {"servicos = {T.X}", false, true, "servicos", " {T.X}", false},
      {"sem sinal", false, false, "", "", false},
      {"", false, false, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const auto slot = report::parseSlot(QString::fromUtf8(c.slot), c.trim);
    ASSERT_EQ(slot.has_value(), c.present);
    // An absent slot has nothing more to compare, and reading it would be undefined.
    if (!slot) continue;
    EXPECT_EQ(slot->name, QString::fromUtf8(c.name));
    EXPECT_EQ(slot->value, QString::fromUtf8(c.value));
    // A value that does not parse is no literal.
    const bool literal = [&] {
      try {
        return Formula::parse(slot->value).isLiteral();
      } catch (const report::ReportError&) {
        return false;
      }
    }();
    EXPECT_EQ(literal, c.literal);
  }
}

TEST(FormulaLanguage, NumbersAndDatesFormatAsInBrazil) {
  EXPECT_EQ(report::formatMoney(db::Money::fromCents(123456789), QStringLiteral("###,##0.00")), QStringLiteral("1.234.567,89"));
  // -50 raw is -0.0050, a half that rounds away from zero to -0,01. -49 rounds to zero and must
  // then lose its minus sign.
  EXPECT_EQ(report::formatMoney(db::Money::fromRaw(-50), QStringLiteral("###,##0.00")), QStringLiteral("-0,01"));
  EXPECT_EQ(report::formatMoney(db::Money::fromRaw(-49), QStringLiteral("###,##0.00")), QStringLiteral("0,00"));
  // As a double, 2.675 lies slightly below that value and would round to 2,67. The expected 2,68
  // follows the decimal as written.
  EXPECT_EQ(report::formatNumber(2.675, QStringLiteral("0.00")), QStringLiteral("2,68"));
  EXPECT_EQ(report::formatNumber(1234, QStringLiteral("#,##0")), QStringLiteral("1.234"));
  EXPECT_EQ(report::formatNumber(7, QStringLiteral("000")), QStringLiteral("007"));
  EXPECT_EQ(report::formatValue(Value::date(QDate(2024, 1, 5)), QStringLiteral("dd/MM/yyyy")), QStringLiteral("05/01/2024"));
}

// A telephone with no digit but zero (an erased box's mask, a lone 0) is
// absent, so a template prints neither its label nor its brackets; an
// address joins the parts it has.
TEST(FormulaLanguage, PhonesWithoutADigitAreAbsentAndAddressesJoinTheirParts) {
  // The first four fields are the forms a missing phone can take; the others are real parts, one
  // of them with spaces around it.
  const Row row(
      {{QStringLiteral("C.MASCARA"), Value::text(QStringLiteral("(  )    -"))},
       {QStringLiteral("C.TRACO"), Value::text(QStringLiteral("-"))},
       {QStringLiteral("C.ZERO"), Value::text(QStringLiteral("0"))},
       {QStringLiteral("C.NULO"), Value::null()},
       {QStringLiteral("C.DDD"), Value::text(QStringLiteral("11"))},
       {QStringLiteral("C.FONE"), Value::text(QStringLiteral(" 3333-4444 "))},
       {QStringLiteral("C.RUA"), Value::text(QStringLiteral("AVENIDA PAULISTA"))},
       {QStringLiteral("C.NUMERO"), Value::text(QStringLiteral("1000"))},
       {QStringLiteral("C.COMPL"), Value::text(QStringLiteral("SALA 5"))}});
  // With two arguments the area code comes first and is bracketed only when it has a usable digit.
  // The IIF case needs fone to give an empty text and not null: null = '' is false, and the label
  // "Fax: " would then be printed. In endereco a null or blank part goes together with its comma.
  const std::pair<const char*, const char*> casos[] = {
      {"fone({C.MASCARA})", ""},
      {"fone({C.TRACO})", ""},
      {"fone({C.ZERO})", ""},
      {"fone({C.NULO})", ""},
      {"fone({C.DDD}, {C.ZERO})", ""},
      {"fone({C.FONE})", "3333-4444"},
      {"fone({C.DDD}, {C.FONE})", "(11) 3333-4444"},
      {"fone({C.MASCARA}, {C.FONE})", "3333-4444"},
      {"fone({C.NULO}, {C.FONE})", "3333-4444"},
      {"IIF(fone({C.TRACO}) = '', '', 'Fax: ' & fone({C.TRACO}))", ""},
      {"endereco({C.RUA}, {C.NUMERO}, {C.COMPL})", "AVENIDA PAULISTA, 1000, SALA 5"},
      {"endereco({C.RUA}, {C.NULO}, {C.COMPL})", "AVENIDA PAULISTA, SALA 5"},
      {"endereco({C.RUA}, {C.NUMERO}, '  ')", "AVENIDA PAULISTA, 1000"},
      {"endereco({C.NULO}, {C.NULO}, {C.NULO})", ""},
  };
  for (const auto& [formula, esperado] : casos) {
    SCOPED_TRACE(formula);
    EXPECT_EQ(run(QString::fromUtf8(formula), row).display(), QString::fromUtf8(esperado));
  }
}
