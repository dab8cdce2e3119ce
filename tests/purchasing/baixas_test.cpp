// The write-off form: the look-ups and checks of the entry, the posting
// through the form with its questions and refusals, the return prepared
// from a listed write-off, the lists of today and of the last days, the
// print of today's entries, and the wiring through the widgets.

#include "purchasing/baixas/baixas.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include "common/report_request.h"
#include "common/shared.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/write_off_record.h"
#include "support/printed_text.h"
#include "write_off_fixture.h"

namespace {

class FormBaixas : public testbaixas::Baixas {
 protected:
  // Null until abre runs, so the helpers that touch the boxes or the list need an open form.
  purchasing::baixas* f = nullptr;
  // State shared with the form and its pickers: the code chosen in a picker comes back through it,
  // and a value left there stays until it is overwritten.
  common::Shared& s = common::shared();

  void SetUp() override {
    Baixas::SetUp();
    // Each test reads the notices shown from the log, in order.
    h.dialogs().setStrict(false);
    // Plain forms under the names of the windows this form opens, so a test can expect the window
    // and act in its place. The inner capture copies n, since the factory outlives this turn of
    // the loop.
    for (const char* nome : {"selcpro", "selcusto", "Nrelatorios"}) {
      const QString n = QString::fromLatin1(nome);
      ui::forms().registerForm(n, [n] { return std::make_unique<ui::FormBase>(n); });
    }
    centro("CC1", "OFICINA");
  }

  // The cast is unchecked: the form opened under this name has to be of this class. The list is
  // filled on opening, so rows it should show at once are posted before this call.
  void abre() { f = static_cast<purchasing::baixas*>(&h.open(QStringLiteral("baixas"))); }
  // Calls the leave handler directly and does not move the focus; a test that checks the focus has
  // to set it first.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  void quantidade(const QString& texto) {
    f->m[0]->setText(texto);
    f->m_LostFocus(0);
  }
  QStringList mensagens() { return h.dialogs().messages(); }
  // The journal row posted at that moment, through the record.
  void lancada(const QDateTime& data, const char* obs, double q = 1) {
    // Goes through the posting itself and not a plain insert, so product 00123 and its batch L1
    // must already exist with enough stock, and each call draws q from them. The moment given
    // serves both as the entry's date and as the present moment of the posting.
    purchasing::Baixa b;
    b.produto = QStringLiteral("00123");
    b.lote = QStringLiteral("L1");
    b.quantidade = q;
    b.ccusto = QStringLiteral("CC1");
    b.data = data;
    b.obs = QString::fromUtf8(obs);
    ASSERT_EQ(purchasing::lancabaixa(bnc(), b, data).resultado, purchasing::ResultadoBaixa::Lancada);
  }
  // The remarks of the listed rows, in the list's order.
  QStringList listadas() {
    QStringList l;
    // Column 8 of the list holds the remark, which the tests use to tell the rows apart.
    for (int r = 0; r < f->Table1->model()->rowCount(); ++r) l << f->Table1->model()->index(r, 8).data().toString();
    return l;
  }
  // The double-click handler takes no row and works on the current one, so this has to run before
  // it.
  void linha(int r) {
    f->Table1->setFocus();
    f->Table1->setCurrentIndex(f->Table1->model()->index(r, 0));
  }
  // An entry ready for posting: 3 of batch L1 of 00123 to CC1.
  void entrada(const char* data = "03/05/2024 08:30:00") {
    // The boxes are filled without their leave handlers, so no look-up or check runs and a test
    // may put in values the form would have refused. That is also why the cost centre's name is
    // set by hand. The choice between write-off and return is left as it was.
    f->t[4]->setText(QStringLiteral("00123"));
    f->t[7]->setText(QStringLiteral("L1"));
    f->m[0]->setText(QStringLiteral("3"));
    f->t[3]->setText(QStringLiteral("CC1"));
    f->L[6]->setText(QStringLiteral("OFICINA"));
    f->t[6]->setText(QString::fromLatin1(data));
    f->m[1]->setText(QStringLiteral("8,5"));
    f->t[1]->setText(QStringLiteral("REQ1"));
    f->t[2]->setText(QStringLiteral("OBS"));
  }
};

