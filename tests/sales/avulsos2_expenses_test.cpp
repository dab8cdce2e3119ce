// The topic quote form's expenses, its final approval and its worklist of
// quotes to make.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/forms.h"
#include "sales/quote_state.h"
#include "sales/topic_quote_record.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/audit_rows.h"
#include "quote_form_fixture.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using sales::avulsos2;

// Client 00012, year 25 and number 001 run together, the quote that abre() selects by its parts.
const QString kCodigo = QStringLiteral("0001225001");
// The caption under which the audited actions are looked up in the final approval's test.
const QString kLegenda = QStringLiteral("Orçamentos Com Tópicos/Analítico");

// Starts with an empty quote: SetUp() stores the client and the rights but no header, line or log
// entry, so each test builds what it needs. Most go through abre() and despesa() and then count
// rows directly, since the rules here are as much about what must not be stored.
class Avulsos2Despesas : public testsales::QuoteFormTest {
 protected:
  FormHarness h;
  avulsos2* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    h.clock().setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 30)));
    instalaorcamento();
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    direitos();
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
  }

  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Takes a whole statement, unlike a count by table name, so a test can put its condition in the
  // query. The text is read as UTF-8 for the accented column names.
  qint64 conta(const char* sql, const db::Params& p = {}) { return bnc7().scalar(QString::fromUtf8(sql), p).toLongLong(); }
  // Stores the rights and then loads them again, because tests change them while the form is open
  // and the next click has to see the change. Called without an argument it restores the default
  // grant.
  void direitos(const testsupport::Concessao& c = {}) {
    testsupport::concede(QStringLiteral("avulsos2"), c);
    security::carregapermissoes(QStringLiteral("avulsos2"));
  }
  // The form on quote 0001225001, not loaded: a new quote of client 00012.
  void abre() {
    // The quote is put together from its parts, not looked up: the client goes in the code box,
    // the year in the shared state and the number in the selector. With 00012, 25 and 1 that makes
    // 0001225001, and no header is stored by it.
    f = static_cast<avulsos2*>(&h.open(QStringLiteral("avulsos2")));
    f->Form_Activate();
    common::shared().anoorcamento = QStringLiteral("25");
    f->t[0]->setText(QStringLiteral("00012"));
    f->selecionanumero(1);
  }
  // The client is taken from the first five characters of the code, so header and code cannot
  // disagree.
  void cabecalho(const QString& codigo, const char* usuario) {
    bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], usuario) VALUES (?, ?, ?)"),
                   {codigo, codigo.left(5), QString::fromLatin1(usuario)});
  }
  // Types an expense and presses the record button. All three boxes are overwritten, so nothing is
  // carried over from an earlier or refused attempt; a dialog that the click raises must be
  // scripted before the call.
  void despesa(const char* descricao, const char* valor, const char* quantidade) {
    f->Text1->setText(QString::fromUtf8(descricao));
    f->mm[0]->setText(QString::fromLatin1(valor));
    f->mm[1]->setText(QString::fromLatin1(quantidade));
    f->CommandXPFree10_Click();
  }
  // Expense lines are recognised by NOVO = 'X'. The order by id puts the first expense recorded in
  // front, and tests read that row without moving the record set.
  db::RecordSet despesas() {
    return bnc7().query(QStringLiteral("SELECT DESCRICAO, UNITARIO, SUBTOTAL, ORIGINAL, QUANTIDADE, [NUMERO ITEM], SERVICO, "
                                       "[CODIGO DO CLIENTE], REQUISICAO FROM [produtos topicos] WHERE NOVO = 'X' ORDER BY id"));
  }
};

// --- Expenses -------------------------------------------------------------------------

