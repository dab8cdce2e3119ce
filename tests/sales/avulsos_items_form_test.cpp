// The quote form's lines on screen: the look-up of a typed code, the price
// and discount boxes, saving a line, the totals, the item grid with its
// clipboard copy, the service and extra-price panels, expense lines and
// consignment.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "quote_form_fixture.h"
#include "registers/client_record.h"
#include "registers/extra_service_record.h"
#include "registers/forms.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "registers/service_record.h"
#include "sales/forms.h"
#include "sales/quote_state.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using sales::avulsos;

// Fixture for the quote form's lines. SetUp seeds the registers, opens the form and enters client
// 00012, so each test starts on an empty quote with that client's 10% discount in force. The
// helpers set a box's text and call the form's handler directly, as if the user had left the box.
// Results are read from the widgets and from the tables. Dialogs must be scripted on h before the
// action that raises them.
class Linhas : public testsales::QuoteFormTest {
 protected:
  FormHarness h;
  // Points at the form that h opened. It stays null until late in SetUp, which direitos() has to
  // allow for.
  avulsos* f = nullptr;
  // The number the first saved line gives the quote: client 00012, year 24, number 001. It depends
  // on the client code and the clock set in SetUp, so changing either one breaks the queries that
  // bind it.
  const QString orcamento = QStringLiteral("0001224001");

  void SetUp() override {
    // The qualified call runs DbTest's version, even if QuoteFormTest defines its own.
    DbTest::SetUp();
    // With this flag on, a stored quote can be changed without the release password. The password
    // tests switch it off after storing their first line.
    security::usuario().bloqueioaplicativos = true;
    // Fixed before the form opens, because the year goes into the quote's number and its ANO
    // column.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    instalaorcamento({{"mestre", "NIVEIS DE MATERIAIS"}});
    // Forms are opened by name, both here and when the code under test raises the picker or the
    // password dialog, so the registrations come before h.open().
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    registers::registerForms(ui::forms());
    // Runs while f is still null, so it grants the rights without activating a form.
    direitos(true, true, true);
    // The setting holds the hash. Tests type the plain "segredo" through senha() and use "errada"
    // as the wrong answer.
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
    // The 10% discount is behind many expected prices below: 100 becomes 90, 20 becomes 18, 200
    // becomes 180.
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.desconto = QStringLiteral("10"); });
    // Kinds 4, 5 and 6 are left null on purpose: the captions test expects an empty caption for a
    // kind without a name.
    bnc().execute(QStringLiteral(
        "INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [ABREVIATURA 1], [SERVICO 2], [ABREVIATURA 2], [SERVICO 3], "
        "[ABREVIATURA 3], [SERVICO 7], [ABREVIATURA 7]) VALUES ('INSPECAO', 'INSP', 'RECARGA', 'REC', 'TESTE', 'TST', "
        "'NOVO', 'NV')"));
    // The product with everything filled in: price 100, cost 60, discount allowed and a minimum of
    // 40, which the refusal test undercuts with 35.
    testsupport::umproduto(QStringLiteral("30001"), QStringLiteral("EXTINTOR PQS"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("100");
      p.unidade = QStringLiteral("UN");
      p.empenho = QStringLiteral("8424");
      p.custo = QStringLiteral("60");
      p.podedesconto = true;
      p.pagacomissao = true;
      p.minimo = QStringLiteral("40");
    });
    // A product of nulls, as older registers left it: the register's save
    // leaves no name, price or unit null.
    bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PODE DAR DESCONTO]) VALUES ('30002', FALSE)"));
    // Serves as a plain second product and as the one service 10001 is related to, so its price of
    // 200 and cost of 120 return when the service panel sells a new unit.
    testsupport::umproduto(QStringLiteral("30003"), QStringLiteral("CARRETA"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("200");
      p.unidade = QStringLiteral("UN");
      p.custo = QStringLiteral("120");
      p.podedesconto = true;
    });
    // Without a suggested minimum: null, which the register's save never
    // leaves (it keeps an empty box as 0).
    bnc().execute(QStringLiteral("UPDATE MATERIAIS SET [MINIMO SUGERIDO] = NULL WHERE [CODIGO DO PRODUTO] = '30003'"));
    // The values line up with the panel's tick boxes by index: CH[1] charges valor[1], which is
    // 20. Positions 3 and 4 have no price.
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("PQS 4KG"), [](registers::FichaServico& s) {
      s.valor = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), {}, {}, QStringLiteral("60")};
      s.relacionado = QStringLiteral("30003");
      s.podedardesconto = true;
      s.pagarcomissao = true;
    });
    // Differs from 10001 in two ways that tests rely on: marcar is set, and the related product is
    // "-1" padded with spaces, which has to be read as no product at all.
    testsupport::umservico(QStringLiteral("10002"), QStringLiteral("CO2 6KG"), [](registers::FichaServico& s) {
      s.valor = {QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5"), {}, {}, QStringLiteral("5")};
      s.marcar = true;
      s.relacionado = QStringLiteral(" -1 ");
    });
    // Two prices, 20 and 50, so that the extra panel has a choice to make.
    testsupport::umextra(QStringLiteral("60001"), QStringLiteral("PINTURA ESPECIAL"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("20");
      e.valor[1] = QStringLiteral("50");
      e.podedardesconto = true;
    });
    // The cast is unchecked, so the name "avulsos" must stay registered to this class. The seed
    // rows are written first, so they are in place when the form opens and activates.
    f = static_cast<avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
    // setText alone does not leave the box. The handler has to be called for the form to take the
    // client in.
    f->t[0]->setText(QStringLiteral("00012"));
    f->t_LostFocus(0);
  }

  // The connection with the quote's own tables: header, lines, consigned products and quotes to
  // invoice. The registers and the client's price list are reached through bnc().
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  qint64 conta(const char* sql, const db::Params& p = {}) { return bnc7().scalar(QString::fromUtf8(sql), p).toLongLong(); }
  // Reads a single value, so callers word the query to match one row, or first make sure that only
  // one exists.
  double numero(const char* sql) { return db::toDouble(bnc7().scalar(QString::fromUtf8(sql))); }
  // Stores the rights and then activates the open form again so that it works with the new ones.
  // In SetUp there is no form yet, hence the test on f.
  void direitos(bool gravar, bool alterar, bool excluir) {
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().gravar(gravar).alterar(alterar).excluir(excluir));
    f ? f->Form_Activate() : void();
  }
  // Adds a row to client 00012's own price list. An invalid QVariant for the description or the
  // price stores a null, which the look-up treats differently from having no row.
  void lista(const char* item, const QVariant& descricao, const QVariant& preco) {
    bnc().execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM, DESCRICAO, PRECO) VALUES ('00012', ?, ?, ?)"),
                  {QString::fromLatin1(item), descricao, preco});
  }
  // Types a code and leaves its box, which runs the look-up. salva() skips this step, so a test
  // that needs what the look-up loads must call procura() itself.
  void procura(const char* codigo) {
    f->t1[0]->setText(QString::fromUtf8(codigo));
    f->t1_LostFocus(0);
  }
  // Fills the entry line and leaves the subtotal box, which saves it.
  void salva(const char* codigo, const char* descricao, const char* quantidade = "2", const char* original = "50",
             const char* unitario = "50", const char* desconto = "0") {
    // No look-up runs here, so flags such as encontrado keep whatever an earlier step left in
    // them. The defaults give 2 x 50 = 100 with no discount.
    f->t1[0]->setText(QString::fromUtf8(codigo));
    f->t1[1]->setText(QString::fromUtf8(quantidade));
    f->t1[2]->setText(QString::fromUtf8(descricao));
    f->M[4]->setText(QString::fromUtf8(original));
    f->M[0]->setText(QString::fromUtf8(unitario));
    f->M[2]->setText(QString::fromUtf8(desconto));
    // Box 1 is the subtotal. Its own text is not set, because leaving it is what matters.
    f->M_LostFocus(1);
  }
  // Queues one answer to the release password dialog. Each guarded action uses up one, so call it
  // again before every attempt. The text is captured as a pointer, which suits the string literals
  // passed here.
  void senha(const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  }
};

