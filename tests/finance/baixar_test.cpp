// The settlement form on the host: its opening, the mode switch, the
// refusals of "Baixar Agora" in their order, the ticked accounts settled,
// the history panel's rights and account, and the online slip title
// marked paid on the central server (a second database of the test
// cluster), or its failure told while the account stays settled.

#include <gtest/gtest.h>

#include <QScrollBar>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <tuple>

#include "common/installation.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/baixar/baixar.h"
#include "finance/forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "finance/bank_record.h"
#include "registers/remote_server.h"
#include "support/business_rows.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/passwords.h"
#include "finance/central_slips.h"
#include "finance/cash_book_notice.h"
#include "finance/settlement_fixture.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/two_stations.h"

namespace {


// Base of the settlement form's tests. A test stores accounts with receber or pagar, opens the
// form with abre, loads the list, ticks rows with marca and presses the button, then reads the
// database back instead of trusting the screen.
class TelaBaixar : public financetest::Contas {
 protected:
  FormHarness h;
  finance::baixar* f = nullptr;
  // Null until a test asks for the central server. aponta and TearDown both accept it null.
  std::unique_ptr<testsupport::TestDatabase> central_;

  void SetUp() override {
    Contas::SetUp();
    finance::registerForms(ui::forms());
    security::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("contasr"));
    testsupport::concede(QStringLiteral("apagar"));
    common::configuracoes().configuracao[32] = -1;
    // Days late are counted from this date: an account due on 10/03/2024 is 5 days late, one due
    // on 20/03/2024 is -5.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
  }
  void TearDown() override {
    // The remote connection is reset before its database goes away, as it may still be open on it.
    registers::resetBancoremoto();
    central_.reset();
    Contas::TearDown();
  }
  // The mode must be in the shared state before the form opens, because the form takes it from
  // there: "1" shows receivables, "2" payables. Each call points f at the newly opened form, so
  // helpers that use f need an earlier abre.
  finance::baixar& abre(const char* modo = "1") {
    common::shared().opcaoform = QString::fromLatin1(modo);
    f = static_cast<finance::baixar*>(&h.open(QStringLiteral("baixar")));
    return *f;
  }
  // Ticks the listed account of that code.
  void marca(const char* codigo) {
    // Compares the code in column 0 exactly. A code that is not listed ticks nothing and reports
    // nothing, so a test needing the row should check the list first.
    for (int i = 0; i < f->ListView1->count(); ++i)
      if (f->ListView1->item(i)->text(0) == QLatin1String(codigo)) f->ListView1->item(i)->setCheckState(0, Qt::Checked);
  }
  // Looks at receivables alone; the tests of payables read their own table through coluna.
  bool pago(const char* codigo) { return db::toFlag(coluna("[CONTAS A RECEBER]", codigo, "PAGO")); }

