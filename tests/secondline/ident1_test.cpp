// The second-line identification form: opening, the order loaded with its
// counts, the service and cylinder look-ups, the month/year boxes and the
// timer's derived dates.

#include <gtest/gtest.h>

#include <memory>

#include "ident1_fixture.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"

namespace {

using secondline::PrazosCilindro;

// Drives the form through its own handlers and widgets against the fixture's database, clock and
// dialog script, and checks what ends up in the boxes. A test saves its orders and cylinders
// first, opens the form with abre(), then sets a box and calls the lost-focus, key or timer
// handler directly, so nothing waits on real time. Date and agent-type work is deferred: an edit
// leaves a step in the form's prazos.etapa and tm_Timer() carries it out, ending at Parado unless
// the cylinder is rejected or the tick raises a new request. Expected dialogs must be queued
// before the call that shows them.
class Ident1 : public Ident1Base {};

TEST_F(Ident1, OpensWithLevelsTwoAndThreeTheFirstServiceAndTheAuditCaption) {
  auto& f = abre();
  // Boxes 0 to 7, 9 and 10 start ticked; 8, which is level 1, and 11 to 13 do not.
  for (int n = 0; n < 14; ++n) EXPECT_EQ(f.ch[n]->isChecked(), n < 8 || n == 9 || n == 10) << n;
  EXPECT_EQ(f.C[3]->currentText(), QStringLiteral("10006"));
  EXPECT_TRUE(f.T[6]->text().isEmpty());
  EXPECT_TRUE(f.OP[0]->isChecked());
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0000"));
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Parado);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Lançar P1"));
  const db::RecordSet ev = key(QStringLiteral("logevento")).query(QStringLiteral("SELECT acao, formulario FROM eventos"));
  ASSERT_EQ(ev.count(), 1);
  EXPECT_EQ(ev[0].text(), QStringLiteral("Acessou "));
  EXPECT_EQ(ev[1].text(), QStringLiteral("Não Conformidades Verificadas"));
  // Closing writes no audit row.
  f.sai_Click();
  EXPECT_EQ(key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos")).count(), 1);
}

// Leaving the number box pads the number, looks the order up and fills the form. The three
// outcomes are told apart by what survives: an order with second-line cylinders loads, one with
// none of them clears the number too, and an unknown number stays in its box.
TEST_F(Ident1, LoadsThePaddedOrderWithItsValuesGridAndCounts) {
  const QString n = QStringLiteral("000000000123");
  grava(ordem(n), cilindro(n, QStringLiteral("C1")));
  // The false argument makes C2 the one cylinder that the condemned count shows as 0001.
  grava(ordem(n), cilindro(n, QStringLiteral("C2"), false));
  grava(ordem(n), cilindro(n, QStringLiteral("C3")));
  // A row of the main line counts in the total, not in the grid.
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral("UPDATE [NOVA HIDRO] SET PRODUCAO = FALSE WHERE [NUMERO NO CLIENTE] = 'C3'"));
  auto& f = abre();
  // Text left over from an earlier cylinder, so that the empty box after the load proves the
  // clearing rather than a box that was never filled.
  f.T[1]->setText(QStringLiteral("TYPED"));
  f.T[0]->setText(QStringLiteral("123"));
  f.t_LostFocus(0);
  EXPECT_EQ(f.T[0]->text(), n);
  EXPECT_TRUE(f.T[1]->text().isEmpty()) << "the cylinder boxes are cleared";
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0003"));
  EXPECT_EQ(f.conden->text(), QStringLiteral("0001"));
  EXPECT_EQ(f.T[14]->text(), QStringLiteral("A100"));
  EXPECT_EQ(f.T[15]->text(), QStringLiteral("A199"));
  EXPECT_EQ(f.T[2]->text(), QStringLiteral("02/05/2024"));
  EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("000000001V"));
  EXPECT_EQ(f.Text1[1]->text(), QStringLiteral("RI7"));
  EXPECT_EQ(f.Text1[2]->text(), QStringLiteral("000000002V"));
  // C1 and C2 are listed. C3 has PRODUCAO false, so it is missing here although the total above
  // says 0003.
  EXPECT_EQ(f.table1->recordset()->count(), 2);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());

  // An order whose cylinders are all of the main line.
  key(QStringLiteral("BNC4")).execute(QStringLiteral("UPDATE [NOVA HIDRO] SET PRODUCAO = FALSE"));
  f.T[0]->setText(n);
  // The question is queued before focus leaves the box, because the dialog opens inside
  // t_LostFocus.
  h.dialogs().expectQuestion(QStringLiteral("Ordem de Serviço não Encontrada"));
  f.t_LostFocus(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f.T[0]->text().isEmpty());
  EXPECT_TRUE(f.T[14]->text().isEmpty());
  EXPECT_TRUE(f.Text1[0]->text().isEmpty());
  EXPECT_EQ(f.Text1[2]->text(), QStringLiteral("000000002V")) << "kept, as the order left it";
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0000"));

  // No second-line order: cleared but for the number, no message.
  f.T[5]->setText(QStringLiteral("X"));
  f.T[0]->setText(QStringLiteral("77"));
  f.t_LostFocus(0);
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("000000000077"));
  EXPECT_TRUE(f.T[5]->text().isEmpty());
  // Still the one question from the previous step, so the unknown number 77 raised no dialog of
  // its own.
  EXPECT_EQ(h.dialogs().shown().size(), 1);
  // An empty number changes nothing.
  f.T[5]->setText(QStringLiteral("X"));
  f.T[0]->clear();
  f.t_LostFocus(0);
  EXPECT_EQ(f.T[5]->text(), QStringLiteral("X"));
}

