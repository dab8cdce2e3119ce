// The payables: the checks before a save, the payable and its difference
// payable, the money leaving the register, all or nothing; two stations
// paying one payable; the deletion; the slip line and the charges; and
// the payables form: field entry, loading, F2 with its shortfall questions
// and the release password, and F5.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <atomic>
#include <functional>

#include "common/datainc.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/apagar/apagar.h"
#include "finance/cash_registers_record.h"
#include "finance/forms.h"
#include "finance/payable_record.h"
#include "finance/procedures.h"
#include "finance/receivable_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/staging_lock.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "reports/procedures.h"
#include "registers/supplier_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "security/search.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/printed_text.h"
#include "support/program_tables.h"
#include "support/recorded_procedures.h"
#include "support/refused_writes.h"
#include "support/status_bar_stub.h"
#include "support/rights_rows.h"
#include "finance/supplier_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using db::Money;
using finance::FimConta;
using finance::RecusaConta;

// The company the tests act for. It is also written out as a literal in one INSERT further down,
// so changing it here means changing it there as well.
const QString Empresa = QStringLiteral("11222333000181");
// A second company, used to show that the filter keeps its registers and payables out of reach.
const QString Outra = QStringLiteral("99888777000166");
// Passed as today to the saves, and set on the clock where a form or a procedure runs. The usual
// payment date of the requests, 12/03/2024, lies after it.
const QDate Hoje(2024, 3, 10);

// Fixture for saves made without a form. The payables are read over BNC and the cash book over
// BNC1, so a payment has to be checked on both. SetUp leaves one open register, LOJA, whose code
// the requests carry.
class Pagar : public testsupport::DbTest {
 protected:
  qint64 loja = 0;
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("saldos")}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    // filtro() is built from this object, so the company has to be in place before a test asks for
    // the condition. The register created below belongs to the same company through the default
    // argument of caixa.
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 2;
    loja = caixa("LOJA");
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  db::SqlCondition filtro() { return common::empresa().filtrocnpj(); }

  // Writes a register and returns the code it was given, which the tests need because a register
  // entry on the screen is made of that code and the name. A date in `encerramento` makes a closed
  // register; empty leaves it open.
  qint64 caixa(const char* descricao, const char* encerramento = "", const QString& cnpj = Empresa) {
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QString::fromUtf8(descricao);
    f.banco = QStringLiteral("341");
    f.conta = QStringLiteral("1111");
    f.centrocusto = QStringLiteral("3.1");
    f.dataencerramento = QString::fromUtf8(encerramento);
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    return finance::gravacaixa(bnc(), f, 0, cnpj, true, std::nullopt).codigo;
  }
  // The screen of `codigo` owing `total`, paid on 12/03/2024 from LOJA.
  finance::PedidoConta pedido(const QString& codigo, const char* total, const char* dinheiro, const char* cheque = "0") {
    finance::PedidoConta p;
    finance::FichaConta& f = p.ficha;
    f.codigo = codigo;
    f.codigocedente = QStringLiteral("00012");
    f.nomecedente = QStringLiteral("EXTINTORES SUL");
    f.datavencimento = QStringLiteral("10/03/2024");
    f.datapagamento = QStringLiteral("12/03/2024");
    f.centrocusto = QStringLiteral("3.1");
    // Instalment and total are the same text, so no charge or discount lies between them. What is
    // left to pay is this amount less cash and cheque: 100 less 30 and 20 leaves 50.
    f.parcela = f.totalapagar = QString::fromLatin1(total);
    f.dinheiro = QString::fromLatin1(dinheiro);
    f.cheque = QString::fromLatin1(cheque);
    // The register entry is code, hyphen, name. An entry without the hyphen counts as no register
    // at all, and the code has to be one that caixa returned.
    p.caixa = QStringLiteral("%1-LOJA").arg(loja);
    return p;
  }
  // A stored payable, unpaid unless told, through the save itself.
  void guardada(const QString& codigo, const char* total, const QString& cnpj = Empresa) {
    finance::PedidoConta p = pedido(codigo, total, "0");
    // Without a payment date the save stores the payable unpaid and posts nothing. The ASSERT
    // below ends this helper only, not the test that called it, so after a failed store the test
    // goes on without its row.
    p.ficha.datapagamento.clear();
    ASSERT_EQ(finance::gravaconta(bnc(), bnc1(), p, {}, {}, cnpj, true, Hoje, QString()).fim, FimConta::Salvo);
  }
  // By default the save carries no answer to the shortfall question and posts to the cash book, so
  // a test names only what it wants different.
  finance::ResultadoConta grava(const finance::PedidoConta& p, const finance::RespostasConta& r = {}, bool lancar = true) {
    return finance::gravaconta(bnc(), bnc1(), p, r, filtro(), Empresa, lancar, Hoje, QStringLiteral("Contas a Pagar"));
  }
  // The answer to a shortfall: yes to a difference payable, due on `d`.
  static finance::RespostasConta novaem(const QDate& d) { return {true, d}; }
  qint64 conta(const char* sql, const db::Params& params = {}) {
    return db::toInteger(bnc().scalar(QString::fromUtf8(sql), params));
  }
  // Counts the whole cash book, whatever the company. Loops compare it before and after each save,
  // since earlier cases leave their rows behind.
  qint64 movimentos() { return db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))); }
  // A write of another station to mestre1.
  void outraestacao(const QString& sql, const db::Params& p = {}) {
    // The qualified name matters: inside the class the plain one finds this member, not the
    // helper. The statement goes past the save and its checks, as a change made elsewhere would.
    testregistros::outraestacao(testDatabase(), QStringLiteral("BNC"), sql, p);
  }
  // A missing row and an empty column both come back as null, so a test can ask for CODIGO to
  // learn whether a payable exists. The row is looked up for Empresa only.
  QVariant coluna(const QString& codigo, const char* nome) {
    return bnc().scalar(
        QStringLiteral("SELECT [%1] FROM [CONTAS PAGAR] WHERE CODIGO = ? AND cnpj = ?").arg(QString::fromUtf8(nome)),
        {codigo, Empresa});
  }
};

// --- The checks -------------------------------------------------------------------------------

TEST_F(Pagar, TheChecksRefuseBeforeAnyWrite) {
  guardada(QStringLiteral("PAGA"), "10");
  // The flag is set directly, so the payable counts as paid without a movement in the cash book;
  // the count at the end of the test relies on that.
  bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = TRUE WHERE CODIGO = 'PAGA'"));
  guardada(QStringLiteral("T1"), "100");
  // Takes in advance the code that a difference payable of T1 would get.
  guardada(QStringLiteral("T1/A"), "5");
  // This register was closed before the payment date of 12/03/2024, and the next one is open but
  // belongs to another company. Both exist, and both have to be refused as invalid.
  const qint64 fechado = caixa("VELHO", "31/01/2024");
  const qint64 alheio = caixa("OUTRA", "", Outra);
  const struct {
    const char* caso;
    std::function<void(finance::PedidoConta&)> muda;
    RecusaConta recusa;
  } casos[] = {
      {"paid, no release", [](auto& p) { p.ficha.codigo = QStringLiteral("PAGA"); }, RecusaConta::JaPaga},
      {"paid, released", [](auto& p) { p.ficha.codigo = QStringLiteral("PAGA"), p.liberada = true; }, RecusaConta::Nenhuma},
      {"no register", [](auto& p) { p.caixa.clear(); }, RecusaConta::SemCaixa},
      {"an entry without a hyphen", [](auto& p) { p.caixa = QStringLiteral("LOJA"); }, RecusaConta::SemCaixa},
      {"closed register", [&](auto& p) { p.caixa = QStringLiteral("%1-VELHO").arg(fechado); }, RecusaConta::CaixaInvalido},
      {"another company's register", [&](auto& p) { p.caixa = QStringLiteral("%1-OUTRA").arg(alheio); },
       RecusaConta::CaixaInvalido},
      {"no payment date needs no register", [](auto& p) { p.caixa.clear(), p.ficha.datapagamento.clear(); },
       RecusaConta::Nenhuma},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    finance::PedidoConta p = pedido(QStringLiteral("T1"), "100", "100");
    c.muda(p);
    // The check alone pays nothing, so T1 stays unpaid for the cases that follow. A refused case
    // is also sent through the save, which has to give the same reason.
    EXPECT_EQ(finance::verificaconta(bnc(), p, filtro()).recusa, c.recusa);
    if (c.recusa != RecusaConta::Nenhuma) {
      EXPECT_EQ(grava(p).recusa, c.recusa);
    }
  }
  // An existing difference payable is refused inside the save.
  const finance::ResultadoConta g = grava(pedido(QStringLiteral("T1"), "100", "30", "20"), novaem(QDate(2024, 4, 1)));
  EXPECT_EQ(g.fim, FimConta::Recusado);
  // The 50 paid of 100 calls for a difference payable T1/A, and that code is taken. The message
  // names the code that stands in the way, not the one being paid.
  EXPECT_EQ(finance::mensagemrecusaconta(g.recusa, QStringLiteral("T1")), QStringLiteral("Já existe a conta T1/A!"));
  EXPECT_EQ(finance::mensagemrecusaconta(RecusaConta::CaixaInvalido, {}),
            QStringLiteral("Caixa e Conta não Cadastrados!\rImpossivel Lançar!"));
  EXPECT_EQ(movimentos(), 0);
  // This refusal came while the payment was being saved, so T1 staying unpaid shows that nothing
  // of it was kept.
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("T1"), "PAGO")));
}

