#pragma once
// The saved NF-e the NF-e benchmarks build and sign: a fresh database
// with the issuing company, a client, the nature and a note of that many
// items of 18% ICMS, of products in the register, embedded or on
// PostgreSQL. A note dated from the day the IBS and CBS groups begin
// carries them: the nature classified as a plain taxed sale, the CBS rate
// of 2027 typed.

#include <QDateTime>
#include <QTemporaryDir>
#include <optional>

#include "bench_server.h"
#include "common/avisos.h"
#include "common/issuing_company.h"
#include "core/startup_state.h"
#include "fiscal/nfe/geranfe.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/ui/dialogs.h"
#include "support/scripted_dialogs.h"

namespace benchnfe {

const QString Cnpj = QStringLiteral("11.111.111/0001-11");

struct Base {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  Base(db::Backend backend, int itens, const QDate& dia = QDate(2024, 3, 15)) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("SENHAS")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BANCSENHA", "SENHAS"}});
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
    bnc.execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, [CST IBS CBS], [CCLASSTRIB IBS CBS]) VALUES ('5102', '000', "
                               "'000001')"));
    db::connections().get(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("UPDATE [ALIQUOTAS IBS CBS] SET PCBS = 11.2 WHERE INICIO = ?"), {QDate(2027, 1, 1)});
    ui::setDialogs(&dialogs);
    common::empresa().cnpjempresa = Cnpj;
    common::empresa().numeroempresas = 1;
    common::empresa().ufempresa = QStringLiteral("SP");
    common::empresa().cidadeemitente = QStringLiteral("SAO PAULO");
    common::empresa().crtempresa = QStringLiteral("3");
    core::startup().pastadados = dir.path();
    // A register of many more products than the note sells.
    bnc.database().executeNative(
        QStringLiteral("INSERT INTO %1.%2 (%3, %4) SELECT 'X' || g, 'OUTRO PRODUTO' FROM %5")
            .arg(db::quoteIdentifier(QStringLiteral("mestre1")), db::quoteIdentifier(QStringLiteral("MATERIAIS")),
                 db::quoteIdentifier(QStringLiteral("CODIGO DO PRODUTO")), db::quoteIdentifier(QStringLiteral("PRODUTO E PECAS")),
                 benchsupport::numberedRows(backend, 20000)));
    nota(bnc, QStringLiteral("000001"), itens, dia);
    // The server's statistics and visibility as a server in use keeps them.
    if (backend == db::Backend::Postgres)
      bnc.database().executeNative(
          QStringLiteral("VACUUM ANALYZE mestre1.materiais, mestre1.\"movimentos vendas\", mestre1.naturezas, mestre1.notas"));
  }
  ~Base() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }

  // A saved NF-e of that number and day with its items of 18% ICMS.
  static void nota(const db::Connection& bnc, const QString& numero, int itens, const QDate& dia) {
    const QDateTime quando(dia, QTime(10, 0));
    bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, [CODIGO DO CLIENTE], [DATA EMISSAO], [DATA SAIDA], "
                               "CPOF, NATUREZA, saida, serienfe, finalidade, [VALOR TOTAL DA NOTA], [VALOR TOTAL DOS PRODUTOS], "
                               "[BASE CALCULO ICMS], [VALOR ICMS], [FRETE POR CONTA]) VALUES (?, TRUE, '00001', ?, ?, '5102', "
                               "'VENDA', TRUE, '1', 1, ?, ?, ?, ?, '2')"),
                {numero, quando, quando, 10 * itens, 10 * itens, 10 * itens, 1.8 * itens});
    for (int i = 1; i <= itens; ++i) {
      bnc.execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS]) VALUES (?, ?)"),
                  {QStringLiteral("P%1").arg(i), QStringLiteral("EXTINTOR PO QUIMICO %1").arg(i)});
      bnc.execute(
          QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] (id, [NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, "
                         "un, QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], bcicm, valoricms, ST, bcicmsst, pericmsst, "
                         "valoricmsst, SERVICO, status) "
                         "VALUES (?, ?, ?, ?, '84241000', '5102', 'UN', 1, 10, 10, 18, 10, 1.8, '00', 0, 0, 0, FALSE, TRUE)"),
          {i, numero, QStringLiteral("P%1").arg(i), QStringLiteral("EXTINTOR PO QUIMICO %1").arg(i)});
    }
  }

  // What the form hands over beside the saved note.
  static fiscal::EscolhasNfe escolhas() {
    fiscal::EscolhasNfe e;
    e.fusohorario = QStringLiteral("-03:00");
    e.finalidade = QStringLiteral("1-NF-e normal;");
    e.codigo = QStringLiteral("00001");
    return e;
  }

  // The note built, its file written and the note marked; its notices
  // shown, as the note form shows them.
  fiscal::GeracaoNfe gera(const QString& numero) {
    fiscal::GeracaoNfe g = fiscal::geraxmlnfe(db::connections().get(QStringLiteral("BNC")), 3, numero, escolhas(),
                                              dir.filePath(QStringLiteral("nfe")));
    common::mostraavisos(g.avisos);
    return g;
  }

  // The note's document alone, built from the database; its notices shown.
  std::optional<QString> documento(const QString& numero = QStringLiteral("000001")) const {
    fiscal::GeracaoNfe g = fiscal::documentodanota(db::connections().get(QStringLiteral("BNC")), 3, numero, escolhas());
    common::mostraavisos(g.avisos);
    if (g.documento.isEmpty()) return std::nullopt;
    return std::move(g.documento);
  }
};

}  // namespace benchnfe
