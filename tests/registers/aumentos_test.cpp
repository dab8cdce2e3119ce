// The price increase: the arithmetic of a raised price, the three tables
// raised over their ranges in one transaction, and the screen's keys,
// targets, right and end of a run.

#include "registers/aumentos.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/extra_service_record.h"
#include "registers/forms.h"
#include "registers/price_increase_record.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

using registers::Aumento;

TEST(PrecoAumentado, RoundsServicesHalfAwayFromZeroAndKeepsProductsWhole) {
  struct Caso {
    const char* preco;
    double percentual;
    bool arredonda;
    const char* esperado;
  };
  // The ties tell the rounding rules apart. 0.10 raised by 25 % is 0.125 and must give 0.13, where
  // half-to-even would give 0.12; the negative price mirrors it. 1.045 has no exact binary double,
  // so arithmetic on doubles could slip to 1.04. The cases at 0 % show that rounding happens even
  // when nothing is added.
  const Caso casos[] = {
      {"10.01", 15, true, "11.51"},   {"10.01", 15, false, "11.5115"}, {"0.10", 25, true, "0.13"},
      {"-0.10", 25, true, "-0.13"},   {"100", 2.5, true, "102.5"},     {"10.005", 0, true, "10.01"},
      {"10.005", 0, false, "10.005"}, {"0.30", 10, false, "0.33"},     {"1.045", 0, true, "1.05"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.preco);
    EXPECT_EQ(registers::precoaumentado(*db::Money::parse(QString::fromLatin1(c.preco)), c.percentual, c.arredonda),
              *db::Money::parse(QString::fromLatin1(c.esperado)));
  }
}

// Dots are dropped and the comma starts the decimals, so "1.250,5" reads as 1250.5. Text without a
// number, be it empty, a lone comma or letters, reads as 0 and raises no error.
TEST(PercentualDigitado, ReadsTheCommaAsDecimalsAndTheDotAsThousands) {
  const std::pair<const char*, double> casos[] = {{"10", 10}, {"2,5", 2.5}, {"1.250,5", 1250.5}, {"0,5", 0.5},
                                                  {"", 0},    {",", 0},     {"abc", 0}};
  for (const auto& [texto, valor] : casos)
    EXPECT_DOUBLE_EQ(registers::percentualdigitado(QString::fromLatin1(texto)), valor) << texto;
}

