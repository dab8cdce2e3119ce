// The quote rework, embedded and on PostgreSQL (when TARVENDO_PG_PORT and
// the other TARVENDO_PG_ variables name a server): updating a 500-line
// quote from its service order of 500 units, each of its own service, with
// re-pricing from the client's list (< 500 ms; on the server within 3 times
// the embedded update), converting a 200-line quote (< 1 s) and downloading
// a hand-held order of 500 items (< 300 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_ratio.h"
#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "sales/procedures.h"
#include "sales/quote_conversion_record.h"
#include "sales/quote_update_record.h"
#include "sales/schema.h"
#include "sales/web_order_record.h"
#include "workshop/schema.h"

namespace {

// Client 00012, year 24 and number 001 joined; atualizacao passes the same three parts separately,
// so they must agree with this value.
const QString Orcamento = QStringLiteral("0001224001");

// A series 1..n as a FROM clause of the backend.
QString serie(db::Backend backend, int n) {
  return backend == db::Backend::Postgres
             ? QStringLiteral("generate_series(1, %1) n").arg(n)
             : QStringLiteral("(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT n FROM s)").arg(n);
}
// Builds an SQL expression, not a value: the prefix followed by n padded to four digits, so prefix
// "1" with n = 7 gives '10007' and prefix "E" gives 'E0007'. Four digits hold series of up to
// 9999.
QString codigo(db::Backend backend, const char* prefixo) {
  return backend == db::Backend::Postgres ? QStringLiteral("'%1' || lpad(n::text, 4, '0')").arg(QString::fromLatin1(prefixo))
                                          : QStringLiteral("'%1' || printf('%04d', n)").arg(QString::fromLatin1(prefixo));
}

struct Base {
  QTemporaryDir dir;
  db::Backend backend;

  explicit Base(db::Backend b) : backend(b) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    // The server is prepared before anything is installed on it, and the catalogs must exist
    // before they are given keys at the end of the constructor.
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("mestre4"), QStringLiteral("ORCAMENTOS")});
    // quilmar1 is created empty, apart from the declared schema; pedidoweb adds its two tables by
    // hand.
    d->createCatalog(QStringLiteral("quilmar1"));
    // The client of every quote.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"cadastro de clientes\" (\"codigo do cliente\", \"cliente\") "
                                    "VALUES ('00012', 'ACME')"));
    d->executeNative(QStringLiteral(
        "INSERT INTO mestre1.\"tipos de servicos\" (\"servico 1\", \"abreviatura 1\", \"servico 2\", \"abreviatura 2\", "
        "\"servico 3\", \"abreviatura 3\") VALUES ('INSPECAO', 'INSP', 'RECARGA', 'REC', 'TESTE', 'TH')"));
    // Services 10001 to 10500, with 50 as the second price and 80 as the third; the types above
    // name the second service RECARGA and the third TESTE.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"servicos\" (\"codigo\", \"discriminacao\", \"valor 2\", \"valor 3\") "
                                    "SELECT %1, 'PQS', 50, 80 FROM %2")
                         .arg(codigo(backend, "1"), serie(backend, 500)));
    // The client's own prices differ on purpose from those of the services: a recharge is 45 here
    // against 50 there, so the final price tells which source was applied.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"lista\" (\"codigo cliente\", \"item\", \"preco\", \"inspecao\", "
                                    "\"recarga\", \"teste\") SELECT '00012', %1, 1, 10, 45, 70 FROM %2")
                         .arg(codigo(backend, "1"), serie(backend, 500)));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC4", "mestre3"},
                                               {"BNC5", "mestre4"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"CENTRAL", "quilmar1"}});
  }
  // Closing comes first, while the temporary folder still exists; dir is destroyed only after this
  // body.
  ~Base() { db::connections().closeAll(); }
  const db::Connection& bnc7() const { return db::connections().get(QStringLiteral("BNC7")); }
  // The withdrawal order of the quote's number, of client 00012, with `n`
  // units identified, unit i of service 1000i for a recharge and, every
  // other one, a test.
  void unidades(int n) {
    // Only the quote's lines are cleared. The order and its units are added without removing
    // earlier ones, so call this once for each Base.
    bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
    db::Database& d = *db::connections().database();
    d.executeNative(QStringLiteral("INSERT INTO mestre3.\"ordem\" (\"numero retirada\", \"codigo cliente\", \"producao p1\") "
                                   "VALUES ('%1', '00012', FALSE)")
                        .arg(Orcamento));
    // The values go in through a single arg call, which does not look again at text it has
    // inserted. Chained calls would take the %04 inside the embedded backend's printf for marker 4
    // and overwrite it with the series. The test n % 2 = 0 gives units 2, 4, 6 and so on a
    // recharge and a test, and the odd ones a recharge alone.
    d.executeNative(QStringLiteral("INSERT INTO mestre3.\"nova hidro\" (\"ordem retirada\", \"numero do cliente\", "
                                   "\"codigo extintor\", \"numero no cliente\", \"inspeçao\", \"recarga\", \"teste\") "
                                   "SELECT '%1', '00012', %2, %3, FALSE, TRUE, n % 2 = 0 FROM %4")
                        .arg(Orcamento, codigo(backend, "1"), codigo(backend, "E"), serie(backend, n)));
  }
  void linhas(int n) {
    // Emptying the table first lets conversao call this before every pass and start from the same
    // n lines each time.
    bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
    db::connections().database()->executeNative(
        QStringLiteral("INSERT INTO orcamentos.\"xprodutos orc avulso\" (\"orcamento\", \"servico\", \"codigo do cliente\", "
                       "\"descricao\", \"quantidade\", \"unitario\", \"subtotal\", \"novo\") SELECT '%1', %2, '00012', "
                       "'RECARGA E TESTE PQS', 2, 100, 200, 'S' FROM %3")
            .arg(Orcamento, codigo(backend, "1"), serie(backend, n)));
  }
};

