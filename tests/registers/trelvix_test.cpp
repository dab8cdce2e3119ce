// The register's tab of hand-held orders: the pending orders read from the
// central server, and a client taken into the register from the central
// client row.

#include <QTabWidget>
#include <memory>

#include "cadastro_fixture.h"
#include "common/installation.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/remote_server.h"
#include "registers/trelvix_client.h"

namespace testcadastro {
namespace {

// Stands in for the quote form the import offers to open.
class Avulsos : public ui::FormBase {
 public:
  Avulsos() : ui::FormBase(QStringLiteral("avulsos")) {}
};

// The numbers are written with their punctuation, as they stand in the central rows, and the
// register is searched for them in the same form.
const QString kCnpjZeta = QStringLiteral("22.333.444/0001-05");
const QString kCnpjAlfa = QStringLiteral("33.444.555/0001-06");
// Longer than the fifty characters the register keeps of a name, so the import has to cut it.
const QString kNome60 = QStringLiteral("ZETA EXTINTORES E EQUIPAMENTOS CONTRA INCENDIO DO BRASIL LTDA");

class Trelvix : public Cadastro {
 protected:
  void SetUp() override {
    Cadastro::SetUp();
    // The company in hand as typed; the default company as stored, in digits.
    common::empresa().cnpjempresa = QStringLiteral("11.111.111/1111-80");
    common::empresa().cnpjpadrao = QStringLiteral("11111111111180");
    // The test cluster speaks no TLS: every opening is recorded with the
    // mode asked for, then made without it.
    registers::bancoremoto().setAbertura([this](const db::ServerSettings& s) {
      // One entry is added for each attempt to open, before the connection is made, so a failed
      // attempt counts too.
      modos << s.sslMode;
      // The settings arrive as const and are copied; the mode is changed in the copy after the
      // requested one has been recorded.
      db::ServerSettings semtls = s;
      semtls.sslMode = QStringLiteral("disable");
      return db::Database::open(semtls);
    });
    ui::forms().registerForm(QStringLiteral("avulsos"), [] { return std::make_unique<Avulsos>(); });
  }
  void TearDown() override {
    registers::resetBancoremoto();  // before its server goes
    central_.reset();
    Cadastro::TearDown();
  }

  // The central server on the test cluster, with its hand-held tables:
  // false on the embedded pass.
  bool central() {
    // The caller must skip its test on false, since then no server, tables or address have been
    // set up.
    if (backend() != db::Backend::Postgres) return false;
    central_ = std::make_unique<testsupport::TestDatabase>();
    auto d = central_->connect();
    d->createCatalog(QStringLiteral("quilmar_quilmar1"));
    d->createCatalog(QStringLiteral("quilmar1"));
    {
      db::Schema s;
      registers::declaratrelvix(s);
      db::installTables(*d, s.tables());
    }
    // Three orders are pending for the company in hand. JA FEITO is already processed and OUTRA
    // EMPRESA belongs to another company. BETA has no CNPJ, and ALFA has one without a matching
    // client row, which the refused imports rely on.
    d->executeNative(QStringLiteral(
        R"(INSERT INTO "quilmar1"."pedidostrelvix" (empresa, data, cliente, nome, totalbruto, desconto, totalliquido, cnpj, feito) VALUES
           ('11111111111180', '2024-03-10', 'C1', 'ZETA', 100, 10, 90, '22.333.444/0001-05', false),
           ('11111111111180', '2024-03-12', 'C2', 'BETA', 70, 0, 70, NULL, false),
           ('11111111111180', '2024-03-12', 'C3', 'ALFA', 50, 0, 50, '33.444.555/0001-06', false),
           ('11111111111180', '2024-03-13', 'C4', 'JA FEITO', 1, 0, 1, '44.555.666/0001-07', true),
           ('99999999999999', '2024-03-14', 'C5', 'OUTRA EMPRESA', 1, 0, 1, '55.666.777/0001-08', false))"));
    // A single client row, for ZETA. Several values are longer than the register keeps or are of
    // another type, such as the class "AB", the phone with its extension and the text 'True', so
    // that their conversion shows.
    d->executeNative(
        QStringLiteral(
            R"(INSERT INTO "quilmar1"."clientestrelvix" (codigo, nome, contato, endereco, numero, complemento, bairro,
           cidade, estado, cep, cnpj, ie, fone, email, classificacao, limite, situacao, empresa, vendor, enviado, consultor)
           VALUES ('T1', ?, 'JOANA', 'RUA DAS FLORES', '120', 'SALA 2', 'CENTRO', 'SAO PAULO', 'SP', '01001-000',
           '22.333.444/0001-05', '123.456.789.110', '11 3333-4444 r 55', 'compras@zeta.com.br', 'AB', 1500.5, 'ATIVO',
           '11111111111180', 'True', 'False', 'VENDEDOR EXTERNO DA ZONA SUL'))"),
        {kNome60});
    const db::ServerSettings& c = central_->settings();
    common::Installation& i = common::instalacao();
    // The address itself asks for no TLS, yet the tests expect the recorded mode to be
    // verify-full: the text of the address must not lower the mode.
    i.servidorremoto = QStringLiteral("%1:%2/%3?sslmode=disable").arg(c.host).arg(c.port).arg(c.database);
    i.usuarioremoto = c.user;
    i.senharemota = c.password;
    return true;
  }
  // Opens a connection of its own on each call, so it sees what the import has committed and not
  // work still pending. No row gives an empty value.
  QVariant nocentral(const QString& sql) {
    const db::Rows r = central_->connect()->selectNative(sql);
    return r.values.empty() ? QVariant() : r.values.front();
  }

