// The purchase order form: numbering and the order load, the supplier
// check and panel, the field entry and product lookup, the item line with
// its save, the totals timer, printing, deletion and the widgets' wiring.

#include "purchasing/pedidoscompra/pedidoscompra.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchase_order_fixture.h"
#include "purchasing/forms.h"
#include "registers/product_record.h"
#include "support/business_rows.h"
#include "support/refused_writes.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/printed_text.h"
#include "support/rights_rows.h"

namespace {

using purchasing::ResultadoPedido;

// Fixture for the purchase order form. SetUp prepares the shared state a form reads when it opens
// (form registry, clock, settings, rights), and a test then calls abre() and drives the boxes
// through f. Most tests call the event handlers directly, so they need no real focus changes; the
// wiring test at the end goes through keys and clicks instead. Rows a form must find at opening
// have to be stored before abre(), while rows looked up by a handler can come later.
class FormPedidos : public testpedidos::Pedidos {
 protected:
  FormHarness h;
  // Null until abre() runs, so sai, saim and linha, which write straight into the form's boxes,
  // need abre() first.
  purchasing::pedidoscompra* f = nullptr;
  // The same shared object the form and its picker exchange values through: the picker test reads
  // opcaoform and answers in codigoescolhido.
  common::Shared& s = common::shared();

  void SetUp() override {
    Pedidos::SetUp();
    purchasing::registerForms(ui::forms());
    // With strict mode off a test can let a message come unannounced and read it afterwards
    // through mensagens(). Questions and modals that need an answer are still queued by the tests
    // beforehand.
    h.dialogs().setStrict(false);
    // The product picker and the report viewer are replaced by bare forms under the same names, so
    // opening them needs none of their own code. The factory captures n by value because it is
    // called after this loop's variable is gone.
    for (const char* nome : {"selcpro", "Nrelatorios"}) {
      const QString n = QString::fromLatin1(nome);
      ui::forms().registerForm(n, [n] { return std::make_unique<ui::FormBase>(n); });
    }
    // A fixed clock keeps expected dates constant: an empty emission date must come out as
    // 10/01/2024.
    h.clock().setNow(testpedidos::Agora);
    // The lookup tests depend on this MT: typed into t(12) it opens the picker, and an unknown
    // product's message names it.
    common::configuracoes().configuracao[29] = QStringLiteral("MT");
    direitos(testsupport::Concessao());
  }
  // Granting is followed by a reload because the form checks the permissions in memory. That lets
  // a test change the rights while the form is already open, as the save and print tests do.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("pedidoscompra"), c);
    security::carregapermissoes(QStringLiteral("pedidoscompra"));
  }
  void abre() {
    // The cast is unchecked; it holds because registerForms registers this class under the name
    // opened here.
    f = static_cast<purchasing::pedidoscompra*>(&h.open(QStringLiteral("pedidoscompra")));
    security::carregapermissoes(QStringLiteral("pedidoscompra"));
  }
  // Stands for typing into a t box and leaving it: the text is set, then the handler is called by
  // hand. Setting the text alone does not run the checks made on leaving.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  void saim(int i, const QString& texto) {
    f->m[i]->setText(texto);
    f->m_LostFocus(i);
  }
  QStringList mensagens() { return h.dialogs().messages(); }
  void produto(const char* codigo, const char* estoque, const char* minima, const char* reposicao,
               const char* financeiro) {
    // The figures go in as text. A NULL stock cannot be asked for here; the test that needs one
    // updates the row afterwards.
    testsupport::umproduto(QString::fromLatin1(codigo), QStringLiteral("PRODUTO ") + QString::fromLatin1(codigo),
                           [&](registers::FichaProduto& p) {
                             p.quantidade = QString::fromLatin1(estoque);
                             p.minima = QString::fromLatin1(minima);
                             p.reposicao = QString::fromLatin1(reposicao);
                             p.financeiro = QString::fromLatin1(financeiro);
                           });
  }
  // An item line of the product, completed by leaving the IPI box.
  void linha(const char* produto, const char* quantidade, const char* unitario, const char* ipi = "0") {
    // Set without the leaving handler, so no product lookup runs and the product need not be
    // registered.
    f->t[12]->setText(QString::fromLatin1(produto));
    f->Text3->setText(QStringLiteral("ITEM"));
    f->m[3]->setText(QString::fromLatin1(quantidade));
    // Leaving m(4) multiplies quantity by unit price into m(5): 3 at 2,5 gives 7,50.
    saim(4, QString::fromLatin1(unitario));
    f->m[6]->setText(QStringLiteral("18"));
    // Leaving m(7) is what saves the order and then stores the item, so the other boxes must be
    // filled before it.
    saim(7, QString::fromLatin1(ipi));
  }
};

