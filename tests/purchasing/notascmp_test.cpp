// The purchase-note form: its opening and activation, the field entry and
// the product and supplier lookups, the item line with its checks and
// rights, the running totals, the grid's double click and the print, the
// note loaded by batch or started from an order, the arrows over the
// orders, and the widgets' wiring.

#include "purchasing/notascmp/notascmp.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "finance/payable_record.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/data_control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_base.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchase_note_fixture.h"
#include "purchasing/forms.h"
#include "purchasing/purchase_order_record.h"
#include "registers/product_record.h"
#include "registers/supplier_record.h"
#include "security/rights.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"

namespace {

// The caption the audit rows are looked up by: opening, deleting an item and closing the form all
// record under it.
const QString Legenda = QStringLiteral("Selecione o fornecedor");

// Common ground of the form's tests: the purchase forms registered, the clock set and full rights
// granted. The form itself is not opened here, since several tests first store rows, move the
// clock or register another form that the opened form will meet.
class FormNotas : public testnotas::Notas {
 protected:
  FormHarness h;
  // Null until abre() runs, and not owned here. Once the form closes the pointer is stale, so a
  // test that closes it calls abre() again before touching f.
  purchasing::notascmp* f = nullptr;
  // Program-wide state, through which a picker hands its choice back: the scripted pickers below
  // set codigoescolhido and the form reads it when the modal returns.
  common::Shared& s = common::shared();

  void SetUp() override {
    Notas::SetUp();
    purchasing::registerForms(ui::forms());
    h.dialogs().setStrict(false);
    // Bare forms under the names of the pickers and the print dialog: the script plays the user's
    // part in them. The factory captures the name by value because it runs later, when the loop's
    // variable is gone.
    for (const char* nome : {"selcpro", "selcusto", "Nrelatorios"}) {
      const QString n = QString::fromLatin1(nome);
      ui::forms().registerForm(n, [n] { return std::make_unique<ui::FormBase>(n); });
    }
    h.clock().setNow(QDateTime(QDate(2024, 1, 10), QTime(9, 30)));
    common::configuracoes().configuracao[29] = QStringLiteral("MT");
    direitos(testsupport::Concessao());
  }
  // Stores the grant and then loads it into the current permissions, so a test can change rights
  // while the form is open. A plain Concessao() is how the tests go back to full rights.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("notascmp"), c);
    security::carregapermissoes(QStringLiteral("notascmp"));
  }
  // The form opened with the focus on its grid, so that the handlers a
  // test calls leave no box behind with the focus.
  void abre() {
    f = static_cast<purchasing::notascmp*>(&h.open(QStringLiteral("notascmp")));
    security::carregapermissoes(QStringLiteral("notascmp"));
    f->grd->setFocus();
    h.settle();
  }
  // Types and leaves a box by calling the handler directly, so it runs at once, without the widget
  // focus moving. The wiring test at the end of the form's tests goes through real keys instead.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  // The same for the amount boxes, whose text may read back differently from what was set: an
  // emptied one can show 0,00.
  void saim(int i, const QString& texto) {
    f->M[i]->setText(texto);
    f->M_LostFocus(i);
  }
  // The last notice shown, "" for none.
  QString ultima() {
    // Looks over the whole test's messages, not those of the latest step. Where silence is a
    // possible outcome, the refusal test counts the messages before the click instead.
    const QStringList m = h.dialogs().messages();
    return m.isEmpty() ? QString() : m.last();
  }
  void produto(const char* codigo, const char* tributavel = "", const char* icms = "18") {
    testsupport::umproduto(QString::fromLatin1(codigo), QStringLiteral("PRODUTO ") + QString::fromLatin1(codigo),
                           [&](registers::FichaProduto& p) {
                             p.tributavel = QString::fromLatin1(tributavel);
                             p.icms = QString::fromLatin1(icms);
                             p.codigofiscal = QStringLiteral("010");
                             p.unidade = QStringLiteral("UN");
                           });
  }
  // The item line of a product looked up, with quantity, price and IPI,
  // stored by leaving the IPI box.
  void itemdalinha(const char* codigo, const char* quantidade, const char* unitario, const char* ipi = "0") {
    // The code goes first, because its look-up fills the fiscal code and the ICMS rate, and the
    // IPI box last, because leaving it stores and clears the line.
    sai(12, QString::fromLatin1(codigo));
    saim(3, QString::fromLatin1(quantidade));
    saim(4, QString::fromLatin1(unitario));
    saim(7, QString::fromLatin1(ipi));
  }
  // Text that is no amount becomes -999, a value no test expects, so it fails the comparison
  // instead of passing for zero.
  db::Money valor(int i) { return purchasing::moedadacaixa(f->M[i]->text()).value_or(db::Money::fromUnits(-999)); }
};

// --- Opening and activation ---------------------------------------------------------------

TEST_F(FormNotas, OpeningAuditsListsBatchZeroAndActivationShowsTheUserAndTheClocksButton) {
  // Stored before the opening, which lists batch 0 at once and must show this one row.
  linha(QStringLiteral("0"), "00001", 1, 10);
  // The last day on which the Command1 button shows; midnight of the 11th, set below, is the first
  // moment it is hidden.
  h.clock().setNow(QDateTime(QDate(2010, 9, 10), QTime(12, 0)));
  abre();
  EXPECT_EQ(testsupport::acoesauditadas(Legenda), QStringList{QStringLiteral("Acessou ")});
  EXPECT_EQ(f->C->currentText(), QStringLiteral("A"));
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("01-Nota Fiscal, modelo 1"));
  EXPECT_EQ(f->t[21]->text(), QStringLiteral("ANA"));
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->M[15]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->dat->recordset().count(), 1);
  EXPECT_TRUE(f->Command1->isVisible());
  EXPECT_FALSE(f->w[0]->isVisible());

  // Overwritten so that the ANA expected below can only come from the activation.
  f->t[21]->setText(QStringLiteral("OUTRO"));
  h.clock().setNow(QDateTime(QDate(2010, 9, 11), QTime(0, 0)));
  f->Form_Activate();
  EXPECT_FALSE(f->Command1->isVisible());
  EXPECT_EQ(f->t[21]->text(), QStringLiteral("ANA"));
  // The rights are the form's own again on every activation.
  security::direitos() = security::Direitos{};
  f->Form_Activate();
  EXPECT_TRUE(security::direitos().podegravar);
  h.form().closeForm();
  EXPECT_EQ(testsupport::acoesauditadas(Legenda), (QStringList{QStringLiteral("Acessou "), QStringLiteral("Saiu ")}));
}

// --- Field entry ----------------------------------------------------------------------------

