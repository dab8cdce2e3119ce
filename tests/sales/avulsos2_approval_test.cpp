// The topic quote's initial approval (F8): the checks that open its panel,
// the refusals of its "Ok", the follow-up note, the log entry, the header
// and the withdrawal order with its lines, one transaction that a failure
// leaves unwritten, and two stations approving at once.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "quote_form_fixture.h"
#include "registers/client_record.h"
#include "registers/service_record.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/forms.h"
#include "sales/initial_approval_record.h"
#include "sales/quote_record.h"
#include "sales/topic_approval_record.h"
#include "security/forms.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/two_stations.h"

namespace {

using sales::avulsos2;

// The code is client 00012, year 25 and number 001 run together; the stored quote that shares it
// further down is inserted with just these parts.
const QString Codigo = QStringLiteral("0001225001");

// Each test starts from the same stored quote: one header, six lines, one client and two carriers.
// A test usually calls abre() to load it, abrepainel() to type the approval and aprova() to press
// "Ok", then reads the four databases' tables directly. Tests that need no form call the record
// functions with the same rows behind them.
class AprovacaoTopico : public testsales::QuoteFormTest {
 protected:
  FormHarness h;
  // Null until abre() opens the form. A test that unloads the form must call abre() again before
  // it touches this pointer.
  avulsos2* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    // The clock is fixed because the approval stores dates derived from today: the log's date is
    // 15 March and its forecast is counted from that day.
    h.clock().setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 30)));
    instalaorcamento();
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("avulsos2"));
    // The note test relies on this value: an approval dated 20 March must give a call back on 27
    // March, seven days later.
    common::configuracoes().configuracao[36] = 7;
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.telefone = QStringLiteral("5555-1234"); });
    // The header names carrier 00002 and the panel picks 00003, so a test can tell the quoted
    // carrier from the one chosen at approval.
    bnc().execute(
        QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) "
                       "VALUES ('00002', 'RAPIDO'), ('00003', 'LENTO')"));
    // The creator is stored in lower case while the logged user is ANA, which makes the creator
    // rule prove that it ignores case. 'P-1' is the order number that must survive whenever an
    // approval is refused.
    bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], VALIDADE, usuario, "
                                  "[PEDIDO NUMERO], transportadora, [total do orçamento]) "
                                  "VALUES (?, '00012', '15 DIAS', 'ana', 'P-1', '00002', 900)"),
                   {Codigo});
    // Services found by code, by related code, and the codes the order skips.
    const struct {
      // The last column is the related code: a quote line with code 20002 must find service 10009
      // through it and take that service's capacity and type.
      const char *codigo, *nome, *capacidade, *tipo, *relacionado;
    } servicos[] = {{"10001", "RECARGA", "4", "PQS", ""},
                    {"10009", "MANGUEIRA", "15", "MG", "20002"},
                    {"60001", "EXTRA", "1", "EX", ""},
                    {"L0001", "LIVRE", "1", "LV", ""}};
    for (const auto& v : servicos)
      testsupport::umservico(QString::fromLatin1(v.codigo), QString::fromLatin1(v.nome), [&v](registers::FichaServico& s) {
        s.capacidade = QString::fromLatin1(v.capacidade);
        s.tipo = QString::fromLatin1(v.tipo);
        s.relacionado = QString::fromLatin1(v.relacionado);
      });
    // Of these six lines two reach the withdrawal order: 10001 directly and 20002 through its
    // related service. The others each cover one reason for being left out.
    linha("10001", "RECARGA PQS 4KG", 2, 1);
    linha("20002", "MANGUEIRA 15M", 1, 1);
    linha("60001", "EXTRA", 1, 2);
    linha("L0001", "LIVRE", 1, 2);
    linha("99999", "SEM SERVICO", 1, 2);
    // The expense line carries a code that does have a service, so its absence from the order can
    // come from its topic alone and not from a failed lookup.
    linha("10001", "DESPESA", 1, sales::kTopicoDespesas);
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  // The name is put between brackets, so tables with spaces in their names can be passed as they
  // are.
  qint64 conta(const db::Connection& c, const char* tabela) {
    return db::toInteger(c.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(tabela))));
  }
  // A null description is stored as a database NULL rather than as empty text, which the approval
  // must match again when it is repeated. Every line costs 10 and belongs to client 00012.
  void linha(const char* servico, const char* descricao, double quantidade, double topico) {
    const QVariant texto = descricao ? QVariant(QString::fromLatin1(descricao)) : QVariant();
    bnc7().execute(QStringLiteral("INSERT INTO [produtos topicos] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, QUANTIDADE, "
                                  "UNITARIO, ORCAMENTO, [NUMERO ITEM]) VALUES (?, '00012', ?, ?, 10, ?, ?)"),
                   {QString::fromLatin1(servico), texto, quantidade, Codigo, topico});
  }
  // The form with the quote loaded and the approval panel typed.
  void abre() {
    f = static_cast<avulsos2*>(&h.open(QStringLiteral("avulsos2")));
    f->Form_Activate();
    f->t[0]->setText(Codigo);
    // Setting the text does not load anything by itself here; the test calls the lost-focus
    // handler that looks the quote up.
    f->t_LostFocus(0);
    // A fatal assertion in a helper leaves the helper alone, so the calling test goes on after a
    // failure here and its later messages may be mere consequences.
    ASSERT_EQ(f->codigo().value_or(QString()), Codigo);
  }
  // Opens the panel, then types into it and the boxes it reads.
  void abrepainel() {
    // The salesman and the carrier are boxes outside preenche(), typed here because the approval
    // reads them too: 00004 ends in the log entry and 00003 in the header's approval carrier.
    f->apr_Click();
    f->t[18]->setText(QStringLiteral("00004"));
    // findText gives -1 for a text the list lacks, and index -1 leaves nothing chosen, so the
    // entry must be written exactly as the combo lists it: code, dash, name.
    f->cb1->setCurrentIndex(f->cb1->findText(QStringLiteral("00003-LENTO")));
    preenche("20/03/2025", "RUI");
  }
  // Fills the approval date as day/month/year, the approver's name and the customer's order
  // number. The order number is fixed at PC-77, so a stored PC-77 shows that an approval went
  // through.
  void preenche(const char* data, const char* nome) {
    f->t[21]->setText(QString::fromLatin1(data));
    f->t[22]->setText(QString::fromLatin1(nome));
    f->t[7]->setText(QStringLiteral("PC-77"));
  }
  // Presses "Ok" answering the tele-marketing question, and the question
  // about an order already there when one is.
  void aprova(bool agenda, std::optional<bool> denovo = std::nullopt) {
    // The answers are queued before the click because the handler asks while it runs. Leaving
    // denovo out says that no order exists yet: the second question is then not expected at all,
    // which differs from expecting it and answering No.
    h.dialogs().expectQuestion(QStringLiteral("Deseja Agendar para o Tele-Marketing!")).answer(agenda ? ui::vbYes : ui::vbNo);
    if (denovo)
      h.dialogs()
          .expectQuestion(QStringLiteral("Já Foi Anotado Aprovação!! \rAnotar Novamente?"))
          .answer(*denovo ? ui::vbYes : ui::vbNo);
    f->Command10_Click();
    // An expected question that was not asked also fails the test, so each caller pins exactly
    // which questions an approval raises.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  // Gives each order line as one text, sorted by extinguisher code and description, so that a
  // whole order can be compared at once. The quantity goes through a double and prints as 2 rather
  // than with decimals, and an empty description shows as two spaces in a row.
  QStringList itens() {
    QStringList l;
    db::RecordSet rs = bnc4().query(QStringLiteral(
        "SELECT [NUMERO RETIRADA], [CODIGO CLIENTE], [CODIGO EXTINTOR], DESCRICAO, RETIRADO, CAPACIDADE, TIPO FROM ITENS "
        "ORDER BY [CODIGO EXTINTOR], DESCRICAO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
               .arg(rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text())
               .arg(rs[4].toDouble())
               .arg(rs[5].text(), rs[6].text());
    return l;
  }
  // The check shared by the refusals and the failed write: no note, log entry, order or order line
  // exists, the header still has its first order number, and the form still shows an open,
  // unapproved panel. It needs a form that is open and a single stored header.
  void nadagravado() {
    EXPECT_EQ(conta(bnc(), "CONTATOS MARKETING"), 0);
    EXPECT_EQ(conta(bnc7(), "ORCAMENTOS ENVIADOS TOPICOS"), 0);
    EXPECT_EQ(conta(bnc4(), "ORDEM"), 0);
    EXPECT_EQ(conta(bnc4(), "ITENS"), 0);
    EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT [PEDIDO NUMERO] FROM [orcamentos topicos]")).toString(),
              QStringLiteral("P-1"));
    EXPECT_FALSE(f->chk->isChecked());
    EXPECT_TRUE(f->panapr->isVisible());
  }
};

TEST_F(AprovacaoTopico, OpeningWarnsOfAnEmptyQuoteAndRefusesWithoutTheRightOrAfterTheFinalApproval) {
  const QString vazio = QStringLiteral("Você Esta Aprovando Um Orçamento Sem Valores ou Sem Dados");
  const struct Caso {
    const char* nome;
    // Whether the user is granted the save right for this case.
    bool gravar;
    const char* total;
    QVariant final;  // the log entry's final approval; none without an entry
    QStringList mensagens;
    // Whether the panel must be open after the click: a warning lets it open, a refusal does not.
    bool abre;
  } casos[] = {
      {"a zero total warns and goes on", true, "0", {}, {vazio}, true},
      {"without the save right", false, "900", {}, {QStringLiteral("Desculpe você Não esta Autorizado a Salvar.")}, false},
      {"after the final approval",
       true,
       "900",
       true,
       {QStringLiteral("Este Orçamento Já Teve Aprovação Final!\nImpossivel Continuar!")},
       false},
      {"a final approval false", true, "900", false, {}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The log entry is rebuilt for each case, since a final approval left by one case would refuse
    // the next.
    bnc7().execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
    if (c.final.isValid())
      bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS TOPICOS] (CODIGO, [CODIGO CLIENTE], TIPO, "
                                    "[APROVAÇÃO FINAL]) VALUES (?, '00012', 1, ?)"),
                     {Codigo, c.final});
    testsupport::concede(QStringLiteral("avulsos2"), testsupport::Concessao().gravar(c.gravar));
    abre();
    // The panel is hidden first, so that finding it open afterwards can only be the work of the
    // click.
    f->panapr->hide();
    // The total is typed into the box while the stored header keeps 900, which shows that the
    // warning follows what the form displays.
    f->TOTAL->setText(QString::fromLatin1(c.total));
    for (const QString& m : c.mensagens) h.dialogs().expectMessage(m);
    f->apr_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->panapr->isVisible(), c.abre);
    // The form is unloaded so that the next case loads the quote afresh, under its own rights and
    // log entry.
    ui::forms().unload(QStringLiteral("avulsos2"));
  }
  // A quote without lines warns too.
  bnc7().execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
  // The expense topic is spared on purpose: a quote with nothing but expenses must still count as
  // one without lines. The last case above left the save right granted, so the warning is the one
  // message to expect.
  bnc7().execute(QStringLiteral("DELETE FROM [produtos topicos] WHERE [NUMERO ITEM] <> 999"));
  abre();
  h.dialogs().expectMessage(vazio);
  f->apr_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->panapr->isVisible());
}

