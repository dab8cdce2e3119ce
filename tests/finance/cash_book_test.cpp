// The cash-book posting: the movement, the register's running total and
// the balance it moves, the refusals, a failure that leaves nothing, the
// notices it hands back without showing them, and the form's box for them.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <atomic>
#include <functional>
#include <random>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "company/schema.h"
#include "core/schema_update.h"
#include "core/startup_state.h"
#include "finance/cash_book_adjust.h"
#include "finance/cash_book_notice.h"
#include "finance/cash_book_record.h"
#include "finance/cash_movements_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/holding_station.h"
#include "support/refused_writes.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using db::Money;
using finance::Lancamento;

class Caixa : public testsupport::DbTest {
 protected:
  FormHarness h;
  qint64 caixa = 0;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      company::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    caixa = db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('LOJA', 100, 40, ?) "
                       "RETURNING codigo"),
        {common::empresa().cnpjempresa}));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  QString aviso;  // the last posting's notice
  Lancamento lanca(const QString& codigo, const char* valor, const char* tipo = "E", int saldoempresa = 1,
                   const QString& destino = QStringLiteral("3.1"), const finance::Evento& evento = finance::Evento::digitado()) {
    const finance::RetornoCaixa r = finance::lancacaixa(
        bnc(), key(QStringLiteral("BNC1")), QString(), evento, qint16(caixa), qint16(saldoempresa), QString(), 0, QString(),
        codigo, destino, QStringLiteral("CLIENTE"), *Money::parse(QString::fromLatin1(valor)), QString::fromLatin1(tipo),
        QStringLiteral("VENDA"), QStringLiteral("21/12/2026"));
    aviso = r.aviso;
    return r.lancamento;
  }
  Money registro(const char* coluna) {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT [%1] FROM caixas").arg(QString::fromLatin1(coluna))));
  }
  Money saldos(const char* coluna) {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT [%1] FROM saldos").arg(QString::fromLatin1(coluna))));
  }
  // The audit actions, in order.
  QStringList acoes() {
    db::RecordSet rs = key(QStringLiteral("logevento")).query(QStringLiteral("SELECT acao FROM eventos ORDER BY acao"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
  int movimentos() {
    return int(db::toInteger(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))));
  }
};

TEST_F(Caixa, EachKindMovesTheChosenBalanceAndTheRunningTotal) {
  struct Caso {
    const char* tipo;
    int saldoempresa;
    const char* titular;  // company balance after
    const char* banco;    // bank balance after
    const char* atual;    // running total after (starting from the balance moved)
  } casos[] = {
      {"E", 1, "125", "40", "125"}, {"S", 1, "75", "40", "75"}, {"T", 0, "100", "15", "15"}, {"X", 0, "100", "65", "65"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    bnc().execute(QStringLiteral("DELETE FROM saldos"));
    bnc().execute(QStringLiteral("UPDATE caixas SET [Saldo Atual titular] = 100, [saldo Atual] = 40"));
    EXPECT_EQ(lanca(QStringLiteral("DOC") + QString::fromLatin1(c.tipo), "25", c.tipo, c.saldoempresa), Lancamento::Lancado);
    EXPECT_EQ(registro("Saldo Atual titular"), *Money::parse(QString::fromLatin1(c.titular)));
    EXPECT_EQ(registro("saldo Atual"), *Money::parse(QString::fromLatin1(c.banco)));
    EXPECT_EQ(saldos("saldo atual"), *Money::parse(QString::fromLatin1(c.atual)));
    EXPECT_EQ(saldos("SALDO anterior"), c.saldoempresa == 1 ? Money::fromUnits(100) : Money::fromUnits(40));
  }
  const db::RecordSet m =
      key(QStringLiteral("BNC1"))
          .query(QStringLiteral(
              "SELECT [SALDO ANTERIOR], caixa, cnpj, [saldo banco], [DATA MOVIMENTO] FROM caixa WHERE CODIGO = 'DOCT'"));
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(m[0].toMoney(), Money::fromUnits(40));
  EXPECT_EQ(m[1].toInt(), caixa);
  EXPECT_EQ(m[2].text(), QStringLiteral("11222333000181"));
  EXPECT_TRUE(m[3].toBool());
  EXPECT_EQ(m[4].toDate(), QDate(2026, 12, 21));
}

TEST_F(Caixa, ARunningTotalPresentIsTheStartWhateverTheRegisterHolds) {
  ASSERT_EQ(lanca(QStringLiteral("A"), "10"), Lancamento::Lancado);  // 100 -> 110
  ASSERT_EQ(lanca(QStringLiteral("B"), "5", "E", 0), Lancamento::Lancado);
  EXPECT_EQ(saldos("SALDO anterior"), Money::fromUnits(110));
  EXPECT_EQ(saldos("saldo atual"), Money::fromUnits(115));
  EXPECT_EQ(registro("saldo Atual"), Money::fromUnits(45));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos")).toInt(), 1);
}

// A document posted again at another value (acertacaixa): its movement
// takes the value and the balance it moved follows the difference; a
// closed register's movement stays.
TEST_F(Caixa, ADocumentPostedAgainBringsItsMovementToTheNewValue) {
  const auto acerta = [&](int valor, const char* tipo, int saldoempresa) {
    return finance::acertacaixa(bnc(), key(QStringLiteral("BNC1")), QStringLiteral("Pedidos"),
                                finance::identidadedoevento(finance::FonteEvento::Pedido, QStringLiteral("PD1")), qint16(caixa),
                                qint16(saldoempresa), QStringLiteral("PD1"), QStringLiteral("00150"), QStringLiteral("POSTO"),
                                Money::fromUnits(valor), QString::fromLatin1(tipo), QStringLiteral("Transferido do P1"));
  };
  const auto livro = [&] {
    return key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT VALOR FROM caixa WHERE CODIGO = 'PD1'"));
  };
  const struct {
    const char* tipo;
    int saldoempresa;
    int primeiro, depois;
    const char* lado;
    int fica;  // the side moved, after both
  } casos[] = {{"E", 1, 50, 75, "Saldo Atual titular", 175}, {"E", 1, 50, 30, "Saldo Atual titular", 130},
               {"S", 0, 20, 35, "saldo Atual", 5}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.depois);
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM caixa"));
    bnc().execute(QStringLiteral("DELETE FROM saldos"));
    bnc().execute(QStringLiteral("UPDATE caixas SET [Saldo Atual titular] = 100, [saldo Atual] = 40"));
    ASSERT_EQ(acerta(c.primeiro, c.tipo, c.saldoempresa).lancamento, Lancamento::Lancado);
    ASSERT_EQ(acerta(c.depois, c.tipo, c.saldoempresa).lancamento, Lancamento::Lancado);
    const db::RecordSet l = livro();
    ASSERT_EQ(l.count(), 1);
    EXPECT_EQ(l[0].toMoney(), Money::fromUnits(c.depois));
    EXPECT_EQ(registro(c.lado), Money::fromUnits(c.fica));
    EXPECT_EQ(saldos("saldo atual"), Money::fromUnits(c.fica));
  }
  // Brought to 0 the document holds no money: its movement leaves the
  // book with what it moved; at 0 with none, nothing is written or said.
  key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM caixa"));
  bnc().execute(QStringLiteral("DELETE FROM saldos"));
  bnc().execute(QStringLiteral("UPDATE caixas SET [Saldo Atual titular] = 100, [saldo Atual] = 40"));
  ASSERT_EQ(acerta(50, "E", 1).lancamento, Lancamento::Lancado);
  const finance::RetornoCaixa zero = acerta(0, "E", 1);
  EXPECT_EQ(zero.lancamento, Lancamento::Lancado);
  EXPECT_TRUE(zero.aviso.isEmpty());
  EXPECT_EQ(livro().count(), 0);
  EXPECT_EQ(registro("Saldo Atual titular"), Money::fromUnits(100));
  EXPECT_EQ(saldos("saldo atual"), Money::fromUnits(100));
  EXPECT_EQ(acerta(0, "E", 1).lancamento, Lancamento::Lancado);
  EXPECT_EQ(movimentos(), 0);
  EXPECT_TRUE(acoes().contains(QStringLiteral("Acertou no caixa: PD1 - 0")));
  ASSERT_EQ(acerta(20, "S", 0).lancamento, Lancamento::Lancado);
  ASSERT_EQ(acerta(35, "S", 0).lancamento, Lancamento::Lancado);

  bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ?"), {QDateTime(QDate(2026, 1, 1), QTime(0, 0))});
  const finance::RetornoCaixa r = acerta(50, "S", 0);
  EXPECT_EQ(r.lancamento, Lancamento::Falhou);
  EXPECT_TRUE(r.aviso.startsWith(QStringLiteral("Caixa do lançamento anterior deste documento está encerrado!")));
  EXPECT_EQ(livro()[0].toMoney(), Money::fromUnits(35));
  EXPECT_EQ(registro("saldo Atual"), Money::fromUnits(5));
}

