// One run of the note form's item routine (etapa 1) adding a product line
// to a note of 200 working rows, its tax data, twin search, row and shares
// included and the totals a stand-in, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server),
// under 15 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "finance/schema.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/schema.h"
#include "registers/service_kinds_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// Times repeated calls of Rtimer on one loaded pedidos form, against a database that Base builds
// for the run. Base also points the process-wide connections, dialogs and settings at that
// database and takes them down again, so item must destroy the form before its Base goes. Each
// pass first removes the line added by the pass before and refills the boxes with the clock
// paused, which keeps the starting point the same. The schemas are declared in main before
// anything runs, because Base installs whatever db::schema() holds by then.
constexpr int Linhas = 200;
const QString Cnpj = QStringLiteral("11.111.111/0001-11");

// The destructor body runs before the members are destroyed, so the connections are closed while
// the temporary folder still exists, and the dialogs are detached while the scripted object is
// still alive.
struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("SENHAS"),
                 QStringLiteral("ORCAMENTOS")});
    // The database is handed over here. From this point d is moved from, and the code reaches the
    // data through the keyed connections only: BNC for mestre1 and BNC1 for mestre.
    benchsupport::adoptWithKeys(std::move(d),
                                {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"logevento", "mestre5"}, {"BANCSENHA", "SENHAS"}, {"BNC7", "ORCAMENTOS"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
    registers::garantetipos(bnc);
    bnc.execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, tributavel) VALUES ('5102', 'VENDA', ?)"), {true});
    // Code 09999 lies outside the codes of the working rows, which end at 00200, so the DELETE by
    // code in the timed loop can only hit the line that the routine added.
    bnc.execute(
        QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], [CODIGO FISCAL], IPI, "
                       "[VALOR UNITARIO], NIVEL) VALUES ('09999', 'TUBO', '000', 10, 50, '09')"));
    // The number is padded to five digits, so i = 7 gives 00007. Every fourth row is a service, 50
    // of the 200, and the rest are products.
    for (int i = 1; i <= Linhas; ++i)
      bnc1.execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                                  "QUANTIDADE, [VALOR UNITÁRIO], total, servico, cnpj) VALUES ('100', 1, ?, ?, 1, 10, 10, ?, ?)"),
                   {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("ITEM %1").arg(i), i % 4 == 0, Cnpj});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().estadoempresa = QStringLiteral("SP");
    common::configuracoes().configuracao[54] = 6;
    common::configuracoes().configuracao[58] = 6;
    core::startup().pastadados = dir.path();
    // Matches the TIPO 1 given to the working rows above.
    common::shared().tiponota = 1;
  }
  ~Base() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void item(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  auto* f = new fiscal::pedidos;
  QStringList chamadas;  // what the last line's entry started
  // The hook keeps the names of the calls the routine starts. The list is emptied before each
  // timed call, so the check after the loop sees the last pass alone and expects exactly one
  // entry, Rtimer 1.
  f->aochamar = [&chamadas](const QString& chamada) { chamadas << chamada; };
  f->load();
  f->Form_Activate();
  f->estado.flagsnatureza[0] = true;
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  int linhas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Finds nothing on the first pass. Later it takes away the line of the previous pass; without
    // it the count would grow past 201 and the final check would fail.
    bnc1.execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS] WHERE [CODIGO DO PRODUTO] = '09999'"));
    f->t[11]->setText(QStringLiteral("100"));
    f->t[10]->setText(QStringLiteral("09999"));
    f->t[19]->setText(QStringLiteral("TUBO"));
    f->t[47]->setText(QStringLiteral("5102"));
    // Only the first element spells out std::pair. It fixes the list's type as int and const
    // char*, and the braced ones after it convert to that.
    for (const auto& [i, v] : {std::pair{6, "2"}, {16, "50"}, {7, "18"}, {67, "10"}, {11, "15"}, {12, "3"}})
      f->m[i]->setText(QString::fromLatin1(v));
    chamadas.clear();
    // Set again in every pass, so the entry into Rtimer does not depend on what the previous call
    // left in this shared value.
    common::shared().etapa = 1;
    state.ResumeTiming();
    f->Rtimer();
    state.PauseTiming();
    // Counting is kept off the clock. Only the value of the last pass survives to the check.
    linhas = f->Movimentos->recordset().count();
    state.ResumeTiming();
  }
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  // The note keeps its lines and gains the new one.
  if (linhas != Linhas + 1 || chamadas != QStringList{QStringLiteral("Rtimer 1")})
    state.SkipWithError(qPrintable(QStringLiteral("rows %1").arg(linhas)));
  delete f;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
  // With offscreen the benchmark needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  sales::declareSchema(db::schema());
  security::declareSchema(db::schema());
  company::declareSchema(db::schema());
  finance::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_ItemDaNota200Linhas", item, 50);
  return benchsupport::runBenchmarks();
}
