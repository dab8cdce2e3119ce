// The invoices of liferaft services: made with their lines from the
// period's equipment and services in one transaction, totals and words
// computed alike on opening and saving, lines posted and deleted, the
// invoice deleted with its ties, and the screen's boxes and rights.

#include "marine/invoices/invoices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <map>
#include <mutex>
#include <set>

#include "lista_fixture.h"
#include "marine/invoice_quote_record.h"
#include "marine/invoice_record.h"
#include "marine/procedures.h"
#include "marine/relnavioper_record.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "print_capture.h"
#include "sales/schema.h"
#include "support/business_rows.h"
#include "support/program_state.h"
#include "support/program_tables.h"
#include "support/held_lock.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"

namespace {

// A moment well inside March. Checklists and services stamped with it fall in kPeriodo, so an
// invoice opened for that period bills them.
const QDateTime kAtendimento(QDate(2026, 3, 10), QTime(9, 30));
// The period is built from two plain dates. Its upper limit is 23:59:00 of the last day, which
// ThePeriodEndsAtTheLastDayAt235900 checks to the half minute.
const marine::Periodo kPeriodo = marine::periodo(QDate(2026, 3, 1), QDate(2026, 3, 31));

// The ships, rafts and row helpers come from Lista; this class adds the March sheets, the invoice
// tables' helpers and the opening of the screen. The tests compare with the amounts stored here,
// such as the service of 3 x 150.5 = 451.5 on both rafts of AURORA, so a change in SetUp moves
// expected totals far below.
class Invoice : public testmarine::Lista {
 protected:
  // The base runs first, since the rows below use its ships, rafts and connections. The sales
  // schema and the ORDEM table are installed before any test opens an invoice or converts one.
  void SetUp() override {
    Lista::SetUp();
    install([](db::Schema& s) { sales::declareSchema(s); });
    testsupport::installProgramTables({{"mestre3", "ORDEM"}});
    marine::registerProcedures(db::procedures());
    // An empty form registered under this name, so that code asking the registry for it finds one.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // Checklists of both rafts of AURORA in March, one of BOREAL; each
    // with equipment replaced, found only, and services on its back page.
    for (int balsa : {r1, r2}) {
      lista(aurora, balsa, 1, QStringLiteral("[DATA ATENDIMENTO]"), {kAtendimento});
      // EN001 has 2 pieces replaced and BA002 none, so of the two equipment rows a raft gives one
      // product line. That is the 1 per raft, and 2 for the collective invoice, which the tests
      // count.
      equipamento(aurora, balsa, 1, QStringLiteral("EN001"), 1, 2, 0);
      equipamento(aurora, balsa, 1, QStringLiteral("BA002"), 1, 0, 0);
      verso(aurora, balsa, QStringLiteral("60001"), 3, 150.5, kAtendimento);
    }
    // A sheet of the other ship in the same month. It must stay out of whatever is opened for
    // AURORA.
    lista(boreal, rb, 1, QStringLiteral("[DATA ATENDIMENTO]"), {kAtendimento});
    equipamento(boreal, rb, 1, QStringLiteral("EN001"), 0, 5, 0);
    // There is no WHERE: the equipment rows stored so far, of the three rafts, get the unit price
    // 10.
    bnc5().execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET unitario = 10"));
  }
  // Puts one service on the back page of a raft's sheet. The invoice ties are not written here, so
  // the service counts as unbilled until an opening ties it. The default order 1 is that of the
  // checklists made in SetUp; a test passes 2 to get services whose order has no checklist.
  void verso(int navio, int balsa, const QString& servico, double quantidade, double unitario, const QDateTime& quando,
             int ordem = 1) {
    bnc5().execute(QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA, SERVICO, QUANTIDADE, UNIT, [DATA LANCAMENTO]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {ordem, navio, balsa, servico, quantidade, unitario, quando});
  }
  // Products and services share the table INVOICES and differ by the SERVICO flag: false counts
  // the product lines, true the service lines.
  int linhas(int invoice, bool servico) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM INVOICES WHERE INVOICE = ? AND SERVICO = ?"), {invoice, servico});
  }
  // The column name goes into the SQL text itself, as a name can't be a bound value. The brackets
  // let it hold spaces, as in TOTAL DOS PRODUTOS.
  QVariant topo(const char* coluna, int id) {
    return valor(QStringLiteral("SELECT [%1] FROM [TOPO INVOICE] WHERE ID = ?").arg(QString::fromLatin1(coluna)), {id});
  }
  // Stores a line straight in the table and returns its ID. The header's totals are not touched,
  // so they lag behind until an opening or a save computes them again. For a service, total holds
  // the quantity: 3 with a unit price of 10 makes 30. For a product the quantity is substituido +
  // completado, and the tests may pass 0 as total.
  int linha(int invoice, const QString& codigo, double substituido, double completado, double unitario, double total,
            bool servico) {
    return int(db::toInteger(bnc5().scalar(
        QStringLiteral("INSERT INTO INVOICES (INVOICE, [CODIGO PRODUTO], SUBSTITUIDO, COMPLETADO, UNITARIO, TOTAL, SERVICO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING ID"),
        {invoice, codigo, substituido, completado, unitario, total, servico})));
  }
  // The invoice form on the road's invoice in hand.
  marine::invoices* tela(bool porbalsa, int numero = 0) {
    // The form takes no arguments: it reads the ship, the raft and the invoice from this shared
    // state, so they are set before the opening. With numero 0 the form finds or makes the invoice
    // itself and leaves its number in the same field, where the tests read it afterwards.
    marine::EstradaBalsa& e = marine::estrada();
    e.numeronavio = aurora;
    // Raft 0 goes with the collective invoice. Of the two number fields below one takes numero and
    // the other 0, so that a number left by an earlier opening can't be picked up.
    e.numerobalsa = porbalsa ? r1 : 0;
    e.invoiceporid = porbalsa;
    e.numeroinvoice = porbalsa ? numero : 0;
    e.invoicecoletivo = porbalsa ? 0 : numero;
    e.dataatendimento = QDate(2026, 3, 10);
    // The same days as kPeriodo, given as the day/month/year text that the screen works with.
    common::shared().datainicial = QStringLiteral("01/03/2026");
    common::shared().datafinal = QStringLiteral("31/03/2026");
    // All five rights are granted again on each opening, so a test that withdraws one must do so
    // after calling tela.
    security::direitos() = {true, true, true, true, true};
    // The registry owns the form. The pointer is good until the form is unloaded, and a test that
    // unloads it calls tela again for a new one.
    return static_cast<marine::invoices*>(&h.open(QStringLiteral("invoices")));
  }
};

// The same checklists and services are billed twice here, once per raft and once for all rafts.
// The two invoices don't disturb each other because their ties sit in separate columns: [numero
// invoice] and INVOICE for the raft's own, invoice2 and INVOICE2 for the collective one.
TEST_F(Invoice, OnePerRaftOrOneForAllMakesTheHeaderTheLinesAndTheTiesOfThePeriod) {
  // Number 0 asks for the raft's invoice without naming it: one tied to the period is found,
  // otherwise one is made.
  const int proprio = marine::abreinvoice(bnc5(), 0, aurora, r1, true, QDate(2026, 3, 10), kPeriodo);
  EXPECT_EQ(db::toInteger(topo("BALSA", proprio)), r1);
  EXPECT_EQ(linhas(proprio, false), 1);  // the replaced equipment of r1 alone
  EXPECT_EQ(linhas(proprio, true), 1);
  EXPECT_EQ(coluna(QStringLiteral("numero invoice"), 1, r1).toInt(), proprio);
  // The sheet of the sister raft stays free, since the invoice was asked for r1 alone.
  EXPECT_EQ(coluna(QStringLiteral("numero invoice"), 1, r2).toInt(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSO WHERE INVOICE = ?"), {proprio}), 1);

  const int coletivo = marine::abreinvoice(bnc5(), 0, aurora, r1, false, QDate(2026, 3, 10), kPeriodo);
  EXPECT_NE(coletivo, proprio);
  // Raft r1 was passed, yet the collective header stores 0: with the per-raft flag off the raft is
  // not kept.
  EXPECT_EQ(db::toInteger(topo("BALSA", coletivo)), 0);
  EXPECT_EQ(linhas(coletivo, false), 2);  // both rafts of AURORA, none of BOREAL
  EXPECT_EQ(linhas(coletivo, true), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE invoice2 = ?"), {coletivo}), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSO WHERE INVOICE2 = ?"), {coletivo}), 2);

  // Opened again: nothing made twice.
  EXPECT_EQ(marine::abreinvoice(bnc5(), coletivo, aurora, r1, false, QDate(2026, 3, 10), kPeriodo), coletivo);
  // A second opening by number must leave the 2 product lines at 2, not add the period's equipment
  // again and reach 4.
  EXPECT_EQ(linhas(coletivo, false), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")), 2);
}

// Both stations open with number 0 while the other is writing. A station that took the newest
// header as its own would get the other raft's; the map from id to raft would show it.
TEST_F(Invoice, EachStationGetsTheHeaderOfItsRaftWhileAnotherOpensItsOwn) {
  // A station writes to its own element alone, so the two threads need no lock here.
  std::map<int, int> feitos[2];  // id -> raft, per station
  const int balsas[2] = {r1, r2};
  const int navio = aurora;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC5"), [&](const db::Connection& c, int n) {
    // Of the fifteen openings the first makes the invoice and the others must find it. Repeated
    // ids fall together in the map, so a correct run leaves one entry.
    for (int i = 0; i < 15; ++i)
      feitos[n - 1][marine::abreinvoice(c, 0, navio, balsas[n - 1], true, QDate(2026, 3, 10), kPeriodo)] = balsas[n - 1];
  }));
  for (const auto& estacao : feitos) {
    EXPECT_EQ(estacao.size(), 1u) << "the raft's checklists tied to it, the next opening finds it";
    for (const auto& [id, balsa] : estacao) {
      EXPECT_EQ(db::toInteger(topo("BALSA", id)), balsa) << id;
      // One product line after fifteen openings: finding the invoice again adds nothing to it.
      EXPECT_EQ(linhas(id, false), 1) << id;
    }
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")), 2);
}