  // The central server's titles: false on the embedded pass.
  bool central() {
    // The callers skip their test on false. GTEST_SKIP returns from the function it stands in, so
    // it has to be in the test body and not here.
    if (backend() != db::Backend::Postgres) return false;
    central_ = std::make_unique<testsupport::TestDatabase>();
    auto d = central_->connect();
    d->createCatalog(QStringLiteral("quilmar_quilmar1"));
    d->executeNative(QStringLiteral(R"(CREATE TABLE "quilmar_quilmar1"."titulosempresas" (empresacnpj text, nossonumero text,
                                       pago boolean, "data do pagamento" timestamp))"));
    // The three rows tell a wrong update apart: this company's title 555, this company's title
    // with an empty number, and another company's title with the same 555. An update that forgets
    // the company or accepts an empty number turns an extra row to true.
    d->executeNative(QStringLiteral(R"(INSERT INTO "quilmar_quilmar1"."titulosempresas" VALUES
                                       ('11222333000181', '555', false, NULL), ('11222333000181', '', false, NULL),
                                       ('99888777000166', '555', false, NULL))"));
    // The opener works on a copy of the settings with TLS turned off and leaves the address, user
    // and database as aponta wrote them.
    registers::bancoremoto().setAbertura([](const db::ServerSettings& s) {
      db::ServerSettings semtls = s;
      semtls.sslMode = QStringLiteral("disable");
      return db::Database::open(semtls);
    });
    aponta(central_->settings().host, central_->settings().port);
    return true;
  }
  // Writes the address as host:port/database. With no central database it borrows the credentials
  // of the test's own one, so a test can give an address where nothing answers while the other
  // settings stay valid.
  void aponta(const QString& host, int port) {
    const db::ServerSettings& c = central_ ? central_->settings() : testDatabase().settings();
    common::Installation& i = common::instalacao();
    i.servidorremoto = QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(c.database);
    i.usuarioremoto = c.user;
    i.senharemota = c.password;
  }
  QStringList remotos() {
    // Joins the three columns into one text per row, such as 11222333000181:555:true, so a whole
    // table compares as one list. The ordering puts the empty number before 555.
    const db::Rows r = central_->connect()->selectNative(QStringLiteral(
        R"(SELECT empresacnpj || ':' || nossonumero || ':' || pago FROM "quilmar_quilmar1"."titulosempresas"
           ORDER BY empresacnpj, nossonumero)"));
    QStringList l;
    for (const QVariant& v : r.values) l << v.toString();
    return l;
  }
};

// An account is stored before the form opens, so the empty list shows that opening reads none, not
// that there was none to read.
TEST_F(TelaBaixar, OpensOnTodayWithTheFirstRegisterAndAnEmptyList) {
  receber({"7", QDate(2024, 3, 10)});
  abre();
  // "Ver Todas Não Pagas" is selected, the list empty until it is chosen.
  EXPECT_EQ(f->ListView1->count(), 0);
  EXPECT_EQ(f->Text1->text(), QStringLiteral("15/03/2024"));
  EXPECT_TRUE(f->Option1->isChecked());
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_TRUE(f->Combo1->isEnabled());
  // The register is shown as its code, a dash and its name.
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("%1-LOJA").arg(loja));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Baixar Contas"));
  f->Option1_Click();
  ASSERT_EQ(f->ListView1->count(), 1);
  EXPECT_EQ(f->ListView1->headerItem()->text(0), QStringLiteral("Baixar  "));
  EXPECT_EQ(f->ListView1->headerItem()->text(9), QStringLiteral("CodCliente"));
  EXPECT_EQ(f->ListView1->item(0)->text(6), QStringLiteral("100,00"));
  EXPECT_EQ(f->ListView1->item(0)->text(7), QStringLiteral("10/03/2024"));
  EXPECT_EQ(f->ListView1->item(0)->text(9), QStringLiteral("00042"));
}

// "Ver Todas Não Pagas" reads a page at a time, oldest due date first and
// a day's accounts by code; scrolling to the list's end brings the next.
TEST_F(TelaBaixar, TheUnpaidListComesPageByPageInItsOrder) {
  // Codes run down from 1000 to 0500, a hundred to a due date. The first day holds 1000 to 0901,
  // the second 0900 to 0801, and the last account, 0500, is alone on 15/03/2024. As they are
  // stored in descending code order, a list in storage order would fail the checks below.
  for (int i = 0; i < 501; ++i)
    receber({QStringLiteral("%1").arg(1000 - i, 4, 10, QLatin1Char('0')).toLatin1().constData(), QDate(2024, 3, 10).addDays(i / 100)});
  abre();
  f->Option1_Click();
  // A page holds 500 rows, so the 501st account is the smallest number that calls for a second
  // one.
  ASSERT_EQ(f->ListView1->count(), 500);
  EXPECT_EQ(f->ListView1->item(0)->text(0), QStringLiteral("0901"));
  EXPECT_EQ(f->ListView1->item(99)->text(0), QStringLiteral("1000"));
  EXPECT_EQ(f->ListView1->item(100)->text(0), QStringLiteral("0801"));
  QScrollBar* barra = f->ListView1->verticalScrollBar();
  // Moving the bar to its maximum stands for the user's scroll and is what brings the second page.
  barra->setValue(barra->maximum());
  ASSERT_EQ(f->ListView1->count(), 501);
  EXPECT_EQ(f->ListView1->item(500)->text(0), QStringLiteral("0500"));
  // A second trip to the end must add nothing: the last page is not read again, which would list
  // 0500 twice.
  barra->setValue(0);
  barra->setValue(barra->maximum());
  EXPECT_EQ(f->ListView1->count(), 501);
}

// Two separate causes leave the register box empty: an authorisation that reaches no open
// register, and registers that are all closed for a user without restriction.
TEST_F(TelaBaixar, NoOpenRegisterTheUserMayUseDisablesTheList) {
  // ANA may use only a closed register: she gets none, LOJA is not hers.
  const qint64 velho = caixa("VELHO", "01/01/2024");
  ASSERT_EQ(finance::autoriza(bnc(), QStringLiteral("ANA"), QStringLiteral("%1-VELHO").arg(velho)),
            finance::Autorizacao::Gravada);
  abre();
  EXPECT_EQ(f->Combo1->count(), 0);
  EXPECT_FALSE(f->Combo1->isEnabled());
  // The form is closed before the data changes and opened again afterwards, so that the second
  // check sees a box filled from the new data.
  f->closeForm();
  // Every register closed, for a user without authorisations.
  bnc().execute(QStringLiteral("DELETE FROM autorizados"));
  bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ?"), {QDate(2024, 1, 1).startOfDay()});
  abre();
  EXPECT_EQ(f->Combo1->count(), 0);
  EXPECT_FALSE(f->Combo1->isEnabled());
}

// Accounts 7 and 8 carry the same label, so the single entry in Combo2 shows that labels are not
// repeated. The payable has another label, which shows that the box is refilled from the other
// table on a switch.
TEST_F(TelaBaixar, TwoSwitchesRestoreTheCaptionsAndEachLabelStandsOnce) {
  receber({"7", QDate(2024, 3, 10), "100", false, "cobrar"});
  receber({"8", QDate(2024, 3, 10), "100", false, "cobrar"});
  pagar({"9", QDate(2024, 3, 10), "100", false, "fornecedor"});
  abre();
  EXPECT_EQ(f->GroupXPFree2->title(), QStringLiteral("Ver do Cliente"));
  EXPECT_EQ(f->Combo2->count(), 1);
  f->CommandXPFree9_Click();
  EXPECT_EQ(f->GroupXPFree2->title(), QStringLiteral("Ver do Fornec"));
  EXPECT_EQ(f->CommandXPFree9->text(), QStringLiteral("Alternar p/ Contas a Receber"));
  EXPECT_EQ(f->Combo2->itemText(0), QStringLiteral("fornecedor"));
  // Loads the payables first; otherwise the empty list after the switch would prove nothing.
  f->Option1_Click();
  f->CommandXPFree9_Click();
  EXPECT_EQ(f->GroupXPFree2->title(), QStringLiteral("Ver do Cliente"));
  EXPECT_EQ(f->CommandXPFree9->text(), QStringLiteral("Alternar p/ Contas a Pagar"));
  EXPECT_EQ(f->ListView1->count(), 0);  // the switch empties the list
  f->Option1_Click();
  EXPECT_EQ(f->ListView1->count(), 2);
  // The menu opening the form in the other mode loads it in that mode.
  common::shared().opcaoform = QStringLiteral("2");
  // The form is already open here. Activating it again makes it take the mode from the shared
  // state, without the switch button.
  f->Form_Activate();
  EXPECT_EQ(f->modo(), finance::ModoBaixa::Pagar);
  EXPECT_EQ(f->GroupXPFree2->title(), QStringLiteral("Ver do Fornec"));
}

// Each case mends what the case before was refused for and leaves the later faults in place. The
// first has a bad date, no right and no register, yet only the date is told, which proves the
// order and not just the messages.
TEST_F(TelaBaixar, RefusalsComeInOrderAndWriteNothing) {
  receber({"7", QDate(2024, 3, 10), "100", false, "cobrar"});
  const struct {
    const char* caso;
    const char* data;
    bool direito;
    bool caixa;
    const char* vencimento;  // of the ticked row
    const char* mensagem;
  } casos[] = {
      {"no date", "31/02/2024", false, false, "10/03/2024", "Data Inválida!"},
      {"no right", "15/03/2024", false, false, "10/03/2024", "Você não esta autorizado a gravar!"},
      {"no register", "15/03/2024", true, false, "10/03/2024", "Caixa não Cadastrado!!"},
      {"not found", "15/03/2024", true, true, "11/03/2024", "Conta Não Localizada!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    testsupport::concede(QStringLiteral("contasr"), testsupport::Concessao{}.gravar(c.direito));
    abre();
    f->Option1_Click();
    marca("7");
    // The settlement looks the account up by its code and the due date shown in column 7. With
    // 11/03/2024 written over 10/03/2024 the stored account no longer matches, which gives the
    // last refusal.
    f->ListView1->item(0)->setText(7, QString::fromUtf8(c.vencimento));
    f->Text1->setText(QString::fromUtf8(c.data));
    // Index -1 leaves no register chosen, though the box still has its entries.
    if (!c.caixa) f->Combo1->setCurrentIndex(-1);
    // The register's refusal is a warning box, the others the program's
    // message.
    if (c.direito && !c.caixa)
      h.dialogs().expectQuestion(QString::fromUtf8(c.mensagem));
    else
      h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Three places show that nothing was written: the paid flag, the account's label and the cash
    // postings.
    EXPECT_FALSE(pago("7"));
    EXPECT_EQ(db::toText(coluna("[CONTAS A RECEBER]", "7", "filtro")), QStringLiteral("cobrar"));
    EXPECT_EQ(movimentos(), 0);
    f->closeForm();
  }
}

// A missing name or total makes the posting fail after the account is settled, and the press goes
// on to the next one. This differs from a posting the register refuses, which leaves the account
// open and ends the press.
TEST_F(TelaBaixar, AnAccountWithoutNameOrTotalIsSettledAndItsPostingToldAsAFailedStep) {
  receber({"7", QDate(2024, 3, 10)});
  receber({"8", QDate(2024, 3, 10)});
  receber({"9", QDate(2024, 3, 10), "100", false, "", "00042", ""});
  // The NULLs are written by UPDATE because the empty name given to account 9 is stored as an
  // empty text, which is a different case here.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [NOME CLIENTE] = NULL WHERE CODIGO = '7'"));
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR TOTAL A PAGAR] = NULL WHERE CODIGO = '8'"));
  abre();
  f->Option1_Click();
  for (const char* c : {"7", "8", "9"}) marca(c);
  const QString falha = QStringLiteral("Erro : 94 - Invalid use of Null na linha: 30 Entre em contato com o suporte e informe o "
                                       "Número desta linha 30");
  // Queued twice, once for account 7 without a name and once for 8 without a total.
  h.dialogs().expectQuestion(falha);
  h.dialogs().expectQuestion(falha);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  for (const char* c : {"7", "8", "9"}) EXPECT_TRUE(pago(c)) << c;
  EXPECT_EQ(db::toInteger(coluna("[CONTAS A RECEBER]", "7", "ATRASOS EM DIAS")), 5);
  // An empty name is a name: only the account "9" is posted.
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(f->ListView1->count(), 0);
}

// With its table dropped, the next read of the list fails for certain. The message must name the
// step and the cause, and the row already on screen must go, so that the user does not tick an
// account from a stale list.
TEST_F(TelaBaixar, AFailingUnpaidListOrActivationIsToldByItsStepAndLeavesTheListEmpty) {
  receber({"7", QDate(2024, 3, 10)});
  abre();
  f->Option1_Click();
  ASSERT_EQ(f->ListView1->count(), 1);
  bnc().database().executeNative(QStringLiteral(R"(DROP TABLE mestre1."contas a receber")"));
  h.dialogs().expectQuestion(QStringLiteral("erro:2 "), ui::ScriptedDialogs::Contains);
  f->Option1_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  const ui::ShownDialog lista = h.dialogs().shown().last();
  EXPECT_TRUE(lista.text.startsWith(QStringLiteral("erro:2 "))) << lista.text.toStdString();
  EXPECT_TRUE(lista.text.contains(QStringLiteral(" na linha 2 - A tabela CONTAS A RECEBER não existe")))
      << lista.text.toStdString();
  // That text would be the message with error number 0 and no description, with the real cause
  // lost before it was put together.
  EXPECT_NE(lista.text, QStringLiteral("erro:2 0 na linha 2"));
  EXPECT_EQ(lista.title, common::shared().titulomsg);
  EXPECT_EQ(f->ListView1->count(), 0);

  // The activation's own empty list fails at its step 4.
  h.dialogs().expectQuestion(QStringLiteral("Erro na linha : 4"));
  f->Form_Activate();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral(" Activate"));
  // The failing step does not cut the activation short of the caption.
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Baixar Contas"));
  EXPECT_EQ(f->ListView1->count(), 0);
}