// A quote stored under the topic quote's number, as an earlier version
// numbered them: the two would share one withdrawal order (and the quote's
// approval would rebuild its lines), so neither is approved; each says so,
// naming the other, and nothing is written.
TEST_F(AprovacaoTopico, AQuoteAndATopicQuoteAnEarlierVersionNumberedAlikeAreNeitherApproved) {
  // The same number goes into the table of the ordinary quotes, with the parts that make it up:
  // 00012, 25 and 001.
  bnc7().execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO) "
                                "VALUES (?, '00012', '25', '001')"),
                 {Codigo});
  abre();
  abrepainel();
  h.dialogs().expectMessage(
      QStringLiteral("O Orçamento 0001225001 deste cliente tem o mesmo número!\r"
                     "Impossivel Aprovar: a Ordem de Retirada dos dois seria a mesma."));
  // The panel is completely filled in, so the shared number is the one reason left for a refusal.
  f->Command10_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  nadagravado();

  // The opposite direction, without a form: the ordinary quote's approval is handed straight to
  // its record function. It carries a line, so an empty ITENS table proves the refusal and not a
  // lack of anything to write.
  sales::AprovacaoInicial a;
  a.aprovacao.codigocliente = QStringLiteral("00012");
  a.aprovacao.orcamento = Codigo;
  a.aprovacao.dataaprovacao = QStringLiteral("20/03/2025");
  a.aprovacao.contato = QStringLiteral("RUI");
  a.linhas.push_back({QStringLiteral("10001"), QStringLiteral("00012"), QStringLiteral("RECARGA"), 1});
  EXPECT_FALSE(sales::gravaaprovacaoinicial(bnc(), bnc4(), bnc7(), a));
  EXPECT_EQ(conta(bnc4(), "ORDEM"), 0);
  EXPECT_EQ(conta(bnc4(), "ITENS"), 0);
  EXPECT_EQ(conta(bnc7(), "ORCAMENTOS ENVIADOS"), 0);
  EXPECT_EQ(conta(bnc(), "CONTATOS MARKETING"), 0);
  // The flag turns the notice round: with true it names the topic quote as the one in the way, as
  // the user approving the ordinary quote needs to read.
  EXPECT_EQ(sales::avisonumerocompartilhado(Codigo, true),
            QStringLiteral("O Orçamento Com Tópicos 0001225001 deste cliente tem o mesmo número!\r"
                           "Impossivel Aprovar: a Ordem de Retirada dos dois seria a mesma."));
}