TEST_F(Pagar, AShortfallIsAskedOfAStoredUnpaidPayableBelowItsTotalInCents) {
  // Stored with a dot and typed below with a comma. In cents 100.003 is 100.00, so paying 100
  // covers it and no question follows; 30 plus 20 is 50 and falls short.
  guardada(QStringLiteral("T1"), "100.003");
  guardada(QStringLiteral("NULO"), "100");
  bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = NULL WHERE CODIGO = 'NULO'"));
  const struct {
    const char* codigo;
    const char* total;
    const char* dinheiro;
    const char* cheque;
    // True where the user still has to be asked. A shortfall is no refusal, so recusa stays at
    // Nenhuma in each of these rows.
    bool pagamenor;
  } casos[] = {
      {"T1", "100,003", "100", "0", false},  // the total shown, paid in full
      {"T1", "100,003", "30", "20", true},
      {"NOVO", "100", "30", "20", false},  // a new payable is not asked
      {"NULO", "100", "30", "20", false},  // a null PAGO counts as paid: no question, no release asked
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const finance::VerificacaoConta v = finance::verificaconta(bnc(), pedido(QString::fromLatin1(c.codigo), c.total, c.dinheiro, c.cheque), filtro());
    EXPECT_EQ(v.recusa, RecusaConta::Nenhuma);
    EXPECT_EQ(v.pagamenor, c.pagamenor);
  }
  const finance::VerificacaoConta v = finance::verificaconta(bnc(), pedido(QStringLiteral("T1"), "abc", "0"), filtro());
  // A total that is no amount is reported through the error number and not as a refusal.
  EXPECT_EQ(v.erro, 13);
}

// --- The save -----------------------------------------------------------------------------------

TEST_F(Pagar, APartPaymentLeavesADifferenceAndPostsWhatWasPaid) {
  // 30 in cash and 20 by cheque pay 50 of 100. The payable closes as paid in part, the other 50 go
  // to 123/A, and the book gets the 50 that left the register.
  guardada(QStringLiteral("123"), "100");
  const finance::ResultadoConta g = grava(pedido(QStringLiteral("123"), "100", "30", "20"), novaem(QDate(2024, 3, 15)));
  ASSERT_EQ(g.fim, FimConta::Salvo) << g.passo << " " << g.texto.toStdString();
  EXPECT_TRUE(g.geranova);
  EXPECT_TRUE(g.contaparcial);
  EXPECT_FALSE(g.naolancacaixa);
  const QString t = QStringLiteral("123"), a = QStringLiteral("123/A");
  EXPECT_TRUE(db::toFlag(coluna(t, "PAGO")));
  EXPECT_TRUE(db::toFlag(coluna(t, "PARCIAL")));
  EXPECT_TRUE(db::toFlag(coluna(t, "GEROU NOVA")));
  EXPECT_EQ(db::toText(coluna(t, "NUMERO NOVA")), a);
  EXPECT_EQ(db::toInteger(coluna(t, "CAIXA")), loja);
  // The total of the payable just paid is not lowered to what was paid; PARCIAL and the code of
  // the new payable tell that something was left over.
  EXPECT_EQ(db::toMoney(coluna(t, "VALOR TOTAL A PAGAR")), Money::fromUnits(100));
  EXPECT_FALSE(db::toFlag(coluna(a, "PAGO")));
  EXPECT_EQ(db::toMoney(coluna(a, "VALOR DESTA PARCELA")), Money::fromUnits(50));
  EXPECT_EQ(db::toMoney(coluna(a, "VALOR TOTAL A PAGAR")), Money::fromUnits(50));
  // Due on the date answered, while the entry date is Hoje and not the payment date of 12/03.
  EXPECT_EQ(db::toDate(coluna(a, "DATA VENCIMENTO")), QDate(2024, 3, 15));
  EXPECT_EQ(db::toDate(coluna(a, "DATA LANCAMENTO")), Hoje);
  EXPECT_EQ(db::toText(coluna(a, "OBS")), QStringLiteral("Esta Fatura foi originada de diferença de valores da fatura:123"));
  // One movement holds cash and cheque together, and it carries the new code, so the book leads to
  // the difference payable.
  const db::RecordSet m = bnc1().query(QStringLiteral("SELECT VALOR, [TIPO DE MOVIMENTO], [pagamento parcial], [numero nova] FROM caixa"));
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(db::toMoney(m.valueAt(0, 0)), Money::fromUnits(50));
  EXPECT_EQ(db::toText(m.valueAt(0, 1)), QStringLiteral("S"));
  EXPECT_TRUE(db::toFlag(m.valueAt(0, 2)));
  EXPECT_EQ(db::toText(m.valueAt(0, 3)), a);

  // The difference paid short again makes a difference of its own.
  const finance::ResultadoConta g2 = grava(pedido(a, "50", "10"), novaem(QDate(2024, 4, 15)));
  // The suffix is added to the code as it stands, so 123/A leads to 123/A/A, owing 50 less 10.
  ASSERT_EQ(g2.fim, FimConta::Salvo);
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("123/A/A"), "VALOR TOTAL A PAGAR")), Money::fromUnits(40));
}

// What a payable paid in part keeps is told before the write as the
// database's rule reads it: an empty amount and 0 are one amount, so a
// discount corrected over an empty cheque column written back as 0 passes.
TEST_F(Pagar, AnEmptyAmountOfAPayablePaidInPartIsNotChangedByZero) {
  // Plays the stored row: 30 in cash and every other column empty. The column name is compared
  // without regard to case.
  const auto guardado = [](const QString& coluna) {
    if (coluna.compare(QStringLiteral("VALOR PAGO EM DINHEIRO"), Qt::CaseInsensitive) == 0) return QVariant::fromValue(Money::fromUnits(30));
    return QVariant();
  };
  const struct {
    const char* caso;
    // The cheque column has two spaces before EM in its name, and the cases spell it that way.
    QString coluna;
    QVariant valor;
    bool altera;
  } casos[] = {
      {"an empty cheque amount written as 0", QStringLiteral("VALOR PAGO  EM CHEQUE"), QVariant::fromValue(Money()), false},
      {"an empty cheque amount written empty", QStringLiteral("VALOR PAGO  EM CHEQUE"), QVariant(), false},
      {"an empty cheque amount given a value", QStringLiteral("VALOR PAGO  EM CHEQUE"), QVariant::fromValue(Money::fromUnits(5)), true},
      {"the money paid emptied", QStringLiteral("VALOR PAGO EM DINHEIRO"), QVariant(), true},
      {"the money paid as stored", QStringLiteral("VALOR PAGO EM DINHEIRO"), QVariant::fromValue(Money::fromUnits(30)), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // A discount of 5 goes with each case. By itself it counts as no change, as the rows expecting
    // false show, so the result hangs on the second column.
    const db::ColumnValues escritas{{QStringLiteral("VALOR DESCONTO"), QVariant::fromValue(Money::fromUnits(5))}, {c.coluna, c.valor}};
    EXPECT_EQ(finance::alteraparcial(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"), escritas, guardado), c.altera);
  }
}

// Each case pays a fresh payable: what the answers, the setting and the
// stored row leave behind.
TEST_F(Pagar, WhatASavePostsFollowsThePaidStateAndTheSetting) {
  const struct {
    const char* caso;
    const char* guardado;  // PAGO stored before ("" for a new payable)
    bool liberada, lancar;
    qint64 movimentos;
    bool pago;
  } casos[] = {
      {"a new payable paid at once", "", false, true, 1, true},
      {"a stored unpaid payable paid", "FALSE", false, true, 1, true},
      {"a null PAGO is kept as it is: nothing posted", "NULL", false, true, 0, false},
      {"payables not posted to the cash book", "", false, false, 0, true},
      {"a paid payable saved again under the release", "TRUE", true, true, 0, true},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Codes run from 1 in the order of the table, and the checks after the loop ask for 1 and 3 by
    // number, so a new case belongs at the end.
    const QString codigo = QString::number(++n);
    if (*c.guardado) {
      guardada(codigo, "150");
      // PAGO goes in as text because the table holds SQL words, NULL among them. It is set after
      // the store, which leaves the payable unpaid.
      bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = %1 WHERE CODIGO = ?").arg(QString::fromLatin1(c.guardado)),
                    {codigo});
    }
    const qint64 antes = movimentos();
    // 100 plus 50 covers the 150, so no shortfall has to be answered in any of the cases.
    finance::PedidoConta p = pedido(codigo, "150", "100", "50");
    p.liberada = c.liberada;
    const finance::ResultadoConta g = grava(p, {}, c.lancar);
    ASSERT_EQ(g.fim, FimConta::Salvo) << g.passo << " " << g.texto.toStdString();
    EXPECT_EQ(movimentos() - antes, c.movimentos);
    // A null reads as false here; the check after the loop tells the kept null from a stored
    // FALSE.
    EXPECT_EQ(db::toFlag(coluna(codigo, "PAGO")), c.pago);
  }
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("3"), "PAGO")));
  // The first case posted one outgoing movement under the payable's own code, with cash and cheque
  // added up.
  const db::RecordSet m = bnc1().query(QStringLiteral("SELECT VALOR, [TIPO DE MOVIMENTO] FROM caixa WHERE CODIGO = '1'"));
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(db::toMoney(m.valueAt(0, 0)), Money::fromUnits(150));
  EXPECT_EQ(db::toText(m.valueAt(0, 1)), QStringLiteral("S"));
  // Saved without a payment date: unpaid, nothing posted.
  finance::PedidoConta p = pedido(QStringLiteral("SEM"), "150", "0");
  p.ficha.datapagamento.clear();
  EXPECT_TRUE(grava(p).naolancacaixa);
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("SEM"), "PAGO")));
}

