// Printing a quote: the staging of its print lines under the staging lock
// (clean-up, header, staging procedures, fax, issuing company), the layout
// table, the receipt row and the cover company, and the rendered PDF.

#include "sales/quote_print.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "company/schema.h"
#include "finance/cash_movements_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/procedures.h"
#include "sales/quote_coupon.h"
#include "sales/quote_print_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/held_stations.h"
#include "support/test_database.h"

namespace {

class ImpressaoOrcamento : public testsupport::DbTest {
 protected:
  FormHarness h;
  QStringList chamadas;  // the staging procedures run, with their values
  QTemporaryDir pasta;
  QString pdf;           // the text of the last rendered print
  bool travado = false;  // another station found the staging lock held while the dialog was open
  // Counts how often the print dialog really opened, which tells a print that went on after an
  // error from one that stopped.
  int dialogos = 0;

  void SetUp() override {
    DbTest::SetUp();
    // The fixed clock is what the time-dependent checks lean on: the clean-up compares print times
    // with 09:30, and a coupon whose quote has no issue date shows 15/03/2024.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      sales::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
      finance::declareSchema(s);
      company::declareSchema(s);
    });
    // The real procedures go in first, because the loop below looks two of them up and
    // dereferences the result without a check.
    sales::registerProcedures(db::procedures());
    // Each staging procedure is added again under its own name with a body that logs the call and
    // then runs the original. The original is copied into the lambda; looked up at call time
    // instead, the name would lead back to the wrapper. A call is logged as, for example,
    // EXPORTAORCAMENTO(0000124001).
    for (const char* nome : {"EXPORTAORCAMENTO", "EXPORTAORCAMENTO1"}) {
      const db::Procedure p = *db::procedures().find(QStringLiteral("ORCAMENTOS"), QString::fromLatin1(nome));
      db::procedures().add(p.catalog, p.name, p.params, [this, p](db::ProcedureCall& call) {
        chamadas << p.name + u'(' + call.value(0).toString() + u')';
        p.body(call);
      });
    }
    // The two carrier procedures are replaced by recorders that touch no table, so the layout test
    // can check their order and argument without any carrier rows. The carrier test registers the
    // real ones again.
    db::procedures().add(QStringLiteral("mestre"), QStringLiteral("LIMPATRANSP"), {},
                         [this](db::ProcedureCall&) { chamadas << QStringLiteral("LIMPATRANSP()"); });
    db::procedures().add(
        QStringLiteral("mestre1"), QStringLiteral("ENVIATRANSP"), {{QStringLiteral("@transp"), db::ColumnType::Text, 5}},
        [this](db::ProcedureCall& call) { chamadas << QStringLiteral("ENVIATRANSP(") + call.value(0).toString() + u')'; });
    // An empty form is enough here, since the handler queued by dialogo() does the dialog's work.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // The templates come from the source tree, so the PDF checks run against the project's own
    // layouts rather than test copies.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // Printing is allowed by default; the tests of the refusal take the right away themselves.
    security::direitos().podeimprimir = true;
    // The same number as the CGC of the EMPRESA row inserted below, so that the session's company
    // and the registered one agree.
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO EMPRESA (NOME, NATUREZA, ENDERECO, BAIRRO, CIDADE, CEP, TELEFONE, FAX, CGC, "
                                "[INSC ESTADUAL]) VALUES ('EXTINTORES BRASA', 'Recarga', 'RUA DO FOGO 1', 'CENTRO', 'SANTOS', "
                                "'11000-000', '3222-1000', '3222-1001', '11222333000181', '123')"));
    cliente(QStringLiteral("00001"), QStringLiteral("ACME LTDA"));
  }

  // The street set here returns in the coupon's address line, joined with the house number: "End:
  // RUA A 77".
  void cliente(const QString& codigo, const QString& nome) {
    testsupport::umcliente(codigo, nome, [](registers::FichaCliente& c) { c.endereco = QStringLiteral("RUA A"); });
  }
  // A quote header and its lines: (kind letter, description, price). The
  // header keeps dates of its own, where the quote's save takes the
  // server's clock.
  void orcamento(const QString& codigo, const QList<std::tuple<QString, QString, double>>& linhas,
                 const QDateTime& alterado = {}) {
    // The client is the first five characters of the quote code, so 0000124001 belongs to client
    // 00001. The total is always 150, whatever the lines add up to, which lets a test tell the
    // header's total from a computed sum.
    key(QStringLiteral("BNC7"))
        .execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], ORCAMENTO, [DATADE EMISSAO], "
                                "[Total do Orçamento], [data ultima alteracao]) VALUES (?, ?, ?, 150, ?)"),
                 {codigo.left(5), codigo, QDateTime(QDate(2024, 3, 10), QTime(0, 0)), alterado});
    // Every line has quantity 2, service 00010 and cost 7; only kind, description and price vary.
    // The cost layout therefore shows 2 x 7 = 14,00 for a line, whatever its price.
    for (const auto& [novo, descricao, preco] : linhas)
      key(QStringLiteral("BNC7"))
          .execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                                  "QUANTIDADE, NOVO, ORCAMENTO, custo) VALUES ('00010', ?, ?, ?, 2, ?, ?, 7)"),
                   {codigo.left(5), descricao, preco, novo, codigo});
  }
  // Runs a query that yields a single number on the database behind the given key, mostly to count
  // rows.
  qint64 conta(const char* chave, const QString& sql, const db::Params& p = {}) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(sql, p));
  }
  // The print dialog: the request rendered to a PDF, and whether another
  // station could take the staging lock meanwhile.
  void dialogo() {
    // The handler runs while the print is still waiting on its modal dialog. That is the only
    // moment at which the lock can be seen held, so travado must be read here and not after the
    // print returns.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      ++dialogos;
      travado = testDatabase().stagingHeldElsewhere();
      const common::ReportRequest& r = common::relatorio();
      // Without a template name there is nothing to render, and pdf keeps whatever the test left
      // in it. The opening and the lock have been recorded by then.
      if (r.nomerelatorio.isEmpty()) return;
      // The report is opened, filtered and rendered from the shared request alone, so a wrong
      // template or selection shows in the PDF text as well as in the request's fields.
      auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
      if (!r.formulaselecao.isEmpty()) rel->setRecordSelection(r.formulaselecao);
      const QString arquivo = pasta.path() + QStringLiteral("/q.pdf");
      report::writePdf(rel->render(), arquivo);
      pdf = pdftools::text(arquivo);
    });
  }
};

