// The cash registers and their users: the register's save with its
// refusals, closing and reopening, the balances postings move meanwhile,
// the bank account's other number, the users' authorisations with the
// register chooser, and the form "Criar Caixa" over them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <atomic>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/shared.h"
#include "company/schema.h"
#include "finance/bank_record.h"
#include "finance/cash_book_record.h"
#include "finance/cash_registers_record.h"
#include "finance/forms.h"
#include "finance/replan/replan.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/held_stations.h"
#include "support/key_turns.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using finance::RecusaCaixa;

// Two companies tell the rows apart: SetUp puts Empresa in hand, and rows stored under Outra show
// whether a call or the form narrows its answer by CNPJ.
const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");

// Base of every test here. The direct tests call the finance functions through its helpers with no
// form, and TelaCaixas adds the form on top. BNC carries the registers and authorisations, BNC1
// the banks; a posting takes both connections.
class Caixas : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      company::declareSchema(s);  // the registers' running totals
      finance::declareSchema(s);
      security::declareSchema(s);
    });
    // The logged user is global state that some calls read without being handed it: listacaixas
    // takes only a connection, yet its answer changes when a test sets another name here. SetUp
    // sets user and company again before each test because tests change them.
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    // One company means the form lists the registers of every CNPJ;
    // SeveralCompaniesSeeTheirOwnRegistersAndBanks sets 2 before opening to get the narrowed
    // lists.
    common::empresa().numeroempresas = 1;
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // The smallest record the save accepts: a description and a bank. Code "0" asks for a new
  // register and the empty closing date leaves it open. A test then spoils or fills only the field
  // it is about.
  static finance::FichaCaixa ficha(const char* descricao = "LOJA") {
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QString::fromUtf8(descricao);
    f.banco = QStringLiteral("001");
    // The balances are text, as in the boxes, and the save converts them; text that is no number
    // raises error 13, so the four start from a readable "0".
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    return f;
  }
  // A new register saved as the form saves it: its code.
  qint64 novo(const finance::FichaCaixa& f, const QString& cnpj = Empresa) {
    // Code in hand 0 and no loaded balances are what a form that loaded nothing would pass. The
    // checks are EXPECT because an ASSERT can't be used in a function that returns a value; a
    // failed save is reported but the code is still returned.
    const finance::ResultadoCaixa r = finance::gravacaixa(bnc(), f, 0, cnpj, true, std::nullopt);
    EXPECT_EQ(r.recusa, RecusaCaixa::Nenhuma);
    EXPECT_TRUE(r.novo);
    return r.codigo;
  }
  qint64 novo(const char* descricao = "LOJA") { return novo(ficha(descricao)); }
  // The register saved over `codigo`, as loaded, with its code in the box.
  finance::ResultadoCaixa regrava(qint64 codigo, const std::function<void(finance::FichaCaixa&)>& muda,
                                  std::optional<finance::SaldosCarregados> carregados = std::nullopt) {
    // Reads the row at the moment of the call, so `muda` changes the current values and no posting
    // can slip in between. That makes it unfit for testing stale balances; such a test keeps its
    // own FichaCaixa and calls gravacaixa itself. The optional is dereferenced unchecked, so
    // `codigo` must be stored.
    finance::FichaCaixa f = finance::fichadocaixa(*finance::lecaixa(bnc(), codigo));
    muda(f);
    return finance::gravacaixa(bnc(), f, codigo, Empresa, true, carregados);
  }
  // Counts closed registers and every company's too, so a test can tell an insert from an update
  // by this number alone.
  int registros() { return int(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM caixas")))); }
  // Rereads the database on each call, never a kept copy. The code must exist, since the optional
  // is dereferenced unchecked.
  finance::Caixa caixa(qint64 codigo) { return *finance::lecaixa(bnc(), codigo); }
  // The second account is a QVariant so that a test can store NULL in it, which a plain string
  // parameter could not express.
  void banco(const char* codigo, const char* conta, const QVariant& conta2, const QString& cnpj = Empresa) {
    bnc1().execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], ABREVIATURA, GERENTE, telefone, [NUMERO DA CONTA], "
                                  "[NUMERO DA CONTA2], cnpj) VALUES (?, ?, 'PAULO', '3222-0000', ?, ?, ?)"),
                   {QString::fromLatin1(codigo), QStringLiteral("BANCO ") + QString::fromLatin1(codigo),
                    QString::fromLatin1(conta), conta2, cnpj});
  }
  // Posts an entry of type "E", which adds `valor` to one balance: `saldoempresa` 0 moves
  // saldoatual, 1 moves saldoatualtitular. The code is narrowed to qint16, so it must stay below
  // 32768. A test that expects a refusal passes the outcome in `esperado`.
  void posta(qint64 codigo, const char* documento, double valor, int saldoempresa,
             finance::Lancamento esperado = finance::Lancamento::Lancado) {
    const finance::RetornoCaixa r = finance::lancacaixa(
        bnc(), bnc1(), QStringLiteral("Teste"), finance::Evento::digitado(), qint16(codigo), qint16(saldoempresa), QString(), 0, QString(),
        QString::fromLatin1(documento), QStringLiteral("3.1"), QStringLiteral("X"), db::Money::fromDouble(valor),
        QStringLiteral("E"), QString(), QStringLiteral("10/03/2026"));
    // ASSERT leaves only this helper, not the calling test, which goes on to its own checks.
    ASSERT_EQ(r.lancamento, esperado) << r.aviso.toStdString();
  }
};

