// The hose tests of an order: the 32 columns stored and loaded, the save's
// checks and its update of one test, the pre-launch of an order's hoses
// (all rows or none), deletion by the hidden key, on both backends.

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/discharge_test_record.h"
#include "workshop/hose_test_record.h"

namespace {

using workshop::GravacaoMangueira;
using workshop::TesteMangueira;

// Ten characters whose first five, 12345, are the client code that the tests expect the save and
// the order creation to derive.
const QString kOrdem = QStringLiteral("1234524001");

// Fixture for the hose tests themselves. It installs the one table TESTE DE MANGUEIRA and reaches
// it through BNC5, so what is tested on it has to work without the order tables, which
// OrdemMangueiras installs.
class Mangueiras : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre4", "TESTE DE MANGUEIRA"}});
  }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  // Reads a single value as an int. toInt gives 0 for a null value, so the queries here are
  // COUNT(*), which yields a number even when no row matches.
  int conta(const QString& sql, const db::Params& p = {}) { return bnc5().scalar(sql, p).toInt(); }

  // A test with a distinct value in every column.
  static TesteMangueira completo() {
    // The flags set below are all true, while marcacao and novoensaioaprov are left at their
    // defaults. The id is not set either, since the key is known once the row is stored.
    TesteMangueira t;
    t.osnumero = kOrdem;
    t.identificacao = QStringLiteral("M-01");
    // The apostrophe and the accents have to come back unchanged, which would fail if the value
    // were pasted into the SQL text instead of being bound.
    t.marcaduto = QStringLiteral("Duto d'Água");
    t.marcauniao = QStringLiteral("União");
    t.diametro = 1.5;
    t.comprimentonominal = 30;
    t.tipo = QStringLiteral("2");
    t.mesanofabricacao = QStringLiteral("03/1995");
    t.pressaoensaio = 17;
    // 29.25 and 0.125 are exact in binary, so comparing the loaded doubles for equality needs no
    // tolerance.
    t.comprimentoreal = 29.25;
    t.comprimentoluva = 0.125;
    t.carcaca = true;
    t.vedacao = true;
    t.ensaiohidrostatico = true;
    t.comprimentofinal = 29;
    t.substituicaovedacoes = true;
    t.novoensaiosim = true;
    t.limpeza = true;
    t.resultadofinal = true;
    t.observacoes = QStringLiteral("linha 1\r\nlinha 2");
    t.numerolacre = QStringLiteral("L-778");
    t.proximainspecao = QStringLiteral("09/2024");
    t.proximomanutencao = QStringLiteral("03/2025");
    t.servico = QStringLiteral("20001");
    return t;
  }
  // Passes the save right as true. The refusal test needs to vary that right and calls
  // workshop::prelanca directly.
  GravacaoMangueira prelanca(const workshop::PreLancamento& p, const TesteMangueira& modelo = {}) {
    return workshop::prelanca(bnc5(), modelo, p, true);
  }
  // A valid request for three hoses. marcauniao is not set, which lets the pre-launch test see how
  // an empty box is stored; the refusal test starts from this value and spoils one thing at a
  // time.
  static workshop::PreLancamento tres() {
    workshop::PreLancamento p;
    p.osnumero = kOrdem;
    p.marcaduto = QStringLiteral("D");
    p.tipo = QStringLiteral("1");
    p.diametro = 2.5;
    p.comprimentonominal = 15;
    p.quantidade = 3;
    return p;
  }
};

