// The withdrawal order's rules apart from its form: stages, the form of a
// number, the board's queries, both saves and their transactions, new
// numbers across stations, items, deletion and the duplicate clean-up.

#include "workshop/order_record.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <set>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "sales/topic_quote_record.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"
#include "workshop/seal_record.h"

namespace {

using workshop::FormaNumero;

// Checks the withdrawal order's rules by calling the workshop saves and reading the tables back
// with plain SQL. The fixture declares the registers, sales and workshop schemas together, since
// an order's number also depends on the client's counter and on quotes. Orders, items, progress
// and production rows are read through BNC4, and the client's counter through BNC. Tests about two
// stations give the other one its own connection, so that the two meet only in the database.
class Ordens : public testsupport::DbTest {
 protected:
  FormHarness h;  // scripted dialogs for the procedure runner's messages

  // The base set-up comes first, then one install call declares all three schemas, and the
  // workshop procedures are registered last.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      workshop::declareSchema(s);
    });
    workshop::registerProcedures(db::procedures());
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  // Takes the last sequence before the year, while the helper it calls wants the year first. A
  // null QVariant leaves that part of the counter empty, which the next-number test needs.
  void cliente(const QString& codigo, const QVariant& ultimo, const QVariant& ano) {
    testsupport::umcliente(codigo, QStringLiteral("ACME"));
    testsupport::ultimoorcamentodocliente(codigo, ano, ultimo);
  }
  // Returns the first cell as an int, so a null result also reads as 0. Values go in through the
  // parameters, in the order of the question marks.
  int conta(const QString& sql, const db::Params& p = {}) { return bnc4().scalar(sql, p).toInt(); }
  // Gives the sequence and the year as stored text, so leading zeros count: "005" and "5" are
  // different here. The client must be registered, because row 0 is read without a check.
  QStringList contador(const QString& codigo) {
    const db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT [ULTIMO ORÇAMENTO], ULTIMOANO FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
        {codigo});
    return {db::toText(rs.valueAt(0, 0)), db::toText(rs.valueAt(0, 1))};
  }
};

TEST(Estagios, TheLastRuleThatHoldsGivesTheColour) {
  using workshop::DatasEstagio;
  // Pairs a set of filled dates with the colour expected. When several rules hold, the last one
  // wins: an order with all six dates also meets the issue rule, yet must come out #80ff80 and not
  // #ff8080.
  struct Caso {
    DatasEstagio d;
    const char* cor;
  } casos[] = {
      {{.emissao = true}, "#ff8080"},
      {{.emissao = true, .retirada = true}, "#ffc0c0"},
      {{.emissao = true, .retirada = true, .entrada = true}, "#ffff80"},
      {{.emissao = true, .retirada = true, .entrada = true, .triagem = true}, "#c0c0ff"},
      {{.emissao = true, .retirada = true, .entrada = true, .triagem = true, .aprovacaofinal = true}, "#00ffff"},
      {{.emissao = true, .retirada = true, .entrada = true, .triagem = true, .aprovacaofinal = true, .entrega = true}, "#80ff80"},
      {{.triagem = true, .entrega = true}, "#c0c0ff"},  // screening without final approval comes after delivery
      {{}, "#ffffff"},
  };
  for (const Caso& c : casos) {
    // The result is an index into estagios(), or negative when no rule holds, as for the case
    // without dates. Index 1 has a colour in the list but is never the answer for these cases.
    const int e = workshop::estagiodaordem(c.d);
    EXPECT_NE(e, 1) << "no rule gives Busca";
    // The sign is tested before the cast: a negative index turned into size_t would point far past
    // the end of the list.
    const QColor cor = e < 0 ? QColor(Qt::white) : workshop::estagios()[size_t(e)].cor;
    EXPECT_EQ(cor.name().toStdString(), c.cor);
  }
}

TEST(NumeroDaOrdem, ClientCodesOrderNumbersAndRefusals) {
  // Length decides first: up to five characters is a client code, six to ten an order number. An
  // eleventh character may be a letter, as in 0001324005A, but not a digit, as in 00013240051.
  // Twelve characters are too long whatever the last one is.
  const std::pair<const char*, FormaNumero> casos[] = {
      {"", FormaNumero::Vazio},
      {"13", FormaNumero::Cliente},
      {"00013", FormaNumero::Cliente},
      {"000132", FormaNumero::Ordem},
      {"0001324005", FormaNumero::Ordem},
      {"0001324005A", FormaNumero::Ordem},
      {"00013240051", FormaNumero::DigitoNaDecima},
      {"0001324005AB", FormaNumero::Longo},
      {"0001324005A1", FormaNumero::Longo},
  };
  for (const auto& [texto, forma] : casos) EXPECT_EQ(workshop::formadonumero(QString::fromLatin1(texto)), forma) << texto;
}