TEST_F(FormNotas, TheProductBoxLooksUpPadsOrOpensThePicker) {
  // A rate of 12 instead of the helper's 18 tells the product's own rate from the one the form
  // falls back to.
  produto("00007", "0", "12");
  abre();
  // A short code is padded with zeros to five digits before the look-up, 7 becoming 00007.
  sai(12, QStringLiteral("7"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("00007"));
  EXPECT_EQ(f->L[31]->text(), QStringLiteral("PRODUTO 00007"));
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("010"));
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("U"));  // its one character
  EXPECT_EQ(f->tributavelitem, 100);  // TRIBUTAVEL EM 0
  EXPECT_EQ(f->M[6]->text(), QStringLiteral("12"));

  // 12 has no product, so the picker opens with the typed text in opcaoform. The callback chooses
  // 00007, and the box then shows that code.
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([this](ui::FormBase&) { s.codigoescolhido = QStringLiteral("00007"); });
  sai(12, QStringLiteral("12"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(s.opcaoform, QStringLiteral("12"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("00007"));

  // A full five-digit code that is not found gets the notice instead of the picker: the box takes
  // MT and the rate goes to 18, while the description and tributavelitem of 00007 remain.
  sai(12, QStringLiteral("99999"));
  EXPECT_EQ(ultima(), QStringLiteral("Não Cadastrado Digite MT para Ver Tabela"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("MT"));
  EXPECT_EQ(f->tributavelitem, 100);
  EXPECT_EQ(f->aliquotaitem, QStringLiteral("18"));
  EXPECT_EQ(f->L[31]->text(), QStringLiteral("PRODUTO 00007"));  // kept

  sai(18, QStringLiteral("caixa d'agua"));
  EXPECT_EQ(f->t[18]->text(), QStringLiteral("CAIXA DAGUA"));
}

TEST_F(FormNotas, AnEmptyCostCentreOpensThePickerAndADotIsLeftAlone) {
  // With no centre in the table the form would first offer to register one, as the next test
  // shows; one row brings the picker at once.
  bnc().execute(QStringLiteral("INSERT INTO [SECCAO DE CUSTO] (CODIGO, [HISTÓRICO]) VALUES (?, ?)"),
                {QStringLiteral("C1"), QStringLiteral("OFICINA")});
  abre();
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([this](ui::FormBase&) { s.codigoescolhido = QStringLiteral("C1"); });
  sai(4, QString());
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("C1"));
  EXPECT_EQ(f->L[44]->text(), QStringLiteral("OFICINA"));
  // The shared choice outlives the picker. Left at C1, it would look as if the second picker had
  // chosen too; empty, it means none was chosen and the box takes a dot.
  s.codigoescolhido.clear();
  h.dialogs().expectModal(QStringLiteral("selcusto"));
  sai(4, QString());
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("."));
  sai(4, QStringLiteral("."));  // no picker
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(FormNotas, WithNoCostCentreTheRegisterIsOfferedAndADotSaysNone) {
  ui::forms().registerForm(QStringLiteral("custo"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("custo")); });
  abre();
  // Compared in full, carriage returns (13) included, so a change of wording in the form has to be
  // made here too.
  const QString oferta = QStringLiteral("Não Há Centro de Custo Cadastrado!") + QChar(13) +
                         QStringLiteral("Deseja Cadastrar Agora?") + QChar(13) +
                         QStringLiteral("(Para a nota ficar sem centro de custo: Esc na lista, ou \".\" no campo)");
  // Yes opens the register, whose new centre the picker then offers.
  h.dialogs().expectQuestion(oferta).answer(ui::vbYes);
  // The centre is inserted while the register is open, so the form has to look at the table again
  // after it closes; otherwise the picker scripted next would have nothing to offer.
  h.dialogs().expectModal(QStringLiteral("custo")).then([this](ui::FormBase&) {
    bnc().execute(QStringLiteral("INSERT INTO [SECCAO DE CUSTO] (CODIGO, [HISTÓRICO]) VALUES (?, ?)"),
                  {QStringLiteral("C1"), QStringLiteral("OFICINA")});
  });
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([this](ui::FormBase&) { s.codigoescolhido = QStringLiteral("C1"); });
  sai(4, QString());
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("C1"));
  EXPECT_EQ(f->L[44]->text(), QStringLiteral("OFICINA"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Once there is one, the picker opens at once; none chosen is ".".
  s.codigoescolhido.clear();
  h.dialogs().expectModal(QStringLiteral("selcusto"));
  sai(4, QString());
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("."));
  EXPECT_EQ(f->L[44]->text(), QStringLiteral("Sem Centro de Custo"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->t[4]->toolTip().contains(QStringLiteral("\".\"")));
}

TEST_F(FormNotas, NatureAndCfopEachStandUnderTheirOwnCaption) {
  abre();
  // Finds a caption by its exact text and gives null when there is none, which the assertion below
  // catches before the pointers are used.
  const auto legenda = [&](const QString& texto) -> QLabel* {
    for (QLabel* l : f->findChildren<QLabel*>())
      if (l->text() == texto) return l;
    return nullptr;
  };
  QLabel* natureza = legenda(QStringLiteral("Natureza da Operação"));
  QLabel* cfop = legenda(QStringLiteral("CFOP"));
  ASSERT_TRUE(natureza && cfop);
  // Rectangles are brought into the form's coordinates, since a widget's own geometry is relative
  // to its parent and captions and boxes may sit in different ones.
  const auto em = [&](QWidget* w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
  const QRect t6 = em(f->t[6]), t7 = em(f->t[7]), n = em(natureza), c = em(cfop);
  // Each caption over its own box, neither over the other's.
  EXPECT_LT(n.left(), t6.right());
  // The nature's caption ends before the CFOP box begins; the CFOP's caption starts within that
  // box's width and ends above it.
  EXPECT_LT(n.right(), t7.left());
  EXPECT_GE(c.left(), t7.left());
  EXPECT_LT(c.left(), t7.right());
  EXPECT_LT(c.bottom(), t7.top());
}

TEST_F(FormNotas, TheSupplierComesByCodeOrFromItsListSearchedByName) {
  // The three names run against the codes: by code the first is 00012 SOLAR, by name 00014 ATLAS,
  // so each ordering shows in the first row.
  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  fornecedor(QStringLiteral("00013"), QStringLiteral("MARTE"));
  fornecedor(QStringLiteral("00014"), QStringLiteral("ATLAS"));
  abre();
  f->t[8]->setText(QStringLiteral("12"));
  // The key goes in a variable because a handler may change it, as M_KeyPress does with a key it
  // refuses; it is set to 13 again before the second call.
  int enter = 13;
  f->t_KeyPress(8, enter);
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("00012"));
  EXPECT_EQ(f->L[23]->text(), QStringLiteral("SOLAR"));
  EXPECT_FALSE(f->w[0]->isVisible());

  f->t[8]->setText(QStringLiteral("99"));
  enter = 13;
  f->t_KeyPress(8, enter);
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("00099"));
  EXPECT_TRUE(f->w[0]->isVisible());
  EXPECT_EQ(f->data1->recordset().count(), 3);
  EXPECT_EQ(f->data1->recordset()[0].text(), QStringLiteral("00012"));  // by code
  // The search keeps the names from MA on: MARTE and SOLAR stay and ATLAS drops out, which gives
  // the count of 2.
  f->Text2->setText(QStringLiteral("MA"));
  f->data1->recordset().moveFirst();
  EXPECT_EQ(f->data1->recordset()[QStringLiteral("FORNECEDOR")].text(), QStringLiteral("MARTE"));
  EXPECT_EQ(f->data1->recordset().count(), 2);
  // The double click takes the current row, so one is chosen first. It brings the code alone and
  // closes the list; the name is looked up on Enter.
  f->TABLE1->setCurrentIndex(f->TABLE1->model()->index(0, 0));
  f->TABLE1_DblClick();
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("00013"));
  EXPECT_FALSE(f->w[0]->isVisible());
  EXPECT_EQ(f->L[23]->text(), QStringLiteral("SOLAR"));  // until Enter again

  // The options order the whole list by name or by code.
  for (auto [nome, primeiro] : {std::pair{true, "00014"}, {false, "00012"}}) {
    // True orders by name and false by code, and both bring back the three rows that the search
    // had narrowed to two.
    f->Option_Click(nome);
    f->data1->recordset().moveFirst();
    EXPECT_EQ(f->data1->recordset().count(), 3);
    EXPECT_EQ(f->data1->recordset()[0].text(), QString::fromLatin1(primeiro)) << nome;
  }
}

