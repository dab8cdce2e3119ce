/*
 * Runs the RPS builders against rows whose values are known, with scripted dialogs in place of the
 * real ones. SetUp swaps the dialogs, fills the shared company record and writes the rows; a test
 * then alters columns through naNota or noCliente, builds through one of the wrappers, and reads
 * the record back with conteudo and campo. The rows hang together by the company's Cnpj, the note
 * number and client code 00042, so a change to one of them has to be made on both sides. Company
 * data sits partly in common::empresa() and partly in the EMPRESA table, and a test changes
 * whichever holds the value it is after.
 */
#pragma once
// A fresh database with the tables the RPS builders read: the company in
// hand with its municipality, a saved service note 1234 of client 00042
// with one service line, the client and the SIAFI row of its city. A test
// changes the rows it needs, runs a builder and reads the batch file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "fiscal/rps/lote_rps.h"
#include "fiscal/rps/rps.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "support/program_tables.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"
#include "support/final_rows.h"

namespace testrps {

// The company record, its EMPRESA row, the notes by default and the service lines all carry this
// number. A note given another one belongs to another company.
inline const QString Cnpj = QStringLiteral("11.111.111/0001-11");

class Rps : public testsupport::DbTest {
 public:
  ui::ScriptedDialogs dialogs;
  // The dialogs in force before the test, kept so that TearDown can put them back.
  ui::Dialogs* anteriores = nullptr;
  QTemporaryDir pasta;

  void SetUp() override {
    DbTest::SetUp();
    // In strict mode a box that no test line has announced fails the test, which is how the tests
    // notice an unexpected message.
    dialogs.setStrict(true);
    anteriores = &ui::dialogs();
    ui::setDialogs(&dialogs);
    testsupport::installProgramTables({{"mestre1", "NOTAS1"},
                                       {"mestre1", "EMPRESA"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"},
                                       {"mestre1", "siafi"}});
    // A reference to the shared record, not a copy: what is set here is what code calling
    // common::empresa() sees, and it is set afresh before each test.
    common::IssuingCompany& e = common::empresa();
    e.cnpjempresa = Cnpj;
    e.numeroempresas = 1;
    e.nomeempresa = QStringLiteral("EXTINTORES MODELO LTDA");
    e.imunicempresa = QStringLiteral("123.456-7");
    e.telefoneempresa = QStringLiteral("(19) 3232-1000");
    e.crtempresa = QStringLiteral("1");
    e.regimeprefeitura = QStringLiteral("0");
    e.incentivocultural = QStringLiteral("2");
    // This value and nomepreenchido are padded with blanks, to 10 and 30 characters.
    e.codsiafi = QStringLiteral("6291      ");
    e.nomepreenchido = QStringLiteral("CAMPINAS").leftJustified(30, u' ');
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (CGC, ENDERECO, numero, IMunic, [codigo municipio]) "
                                 "VALUES (?, 'RUA DAS FLORES', '100', '123.456-7', '3509502')"),
                  {Cnpj});
    // The city is that of the client written by cliente. Without this row the DSF builder refuses
    // the note.
    bnc().execute(QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES ('SAO PAULO', '7107')"));
    cliente();
    nota(QStringLiteral("1234"));
    servico(QStringLiteral("1234"), QStringLiteral("14.01.01"), QStringLiteral("RECARGA DE EXTINTORES"), 5);
  }

  void TearDown() override {
    // The scripted dialogs are a member of the fixture, so leaving them installed would keep a
    // pointer to an object that is about to be destroyed.
    ui::setDialogs(anteriores);
    DbTest::TearDown();
  }

  const db::Connection& bnc() { return common::bnc(); }

  // A build as the note form runs it: the notices it left shown once it
  // returns.
  static fiscal::LoteRps mostrado(fiscal::LoteRps l) {
    // Showing the notices turns them into dialogs, so a test using a wrapper announces them with
    // expectMessage. A test that wants to look at avisos itself calls the fiscal function
    // directly.
    common::mostraavisos(l.avisos);
    return l;
  }
  fiscal::LoteRps geranfes(const fiscal::EntradaRps& e) { return mostrado(fiscal::geranfes(bnc(), e)); }
  fiscal::LoteRps geranfesdsf(const fiscal::EntradaRps& e) { return mostrado(fiscal::geranfesdsf(bnc(), e)); }
  fiscal::LoteRps geranfespaulistana(const fiscal::EntradaRps& e) { return mostrado(fiscal::geranfespaulistana(bnc(), e)); }

