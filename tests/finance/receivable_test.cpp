// The receivable titles and the receivable form: a title's loading onto
// the form (registers, paid and overdue, balances, salesman, purpose,
// charges), the code offered to a new title, the charges, the note
// lookup, the client's titles and the history, and the form's opening,
// hand-over, search and report boxes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/cash_registers_record.h"
#include "finance/contasr/contasr.h"
#include "finance/forms.h"
#include "finance/receivable_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;
using Colunas = std::vector<std::pair<const char*, QVariant>>;

// Titles made without an explicit company belong to Empresa, which is also the signed-in company.
// Rows under Outra are there to show what a company filter leaves out.
const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");

// An amount as a column value.
QVariant valor(double v) { return QVariant::fromValue(Money::fromDouble(v)); }

// Gives each test a database with the three schemas and short ways to write a title or a register
// and to read a title back. The helpers pass an empty filter to the record functions, so a test
// that is about companies calls those functions itself with db::companyFilter.
class Titulos : public testsupport::DbTest {
 protected:
  // The base fixture runs first, then the schemas, and only then the shared session objects. Those
  // objects are reached by reference and changed in place. The user ANA set here is the name that
  // the row in autorizados must carry for the form's list of registers to be narrowed.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // The second connection holds CADASTRO DE POSTOS, from which some titles take their client's
  // name.
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  // A title of the company with the columns given; the rest null.
  void titulo(const QString& codigo, const Colunas& colunas = {}, const QVariant& cnpj = Empresa) {
    // The code and the company always come first, and each further column adds one name and one
    // value together, so both lists stay in step. With PAGO alone the statement becomes (CODIGO,
    // cnpj, [PAGO]) VALUES (?,?,?).
    QStringList nomes{QStringLiteral("CODIGO"), QStringLiteral("cnpj")};
    db::Params valores{codigo, cnpj};
    for (const auto& [nome, valor] : colunas) {
      // The brackets are needed because many column names hold spaces, such as DATA DO PAGAMENTO.
      nomes << QStringLiteral("[%1]").arg(QString::fromUtf8(nome));
      valores << valor;
    }
    // Names are written into the SQL text and only values are bound, so the column names passed in
    // must be literals of the test. The list of question marks is built from the number of names.
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (%1) VALUES (%2)")
                      .arg(nomes.join(QStringLiteral(", ")), QStringList(nomes.size(), QStringLiteral("?")).join(u',')),
                  valores);
  }
  // A register saved by its record: its code.
  qint64 caixa(const char* descricao, const char* conta, const char* custo, const char* encerramento = "") {
    // The register goes through gravacaixa instead of a plain INSERT, and the caller gets the code
    // which that save returns. Tests must use the returned number and not assume one. An empty
    // encerramento makes an open register, a date makes a closed one.
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QString::fromUtf8(descricao);
    f.banco = QStringLiteral("341");
    f.conta = QString::fromUtf8(conta);
    f.centrocusto = QString::fromUtf8(custo);
    f.dataencerramento = QString::fromUtf8(encerramento);
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    return finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt).codigo;
  }
  // The optional is dereferenced without a check, so the code must already have been stored by the
  // test.
  finance::Titulo le(const QString& codigo) { return *finance::letitulo(bnc(), codigo, {}); }
  // The loading function takes the state the screen had before, because some boxes keep what they
  // held. The default rates are percentages: 0.33 a day for interest and 2 for the fine. They show
  // in the result only when the title has days late and a payment date.
  finance::TelaTitulo carrega(const QString& codigo, const finance::TelaAntes& antes, double mora = 0.33, double multa = 2) {
    return finance::preenchconta(bnc(), bnc5(), le(codigo), antes, {}, mora, multa);
  }
};

// Two open registers and a closed one, listed as the form lists them.
class Carga : public Titulos {
 protected:
  // The codes come from the save and are used both as the CAIXA column's text and in the list
  // entries. The closed register has a code but no entry in the list.
  qint64 loja = 0, banco = 0, fechado = 0;
  finance::TelaAntes antes;
  void SetUp() override {
    Titulos::SetUp();
    loja = caixa("LOJA", "1111", "3.1");
    // LOJA is saved before BANCO, so LOJA is entry 0 and BANCO entry 1. The expected indices in
    // the tests below rest on this order.
    banco = caixa("BANCO", "2222", "3.2");
    fechado = caixa("VELHO", "3333", "3.3", "31/01/2026");
    // The list is read after all three saves, so the absence of VELHO comes from its closing date
    // and not from the order of the steps.
    antes.caixas = finance::listacaixas(bnc());
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with indices
    // that mean another register.
    ASSERT_EQ(antes.caixas, (QStringList{QStringLiteral("%1-LOJA").arg(loja), QStringLiteral("%1-BANCO").arg(banco)}));
  }
};

