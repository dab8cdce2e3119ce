// The print preparation of a saved note and the print-now question: the
// staging procedure of each mode, the company's letterhead, the
// approximate tax, the print lines of the printed notes, the templates nota
// and nota1 to PDF, and the staging lock.

#include <QLineEdit>
#include <memory>
#include <tuple>

#include "common/keys.h"
#include "common/report_request.h"
#include "fiscal/note_print_record.h"
#include "fiscal/procedures.h"
#include "pedidos_fixture.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "support/recorded_procedures.h"

namespace {

// The staging calls expected below spell out this same company number, so Cnpj must stay equal to
// the company the base fixture selects. Outra stands for a second company whose lines a company
// filter has to leave out.
const QString Numero = QStringLiteral("000123");
const QString Cnpj = QStringLiteral("11.111.111/0001-11");
const QString Outra = QStringLiteral("22.222.222/0001-22");

// An empty form that stands in for the real report dialog. It is registered under the same form
// name, so the modal can open and a scripted handler can act in its place.
class Impressora : public ui::FormBase {
 public:
  Impressora() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// Binds the amount as db::Money instead of a double, so the comparisons in the tests are made on
// money values.
QVariant dinheiro(double v) { return QVariant::fromValue(db::Money::fromDouble(v)); }

// Extends the base fixture, which supplies the form f, the note state s, the dialogs and the
// saved-note database. Here the staging tables and the recorded procedures are added, and most
// tests then choose a mode through s.tiponota and run the preparation.
class Impressao : public testpedidos::Nota {
 protected:
  // Shared with the recorders installed in SetUp: each staging call adds one entry in the form
  // name@database(arguments). Tests that prepare several times clear it between passes.
  std::shared_ptr<QStringList> log = std::make_shared<QStringList>();

