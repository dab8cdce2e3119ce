// The bank accounts: the save with its refusals, the delete with the
// account's wallets, the lookup, each company's own rows, the form
// "Cadastro de Bancos" over them, and a first cash register made on a bank
// registered on that form.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "company/ajuste_cnpj.h"
#include "finance/bank_record.h"
#include "finance/banco/banco.h"
#include "finance/forms.h"
#include "finance/replan/replan.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/qt_print.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using finance::RecusaBanco;

const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");

class Bancos : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
  }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  static finance::Banco conta(const char* codigo, const QString& cnpj = {}) {
    finance::Banco b;
    b.codigo = QString::fromLatin1(codigo);
    b.nome = QStringLiteral("BANCO ") + b.codigo;
    b.abreviatura = QStringLiteral("B") + b.codigo;
    b.numeroconta = QStringLiteral("1234-5");
    b.cnpj = cnpj;
    return b;
  }
  RecusaBanco grava(const finance::Banco& b, bool variasempresas = false) {
    const db::SqlCondition filtro = variasempresas ? db::companyFilter(b.cnpj) : db::SqlCondition{};
    return finance::gravabanco(bnc1(), b, filtro, variasempresas, true);
  }
  qint64 linhas(const char* sql, const db::Params& p = {}) {
    return db::toInteger(bnc1().scalar(QString::fromUtf8(sql), p));
  }
  void carteira(const char* banco, const char* codigo, const QString& cnpj = {}) {
    bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, cnpj) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(banco), QString::fromLatin1(codigo), cnpj});
  }
};

TEST_F(Bancos, TheSaveRefusesInItsOrderAndWritesNothing) {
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
  rs.moveFirst();
  EXPECT_EQ(rs[2].text(), QStringLiteral("B237"));
  EXPECT_EQ(rs[3].text(), QStringLiteral("1234-5"));
  EXPECT_EQ(rs[19].text(), QStringLiteral("7"));
  EXPECT_EQ(rs[20].text(), QStringLiteral("999-1"));
  EXPECT_EQ(rs[21].text(), QStringLiteral("2"));

  // A row with null columns reads them as empty texts.
  bnc1().execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO]) VALUES ('033')"));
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
  EXPECT_FALSE(finance::excluibanco(bnc1(), QStringLiteral("341"), {}));
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 2);
  EXPECT_TRUE(finance::excluibanco(bnc1(), QStringLiteral("237"), {}));
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE [CODIGO BANCO] = '237'"), 0);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 1);
  EXPECT_EQ(finance::codigosbancos(bnc1(), {}), QStringList{QStringLiteral("033")});
}

TEST_F(Bancos, EachCompanyKeepsItsOwnRowOfANumber) {
  ASSERT_EQ(grava(conta("237", Empresa), true), RecusaBanco::Nenhuma);
  finance::Banco deles = conta("237", Outra);
  deles.nome = QStringLiteral("BRADESCO DELES");
  ASSERT_EQ(grava(deles, true), RecusaBanco::Nenhuma);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 2);
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("237"), db::companyFilter(Outra))->nome, QStringLiteral("BRADESCO DELES"));
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("237"), db::companyFilter(Empresa))->nome, QStringLiteral("BANCO 237"));
  carteira("237", "09", Empresa);
  carteira("237", "09", Outra);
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
  finance::banco* f = nullptr;

  void SetUp() override {
    Bancos::SetUp();
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("banco"));
  }
  void abre() { f = static_cast<finance::banco*>(&h.open(QStringLiteral("banco"))); }
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("banco"), c);
    security::carregapermissoes(QStringLiteral("banco"));
  }
  void digita(int caixa, const char* texto) {
    f->t[caixa]->setText(QString::fromUtf8(texto));
    f->t_LostFocus(caixa);
  }
  qint64 eventos(const QString& acao) {
    return db::toInteger(key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = ?"), {acao}));
  }
};

TEST_F(TelaBancos, LeavingABoxNormalisesItsText) {
  abre();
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
  digita(0, "");
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("X"));
}