// A paid account is not in the unpaid list, so it is reached through its label. The password form
// is closed without a password, which counts as a refusal.
TEST_F(TelaBaixar, ThePaidAccountAsksTheReleasePasswordBeforeAnyWrite) {
  receber({"7", QDate(2024, 3, 10), "100", true, "cobrar"});
  abre();
  // The label is added by hand, so the test can choose it without relying on the form to offer a
  // label borne by a paid account alone.
  f->Combo2->setCurrentText(QStringLiteral("cobrar"));
  f->Combo2->addItem(QStringLiteral("cobrar"));
  f->Combo2->setCurrentIndex(0);
  f->Combo2_Click();
  ASSERT_EQ(f->ListView1->count(), 1);
  marca("7");
  h.dialogs().expectModal(QStringLiteral("liberaalt"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(db::toText(coluna("[CONTAS A RECEBER]", "7", "filtro")), QStringLiteral("cobrar"));
  // The payment date was empty from the start and must stay so, which shows that the question
  // comes ahead of the first write.
  EXPECT_TRUE(coluna("[CONTAS A RECEBER]", "7", "DATA DO PAGAMENTO").isNull());
}

// A paid account released for settling again, whose due date another
// station moves while the password is asked: nothing is settled, and the
// user is told the due date moved, not that it was settled.
TEST_F(TelaBaixar, AnAccountWhoseDueDateMovedMeanwhileIsToldSo) {
  // Stored as a hash, while the dialog below receives the plain word. The release must succeed
  // here, or the due date would not be compared at all.
  common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
  receber({"7", QDate(2024, 3, 10), "100", true, "cobrar"});
  abre();
  f->Combo2->addItem(QStringLiteral("cobrar"));
  f->Combo2->setCurrentIndex(f->Combo2->findText(QStringLiteral("cobrar")));
  f->Combo2_Click();
  ASSERT_EQ(f->ListView1->count(), 1);
  marca("7");
  // The callback runs while the password form is open, after the list was read and before the
  // settlement writes. That is the moment in which another station can move the due date.
  h.dialogs().expectModal(QStringLiteral("liberaalt")).then([&](ui::FormBase& d) {
    // The paid title's due date moved meanwhile, as no road moves it now.
    testregistros::comooutraestacao([&] {
      testsupport::escrevefinais(database(), [&] {
        bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [DATA VENCIMENTO] = ? WHERE CODIGO = '7'"),
                      {QDateTime(QDate(2024, 4, 10), QTime())});
      });
    });
    // The password goes in before the form is hidden, as hiding it hands control back to the
    // settlement.
    static_cast<security::liberaalt&>(d).Text1->setText(QStringLiteral("segredo"));
    d.hide();
  });
  h.dialogs().expectMessage(QStringLiteral("O vencimento da Conta 7 mudou para 10/04/2024 desde que a lista foi lida. Nada foi "
                                           "baixado nem lançado: confira a conta na lista e baixe-a de novo."));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(coluna("[CONTAS A RECEBER]", "7", "filtro")), QStringLiteral("cobrar"));
  // The release alone posts nothing: once the due date differs, the press ends with no cash entry.
  EXPECT_EQ(movimentos(), 0);
}