// Each case spoils one thing and leaves the rest valid, so its message can be tied to that one
// cause. A missing date is refused with the same text as a missing name.
TEST_F(AprovacaoTopico, OkRefusesAnotherUserUnderTheCreatorRuleAndAMissingNameOrDateAndWritesNothing) {
  const QString semnome = QStringLiteral("É nescessário pelo menos o nome da pessoa que aprovou este orçamento!");
  const struct Caso {
    const char* nome;
    const char* criador;
    const char* data;
    const char* aprovador;
    QString mensagem;
  } casos[] = {
      {"another user", "BIA", "20/03/2025", "RUI", sales::mensagemsomentecriador(QStringLiteral("BIA"))},
      {"an empty name", "ANA", "20/03/2025", "", semnome},
      {"a blank name", "ANA", "20/03/2025", "  ", semnome},
      {"an empty date", "ANA", "", "RUI", semnome},
      {"the 31st of February", "ANA", "31/02/2025", "RUI", semnome},
  };
  // Turns on the rule that only a quote's creator may change it. The name and date cases store ANA
  // as creator, so they pass the rule and reach the later checks.
  common::configuracoes().configuracao[14] = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc7().execute(QStringLiteral("UPDATE [orcamentos topicos] SET usuario = ?"), {QString::fromLatin1(c.criador)});
    abre();
    f->apr_Click();
    preenche(c.data, c.aprovador);
    h.dialogs().expectMessage(c.mensagem);
    // Pressing the real button also proves that it is connected to the handler, which the other
    // tests call directly.
    f->Command10->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    nadagravado();
    ui::forms().unload(QStringLiteral("avulsos2"));
  }
}