// Two stations bringing one document to a value at once: the first posts
// 50 and holds its transaction; the second, which found no movement, waits
// for the register and then brings the first one's movement to its own
// 75. One movement, and the balances follow it.
TEST_F(Caixa, TwoStationsBringingOneDocumentToAValueAtOnceKeepOneMovementAtTheLast) {
  const auto acerta = [&](const db::Connection& b, const db::Connection& b1, int valor) {
    return finance::acertacaixa(b, b1, QStringLiteral("Pedidos"),
                                finance::identidadedoevento(finance::FonteEvento::Pedido, QStringLiteral("PD7")), qint16(caixa),
                                1, QStringLiteral("PD7"), QStringLiteral("00150"), QStringLiteral("POSTO"),
                                Money::fromUnits(valor), QStringLiteral("E"), QStringLiteral("Transferido do P1"));
  };
  std::optional<finance::RetornoCaixa> segunda;
  if (backend() == db::Backend::Postgres) {
    db::ConnectionSet primeira;
    primeira.adopt(testDatabase().connect());
    testsupport::defineStandardKeys(primeira);
    primeira.open(QStringLiteral("BNC"));
    primeira.open(QStringLiteral("BNC1"));
    const db::Connection& b = primeira.get(QStringLiteral("BNC"));
    db::Transaction tr(b.database());
    ASSERT_EQ(acerta(b, primeira.get(QStringLiteral("BNC1")), 50).lancamento, Lancamento::Lancado);
    {
      testsupport::SegundaEstacao outra([&] { segunda = acerta(bnc(), key(QStringLiteral("BNC1")), 75); });
      EXPECT_TRUE(outra.esperabloqueio(b.database()));
      tr.commit();
    }
  } else {
    // One machine: the stations' transactions take turns whole.
    ASSERT_EQ(acerta(bnc(), key(QStringLiteral("BNC1")), 50).lancamento, Lancamento::Lancado);
    segunda = acerta(bnc(), key(QStringLiteral("BNC1")), 75);
  }
  ASSERT_TRUE(segunda);
  EXPECT_EQ(segunda->lancamento, Lancamento::Lancado);
  EXPECT_TRUE(segunda->aviso.isEmpty());
  const db::RecordSet l = key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT VALOR FROM caixa WHERE CODIGO = 'PD7'"));
  ASSERT_EQ(l.count(), 1);
  EXPECT_EQ(l[0].toMoney(), Money::fromUnits(75));
  EXPECT_EQ(registro("Saldo Atual titular"), Money::fromUnits(175));
  EXPECT_EQ(saldos("saldo atual"), Money::fromUnits(175));
}