TEST_F(Ordens, ThePanelSavesANewOrderWithItsNumberProgressAndCounter) {
  cliente(QStringLiteral("00013"), QStringLiteral("004"), QStringLiteral("24"));
  workshop::PainelDatas p;
  // Reads as client 00013, year 24, sequence 005. That is one past the client's stored 004, so
  // this save must also move the counter.
  p.numero = QStringLiteral("0001324005");
  p.emissao = QStringLiteral("02/03/2024");
  p.entreguepor = QStringLiteral("JOAO");
  QString op;
  EXPECT_EQ(workshop::gravapaineldatas(bnc4(), bnc(), p, &op).numero, p.numero);
  EXPECT_FALSE(op.isEmpty());
  const db::RecordSet ordem = bnc4().query(
      QStringLiteral("SELECT [producao p1], [NUMERO ORDEM], [entregue por], [DATA EMISSAO], [CODIGO CLIENTE], "
                     "[NOME DO CLIENTE] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"),
      {p.numero});
  ASSERT_EQ(ordem.count(), 1);
  // Null and false are told apart before the flag is read, because null means a row of no line and
  // only a stored false means the main line.
  EXPECT_FALSE(db::isNull(ordem.valueAt(0, 0))) << "a new order is a main-line order";
  EXPECT_FALSE(db::toFlag(ordem.valueAt(0, 0)));
  EXPECT_EQ(db::toText(ordem.valueAt(0, 1)), op);
  EXPECT_EQ(db::toText(ordem.valueAt(0, 2)), QStringLiteral("JOAO"));
  // The typed 02/03/2024 is read day first, so it is 2 March and not 3 February.
  EXPECT_EQ(db::toDate(ordem.valueAt(0, 3)), QDate(2024, 3, 2));
  // Its client, so that the header loads it and saves again.
  EXPECT_EQ(db::toText(ordem.valueAt(0, 4)), QStringLiteral("00013"));
  EXPECT_EQ(db::toText(ordem.valueAt(0, 5)), QStringLiteral("ACME"));
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ? AND [DATA ENTREGA] IS NULL"), {p.numero}),
      1)
      << "an empty delivery date is no date";
  // The counter went from 004 to 005 in the same save and keeps its three digits.
  EXPECT_EQ(contador(QStringLiteral("00013")), (QStringList{QStringLiteral("005"), QStringLiteral("24")}));

  // Saved again: the same production number, one row of each.
  p.entrada = QStringLiteral("05/03/2024");
  // Changed together with the entry date so that one save shows both rules: the entry date is
  // written to the existing order, the name of who delivered it is not.
  p.entreguepor = QStringLiteral("OUTRO");
  QString op2;
  workshop::gravapaineldatas(bnc4(), bnc(), p, &op2);
  // The second save must hand back the production number already made. A new one would leave the
  // order pointing at a different OPRODUCAO row.
  EXPECT_EQ(op2, op);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OPRODUCAO")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO")), 1);
  const db::RecordSet depois =
      bnc4().query(QStringLiteral("SELECT [NUMERO ORDEM], [entregue por], [DATA ENTRADA], [DATA EMISSAO] FROM ORDEM"));
  ASSERT_EQ(depois.count(), 1);
  EXPECT_EQ(db::toText(depois.valueAt(0, 0)), op);
  EXPECT_EQ(db::toText(depois.valueAt(0, 1)), QStringLiteral("JOAO")) << "an existing order keeps who delivered it";
  EXPECT_EQ(db::toDate(depois.valueAt(0, 2)), QDate(2024, 3, 5));
  EXPECT_EQ(db::toDate(depois.valueAt(0, 3)), QDate(2024, 3, 2));

  // A number no registered client opens with (the quick search closed
  // without a choice) names no client.
  workshop::PainelDatas semcliente;
  // The dot stands where the client code would be, and proximonumero builds this same form for the
  // code ".". The order is still written, with a null client code.
  semcliente.numero = QStringLiteral(".24001");
  workshop::gravapaineldatas(bnc4(), bnc(), semcliente);
  EXPECT_TRUE(db::isNull(
      bnc4().scalar(QStringLiteral("SELECT [CODIGO CLIENTE] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {semcliente.numero})));
}

TEST_F(Ordens, AFailedPanelSaveWritesNothing) {
  cliente(QStringLiteral("00013"), QStringLiteral("004"), QStringLiteral("24"));
  workshop::PainelDatas p;
  p.numero = QStringLiteral("0001324005");
  p.emissao = QStringLiteral("02/03/2024");
  // Day 45 of month 13 cannot be read as a date. The other fields are good, so this one alone
  // makes the save fail.
  p.saida = QStringLiteral("45/13/2024");
  try {
    workshop::gravapaineldatas(bnc4(), bnc(), p);
    FAIL() << "a date that is no date fails the save";
  } catch (const workshop::ErroNaLinha& e) {
    // The error carries a line number of its own, and this value belongs to what the save promises
    // its callers.
    EXPECT_EQ(e.linha(), 640);
  }
  // All three tables and the client's counter are checked, because a successful save touches each
  // of them. One row left behind, or a counter at 005, would mean that part of the save outlived
  // the failure.
  for (const char* t : {"ORDEM", "OPRODUCAO", "ANDAMENTO"})
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(t))), 0) << t;
  EXPECT_EQ(contador(QStringLiteral("00013")), (QStringList{QStringLiteral("004"), QStringLiteral("24")}));

  // Three spaces count as an empty number. The bad exit date is cleared first, so that the refusal
  // can only come from the number.
  p.numero = QStringLiteral("   ");
  p.saida.clear();
  EXPECT_THROW(workshop::gravapaineldatas(bnc4(), bnc(), p), workshop::ErroNaLinha) << "an empty number is refused";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OPRODUCAO")), 0);
}

TEST_F(Ordens, NextNumbersFollowTheClientsCounter) {
  // A fixed day makes the year part 24 whenever the test runs.
  const QDate hoje(2024, 6, 1);
  cliente(QStringLiteral("00001"), QStringLiteral("7"), QStringLiteral("24"));
  cliente(QStringLiteral("00002"), QStringLiteral("7"), QStringLiteral("23"));
  cliente(QStringLiteral("00003"), QVariant(), QStringLiteral("24"));
  cliente(QStringLiteral("00004"), QStringLiteral("999"), QStringLiteral("24"));
  cliente(QStringLiteral("00005"), QStringLiteral("3"), QVariant());
  // With year 24 stored, 7 gives 008. A counter of year 23 starts again at 001, and so do an empty
  // sequence and the unregistered 00009. Without a stored year the sequence goes on, 3 to 004.
  // After 999 there is no three-digit number left, so the answer is empty. The code "." gets a
  // number without a client.
  const std::pair<const char*, std::optional<QString>> casos[] = {
      {"00001", QStringLiteral("0000124008")}, {"00002", QStringLiteral("0000224001")},
      {"00003", QStringLiteral("0000324001")}, {"00004", std::nullopt},
      {"00005", QStringLiteral("0000524004")}, {"00009", QStringLiteral("0000924001")},
      {".", QStringLiteral(".24001")},
  };
  for (const auto& [codigo, numero] : casos)
    EXPECT_EQ(registers::proximonumero(bnc(), QString::fromLatin1(codigo), hoje), numero) << codigo;
}

