// Each staging block on a small fixture: what it stages, and the report
// printed from it, read back from its PDF.
#include <tuple>

#include "catalogue_fixture.h"
#include "registers/client_record.h"
#include "registers/product_record.h"
#include "support/business_rows.h"
#include "workshop/order_record.h"

namespace {

using catalogo::Catalogo;

// Wraps an amount as db::Money before it is bound, so the money columns get the program's own type
// and not a raw double. Fractions pass too, as the 34.5 of a services note does.
QVariant dinheiro(double v) { return QVariant::fromValue(db::Money::fromDouble(v)); }
// Takes day, month, year in the order the dates are typed, while QDate wants year first. Without a
// time the moment is 10:00, well away from midnight; rows meant to probe an edge of the period
// pass their own hour and minute.
QDateTime quando(int d, int m, int y, int hh = 10, int mi = 0) { return QDateTime(QDate(y, m, d), QTime(hh, mi)); }

// Extends the catalogue fixture with the period most tests share and a quick way to read a staged
// table back. The tests follow one pattern: fill the live tables, choose a report, give its period
// and answers, click, then check both the staged rows and the text of the PDF.
class Preparacao : public Catalogo {
 protected:
  // Types March 2024 as bare dates, without times. The fixtures put rows just inside and just
  // outside these two days, so changing the period means moving those rows as well. The tests call
  // it after escolhe.
  void marco() { periodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Returns the first column of the result as text, in the order the query gives, so any check
  // that expects more than one value needs an ORDER BY. The key names the connection to read from,
  // which is how a test tells a staged copy from the live table.
  QStringList valores(const char* chave, const QString& sql) {
    QStringList r;
    db::RecordSet rs = key(QString::fromLatin1(chave)).query(sql);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) r << rs[0].text();
    return r;
  }
};

// The dates sit on both sides of each edge: R-FEV falls due a minute before March, R-INI at its
// first instant, R-FIM at 22:30 on its last day and R-ABR at the first instant of April. R-INI and
// R-FIM carry different cnpj values and both must come out, which shows the report is not limited
// to one company.
TEST_F(Preparacao, ReceivablesDueInThePeriodOfEveryCompanyCoveringItsWholeLastDay) {
  const struct {
    const char* codigo;
    QDateTime vencimento;
    const char* cnpj;
  } titulos[] = {
      {"R-FEV", quando(29, 2, 2024, 23, 59), "11"}, {"R-INI", quando(1, 3, 2024, 0, 0), "11"},
      {"R-FIM", quando(31, 3, 2024, 22, 30), "22"}, {"R-ABR", quando(1, 4, 2024, 0, 0), "11"},
      {"R-MAI", quando(20, 4, 2024), "11"},
  };
  for (const auto& t : titulos)
    bnc().execute(
        QStringLiteral(
            "INSERT INTO [CONTAS A RECEBER] (CODIGO, [DATA VENCIMENTO], [NOME CLIENTE], [VALOR DESTA PARCELA], PAGO, cnpj) "
            "VALUES (?, ?, 'ACME', ?, FALSE, ?)"),
        {QString::fromLatin1(t.codigo), t.vencimento, dinheiro(100), QString::fromLatin1(t.cnpj)});
  // Leaves a row in the staging table as if from an earlier run. It must be gone after the click,
  // so the staging has to empty the table before copying; otherwise old titles would print beside
  // the new ones.
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO) VALUES ('R-VELHO')"));

  escolhe(QStringLiteral("CONTAS A RECEBER"), 1);
  marco();
  imprime();
  // Staging and printing are finished when this call returns, since the staged rows and the PDF
  // are read straight after it. The selection, the period and the answers therefore have to be in
  // place before the click.
  form->cmd4_Click();

  // The list is in order of code, not of due date, so R-FIM comes before R-INI although it falls
  // due later.
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] ORDER BY CODIGO")),
            QStringList({"R-FIM", "R-INI"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Contas a Receber por Vencimento")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("R-INI")) && pdf.contains(QStringLiteral("R-FIM"))) << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("R-FEV")) || pdf.contains(QStringLiteral("R-ABR")) ||
               pdf.contains(QStringLiteral("R-VELHO")) || pdf.contains(QStringLiteral("R-MAI")));
  // Two titles of 100 each make the printed total. A third title let in by a wrong edge would turn
  // it into 300,00.
  EXPECT_TRUE(pdf.contains(QStringLiteral("200,00")));
  // Brought up to date first: what fell due before today (10/04) is overdue.
  EXPECT_EQ(valores("BNC", QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] WHERE VENCIDO = TRUE ORDER BY CODIGO")),
            QStringList({"R-ABR", "R-FEV", "R-FIM", "R-INI"}));
  // The end typed as 31/03/2024 is stretched to 23:59:00 of that day. That is what keeps R-FIM,
  // due at 22:30, inside the period while R-ABR, due at 00:00 the next day, stays out.
  EXPECT_EQ(common::shared().datafinal, QStringLiteral("31/03/2024 23:59:00"));
}

