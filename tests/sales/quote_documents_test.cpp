// The documents that follow a quote: the fiscal notes of series U and A
// opened on it, the withdrawal order of an approved quote and the tabs of
// the quote's electronic notes and service invoices.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "approval_fixture.h"
#include "common/issuing_company.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/widgets/data_grid.h"

namespace {

// Stands in for a form of another area: records the note mode it loaded in
// and keeps its code box t(0).
class Registro : public ui::FormBase {
 public:
  explicit Registro(const QString& nome) : ui::FormBase(nome) {
    caixa = new QLineEdit(this);
    caixa->setObjectName(QStringLiteral("t(0)"));
    (new QVBoxLayout(this))->addWidget(caixa);
  }
  // The mode is copied at load time, so a later change of the shared tiponota does not alter what
  // the test reads back from this form.
  void Form_Load() override { modocarregado = common::shared().tiponota; }
  QLineEdit* caixa = nullptr;
  // -1 is neither the 0 a test resets tiponota to nor the modes 1 and 2 it expects, so a form
  // whose Form_Load did not run fails the comparison.
  int modocarregado = -1;
};

class QuoteDocuments : public QuoteApproval {
 protected:
  // The base class sets up first. The factories capture the pointer nome by value; it points to a
  // string literal, so they can still run long after the loop has ended.
  void SetUp() override {
    QuoteApproval::SetUp();
    for (const char* nome : {"pedidos", "ordemretira"})
      ui::forms().registerForm(QString::fromLatin1(nome),
                               [nome] { return std::make_unique<Registro>(QString::fromLatin1(nome)); });
  }
  // The cast holds just for the two names SetUp registers, since their factories make a Registro.
  // A form that is not loaded gives nullptr, which the cast passes on and the tests check for.
  Registro* carregado(const char* nome) { return static_cast<Registro*>(ui::forms().loaded(QString::fromLatin1(nome))); }
  // The table name is put into the SQL text because a placeholder cannot stand for one; the values
  // are bound. Each row belongs to the quote 0001224001.
  void notas(const char* numero, const char* tabela, bool status, const char* cnpj) {
    bnc().execute(QStringLiteral("INSERT INTO %1 ([NUMERO DA NOTA], [NOSSO PEDIDO], status, cnpj, [DATA EMISSAO]) "
                                 "VALUES (?, '0001224001', ?, ?, ?)")
                      .arg(QString::fromLatin1(tabela)),
                  {QString::fromLatin1(numero), status, QString::fromLatin1(cnpj), QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
  }
};

TEST_F(QuoteDocuments, WithoutTheSeriesURightNeitherSeriesOpens) {
  // A series A grant alone does not do.
  testsupport::concede(QStringLiteral("pedidos"),
                       testsupport::Concessao().item(QStringLiteral("Notas Fiscais de Vendas Serie A")));
  abre();
  // Both actions are triggered on the same open form, so the first refusal must leave it open and
  // usable for the second.
  for (QAction* item : {f->nfi, f->seriea}) {
    SCOPED_TRACE(item->objectName().toStdString());
    h.dialogs().expectMessage(QStringLiteral("Sem autorização para Emitir Notas Fiscais!\rContate o Administrador do Sistema."));
    item->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(carregado("pedidos"), nullptr);
    EXPECT_TRUE(f->isVisible());
  }
}

TEST_F(QuoteDocuments, TheNoteFormLoadsInTheSeriesModeWithTheQuoteAndTheQuoteFormCloses) {
  testsupport::concede(QStringLiteral("pedidos"),
                       testsupport::Concessao().item(QStringLiteral("Notas Fiscais de Vendas Serie U")));
  struct Caso {
    const char* item;
    int modo;
  } casos[] = {{"nfi", 1}, {"seriea", 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    // Back to 0 on each pass, so that the second case cannot pass on a mode left over from the
    // first.
    common::shared().tiponota = 0;
    // The quote form is opened anew for each case, because opening the note form unloads it.
    abre();
    f->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
    Registro* nota = carregado("pedidos");
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->modocarregado, c.modo);
    EXPECT_EQ(nota->caixa->text(), QStringLiteral("0001224001"));
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("avulsos")), nullptr);
    // Unloaded so that the next case gets a new Registro, whose Form_Load records the mode of that
    // case.
    ui::forms().unload(QStringLiteral("pedidos"));
  }
}

TEST_F(QuoteDocuments, AnApprovedQuoteOpensItsWithdrawalOrderAndTheFormStays) {
  abre();
  f->chk->setChecked(true);
  h.dialogs().expectMessage(
      QStringLiteral("Sem autorização para Emitir Ordems de Retirada!\rContate o Administrador do Sistema."));
  f->orderdere_Click();
  EXPECT_EQ(carregado("ordemretira"), nullptr);

  // The right is granted while the form is already open: the second click must find it without the
  // form being loaded again.
  testsupport::concede(QStringLiteral("ordemretira"), testsupport::Concessao().item(QStringLiteral("Ordens de Retirada")));
  f->orderdere_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_NE(carregado("ordemretira"), nullptr);
  // The order form is handed the quote through the shared codigoselecionado, whereas the note form
  // gets it in its box t(0).
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("0001224001"));
  EXPECT_NE(ui::forms().loaded(QStringLiteral("avulsos")), nullptr);
}

