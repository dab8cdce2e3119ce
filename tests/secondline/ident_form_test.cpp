// The cylinder entry form of second-line batches: opening on the next batch
// number, "Nova" and "Localizar", the boxes as they are left (completion,
// checks, the provisional next test, the cylinder look-up), the levels and
// the timer that derives the due dates.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/startup_state.h"
#include "ident_fixture.h"
#include "platform/ui/keys.h"
#include "secondline/ident_batch_record.h"

namespace {

using secondline::PrazosCilindro;

class IdentForm : public IdentBase {
 protected:
  // Locates the batch as the user does, so that its order is in hand.
  void localiza(secondline::ident& f, const QString& numero) {
    f.T[11]->setText(numero);
    f.Command1_Click();
  }
  void hojee(const QDate& d) { h.clock().setNow(QDateTime(d, QTime(9, 0))); }
};

TEST_F(IdentForm, OpensOnTheNextBatchNumberWhichNovaDoesNotReserve) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, bool>> ordens;  // added: number, second line
    const char* lote;
  } casos[] = {
      {"no second-line order", {{"000000000077", false}}, "000000000001"},
      // By value, not as text: "9" sorts after "000000000041".
      {"041 and a 9", {{"000000000041", true}, {"9", true}}, "000000000042"},
      {"letters and the main line do not count", {{"00000000A100", true}, {"000000000500", false}}, "000000000042"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const auto& [numero, p1] : c.ordens) lote(QString::fromLatin1(numero), QStringLiteral("01/05/2024"), {}, p1);
    EXPECT_EQ(secondline::proximolotep1(common::bnc4()), QString::fromLatin1(c.lote));
    auto& f = abrelote();
    EXPECT_EQ(f.T[0]->text(), QString::fromLatin1(c.lote));
    EXPECT_EQ(f.T[10]->text(), QStringLiteral("00000")) << "a batch without its order asks the save for a number";
    EXPECT_EQ(f.quanti->text(), QStringLiteral("0000"));
    EXPECT_EQ(f.T[2]->text(), QStringLiteral("10/05/2024"));
    // Nothing is written until a cylinder is saved: "Nova" twice, and the
    // menu item, give the same number.
    h.click(QStringLiteral("Command2"));
    h.click(QStringLiteral("Command2"));
    EXPECT_EQ(f.T[0]->text(), QString::fromLatin1(c.lote));
    f.neord->trigger();
    EXPECT_EQ(f.T[0]->text(), QString::fromLatin1(c.lote));
    ui::forms().unload(QStringLiteral("ident"));
  }
}

// Two stations, each on a physical connection of its own, numbering new
// batches at once inside the transaction that makes each batch's order
// row: no number is handed out twice.
TEST_F(IdentForm, TwoStationsNeverTakeTheSameBatchNumber) {
  constexpr int porEstacao = 10;
  std::atomic<int> falhas{0};
  const db::ServerSettings servidor = testDatabase().settings();
  auto estacao = [&](int n) {
    try {
      db::ConnectionSet set;
      set.setServer(servidor);
      testsupport::defineStandardKeys(set);
      set.open(QStringLiteral("BNC4"));
      const db::Connection& bnc4 = set.get(QStringLiteral("BNC4"));
      for (int i = 0; i < porEstacao; ++i) {
        db::Transaction tr(bnc4.database());
        const QString numero = secondline::proximolotep1(bnc4);
        // The station's own row, on its connection inside the numbering's transaction.
        bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1]) VALUES (?, TRUE)"), {numero});
        tr.commit();
      }
      set.closeAll();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "station " << n << ": " << e.what();
      ++falhas;
    }
  };
  std::thread a(estacao, 1), b(estacao, 2);
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO RETIRADA]) FROM ORDEM")), 2 * porEstacao);
  EXPECT_EQ(secondline::proximolotep1(common::bnc4()), QStringLiteral("000000000021"));
}

