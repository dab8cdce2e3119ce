// Saving a note's lines as the OK press does after its header, embedded
// and on PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_
// variables name a server): a series U note of 100 goods lines and ten
// instalments gets its final rows, its receivables made anew and its
// products written off over 10,000, 100,000 and 1,000,000 lots (100
// products; three lots taken per line), committed. Each run is taken back
// after it is measured, and not measured: the rows it added deleted, the
// rows it changed given their values again. The save and its floor each
// run once, undone, before they are measured: their statements prepared,
// as a station's saves find them after its first.
//
// At 10,000 lots every lot holds one unit and each line names its
// product's oldest lot. The larger sets are a company twenty years on:
// its old lots emptied, only the ten newest lots of each product holding
// its stock (one unit each), and each line naming its product's newest
// lot.
//
// The floor, in the same run: the statements one save writes with (its
// inserts, updates and deletes, in their order and in the blocks the save
// writes, with the save's values), as the backend was given them, run
// straight in one transaction and committed; none of the save's reads,
// checks or savepoints. Target: the save within 3 times its floor.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>
#include <stdexcept>

#include "bench_floor.h"
#include "bench_note_rows.h"
#include "bench_server.h"
#include "finance/schema.h"
#include "fiscal/final_items_record.h"
#include "fiscal/note_receivables_record.h"
#include "fiscal/schema.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "platform/ui/application.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "sales/schema.h"

namespace {

constexpr int Linhas = 100;
// Above this many lots, only the newest few of each product hold stock.
constexpr int TodosComSaldo = 10000;
constexpr int RecentesComSaldo = 10;
const QString Numero = QStringLiteral("000123");
const QString Empresa = QStringLiteral("11222333000181");

struct Base {
  QTemporaryDir dir;
  fiscal::PedidoDeBaixa baixa;
  fiscal::NotaReceber contas;
  fiscal::ItensFinais itens;

  Base(db::Backend backend, int lotes) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1")});
    benchsupport::fillLots(*d, lotes, Linhas);
    const bool antigos = lotes > TodosComSaldo;  // the old lots emptied
    if (antigos) {
      // Lots are numbered in the order they were bought, a day apart, the products in turn.
      d->executeNative(QStringLiteral("UPDATE mestre1.\"lotes de materiais\" SET quantidade = 0 WHERE lote < 'L%1'")
                           .arg(lotes - RecentesComSaldo * Linhas, 6, 10, QChar(u'0')));
      d->executeNative(QStringLiteral("UPDATE mestre1.materiais SET quantidade = %1").arg(RecentesComSaldo));
    }
    benchsupport::fillCashRegister(*d, Empresa, 1000);
    // The note's client, whom its receivables name.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"cadastro de clientes\" (\"codigo do cliente\", cliente) "
                                    "VALUES ('00042', 'ACME')"));
    // The emptied lots' old row versions cleared, as the server's own
    // vacuum does for a company that emptied them over the years.
    if (backend == db::Backend::Postgres)
      d->executeNative(QStringLiteral("VACUUM ANALYZE mestre1.\"lotes de materiais\""));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}});

    // The note's working lines: three units of each product, from the lot
    // it names on.
    const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
    for (int p = 0; p < Linhas; ++p) {
      const QString produto = QStringLiteral("%1").arg(p, 5, 10, QChar(u'0'));
      const QString proprio = QStringLiteral("L%1").arg(antigos ? lotes - Linhas + p : p, 6, 10, QChar(u'0'));
      const QVariant id = bnc1.scalar(
          QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], LOTE, "
                         "QUANTIDADE, [VALOR UNITÁRIO], total, IMPOSTO, NCM, servico) "
                         "VALUES (?, 1, ?, 'EXTINTOR PQS 4KG', ?, 3, 10, 30, 18, '84241000', FALSE) RETURNING id"),
          {Numero, produto, proprio});
      baixa.linhas.push_back({id.toLongLong(), Numero, produto, proprio, 3, QStringLiteral("00042-0001")});
    }
    baixa.cnpjempresa = Empresa;
    baixa.agora = QDateTime(QDate(2024, 3, 15), QTime(10, 0));

    itens.numero = Numero;
    itens.tiponota = 1;
    // The note's header, which its save writes before its lines.
    db::connections().get(QStringLiteral("BNC")).execute(
        QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj) VALUES (?, FALSE, ?)"), {Numero, Empresa});

    contas.tiponota = 1;
    contas.numero = Numero;
    contas.emissao = QDate(2024, 3, 15);
    contas.cliente = QStringLiteral("00042");
    contas.total = db::Money::fromUnits(3000);
    contas.cnpjempresa = Empresa;
    for (int k = 0; k < 10; ++k)
      contas.parcelas[size_t(k)] = {db::Money::fromUnits(300), QDate(2024, 4, 15).addMonths(k), QStringLiteral("1-BRADESCO"),
                                    QStringLiteral("09-SIMPLES")};
  }
  ~Base() { db::connections().closeAll(); }
};

