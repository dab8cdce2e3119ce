// The product register on the embedded database over 100,000 products in
// 100 groups, each product with a batch in stock: a code typed and left
// (the look-up, the fill with its audit row, the stock of its batches and
// the batch list) and "Salvar" (the checks, the group, the write of the
// whole row), together under 20 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/forms.h"
#include "registers/materiais/materiais.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"

namespace {

// Times the product form by calling its handlers directly. Catalogo loads the products, hands the
// database to the connection registry and sets the dialogs, the logged user and the rights, all of
// them shared by the whole process; the loop then fills and saves a different product through the
// same form on each pass. Failures are looked for once, after the loop, in the messages the
// dialogs kept and in the stock field.
constexpr int Grupos = 100;
constexpr int PorGrupo = 1000;
constexpr int Produtos = Grupos * PorGrupo;

// Two letters, the second changing fastest: 0 gives AA, 27 gives BB and 99, the last group, gives
// DV.
QString grupo(int g) { return QString(QChar(u'A' + g / 26)) + QChar(u'A' + g % 26); }
// The group's letters and the place within the group in three digits: 27005 gives BB005. Codes
// keep one length only while PorGrupo is at most 1000.
QString codigo(int i) { return grupo(i / PorGrupo) + QStringLiteral("%1").arg(i % PorGrupo, 3, 10, QLatin1Char('0')); }

struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  registers::materiais* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("SENHAS")});
    {
      // One transaction holds the whole load, which costs one commit instead of one for each
      // insert. The block ends it before d is moved away below.
      db::Transaction tx(*d);
      for (int g = 0; g < Grupos; ++g)
        d->execute(QStringLiteral("mestre"),
                   QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES (?, ?)"),
                   {grupo(g), QStringLiteral("GRUPO %1").arg(g)});
      for (int i = 0; i < Produtos; ++i) {
        d->execute(
            QStringLiteral("mestre1"),
            QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], [CODIGO FISCAL], EMPENHO, "
                           "[UNIDADE MEDIDA], [DATA CADASTRO], QUANTIDADE, [VALOR UNITARIO], VALORCUSTO, [LUCRO %], "
                           "NIVEL, CEST, [PAGAR COMISSAO], baixar, cc) VALUES (?, ?, '00', '84248100', 'Un', ?, 3, "
                           "125.5, 80, 25, ?, '0100100', TRUE, TRUE, 'OFICINA')"),
            {codigo(i), QStringLiteral("EXTINTOR PQS %1KG").arg(i), QDate(2023, 1, 1).addDays(i % 365), grupo(i / PorGrupo)});
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                  "VALUES (?, ?, 3, ?)"),
                   {QStringLiteral("L%1").arg(i), codigo(i), QDateTime(QDate(2024, 1, 1).addDays(i % 300), QTime(9, 0))});
      }
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d),
                                {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"logevento", "mestre5"}, {"BANCSENHA", "SENHAS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    registers::registerForms(ui::forms());
    form = static_cast<registers::materiais*>(ui::forms().get(QStringLiteral("materiais")));
    security::direitos() = {true, true, true, true, true};
  }
  // The forms go first, while the connections are still open. The dialogs are unset because they
  // are a member, destroyed once this body ends.
  ~Catalogo() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

void BM_PreencheESalvaProduto(benchmark::State& state) {
  Catalogo c;
  int i = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 100,000, so the first 100,000 passes each take a different
    // product, scattered over the groups: AA000, then AH919, then AP838.
    const int n = (i * 7919) % Produtos;
    c.form->t[0]->setText(codigo(n));
    // Setting the text moves no focus, so the handler is called by hand. It runs before the
    // description is typed, as its fill would replace that text.
    c.form->t_LostFocus(0);
    c.form->t[1]->setText(QStringLiteral("EXTINTOR PQS %1KG REVISADO %2").arg(n).arg(i));
    c.form->salva_Click();
    ++i;
  }
  if (!c.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(c.dialogs.shown().last().text));
  // Each product has a single batch of 3, so the field must read 3,00 whichever product came last.
  if (c.form->m[1]->text() != QStringLiteral("3,00")) state.SkipWithError("the stock of the batches was not shown");
}
BENCHMARK(BM_PreencheESalvaProduto)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Qt chooses its platform when the application object is built, so this has to be set before it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  purchasing::declareSchema(db::schema());
  security::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
