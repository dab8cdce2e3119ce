// The NF-e build of saved notes, file written and note marked, embedded
// and on PostgreSQL (when TARVENDO_PG_PORT and the other TARVENDO_PG_
// variables name a server): a note of 990 items under 300 ms, and notes of
// 10 items at 1,000 a second or more (1 ms each), their documents alone and
// with the file and the mark.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "support/scripted_dialogs.h"

namespace {

const QString Cnpj = QStringLiteral("11.111.111/0001-11");

struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  Base(db::Backend backend, int itens) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}});
    const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
    bnc.execute(QStringLiteral("INSERT INTO EMPRESA (NOME, ENDERECO, numero, BAIRRO, CIDADE, ESTADO, TELEFONE, CEP, CGC, "
                               "[INSC ESTADUAL], iestST, [codigo municipio], cnae) VALUES ('EXTINTORES MODELO LTDA', "
                               "'RUA DAS FLORES', '100', 'CENTRO', 'SAO PAULO', 'SP', '(11)3456-7890', '01001-000', ?, "
                               "'110.042.490.114', '0', '3550308', '4789-0/99')"),
                {Cnpj});
    bnc.execute(
        QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], numero, bairro, "
                       "[codigo municipio], cidade, estado, cep, CGC, INCESTAT) VALUES ('00001', 'CLIENTE TESTE LTDA', "
                       "'AV PAULISTA', '1000', 'BELA VISTA', '3550308', 'SAO PAULO', 'SP', '01310-100', "
                       "'12.345.678/0001-95', '123.456.789.110')"));
    bnc.execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA) VALUES ('5102')"));
    ui::setDialogs(&dialogs);
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().numeroempresas = 1;
    common::empresa().ufempresa = QStringLiteral("SP");
    common::empresa().cidadeemitente = QStringLiteral("SAO PAULO");
    common::empresa().crtempresa = QStringLiteral("3");
    core::startup().pastadados = dir.path();
    nota(bnc, QStringLiteral("000001"), itens);
  }
  ~Base() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }

  // A saved NF-e of that number with its items of 18% ICMS.
  static void nota(const db::Connection& bnc, const QString& numero, int itens) {
    const QDateTime quando(QDate(2024, 3, 15), QTime(10, 0));
    bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, [CODIGO DO CLIENTE], [DATA EMISSAO], [DATA SAIDA], "
                               "CPOF, NATUREZA, saida, serienfe, finalidade, [VALOR TOTAL DA NOTA], [VALOR TOTAL DOS PRODUTOS], "
                               "[BASE CALCULO ICMS], [VALOR ICMS], [FRETE POR CONTA]) VALUES (?, TRUE, '00001', ?, ?, '5102', "
                               "'VENDA', TRUE, '1', 1, ?, ?, ?, ?, '2')"),
                {numero, quando, quando, 10 * itens, 10 * itens, 10 * itens, 1.8 * itens});
    for (int i = 1; i <= itens; ++i)
      bnc.execute(
          QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, "
                         "un, QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], bcicm, valoricms, ST, bcicmsst, pericmsst, "
                         "valoricmsst, SERVICO, status) "
                         "VALUES (?, ?, ?, '84241000', '5102', 'UN', 1, 10, 10, 18, 10, 1.8, '00', 0, 0, 0, FALSE, TRUE)"),
          {numero, QStringLiteral("P%1").arg(i), QStringLiteral("EXTINTOR PO QUIMICO %1").arg(i)});
  }

  fiscal::GeracaoNfe gera(const QString& numero) {
    fiscal::EscolhasNfe e;
    e.fusohorario = QStringLiteral("-03:00");
    e.finalidade = QStringLiteral("1-NF-e normal;");
    e.codigo = QStringLiteral("00001");
    return fiscal::geraxmlnfe(db::connections().get(QStringLiteral("BNC")), 3, numero, e, dir.filePath(QStringLiteral("nfe")));
  }
};

void verifica(benchmark::State& state, const Base& b, const fiscal::GeracaoNfe& g) {
  if (!b.dialogs.shown().isEmpty())
    state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  else if (g.resultado != 1)
    state.SkipWithError("the note was not generated");
}

void grande(benchmark::State& state, db::Backend backend) {
  Base b(backend, 990);
  fiscal::GeracaoNfe g;
  for (auto _ : state) g = b.gera(QStringLiteral("000001"));
  verifica(state, b, g);
}

void pequenas(benchmark::State& state, db::Backend backend) {
  Base b(backend, 10);
  fiscal::GeracaoNfe g;
  for (auto _ : state) g = b.gera(QStringLiteral("000001"));
  verifica(state, b, g);
}

// The document alone: the note read and built, no file and no mark, so
// no write transaction and no new file.
void documentos(benchmark::State& state, db::Backend backend) {
  Base b(backend, 10);
  fiscal::EscolhasNfe e;
  e.fusohorario = QStringLiteral("-03:00");
  e.finalidade = QStringLiteral("1-NF-e normal;");
  e.codigo = QStringLiteral("00001");
  std::optional<QString> d;
  for (auto _ : state) d = fiscal::documentodanota(db::connections().get(QStringLiteral("BNC")), 3, QStringLiteral("000001"), e);
  if (!b.dialogs.shown().isEmpty())
    state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  else if (!d)
    state.SkipWithError("the document was not built");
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
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