// --- Look-up ------------------------------------------------------------------------

TEST_F(Linhas, TheClientsListBeatsTheProductForDescriptionAndPrices) {
  // The client's row replaces the description and the price of 30001 (80 instead of 100), while
  // unit and cost still come from the product.
  lista("30001", QStringLiteral("EXTINTOR DO CLIENTE"), 80);
  // A row with nulls still beats the product: 30003 shows 0,00 and not its register price of 200.
  lista("30003", QVariant(), QVariant());
  struct Caso {
    const char* codigo;
    const char* descricao;
    const char* original;
    const char* unitario;
    const char* unidade;
    const char* custo;
  } casos[] = {{"30001", "EXTINTOR DO CLIENTE", "80,00", "80,00", "UN", "60,00"},
               {"30002", "SEM NOME", "0,00", "0,00", "", "0,00"},
               {"30003", "SEM Descrição", "0,00", "0,00", "UN", "120,00"}};
  // The cases share one form, so each look-up must also overwrite what the one before it left in
  // the boxes.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    procura(c.codigo);
    EXPECT_EQ(f->t1[2]->text(), QString::fromUtf8(c.descricao));
    EXPECT_EQ(f->M[4]->text(), QString::fromLatin1(c.original));
    EXPECT_EQ(f->M[0]->text(), QString::fromLatin1(c.unitario));
    EXPECT_EQ(f->t1[4]->text(), QString::fromLatin1(c.unidade));
    EXPECT_EQ(f->M[7]->text(), QString::fromLatin1(c.custo));
  }
  // Checked once after the loop, so it speaks for the last case, 30003.
  EXPECT_EQ(f->t1[5]->text(), QString());
}

TEST_F(Linhas, ShortAndFreeCodesOpenNoPickerAndACancelledPickerEmpties) {
  // Turns both flags on first. Without this the EXPECT_FALSE checks below would pass even if an
  // unknown code left them alone.
  procura("30001");
  ASSERT_TRUE(f->encontrado && f->marcador);
  // No picker is scripted for any of the three. The last one decides the checks that follow: " 123
  // " must come back trimmed and count as not found.
  for (const char* c : {"l0001", "L1", " 123 "}) procura(c);
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("123"));
  // A code found nowhere leaves no permission of the product before behind.
  EXPECT_FALSE(f->encontrado);
  EXPECT_FALSE(f->marcador);
  // A free code typed in lower case is stored in upper case.
  procura("l0001");
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("L0001"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // With this setting at "PR", typing "pr" opens the product picker, so the comparison ignores
  // case.
  common::configuracoes().configuracao[29] = QStringLiteral("PR");
  QString modo;
  // The mode is copied while the picker is open, since opcaoform is shared state that may have
  // changed by the time procura() returns. Hiding the form without a choice stands for a cancel,
  // and the code box must then be empty.
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([&modo](ui::FormBase& d) {
    modo = common::shared().opcaoform;
    d.hide();
  });
  procura("pr");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(modo, QStringLiteral("2"));
  EXPECT_EQ(f->t1[0]->text(), QString());
}

TEST_F(Linhas, AServiceOpensItsPanelAndAnUnlistedOneTakesTheClientsDiscount) {
  // 10002 has no row in the client's list, so leaving the code box takes the 10% off the price
  // already there: 100 becomes 90.
  f->M[0]->setText(QStringLiteral("100"));
  procura("10002");
  EXPECT_TRUE(f->panserv->isVisible());
  EXPECT_FALSE(f->CH[0]->isEnabled());
  EXPECT_EQ(f->focusWidget(), f->CH[1]);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("90,00"));
  // A row in the client's list switches that discount off, even with a null price: the 100 stays
  // 100,00.
  lista("10001", QStringLiteral("PQS DO CLIENTE"), QVariant());
  f->M[0]->setText(QStringLiteral("100"));
  procura("10001");
  EXPECT_TRUE(f->CH[0]->isEnabled());
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("100,00"));
}