// Two stations opening a new invoice for the same raft make one header
// with one set of the raft's lines: the second finds the first one's.
TEST_F(Invoice, TwoStationsOpeningANewInvoiceForOneRaftMakeOne) {
  // A second station is a connection set of its own on the same database, with the standard keys
  // defined before BNC5 is opened.
  db::ConnectionSet outra;
  outra.adopt(testDatabase().connect());
  testsupport::defineStandardKeys(outra);
  outra.open(QStringLiteral("BNC5"));
  const db::Connection& bnc5outra = outra.get(QStringLiteral("BNC5"));
  const int primeiro = marine::abreinvoice(bnc5(), 0, aurora, r1, true, QDate(2026, 3, 10), kPeriodo);
  EXPECT_EQ(marine::abreinvoice(bnc5outra, 0, aurora, r1, true, QDate(2026, 3, 10), kPeriodo), primeiro);
  // Raft 0 with the flag off asks for the collective invoice of the ship. It is a second header
  // next to the raft's own, hence the 2 counted below.
  const int coletivo = marine::abreinvoice(bnc5(), 0, aurora, 0, false, QDate(2026, 3, 10), kPeriodo);
  EXPECT_EQ(marine::abreinvoice(bnc5outra, 0, aurora, 0, false, QDate(2026, 3, 10), kPeriodo), coletivo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")), 2);
  EXPECT_EQ(linhas(primeiro, false), 1);

  // At once on the server: the second opening waits for the first one's commit.
  if (backend() != db::Backend::Postgres) return;
  // A third set, whose transaction is held open by hand. It uses r2, which has no invoice of its
  // own yet, so there is something to make.
  db::ConnectionSet terceira;
  terceira.adopt(testDatabase().connect());
  testsupport::defineStandardKeys(terceira);
  terceira.open(QStringLiteral("BNC5"));
  // With the transaction begun here, the header made by the next call stays uncommitted and unseen
  // by others until the commit below.
  terceira.database()->begin();
  const int dar2 = marine::abreinvoice(terceira.get(QStringLiteral("BNC5")), 0, aurora, r2, true, QDate(2026, 3, 10), kPeriodo);
  int dasegunda = 0;
  {
    // The second opening runs beside this thread. It must wait rather than make a header of its
    // own, because it can't yet see the one in progress.
    testsupport::SegundaEstacao junto(
        [&] { dasegunda = marine::abreinvoice(bnc5outra, 0, aurora, r2, true, QDate(2026, 3, 10), kPeriodo); });
    // Wait until the other opening is really blocked, then commit. A commit made earlier would let
    // it run after the fact and the test would prove nothing about the waiting.
    junto.esperabloqueio(database());
    terceira.database()->commit();
  }
  // The result is read after the block that holds the second station has closed. Both stations
  // must have the same number, and r2 a single header with a single product line.
  EXPECT_EQ(dasegunda, dar2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE] WHERE BALSA = ?"), {r2}), 1);
  EXPECT_EQ(linhas(dar2, false), 1);
}

// An invoice made while its period had nothing to bill, opened again by
// its number at two stations at once once the checklist holds replaced
// equipment and services: its lines are made once.
TEST_F(Invoice, TwoStationsOpeningAnInvoiceWithoutLinesMakeItsLinesOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  // A header made directly, with no lines and no ties. Both stations then open it by its number,
  // so this is about who makes the lines, not who makes the header.
  const int id = marine::criatopo(bnc5(), aurora, QDate(2026, 3, 10), r1);
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  // The outer transaction keeps the first station's new lines uncommitted while the second opens
  // the same invoice.
  database().begin();
  ASSERT_EQ(marine::abreinvoice(bnc5(), id, aurora, r1, true, QDate(2026, 3, 10), kPeriodo), id);
  int dasegunda = 0;
  {
    testsupport::SegundaEstacao junto([&] {
      dasegunda = marine::abreinvoice(outra->get(QStringLiteral("BNC5")), id, aurora, r1, true, QDate(2026, 3, 10), kPeriodo);
    });
    // The second station must be waiting before the commit. Had it looked for lines without
    // waiting, it would have seen none and made its own set.
    junto.esperabloqueio(database());
    database().commit();
  }
  EXPECT_EQ(dasegunda, id);
  // One product line and one service line. Two of either would mean that both stations billed the
  // sheet.
  EXPECT_EQ(linhas(id, false), 1);
  EXPECT_EQ(linhas(id, true), 1);
}

// A period with services and no checklist: every later opening, one
// station after another or several at once, finds the invoice its
// services are tied to, and the services are billed once.
TEST_F(Invoice, AnInvoiceOfServicesWithoutAChecklistIsMadeOnceWhoeverOpensIt) {
  // April has no checklist in SetUp, so the services alone must lead a later opening to the
  // invoice already made.
  const marine::Periodo abril = marine::periodo(QDate(2026, 4, 1), QDate(2026, 4, 30));
  const QDateTime quando(QDate(2026, 4, 8), QTime(10, 0));
  // Lines of an order that has no checklist.
  verso(aurora, r1, QStringLiteral("60001"), 2, 150.5, quando, 2);
  verso(aurora, r1, QStringLiteral("60002"), 1, 20, quando, 2);
  // The service of r2 is billed by the collective invoice and left out of the one for r1, which
  // gives 3 lines against 2.
  verso(aurora, r2, QStringLiteral("60001"), 1, 150.5, quando, 2);
  // The count before the loop. Two new headers are expected after it, one per way of billing,
  // although each way is opened twice.
  const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]"));
  for (const bool porbalsa : {true, false}) {
    SCOPED_TRACE(porbalsa ? "per raft" : "for all rafts");
    const int id = marine::abreinvoice(bnc5(), 0, aurora, r1, porbalsa, QDate(2026, 4, 10), abril);
    // Number 0 again: there is no checklist that could carry the tie, so the invoice is found
    // through the services' own tie.
    EXPECT_EQ(marine::abreinvoice(bnc5(), 0, aurora, r1, porbalsa, QDate(2026, 4, 10), abril), id);
    EXPECT_EQ(linhas(id, true), porbalsa ? 2 : 3);
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")), antes + 2);
  if (backend() != db::Backend::Postgres) return;

  // First a pair of stations, then eight, where several wait for the same turn.
  for (const int quantas : {2, 8}) {
    SCOPED_TRACE(quantas);
    // The ties are cleared before each round, so that no station finds an invoice through them and
    // all start by having to make one.
    bnc5().execute(QStringLiteral("UPDATE VERSO SET INVOICE = 0, INVOICE2 = 0"));
    // Guards the set of ids alone. The opening is made outside the lock; inside it the stations
    // would run one by one and never meet.
    std::mutex m;
    std::set<int> ids;
    EXPECT_TRUE(
        testregistros::estacoes(testDatabase().settings(), {QStringLiteral("BNC5")}, quantas, [&](db::ConnectionSet& set, int) {
          const int id = marine::abreinvoice(set.get(QStringLiteral("BNC5")), 0, aurora, r1, true, QDate(2026, 4, 10), abril);
          const std::lock_guard<std::mutex> g(m);
          ids.insert(id);
        }));
    // An assertion that ends the test, since the lines below read the first id of the set.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(linhas(*ids.begin(), true), 2);
    // Both April services of r1 are tied to the one invoice; that of r2 is not.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSO WHERE INVOICE = ?"), {*ids.begin()}), 2);
  }
}

// Two stations adding a line of one code to one invoice at once: the
// later one, waiting for the first one's turn, is handed the first one's
// line and writes nothing, so the code is billed once until it is asked.
TEST_F(Invoice, TwoStationsAddingOneCodeToOneInvoiceAddOneLine) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const int id = marine::criatopo(bnc5(), aurora, QDate(2026, 3, 10), r1);
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  // One item is shared by both stations, so code, quantity and price are the same and nothing but
  // the order of arrival decides.
  marine::ItemInvoice item;
  item.codigo = QStringLiteral("L001");
  item.descricao = QStringLiteral("VISTORIA");
  item.quantidade = 1;
  item.unitario = db::Money::fromUnits(100);
  database().begin();
  // An empty answer means the line was written. A value would be the id of a line that already
  // holds the code, with nothing stored. The nullopt passed in says that no existing line was
  // chosen to be changed.
  ASSERT_FALSE(marine::lancaitem(bnc5(), id, std::nullopt, item));
  std::optional<int> dasegunda;
  {
    testsupport::SegundaEstacao junto(
        [&] { dasegunda = marine::lancaitem(outra->get(QStringLiteral("BNC5")), id, std::nullopt, item); });
    // The later station has to be waiting at this point; after the commit it looks for the code
    // and finds the line just stored.
    junto.esperabloqueio(database());
    database().commit();
  }
  ASSERT_TRUE(dasegunda);
  // The id handed to the second station is that of the first one's line, so its caller can ask
  // whether to change it.
  EXPECT_EQ(marine::linhadocodigo(bnc5(), id, QStringLiteral("L001")), dasegunda);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INVOICES WHERE INVOICE = ?"), {id}), 1);
  // 1 x 100 and not 200. The header is never saved in this test, so the posting itself stores the
  // total.
  EXPECT_EQ(db::toMoney(topo("TOTAL DOS PRODUTOS", id)), db::Money::fromUnits(100));
}

