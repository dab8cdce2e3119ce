// The seal annex's Anexo O over a month of 2,000 orders and 40,000 units,
// embedded and on PostgreSQL (when TARVENDO_PG_PORT and the other
// TARVENDO_PG_ variables name a server): the work table emptied, the
// orders and their types staged in one transaction, the rows read back and
// the file written (under 2 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "workshop/anexo_o_file.h"
#include "workshop/schema.h"
#include "workshop/seal_annex_record.h"

namespace {

// Oficina fills one month of orders and units once per benchmark, then each timed pass of anexo
// rebuilds the work table from them, reads it back and writes the text file. The expected row
// count is exactly Ordens, so the fill must keep every order inside the period queried. Types,
// approvals and seals all follow from the order and unit numbers, which makes each run's data the
// same.
constexpr int Ordens = 2000;
constexpr int PorOrdem = 20;

// The fill picks a type with n % 13, so that divisor must change with the length of this list.
const char* const Tipos[] = {"AG",     "AP",   "CO2",   "PQS ABC", "PQSABC", "PQS",   "PQSBC",
                             "PQS BC", "PQSI", "FM200", "ESA",     "N2",     "HALLON"};

// January 2025: each order left on one of its days with twenty units of
// mixed types, one in ten not approved and one in twenty only inspected.
struct Oficina {
  QTemporaryDir dir;

  explicit Oficina(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}});
    const db::Connection& bnc4 = db::connections().get(QStringLiteral("BNC4"));
    db::Transaction t(*db::connections().database());
    // One statement inserts an order's twenty units: 20 groups of 7 placeholders, 140 values,
    // which must be appended to p in this column order.
    QString unidades = QStringLiteral(
        "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO DO CLIENTE], TIPO, APROVADO, PRODUCAO, "
        "[INSPEÇAO]) VALUES ");
    for (int u = 0; u < PorOrdem; ++u)
      unidades += (u ? QStringLiteral(", ") : QString()) + QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
    for (int o = 0; o < Ordens; ++o) {
      // Order 900 becomes 0000100900: the client part repeats after 900 orders, the second part
      // keeps the number unique.
      const QString numero = QStringLiteral("%1%2").arg(o % 900 + 1, 5, 10, QChar(u'0')).arg(o, 5, 10, QChar(u'0'));
      // Each order takes twenty consecutive seals: order 0 has 100000 to 100019, order 1,999 ends
      // at 139999, the upper bound given to selos in anexo.
      const qint64 selo = 100000 + qint64(o) * PorOrdem;
      bnc4.execute(
          QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [NOME DO CLIENTE], [DATA SAIDA], [NF SAIDA], "
                         "[SELO INICIAL], [SELO FINAL], [NUMERO ORDEM], [producao p1]) VALUES (?, ?, ?, ?, ?, ?, ?, FALSE)"),
          {numero, QStringLiteral("CLIENTE %1").arg(o % 900), QDateTime(QDate(2025, 1, 1 + o % 31), QTime(10, 0)),
           QString::number(5000 + o), QString::number(selo), QString::number(selo + PorOrdem - 1), QString::number(o)});
      db::Params p;
      for (int u = 0; u < PorOrdem; ++u) {
        // Unit 10 is unapproved but not inspected, unit 20 is both; the inspected units are thus
        // always among the unapproved ones.
        const int n = o * PorOrdem + u;
        p << numero << QStringLiteral("E%1").arg(u) << numero.left(5) << QString::fromLatin1(Tipos[n % 13]) << (n % 10 != 0)
          << false << (n % 20 == 0);
      }
      bnc4.execute(unidades, p);
    }
    t.commit();
  }
  // Closes the database before dir removes its files.
  ~Oficina() { db::connections().closeAll(); }
};

void anexo(benchmark::State& state, db::Backend backend) {
  Oficina o(backend);
  const db::Connection& bnc4 = db::connections().get(QStringLiteral("BNC4"));
  const workshop::PeriodoAnexo periodo{QDate(2025, 1, 1), QDate(2025, 1, 31)};
  const workshop::SelosDoPainel selos{QStringLiteral("1"),      QStringLiteral("99999"), QStringLiteral("100000"),
                                      QStringLiteral("139999"), QStringLiteral("60000"), QStringLiteral("99999")};
  workshop::CabecalhoAnexoO cabecalho;
  cabecalho.datainicial = QStringLiteral("01/01/2025");
  cabecalho.datafinal = QStringLiteral("31/01/2025");
  const QString caminho = o.dir.filePath(workshop::nomeanexoo(periodo.inicio, periodo.fim));
  for (auto _ : state) {
    db::Transaction t(*db::connections().database());
    // Starting from an empty table keeps the count below that of this pass alone.
    bnc4.execute(QStringLiteral("DELETE FROM [QUANTIDADE DE PRODUCAO]"));
    workshop::encheordensanexo(bnc4, periodo);
    workshop::tiposefaixasanexo(bnc4, periodo, selos);
    t.commit();
    const QList<workshop::LinhaAnexoO> linhas = workshop::leanexoo(bnc4);
    // One row is expected per order, not per unit.
    if (linhas.size() != Ordens) state.SkipWithError("orders are missing");
    // A true result means failure; every pass writes to the same path.
    if (workshop::gravaanexoo(caminho, workshop::textoanexoo(cabecalho, linhas))) state.SkipWithError("file not written");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_AnexoO2000Ordens40000Unidades", anexo);
  return benchsupport::runBenchmarks();
}