// The refusals have a fixed precedence: right, description, bank, closed register. Rows of the
// table with two things wrong at once pin that order.
TEST_F(Caixas, TheSaveRefusesInItsOrderAndWritesNothing) {
  const qint64 fechado = novo("FECHADO");
  // The closing date alone closes it. This is the one stored register, so every later count must
  // still be 1.
  ASSERT_EQ(regrava(fechado, [](auto& f) { f.dataencerramento = QStringLiteral("31/01/2026"); }).recusa, RecusaCaixa::Nenhuma);
  const struct {
    const char* caso;
    // The right is passed to gravacaixa as a plain flag, so these cases need no rights rows.
    bool podegravar;
    std::function<void(finance::FichaCaixa&)> muda;
    qint64 codigocaixa;
    // The first refusal met is the one returned: the first row lacks right, description and bank
    // and must answer SemDireito, and the blank description without a bank must answer
    // SemDescricao.
    RecusaCaixa recusa;
  } casos[] = {
      {"no right, nothing else filled", false, [](auto& f) { f.descricao.clear(); f.banco.clear(); }, 0, RecusaCaixa::SemDireito},
      {"an empty description", true, [](auto& f) { f.descricao.clear(); }, 0, RecusaCaixa::SemDescricao},
      {"a blank description", true, [](auto& f) { f.descricao = QStringLiteral("   "); f.banco.clear(); }, 0,
       RecusaCaixa::SemDescricao},
      {"no bank", true, [](auto& f) { f.banco.clear(); }, 0, RecusaCaixa::SemBanco},
      {"a closed register with Encerrado ticked", true,
       [&](auto& f) { f.codigo = QString::number(fechado); f.encerrado = true; }, fechado, RecusaCaixa::Encerrado},
  };
  for (const auto& c : casos) {
    // Each case starts from a fresh valid record, so one case's damage does not reach the next.
    finance::FichaCaixa f = ficha("NOVO");
    c.muda(f);
    EXPECT_EQ(finance::gravacaixa(bnc(), f, c.codigocaixa, Empresa, c.podegravar, std::nullopt).recusa, c.recusa) << c.caso;
    // Both ways of writing are watched: the cases with code 0 would add a row and raise the count,
    // while the closed-register case would overwrite FECHADO with NOVO.
    EXPECT_EQ(registros(), 1) << c.caso;
    EXPECT_EQ(caixa(fechado).descricao, QStringLiteral("FECHADO")) << c.caso;
  }
  // An amount that is no number is the type mismatch, found before anything is written.
  for (QString finance::FichaCaixa::*saldo : {&finance::FichaCaixa::saldoinicial, &finance::FichaCaixa::saldoatual,
                                              &finance::FichaCaixa::saldoinicialtitular,
                                              &finance::FichaCaixa::saldoatualtitular}) {
    // Only one of the four balances is bad in each round, so each conversion is proved on its own;
    // the other three still read "0".
    finance::FichaCaixa f = ficha("NOVO");
    f.*saldo = QStringLiteral("doze");
    // A try block instead of EXPECT_THROW, because the number inside the exception has to be
    // checked as well as its type.
    try {
      finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt);
      ADD_FAILURE() << "saved";
    } catch (const platform::NumberedError& e) {
      EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(registros(), 1);
  }
}

// A round trip from box text to typed columns and back to box text. The stored values are checked
// first, so that two opposite mistakes in the conversions could not cancel out.
TEST_F(Caixas, ARegisterIsStoredAsItsBoxesSayAndReadBackTheSame) {
  finance::FichaCaixa f = ficha("CAIXA LOJA");
  f.dataabertura = QStringLiteral("05/01/2026");
  f.conta = QStringLiteral("12345-6");
  f.padrao = true;
  f.saldoinicial = QStringLiteral("1.000,50");
  f.saldoatual = QStringLiteral("1200");
  f.saldoinicialtitular = QStringLiteral("10,25");
  f.saldoatualtitular = QStringLiteral("-3,5");
  f.titular = QStringLiteral("ANA");
  f.centrocusto = QStringLiteral("3.1");
  f.obs = QStringLiteral("linha 1\nlinha 2");
  // Saved under Outra while the global company is Empresa: finding Outra in the row shows that the
  // save uses the CNPJ it is handed and not the global one.
  const qint64 codigo = novo(f, Outra);
  const finance::Caixa c = caixa(codigo);
  EXPECT_EQ(c.dataabertura, QDate(2026, 1, 5));
  // Brazilian notation: the dot groups thousands and the comma starts the cents, so "1.000,50" is
  // 100050 cents. Below, "-3,5" has one decimal and is -350 cents, not -305.
  EXPECT_EQ(c.saldoinicial, db::Money::fromCents(100050));
  EXPECT_EQ(c.saldoatual, db::Money::fromUnits(1200));
  EXPECT_EQ(c.saldoatualtitular, db::Money::fromCents(-350));
  EXPECT_EQ(c.cnpj, Outra);  // the company in hand's
  EXPECT_TRUE(c.aberto());
  EXPECT_FALSE(c.encerrado);
  finance::FichaCaixa lida = finance::fichadocaixa(c);
  EXPECT_EQ(lida.codigo, QString::number(codigo));
  lida.codigo = f.codigo;
  // as the boxes show the amounts
  f.saldoinicial = QStringLiteral("1.000,50");
  // The text does not come back as typed but as money with grouping and two decimals: "1200"
  // returns as "1.200,00" and "-3,5" as "-3,50". The expected record is changed to that form
  // before the comparison.
  f.saldoatual = QStringLiteral("1.200,00");
  f.saldoatualtitular = QStringLiteral("-3,50");
  // Pointers to members let one loop compare the same field of both records and name the one that
  // differs.
  for (const auto& [nome, ler] : std::initializer_list<std::pair<const char*, QString finance::FichaCaixa::*>>{
           {"descricao", &finance::FichaCaixa::descricao}, {"dataabertura", &finance::FichaCaixa::dataabertura},
           {"conta", &finance::FichaCaixa::conta}, {"saldoinicial", &finance::FichaCaixa::saldoinicial},
           {"saldoatual", &finance::FichaCaixa::saldoatual}, {"saldoatualtitular", &finance::FichaCaixa::saldoatualtitular},
           {"centrocusto", &finance::FichaCaixa::centrocusto}, {"obs", &finance::FichaCaixa::obs}})
    EXPECT_EQ(lida.*ler, f.*ler) << nome;
  EXPECT_TRUE(lida.padrao);

  // Padrão cleared is stored cleared; a date box that reads as no date stores none.
  ASSERT_EQ(regrava(codigo, [](auto& f) {
              f.padrao = false;
              f.dataabertura = QStringLiteral("hoje");
            }).recusa,
            RecusaCaixa::Nenhuma);
  EXPECT_FALSE(caixa(codigo).padrao);
  // The row held 05/01/2026 before this save, so an unreadable date replaces the old one with null
  // and does not leave it standing.
  EXPECT_TRUE(caixa(codigo).dataabertura.isNull());
  EXPECT_EQ(registros(), 1);
}