// --- Price and discount boxes -------------------------------------------------------

TEST_F(Linhas, TheUnitPriceGivesTheDiscountWithinTheCeilingOfItsClass) {
  // teto is the largest discount allowed, null for no ceiling. The last two fields are what the
  // unit price and discount boxes must show afterwards. With a table price of 100, a unit price of
  // 85 is 15% off and is refused under a ceiling of 10, while 90 is exactly 10% and passes. A
  // price above the table, 120, gives discount 0 and not a negative one.
  struct Caso {
    const char* codigo;
    QVariant teto;
    const char* unitario;
    const char* mensagem;
    const char* ficaunitario;
    const char* ficadesconto;
  } casos[] = {{"30001", QVariant(), "85", nullptr, "85,00", "15"},
               {"30001", 10, "85", "Desconto Não autorizado!", "100,00", "0"},
               // The unit price box keeps the focus the refusal gave it.
               {"10001", 10, "85", "Desconto Não autorizado!", "85", "0"},
               {"30001", 10, "90", nullptr, "90", "10"},
               {"30001", QVariant(), "120", nullptr, "120", "0"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.unitario);
    // Both settings get the same ceiling, so product 30001 and service 10001 meet the same limit
    // whichever of the two applies to them.
    common::configuracoes().configuracao[6] = c.teto;
    common::configuracoes().configuracao[8] = c.teto;
    // Set by hand because no look-up runs here. When it is false, any discount is refused, as the
    // step after the loop shows.
    f->encontrado = true;
    f->t1[0]->setText(QString::fromLatin1(c.codigo));
    f->t1[1]->setText(QStringLiteral("2"));
    f->M[4]->setText(QStringLiteral("100"));
    f->M[0]->setText(QString::fromLatin1(c.unitario));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->M_LostFocus(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->M[0]->text(), QString::fromLatin1(c.ficaunitario));
    EXPECT_EQ(f->M[2]->text(), QString::fromLatin1(c.ficadesconto));
  }
  // Lifts the ceiling. The loop left code 30001, quantity 2 and table price 100 in the boxes, so
  // 85 gives a subtotal of 2 x 85 = 170.
  common::configuracoes().configuracao[6] = QVariant();
  f->M[0]->setText(QStringLiteral("85"));
  f->M_LostFocus(0);
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("170,00"));

  // A product that allows no discount: the typed 85 goes back to the table price of 100 and the
  // discount to 0.
  f->encontrado = false;
  h.dialogs().expectMessage(QStringLiteral("Este Itém Não Pode Ter Desconto!"), ui::ScriptedDialogs::Contains);
  f->M_LostFocus(0);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("100,00"));
  EXPECT_EQ(f->M[2]->text(), QStringLiteral("0"));

  // The discount box prices the line from the table price, or from the unit price without one.
  f->M[2]->setText(QStringLiteral("10"));
  // 100 less 10% is 90, and 2 x 90 = 180 in the subtotal.
  f->M_LostFocus(2);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("90,00"));
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("180,00"));
  // Without a table price the box itself is the base, so each exit takes 10% off the result of the
  // one before: 100, then 90, then 81.
  f->M[4]->setText(QStringLiteral("0"));
  f->M[0]->setText(QStringLiteral("100"));
  f->M_LostFocus(2);
  f->M_LostFocus(2);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("81,00"));
}

// --- Saving a line --------------------------------------------------------------------

TEST_F(Linhas, TheFirstLineCreatesTheHeaderAndTheSubtotalFollowsThePriceBoxes) {
  // The unit price equals the table price, so the 10% has not been taken yet and saving applies
  // it: 2 x 50 = 100, less 10%, gives 90.
  salva("30001", "EXTINTOR PQS", "2", "50", "50", "10");
  EXPECT_EQ(f->t1[0]->text(), QString());
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->Label15->text(), QStringLiteral("Itens: 1"));
  EXPECT_EQ(numero("SELECT SUBTOTAL FROM [XPRODUTOS ORC AVULSO]"), 90);
  // No header is saved explicitly in this test. The first line must have created it, as a quote
  // without topics.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ? AND topicos = 0 AND padrao = TRUE", {orcamento}),
            1);
  // Both boxes show one amount however typed: the discount applies.
  salva("30001", "OUTRO EXTINTOR", "2", "50,00", "50", "10");
  EXPECT_EQ(numero("SELECT SUBTOTAL FROM [XPRODUTOS ORC AVULSO] WHERE DESCRICAO = 'OUTRO EXTINTOR'"), 90);
  EXPECT_EQ(f->orcam1->recordset().count(), 2);
  // NOVO tells the kinds of line apart: 'F' for these ordinary ones, 'J' for consignment and 'X'
  // for expenses. PAGA COMISSAO is FALSE although the product pays commission, and salva() runs no
  // look-up.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND ANO = '24' AND NUMERO = '001' "
                  "AND NOVO = 'F' AND [PAGA COMISSAO] = FALSE",
                  {orcamento}),
            2);
}

// "Salvar" recounts the totals boxes from the lines before it writes them:
// a total box left behind by the lines is not what the header keeps.
TEST_F(Linhas, SavingRecountsTheTotalsFromTheLines) {
  salva("30001", "EXTINTOR PQS", "2", "50", "50");
  // Spoils the box on purpose. Had the save trusted it, the header would hold 0 and not the lines'
  // 2 x 50 = 100.
  f->TOTAL->setText(QStringLiteral("0"));
  f->salv_Click();
  EXPECT_EQ(numero("SELECT [Total do Orçamento] FROM [DADOS ORC AVULSOS]"), 100);
}

