/*
 * Gives a REDF test a database with the note and register tables, short writers for the rows a run
 * reads, and readers for the file it leaves. A test inserts clients, suppliers and notes, takes a
 * request from pedido, changes what it needs and hands it to roda, which runs the generator on the
 * same BNC connection that received the rows. The request points at the temporary folder pasta,
 * and bytes and linhas read from that folder under the name in Arquivo, so the two sides must go
 * on agreeing on both. The supplier and note writers lay the caller's columns over a map of
 * defaults, and insere turns the result into one INSERT.
 */
#pragma once
// Notes, parties and items for the REDF tests: rows as the note tables,
// the client register and the supplier register hold them, and the file
// a run leaves, line by line.

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include "fiscal/redf/redf_record.h"
#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"
#include "support/final_rows.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace testredf {

// Wraps the amount as db::Money, so the column is bound to a money value and not to a bare double.
inline QVariant m(double v) { return QVariant::fromValue(db::Money::fromDouble(v)); }
// Day comes first, then month, and the year is fixed at 2010: em(2, 3) is 2 March 2010 at
// 09:00:00, inside the period that pedido asks for.
inline QDateTime em(int dia, int mes, int h = 9, int mi = 0, int s = 0) {
  return QDateTime(QDate(2010, mes, dia), QTime(h, mi, s));
}

inline const QString Cnpj = QStringLiteral("11.444.777/0001-61");
// The digits are a moment, 24/03/2010 14:30:05. The form tests set their clock to it and expect
// the form to arrive at this very name.
inline const QString Arquivo = QStringLiteral("redf24032010143005.TXT");

