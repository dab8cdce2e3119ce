// The client register on a catalog of 100,000 clients, each with a phone
// and an e-mail address (embedded database): showing a client from its
// code (the look-up, the fill, its audit row and its address list), saving
// it back (the checks, one transaction with its audit row, the lists read
// again), and the generic search by a fragment of the name.

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/cadastro.h"
#include "registers/forms.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/pesquisa.h"
#include "security/rights.h"
#include "security/schema.h"
#include "security/search.h"
#include "staff/schema.h"
#include "support/scripted_dialogs.h"

namespace {

constexpr int Clientes = 100000;
constexpr int Sobrenomes = 500;

QString codigo(int i) { return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')); }
QString sobrenome(int i) { return QStringLiteral("SOBRENOME%1X").arg(i % Sobrenomes, 3, 10, QLatin1Char('0')); }

// The catalogs with 100,000 clients, the keys of the program open on them,
// the register loaded.
struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  registers::cadastro* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    const QStringList catalogos{QStringLiteral("mestre1"), QStringLiteral("mestre4"), QStringLiteral("mestre5"),
                                QStringLiteral("SENHAS"), QStringLiteral("EMAILS")};
    db::install(*d, db::schema(), catalogos);
    {
      db::Transaction tx(*d);
      for (int i = 0; i < Clientes; ++i)
        d->execute(
            QStringLiteral("mestre1"),
            QStringLiteral(
                "INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], BAIRRO, ESTADO, cidade, CEP, "
                "[TELEFONE 1], CGC, vendedor, [PRAZO DE PAGAMENTO], desconto, pais, [DATA ATUALIZACÃO], numero, [codigo "
                "municipio]) "
                "VALUES (?, ?, ?, 'CENTRO', 'RJ', 'NITEROI', '24000-000', '2222-3333', ?, '00001', 28, 0, "
                "'1058 - BRASIL', ?, '10', '3303302')"),
            {codigo(i), QStringLiteral("COMERCIAL %1 %2 LTDA").arg(sobrenome(i)).arg(i), QStringLiteral("RUA %1").arg(i),
             QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')), QDate(2023, 1, 1).addDays(i % 365)});
      for (int i = 0; i < Clientes; ++i) {
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [TELEFONES CLIENTES] ([CODIGO DO CLIENTE], DDD, TELEFONE) VALUES (?, '21', ?)"),
                   {codigo(i), QStringLiteral("9%1").arg(i, 8, 10, QLatin1Char('0'))});
        d->execute(QStringLiteral("EMAILS"), QStringLiteral("INSERT INTO Emails (codigo, email, tipo) VALUES (?, ?, 1)"),
                   {codigo(i), QStringLiteral("compras%1@cliente.com.br").arg(i)});
      }
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00001', 'ANA')"));
      tx.commit();
    }
    db::ConnectionSet& set = db::connections();
    set.adopt(std::move(d));
    const std::pair<const char*, const char*> chaves[] = {{"BNC", "mestre1"},      {"BNC5", "mestre4"},
                                                          {"BNC6", "mestre5"},     {"logevento", "mestre5"},
                                                          {"BANCSENHA", "SENHAS"}, {"BANCMAIL", "EMAILS"}};
    for (const auto& [k, c] : chaves) {
      set.define(QString::fromLatin1(k), QString::fromLatin1(c));
      set.open(QString::fromLatin1(k));
    }
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    registers::registerForms(ui::forms());
    security::registerForms(ui::forms());
    form = static_cast<registers::cadastro*>(ui::forms().get(QStringLiteral("cadastro")));
    security::direitos() = {true, true, true, true, true};
  }
  ~Catalogo() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
  void mostra(int i) {
    form->t[0]->setText(codigo(i));
    form->t_LostFocus(0);
  }
};

Catalogo* aberto = nullptr;
Catalogo& catalogo() { return *aberto; }

void BM_PreencheCliente(benchmark::State& state) {
  Catalogo& c = catalogo();
  int i = 0;
  for (auto _ : state) {
    c.mostra((i * 7919) % Clientes);
    ++i;
  }
  if (c.form->t[1]->text().isEmpty()) state.SkipWithError("no client was shown");
}
BENCHMARK(BM_PreencheCliente)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(500);

void BM_SalvaCliente(benchmark::State& state) {
  Catalogo& c = catalogo();
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    c.mostra((i * 7919) % Clientes);
    c.form->t[17]->setText(QStringLiteral("RAMO %1").arg(i));
    ++i;
    state.ResumeTiming();
    c.form->salva_Click();
  }
  if (!c.dialogs.shown().isEmpty()) state.SkipWithError(qPrintable(c.dialogs.shown().last().text));
}
BENCHMARK(BM_SalvaCliente)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(500);

void BM_PesquisaPorNome(benchmark::State& state) {
  security::pedidopesquisa().catalogo = QStringLiteral("mestre1");
  security::pedidopesquisa().tabela = QStringLiteral("CADASTRO DE CLIENTES");
  security::pedidopesquisa().abertura = db::SqlCondition{QStringLiteral("[CODIGO DO CLIENTE] = ?"), {QStringLiteral("")}};
  ui::forms().show(QStringLiteral("pesquisa"));
  auto* p = static_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
  if (!p) {
    state.SkipWithError("the search did not open");
    return;
  }
  p->indice->setCurrentText(QStringLiteral("CLIENTE"));
  p->Combo1->setCurrentIndex(int(security::Criterio::QueContenha));
  int i = 0;
  for (auto _ : state) {
    p->T[0]->setText(sobrenome(i++ * 37));
    p->T_LostFocus(0);
  }
  state.counters["linhas"] = p->DataGrid1->model()->rowCount();
  if (p->DataGrid1->model()->rowCount() != Clientes / Sobrenomes) state.SkipWithError("the search found the wrong rows");
  p->closeForm();
}
BENCHMARK(BM_PesquisaPorNome)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  sales::declareSchema(s);
  staff::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  aberto = new Catalogo;
  benchmark::RunSpecifiedBenchmarks();
  delete aberto;
  return 0;
}
