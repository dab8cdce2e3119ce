// The staged separations of the commission form: by suggested minimum (its
// procedures and passes, the minimum rules, the commission of each line)
// and by quote (its two procedure sequences, the crossing with the notes
// and the result's total).

#include <tuple>

#include "comisorc_fixture.h"
#include "platform/db/procedures.h"
#include "registers/product_record.h"
#include "registers/service_record.h"
#include "sales/procedures.h"
#include "sales/commission_record.h"
#include "sales/commission_payment_record.h"
#include "support/business_rows.h"

namespace {

using testcomisorc::Separacao;

// One procedure run: its catalog, its name and its values as texts.
struct Chamada {
  QString catalogo, nome;
  // Null values are left out and the others are cut to ten characters, so a list can be shorter
  // than the procedure's parameters.
  QStringList valores;
  bool operator==(const Chamada&) const = default;
};
// Lets GoogleTest print a run as catalog.name(values) when two lists of runs differ.
std::ostream& operator<<(std::ostream& o, const Chamada& c) {
  return o << c.catalogo.toStdString() << '.' << c.nome.toStdString() << '(' << c.valores.join(u',').toStdString() << ')';
}

class Estagios : public Separacao {
 protected:
  void SetUp() override {
    Separacao::SetUp();
    testsupport::installProgramTables({{"mestre2", "COMISSAO POR MINIMO"},
                                       {"mestre2", "ACUMULA CONTAS"},
                                       {"mestre2", "COMISSOES"},
                                       {"mestre2", "RELATORIO COMISSOES"},
                                       {"mestre2", "VENDEDOR"},
                                       {"mestre2", "CONTAS A RECEBER"},
                                       {"mestre2", "SUMARIO DE NOTAS"},
                                       {"mestre3", "NOTAS POR ORCAMENTO"},
                                       {"ORCAMENTOS", "MOVIMENTOS POR ORCAMENTO"},
                                       {"ORCAMENTOS", "XPRODUTOS ORC AVULSO"},
                                       {"ORCAMENTOS", "DADOS ORC AVULSOS"},
                                       {"mestre1", "NFCE"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS1"},
                                       {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"},
                                       {"mestre1", "TIPOS DE SERVICOS"},
                                       {"mestre1", "MATERIAIS"},
                                       {"mestre1", "SERVICOS"},
                                       {"mestre1", "AGRUPA COMPONENTES"}});
  }
  // The staging tables of both ways that hold lines and results: COMISSAO POR MINIMO, COMISSOES
  // and RELATORIO COMISSOES.
  const db::Connection& bnc3() { return key(QStringLiteral("BNC3")); }
  // The quotes and their product lines are written through this connection.
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // Each procedure of the list records its runs; a body may follow.
  void espia(const std::vector<std::pair<const char*, const char*>>& nomes,
             const std::map<QString, std::function<void(db::ProcedureCall&)>>& corpos = {}) {
    for (const auto& [catalogo, nome] : nomes) {
      const QString n = QString::fromUtf8(nome);
      // The body is found by the procedure's name alone, without its catalog, so two listed
      // procedures of the same name would share one.
      const auto corpo = corpos.count(n) ? corpos.at(n) : std::function<void(db::ProcedureCall&)>{};
      std::vector<db::ProcedureParam> params;
      // Three text parameters with a null default fit the procedures here, which take from none to
      // three values. Those a call does not pass stay null and are skipped when the run is
      // recorded.
      for (int i = 0; i < 3; ++i) params.emplace_back(QStringLiteral("@p%1").arg(i), db::ColumnType::Text, 0, QVariant());
      // The lambda keeps this and the catalog's pointer, so it must not run after the fixture is
      // gone, and the catalog has to be a string that lives on, such as a literal.
      db::procedures().add(QString::fromUtf8(catalogo), n, params, [this, catalogo, n, corpo](db::ProcedureCall& call) {
        Chamada c{QString::fromUtf8(catalogo), n, {}};
        for (int i = 0; i < call.count(); ++i)
          if (!call.value(i).isNull()) c.valores << call[i].text().left(10);  // a date's day
        // The run is recorded before its body, so it appears in the list even when the body fails.
        chamadas.push_back(c);
        if (corpo) corpo(call);
      });
    }
  }
  // One list for the procedures of the different catalogs, so it also shows the order between
  // catalogs.
  std::vector<Chamada> chamadas;

  // Replaces the single row of the three kinds. The abbreviations come first in the arguments so
  // that the names can take their defaults, while the table alternates name and abbreviation.
  void tipos(const char* a1, const char* a2, const char* a3, const char* s1 = "ALFA", const char* s2 = "BETA",
             const char* s3 = "GAMA") {
    bnc().execute(QStringLiteral("DELETE FROM [TIPOS DE SERVICOS]"));
    bnc().execute(QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [ABREVIATURA 1], [SERVICO 2], [ABREVIATURA 2], "
                                 "[SERVICO 3], [ABREVIATURA 3]) VALUES (?, ?, ?, ?, ?, ?)"),
                  {QString::fromUtf8(s1), QString::fromUtf8(a1), QString::fromUtf8(s2), QString::fromUtf8(a2),
                   QString::fromUtf8(s3), QString::fromUtf8(a3)});
  }
  // V1 serves as the tax percentage and V2 as the commission percentage, fixed at 1 and 50. A sale
  // of 100 with a minimum of 60 therefore earns (100 - 60) x 0.99 x 0.50 = 19.80. V3, V4 and V5
  // are the minimums the kinds choose from.
  void linhaminimo(const QString& descricao, double venda, double minimo, double v3 = 3, double resultado = 0) {
    bnc3().execute(QStringLiteral("INSERT INTO [COMISSAO POR MINIMO] ([NUMERO NOTA], DESCRICAO, VENDA, MINIMO, V1, V2, V3, V4, "
                                  "V5, RESULTADO) VALUES ('1', ?, ?, ?, 1, 50, ?, 4, 5, ?)"),
                   {descricao, venda, minimo, v3, resultado});
  }
  // The line is found by its description, so a test must not stage two lines with the same one.
  double minimo(const QString& descricao) {
    return db::toDouble(
        bnc3().scalar(QStringLiteral("SELECT MINIMO FROM [COMISSAO POR MINIMO] WHERE DESCRICAO = ?"), {descricao}));
  }
  // The quote commission's limits and the margin mode's percentages:
  // products tax 10% and commission 50%, services 20% and 10%.
  void multas() {
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("UPDATE MULTAS SET [FRACAO PECAS] = 1, [FRACAO SERVICOS] = 1, [LIMITE SERVICOS] = 10, "
                                "[LIMITE PECAS] = 10"));
    // These settings are a shared object changed in place, not a copy, so the form sees the new
    // percentages on its next run.
    common::SystemSettings& cfg = common::configuracoes();
    for (const auto& [i, v] : std::initializer_list<std::pair<int, double>>{{17, 50}, {18, 10}, {19, 10}, {20, 20}})
      cfg.configuracao[size_t(i)] = v;
  }
  void tipo(int i) {
    // Marks the option and then calls its handler directly, so the form's choice is made by the
    // time this returns. 0 is the minimum way, 1 the notes and 2 the quotes.
    f->opr[i]->setChecked(true);
    f->opr_Click(i);
  }
};

// ---------------------------------------------------------------------------
// By suggested minimum.

TEST_F(Estagios, TheMinimumWayRunsItsProceduresInOrderAndHandsOverEachPassOfPaidInstalments) {
  struct Parcela {
    const char* codigo;
    bool pago;
    QDate dia;
    const char* vendedor;
    int total;
  };
  // The first date is the last day of the period and the second the day after. Payments are stored
  // at 16:45, so a period that ended at midnight of its last day would lose the rows of the first
  // date.
  const QDate dentro(2026, 1, 31), fora(2026, 2, 1);
  // Each row tries one rule. 1234/10 must not pass for instalment 1, 1234/2 is unpaid, 1234/3 is
  // another salesman's, 1234/4 was paid a day late, and 1237/5 lies beyond the four passes.
  // 1235M/2 has a note total of 0, which must not be divided by, and 1236/1M carries a suffix
  // after its number.
  for (const Parcela& p : {Parcela{"1234/1", true, dentro, "00001", 1000}, Parcela{"1234/10", true, dentro, "00001", 1000},
                           Parcela{"1234/2", false, dentro, "00001", 1000}, Parcela{"1234/3", true, dentro, "00002", 1000},
                           Parcela{"1234/4", true, fora, "00001", 1000}, Parcela{"1235M/2", true, dentro, "00001", 0},
                           Parcela{"1236/1M", true, dentro, "00001", 4000}, Parcela{"1237/5", true, dentro, "00001", 1000}})
    bnc().execute(
        QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO DO VENDEDOR], "
                       "[TOTAL DA NOTA], [VALOR DESTA PARCELA], PAGO, [DATA DO PAGAMENTO]) VALUES (?, ?, ?, ?, 1000, ?, ?)"),
        {QString::fromLatin1(p.codigo), QString::fromLatin1(p.codigo).section(u'/', 0, 0), QString::fromLatin1(p.vendedor),
         p.total, p.pago, QDateTime(p.dia, QTime(16, 45))});

  // What each pass handed over: code, share of the note and marker place.
  std::vector<QStringList> passes;
  // Reads what is waiting in ACUMULA CONTAS at the moment the pass's procedure runs. It can't be
  // read after the click, because each pass clears the table before filling it again.
  const auto atualiza = [&](db::ProcedureCall&) {
    QStringList l;
    for (db::RecordSet rs =
             bnc3().query(QStringLiteral("SELECT CODIGO, PERCENTUAL, Expr2 FROM [ACUMULA CONTAS] ORDER BY CODIGO"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3").arg(rs[0].text()).arg(db::toDouble(rs.value(1))).arg(rs[2].toInt());
    // An empty pass is kept too, so the position in the list stays the number of the pass.
    passes.push_back(l);
  };
  // One staged line is enough to carry the run past its check for an empty result. The other CRIAR
  // procedures only record their run.
  const auto cria = [&](db::ProcedureCall&) { linhaminimo(QStringLiteral("VALVULA"), 100, 60); };
  // LIMPA_ACUMULADAS needs a body that really deletes: with a recorder alone, the rows of the
  // first pass would still be there in the second and be counted again.
  espia({{"mestre2", "LIMPA_COMISSAO_MINIMO"},
         {"mestre2", "LIMPA_CONTAS_COMISSAO_MINIMO"},
         {"mestre1", "CRIAR_COMISSAO_POR_MINIMO_PRODUTOS"},
         {"mestre1", "CRIAR_COMISSAO_POR_MINIMO_PRODUTOS1"},
         {"mestre1", "CRIAR_COMISSAO_POR_MINIMO_PRODUTOS2"},
         {"mestre1", "CRIAR_COMISSAO_POR_MINIMO_SERVICOS"},
         {"mestre1", "CRIAR_COMISSAO_POR_MINIMO_SERVICOS_EX"},
         {"mestre1", "EXPORTA_CONTAS_PARA_COMISSÃO"},
         {"mestre2", "LIMPA_ACUMULADAS"},
         {"mestre2", "ATUALIZA_CONTAS_COMISSOES1"},
         {"mestre2", "ATUALIZA_CONTAS_COMISSOES2"},
         {"mestre2", "ATUALIZA_CONTAS_COMISSOES3"},
         {"mestre2", "ATUALIZA_CONTAS_COMISSOES4"},
         {"mestre2", "LIMPA_VENDEDOR"},
         {"mestre1", "EXPORTA_VENDEDOR_P_MESTRE2"}},
        {{QStringLiteral("CRIAR_COMISSAO_POR_MINIMO_PRODUTOS"), cria},
         {QStringLiteral("LIMPA_ACUMULADAS"),
          [&](db::ProcedureCall&) { bnc3().execute(QStringLiteral("DELETE FROM [ACUMULA CONTAS]")); }},
         {QStringLiteral("ATUALIZA_CONTAS_COMISSOES1"), atualiza},
         {QStringLiteral("ATUALIZA_CONTAS_COMISSOES2"), atualiza},
         {QStringLiteral("ATUALIZA_CONTAS_COMISSOES3"), atualiza},
         {QStringLiteral("ATUALIZA_CONTAS_COMISSOES4"), atualiza}});
  tipo(0);
  periodo();
  f->Command1_Click();

  // The values common to the six procedures that read the sales: salesman, first day and last day.
  // The time of day is cut off in the recording, so this list does not check it; the instalments
  // paid at 16:45 do.
  const QStringList vp{QStringLiteral("00001"), QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31")};
  std::vector<Chamada> esperadas{{"mestre2", "LIMPA_COMISSAO_MINIMO", {}}, {"mestre2", "LIMPA_CONTAS_COMISSAO_MINIMO", {}}};
  for (const char* p :
       {"CRIAR_COMISSAO_POR_MINIMO_PRODUTOS", "CRIAR_COMISSAO_POR_MINIMO_PRODUTOS1", "CRIAR_COMISSAO_POR_MINIMO_PRODUTOS2",
        "CRIAR_COMISSAO_POR_MINIMO_SERVICOS", "CRIAR_COMISSAO_POR_MINIMO_SERVICOS_EX", "EXPORTA_CONTAS_PARA_COMISSÃO"})
    esperadas.push_back({QStringLiteral("mestre1"), QString::fromUtf8(p), vp});
  // The clearing comes before the handing over in each of the four passes, including those that
  // find no instalment.
  for (int n = 1; n <= 4; ++n) {
    esperadas.push_back({QStringLiteral("mestre2"), QStringLiteral("LIMPA_ACUMULADAS"), {}});
    esperadas.push_back({QStringLiteral("mestre2"), QStringLiteral("ATUALIZA_CONTAS_COMISSOES%1").arg(n), {}});
  }
  esperadas.push_back({QStringLiteral("mestre2"), QStringLiteral("LIMPA_VENDEDOR"), {}});
  esperadas.push_back({QStringLiteral("mestre1"), QStringLiteral("EXPORTA_VENDEDOR_P_MESTRE2"), {QStringLiteral("00001")}});
  // Compares the whole list, so a run that is missing, repeated, out of place or given other
  // values fails here.
  EXPECT_EQ(chamadas, esperadas);

  // Instalment n exactly, paid in the period (its last day whole) by the
  // salesman; a note total of 0 gives a share of 0.
  ASSERT_EQ(passes.size(), 4u);
  // Each text is code, share and marker. 1234/1 is 1000 of 1000, so 100; 1236/1M is 1000 of 4000,
  // so 25. The marker is the place of the slash counted from 1: 5 in both of these and 6 in
  // 1235M/2, whose number is one character longer.
  EXPECT_EQ(passes[0], (QStringList{QStringLiteral("1234/1 100 5"), QStringLiteral("1236/1M 25 5")}));
  EXPECT_EQ(passes[1], QStringList{QStringLiteral("1235M/2 0 6")});
  // The only instalments numbered 3 and 4 belong to another salesman and to the day after the
  // period, so the last two passes hand over nothing.
  EXPECT_TRUE(passes[2].isEmpty());
  EXPECT_TRUE(passes[3].isEmpty());

  // The staged line: (100 - 60) less 1% at 50%.
  EXPECT_EQ(f->m->text(), QStringLiteral("19,80"));
  EXPECT_EQ(f->DataGrid1->recordset()->count(), 1);
  EXPECT_TRUE(mostrou(QStringLiteral("Pronto")));
  EXPECT_TRUE(mostrou(QStringLiteral("Pronto!!")));
  EXPECT_FALSE(f->dados.eof());  // the report reads from the first row

  // Its rows are no commission entries: a double click removes nothing.
  f->DataGrid1->setRow(0);
  f->DataGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_EQ(f->DataGrid1->recordset()->count(), 1);
}

// Kinds 1 and 2 together add up, 5 + 3 = 8, and so do 2 and 3, 3 + 4 = 7, and the three, 12; kinds
// 1 and 3 without 2 give 5. A kind's full name overrides the abbreviations: AA BB CC BETA gets 3
// and not 12, and GAMA AA gets 4. Case does not matter, and RECOND 6KG takes V1.
TEST_F(Estagios, TheMinimumRulesGiveEachLineItsKindsMinimum) {
  struct Caso {
    const char* descricao;
    double minimo;
  };
  // V1 1, V3 3, V4 4, V5 5; kind 1 pairs with V5, kind 2 with V3, kind 3 with V4.
  const Caso casos[] = {
      {"RECOND 6KG", 1}, {"AA 4KG", 5},       {"BB", 3},          {"CC", 4},   {"AA BB", 8},
      {"AA BB CC", 12},  {"BB CC", 7},        {"AA CC", 5},       {"BETA", 3}, {"AA BB CC BETA", 3},
      {"GAMA AA", 4},    {"aa minusculo", 5}, {"NADA DISSO", 99},
  };
  // The lines start at 99, a figure that no rule here produces, so a line still at 99 is one that
  // no rule touched.
  for (const Caso& c : casos) linhaminimo(QString::fromUtf8(c.descricao), 100, 99);
  tipos("AA", "BB", "CC");
  sales::aplicaminimos(bnc3());
  for (const Caso& c : casos) EXPECT_EQ(minimo(QString::fromUtf8(c.descricao)), c.minimo) << c.descricao;

  // An empty abbreviation or name never matches; without the kinds' row
  // nothing changes.
  bnc3().execute(QStringLiteral("UPDATE [COMISSAO POR MINIMO] SET MINIMO = 99"));
  tipos("AA", "BB", "", "", "BETA", "GAMA");
  // If an empty text matched as a part of any description, NADA DISSO would now receive a kind's
  // minimum. AA BB still reaching 8 shows that the two filled abbreviations go on working beside
  // the empty ones.
  sales::aplicaminimos(bnc3());
  EXPECT_EQ(minimo(QStringLiteral("NADA DISSO")), 99);
  EXPECT_EQ(minimo(QStringLiteral("AA BB")), 8);
  bnc().execute(QStringLiteral("DELETE FROM [TIPOS DE SERVICOS]"));
  bnc3().execute(QStringLiteral("UPDATE [COMISSAO POR MINIMO] SET MINIMO = 99"));
  // RECOND 6KG contains none of the three abbreviations or names, yet it too keeps 99: without the
  // row of kinds not even its own rule is applied.
  sales::aplicaminimos(bnc3());
  EXPECT_EQ(minimo(QStringLiteral("RECOND 6KG")), 99);
}

// Runs the minimum way with the real procedures over notes, goods and a service, and checks the
// figures of each staged line as well as the total.
TEST_F(Estagios, TheMinimumWayStagesTheSalesmansSoldLinesAndSumsEveryResultOtherThanZero) {
  sales::registerProcedures(db::procedures());
  multas();
  // RECARGA PQS 4KG contains both the abbreviation REC and the name RECARGA, so the service falls
  // under kind 2.
  tipos("INSP", "REC", "TST", "INSPECAO", "RECARGA", "TESTE");
  const QDate dia(2026, 1, 12);
  nota("NOTAS", QStringLiteral("300"), dia);
  nota("NOTAS", QStringLiteral("301"), dia, false, false, "00002");  // another salesman's
  nota("NOTAS", QStringLiteral("302"), QDate(2026, 2, 2));           // out of the period
  // The minimums are per unit: two ABC12 at 60 make 120 for the line, and one ABC13 at 150 is
  // above its price of 130.
  for (const auto& [codigo, nome, minimo] : {std::tuple{"ABC12", "VALVULA", "60"}, std::tuple{"ABC13", "MANOMETRO", "150"}})
    testsupport::umproduto(QString::fromLatin1(codigo), QString::fromLatin1(nome),
                           [m = QString::fromLatin1(minimo)](registers::FichaProduto& p) { p.minimo = m; });
  // The three costs come back in the staged line: 10 as V3, 20 as V4 and 5 as V5. They differ from
  // each other, so a swapped column would show.
  testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA PQS 4KG"), [](registers::FichaServico& s) {
    s.valordecusto = QStringLiteral("10");
    s.custoinspecao = QStringLiteral("5");
    s.custoteste = QStringLiteral("20");
  });
  // The component's 15 appears in none of the figures expected for the service, whose minimum
  // stays at 10.
  bnc().execute(QStringLiteral("INSERT INTO [AGRUPA COMPONENTES] (SERVICO, VALOR) VALUES ('10001', 15)"));
  // The same line is sold on the three notes, so the staged rows show which notes were taken: a
  // second ABC12 row would mean that 301 or 302 had come in.
  for (const char* n : {"300", "301", "302"})
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
                                 "[VALOR UNITÁRIO], status) VALUES (?, 'ABC12', 'VALVULA', 2, 100, FALSE)"),
                  {QString::fromLatin1(n)});
  // Sold below its minimum: a negative commission lowers the total.
  bnc().execute(
      QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
                     "[VALOR UNITÁRIO], status) VALUES ('300', 'ABC13', 'MANOMETRO', 1, 130, FALSE)"));
  bnc().execute(
      QStringLiteral("INSERT INTO [MOVIMENTO VENDAS SERVICOS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                     "QUANTIDADE, [VALOR UNITÁRIO], status) VALUES ('300', '10001', 'RECARGA PQS 4KG', 1, 50, FALSE)"));
  tipo(0);
  periodo();
  f->Command1_Click();

  db::RecordSet rs = bnc3().query(
      QStringLiteral("SELECT [CODIGO DO PRODUTO], VENDA, MINIMO, V1, V2, V3, V4, V5, RESULTADO FROM [COMISSAO POR MINIMO] "
                     "ORDER BY [CODIGO DO PRODUTO]"));
  // Amounts are turned into text with two decimals, so the comparison does not depend on the last
  // binary digits of the stored values.
  QStringList linhas;
  for (; !rs.eof(); rs.moveNext()) {
    QStringList l{rs[0].text()};
    for (int i = 1; i <= 8; ++i) l << QString::number(db::toDouble(rs.value(i)), 'f', 2);
    linhas << l.join(u' ');
  }
  // Goods: (200 - 120) less 10% at 50%; (130 - 150) less 10% at 50%.
  // Service: its minimum is the recharge cost (kind 2): (50 - 10) less 20%
  // at 10%.
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("10001 50.00 10.00 20.00 10.00 10.00 20.00 5.00 3.20"),
                                 QStringLiteral("ABC12 200.00 120.00 10.00 50.00 120.00 120.00 120.00 36.00"),
                                 QStringLiteral("ABC13 130.00 150.00 10.00 50.00 150.00 150.00 150.00 -9.00")}));
  // 3.20 + 36.00 - 9.00 = 30.20. Were the negative line left out, the total would read 39,20.
  EXPECT_EQ(f->m->text(), QStringLiteral("30,20"));
  EXPECT_EQ(db::toText(bnc3().scalar(QStringLiteral("SELECT VENDEDOR FROM VENDEDOR"))), QStringLiteral("VENDEDOR 00001"));
  EXPECT_TRUE(mostrou(QStringLiteral("Pronto!!")));
}