  // The button, then the tick a second later.
  void carrega() {
    // The button just starts the timer. The test clock is moved by hand, so the second passes
    // without waiting.
    f->Command3_Click();
    h.clock().advance(1000);
  }
  // Double-clicks the order of that client name.
  void importa(const QString& nome) {
    QAbstractItemModel* m = f->DataGrid2->model();
    ASSERT_TRUE(m);
    // Column 2 holds the client's name. The row is made current before the handler is called,
    // because the handler is given no row and works on the current one.
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 2).data().toString() == nome) {
        f->DataGrid2->setCurrentIndex(m->index(r, 2));
        f->DataGrid2_DblClick();
        return;
      }
    // Reached when no row has the name; without it a missing order would pass as an import that
    // did nothing.
    ADD_FAILURE() << "no order of " << nome.toStdString();
  }
  int clientes(const QString& cnpj) {
    return conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE CGC = ?"), {cnpj});
  }
  int fones() { return conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [TELEFONES CLIENTES]")); }

  std::unique_ptr<testsupport::TestDatabase> central_;
  QStringList modos;
};

// Two presses in a row must give one loading, and not before a full second: nothing at 999 ms, the
// list at 1000 ms, and no further loading in the five seconds after that.
TEST_F(Trelvix, ThePressedButtonLoadsThePendingOrdersOfTheCompanyOnceAtTheTick) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  abre();
  f->SSTab1->setCurrentIndex(9);
  EXPECT_FALSE(f->Timer1->isEnabled());
  h.click(QStringLiteral("Command3"));
  h.click(QStringLiteral("Command3"));
  h.clock().advance(999);
  EXPECT_EQ(f->DataGrid2->model()->rowCount(), 0);
  EXPECT_TRUE(modos.isEmpty());
  h.clock().advance(1);
  EXPECT_FALSE(f->Timer1->isEnabled());
  h.clock().advance(5000);
  EXPECT_EQ(modos, QStringList{QStringLiteral("verify-full")});  // one loading, over checked TLS