TEST_F(AprovacaoTopico, ApprovalWritesTheNoteTheLogTheHeaderAndTheOrderAndAgainUpdatesThemWithoutDuplicates) {
  // The creator rule lets the creator in whatever the case.
  common::configuracoes().configuracao[14] = true;
  // A second line with code 10001 but no description. It must become an order line of its own
  // beside "RECARGA PQS 4KG", so the code alone cannot be what identifies an order line.
  linha("10001", nullptr, 1, 1);
  abre();
  abrepainel();
  aprova(true);
  EXPECT_TRUE(f->chk->isChecked());
  EXPECT_FALSE(f->panapr->isVisible());

  db::RecordSet nota = bnc().query(QStringLiteral("SELECT * FROM [CONTATOS MARKETING]"));
  ASSERT_EQ(nota.count(), 1);
  EXPECT_EQ(nota["CODIGO"].text(), QStringLiteral("00012"));
  EXPECT_EQ(nota["CLIENTE"].text(), QStringLiteral("ACME"));
  // The contact date is the approval date typed in the panel, 20 March, and not the day the
  // approval is recorded.
  EXPECT_EQ(nota["CONTATADO EM"].toDate(), QDate(2025, 3, 20));
  EXPECT_EQ(nota["POR"].text(), QStringLiteral("ANA"));
  // Counted from the contact date: 20 March plus the 7 set in the configuration.
  EXPECT_EQ(nota["VOLTAR A LIGAR EM"].toDate(), QDate(2025, 3, 27));
  EXPECT_EQ(nota["PESSOA DE CONTATO"].text(), QStringLiteral("RUI"));
  EXPECT_EQ(nota["OBS"].text(), QStringLiteral("Aprovação do Orçamento.: ") + Codigo);

  db::RecordSet log = bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
  ASSERT_EQ(log.count(), 1);
  EXPECT_EQ(log["CODIGO"].text(), Codigo);
  EXPECT_EQ(log["TIPO"].toInt(), 2);
  // Only the day is stored: the clock stands at 9:30 and the entry must read midnight.
  EXPECT_EQ(log["DATA"].toDateTime(), QDateTime(QDate(2025, 3, 15), QTime(0, 0)));
  // Counted from today and not from the approval date: 15 March plus the 15 days read from the
  // validity text.
  EXPECT_EQ(log["PREVISÃO DE FECHAMENTO"].toDate(), QDate(2025, 3, 30));  // "15 DIAS"
  EXPECT_EQ(log["APROVADOR POR"].text(), QStringLiteral("RUI"));
  EXPECT_EQ(log["DATA DA APROVACAO"].toDate(), QDate(2025, 3, 20));
  EXPECT_EQ(log["CODIGO CLIENTE"].text(), QStringLiteral("00012"));
  EXPECT_EQ(log["CLIENTE"].text(), QStringLiteral("ACME"));
  EXPECT_EQ(log["VALOR TOTAL"].toMoney(), db::Money::fromUnits(900));
  EXPECT_EQ(log["VENDEDOR"].text(), QStringLiteral("00004"));
  EXPECT_EQ(log["TELEFONE"].text(), QStringLiteral("5555-1234"));
  EXPECT_EQ(log["aprovado"].text(), QStringLiteral("S"));

  db::RecordSet cab = bnc7().query(QStringLiteral("SELECT * FROM [orcamentos topicos]"));
  EXPECT_EQ(cab["PEDIDO NUMERO"].text(), QStringLiteral("PC-77"));
  // The carrier chosen at approval has its own column. The quoted carrier, checked on the next
  // line, must stay 00002.
  EXPECT_EQ(cab["TRANSPORTADORA APROVACAO"].text(), QStringLiteral("00003"));
  EXPECT_EQ(cab["transportadora"].text(), QStringLiteral("00002"));
  EXPECT_EQ(cab["data ultima alteracao"].toDate(), QDate(2025, 3, 15));

  db::RecordSet ordem = bnc4().query(QStringLiteral("SELECT * FROM ORDEM"));
  ASSERT_EQ(ordem.count(), 1);
  EXPECT_EQ(ordem["NUMERO RETIRADA"].text(), Codigo);
  EXPECT_EQ(ordem["DATA EMISSAO"].toDate(), QDate(2025, 3, 15));
  EXPECT_EQ(ordem["CODIGO CLIENTE"].text(), QStringLiteral("00012"));
  EXPECT_EQ(ordem["APROVADO POR"].text(), QStringLiteral("RUI"));
  EXPECT_EQ(ordem["NOME DO CLIENTE"].text(), QStringLiteral("ACME"));
  EXPECT_EQ(ordem["DATA APROVACAO"].toDate(), QDate(2025, 3, 20));
  EXPECT_FALSE(ordem["producao p1"].toBool());
  // Read with the line above: the flag has to be written as false, not left null.
  EXPECT_FALSE(ordem["producao p1"].isNull());
  // "6" and "L" codes, codes of no service and the expenses give no line;
  // a related code gives its service's line.
  const QStringList primeira{Codigo + QStringLiteral(" 00012 10001  1 4 PQS"),
                             Codigo + QStringLiteral(" 00012 10001 RECARGA PQS 4KG 2 4 PQS"),
                             Codigo + QStringLiteral(" 00012 10009 MANGUEIRA 15M 1 15 MG")};
  // Three lines from seven: the two of 10001 keep their own quantities, 1 and 2, and 20002 appears
  // as 10009 with that service's capacity and type.
  EXPECT_EQ(itens(), primeira);

  // Again on the same day: the note gets the code once more, a changed
  // quantity updates its line (a related code's line too), a line gone
  // from the quote keeps its own, as a line without a quantity keeps its
  // line's; a line without a description is found again too.
  bnc7().execute(QStringLiteral("UPDATE [produtos topicos] SET QUANTIDADE = NULL WHERE DESCRICAO IS NULL"));
  // The order line is stored as 10009, so this update arrives only if the approval goes through
  // the related code again before it looks for the line.
  bnc7().execute(QStringLiteral("UPDATE [produtos topicos] SET QUANTIDADE = 3 WHERE SERVICO = '20002'"));
  bnc7().execute(QStringLiteral("DELETE FROM [produtos topicos] WHERE DESCRICAO = 'RECARGA PQS 4KG'"));
  f->apr_Click();
  // Now that an order exists, the second question is expected as well; Yes to it lets the order
  // and its lines be updated.
  aprova(true, true);
  nota.requery();
  ASSERT_EQ(nota.count(), 1);
  // The note is extended rather than doubled: the code is added to the text already there, with a
  // shorter label in front.
  EXPECT_EQ(nota["OBS"].text(), QStringLiteral("Aprovação do Orçamento.: ") + Codigo + QStringLiteral(" Orçamento.: ") + Codigo);
  EXPECT_EQ(conta(bnc4(), "ORDEM"), 1);
  EXPECT_EQ(conta(bnc7(), "ORCAMENTOS ENVIADOS TOPICOS"), 1);
  // The null quantity leaves the first line at 1, the deleted line stays at 2, and the hose goes
  // from 1 to 3.
  EXPECT_EQ(itens(), (QStringList{primeira[0], primeira[1], Codigo + QStringLiteral(" 00012 10009 MANGUEIRA 15M 3 15 MG")}));

  // No to both questions: no note, the order and its lines as they were,
  // the log and header rewritten, the panel still open.
  bnc4().execute(QStringLiteral("UPDATE ITENS SET RETIRADO = 9"));
  f->apr_Click();
  // Another name and date are typed so that what was rewritten can be told from what was kept: ZE
  // must reach the log but not the order.
  preenche("21/03/2025", "ZE");
  aprova(false, false);
  EXPECT_EQ(conta(bnc(), "CONTATOS MARKETING"), 1);
  ordem.requery();
  EXPECT_EQ(ordem["APROVADO POR"].text(), QStringLiteral("RUI"));
  // The three order lines were set to 9 just before, so a sum of 27 shows that none was rewritten,
  // removed or added.
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT SUM(RETIRADO) FROM ITENS")).toDouble(), 27);
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT [APROVADOR POR] FROM [ORCAMENTOS ENVIADOS TOPICOS]")).toString(),
            QStringLiteral("ZE"));
  // Declining to record the order again leaves the panel open, while the box still shows the
  // earlier approval.
  EXPECT_TRUE(f->panapr->isVisible());
  EXPECT_TRUE(f->chk->isChecked());
}