// The company is passed as a null value as well, so the row holds nothing but its code and every
// expectation here is a default.
TEST_F(Carga, AnAllNullTitleShowsTheFirstRegisterZeroAmountsAndTheDefaults) {
  titulo(QStringLiteral("00001"), {}, QVariant());
  const finance::TelaTitulo r = carrega(QStringLiteral("00001"), antes);
  const finance::FichaTitulo& f = r.ficha;
  EXPECT_EQ(r.caixaindice, 0);
  EXPECT_TRUE(r.caixahabilitado);
  EXPECT_FALSE(r.caixanaocadastrado);
  for (const QString* m : {&f.totalnota, &f.parcela, &f.desconto, &f.mora, &f.multa, &f.totalmora, &f.dinheiro, &f.totalapagar,
                           &f.cheque, &f.comissao})
    EXPECT_EQ(*m, QStringLiteral("0,00"));
  EXPECT_FALSE(r.pago);
  EXPECT_FALSE(r.vencido);
  EXPECT_FALSE(r.baixado);
  EXPECT_EQ(r.databaixa, QString());
  EXPECT_TRUE(r.saldoempresa);
  EXPECT_EQ(r.label5, QString());
  EXPECT_EQ(r.label6, QString());
  EXPECT_FALSE(r.label6visivel);
  EXPECT_FALSE(r.pagamentoparcial);
  EXPECT_TRUE(r.pagamentohabilitado);
  // The field is an optional: true enables the salesman's box, while an empty optional gives no
  // instruction about it. The latter comes with a title that has a salesman's code.
  EXPECT_EQ(r.vendedorhabilitado, std::optional<bool>(true));
  EXPECT_EQ(f.codigovendedor, QString());
  EXPECT_EQ(r.finalidadeindice, 0);
  EXPECT_EQ(f.atrasos, QStringLiteral("0"));
  // No client code gives no name at all, which is not the same as an empty name. The test of dates
  // and amounts below shows all three outcomes.
  EXPECT_EQ(r.nomecliente, std::nullopt);
  // The list's reaction to its first entry; the title's bank then replaces
  // the register's.
  EXPECT_EQ(f.contacaixa, QStringLiteral("1111"));
  // The account 1111 and the cost centre 3.1 are those saved for LOJA. Its bank was saved as 341,
  // yet the box ends empty because the title's own null bank is put in afterwards.
  EXPECT_EQ(f.centrocusto, QStringLiteral("3.1"));
  EXPECT_EQ(f.bancocaixa, QString());
  for (const QString* s : {&f.datalancamento, &f.dataemissao, &f.datavencimento, &f.datapagamento, &f.bompara, &f.titulo,
                           &f.numeronota, &f.observacoes})
    EXPECT_EQ(*s, QString());
}

