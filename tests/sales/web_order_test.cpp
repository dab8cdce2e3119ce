// A hand-held order of the central server taken into a quote, and the
// quotes generated from the client's registered equipment and from its web
// requests.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <memory>

#include "../remote/central_server.h"
#include "approval_fixture.h"
#include "central_trelvix.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "core/server_switch.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/remote_server.h"
#include "registers/service_record.h"
#include "registers/trelvix_client.h"
#include "sales/generated_quote_record.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/web_order_record.h"
#include "security/rights.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/two_stations.h"

namespace {

// The number is built from the client's five digits, the year's two and the quote's three: 00012,
// 24 and 001 give 0001224001. The quote that follows it is 0001224002, which several tests use as
// the new or the other quote.
const QString Orcamento = QStringLiteral("0001224001");

// The order of the client of that name into the quote, by salesman 00003.
sales::PedidoWeb pedidoweb(const QString& nome) {
  sales::PedidoWeb p;
  p.cliente = QStringLiteral("00012");
  p.orcamento = Orcamento;
  p.vendedor = QStringLiteral("00003");
  p.usuario = QStringLiteral("ANA");
  p.nomecliente = nome;
  // The company is copied from the default at the time of the call, so the fixture has to set
  // cnpjpadrao before a test builds its order data.
  p.empresa = common::empresa().cnpjpadrao;
  return p;
}

// Fixture for taking an order with a local quote database and a separate PostgreSQL central
// server. A test calls central() first, puts orders on the server with pedido(), takes them with
// baixa() or through the form, then reads the quote's lines with linhas() and the server's side
// with docentral().
class WebOrder : public QuoteApproval {
 protected:
  void SetUp() override {
    QuoteApproval::SetUp();
    // Free changes to quotes: the release password has a test of its own.
    security::usuario().bloqueioaplicativos = true;
    // The company number is set here with its punctuation while pedido() stores the digits alone,
    // 11111111111180. An order is found only if the two forms are brought together.
    common::empresa().cnpjpadrao = QStringLiteral("11.111.111/1111-80");
  }
  void TearDown() override {
    // The shared remote connection is dropped first, while the server it points at still exists;
    // then the server goes, and last the base's own database.
    registers::resetBancoremoto();
    central_.reset();
    QuoteApproval::TearDown();
  }

  // The central server on the test cluster with the hand-held tables;
  // false on the embedded pass.
  bool central() {
    // central_ stays null when this returns false, and the helpers that talk to the server
    // dereference it. A test must therefore skip on false before it calls pedido(), nocentral() or
    // docentral().
    if (backend() != db::Backend::Postgres) return false;
    central_ = salestest::centraltrelvix();
    return true;
  }
  // Each call runs on a connection made for that one statement, apart from the one baixa() uses.
  // What docentral() reads is therefore what has been committed on the server, not a claim still
  // in progress.
  void nocentral(const QString& sql) { central_->connect()->executeNative(sql); }
  QVariant docentral(const QString& sql) {
    const db::Rows r = central_->connect()->selectNative(sql);
    // The first column of the first row, or an invalid QVariant when the query finds nothing.
    return r.values.empty() ? QVariant() : r.values.front();
  }
  // An order of the default company (or another) with its two items.
  void pedido(const char* nome, const char* empresa = "11111111111180") {
    // The name and the company go straight into the SQL text, so a name passed here must not hold
    // an apostrophe. The header's total of 90 and discount of 10 are deliberately not the sum of
    // the items, which come to 80 + 5 = 85.
    nocentral(QStringLiteral("INSERT INTO quilmar1.pedidostrelvix (empresa, data, nome, condicao, observacao, totalliquido, "
                             "desconto, feito) VALUES ('%1', '2024-03-10', '%2', '30 DIAS', 'ENTREGAR CEDO', 90, 10, false)")
                  .arg(QString::fromLatin1(empresa), QString::fromUtf8(nome)));
    // The highest id is the order just inserted, which holds because nothing else adds orders
    // while a test prepares its data.
    const QString id = db::toText(docentral(QStringLiteral("SELECT max(_id) FROM quilmar1.pedidostrelvix")));
    // The values go by position: company, order, product, description, base price, unit price,
    // quantity and total. The first item has a base price of 50 above its price of 40; the second
    // has none, the case where no discount can be worked out.
    nocentral(QStringLiteral("INSERT INTO quilmar1.intesdospedidostrelvix VALUES ('%1', '%2', '10001', 'recarga pqs', 50, 40, 2, "
                             "80), ('%1', '%2', 'p77', 'suporte', 0, 5, 1, 5)")
                  .arg(QString::fromLatin1(empresa), id));
  }
  sales::PedidoWeb dados(const char* nome = "ACME LTDA") { return pedidoweb(QString::fromUtf8(nome)); }
  sales::ResultadoPedidoWeb baixa(const sales::PedidoWeb& p) {
    // The setting is dereferenced unchecked, so a central server must be configured before this
    // call.
    const db::Connection& c = registers::abrecentral(*core::servidorcentral());
    return sales::baixapedidoweb(c, bnc7(), p).resultado;
  }
  QStringList linhas() {
    // Sorted by item number, so the list shows the order in which lines were added and a test can
    // compare it as a whole.
    db::RecordSet rs = bnc7().query(QStringLiteral("SELECT SERVICO, DESCRICAO, NOVO, UNITARIO, ORIGINAL, desconto, SUBTOTAL FROM "
                                                   "[XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? ORDER BY [NUMERO ITEM]"),
                                    {Orcamento});
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
      r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
               .arg(rs[0].text(), rs[1].text(), rs[2].text())
               .arg(rs[3].toDouble())
               .arg(rs[4].toDouble())
               .arg(rs[5].toDouble())
               .arg(rs[6].toDouble());
    return r;
  }
  // Null until central() has succeeded.
  std::unique_ptr<testsupport::TestDatabase> central_;
};

TEST_F(WebOrder, AnOrderIsFoundByTheClientsNameInAnyCaseButNotWithOtherAccents) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  pedido("acme ltda");
  pedido("ACMÉ");
  pedido("ACME LTDA", "99999999999999");  // another company's
  // ACME matches neither order: the accent of ACMÉ counts, and "acme ltda" only begins with it, so
  // the whole name must agree.
  EXPECT_EQ(baixa(dados("ACME")), sales::ResultadoPedidoWeb::NaoLocalizado);
  // Takes the order stored as "acme ltda", although the name asked for is in capitals.
  EXPECT_EQ(baixa(dados()), sales::ResultadoPedidoWeb::Baixado);
  // The only other order of the company with that name is another company's.
  EXPECT_EQ(baixa(dados()), sales::ResultadoPedidoWeb::NaoLocalizado);
  // One mark for the three calls. The next check makes sure it did not land on the other company's
  // order, which has the same name.
  EXPECT_EQ(db::toInteger(docentral(QStringLiteral("SELECT count(*) FROM quilmar1.pedidostrelvix WHERE feito"))), 1);
  EXPECT_EQ(db::toInteger(docentral(
                QStringLiteral("SELECT count(*) FROM quilmar1.pedidostrelvix WHERE feito AND empresa = '99999999999999'"))),
            0);
}