TEST_F(Avulsos2Despesas, TheBoxesAreCorrectedAndAnExpenseIsStoredNegative) {
  abre();
  f->CommandXPFree7_Click();
  EXPECT_TRUE(f->Group2->isVisible());
  EXPECT_EQ(f->Group2->y(), ui::twips(960));
  EXPECT_EQ(f->mm[1]->text(), QStringLiteral("1"));
  // Filled in to check that the line's service code comes from this box.
  f->t1[0]->setText(QStringLiteral("X1"));

  // The value's sign does not matter, since an expense is stored negative either way, and a
  // negative quantity loses its sign. So "20" with "-3" gives -20, 3 and a subtotal of -60. An
  // empty quantity counts as 1, but a typed zero stays zero and gives a subtotal of 0.
  struct Caso {
    const char *valor, *quantidade;
    const char* caixavalor;  // the value box once corrected
    double unitario, quantidadegravada, subtotal;
  } casos[] = {{"-150", "1", "150,00", -150, 1, -150},
               {"12,5", "", "12,50", -12.5, 1, -12.5},
               {"20", "-3", "20,00", -20, 3, -60},
               {"7", "0", "7,00", -7, 0, 0}};
  int n = 0;
  // The description is numbered so that each case's line can be found again by its text, and so
  // that no case meets the question about a repeated description.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const QString descricao = QStringLiteral("DESPESA %1").arg(++n);
    f->Text1->setText(descricao);
    f->mm[0]->setText(QString::fromLatin1(c.valor));
    f->mm[1]->setText(QString::fromLatin1(c.quantidade));
    bool corrigida = false;
    // The boxes as the line was stored: read before the reset empties them.
    QObject::connect(f->despesas, &db::DataControl::refreshed, f, [&] {
      // Runs inside the click below, when the expenses are refreshed after the write. It is the
      // one moment when the corrected text, such as 150,00 for "-150", can still be seen.
      corrigida = f->mm[0]->text() == QString::fromLatin1(c.caixavalor);
    }, Qt::SingleShotConnection);
    f->CommandXPFree10_Click();
    // Fails both when the text was wrong and when no refresh happened at all.
    EXPECT_TRUE(corrigida);
    db::RecordSet rs = bnc7().query(QStringLiteral("SELECT UNITARIO, SUBTOTAL, ORIGINAL, QUANTIDADE, [NUMERO ITEM], SERVICO, "
                                                   "[CODIGO DO CLIENTE], REQUISICAO, ORCAMENTO, DESCONTO FROM [produtos topicos] "
                                                   "WHERE DESCRICAO = ?"),
                                    {descricao});
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs[0].toMoney(), db::Money::fromDouble(c.unitario));
    EXPECT_EQ(rs[1].toMoney(), db::Money::fromDouble(c.subtotal));
    EXPECT_EQ(rs[2].toMoney(), db::Money::fromDouble(c.unitario));
    EXPECT_EQ(rs[3].toDouble(), c.quantidadegravada);
    // Expenses share one topic number, 999, which keeps them apart from the quote's own topics.
    EXPECT_EQ(rs[4].toDouble(), 999);
    EXPECT_EQ(rs[5].text(), QStringLiteral("X1"));
    EXPECT_EQ(rs[6].text(), QStringLiteral("00012"));
    EXPECT_EQ(rs[7].text(), QString());
    // The requisition must be an empty text and not null; the text check on the line above cannot
    // tell the two apart.
    EXPECT_FALSE(rs[7].isNull());
    EXPECT_EQ(rs[8].text(), kCodigo);
    EXPECT_EQ(rs[9].toDouble(), 0);
    // The panel is ready for the next one.
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_EQ(f->mm[0]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->mm[1]->text(), QStringLiteral("1"));
  }
  // The grid lists them in the order they were stored.
  ASSERT_EQ(f->DataGrid2->recordset()->count(), 4);
  // The last row must be the last expense recorded, which pins the order of the grid.
  f->despesas->recordset().moveLast();
  EXPECT_EQ(f->despesas->recordset()[0].text(), QStringLiteral("DESPESA 4"));
}

