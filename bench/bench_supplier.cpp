// The supplier register on the embedded database, one supplier with 2,000
// purchase orders, 2,000 purchase notes of 100 items each (200,000 items
// over 500 materials) and 1,000 received mails, among 50 suppliers: its
// code typed and left (the look-up, the fill with the products it has
// supplied and its addresses, and the tree of its related records with
// its products and documents), then the tabs "Pedidos", "Produtos" and
// "Notas" chosen in turn. The aim is under 300 ms for the fill with its
// tree, and for each tab chosen on its own, measured apart as is the
// tree's rebuild alone ("Ver Dados Adicionais").

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTemporaryDir>

#include "bench_server.h"
#include "mail/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/forms.h"
#include "registers/fornec/fornec.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// Drives the real supplier form without a display and times its handlers. Each benchmark builds
// its own fixture, which seeds a temporary database, adopts it under the connection names and
// fetches the form from the registry; the timed loops then set the code field and call the form's
// handlers directly. The checks after the loops compare row counts derived from these constants,
// so a change to the seeding must keep those formulas true. Scripted dialogs collect the messages,
// and one shown fails the run.
constexpr int Fornecedores = 50;
constexpr int Pedidos = 2000;
constexpr int Notas = 2000;
constexpr int ItensPorNota = 100;
constexpr int Materiais = 500;
constexpr int Emails = 1000;

