// The counter-sale form: opening, the header fields, the item lookup and
// the service panels, the line writer and the total, closing into a cash
// register, the work order and the sale's print.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <tuple>

#include "balcao_fixture.h"
#include "finance/receivable_settlement.h"
#include "common/report_request.h"
#include "platform/db/procedures.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/control_array.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/extra_service_record.h"
#include "registers/forms.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/service_record.h"
#include "support/business_rows.h"
#include "support/two_stations.h"

namespace {

// An empty form registered under the print dialog's name, so a print command can open its modal in
// a test. The rendering and the checks are done by the callback that a test gives to expectModal.
class PrintDialog : public ui::FormBase {
 public:
  PrintDialog() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// The identification form as far as the work order needs it: its order box.
class Identifica : public ui::FormBase {
 public:
  Identifica() : ui::FormBase(QStringLiteral("identifica")) {
    ui::FormBuilder b(*this);
    // Adds the box under index 0, which gives it the control name "t(0)" that the work-order test
    // looks it up by.
    b.add(t, 0);
  }
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
};

// Puts the form on a database with a known set of products, services and prices, from which the
// expected texts in the tests below are worked out. The tests set the boxes and call the form's
// handlers directly, which makes the order of events explicit; the last test goes through the
// widgets instead.
class TelaBalcao : public testbalcao::Balcao {
 protected:
  sales::balcao* f = nullptr;

  void SetUp() override {
    Balcao::SetUp();
    // The clock is fixed before the form opens. Expected texts depend on this day: the recharge
    // month 12/2027, the "BC21/12/2026" in the movement's code and the title of the day's report.
    h.clock().setNow(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    // One name is NULL and one is in lower case, so the opening test can see an empty caption and
    // an unchanged "teste". The form makes its captions from this row, so the row must be stored
    // before the form opens.
    bnc().execute(QStringLiteral(
        "INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [ABREVIATURA 1], [SERVICO 2], [ABREVIATURA 2], [SERVICO 3], "
        "[ABREVIATURA 3], [SERVICO 4], [ABREVIATURA 4], [SERVICO 5], [ABREVIATURA 5], [SERVICO 6], [ABREVIATURA 6], "
        "[SERVICO 7], [ABREVIATURA 7]) VALUES ('INSPECAO', 'INSP', 'RECARGA', 'REC', 'teste', 'TST', NULL, 'X', "
        "'PINTURA', 'PINT', 'TROCA', 'TRC', 'NOVO', 'NV')"));
    // 10005 is stored as a product here and as a service below, with different names and prices,
    // so the lookup test can tell which of the two wins.
    for (const auto& [codigo, nome, unitario] : {std::tuple{"ABC12", "MANOMETRO", "10"}, std::tuple{"10005", "VALVULA", "7"}})
      testsupport::umproduto(QString::fromLatin1(codigo), QString::fromLatin1(nome),
                             [u = QString::fromLatin1(unitario)](registers::FichaProduto& p) { p.unitario = u; });
    // A product without a name or a price, which the register's save never leaves.
    bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO]) VALUES ('SEMPR')"));
    // The first three values go to prices 0, 1 and 2 and the fourth to price 5. For 10001 that is
    // 10, 20, 30 and 60, which the panel test works with. marcar is true for 10002 alone, whose
    // first box must stay disabled.
    const struct {
      const char *codigo, *nome, *valores[4];
      bool marcar;
    } servicos[] = {{"10001", "PQS 4KG", {"10", "20", "30", "60"}, false},
                    {"10005", "OUTRO", {"1", "1", "1", "1"}, false},
                    {"10002", "CO2 6KG", {"5", "5", "5", "5"}, true}};
    for (const auto& v : servicos)
      testsupport::umservico(QString::fromLatin1(v.codigo), QString::fromLatin1(v.nome), [&v](registers::FichaServico& s) {
        for (int i : {0, 1, 2}) s.valor[size_t(i)] = QString::fromLatin1(v.valores[i]);
        s.valor[5] = QString::fromLatin1(v.valores[3]);
        s.marcar = v.marcar;
      });
    // Price 1 is left unset, so the form has to show "0,00" for the second choice, between 20 and
    // 35.
    testsupport::umextra(QStringLiteral("60001"), QStringLiteral("PINTURA ESPECIAL"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("20");
      e.valor[2] = QStringLiteral("35");
    });
    sales::registerForms(ui::forms());
    registers::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<PrintDialog>(); });
    ui::forms().registerForm(QStringLiteral("identifica"), [] { return std::make_unique<Identifica>(); });
    // The cast is unchecked and relies on this name being registered with the sales::balcao class.
    // Opening comes last, because the form works with the rows and the registered forms set up
    // above.
    f = static_cast<sales::balcao*>(&h.open(QStringLiteral("balcao")));
  }

  // Types the item row and leaves Sub Total, which writes the line.
  void escreve(const char* codigo, const char* descricao, const char* quantidade, const char* unitario,
               const char* desconto = "0", bool gravada = true) {
    // Filling the boxes does not move the focus, so the two handlers are called by hand:
    // M_LostFocus(2) works out the subtotal and M_LostFocus(1) writes the line. In the reverse
    // order the line would be written before its subtotal is there.
    f->t1[0]->setText(QString::fromLatin1(codigo));
    f->t1[2]->setText(QString::fromLatin1(descricao));
    f->t1[1]->setText(QString::fromLatin1(quantidade));
    f->M[0]->setText(QString::fromLatin1(unitario));
    f->M[2]->setText(QString::fromLatin1(desconto));
    f->M_LostFocus(2);
    // A product's line written tells that its stock is not written off.
    if (const std::optional<registers::Produto> p = registers::leproduto(bnc(), QString::fromLatin1(codigo)); p && gravada)
      h.dialogs().expectMessage(sales::mensagemestoque(*p));
    // The stock message appears during this call, so it has to be scripted before it. Codes
    // outside the product register, such as XYZ99, and lines expected to be refused script none.
    f->M_LostFocus(1);
  }
  // Counts the lines of every sale in the database, not just those of the sale on the form.
  int linhas() { return conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [BALCAO MOVIMENTOS]")); }
  // Reads the sale's code from the form's text. Tests check that it is above zero to prove that
  // the header was saved.
  qint64 codigo() { return sales::numerovenda(f->t[0]->text()); }
};

