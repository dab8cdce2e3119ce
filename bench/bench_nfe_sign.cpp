// The signature of NF-e documents with an A1 key made by openssl in the
// setup: a built note of 990 items signed (target under 150 ms), and
// notes of 10 items built from the database and signed, at 500 a second
// or more (2 ms each), embedded and on PostgreSQL (when TARVENDO_PG_PORT
// and the other TARVENDO_PG_ variables name a server).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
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
#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfe/certificado.h"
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

  // The note's document, built from the database.
  std::optional<QString> documento() const {
    fiscal::EscolhasNfe e;
    e.fusohorario = QStringLiteral("-03:00");
    e.finalidade = QStringLiteral("1-NF-e normal;");
    e.codigo = QStringLiteral("00001");
    return fiscal::documentodanota(db::connections().get(QStringLiteral("BNC")), 3, QStringLiteral("000001"), e);
  }
};

// A self-signed A1 certificate made once for the run.
const nfe::Certificado& certificado() {
  static QTemporaryDir dir;
  static const nfe::Certificado c = [] {
    const QString senha = QStringLiteral("bench");
    const QList<QStringList> passos = {
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "a1.key", "-out", "a1.pem", "-days", "2", "-subj",
         "/C=BR/O=Bench/CN=EXTINTORES MODELO LTDA:11111111000111"},
        {"pkcs12", "-export", "-inkey", "a1.key", "-in", "a1.pem", "-out", "a1.pfx", "-passout", "pass:" + senha},
    };
    for (const QStringList& a : passos) {
      QProcess p;
      p.setWorkingDirectory(dir.path());
      p.start(QStringLiteral("openssl"), a);
      if (!p.waitForFinished(60000) || p.exitCode() != 0) return nfe::Certificado();
    }
    return nfe::Certificado::abre(QDir(dir.path()).filePath(QStringLiteral("a1.pfx")), senha, QDateTime::currentDateTime());
  }();
  return c;
}

// The signature alone of a built note.
void assinaitens(benchmark::State& state, db::Backend backend, int itens) {
  if (!certificado().aberto()) return state.SkipWithError("no certificate");
  Base b(backend, itens);
  const std::optional<QString> d = b.documento();
  if (!d) return state.SkipWithError("the document was not built");
  const QByteArray xml = d->toUtf8();
  nfe::Assinado a;
  for (auto _ : state) a = nfe::assina(xml, "infNFe", certificado());
  if (a.status != 0) state.SkipWithError(qPrintable(a.mensagem));
}

void assina990(benchmark::State& state, db::Backend backend) { assinaitens(state, backend, 990); }
void assina10(benchmark::State& state, db::Backend backend) { assinaitens(state, backend, 10); }

// A note of 10 items built from the database and signed.
void constroiassina10(benchmark::State& state, db::Backend backend) {
  if (!certificado().aberto()) return state.SkipWithError("no certificate");
  Base b(backend, 10);
  nfe::Assinado a;
  a.status = -1;
  for (auto _ : state) {
    const std::optional<QString> d = b.documento();
    if (d) a = nfe::assina(d->toUtf8(), "infNFe", certificado());
  }
  if (!b.dialogs.shown().isEmpty())
    state.SkipWithError(qPrintable(b.dialogs.shown().last().text));
  else if (a.status != 0)
    state.SkipWithError(a.status < 0 ? "the document was not built" : qPrintable(a.mensagem));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  company::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_AssinaNfe990Itens", assina990, 20);
  benchsupport::registerPerBackend("BM_AssinaNfe10Itens", assina10, 500);
  benchsupport::registerPerBackend("BM_ConstroiEAssinaNfe10Itens", constroiassina10, 500);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