// Two stations, each on its own physical connection, proposing and saving
// new orders of one client at the same time: every order its own number.
TEST_F(Ordens, TwoStationsNeverShareANewNumber) {
  // Starting from 0, two stations with fifteen saves each must bring the counter to exactly 030.
  cliente(QStringLiteral("00013"), QStringLiteral("0"), QStringLiteral("24"));
  constexpr int PorEstacao = 15;
  // Atomic because both threads may add to it.
  std::atomic<int> falhas{0};
  // Each thread builds its own ConnectionSet on its own physical connection. With a shared one the
  // two stations would not compete in the database, and the test would prove nothing.
  auto estacao = [&] {
    // An exception that left the thread's function would end the whole program, so it is printed
    // and counted here and the main thread checks the count.
    try {
      db::ConnectionSet set;
      set.adopt(testDatabase().connect());
      set.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
      set.define(QStringLiteral("BNC4"), QStringLiteral("mestre3"));
      set.define(QStringLiteral("BNC7"), QStringLiteral("ORCAMENTOS"));
      for (const char* chave : {"BNC", "BNC4", "BNC7"}) set.open(QString::fromLatin1(chave));
      for (int i = 0; i < PorEstacao; ++i) {
        workshop::PainelDatas p;
        // Both stations may be offered the same number here, since the proposal and the save are
        // separate steps. The value is read without a check because it is only empty after
        // sequence 999, and this test stops at 30.
        p.numero = *registers::proximonumero(set.get(QStringLiteral("BNC")), QStringLiteral("00013"), QDate(2024, 5, 1));
        // Marks the number as a proposal for a new order. If the other station has used it
        // meanwhile, the save moves to a free one; without the mark it would write to the order
        // already stored under it.
        p.numeronovo = true;
        workshop::gravapaineldatas(set.get(QStringLiteral("BNC4")), set.get(QStringLiteral("BNC")), p);
        // A short pause gives the other station the chance to come in between two saves.
        QThread::msleep(1);
      }
    } catch (const std::exception& e) {
      fprintf(stderr, "estacao: %s\n", e.what());
      ++falhas;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(estacao)), b(QThread::create(estacao));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 2 * PorEstacao);
  // The row count alone would not show two orders under one number, so the distinct withdrawal
  // numbers and the distinct production numbers are counted too.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO RETIRADA]) FROM ORDEM")), 2 * PorEstacao);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO ORDEM]) FROM ORDEM")), 2 * PorEstacao);
  // Thirty saves from 000 end at 030, so no step of the counter was lost or taken twice.
  EXPECT_EQ(contador(QStringLiteral("00013"))[0], QStringLiteral("030"));
}

// Two stations saving the header of the same new orders at the same time:
// each order one row and one progress row.
TEST_F(Ordens, TwoStationsSavingOneNewOrderWriteItOnce) {
  // Hides the fixture's name inside this body and is the number of orders that each station saves.
  constexpr int Ordens = 15;
  testsupport::clientenomeado(QStringLiteral("00013"));  // whom the orders name
  // The helper runs the lambda once for each station, each with its own BNC4 connection. The
  // station's number is ignored here because both must do exactly the same work.
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC4"), [](const db::Connection& bnc4, int) {
    // Only BNC4 comes ready from the helper, so BNC is opened in the same set before it is asked
    // for below.
    bnc4.owner().open(QStringLiteral("BNC"));
    for (int i = 1; i <= Ordens; ++i) {
      workshop::CabecalhoOrdem c;
      // The counter is padded to two digits: 1 gives 0001324001 and 15 gives 0001324015. Both
      // stations therefore write the same fifteen numbers.
      c.numero = QStringLiteral("00013240%1").arg(i, 2, 10, QLatin1Char('0'));
      c.cliente = QStringLiteral("00013");
      c.emissao = QStringLiteral("01/05/2024");
      workshop::gravacabecalho(bnc4, bnc4.owner().get(QStringLiteral("BNC")), c);
    }
  }));
  // Thirty saves must leave fifteen rows. The orders are not marked as new, so the station that
  // comes second updates the row instead of taking another number.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM")), Ordens);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO")), Ordens);
}

// Both stations proposed 0001324001 for a new order and both save it:
// each order is kept, the later one under the client's next free number.
TEST_F(Ordens, TwoStationsSavingNewOrdersUnderOneNumberKeepBoth) {
  cliente(QStringLiteral("00013"), QStringLiteral("000"), QStringLiteral("24"));
  // Each station appends only to its own list, so the two threads need no lock between them.
  QStringList numeros[2];
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC4"), [&](const db::Connection& bnc4, int n) {
    bnc4.owner().open(QStringLiteral("BNC"));
    bnc4.owner().open(QStringLiteral("BNC7"));
    for (int i = 0; i < 10; ++i) {
      workshop::CabecalhoOrdem c;
      // The same proposal in all twenty saves: only the first one stored can keep 0001324001, and
      // the others must move on to 002 up to 020.
      c.numero = QStringLiteral("0001324001");
      c.cliente = QStringLiteral("00013");
      // Leaves the station's mark in the row, so that it can be told afterwards whose order stands
      // under which number.
      c.veiculo = QStringLiteral("ESTACAO%1").arg(n);
      c.novo = true;
      // The number kept is the one the save returns, since c.numero still holds the proposal.
      numeros[n - 1] << workshop::gravacabecalho(bnc4, bnc4.owner().get(QStringLiteral("BNC")), c).numero;
    }
  }));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO RETIRADA]) FROM ORDEM")), 20);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO")), 20);
  // Nine repeated marks and a last one make the ten places for the station's numbers, after the
  // one for its vehicle. Ten hits mean that each number a station was told really holds that
  // station's order.
  for (int n = 1; n <= 2; ++n)
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE VEICULO = ? AND [NUMERO RETIRADA] IN (%1)")
                        .arg(QStringLiteral("?, ").repeated(9) + u'?'),
                    db::Params{QStringLiteral("ESTACAO%1").arg(n)} + db::Params(numeros[n - 1].begin(), numeros[n - 1].end())),
              10);
  // The greatest text is also the greatest number, as all of them have the same length. Ending at
  // 020 with twenty orders leaves no gap.
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT MAX([NUMERO RETIRADA]) FROM ORDEM")).toString(), QStringLiteral("0001324020"));
}