// An account whose total changed since the list was read is told with
// both totals and settled only when the user takes it as it now stands:
// No leaves it open (the list, read again, shows it as it stands), Yes
// settles it at its total now.
TEST_F(TelaBaixar, AnAccountWhoseTotalChangedMeanwhileIsToldAndSettledOnlyAsTheUserTakesIt) {
  // The accounts are listed once, before the loop. The second round starts from 120, so its
  // message is right only if the list was read again after the first answer.
  receber({"7", QDate(2024, 3, 10), "100"});
  abre();
  f->Option1_Click();
  // First round: listed at 100, now 120, answered No, stays open. Second round: listed at 120, now
  // 130, answered Yes, settled at 130.
  for (const auto& [antes, agora, resposta] : {std::tuple{"100", "120", ui::vbNo}, std::tuple{"120", "130", ui::vbYes}}) {
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR TOTAL A PAGAR] = ? WHERE CODIGO = '7'"),
                  {QString::fromLatin1(agora).toInt()});
    // Ticked again in each round, since the reading after the first answer builds new rows without
    // ticks.
    marca("7");
    h.dialogs().expectMessage(QStringLiteral("O valor da Conta 7 mudou de %1,00 para %2,00 desde que a lista foi lida. Nada foi "
                                             "baixado nem lançado.")
                                  .arg(QLatin1String(antes), QLatin1String(agora)));
    h.dialogs().expectQuestion(QStringLiteral("Baixar a Conta 7 como está agora, por %1,00?").arg(QLatin1String(agora)))
        .answer(resposta);
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(pago("7"), resposta == ui::vbYes);
  }
  // The cash received equals the total at the moment of settling, 130, not the 100 first listed.
  // The one posting belongs to the Yes.
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "7", "VALOR EM DINHEIRO")), db::Money::fromUnits(130));
  EXPECT_EQ(movimentos(), 1);
}

