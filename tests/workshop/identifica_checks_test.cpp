// The identification sheet's inspection boxes: the checklist a press on a
// level box sets, each box's own reaction, Enter's service lookup, and the
// unit approved or reproved.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "workshop/identifica_sheet_fixture.h"
#include "workshop/trocapecas/trocapecas.h"

namespace {

class IdentificaChecks : public IdentificaSheet {
 protected:
  void SetUp() override {
    IdentificaSheet::SetUp();
    abre();
  }
  // A press of the mouse on the box's tick mark.
  void clica(QCheckBox* c) {
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    h.settle();
  }
  void todas(bool marcadas) {
    for (int i = 0; i < 27; ++i) f->ch[i]->setChecked(marcadas);
  }
  QList<int> marcadas() {
    QList<int> r;
    for (int i = 0; i < 27; ++i)
      if (f->ch[i]->isChecked()) r << i;
    return r;
  }
};

TEST_F(IdentificaChecks, APressOnALevelBoxSetsTheChecklistOfTheBoxesBeforeIt) {
  f->t[6]->setText(QStringLiteral("AG"));
  // "Pr Nivel" alone: neither recharge nor test, so every inspection clears
  // and the charge is 0; the press then unticks the box.
  todas(true);
  f->ch[9]->setChecked(false);
  f->ch[10]->setChecked(false);
  f->m[4]->setText(QStringLiteral("7"));
  clica(f->ch[8]);
  EXPECT_EQ(marcadas(), (QList<int>{14, 15, 16, 17}));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("0"));

  // All three levels ticked, pressed on "Teste": the test's checklist wins
  // ("Secagen Interna" not for water), "Pr Nivel" is cleared, and the
  // press unticks "Teste".
  todas(false);
  for (int i : {8, 9, 10}) f->ch[i]->setChecked(true);
  clica(f->ch[10]);
  EXPECT_EQ(marcadas(), (QList<int>{0, 1, 2, 3, 4, 6, 7, 9, 11, 12, 13}));

  // Ticked from the keyboard, a level box sets nothing.
  todas(false);
  f->ch[9]->setFocus();
  h.pressKey(Qt::Key_Space);
  EXPECT_EQ(marcadas(), QList<int>{9});
}

TEST_F(IdentificaChecks, EachBoxsOwnReaction) {
  // "Insp Loc" shows the checklist button only while ticked.
  f->ch[17]->setChecked(true);
  EXPECT_FALSE(f->cmf->isHidden());
  f->ch[17]->setChecked(false);
  EXPECT_TRUE(f->cmf->isHidden());

  // "Troca de Agente": the capacity, or 0, as the maximum charge.
  const struct {
    const char* capacidade;
    bool marcada;
    const char *t7, *m4;
  } trocas[] = {{"", true, "0", "0"}, {"12,5", true, "12,5", "12,5"}, {"12,5", false, "12,5", "0"}};
  for (const auto& c : trocas) {
    f->ch[13]->setChecked(!c.marcada);
    f->t[7]->setText(QString::fromUtf8(c.capacidade));
    f->ch[13]->setChecked(c.marcada);
    EXPECT_EQ(f->t[7]->text(), QString::fromUtf8(c.t7));
    EXPECT_EQ(f->m[4]->text(), QString::fromUtf8(c.m4));
  }

  // "Teste" cleared runs the last test's rule again, which asks for the
  // dates afresh; ticked it does not.
  f->c3->setText(QStringLiteral("10025"));
  f->t[4]->setText(QStringLiteral("2004"));
  f->ch[10]->setChecked(true);
  f->prazos.etapa = workshop::EstadoPrazos::Parado;
  f->ch[10]->setChecked(false);
  EXPECT_EQ(f->prazos.etapa, workshop::EstadoPrazos::Calcula);
  f->prazos.etapa = workshop::EstadoPrazos::Parado;
  f->ch[10]->setChecked(true);
  EXPECT_EQ(f->prazos.etapa, workshop::EstadoPrazos::Parado);
}