// A purchase note saved again rewrites its unpaid instalments: one paid
// meanwhile stays as it was paid, so nobody is invited to pay it twice and
// the paid figures stand.
TEST_F(Pagar, ANotesInstalmentPaidStaysAsItWasWhenTheNoteIsSavedAgain) {
  finance::ParcelaCompra parcela{QStringLiteral("NF1A"), Hoje, Hoje, Hoje.addDays(30), QStringLiteral("00012"),
                                 QStringLiteral("EXTINTORES SUL"), QStringLiteral("3.1"), Money::fromUnits(100), Empresa};
  finance::ParcelaCompra outra = parcela;
  outra.codigo = QStringLiteral("NF1B");
  // True means the instalment was written, and both are new at this point.
  for (const finance::ParcelaCompra& p : {parcela, outra}) EXPECT_TRUE(finance::gravaparcelacompra(bnc(), p, filtro()));
  bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = TRUE WHERE CODIGO = 'NF1A'"));
  // The note changes value, due date and cost centre at once, so even a partial rewrite of the
  // paid instalment would show in one of the checks.
  parcela.valor = outra.valor = Money::fromUnits(120);
  parcela.vencimento = outra.vencimento = Hoje.addDays(60);
  parcela.centrocusto = outra.centrocusto = QStringLiteral("3.2");
  // Each instalment is decided by itself: the paid one is left alone and answers false, while its
  // neighbour of the same note is rewritten.
  EXPECT_FALSE(finance::gravaparcelacompra(bnc(), parcela, filtro()));
  EXPECT_TRUE(finance::gravaparcelacompra(bnc(), outra, filtro()));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("NF1A"), "PAGO")));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("NF1A"), "VALOR TOTAL A PAGAR")), Money::fromUnits(100));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("NF1A"), "VALOR DESTA PARCELA")), Money::fromUnits(100));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("NF1A"), "DATA VENCIMENTO")), Hoje.addDays(30));
  EXPECT_EQ(db::toText(coluna(QStringLiteral("NF1A"), "CENTRO DE CUSTO")), QStringLiteral("3.1"));
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("NF1B"), "PAGO")));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("NF1B"), "VALOR TOTAL A PAGAR")), Money::fromUnits(120));
  EXPECT_EQ(db::toText(coluna(QStringLiteral("NF1B"), "CENTRO DE CUSTO")), QStringLiteral("3.2"));
}

TEST_F(Pagar, AFailureAtTheDifferenceRowLeavesThePayableAndTheBookUntouched) {
  guardada(QStringLiteral("123"), "100");
  // Set after the payable is stored, because that store is an INSERT into the same table. Updates
  // are still let through; it is the new row for the difference that can't be added.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"), {QStringLiteral("INSERT")});
  const finance::ResultadoConta g = grava(pedido(QStringLiteral("123"), "100", "30", "20"), novaem(QDate(2024, 3, 15)));
  EXPECT_EQ(g.fim, FimConta::Falhou);
  EXPECT_EQ(g.passo, 1600);
  // Neither the paid flag nor the payment date was kept: the payment and its difference stand or
  // fall together, and the book, reached over another connection, gets nothing either.
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("123"), "PAGO")));
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("123"), "DATA DO PAGAMENTO")));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS PAGAR]"), 1);
  EXPECT_EQ(movimentos(), 0);
}

TEST_F(Pagar, TwoStationsPayingOnePayablePostItOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  guardada(QStringLiteral("123"), "100");
  security::usuario().usuariologado.clear();
  const finance::PedidoConta p = pedido(QStringLiteral("123"), "100", "100");
  // The calls of both stations count in these, possibly at the same time, hence atomic.
  std::atomic<int> salvos{0}, recusados{0};
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int) {
    // Each station takes BNC1 from the connection set that owns its BNC, so the two saves share no
    // connection.
    c.owner().open(QStringLiteral("BNC1"));
    const finance::ResultadoConta g =
        finance::gravaconta(c, c.owner().get(QStringLiteral("BNC1")), p, {}, {}, Empresa, true, Hoje, QString());
    (g.fim == FimConta::Salvo ? salvos : recusados)++;
    if (g.fim == FimConta::Recusado) {
      // The later station finds the payable already paid and carries no release, so it is refused
      // and posts nothing.
      EXPECT_EQ(g.recusa, RecusaConta::JaPaga);
    }
  }));
  EXPECT_EQ(salvos.load(), 1);
  EXPECT_EQ(recusados.load(), 1);
  EXPECT_EQ(movimentos(), 1);
}

// A payable is written only over the row the form loaded: another
// station's change, a payable it created under a code the form opened as
// new, or its deletion make the save write and post nothing and hand the
// row back; saving again with that row writes on purpose, and the save
// after it, over the row it left, never collides.
TEST_F(Pagar, APayableChangedCreatedOrDeletedOnAnotherStationIsNotWrittenOver) {
  const struct {
    const char* codigo;
    // False for the code the form opened as new: nothing is stored when it loads, and the other
    // station then creates the payable.
    bool guardada;
    const char* outra;
    db::RowClaim::State estado;
  } casos[] = {
      {"MUDOU", true, "UPDATE [CONTAS PAGAR] SET OBS = 'DA OUTRA' WHERE CODIGO = ?", db::RowClaim::State::Changed},
      {"CRIADA", false, "INSERT INTO [CONTAS PAGAR] (CODIGO, PAGO, OBS, cnpj) VALUES (?, FALSE, 'DA OUTRA', '11222333000181')",
       db::RowClaim::State::Changed},
      {"EXCLUIDA", true, "DELETE FROM [CONTAS PAGAR] WHERE CODIGO = ?", db::RowClaim::State::Deleted},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QString::fromLatin1(c.codigo);
    if (c.guardada) guardada(codigo, "100");
    finance::PedidoConta p = pedido(codigo, "100", "100");  // paid in full: posted when written
    p.ficha.obs = QStringLiteral("DESTA ESTACAO");
    // The row as the form loaded it, which the save compares with the stored one. It has to be
    // taken before the other station writes; a new code carries an empty row.
    p.lido = c.guardada ? finance::lecontapagar(bnc(), codigo, filtro())->lido : db::LoadedRow{};
    outraestacao(QString::fromLatin1(c.outra), {codigo});
    const qint64 antes = movimentos();

    finance::ResultadoConta g = grava(p);
    EXPECT_EQ(g.fim, FimConta::Recusado);
    EXPECT_EQ(g.recusa, RecusaConta::Conflito);
    EXPECT_EQ(g.conflito.state, c.estado);
    EXPECT_EQ(movimentos(), antes);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS PAGAR] WHERE CODIGO = ? AND OBS = 'DESTA ESTACAO'", {codigo}), 0);

    // The refusal hands back the row as it stands now, and passing it as the loaded one is how a
    // caller confirms the write. For the deleted payable this creates it again, as a single row.
    p.lido = g.conflito.current;  // on purpose
    g = grava(p);
    ASSERT_EQ(g.fim, FimConta::Salvo);
    EXPECT_EQ(db::toText(coluna(codigo, "OBS")), QStringLiteral("DESTA ESTACAO"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS PAGAR] WHERE CODIGO = ?", {codigo}), 1);
    EXPECT_EQ(movimentos(), antes + 1);
    // What the save returns has to equal a fresh read; otherwise the next save from the same
    // screen would take its own write for another station's.
    EXPECT_EQ(g.atual, finance::lecontapagar(bnc(), codigo, filtro())->lido);

    p.lido = g.atual;
    p.liberada = true;  // paid now
    p.ficha.obs = QStringLiteral("DE NOVO");
    EXPECT_EQ(grava(p).fim, FimConta::Salvo);
    EXPECT_EQ(db::toText(coluna(codigo, "OBS")), QStringLiteral("DE NOVO"));
  }
}

// A payable writes only the fields its user changed since the form loaded
// it: a change meanwhile to other fields, by another station or by this
// one's other roads (a purchase note rewriting its instalment, a
// settlement), is kept and not asked about, and its own shown values never
// go back over it; the same field changed both ways is asked about.
TEST_F(Pagar, ASaveWritesOnlyTheFieldsItsUserChangedAndKeepsTheRest) {
  const struct {
    const char* caso;
    // The change made after the screen is loaded and before it is saved.
    std::function<void(const QString&)> entretanto;
    // Checks that this change is still there, after the first save and again after the second.
    std::function<void(const QString&)> confere;
  } casos[] = {
      {"another station's title",
       [&](const QString& c) { outraestacao(QStringLiteral("UPDATE [CONTAS PAGAR] SET TITULO = 'DA OUTRA' WHERE CODIGO = ?"), {c}); },
       [&](const QString& c) { EXPECT_EQ(db::toText(coluna(c, "TITULO")), QStringLiteral("DA OUTRA")); }},
      {"this station's purchase note rewriting the instalment",
       [&](const QString& c) {
         finance::gravaparcelacompra(bnc(), {c, Hoje, Hoje, QDate(2024, 4, 30), QStringLiteral("00012"),
                                             QStringLiteral("EXTINTORES SUL"), QStringLiteral("3.1"), Money::fromUnits(250), Empresa},
                                     filtro());
       },
       [&](const QString& c) {
         EXPECT_EQ(db::toMoney(coluna(c, "VALOR DESTA PARCELA")), Money::fromUnits(250));
         EXPECT_EQ(db::toMoney(coluna(c, "VALOR TOTAL A PAGAR")), Money::fromUnits(250));
         EXPECT_EQ(db::toDate(coluna(c, "DATA VENCIMENTO")), QDate(2024, 4, 30));
       }},
      {"this station's settlement",
       [&](const QString& c) {
         bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET [DATA DO PAGAMENTO] = ?, PAGO = TRUE, [ATRASOS EM DIAS] = 2, "
                                      "[VALOR PAGO EM DINHEIRO] = 100, CAIXA = ? WHERE CODIGO = ?"),
                       {QDate(2024, 3, 12).startOfDay(), loja, c});
       },
       [&](const QString& c) {
         EXPECT_TRUE(db::toFlag(coluna(c, "PAGO")));
         EXPECT_EQ(db::toDate(coluna(c, "DATA DO PAGAMENTO")), QDate(2024, 3, 12));
         EXPECT_EQ(db::toInteger(coluna(c, "ATRASOS EM DIAS")), 2);
         EXPECT_EQ(db::toMoney(coluna(c, "VALOR PAGO EM DINHEIRO")), Money::fromUnits(100));
       }},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString codigo = QStringLiteral("M%1").arg(++n);
    guardada(codigo, "100");
    const finance::ContaPagar lida = *finance::lecontapagar(bnc(), codigo, filtro());
    // The screen as the form shows the payable loaded.
    finance::PedidoConta p;
    // The screen has to repeat the loaded values, so that OBS is the only field that differs. A
    // request made by pedido could differ in other fields too, and those would count as changed by
    // the user.
    p.ficha = finance::fichadaconta(lida);
    p.vencido = lida.vencido;
    p.saldoempresa = lida.saldoempresa == 1;
    p.lido = lida.lido;
    p.liberada = true;  // a settled payable changes only under the release
    c.entretanto(codigo);
    // Taken after the other change. The settlement case marks the payable paid without touching
    // the book, and saving a remark over it must not post that payment.
    const qint64 antes = movimentos();
    p.ficha.obs = QStringLiteral("DESTA");
    finance::ResultadoConta g = grava(p);
    ASSERT_EQ(g.fim, FimConta::Salvo);
    EXPECT_EQ(db::toText(coluna(codigo, "OBS")), QStringLiteral("DESTA"));
    c.confere(codigo);
    EXPECT_EQ(movimentos(), antes);

    // Saved again from the row it left: its own save never collides, and
    // what it only shows still goes back over nothing.
    p.lido = g.atual;
    // The rest of the screen still shows the values of the first load, which are now older than
    // the stored ones: in the purchase note case 100 against 250.
    p.ficha.obs = QStringLiteral("DE NOVO");
    g = grava(p);
    ASSERT_EQ(g.fim, FimConta::Salvo);
    c.confere(codigo);

    // The same field changed meanwhile: asked, naming it.
    p.lido = g.atual;
    outraestacao(QStringLiteral("UPDATE [CONTAS PAGAR] SET OBS = 'DA OUTRA' WHERE CODIGO = ?"), {codigo});
    p.ficha.obs = QStringLiteral("OUTRA VEZ");
    g = grava(p);
    EXPECT_EQ(g.recusa, RecusaConta::Conflito);
    // Only the field changed on both sides is named. Others on the screen also differ from the
    // stored row, such as the title in the first case, yet they count as no conflict.
    EXPECT_EQ(g.conflito.columns, QStringList{QStringLiteral("OBS")});
    EXPECT_EQ(db::toText(coluna(codigo, "OBS")), QStringLiteral("DA OUTRA"));
  }
}