// A known code fills type and capacity, and the change of type both switches the pressure boxes
// and requests the Tipo step. An unknown code empties the code box but leaves the type already
// shown.
TEST_F(Ident1, EnterInTheServiceBoxFillsTypeAndCapacityOrRefusesAnUnknownCode) {
  // Saved under 10006 because that is the code the box already holds on opening, so Enter can be
  // pressed without typing.
  servico(QStringLiteral("10006"), QStringLiteral("CO2"), 6, false);
  auto& f = abre();
  // Through the widget once: Enter in the box.
  f.C[3]->setFocus();
  h.settle();
  h.pressEnter();
  h.settle();
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("CO2"));
  EXPECT_EQ(f.T[7]->text(), QStringLiteral("6"));
  EXPECT_TRUE(f.M[5]->isEnabled());
  EXPECT_FALSE(f.M[6]->isEnabled());
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Tipo);

  f.C[3]->setEditText(QStringLiteral("99999"));
  // The key handlers take the key by reference and may change it, so a variable is passed instead
  // of the constant.
  int tecla = ui::vbKeyReturn;
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!"));
  f.C_KeyPress(3, tecla);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f.C[3]->currentText().isEmpty());
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("CO2"));
  // Lower case "co2" is not the CO2 rule.
  f.T[6]->setText(QStringLiteral("xco2"));
  EXPECT_FALSE(f.M[5]->isEnabled());
  EXPECT_TRUE(f.M[6]->isEnabled());
}

TEST_F(Ident1, EnterInAnEmptyServiceBoxOffersThePickerAndStays) {
  servico(QStringLiteral("10025"), QStringLiteral("AG"), 10, false);
  // Registers a bare form under the picker's name, so the modal can open without the real picker.
  // The handler below plays the user by writing the choice into the shared session.
  ui::forms().registerForm(QStringLiteral("selcpro"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("selcpro")); });
  auto& f = abre();
  f.C[3]->setEditText(QString());
  // The form has to set opcaoform before it opens the modal, and reads codigoescolhido once the
  // modal has closed; the handler runs between the two.
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([this](ui::FormBase&) {
    EXPECT_EQ(s.opcaoform, QStringLiteral("1")) << "the picker lists services";
    s.codigoescolhido = QStringLiteral("10025");
  });
  int tecla = ui::vbKeyReturn;
  f.C_KeyPress(3, tecla);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f.C[3]->currentText(), QStringLiteral("10025"));
  EXPECT_TRUE(f.T[6]->text().isEmpty()) << "looked up at the next Enter";
  // Set again because the first call had the variable by reference and may have altered it.
  tecla = ui::vbKeyReturn;
  f.C_KeyPress(3, tecla);
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("AG"));
  EXPECT_EQ(f.T[7]->text(), QStringLiteral("10"));
}