// The limit is inclusive at 23:59:00 and nothing later counts. A checklist at 23:59:00 is tied,
// while one at 23:59:30 of the same day stays free, and so does a service of that moment.
TEST_F(Invoice, ThePeriodEndsAtTheLastDayAt235900) {
  lista(aurora, r1, 2, QStringLiteral("[DATA ATENDIMENTO]"), {QDateTime(QDate(2026, 3, 31), QTime(23, 59, 0))});
  lista(aurora, r1, 3, QStringLiteral("[DATA ATENDIMENTO]"), {QDateTime(QDate(2026, 3, 31), QTime(23, 59, 30))});
  verso(aurora, r1, QStringLiteral("60002"), 1, 1, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 30)));
  const int id = marine::abreinvoice(bnc5(), 0, aurora, r1, true, QDate(2026, 3, 10), kPeriodo);
  // Order 2, exactly at the limit, is tied to the invoice; order 3, thirty seconds later, keeps 0.
  EXPECT_EQ(coluna(QStringLiteral("numero invoice"), 2).toInt(), id);
  EXPECT_EQ(coluna(QStringLiteral("numero invoice"), 3).toInt(), 0);
  EXPECT_EQ(linhas(id, true), 1);  // the late service stays out
}

// 32767 is the largest signed 16-bit number. The invoice number must pass through the opening and
// into the checklist's tie without being held in a type that small.
TEST_F(Invoice, AnInvoiceNumberAbove32767IsOpenedAndTied) {
  // The header is written with its ID given, as reaching 40000 by making invoices would take too
  // long. It has no lines, so the opening also has to make them.
  bnc5().execute(QStringLiteral("INSERT INTO [TOPO INVOICE] (ID, NAVIO, BALSA, DATA) VALUES (40000, ?, ?, ?)"),
                 {aurora, r1, QDate(2026, 3, 10)});
  EXPECT_EQ(marine::abreinvoice(bnc5(), 40000, aurora, r1, true, QDate(2026, 3, 10), kPeriodo), 40000);
  EXPECT_EQ(coluna(QStringLiteral("numero invoice"), 1).toInt(), 40000);
  EXPECT_EQ(linhas(40000, false), 1);
}

// Header, lines and ties are one transaction. With the last write refused, the earlier ones have
// already been made and must all go back.
TEST_F(Invoice, AFailingStepTiesNothingAndMakesNothing) {
  // The services' tie, the last step, is refused: no header, line or tie stays.
  testsupport::recusaescrita(bnc5().database(), QStringLiteral("mestre4"), QStringLiteral("VERSO"), {QStringLiteral("UPDATE")});
  // A try block rather than EXPECT_THROW, because the step number carried by the exception is
  // checked too.
  try {
    marine::abreinvoice(bnc5(), 0, aurora, r1, true, QDate(2026, 3, 10), kPeriodo);
    ADD_FAILURE() << "the opening went through";
  } catch (const marine::ErroInvoice& x) {
    // The step number in the error says which part of the opening failed; the same 50 appears in
    // the message of the screen below.
    EXPECT_EQ(x.linha, 50);
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INVOICES")), 0);
  // The checklist's tie comes before the refused one, so it had been written and was undone.
  EXPECT_EQ(coluna(QStringLiteral("numero invoice"), 1).toInt(), 0);

  // The screen says where and what failed, and shows no invoice.
  h.dialogs().expectQuestion(QStringLiteral("Erro na linha: 50 - "), ui::ScriptedDialogs::Contains);
  // The refusal is still in force, so the form's own opening fails in the same way. The question
  // had to be announced before this call, as it is asked while the form loads.
  marine::invoices* f = tela(true);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->CON->recordset().count(), 0);
}

// The grand total is products + services + freight + taxes - discount. With 30 + 30 + 5 + 2 - 1 it
// gives 66, both on the first opening and on the second, and a save with the charges at zero
// brings it to 60.
TEST_F(Invoice, TheTotalsOfOpeningAndSavingAreTheSame) {
  const int id = marine::criatopo(bnc5(), aurora, QDate(2026, 3, 10), r1);
  linha(id, QStringLiteral("P1"), 2, 1, 10, 0, false);  // (2 + 1) x 10
  linha(id, QStringLiteral("S1"), 0, 0, 10, 3, true);   // 3 x 10
  // The charges are stored without touching the totals, which are then computed by the opening.
  bnc5().execute(QStringLiteral("UPDATE [TOPO INVOICE] SET FRETE = 5, IMPOSTOS = 2, desconto = 1 WHERE ID = ?"), {id});
  for (int vez = 0; vez < 2; ++vez) {  // opened twice: the stored total keeps freight, taxes and discount
    marine::abreinvoice(bnc5(), id, aurora, r1, true, QDate(2026, 3, 10), kPeriodo);
    EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL DOS PRODUTOS", id)), 30);
    EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL DOS SERVICOS", id)), 30);
    EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL GERAL", id)), 66);
  }
  const QString palavras = topo("extenso", id).toString();
  // The words are filled up to a fixed 200 characters, so the text is compared by its beginning
  // and not as a whole.
  EXPECT_EQ(palavras.size(), 200);
  EXPECT_TRUE(palavras.startsWith(QStringLiteral("Sessenta e Seis Reais"))) << palavras.toStdString();

  marine::EdicaoInvoice e;
  // Every amount box is given as zero, which replaces the freight, taxes and discount stored
  // above.
  e.frete = e.custom = e.royalty = e.impostos = e.desconto = db::Money();
  // A factor of 2 would make 120 if it entered the sum. It is stored for the print and the total
  // stays 30 + 30.
  e.fatorconv = 2;
  e.moeda = 2;
  ASSERT_TRUE(marine::gravacabecalho(bnc5(), id, e).gravado);
  EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL GERAL", id)), 60);  // the factor changes no total
  EXPECT_EQ(db::toInteger(topo("moeda", id)), 2);
}