// Runs two reports of the same entry over the same four payables. Option 3 takes what was paid in
// the period, by cheque or not; option 2 narrows that to payables with a cheque amount, so
// P-CHEQUE is in both and P-DINHEIRO in the first alone.
TEST_F(Preparacao, PayablesPaidInThePeriodAndThosePaidByCheque) {
  const struct {
    const char* codigo;
    QVariant pagamento;
    double cheque;
  } contas[] = {
      {"P-DINHEIRO", quando(5, 3, 2024), 0},
      {"P-CHEQUE", quando(31, 3, 2024, 23, 30), 80},
      {"P-ABRIL", quando(1, 4, 2024, 0, 0), 50},
      {"P-ABERTA", QVariant(QMetaType::fromType<QDateTime>()), 0},
  };
  // PAGO is worked out from the payment date, so the two cannot disagree: the typed null of
  // P-ABERTA gives an open payable. All four fall due on 1 March, inside the period, so leaving
  // out P-ABRIL and P-ABERTA proves the choice goes by payment and not by due date.
  for (const auto& c : contas)
    bnc().execute(
        QStringLiteral(
            "INSERT INTO [CONTAS PAGAR] (CODIGO, [NOME DO CEDENTE], [DATA DO PAGAMENTO], PAGO, [VALOR PAGO  EM CHEQUE], "
            "[VALOR TOTAL A PAGAR], [DATA VENCIMENTO]) VALUES (?, 'FORNECEDORA', ?, ?, ?, 100, ?)"),
        {QString::fromLatin1(c.codigo), c.pagamento, !c.pagamento.isNull(), dinheiro(c.cheque), quando(1, 3, 2024)});

  escolhe(QStringLiteral("CONTAS A PAGAR"), 3);
  marco();
  imprime();
  form->cmd4_Click();
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT CODIGO FROM [CONTAS PAGAR] ORDER BY CODIGO")),
            QStringList({"P-CHEQUE", "P-DINHEIRO"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("P-CHEQUE")) && pdf.contains(QStringLiteral("P-DINHEIRO")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("P-ABRIL")));

  // The first run left P-DINHEIRO in the staging table. Its cheque amount is 0, so the second run
  // must both clear it away and not stage it again.
  escolhe(QStringLiteral("CONTAS A PAGAR"), 2);
  marco();
  imprime();
  form->cmd4_Click();
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT CODIGO FROM [CONTAS PAGAR]")), QStringList({"P-CHEQUE"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Contas Pagas em Cheque")) && pdf.contains(QStringLiteral("80,00")))
      << pdf.toStdString();
  // Two prints were made in this test, and each leaves one audit entry with this text.
  EXPECT_EQ(auditorias(QStringLiteral("Imprimiu, ")), 2);
}

