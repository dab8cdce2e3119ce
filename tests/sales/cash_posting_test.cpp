// The cash posting of a quote paid on the spot: the cash panel's opening,
// its checks in order, the entry in the register's book with the quote
// marked paid, and what a second or a failed posting leaves.

#include <QCheckBox>
#include <QPushButton>

#include "platform/db/record_set.h"
#include "platform/ui/widgets/floating_panel.h"
#include "quote_money_fixture.h"
#include "sales/final_approval_record.h"
#include "support/audit_rows.h"
#include "support/refused_writes.h"

namespace {

using testsales::kOrcamento;

// Shared by ok() and by the tests that script their own answer. The two sentences are parted by a
// bare carriage return, which belongs to the text expected.
const QString kPergunta = QStringLiteral("Deseja Lançar no Caixa?\rEsta Operação não poderá ser refeita!");

// Usual order in a test: enviado() for the sent-log row, if one is wanted, then abre(), preenche()
// and ok(). The row comes first because its purpose decides whether the panel opens at all.
class Caixa : public testsales::DinheiroOrcamento {
 protected:
  // Opens the cash panel and fills it for a posting on `data`.
  void preenche(const char* data = "14/03/2024", const char* custo = "3.1.1") {
    // An ASSERT inside a helper leaves only the helper. If the panel stays hidden, the fields
    // below are not filled but the calling test goes on.
    f->lacc_Click();
    ASSERT_TRUE(f->vbActiveContainer1->isVisible());
    f->Text7->setText(QString::fromLatin1(data));
    f->Text2->setText(QString::fromLatin1(custo));
    // The description becomes the first part of the entry's destination name, as in "VENDAS ACME
    // LTDA".
    f->Text3->setText(QStringLiteral("VENDAS"));
    // Check3 picks the company balance and Check2 the bank one. With neither ticked the posting is
    // refused.
    f->Check3->setChecked(true);
  }
  // "Ok" answered Yes, then the message it should show, if any.
  void ok(const QString& mensagem = {}) {
    // The answers are queued before the click because the handler asks while it runs. Whether they
    // were used up is left to the caller's verifyAllConsumed().
    h.dialogs().expectQuestion(kPergunta).answer(ui::vbYes);
    if (!mensagem.isEmpty()) h.dialogs().expectMessage(mensagem);
    f->CommandXPFree5_Click();
  }
  // Counts the whole book, not one quote's rows, so the tests rely on it starting empty.
  qint64 movimentos() { return conta("BNC1", "SELECT COUNT(*) FROM caixa"); }
  db::Money saldoempresa() {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas WHERE codigo = ?"), {caixa}));
  }
};

TEST_F(Caixa, AFinalisedQuoteIsRefusedAndANullPurposeOpensThePanelWithTodaysDate) {
  // What refuses the quote is a purpose that is not NULL, not one with text in it. QString("") is
  // stored as an empty text and refuses, while QVariant() binds NULL and lets the panel open.
  struct Caso {
    QVariant finalidade;
    bool abre;
  } casos[] = {{QStringLiteral("Faturamento"), false}, {QString(""), false}, {QVariant(), true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.finalidade.toString().toStdString());
    // Leaves one sent-log row per case, so that the purpose of the case before is not the one
    // found.
    bnc7().execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS]"));
    enviado(c.finalidade);
    abre();
    // Switched on by hand so that the check after the click proves that the click itself switches
    // it off, in the refused cases too.
    f->CommandXPFree13->setEnabled(true);
    if (!c.abre)
      h.dialogs().expectMessage(QStringLiteral("Este Orçamento Já foi Finalizado com a Finalidade de :") +
                                c.finalidade.toString() + QStringLiteral(" E Não Pode Ser Lançado no Caixa!!"));
    h.click(QStringLiteral("CommandXPFree12"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->vbActiveContainer1->isVisible(), c.abre);
    EXPECT_FALSE(f->CommandXPFree13->isEnabled());
    if (c.abre) {
      // Today is one day after the date preenche() types, so the posting tests can tell the
      // panel's date from the current one.
      EXPECT_EQ(f->Text7->text(), QStringLiteral("15/03/2024"));
      EXPECT_TRUE(f->CommandXPFree5->isEnabled());
      ASSERT_EQ(f->Combo1->count(), 1);
      EXPECT_EQ(f->Combo1->currentText(), QString::number(caixa) + QStringLiteral("-LOJA"));
    }
    ui::forms().unload(QStringLiteral("avulsos"));
  }
}

// Most rows also carry the faults of the checks that come later, so the one message shown proves
// the order. "no balance", for example, has an invalid date, no register and no cost centre as
// well, yet only the balance is complained of.
TEST_F(Caixa, TheChecksRunInOrderAndEachRefusalPostsNothing) {
  enviado(QVariant());
  struct Caso {
    const char* nome;
    bool gravar, ligado, empresa, banco;
    const char* data;
    bool semcaixa;
    const char* custo;
    const char* mensagem;  // nullptr: nothing is asked or said
    // The right is checked before the question, while balance, date, register and cost centre are
    // checked after a Yes.
    bool pergunta;
  } casos[] = {
      {"switch off", true, false, false, false, "", true, "", nullptr, false},
      {"no right", false, true, true, false, "14/03/2024", false, "3.1.1", "Você Não Esta Autorizado a Gravar!", false},
      {"no balance", true, true, false, false, "31/02/2024", true, "", "Por Favor Selecione em Qual Saldo Deseja Somar!", true},
      {"bad date", true, true, true, false, "31/02/2024", true, "", "Entre uma Data Válida!!", true},
      {"no register", true, true, false, true, "14/03/2024", true, "", "Selecione um Caixa por Favor!", true},
      {"no cost centre", true, true, false, true, "14/03/2024", false, "", "Selecione um Centro de Custo!", true},
      {"answered no", true, true, true, false, "14/03/2024", false, "3.1.1", nullptr, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    abre(c.gravar);
    // With this switch off "Ok" does nothing and says nothing, even with every field wrong. It is
    // shared state, so each case sets it anew.
    common::configuracoes().configuracao[35] = c.ligado;
    f->lacc_Click();
    // 31/02/2024 has the shape of a date but is not in the calendar, so it must fail as a date and
    // not as an empty field.
    f->Text7->setText(QString::fromLatin1(c.data));
    f->Text2->setText(QString::fromLatin1(c.custo));
    f->Check3->setChecked(c.empresa);
    f->Check2->setChecked(c.banco);
    if (c.semcaixa) f->Combo1->clear();
    // A case that expects a message must answer Yes to reach the check that gives it. The one case
    // with a question and no message is the one answered No.
    if (c.pergunta) h.dialogs().expectQuestion(kPergunta).answer(c.mensagem ? ui::vbYes : ui::vbNo);
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree5_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(movimentos(), 0);
    EXPECT_FALSE(f->CommandXPFree13->isEnabled());
    ui::forms().unload(QStringLiteral("avulsos"));
  }
  // The same sent-log row serves all seven cases, so one look after the loop shows that no refusal
  // marked it.
  EXPECT_TRUE(db::isNull(bnc7().scalar(QStringLiteral("SELECT finalidade FROM [ORCAMENTOS ENVIADOS]"))));
}

TEST_F(Caixa, APostingEntersTheQuoteOnThePanelsDateAndMarksItPaid) {
  enviado(QVariant());
  abre();
  preenche();
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  db::RecordSet m =
      key(QStringLiteral("BNC1"))
          .query(QStringLiteral(
              "SELECT CODIGO, [CODIGO DO DESTINO], [NOME DO DESTINO], [DATA MOVIMENTO], VALOR, [TIPO DE MOVIMENTO], "
              "OBSERVACAO, caixa, [obs pagamento], [saldo banco] FROM caixa"));
  ASSERT_EQ(m.count(), 1);
  m.moveFirst();
  // The document code is the quote's code with the panel's date joined on, without a separator.
  // The same quote on the same day therefore gives the same code, which the book's check for a
  // second posting relies on.
  EXPECT_EQ(m[0].text(), kOrcamento + QStringLiteral("14/03/2024"));
  EXPECT_EQ(m[1].text(), QStringLiteral("3.1.1"));
  EXPECT_EQ(m[2].text(), QStringLiteral("VENDAS ACME LTDA"));
  EXPECT_EQ(db::toDate(m[3].variant()), QDate(2024, 3, 14));
  EXPECT_EQ(db::toMoney(m[4].variant()), db::Money::fromUnits(150));
  EXPECT_EQ(m[5].text(), QStringLiteral("E"));
  EXPECT_EQ(m[6].text(), QStringLiteral("Pagamento Pedido"));
  EXPECT_EQ(db::toInteger(m[7].variant()), caixa);
  EXPECT_EQ(m[8].text(), QStringLiteral("Pagamento Pedido"));
  // False because the company balance was ticked and not the bank's.
  EXPECT_FALSE(db::toFlag(m[9].variant()));
  EXPECT_EQ(saldoempresa(), db::Money::fromUnits(150));
  // The audit text carries the same document code and then the value without decimals, 150 and not
  // 150,00.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")).filter(QStringLiteral("Lançou no caixa")),
            QStringList{QStringLiteral("Lançou no caixa: ") + kOrcamento + QStringLiteral("14/03/2024 - 150")});

  db::RecordSet e = bnc7().query(
      QStringLiteral(
          "SELECT [APROVAÇÃO FINAL], [DATA DA APROVACAO], OBS, finalidade FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"),
      {kOrcamento});
  ASSERT_EQ(e.count(), 1);
  e.moveFirst();
  EXPECT_TRUE(db::toFlag(e[0].variant()));
  // The approval takes the panel's date, the 14th, and not the current day, the 15th.
  EXPECT_EQ(db::toDate(e[1].variant()), QDate(2024, 3, 14));
  EXPECT_EQ(e[2].text(), QStringLiteral("Pago pelo orçamento"));
  EXPECT_EQ(e[3].text(), QStringLiteral("Recebimento pelo Orçamento"));
  // A posting swaps the two buttons: CommandXPFree13 comes on and "Ok" goes off, while the panel
  // stays open.
  EXPECT_TRUE(f->CommandXPFree13->isEnabled());
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  EXPECT_FALSE(f->CommandXPFree5->isEnabled());

  // The panel is still open: pressing "Ok" again, even with another cost
  // centre, finds the quote paid and posts nothing more.
  f->Text2->setText(QStringLiteral("3.1.2"));
  // The handler is called directly, past the disabled button, so the refusal comes from the
  // handler's own look at the sent log. The purpose in the message is the one the first posting
  // wrote.
  ok(
      QStringLiteral("Este Orçamento Já foi Finalizado com a Finalidade de :Recebimento pelo Orçamento "
                     "E Não Pode Ser Lançado no Caixa!!"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(movimentos(), 1);
  // Still 150 and not 300: the balance was not added to a second time.
  EXPECT_EQ(saldoempresa(), db::Money::fromUnits(150));
}

// A quote received in the cash book by its own posting takes no
// instalments from a final approval afterwards: they would bill the money
// received again, and nothing is written.
TEST_F(Caixa, AQuoteReceivedInTheBookTakesNoInstalmentsFromItsFinalApproval) {
  enviado(QVariant());
  // The register's bank numbers its slips.
  bnc().execute(QStringLiteral("UPDATE caixas SET Banco = '237', conta = '4455' WHERE codigo = ?"), {caixa});
  key(QStringLiteral("BNC1"))
      .execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, gerar) VALUES ('237', '09', TRUE)"));
  abre();
  preenche();
  ok();
  sales::AprovacaoFinal a;
  a.orcamento = a.ordem = kOrcamento;
  a.posicao = 4;
  a.finalidade = QStringLiteral("Venda Direta Sem nota");
  a.datafinalizacao = QDate(2024, 3, 20);
  a.cliente = QStringLiteral("00001");
  a.total = QStringLiteral("150");
  a.caixa = QString::number(caixa) + QStringLiteral("-LOJA");
  // One instalment for the whole 150, which is exactly the amount already received.
  a.parcelas[0] = {QStringLiteral("20/04/2024"), QStringLiteral("150")};
  a.agora = QDateTime(QDate(2024, 3, 20), QTime(10, 0));
  EXPECT_EQ(sales::gravaaprovacaofinal(db::connections(), a).falha, sales::ResultadoAprovacao::JaRecebido);
  EXPECT_EQ(conta("BNC", "SELECT COUNT(*) FROM [CONTAS A RECEBER]"), 0);
  // The purpose is still the posting's own. Had the approval been written, it would read "Venda
  // Direta Sem nota".
  EXPECT_EQ(
      db::toText(bnc7().scalar(QStringLiteral("SELECT finalidade FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {kOrcamento})),
      QStringLiteral("Recebimento pelo Orçamento"));
}

TEST_F(Caixa, ASecondPostingThatDayWritesNothing) {
  // No sent-log row: nothing marks the quote paid, the book's own check
  // (same document code, destination, kind and origin) stops the second
  // one, and says so.
  abre();
  preenche();
  ok();
  EXPECT_EQ(movimentos(), 1);
  EXPECT_TRUE(f->CommandXPFree13->isEnabled());
  // The same date as before gives the same document code. Opening the panel again also switches
  // CommandXPFree13 off, which the next line checks before the refusal.
  preenche();
  EXPECT_FALSE(f->CommandXPFree13->isEnabled());
  h.dialogs().expectQuestion(kPergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("já está lançado no caixa"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(saldoempresa(), db::Money::fromUnits(150));
  EXPECT_FALSE(f->CommandXPFree13->isEnabled());
  // The posting updates a sent-log row if there is one but does not create it.
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"), 0);
}

TEST_F(Caixa, AFailedLogUpdateOrPostingIsToldAndPostsNothing) {
  enviado(QVariant());
  struct Caso {
    const char* nome;
    const char* catalogo;
    const char* tabela;
    QStringList eventos;  // the statements refused
    const char* aviso;    // a text of the box that tells it
  } casos[] = {
      {"log update", "ORCAMENTOS", "ORCAMENTOS ENVIADOS", {QStringLiteral("UPDATE")}, " na linha 10 - "},
      // The cash book's own notice, told by the form.
      {"posting",
       "mestre",
       "caixa",
       {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")},
       "na linha: 510 Entre em contato com o suporte"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The refusal is set in the database itself, so the form runs its normal path and meets a real
    // failure at the write.
    testsupport::recusaescrita(database(), QString::fromLatin1(c.catalogo), QString::fromLatin1(c.tabela), c.eventos);
    abre();
    preenche();
    h.dialogs().expectQuestion(kPergunta).answer(ui::vbYes);
    h.dialogs().expectQuestion(QString::fromLatin1(c.aviso), ui::ScriptedDialogs::Contains);
    f->CommandXPFree5_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // In the "log update" case it is the sent log that refuses, yet the book is empty too: entry,
    // balance and paid mark stand or fall together.
    EXPECT_EQ(movimentos(), 0);
    EXPECT_EQ(saldoempresa(), db::Money());
    EXPECT_EQ(conta("BNC", "SELECT COUNT(*) FROM saldos"), 0);
    // Unlike after a posting that worked, "Ok" stays on, so the user can try again.
    EXPECT_TRUE(f->CommandXPFree5->isEnabled());
    EXPECT_FALSE(f->CommandXPFree13->isEnabled());
    EXPECT_TRUE(db::isNull(bnc7().scalar(QStringLiteral("SELECT finalidade FROM [ORCAMENTOS ENVIADOS]"))));
    ui::forms().unload(QStringLiteral("avulsos"));
  }
}

TEST_F(Caixa, TheCostCentreBoxLooksItsCodeUpAndEscClosesTheForm) {
  abre();
  f->lacc_Click();
  struct Caso {
    const char* digitado;
    const char* codigo;
    const char* descricao;
  } casos[] = {{"3.1.2", "3.1.2", "SERVICOS"}, {"9.9", "", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    f->Text2->setText(QString::fromLatin1(c.digitado));
    // An old description is put in first, so a known code must replace it and an unknown one must
    // blank it.
    f->Text3->setText(QStringLiteral("ANTIGA"));
    if (!*c.codigo) h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!"));
    // 13 is the Enter key, which starts the lookup.
    int tecla = 13;
    f->Text2_KeyPress(tecla);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->Text2->text(), QString::fromLatin1(c.codigo));
    EXPECT_EQ(f->Text3->text(), QString::fromLatin1(c.descricao));
  }
  h.dialogs().expectMessage(QStringLiteral("Lançamento Cancelado!!"));
  int esc = 27;
  f->Text2_KeyPress(esc);
  h.settle();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The form is gone by now, so the registry is asked and f must not be used any more.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("avulsos")), nullptr);
}

}  // namespace