TEST_F(FormNotas, TheNoticeHidesItselfAfterSixSecondsOrWhenClosed) {
  abre();
  // The ticks are played by calling the handler, so the test waits for no real second: after five
  // the notice still shows, and the sixth hides it and stops the timer.
  f->contador = 0;
  f->Timer2->start();
  f->vbActiveContainer2->show();
  for (int i = 0; i < 5; ++i) f->Timer2_Timer();
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  f->Timer2_Timer();
  EXPECT_FALSE(f->vbActiveContainer2->isVisible());
  EXPECT_FALSE(f->Timer2->isEnabled());
  f->Timer2->start();
  f->vbActiveContainer2_XBoxClick();
  EXPECT_FALSE(f->Timer2->isEnabled());
}

// --- The item line --------------------------------------------------------------------------

TEST_F(FormNotas, TheAmountBoxesTakeDigitsOneCommaAndAPeriodOnlyBeforeIt) {
  abre();
  // Each case is a box's text and the next key. After 1,5 both a comma and a period are refused,
  // 1.2 refuses a second period, and 8, the backspace, passes in an empty box.
  struct Caso {
    const char* texto;
    int tecla;
    bool aceita;
  } casos[] = {{"1", '.', true}, {"1.234", ',', true}, {"1.234,", '5', true}, {"1,5", ',', false},
               {"1,5", '.', false}, {"1.2", '.', false}, {"12", 'a', false}, {"", 8, true}};
  for (const Caso& c : casos) {
    f->M[3]->setText(QString::fromLatin1(c.texto));
    // The handler refuses a key by setting it to 0, hence the copy in a variable.
    int k = c.tecla;
    f->M_KeyPress(3, k);
    EXPECT_EQ(k != 0, c.aceita) << c.texto << " + " << char(c.tecla);
  }
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente abandonar esta nota")).answer(ui::vbNo);
  int esc = 27;
  f->M_KeyPress(3, esc);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("notascmp")), f);
}

