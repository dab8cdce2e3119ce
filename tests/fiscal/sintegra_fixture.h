/*
 * Fills the tables with rows that need few changes from their defaults, runs the generator and
 * cuts the resulting file into lines and fields. SetUp makes the tables, sets the company in hand
 * in the shared common::empresa() and adds two companies, the tax rates and one client; notes and
 * purchases are left to each test. gera() reads that shared company and keeps the generator, from
 * which lista() takes the doubtful CNPJs afterwards. Tests that generate through the screen point
 * arquivos at the screen's folder and use the same reading helpers.
 */
#pragma once
// A period's notes, clients, suppliers and purchases for the Sintegra file,
// and the file of a run read back line by line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/sintegra/sintegra_record.h"
#include "platform/db/connection.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace sintegratest {

inline const QString Cnpj = QStringLiteral("11222333000181");
// Stored as the default company by empresa(), while the run is for Cnpj. A run that chose its
// company by the default mark would therefore take the wrong one.
inline const QString OutraEmpresa = QStringLiteral("99888777000166");

class SintegraFixture : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "NOTAS"},
                                       {"mestre1", "NOTAS1"},
                                       {"mestre1", "EMPRESA"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "ALICOTAS"},
                                       {"mestre1", "COMPRAS"},
                                       {"mestre1", "CADASTRO DE FORNECEDOR"}});
    // A reference to the shared object, not a copy: gera() later takes the CNPJ and the company
    // filter from it.
    common::IssuingCompany& e = common::empresa();
    e.cnpjempresa = Cnpj;
    e.numeroempresas = 2;
    empresa(OutraEmpresa, QStringLiteral("OUTRA EMPRESA"));
    empresa(Cnpj, QStringLiteral("EXTINTORES MODELO LTDA"));
    // Only SP and RJ have a rate here; a test that needs another state's rate must add its row.
    bnc().execute(QStringLiteral("INSERT INTO ALICOTAS (ESTADO, [ALICOTA ICMS]) VALUES ('SP', 18), ('RJ', 7)"));
    cliente(QStringLiteral("00001"), QStringLiteral("CLIENTE PAULISTA"), QStringLiteral("11.444.777/0001-61"),
            QStringLiteral("110.042.490.114"), QStringLiteral("SP"));
  }

  const db::Connection& bnc() { return common::bnc(); }

  // The flag padrao is true for OutraEmpresa and false for any other CNPJ.
  void empresa(const QString& cgc, const QString& nome) {
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, [INSC ESTADUAL], CIDADE, ESTADO, FAX, ENDERECO, numero, "
                                 "BAIRRO, CEP, CONTATO, TELEFONE, padrao) VALUES (?, ?, '110.042.490.114', 'SÃO PAULO', "
                                 "'SP', '(11) 3333-4444', 'RUA DAS FLORES', '123', 'CENTRO', '01310-100', 'JOÃO', "
                                 "'(11) 3232-1000', ?)"),
                  {nome, cgc, cgc == OutraEmpresa});
  }

  // A client; a null QVariant leaves the column null.
  void cliente(const QString& codigo, const QString& nome, const QVariant& cgc, const QVariant& ie, const QVariant& uf) {
    bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, CGC, INCESTAT, ESTADO) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {codigo, nome, cgc, ie, uf});
  }

  // The defaults make a valid sale inside March 2024 to client 00001, with ICMS of 180 on 1000,
  // that is 18%. A test sets just the fields it is about.
  struct Nota {
    QString numero = QStringLiteral("123");
    QDateTime emissao = QDateTime(QDate(2024, 3, 10), QTime(9, 0));
    QString cliente = QStringLiteral("00001");
    QVariant cfop = QStringLiteral("5102");
    QString base = QStringLiteral("1000");
    QString icms = QStringLiteral("180");
    QString total = QStringLiteral("1234.56");
    QString documento;  // VALOR DO DOCUMENTO; empty: the total (a note of before 2027)
    QVariant reter = false;
    bool cancelada = false;
    QString cnpj = Cnpj;
  };
  // The table name is put into the text because a name cannot be bound as a parameter; the values
  // are bound. The same columns must exist in whichever table is given.
  void nota(const Nota& n, const QString& tabela = QStringLiteral("NOTAS")) {
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], [DATA EMISSAO], [CODIGO DO CLIENTE], CPOF, "
                                 "[BASE CALCULO ICMS], [VALOR ICMS], [VALOR TOTAL DA NOTA], [VALOR DO DOCUMENTO], RETER, CANCELADA, "
                                 "cnpj, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE)")
                      .arg(tabela),
                  {n.numero, n.emissao, n.cliente, n.cfop, n.base, n.icms, n.total, n.documento.isEmpty() ? n.total : n.documento,
                   n.reter, n.cancelada, n.cnpj});
  }

  // The CNPJ is a QVariant so that a test can store a null one.
  void fornecedor(const QString& codigo, const QString& nome, const QVariant& cgc, const QString& ie, const QString& uf) {
    bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR, CGC, [INSC ESTAT], ESTADO) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {codigo, nome, cgc, ie, uf});
  }

  // By default issued on 5 March and received on the 6th, with IPI and withheld tax at zero. Such
  // a note gives a record 50 alone; setting ipi adds a 51 and setting retido a 53.
  struct Compra {
    QString numero = QStringLiteral("4567");
    QString fornecedor = QStringLiteral("00010");
    QDateTime emissao = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    // A QVariant, so that a note not yet received can be stored with a null date.
    QVariant recebimento = QDate(2024, 3, 6);
    QVariant serie = QStringLiteral("1");
    QVariant modelo = QStringLiteral("01");
    QString cfop = QStringLiteral("1102");
    QString total = QStringLiteral("1500");
    QString base = QStringLiteral("1000");
    QString icms = QStringLiteral("180");
    QString ipi = QStringLiteral("0");
    QString retido = QStringLiteral("0");
    QVariant basest;
    // Null unless set. In the sum of accessory expenses a null counts as nothing: 10 + 5 + null is
    // filed as 15.
    QVariant outras, frete, seguro;
    bool cancelada = false;
  };
  // The values are bound by position, so the list must keep the order of the 17 columns.
  void compra(const Compra& c) {
    bnc().execute(QStringLiteral("INSERT INTO COMPRAS ([NUMERO DA NOTA], FORNECEDOR, EMISSAO, [DATA DO RECEBIMENTO], serie, "
                                 "modelo, CFOP, [VALOR TOTAL DA NOTA], [BASE C ICMS], [VALOR ICMS], [VALOR TOTAL IPI], "
                                 "[icms retido], [base calculo icms subst], outras, FRETE, SEGURO, cancelada) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {c.numero, c.fornecedor, c.emissao, c.recebimento, c.serie, c.modelo, c.cfop, c.total, c.base, c.icms, c.ipi,
                   c.retido, c.basest, c.outras, c.frete, c.seguro, c.cancelada});
  }

  // Purchases are left out unless the test sets incluircompras. The file name is the one bytes()
  // and linhas() read by default, so change them together.
  static fiscal::OpcoesSintegra marco() {
    fiscal::OpcoesSintegra o;
    o.inicio = QDate(2024, 3, 1);
    o.fim = QDate(2024, 3, 31);
    o.arquivo = QStringLiteral("RECE0324.TXT");
    o.finalidade = 1;
    o.modelo = QStringLiteral("01-Nota Fiscal, modelo 1");
    o.serie = QStringLiteral("000");
    o.convenio = QStringLiteral("3 - Convênio ICMS 76/03");
    o.natureza = 3;
    return o;
  }

  // Runs the file for the company in hand into the temporary folder.
  fiscal::ResultadoSintegra gera(const fiscal::OpcoesSintegra& o, fiscal::GeracaoSintegra** geracao = nullptr) {
    // Replaces the generator of the run before and destroys it, so a pointer handed out through
    // geracao is good only until the next call.
    geracao_ = std::make_unique<fiscal::GeracaoSintegra>(bnc(), o, pasta.path(), common::empresa().cnpjempresa,
                                                         fiscal::filtroempresa(common::empresa()));
    if (geracao) *geracao = geracao_.get();
    return geracao_->executa();
  }
  // Empty before the first gera(), and also for runs made through the screen, which do not pass
  // through geracao_.
  QStringList lista() const { return geracao_ ? geracao_->lista1 : QStringList(); }

  // A file that is missing or cannot be opened gives an empty array, so linhas() then returns an
  // empty list.
  QByteArray bytes(const QString& nome = QStringLiteral("RECE0324.TXT")) const {
    QFile f(QDir(arquivos.isEmpty() ? pasta.path() : arquivos).filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The lines of the file, each checked for its CR LF.
  QStringList linhas(const QString& nome = QStringLiteral("RECE0324.TXT")) const {
    QByteArray b = bytes(nome);
    EXPECT_TRUE(b.isEmpty() || b.endsWith("\r\n"));
    // The letters tested are the same in Latin-1.
    QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    // The split leaves an empty piece after the final CR LF. Just that one is dropped, so a blank
    // line inside the file still shows up in the tests.
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
  static QStringList tipos(const QStringList& linhas) {
    QStringList t;
    for (const QString& l : linhas) t << l.left(2);
    return t;
  }
  // The line's characters from position de (1-based), as the layout counts them.
  static QString campo(const QString& linha, int de, int largura) { return linha.mid(de - 1, largura); }

  // Removed with its contents when the test ends, so no file passes from one test to another.
  QTemporaryDir pasta;
  // Where the files read back are; the temporary folder when empty.
  QString arquivos;

 private:
  std::unique_ptr<fiscal::GeracaoSintegra> geracao_;
};

}  // namespace sintegratest