// Level 1 is ch[8] and level 3 is ch[10]. A change of level 3 in code already unticks level 1,
// while the opposite direction hangs on level 1 receiving focus, which is why CH_GotFocus is
// called by hand.
TEST_F(Ident1, LevelOneAndLevelThreeExcludeEachOtherAndTheOptionsRuleTheDates) {
  auto& f = abre();
  f.ch[8]->setChecked(true);
  f.ch[10]->setChecked(false);  // unticking level 3 unticks level 1 too
  EXPECT_FALSE(f.ch[8]->isChecked());
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Datas);
  f.ch[10]->setChecked(true);
  f.CH_GotFocus(8);  // entering level 1 unticks level 3
  EXPECT_FALSE(f.ch[10]->isChecked());
  EXPECT_FALSE(f.ch[8]->isChecked());
  // Back to Parado, so the later checks show which option asks for dates: rejecting empties both
  // next dates and requests nothing, approving requests the Datas step.
  f.prazos.etapa = PrazosCilindro::Parado;
  f.T[9]->setText(QStringLiteral("05/2025"));
  f.T[12]->setText(QStringLiteral("2029"));
  f.OP[1]->setChecked(true);
  EXPECT_TRUE(f.T[9]->text().isEmpty());
  EXPECT_TRUE(f.T[12]->text().isEmpty());
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Parado);
  f.OP[0]->setChecked(true);
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Datas);
}

TEST_F(Ident1, KeysOfTheBoxes) {
  auto& f = abre();
  // The masked boxes keep digits and the comma.
  for (const auto& [tecla, fica] :
       {std::pair{int('7'), true}, std::pair{int(','), true}, std::pair{int('.'), false}, std::pair{int('a'), false}}) {
    // A copy, since the loop's binding is const and a refused key is reported by setting the
    // argument to 0.
    int k = tecla;
    f.m_KeyPress(6, k);
    EXPECT_EQ(k != 0, fica) << char(tecla);
  }
  // Esc in the valve boxes does not close the form.
  int esc = ui::vbKeyEscape;
  f.Text1_KeyPress(0, esc);
  EXPECT_TRUE(f.isLoaded());
  // Passes the same variable on, so this also relies on Text1_KeyPress having left the Esc in it.
  // From a masked box the key closes the form.
  f.m_KeyPress(6, esc);
  EXPECT_FALSE(f.isLoaded());
}