// Two stations typing one movement on the cash-book form at once, each
// into a register of its own: the movement is one event whatever the
// register, so the second waits for the first and is told it is in the
// book; one movement, and only the first register moved.
TEST_F(Caixa, TwoStationsPostingOneMovementIntoTwoRegistersAtOnceKeepOneMovement) {
  const qint64 banco = db::toInteger(bnc().scalar(
      QStringLiteral("INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('BANCO', 0, 0, ?) "
                     "RETURNING codigo"),
      {common::empresa().cnpjempresa}));
  const auto lanca = [&](const db::Connection& b, const db::Connection& b1, qint64 registro) {
    finance::FichaMovimento f;
    f.documento = QStringLiteral("DOC7");
    f.destino = QStringLiteral("3.1");
    f.descricao = QStringLiteral("ALUGUEL");
    f.data = QStringLiteral("21/12/2026");
    f.valor = QStringLiteral("50,00");
    f.tipo = QStringLiteral("S");
    f.caixa = QStringLiteral("%1-CAIXA").arg(registro);
    return finance::lancamovimento(b, b1, QStringLiteral("Caixa"), f, true).lancamento;
  };
  std::optional<finance::RetornoCaixa> segunda;
  EXPECT_TRUE(testsupport::segurando(
      testDatabase(), {QStringLiteral("BNC"), QStringLiteral("BNC1")},
      [&](db::ConnectionSet& c) {
        EXPECT_EQ(lanca(c.get(QStringLiteral("BNC")), c.get(QStringLiteral("BNC1")), caixa).lancamento, Lancamento::Lancado);
      },
      [&] { segunda = lanca(bnc(), key(QStringLiteral("BNC1")), banco); }));
  ASSERT_TRUE(segunda);
  EXPECT_EQ(segunda->lancamento, Lancamento::JaLancado);
  EXPECT_EQ(segunda->aviso, finance::avisojalancado(QStringLiteral("DOC7"), QStringLiteral("3.1")));
  EXPECT_EQ(movimentos(), 1);
  const auto titular = [&](qint64 registro) {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas WHERE codigo = ?"), {registro}));
  };
  EXPECT_EQ(titular(caixa), Money::fromUnits(50));
  EXPECT_EQ(titular(banco), Money());
}

