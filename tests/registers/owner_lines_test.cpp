// The lines one register row holds in a table of their own (a client's
// phones, mail addresses and price lines, a supplier's products and mail
// addresses, a carrier's, a service's components, a post's price lines):
// each writer looks its line up and adds it when it is not there, so two
// stations adding the same line must leave one line and tell the later one
// it is there, never a second line or the database's refusal. And every
// road of the registers that adds a row of a keyed table (these lines, an
// item association, a material, a nature, a tax situation, the service
// kinds' one row) takes the layer's turn of that table and key, so that
// any other road writing the key (another form, an import, the layer's own
// insert) waits for it and it for them.

#include <gtest/gtest.h>

#include <functional>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_contacts_record.h"
#include "registers/item_match_record.h"
#include "registers/nature_record.h"
#include "registers/party_contacts_record.h"
#include "registers/post_price_list_record.h"
#include "registers/price_list_record.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/service_components_record.h"
#include "registers/service_kinds_record.h"
#include "registers/supplier_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/held_lock.h"
#include "support/key_turns.h"
#include "support/test_database.h"

namespace {

// Runs two tables of register writers against a database that SetUp fills with one client,
// product, service and supplier. Each writer takes a ConnectionSet, so the same lambda can run as
// the test's own station or as a second one with a separate database connection. kCasos pairs a
// writer with a count of its line and feeds the first test, which writes twice in sequence and
// then twice at once. kVezes pairs a writer with the connection, table and key it must queue on,
// and is handed whole to the key-turn helper. A new road that adds a keyed row belongs in kVezes,
// and in kCasos too when it adds an owner's line.
security::Direitos todos() { return {true, true, true, true, true}; }

class LinhasDoDono : public testsupport::DbTest {
 protected:
  // The schemas must be installed before any row is made. The codes stored here are the ones the
  // cases spell out: client 00050, product EX001, service 10001 and supplier 00007. Changing one
  // here means changing it in the writers, the count queries and the keys.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::umcliente(QStringLiteral("00050"), QStringLiteral("ACME"));
    testsupport::umproduto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS 4KG"));
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA PQS"));
    registers::Fornecedor fornecedor;  // the supplier of the supplier product line
    fornecedor[registers::Fornecedor::Codigo] = QStringLiteral("00007");
    fornecedor[registers::Fornecedor::Nome] = QStringLiteral("ACO");
    registers::gravafornecedor(key(QStringLiteral("BNC")), fornecedor, todos());
  }
  // Counts through the fixture's own connection and not the second station's, so the result after
  // a commit is what another station would see.
  qint64 conta(const char* chave, const char* sql) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(QString::fromLatin1(sql)));
  }
};

struct Caso {
  // The set comes in as an argument because the concurrent test runs the same writer on two sets;
  // a writer that reached for the global connections would make both runs one station.
  const char* nome;
  // The line written through a station's connections.
  std::function<void(db::ConnectionSet&)> escreve;
  const char* chave;  // the connection the count reads through
  // Must begin with exactly "SELECT COUNT(*) FROM", because the first test turns this text into
  // its DELETE by replacing those words. Written otherwise, the line would stay in place and the
  // concurrent part would start with the row already stored.
  const char* linhas;  // the count of the line's rows
};

