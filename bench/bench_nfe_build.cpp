// The NF-e build of saved notes, file written and note marked, embedded
// and on PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_
// variables name a server): a note of 990 items under 300 ms, and notes of
// 10 items, their documents alone and with the file and the mark, beside
// their floors: the reading of the note alone, the same elements written by
// a bare QXmlStreamWriter, and the same file and columns written by a bare
// QSaveFile and UPDATE, which the note with its file and mark takes within
// 1.5 times of (the ratio printed after the run). A note dated 2027 carries
// the IBS and CBS groups: its 990 items within 1.3 times the same note
// dated 2025, which carries none, and its 10 items within 1.5 times the
// file and mark written bare plus the note's own reading.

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
    benchsupport::printRatio(times, "a note of 990 items dated 2027, with the IBS and CBS groups, against the same note dated 2025 (" +
                                        std::string(sufixo) + ')',
                             "BM_Nfe990Itens2027" + s, "BM_Nfe990Itens2025" + s, 1.3);
    benchsupport::printRatio(times,
                             "a note of 10 items dated 2027 built, its file written and the note marked, against the file and "
                             "columns written bare plus the note's reading (" + std::string(sufixo) + ')',
                             "BM_Nfe10Itens2027" + s, std::vector<std::string>{"BM_GravacaoCruaNfe10Itens" + s,
                                                                               "BM_LeituraNfe10Itens2027" + s},
                             1.5);
  }
  return benchsupport::finish(reporter);
}
