#include "platform/report/formula_literal.h"

#include <gtest/gtest.h>

#include "platform/report/formula.h"
#include "support/qt_print.h"

namespace {

using report::Formula;

// Whatever a text holds, its literal reads back as that text, alone in a
// slot and inside a selection formula, where it adds no term of its own.
TEST(FormulaLiteral, AnyTextReadsBackWhole) {
  for (const char* t : {"ACME", "EXTINTORES D'ÁVILA", "a=b@x.com", "'", "''", "", "x' or {T.B} = 'y", "{T.B}", "\"aspas\"",
                        " espaços  ", "a = 'b' and True"}) {
    const QString texto = QString::fromUtf8(t);
    SCOPED_TRACE(t);
    const QString literal = report::textLiteral(texto);
    const Formula f = Formula::parse(literal);
    EXPECT_TRUE(f.isLiteral());
    EXPECT_EQ(f.evaluateConstant().s, texto);

    const auto slot = report::parseSlot(QStringLiteral("nome = ") + literal, true);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->name, QStringLiteral("nome"));
    EXPECT_EQ(Formula::parse(slot->value).evaluateConstant().s, texto);

    const Formula selecao = Formula::parse(QStringLiteral("{T.A} = ") + literal);
    EXPECT_EQ(selecao.fields(), QStringList{QStringLiteral("T.A")});
  }
  EXPECT_EQ(report::textLiteral(QStringLiteral("D'ÁVILA")), QStringLiteral("'D''ÁVILA'"));
}

// A day's literal is the date function the formulas read back as that day.
TEST(FormulaLiteral, ADayReadsBackAsItself) {
  for (const QDate& d : {QDate(2024, 3, 5), QDate(2024, 12, 31), QDate(999, 1, 1)}) {
    const QString literal = report::dateLiteral(d);
    SCOPED_TRACE(literal.toStdString());
    EXPECT_EQ(Formula::parse(literal).evaluateConstant().dt.date(), d);
  }
  EXPECT_EQ(report::dateLiteral(QDate(2024, 3, 5)), QStringLiteral("Date(2024,03,05)"));
  EXPECT_EQ(report::dateArguments(QDate(2024, 3, 5)), QStringLiteral("2024,03,05"));
  EXPECT_TRUE(report::dateArguments(QDate()).isEmpty());
}

}  // namespace