// The order must be loaded first, then the cylinder number is put in upper case and its saved row
// replaces the marks and dates on screen. The approval option is applied too, and a rejected
// cylinder loses its next dates even though the row still holds them.
TEST_F(Ident1, TheCylinderNumberFillsTheBoxesFromItsSavedRow) {
  const QString n = QStringLiteral("000000000500");
  auto c = cilindro(n, QStringLiteral("C9"));
  c.selo = QStringLiteral("S1");
  c.proximainsp = QStringLiteral("05/2025");
  c.proximoteste = QStringLiteral("2029");
  c.ultimavistoriadora = QStringLiteral("VIS");
  c.trocaagente = true;
  // Drops the helper's service marks so that only level 1 is saved. The form opens with level 3
  // ticked, so loading this row unticks it, and that change in turn unticks level 1.
  c.servicos = {};
  c.servicos[8] = true;  // level 1 alone
  grava(ordem(n), c);
  auto& f = abre();
  f.T[0]->setText(n);
  f.t_LostFocus(0);
  f.T[1]->setText(QStringLiteral("c9"));
  f.t_LostFocus(1);
  EXPECT_EQ(f.T[1]->text(), QStringLiteral("C9"));
  EXPECT_EQ(f.T[5]->text(), QStringLiteral("ACME"));
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("PQS"));
  EXPECT_EQ(f.T[7]->text(), QStringLiteral("4"));
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("S1"));
  EXPECT_EQ(f.T[9]->text(), QStringLiteral("05/2025"));
  EXPECT_EQ(f.T[8]->text(), QStringLiteral("VIS"));
  EXPECT_TRUE(f.ch[13]->isChecked());
  EXPECT_FALSE(f.ch[0]->isChecked()) << "the service marks are the row's";
  EXPECT_FALSE(f.ch[10]->isChecked());
  EXPECT_FALSE(f.ch[8]->isChecked()) << "level 3 changed, which unticks level 1";
  EXPECT_TRUE(f.OP[0]->isChecked());

  // A condemned cylinder ends rejected, without next dates.
  key(QStringLiteral("BNC4")).execute(QStringLiteral("UPDATE [NOVA HIDRO] SET APROVADO = FALSE"));
  f.T[1]->setText(QStringLiteral("C9"));
  f.t_LostFocus(1);
  EXPECT_TRUE(f.OP[1]->isChecked());
  EXPECT_TRUE(f.T[9]->text().isEmpty());
  EXPECT_TRUE(f.T[12]->text().isEmpty());
  // Not found: the boxes keep what was typed.
  f.T[5]->setText(QStringLiteral("OUTRO"));
  f.T[1]->setText(QStringLiteral("C10"));
  f.t_LostFocus(1);
  EXPECT_EQ(f.T[5]->text(), QStringLiteral("OUTRO"));
}