TEST_F(WebOrder, TheOrderReplacesTheHeaderAndAddsItsItemsToTheLinesAlreadyThere) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  // A line of quantity 1 at 7 that is in the quote before the order comes; it must stay first and
  // unchanged.
  linha("20001", "JA ESTAVA", 1, 7);
  pedido("ACME LTDA");
  EXPECT_EQ(baixa(dados()), sales::ResultadoPedidoWeb::Baixado);
  // The order's first item keeps its base price of 50 as ORIGINAL and sells at 40, so the discount
  // is (50 - 40) / 50 = 20 percent and the subtotal 2 x 40 = 80. P77 has no base price, so both
  // original and discount are 0. Code and description were stored in small letters and arrive in
  // capitals.
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("20001|JA ESTAVA|S|7|0|0|7"), QStringLiteral("10001|RECARGA PQS|C|40|50|20|80"),
                                   QStringLiteral("P77|SUPORTE|B|5|0|0|5")}));
  db::RecordSet h = bnc7().query(QStringLiteral("SELECT padrao, CONDICOES, [OBSERVA CORPO], [PEDIDO NUMERO], [Total do Orçamento], "
                                                "[valor desconto], USUARIO, VENDEDOR, [DATADE EMISSAO] FROM [DADOS ORC AVULSOS]"));
  // One header in all: the order was written into the stored one and made no other.
  ASSERT_EQ(h.count(), 1);
  EXPECT_TRUE(h[0].toBool());
  EXPECT_EQ(h[1].text(), QStringLiteral("30 DIAS"));
  EXPECT_EQ(h[2].text(), QStringLiteral("ENTREGAR CEDO"));
  // The order's id follows this prefix. Only the prefix is compared, as the server gives out the
  // id. This text is also how a later run recognizes that a quote already holds the order.
  EXPECT_TRUE(h[3].text().startsWith(QStringLiteral("Pedido Web-")));
  // Total and discount are copied from the order's header. The quote's lines add up to 7 + 80 + 5
  // = 92, so a total recomputed from them would fail here.
  EXPECT_EQ(h[4].toDouble(), 90);
  EXPECT_EQ(h[5].toDouble(), 10);
  EXPECT_EQ(h[6].text(), QStringLiteral("ANA"));
  EXPECT_EQ(h[7].text(), QStringLiteral("00003"));
  // The date of issue is the order's own date, not the day it was taken.
  EXPECT_EQ(h[8].toDate(), QDate(2024, 3, 10));
}

// The order is claimed on the central server and written to the local database, two databases that
// no single transaction covers. This test breaks the local half and checks that the claim does not
// survive it.
TEST_F(WebOrder, AFailedLocalWriteGivesTheOrderBack) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  pedido("ACME LTDA");
  database().executeNative(QStringLiteral("DROP TABLE orcamentos.\"xprodutos orc avulso\""));  // the lines cannot be written
  // The error reaches the caller; it is not turned into a result value.
  EXPECT_ANY_THROW(baixa(dados()));
  // With the mark gone the order can be taken again by a later attempt.
  EXPECT_FALSE(db::toFlag(docentral(QStringLiteral("SELECT feito FROM quilmar1.pedidostrelvix"))));
  // The stored header is still there. On PostgreSQL a failed transaction refuses further
  // statements until it is rolled back, so this query also shows that the local transaction was
  // ended.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {Orcamento}).toInt(), 1);
}

