#pragma once
// Returns of goods on the write-off's database (products, batches,
// movements, cost centres, clients, the audit log, the clock at 3 May 2024)
// with the sales notes' headers and items, the note numbers of 6 digits
// (9 for NF-e), and notes written as note saving leaves them, their
// write-offs with them.

#include "common/system_settings.h"
#include "purchasing/return_record.h"
#include "registers/stock_moves_record.h"
#include "support/audit_rows.h"
#include "support/program_tables.h"
#include "write_off_fixture.h"

namespace testdevolucao {

class Devolucoes : public testbaixas::Baixas {
 protected:
  void SetUp() override {
    Baixas::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("NOTAS")},
                                       {QStringLiteral("mestre1"), QStringLiteral("NOTAS1")},
                                       {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS")},
                                       {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS1")}});
    common::configuracoes().configuracao[54] = 6;
    common::configuracoes().configuracao[58] = 9;
    testsupport::concede(QStringLiteral("devolucao"), testsupport::Concessao());
    security::carregapermissoes(QStringLiteral("devolucao"));
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ACME EXTINTORES"));
  }

  // A note header of the table and status, issued to the client.
  void nota(const char* tabela, const char* numero, bool status, const char* cliente = "00007") {
    testsupport::clientenomeado(QString::fromLatin1(cliente));
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], [CODIGO DO CLIENTE], status) VALUES (?, ?, ?)")
                      .arg(QString::fromLatin1(tabela)),
                  {QString::fromLatin1(numero), QString::fromLatin1(cliente), status});
  }
  // An item of a note, written off unless told.
  void item(const char* tabela, const char* numero, const char* produto, const char* lote, double quantidade, bool status,
            bool baixado = true, bool devolvido = false) {
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], LOTE, QUANTIDADE, BAIXADO, DEVOLVIDO, "
                                 "status) VALUES (?, ?, ?, ?, ?, ?, ?)")
                      .arg(QString::fromLatin1(tabela)),
                  {QString::fromLatin1(numero), QString::fromLatin1(produto), QString::fromLatin1(lote), quantidade, baixado,
                   devolvido, status});
  }
  // The note's write-off of the lot as the note's save leaves it: one
  // outgoing movement naming the note's lot (its kind, company and number).
  void baixa(purchasing::TipoNota tipo, const QString& cnpj, const char* numero, const char* produto, const char* lote,
             double quantidade) {
    registers::Movimento m;
    m.produto = QString::fromLatin1(produto);
    m.nota = QString::fromLatin1(numero);
    m.lancamento = QDateTime(QDate(2024, 2, 20), QTime(9, 0));
    m.recebimento = *m.lancamento;
    m.destino = QStringLiteral("00007");
    m.tipo = QStringLiteral("S");
    m.quantidade = quantidade;
    m.lote = QString::fromLatin1(lote);
    m.tiponota = purchasing::tipodanota(tipo);
    m.cnpjnota = cnpj;
    const QString chave = registers::chavedanota(purchasing::tipodanota(tipo), cnpj, m.nota, m.produto, m.lote);
    m.baixa = registers::BaixaDe{registers::baixadenota(), chave, registers::proximavez(bnc(), registers::baixadenota(), chave)};
    registers::gravamovimento(bnc(), m);
  }
  void baixa(const char* numero, const char* lote, double quantidade) {
    baixa(purchasing::TipoNota::SerieAU, QStringLiteral(""), numero, "00123", lote, quantidade);
  }
  // What the note's write-offs of the product have had back, in their order.
  QList<double> devolvidodasbaixas() {
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT devolvido FROM [MOVIMENTO ESTOQUE] WHERE [baixa de] = ? ORDER BY id"),
                                   {registers::baixadenota()});
    QList<double> l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].toDouble();
    return l;
  }
  // The returned marks of the note's items of the table, in their order.
  QList<bool> devolvidos(const char* tabela, const char* numero) {
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT DEVOLVIDO FROM [%1] WHERE [NUMERO NOTA] = ? ORDER BY [__chave]").arg(QString::fromLatin1(tabela)),
        {QString::fromLatin1(numero)});
    QList<bool> l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].toBool();
    return l;
  }

  // A return of 2 of batch L1 of 00123 against the series A/U note 000012.
  static purchasing::Devolucao umadevolucao() {
    purchasing::Devolucao d;
    d.nota = QStringLiteral("000012");
    d.produto = QStringLiteral("00123");
    d.lote = QStringLiteral("L1");
    d.quantidade = 2;
    d.ccusto = QStringLiteral("CC1");
    d.data = QDate(2024, 3, 10);
    d.digitador = QStringLiteral("ANA");
    d.formulario = QStringLiteral("Devolução de Mercadoria");
    return d;
  }
  // The product 00123 with stock 10 and 5 written off, batch L1 in two
  // rows (the older one holding 1), sold 2 of L1 on note 000012.
  void vendido() {
    testsupport::umproduto(QStringLiteral("00123"), QStringLiteral("CARGA PQS 4KG"), [](registers::FichaProduto& p) {
      p.quantidade = QStringLiteral("10");
      p.acumulo = QStringLiteral("5");
      p.unitario = QStringLiteral("12,50");
      p.custo = QStringLiteral("7,25");
    });
    lote("00123", "L1", 1, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    lote("00123", "L1", 3, QDateTime(QDate(2024, 2, 5), QTime(9, 0)));
    nota("NOTAS", "000012", false);
    item("MOVIMENTOS VENDAS", "000012", "00123", "L1", 2, false);
    baixa("000012", "L1", 2);
  }

  // Everything a return writes, to show that a refused one wrote nothing.
  QString pegadas() {
    const auto [q, a] = estoque("00123");
    QStringList l{QString::number(q), QString::number(a)};
    for (double v : lotes("00123")) l << QString::number(v);
    for (bool b : devolvidos("MOVIMENTOS VENDAS", "000012")) l << (b ? QStringLiteral("D") : QStringLiteral("-"));
    l << QString::number(linhas("MOVIMENTO ESTOQUE")) << QString::number(linhas("devolucao"))
      << QString::number(testsupport::acoesauditadas(QStringLiteral("Devolução de Mercadoria")).size());
    return l.join(u'/');
  }
};

}  // namespace testdevolucao