TEST_F(TelaBalcao, OpensOnAnEmptySaleWithTheKindsAndTheOpenRegisters) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Pedidos de Balcão"));
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Escolha")), QStringList{QStringLiteral("Acessou ")});
  // The number with its accelerator comes before the name, and an upper-case name keeps just its
  // first capital: INSPECAO becomes "&1-Inspecao". A NULL name gives an empty caption, without the
  // number.
  const std::pair<QCheckBox*, const char*> legendas[] = {{f->Ch0, "&1-Inspecao"}, {f->Ch1, "&2-Recarga"},
                                                         {f->Ch2, "&3-teste"},    {f->Ch3, ""},
                                                         {f->Ch5, "&6-Troca"},    {f->Ch6, "&7-Novo"}};
  for (const auto& [caixa, legenda] : legendas) EXPECT_EQ(caixa->text(), QString::fromUtf8(legenda));
  EXPECT_EQ(f->Combo1->count(), 1);
  EXPECT_EQ(f->Combo1->currentText(), entrada);
  // Clearing the form after the list was filled empties the cost centre
  // until a register is chosen.
  EXPECT_TRUE(f->t[25]->text().isEmpty());
  f->Combo1_Click();
  EXPECT_EQ(f->t[25]->text(), QStringLiteral("3.1"));
  EXPECT_EQ(f->SSTab1->currentIndex(), 1);
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_FALSE(f->t[0]->isEnabled());
  for (QWidget* p :
       {static_cast<QWidget*>(f->Panserv), static_cast<QWidget*>(f->Panserv1), static_cast<QWidget*>(f->vbActiveContainer1)})
    EXPECT_FALSE(p->isVisible());
  // A caption click opens the sale code box.
  f->Label1_Click(3);
  EXPECT_TRUE(f->t[0]->isEnabled());
}

TEST_F(TelaBalcao, APickedSaleCodeLoadsThatSaleOnActivation) {
  // Inserted by SQL and not through the record code, because the test needs to know the sale's
  // code, 25, beforehand.
  bnc().execute(QStringLiteral("INSERT INTO BALCAO ([CODIGO LANCAMENTO], CLIENTE, FECHADA) VALUES (25, 'MARIA', FALSE)"));
  // Digits at the start are enough, so "25AB" loads sale 25, while "0", "abc" and an empty code
  // load nothing. The checked box is emptied in each round, or MARIA from the round before would
  // still be there.
  for (const auto& [codigo, nome] : {std::pair{"25", "MARIA"}, {"25AB", "MARIA"}, {"0", ""}, {"abc", ""}, {"", ""}}) {
    SCOPED_TRACE(codigo);
    f->t[1]->clear();
    s.codigoselecionado = QString::fromLatin1(codigo);
    f->Form_Activate();
    EXPECT_EQ(f->t[1]->text(), QString::fromLatin1(nome));
  }
}

TEST_F(TelaBalcao, TheClientCodeFillsTheHeaderFromTheRegister) {
  cliente(QStringLiteral("00007"), QStringLiteral("ACME"), QStringLiteral("RUA A"));
  cliente(QStringLiteral("00008"), QStringLiteral("BETA"), QStringLiteral("RUA B"));
  // cliente() stored an address, so the NULL is set afterwards. Loading BETA after ACME must empty
  // the address and not leave "RUA A" on the form.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [ENDEREÇO] = NULL WHERE [CODIGO DO CLIENTE] = '00008'"));
  // This text does not come from the client's row: it must survive a client that is found and go
  // when the code is unknown.
  f->t[8]->setText(QStringLiteral("ABC-1234"));
  f->t[12]->setText(QStringLiteral("7"));
  f->t_LostFocus(12);
  // A typed "7" has to come back as "00007", the form in which the register holds the code. The
  // last pair is the text typed beforehand.
  const std::pair<int, const char*> campos[] = {{12, "00007"}, {1, "ACME"},   {2, "RUA A"}, {3, "13"},         {4, "3222-1111"},
                                                {5, "CENTRO"}, {6, "SANTOS"}, {7, "SP"},    {10, "11010-000"}, {8, "ABC-1234"}};
  for (const auto& [i, texto] : campos) EXPECT_EQ(f->t[i]->text(), QString::fromUtf8(texto)) << i;
  f->t[12]->setText(QStringLiteral("8"));
  f->t_LostFocus(12);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("BETA"));
  EXPECT_TRUE(f->t[2]->text().isEmpty());
  // A code the register lacks clears the form but the two codes.
  f->t[0]->setText(QStringLiteral("4"));
  f->t[12]->setText(QStringLiteral("99"));
  f->t_LostFocus(12);
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("00099"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("4"));
  EXPECT_TRUE(f->t[1]->text().isEmpty());
  EXPECT_TRUE(f->t[8]->text().isEmpty());
}

TEST_F(TelaBalcao, LeavingAFieldNormalisesIt) {
  // Each row is typed into its field, which is then left. In field 4 nine digits split as 5 and 4,
  // and eight get a leading space so that the hyphen keeps its place. An empty entry in field 8
  // becomes a blank mask, a value already in its final form comes out unchanged, and "0327" is
  // read as month and year.
  struct Caso {
    int campo;
    const char* digitado;
    const char* fica;
  } casos[] = {{8, "abc1234", "ABC-1234"},     {8, "ABC-1234", "ABC-1234"},   {8, "", "   -    "},
               {4, "912345678", "91234-5678"}, {4, "12345678", " 1234-5678"}, {10, "12345678", "12345-678"},
               {1, "d'avila ", "DAVILA"},      {23, "0327", "03/2027"},       {16, "100326", "10/03/2026"}};
  for (const Caso& c : casos) {
    f->t[c.campo]->setText(QString::fromUtf8(c.digitado));
    f->t_LostFocus(c.campo);
    EXPECT_EQ(f->t[c.campo]->text(), QString::fromUtf8(c.fica)) << c.campo << " " << c.digitado;
  }
  // Thirty days are added to 10 March: 21 of them reach the 31st, and the other 9 give 9 April.
  f->t[11]->setText(QStringLiteral("10/03/2026"));
  f->t[15]->setText(QStringLiteral("30"));
  f->t_LostFocus(15);
  EXPECT_EQ(f->t[16]->text(), QStringLiteral("09/04/2026"));
  // The recharge month follows today, whatever sale date was typed.
  f->t_LostFocus(11);
  // December 2026 on the fixed clock plus one year, although the sale date on the form is still in
  // March.
  EXPECT_EQ(f->t[23]->text(), QStringLiteral("12/2027"));
}

