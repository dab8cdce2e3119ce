// The tax files on the embedded database: the Sintegra file of a month of
// 5,000 and of 50,000 notes, sales alone and half of them purchases with
// "Incluir Compras", each beside the statements of its run replayed alone
// (the file within twice their time, and ten times the notes within about
// ten times the time); and the REDF file of 5,000 sales notes of four item
// lines each (under 2 s). Every file is written whole into a temporary
// data folder.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/redf/redf_record.h"
#include "fiscal/schema.h"
#include "fiscal/sintegra/sintegra_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "security/schema.h"

namespace {

// The same digits go into the cnpj of the sales notes, the EMPRESA row, the issuing company set
// below and the Sintegra run, so that they agree on who issued the notes.
const QString Cnpj = QStringLiteral("11222333000181");

// `notas` sales notes of client 00001 in March 2024, each with `linhas`
// item lines, `compras` purchase notes received that month from 100
// suppliers, the company's EMPRESA row and the state's rate.
struct Base {
  // Holds the database and the files written. As a member it is removed only after the
  // destructor's body has closed the connections.
  QTemporaryDir dir;

  // The rows are made inside SQLite by INSERT ... SELECT over a counted series, not sent one by
  // one, so 50,000 notes take one statement. The functions used, such as datetime with modifiers,
  // are SQLite's, which ties the fixture to the embedded database.
  Base(int notas, int linhas, int compras = 0) {
    auto d = db::Database::open(benchsupport::freshDatabase(db::Backend::Sqlite, dir.path()));
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("SENHAS")});
    // A subquery to put after FROM that counts from 1 to its limit in column g: serie.arg(3) gives
    // 1, 2 and 3. The first row does not depend on the limit, so a limit of 0 still gives one row.
    const QString serie =
        QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)");
    // The client and the suppliers first: the rows that name them after.
    d->executeNative(QStringLiteral(
        "INSERT INTO mestre1.\"cadastro de clientes\" (\"codigo do cliente\", \"cliente\", \"endereço\", \"bairro\", "
        "\"estado\", \"cidade\", \"cep\", \"ddd 1\", \"telefone 1\", \"cgc\", \"incestat\") VALUES ('00001', "
        "'CLIENTE PAULISTA', 'RUA A', 'CENTRO', 'SP', 'SANTOS', '11010-000', '13', '3222-1111', '11.444.777/0001-61', "
        "'110.042.490.114')"));
    // Note g is numbered with six digits and dated g % 31 days after 1 March, at 9 in the morning:
    // note 1 is 000001 of 2 March, note 30 falls on 31 March and note 31 on 1 March again, so none
    // leaves the month. The blank in "g % 31" matters: QString::arg would take "%31" for a place
    // marker. Past 999,999 notes the numbers would be cut to six digits and repeat.
    d->executeNative(
        QStringLiteral("INSERT INTO mestre1.\"notas\" (\"numero da nota\", \"data emissao\", \"codigo do cliente\", "
                       "\"cpof\", \"natureza\", \"base calculo icms\", \"valor icms\", \"valor total da nota\", "
                       "\"valor do documento\", \"valor total dos produtos\", \"valor total dos servicos\", "
                       "\"valor desconto pecas\", \"valor desconto servicos\", \"reter\", \"cancelada\", \"cnpj\", \"status\") "
                       "SELECT substr('000000' || g, -6), datetime('2024-03-01', '+' || (g % 31) || ' days', '+9 hours'), "
                       "'00001', '5102', 'VENDA', 1000, 180, 1234.56, 1234.56, 1234.56, 0, 0, 0, 0, 0, '%1', 0 FROM %2")
            .arg(Cnpj, serie.arg(notas)));
    // Deals the lines out in runs of `linhas`: with 4, rows 1 to 4 go to note 000001 with products
    // P1, P2, P3 and P0, and row 5 starts note 000002. Four lines of 308.64 add up to the note's
    // 1234.56. The first arg fills both %1 markers, the second the %2 that is left.
    d->executeNative(
        QStringLiteral("INSERT INTO mestre1.\"movimentos vendas\" (\"numero nota\", \"codigo do produto\", "
                       "\"descrição\", \"un\", \"quantidade\", \"valor unitário\", \"st\", \"alicota icms\", "
                       "\"total\") SELECT substr('000000' || ((g - 1) / %1 + 1), -6), 'P' || (g % %1), 'PÓ QUÍMICO 4 KG', "
                       "'UN', 2, 154.32, '000', 18, 308.64 FROM %2")
            .arg(linhas)
            .arg(serie.arg(notas * linhas)));
    d->executeNative(
        QStringLiteral(
            "INSERT INTO mestre1.\"empresa\" (\"nome\", \"cgc\", \"insc estadual\", \"cidade\", \"estado\", \"fax\", "
            "\"endereco\", \"numero\", \"bairro\", \"cep\", \"contato\", \"telefone\", \"padrao\") VALUES ('EXTINTORES MODELO "
            "LTDA', '%1', '110.042.490.114', 'SÃO PAULO', 'SP', '(11) 3333-4444', 'RUA DAS FLORES', '123', 'CENTRO', "
            "'01310-100', 'JOÃO', '(11) 3232-1000', 1)")
            .arg(Cnpj));
    // One rate for the client's state: a second row for SP would double the notes in a query that
    // joins the rates by state.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"alicotas\" (\"estado\", \"alicota icms\") VALUES ('SP', 18)"));
    // Needed because the series yields a row even for a limit of 0, which would leave one purchase
    // in the months of sales alone.
    if (compras > 0) {
      // The codes run from 00000 to 00099, the same range that g % 100 gives the purchases below,
      // so each purchase finds its supplier.
      d->executeNative(
          QStringLiteral("INSERT INTO mestre1.\"cadastro de fornecedor\" (\"codigo\", \"fornecedor\", \"cgc\", \"insc estat\", "
                         "\"estado\") SELECT substr('00000' || (g - 1), -5), 'FORNECEDOR ' || g, '11.444.777/0001-61', "
                         "'110.042.490.114', 'MG' FROM %1")
              .arg(serie.arg(100)));
      // Issued g % 30 days after 1 March and received the day after: g = 29 is issued on the 30th
      // and received on the 31st, so both dates stay in March. Even g carry IPI and every fourth g
      // retained ICMS as well; BM_Sintegra checks its counts against these shares, so they must
      // change together.
      d->executeNative(
          QStringLiteral("INSERT INTO mestre1.\"compras\" (\"numero do lote\", \"numero da nota\", \"serie\", \"emissao\", "
                         "\"data do recebimento\", \"cfop\", \"fornecedor\", \"base c icms\", \"valor icms\", "
                         "\"valor total ipi\", \"valor total da nota\", \"icms retido\", \"base calculo icms subst\", "
                         "\"outras\", \"frete\", \"seguro\", \"cancelada\", \"modelo\") "
                         "SELECT 'L' || g, g, '1', datetime('2024-03-01', '+' || (g % 30) || ' days'), "
                         "date('2024-03-01', '+' || (g % 30 + 1) || ' days'), '1102', substr('00000' || (g % 100), -5), "
                         "1000, 180, CASE WHEN g % 2 = 0 THEN 50 ELSE 0 END, 1234.56, CASE WHEN g % 4 = 0 THEN 20 ELSE 0 END, "
                         "200, 10, 5, 0, 0, '01' FROM %1")
              .arg(serie.arg(compras)));
    }
    // Gathers SQLite's planner statistics once the rows are in; taken earlier, they would describe
    // empty tables.
    d->executeNative(QStringLiteral("ANALYZE"));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BANCSENHA", "SENHAS"}});
    // Global state that the benchmarks read through filtroempresa, so a Base must exist before
    // they build the filter.
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().numeroempresas = 1;
  }
  ~Base() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