// The book an earlier version kept: a bank return's receipts under the
// title's code, "/" and the our-number, cheque deposits under the
// cheque's number alone. The structure update carries them, once, to the
// title's code and to the cheque's number and party where what is stored
// tells it, and leaves the rest as stored; the roads then find them.
TEST_F(Caixa, TheStructureUpdateCarriesTheReturnsReceiptsAndTheChequesDepositsOnce) {
  const QString empresa = common::empresa().cnpjempresa;
  const auto movimento = [&](const char* codigo, const char* destino, const char* tipo, const char* origem, const char* obs) {
    key(QStringLiteral("BNC1")).execute(
        QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [NOME DO DESTINO], VALOR, [TIPO DE MOVIMENTO], OBSERVACAO, "
                       "caixa, [obs pagamento], cnpj) VALUES (?, ?, 'X', 10, ?, ?, ?, ?, ?)"),
        {QString::fromLatin1(codigo), QString::fromLatin1(destino), QString::fromLatin1(tipo), QString::fromUtf8(origem), caixa,
         QString::fromLatin1(obs), empresa});
  };
  const char* Retorno = "Arquivo Retorno";
  movimento("100/00012345", "3.1", "E", "LIQUIDAÇÃO NORMAL", Retorno);  // title 100: its receipt
  movimento("777/0009", "3.1", "E", "LIQUIDAÇÃO NORMAL", Retorno);      // no such title: as stored
  movimento("100Tarifa", "3.1", "S", "LIQUIDAÇÃO NORMAL", Retorno);     // a tariff: as stored
  movimento("200/1", "3.1", "E", "Transferido do Contas a receber", "");  // the form's receipt of 200/1
  movimento("5", "00012", "E", "Cheque Transferido", "");  // saved with its posting: the party is the destination
  movimento("6", "3.1", "E", "Cheque Transferido", "");    // settled: the one party holding cheque 6
  movimento("8", "3.1", "E", "Cheque Transferido", "");    // two parties hold cheque 8: as stored
  movimento("9", "3.1", "E", "Cheque Transferido", "");    // no such cheque: as stored
  for (const char* c : {"100", "200/1"})
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, PAGO) VALUES (?, ?, TRUE)"),
                  {QString::fromLatin1(c), empresa});
  for (const auto& [numero, parte] : {std::pair{"5", "00012"}, {"5", "00013"}, {"6", "00012"}, {"8", "00012"}, {"8", "00013"}})
    key(QStringLiteral("BNC5")).execute(QStringLiteral("INSERT INTO CHEQUES ([NUMERO DO CHEQUE], [CODIGO DO CLIENTE], VALOR, pago) "
                                                       "VALUES (?, ?, 10, TRUE)"),
                                        {QString::fromLatin1(numero), QString::fromLatin1(parte)});
  const auto livro = [&] {
    QStringList l;
    db::RecordSet m = key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT CODIGO FROM caixa ORDER BY CODIGO"));
    for (m.moveFirst(); !m.eof(); m.moveNext()) l << m[0].text();
    return l;
  };
  core::resetStartup();
  core::atualizaestrutura(database(), db::schema());
  const QStringList depois{QStringLiteral("100"),     QStringLiteral("100Tarifa"), QStringLiteral("200/1"),
                           QStringLiteral("5/00012"), QStringLiteral("6/00012"),   QStringLiteral("777/0009"),
                           QStringLiteral("8"),       QStringLiteral("9")};
  EXPECT_EQ(livro(), depois);

  // A later start with another structure runs no step again.
  movimento("300/0001", "3.1", "E", "LIQUIDAÇÃO NORMAL", Retorno);
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, PAGO) VALUES ('300', ?, TRUE)"), {empresa});
  key(QStringLiteral("BNC2")).execute(QStringLiteral("UPDATE ESTRUTURA SET assinatura = ?"), {QStringLiteral("anterior")});
  core::atualizaestrutura(database(), db::schema());
  QStringList denovo = depois;
  denovo.insert(3, QStringLiteral("300/0001"));
  EXPECT_EQ(livro(), denovo);
  // The steps run again over the book as it stands, as after a copy from an
  // origin that lacked them: the receipt stored the earlier way since is
  // carried, while a return's receipt posted under its title's code, which
  // holds "/" (400/1, beside a title 400), and every movement carried or
  // left stay as they are.
  movimento("400/1", "3.1", "E", "LIQUIDAÇÃO NORMAL", Retorno);
  for (const char* c : {"400", "400/1"})
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, PAGO) VALUES (?, ?, TRUE)"),
                  {QString::fromLatin1(c), empresa});
  for (const char* t : {"PASSOS DE ATUALIZACAO", "ESTRUTURA"})
    database().execute(QStringLiteral("mestre5"), QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
  core::atualizaestrutura(database(), db::schema());
  denovo[3] = QStringLiteral("300");
  denovo.insert(4, QStringLiteral("400/1"));
  EXPECT_EQ(livro(), denovo);

  // Carried across, title 100's receipt is in the book for every road; the
  // undecided cheque 8 is taken for neither party's deposit.
  const QString titulo = db::toText(bnc().scalar(QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE CODIGO = '100'")));
  EXPECT_EQ(finance::lancacaixa(bnc(), key(QStringLiteral("BNC1")), QString(),
                                finance::identidadedoevento(finance::FonteEvento::Recebimento, titulo), qint16(caixa), 1,
                                QString(), 0, QString(), QStringLiteral("100"), QStringLiteral("3.2"), QStringLiteral("ACME"),
                                Money::fromUnits(10), QStringLiteral("E"), QStringLiteral("Entrada do Contas a Receber"))
                .lancamento,
            Lancamento::JaLancado);
  for (const char* parte : {"00012", "00013"}) {
    const db::Rows cheque = database().select(
        QStringLiteral("mestre4"),
        QStringLiteral("SELECT [__chave] FROM CHEQUES WHERE [NUMERO DO CHEQUE] = '8' AND [CODIGO DO CLIENTE] = ?"),
        {QString::fromLatin1(parte)});
    ASSERT_EQ(cheque.rowCount, 1);
    EXPECT_EQ(finance::lancacaixa(bnc(), key(QStringLiteral("BNC1")), QString(),
                                  finance::identidadedoevento(finance::FonteEvento::Cheque, db::toText(cheque.values.front())),
                                  qint16(caixa), 1, QString(), 0, QString(),
                                  finance::codigodocheque(QStringLiteral("8"), QString::fromLatin1(parte)), QStringLiteral("3.1"),
                                  QStringLiteral("POSTO"), Money::fromUnits(10), QStringLiteral("E"),
                                  QStringLiteral("Cheque Transferido"))
                  .lancamento,
              Lancamento::Lancado);
  }
}

// The movements an earlier version posted carry no event: the structure
// update gives each the identity of the event the stored rows tell it
// records, once per event, and leaves the rest as they were. A receipt
// posted twice keeps its second movement, money and all, without one;
// later postings of those events find them, and a second start changes
// nothing.
TEST_F(Caixa, TheStructureUpdateGivesEachMovementItsEventOnce) {
  const QString empresa = common::empresa().cnpjempresa;
  const auto movimento = [&](const char* codigo, const char* destino, const char* tipo, const char* origem,
                             const char* obs = "") {
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral(
                     "INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [NOME DO DESTINO], VALOR, [TIPO DE MOVIMENTO], OBSERVACAO, "
                     "caixa, [obs pagamento], cnpj) VALUES (?, ?, 'X', 10, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(codigo), QString::fromLatin1(destino), QString::fromLatin1(tipo), QString::fromUtf8(origem),
                  caixa, QString::fromLatin1(obs), empresa});
  };
  movimento("100", "3.1", "E", "Transferido do Contas a receber");    // title 100's receipt, from its form
  movimento("100", "3.2", "E", "Entrada do Contas a Receber");        // the same receipt again, from the screen
  movimento("100Tarifa", "3.1", "S", "LIQUIDAÇÃO NORMAL", "Arquivo Retorno");  // the tariff of an occurrence of 100
  movimento("P1", "3.1", "S", "Saida do Contas a pagar");             // payable P1's payment
  movimento("5/00012", "3.1", "E", "Cheque Transferido");             // cheque 5 of party 00012's deposit
  movimento("PD9", "00150", "E", "Transferido do P1");                // route order PD9's value
  movimento("777", "3.1", "E", "Transferido do Contas a receber");    // no such title
  movimento("100", "3.1", "E", "ALUGUEL");                            // typed in the book
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, PAGO) VALUES ('100', ?, TRUE)"), {empresa});
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj, PAGO) VALUES ('P1', ?, TRUE)"), {empresa});
  key(QStringLiteral("BNC5"))
      .execute(QStringLiteral(
          "INSERT INTO CHEQUES ([NUMERO DO CHEQUE], [CODIGO DO CLIENTE], VALOR, pago) VALUES ('5', '00012', 10, TRUE)"));
  const QString titulo = db::toText(bnc().scalar(QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE CODIGO = '100'")));
  const auto chave = [&](const char* catalogo, const char* sql) {
    const db::Rows r = database().select(QString::fromLatin1(catalogo), QString::fromLatin1(sql));
    return r.values.empty() ? QString() : db::toText(r.values.front());
  };
  const QString conta = chave("mestre1", "SELECT [__chave] FROM [CONTAS PAGAR] WHERE CODIGO = 'P1'");
  const QString cheque = chave("mestre4", "SELECT [__chave] FROM CHEQUES WHERE [NUMERO DO CHEQUE] = '5'");
  const auto eventos = [&] {
    QStringList l;
    const db::Rows r = database().select(QStringLiteral("mestre"), QStringLiteral("SELECT evento FROM CAIXA ORDER BY [__chave]"));
    for (const QVariant& v : r.values) l << (db::isNull(v) ? QStringLiteral("-") : db::toText(v));
    return l;
  };
  using finance::FonteEvento;
  const QStringList esperado{finance::identidadedoevento(FonteEvento::Recebimento, titulo),
                             QStringLiteral("-"),
                             finance::identidadedoevento(FonteEvento::Tarifa, titulo, QStringLiteral("LIQUIDAÇÃO NORMAL")),
                             finance::identidadedoevento(FonteEvento::Pagamento, conta),
                             finance::identidadedoevento(FonteEvento::Cheque, cheque),
                             finance::identidadedoevento(FonteEvento::Pedido, QStringLiteral("PD9")),
                             QStringLiteral("-"),
                             QStringLiteral("-")};
  core::resetStartup();
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(eventos(), esperado);
  key(QStringLiteral("BNC2")).execute(QStringLiteral("UPDATE ESTRUTURA SET assinatura = ?"), {QStringLiteral("anterior")});
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(eventos(), esperado);

  // Title 100's receipt is in the book for any road, under any destination
  // or remark; route order PD9's movement takes the order's new value.
  EXPECT_EQ(finance::lancacaixa(bnc(), key(QStringLiteral("BNC1")), QString(),
                                finance::identidadedoevento(FonteEvento::Recebimento, titulo), qint16(caixa), 1, QString(), 0,
                                QString(), QStringLiteral("100"), QStringLiteral("3.9"), QStringLiteral("ACME"),
                                Money::fromUnits(10), QStringLiteral("E"), QStringLiteral("Arquivo Retorno"))
                .lancamento,
            Lancamento::JaLancado);
  EXPECT_EQ(finance::acertacaixa(bnc(), key(QStringLiteral("BNC1")), QStringLiteral("Pedidos"),
                                 finance::identidadedoevento(FonteEvento::Pedido, QStringLiteral("PD9")), qint16(caixa), 1,
                                 QStringLiteral("PD9"), QStringLiteral("00150"), QStringLiteral("POSTO"), Money::fromUnits(25),
                                 QStringLiteral("E"), QStringLiteral("Transferido do P1"))
                .lancamento,
            Lancamento::Lancado);
  EXPECT_EQ(eventos().size(), esperado.size());
  EXPECT_EQ(db::toMoney(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT VALOR FROM caixa WHERE CODIGO = 'PD9'"))),
            Money::fromUnits(25));
}

TEST_F(Caixa, ZeroAndRepeatedMovementsWriteNothing) {
  // The zero amount's notice comes back to the caller; the posting itself
  // shows nothing (the harness's dialogs are strict).
  EXPECT_EQ(lanca(QStringLiteral("Z"), "0"), Lancamento::ValorZero);
  EXPECT_EQ(aviso, QStringLiteral("Atenção o valor esta Zero lancamento Não realizado!!"));
  EXPECT_EQ(movimentos(), 0);

  // Written, there is nothing to say; found in the book already (the same
  // code, destination, kind and origin), the notice names the document.
  EXPECT_EQ(lanca(QStringLiteral("123"), "150.50"), Lancamento::Lancado);
  EXPECT_TRUE(aviso.isEmpty());
  EXPECT_EQ(lanca(QStringLiteral("123"), "150.50"), Lancamento::JaLancado);
  EXPECT_EQ(aviso, QStringLiteral("Atenção o documento 123 já está lançado no caixa (destino 3.1), lancamento Não realizado!!"));
  // Another destination, or a payment beside the receipt, is a movement of its own.
  EXPECT_EQ(lanca(QStringLiteral("123"), "1", "E", 1, QStringLiteral("OUTRO")), Lancamento::Lancado);
  EXPECT_EQ(lanca(QStringLiteral("123"), "50", "S"), Lancamento::Lancado);
  EXPECT_EQ(lanca(QStringLiteral("123"), "50", "S"), Lancamento::JaLancado);
  EXPECT_EQ(movimentos(), 3);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(registro("Saldo Atual titular"), *Money::parse(u"201.5"));
  EXPECT_EQ(acoes(), (QStringList{QStringLiteral("Lançou no caixa: 123 - 1"), QStringLiteral("Lançou no caixa: 123 - 150,5"),
                                  QStringLiteral("Lançou no caixa: 123 - 50")}));
}

// Every refusal writes nothing and hands back its notice: no movement, no
// running total, the register's balances as they were.
TEST_F(Caixa, RefusedPostingsWriteNothing) {
  const QString naocadastrado = QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!");
  struct Caso {
    const char* nome;
    const char* valor;
    std::function<void()> prepara;
    Lancamento esperado;
    QString aviso;
  } casos[] = {
      {"zero", "0", [] {}, Lancamento::ValorZero, QStringLiteral("Atenção o valor esta Zero lancamento Não realizado!!")},
      {"negative", "-10", [] {}, Lancamento::ValorNegativo,
       QStringLiteral("Atenção o valor esta Negativo lancamento Não realizado!!")},
      {"closed", "10",
       [this] { bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ?"), {QDate(2026, 1, 31)}); },
       Lancamento::CaixaNaoCadastrado, naocadastrado},
      {"missing", "10", [this] { caixa += 1000; }, Lancamento::CaixaNaoCadastrado, naocadastrado},
      {"another company's", "10",
       [] {
         common::empresa().numeroempresas = 2;
         common::empresa().cnpjempresa = QStringLiteral("99888777000166");
       },
       Lancamento::CaixaNaoCadastrado, naocadastrado},
  };
  const qint64 registrado = caixa;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    caixa = registrado;
    c.prepara();
    EXPECT_EQ(lanca(QStringLiteral("R"), c.valor), c.esperado);
    EXPECT_EQ(aviso, c.aviso);
    EXPECT_EQ(movimentos(), 0);
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos")).toInt(), 0);
    EXPECT_TRUE(acoes().isEmpty());
    bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = NULL"));
  }
  // An event's identity built from no row's key names no event: refused.
  caixa = registrado;
  EXPECT_EQ(lanca(QStringLiteral("R"), "10", "E", 1, QStringLiteral("3.1"),
                  finance::identidadedoevento(finance::FonteEvento::Venda, QString())),
            Lancamento::Falhou);
  EXPECT_EQ(aviso, QStringLiteral("O lançamento não diz o evento que registra: nada foi lançado no caixa."));
  EXPECT_EQ(movimentos(), 0);
  EXPECT_TRUE(acoes().isEmpty());
  EXPECT_EQ(registro("Saldo Atual titular"), Money::fromUnits(100));
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

// A batch writes what the same postings one by one write: the book's rows
// with their previous balances in turn, the running totals, the balances,
// the audit rows, each posting's own refusal; a movement already in the
// book, or the same as an earlier one of the batch whatever its case, is
// left out.
TEST_F(Caixa, ABatchWritesWhatThePostingsOneByOneWrite) {
  const qint16 outro = qint16(db::toInteger(bnc().scalar(
      QStringLiteral("INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('BANCO', 7, 3, ?) "
                     "RETURNING codigo"),
      {common::empresa().cnpjempresa})));
  const qint16 fechado = qint16(db::toInteger(bnc().scalar(
      QStringLiteral("INSERT INTO caixas (Descricao, [data encerramento], cnpj) VALUES ('VELHO', ?, ?) RETURNING codigo"),
      {QDate(2026, 1, 31), common::empresa().cnpjempresa})));
  const auto postagem = [&](qint16 id, const char* codigo, const char* valor, const char* tipo) {
    finance::PostagemCaixa p{id,
                             QString(),
                             0,
                             QString(),
                             QString::fromLatin1(codigo),
                             QStringLiteral("3.1"),
                             QStringLiteral("CLIENTE"),
                             *Money::parse(QString::fromLatin1(valor)),
                             QString::fromLatin1(tipo),
                             QStringLiteral("VENDA"),
                             QStringLiteral("21/12/2026"),
                             false,
                             finance::Evento::digitado()};
    return p;
  };
  const std::vector<finance::PostagemCaixa> postagens{
      postagem(qint16(caixa), "A", "10", "E"), postagem(outro, "B", "2.5", "S"),     postagem(qint16(caixa), "C", "4", "S"),
      postagem(qint16(caixa), "Z", "0", "E"),  postagem(qint16(caixa), "a", "9", "E"), postagem(fechado, "F", "1", "E"),
      postagem(qint16(caixa), "N", "-1", "E"), postagem(outro, "ANTIGO", "1", "E"),   postagem(outro, "D", "1", "T")};
  const auto estado = [&] {
    QStringList l;
    db::RecordSet m = key(QStringLiteral("BNC1")).query(
        QStringLiteral("SELECT caixa, CODIGO, VALOR, [TIPO DE MOVIMENTO], [SALDO ANTERIOR], [saldo banco] FROM caixa ORDER BY CODIGO"));
    for (m.moveFirst(); !m.eof(); m.moveNext())
      l << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(m[0].text(), m[1].text(), m[2].toMoney().toString(), m[3].text(), m[4].toMoney().toString(), m[5].text());
    db::RecordSet t = bnc().query(QStringLiteral("SELECT [id caixa], [SALDO anterior], [saldo atual] FROM saldos ORDER BY [id caixa]"));
    for (t.moveFirst(); !t.eof(); t.moveNext())
      l << QStringLiteral("saldos %1 %2 %3").arg(t[0].text(), t[1].toMoney().toString(), t[2].toMoney().toString());
    db::RecordSet c = bnc().query(QStringLiteral("SELECT codigo, [Saldo Atual titular], [saldo Atual] FROM caixas ORDER BY codigo"));
    for (c.moveFirst(); !c.eof(); c.moveNext())
      l << QStringLiteral("caixas %1 %2 %3").arg(c[0].text(), c[1].toMoney().toString(), c[2].toMoney().toString());
    l << acoes();
    return l;
  };
  const auto prepara = [&] {
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM caixa"));
    bnc().execute(QStringLiteral("DELETE FROM saldos"));
    key(QStringLiteral("logevento")).execute(QStringLiteral("DELETE FROM eventos"));
    bnc().execute(QStringLiteral("UPDATE caixas SET [Saldo Atual titular] = 100, [saldo Atual] = 40 WHERE codigo = ?"), {caixa});
    bnc().execute(QStringLiteral("UPDATE caixas SET [Saldo Atual titular] = 7, [saldo Atual] = 3 WHERE codigo = ?"), {outro});
    // One movement in the book already, and the other register's running
    // total apart from its balance.
    finance::lancacaixas(bnc(), key(QStringLiteral("BNC1")), QString(), 1, {postagem(outro, "ANTIGO", "1", "E")});
    bnc().execute(QStringLiteral("UPDATE saldos SET [saldo atual] = 500"));
  };

  prepara();
  std::vector<Lancamento> umaum;
  for (const finance::PostagemCaixa& p : postagens)
    umaum.push_back(finance::lancacaixas(bnc(), key(QStringLiteral("BNC1")), QString(), 1, {p}).front().lancamento);
  const QStringList esperado = estado();

  prepara();
  std::vector<Lancamento> juntas;
  for (const finance::RetornoCaixa& r : finance::lancacaixas(bnc(), key(QStringLiteral("BNC1")), QString(), 1, postagens))
    juntas.push_back(r.lancamento);
  EXPECT_EQ(juntas, umaum);
  EXPECT_EQ(estado(), esperado);
  EXPECT_EQ(juntas, (std::vector<Lancamento>{Lancamento::Lancado, Lancamento::Lancado, Lancamento::Lancado, Lancamento::ValorZero,
                                             Lancamento::JaLancado, Lancamento::CaixaNaoCadastrado, Lancamento::ValorNegativo,
                                             Lancamento::JaLancado, Lancamento::Lancado}));
  // The main register, without a running total on file, started it from
  // its balance and took its two movements in turn.
  EXPECT_TRUE(esperado.contains(
      QStringLiteral("saldos %1 %2 %3").arg(caixa).arg(Money::fromUnits(110).toString(), Money::fromUnits(106).toString())))
      << esperado.join(u'\n').toStdString();
}

// A running total of an earlier version, kept without a company, is the
// register's company's from its next posting: one row, carried on.
TEST_F(Caixa, ARunningTotalWithoutACompanyIsTakenOverByTheNextPosting) {
  bnc().execute(QStringLiteral("INSERT INTO saldos ([id caixa], [saldo atual]) VALUES (?, 500)"), {caixa});
  ASSERT_EQ(lanca(QStringLiteral("A"), "10"), Lancamento::Lancado);
  const db::RecordSet rs = bnc().query(QStringLiteral("SELECT cnpj, [SALDO anterior], [saldo atual] FROM saldos"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[0].text(), QStringLiteral("11222333000181"));
  EXPECT_EQ(rs[1].toMoney(), Money::fromUnits(500));
  EXPECT_EQ(rs[2].toMoney(), Money::fromUnits(510));
}

// Each company keeps its own running total of a register it shares.
TEST_F(Caixa, SaldosHoldsOneRowPerRegisterAndCompany) {
  bnc().execute(QStringLiteral("INSERT INTO saldos ([id caixa], cnpj, [saldo atual]) VALUES (?, '1', 0)"), {caixa});
  EXPECT_THROW(
      bnc().execute(QStringLiteral("INSERT INTO saldos ([id caixa], cnpj, [saldo atual]) VALUES (?, '1', 0)"), {caixa}),
      platform::NumberedError);
}

TEST_F(Caixa, AFailedStepLeavesNoneOfThePostingAndSaysWhere) {
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("caixas"), {QStringLiteral("UPDATE")});
  EXPECT_EQ(lanca(QStringLiteral("F"), "10"), Lancamento::Falhou);
  // The error's number and text and the step, twice; shown by nobody yet.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Erro : -?\\d+ - .+ na linha: 870 Entre em contato com o suporte e informe "
                                                "o Número desta linha 870$"),
                                 QRegularExpression::DotMatchesEverythingOption)
                  .match(aviso)
                  .hasMatch())
      << aviso.toStdString();
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(movimentos(), 0);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos")).toInt(), 0);
  EXPECT_TRUE(acoes().isEmpty());
}