TEST_F(Mangueiras, EveryColumnRoundTripsInItsPlace) {
  // Not const, because the save writes back into the record it is given: numerocliente is empty
  // here and holds 12345 afterwards.
  TesteMangueira t = completo();
  ASSERT_EQ(workshop::gravatestemangueira(bnc5(), t).resultado, GravacaoMangueira::Gravado);
  EXPECT_EQ(t.numerocliente, QStringLiteral("12345"));
  const std::vector<TesteMangueira> lidos = workshop::testesdaordem(bnc5(), kOrdem);
  ASSERT_EQ(lidos.size(), 1u);
  EXPECT_GT(lidos[0].id, 0);
  // The key comes from the loaded row, so the comparisons that follow turn on the other columns.
  t.id = lidos[0].id;
  EXPECT_EQ(lidos[0], t);
  // The read by key returns an optional, and this comparison holds only if a row was found and
  // equals t.
  EXPECT_EQ(workshop::letestemangueira(bnc5(), t.id), t);

  // Other readers compare the flags and columns by name in SQL.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA] WHERE [RESULTADO FINAL APROV] = TRUE AND "
                                 "UNIOES = FALSE AND [CARCAÇA TEXTIL E REVESTIMENTO APROV] = TRUE AND TIPO = '2' AND "
                                 "[COMPRIMENTO REAL] = 29.25 AND SERVICO = '20001'")),
            1);

  // Three characters are fewer than the five of a client code, so 123 is taken whole, where
  // 1234524001 gives 12345.
  TesteMangueira curta = completo();
  curta.osnumero = QStringLiteral("123");
  workshop::gravatestemangueira(bnc5(), curta);
  EXPECT_EQ(curta.numerocliente, QStringLiteral("123")) << "a short order is its own client code";
}

TEST_F(Mangueiras, NullColumnsLoadAsEmptyZeroAndFalse) {
  // Plain SQL is needed to get a row with unset columns, since the save fills in the client code
  // and writes blanks for empty boxes.
  bnc5().execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO) VALUES (?)"), {kOrdem});
  const std::vector<TesteMangueira> lidos = workshop::testesdaordem(bnc5(), kOrdem);
  ASSERT_EQ(lidos.size(), 1u);
  // A default-constructed record is the expected result, so a null column must load as the same
  // value the struct starts with.
  TesteMangueira vazio;
  vazio.osnumero = kOrdem;
  vazio.id = lidos[0].id;
  EXPECT_EQ(lidos[0], vazio);
  // The table holds one row, so this key matches nothing. The read then gives an empty optional,
  // not a blank test.
  EXPECT_FALSE(workshop::letestemangueira(bnc5(), lidos[0].id + 100).has_value());
}

// The checks go in the order right, measures, identification, order number, and the first that
// fails decides the message. The second case shows it: all four texts are empty, yet the answer is
// about the measures. In the fourth, identification and order are both empty and the
// identification is named.
TEST_F(Mangueiras, SaveChecksRunInOrder) {
  const QString semdireito = QStringLiteral("Você Não Esta Autorizado a Gravar!");
  // One message serves both measures, and the focus is m(0) even in the third case, where m(0) is
  // filled and m(1) is the empty one.
  const QString diametro =
      QStringLiteral("Você Precisa Especificar o Diametro e o Comprimento Nominal do Equipamento!!. Por Favor!");
  struct Caso {
    bool direito;
    const char *m0, *m1, *t1, *t0;
    QString mensagem, foco;
  } casos[] = {
      {false, "1", "1", "A", "1", semdireito, QString()},
      {true, "", "", "", "", diametro, QStringLiteral("m(0)")},
      {true, "1", "", "A", "1", diametro, QStringLiteral("m(0)")},
      {true, "1", "1", "", "", QStringLiteral("O Número de Identificação Está em Branco!"), QStringLiteral("t(1)")},
      {true, "1", "1", "A", "", QStringLiteral("O Número da Ordem de Serviço Está em Branco!"), QStringLiteral("t(0)")},
  };
  for (const Caso& c : casos) {
    // An empty optional means the save may go on; a value is a refusal with its message and the
    // box to focus. The identification t(1) is passed before the order number t(0).
    const auto r = workshop::conferegravacao(c.direito, QString::fromUtf8(c.m0), QString::fromUtf8(c.m1), QString::fromUtf8(c.t1),
                                             QString::fromUtf8(c.t0));
    ASSERT_TRUE(r.has_value()) << c.mensagem.toStdString();
    EXPECT_EQ(r->resultado, GravacaoMangueira::Recusado);
    EXPECT_EQ(r->mensagem, c.mensagem);
    EXPECT_EQ(r->foco, c.foco);
  }
  // This check looks at text, so "0" passes. The pre-launch receives numbers and refuses a
  // diameter or nominal length of 0.
  EXPECT_FALSE(workshop::conferegravacao(true, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("A"), kOrdem))
      << "typed zeros are not empty";
}