// Bringing the payables up to date (before their reports) rewrites only
// those whose due flag changes, so a payable a form holds is still the row
// it loaded unless it fell due.
TEST_F(Pagar, BringingThePayablesUpToDateRewritesOnlyTheFlagsThatChange) {
  FormHarness h;
  // Hoje is the day the due dates are measured against: a payable due on the 9th is overdue, one
  // due on the 10th is not yet.
  h.clock().setNow(QDateTime(Hoje, QTime(9, 0)));
  reports::registerProcedures(db::procedures());
  const struct {
    const char *codigo, *vencimento, *vencido, *pago;
    // Whether the flag reads true afterwards, and whether the row may change at all. An empty flag
    // becomes FALSE, which counts as a rewrite; a paid payable is left alone even with its due
    // date past.
    bool vencidodepois, reescrita;
  } casos[] = {
      {"VENCEU", "2024-03-09", "FALSE", "FALSE", true, true},     {"JAVENCIDA", "2024-03-09", "TRUE", "FALSE", true, false},
      {"AVENCER", "2024-03-10", "FALSE", "FALSE", false, false},  {"VOLTOU", "2024-03-10", "TRUE", "FALSE", false, true},
      {"SEMFLAG", "2024-03-11", "NULL", "FALSE", false, true},    {"PAGA", "2024-03-09", "FALSE", "TRUE", false, false},
  };
  QMap<QString, db::LoadedRow> antes;
  for (const auto& c : casos) {
    const QString codigo = QString::fromLatin1(c.codigo);
    guardada(codigo, "10");
    // Planted directly, so that each case has its due date and flags exactly as listed. A valid
    // date with an empty QTime gives midnight.
    bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET [DATA VENCIMENTO] = ?, VENCIDO = %1, PAGO = %2 WHERE CODIGO = ?")
                      .arg(QString::fromLatin1(c.vencido), QString::fromLatin1(c.pago)),
                  {QDateTime(QDate::fromString(QString::fromLatin1(c.vencimento), Qt::ISODate), QTime()), codigo});
    // Taken after the UPDATE, which changes the row itself; taken earlier, that change would be
    // counted as the procedure's.
    antes[codigo] = finance::lecontapagar(bnc(), codigo, {})->lido;
  }
  db::runProcedure(bnc(), *db::procedures().find(QStringLiteral("mestre1"), QStringLiteral("ATUALIZA_A_PAGAR")), {});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QString::fromLatin1(c.codigo);
    EXPECT_EQ(db::toFlag(coluna(codigo, "VENCIDO")), c.vencidodepois);
    // The whole loaded row is compared, because the flag alone can't tell NULL from FALSE: both
    // read as false.
    EXPECT_EQ(finance::lecontapagar(bnc(), codigo, {})->lido != antes[codigo], c.reescrita);
  }
}

// --- Deletion, the slip line and the charges -----------------------------------------------------

TEST_F(Pagar, OnlyAnUnpaidPayableOfTheCompanyIsDeleted) {
  guardada(QStringLiteral("PAGA"), "10");
  bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = TRUE WHERE CODIGO = 'PAGA'"));
  guardada(QStringLiteral("NULO"), "10");
  bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = NULL WHERE CODIGO = 'NULO'"));
  guardada(QStringLiteral("ALHEIA"), "10", Outra);
  const struct {
    const char* codigo;
    // An empty PAGO counts as unpaid here and the payable goes, while the shortfall check counts
    // it as paid. Another company's payable is answered like one that does not exist.
    finance::Exclusao exclusao;
  } casos[] = {
      {"PAGA", finance::Exclusao::Paga},
      {"NULO", finance::Exclusao::Excluida},
      {"ALHEIA", finance::Exclusao::Inexistente},
      {"NADA", finance::Exclusao::Inexistente},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(finance::excluiconta(bnc(), QString::fromLatin1(c.codigo), filtro()), c.exclusao);
  }
  // The paid payable and the other company's remain.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS PAGAR]"), 2);
}

// A payable another station pays while this one deletes it: the payment
// holds its row until it commits, and the deletion then finds it paid and
// leaves it, as it does a payable read paid.
TEST_F(Pagar, APayablePaidByAnotherStationWhileItIsDeletedStays) {
  guardada(QStringLiteral("P1"), "10");
  // Empty until the deletion has answered, so the comparison at the end also fails if it never
  // ran.
  std::optional<finance::Exclusao> exclusao;
  if (backend() == db::Backend::Postgres) {
    db::ConnectionSet outra;
    outra.adopt(testDatabase().connect());
    testsupport::defineStandardKeys(outra);
    outra.open(QStringLiteral("BNC"));
    const db::Connection& c = outra.get(QStringLiteral("BNC"));
    // From the UPDATE until the commit this transaction holds the row, and a deletion of the same
    // row has to wait for it.
    db::Transaction pagamento(c.database());
    c.execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = TRUE WHERE CODIGO = 'P1'"));
    {
      testsupport::SegundaEstacao exclui([&] { exclusao = finance::excluiconta(bnc(), QStringLiteral("P1"), filtro()); });
      // The commit is made only after the deletion has been watched for waiting. Without this the
      // two might simply run one after the other, and the test would pass without any overlap.
      EXPECT_TRUE(exclui.esperabloqueio(c.database()));
      pagamento.commit();
    }
  } else {
    // One machine: the payment's transaction ends before the deletion's begins.
    bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = TRUE WHERE CODIGO = 'P1'"));
    exclusao = finance::excluiconta(bnc(), QStringLiteral("P1"), filtro());
  }
  EXPECT_EQ(exclusao, std::optional<finance::Exclusao>(finance::Exclusao::Paga));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS PAGAR] WHERE PAGO = TRUE"), 1);
}

TEST(PagarCampos, TheSlipLineLosesItsSeparatorsAndTheChargesFollowTheDelay) {
  // Dots, hyphens and slashes go; the space stays.
  EXPECT_EQ(finance::linhadigitavel(QStringLiteral("1.2-3 4/5")), QStringLiteral("123 45"));
  // Both are measured from 01/03: two days later still counts as 0 days, three days later counts
  // all 3 from the due date.
  const struct {
    QDate pagamento;
    qint64 dias;
  } atrasos[] = {{QDate(2024, 3, 3), 0}, {QDate(2024, 3, 4), 3}};
  for (const auto& a : atrasos)
    EXPECT_EQ(finance::avaliapagamento(QDate(2024, 3, 1), a.pagamento).dias, a.dias) << a.pagamento.toString().toStdString();
  // 0.5 percent of 200 is 1 a day, so 10 for ten days, and 2 percent once is 4. The total then
  // adds both to 200, which makes 214.
  const finance::Encargos e = finance::calculaencargos(Money::fromUnits(200), 10, 0.5, 2);
  EXPECT_EQ(e.totalmora, Money::fromUnits(10));
  EXPECT_EQ(e.multa, Money::fromUnits(4));
  EXPECT_EQ(finance::totalapagar(Money::fromUnits(200), Money(), e.multa, e.totalmora), Money::fromUnits(214));
}

// --- The form ----------------------------------------------------------------------------------

class TelaPagar : public Pagar {
 protected:
  FormHarness h;
  // Null until abre runs; the test that opens the form inside its loop goes by that.
  finance::apagar* f = nullptr;

