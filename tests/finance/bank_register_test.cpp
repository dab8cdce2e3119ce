// The bank accounts: the save with its refusals, the delete with the
// account's wallets, the lookup, each company's own rows, the form
// "Cadastro de Bancos" over them, and a first cash register made on a bank
// registered on that form.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/ajuste_cnpj.h"
#include "core/startup_state.h"
#include "finance/banco/banco.h"
#include "finance/bank_record.h"
#include "finance/forms.h"
#include "finance/receivable_record.h"
#include "finance/replan/replan.h"
#include "finance/schema.h"
#include "mail/forms.h"
#include "mail/frmmain.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/party_contacts.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/holding_station.h"
#include "support/key_turns.h"
#include "support/program_tables.h"
#include "support/qt_print.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using finance::RecusaBanco;

// The company in hand: SetUp puts this CNPJ into common::empresa(). Outra, on the next line,
// stands for a second owner whose rows have to survive whatever is done for the first.
const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");

// Fixture for the tests that call the finance functions directly. It installs the finance and
// security tables and sets the user and the company in hand, and its helpers then save, insert and
// count through the BNC1 connection. TelaBancos below builds on it to run the same rules through
// the form.
class Bancos : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      security::declareSchema(s);
    });
    // The user and the company are program-wide state, not part of the test database, so they are
    // set again before each test. Without this, a test that raises numeroempresas to 2 would leave
    // the next one running with several companies.
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
  }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // Derives the texts from the number: "237" gives the name "BANCO 237" and the short name "B237",
  // with the fixed account number "1234-5". Several tests compare against exactly these values, so
  // a change here has to be carried into them.
  static finance::Banco conta(const char* codigo, const QString& cnpj = {}) {
    finance::Banco b;
    b.codigo = QString::fromLatin1(codigo);
    b.nome = QStringLiteral("BANCO ") + b.codigo;
    b.abreviatura = QStringLiteral("B") + b.codigo;
    b.numeroconta = QStringLiteral("1234-5");
    b.cnpj = cnpj;
    return b;
  }
  // The filter and the flag go together: with several companies the save looks for the row of
  // b.cnpj, otherwise it looks under an empty condition. The right is passed as granted, and no
  // loaded row is given, so a second save of the same number simply overwrites the first.
  RecusaBanco grava(const finance::Banco& b, bool variasempresas = false) {
    const db::SqlCondition filtro = variasempresas ? db::companyFilter(b.cnpj) : db::SqlCondition{};
    return finance::gravabanco(bnc1(), b, filtro, variasempresas, true);
  }
  // Returns the first value of the result as an integer. Most callers pass a COUNT, but it serves
  // as well for one stored number, such as [nosso numero] of a single wallet.
  qint64 linhas(const char* sql, const db::Params& p = {}) {
    return db::toInteger(bnc1().scalar(QString::fromUtf8(sql), p));
  }
  // Inserts the wallet straight into the table, past the checks of gravacarteira, so neither a
  // description nor a saved bank is needed. The unique key still applies: a repeated company, bank
  // and code makes the insert throw.
  void carteira(const char* banco, const char* codigo, const QString& cnpj = {}) {
    bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, cnpj) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(banco), QString::fromLatin1(codigo), cnpj});
  }
};

TEST_F(Bancos, TheSaveRefusesInItsOrderAndWritesNothing) {
  // A case also breaks the rules that come after the one it names, which is what fixes the order.
  // The first has no right, no number and no CNPJ, yet must answer SemDireito; the second has the
  // right but still lacks the other two, and must answer SemNumero.
  const struct {
    const char* caso;
    bool podegravar, variasempresas;
    const char *codigo, *cnpj;
    RecusaBanco recusa;
  } casos[] = {
      {"no right, nothing else filled", false, true, "", "", RecusaBanco::SemDireito},
      {"an empty number", true, true, "", "", RecusaBanco::SemNumero},
      {"several companies, no CNPJ", true, true, "237", "", RecusaBanco::SemCnpj},
  };
  for (const auto& c : casos) {
    finance::Banco b = conta(c.codigo, QString::fromLatin1(c.cnpj));
    EXPECT_EQ(finance::gravabanco(bnc1(), b, {}, c.variasempresas, c.podegravar), c.recusa) << c.caso;
  }
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 0);
}

TEST_F(Bancos, ASaveAddsTheNumberOnceAndThenChangesItsRow) {
  finance::Banco b = conta("237");
  b.digitoconta = QStringLiteral("7");
  b.numeroconta2 = QStringLiteral("999-1");
  b.digitoconta2 = QStringLiteral("2");
  ASSERT_EQ(grava(b), RecusaBanco::Nenhuma);
  // The number stays the same and only the name changes, so the second save has to find the row of
  // the first. An insert here would leave two rows and fail the count below.
  b.nome = QStringLiteral("BRADESCO");
  ASSERT_EQ(grava(b), RecusaBanco::Nenhuma);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  const std::optional<finance::Banco> lido = finance::lebanco(bnc1(), QStringLiteral("237"), {});
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->nome, QStringLiteral("BRADESCO"));
  EXPECT_EQ(lido->numeroconta2, QStringLiteral("999-1"));
  // Empty members are stored as empty texts, not nulls.
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE fax = '' AND cnpj = '' AND [INTRUCOES 3] = ''"), 1);
  // The collection files read these columns by position.
  db::RecordSet rs = bnc1().query(QStringLiteral("SELECT * FROM BANCOS"));
  // The indexes count from zero in the order SELECT * returns the columns, so rs[2] is the third
  // column, the short name. A column added or moved ahead of these in the schema shifts them and
  // breaks readers that go by position.
  rs.moveFirst();
  EXPECT_EQ(rs[2].text(), QStringLiteral("B237"));
  EXPECT_EQ(rs[3].text(), QStringLiteral("1234-5"));
  EXPECT_EQ(rs[19].text(), QStringLiteral("7"));
  EXPECT_EQ(rs[20].text(), QStringLiteral("999-1"));
  EXPECT_EQ(rs[21].text(), QStringLiteral("2"));

  // A row with null columns reads them as empty texts.
  bnc1().execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO]) VALUES ('033')"));
  // A stored row full of nulls still gives a Banco, with empty texts. That differs from a number
  // with no row, which gives an empty optional, as the lookup of "341" at the end shows.
  const std::optional<finance::Banco> nulos = finance::lebanco(bnc1(), QStringLiteral("033"), {});
  ASSERT_TRUE(nulos);
  EXPECT_TRUE(nulos->nome.isEmpty());
  EXPECT_TRUE(nulos->email.isEmpty());
  EXPECT_FALSE(finance::lebanco(bnc1(), QStringLiteral("341"), {}));
}