  QAbstractItemModel* m = f->DataGrid2->model();
  ASSERT_TRUE(m);
  ASSERT_EQ(m->rowCount(), 3);  // neither the processed order nor another company's
  QStringList nomes, titulos;
  for (int r = 0; r < 3; ++r) nomes << m->index(r, 2).data().toString();
  // The rows were inserted as ZETA, BETA, ALFA, so the order of insertion does not satisfy this.
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("ZETA")}));
  // Hidden columns are passed over, which gives six titles out of the seven columns in the model.
  for (int c = 0; c < m->columnCount(); ++c)
    if (!f->DataGrid2->isColumnHidden(c)) titulos << m->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("Data"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                  QStringLiteral("TotalBruto"), QStringLiteral("Desconto"), QStringLiteral("TotalLiquido")}));
  EXPECT_EQ(m->columnCount(), 7);  // the CNPJ is in the list, not on screen

  // With all orders processed, the next loading must empty the list and not leave the earlier rows
  // on screen.
  central_->connect()->executeNative(QStringLiteral(R"(UPDATE "quilmar1"."pedidostrelvix" SET feito = true)"));
  h.dialogs().expectQuestion(QStringLiteral("Não Há Pedidos a Processar!!"));
  carrega();
  EXPECT_EQ(f->DataGrid2->model()->rowCount(), 0);
}

// The same order is imported twice. The first time creates the client, its phone row and the mark
// on the central row; the second finds the client by its CNPJ and goes straight to the offer of
// the quote.
TEST_F(Trelvix, ANewClientComesInWithItsPhoneAndAgainIsFoundAndOffersTheQuote) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  cliente(QStringLiteral("00123"), QStringLiteral("ANTIGO"));
  cliente(QStringLiteral("B0012"), QStringLiteral("OUTRA NUMERACAO"));  // the highest code: its letter goes on
  abre();
  carrega();

  h.dialogs().expectQuestion(QStringLiteral("Pronto!! CLIENTE CADASTRADO NO SISTEMA"));
  // The answer No ends the import with the client stored and no quote form loaded.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Pedido Agora??")).answer(ui::vbNo);
  importa(QStringLiteral("ZETA"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("B0013"));
  EXPECT_EQ(f->t[1]->text(), kNome60.left(50));  // the form shows the new client
  db::RecordSet r = linha(QStringLiteral("B0013"));
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r["CLIENTE"].text(), kNome60.left(50));
  EXPECT_EQ(r["CGC"].text(), kCnpjZeta);
  // The client row takes the number without its extension, while the phone table further down
  // keeps the whole text.
  EXPECT_EQ(r["TELEFONE 1"].text(), QStringLiteral("11 3333-4444"));
  // The central value is "AB"; one character is kept.
  EXPECT_EQ(r["classificacao"].text(), QStringLiteral("A"));
  EXPECT_DOUBLE_EQ(r["limite"].toDouble(), 1500.5);
  EXPECT_TRUE(r["vendor"].toBool());
  // Cut to twenty characters, the last of which is the space before "ZONA".
  EXPECT_EQ(r["vendedor"].text(), QStringLiteral("VENDEDOR EXTERNO DA "));
  EXPECT_EQ(r["ENDEREÇO E MAIL"].text(), QStringLiteral("compras@zeta.com.br"));
  db::RecordSet fone = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM [TELEFONES CLIENTES]"));
  ASSERT_EQ(fone.count(), 1);
  EXPECT_EQ(fone[0].text(), QStringLiteral("B0013"));
  EXPECT_EQ(fone["telefone"].text(), QStringLiteral("11 3333-4444 r 55"));  // the whole number
  // The central row started as 'False'; the mark tells the central server that this client has
  // been taken over.
  EXPECT_EQ(db::toText(nocentral(QStringLiteral(R"(SELECT enviado FROM "quilmar1"."clientestrelvix")"))), QStringLiteral("TRUE"));
  EXPECT_EQ(common::shared().opcaoform, QString());
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("avulsos")), nullptr);

  // The same order again: the client is in the register; Yes opens the quote.
  f->t[0]->clear();
  h.dialogs().expectMessage(QStringLiteral("Este cliente já esta Cadastrado no sistema!!"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Pedido Agora??")).answer(ui::vbYes);
  importa(QStringLiteral("ZETA"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("B0013"));
  // Neither the client nor its phone is written a second time.
  EXPECT_EQ(clientes(kCnpjZeta), 1);
  EXPECT_EQ(fones(), 1);
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("X"));
  EXPECT_NE(ui::forms().loaded(QStringLiteral("avulsos")), nullptr);
}

// Three imports fail at different points: no CNPJ on the order, no client row on the central
// server, and a database error after writing has begun. None may leave a row behind or report
// success.
TEST_F(Trelvix, AnImportThatCannotBeDoneWholeWritesNothing) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  abre();
  carrega();

  // An order without CNPJ, and one whose client the central server lacks.
  h.dialogs().expectQuestion(QStringLiteral("cliente Sem Cnpj Impossivel Transferir!"));
  importa(QStringLiteral("BETA"));
  h.dialogs().expectQuestion(QStringLiteral("Cliente Não Localizado"));
  importa(QStringLiteral("ALFA"));
  EXPECT_EQ(clientes(kCnpjAlfa), 0);

  // The phone cannot be written: the client row goes with it, and the
  // central row stays waiting; the failure is not reported as success.
  database().executeNative(QStringLiteral(R"(DROP TABLE "mestre1"."telefones clientes")"));
  // Just the beginning of the message is compared, since what follows depends on the error text of
  // the database.
  h.dialogs().expectMessage(QStringLiteral("O cliente não foi cadastrado: "), ui::ScriptedDialogs::Contains);
  importa(QStringLiteral("ZETA"));
  EXPECT_EQ(clientes(kCnpjZeta), 0);
  // Still in its original spelling, so the row was not touched and can be imported later.
  EXPECT_EQ(db::toText(nocentral(QStringLiteral(R"(SELECT enviado FROM "quilmar1"."clientestrelvix")"))),
            QStringLiteral("False"));
  EXPECT_FALSE(h.dialogs().questions().contains(QStringLiteral("Pronto!! CLIENTE CADASTRADO NO SISTEMA")));
}