// The period spans the whole of March, as do the dates Base gives its notes; a shorter one would
// leave notes out and fail the counts that BM_Sintegra checks.
fiscal::OpcoesSintegra marco(bool compras) {
  fiscal::OpcoesSintegra o;
  o.inicio = QDate(2024, 3, 1);
  o.fim = QDate(2024, 3, 31);
  o.arquivo = QStringLiteral("RECE0324.TXT");
  o.modelo = QStringLiteral("01-Nota Fiscal, modelo 1");
  o.serie = QStringLiteral("000");
  o.convenio = QStringLiteral("3 - Convênio ICMS 76/03");
  o.incluircompras = compras;
  return o;
}

// The months measured: 5,000 and 50,000 notes, of sales alone and half of
// them purchases.
void meses(benchmark::internal::Benchmark* b) {
  // The first number is the whole month and the second the purchases within it, so {5000, 2500}
  // means 2,500 of each. The purchases divide evenly by 4, which the checks on halves and quarters
  // rely on. The fixed iteration count spares the library its trial calls, each of which would
  // fill a new database.
  b->ArgNames({"notas", "compras"})
      ->Args({5000, 0})
      ->Args({50000, 0})
      ->Args({5000, 2500})
      ->Args({50000, 25000})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
}

// The file of a month of range(0) notes, the last range(1) of them
// purchases.
void BM_Sintegra(benchmark::State& state) {
  const int compras = int(state.range(1)), vendas = int(state.range(0)) - compras;
  Base b(vendas, 0, compras);
  const fiscal::OpcoesSintegra o = marco(compras > 0);
  fiscal::ResultadoSintegra r;
  fiscal::ContagemSintegra c;
  // A new generator for each pass, so its construction and the filter are timed too. The result
  // and the counts are copied out because the generator dies with the pass; the checks below see
  // the last one.
  for (auto _ : state) {
    fiscal::GeracaoSintegra g(b.bnc(), o, b.dir.path(), Cnpj, fiscal::filtroempresa(common::empresa()));
    r = g.executa();
    c = g.arquivo.contagem;
  }
  if (r.fim != fiscal::FimSintegra::Pronto) state.SkipWithError(qPrintable(r.mensagem));
  // One r50 for each note of either kind, one r51 for each purchase with IPI and one r53 for each
  // with retained ICMS. For 5,000 notes with 2,500 purchases that is 5,000, 1,250 and 625; for
  // sales alone the last two must be 0.
  if (c.r50 != vendas + compras || c.r51 != compras / 2 || c.r53 != compras / 4)
    state.SkipWithError("the notes were not all written");
}
BENCHMARK(BM_Sintegra)->Apply(meses);