// Another station's write that the server cannot fit with this one's, met
// again when the posting is repeated: nothing is posted, and the notice
// tells what happened in the house's words, without sending the user to
// support.
TEST_F(Caixa, AConflictWithAnotherStationPostsNothingAndIsToldAsSuch) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations conflict on the server";
  database().executeNative(QStringLiteral("CREATE FUNCTION mestre1.conflita() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                          "'conflito' USING ERRCODE = '40001'; END $$ LANGUAGE plpgsql"));
  database().executeNative(
      QStringLiteral("CREATE TRIGGER conflita BEFORE UPDATE ON mestre1.caixas FOR EACH ROW EXECUTE FUNCTION mestre1.conflita()"));
  EXPECT_EQ(lanca(QStringLiteral("F"), "10"), Lancamento::Falhou);
  EXPECT_EQ(aviso, QStringLiteral("Outra estação gravava os mesmos registros ao mesmo tempo que esta: nada foi gravado. Grave de novo."));
  EXPECT_EQ(movimentos(), 0);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos")).toInt(), 0);
  EXPECT_TRUE(acoes().isEmpty());
}

TEST_F(Caixa, TheFormShowsAPostingsNoticeInTheWarningBoxAndNothingForNone) {
  common::shared().titulomsg = QStringLiteral("Tarvendo - Caixa");
  const QString casos[] = {QStringLiteral("Atenção o valor esta Zero lancamento Não realizado!!"),
                           QStringLiteral("Erro : 19 - recusado na linha: 870 Entre em contato com o suporte e informe o "
                                          "Número desta linha 870"),
                           QString()};
  for (const QString& aviso : casos) {
    SCOPED_TRACE(aviso.toStdString());
    const qsizetype antes = h.dialogs().shown().size();
    if (!aviso.isEmpty()) h.dialogs().expectQuestion(aviso);
    finance::avisacaixa(aviso);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    ASSERT_EQ(h.dialogs().shown().size(), antes + (aviso.isEmpty() ? 0 : 1));
    if (aviso.isEmpty()) continue;
    const ui::ShownDialog& d = h.dialogs().shown().constLast();
    EXPECT_EQ(d.style, ui::vbExclamation | ui::vbOKOnly);
    EXPECT_EQ(d.title, QStringLiteral("Tarvendo - Caixa"));
  }
}

}  // namespace