// With two companies whose notes share a number, the way stages the
// company in hand's notes alone, each line with its note's kind, and the
// share of its note that the paid instalments give is its own note's: a
// series U note and an NF-e 300 of company A, and company B's series U
// note 300.
TEST_F(Estagios, TheMinimumWayStagesTheCompanysNotesByNumberKindAndCompany) {
  sales::registerProcedures(db::procedures());
  multas();
  // The number of companies is shared by the tests and is set back to 1 at the end. An ASSERT
  // added before that point would return early and leave it at 2 for the tests that follow.
  common::empresa().numeroempresas = 2;
  const QString outra = QStringLiteral("99888777000166");
  const QDate dia(2026, 1, 12);
  // The quantities 1, 2 and 3 act as labels: after the staging they tell which of the three notes
  // a line came from, as the number 300 and the product are the same in each.
  const struct {
    QString cnpj;
    bool status;
    int quantidade;
    const char* codigo;
    int parcela;  // of the note's 1.000,00, paid in the period
  } notas[] = {{testcomisorc::Empresa, false, 1, "300/1", 500}, {testcomisorc::Empresa, true, 2, "300/1NFE", 250},
               {outra, false, 3, "300/1", 1000}};
  // Writes a note, its line and its receivable together. Status and cnpj are repeated on the note
  // and its line; the receivable has no status, and its kind can be told just from the suffix of
  // its code.
  for (const auto& n : notas) {
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [DATA EMISSAO], VENDEDOR, [CODIGO DO CLIENTE], "
                                 "[VALOR TOTAL DA NOTA], CANCELADA, SAIDA, STATUS, cnpj) VALUES ('300', ?, '00001', '00007', 1000, "
                                 "FALSE, TRUE, ?, ?)"),
                  {QDateTime(dia, QTime(10, 0)), n.status, n.cnpj});
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
                                 "[VALOR UNITÁRIO], status, cnpj) VALUES ('300', 'ABC12', 'VALVULA', ?, 100, ?, ?)"),
                  {n.quantidade, n.status, n.cnpj});
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO DO VENDEDOR], [TOTAL DA NOTA], "
                                 "[VALOR DESTA PARCELA], PAGO, [DATA DO PAGAMENTO], cnpj) VALUES (?, '300', '00001', 1000, ?, TRUE, ?, ?)"),
                  {QString::fromLatin1(n.codigo), n.parcela, QDateTime(dia, QTime(15, 0)), n.cnpj});
  }
  tipo(0);
  periodo();
  f->Command1_Click();
  QStringList linhas;
  for (db::RecordSet rs = bnc3().query(QStringLiteral(
           "SELECT QUANTIDADE, [TIPO NOTA], [PERCENTUAL PAGO] FROM [COMISSAO POR MINIMO] ORDER BY [TIPO NOTA]"));
       !rs.eof(); rs.moveNext())
    linhas << QStringLiteral("%1 %2 %3").arg(rs[0].toDouble()).arg(rs[1].toInt()).arg(rs[2].toDouble());
  // Quantity, kind and share. The series U note is kind 1 with 500 of 1000, so 50; the NF-e is
  // kind 3 with 250 of 1000, so 25. Quantity 3, fully paid, is the other company's and is absent.
  // Matching by number alone would mix the shares or add lines.
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 1 50"), QStringLiteral("2 3 25")}));
  // Reached even when the comparison above fails, because EXPECT does not end the test.
  common::empresa().numeroempresas = 1;
}