// The form's own writes to the header (its lines, expenses, observations
// and saves) never count as another station's; another one's write after
// them is kept without a word when the user left its field, and asked
// about when the user changed that field too.
TEST_F(Linhas, TheFormsOwnSuccessiveWritesNeverAskAboutAnotherStation) {
  // Mixes every way the form has here of writing to the header, with no question scripted. The
  // lines add up to 100 + 50 + 50 = 200, and the expense of 5 stays out of the total.
  salva("30001", "EXTINTOR PQS", "2", "50", "50");
  f->salv_Click();
  salva("30001", "OUTRO EXTINTOR", "1", "50", "50");
  f->salv_Click();
  f->CommandXPFree11_Click();
  f->Text1->setText(QStringLiteral("PEDAGIO"));
  f->mm[0]->setText(QStringLiteral("5"));
  f->CommandXPF10_Click();
  f->ALTERAOBS();
  salva("30001", "TERCEIRO", "1", "50", "50");
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(numero("SELECT [Total do Orçamento] FROM [DADOS ORC AVULSOS]"), 200);

  // Written straight to the table, so the form still holds the old value. The user did not touch
  // this field, and the save must therefore leave the new value alone.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [PRAZO ENTREGA] = 'IMEDIATO'"));
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT [PRAZO ENTREGA] FROM [DADOS ORC AVULSOS]")).toString(), QStringLiteral("IMEDIATO"));
  // Now both sides change VALIDADE, which is a real conflict. Cancelling the question must leave
  // the other station's 30 DIAS in the header.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET VALIDADE = '30 DIAS'"));
  f->t[11]->setText(QStringLiteral("10 DIAS"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Este registro foi alterado por outra estação"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbCancel);
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT VALIDADE FROM [DADOS ORC AVULSOS]")).toString(), QStringLiteral("30 DIAS"));
}

// The client's order number goes with the next line, and the box that
// line's save empties is no change of the user's. A line saved after
// another station approved the quote keeps the number that approval wrote:
// the line writes the header's fields only where its user changed them,
// and the header's next save, with the line's write taken, asks nothing.
TEST_F(Linhas, ALineSavedAfterAnotherStationsApprovalKeepsItsOrderNumber) {
  const auto pedido = [&] {
    return bnc7().scalar(QStringLiteral("SELECT [PEDIDO NUMERO] FROM [DADOS ORC AVULSOS]")).toString();
  };
  // Plays the other station's approval. It sets the carrier as well as the order number, so the
  // test can see that a line's save overwrites neither.
  const auto aprova = [&](const char* numero) {
    testregistros::outraestacao(
        testDatabase(), QStringLiteral("BNC7"),
        QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [PEDIDO NUMERO] = ?, TRANSPORTADORA = '00009' WHERE ORCAMENTO = ?"),
        {QString::fromLatin1(numero), orcamento});
  };
  salva("30001", "EXTINTOR PQS", "2", "50", "50");
  f->salv_Click();
  // The typed number reaches the header with the next line, which then empties the box. The header
  // save that follows must not take the empty box as a wish to erase PED-50.
  f->t[1]->setText(QStringLiteral("PED-50"));
  salva("30001", "SEGUNDO", "1", "50", "50");
  EXPECT_EQ(pedido(), QStringLiteral("PED-50"));
  EXPECT_EQ(f->t[1]->text(), QString());
  f->salv_Click();
  EXPECT_EQ(pedido(), QStringLiteral("PED-50"));

  // The order box is empty and unchanged by the user, so neither the next line nor the next header
  // save has a reason to touch PED-55.
  aprova("PED-55");
  salva("30001", "TERCEIRO", "1", "50", "50");
  EXPECT_EQ(pedido(), QStringLiteral("PED-55"));
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT TRANSPORTADORA FROM [DADOS ORC AVULSOS]")).toString(), QStringLiteral("00009"));
  f->salv_Click();
  // Looks at the questions actually raised and prints them on failure, which shows which field was
  // wrongly taken for a conflict.
  EXPECT_TRUE(h.dialogs().questions().isEmpty()) << h.dialogs().questions().join(u'|').toStdString();
  EXPECT_EQ(pedido(), QStringLiteral("PED-55"));
  EXPECT_EQ(numero("SELECT [Total do Orçamento] FROM [DADOS ORC AVULSOS]"), 200);

  // One typed here over another station's new one is asked about at the
  // header's save, the line saved meanwhile and the box kept.
  aprova("PED-56");
  f->t[1]->setText(QStringLiteral("PED-57"));
  // The line goes in, making four, but the conflicting number is held back: the header keeps
  // PED-56 and the box keeps PED-57 until the header save asks.
  salva("30001", "QUARTO", "1", "50", "50");
  EXPECT_EQ(pedido(), QStringLiteral("PED-56"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 4);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("PED-57"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: PEDIDO NUMERO."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbCancel);
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(pedido(), QStringLiteral("PED-56"));
}

TEST_F(Linhas, RefusalsComeInOrderAndWriteNothing) {
  struct Caso {
    // prepara breaks one condition for its case. The first two cases also carry an apostrophe in
    // the description, so their own message appearing proves that rights and closure are checked
    // before the text.
    std::function<void()> prepara;
    const char* descricao;
    const char* mensagem;
  } casos[] = {
      {[&] { direitos(false, true, true); }, "X'", "Você Não Esta Autorizado a Gravar!"},
      {[&] { sales::estado().orcamentofechado = true; }, "X'", "Orçamento Já foi Encerrado!"},
      {[] {}, "X'", "Este Itém possui um Apóstrofo na Descrição."},
      {[] {}, "", "Entre a Descrição!"},
      {[&] { f->t[0]->setText(QStringLiteral("00099")); }, "X", "Cliente Não Cadatrado!! Impossivel Salvar!"},
      {[&] { f->t[0]->clear(); }, "X", "Sem Cliente?? Impossivel Salvar!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    c.prepara();
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem), ui::ScriptedDialogs::Contains);
    salva("30001", c.descricao);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Undoes whatever prepara changed, so that the next case fails for its own reason alone.
    direitos(true, true, true);
    sales::estado().orcamentofechado = false;
    f->t[0]->setText(QStringLiteral("00012"));
  }
  // The minimum of the line's own product, whatever was looked up before.
  procura("30003");
  h.dialogs().expectMessage(QStringLiteral("Menor que mínimo sugerido 40"), ui::ScriptedDialogs::Contains);
  salva("30001", "EXTINTOR", "1", "100", "35");
  // The same 35 is accepted here, because a null minimum sets no limit. The line at -5 after it
  // must add nothing, which leaves one line and one header in all.
  salva("30003", "CARRETA", "1", "100", "35");
  salva("30003", "CARRETA", "1", "100", "-5");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 1);
}

TEST_F(Linhas, AnEqualLineIsReplacedOnYesAndKeptOnNo) {
  // Code and description together make a line equal. Other tests save 30001 twice under different
  // descriptions and no question comes up.
  salva("30001", "EXTINTOR");
  // On No the typed quantity of 5 stays in the entry line and the focus goes to the code box, so
  // the user can correct the entry.
  h.dialogs().expectQuestion(QStringLiteral("Já existe Um Lançamento Com Este Código! Deseja Substitui-lo?")).answer(ui::vbNo);
  salva("30001", "EXTINTOR", "5");
  EXPECT_EQ(f->t1[1]->text(), QStringLiteral("5"));
  EXPECT_EQ(f->focusWidget(), f->t1[0]);
  // Yes replaces and does not add up: one row remains and its quantity is 7, not 2 + 7.
  h.dialogs().expectQuestion(QStringLiteral("Já existe Um Lançamento Com Este Código! Deseja Substitui-lo?")).answer(ui::vbYes);
  salva("30001", "EXTINTOR", "7");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 1);
  EXPECT_EQ(numero("SELECT QUANTIDADE FROM [XPRODUTOS ORC AVULSO]"), 7);

  // A topic quote keeps its line: refused before anything is asked.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET topicos = 1"));
  h.dialogs().expectMessage(QStringLiteral("Não é possivel lançar neste Módulo"));
  salva("30001", "EXTINTOR", "9");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(numero("SELECT QUANTIDADE FROM [XPRODUTOS ORC AVULSO]"), 7);
}

TEST_F(Linhas, AClickInTheYearListNeverSplitsAQuote) {
  salva("30001", "EXTINTOR");
  // Selects another year while a quote of 24 is open. The ASSERT below stops the test if the list
  // had no 23 to select, as the rest would then prove nothing.
  f->List2->setCurrentIndex(f->List2->findText(QStringLiteral("23")));
  ASSERT_EQ(f->List2->currentText(), QStringLiteral("23"));
  // Must join the open quote of year 24 and not start one in 23. The two lines come to 2 x 50 +
  // 200 = 300.
  salva("30003", "CARRETA", "1", "200", "200");
  f->salvartudo();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ?", {orcamento}), 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ? AND ANO = '24'", {orcamento}), 1);
  // Loading the quote again shows its lines and its value.
  f->procli();
  EXPECT_EQ(f->orcam1->recordset().count(), 2);
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("300,00"));
}