TEST_F(FormNotas, TheLineComputesItsTotalsAndIsStoredOnLeavingTheIpiBox) {
  produto("00007");
  abre();
  sai(0, QStringLiteral("L1"));
  sai(12, QStringLiteral("7"));
  // 3 x 2,5 gives the 7,50 expected below; 10% IPI on it gives the 75 cents read back from the
  // table.
  saim(3, QStringLiteral("3"));
  saim(4, QStringLiteral("2,5"));
  EXPECT_EQ(f->M[5]->text(), QStringLiteral("7,50"));
  f->M_GotFocus(7);
  EXPECT_EQ(f->M[7]->text(), QStringLiteral("0"));
  saim(7, QStringLiteral("10"));
  // Zero, not the line's total, because leaving the IPI box has stored the line and emptied the
  // boxes; the ICMS rate reads 18 and the grade stays A for the next item.
  EXPECT_EQ(f->M[8]->text(), QStringLiteral("0,00"));  // the line cleared after its store
  EXPECT_EQ(f->t[12]->text(), QString());
  EXPECT_EQ(f->M[6]->text(), QStringLiteral("18"));
  EXPECT_EQ(f->C->currentText(), QStringLiteral("A"));
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?"), {QStringLiteral("L1")});
  ASSERT_EQ(rs.count(), 1);
  rs.moveFirst();
  const purchasing::ItemNota i = purchasing::leitemnota(rs);
  EXPECT_EQ(i.total, db::Money::fromCents(7'50));
  EXPECT_EQ(i.valoripi, db::Money::fromCents(75));
  EXPECT_EQ(i.classificacao, QStringLiteral("U"));
  EXPECT_EQ(i.avaliacao, QStringLiteral("A"));
  EXPECT_EQ(f->dat->recordset().count(), 1);
  // Storing an item leaves etapa at 1, the request for new totals that Timer1_Timer answers by
  // putting it back to 0.
  EXPECT_EQ(f->etapa, 1);

  // The same product twice: one row, the second entry's values once the
  // user says so (the line stored is not the one on screen).
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  // The period separates thousands and the comma the decimals, so the table gets 1234.5. The row
  // of product 00007 is updated, not joined by a second one.
  itemdalinha("7", "1.234,5", "1");
  EXPECT_EQ(itens(QStringLiteral("L1")), 1);
  EXPECT_EQ(db::toDouble(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [MOVIMENTO COMPRAS]"))), 1234.5);

  // Zero and unreadable quantities and prices.
  saim(3, QStringLiteral(","));
  // A lone comma has no digits and counts as zero.
  EXPECT_EQ(ultima(), QStringLiteral("Quantidade está Zero"));
  // A visible total of 9, to show that a zero price brings the notice and leaves the total as it
  // was instead of computing 3 x 0.
  f->M[5]->setText(QStringLiteral("9"));
  saim(3, QStringLiteral("3"));
  saim(4, QStringLiteral("0"));
  EXPECT_EQ(ultima(), QStringLiteral("Unitário está Zero!"));
  EXPECT_EQ(f->M[5]->text(), QStringLiteral("9,00"));
}

TEST_F(FormNotas, ALineWithoutGradeOrRightOrWithANegativeRateIsNotWritten) {
  produto("00007");
  produto("00008");
  abre();
  sai(0, QStringLiteral("L2"));
  sai(12, QStringLiteral("7"));
  saim(3, QStringLiteral("1"));
  saim(4, QStringLiteral("5"));
  // The save of a note refuses items without a grade, so such a line is already stopped here and
  // gets no row.
  f->C->setCurrentText(QString());
  saim(7, QStringLiteral("0"));
  EXPECT_TRUE(ultima().startsWith(QStringLiteral("Por Favor Faça a Avaliação antes de Continuar!")));
  EXPECT_EQ(ultima().count(QChar(13)), 5);
  EXPECT_EQ(itens(QStringLiteral("L2")), 0);
  f->C->setCurrentIndex(1);

  // The refusal keeps the line in its boxes, so the same leave works once the right is back,
  // without typing again.
  direitos(testsupport::Concessao().gravar(false));
  saim(7, QStringLiteral("0"));
  EXPECT_EQ(ultima(), QStringLiteral("Você Não Esta Autorizado a gravar!"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("00007"));
  direitos(testsupport::Concessao());
  saim(7, QStringLiteral("0"));
  EXPECT_EQ(itens(QStringLiteral("L2")), 1);
  EXPECT_EQ(f->C->currentText(), QStringLiteral("B"));  // kept for the next line
  // 00007 is in batch L2 by now, so entering it again is an alteration and needs the other right.
  direitos(testsupport::Concessao().alterar(false));
  itemdalinha("7", "2", "5");
  EXPECT_EQ(ultima(), QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  direitos(testsupport::Concessao());

  // A negative rate from a caller clears the line; etapa 2 holds the timer.
  f->etapa = 2;
  // The -1 empties the boxes without storing a row; the next line, the same with rate 0, is stored
  // and makes two. With etapa at 2 the store does not set it to 1.
  itemdalinha("8", "1", "5", "-1");
  EXPECT_EQ(itens(QStringLiteral("L2")), 1);
  EXPECT_EQ(f->t[12]->text(), QString());
  itemdalinha("8", "1", "5");
  EXPECT_EQ(itens(QStringLiteral("L2")), 2);
  EXPECT_EQ(f->etapa, 2);

  // A write the database refuses keeps the line in its boxes.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO COMPRAS"));
  // Set to 0 so that the check below can show that a failed store asks for no new totals.
  f->etapa = 0;
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  itemdalinha("8", "4", "5");
  EXPECT_TRUE(ultima().startsWith(QStringLiteral("Erro: "))) << ultima().toStdString();
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("00008"));
  EXPECT_EQ(f->M[3]->text(), QStringLiteral("4"));
  EXPECT_EQ(f->etapa, 0);
}

// --- Totals ---------------------------------------------------------------------------------

TEST_F(FormNotas, TheTimerRecomputesTheTotalsOfTheBatchOncePerRequest) {
  // Arguments after the code: quantity, price, ICMS rate, IPI rate and taxable percentage. The
  // base is 100 + 50% of 50 = 125, the ICMS 18 + 12% of 25 = 21, the products 150, the IPI 10% of
  // 100 = 10 and the note 160.
  linha(QStringLiteral("B1"), "00001", 1, 100, 18, 10, 100);
  linha(QStringLiteral("B1"), "00002", 1, 50, 12, 0, 50);
  abre();
  // Set without leaving the box, so no note is looked up and the batch is merely the one the timer
  // reads.
  f->t[0]->setText(QStringLiteral("B1"));
  f->M[10]->setText(QStringLiteral("33"));
  f->Timer1_Timer();  // no request
  EXPECT_EQ(f->M[10]->text(), QStringLiteral("33,00"));
  // Entering this box makes the request; the tick that answers it puts etapa back to 0, so further
  // ticks recompute nothing.
  f->t_GotFocus(15);
  f->Timer1_Timer();
  EXPECT_EQ(f->etapa, 0);
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("125,00"));
  const std::pair<int, qint64> esperados[] = {{9, 21}, {12, 150}, {14, 10}, {15, 160}, {10, 0}, {13, 0}, {11, 0}};
  for (auto [i, v] : esperados) EXPECT_EQ(valor(i), db::Money::fromUnits(v)) << i;
  EXPECT_EQ(f->M[15]->text(), QStringLiteral("160,00"));

  f->t[0]->setText(QStringLiteral("VAZIO"));
  f->etapa = 1;
  f->Timer1_Timer();
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("0,00"));
  for (int i : {9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(valor(i), db::Money()) << i;
}

// --- The grid and the print -----------------------------------------------------------------

TEST_F(FormNotas, TheGridEditsTheIpiRateAloneAndItsDoubleClickDeletesOrLoadsTheRow) {
  linha(QStringLiteral("G1"), "00001", 3, 10, 18, 5);
  linha(QStringLiteral("G1"), "00002", 1, 50);
  abre();
  f->t[0]->setText(QStringLiteral("G1"));
  f->t_GotFocus(1);
  ASSERT_EQ(f->dat->recordset().count(), 2);
  for (int c = 0; c < 12; ++c)
    EXPECT_EQ(bool(f->grd->model()->flags(f->grd->model()->index(0, c)) & Qt::ItemIsEditable), c == 8) << c;

  // Without the right the double click shows the notice and still loads the row into the boxes.
  direitos(testsupport::Concessao().excluir(false));
  f->grd->setCurrentIndex(f->grd->model()->index(0, 0));
  f->grd_DblClick();
  EXPECT_EQ(ultima(), QStringLiteral("Vc não tem autorização para Excluir!"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("00001"));
  EXPECT_EQ(f->M[3]->text(), QStringLiteral("3"));
  EXPECT_EQ(f->M[7]->text(), QStringLiteral("5"));
  EXPECT_EQ(f->C->currentText(), QStringLiteral("A"));

  direitos(testsupport::Concessao());
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  f->grd->setCurrentIndex(f->grd->model()->index(1, 0));
  f->grd_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(QStringLiteral("G1")), 1);
  EXPECT_EQ(testsupport::acoesauditadas(Legenda).last(), QStringLiteral("Excluiu : G1, "));
  // The remaining row is 3 x 10 = 30; the deletion has already taken the other row's 50 out of the
  // total, with no tick played here.
  EXPECT_EQ(valor(12), db::Money::fromUnits(30));

  // An item in stock is neither deleted nor loaded.
  baixa(QStringLiteral("G1"), "00001");
  // The stock entry was written past the grid, so its rows are read again before the click, and
  // the product box is emptied so that a load would show.
  f->dat->refresh();
  f->t[12]->clear();
  f->grd->setCurrentIndex(f->grd->model()->index(0, 0));
  f->grd_DblClick();
  EXPECT_EQ(f->t[12]->text(), QString());
  EXPECT_EQ(itens(QStringLiteral("G1")), 1);
}

TEST_F(FormNotas, ThePrintClearsTheRequestAndSelectsTheBatchWhateverItsQuotes) {
  // A quote in the batch would end the text of the selection formula early, so the form doubles
  // it: A'B becomes 'A''B'.
  linha(QStringLiteral("A'B"), "00001", 1, 10);
  linha(QStringLiteral("OUTRO"), "00002", 1, 10);
  abre();
  // A leftover of an earlier print: the request is shared by the whole program, so the form has to
  // clear it before it fills in its own.
  common::relatorio().formula1 = QStringLiteral("velha='x'");
  f->t[0]->setText(QStringLiteral("A'B"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->impr_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.formula1, QString());
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("cms00001"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Notas de Compras"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{MOVIMENTO COMPRAS.LOTE}= 'A''B'"));
  // The report is printed with the very selection the form built, so the absence of PRODUTO 00002
  // shows that the formula picks one batch.
  const QString texto = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao);
  EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTO 00001"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("PRODUTO 00002")));
}

// --- Loading and the order ------------------------------------------------------------------

TEST_F(FormNotas, ASavedNoteLoadsWithItsNullsInstalmentsItemsAndTotals) {
  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  purchasing::NotaCompra n;
  n.lote = QStringLiteral("P045");
  n.nota = QStringLiteral("123");
  n.fornecedor = QStringLiteral("00012");
  n.freteporconta = QStringLiteral("9");
  n.cancelada = true;
  n.observacoes = QStringLiteral("MOTIVO DO CANCELAMENTO");
  purchasing::escrevenota(bnc(), n);
  // A payable's code is the note number padded to nine digits, the batch and the instalment's
  // letter: 000000123 + P045 + A. C is left out to make a gap.
  for (const char* letra : {"A", "B", "D"})
    bnc().execute(
        QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, [DATA VENCIMENTO], [VALOR DESTA PARCELA]) VALUES (?, ?, ?)"),
        {QStringLiteral("000000123P045") + QString::fromLatin1(letra), QDateTime(QDate(2024, 4, 5), QTime()),
         QVariant::fromValue(db::Money::fromUnits(40))});
  linha(QStringLiteral("P045"), "00001", 1, 100, 18, 10);
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET [NUMERO NOTA] = ?"), {QStringLiteral("123")});
  abre();
  sai(0, QStringLiteral("p045"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("123"));
  EXPECT_EQ(f->L[23]->text(), QStringLiteral("SOLAR"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("0,00"));        // VALOR  PRIMEIRA null
  EXPECT_EQ(f->M[2]->text(), QStringLiteral("0,00"));  // VALOR TERCEIRA null
  EXPECT_TRUE(f->OP[1]->isChecked());               // "Dest"
  EXPECT_TRUE(f->Check1->isChecked());
  // Date box and value box of the instalments A to F. The box numbers do not follow the letters,
  // so the pairs must be kept together; rows 0, 1 and 3 are A, B and D.
  const int letras[6][2] = {{24, 21}, {23, 20}, {25, 24}, {29, 23}, {28, 22}, {30, 25}};
  for (int i = 0; i < 6; ++i) {
    const bool existe = i == 0 || i == 1 || i == 3;
    EXPECT_EQ(f->t[letras[i][0]]->text(), existe ? QStringLiteral("05/04/2024") : QString()) << i;
    EXPECT_EQ(valor(letras[i][1]), existe ? db::Money::fromUnits(40) : db::Money()) << i;
  }
  // This note's payables are stored already, A among them, so the button that launches them is
  // off.
  EXPECT_FALSE(f->CommandXPFree3->isEnabled());
  EXPECT_EQ(f->dat->recordset().count(), 1);
  EXPECT_EQ(valor(15), db::Money::fromUnits(110));

  // "Nova Nota" leaves nothing of it: neither its supplier nor its items.
  f->arquivoimportado = purchasing::ArquivoNota{QStringLiteral("/x/nfe.xml"), QStringLiteral("nfe.xml")};
  f->nova_Click();
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->L[23]->text(), QString());
  EXPECT_EQ(f->dat->recordset().count(), 0);
  // Left set, the file of this note would be stored with the next one that is saved.
  EXPECT_FALSE(f->arquivoimportado);
  // Loading again brings the item back: a new note clears the screen and deletes nothing.
  sai(0, QStringLiteral("P045"));
  EXPECT_EQ(f->dat->recordset().count(), 1);

  // A note without items says so.
  n.lote = QStringLiteral("P046");
  purchasing::escrevenota(bnc(), n);
  sai(0, QStringLiteral("P046"));
  EXPECT_EQ(ultima(), QStringLiteral("Não Existe Iténs Nesta Nota!"));
}

TEST_F(FormNotas, ACodeWithoutANoteStartsOneFromItsOrderOrEmpty) {
  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  purchasing::PedidoCompra p;
  p.codigo = QStringLiteral("70");
  p.fornecedor = QStringLiteral("00012");
  p.transportadora = QStringLiteral("RAPIDO");
  p.frete = db::Money::fromUnits(15);
  purchasing::gravapedido(bnc1(), p, podetudo(), testpedidos::Agora);
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("PRODUTO"));
  purchasing::gravaitem(bnc1(), QStringLiteral("70"), item("00001", 2, 10), QString());
  abre();
  // Left twice, because the second leave finds the items already copied and must not add them
  // again; the count stays 1.
  for (int vez = 0; vez < 2; ++vez) sai(0, QStringLiteral("70"));
  EXPECT_EQ(itens(QStringLiteral("70")), 1);
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("00012"));
  EXPECT_EQ(f->L[23]->text(), QStringLiteral("SOLAR"));
  EXPECT_EQ(f->t[16]->text(), QStringLiteral("RAPIDO"));
  EXPECT_EQ(valor(16), db::Money::fromUnits(15));
  EXPECT_EQ(valor(12), db::Money::fromUnits(20));  // from the copied items
  EXPECT_EQ(f->dat->recordset().count(), 1);

  // Without the right to save nothing is copied.
  direitos(testsupport::Concessao().gravar(false));
  // The copied items go first, so that a copy made without the right would be counted.
  bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO COMPRAS]"));
  sai(0, QStringLiteral("70"));
  EXPECT_EQ(ultima(), QStringLiteral("Você Não Esta Autorizado a gravar!"));
  EXPECT_EQ(itens(QStringLiteral("70")), 0);

  // No order: the code and the note number stay, the rest is cleared.
  linha(QStringLiteral("N1"), "00005", 1, 10);
  // The typed number must survive: N1 has an item but neither note nor order, so just the other
  // boxes are cleared.
  f->t[1]->setText(QStringLiteral("555"));
  sai(0, QStringLiteral("N1"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("N1"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("555"));
  EXPECT_EQ(f->t[8]->text(), QString());
  EXPECT_EQ(f->L[23]->text(), QString());
  EXPECT_EQ(f->dat->recordset().count(), 1);
}

TEST_F(FormNotas, TheArrowsWalkTheOrdersRoundInTheOrderOfTheirCode) {
  for (const char* codigo : {"30", "10", "20"}) pedido(QString::fromLatin1(codigo));
  abre();
  // Opening stands on the first order, 10: forward gives 20 and, after reopening, back wraps round
  // to 30.
  f->direc_Click(1);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("20"));
  h.form().closeForm();
  abre();
  f->direc_Click(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("30"));
  h.form().closeForm();
  abre();
  // From the last order, 30, forward wraps to 10.
  f->rspedidocompra.moveLast();
  f->direc_Click(1);
  // After an order without a note the arrows stay on it.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10"));
  f->direc_Click(1);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10"));
}

// --- Wiring ---------------------------------------------------------------------------------

TEST_F(FormNotas, TheMenuButtonsAndKeysReachTheirHandlers) {
  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  abre();
  EXPECT_EQ(ui::forms().formatual(), f);
  // Typed and entered through the harness, so the signal connections are tested and not just the
  // handlers; settle lets queued events run before the result is read.
  h.type(QStringLiteral("t(8)"), QStringLiteral("12"));
  h.pressEnter();
  h.settle();
  EXPECT_EQ(f->L[23]->text(), QStringLiteral("SOLAR"));
  f->t[12]->setFocus();
  h.settle();
  // In the product box Escape moves on to box 15 instead of asking to give the note up.
  h.pressKey(Qt::Key_Escape);
  h.settle();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(15)"));
  f->t[5]->setText(QStringLiteral("X"));
  f->M[3]->setText(QStringLiteral("7"));
  f->nova->trigger();
  EXPECT_EQ(f->t[5]->text(), QString());
  EXPECT_EQ(f->M[3]->text(), QStringLiteral("0"));
  // The REDF form is the fiscal area's: a stand-in of its name here.
  ui::forms().registerForm(QStringLiteral("arqredf"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("arqredf")); });
  h.dialogs().expectModal(QStringLiteral("arqredf"));
  f->criaredf->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente abandonar esta nota")).answer(ui::vbYes);
  int esc = 27;
  // On an arrow button Escape asks, and Yes unloads the form. From here f must not be used, so the
  // check goes by name.
  f->direc_KeyPress(1, esc);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("notascmp")), nullptr);
}