TEST_F(TelaBancos, OpensOnTheListAndLooksTheNumberUp) {
  finance::Banco b = conta("237");
  b.gerente = QStringLiteral("PAULO");
  b.telefone = QStringLiteral("(11)-3222-0000");
  b.convenio = QStringLiteral("778899");
  ASSERT_EQ(grava(b), RecusaBanco::Nenhuma);
  ASSERT_EQ(grava(conta("033")), RecusaBanco::Nenhuma);
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Bancos"));
  EXPECT_EQ(eventos(QStringLiteral("Acessou ")), 1);
  ASSERT_EQ(f->data1->recordset().count(), 2);
  EXPECT_EQ(db::toText(f->data1->recordset().valueAt(0, 0)), QStringLiteral("033"));  // by number
  EXPECT_FALSE(f->t[22]->isVisible());
  EXPECT_FALSE(f->SSTab1->isTabEnabled(1));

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
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE [CODIGO BANCO] = '007'"), 1);
  EXPECT_TRUE(f->t[2]->text().isEmpty());
  EXPECT_EQ(f->data1->recordset().count(), 1);
  // A second save of the number changes its row.
  digita(0, "7");
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("BANCO SETE"));
  f->t[0]->setText(QStringLiteral("7"));
  f->t[2]->setText(QStringLiteral("OUTRO NOME"));
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("007"), {})->nome, QStringLiteral("OUTRO NOME"));

  f->t[2]->setText(QStringLiteral("X"));
  f->novo->trigger();
  EXPECT_TRUE(f->t[2]->text().isEmpty());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  direitos(testsupport::Concessao().gravar(false));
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
  h.dialogs().expectMessage(QStringLiteral("Por Favor Indique o Número do Banco a Ser Excluído!"));
  f->Excli->trigger();
  digita(0, "237");
  h.dialogs().expectQuestion(QStringLiteral("Banco Será Excluido.")).answer(ui::vbNo);
  f->Excli_Click();
  h.dialogs().expectQuestion(QStringLiteral("Banco Será Excluido.")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->Excli_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  direitos(testsupport::Concessao().excluir(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->Excli_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);

  direitos({});
  h.dialogs().expectQuestion(QStringLiteral("Banco Será Excluido.")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->Excli_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 0);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 0);
  EXPECT_EQ(eventos(QStringLiteral("Excluiu 237, ")), 1);
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_EQ(f->data1->recordset().count(), 0);

  f->t[0]->setText(QStringLiteral("237"));
  h.dialogs().expectQuestion(QStringLiteral("Banco Será Excluido.")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Este Banco Não Existe ou Ainda Não Foi Gravado"));
  f->Excli_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaBancos, WithTwoCompaniesEachSavesAndSeesItsOwnRow) {
  common::empresa().numeroempresas = 2;
  ASSERT_EQ(grava(conta("237", Outra), true), RecusaBanco::Nenhuma);
  abre();
  EXPECT_TRUE(f->t[22]->isVisible());
  EXPECT_TRUE(f->l[16]->isVisible());
  EXPECT_FALSE(f->t[22]->isEnabled());
  EXPECT_EQ(f->t[22]->text(), Empresa);
  EXPECT_EQ(f->data1->recordset().count(), 0);  // the other company's row is not listed
  digita(0, "237");
  EXPECT_TRUE(f->t[2]->text().isEmpty());  // nor found
  EXPECT_EQ(f->t[22]->text(), Empresa);
  f->t[2]->setText(QStringLiteral("NOSSO BRADESCO"));
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE cnpj = ?", {Empresa}), 1);
  EXPECT_EQ(f->data1->recordset().count(), 1);
  // The next save still carries the company: the box keeps it across the clear.
  EXPECT_EQ(f->t[22]->text(), Empresa);
  f->t[0]->setText(QStringLiteral("033"));
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE cnpj = ?", {Empresa}), 2);
  // A box emptied by hand is refused.
  f->t[0]->setText(QStringLiteral("341"));
  f->t[22]->clear();
  h.dialogs().expectMessage(QStringLiteral("Entre o cnpj da empresa a utilizar"));
  f->salv_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 3);
}

// A new installation: the bank is registered on its form, and the first
// cash register is then saved on that bank.
TEST_F(TelaBancos, AFirstRegisterIsMadeOnABankRegisteredHere) {
  testsupport::concede(QStringLiteral("replan"));
  abre();
  h.type(QStringLiteral("t(0)"), QStringLiteral("1"));
  h.leave();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("001"));
  h.type(QStringLiteral("t(2)"), QStringLiteral("banco do brasil"));
  h.leave();
  h.type(QStringLiteral("t(1)"), QStringLiteral("bb"));
  h.leave();
  h.type(QStringLiteral("t(3)"), QStringLiteral("4321-0"));
  h.pressKey(Qt::Key_F2);
  ASSERT_EQ(linhas("SELECT COUNT(*) FROM BANCOS"), 1);
  EXPECT_EQ(finance::lebanco(bnc1(), QStringLiteral("001"), {})->nome, QStringLiteral("BANCO DO BRASIL"));
  f->closeForm();

  auto* caixas = static_cast<finance::replan*>(&h.open(QStringLiteral("replan")));
  ASSERT_EQ(caixas->Combo1[0]->count(), 2);
  h.type(QStringLiteral("t(1)"), QStringLiteral("CAIXA DA LOJA"));
  caixas->Combo1[0]->setCurrentIndex(1);
  caixas->Combo1_LostFocus(0);
  EXPECT_EQ(caixas->Label7[0]->text(), QStringLiteral("BB"));
  h.click(QStringLiteral("cmd"));
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(db::toText(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT Banco FROM caixas"))), QStringLiteral("001"));
}

}  // namespace

// --- The collection wallets ------------------------------------------------------