// Notes 101 and 102 count for 1000 + 200 = 1.200,00 of products and note 201 for 34,50 of
// services, 1.234,50 in all. Note 103 is cancelled, 104 is withheld and 105 is of April. Their
// amounts, 999, 888 and 777, are all different, so a wrong total points to the note that slipped
// in.
TEST_F(Preparacao, TaxedNotesOfBothSeriesWithTheirTotalsInTheirOwnSlots) {
  // Set before the run and compared again after it: the staging fills the slots for services,
  // products and grand total and must leave the company name in its own slot untouched.
  common::relatorio().formulanome = QStringLiteral("nome = 'ACME Extintores'");
  const struct {
    const char* tabela;
    const char* numero;
    QDateTime emissao;
    double produtos, servicos;
    bool cancelada, reter;
  } notas[] = {
      {"NOTAS", "101", quando(2, 3, 2024), 1000, 0, false, false},
      {"NOTAS", "102", quando(31, 3, 2024, 23, 0), 200, 0, false, false},
      {"NOTAS", "103", quando(3, 3, 2024), 999, 0, true, true},
      {"NOTAS", "104", quando(4, 3, 2024), 888, 0, false, true},
      {"NOTAS", "105", quando(1, 4, 2024), 777, 0, false, false},
      {"NOTAS1", "201", quando(15, 3, 2024), 0, 34.5, false, false},
  };
  // The table name is put into the text with arg because a bound parameter can stand for a value
  // but not for a table. The note's total is the sum of products and services, so the three
  // amounts of a row agree.
  for (const auto& n : notas)
    bnc().execute(QStringLiteral(
                      "INSERT INTO %1 ([NUMERO DA NOTA], [DATA EMISSAO], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], "
                      "[VALOR TOTAL DA NOTA], NOVOS, CANCELADA, RETER, status) VALUES (?, ?, ?, ?, ?, 0, ?, ?, FALSE)")
                      .arg(QLatin1String(n.tabela)),
                  {QString::fromLatin1(n.numero), n.emissao, dinheiro(n.produtos), dinheiro(n.servicos),
                   dinheiro(n.produtos + n.servicos), n.cancelada, n.reter});

  escolhe(QStringLiteral("NOTAS"), 0);
  marco();
  // Both answers are yes, so the notes of NOTAS and those of NOTAS1 go into the same report. With
  // either one refused the grand total below could not reach 1.234,50.
  pergunta(QStringLiteral("Incluir Notas serie U?"), ui::vbYes);
  pergunta(QStringLiteral("Incluir Notas Serie A?"), ui::vbYes);
  imprime();
  form->cmd4_Click();

  const common::ReportRequest& r = common::relatorio();
  // Each slot holds a whole assignment, the name the template knows and a quoted text already
  // formatted with a decimal comma. A change of name, quotes or format on either side breaks the
  // printed total.
  EXPECT_EQ(r.formula1, QStringLiteral("servicos = '34,50'"));
  EXPECT_EQ(r.formula2, QStringLiteral("produtos = '1.200,00'"));
  EXPECT_EQ(r.formula4, QStringLiteral("totalgeral = '1.234,50'"));
  EXPECT_EQ(r.formulanome, QStringLiteral("nome = 'ACME Extintores'"));
  EXPECT_EQ(valores("BNC1", QStringLiteral("SELECT [NUMERO DA NOTA] FROM NOTAS ORDER BY [NUMERO DA NOTA]")),
            QStringList({"101", "102"}));
  for (const char* t : {"101", "102", "201", "Total Geral de Notas: 1.234,50", "Total dos Serviços: 34,50", "Notas Série A"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
  // The search runs over the whole text of the PDF, not over a column. No amount or total of the
  // notes that do print may therefore contain 103, 104 or 105 as digits in a row.
  for (const char* t : {"103", "104", "105"}) EXPECT_FALSE(pdf.contains(QString::fromLatin1(t))) << t;
}

// The three quotes test the edges of March: the first instant is in, 23:59 of the last day is in,
// and midnight of 1 April is out. The one approved and the one not approved have different values,
// 500 and 120, so each can be found in the print by its own figure.
TEST_F(Preparacao, QuotesSentInThePeriodWithTheApprovedApartAndThoseOfARemark) {
  const struct {
    const char* codigo;
    QDateTime data;
    const char* aprovado;
    const char* obs;
    double valor;
  } orcamentos[] = {
      {"0000724001", quando(1, 3, 2024, 0, 0), "S", "APROVADO", 500},
      {"0000724002", quando(31, 3, 2024, 23, 59), "N", "PERDIDOS PRECO", 120},
      {"0000724003", quando(1, 4, 2024, 0, 0), "S", "APROVADO", 900},
  };
  for (const auto& o : orcamentos)
    key(QStringLiteral("BNC7"))
        .execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, CLIENTE, aprovado, OBS, [VALOR TOTAL]) "
                                "VALUES (?, ?, 'ACME', ?, ?, ?)"),
                 {QString::fromLatin1(o.codigo), o.data, QString::fromLatin1(o.aprovado), QString::fromLatin1(o.obs),
                  dinheiro(o.valor)});
  escolhe(QStringLiteral("ORCAMENTOS ENVIADOS"), 0);
  marco();
  imprime();
  form->cmd4_Click();
  EXPECT_TRUE(pdf.contains(QStringLiteral("0000724001")) && pdf.contains(QStringLiteral("0000724002")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("0000724003")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("500,00")) && pdf.contains(QStringLiteral("120,00"))) << pdf.toStdString();

  // Differs from the entry chosen above by the cedilla alone, yet it is another report with its
  // own staging table and its own questions. Changing the spelling in one of the two places would
  // select the other report.
  escolhe(QStringLiteral("ORÇAMENTOS ENVIADOS"), 0);
  marco();
  pergunta(QStringLiteral("Deseja Especificar uma observação??"), ui::vbYes);
  // The text typed is in lower case and is only the beginning of the stored remark PERDIDOS PRECO.
  // Finding quote 0000724002 with it shows that the match ignores case and accepts part of the
  // remark.
  entrada(QStringLiteral("Entre a Observação que deseja separar!"), QStringLiteral("perdidos"));
  imprime();
  form->cmd4_Click();
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT CODIGO FROM [ORÇAMENTOS ENVIADOS]")), QStringList({"0000724002"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("PERDIDOS PRECO")));
}

