// The quote form's initial approval: the opening checks (arrears with the
// release password, rights, a final approval given) and the recording of
// the approval, the work order and its equipment lines in one transaction.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "approval_fixture.h"
#include "platform/db/record_set.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/service_record.h"
#include "sales/initial_approval_record.h"
#include "support/audit_rows.h"
#include "support/final_rows.h"
#include "support/refused_writes.h"

namespace {

// Runs the quote form's initial approval through the form's own handlers and reads the outcome
// back from the database. A test puts quote lines, rights and settings in place, opens the form
// with abre(), and raises the approval panel with apr_Click; aprova() then fills the boxes and
// confirms. Messages are scripted on h.dialogs() before the action that raises them, because the
// handler meets them while it runs. The results are spread over three connections: contacts in
// bnc, the work order and its items in bnc4, the quote's header and the log of quotes sent in
// bnc7.
class InitialApproval : public QuoteApproval {
 protected:
  // An unpaid instalment of the client due `dias` from the server's today.
  void parcela(int dias, double valor, bool pago = false) {
    // The code comes from the number of rows already stored, so the first instalment is N0/1 and a
    // second would be N1/1. The client is the one the quote belongs to, otherwise the arrears
    // check would not find the row.
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO CLIENTE], [DATA VENCIMENTO], "
                                 "[VALOR DESTA PARCELA], pago) VALUES (?, '00012', ?, ?, ?)"),
                  {QStringLiteral("N%1/1").arg(conta(bnc(), "SELECT COUNT(*) FROM [CONTAS A RECEBER]")),
                   QDate::currentDate().addDays(dias), valor, pago});
  }
  // The panel's boxes filled and "Ok".
  void aprova(const char* nome = "JOAO", const char* data = "14/03/2024") {
    // Box 22 ends up as the approver, box 21 as the approval date and box 1 as the client's order
    // number, as the assertions on ORDEM and on the quote's header show.
    f->t[22]->setText(QString::fromLatin1(nome));
    f->t[21]->setText(QString::fromLatin1(data));
    f->t[1]->setText(QStringLiteral("PC-77"));
    f->Command3_Click();
  }
};