TEST_F(Avulsos2Despesas, TheFirstExpenseMakesTheTopicAndTheHeaderAndTheTotalsLeaveItOut) {
  abre();
  // A topic and a line with no header yet, on purpose: the first expense writes it.
  testsupport::comoantes(bnc7().database(), [&] {
    bnc7().execute(QStringLiteral("INSERT INTO [EQUIPAMENTOS POR ORCAMENTO] ([NUMERO ORCAMENTO], [NUMERO ITEM], "
                                  "[DESCRICAO DO TOPICO]) VALUES (?, 1, 'EXTINTORES')"),
                   {kCodigo});
    bnc7().execute(QStringLiteral("INSERT INTO [produtos topicos] (SERVICO, DESCRICAO, ORCAMENTO, [NUMERO ITEM], UNITARIO, "
                                  "QUANTIDADE, ORIGINAL) VALUES ('10001', 'RECARGA', ?, 1, ?, 2, ?)"),
                   {kCodigo, QVariant::fromValue(db::Money::fromUnits(100)), QVariant::fromValue(db::Money::fromUnits(100))});
  });
  // Taken while the quote has just its ordinary line, to be compared once the expenses are in.
  const sales::SomaTopicos antes = sales::somatopicos(bnc7(), kCodigo);

  f->CommandXPFree7_Click();
  // Two expenses are recorded so that the checks below show one topic and one header, created by
  // the first and reused by the second.
  despesa("FRETE", "80", "1");
  despesa("PEDAGIO", "15", "2");
  db::RecordSet topico = bnc7().query(QStringLiteral("SELECT * FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ITEM] = 999"));
  ASSERT_EQ(topico.count(), 1);
  EXPECT_EQ(topico["NUMERO ORCAMENTO"].text(), kCodigo);
  EXPECT_EQ(topico["DESCRICAO DO TOPICO"].text(), QStringLiteral("Despesas Com Execução do Orçamento"));
  EXPECT_EQ(topico["CLIENTE"].text(), QStringLiteral("00012"));
  // The expense topic is stored with quantity zero.
  EXPECT_EQ(topico["QUANTIDADE"].toDouble(), 0);
  db::RecordSet hd = bnc7().query(QStringLiteral("SELECT * FROM [orcamentos topicos]"));
  ASSERT_EQ(hd.count(), 1);
  EXPECT_EQ(hd["ORCAMENTO"].text(), kCodigo);
  EXPECT_EQ(hd["NUMERO DO CLIENTE"].text(), QStringLiteral("00012"));
  EXPECT_EQ(hd["DATADE EMISSAO"].toDate(), QDate(2025, 3, 15));
  // The form's own header record set must have picked up the new header, since later actions on
  // the quote work from it.
  EXPECT_EQ(f->orcam0->recordset().count(), 1);

  // The totals, the topics and the lines of the editor never show them.
  const sales::SomaTopicos depois = sales::somatopicos(bnc7(), kCodigo);
  // The expenses come to 80 plus twice 15, so a total that counted them would differ by 110.
  EXPECT_EQ(depois.total, antes.total);
  EXPECT_EQ(depois.custo, antes.custo);
  // One row, topic 1: the expense topic exists in the same table but must be filtered out of the
  // editor's list.
  EXPECT_EQ(f->data1->recordset().count(), 1);
  EXPECT_EQ(f->data1->recordset()["NUMERO ITEM"].toDouble(), 1);
  EXPECT_EQ(f->orcam1->recordset().count(), 1);
  EXPECT_EQ(f->orcam1->recordset()["DESCRICAO"].text(), QStringLiteral("RECARGA"));
  EXPECT_EQ(f->DataGrid2->recordset()->count(), 2);
}