TEST_F(Linhas, AFailedWriteKeepsTheEntryLineAndWritesNothing) {
  // Makes the database refuse inserts into the line table alone. The header could still be
  // written, so finding none afterwards shows that line and header stand or fall together.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("XPRODUTOS ORC AVULSO"),
                             {QStringLiteral("INSERT")});
  h.dialogs().expectQuestion(QStringLiteral("Ocorreu o erro: "), ui::ScriptedDialogs::Contains);
  salva("30001", "EXTINTOR");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("EXTINTOR"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 0);
  // The flag has to go back with the data. If it stayed true, the next attempt would count on a
  // header that does not exist.
  EXPECT_FALSE(f->temcabecalho);
}

TEST_F(Linhas, AStoredQuoteAsksTheReleasePasswordOfAUserWithoutFreeChanges) {
  // The first line is stored while changes are still free. From then on the quote exists, which is
  // the condition for the password.
  salva("30001", "EXTINTOR");
  security::usuario().bloqueioaplicativos = false;
  // The dialogs are scripted in the order they come up: the password first, then the message about
  // the wrong one. The count of 2 at the end shows that this attempt stored nothing.
  senha("errada");
  h.dialogs().expectMessage(QStringLiteral("Não foi possivel Gravar!"));
  salva("30001", "OUTRO");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  senha("segredo");
  salva("30001", "OUTRO");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 2);
}

TEST_F(Linhas, AConsignmentLineAsksItsThreeQuestions) {
  // The word CONSIGNAÇÃO in the description is what makes this a consignment: besides the quote
  // line, 3 units are recorded as held by the client.
  salva("30001", "CONSIGNAÇÃO EXTINTOR", "3");
  EXPECT_EQ(numero("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS]"), 3);
  // No to another consignment and Yes to adding on the quantity: the record goes from 3 to 3 + 2 =
  // 5 and keeps 3 as the earlier stock. No further question is scripted after the Yes.
  h.dialogs()
      .expectQuestion(QStringLiteral("Este Cliente já tem o produto: 30001 Consignado! \rDeseja consignar mais Um?"))
      .answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Acrescentar Mais Um na Quantidade?")).answer(ui::vbYes);
  salva("30001", "CONSIGNAÇÃO EXTINTOR B", "2");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(numero("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS]"), 5);
  EXPECT_EQ(numero("SELECT [ESTOQUE ANTERIOR] FROM [PRODUTOS CONSIGNADOS]"), 3);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE NOVO = 'J'"), 2);
}

