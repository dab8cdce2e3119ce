/*
 * Drives registers::VERIFICA through a small quote panel, and checks trocarecarga and
 * geraproximonumero directly. Ticking a box calls VERIFICA with the code in t0; the joined
 * abbreviations and summed price land in common::shared(), while a cost and the focus go back to
 * the panel. Each Pricing test therefore reads both the shared state and the form, and its steps
 * build on the ticks before them. The numbering test needs the registers' tables and an open
 * transaction.
 */
#include "registers/service_pricing.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

// The services panel of a quote line: its boxes call VERIFICA as they change.
class Painel : public ui::FormBase {
 public:
  QLineEdit* t0;
  QCheckBox *ch0, *CH1, *CH2, *CH3, *CH4, *CH5, *CH6;
  QPushButton* OK;
  ui::ControlArray<QLineEdit> M{QStringLiteral("M")};

  Painel() : ui::FormBase(QStringLiteral("orcamento")) {
    ui::FormBuilder b(*this);
    t0 = b.add<QLineEdit>(QStringLiteral("t(0)"));
    // In the rows with a nonzero tipo, 2n-1 selects the nth kind of TIPOS DE SERVICOS and the nth
    // price: CH3 passes 7, so it gets the fourth abbreviation, Pint, and VALOR 4. The modo is sent
    // only while the box is ticked; 0 takes the service off.
    const struct {
      QCheckBox** caixa;
      const char* nome;
      int modo, tipo;
    } caixas[] = {{&ch0, "ch0", 1, 1}, {&CH1, "CH1", 1, 3},  {&CH2, "CH2", 2, 5}, {&CH3, "CH3", 3, 7},
                  {&CH4, "CH4", 4, 9}, {&CH6, "CH6", 6, 11}, {&CH5, "CH5", 5, 0}};
    for (const auto& c : caixas) {
      QCheckBox* caixa = *c.caixa = b.add<QCheckBox>(QString::fromLatin1(c.nome));
      // Copied to locals so that the handler captures values: caixas is gone once the constructor
      // returns, but the handler runs on later ticks.
      const int modo = c.modo, tipo = c.tipo;
      b.onChange(caixa, [this, caixa, modo, tipo] { registers::VERIFICA(caixa->isChecked() ? modo : 0, tipo, *t0); });
    }
    // The box must start with a number, since VERIFICA throws when it meets text that is not one.
    b.add(M, 7)->setText(QStringLiteral("0"));
    OK = b.add<QPushButton>(QStringLiteral("OK"));
    resize(300, 300);
  }
};

// Gives each test one panel over two services: 10001, with no fourth or fifth price, and 10002,
// whose MARCAR is empty. The tables must be installed before the rows go in, and the code box
// filled before a box is ticked.
class Pricing : public testsupport::DbTest {
 protected:
  FormHarness h;
  Painel* p = new Painel;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    install(registers::declareSchema);
    auto& bnc = key(QStringLiteral("BNC"));
    // Two entries are chosen for edge cases: the fifth kind has a null abbreviation, and Rec2
    // begins with Rec, so a plain substring search would confuse the two.
    bnc.execute(
        QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [ABREVIATURA 1], [SERVICO 2], [ABREVIATURA 2], "
                       "[SERVICO 3], [ABREVIATURA 3], [SERVICO 4], [ABREVIATURA 4], [SERVICO 5], [ABREVIATURA 5], "
                       "[SERVICO 6], [ABREVIATURA 6]) VALUES ('Inspeção', 'Insp', 'RECARGA', 'Rec', 'Teste', 'Teste', "
                       "'Pintura', 'Pint', 'Decapagem', NULL, 'Troca', 'Rec2')"));
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("EXTINTOR PQS 4KG"), [](registers::FichaServico& f) {
      f.valor = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), {}, {}, QStringLiteral("60")};
      f.custoinspecao = QStringLiteral("3");
      f.valordecusto = QStringLiteral("5");
      f.custoteste = QStringLiteral("7");
      f.custotroca = QStringLiteral("1,5");
    });
    // MARCAR left empty (not to be inspected), which the register's save never leaves.
    bnc.execute(
        QStringLiteral("INSERT INTO SERVICOS (CODIGO, DISCRIMINACAO, [VALOR 1], [VALOR 2], [VALOR 3], [VALOR 4], [VALOR 6]) "
                       "VALUES ('10002', 'EXTINTOR CO2 6KG', 11, 22, 33, 44, 66)"));
    h.open(p);
    p->t0->setText(QStringLiteral("10001"));
  }
  db::Money reais(double v) { return db::Money::fromDouble(v); }
};