  void SetUp() override {
    // The base must come first, because the lines below already use the form and the state it
    // creates.
    Nota::SetUp();
    testsupport::installProgramTables({{"mestre", "NOTAS FISCAIS"},
                                       {"mestre", "MOVIMENTOS_VENDAS"},
                                       {"mestre", "QUANTIDADE DE NOTAS"},
                                       {"mestre", "QUANTIDADE NOTAS 1"},
                                       {"mestre", "QUANTIDADE DE NOTAS2"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS1"},
                                       {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"}});
    // The real procedures are registered before the recorders that are laid over them. Tests rely
    // on both effects: they read the calls in the log and also the rows those calls staged.
    fiscal::registerProcedures(db::procedures());
    testsupport::gravachamadas({{"mestre", "EXCLUI_NOTA"},
                                {"mestre1", "gravanfea"},
                                {"mestre1", "gravanfe"},
                                {"mestre1", "gravanfcea"},
                                {"mestre1", "gravanfce"},
                                {"mestre1", "gravanfe1a"},
                                {"mestre1", "gravanfe1"}},
                               log);
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressora>(); });
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // One company is the starting point, which selects the procedures ending in A, without a
    // company argument. A test that needs the company passed on raises this to 2.
    common::empresa().numeroempresas = 1;
    // Field 11 of the form holds the note number, which is the number the staging calls receive.
    f->escreve(11, Numero);
    // The second flag is the receivables flag: it reaches the procedures as their third argument,
    // 1 or 0, and ends up in the contas column of the staged header.
    f->estado.flagsnatureza = {true, true};
  }

  // The staging and print tables are read through this connection, while bnc() holds the saved
  // notes they are built from.
  db::Connection const& bnc1() { return key(QStringLiteral("BNC1")); }

  // QVariantMap returns keys and values in the same key order, so each placeholder meets its own
  // column. Table and column names go straight into the SQL text and must be fixed names; the
  // values are bound.
  void insere(const db::Connection& c, const QString& tabela, const QVariantMap& valores) {
    QStringList colunas;
    for (const QString& k : valores.keys()) colunas << QLatin1Char('[') + k + QLatin1Char(']');
    c.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                  .arg(tabela, colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
              valores.values());
  }
  // The header the note's lines in `tabela` name, of their status and
  // company, written where it is not there yet.
  void cabecalho(const QString& tabela, const QVariant& status, const QVariant& cnpj) {
    // Line tables whose name ends in 1 belong to NOTAS1 and the others to NOTAS, for goods and
    // services alike.
    const QString notas = tabela.endsWith(u'1') ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS");
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT status, cnpj FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(notas), {Numero});
    // The number alone does not identify a header: the same number may exist with status false and
    // status true, or for another company. Status and company are therefore compared on each row,
    // and a new header is added when no pair matches.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (db::toFlag(rs.value(0)) == status.toBool() && db::toText(rs.value(1)) == cnpj.toString()) return;
    insere(bnc(), notas, {{"NUMERO DA NOTA", Numero}, {"status", status}, {"cnpj", cnpj}});
  }
  // A goods line of the note; `mais` overrides or adds columns.
  void produto(const QString& tabela, int id, const QString& codigo, bool status = false, const QVariantMap& mais = {}) {
    // With the defaults a line is worth 2 x 1.25 = 2.50, the figure the print-line test expects as
    // the line total.
    QVariantMap v{{"NUMERO NOTA", Numero},      {"id", id},
                  {"CODIGO DO PRODUTO", codigo}, {"DESCRIÇÃO", QStringLiteral("PRODUTO ") + codigo},
                  {"ST", QStringLiteral("060")}, {"UN", QStringLiteral("PC")},
                  {"QUANTIDADE", 2.0},           {"VALOR UNITÁRIO", dinheiro(1.25)},
                  {"LOTE", QStringLiteral("L")}, {"ALICOTA ICMS", 18.0},
                  {"status", status},            {"cnpj", Cnpj}};
    for (auto i = mais.begin(); i != mais.end(); ++i) v[i.key()] = i.value();
    // The header takes status and company from the merged map, so this has to follow the
    // overrides. A line given Outra as its company gets a header of that company too.
    cabecalho(tabela, v[QStringLiteral("status")], v[QStringLiteral("cnpj")]);
    insere(bnc(), tabela, v);
  }
  // Works like produto but sets no ST, unit, lot or ICMS rate, so those columns stay out of the
  // insert unless `mais` brings them.
  void servico(const QString& tabela, int id, const QString& codigo, bool status = false, const QVariantMap& mais = {}) {
    QVariantMap v{{"NUMERO NOTA", Numero},
                  {"id", id},
                  {"CODIGO DO PRODUTO", codigo},
                  {"DESCRIÇÃO", QStringLiteral("SERVICO ") + codigo},
                  {"QUANTIDADE", 1.0},
                  {"VALOR UNITÁRIO", dinheiro(10)},
                  {"status", status},
                  {"cnpj", Cnpj}};
    for (auto i = mais.begin(); i != mais.end(); ++i) v[i.key()] = i.value();
    cabecalho(tabela, v[QStringLiteral("status")], v[QStringLiteral("cnpj")]);
    insere(bnc(), tabela, v);
  }
  // `tabela` is an index from 0 to 2 into the print tables, not a mode. The query has no WHERE, so
  // it counts on each print table holding the row of a single note.
  QVariant impresso(int tabela, const QString& coluna) {
    return bnc1().scalar(QStringLiteral("SELECT [%1] FROM [%2]").arg(coluna, QLatin1String(fiscal::TabelasDeImpressao[tabela])));
  }
  // Runs just the print-line step, without the staging procedures or the lock. An empty condition
  // means that lines are not filtered by company.
  fiscal::LinhasImpressas linhas(int modo, const db::SqlCondition& empresa = {}) {
    return fiscal::gravalinhasimpressao(bnc(), bnc1(), modo, Numero, empresa);
  }
  bool prepara() {
    // The lock lives in this function, so one taken by the preparation is released on return,
    // before the test reads the staged tables.
    std::optional<db::StagingLock> trava;
    return f->Prepararnota(trava);
  }
};

// --- The staging procedure ---------------------------------------------------------------

TEST_F(Impressao, EachModeStagesThroughItsProcedureWithTheCompanyOnlyWhenThereAreSeveral) {
  struct Caso {
    int modo;
    int empresas;
    bool contas;
    const char* chamada;  // the staging call after EXCLUI_NOTA; none for a mode outside 1 to 5
  };
  // Modes 1 and 2 stage status False and modes 3 to 5 status True. Modes 2 and 4 use the gravanfe1
  // pair and mode 5 the gravanfce pair. The name ending in A goes with a single company; with two,
  // the plain name receives the company as an extra last argument.
  const Caso casos[] = {
      {1, 1, true, "gravanfeA@BNC(000123,False,1)"},
      {1, 2, true, "gravanfe@BNC(000123,False,1,11.111.111/0001-11)"},
      {2, 1, false, "gravanfe1A@BNC(000123,False,0)"},
      {2, 2, true, "gravanfe1@BNC(000123,False,1,11.111.111/0001-11)"},
      {3, 1, true, "gravanfeA@BNC(000123,True,1)"},
      {3, 2, false, "gravanfe@BNC(000123,True,0,11.111.111/0001-11)"},
      {4, 1, true, "gravanfe1A@BNC(000123,True,1)"},
      {4, 2, true, "gravanfe1@BNC(000123,True,1,11.111.111/0001-11)"},
      {5, 1, true, "gravanfceA@BNC(000123,True,1)"},
      {5, 2, true, "gravanfce@BNC(000123,True,1,11.111.111/0001-11)"},
      {6, 1, true, nullptr},
  };
  for (const Caso& c : casos) {
    // The log is shared by the passes, and the comparison below is against the whole list, so it
    // has to start empty.
    log->clear();
    s.tiponota = qint16(c.modo);
    common::empresa().numeroempresas = qint16(c.empresas);
    f->estado.flagsnatureza = {true, c.contas};
    EXPECT_TRUE(prepara()) << c.modo;
    // The clean-up of the staging tables comes first in each mode. Mode 6 shows that it runs even
    // when no staging call follows, and that the preparation still reports success.
    QStringList esperado{QStringLiteral("EXCLUI_NOTA@BNC1()")};
    if (c.chamada) esperado << QString::fromLatin1(c.chamada);
    EXPECT_EQ(*log, esperado) << c.modo << " " << c.empresas;
  }
}

TEST_F(Impressao, TheStagedHeaderCarriesTheNoteItsRecipientAndTheReceivablesFlag) {
  clientecompleto(QStringLiteral("00042"));
  nota("NOTAS1", Numero, false, QStringLiteral("00042-0001"));
  bnc().execute(QStringLiteral("UPDATE NOTAS1 SET [CODIGO DO CLIENTE] = '00042' WHERE [NUMERO DA NOTA] = ?"), {Numero});
  nota("NOTAS1", Numero, true, QStringLiteral("OUTRA"));  // the service invoice of the same number
  produto(QStringLiteral("MOVIMENTOS VENDAS1"), 1, QStringLiteral("20001"));
  servico(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), 1, QStringLiteral("S1"));
  servico(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), 2, QStringLiteral("S2"), true);
  // Mode 2 reads the NOTAS1 side with status false, so the second header of the same number and
  // service line S2, both with status true, must stay out.
  s.tiponota = 2;
  f->estado.flagsnatureza = {true, false};
  ASSERT_TRUE(prepara());
  const db::RecordSet n = bnc1().query(QStringLiteral("SELECT * FROM [NOTAS FISCAIS]"));
  ASSERT_EQ(n.count(), 1);
  EXPECT_EQ(n["CODIGO PEDIDO"].text(), QStringLiteral("00042-0001"));
  EXPECT_EQ(n["CLIENTE"].text(), QStringLiteral("CLIENTE 00042"));
  EXPECT_EQ(n["contas"].toInt(), 0);
  const db::RecordSet l =
      bnc1().query(QStringLiteral("SELECT [CODIGO DO PRODUTO], servico FROM MOVIMENTOS_VENDAS ORDER BY [CODIGO DO PRODUTO]"));
  ASSERT_EQ(l.count(), 2);  // its goods line and its own service line
  // l[0] and l[1] are two fields of the first row, not two rows. The text order puts 20001 before
  // S1, so the servico flag checked here is the goods line's and must be false.
  EXPECT_EQ(l[0].text(), QStringLiteral("20001"));
  EXPECT_FALSE(l[1].toBool());
}

// --- The company -------------------------------------------------------------------------

TEST_F(Impressao, TheNotesCompanyIsLoadedWithItsLetterheadAsQuotedFormulaTexts) {
  common::ReportRequest& r = common::relatorio();
  // The name formula and the regime below are given values beforehand to tell two outcomes apart:
  // a null name leaves the old formula standing, while a null regime overwrites 3 with the default
  // 1.
  r.formulanome = QStringLiteral("nome = 'ANTES'");
  common::empresa().crtempresa = QStringLiteral("3");
  // Columns left out of this row are null, which is what exercises the defaults for the company's
  // name and regime.
  insere(bnc(), QStringLiteral("EMPRESA"),
         {{"CGC", Cnpj}, {"NATUREZA", QStringLiteral("EXTINTORES D'ÁVILA")}, {"ESTADO", QStringLiteral("SP")}, {"id", 7}});
  s.tiponota = 3;
  ASSERT_TRUE(prepara());
  EXPECT_EQ(common::empresa().nomeempresa, QStringLiteral("Empresa"));  // a null first column
  EXPECT_EQ(common::empresa().crtempresa, QStringLiteral("1"));         // a null regime
  EXPECT_EQ(common::empresa().idempresa, 7);
  EXPECT_EQ(r.formulanome, QStringLiteral("nome = 'ANTES'"));  // a null name keeps its formula
  // The apostrophe is doubled because the text is placed inside a single-quoted formula literal; a
  // lone one would end the literal at D.
  EXPECT_EQ(r.formulanatureza, QStringLiteral("fantasia = 'EXTINTORES D''ÁVILA'"));
  EXPECT_EQ(r.formulauf, QStringLiteral("uf = 'SP'"));
}

// --- The approximate tax ----------------------------------------------------------------

TEST_F(Impressao, TheApproximateTaxIsTheSumAndMeanOfTheModesOwnLines) {
  // valoimpncm is the amount that gets summed and impncm the rate that gets averaged.
  const auto imposto = [](double valor, const QVariant& taxa) { return QVariantMap{{"valoimpncm", dinheiro(valor)}, {"impncm", taxa}}; };
  nota("NOTAS", Numero, false);
  produto(QStringLiteral("MOVIMENTOS VENDAS"), 1, QStringLiteral("A"), false, imposto(1.5, 10.0));
  produto(QStringLiteral("MOVIMENTOS VENDAS"), 2, QStringLiteral("B"), false, imposto(2.25, 20.0));
  // With no amount and no rate, this line must count in neither figure: the mean stays (10 + 20) /
  // 2 = 15, where counting the null as zero would give 10.
  produto(QStringLiteral("MOVIMENTOS VENDAS"), 3, QStringLiteral("C"), false, {{"impncm", QVariant()}});
  produto(QStringLiteral("MOVIMENTOS VENDAS"), 4, QStringLiteral("D"), true, imposto(9, 40.0));
  // The amount has no rate beside it. Without a company filter the sum becomes 1.50 + 2.25 + 5.00
  // = 8.75, while the mean remains 15.
  produto(QStringLiteral("MOVIMENTOS VENDAS"), 5, QStringLiteral("E"), false, {{"valoimpncm", dinheiro(5)}, {"cnpj", Outra}});
  produto(QStringLiteral("MOVIMENTOS VENDAS1"), 1, QStringLiteral("F"), false, imposto(4, 30.0));
  servico(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), 1, QStringLiteral("S"), true, imposto(0.75, 5.0));
  struct Caso {
    int modo;
    db::SqlCondition empresa;
    std::optional<double> valor, media;
  };
  // Each case picks out its own lines: mode 3 finds the status-true line D with 9.00 and 40, which
  // mode 1 skips. Mode 5 gives no result at all, although line D would serve mode 3.
  const Caso casos[] = {
      {1, db::companyFilter(Cnpj), 3.75, 15.0},  // the status-true line and the other company's left out
      {1, {}, 8.75, 15.0},
      {3, {}, 9.0, 40.0},
      {2, {}, 4.0, 30.0},   // series A: its own goods lines
      {4, {}, 0.75, 5.0},   // a service invoice: its service lines
      {5, {}, std::nullopt, std::nullopt},
  };
  for (const Caso& c : casos) {
    const auto r = fiscal::impostoaproximado(bnc(), c.modo, Numero, c.empresa);
    if (!c.valor) {
      EXPECT_FALSE(r) << c.modo;
      continue;
    }
    ASSERT_TRUE(r) << c.modo;
    EXPECT_EQ(r->valor, db::Money::fromDouble(*c.valor)) << c.modo;
    ASSERT_TRUE(r->media);
    EXPECT_DOUBLE_EQ(*r->media, *c.media) << c.modo;
  }
  // A number without lines also yields an empty result, so callers can tell "no tax known" from a
  // tax of zero.
  EXPECT_FALSE(fiscal::impostoaproximado(bnc(), 1, QStringLiteral("999"), {}));