TEST_F(WebOrder, TwoStationsTakeTheOrderOnce) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  pedido("ACME LTDA");
  // Copied before the stations start, so their callbacks work from this value and do not go
  // through the program's shared settings.
  const db::ServerSettings servidor = *core::servidorcentral();
  std::atomic<int> baixados{0};
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC7"), [&](const db::Connection& c, int n) {
    db::ServerSettings s = servidor;
    s.sslMode = QStringLiteral("disable");
    // Each station opens a remote connection of its own instead of using registers::abrecentral(),
    // whose connection belongs to the whole program. With a shared one the two claims would not
    // come from two sessions.
    db::ConnectionSet remoto;
    std::unique_ptr<db::Database> d = db::Database::open(s);
    d->openCatalog(QStringLiteral("quilmar_quilmar1"));
    d->openCatalog(QStringLiteral("quilmar1"));
    remoto.define(QStringLiteral("central"), QStringLiteral("quilmar_quilmar1"));
    // The set takes over the database object here, so d is empty from this point on and the
    // connection is reached through remoto.
    remoto.adopt(std::move(d));
    remoto.open(QStringLiteral("central"));
    sales::PedidoWeb p = dados();
    // Each station writes to a quote of its own, 0001224001 for n = 1. They do not compete for one
    // local header, so only the claim on the central server can keep the second one out.
    p.orcamento = QStringLiteral("000122400%1").arg(n);
    if (sales::baixapedidoweb(remoto.get(QStringLiteral("central")), c, p).resultado == sales::ResultadoPedidoWeb::Baixado)
      ++baixados;
    remoto.closeAll();
  }));
  // Which station wins is not fixed, so only the number of winners is checked.
  EXPECT_EQ(baixados.load(), 1);
  // The two items of the one order; taking it twice would leave four lines.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]")).toInt(), 2);
}

TEST_F(WebOrder, TheFormTakesTheOrderOfTheClientInHandAndReloadsTheQuote) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  pedido("acme");
  abre();
  // Dialogs are scripted before the click, because the command shows them while it runs.
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f->Command5_Click();
  EXPECT_EQ(linhas().size(), 2);
  // The form's own recordset has to show the new lines too, not just the table.
  EXPECT_EQ(f->orcam1->recordset().count(), 2);
  h.dialogs().expectMessage(QStringLiteral("Pedido Na Web não Localizado!!"));
  f->Command5_Click();
  // The command closes the shared remote connection when it ends, here after a search that found
  // nothing.
  EXPECT_FALSE(registers::bancoremoto().aberto());
}

// The order changes the stored quote on screen as its other roads do: a
// closed quote is refused, so is another user's quote when only its
// creator may change it, and a user without free changes to quotes takes
// the order only with the release password. The order stays open till then.
TEST_F(WebOrder, TheOrderGoesIntoAStoredQuoteOnlyWhereItMayChange) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  pedido("acme");
  abre();
  // Taken away only after the form is open, so it is the command that meets the restriction.
  security::usuario().bloqueioaplicativos = false;
  // Counts the orders not yet taken; it has to stay at 1 through the refusals and fall to 0 when
  // the order is taken.
  const auto aberto = [&] { return docentral(QStringLiteral("SELECT count(*) FROM quilmar1.pedidostrelvix WHERE NOT feito")); };
  sales::estado().orcamentofechado = true;
  h.dialogs().expectMessage(QStringLiteral("Orçamento Já foi Encerrado!"));
  f->Command5_Click();
  sales::estado().orcamentofechado = false;
  // Switches on the rule that only a quote's creator may change it.
  common::configuracoes().configuracao[14] = true;
  // The creator is changed in the table after the form has loaded the quote. The refusal names
  // bia, so it goes by the stored header and not by what the form read on opening.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET USUARIO = 'bia'"));
  h.dialogs().expectMessage(QStringLiteral("Sr(a): bia"), ui::ScriptedDialogs::Contains);
  f->Command5_Click();
  // Switched off again so that the next click gets past the creator rule and reaches the release
  // password.
  common::configuracoes().configuracao[14] = false;
  senha("errada");
  f->Command5_Click();
  // Confirms that the three clicks really showed their dialogs. Without it, a command that stopped
  // early for another reason would also leave the order open.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(aberto().toInt(), 1);
  EXPECT_TRUE(linhas().isEmpty());

  senha("segredo");
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(aberto().toInt(), 0);
  EXPECT_EQ(linhas().size(), 2);
}

// A new quote takes its number for good when the order makes its header:
// a quote another station saved meanwhile under the number on screen keeps
// its header and lines, and the order makes the next quote.
TEST_F(WebOrder, ANewQuoteWhoseNumberAnotherStationTookMeanwhileTakesTheNext) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  pedido("acme");
  abre();
  // Puts quote 002 on screen, which is not stored yet; its number is still only a proposal.
  f->selecionanumero(2);
  f->procli();
  // The other station stores 002 between the form's proposal and the click, the moment at which
  // the number must be checked again.
  outraestacao(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO, USUARIO, "
                              "[PEDIDO NUMERO]) VALUES ('0001224002', '00012', '24', '002', 'BIA', 'PED-55')"),
               {});
  h.dialogs().expectMessage(
      QStringLiteral("O Orçamento 0001224002 acaba de ser gravado por outra estação.\rEste Orçamento foi "
                     "gravado com o número 0001224003."));
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Creator and order text in one string, so a single comparison shows whether either of them was
  // overwritten.
  const auto cabecalho = [&](const char* orcamento) {
    return db::toText(bnc7().scalar(QStringLiteral("SELECT USUARIO || '|' || [PEDIDO NUMERO] FROM [DADOS ORC AVULSOS] "
                                                   "WHERE ORCAMENTO = ?"),
                                    {QString::fromLatin1(orcamento)}));
  };
  const auto contalinhas = [&](const char* orcamento) {
    return bnc7()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ?"),
                {QString::fromLatin1(orcamento)})
        .toInt();
  };
  EXPECT_EQ(cabecalho("0001224002"), QStringLiteral("BIA|PED-55"));
  EXPECT_EQ(contalinhas("0001224002"), 0);
  EXPECT_TRUE(cabecalho("0001224003").contains(QStringLiteral("|Pedido Web-")));
  EXPECT_EQ(contalinhas("0001224003"), 2);
  // The form moves on to the number really used; staying at 002 would leave it showing the other
  // station's quote.
  EXPECT_EQ(f->codigo(), QStringLiteral("0001224003"));
  // The header the order made moved the client's counter on.
  EXPECT_EQ(sales::numeronovo(bnc7(), bnc(), QStringLiteral("00012"), QStringLiteral("24")), 4);
}