TEST_F(Carga, TheTitlesRegisterIsFoundOrRefusedAndAPaidTitleKeepsIt) {
  // Each row gives the title's register and paid flag, the list index before loading (-1 for
  // none), and the index, flags and two boxes expected after it. A closed register is treated like
  // an unknown one, since neither is in the list: the first entry is taken and the register is
  // flagged as not registered.
  const struct {
    const char* caso;
    QVariant caixa;
    bool pago;
    int antes;
    int indice;
    bool habilitado;
    bool naocadastrado;
    const char* conta;
    const char* custo;
  } casos[] = {
      {"the second register, paid", QString::number(banco), true, -1, 1, false, false, "2222", "3.2"},
      {"the second register, open", QString::number(banco), false, -1, 1, true, false, "2222", "3.2"},
      {"a closed register: the first entry", QString::number(fechado), false, 1, 0, true, true, "1111", "3.1"},
      {"an unknown register: the first entry", QStringLiteral("99"), false, -1, 0, true, true, "1111", "3.1"},
      {"register 0 leaves the list", QStringLiteral("0"), false, 1, 1, true, false, "antes", "9.9"},
      {"no register: the first entry", QVariant(), false, 1, 0, true, false, "1111", "3.1"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Codes must differ within a company and the rows of earlier cases stay in the table, so each
    // case gets its own: 00001, 00002 and so on.
    const QString codigo = QString::number(++n).rightJustified(5, u'0');
    // Every title stores the cost centre 9.9. It survives only for register 0, where no list entry
    // is chosen; in the other cases the chosen register's 3.1 or 3.2 replaces it.
    titulo(codigo, {{"CAIXA", c.caixa}, {"PAGO", c.pago}, {"CENTRO DE CUSTO", QStringLiteral("9.9")}});
    // A copy is changed for each case, so the index and the marker text do not reach the fixture's
    // own state.
    finance::TelaAntes a = antes;
    a.caixaindice = c.antes;
    // The word is a marker. It is still in the account box after loading only if no register was
    // applied, as with register 0, where index 1 also stays.
    a.contacaixa = QStringLiteral("antes");
    const finance::TelaTitulo r = carrega(codigo, a);
    EXPECT_EQ(r.caixaindice, c.indice);
    EXPECT_EQ(r.caixahabilitado, c.habilitado);
    EXPECT_EQ(r.caixanaocadastrado, c.naocadastrado);
    EXPECT_EQ(r.ficha.contacaixa, QString::fromLatin1(c.conta));
    EXPECT_EQ(r.ficha.centrocusto, QString::fromLatin1(c.custo));
  }
}

TEST_F(Carga, PaidStateBalanceSalesmanAndPurposeFollowTheRow) {
  // The unpaid row shows that a stored bank balance and a partial flag count only for a paid
  // title. A paid title with no balance stored reads as the bank's, so null and 0 come out alike
  // there.
  const struct {
    const char* caso;
    Colunas colunas;
    bool saldoempresa;
    const char* label5;
    const char* label6;
    bool parcial;
    const char* vendedor;
    // A real salesman's code yields no instruction, while a code of blanks or a null one yields
    // true. Blanks also still show the salesman's name in label14, whereas a null code leaves that
    // label empty.
    std::optional<bool> vendedorhabilitado;
    const char* label14;
    int finalidade;
  } casos[] = {
      {"paid, company balance, partly, with its difference title",
       {{"PAGO", true}, {"saldo empresa", 1}, {"PARCIAL", true}, {"gerou nova", true}, {"numero nova", QStringLiteral("123/A")},
        {"CODIGO DO VENDEDOR", QStringLiteral("00007")}, {"VENDEDOR", QStringLiteral("JOAO")}, {"finalidade", QStringLiteral("Permuta")}},
       true, "Conta Paga Parcialmente", "Diferença: 123/A", true, "00007", std::nullopt, "JOAO", 5},
      {"paid, bank balance, a difference without its code",
       {{"PAGO", true}, {"saldo empresa", 0}, {"gerou nova", true}, {"CODIGO DO VENDEDOR", QStringLiteral("   ")},
        {"VENDEDOR", QStringLiteral("JOAO")}, {"finalidade", QStringLiteral("Outros!")}},
       false, "", "", false, "", true, "JOAO", 10},
      {"paid, no balance stored", {{"PAGO", true}, {"VENDEDOR", QStringLiteral("JOAO")}}, false, "", "", false, "", true, "", 0},
      {"unpaid, bank balance stored: the company's", {{"PAGO", false}, {"saldo empresa", 0}, {"PARCIAL", true}}, true, "", "", false,
       "", true, "", 0},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString codigo = QString::number(++n).rightJustified(5, u'0');
    titulo(codigo, c.colunas);
    const finance::TelaTitulo r = carrega(codigo, antes);
    EXPECT_EQ(r.saldoempresa, c.saldoempresa);
    EXPECT_EQ(r.label5, QString::fromUtf8(c.label5));
    EXPECT_EQ(r.label6, QString::fromUtf8(c.label6));
    // The label is shown exactly when it has text. A title flagged as having generated a
    // difference but without the number of the new title therefore shows nothing.
    EXPECT_EQ(r.label6visivel, !r.label6.isEmpty());
    EXPECT_EQ(r.pagamentoparcial, c.parcial);
    EXPECT_EQ(r.ficha.codigovendedor, QString::fromLatin1(c.vendedor));
    EXPECT_EQ(r.vendedorhabilitado, c.vendedorhabilitado);
    EXPECT_EQ(r.label14, QString::fromLatin1(c.label14));
    EXPECT_EQ(r.finalidadeindice, c.finalidade);
  }
}

TEST_F(Carga, DatesAmountsAndTheClientShowAsTheBoxesHoldThem) {
  testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("CLIENTE QUARENTA E DOIS"));
  // The same client code is given a different name on each connection, so the name that comes back
  // tells which table was read.
  bnc5().execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00042', 'POSTO 42')"));
  titulo(QStringLiteral("00001"), {{"DATA LANCAMENTO", QDateTime(QDate(2024, 3, 5), QTime(10, 0))},
                                   {"DATA VENCIMENTO", QDateTime(QDate(2025, 3, 10), QTime(14, 30))},
                                   {"DATA DO PAGAMENTO", QDateTime(QDate(2025, 3, 12), QTime(0, 0))},
                                   {"CODIGO CLIENTE", QStringLiteral("00042")},
                                   {"TOTAL DA MORA", valor(7.5)},
                                   {"VALOR DA MULTA", valor(20)},
                                   {"VALOR DESTA PARCELA", valor(1262.103)},
                                   {"baixado", true},
                                   {"databaixa", QDateTime(QDate(2025, 3, 14), QTime(0, 0))}});
  // This title names the same client as 00001 but takes the name from the second connection. Only
  // the title's code differs in a way that could decide it.
  titulo(QStringLiteral("12PD"), {{"CODIGO CLIENTE", QStringLiteral("00042")}});
  // Titles an earlier version stored naming a client not registered.
  testsupport::comoantes(database(), [&] {
    titulo(QStringLiteral("00002"), {{"CODIGO CLIENTE", QStringLiteral("00043")}});
    titulo(QStringLiteral("00003"), {{"CODIGO CLIENTE", QStringLiteral("42")}});
  });

  const finance::TelaTitulo r = carrega(QStringLiteral("00001"), antes);
  EXPECT_EQ(r.ficha.datalancamento, QStringLiteral("05/03/2024"));
  // The due date keeps its time of 14:30, while the entry date above, stored with 10:00, shows the
  // day alone.
  EXPECT_EQ(r.ficha.datavencimento, QStringLiteral("10/03/2025 14:30:00"));
  EXPECT_EQ(r.ficha.datapagamento, QStringLiteral("12/03/2025"));
  // The payment date is what disables the payment here, since the row sets no PAGO column.
  EXPECT_FALSE(r.pagamentohabilitado);
  EXPECT_EQ(r.ficha.totalmora, QStringLiteral("7,50"));
  EXPECT_EQ(r.ficha.multa, QStringLiteral("20,00"));
  // An amount finer than a cent shows four decimal places: 1262.103 becomes 1.262,1030, while 20
  // stays 20,00.
  EXPECT_EQ(r.ficha.parcela, QStringLiteral("1.262,1030"));
  EXPECT_TRUE(r.baixado);
  EXPECT_EQ(r.databaixa, QStringLiteral("14/03/2025"));
  EXPECT_EQ(r.nomecliente, QStringLiteral("CLIENTE QUARENTA E DOIS"));
  EXPECT_EQ(carrega(QStringLiteral("12PD"), antes).nomecliente, QStringLiteral("POSTO 42"));
  // A five-digit code that is not registered gives an empty name. The short code 42 in the next
  // check gives no name at all and is not padded to find client 00042.
  EXPECT_EQ(carrega(QStringLiteral("00002"), antes).nomecliente, QString());
  EXPECT_EQ(carrega(QStringLiteral("00003"), antes).nomecliente, std::nullopt);
}