// The invoice has no lines, so its total is freight minus discount and each case sets it directly.
// The total is stored in all three cases; what changes is the text, which is empty from ten
// millions on and has a fixed mark for a negative total.
TEST_F(Invoice, TheGrandTotalInWordsUpToNineMillions) {
  const int id = marine::criatopo(bnc5(), aurora, QDate(2026, 3, 10), r1);
  struct Caso {
    double frete, desconto;
    const char* comeco;
    bool mensagem;
  };
  // 9999999.99 is still written in words, 10000000 brings the message and no words, and 0 - 50 =
  // -50 gives the mark.
  for (const Caso& c : {Caso{9999999.99, 0, "Nove Milhões", false}, Caso{10000000, 0, "", true}, Caso{0, 50, "X.X.", false}}) {
    SCOPED_TRACE(c.frete);
    marine::EdicaoInvoice e;
    e.frete = db::Money::fromDouble(c.frete), e.custom = e.royalty = e.impostos = db::Money();
    e.desconto = db::Money::fromDouble(c.desconto);
    // The list of messages grows through the whole test. Its length is noted here so that the
    // check below looks at the messages of this case alone.
    const int antes = int(h.dialogs().messages().size());
    if (c.mensagem) h.dialogs().expectMessage(QStringLiteral("Não Posso Calcular Acima de 9 Milhões"));
    marine::gravacabecalho(bnc5(), id, e);
    const QString palavras = topo("extenso", id).toString();
    if (!c.mensagem) {
      EXPECT_TRUE(palavras.startsWith(QString::fromUtf8(c.comeco))) << palavras.toStdString();
    }
    EXPECT_EQ(palavras.isEmpty(), c.mensagem);
    EXPECT_EQ(h.dialogs().messages().mid(antes).contains(QStringLiteral("Não Posso Calcular Acima de 9 Milhões")), c.mensagem);
    // Above the limit the words are missing but the amount is not: 10000000 is stored like any
    // other total.
    EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL GERAL", id)), c.frete - c.desconto);
  }
}