// The password needs three things together: the setting on, an unpaid instalment, and a due date
// before today. Each of the first four cases leaves one of them out and must open the panel
// without asking.
TEST_F(InitialApproval, ArrearsAskTheReleasePasswordOnlyWhenTheSettingIsOnAndAnInstalmentIsDueYesterday) {
  linha("00101", "RECARGA", 1, 100);
  struct Caso {
    const char* nome;
    bool ligado;
    int vencimento;  // days from today; 99 for none
    bool pago;
    // Doubles as the switch for the dialog script: with a null here neither the arrears message
    // nor a password is prepared.
    const char* senha;  // nullptr: no password asked
    bool abre;
  } casos[] = {{"setting off", false, -30, false, nullptr, true},
               {"nothing owed", true, 99, false, nullptr, true},
               {"due today", true, 0, false, nullptr, true},
               {"paid", true, -5, true, nullptr, true},
               {"due yesterday, wrong password", true, -1, false, "errada", false},
               {"due yesterday, released", true, -1, false, "segredo", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The instalment the last case paid goes too.
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    // 99 is a marker and not a distance in days, so the "nothing owed" case runs on an empty
    // table.
    if (c.vencimento != 99) parcela(c.vencimento, 150.5, c.pago);
    // Written anew in each pass, before the form opens, so no case inherits the setting of the one
    // before.
    common::configuracoes().configuracao[67] = c.ligado;
    abre();
    if (c.senha) {
      // The amount is the single instalment of 150.5, shown with a decimal comma and no padding
      // zero.
      h.dialogs().expectMessage(
          QStringLiteral("Impossivel Aprovar Orçamento para este Cliente..\rO cliente Possui Valores "
                         "em Atraso\rR$ 150,5 Contate a Administração ou Entre a Senha "
                         "Administrativa!!"));
      senha(c.senha);
    }
    f->apr_Click();
    // Shows that the message really came up: a panel that opened without asking would leave the
    // script unused.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->panapr->isVisible(), c.abre);
    // Unloading lets the next abre() start from a form whose panel is closed; a panel still open
    // would make the next visibility check meaningless.
    ui::forms().unload(QStringLiteral("avulsos"));
  }
}

TEST_F(InitialApproval, TheOpeningRefusesWithoutTheSaveRightOrAfterTheFinalApprovalAndOnlyWarnsOfAnEmptyQuote) {
  abre();
  // No line was added yet, so the quote is empty. This message is a warning, and the panel opens
  // after it.
  h.dialogs().expectMessage(QStringLiteral("Você esta aprovando um orçamento sem valores ou sem dados"));
  f->apr_Click();
  EXPECT_TRUE(f->panapr->isVisible());
  f->Command7_Click();
  EXPECT_FALSE(f->panapr->isVisible());
  ui::forms().unload(QStringLiteral("avulsos"));

  linha("00101", "RECARGA", 1, 100);
  // The log row carries the quote's number, which is how the opening check finds the final
  // approval.
  bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, [APROVAÇÃO FINAL]) VALUES ('0001224001', TRUE)"));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Este orçamento já teve aprovação final!\rImpossivel Continuar!"));
  // Goes through the button this time, and the action is triggered further down, so the checks are
  // shown to hold for those entrances as well as for the direct call.
  f->Command10->click();
  EXPECT_FALSE(f->panapr->isVisible());

  testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().gravar(false));
  // The right was withdrawn while the form was open; activating the form again makes it take up
  // the change.
  f->Form_Activate();
  // The final approval is still stored, yet the message expected is the one about rights, so that
  // check comes first.
  h.dialogs().expectMessage(QStringLiteral("Desculpe você não esta autorizado a salvar."));
  f->apr->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->panapr->isVisible());
}