// A title with days late recomputes its charges at today's rates when it
// has a payment date, and keeps its stored total to pay.
TEST_F(Carga, DaysLateRecomputeTheChargesOfAPaidTitleAndKeepTheTotal) {
  // The stored charges differ from what the rates give, so the result shows which were used. The
  // stored charges would lead to 1000 + 10 + 5 = 1015, so a total of 1053 cannot have been rebuilt
  // from them.
  const Colunas comum{{"VALOR DESTA PARCELA", valor(1000)}, {"ATRASOS EM DIAS", 10},
                      {"VALOR DA MORA", valor(1)},           {"TOTAL DA MORA", valor(10)},
                      {"VALOR DA MULTA", valor(5)},          {"VALOR TOTAL A PAGAR", valor(1053)}};
  Colunas pago = comum;
  pago.push_back({"DATA DO PAGAMENTO", QDateTime(QDate(2025, 3, 20), QTime(0, 0))});
  titulo(QStringLiteral("00001"), pago);
  titulo(QStringLiteral("00002"), comum);
  const finance::FichaTitulo f = carrega(QStringLiteral("00001"), antes).ficha;
  // 0.33 % of 1000 is 3.30 a day, ten days make 33.00, and 2 % of 1000 is 20.00. These replace the
  // stored 1, 10 and 5.
  EXPECT_EQ(f.mora, QStringLiteral("3,30"));
  EXPECT_EQ(f.totalmora, QStringLiteral("33,00"));
  EXPECT_EQ(f.multa, QStringLiteral("20,00"));
  EXPECT_EQ(f.totalapagar, QStringLiteral("1.053,00"));
  EXPECT_EQ(f.atrasos, QStringLiteral("10"));
  // Days late alone are not enough: without a payment date the stored charges are shown as they
  // are.
  const finance::FichaTitulo semdata = carrega(QStringLiteral("00002"), antes).ficha;
  EXPECT_EQ(semdata.mora, QStringLiteral("1,00"));
  EXPECT_EQ(semdata.totalmora, QStringLiteral("10,00"));
  EXPECT_EQ(semdata.multa, QStringLiteral("5,00"));
}