  // Onto the staged header of the note (written with its lines).
  s.tiponota = 1;
  // Two companies make the preparation filter by company, so the staged header must show 3.75 and
  // not the unfiltered 8.75.
  common::empresa().numeroempresas = 2;
  ASSERT_TRUE(prepara());
  const db::RecordSet n = bnc1().query(QStringLiteral("SELECT valoimpncm, media FROM [NOTAS FISCAIS]"));
  ASSERT_EQ(n.count(), 1);
  EXPECT_EQ(n[0].toMoney(), db::Money::fromDouble(3.75));
  EXPECT_DOUBLE_EQ(n[1].toDouble(), 15.0);
  // Lines without approximate tax leave the staged figures alone.
  EXPECT_FALSE(fiscal::gravaimpostoaproximado(bnc1(), Numero, fiscal::ImpostoAproximado{std::nullopt, 12.0}));
}

// --- The print lines --------------------------------------------------------------------

TEST_F(Impressao, TenProductsAndFiveServicesFillTheFirstPrintTableOnly) {
  // Ten products and five services are exactly what the first print table holds; one more of
  // either would go to the second table.
  for (int i = 1; i <= 10; ++i) produto(QStringLiteral("MOVIMENTOS VENDAS"), i, QStringLiteral("P%1").arg(i));
  for (int i = 1; i <= 5; ++i) servico(QStringLiteral("MOVIMENTO VENDAS SERVICOS"), i, QStringLiteral("S%1").arg(i));
  const fiscal::LinhasImpressas l = linhas(1);
  EXPECT_EQ(l.produtos, 10);
  EXPECT_EQ(l.servicos, 5);
  EXPECT_EQ(impresso(0, QStringLiteral("COD PROD 10")).toString(), QStringLiteral("P10"));
  EXPECT_EQ(impresso(0, QStringLiteral("COD SERV 5")).toString(), QStringLiteral("S5"));
  EXPECT_EQ(db::toMoney(impresso(0, QStringLiteral("VALOR TOTAL 1"))), db::Money::fromDouble(2.5));
  // The second and third tables still receive a row carrying the note number, with the remaining
  // columns null, even when no line reaches them.
  for (int t : {1, 2}) {
    const db::RecordSet rs = bnc1().query(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(fiscal::TabelasDeImpressao[t])));
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs[0].text(), Numero);
    for (int c = 1; c < rs.fieldCount(); ++c) EXPECT_TRUE(rs[c].isNull()) << t << " " << rs.fieldName(c).toStdString();
  }
  // The sizes agree with one number column, nine columns per product and six per service. With ten
  // products and five services that is 1 + 90 + 30 = 121; the middle table takes ten services, 1 +
  // 90 + 60 = 151.
  EXPECT_EQ(fiscal::colunasdaimpressao(0).size(), 121);
  EXPECT_EQ(fiscal::colunasdaimpressao(1).size(), 151);
  EXPECT_EQ(fiscal::colunasdaimpressao(2).size(), 121);
}