TEST_F(TelaBalcao, TheItemCodeIsAProductAServiceOrAnExtraService) {
  struct Caso {
    const char* codigo;
    const char* descricao;
    const char* unitario;
    // The panel that must open for this code, or nullptr when neither may.
    QWidget* painel;
  } casos[] = {{"abc12 ", "MANOMETRO", "10,00", nullptr},   {"10005", "VALVULA", "7,00", nullptr},  // product over service
               {"SEMPR", "SEM DESCRIÇÃO", "0,00", nullptr}, {"10001X", "", "0,00", f->Panserv},
               {"60001", "", "0,00", f->Panserv1},          {"L", "", "0,00", nullptr}};
  // "abc12 " is trimmed and put in upper case, and "10001X" still finds service 10001. A code that
  // opens a panel leaves the description empty until a choice is made. A single letter looks
  // nothing up.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // Each round starts with both panels closed and the description empty, so what the checks see
    // comes from this code and not from the one before.
    f->Panserv->hide();
    f->Panserv1->hide();
    f->t1[2]->clear();
    f->M[0]->setText(QStringLiteral("0"));
    f->t1[0]->setText(QString::fromLatin1(c.codigo));
    f->t1_LostFocus(0);
    EXPECT_EQ(f->t1[2]->text(), QString::fromUtf8(c.descricao));
    EXPECT_EQ(f->M[0]->text(), QString::fromLatin1(c.unitario));
    for (QWidget* p : {static_cast<QWidget*>(f->Panserv), static_cast<QWidget*>(f->Panserv1)})
      EXPECT_EQ(p->isVisible(), p == c.painel);
  }
  // The choices still show the prices of 60001, the last code that opened this panel: "L" after it
  // changed nothing.
  EXPECT_EQ(f->c1->text(), QStringLiteral("20,00"));
  EXPECT_EQ(f->c2->text(), QStringLiteral("0,00"));
  // The third price, then the code left again: the price and the description.
  f->c3->setChecked(true);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("35,00"));
  f->Command3D1_Click();
  // The code is set and left a second time after the button. Now the description is filled in and
  // the chosen 35,00 is kept, where the first pass gave "0,00" and an open panel.
  f->t1[0]->setText(QStringLiteral("60001"));
  f->t1_LostFocus(0);
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("PINTURA ESPECIAL"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("35,00"));
  EXPECT_FALSE(f->c3->isChecked());

  // Two characters open the picker; its choice is looked up.
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([](ui::FormBase&) {
    // Plays the user's pick: the choice is handed over through this shared field, which the form
    // looks up once the modal returns.
    common::shared().codigoescolhido = QStringLiteral("ABC12");
  });
  f->t1[0]->setText(QStringLiteral("ab"));
  f->t1_LostFocus(0);
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("ABC12"));
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("MANOMETRO"));
  // Fails if the picker was scripted but did not open.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaBalcao, TheServicePanelPricesTheKindsTicked) {
  // The price is the sum of the ticked kinds: boxes 0 and 2 on 10001 give 10 + 30 = 40,00. One
  // kind is written with its full name, two with their abbreviations joined by a slash, while
  // boxes 5 and 6 go after the service's name in brackets. With nothing ticked the line is a
  // recharge at 0,00.
  struct Caso {
    std::vector<std::pair<int, bool>> cliques;  // box, ticked
    const char* descricao;
    const char* unitario;
  } casos[] = {
      {{{2, true}}, "teste PQS 4KG", "30,00"},
      {{{0, true}, {2, true}}, "INSP/TST PQS 4KG", "40,00"},
      {{{0, true}, {2, true}, {2, false}}, "INSPECAO PQS 4KG", "10,00"},  // an untick takes its kind's price off
      {{{6, true}}, "PQS 4KG (NOVO)", "60,00"},
      {{{5, true}}, "PQS 4KG (TROCA)", "0,00"},
      {{}, "RECARGA PQS 4KG", "0,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descricao);
    f->t1[0]->setText(QStringLiteral("10001"));
    f->t1_LostFocus(0);
    ASSERT_TRUE(f->Panserv->isVisible());
    // Indexed by the box number used in cliques. Ch3 and Ch4 hold their places so that 5 and 6
    // reach the right boxes.
    QCheckBox* caixas[] = {f->Ch0, f->Ch1, f->Ch2, f->Ch3, f->Ch4, f->Ch5, f->Ch6};
    // setChecked fires the box's signal when its state changes, so the clicks take effect in the
    // listed order. Ticking and then unticking box 2 must add 30 and take it off again.
    for (const auto& [i, marcada] : c.cliques) caixas[i]->setChecked(marcada);
    f->OK_Click();
    EXPECT_FALSE(f->Panserv->isVisible());
    EXPECT_EQ(f->t1[2]->text(), QString::fromLatin1(c.descricao));
    EXPECT_EQ(f->M[0]->text(), QString::fromLatin1(c.unitario));
  }
  // "SIM" mixed with a kind: said, the kinds cleared, the panel kept.
  f->t1[0]->setText(QStringLiteral("10001"));
  f->t1_LostFocus(0);
  f->Ch6->setChecked(true);
  f->Ch0->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Por Favor Existe uma Marcação Errada Verifique"));
  f->OK_Click();
  EXPECT_TRUE(f->Panserv->isVisible());
  EXPECT_FALSE(f->Ch0->isChecked());
  EXPECT_TRUE(f->Ch6->isChecked());
  // A service that takes no inspection keeps its first box off.
  f->Panserv->hide();
  f->t1[0]->setText(QStringLiteral("10002"));
  f->t1_LostFocus(0);
  EXPECT_FALSE(f->Ch0->isEnabled());
}