// --- Numbering and the order load ---------------------------------------------------

TEST_F(FormPedidos, NovoProposesTheNextCodeAndTheLastOrderLoadsIt) {
  abre();
  // With no order stored the numbering starts at 1; once 123 exists the next proposal is 124.
  f->novopedi_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("1"));
  pedido(QStringLiteral("123"));
  f->novopedi_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("124"));
  EXPECT_EQ(f->t[7]->text(), QString());

  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  // There is no WHERE because 123 is the sole order stored. The two columns set here must reappear
  // in l1 and t(15).
  bnc1().execute(QStringLiteral("UPDATE [COMPRAS DE MATERIAIS PEDIDO] SET [BASE PRAZO] = 'DDP', [CONDICOES 6] = '180'"));
  // Loads the last stored order. The 124 still in t(0) was a mere proposal with no row, so 123 is
  // what comes back.
  f->CommandXPFree3_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("123"));
  EXPECT_EQ(f->Text2->text(), QStringLiteral("SOLAR"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("10/01/2024 09:30:00"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("180"));
  EXPECT_EQ(f->l1->currentText(), QStringLiteral("DDP"));

  // A number that does not exist empties t(0) and also the supplier left from order 123, so no old
  // data stays under a new number.
  sai(0, QStringLiteral("999"));
  EXPECT_EQ(mensagens().value(0), QStringLiteral("Numero de Pedido não Existe!!"));
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[7]->text(), QString());
}

// The company filter is global and shared by all open forms. Opening this one must not reset it,
// or another form would start showing rows of other companies.
TEST_F(FormPedidos, AnotherOpenFormsCompanyFilterSurvivesTheOpening) {
  common::empresa().cnpjempresa = QStringLiteral("11.111.111/0001-11");
  common::empresa().filtrocnpjativo = true;
  abre();
  EXPECT_TRUE(common::empresa().filtrocnpjativo);
  EXPECT_EQ(common::empresa().cnpjempresa, QStringLiteral("11.111.111/0001-11"));
}

// --- The supplier -----------------------------------------------------------------------

