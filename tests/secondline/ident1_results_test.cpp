// The hydrostatic test of "Lançar P1": the deformation judged on leaving
// "Exp. Perm", the panel each result opens, and the deformation remark the
// save gives the cylinder's OBSERVACAO.

#include "ident1_panels_fixture.h"
#include "common/numbers.h"
#include "secondline/p1_teste_record.h"

namespace {

using ident1teste::Ident1Test;
using ident1teste::kOrdem;

TEST_F(Ident1Test, LeavingThePermanentExpansionJudgesTheDeformation) {
  struct Caso {
    const char* total;
    const char* permanente;
    const char* total_depois;
    const char* permanente_depois;
    const char* percentual;
    const char* painel;  // "confor", "final" or "" for none
  } casos[] = {
      {"30", "3", "30", "3", "10", "confor"},  // the limit itself passes
      {"30", "4", "30", "4", "13,3333333333333", "final"},
      {"30", "3,1", "30", "3,1", "10,3333333333333", "final"},
      {"", "", "0", "0", "", ""},
      {"25", "", "25", "0", "0", "confor"},
      {"30", "30", "30", "30", "", ""},      // not below the total
      {"30", "1,,2", "30", "1,,2", "", ""},  // no number
  };
  cilindro(QStringLiteral("C1"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.total << " / " << c.permanente);
    f->confor->hide();
    f->final->hide();
    f->T[1]->setText(QStringLiteral("C1"));
    f->M[7]->setText(QString::fromLatin1(c.total));
    f->M[8]->setText(QString::fromLatin1(c.permanente));
    f->M[9]->setText(QStringLiteral("99"));
    f->m_LostFocus(8);
    EXPECT_EQ(f->M[7]->text(), QString::fromLatin1(c.total_depois));
    EXPECT_EQ(f->M[8]->text(), QString::fromLatin1(c.permanente_depois));
    EXPECT_EQ(f->M[9]->text(), QString::fromLatin1(c.percentual));
    const QString painel = QString::fromLatin1(c.painel);
    EXPECT_EQ(!f->confor->isHidden(), painel == QStringLiteral("confor"));
    EXPECT_EQ(!f->final->isHidden(), painel == QStringLiteral("final"));
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Two failing results toggle the final inspection twice; the other boxes
// judge nothing.
TEST_F(Ident1Test, AFailingResultTogglesTheFinalInspectionAndOtherBoxesJudgeNothing) {
  f->M[7]->setText(QStringLiteral("30"));
  f->M[8]->setText(QStringLiteral("4"));
  f->m_LostFocus(8);
  EXPECT_FALSE(f->final->isHidden());
  f->m_LostFocus(8);
  EXPECT_TRUE(f->final->isHidden());
  f->M[9]->setText(QString());
  for (int i : {7, 9, 6}) f->m_LostFocus(i);
  EXPECT_EQ(f->M[9]->text(), QString());
  EXPECT_TRUE(f->final->isHidden());
}

// The verdict is the cylinder's, for its remark, and a passing test takes
// it back; the order's finishing date never carries it.
TEST_F(Ident1Test, TheDeformationVerdictIsTheCylindersNeverTheFinishingDate) {
  f->T[11]->setText(QStringLiteral("10/05/2024"));
  EXPECT_FALSE(f->reprovadodeformacao.has_value());  // nothing judged yet
  f->M[7]->setText(QStringLiteral("30"));
  f->M[8]->setText(QStringLiteral("4"));
  f->m_LostFocus(8);
  EXPECT_EQ(f->reprovadodeformacao, std::optional<bool>(true));
  EXPECT_EQ(f->T[11]->text(), QStringLiteral("10/05/2024"));
  f->M[8]->setText(QStringLiteral("2"));
  f->m_LostFocus(8);
  EXPECT_EQ(f->reprovadodeformacao, std::optional<bool>(false));
}

TEST(NumeroPtBr, ReadsTheBoxesNumbers) {
  EXPECT_EQ(common::numeroptbr(QStringLiteral("3,1")), 3.1);
  EXPECT_EQ(common::numeroptbr(QStringLiteral("1.234,5")), 1234.5);
  EXPECT_EQ(common::numeroptbr(QStringLiteral("0")), 0.0);
  for (const char* t : {"", ",", "1,,2", "1,2,3", "12a"}) EXPECT_FALSE(common::numeroptbr(QString::fromLatin1(t))) << t;
  EXPECT_EQ(common::textoptbr(40.0 / 3), QStringLiteral("13,3333333333333"));
}

}  // namespace
