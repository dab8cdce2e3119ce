// The note form's fields, the frame of its text boxes' exit rule and the
// keys of its text and masked boxes.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "fiscal/pedidos/pedidos_rules.h"
#include "pedidos_fixture.h"
#include "platform/ui/keys.h"

namespace testpedidos {
namespace {

using Campos = Nota;

// Looks up each name with control(), indexed ones in the form "t(4)". The indexes are written out
// where the numbering has gaps: t has no 21, 31 to 33, 43 or 87 to 89, and chnota has no 12. A
// control that is renamed or removed shows up here by its name.
TEST_F(Campos, EveryControlTheRulesNameIsThereByItsName) {
  QStringList nomes;
  for (int i : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28,
                29, 30, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 90, 91})
    nomes << QStringLiteral("t(%1)").arg(i);
  for (int i : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
                52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76})
    nomes << QStringLiteral("m(%1)").arg(i);
  for (int i = 2; i <= 11; ++i) nomes << QStringLiteral("c(%1)").arg(i);
  for (int i : {3, 4, 5, 6, 7}) nomes << QStringLiteral("Text4(%1)").arg(i);
  for (int i = 0; i <= 11; ++i) nomes << QStringLiteral("Text13(%1)").arg(i);
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) nomes << QStringLiteral("chnota(%1)").arg(i);
  for (int i = 0; i <= 9; ++i) nomes << QStringLiteral("Option6(%1)").arg(i);
  for (int i = 0; i <= 5; ++i) nomes << QStringLiteral("Option7(%1)").arg(i);
  nomes << QStringLiteral("l(4)") << QStringLiteral("l(5)") << QStringLiteral("l(10)") << QStringLiteral("op(2)")
        << QStringLiteral("op(3)") << QStringLiteral("Option8(0)") << QStringLiteral("Option8(1)") << QStringLiteral("Check1(0)")
        << QStringLiteral("Check1(2)") << QStringLiteral("Check1(3)");
  for (const char* n : {"Label2",
                        "Label9",
                        "Label27",
                        "l1",
                        "Combo1",
                        "Combo3",
                        "Combo4",
                        "Combo5",
                        "Combo6",
                        "Combo7",
                        "Combo8",
                        "Combo9",
                        "Combo10",
                        "Combo11",
                        "Combo12",
                        "Combo13",
                        "Combo14",
                        "Combo15",
                        "cbUF",
                        "cstipi",
                        "cstpis",
                        "Check",
                        "Check3",
                        "Check4",
                        "Check5",
                        "Check7",
                        "CheckboxXPFree1",
                        "CheckboxXPFree2",
                        "CheckboxXPFree3",
                        "CM",
                        "CommandXPFree14",
                        "CommandXPFree15",
                        "CommandXPFree16",
                        "CommandXPFree17",
                        "CommandXPFree22",
                        "CommandXPFree10",
                        "CommandXPFree18",
                        "CAncelarnf",
                        "vbf",
                        "Slider1",
                        "CommandXPFree31",
                        "Command10",
                        "Text5",
                        "CommandXPFree11",
                        "panvisio",
                        "CommandXPFree6",
                        "CommandXPFree7",
                        "PANNATURA",
                        "Option1",
                        "Option2",
                        "perf",
                        "grfd",
                        "GroupXPFree5",
                        "Frame1",
                        "Command1"})
    nomes << QString::fromLatin1(n);
  // EXPECT and not ASSERT, so one run reports each missing name and not just the first.
  for (const QString& n : nomes) EXPECT_NE(f->control(n), nullptr) << n.toStdString();
  EXPECT_EQ(f->t[2]->maxLength(), 5);
  // With its signals blocked, the change of text runs no handler of the form, and only the length
  // limit acts: of 1234567 the first five digits remain.
  f->t[2]->blockSignals(true);
  f->t[2]->setText(QStringLiteral("1234567"));
  EXPECT_EQ(f->texto(2), QStringLiteral("12345"));
}