TEST_F(IdentForm, OpensReadyForACylinderAndClosesAsItsFrameSays) {
  s.ordemidentificacao = QStringLiteral("00012000001");
  auto& f = abrelote();
  EXPECT_TRUE(f.ch[10]->isChecked());
  EXPECT_FALSE(f.ch[8]->isChecked());
  EXPECT_FALSE(f.ch[9]->isChecked());
  EXPECT_EQ(f.C[3]->count(), 2);
  EXPECT_EQ(f.C[3]->currentText(), QStringLiteral("10006"));
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("PQS"));
  EXPECT_EQ(f.T[7]->text(), QStringLiteral("1"));
  EXPECT_TRUE(f.T[2]->isEnabled());
  for (int n : {0, 6, 7, 9, 10, 12}) EXPECT_FALSE(f.T[n]->isEnabled()) << n;
  EXPECT_EQ(f.quanti->font().pointSize(), 24);
  EXPECT_TRUE(f.quanti->font().bold());
  EXPECT_FALSE(f.M[0]->isVisible());
  EXPECT_FALSE(f.M[5]->isVisible());
  const db::RecordSet ev = key(QStringLiteral("logevento")).query(QStringLiteral("SELECT acao, formulario FROM eventos"));
  ASSERT_EQ(ev.count(), 1);
  EXPECT_EQ(ev[0].text(), QStringLiteral("Acessou "));
  EXPECT_EQ(ev[1].text(), QStringLiteral("Identificação de Extintor"));

  // F12: no audit row; the shortcut bar is reloaded and the order handed
  // to the identification forms is forgotten.
  h.click(QStringLiteral("sai"));
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos")).count(), 1);
  EXPECT_EQ(s.recarregarinicio, 1);
  EXPECT_TRUE(s.ordemidentificacao.isEmpty());
}

TEST_F(IdentForm, LocatingABatchShowsItsEntryDateTotalAndAFreeEntryNumber) {
  loteexemplo();
  auto& f = abrelote();
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("000000000058"));
  f.T[11]->setText(QStringLiteral("57"));
  h.click(QStringLiteral("Command1"));
  EXPECT_EQ(f.T[11]->text(), kLote);
  EXPECT_EQ(f.T[0]->text(), kLote);
  EXPECT_EQ(f.T[2]->text(), QStringLiteral("02/05/2024"));
  EXPECT_EQ(f.table1->recordset()->count(), 3) << "the second-line cylinders";
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0003"));
  // One past the highest second-line entry (5), never the count plus one
  // (4), which a save would write over; the main line's 9 does not count.
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("000006"));
  EXPECT_EQ(secondline::proximaentrada(common::bnc4(), QStringLiteral("000000000099")), 1);

  // A number without a batch: an empty list, and the save's "next number".
  localiza(f, QStringLiteral("60"));
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("000000000060"));
  EXPECT_EQ(f.table1->recordset()->count(), 0);
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("00000"));
  // An empty box locates nothing.
  localiza(f, QString());
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("000000000060"));
  // "Nova" comes back to the next number.
  f.NEORD_CLICK();
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("000000000058"));
  EXPECT_EQ(f.table1->recordset()->count(), 0);
}

TEST_F(IdentForm, MonthAndYearBoxesAreCompletedAndTheLastTestChecked) {
  auto& f = abrelote();
  struct Caso {
    int caixa;
    const char *digitado, *fica;
    bool recusa;
  } casos[] = {
      {3, "85", "1985", false},       {3, "05", "2005", false},     {3, "5", "", false},
      {3, "985", "09/1985", false},   {3, "1300", "1300", false},   {3, "1205", "12/2005", false},
      {3, "0599", "05/1999", false},  {3, "52019", "05/2019", false}, {3, "052019", "05/2019", false},
      {3, "5/19", "5/19", false},     {4, "0095", "", true},          {4, "13/2019", "", true},
      {4, "5/19", "5/19", true},  // a year of four characters that is none: the text stays
      {4, "0599", "05/1999", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    f.prazos.etapa = PrazosCilindro::Parado;
    f.T[c.caixa]->setText(QString::fromLatin1(c.digitado));
    if (c.recusa) h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
    f.T_LostFocus(c.caixa);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f.T[c.caixa]->text(), QString::fromLatin1(c.fica));
    if (c.caixa == 4) {
      EXPECT_EQ(f.prazos.etapa, c.recusa ? PrazosCilindro::Parado : PrazosCilindro::Datas);
    }
  }
}

