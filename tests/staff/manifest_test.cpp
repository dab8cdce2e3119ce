// The delivery manifest: the finished orders a period and a route's
// regions offer, what a pick writes and moves, the counts of items, the
// removal and the print of the entry's own manifest.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/abastec.h"
#include "staff/fleet_record.h"
#include "staff/forms.h"
#include "staff/manifest_record.h"
#include "staff/schema.h"
#include "staff/vehicle_log_record.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/refused_writes.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/order_record.h"
#include "workshop/schema.h"

namespace {

using staff::Modo;
using staff::Separacao;

// The day on which these tests take place. SetUp sets the clock to it, and it is also passed as
// the day of the log entries and of the picks, so the expected dates do not depend on the real
// calendar.
const QDate kHoje(2015, 3, 10);

// Fixture for the manifest, which spans three connections: clients are read from BNC, orders,
// progress rows and units are in BNC4, and regions, log entries and manifest rows are in BNC5.
// Hence the four schemas. No form is registered here; the one test that opens a form does so
// itself.
class Romaneio : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      staff::declareSchema(s);
      security::declareSchema(s);
      registers::declareSchema(s);
      workshop::declareSchema(s);
    });
    h.clock().setNow(QDateTime(kHoje, QTime(8, 0)));
  }

  // Counts the log entries made by a test, so that each new one starts at a higher odometer
  // reading.
  int lancamentos_ = 0;

  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  // An order of the client finished at that moment in the region.
  void ordem(const QString& os, const QDateTime& finalizada, const QString& regiao) {
    // The first five characters of the order number are the client's code: 0000115001 belongs to
    // client 00001. The client is created once, so its region is that of its first order or
    // whatever the test stored beforehand. Later orders carry their own region in the progress row
    // alone.
    if (key(QStringLiteral("BNC"))
            .scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {os.left(5)})
            .toInt() == 0)
      testsupport::umcliente(os.left(5), QStringLiteral("CLIENTE ") + os.left(5), [&](registers::FichaCliente& c) {
        c.regiao = regiao;
        c.endereco = QStringLiteral("RUA A");
        c.cidade = QStringLiteral("SANTOS");
        c.cep = QStringLiteral("11000-000");
      });
    // The entry day is the same for every order made here, 1 February 2015, and a pick later
    // copies it to the manifest.
    testsupport::umaordem(os, os.left(5), [](workshop::CabecalhoOrdem& c) { c.entrada = QStringLiteral("01/02/2015"); });
    testsupport::finalizacaodaordem(os, finalizada);
    // The workshop's finalisation writes the progress row's day and region.
    bnc4().execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA FINALIZACÃO] = ?, REGIAO = ? WHERE [NUMERO RETIRADA] = ?"),
                   {finalizada, regiao, os});
  }
  void itens(const QString& os, const QList<QVariant>& aprovados) {
    // Units are numbered from 1 and padded to five digits, so the first is 00001. A null mark
    // stands for a unit neither approved nor rejected.
    int n = 0;
    for (const QVariant& a : aprovados)
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], APROVADO) VALUES (?, ?, ?)"),
                     {os, QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0')), a});
  }
  // A new log entry of today, closed when it has kilometres.
  qint32 lancamento(double km = 0) {
    staff::Abastecimento a;
    a.VEICULOS = QStringLiteral("FIORINO ABC1234");
    a.data = kHoje;
    // The counter grows before it is used, so the first entry opens at 1100 and the second at
    // 1200. With 120 km the first closes at 1220; without kilometres the closing reading stays 0
    // and the entry is open.
    a.abre = 1000 + 100 * ++lancamentos_;
    a.fecha = km > 0 ? a.abre + km : 0;
    a.km = km;
    return staff::gravaabastecimento(bnc5(), a, kHoje).numero;
  }
  // Collects the first column of the list, the order numbers, and sorts them, so the tests check
  // which orders are offered and not their sequence.
  QStringList listadas(db::DataControl& d) {
    QStringList os;
    db::RecordSet& rs = d.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) os << rs[0].text();
    os.sort();
    return os;
  }
  // Picks an order with today as the delivery day. The step counter is dropped here; the test that
  // needs it calls separaos itself.
  Separacao separa(const QString& os, qint32 numero, Modo modo = Modo::Uma) {
    int passo = 0;
    return staff::separaos(key(QStringLiteral("BNC")), bnc4(), bnc5(), os, numero, kHoje, modo, passo);
  }
  // Reads one manifest column of an order. If the order has no manifest row the result is null,
  // and the tests use a null OS to show that the row is absent. The column name goes into the
  // statement text, so it must be a plain literal, while the order number is bound.
  QVariant coluna(const QString& os, const char* nome) {
    return bnc5().scalar(QStringLiteral("SELECT [%1] FROM romaneio WHERE OS = ?").arg(QString::fromUtf8(nome)), {os});
  }
};

