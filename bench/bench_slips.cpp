// The receivables' slips and reports, embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server):
// "Todas as Contas" staging a month of 100,000 titles into the report
// catalogue (under 2 s), "Separar Pendentes" staging 5,000 pending
// receivables into BOLETOS and marking them printed (under 1 s), and a
// note of 12 instalments registered on the slip service, a second database
// of the loopback cluster (PostgreSQL only, under 500 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/online_slips_record.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "finance/slips_record.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "reports/procedures.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"

namespace {

const QString Empresa = QStringLiteral("11222333000181");

struct Carteira {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  bool pg;

  // `titulos` receivables of client 00042 and bank 237, due through March
  // 2026; those of the note "500" its first 12 instalments.
  Carteira(db::Backend backend, int titulos) : pg(backend == db::Backend::Postgres) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre5"),
                 QStringLiteral("SENHAS")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"BNC3", "mestre2"},
                                               {"logevento", "mestre5"}});
    ui::setDialogs(&dialogs);
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    const QString serie =
        pg ? QStringLiteral("generate_series(1, %1) g").arg(titulos)
           : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
                 .arg(titulos);
    const QString texto = pg ? QStringLiteral("g::text") : QStringLiteral("CAST(g AS TEXT)");
    const QString dia = pg ? QStringLiteral("timestamp '2026-03-01' + (g % 31) * interval '1 day'")
                           : QStringLiteral("datetime('2026-03-01', '+' || (g % 31) || ' days')");
    // The client and the note, which the titles name.
    bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, CGC) "
                                 "VALUES ('00042', 'ACME LTDA', '11.444.777/0001-61')"));
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, [CODIGO DO CLIENTE]) VALUES ('500', TRUE, '00042')"));
    bnc().database().executeNative(
        QStringLiteral("INSERT INTO mestre1.\"contas a receber\" (\"codigo\", \"cnpj\", \"codigo cliente\", \"numero do banco\", "
                       "\"numero da nota\", \"titulo\", \"valor desta parcela\", \"valor total a pagar\", \"data emissao\", "
                       "\"data vencimento\", \"pago\", \"impresso\") "
                       "SELECT CASE WHEN g <= 12 THEN '500/' || %1 ELSE 'T' || %1 END, '%2', '00042', '237', "
                       "CASE WHEN g <= 12 THEN '500' ELSE NULL END, 'NN' || %1, 100, 100, '2026-02-01 00:00:00', %3, %4, %4 "
                       "FROM %5")
            .arg(texto, Empresa, dia, pg ? QStringLiteral("false") : QStringLiteral("0"), serie));
    db::connections()
        .get(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], [INTRUCOES 1]) VALUES ('237', 'Protestar')"));
    bnc().execute(QStringLiteral("DELETE FROM SENHAS.MULTAS"));
    bnc().execute(QStringLiteral("INSERT INTO SENHAS.MULTAS ([MORA DIARIA], MULTA) VALUES (0.033, 2)"));
    bnc().database().executeNative(pg ? QStringLiteral("ANALYZE mestre1.\"contas a receber\"") : QStringLiteral("ANALYZE"));
  }
  ~Carteira() {
    ui::setDialogs(nullptr);
    db::connections().closeAll();
  }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
  int linhas(const QString& tabela) {
    return int(db::toInteger(
        db::connections().get(QStringLiteral("BNC3")).query(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).valueAt(0, 0)));
  }
};

// "Todas as Contas": the staging emptied, then the month's titles copied.
void todas(benchmark::State& state, db::Backend backend) {
  Carteira c(backend, 100000);
  for (auto _ : state) {
    const bool feito =
        common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("LIMPA_CONTAS")) &&
        common::executaprocedure(QStringLiteral("BNC"), QStringLiteral("TODAS_DO_PERIODO"),
                                 {QVariant(QDateTime(QDate(2026, 3, 1), QTime())), QVariant(QDateTime(QDate(2026, 3, 31), QTime()))});
    if (!feito || c.linhas(QStringLiteral("[CONTAS A RECEBER]")) != 100000) state.SkipWithError("the titles were not staged");
  }
}