// Seeds the three price tables with known rows and reads them back as plain strings, so a test can
// compare whole tables before and after a run in one expectation.
class Aumentos : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
    });
    // The forms are registered here because the derived screen fixture opens "aumentos" by name
    // once this set-up has finished.
    registers::registerForms(ui::forms());
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    // Codes compare as text: "10" and "150" lie between "1" and "2", "3" does not.
    for (const auto& [codigo, valor3] : {std::pair{"10", "30"}, {"150", ""}, {"3", "5"}}) {
      registers::FichaServico s;
      s.codigo = QString::fromLatin1(codigo);
      s.discriminacao = QStringLiteral("SERVICO ") + s.codigo;
      // The first price has odd cents, so a raise shows whether it was rounded. The third differs
      // per row, and the empty one of "150" is stored as null, which the tests later read back as
      // "-".
      s.valor = {QStringLiteral("10,01"), QStringLiteral("100"), QString::fromLatin1(valor3), QStringLiteral("1"),
                 QStringLiteral("1"),     QStringLiteral("1"),   QStringLiteral("7")};
      registers::gravaservico(bnc, s);
    }
    // Fills the copies of the services table from the rows just written. Without it the checks on
    // BNC4 and BNC7 would find no rows to compare.
    registers::copiaservicos(bnc);
    // The two extra services leave different prices unset: 60001 has no third price and 60002 no
    // second one, so both show that a null price stays null.
    testsupport::umextra(QStringLiteral("60001"), QStringLiteral("PINTURA"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("0,1");
      e.valor[1] = QStringLiteral("8");
    });
    testsupport::umextra(QStringLiteral("60002"), QStringLiteral("SOLDA"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("4");
      e.valor[2] = QStringLiteral("2");
    });
    for (const char* codigo : {"0A001", "0A002"}) {
      registers::FichaProduto p;
      p.codigo = QString::fromLatin1(codigo);
      p.produto = QStringLiteral("PRODUTO ") + p.codigo;
      p.unitario = QStringLiteral("10,01");
      p.lucro = QStringLiteral("30");
      registers::gravaproduto(bnc, p);
    }
    // A product without a profit margin is not raised.
    bnc.execute(QStringLiteral("UPDATE MATERIAIS SET [LUCRO %] = NULL WHERE [CODIGO DO PRODUTO] = '0A002'"));
  }

  // Every price of the three tables, as "code:price price ..." per row.
  QStringList precos(const char* chave, const QString& sql) {
    QStringList linhas;
    db::RecordSet rs = key(QString::fromLatin1(chave)).query(sql);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList valores;
      // Column 0 is the code, so the prices start at 1. A null is written as "-" to keep it apart
      // from a stored zero.
      for (int i = 1; i < rs.fieldCount(); ++i) valores << (rs[i].isNull() ? QStringLiteral("-") : rs[i].toMoney().toString());
      linhas << rs[0].text() + u':' + valores.join(u' ');
    }
    return linhas;
  }
  // VALOR 6 is read along with the first three prices as a column that no test ticks, so a raise
  // that spills over to other columns shows up.
  QStringList servicos(const char* chave) {
    return precos(chave,
                  QStringLiteral("SELECT CODIGO, [VALOR 1], [VALOR 2], [VALOR 3], [VALOR 6] FROM SERVICOS ORDER BY CODIGO"));
  }
  QStringList extras() {
    return precos("BNC", QStringLiteral("SELECT CODIGO, [VALOR 1], [VALOR 2], [VALOR 3] FROM [SERVICO EXTRA] ORDER BY CODIGO"));
  }
  QStringList produtos() {
    return precos("BNC",
                  QStringLiteral("SELECT [CODIGO DO PRODUTO], [VALOR UNITARIO] FROM MATERIAIS ORDER BY [CODIGO DO PRODUTO]"));
  }
  // The snapshot takes in the BNC4 copy of the services as well as the main tables, so a run that
  // undid only one catalog would still differ from it.
  QStringList tudo() { return servicos("BNC") + servicos("BNC4") + extras() + produtos(); }
};

TEST_F(Aumentos, RaisesTheTickedPricesOfEachTableOverItsRangeOrWhole) {
  Aumento a;
  // The limits are compared as text: "10" and "150" fall inside and "3" outside, though 3 is the
  // smallest number of them.
  a.servicos = {QStringLiteral("1"), QStringLiteral("2")};
  a.produtos = {QStringLiteral("0A001"), QString()};  // incomplete: every product
  // The index picks the price column: 0 raises the first price of services and extras and the unit
  // price of products, 2 the third price. The entries left alone, such as index 1, change nothing.
  a.percentuais[0] = 15;
  a.percentuais[2] = 25;
  registers::aumentaprecos(key(QStringLiteral("BNC")), a);
  // For code 10, 10.01 becomes 11.5115 and is rounded to 11.51, and 30 raised by 25 % becomes
  // 37.50. Code 150 keeps its null third price, and code 3 is outside the range.
  const QStringList esperados{"10:11.5100 100.0000 37.5000 1.0000", "150:11.5100 100.0000 - 1.0000",
                              "3:10.0100 100.0000 5.0000 1.0000"};
  EXPECT_EQ(servicos("BNC"), esperados);
  EXPECT_EQ(servicos("BNC4"), esperados);  // the copy of mestre3 too
  // The extras had no range set, so both rows are raised: 0.10 by 15 % is 0.115, rounded to 0.12,
  // and the third price 2 becomes 2.50.
  EXPECT_EQ(extras(), (QStringList{"60001:0.1200 8.0000 -", "60002:4.6000 - 2.5000"}));
  EXPECT_EQ(produtos(), (QStringList{"0A001:11.5115", "0A002:10.0100"}));  // without LUCRO % left alone
  // The copy of ORCAMENTOS is not raised.
  EXPECT_EQ(db::toMoney(key(QStringLiteral("BNC7")).scalar(QStringLiteral("SELECT [VALOR 1] FROM SERVICOS WHERE CODIGO = '10'"))),
            *db::Money::parse(u"10.01"));

  // A first code above the last selects nothing; nothing ticked changes nothing.
  const QStringList antes = tudo();
  Aumento vazio;
  vazio.servicos = vazio.extras = vazio.produtos = {QStringLiteral("9"), QStringLiteral("1")};
  vazio.percentuais[0] = 50;
  registers::aumentaprecos(key(QStringLiteral("BNC")), vazio);
  registers::aumentaprecos(key(QStringLiteral("BNC")), Aumento{});
  EXPECT_EQ(tudo(), antes);
}