TEST_F(Romaneio, TheFilterTakesTheWholeLastDayAndTheRoutesRegionsOnly) {
  // These orders sit at the edges of the period 1 to 5 March: 14:30 on the last day and midnight
  // on the first are inside, while midnight on the 6th and 23:59 on 28 February are outside.
  ordem(QStringLiteral("0000115001"), QDateTime(QDate(2015, 3, 5), QTime(14, 30)), QStringLiteral("A"));
  ordem(QStringLiteral("0000115002"), QDateTime(QDate(2015, 3, 1), QTime(0, 0)), QStringLiteral("B"));
  ordem(QStringLiteral("0000115003"), QDateTime(QDate(2015, 3, 6), QTime(0, 0)), QStringLiteral("A"));
  ordem(QStringLiteral("0000115004"), QDateTime(QDate(2015, 2, 28), QTime(23, 59)), QStringLiteral("A"));
  // All six orders belong to client 00001, whose region is A from the first one. That this order,
  // in region C, is left out shows that the filter goes by the region of the progress row and not
  // by the client's.
  ordem(QStringLiteral("0000115005"), QDateTime(QDate(2015, 3, 3), QTime(9, 0)), QStringLiteral("C"));
  ordem(QStringLiteral("0000115006"), QDateTime(QDate(2015, 3, 3), QTime(9, 0)), QStringLiteral("B'; --"));
  db::DataControl lista;
  // The blank code between A and B is passed over and does not spoil the list.
  ASSERT_TRUE(staff::listafinalizadas(lista, QDate(2015, 3, 1), QDate(2015, 3, 5), {"A", "", "B"}));
  EXPECT_EQ(listadas(lista), (QStringList{"0000115001", "0000115002"}));
  // A region code is a value, never statement text.
  ASSERT_TRUE(staff::listafinalizadas(lista, QDate(2015, 3, 1), QDate(2015, 3, 5), {"B'; --"}));
  EXPECT_EQ(listadas(lista), (QStringList{"0000115006"}));
  // With nothing but blank codes there is no region to filter by, and the call returns false
  // instead of offering the orders of all regions.
  EXPECT_FALSE(staff::listafinalizadas(lista, QDate(2015, 3, 1), QDate(2015, 3, 5), {"", ""}));
}

TEST_F(Romaneio, ItemsCountTheApprovedAndTheRejectedGroups) {
  // The last two cases fix what happens to unmarked units. Beside rejected ones they are not
  // added: one null and two false give 2 rejected, not 3. With no rejected unit present, the null
  // one is reported as rejected: one null and one true give 1 and 1.
  const struct {
    const char* os;
    QList<QVariant> marcas;
    double aprovados, reprovados;
  } casos[] = {
      {"0000115001", {true, true, true, false, false}, 3, 2},
      {"0000115002", {}, 0, 0},
      {"0000115003", {QVariant(), false, false, true, true, true}, 3, 2},
      {"0000115004", {QVariant(), true}, 1, 1},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.os);
    // The order its units name.
    bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {QString::fromLatin1(k.os)});
    itens(QString::fromLatin1(k.os), k.marcas);
    const staff::Itens n = staff::contaitens(bnc4(), QString::fromLatin1(k.os));
    EXPECT_EQ(n.aprovados, k.aprovados);
    EXPECT_EQ(n.reprovados, k.reprovados);
  }
}