// What the writers return is ignored: a case passes when nothing is thrown and the count is 1.
// Cases that share a table use different keys, so a line left by one case is never the line
// another one looks for.
const Caso kCasos[] = {
    {"client phone",
     [](db::ConnectionSet& s) {
       db::RecordSet cliente;
       registers::gravafone(s.get(QStringLiteral("BNC")), cliente,
                            {QStringLiteral("00050"), QStringLiteral("11"), QStringLiteral("3333-4444"), {}, false}, todos());
     },
     "BNC", "SELECT COUNT(*) FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = '00050' AND TELEFONE = '3333-4444'"},
    {"client phone from the hand-held import",
     [](db::ConnectionSet& s) {
       // The number differs from the 3333-4444 of the case before, which goes to the same table
       // for the same client.
       registers::acrescentafone(s.get(QStringLiteral("BNC")), QStringLiteral("00050"), QStringLiteral("5555-6666"));
     },
     "BNC", "SELECT COUNT(*) FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = '00050' AND TELEFONE = '5555-6666'"},
    {"client mail address",
     [](db::ConnectionSet& s) {
       // No party kind is passed here, yet the count asks for tipo = 1: this writer files under
       // the client's kind by itself.
       registers::gravaemailsseparados(s.get(QStringLiteral("BANCMAIL")), QStringLiteral("00050"),
                                       QStringLiteral("compras@acme.com.br"), todos());
     },
     "BANCMAIL", "SELECT COUNT(*) FROM Emails WHERE codigo = '00050' AND tipo = 1 AND email = 'compras@acme.com.br'"},
    {"supplier mail address",
     [](db::ConnectionSet& s) {
       // The count spells the kind as 2 instead of using TipoFornecedor, so a change of the
       // constant's value would show up as a count of 0.
       registers::gravaemailsdaparte(s.get(QStringLiteral("BANCMAIL")), QStringLiteral("00007"), registers::TipoFornecedor,
                                     QStringLiteral("vendas@aco.com.br"), todos());
     },
     "BANCMAIL", "SELECT COUNT(*) FROM Emails WHERE codigo = '00007' AND tipo = 2 AND email = 'vendas@aco.com.br'"},
    {"carrier mail address",
     [](db::ConnectionSet& s) {
       // SetUp makes no carrier 00003; the address line is expected to be stored all the same with
       // true as the first argument.
       registers::gravaemaildaparte(true, s.get(QStringLiteral("BANCMAIL")), registers::TipoTransportador,
                                    {QStringLiteral("00003"), QStringLiteral("frete@rapido.com.br"), {}, {}}, todos());
     },
     "BANCMAIL", "SELECT COUNT(*) FROM Emails WHERE codigo = '00003' AND tipo = 4 AND email = 'frete@rapido.com.br'"},
    {"supplier product",
     [](db::ConnectionSet& s) {
       registers::acrescentaproduto(s.get(QStringLiteral("BNC")), QStringLiteral("00007"), QStringLiteral("EX001"),
                                    QStringLiteral("EXTINTOR PQS 4KG"), todos());
     },
     "BNC", "SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR] WHERE FORNECEDOR = '00007' AND codigo = 'EX001'"},
    {"service component",
     [](db::ConnectionSet& s) {
       registers::adicionacomponente(s.get(QStringLiteral("BNC")), QStringLiteral("10001"), QStringLiteral("EX001"),
                                     QStringLiteral("EXTINTOR PQS 4KG"), true);
     },
     "BNC", "SELECT COUNT(*) FROM [COMPONENTE DE SERVICO] WHERE SERVICO = '10001' AND PRODUTO = 'EX001'"},
    {"client price line",
     [](db::ConnectionSet& s) {
       // Item EX001 keeps this line apart from the typed one below, which puts item 10001 in the
       // same client's LISTA.
       registers::acrescentadafonte(s.get(QStringLiteral("BNC")), QStringLiteral("00050"), QStringLiteral("EX001"),
                                    registers::FonteItem::Produto, QStringLiteral("EXTINTOR PQS 4KG"), db::Money::fromUnits(10),
                                    todos(), QStringLiteral("Lista de Preços"));
     },
     "BNC", "SELECT COUNT(*) FROM LISTA WHERE [CODIGO CLIENTE] = '00050' AND ITEM = 'EX001'"},
    {"client price line typed",
     [](db::ConnectionSet& s) {
       registers::gravalinha(s.get(QStringLiteral("BNC")), QStringLiteral("00050"), QStringLiteral("10001"), {}, todos(),
                             QStringLiteral("Lista de Preços"), std::nullopt, nullptr, nullptr);
     },
     "BNC", "SELECT COUNT(*) FROM LISTA WHERE [CODIGO CLIENTE] = '00050' AND ITEM = '10001'"},
    {"post price line",
     [](db::ConnectionSet& s) {
       // Client and item are the same as in the typed line above, but this line is counted through
       // BNC5, so the two counts go through different connections.
       registers::acrescentaservicoposto(s.get(QStringLiteral("BNC")), s.get(QStringLiteral("BNC5")), QStringLiteral("00050"),
                                         QStringLiteral("10001"), todos());
     },
     "BNC5", "SELECT COUNT(*) FROM LISTA WHERE [CODIGO CLIENTE] = '00050' AND ITEM = '10001'"},
};