// Account 9 is left without a tick to show that the press touches ticked rows alone, and that the
// reloaded list keeps what is still open.
TEST_F(TelaBaixar, TickedAccountsAreSettledPostedAndTheListReloaded) {
  receber({"7", QDate(2024, 3, 10), "100", false, "cobrar"});
  receber({"8", QDate(2024, 3, 20), "50"});
  receber({"9", QDate(2024, 3, 25), "70"});
  abre();
  f->Option1_Click();
  marca("7");
  marca("8");
  f->CommandXPFree1_Click();
  EXPECT_TRUE(pago("7"));
  EXPECT_TRUE(pago("8"));
  EXPECT_FALSE(pago("9"));
  EXPECT_EQ(db::toInteger(coluna("[CONTAS A RECEBER]", "7", "ATRASOS EM DIAS")), 5);
  // An account paid before its due date gets a negative count of days: 15 March less 20 March is
  // -5.
  EXPECT_EQ(db::toInteger(coluna("[CONTAS A RECEBER]", "8", "ATRASOS EM DIAS")), -5);
  EXPECT_EQ(movimentos(), 2);
  ASSERT_EQ(f->ListView1->count(), 1);
  EXPECT_EQ(f->ListView1->item(0)->text(0), QStringLiteral("9"));
}

// An account whose posting the register refuses (an amount below 0) stays
// open, the posting's notice and the account left open told, and the press
// stops there: the next ticked account is not settled.
TEST_F(TelaBaixar, AnAccountWhosePostingIsRefusedStaysOpenAndStopsThePress) {
  // The negative account is due first, so it stands above 8 in the list and its refusal comes
  // before 8 is reached. With the dates the other way round, 8 would be settled before the press
  // stopped.
  receber({"7", QDate(2024, 3, 10), "-5"});
  receber({"8", QDate(2024, 3, 20), "50"});
  abre();
  f->Option1_Click();
  marca("7");
  marca("8");
  // Two messages in this order: the register's own notice, then the form's, which names the
  // account left open.
  h.dialogs().expectQuestion(QStringLiteral("Atenção o valor esta Negativo lancamento Não realizado!!"));
  h.dialogs().expectMessage(
      QStringLiteral("A Conta 7 continua em aberto: o lançamento no caixa não foi feito. Nada foi baixado."));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(pago("7"));
  EXPECT_FALSE(pago("8"));
  EXPECT_EQ(movimentos(), 0);
  // Both accounts are still listed, so the user can correct the first and press again.
  EXPECT_EQ(f->ListView1->count(), 2);
}