TEST_F(Bancos, TheDeleteTakesTheAccountsWalletsAlong) {
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  ASSERT_EQ(grava(conta("033")), RecusaBanco::Nenhuma);
  carteira("237", "09");
  carteira("237", "06");
  carteira("033", "101");
  // A number with no account answers false and deletes nothing, so the caller can tell a miss from
  // a deletion.
  EXPECT_FALSE(finance::excluibanco(bnc1(), QStringLiteral("341"), {}));
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 2);
  // Three wallets were inserted, two under 237 and one under 033. Deleting 237 must leave a single
  // wallet and the number 033, which shows that the wallet delete is bound to the bank and does
  // not empty the table.
  EXPECT_TRUE(finance::excluibanco(bnc1(), QStringLiteral("237"), {}));
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE [CODIGO BANCO] = '237'"), 0);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 1);
  EXPECT_EQ(finance::codigosbancos(bnc1(), {}), QStringList{QStringLiteral("033")});
}

TEST_F(Bancos, EachCompanyKeepsItsOwnRowOfANumber) {
  ASSERT_EQ(grava(conta("237", Empresa), true), RecusaBanco::Nenhuma);
  // Same number, other CNPJ. Because grava passes the filter of this CNPJ, the save does not take
  // the first company's 237 for its own row, and inserts a second one.
  finance::Banco deles = conta("237", Outra);
  deles.nome = QStringLiteral("BRADESCO DELES");
  ASSERT_EQ(grava(deles, true), RecusaBanco::Nenhuma);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 2);
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("237"), db::companyFilter(Outra))->nome, QStringLiteral("BRADESCO DELES"));
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("237"), db::companyFilter(Empresa))->nome, QStringLiteral("BANCO 237"));
  carteira("237", "09", Empresa);
  carteira("237", "09", Outra);
  // The company filter has to reach both deletes, the account's and the wallets'. Each table is
  // then counted twice: one row for Outra and one row in total, so the row left is the other
  // company's and the deleted one is really gone.
  EXPECT_TRUE(finance::excluibanco(bnc1(), QStringLiteral("237"), db::companyFilter(Empresa)));
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE cnpj = ?", {Outra}), 1);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS WHERE cnpj = ?", {Outra}), 1);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 1);
}

// --- The form --------------------------------------------------------------

class TelaBancos : public Bancos {
 protected:
  FormHarness h;
  // Null until abre() has run, so digita and any direct use of the form must come after it.
  // Nothing here deletes the form.
  finance::banco* f = nullptr;

  // The base SetUp goes first because it creates the tables. The form is registered and its rights
  // are granted before any test opens it, since h.open finds it by the name "banco".
  void SetUp() override {
    Bancos::SetUp();
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("banco"));
  }
  // The cast relies on finance::registerForms having registered finance::banco under this name.
  // Rows that the form should list on opening have to be saved before this call.
  void abre() { f = static_cast<finance::banco*>(&h.open(QStringLiteral("banco"))); }
  // The order matters: the grant is changed first and the permissions are loaded after it, so that
  // a form already open obeys the new rights at its next action. Calling it with {} gives back
  // what an earlier call withheld.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("banco"), c);
    security::carregapermissoes(QStringLiteral("banco"));
  }
  // Fills a box and calls its lost-focus handler directly, without moving the focus. Box 0 thereby
  // looks up the bank and box 9 the wallet. Tests that check where the focus lands use h.type and
  // h.leave instead.
  void digita(int caixa, const char* texto) {
    f->t[caixa]->setText(QString::fromUtf8(texto));
    f->t_LostFocus(caixa);
  }
  // Compares the whole text of the action, so the trailing blank in "Acessou " and the comma and
  // blank in "Excluiu 237, " are part of what must match.
  qint64 eventos(const QString& acao) {
    return db::toInteger(key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = ?"), {acao}));
  }
};

TEST_F(TelaBancos, LeavingABoxNormalisesItsText) {
  abre();
  // The name loses its apostrophe and trailing blanks and goes to capitals. Ten characters in a
  // phone box split as 2, 4 and 4, so "ABCDEFGHIJ" becomes "(AB)-CDEF-GHIJ"; eight get a blank
  // area code; the nine of "3222-0000", hyphen included, stay as typed. The number is padded with
  // zeros to three digits, so "7" becomes "007".
  const struct {
    int caixa;
    const char *digitado, *fica;
  } casos[] = {
      {2, "banco d'oeste  ", "BANCO DOESTE"},
      {21, "cobranca@banco.com.br", "COBRANCA@BANCO.COM.BR"},
      {19, "ABCDEFGHIJ", "(AB)-CDEF-GHIJ"},
      {20, "abcdefgh", "(  )-ABCD-EFGH"},
      {19, "3222-0000", "3222-0000"},
      {0, "7", "007"},
      {0, "237", "237"},
  };
  for (const auto& c : casos) {
    digita(c.caixa, c.digitado);
    EXPECT_EQ(f->t[c.caixa]->text(), QString::fromUtf8(c.fica)) << c.caixa << " " << c.digitado;
  }
  // An empty number looks nothing up and clears nothing.
  f->t[2]->setText(QStringLiteral("X"));
  // The "X" in the name box is the marker. A lookup that finds no account would clear it, as the
  // next test shows for "041", so its survival means that no lookup ran.
  digita(0, "");
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("X"));
}

TEST_F(TelaBancos, OpensOnTheListAndLooksTheNumberUp) {
  finance::Banco b = conta("237");
  // These fields have boxes of their own, and the test follows each one there: the manager to
  // t(8), the phone to t(19) and the agreement to t(18).
  b.gerente = QStringLiteral("PAULO");
  b.telefone = QStringLiteral("(11)-3222-0000");
  b.convenio = QStringLiteral("778899");
  ASSERT_EQ(grava(b), RecusaBanco::Nenhuma);
  ASSERT_EQ(grava(conta("033")), RecusaBanco::Nenhuma);
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Bancos"));
  EXPECT_EQ(eventos(QStringLiteral("Acessou ")), 1);
  ASSERT_EQ(f->data1->recordset().count(), 2);
  // 033 was saved after 237 and still comes first, so the list is sorted and does not follow the
  // order of insertion.
  EXPECT_EQ(db::toText(f->data1->recordset().valueAt(0, 0)), QStringLiteral("033"));  // by number
  EXPECT_FALSE(f->t[22]->isVisible());
  EXPECT_TRUE(f->SSTab1->isTabEnabled(1));  // the bank's mail

  // Typed and left like a user would, because the focus is checked too: once the account is found
  // the form moves on to the name box, t(2).
  h.type(QStringLiteral("t(0)"), QStringLiteral("237"));
  h.leave();
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("BANCO 237"));
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("PAULO"));
  EXPECT_EQ(f->t[19]->text(), QStringLiteral("(11)-3222-0000"));
  EXPECT_EQ(f->t[18]->text(), QStringLiteral("778899"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(2)"));
  // A number without an account clears the boxes around it.
  digita(0, "41");
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("041"));
  EXPECT_TRUE(f->t[2]->text().isEmpty());
  EXPECT_TRUE(f->t[19]->text().isEmpty());

  // Without the right to consult, the number is still padded to "033", but the name stays empty
  // although account 033 exists. The refusal falls between normalising the text and reading the
  // row.
  direitos(testsupport::Concessao().consultar(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  digita(0, "33");
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("033"));
  EXPECT_TRUE(f->t[2]->text().isEmpty());
}

TEST_F(TelaBancos, SavingNewAndTheRights) {
  abre();
  f->salv->trigger();  // an empty number: nothing, and not a word
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  // Saved while the number box still has the focus: stored with three
  // digits all the same, the number the lookup finds.
  f->t[0]->setText(QStringLiteral("7"));
  f->t[2]->setText(QStringLiteral("BANCO SETE"));
  // Box 0 still holds "7", as no lost-focus handler has run, so the save itself must pad the
  // number. Stored as "7", the row would be missed by a lookup, which searches for "007". After
  // the save the boxes are empty and the list already shows the new row.
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE [CODIGO BANCO] = '007'"), 1);
  EXPECT_TRUE(f->t[2]->text().isEmpty());
  EXPECT_EQ(f->data1->recordset().count(), 1);
  // A second save of the number changes its row.
  digita(0, "7");
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("BANCO SETE"));
  // The lookup above had turned the box into "007"; putting the bare "7" back checks that the save
  // pads it again and reaches the loaded row instead of inserting a second one.
  f->t[0]->setText(QStringLiteral("7"));
  f->t[2]->setText(QStringLiteral("OUTRO NOME"));
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("007"), {})->nome, QStringLiteral("OUTRO NOME"));

  f->t[2]->setText(QStringLiteral("X"));
  // Starting a new account drops what was typed without asking and puts the focus back on the
  // number.
  f->novo->trigger();
  EXPECT_TRUE(f->t[2]->text().isEmpty());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  direitos(testsupport::Concessao().gravar(false));
  // A refused save must leave the boxes alone: "341" is still there afterwards, and the table
  // keeps its one row.
  f->t[0]->setText(QStringLiteral("341"));
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Salvar!"));
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("341"));
}