// Two values decide the target: the text in the code box and the code in hand. A box that is empty
// or reads 0 makes a new register; otherwise the row of the code in hand is updated, whatever
// digits the box shows, and if that row is gone a new one is made.
TEST_F(Caixas, WhichRowASaveWrites) {
  const qint64 sete = novo("SETE");
  const struct {
    const char* caso;
    const char* caixacodigo;
    // The code in hand, which the form keeps from its last load, apart from what the user may
    // since have typed in the box.
    qint64 codigocaixa;
    bool novo;
  } casos[] = {
      {"the register in hand, its code in the box", "7", sete, false},
      {"the register in hand, the box holding other digits", "99", sete, false},
      {"the box reading 0 after a load", "0", sete, true},
      {"an empty box after a load", "", sete, true},
      {"a register in hand that is no longer stored", "5", sete + 100, true},
  };
  for (const auto& c : casos) {
    finance::FichaCaixa f = ficha("ALTERADO");
    f.codigo = QString::fromLatin1(c.caixacodigo);
    const finance::ResultadoCaixa r = finance::gravacaixa(bnc(), f, c.codigocaixa, Empresa, true, std::nullopt);
    EXPECT_EQ(r.novo, c.novo) << c.caso;
    // Compares two booleans: an update must return the code of `sete`, and an insert must return
    // some other code.
    EXPECT_EQ(r.codigo == sete, !c.novo) << c.caso;
  }
  // Only the first two cases can have renamed this row, as the other three write rows of their
  // own.
  EXPECT_EQ(caixa(sete).descricao, QStringLiteral("ALTERADO"));
  // One register from the start plus one for each of the three cases marked new makes 4.
  EXPECT_EQ(registros(), 4);
}

// Closing is ruled by the date. The flag follows it at each save, and a ticked flag in the record
// refuses the save, so changing a closed register takes a record with the flag cleared.
TEST_F(Caixas, ClosingTakesARegisterOutOfTheChoicesAndThePostings) {
  const qint64 loja = novo("LOJA"), banco = novo("BANCO");
  ASSERT_EQ(regrava(banco, [](auto& f) {
              f.saldoatual = QStringLiteral("50");
              f.dataencerramento = QStringLiteral("28/02/2026");
              f.observacoesenc = QStringLiteral("conta encerrada");
            }).recusa,
            RecusaCaixa::Nenhuma);
  // The helper's record had Encerrado unticked, yet the row reads back as closed: the flag was
  // derived from the date. The balance of 50 typed in the same save is stored with the closing.
  finance::Caixa c = caixa(banco);
  EXPECT_EQ(c.dataencerramento, QDate(2026, 2, 28));
  EXPECT_TRUE(c.encerrado);
  // The chooser writes each entry as code, hyphen and description, the form autoriza later takes
  // apart.
  EXPECT_EQ(finance::listacaixas(bnc()), QStringList{QString::number(loja) + QStringLiteral("-LOJA")});

  // A posting to it is refused and moves none of its balances.
  posta(banco, "D1", 30, 0, finance::Lancamento::CaixaNaoCadastrado);
  // Had the posting gone through, 50 plus 30 would read 80 here.
  EXPECT_EQ(caixa(banco).saldoatual, db::Money::fromUnits(50));

  // Loaded, it shows Encerrado ticked, and that refuses the save; cleared,
  // the save goes through and the date keeps it closed.
  EXPECT_TRUE(finance::fichadocaixa(caixa(banco)).encerrado);
  // regrava loads the row first, so the record arrives with Encerrado already ticked although the
  // change touches only the holder.
  EXPECT_EQ(regrava(banco, [](auto& f) { f.titular = QStringLiteral("X"); }).recusa, RecusaCaixa::Encerrado);
  ASSERT_EQ(regrava(banco, [](auto& f) {
              f.encerrado = false;
              f.titular = QStringLiteral("BIA");
            }).recusa,
            RecusaCaixa::Nenhuma);
  EXPECT_EQ(caixa(banco).titular, QStringLiteral("BIA"));
  EXPECT_TRUE(caixa(banco).encerrado);
  // The date emptied as well reopens it.
  ASSERT_EQ(regrava(banco, [](auto& f) {
              f.encerrado = false;
              f.dataencerramento.clear();
            }).recusa,
            RecusaCaixa::Nenhuma);
  EXPECT_TRUE(caixa(banco).aberto());
  EXPECT_FALSE(caixa(banco).encerrado);
  // Reopened, the register is back in the chooser beside LOJA with no other step.
  EXPECT_EQ(finance::listacaixas(bnc()).size(), 2);

  // A register made with a closing date is made closed, Encerrado unticked.
  finance::FichaCaixa f = ficha("VELHO");
  f.dataencerramento = QStringLiteral("01/01/2026");
  EXPECT_TRUE(caixa(novo(f)).encerrado);
}