namespace {

using finance::RecusaCarteira;

TEST_F(Bancos, AWalletSaveRefusesInItsOrderAndOverwritesItsKey) {
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  const auto carteiranova = [](const char* banco, const char* codigo, const char* nome) {
    finance::Carteira c;
    c.banco = QString::fromLatin1(banco);
    c.codigo = QString::fromLatin1(codigo);
    c.nome = QString::fromUtf8(nome);
    c.cnpj = Empresa;
    return c;
  };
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
  ASSERT_EQ(finance::gravacarteira(bnc1(), deles, QStringLiteral("7"), db::companyFilter(Outra), true), RecusaCarteira::Nenhuma);
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 2);
  EXPECT_EQ(finance::lecarteira(bnc1(), QStringLiteral("237"), QStringLiteral("109"), db::companyFilter(Outra))->nossonumero,
            std::optional<qint64>(7));
  EXPECT_EQ(finance::lecarteira(bnc1(), QStringLiteral("237"), QStringLiteral("109"), db::companyFilter(Empresa))->nome,
            QStringLiteral("SIMPLES"));
}

TEST_F(TelaBancos, TheWalletsOfTheBankInHandAreFoundSavedAndDeleted) {
  ASSERT_EQ(grava(conta("237")), RecusaBanco::Nenhuma);
  bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], gerar, [nosso numero]) VALUES "
                                "('237', '09', 'COBRANCA', ?, NULL), ('237', '06', 'SIMPLES', ?, 120), "
                                "('033', '101', 'OUTRO BANCO', ?, 1)"),
                 {false, true, true});
  abre();
  EXPECT_EQ(f->dados->recordset().count(), 0);  // no bank in hand yet
  // A double-click on the bank list takes its number.
  f->Table2->setCurrentIndex(f->Table2->model()->index(0, 0));
  f->Table2_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("237"));
  f->t_LostFocus(0);
  EXPECT_EQ(f->dados->recordset().count(), 2);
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
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("SIMPLES"));
  EXPECT_EQ(f->dados->recordset().count(), 0);

  // Saved: the code and description emptied, the switch and number kept.
  f->t[10]->setText(QStringLiteral("NOVA"));
  f->m->setText(QStringLiteral("500"));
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
  f->Command1_Click();
  f->t[0]->setText(QStringLiteral("341"));
  f->m->setText(QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral("Banco Ainda Não Esta Salvo!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 4);

  // A double-click deletes the wallet after the question, with the right.
  digita(0, "237");
  ASSERT_EQ(f->dados->recordset().count(), 3);
  f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(0, 0));
  direitos(testsupport::Concessao().excluir(false));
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
  f->t[9]->setText(QStringLiteral("55"));
  f->t[10]->setText(QStringLiteral("SEM DIREITO"));
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Salvar!"));
  f->Command1_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CARTEIRAS"), 3);
}

// --- "Ajustar CNPJ's" --------------------------------------------------------------

class AjusteBancos : public TelaBancos {
 protected:
  void SetUp() override {
    TelaBancos::SetUp();
    std::vector<testsupport::ProgramTable> tabelas;
    for (const company::TabelaAjuste& t : company::TabelasAjusteBancos)
      tabelas.push_back({key(QString::fromLatin1(t.chave)).catalog(), QString::fromLatin1(t.tabela)});
    testsupport::installProgramTables(tabelas);
  }
  QString cnpjDe(const char* chave, const char* tabela) {
    return db::toText(key(QString::fromLatin1(chave))
                          .scalar(QStringLiteral("SELECT COALESCE(MIN(cnpj), '<nulo>') FROM [%1]").arg(QLatin1String(tabela))));
  }
};

TEST_F(AjusteBancos, EmptyCnpjsGoToTheCompanyInHandTableByTable) {
  for (const company::TabelaAjuste& t : company::TabelasAjusteBancos)
    key(QString::fromLatin1(t.chave))
        .execute(QStringLiteral("INSERT INTO [%1] (cnpj) VALUES (NULL), ('')").arg(QLatin1String(t.tabela)));
  bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, cnpj) VALUES ('999', ?)"), {Outra});
  abre();
  f->adj->trigger();  // one company: nothing, not a word
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(cnpjDe("BNC1", "BANCOS"), QString());

  common::empresa().numeroempresas = 2;
  direitos(testsupport::Concessao().alterar(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->adj_Click();
  EXPECT_EQ(cnpjDe("BNC1", "BANCOS"), QString());

  // A table missing on its catalog is told by its step; the rest are stamped.
  direitos({});
  database().executeNative(QStringLiteral(R"(DROP TABLE "mestre"."caixa")"));
  h.dialogs().expectQuestion(QStringLiteral("erro "), ui::ScriptedDialogs::Contains);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Ajustados!"));
  f->adj_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QStringList perguntas = h.dialogs().questions();
  ASSERT_GE(perguntas.size(), 2);
  EXPECT_TRUE(perguntas[perguntas.size() - 2].endsWith(QStringLiteral(" na linha:130"))) << perguntas.join(u'|').toStdString();
  for (const company::TabelaAjuste& t : company::TabelasAjusteBancos) {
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
  h.dialogs().expectQuestion(QStringLiteral("Pronto Ajustados!"));
  f->adj_Click();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM BANCOS WHERE cnpj = ?", {Empresa}), 2);
}

}  // namespace