// Shows how stored values reach the boxes, nulls above all: a null freight reads 0,00, a null
// factor reads 1 and a null validity stays empty.
TEST_F(Invoice, TheScreenOpensTheInvoiceWithItsBoxesAndQuote) {
  const int id = marine::criatopo(bnc5(), aurora, QDate(2026, 3, 10), r1);
  // The quote and its tie to the invoice are made first, since the label with the quote's number
  // is filled while the form opens.
  testsupport::umorcamento(QStringLiteral("0012326004"));
  testsupport::invoicedoorcamento(QStringLiteral("0012326004"), QString::number(id));
  struct Caso {
    QVariant moeda;
    int escolhida;  // -1: none
  };
  // The option index is the stored currency less one: 3 checks Option1[2]. Null falls back to the
  // first option, and 7, which has no option, leaves all four unchecked.
  for (const Caso& c : {Caso{3, 2}, Caso{QVariant(), 0}, Caso{7, -1}}) {
    bnc5().execute(QStringLiteral("UPDATE [TOPO INVOICE] SET moeda = ?, FRETE = NULL, [fator conv] = NULL, Validade = NULL"),
                   {c.moeda});
    marine::invoices* f = tela(true, id);
    EXPECT_EQ(f->Label4->text(), QStringLiteral("0012326004"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f->Option1[i]->isChecked(), i == c.escolhida) << i;
    EXPECT_EQ(f->m[0]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->m[11]->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Text3->text(), QString());
    // The header was made without lines, so the first pass adds them on opening; the later passes
    // find the same two.
    EXPECT_EQ(f->CON->recordset().count(), 2);  // the products and services of r1
    // Unloaded at the end of each pass, so that the next tela loads the form again with the newly
    // stored values.
    ui::forms().unload(QStringLiteral("invoices"));
  }
}

// A bad amount does not stop the save. The box is read at three steps, each reports the error and
// the work goes on, so the good boxes are stored while the totals that depend on the bad one stay
// as they were.
TEST_F(Invoice, SalvarStoresTheBoxesAndReportsABadAmountAtItsSteps) {
  marine::invoices* f = tela(false);
  // The collective invoice leaves its number in invoicecoletivo, not in numeroinvoice.
  const int id = marine::estrada().invoicecoletivo;
  ASSERT_GT(id, 0);
  // Noted before the save, since the bad amount must leave the grand total at this value.
  const double geral = db::toDouble(topo("TOTAL GERAL", id));
  f->m[0]->setText(QStringLiteral("1,,5"));
  // Local notation: the point groups thousands and the comma marks the decimals, so this is stored
  // as 1000.5.
  f->m[1]->setText(QStringLiteral("1.000,50"));
  f->Text2->clear();
  f->Option1[1]->setChecked(true);
  // The same box fails at these three steps, hence three questions with the same text and
  // different numbers.
  for (const char* passo : {"110", "780", "790"})
    h.dialogs().expectQuestion(QStringLiteral("erro.13 na linha ") + QString::fromLatin1(passo) +
                               QStringLiteral(" - Tipos incompatíveis: um valor digitado não é um número"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(topo("FRETE", id).isNull());
  EXPECT_DOUBLE_EQ(db::toDouble(topo("CUSTOM", id)), 1000.5);
  EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL GERAL", id)), geral);  // kept
  // A cleared reference is stored as "0", and the box is then filled with what was stored.
  EXPECT_EQ(topo("REF", id).toString(), QStringLiteral("0"));
  EXPECT_EQ(f->Text2->text(), QStringLiteral("0"));
  EXPECT_EQ(db::toInteger(topo("moeda", id)), 2);
  // The audit row names raft 0 because the invoice is the collective one.
  EXPECT_EQ(acoes(QStringLiteral("Editar Invoices")).filter(QStringLiteral("Alterou Invoice")),
            (QStringList{QStringLiteral("Alterou Invoice : %1 Balsa 0, ").arg(id)}));

  // Withdrawn after the opening, since tela grants it. The save then ends in the message.
  security::direitos().podegravar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The header loaded writes only what its user changed: another station's
// change to other fields and the quote made from the invoice meanwhile are
// kept without a question; the same field changed both ways is asked
// about, and No shows the header as stored. A line posted meanwhile stays
// posted when its header's save is asked about.
TEST_F(Invoice, SalvarWritesOnlyWhatItsUserChangedOfTheHeaderItLoaded) {
  // Runs the SQL as if another station had written it, so that the change doesn't count as this
  // screen's own.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  marine::invoices* f = tela(true);
  const int id = marine::estrada().numeroinvoice;
  // Neither of these fields is touched on the screen, so saving the freight below must keep both
  // and ask nothing. Writing back the whole header as loaded would wipe the quote's number.
  outraestacao("UPDATE [TOPO INVOICE] SET PARA = 'ARMADORA', orcamento = '0012326004'");
  f->m[0]->setText(QStringLiteral("25"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toDouble(topo("FRETE", id)), 25);
  EXPECT_EQ(topo("PARA", id).toString(), QStringLiteral("ARMADORA"));
  EXPECT_EQ(topo("orcamento", id).toString(), QStringLiteral("0012326004"));
  // After the save the box shows the other station's value, which makes it the base for comparing
  // the next one.
  EXPECT_EQ(f->Text1->text(), QStringLiteral("ARMADORA"));

  outraestacao("UPDATE [TOPO INVOICE] SET REF = 'R-9'");
  // Now both sides have changed REF since it was loaded, which is the one case that needs a
  // question.
  f->Text2->setText(QStringLiteral("R-1"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: REF."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(topo("REF", id).toString(), QStringLiteral("R-9"));
  EXPECT_EQ(f->Text2->text(), QStringLiteral("R-9"));
  // The freight of the save before is still there: answering No drops the user's REF and nothing
  // that was stored earlier.
  EXPECT_DOUBLE_EQ(db::toDouble(topo("FRETE", id)), 25);

  // After the No the screen holds R-9 as loaded, so the new value R-8 against the typed R-2 is a
  // fresh conflict.
  outraestacao("UPDATE [TOPO INVOICE] SET REF = 'R-8'");
  f->Text2->setText(QStringLiteral("R-2"));
  f->T[2]->setText(QStringLiteral("L001"));
  f->T[0]->setText(QStringLiteral("VISTORIA"));
  f->m[6]->setText(QStringLiteral("1"));
  f->m[7]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: REF."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  // Posting a line also saves the header, and so it meets the conflict. The answer No concerns the
  // header alone; the line is counted as stored below.
  f->Command6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INVOICES WHERE [CODIGO PRODUTO] = 'L001'")), 1);
  EXPECT_EQ(topo("REF", id).toString(), QStringLiteral("R-8"));
  EXPECT_EQ(f->Text2->text(), QStringLiteral("R-8"));
}

// Every road that writes a line stores the header's totals from the lines
// and shows them: a line posted while the header's save meets a conflict
// answered No, a cell changed in the grid and a line deleted from it.
TEST_F(Invoice, TheTotalsFollowTheLinesOnEveryRoadThatWritesOne) {
  marine::invoices* f = tela(true);
  const int id = marine::estrada().numeroinvoice;
  // Compares three things after each step: the totals stored in the header, the totals computed
  // anew from the lines, and what the boxes show.
  const auto iguais = [&](const char* onde) {
    const marine::TotaisInvoice t = marine::totaisinvoice(bnc5(), id);
    EXPECT_EQ(db::toMoney(topo("TOTAL DOS SERVICOS", id)), t.servicos) << onde;
    EXPECT_EQ(db::toMoney(topo("TOTAL DOS PRODUTOS", id)), t.produtos) << onde;
    EXPECT_EQ(db::toMoney(topo("TOTAL GERAL", id)), t.geral) << onde;
    const auto caixa = [&](int i) {
      QString texto = f->m[i]->text();
      // Turns the local notation into a number: the points go first, then the comma becomes a
      // point, so 1.000,50 reads as 1000.50. In the other order the decimal point would be removed
      // too.
      return texto.remove(u'.').replace(u',', u'.').toDouble();
    };
    EXPECT_DOUBLE_EQ(caixa(3), t.servicos.toDouble()) << onde;
    EXPECT_DOUBLE_EQ(caixa(5), t.geral.toDouble()) << onde;
  };
  // Changed after the form was loaded, so that the posting below runs into a question about REF.
  testregistros::comooutraestacao([&] { bnc5().execute(QStringLiteral("UPDATE [TOPO INVOICE] SET REF = 'R-8'")); });
  f->Text2->setText(QStringLiteral("R-2"));
  f->T[2]->setText(QStringLiteral("L001"));
  f->T[0]->setText(QStringLiteral("VISTORIA"));
  f->m[6]->setText(QStringLiteral("2"));
  f->m[7]->setText(QStringLiteral("100"));
  // Marks the line as a service; without it the amount would go to the products' total.
  f->CHSER->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: REF."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The sheet's 3 x 150.5 = 451.5 and the posted 2 x 100 = 200 make 651.5, though the header's
  // save was answered No.
  EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL DOS SERVICOS", id)), 451.5 + 200);
  iguais("posted");

  // The grid is read-only until it is clicked, so the click comes before the cell is changed.
  f->Table1_Click();
  // The column is looked up by its field name and not by a fixed position. The local name hides
  // the helper coluna within this test.
  int coluna = -1;
  for (int c = 0; c < f->Table1->model()->columnCount(); ++c)
    if (f->Table1->fieldOf(c).compare(QLatin1String("UNITARIO"), Qt::CaseInsensitive) == 0) coluna = c;
  ASSERT_GE(coluna, 0);
  // Writing through the model takes the same road as typing in the cell. The row changed is a
  // product, as the services are back at exactly 451.5 after the deletion below.
  EXPECT_TRUE(f->Table1->model()->setData(f->Table1->model()->index(0, coluna), QStringLiteral("30"), Qt::EditRole));
  iguais("changed in the grid");

  // The line posted last is in the last row; its 200 leaves the services' total when it is
  // deleted.
  f->Table1->setRow(f->CON->recordset().count() - 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir??")).answer(ui::vbYes);
  f->Table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL DOS SERVICOS", id)), 451.5);
  iguais("deleted");
}

// Follows a line from the entry panel to the table: the code is tidied on leaving its box, the
// amount is shown, the quantity is stored and the panel is cleared. It then posts the same code
// again, which may change the first line of that code but never adds another.
TEST_F(Invoice, LancarStoresTheQuantityInTotalAndSavesTheInvoice) {
  marine::invoices* f = tela(true);
  const int id = marine::estrada().numeroinvoice;
  f->Command8_Click();
  EXPECT_TRUE(f->pan->isVisible());
  f->T[2]->setText(QStringLiteral("l'001"));
  // Leaving the code box makes it upper case and drops the apostrophe.
  f->T_LostFocus(2);
  EXPECT_EQ(f->T[2]->text(), QStringLiteral("L001"));
  f->T[0]->setText(QStringLiteral("VISTORIA"));
  f->m[6]->setText(QStringLiteral("3"));
  f->m[7]->setText(QStringLiteral("10"));
  f->m_LostFocus(7);
  // The box shows the amount 3 x 10 = 30, but this is not what is stored as TOTAL, as the next
  // checks show.
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("30"));
  f->CHSER->setChecked(true);
  f->Command6_Click();
  // TOTAL keeps the quantity 3. Anyone summing this column as money would be wrong; the amount is
  // the quantity times UNITARIO.
  EXPECT_EQ(valor(QStringLiteral("SELECT TOTAL FROM INVOICES WHERE [CODIGO PRODUTO] = 'L001'")).toDouble(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT SUBSTITUIDO FROM INVOICES WHERE [CODIGO PRODUTO] = 'L001'")).toDouble(), 3);
  // The sheet's 3 x 150,5 and the posted 3 x 10.
  EXPECT_DOUBLE_EQ(db::toDouble(topo("TOTAL DOS SERVICOS", id)), 451.5 + 30);
  // The entry boxes are emptied after a successful posting, ready for the next item.
  EXPECT_EQ(f->T[0]->text(), QString());
  EXPECT_EQ(f->m[6]->text(), QStringLiteral("0"));
  // In this audit text the item's description stands after the word Balsa, not a raft number.
  EXPECT_EQ(acoes(QStringLiteral("Editar Invoices")).filter(QStringLiteral("Itens")),
            (QStringList{QStringLiteral("Acrescentou Itens no Invoice : %1 Balsa VISTORIA, ").arg(id)}));

  // The same code again: the first line of it changes after a Yes only.
  const int outra = linha(id, QStringLiteral("L001"), 1, 0, 1, 1, false);
  // No comes first and must leave the lines as they are; Yes then writes the quantity 4. The boxes
  // are filled again on each pass.
  for (int resposta : {ui::vbNo, ui::vbYes}) {
    f->T[2]->setText(QStringLiteral("L001"));
    f->T[0]->setText(QStringLiteral("VISTORIA ANUAL"));
    f->m[6]->setText(QStringLiteral("4"));
    h.dialogs().expectQuestion(QStringLiteral("Já Existe um produto com este Código deseja Alterar??")).answer(resposta);
    f->Command6_Click();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INVOICES WHERE [CODIGO PRODUTO] = 'L001' AND TOTAL = 4")), 1);
  // The later line keeps its 1, so the change went to the first line of the code.
  EXPECT_EQ(valor(QStringLiteral("SELECT TOTAL FROM INVOICES WHERE ID = ?"), {outra}).toDouble(), 1);

  // A missing code is refused, a missing description ends silently.
  f->T[2]->clear();
  h.dialogs().expectMessage(QStringLiteral("Entre Um código para esse item do TIPO L0001, L0002 ETC..."));
  f->Command6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The line, the header's totals and the audit row stand or fall together. The refused write is the
// header's, which comes after the line, so the line had been stored and must be taken back.
TEST_F(Invoice, ALancarWhoseSaveFailsStoresNeitherTheLineNorItsAuditRow) {
  marine::invoices* f = tela(true);
  const int id = marine::estrada().numeroinvoice;
  const int antes = linhas(id, false) + linhas(id, true);
  // Set after the opening, because the opening itself writes totals to the header and would fail
  // first.
  testsupport::recusaescrita(bnc5().database(), QStringLiteral("mestre4"), QStringLiteral("TOPO INVOICE"),
                             {QStringLiteral("UPDATE")});
  f->T[2]->setText(QStringLiteral("L001"));
  f->T[0]->setText(QStringLiteral("VISTORIA"));
  f->m[6]->setText(QStringLiteral("1"));
  f->m[7]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(QStringLiteral(" na linha 380"), ui::ScriptedDialogs::Contains);  // the line's totals
  f->Command6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(id, false) + linhas(id, true), antes);
  EXPECT_EQ(acoes(QStringLiteral("Editar Invoices")).filter(QStringLiteral("Itens")), QStringList());
  EXPECT_EQ(f->T[0]->text(), QStringLiteral("VISTORIA"));  // kept for another try
}

// Any field of a line may be edited but the two that identify it: its own ID and the invoice it
// belongs to. A changed INVOICE would move the line to another invoice.
TEST_F(Invoice, TheGridEditsAllButTheLinesIdAndInvoice) {
  marine::invoices* f = tela(true);
  EXPECT_TRUE(f->Table1->isReadOnly());
  f->Table1_Click();
  EXPECT_FALSE(f->Table1->isReadOnly());
  for (int c = 0; c < f->Table1->model()->columnCount(); ++c) {
    const QString campo = f->Table1->fieldOf(c);
    const bool editavel = f->Table1->model()->flags(f->Table1->model()->index(0, c)) & Qt::ItemIsEditable;
    // The field names are compared in upper case, so their spelling in the query does not matter.
    EXPECT_EQ(editavel, campo.toUpper() != QLatin1String("ID") && campo.toUpper() != QLatin1String("INVOICE"))
        << campo.toStdString();
    if (campo.toUpper() == QLatin1String("UNITARIO")) {
      const QModelIndex celula = f->Table1->model()->index(0, c);
      // A cell takes the local notation: 7,5 is stored as 7.5. The second value has two commas, is
      // refused with a message and leaves the 7.5 in place.
      EXPECT_TRUE(f->Table1->model()->setData(celula, QStringLiteral("7,5"), Qt::EditRole));
      h.dialogs().expectMessage(QStringLiteral("Número inválido: 7,,5"));
      EXPECT_FALSE(f->Table1->model()->setData(celula, QStringLiteral("7,,5"), Qt::EditRole));
    }
  }
  // The first column of the first row is the line's ID, used to read the stored price back.
  const int primeira = int(db::toInteger(f->CON->recordset().valueAt(0, 0)));
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT UNITARIO FROM INVOICES WHERE ID = ?"), {primeira}).toDouble(), 7.5);
}

// The deletion takes the header, the lines and the ties of the raft's own invoice. Two things
// sharing data with it must survive: the collective invoice on the same checklists and a checklist
// of another ship that carries the same number.
TEST_F(Invoice, ExcluirDeletesTheInvoiceInHandAndItsTiesOnTheShipOnly) {
  // Made first, so that the checklists and services hold both ties when the raft's invoice is
  // deleted.
  const int coletivo = marine::abreinvoice(bnc5(), 0, aurora, r1, false, QDate(2026, 3, 10), kPeriodo);
  marine::invoices* f = tela(true);
  const int proprio = marine::estrada().numeroinvoice;
  lista(boreal, rb, 2, QStringLiteral("[numero invoice]"), {proprio});  // another ship, the same number
  h.dialogs().expectQuestion(QStringLiteral("CONFIRME??")).answer(ui::vbYes);
  f->Command3_Click();
  // The shared number goes back to 0, so the deleted invoice is not opened again through it.
  EXPECT_EQ(marine::estrada().numeroinvoice, 0);
  EXPECT_FALSE(marine::existeinvoice(bnc5(), proprio));
  EXPECT_EQ(linhas(proprio, false) + linhas(proprio, true), 0);
  EXPECT_EQ(coluna(QStringLiteral("numero invoice"), 1).toInt(), 0);
  // The one left is the checklist of BOREAL; a deletion of ties by number alone would have cleared
  // it.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE [numero invoice] = ?"), {proprio}), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSO WHERE INVOICE = ?"), {proprio}), 0);
  EXPECT_TRUE(marine::existeinvoice(bnc5(), coletivo));  // the collective one stays
  EXPECT_EQ(coluna(QStringLiteral("invoice2"), 1).toInt(), coletivo);
  // The form stays open with an empty list.
  EXPECT_EQ(f->CON->recordset().count(), 0);
  // One deletion leaves two audit rows, one for the invoice and one for the checklists freed from
  // it.
  EXPECT_EQ(acoes(QStringLiteral("Editar Invoices")).filter(QStringLiteral("Excluiu")),
            (QStringList{QStringLiteral("Excluiu Invoice: %1").arg(proprio),
                         QStringLiteral("Excluiu LISTA DE VERIFICAÇÃO do invoice: %1").arg(proprio)}));

  security::direitos().podeexcluir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->Command3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The toolbar belongs to another form, found by name in the registry. The invoice screen hides it
// when activated and has to bring it back when it closes, or the main window would be left without
// it.
TEST_F(Invoice, TheMainToolbarHidesWhileTheScreenIsActiveAndComesBackOnClose) {
  ui::forms().registerForm(QStringLiteral("inicio"), [] {
    auto f = std::make_unique<ui::FormBase>(QStringLiteral("inicio"));
    // The toolbar is a child of the form, which deletes it; the object name is what it is looked
    // up by.
    auto* barra = new QToolBar(f.get());
    barra->setObjectName(QStringLiteral("Toolbar1"));
    return f;
  });
  ui::FormBase* inicio = ui::forms().get(QStringLiteral("inicio"));
  auto* barra = inicio->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  marine::invoices* f = tela(true);
  // The event is called directly, so the test doesn't depend on the window system activating the
  // form.
  f->Form_Activate();
  EXPECT_TRUE(barra->isHidden());
  ui::forms().unload(QStringLiteral("invoices"));
  EXPECT_FALSE(barra->isHidden());
}

// The prints: the rate of the English invoice, the factor of the
// Portuguese one, and what the staging copies hold.
TEST_F(Invoice, FaturamentoAsksTheDaysRateUnlessTheInvoiceIsInReais) {
  // One invoice serves all the cases; its currency is rewritten for each of them.
  marine::invoices* f = tela(true);
  const int id = marine::estrada().numeroinvoice;
  QTemporaryDir pasta;
  struct Caso {
    QVariant moeda;
    const char* resposta;  // nullptr: nothing asked
    const char* formula;   // nullptr: no print
    const char* impressa;  // the rate as the page shows it
  };
  // Currency 1 is the real and prints with the rate 1 without asking. For the others the answer is
  // read in local notation, so 1.234,5 becomes 1234.5. A word or an empty answer is no rate: a
  // message appears and nothing is printed.
  for (const Caso& c :
       {Caso{2, "5,25", "moeda =5.25", "5,25"}, Caso{1, nullptr, "moeda =1", "1"},
        Caso{3, "1.234,5", "moeda =1234.5", "1.234,50"}, Caso{2, "abc", nullptr, nullptr}, Caso{4, "", nullptr, nullptr}}) {
    SCOPED_TRACE(c.formula ? c.formula : c.resposta);
    bnc5().execute(QStringLiteral("UPDATE [TOPO INVOICE] SET moeda = ? WHERE ID = ?"), {c.moeda, id});
    // The form works on the header it has loaded, so the changed currency has to be read again
    // before printing.
    f->Data1->refresh();
    // A known text is put in before each print, so a formula left by the case before can't pass
    // for a new one.
    common::relatorio().formula1 = QStringLiteral("antes");
    testmarine::Impressao saida;
    if (c.resposta) h.dialogs().expectInput(QStringLiteral("Digite a Cotação do Dia!!")).answer(QString::fromUtf8(c.resposta));
    if (c.formula)
      testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida);
    else
      h.dialogs().expectMessage(QStringLiteral("Qual a Taxa de Conversão"));
    f->Command4_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(saida.vezes, c.formula ? 1 : 0);
    if (!c.formula) continue;
    // The formula uses a decimal point whatever the user typed, while the page shows the rate with
    // the comma.
    EXPECT_EQ(common::relatorio().formula1, QString::fromUtf8(c.formula));
    EXPECT_TRUE(saida.travado);
    // The rate is escaped because its point would match any character. The line end after it keeps
    // a rate of 1 from matching a longer one that begins with 1.
    EXPECT_TRUE(saida.pdf.contains(QRegularExpression(QStringLiteral("Exchange rate: +") +
                                                      QRegularExpression::escape(QString::fromUtf8(c.impressa)) + u'\n')))
        << saida.pdf.toStdString();
  }
}

// The print works on copies in BNC3, not on the live tables. The copies must hold this invoice and
// nothing else, or the page would mix in lines of another.
TEST_F(Invoice, ImprimirNeedsAFactorOutsideReaisAndStagesThisInvoiceAlone) {
  // An invoice of the other ship, there to show that its header and lines are not copied.
  const int outra = marine::abreinvoice(bnc5(), 0, boreal, rb, true, QDate(2026, 3, 10), kPeriodo);
  marine::invoices* f = tela(true);
  const int id = marine::estrada().numeroinvoice;
  // The second option is a currency other than the real, for which a factor of 0 is refused before
  // anything is printed.
  f->Option1[1]->setChecked(true);
  f->m[11]->setText(QStringLiteral("0"));
  h.dialogs().expectMessage(QStringLiteral("Qual a Taxa de Conversão"));
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  QTemporaryDir pasta;
  testmarine::Impressao saida;
  f->m[11]->setText(QStringLiteral("2,5"));
  testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida);
  f->Command5_Click();
  EXPECT_EQ(saida.vezes, 1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("invpor"));
  EXPECT_TRUE(saida.pdf.contains(QStringLiteral("AURORA")));
  const db::Connection& bnc3 = key(QStringLiteral("BNC3"));
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")).toInt(), 1);
  // The factor typed in the box is in the copy as 2.5, although the save button was not pressed.
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT [fator conv] FROM [TOPO INVOICE] WHERE ID = ?"), {id}).toDouble(), 2.5);
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM invoices WHERE INVOICE = ?"), {outra}).toInt(), 0);
  // As many lines in the copy as the live invoice has, products and services together.
  EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM invoices")).toInt(), linhas(id, false) + linhas(id, true));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")), 2);  // the live tables keep theirs
  EXPECT_EQ(acoes(QStringLiteral("Editar Invoices")).filter(QStringLiteral("Imprimiu")),
            (QStringList{QStringLiteral("Imprimiu Invoice : %1").arg(id)}));

  security::direitos().podeimprimir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
  // Another button than the one used above; it too is stopped by the missing right.
  f->Command9_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The conversion into a quote.
class Conversao : public Invoice {
 protected:
  // The invoice is written by hand so that each line and charge tests one rule: a normal product,
  // a product with a negative price, a freight of zero, a null charge, a royalty and a discount.
  void SetUp() override {
    Invoice::SetUp();
    id = marine::criatopo(bnc5(), aurora, QDate(2026, 3, 10), r1);
    linha(id, QStringLiteral("P1"), 2, 0, 10, 2, false);
    linha(id, QStringLiteral("P2"), 1, 0, -5, 1, false);
    // The total of 99 does not match the lines and charges on purpose: the quote has to take the
    // stored total, and a computed one would show.
    bnc5().execute(QStringLiteral("UPDATE [TOPO INVOICE] SET FRETE = 0, CUSTOM = NULL, ROYALTY = 12, desconto = 150.5, "
                                  "[TOTAL GERAL] = 99, PARA = '10 DIAS', Validade = '30 DIAS', REF = 'A VISTA' WHERE ID = ?"),
                   {id});
    // The conversion button takes the client from here. tela does not set it, so it stays until a
    // test clears it.
    marine::estrada().clientebalsa = QStringLiteral("00123");
  }
  // Sets the last quote number of the client; an invalid QVariant stores null, for a client who
  // has had no quote.
  void contador(const QVariant& v) {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [ULTIMO ORÇAMENTO] = ? WHERE [CODIGO DO CLIENTE] = '00123'"),
                 {v});
  }
  QString ultimo() {
    return key(QStringLiteral("BNC"))
        .scalar(QStringLiteral("SELECT [ULTIMO ORÇAMENTO] FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00123'"))
        .toString();
  }
  // Counts the rows of a table, all of them or those of one quote. The condition and its value are
  // added together, since a placeholder without a value, or the reverse, would not run.
  int quotes(const char* tabela, const QString& orcamento = {}) {
    return int(key(QStringLiteral("BNC7"))
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromLatin1(tabela)) +
                               (orcamento.isEmpty() ? QString() : QStringLiteral(" WHERE ORCAMENTO = ?")),
                           orcamento.isEmpty() ? QVariantList{} : QVariantList{orcamento})
                   .toInt());
  }
  // Two digits of the year, taken from the same clock whose date is given to the conversion, so
  // the expected numbers hold in any year.
  QString ano() const { return ui::clock().today().toString(QStringLiteral("yy")); }
  int id = 0;
};

// A quote number is the client's code, two digits of the year and a sequence of three digits. With
// the counter at 041, client 00123 in 2026 would get 00123 26 042, written together. The counter
// is stored as the sequence taken.
TEST_F(Conversao, TheQuoteTakesTheHeaderTheLinesAndTheChargesAndTheNextNumber) {
  struct Caso {
    QVariant contador;
    const char *sequencia, *depois;
  };
  for (const Caso& c : {Caso{QVariant(), "001", "001"}, Caso{QStringLiteral("041"), "042", "042"}}) {
    SCOPED_TRACE(c.sequencia);
    // The quote of the case before is removed. Found again, it would be replaced under its old
    // number and the second sequence would not be seen.
    key(QStringLiteral("BNC7")).execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS]"));
    contador(c.contador);
    const marine::ConversaoInvoice r =
        marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")), key(QStringLiteral("BNC7")), id,
                                QStringLiteral("00123"), ui::clock().today());
    EXPECT_EQ(r.recusa, marine::ConversaoInvoice::Nenhuma);
    EXPECT_EQ(r.orcamento, QStringLiteral("00123") + ano() + QString::fromLatin1(c.sequencia));
    EXPECT_EQ(ultimo(), QString::fromLatin1(c.depois));
  }
  // The last case's number; the rows read below are those of this quote.
  const QString orcamento = QStringLiteral("00123") + ano() + QStringLiteral("042");
  const db::Connection& bnc7 = key(QStringLiteral("BNC7"));
  db::RecordSet q = bnc7.query(QStringLiteral("SELECT [OBS 1], NUMERO, ANO, [Total do Orçamento], [PRAZO ENTREGA], VALIDADE, "
                                              "CONDICOES, invoice, NAVIO FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"),
                               {orcamento});
  ASSERT_EQ(q.count(), 1);
  EXPECT_EQ(q[0].text(), QStringLiteral("Ref Invoice Número : %1").arg(id));
  EXPECT_EQ(q[1].text(), QStringLiteral("042"));
  EXPECT_DOUBLE_EQ(q[3].toDouble(), 99);
  // The texts change their names on the way: PARA becomes the delivery term, REF the conditions,
  // and Validade stays the validity. The invoice number and the ship go along.
  EXPECT_EQ((QStringList{q[4].text(), q[5].text(), q[6].text(), q[7].text(), q[8].text()}),
            (QStringList{"10 DIAS", "30 DIAS", "A VISTA", QString::number(id), QString::number(aurora)}));
  // Sorted by code, so the charges, whose codes begin with IT, come before the products.
  db::RecordSet l = bnc7.query(QStringLiteral("SELECT SERVICO, QUANTIDADE, UNITARIO, SUBTOTAL, ORIGINAL, NOVO FROM "
                                              "[XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? ORDER BY SERVICO"),
                               {orcamento});
  // The name hides the helper linhas within this test.
  QStringList linhas;
  for (l.moveFirst(); !l.eof(); l.moveNext())
    linhas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                  .arg(l[0].text())
                  .arg(l[1].toDouble())
                  .arg(l[2].toDouble())
                  .arg(l[3].toDouble())
                  .arg(l[4].isNull() ? QStringLiteral("-") : QString::number(l[4].toDouble()))
                  .arg(l[5].text());
  // The royalty gives IT003 and the discount IT005 with its sign turned; the zero freight and the
  // null charge give no line. P2 keeps its price of -5 but has a subtotal of 0, while the discount
  // keeps its negative subtotal. The charges carry the value in ORIGINAL and the mark B, the
  // products none and the mark C.
  EXPECT_EQ(linhas, (QStringList{"IT003 1 12 12 12 B", "IT005 1 -150.5 -150.5 -150.5 B", "P1 2 10 20 - C", "P2 1 -5 0 - C"}));
  // The number is written back to the invoice, which is how a later conversion finds the quote it
  // has to replace.
  EXPECT_EQ(valor(QStringLiteral("SELECT orcamento FROM [TOPO INVOICE] WHERE ID = ?"), {id}).toString(), orcamento);
}

// The first conversion moves the counter from 007 to 008 and takes 008. The second moves it to
// 009, but the quote is written again as 008, so a number is passed over without a quote.
TEST_F(Conversao, ConvertingAgainReplacesTheQuoteUnderItsNumber) {
  contador(QStringLiteral("007"));
  const QString primeiro = marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")),
                                                   key(QStringLiteral("BNC7")), id, QStringLiteral("00123"), ui::clock().today())
                               .orcamento;
  const QString segundo = marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")),
                                                  key(QStringLiteral("BNC7")), id, QStringLiteral("00123"), ui::clock().today())
                              .orcamento;
  EXPECT_EQ(segundo, primeiro);
  EXPECT_EQ(ultimo(), QStringLiteral("009"));  // the counter still advances
  EXPECT_EQ(quotes("DADOS ORC AVULSOS"), 1);
  // Two products and two charges. Eight would mean that the old lines were not removed before the
  // new ones were written.
  EXPECT_EQ(quotes("XPRODUTOS ORC AVULSO"), 4);
}