TEST_F(IdentForm, LeavingTheBoxesMovesTheFocusAsTheFormSays) {
  auto& f = abrelote();
  f.T[1]->setText(QStringLiteral("N1"));
  f.T[3]->setText(QStringLiteral("2010"));
  f.T[4]->setText(QStringLiteral("03/2020"));
  h.type(QStringLiteral("T(2)"), QStringLiteral("010524"));
  QStringList caminho;
  for (int n = 0; n < 7; ++n) {
    h.pressEnter();
    caminho << h.focusedName();
  }
  // "Fabricante" goes to "Selo", which Tab alone never reaches.
  EXPECT_EQ(caminho, QStringList({"C(3)", "T(1)", "T(3)", "T(5)", "T(13)", "T(4)", "ok"}));
  EXPECT_EQ(f.T[2]->text(), QStringLiteral("01/05/2024"));
  // Clicking out of "Fabricante" lands on "Selo" too.
  h.type(QStringLiteral("T(5)"), QStringLiteral("acme'"));
  h.click(QStringLiteral("T(3)"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(13)"));
  EXPECT_EQ(f.T[5]->text(), QStringLiteral("ACME"));

  // A date that is none and an empty last test keep the focus.
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  f.T[2]->clear();
  h.type(QStringLiteral("T(2)"), QStringLiteral("31/02/2024"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(2)"));
  EXPECT_TRUE(f.T[2]->text().isEmpty());
  f.T[4]->clear();
  h.type(QStringLiteral("T(4)"), QString());
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(4)"));
  // Esc in a box closes the form.
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f.isLoaded());
}

TEST_F(IdentForm, LeavingTheLastTestShowsTheNextTestFromTheOrdersExitDate) {
  struct Caso {
    const char* nome;
    const char* saida;  // nullptr: a batch without its order; "": an order without exit date
    const char* hoje;
    const char* t4;
    bool nivel3;
    const char* t12antes;
    const char* t12;
  } casos[] = {
      {"month form, exit date", "10/03/2020", "10/06/2025", "05/2019", true, "", "03/2025"},
      {"month form, no exit date", "", "05/01/2021", "05/2019", true, "", "01/2026"},
      {"month form, no order in hand", nullptr, "10/06/2025", "05/2019", true, "", ""},
      {"year, box already filled", "10/03/2020", "10/06/2025", "2019", true, "03/2024", "2030"},
      {"year, level 3 clear, from the exit date", "10/03/2020", "10/06/2025", "2019", false, "", "2025"},
      {"level 3 clear never touches a filled box", "10/03/2020", "10/06/2025", "05/2019", false, "01/2000", "01/2000"},
  };
  int numero = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    hojee(QDate::fromString(QString::fromLatin1(c.hoje), QStringLiteral("dd/MM/yyyy")));
    const QString n = QString::number(++numero);
    if (c.saida) lote(n.rightJustified(12, u'0'), QStringLiteral("01/03/2020"), QString::fromLatin1(c.saida));
    auto& f = abrelote();
    localiza(f, n);
    f.ch[10]->setChecked(c.nivel3);
    f.T[12]->setText(QString::fromLatin1(c.t12antes));
    f.T[4]->setText(QString::fromLatin1(c.t4));
    f.T_LostFocus(4);
    EXPECT_EQ(f.T[12]->text(), QString::fromLatin1(c.t12));
    EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Datas);
    ui::forms().unload(QStringLiteral("ident"));
  }
}

TEST_F(IdentForm, TheCylinderNumberLoadsItsRowOrKeepsTheBoxesForANewOne) {
  loteexemplo();
  Cilindro co2;
  co2.numero = QStringLiteral("C7");
  co2.entrada = 6;
  co2.tipo = QStringLiteral("CO2");
  co2.inspecao = true;
  co2.teste = true;
  cilindro(kLote, co2);
  auto& f = abrelote();
  localiza(f, QStringLiteral("57"));
  f.ch[10]->setChecked(false);
  f.ch[8]->setChecked(true);
  f.T[1]->setText(QStringLiteral("c7"));
  f.T_LostFocus(1);
  EXPECT_EQ(f.T[1]->text(), QStringLiteral("C7"));
  EXPECT_EQ(f.T[3]->text(), QStringLiteral("01/2010"));
  EXPECT_EQ(f.T[4]->text(), QStringLiteral("03/2020"));
  EXPECT_EQ(f.T[5]->text(), QStringLiteral("ACME"));
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("CO2"));
  EXPECT_EQ(f.T[7]->text(), QStringLiteral("4"));
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("12"));
  EXPECT_EQ(f.M[5]->text(), QStringLiteral("28"));
  EXPECT_TRUE(f.M[5]->isEnabled()) << "a CO2 cylinder's test pressure";
  EXPECT_EQ(f.T[9]->text(), QStringLiteral("06/2026"));
  EXPECT_EQ(f.T[12]->text(), QStringLiteral("03/2025"));
  EXPECT_EQ(f.T[13]->text(), QStringLiteral("S1"));
  EXPECT_EQ(f.T[8]->text(), QStringLiteral("VIST"));
  EXPECT_TRUE(f.ch[10]->isChecked());
  EXPECT_FALSE(f.ch[8]->isChecked()) << "level 3 ticked by the load unticks level 1, its INSPEÇAO notwithstanding";
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("000007")) << "the entry number is not the cylinder's";
  EXPECT_EQ(f.table1->recordset()->count(), 4) << "the list shows the whole batch again";

  // Not in the batch, or not of the chosen service: every box stays.
  for (const auto& [numero, servico] : {std::pair{"C99", "10006"}, std::pair{"C1", "10007"}}) {
    SCOPED_TRACE(numero);
    s.codigoselecionado.clear();
    f.T[5]->setText(QStringLiteral("OUTRO"));
    f.C[3]->setCurrentText(QString::fromLatin1(servico));
    f.T[1]->setText(QString::fromLatin1(numero));
    f.T_LostFocus(1);
    EXPECT_EQ(f.T[5]->text(), QStringLiteral("OUTRO"));
    EXPECT_TRUE(f.ch[10]->isChecked());
    EXPECT_EQ(s.codigoselecionado, kLote);
    EXPECT_EQ(f.table1->recordset()->count(), 4);
  }
}