// --- Totals ---------------------------------------------------------------------------

TEST_F(Linhas, TheRecountAppliesThePercentOrTheAmount) {
  // etapa is the shared request that the timer picks up. The value 2 makes it recount and then put
  // etapa back to 0. With no lines yet, the total is 0,00.
  common::shared().etapa = 2;
  f->Timer1_Timer();
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("0,00"));
  salva("30001", "EXTINTOR", "2", "100", "100");
  // Two rows the recount must pass over, one with a null NOVO and one expense. Either would add 5
  // x 100 = 500 to the total.
  bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, NOVO, QUANTIDADE, UNITARIO) VALUES "
                                "(?, NULL, 5, 100), (?, 'X', 5, 100)"),
                 {orcamento, orcamento});
  // A percentage gives the amount: 10% of 200 is 20, leaving 180.
  f->desconto->setText(QStringLiteral("10"));
  f->desconto_LostFocus();
  EXPECT_EQ(f->M[6]->text(), QStringLiteral("20,00"));
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("180,00"));
  EXPECT_EQ(f->M[3]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(common::shared().etapa, 0);
  // A quote to make that another station listed shows after the recount.
  const int afazer = f->data5->recordset().count();
  bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, tipo, faturado) VALUES ('0001225009', 1, FALSE)"));
  // The other way round, an amount gives the percentage: 50 out of 200 is 25%, leaving 150.
  f->M[6]->setText(QStringLiteral("50"));
  f->M_LostFocus(6);
  EXPECT_EQ(f->desconto->text(), QStringLiteral("25,0000"));
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("150,00"));
  EXPECT_EQ(f->data5->recordset().count(), afazer + 1);
  // With this value the total stays as it was, but the request is still cleared to 0.
  common::shared().etapa = 7;
  f->Timer1_Timer();
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("150,00"));
  EXPECT_EQ(common::shared().etapa, 0);
}

// --- The grid -------------------------------------------------------------------------

TEST_F(Linhas, DeletingFromTheGridAsksAuditsAndCorrectsTheConsignment) {
  // The first line saved is row 0 of the grid, the consignment of 5 that the rest of the test
  // deletes.
  salva("30001", "CONSIGNAÇÃO EXTINTOR", "5");
  salva("30003", "CARRETA", "1", "200", "200");
  f->DBGrid1->setRow(0);

  // Without the delete right the line only comes back into the entry line.
  direitos(true, true, false);
  f->DBGrid1_DblClick();
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("CONSIGNAÇÃO EXTINTOR"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("50,00"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  direitos(true, true, true);
  f->DBGrid1->setRow(0);
  // Deleting needs a Yes to both questions. A No to the second must leave both lines in place.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->DBGrid1_DblClick();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 2);

  // A stored quote asks the release password of a user without free changes.
  security::usuario().bloqueioaplicativos = false;
  bnc7().execute(QStringLiteral("UPDATE [PRODUTOS CONSIGNADOS] SET QUANTIDADE = 5"));
  // Puts a different quantity in the entry line to catch a mix-up: the deletion must take off the
  // line's own 5, giving 5 - 5 = 0, and not the typed 2, which would leave 3.
  f->t1[1]->setText(QStringLiteral("2"));
  f->DBGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  // The password comes after both confirmations, so this is the third dialog in the queue.
  senha("segredo");
  f->DBGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 1);
  EXPECT_EQ(numero("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS]"), 0);  // the line held 5
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")).last(),
            QStringLiteral("Excluiu : 30001 no Orçamento : 0001224001"));
  EXPECT_EQ(f->orcam1->recordset().count(), 1);
  // Only CARRETA is left, so the total must have been recounted to 1 x 200 after the deletion.
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("200,00"));
}