// A new installation posts no payable to the cash book: the payment says
// so and names the setting that would, once for the press.
TEST_F(TelaBaixar, ASettlementKeptOutOfTheCashBookSaysSoAndNamesTheSetting) {
  // Two payables are ticked but one notice is queued, so a notice repeated for each account would
  // fail the test.
  pagar({"P7", QDate(2024, 3, 10), "100"});
  pagar({"P8", QDate(2024, 3, 12), "40"});
  abre("2");
  f->Option1_Click();
  marca("P7");
  marca("P8");
  h.dialogs().expectQuestion(finance::mensagemsemcaixa(false));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(coluna("[CONTAS PAGAR]", "P7", "PAGO")));
  EXPECT_EQ(movimentos(), 0);
  // The dialog above was compared with what the same function returns, which would hold for any
  // wording. This pins the text itself, with the setting and the menu path the user has to follow.
  EXPECT_EQ(finance::mensagemsemcaixa(false),
            QStringLiteral("Baixa gravada sem lançamento no Movimento do Caixa: a opção \"Baixar as Contas a Pagar do Caixa\" das "
                           "Configurações do Sistema está desligada (menu Configurações > Configurações do Sistema, aba \"Notas Fiscais\")."));
  // Posted: nothing more to say.
  pagar({"P9", QDate(2024, 3, 10), "30"});
  // Turns on the setting named in the message. The next payment is posted, and the count of 1 also
  // shows that P7 and P8 are not posted afterwards.
  common::configuracoes().configuracao[33] = -1;
  f->Option1_Click();
  marca("P9");
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(movimentos(), 1);
}

// The panel must remember the account that opened it. Account 7 opens it, the current row then
// moves to 8, and the save still has to go to 7; reading the current row at that point would
// change the wrong account.
TEST_F(TelaBaixar, GravarNeedsTheRightAndSavesTheAccountThatOpenedThePanel) {
  receber({"7", QDate(2024, 3, 10)});
  receber({"8", QDate(2024, 3, 11)});
  bnc().execute(QStringLiteral("INSERT INTO [TELEFONES CLIENTES] ([CODIGO DO CLIENTE], ddd, telefone) VALUES ('00042', '11', '3333-4444')"));
  abre();
  f->Option1_Click();
  f->ListView1->setCurrentItem(f->ListView1->item(0));
  f->ListView1_DblClick();
  EXPECT_TRUE(f->vbac->isVisible());
  EXPECT_EQ(f->Label5->text(), QStringLiteral("Tel: 11-3333-4444"));
  f->ListView1->setCurrentItem(f->ListView1->item(1));
  f->Text2->setText(QStringLiteral("ligou"));
  // Typed as amounts are shown, with a dot for thousands and a decimal comma, and stored as
  // 1234.56.
  f->m[0]->setText(QStringLiteral("1.234,56"));
  f->CommandXPFree3_Click();
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "7", "VALOR TOTAL A PAGAR")), *db::Money::parse(u"1234.56"));
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "8", "VALOR TOTAL A PAGAR")), db::Money::fromUnits(100));
  // The history entry must carry the code 7 too, so the note and the amount stay on the same
  // account.
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT codigo FROM [historico contas]"))), QStringLiteral("7"));

  f->closeForm();
  // The right to change is withdrawn while the form is closed, and the form is opened again under
  // the new rights.
  testsupport::concede(QStringLiteral("contasr"), testsupport::Concessao{}.alterar(false));
  abre();
  f->Option1_Click();
  f->ListView1->setCurrentItem(f->ListView1->item(0));
  f->ListView1_DblClick();
  f->m[0]->setText(QStringLiteral("5"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The amount saved in the first half is still there, so the 5 typed without the right was not
  // written.
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "7", "VALOR TOTAL A PAGAR")), *db::Money::parse(u"1234.56"));
}

// Account 7 has slip number 555 and account 8 has none. Both are settled here, but one of the
// three central rows may change: the 555 of this company.
TEST_F(TelaBaixar, TheSlipServiceMarksThisCompanysTitlePaid) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  receber({"7", QDate(2024, 3, 10), "100", false, "", "00042", "ACME", "555"});
  receber({"8", QDate(2024, 3, 10), "100"});
  abre();
  f->Option1_Click();
  marca("7");
  marca("8");
  f->CommandXPFree1_Click();
  EXPECT_TRUE(pago("7"));
  EXPECT_TRUE(pago("8"));
  // The title without a number marks no title of an empty number.
  EXPECT_EQ(remotos(), (QStringList{QStringLiteral("11222333000181::false"), QStringLiteral("11222333000181:555:true"),
                                    QStringLiteral("99888777000166:555:false")}));
}