TEST_F(Aumentos, AFailureAnywhereChangesNothing) {
  const QStringList antes = tudo();
  Aumento a;
  a.percentuais[0] = 10;
  // The refusals sit in different catalogs: one in the services copy of mestre3, the other in the
  // products of mestre1. Each must undo the whole run, including tables whose own updates would
  // have succeeded.
  for (const auto& [catalogo, tabela] : {std::pair{"mestre3", "SERVICOS"}, {"mestre1", "MATERIAIS"}}) {
    SCOPED_TRACE(tabela);
    testsupport::recusaescrita(database(), QString::fromLatin1(catalogo), QString::fromLatin1(tabela),
                               {QStringLiteral("UPDATE")});
    EXPECT_THROW(registers::aumentaprecos(key(QStringLiteral("BNC")), a), db::DbError);
    EXPECT_EQ(tudo(), antes);
  }
}

// The main window's item of the screen, whose right a test takes away.
class Principal : public ui::FormBase {
 public:
  // The object name is what major() searches for. The action is a child of the form, so Qt deletes
  // it together with the form.
  Principal() : ui::FormBase(QStringLiteral("inicio")) { (new QAction(this))->setObjectName(QStringLiteral("major")); }
};

class TelaAumentos : public Aumentos {
 protected:
  registers::aumentos* f = nullptr;
  void SetUp() override {
    // The base set-up has to come first: it declares the schema and registers the forms that
    // opening the screen below relies on.
    Aumentos::SetUp();
    ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Principal>(); });
    f = &static_cast<registers::aumentos&>(h.open(QStringLiteral("aumentos")));
  }
  QAction* major() { return ui::forms().get(QStringLiteral("inicio"))->findChild<QAction*>(QStringLiteral("major")); }
};

TEST_F(TelaAumentos, PercentBoxesTakeDigitsOneCommaAndADotOnlyBeforeIt) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ajustes de Preços"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("0"));
  // A second comma, a dot after the comma, a second dot in a row, letters and the percent sign are
  // dropped as they are typed, and the rest of the text stays.
  const std::pair<const char*, const char*> casos[] = {
      {"1.250,5", "1.250,5"}, {"2,,5", "2,5"}, {"2,5.", "2,5"}, {"1..2", "1.2"}, {"1a2%", "12"}};
  for (const auto& [digitado, fica] : casos) {
    // Typing adds to what the box holds. A comma left from the case before would make the box
    // refuse the comma of the next one.
    f->M[1]->clear();
    h.type(QStringLiteral("M(1)"), QString::fromLatin1(digitado));
    EXPECT_EQ(f->M[1]->text(), QString::fromLatin1(fica)) << digitado;
  }
  // Leaving a box ticks its row for a number above 0 and clears it otherwise.
  for (const auto& [texto, marcado] : {std::pair{"0,5", true}, {"0", false}, {"", false}, {"3", true}}) {
    f->M[2]->setText(QString::fromLatin1(texto));
    f->M_LostFocus(2);
    EXPECT_EQ(f->Check3D1[2]->isChecked(), marcado) << texto;
  }
}