TEST_F(Estagios, ALineWithAKindsMinimumOfZeroKeepsItsStagedCommission) {
  // The two lines differ in V3 and in the result they start with. A has a V3 of 3 and starts at 0,
  // so a 19.8 afterwards must have been calculated.
  linhaminimo(QStringLiteral("A"), 100, 60, 3, 0);
  linhaminimo(QStringLiteral("B"), 100, 60, 0, 7);
  // The condition goes in as SQL text and decides which lines are calculated. B has the same sale
  // and minimum as A, so it would also become 19.8 if its V3 of 0 did not keep it out.
  sales::calculaminimos(bnc3(), QStringLiteral("V3 <> 0 AND V4 <> 0 AND V5 <> 0"));
  EXPECT_DOUBLE_EQ(
      db::toDouble(bnc3().scalar(QStringLiteral("SELECT RESULTADO FROM [COMISSAO POR MINIMO] WHERE DESCRICAO = 'A'"))), 19.8);
  EXPECT_DOUBLE_EQ(
      db::toDouble(bnc3().scalar(QStringLiteral("SELECT RESULTADO FROM [COMISSAO POR MINIMO] WHERE DESCRICAO = 'B'"))), 7);
}

TEST_F(Estagios, NoStagedLineEndsTheMinimumWayWithoutTouchingTheTotal) {
  sales::registerProcedures(db::procedures());
  // A total set beforehand shows whether the run writes to the field: a total reset to zero would
  // be seen.
  f->m->setText(QStringLiteral("12,00"));
  tipo(0);
  periodo();
  f->Command1_Click();
  EXPECT_TRUE(mostrou(QStringLiteral("Não Há Comissões Neste Período!")));
  EXPECT_FALSE(mostrou(QStringLiteral("Pronto!!")));
  EXPECT_EQ(f->m->text(), QStringLiteral("12,00"));
}

