// The Anexo P, embedded and on PostgreSQL (when TARVENDO_PG_PORT and the
// other TARVENDO_PG_ variables name a server): the figures of "Ok" over a
// workshop of 200,000 units, seals and CORPO ANEXO P included (under 1 s),
// and the annex workbook filled from the template (under 0.5 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "workshop/anexo_p_record.h"
#include "workshop/schema.h"

namespace {

// Two benchmarks share the Oficina fixture: figuras times the calculation and the rewriting of
// CORPO ANEXO P, while exportacao prepares those rows untimed and times only the workbook. Every
// unit's values derive from its number by modulo, in separate SQL for each backend that must stay
// equivalent, since the expected 40 rows depend on it. The schema has to be declared before any
// fixture is built, as Oficina installs its tables from it.
constexpr int Unidades = 200000;

// The fill spreads exits over 182 days from 1 January 2024, to 30 June; March takes the offsets 60
// to 90.
const workshop::PeriodoAnexoP Marco{QDate(2024, 3, 1), QDate(2024, 3, 31)};

workshop::TiposAnexoP tipos() {
  workshop::TiposAnexoP t;
  // The order matters: exportacao picks types by index, and the SQL fills use the same sequence
  // for the unit number modulo 10. The loop runs to t.size(), so there must be at least that many
  // names.
  const char* nomes[] = {"PQSBC", "PQSBCI", "PQSABC", "CO2", "AMPOLA", "AGUA", "AGUAI", "ESPUMA", "ESPUMAI", "N2"};
  for (size_t i = 0; i < t.size(); ++i) t[i] = QString::fromLatin1(nomes[i]);
  return t;
}

// The workshop, the Anexo P tables and the seal register on one backend:
// units of ten types and eight charges leaving over the first half of
// 2024, one in three sealed, one in four a recharge.
struct Oficina {
  QTemporaryDir dir;

  explicit Oficina(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3"), QStringLiteral("mestre4"), QStringLiteral("mestre5")});
    // The three keys lead to catalogs of one database; d is empty after the move, so the fill goes
    // through bnc4().
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}, {"BNC5", "mestre4"}, {"BNC6", "mestre5"}});
    db::Database& b = bnc4().database();
    // PostgreSQL arrays count from 1, hence 1 + g % 10: unit 10 gives PQSBC, as remainder 0 does
    // in the SQLite CASE.
    const QString tiposSql =
        QStringLiteral("(ARRAY['PQSBC','PQSBCI','PQSABC','CO2','AMPOLA','AGUA','AGUAI','ESPUMA','ESPUMAI','N2'])[1 + g % 10]");
    // The units' orders, twenty units each.
    if (backend == db::Backend::Postgres)
      b.executeNative(QStringLiteral("INSERT INTO mestre3.ordem (\"numero retirada\") "
                                     "SELECT lpad(g::text, 10, '0') FROM generate_series(0, %1) g")
                          .arg(Unidades / 20));
    else
      b.executeNative(QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM g WHERE n < ") +
                      QString::number(Unidades / 20) +
                      QStringLiteral(") INSERT INTO mestre3.ordem (\"numero retirada\") SELECT printf('%010d', n) FROM g"));
    // Unit g belongs to order g / 20: units 1 to 19 fall in order 0 and unit 200,000 alone in
    // order 10,000, so the orders above run from 0 to 10,000 inclusive. Unit 60, for example, is a
    // PQSBC of charge 5 in order 3, sealed as 60, leaving on 1 March, approved and recharged.
    if (backend == db::Backend::Postgres) {
      b.executeNative(QStringLiteral("INSERT INTO mestre3.\"nova hidro\" (\"ordem retirada\", tipo, \"capacidade normal\", "
                                     "\"numero do selo\", \"data saida\", aprovado, \"inspeçao\", recarga, teste, "
                                     "\"troca de agente\") SELECT lpad((g / 20)::text, 10, '0'), %1, 1 + g % 8, "
                                     "CASE WHEN g % 3 = 0 THEN g::text ELSE '' END, "
                                     "timestamp '2024-01-01' + (g % 182) * interval '1 day' + interval '10 hours', "
                                     "g % 17 <> 0, g % 13 = 0, g % 4 = 0, g % 8 = 0, g % 5 = 0 "
                                     "FROM generate_series(1, %2) g")
                          .arg(tiposSql, QString::number(Unidades)));
      // Refreshes the planner's statistics after the bulk load. PostgreSQL refuses VACUUM inside a
      // transaction block, so this fill cannot be wrapped in one.
      b.executeNative(QStringLiteral("VACUUM ANALYZE mestre3.\"nova hidro\""));
    } else {
      // The recursive query stands in for generate_series; integer division and the same
      // remainders give each unit the values it has on PostgreSQL.
      b.executeNative(
          QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < ") +
          QString::number(Unidades) +
          QStringLiteral(") "
                         "INSERT INTO mestre3.\"nova hidro\" (\"ordem retirada\", tipo, \"capacidade normal\", "
                         "\"numero do selo\", \"data saida\", aprovado, \"inspeçao\", recarga, teste, \"troca de agente\") "
                         "SELECT printf('%010d', n / 20), "
                         "CASE n % 10 WHEN 0 THEN 'PQSBC' WHEN 1 THEN 'PQSBCI' WHEN 2 THEN 'PQSABC' WHEN 3 THEN 'CO2' "
                         "WHEN 4 THEN 'AMPOLA' WHEN 5 THEN 'AGUA' WHEN 6 THEN 'AGUAI' WHEN 7 THEN 'ESPUMA' WHEN 8 THEN 'ESPUMAI' "
                         "ELSE 'N2' END, 1 + n % 8, CASE WHEN n % 3 = 0 THEN CAST(n AS TEXT) ELSE '' END, "
                         "strftime('%Y-%m-%d 10:00:00', '2024-01-01', '+' || (n % 182) || ' days'), "
                         "n % 17 <> 0, n % 13 = 0, n % 4 = 0, n % 8 = 0, n % 5 = 0 FROM g"));
      b.executeNative(QStringLiteral("ANALYZE"));
    }
  }
  // The connections close before dir, destroyed after this body, deletes the database files.
  ~Oficina() { db::connections().closeAll(); }
  const db::Connection& bnc4() { return db::connections().get(QStringLiteral("BNC4")); }
  const db::Connection& bnc5() { return db::connections().get(QStringLiteral("BNC5")); }
  const db::Connection& bnc6() { return db::connections().get(QStringLiteral("BNC6")); }
};