TEST_F(Avulsos2Despesas, ARefusalStoresNothing) {
  abre();
  f->CommandXPFree7_Click();
  // Another quote of the same client, created by someone else. It is the target of the last case
  // and the one header the refusals may leave behind.
  cabecalho(QStringLiteral("0001225002"), "BETO");
  common::configuracoes().configuracao[14] = true;
  const QString criador = QStringLiteral(
      "O Sistema Esta Configurado Para que as Alterações Sejam Feitas somente pela pessoa que Criou o orçamento!! "
      "contate o(a)\rSr(a): BETO\r Para Realizar estas Alterações OBRIGADO");
  struct Caso {
    const char* nome;
    // Spoils one condition after the loop has put everything in order, so each case differs from a
    // valid expense in a single point.
    std::function<void()> prepara;
    const char *descricao, *valor;
    QString mensagem;
    bool pergunta = false;  // a message box rather than the program's message
  } casos[] = {
      {"sem direito", [&] { direitos(testsupport::Concessao().gravar(false)); }, "A", "5",
       QStringLiteral("Você Não Esta Autorizado a Gravar!")},
      {"sem descrição", [] {}, "", "5", QStringLiteral("Entre a Descrição do Lançamento!")},
      {"valor vazio", [] {}, "A", "", QStringLiteral("Entre o Valor do Lançamento!!"), true},
      {"valor zero", [] {}, "A", "0", QStringLiteral("Entre o Valor do Lançamento!!"), true},
      {"cliente", [&] { f->t[0]->setText(QStringLiteral("00099")); }, "A", "5",
       QStringLiteral("Cliente Não Cadatrado!! Impossivel Salvar!")},
      {"sem número", [&] { f->selecionanumero(0); }, "A", "5", QStringLiteral("Entre o código do cliente")},
      // The rule reads the quote's own header, whatever orcam(0) was left on.
      {"outro criador", [&] {
         // The header record set is pointed at quote 001, which has no header, and the selector
         // then at 002. The refusal must name BETO, so the creator has to be read by the selected
         // number.
         f->orcam0->setRecordSource(QStringLiteral("SELECT * FROM [orcamentos topicos] WHERE ORCAMENTO = ?"), {kCodigo});
         f->orcam0->refresh();
         f->selecionanumero(2);
       },
       "A", "5", criador},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Rights, client and number are reset for every case, because the preparations change them and
    // the change would otherwise reach the next case.
    direitos();
    f->t[0]->setText(QStringLiteral("00012"));
    f->selecionanumero(1);
    c.prepara();
    if (c.pergunta)
      h.dialogs().expectQuestion(c.mensagem);
    else
      h.dialogs().expectMessage(c.mensagem);
    despesa(c.descricao, c.valor, "1");
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 0);
    // The topic is checked as well as the line: a refusal must come before the first write of the
    // expense, not halfway through.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 0);
  }
  // Still the one header stored at the start; no refused expense created one for quote 001.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 1);
  f->selecionanumero(1);

  // The creator may, case aside, though orcam(0) shows another's quote.
  cabecalho(kCodigo, "ana");
  f->orcam0->setRecordSource(QStringLiteral("SELECT * FROM [orcamentos topicos] WHERE ORCAMENTO = ?"),
                             {QStringLiteral("0001225002")});
  f->orcam0->refresh();
  despesa("A", "5", "1");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 1);

  // A closed quote not reopened.
  sales::estado().orcamentofechado = true;
  h.dialogs().expectQuestion(QStringLiteral("Orçamento Fechado Deseja Abrir?")).answer(ui::vbNo);
  despesa("B", "5", "1");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 1);
  EXPECT_TRUE(sales::estado().orcamentofechado);
}

TEST_F(Avulsos2Despesas, TheSameDescriptionAsksToReplaceTheFirstLine) {
  abre();
  f->CommandXPFree7_Click();
  despesa("FRETE", "80", "1");
  // A second line is there so that a replacement which hit the wrong row, or added one, would
  // show.
  despesa("OUTRA", "1", "1");
  const QString pergunta = QStringLiteral("Já existe este Lançamento! Deseja Substitui-lo?");
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  despesa("FRETE", "90", "2");
  // A declined replacement stores nothing, keeps the description and puts the quantity at 0.
  EXPECT_EQ(f->mm[1]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("FRETE"));
  db::RecordSet rs = despesas();
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(rs["UNITARIO"].toMoney(), db::Money::fromUnits(-80));

  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  despesa("FRETE", "90", "2");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  rs = despesas();
  // Still two lines, with FRETE first by id: the stored line was changed in place. Its subtotal
  // becomes -180, twice -90.
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(rs["DESCRICAO"].text(), QStringLiteral("FRETE"));
  EXPECT_EQ(rs["UNITARIO"].toMoney(), db::Money::fromUnits(-90));
  EXPECT_EQ(rs["SUBTOTAL"].toMoney(), db::Money::fromUnits(-180));
  EXPECT_EQ(rs["QUANTIDADE"].toDouble(), 2);
}