TEST_F(IdentForm, TheServiceGivesTypeAndCapacityAndTheLevelsExcludeEachOther) {
  auto& f = abrelote();
  for (const auto& [servico, capacidade] : {std::pair{"10007", "2"}, std::pair{"10006", "1"}, std::pair{"", "1"}}) {
    SCOPED_TRACE(servico);
    f.T[6]->setText(QStringLiteral("X"));
    f.C[3]->setCurrentText(QString::fromLatin1(servico));
    f.C_LostFocus(3);
    EXPECT_EQ(f.T[6]->text(), QString::fromLatin1(*servico ? "PQS" : "X"));
    EXPECT_EQ(f.T[7]->text(), QString::fromLatin1(capacidade));
    EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Tipo) << "the type changed";
  }
  // Level 3 changed either way unticks level 1 and asks for the dates;
  // level 1 taking the focus unticks level 3.
  for (bool marca : {false, true}) {
    f.ch[8]->setChecked(true);
    f.prazos.etapa = PrazosCilindro::Parado;
    f.ch[10]->setChecked(marca);
    EXPECT_FALSE(f.ch[8]->isChecked());
    EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Datas);
  }
  // Clicking level 1 while level 3 is ticked: level 3 goes, level 1 stays.
  f.ch[10]->setChecked(true);
  h.click(QStringLiteral("ch(8)"));
  EXPECT_TRUE(f.ch[8]->isChecked());
  EXPECT_FALSE(f.ch[10]->isChecked());
  f.ch[9]->setChecked(true);
  EXPECT_TRUE(f.ch[9]->isChecked()) << "level 2 is free";
}

// The timer's tick, each case on its own batch: exit date, last test,
// level 3 before; the next test and inspection after.
TEST_F(IdentForm, TheTimerDerivesTheNextInspectionAndTest) {
  struct Caso {
    const char* nome;
    const char* saida;  // nullptr: a batch without its order; "": an order without exit date
    const char* hoje;
    const char* t4;
    bool nivel3;
    const char* t12;
    const char* t9;
    bool nivel3depois;
  } casos[] = {
      {"due by the exit date", "10/03/2025", "10/06/2025", "03/2020", false, "03/2030", "03/2026", true},
      {"not yet due", "10/03/2025", "10/06/2025", "04/2020", false, "04/2025", "03/2026", false},
      {"ticked, exit date", "10/03/2025", "10/06/2025", "01/2024", true, "03/2030", "03/2026", true},
      {"a year form due", "15/08/2024", "10/06/2025", "2019", false, "2029", "08/2025", true},
      // L = 01/03/2020 is today - 1827 days: due at the limit (≤) with the
      // order, not due (strictly before) without it.
      {"limit day, order", "", "02/03/2025", "03/2020", false, "03/2030", "03/2026", true},
      {"limit day, no order", nullptr, "02/03/2025", "03/2020", false, "03/2025", "03/2026", false},
      {"month form without its slash waits", "10/03/2025", "10/06/2025", "052019", false, "", "", false},
  };
  int numero = 200;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    hojee(QDate::fromString(QString::fromLatin1(c.hoje), QStringLiteral("dd/MM/yyyy")));
    const QString n = QString::number(++numero).rightJustified(12, u'0');
    if (c.saida) lote(n, QStringLiteral("01/03/2025"), QString::fromLatin1(c.saida));
    core::startup().numeroorcamento = QStringLiteral("00012");
    auto& f = abrelote();
    f.T[0]->setText(n);
    f.ch[10]->setChecked(c.nivel3);
    f.ch[8]->setChecked(!c.nivel3);
    f.T[4]->setText(QString::fromLatin1(c.t4));
    f.T[12]->clear();
    f.T[9]->clear();
    f.prazos.etapa = PrazosCilindro::Datas;
    f.tm_Timer();
    EXPECT_EQ(f.T[12]->text(), QString::fromLatin1(c.t12));
    EXPECT_EQ(f.T[9]->text(), QString::fromLatin1(c.t9));
    EXPECT_EQ(f.ch[10]->isChecked(), c.nivel3depois);
    if (c.nivel3depois && !c.nivel3) {
      EXPECT_FALSE(f.ch[8]->isChecked());
      // With the order the tick's own tick asks again and gives the same dates.
      if (c.saida) {
        EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Datas);
        f.tm_Timer();
        EXPECT_EQ(f.T[12]->text(), QString::fromLatin1(c.t12));
      }
    }
    EXPECT_EQ(f.prazos.etapa, *c.t12 ? PrazosCilindro::Parado : PrazosCilindro::Datas);
    EXPECT_EQ(core::startup().numeroorcamento, QStringLiteral("00012")) << "the quote number stays";
    ui::forms().unload(QStringLiteral("ident"));
  }
}