TEST_F(Linhas, TheGridEditsPricesInPlaceAndCopiesItsLinesThroughTheShell) {
  salva("30001", "EXTINTOR", "2", "50", "50", "10");
  salva("30003", "CARRETA", "1", "200", "200");
  QAbstractItemModel* m = f->DBGrid1->model();
  // The first two columns are read-only, while prices, discount and description can be edited in
  // place.
  for (int coluna : {0, 1}) EXPECT_FALSE(m->flags(m->index(0, coluna)) & Qt::ItemIsEditable);
  // Column 7 is the unit price. The edit stores quantity times the new price, 2 x 40 = 80, and the
  // line's discount stays recorded as 10.
  EXPECT_TRUE(m->setData(m->index(0, 7), QStringLiteral("40"), Qt::EditRole));
  EXPECT_EQ(numero("SELECT SUBTOTAL FROM [XPRODUTOS ORC AVULSO] WHERE SERVICO = '30001'"), 80);
  sales::estado().orcamentofechado = true;
  h.dialogs().expectMessage(QStringLiteral("Orçamento Já foi Encerrado!"));
  // A refused edit returns false from setData, and the message tells the user why. The closed
  // quote and the missing right to change are tried in turn on column 9, and the discount must
  // still be 10 afterwards.
  EXPECT_FALSE(m->setData(m->index(0, 9), QStringLiteral("0"), Qt::EditRole));
  sales::estado().orcamentofechado = false;
  direitos(true, false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  EXPECT_FALSE(m->setData(m->index(0, 9), QStringLiteral("0"), Qt::EditRole));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(numero("SELECT DESCONTO FROM [XPRODUTOS ORC AVULSO] WHERE SERVICO = '30001'"), 10);

  // The copy starts at the current row, so only the second line, CARRETA, should reach the
  // clipboard.
  f->DBGrid1->setRow(1);
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->Command13_Click();
  // The column names as the database gives them, then the lines from the current one on.
  const QStringList linhas = h.shell().clipboardText().split(QStringLiteral("\r\n"));
  // Compared in upper case because the case of the names is left to the database.
  EXPECT_EQ(linhas.value(0).toUpper(), QStringLiteral("SERVICO;DESCRICAO;UNITARIO;QUANTIDADE;SUB-TOTAL"));
  // Each line ends in a line break, the last one too, so the split leaves an empty string at the
  // end.
  EXPECT_EQ(linhas.mid(1), (QStringList{QStringLiteral("30003;CARRETA;  2.000,00;   . 10,00;  2.000,00"), QString()}));
  // After copying, the grid is back on its first row.
  EXPECT_EQ(f->DBGrid1->row(), 0);
}

// A stored quote's lines changed in the grid and its expense lines added or
// deleted ask the release password of a user without free changes, as the
// quote's other roads do, and each answer leaves its audit row; a closed
// quote's lines stay as they are.
TEST_F(Linhas, TheGridAndTheExpenseLinesOfAStoredQuoteAskTheReleasePassword) {
  // The line and the expense are stored while changes are free. The flag goes off afterwards, so
  // every later change has to pass the password.
  salva("30001", "EXTINTOR", "2", "50", "50");
  f->CommandXPFree11_Click();
  f->Text1->setText(QStringLiteral("PEDAGIO"));
  f->mm[0]->setText(QStringLiteral("5"));
  f->CommandXPF10_Click();
  security::usuario().bloqueioaplicativos = false;
  const auto despesas = [&] { return conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE NOVO = 'X'"); };

  QAbstractItemModel* m = f->DBGrid1->model();
  // A wrong password makes setData return false and leaves the price at 50. The same edit succeeds
  // once the right one is given.
  senha("errada");
  EXPECT_FALSE(m->setData(m->index(0, 7), QStringLiteral("40"), Qt::EditRole));
  EXPECT_EQ(numero("SELECT UNITARIO FROM [XPRODUTOS ORC AVULSO] WHERE SERVICO = '30001'"), 50);
  senha("segredo");
  EXPECT_TRUE(m->setData(m->index(0, 7), QStringLiteral("40"), Qt::EditRole));
  EXPECT_EQ(numero("SELECT UNITARIO FROM [XPRODUTOS ORC AVULSO] WHERE SERVICO = '30001'"), 40);

  // One wrong and one right attempt for the same expense. Only the second may store it, taking the
  // count from 1 to 2. The deletion loop below works the same way and brings it back to 1.
  for (const char* digitada : {"errada", "segredo"}) {
    f->Text1->setText(QStringLiteral("FRETE"));
    f->mm[0]->setText(QStringLiteral("7"));
    senha(digitada);
    f->CommandXPF10_Click();
  }
  EXPECT_EQ(despesas(), 2);
  for (const char* digitada : {"errada", "segredo"}) {
    f->DataGrid2->setRow(0);
    h.dialogs().expectQuestion(QStringLiteral("Confirme??")).answer(ui::vbYes);
    senha(digitada);
    f->DataGrid2_DblClick();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(despesas(), 1);
  const QStringList auditadas = testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos"));
  // Three guarded actions were tried, a grid edit, an added expense and a deleted one, each once
  // with the wrong password and once with the right one. That makes 3 audit rows of each kind.
  EXPECT_EQ(auditadas.count(QStringLiteral("Tentou Alterar Mediante Senha Sem Sucesso ")), 3);
  EXPECT_EQ(auditadas.count(QStringLiteral("Alterou Mediante Senha na Tela")), 3);

  // No password is scripted from here on: a closed quote is refused outright, before anyone is
  // asked to release it.
  sales::estado().orcamentofechado = true;
  h.dialogs().expectMessage(QStringLiteral("Orçamento Já foi Encerrado!"));
  EXPECT_FALSE(m->setData(m->index(0, 2), QStringLiteral("OUTRO"), Qt::EditRole));
  f->DataGrid2->setRow(0);
  h.dialogs().expectMessage(QStringLiteral("Orçamento Já foi Encerrado!"));
  f->DataGrid2_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(despesas(), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE DESCRICAO = 'EXTINTOR'"), 1);
}

TEST_F(Linhas, OnlyTheCreatorChangesTheLinesWhenTheSettingSaysSo) {
  salva("30001", "EXTINTOR");
  f->CommandXPFree11_Click();
  f->Text1->setText(QStringLiteral("PEDAGIO"));
  f->mm[0]->setText(QStringLiteral("5"));
  f->CommandXPF10_Click();
  // Makes another user the creator of the stored quote. Setting 14 below turns on the rule that
  // only the creator may change it.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET USUARIO = 'bia'"));
  common::configuracoes().configuracao[14] = true;
  const QString criador = QStringLiteral(
      "O Sistema Esta Configurado Para que as Alterações Sejam Feitas somente pela pessoa que Criou o orçamento!! contate "
      "o(a)\rSr(a): bia\r Para Realizar estas Alterações OBRIGADO");
  // The recount stops without a word.
  f->TOTAL->setText(QStringLiteral("7"));
  // etapa staying at 2 is the sign that the recount was refused, since a completed one sets it to
  // 0. The 7 is merely shown as 7,00, while the lines would have given 100.
  common::shared().etapa = 2;
  f->Timer1_Timer();
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("7,00"));
  EXPECT_EQ(common::shared().etapa, 2);

  QAbstractItemModel* m = f->DBGrid1->model();
  h.dialogs().expectMessage(criador);
  EXPECT_FALSE(m->setData(m->index(0, 2), QStringLiteral("OUTRO"), Qt::EditRole));
  f->DBGrid1->setRow(0);
  h.dialogs().expectMessage(criador);
  f->DBGrid1_DblClick();
  f->DataGrid2->setRow(0);
  h.dialogs().expectMessage(criador);
  f->DataGrid2_DblClick();
  // Even a user who would need the release password gets the creator message instead. No password
  // dialog is scripted, so the creator rule has to come first.
  security::usuario().bloqueioaplicativos = false;
  h.dialogs().expectMessage(criador);
  salva("30003", "CARRETA");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE DESCRICAO = 'EXTINTOR'"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE DESCRICAO = 'PEDAGIO'"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 2);
}

TEST_F(Linhas, ThePanelsCaptionsComeFromTheSettingsAndTheServiceKinds) {
  // The captions come from the service kinds seeded in SetUp: RECARGA is shown as Recarga, and the
  // & makes the digit the Qt shortcut key. Kind 4 has no name, so CH[3] stays blank.
  EXPECT_EQ(f->CH[1]->text(), QStringLiteral("&2-Recarga"));
  EXPECT_EQ(f->CH[3]->text(), QString());
  EXPECT_EQ(f->CH[6]->text(), QStringLiteral("&7-Novo"));
  EXPECT_EQ(f->PCT[0]->text(), QStringLiteral("- Serviços"));
  EXPECT_EQ(f->PCT[3]->text(), QStringLiteral("L- Livres"));
  f->pan7->show();
  // This box works as a button: ticking it unticks it again, closes the panel and puts a free code
  // in the code box.
  f->PCT[3]->setChecked(true);
  EXPECT_FALSE(f->PCT[3]->isChecked());
  EXPECT_FALSE(f->pan7->isVisible());
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("L0001"));
}

// --- Panels ---------------------------------------------------------------------------

TEST_F(Linhas, TheServicePanelPricesTicksAndUnticks) {
  // 10001 has no row in the client's list here, so the client's 10% applies to the panel's price.
  procura("10001");
  f->CH[1]->setChecked(true);
  f->CH[2]->setChecked(true);
  // Unticking must take back both the 30 and the word that the tick added. What remains is RECARGA
  // alone, at 20 in the table price and 20 less 10% = 18 in the unit price.
  f->CH[2]->setChecked(false);
  f->Ok_Click();
  EXPECT_FALSE(f->panserv->isVisible());
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("RECARGA PQS 4KG"));
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("20,00"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("18,00"));

  procura("10001");
  // These two services cannot go together. The panel stays open and clears all its ticks, so the
  // user starts the choice again, and the next step can tick CH[6] alone.
  f->CH[5]->setChecked(true);
  f->CH[1]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Por Favor Existe uma marcação Errada Verifique"));
  f->Ok_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->panserv->isVisible());
  for (QCheckBox* c : f->CH) EXPECT_FALSE(c->isChecked());

  // A new unit becomes the related product, less the client's discount.
  f->CH[6]->setChecked(true);
  f->Ok_Click();
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("30003"));
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("CARRETA"));
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("200,00"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("180,00"));
  EXPECT_EQ(f->M[7]->text(), QStringLiteral("120,00"));

  // "-1" names no related product: it is emptied in the price list.
  procura("10002");
  f->CH[6]->setChecked(true);
  f->Ok_Click();
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("CO2 6KG (NOVO)"));
  EXPECT_TRUE(bnc().scalar(QStringLiteral("SELECT RELACIONADO FROM SERVICOS WHERE CODIGO = '10002'")).isNull());
}