TEST_F(Campos, EveryFieldIsStandardisedAndAServiceInvoiceZeroesTheItemIcms) {
  // The fixture's form is closed and another opened with 4, the service invoice this test is
  // about; f is used for the new one from here on.
  f->close();
  abre(4);
  // A value other than zero in the six item boxes, so that their being zeroed on the field's exit
  // can be seen.
  for (int i : {32, 7, 33, 35, 34, 36}) f->m[i]->setText(QStringLiteral("5"));
  // Double quote, acute accent and apostrophe are dropped, trailing spaces cut and letters raised.
  // An accented letter is kept, as the next text shows: "d'água" becomes "DÁGUA".
  sai(4, QStringLiteral("a\"b´c'  "));
  EXPECT_EQ(f->texto(4), QStringLiteral("ABC"));
  sai(16, QStringLiteral("obs d'água  "));
  EXPECT_EQ(f->texto(16), QStringLiteral("OBS DÁGUA"));
  // The zero's text depends on the box, so it is asked of zerodacaixa() and not written out.
  for (int i : {32, 7, 33, 35, 34, 36}) EXPECT_EQ(f->m[i]->text(), fiscal::zerodacaixa(i)) << i;

  // The plate ends the rule before the tail.
  for (int i : {32, 7, 33, 35, 34, 36}) f->m[i]->setText(QStringLiteral("5"));
  // The hyphen goes in after the third character, abc1d23 giving ABC-1D23. A plate that already
  // has one only has its letters raised.
  const struct {
    const char* digitada;
    const char* fica;
  } placas[] = {{"abc1d23", "ABC-1D23"}, {"ab-12", "AB-12"}};
  for (const auto& p : placas) {
    sai(8, QString::fromLatin1(p.digitada));
    EXPECT_EQ(f->texto(8), QString::fromLatin1(p.fica)) << p.digitada;
  }
  // Leaving field 8 does not reach the step that zeroes the boxes, so the 5 is still there. Boxes
  // for which caixadequantia() is true show it with two decimals, the others as it was written.
  for (int i : {32, 7, 33, 35, 34, 36})
    EXPECT_EQ(f->m[i]->text(), fiscal::caixadequantia(i) ? QStringLiteral("5,00") : QStringLiteral("5")) << i;
}

TEST_F(Campos, TheEmissionDateMayNotPrecedeTheLastNoteUnlessOneIsLoaded) {
  f->estado.dataultimanota = QDate(2024, 3, 10);
  // Queued before sai(), because the message comes while the field is being left. 09/03 is refused
  // as it is earlier than the last note's 10/03.
  h.dialogs().expectMessage(QStringLiteral("Data de Emissao Invalida (Menor que a data da ultima nota)"));
  sai(1, QStringLiteral("09/03/2024"));
  // Emptied and focused: entering it empty shows today's date.
  EXPECT_EQ(f->texto(1), QStringLiteral("15/03/2024"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));

  // With a note loaded the comparison is not made, and the same 09/03 now stays in the field.
  f->estado.notacarregada = true;
  sai(1, QStringLiteral("09/03/2024"));
  EXPECT_EQ(f->texto(1), QStringLiteral("09/03/2024"));

  f->estado.notacarregada = false;
  sai(1, QString());
  // The last note's own day is accepted; only an earlier one is refused.
  sai(1, QStringLiteral("10/03/2024"));
  EXPECT_EQ(f->texto(1), QStringLiteral("10/03/2024"));

  // A text that is no date fails the comparison: the failure is told and
  // the refusal follows.
  f->t[4]->setFocus();
  h.settle();
  // Two dialogs, in this order: the error and then the usual refusal. A failed comparison
  // therefore ends like a date that is too early, with the field emptied and refilled with today's
  // date.
  h.dialogs().expectQuestion(QStringLiteral("Erro em Lost na linha 0 13 - Tipos incompatíveis"));
  h.dialogs().expectMessage(QStringLiteral("Data de Emissao Invalida (Menor que a data da ultima nota)"));
  sai(1, QStringLiteral("ontem"));
  EXPECT_EQ(f->texto(1), QStringLiteral("15/03/2024"));
  // The error is the last dialog but one, as the refusal came after it. Its title names the
  // handler that failed.
  EXPECT_EQ(h.dialogs().shown().at(h.dialogs().shown().size() - 2).title, QStringLiteral("t_lostfocus"));
}