// The refused write comes in the middle of an approval that also wants a note, a log entry, a
// header change and an order. All of them must be undone together, although they live in different
// databases.
TEST_F(AprovacaoTopico, AFailureOfTheOrderLinesWritesNothing) {
  abre();
  abrepainel();
  testsupport::recusaescrita(bnc4().database(), QStringLiteral("mestre3"), QStringLiteral("ITENS"));
  // Yes is answered so that the approval has a note to write; its absence afterwards then proves
  // that it was undone.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Agendar para o Tele-Marketing!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral(" na linha: 8"), ui::ScriptedDialogs::Contains);
  f->Command10_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Together with the fragment expected above, this checks both ends of the error message and
  // leaves out the database's own text between them.
  EXPECT_TRUE(h.dialogs().messages().last().startsWith(QStringLiteral("Erro: ")));
  nadagravado();
}

// The approval records the quote in hand whether its header is stored or
// not: its log entry may stand before the header. Any other write of an
// entry naming a quote not stored is refused.
TEST_F(AprovacaoTopico, TheApprovalOfAQuoteNotStoredWritesItsLogEntryAsNoOtherWriteMay) {
  // Removes the header but leaves the quote's lines in place.
  bnc7().execute(QStringLiteral("DELETE FROM [orcamentos topicos]"));
  sales::AprovacaoTopicoInicial a;
  a.codigo = Codigo;
  a.cliente = QStringLiteral("00012");
  a.validade = QStringLiteral("15 DIAS");
  a.dataaprovacao = QDate(2025, 3, 20);
  a.aprovador = QStringLiteral("RUI");
  a.hoje = QDate(2025, 3, 15);
  // No order is asked for, so this call concerns the log entry and the missing header alone.
  a.ordem = false;
  ASSERT_TRUE(sales::gravaaprovacaotopico(db::connections(), a));
  EXPECT_EQ(db::toText(bnc7().scalar(QStringLiteral("SELECT [APROVADOR POR] FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = ?"),
                                     {Codigo})),
            QStringLiteral("RUI"));
  // The approval does not create the missing header on the way.
  EXPECT_EQ(conta(bnc7(), "orcamentos topicos"), 0);

  try {
    // The same kind of entry written by a plain INSERT, under a number that has no header. The
    // database itself must refuse it, with an error that missingName() recognises.
    bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS TOPICOS] (CODIGO, TIPO) VALUES ('0001225002', 2)"));
    ADD_FAILURE() << "a log entry naming a quote not stored was written";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.missingName()) << e.description().toStdString();
  }
  EXPECT_EQ(conta(bnc7(), "ORCAMENTOS ENVIADOS TOPICOS"), 1);
}