// The sequence has three digits, so after 999 there is no next number: the conversion is refused,
// the counter stays and no quote is written.
TEST_F(Conversao, NoNumberBeyond999AndATakenNumberIsPassedOver) {
  contador(QStringLiteral("999"));
  EXPECT_EQ(marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")), key(QStringLiteral("BNC7")), id,
                                    QStringLiteral("00123"), ui::clock().today())
                .recusa,
            marine::ConversaoInvoice::NumeroInvalido);
  EXPECT_EQ(ultimo(), QStringLiteral("999"));
  EXPECT_EQ(quotes("DADOS ORC AVULSOS"), 0);

  // Number 010 taken while the client's counter still says 003.
  testsupport::umorcamento(QStringLiteral("00123") + ano() + QStringLiteral("010"));
  contador(QStringLiteral("003"));
  // The search goes on from the highest number in use and not from the counter: 011 is taken,
  // although 004 is free.
  EXPECT_EQ(marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")), key(QStringLiteral("BNC7")), id,
                                    QStringLiteral("00123"), ui::clock().today())
                .orcamento,
            QStringLiteral("00123") + ano() + QStringLiteral("011"));
  // A client that is not registered is told by a refusal code of its own, not by an exception.
  EXPECT_EQ(marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")), key(QStringLiteral("BNC7")), id,
                                    QStringLiteral("99999"), ui::clock().today())
                .recusa,
            marine::ConversaoInvoice::ClienteNaoCadastrado);
}