TEST_F(FormPedidos, TheSupplierCheckPadsTheCodeAndShowsTheName) {
  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  fornecedor(QStringLiteral("00013"), QStringLiteral("TERRA"));
  // A supplier that exists without a name is a case of its own: it gets the substitute text but no
  // warning, unlike an unregistered code, which gets both.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE FORNECEDOR] SET FORNECEDOR = NULL WHERE CODIGO = '00013'"));
  abre();
  struct Caso {
    const char* digitado;
    const char* codigo;
    const char* nome;
    const char* aviso;
  };
  // Codes are padded with zeros to five digits, so 12 becomes 00012. The padded code stays in the
  // box even when, as with 99, no supplier has it.
  for (const Caso c : {Caso{"12", "00012", "SOLAR", nullptr}, Caso{"13", "00013", "Fornecedor Sem Descrição", nullptr},
                       Caso{"99", "00099", "Fornecedor Sem Descrição", "Não Cadastrado!"}}) {
    SCOPED_TRACE(c.digitado);
    // Messages pile up over the cases, so each case compares just those added after this count.
    const qsizetype antes = mensagens().size();
    f->t[7]->setText(QString::fromLatin1(c.digitado));
    f->conferefornecedor();
    EXPECT_EQ(f->t[7]->text(), QString::fromLatin1(c.codigo));
    EXPECT_EQ(f->Text2->text(), QString::fromUtf8(c.nome));
    EXPECT_EQ(mensagens().mid(antes), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
  }
}

TEST_F(FormPedidos, ThePanelListsSuppliersFromTheTypedNameOnAndPicksOne) {
  // Stored out of name order, so the sorted list expected below cannot come from the insertion
  // order.
  for (auto [codigo, nome] : {std::pair{"00001", "TERRA"}, {"00002", "ALFA"}, {"00003", "SOLAR"}})
    fornecedor(QString::fromLatin1(codigo), QString::fromLatin1(nome));
  abre();
  f->t[7]->clear();
  // An empty code opens the search panel instead of giving the warning for an unregistered
  // supplier.
  f->conferefornecedor();
  EXPECT_TRUE(f->pan[0]->isVisible());
  auto nomes = [&] {
    QStringList l;
    for (int r = 0; r < f->DBGrid1->model()->rowCount(); ++r) l << f->DBGrid1->model()->index(r, 1).data().toString();
    return l;
  };
  EXPECT_EQ(nomes(), (QStringList{"ALFA", "SOLAR", "TERRA"}));
  struct Caso {
    const char* texto;
    QStringList lista;
  };
  // The text is a starting point in the name order, not a filter: SOL lists SOLAR and also TERRA,
  // which sorts after it, while Z is past the last name and lists nothing.
  for (const Caso& c : {Caso{"S", {"SOLAR", "TERRA"}}, Caso{"SOL", {"SOLAR", "TERRA"}}, Caso{"Z", {}}}) {
    f->Text1->setText(QString::fromLatin1(c.texto));
    EXPECT_EQ(nomes(), c.lista) << c.texto;
  }
  // The Z case left the grid empty, so the list is filled again. Row 1 is then TERRA, whose code
  // 00001 the double click must bring to t(7) while closing the panel.
  f->Text1->setText(QStringLiteral("S"));
  f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(1, 0));
  f->DBGrid1_DblClick();
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("00001"));
  EXPECT_FALSE(f->pan[0]->isVisible());
}

// --- Field entry and product lookup -----------------------------------------------------

TEST_F(FormPedidos, TwoCharactersOrTheAccessCodeOpenThePicker) {
  abre();
  // MT is also two characters long, yet it must give option 99 and not MT: the access code takes
  // precedence over the two-character rule, which passes the text on as the option.
  for (auto [texto, opcao] : {std::pair{"12", "12"}, {"MT", "99"}}) {
    SCOPED_TRACE(texto);
    // The expectation has to be queued before the box is left. Its callback plays the user
    // choosing a product, and the form takes the code from the shared state into t(12).
    h.dialogs().expectModal(QStringLiteral("selcpro")).then([&](ui::FormBase&) {
      EXPECT_EQ(s.opcaoform, QString::fromLatin1(opcao));
      s.codigoescolhido = QStringLiteral("00123");
    });
    sai(12, QString::fromLatin1(texto));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->t[12]->text(), QStringLiteral("00123"));
  }
  // Three characters are neither a picker option nor the access code, so this goes to the product
  // lookup. On failure MT is put in the box, ready to open the table.
  sai(12, QStringLiteral("777"));
  EXPECT_EQ(mensagens().value(0), QStringLiteral("Não Cadastrado Digite MT para Ver Tabela"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("MT"));
}