TEST_F(Mangueiras, SavingAgainUpdatesEveryRowOfThePairAndFillsBlanks) {
  TesteMangueira t = completo();
  workshop::gravatestemangueira(bnc5(), t);
  // A pre-launched row of the order stays apart: its identification is empty.
  ASSERT_EQ(prelanca(tres()).linhas, 3);

  // One flag is changed and five texts are cleared, so the update has to write new values and also
  // overwrite old ones with blanks.
  t.marcacao = true;
  t.marcaduto.clear();
  t.observacoes.clear();
  t.numerolacre.clear();
  t.proximainspecao.clear();
  t.tipo.clear();
  // Order and identification together select the rows to update. Both are unchanged here, so the
  // second save changes the existing row, reports atualizado and counts it in linhas.
  const GravacaoMangueira g = workshop::gravatestemangueira(bnc5(), t);
  EXPECT_EQ(g.resultado, GravacaoMangueira::Gravado);
  EXPECT_TRUE(g.atualizado);
  EXPECT_EQ(g.linhas, 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA] WHERE IDENTIFICACAO = 'M-01'")), 1);
  // The three pre-launched rows share the order but have an empty identification, so an update
  // that matched on the order alone would have reached them.
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA] WHERE IDENTIFICACAO = '' AND OSNUMERO = ?"), {kOrdem}), 3);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA] WHERE IDENTIFICACAO = 'M-01' AND MARCACAO = TRUE "
                                 "AND [MARCA DO DUTO FLEXIVEL] = ' ' AND OBSERVACOES = ' ' AND [NUMERO LACRE] = ' ' AND "
                                 "[PROXIMA INSPECAO] = ' ' AND TIPO = ''")),
            1)
      << "empty boxes are stored as one blank, the empty type as empty text";
  EXPECT_EQ(t.marcaduto, QStringLiteral(" ")) << "the form shows what was stored";

  // Two rows that share the pair are updated alike.
  TesteMangueira copia = completo();
  // Inserted with plain SQL, because a save with this order and identification would update the
  // first row and not add a second.
  bnc5().execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO) VALUES (?, 'M-01')"), {kOrdem});
  copia.servico = QStringLiteral("20009");
  EXPECT_EQ(workshop::gravatestemangueira(bnc5(), copia).linhas, 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA] WHERE SERVICO = '20009'")), 2);
}

// Each station saves the same order and identification ten times on the connection it is handed.
// Looking for the row and inserting it must act as one step across stations: if both looked first
// and found nothing, both would insert and the count would be 2. Which station's servico remains
// is not checked, as that depends on timing.
TEST_F(Mangueiras, TwoStationsSavingOneNewTestMakeOneRow) {
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC5"), [](const db::Connection& c, int n) {
    for (int i = 0; i < 10; ++i) {
      TesteMangueira t = completo();
      t.servico = QStringLiteral("2000%1").arg(n);
      workshop::gravatestemangueira(c, t);
    }
  }));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA]")), 1);
}