// Two kinds of failure: with no address no opening is even tried, and with an address that does
// not answer one is tried and fails. It needs no central server, so it also runs on the embedded
// pass.
TEST_F(Trelvix, WithoutAReachableCentralServerTheTabSaysSo) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("O servidor central não está configurado"), ui::ScriptedDialogs::Contains);
  carrega();
  EXPECT_TRUE(modos.isEmpty());
  // The handler has to return quietly when there is no current order to import.
  f->DataGrid2_DblClick();  // no list: nothing

  // Nothing is expected to listen on this port of the local machine, so the opening fails. The
  // address names no TLS mode and verify-full is asked for all the same.
  common::instalacao().servidorremoto = QStringLiteral("127.0.0.1:1/central");
  h.dialogs().expectMessage(QStringLiteral("Não foi possível ler os pedidos no servidor central: "),
                            ui::ScriptedDialogs::Contains);
  carrega();
  EXPECT_EQ(modos, QStringList{QStringLiteral("verify-full")});
  ASSERT_TRUE(f->DataGrid2->model());
  // After the failed reading the grid has a model without rows, and a double click on it must
  // again do nothing.
  EXPECT_EQ(f->DataGrid2->model()->rowCount(), 0);
  f->DataGrid2_DblClick();
}

// The register's side of the import, without the central server.
using TrelvixClient = Cadastro;