// The quantity proposed is the minimum itself, not the shortfall, once stock is at or below it: 5
// against 10 gives 10, 10 against 10 gives 10, 11 against 10 gives 0. The unit price is reposicao,
// or financeiro when that is zero: 12 and 10 give 12,00, 0 and 10 give 10,00.
TEST_F(FormPedidos, AProductProposesItsMinimumAndItsValues) {
  struct Caso {
    const char *estoque, *minima, *reposicao, *financeiro;
    const char *quantidade, *unitario;
  };
  abre();
  // A product of no stock (an empty stock) proposes nothing to buy.
  for (const Caso c : {Caso{"5", "10", "12", "10", "10", "12,00"}, Caso{"11", "10", "0", "10", "0", "10,00"},
                       Caso{"10", "10", "0", "0", "10", "0,00"}, Caso{nullptr, "10", "12", "0", "0", "12,00"}}) {
    SCOPED_TRACE(testing::Message() << (c.estoque ? c.estoque : "NULL") << "/" << c.minima << " " << c.reposicao << "/"
                                    << c.financeiro);
    // Every case reuses code 00007, so the product of the case before has to go first.
    bnc().execute(QStringLiteral("DELETE FROM MATERIAIS"));
    produto("00007", c.estoque ? c.estoque : "0", c.minima, c.reposicao, c.financeiro);
    if (!c.estoque) bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = NULL"));
    // Price and total are put back to zero so that a value left by the previous case cannot pass
    // for this one's proposal.
    for (int i : {4, 5}) f->m[i]->setText(QStringLiteral("0"));
    f->t[14]->clear();
    // A single digit is padded to 00007 and looked up, whereas two characters would open the
    // picker.
    sai(12, QStringLiteral("7"));
    EXPECT_EQ(f->t[12]->text(), QStringLiteral("00007"));
    EXPECT_EQ(f->Text3->text(), QStringLiteral("PRODUTO 00007"));
    EXPECT_EQ(f->m[3]->text(), QString::fromLatin1(c.quantidade));
    EXPECT_EQ(f->m[4]->text(), QString::fromLatin1(c.unitario));
    EXPECT_EQ(f->m[7]->text(), QStringLiteral("0"));
  }
}

TEST_F(FormPedidos, LeavingTheSixthDaysBoxGivesTheDueDates) {
  abre();
  f->t[3]->setText(QStringLiteral("10/01/2024"));
  // Days in t(4), t(5) and t(6) give dates in t(9), t(10) and t(11), counted from the emission.
  // From 10/01/2024, 60 days reach 10/03/2024 because February has 29 days that year.
  for (auto [i, dias] : {std::pair{4, "30"}, {5, "60"}, {6, "90"}}) f->t[i]->setText(QString::fromLatin1(dias));
  f->m[1]->setText(QStringLiteral("7"));
  sai(15, QString());
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("09/02/2024"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("10/03/2024"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("09/04/2024"));
  // The sixth box was left empty, so its date stays empty too.
  EXPECT_EQ(f->t[29]->text(), QString());
  // Leaving the box just raises a request; the totals are worked out at the next timer tick.
  EXPECT_TRUE(f->pedetotais);

  // Zero days means no instalment: its date is cleared and the 7 put in m(1) falls to 0,00.
  f->t[5]->setText(QStringLiteral("0"));
  sai(15, QString());
  EXPECT_EQ(f->t[10]->text(), QString());
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("0,00"));

  // An empty emission becomes today.
  f->t[3]->clear();
  sai(15, QString());
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("10/01/2024"));
}

TEST_F(FormPedidos, TheBoxesFillOnFocusAndEscInAnEmptyProductEndsTheItemLine) {
  security::usuario().usuariologado = QStringLiteral("BETO");
  abre();
  // The user's name replaces even a name already in the box, unlike m(6) and m(7), which keep a
  // filled value.
  f->t[8]->setText(QStringLiteral("OUTRO"));
  f->t_GotFocus(8);
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("BETO"));
  struct Caso {
    int caixa;
    const char *antes, *depois;
  };
  // In m(6) a zero counts as empty and becomes 18, but 12 is kept.
  for (const Caso c : {Caso{6, "", "18"}, Caso{6, "0", "18"}, Caso{6, "12", "12"}, Caso{7, "", "0"}, Caso{7, "5", "5"}}) {
    f->m[c.caixa]->setText(QString::fromLatin1(c.antes));
    f->m_GotFocus(c.caixa);
    EXPECT_EQ(f->m[c.caixa]->text(), QString::fromLatin1(c.depois)) << c.caixa << " " << c.antes;
  }
  // 27 is the Esc key. With t(12) empty it moves on to m(18) and must leave the form open.
  int tecla = 27;
  f->t[12]->clear();
  f->t_KeyPress(12, tecla);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(18)"));
}