// The text is cut to two characters before the number is read, and the unit is ignored. "120 DIAS"
// is cut to "12" and gives 12, "7 DIAS" to "7 " and gives 7, "1 ANO" gives 1, and a text that
// starts with no digit, or is empty, gives 0.
TEST(DiasValidade, TheNumberTheFirstTwoCharactersBeginWith) {
  const struct {
    const char* texto;
    int dias;
  } casos[] = {{"15 DIAS", 15}, {"7 DIAS", 7}, {"120 DIAS", 12}, {"DIAS", 0}, {"", 0}, {"1 ANO", 1}};
  for (const auto& c : casos) EXPECT_EQ(sales::diasvalidade(QString::fromLatin1(c.texto)), c.dias) << c.texto;
}

TEST_F(AprovacaoTopico, TwoStationsApprovingAtOnceGiveOneOrder) {
  // Skipped rather than passed on the other backend, so the report does not suggest that the case
  // was tried there.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  sales::AprovacaoTopicoInicial a;
  a.codigo = Codigo;
  a.cliente = QStringLiteral("00012");
  a.nomecliente = QStringLiteral("ACME");
  a.validade = QStringLiteral("15 DIAS");
  a.dataaprovacao = QDate(2025, 3, 20);
  a.aprovador = QStringLiteral("RUI");
  a.usuario = QStringLiteral("ANA");
  a.hoje = QDate(2025, 3, 15);
  // Asks for the follow-up note too, so that the note is put to the same test as the order.
  a.agenda = true;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int) {
    // The helper is given BNC alone, while the approval also writes to BNC4 and BNC7, so each
    // station opens these on its own set of connections.
    for (const char* k : {"BNC4", "BNC7"}) c.owner().open(QString::fromLatin1(k));
    // Four approvals at each of two stations give eight chances for a clash between looking for an
    // order and writing it.
    for (int vez = 0; vez < 4; ++vez) sales::gravaaprovacaotopico(c.owner(), a);
  }));
  EXPECT_EQ(conta(bnc4(), "ORDEM"), 1);
  EXPECT_EQ(conta(bnc4(), "ITENS"), 2);
  EXPECT_EQ(conta(bnc7(), "ORCAMENTOS ENVIADOS TOPICOS"), 1);
  EXPECT_EQ(conta(bnc(), "CONTATOS MARKETING"), 1);
}