// Which number a header save writes, and when it writes nothing.
TEST_F(Ordens, TheHeaderSaveTakesTheNextFreeNumberAndNeverWritesOverAnotherStation) {
  cliente(QStringLiteral("00013"), QStringLiteral("003"), QStringLiteral("24"));
  // Saves a header for client 00013. Without lido the save has no loaded row to compare with; with
  // it, the save writes only if the stored row is still the same.
  auto grava = [&](const QString& numero, bool novo, const QString& veiculo, std::optional<db::LoadedRow> lido = {}) {
    workshop::CabecalhoOrdem c;
    c.numero = numero;
    c.cliente = QStringLiteral("00013");
    c.veiculo = veiculo;
    c.novo = novo;
    c.lido = lido;
    return workshop::gravacabecalho(bnc4(), bnc(), c);
  };
  auto veiculo = [&](const char* numero) {
    return db::toText(bnc4().scalar(QStringLiteral("SELECT VEICULO FROM ORDEM WHERE [NUMERO RETIRADA] = ?"),
                                    {QString::fromLatin1(numero)}));
  };
  // Free, above the client's counter: kept.
  EXPECT_EQ(grava(QStringLiteral("0001324005"), true, QStringLiteral("CAMINHAO1")).numero, QStringLiteral("0001324005"));
  // Saved meanwhile by another station: the next after every order of the year.
  EXPECT_EQ(grava(QStringLiteral("0001324005"), true, QStringLiteral("MOTO2")).numero, QStringLiteral("0001324006"));
  // Taken by a quote: the next after the orders.
  testsupport::umorcamento(QStringLiteral("0001324002"));
  // The quote holds 002, which is below the counter. The save does not look for a gap such as 003
  // or 004 but goes on after the highest order, 006, and so takes 007.
  EXPECT_EQ(grava(QStringLiteral("0001324002"), true, QStringLiteral("VAN")).numero, QStringLiteral("0001324007"));
  // Taken by a topic quote, whose order its approval makes: the next.
  // The topic quote its topic line stands under.
  key(QStringLiteral("BNC7"))
      .execute(QStringLiteral("INSERT INTO [orcamentos topicos] ([NUMERO DO CLIENTE], ORCAMENTO) VALUES ('00013', '0001324008')"));
  sales::Topico topico;
  topico.codigo = QStringLiteral("0001324008");
  topico.cliente = QStringLiteral("00013");
  topico.numero = 1;
  sales::gravatopico(key(QStringLiteral("BNC7")), topico);
  // Orders stand up to 007, and 008 belongs to the topic quote, so the next free number is 009.
  // The whole result is kept because it also tells what kind of document was in the way.
  const workshop::GravacaoOrdem sobretopico = grava(QStringLiteral("0001324008"), true, QStringLiteral("BARCO"));
  EXPECT_EQ(sobretopico.numero, QStringLiteral("0001324009"));
  EXPECT_EQ(sobretopico.tomadopor, registers::NumeroTomado::OutroDocumento);
  // Neither collision may have touched the order that was there first: 005 keeps its vehicle
  // although MOTO2 was also saved under that number.
  EXPECT_EQ(veiculo("0001324005"), QStringLiteral("CAMINHAO1"));
  EXPECT_EQ(veiculo("0001324006"), QStringLiteral("MOTO2"));
  // A stored order typed on purpose (not new) is the one written.
  EXPECT_EQ(grava(QStringLiteral("0001324005"), false, QStringLiteral("CAMINHAO9")).numero, QStringLiteral("0001324005"));
  EXPECT_EQ(veiculo("0001324005"), QStringLiteral("CAMINHAO9"));
  // Loaded, then changed by another station: nothing written until saved
  // again from what stands now.
  const db::LoadedRow lido =
      db::loadedRow(bnc4(), QStringLiteral("ORDEM"), {QStringLiteral("[NUMERO RETIRADA] = ?"), {QStringLiteral("0001324006")}});
  // The snapshot still matches the stored row, so this save goes through, and by doing so it makes
  // lido out of date for the next one.
  EXPECT_TRUE(grava(QStringLiteral("0001324006"), false, QStringLiteral("MOTO3"), lido).gravada);
  // Uses the same old snapshot again. The row now says MOTO3, so the save reports the conflict and
  // leaves the row alone.
  const workshop::GravacaoOrdem g = grava(QStringLiteral("0001324006"), false, QStringLiteral("MOTO4"), lido);
  EXPECT_FALSE(g.gravada);
  EXPECT_EQ(g.conflito.state, db::RowClaim::State::Changed);
  EXPECT_EQ(veiculo("0001324006"), QStringLiteral("MOTO3"));
  // The conflict carries the row as it stands now. Passing it as the loaded row is how a caller
  // confirms writing over the change.
  EXPECT_TRUE(grava(QStringLiteral("0001324006"), false, QStringLiteral("MOTO4"), g.conflito.current).gravada);
  EXPECT_EQ(veiculo("0001324006"), QStringLiteral("MOTO4"));
  // The 999th of the year is the last.
  bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES ('0001324999')"));
  // 007 is taken, so a new number has to be found, and after 999 there is none. The save throws
  // and does not fall back to a gap lower down.
  EXPECT_THROW(grava(QStringLiteral("0001324007"), true, QString()), db::DbError);
  // The five are 005, 006, 007, 009 and the inserted 999. Neither the conflict nor the refused
  // save added a row.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 5);
}