TEST_F(Romaneio, APickWritesTheAddressFallBacksAndMovesAnOrderBetweenEntries) {
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("SEM ENTREGA"), [](registers::FichaCliente& c) {
    c.regiao = QStringLiteral("A");
    c.endereco = QStringLiteral("RUA PRINCIPAL");
    c.cidade = QStringLiteral("SANTOS");
    c.cep = QStringLiteral("11000-000");
    c.ddd = QStringLiteral("13");
    c.telefone = QStringLiteral("3222-0000");
  });
  // This client has a delivery street, postal code and guide page, but no delivery city and no
  // telephone, so its manifest row mixes delivery and main values.
  testsupport::umcliente(QStringLiteral("00002"), QStringLiteral("COM ENTREGA"), [](registers::FichaCliente& c) {
    c.regiao = QStringLiteral("B");
    c.endereco = QStringLiteral("RUA PRINCIPAL");
    c.cidade = QStringLiteral("SANTOS");
    c.cep = QStringLiteral("11000-000");
    c.enderecoentrega = QStringLiteral("AV ENTREGA");
    c.cepentrega = QStringLiteral("11999-000");
    c.guiaentrega = QStringLiteral("P12");
  });
  // Both clients exist already, so ordem() leaves their addresses as given above and adds the
  // orders with their progress rows.
  ordem(QStringLiteral("0000115001"), QDateTime(QDate(2015, 3, 5), QTime(10, 0)), QStringLiteral("A"));
  ordem(QStringLiteral("0000215001"), QDateTime(QDate(2015, 3, 5), QTime(10, 0)), QStringLiteral("B"));
  itens(QStringLiteral("0000115001"), {true, true, true, false, false});

  EXPECT_EQ(separa(QStringLiteral("0000115001"), 7), Separacao::Separada);
  EXPECT_EQ(coluna(QStringLiteral("0000115001"), "ENDEREÇO").toString(), QStringLiteral("RUA PRINCIPAL"));
  EXPECT_EQ(coluna(QStringLiteral("0000115001"), "CEP").toString(), QStringLiteral("11000-000"));
  EXPECT_EQ(coluna(QStringLiteral("0000115001"), "DDD").toString(), QStringLiteral("13"));
  EXPECT_EQ(coluna(QStringLiteral("0000115001"), "aprovados").toDouble(), 3);
  EXPECT_EQ(coluna(QStringLiteral("0000115001"), "reprovados").toDouble(), 2);
  EXPECT_EQ(coluna(QStringLiteral("0000115001"), "ROTA").toString(), QStringLiteral("A"));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("0000115001"), "Data ENTRADA")), QDate(2015, 2, 1));
  // A pick writes on two connections: the manifest row in BNC5 and the delivery day on the order's
  // progress row in BNC4.
  EXPECT_EQ(db::toDate(bnc4().scalar(QStringLiteral("SELECT [DATA ENTREGA] FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"),
                                     {QStringLiteral("0000115001")})),
            kHoje);

  // The include-all pick writes the street-guide page; a delivery address
  // without its city keeps the main city.
  EXPECT_EQ(separa(QStringLiteral("0000215001"), 7, Modo::Todas), Separacao::Separada);
  EXPECT_EQ(coluna(QStringLiteral("0000215001"), "ENDEREÇO").toString(), QStringLiteral("AV ENTREGA"));
  EXPECT_EQ(coluna(QStringLiteral("0000215001"), "CIDADE").toString(), QStringLiteral("SANTOS"));
  EXPECT_EQ(coluna(QStringLiteral("0000215001"), "CEP").toString(), QStringLiteral("11999-000"));
  EXPECT_EQ(coluna(QStringLiteral("0000215001"), "PAG DO GUIA").toString(), QStringLiteral("P12"));
  // The client was stored without an area code, and the manifest keeps that as null.
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("0000215001"), "DDD")));

  // Picked again for entry 9, the order moves there: one row.
  EXPECT_EQ(separa(QStringLiteral("0000115001"), 9), Separacao::Separada);
  EXPECT_EQ(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM romaneio WHERE OS = '0000115001'")).toInt(), 1);
  EXPECT_EQ(coluna(QStringLiteral("0000115001"), "numero").toInt(), 9);

  // Client 00003 does not exist, and neither does its order, yet the answer is SemCliente, so the
  // client is looked up first. In the next line client 00001 is found but has no order 0000115999.
  EXPECT_EQ(separa(QStringLiteral("0000315001"), 9), Separacao::SemCliente);
  EXPECT_EQ(separa(QStringLiteral("0000115999"), 9), Separacao::SemOrdem);

  // Removal undoes both writes of the pick: the manifest row goes and the delivery day becomes
  // null again.
  staff::removeos(bnc4(), bnc5(), QStringLiteral("0000115001"));
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("0000115001"), "OS")));
  EXPECT_TRUE(db::isNull(bnc4().scalar(QStringLiteral("SELECT [DATA ENTREGA] FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"),
                                       {QStringLiteral("0000115001")})));
}