TEST_F(TelaBancos, DeletingAsksTwiceAndTakesTheWallets) {
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  carteira("237", "09");
  abre();
  // With the number box empty the form answers with this message and asks no question. The script
  // is queued before the action, since the dialog is answered while the handler runs.
  h.dialogs().expectMessage(QStringLiteral("Por Favor Indique o Número do Banco a Ser Excluído!"));
  f->Excli->trigger();
  digita(0, "237");
  h.dialogs().expectQuestion(QStringLiteral("Banco Será Excluido.")).answer(ui::vbNo);
  // No to the first question ends the delete, so the "Confirme?" question must not appear. The
  // next round answers Yes and then No, and the account has to survive that as well.
  f->Excli_Click();
  h.dialogs().expectQuestion(QStringLiteral("Banco Será Excluido.")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->Excli_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  direitos(testsupport::Concessao().excluir(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  // Without the right to delete, the message takes the place of both questions.
  f->Excli_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);

  direitos({});
  h.dialogs().expectQuestion(QStringLiteral("Banco Será Excluido.")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->Excli_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 0);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 0);
  // The audit row is written for the delete that went through; the attempts given up or refused
  // before it leave the count at one.
  EXPECT_EQ(eventos(QStringLiteral("Excluiu 237, ")), 1);
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_EQ(f->data1->recordset().count(), 0);

  // The number is put in without a lookup, for an account just deleted. The form does not notice
  // beforehand: both questions are asked, and the message that the bank does not exist comes from
  // the failed delete.
  f->t[0]->setText(QStringLiteral("237"));
  h.dialogs().expectQuestion(QStringLiteral("Banco Será Excluido.")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Este Banco Não Existe ou Ainda Não Foi Gravado"));
  f->Excli_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaBancos, WithTwoCompaniesEachSavesAndSeesItsOwnRow) {
  // Set before the form opens, because the company box and its label are expected to be visible as
  // soon as it is shown.
  common::empresa().numeroempresas = 2;
  ASSERT_EQ(grava(conta("237", Outra), true), RecusaBanco::Nenhuma);
  abre();
  EXPECT_TRUE(f->t[22]->isVisible());
  EXPECT_TRUE(f->l[16]->isVisible());
  // The box is filled with the company in hand and locked, so the user cannot save an account
  // under another company by typing its CNPJ.
  EXPECT_FALSE(f->t[22]->isEnabled());
  EXPECT_EQ(f->t[22]->text(), Empresa);
  EXPECT_EQ(f->data1->recordset().count(), 0);  // the other company's row is not listed
  digita(0, "237");
  EXPECT_TRUE(f->t[2]->text().isEmpty());  // nor found
  EXPECT_EQ(f->t[22]->text(), Empresa);
  // The other company already has a 237. Since the lookup did not find it, this save has to create
  // a second row and leave the first as it is.
  f->t[2]->setText(QStringLiteral("NOSSO BRADESCO"));
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE cnpj = ?", {Empresa}), 1);
  EXPECT_EQ(f->data1->recordset().count(), 1);
  // The next save still carries the company: the box keeps it across the clear.
  EXPECT_EQ(f->t[22]->text(), Empresa);
  // Only the number is filled in, which is enough for the save: the name is not among the fields
  // it demands.
  f->t[0]->setText(QStringLiteral("033"));
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE cnpj = ?", {Empresa}), 2);
  // A box emptied by hand is refused.
  f->t[0]->setText(QStringLiteral("341"));
  f->t[22]->clear();
  h.dialogs().expectMessage(QStringLiteral("Entre o cnpj da empresa a utilizar"));
  f->salv_Click();
  // One row of the other company and two of this one; the refused 341 added none.
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 3);
}

// A new installation: the bank is registered on its form, and the first
// cash register is then saved on that bank.
TEST_F(TelaBancos, AFirstRegisterIsMadeOnABankRegisteredHere) {
  testsupport::concede(QStringLiteral("replan"));
  abre();
  // This test goes through typed keys and real focus changes instead of the handlers, so that the
  // normalising, the lookup and the save are proved to work together as a user meets them.
  h.type(QStringLiteral("t(0)"), QStringLiteral("1"));
  h.leave();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("001"));
  h.type(QStringLiteral("t(2)"), QStringLiteral("banco do brasil"));
  h.leave();
  h.type(QStringLiteral("t(1)"), QStringLiteral("bb"));
  h.leave();
  h.type(QStringLiteral("t(3)"), QStringLiteral("4321-0"));
  // F2 is pressed while the focus is still in the account number, so the key must save without
  // that box having been left.
  h.pressKey(Qt::Key_F2);
  ASSERT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("001"), {})->nome, QStringLiteral("BANCO DO BRASIL"));
  f->closeForm();

  auto* caixas = static_cast<finance::replan*>(&h.open(QStringLiteral("replan")));
  // One bank is registered and the box has two entries, so the bank sits at index 1, the one
  // chosen below.
  ASSERT_EQ(caixas->Combo1[0]->count(), 2);
  h.type(QStringLiteral("t(1)"), QStringLiteral("CAIXA DA LOJA"));
  caixas->Combo1[0]->setCurrentIndex(1);
  // Setting the index from code does not take the focus away from the box, so its handler is
  // called by hand. It shows the bank's short name, typed as "bb" and stored in capitals.
  caixas->Combo1_LostFocus(0);
  EXPECT_EQ(caixas->Label7[0]->text(), QStringLiteral("BB"));
  h.click(QStringLiteral("cmd"));
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  // The cash register lives under another connection key, BNC, and refers to the bank by its
  // padded number. "1" here would not match the account stored as "001".
  EXPECT_EQ(db::toText(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT Banco FROM caixas"))), QStringLiteral("001"));
}

}  // namespace