// Two sources feed the rows. The frame gives the order, type, marks, diameter and nominal length;
// the model gives the test results and the service. Where both hold an order number, the frame's
// is used.
TEST_F(Mangueiras, PreLaunchStoresAlikeRowsForTheOrderInHand) {
  TesteMangueira modelo;
  modelo.novoensaiosim = true;
  modelo.resultadofinal = true;
  modelo.comprimentofinal = 14;
  modelo.servico = QStringLiteral("20001");
  modelo.osnumero = QStringLiteral("outra");  // the order comes from the frame
  // Must not reach the rows: pre-launched hoses have an empty identification, which also keeps
  // later saves of identified hoses from matching them.
  modelo.identificacao = QStringLiteral("X");
  const GravacaoMangueira g = prelanca(tres(), modelo);
  EXPECT_EQ(g.resultado, GravacaoMangueira::Gravado);
  EXPECT_EQ(g.linhas, 3);
  const std::vector<TesteMangueira> lidos = workshop::testesdaordem(bnc5(), kOrdem);
  ASSERT_EQ(lidos.size(), 3u);
  for (const TesteMangueira& t : lidos) {
    EXPECT_EQ(t.identificacao, QString());
    EXPECT_EQ(t.numerocliente, QStringLiteral("12345"));
    // Neither the model nor tres() sets a pressure, so 28 is the default of the pre-launch itself.
    EXPECT_EQ(t.pressaoensaio, 28);
    EXPECT_EQ(t.comprimentoreal, 15) << "the real length starts as the nominal one";
    EXPECT_EQ(t.comprimentoluva, 0);
    EXPECT_EQ(t.diametro, 2.5);
    EXPECT_EQ(t.tipo, QStringLiteral("1"));
    EXPECT_EQ(t.marcaduto, QStringLiteral("D"));
    // The union mark was left empty in tres(), and the pre-launch stores one blank for it just as
    // the save does.
    EXPECT_EQ(t.marcauniao, QStringLiteral(" "));
    EXPECT_TRUE(t.novoensaiosim);
    EXPECT_FALSE(t.novoensaioaprov);
    EXPECT_TRUE(t.resultadofinal);
    // The final length stays at the model's 14 and is not replaced by the nominal 15, unlike the
    // real length.
    EXPECT_EQ(t.comprimentofinal, 14);
    EXPECT_EQ(t.servico, QStringLiteral("20001"));
  }
}

TEST_F(Mangueiras, PreLaunchRefusalsInsertNothing) {
  // An empty mensagem marks a request that is accepted. Quantities 0 and -4 are such cases: they
  // report Gravado with zero rows. One hose above MaxPreLancamento is refused outright and not cut
  // down to the limit. An order number of one blank counts as empty.
  struct Caso {
    double diametro, nominal;
    const char* ordem;
    int quantidade;
    bool direito;
    QString mensagem, foco;
  } casos[] = {
      {2, 15, "1234524001", 3, false, QStringLiteral("Você Não Esta Autorizado a Gravar!"), QString()},
      {0, 15, "1234524001", 3, true, QStringLiteral("Você Precisa Especificar o Diametro do Equipamento!!. Por Favor!"),
       QStringLiteral("m(9)")},
      {2, 0, "1234524001", 3, true, QStringLiteral("Você Precisa Especificar o Comprimento Nominal do Equipamento!!. Por Favor!"),
       QStringLiteral("m(8)")},
      {2, 15, "", 3, true, QStringLiteral("O Número da Ordem de Serviço Está em Branco!"), QStringLiteral("t(8)")},
      {2, 15, " ", 3, true, QStringLiteral("O Número da Ordem de Serviço Está em Branco!"), QStringLiteral("t(8)")},
      {2, 15, "1234524001", workshop::MaxPreLancamento + 1, true, QStringLiteral("Entre a Quantidade!"), QStringLiteral("m(10)")},
      {2, 15, "1234524001", 0, true, QString(), QString()},
      {2, 15, "1234524001", -4, true, QString(), QString()},
  };
  for (const Caso& c : casos) {
    // Starting from a valid request means that a refusal can come only from the values of the
    // case.
    workshop::PreLancamento p = tres();
    p.diametro = c.diametro;
    p.comprimentonominal = c.nominal;
    p.osnumero = QString::fromUtf8(c.ordem);
    p.quantidade = c.quantidade;
    const GravacaoMangueira g = workshop::prelanca(bnc5(), {}, p, c.direito);
    EXPECT_EQ(g.resultado, c.mensagem.isEmpty() ? GravacaoMangueira::Gravado : GravacaoMangueira::Recusado);
    EXPECT_EQ(g.mensagem, c.mensagem);
    EXPECT_EQ(g.foco, c.foco);
    EXPECT_EQ(g.linhas, 0);
  }
  // Nothing is deleted between the cases, so this one count covers them all.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA]")), 0);
}

