// The tax files on the embedded database: the Sintegra file of a month of
// 50,000 sales notes (under 2 s), and the REDF file of 5,000 sales notes
// of four item lines each (under 2 s), both written whole into a temporary
// data folder.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/redf/redf_record.h"
#include "fiscal/schema.h"
#include "fiscal/sintegra/sintegra_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "security/schema.h"

namespace {

const QString Cnpj = QStringLiteral("11222333000181");

// `notas` sales notes of client 00001 in March 2024, each with `linhas`
// item lines, the company's EMPRESA row and the state's rate.
struct Base {
  QTemporaryDir dir;

  Base(int notas, int linhas) {
    auto d = db::Database::open(benchsupport::freshDatabase(db::Backend::Sqlite, dir.path()));
    db::install(*d, db::schema(), {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("SENHAS")});
    const QString serie =
        QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)");
    d->executeNative(
        QStringLiteral("INSERT INTO mestre1.\"notas\" (\"numero da nota\", \"data emissao\", \"codigo do cliente\", "
                       "\"cpof\", \"natureza\", \"base calculo icms\", \"valor icms\", \"valor total da nota\", "
                       "\"valor total dos produtos\", \"valor total dos servicos\", \"valor desconto pecas\", "
                       "\"valor desconto servicos\", \"reter\", \"cancelada\", \"cnpj\", \"status\") "
                       "SELECT substr('000000' || g, -6), datetime('2024-03-01', '+' || (g % 31) || ' days', '+9 hours'), "
                       "'00001', '5102', 'VENDA', 1000, 180, 1234.56, 1234.56, 0, 0, 0, 0, 0, '%1', 0 FROM %2")
            .arg(Cnpj, serie.arg(notas)));
    d->executeNative(
        QStringLiteral("INSERT INTO mestre1.\"movimentos vendas\" (\"numero nota\", \"codigo do produto\", "
                       "\"descrição\", \"un\", \"quantidade\", \"valor unitário\", \"st\", \"alicota icms\", "
                       "\"total\") SELECT substr('000000' || ((g - 1) / %1 + 1), -6), 'P' || (g % %1), 'PÓ QUÍMICO 4 KG', "
                       "'UN', 2, 154.32, '000', 18, 308.64 FROM %2")
            .arg(linhas)
            .arg(serie.arg(notas * linhas)));
    d->executeNative(QStringLiteral(
        "INSERT INTO mestre1.\"cadastro de clientes\" (\"codigo do cliente\", \"cliente\", \"endereço\", \"bairro\", "
        "\"estado\", \"cidade\", \"cep\", \"ddd 1\", \"telefone 1\", \"cgc\", \"incestat\") VALUES ('00001', "
        "'CLIENTE PAULISTA', 'RUA A', 'CENTRO', 'SP', 'SANTOS', '11010-000', '13', '3222-1111', '11.444.777/0001-61', "
        "'110.042.490.114')"));
    d->executeNative(
        QStringLiteral(
            "INSERT INTO mestre1.\"empresa\" (\"nome\", \"cgc\", \"insc estadual\", \"cidade\", \"estado\", \"fax\", "
            "\"endereco\", \"numero\", \"bairro\", \"cep\", \"contato\", \"telefone\", \"padrao\") VALUES ('EXTINTORES MODELO "
            "LTDA', '%1', '110.042.490.114', 'SÃO PAULO', 'SP', '(11) 3333-4444', 'RUA DAS FLORES', '123', 'CENTRO', "
            "'01310-100', 'JOÃO', '(11) 3232-1000', 1)")
            .arg(Cnpj));
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"alicotas\" (\"estado\", \"alicota icms\") VALUES ('SP', 18)"));
    d->executeNative(QStringLiteral("ANALYZE"));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BANCSENHA", "SENHAS"}});
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().numeroempresas = 1;
  }
  ~Base() { db::connections().closeAll(); }
  const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
};

void BM_Sintegra50000Notas(benchmark::State& state) {
  Base b(50000, 0);
  fiscal::OpcoesSintegra o;
  o.inicio = QDate(2024, 3, 1);
  o.fim = QDate(2024, 3, 31);
  o.arquivo = QStringLiteral("RECE0324.TXT");
  o.modelo = QStringLiteral("01-Nota Fiscal, modelo 1");
  o.serie = QStringLiteral("000");
  o.convenio = QStringLiteral("3 - Convênio ICMS 76/03");
  fiscal::ResultadoSintegra r;
  qint32 registros50 = 0;
  for (auto _ : state) {
    fiscal::GeracaoSintegra g(b.bnc(), o, b.dir.path(), Cnpj, fiscal::filtroempresa(common::empresa()));
    r = g.executa();
    registros50 = g.arquivo.contagem.r50;
  }
  if (r.fim != fiscal::FimSintegra::Pronto) state.SkipWithError(qPrintable(r.mensagem));
  if (registros50 != 50000) state.SkipWithError("the notes were not all written");
}
BENCHMARK(BM_Sintegra50000Notas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Redf5000NotasDe4Linhas(benchmark::State& state) {
  Base b(5000, 4);
  fiscal::PedidoRedf p;
  p.periodo = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
  p.datainicial = QStringLiteral("01/03/2024");
  p.datafinal = QStringLiteral("31/03/2024");
  p.todas = true;
  p.versao = QStringLiteral("1.0");
  p.situacao = QStringLiteral("N");
  p.cnpjpadrao = QStringLiteral("11.111.111/0001-11");
  p.pastadados = b.dir.path();
  p.arquivo = QStringLiteral("redf01042024090000.TXT");
  fiscal::ResultadoRedf r;
  for (auto _ : state) {
    int passo = 0;
    r = fiscal::gravaredf(b.bnc(), p, passo);
  }
  if (r.parada != fiscal::ParadaRedf::Nenhuma) state.SkipWithError("the REDF file stopped before its end");
  QFile f(r.caminho);
  qsizetype itens = 0;
  if (f.open(QIODevice::ReadOnly))
    while (!f.atEnd()) itens += f.readLine().startsWith("30|");
  if (itens != 20000) state.SkipWithError("the item lines were not all written");
}
BENCHMARK(BM_Redf5000NotasDe4Linhas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  db::Schema& s = db::schema();
  fiscal::declareSchema(s);
  registers::declareSchema(s);
  company::declareSchema(s);
  purchasing::declareSchema(s);
  security::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
