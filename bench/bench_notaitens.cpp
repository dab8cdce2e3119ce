// The note form's item line on an embedded database: leaving a material's
// code among 100,000 materials with 300,000 lots, and tabbing through the
// amounts of a whole line (quantity, IPI rate, unit price, discount, total).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "fiscal/pedidos/pedidos.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "support/scripted_dialogs.h"

namespace {

// Drives the pedidos form by setting a field's text and calling its lost-focus handler, and times
// the handlers. One Catalogo holds the database, the form and the global state set for it; main
// builds it once the schemas are declared, and both benchmarks reach it through aberto. They share
// that form, so each writes the material code it works from itself. A check after each loop reads
// the form back, so a handler that filled nothing is reported as an error.
constexpr int Materiais = 100000;
constexpr int LotesPorMaterial = 3;

QString codigo(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  fiscal::pedidos* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5")});
    {
      db::Transaction tx(*d);
      const QString material = QStringLiteral(
          "INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], [CODIGO FISCAL], EMPENHO, [VALOR UNITARIO], IPI, "
          "[TRIBUTAVEL EM1], baixar, cc, [UNIDADE MEDIDA]) VALUES (?, 'EXTINTOR PQS 4KG', '00', '84241000', 50, 10, ?, TRUE, "
          "'01', 'PC')");
      const QString lote = QStringLiteral(
          "INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) VALUES (?, ?, ?, ?)");
      // Starting at 1 and stopping short of Materiais keeps each code at five digits, 00001 to
      // 99999. A material's oldest lot, k = 0, holds nothing and the two later ones hold 5.
      for (int i = 1; i < Materiais; ++i) {
        d->execute(QStringLiteral("mestre1"), material, {codigo(i), i % 2 == 0});
        for (int k = 0; k < LotesPorMaterial; ++k)
          d->execute(
              QStringLiteral("mestre1"), lote,
              {QStringLiteral("L%1-%2").arg(i).arg(k), codigo(i), k == 0 ? 0 : 5, QDateTime(QDate(2023, 1 + k, 1), QTime(8, 0))});
      }
      // Carries the same code as the materials' EMPENHO, so a look-up by it finds a row.
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO NCM (codigo, cest, alicotanac) VALUES ('84241000', '0100100', 13.45)"));
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC6", "mestre5"}});
    ui::setDialogs(&dialogs);
    common::empresa().ufempresa = QStringLiteral("SP");
    common::shared().tiponota = 3;
    form = new fiscal::pedidos;
    form->load();
    form->estado.flagsnatureza[0] = true;
    form->estado.aliquotas = {18, 18, 40, 12};
    for (int i : form->m.indices()) form->m[i]->setText(QStringLiteral("0"));
  }
  // The form goes first, while its connections and dialogs still exist, and the shared record sets
  // are dropped before the connections close. The dialogs pointer is cleared because the member it
  // points to dies after this body.
  ~Catalogo() {
    delete form;
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

Catalogo* aberto = nullptr;

void BM_SaidaMaterial(benchmark::State& state) {
  fiscal::pedidos& f = *aberto->form;
  int i = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 99,999, so the 200 passes use 200 different codes spread over the
    // table: 00001, 07920, 15839 and so on.
    f.t[10]->setText(codigo(1 + (i++ * 7919) % (Materiais - 1)));
    f.t_LostFocus(10);
  }
  if (!f.texto(20).startsWith(u'L') || f.texto(48) != QLatin1String("84241000"))
    state.SkipWithError("the material's lot and NCM were not filled");
}
BENCHMARK(BM_SaidaMaterial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// Each pass enters the same line, so the total can be checked: 2 at 50 is 100, less the discount
// of 10 is 90, and the material's 10 percent IPI brings it to 99,00.
void BM_LinhaInteira(benchmark::State& state) {
  fiscal::pedidos& f = *aberto->form;
  f.t[10]->setText(codigo(2));
  f.t_LostFocus(10);
  f.t[48]->setText(QStringLiteral("84241000"));
  for (auto _ : state) {
    f.m[6]->setText(QStringLiteral("2"));
    f.m_LostFocus(6);
    f.m_LostFocus(38);
    f.m[16]->setText(QStringLiteral("50"));
    f.m_LostFocus(16);
    f.m[31]->setText(QStringLiteral("10"));
    f.m_LostFocus(31);
    f.m_LostFocus(15);
    // The timer and etapa are put back by hand, so that the next pass starts with both in the same
    // state.
    f.Timer1->stop();
    common::shared().etapa = 0;
  }
  if (f.m[15]->text() != QLatin1String("99,00")) state.SkipWithError("the line was not recomputed");
}
BENCHMARK(BM_LinhaInteira)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(500);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  purchasing::declareSchema(s);
  fiscal::declareSchema(s);
  // The issuing company and the buyers it authorises, which the note's item reads.
  company::declareSchema(s);
  finance::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  aberto = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The form's widgets must be gone before app is destroyed at the end of main, so the catalogue
  // is deleted by hand.
  delete aberto;
  return benchsupport::finish(reporter);
}