TEST_F(Titulos, ChargesAreSimpleInterestAndAFineKeptToFourPlacesHalfToEven) {
  // The arguments are the instalment, the days late, the daily interest rate and the fine rate,
  // both rates in percent. The fine does not depend on the number of days.
  const finance::Encargos e = finance::calculaencargos(Money::fromUnits(1000), 10, 0.33, 2);
  EXPECT_EQ(e.mora, Money::fromDouble(3.3));
  EXPECT_EQ(e.totalmora, Money::fromUnits(33));
  EXPECT_EQ(e.multa, Money::fromUnits(20));
  EXPECT_EQ(finance::totalapagar(Money::fromUnits(1000), Money(), e.multa, e.totalmora), Money::fromUnits(1053));
  // 2,50 at 0,33 %: 0,00825 a day, a half kept to even.
  EXPECT_EQ(finance::calculaencargos(Money::fromDouble(2.5), 1, 0.33, 0).mora, Money::fromRaw(82));
  // 1,15 at 0,5 %: exactly 0,00575, kept to even 0,0058 (the product in
  // floating point reads 0,0057499...); three days 0,01725, to 0,0172.
  const finance::Encargos meio = finance::calculaencargos(Money::fromCents(115), 3, 0.5, 0.5);
  EXPECT_EQ(meio.mora, Money::fromRaw(58));
  // The total is rounded once, from the exact daily interest. Three times the rounded 58 would
  // give 174, while 3 x 57.5 = 172.5 goes to the even 172.
  EXPECT_EQ(meio.totalmora, Money::fromRaw(172));
  EXPECT_EQ(meio.multa, Money::fromRaw(58));
  // The discount is taken off and the fine and the interest are added: 100 - 10 + 2 + 3 = 95.
  EXPECT_EQ(finance::totalapagar(Money::fromUnits(100), Money::fromUnits(10), Money::fromUnits(2), Money::fromUnits(3)),
            Money::fromUnits(95));
}