// --- The save of a quote the form holds ------------------------------------------------

// The approval and the final approval of the quote on screen write the
// order number, the approval carrier and the log's marks: the save that
// follows writes only what its user changed and keeps them, without asking.
TEST_F(AprovacaoTopico, TheSaveAfterTheApprovalsKeepsWhatTheyWroteOfTheQuoteOnScreen) {
  abre();
  // The panel is opened without choosing another carrier, so the approval carrier expected below
  // is the quoted one, 00002.
  f->apr_Click();
  preenche("20/03/2025", "RUI");
  aprova(false);
  f->finalapr_Click();
  ASSERT_TRUE(f->chk1->isChecked());
  // The premise of the test: the box holds P-1 while the database already has PC-77, so a save
  // that wrote every box back would undo the approval.
  ASSERT_EQ(f->t[2]->text(), QStringLiteral("P-1"));  // the closing panel still shows the number loaded

  f->t[1]->setText(QStringLiteral("30 DIAS"));
  // Dialogs are counted rather than scripted, since the point is that the save shows none, neither
  // a question nor a message.
  const qsizetype mostrados = h.dialogs().shown().size();
  f->salv_Click();
  EXPECT_EQ(h.dialogs().shown().size(), mostrados) << h.dialogs().shown().last().text.toStdString();
  db::RecordSet hd = bnc7().query(QStringLiteral("SELECT * FROM [orcamentos topicos]"));
  EXPECT_EQ(hd["CONDICOES"].text(), QStringLiteral("30 DIAS"));
  // The order number box was not touched since loading, so its old text must not be taken for a
  // change by the user.
  EXPECT_EQ(hd["PEDIDO NUMERO"].text(), QStringLiteral("PC-77"));
  EXPECT_EQ(hd["TRANSPORTADORA APROVACAO"].text(), QStringLiteral("00002"));
  EXPECT_EQ(hd["transportadora"].text(), QStringLiteral("00002"));
  db::RecordSet log = bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
  ASSERT_EQ(log.count(), 1);
  EXPECT_EQ(log["aprovado"].text(), QStringLiteral("S"));
  EXPECT_EQ(log["APROVADOR POR"].text(), QStringLiteral("RUI"));
  EXPECT_TRUE(log["APROVAÇÃO FINAL"].toBool());
}