TEST_F(Romaneio, AFailedDeliveryDateLeavesNoManifestRow) {
  ordem(QStringLiteral("0000115001"), QDateTime(QDate(2015, 3, 5), QTime(10, 0)), QStringLiteral("A"));
  // The refusal comes after ordem(), which itself updates ANDAMENTO and would fail under it. From
  // here on, the pick cannot write its delivery day.
  testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("ANDAMENTO"), {QStringLiteral("UPDATE")});
  int passo = 0;
  EXPECT_ANY_THROW(staff::separaos(key(QStringLiteral("BNC")), bnc4(), bnc5(), QStringLiteral("0000115001"), 7, kHoje,
                                   Modo::Uma, passo));
  // The counter is passed by reference, so it still tells the step reached after the exception has
  // left the function.
  EXPECT_EQ(passo, 8);
  // The manifest row is on another connection than the refused update, yet the failure must leave
  // none behind; otherwise an order would be listed for delivery without its delivery day.
  EXPECT_EQ(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM romaneio")).toInt(), 0);
}

TEST_F(Romaneio, ThePanelPicksFromTheCurrentRowDownAndPrintsTheEntrysOwnManifest) {
  staff::gravaregiao(bnc5(), {QStringLiteral("A"), QString()}, {true, true});
  for (const char* os : {"0000115001", "0000115002", "0000115003"})
    ordem(QString::fromLatin1(os), QDateTime(QDate(2015, 3, 5), QTime(10, 0)), QStringLiteral("A"));
  // One closed entry with 120 km and one open entry, to try the panel on both.
  const qint32 fechado = lancamento(120);
  const qint32 aberto = lancamento();
  staff::registerForms(ui::forms());
  auto& f = static_cast<staff::abastec&>(h.open(QStringLiteral("abastec")));
  // The rights are set after the form is open, so that these values are the ones its handlers
  // read. Printing stays refused for the message checked further down.
  security::direitos().podegravar = true;
  security::direitos().podeexcluir = true;
  security::direitos().podeimprimir = false;

  // No entry in hand, or a closed one: no manifest.
  h.dialogs().expectMessage(QStringLiteral("Selecione um Abastecimento para gerar um Romaneio Por favor!"));
  f.CommandXPFree4_Click();
  f.numerolancamento = fechado;
  h.dialogs().expectMessage(QStringLiteral("Impossivel alterar Já esta Fechado!"));
  f.CommandXPFree1_Click();
  EXPECT_FALSE(f.ors->isVisible());

  f.numerolancamento = aberto;
  // The regions of the route are given directly, without choosing a route on the form. They are
  // what the list of finished orders is filtered by.
  f.regioesrota = {QStringLiteral("A")};
  f.CommandXPFree1_Click();
  EXPECT_TRUE(f.ors->isVisible());
  EXPECT_EQ(f.Text1->text(), QStringLiteral("10/03/2015"));
  f.tx[0]->setText(QStringLiteral("01/03/2015"));
  f.tx[1]->setText(QStringLiteral("05/03/2015"));
  f.CommandXPFree2_Click();
  ASSERT_EQ(f.DBGrid1->model()->rowCount(), 3);
  // With the second of three rows current, the pick takes that row and the one below it. Order
  // 0000115001, above it, gets no manifest row.
  f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(1, 0));
  f.CommandXPFree4_Click();
  EXPECT_EQ(f.DBGrid2->model()->rowCount(), 2);
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("0000115001"), "OS")));

  h.dialogs().expectQuestion(QStringLiteral("Remover Este Lançamento da Entrega - Confirme?")).answer(ui::vbYes);
  // The first manifest row is 0000115002, so 0000115003 is the order left for the print below.
  f.DBGrid2->setCurrentIndex(f.DBGrid2->model()->index(0, 0));
  f.DBGrid2_DblClick();
  EXPECT_EQ(f.DBGrid2->model()->rowCount(), 1);

  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
  f.CommandXPFree3_Click();
  // The refusal to print still closes the panel.
  EXPECT_FALSE(f.ors->isVisible());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The print shows the entry's own manifest only.
  ordem(QStringLiteral("0000115009"), QDateTime(QDate(2015, 3, 5), QTime(10, 0)), QStringLiteral("A"));
  // A second open entry gets an order of its own, so the print has something to leave out.
  const qint32 depois = lancamento();
  EXPECT_EQ(separa(QStringLiteral("0000115009"), depois), Separacao::Separada);
  EXPECT_EQ(staff::formularomaneio(aberto), QStringLiteral("{ABASTECIMENTO.NABASTECIMENTO} = %1").arg(aberto));
  // The formula limits the print to one entry number. The order still on that entry must appear,
  // and the one picked for the later entry must not.
  const QString texto = testsupport::textoimpresso(QStringLiteral("romaneio"), staff::formularomaneio(aberto));
  EXPECT_TRUE(texto.contains(QStringLiteral("0000115003"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("0000115009"))) << texto.toStdString();
}