// ---------------------------------------------------------------------------
// By quote.

TEST_F(Estagios, TheQuoteWayRunsEitherSequenceAndSumsOnlyPositiveCommissionsOfTheRowsShown) {
  multas();
  // The staged lines: paid at 5% on 200, not paid, and one tied to no note.
  const auto exporta = [&](db::ProcedureCall&) {
    // The lines are alike but for the note and the flag that pays the commission, so each paid one
    // is worth 2 x 100 x 5% = 10. The empty QVariant is stored as a null note number.
    for (const auto& [nota, paga] : std::initializer_list<std::pair<QVariant, bool>>{
             {QStringLiteral("500"), true}, {QStringLiteral("501"), false}, {QVariant(), true}})
      bnc3().execute(QStringLiteral("INSERT INTO COMISSOES ([NUMERO DO ORCAMENTO], [NUMERO DA NOTA], [DATADE EMISSAO], SERVICO, "
                                    "UNITARIO, QUANTIDADE, DESCONTO, VENDEDOR, [PAGA COMISSAO]) "
                                    "VALUES ('0000726001', ?, ?, 'ABC12', 100, 2, 0, '00001', ?)"),
                     {nota, QDateTime(QDate(2026, 1, 9), QTime(9, 0)), paga});
  };
  // The two cases below share the tables, so the clearing has to be real: otherwise the second
  // would count the first one's lines as well.
  const auto limpa = [&](db::ProcedureCall&) { bnc3().execute(QStringLiteral("DELETE FROM COMISSOES")); };
  const auto exclui = [&](db::ProcedureCall&) { bnc3().execute(QStringLiteral("DELETE FROM [RELATORIO COMISSOES]")); };
  // Lists the procedures of both sequences at once, so a run belonging to the other sequence is
  // recorded and fails the comparison. Both exports get the same body, so the differing rows and
  // totals come from how the lines are handled afterwards and not from the data.
  espia({{"mestre2", "LIMPA_COMISSOES"},
         {"mestre3", "LIMPA_NOTAS_POR_ORCAMENTO"},
         {"mestre2", "LIMPA_NOTAS_INTEGRACAO"},
         {"mestre1", "ENVIA_NOTAS_ORCAMENTOS1"},
         {"mestre1", "ENVIA_NOTAS_ORCAMENTOS2"},
         {"ORCAMENTOS", "LIMPA_MOVIMENTOS"},
         {"mestre1", "ENVIA_SERVICOS_ORCAMENTOS"},
         {"mestre1", "ENVIA_SERVICOS_ORCAMENTOS_SERVICOS"},
         {"mestre1", "ENVIA_PRODUTOS_ORCAMENTOS"},
         {"mestre1", "ENVIA_PRODUTOS_ORCAMENTOS_SERVICOS"},
         {"ORCAMENTOS", "EXPORTA_COMISSAO1"},
         {"ORCAMENTOS", "EXPORTA_COMISSAO2"},
         {"mestre2", "LIMPA_NOTA"},
         {"mestre2", "SUMARIO_DE_NOTA"},
         {"mestre2", "LIMPA_VENDEDOR"},
         {"mestre1", "EXPORTA_VENDEDOR_P_MESTRE2"},
         {"mestre2", "EXCLUI_RELATORIO_COMISSAO"}},
        {{QStringLiteral("LIMPA_COMISSOES"), limpa},
         {QStringLiteral("EXPORTA_COMISSAO1"), exporta},
         {QStringLiteral("EXPORTA_COMISSAO2"), exporta},
         {QStringLiteral("EXCLUI_RELATORIO_COMISSAO"), exclui}});
  // Writes a run as name(values) without its catalog, so this test does not check in which catalog
  // a procedure is run.
  const auto nomes = [](const std::vector<Chamada>& l) {
    QStringList n;
    for (const Chamada& c : l) n << c.nome + u'(' + c.valores.join(u',') + u')';
    return n;
  };
  struct Caso {
    bool cruzar;
    QStringList sequencia;
    // The rows shown in the grid, including those that earn nothing.
    int linhas;
    const char* total;
  };
  const QString v = QStringLiteral("(00001,2026-01-01,2026-01-31)");
  // Crossed, the line without a note is left out: two rows remain, and since 501 pays no
  // commission the total is 10. Not crossed, the three rows are shown and the two paid ones give
  // 20. EXPORTA_COMISSAO2 takes the dates first and the salesman last, unlike the ENVIA
  // procedures.
  const Caso casos[] = {
      {true,
       {QStringLiteral("LIMPA_COMISSOES()"), QStringLiteral("LIMPA_NOTAS_POR_ORCAMENTO()"),
        QStringLiteral("LIMPA_NOTAS_INTEGRACAO()"), QStringLiteral("ENVIA_NOTAS_ORCAMENTOS1") + v,
        QStringLiteral("ENVIA_NOTAS_ORCAMENTOS2") + v, QStringLiteral("LIMPA_MOVIMENTOS()"),
        QStringLiteral("ENVIA_SERVICOS_ORCAMENTOS") + v, QStringLiteral("ENVIA_SERVICOS_ORCAMENTOS_SERVICOS") + v,
        QStringLiteral("ENVIA_PRODUTOS_ORCAMENTOS") + v, QStringLiteral("ENVIA_PRODUTOS_ORCAMENTOS_SERVICOS") + v,
        QStringLiteral("EXPORTA_COMISSAO1()"), QStringLiteral("LIMPA_NOTA()"), QStringLiteral("SUMARIO_DE_NOTA()"),
        QStringLiteral("LIMPA_VENDEDOR()"), QStringLiteral("EXPORTA_VENDEDOR_P_MESTRE2(00001)"),
        QStringLiteral("EXCLUI_RELATORIO_COMISSAO()")},
       2,
       "10,00"},
      {false,
       {QStringLiteral("LIMPA_COMISSOES()"), QStringLiteral("LIMPA_NOTAS_POR_ORCAMENTO()"),
        QStringLiteral("LIMPA_NOTAS_INTEGRACAO()"), QStringLiteral("EXPORTA_COMISSAO2(2026-01-01,2026-01-31,00001)"),
        QStringLiteral("LIMPA_VENDEDOR()"), QStringLiteral("EXPORTA_VENDEDOR_P_MESTRE2(00001)"),
        QStringLiteral("EXCLUI_RELATORIO_COMISSAO()")},
       3,
       "20,00"},
  };
  tipo(2);
  for (const Caso& c : casos) {
    // The recorded runs would otherwise pile up, and the second case would be compared with both
    // sequences.
    chamadas.clear();
    marca();
    // Check1 decides between the two sequences: crossed with the notes or exported straight from
    // the quotes.
    f->Check1->setChecked(c.cruzar);
    periodo();
    f->Command1_Click();
    EXPECT_EQ(nomes(chamadas), c.sequencia) << c.cruzar;
    EXPECT_EQ(f->DataGrid1->recordset()->count(), c.linhas) << c.cruzar;
    EXPECT_EQ(f->m->text(), QString::fromLatin1(c.total)) << c.cruzar;
    EXPECT_TRUE(mostrou(QStringLiteral("Pronto!!"))) << c.cruzar;
  }
}