TEST_F(TelaBalcao, EachLineIsWrittenWithTheRunningTotal) {
  escreve("ABC12", "MANOMETRO", "3", "10");
  ASSERT_GT(codigo(), 0);  // the first line saved the header
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("R$ 30,00"));
  EXPECT_TRUE(f->t1[0]->text().isEmpty());
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("0,00"));
  // Filled by hand and not by escreve(), to look at the subtotal between the two handlers: 2 x 10
  // less 10 percent is 18, and the total becomes 30 + 18 = 48. No stock message is scripted, as
  // XYZ99 is not in the product register.
  f->t1[0]->setText(QStringLiteral("XYZ99"));
  f->t1[2]->setText(QStringLiteral("OUTRO"));
  f->t1[1]->setText(QStringLiteral("2"));
  f->M[0]->setText(QStringLiteral("10"));
  f->M[2]->setText(QStringLiteral("10"));
  f->M_LostFocus(2);
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("18,00"));
  f->M_LostFocus(1);
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("R$ 48,00"));
  EXPECT_EQ(linhas(), 2);
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);

  // The same code and description: replaced only on Yes.
  h.dialogs().expectQuestion(QStringLiteral("Já existe Um Lançamento Com Este Código! Deseja Substitui-lo?")).answer(ui::vbNo);
  // After No the typed quantity 5 stays in the row, while the stored line keeps its earlier
  // quantity of 2 and the total does not move.
  escreve("XYZ99", "OUTRO", "5", "10");
  EXPECT_EQ(f->t1[1]->text(), QStringLiteral("5"));
  EXPECT_EQ(linhas(), 2);
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("R$ 48,00"));
}

// The sale's money boxes show an amount with two decimals and the decimal
// comma (all four decimals when it has more), and the sale reads them back
// as the amount they were filled from: a line written from the boxes and a
// header saved from them store the same amounts.
TEST_F(TelaBalcao, TheMoneyBoxesShowTwoDecimalsAndTheSaleStoresWhatTheyShow) {
  // The amounts cover one decimal, none, a thousands point and four decimals. valor has a decimal
  // point for Money::parse, and mostra is the text that the form must show for it.
  const struct {
    const char* valor;
    const char* mostra;
  } valores[] = {{"125.5", "125,50"}, {"175", "175,00"}, {"1234.5", "1.234,50"}, {"0.1235", "0,1235"}};
  // Reads the stored column as Money, so amounts are compared as values and the way they are
  // written plays no part. The SQL takes the sale's code as its one parameter.
  const auto coluna = [&](const char* sql, qint64 venda) {
    return db::toMoney(bnc().scalar(QString::fromLatin1(sql), {venda}));
  };
  for (const auto& v : valores) {
    SCOPED_TRACE(v.valor);
    const db::Money valor = *db::Money::parse(QString::fromLatin1(v.valor));
    const QString mostra = QString::fromLatin1(v.mostra);
    bnc().execute(QStringLiteral("UPDATE MATERIAIS SET [VALOR UNITARIO] = ? WHERE [CODIGO DO PRODUTO] = 'ABC12'"),
                  {QVariant::fromValue(valor)});
    // Without a code on the form the next line saves a new header, so each amount gets a sale and
    // a line of its own.
    f->t[0]->clear();
    f->t[1]->setText(QStringLiteral("JOSE"));
    // The product's price, the line's subtotal and, written, its reload.
    f->t1[0]->setText(QStringLiteral("ABC12"));
    f->t1_LostFocus(0);
    EXPECT_EQ(f->M[0]->text(), mostra);
    f->t1[1]->setText(QStringLiteral("1"));
    f->M[2]->setText(QStringLiteral("0"));
    f->M_LostFocus(2);
    // The expected subtotal comes from the sale's own function with quantity 1 and no discount, so
    // a rounding of 0,1235 would be the same on both sides.
    const db::Money subtotal = sales::subtotal(valor, 1, 0);
    EXPECT_EQ(f->M[1]->text(), subtotal.formatKept());
    EXPECT_EQ(finance::valordacaixa(f->M[1]->text()), subtotal);
    // Built after the price update, from the product as it now stands, and scripted before the
    // call that writes the line.
    h.dialogs().expectMessage(sales::mensagemestoque(*registers::leproduto(bnc(), QStringLiteral("ABC12"))));
    f->M_LostFocus(1);
    const qint64 venda = codigo();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(coluna("SELECT Unitario FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?", venda), valor);
    for (int i : {0, 1}) EXPECT_EQ(f->M[i]->text(), QStringLiteral("0,00")) << "M(" << i << ")";
    // Answering No keeps the line stored but brings it into the item row, which is how the
    // reloaded price can be checked.
    f->DBGrid1->setRow(0);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item ?")).answer(ui::vbNo);
    f->DBGrid1_DblClick();
    EXPECT_EQ(f->M[0]->text(), mostra);
    // The payment's boxes, saved and the sale loaded again.
    f->M[3]->setText(mostra);
    f->M[4]->setText(mostra);
    f->cmd_Click(1);
    for (const char* c : {"[EM DINHEIRO]", "[EM CHEQUE]"})
      EXPECT_EQ(coluna(qPrintable(QStringLiteral("SELECT %1 FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?").arg(QLatin1String(c))), venda),
                valor)
          << c;
    // Emptied first, so the amounts seen after the reload cannot be left over from the typing.
    f->M[3]->clear();
    f->M[4]->clear();
    f->t[0]->setText(QString::number(venda));
    f->t_LostFocus(0);
    for (int i : {3, 4}) EXPECT_EQ(f->M[i]->text(), mostra) << "M(" << i << ")";
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  // An extra service's prices as its choices show them, and the one chosen.
  f->t1[0]->setText(QStringLiteral("60001"));
  f->t1_LostFocus(0);
  EXPECT_EQ(f->c1->text(), QStringLiteral("20,00"));
  EXPECT_EQ(f->c2->text(), QStringLiteral("0,00"));
  f->c3->setChecked(true);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("35,00"));
}