TEST_F(WebOrder, WithoutACentralServerTheFormSaysSoAndWritesNothing) {
  // Without this setting there is no central server to open. The test needs none, so it runs on
  // both backends and does not call central().
  common::instalacao().servidorremoto.clear();
  abre();
  h.dialogs().expectMessage(QStringLiteral("Erro ao Conectar com a internet o banco de dados não esta disponivel!!!"));
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().messages().contains(
      QStringLiteral("Erro ao Conectar com a internet o banco de dados não esta disponivel!!!")));
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]")).toInt(), 0);
  // The server is still missing at the second click, yet the missing right is what gets reported,
  // so the right is tested before the connection is tried.
  security::direitos().podegravar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().messages().contains(QStringLiteral("Você Não Esta Autorizado a Gravar!")));
}

TEST_F(WebOrder, TheItemsDiscountIsZeroWithoutABasePrice) {
  // The discount is a share of the base price, so a base of zero cannot be divided by and a
  // negative one has no meaning; both give 0. With 50 and 40 it is 10 / 50 = 20 percent.
  EXPECT_EQ(sales::descontodoitem(0, 40), 0);
  EXPECT_EQ(sales::descontodoitem(-1, 40), 0);
  EXPECT_EQ(sales::descontodoitem(50, 40), 20);
}

// --- A station killed while it takes the order ------------------------------------

// The central server on the backend of the run (a database of its own on the
// cluster, a file of its own on the embedded pass) and a station, a process
// of its own, taking the order while this test holds the quote's header.
class WebOrderKilled : public QuoteApproval {
 protected:
  void SetUp() override {
    QuoteApproval::SetUp();
    common::empresa().cnpjpadrao = QStringLiteral("11.111.111/1111-80");
    // Built after the base's SetUp and, through the optional, destroyed in TearDown before the
    // base's own teardown.
    servidor_.emplace();
  }
  void TearDown() override {
    // This connection is to the base's test database, so it must be closed before the base tears
    // that database down.
    observador_.reset();
    servidor_.reset();
    QuoteApproval::TearDown();
  }
  // Unlike the helper of the same name in WebOrder, this gives the connection itself and works on
  // both backends. The statements here therefore use ? parameters and the program's own query
  // calls instead of native SQL.
  const db::Connection& central() { return registers::abrecentral(*core::servidorcentral()); }
  void pedido() {
    central().execute(QStringLiteral("INSERT INTO quilmar1.pedidostrelvix (empresa, Data, Nome, Condicao, Observacao, "
                                     "TotalLiquido, Desconto, Feito) VALUES ('11111111111180', ?, 'ACME', '30 DIAS', 'CEDO', 90, "
                                     "10, FALSE)"),
                      {QDateTime(QDate(2024, 3, 10), QTime(0, 0))});
    const QString id = db::toText(central().scalar(QStringLiteral("SELECT MAX(_id) FROM quilmar1.pedidostrelvix")));
    central().execute(QStringLiteral("INSERT INTO quilmar1.intesdospedidostrelvix (empresa, pedido_id, produto, descricao, "
                                     "precobase, precounitario, quantidade, total) VALUES ('11111111111180', ?, '10001', "
                                     "'recarga', 50, 40, 2, 80), ('11111111111180', ?, 'p77', 'suporte', 0, 5, 1, 5)"),
                      {id, id});
  }
  // There is no condition on the order, so the answer is clear only while the table holds a single
  // one.
  bool feito() { return db::toFlag(central().scalar(QStringLiteral("SELECT Feito FROM quilmar1.pedidostrelvix"))); }
  sales::PedidoWeb dados() { return pedidoweb(QStringLiteral("ACME")); }
  // Hands one database's settings to the child process as variables that begin with the prefix.
  // Folder and server fields are both passed on either backend, and BACKEND tells which kind it
  // is.
  static void ambiente(QProcessEnvironment& env, const char* prefixo, const db::ServerSettings& s) {
    const auto v = [&](const char* nome, const QString& valor) { env.insert(QString::fromLatin1(prefixo) + QLatin1String(nome), valor); };
    v("BACKEND", QString::fromLatin1(testsupport::backendName()));
    v("FOLDER", s.dataFolder);
    v("HOST", s.host);
    v("PORT", QString::number(s.port));
    v("DATABASE", s.database);
    v("USER", s.user);
    v("PASSWORD", s.password);
  }
  // Whether the station has claimed the order and waits, its claim not yet
  // given up: on the cluster a statement of this database waits for the
  // header held here, by this test's own session (`dono`: any other wait
  // may end before the station reaches the header); on the embedded pass
  // the central file has a write in hand (its rollback journal) or the
  // order reads done.
  bool emespera(qint64 dono) {
    if (backend() == db::Backend::Postgres)
      return db::toInteger(observador()
                               .selectNative(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                                            "current_database() AND %1 = ANY(pg_blocking_pids(pid))")
                                                 .arg(dono))
                               .values.at(0)) > 0;
    // The journal covers a claim still being written. The mark is read as well, since a claim
    // already written leaves no journal to see.
    return QFile::exists(servidor_->banco().folder() + QStringLiteral("/quilmar1.db-journal")) || feito();
  }
  // A connection of its own: the activity a transaction reads stays as it
  // first read it.
  db::Database& observador() {
    // Opened at the first poll and kept for the others, as emespera() may be called thousands of
    // times.
    if (!observador_) observador_ = testDatabase().connect();
    return *observador_;
  }
  std::optional<testcentral::ServidorCentral> servidor_;
  std::unique_ptr<db::Database> observador_;
};