TEST_F(Impressao, LinesSpreadOverTheThreeTablesAndThoseBeyondTheFormAreCounted) {
  // The form holds 30 products and 20 services, so two of each are left over. They are reported in
  // produtosfora and servicosfora instead of being written.
  for (int i = 1; i <= 32; ++i) produto(QStringLiteral("MOVIMENTOS VENDAS1"), i, QStringLiteral("P%1").arg(i));
  for (int i = 1; i <= 22; ++i) servico(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), i, QStringLiteral("S%1").arg(i));
  const fiscal::LinhasImpressas l = linhas(2);
  EXPECT_EQ(l.produtos, 30);
  EXPECT_EQ(l.servicos, 20);
  EXPECT_EQ(l.produtosfora, 2);
  EXPECT_EQ(l.servicosfora, 2);
  struct Caso {
    int tabela;
    const char* coluna;
    const char* valor;
  };
  // The slot numbers do not run on through the three tables. The middle one is numbered 11 to 20
  // for products and 6 to 15 for services, but the last starts again at 1, so P21 sits in COD PROD
  // 1 and S16 in COD SERV 1.
  const Caso casos[] = {{1, "COD PROD 11", "P11"}, {1, "COD PROD 20", "P20"}, {2, "COD PROD 1", "P21"},
                        {2, "COD PROD 10", "P30"}, {0, "COD SERV 5", "S5"},   {1, "COD SERV 6", "S6"},
                        {1, "COD SERV 15", "S15"}, {2, "COD SERV 1", "S16"},  {2, "COD SERV 5", "S20"}};
  for (const Caso& c : casos) EXPECT_EQ(impresso(c.tabela, QLatin1String(c.coluna)).toString(), QLatin1String(c.valor)) << c.coluna;
}