// A number below the client's counter that no document holds (never
// given, or its order deleted) is saved as typed, by the header save and
// the panel's alike; taken meanwhile by another station's order, on its
// own connection, the save takes the next free number and names who took
// it. On the server the other station's save is held open: this one waits
// for it and then finds its order.
TEST_F(Ordens, ANumberBelowTheCounterIsTheOrdersWhileNoDocumentHoldsIt) {
  cliente(QStringLiteral("00013"), QStringLiteral("005"), QStringLiteral("24"));
  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  // Clears the writer's name however the test ends, including an ASSERT that returns early. The
  // connection set is shared, so the name would otherwise stay for the tests that follow.
  const auto semnome = qScopeGuard([] { db::connections().setWriter(QString()); });
  auto cabecalho = [](const QString& numero, const QString& veiculo) {
    workshop::CabecalhoOrdem c;
    c.numero = numero;
    c.cliente = QStringLiteral("00013");
    c.veiculo = veiculo;
    c.novo = true;
    return c;
  };
  auto veiculo = [&](const QString& numero) {
    return db::toText(bnc4().scalar(QStringLiteral("SELECT VEICULO FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero}));
  };
  // Free below the counter: the header's save and the panel's keep it.
  EXPECT_EQ(workshop::gravacabecalho(bnc4(), bnc(), cabecalho(QStringLiteral("0001324001"), QStringLiteral("VAN"))).numero,
            QStringLiteral("0001324001"));
  // Deleting the order frees 001 again, so the panel's save can be tried on the very number the
  // header's save has just used.
  workshop::excluiordem(bnc4(), QStringLiteral("0001324001"), false);
  workshop::PainelDatas p;
  p.numero = QStringLiteral("0001324001");
  p.numeronovo = true;
  EXPECT_EQ(workshop::gravapaineldatas(bnc4(), bnc(), p).numero, QStringLiteral("0001324001"));
  // A number below the counter does not pull it back: 001 is stored and the counter stays at 005.
  EXPECT_EQ(contador(QStringLiteral("00013")), (QStringList{QStringLiteral("005"), QStringLiteral("24")}));

  // Another station's order under the number this one typed.
  db::ConnectionSet outra;
  // The other station needs its own physical connection, both to hold a transaction open apart
  // from this one and to write under its own name.
  outra.adopt(testDatabase().connect());
  testsupport::defineStandardKeys(outra);
  for (const char* k : {"BNC", "BNC4", "BNC7"}) outra.open(QString::fromLatin1(k));
  outra.setWriter(QStringLiteral("BETO em ESTACAO2"));
  auto daoutra = [&](const QString& numero) {
    return workshop::gravacabecalho(outra.get(QStringLiteral("BNC4")), outra.get(QStringLiteral("BNC")),
                                    cabecalho(numero, QStringLiteral("DA OUTRA")));
  };
  ASSERT_EQ(daoutra(QStringLiteral("0001324002")).numero, QStringLiteral("0001324002"));
  workshop::GravacaoOrdem g = workshop::gravacabecalho(bnc4(), bnc(), cabecalho(QStringLiteral("0001324002"), QStringLiteral("MOTO")));
  // 003 is free, but the replacement comes after the counter as well as after the orders: the
  // counter stands at 005, so 006 is taken.
  EXPECT_EQ(g.numero, QStringLiteral("0001324006"));
  EXPECT_EQ(g.tomadopor, registers::NumeroTomado::OrdemDeOutraEstacao);
  EXPECT_EQ(veiculo(QStringLiteral("0001324002")), QStringLiteral("DA OUTRA"));
  EXPECT_EQ(veiculo(QStringLiteral("0001324006")), QStringLiteral("MOTO"));

  // The part below needs a save that waits on another's open transaction, and it is tried on
  // Postgres only.
  if (backend() != db::Backend::Postgres) return;
  // Stays empty until the second save has finished, so a save that never got through is told apart
  // from one with a wrong number.
  std::optional<workshop::GravacaoOrdem> esta;
  {
    // Keeps the other station's order written but not committed. This station cannot see the row
    // yet and can only learn of it by waiting.
    db::Transaction segurada(*outra.database());
    ASSERT_EQ(daoutra(QStringLiteral("0001324003")).numero, QStringLiteral("0001324003"));
    testsupport::SegundaEstacao salva(
        [&] { esta = workshop::gravacabecalho(bnc4(), bnc(), cabecalho(QStringLiteral("0001324003"), QStringLiteral("CARRO"))); });
    // Must come before the commit: it shows that the save is really held up. After an early commit
    // the result would be the same without any waiting.
    EXPECT_TRUE(salva.esperabloqueio(*outra.database()));
    segurada.commit();
  }
  ASSERT_TRUE(esta);
  // The last save took 006 and moved the counter there, so the order that waited gets 007.
  EXPECT_EQ(esta->numero, QStringLiteral("0001324007"));
  EXPECT_EQ(esta->tomadopor, registers::NumeroTomado::OrdemDeOutraEstacao);
  EXPECT_EQ(veiculo(QStringLiteral("0001324003")), QStringLiteral("DA OUTRA"));
  EXPECT_EQ(veiculo(QStringLiteral("0001324007")), QStringLiteral("CARRO"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 5);
}

TEST_F(Ordens, ACounterPastTheNewNumberStaysAndTheLastSequenceIsRefused) {
  cliente(QStringLiteral("00013"), QStringLiteral("010"), QStringLiteral("24"));
  workshop::PainelDatas p;
  p.numero = QStringLiteral("0001324005");  // typed, an older number
  workshop::gravapaineldatas(bnc4(), bnc(), p);
  // 005 is below the stored 010. Setting the counter back would offer the numbers 006 to 010
  // again.
  EXPECT_EQ(contador(QStringLiteral("00013")), (QStringList{QStringLiteral("010"), QStringLiteral("24")}));
  // The sequence would be 1000, which does not fit three digits and makes an eleventh character
  // that is a digit. The save refuses it, and the one order already stored stays alone.
  p.numero = QStringLiteral("00013241000");
  EXPECT_THROW(workshop::gravapaineldatas(bnc4(), bnc(), p), workshop::ErroNaLinha);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 1);
}

// The header's date boxes show the day: one still showing the day of the
// order loaded keeps the time of day another road stored (the triage's),
// and one typed to another day writes that day.
TEST_F(Ordens, TheHeaderSaveKeepsTheTimeOfADayItStillShows) {
  testsupport::clientenomeado(QStringLiteral("00013"));
  workshop::CabecalhoOrdem c;
  c.numero = QStringLiteral("0001324005");
  c.cliente = QStringLiteral("00013");
  workshop::gravacabecalho(bnc4(), bnc(), c);
  const QDateTime triagem(QDate(2024, 6, 4), QTime(14, 30));
  // Puts 14:30 into both dates straight in the table, as the header's own boxes hold only a day.
  // No condition is needed with a single order.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET TRIAGEM = ?, [DATA NFSAIDA] = ?"), {triagem, triagem});
  const db::SqlCondition linha{QStringLiteral("[NUMERO RETIRADA] = ?"), {c.numero}};
  // Read after the update. A row loaded before it would count as changed by someone else, and the
  // save would refuse.
  c.lido = db::loadedRow(bnc4(), QStringLiteral("ORDEM"), linha);
  // The same day as stored, but without the time: this is what the boxes show after loading.
  c.triagem = c.datanfsaida = QStringLiteral("04/06/2024");
  c.veiculo = QStringLiteral("CAMINHAO1");
  ASSERT_TRUE(workshop::gravacabecalho(bnc4(), bnc(), c).gravada);
  // The column's name is put into the text because a parameter can only stand for a value.
  const auto data = [&](const char* coluna) {
    return db::toDateTime(bnc4().scalar(QStringLiteral("SELECT [%1] FROM ORDEM").arg(QString::fromLatin1(coluna))));
  };
  EXPECT_EQ(data("TRIAGEM"), triagem);
  EXPECT_EQ(data("DATA NFSAIDA"), triagem);
  // Loaded again because the save above changed the row.
  c.lido = db::loadedRow(bnc4(), QStringLiteral("ORDEM"), linha);
  c.triagem = QStringLiteral("05/06/2024");
  ASSERT_TRUE(workshop::gravacabecalho(bnc4(), bnc(), c).gravada);
  // The new day is written at midnight: the old 14:30 belonged to 4 June and does not move along.
  // The other date still shows its stored day and keeps its time.
  EXPECT_EQ(data("TRIAGEM"), QDateTime(QDate(2024, 6, 5), QTime(0, 0)));
  EXPECT_EQ(data("DATA NFSAIDA"), triagem);
}

TEST_F(Ordens, TheHeaderSaveKeepsOneMainLineRowAndOneProgressRow) {
  testsupport::clientenomeado(QStringLiteral("00013"));
  // A row of no line (producao p1 null), as older versions left it, beside
  // the second line's.
  bnc4().execute(
      QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1], [entregue por]) VALUES "
                     "('0001324005', NULL, 'ANA'), ('0001324006', TRUE, NULL)"));
  workshop::CabecalhoOrdem c;
  c.numero = QStringLiteral("0001324005");
  c.cliente = QStringLiteral("00013");
  c.emissao = QStringLiteral("01/02/2024");
  // Not a date, and yet the check below accepts the header and the save stores null. The dates
  // panel, in contrast, fails on such a text.
  c.entrada = QStringLiteral("xx");
  c.ativofixo = true;
  EXPECT_EQ(workshop::conferecabecalho(c), workshop::RecusaCabecalho::Nenhuma);
  // Saved twice on purpose: the first save must take over the row of no line, and the second must
  // find that same row. If either added its own, the count below would be two.
  EXPECT_TRUE(workshop::gravacabecalho(bnc4(), bnc(), c).retirado);
  EXPECT_TRUE(workshop::gravacabecalho(bnc4(), bnc(), c).retirado);
  const db::RecordSet rs =
      bnc4().query(QStringLiteral("SELECT [producao p1], RETIRADO, [entregue por], [DATA ENTRADA], [ATIVO FIXO] FROM ORDEM WHERE "
                                  "[NUMERO RETIRADA] = '0001324005'"));
  ASSERT_EQ(rs.count(), 1);
  // The save turned the null into a stored false, which makes the old row a main-line row.
  EXPECT_FALSE(db::isNull(rs.valueAt(0, 0)));
  EXPECT_FALSE(db::toFlag(rs.valueAt(0, 0)));
  EXPECT_TRUE(db::toFlag(rs.valueAt(0, 1)));
  // ANA was only in the old row, so finding the name shows that the row was updated and not
  // replaced.
  EXPECT_EQ(db::toText(rs.valueAt(0, 2)), QStringLiteral("ANA"));
  EXPECT_TRUE(db::isNull(rs.valueAt(0, 3)));
  EXPECT_TRUE(db::toFlag(rs.valueAt(0, 4)));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO")), 1);

  // A number only the second line has gets a main-line row of its own.
  c.numero = QStringLiteral("0001324006");
  c.emissao.clear();
  // With the issue date cleared the order no longer counts as withdrawn, unlike the two saves
  // above.
  EXPECT_FALSE(workshop::gravacabecalho(bnc4(), bnc(), c).retirado);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '0001324006'")), 2);

  // 00012 is refused because the number opens with 00013. In the last case number and client are
  // both blank and the number is the one reported, so it is checked first.
  const std::pair<std::pair<const char*, const char*>, workshop::RecusaCabecalho> recusas[] = {
      {{"0001324006", ""}, workshop::RecusaCabecalho::ClienteEmBranco},
      {{"0001324006", "00012"}, workshop::RecusaCabecalho::ClienteDeOutraOrdem},
      {{"     ", "     "}, workshop::RecusaCabecalho::NumeroEmBranco},
  };
  for (const auto& [campos, recusa] : recusas) {
    c.numero = QString::fromLatin1(campos.first);
    c.cliente = QString::fromLatin1(campos.second);
    EXPECT_EQ(workshop::conferecabecalho(c), recusa) << campos.first << "/" << campos.second;
  }
}