// Runs one quote through the layouts in turn. Its two lines differ in kind, N and E, so that a
// layout which filters by kind can be told from one that prints both.
TEST_F(ImpressaoOrcamento, EachLayoutStagesTheQuoteAndChoosesItsTemplateAndSelection) {
  const QString q = QStringLiteral("0000124001");
  orcamento(q, {{QStringLiteral("N"), QStringLiteral("RECARGA PQS 4KG"), 50.0},
                {QStringLiteral("E"), QStringLiteral("EXTINTOR NOVO CO2"), 25.0}});
  const QString sel = QStringLiteral("{NOVA AVULSOS.ORCAMENTO} = '0000124001'");
  // One row for each layout number: the template, the procedures in the order they must run, the
  // record selection, and a text that appears only if the right template was rendered with the
  // right data.
  struct Caso {
    int formato;
    const char* modelo;
    QStringList chamadas;
    QString formula;
    const char* impresso;  // a text the PDF shows
  } casos[] = {
      {0, "NOVAVULS", {"EXPORTAORCAMENTO(0000124001)"}, "{NOVA AVULSOS.NOVO} <> 'E' and " + sel, "RECARGA PQS 4KG"},
      {1, "ORCAVFAX", {"EXPORTAORCAMENTO(0000124001)"}, sel, "EXTINTOR NOVO CO2"},
      {2, "ORCAVFRA", {"EXPORTAORCAMENTO(0000124001)"}, sel, "Orçamento Fracionado"},
      {3, "LIBERA", {"EXPORTAORCAMENTO(0000124001)"}, sel, "Liberação de Orçamento"},
      {4, "pedidos", {"EXPORTAORCAMENTO(0000124001)", "LIMPATRANSP()", "ENVIATRANSP(00007)"}, sel, "Pedido de Venda"},
      {5, "NOVAVULSR", {"EXPORTAORCAMENTO(0000124001)"}, sel, "Requisição"},
      {7, "novacusto", {"EXPORTAORCAMENTO1(0000124001)"}, sel, "14,00"},  // 2 x the cost 7
      {99, "", {"EXPORTAORCAMENTO(0000124001)"}, sel, ""},
  };
  // The cases share one database and one quote, so the log and the PDF text are cleared before
  // each. The staged lines are deliberately left: a count of 2 after every case shows that a print
  // removes the previous one's lines before adding its own.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formato);
    chamadas.clear();
    pdf.clear();
    dialogo();
    // The carrier is passed to every layout, yet only layout 4 may use it: it is the one case
    // whose expected calls include LIMPATRANSP and then ENVIATRANSP with the code 00007.
    sales::imprimeorcamento(q, c.formato, QStringLiteral("00007 TRANSPORTES"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(chamadas, c.chamadas);
    EXPECT_EQ(r.formulaselecao, c.formula);
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Emissão de Orçamento: ACME LTDA"));
    // The lock has to last as long as the dialog, because the report reads the staging table while
    // it is open; another station staging meanwhile would change the lines being printed.
    EXPECT_TRUE(travado);
    // Only this quote's two lines are staged, every time afresh.
    EXPECT_EQ(conta("BNC1", QStringLiteral("SELECT COUNT(*) FROM [NOVA AVULSOS]")), 2);
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(c.impresso))) << pdf.toStdString();
    // Layout 0 leaves out the E line by its selection, not by its staging: both lines are in the
    // table, as the count above shows, but only the N line reaches the paper.
    if (c.formato == 0) {
      EXPECT_FALSE(pdf.contains(QStringLiteral("EXTINTOR NOVO CO2")));
      for (const char* t : {"0000124001", "ACME LTDA", "EXTINTORES BRASA", "RUA DO FOGO 1"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t;
    }
  }
  // Once rendered, the lock is free for the other stations.
  auto outra = testDatabase().connect();
  // A second connection stands for another station; taking the lock would throw if the print had
  // kept it.
  EXPECT_NO_THROW(db::StagingLock(*outra, 0));
}

// The apostrophe is doubled inside the quoted literal, so 00001'24 OR 1=1 becomes '00001''24 OR
// 1=1' and the whole code is compared as one value. Undoubled, the literal would end after 00001
// and the rest would be read as part of the formula.
TEST_F(ImpressaoOrcamento, AQuoteCodeWithAnApostropheStaysInsideItsFormula) {
  dialogo();
  sales::imprimeorcamento(QStringLiteral("00001'24 OR 1=1"), 1, QString());
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{NOVA AVULSOS.ORCAMENTO} = '00001''24 OR 1=1'"));
}

// Two rules decide which staged rows go: rows printed before the current time, and rows of the
// quote being printed whatever their time. With the clock at 09:30, the 09:29 row falls to the
// first rule, the 09:31 row to the second, and the other quote's 09:30 row stays.
TEST_F(ImpressaoOrcamento, TheCleanUpKeepsOnlyLinesStagedFromNowOnAndTheFaxIsTheClients) {
  const QString q = QStringLiteral("0000124001");
  orcamento(q, {{QStringLiteral("N"), QStringLiteral("RECARGA"), 50.0}});
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  const QString insere = QStringLiteral("INSERT INTO [NOVA AVULSOS] (ORCAMENTO, [data impressao]) VALUES (?, ?)");
  bnc1.execute(insere, {QStringLiteral("0000224001"), QDateTime(QDate(2024, 3, 15), QTime(9, 29))});  // earlier print
  bnc1.execute(insere, {QStringLiteral("0000224002"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))});  // staged now
  bnc1.execute(insere, {q, QDateTime(QDate(2024, 3, 15), QTime(9, 31))});                             // this quote, left over
  // Two telephones for the same client, only the second marked as a fax. The staged line must take
  // area code and number from the marked row, 13 and 4444-0000, and not simply from the first one
  // found.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO [TELEFONES CLIENTES] ([CODIGO DO CLIENTE], DDD, TELEFONE, FAX) VALUES "
                              "('00001', '11', '5555-0000', ?), ('00001', '13', '4444-0000', ?)"),
               {false, true});
  dialogo();
  sales::imprimeorcamento(q, 1, QString());
  db::RecordSet rs = bnc1.query(QStringLiteral("SELECT ORCAMENTO, [DDD FAX], FAX, NOME FROM [NOVA AVULSOS] ORDER BY ORCAMENTO"));
  // One fresh line of this quote and the other quote's 09:30 row. A count of 3 would mean that the
  // leftover at 09:31 had survived beside the new line.
  ASSERT_EQ(rs.count(), 2);
  rs.moveFirst();
  EXPECT_EQ(rs[0].text(), QStringLiteral("0000124001"));
  EXPECT_EQ(rs[1].text(), QStringLiteral("13"));
  EXPECT_EQ(rs[2].text(), QStringLiteral("4444-0000"));
  EXPECT_EQ(rs[3].text(), QStringLiteral("EXTINTORES BRASA"));
  rs.moveNext();
  // Another quote's lines are neither deleted nor given this print's company.
  EXPECT_EQ(rs[0].text(), QStringLiteral("0000224002"));
  EXPECT_TRUE(rs[3].isNull());
}