TEST_F(Titulos, ANewTitleIsOfferedTheNextFreeCodeOfItsCompany) {
  // The highest code is found by number, not by text: with 9 and 10 stored, text order would put 9
  // last and offer 10 again. Codes with a slash or letters are passed over, so PD900 does not push
  // the offer to 901. The offer is padded to five digits but may grow past them, as after 99999.
  const struct {
    const char* caso;
    QStringList codigos;
    const char* proposto;
  } casos[] = {
      {"no title", {}, "00001"},
      {"after 99999", {QStringLiteral("99999")}, "100000"},
      {"after 00099", {QStringLiteral("00099")}, "00100"},
      {"9 and 10 stored", {QStringLiteral("9"), QStringLiteral("10")}, "00011"},
      {"note titles and letters pass", {QStringLiteral("00041"), QStringLiteral("123/1NFE"), QStringLiteral("PD900")}, "00042"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The table is emptied before each case, so only that case's codes count. The rows of the last
    // case remain after the loop, and the check of 00042 below needs its 00041.
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    for (const QString& codigo : c.codigos) titulo(codigo);
    EXPECT_EQ(finance::proximocodigo(bnc(), {}), QString::fromLatin1(c.proposto));
  }
  // Another company's codes count for that company only.
  titulo(QStringLiteral("00500"), {}, Outra);
  // Without the filter the stored 00500 would be the highest code. With it, Empresa still
  // continues from 00041.
  EXPECT_EQ(finance::proximocodigo(bnc(), db::companyFilter(Empresa)), QStringLiteral("00042"));
  EXPECT_EQ(finance::proximocodigo(bnc(), db::companyFilter(Outra)), QStringLiteral("00501"));
}

TEST_F(Titulos, TheNoteFindsItsFirstInstalmentAndTheClientListsItsTitles) {
  // The client is put in place before any title names it.
  testsupport::clientenomeado(QStringLiteral("00042"));
  titulo(QStringLiteral("123/1NFE"), {{"NUMERO DA NOTA", QStringLiteral("123")}, {"CODIGO CLIENTE", QStringLiteral("00042")},
                                      {"DATA LANCAMENTO", QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
                                      {"DATA VENCIMENTO", QDateTime(QDate(2025, 4, 1), QTime(0, 0))},
                                      {"VALOR DESTA PARCELA", valor(50.5)}, {"VENDEDOR", QStringLiteral("João Silva")}});
  titulo(QStringLiteral("123/2NFE"), {{"NUMERO DA NOTA", QStringLiteral("123")}, {"CODIGO CLIENTE", QStringLiteral("00042")}});
  // The other company may hold the same code, and this row must not turn up in the client's list
  // for Empresa further down.
  titulo(QStringLiteral("123/1NFE"), {{"NUMERO DA NOTA", QStringLiteral("123")}, {"CODIGO CLIENTE", QStringLiteral("00042")}},
         Outra);
  EXPECT_EQ(finance::titulodanota(bnc(), QStringLiteral("123"), {})->codigo, QStringLiteral("123/1NFE"));
  EXPECT_EQ(finance::titulodanota(bnc(), QStringLiteral("124"), {}), std::nullopt);
  // Within the company in hand: another company's title of the number,
  // entered first, is not shown; of the company's notes of the number of
  // two kinds, the first entered.
  titulo(QStringLiteral("124/1"), {{"NUMERO DA NOTA", QStringLiteral("124")}}, Outra);
  // The NFE title is entered before 124/1 although it sorts after it as text, so the expected
  // result shows that order of entry decides.
  titulo(QStringLiteral("124/1NFE"), {{"NUMERO DA NOTA", QStringLiteral("124")}});
  titulo(QStringLiteral("124/1"), {{"NUMERO DA NOTA", QStringLiteral("124")}});
  EXPECT_EQ(finance::titulodanota(bnc(), QStringLiteral("124"), db::companyFilter(Empresa))->codigo, QStringLiteral("124/1NFE"));
  // The company is compared and not the code, because both companies hold a title 124/1.
  EXPECT_EQ(finance::titulodanota(bnc(), QStringLiteral("124"), db::companyFilter(Outra))->cnpj, Outra);

  const std::vector<finance::LinhaTitulo> linhas =
      finance::titulosdocliente(bnc(), QStringLiteral("00042"), db::companyFilter(Empresa));
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].codigo, QStringLiteral("123/1NFE"));
  // The columns are the entry date, the due date, the instalment and the salesman. The salesman's
  // name comes back in lower case, accent included.
  EXPECT_EQ(linhas[0].colunas, (QStringList{QStringLiteral("01/03/2025"), QStringLiteral("01/04/2025"), QStringLiteral("50,50"),
                                            QStringLiteral("joão silva")}));
  // Null columns become empty text in this list, even the amount, which the form would show as
  // 0,00.
  EXPECT_EQ(linhas[1].colunas, (QStringList{QString(), QString(), QString(), QString()}));
}

TEST_F(Titulos, TheHistoryShowsTheReceivablesRowsOfItsCode) {
  // The type separates the two sides that share this table: 1 for receivables, 2 for payables. A
  // code alone does not identify a title's history.
  const QString sql = QStringLiteral("INSERT INTO [historico contas] (codigo, tipo, historico, data) VALUES (?, ?, ?, ?)");
  bnc().execute(sql, {QStringLiteral("00001"), 1, QStringLiteral("ENTRADA CONFIRMADA"), QDateTime(QDate(2025, 3, 2), QTime(9, 0))});
  bnc().execute(sql, {QStringLiteral("00001"), 2, QStringLiteral("DO PAGAR"), QDateTime(QDate(2025, 3, 2), QTime(9, 0))});
  bnc().execute(sql, {QStringLiteral("00002"), 1, QStringLiteral("OUTRO"), QDateTime(QDate(2025, 3, 2), QTime(9, 0))});
  db::DataControl grade;
  grade.setConnectionKey(QStringLiteral("BNC"));
  finance::mostrahistorico(grade, QStringLiteral("00001"), {});
  // Three rows were stored: one falls out by its type and one by its code.
  ASSERT_EQ(grade.recordset().count(), 1);
  EXPECT_EQ(grade.recordset()[QStringLiteral("historico")].text(), QStringLiteral("ENTRADA CONFIRMADA"));
  EXPECT_EQ(grade.recordset().fieldName(2), QStringLiteral("vencimento"));
  // An empty code must empty the grid that was just filled; it does not mean every code.
  finance::mostrahistorico(grade, QString(), {});
  EXPECT_EQ(grade.recordset().count(), 0);
}

TEST_F(Titulos, ACodeIsUniqueWithinItsCompany) {
  titulo(QStringLiteral("00001"));
  titulo(QStringLiteral("00001"), {}, Outra);
  // The insert is wrapped in a lambda because the matcher has to make the call itself. Checking
  // the error's number keeps any other database error from passing as the duplicate.
  EXPECT_THAT([&] { titulo(QStringLiteral("00001")); },
              testing::Throws<db::DbError>(testing::Property(&db::DbError::number, db::err::IntegrityViolation)));
}