QString cinco(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// The library may call a benchmark function several times while it settles the iteration count,
// and each call builds this fixture and its 200,000 items again. That cost stays out of the
// results because construction comes before the timed loop.
struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  registers::fornec* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("EMAILS"),
                 QStringLiteral("SENHAS")});
    {
      // One transaction spares a commit per insert, and the enclosing braces end it before the
      // database is moved away below.
      db::Transaction tx(*d);
      for (int i = 1; i <= Fornecedores; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR, CGC) VALUES (?, ?, ?)"),
                   {cinco(i), QStringLiteral("FORNECEDOR %1").arg(i), QStringLiteral("11.444.777/0001-61")});
      for (int m = 0; m < Materiais; ++m)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS]) VALUES (?, ?)"),
                   {QStringLiteral("M%1").arg(m, 4, 10, QLatin1Char('0')), QStringLiteral("MATERIAL %1").arg(m)});
      // The supplier in the middle holds the orders and notes; the others
      // one each, so the filters have rows to pass over.
      const auto dono = [](int i) { return i % 10 == 0 ? cinco(1 + i % Fornecedores) : cinco(25); };
      // Every tenth row goes to another supplier: i = 0, 10, 20, 30, 40 give 00001, 00011, 00021,
      // 00031, 00041, and then the cycle repeats. That is 200 of 2,000 orders, so supplier 00025
      // keeps 1,800, and the notes split the same way.
      for (int p = 0; p < Pedidos; ++p)
        d->execute(QStringLiteral("mestre"),
                   QStringLiteral("INSERT INTO [COMPRAS DE MATERIAIS PEDIDO] ([CODIGO DO PEDIDO], FORNECEDOR) VALUES (?, ?)"),
                   {QStringLiteral("P%1").arg(p, 6, 10, QLatin1Char('0')), dono(p)});
      for (int n = 0; n < Notas; ++n) {
        const QString lote = QStringLiteral("L%1").arg(n, 6, 10, QLatin1Char('0'));
        const QString nota = QString::number(1000 + n);
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA], FORNECEDOR) VALUES (?, ?, ?)"),
                   {lote, nota, dono(n)});
        // A note takes 100 consecutive materials from 7n on, wrapping at 500: note 70 starts at
        // M0490 and goes on from M0000 after M0499. No material repeats within a note, while many
        // notes share each one.
        for (int i = 0; i < ItensPorNota; ++i)
          d->execute(QStringLiteral("mestre1"),
                     QStringLiteral("INSERT INTO [MOVIMENTO COMPRAS] (LOTE, [NUMERO NOTA], [CODIGO DO PRODUTO], AVALIACAO, "
                                    "QUANTIDADE, UNITARIO) VALUES (?, ?, ?, ?, ?, ?)"),
                     {lote, nota, QStringLiteral("M%1").arg((n * 7 + i) % Materiais, 4, 10, QLatin1Char('0')),
                      i % 3 == 0 ? QStringLiteral("A") : QStringLiteral("B"), 1 + i % 5, 10.0 + i});
      }
      // The first 1,000 mails belong to 00025. The 50 after them go to codes 00001 to 00024, since
      // e % 24 stays below 24, and so never add to the expected count.
      for (int e = 0; e < Emails + Fornecedores; ++e)
        d->execute(QStringLiteral("EMAILS"),
                   QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, Assunto, [DATA recebimento], origem, tipo) "
                                  "VALUES ('nos@empresa.com.br', 'oi', ?, ?, 2)"),
                   {QDateTime(QDate(2026, 1, 1).addDays(e % 365), QTime(8, 0)), e < Emails ? cinco(25) : cinco(1 + e % 24)});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"BNC6", "mestre5"},
                                               {"logevento", "mestre5"},
                                               {"BANCMAIL", "EMAILS"},
                                               {"BANCSENHA", "SENHAS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    registers::registerForms(ui::forms());
    // The registry hands out the form and this is only a borrowed pointer; the cast is unchecked,
    // so the name must stay registered to this class.
    form = static_cast<registers::fornec*>(ui::forms().get(QStringLiteral("fornec")));
    security::direitos() = {true, true, true, true, true};
  }
  // The form goes while its connections are still open. The dialogs pointer is reset here because
  // the dialogs member is destroyed right after this body, and dir, declared first, is removed
  // last.
  ~Catalogo() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void BM_PreencheFornecedorEAbas(benchmark::State& state) {
  Catalogo c;
  for (auto _ : state) {
    c.form->SSTab1->setCurrentIndex(0);
    c.form->t[0]->setText(QStringLiteral("25"));
    // Setting the text from code moves no focus, so the handler is called by hand. The field holds
    // 25 while the rows hold 00025; the name check after the loop shows that the look-up matched
    // them.
    c.form->t_LostFocus(0);
    for (int aba : {1, 2, 3}) c.form->SSTab1->setCurrentIndex(aba);
  }
  if (!c.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(c.dialogs.shown().last().text));
  if (c.form->t[1]->text() != QStringLiteral("FORNECEDOR 25")) state.SkipWithError("the supplier was not shown");
  // 2,000 - 200 = 1,800 notes: a grid that also listed the other suppliers' notes would fail here.
  if (c.form->DBGrid10->model()->rowCount() != Notas - Notas / 10) state.SkipWithError("the notes were not listed");
  if (c.form->DBGrid6->model()->rowCount() == 0) state.SkipWithError("nothing supplied was listed");
}
// Registered before main starts but run only from runBenchmarks, when the application object and
// the schemas exist.
BENCHMARK(BM_PreencheFornecedorEAbas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The children the tree holds: the supplier's orders, notes and mails.
int filhos(const QTreeWidget& arvore) {
  int n = 0;
  // Counts just the level below the top items; anything nested deeper is left out, and the
  // expected totals rely on that.
  for (int i = 0; i < arvore.topLevelItemCount(); ++i) n += arvore.topLevelItem(i)->childCount();
  return n;
}

void BM_PreencheFornecedor(benchmark::State& state) {
  Catalogo c;
  for (auto _ : state) {
    c.form->t[0]->setText(QStringLiteral("25"));
    c.form->t_LostFocus(0);
  }
  if (!c.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(c.dialogs.shown().last().text));
  // 2 * (2,000 - 200) + 1,000 = 4,600 records. The fill has run many times by now, so the exact
  // count also catches a tree that is added to instead of rebuilt.
  if (const int n = filhos(*c.form->TreeView1); n != 2 * (Pedidos - Pedidos / 10) + Emails)
    state.SkipWithError(qPrintable(QStringLiteral("the tree holds %1 records").arg(n)));
}
BENCHMARK(BM_PreencheFornecedor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArvoreDoFornecedor(benchmark::State& state) {
  Catalogo c;
  c.form->t[0]->setText(QStringLiteral("25"));
  c.form->t_LostFocus(0);
  // The supplier is filled in once beforehand, so the loop measures the tree's rebuild and no
  // look-up.
  for (auto _ : state) c.form->CommandXPFree1_Click();
  if (!c.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(c.dialogs.shown().last().text));
  if (const int n = filhos(*c.form->TreeView1); n != 2 * (Pedidos - Pedidos / 10) + Emails)
    state.SkipWithError(qPrintable(QStringLiteral("the tree holds %1 records").arg(n)));
}
BENCHMARK(BM_ArvoreDoFornecedor)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each tab chosen on its own after the fill: "Pedidos", "Produtos" (the
// supplied summary again, with the certificates) and "Notas".
void BM_AbaDoFornecedor(benchmark::State& state) {
  Catalogo c;
  c.form->t[0]->setText(QStringLiteral("25"));
  c.form->t_LostFocus(0);
  const int aba = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // A tab widget signals no change when the index is already current, so without this untimed
    // step back every pass after the first would measure nothing.
    c.form->SSTab1->setCurrentIndex(0);
    state.ResumeTiming();
    c.form->SSTab1->setCurrentIndex(aba);
  }
  if (!c.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(c.dialogs.shown().last().text));
}
BENCHMARK(BM_AbaDoFornecedor)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform plugin as it is built; offscreen lets
  // the form run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  security::declareSchema(db::schema());
  workshop::declareSchema(db::schema());
  mail::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
