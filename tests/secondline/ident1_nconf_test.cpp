// The non-conformity panel of "Lançar P1": opening it on a saved cylinder,
// the marks stored once per order and serial and only with the right to
// save, and the grid's deletion and loading.

#include <QPushButton>

#include "ident1_panels_fixture.h"
#include "secondline/p1_nconf_record.h"
#include "support/two_stations.h"

namespace {

using ident1teste::Ident1Test;
using ident1teste::kOrdem;

class NConformidades : public Ident1Test {
 protected:
  void SetUp() override {
    Ident1Test::SetUp();
    cilindro(QStringLiteral("C1"));
    f->t_LostFocus(0);  // the order loaded
  }
  QList<int> marcados() {
    QList<int> l;
    for (int i : secondline::kMarcasNconf)
      if (f->check[i]->isChecked()) l << i;
    return l;
  }
};

// Confirming twice rewrites the one row of the pair, with each mark in its
// column; a serial typed in lower case with quotes is stored clean. The
// cylinder's boxes are those a save accepts, since the save follows.
TEST_F(NConformidades, TheMarksOfAPairAreStoredOnce) {
  f->T[6]->setText(QStringLiteral("PQS"));
  f->T[7]->setText(QStringLiteral("4"));
  f->ch[9]->setChecked(true);
  f->T[1]->setText(QStringLiteral("c'1 "));
  f->aprov_Click();
  EXPECT_FALSE(f->confor->isHidden());
  EXPECT_EQ(f->T[16]->text(), QStringLiteral("C1"));
  for (int i : {0, 9, 19}) f->check[i]->setChecked(true);
  f->Text5[0]->setText(QStringLiteral("RISCO"));
  f->Command3D2_Click(0);
  EXPECT_TRUE(f->confor->isHidden());
  f->check[9]->setChecked(false);
  f->check[17]->setChecked(true);
  f->Command3D2_Click(0);
  EXPECT_EQ(linhas(bnc5(), QStringLiteral("NCONFORMIDADES")), 1);
  const auto n = secondline::achanconformidade(bnc5(), kOrdem, QStringLiteral("C1"));
  ASSERT_TRUE(n);
  std::array<bool, 16> esperadas{};
  esperadas[0] = true;   // check(0), position 2
  esperadas[13] = true;  // check(19), position 15
  esperadas[15] = true;  // check(17), position 17
  EXPECT_EQ(n->marcas, esperadas);
  EXPECT_EQ(n->outros1, QStringLiteral("RISCO"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Nothing is stored without the right to save, nor for text in "Outros"
// alone, nor for an empty serial.
TEST_F(NConformidades, ConfirmationsThatStoreNothing) {
  f->T[1]->setText(QStringLiteral("C1"));
  f->aprov_Click();
  f->Text5[1]->setText(QStringLiteral("SO TEXTO"));
  f->Command3D2_Click(0);
  EXPECT_TRUE(f->confor->isHidden());

  direitos(false);
  f->check[4]->setChecked(true);
  f->confor->show();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command3D2_Click(0);
  EXPECT_FALSE(f->confor->isHidden());

  f->T[16]->clear();
  h.dialogs().expectQuestion(QStringLiteral("Impossível Prosseguir, O Campo Lote Nº Ou Nº de Série Está Em Branco!"));
  f->Command3D2_Click(0);
  EXPECT_EQ(linhas(bnc5(), QStringLiteral("NCONFORMIDADES")), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A cylinder the order has not saved is told and its marks stay; the panel
// still opens on the order's rows. A found one with no row clears them.
TEST_F(NConformidades, TheSerialLookUp) {
  secondline::NConformidade antiga;
  antiga.os = kOrdem;
  antiga.nserie = QStringLiteral("C1");
  antiga.marcas[3] = true;
  secondline::gravanconformidade(bnc5(), antiga);

  f->check[14]->setChecked(true);
  f->T[1]->setText(QStringLiteral("X9"));
  h.dialogs().expectMessage(QStringLiteral("Equipamento Não localizado nesta OS!\rImpossível Prosseguir!"));
  f->aprov_Click();
  EXPECT_FALSE(f->confor->isHidden());
  EXPECT_EQ(marcados(), QList<int>{14});
  EXPECT_EQ(f->confo->recordset().count(), 1);

  f->T[1]->setText(QStringLiteral("C1"));
  f->aprov_Click();
  EXPECT_EQ(marcados(), QList<int>{3});
  cilindro(QStringLiteral("C2"));
  f->T[16]->setText(QStringLiteral("C2"));
  f->Text5[0]->setText(QStringLiteral("X"));
  f->nconf_T16_LostFocus();
  EXPECT_EQ(marcados(), QList<int>{});
  EXPECT_EQ(f->Text5[0]->text(), QString());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A mark found rejects the cylinder.
TEST_F(NConformidades, AMarkRejectsTheCylinder) {
  f->T[9]->setText(QStringLiteral("05/2025"));
  ASSERT_TRUE(f->OP[0]->isChecked());
  f->check[12]->setChecked(true);
  f->check_Click(12);
  EXPECT_TRUE(f->OP[1]->isChecked());
  f->check[12]->setChecked(false);
  f->check_Click(12);
  EXPECT_TRUE(f->OP[1]->isChecked());
}

// No loads the row under the cursor back, a Null "Outros" leaving its box;
// Yes deletes it, with the right to delete only.
TEST_F(NConformidades, TheGridDeletesOrLoadsItsRow) {
  secondline::NConformidade n;
  n.os = kOrdem;
  n.nserie = QStringLiteral("C1");
  n.marcas[5] = true;  // check(9)
  n.outros1 = QStringLiteral("AMASSADO");
  secondline::gravanconformidade(bnc5(), n);
  bnc5().execute(QStringLiteral("UPDATE NCONFORMIDADES SET [OUTROS 2] = NULL"));
  f->confo->setRecordSource(QStringLiteral("SELECT * FROM NCONFORMIDADES WHERE OS = ?"), {kOrdem});
  f->confo->refresh();
  f->confo->recordset().moveFirst();

  f->Text5[1]->setText(QStringLiteral("FICA"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir o Registro Selecionado?")).answer(ui::vbNo);
  f->Table3_DblClick();
  EXPECT_EQ(f->T[16]->text(), QStringLiteral("C1"));
  EXPECT_EQ(marcados(), QList<int>{9});
  EXPECT_EQ(f->Text5[0]->text(), QStringLiteral("AMASSADO"));
  EXPECT_EQ(f->Text5[1]->text(), QStringLiteral("FICA"));

  direitos(true, false);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir o Registro Selecionado?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->Table3_DblClick();
  EXPECT_EQ(linhas(bnc5(), QStringLiteral("NCONFORMIDADES")), 1);

  direitos(true, true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir o Registro Selecionado?")).answer(ui::vbYes);
  f->Table3_DblClick();
  EXPECT_EQ(linhas(bnc5(), QStringLiteral("NCONFORMIDADES")), 0);
  EXPECT_EQ(f->confo->recordset().count(), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The marks the panel loaded take only what their user changed: another
// station's change to another field is kept without a question; the same
// field changed both ways is asked about, and No shows the stored value.
TEST_F(NConformidades, TheMarksWriteOnlyWhatTheirUserChanged) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  secondline::NConformidade antiga;
  antiga.os = kOrdem;
  antiga.nserie = QStringLiteral("C1");
  antiga.marcas[3] = true;
  secondline::gravanconformidade(bnc5(), antiga);
  // The cylinder looked up as leaving its box does, then its boxes filled.
  f->T[1]->setText(QStringLiteral("C1"));
  f->t_LostFocus(1);
  f->T[6]->setText(QStringLiteral("PQS"));
  f->T[7]->setText(QStringLiteral("4"));
  f->ch[9]->setChecked(true);
  f->aprov_Click();
  ASSERT_EQ(marcados(), QList<int>{3});

  outraestacao("UPDATE NCONFORMIDADES SET [OUTROS 2] = 'RISCO'");
  f->check[0]->setChecked(true);
  f->Command3D2_Click(0);
  EXPECT_TRUE(h.dialogs().questions().isEmpty()) << h.dialogs().questions().join(u'|').toStdString();
  auto n = secondline::achanconformidade(bnc5(), kOrdem, QStringLiteral("C1"));
  ASSERT_TRUE(n);
  std::array<bool, 16> esperadas{};
  esperadas[0] = esperadas[3] = true;
  EXPECT_EQ(n->marcas, esperadas);
  EXPECT_EQ(n->outros2, QStringLiteral("RISCO"));

  f->aprov_Click();
  outraestacao("UPDATE NCONFORMIDADES SET [OUTROS 1] = 'AMASSADO'");
  f->Text5[0]->setText(QStringLiteral("X"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: OUTROS 1."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command3D2_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(secondline::achanconformidade(bnc5(), kOrdem, QStringLiteral("C1"))->outros1, QStringLiteral("AMASSADO"));
  EXPECT_EQ(f->Text5[0]->text(), QStringLiteral("AMASSADO"));
}

}  // namespace