  void SetUp() override {
    Pagar::SetUp();
    common::configuracoes().configuracao[33] = -1;
    common::configuracoes().senhaliberacao1 = QStringLiteral("Chave");
    h.clock().setNow(QDateTime(Hoje, QTime(9, 0)));
    // These names differ from the EXTINTORES SUL that pedido writes on each payable, so a name on
    // the screen tells which of the two it came from.
    for (const auto& [codigo, nome] : {std::pair{"00012", "MAR AZUL"}, {"00013", "ALFA"}, {"00014", "ZETA"}})
      financetest::umfornecedor(bnc(), codigo, nome);
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("apagar"));
  }
  // Counts log entries by their whole text, over the log's own connection.
  qint64 eventos(const QString& acao) {
    return db::toInteger(
        key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = ?"), {acao}));
  }
  // A stored payable of `cedente` due on 01/03/2024 owing `total`, its PAGO as given.
  void guardada(const QString& codigo, const char* total, const char* pago, const char* cedente = "00012") {
    // This version hides the one of Pagar, so a call from a form test has to give the PAGO value.
    // The payable is saved unpaid and the flag is set afterwards, so one stored as TRUE is paid
    // without any movement in the book.
    finance::PedidoConta p = pedido(codigo, total, "0");
    p.ficha.codigocedente = QString::fromLatin1(cedente);
    p.ficha.datavencimento = QStringLiteral("01/03/2024");
    p.ficha.datapagamento.clear();
    ASSERT_EQ(grava(p).fim, FimConta::Salvo);
    bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = %1 WHERE CODIGO = ?").arg(QString::fromLatin1(pago)), {codigo});
  }
  void abre() { f = static_cast<finance::apagar*>(&h.open(QStringLiteral("apagar"))); }
  void carrega(const QString& codigo) {
    // The look-up belongs to the box losing the focus, so setting the text is not enough and the
    // handler is called by hand.
    f->t[0]->setText(codigo);
    f->t_LostFocus(0);
  }
  // Paid on 04/03/2024 with `dinheiro` in cash.
  void paga(const char* dinheiro) {
    // The date handler works out the days late, here 3 for a payable due on 01/03. The stored
    // payables are given no rates, so one of 100 still takes 100 to settle.
    f->t[9]->setText(QStringLiteral("04/03/2024"));
    f->t_LostFocus(9);
    f->m[7]->setText(QString::fromLatin1(dinheiro));
  }
};

// --- Field entry -------------------------------------------------------------------------------

TEST_F(TelaPagar, ThePaymentDateGivesTheDaysLateAndTheCharges) {
  abre();
  // The same results as in the calculation without a form: 0 at two days late, 3 at three.
  const struct {
    const char* pagamento;
    const char* dias;
  } casos[] = {{"03/03/2024", "0"}, {"04/03/2024", "3"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pagamento);
    f->t[4]->setText(QStringLiteral("01/03/2024"));
    f->t[9]->setText(QString::fromLatin1(c.pagamento));
    f->t_LostFocus(9);
    EXPECT_EQ(f->t[10]->text(), QString::fromLatin1(c.dias));
    EXPECT_TRUE(f->op[0]->isChecked());
  }
  f->t[4]->setText(QStringLiteral("01/03/2024"));
  f->m[0]->setText(QStringLiteral("0,5"));
  f->m[1]->setText(QStringLiteral("200"));
  f->m[2]->setText(QStringLiteral("2"));
  // Ten days after the due date, with 0,5 a day and a fine of 2 on 200 typed with a decimal comma.
  // That is the example worked out without a form: 10,00 and 4,00 on top of 200 make 214,00.
  f->t[9]->setText(QStringLiteral("11/03/2024"));
  f->t_LostFocus(9);
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("10"));
  EXPECT_EQ(f->m[4]->clipText(), QStringLiteral("10,00"));
  EXPECT_EQ(f->m[5]->clipText(), QStringLiteral("4,00"));
  EXPECT_EQ(f->m[8]->clipText(), QStringLiteral("214,00"));
  // No due date: told, and the focus goes there.
  f->t[4]->clear();
  h.dialogs().expectMessage(QStringLiteral("Data de vencimento não digitada ou não é uma data"));
  f->t_LostFocus(9);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaPagar, TheSupplierComesByCodeOrFromTheListAndTheSlipLineIsCopied) {
  abre();
  // isHidden reads the widget's own flag; isVisible would also be false merely because a parent is
  // not shown.
  EXPECT_TRUE(f->semfornecedores->isHidden());
  // The typed 13 is completed to 00013 before the look-up.
  f->t[5]->setText(QStringLiteral("13"));
  f->t_LostFocus(5);
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00013"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("ALFA"));
  f->t[5]->clear();
  f->t_LostFocus(5);
  EXPECT_TRUE(f->pan->isVisible());
  // The text marks where the list starts and is no prefix: M leaves out ALFA and keeps MAR AZUL,
  // but also ZETA.
  f->Text2->setText(QStringLiteral("M"));
  const db::RecordSet& rs = f->data1->recordset();
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(db::toText(rs.valueAt(0, 1)), QStringLiteral("MAR AZUL"));
  EXPECT_EQ(db::toText(rs.valueAt(1, 1)), QStringLiteral("ZETA"));

  // Only the copy loses its separators; the box keeps the line as typed.
  f->t[1]->setText(QStringLiteral("1.2-3 4/5"));
  h.dialogs().expectMessage(QStringLiteral("Pronto Copiado para a Area de Transferencia!!"));
  f->Testar_Click();
  EXPECT_EQ(h.shell().clipboardText(), QStringLiteral("123 45"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("1.2-3 4/5"));
}

// No supplier registered: the list says what to do.
TEST_F(TelaPagar, AnEmptySupplierListSaysWhatToDo) {
  // Emptying the code still opens the list panel, but with no supplier to show the hint takes the
  // grid's place.
  bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE FORNECEDOR]"));
  abre();
  f->t[5]->clear();
  f->t_LostFocus(5);
  EXPECT_TRUE(f->pan->isVisible());
  EXPECT_FALSE(f->semfornecedores->isHidden());
  EXPECT_TRUE(f->DBGrid2->isHidden());
  EXPECT_TRUE(f->semfornecedores->text().startsWith(QStringLiteral("Nenhum fornecedor cadastrado")));
}

TEST_F(TelaPagar, LoadingShowsTheRowAndEmptiesTheNameOfAnUnknownSupplier) {
  // No supplier 00099 is registered. The name is given an old text before loading, to see that it
  // is emptied and does not stay as the name of the payable shown before.
  guardada(QStringLiteral("NULO"), "100", "NULL", "00099");
  abre();
  f->t[6]->setText(QStringLiteral("ANTERIOR"));
  carrega(QStringLiteral("NULO"));
  EXPECT_EQ(f->t[6]->text(), QString());
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00099"));
  EXPECT_EQ(f->m[8]->clipText(), QStringLiteral("100,00"));
  EXPECT_TRUE(f->op[1]->isChecked());
  // An empty PAGO loads as unpaid in the form, although the shortfall check counts it as paid.
  EXPECT_FALSE(f->contapaga);
  EXPECT_TRUE(f->Check1->isChecked());
  // A code with no payable keeps the screen.
  carrega(QStringLiteral("NADA"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00099"));
}

// --- F2 ----------------------------------------------------------------------------------------

// The form's own successive saves of the payable in hand never ask about
// another station; another station's change since it was loaded is asked
// about, and each answer does what it says.
TEST_F(TelaPagar, APayableChangedOnAnotherStationIsAskedAboutBeforeItIsWritten) {
  const QString pergunta = QStringLiteral("Este registro foi alterado por outra estação");
  const struct {
    const char* codigo;
    int resposta;
    // What the payable and the screen hold after the answer. They differ only for Cancel, where
    // the typed text waits on the screen and the other station's stays stored.
    const char *gravada, *tela;
  } casos[] = {{"P1", ui::vbYes, "DESTA", "DESTA"},   // written over the other station's change
               {"P2", ui::vbNo, "DA OUTRA", "DA OUTRA"},  // reloaded as the other station left it
               {"P3", ui::vbCancel, "DA OUTRA", "DESTA"}};  // back to the screen, nothing written
  abre();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QString::fromLatin1(c.codigo);
    // The record of dialogs runs on through the cases, so the number of such questions is taken
    // first and compared after the two saves.
    const qsizetype feitas = h.dialogs().questions().filter(pergunta).size();
    guardada(codigo, "100", "FALSE");
    carrega(codigo);
    // Saved twice over without leaving the screen (no reload between).
    for (const char* obs : {"PRIMEIRA", "SEGUNDA"}) {
      // For the second save not to ask, the form has to take the row left by the first as the one
      // it loaded.
      f->t[13]->setText(QString::fromLatin1(obs));
      h.click(QStringLiteral("salva"));
    }
    EXPECT_EQ(h.dialogs().questions().filter(pergunta).size(), feitas);
    EXPECT_EQ(db::toText(coluna(codigo, "OBS")), QStringLiteral("SEGUNDA"));

    f->t[13]->setText(QStringLiteral("DESTA"));
    // Comes after the form's own last save, so the row the form holds is now the older one. The
    // answer is scripted before the click that raises the question.
    outraestacao(QStringLiteral("UPDATE [CONTAS PAGAR] SET OBS = 'DA OUTRA' WHERE CODIGO = ?"), {codigo});
    h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(c.resposta);
    h.click(QStringLiteral("salva"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(db::toText(coluna(codigo, "OBS")), QString::fromLatin1(c.gravada));
    EXPECT_EQ(f->t[13]->text(), QString::fromLatin1(c.tela));
  }
}

TEST_F(TelaPagar, AShortPaymentAsksForADifferencePayableOrAcceptsTheLowerAmount) {
  const struct {
    const char* caso;
    bool diferenca;
  } casos[] = {{"a difference payable", true}, {"the lower amount accepted", false}};
  // The codes 1 and 2 follow the order of the cases, since the loop makes each code by counting
  // up.
  guardada(QStringLiteral("1"), "100", "FALSE");
  guardada(QStringLiteral("2"), "100", "FALSE");
  abre();
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString codigo = QString::number(++n);
    carrega(codigo);
    paga("30");
    // With the 30 in cash this makes 50 of 100, the same shortfall in both cases.
    f->m[9]->setText(QStringLiteral("20"));
    h.dialogs()
        .expectQuestion(QStringLiteral("Atenção: o valor pago é inferior ao valor a pagar!\r"
                                       "Deseja lançar um nova conta a pagar com a diferença?"))
        .answer(c.diferenca ? ui::vbYes : ui::vbNo);
    // The first answer decides what comes next: yes leads to the due date of the new payable, no
    // to a second question, answered yes here to let the lower amount through.
    if (c.diferenca)
      h.dialogs().expectInput(QStringLiteral("Entre a data de vencimento ex: 10/02/2008!")).answer(QStringLiteral("15/03/2024"));
    else
      h.dialogs().expectQuestion(QStringLiteral("Deseja então Baixar o valor a Menor Mesmo?")).answer(ui::vbYes);
    h.click(QStringLiteral("salva"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(db::toFlag(coluna(codigo, "PAGO")));
    EXPECT_EQ(db::isNull(coluna(codigo + QStringLiteral("/A"), "CODIGO")), !c.diferenca);
    // The second case expects false after the first left it true, so the form has to reset it in
    // between.
    EXPECT_EQ(f->geranova, c.diferenca);
  }
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("1/A"), "VALOR TOTAL A PAGAR")), Money::fromUnits(50));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("1/A"), "DATA VENCIMENTO")), QDate(2024, 3, 15));
  // One movement for each payment; the difference payable is unpaid and adds none.
  EXPECT_EQ(movimentos(), 2);
}

