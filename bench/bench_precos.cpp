// The product picker and the price increase on the embedded database: a
// keystroke in the picker's filter over 50,000 products, the list read
// again and shown (under 100 ms), and "Processar" raising every price of
// 50,000 products, 5,000 services in both price lists and 500 extra
// services (under 3 s).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_run.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/price_increase_record.h"
#include "registers/schema.h"
#include "registers/selcpro.h"
#include "registers/service_record.h"

namespace {

constexpr int Produtos = 50000;
constexpr int Servicos = 5000;
constexpr int Extras = 500;

// The catalogs of the price list with its products, services and extra
// services, the keys of the program open on them.
struct Catalogos {
  QTemporaryDir dir;

  Catalogos() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre3"), QStringLiteral("ORCAMENTOS")});
    db::ConnectionSet& set = db::connections();
    set.adopt(std::move(d));
    set.define(common::chave::BNC, QStringLiteral("mestre1"));
    set.open(common::chave::BNC);
    const db::Connection& bnc = set.get(common::chave::BNC);
    db::Transaction tx(bnc.database());
    const char* nomes[] = {"VALVULA", "MANOMETRO", "ANEL", "MANGUEIRA", "SUPORTE"};
    for (int i = 0; i < Produtos; ++i)
      bnc.execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], NIVEL, QUANTIDADE, "
                                 "[VALOR UNITARIO], [LUCRO %], [UNIDADE MEDIDA]) VALUES (?, ?, ?, ?, ?, 30, 'PC')"),
                  {QStringLiteral("%1").arg(i, 5, 36, QLatin1Char('0')).toUpper(),
                   QStringLiteral("%1 %2 KG").arg(QLatin1String(nomes[i % 5])).arg(i), QStringLiteral("0A"), i % 40,
                   QVariant::fromValue(db::Money::fromCents(1001 + i % 5000))});
    for (int i = 0; i < Servicos; ++i)
      bnc.execute(QStringLiteral("INSERT INTO SERVICOS (CODIGO, DISCRIMINACAO, TIPO, [VALOR 1], [VALOR 2], [VALOR 3], [VALOR 4], "
                                 "[VALOR 5], [VALOR 6]) VALUES (?, ?, 'PQS', 10.01, 20.5, 30, 40, 50, 60)"),
                  {QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("RECARGA PQS %1").arg(i)});
    for (int i = 0; i < Extras; ++i)
      bnc.execute(QStringLiteral("INSERT INTO [SERVICO EXTRA] (CODIGO, SERVICO, [VALOR 1], [VALOR 2], [VALOR 3]) "
                                 "VALUES (?, ?, 4, 5, 6)"),
                  {QStringLiteral("6%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("PINTURA %1").arg(i)});
    tx.commit();
    registers::copiaservicos(bnc);
  }
  ~Catalogos() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(common::chave::BNC); }
};

// Each keystroke types the next letter of a fragment that many
// descriptions contain, so every list read is a long one.
void BM_TeclaNoEscolhedor(benchmark::State& state) {
  Catalogos c;
  common::shared().opcaoform = QStringLiteral("2");
  registers::selcpro picker;
  picker.resize(640, 420);
  picker.load();
  picker.show();
  const QString fragmento = QStringLiteral("MANOMETRO");
  int i = 0;
  for (auto _ : state) {
    picker.Text2->setText(fragmento.left(1 + i++ % int(fragmento.size())));
    picker.DBGrid4->repaint();
  }
  if (picker.DBGrid4->model()->rowCount() == 0) state.SkipWithError("the filter found no product");
}
BENCHMARK(BM_TeclaNoEscolhedor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Processar(benchmark::State& state) {
  Catalogos c;
  registers::Aumento a;
  for (auto& p : a.percentuais) p = 1.5;
  for (auto _ : state) registers::aumentaprecos(c.bnc(), a);
  if (c.bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM mestre3.SERVICOS WHERE [VALOR 1] > 10.01")).toInt() != Servicos)
    state.SkipWithError("a service was not raised");
}
BENCHMARK(BM_Processar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