// The quote an invoice becomes never takes a number an order of the
// client holds, and the counter moves on past the number it takes; a
// later conversion replacing it keeps that number.
TEST_F(Conversao, TheQuotePassesOverANumberAnOrderOfTheClientHolds) {
  // The orders are looked up in this table, so it is installed before the two orders are stored.
  testsupport::installProgramTables({{QStringLiteral("mestre3"), QStringLiteral("ANDAMENTO")}});
  testsupport::umaordem(QStringLiteral("00123") + ano() + QStringLiteral("005"), QStringLiteral("00123"));
  testsupport::umaordem(QStringLiteral("00123") + ano() + QStringLiteral("006"), QStringLiteral("00123"));
  // The next number would be 005. Orders hold 005 and 006, so the quote gets 007 and the counter
  // goes to 007 as well.
  contador(QStringLiteral("004"));  // the counter behind them
  const auto converte = [&] {
    return marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")), key(QStringLiteral("BNC7")), id,
                                   QStringLiteral("00123"), ui::clock().today());
  };
  const marine::ConversaoInvoice r = converte();
  EXPECT_EQ(r.recusa, marine::ConversaoInvoice::Nenhuma);
  EXPECT_EQ(r.orcamento, QStringLiteral("00123") + ano() + QStringLiteral("007"));
  EXPECT_EQ(ultimo(), QStringLiteral("007"));
  EXPECT_EQ(quotes("DADOS ORC AVULSOS", r.orcamento), 1);
  // The invoice already has its quote, so the number is kept even though the counter moves on.
  EXPECT_EQ(converte().orcamento, r.orcamento);
  EXPECT_EQ(quotes("DADOS ORC AVULSOS"), 1);
}