// Goes through the crossed sequence with the real procedures: the quote's lines meet the lines of
// the note, and the ones that match reach the grid with the note's number.
TEST_F(Estagios, TheQuoteWayCrossedWithTheNotesShowsTheQuoteLinesSoldOnTheSalesmansNotes) {
  sales::registerProcedures(db::procedures());
  multas();
  const QDate dia(2026, 1, 15);
  // Issued on a day of its own, where the quote's save takes the server's clock.
  bnc7().execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], VENDEDOR, [DATADE EMISSAO]) "
                                "VALUES ('0000726001', '00007', '00001', ?)"),
                 {QDateTime(QDate(2025, 12, 20), QTime(9, 0))});
  // Two lines that differ by product alone. Just ABC12 is sold on the note, so XYZ99 tests what
  // happens to a quote line with no sale.
  for (const char* s : {"ABC12", "XYZ99"})
    bnc7().execute(
        QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, [CODIGO DO CLIENTE], DESCRICAO, "
                       "UNITARIO, QUANTIDADE, DESCONTO, [PAGA COMISSAO]) VALUES ('0000726001', ?, '00007', ?, 100, 2, 0, TRUE)"),
        {QString::fromLatin1(s), QString::fromLatin1(s)});
  // CODIGO PEDIDO carries the quote's number and ties the note to it. The note is of January while
  // the quote is of December, so it is the note's date that brings the line into the period.
  bnc().execute(
      QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, [VALOR TOTAL DA NOTA], "
                     "CANCELADA) VALUES ('500', '0000726001', ?, '00001', 200, FALSE)"),
      {QDateTime(dia, QTime(11, 0))});
  bnc().execute(
      QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE, [VALOR UNITÁRIO], "
                     "[CODIGO PEDIDO]) VALUES ('500', 'ABC12', 2, 100, '0000726001')"));
  tipo(2);
  f->Check1->setChecked(true);
  periodo();
  f->Command1_Click();
  // An ASSERT, because the values below are read from the current row and mean nothing when the
  // grid is empty or holds another line first.
  ASSERT_EQ(f->DataGrid1->recordset()->count(), 1);
  EXPECT_EQ(db::toText(f->dados.value(QStringLiteral("SERVICO"))), QStringLiteral("ABC12"));
  EXPECT_EQ(db::toText(f->dados.value(QStringLiteral("NUMERO DA NOTA"))), QStringLiteral("500"));
  // 2 x 100 at 5%. Counting the unsold line as well would give 20,00.
  EXPECT_EQ(f->m->text(), QStringLiteral("10,00"));
  // The quote line sold on no note is staged without one.
  EXPECT_EQ(db::toInteger(bnc3().scalar(QStringLiteral("SELECT COUNT(*) FROM COMISSOES WHERE [NUMERO DA NOTA] IS NULL"))), 1);
}