TEST_F(FormBaixas, TheProductLookUpPadsTheCodeProposesCostAndTheOldestBatchWithStock) {
  produto("00123", "53");
  // With no cost price the replacement price is proposed, hence 8,50 below.
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET VALORCUSTO = NULL, [VALOR REPOSICAO] = 8.5"));
  // Z is the oldest batch but empty, and B is inserted before A. Neither the date alone nor the
  // order of insertion gives the right answer, A.
  lote("00123", "Z", 0, QDateTime(QDate(2023, 12, 1), QTime(9, 0)));
  lote("00123", "B", 50, QDateTime(QDate(2024, 2, 1), QTime(9, 0)));
  lote("00123", "A", 3, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  produto("00124", "1");
  bnc().execute(
      QStringLiteral("UPDATE MATERIAIS SET VALORCUSTO = NULL, [VALOR REPOSICAO] = NULL WHERE [CODIGO DO PRODUTO] = '00124'"));
  produto("00125", "1");
  // This product has a batch with stock, but its own quantity is null, and that alone keeps the
  // batch from being proposed.
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = NULL, VALORCUSTO = 7 WHERE [CODIGO DO PRODUTO] = '00125'"));
  lote("00125", "C", 1, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Baixas de Estoque"));
  EXPECT_TRUE(f->op[0]->isChecked());

  sai(4, QStringLiteral("123"));
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("00123"));
  EXPECT_EQ(f->L[7]->text(), QStringLiteral("PRODUTO 00123"));
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("8,50"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("A"));  // earlier than B; Z holds nothing

  // A marker that shows whether the look-up touched the box: the null stock leaves it, the product
  // without batches clears it.
  f->t[7]->setText(QStringLiteral("MANTIDO"));
  sai(4, QStringLiteral("00125"));  // a stock never filled proposes no batch
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("7,00"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("MANTIDO"));
  sai(4, QStringLiteral("00124"));  // no batch at all
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->t[7]->text(), QString());
  EXPECT_EQ(mensagens().value(0),
            QStringLiteral("Não Existem Lotes Cadastrados!\rIsto Vai Impossibilitar Salvar Este Lançamento"));

  // A code that is not registered gets the zero-stock notice and is cleared from the box.
  sai(4, QStringLiteral("99999"));
  EXPECT_EQ(mensagens().value(1), QStringLiteral("Impossivel Dar Baixa Neste Item o Estoque Esta Zero!"));
  EXPECT_EQ(f->t[4]->text(), QString());

  // Two characters open the picker on that group; one does nothing.
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([this](ui::FormBase&) {
    // The two characters typed travel to the picker in opcaoform, and the choice travels back in
    // codigoescolhido.
    EXPECT_EQ(s.opcaoform, QStringLiteral("12"));
    s.codigoescolhido = QStringLiteral("00123");
  });
  // The focus is put here by hand because sai does not move it; the check below needs it back in
  // this box once the picker has closed.
  f->t[4]->setFocus();
  sai(4, QStringLiteral("12"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("00123"));
  h.settle();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(4)"));
  sai(4, QStringLiteral("1"));
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("1"));
  // Still the two notices from before: neither the picker nor the single character added one.
  EXPECT_EQ(mensagens().size(), 2);
}