  void cliente(const QString& codigo = QStringLiteral("00042")) {
    // tipo FALSE goes with a CNPJ in CGC; a test that wants a person sets it to TRUE and writes a
    // CPF. The municipal registration starts as NULL.
    bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], numero, "
                                 "complemento, bairro, cidade, [codigo municipio], ESTADO, CEP, [DDD 1], [TELEFONE 1], "
                                 "[ENDEREÇO E MAIL], CGC, tipo, [Insc Municipal]) VALUES (?, 'CLIENTE TESTE LTDA', "
                                 "'AV PAULISTA', '1000', 'SALA 1', 'BELA VISTA', 'SAO PAULO', '3550308', 'SP', '01310-100', "
                                 "'11', '3456-7890', 'compras@cliente.com.br', '12.345.678/0001-95', FALSE, NULL)"),
                  {codigo});
  }

  // The nature a saved service note gives.
  QString natureza = QStringLiteral("5933");
  // A saved service note: services of 100,00 and every other amount 0.
  void nota(const QString& numero, const QString& cnpj = Cnpj) {
    // The ISS of 5 is 5% of the 100 in services, in line with the rate of the service line.
    // passagem and nfegerada are not set, so a new note has a NULL pass until a builder counts
    // one.
    bnc().execute(QStringLiteral("INSERT INTO NOTAS1 ([NUMERO DA NOTA], status, cnpj, [CODIGO DO CLIENTE], [DATA EMISSAO], CPOF, "
                                 "[VALOR TOTAL DOS SERVICOS], valordeducoes, PIS, COFINS, valorinss, IRRF, CSLL, issretido, "
                                 "valorissretido, [VALOR DO ISS], outrasretencoes, descontoincondicionado, "
                                 "descontocondicionado, CANCELADA, SERIE, Operacao, Tributacao) VALUES (?, TRUE, ?, '00042', "
                                 "?, ?, 100, 0, 0, 0, 0, 0, 0, FALSE, 0, 5, 0, 0, 0, FALSE, '1', 'A', 'T')"),
                  {numero, cnpj, QDateTime(QDate(2016, 3, 5), QTime(14, 5, 9)), natureza});
  }

  void servico(const QString& numero, const QString& item, const QString& descricao, double aliquota,
               const QVariant& quantidade = 1) {
    // Each call adds one more line to the note. The line carries the fixture's Cnpj even when the
    // note was written for another company.
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS SERVICOS1] ([NUMERO NOTA], ItemListaServico, [DESCRIÇÃO], "
                                 "[ALICOTA ISS], QUANTIDADE, [VALOR UNITÁRIO], total, status, cnpj) "
                                 "VALUES (?, ?, ?, ?, ?, 100, 100, TRUE, ?)"),
                  {numero, item, descricao, aliquota, quantidade, Cnpj});
  }

  // Sets columns of the note's row, or of the client's.
  void naNota(const QString& coluna, const QVariant& valor, const QString& numero = QStringLiteral("1234")) {
    // The column name becomes part of the statement, while value and number are bound. Just the
    // one note is changed.
    testsupport::escrevefinais(bnc().database(), [&] {
      bnc().execute(QStringLiteral("UPDATE NOTAS1 SET [%1] = ? WHERE [NUMERO DA NOTA] = ?").arg(coluna), {valor, numero});
    });
  }
  void noCliente(const QString& coluna, const QVariant& valor) {
    // There is no WHERE, so each client row present gets the value.
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [%1] = ?").arg(coluna), {valor});
  }

  fiscal::EntradaRps entrada(const QString& numero = QStringLiteral("1234"),
                             const QString& cbws = QStringLiteral("3550308 - SAO PAULO")) {
    // The members are filled by position, so this list follows the order in which EntradaRps
    // declares them.
    return {numero, QStringLiteral("00042"), 4, pasta.path(), cbws};
  }

  QVariant passagem(const QString& numero = QStringLiteral("1234")) {
    // Returned as a QVariant so that a test can tell NULL, no pass counted yet, from a number.
    return bnc().scalar(QStringLiteral("SELECT passagem FROM NOTAS1 WHERE [NUMERO DA NOTA] = ?"), {numero});
  }
  bool gerada(const QString& numero = QStringLiteral("1234")) {
    return db::toFlag(bnc().scalar(QStringLiteral("SELECT nfegerada FROM NOTAS1 WHERE [NUMERO DA NOTA] = ?"), {numero}));
  }

  // The file's text without the writer's final CR LF; "<none>" when absent.
  static QString conteudo(const QString& caminho) {
    QFile f(caminho);
    // The marker keeps a missing file apart from an empty one. The text is decoded from UTF-8, so
    // its size counts characters and not bytes, which is what the field widths need.
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
    QString t = QString::fromUtf8(f.readAll());
    if (t.endsWith(QStringLiteral("\r\n"))) t.chop(2);
    return t;
  }
  // The builders put their files in a folder per client, cliente- followed by the code.
  QString arquivo(const QString& nome) { return QDir(pasta.path()).filePath(QStringLiteral("cliente-00042/") + nome); }

  // A field of the ABRASF-type record by its name.
  static QString campo(const QString& registro, const char* nome) {
    int inicio = 0;
    for (const fiscal::rps::Campo& c : fiscal::rps::CamposAbrasf) {
      // A field starts where the widths of the fields before it end: after fields of 15 and 19
      // characters the next begins at 34. This holds only while those earlier fields have their
      // right width.
      if (qstrcmp(c.nome, nome) == 0) return registro.mid(inicio, c.largura);
      inicio += c.largura;
    }
    // A misspelt name fails the test here, so it is not mistaken for a field that is empty.
    ADD_FAILURE() << "no field " << nome;
    return {};
  }
};

}  // namespace testrps