TEST_F(Impressao, APrintLineTakesItsValuesByTheFormsRules) {
  const QString tabela = QStringLiteral("MOVIMENTOS VENDAS");
  // QString("") is an empty text and QVariant() a null, and the form treats them differently: an
  // empty ST prints as 00, while the null ST of the next line stays null.
  produto(tabela, 1, QStringLiteral("P1"), false,
          {{"ST", QString("")}, {"UN", QString("")}, {"LOTE", QStringLiteral("  L7 ")}, {"QUANTIDADE", QVariant()}});
  produto(tabela, 2, QString(""), false, {{"LOTE", QStringLiteral("   ")}, {"ST", QVariant()}, {"DESCRIÇÃO", QString("")}});
  produto(tabela, 3, QStringLiteral("P3"), true);                  // an NF-e's line of the same number
  produto(tabela, 4, QStringLiteral("P4"), false, {{"cnpj", Outra}});  // another company's
  const QString servicos = QStringLiteral("MOVIMENTO VENDAS SERVICOS");
  servico(servicos, 1, QStringLiteral("S1"), false, {{"DESCRIÇÃO", QVariant()}});
  servico(servicos, 2, QStringLiteral("S2"), true);  // the service invoice's of the same number
  // Filter and mode together leave P1, the line without a code, and S1: the others have status
  // true or belong to the other company.
  const fiscal::LinhasImpressas l = linhas(1, db::companyFilter(Cnpj));
  EXPECT_EQ(l.produtos, 2);
  EXPECT_EQ(l.servicos, 1);
  EXPECT_EQ(impresso(0, QStringLiteral("ST 1")).toString(), QStringLiteral("00"));
  EXPECT_EQ(impresso(0, QStringLiteral("UND 1")).toString(), QStringLiteral("UN"));
  EXPECT_EQ(impresso(0, QStringLiteral("LOTE1")).toString(), QStringLiteral("L7"));
  EXPECT_TRUE(db::isNull(impresso(0, QStringLiteral("QUANT 1"))));
  // A missing quantity leaves the total null instead of zero, while the unit price is still
  // printed.
  EXPECT_TRUE(db::isNull(impresso(0, QStringLiteral("VALOR TOTAL 1"))));
  EXPECT_EQ(db::toMoney(impresso(0, QStringLiteral("VLR UNIT 1"))), db::Money::fromDouble(1.25));
  // An empty code and an empty description are stored as null. The lot behaves differently: blanks
  // are trimmed to an empty text that is not null.
  EXPECT_TRUE(db::isNull(impresso(0, QStringLiteral("COD PROD 2"))));
  EXPECT_TRUE(db::isNull(impresso(0, QStringLiteral("DESCRICAO PROD 2"))));
  const QVariant lote = impresso(0, QStringLiteral("LOTE2"));
  EXPECT_FALSE(db::isNull(lote));
  EXPECT_EQ(lote.toString(), QString());
  EXPECT_TRUE(db::isNull(impresso(0, QStringLiteral("ST 2"))));
  EXPECT_EQ(impresso(0, QStringLiteral("COD SERV 1")).toString(), QStringLiteral("S1"));
  EXPECT_TRUE(db::isNull(impresso(0, QStringLiteral("UNID SERV 1"))));
  EXPECT_TRUE(db::isNull(impresso(0, QStringLiteral("COD SERV 2"))));
}

