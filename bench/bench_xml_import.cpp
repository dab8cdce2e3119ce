// The supplier NF-e import of the purchase note on the embedded database:
// a file of 990 items, each matched directly to an own material, read and
// checked whole (the reading alone under 50 ms), then imported through
// "Carregar XML Nfe" with every item line stored (under 1 s).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "purchasing/forms.h"
#include "purchasing/nfe_compra_texto.h"
#include "purchasing/notascmp/notascmp.h"
#include "purchasing/schema.h"
#include "purchasing/supplier_nfe_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

constexpr int Itens = 990;

// Pads to five digits with zeros: 7 becomes 00007 and 990 becomes 00990. The note's product codes
// and the material codes both come from here, which is what lets each item match directly.
QString cinco(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// The 990-item note of the supplier 00012 to the company in hand.
QByteArray nota() {
  testnfecompra::NfeTexto n;
  // Drops the items the text starts with, so the note carries exactly the ones added below.
  n.itens.clear();
  for (int i = 1; i <= Itens; ++i) {
    testnfecompra::ItemFixo item;
    item.cProd = cinco(i);
    item.xProd = QStringLiteral("MATERIAL %1").arg(i);
    // Quantity and unit price multiply to the item's total: 2 times 10.50 is 21.00. Change the
    // three together.
    item.qCom = QStringLiteral("2.0000");
    item.vUnCom = QStringLiteral("10.5000");
    item.vProd = QStringLiteral("21.00");
    n.itens.push_back(item);
  }
  return n.semassinatura();
}

// Prepares all that the purchase form needs: installed catalogs, one supplier, the materials, the
// note on disk, scripted dialogs and a logged user. Much of this is global state, so one object at
// a time may be alive.
struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  QString arquivo;
  purchasing::notascmp* form = nullptr;

  Base() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    // Installs from the global schema, which main must have filled before a benchmark runs.
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("SENHAS")});
    {
      db::Transaction tx(*d);
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR, CGC) VALUES ('00012', "
                                "'FORNECEDORA LTDA', ?)"),
                 {testnfecompra::CnpjFornecedorFormatado});
      // One material for each item of the note, with the same code and the same description.
      for (int i = 1; i <= Itens; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], [UNIDADE MEDIDA]) VALUES (?, ?, 'UN')"),
                   {cinco(i), QStringLiteral("MATERIAL %1").arg(i)});
      tx.commit();
    }
    // Five keys lead to four catalogs: BNC6 and logevento both stand for mestre5.
    benchsupport::adoptWithKeys(
        std::move(d),
        {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC6", "mestre5"}, {"logevento", "mestre5"}, {"BANCSENHA", "SENHAS"}});
    arquivo = QDir(dir.path()).filePath(QStringLiteral("nota.xml"));
    // The file is closed, and its buffer written out, when the constructor returns, before an
    // import reads it.
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write(nota());
    ui::setDialogs(&dialogs);
    dialogs.setStrict(false);
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = testnfecompra::CnpjEmpresaFormatado;
    purchasing::registerForms(ui::forms());
    // The form belongs to the registry, which the destructor clears; the pointer is not to be
    // deleted here. The cast relies on the name being registered with this class.
    form = static_cast<purchasing::notascmp*>(ui::forms().get(QStringLiteral("notascmp")));
    security::direitos() = {true, true, true, true, true};
  }
  // The form goes first, while its connections and dialogs still exist. The global dialog pointer
  // is reset last, before the dialogs member it points to is destroyed.
  ~Base() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
  // Counts the whole table without a filter, so it tells the lines of one import only if the table
  // was empty before it.
  qint64 linhas() {
    return db::toInteger(
        db::connections().get(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS]")));
  }
};

void BM_LeituraNfe990Itens(benchmark::State& state) {
  const QByteArray xml = nota();
  size_t itens = 0;
  for (auto _ : state) {
    const purchasing::LeituraNfe l = purchasing::lenfecompra(xml);
    // A reading without a note counts as 0 items, so a failed read is reported by the check after
    // the loop.
    itens = l.nfe ? l.nfe->itens.size() : 0;
  }
  if (itens != size_t(Itens)) state.SkipWithError("the file was not read whole");
}
BENCHMARK(BM_LeituraNfe990Itens)->Unit(benchmark::kMillisecond);

void BM_ImportaNfe990Itens(benchmark::State& state) {
  Base b;
  for (auto _ : state) {
    // Preparation is kept off the clock; what is timed is the click handler, from reading the file
    // to its return.
    state.PauseTiming();
    // Each import starts with no item lines, so the final count belongs to the last one alone.
    db::connections().get(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [MOVIMENTO COMPRAS]"));
    b.form->t[0]->setText(QStringLiteral("L0042"));
    // The answer has to be waiting before the click, since the handler asks for the file while it
    // runs; each iteration queues its own.
    b.dialogs.expectFile().answer(b.arquivo);
    state.ResumeTiming();
    b.form->CommandXPFree6_Click();
  }
  if (b.linhas() != Itens) state.SkipWithError(qPrintable(QStringLiteral("%1 item lines stored").arg(b.linhas())));
}
// Fixed at three imports, so the library does not repeat this slow case until its timing settles.
BENCHMARK(BM_ImportaNfe990Itens)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The declarations come before the benchmarks run, because Base installs whatever the schema
  // holds at that moment.
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  purchasing::declareSchema(s);
  security::declareSchema(s);
  workshop::declareSchema(s);
  company::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
