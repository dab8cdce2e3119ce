// The payables form: field entry (days late, charges, the supplier list,
// the slip line copied), loading, F2 with its shortfall questions and the
// release password, and F5.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/apagar/apagar.h"
#include "finance/cash_registers_record.h"
#include "finance/forms.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "registers/supplier_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

// Exercises the payables form against stored rows, with a fixed clock and scripted answers to its
// dialogs. guardada writes a payable through the program's own save, carrega brings it to the
// screen, and paga fills in a late payment. The tests then save or delete through the buttons and
// check the table, the cash movements and the event log. Setting a box's text does not by itself
// run the field's exit logic, so the tests call t_LostFocus wherever that logic matters.
const QString Empresa = QStringLiteral("11222333000181");
const QDate Hoje(2024, 3, 10);

// Each test starts with one cash register, three suppliers and a user with full rights on the
// form; payables are added by the tests themselves.
class TelaPagar : public testsupport::DbTest {
 protected:
  FormHarness h;
  finance::apagar* f = nullptr;
  qint64 loja = 0;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("saldos")}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    common::configuracoes().configuracao[33] = -1;
    // Kept in mixed case, because a test types it in capitals and expects it to be accepted.
    common::configuracoes().senhaliberacao1 = QStringLiteral("Chave");
    // The clock is fixed so that the current date is the same in every run.
    h.clock().setNow(QDateTime(Hoje, QTime(9, 0)));
    finance::FichaCaixa c;
    c.codigo = QStringLiteral("0");
    c.descricao = QStringLiteral("LOJA");
    c.banco = QStringLiteral("341");
    c.conta = QStringLiteral("1111");
    c.centrocusto = QStringLiteral("3.1");
    for (QString* s : {&c.saldoinicial, &c.saldoatual, &c.saldoinicialtitular, &c.saldoatualtitular}) *s = QStringLiteral("0");
    loja = finance::gravacaixa(bnc(), c, 0, Empresa, true, std::nullopt).codigo;
    // The names are deliberately not in code order, so a list sorted by name can be told from one
    // sorted by code.
    for (const auto& [codigo, nome] : {std::pair{"00012", "MAR AZUL"}, {"00013", "ALFA"}, {"00014", "ZETA"}}) {
      registers::Fornecedor s;
      s[registers::Fornecedor::Codigo] = QString::fromLatin1(codigo);
      s[registers::Fornecedor::Nome] = QString::fromLatin1(nome);
      // The supplier save takes the rights as an argument, so they are given here directly and do
      // not depend on the rights stored for the user.
      security::Direitos d;
      d.podegravar = true;
      registers::gravafornecedor(bnc(), s, d);
    }
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("apagar"));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Counts every row of the cash table, which lives under another key than the payables, so a test
  // can tell whether a save booked money.
  qint64 movimentos() { return db::toInteger(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))); }
  // Counts log entries whose action equals the text exactly; the spaces in it matter.
  qint64 eventos(const QString& acao) {
    return db::toInteger(
        key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = ?"), {acao}));
  }
  // The column name is pasted into the statement because an identifier cannot be a bound
  // parameter. A code without a row gives null, which the tests use to check that a payable does
  // not exist.
  QVariant coluna(const QString& codigo, const char* nome) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM [CONTAS PAGAR] WHERE CODIGO = ?").arg(QString::fromUtf8(nome)), {codigo});
  }
  // A stored payable of supplier 00012 owing `total`.
  void guardada(const QString& codigo, const char* total, const char* pago = "FALSE", const char* cedente = "00012") {
    // The payable is saved unpaid, due on 01/03/2024, with the same amount as instalment and as
    // total.
    finance::PedidoConta p;
    p.ficha.codigo = codigo;
    p.ficha.codigocedente = QString::fromLatin1(cedente);
    p.ficha.centrocusto = QStringLiteral("3.1");
    p.ficha.datavencimento = QStringLiteral("01/03/2024");
    p.ficha.parcela = p.ficha.totalapagar = QString::fromLatin1(total);
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // the same test may just be its consequence.
    ASSERT_EQ(finance::gravaconta(bnc(), key(QStringLiteral("BNC1")), p, {}, {}, Empresa, true, Hoje, QString()).fim,
              finance::FimConta::Salvo);
    // The paid flag is set directly in the table, so a payable stored as paid has no cash movement
    // behind it. The flag is SQL text, which lets a test store NULL as well as TRUE or FALSE.
    bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = %1 WHERE CODIGO = ?").arg(QString::fromLatin1(pago)), {codigo});
  }
  void abre() { f = static_cast<finance::apagar*>(&h.open(QStringLiteral("apagar"))); }
  void carrega(const QString& codigo) {
    // Leaving the code box is what loads the payable, so the text alone would change nothing else
    // on screen.
    f->t[0]->setText(codigo);
    f->t_LostFocus(0);
  }
  // Paid on 04/03/2024 with `dinheiro` in cash.
  void paga(const char* dinheiro) {
    // The date is three days after the due date used by guardada. Its exit logic runs before the
    // cash amount is entered, so the days and charges are already worked out by then.
    f->t[9]->setText(QStringLiteral("04/03/2024"));
    f->t_LostFocus(9);
    f->m[7]->setText(QString::fromLatin1(dinheiro));
  }
};