// --- The print-now question -------------------------------------------------------------

class ImprimirAgora : public Impressao {
 protected:
  // A series note of 31 products and 20 services is a note the OK road let
  // through; its lines here are the 30 and 20 the form holds.
  void notaimpressa(int modo) {
    // Mode 2 uses the tables ending in 1 and mode 1 the plain ones; mode 3 also falls on the plain
    // side here, with status-false lines.
    const bool seriea = modo == 2;
    nota(seriea ? "NOTAS1" : "NOTAS", Numero, false, QStringLiteral("00042-0001"));
    // Codes are padded to two digits, P01 to P30. A search of the printed text for an unpadded P1
    // would also succeed on P10.
    for (int i = 1; i <= 30; ++i)
      produto(seriea ? QStringLiteral("MOVIMENTOS VENDAS1") : QStringLiteral("MOVIMENTOS VENDAS"), i,
              QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')));
    for (int i = 1; i <= 20; ++i)
      servico(seriea ? QStringLiteral("MOVIMENTO VENDAS SERVICOS1") : QStringLiteral("MOVIMENTO VENDAS SERVICOS"), i,
              QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')));
    s.tiponota = qint16(modo);
  }
  // Prints the way the report dialog would: it opens the template named in the shared request and
  // returns the text of the PDF. It must therefore run after the preparation has set that name,
  // which is why the tests call it inside the modal's handler. The installed folder is searched
  // last.
  QString imprime(const QString& pdf) {
    auto rel = report::Report::open(report::findTemplate(common::relatorio().nomerelatorio,
                                                         report::templateFolders() + QStringList{report::installedTemplatesFolder()}));
    report::writePdf(rel->render(), pdf);
    return pdftools::text(pdf);
  }
};

TEST_F(ImprimirAgora, APrintedNoteAnsweredYesIsPreparedAndPrintedOnItsSeriesTemplateUnderTheLock) {
  for (int modo : {1, 2}) {
    // Lines of the previous pass are removed so that each mode prints from its own tables alone.
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTOS VENDAS]"));
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTOS VENDAS1]"));
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS SERVICOS]"));
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS SERVICOS1]"));
    notaimpressa(modo);
    const QString pdf = h.dataFolder() + QStringLiteral("/nota%1.pdf").arg(modo);
    QString texto;
    bool travado = false;
    h.dialogs().expectQuestion(QStringLiteral("Imprimir esta Nota Agora?")).answer(ui::vbYes);
    // The handler runs while imprimenotaagora is still waiting on the dialog, so it sees the
    // request and the lock exactly as the report would.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      EXPECT_EQ(r.nomerelatorio, modo == 1 ? QStringLiteral("nota") : QStringLiteral("nota1"));
      EXPECT_EQ(r.titulorelatorio, QStringLiteral("Nota Fiscal"));
      // Without a selection formula the report itself does not narrow the rows, so the staged
      // tables must hold this note and no other.
      EXPECT_TRUE(r.formulaselecao.isEmpty());
      // The lock has to last until printing ends; otherwise another station could replace the
      // staged rows while the report is reading them. The value is kept here and checked after the
      // call.
      travado = testDatabase().stagingHeldElsewhere();
      texto = imprime(pdf);
    });
    f->imprimenotaagora();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(travado);
    EXPECT_FALSE(testDatabase().stagingHeldElsewhere());  // released with the print
    EXPECT_EQ(iniciadas.last(), QStringLiteral("imprimenotaagora"));
    // The samples reach both ends of the form: P01 comes from the first print table, and P30, S16
    // and S20 from the third.
    for (const char* t : {"000123", modo == 1 ? "Série U" : "Série A", "PRODUTO P30", "SERVICO S20", "P01", "S16"})
      EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << modo << " " << t << "\n" << texto.toStdString();
  }
}