TEST_F(Linhas, AnExtraServiceTakesTheChosenPriceOrTheListsPrice) {
  procura("60001");
  EXPECT_TRUE(f->panserv1->isVisible());
  EXPECT_EQ(f->c3->text(), QStringLiteral("0"));
  // The two prices exclude each other: ticking C2 unticks C1. The second price, 50, goes to the
  // table price and 50 less 10% = 45 to the unit price.
  f->C1->setChecked(true);
  f->C2->setChecked(true);
  EXPECT_FALSE(f->C1->isChecked());
  f->Command3D1_Click();
  EXPECT_FALSE(f->panserv1->isVisible());
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("45,00"));
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("50,00"));

  // Check3D1 chooses the price from the client's list. It is already the client's own, so no
  // discount comes off and both boxes show 30.
  lista("60001", QStringLiteral("PINTURA DO CLIENTE"), 30);
  procura("60001");
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("PINTURA DO CLIENTE"));
  f->Check3D1->setChecked(true);
  f->Command3D1_Click();
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("30,00"));
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("30,00"));
}

TEST_F(Linhas, ExpenseLinesNeverReachTheGridOrTheTotals) {
  // Opens the expense panel, where the quantity starts at 1.
  f->CommandXPFree11_Click();
  EXPECT_TRUE(f->Group2->isVisible());
  EXPECT_EQ(f->mm[1]->text(), QStringLiteral("1"));
  // The description is checked before the value. With both missing, only this message appears, and
  // the value is asked for on the next try.
  h.dialogs().expectMessage(QStringLiteral("Entre a Descrição do Lançamento!"));
  f->CommandXPF10_Click();
  f->Text1->setText(QStringLiteral("PEDAGIO"));
  h.dialogs().expectQuestion(QStringLiteral("Entre o Valor do Lançamento!!"));
  f->CommandXPF10_Click();
  // A negative value is accepted: -50 x 2 is stored as a subtotal of -100.
  f->mm[0]->setText(QStringLiteral("-50"));
  f->mm[1]->setText(QStringLiteral("2"));
  f->CommandXPF10_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(numero("SELECT SUBTOTAL FROM [XPRODUTOS ORC AVULSO] WHERE NOVO = 'X'"), -100);
  EXPECT_EQ(f->despesas->recordset().count(), 1);
  EXPECT_EQ(f->Text1->text(), QString());
  // Asks for a recount while the expense is the only line. The total must be 0,00 and not -100,00.
  common::shared().etapa = 2;
  f->Timer1_Timer();
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("0,00"));

  f->DataGrid2->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Confirme??")).answer(ui::vbYes);
  f->DataGrid2_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 0);
}

}  // namespace