// --- Saving -------------------------------------------------------------------------------

class SalvaNotaForm : public FormNotas {
 protected:
  void SetUp() override {
    FormNotas::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre5"), QStringLiteral("AVALIACAO DE FORNECEDOR")}});
    // The supplier, cost centre and product that preenche() refers to; a save that finds the first
    // or the second missing is refused.
    fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
    bnc().execute(QStringLiteral("INSERT INTO [SECCAO DE CUSTO] (CODIGO, [HISTÓRICO]) VALUES (?, ?)"),
                  {QStringLiteral("C1"), QStringLiteral("OFICINA")});
    produto("00001");
  }
  // The boxes of a note of that batch with one graded item stored.
  void preenche(const QString& lote) {
    // The item goes straight into the table and the boxes are set without leaving them, so no
    // look-up changes what a test has put there.
    linha(lote, "00001", 2, 5);
    f->t[0]->setText(lote);
    f->t[1]->setText(QStringLiteral("123"));
    f->t[3]->setText(QStringLiteral("10/01/2024"));
    f->t[4]->setText(QStringLiteral("C1"));
    f->t[7]->setText(QStringLiteral("1102"));
    f->t[8]->setText(QStringLiteral("00012"));
    f->t[22]->setText(QStringLiteral("11/01/2024"));
    f->t[15]->setText(QStringLiteral("0"));
    f->M[26]->setText(QStringLiteral("0"));
    f->M[27]->setText(QStringLiteral("0"));
    // With a file in place a save also writes to arquivos compras, which gives the tests something
    // to look for behind bnc1() too.
    f->arquivoimportado = purchasing::ArquivoNota{QStringLiteral("/x/nfe.xml"), QStringLiteral("nfe.xml")};
  }
  void confirma() { h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados?")).answer(ui::vbYes); }
  qint64 conta(const QString& sql, const db::Connection& c) { return db::toInteger(c.scalar(sql)); }
  bool nadagravado() {
    // Looks behind both connections. The item rows exist beforehand, so for them it is the note
    // number, filled in by the save, that tells.
    return conta(QStringLiteral("SELECT COUNT(*) FROM COMPRAS"), bnc()) == 0 &&
           conta(QStringLiteral("SELECT COUNT(*) FROM [arquivos compras]"), bnc1()) == 0 &&
           conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] IS NOT NULL"), bnc()) == 0 &&
           conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]"), bnc()) == 0;
  }
};