// The save works out for each balance whether the user typed over it by comparing the box with the
// value loaded. An untouched box must not write its stale figure back over the postings made in
// between.
TEST_F(Caixas, APostingMadeAfterTheLoadingIsKeptUnlessTheBalanceWasRetyped) {
  const qint64 loja = novo("LOJA");
  ASSERT_EQ(regrava(loja, [](auto& f) {
              f.saldoatual = QStringLiteral("100");
              f.saldoatualtitular = QStringLiteral("20");
            }).recusa,
            RecusaCaixa::Nenhuma);
  const finance::Caixa lido = caixa(loja);
  // Taken at the load and kept through the postings, these are the reference both comparisons
  // need: box against loaded, and stored against loaded.
  const finance::SaldosCarregados carregados{lido.saldoatual, lido.saldoatualtitular};
  finance::FichaCaixa f = finance::fichadocaixa(lido);
  posta(loja, "A1", 10, 0);  // the bank side, by another station
  posta(loja, "A2", 5, 1);   // the company side
  f.titular = QStringLiteral("ANA");
  // The record still says 100 and 20, equal to the loaded values, so neither counts as typed. The
  // stored figures stay: 100 plus 10 is 110, and 20 plus 5 is 25, while the holder is written.
  ASSERT_EQ(finance::gravacaixa(bnc(), f, loja, Empresa, true, carregados).recusa, RecusaCaixa::Nenhuma);
  EXPECT_EQ(caixa(loja).saldoatual, db::Money::fromUnits(110));
  EXPECT_EQ(caixa(loja).saldoatualtitular, db::Money::fromUnits(25));
  EXPECT_EQ(caixa(loja).titular, QStringLiteral("ANA"));

  // A balance typed over one the postings moved since the loading is
  // refused with nothing written; over the balance reloaded it is the
  // user's correction and is written.
  f.saldoatual = QStringLiteral("90");
  // A second changed field shows that the refusal covers the whole row: the holder must still read
  // ANA afterwards.
  f.titular = QStringLiteral("BIA");
  // The box says 90 against 100 loaded, so it was typed, and the row says 110 against 100 loaded,
  // so it moved. Both at once is the conflict that answers SaldoAlterado.
  EXPECT_EQ(finance::gravacaixa(bnc(), f, loja, Empresa, true, carregados).recusa, RecusaCaixa::SaldoAlterado);
  EXPECT_EQ(caixa(loja).saldoatual, db::Money::fromUnits(110));
  EXPECT_EQ(caixa(loja).titular, QStringLiteral("ANA"));
  // With a fresh load the reference is 110 and so is the row; nothing moved, and the typed 90 may
  // replace it.
  const finance::Caixa relido = caixa(loja);
  f = finance::fichadocaixa(relido);
  f.saldoatual = QStringLiteral("90");
  ASSERT_EQ(finance::gravacaixa(bnc(), f, loja, Empresa, true,
                                finance::SaldosCarregados{relido.saldoatual, relido.saldoatualtitular})
                .recusa,
            RecusaCaixa::Nenhuma);
  EXPECT_EQ(caixa(loja).saldoatual, db::Money::fromUnits(90));
  // The company side was not retyped in this save, so it stays at 25 while the bank side changes.
  EXPECT_EQ(caixa(loja).saldoatualtitular, db::Money::fromUnits(25));
}

TEST_F(Caixas, AFailedWriteLeavesTheRegisterAsItWas) {
  const qint64 loja = novo("LOJA");
  // Only UPDATE is refused, so the register made above is there and can still be read to see that
  // it kept its empty holder.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("caixas"), {QStringLiteral("UPDATE")});
  EXPECT_THROW(regrava(loja, [](auto& f) { f.titular = QStringLiteral("X"); }), platform::NumberedError);
  EXPECT_EQ(caixa(loja).titular, QString());
  EXPECT_EQ(registros(), 1);
}

// outraconta gives the account that is not the stored one: the second when the stored one equals
// the first, and the first in every other case. So a stored number the bank no longer has, 333
// against 111 and 222, gives 111.
TEST_F(Caixas, TheOtherAccountOfTheBank) {
  const struct {
    const char *conta1, *conta2, *guardada, *outra;
  } casos[] = {
      {"111", "222", "111", "222"}, {"111", "222", "222", "111"}, {"111", "", "111", ""},
      {"", "222", "222", ""},       {"111", "222", "333", "111"},
  };
  for (const auto& c : casos) {
    finance::Banco b;
    b.numeroconta = QString::fromLatin1(c.conta1);
    b.numeroconta2 = QString::fromLatin1(c.conta2);
    EXPECT_EQ(finance::outraconta(b, QString::fromLatin1(c.guardada)), QString::fromLatin1(c.outra))
        << c.conta1 << "/" << c.conta2 << " " << c.guardada;
  }
  // A typed null QVariant stores NULL in the second account; it must read back as an empty string.
  banco("001", "111", QVariant(QMetaType::fromType<QString>()));
  banco("237", "555", QStringLiteral("666"), Outra);
  // An empty filter means no restriction by company; companyFilter narrows both the list and the
  // reading of a single bank.
  const std::optional<finance::Banco> b = finance::lebanco(bnc1(), QStringLiteral("001"), {});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->abreviatura, QStringLiteral("BANCO 001"));
  EXPECT_EQ(b->numeroconta2, QString());
  EXPECT_EQ(finance::codigosbancos(bnc1(), {}).size(), 2);
  EXPECT_EQ(finance::codigosbancos(bnc1(), db::companyFilter(Empresa)), QStringList{QStringLiteral("001")});
  // Bank 237 exists but belongs to Outra, so under this company's filter it reads as absent.
  EXPECT_FALSE(finance::lebanco(bnc1(), QStringLiteral("237"), db::companyFilter(Empresa)));
}