TEST_F(InitialApproval, OkRecordsTheApprovalAndTheWorkOrderOnceThenUpdatesIt) {
  linha("00101", "RECARGA", 1, 100);
  // The carrier must exist before the form opens, since its entry is looked up in the form's list
  // below.
  bnc().execute(
      QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES ('00002', 'RAPIDO')"));
  abre();
  f->apr_Click();
  // Nothing typed, then a date that is no date: refused, nothing written.
  for (const char* data : {"", "31/02/2024"}) {
    h.dialogs().expectMessage(QStringLiteral("É Nescessário Pelo Menos o Nome da Pessoa que Aprovou Este Orçamento!"));
    // An empty date goes with an empty name; the second pass has a good name and 31 February, and
    // gets the same message.
    aprova(*data ? "JOAO" : "", data);
  }
  // After a refusal the panel stays open for the user to correct the boxes.
  EXPECT_TRUE(f->panapr->isVisible());
  EXPECT_FALSE(f->chk->isChecked());
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM ORDEM"), 0);
  EXPECT_EQ(conta(bnc(), "SELECT COUNT(*) FROM [CONTATOS MARKETING]"), 0);

  // The list shows code and name joined by a dash, while the header stores the code alone, 00002.
  f->cb1->setCurrentIndex(f->cb1->findText(QStringLiteral("00002-RAPIDO")));
  aprova();
  EXPECT_TRUE(f->chk->isChecked());
  EXPECT_FALSE(f->panapr->isVisible());
  f->apr_Click();
  aprova("MARIA", "15/03/2024");

  db::RecordSet o = bnc4().query(QStringLiteral("SELECT * FROM ORDEM"));
  // Two approvals, one order: the second found the first's row and wrote MARIA and 15/03 over JOAO
  // and 14/03.
  ASSERT_EQ(o.count(), 1);
  EXPECT_EQ(o["NUMERO RETIRADA"].text(), QStringLiteral("0001224001"));
  EXPECT_EQ(o["APROVADO POR"].text(), QStringLiteral("MARIA"));
  EXPECT_EQ(o["DATA APROVACAO"].toDateTime().date(), QDate(2024, 3, 15));
  EXPECT_EQ(o["NOME DO CLIENTE"].text(), QStringLiteral("ACME"));
  EXPECT_EQ(o["CODIGO CLIENTE"].text(), QStringLiteral("00012"));
  // This flag decides whether a later approval may reuse the order; the last step of the test sets
  // it.
  EXPECT_FALSE(o["producao p1"].toBool());
  EXPECT_FALSE(o["DATA EMISSAO"].isNull());

  db::RecordSet q = bnc7().query(QStringLiteral("SELECT * FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'"));
  EXPECT_EQ(q["PEDIDO NUMERO"].text(), QStringLiteral("PC-77"));
  EXPECT_EQ(q["transportadora"].text(), QStringLiteral("00002"));
  EXPECT_EQ(q["contato"].text(), QStringLiteral("MARIA"));
  EXPECT_FALSE(q["data ultima alteracao"].isNull());
  db::RecordSet e = bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS]"));
  ASSERT_EQ(e.count(), 1);
  EXPECT_EQ(e["aprovado"].text(), QStringLiteral("S"));
  EXPECT_EQ(e["TELEFONE"].text(), QStringLiteral("5555-1234"));
  EXPECT_EQ(e["VALOR TOTAL"].toMoney(), db::Money::fromDouble(100));
  EXPECT_EQ(e["DATA DA APROVACAO"].toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
  // Contacts and audit entries are a history, so each of the two approvals adds its own, unlike
  // the order and the log row.
  EXPECT_EQ(conta(bnc(), "SELECT COUNT(*) FROM [CONTATOS MARKETING]"), 2);
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle())
                .count(QStringLiteral("Lançou Aprovação Inicial do Orçamento : "
                                      "0001224001")),
            2);
  // A work order the production line took over is not this one: a new one is made.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [producao p1] = TRUE"));
  f->apr_Click();
  aprova();
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM ORDEM"), 2);
}