TEST_F(TelaBaixar, AnUnreachableSlipServiceIsToldAndTheAccountStaysSettled) {
  // No central database is built, as none is to be reached, but the remote road still needs the
  // PostgreSQL pass.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the central server is PostgreSQL";
  // Nothing is expected to listen on port 1, so the connection fails.
  aponta(QStringLiteral("127.0.0.1"), 1);
  receber({"7", QDate(2024, 3, 10), "100", false, "", "00042", "ACME", "555"});
  abre();
  f->Option1_Click();
  marca("7");
  // Only the start of the message is compared, since what follows depends on the connection error.
  h.dialogs().expectQuestion(QStringLiteral("Erro : "), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The account and its posting are kept when the remote mark fails: the local settlement is not
  // undone for the sake of the slip service.
  EXPECT_TRUE(pago("7"));
  EXPECT_EQ(movimentos(), 1);
}

// The key handler gets the key by reference and sets it to 0 to swallow it. After 10,5 both the
// comma and the dot are swallowed, as the box already holds a decimal mark; letters and the minus
// sign are refused in any case.
TEST_F(TelaBaixar, AmountBoxesTakeOneDecimalMarkAndDateBoxesTheirSeparators) {
  abre();
  const struct {
    const char* texto;
    char tecla;
    int resultado;
  } casos[] = {{"10", ',', ','}, {"10,5", ',', 0}, {"10,5", '.', 0}, {"1", '.', '.'}, {"1.2", '.', 0},
               {"1", 'a', 0},    {"1", '-', 0},    {"1", '7', '7'}};
  // Typed into, as the box holds the text while its user is in it.
  f->vbac->show();
  f->m[1]->setFocus();
  h.settle();
  for (const auto& c : casos) {
    f->m[1]->setText(QString::fromLatin1(c.texto));
    int tecla = c.tecla;
    f->m_KeyPress(1, tecla);
    EXPECT_EQ(tecla, c.resultado) << c.texto << " " << c.tecla;
  }
  // A blank box shows nothing as 0,00.
  f->m[1]->clear();
  // Moving the focus away is what makes the emptied box show 0,00.
  f->Text2->setFocus();
  h.settle();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f->m[i]->text(), QStringLiteral("0,00"));
  // Six digits are read as day, month and two-digit year, so 010324 becomes 01/03/2024.
  f->Text4->setText(QStringLiteral("010324"));
  f->data_LostFocus(f->Text4);
  EXPECT_EQ(f->Text4->text(), QStringLiteral("01/03/2024"));
}