// The same run's statements alone, as it sends them, every row's values
// read: the period's notes with their clients for the list and for the
// records, and with purchases the purchase notes for each writer's list
// and records, and each supplier once.
void BM_SintegraSoAsConsultas(benchmark::State& state) {
  const int compras = int(state.range(1)), vendas = int(state.range(0)) - compras;
  Base b(vendas, 0, compras);
  // The end is midnight of 1 April and is compared with "<", so the notes of 31 March at 9 in the
  // morning are counted; midnight of the 31st would lose them.
  const db::Params periodo{QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 4, 1), QTime(0, 0))};
  const db::SqlCondition filtro = fiscal::filtroempresa(common::empresa());
  // The values follow the order of the question marks: the two dates, then those of the company
  // filter, whose text is appended after the dates. The purchase queries carry no filter and take
  // `periodo` alone.
  const db::Params daempresa = periodo + filtro.params;
  // Returns how many cells hold a valid value, not how many rows came back: looking at each cell
  // makes the reading of the values part of the time.
  const auto le = [&](const QString& sql, const db::Params& p) {
    const db::RecordSet rs = b.bnc().query(sql, p);
    qint64 n = 0;
    for (int i = 0; i < rs.count(); ++i)
      for (int c = 0; c < rs.fieldCount(); ++c) n += rs.valueAt(i, c).isValid();
    return n;
  };
  // The tail of the list query, which defines the aliases n and c that its SELECT uses. The
  // filter's text lands between the last condition and ORDER BY, so it has to join itself to the
  // WHERE.
  const QString clientes = QStringLiteral(
                               " n INNER JOIN [CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = n.[CODIGO DO CLIENTE] "
                               "WHERE n.[DATA EMISSAO] >= ? AND n.[DATA EMISSAO] < ?") +
                           filtro.sql + QStringLiteral(" ORDER BY n.[DATA EMISSAO], n.[NUMERO DA NOTA]");
  // LEFT JOINs, unlike the list above, so a note whose client or rate is not found still gives a
  // row.
  const QString vendidas =
      QStringLiteral(
          "SELECT n.[DATA EMISSAO] AS emissao, n.[NUMERO DA NOTA] AS numero, n.[CODIGO DO CLIENTE] AS cliente, n.CPOF AS cfop, "
          "n.[BASE CALCULO ICMS] AS base, n.[VALOR ICMS] AS icms, n.[VALOR DO DOCUMENTO] AS total, n.RETER AS reter, "
          "n.CANCELADA AS cancelada, c.[CODIGO DO CLIENTE] AS achado, c.CGC AS cgc, c.INCESTAT AS inscricao, c.ESTADO AS estado, "
          "a.[ALICOTA ICMS] AS aliquota FROM NOTAS n LEFT JOIN [CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = "
          "n.[CODIGO DO CLIENTE] LEFT JOIN ALICOTAS a ON a.ESTADO = c.ESTADO WHERE n.[DATA EMISSAO] >= ? AND "
          "n.[DATA EMISSAO] < ?") +
      filtro.sql + QStringLiteral(" ORDER BY n.[DATA EMISSAO], n.[NUMERO DA NOTA]");
  const QString lista = QStringLiteral(
      "SELECT f.CODIGO AS codigo, f.FORNECEDOR AS nome, f.CGC AS cgc FROM COMPRAS n INNER JOIN [CADASTRO DE FORNECEDOR] f "
      "ON f.CODIGO = n.FORNECEDOR WHERE n.EMISSAO >= ? AND n.EMISSAO < ? ORDER BY n.EMISSAO, n.[NUMERO DA NOTA]");
  // The first goes by the date of receipt, the other two by the date of issue and only for notes
  // with IPI or retained ICMS: for 2,500 purchases they return 2,500, 1,250 and 625 rows.
  const QString escritas[] = {
      QStringLiteral("SELECT * FROM COMPRAS WHERE [DATA DO RECEBIMENTO] >= ? AND [DATA DO RECEBIMENTO] < ? "
                     "ORDER BY [DATA DO RECEBIMENTO], [NUMERO DA NOTA]"),
      QStringLiteral("SELECT * FROM COMPRAS WHERE EMISSAO >= ? AND EMISSAO < ? AND [VALOR TOTAL IPI] > 0 "
                     "ORDER BY EMISSAO, [NUMERO DA NOTA]"),
      QStringLiteral("SELECT * FROM COMPRAS WHERE EMISSAO >= ? AND EMISSAO < ? AND [ICMS RETIDO] > 0 "
                     "ORDER BY EMISSAO, [NUMERO DA NOTA]")};
  qint64 lidos = 0;
  for (auto _ : state) {
    // Assigned, not added, so the count starts over with each pass and ends as that of the last
    // one.
    lidos = le(QStringLiteral("SELECT c.[CODIGO DO CLIENTE] AS codigo, c.CLIENTE AS nome, c.CGC AS cgc FROM NOTAS") + clientes,
               daempresa);
    lidos += le(vendidas, daempresa);
    if (compras == 0) continue;
    for (const QString& escrita : escritas) {
      lidos += le(lista, periodo);
      lidos += le(escrita, periodo);
    }
    // The bound and the five-digit padding repeat the supplier codes made by Base, 00000 to 00099;
    // 7 is asked for as 00007.
    for (int f = 0; f < 100; ++f)
      lidos += le(QStringLiteral("SELECT * FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?"),
                  {QString::number(f).rightJustified(5, u'0')});
  }
  benchmark::DoNotOptimize(lidos);
  if (lidos == 0) state.SkipWithError("no rows were read");
}
BENCHMARK(BM_SintegraSoAsConsultas)->Apply(meses);