TEST_F(InitialApproval, TheEquipmentLinesAreRebuiltFromTheQuotesLines) {
  // Service 00101 supplies the capacity and unit that its equipment line must show.
  testsupport::umservico(QStringLiteral("00101"), {}, [](registers::FichaServico& s) {
    s.capacidade = QStringLiteral("6");
    s.unidade = QStringLiteral("KG");
  });
  testsupport::umservico(QStringLiteral("00200"), {}, [](registers::FichaServico& s) {
    s.capacidade = QStringLiteral("4");
    s.unidade = QStringLiteral("L");
    // Ties product 30500 to service 00200, so the quote's line for 30500 is stored under 00200
    // with that service's capacity but the line's own description.
    s.relacionado = QStringLiteral("30500");
  });
  linha("00101", "RECARGA PQS 6KG", 2.5, 100);  // a service
  linha("30500", "EXTINTOR AP", 1, 50);         // a product related to a service
  linha("L12", "ITEM LIVRE", 3, 30);            // a short free item: taken over
  linha("L0001", "ITEM LIVRE", 1, 10);          // a free item: none
  linha("61234", "PINTURA ESPECIAL", 1, 20);    // an extra service: taken over
  linha("99999", "NADA", 1, 20);                // nothing matches
  // Has the code of a real service, so what keeps it out is the "X" and not a failed match.
  linha("00101", "FRETE", 1, 15, "X");          // an expense line: never
  // A line left of the quote's number with no order, as an earlier version left one: the rebuild drops it.
  testsupport::comoantes(database(), [&] {
    bnc4().execute(QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA], [CODIGO EXTINTOR]) VALUES ('0001224001', 'VELHO')"));
  });
  abre();
  f->apr_Click();
  aprova();

  // Sorted by code because the expected rows below are listed in that order and compared one by
  // one.
  db::RecordSet i = bnc4().query(QStringLiteral("SELECT * FROM ITENS ORDER BY [CODIGO EXTINTOR]"));
  struct Esperado {
    const char* codigo;
    const char* descricao;
    double retirado;
    const char* capacidade;
    const char* tipo;
    // True for the two lines taken over without a service record, which also have empty capacity
    // and unit.
    bool os;
  } esperados[] = {{"00101", "RECARGA PQS 6KG", 2.5, "6", "KG", false},
                   {"00200", "EXTINTOR AP", 1, "4", "L", false},
                   {"61234", "PINTURA ESPECIAL", 1, "", "", true},
                   {"L12", "ITEM LIVRE", 3, "", "", true}};
  // Seven quote lines less the long free item, the unmatched code and the expense leave four; a
  // surviving VELHO would make five.
  ASSERT_EQ(i.count(), 4);
  for (const Esperado& x : esperados) {
    SCOPED_TRACE(x.codigo);
    EXPECT_EQ(i["CODIGO EXTINTOR"].text(), QString::fromLatin1(x.codigo));
    EXPECT_EQ(i["DESCRICAO"].text(), QString::fromLatin1(x.descricao));
    EXPECT_DOUBLE_EQ(i["RETIRADO"].toDouble(), x.retirado);
    EXPECT_EQ(i["CAPACIDADE"].text(), QString::fromLatin1(x.capacidade));
    EXPECT_EQ(i["TIPO"].text(), QString::fromLatin1(x.tipo));
    EXPECT_EQ(i["os"].toBool(), x.os);
    EXPECT_EQ(i["NUMERO RETIRADA"].text(), QStringLiteral("0001224001"));
    EXPECT_EQ(i["CODIGO CLIENTE"].text(), QStringLiteral("00012"));
    // Fields are read from the current row, so without this step each expectation would meet the
    // first row again.
    i.moveNext();
  }
}

TEST_F(InitialApproval, AFailureWritesNothingAndLeavesTheQuoteUnapproved) {
  linha("00101", "RECARGA", 1, 100);
  // Without this service the line would match nothing, no item would be inserted, and the refusal
  // set up below would not be met.
  testsupport::umservico(QStringLiteral("00101"), {});
  abre();
  testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("ITENS"), {QStringLiteral("INSERT")});
  f->apr_Click();
  // Matched by a part of the text, so the rest of the message is left open.
  h.dialogs().expectQuestion(QStringLiteral("Erro na linha 10 "), ui::ScriptedDialogs::Contains);
  aprova();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("COMMAND3CLICK"));
  EXPECT_FALSE(f->chk->isChecked());
  EXPECT_TRUE(f->panapr->isVisible());
  // The items go in with the order, so a refusal there has to undo the writes on all three
  // connections, not just those in the items' own catalog.
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM ORDEM"), 0);
  EXPECT_EQ(conta(bnc(), "SELECT COUNT(*) FROM [CONTATOS MARKETING]"), 0);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"), 0);
  // Counts headers with a contact filled in, since the quote's header may exist before any
  // approval.
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE contato IS NOT NULL"), 0);
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Emissão orçamento")).isEmpty());
}

TEST_F(InitialApproval, TheWithdrawalOrderOfAnUnapprovedQuoteStartsTheApproval) {
  linha("00101", "RECARGA", 1, 100);
  // The right to the withdrawal order is granted first, so that what stops the request is the
  // approval that is still to come.
  testsupport::concede(QStringLiteral("ordemretira"), testsupport::Concessao().item(QStringLiteral("Ordens de Retirada")));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Este Orçamento Ainda Não Foi Aprovado. Aprove-o Primeiro!"));
  f->orderdere->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->panapr->isVisible());
  // No quote code was put in the shared selection, so the request stopped at the approval panel.
  EXPECT_TRUE(common::shared().codigoselecionado.isEmpty());
}

}  // namespace
