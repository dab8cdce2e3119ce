// A saved NF-e of 100 items shown again on the note form: the header row
// back in the boxes and the items copied from MOVIMENTOS VENDAS among the
// working items and into the grid, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server),
// under 100 ms.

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
#include "fiscal/procedures.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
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

// Shows one stored note on the same open form over and over. Base saves the header and its items
// in mestre1 and sets the shared state; recarga then opens the form once, outside the timing. In
// each pass it writes the note number, reopens the shared record set rsnotas on the header and
// calls Remonta, in that order, because the form is given the header through that record set. The
// grid's row count after the last pass shows whether the items were replaced or piled up.
constexpr int Itens = 100;
const QString Cnpj = QStringLiteral("11.111.111/0001-11");
const QString Numero = QStringLiteral("000123");

struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("SENHAS"),
                 QStringLiteral("ORCAMENTOS")});
    // Ends the use of d. The rows below are inserted through the registered connections, the same
    // ones the form will work with.
    benchsupport::adoptWithKeys(
        std::move(d),
        {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"logevento", "mestre5"}, {"BANCSENHA", "SENHAS"}, {"BNC7", "ORCAMENTOS"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    // Status TRUE is what the query in recarga asks for; with FALSE it would find no header. The
    // total of 1000 agrees with the 100 items of 10 each stored next.
    bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj, [VALOR TOTAL DA NOTA], protocolo) "
                               "VALUES (?, TRUE, ?, 1000, '135')"),
                {Numero, Cnpj});
    // Codes and descriptions differ from item to item, P1 to P100, while number, status and cnpj
    // repeat those of the header.
    for (int i = 1; i <= Itens; ++i)
      bnc.execute(
          QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
                         "[VALOR UNITÁRIO], total, [ALICOTA ICMS], status, cnpj) VALUES (?, ?, ?, 1, 10, 10, 18, TRUE, ?)"),
          {Numero, QStringLiteral("P%1").arg(i), QStringLiteral("PRODUTO %1").arg(i), Cnpj});
    registers::garantetipos(bnc);
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().estadoempresa = QStringLiteral("SP");
    common::configuracoes().configuracao[58] = 6;
    core::startup().pastadados = dir.path();
    // Selects the NF-e kind of note before the form is created and loaded.
    common::shared().tiponota = 3;
  }
  ~Base() {
    // This record set is shared by name and outlives the benchmark function, so it is closed here,
    // before the connection it was opened on.
    db::sharedRecordSet(QStringLiteral("rsnotas")).close();
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void recarga(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  // Opening and activating the form is a cost of its own, kept out of the loop so that only the
  // reload is measured.
  auto* f = new fiscal::pedidos;
  f->load();
  f->Form_Activate();
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  // The same object that the destructor of Base closes by name. Holding the reference saves a
  // lookup in each pass.
  db::RecordSet& rsnotas = db::sharedRecordSet(QStringLiteral("rsnotas"));
  for (auto _ : state) {
    f->t[11]->setText(Numero);
    // From the second pass on, the set still holds the previous result, so it is closed before it
    // is opened again. The header query is part of the measured time.
    rsnotas.close();
    rsnotas.open(bnc, QStringLiteral("SELECT * FROM NOTAS WHERE [NUMERO DA NOTA] = ? AND status = ?"), {Numero, true});
    f->Remonta();
  }
  // Read before the form is deleted, because Movimentos belongs to it. The dialogs are checked
  // after the deletion, so one shown while the form closes counts as an error too.
  const int linhas = f->Movimentos->recordset().count();
  delete f;
  if (!b.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  // The count must stay at 100 however many passes ran. A multiple of it would mean that the items
  // of earlier passes were still among the working rows.
  if (linhas != Itens) state.SkipWithError(qPrintable(QStringLiteral("%1 items in the grid").arg(linhas)));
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
  // The procedures are registered next to the schemas, before any benchmark creates a form that
  // could call them.
  fiscal::registerProcedures(db::procedures());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_RecargaNfe100Itens", recarga, 50);
  return benchsupport::runBenchmarks();
}