// Native SQL: one row per order makes the pre-launch's second insert fail.
TEST_F(Mangueiras, AFailedPreLaunchRowLeavesNoRows) {
  // The two backends place the schema differently. PostgreSQL takes it on the table and creates
  // the index in the same schema; SQLite takes it on the index name and wants the table
  // unqualified.
  if (backend() == db::Backend::Postgres)
    database().executeNative(QStringLiteral("CREATE UNIQUE INDEX so_um ON mestre4.\"teste de mangueira\" (osnumero)"));
  else
    database().executeNative(QStringLiteral("CREATE UNIQUE INDEX mestre4.so_um ON \"teste de mangueira\" (osnumero)"));
  // The first of the three rows fits the index and the second repeats its order number, so the
  // failure comes when one row has already been inserted.
  const GravacaoMangueira g = prelanca(tres());
  EXPECT_EQ(g.resultado, GravacaoMangueira::Erro);
  EXPECT_TRUE(g.mensagem.startsWith(QStringLiteral("Erro "))) << g.mensagem.toStdString();
  // What failed in the user's words, never the driver's.
  EXPECT_TRUE(g.mensagem.contains(QStringLiteral(" na linha 2 - "))) << g.mensagem.toStdString();
  // The word a driver would be expected to use for this violation must not reach the user.
  EXPECT_FALSE(g.mensagem.contains(QLatin1String("unique"), Qt::CaseInsensitive)) << g.mensagem.toStdString();
  // Zero, not one: the row inserted before the failure has to be rolled back with the rest.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA]")), 0);
}

TEST_F(Mangueiras, ErrorTexts) {
  // The number and the step, then what failed where it is known.
  EXPECT_EQ(workshop::textoerromangueira(db::err::IntegrityViolation, QStringLiteral("Nada foi gravado."), 2),
            QStringLiteral("Erro %1 na linha 2 - Nada foi gravado.").arg(db::err::IntegrityViolation));
  // Without a detail text the message ends at the step, with no trailing dash.
  EXPECT_EQ(workshop::textoerromangueira(13, QString(), 7), QStringLiteral("Erro 13 na linha 7"));
  // A busy file and a timeout share one text that tells the user to try again. It leaves out the
  // error number and the step, here 7, and puts the detail after a carriage return.
  for (int numero : {db::err::FileInUse, db::err::Timeout})
    EXPECT_EQ(workshop::textoerromangueira(numero, QStringLiteral("estação 3"), 7),
              QStringLiteral("Não foi possivel Salvar, Provavelmente Tem um Terminal Bloqueando o Banco de Dados Tente "
                             "Novamente depois ou Feche o Terminal em Questão a MSG a Seguir Indica o Terminal: \r"
                             "estação 3"));
}

TEST_F(Mangueiras, DeletingOneTestByItsKeyAndAWholeOrder) {
  // The three rows have the same contents, so the key is the one thing that can tell them apart
  // when one is deleted.
  ASSERT_EQ(prelanca(tres()).linhas, 3);
  workshop::PreLancamento outra = tres();
  outra.osnumero = QStringLiteral("5432124001");
  outra.quantidade = 1;
  prelanca(outra);
  const std::vector<TesteMangueira> lidos = workshop::testesdaordem(bnc5(), kOrdem);
  ASSERT_EQ(lidos.size(), 3u);
  EXPECT_TRUE(workshop::excluitestemangueira(bnc5(), lidos[1].id));
  // The result says whether a row went, so repeating the deletion gives false and is not an error.
  EXPECT_FALSE(workshop::excluitestemangueira(bnc5(), lidos[1].id));
  const std::vector<TesteMangueira> restam = workshop::testesdaordem(bnc5(), kOrdem);
  ASSERT_EQ(restam.size(), 2u) << "one of three alike rows went";
  // The remaining tests keep their relative order in the list, with the middle one gone.
  EXPECT_EQ(restam[0].id, lidos[0].id);
  EXPECT_EQ(restam[1].id, lidos[2].id);
  // Returns the number of rows deleted: three were launched and one is already gone, which leaves
  // 2.
  EXPECT_EQ(workshop::excluiordemmangueiras(bnc5(), kOrdem), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA]")), 1) << "the other order keeps its hose";
}