// The payment's movement is in the book already (the same code, cost
// centre, kind and origin): the payable is paid, nothing is posted twice,
// and F2 says which document the book holds.
TEST_F(TelaPagar, APaymentTheBookHoldsAlreadyIsToldByName) {
  guardada(QStringLiteral("900"), "100", "FALSE");
  // The payable's payment, in the book already.
  const db::Rows chave =
      database().select(QStringLiteral("mestre1"), QStringLiteral("SELECT [__chave] FROM [CONTAS PAGAR] WHERE CODIGO = '900'"));
  // The movement's identity is made from the payable's [__chave], so the key is read back first.
  // Posting by hand under that identity lets the later save recognise the movement as this
  // payable's payment.
  ASSERT_EQ(chave.rowCount, 1);
  ASSERT_EQ(finance::lancacaixa(bnc(), bnc1(), QString(),
                                finance::identidadedoevento(finance::FonteEvento::Pagamento, db::toText(chave.values.front())),
                                qint16(loja), 1, QString(), 0, QString(), QStringLiteral("900"),
                                QStringLiteral("3.1"), QStringLiteral("EXTINTORES SUL"), Money::fromUnits(100),
                                QStringLiteral("S"), QStringLiteral("Saida do Contas a pagar"))
                .lancamento,
            finance::Lancamento::Lancado);
  abre();
  carrega(QStringLiteral("900"));
  paga("100");
  // The notice does not stop the save: the payable is marked paid and the book keeps its one
  // movement.
  h.dialogs().expectQuestion(finance::avisojalancado(QStringLiteral("900"), QStringLiteral("3.1")));
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("900"), "PAGO")));
  EXPECT_EQ(movimentos(), 1);
}