// Two ways for a settlement to stop before the slip service: an account that is not found, and a
// paid account whose release is refused. Both accounts carry 555, so a mark sent from either would
// show in the same central row.
TEST_F(TelaBaixar, AnAccountNotFoundOrARefusedPasswordLeavesTheSlipTitle) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  receber({"7", QDate(2024, 3, 10), "100", false, "", "00042", "ACME", "555"});
  receber({"8", QDate(2024, 3, 10), "100", true, "", "00042", "ACME", "555"});
  abre();
  f->Option1_Click();
  marca("7");
  f->ListView1->item(0)->setText(7, QStringLiteral("11/03/2024"));
  h.dialogs().expectMessage(QStringLiteral("Conta Não Localizada!"));
  f->CommandXPFree1_Click();
  // Takes account 7 out of the second half: being paid it leaves the unpaid list, and without a
  // slip number it cannot touch 555.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, TITULO = '' WHERE CODIGO = '7'"));
  // Title 8 listed as open, then paid again before it is settled.
  testsupport::escrevefinais(database(), [&] {
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = FALSE WHERE CODIGO = '8'"));
  });
  // The list is read while 8 is open, and the account is paid again right after. The row on screen
  // is then out of date, and the settlement has to find the paid flag in the database to ask for
  // the password.
  f->Option1_Click();
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE WHERE CODIGO = '8'"));
  marca("8");
  h.dialogs().expectModal(QStringLiteral("liberaalt"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The 555 row is still false after both attempts.
  EXPECT_EQ(remotos(), (QStringList{QStringLiteral("11222333000181::false"), QStringLiteral("11222333000181:555:false"),
                                    QStringLiteral("99888777000166:555:false")}));
  EXPECT_TRUE(coluna("[CONTAS A RECEBER]", "8", "DATA DO PAGAMENTO").isNull());
}

// --- "Imprimir Boleto" ------------------------------------------------------------------------

class BoletoBaixar : public TelaBaixar {
 protected:
  void SetUp() override {
    TelaBaixar::SetUp();
    // Replaces the page's form with a bare one of the same name, so opening the slip needs no
    // browser while the dialog script can still expect it.
    ui::forms().registerForm(QStringLiteral("brow"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("brow")); });
    common::instalacao().siteboletopadrao = QStringLiteral("boletos.example");
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("ACME"));
    bnc1().execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], agencia, [NUMERO DA CONTA], digitoconta, cnpj) "
                                  "VALUES ('341', '1234', '55667', '8', ?)"),
                   {financetest::EmpresaBaixa});
    // The title names bank 341 and wallet 09, but SetUp stores no such wallet. A test that wants
    // one calls carteira; the test of the missing wallet relies on its absence.
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO CLIENTE], [NUMERO DO BANCO], CARTEIRA, "
                                 "TITULO, [DATA VENCIMENTO], [VALOR TOTAL A PAGAR], PAGO) VALUES "
                                 "('7', ?, '00042', '341', '09', '555', ?, 50, FALSE)"),
                  {financetest::EmpresaBaixa, QDate(2024, 4, 15).startOfDay()});
  }
  void carteira(bool gerar) {
    finance::Carteira c;
    c.banco = QStringLiteral("341");
    c.codigo = QStringLiteral("09");
    c.nome = QStringLiteral("SIMPLES");
    c.gerar = gerar;
    // An ASSERT leaves this helper and not the calling test, which goes on after a failed save
    // with the failure recorded.
    ASSERT_EQ(finance::gravacarteira(bnc1(), c, QString(), {}, true), finance::RecusaCarteira::Nenhuma);
  }
  bool servico() {
    if (backend() != db::Backend::Postgres) return false;
    // Wider than the table built by central(), since here whole titles are sent and not just the
    // paid mark. The two rows added below are earlier instalments of title 7 that the new sending
    // must remove.
    central_ = financetest::servicoboletos(QStringLiteral(
        "empresacnpj text, seunumero text, parcela integer, emp text, sacado text, cnpj text, endereco text, bairro text, "
        "cidade text, uf text, cep text, email text, telefone text, convenio text, ccedente text, digitoconta text, banco text, "
        "agencia text, conta text, carteira text, nossonumero text, nota text, emissao timestamp, vencimento timestamp, "
        "mora numeric(19,4), multa numeric(19,4), valor numeric(19,4), finalidade text, endemp text, vendedor text, prmen text, "
        "sgmen text, trmen text, referente text, pago boolean"));
    central_->connect()->executeNative(
        QStringLiteral(R"(INSERT INTO "quilmar_quilmar1"."titulosempresas" (empresacnpj, seunumero, parcela) VALUES
                          ('11222333000181', '7', 1), ('11222333000181', '7', 2))"));
    return true;
  }
  qint64 linhasremotas() {
    const db::Rows r = central_->connect()->selectNative(
        QStringLiteral(R"(SELECT count(*) FROM "quilmar_quilmar1"."titulosempresas" WHERE seunumero = '7')"));
    return r.values.front().toLongLong();
  }
  // The slip button belongs to the panel, so the list is loaded and its first row double-clicked
  // before a test can press it.
  void painel() {
    abre();
    f->Option1_Click();
    f->ListView1->setCurrentItem(f->ListView1->item(0));
    f->ListView1_DblClick();
  }
};

// The missing wallet is noticed before anything is sent, so this test needs no central server and
// runs on both backends.
TEST_F(BoletoBaixar, PayablesHaveNoSlipAndAReceivableWithoutWalletSendsNothing) {
  abre("2");
  EXPECT_FALSE(f->CommandXPFree10->isEnabled());
  f->closeForm();
  painel();
  EXPECT_TRUE(f->CommandXPFree10->isEnabled());
  h.dialogs().expectQuestion(QStringLiteral("Este Titulo não Possui Carteira Cadastrada impossivel continuar!!"));
  f->CommandXPFree10_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(BoletoBaixar, TheTitleReplacesItsRowsAndItsPageOpens) {
  if (!servico()) GTEST_SKIP() << "the central server is PostgreSQL";
  const struct {
    bool gerar;
    // Rows left for title 7: the two old ones go in both cases, and with gerar true one new row
    // takes their place. A count of 3 would mean the old rows stayed.
    qint64 linhas;
  } casos[] = {{false, 0}, {true, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.gerar);
    // The wallet is stored anew with the other flag, so the one from the round before has to go
    // first.
    bnc1().execute(QStringLiteral("DELETE FROM CARTEIRAS"));
    carteira(c.gerar);
    painel();
    h.dialogs().expectModal(QStringLiteral("brow"));
    f->CommandXPFree10_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(linhasremotas(), c.linhas);
    // The address of the page must carry the account's code, 7, whether or not a row was sent.
    EXPECT_TRUE(common::shared().caminhoarquivo.contains(QStringLiteral("nota=7"))) << common::shared().caminhoarquivo.toStdString();
    f->closeForm();
  }
}

}  // namespace