namespace {

// A write that fails, and the step the notice names.
struct Falha {
  const char* catalogo;
  const char* tabela;
  const char* evento;
  int etapa;
  bool comtotal;  // a running total is on file before the posting
};

class FalhaNoLancamento : public Caixa, public testing::WithParamInterface<Falha> {
 protected:
  // Everything the posting could have written.
  QString estado() {
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT [SALDO anterior], [saldo atual] FROM saldos"));
    QStringList l{QString::number(movimentos()), QString::number(acoes().size()), registro("Saldo Atual titular").toString(),
                  registro("saldo Atual").toString()};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].toMoney().toString() << rs[1].toMoney().toString();
    return l.join(u' ');
  }
};

TEST_P(FalhaNoLancamento, LeavesEveryTableAsItWas) {
  const Falha& f = GetParam();
  if (f.comtotal) {
    ASSERT_EQ(lanca(QStringLiteral("ANTES"), "1"), Lancamento::Lancado);
  }
  const QString antes = estado();
  testsupport::recusaescrita(database(), QString::fromLatin1(f.catalogo), QString::fromLatin1(f.tabela),
                             {QString::fromLatin1(f.evento)});
  EXPECT_EQ(lanca(QStringLiteral("F"), "10"), Lancamento::Falhou);
  EXPECT_TRUE(aviso.contains(QStringLiteral("na linha: %1 ").arg(f.etapa))) << aviso.toStdString();
  EXPECT_EQ(estado(), antes);
}