TEST_F(Ordens, AProductionNumberIsMadeOnceAndNotForAnEmptyOrder) {
  const auto primeiro = workshop::geranumeroproducao(bnc4(), QStringLiteral("0001324005"));
  ASSERT_TRUE(primeiro.has_value());
  EXPECT_FALSE(primeiro->isEmpty());
  // An empty answer means that nothing was made, here because the order already has its production
  // number. Callers must not take it for a failure.
  EXPECT_FALSE(workshop::geranumeroproducao(bnc4(), QStringLiteral("0001324005")).has_value());
  EXPECT_FALSE(workshop::geranumeroproducao(bnc4(), QString()).has_value());
  // The table itself refuses a second row for the same order, so the rule also holds for an insert
  // that does not go through the function.
  EXPECT_THROW(bnc4().execute(QStringLiteral("INSERT INTO OPRODUCAO (ORETIRADA) VALUES ('0001324005')")), std::exception);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OPRODUCAO")), 1);
}

TEST_F(Ordens, ASealPassesWhenRegisteredAndNotDamaged) {
  // The two seals are opposites: A1 is used but whole, A2 is unused but damaged. A1 passes and A2
  // does not, so the used flag has no say. A3 is not in the table at all.
  key(QStringLiteral("BNC6"))
      .execute(QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado) VALUES ('A1', TRUE, FALSE), "
                              "('A2', FALSE, TRUE)"));
  EXPECT_TRUE(workshop::seloaceitonaordem(key(QStringLiteral("BNC6")), QStringLiteral("A1")));
  EXPECT_FALSE(workshop::seloaceitonaordem(key(QStringLiteral("BNC6")), QStringLiteral("A2")));
  EXPECT_FALSE(workshop::seloaceitonaordem(key(QStringLiteral("BNC6")), QStringLiteral("A3")));
}