// Authorisations restrict only users who have rows: no rows means every open register, any row
// means just those listed. Closed registers drop out of the chooser either way.
TEST_F(Caixas, UsersAreAuthorisedOncePerRegisterAndTheChooserFollowsThem) {
  const qint64 loja = novo("LOJA"), banco = novo("BANCO"), cofre = novo("COFRE");
  // Builds the same text the chooser shows, because autoriza takes the entry as displayed and not
  // a bare code.
  const auto entrada = [](qint64 c, const char* d) { return QString::number(c) + u'-' + QString::fromLatin1(d); };
  // Every user may choose every open register while nobody is authorised.
  EXPECT_EQ(finance::listacaixas(bnc()).size(), 3);

  // BANCO is authorised before COFRE, so it gets the lower id; the check on the first stored row
  // relies on that.
  EXPECT_EQ(finance::autoriza(bnc(), QStringLiteral("ANA"), entrada(banco, "BANCO")), finance::Autorizacao::Gravada);
  EXPECT_EQ(finance::autoriza(bnc(), QStringLiteral("ANA"), entrada(banco, "BANCO")), finance::Autorizacao::JaExistia);
  EXPECT_EQ(finance::autoriza(bnc(), QStringLiteral("ANA"), entrada(cofre, "COFRE")), finance::Autorizacao::Gravada);
  // Incomplete means an empty or blank user, an empty entry, or an entry with no code before a
  // hyphen, as in "LOJA". None of them may leave a row.
  for (const auto& [usuario, caixa] : {std::pair{"", "1-LOJA"}, {"ANA", ""}, {"ANA", "LOJA"}, {"  ", "1-LOJA"}})
    EXPECT_EQ(finance::autoriza(bnc(), QString::fromLatin1(usuario), QString::fromLatin1(caixa)),
              finance::Autorizacao::Incompleta)
        << usuario << "|" << caixa;
  // Of the calls so far only the two answered Gravada wrote anything; the repeated pair and the
  // four incomplete ones add nothing.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM autorizados"))), 2);
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT caixa FROM autorizados ORDER BY id LIMIT 1"))),
            QString::number(banco));

  // ANA sees only hers, open; the closed one leaves her list, and the
  // authorisation rows stay.
  EXPECT_EQ(finance::listacaixas(bnc()), (QStringList{entrada(banco, "BANCO"), entrada(cofre, "COFRE")}));
  // Closing goes through the ordinary save and does not touch the authorisations, which is why
  // ANA's row for COFRE is still counted below.
  ASSERT_EQ(regrava(cofre, [](auto& f) { f.dataencerramento = QStringLiteral("01/03/2026"); }).recusa, RecusaCaixa::Nenhuma);
  EXPECT_EQ(finance::listacaixas(bnc()), QStringList{entrada(banco, "BANCO")});
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM autorizados"))), 2);
  // Another user, without rows, sees every open register.
  security::usuario().usuariologado = QStringLiteral("BIA");
  // COFRE is missing for BIA because it is closed, not because ANA was authorised on it.
  EXPECT_EQ(finance::listacaixas(bnc()), (QStringList{entrada(loja, "LOJA"), entrada(banco, "BANCO")}));

  // Removed, ANA's authorisation no longer restricts her.
  security::usuario().usuariologado = QStringLiteral("ANA");
  // The table started empty and only two rows were written, so their ids are 1 and 2. Both must
  // go: with one left, ANA would still be restricted.
  for (const qint64 id : {1, 2}) finance::desautoriza(bnc(), id);
  // LOJA and BANCO; COFRE is still closed.
  EXPECT_EQ(finance::listacaixas(bnc()).size(), 2);
  // The list to authorise on holds every register, closed ones too.
  EXPECT_EQ(finance::caixasparaautorizar(bnc()), (QStringList{entrada(loja, "LOJA"), entrada(banco, "BANCO"), entrada(cofre, "COFRE")}));
}

// Two and eight stations authorising one user on one register, the first
// one's authorisation held open: the others wait for the pair's turn, find
// its row and write nothing, each told so; one row.
TEST_F(Caixas, StationsAuthorisingOnePairAtOnceLeaveOneRow) {
  const QString entrada = QString::number(novo("LOJA")) + QStringLiteral("-LOJA");
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    // A user of its own for each round: with the same name, the row left by the round of two would
    // make the first station of the round of eight get JaExistia.
    const QString usuario = QStringLiteral("USUARIO %1").arg(estacoes);
    // Atomic because the stations that add to it may be running at the same time.
    std::atomic<int> ditas{0};
    testsupport::comaprimeiraaberta(
        testDatabase(), estacoes, {QStringLiteral("BNC")},
        [&] { EXPECT_EQ(finance::autoriza(bnc(), usuario, entrada), finance::Autorizacao::Gravada); },
        [&](db::ConnectionSet& set, int) {
          // Each waiting station works through the connection of its own set; the fixture's bnc()
          // belongs to the one holding its authorisation open.
          if (finance::autoriza(set.get(QStringLiteral("BNC")), usuario, entrada) == finance::Autorizacao::JaExistia) ++ditas;
        });
    // Everyone but the first must be told the pair exists: 1 of 2 stations, then 7 of 8.
    EXPECT_EQ(ditas.load(), estacoes - 1);
    EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM autorizados WHERE autorizado = ?"), {usuario})), 1);
  }
}