TEST_F(Avulsos2Despesas, AFailedWriteLeavesNeitherTopicNorHeaderNorLine) {
  abre();
  f->CommandXPFree7_Click();
  // Refuses writes to the lines alone. The topic and the header, which this first expense also has
  // to create, could be written, so their absence below proves that they were undone with the
  // line.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("produtos topicos"));
  h.dialogs().expectMessage(QStringLiteral("Nada foi gravado."), ui::ScriptedDialogs::Contains);
  despesa("FRETE", "80", "1");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 0);
  // The boxes keep what was typed, to try again.
  EXPECT_EQ(f->Text1->text(), QStringLiteral("FRETE"));
}

TEST_F(Avulsos2Despesas, ADoubleClickDeletesTheCurrentLineUnderTheRulesOfRecording) {
  abre();
  f->CommandXPFree7_Click();
  // An empty grid: nothing at all.
  f->DataGrid2_DblClick();
  // Neither a message nor a question: without a current line the handler stops before any of its
  // checks speaks.
  EXPECT_TRUE(h.dialogs().shown().isEmpty());

  despesa("FRETE", "80", "1");
  despesa("PEDAGIO", "15", "1");
  // The second row is made current, so the line to go must be PEDAGIO and FRETE must stay.
  f->DataGrid2->setRow(1);
  // True once the line is gone from the table. It asks the database and not the grid, so a row
  // that merely vanished from view would not pass.
  const auto naolista = [&] { return conta("SELECT COUNT(*) FROM [produtos topicos] WHERE DESCRICAO = 'PEDAGIO'") == 0; };

  // Taking out an expense is ruled by the right to alter, not by the one to delete.
  direitos(testsupport::Concessao().alterar(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->DataGrid2_DblClick();
  direitos();

  common::configuracoes().configuracao[14] = true;
  // The first expense created the header, so its creator is changed here to bring in the rule, and
  // set back to ANA below for the steps that follow.
  bnc7().execute(QStringLiteral("UPDATE [orcamentos topicos] SET usuario = 'BETO'"));
  h.dialogs().expectMessage(QStringLiteral("Sr(a): BETO"), ui::ScriptedDialogs::Contains);
  f->DataGrid2_DblClick();
  bnc7().execute(QStringLiteral("UPDATE [orcamentos topicos] SET usuario = 'ANA'"));

  sales::estado().orcamentofechado = true;
  h.dialogs().expectQuestion(QStringLiteral("Orçamento Fechado Deseja Abrir?")).answer(ui::vbNo);
  f->DataGrid2_DblClick();
  // Answering No leaves the quote closed, so the mark is cleared by hand before the confirmation
  // can be reached.
  sales::estado().orcamentofechado = false;

  h.dialogs().expectQuestion(QStringLiteral("Confirme??")).answer(ui::vbNo);
  f->DataGrid2_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Four attempts have ended early by now, for the right, the creator, the closed quote and the
  // declined confirmation, and the line is still stored.
  EXPECT_FALSE(naolista());

  h.dialogs().expectQuestion(QStringLiteral("Confirme??")).answer(ui::vbYes);
  f->DataGrid2_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(naolista());
  EXPECT_EQ(f->DataGrid2->recordset()->count(), 1);

  // The last line goes; the expense topic stays.
  f->DataGrid2->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Confirme??")).answer(ui::vbYes);
  f->DataGrid2_DblClick();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 0);
  // Removing the last expense does not remove its topic, so a later expense finds it in place.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ITEM] = 999"), 1);

  // The close button hides the panel; the boxes keep their text.
  f->Text1->setText(QStringLiteral("GUARDADA"));
  h.click(QStringLiteral("TopbuttonsXPFree2"));
  EXPECT_FALSE(f->Group2->isVisible());
  EXPECT_EQ(f->Text1->text(), QStringLiteral("GUARDADA"));
}

TEST_F(Avulsos2Despesas, TheValueBoxesTakeNumbersAndEnterMovesOn) {
  abre();
  h.click(QStringLiteral("CommandXPFree7"));
  f->mm[0]->setFocus();
  h.settle();
  // The keys are sent one at a time as a user would press them: the letter is dropped and the
  // comma is kept as the decimal sign, so "1a2,5" becomes "12,5".
  for (const char* tecla : {"1", "a", "2", ",", "5"}) QTest::keyClicks(f->mm[0], QString::fromLatin1(tecla));
  EXPECT_EQ(f->mm[0]->text(), QStringLiteral("12,5"));
  h.pressEnter();
  h.settle();
  // Enter has to go from the value to the quantity box, the second of the pair.
  EXPECT_EQ(h.focusedName(), QStringLiteral("mm(1)"));
}

// --- Final approval ----------------------------------------------------------------------

TEST_F(Avulsos2Despesas, TheFinalApprovalMarksOnlyAQuoteTheLogHoldsAsInitiallyApproved) {
  abre();
  const QString inicial = QStringLiteral("Este Orçamento Ainda não Recebeu Aprovação Inicial!");
  // The quote in hand and another of the client, approved: their log
  // entries name their headers.
  cabecalho(kCodigo, "ANA");
  cabecalho(QStringLiteral("0001225002"), "ANA");
  // The quote in hand starts as not approved and the client's other quote as approved. A check
  // that asked for any approved entry of the client, or an update without the code, would be
  // caught by this pair.
  bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS TOPICOS] (CODIGO, TIPO, aprovado) VALUES (?, 2, ?), "
                                "('0001225002', 2, 'S')"),
                 {kCodigo, QStringLiteral("N")});
  // Counts over the whole log, not just the quote in hand, so a mark on the wrong entry shows too.
  const auto marcadas = [&] { return conta("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE [APROVAÇÃO FINAL] = TRUE"); };
  const auto auditadas = [] {
    return testsupport::acoesauditadas(kLegenda).filter(QStringLiteral("Aprovação final")).size();
  };

  struct Caso {
    const char* nome;
    bool direito, inicial;
    QString mensagem;
  } casos[] = {{"sem direito", false, true, QStringLiteral("Desculpe você Não esta Autorizado a Salvar.")},
               {"caixa desmarcada", true, false, inicial},
               // The box says approved, the log does not: nothing is marked.
               {"sem aprovação no registro", true, true, inicial}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    direitos(testsupport::Concessao().gravar(c.direito));
    // The box is set by hand, apart from the log, to make the two disagree in the last case.
    f->chk->setChecked(c.inicial);
    f->chk1->setChecked(false);
    h.dialogs().expectMessage(c.mensagem);
    f->finalapr_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_FALSE(f->chk1->isChecked());
    EXPECT_EQ(marcadas(), 0);
    // A refused final approval must not leave an audit entry either, since nothing was done.
    EXPECT_EQ(auditadas(), 0);
  }

  // Now the log agrees with the box, which is the one combination that goes through.
  bnc7().execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET aprovado = 'S' WHERE CODIGO = ?"), {kCodigo});
  f->chk->setChecked(true);
  const qsizetype mensagens = h.dialogs().messages().size();
  f->finalapr_Click();
  EXPECT_EQ(h.dialogs().messages().size(), mensagens);
  EXPECT_TRUE(f->chk1->isChecked());
  db::RecordSet rs = bnc7().query(
      QStringLiteral("SELECT [APROVAÇÃO FINAL], [data aprovacao final] FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = ?"),
      {kCodigo});
  EXPECT_TRUE(rs[0].toBool());
  EXPECT_FALSE(rs[1].isNull());
  EXPECT_EQ(marcadas(), 1);  // the other quote's entry is untouched
  // Compared as a whole list: exactly one audit entry, naming the quote.
  EXPECT_EQ(testsupport::acoesauditadas(kLegenda).filter(QStringLiteral("Aprovação final")),
            QStringList{QStringLiteral("Lançou Aprovação final no Orçamento : 0001225001")});
}