TEST_F(Ordens, AnItemOfTheSameCodeAndDescriptionChangesInsteadOfAdding) {
  testsupport::umaordem(QStringLiteral("0001324005"), QStringLiteral("00013"));  // the items' order and client
  // The values are matched to the fields by position, so reordering the fields of ItemOrdem would
  // change this item without an error.
  workshop::ItemOrdem i{QStringLiteral("0001324005"),   QStringLiteral("00013"), QStringLiteral("10001"),
                        QStringLiteral("EXTINTOR PQS"), QStringLiteral("2"),     QStringLiteral("4"),
                        QStringLiteral("PQS")};
  workshop::gravaitem(bnc4(), i);
  // Typed with a decimal comma, it must be stored as 3.5. Reading it as 3 or as 35 would fail the
  // check below.
  i.retirado = QStringLiteral("3,5");
  workshop::gravaitem(bnc4(), i);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ITENS")), 1);
  EXPECT_DOUBLE_EQ(bnc4().scalar(QStringLiteral("SELECT RETIRADO FROM ITENS")).toDouble(), 3.5);
  // The description is part of what identifies an item, so the same code under another description
  // becomes a second row.
  i.descricao = QStringLiteral("OUTRA");
  workshop::gravaitem(bnc4(), i);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ITENS")), 2);

  // Two stations writing one new item at once, the first held open: one row.
  if (backend() != db::Backend::Postgres) return;
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4")});
  // Used both to hold the transaction open and to watch for the other save waiting on it.
  db::Database& d = *outra->database();
  i.descricao = QStringLiteral("TERCEIRA");
  {
    // The first station's item stays uncommitted while the second saves the same one. Without
    // waiting, the second would find no such item and insert it again.
    db::Transaction segura(d);
    workshop::gravaitem(outra->get(QStringLiteral("BNC4")), i);
    testsupport::SegundaEstacao junto([&] { workshop::gravaitem(bnc4(), i); });
    EXPECT_TRUE(junto.esperabloqueio(d));
    segura.commit();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ITENS WHERE DESCRICAO = 'TERCEIRA'")), 1);

  // A road writing the order's items again in the order's turn (as an
  // approval does), held open: the item's save waits for it, then changes
  // the item that road wrote.
  i.descricao = QStringLiteral("QUARTA");
  {
    const db::Connection& dela = outra->get(QStringLiteral("BNC4"));
    db::Transaction segura(d);
    // Takes the order's turn before touching its items. The item save must take the same turn,
    // otherwise it could run between the delete and the insert.
    registers::travaordem(dela, i.numero);
    // Clears the items left from the steps above, so QUARTA should be the only one when the turn
    // is released.
    dela.execute(QStringLiteral("DELETE FROM ITENS WHERE [NUMERO RETIRADA] = ?"), {i.numero});
    dela.execute(QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA], [CODIGO CLIENTE], [CODIGO EXTINTOR], DESCRICAO) "
                                "VALUES (?, ?, ?, ?)"),
                 {i.numero, i.cliente, i.codigo, i.descricao});
    testsupport::SegundaEstacao junto([&] { workshop::gravaitem(bnc4(), i); });
    EXPECT_TRUE(junto.esperabloqueio(d));
    segura.commit();
  }
  // Two rows would mean that the waiting save had looked for its item before it got its turn and
  // then added its own beside the other.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ITENS")), 1);
}

TEST_F(Ordens, IdentifiedEquipmentBlocksTheDeletionWhichTakesTheItemsAlong) {
  // One number on both lines and one of no line (producao p1 null).
  bnc4().execute(
      QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1]) VALUES ('0001324005', FALSE), "
                     "('0001324005', TRUE), ('0001324006', NULL)"));
  bnc4().execute(QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA]) VALUES ('0001324005'), ('0001324006')"));
  bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA]) VALUES ('0001324006')"));
  // The question is asked for each number on its own: equipment under 0001324006 does not block
  // 0001324005.
  EXPECT_TRUE(workshop::temequipamento(bnc4(), QStringLiteral("0001324006")));
  EXPECT_FALSE(workshop::temequipamento(bnc4(), QStringLiteral("0001324005")));
  workshop::excluiordem(bnc4(), QStringLiteral("0001324005"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '0001324005'")), 1)
      << "the second line's row stays";
  // The item left is that of 0001324006. The items of the deleted order went with it, even though
  // a second-line row still has its number.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ITENS")), 1);
}

TEST_F(Ordens, TheCleanUpKeepsOneWholeRowPerNumberAndLine) {
  // Rows standing more than once under one number, as older versions left
  // them: the header save keeps one.
  bnc4().execute(
      QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1], [OBSERVA PRODUCAO], [entregue por], VEICULO) VALUES "
                     "('0001324005', FALSE, 'OBS', 'ANA', 'V1'), ('0001324005', NULL, NULL, NULL, 'V2'), ('0001324005', FALSE, "
                     "NULL, NULL, 'V3'), "
                     "('0001324005', TRUE, NULL, NULL, 'P1'), ('0001324006', FALSE, NULL, NULL, 'U')"));
  // Under 0001324005 the rows V1, V2 and V3 form one group, since no line counts as the main line,
  // and two of them go. P1 is on the second line and stands alone, and so does U.
  EXPECT_EQ(workshop::eliminaduplicatas(bnc4()), 2);
  // One number had duplicates, so there is one row here although two orders were removed.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DUPLIC")), 1);
  const db::RecordSet rs =
      bnc4().query(QStringLiteral("SELECT VEICULO, [OBSERVA PRODUCAO], [entregue por] FROM ORDEM ORDER BY VEICULO"));
  ASSERT_EQ(rs.count(), 3);
  EXPECT_EQ(db::toText(rs.valueAt(0, 0)), QStringLiteral("P1"));
  EXPECT_EQ(db::toText(rs.valueAt(1, 0)), QStringLiteral("U"));
  // Of the three, V1 is kept, the only one with a note and a name. Keeping V2 or V3 would have
  // lost both.
  EXPECT_EQ(db::toText(rs.valueAt(2, 0)), QStringLiteral("V1"));
  EXPECT_EQ(db::toText(rs.valueAt(2, 1)), QStringLiteral("OBS"));
  EXPECT_EQ(db::toText(rs.valueAt(2, 2)), QStringLiteral("ANA"));
  EXPECT_EQ(workshop::eliminaduplicatas(bnc4()), 0);
  // The list is made anew at each run: with nothing left to remove it ends up empty and does not
  // keep the earlier entry.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DUPLIC")), 0);
}