// The right is checked before anything else happens: the refusal is a message, no staging
// procedure runs and the staging table stays empty. No dialog is queued, as none may open.
TEST_F(ImpressaoOrcamento, WithoutThePrintRightNothingIsStagedOrPrinted) {
  orcamento(QStringLiteral("0000124001"), {{QStringLiteral("N"), QStringLiteral("RECARGA"), 50.0}});
  security::direitos().podeimprimir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  sales::imprimeorcamento(QStringLiteral("0000124001"), 0, QString());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(conta("BNC1", QStringLiteral("SELECT COUNT(*) FROM [NOVA AVULSOS]")), 0);
}

// Layout 6 prints a receipt and keeps it in recibos, one row for each document. The first print
// inserts the row; a later print of the same quote updates it, and the two paths store the texts
// differently.
TEST_F(ImpressaoOrcamento, TheReceiptIsWrittenOnceAndRewrittenPlainAfterwards) {
  const QString q = QStringLiteral("0000124001");
  orcamento(q, {{QStringLiteral("N"), QStringLiteral("RECARGA"), 50.0}});
  dialogo();
  // The texts go by position: what the receipt refers to, the remark, the date and the amount. The
  // amount is typed in the Brazilian form, so 1.234,56 has to be stored as 1234.56.
  sales::imprimeorcamento(q, 6, QString(),
                          {QStringLiteral("Recarga d'água"), QStringLiteral("Pago à vista"), QStringLiteral("15/03/2024"),
                           QStringLiteral("1.234,56")});
  const QString linha = QStringLiteral("SELECT [valor extenso], referente, obs, data, valor FROM recibos WHERE documento = ?");
  db::RecordSet rs = key(QStringLiteral("BNC6")).query(linha, {q});
  ASSERT_EQ(rs.count(), 1);
  rs.moveFirst();
  EXPECT_TRUE(rs[0].text().startsWith(QStringLiteral("Um Mil, Duzentos e Trinta e Quatro Reais e Cinc")))
      << rs[0].text().toStdString();
  // The stored words must fit in 250 characters, however long the amount is when spelled out.
  EXPECT_LE(rs[0].text().size(), 250);
  EXPECT_EQ(rs[1].text(), QStringLiteral("Recarga d'água"));  // a new row keeps the texts as typed
  EXPECT_EQ(db::toDate(rs[3].variant()), QDate(2024, 3, 15));
  EXPECT_DOUBLE_EQ(db::toDouble(rs[4].variant()), 1234.56);
  EXPECT_TRUE(pdf.contains(QStringLiteral("RECIBO")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("1.234,56"))) << pdf.toStdString();

  // The second print rewrites the same row; ten million is beyond words.
  h.dialogs().expectMessage(QStringLiteral("Não Posso Calcular Acima de 9 Milhões"));
  // The second print must still reach its dialog: an amount that cannot be put into words leaves
  // that column empty, but stops neither the update nor the printing.
  dialogo();
  sales::imprimeorcamento(q, 6, QString(),
                          {QStringLiteral("Recarga d'água"), QStringLiteral("Pago à vista"), QStringLiteral("16/03/2024"),
                           QStringLiteral("10.000.000,00")});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  rs = key(QStringLiteral("BNC6")).query(linha, {q});
  // Still one row, now with the new date, so the second print updated the receipt and did not add
  // another.
  ASSERT_EQ(rs.count(), 1);
  rs.moveFirst();
  EXPECT_EQ(rs[0].text(), QString());
  // On an update the apostrophe is dropped and the accented a becomes a plain capital A: "d'água"
  // is stored as "dAgua", and "à vista" as "A vista". The insert above kept both as typed.
  EXPECT_EQ(rs[1].text(), QStringLiteral("Recarga dAgua"));
  EXPECT_EQ(rs[2].text(), QStringLiteral("Pago A vista"));
  EXPECT_EQ(db::toDate(rs[3].variant()), QDate(2024, 3, 16));
}