// Both look the connection up in the set they are given, which keeps a road on the station that
// runs it.
const db::Connection& bnc(db::ConnectionSet& s) { return s.get(QStringLiteral("BNC")); }
const db::Connection& mail(db::ConnectionSet& s) { return s.get(QStringLiteral("BANCMAIL")); }

using namespace registers;

// The order of these columns is the order of the key values in the cases: for kTelefone, client
// code and then phone, as in {00050, 3333-4444}. Objects at namespace scope are initialised from
// top to bottom within a file, so these lists have to stay above kVezes, which is built from them.
const QStringList kTelefone{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("TELEFONE")};
const QStringList kEmail{QStringLiteral("codigo"), QStringLiteral("tipo"), QStringLiteral("email")};
const QStringList kLista{QStringLiteral("CODIGO CLIENTE"), QStringLiteral("ITEM")};

// A case gives its name, the road, the connection, the table, the key columns and the key values.
// Values pair with columns by position and must be the key the road itself writes; with another
// key the road would have nothing to wait for.
const testsupport::VezDaChave kVezes[] = {
    {"a client's phone",
     [](db::ConnectionSet& s) {
       db::RecordSet cliente;
       gravafone(bnc(s), cliente, {QStringLiteral("00050"), QStringLiteral("11"), QStringLiteral("3333-4444"), {}, false},
                 todos());
     },
     "BNC",
     "TELEFONES CLIENTES",
     kTelefone,
     {QStringLiteral("00050"), QStringLiteral("3333-4444")}},
    {"a client's phone from the hand-held import",
     [](db::ConnectionSet& s) { acrescentafone(bnc(s), QStringLiteral("00050"), QStringLiteral("5555-6666")); },
     "BNC",
     "TELEFONES CLIENTES",
     kTelefone,
     {QStringLiteral("00050"), QStringLiteral("5555-6666")}},
    {"a client's mail address",
     [](db::ConnectionSet& s) {
       db::RecordSet cliente;
       // The road gets both connections, but the turn expected is on BANCMAIL, where the address
       // line lives. The middle key value is the number 1, the client's kind.
       gravaemail(bnc(s), mail(s), cliente, {QStringLiteral("00050"), QStringLiteral("ana@acme.com.br"), {}, {}}, todos());
     },
     "BANCMAIL",
     "Emails",
     kEmail,
     {QStringLiteral("00050"), 1, QStringLiteral("ana@acme.com.br")}},
    {"a client's mail addresses typed together",
     [](db::ConnectionSet& s) {
       gravaemailsseparados(mail(s), QStringLiteral("00050"), QStringLiteral("rui@acme.com.br;compras@acme.com.br"), todos());
     },
     "BANCMAIL",
     "Emails",
     kEmail,
     {QStringLiteral("00050"), 1, QStringLiteral("compras@acme.com.br")}},
    {"a supplier's mail addresses",
     [](db::ConnectionSet& s) {
       gravaemailsdaparte(mail(s), QStringLiteral("00007"), TipoFornecedor, QStringLiteral("vendas@aco.com.br"), todos());
     },
     "BANCMAIL",
     "Emails",
     kEmail,
     {QStringLiteral("00007"), TipoFornecedor, QStringLiteral("vendas@aco.com.br")}},
    {"a carrier's mail address",
     [](db::ConnectionSet& s) {
       gravaemaildaparte(true, mail(s), TipoTransportador,
                         {QStringLiteral("00003"), QStringLiteral("frete@rapido.com.br"), {}, {}}, todos());
     },
     "BANCMAIL",
     "Emails",
     kEmail,
     {QStringLiteral("00003"), TipoTransportador, QStringLiteral("frete@rapido.com.br")}},
    {"a supplier's product",
     [](db::ConnectionSet& s) {
       acrescentaproduto(bnc(s), QStringLiteral("00007"), QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS 4KG"), todos());
     },
     "BNC",
     "PRODUTOS A FORNECEDOR",
     {QStringLiteral("FORNECEDOR"), QStringLiteral("codigo")},
     {QStringLiteral("00007"), QStringLiteral("EX001")}},
    {"a service's component",
     [](db::ConnectionSet& s) {
       adicionacomponente(bnc(s), QStringLiteral("10001"), QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS 4KG"), true);
     },
     "BNC",
     "COMPONENTE DE SERVICO",
     {QStringLiteral("SERVICO"), QStringLiteral("PRODUTO")},
     {QStringLiteral("10001"), QStringLiteral("EX001")}},
    {"a client's price line from the item lists",
     [](db::ConnectionSet& s) {
       // Description and price are not part of the key: two stations giving EX001 different prices
       // for client 00050 still compete for one line.
       acrescentadafonte(bnc(s), QStringLiteral("00050"), QStringLiteral("EX001"), FonteItem::Produto,
                         QStringLiteral("EXTINTOR PQS 4KG"), db::Money::fromUnits(10), todos(),
                         QStringLiteral("Lista de Preços"));
     },
     "BNC",
     "LISTA",
     kLista,
     {QStringLiteral("00050"), QStringLiteral("EX001")}},
    {"a client's price line typed",
     [](db::ConnectionSet& s) {
       gravalinha(bnc(s), QStringLiteral("00050"), QStringLiteral("10001"), {}, todos(), QStringLiteral("Lista de Preços"),
                  std::nullopt, nullptr, nullptr);
     },
     "BNC",
     "LISTA",
     kLista,
     {QStringLiteral("00050"), QStringLiteral("10001")}},
    {"a post's price line",
     [](db::ConnectionSet& s) {
       acrescentaservicoposto(bnc(s), s.get(QStringLiteral("BNC5")), QStringLiteral("00050"), QStringLiteral("10001"), todos());
     },
     "BNC5",
     "LISTA",
     kLista,
     {QStringLiteral("00050"), QStringLiteral("10001")}},
    {"an association of a supplier's product",
     [](db::ConnectionSet& s) {
       // The key is the first and fourth values, the CNPJ and EX001; A-77 plays no part in it.
       associa(bnc(s),
               {QStringLiteral("12.345.678/0001-95"), QStringLiteral("A-77"), QStringLiteral("EXT"), QStringLiteral("EX001"),
                QStringLiteral("EXTINTOR PQS 4KG"), QStringLiteral("UN"), QStringLiteral("UN"), 0});
     },
     "BNC",
     "produtos assossiados",
     {QStringLiteral("cnpj"), QStringLiteral("prodassoc")},
     {QStringLiteral("12.345.678/0001-95"), QStringLiteral("EX001")}},
    {"a material from the invoice import",
     [](db::ConnectionSet& s) {
       // EX009 is a code SetUp does not store, so the material is new when the other station adds
       // it.
       FichaProduto f;
       f.codigo = QStringLiteral("EX009");
       f.produto = QStringLiteral("VALVULA");
       cadastramaterial(bnc(s), f);
     },
     "BNC",
     "MATERIAIS",
     {QStringLiteral("CODIGO DO PRODUTO")},
     {QStringLiteral("EX009")}},
    {"a nature of operation",
     [](db::ConnectionSet& s) {
       // The key has two columns, so 5.102 with another description would be another key with a
       // turn of its own.
       Natureza n;
       n.natureza = QStringLiteral("5.102");
       n.descricao = QStringLiteral("VENDA");
       gravanatureza(bnc(s), n);
     },
     "BNC",
     "NATUREZAS",
     {QStringLiteral("NATUREZA"), QStringLiteral("DESCRICAO")},
     {QStringLiteral("5.102"), QStringLiteral("VENDA")}},
    {"a tax situation",
     [](db::ConnectionSet& s) {
       // The key column is named ST but holds the first value, 060; the text ST in second place is
       // not the key.
       gravasituacao(bnc(s), {QStringLiteral("060"), QStringLiteral("ST"), QStringLiteral("SUBST"), {}});
     },
     "BNC",
     "SITUACAO ATRIBUTARIA",
     {QStringLiteral("ST")},
     {QStringLiteral("060")}},
    {"the service kinds' one row",
     [](db::ConnectionSet& s) { garantetipos(bnc(s)); },
     "BNC",
     "TIPOS DE SERVICOS",
     {QStringLiteral("unica")},
     {1}},
};

}  // namespace

// Added twice by one station, and by two at once: on the server the first
// station's write is held open while the second one's runs, which waits for
// it and then finds its line.
TEST_F(LinhasDoDono, ALineTwoStationsAddAtOnceIsStoredOnce) {
  // This part runs on any backend. An exception from the second call would fail the test, so
  // finding the line already there must be an ordinary outcome for the writer.
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nome);
    c.escreve(db::connections());
    c.escreve(db::connections());
    EXPECT_EQ(conta(c.chave, c.linhas), 1);
  }
  if (backend() != db::Backend::Postgres) return;
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nome);
    // For example, "SELECT COUNT(*) FROM LISTA WHERE ..." becomes "DELETE FROM LISTA WHERE ...".
    // It removes the line the first loop left, so both stations start without it.
    const QString apaga =
        QString::fromLatin1(c.linhas).replace(QStringLiteral("SELECT COUNT(*) FROM"), QStringLiteral("DELETE FROM"));
    key(QString::fromLatin1(c.chave)).execute(apaga);
    // The second station needs a database connection of its own: a transaction on the test's
    // connection could not make the test's own writer wait.
    db::ConnectionSet outra;
    outra.adopt(testDatabase().connect());
    testsupport::defineStandardKeys(outra);
    for (const char* k : {"BNC", "BNC5", "BANCMAIL"}) outra.open(QString::fromLatin1(k));
    bool recusada = false;
    {
      // Declared before esta, so it is destroyed after it. The line written under it stays
      // uncommitted until the commit below.
      db::Transaction segurada(*outra.database());
      c.escreve(outra);
      testsupport::SegundaEstacao esta([&] {
        // An exception must not leave the lambda, so it is turned into a test failure that carries
        // its text.
        try {
          c.escreve(db::connections());
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
          recusada = true;
        }
      });
      // Waiting for the block before committing is what makes the two writes overlap; committed
      // earlier, the second writer could simply run after the first and prove nothing. It is an
      // EXPECT so that the commit still runs when no block is seen.
      EXPECT_TRUE(esta.esperabloqueio(*outra.database()));
      segurada.commit();
    }
    EXPECT_FALSE(recusada);
    EXPECT_EQ(conta(c.chave, c.linhas), 1);
  }
}

// On the server, each road while another station adds its row through the
// layer's own insert and holds it open: the road waits for that key's
// turn, then finds the row.
TEST_F(LinhasDoDono, EveryRoadWaitsForTheLayersTurnOfItsKey) {
  // The names are the connections the cases use; a case on another connection needs its name added
  // here.
  testsupport::esperaavezdachave(testDatabase(), kVezes,
                                 {QStringLiteral("BNC"), QStringLiteral("BNC5"), QStringLiteral("BANCMAIL")});
}