// One save of the note's lines, inside the caller's transaction; an error
// names what went wrong.
const char* salvaumavez(const Base& b) {
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  const db::SqlCondition filtro = db::companyFilter(Empresa);
  bool falhou = false;
  const fiscal::FalhaConta falha = [&falhou](int, const platform::NumberedError&) {
    falhou = true;
    return true;
  };
  fiscal::gravaitensfinais(bnc, b.itens);
  fiscal::apagacontas(bnc, Numero, 1, Empresa, filtro, falha);
  if (fiscal::geracontas(bnc, bnc1, b.contas, 10, filtro, falha).gravadas != 10) return "an instalment is missing";
  const fiscal::BaixaDaNota r = fiscal::baixaestoquenota(bnc, bnc1, b.baixa);
  if (r.resultado != fiscal::BaixaDaNota::Baixada || r.movimentos != 3 * Linhas) return "the write-off did not go through";
  return falhou ? "a step failed" : nullptr;
}

// What one save changes, and how it is taken back: the rows it adds
// deleted (final rows among them, under a named undo), the rows it
// changes written back as they were before it.
class Desfaz {
 public:
  explicit Desfaz(const Base& b) {
    db::Database& d = *db::connections().database();
    const auto conta = [&](const char* sql) { return d.selectNative(QString::fromUtf8(sql)).values.at(0).toLongLong(); };
    // Added rows are told apart from the base's by what they belong to:
    // the base has none of them.
    if (conta("SELECT COUNT(*) FROM mestre1.\"contas a receber\"") != 0 ||
        conta("SELECT COUNT(*) FROM mestre1.\"lotes de materiais\" WHERE movimentado = TRUE") != 0)
      throw std::runtime_error("the base holds receivables or moved lots");
    // The lots a save moves: those it marks.
    QVariantList chaves;
    {
      db::Transaction t(d);
      if (const char* erro = salvaumavez(b)) throw std::runtime_error(erro);
      const db::Rows r = d.selectNative(QStringLiteral("SELECT \"__chave\" FROM mestre1.\"lotes de materiais\" WHERE movimentado = TRUE"));
      for (const QVariant& v : r.values) chaves << v;
      t.rollback();
    }
    volta(QStringLiteral("SELECT \"__chave\", quantidade, movimentado FROM mestre1.\"lotes de materiais\" WHERE \"__chave\" IN (%1)")
              .arg(QStringList(chaves.size(), QStringLiteral("?")).join(u',')),
          chaves, QStringLiteral("UPDATE mestre1.\"lotes de materiais\" SET quantidade = ?, movimentado = ? WHERE \"__chave\" = ?"));
    volta(QStringLiteral("SELECT \"codigo do produto\", quantidade, \"quantidade de acumulo\", transferido FROM mestre1.materiais"), {},
          QStringLiteral("UPDATE mestre1.materiais SET quantidade = ?, \"quantidade de acumulo\" = ?, transferido = ? "
                         "WHERE \"codigo do produto\" = ?"));
    volta(QStringLiteral("SELECT id, baixar, baixado, cnpj FROM mestre.\"movimento vendas notas\""), {},
          QStringLiteral("UPDATE mestre.\"movimento vendas notas\" SET baixar = ?, baixado = ?, cnpj = ? WHERE id = ?"));
    volta(QStringLiteral("SELECT \"__chave\", \"nosso numero\" FROM mestre.carteiras"), {},
          QStringLiteral("UPDATE mestre.carteiras SET \"nosso numero\" = ? WHERE \"__chave\" = ?"));
  }

  void operator()() const {
    db::Database& d = *db::connections().database();
    db::Transaction t(d, db::Transaction::AllOrNothing);
    db::NamedUndo desfeito(d, QStringLiteral("medida da gravação da nota"));
    for (const char* tabela : {"movimentos vendas", "movimento vendas servicos"})
      d.executeNative(QStringLiteral("DELETE FROM mestre1.\"%1\" WHERE \"numero nota\" = ?").arg(QLatin1String(tabela)), {Numero});
    d.executeNative(QStringLiteral("DELETE FROM mestre1.\"movimento estoque\" WHERE \"numero da nota\" = ?"), {Numero});
    d.executeNative(QStringLiteral("DELETE FROM mestre1.\"contas a receber\""));
    for (const auto& [sql, valores] : regravacoes_) d.executeNative(sql, valores);
    t.commit();
  }