// --- Field entry -------------------------------------------------------------------------------

TEST_F(TelaPagar, ThePaymentDateGivesTheDaysLateAndTheCharges) {
  abre();
  const struct {
    const char* pagamento;
    const char* dias;
  } casos[] = {{"03/03/2024", "0"}, {"04/03/2024", "3"}};
  // Two days after the due date still count as 0, but the third day counts in full as 3, not as 1.
  // In both cases the date marks the payable as paid.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pagamento);
    f->t[4]->setText(QStringLiteral("01/03/2024"));
    f->t[9]->setText(QString::fromLatin1(c.pagamento));
    f->t_LostFocus(9);
    EXPECT_EQ(f->t[10]->text(), QString::fromLatin1(c.dias));
    EXPECT_TRUE(f->op[0]->isChecked());
  }
  f->t[4]->setText(QStringLiteral("01/03/2024"));
  // The charges for ten days: 0,5 per cent of 200 a day is 1, so 10 in all; the 2 per cent fine is
  // 4 and is charged once; the total is 200 + 10 + 4 = 214. Amounts are typed with a decimal
  // comma.
  f->m[0]->setText(QStringLiteral("0,5"));
  f->m[1]->setText(QStringLiteral("200"));
  f->m[2]->setText(QStringLiteral("2"));
  f->t[9]->setText(QStringLiteral("11/03/2024"));
  f->t_LostFocus(9);
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("10"));
  EXPECT_EQ(f->m[4]->clipText(), QStringLiteral("10"));
  EXPECT_EQ(f->m[5]->clipText(), QStringLiteral("4"));
  EXPECT_EQ(f->m[8]->clipText(), QStringLiteral("214"));
  // No due date: told, and the focus goes there.
  f->t[4]->clear();
  h.dialogs().expectMessage(QStringLiteral("Data de vencimento não digitada ou não é uma data"));
  f->t_LostFocus(9);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaPagar, TheSupplierComesByCodeOrFromTheListAndTheSlipLineIsCopied) {
  abre();
  // A short code is filled with zeros to five digits before the supplier is looked up.
  f->t[5]->setText(QStringLiteral("13"));
  f->t_LostFocus(5);
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00013"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("ALFA"));
  // Leaving the box empty is not an error here: it opens the supplier list instead.
  f->t[5]->clear();
  f->t_LostFocus(5);
  EXPECT_TRUE(f->pan->isVisible());
  // The text is a starting point in name order and not a prefix: M leaves out ALFA but keeps ZETA
  // along with MAR AZUL.
  f->Text2->setText(QStringLiteral("M"));
  const db::RecordSet& rs = f->data1->recordset();
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(db::toText(rs.valueAt(0, 1)), QStringLiteral("MAR AZUL"));
  EXPECT_EQ(db::toText(rs.valueAt(1, 1)), QStringLiteral("ZETA"));

  // Dots, dashes and slashes are dropped and the space is kept, so 1.2-3 4/5 is copied as 123 45.
  // Only the copy changes, not the box.
  f->t[1]->setText(QStringLiteral("1.2-3 4/5"));
  h.dialogs().expectMessage(QStringLiteral("Pronto Copiado para a Area de Transferencia!!"));
  f->Testar_Click();
  EXPECT_EQ(h.shell().clipboardText(), QStringLiteral("123 45"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("1.2-3 4/5"));
}

TEST_F(TelaPagar, LoadingShowsTheRowAndEmptiesTheNameOfAnUnknownSupplier) {
  // Combines two odd rows in one: a null paid flag, which must load as unpaid, and a supplier code
  // that is not registered.
  guardada(QStringLiteral("NULO"), "100", "NULL", "00099");
  abre();
  // A name left from before must not remain beside the unknown code, where it would look like that
  // payable's supplier.
  f->t[6]->setText(QStringLiteral("ANTERIOR"));
  carrega(QStringLiteral("NULO"));
  EXPECT_EQ(f->t[6]->text(), QString());
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00099"));
  EXPECT_EQ(f->m[8]->clipText(), QStringLiteral("100"));
  EXPECT_TRUE(f->op[1]->isChecked());
  EXPECT_FALSE(f->contapaga);
  EXPECT_TRUE(f->Check1->isChecked());
  // A code with no payable keeps the screen.
  carrega(QStringLiteral("NADA"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00099"));
}

// --- F2 ----------------------------------------------------------------------------------------

TEST_F(TelaPagar, AShortPaymentAsksForADifferencePayableOrAcceptsTheLowerAmount) {
  const struct {
    const char* caso;
    bool diferenca;
  } casos[] = {{"a difference payable", true}, {"the lower amount accepted", false}};
  guardada(QStringLiteral("1"), "100");
  guardada(QStringLiteral("2"), "100");
  abre();
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString codigo = QString::number(++n);
    carrega(codigo);
    // 30 in cash plus 20 in the other box makes 50 against 100 owed, so the save has to ask about
    // the missing 50.
    paga("30");
    f->m[9]->setText(QStringLiteral("20"));
    h.dialogs()
        .expectQuestion(QStringLiteral("Atenção: o valor pago é inferior ao valor a pagar!\r"
                                       "Deseja lançar um nova conta a pagar com a diferença?"))
        .answer(c.diferenca ? ui::vbYes : ui::vbNo);
    // Yes leads to a request for the new due date, while no leads to a second question that must
    // be confirmed before the lower amount is accepted. Either way the payable ends up paid.
    if (c.diferenca)
      h.dialogs().expectInput(QStringLiteral("Entre a data de vencimento ex: 10/02/2008!")).answer(QStringLiteral("15/03/2024"));
    else
      h.dialogs().expectQuestion(QStringLiteral("Deseja então Baixar o valor a Menor Mesmo?")).answer(ui::vbYes);
    h.click(QStringLiteral("salva"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(db::toFlag(coluna(codigo, "PAGO")));
    // The difference payable takes the original code with /A added, so 1 gives 1/A, and it must
    // exist only when it was asked for.
    EXPECT_EQ(db::isNull(coluna(codigo + QStringLiteral("/A"), "CODIGO")), !c.diferenca);
    // The same form serves both cases, so the flag set by the first save must be false again after
    // the second.
    EXPECT_EQ(f->geranova, c.diferenca);
  }
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("1/A"), "VALOR TOTAL A PAGAR")), Money::fromUnits(50));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("1/A"), "DATA VENCIMENTO")), QDate(2024, 3, 15));
  // Two saves, each paid with two amounts, leave two movements in all; the new payable for the
  // difference books none.
  EXPECT_EQ(movimentos(), 2);
}