TEST_F(SalvaNotaForm, EachRefusalStopsTheSaveWithItsMessageAndWritesNothing) {
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QString mensagem;  // "" for a refusal without a message
  };
  // Each case sets up one reason for refusal. Those that call confirma() are refused after the
  // question; the others do not script it. The lambdas read f when they run, so the table can be
  // built before the form opens.
  const Caso casos[] = {
      {"no right", [&] { direitos(testsupport::Concessao().gravar(false)); },
       QStringLiteral("Você Não Esta Autorizado a Gravar!")},
      {"blank cost centre", [&] { f->t[4]->setText(QStringLiteral("  ")); },
       QStringLiteral("Por Favor Selecione o centro de Custo!!")},
      {"unknown cost centre", [&] { f->t[4]->setText(QStringLiteral("ZZ")); }, QStringLiteral("Centro de Custo Não Cadastro!")},
      {"dot and No", [&] { f->t[4]->setText(QStringLiteral(".")); }, QString()},
      {"a sale's CFOP", [&] { f->t[7]->setText(QStringLiteral(" 6102")); },
       QStringLiteral("O CFOP 6102 é de saída (começa com 5, 6 ou 7) e esta é uma nota de entrada: digite o CFOP de entrada "
                      "(começa com 1, 2 ou 3) antes de salvar!")},
      {"no batch",
       [&] {
         confirma();
         f->t[0]->clear();
       },
       QStringLiteral("Sem o Código do Pedido/Lote!! Impossivel Salvar")},
      {"no note number",
       [&] {
         confirma();
         f->t[1]->clear();
       },
       QStringLiteral("Sem o Número da Nota!! Impossivel Salvar")},
      {"no receipt date",
       [&] {
         confirma();
         f->t[22]->clear();
       },
       QStringLiteral("Sem a Data de Recebimento!! Impossivel Salvar")},
      {"an item without evaluation",
       [&] {
         confirma();
         bnc().execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET AVALIACAO = NULL"));
       },
       QStringLiteral("Impossivel Lançar Existem Itens sem Avaliação Retorne e Avalie os Produtos Por Favor!")},
      {"an order without the alter right",
       [&] {
         confirma();
         // With an order stored for the batch the save needs the alter right as well as the save
         // right.
         ASSERT_EQ(pedido(QStringLiteral("P045")).resultado, purchasing::ResultadoPedido::Gravado);
         direitos(testsupport::Concessao().alterar(false));
       },
       QStringLiteral("Você Não Esta Autorizado a Alterar!")},
      {"a supplier deleted since it was typed",
       [&] {
         confirma();
         // This case has to stay last: preenche() types 00012 but does not store the supplier
         // again.
         ASSERT_TRUE(registers::excluifornecedor(bnc(), QStringLiteral("00012")));
       },
       QStringLiteral("Fornecedor 00012 Não Cadastrado!\rImpossivel Salvar!")},
  };
  abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    preenche(QStringLiteral("P045"));
    c.prepara();
    // Counted before the click so that a silent refusal reads as empty and not as the message of
    // the case before.
    const qsizetype antes = h.dialogs().messages().size();
    f->sav_Click();
    const QStringList m = h.dialogs().messages().mid(antes);
    EXPECT_EQ(m.isEmpty() ? QString() : m.last(), c.mensagem);
    EXPECT_TRUE(nadagravado());
    direitos(testsupport::Concessao());
  }
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("C1"));
}

TEST_F(SalvaNotaForm, TheSaveEntersTheStockOnceThenCancelsWithAReasonOfFifteenCharacters) {
  abre();
  preenche(QStringLiteral("P045"));
  f->t[15]->setText(QStringLiteral("abc"));  // an ICMS base that is no number: its step's error, the rest saved
  confirma();
  f->sav_Click();
  // The error box is recorded among the questions, not the messages, and the save goes on after it
  // to the stock, the file and the note.
  EXPECT_TRUE(h.dialogs().questions().contains(QStringLiteral("Erro na linha 1270 13 - Tipos incompatíveis")))
      << h.dialogs().questions().join(u'|').toStdString();
  EXPECT_EQ(ultima(), QStringLiteral("Terminado!"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]"), bnc()), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [arquivos compras]"), bnc1()), 1);
  const std::optional<purchasing::NotaCompra> n = purchasing::lenota(bnc(), QStringLiteral("P045"));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->emissao, QDateTime(QDate(2024, 1, 10), QTime(9, 30)));
  EXPECT_FALSE(n->baseicms);

  f->Check1->setChecked(true);
  // The reason is measured without its outer blanks: the first has 17 characters but 13 after
  // trimming and is refused, the second has exactly 15 and passes.
  for (const char* motivo : {"  CATORZE LETRA  ", "QUINZE LETRAS X"}) {
    f->Text1->setPlainText(QString::fromLatin1(motivo));
    h.dialogs().expectQuestion(QStringLiteral("Confirma o Cancelamento?")).answer(ui::vbYes);
    f->sav_Click();
  }
  const QStringList m = h.dialogs().messages();
  EXPECT_EQ(m[m.size() - 2], QStringLiteral("Entre uma descrição de Cancelamento com no minimo 15 digitos!"));
  EXPECT_EQ(m.last(), QStringLiteral("Nota Fiscal Cancelada com sucesso! No entanto Você deverá dar baixa nos produtos do estoque."));
  EXPECT_TRUE(purchasing::lenota(bnc(), QStringLiteral("P045"))->cancelada);
  EXPECT_EQ(purchasing::lenota(bnc(), QStringLiteral("P045"))->observacoes, QStringLiteral("QUINZE LETRAS X"));
  // The cancellation writes no stock movement of its own: the count is that of the first save.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]"), bnc()), 1);
}

// --- Payable instalments -------------------------------------------------------------------

