// The XML export of a month: 3,000 NF-e of 100 clients, each with its XML,
// signed XML and processed XML in its client folder, selected within the
// company and copied into the day's export folder (overwriting the last
// run's), embedded and on PostgreSQL.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench_server.h"
#include "fiscal/exportacao_record.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"

namespace {

// Times the way from database rows to files in the export folder. Base builds the notes and their
// files once per backend, then exportames loops over notasdoperiodo, whose list feeds
// exportanotas. Rows and files agree because both take their names from chave(n) and cliente(n),
// so a change to either helper moves the two together. Each pass is checked against Notas, which
// turns a selection that finds too little into a benchmark error instead of a fast time.
constexpr int Notas = 3000;
const QString Empresa = QStringLiteral("11222333000181");

// Builds a 44-character key: 27 fixed digits, n padded to nine, and eight closing digits. Note 7
// ends in 00000000710000000, so no two notes share a key.
QString chave(int n) {
  return QStringLiteral("352403112223330001815500100") + QString::number(n).rightJustified(9, u'0') +
         QStringLiteral("10000000").left(8);
}
// Clients cycle every 100 notes, 30 notes each: n = 0 and n = 100 both give 00001, n = 99 gives
// 00100.
QString cliente(int n) { return QString::number(n % 100 + 1).rightJustified(5, u'0'); }

struct Base {
  QTemporaryDir dir;
  QString pastanfe;
  QString exportacao;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    pastanfe = QDir(dir.path()).filePath(QStringLiteral("nfe"));
    exportacao = QDir(dir.path()).filePath(QStringLiteral("nfe15032024"));
    QDir().mkpath(exportacao);
    const QByteArray conteudo(6000, 'x');
    db::Transaction tx(bnc.database());
    // February 2024 has 29 days, so n % 29 keeps each issue date inside the period that exportames
    // selects: n = 28 falls on the 29th, n = 29 on the 1st again.
    for (int n = 0; n < Notas; ++n) {
      const QString k = chave(n);
      bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, chaveacesso, [DATA EMISSAO], cancelada, "
                                 "[CODIGO DO CLIENTE], cnpj) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {QString::number(n).rightJustified(6, u'0'), true, k,
                   QDateTime(QDate(2024, 2, 1).addDays(n % 29), QTime(n % 24, n % 60)), false, cliente(n), Empresa});
      const QDir pasta(QDir(pastanfe).filePath(QStringLiteral("cliente-") + cliente(n)));
      QDir().mkpath(pasta.path());
      for (const char* sufixo : {"-nfe.XML", "-nfe_assinado.XML", "-procNFe.XML"}) {
        QFile f(pasta.filePath(k + QLatin1String(sufixo)));
        if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
      }
    }
    tx.commit();
  }
  // Runs before dir is destroyed, so the connections are closed by the time the temporary folder
  // is removed.
  ~Base() { db::connections().closeAll(); }
};

void exportames(benchmark::State& state, db::Backend backend) {
  Base b(backend);
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  const db::SqlCondition filtro = db::companyFilter(Empresa);
  int ausentes = 0;
  for (auto _ : state) {
    const QList<fiscal::NotaExportada> notas = fiscal::notasdoperiodo(bnc, false, QDate(2024, 2, 1), QDate(2024, 2, 29), filtro);
    const fiscal::ResultadoExportacao r = fiscal::exportanotas(notas, false, {true, true, true}, b.pastanfe, b.exportacao,
                                                               [&ausentes](const QString&) { ++ausentes; });
    // Three files per note, so 9,000 copies are expected.
    if (notas.size() != Notas || r.copiados.size() != 3 * Notas || !r.falhas.isEmpty())
      state.SkipWithError("a note or a file is missing");
  }
  if (ausentes != 0) state.SkipWithError("a processed XML was reported missing");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_ExportaXml3000Nfe", exportames);
  return benchsupport::runBenchmarks();
}