TEST_F(TelaAumentos, TargetsShowTheirRangeAndNameThePercentRows) {
  // Only the first two kinds get a name; the third stays null to show the fallback caption further
  // down.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [SERVICO 2]) VALUES ('RECARGA', 'Teste')"));
  // Button and frame numbers are crossed: button 1 shows frame 2 and button 2 shows frame 1. Only
  // button 0 matches its frame.
  f->Command1_Click(1);  // "Produtos"
  EXPECT_TRUE(f->fr[2]->isVisibleTo(f));
  EXPECT_FALSE(f->fr[0]->isVisibleTo(f));
  EXPECT_EQ(f->la[0]->text(), QStringLiteral("Unitário"));
  // Products have a single price, so the rows after the first are hidden.
  EXPECT_FALSE(f->M[1]->isVisibleTo(f));
  f->Command1_Click(2);  // "Serviços Extras"
  EXPECT_TRUE(f->fr[1]->isVisibleTo(f));
  EXPECT_EQ(f->la[2]->text(), QStringLiteral("Valor3 %"));
  EXPECT_EQ(f->la[3]->text(), QString());
  EXPECT_FALSE(f->M[3]->isVisibleTo(f));
  f->Command1_Click(0);
  EXPECT_TRUE(f->fr[0]->isVisibleTo(f));
  EXPECT_FALSE(f->fr[1]->isVisibleTo(f));
  EXPECT_EQ(f->la[0]->text(), QStringLiteral("recarga%"));
  EXPECT_EQ(f->la[1]->text(), QStringLiteral("teste%"));
  EXPECT_EQ(f->la[2]->text(), QStringLiteral("Valor3 %"));  // a kind without a name keeps its caption
  EXPECT_TRUE(f->M[5]->isVisibleTo(f));
}

TEST_F(TelaAumentos, ProcessarRunsEveryTableAndEndsClearedWhateverTheAnswer) {
  f->Command1_Click(1);  // the products shown: services are raised all the same
  // This range belongs to the products alone. The services and extras have no limits typed, so
  // their tables are raised whole.
  f->tp[0]->setText(QStringLiteral("0A002"));
  f->tp[1]->setText(QStringLiteral("0A999"));
  f->M[0]->setText(QStringLiteral("15"));
  f->Check3D1[0]->setChecked(true);
  f->M[1]->setText(QStringLiteral("50"));  // hidden and not ticked
  // The answer has to be scripted before the click, because the question comes up while the click
  // is still being handled.
  h.dialogs().expectQuestion(QStringLiteral("Terminado - deseja sair?")).answer(ui::vbNo);
  h.click(QStringLiteral("CM"));
  // Only the first price went up, 10.01 to 11.51. Had the unticked 50 % been applied, the second
  // price would read 150.
  EXPECT_EQ(servicos("BNC4"), (QStringList{"10:11.5100 100.0000 30.0000 1.0000", "150:11.5100 100.0000 - 1.0000",
                                           "3:11.5100 100.0000 5.0000 1.0000"}));
  EXPECT_EQ(produtos(), (QStringList{"0A001:10.0100", "0A002:10.0100"}));  // in range, but without LUCRO %
  EXPECT_EQ(extras().first(), QStringLiteral("60001:0.1200 8.0000 -"));
  // Answering No keeps the screen open but resets it: the range is emptied, the percentages return
  // to "0" and the ticks go.
  EXPECT_EQ(f->tp[0]->text(), QString());
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("0"));
  EXPECT_FALSE(f->Check3D1[0]->isChecked());
  EXPECT_TRUE(f->isLoaded());
  EXPECT_EQ(common::shared().resposta, ui::vbNo);

  f->Check3D1[0]->setChecked(true);  // ticked at 0 %: services come to two decimals, products stay
  h.dialogs().expectQuestion(QStringLiteral("Terminado - deseja sair?")).answer(ui::vbYes);
  f->CM_Click();
  EXPECT_FALSE(f->isLoaded());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaAumentos, ProcessarAsksTheMenuRightAgainAndReportsAFailureChangingNothing) {
  const QStringList antes = tudo();
  f->M[0]->setText(QStringLiteral("10"));
  f->Check3D1[0]->setChecked(true);
  // The screen looks at the menu action when the run starts, so a right withdrawn after the screen
  // was opened still stops it.
  major()->setEnabled(false);
  h.dialogs().expectMessage(QStringLiteral("Você Não tem Permissão para Aumentar Preços das Tabelas"));
  f->CM_Click();
  EXPECT_EQ(tudo(), antes);

  major()->setEnabled(true);
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("SERVICO EXTRA"), {QStringLiteral("UPDATE")});
  // Only the start of the message is fixed, since the error's own text follows it.
  h.dialogs().expectMessage(QStringLiteral("Nenhum preço foi alterado: "), ui::ScriptedDialogs::Contains);
  f->CM_Click();
  EXPECT_EQ(tudo(), antes);
  EXPECT_TRUE(f->Check3D1[0]->isChecked());  // the run can be made again as typed
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