// Another station's change to other fields of the header or the log entry
// is kept without a question; the same field changed both ways is asked
// about, and No shows the quote as stored.
TEST_F(AprovacaoTopico, TheSaveWritesOnlyWhatItsUserChangedOfTheHeaderAndTheLogEntry) {
  // Runs a statement as if it came from another station, leaving the form unaware of it. The
  // statement must hold one placeholder, which receives the quote's code.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc7().execute(QString::fromUtf8(sql), {Codigo}); });
  };
  // Reads one header column straight from the database, so that the checks do not depend on what
  // the form shows.
  const auto cabecalho = [&](const char* coluna) {
    return bnc7()
        .scalar(QStringLiteral("SELECT [%1] FROM [orcamentos topicos] WHERE ORCAMENTO = ?").arg(QString::fromUtf8(coluna)),
                {Codigo})
        .toString();
  };
  const auto registro = [&](const char* coluna) {
    return bnc7()
        .scalar(QStringLiteral("SELECT [%1] FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = ?").arg(QString::fromUtf8(coluna)),
                {Codigo})
        .toString();
  };
  abre();
  outraestacao("UPDATE [orcamentos topicos] SET garantia = '2 ANOS' WHERE ORCAMENTO = ?");
  f->t[1]->setText(QStringLiteral("30 DIAS"));
  // The user changed the payment terms and the other station the warranty: different fields, so
  // both changes stand and no question is asked.
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cabecalho("CONDICOES"), QStringLiteral("30 DIAS"));
  EXPECT_EQ(cabecalho("garantia"), QStringLiteral("2 ANOS"));
  // No log entry existed before this save, so the save itself has written one, with the client's
  // name.
  EXPECT_EQ(registro("CLIENTE"), QStringLiteral("ACME"));

  outraestacao("UPDATE [orcamentos topicos] SET CONDICOES = 'A VISTA' WHERE ORCAMENTO = ?");
  outraestacao("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET CLIENTE = 'ACME LTDA', OBS = 'LIGAR' WHERE CODIGO = ?");
  f->t[1]->setText(QStringLiteral("60 DIAS"));
  // The question must name the field in conflict. Here both sides changed the terms, one to "A
  // VISTA" and the other to "60 DIAS".
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Condições."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cabecalho("CONDICOES"), QStringLiteral("A VISTA"));
  // After No the form is loaded again: the user's "60 DIAS" gives way to the stored text, and the
  // warranty changed elsewhere appears as well.
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("A VISTA"));
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("2 ANOS"));
  ASSERT_EQ(f->codigo().value_or(QString()), Codigo);

  // The log entry: the client's name the form shows is not written back
  // over another's; the salesman changed both ways is asked about.
  f->t[12]->setText(QStringLiteral("10 DIAS"));
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cabecalho("PRAZO ENTREGA"), QStringLiteral("10 DIAS"));
  // The form had only displayed the name, so the other station's longer one survives the save.
  EXPECT_EQ(registro("CLIENTE"), QStringLiteral("ACME LTDA"));
  EXPECT_EQ(registro("OBS"), QStringLiteral("LIGAR"));

  outraestacao("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET VENDEDOR = '00009' WHERE CODIGO = ?");
  f->t[18]->setText(QStringLiteral("00004"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Vendedor."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(registro("VENDEDOR"), QStringLiteral("00009"));
  // The conflict was in the log entry, yet the header's salesman stays empty too: header and log
  // entry are saved together or not at all.
  EXPECT_EQ(cabecalho("vendedor"), QString());  // nothing of that save was written
}

}  // namespace
