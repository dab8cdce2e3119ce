// The note's totals on the note form over a note of 300 working rows
// (225 goods lines, 75 service lines), embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server):
// the recalculation answered Yes, costs spread over every goods line
// (under 50 ms); the item routine's totals phase with its closing (under
// 20 ms); and the instalment schedule of ten instalments with gaps in
// their days (under 5 ms).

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
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "registers/service_kinds_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// Drives the note form, off screen, through three of its calculations on one prepared note. Base
// installs the database, writes the rows, fills the shared user, company and settings, and only
// then creates and activates the form, which serves all passes. recalculo and totais refill the
// boxes with prepara before each pass, the clock stopped, and falha checks the total the last pass
// left; parcelas fills them once. Note 100, type 3 and Cnpj have to agree between the rows, the
// shared state and the boxes.
constexpr int Linhas = 300;
const QString Cnpj = QStringLiteral("11.111.111/0001-11");
const QString Pergunta = QStringLiteral("recalcular os impostos ICMS e IPI Baseados nos produtos da Nota??");

struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  fiscal::pedidos* f = nullptr;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("SENHAS"),
                 QStringLiteral("ORCAMENTOS")});
    benchsupport::adoptWithKeys(std::move(d),
                                {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"logevento", "mestre5"}, {"BANCSENHA", "SENHAS"}, {"BNC7", "ORCAMENTOS"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
    registers::garantetipos(bnc);
    for (int i = 1; i <= Linhas; ++i) {
      // Every fourth row is a service, while i % 3 turns the quantity through 1, 2 and 3: row 8 is
      // a service of quantity 3, total 30 and valoripi 3. As 3 and 4 share no factor, goods and
      // services both spread evenly over the quantities, giving 4,500 of goods and 1,500 of
      // services.
      const bool servico = i % 4 == 0;
      bnc1.execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                                  "QUANTIDADE, [VALOR UNITÁRIO], total, IMPOSTO, PERCENTUAL, bcipi, alicipi, valoripi, "
                                  "servico, cnpj) VALUES ('100', 3, ?, ?, ?, 10, ?, ?, 100, ?, 10, ?, ?, ?)"),
                   {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("ITEM %1").arg(i), 1 + i % 3,
                    10 * (1 + i % 3), servico ? 5.0 : 18.0, 10 * (1 + i % 3), 1 + i % 3, servico, Cnpj});
    }
    // Set before the form is loaded, so that a message raised while it loads also goes to the
    // scripted dialogs.
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().estadoempresa = QStringLiteral("SP");
    common::configuracoes().configuracao[54] = 6;
    common::configuracoes().configuracao[58] = 6;
    core::startup().pastadados = dir.path();
    common::shared().tiponota = 3;
    f = new fiscal::pedidos;
    f->load();
    f->Form_Activate();
  }
  // The form is deleted while its connections are still open, and the dialogs pointer is withdrawn
  // before the member it points to is destroyed.
  ~Base() {
    delete f;
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
  // The boxes as the totals leave them, the note's number and its costs.
  void prepara() {
    // Zeroing comes first, as m[11] and m[12] get their values below. It clears m[29] as well, so
    // a pass that computed nothing would leave 0 there and not the total of an earlier pass.
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
    f->t[11]->setText(QStringLiteral("100"));
    f->t[1]->setText(QStringLiteral("15/03/2024"));
    f->t[12]->setText(QStringLiteral("30"));
    f->t[7]->setText(QStringLiteral("60"));
    f->m[11]->setText(QStringLiteral("15"));
    f->m[12]->setText(QStringLiteral("3"));
  }
  void falha(benchmark::State& state, const QString& total) {
    // The recalculation's own question may be the last dialog; any other text there is reported in
    // place of the comparison of totals.
    if (!dialogs.shown().isEmpty() && dialogs.shown().last().text != Pergunta)
      state.SkipWithError(qPrintable(dialogs.shown().last().text));
    else if (f->m[29]->text() != total)
      state.SkipWithError(qPrintable(QStringLiteral("total ") + f->m[29]->text()));
  }
};

void recalculo(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  for (auto _ : state) {
    state.PauseTiming();
    b.prepara();
    // One answer is scripted for each pass, ahead of the call that asks for it.
    b.dialogs.expectQuestion(Pergunta).answer(ui::vbYes);
    state.ResumeTiming();
    b.f->recalcule();
  }
  // 6,468 equals the 6,000 of the line totals, plus 450 of valoripi on the goods lines (10% of
  // 4,500), plus the 15 and 3 that prepara puts in m[11] and m[12].
  b.falha(state, QStringLiteral("6.468,00"));
}

void totais(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  for (auto _ : state) {
    state.PauseTiming();
    b.prepara();
    // Shared state that Rtimer goes by, so it is set again for every pass.
    common::shared().etapa = 2;
    state.ResumeTiming();
    b.f->Rtimer();
  }
  b.falha(state, QStringLiteral("6.468,00"));
}

void parcelas(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  b.prepara();
  // Days in instalments 1, 2, 4, 6, 8 and 10 only.
  for (size_t k = 0; k < 10; ++k)
    b.f->t[fiscal::pedidos::diasparcela[k]]->setText(k == 0 || k % 2 == 1 ? QString::number(30 * (k + 1)) : QString());
  // 100.55 over ten is 10.055, which whole cents cannot hold, so ten equal instalments cannot add
  // up to it. The day boxes hold 30, 60, 120, 180, 240 and 300; those of instalments 3, 5, 7 and 9
  // are empty.
  for (auto _ : state) b.f->C40(10, *db::Money::parse(u"100.55"));
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
}

}  // namespace

int main(int argc, char** argv) {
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
  benchsupport::registerPerBackend("BM_RecalculeSim300Linhas", recalculo, 30);
  benchsupport::registerPerBackend("BM_TotaisRtimer300Linhas", totais, 30);
  benchsupport::registerPerBackend("BM_C40DezParcelasComLacunas", parcelas, 200);
  return benchsupport::runBenchmarks();
}