TEST_F(IdentForm, TheTimerRemembersTheMonthOnItsOwnAndEmptiesThePressuresOnAType) {
  hojee(QDate(2025, 6, 10));
  auto& f = abrelote();
  // A new batch and a year alone, before any month form: nothing to read
  // the inspection from, so nothing is written and the request waits.
  f.T[4]->setText(QStringLiteral("2019"));
  f.T[9]->clear();
  f.prazos.etapa = PrazosCilindro::Datas;
  f.tm_Timer();
  EXPECT_TRUE(f.T[9]->text().isEmpty());
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Datas);
  // A month form that reads as no date (a row's text, never checked by
  // leaving the box) writes nothing and leaves no month to remember.
  f.T[4]->setText(QStringLiteral("13/2019"));
  f.tm_Timer();
  EXPECT_TRUE(f.T[9]->text().isEmpty());
  EXPECT_TRUE(f.T[12]->text().isEmpty());
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Parado);
  f.T[4]->setText(QStringLiteral("2019"));
  f.prazos.etapa = PrazosCilindro::Datas;
  f.tm_Timer();
  EXPECT_TRUE(f.T[9]->text().isEmpty());
  // A month form remembers its month and this year; the year form after it
  // takes the inspection from them (01/05/2025 + 365 days).
  f.T[4]->setText(QStringLiteral("05/2018"));
  f.tm_Timer();
  f.T[4]->setText(QStringLiteral("2019"));
  f.T[9]->clear();
  f.T[12]->clear();
  f.ch[10]->setChecked(false);
  ASSERT_EQ(f.prazos.etapa, PrazosCilindro::Datas);
  f.tm_Timer();
  EXPECT_EQ(f.T[9]->text(), QStringLiteral("05/2026"));
  // 01/06/2019 lies before today - 1827 days: due, in the remembered month.
  EXPECT_EQ(f.T[12]->text(), QStringLiteral("05/2030"));
  EXPECT_TRUE(f.ch[10]->isChecked());
  EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Parado);

  // A type of the lists (or none) empties both pressures; CO2 keeps them.
  for (const auto& [tipo, limpa] : {std::pair{"PQS", true}, std::pair{"AP", true}, std::pair{"PI", true},
                                    std::pair{"", true}, std::pair{"CO2", false}}) {
    f.M[0]->setText(QStringLiteral("12"));
    f.M[5]->setText(QStringLiteral("28"));
    f.T[6]->setText(QStringLiteral("X"));
    f.T[6]->setText(QString::fromLatin1(tipo));
    f.tm_Timer();
    EXPECT_EQ(f.M[0]->text().isEmpty(), limpa) << tipo;
    EXPECT_EQ(f.M[5]->text().isEmpty(), limpa) << tipo;
    EXPECT_EQ(f.prazos.etapa, PrazosCilindro::Parado);
  }
  // The timer runs on the clock every 100 ms.
  f.T[4]->setText(QStringLiteral("05/2018"));
  f.prazos.etapa = PrazosCilindro::Datas;
  f.T[9]->clear();
  h.clock().advance(100);
  EXPECT_EQ(f.T[9]->text(), QStringLiteral("05/2026"));
}

}  // namespace