TEST_F(Campos, EnterPadsTheNoteNumberAndMovesOn) {
  // The number's width is read from configuracao at the position held in indicedigitos, so both
  // must be set: 20 points to 6, and 123 becomes 000123. Text that is no number counts as zero and
  // gives 000000.
  common::configuracoes().configuracao[20] = 6;
  f->estado.indicedigitos = 20;
  const struct {
    const char* digitado;
    const char* fica;
  } casos[] = {{"123", "000123"}, {"abc", "000000"}};
  for (const auto& c : casos) {
    // Cleared in each round, so the check after typing shows that this round's keys set it.
    f->estado.numerodigitado = false;
    f->t[11]->setFocus();
    h.settle();
    f->t[11]->clear();
    h.type(QStringLiteral("t(11)"), QString::fromLatin1(c.digitado));
    EXPECT_TRUE(f->estado.numerodigitado);
    int enter = ui::vbKeyReturn;
    f->t_KeyPress(11, enter);
    // Read before settle(), because the move to the next field empties the number again.
    EXPECT_EQ(f->texto(11), QString::fromLatin1(c.fica));
    h.settle();  // the Tab sent moves on, and the number, not found, starts a new note
    EXPECT_EQ(f->texto(11), QString());
    EXPECT_NE(h.focusedName(), QStringLiteral("t(11)"));
  }
}

TEST_F(Campos, MaskedBoxesTakeOneCommaAndNoPoint) {
  // A result of 0 means the key is swallowed. A point is refused whatever the box holds; a comma
  // passes in "12" but not in "1,2", which already has one.
  const struct {
    const char* antes;
    int tecla;
    int fica;
  } casos[] = {{"", '.', 0}, {"12", '.', 0}, {"1,2", '.', 0}, {"1,2", ',', 0}, {"12", ',', ','}, {"12", '5', '5'}};
  // As the user types in it: the box keeps the text as typed.
  f->m[16]->setFocus();
  h.settle();
  ASSERT_TRUE(f->m[16]->hasFocus());
  for (const auto& c : casos) {
    f->m[16]->setText(QString::fromLatin1(c.antes));
    // The handler gives its answer by changing the variable it receives, so each case needs a
    // fresh copy of its key.
    int k = c.tecla;
    f->m_KeyPress(16, k);
    EXPECT_EQ(k, c.fica) << c.antes << " " << char(c.tecla);
  }
}

TEST_F(Campos, EnterInTheDiscountGoesToTheItemNatureAndAnEmptyQuantityKeepsTheCursor) {
  f->m[31]->setFocus();
  h.settle();
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(47)"));

  // A quantity of zero counts as empty: Enter leaves the cursor where it is.
  f->m[6]->setText(QStringLiteral("0"));
  f->m[6]->setFocus();
  h.settle();
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(6)"));
  f->Combo7->setCurrentText(QStringLiteral("2-NF-e complementar;"));
  // The quantity is still 0; only the choice in Combo7 has changed, and with a complementary note
  // that is enough for Enter to move on.
  f->Combo7->setCurrentIndex(1);
  h.pressEnter();
  EXPECT_NE(h.focusedName(), QStringLiteral("m(6)"));
}

// Calls the entry handler directly, without moving the focus, so no exit rule of another field
// comes between. Field 17 takes its text from field 0, and field 47 from field 13.
TEST_F(Campos, EnteringAFieldFillsItFromOthers) {
  f->escreve(0, QStringLiteral("00012A"));
  f->escreve(13, QStringLiteral("5102"));
  f->escreve(29, QStringLiteral("VENDA"));
  f->t_GotFocus(17);
  EXPECT_EQ(f->texto(17), QStringLiteral("00012A"));
  f->t_GotFocus(47);
  EXPECT_EQ(f->texto(47), QStringLiteral("5102"));
  // Entering field 13 empties field 29, so a description written before does not outlive a return
  // to the code.
  f->t_GotFocus(13);
  EXPECT_EQ(f->texto(29), QString());
  f->t_GotFocus(1);
  EXPECT_EQ(f->texto(1), QStringLiteral("15/03/2024"));
  // The button's caption depends on whether field 82 is empty at the moment of entry: empty offers
  // to save, "123" offers to delete. That is why the field is entered again after the text is
  // written.
  f->t_GotFocus(82);
  EXPECT_EQ(f->CommandXPFree22->text(), QStringLiteral("Gravar Protocolo"));
  f->escreve(82, QStringLiteral("123"));
  f->t_GotFocus(82);
  EXPECT_EQ(f->CommandXPFree22->text(), QStringLiteral("Apagar Protocolo"));
  // Entering field 0 disables cce and entering field 3 enables it again, so its state follows the
  // last field entered.
  f->t_GotFocus(0);
  EXPECT_FALSE(f->cce->isEnabled());
  f->t_GotFocus(3);
  EXPECT_TRUE(f->cce->isEnabled());
}

}  // namespace
}  // namespace testpedidos