// Short entries are read by length: two digits are a year, three or four a month and a two-digit
// year, five or six a month and a full year. So 595 gives 05/1995 and 52004 gives 05/2004. Four
// digits that do not start with a month, such as 1987 or 1399, stay as typed, and so do 7 and
// 1/95. The century turns between 69, which gives 2069, and 95, which gives 1995. In box 4, month
// 00 and a stray letter are refused and the box is emptied.
TEST_F(Ident1, MonthAndYearBoxesExpandAndTheLastTestIsChecked) {
  auto& f = abre();
  struct Caso {
    int caixa;
    const char* digitado;
    const char* fica;
    bool recusa;
  } casos[] = {
      {3, "95", "1995", false},     {3, "05", "2005", false},       {3, "595", "05/1995", false},
      {3, "123", "01/2023", false}, {3, "0699", "06/1999", false},  {3, "1208", "12/2008", false},
      {3, "1987", "1987", false},   {3, "52004", "05/2004", false}, {3, "112010", "11/2010", false},
      {3, "1/95", "1/95", false},   {3, "7", "7", false},           {4, "0095", "", true},
      {4, "1399", "1399", false},   {4, "69", "2069", false},       {4, "7", "7", false},
      {4, "1395", "1395", false},   {4, "1395x", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    // Cleared for each case, otherwise a Datas request left by the previous one would hide a
    // missing request.
    f.prazos.etapa = PrazosCilindro::Parado;
    f.T[c.caixa]->setText(QString::fromLatin1(c.digitado));
    if (c.recusa) h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
    f.t_LostFocus(c.caixa);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f.T[c.caixa]->text(), QString::fromLatin1(c.fica));
    // Box 4 holds the last test, which the next dates derive from. An accepted entry requests the
    // Datas step, even one left unexpanded like 7; a refused one requests nothing.
    if (c.caixa == 4) {
      EXPECT_EQ(f.prazos.etapa, c.recusa ? PrazosCilindro::Parado : PrazosCilindro::Datas);
    }
  }

  // Full dates: normalised, or today when they are none.
  f.T[2]->setText(QStringLiteral("010224"));
  f.t_LostFocus(2);
  EXPECT_EQ(f.T[2]->text(), QStringLiteral("01/02/2024"));
  f.T[2]->setText(QStringLiteral("99999999"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  f.t_LostFocus(2);
  // Today by the test clock, not the machine's date.
  EXPECT_EQ(f.T[2]->text(), QStringLiteral("10/05/2024"));
}

// Leaving the last-test box fills the next test at once, without a timer call here. With level 3
// ticked the exit year counts: 2020 + 5 = 2025, whereas the last test would give 2015 and the
// clock's year 2029.
TEST_F(Ident1, TheProvisionalNextTestOfAYearCountsFromTheExitDate) {
  const QString n = QStringLiteral("000000000600");
  grava(ordem(n, QStringLiteral("15/03/2020")), cilindro(n, QStringLiteral("C1")));
  auto& f = abre();
  f.T[0]->setText(n);
  f.t_LostFocus(0);
  ASSERT_TRUE(f.ch[10]->isChecked());
  f.T[12]->clear();
  f.T[4]->setText(QStringLiteral("2010"));
  f.t_LostFocus(4);
  EXPECT_EQ(f.T[12]->text(), QStringLiteral("2025"));
}

// The timer's derivation, each case on its own order: exit date, last
// test, level 3 before; the next test and next inspection after.
TEST_F(Ident1, TheTimerDerivesTheNextDates) {
  // The test is valid for five years and the inspection for one. With 03/2015 the limit is
  // 03/2020: an exit on 01/03/2020 is due, so level 3 is ticked and the dates run from the exit,
  // 03/2025 and 03/2021. An exit on 28/02/2020 is not due and keeps 03/2020. Without an exit date
  // the clock stands in, and on the limit day itself only a saved order counts as due. The overdue
  // case without an order keeps the last test's month: 03/2018 in 2024 gives 03/2029 and 03/2025.
  struct Caso {
    const char* nome;
    const char* saida;  // nullptr: no order at all; "": an order without exit date
    const char* hoje;
    const char* t4;
    bool nivel3;
    const char* t12;
    const char* t9;
    bool nivel3depois;
  } casos[] = {
      {"due on the exit date's limit", "01/03/2020", "10/05/2024", "03/2015", false, "03/2025", "03/2021", true},
      {"a day short of due", "28/02/2020", "10/05/2024", "03/2015", false, "03/2020", "02/2021", false},
      {"ticked with an exit date", "28/02/2020", "10/05/2024", "03/2015", true, "02/2025", "02/2021", true},
      {"limit day, order found", "", "01/05/2024", "05/2019", false, "05/2029", "05/2025", true},
      {"limit day, no order", nullptr, "01/05/2024", "05/2019", false, "05/2024", "05/2025", false},
      {"overdue, no order", nullptr, "01/05/2024", "03/2018", false, "03/2029", "03/2025", true},
      {"a year form due in January", "15/01/2020", "10/05/2024", "2014", false, "2025", "01/2021", true},
      {"a year form not due", "15/01/2020", "10/05/2024", "2015", false, "2020", "01/2021", false},
  };
  int numero = 700;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    h.clock().setNow(QDateTime(QDate::fromString(QString::fromLatin1(c.hoje), QStringLiteral("dd/MM/yyyy")), QTime(9, 0)));
    // Nine zeros plus a three-digit counter make the twelve-digit form in which orders are saved.
    // The number box is filled below without t_LostFocus, so no padding would happen there.
    const QString n = QStringLiteral("000000000%1").arg(++numero);
    // A null exit date saves no order at all; an empty string is not null and still saves one.
    if (c.saida) grava(ordem(n, QString::fromLatin1(c.saida)), cilindro(n, QStringLiteral("C1")));
    auto& f = abre();
    f.T[0]->setText(n);
    // Level 3 is set before level 1, because changing level 3 unticks level 1.
    f.ch[10]->setChecked(c.nivel3);
    f.ch[8]->setChecked(true);
    f.T[4]->setText(QString::fromLatin1(c.t4));
    f.T[12]->clear();
    f.T[9]->clear();
    // Set by hand after the edits above, so the tick starts from a pending date request whatever
    // those edits left behind.
    f.prazos.etapa = PrazosCilindro::Datas;
    f.tm_Timer();
    EXPECT_EQ(f.T[12]->text(), QString::fromLatin1(c.t12));
    EXPECT_EQ(f.T[9]->text(), QString::fromLatin1(c.t9));
    EXPECT_EQ(f.ch[10]->isChecked(), c.nivel3depois);
    if (c.nivel3depois && !c.nivel3) {
      EXPECT_FALSE(f.ch[8]->isChecked());
      // Found: the click asks again and the next tick gives the same dates.
      EXPECT_EQ(f.prazos.etapa, c.saida ? PrazosCilindro::Datas : PrazosCilindro::Parado);
      // With an order, level 3 is now ticked and the tick recomputes from the same exit date.
      // Without one the step is already Parado, so the tick must leave the box alone.
      f.tm_Timer();
      EXPECT_EQ(f.T[12]->text(), QString::fromLatin1(c.t12));
    }
    EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Parado);
    // Unloaded before the next case moves the clock and opens the form again.
    ui::forms().unload(QStringLiteral("ident1"));
  }
}