// A new quote loaded by its code, whose header the first expense creates
// and whose log entry the final approval marks: the saves that follow ask
// nothing and keep what those writes stored.
TEST_F(Avulsos2Despesas, TheSavesAfterAnExpenseAndTheFinalApprovalAskNothingAndKeepWhatTheyWrote) {
  f = static_cast<avulsos2*>(&h.open(QStringLiteral("avulsos2")));
  f->Form_Activate();
  f->t[0]->setText(kCodigo);
  // Unlike abre(), this goes through the form's own loading by code, so the form has a loaded
  // state against which the saves compare.
  f->t_LostFocus(0);
  ASSERT_EQ(f->codigo().value_or(QString()), kCodigo);
  ASSERT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 0);
  f->CommandXPFree7_Click();
  despesa("FRETE", "80", "1");
  // The header appears after loading, written by the expense and not by a save. The next save must
  // not mistake it for another station's work.
  ASSERT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 1);

  f->t[1]->setText(QStringLiteral("30 DIAS"));
  // The dialogs are counted around each save because none is expected, and any that appeared would
  // raise the count.
  const qsizetype mostrados = h.dialogs().shown().size();
  f->salv_Click();
  EXPECT_EQ(h.dialogs().shown().size(), mostrados) << h.dialogs().shown().last().text.toStdString();
  // The same header takes the new terms; had the save added a second one, the log and header
  // checks would no longer speak of one quote.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos] WHERE CONDICOES = '30 DIAS'"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE NOVO = 'X'"), 1);

  // Nothing in the test inserts a log entry: the save above has written it, and this update only
  // marks it as approved.
  bnc7().execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET aprovado = 'S' WHERE CODIGO = ?"), {kCodigo});
  // The stored approval was made behind the form's back, so the box is ticked by hand; the final
  // approval asks for both.
  f->chk->setChecked(true);
  f->finalapr_Click();
  ASSERT_TRUE(f->chk1->isChecked());
  // Gives the second save something to write in the log entry, beside the marks it has to leave
  // alone.
  f->t[18]->setText(QStringLiteral("00004"));
  const qsizetype antes = h.dialogs().shown().size();
  f->salv_Click();
  EXPECT_EQ(h.dialogs().shown().size(), antes) << h.dialogs().shown().last().text.toStdString();
  db::RecordSet log =
      bnc7().query(QStringLiteral("SELECT VENDEDOR, [APROVAÇÃO FINAL], aprovado FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
  ASSERT_EQ(log.count(), 1);
  EXPECT_EQ(log[0].text(), QStringLiteral("00004"));
  EXPECT_TRUE(log[1].toBool());
  EXPECT_EQ(log[2].text(), QStringLiteral("S"));
}

// --- The worklist ------------------------------------------------------------------------

TEST_F(Avulsos2Despesas, TheWorklistShowsTheQuotesToMakeAndItsMenuOpensOrRemovesOne) {
  // Of these six rows three belong on the list, those of type 2 not yet invoiced: 0001225001 twice
  // and 0001224007. The others fail by the invoiced mark or by type 1 or 0.
  const struct {
    const char* orcamento;
    int tipo;
    bool faturado;
  } linhas[] = {{"0001225001", 2, false}, {"0001225001", 2, false}, {"0001225003", 2, true},
                {"0001225004", 1, false}, {"0001225005", 0, false}, {"0001224007", 2, false}};
  for (const auto& l : linhas)
    bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, tipo, faturado) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(l.orcamento), l.tipo, l.faturado});
  abre();
  db::RecordSet& lista = f->data5->recordset();
  ASSERT_EQ(lista.count(), 3);
  QStringList mostrados;
  for (lista.moveFirst(); !lista.eof(); lista.moveNext()) mostrados << lista[0].text();
  // Sorted before comparing, so the test does not depend on the order in which the list shows its
  // rows.
  mostrados.sort();
  EXPECT_EQ(mostrados, (QStringList{QStringLiteral("0001224007"), kCodigo, kCodigo}));

  // The double click shows the menu, whichever entry follows.
  const QString menu = QStringLiteral("Fazer este agora|Baixa, Não precisa Fazer");
  h.dialogs().expectPopup(menu);
  f->DbGrid5_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // "Fazer este agora" opens the quote and leaves it on the list.
  int achada = -1;
  // The row is searched for by its code because the list's order is not assumed.
  for (int i = 0; i < lista.count(); ++i)
    if (lista.valueAt(i, 0).toString() == QStringLiteral("0001224007")) achada = i;
  ASSERT_GE(achada, 0);
  f->DbGrid5->setRow(achada);
  // Emptied first, so the code found afterwards must have been put there by the menu entry.
  f->t[0]->clear();
  f->fatagra_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("0001224007"));
  // Loading takes the code apart: 0001224007 gives year 24 and number 007, though abre() had set
  // year 25.
  f->t_LostFocus(0);
  EXPECT_EQ(common::shared().anoorcamento, QStringLiteral("24"));
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("007"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [FATURAR ESTES]"), 6);

  // "Baixa" takes off the selected row only, under the delete right.
  for (int i = 0; i < lista.count(); ++i)
    if (lista.valueAt(i, 0).toString() == kCodigo) achada = i;
  direitos(testsupport::Concessao().excluir(false));
  f->DbGrid5->setRow(achada);
  h.dialogs().expectMessage(QStringLiteral("Desculpe você Não esta Autorizado a Excluir."));
  f->baixafat_Click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [FATURAR ESTES]"), 6);
  direitos();
  // The row is chosen again after the refusal, so the removal does not rely on the selection
  // having survived it.
  f->DbGrid5->setRow(achada);
  f->baixafat_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // One of the two equal codes must remain: the removal goes by the row and not by the quote's
  // code, which would have taken both.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [FATURAR ESTES] WHERE orcamento = ?", {kCodigo}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [FATURAR ESTES]"), 5);
  EXPECT_EQ(f->data5->recordset().count(), 2);
}