// Two and eight stations keeping one document's receipt at once, the first
// one's held open: through the quote's print, through the cash book's
// receipt panel, and through both (the other stations alternating roads):
// the others wait for the document's turn and rewrite the first one's row.
TEST_F(ImpressaoOrcamento, StationsKeepingOneReceiptAtOnceLeaveOneRow) {
  // The two roads to a receipt, the quote's print and the cash book's panel. Both write to recibos
  // by document, so they must exclude each other as well as themselves.
  enum class Via { Orcamento, Painel };
  // Writes one receipt on the given connection by the given road. The panel's road reports a
  // refusal through its return value, so that is checked here; otherwise a station turned away
  // would look like one that had waited and rewritten the row.
  const auto grava = [](const db::Connection& bnc6, Via via, const QString& documento) {
    if (via == Via::Orcamento) {
      sales::gravarecibo(bnc6, documento,
                         {QStringLiteral("RECARGA"), QString(), QStringLiteral("15/03/2024"), QStringLiteral("10,00")});
      return;
    }
    finance::FichaRecibo f;
    f.documento = documento;
    f.valor = QStringLiteral("12,00");
    f.referente = QStringLiteral("RECARGA");
    f.data = QStringLiteral("16/03/2024");
    EXPECT_EQ(finance::guardarecibo(bnc6, f), finance::RecusaRecibo::Nenhuma);
  };
  const struct {
    const char* nome;
    Via primeira;
    bool alternam;  // the other stations take the other road, then this one, in turn
  } casos[] = {{"ORC", Via::Orcamento, false},
               {"PAINEL", Via::Painel, false},
               {"AMBOS", Via::Orcamento, true},
               {"AMBOS2", Via::Painel, true}};
  for (const auto& c : casos)
    for (const int estacoes : {2, 8}) {
      // Each combination has a document of its own, such as ORC-2 or AMBOS-8, so a row left by one
      // case cannot be counted in another.
      const QString documento = QStringLiteral("%1-%2").arg(QLatin1String(c.nome)).arg(estacoes);
      SCOPED_TRACE(documento.toStdString());
      // Picks the road of station n. Where the roads alternate, even stations take the one the
      // first station did not: in AMBOS, station 2 goes through the panel and station 3 through
      // the quote's print. Elsewhere all stations take the first one's road.
      const auto outra = [&](int n) {
        return c.alternam && n % 2 == 0 ? (c.primeira == Via::Painel ? Via::Orcamento : Via::Painel) : c.primeira;
      };
      // The first receipt is written on the test's own connection and the others on connections
      // from their own sets. Sharing one connection would put them all in the same transaction,
      // and nobody would have to wait.
      testsupport::comaprimeiraaberta(
          testDatabase(), estacoes, {QStringLiteral("BNC6")}, [&] { grava(key(QStringLiteral("BNC6")), c.primeira, documento); },
          [&](db::ConnectionSet& set, int n) { grava(set.get(QStringLiteral("BNC6")), outra(n), documento); });
      // Two rows would mean that a station had looked for the document before the first one's row
      // was visible, and then inserted its own.
      EXPECT_EQ(conta("BNC6", QStringLiteral("SELECT COUNT(*) FROM recibos WHERE documento = ?"), {documento}), 1);
    }
}