 private:
  // The rows the query reads, each written back by `update` with its
  // values after the first (the key) and the key last.
  void volta(const QString& select, const QVariantList& params, const QString& update) {
    db::Database& d = *db::connections().database();
    const db::Rows r = d.selectNative(select, params);
    const size_t n = r.columns->list.size();
    for (int i = 0; i < r.rowCount; ++i) {
      db::Params p;
      for (size_t c = 1; c < n; ++c) p << r.values[size_t(i) * n + c];
      p << r.values[size_t(i) * n];
      regravacoes_.push_back({update, p});
    }
  }
  std::vector<std::pair<QString, db::Params>> regravacoes_;
};

void salva(benchmark::State& state, db::Backend backend, int lotes) {
  Base b(backend, lotes);
  db::Database& d = *db::connections().database();
  std::optional<Desfaz> desfaz;
  try {
    desfaz.emplace(b);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  // One save undone first, as the floor's setup runs one: the runs
  // measured find the save's statements prepared, as the floor's rows find
  // theirs.
  {
    db::Transaction t(d);
    if (const char* erro = salvaumavez(b)) state.SkipWithError(erro);
    t.rollback();
  }
  for (auto _ : state) {
    db::Transaction t(d);
    if (const char* erro = salvaumavez(b)) state.SkipWithError(erro);
    t.commit();
    state.PauseTiming();
    (*desfaz)();
    state.ResumeTiming();
  }
}

// The save's writing statements as the backend was given them, each with
// its values, in their order.
std::vector<std::pair<QString, db::Params>> escritas(const Base& b) {
  db::Database& d = *db::connections().database();
  std::vector<std::pair<QString, db::Params>> todas;
  static const QRegularExpression escreve(QStringLiteral(R"(^\s*(INSERT|UPDATE|DELETE)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
  db::Transaction t(d);
  d.watchStatements([&](const QString& sql, const db::Params& p) {
    if (escreve.match(sql).hasMatch()) todas.push_back({sql, p});
  });
  const char* erro = salvaumavez(b);
  d.watchStatements({});
  t.rollback();
  if (erro) throw std::runtime_error(erro);
  return todas;
}

void piso(benchmark::State& state, db::Backend backend, int lotes) {
  Base b(backend, lotes);
  db::Database& d = *db::connections().database();
  std::optional<Desfaz> desfaz;
  std::vector<std::pair<QString, db::Params>> comandos;
  try {
    desfaz.emplace(b);
    comandos = escritas(b);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const auto escreve = [&] {
    db::Transaction t(d, db::Transaction::AllOrNothing);
    for (const auto& [sql, valores] : comandos) d.executeNative(sql, valores);
    t.commit();
  };
  // Run once and undone first: the statements prepared, as the save's are;
  // and the rows they leave are those a save leaves.
  escreve();
  const qint64 linhas =
      d.selectNative(QStringLiteral("SELECT (SELECT COUNT(*) FROM mestre1.\"movimentos vendas\") + (SELECT COUNT(*) FROM "
                                    "mestre1.\"contas a receber\") + (SELECT COUNT(*) FROM mestre1.\"movimento estoque\")"))
          .values.at(0)
          .toLongLong();
  (*desfaz)();
  if (linhas != Linhas + 10 + 3 * Linhas) state.SkipWithError("the floor wrote other rows than the save");
  for (auto _ : state) {
    escreve();
    state.PauseTiming();
    (*desfaz)();
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ui::fixafusolocal();  // as every program's application object does
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  const std::vector<int> lotes{10000, 100000, 1000000};
  benchsupport::registerAgainstFloor("BM_NotaDe100LinhasDezParcelas", salva, "BM_NotaDe100LinhasDezParcelas_Piso", piso, lotes,
                                     [](int) { return 20; });
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchsupport::printRatios(times, "a note of 100 lines saved over its lots and committed: the save against its writes run straight",
                            "BM_NotaDe100LinhasDezParcelas", "BM_NotaDe100LinhasDezParcelas_Piso", lotes, 3);
  return benchsupport::finish(reporter);
}