// From the day the customer pays the IBS and CBS on top, a series U or A
// note's print bills them: its total is what the customer pays. A note of
// 2025 prints its goods' total, without them.
TEST_F(ImprimirAgora, ASeriesNotePrintsTheIbsAndCbsItBillsWithinItsTotal) {
  testsupport::installProgramTables({{"mestre1", "MATERIAIS"}});
  // The expected taxes follow from this rate. The goods are worth 904.00 and their ICMS 162.72,
  // leaving a base of 741.28; 11.2% of it is 83.02 of CBS, and the 0.74 of IBS fits a rate of
  // 0.1%. The total is 904.00 + 0.74 + 83.02 = 987.76.
  common::bancsenha().execute(QStringLiteral("UPDATE [ALIQUOTAS IBS CBS] SET PCBS = 11.2 WHERE INICIO = ?"), {QDate(2027, 1, 1)});
  insere(bnc(), QStringLiteral("NATUREZAS"),
         {{QStringLiteral("NATUREZA"), QStringLiteral("5102")},
          {QStringLiteral("CST IBS CBS"), QStringLiteral("000")},
          {QStringLiteral("CCLASSTRIB IBS CBS"), QStringLiteral("000001")}});
  // Dates are written day first, and the date decides whether the taxes are billed: the same goods
  // give 987,76 in January 2027 and 904,00 in May 2025.
  const struct {
    int modo;
    const char* dia;
    const char* total;
    bool tributos;
  } casos[] = {{1, "03/01/2027", "987,76", true}, {2, "03/01/2027", "987,76", true}, {1, "20/05/2025", "904,00", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.modo << " " << c.dia);
    for (const char* t : {"NOTAS", "NOTAS1", "MOVIMENTOS VENDAS", "MOVIMENTOS VENDAS1"})
      bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    // The form's lines live in the other database and need their own clean-up; lines left from the
    // previous pass would be taxed again.
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    const bool seriea = c.modo == 2;
    nota(seriea ? "NOTAS1" : "NOTAS", Numero, false);
    bnc().execute(QStringLiteral("UPDATE [%1] SET [VALOR TOTAL DA NOTA] = ?").arg(seriea ? "NOTAS1" : "NOTAS"), {dinheiro(904)});
    // This saved line is worth 2.50, far from the header's 904.00, so the total expected in print
    // cannot come from adding up the saved lines.
    produto(seriea ? QStringLiteral("MOVIMENTOS VENDAS1") : QStringLiteral("MOVIMENTOS VENDAS"), 1, QStringLiteral("P1"));
    // The form's lines, as the IBS and CBS are computed on them.
    for (const auto& [codigo, valor, icms] : {std::tuple{"P1", 300.0, 54.0}, {"P2", 480.0, 86.4}, {"P3", 124.0, 22.32}})
      bnc1().execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                                    "servico, cnpj, QUANTIDADE, [VALOR UNITÁRIO], total, ST, IMPOSTO, bcicm, valoricms, cfop) "
                                    "VALUES (?, ?, ?, 'EXTINTOR', FALSE, ?, 1, ?, ?, '00', 18, ?, ?, '5102')"),
                     {Numero, c.modo, QString::fromLatin1(codigo), common::empresa().cnpjempresa, dinheiro(valor), dinheiro(valor),
                      dinheiro(valor), dinheiro(icms)});
    s.tiponota = qint16(c.modo);
    f->escreve(1, QString::fromLatin1(c.dia));
    // The form's total, the goods' value, as the note was saved.
    f->m[29]->setText(QStringLiteral("904,00"));
    QString texto;
    h.dialogs().expectQuestion(QStringLiteral("Imprimir esta Nota Agora?")).answer(ui::vbYes);
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      texto = imprime(h.dataFolder() + QStringLiteral("/nota.pdf"));
    });
    f->imprimenotaagora();
    // Stops the test here when the dialog did not open, since the text would then be empty and the
    // checks below would say nothing about the print.
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(texto.contains(QLatin1String(c.total))) << texto.toStdString();
    // When the taxes are billed the old total must disappear from the page, not just stand beside
    // the new one.
    EXPECT_EQ(texto.contains(QLatin1String("904,00")), !c.tributos) << texto.toStdString();
    for (const char* t : {"IBS: R$ 0,74", "CBS: R$ 83,02"}) EXPECT_EQ(texto.contains(QLatin1String(t)), c.tributos) << t;
  }
  // The stored note keeps its goods' total.
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR TOTAL DA NOTA] FROM NOTAS"))), db::Money::fromUnits(904));
}