TEST_F(Pricing, TickingAndUntickingKeepsTextPriceAndCost) {
  p->ch0->setChecked(true);
  p->CH1->setChecked(true);
  EXPECT_EQ(s.textoaux, QStringLiteral("Insp/Rec"));
  EXPECT_EQ(s.custoservicos, reais(30));
  EXPECT_EQ(p->M[7]->text(), QStringLiteral("3"));  // the first service's cost only
  EXPECT_EQ(h.focusedName(), QStringLiteral("OK"));
  p->CH3->setChecked(true);  // no price for painting on this service
  EXPECT_EQ(s.textoaux, QStringLiteral("Insp/Rec/Pint"));
  EXPECT_EQ(s.custoservicos, reais(30));
  p->CH4->setChecked(true);  // a kind without abbreviation changes nothing
  EXPECT_EQ(s.textoaux, QStringLiteral("Insp/Rec/Pint"));
  // Removing the middle service must also remove one separator, and takes 20 off the 30.
  p->CH1->setChecked(false);
  EXPECT_EQ(s.textoaux, QStringLiteral("Insp/Pint"));
  EXPECT_EQ(s.custoservicos, reais(10));
  // Pint had no price to add, so only the 10 of the inspection comes off and the total ends at
  // exactly zero.
  p->ch0->setChecked(false);
  p->CH3->setChecked(false);
  EXPECT_EQ(s.textoaux, QString());
  EXPECT_EQ(s.custoservicos, db::Money());
  EXPECT_TRUE(p->ch0->isEnabled());
}

TEST_F(Pricing, AbbreviationsAreWholeTokens) {
  p->CH6->setChecked(true);  // "Rec2"
  EXPECT_EQ(p->M[7]->text(), QStringLiteral("1,5"));
  // 60 for the exchange plus 20 for the recharge gives 80.
  p->CH1->setChecked(true);  // "Rec" is another service, though "Rec2" holds it
  EXPECT_EQ(s.textoaux, QStringLiteral("Rec2/Rec"));
  EXPECT_EQ(s.custoservicos, reais(80));
  // Called directly because CH1 is already ticked, and setChecked with an unchanged state emits no
  // signal.
  registers::VERIFICA(1, 3, *p->t0);  // the same service twice is added once
  EXPECT_EQ(s.textoaux, QStringLiteral("Rec2/Rec"));
  EXPECT_EQ(s.custoservicos, reais(80));
  p->CH1->setChecked(false);
  EXPECT_EQ(s.textoaux, QStringLiteral("Rec2"));
  EXPECT_EQ(s.custoservicos, reais(60));
  registers::VERIFICA(0, 3, *p->t0);  // "Rec" is not there: nothing is cut or taken off
  EXPECT_EQ(s.textoaux, QStringLiteral("Rec2"));
  EXPECT_EQ(s.custoservicos, reais(60));
}