void BM_Redf5000NotasDe4Linhas(benchmark::State& state) {
  Base b(5000, 4);
  fiscal::PedidoRedf p;
  // The same two days are given as dates here and as text below; a change of period has to touch
  // both.
  p.periodo = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
  p.datainicial = QStringLiteral("01/03/2024");
  p.datafinal = QStringLiteral("31/03/2024");
  p.todas = true;
  p.versao = QStringLiteral("1.0");
  p.situacao = QStringLiteral("N");
  p.cnpjpadrao = QStringLiteral("11.111.111/0001-11");
  p.pastadados = b.dir.path();
  p.arquivo = QStringLiteral("redf01042024090000.TXT");
  fiscal::ResultadoRedf r;
  for (auto _ : state) {
    // Each file starts with its step at 0, not with the value the file before it left.
    int passo = 0;
    r = fiscal::gravaredf(b.bnc(), p, passo);
  }
  if (r.parada != fiscal::ParadaRedf::Nenhuma) state.SkipWithError("the REDF file stopped before its end");
  // Counted outside the timed loop, from the file of the last pass. Lines starting with "30|" are
  // the item lines, 5,000 notes of 4 giving 20,000; a file that cannot be opened leaves the count
  // at 0 and fails the check too.
  QFile f(r.caminho);
  qsizetype itens = 0;
  if (f.open(QIODevice::ReadOnly))
    while (!f.atEnd()) itens += f.readLine().startsWith("30|");
  if (itens != 20000) state.SkipWithError("the item lines were not all written");
}
BENCHMARK(BM_Redf5000NotasDe4Linhas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Base installs whatever db::schema() holds, so the declarations must come before the benchmarks
  // run.
  db::Schema& s = db::schema();
  fiscal::declareSchema(s);
  registers::declareSchema(s);
  company::declareSchema(s);
  purchasing::declareSchema(s);
  security::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