TEST_F(SalvaNotaForm, OkWritesTheDatedInstalmentsOfTheCompanyOnceAndARefusalWritesNone) {
  common::IssuingCompany& e = common::empresa();
  // With two companies the payables are told apart by CNPJ: a row of the other one with the same
  // code, stored below, must be neither counted nor changed.
  e.numeroempresas = 2;
  e.cnpjempresa = QStringLiteral("11.111.111/0001-11");
  const QString outra = QStringLiteral("22.222.222/0001-22");
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, [VALOR DESTA PARCELA], PAGO, CNPJ) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("0000000457A"), QVariant::fromValue(db::Money::fromUnits(1)), true, outra});
  abre();
  // The note's boxes with instalments 1 and 3; the focus leaving the
  // closing panel may start a new note, so each run types them again.
  auto preencheparcelas = [&] {
    // The focus is moved and settled before anything is typed, so that a new note started by it
    // cannot empty the boxes afterwards.
    f->grd->setFocus();
    h.settle();
    f->t[1]->setText(QStringLiteral("45"));
    f->t[0]->setText(QStringLiteral("7"));
    f->t[3]->setText(QStringLiteral("10/01/2024"));
    f->t[8]->setText(QStringLiteral("00012"));
    f->L[23]->setText(QString(45, u'S'));
    f->t[4]->setText(QStringLiteral("C1"));
    f->t[24]->setText(QStringLiteral("10/02/2024"));
    f->M[21]->setText(QStringLiteral("100,50"));
    f->t[25]->setText(QStringLiteral("10/03/2024"));
    f->M[24]->setText(QStringLiteral("50"));
  };
  preencheparcelas();
  auto linhas = [&](const QString& cnpj) {
    return db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR] WHERE CNPJ = ?"), {cnpj}));
  };
  auto ok = [&](int resposta) {
    h.dialogs().expectQuestion(QStringLiteral("Deseja Salvar as Contas a Pagar Agora??")).answer(resposta);
    f->CommandXPFree3_Click();
    return ultima();
  };
  // Yes and No end with the same message, so the count of rows is what tells them apart.
  EXPECT_EQ(ok(ui::vbNo), QStringLiteral("Terminado!!"));
  EXPECT_EQ(linhas(e.cnpjempresa), 0);

  preencheparcelas();
  f->CommandXPFree2_Click();
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  EXPECT_EQ(ok(ui::vbYes), QStringLiteral("Terminado!!"));
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  // Instalment 2 is blank and the third keeps its own letter C, so the codes have a gap.
  const QStringList codigos = {QStringLiteral("0000000457A"), QStringLiteral("0000000457C")};
  EXPECT_EQ(linhas(e.cnpjempresa), 2);
  const std::optional<finance::ContaPagar> a = finance::lecontapagar(bnc(), QStringLiteral("0000000457A"), e.filtrocnpj());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->parcela, db::Money::fromDouble(100.5));
  EXPECT_EQ(a->totalapagar, a->parcela);
  EXPECT_EQ(a->nomecedente, QString(40, u'S'));
  EXPECT_EQ(a->datavencimento.date(), QDate(2024, 2, 10));
  EXPECT_EQ(a->datalancamento.date(), QDate(2024, 1, 10));
  EXPECT_EQ(a->centrocusto, QStringLiteral("C1"));
  // The other company's row of the same key is left as it was.
  const std::optional<finance::ContaPagar> dela =
      finance::lecontapagar(bnc(), QStringLiteral("0000000457A"), db::companyFilter(outra));
  ASSERT_TRUE(dela);
  EXPECT_TRUE(dela->pago);
  EXPECT_EQ(dela->parcela, db::Money::fromUnits(1));

  // Again: the same rows; an instalment paid meanwhile stays paid.
  bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = ? WHERE CNPJ = ?"), {true, e.cnpjempresa});
  // A day later, so that the launch date still being the 10th shows that a repeated launch keeps
  // the first one.
  h.clock().setNow(QDateTime(QDate(2024, 1, 11), QTime(9, 30)));
  preencheparcelas();
  EXPECT_EQ(ok(ui::vbYes), QStringLiteral("Terminado!!"));
  EXPECT_EQ(linhas(e.cnpjempresa), 2);
  EXPECT_TRUE(finance::lecontapagar(bnc(), QStringLiteral("0000000457C"), e.filtrocnpj())->pago);
  EXPECT_EQ(finance::lecontapagar(bnc(), QStringLiteral("0000000457A"), e.filtrocnpj())->datalancamento.date(),
            QDate(2024, 1, 10));

  // Refusals write nothing, the earlier instalments included.
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QString mensagem;
  };
  const Caso recusas[] = {
      {"no alter right at instalment 3",
       [&] {
         // Note 46: A and B would be new, C is stored.
         f->t[1]->setText(QStringLiteral("46"));
         f->t[23]->setText(QStringLiteral("10/02/2024"));
         f->M[20]->setText(QStringLiteral("20"));
         bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, CNPJ) VALUES (?, ?)"),
                       {QStringLiteral("0000000467C"), e.cnpjempresa});
         direitos(testsupport::Concessao().alterar(false));
       },
       QStringLiteral("Você Não Esta Autorizado a Alterar!")},
      {"a value that is no amount", [&] { f->M[24]->setText(QStringLiteral("abc")); }, QStringLiteral("Valor Inválido!")},
      {"an emission that is no date", [&] { f->t[3]->setText(QStringLiteral("31/02/2024")); }, QStringLiteral("Data Inválida!")},
  };
  for (const Caso& c : recusas) {
    SCOPED_TRACE(c.nome);
    preencheparcelas();
    // A new value for instalment 1 that must not be stored. The refusal comes from something else,
    // and finding 100,50 still in 0000000457A shows that no part was written; for note 46 the
    // count of rows shows it.
    f->M[21]->setText(QStringLiteral("999"));
    c.prepara();
    f->CommandXPFree2_Click();
    EXPECT_EQ(ok(ui::vbYes), c.mensagem);
    EXPECT_TRUE(f->vbActiveContainer1->isVisible());
    EXPECT_EQ(linhas(e.cnpjempresa), 3);  // 0000000457A, 0000000457C and the stored 0000000467C
    EXPECT_EQ(finance::lecontapagar(bnc(), QStringLiteral("0000000457A"), e.filtrocnpj())->parcela, db::Money::fromDouble(100.5));
    direitos(testsupport::Concessao());
  }

  // A dated instalment whose value box shows 0,00 (emptied) is written with value 0.
  preencheparcelas();
  f->t[29]->setText(QStringLiteral("10/04/2024"));  // instalment D
  f->M[23]->setText(QString());
  EXPECT_EQ(f->M[23]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(ok(ui::vbYes), QStringLiteral("Terminado!!"));
  const std::optional<finance::ContaPagar> zero = finance::lecontapagar(bnc(), QStringLiteral("0000000457D"), e.filtrocnpj());
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->parcela, db::Money());

  // A loaded note with instalment A only shows them; a new note, or a
  // loaded one without instalment A, may launch them again.
  f->CommandXPFree3->setEnabled(false);
  // The button is switched off by hand first, so that finding it on proves the new note did it;
  // the loaded note P047 is tested the same way.
  f->nova_Click();
  EXPECT_TRUE(f->CommandXPFree3->isEnabled());
  purchasing::NotaCompra n;
  n.lote = QStringLiteral("P047");
  n.nota = QStringLiteral("9");
  purchasing::escrevenota(bnc(), n);
  f->CommandXPFree3->setEnabled(false);
  sai(0, QStringLiteral("P047"));
  EXPECT_TRUE(f->CommandXPFree3->isEnabled());
}