TEST_F(Avulsos2Despesas, AnEmptyWorklistStillShowsItsMenuAndBothEntriesDoNothing) {
  abre();
  f->t[0]->setText(QStringLiteral("00012"));
  // The scripted answer picks a menu entry by position: 0 here is the one that opens the quote,
  // and 1 below is the one that takes it off the list.
  h.dialogs().expectPopup(QStringLiteral("Fazer este agora")).answer(0);
  // A real double click in the grid, to prove that it reaches the handler even where there is no
  // row under the mouse.
  QTest::mouseDClick(f->DbGrid5->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  h.dialogs().expectPopup(QStringLiteral("Baixa, Não precisa Fazer")).answer(1);
  f->DbGrid5_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // With no row to take a code from, the code box must keep the client typed before.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  EXPECT_TRUE(h.dialogs().messages().isEmpty());
}

TEST_F(Avulsos2Despesas, TheWorklistWidensToTheLeftUnderTheMouseAndCollapsesElsewhere) {
  abre();
  const auto direita = [&] { return f->grfd->geometry().right(); };
  // The right edge is kept for comparison: the list has to grow leftwards, so its width changes by
  // 3480 twips while this edge stays in place.
  const int borda = direita();
  EXPECT_EQ(f->grfd->width(), ui::twips(2655));
  // The mouse is really moved and the events are left to settle, since the widening depends on the
  // widgets receiving the movement.
  QTest::mouseMove(f->grfd, QPoint(20, 30));
  h.settle();
  EXPECT_EQ(f->grfd->width(), ui::twips(6135));
  EXPECT_EQ(f->DbGrid5->width(), ui::twips(5895));
  EXPECT_EQ(direita(), borda);
  // Moving over a different control is what folds the list again.
  QTest::mouseMove(f->table1, QPoint(10, 10));
  h.settle();
  EXPECT_EQ(f->grfd->width(), ui::twips(2655));
  EXPECT_EQ(direita(), borda);
  EXPECT_EQ(f->DbGrid5->width(), ui::twips(5895));  // the grid keeps its width

  // The handlers are called directly from here on, to cover two more ways of folding the widened
  // list: activating the form and moving over another grid.
  f->grfd_MouseMove();
  f->Form_Activate();
  EXPECT_EQ(f->grfd->width(), ui::twips(2655));
  f->grfd_MouseMove();
  f->DBGrid3_MouseMove();
  EXPECT_EQ(f->grfd->width(), ui::twips(2655));
}

}  // namespace