// Pairs an earlier version stored twice: the schema update keeps the first
// row of each (its id), once; the index then refuses a second.
TEST_F(Caixas, PairsStoredTwiceBecomeOneAtTheUpdate) {
  const db::TableDef& t = db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("autorizados"));
  // The unique key has to go first, or the repeated pairs below could not be inserted at all.
  testsupport::semchaveunica(database(), t);
  // The rows get ids 1 to 5 in this order. Users are compared without regard to case, so row 2
  // repeats row 1, as does row 5; ids 1, 3 and 4 remain.
  const char* const pares[][2] = {{"ANA", "3"}, {"ana", "3"}, {"ANA", "4"}, {"BIA", "3"}, {"ANA", "3"}};
  for (const auto& [usuario, caixa] : pares)
    bnc().execute(QStringLiteral("INSERT INTO autorizados (autorizado, caixa) VALUES (?, ?)"),
                  {QString::fromLatin1(usuario), QString::fromLatin1(caixa)});
  // The second pass runs the update over a table already cleaned and must leave the same three
  // rows with the same ids.
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {&t});
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT id, autorizado || '/' || caixa FROM autorizados ORDER BY id"));
    QStringList l;
    for (int i = 0; i < rs.count(); ++i) l << db::toText(rs.valueAt(i, 0)) + u' ' + db::toText(rs.valueAt(i, 1));
    EXPECT_EQ(l, (QStringList{QStringLiteral("1 ANA/3"), QStringLiteral("3 ANA/4"), QStringLiteral("4 BIA/3")}));
  }
  // "Ana" with 4 differs from the kept row 3 only in case, so the restored index ignores case as
  // the clean-up does.
  EXPECT_THROW(bnc().execute(QStringLiteral("INSERT INTO autorizados (autorizado, caixa) VALUES ('Ana', '4')")), db::DbError);
}

// --- The form --------------------------------------------------------------

class TelaCaixas : public Caixas {
 protected:
  // The harness opens the form, types and clicks in it, and holds the scripted dialogs: a test
  // queues each expected message or question before the action that raises it.
  FormHarness h;
  // Null until abre() runs, so a test that needs data or settings at opening prepares them first
  // and touches the form afterwards.
  finance::replan* f = nullptr;

  void SetUp() override {
    Caixas::SetUp();
    finance::registerForms(ui::forms());
    // A fixed clock, because entering the opening date box fills in today's date and a test
    // compares it with 10/03/2026.
    h.clock().setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    // Stored with BIA before ANA, so that the user list coming out as ANA, BIA shows that the form
    // sorts it.
    key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("INSERT INTO SENHAS (nome) VALUES ('BIA'), ('ANA')"));
    // Gives bank 001 both accounts, 111 and 222, so that the two option buttons have something to
    // choose between.
    banco("001", "111", QStringLiteral("222"));
    testsupport::concede(QStringLiteral("replan"));
  }
  // The cast is unchecked and relies on the name "replan" being registered to this form class.
  void abre() { f = static_cast<finance::replan*>(&h.open(QStringLiteral("replan"))); }
  // Changing the rights rows alone is not enough while the form is open: the permissions are
  // loaded again so that its next action sees them. An empty Concessao puts back the right a test
  // took away.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("replan"), c);
    security::carregapermissoes(QStringLiteral("replan"));
  }
  // Lists the entries including the blank one that heads the form's combos, so a combo with two
  // registers counts 3.
  QStringList itens(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
};

TEST_F(TelaCaixas, OpensWithTheBanksUsersRegistersAndNoAuditRow) {
  const qint64 loja = novo("LOJA");
  // A register of another company, which must still be listed while there is only one company in
  // use.
  novo(ficha("OUTRA"), Outra);
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Criar Caixa"));
  EXPECT_EQ(itens(f->Combo1[0]), (QStringList{QString(), QStringLiteral("001")}));
  EXPECT_EQ(itens(f->Combo2), (QStringList{QString(), QStringLiteral("ANA"), QStringLiteral("BIA")}));
  EXPECT_EQ(itens(f->Combo3).size(), 3);
  EXPECT_EQ(f->codigocaixa, 0);
  EXPECT_EQ(f->Data1->recordset().count(), 2);  // one company: every register
  // Opening the form only reads, so the event log must stay empty.
  EXPECT_EQ(db::toInteger(key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos"))), 0);

  // Loading by code fills the boxes; a code of none says so and leaves 0.
  h.type(QStringLiteral("t(0)"), QString::number(loja) + QStringLiteral("abc"));
  // Leaving the box is what triggers the load. The letters typed after the code are dropped, so
  // the box ends up with the digits alone and the focus moves on to the description.
  h.leave();
  EXPECT_EQ(f->t[0]->text(), QString::number(loja));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("LOJA"));
  EXPECT_EQ(f->Combo1[0]->currentText(), QStringLiteral("001"));
  EXPECT_EQ(f->Label7[0]->text(), QStringLiteral("BANCO 001"));
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("PAULO"));
  EXPECT_EQ(f->codigocaixa, loja);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  // A code of no register is told beside the box, with no message box to
  // take the keys typed on: the description keeps what is typed.
  f->t[0]->setText(QStringLiteral("77"));
  // Called directly, so the text set above is looked up without passing through the keyboard.
  f->t_LostFocus(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->avisocodigo->text(), QStringLiteral("Não Cadastrado! Salvar cria um caixa novo."));
  // The box goes back to 0 together with the code in hand, so that a save now makes a new
  // register, as the notice says.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->codigocaixa, 0);
  f->t[0]->setText(QString::number(loja));
  f->t_LostFocus(0);
  // A successful load clears the notice; otherwise it would still announce a new register over one
  // that exists.
  EXPECT_TRUE(f->avisocodigo->text().isEmpty());
  f->t[0]->setText(QStringLiteral("77"));
  f->t_LostFocus(0);
  // An empty box empties the bank's contact and the account captions only.
  f->t[0]->clear();
  f->t_LostFocus(0);
  EXPECT_TRUE(f->Text1[0]->text().isEmpty());
  // The description loaded earlier survives both the unknown code and the emptied box.
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("LOJA"));
}