INSTANTIATE_TEST_SUITE_P(CadaEscrita, FalhaNoLancamento,
                         testing::Values(Falha{"mestre1", "saldos", "INSERT", 370, false},
                                         Falha{"mestre1", "saldos", "UPDATE", 440, true},
                                         Falha{"mestre", "caixa", "INSERT", 510, false},
                                         Falha{"mestre1", "caixas", "UPDATE", 870, false}));

// Whatever is posted, each side's balance moves by its signed movements
// and the running total by all of them.
TEST_F(Caixa, RandomPostingsKeepEachBalanceEqualToItsMovements) {
  std::mt19937 sorteio(85);
  const char* tipos[] = {"E", "S", "T", "X"};
  for (int i = 0; i < 60; ++i) {
    const QString valor = QStringLiteral("%1.%2").arg(sorteio() % 500).arg(sorteio() % 100, 2, 10, QLatin1Char('0'));
    const int lado = int(sorteio() % 2);
    lanca(QStringLiteral("D%1").arg(i), valor.toLatin1().constData(), tipos[sorteio() % 4], lado);
  }
  const auto movido = [&](const QString& onde) {
    return db::toMoney(key(QStringLiteral("BNC1")).scalar(
        QStringLiteral("SELECT SUM(CASE WHEN [TIPO DE MOVIMENTO] IN ('S', 'T') THEN -VALOR ELSE VALOR END) FROM caixa") +
        onde));
  };
  EXPECT_EQ(registro("Saldo Atual titular"), Money::fromUnits(100) + movido(QStringLiteral(" WHERE [saldo banco] = FALSE")));
  EXPECT_EQ(registro("saldo Atual"), Money::fromUnits(40) + movido(QStringLiteral(" WHERE [saldo banco] = TRUE")));
  // The running total starts from the side the first posting moved.
  const db::RecordSet primeiro =
      key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT [SALDO ANTERIOR] FROM caixa WHERE CODIGO = 'D0'"));
  EXPECT_EQ(saldos("saldo atual"), primeiro[0].toMoney() + movido(QString()));
}

