// The client history's rebuild (embedded database) for a client with 500
// quotes, 500 notes, 300 withdrawal orders and 1,000 received mails, over
// catalogs whose tables hold 100,000 rows of other clients each: the
// history's queries alone, and the register's whole rebuild with its tree,
// figures and lists.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "bench_server.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "mail/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/cadastro/cadastro.h"
#include "registers/forms.h"
#include "registers/history_record.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// The client's own notes and receivables are numbered from this value upwards, just after the
// other clients' rows, so the numbers never meet.
constexpr int Outros = 100000;
const QString Cliente = QStringLiteral("00001");

// The + 2 makes the first code 00002, so no generated code equals Cliente. Five is a minimum
// width: from i = 99998 on, the codes have six digits (100000).
QString codigo(int i) { return QStringLiteral("%1").arg(i + 2, 5, 10, QLatin1Char('0')); }

struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  // Borrowed from the form registry, not owned; it is not to be used once the destructor has
  // cleared the registry.
  registers::cadastro* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    const QStringList catalogos{QStringLiteral("mestre1"), QStringLiteral("mestre3"),    QStringLiteral("mestre4"),
                                QStringLiteral("mestre5"), QStringLiteral("ORCAMENTOS"), QStringLiteral("SENHAS"),
                                QStringLiteral("EMAILS")};
    db::install(*d, db::schema(), catalogos);
    {
      // One transaction covers all the rows, over half a million, sparing a commit for each
      // insert.
      db::Transaction tx(*d);
      const QDateTime quando(QDate(2024, 3, 1), QTime(10, 0));
      // Runs one statement n times. The values returned for each i must follow the order of the
      // statement's question marks.
      auto linhas = [&](const char* catalogo, const QString& sql, int n, const std::function<db::Params(int)>& valores) {
        for (int i = 0; i < n; ++i) d->execute(QString::fromLatin1(catalogo), sql, valores(i));
      };
      // Other clients' rows, then the client's own; the other clients'
      // stand for clients of their own, whose rows the benchmark does not
      // hold: written as rows stored without them.
      const db::NamedUndo outros(*d, QStringLiteral("bancada: linhas de outros clientes"));
      const QString orcamento =
          QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, [CODIGO CLIENTE]) VALUES (?, ?, ?)");
      // The others' quotes are numbered code plus 24001, such as 0000224001, while the client's
      // run from 0000100000 to 0000100499, so the two sets do not collide.
      linhas("ORCAMENTOS", orcamento, Outros, [&](int i) {
        return db::Params{codigo(i) + QStringLiteral("24001"), quando, codigo(i)};
      });
      linhas("ORCAMENTOS", orcamento, 500, [&](int i) {
        return db::Params{Cliente + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), quando, Cliente};
      });
      // Every note carries the same CNPJ, the one later handed to lehistorico. Notes picked by
      // CNPJ alone would number 100,500 where the check expects 500.
      const QString nota = QStringLiteral(
          "INSERT INTO NOTAS ([NUMERO DA NOTA], status, [CODIGO PEDIDO], [CODIGO DO CLIENTE], CNPJ) VALUES (?, ?, ?, ?, "
          "'11222333000181')");
      linhas("mestre1", nota, Outros, [&](int i) {
        return db::Params{QString::number(i), i % 2 == 0, QString::number(i), codigo(i)};
      });
      linhas("mestre1", nota, 500, [&](int i) {
        return db::Params{QString::number(Outros + i), i % 2 == 0, QString::number(Outros + i), Cliente};
      });
      const QString ordem =
          QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [DATA EMISSAO]) VALUES (?, ?, ?)");
      linhas("mestre3", ordem, Outros, [&](int i) { return db::Params{codigo(i) + QStringLiteral("24001"), codigo(i), quando}; });
      // The client's orders run from 0000124001 to 0000124300.
      linhas("mestre3", ordem, 300, [&](int i) {
        return db::Params{Cliente + QStringLiteral("24%1").arg(i + 1, 3, 10, QLatin1Char('0')), Cliente, quando};
      });
      const QString email = QStringLiteral(
          "INSERT INTO [EMAIL RECEBIDO] (Email, Assunto, hora, [DATA recebimento], origem, tipo) VALUES ('a@b', 'Pedido', "
          "'10:00:00', ?, ?, 1)");
      linhas("EMAILS", email, Outros, [&](int i) { return db::Params{quando, codigo(i)}; });
      // The client's mails arrive one second apart, from 10:00:00 to 10:16:39, which gives them a
      // definite order by time.
      linhas("EMAILS", email, 1000, [&](int i) { return db::Params{quando.addSecs(i), Cliente}; });
      const QString parcela = QStringLiteral(
          "INSERT INTO [CONTAS A RECEBER] (CODIGO, [DATA VENCIMENTO], [CODIGO CLIENTE], [VALOR DESTA PARCELA], PAGO) VALUES (?, "
          "?, "
          "?, 100, FALSE)");
      linhas("mestre1", parcela, Outros, [&](int i) { return db::Params{QString::number(i), quando, codigo(i)}; });
      // These twenty unpaid instalments are not part of the 2,300 nodes that both benchmarks
      // expect.
      linhas("mestre1", parcela, 20, [&](int i) { return db::Params{QString::number(Outros + i), quando, Cliente}; });
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, 'ACME')"),
                 {Cliente});
      tx.commit();
    }
    // The transaction refers to *d, so its block must have ended before the database is handed
    // over. mestre5 is adopted under two keys, BNC6 and logevento.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC4", "mestre3"},
                                               {"BNC5", "mestre4"},
                                               {"BNC6", "mestre5"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BANCMAIL", "EMAILS"}});
    // The scripted dialogs go in before the form is made, so that no message box waits for a
    // person during the runs.
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    registers::registerForms(ui::forms());
    // The cast is unchecked: the name must stand for a registers::cadastro. The form is fetched
    // only after the connections and the logged user are in place.
    form = static_cast<registers::cadastro*>(ui::forms().get(QStringLiteral("cadastro")));
    // The client is set once, here; the rebuild benchmark clicks without entering it again.
    form->t[0]->setText(Cliente);
    security::direitos() = {true, true, true, true, true};
  }
  // The order goes from users to what they use: the forms first, then the shared record sets, then
  // the connections. The dialogs are withdrawn last, before the member they point to is destroyed.
  ~Catalogo() {
    ui::forms().clear();
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

// Built in main instead of as a static object, because its form is a widget and needs the
// QApplication to exist.
Catalogo* aberto = nullptr;

void BM_LeHistorico(benchmark::State& state) {
  db::RecordSet& rsbalcao = db::sharedRecordSet(QStringLiteral("rsbalcao"));
  size_t nos = 0;
  // The return type is spelled out so that the lambda hands back the registry's connection itself;
  // a deduced type would drop the reference.
  const auto c = [](const char* chave) -> const db::Connection& { return db::connections().get(QString::fromLatin1(chave)); };
  // The connections are matched by position, so their order must follow the members of
  // ConexoesHistorico.
  const registers::ConexoesHistorico conexoes{c("BNC"), c("BNC4"), c("BNC6"), c("BNC7"), c("BANCMAIL")};
  for (auto _ : state) nos = registers::lehistorico(conexoes, Cliente, {}, QStringLiteral("11222333000181"), rsbalcao).nos.size();
  state.counters["nos"] = double(nos);
  // Quotes, notes, orders and mails add up to 2,300. A query that let in another client's rows, or
  // lost some of this client's, would change the sum.
  if (nos != 500 + 500 + 300 + 1000) state.SkipWithError("the history read the wrong rows");
}
BENCHMARK(BM_LeHistorico)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_ReconstroiArvore(benchmark::State& state) {
  registers::cadastro& f = *aberto->form;
  for (auto _ : state) f.CommandXPFree2_Click();
  int nos = 0;
  // Counts the children one level below the top. The total has to be 2,300 after the last rebuild
  // too; if nodes piled up, fifty rebuilds would leave 115,000.
  for (int i = 0; i < f.TreeView1->topLevelItemCount(); ++i) nos += f.TreeView1->topLevelItem(i)->childCount();
  state.counters["nos"] = nos;
  if (nos != 500 + 500 + 300 + 1000) state.SkipWithError("the tree holds the wrong nodes");
}
BENCHMARK(BM_ReconstroiArvore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is constructed, so the variable must
  // be set before that. Offscreen, no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  mail::declareSchema(s);
  sales::declareSchema(s);
  staff::declareSchema(s);
  workshop::declareSchema(s);
  finance::declareSchema(s);
  fiscal::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  // Built after the schemas are declared, since it installs from them, and before the benchmarks
  // run, since BM_ReconstroiArvore uses its form.
  aberto = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Deleted while app is still alive, so the form's widgets go before the QApplication does.
  delete aberto;
  return benchsupport::finish(reporter);
}