void atualizacao(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  b.unidades(500);
  sales::Atualizacao a;
  a.cliente = QStringLiteral("00012");
  a.orcamento = a.orcamentoano = Orcamento;
  a.numero = QStringLiteral("001");
  a.ano = QStringLiteral("24");
  // The return type is spelled out because a lambda without it would deduce a plain db::Connection
  // and return a copy instead of the registry's own object.
  const auto chave = [](const char* k) -> const db::Connection& { return db::connections().get(QString::fromLatin1(k)); };
  // The connections are matched by position, so their order must follow the members of
  // ConexoesAtualizacao: quotes, mestre3, mestre4, mestre1.
  const sales::ConexoesAtualizacao c{chave("BNC7"), chave("BNC4"), chave("BNC5"), chave("BNC")};
  // Nothing is reset between passes, so every pass after the first updates a quote that already
  // has its lines. The count checked afterwards therefore also shows that a repeated update
  // replaces lines and does not add to them.
  for (auto _ : state) sales::atualizaorcamento(c, a);
  // Each unit its line, of the recharge first in its description: priced
  // by the service, then by the client's list.
  const db::RecordSet r = b.bnc7().query(QStringLiteral("SELECT COUNT(*), MIN(UNITARIO), MAX(UNITARIO), SUM(SUBTOTAL) FROM "
                                                         "[XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO = 'C'"),
                                         {Orcamento});
  // 500 lines at 45 must add up to 22,500. A minimum or maximum of 50 would mean that a line kept
  // the price of the service and missed the client's list.
  if (r[0].toDouble() != 500 || r[1].toDouble() != 45 || r[2].toDouble() != 45 || r[3].toDouble() != 500 * 45)
    state.SkipWithError("the order's units were not each a line re-priced");
}

void conversao(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const sales::Conversao c{QStringLiteral("00012"), QStringLiteral("24"), QStringLiteral("001"), QStringLiteral("1")};
  for (auto _ : state) {
    // Converting changes the lines, so each pass needs them fresh; loading them is kept out of the
    // measured time.
    state.PauseTiming();
    b.linhas(200);
    state.ResumeTiming();
    sales::convertelinhas(b.bnc7(), db::connections().get(QStringLiteral("BNC")), c, [] { return true; });
  }
  const qint64 n = db::toInteger(b.bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]")));
  // Each of the 200 lines must have become three, which makes 600. The table is emptied before
  // every pass, so this counts the last conversion alone.
  if (n != 600) state.SkipWithError("the lines were not broken up");
}