TEST_F(WebOrderKilled, AStationKilledAfterItsClaimLeavesTheOrderOpenAndItIsTakenOnce) {
  pedido();
  const sales::PedidoWeb p = dados();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Two sets of settings under two prefixes, so the child can open the local database and the
  // central one side by side.
  ambiente(env, "TARVENDO_CHILD_", testDatabase().settings());
  ambiente(env, "TARVENDO_CENTRAL_", servidor_->banco().settings());
  QProcess estacao;
  estacao.setProcessEnvironment(env);
  {
    // The quote's header held by this station: the other one waits for it.
    db::Transaction segura(database());
    // The value written does not matter. The update locks the header's row until the rollback
    // below, and the child has to stop there with its claim already made.
    bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET USUARIO = 'ANA' WHERE ORCAMENTO = ?"), {Orcamento});
    // The session holding it, on the cluster.
    const qint64 dono = backend() == db::Backend::Postgres
                            ? db::toInteger(database().selectNative(QStringLiteral("SELECT pg_backend_pid()")).values.at(0))
                            : 0;
    // The arguments go by position: client, quote, salesman, user, client's name, company. The
    // child must read them in this order.
    estacao.start(QStringLiteral(WEB_ORDER_CHILD), {p.cliente, p.orcamento, p.vendedor, p.usuario, p.nomecliente, p.empresa});
    ASSERT_TRUE(estacao.waitForStarted(10000));
    // Polls every 10 ms, for about a minute at most (6000 x 10 ms), and stops early if the child
    // exits on its own.
    for (int i = 0; i < 6000 && estacao.state() == QProcess::Running && !emespera(dono); ++i) QThread::msleep(10);
    // A child that ended by itself never reached the wait; its error output is shown to tell why.
    ASSERT_EQ(estacao.state(), QProcess::Running) << estacao.readAllStandardError().toStdString();
    // The loop also ends when its time runs out, so the wait is checked once more before the kill.
    ASSERT_TRUE(emespera(dono));
    // The process gets no chance to clean up, so giving the claim back cannot depend on any code
    // of the station itself.
    estacao.kill();  // SIGKILL
    ASSERT_TRUE(estacao.waitForFinished(10000));
    // Frees the header. Without it the station's own attempt below would not start from an
    // unlocked, unchanged quote.
    segura.rollback();
  }
  EXPECT_FALSE(feito());
  // The order can be taken at once with the same data, and the second call finds nothing left to
  // take.
  EXPECT_EQ(sales::baixapedidoweb(central(), bnc7(), p).resultado, sales::ResultadoPedidoWeb::Baixado);
  EXPECT_EQ(sales::baixapedidoweb(central(), bnc7(), p).resultado, sales::ResultadoPedidoWeb::NaoLocalizado);
  EXPECT_TRUE(feito());
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ?"), {Orcamento}).toInt(), 2);
  // Counted over all quotes, so a second quote made from the order under another number would show
  // up.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE [PEDIDO NUMERO] LIKE 'Pedido Web-%'"))
                .toInt(),
            1);
}

// A quote of the order committed here by a run whose mark did not reach
// the central server: the order is marked and no second quote is made.
TEST_F(WebOrderKilled, AnOrderAQuoteHoldsAlreadyIsOnlyMarkedDone) {
  pedido();
  const QString id = db::toText(central().scalar(QStringLiteral("SELECT _id FROM quilmar1.pedidostrelvix")));
  // Recreates what a finished local half leaves behind: the prefix and the order's id in a stored
  // quote, while the order still reads open on the server.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [PEDIDO NUMERO] = ? WHERE ORCAMENTO = ?"),
                 {QStringLiteral("Pedido Web-") + id, Orcamento});
  sales::PedidoWeb p = dados();
  // Another quote is asked for on purpose. The order must be recognized by the text in any stored
  // quote, not by the number given here.
  p.orcamento = QStringLiteral("0001224002");
  EXPECT_EQ(sales::baixapedidoweb(central(), bnc7(), p).resultado, sales::ResultadoPedidoWeb::JaProcessado);
  EXPECT_TRUE(feito());
  // The shortcut writes nothing locally: no lines, and no header for 0001224002.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]")).toInt(), 0);
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS]")).toInt(), 1);
}

// --- Generated quotes -----------------------------------------------------------