// The payment's posting failed: F2 shows the posting's own notice, as it
// stands (a conflict with another station in the house's words, any other
// failure with its step), and the payable stays unpaid with nothing posted.
TEST_F(TelaPagar, APostingThatFailedIsToldByItsOwnNoticeAndPaysNothing) {
  const bool servidor = backend() == db::Backend::Postgres;
  const struct {
    const char* caso;
    bool conflito;
  } casos[] = {{"a conflict with another station", true}, {"a refused write", false}};
  int n = 0;
  for (const auto& c : casos) {
    // Skipped before the code is counted up, so without the server the refused write takes the
    // first code.
    if (c.conflito && !servidor) continue;  // stations conflict on the server
    SCOPED_TRACE(c.caso);
    const QString codigo = QStringLiteral("95%1").arg(++n);
    guardada(codigo, "100", "FALSE");
    if (c.conflito) {
      // 40001 is the SQLSTATE of a serialization failure, so raising it from a trigger looks to
      // the program like a clash between two stations, without needing two of them.
      database().executeNative(QStringLiteral("CREATE FUNCTION mestre1.conflita() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                              "'conflito' USING ERRCODE = '40001'; END $$ LANGUAGE plpgsql"));
      database().executeNative(QStringLiteral(
          "CREATE TRIGGER conflita BEFORE UPDATE ON mestre1.caixas FOR EACH ROW EXECUTE FUNCTION mestre1.conflita()"));
    } else {
      // Paying updates the register's row, so refusing that update makes the posting fail after
      // the checks have passed.
      testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("caixas"), {QStringLiteral("UPDATE")});
    }
    // The form is opened in the first case that runs and kept for the next.
    if (!f) abre();
    carrega(codigo);
    paga("100");
    const QString esperado =
        c.conflito ? db::conflictText() : QStringLiteral(" na linha: 870 Entre em contato com o suporte");
    // The conflict text has to be shown word for word; for the refused write only the part with
    // the step is compared.
    h.dialogs().expectQuestion(esperado, c.conflito ? ui::ScriptedDialogs::Exact : ui::ScriptedDialogs::Contains);
    h.click(QStringLiteral("salva"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    ASSERT_FALSE(h.dialogs().shown().isEmpty());
    // The last box has to be the posting's own notice; one naming step 1700 would mean it was
    // replaced on the way out.
    EXPECT_FALSE(h.dialogs().shown().constLast().text.contains(QStringLiteral("linha: 1700")))
        << h.dialogs().shown().constLast().text.toStdString();
    EXPECT_FALSE(db::toFlag(coluna(codigo, "PAGO")));
    EXPECT_EQ(movimentos(), 0);
    // Dropped so that the next case meets the refused write and not this conflict.
    if (c.conflito) database().executeNative(QStringLiteral("DROP TRIGGER conflita ON mestre1.caixas"));
  }
}

// A save refused for its empty cost centre says where cost centres are
// kept, and its notice stays in the main window's status bar until the
// save that follows succeeds: that one says so there, and shows no box.
TEST_F(TelaPagar, ASuccessfulSaveReplacesTheRefusalInTheStatusBar) {
  ui::StatusBarPanels& barra = testsupport::barradestatus();
  guardada(QStringLiteral("5"), "100", "FALSE");
  abre();
  carrega(QStringLiteral("5"));
  // An empty cost centre is enough to have the save refused; the payable itself is in order.
  f->t[14]->clear();
  const QString semcentro = QStringLiteral("Favor digitar Número do centro de custo\rOnde fica: menu Arquivos > Cadastros > Centro de Custo");
  h.dialogs().expectMessage(semcentro);
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(barra.panelText(1), QStringLiteral("Atenção: ") + semcentro);
  f->t[14]->setText(QStringLiteral("3.1"));
  f->t[13]->setText(QStringLiteral("revisada"));
  // No box is scripted for this save, because the bar alone reports its success.
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(coluna(QStringLiteral("5"), "OBS")), QStringLiteral("revisada"));
  EXPECT_EQ(barra.panelText(1), QStringLiteral("Conta 5 gravada."));
}

TEST_F(TelaPagar, APaidPayableChangesOnceUnderTheReleasePassword) {
  guardada(QStringLiteral("P1"), "100", "TRUE");
  guardada(QStringLiteral("P2"), "100", "TRUE");
  abre();
  carrega(QStringLiteral("P1"));
  EXPECT_TRUE(f->contapaga);
  h.type(QStringLiteral("t(13)"), QStringLiteral("NOVA OBS"));
  h.dialogs().expectMessage(QStringLiteral("Conta já paga não pode ser alterada sem Senha!"));
  // The refusal opens the password panel, and the remark typed before stays on the screen until
  // the password is settled.
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(f->panx->isVisible());
  EXPECT_EQ(f->Text1->echoMode(), QLineEdit::Password);

  // A wrong password leaves a log entry, writes nothing to the payable and empties the box for
  // another try.
  f->Text1->setText(QStringLiteral("errada"));
  h.dialogs().expectMessage(QStringLiteral("Senha Incorreta Ação Cancelada!!"));
  f->CommandXPFree6_Click();
  EXPECT_EQ(eventos(QStringLiteral("Tentou alterar Com senha Errada")), 1);
  EXPECT_EQ(f->Text1->text(), QString());
  EXPECT_NE(db::toText(coluna(QStringLiteral("P1"), "OBS")), QStringLiteral("NOVA OBS"));

  // Typed in another letter case than the stored password and still accepted. The pending save
  // then runs by itself, with no second click on the save button.
  f->Text1->setText(QStringLiteral("CHAVE"));
  f->CommandXPFree6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The action is looked up with the space at its end, as it is logged.
  EXPECT_EQ(eventos(QStringLiteral("Alterou Mediante senha ")), 1);
  EXPECT_EQ(db::toText(coluna(QStringLiteral("P1"), "OBS")), QStringLiteral("NOVA OBS"));
  EXPECT_EQ(f->Text1->text(), QString());
  EXPECT_EQ(movimentos(), 0);

  // The release covered that save only.
  for (const char* codigo : {"P1", "P2"}) {
    SCOPED_TRACE(codigo);
    // P1 is loaded again after its released save and P2 was never released, so both have to ask
    // for the password.
    carrega(QString::fromLatin1(codigo));
    h.dialogs().expectMessage(QStringLiteral("Conta já paga não pode ser alterada sem Senha!"));
    h.click(QStringLiteral("salva"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

// --- F5 ----------------------------------------------------------------------------------------

TEST_F(TelaPagar, F5DeletesOnlyAnUnpaidPayableWithTheRight) {
  guardada(QStringLiteral("PAGA"), "10", "TRUE");
  guardada(QStringLiteral("ABERTA"), "10", "FALSE");
  testsupport::concede(QStringLiteral("apagar"), testsupport::Concessao().excluir(false));
  abre();
  f->t[0]->setText(QStringLiteral("ABERTA"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a excluir!"));
  h.click(QStringLiteral("exclui"));
  testsupport::concede(QStringLiteral("apagar"));
  // The right was given back while the form is open; activating the form again is how the test has
  // it take the change up.
  f->Form_Activate();
  const struct {
    // An unknown code is passed over without a message. The unpaid payable comes last, because the
    // check for an emptied code after the loop relates to its deletion.
    const char* codigo;
    const char* mensagem;  // "" for none
  } casos[] = {{"PAGA", "Impossivel Excluir esta conta ja esta Paga!"}, {"NADA", ""}, {"ABERTA", "Pronto Conta Excluida!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    h.click(QStringLiteral("exclui"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR]"))), 1);
  EXPECT_EQ(f->t[0]->text(), QString());
}

// "&Consultar" opens the generic search over the company's payables; a
// payable deleted there goes as from F5: a paid one is refused with its
// message and stays.
TEST_F(TelaPagar, TheSearchOpensOnTheCompanysPayablesAndDeletesAsF5Does) {
  guardada(QStringLiteral("PAGA"), "10", "TRUE");
  guardada(QStringLiteral("ABERTA"), "10", "FALSE");
  // An empty form under the search's name is enough, because the request is read from
  // pedidopesquisa and not from the window.
  ui::forms().registerForm(QStringLiteral("pesquisa"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("pesquisa")); });
  abre();
  testsupport::concede(QStringLiteral("apagar"), testsupport::Concessao().consultar(false));
  f->Form_Activate();
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a consultar!"));
  h.click(QStringLiteral("consult"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pesquisa")), nullptr);
  testsupport::concede(QStringLiteral("apagar"));
  f->Form_Activate();
  h.click(QStringLiteral("consult"));
  ASSERT_NE(ui::forms().loaded(QStringLiteral("pesquisa")), nullptr);
  // The form leaves its request here for the search: the table to look in and a callback that
  // deletes by code.
  const security::PedidoPesquisa& pedido = security::pedidopesquisa();
  EXPECT_EQ(pedido.tabela, QStringLiteral("CONTAS PAGAR"));
  ASSERT_TRUE(bool(pedido.excluir));
  h.dialogs().expectMessage(QStringLiteral("Impossivel Excluir esta conta ja esta Paga!"));
  // A refusal shows its message and then throws, which tells the caller that the row was not
  // deleted. A deletion that works returns quietly and, unlike F5, shows no box.
  EXPECT_ANY_THROW(pedido.excluir(QStringLiteral("PAGA")));
  pedido.excluir(QStringLiteral("ABERTA"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT CODIGO FROM [CONTAS PAGAR]"))), QStringLiteral("PAGA"));
}

// --- The reports --------------------------------------------------------------------------------

// March 2024 of two companies, the clock on 10/03: the company's unpaid
// payables A100 (overdue, 3.1), A200 (due on the last day, 3.2) and A300
// (3.1); its paid P100 (overdue, paid 04/03), P200 (due in February, paid
// by cheque on 01/03) and P300 (not overdue, paid 07/03), each posted
// from LOJA; F100 due in April; and the other company's X100.
class RelatoriosPagar : public TelaPagar {
 protected:
  // Shared because the recorded procedures write into the same list that impressao appends to,
  // which gives one order for calls and prints.
  std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
  QStringList impressos;  // the text of each print, in order

  void SetUp() override {
    TelaPagar::SetUp();
    // The work tables of mestre2 that the reports fill before they print.
    testsupport::installProgramTables(
        {{QStringLiteral("mestre2"), QStringLiteral("CONTAS PAGAR")}, {QStringLiteral("mestre2"), QStringLiteral("TOTAIS CONTAS")}});
    reports::registerProcedures(db::procedures());
    finance::registerProcedures(db::procedures());
    // The procedures are registered first; the ones listed here are then recorded as name,
    // connection key and arguments, for example ATUALIZA_A_PAGAR@BNC().
    testsupport::gravachamadas({{"mestre1", "ATUALIZA_A_PAGAR"},
                                {"mestre2", "LIMPA_CONTAS_A_PAGAR"},
                                {"mestre2", "LIMPA_TOTAIS_DE_CONTAS"},
                                {"mestre2", "TOTAIS_CONTAS_A_PAGAR"},
                                {"mestre2", "TRANSPORTA_TOTAIS_PARA_CONTAS_A_PAGAR"},
                                {"mestre1", "LIMPA_FLUXO"},
                                {"mestre1", "LIMPA_PREFLUXO"},
                                {"mestre1", "fluxocaixa"}},
                               log);
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    const struct {
      // An empty `pagaem` leaves the payable unpaid. A cheque number makes the amount go in as
      // cheque instead of cash.
      const char *codigo, *cedente, *vence, *total, *centro, *pagaem, *cheque;
      // Set by hand and not worked out from the due date: A100 goes in as not overdue and gets its
      // flag from ATUALIZA_A_PAGAR, which goes by the clock's 10th.
      bool vencido;
      const QString& cnpj;
    } contas[] = {
        {"A100", "00012", "05/03/2024", "100", "3.1", "", "", false, Empresa},
        {"A200", "00012", "31/03/2024", "50", "3.2", "", "", false, Empresa},
        {"A300", "00013", "15/03/2024", "70", "3.1", "", "", false, Empresa},
        {"P100", "00013", "02/03/2024", "30", "3.1", "04/03/2024", "", true, Empresa},
        {"P200", "00014", "20/02/2024", "40", "3.2", "01/03/2024", "777", true, Empresa},
        {"P300", "00014", "08/03/2024", "20", "3.1", "07/03/2024", "", false, Empresa},
        {"F100", "00012", "15/04/2024", "60", "3.1", "", "", false, Empresa},
        {"X100", "00012", "10/03/2024", "999", "3.1", "", "", false, Outra},
    };
    for (const auto& c : contas) {
      finance::PedidoConta p = pedido(QString::fromLatin1(c.codigo), c.total, "0");
      finance::FichaConta& f = p.ficha;
      f.codigocedente = QString::fromLatin1(c.cedente);
      f.datavencimento = QString::fromLatin1(c.vence);
      f.centrocusto = QString::fromLatin1(c.centro);
      f.datapagamento = QString::fromLatin1(c.pagaem);
      // The whole total is paid in one way, so no payment falls short and the saves need no
      // answers.
      if (*c.pagaem) (*c.cheque ? f.cheque : f.dinheiro) = QString::fromLatin1(c.total);
      f.numerocheque = QString::fromLatin1(c.cheque);
      p.vencido = c.vencido;
      ASSERT_EQ(finance::gravaconta(bnc(), bnc1(), p, {}, {}, c.cnpj, true, Hoje, QString()).fim, FimConta::Salvo) << c.codigo;
    }
  }
  void periodo() {
    // Scripts the period dialog that the report will open, so it has to be called before the menu
    // item is triggered. The period is the whole of March 2024.
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([](ui::FormBase& d) {
      auto& p = static_cast<common::DATAINC&>(d);
      p.Text1->setText(QStringLiteral("01/03/2024"));
      p.Text2->setText(QStringLiteral("31/03/2024"));
      p.CommandXPFree1->click();
    });
  }
  // The cost-centre question answered; on Yes the picker gives `codigo`
  // ("" closes it without a choice).
  void centro(int resposta, const char* codigo = "") {
    h.dialogs().expectQuestion(QStringLiteral("Deseja Especificar o Centro de Custo!")).answer(resposta);
    // After a No the picker does not open, and a script for it would be left over and fail
    // verifyAllConsumed.
    if (resposta != ui::vbYes) return;
    h.dialogs().expectModal(QStringLiteral("selcusto")).then([codigo](ui::FormBase& p) {
      // The picker hands its choice over through the shared object and not through a return value;
      // an empty code means nothing was chosen.
      common::shared().codigoescolhido = QString::fromLatin1(codigo);
      p.close();
    });
  }
  // The print dialog: what the request asks, rendered, while no other
  // station can take the staging lock.
  void impressao() {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      log->append(QStringLiteral("print ") + r.nomerelatorio + QStringLiteral(" ") + r.titulorelatorio);
      auto outra = testDatabase().connect();
      // With a wait of 0 the second connection gives up at once, so the throw shows that the
      // report still holds the lock while it prints.
      EXPECT_THROW(db::StagingLock(*outra, 0), db::DbError);
      // Runs of white space become one space, which is why the expected texts below have single
      // spaces.
      impressos << testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao, {}, {r.formula1}).simplified();
    });
  }
};

// The opening calls of a staged report: the due flags first, over BNC, then both work tables
// emptied, over BNC3. Updating the flags first is what lets A100 be listed as overdue.
const QStringList kPreparacao{QStringLiteral("ATUALIZA_A_PAGAR@BNC()"), QStringLiteral("LIMPA_CONTAS_A_PAGAR@BNC3()"),
                              QStringLiteral("LIMPA_TOTAIS_DE_CONTAS@BNC3()")};
// The totals are worked out and then moved into the payables' work table, so both steps come after
// the clearing and before the print.
const QStringList kTotais{QStringLiteral("TOTAIS_CONTAS_A_PAGAR@BNC3()"),
                          QStringLiteral("TRANSPORTA_TOTAIS_PARA_CONTAS_A_PAGAR@BNC3()")};
const QString kCc0003 = QStringLiteral("print cc0003 Relatório de Contas a Pagar");
const QString kCurto = QStringLiteral("Pagas no Período Inicial...: 01/03/2024 até ..: 31/03/2024");

// Each staged report: its questions, its procedures and prints in order,
// and the company's payables it lists, on the work table and on paper.
TEST_F(RelatoriosPagar, EachReportStagesAndPrintsThePayablesItCovers) {
  // The codes of the whole fixture, so that each print is also checked for the payables it must
  // leave out.
  const QStringList todas{"A100", "A200", "A300", "P100", "P200", "P300", "F100", "X100"};
  const struct {
    const char* caso;
    // Pointer to the form's member for the menu item, applied to the open form when the case runs.
    QAction* finance::apagar::*item;
    int resposta;  // the cost-centre question's answer; 0 when not asked
    const char* codigo;
    // Calls and prints in one order. A report that prints twice has its print listed twice, and
    // the loop scripts one print dialog for each.
    QStringList chamadas;
    // In ctopads the due date decides: P200, due in February, and F100, due in April, stay out of
    // March. pche goes by the payment date instead and so takes P200, paid on 01/03.
    QStringList listadas;
  } casos[] = {
      {"ctopads", &finance::apagar::ctopads, 0, "", kPreparacao + kTotais + QStringList{kCc0003},
       {"A100", "A200", "A300", "P100", "P300"}},
      {"ctnpv", &finance::apagar::ctnpv, ui::vbNo, "", kPreparacao + kTotais + QStringList{kCc0003}, {"A100"}},
      {"ctnpnv", &finance::apagar::ctnpnv, ui::vbNo, "", kPreparacao + kTotais + QStringList{kCc0003},
       {"A100", "A200", "A300"}},
      {"ctnpnv of 3.1", &finance::apagar::ctnpnv, ui::vbYes, "3.1", kPreparacao + kTotais + QStringList{kCc0003},
       {"A100", "A300"}},
      // The picker closed without a choice: no report, nothing staged.
      {"ctnpnv, picker closed", &finance::apagar::ctnpnv, ui::vbYes, "", {}, {}},
      // "Contas Pagas Vencidas" lists the unpaid due by the first day, or a
      // centre's unpaid due from it on; the last day plays no part.
      {"ctpv", &finance::apagar::ctpv, ui::vbNo, "", kPreparacao + kTotais + QStringList{kCc0003}, {}},
      {"ctpv of 3.1", &finance::apagar::ctpv, ui::vbYes, "3.1", kPreparacao + kTotais + QStringList{kCc0003},
       {"A100", "A300", "F100"}},
      // "Contas Pagas por Período": paid and overdue, due in the period.
      {"cppp", &finance::apagar::cppp, ui::vbNo, "", kPreparacao + kTotais + QStringList{kCc0003, kCc0003}, {"P100"}},
      {"cppp of 3.2", &finance::apagar::cppp, ui::vbYes, "3.2", kPreparacao + kTotais + QStringList{kCc0003, kCc0003}, {}},
      {"pche", &finance::apagar::pche, 0, "",
       {QStringLiteral("LIMPA_CONTAS_A_PAGAR@BNC3()"), QStringLiteral("print cc0004 Relatório de Fluxo de Caixa")},
       {"P100", "P200", "P300"}},
  };
  abre();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    log->clear();
    impressos.clear();
    // The dialogs are scripted in the order the report opens them: period, cost centre, prints.
    periodo();
    if (c.resposta) centro(c.resposta, c.codigo);
    for (const QString& x : c.chamadas)
      if (x.startsWith(QStringLiteral("print "))) impressao();
    (f->*c.item)->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(*log, c.chamadas);
    if (c.resposta) {
      // Searched from the end, because the record also holds the same question from earlier cases.
      // The second button is the default one, so No is what Enter gives.
      const auto pergunta = std::find_if(h.dialogs().shown().rbegin(), h.dialogs().shown().rend(), [](const auto& d) {
        return d.text == QStringLiteral("Deseja Especificar o Centro de Custo!");
      });
      ASSERT_NE(pergunta, h.dialogs().shown().rend());
      EXPECT_EQ(pergunta->style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    }
    // Nothing was staged, so the work table may still hold the rows of the case before and is not
    // read.
    if (c.chamadas.isEmpty()) {
      EXPECT_TRUE(impressos.isEmpty());
      continue;
    }
    QStringList staged;
    db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT CODIGO FROM [CONTAS PAGAR] ORDER BY CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) staged << rs[0].text();
    EXPECT_EQ(staged, c.listadas);
    ASSERT_FALSE(impressos.isEmpty());
    // Compared both ways, so a payable missing from the paper fails and so does one too many.
    for (const QString& codigo : todas)
      EXPECT_EQ(impressos.first().contains(codigo), c.listadas.contains(codigo)) << codigo.toStdString();
  }
}

// The headings: the short period on the first print; the second print of
// "Contas Pagas por Período" names the payment date; each supplier's
// totals under its rows and the sum of what is printed at the end.
TEST_F(RelatoriosPagar, ThePaidInThePeriodReportPrintsTwiceTheSecondByPaymentDate) {
  abre();
  periodo();
  centro(ui::vbNo);
  impressao();
  impressao();
  f->cppp->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(impressos.size(), 2);
  EXPECT_TRUE(impressos[0].contains(kCurto + QStringLiteral(" Código"))) << impressos[0].toStdString();
  EXPECT_TRUE(impressos[1].contains(kCurto + QStringLiteral(" por data de Pagamento"))) << impressos[1].toStdString();
  // Paid and overdue, due in the period: P100 alone.
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("Cedente: 00013 - EXTINTORES SUL"))) << impressos[0].toStdString();
  // One payable of 30, already paid: nothing is open, so the first amount is 0,00 while the total
  // is still 30,00.
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("Contas do cedente: 1 Em aberto: 0,00 30,00"))) << impressos[0].toStdString();
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("Total geral 30,00"))) << impressos[0].toStdString();
}