// --- Items, totals and the save ---------------------------------------------------------

TEST_F(FormPedidos, TheItemLineStoresItsRowAfterTheSaveAndTheTimerTotalsIt) {
  abre();
  f->novopedi_Click();
  f->t[7]->setText(QStringLiteral("00012"));
  saim(3, QStringLiteral(""));
  EXPECT_EQ(f->m[3]->text(), QStringLiteral("0"));
  f->m[3]->setText(QStringLiteral("3"));
  saim(4, QStringLiteral("2,5"));
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("7,50"));

  // Quantity 0: nothing written.
  linha("00001", "0", "10");
  EXPECT_EQ(mensagens().last(), QStringLiteral("Quantidade está Zero?"));
  // The quantity is checked before the order is saved, so not even the order's own row exists yet.
  EXPECT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", QStringLiteral("1")), 0);

  // A date in t(10) opens the second instalment, which makes the totals below split in two.
  f->t[10]->setText(QStringLiteral("09/02/2024"));
  linha("00001", "3", "10", "10");
  // 10 percent of 3 x 10,00.
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("3,00"));
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("1")), 1);
  EXPECT_TRUE(f->pedetotais);
  // The tick is called by hand; it works out the totals once and takes the request down.
  f->Timer1_Timer();
  EXPECT_FALSE(f->pedetotais);
  EXPECT_EQ(f->m[18]->text(), QStringLiteral("30,00"));
  // 18 percent of 30,00. This amount is not added to the order: 33,00 is 30,00 plus the 3,00 from
  // m(14).
  EXPECT_EQ(f->m[9]->text(), QStringLiteral("5,40"));
  EXPECT_EQ(f->m[14]->text(), QStringLiteral("3,00"));
  EXPECT_EQ(f->m[15]->text(), QStringLiteral("33,00"));
  // 33,00 is split into whole amounts, 17 and 16, instead of two of 16,50; the parts must still
  // add up to the total.
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("17,00"));
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("16,00"));
  EXPECT_EQ(f->t[12]->text(), QString());
  // A tick without a request changes nothing.
  f->m[15]->setText(QStringLiteral("1"));
  f->Timer1_Timer();
  // The 1 is merely formatted. Had the totals run again, 33,00 would be back here.
  EXPECT_EQ(f->m[15]->text(), QStringLiteral("1,00"));
}

TEST_F(FormPedidos, NoRowAfterARefusedSaveOrIntoAReceivedOrder) {
  pedido(QStringLiteral("40"));
  // A purchase note number on the order marks it as received, which closes it to changes.
  bnc1().execute(QStringLiteral("UPDATE [COMPRAS DE MATERIAIS PEDIDO] SET NOTA = '55'"));
  abre();
  struct Caso {
    const char* pedido;
    const char* fornecedor;
    const char* aviso;
  };
  for (const Caso c : {Caso{"41", "", "Falta o Código do Fornecedor!"},
                       Caso{"40", "00012", "Este Pedido já recebeu Nota de Compra. Impossível Alterar"}}) {
    SCOPED_TRACE(c.pedido);
    // Typed in place: leaving t(0) would load the order first.
    f->m[3]->setFocus();
    f->t[0]->setText(QString::fromLatin1(c.pedido));
    f->t[7]->setText(QString::fromLatin1(c.fornecedor));
    linha("00001", "2", "10");
    EXPECT_EQ(mensagens().last(), QString::fromUtf8(c.aviso));
    // The item is written after the order's save succeeds, so either refusal must leave no item
    // row behind.
    EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QString::fromLatin1(c.pedido)), 0);
  }
}