// ---- The order in hand -------------------------------------------------------

class OrdemMangueiras : public testsupport::DbTest {
 protected:
  // Creating an order involves the client register, the order and its progress row, so all three
  // tables are installed and one client, 12345 ACME, is entered for the name lookup.
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "CADASTRO DE CLIENTES"}, {"mestre3", "ORDEM"}, {"mestre3", "ANDAMENTO"}});
    testsupport::umcliente(QStringLiteral("12345"), QStringLiteral("ACME"));
  }
  // criaordemmangueira needs two connections. ORDEM and ANDAMENTO are read and written through
  // BNC4, and BNC is passed beside it.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  int conta(const QString& sql, const db::Params& p = {}) { return bnc4().scalar(sql, p).toInt(); }
  // A progress row is tied to its order by the order number in NUMERO RETIRADA; the tests expect
  // exactly one per order.
  int andamentos(const QString& numero) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero});
  }
};

TEST_F(OrdemMangueiras, ANewOrderComesWithItsProgressRowAndTheClientsName) {
  // The right is checked before anything is written, so the refusal leaves neither an order nor a
  // progress row.
  EXPECT_EQ(workshop::criaordemmangueira(bnc(), bnc4(), kOrdem, QDate(2024, 3, 15), false).resultado,
            GravacaoMangueira::Recusado);
  EXPECT_FALSE(workshop::existeordem(bnc4(), kOrdem));
  EXPECT_EQ(andamentos(kOrdem), 0) << "refused without the save right";

  const GravacaoMangueira g = workshop::criaordemmangueira(bnc(), bnc4(), kOrdem, QDate(2024, 3, 15), true);
  EXPECT_EQ(g.resultado, GravacaoMangueira::Gravado);
  EXPECT_EQ(g.linhas, 1);
  // The one date passed in fills the issue, entry and exit columns. An invalid QTime beside a
  // valid date gives midnight, which is how the dates are expected to be stored.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND [CODIGO CLIENTE] = '12345' AND "
                                 "[NOME DO CLIENTE] = 'ACME' AND RETIRADO = TRUE AND [producao p1] = FALSE AND "
                                 "[DATA EMISSAO] = ? AND [DATA ENTRADA] = ? AND [DATA SAIDA] = ?"),
                  {kOrdem, QDateTime(QDate(2024, 3, 15), QTime()), QDateTime(QDate(2024, 3, 15), QTime()),
                   QDateTime(QDate(2024, 3, 15), QTime())}),
            1);
  EXPECT_EQ(andamentos(kOrdem), 1);
  // Called again with the next day's date, the function finds the order and adds nothing, so
  // linhas is 0 and the progress row is not doubled.
  EXPECT_EQ(workshop::criaordemmangueira(bnc(), bnc4(), kOrdem, QDate(2024, 3, 16), true).linhas, 0)
      << "an order started meanwhile is kept";
  EXPECT_EQ(andamentos(kOrdem), 1);

  // A short number is its own client code; an unknown client leaves no name.
  workshop::criaordemmangueira(bnc(), bnc4(), QStringLiteral("999"), QDate(2024, 3, 15), true);
  // An unknown client leaves the name NULL, unlike the empty boxes of a hose test, which are
  // stored as one blank.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '999' AND [CODIGO CLIENTE] = '999' AND "
                                 "[NOME DO CLIENTE] IS NULL")),
            1);
}