// 31/02/2024 has the form of a date but is not one, so the conversion fails before the receipt is
// written. The failure costs the receipt row, not the print.
TEST_F(ImpressaoOrcamento, AFailingReceiptDateWritesNoRowAndThePrintGoesOn) {
  const QString q = QStringLiteral("0000124001");
  orcamento(q, {{QStringLiteral("N"), QStringLiteral("RECARGA"), 50.0}});
  // The error is reported in two steps, a question that carries the error number and the offending
  // text, then a plain message. Both must be expected, in this order, before the print is started.
  h.dialogs()
      .expectQuestion(QStringLiteral("Erro: %1 na Linha: 610 - data inválida: \"31/02/2024\"").arg(db::err::ConversionFailed))
      .answer(ui::vbOK);
  h.dialogs().expectMessage(QStringLiteral("impossivel Continuar.."));
  dialogo();
  sales::imprimeorcamento(q, 6, QString(), {QString(), QString(), QStringLiteral("31/02/2024"), QStringLiteral("10,00")});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The dialog opened once although the receipt failed; together with the empty table this shows
  // that the print went on.
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(conta("BNC6", QStringLiteral("SELECT COUNT(*) FROM recibos")), 0);
}

// Layout 2 prints under the cover company from COBERTURA in place of the issuing company. The test
// calls the staging step directly, without the dialog, so that the staged row can be read as it
// was left.
TEST_F(ImpressaoOrcamento, TheCoverCompanyNeedsItsFirstColumnAndBringsItsTermsAndIncreases) {
  const QString q = QStringLiteral("0000124001");
  orcamento(q, {{QStringLiteral("N"), QStringLiteral("RECARGA"), 50.0}});
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  // The row exists but has no NOME, so the check must look at the column and not merely for a row.
  // It comes before staging: no procedure runs and no line is written.
  bnc.execute(QStringLiteral("INSERT INTO COBERTURA (NATUREZA) VALUES ('sem nome')"));
  h.dialogs().expectMessage(
      QStringLiteral("O Cadastro da empresa de cobertura Não esta preenchido Por favor Volte ao menu de confugurações!!"));
  sales::preparaimpressaoorc(2, q);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(conta("BNC1", QStringLiteral("SELECT COUNT(*) FROM [NOVA AVULSOS]")), 0);

  // The same row, now with a name, is accepted. Two of the increases are filled in and the others
  // stay null, to show how each kind is carried over.
  bnc.execute(
      QStringLiteral("UPDATE COBERTURA SET NOME = 'COBRE LTDA', [ENDEREÇO] = 'AV B', LEGENDA = 'legenda', "
                     "[AUMENTAR NA PINTURA] = 5, [AUMENTAR A BASE DE TROCA] = 2.5"));
  sales::preparaimpressaoorc(2, q);
  EXPECT_EQ(chamadas, QStringList{QStringLiteral("EXPORTAORCAMENTO(0000124001)")});
  db::RecordSet rs =
      key(QStringLiteral("BNC1"))
          .query(QStringLiteral("SELECT NOME, ENDERECO1, LEGENDA, [AUMENTAR NA PINTURA], [AUMENTAR A BASE DE TROCA], "
                                "[AUMENTAR EM EXTRAS], [AUMENTAR NO TESTE] FROM [NOVA AVULSOS]"));
  ASSERT_EQ(rs.count(), 1);
  rs.moveFirst();
  // The name comes from COBERTURA; the company registered in EMPRESA, EXTINTORES BRASA, must not
  // appear on this layout.
  EXPECT_EQ(rs[0].text(), QStringLiteral("COBRE LTDA"));
  EXPECT_EQ(rs[1].text(), QStringLiteral("AV B"));
  EXPECT_EQ(rs[2].text(), QStringLiteral("legenda"));
  EXPECT_EQ(rs[3].text(), QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(db::toDouble(rs[4].variant()), 2.5);
  EXPECT_TRUE(rs[5].isNull());  // a null increase: no value in a number column, empty text elsewhere
  EXPECT_EQ(rs[6].text(), QString());
  EXPECT_FALSE(rs[6].isNull());
}

// Follows the carrier from the register in BNC to the staging table in BNC1. The old row VELHO has
// to go and only carrier 00007 may be copied, since the order prints the carrier it finds there.
TEST_F(ImpressaoOrcamento, TheOrderPrintStagesTheOneCarrierChosen) {
  sales::registerProcedures(db::procedures());  // the carrier procedures themselves, not the recorders
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES ('00007', 'RAPIDO'), "
                              "('00008', 'LENTO')"));
  key(QStringLiteral("BNC1"))
      .execute(QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES ('00001', 'VELHO')"));
  orcamento(QStringLiteral("0000124001"), {{QStringLiteral("N"), QStringLiteral("RECARGA"), 50.0}});
  dialogo();
  // The code is followed by a hyphen here and by a space in the layout test; both must lead to
  // 00007.
  sales::imprimeorcamento(QStringLiteral("0000124001"), 4, QStringLiteral("00007-RAPIDO"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT TRANSPORTADOR FROM TRANSPORTADOR")).toString(),
            QStringLiteral("RAPIDO"));
  // The query above has no condition, so its answer means something only because this count proves
  // there is a single row.
  EXPECT_EQ(conta("BNC1", QStringLiteral("SELECT COUNT(*) FROM TRANSPORTADOR")), 1);
  // The register itself keeps both carriers: the clean-up empties the staging copy only.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM TRANSPORTADOR")), 2);
}

// --- The coupon -------------------------------------------------------------

TEST_F(ImpressaoOrcamento, TheCouponStagesTheQuoteAndPrintsItsLinesOnTheQuotePrinterOnly) {
  const QString q = QStringLiteral("0000124001");
  common::empresa().nomeempresa = QStringLiteral("BRASA");
  security::usuario().usuariologado = QStringLiteral("ANA");
  // A name of 70 letters shows the cut: the coupon prints the first 50 after the client's code.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CLIENTE = ?, numero = '77' WHERE [CODIGO DO CLIENTE] = '00001'"),
               {QString(70, u'N')});
  // The lines add up to 2 x 10 + 2 x 20 + 2 x 30 = 120, while the header says 150. The total
  // expected below is 150,00, so the coupon takes the header's figure and does not add up its
  // lines.
  orcamento(q, {{QStringLiteral("N"), QStringLiteral("RECARGA A"), 10.0},
                {QStringLiteral("N"), QStringLiteral("RECARGA B"), 20.0},
                {QStringLiteral("E"), QStringLiteral("EXTINTOR C"), 30.0}});
  // Lines an earlier print of another quote left are not this coupon's.
  key(QStringLiteral("BNC1"))
      .execute(QStringLiteral("INSERT INTO [NOVA AVULSOS] (ORCAMENTO, DESCRICAO) VALUES (?, 'VELHA')"), {q});
  // A different printer is in use beforehand, so the test can see both that the coupon went to
  // Termica and that the earlier choice was put back.
  h.shell().setRunPrinter(QStringLiteral("Laser do escritorio"));
  sales::imprimecupom(q, QStringLiteral("Termica"));
  ASSERT_EQ(h.shell().printed().size(), 1);
  EXPECT_EQ(h.shell().printed()[0].printer, QStringLiteral("Termica"));
  EXPECT_EQ(h.shell().runPrinter(), QStringLiteral("Laser do escritorio"));  // back to the printer in use
  const QStringList l = h.shell().printed()[0].lines;
  EXPECT_TRUE(l.contains(QStringLiteral("*** BRASA ***")));
  EXPECT_TRUE(l.contains(QStringLiteral("Cliente: 00001 - ") + QString(50, u'N')));
  EXPECT_TRUE(l.contains(QStringLiteral("End: RUA A 77")));
  // Comparing the whole list checks the order too, and that the E line is printed beside the N
  // lines: the coupon does not filter by kind.
  EXPECT_EQ(l.filter(QStringLiteral("Desc:")),
            (QStringList{QStringLiteral("Desc:RECARGA A"), QStringLiteral("Desc:RECARGA B"), QStringLiteral("Desc:EXTINTOR C")}));
  EXPECT_EQ(l.filter(QStringLiteral("Capac :")).size(), 3);
  // The unit price appears without decimals and the product with two: 2 x 20 gives 40,00.
  EXPECT_TRUE(l.contains(QStringLiteral("00010        2     X       R$: 20         =   R$ 40,00")))
      << l.join(u'\n').toStdString();
  EXPECT_TRUE(l.filter(QStringLiteral("Desconto")).isEmpty());
  EXPECT_TRUE(l.contains(QStringLiteral("Total: --- >  R$  150,00")));
  EXPECT_TRUE(l.contains(QStringLiteral("Pedido No: 0000124001 Emissao: 10/03/2024")));
  EXPECT_TRUE(l.contains(QStringLiteral("Usuario: ANA")));
  EXPECT_EQ(l.last(), QStringLiteral(" "));
  EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("VELHA")));
}