TEST_F(QuoteDocuments, TheTabsListTheCompanysIssuedNotesOfTheirKind) {
  common::empresa().numeroempresas = 2;
  common::empresa().cnpjempresa = QStringLiteral("111");
  // Of these five rows two should be listed: 10 among the notes and 20 among the service invoices.
  // 11 drops out for its cnpj, 12 and 21 for their false status.
  notas("10", "NOTAS", true, "111");
  notas("11", "NOTAS", true, "222");
  notas("12", "NOTAS", false, "111");
  notas("20", "NOTAS1", true, "111");
  notas("21", "NOTAS1", false, "111");
  abre();
  // The tabs are looked up by the grid they hold, so the test does not depend on their order.
  const int nfe = f->SSTab1->indexOf(f->DataGrid1);
  const int nfse = f->SSTab1->indexOf(f->DataGrid3);
  EXPECT_EQ(f->SSTab1->tabText(nfe), QStringLiteral("NFE"));
  EXPECT_EQ(f->SSTab1->tabText(nfse), QStringLiteral("NFSE"));
  // The service tab comes first so that each later switch really changes the index; QTabWidget
  // signals a change of tab just when the index differs.
  f->SSTab1->setCurrentIndex(nfse);
  ASSERT_EQ(f->notasservico->recordset().count(), 1);
  EXPECT_EQ(f->notasservico->recordset()["NUMERO DA NOTA"].text(), QStringLiteral("20"));
  f->SSTab1->setCurrentIndex(nfe);
  ASSERT_EQ(f->notas->recordset().count(), 1);
  EXPECT_EQ(f->notas->recordset()["NUMERO DA NOTA"].text(), QStringLiteral("10"));

  // Another company has no service invoices for the quote: the grid keeps its rows.
  common::empresa().cnpjempresa = QStringLiteral("222");
  // NOTAS1 has no row with cnpj 222, so this switch finds nothing to list and invoice 20 must
  // still be there.
  f->SSTab1->setCurrentIndex(nfse);
  EXPECT_EQ(f->notasservico->recordset()["NUMERO DA NOTA"].text(), QStringLiteral("20"));
}

TEST_F(QuoteDocuments, TheWorklistPutsTheQuoteInHandAndOnlyAYesWithTheRightTakesItOff) {
  bnc7().execute(
      QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, tipo, faturado) VALUES ('0001224001', 1, FALSE), "
                     "('0001224001', 0, FALSE), ('0009924005', 1, TRUE)"));
  // Counts the rows of tipo 1 whether billed or not. The billed row of 0009924005 is among them
  // though the grid leaves it out, hence 2 at the start against one row in the grid.
  auto listados = [this] { return conta(bnc7(), "SELECT COUNT(*) FROM [FATURAR ESTES] WHERE tipo = 1"); };
  struct Caso {
    const char* nome;
    int resposta;
    bool alterar;
    qint64 restam;
  } casos[] = {{"No", ui::vbNo, true, 2}, {"Yes without the right", ui::vbYes, false, 2}, {"Yes", ui::vbYes, true, 1}};
  // The order of the cases matters: the last one takes the row off, and each case needs it in the
  // grid to begin with.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().alterar(c.alterar));
    f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
    ASSERT_EQ(f->data5->recordset().count(), 1);
    f->DbGrid5->selectRow(0);
    h.dialogs().expectQuestion(QStringLiteral("Marcar para não aparecer mais nesta lista??")).answer(c.resposta);
    // The question is asked even of a user without the right; the refusal comes after the Yes.
    if (!c.alterar) h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Alterar!"));
    f->FAtagra->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("0001224001"));
    EXPECT_EQ(listados(), c.restam);
    // One less than the table's count, for the billed row the grid does not show: 2 - 1 = 1 after
    // a refusal, 1 - 1 = 0 once the quote is taken off.
    EXPECT_EQ(f->data5->recordset().count(), c.restam - 1);
    ui::forms().unload(QStringLiteral("avulsos"));
  }
  // The billing notice of the same quote stays as it was.
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [FATURAR ESTES] WHERE tipo = 0"), 1);
}

}  // namespace