// What "Ok" computes and writes: the seals, the maintenances and agent,
// CORPO ANEXO P rebuilt.
void figuras(benchmark::State& state, db::Backend backend) {
  Oficina o(backend);
  const workshop::TiposAnexoP t = tipos();
  // Declared outside the loop so that the last pass's figures can be reported and checked after
  // timing ends.
  size_t linhas = 0;
  qint64 selos = 0;
  for (auto _ : state) {
    selos = workshop::calculaselos(o.bnc4(), o.bnc6(), Marco).usados;
    const workshop::ManutencoesAnexoP m = workshop::calculamanutencoes(o.bnc4(), Marco, t);
    workshop::gravacorpo(o.bnc5(), m.linhas);
    linhas = m.linhas.size();
  }
  // Ten types of four charges each (the type and the charge follow the
  // unit's number modulo 10 and 8); a third of March's approved units sealed.
  state.counters["linhas"] = double(linhas);
  state.counters["selos"] = double(selos);
  // Ten types and eight charges make only 40 pairs, not 80, because both remainders share the
  // unit's parity: PQSBC units are even and get charges 1, 3, 5 and 7. The seal count only has to
  // be above zero.
  if (linhas != 40 || selos == 0) state.SkipWithError("the figures are wrong");
}

// The workbook filled from the rows of the last run's lists.
void exportacao(benchmark::State& state, db::Backend backend) {
  Oficina o(backend);
  const workshop::TiposAnexoP t = tipos();
  // The fontecorpo queries below read this table, so it must be filled first.
  workshop::gravacorpo(o.bnc5(), workshop::calculamanutencoes(o.bnc4(), Marco, t).linhas);
  // Twelve adjoining lots of 1,000 seals, 1 to 1000 up to 11001 to 12000, issued in February but
  // bought from 1 to 12 March, inside the period.
  for (int i = 0; i < 12; ++i)
    o.bnc6().execute(QStringLiteral("INSERT INTO [aquisicao selos] (nota, [data emissao], inicial, final, [data compra]) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {QString::number(i), QDate(2024, 2, 1 + i), QString::number(i * 1000 + 1), QString::number(i * 1000 + 1000),
                      QDateTime(QDate(2024, 3, 1 + i), QTime(9, 0))});
  const auto lista = [](const db::Connection& c, const workshop::FonteAnexoP& f) { return c.query(f.sql, f.params); };
  const db::RecordSet lotes = lista(o.bnc6(), workshop::fontecomprasselos(Marco));
  // Types 0 and 1, PQSBC and PQSBCI, share one list, as AGUA and AGUAI do below.
  const db::RecordSet pqs1 = lista(o.bnc5(), workshop::fontecorpo({t[0], t[1]}));
  const db::RecordSet pqsabc1 = lista(o.bnc5(), workshop::fontecorpo({t[2]}));
  const db::RecordSet co21 = lista(o.bnc5(), workshop::fontecorpo({t[3]}));
  const db::RecordSet agua = lista(o.bnc5(), workshop::fontecorpo({t[5], t[6]}));
  workshop::DadosAnexoP d;
  d.empresa = QStringLiteral("OFICINA DE EXTINTORES LTDA");
  d.cnpj = QStringLiteral("12.345.678/0001-90");
  d.hoje = QDate(2024, 4, 2);
  d.periodo = Marco;
  d.usados = QStringLiteral("5000");
  d.inutilizados = QStringLiteral("12");
  // The lowest and highest multiples of 3 up to 200,000, the ends of the seal numbers the fill
  // gives over the whole half year, not March's own.
  d.seloinicial = QStringLiteral("3");
  d.selofinal = QStringLiteral("199998");
  d.consumidobc = d.descartebc = QStringLiteral("1234,5");
  // Only addresses are stored, so the record sets must outlive every gravaanexop call that uses d.
  d.lotes = &lotes;
  d.pqs1 = &pqs1;
  d.pqsabc1 = &pqsabc1;
  d.co21 = &co21;
  d.agua = &agua;
  QTemporaryDir saida;
  // The template is read from the source tree, which must therefore be present when the benchmark
  // runs.
  const QString modelo = QStringLiteral(TARVENDO_SOURCE_DIR "/templates/anexo_p.xlsx");
  for (auto _ : state) workshop::gravaanexop(modelo, saida.path(), d);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_AnexoPOk200000Unidades", figuras, 5);
  benchsupport::registerPerBackend("BM_AnexoPExportacao", exportacao, 10);
  return benchsupport::runBenchmarks();
}