class RedfBase : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The sales notes and their lines come as a plain table and one whose name ends in 1.
    // notavenda and chaves take the table name as an argument, so a test can work on either.
    testsupport::installProgramTables({{"mestre1", "NOTAS"},
                                       {"mestre1", "NOTAS1"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS1"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "COMPRAS"},
                                       {"mestre1", "MOVIMENTO COMPRAS"},
                                       {"mestre1", "CADASTRO DE FORNECEDOR"},
                                       {"mestre1", "NATUREZAS"},
                                       {"SENHAS", "MULTAS"}});
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // One loop fills names, marks and values, so the three lists keep the same order. A map with A
  // and B gives INSERT INTO [t] ([A],[B]) VALUES (?,?). The values are bound, but table and column
  // names go into the text as they are.
  void insere(const QString& tabela, const QVariantMap& colunas) {
    QStringList nomes, marcas;
    QVariantList valores;
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
      nomes << u'[' + it.key() + u']';
      marcas << QStringLiteral("?");
      valores << it.value();
    }
    // The three-argument arg replaces the marks in a single pass, so a percent sign inside a
    // column name is not taken for a further mark.
    bnc().execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(tabela, nomes.join(u','), marcas.join(u',')), valores);
  }

  // A client whose data the file takes whole.
  void cliente(const QString& codigo, const QString& nome = QStringLiteral("JOSÉ DA SILVA")) {
    // The callback fills in the fields on the client record. A test that needs an incomplete
    // client blanks a column afterwards with an UPDATE.
    testsupport::umcliente(codigo, nome, [](registers::FichaCliente& c) {
      c.cnpj = Cnpj;
      c.endereco = QStringLiteral("RUA A");
      c.bairro = QStringLiteral("CENTRO");
      c.cidade = QStringLiteral("SANTOS");
      c.estado = QStringLiteral("SP");
      c.cep = QStringLiteral("11010-000");
      c.ddd = QStringLiteral("13");
      c.telefone = QStringLiteral("3222-1111");
      c.inscricaoestadual = QStringLiteral("123.456");
    });
  }
  void fornecedor(const QString& codigo, const QString& nome, const QString& cgc, const QVariantMap& mais = {}) {
    QVariantMap c{{"CODIGO", codigo},       {"FORNECEDOR", nome},   {"CGC", cgc},     {"ENDERECO", "AV B"},
                  {"BAIRRO", "IND"},        {"CIDADE", "CAMPINAS"}, {"ESTADO", "SP"}, {"CEP", "13000-000"},
                  {"TELEFONE", "19333344"}, {"INSC ESTAT", "987"}};
    // Assigning by key lets mais both replace a default and add a column that the defaults lack.
    for (auto it = mais.begin(); it != mais.end(); ++it) c[it.key()] = it.value();
    insere(QStringLiteral("CADASTRO DE FORNECEDOR"), c);
  }
  // A sales note of the client 00045, amounts at zero unless given.
  void notavenda(const QString& tabela, const QString& numero, const QDateTime& emissao, const QVariantMap& mais = {}) {
    QVariantMap c{{"NUMERO DA NOTA", numero},
                  {"CODIGO DO CLIENTE", "00045"},
                  {"DATA EMISSAO", emissao},
                  {"NATUREZA", "VENDA"},
                  {"CPOF", "5102"},
                  {"CANCELADA", false},
                  {"VALOR TOTAL DOS PRODUTOS", m(0)},
                  {"VALOR TOTAL DOS SERVICOS", m(0)},
                  {"VALOR DESCONTO PECAS", m(0)},
                  {"VALOR DESCONTO SERVICOS", m(0)},
                  {"VALOR TOTAL DA NOTA", m(0)}};
    // The merge has to come before the check below. With VALOR TOTAL DA NOTA given as 150, the
    // document value is then copied as 150 and not as the default 0, and a document value given by
    // the test stays as given.
    for (auto it = mais.begin(); it != mais.end(); ++it) c[it.key()] = it.value();
    // A note of before 2027: one value for the goods and the document.
    if (!c.contains(QStringLiteral("VALOR DO DOCUMENTO"))) c[QStringLiteral("VALOR DO DOCUMENTO")] = c.value(QStringLiteral("VALOR TOTAL DA NOTA"));
    insere(tabela, c);
  }
  // The same of client 00099, whom an earlier version let go: no client
  // row holds him.
  void notaorfa(const QString& tabela, const QString& numero, const QDateTime& emissao) {
    // The override replaces the default client 00045 in the map, so the rest of the row is the
    // same as in an ordinary note.
    testsupport::escrevefinais(database(), [&] { notavenda(tabela, numero, emissao, {{"CODIGO DO CLIENTE", "00099"}}); });
  }

  // A purchase note, amounts at zero unless given.
  void compra(const QString& lote, const QString& numero, const QString& fornec, const QDateTime& emissao,
              const QVariantMap& mais = {}) {
    QVariantMap c{{"NUMERO DO LOTE", lote},
                  {"NUMERO DA NOTA", numero},
                  {"EMISSAO", emissao},
                  {"NATUREZA OPERACAO", "COMPRA"},
                  {"CFOP", "1102"},
                  {"FORNECEDOR", fornec},
                  {"cancelada", false},
                  {"VALOR TOTAL PRODUTOS", m(0)},
                  {"VALOR TOTAL SERVICOS", m(0)},
                  {"VALOR TOTAL DA NOTA", m(0)}};
    // Map keys are case-sensitive. The default here is spelled cancelada, so an override must use
    // that spelling; CANCELADA would be a second entry and the INSERT would list the column in
    // both spellings.
    for (auto it = mais.begin(); it != mais.end(); ++it) c[it.key()] = it.value();
    insere(QStringLiteral("COMPRAS"), c);
  }

  // The row keys of a table's notes, in the order of their numbers.
  QVariantList chaves(const QString& tabela) {
    // The order comes from the note number and not from insertion: with 000124 inserted before
    // 000123, the first key returned is that of 000123. An empty table gives an empty list.
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT [__chave] AS chave FROM [%1] ORDER BY [NUMERO DA NOTA]").arg(tabela));
    QVariantList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs.value(QStringLiteral("chave"));
    return l;
  }

  fiscal::PedidoRedf pedido(fiscal::DirecaoRedf direcao = fiscal::DirecaoRedf::Saidas,
                            fiscal::SerieRedf serie = fiscal::SerieRedf::U) {
    fiscal::PedidoRedf p;
    p.direcao = direcao;
    p.serie = serie;
    // The period is held twice, as dates here and as typed text in the next two fields. A test
    // that moves one should move the other with it.
    p.periodo = {QDate(2010, 3, 1), QDate(2010, 3, 31)};
    p.datainicial = QStringLiteral("01/03/2010");
    p.datafinal = QStringLiteral("31/03/2010");
    p.todas = true;
    p.versao = QStringLiteral("1.0");
    p.situacao = QStringLiteral("N");
    p.cnpjpadrao = QStringLiteral("11.111.111/0001-11");
    p.aliquotaiss = 3;
    p.pastadados = pasta.path();
    p.arquivo = Arquivo;
    return p;
  }
  fiscal::ResultadoRedf roda(const fiscal::PedidoRedf& p) {
    // gravaredf needs a variable for this argument. Its value is dropped on return, so a test sees
    // just the result.
    int passo = 0;
    return fiscal::gravaredf(bnc(), p, passo);
  }
  QByteArray bytes() {
    QFile f(pasta.filePath(QStringLiteral("redf/") + Arquivo));
    // A file that is missing or cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The file's lines, without their CR LF.
  QStringList linhas() {
    QString texto = QString::fromUtf8(bytes());
    // Without this cut, split would add an empty last entry: "a\r\nb\r\n" becomes the two lines a
    // and b. Just one line end is removed, so a blank line at the end of the file still shows.
    // Empty text is handled apart, because splitting it would give one empty line.
    if (texto.endsWith(QStringLiteral("\r\n"))) texto.chop(2);
    return texto.isEmpty() ? QStringList() : texto.split(QStringLiteral("\r\n"));
  }

  // Googletest builds a new fixture object for each test, so each has its own folder, which is
  // removed when the object is destroyed.
  QTemporaryDir pasta;
};

}  // namespace testredf