// Of the three orders one passes both filters. 0000724002 belongs to the right client but is of
// April, and 0000824001 is of the right date but belongs to the other client, so dropping either
// filter lets a wrong order through.
TEST_F(Preparacao, TheOrdersOfOneClientInThePeriodWithTheirUnitsAndTheClient) {
  testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ACME EXTINTORES"),
                         [](registers::FichaCliente& c) { c.cidade = QStringLiteral("SANTOS"); });
  testsupport::umcliente(QStringLiteral("00008"), QStringLiteral("OUTRA"),
                         [](registers::FichaCliente& c) { c.cidade = QStringLiteral("RECIFE"); });
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  const struct {
    const char* ordem;
    const char* cliente;
    const char* emissao;
  } ordens[] = {
      {"0000724001", "00007", "10/03/2024"}, {"0000724002", "00007", "01/04/2024"}, {"0000824001", "00008", "10/03/2024"}};
  for (const auto& o : ordens) {
    testsupport::umaordem(QString::fromLatin1(o.ordem), QString::fromLatin1(o.cliente), [&o](workshop::CabecalhoOrdem& c) {
      c.emissao = QString::fromLatin1(o.emissao);
      // The name on the order is not the client's name in the register. ACME EXTINTORES in the PDF
      // can thus come from the register alone, not from the order's own copy.
      c.nome = QStringLiteral("X");
    });
    // The unit's number carries the number of its order, so the staged units show by themselves
    // which order they were taken from.
    bnc4.execute(
        QStringLiteral(
            "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE]) VALUES (?, '10001', ?)"),
        {QString::fromLatin1(o.ordem), QStringLiteral("N-") + QString::fromLatin1(o.ordem)});
  }
  escolhe(QStringLiteral("ORDEM"), 0);
  // The code is typed without its leading zeros and must still find client 00007, so it is padded
  // to the stored width before the search.
  entrada(QStringLiteral("Entre o Código do Cliente!"), QStringLiteral("7"));
  marco();
  imprime();
  form->cmd4_Click();
  EXPECT_TRUE(pdf.contains(QStringLiteral("0000724001")) && pdf.contains(QStringLiteral("ACME EXTINTORES")) &&
              pdf.contains(QStringLiteral("SANTOS")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("0000724002")) || pdf.contains(QStringLiteral("0000824001")));
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT [NUMERO NO CLIENTE] FROM [NOVA HIDRO]")), QStringList({"N-0000724001"}));
}

// A1 and A2 were paid in March, 2 x 150,25 = 300,50; with A3, paid on 2 April, the sum would be
// 450,75. A2 is paid at 23:00 of the last day, which tests the end of the period once more.
TEST_F(Preparacao, CostsOfThePeriodPerCostCentreWithTheMonthsBudget) {
  bnc().execute(QStringLiteral(
      "INSERT INTO [NIVEL DE CENTRO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, HISTORICO, [CUSTO FIXO], [CUSTO PRODUCAO]) "
      "VALUES ('1', '1.1', 'ADMINISTRATIVO', TRUE, FALSE)"));
  bnc().execute(QStringLiteral(
      "INSERT INTO [SECCAO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, CODIGO, [HISTÓRICO]) VALUES ('1', '1.1', '1.1.01', 'ALUGUEL')"));
  // Two months of budget for the same level, of which the staging must take the month of the
  // period, 03, and leave 04 behind.
  bnc().execute(
      QStringLiteral("INSERT INTO [ORCAMENTO CONTABIL] (NIVEL, MES, ANO, PERCENTUAL) VALUES ('1.1', '03', '2024', 40), ('1.1', "
                     "'04', '2024', 60)"));
  for (const auto& [codigo, pagamento] :
       {std::pair{"A1", quando(10, 3, 2024)}, std::pair{"A2", quando(31, 3, 2024, 23, 0)}, std::pair{"A3", quando(2, 4, 2024)}})
    bnc().execute(
        QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, [CENTRO DE CUSTO], [DATA DO PAGAMENTO], PAGO, [VALOR TOTAL A PAGAR]) "
                       "VALUES (?, '1.1.01', ?, TRUE, 150.25)"),
        {QString::fromLatin1(codigo), pagamento});
  escolhe(QStringLiteral("GERENCIAL"), 0);
  // The management reports are run here with this release given after the choice and before the
  // click. A second run needs it again, as the profit test shows.
  libera(QStringLiteral("gerente"));
  marco();
  imprime();
  form->cmd4_Click();
  EXPECT_TRUE(pdf.contains(QStringLiteral("ALUGUEL")) && pdf.contains(QStringLiteral("300,50"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Contas Pagas - Período Inicial 01/03/2024 Período Final 31/03/2024")));
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT MES FROM [ORCAMENTO CONTABIL]")), QStringList({"03"}));
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT NIVEL FROM [NIVEL DE CENTRO DE CUSTO]")), QStringList({"1.1"}));
}

// The sale is 3 x 25 = 75,00, its cost 3 x 10 = 30,00 from the product's register, and the profit
// 45,00. Taking the note's ICMS of 12 from 75 gives the 63,00.
TEST_F(Preparacao, ProfitOfThePeriodWithItsPaymentFiguresSeededWhenNothingMoved) {
  testsupport::umproduto(QStringLiteral("00010"), QStringLiteral("CARGA PQS 4KG"),
                         [](registers::FichaProduto& p) { p.custo = QStringLiteral("10"); });
  bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [DATA EMISSAO], status, CANCELADA, [VALOR ICMS]) VALUES "
                               "('101', ?, FALSE, FALSE, 12)"),
                {quando(5, 3, 2024)});
  bnc().execute(
      QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, [VALOR "
                     "UNITÁRIO], total, status) "
                     "VALUES ('101', '00010', 'CARGA PQS 4KG', 3, 25, 75, FALSE)"));
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, PAGO, [DATA DO PAGAMENTO], [VALOR TOTAL A PAGAR]) VALUES "
                               "('101/1', TRUE, ?, 75)"),
                {quando(20, 3, 2024)});
  escolhe(QStringLiteral("GERENCIAL"), 4);
  libera(QStringLiteral("gerente"));
  marco();
  imprime();
  form->cmd4_Click();
  for (const char* t : {"CARGA PQS 4KG", "75,00", "30,00", "45,00", "63,00"})  // sale, cost, profit, net after the ICMS
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();

  // A period in which nothing moved: one row of zeros all the same.
  escolhe(QStringLiteral("GERENCIAL"), 4);
  libera(QStringLiteral("gerente"));
  periodo(QStringLiteral("01/01/2020"), QStringLiteral("31/01/2020"));
  // The print is declined because this part checks the staging table itself. The row of zeros has
  // to be there whether or not anything is printed.
  naoimprime();
  form->cmd4_Click();
  db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT * FROM [PAGAMENTO LIQUIDO]"));
  // Stops the test when the row is missing, since the loop below reads from it. Column 0 is left
  // out of that loop; the four amounts start at column 1.
  ASSERT_EQ(rs.count(), 1);
  rs.moveFirst();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(rs[i].toMoney(), db::Money()) << i;
}