void pedidoweb(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  db::Database& d = *db::connections().database();
  d.executeNative(QStringLiteral("CREATE TABLE quilmar1.\"pedidostrelvix\" (\"_id\" integer PRIMARY KEY, \"empresa\" text, "
                                 "\"data\" timestamp, \"nome\" text, \"condicao\" text, \"observacao\" text, \"totalliquido\" "
                                 "numeric(19,4), \"desconto\" numeric(19,4), \"feito\" boolean)"));
  d.executeNative(QStringLiteral("CREATE TABLE quilmar1.\"intesdospedidostrelvix\" (\"empresa\" text, \"pedido_id\" text, "
                                 "\"produto\" text, \"descricao\" text, \"precobase\" numeric(19,4), \"precounitario\" "
                                 "numeric(19,4), \"quantidade\" numeric(19,4), \"total\" numeric(19,4))"));
  // Items are tied to their order by pedido_id, the text '1', which corresponds to the integer _id
  // 1 of the head inserted in the loop. They are loaded once and not restored between passes.
  d.executeNative(QStringLiteral("INSERT INTO quilmar1.\"intesdospedidostrelvix\" SELECT '11222333000181', '1', %1, 'ITEM', 50, "
                                 "40, 2, 80 FROM %2")
                      .arg(codigo(backend, "1"), serie(backend, 500)));
  const db::Connection& central = db::connections().get(QStringLiteral("CENTRAL"));
  // The last value is the same company number that the head and the items carry in empresa, so all
  // three have to change together.
  sales::PedidoWeb p{QStringLiteral("00012"), Orcamento, QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("ACME"),
                     QStringLiteral("11222333000181")};
  for (auto _ : state) {
    state.PauseTiming();
    // The head is deleted and inserted again with feito FALSE, so that each pass finds an order
    // not yet taken.
    d.executeNative(QStringLiteral("DELETE FROM quilmar1.\"pedidostrelvix\""));
    d.executeNative(QStringLiteral("INSERT INTO quilmar1.\"pedidostrelvix\" VALUES (1, '11222333000181', '2024-03-10', 'ACME', "
                                   "'30 DIAS', '', 90, 10, FALSE)"));
    // Lines left by the previous pass are removed, so each download writes its 500 items into an
    // empty table.
    b.bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
    // A quote that holds the order already would only have it marked done.
    b.bnc7().execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS]"));
    state.ResumeTiming();
    // The outcome is checked in every pass, because a call that ended in any other way would be
    // timed as if it had done the whole download.
    if (sales::baixapedidoweb(central, b.bnc7(), p).resultado != sales::ResultadoPedidoWeb::Baixado)
      state.SkipWithError("not taken");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  sales::declareSchema(db::schema());
  registers::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  // Procedures and schemas are registered once for the process, ahead of the run; each benchmark
  // then builds its own Base on them.
  sales::registerProcedures(db::procedures());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_AtualizaOrcamento500Linhas", atualizacao);
  benchsupport::registerPerBackend("BM_ConverteOrcamento200Linhas", conversao);
  benchsupport::registerPerBackend("BM_BaixaPedidoWeb500Itens", pedidoweb);
  // Declared before the reporter that keeps its address, so it is destroyed after it.
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Needs the finished run, since it reads the times collected in it. The two names are the
  // registered one plus the backend's suffix, so renaming the benchmark means changing them too;
  // 3.0 is the limit for server time over embedded time.
  benchsupport::printRatio(times, "the update of a quote from its order of 500 units, on the server against embedded",
                           "BM_AtualizaOrcamento500Linhas/postgres", "BM_AtualizaOrcamento500Linhas/sqlite", 3.0);
  return benchsupport::finish(reporter);
}