TEST_F(TelaBalcao, ALineThatCannotBeStoredKeepsItsRow) {
  h.dialogs().expectMessage(QStringLiteral("por favor Entre a quantidade!"));
  // A quantity of "1,5" is refused and stays in its box. The last argument tells escreve() to
  // script no stock message, which would otherwise be left over and make verifyAllConsumed() fail.
  escreve("ABC12", "MANOMETRO", "1,5", "10", "0", false);
  EXPECT_EQ(f->t1[1]->text(), QStringLiteral("1,5"));
  EXPECT_EQ(linhas(), 0);

  direitos(false, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  escreve("ABC12", "MANOMETRO", "1", "10", "0", false);
  // Counts headers and not lines: neither the bad quantity nor the missing right may leave an
  // empty sale behind.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM BALCAO")), 0);

  direitos(true, true);
  // With the rights given back, the database itself now refuses inserts into the lines table, so
  // this covers a failure that comes after the form's own checks.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("BALCAO MOVIMENTOS"),
                             {QStringLiteral("INSERT")});
  // Matched in part, because the rest of the text depends on the failure.
  h.dialogs().expectQuestion(QStringLiteral("Erro "), ui::ScriptedDialogs::Contains);
  escreve("ABC12", "MANOMETRO", "1", "10", "0", false);
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("ABC12"));
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("MANOMETRO"));
  EXPECT_EQ(linhas(), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaBalcao, ADeleteAsksTwiceAndWritesOneAuditRow) {
  escreve("ABC12", "MANOMETRO", "3", "10");
  escreve("XYZ99", "OUTRO", "1", "5");
  f->DBGrid1->setRow(0);
  // Yes and then No deletes nothing, yet the line is in the item row afterwards.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item ?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->DBGrid1_DblClick();
  EXPECT_EQ(linhas(), 2);
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("ABC12"));
  EXPECT_EQ(f->t1[1]->text(), QStringLiteral("3"));
  f->DBGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item ?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DBGrid1_DblClick();
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("R$ 5,00"));
  // One audit row for two attempts: the one that stopped at the second question must leave none.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Pedidos de Balcão")), QStringList{QStringLiteral("Excluiu : ABC12, ")});
  // Without the delete right the line only comes into the row.
  direitos(true, false);
  // No question is scripted: without the right the double click has to go straight to loading the
  // line.
  f->DBGrid1->setRow(0);
  f->DBGrid1_DblClick();
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("XYZ99"));
  EXPECT_EQ(linhas(), 1);
}