// --- The collection wallets ------------------------------------------------------

namespace {

using finance::RecusaCarteira;

TEST_F(Bancos, AWalletSaveRefusesInItsOrderAndOverwritesItsKey) {
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  // Builds a record without saving it. The our-number is not a parameter because gravacarteira
  // takes it as the text typed on the form, which is how "12A" can reach its check.
  const auto carteiranova = [](const char* banco, const char* codigo, const char* nome) {
    finance::Carteira c;
    c.banco = QString::fromLatin1(banco);
    c.codigo = QString::fromLatin1(codigo);
    c.nome = QString::fromUtf8(nome);
    c.cnpj = Empresa;
    return c;
  };
  // The first case lacks both the description and the right and must report the description, so
  // here, unlike the account's save, the right is checked second. The code is measured without its
  // surrounding blanks: " 9 " counts as one character and is too short.
  const struct {
    const char* caso;
    const char *banco, *codigo, *nome, *numero;
    bool podegravar;
    RecusaCarteira recusa;
  } casos[] = {
      {"no description", "237", "09", "", "5", false, RecusaCarteira::SemDescricao},
      {"no right", "237", "09", "COBRANCA", "5", false, RecusaCarteira::SemDireito},
      {"one character", "237", "9", "COBRANCA", "5", true, RecusaCarteira::CodigoCurto},
      {"blanks", "237", "  ", "COBRANCA", "5", true, RecusaCarteira::CodigoCurto},
      {"one character between blanks", "237", " 9 ", "COBRANCA", "5", true, RecusaCarteira::CodigoCurto},
      {"a number with letters", "237", "09", "COBRANCA", "12A", true, RecusaCarteira::NumeroInvalido},
      {"a negative number", "237", "09", "COBRANCA", "-3", true, RecusaCarteira::NumeroInvalido},
      {"a bank not saved", "341", "09", "COBRANCA", "5", true, RecusaCarteira::BancoNaoSalvo},
  };
  for (const auto& c : casos)
    EXPECT_EQ(finance::gravacarteira(bnc1(), carteiranova(c.banco, c.codigo, c.nome), QString::fromLatin1(c.numero), {},
                                     c.podegravar),
              c.recusa)
        << c.caso;
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 0);

  finance::Carteira c = carteiranova("237", "109", "COBRANCA");
  c.gerar = true;
  // Blanks around the number are accepted. The second save has the same bank and code and passes
  // no loaded row, so it replaces everything: the name, the switch and also the number 41, which
  // an empty text turns into null.
  ASSERT_EQ(finance::gravacarteira(bnc1(), c, QStringLiteral(" 41 "), {}, true), RecusaCarteira::Nenhuma);
  c.nome = QStringLiteral("SIMPLES");
  c.gerar = false;
  ASSERT_EQ(finance::gravacarteira(bnc1(), c, QString(), {}, true), RecusaCarteira::Nenhuma);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 1);
  const std::optional<finance::Carteira> lida = finance::lecarteira(bnc1(), QStringLiteral("237"), QStringLiteral("109"), {});
  ASSERT_TRUE(lida);
  EXPECT_EQ(lida->nome, QStringLiteral("SIMPLES"));
  EXPECT_FALSE(lida->gerar);
  EXPECT_FALSE(lida->nossonumero);  // an empty number is stored as null
  EXPECT_EQ(lida->cnpj, Empresa);

  // With two companies each keeps its own wallet of a bank and code.
  ASSERT_EQ(grava(conta("237", Outra), true), RecusaBanco::Nenhuma);
  finance::Carteira deles = carteiranova("237", "109", "DELES");
  deles.cnpj = Outra;
  // The filter of Outra keeps this save away from the first company's 237/109. Its account was
  // saved just before, so that the check for a saved bank passes under the same filter.
  ASSERT_EQ(finance::gravacarteira(bnc1(), deles, QStringLiteral("7"), db::companyFilter(Outra), true), RecusaCarteira::Nenhuma);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 2);
  EXPECT_EQ(finance::lecarteira(bnc1(), QStringLiteral("237"), QStringLiteral("109"), db::companyFilter(Outra))->nossonumero,
            std::optional<qint64>(7));
  EXPECT_EQ(finance::lecarteira(bnc1(), QStringLiteral("237"), QStringLiteral("109"), db::companyFilter(Empresa))->nome,
            QStringLiteral("SIMPLES"));
}

TEST_F(TelaBancos, TheWalletsOfTheBankInHandAreFoundSavedAndDeleted) {
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  // Two wallets belong to 237 and one to 033. The latter must stay out of the grid throughout and
  // still be there after the deletions.
  bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], gerar, [nosso numero]) VALUES "
                                "('237', '09', 'COBRANCA', ?, NULL), ('237', '06', 'SIMPLES', ?, 120), "
                                "('033', '101', 'OUTRO BANCO', ?, 1)"),
                 {false, true, true});
  abre();
  EXPECT_EQ(f->dados->recordset().count(), 0);  // no bank in hand yet
  // A double-click on the bank list takes its number.
  f->Table2->setCurrentIndex(f->Table2->model()->index(0, 0));
  // The double-click only places the number. The account and its wallets are loaded when the box
  // is left, which is why the lost-focus handler is called next.
  f->Table2_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("237"));
  f->t_LostFocus(0);
  EXPECT_EQ(f->dados->recordset().count(), 2);
  // The grid sorts by code, so row 1 is wallet 09 although it was inserted first. Its switch is
  // off, and column 3 shows that as "Não".
  EXPECT_EQ(f->DataGrid1->model()->index(1, 3).data().toString(), QStringLiteral("Não"));

  // The lookup shows the wallet alone, a null number as "1".
  digita(9, "09");
  EXPECT_EQ(f->dados->recordset().count(), 1);
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("COBRANCA"));
  EXPECT_FALSE(f->Check1->isChecked());
  EXPECT_EQ(f->m->text(), QStringLiteral("1"));
  digita(9, "06");
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_EQ(f->m->text(), QStringLiteral("120"));
  // A code not stored leaves the entry as it is, and the grid empty.
  digita(9, "77");
  // The description still belongs to wallet 06, looked up just before. That lets a user start a
  // new wallet from the one last shown, and the save below does so with its switch.
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("SIMPLES"));
  EXPECT_EQ(f->dados->recordset().count(), 0);

  // Saved: the code and description emptied, the switch and number kept.
  f->t[10]->setText(QStringLiteral("NOVA"));
  f->m->setText(QStringLiteral("500"));
  // Stores code 77 for bank 237 with the switch left on by wallet 06. The grid, narrowed to one
  // code by the lookup, goes back to all wallets of the bank, now three.
  f->Command1_Click();
  EXPECT_TRUE(f->t[9]->text().isEmpty());
  EXPECT_TRUE(f->t[10]->text().isEmpty());
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_EQ(f->m->text(), QStringLiteral("500"));
  EXPECT_EQ(f->dados->recordset().count(), 3);
  EXPECT_EQ(linhas("SELECT [nosso numero] FROM CARTEIRAS WHERE BANCO = '237' AND CARTEIRAS = '77'"), 500);
  f->t[9]->setText(QStringLiteral("88"));
  f->t[10]->setText(QStringLiteral("X"));
  f->m->setText(QStringLiteral("muitos"));
  h.dialogs().expectMessage(QStringLiteral("O campo Ultimo Nosso Numero deve ser um número inteiro!"));
  // A refusal keeps the entry, so after the number is corrected the second click still carries
  // code 88 and description "X" and gets as far as the bank check, where 341 is refused.
  f->Command1_Click();
  f->t[0]->setText(QStringLiteral("341"));
  f->m->setText(QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral("Banco Ainda Não Esta Salvo!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The two wallets of 237, the new 77 and the one of 033. Neither refused attempt wrote a row.
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 4);

  // A double-click deletes the wallet after the question, with the right.
  digita(0, "237");
  ASSERT_EQ(f->dados->recordset().count(), 3);
  // Row 0 is wallet 06. The double-click acts on the current row of the grid, so it has to be set
  // before the handler is called.
  f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(0, 0));
  direitos(testsupport::Concessao().excluir(false));
  // Unlike the account's delete, a missing right is silent here: no message and no question.
  f->DataGrid1_DblClick();  // nothing asked
  direitos({});
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Esta Carteira?")).answer(ui::vbNo);
  f->DataGrid1_DblClick();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 4);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Esta Carteira?")).answer(ui::vbYes);
  f->DataGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 3);
  EXPECT_EQ(f->dados->recordset().count(), 2);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS WHERE BANCO = '033'"), 1);

  // The save right guards the wallets too.
  direitos(testsupport::Concessao().gravar(false));
  // The right is withdrawn while the form is open and a bank is in hand. The entry is otherwise
  // complete, so the right is what stops it, with the same message as the account's save.
  f->t[9]->setText(QStringLiteral("55"));
  f->t[10]->setText(QStringLiteral("SEM DIREITO"));
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Salvar!"));
  f->Command1_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 3);
}