class GeneratedQuote : public QuoteApproval {
 protected:
  void SetUp() override {
    QuoteApproval::SetUp();
    // Free changes to quotes: the release password has a test of its own.
    security::usuario().bloqueioaplicativos = true;
    // Tests begin without any stored header, so generating has to make one. Those that need a
    // stored quote add it with umorcamento().
    bnc7().execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS]"));
    const struct {
      const char *codigo, *nome, *tipo, *capacidade, *valor2, *valor3, *valor6, *valor7;
    } servicos[] = {{"10001", "PQS 4KG", "PQS", "4", "50", "30", "60", "200"},
                    {"10002", "CO2 6KG", "CO2", "6", "70", "", "90", "400"},
                    {"10003", "", "AP", "10", "20", "10", "1", "1"}};
    for (const auto& v : servicos)
      testsupport::umservico(QString::fromLatin1(v.codigo), QString::fromLatin1(v.nome), [&v](registers::FichaServico& s) {
        s.tipo = QString::fromLatin1(v.tipo);
        s.capacidade = QString::fromLatin1(v.capacidade);
        // The array counts from zero while the column names count from one: VALOR 2 is at index 1,
        // VALOR 7 at index 6.
        s.valor[1] = QString::fromLatin1(v.valor2);
        s.valor[2] = QString::fromLatin1(v.valor3);
        s.valor[5] = QString::fromLatin1(v.valor6);
        s.valor[6] = QString::fromLatin1(v.valor7);
      });
  }
  void equipamento(const char* servico, const char* vencimento, double quantidade) {
    bnc7().execute(QStringLiteral("INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, [DATA VENCIMENTO], "
                                  "QUANTIDADE) VALUES ('00012', ?, ?, ?)"),
                   {QString::fromLatin1(servico), QString::fromLatin1(vencimento), quantidade});
  }
  // Here servico is the wording of the request, not a service code; the service is found by type
  // and capacity. An empty QVariant stores a null quantity.
  void pedido(const char* data, const char* tipo, QVariant cap, const char* servico, QVariant quantidade) {
    bnc7().execute(QStringLiteral("INSERT INTO [servicos web] (cliente, DATA, tipo, cap, SERVICO, QUANTIDADE, feito) VALUES "
                                  "('00012', ?, ?, ?, ?, ?, FALSE)"),
                   {QDateTime(QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QTime(8, 0)), QString::fromLatin1(tipo), cap,
                    QString::fromLatin1(servico), quantidade});
  }
  // The quote number has to agree with the client, year and number given beside it. The date is
  // fixed, so what falls due in 2024 does not change with the day the test runs.
  sales::GeracaoOrcamento geracao() {
    sales::GeracaoOrcamento g;
    g.cliente = QStringLiteral("00012");
    g.orcamento = Orcamento;
    g.numero = QStringLiteral("001");
    g.ano = QStringLiteral("24");
    g.pedido = QStringLiteral("PC-1");
    g.transportadora = QStringLiteral("00007");
    g.hoje = QDate(2024, 3, 15);
    return g;
  }
  QStringList linhas() {
    db::RecordSet rs = bnc7().query(QStringLiteral("SELECT SERVICO, DESCRICAO, UNITARIO, QUANTIDADE, SUBTOTAL, NOVO FROM "
                                                   "[XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? ORDER BY [NUMERO ITEM]"),
                                    {Orcamento});
    QStringList r;
    // Null is written out as a word, because a missing price and a price of 0 are different
    // results here.
    auto n = [](const db::Value& v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble()); };
    for (; !rs.eof(); rs.moveNext())
      r << QStringLiteral("%1|%2|%3|%4|%5|%6")
               .arg(rs[0].text(), rs[1].isNull() ? QStringLiteral("null") : rs[1].text(), n(rs[2]), n(rs[3]), n(rs[4]), rs[5].text());
    return r;
  }
};

TEST_F(GeneratedQuote, FixedEquipmentFallsDueByTheYearsLastTwoDigits) {
  EXPECT_TRUE(sales::testevence(QStringLiteral("2023"), 2024));
  EXPECT_TRUE(sales::testevence(QStringLiteral("2024"), 2024));
  EXPECT_FALSE(sales::testevence(QStringLiteral("2025"), 2024));
  // 99 is compared with 24, so 1999 counts as later than 2024 and is not due. An empty year is not
  // due either.
  EXPECT_FALSE(sales::testevence(QStringLiteral("1999"), 2024));
  EXPECT_FALSE(sales::testevence(QString(), 2024));
  equipamento("10001", "2023", 2);
  equipamento("10001", "2023", 1);  // the same group: quantities add up
  equipamento("10001", "2025", 1);
  equipamento("10002", "2024", 4);  // due, without VALOR 3
  equipamento("10003", "2099", 1);  // no description
  equipamento("99999", "2024", 1);  // not a service
  ASSERT_EQ(sales::geradadosfixos(bnc7(), bnc(), geracao()).resultado, sales::ResultadoGeracao::Gerado);
  // Sorted because this test does not fix the order in which the groups become lines.
  QStringList l = linhas();
  l.sort();
  // Due equipment costs VALOR 2 + VALOR 3: 50 + 30 = 80, times the joined quantity 2 + 1, makes
  // 240. For 10002 the blank VALOR 3 adds nothing, so 4 x 70 = 280. Equipment not due costs VALOR
  // 2 alone. 10003 keeps its line with a null description, and 99999 makes none.
  EXPECT_EQ(l, (QStringList{QStringLiteral("10001|Recarga PQS 4KG|50|1|50|C"), QStringLiteral("10001|Teste/Recarga PQS 4KG|80|3|240|C"),
                            QStringLiteral("10002|Teste/Recarga CO2 6KG|70|4|280|C"), QStringLiteral("10003|null|20|1|20|C")}));
  db::RecordSet h = bnc7().query(QStringLiteral("SELECT [NUMERO DO CLIENTE], NUMERO, ANO, Atualizado, [PEDIDO NUMERO], "
                                                "TRANSPORTADORA FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"),
                                 {Orcamento});
  ASSERT_EQ(h.count(), 1);
  // Client 00012, number 001 and year 24 joined together.
  EXPECT_EQ(h[0].text() + h[1].text() + h[2].text(), QStringLiteral("0001200124"));
  EXPECT_FALSE(h[3].toBool());
  EXPECT_EQ(h[4].text() + h[5].text(), QStringLiteral("PC-100007"));
}