// One cash outflow of 42 goes to a cost section whose level is marked as production, and the one
// order of the period brings three units, two PQS and one CO2. The report sets that cost against a
// total of 3, so units count one by one, not by type or by order.
TEST_F(Preparacao, ProductionCostsAgainstTheUnitsTheOrdersOfThePeriodBrought) {
  bnc().execute(QStringLiteral(
      "INSERT INTO [NIVEL DE CENTRO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, HISTORICO, [CUSTO FIXO], [CUSTO PRODUCAO]) "
      "VALUES ('2', '2.1', 'OFICINA', FALSE, TRUE)"));
  bnc().execute(QStringLiteral(
      "INSERT INTO [SECCAO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, CODIGO, [HISTÓRICO]) VALUES ('2', '2.1', '2.1.01', 'RECARGA')"));
  key(QStringLiteral("BNC1"))
      .execute(QStringLiteral("INSERT INTO CAIXA (CODIGO, [CODIGO DO DESTINO], [DATA MOVIMENTO], VALOR, [TIPO DE MOVIMENTO]) "
                              "VALUES ('C1', '2.1.01', ?, 42, 'S')"),
               {quando(12, 3, 2024)});
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  testsupport::umaordem(QStringLiteral("0000724001"), {},
                        [](workshop::CabecalhoOrdem& c) { c.entrada = QStringLiteral("03/03/2024"); });
  bnc4.execute(
      QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], TIPO) VALUES ('0000724001', 'PQS'), ('0000724001', 'PQS'), "
                     "('0000724001', 'CO2')"));
  escolhe(QStringLiteral("GERENCIAL"), 6);
  libera(QStringLiteral("gerente"));
  marco();
  imprime();
  form->cmd4_Click();
  // The count goes in as a bare number, without the quotes that the text slots of the taxed notes
  // carry.
  EXPECT_EQ(common::relatorio().formula2, QStringLiteral("totalpro = 3"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Total produzido: 3")) && pdf.contains(QStringLiteral("RECARGA")) &&
              pdf.contains(QStringLiteral("42,00")))
      << pdf.toStdString();
}

// Four entries, one survivor: 101/1 appears under two salesmen but is a single sale and must count
// once, 102/1 is not settled, and 103/1 is of April. The commission is 2% of 1000 plus 5,5% of
// 200, that is 20 + 11 = 31,00; counting 101/1 twice would give 62,00.
TEST_F(Preparacao, TheManagersCommissionAtTheRatesTyped) {
  const struct {
    const char* lancamento;
    const char* vendedor;
    QDateTime data;
    bool quitado;
  } entradas[] = {{"101/1", "00001", quando(5, 3, 2024), true},
                  {"101/1", "00002", quando(5, 3, 2024), true},
                  {"102/1", "00001", quando(6, 3, 2024), false},
                  {"103/1", "00001", quando(6, 4, 2024), true}};
  for (const auto& e : entradas)
    bnc().execute(
        QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA], QUITADO, "
                       "[VALOR DOS PRODUTOS NEGOCIADO], [VALOR DOS SERVICOS NEGOCIADO]) VALUES (?, ?, ?, ?, 1000, 200)"),
        {QString::fromLatin1(e.vendedor), QString::fromLatin1(e.lancamento), e.data, e.quitado});
  escolhe(QStringLiteral("COMISSOES DE VENDA"), 1);
  form->ops[4]->setChecked(true);  // only what the clients paid
  marco();
  entrada(QStringLiteral("Entre o % P/ Peças a ser utilizado..\rDeixe em Branco Para Cancelar"), QStringLiteral("2"));
  // The rate is typed with a decimal comma. If the fraction were lost, 5% of 200 would give 10 and
  // the total would be 30,00.
  entrada(QStringLiteral("Entre o % P/ Serviços a ser utilizado..\rDeixe em Branco Para Cancelar"), QStringLiteral("5,5"));
  imprime();
  form->cmd4_Click();
  // One entry per unit of sale: 2% of 1000 and 5.5% of 200.
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT LANCAMENTO FROM [COMISSOES DE VENDA]")), QStringList({"101/1"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("31,00")) && pdf.contains(QStringLiteral("101/1"))) << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("102/1")) || pdf.contains(QStringLiteral("103/1")));
}