// --- "Ajustar CNPJ's" --------------------------------------------------------------

// A wallet whose number is NULL, shown as "1", and advanced meanwhile by
// this station's slips: the panel saved unchanged keeps the slips' number,
// with no question.
TEST_F(TelaBancos, AWalletNumberShownAsOneForNoneKeepsTheSlipsNumber) {
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], gerar, [nosso numero]) "
                                "VALUES ('237', '09', 'COBRANCA', FALSE, NULL)"));
  abre();
  digita(0, "237");
  digita(9, "09");
  ASSERT_EQ(f->m->text(), QStringLiteral("1"));
  // Each call draws one number and advances the stored counter, so from NULL it stands at 3 after
  // the loop. The box on the form still shows the "1" it had at loading.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(finance::geranossonumero(bnc1(), key(QStringLiteral("BNC")), QStringLiteral("237"), QStringLiteral("09"), {}).falha,
              finance::NossoNumero::Falha::Nenhuma);
  // The "1" was not typed by the user but stands for the loaded NULL, so the save has to treat the
  // number as unchanged. Writing it would turn the counter from 3 back to 1, and numbers already
  // drawn would come out again.
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("SELECT [nosso numero] FROM CARTEIRAS WHERE BANCO = '237' AND CARTEIRAS = '09'"), 3);
}

// Adds the tables that the CNPJ adjustment goes through, spread over several connections. They are
// taken from the program's own list, company::TabelasAjusteBancos, so an entry added there is
// installed and checked here too.
class AjusteBancos : public TelaBancos {
 protected:
  void SetUp() override {
    TelaBancos::SetUp();
    std::vector<testsupport::ProgramTable> tabelas;
    for (const company::TabelaAjuste& t : company::TabelasAjusteBancos)
      tabelas.push_back({key(QString::fromLatin1(t.chave)).catalog(), QString::fromLatin1(t.tabela)});
    testsupport::installProgramTables(tabelas);
  }
  // MIN skips nulls and sorts an empty text before any CNPJ, so an empty result means that a row
  // with '' is still there. '<nulo>' would come back if the table held nothing but nulls, or no
  // row.
  QString cnpjDe(const char* chave, const char* tabela) {
    return db::toText(key(QString::fromLatin1(chave))
                          .scalar(QStringLiteral("SELECT COALESCE(MIN(cnpj), '<nulo>') FROM [%1]").arg(QLatin1String(tabela))));
  }
};

TEST_F(AjusteBancos, EmptyCnpjsGoToTheCompanyInHandTableByTable) {
  // Each table gets both forms of a missing owner, a NULL and an empty text. The adjustment must
  // fill the two alike, hence the count of 2 per table further down.
  for (const company::TabelaAjuste& t : company::TabelasAjusteBancos)
    key(QString::fromLatin1(t.chave))
        .execute(QStringLiteral("INSERT INTO [%1] (cnpj) VALUES (NULL), ('')").arg(QLatin1String(t.tabela)));
  bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, cnpj) VALUES ('999', ?)"), {Outra});
  abre();
  f->adj->trigger();  // one company: nothing, not a word
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(cnpjDe("BNC1", "BANCOS"), QString());

  // Raised after the form was opened, so the action has to look at the number of companies when it
  // is clicked.
  common::empresa().numeroempresas = 2;
  direitos(testsupport::Concessao().alterar(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->adj_Click();
  EXPECT_EQ(cnpjDe("BNC1", "BANCOS"), QString());

  // A table missing on its catalog is told by its step; the rest are stamped.
  direitos({});
  // Dropped behind the program's back to make one step fail. The run must report it and go on,
  // which shows as two dialogs in this order: the error and then the closing message.
  database().executeNative(QStringLiteral(R"(DROP TABLE "mestre"."caixa")"));
  h.dialogs().expectQuestion(QStringLiteral("erro "), ui::ScriptedDialogs::Contains);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Ajustados!"));
  f->adj_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QStringList perguntas = h.dialogs().questions();
  // The list holds the questions asked so far, so the closing message is the last one and the
  // error the one before it. The size is checked first because the index below is counted from the
  // end.
  ASSERT_GE(perguntas.size(), 2);
  EXPECT_TRUE(perguntas[perguntas.size() - 2].contains(QStringLiteral(" na linha:130 - "))) << perguntas.join(u'|').toStdString();
  for (const company::TabelaAjuste& t : company::TabelasAjusteBancos) {
    // Step 130 is the table dropped above, and querying it would throw.
    if (t.passo == 130) continue;
    EXPECT_EQ(db::toInteger(key(QString::fromLatin1(t.chave))
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE cnpj = ?").arg(QLatin1String(t.tabela)),
                                        {Empresa})),
              2)
        << t.tabela;
  }
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS WHERE cnpj = ?", {Outra}), 1);  // another company's row is kept
  // A second run changes nothing.
  h.dialogs().expectQuestion(QStringLiteral("erro "), ui::ScriptedDialogs::Contains);
  // The table is still missing, so the second run reports the same error before it finishes. The
  // rows are already stamped, and BANCOS still counts two.
  h.dialogs().expectQuestion(QStringLiteral("Pronto Ajustados!"));
  f->adj_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE cnpj = ?", {Empresa}), 2);
}

}  // namespace