// A new quote generated after an order took the number the screen
// proposed is made under the next number.
TEST_F(GeneratedQuote, ANewQuoteGeneratedAfterAnOrderTookItsNumberIsMadeUnderTheNext) {
  equipamento("10001", "2025", 1);
  // The number is taken by an order, not by a stored quote, so looking through the quotes alone
  // would not find it in use.
  testsupport::umaordem(Orcamento, QStringLiteral("00012"));
  sales::GeracaoOrcamento g = geracao();
  g.novo = true;
  const sales::Geracao r = sales::geradadosfixos(bnc7(), bnc(), g);
  ASSERT_EQ(r.resultado, sales::ResultadoGeracao::Gerado);
  // The result carries the number really used; a caller must go on with this one and not with the
  // number it passed in.
  EXPECT_EQ(r.orcamento, QStringLiteral("0001224002"));
  EXPECT_TRUE(linhas().isEmpty());
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = '0001224002'")).toInt(),
            1);
}

TEST_F(GeneratedQuote, WebRequestsMakeLinesNewestFirstPricedByTheirKindAndAreAllMarkedDone) {
  pedido("2024-03-01", "PQS", 4, "recarga extintor ", 2);
  pedido("2024-03-05", "PQS", 4, "Recarga e Teste Extintor ", 1);
  // TROCA with no quantity: the price is found, but the line gets quantity 0 and subtotal 0.
  pedido("2024-03-04", "CO2", 6, "TROCA EXTINTOR ", QVariant());
  pedido("2024-03-03", "CO2", 6, "Venda Extintor ", 1);
  pedido("2024-03-02", "CO2", 6, "Recarga Extintor", 1);   // without its final blank
  pedido("2024-03-06", "CO2", 6, "Recarga e Teste Extintor ", 1);  // no VALOR 3
  pedido("2024-02-01", "XYZ", 1, "Recarga Extintor ", 1);  // no service
  ASSERT_EQ(sales::geradadosweb(bnc7(), bnc(), geracao()).resultado, sales::ResultadoGeracao::Gerado);
  // The wording sets the price: a recharge takes VALOR 2 (50), recharge with test VALOR 2 + VALOR
  // 3 (50 + 30 = 80), TROCA VALOR 6 (90) and a sale VALOR 7 (400). Capitals do not matter but the
  // final blank does, so the wording without it gets a null price. A missing VALOR 3 also gives
  // null here, where fixed equipment counts it as nothing.
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("10002|Recarga e Teste Extintor  CO2 6KG|null|1|null|C"),
                                   QStringLiteral("10001|Recarga e Teste Extintor  PQS 4KG|80|1|80|C"),
                                   QStringLiteral("10002|TROCA EXTINTOR  CO2 6KG|90|0|0|C"),
                                   QStringLiteral("10002|Venda Extintor  CO2 6KG|400|1|400|C"),
                                   QStringLiteral("10002|Recarga Extintor CO2 6KG|null|1|null|C"),
                                   QStringLiteral("10001|recarga extintor  PQS 4KG|50|2|100|C")}));
  // The XYZ request made no line and is marked as well; otherwise it would be offered again each
  // time.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [servicos web] WHERE feito = FALSE")).toInt(), 0);
  EXPECT_FALSE(sales::temservicosweb(bnc7(), QStringLiteral("00012")));
  EXPECT_EQ(sales::geradadosweb(bnc7(), bnc(), geracao()).resultado, sales::ResultadoGeracao::SemDados);
}

// A quote that got a line since the form found it empty (another
// station's) is not filled on top of it, from the fixed equipment or from
// the web requests, which stay pending.
TEST_F(GeneratedQuote, AQuoteThatGotALineMeanwhileIsNotFilled) {
  equipamento("10001", "2025", 1);
  pedido("2024-03-01", "PQS", 4, "Recarga Extintor ", 1);
  sales::GravacaoLinha l;
  l.linha.servico = QStringLiteral("30001");
  l.linha.cliente = QStringLiteral("00012");
  l.linha.descricao = QStringLiteral("EXTINTOR");
  l.linha.quantidade = 1;
  l.linha.novo = QStringLiteral("F");
  l.linha.orcamento = Orcamento;
  // Saved straight through gravalinha(), as another station would do it. No price is set, which is
  // why the line reads 0 below.
  ASSERT_EQ(sales::gravalinha(bnc7(), l, QDateTime(QDate(2024, 3, 15), QTime(9, 0))).resultado, sales::ResultadoLinha::Gravada);
  EXPECT_EQ(sales::geradadosfixos(bnc7(), bnc(), geracao()).resultado, sales::ResultadoGeracao::ComLinhas);
  EXPECT_EQ(sales::geradadosweb(bnc7(), bnc(), geracao()).resultado, sales::ResultadoGeracao::ComLinhas);
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("30001|EXTINTOR|0|1|0|F")});
  EXPECT_TRUE(sales::temservicosweb(bnc7(), QStringLiteral("00012")));
}

TEST_F(GeneratedQuote, TwoStationsMakeTheWebLinesOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  // Identical requests still make a line each; they are not joined as the fixed equipment is.
  for (int i = 0; i < 6; ++i) pedido("2024-03-01", "PQS", 4, "Recarga Extintor ", 1);
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC7"), [this](const db::Connection& c, int) {
    // The callback receives only the BNC7 connection, so each station opens BNC in its own set
    // before generating.
    c.owner().open(QStringLiteral("BNC"));
    sales::geradadosweb(c, c.owner().get(QStringLiteral("BNC")), geracao());
  }));
  // Six requests give six lines; twelve would mean that both stations had used them.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]")).toInt(), 6);
}