// --- The form -------------------------------------------------------------------

class Tela : public Carga {
 protected:
  FormHarness h;
  // Points to the form that the harness opens and is null until abre runs, so a test must call
  // abre before it touches any box.
  finance::contasR* f = nullptr;
  // The schemas and registers come first, since the right to the form is stored as well. The right
  // and the two rates are set before any test opens the form, which shows the rates on its labels.
  void SetUp() override {
    Carga::SetUp();
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("contasR"));
    common::configuracoes().percentualmora = 0.33;
    common::configuracoes().percentualmulta = 2;
  }
  // The cast is unchecked and relies on the registry building a finance::contasR under this name.
  void abre() { f = static_cast<finance::contasR*>(&h.open(QStringLiteral("contasR"))); }
  QStringList entradas() {
    QStringList l;
    for (int i = 0; i < f->Combo1->count(); ++i) l << f->Combo1->itemText(i);
    return l;
  }
};

TEST_F(Tela, OpeningListsTheUsersRegistersClearsTheHandOverAndShowsTheRates) {
  common::shared().codigoselecionado = QStringLiteral("00001");
  titulo(QStringLiteral("00001"));
  // One authorisation row for ANA narrows the list to that register, so BANCO moves to index 0.
  // Without such a row both open registers are listed, and BANCO stays at index 1 as in the
  // activation test.
  bnc().execute(QStringLiteral("INSERT INTO autorizados (autorizado, caixa) VALUES ('ANA', ?)"), {QString::number(banco)});
  abre();
  EXPECT_EQ(entradas(), QStringList{QStringLiteral("%1-BANCO").arg(banco)});
  EXPECT_EQ(f->Combo1->currentIndex(), 0);
  EXPECT_EQ(common::shared().codigoselecionado, QString());
  // The title 00001 exists and its code was handed over beforehand, yet opening clears the
  // hand-over without loading it.
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Contas a Receber"));
  EXPECT_EQ(f->LA[3]->text(), QStringLiteral("multa: 2%"));
  EXPECT_EQ(f->LA[6]->text(), QStringLiteral("Mora: 0,33%"));
  f->closeForm();
  EXPECT_EQ(common::shared().codigoselecionado, QString());
}

TEST_F(Tela, AnActivationLoadsACodeAnotherFormHandedOver) {
  // The first title points at the closed register so that loading it raises the warning; the
  // second is paid and points at a listed one.
  titulo(QStringLiteral("00001"), {{"observacoes", QStringLiteral("PRIMEIRO")}, {"CAIXA", QString::number(fechado)}});
  titulo(QStringLiteral("00002"), {{"observacoes", QStringLiteral("SEGUNDO")}, {"PAGO", true}, {"CAIXA", QString::number(banco)}});
  abre();
  const QString naocadastrado =
      QStringLiteral("Caixa não Cadastrado!\r Não será possivel salvar Por favor Selecione um Novo Caixa!");
  // The message is announced before the activation because the box comes up inside that call.
  h.dialogs().expectMessage(naocadastrado);
  common::shared().codigoselecionado = QStringLiteral("00001");
  f->Form_Activate();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00001"));
  EXPECT_EQ(f->t1->toPlainText(), QStringLiteral("PRIMEIRO"));
  EXPECT_EQ(h.dialogs().messages(), QStringList{naocadastrado});
  // Typing is kept when the form comes back with the same hand-over.
  f->t1->setPlainText(QStringLiteral("DIGITADO"));
  f->Form_Activate();
  EXPECT_EQ(f->t1->toPlainText(), QStringLiteral("DIGITADO"));
  // The warning's count is a second proof that nothing was loaded again: a reload of 00001 would
  // have raised it once more.
  EXPECT_EQ(h.dialogs().messages().size(), 1);
  // Another code handed over is loaded.
  common::shared().codigoselecionado = QStringLiteral("00002");
  f->Form_Activate();
  EXPECT_EQ(f->t1->toPlainText(), QStringLiteral("SEGUNDO"));
  EXPECT_EQ(f->Combo1->currentIndex(), 1);
  // The paid title locks its register, just as in the loading tests, and op[0] is the paid option.
  EXPECT_FALSE(f->Combo1->isEnabled());
  EXPECT_TRUE(f->op[0]->isChecked());
  // A code that names no title only lands in the code box.
  f->t1->setPlainText(QStringLiteral("DIGITADO"));
  common::shared().codigoselecionado = QStringLiteral("77777");
  f->Form_Activate();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("77777"));
  EXPECT_EQ(f->t1->toPlainText(), QStringLiteral("DIGITADO"));
}