// "Por Fornecedor e Período": the supplier is asked after the copy and the
// totals; an empty answer prints nothing, a code not stored exactly is
// refused, and the supplier's print carries its rows and totals only.
TEST_F(RelatoriosPagar, TheSupplierReportPrintsOnlyTheSupplierTyped) {
  abre();
  const QString pergunta = QStringLiteral("Entre o Código do fornecedor!");
  // The supplier is asked for only after staging, so these calls are logged even when nothing is
  // printed in the end.
  const QStringList antes = kPreparacao + kTotais;
  periodo();
  centro(ui::vbNo);
  h.dialogs().expectInput(pergunta).answer(QString());
  f->fronper->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(*log, antes);
  EXPECT_TRUE(impressos.isEmpty());

  log->clear();
  periodo();
  centro(ui::vbNo);
  // Here 12 is not completed to 00012, as the form's supplier box would do; the code has to be
  // typed as stored.
  h.dialogs().expectInput(pergunta).answer(QStringLiteral("12"));
  h.dialogs().expectMessage(QStringLiteral("Fornecedor Não Cadastrado!! Relatorio Cancelado!!"));
  f->fronper->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(*log, antes);
  // The typed answer stays in the shared object even though it was refused.
  EXPECT_EQ(common::shared().linha, QStringLiteral("12"));
  EXPECT_TRUE(impressos.isEmpty());

  log->clear();
  periodo();
  centro(ui::vbNo);
  h.dialogs().expectInput(pergunta).answer(QStringLiteral("00012"));
  impressao();
  f->fronper->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(*log, antes + QStringList{kCc0003});
  ASSERT_EQ(impressos.size(), 1);
  const QString& t = impressos[0];
  EXPECT_TRUE(t.contains(kCurto + QStringLiteral(" por data de Pagamento"))) << t.toStdString();
  for (const char* codigo : {"A100", "A200"}) EXPECT_TRUE(t.contains(QString::fromLatin1(codigo))) << t.toStdString();
  // A300 belongs to another supplier and X100 to the other company; F100 is this supplier's but
  // falls due in April. What is left is 100 + 50 = 150, all of it open.
  for (const char* codigo : {"A300", "X100", "F100"}) EXPECT_FALSE(t.contains(QString::fromLatin1(codigo))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Contas do cedente: 2 Em aberto: 150,00 150,00"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Total geral 150,00"))) << t.toStdString();
}

// A cancelled period starts nothing; the cash flow stages the register's
// figures and prints them (the fixture's payments were posted from LOJA),
// and register 0 prints nothing.
TEST_F(RelatoriosPagar, TheCashFlowAndACancelledPeriod) {
  abre();
  // CommandXPFree2 cancels the period, where CommandXPFree1 in periodo confirms it.
  h.dialogs().expectModal(QStringLiteral("DATAINC")).then([](ui::FormBase& d) {
    static_cast<common::DATAINC&>(d).CommandXPFree2->click();
  });
  f->ctnpv->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(log->isEmpty());

  periodo();
  // Register 0 is turned away before the flow tables are emptied, so the log is still empty after
  // this try.
  h.dialogs().expectInput(QStringLiteral("informe o Número do caixa!!")).answer(QStringLiteral("0"));
  h.dialogs().expectQuestion(QStringLiteral("Caixa zero não Existe!!"));
  f->flx->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(log->isEmpty());

  periodo();
  h.dialogs().expectInput(QStringLiteral("informe o Número do caixa!!")).answer(QString::number(loja));
  impressao();
  f->flx->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The period reaches the procedure as midnight of its first and last day, followed by the
  // register's code. Both flow tables are emptied before it runs, so figures of an earlier flow do
  // not mix in.
  EXPECT_EQ(*log, (QStringList{QStringLiteral("LIMPA_FLUXO@BNC()"), QStringLiteral("LIMPA_PREFLUXO@BNC()"),
                               QStringLiteral("fluxocaixa@BNC(2024-03-01 00:00:00,2024-03-31 00:00:00,%1)").arg(loja),
                               QStringLiteral("print cc0002 Relatório de Fluxo de Caixa")}));
  // Each day's line below gives the balance before, money in, money out and the balance after: 40,
  // 30 and 20 going out take it from 0,00 to -90,00. The flow goes by payment date, so P200 comes
  // first although it was due in February.
  ASSERT_EQ(impressos.size(), 1);
  // The three payments the fixture posted, day by day.
  for (const char* linha : {"01/03/2024 0,00 0,00 40,00 -40,00", "04/03/2024 -40,00 0,00 30,00 -70,00",
                            "07/03/2024 -70,00 0,00 20,00 -90,00", "Total geral 0,00 90,00"})
    EXPECT_TRUE(impressos[0].contains(QString::fromLatin1(linha))) << impressos[0].toStdString();
}

// Another station staging: the report waits, then tells the timeout and
// stages and prints nothing.
TEST_F(RelatoriosPagar, AnotherStationsStagingLeavesTheWorkTableAlone) {
  abre();
  // The default wait is a static setting, so it is kept here and put back at the end; otherwise
  // later tests in the same run would have no wait either.
  const int antes = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(0);
  {
    // The connection is declared before its lock, so the lock is released first when the block
    // ends. The report is triggered inside the block, while the other station still holds it.
    auto outra = testDatabase().connect();
    db::StagingLock trava(*outra, 0);
    periodo();
    h.dialogs().expectMessage(QStringLiteral("Outra estação está preparando um relatório; tente novamente em instantes"));
    f->ctopads->trigger();
  }
  db::StagingLock::setDefaultTimeout(antes);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Not even the clearing procedures ran: the lock is asked for before the first of them, so the
  // other station's staged rows are left as they are.
  EXPECT_TRUE(log->isEmpty());
  EXPECT_TRUE(impressos.isEmpty());
}

}  // namespace