// --- The bank's addresses, mail and documents --------------------------------------

namespace {

// Adds what the contacts side of the form needs: the mail tables, the table of documents, the mail
// forms and a temporary folder in place of the data folder. Account 237 is stored before each
// test, since addresses are accepted for a stored bank.
class ContatosBanco : public TelaBancos {
 protected:
  QTemporaryDir pasta;

  void SetUp() override {
    TelaBancos::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("Emails")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL RECEBIDO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")},
                                       {QStringLiteral("mestre5"), QStringLiteral("CONSENSO")}});
    mail::registerForms(ui::forms());
    // The folders are joined as plain text, so both end in a slash. The second is relative to the
    // first, which gives documentos/bancos/237 inside the temporary folder for the bank's
    // documents.
    core::startup().pastadados = pasta.path() + u'/';
    core::startup().pastadocumentos = QStringLiteral("documentos/");
    ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  }
  const db::Connection& bancmail() { return key(QStringLiteral("BANCMAIL")); }
  // One text per address in the form email|name|role, sorted by address. The code alone does not
  // tell whose address it is: a bank and a supplier may both be 237, and tipo keeps them apart.
  QStringList enderecos(const char* codigo, int tipo) {
    db::RecordSet rs = bancmail().query(
        QStringLiteral("SELECT email, nome, cargo FROM [Emails] WHERE codigo = ? AND tipo = ? ORDER BY email"),
        {QString::fromLatin1(codigo), tipo});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u'|' + rs[1].text() + u'|' + rs[2].text();
    return l;
  }
  // Fills the boxes without leaving them, so the address is not put into capitals and is stored as
  // written here. gravaendereco takes the bank from box 0, which the caller sets beforehand.
  void endereco(const char* email, const char* nome) {
    f->t[21]->setText(QString::fromLatin1(email));
    f->t[28]->setText(QString::fromLatin1(nome));
    f->t[29]->setText(QStringLiteral("GERENTE"));
    f->contatos->gravaendereco();
  }
};

TEST_F(ContatosBanco, TheAddressesOfAStoredBankAreKeptAsKindFive) {
  // Same code and same address as the bank's, but another kind. If the save or the delete searched
  // without the kind, it would hit this row.
  bancmail().execute(QStringLiteral("INSERT INTO [Emails] (codigo, tipo, email, nome) VALUES ('237', 2, 'a@banco.com', 'FORNECEDOR')"));
  abre();
  f->t[0]->clear();
  h.dialogs().expectMessage(QStringLiteral("Sem Código Impossivel Salvar o Email!!"));
  // Without a number there is nothing to tie the address to, so the save stops with the message.
  endereco("a@banco.com", "ANA");
  digita(0, "237");
  endereco("a@banco.com", "ANA");
  endereco("a@banco.com", "BIA");  // the same address takes the new name
  EXPECT_EQ(enderecos("237", 5), QStringList{QStringLiteral("a@banco.com|BIA|GERENTE")});
  EXPECT_EQ(enderecos("237", 2), QStringList{QStringLiteral("a@banco.com|FORNECEDOR|")});  // the supplier's row is not touched
  EXPECT_EQ(f->Adodc1->recordset().count(), 1);
  // A number that names no bank stores nothing and says nothing.
  f->t[0]->setText(QStringLiteral("341"));
  // 341 is not in BANCOS. Storing the address would leave it without an owner, so it is dropped,
  // and the test expects no dialog.
  endereco("b@banco.com", "CAIO");
  EXPECT_TRUE(enderecos("341", 5).isEmpty());
  direitos(testsupport::Concessao().gravar(false));
  f->t[0]->setText(QStringLiteral("237"));
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Salvar!"));
  endereco("c@banco.com", "DINA");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(enderecos("237", 5).size(), 1);

  // Deleting an address takes two answers and writes its audit row.
  direitos({});
  // The number box was changed by hand several times, so the bank is looked up again to fill the
  // address grid before a row is picked.
  digita(0, "237");
  f->DataGrid2->setCurrentIndex(f->DataGrid2->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->contatos->excluiendereco();
  EXPECT_EQ(enderecos("237", 5).size(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->contatos->excluiendereco();
  EXPECT_TRUE(enderecos("237", 5).isEmpty());
  // One audit row, for the deletion that was confirmed; the one given up at the second question
  // left none.
  EXPECT_EQ(eventos(QStringLiteral("Excluiu Email: a@banco.com, ")), 1);
}

TEST_F(ContatosBanco, TheComposerGetsTheBanksAddressAndTheMailTabItsReceivedMail) {
  // Two received mails with the same origin 237, one of the bank's kind and one of kind 2. The
  // subject repeats the kind, so that the check at the end can tell which of them was listed.
  for (int tipo : {5, 2})
    bancmail().execute(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, origem, tipo) VALUES "
                                      "('ana@empresa.com.br', 'cobranca@banco.com.br', ?, '237', ?)"),
                       {QString::number(tipo), tipo});
  abre();
  // This text is shared by the whole program; it is emptied so that a value left by an earlier
  // action cannot be mistaken for one set here.
  common::shared().opcaoform.clear();
  f->envmail->trigger();  // no number: nothing
  EXPECT_TRUE(common::shared().opcaoform.isEmpty());
  digita(0, "237");
  f->t[21]->clear();
  h.dialogs().expectMessage(QStringLiteral("Banco não possui Email cadastrado!!"));
  f->envmail->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The shared values are set even though the address is missing and the composer stays closed:
  // the kind and the bank's number are already in place when the message appears.
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("5"));
  EXPECT_EQ(common::shared().codigorelacionado, QStringLiteral("237"));
  EXPECT_FALSE(ui::forms().loaded(QStringLiteral("FrmMain")));
  f->t[21]->setText(QStringLiteral("COBRANCA@BANCO.COM.BR"));
  f->envmail->trigger();
  auto* compositor = static_cast<mail::FrmMain*>(ui::forms().loaded(QStringLiteral("FrmMain")));
  ASSERT_NE(compositor, nullptr);
  // The form keeps the address in capitals, while the composer receives it in small letters.
  EXPECT_EQ(compositor->txtTo->text(), QStringLiteral("cobranca@banco.com.br"));

  // Switching to the mail tab is what the test relies on to load the list. Of the two mails just
  // the one of kind 5 may appear.
  f->SSTab1->setCurrentIndex(1);
  ASSERT_EQ(f->dt->recordset().count(), 1);
  EXPECT_EQ(f->dt->recordset()[QStringLiteral("Assunto")].text(), QStringLiteral("5"));
}