// Two stations picking one order at once keep one manifest row.
TEST_F(Romaneio, TwoStationsPickingOneOrderKeepOneRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  security::usuario().usuariologado.clear();
  // Makes the orders 0000115001 to 0000115010, all of client 00001 and all in region A.
  for (int i = 1; i <= 10; ++i)
    ordem(QStringLiteral("00001150%1").arg(i, 2, 10, QLatin1Char('0')), QDateTime(QDate(2015, 3, 5), QTime(10, 0)),
          QStringLiteral("A"));
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC5"), [&](const db::Connection& c, int n) {
    // The helper hands over a connection to BNC5, while a pick also needs the clients and the
    // orders. They are opened through the same owner, so each station works on its own set of
    // connections.
    c.owner().open(QStringLiteral("BNC"));
    c.owner().open(QStringLiteral("BNC4"));
    for (int i = 1; i <= 10; ++i) {
      int passo = 0;
      // Both stations pick the same ten orders, each for the entry with its own number. Which
      // entry an order ends up in depends on timing, so the test checks the number of rows and not
      // their entries.
      staff::separaos(c.owner().get(QStringLiteral("BNC")), c.owner().get(QStringLiteral("BNC4")), c,
                      QStringLiteral("00001150%1").arg(i, 2, 10, QLatin1Char('0')), n, kHoje, Modo::Uma, passo);
    }
  }));
  EXPECT_EQ(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM romaneio")).toInt(), 10);
}

}  // namespace