TEST_F(SalvaNotaForm, TheOrdersTermFillsTheInstalmentsAndReachesThePayablesToTheCent) {
  struct Parcela {
    QDate vencimento;
    qint64 centavos;
  };
  struct Caso {
    const char* codigo;
    std::vector<const char*> dias;  // the order's days boxes, first on
    double valor;                   // its one item's price, the order value
    std::vector<Parcela> parcelas;  // the payables A on
  };
  // The payments are in cents and add up to the order: 25100 + 24967 + 24967 + 24966 = 100000. The
  // days count from 10 January 2024, so 30 gives 9 February and 60, over a leap February, 10
  // March.
  const Caso casos[] = {
      {"P30", {"30"}, 1234.56, {{QDate(2024, 2, 9), 123456}}},
      {"P4", {"30", "60", "90", "120"}, 1000,
       {{QDate(2024, 2, 9), 25100}, {QDate(2024, 3, 10), 24967}, {QDate(2024, 4, 9), 24967}, {QDate(2024, 5, 9), 24966}}},
  };
  abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QString::fromLatin1(c.codigo);
    // The order as its form leaves it: due dates from the days, the values
    // from the order value.
    purchasing::PedidoCompra p;
    p.codigo = codigo;
    p.fornecedor = QStringLiteral("00012");
    for (size_t i = 0; i < c.dias.size(); ++i) p.condicoes[i] = QString::fromLatin1(c.dias[i]);
    // One entry per days box; just those whose action is Data carry a date, and the rest leave the
    // due date empty.
    const auto vencimentos = purchasing::vencimentosdopedido(testpedidos::Agora, p.condicoes);
    for (size_t i = 0; i < 6; ++i)
      if (vencimentos[i].acao == purchasing::Vencimento::Data) p.vencimentos[i] = vencimentos[i].data.date();
    // Counts the first instalment by itself and takes flags for the other five: the second and
    // third by their due dates, the rest by their days boxes. P30 sets none and gives 1; P4 sets
    // three and gives 4.
    const int n = purchasing::numerodeparcelas({p.vencimentos[1].has_value(), p.vencimentos[2].has_value(),
                                                !p.condicoes[3].isEmpty(), !p.condicoes[4].isEmpty(),
                                                !p.condicoes[5].isEmpty()});
    ASSERT_EQ(n, int(c.parcelas.size()));
    p.valores = purchasing::parcelasdopedido(db::Money::fromDouble(c.valor), n);
    ASSERT_EQ(purchasing::gravapedido(bnc1(), p, podetudo(), testpedidos::Agora).resultado,
              purchasing::ResultadoPedido::Gravado);
    ASSERT_EQ(purchasing::gravaitem(bnc1(), codigo, item("00001", 1, c.valor), QString()),
              purchasing::ResultadoItem::Gravado);

    // The order's term in the note's boxes: made from the order, and loaded
    // again once saved while its payables are not launched.
    auto confere = [&] {
      // All six instalments are checked, so that one beyond the term must be blank and zero; the
      // first three also show in a second set of boxes.
      for (size_t i = 0; i < 6; ++i) {
        const bool tem = i < c.parcelas.size();
        const QString data = tem ? c.parcelas[i].vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        const db::Money v = db::Money::fromCents(tem ? c.parcelas[i].centavos : 0);
        EXPECT_EQ(f->t[purchasing::notascmp::vencimentos[i]]->text(), data) << i;
        EXPECT_EQ(valor(purchasing::notascmp::valores[i]), v) << i;
        if (i < 3) {
          EXPECT_EQ(f->t[9 + int(i)]->text(), data) << i;
          EXPECT_EQ(valor(int(i)), v) << i;
        }
      }
    };
    sai(0, codigo);
    confere();
    f->t[1]->setText(QStringLiteral("77"));
    f->t[4]->setText(QStringLiteral("C1"));
    f->t[7]->setText(QStringLiteral("1102"));
    f->t[22]->setText(QStringLiteral("10/01/2024"));
    // Opening and closing the panel keeps what was typed.
    f->CommandXPFree2_Click();
    h.settle();
    f->CommandXPFree4_Click();
    f->grd->setFocus();
    h.settle();
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("77"));
    confirma();
    f->sav_Click();
    EXPECT_EQ(ultima(), QStringLiteral("Terminado!"));
    sai(0, codigo);
    confere();
    f->CommandXPFree2_Click();
    h.dialogs().expectQuestion(QStringLiteral("Deseja Salvar as Contas a Pagar Agora??")).answer(ui::vbYes);
    f->CommandXPFree3_Click();
    EXPECT_EQ(ultima(), QStringLiteral("Terminado!!"));

    // Added up over the rows found, the instalments must give the order value to the cent; a
    // rounding error in the split would show here.
    db::Money soma;
    for (size_t i = 0; i < 6; ++i) {
      const std::optional<finance::ContaPagar> a =
          finance::lecontapagar(bnc(), QStringLiteral("000000077") + codigo + QChar(u'A' + int(i)), {});
      ASSERT_EQ(a.has_value(), i < c.parcelas.size()) << i;
      if (!a) continue;
      EXPECT_EQ(a->datavencimento.date(), c.parcelas[i].vencimento) << i;
      EXPECT_EQ(a->parcela, db::Money::fromCents(c.parcelas[i].centavos)) << i;
      EXPECT_EQ(a->totalapagar, a->parcela) << i;
      EXPECT_EQ(a->codigocedente, QStringLiteral("00012"));
      EXPECT_EQ(a->nomecedente, QStringLiteral("SOLAR"));
      EXPECT_EQ(a->centrocusto, QStringLiteral("C1"));
      soma += a->parcela;
    }
    EXPECT_EQ(soma, db::Money::fromDouble(c.valor));
    const std::optional<purchasing::NotaCompra> nota = purchasing::lenota(bnc(), codigo);
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->vencimentos[0], c.parcelas[0].vencimento);
    EXPECT_EQ(nota->valores[0], db::Money::fromCents(c.parcelas[0].centavos));
  }
}

// --- Correction ----------------------------------------------------------------------------

TEST_F(SalvaNotaForm, CorrigirShowsUntilTheTenthOfSeptember2010AndRewritesTheNoteAndItsOrderTogether) {
  h.clock().setNow(QDateTime(QDate(2010, 9, 10), QTime(9, 0)));
  abre();
  EXPECT_TRUE(f->Command1->isVisible());
  h.clock().setNow(QDateTime(QDate(2010, 9, 11), QTime(9, 0)));
  f->Form_Activate();
  EXPECT_FALSE(f->Command1->isVisible());

  ASSERT_EQ(pedido(QStringLiteral("P045")).resultado, purchasing::ResultadoPedido::Gravado);
  preenche(QStringLiteral("P045"));
  f->Combo2->setCurrentIndex(1);
  confirma();
  f->sav_Click();
  ASSERT_TRUE(purchasing::lenota(bnc(), QStringLiteral("P045")));
  // Returns the messages of this correction alone. The question gets no scripted answer and so
  // takes its default.
  auto corrige = [&] {
    h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados?"));  // Yes is the default
    const qsizetype antes = h.dialogs().messages().size();
    f->Command1_Click();
    return h.dialogs().messages().mid(antes);
  };
  f->t[1]->setText(QStringLiteral("124"));
  f->M[15]->setText(QStringLiteral("77"));
  f->M[11]->setText(QStringLiteral("3"));
  // The other model is chosen and must be ignored: 06, saved with index 1, stays.
  f->Combo2->setCurrentIndex(0);
  f->t[15]->setText(QStringLiteral("abc"));  // no number: the base stays
  // A base of 5 is written behind the form, so that it can be seen to survive a box that holds no
  // number.
  bnc().execute(QStringLiteral("UPDATE COMPRAS SET [BASE C ICMS] = ?"), {5.0});
  EXPECT_EQ(corrige(), QStringList{QStringLiteral("Corrigido!")});
  std::optional<purchasing::NotaCompra> n = purchasing::lenota(bnc(), QStringLiteral("P045"));
  EXPECT_EQ(n->nota, QStringLiteral("124"));
  EXPECT_EQ(n->totalnota, db::Money::fromUnits(77));
  EXPECT_EQ(n->icmssubst, db::Money::fromUnits(3));
  EXPECT_EQ(n->baseicms, db::Money::fromUnits(5));
  EXPECT_EQ(n->modelo, QStringLiteral("06"));  // the model stays as saved
  std::optional<purchasing::PedidoCompra> p = purchasing::lepedido(bnc1(), QStringLiteral("P045"));
  EXPECT_EQ(p->nota, QStringLiteral("124"));
  EXPECT_EQ(p->totalpedido, db::Money::fromUnits(77));
  EXPECT_EQ(p->icmssubst, db::Money::fromUnits(3));

  // The order refused: the error, and the note is not corrected either.
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("COMPRAS DE MATERIAIS PEDIDO"));
  // 88 must reach neither side: with the order's table refusing, the note too still reads 77
  // afterwards.
  f->M[15]->setText(QStringLiteral("88"));
  const QStringList m = corrige();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QStringLiteral("Erro: "))) << m[0].toStdString();
  EXPECT_EQ(purchasing::lenota(bnc(), QStringLiteral("P045"))->totalnota, db::Money::fromUnits(77));

  // A note without an order corrects the note alone.
  preenche(QStringLiteral("P046"));
  confirma();
  f->sav_Click();
  // Another value than the one just saved, so that the correction shows in the note.
  f->M[15]->setText(QStringLiteral("66"));
  EXPECT_EQ(corrige(), QStringList{QStringLiteral("Corrigido!")});
  EXPECT_EQ(purchasing::lenota(bnc(), QStringLiteral("P046"))->totalnota, db::Money::fromUnits(66));
}

}  // namespace