TEST_F(FormBaixas, TheQuantityAndTheBatchAreCheckedAgainstWhatTheBatchHolds) {
  // The product holds 11 in all, 10 in L1 and 1 in L2, so a limit taken from the product's total
  // would let 1,5 of L2 through.
  produto("00123", "11");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  lote("00123", "L2", 1, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  abre();
  f->t[4]->setText(QStringLiteral("00123"));
  struct Caso {
    const char* lote;
    const char* digitado;
    const char* fica;
    const char* mensagem;  // "" none
  };
  // Exactly what the batch holds, 10, is accepted; 12 is over and goes back to 0. An empty box
  // becomes 0 without a notice, while a lone comma is left as typed. A batch that does not exist
  // counts as holding 0 and gets a different notice.
  for (const Caso& c :
       {Caso{"L1", "12", "0", "Este lançamento só Pode Ser de no Máximo: 10\rPois o Lote Disponivel Só Possui Isto!"},
        Caso{"L1", "10", "10", ""},
        Caso{"L2", "1,5", "0", "Este lançamento só Pode Ser de no Máximo: 1\rPois o Lote Disponivel Só Possui Isto!"},
        Caso{"L1", "", "0", ""}, Caso{"L1", ",", ",", ""},
        Caso{"NAO", "3", "0", "Quantidade em Estoque é Insuficiente!\rEm Estoque..: 0\rSeu Lançamento...: 3"}}) {
    SCOPED_TRACE(c.digitado);
    // The log keeps the notices of the whole test, so each case looks at what was added after this
    // point.
    const qsizetype antes = mensagens().size();
    f->t[7]->setText(QString::fromLatin1(c.lote));
    quantidade(QString::fromUtf8(c.digitado));
    EXPECT_EQ(f->m[0]->text(), QString::fromLatin1(c.fica));
    EXPECT_EQ(mensagens().mid(antes), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
  }

  // Leaving the batch with more typed than it holds.
  f->m[0]->setText(QStringLiteral("5"));
  // The batch is put in capitals before it is looked up. It holds 1 and 5 are typed, so the
  // quantity goes to 0 and the batch stays.
  sai(7, QStringLiteral("l2"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("L2"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(mensagens().last(), QStringLiteral("Quantidade em Estoque é de..: 1"));
  // A batch without stock: a write-off empties it, a return keeps it.
  sai(7, QStringLiteral("NAO"));
  EXPECT_EQ(f->t[7]->text(), QString());
  EXPECT_EQ(mensagens().last(),
            QStringLiteral("Não Existe Este Lote Cadastrado!\rIsto Vai Impossibilitar Salvar Este Lançamento"));
  // The count is compared because the last notice is still the one from the write-off above.
  const qsizetype antes = mensagens().size();
  f->op[1]->setChecked(true);
  sai(7, QStringLiteral("NAO"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("NAO"));
  EXPECT_EQ(mensagens().size(), antes);
}

TEST_F(FormBaixas, TheCostCentreAndTheDateAreLookedUpAndTheBoxesSurviveThePicker) {
  abre();
  // The look-up does not mind the case: cc1 finds CC1.
  sai(3, QStringLiteral("cc1"));
  EXPECT_EQ(f->L[6]->text(), QStringLiteral("OFICINA"));
  sai(3, QStringLiteral("XX"));
  EXPECT_EQ(mensagens().last(), QStringLiteral("Não Cadastrado"));
  EXPECT_EQ(f->t[3]->text(), QString());

  f->t[4]->setText(QStringLiteral("00123"));
  f->t[7]->setText(QStringLiteral("L1"));
  h.dialogs().expectModal(QStringLiteral("selcusto"));  // closed without a choice
  // An empty code after the picker closes means nothing was chosen. A code left from an earlier
  // choice would be taken for a new one, so it is cleared first.
  s.codigoescolhido.clear();
  sai(3, QString());
  // The form puts a dot in the box when no centre was chosen, and a posting with a dot there is
  // refused for having no cost centre.
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("."));
  // This name dates from the look-up of cc1; neither the refused XX nor the picker closed without
  // a choice clears it.
  EXPECT_EQ(f->L[6]->text(), QStringLiteral("OFICINA"));
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("00123"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("L1"));

  // Six digits are read as day, month and a two-digit year, and 99 becomes 1999.
  sai(6, QStringLiteral("010199"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("01/01/1999"));
  f->t_GotFocus(6);  // entering the box puts the present moment in it
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("03/05/2024 10:00:00"));
}

TEST_F(FormBaixas, OkPostsAfterTheQuestionAndADateAloneBecomesThePresentMoment) {
  // The last argument is the minimum stock. Taking 3 from 10 leaves 7, under the minimum of 8,
  // which brings the notice expected below.
  produto("00123", "10", "8");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  abre();
  entrada("03/05/2024");
  h.dialogs().expectQuestion(QStringLiteral("Confirme a Baixa!")).answer(ui::vbYes);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Produto Atingiu a Quantidade mínima em estoque! ")});
  EXPECT_EQ(db::toDateTime(bnc().scalar(QStringLiteral("SELECT [DATA LANCAMENTO] FROM BAIXAS"))), testbaixas::Agora);
  EXPECT_EQ(linhas("MINIMO"), 2);
  EXPECT_EQ(lotes("00123"), QList<double>{7});
  EXPECT_EQ(listadas(), QStringList{"OBS"});
  // The form is cleared for the next entry, in write-off mode.
  EXPECT_EQ(f->t[4]->text(), QString());
  EXPECT_EQ(f->L[6]->text(), QString());
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  EXPECT_TRUE(f->op[0]->isChecked());

  // A full date and time typed stays; a return asks its own question.
  entrada();
  // Set after entrada, which does not touch the mode, because the form went back to write-off
  // after the first posting.
  f->op[1]->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Confirme a Devolução!")).answer(ui::vbYes);
  f->CommandXPFree1_Click();
  EXPECT_EQ(lotes("00123"), QList<double>{10});
  // The remark typed was OBS, so the posting itself adds the text that marks a return, and the
  // query uses it to pick the return from the two rows now in BAIXAS.
  EXPECT_EQ(db::toDateTime(bnc().scalar(QStringLiteral("SELECT [DATA LANCAMENTO] FROM BAIXAS WHERE OBS LIKE 'Devol%'"))),
            QDateTime(QDate(2024, 5, 3), QTime(8, 30)));
}

TEST_F(FormBaixas, TheRefusedPostingsWriteNothingAndKeepTheEntry) {
  produto("00123", "10");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  abre();
  // Each case spoils a valid entry in one way through prepara and names the question, the answer
  // and the notice that should follow.
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    const char* pergunta;  // nullptr: none asked
    int resposta;
    const char* aviso;  // "" none
  };
  // The rows also fix the order of the checks. A missing right and a zero quantity stop the
  // posting before any question. A bad date brings its notice, but the question is still asked.
  // The cost centre, the batch and the product are refused after the answer Yes.
  const Caso casos[] = {
      {"sem direito", [this] { direitos(testsupport::Concessao().gravar(false)); }, nullptr, 0,
       "Você Não Esta Autorizado a Gravar!"},
      {"quantidade zero", [this] { f->m[0]->setText(QStringLiteral("0")); }, nullptr, 0, ""},
      {"data ruim e Não", [this] { f->t[6]->setText(QStringLiteral("ABC")); }, "Confirme a Baixa!", ui::vbNo,
       "Entre a data do lançamento corretamente!!"},
      {"Não", [] {}, "Confirme a Baixa!", ui::vbNo, ""},
      {"sem centro", [this] { f->t[3]->setText(QStringLiteral(".")); }, "Confirme a Baixa!", ui::vbYes,
       "Sem Centro de Custo Lançamento Parado \rColoque o C. Custo e Salve Novamente"},
      {"sem lote", [this] { f->t[7]->setText(QStringLiteral("NAO")); }, "Confirme a Baixa!", ui::vbYes,
       "Não Existe Este Lote Cadastrado!"},
      {"sem produto", [this] { f->t[4]->setText(QStringLiteral("99999")); }, "Confirme a Baixa!", ui::vbYes,
       "Produto Não Cadastrado!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The first case takes away the right to save, so full rights and a good entry are restored
    // each time, before prepara spoils it.
    direitos(testsupport::Concessao());
    entrada();
    c.prepara();
    // Read after prepara, since the last case changes the code and it is the changed one that has
    // to stay.
    const QString produto = f->t[4]->text();
    if (c.pergunta) h.dialogs().expectQuestion(QString::fromUtf8(c.pergunta)).answer(c.resposta);
    const qsizetype antes = h.dialogs().shown().size();
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    QStringList avisos;
    for (const ui::ShownDialog& d : h.dialogs().shown().mid(antes))
      if (d.kind != ui::DialogKind::Question || d.text != QString::fromUtf8(c.pergunta ? c.pergunta : "")) avisos << d.text;
    EXPECT_EQ(avisos, *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    // The journal, the stock movements and the batch are all checked, so a posting that stopped
    // halfway would show.
    EXPECT_EQ(linhas("BAIXAS"), 0);
    EXPECT_EQ(linhas("MOVIMENTO ESTOQUE"), 0);
    EXPECT_EQ(lotes("00123"), QList<double>{10});
    EXPECT_EQ(f->t[4]->text(), produto);  // the entry stays
  }
}

TEST_F(FormBaixas, TheListHoldsTodayNewestFirstF3TheLastSixDaysAndADoubleClickPreparesTheReturn) {
  produto("00123", "100");
  lote("00123", "L1", 100, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  // Today is 3 May, so six days counting today start on 28 April at midnight. This row is one
  // minute too early and the next is the first one in.
  lancada(QDateTime(QDate(2024, 4, 27), QTime(23, 59)), "SEIS DIAS");
  lancada(QDateTime(QDate(2024, 4, 28), QTime(0, 0)), "CINCO DIAS");
  lancada(QDateTime(QDate(2024, 5, 2), QTime(23, 59)), "ONTEM");
  lancada(QDateTime(QDate(2024, 5, 3), QTime(0, 0)), "HOJE", 2);
  lancada(QDateTime(QDate(2024, 5, 3), QTime(9, 0)), "Devolução HOJE");
  abre();
  EXPECT_EQ(listadas(), (QStringList{"Devolução HOJE", "HOJE"}));

  // Row 0 was posted by the same helper as row 1, with no mark of a return besides its remark, and
  // is still refused; the entry stays empty.
  linha(0);
  f->Table1_DblClick();
  EXPECT_EQ(mensagens().last(), QStringLiteral("Esta função Somente Estará Disponível se o Produto Ainda Não foi Devolvido!!"));
  EXPECT_EQ(f->t[4]->text(), QString());
  linha(1);
  f->Table1_DblClick();
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("00123"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("L1"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("2"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("CC1"));
  // The date of the listed write-off is kept, not replaced by the present moment.
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("03/05/2024 00:00:00"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("HOJE"));
  EXPECT_TRUE(f->op[1]->isChecked());

  f->mostra->trigger();  // F3: checked, the last six days
  EXPECT_TRUE(f->mostra->isChecked());
  EXPECT_EQ(listadas(), (QStringList{"Devolução HOJE", "HOJE", "ONTEM", "CINCO DIAS"}));
  lancada(QDateTime(QDate(2024, 5, 3), QTime(9, 30)), "MAIS UMA");
  // Clearing the mark does not reload the list, so the entry just posted shows up at the next
  // trigger, as the fifth row.
  f->mostra->trigger();  // cleared: the list stays as it was
  EXPECT_EQ(listadas().size(), 4);
  f->mostra->trigger();
  EXPECT_EQ(listadas().size(), 5);
}

// A listed write-off given back twice: the second return is refused with
// what is left to give back, and the stock is where it was before it.
TEST_F(FormBaixas, AWriteOffGivenBackAgainIsRefusedWithWhatIsLeftToGiveBack) {
  produto("00123", "10");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  lancada(QDateTime(QDate(2024, 5, 3), QTime(8, 0)), "SAIDA", 3);
  abre();
  for (int vez = 0; vez < 2; ++vez) {
    // The row is found by its remark because the first return adds a row to the list and may move
    // this one.
    linha(listadas().indexOf(QStringLiteral("SAIDA")));
    f->Table1_DblClick();
    // The second round loads 3 again although nothing is left to return: preparing does not check
    // that, and the refusal comes after the question is answered.
    ASSERT_EQ(f->m[0]->text(), QStringLiteral("3"));
    h.dialogs().expectQuestion(QStringLiteral("Confirme a Devolução!")).answer(ui::vbYes);
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  // The write-off was 3 and the first return gave back 3, so 0 remain.
  EXPECT_EQ(mensagens().last(),
            QStringLiteral("Esta Devolução só Pode Ser de no Máximo: 0\rPois é o que Resta Devolver das Baixas Deste Lote!"));
  // The write-off took the batch to 7 and the first return brought it back to 10; a second one let
  // through would give 13 and a third row in BAIXAS.
  EXPECT_EQ(lotes("00123"), QList<double>{10});
  EXPECT_EQ(estoque("00123").first, 10);
  EXPECT_EQ(linhas("BAIXAS"), 2);
}

TEST_F(FormBaixas, ThePrintSelectsTodaysEntriesAndShowsItsSelectionFirst) {
  produto("00123", "100");
  lote("00123", "L1", 100, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  lancada(QDateTime(QDate(2024, 5, 2), QTime(23, 59)), "ONTEM");
  // The selection compares a column holding date and time with a bare date. An entry at midnight
  // and one at nine both have to match it, and the one a minute before midnight must not.
  lancada(QDateTime(QDate(2024, 5, 3), QTime(0, 0)), "DE HOJE CEDO");
  lancada(QDateTime(QDate(2024, 5, 3), QTime(9, 0)), "DE HOJE TARDE");
  abre();
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("BAIXAS"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Baixas no Estoque"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{baixas.DATA LANCAMENTO} = date(2024,5,3)"));
  // The form shows the selection text as a notice of its own, with an empty title, as the next
  // check confirms.
  EXPECT_EQ(mensagens(), QStringList{r.formulaselecao});
  EXPECT_EQ(h.dialogs().shown().value(0).title, QString());

  // The report is run from the request the form left behind, so the name and the selection are
  // tested together with the entries they print.
  const QString texto = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao);
  EXPECT_TRUE(texto.contains(QStringLiteral("Baixas no Estoque"))) << texto.toStdString();
  EXPECT_TRUE(
      texto.contains(QRegularExpression(QStringLiteral("00123\\s+L1\\s+1,00\\s+CC1\\s+03/05/2024 00:00\\s+DE HOJE CEDO"))))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("DE HOJE TARDE")));
  EXPECT_FALSE(texto.contains(QStringLiteral("ONTEM")));
}

TEST_F(FormBaixas, TheButtonsMenusAndKeysReachTheirHandlers) {
  produto("00123", "10");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  abre();
  // From here the keys and clicks go through the widgets, so this also covers the connections that
  // the direct handler calls elsewhere pass by.
  h.type(QStringLiteral("t(4)"), QStringLiteral("123"));
  h.pressEnter();
  h.settle();
  // Enter left the code box, which ran the look-up and proposed the batch, and the focus moved on
  // to the batch box.
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("L1"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(7)"));
  h.pressEnter();
  h.settle();
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(0)"));
  h.pressKey(Qt::Key_Period);
  h.pressKey(Qt::Key_A);
  h.pressKey(Qt::Key_3);
  // The quantity box takes the period and the digit and drops the letter.
  EXPECT_EQ(f->m[0]->text(), QStringLiteral(".3"));
  entrada();
  h.dialogs().expectQuestion(QStringLiteral("Confirme a Baixa!")).answer(ui::vbYes);
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_EQ(linhas("BAIXAS"), 1);
  entrada();
  h.dialogs().expectQuestion(QStringLiteral("Confirme a Baixa!")).answer(ui::vbNo);
  // The menu entry has to reach the same question as the button. It is answered No, and the final
  // check proves that both questions were asked.
  f->salvar->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
