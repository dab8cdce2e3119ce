// The commission separation by the client's payment date (embedded
// database): 2,000 instalments paid in the period, 200 notes of ten
// instalments, each instalment's entry recomputed and the result copied
// into mestre.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include "common/system_settings.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "sales/commission_separation_record.h"
#include "sales/schema.h"
#include "support/scripted_dialogs.h"

namespace {

constexpr int Notas = 200;
constexpr int Parcelas = 10;

struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre")});
    {
      db::Transaction tx(*d);
      const QString m = QStringLiteral("mestre1");
      d->execute(m,
                 QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR, [COMISSAO  VENDAS], [COMISSÃO SERVICOS]) "
                                "VALUES ('00001', 'ANA', 5, 5)"));
      d->execute(m, QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00007', 'JOSE')"));
      const QDateTime emissao(QDate(2026, 1, 3), QTime(10, 0));
      for (int n = 0; n < Notas; ++n) {
        const QString numero = QStringLiteral("%1").arg(1000 + n);
        d->execute(m,
                   QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, "
                                  "[CODIGO DO CLIENTE], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], "
                                  "[VALOR TOTAL DA NOTA], [VALOR DA PRIMEIRA], CANCELADA, SAIDA, STATUS) "
                                  "VALUES (?, '00007/26', ?, '00001', '00007', 1000, 0, 1000, 100, FALSE, TRUE, FALSE)"),
                   {numero, emissao});
        for (int p = 1; p <= Parcelas; ++p)
          d->execute(
              m,
              QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO DO VENDEDOR], "
                             "[CODIGO CLIENTE], [NOME CLIENTE], [DATA LANCAMENTO], [DATA EMISSAO], "
                             "[VALOR DESTA PARCELA], COMISSAO, PAGO, [DATA DO PAGAMENTO]) "
                             "VALUES (?, ?, '00001', '00007', 'JOSE', ?, ?, 100, 5, TRUE, ?)"),
              {QStringLiteral("%1/%2").arg(numero).arg(p), numero, emissao, emissao, QDateTime(QDate(2026, 1, 1 + p), QTime())});
      }
      tx.commit();
    }
    db::ConnectionSet& set = db::connections();
    set.adopt(std::move(d));
    set.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
    set.define(QStringLiteral("BNC1"), QStringLiteral("mestre"));
    set.open(QStringLiteral("BNC"));
    set.open(QStringLiteral("BNC1"));
    ui::setDialogs(&dialogs);
    common::SystemSettings& c = common::configuracoes();
    const std::pair<int, QVariant> ajustes[] = {{6, 10.0}, {7, 0.5}, {8, 10.0}, {9, 0.5}, {16, true}, {24, false}};
    for (const auto& [i, v] : ajustes) c.configuracao[size_t(i)] = v;
  }
  ~Catalogo() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

Catalogo* aberto = nullptr;

void BM_SeparacaoPorPagamento(benchmark::State& state) {
  const sales::Separacao s{QStringLiteral("00001"), QDate(2026, 1, 1), QDate(2026, 1, 31), {}};
  db::RecordSet rsnotas, rsvendedor, rsgeral2;
  qint16 tiponota = 0;
  sales::TrabalhoComissao w;
  sales::AmbienteSeparacao a{rsnotas, rsvendedor, rsgeral2, tiponota, w};
  rsvendedor.open(db::connections().get(QStringLiteral("BNC")),
                  QStringLiteral("SELECT * FROM VENDEDOR WHERE [codigo do vendedor] = '00001'"));
  bool falhou = false;
  sales::ResultadoSeparacao r;
  for (auto _ : state) r = sales::separaporpagamento(s, a, [&](int, const platform::NumberedError&) { falhou = true; });
  const qint64 copiadas = db::connections()
                              .get(QStringLiteral("BNC1"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA]"))
                              .toLongLong();
  state.counters["copiadas"] = double(copiadas);
  if (falhou || r.falhou || copiadas != Notas * Parcelas || !aberto->dialogs.shown().isEmpty())
    state.SkipWithError("the separation came out wrong");
}
BENCHMARK(BM_SeparacaoPorPagamento)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  fiscal::declareSchema(s);
  finance::declareSchema(s);
  sales::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  aberto = new Catalogo;
  benchmark::RunSpecifiedBenchmarks();
  delete aberto;
  return 0;
}