TEST_F(OrdemMangueiras, AnOrderWithoutProgressGetsOneOnce) {
  // The order without the progress row its header save would give it.
  bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1]) VALUES (?, FALSE)"), {kOrdem});
  // existeordem looks at the order alone, so a missing progress row does not make it false.
  ASSERT_TRUE(workshop::existeordem(bnc4(), kOrdem));
  // The first call adds the missing row and the second must find it and do nothing, so callers may
  // repeat it freely.
  workshop::garanteandamento(bnc4(), kOrdem);
  workshop::garanteandamento(bnc4(), kOrdem);
  EXPECT_EQ(andamentos(kOrdem), 1);
}

TEST_F(OrdemMangueiras, TwoStationsStartingOneOrderMakeOneOrderAndOneProgressRow) {
  // Atomic because both threads may add to it.
  std::atomic<int> falhas{0};
  auto estacao = [&] {
    try {
      // Each thread opens a connection set of its own, so the two compete through the database as
      // separate stations do. The server and the keys have to be set before a key can be opened.
      db::ConnectionSet set;
      set.setServer(testDatabase().settings());
      testsupport::defineStandardKeys(set);
      set.open(QStringLiteral("BNC"));
      set.open(QStringLiteral("BNC4"));
      for (int i = 0; i < 10; ++i)
        workshop::criaordemmangueira(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC4")), kOrdem, QDate(2024, 3, 15),
                                     true);
      set.closeAll();
    } catch (const std::exception& e) {
      // Caught inside the thread, because an exception that leaves a std::thread function ends the
      // whole program.
      ADD_FAILURE() << e.what();
      ++falhas;
    }
  };
  std::thread a(estacao), b(estacao);
  // Both threads must finish before the counts are read, and before falhas, which they use by
  // reference, goes out of scope.
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  // Twenty calls with the same number must leave one order, so checking for it and inserting it
  // cannot be split between stations.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 1);
  EXPECT_EQ(andamentos(kOrdem), 1);
}

// ---- Field rules --------------------------------------------------------------

TEST(RegrasMangueira, LengthsCondemnOverThreePercentAndNotesAreAddedOnce) {
  // The difference is the percentage missing from the nominal length: 29 of 30 gives (30 - 29) /
  // 30 * 100 = 3.33, which condemns. 24.25 of 25 gives exactly 3, which does not, as the limit
  // itself is allowed. A hose longer than nominal gives a negative value and passes. A nominal
  // length of 0 gives no result, since it cannot be divided by.
  struct Caso {
    double medido, nominal;
    std::optional<QString> diferenca;
    bool condenada;
  } casos[] = {
      {29, 30, QStringLiteral("3,33333333333333"), true},
      {24.25, 25, QStringLiteral("3"), false},
      {31, 30, QStringLiteral("-3,33333333333333"), false},
      {0, 30, QStringLiteral("100"), true},  // an empty final length reads as 0
      {29, 0, std::nullopt, false},
  };
  for (const Caso& c : casos) {
    const std::optional<double> d = workshop::diferencacomprimento(c.medido, c.nominal);
    ASSERT_EQ(d.has_value(), c.diferenca.has_value()) << c.medido << "/" << c.nominal;
    if (!d) continue;
    // Compared as text, which also fixes the format: a decimal comma, fifteen significant digits
    // and no trailing zeros.
    EXPECT_EQ(workshop::textonumero(*d), *c.diferenca);
    EXPECT_EQ(workshop::condena(*d), c.condenada) << c.medido << "/" << c.nominal;
  }

  QString obs = QStringLiteral("RISCADA");
  // Returns true when the note was added, after one blank, and false when the text already
  // contains it. Checking a hose twice therefore does not repeat the note.
  EXPECT_TRUE(workshop::acrescentanota(obs, workshop::NotaCondenada));
  EXPECT_FALSE(workshop::acrescentanota(obs, workshop::NotaCondenada));
  EXPECT_EQ(obs, QStringLiteral("RISCADA Condenada Cód. 03"));
  QString maiusculas = QStringLiteral("CONDENADA CÓD. 03");
  EXPECT_TRUE(workshop::acrescentanota(maiusculas, workshop::NotaCondenada)) << "case counts";

  // The sleeve check by type position: 2, 4 and 5 need 40.
  for (int posicao = 0; posicao <= 5; ++posicao) {
    // For the other positions a sleeve of 39 is not short either, so the check does not apply to
    // them.
    const bool tipoexige = posicao == 2 || posicao == 4 || posicao == 5;
    EXPECT_EQ(workshop::luvacurta(posicao, 39), tipoexige) << posicao;
    EXPECT_FALSE(workshop::luvacurta(posicao, 40)) << posicao;
  }
}