TEST_F(ImprimirAgora, OnlyThePrintedNotesAskAndOnlyAYesPrints) {
  notaimpressa(2);
  h.dialogs().expectQuestion(QStringLiteral("Imprimir esta Nota Agora?")).answer(ui::vbNo);
  f->imprimenotaagora();
  EXPECT_TRUE(log->isEmpty());  // nothing prepared
  common::relatorio().nomerelatorio = QStringLiteral("antes");
  // Modes 3 to 5 are prepared without asking: the log must show the clean-up and one staging call,
  // and the report name set above must survive.
  for (int modo : {3, 4, 5}) {
    log->clear();
    s.tiponota = qint16(modo);
    f->imprimenotaagora();  // no question, no print dialog: the strict dialogs refuse any
    EXPECT_EQ(log->value(0), QStringLiteral("EXCLUI_NOTA@BNC1()")) << modo;
    EXPECT_EQ(log->size(), 2) << modo;
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().questions().count(QStringLiteral("Imprimir esta Nota Agora?")), 1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("antes"));  // no print was asked for
}

TEST_F(ImprimirAgora, AFailedPreparationOpensNoPrintDialog) {
  notaimpressa(1);
  // Added after SetUp, this takes the place of the recorded procedure. Mode 1 with a single
  // company calls gravanfeA, and the parameters must match that call for the failure to come from
  // the body.
  db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("gravanfeA"),
                       {{QStringLiteral("@numero"), db::ColumnType::Text},
                        {QStringLiteral("@e"), db::ColumnType::Bool},
                        {QStringLiteral("@c"), db::ColumnType::Int16}},
                       [](db::ProcedureCall&) { throw db::DbError(db::err::CommandError, QStringLiteral("falhou")); });
  h.dialogs().expectQuestion(QStringLiteral("Imprimir esta Nota Agora?")).answer(ui::vbYes);
  // No modal is scripted, so a print dialog opened after this error message would be refused by
  // the strict dialogs.
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC : gravanfea"), ui::ScriptedDialogs::Contains);
  f->imprimenotaagora();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ImprimirAgora, AProductBeyondTheFormIsToldAndTheNoteIsNotPrinted) {
  notaimpressa(1);
  // One product more than the 30 the form holds, hence the (1) in the message. The count told to
  // the user is the excess, not the number of lines.
  produto(QStringLiteral("MOVIMENTOS VENDAS"), 31, QStringLiteral("P31"));
  h.dialogs().expectQuestion(QStringLiteral("Imprimir esta Nota Agora?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Retire (1) Produtos Para Imprimir a Nota!"), ui::ScriptedDialogs::Contains);
  f->imprimenotaagora();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ImprimirAgora, AnotherStationsStagingKeepsThisOneWaitingAndThenStagesNothing) {
  notaimpressa(3);
  // The default wait is shared by the whole program, so it is kept here and put back at the end;
  // later tests would otherwise run with the shortened one.
  const int espera = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(300);
  // A second connection plays the other station and holds the lock. The inner block frees it
  // before the checks.
  auto outra = testDatabase().connect();
  {
    db::StagingLock dela(*outra);
    h.dialogs().expectQuestion(QStringLiteral("na linha:40"), ui::ScriptedDialogs::Contains);
    f->imprimenotaagora();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Not even EXCLUI_NOTA was recorded, which shows that the lock is obtained before the clean-up.
  // In the other order, a waiting station would wipe the rows the other one is printing.
  EXPECT_TRUE(log->isEmpty());
  db::StagingLock::setDefaultTimeout(espera);
}

}  // namespace