// The counter, the quote and the invoice's tie are reached through three connections, and a
// failure has to undo the work in all of them. The first conversion is a good one, so each failing
// one tries to replace an existing quote, the case with most to lose.
TEST_F(Conversao, AFailureAtAnyStepLeavesEverythingAsItWas) {
  contador(QStringLiteral("007"));
  const QString primeiro = marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")),
                                                   key(QStringLiteral("BNC7")), id, QStringLiteral("00123"), ui::clock().today())
                               .orcamento;
  for (int falha = 1; falha <= 6; ++falha) {
    SCOPED_TRACE(falha);
    // The last argument is called with the number of each step; throwing there breaks the
    // conversion at that point. Six steps are tried in turn.
    EXPECT_THROW(marine::converteinvoice(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")), key(QStringLiteral("BNC7")), id,
                                         QStringLiteral("00123"), ui::clock().today(),
                                         [falha](int passo) {
                                           if (passo == falha) throw std::runtime_error("falha");
                                         }),
                 std::runtime_error);
    // Still 008: the number drawn by the failed conversion has gone back, unlike in a repeated
    // conversion that succeeds.
    EXPECT_EQ(ultimo(), QStringLiteral("008"));
    EXPECT_EQ(quotes("DADOS ORC AVULSOS", primeiro), 1);
    // The four old lines are still there, so deleting them is undone together with the rest.
    EXPECT_EQ(quotes("XPRODUTOS ORC AVULSO", primeiro), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT orcamento FROM [TOPO INVOICE] WHERE ID = ?"), {id}).toString(), primeiro);
  }
}

// The button converts, then asks about the billing notice and about showing the quote. No leaves
// the invoice open with the number in its label; Yes opens the quote form and closes this one. A
// ship without a client gets neither question, just the message.
TEST_F(Conversao, TheButtonShowsTheQuoteAndOpensItInTheQuoteForm) {
  bool aberto = false;
  QString codigo;
  // A small form in place of the quote form. It notes that it was made and which code was put in
  // its first box.
  ui::forms().registerForm(QStringLiteral("avulsos"), [&] {
    auto f = std::make_unique<ui::FormBase>(QStringLiteral("avulsos"));
    auto* t0 = new QLineEdit(f.get());
    // The box is found by this name, index included, so the spelling must stay as the screen uses
    // it.
    t0->setObjectName(QStringLiteral("t(0)"));
    QObject::connect(t0, &QLineEdit::textChanged, [&](const QString& t) { codigo = t; });
    aberto = true;
    return f;
  });
  contador(QVariant());
  marine::invoices* f = tela(true, id);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Informa Faturamento??")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver o Orçamento??")).answer(ui::vbNo);
  f->convorc_Click();
  const QString orcamento = QStringLiteral("00123") + ano() + QStringLiteral("001");
  EXPECT_EQ(f->Label4->text(), orcamento);
  EXPECT_FALSE(aberto);
  EXPECT_EQ(acoes(QStringLiteral("Editar Invoices")).filter(QStringLiteral("Converteu")),
            (QStringList{QStringLiteral("Converteu invoice: %1 em orçamento").arg(id)}));

  // Converted a second time, the invoice keeps its quote, so the number expected is still the
  // first one.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Informa Faturamento??")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver o Orçamento??")).answer(ui::vbYes);
  f->convorc_Click();
  EXPECT_TRUE(aberto);
  EXPECT_EQ(codigo, orcamento);
  EXPECT_EQ(common::shared().codigoselecionado, orcamento);
  // The invoice form is gone, so f may not be used from here on; the next part opens the form
  // again.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("invoices")), nullptr);

  // Without a client there is no number to build. The conversion ends at the message and no
  // question is announced.
  marine::estrada().clientebalsa.clear();
  marine::invoices* g = tela(true, id);
  h.dialogs().expectMessage(
      QStringLiteral("Este Navio não Esta Vinculado a um Cliente do Cadastro de Clientes\r"
                     "Por Favor Volte ao Cadastro de Navios e Vincule a um Cliente!!"));
  g->convorc_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The header is deleted while the screen still shows the invoice. The conversion makes no quote
// header, keeps the label, and still goes on to its two questions.
TEST_F(Conversao, WithoutAnInvoiceHeaderNoQuoteIsMadeAndTheLabelStays) {
  marine::invoices* f = tela(true, id);
  f->Label4->setText(QStringLiteral("ANTERIOR"));
  bnc5().execute(QStringLiteral("DELETE FROM [TOPO INVOICE]"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Informa Faturamento??")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver o Orçamento??")).answer(ui::vbNo);
  f->convorc_Click();
  EXPECT_EQ(f->Label4->text(), QStringLiteral("ANTERIOR"));
  EXPECT_EQ(quotes("DADOS ORC AVULSOS"), 0);
  // P1, P2 and a line that the opening added from the raft's March sheet. The charges would come
  // from the header, which is gone.
  EXPECT_EQ(quotes("XPRODUTOS ORC AVULSO"), 3);  // the invoice's lines still are, with no charges
}

// The billing notice goes to the worklist that the quote notice declares.
TEST_F(Conversao, TheBillingNoticeReplacesTheEarlierOneOnlyWhenAsked) {
  testsupport::installProgramTables({{"ORCAMENTOS", "FATURAR ESTES"}});
  // The counter starts from null and the quote keeps its number through the later conversions, so
  // the three passes concern the same quote.
  const QString orcamento = QStringLiteral("00123") + ano() + QStringLiteral("001");
  const auto avisos = [&] {
    return int(key(QStringLiteral("BNC7"))
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES] WHERE orcamento = ? AND TIPO = 0"), {orcamento})
                   .toInt());
  };
  contador(QVariant());
  marine::invoices* f = tela(true, id);
  // The first pass makes the notice. The second finds it and is told No, the third is told Yes and
  // replaces it, so one notice is left at the end.
  for (int substituir : {-1, ui::vbNo, ui::vbYes}) {  // -1: no notice yet
    h.dialogs().expectQuestion(QStringLiteral("Deseja Informa Faturamento??")).answer(ui::vbYes);
    // The question about an earlier notice comes when there is one, so it is not announced for the
    // first pass.
    if (substituir >= 0)
      h.dialogs()
          .expectQuestion(QStringLiteral("Já existe um Aviso de Faturamento Deseja Cancelar o Anterior e Fazer Este?"))
          .answer(substituir);
    // This message ends the notice in all three passes, also after a No to replacing the earlier
    // one.
    h.dialogs().expectMessage(QStringLiteral("Pronto!"));
    h.dialogs().expectQuestion(QStringLiteral("Deseja Ver o Orçamento??")).answer(ui::vbNo);
    f->convorc_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    contador(QVariant());
  }
  EXPECT_EQ(avisos(), 1);
  EXPECT_EQ(key(QStringLiteral("BNC7"))
                .scalar(QStringLiteral("SELECT [avisado por] FROM [FATURAR ESTES] WHERE orcamento = ?"), {orcamento})
                .toString(),
            QStringLiteral("ANA"));
}

}  // namespace
