// The NF-e build of saved notes, file written and note marked, embedded
// and on PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_
// variables name a server): a note of 990 items under 300 ms, and notes of
// 10 items, their documents alone and with the file and the mark, beside
// their floors: the reading of the note alone, the same elements written by
// a bare QXmlStreamWriter, and the same file and columns written by a bare
// QSaveFile and UPDATE, which the note with its file and mark takes within
// 1.5 times of (the ratio printed after the run). A note dated 2027 carries
// the IBS and CBS groups: its 990 items within 1.3 times the same note
// dated 2025, which carries none, plus what the groups add that no build
// can leave out (one reading of its document, one bare write of its lines'
// figures), and its 10 items within 1.5 times the file and mark written
// bare plus the note's own reading.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

#include "bench_nfe_base.h"
#include "bench_ratio.h"
#include "bench_run.h"
#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/schema.h"
#include "platform/db/schema.h"
#include "platform/xml/document.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "support/scripted_dialogs.h"

namespace {

using benchnfe::Base;

void verifica(benchmark::State& state, const Base& b, const fiscal::GeracaoNfe& g) {
  if (!b.dialogs.shown().isEmpty())
    state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  else if (g.resultado != 1)
    state.SkipWithError("the note was not generated");
}

const QDate SemGrupos(2025, 3, 14);
const QDate ComGrupos(2027, 3, 15);

void gera(benchmark::State& state, db::Backend backend, int itens, const QDate& dia) {
  Base b(backend, itens, dia);
  fiscal::GeracaoNfe g;
  for (auto _ : state) g = b.gera(QStringLiteral("000001"));
  verifica(state, b, g);
  // The groups are there exactly on the note of their date.
  QFile f(g.arquivo);
  if (g.resultado == 1 && f.open(QIODevice::ReadOnly) && f.readAll().contains("<IBSCBS>") != (dia >= ComGrupos))
    state.SkipWithError("the note's IBS and CBS groups are not those of its date");
}

void grande(benchmark::State& state, db::Backend backend) { gera(state, backend, 990, QDate(2024, 3, 15)); }
void grande2025(benchmark::State& state, db::Backend backend) { gera(state, backend, 990, SemGrupos); }
void grande2027(benchmark::State& state, db::Backend backend) { gera(state, backend, 990, ComGrupos); }
void pequenas(benchmark::State& state, db::Backend backend) { gera(state, backend, 10, QDate(2024, 3, 15)); }
void pequenas2027(benchmark::State& state, db::Backend backend) { gera(state, backend, 10, ComGrupos); }

// The document alone: the note read and built, no file and no mark, so
// no write transaction and no new file.
void documentos(benchmark::State& state, db::Backend backend) {
  Base b(backend, 10);
  std::optional<QString> d;
  for (auto _ : state) d = b.documento();
  if (!b.dialogs.shown().isEmpty())
    state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  else if (!d)
    state.SkipWithError("the document was not built");
}

// The floor of the document's reading: the saved note read from its
// tables (header, company, client and items, and on a note dated 2027 their
// classifications), nothing built.
void leituras(benchmark::State& state, db::Backend backend, const QDate& dia, int itens = 10) {
  Base b(backend, itens, dia);
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  std::optional<fiscal::NotaNfe> n;
  for (auto _ : state) n = fiscal::lenotanfe(bnc, 3, QStringLiteral("000001"), common::empresa());
  if (!n || n->itens.size() != std::size_t(itens)) state.SkipWithError("the note was not read");
}
void leituras2024(benchmark::State& state, db::Backend backend) { leituras(state, backend, QDate(2024, 3, 15)); }
void leituras2027(benchmark::State& state, db::Backend backend) { leituras(state, backend, ComGrupos); }
void leituras990(benchmark::State& state, db::Backend backend) { leituras(state, backend, SemGrupos, 990); }
void leituras9902027(benchmark::State& state, db::Backend backend) { leituras(state, backend, ComGrupos, 990); }

// The floor of the document's writing: the same elements, attributes and
// texts as the built document, written by a bare QXmlStreamWriter.
void escritor(benchmark::State& state, db::Backend backend) {
  Base b(backend, 10);
  const std::optional<QString> d = b.documento();
  if (!d) return state.SkipWithError("the document was not built");
  struct Passo {
    QXmlStreamReader::TokenType tipo;
    QString nome, texto;
    QXmlStreamAttributes atributos;
  };
  std::vector<Passo> passos;
  QXmlStreamReader leitor(*d);
  while (!leitor.atEnd()) {
    const QXmlStreamReader::TokenType t = leitor.readNext();
    if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::EndElement || t == QXmlStreamReader::Characters)
      passos.push_back({t, leitor.name().toString(), leitor.text().toString(), leitor.attributes()});
  }
  QString saida;
  for (auto _ : state) {
    saida.clear();
    QXmlStreamWriter w(&saida);
    for (const Passo& p : passos) {
      if (p.tipo == QXmlStreamReader::StartElement) {
        w.writeStartElement(p.nome);
        w.writeAttributes(p.atributos);
      } else if (p.tipo == QXmlStreamReader::EndElement) {
        w.writeEndElement();
      } else {
        w.writeCharacters(p.texto);
      }
    }
    benchmark::DoNotOptimize(saida);
  }
  if (saida.size() < d->size() / 2) state.SkipWithError("the floor wrote less than the document");
}

