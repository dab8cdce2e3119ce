// The hydrostatic test boxes of the identification sheet: volume and
// maximum charge, mass loss against the tare, the deformation check that
// approves or reproves the unit, and the boxes' key filter.

#include <QPushButton>

#include "identifica_sheet.h"
#include "workshop/hydro_checks.h"

namespace {

using workshop::CaixasTeste;
using workshop::Deformacao;

// Either separator is read as the decimal one, and surrounding spaces are ignored. Text that
// doesn't form one number, such as "1,2,3", counts as 0 as a whole instead of yielding its leading
// 1,2.
TEST(TesteHidrostatico, BoxesReadWithADecimalCommaOrAPointAndAnythingElseAsZero) {
  const struct {
    const char* texto;
    double valor;
  } casos[] = {{"9,5", 9.5}, {"9.5", 9.5}, {" 1,2 ", 1.2}, {"", 0}, {"abc", 0}, {"1,2,3", 0}};
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(workshop::valorteste(QString::fromLatin1(c.texto)), c.valor) << c.texto;
}

// The volume is the difference between the two weights whichever is larger, so 20 and 60 give 40.
// The maximum charge is 0.68 times that volume, 27.2, with the decimals dropped once it is above
// 1. For "N2" it is pressure times volume over 1000: 200 x 50 / 1000 = 10. Lower-case "n2" falls
// back to the 0.68 rule, and 50 gives 34.
TEST(TesteHidrostatico, VolumeAndMaximumChargeOnLeavingTheFullWeight) {
  const struct {
    const char* tipo;
    const char* pressao;  // m(0)
    const char* cheio;    // m(1)
    const char* vazio;    // m(2)
    const char* m1;
    const char* m2;
    const char* volume;  // m(3) afterwards
    const char* carga;   // m(4) afterwards
  } casos[] = {
      {"AG", "", "20", "60", "20", "60", "40", "27"},       // the order of the weights does not matter; 27.2 cut
      {"CO2", "", "2,2", "1", "2,2", "1", "1,2", "0,816"},  // not cut at 1 or less
      {"AG", "", "3", "1", "3", "1", "2", "1"},             // 1.36 cut
      {"N2", "200", "60", "10", "60", "10", "50", "10"},    // (PT x V) / 1000
      {"n2", "200", "60", "10", "60", "10", "50", "34"},    // the kind is compared exactly
      {"AG", "", "", "5", "0", "5", "antes", "antes"},      // no weight: nothing worked out
      {"AG", "", "0,0", "5", "0", "5", "antes", "antes"},
  };
  for (const auto& c : casos) {
    CaixasTeste m;
    m[0] = QString::fromLatin1(c.pressao);
    m[1] = QString::fromLatin1(c.cheio);
    m[2] = QString::fromLatin1(c.vazio);
    // A marker text in both result boxes tells "left alone" apart from "worked out as zero": it
    // has to survive when the full weight is empty or zero.
    m[3] = m[4] = QStringLiteral("antes");
    workshop::saipesocheio(m, QString::fromLatin1(c.tipo));
    // The full weight box is itself rewritten: an empty text and "0,0" both come back as "0",
    // while a usable weight keeps its text, comma included.
    EXPECT_EQ(m[1], QString::fromLatin1(c.m1)) << c.cheio;
    EXPECT_EQ(m[2], QString::fromLatin1(c.m2)) << c.cheio;
    EXPECT_EQ(m[3], QString::fromLatin1(c.volume)) << c.cheio << " " << c.vazio;
    EXPECT_EQ(m[4], QString::fromLatin1(c.carga)) << c.cheio << " " << c.vazio;
  }
}

// The loss is a percentage of the tare: 10 against 9,5 gives 0.5 / 10 = 5. An empty weight above
// the tare gives 0, not a negative loss. The return value asks for the warning and depends on the
// typed text, so "10" against "10,0" passes without one although the numbers are equal.
TEST(TesteHidrostatico, MassLossAgainstTheTareOnLeavingTheEmptyWeight) {
  const struct {
    const char* tara;
    const char* vazio;
    const char* tara2;  // m(11) afterwards
    const char* perda;  // m(12) afterwards
    bool aviso;         // "A TARA Não deve ser Igual ao Peso Vázio!!"
  } casos[] = {
      {"10", "9,5", "10", "5", false},   {"10", "10,5", "10", "0", false}, {"10", "10", "10", "0", true},  // typed alike
      {"10", "10,0", "10", "0", false},  // the same number typed otherwise
      {"", "9", "0", "antes", false},    // no tare: no loss worked out
      {"-2", "9", "-2", "antes", false},
  };
  for (const auto& c : casos) {
    CaixasTeste m;
    m[11] = QString::fromLatin1(c.tara);
    m[2] = QString::fromLatin1(c.vazio);
    // The volume box holds a word no calculation could produce, so any write to it would show.
    m[3] = QStringLiteral("volume");
    m[12] = QStringLiteral("antes");
    EXPECT_EQ(workshop::saipesovazio(m), c.aviso) << c.tara << " " << c.vazio;
    EXPECT_EQ(m[11], QString::fromLatin1(c.tara2)) << c.tara;
    EXPECT_EQ(m[12], QString::fromLatin1(c.perda)) << c.tara << " " << c.vazio;
    EXPECT_EQ(m[3], QStringLiteral("volume"));  // the volume is not worked out again
  }
}

// The percentage is permanent over total expansion, rounded to two decimals before it is compared
// with 10. That is why 100,04 of 1000, or 10.004 %, still approves while 10,01 of 100 reproves.
// The box shows it padded to three digits before the comma.
TEST(TesteHidrostatico, DeformationAboveTenPercentReproves) {
  const struct {
    const char* total;
    const char* permanente;
    const char* percentual;
    Deformacao d;
  } casos[] = {
      {"100", "10", "010,00", Deformacao::Aprova},  // exactly 10.00 approves
      {"100", "10,01", "010,01", Deformacao::Reprova},
      {"1000", "100,04", "010,00", Deformacao::Aprova},  // 10.004 shows and counts as 10.00
      {"100", "5,25", "005,25", Deformacao::Aprova},
      {"20", "19", "095,00", Deformacao::Reprova},
      {"10", "10", "", Deformacao::Nenhuma},  // permanent not below total
      {"0", "5", "", Deformacao::Nenhuma},
      {"", "", "", Deformacao::Nenhuma},
  };
  for (const auto& c : casos) {
    CaixasTeste m;
    m[7] = QString::fromLatin1(c.total);
    m[8] = QString::fromLatin1(c.permanente);
    // When there is no verdict, the old percentage must be emptied, not left standing beside new
    // expansions.
    m[9] = QStringLiteral("antes");
    EXPECT_EQ(workshop::saiexpansao(m), c.d) << c.total << " " << c.permanente;
    EXPECT_EQ(m[9], QString::fromLatin1(c.percentual)) << c.total << " " << c.permanente;
  }
  // Boxes that were empty on leaving are filled with "0" even though no verdict results.
  CaixasTeste vazias;
  workshop::saiexpansao(vazias);
  EXPECT_EQ(vazias[7], QStringLiteral("0"));
  EXPECT_EQ(vazias[8], QStringLiteral("0"));
}

TEST(TesteHidrostatico, TheWorkingPressureBoxShowsZeroAndIsTrimmedForGasUnderTest) {
  CaixasTeste m;
  workshop::saipressaotrabalho(m, false, QStringLiteral("AG"));
  EXPECT_EQ(m[0], QStringLiteral("0"));
  m[0] = QStringLiteral(" 150 ");
  workshop::saipressaotrabalho(m, false, QStringLiteral("CO2"));
  EXPECT_EQ(m[0], QStringLiteral(" 150 "));
  // Same kind and same text as the call before; the flag alone differs, so it is what brings about
  // the trimming.
  workshop::saipressaotrabalho(m, true, QStringLiteral("CO2"));
  EXPECT_EQ(m[0], QStringLiteral("150"));
}

class FolhaTeste : public testfolha::Folha {
 protected:
  // Fills in total and permanent expansion, then calls the leave handler of box 8 directly, so the
  // verdict doesn't depend on where the focus is.
  void deforma(const char* total, const char* permanente) {
    f->m[7]->setText(QString::fromLatin1(total));
    f->m[8]->setText(QString::fromLatin1(permanente));
    f->m_LostFocus(8);
  }
};

const QString kReprovado = QStringLiteral("Extintor foi Reprovado \rPorque O % de Diferença nas Expansões Ultrapassou a 10%");

// The mark is a suffix on the observations, which may already hold the user's own text. Reproving
// must not append it twice, and approving must remove it together with its separating space,
// giving back exactly "CILINDRO AMASSADO".
TEST_F(FolhaTeste, AReprovalMarksTheObservationsOnceAndAnApprovalTakesTheMarkAway) {
  f->t[11]->setText(QStringLiteral("CILINDRO AMASSADO"));
  f->t[9]->setText(QStringLiteral("06/2025"));
  f->t[12]->setText(QStringLiteral("06/2029"));
  // The second pass starts from observations that already carry the mark; the message is still
  // expected again, but the text must not grow.
  for (int vez = 0; vez < 2; ++vez) {
    h.dialogs().expectMessage(kReprovado);
    deforma("100", "10,01");
    EXPECT_FALSE(f->Check2->isChecked());
    EXPECT_EQ(f->t[9]->text(), QString());
    EXPECT_EQ(f->t[12]->text(), QString());
    EXPECT_EQ(f->t[11]->text(), QStringLiteral("CILINDRO AMASSADO REPROVADO POR DEFORMAÇÕES "));
  }
  // Exactly 10 % is the highest value that approves, so this also checks the limit through the
  // sheet.
  deforma("100", "10");
  EXPECT_TRUE(f->Check2->isChecked());
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("CILINDRO AMASSADO"));
  EXPECT_EQ(f->m[9]->text(), QStringLiteral("010,00"));
  // The approval leaves the dates the reproval emptied as they are.
  EXPECT_EQ(f->t[9]->text(), QString());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(FolhaTeste, LeavingABoxWorksItsRuleOutAndSetsTheChargeCaption) {
  f->t[6]->setText(QStringLiteral("N2"));
  f->m[0]->setText(QStringLiteral("200"));
  f->m[1]->setText(QStringLiteral("10"));
  f->m[2]->setText(QStringLiteral("60"));
  // Leaving the full weight takes the kind from t(6) and the pressure from m(0): the volume is 60
  // - 10 = 50 and the charge 200 x 50 / 1000 = 10.
  f->m_LostFocus(1);
  EXPECT_EQ(f->m[3]->text(), QStringLiteral("50"));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("10"));
  EXPECT_EQ(f->Label1[14]->text(), QStringLiteral("Cap Max (V*PT)/1000"));
  // Leaving the empty weight leaves the volume alone.
  f->m[2]->setText(QStringLiteral("20"));
  // The tare now reads the same as the empty weight, which raises the warning and gives a loss of
  // 0. With the full weight still 10, a recalculated volume would be 10, so the 50 checked below
  // shows that it was kept.
  f->m[11]->setText(QStringLiteral("20"));
  h.dialogs().expectMessage(QStringLiteral("A TARA Não deve ser Igual ao Peso Vázio!!"));
  f->m_LostFocus(2);
  EXPECT_EQ(f->m[3]->text(), QStringLiteral("50"));
  EXPECT_EQ(f->m[12]->text(), QStringLiteral("0"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // Through the widgets: typed, then left with Tab.
  f->t[6]->setText(QStringLiteral("AG"));
  h.type(QStringLiteral("m(7)"), QStringLiteral("100"));
  h.type(QStringLiteral("m(8)"), QStringLiteral("5,25"));
  h.leave();
  EXPECT_EQ(f->m[9]->text(), QStringLiteral("005,25"));
  // The caption follows the kind now in t(6), although the boxes just left hold expansions and not
  // weights.
  EXPECT_EQ(f->Label1[14]->text(), QStringLiteral("Cap. Max. 0.68xV(KG)"));
}

// Comma and point share one allowance: once the box holds either, both are refused, as with a
// point typed after "1,2". Letters and the minus sign are refused too.
TEST_F(FolhaTeste, TheKeyFilterTakesOneSeparatorAndDigits) {
  const struct {
    const char* texto;
    char tecla;
    int resulta;
  } casos[] = {
      {"12", ',', ','}, {"1,2", ',', 0}, {"12", '.', '.'}, {"1.2", '.', 0},
      {"1,2", '.', 0},  {"1", '5', '5'}, {"1", 'a', 0},    {"1", '-', 0},
  };
  for (const auto& c : casos) {
    f->m[1]->setText(QString::fromLatin1(c.texto));
    // The handler changes the key code in place, so each case needs its own variable; a result of
    // 0 means the key is swallowed, and an accepted key comes back unchanged.
    int tecla = c.tecla;
    f->m_KeyPress(1, tecla);
    EXPECT_EQ(tecla, c.resulta) << c.texto << " " << c.tecla;
  }
}

}  // namespace