// ---------------------------------------------------------------------------
// A note that earns nothing.

// One company, an authorised NF-e and a denied one (RETER, no receivable)
// of the salesman, each of 1.000,00 sold from one quote: every way of the
// separation owes the authorised note alone (50,00 by notes, in each of
// their ways), leaving out the entries an earlier road wrote for the
// denied note and a cancelled one; the staged ways stage it alone; and the
// write-off pays 50,00, leaving out an entry of the denied note.
TEST_F(Estagios, ADeniedNoteEarnsNothingInAnyWayNorInTheWriteOff) {
  sales::registerProcedures(db::procedures());
  multas();
  tipos("INSP", "REC", "TST");
  const QDate dia(2026, 1, 10);
  // Nine digits, the form in which codigoconta and lancamentonota receive the numbers here to
  // build the codes of receivable and entry.
  const QString autorizada = QStringLiteral("000000001"), denegada = QStringLiteral("000000002");
  const QString orcamento = QStringLiteral("0000726001");
  bnc7().execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], VENDEDOR, [DATADE EMISSAO]) "
                                "VALUES (?, '00007', '00001', ?)"),
                 {orcamento, QDateTime(QDate(2025, 12, 20), QTime(9, 0))});
  bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, [CODIGO DO CLIENTE], DESCRICAO, "
                                "UNITARIO, QUANTIDADE, DESCONTO, [PAGA COMISSAO]) VALUES (?, 'ABC12', '00007', 'VALVULA', 500, 2, "
                                "0, TRUE)"),
                 {orcamento});
  testsupport::umproduto(QStringLiteral("ABC12"), QStringLiteral("VALVULA"), [](registers::FichaProduto& p) { p.minimo = QStringLiteral("60"); });
  // The two notes get the same date, quote, product and amount. The denial, and the receivable
  // that only the authorised one has, are what can tell them apart, so a way that looked at the
  // quote or the sold lines alone would take both.
  for (const QString& n : {autorizada, denegada}) {
    nota("NOTAS", n, dia, true, n == denegada);
    // The link to the quote is written after the note is created; without it the quote way would
    // find neither of them.
    bnc().execute(QStringLiteral("UPDATE NOTAS SET [CODIGO PEDIDO] = ? WHERE [NUMERO DA NOTA] = ?"), {orcamento, n});
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
                                 "[VALOR UNITÁRIO], status, [CODIGO PEDIDO]) VALUES (?, 'ABC12', 'VALVULA', 2, 500, TRUE, ?)"),
                  {n, orcamento});
  }
  // Paid inside the period, so the ways that go by payment date find the authorised note just as
  // those that go by issue date do.
  receber(sales::codigoconta(autorizada, 1, 3), autorizada, dia, QDateTime(QDate(2026, 1, 20), QTime(15, 0)));
  // Entries an earlier road left for the denied note and for a cancelled
  // one, out of every way's reach.
  const QString cancelada = QStringLiteral("000000003");
  nota("NOTAS", cancelada, dia, true);
  bnc().execute(QStringLiteral("UPDATE NOTAS SET CANCELADA = TRUE WHERE [NUMERO DA NOTA] = ?"), {cancelada});
  // Each stray entry is unpaid, dated inside the period and worth 50, as much as the true
  // commission. Summing one of them would show as 100,00 and both as 150,00.
  for (const QString& n : {denegada, cancelada})
    entrada(bnc(), "00001", qPrintable(sales::lancamentonota(n, 3)), qPrintable(n), QDate(2026, 1, 20), "00007/26", 50, false);
  // Runs one separation with the given options and returns the total shown. Each option is set on
  // every run, since the form and the settings keep their state from one to the next.
  const auto separa = [&](int tipo, bool porpagamento, bool porparcela) {
    common::configuracoes().configuracao[16] = porparcela;
    // A run that ended without writing a total would otherwise return the previous one, which may
    // well be the expected 50,00.
    f->m->setText(QStringLiteral("0"));
    // this-> is needed because the parameter has the same name as the fixture's method and hides
    // it.
    this->tipo(tipo);
    f->Check4->setChecked(porpagamento);
    f->Check4_Click();
    f->Check1->setChecked(true);
    periodo();
    f->Command1_Click();
    return f->m->text();
  };
  // The four combinations of issue or payment date with whole note or instalment must agree, as
  // the note has a single instalment paid in full inside the period.
  for (const auto& [porpagamento, porparcela] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    SCOPED_TRACE(QStringLiteral("por pagamento %1, por parcela %2").arg(porpagamento).arg(porparcela).toStdString());
    EXPECT_EQ(separa(1, porpagamento, porparcela), QStringLiteral("50,00"));
    // Counts in the entries table itself, so the stray entries must be gone and not merely missing
    // from the total. They are written once before the loop, so the first round is the one that
    // has to remove them.
    EXPECT_EQ(db::toInteger(bnc().scalar(
                  QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE [NUMERO NOTA] IN (?, ?)"), {denegada, cancelada})),
              0);
  }
  // Collects the first column of a query, so a staging table can be compared directly with the
  // list of notes it should hold.
  const auto notasestagiadas = [&](const db::Connection& c, const char* sql) {
    QStringList l;
    for (db::RecordSet rs = c.query(QString::fromLatin1(sql)); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  };
  // The total is ignored here: what matters is which notes reached the staging table. DISTINCT
  // below keeps a note with several staged lines from being listed more than once.
  separa(0, false, false);
  EXPECT_EQ(notasestagiadas(bnc3(), "SELECT DISTINCT [NUMERO NOTA] FROM [COMISSAO POR MINIMO]"), QStringList{autorizada});
  // Both notes name the same quote, so this checks that the denied one is dropped when notes are
  // gathered by quote.
  separa(2, false, false);
  EXPECT_EQ(notasestagiadas(key(QStringLiteral("BNC4")), "SELECT [NUMERO DA NOTA] FROM [NOTAS POR ORCAMENTO]"),
            QStringList{autorizada});

  // The write-off per note: the authorised note's entry, as the
  // separation left it, and again the earlier road's entry of the denied one.
  common::configuracoes().configuracao[16] = false;
  // Written again because the separations above removed it. The date is within the write-off's
  // period and the entry is unpaid, so nothing but the denial of its note can keep it out.
  entrada(bnc(), "00001", qPrintable(sales::lancamentonota(denegada, 3)), qPrintable(denegada), dia, "00007/26", 50, false);
  sales::BaixaComissao b;
  b.vendedor = QStringLiteral("00001");
  b.inicio = QDate(2026, 1, 1);
  b.fim = QDate(2026, 1, 31);
  // The moment of the write-off is after the period it pays, so the two dates can't be confused.
  b.agora = QDateTime(QDate(2026, 2, 2), QTime(9, 0));
  db::Transaction tx(database());
  // With the denied note's entry included the value would be 100. The write-off runs inside a
  // transaction and is committed before the count that follows.
  EXPECT_EQ(sales::marcapagas(bnc(), b).valor, db::Money::fromUnits(50));
  tx.commit();
  // As in the separation, the denied note's entry must have left the table, not just the amount
  // paid.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE [NUMERO NOTA] = ?"),
                                       {denegada})),
            0);
}

}  // namespace