TEST(RegrasMangueira, PressureByTypeMonthOfManufactureAndNextMonths) {
  // The index is the type's position. Position 0 has no pressure, and neither has -1.
  const std::optional<QString> pressoes[] = {std::nullopt,         QStringLiteral("12"), QStringLiteral("17"),
                                             QStringLiteral("18"), QStringLiteral("17"), QStringLiteral("17")};
  for (int posicao = 0; posicao <= 5; ++posicao) EXPECT_EQ(workshop::pressaodotipo(posicao), pressoes[posicao]);
  EXPECT_EQ(workshop::pressaodotipo(-1), std::nullopt) << "no item selected";

  // Four digits are month and two-digit year, with the century turning at 70: 0370 gives 1970 and
  // 0369 gives 2069. Six digits carry the full year, and five are read as six with the leading
  // zero missing, so 31995 gives 03/1995. Other input is returned as typed, including ABCDE, which
  // has the right length but no digits.
  const std::pair<const char*, const char*> meses[] = {
      {"0395", "03/1995"}, {"0321", "03/2021"},   {"0370", "03/1970"},
      {"0369", "03/2069"}, {"031995", "03/1995"}, {"31995", "03/1995"},
      {"3/95", "3/95"},    {"123", "123"},        {"", ""},
      {"ABCDE", "ABCDE"},
  };
  for (const auto& [digitado, esperado] : meses)
    EXPECT_EQ(workshop::mesanomangueira(QString::fromUtf8(digitado)), QString::fromUtf8(esperado)) << digitado;

  // The days are added to the full date and then the day is dropped: 15 March plus 180 days is 11
  // September, hence 09/2024. Zero days or an invalid date give no month.
  EXPECT_EQ(workshop::proximomes(QDate(2024, 3, 15), 180), QStringLiteral("09/2024"));
  EXPECT_EQ(workshop::proximomes(QDate(2024, 3, 15), 0), std::nullopt);
  EXPECT_EQ(workshop::proximomes(QDate(), 180), std::nullopt);
}

TEST_F(Mangueiras, PreviousSealCopiesItsTestAndAnEmptySealNothing) {
  // These rows make the blank search below meaningful: looked up literally, " " would match all
  // three and copy a hose that has no seal.
  ASSERT_EQ(prelanca(tres()).linhas, 3);  // rows whose seal is one blank
  TesteMangueira t = completo();
  workshop::gravatestemangueira(bnc5(), t);
  const std::optional<TesteMangueira> achado = workshop::testedolacre(bnc5(), QStringLiteral("L-778"));
  ASSERT_TRUE(achado.has_value());
  EXPECT_EQ(achado->identificacao, QStringLiteral("M-01"));
  EXPECT_FALSE(workshop::testedolacre(bnc5(), QString()).has_value());
  EXPECT_FALSE(workshop::testedolacre(bnc5(), QStringLiteral(" ")).has_value());
  // A seal that no test carries gives an empty optional, the same answer as an empty seal.
  EXPECT_FALSE(workshop::testedolacre(bnc5(), QStringLiteral("L-779")).has_value());
}

}  // namespace