// "Separar Pendentes": the banks copied, BOLETOS emptied and filled, the
// receivables marked printed (unmarked again between runs).
void pendentes(benchmark::State& state, db::Backend backend) {
  Carteira c(backend, 5000);
  for (auto _ : state) {
    common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("EXCLUI_BANCOS"));
    common::executaprocedure(QStringLiteral("BNC1"), QStringLiteral("ENVIAR_BANCOS_P_MESTRE1"));
    common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("Excluir_Boletos"));
    const int n = finance::separapendentes(c.bnc(), {});
    common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("BLOQUEAR_BOLETOS1"));
    if (n != 5000 || c.linhas(QStringLiteral("BOLETOS")) != 5000) state.SkipWithError("the slips were not staged");
    state.PauseTiming();
    c.bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET IMPRESSO = FALSE"));
    state.ResumeTiming();
  }
}

// The note's 12 instalments replaced on the service, the connection to it
// opened each time as the note form opens it.
void registro(benchmark::State& state, db::Backend backend) {
  Carteira c(backend, 12);
  const db::ServerSettings servico = benchsupport::freshDatabase(db::Backend::Postgres, c.dir.path());
  {
    auto d = db::Database::open(servico);
    d->createCatalog(QStringLiteral("quilmar_quilmar1"));
    d->executeNative(QStringLiteral(
        "CREATE TABLE \"quilmar_quilmar1\".\"titulosempresas\" (empresacnpj text, seunumero text, parcela integer, emp text, "
        "sacado text, cnpj text, endereco text, bairro text, cidade text, uf text, cep text, email text, telefone text, "
        "convenio text, ccedente text, digitoconta text, banco text, agencia text, conta text, carteira text, nossonumero text, "
        "nota text, emissao timestamp, vencimento timestamp, mora numeric(19,4), multa numeric(19,4), valor numeric(19,4), "
        "finalidade text, endemp text, vendedor text, prmen text, sgmen text, trmen text, referente text, "
        "\"forma pagamento\" text)"));
  }
  finance::EmpresaBoleto empresa;
  empresa.cnpj = Empresa;
  empresa.nome = QStringLiteral("EXTINTORES BRASA");
  const finance::AbreServico abre = [&]() -> const db::Connection& {
    return registers::bancoremoto().abre(servico, QStringLiteral("quilmar_quilmar1"));
  };
  // The codes of the note's receivables, as the staged titles carry them.
  QStringList contas;
  for (int n = 1; n <= 12; ++n) contas << QStringLiteral("500/%1").arg(n);
  for (auto _ : state) {
    const finance::RegistroBoletos r = finance::registraboletos(c.bnc(), db::connections().get(QStringLiteral("BNC1")), abre,
                                                                QStringLiteral("500"), {QStringLiteral("NOTAS"), true, contas},
                                                                empresa, {}, {});
    registers::bancoremoto().fecha();
    if (r.parcelas != 12) state.SkipWithError("the instalments were not registered");
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  finance::declareSchema(s);
  registers::declareSchema(s);
  security::declareSchema(s);
  fiscal::declareSchema(s);
  company::declareSchema(s);
  // The report catalogue's staging copy of the receivables, as it declares
  // it: emptied, filled and printed whole, so no index of its own.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"), QStringLiteral("mestre2"),
         db::Schema::CopyIndexes::None);
  finance::registerProcedures(db::procedures());
  reports::registerProcedures(db::procedures());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_TodasAsContas100000", todas);
  benchsupport::registerPerBackend("BM_SepararPendentes5000", pendentes);
  if (benchsupport::postgresNamed()) {
    auto* b = benchmark::RegisterBenchmark("BM_Registra12Parcelas/postgres",
                                           [](benchmark::State& st) { registro(st, db::Backend::Postgres); });
    b->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  return benchsupport::runBenchmarks();
}