// The floor of the file and the mark: the built note's bytes written by a
// bare QSaveFile into the client's folder and the same three columns set
// by one bare UPDATE, as the build writes them, nothing built.
void gravacoes(benchmark::State& state, db::Backend backend) {
  Base b(backend, 10);
  const fiscal::GeracaoNfe g = b.gera(QStringLiteral("000001"));
  if (g.resultado != 1) return state.SkipWithError("the note was not generated");
  QFile lido(g.arquivo);
  if (!lido.open(QIODevice::ReadOnly)) return state.SkipWithError("the note's file was not written");
  const QByteArray bytes = lido.readAll();
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  const QString update = QStringLiteral(
      "UPDATE NOTAS SET nfegerada = ?, CHAVEACESSO = ?, codebarra = ? WHERE [NUMERO DA NOTA] = ? AND status = ?");
  const db::Params valores{true, g.chave, QStringLiteral("codigo de barras"), QStringLiteral("000001"), true};
  for (auto _ : state) {
    QSaveFile f(g.arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
      return state.SkipWithError("the file was not written");
    if (bnc.execute(update, valores) != 1) return state.SkipWithError("the note was not marked");
  }
}

// The fair floor of the note dated 2027 beside the same note dated 2025:
// what its groups add that no build can leave out, one reading of its
// document by the program's XML reader (as its own check reads it) and one
// write of its lines' nine figures as one bare statement, rolled back.
void leituraxml2027(benchmark::State& state, db::Backend backend) {
  Base b(backend, 990, ComGrupos);
  const fiscal::GeracaoNfe g = b.gera(QStringLiteral("000001"));
  QFile f(g.arquivo);
  if (g.resultado != 1 || !f.open(QIODevice::ReadOnly)) return state.SkipWithError("the note was not generated");
  const QByteArray bytes = f.readAll();
  for (auto _ : state) {
    const xml::Document d = xml::Document::read(bytes);
    benchmark::DoNotOptimize(&d);
  }
}

void figuras2027(benchmark::State& state, db::Backend backend) {
  Base b(backend, 990, ComGrupos);
  db::Database& d = db::connections().get(QStringLiteral("BNC")).database();
  static const char* const Colunas[] = {"cst ibs cbs", "cclasstrib ibs cbs", "vbcibscbs", "pibsuf", "vibsuf",
                                        "pibsmun",     "vibsmun",            "pcbs",      "vcbs"};
  const bool pg = backend == db::Backend::Postgres;
  QStringList sets;
  for (std::size_t c = 0; c < std::size(Colunas); ++c)
    sets << QStringLiteral("%1 = v.c%2").arg(db::quoteIdentifier(QString::fromLatin1(Colunas[c]))).arg(c + 1);
  QString sql;
  db::Params p;
  if (pg) {
    // Each column's figures as one array, as the server's road binds them.
    QStringList ids, cst, classe, base, pc, valor;
    for (int i = 1; i <= 990; ++i) {
      ids << QString::number(i);
      cst << QStringLiteral("000");
      classe << QStringLiteral("000001");
      base << QStringLiteral("8.20");
      pc << QStringLiteral("0.05");
      valor << QStringLiteral("0.41");
    }
    const auto lista = [](const QStringList& l) { return u'{' + l.join(u',') + u'}'; };
    p << lista(ids) << lista(cst) << lista(classe) << lista(base) << lista(pc) << lista(valor) << lista(pc) << lista(valor)
      << lista(pc) << lista(valor);
    sql = QStringLiteral("UPDATE mestre1.\"movimentos vendas\" SET %1 FROM (SELECT unnest(CAST(? AS bigint[])) AS id, "
                         "unnest(CAST(? AS text[])) AS c1, unnest(CAST(? AS text[])) AS c2, unnest(CAST(? AS numeric[])) AS c3, "
                         "unnest(CAST(? AS float8[])) AS c4, unnest(CAST(? AS numeric[])) AS c5, unnest(CAST(? AS float8[])) AS c6, "
                         "unnest(CAST(? AS numeric[])) AS c7, unnest(CAST(? AS float8[])) AS c8, unnest(CAST(? AS numeric[])) AS c9) v "
                         "WHERE \"movimentos vendas\".id = v.id AND \"numero nota\" = '000001' AND status")
              .arg(sets.join(QStringLiteral(", ")));
  } else {
    QStringList linhas;
    for (int i = 1; i <= 990; ++i) {
      linhas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      p << i << QStringLiteral("000") << QStringLiteral("000001") << 8.2 << 0.05 << 0.41 << 0.05 << 0.41 << 11.2 << 0.92;
    }
    sql = QStringLiteral("WITH v(id, c1, c2, c3, c4, c5, c6, c7, c8, c9) AS (VALUES %1) UPDATE mestre1.\"movimentos vendas\" "
                         "SET %2 FROM v WHERE \"movimentos vendas\".id = v.id AND \"numero nota\" = '000001' AND status")
              .arg(linhas.join(QStringLiteral(", ")), sets.join(QStringLiteral(", ")));
  }
  for (auto _ : state) {
    db::Transaction tx(d, db::Transaction::AllOrNothing);
    d.executeNative(sql, p);
    tx.rollback();
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  company::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_Nfe990Itens", grande, 10);
  benchsupport::registerPerBackend("BM_Nfe10Itens", pequenas, 500);
  benchsupport::registerPerBackend("BM_DocumentoNfe10Itens", documentos, 1000);
  benchsupport::registerPerBackend("BM_LeituraNfe10Itens", leituras2024, 1000);
  benchsupport::registerPerBackend("BM_Nfe990Itens2025", grande2025, 10);
  benchsupport::registerPerBackend("BM_Nfe990Itens2027", grande2027, 10);
  benchsupport::registerPerBackend("BM_Nfe10Itens2027", pequenas2027, 500);
  benchsupport::registerPerBackend("BM_LeituraNfe10Itens2027", leituras2027, 1000);
  benchsupport::registerPerBackend("BM_LeituraNfe990Itens2025", leituras990, 20);
  benchsupport::registerPerBackend("BM_LeituraNfe990Itens2027", leituras9902027, 20);
  benchsupport::registerPerBackend("BM_LeituraXmlNfe990Itens2027", leituraxml2027, 10);
  benchsupport::registerPerBackend("BM_FigurasNfe990Itens2027", figuras2027, 10);
  benchsupport::registerPerBackend("BM_EscritorXmlNfe10Itens", escritor, 1000);
  benchsupport::registerPerBackend("BM_GravacaoCruaNfe10Itens", gravacoes, 500);
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [backend, sufixo] : benchsupport::backends())
    benchsupport::printRatio(times, std::string("a note of 10 items built, its file written and the note marked, against the file and columns "
                                                "written bare (") + sufixo + ')',
                             std::string("BM_Nfe10Itens/") + sufixo, std::string("BM_GravacaoCruaNfe10Itens/") + sufixo, 1.5);
  for (const auto& [backend, sufixo] : benchsupport::backends()) {
    const std::string s = std::string("/") + sufixo;
    benchsupport::printRatio(times,
                             "a note of 990 items dated 2027, with the IBS and CBS groups, against the same note dated 2025 plus "
                             "one reading of its document and one bare write of its lines' figures (" + std::string(sufixo) + ')',
                             "BM_Nfe990Itens2027" + s,
                             std::vector<std::string>{"BM_Nfe990Itens2025" + s, "BM_LeituraXmlNfe990Itens2027" + s,
                                                      "BM_FigurasNfe990Itens2027" + s},
                             1.3);
    benchsupport::printRatio(times,
                             "a note of 10 items dated 2027 built, its file written and the note marked, against the file and "
                             "columns written bare plus the note's reading (" + std::string(sufixo) + ')',
                             "BM_Nfe10Itens2027" + s, std::vector<std::string>{"BM_GravacaoCruaNfe10Itens" + s,
                                                                               "BM_LeituraNfe10Itens2027" + s},
                             1.5);
  }
  return benchsupport::finish(reporter);
}