TEST_F(Tela, TheNoteNumberFindsItsFirstInstalmentOrClearsTheScreenSilently) {
  testsupport::clientenomeado(QStringLiteral("00042"));
  titulo(QStringLiteral("123/1NFE"), {{"NUMERO DA NOTA", QStringLiteral("123")}, {"CODIGO CLIENTE", QStringLiteral("00042")},
                                      {"PAGO", true}, {"VENCIDO", true}});
  titulo(QStringLiteral("123/2NFE"), {{"NUMERO DA NOTA", QStringLiteral("123")}, {"CODIGO CLIENTE", QStringLiteral("00042")}});
  // This single history row is what the count on rsgeral checks once the note has been found.
  bnc().execute(QStringLiteral("INSERT INTO [historico contas] (codigo, tipo, historico) VALUES ('123/1NFE', 1, 'REMESSA')"));
  abre();
  // The answer is queued first, because the click asks for the number and uses it in the same
  // call.
  h.dialogs().expectInput(QStringLiteral("Entre o Número da nota")).answer(QStringLiteral("123"));
  f->CommandXPFree2_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("123/1NFE"));
  // The code found is also left as the hand-over, not just shown in the code box.
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("123/1NFE"));
  EXPECT_EQ(f->tnota->text(), QStringLiteral("123"));
  // Finding one instalment fills the list with both of the client's titles.
  ASSERT_EQ(f->ListView1->count(), 2);
  EXPECT_EQ(f->ListView1->item(1)->text(0), QStringLiteral("123/2NFE"));
  EXPECT_EQ(f->rsgeral->recordset().count(), 1);

  // The code is overwritten with a marker, since the failed search clears the note number and
  // resets the options but must leave the code box alone.
  f->t[0]->setText(QStringLiteral("ABC"));
  h.dialogs().expectInput(QStringLiteral("Entre o Número da nota")).answer(QStringLiteral("999"));
  f->CommandXPFree2_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("ABC"));
  EXPECT_EQ(f->tnota->text(), QString());
  // The title shown before was paid and overdue, so op[1] and op[3] being checked proves that both
  // options were reset.
  EXPECT_TRUE(f->op[1]->isChecked());
  EXPECT_TRUE(f->op[3]->isChecked());
  EXPECT_TRUE(h.dialogs().messages().isEmpty());
  // The list's double click loads the title of the item clicked.
  f->ListView1_ItemClick(f->ListView1->item(1));
  f->ListView1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("123/2NFE"));
  EXPECT_TRUE(f->op[1]->isChecked());
}

TEST_F(Tela, NewOffersACodeAndTheSearchNeedsTheQueryRight) {
  titulo(QStringLiteral("00009"));
  titulo(QStringLiteral("00010"));
  abre();
  h.click(QStringLiteral("novo"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00011"));
  testsupport::Concessao semconsulta;
  semconsulta.podeconsultar = false;
  testsupport::concede(QStringLiteral("contasR"), semconsulta);
  // The right was withdrawn while the form was already open, so the form is activated again before
  // the search is clicked.
  f->Form_Activate();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  h.click(QStringLiteral("pes"));
  EXPECT_EQ(h.dialogs().messages(), QStringList{QStringLiteral("Você Não Esta Autorizado a Consultar!")});
  // The refusal must also stop the search form from being loaded, not just show the message.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pesquisa")), nullptr);
}

TEST_F(Tela, TheReportPanelsBoxesFollowTheirVariantDatesAndClient) {
  abre();
  f->opt_Click(2);
  EXPECT_TRUE(f->ch[0]->isChecked());
  EXPECT_FALSE(f->ch[1]->isChecked());
  // isHidden reports whether the box itself was hidden, whereas isVisible would also depend on its
  // parent window being shown.
  EXPECT_FALSE(f->ch[1]->isHidden());
  f->opt_Click(3);
  EXPECT_TRUE(f->ch[1]->isHidden());
  // A number is padded to the five digits of a client code; letters and an empty box are left as
  // typed.
  const struct {
    const char* digitado;
    const char* fica;
  } clientes[] = {{"12", "00012"}, {"ABC", "ABC"}, {"", ""}};
  for (const auto& c : clientes) {
    f->Text3->setText(QString::fromLatin1(c.digitado));
    f->Text3_LostFocus();
    EXPECT_EQ(f->Text3->text(), QString::fromLatin1(c.fica));
  }
  // Six digits are read as day, month and two-digit year, so 010325 becomes the first of March
  // 2025.
  f->Text1->setText(QStringLiteral("010325"));
  f->Text1_LostFocus();
  EXPECT_EQ(f->Text1->text(), QStringLiteral("01/03/2025"));
}

}  // namespace