// Covers the parts of the coupon that depend on the header. A remark of up to 50 characters shares
// the line with its label; a longer one gets a heading and is split into pieces of 50, so 51
// characters give 50 + 1 and 120 give 50 + 50 + 20. Remarks are printed in lower case.
TEST_F(ImpressaoOrcamento, TheCouponsDiscountDateAndRemarks) {
  const QString q = QStringLiteral("0000124001");
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET numero = '1'"));
  orcamento(q, {{QStringLiteral("N"), QStringLiteral("RECARGA"), 10.0}});
  const QString a50 = QString(50, u'A'), b50 = QString(50, u'B');
  struct Caso {
    // Zero and null both mean no discount line; 12.5 is printed as 12,50.
    QVariant desconto;
    // A null issue date is replaced by the current day, 15/03/2024 on the fixed clock.
    QVariant emissao;
    QVariant obs;
    QStringList linhas;  // expected in order among the coupon's lines
    bool descontoimpresso;
  } casos[] = {
      {0, QDateTime(QDate(2024, 3, 10), QTime(0, 0)), a50, {"Obs: " + a50.toLower()}, false},
      {QVariant(),
       QVariant(QMetaType::fromType<QDateTime>()),
       a50 + u'C',
       {"Emissao: 15/03/2024", "Observacao : ", a50.toLower(), "c"},
       false},
      {12.5,
       QDateTime(QDate(2024, 3, 10), QTime(0, 0)),
       a50 + b50 + QString(20, u'D'),
       {"Desconto: --- >  R$ 12,50", "Observacao : ", a50.toLower(), b50.toLower(), QString(20, u'd')},
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.obs.toString().size());
    key(QStringLiteral("BNC7"))
        .execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [valor desconto] = ?, [DATADE EMISSAO] = ?, [OBS 1] = ?"),
                 {c.desconto, c.emissao, c.obs});
    // The shell keeps the coupons of earlier cases, so the new one is recognised by the growth of
    // the list and read from its end.
    const int antes = h.shell().printed().size();
    sales::imprimecupom(q, QString());
    ASSERT_EQ(h.shell().printed().size(), antes + 1);
    const QString texto = h.shell().printed().last().lines.join(u'\n');
    qsizetype de = 0;
    for (const QString& linha : c.linhas) {
      // Each search starts where the previous text was found, so a piece of the remark printed
      // ahead of its heading would not be matched.
      de = texto.indexOf(linha, de);
      EXPECT_GE(de, 0) << linha.toStdString() << "\n" << texto.toStdString();
    }
    EXPECT_EQ(texto.contains(QStringLiteral("Desconto")), c.descontoimpresso);
  }
}

// A coupon that fails midway is still sent: the lines built so far, followed by one that names the
// step. The company's telephone line shows that the heading was ready before the client was looked
// up.
TEST_F(ImpressaoOrcamento, ACouponThatFailsPrintsTheStepAndWithoutTheRightNothing) {
  const QString q = QStringLiteral("0000124001");
  orcamento(q, {{QStringLiteral("N"), QStringLiteral("RECARGA"), 10.0}});
  // The client has no own register row (only a station's).
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET posto = ?"), {true});
  sales::imprimecupom(q, QString());
  ASSERT_EQ(h.shell().printed().size(), 1);
  EXPECT_EQ(h.shell().printed()[0].lines.last(), QStringLiteral("Erro de impressão na linha: 570"));
  EXPECT_TRUE(h.shell().printed()[0].lines.contains(QStringLiteral("Tel: 3222-1000  Docto Não Fiscal")));

  security::direitos().podeimprimir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  sales::imprimecupom(q, QStringLiteral("Termica"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Still the one coupon from before: without the right nothing is sent, not even an error line.
  EXPECT_EQ(h.shell().printed().size(), 1);
}

}  // namespace