// The step that counts is the form's own prazos.etapa, not the session's. While the cylinder is
// rejected a tick empties the next inspection but keeps the request, so approval lets the dates be
// derived.
TEST_F(Ident1, TheTimerWaitsOnARejectedCylinderAndIgnoresAnotherFormsStep) {
  const QString n = QStringLiteral("000000000800");
  grava(ordem(n, QStringLiteral("01/03/2020")), cilindro(n, QStringLiteral("C1")));
  auto& f = abre();
  f.T[0]->setText(n);
  f.T[4]->setText(QStringLiteral("03/2015"));
  f.T[9]->setText(QStringLiteral("01/2000"));
  // Another open form's request is its own.
  s.etapa = PrazosCilindro::Datas;
  f.tm_Timer();
  EXPECT_EQ(f.T[9]->text(), QStringLiteral("01/2000"));

  f.OP[1]->setChecked(true);
  EXPECT_TRUE(f.T[9]->text().isEmpty());
  // Filled again after the option emptied it, so that the next empty result can only come from the
  // tick.
  f.T[9]->setText(QStringLiteral("01/2000"));
  f.prazos.etapa = PrazosCilindro::Datas;
  f.tm_Timer();
  EXPECT_TRUE(f.T[9]->text().isEmpty());
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Datas) << "pending while rejected";
  f.OP[0]->setChecked(true);
  f.tm_Timer();
  EXPECT_EQ(f.T[9]->text(), QStringLiteral("03/2021"));
  EXPECT_EQ(f.T[12]->text(), QStringLiteral("03/2025"));

  // The agent type with "&3-V. Roscas": the two pressures are emptied for
  // a type of the lists (or none), kept for another.
  for (const auto& [tipo, limpa] : {std::pair{"PQS", true}, std::pair{"", true}, std::pair{"CO2", false}}) {
    f.M[0]->setText(QStringLiteral("12"));
    f.M[5]->setText(QStringLiteral("28"));
    // An interim value makes the following setText a real change for each type, the empty one
    // included; setting the text already shown would raise no change.
    f.T[6]->setText(QStringLiteral("X"));
    f.T[6]->setText(QString::fromLatin1(tipo));
    ASSERT_EQ(f.prazos.etapa, PrazosCilindro::Tipo);
    f.tm_Timer();
    EXPECT_EQ(f.M[0]->text().isEmpty(), limpa) << tipo;
    EXPECT_EQ(f.M[5]->text().isEmpty(), limpa) << tipo;
    EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Parado);
  }
}

}  // namespace