TEST_F(ContatosBanco, TheBanksDocumentsAreListedFromItsFolderAndGoOnlyFromThere) {
  const QString pastabanco = pasta.filePath(QStringLiteral("documentos/bancos/237"));
  QDir().mkpath(pastabanco);
  // Writes the table row in either case but the file only when presente is true, so a document can
  // be on record with its file gone. The file is closed at the end of the inner block, before the
  // form looks for it.
  const auto documento = [&](const char* nome, bool presente, const QDateTime& data) {
    const QString arquivo = pastabanco + u'/' + QString::fromLatin1(nome);
    if (presente) {
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("x");
    }
    key(QStringLiteral("BNC6"))
        .execute(QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, [tipo documento], localizacao, relacionado, [TIPO RELACAO], "
                                "DATA) VALUES (?, 'Ms Excel Documento', ?, '237', 5, ?)"),
                 {QString::fromLatin1(nome), arquivo, data});
  };
  documento("A.DOC", true, QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
  documento("SUMIU.DOC", false, QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
  documento("X.XLS", true, QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
  abre();
  digita(0, "237");
  ASSERT_EQ(f->listdocs->topLevelItemCount(), 2);  // newest first, the missing file left out
  EXPECT_EQ(f->listdocs->topLevelItem(0)->text(0), QStringLiteral("X.XLS"));
  EXPECT_EQ(f->listdocs->topLevelItem(1)->text(0), QStringLiteral("A.DOC"));

  // Opening a listed document hands the editor the bank and the kind.
  h.dialogs().setStrict(false);  // the editor is another area's form
  // Row 0 is X.XLS, the newest. The double-click leaves the document and the kind in the shared
  // values for the editor to pick up, and those are what is checked here.
  f->listdocs->setCurrentItem(f->listdocs->topLevelItem(0));
  f->listdocs_DblClick();
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("5X"));
  EXPECT_EQ(common::shared().nomedocumento, QStringLiteral("X.XLS"));
  EXPECT_EQ(common::shared().tipodocumento, 2);
  h.dialogs().setStrict(true);

  // The release panel deletes the file, the bank is looked up again.
  common::configuracoes().senhaliberacao1 = QStringLiteral("segredo");
  // Row 1 is A.DOC. The delete click only shows the panel; the file goes when the panel's button
  // is pressed with the right password, so a wrong one leaves both the panel and the file where
  // they were.
  f->listdocs->setCurrentItem(f->listdocs->topLevelItem(1));
  f->contatos->excdocs_Click();
  EXPECT_TRUE(f->contatos->panx->isVisible());
  f->contatos->Text4->setText(QStringLiteral("errada"));
  f->contatos->CommandXPFree8_Click();
  EXPECT_TRUE(f->contatos->panx->isVisible());
  EXPECT_TRUE(QFile::exists(pastabanco + QStringLiteral("/A.DOC")));
  // Other capitals than the stored "segredo", and still accepted: the comparison ignores case.
  f->contatos->Text4->setText(QStringLiteral("SEGREDO"));
  f->contatos->CommandXPFree8_Click();
  EXPECT_FALSE(f->contatos->panx->isVisible());
  EXPECT_FALSE(QFile::exists(pastabanco + QStringLiteral("/A.DOC")));
  ASSERT_EQ(f->listdocs->topLevelItemCount(), 1);
  EXPECT_EQ(f->listdocs->topLevelItem(0)->text(0), QStringLiteral("X.XLS"));
  EXPECT_TRUE(QFile::exists(pastabanco + QStringLiteral("/X.XLS")));
}

}  // namespace

namespace {

// A wallet the form loaded writes only what its user changed: the
// our-number a note or a slip advanced meanwhile on this station stays, and
// a field changed both ways is asked about.
// Accounts and wallets an earlier version stored twice (one company, bank
// and code) become one when their key is made unique: the first one, the
// one the register and the slips read and wrote, stays; a wallet keeps the
// highest our-number any of its twins reached, so no slip number is drawn
// again. Another company's wallet of that code stays its own; a second
// start changes nothing.
TEST_F(Bancos, AnAccountOrAWalletStoredTwiceBecomesItsFirstRow) {
  // Both tables lose their unique key first, or the second insert of the same company, bank and
  // code would be refused.
  for (const char* tabela : {"BANCOS", "CARTEIRAS"}) {
    const db::TableDef& t = db::declaredTable(QStringLiteral("mestre"), QString::fromLatin1(tabela));
    testsupport::semchaveunica(database(), t);
  }
  for (const char* nome : {"PRIMEIRA", "SEGUNDA"})
    bnc1().execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], [NOME DO BANCO], cnpj) VALUES ('237', ?, ?)"),
                   {QString::fromLatin1(nome), Empresa});
  // Three twins of one company with 120, 180 and no number, plus another company's wallet. The
  // first row must survive under its own name but with 180; keeping its 120 would let the numbers
  // from 121 to 180 be drawn a second time.
  const struct {
    const char* nome;
    QVariant nosso;
    QString cnpj;
  } carteiras[] = {{"PRIMEIRA", 120, Empresa}, {"SEGUNDA", 180, Empresa}, {"TERCEIRA", QVariant(), Empresa}, {"OUTRA", 7, Outra}};
  for (const auto& c : carteiras)
    bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], [nosso numero], cnpj) "
                                  "VALUES ('237', '09', ?, ?, ?)"),
                   {QString::fromLatin1(c.nome), c.nosso, c.cnpj});
  // Reads both tables in the order of [__chave], so that the result shows which row survived as
  // well as what it holds.
  const auto retrato = [&] {
    QStringList l;
    for (const char* sql : {"SELECT [NOME DO BANCO] || ' ' || cnpj FROM BANCOS ORDER BY [__chave]",
                            "SELECT [NOME CARTEIRA] || ' ' || CAST([nosso numero] AS TEXT) || ' ' || cnpj FROM CARTEIRAS "
                            "ORDER BY [__chave]"}) {
      const db::RecordSet rs = bnc1().query(QString::fromLatin1(sql));
      for (int i = 0; i < rs.count(); ++i) l << db::toText(rs.valueAt(i, 0));
    }
    return l;
  };
  const QStringList esperado{QStringLiteral("PRIMEIRA ") + Empresa, QStringLiteral("PRIMEIRA 180 ") + Empresa,
                             QStringLiteral("OUTRA 7 ") + Outra};
  // The first pass merges the twins and makes the key unique; the second finds nothing left to
  // merge and must give the same picture.
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {&db::declaredTable(QStringLiteral("mestre"), QStringLiteral("BANCOS")),
                                   &db::declaredTable(QStringLiteral("mestre"), QStringLiteral("CARTEIRAS"))});
    EXPECT_EQ(retrato(), esperado);
  }
  // Proves that the unique key is in force again: a further wallet of the same company, bank and
  // code is now refused by the database.
  EXPECT_THROW(carteira("237", "09", Empresa), db::DbError);
}