TEST_F(IdentificaChecks, EnterInABoxLooksTheServiceUpAgain) {
  const auto enter = [&](const QString& c3) {
    f->c3->setText(c3);
    f->ch[0]->setFocus();
    h.pressEnter();
  };
  // Empty: the services picker.
  enter(QString());
  EXPECT_TRUE(f->PanServ->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("table2"));
  f->PanServ->hide();

  // Two characters: "100" in front, looked up, filled, on to the next field.
  f->t[6]->setText(QStringLiteral("XX"));
  f->ch[13]->setChecked(true);
  enter(QStringLiteral("25"));
  EXPECT_EQ(f->c3->text(), QStringLiteral("10025"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("AG"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("L"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("10"));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("10"));
  EXPECT_NE(h.focusedName(), QStringLiteral("ch(0)"));

  // Three characters: only on to the next field.
  f->t[6]->setText(QStringLiteral("XX"));
  enter(QStringLiteral("123"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("XX"));
  EXPECT_NE(h.focusedName(), QStringLiteral("ch(0)"));

  // Not registered: said, emptied, and the focus to the code.
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!"));
  enter(QStringLiteral("99999"));
  EXPECT_TRUE(f->c3->text().isEmpty());
  EXPECT_EQ(h.focusedName(), QStringLiteral("c3"));
}

TEST_F(IdentificaChecks, ReprovedThenApprovedKeepsNoNextDates) {
  f->t[9]->setText(QStringLiteral("03/2025"));
  f->t[12]->setText(QStringLiteral("03/2029"));
  h.click(QStringLiteral("reprov"));
  EXPECT_FALSE(f->Check2->isChecked());
  EXPECT_TRUE(f->t[9]->text().isEmpty());
  EXPECT_TRUE(f->t[12]->text().isEmpty());
  EXPECT_EQ(h.focusedName(), QStringLiteral("OK"));
  h.click(QStringLiteral("aprov"));
  EXPECT_TRUE(f->Check2->isChecked());
  EXPECT_TRUE(f->t[9]->text().isEmpty());

  // "Aprovado" cleared by hand blanks the dates as well; ticked, nothing.
  f->t[9]->setText(QStringLiteral("03/2025"));
  f->Check2->setChecked(false);
  EXPECT_TRUE(f->t[9]->text().isEmpty());
  f->t[9]->setText(QStringLiteral("03/2025"));
  f->Check2->setChecked(true);
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("03/2025"));

  // The frames come to the front.
  f->panx->hide();
  h.click(QStringLiteral("Command3D1(0)"));
  EXPECT_TRUE(f->panx->isVisible());
  f->pan2x->hide();
  h.click(QStringLiteral("Command3D1(2)"));
  EXPECT_TRUE(f->pan2x->isVisible());
}

TEST_F(IdentificaChecks, F4OpensThePartsReplacementOfTheUnitInHand) {
  QAction* peca = f->findChild<QAction*>(QStringLiteral("peca"));
  ASSERT_NE(peca, nullptr);
  EXPECT_EQ(peca->shortcut(), QKeySequence(Qt::Key_F4));
  peca->setEnabled(true);  // as once the cursor has left the order box
  h.dialogs().expectMessage(QStringLiteral("Selecione um Equipamento por Favor!"));
  peca->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("trocapecas")), nullptr);
  // The sheet's button "Subst. Peças" does what the menu item does.
  ASSERT_NE(f->pec1, nullptr);
  EXPECT_EQ(f->pec1->text(), QStringLiteral("Subst. Peças"));
  h.dialogs().expectMessage(QStringLiteral("Selecione um Equipamento por Favor!"));
  f->pec1->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // An order and unit never saved: the replacement form looks the unit up
  // in vain, and the sheet offers a new order as the cursor comes back.
  f->t[0]->setText(QStringLiteral("1234524001"));
  f->t11->setText(QStringLiteral("C1"));
  h.dialogs().expectMessage(QStringLiteral("Este Equipamento Não esta nesta OS"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Ordem de Retirada não Encontrada\rDeseja Iniciar como Nova Ordem?"))
      .answer(ui::vbNo);
  peca->trigger();
  h.settle();
  auto* troca = static_cast<workshop::trocapecas*>(ui::forms().get(QStringLiteral("trocapecas")));
  EXPECT_TRUE(troca->isVisible());
  EXPECT_EQ(troca->T[1]->text(), QStringLiteral("1234524001"));
  EXPECT_EQ(troca->T[3]->text(), QStringLiteral("12345"));
  EXPECT_TRUE(troca->T[1]->isReadOnly());
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("1234524001"));
  EXPECT_EQ(f->prazos.etapa, workshop::EstadoPrazos::Pecas);
}

TEST_F(IdentificaChecks, EscInABoxClosesTheSheet) {
  f->ch[3]->setFocus();
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
}

}  // namespace