TEST_F(TelaBalcao, SavingClosesTheSaleIntoTheRegisterOnce) {
  // Setting 34 makes the save ask about posting to the cash register; the last test turns it off
  // and gets a plain save of the header.
  common::configuracoes().configuracao[34] = true;
  // No lines: the header is saved, nothing is asked, the sale stays open.
  f->t[1]->setText(QStringLiteral("JOSE"));
  f->salv_Click();
  ASSERT_GT(codigo(), 0);
  EXPECT_FALSE(fechada(codigo()));

  escreve("ABC12", "MANOMETRO", "3", "10");
  f->M[3]->setText(QStringLiteral("30"));
  const QString pergunta =
      QStringLiteral("Deseja Lançar no Caixa?") + QChar(13) + QStringLiteral("Esta Operação Também Fechará o Pedido!");
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f->salv_Click();
  EXPECT_FALSE(fechada(codigo()));
  // Yes is not enough while neither balance box is ticked: the form asks for one and the sale
  // stays open.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!"));
  f->salv_Click();
  EXPECT_FALSE(fechada(codigo()));

  // The two balance boxes exclude each other, so ticking Check1 takes the tick off Check2. The 30
  // then goes to the [Saldo Atual titular] column, which started at zero.
  f->Check2->setChecked(true);
  f->Check1->setChecked(true);
  EXPECT_FALSE(f->Check2->isChecked());
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f->salv_Click();
  EXPECT_TRUE(fechada(codigo()));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas WHERE codigo = ?"), {caixa})),
            db::Money::fromUnits(30));
  // A closed sale is turned away without the posting question, so the cash book still has one
  // movement afterwards.
  h.dialogs().expectQuestion(QStringLiteral("Venda Já Fechada Impossivel Alterar!"));
  f->salv_Click();
  EXPECT_EQ(conta("BNC1", QStringLiteral("SELECT COUNT(*) FROM caixa")), 1);
  // The movement's code is made of the sale's code, "BC" and the day of the fixed clock.
  EXPECT_EQ(db::toText(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT CODIGO FROM caixa"))),
            f->t[0]->text() + QStringLiteral("BC21/12/2026"));
  // The register was never chosen again after the opening cleared its cost
  // centre: the movement still goes to it.
  EXPECT_EQ(db::toText(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT [CODIGO DO DESTINO] FROM caixa"))),
            QStringLiteral("3.1"));
  EXPECT_EQ(f->t[25]->text(), QStringLiteral("3.1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A sale loaded writes only what its user changed: another station's
// change to another field and its closing mark stay without a question; the
// same field changed both ways is asked about, and No shows it as stored.
TEST_F(TelaBalcao, ASaveWritesOnlyWhatItsUserChangedOfTheSaleItLoaded) {
  // Runs the SQL as another station, so the sale changes in the database while the form keeps the
  // values it loaded.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM BALCAO WHERE [CODIGO LANCAMENTO] = 25").arg(QString::fromUtf8(nome)));
  };
  bnc().execute(
      QStringLiteral("INSERT INTO BALCAO ([CODIGO LANCAMENTO], CLIENTE, BAIRRO, FECHADA, caixa) VALUES (25, 'MARIA', 'CENTRO', "
                     "FALSE, ?)"),
      {caixa});
  s.codigoselecionado = QStringLiteral("25");
  f->Form_Activate();
  ASSERT_EQ(f->t[1]->text(), QStringLiteral("MARIA"));

  // The form still holds CENTRO and an open sale from its loading. A save that wrote the whole
  // header would put those back, and the checks on NORTE and FECHADA below would fail.
  outraestacao("UPDATE BALCAO SET BAIRRO = 'NORTE', FECHADA = TRUE");
  f->t[2]->setText(QStringLiteral("RUA B"));
  f->cmd_Click(1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(coluna("ENDEREÇO")), QStringLiteral("RUA B"));
  EXPECT_EQ(db::toText(coluna("BAIRRO")), QStringLiteral("NORTE"));
  EXPECT_TRUE(db::toFlag(coluna("FECHADA")));

  // Now both sides change one field from the same starting value, "RUA B": the other station to C,
  // this one to D. No drops D and shows the stored address, and the form must then show the stored
  // NORTE as well.
  outraestacao("UPDATE BALCAO SET [ENDEREÇO] = 'RUA C'");
  f->t[2]->setText(QStringLiteral("RUA D"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Endereço."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->cmd_Click(1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(coluna("ENDEREÇO")), QStringLiteral("RUA C"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("RUA C"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("NORTE"));
}

TEST_F(TelaBalcao, TheClosingTellsThePostingsNoticeAndItsMovementNamesTheForm) {
  common::configuracoes().configuracao[34] = true;
  const QString pergunta =
      QStringLiteral("Deseja Lançar no Caixa?") + QChar(13) + QStringLiteral("Esta Operação Também Fechará o Pedido!");
  // A zero cash part still closes the sale, with a notice and no movement, while a failed posting
  // leaves it open. The failing row comes last, because the refusal it sets up is not lifted
  // inside the loop.
  struct Caso {
    const char* nome;
    const char* dinheiro;
    bool recusa;        // the cash book refuses the movement
    const char* aviso;  // the notice's start, nullptr for none
    bool fecha;
  } casos[] = {
      {"posted", "30", false, nullptr, true},
      {"zero cash part", "0", false, "Atenção o valor esta Zero lancamento Não realizado!!", true},
      {"failed posting", "30", true, "Erro : ", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.recusa) testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("caixa"));
    // Each round has a sale of its own, since a closed one cannot be saved again. The header comes
    // with 25,50 in cash, which the row's amount then replaces.
    const qint64 venda = novavenda();
    linha(venda, "ABC12", "3", 10);
    f->t[0]->setText(QString::number(venda));
    f->t_LostFocus(0);
    f->M[3]->setText(QString::fromLatin1(c.dinheiro));
    f->Check1->setChecked(true);
    h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
    if (c.aviso) h.dialogs().expectQuestion(QString::fromUtf8(c.aviso), ui::ScriptedDialogs::Contains);
    f->salv_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(fechada(venda), c.fecha);
    if (c.aviso) {
      // The script matches the notice anywhere in the text; this checks that the dialog shown last
      // begins with it and has the exclamation icon and a single OK button.
      const ui::ShownDialog& d = h.dialogs().shown().constLast();
      EXPECT_TRUE(d.text.startsWith(QString::fromUtf8(c.aviso))) << d.text.toStdString();
      EXPECT_EQ(d.style, ui::vbExclamation | ui::vbOKOnly);
    }
  }
  // One movement, and its audit row names the form it was made from.
  const QString movimento = db::toText(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT CODIGO FROM caixa")));
  // Of the three rounds only the first posts, so the book holds one movement.
  EXPECT_EQ(conta("BNC1", QStringLiteral("SELECT COUNT(*) FROM caixa")), 1);
  // The filter keeps the posting's rows alone. The text ends in the amount as 30, without
  // decimals.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Pedidos de Balcão")).filter(QStringLiteral("Lançou no caixa")),
            QStringList{QStringLiteral("Lançou no caixa: ") + movimento + QStringLiteral(" - 30")});
}

// The cash part reaches the book: pasted with its currency it is read as
// typed; refused by a register closed since the lines were written, it
// leaves the sale open, and F2 once the register is open again posts it
// and closes the sale.
TEST_F(TelaBalcao, ASaleIsClosedOnlyOnceItsCashIsInTheBook) {
  common::configuracoes().configuracao[34] = true;
  const QString pergunta =
      QStringLiteral("Deseja Lançar no Caixa?") + QChar(13) + QStringLiteral("Esta Operação Também Fechará o Pedido!");
  const QString recusa = QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!");
  // Sums the movements whose code begins with the code of the sale on the form. Where there are
  // none SUM gives NULL, which the checks below expect to be read as zero.
  const auto nolivro = [&] {
    return db::toMoney(key(QStringLiteral("BNC1"))
                           .scalar(QStringLiteral("SELECT SUM(VALOR) FROM caixa WHERE CODIGO LIKE ?"), {f->t[0]->text() + u'%'}));
  };
  // A register is open while its closing date is NULL, so a null date is bound to open it again.
  const auto abre = [&](bool aberto) {
    bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ? WHERE codigo = ?"),
                  {aberto ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate(2026, 12, 21)), caixa});
  };

  // Makes a sale of 3 x 10, loads it by its code and ticks a balance box. The header was saved
  // with 25,50 in cash, so both callers set M(3) before they save.
  const auto carrega = [&] {
    const qint64 venda = novavenda();
    linha(venda, "ABC12", "3", 10);
    f->t[0]->setText(QString::number(venda));
    f->t_LostFocus(0);
    f->Check1->setChecked(true);
    return venda;
  };

  // "R$ 30,00" pasted into the cash part.
  qint64 venda = carrega();
  // The currency sign, the space and the comma have to come out as plain 30, both in the book and
  // in the header's column.
  f->M[3]->setText(QStringLiteral("R$ 30,00"));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(fechada(venda));
  EXPECT_EQ(nolivro(), db::Money::fromUnits(30));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [EM DINHEIRO] FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?"), {venda})),
            db::Money::fromUnits(30));

  // The register closed between the lines and F2.
  venda = carrega();
  f->M[3]->setText(QStringLiteral("30"));
  // Closed after the sale was loaded, so the form meets the closed register while saving.
  abre(false);
  // The refused header does not hold back the question, and after Yes the posting is refused as
  // well. The three dialogs are scripted in the order in which they appear.
  h.dialogs().expectMessage(recusa);  // the header's save
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(recusa);  // the posting's notice
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(fechada(venda));
  EXPECT_EQ(nolivro(), db::Money());

  // Nothing is loaded or typed again: the form keeps the sale, its 30 in cash and the ticked
  // balance box, so one more save is enough.
  abre(true);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(fechada(venda));
  EXPECT_EQ(nolivro(), db::Money::fromUnits(30));
}

TEST_F(TelaBalcao, ChoosingCashEmptiesTheChequeFields) {
  // Starts from the cheque choice with the cheque fields filled, so that the change to cash has
  // something to clear. The amount goes back to "0,00" and not to an empty text.
  f->op1[1]->setChecked(true);
  for (int i : {17, 18, 19, 20, 21, 22}) f->t[i]->setText(QStringLiteral("X"));
  f->M[4]->setText(QStringLiteral("12"));
  f->op1[0]->setChecked(true);
  for (int i : {17, 18, 19, 20, 21, 22}) EXPECT_TRUE(f->t[i]->text().isEmpty()) << i;
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("0,00"));
}

TEST_F(TelaBalcao, TheWorkOrderNeedsASavedSale) {
  h.dialogs().expectMessage(QStringLiteral("Esta Venda Ainda Não Está Salva. Salve Primeiro e Retorne aqui!"));
  f->Command1_Click();
  // The form is fetched from the registry, so it may exist; what counts is that it was not shown.
  EXPECT_FALSE(ui::forms().get(QStringLiteral("identifica"))->isVisible());
  f->t[0]->setText(QString::number(novavenda()));
  f->Command1_Click();
  auto* ordem = ui::forms().get(QStringLiteral("identifica"))->control<QLineEdit>(QStringLiteral("t(0)"));
  // The expected number is made from the sale's code and the day of the fixed clock, so the form
  // has to have used both.
  EXPECT_EQ(ordem->text(), sales::ordemdavenda(codigo(), QDate(2026, 12, 21)));
}