// The nine sort options by the six periods under a fixed clock, against
// the orders worked out here.
TEST_F(Ordens, EverySortOptionByEveryPeriod) {
  const QDate hoje(2024, 6, 15);
  // One made-up order. The days reach from 400 back to 10 ahead, so each period leaves out some
  // orders, and 0000124007 lies in the future.
  struct Linha {
    const char* numero;
    const char* op;
    int dias;  // every date of the order: today minus this
    QVariant linha;
  } linhas[] = {
      {"0000124001", "9", 0, false},    {"0000124002", "10", 20, false},  {"0000124003", "100", 45, false},
      {"0000124004", "11", 100, false}, {"0000124005", "12", 200, false}, {"0000124006", "13", 400, false},
      {"0000124007", "14", -10, false}, {"0000124008", "15", 5, true},    {"0000124009", "16", 3, QVariant()},
  };
  const char* colunas[] = {"DATA EMISSAO",         "DATA RETIRADA", "DATA ENTRADA",     "TRIAGEM",
                           "data aprovacao final", "DATA SAIDA",    "DATA FINALIZACAO", "DATA ENTREGA"};
  // Every date at 10:00 (the saves keep midnight), those of the dates panel
  // too, on either line or none.
  for (const Linha& l : linhas) {
    // Columns, marks and values grow together in the loop below, which keeps the nth mark on the
    // nth value.
    QString sql = QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [NUMERO ORDEM], [producao p1]");
    QString marcas = QStringLiteral("?, ?, ?");
    db::Params p{QString::fromLatin1(l.numero), QString::fromLatin1(l.op), l.linha};
    for (const char* c : colunas) {
      sql += QStringLiteral(", [%1]").arg(QLatin1String(c));
      marcas += QStringLiteral(", ?");
      p << QDateTime(hoje.addDays(-l.dias), QTime(10, 0));
    }
    bnc4().execute(sql + QStringLiteral(") VALUES (") + marcas + u')', p);
  }
  // Days back for each period. Period 0 is the calendar month and never reads its entry.
  const int dias[] = {-1, 30, 60, 90, 180, 360};
  for (int periodo = 0; periodo < 6; ++periodo) {
    for (int opcao = 0; opcao < 9; ++opcao) {
      // Filled by filtroperiodo with the first day of the period and compared further down.
      QDate inicio;
      const workshop::ConsultaQuadro q = workshop::filtroperiodo(periodo, opcao, 8, hoje, inicio);
      const db::RecordSet rs = bnc4().query(q.sql, q.params);
      ASSERT_EQ(rs.fieldCount(), 15);
      std::vector<const Linha*> esperadas;
      for (const Linha& l : linhas) {
        // Only main-line orders belong on the board here. Null is tested on its own because an
        // empty QVariant also reads as false and would pass for the main line.
        if (l.linha.isNull() || l.linha.toBool()) continue;
        const QDate d = hoje.addDays(-l.dias);
        // The month and the 30 days differ: 20 days back from 15 June is 26 May, outside the month
        // but inside period 1. The order dated 25 June is in every period, as none has an upper
        // end.
        if (periodo == 0 ? (d.month() == hoje.month() && d.year() == hoje.year()) : l.dias <= dias[periodo])
          esperadas.push_back(&l);
      }
      // All dates of an order are one: newest first, or the highest production number first.
      std::sort(esperadas.begin(), esperadas.end(), [&](const Linha* a, const Linha* b) {
        // Production numbers are compared as numbers: 100 comes before 14 and 9, while as text 9
        // would come first. For the other options fewer days back means newer, so -10 leads.
        return opcao == 8 ? QString::fromLatin1(a->op).toInt() > QString::fromLatin1(b->op).toInt() : a->dias < b->dias;
      });
      QStringList obtidas, previstas;
      for (int i = 0; i < rs.count(); ++i) obtidas << db::toText(rs.valueAt(i, 1));
      for (const Linha* l : esperadas) previstas << QString::fromLatin1(l->numero);
      EXPECT_EQ(obtidas, previstas) << "periodo " << periodo << " opcao " << opcao;
      // For the month the start handed back is today itself and not the first of June.
      EXPECT_EQ(inicio, periodo == 0 ? hoje : hoje.addDays(-dias[periodo]));
    }
  }
  const workshop::ConsultaQuadro mes = workshop::vistames(hoje);
  const db::RecordSet rs = bnc4().query(mes.sql, mes.params);
  QStringList mesobtido;
  for (int i = 0; i < rs.count(); ++i) mesobtido << db::toText(rs.valueAt(i, 1));
  // The month's view also shows the order of no line, which the period filter leaves out, but not
  // the second line's. The rows do not follow the dates: 12 June stands before 25 June.
  EXPECT_EQ(mesobtido, (QStringList{QStringLiteral("0000124009"), QStringLiteral("0000124007"), QStringLiteral("0000124001")}));
  const workshop::ConsultaQuadro busca = workshop::buscaordem(QStringLiteral("0000124008"));
  EXPECT_EQ(bnc4().query(busca.sql, busca.params).count(), 1) << "the search finds the second line too";
}

}  // namespace