// A register's save the database refuses ("Criar Caixas"): told with its
// number and what failed, in the layer's words; the boxes stay as typed.
TEST_F(TelaCaixas, ASaveTheDatabaseRefusesIsToldWithWhatFailedAndKeepsTheBoxes) {
  abre();
  f->t[1]->setText(QStringLiteral("LOJA"));
  // Entry 0 is the blank, so 1 is bank 001. Setting the index does not replace leaving the combo,
  // which is what loads the bank and captions the two accounts.
  f->Combo1[0]->setCurrentIndex(1);
  f->Combo1_LostFocus(0);
  f->Option1[0]->setChecked(true);
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CAIXAS"));
  h.dialogs().expectMessage(QStringLiteral("recusou a gravação de CAIXAS"), ui::ScriptedDialogs::Contains);
  h.click(QStringLiteral("cmd"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The exact text depends on the database's error, so only its fixed opening is compared, and
  // defeitodoaviso checks the rest, returning an empty string when it finds nothing to object to.
  const QString aviso = h.dialogs().messages().last();
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("Erro na Linha: 0 Erro: "))) << aviso.toStdString();
  EXPECT_EQ(testsupport::defeitodoaviso(aviso), QString()) << aviso.toStdString();
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Criar Caixas"));
  EXPECT_EQ(registros(), 0);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("LOJA"));
}

// Follows one register through the whole form: two refusals, a first save, loading from the grid,
// a failed save, a second save over the same row, and a refusal for lack of right.
TEST_F(TelaCaixas, SavingFromTheBoxesAndLoadingFromTheList) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Digite a Descrição do Caixa!"));
  f->cmd_Click();
  // After the refusal the focus lands on the box that has to be filled.
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  f->t[1]->setText(QStringLiteral("LOJA"));
  h.dialogs().expectMessage(common::comcaminho(QStringLiteral("Selecione o Banco por Favor!"), common::caminhos::bancos()));
  f->cmd_Click();
  EXPECT_EQ(registros(), 0);
  f->Combo1[0]->setCurrentIndex(1);
  f->Combo1_LostFocus(0);
  EXPECT_EQ(f->Option1[0]->text(), QStringLiteral("111"));
  // The second option carries the bank's other account, so 222 must be stored; the first, 111,
  // would not show whether the choice counts.
  f->Option1[1]->setChecked(true);
  f->m[1]->setText(QStringLiteral("15,5"));
  f->t[5]->setText(QStringLiteral("hoje"));  // no date: the register stays open
  h.click(QStringLiteral("cmd"));
  ASSERT_EQ(registros(), 1);
  EXPECT_TRUE(f->t[1]->text().isEmpty());  // cleared for the next one
  EXPECT_EQ(f->m[3]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->Data1->recordset().count(), 1);
  // No condition is needed, as this is the only register stored.
  const qint64 codigo = db::toInteger(bnc().scalar(QStringLiteral("SELECT codigo FROM caixas")));
  // The new register can be authorised without opening the form again.
  EXPECT_EQ(itens(f->Combo3), (QStringList{QString(), QString::number(codigo) + QStringLiteral("-LOJA")}));
  EXPECT_EQ(caixa(codigo).conta, QStringLiteral("222"));
  EXPECT_EQ(caixa(codigo).saldoatualtitular, db::Money::fromCents(1550));
  EXPECT_TRUE(caixa(codigo).aberto());

  // From the list, with the right to consult; the stored account is the
  // first choice and the bank's other one the second.
  direitos(testsupport::Concessao().consultar(false));
  // The double click loads the grid's current row, so it is chosen first. The right to consult is
  // tested at that moment, which lets the same row be refused and then loaded.
  f->DBGrid1->setRow(0);
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Consultar!"));
  f->DBGrid1_DblClick();
  direitos({});
  f->DBGrid1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QString::number(codigo));
  EXPECT_EQ(f->codigocaixa, codigo);
  // The order is swapped against the bank's own: the stored 222 comes first and is ticked, and
  // outraconta supplies 111 for the second. Saving without touching the options keeps the account.
  EXPECT_EQ(f->Option1[0]->text(), QStringLiteral("222"));
  EXPECT_TRUE(f->Option1[0]->isChecked());
  EXPECT_EQ(f->Option1[1]->text(), QStringLiteral("111"));
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("15,50"));
  // Entering the opening date puts today's date in it, which the save stores.
  f->t_GotFocus(2);
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("10/03/2026"));
  f->m[0]->setText(QStringLiteral("dez"));
  h.dialogs().expectMessage(QStringLiteral("Erro na Linha: 0 Erro: 13 - Tipos incompatíveis"));
  f->cmd_Click();
  // The date was already in its box when the amount failed to convert, so a null here shows that
  // no part of the save was written.
  EXPECT_TRUE(caixa(codigo).dataabertura.isNull());
  f->m[0]->setText(QStringLiteral("0"));
  // The menu action leads to the same save as the button.
  f->salvar->trigger();
  EXPECT_EQ(caixa(codigo).dataabertura, QDate(2026, 3, 10));
  // Still one register: loading from the grid put its code in hand, so both later saves aimed at
  // that row.
  EXPECT_EQ(registros(), 1);

  direitos(testsupport::Concessao().gravar(false));
  f->t[1]->setText(QStringLiteral("X"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  f->cmd_Click();
}

// A register the form loaded writes only what its user changed: another
// station's change to another field and this station's posting are kept
// without a question; the same field changed both ways is asked about, and
// No shows it as stored.
TEST_F(TelaCaixas, ASaveWritesOnlyWhatItsUserChangedOfTheRegisterItLoaded) {
  const qint64 loja = novo("LOJA");
  abre();
  // Each load gives the form a new reference to compare with. The ASSERT leaves only the lambda,
  // not the test.
  const auto carrega = [&] {
    f->t[0]->setText(QString::number(loja));
    f->t_LostFocus(0);
    ASSERT_EQ(f->codigocaixa, loja);
  };
  const auto outraestacao = [&](const char* sql) {
    // The write uses this test's connection but is made to count as another station's, which a
    // later save must tell from its own changes. The statements need no condition because one
    // register exists.
    testregistros::comooutraestacao([&] { bnc().execute(QString::fromUtf8(sql)); });
  };
  carrega();
  outraestacao("UPDATE caixas SET titular = 'JOSE'");
  posta(loja, "A1", 10, 0);  // this station's posting moves the balance
  f->t[1]->setText(QStringLiteral("LOJA CENTRO"));
  f->cmd_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(caixa(loja).descricao, QStringLiteral("LOJA CENTRO"));
  EXPECT_EQ(caixa(loja).titular, QStringLiteral("JOSE"));
  // The box still showed the loaded 0, so it was not taken as typed and the posting's 10 stands.
  EXPECT_EQ(caixa(loja).saldoatual, db::Money::fromUnits(10));

  // The reload brings in JOSE and MATRIZ's predecessor, LOJA CENTRO, as the new reference, so that
  // only the description can conflict next.
  carrega();
  outraestacao("UPDATE caixas SET Descricao = 'MATRIZ'");
  f->t[1]->setText(QStringLiteral("FILIAL"));
  // Stored MATRIZ and typed FILIAL both differ from the loaded LOJA CENTRO, so the question must
  // name that field. Answering No gives up FILIAL and brings the stored text into the box.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Descrição."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->cmd_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(caixa(loja).descricao, QStringLiteral("MATRIZ"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("MATRIZ"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("JOSE"));
}

TEST_F(TelaCaixas, SeveralCompaniesSeeTheirOwnRegistersAndBanks) {
  // Set before the form opens, because the bank combo and the register grid are checked as they
  // stand after the opening.
  common::empresa().numeroempresas = 2;
  const qint64 nossa = novo("NOSSA");
  const qint64 deles = novo(ficha("DELES"), Outra);
  banco("237", "555", QStringLiteral("666"), Outra);
  abre();
  EXPECT_EQ(itens(f->Combo1[0]), (QStringList{QString(), QStringLiteral("001")}));
  EXPECT_EQ(f->Data1->recordset().count(), 1);
  EXPECT_EQ(itens(f->Combo3).size(), 3);  // to authorise on: every company's
  f->t[0]->setText(QString::number(deles));
  f->t_LostFocus(0);
  // The register exists, but under another company's CNPJ, and by code it is treated just like one
  // that does not.
  EXPECT_EQ(f->avisocodigo->text(), QStringLiteral("Não Cadastrado! Salvar cria um caixa novo."));
  f->t[0]->setText(QString::number(nossa));
  f->t_LostFocus(0);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("NOSSA"));
}