// Notes 2 and 3 stand at the first instant and the last evening of 2023, notes 1 and 4 in the
// years around it. The range 2023 to 2023 must count two notes, 200,00 in all, so a range of one
// year covers the whole of it.
TEST_F(Preparacao, EachClientsNotesPerYearOfTheRangeTyped) {
  testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ACME EXTINTORES"));
  for (const auto& [numero, emissao] : {std::pair{"1", quando(5, 6, 2022)}, std::pair{"2", quando(1, 1, 2023, 0, 0)},
                                        std::pair{"3", quando(31, 12, 2023, 23, 0)}, std::pair{"4", quando(1, 1, 2024, 0, 0)}})
    bnc().execute(
        QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO DO CLIENTE], [DATA EMISSAO], [VALOR TOTAL DA NOTA], status) "
                       "VALUES (?, '00007', ?, 100, FALSE)"),
        {QString::fromLatin1(numero), emissao});
  // A row left by an earlier run, for a year outside the range. Reading back the single quantity 2
  // shows that it was cleared.
  key(QStringLiteral("BNC3"))
      .execute(QStringLiteral("INSERT INTO [CONCILIACAO DE NOTAS] (CLIENTE, ANO) VALUES ('DA VEZ ANTERIOR', 1999)"));
  escolhe(QStringLiteral("CADASTRO DE CLIENTES"), 1);
  // This report asks for its years in two prompts, so no period is typed in this test.
  entrada(QStringLiteral("Entre o Ano Inicial?"), QStringLiteral("2023"));
  entrada(QStringLiteral("Entre o Ano Final?"), QStringLiteral("2023"));
  imprime();
  form->cmd4_Click();
  EXPECT_EQ(valores("BNC3", QStringLiteral("SELECT QUANTIDADE FROM [CONCILIACAO DE NOTAS]")), QStringList({"2"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("ACME EXTINTORES")) && pdf.contains(QStringLiteral("200,00")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Período Inicial.: 2023 até ..: 2023"))) << pdf.toStdString();
}

TEST_F(Preparacao, PurchaseOrdersPrintedTwiceKeepOneCopyOfEachSupplier) {
  bnc().execute(QStringLiteral(
      "INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR, TELEFONE) VALUES ('00001', 'PO QUIMICO LTDA', '1234-5678')"));
  key(QStringLiteral("BNC1"))
      .execute(QStringLiteral("INSERT INTO [COMPRAS DE MATERIAIS PEDIDO] ([CODIGO DO PEDIDO], FORNECEDOR, "
                              "[VALOR TOTAL DO PEDIDO]) VALUES ('P0001', '00001', 321.5)"));
  // The second round is the one that matters: the first has already copied the supplier beside the
  // purchase order, and printing again must not add a second copy.
  for (int i = 0; i < 2; ++i) {
    escolhe(QStringLiteral("COMPRAS DE MATERIAIS PEDIDO"));
    imprime();
    form->cmd4_Click();
  }
  EXPECT_EQ(linhas("BNC1", QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR]")), 1);
  EXPECT_TRUE(pdf.contains(QStringLiteral("PO QUIMICO LTDA")) && pdf.contains(QStringLiteral("321,50")));
}

// The register says 99 in stock, but the batches hold 3 + 4 = 7. The figure that counts is 7,
// below the minimum of 10; with 99 the product would be over its maximum of 50 and the warning
// could not appear.
TEST_F(Preparacao, StockLevelsFromTheBatchesAndTheServicesSoldInThePeriod) {
  testsupport::umproduto(QStringLiteral("00010"), QStringLiteral("VALVULA M30"), [](registers::FichaProduto& p) {
    p.quantidade = QStringLiteral("99");
    p.minima = QStringLiteral("10");
    p.maxima = QStringLiteral("50");
  });
  bnc().execute(QStringLiteral(
      "INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', '00010', 3), ('L2', '00010', 4)"));
  escolhe(QStringLiteral("MATERIAIS"), 5);
  imprime();
  form->cmd4_Click();
  // Read from the live table, not from a staged copy: running the report writes the batches' sum
  // back into the product's register.
  EXPECT_EQ(valores("BNC", QStringLiteral("SELECT QUANTIDADE FROM MATERIAIS")), QStringList({"7"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("VALVULA M30")) && pdf.contains(QStringLiteral("ABAIXO DO MINIMO")))
      << pdf.toStdString();

  bnc().execute(
      QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [DATA EMISSAO], status) VALUES ('101', ?, FALSE), ('102', ?, FALSE)"),
      {quando(31, 3, 2024, 23, 0), quando(1, 4, 2024, 0, 0)});
  // The service lines carry no date here, so the period can reach them only through their notes.
  // Note 101 is of the last evening of March and 102 of the first instant of April.
  bnc().execute(
      QStringLiteral("INSERT INTO [MOVIMENTO VENDAS SERVICOS] ([NUMERO NOTA], [DESCRIÇÃO], QUANTIDADE, total, status) "
                     "VALUES ('101', 'RECARGA DE EXTINTOR', 2, 90, FALSE), ('102', 'TESTE HIDROSTATICO', 1, 40, FALSE)"));
  escolhe(QStringLiteral("MOVIMENTO VENDAS SERVICOS"));
  marco();
  imprime();
  form->cmd4_Click();
  EXPECT_TRUE(pdf.contains(QStringLiteral("RECARGA DE EXTINTOR")) && pdf.contains(QStringLiteral("90,00")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("TESTE HIDROSTATICO")));
}

// Sales of 100,00 in ICMS less the 30,00 credit of purchase L1 leave 70,00, and the ISS of the
// NOTAS1 note stands apart as 5,00. L1 is received on the last day of the period and L2 a day
// later, so the 90,00 of L2 must not show.
TEST_F(Preparacao, TheIcmsOfThePeriodsSalesAgainstThePurchasesCredit) {
  bnc().execute(
      QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [DATA DO RECEBIMENTO], [VALOR TOTAL DA NOTA], [VALOR ICMS]) "
                     "VALUES ('L1', ?, 300, 30), ('L2', ?, 900, 90)"),
      {QDate(2024, 3, 31), QDate(2024, 4, 1)});
  bnc().execute(
      QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [DATA EMISSAO], [VALOR ICMS], status) VALUES ('101', ?, 100, FALSE)"),
      {quando(10, 3, 2024)});
  bnc().execute(
      QStringLiteral("INSERT INTO NOTAS1 ([NUMERO DA NOTA], [DATA EMISSAO], [VALOR DO ISS], status) VALUES ('201', ?, 5, FALSE)"),
      {quando(11, 3, 2024)});
  escolhe(QStringLiteral("NOTAS"), 4);
  marco();
  imprime();
  form->cmd4_Click();
  for (const char* t : {"100,00", "30,00", "70,00", "5,00", "01/03/2024", "31/03/2024"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("90,00")));
}