TEST_F(Bancos, AWalletLoadedKeepsTheOurNumberAdvancedMeanwhile) {
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  finance::Carteira c;
  c.banco = QStringLiteral("237");
  c.codigo = QStringLiteral("09");
  c.nome = QStringLiteral("COBRANCA");
  c.cnpj = Empresa;
  ASSERT_EQ(finance::gravacarteira(bnc1(), c, QStringLiteral("40"), {}, true), RecusaCarteira::Nenhuma);
  finance::Carteira tela = *finance::lecarteira(bnc1(), c.banco, c.codigo, {});
  // The row as it was loaded, with 40. The save compares three states: this one, what the form
  // holds now and what is stored now. It has to be the copy from before the update below.
  const std::optional<db::LoadedRow> lido = tela.lido;
  // The notes issued meanwhile advance the counter.
  bnc1().execute(QStringLiteral("UPDATE CARTEIRAS SET [nosso numero] = 47"));
  tela.nome = QStringLiteral("REGISTRADA");
  // The form still says 40, as loaded, so the user did not touch the number and the stored 47
  // stays. The name differs from the loaded one and is written.
  ASSERT_EQ(finance::gravacarteira(bnc1(), tela, QStringLiteral("40"), {}, true, lido), RecusaCarteira::Nenhuma);
  const finance::Carteira agora = *finance::lecarteira(bnc1(), c.banco, c.codigo, {});
  EXPECT_EQ(agora.nome, QStringLiteral("REGISTRADA"));
  EXPECT_EQ(agora.nossonumero, std::optional<qint64>(47));

  // The number typed over on the form while it advanced: asked, nothing written.
  db::RowClaim conflito;
  // Now the number differs on both sides: 40 loaded, 60 typed, 47 stored. That is a conflict, and
  // the claim names this column alone. The name is not listed, since the form and the table
  // already agree on "REGISTRADA".
  EXPECT_EQ(finance::gravacarteira(bnc1(), tela, QStringLiteral("60"), {}, true, lido, &conflito), RecusaCarteira::Conflito);
  EXPECT_EQ(conflito.columns, QStringList{QStringLiteral("nosso numero")});
  EXPECT_EQ(finance::lecarteira(bnc1(), c.banco, c.codigo, {})->nossonumero, std::optional<qint64>(47));
}

// Two stations saving one new account, then one new wallet of it, from
// screens that loaded neither: the later one waits for the first one's row
// and finds it, is told it was created meanwhile, and writes nothing over it.
TEST_F(Bancos, TwoStationsSavingOneNewAccountOrWalletKeepTheFirstOnesRow) {
  // Inside this test it hides the fixture's carteira(): a record for gravacarteira is needed here,
  // not a direct insert.
  const auto carteira = [](const char* nome) {
    finance::Carteira c;
    c.banco = QStringLiteral("237");
    c.codigo = QStringLiteral("09");
    c.nome = QString::fromLatin1(nome);
    c.cnpj = Empresa;
    return c;
  };
  // Filled in only when the second station's save answers Conflito. Left empty, they show that the
  // save went through or was refused for another reason.
  std::optional<db::RowClaim> daconta, dacarteira;
  EXPECT_TRUE(testsupport::segurando(
      testDatabase(), {QStringLiteral("BNC1")},
      [&](db::ConnectionSet& c) {
        EXPECT_EQ(finance::gravabanco(c.get(QStringLiteral("BNC1")), conta("237"), {}, false, true), RecusaBanco::Nenhuma);
      },
      [&] {
        // An exception, for instance from the database, is turned into a test failure here and
        // does not leave the callback.
        try {
          finance::Banco b = conta("237");
          b.nome = QStringLiteral("SEGUNDA");
          db::RowClaim claim;
          // unreadKey() tells the save that the screen loaded no row for this number. A row found
          // there was therefore created by someone else, and the answer is Conflito. Without this
          // argument the save would overwrite the row, as the repeated saves in the tests above
          // do.
          if (finance::gravabanco(bnc1(), b, {}, false, true, db::LoadedRow::unreadKey(), &claim) == RecusaBanco::Conflito)
            daconta = claim;
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
        }
      }));
  // The second round depends on the first: a wallet is refused with BancoNaoSalvo unless its bank
  // is stored, and the account 237 was stored by the first station above.
  EXPECT_TRUE(testsupport::segurando(
      testDatabase(), {QStringLiteral("BNC1")},
      [&](db::ConnectionSet& c) {
        EXPECT_EQ(finance::gravacarteira(c.get(QStringLiteral("BNC1")), carteira("PRIMEIRA"), QStringLiteral("5"), {}, true),
                  RecusaCarteira::Nenhuma);
      },
      [&] {
        try {
          db::RowClaim claim;
          if (finance::gravacarteira(bnc1(), carteira("SEGUNDA"), QStringLiteral("9"), {}, true, db::LoadedRow::unreadKey(),
                                     &claim) == RecusaCarteira::Conflito)
            dacarteira = claim;
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
        }
      }));
  for (const std::optional<db::RowClaim>* c : {&daconta, &dacarteira}) {
    // Must stop the test when the claim is missing, because the next line reads it.
    ASSERT_TRUE(*c);
    EXPECT_EQ((*c)->state, db::RowClaim::State::Unread);
  }
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("237"), {})->nome, QStringLiteral("BANCO 237"));
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 1);
  const finance::Carteira lida = *finance::lecarteira(bnc1(), QStringLiteral("237"), QStringLiteral("09"), {});
  EXPECT_EQ(lida.nome, QStringLiteral("PRIMEIRA"));
  EXPECT_EQ(lida.nossonumero, std::optional<qint64>(5));
}

}  // namespace

namespace {

// An account the register loaded writes only what its user changed:
// another station's change to another field is kept without a question;
// the same field changed both ways is asked about, and No shows it as
// stored.
TEST_F(TelaBancos, ASaveWritesOnlyWhatItsUserChangedOfTheAccountItLoaded) {
  // Runs the update in the guise of another station, because the save has to cope with a change
  // that did not come from its own screens.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc1().execute(QString::fromUtf8(sql)); });
  };
  // Reads without a condition, which works because the table holds a single account in this test.
  const auto coluna = [&](const char* nome) {
    return bnc1().scalar(QStringLiteral("SELECT [%1] FROM BANCOS").arg(QString::fromUtf8(nome))).toString();
  };
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  abre();
  digita(0, "237");
  ASSERT_EQ(f->t[2]->text(), QStringLiteral("BANCO 237"));

  // Made after the form loaded the account, so the manager's box is still empty. A save writing
  // the whole row would wipe out PAULO; only the name was changed on the form, so only the name
  // may be written.
  outraestacao("UPDATE BANCOS SET GERENTE = 'PAULO'");
  f->t[2]->setText(QStringLiteral("BRADESCO"));
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("NOME DO BANCO"), QStringLiteral("BRADESCO"));
  EXPECT_EQ(coluna("GERENTE"), QStringLiteral("PAULO"));

  // The save cleared the form, so the account is loaded again. This gives the next save a fresh
  // state to compare with, one that already contains BRADESCO and PAULO.
  digita(0, "237");
  outraestacao("UPDATE BANCOS SET [NOME DO BANCO] = 'BRADESCO SA'");
  f->t[2]->setText(QStringLiteral("BANCO BRADESCO"));
  // The name was BRADESCO when loaded, became BRADESCO SA in the table and BANCO BRADESCO on the
  // form, so the user is asked and the question names the field. After No nothing is written, and
  // the boxes show the stored row.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Nome do Banco."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("NOME DO BANCO"), QStringLiteral("BRADESCO SA"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("BRADESCO SA"));
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("PAULO"));
}

}  // namespace