TEST_F(TelaBalcao, ThePrintStagesTheSaleAndRendersIt) {
  sales::registerProcedures(db::procedures());
  f->t[1]->setText(QStringLiteral("JOSE DA SILVA"));
  escreve("ABC12", "MANOMETRO", "3", "10");
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("balcao.pdf"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    // The request is shared state that the print command fills before it opens the dialog, so the
    // callback can render from it while the modal is open.
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("BALCAO"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Venda de Balcao"));
    // The layout is taken from the templates folder of the source tree, so a change to the
    // template there can break the text checks below.
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {QStringLiteral(TARVENDO_SOURCE_DIR "/templates")}));
    report::writePdf(rel->render(), pdf);
  });
  f->cmd_Click(2);
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  const QString texto = pdftools::text(pdf);
  EXPECT_TRUE(texto.contains(QLatin1String("JOSE DA SILVA"))) << texto.toStdString();
  // The pattern's " +" leaves the number of blanks between columns open, as the extracted text
  // need not keep it fixed.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("ABC12 +MANOMETRO +3,00 +10,00")))) << texto.toStdString();

  // The reports of a day and of one sale, with their formulas.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.formula1, QStringLiteral("peri='Movimentos do Dia : 21/12/2026'"));
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {QStringLiteral(TARVENDO_SOURCE_DIR "/templates")}));
    rel->setRecordSelection(r.formulaselecao);
    // The formula arrives as one text, "peri='...'", and is split here into the name peri and its
    // value, which setFormula then needs separately.
    const auto slot = report::parseSlot(r.formula1, false);
    // ASSERT_TRUE leaves this callback and not the test. The file would then still be the first
    // print, and the check for the day's title after it would fail too.
    ASSERT_TRUE(slot && rel->setFormula(slot->name, slot->value));
    report::writePdf(rel->render(), pdf);
  });
  f->Movidia_Click();
  const QString dia = pdftools::text(pdf);
  EXPECT_TRUE(dia.contains(QLatin1String("Movimentos do Dia : 21/12/2026"))) << dia.toStdString();
  EXPECT_TRUE(dia.contains(QLatin1String("JOSE DA SILVA"))) << dia.toStdString();
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    // The single-sale report is narrowed by this selection and has its own template name. Here the
    // request is checked without rendering it.
    EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{BALCAO.CODIGO LANCAMENTO} = ") + QString::number(codigo()));
    EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("BALCAO1"));
  });
  f->ficha_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaBalcao, BrowsingAndTheCodePanelLoadSales) {
  const qint64 a = novavenda();
  // The second sale differs in client and payment, so loading the wrong one of the two shows in
  // the checks.
  sales::CabecalhoVenda c = cabecalho();
  c.cliente = QStringLiteral("SEGUNDO");
  c.dinheiro = false;
  c.numerocheque = QStringLiteral("123");
  const qint64 b = novavenda(c);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  h.dialogs().expectMessage(QStringLiteral("Entre o Código do pedido por favor!!"));
  // Text without a number is refused and keeps the panel open, while leading zeros are accepted:
  // "000" before the code still finds the sale.
  f->Text1->setText(QStringLiteral("abc"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  f->Text1->setText(QStringLiteral("000") + QString::number(b));
  f->CommandXPFree2_Click();
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  EXPECT_EQ(f->t[0]->text(), QString::number(b));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("SEGUNDO"));
  EXPECT_EQ(f->t[17]->text(), QStringLiteral("123"));
  EXPECT_TRUE(f->op1[1]->isChecked());
  // One row in the set: both arrows load the same sale again.
  f->cmd_Click(5);
  EXPECT_EQ(f->t[0]->text(), QString::number(b));
  f->t[0]->setText(QString::number(a));
  f->t_LostFocus(0);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("JOSE DA SILVA"));
  EXPECT_EQ(f->M[3]->text(), QStringLiteral("25,50"));
  // Saving and deleting stay granted, so it is the missing right to consult that brings up the
  // message.
  direitos(true, true, false);
  h.dialogs().expectMessage(QStringLiteral("Voce Não Tem Permissão de Consultas!!"));
  f->CommandXPFree1_Click();
}

}  // namespace