// Two stations posting to one register at once: every posting counted
// once, and a movement both post is written once.
TEST_F(Caixa, TwoStationsPostingToOneRegisterKeepItsBalances) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  constexpr int Postagens = 200;
  // The audit rows go through the program's own connection: not from the
  // stations' threads.
  security::usuario().usuariologado.clear();
  const qint16 idcaixa = qint16(caixa);
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& bnc, int n) {
    bnc.owner().open(QStringLiteral("BNC1"));
    const db::Connection& bnc1 = bnc.owner().get(QStringLiteral("BNC1"));
    const auto posta = [&](const QString& codigo, const char* tipo) {
      const finance::RetornoCaixa r =
          finance::lancacaixa(bnc, bnc1, QString(), finance::Evento::digitado(), idcaixa, 1, QString(), 0, QString(), codigo,
                              QStringLiteral("3.1"),
                              QStringLiteral("X"), Money::fromUnits(1), QString::fromLatin1(tipo), QString());
      if (r.lancamento == Lancamento::Falhou) ADD_FAILURE() << r.aviso.toStdString();
    };
    for (int i = 0; i < Postagens; ++i) {
      posta(QStringLiteral("E%1-%2").arg(n).arg(i), n == 1 ? "E" : "S");
      posta(QStringLiteral("AMBAS%1").arg(i % 20), "E");
    }
  }));
  // 200 in, 200 out, and the 20 movements both stations posted, once each.
  EXPECT_EQ(movimentos(), 2 * Postagens + 20);
  EXPECT_EQ(registro("Saldo Atual titular"), Money::fromUnits(120));
  EXPECT_EQ(saldos("saldo atual"), Money::fromUnits(120));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos")).toInt(), 1);
}

}  // namespace