// The highest code is sought by letter first and then by the value of its digits. Among 00123,
// B0012 and A9000 the highest is B0012, although 9000 is the larger number, so the next is B0013.
TEST_F(TrelvixClient, TakesTheCodeAfterTheHighestOneItsLetterKept) {
  struct Caso {
    QStringList existentes;
    QString esperado;
  };
  // The width grows when five places are full: 99999 gives 100000. With both on file, a comparison
  // as text would put 99999 last and give 100000 a second time; by value the next is 100001.
  const Caso casos[] = {{{}, QStringLiteral("00001")},
                        {{QStringLiteral("00123"), QStringLiteral("00999")}, QStringLiteral("01000")},
                        {{QStringLiteral("00123"), QStringLiteral("B0012"), QStringLiteral("A9000")}, QStringLiteral("B0013")},
                        {{QStringLiteral("00005"), QStringLiteral("B0099")}, QStringLiteral("B0100")},
                        {{QStringLiteral("99999")}, QStringLiteral("100000")},
                        // Past five digits the codes still count by value, not as text.
                        {{QStringLiteral("99999"), QStringLiteral("100000")}, QStringLiteral("100001")},
                        {{QStringLiteral("B9999"), QStringLiteral("B10000")}, QStringLiteral("B10001")}};
  registers::ClienteTrelvix c;
  c.nome = QStringLiteral("NOVO");
  c.cnpj = QStringLiteral("22.333.444/0001-05");
  c.fone = QStringLiteral("1144445555");
  for (const Caso& caso : casos) {
    // Both tables are emptied for each case, so the codes listed there are the only ones the
    // numbering sees and no phone row of an earlier case remains.
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [TELEFONES CLIENTES]"));
    for (const QString& codigo : caso.existentes) cliente(codigo, QStringLiteral("EXISTENTE"));
    // Filled by the call, which leaves it on the client just added, so the caller can go on with
    // that row without searching for it.
    db::RecordSet rs;
    const registers::ResultadoTrelvix r =
        registers::cadastraclientetrelvix(key(QStringLiteral("BNC")), rs, c, security::Direitos{true, true, true, true, true});
    // Names the case in a failure message by its expected code; it covers the checks that follow
    // it in this turn.
    SCOPED_TRACE(caso.esperado.toStdString());
    EXPECT_EQ(r.recusa, registers::RecusaTrelvix::Nenhuma);
    EXPECT_EQ(r.codigo, caso.esperado);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["CODIGO DO CLIENTE"].text(), caso.esperado);  // left on the new row
    EXPECT_FALSE(rs["posto"].toBool());
  }

  // Without the right to save, nothing.
  const registers::ResultadoTrelvix r = [&] {
    db::RecordSet rs;
    return registers::cadastraclientetrelvix(key(QStringLiteral("BNC")), rs, c, security::Direitos{});
  }();
  EXPECT_EQ(r.recusa, registers::RecusaTrelvix::SemDireitoGravar);
}

// Two clients are added. The first has the phone that a row under its coming code already holds,
// the second has no phone, so the table must stay at the one row inserted by hand.
TEST_F(TrelvixClient, APhoneRowIsAddedOnlyWhenTheClientLacksIt) {
  // A stray phone row of the code the next client gets.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO [TELEFONES CLIENTES] ([CODIGO DO CLIENTE], TELEFONE) VALUES ('00001', '1144445555')"));
  registers::ClienteTrelvix c;
  c.nome = QStringLiteral("COM FONE");
  c.fone = QStringLiteral("1144445555");
  db::RecordSet rs;
  const security::Direitos todos{true, true, true, true, true};
  EXPECT_EQ(registers::cadastraclientetrelvix(key(QStringLiteral("BNC")), rs, c, todos).codigo, QStringLiteral("00001"));
  // The same object is used again with the name changed and the phone made null, so it is the
  // missing phone that is tested here.
  c.nome = QStringLiteral("SEM FONE");
  c.fone = QVariant();
  EXPECT_EQ(registers::cadastraclientetrelvix(key(QStringLiteral("BNC")), rs, c, todos).codigo, QStringLiteral("00002"));
  EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [TELEFONES CLIENTES]")), 1);
  // A missing phone is stored as null, not as an empty text.
  EXPECT_TRUE(linha(QStringLiteral("00002"))["TELEFONE 1"].isNull());
}

// The limit may come as a number or as text with a comma or a point. Empty, null and unreadable
// values give 0 and no error, so a client with a strange limit can still be imported.
TEST(TrelvixLimit, TheCentralLimitIsReadWithADecimalComma) {
  const std::pair<QVariant, double> casos[] = {{QStringLiteral("1500,5"), 1500.5},
                                               {QStringLiteral("1500.25"), 1500.25},
                                               {1500.5, 1500.5},
                                               {QStringLiteral(""), 0},
                                               {QVariant(), 0},
                                               {QStringLiteral("sem limite"), 0}};
  for (const auto& [valor, esperado] : casos)
    EXPECT_DOUBLE_EQ(registers::limitetrelvix(valor), esperado) << valor.toString().toStdString();
}

}  // namespace
}  // namespace testcadastro