// An item line the database refuses, its order saved: told with its number
// and what failed, in the layer's words, and nothing of the line written.
TEST_F(FormPedidos, AnItemLineTheDatabaseRefusesIsToldWithWhatFailed) {
  abre();
  f->novopedi_Click();
  f->t[7]->setText(QStringLiteral("00012"));
  f->t[10]->setText(QStringLiteral("09/02/2024"));
  // Just the items table refuses writes, so the order's save still goes through and the failure
  // falls on the item alone.
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("COMPRAS MATERIAIS ITENS"));
  linha("00001", "3", "10");
  const QString aviso = mensagens().last();
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("b Erro: "))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("recusou a gravação de COMPRAS MATERIAIS ITENS"))) << aviso.toStdString();
  EXPECT_EQ(testsupport::defeitodoaviso(aviso), QString()) << aviso.toStdString();
  // The order stays stored although its item failed: the two writes are not undone together.
  EXPECT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", f->t[0]->text()), 1);
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", f->t[0]->text()), 0);
}

// Order of the checks in a save: supplier first, then the right. A first save asks for the right
// to store; saving an order that already exists asks for the right to alter.
TEST_F(FormPedidos, TheSaveChecksTheSupplierBeforeTheRightAndRewritingNeedsTheRightToAlter) {
  direitos(testsupport::Concessao().gravar(false));
  abre();
  f->t[0]->setText(QStringLiteral("5"));
  f->cmd_Click(0);
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Falta o Código do Fornecedor!")});
  f->t[7]->setText(QStringLiteral("00012"));
  f->cmd_Click(0);
  EXPECT_EQ(mensagens().last(), QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  direitos(testsupport::Concessao().alterar(false));
  // No such day exists. The save still goes through and stores this due date as empty.
  f->t[9]->setText(QStringLiteral("31/02/2024"));
  f->cmd_Click(0);
  // An ASSERT, since the next line reads through the order found and needs it to exist.
  ASSERT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", QStringLiteral("5")), 1);
  EXPECT_FALSE(purchasing::lepedido(bnc1(), QStringLiteral("5"))->vencimentos[0]);
  // The same order saved a second time, now through the menu, so it counts as an alteration.
  f->salv->trigger();
  EXPECT_EQ(mensagens().last(), QStringLiteral("Você Não Esta Autorizado a Alterar!"));
}

// --- Printing and deleting --------------------------------------------------------------

TEST_F(FormPedidos, ThePrintStagesTheSupplierAndShowsItemsAndSupplier) {
  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  // A supplier the order does not use, there to show that the staging and the printed text leave
  // it out.
  fornecedor(QStringLiteral("00013"), QStringLiteral("TERRA"));
  pedido(QStringLiteral("70"));
  purchasing::gravaitem(bnc1(), QStringLiteral("70"), item("00001", 3, 10), QString());
  abre();
  sai(0, QStringLiteral("70"));
  // Two actions print the same order through different report models; title, selection and staged
  // data must match.
  for (auto [acao, modelo] : {std::pair{2, "relcompr"}, {33, "relcomp1"}}) {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    f->acao(acao);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(modelo));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Pedido de Compra"));
    EXPECT_EQ(r.formulaselecao, QStringLiteral("{COMPRAS DE MATERIAIS PEDIDO.CODIGO DO PEDIDO} = '70'"));
    const QString texto = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao);
    EXPECT_TRUE(texto.contains(QStringLiteral("SOLAR"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTO 00001"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("TERRA")));
  }
  // One row after two prints: each staging replaces the one before, and TERRA is not copied.
  EXPECT_EQ(db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM mestre.[CADASTRO DE FORNECEDOR]"))), 1);

  // Without the right to print nothing is staged.
  bnc1().execute(QStringLiteral("DELETE FROM mestre.[CADASTRO DE FORNECEDOR]"));
  direitos(testsupport::Concessao().imprimir(false));
  f->acao(2);
  EXPECT_EQ(mensagens().last(), QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  EXPECT_EQ(db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM mestre.[CADASTRO DE FORNECEDOR]"))), 0);
}

TEST_F(FormPedidos, DeletingAsksTwiceAndRemovesHeadAndItems) {
  pedido(QStringLiteral("30"));
  purchasing::gravaitem(bnc1(), QStringLiteral("30"), item("00001", 1, 1), QString());
  abre();
  sai(0, QStringLiteral("30"));
  const QString pergunta = QStringLiteral("Deseja Realmente Excluir Este Pedido?");
  // A No to the first question must end the matter without the second being asked; the next round
  // says No at the second.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f->exl->trigger();
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->acao(3);
  EXPECT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", QStringLiteral("30")), 1);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("30"));
  // Refused by the database: told, and the order stays on the form.
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("COMPRAS DE MATERIAIS PEDIDO"),
                             {QStringLiteral("DELETE")}, QStringLiteral("ERROR:  permission denied"));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("O pedido não foi excluído: O banco de dados recusou a gravação de COMPRAS DE "
                                           "MATERIAIS PEDIDO por uma regra própria (gatilho). Nada foi gravado."));
  f->acao(3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", QStringLiteral("30")), 1);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("30"));
  // The trigger that refuses the deletion has to go before the last attempt. Its name and the way
  // to drop it differ between the database backends.
  database().executeNative(backend() == db::Backend::Postgres
                               ? QStringLiteral("DROP TRIGGER recusa ON mestre.\"compras de materiais pedido\"")
                               : QStringLiteral("DROP TRIGGER mestre.\"recusa DELETE compras de materiais pedido\""));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->acao(3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", QStringLiteral("30")), 0);
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("30")), 0);
  EXPECT_EQ(f->t[0]->text(), QString());
  // Exactly one log entry after four attempts: the cancelled and refused deletions must not be
  // logged as done. The text is compared whole, with its closing comma and space.
  EXPECT_EQ(key(QStringLiteral("logevento"))
                .query(QStringLiteral("SELECT * FROM eventos WHERE acao = ?"), {QStringLiteral("Excluiu : 30, ")})
                .count(),
            1);
}

TEST_F(FormPedidos, ADoubleClickRemovesOneItemRowWithTheRightAndTwoYeses) {
  pedido(QStringLiteral("30"));
  for (const char* p : {"00001", "00002"}) purchasing::gravaitem(bnc1(), QStringLiteral("30"), item(p, 1, 1), QString());
  direitos(testsupport::Concessao().excluir(false));
  abre();
  sai(0, QStringLiteral("30"));
  // The double click acts on the grid's current row, so one must be selected first.
  f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(0, 0));
  f->DataGrid1_DblClick();  // no right: nothing asked
  direitos(testsupport::Concessao());
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DataGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Two items were stored; the refused double click and the confirmed one together remove just
  // one.
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("30")), 1);
}

// --- Wiring -----------------------------------------------------------------------------

TEST_F(FormPedidos, TheKeysButtonsAndMenusReachTheirHandlers) {
  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  abre();
  // Here the keys are real: Enter moves the focus on, and that focus change must itself run the
  // supplier check other tests call by hand.
  h.type(QStringLiteral("t(7)"), QStringLiteral("12"));
  h.pressEnter();
  h.settle();
  EXPECT_EQ(f->Text2->text(), QStringLiteral("SOLAR"));
  EXPECT_NE(h.focusedName(), QStringLiteral("t(7)"));
  f->novopedi->trigger();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("1"));
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_TRUE(f->vbcx->isVisible());
  // Enter in the search box closes the panel and loads the number typed. Order 9 does not exist,
  // and the message shows that the load was reached.
  h.type(QStringLiteral("Text4"), QStringLiteral("9"));
  h.pressEnter();
  h.settle();
  EXPECT_FALSE(f->vbcx->isVisible());
  EXPECT_EQ(mensagens().last(), QStringLiteral("Numero de Pedido não Existe!!"));
}

}  // namespace