namespace {

TEST_F(TelaBalcao, TheWorkingPressureFollowsTheAgent) {
  // The match is exact and takes case into account: "CO2 AG" gives 28 but "CO2" nothing, and
  // neither does "pqs" in lower case.
  for (const auto& [tipo, pressao] : {std::pair{"PQS", "28"}, {"AP", "28"}, {"CO2 AG", "28"}, {"CO2", ""}, {"pqs", ""}})
    EXPECT_EQ(sales::pressaotrabalho(QString::fromLatin1(tipo)), QString::fromLatin1(pressao)) << tipo;
  const struct {
    const char *codigo, *nome, *capacidade, *unidade, *tipo;
  } servicos[] = {
      {"10010", "PQS 4", "4", "KG", "PQS"}, {"10011", "CO2 6", "6", "KG", "CO2"}, {"10012", "SEM TIPO", "1", "L", ""}};
  for (const auto& v : servicos)
    testsupport::umservico(QString::fromLatin1(v.codigo), QString::fromLatin1(v.nome), [&v](registers::FichaServico& s) {
      s.capacidade = QString::fromLatin1(v.capacidade);
      s.unidade = QString::fromLatin1(v.unidade);
      s.tipo = QString::fromLatin1(v.tipo);
    });
  // After 28 for the first service the field must end up empty for a CO2 service, an unknown code
  // and a service without a type, so no pressure is carried over from one to the next.
  const std::pair<const char*, const char*> casos[] = {{"10010", "28"}, {"10011", ""}, {"99999", ""}, {"10012", ""}};
  f->t[35]->setText(QStringLiteral("X"));
  for (const auto& [servico, pressao] : casos) {
    f->C[3]->setCurrentText(QString::fromLatin1(servico));
    f->C_LostFocus(3);
    EXPECT_EQ(f->t[35]->text(), QString::fromLatin1(pressao)) << servico;
  }
  EXPECT_EQ(f->t[31]->text(), QStringLiteral("L"));  // the last service found
}

TEST_F(TelaBalcao, ExchangeUnitsAreRecordedOnTheOrderWithTheirMarks) {
  testsupport::umservico(QStringLiteral("10010"), {}, [](registers::FichaServico& s) {
    s.capacidade = QStringLiteral("4");
    s.unidade = QStringLiteral("KG");
    s.tipo = QStringLiteral("PQS");
  });
  // The units are counted through the BNC4 connection, while the sale itself goes through BNC.
  const auto unidades = [&] { return conta("BNC4", QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")); };
  h.dialogs().expectMessage(QStringLiteral("Você Precisa Especificar o tipo e Capacidade do Extintor") + QChar(13) +
                            QStringLiteral("Dê Enter no Campo Serviço. Por Favor!"));
  // No service has been chosen yet, so leaving this field must tell what is missing and write
  // nothing; the count of 1 after the first full entry confirms it.
  f->t_LostFocus(30);
  // Enters one unit. Leaving C(3) brings in the details of the service, and leaving field 30
  // writes the unit, so that call has to come last.
  const auto digita = [&](const char* serie, const char* fabricacao) {
    f->t[12]->setText(QStringLiteral("00007"));
    f->t[34]->setText(QStringLiteral("0000726BC"));
    f->C[3]->setCurrentText(QStringLiteral("10010"));
    f->C_LostFocus(3);
    f->t[29]->setText(QString::fromLatin1(serie));
    f->t[38]->setText(QString::fromLatin1(fabricacao));
    f->t[37]->setText(QStringLiteral("0124"));
    f->t_LostFocus(37);
    f->t[30]->setText(QStringLiteral("kidde"));
    f->t_LostFocus(30);
  };
  digita("A1", "05/2020");
  ASSERT_EQ(unidades(), 1);
  // The serial is cleared after the write, while the manufacture month stays for the next unit.
  EXPECT_TRUE(f->t[29]->text().isEmpty());
  EXPECT_EQ(f->t[38]->text(), QStringLiteral("05/2020"));
  const db::RecordSet u =
      key(QStringLiteral("BNC4"))
          .query(QStringLiteral(
              "SELECT [MARCA/FABRICANTE], [PRESSAO TRABALHO], [CAPACIDADE NORMAL], [ULTIMA VISTORIADORA], APROVADO, "
              "[TROCA DE AGENTE], [MES/ANO ULTIMO TESTE] FROM [NOVA HIDRO]"));
  // The columns are read by their position in the SELECT. "kidde" is stored in upper case, 28
  // follows from the service's PQS type, and the typed "0124" is stored as 01/2024.
  EXPECT_EQ(u[0].text(), QStringLiteral("KIDDE"));
  EXPECT_EQ(u[1].text(), QStringLiteral("28"));
  EXPECT_EQ(u[2].toDouble(), 4);
  EXPECT_EQ(u[3].text(), QStringLiteral("00007"));
  EXPECT_TRUE(u[4].toBool() && u[5].toBool());
  EXPECT_EQ(u[6].text(), QStringLiteral("01/2024"));

  digita("A1", "06/2020");  // another manufacture month: no duplicate
  EXPECT_EQ(unidades(), 2);
  // Serial and manufacture month together make a repeat. Yes adds a third row. No leads to a
  // second question, where No writes nothing and Yes changes what is stored, so the count stays at
  // 3 both times.
  const QString repetida = QStringLiteral("Ja Existe Este Lançamento!") + QChar(13) + QStringLiteral("Deseja Lançar Novamente?");
  h.dialogs().expectQuestion(repetida).answer(ui::vbYes);
  digita("A1", "05/2020");
  EXPECT_EQ(unidades(), 3);
  h.dialogs().expectQuestion(repetida).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Alterar Este Lançamento!")).answer(ui::vbNo);
  digita("A1", "05/2020");
  EXPECT_EQ(unidades(), 3);
  EXPECT_EQ(f->t[29]->text(), QStringLiteral("A1"));  // nothing written, the fields kept
  h.dialogs().expectQuestion(repetida).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Alterar Este Lançamento!")).answer(ui::vbYes);
  digita("A1", "05/2020");
  EXPECT_EQ(unidades(), 3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  direitos(false, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  digita("B2", "05/2020");
  EXPECT_EQ(unidades(), 3);
  // Leaving the order field lists the units recorded on that order; the refused B2 is not among
  // the three.
  f->t[34]->setText(QStringLiteral("0000726BC"));
  f->t_LostFocus(34);
  EXPECT_EQ(f->DBGrid2->model()->rowCount(), 3);
}

}  // namespace

namespace {

// The handlers through the widgets, once: typing and Enter in the header,
// an amount box's keys, leaving Sub Total and the menu's "Salvar".
TEST_F(TelaBalcao, TheWidgetsReachTheirHandlers) {
  cliente(QStringLiteral("00007"), QStringLiteral("ACME"), QStringLiteral("RUA A"));
  // Typing through the harness also moves the focus, so the handlers run by themselves and are not
  // called by hand as in the tests above.
  h.type(QStringLiteral("t(12)"), QStringLiteral("7"));
  h.pressEnter();
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("00007"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ACME"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("21/12/2026"));  // entering a field dates the sale

  h.type(QStringLiteral("t1(0)"), QStringLiteral("abc12"));
  // Going on to t1(1) leaves t1(0), which triggers the lookup that gives ABC12 and MANOMETRO.
  h.type(QStringLiteral("t1(1)"), QStringLiteral("2"));
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("ABC12"));
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("MANOMETRO"));
  // The lookup has put the product's price here, so the box is emptied before the keys are tried.
  // Of "1a2,5,0." the characters 1, 2, comma, 5 and 0 remain.
  f->M[0]->clear();
  h.type(QStringLiteral("M(0)"), QStringLiteral("1a2,5,0."));  // a letter, a second comma and a point are dropped
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("12,50"));
  // Typing an empty text just moves the focus on. Leaving M(2) works out the subtotal and leaving
  // M(1) writes the line, so the stock message is scripted before the focus goes back to t1(0).
  // The total is 2 x 12,50 = 25,00.
  h.type(QStringLiteral("M(2)"), QString());
  h.type(QStringLiteral("M(1)"), QString());
  h.dialogs().expectMessage(sales::mensagemestoque(*registers::leproduto(bnc(), QStringLiteral("ABC12"))));
  h.type(QStringLiteral("t1(0)"), QString());
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("R$ 25,00"));

  common::configuracoes().configuracao[34] = false;  // not posted: Salvar only saves the header
  f->t[1]->setText(QStringLiteral("ACME LTDA"));
  h.click(QStringLiteral("salv"));
  // The query needs no WHERE because this test has made a single sale.
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT CLIENTE FROM BALCAO"))), QStringLiteral("ACME LTDA"));
  EXPECT_FALSE(fechada(codigo()));
}

}  // namespace