TEST_F(Preparacao, TheGeneralTaxedNotesWithTheirInstalmentsWhenAsked) {
  bnc().execute(
      QStringLiteral(
          "INSERT INTO NOTAS ([NUMERO DA NOTA], [DATA EMISSAO], [VALOR TOTAL DA NOTA], status) VALUES ('101', ?, 80, FALSE), "
          "('102', ?, 90, FALSE)"),
      {quando(10, 3, 2024), quando(10, 4, 2024)});
  // The instalments have neither issue nor due date, so they can be chosen only by the number of
  // their note. 102/1 stays behind because note 102 is of April.
  bnc().execute(QStringLiteral(
      "INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA]) VALUES ('101/1', '101'), ('101/2', '101'), ('102/1', '102')"));
  escolhe(QStringLiteral("NOTAS"), 3);
  marco();
  pergunta(QStringLiteral("Incluir Notas serie U?"), ui::vbYes);
  pergunta(QStringLiteral("Incluir Parcelamento?"), ui::vbYes);
  // Series A is refused here, unlike in the totals test above, so the report stands on the notes
  // of NOTAS and their instalments.
  pergunta(QStringLiteral("Incluir Notas Serie A?"), ui::vbNo);
  imprime();
  form->cmd4_Click();
  EXPECT_EQ(valores("BNC1", QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] ORDER BY CODIGO")),
            QStringList({"101/1", "101/2"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Notas Tributaveis Geral")) && pdf.contains(QStringLiteral("80,00")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("102")));
}

// Of the write-offs, 2 went out, 1 came back under the return remark and 5 are of April, which
// leaves 1 x 15 = 15. Ignoring the remark would give 45, adding all of March as output.
TEST_F(Preparacao, StockWrittenOffAndPartsUsedInThePeriodAtTheirCost) {
  bnc().execute(QStringLiteral(
      "INSERT INTO [SECCAO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, CODIGO, [HISTÓRICO]) VALUES ('2', '2.1', '2.1.01', 'RECARGA')"));
  testsupport::umproduto(QStringLiteral("00010"), QStringLiteral("GATILHO"),
                         [](registers::FichaProduto& p) { p.custo = QStringLiteral("15"); });
  bnc().execute(
      QStringLiteral(
          "INSERT INTO BAIXAS (PRODUTO, QUANTIDADE, [CENTRO DE CUSTO], [DATA LANCAMENTO], OBS) VALUES "
          "('00010', 2, '2.1.01', ?, ''), ('00010', 1, '2.1.01', ?, 'Devolução de Baixa'), ('00010', 5, '2.1.01', ?, '')"),
      {quando(5, 3, 2024), quando(6, 3, 2024), quando(1, 4, 2024, 0, 0)});
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  testsupport::umaordem(QStringLiteral("0000724001"), {},
                        [](workshop::CabecalhoOrdem& c) { c.entrada = QStringLiteral("03/03/2024"); });
  // Parts without a date take their order's.
  bnc4.execute(QStringLiteral(
      "INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO PECA], [NOME DA PEÇA], QUANTIDADE, [VALOR DE CUSTO], [C CUSTO]) "
      "VALUES ('0000724001', '00010', 'GATILHO', 1, 8, '2.1.01'), ('0000724001', '00010', 'GATILHO', 1, 0, '2.1.01')"));
  escolhe(QStringLiteral("GERENCIAL"), 3);
  libera(QStringLiteral("gerente"));
  marco();
  imprime();
  form->cmd4_Click();
  // Written off 2 less 1 returned, at 15; the parts at their own cost.
  db::RecordSet rs =
      key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT ORIGEM, VALOR FROM [GASTOS POR CUSTO] ORDER BY ORIGEM"));
  ASSERT_EQ(rs.count(), 2);
  rs.moveFirst();
  EXPECT_EQ(rs[0].text(), QStringLiteral("BAIXAS"));
  EXPECT_EQ(rs[1].toMoney(), db::Money::fromUnits(15));
  rs.moveNext();
  // The two parts cost 8 and 0, and the sum by cost centre keeps the 0 as it is. The parts report
  // run next treats the same part differently and gives it the register's 15.
  EXPECT_EQ(rs[1].toMoney(), db::Money::fromUnits(8));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Baixas de Estoque - Período Inicial")) && pdf.contains(QStringLiteral("RECARGA")));

  // The parts report: a part without a cost takes the register's.
  escolhe(QStringLiteral("GERENCIAL"), 1);
  libera(QStringLiteral("gerente"));
  marco();
  imprime();
  form->cmd4_Click();
  // The date printed is the entry date of the order, because the parts were saved without one of
  // their own.
  EXPECT_TRUE(pdf.contains(QStringLiteral("GATILHO")) && pdf.contains(QStringLiteral("03/03/2024")) &&
              pdf.contains(QStringLiteral("15,00")) && pdf.contains(QStringLiteral("8,00")))
      << pdf.toStdString();
}

// Consumption counts output from the start date on: the 4 of 2 March, not the 50 of February nor
// the 9 that came in. With a minimum of 5 and 2 in stock, 4 + 5 - 2 = 7 to buy. SELO has 100 in
// stock, no consumption and the same minimum, so it gets no row.
TEST_F(Preparacao, ThePurchaseForecastFromTheConsumptionSinceTheStartDate) {
  for (const auto& [codigo, nome, quantidade] : {std::tuple{"00010", "MANOMETRO", "2"}, std::tuple{"00011", "SELO", "100"}})
    testsupport::umproduto(QString::fromLatin1(codigo), QString::fromLatin1(nome),
                           [q = QString::fromLatin1(quantidade)](registers::FichaProduto& p) {
                             // The quantity is captured as a ready QString with a name of its own,
                             // because before C++20 a lambda cannot capture a structured binding
                             // directly.
                             p.quantidade = q;
                             p.minima = QStringLiteral("5");
                           });
  bnc().execute(
      QStringLiteral(
          "INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [DATA DO LANCAMENTO], [TIPO MOVIMENTO], QUANTIDADE) VALUES "
          "('00010', ?, 'S', 4), ('00010', ?, 'S', 50), ('00010', ?, 'E', 9)"),
      {quando(2, 3, 2024), quando(28, 2, 2024), quando(3, 3, 2024)});
  escolhe(QStringLiteral("ORÇAMENTOS ENVIADOS"), 1);
  marco();
  imprime();
  form->cmd4_Click();
  EXPECT_EQ(valores("BNC", QStringLiteral("SELECT COMPRAR FROM [PREVISAO DE COMPRA]")), QStringList({"7"}));
  EXPECT_TRUE(pdf.contains(QStringLiteral("MANOMETRO")) && pdf.contains(QStringLiteral("7,00"))) << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("SELO")));
}

}  // namespace