TEST_F(TelaPagar, APaidPayableChangesOnceUnderTheReleasePassword) {
  guardada(QStringLiteral("P1"), "100", "TRUE");
  guardada(QStringLiteral("P2"), "100", "TRUE");
  abre();
  carrega(QStringLiteral("P1"));
  EXPECT_TRUE(f->contapaga);
  h.type(QStringLiteral("t(13)"), QStringLiteral("NOVA OBS"));
  h.dialogs().expectMessage(QStringLiteral("Conta já paga não pode ser alterada sem Senha!"));
  // The save is held back, and a panel with a masked password box opens instead.
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(f->panx->isVisible());
  EXPECT_EQ(f->Text1->echoMode(), QLineEdit::Password);

  f->Text1->setText(QStringLiteral("errada"));
  h.dialogs().expectMessage(QStringLiteral("Senha Incorreta Ação Cancelada!!"));
  f->CommandXPFree6_Click();
  // A wrong password is logged, empties the box and leaves the stored note as it was.
  EXPECT_EQ(eventos(QStringLiteral("Tentou alterar Com senha Errada")), 1);
  EXPECT_EQ(f->Text1->text(), QString());
  EXPECT_NE(db::toText(coluna(QStringLiteral("P1"), "OBS")), QStringLiteral("NOVA OBS"));

  // Upper and lower case are not told apart. The right password completes the pending save at
  // once, without another click on the save button.
  f->Text1->setText(QStringLiteral("CHAVE"));
  f->CommandXPFree6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(eventos(QStringLiteral("Alterou Mediante senha ")), 1);
  EXPECT_EQ(db::toText(coluna(QStringLiteral("P1"), "OBS")), QStringLiteral("NOVA OBS"));
  EXPECT_EQ(f->Text1->text(), QString());
  // Changing a payable that is already paid must not book the payment again.
  EXPECT_EQ(movimentos(), 0);

  // The release covered that save only.
  for (const char* codigo : {"P1", "P2"}) {
    SCOPED_TRACE(codigo);
    carrega(QString::fromLatin1(codigo));
    h.dialogs().expectMessage(QStringLiteral("Conta já paga não pode ser alterada sem Senha!"));
    h.click(QStringLiteral("salva"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

// --- F5 ----------------------------------------------------------------------------------------

TEST_F(TelaPagar, F5DeletesOnlyAnUnpaidPayableWithTheRight) {
  guardada(QStringLiteral("PAGA"), "10", "TRUE");
  guardada(QStringLiteral("ABERTA"), "10");
  // The form is opened without the right to delete, so the first attempt stops there although the
  // payable is unpaid.
  testsupport::concede(QStringLiteral("apagar"), testsupport::Concessao().excluir(false));
  abre();
  f->t[0]->setText(QStringLiteral("ABERTA"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a excluir!"));
  h.click(QStringLiteral("exclui"));
  testsupport::concede(QStringLiteral("apagar"));
  // Granting the right while the form is open is followed by an activation, so that the form works
  // with the new rights.
  f->Form_Activate();
  const struct {
    const char* codigo;
    const char* mensagem;  // "" for none
  } casos[] = {{"PAGA", "Impossivel Excluir esta conta ja esta Paga!"}, {"NADA", ""}, {"ABERTA", "Pronto Conta Excluida!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    // The code is only typed and not loaded through carrega, so the refusal for PAGA has to come
    // from the stored row.
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    h.click(QStringLiteral("exclui"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  // Only PAGA is left, and the successful deletion has emptied the code box.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR]"))), 1);
  EXPECT_EQ(f->t[0]->text(), QString());
}

}  // namespace