// Generating writes the header more than once in its transaction, into a
// stored quote or a new one: the station's saves after it never ask about
// another station, another station's change after it is asked about.
TEST_F(GeneratedQuote, TheSavesAfterGeneratingAskOnlyAboutAnotherStationsChangeOfTheUsersField) {
  const QString pergunta = QStringLiteral("Este registro foi alterado por outra estação");
  const auto validade = [&](const QString& orcamento) {
    return db::toText(bnc7().scalar(QStringLiteral("SELECT VALIDADE FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento}));
  };
  equipamento("10001", "2025", 1);
  pedido("2024-03-01", "PQS", 4, "Recarga Extintor ", 1);
  // SetUp removed the stored headers, so the case with the stored quote needs its 001 put back.
  testsupport::umorcamento(Orcamento);
  abre();
  const struct {
    int numero;
    bool web;  // web requests into the new quote 002, else the fixed equipment into the stored 001
  } casos[] = {{1, false}, {2, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    // The number is padded to three digits: 2 becomes 002, giving 0001224002.
    const QString orcamento = QStringLiteral("0001224%1").arg(c.numero, 3, 10, QLatin1Char('0'));
    // The list of questions keeps growing through both cases, so each case compares with the count
    // it started from.
    const qsizetype feitas = h.dialogs().questions().filter(pergunta).size();
    f->selecionanumero(c.numero);
    f->procli();
    c.web ? f->CommandXPFree8_Click() : f->fixos_Click();
    ASSERT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ?"), {orcamento}).toInt(), 1);
    f->t[11]->setText(QStringLiteral("10 DIAS"));
    // Saved twice because the second save must not take the first one, or the header written while
    // generating, for another station's change.
    f->salvartudo();
    f->salvartudo();
    EXPECT_EQ(h.dialogs().questions().filter(pergunta).size(), feitas);
    EXPECT_EQ(validade(orcamento), QStringLiteral("10 DIAS"));

    // Another station's change: kept without a word while the user leaves
    // the field, asked about when the user changes it too.
    outraestacao(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET VALIDADE = '30 DIAS' WHERE ORCAMENTO = ?"), {orcamento});
    f->salvartudo();
    EXPECT_EQ(h.dialogs().questions().filter(pergunta).size(), feitas);
    EXPECT_EQ(validade(orcamento), QStringLiteral("30 DIAS"));
    outraestacao(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET VALIDADE = '45 DIAS' WHERE ORCAMENTO = ?"), {orcamento});
    f->t[11]->setText(QStringLiteral("20 DIAS"));
    // Cancel leaves the other station's value in place, so 45 DIAS is expected and not the 20 DIAS
    // typed here.
    h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
    f->salvartudo();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(validade(orcamento), QStringLiteral("45 DIAS"));
  }
}

TEST_F(GeneratedQuote, OnTheFormTheCommandsRefuseAQuoteWithLinesAClosedQuoteOrAnotherCreator) {
  const QString ja = QStringLiteral("Este orçamento já contém dados não é possivel gerar outro orçamento em cima deste!");
  equipamento("10001", "2025", 1);
  linha("20001", "JA ESTAVA", 1, 7);
  testsupport::umorcamento(Orcamento, [](sales::CabecalhoOrcamento& q) { q.usuario = QStringLiteral("ANA"); });
  abre();
  h.dialogs().expectMessage(ja);
  f->fixos_Click();
  EXPECT_TRUE(h.dialogs().messages().contains(ja));
  // No pending request: the web command ends without a word.
  const int antes = h.dialogs().shown().size();
  f->CommandXPFree8_Click();
  EXPECT_EQ(h.dialogs().shown().size(), antes);

  bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
  // The lines were deleted directly in the table, so the form is made to read them again; what it
  // loaded earlier still had one.
  f->apontalinhas();
  sales::estado().orcamentofechado = true;
  h.dialogs().expectMessage(QStringLiteral("Orçamento Já foi Encerrado!"));
  f->fixos_Click();
  EXPECT_TRUE(h.dialogs().messages().contains(QStringLiteral("Orçamento Já foi Encerrado!")));
  sales::estado().orcamentofechado = false;
  f->fixos_Click();
  // The same command now works. The equipment is due in 2025, so it is a plain recharge at 50, the
  // year being taken from a date not fixed by this test.
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("10001|Recarga PQS 4KG|50|1|50|C")});
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT DIVERSOS FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {Orcamento}).toInt(), 1);
}

// Lines generated into a stored quote change it as any line does: a user
// without free changes to quotes generates them only with the release
// password, each answer audited; a quote not stored yet asks nothing.
TEST_F(GeneratedQuote, GeneratingIntoAStoredQuoteAsksTheReleasePassword) {
  equipamento("10001", "2025", 1);
  pedido("2024-03-01", "PQS", 4, "Recarga Extintor ", 1);
  testsupport::umorcamento(Orcamento);
  abre();
  security::usuario().bloqueioaplicativos = false;
  // One wrong answer ends the command, with no second try within the same click.
  senha("errada");
  f->fixos_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(linhas().isEmpty());
  senha("segredo");
  f->fixos_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("10001|Recarga PQS 4KG|50|1|50|C")});
  const QStringList auditadas = testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos"));
  // The audit text ends with a blank and is compared whole. One refusal and one release are
  // expected, one for each click.
  EXPECT_EQ(auditadas.count(QStringLiteral("Tentou Alterar Mediante Senha Sem Sucesso ")), 1);
  EXPECT_EQ(auditadas.count(QStringLiteral("Alterou Mediante Senha na Tela")), 1);

  // The user still has no free changes and no password is scripted: quote 002 has no stored
  // header, so there is nothing to release.
  f->selecionanumero(2);
  f->procli();
  f->CommandXPFree8_Click();
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = '0001224002'")).toInt(),
            1);
}

}  // namespace