TEST_F(Pricing, NewItemMarkedServiceAndUnknownCode) {
  p->ch0->setChecked(true);
  p->CH2->setChecked(true);
  // CH5 passes tipo 0, which stands for no kind in the table: the text is replaced by SIM, the
  // price is zeroed and the other marks are cleared.
  p->CH5->setChecked(true);
  EXPECT_EQ(s.textoaux, QStringLiteral("SIM"));
  EXPECT_EQ(s.custoservicos, db::Money());
  for (QCheckBox* c : {p->ch0, p->CH1, p->CH2, p->CH3, p->CH4}) EXPECT_FALSE(c->isChecked());

  // Seeded by hand so that an unknown code can be seen to leave existing values alone.
  s.textoaux = QStringLiteral("Insp");
  s.custoservicos = reais(10);
  p->t0->setText(QStringLiteral("99999"));
  p->CH1->setChecked(true);
  EXPECT_EQ(s.textoaux, QStringLiteral("Insp"));
  EXPECT_EQ(s.custoservicos, reais(10));

  p->t0->setText(QStringLiteral("10002"));  // MARCAR empty: not to be inspected
  // CH5 cleared this box earlier, so ticking it fires again. The price becomes the 10 already
  // there plus 33, the third price of 10002.
  p->CH2->setChecked(true);
  EXPECT_FALSE(p->ch0->isEnabled());
  EXPECT_EQ(s.textoaux, QStringLiteral("Insp/Teste"));
  EXPECT_EQ(s.custoservicos, reais(43));

  p->M[7]->setText(QStringLiteral("x"));  // a cost box without a number is the form's fault
  p->t0->setText(QStringLiteral("10001"));
  // With the text empty the inspection is again the first service, the one whose cost goes to
  // M(7). The direct call lets the exception reach EXPECT_THROW without crossing a Qt signal.
  s.textoaux.clear();
  EXPECT_THROW(registers::VERIFICA(1, 1, *p->t0), platform::NumberedError);
}

// Another window active over the panel (a tool window, the main window):
// the marks are still the panel's, the one that holds the code box.
TEST_F(Pricing, TheMarksAreThoseOfTheFormHoldingTheCodeBox) {
  // This form has neither the check boxes nor M(7), so marks looked up on the active form would
  // miss the panel's.
  auto* outra = new ui::FormBase(QStringLiteral("outra"));
  h.open(outra);
  ASSERT_NE(ui::forms().formatual(), p);
  p->ch0->setChecked(true);
  EXPECT_EQ(s.textoaux, QStringLiteral("Insp"));
  EXPECT_EQ(p->M[7]->text(), QStringLiteral("3"));
}

TEST(Trocarecarga, RewritesTheFirstRechargeWordOnly) {
  // Matching ignores case but the replacement is upper case, so rec becomes MAN. In the fifth case
  // only RECARGA changes and the later REC stays.
  const std::pair<const char*, const char*> casos[] = {
      {"RECARGA EXTINTOR PQS", "MANUTENÇÃO EXTINTOR PQS"},
      {"Insp/rec", "Insp/MAN"},
      {"REC/TESTE", "MAN/TESTE"},
      {"rec extintor", "MAN extintor"},
      {"RECARGA REC/TESTE", "MANUTENÇÃO REC/TESTE"},
      {"INSPEÇÃO", "INSPEÇÃO"},
  };
  for (const auto& [de, para] : casos) EXPECT_EQ(registers::trocarecarga(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

class Numeracao : public testsupport::DbTest {};

TEST_F(Numeracao, TheNextCodeComesFromTheHighestInTheCallersTransaction) {
  install(registers::declareSchema);
  const auto& bnc = key(QStringLiteral("BNC"));
  // Compared as text, codes starting with a digit sort before A, which keeps B0001 out of the
  // numbering.
  const db::SqlCondition numerados{QStringLiteral(" AND [CODIGO DO CLIENTE] < ?"), {QStringLiteral("A")}};
  {
    // With no customers yet, numbering starts at 1.
    db::Transaction tx(bnc.database());
    EXPECT_EQ(
        registers::geraproximonumero(bnc, QStringLiteral("CADASTRO DE CLIENTES"), QStringLiteral("CODIGO DO CLIENTE"), numerados),
        1);
  }
  // Inserted out of order, so the result must come from the highest code, not the last: 00012
  // gives 13.
  for (const char* codigo : {"00012", "00003", "B0001"}) testsupport::umcliente(QString::fromLatin1(codigo), {});
  db::Transaction tx(bnc.database());
  EXPECT_EQ(
      registers::geraproximonumero(bnc, QStringLiteral("CADASTRO DE CLIENTES"), QStringLiteral("CODIGO DO CLIENTE"), numerados),
      13);
  tx.commit();

  // No transaction is opened on this separate connection set, so the call returns an empty
  // optional instead of a number.
  db::ConnectionSet outra;
  outra.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
  EXPECT_FALSE(registers::geraproximonumero(outra.get(QStringLiteral("BNC")), QStringLiteral("CADASTRO DE CLIENTES"),
                                            QStringLiteral("CODIGO DO CLIENTE"))
                   .has_value());
}

}  // namespace