// Walks the authorisation half of the form. The form keeps its own list of pairs in Data2, and
// what a click does depends on whether the pair is in that list, only in the database, or in
// neither.
TEST_F(TelaCaixas, AuthorisingAndRemovingUsers) {
  const qint64 loja = novo("LOJA");
  abre();
  f->Combo2->setCurrentText(QStringLiteral("BIA"));
  // Entry 0 is the blank; 1 is LOJA, the only register.
  f->Combo3->setCurrentIndex(1);
  // Authorising is a save.
  direitos(testsupport::Concessao().gravar(false));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  h.click(QStringLiteral("Command1"));
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM autorizados"))), 0);
  direitos({});
  // The second click finds the pair already in the list and does nothing, so no message is queued
  // for it.
  for (int vez = 0; vez < 2; ++vez) h.click(QStringLiteral("Command1"));
  ASSERT_EQ(f->Data2->recordset().count(), 1);
  // Column 2 holds the register's code alone, without the description shown in the combo.
  EXPECT_EQ(db::toText(f->Data2->recordset().valueAt(0, 2)), QString::number(loja));

  // A pair another station authorised after the list was read: told,
  // nothing written again; one the list shows is passed over in silence.
  bnc().execute(QStringLiteral("INSERT INTO autorizados (autorizado, caixa) VALUES ('ANA', ?)"), {QString::number(loja)});
  // The row was inserted past the form, so its list still lacks ANA; that gap is what makes the
  // next click reach the database and be told.
  f->Combo2->setCurrentText(QStringLiteral("ANA"));
  h.dialogs().expectMessage(QStringLiteral("O usuário ANA já tinha sido autorizado no caixa %1-LOJA por outra estação ou outra "
                                           "tela desta, enquanto esta autorização era gravada: nada foi gravado de novo.")
                                .arg(loja));
  h.click(QStringLiteral("Command1"));
  // The first click also refreshed the list, so this one is passed over in silence.
  h.click(QStringLiteral("Command1"));
  ASSERT_EQ(f->Data2->recordset().count(), 2);
  // Deleted past the form too, so Data2 is read again by hand; row 0 of the grid is then BIA's
  // pair, the only one left.
  bnc().execute(QStringLiteral("DELETE FROM autorizados WHERE autorizado = 'ANA'"));
  finance::mostraautorizados(*f->Data2, true);

  f->DataGrid1->setRow(0);
  // The question comes before the right is tested: No ends it there, and only a Yes without the
  // right brings the refusal.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f->DataGrid1_DblClick();
  direitos(testsupport::Concessao().excluir(false));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Excluir!"));
  f->DataGrid1_DblClick();
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM autorizados"))), 1);
  direitos({});
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  f->DataGrid1_DblClick();
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM autorizados"))), 0);
  // The grid is emptied along with the table, so the removal refreshes the list on screen.
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 0);
}

}  // namespace
