// The receivable form's save and settlement: the checks before anything is
// written, the title and its difference title, the cash-book posting, the
// commission row, all or nothing; two stations settling one title; the
// remote mark on the central server (a second database of the test
// cluster); and F2 on the form with its questions.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <memory>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/cash_registers_record.h"
#include "finance/contasr/contasr.h"
#include "finance/forms.h"
#include "finance/receivable_settlement.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using db::Money;
using finance::FimGravacao;
using finance::RecusaGravacao;

// The company every helper row belongs to, and the one passed to gravatitulo, so a title saved
// from the screen ends with this value in its cnpj column.
const QString Empresa = QStringLiteral("11222333000181");
// The day passed to the save as today. It is fixed so that the launch and issue dates of a
// difference title can be compared exactly.
const QDate Hoje(2026, 3, 2);

// Common ground of the settlement tests: one company, one open register, one salesman and one
// client tied to him. Titles and commission rows are inserted with plain SQL and read back column
// by column, so an expectation does not lean on the save it is judging.
class Baixas : public testsupport::DbTest {
 protected:
  // The code gravacaixa() gave to the register LOJA. pedido() builds the register text from it,
  // and a settled title must hold it in its "caixa" column.
  qint64 loja = 0;
  // The schemas are installed first because the rows further down need their tables. The register,
  // the salesman and the client come last, the client after the salesman he refers to.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    // These three tables are put in apart from the declared schemas. The tests write and read the
    // commission rows and check that saldos stays empty after a failed settlement.
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("VENDEDOR")},
                                       {QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA")},
                                       {QStringLiteral("mestre1"), QStringLiteral("saldos")}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    // One company in hand by default. The test of the checks raises the number to 2 and takes its
    // filter from filtrocnpj(), while grava() and verifica() pass an empty filter.
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    loja = caixa("LOJA", "1111");
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("JOAO"));
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.vendedor = QStringLiteral("00007"); });
  }
  // BNC reaches the titles, the commission rows and the registers; BNC1 reaches the cash book, the
  // table named caixa. A settlement writes through both, which is why the tests look at both after
  // a refusal or a failure.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // Stores a register and returns the code it was given; the "0" put in the record is not the
  // final code. Account and closing date are parameters so that a test can make a register differ
  // from LOJA in one point only.
  qint64 caixa(const char* descricao, const char* conta, const char* encerramento = "", const QString& cnpj = Empresa) {
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QString::fromUtf8(descricao);
    f.banco = QStringLiteral("341");
    f.conta = QString::fromUtf8(conta);
    f.centrocusto = QStringLiteral("3.1");
    f.dataencerramento = QString::fromUtf8(encerramento);
    // Opening and current balances all start at zero, so a balance that is still Money() after a
    // failed settlement shows that nothing was posted to the register.
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    return finance::gravacaixa(bnc(), f, 0, cnpj, true, std::nullopt).codigo;
  }
  // A stored unpaid title of client 00042 (or `cliente`) owing `total`.
  void titulo(const QString& codigo, const char* total, const QVariant& pago = false,
              const QString& cliente = QStringLiteral("00042")) {
    // The amount is written with a point, as in "1262.103", whereas the screen texts use a comma.
    // It must parse, because the result of Money::parse is dereferenced without a test.
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO CLIENTE], [VALOR TOTAL A PAGAR], PAGO) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {codigo, Empresa, cliente, QVariant::fromValue(*Money::parse(QString::fromLatin1(total))), pago});
  }
  // The salesman's commission row of the title, of the company in hand.
  void comissao(const QString& lancamento, const char* comissionado) {
    // COMISSIONADO doubles as a label: quitado() finds a row by it alone, so a test with several
    // rows for one title gives each its own value, such as "A" and "B".
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, cnpj) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(comissionado), lancamento, Empresa});
  }
  // The screen of a settlement of `codigo` paid on 12/03/2026 into LOJA.
  finance::PedidoGravacao pedido(const QString& codigo, const char* total, const char* dinheiro, const char* cheque) {
    // Builds a request that passes the checks for a stored unpaid title; each test then changes
    // the one thing it is about. Total, cash and cheque are texts in the form's notation, and
    // "novo" is left as the type sets it.
    finance::PedidoGravacao p;
    finance::FichaTitulo& f = p.ficha;
    f.codigo = codigo;
    f.codigocliente = QStringLiteral("00042");
    f.datavencimento = QStringLiteral("10/03/2026");
    f.datapagamento = QStringLiteral("12/03/2026");
    f.atrasos = QStringLiteral("2");
    f.contacaixa = QStringLiteral("1111");
    f.centrocusto = QStringLiteral("3.1");
    // Instalment and total start out equal, which means no discount. A test of a discount has to
    // set the instalment back to the full amount itself.
    f.parcela = f.totalapagar = QString::fromLatin1(total);
    f.dinheiro = QString::fromLatin1(dinheiro);
    f.cheque = QString::fromLatin1(cheque);
    p.pago = true;
    // The register travels as "code-description": with code 5 the text would be "5-LOJA". It has
    // to agree with the account in contacaixa, otherwise the checks answer CaixaInvalido.
    p.caixa = QStringLiteral("%1-LOJA").arg(loja);
    p.nomecliente = QStringLiteral("ACME");
    p.nomevendedor = QStringLiteral("JOAO");
    return p;
  }
  // Runs the real save. The default answers carry no wish for a difference title and no salesman,
  // so an underpayment saved this way is taken as full settlement. With lancar false the cash book
  // is left alone.
  finance::ResultadoGravacao grava(const finance::PedidoGravacao& p, const finance::Respostas& r = {}, bool lancar = true) {
    return finance::gravatitulo(bnc(), bnc1(), p, r, {}, Empresa, lancar, Hoje, QStringLiteral("Contas a Receber"));
  }
  // Runs only the checks that come before the save. podegravar stands for the user's right to
  // save, decided by the caller.
  finance::Verificacao verifica(const finance::PedidoGravacao& p, bool podegravar = true) {
    return finance::verificagravacao(bnc(), p, {}, podegravar);
  }
  qint64 conta(const char* sql, const db::Params& params = {}) {
    return db::toInteger(bnc().scalar(QString::fromUtf8(sql), params));
  }
  // Counts the whole cash book, not the movements of one title. Tests that settle several titles
  // in a loop therefore compare the count before and after each round.
  qint64 movimentos() { return db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))); }
  // The column name goes into the statement inside brackets, so names with spaces work, but it
  // must be a constant of the test. The title is found by code alone, without the company, so a
  // test must not store one code for two companies.
  QVariant coluna(const QString& codigo, const char* nome) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM [CONTAS A RECEBER] WHERE CODIGO = ?").arg(QString::fromUtf8(nome)),
                        {codigo});
  }
  // Looks the row up by COMISSIONADO only. If several titles share a salesman this does not say
  // which row is read, so such tests count by LANCAMENTO or delete the rows between rounds.
  QVariant quitado(const char* comissionado) {
    return bnc().scalar(QStringLiteral("SELECT QUITADO FROM [COMISSOES DE VENDA] WHERE COMISSIONADO = ?"),
                        {QString::fromLatin1(comissionado)});
  }
};

// --- The checks, before anything is written -----------------------------------------------

TEST_F(Baixas, EveryCheckRefusesBeforeAnyWrite) {
  // P1 is already paid and serves the JaBaixada case; T1 is open and is the starting point of
  // every other case.
  titulo(QStringLiteral("P1"), "10", true);
  titulo(QStringLiteral("T1"), "10");
  // Both extra registers have the account 1111 that the request carries. So the first can fail
  // only for its closing date and the second only for its company, not for a wrong account.
  const qint64 fechado = caixa("VELHO", "1111", "31/01/2026");
  const qint64 outra = caixa("OUTRA", "1111", "", QStringLiteral("99888777000166"));
  common::empresa().numeroempresas = 2;
  // Each case starts from a request that would be accepted and spoils one thing. "no right"
  // changes nothing in the request, since the refusal comes from podegravar, and "proposed code
  // taken" only turns on novo while T1 is stored.
  const struct {
    const char* caso;
    std::function<void(finance::PedidoGravacao&)> muda;
    bool podegravar;
    RecusaGravacao recusa;
  } casos[] = {
      {"no code", [](auto& p) { p.ficha.codigo.clear(); }, true, RecusaGravacao::SemCodigo},
      {"no right", [](auto&) {}, false, RecusaGravacao::SemDireito},
      {"paid", [](auto& p) { p.ficha.codigo = QStringLiteral("P1"); }, true, RecusaGravacao::JaBaixada},
      {"proposed code taken", [](auto& p) { p.novo = true; }, true, RecusaGravacao::CodigoUsado},
      {"no register", [](auto& p) { p.caixa.clear(); }, true, RecusaGravacao::SemCaixa},
      {"closed register", [&](auto& p) { p.caixa = QStringLiteral("%1-VELHO").arg(fechado); }, true,
       RecusaGravacao::CaixaInvalido},
      {"another company's register", [&](auto& p) { p.caixa = QStringLiteral("%1-OUTRA").arg(outra); }, true,
       RecusaGravacao::CaixaInvalido},
      {"another account", [](auto& p) { p.ficha.contacaixa = QStringLiteral("2222"); }, true, RecusaGravacao::CaixaInvalido},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    finance::PedidoGravacao p = pedido(QStringLiteral("T1"), "10", "10", "0");
    c.muda(p);
    // The filter comes from filtrocnpj() here and not from verifica(), whose empty filter would
    // not set another company's register apart.
    const finance::Verificacao v = finance::verificagravacao(bnc(), p, common::empresa().filtrocnpj(), c.podegravar);
    EXPECT_EQ(v.recusa, c.recusa);
  }
  // The texts are compared whole, with the carriage return that breaks the line in the message
  // box.
  EXPECT_EQ(finance::mensagemrecusa(RecusaGravacao::CaixaInvalido),
            QStringLiteral("Caixa e Conta não Cadastrados!\rImpossivel Lançar!"));
  EXPECT_EQ(finance::mensagemrecusa(RecusaGravacao::CodigoUsado), QStringLiteral("Este Código já foi usado, Gere Novamente!"));
  // The same refusals hold inside the save's own transaction.
  finance::PedidoGravacao p = pedido(QStringLiteral("P1"), "10", "10", "0");
  EXPECT_EQ(grava(p).recusa, RecusaGravacao::JaBaixada);
  p = pedido(QStringLiteral("T1"), "10", "10", "0");
  p.novo = true;
  EXPECT_EQ(grava(p).recusa, RecusaGravacao::CodigoUsado);
  // Both refused saves carried a payment of 10, so one movement or a paid T1 would mean that a
  // refusal came after a write.
  EXPECT_EQ(movimentos(), 0);
  EXPECT_EQ(db::toFlag(coluna(QStringLiteral("T1"), "PAGO")), false);
}

// A post's title (its code holds "PD") is saved under the post's code,
// which names no client; a client's code no client holds is refused.
TEST_F(Baixas, APostsTitleIsSavedUnderThePostsCode) {
  // No title PD77 is stored and novo was not turned on, yet the row is created: a code that is not
  // found is inserted. PD001 is not among the clients, and the title still keeps it.
  finance::PedidoGravacao p = pedido(QStringLiteral("PD77"), "10,00", "10,00", "0,00");
  p.ficha.codigocliente = QStringLiteral("PD001");
  grava(p);
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT [CODIGO CLIENTE] FROM [CONTAS A RECEBER] WHERE CODIGO = 'PD77'"))),
            QStringLiteral("PD001"));
  p = pedido(QStringLiteral("XX77"), "10,00", "10,00", "0,00");
  // 00077 is in no client row, and here the title would be new, so nothing is stored. A title
  // already stored under such a code is another matter: the commission test settles one and gets
  // ClienteNaoCadastrado.
  p.ficha.codigocliente = QStringLiteral("00077");
  grava(p);
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = 'XX77'"))), 0);
}

TEST_F(Baixas, AnUnderpaymentIsAskedOnlyOfAStoredUnpaidTitleBelowTheTotalInCents) {
  // The stored total has a third decimal on purpose. Reduced to cents it is 1262,10, so paying
  // 1262,10 is payment in full, although 1262,10 is less than 1262,103.
  titulo(QStringLiteral("T1"), "1262.103");
  // Leaves PAGO out, so the column is null. That is neither paid nor unpaid for the question about
  // an underpayment, and the title is not asked about.
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj) VALUES ('VAZIO', ?)"), {Empresa});
  // Cash and cheque are added and held against the total on the screen, not the stored one.
  // 1000,00 + 262,09 = 1262,09 is one cent short of 1262,10 and is asked about; with 100 on the
  // screen, 60 + 40 is enough even though T1 is stored with 1262.103.
  const struct {
    const char* codigo;
    const char* total;
    const char* dinheiro;
    const char* cheque;
    bool pagamenor;
  } casos[] = {
      {"T1", "1262,103", "1262,10", "0", false},       // the total shown, paid in full
      {"T1", "1262,103", "R$ 1.000,00", "262,09", true},
      {"T1", "100", "60", "40", false},
      {"NOVO", "100", "30", "20", false},   // a new title is not asked
      {"VAZIO", "100", "30", "20", false},  // nor one whose PAGO is empty
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const finance::Verificacao v = verifica(pedido(QString::fromLatin1(c.codigo), c.total, c.dinheiro, c.cheque));
    EXPECT_EQ(v.recusa, RecusaGravacao::Nenhuma);
    EXPECT_EQ(v.pagamenor, c.pagamenor);
  }
  // Amounts in the question have two decimals and a comma whatever the value holds: 50 becomes
  // 50,00 and 100.5 becomes 100,50.
  EXPECT_EQ(finance::perguntapagamenor(Money::fromUnits(50), *Money::parse(u"100.5")),
            QStringLiteral("Atenção: o valor pago: 50,00 é inferior ao valor a pagar: 100,50 !\r"
                           "Deseja lançar um nova conta a pagar com a diferença?"));
  // A total that is not a number does not throw out of the check: it comes back as an error number
  // and a step in the result, which the caller has to look at besides recusa.
  const finance::Verificacao v = verifica(pedido(QStringLiteral("T1"), "abc", "0", "0"));
  EXPECT_EQ(v.erro, 13);
  EXPECT_EQ(v.passo, 420);
}

// --- The settlement -----------------------------------------------------------------------------

TEST_F(Baixas, APartPaymentLeavesADifferenceTitleAndPostsWhatWasPaid) {
  // 30 in cash and 20 by cheque are paid of 100. With gerarnova answered, title 123 is closed as
  // paid and partial, and the missing 100 - 50 = 50 moves to a new open title 123/A.
  titulo(QStringLiteral("123"), "100");
  comissao(QStringLiteral("123"), "00007");
  finance::Respostas r;
  r.gerarnova = true;
  // This due date lies before Hoje and is stored just as answered.
  r.vencimentonova = QDate(2008, 2, 10);
  const finance::ResultadoGravacao g = grava(pedido(QStringLiteral("123"), "100", "30", "20"), r);
  // Stops here when the save did not succeed, since the lines below read g.ultimo and the new
  // title. The message carries the step and error number that tell where the save broke off.
  ASSERT_EQ(g.fim, FimGravacao::Salvo) << g.caixa.aviso.toStdString() << g.passo << " " << g.erro;
  EXPECT_TRUE(g.pagamentoparcial);
  ASSERT_TRUE(g.ultimo);
  // ultimo is the difference title here and not the title being settled. The new code is the old
  // one with "/A" added.
  EXPECT_EQ(g.ultimo->codigo, QStringLiteral("123/A"));
  const QString t = QStringLiteral("123"), a = QStringLiteral("123/A");
  EXPECT_TRUE(db::toFlag(coluna(t, "PAGO")));
  EXPECT_TRUE(db::toFlag(coluna(t, "PARCIAL")));
  EXPECT_TRUE(db::toFlag(coluna(t, "gerou nova")));
  // The old title names its successor in "numero nova"; the cash-book movement repeats that code
  // further down.
  EXPECT_EQ(db::toText(coluna(t, "numero nova")), a);
  EXPECT_EQ(db::toText(coluna(t, "caixa")), QString::number(loja));
  // A settled title holds an empty text in filtro, which is not the same as null: a plain unpaid
  // save leaves the column null. The two checks together keep the states apart.
  EXPECT_EQ(db::toText(coluna(t, "filtro")), QString());
  EXPECT_FALSE(db::isNull(coluna(t, "filtro")));
  EXPECT_FALSE(db::toFlag(coluna(a, "PAGO")));
  EXPECT_EQ(db::toMoney(coluna(a, "VALOR DESTA PARCELA")), Money::fromUnits(50));
  EXPECT_EQ(db::toMoney(coluna(a, "VALOR TOTAL A PAGAR")), Money::fromUnits(50));
  EXPECT_EQ(db::toDate(coluna(a, "DATA VENCIMENTO")), QDate(2008, 2, 10));
  EXPECT_EQ(db::toDate(coluna(a, "DATA LANCAMENTO")), Hoje);
  EXPECT_EQ(db::toDate(coluna(a, "DATA EMISSAO")), Hoje);
  // The difference title must not inherit the payment date of the title it came from, or it would
  // count as paid in part from the start.
  EXPECT_TRUE(db::isNull(coluna(a, "DATA DO PAGAMENTO")));
  // One movement for cash and cheque together, with the 50 received and not the 100 owed.
  const db::RecordSet m = bnc1().query(QStringLiteral("SELECT VALOR, [pagamento parcial], [numero nova] FROM caixa"));
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(db::toMoney(m.valueAt(0, 0)), Money::fromUnits(50));
  EXPECT_TRUE(db::toFlag(m.valueAt(0, 1)));
  EXPECT_EQ(db::toText(m.valueAt(0, 2)), a);
  // The commission row is closed by the part payment already; it does not wait for 123/A to be
  // paid.
  EXPECT_TRUE(db::toFlag(quitado("00007")));
}

// Each case settles a fresh title: what the answers, the setting and the
// amounts leave behind.
TEST_F(Baixas, WhatASettlementWritesFollowsTheAnswersTheSettingAndTheAmounts) {
  // No answers are given in these cases. Paying 50 of 100 therefore closes the title as paid,
  // without PARCIAL and without a "/A" title. With posting turned off the outcome still reads
  // Lancado, so only the count of movements tells the two apart.
  const struct {
    const char* caso;
    const char* total;
    const char* dinheiro;
    bool lancar;
    finance::Lancamento lancamento;
    qint64 movimentos;
  } casos[] = {
      {"the lower amount accepted", "100", "50", true, finance::Lancamento::Lancado, 1},
      {"receivables not posted to the cash book", "100", "100", false, finance::Lancamento::Lancado, 0},
      {"nothing paid: the posting refuses, the title is paid", "100", "0", true, finance::Lancamento::ValorZero, 0},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Codes T1, T2 and T3 keep the rounds apart, since titles, movements and commission rows of
    // earlier rounds stay in the tables.
    const QString codigo = QStringLiteral("T%1").arg(++n);
    titulo(codigo, c.total);
    comissao(codigo, "00007");
    const qint64 antes = movimentos();
    const finance::ResultadoGravacao g = grava(pedido(codigo, c.total, c.dinheiro, "0"), {}, c.lancar);
    EXPECT_EQ(g.fim, FimGravacao::Salvo);
    EXPECT_EQ(g.caixa.lancamento, c.lancamento);
    EXPECT_EQ(movimentos() - antes, c.movimentos);
    EXPECT_TRUE(db::toFlag(coluna(codigo, "PAGO")));
    EXPECT_FALSE(db::toFlag(coluna(codigo, "PARCIAL")));
    EXPECT_TRUE(db::isNull(coluna(codigo, "numero nova")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?", {codigo + QStringLiteral("/A")}), 0);
    // Counted by title because all rounds share salesman 00007. The row is closed even when
    // nothing was paid and the posting answered ValorZero.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND QUITADO = TRUE", {codigo}), 1);
  }
}

// A title paid in part (dated, its "Pago" left at "Não") is an open title
// to the form: a corrected discount is saved and its rest carried on the
// difference title it made, one title per code; more money received is a
// further payment, posted for what it adds; less money, or another
// payment date, is refused in words; a difference title with a payment of
// its own is not given the rest, which is told in the payables' words.
TEST_F(Baixas, ATitlePaidInPartIsCorrectedAndPaidFurtherOnItsOneDifferenceTitle) {
  titulo(QStringLiteral("123"), "100");
  // The amounts describe the title as a whole, not the change: total is what is owed after the
  // discount, and dinheiro is all the money received so far. Going from 30 to 50 thus means 20
  // more received.
  const auto emparte = [&](const char* total, const char* dinheiro, const char* desconto = "0") {
    finance::PedidoGravacao p = pedido(QStringLiteral("123"), total, dinheiro, "0");
    p.ficha.parcela = QStringLiteral("100");
    p.ficha.desconto = QString::fromLatin1(desconto);
    p.pago = false;
    return p;
  };
  // The same answers serve every save of this test, so the due date on 123/A stays 10/04/2026
  // however often the rest is worked out again.
  finance::Respostas sim;
  sim.gerarnova = true;
  sim.vencimentonova = QDate(2026, 4, 10);
  // Lists each movement as its amount and its "evento" text, ordered by amount, so one comparison
  // covers how many there are, how much they hold and which key they carry.
  const auto movimentosdo = [&] {
    QStringList m;
    const db::RecordSet rs = bnc1().query(QStringLiteral("SELECT VALOR, evento FROM caixa ORDER BY VALOR"));
    for (int i = 0; i < rs.count(); ++i) m << finance::textovalor(db::toMoney(rs.valueAt(i, 0))) + u' ' + db::toText(rs.valueAt(i, 1));
    return m;
  };
  // The row's id is needed because the "evento" of a movement is built from it and not from the
  // title's code.
  const QString id = db::toText(coluna(QStringLiteral("123"), "id"));
  const QString a = QStringLiteral("123/A");

  // 30 of 100 paid: 70 on 123/A.
  ASSERT_EQ(grava(emparte("100", "30"), sim).fim, FimGravacao::SemComissao);
  // 100 - 30 = 70. The outcome is SemComissao throughout this test because no commission row is
  // stored for 123; title and movement are written all the same.
  EXPECT_EQ(db::toMoney(coluna(a, "VALOR TOTAL A PAGAR")), Money::fromUnits(70));
  // A corrected discount: 123 owes 90, the rest is 60, on the same 123/A; nothing posted again.
  const finance::ResultadoGravacao corrigido = grava(emparte("90", "30", "10"), sim);
  ASSERT_EQ(corrigido.fim, FimGravacao::SemComissao) << corrigido.passo << " " << corrigido.erro;
  // The money received is still 30, so there is nothing to add to the cash book. Only the rest
  // changes: 90 - 30 = 60.
  EXPECT_EQ(corrigido.caixa.lancamento, finance::Lancamento::JaLancado);
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("123"), "VALOR DESCONTO")), Money::fromUnits(10));
  EXPECT_EQ(db::toMoney(coluna(a, "VALOR TOTAL A PAGAR")), Money::fromUnits(60));
  // 20 more received: 50 in all, the rest 40 on 123/A, the 20 posted once.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    // The first round posts 50 - 30 = 20. The second sends the same 50 again, as after a repeated
    // F2, and must add no movement and change no amount: the rest stays 90 - 50 = 40.
    ASSERT_EQ(grava(emparte("90", "50", "10"), sim).fim, FimGravacao::SemComissao);
  }
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("123"), "VALOR EM DINHEIRO")), Money::fromUnits(50));
  EXPECT_EQ(db::toMoney(coluna(a, "VALOR TOTAL A PAGAR")), Money::fromUnits(40));
  EXPECT_EQ(db::toDate(coluna(a, "DATA VENCIMENTO")), QDate(2026, 4, 10));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?", {a}), 1);
  // The first payment has the key "receber:" with the id; the further one adds the total received
  // by then, 50. Saving the same total again would give the same key, and the list still shows 20
  // and 30 once each.
  EXPECT_EQ(movimentosdo(), (QStringList{QStringLiteral("20 receber:") + id + QStringLiteral(":50"),
                                         QStringLiteral("30 receber:") + id}));
  // One record with this reason, although the discount was corrected and the further payment saved
  // twice: only the save that brought new money counts.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"),
                                   QStringLiteral("novo pagamento de conta paga em parte")),
            1);
  // Less money, or another payment date: refused in words, nothing changed.
  finance::PedidoGravacao outrodia = emparte("90", "50", "10");
  outrodia.ficha.datapagamento = QStringLiteral("13/03/2026");
  // 40 is below the 50 already received, and 13/03 is not the stored payment date of 12/03. Either
  // one alone is enough for ContaPaga.
  for (const finance::PedidoGravacao& p : {emparte("90", "40", "10"), outrodia}) {
    const finance::ResultadoGravacao g = grava(p, sim);
    EXPECT_EQ(g.fim, FimGravacao::Recusado);
    EXPECT_EQ(g.recusa, RecusaGravacao::ContaPaga);
  }
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("123"), "VALOR EM DINHEIRO")), Money::fromUnits(50));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("123"), "DATA DO PAGAMENTO")), QDate(2026, 3, 12));
  EXPECT_EQ(movimentos(), 2);
  // 123/A paid in part itself: a further payment of 123 that leaves a rest
  // is refused before anything is written.
  finance::PedidoGravacao resto = pedido(a, "40", "10", "0");
  // 10 of the 40 on 123/A gives that title a payment of its own. From then on its amount can no
  // longer be replaced by a new rest of 123.
  resto.pago = false;
  ASSERT_EQ(grava(resto).fim, FimGravacao::SemComissao);
  // 60 of 90 would leave 30 to be written to 123/A. The refusal comes before the extra 10 is
  // stored or posted, so 123 keeps its 50.
  const finance::ResultadoGravacao recusada = grava(emparte("90", "60", "10"), sim);
  EXPECT_EQ(recusada.fim, FimGravacao::Recusado);
  EXPECT_EQ(recusada.recusa, RecusaGravacao::NovaExiste);
  EXPECT_EQ(finance::mensagemrecusa(recusada.recusa, QStringLiteral("123")), QStringLiteral("Já existe a conta 123/A!"));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("123"), "VALOR EM DINHEIRO")), Money::fromUnits(50));
  EXPECT_EQ(db::toMoney(coluna(a, "VALOR TOTAL A PAGAR")), Money::fromUnits(40));
  // The third movement is the 10 paid on 123/A; the refused save added none.
  EXPECT_EQ(movimentos(), 3);
}

TEST_F(Baixas, TheFirstCommissionRowIsClosedOnceItsSalesmanIsKnown) {
  // A client without a salesman, which is the situation in which the user is asked for one.
  testsupport::umcliente(QStringLiteral("00050"), QStringLiteral("SEM VENDEDOR"));
  // Stored by an earlier version, of a salesman no salesman row holds.
  testsupport::comoantes(database(), [] {
    testsupport::umcliente(QStringLiteral("00051"), QStringLiteral("VENDEDOR SUMIDO"),
                           [](registers::FichaCliente& c) { c.vendedor = QStringLiteral("00099"); });
  });
  // What varies is the client, whether commission rows exist, and the answer to the question. An
  // empty answer stands for a cancelled prompt, and the typed "7" is accepted for salesman 00007.
  // Each case but the two that end in Salvo leaves the rows open.
  const struct {
    const char* caso;
    const char* cliente;
    bool comissao;
    std::optional<QString> vendedor;
    FimGravacao fim;
    bool quitado;
  } casos[] = {
      {"the client's salesman", "00042", true, std::nullopt, FimGravacao::Salvo, true},
      {"no commission row", "00042", false, std::nullopt, FimGravacao::SemComissao, false},
      {"no client", "00077", true, std::nullopt, FimGravacao::ClienteNaoCadastrado, false},
      {"the client's salesman unknown", "00051", true, std::nullopt, FimGravacao::VendedorNaoCadastrado, false},
      {"the salesman typed", "00050", true, QStringLiteral("7"), FimGravacao::Salvo, true},
      {"the prompt cancelled", "00050", true, std::nullopt, FimGravacao::VendedorCancelado, false},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString codigo = QStringLiteral("C%1").arg(++n);
    // A title of a client no register holds is one an earlier version stored.
    if (QByteArray(c.cliente) == "00077")
      testsupport::comoantes(database(), [&] { titulo(codigo, "100", false, QStringLiteral("00077")); });
    else
      titulo(codigo, "100");
    // Two rows for one title, but only one may be closed, and it must be "A", the first.
    if (c.comissao) {
      comissao(codigo, "A");
      comissao(codigo, "B");
    }
    finance::PedidoGravacao p = pedido(codigo, "100", "100", "0");
    p.ficha.codigocliente = QString::fromLatin1(c.cliente);
    // The question is raised only when there is a commission row to close and the client names no
    // salesman. A client whose salesman is unknown is not asked about; that case ends in
    // VendedorNaoCadastrado.
    EXPECT_EQ(verifica(p).perguntavendedor, c.comissao && QByteArray(c.cliente) == "00050");
    finance::Respostas r;
    r.vendedor = c.vendedor;
    const qint64 antes = movimentos();
    EXPECT_EQ(grava(p, r).fim, c.fim);
    // Saved and posted whatever became of the commission row.
    EXPECT_TRUE(db::toFlag(coluna(codigo, "PAGO")));
    // One movement per round in every case: a missing client, salesman or commission row must not
    // hold back the payment itself.
    EXPECT_EQ(movimentos() - antes, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND QUITADO = TRUE", {codigo}),
              c.quitado ? 1 : 0);
    if (c.quitado) {
      EXPECT_TRUE(db::toFlag(quitado("A")));
      EXPECT_EQ(db::toDate(bnc().scalar(
                    QStringLiteral("SELECT [DATA DO PAGAMENTO] FROM [COMISSOES DE VENDA] WHERE COMISSIONADO = 'A' AND QUITADO = TRUE"))),
                QDate(2026, 3, 12));
    }
    // Without this the next round would find an older row "A", since it is read back by its label
    // alone.
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
  }
}

TEST_F(Baixas, AFailureAtTheCommissionRowLeavesNothingOfTheSettlement) {
  titulo(QStringLiteral("123"), "100");
  comissao(QStringLiteral("123"), "00007");
  // Only writes to the commission table are refused. The title, its difference title and the
  // posting could each succeed, so the test shows that they are undone together with the row that
  // failed.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"));
  finance::Respostas r;
  r.gerarnova = true;
  r.vencimentonova = QDate(2026, 4, 10);
  const finance::ResultadoGravacao g = grava(pedido(QStringLiteral("123"), "100", "30", "20"), r);
  EXPECT_EQ(g.fim, FimGravacao::Falhou);
  // The step tells which part of the save failed. The form shows the same number to the user, so
  // changing it breaks the form's test too.
  EXPECT_EQ(g.passo, 2380);
  EXPECT_NE(g.erro, 0);
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("123"), "PAGO")));
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("123"), "DATA DO PAGAMENTO")));
  // Only title 123 itself remains; a second row would be a 123/A left behind.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS A RECEBER]"), 1);
  EXPECT_EQ(movimentos(), 0);
  // The posting also touches the balances, so the daily balances and the register's own balance
  // are checked along with the movement.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos"))), 0);
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas WHERE codigo = ?"), {loja})),
            Money());
}

TEST_F(Baixas, APlainSaveStoresTheBoxesAndAnInvalidPaymentDateSettlesNothing) {
  // A new title saved without "Pago" and with a day that does not exist, 31/02. The date is stored
  // as null, and since there is no valid payment date nothing is settled or posted.
  finance::PedidoGravacao p = pedido(QStringLiteral("00001"), "1262,103", "0", "0");
  p.novo = true;
  p.pago = false;
  // An empty register is refused with SemCaixa in a settlement, but has to pass here, where
  // nothing is paid.
  p.caixa.clear();
  p.ficha.datapagamento = QStringLiteral("31/02/2008");
  p.ficha.datalancamento = QStringLiteral("01/03/2026");
  p.ficha.numeronota = QStringLiteral("555");
  p.nomevendedor = QString(40, u'V');
  EXPECT_EQ(verifica(p).recusa, RecusaGravacao::Nenhuma);
  const finance::ResultadoGravacao g = grava(p);
  // Salvo and not SemComissao, although no commission row exists: the commission is looked at only
  // when a title is settled.
  EXPECT_EQ(g.fim, FimGravacao::Salvo);
  ASSERT_TRUE(g.ultimo);
  const QString c = QStringLiteral("00001");
  EXPECT_EQ(db::toMoney(coluna(c, "VALOR TOTAL A PAGAR")), *Money::parse(u"1262.103"));
  EXPECT_EQ(db::toDate(coluna(c, "DATA LANCAMENTO")), QDate(2026, 3, 1));
  EXPECT_TRUE(db::isNull(coluna(c, "DATA DO PAGAMENTO")));
  EXPECT_TRUE(db::isNull(coluna(c, "filtro")));
  EXPECT_TRUE(db::isNull(coluna(c, "caixa")));
  // The note number 555 given in the request does not reach the column in this save.
  EXPECT_TRUE(db::isNull(coluna(c, "NUMERO DA NOTA")));
  // The name has 40 letters and the column receives the first 34; a longer name is cut, not
  // refused.
  EXPECT_EQ(db::toText(coluna(c, "vendedor")), QString(34, u'V'));
  EXPECT_EQ(db::toText(coluna(c, "cnpj")), Empresa);
  EXPECT_EQ(movimentos(), 0);
  // Saved again from the same screen: the stored title is updated.
  p.novo = false;
  p.ficha.observacoes = QStringLiteral("DE NOVO");
  EXPECT_EQ(grava(p).fim, FimGravacao::Salvo);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS A RECEBER]"), 1);
  EXPECT_EQ(db::toText(coluna(c, "observacoes")), QStringLiteral("DE NOVO"));
}

// A title the form loaded is written only while it is still that row:
// another station's change is told (nothing written, nothing posted), and
// a title deleted meanwhile comes back only when asked.
TEST_F(Baixas, ATitleChangedOrDeletedOnAnotherStationIsNotWrittenOver) {
  titulo(QStringLiteral("123"), "100");
  finance::PedidoGravacao p = pedido(QStringLiteral("123"), "100", "0", "0");
  p.ficha.datapagamento.clear();  // an edit, not a settlement
  p.ficha.observacoes = QStringLiteral("DESTA ESTACAO");
  // Keeps the row as it was read. The save compares it with the stored row, and without it there
  // would be nothing to notice another station's change by.
  p.lido = finance::letitulo(bnc(), QStringLiteral("123"), {})->lido;
  ASSERT_TRUE(p.lido->stored);
  // The change has to come after the reading above, or the request would already know it and no
  // conflict would arise.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET observacoes = 'DA OUTRA' WHERE CODIGO = '123'"));
  finance::ResultadoGravacao g = grava(p);
  EXPECT_EQ(g.fim, FimGravacao::Recusado);
  EXPECT_EQ(g.recusa, RecusaGravacao::Conflito);
  EXPECT_EQ(g.conflito.state, db::RowClaim::State::Changed);
  EXPECT_EQ(db::toText(coluna(QStringLiteral("123"), "observacoes")), QStringLiteral("DA OUTRA"));
  // The conflict hands back the row as it stands now. Passing it in as the row read is how a
  // caller says that the other change may be overwritten.
  p.lido = g.conflito.current;  // written over on purpose
  EXPECT_EQ(grava(p).fim, FimGravacao::Salvo);
  EXPECT_EQ(db::toText(coluna(QStringLiteral("123"), "observacoes")), QStringLiteral("DESTA ESTACAO"));

  // Read again because the save just made changed the row; with the older reading the next
  // conflict could be about that change and not about the deletion.
  p.lido = finance::letitulo(bnc(), QStringLiteral("123"), {})->lido;
  // Saved paid ("Pago" chosen), the title goes only as no road takes it.
  testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
  g = grava(p);
  EXPECT_EQ(g.recusa, RecusaGravacao::Conflito);
  EXPECT_EQ(g.conflito.state, db::RowClaim::State::Deleted);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS A RECEBER]"), 0);
  // After a deletion, current stands for the absent row. Passed back, it lets the save insert the
  // title again, where the attempt before left the table empty.
  p.lido = g.conflito.current;  // created again on purpose
  EXPECT_EQ(grava(p).fim, FimGravacao::Salvo);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS A RECEBER]"), 1);
  // Nothing was received and no payment date was given, so none of these saves may reach the cash
  // book, although "Pago" is on.
  EXPECT_EQ(movimentos(), 0);
}

TEST_F(Baixas, TwoStationsSettlingOneTitlePostItOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  titulo(QStringLiteral("123"), "100");
  // The audit rows go through the program's own connection: not from the
  // stations' threads.
  security::usuario().usuariologado.clear();
  // Both stations send this same request, each as if the title were still open.
  const finance::PedidoGravacao p = pedido(QStringLiteral("123"), "100", "100", "0");
  // Atomic, because both stations' threads count here.
  std::atomic<int> salvos{0}, recusados{0};
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int) {
    // The station opens BNC1 on its own database object, so that title and cash book are written
    // through one station's connections and not through the fixture's.
    c.owner().open(QStringLiteral("BNC1"));
    const finance::ResultadoGravacao g =
        finance::gravatitulo(c, c.owner().get(QStringLiteral("BNC1")), p, {}, {}, Empresa, true, Hoje, QString());
    (g.fim == FimGravacao::SemComissao ? salvos : recusados)++;
    if (g.fim == FimGravacao::Recusado) {
      EXPECT_EQ(g.recusa, RecusaGravacao::JaBaixada);
    }
  }));
  EXPECT_EQ(salvos.load(), 1);
  EXPECT_EQ(recusados.load(), 1);
  // One movement of 100 for two attempts: the money must not be entered twice.
  EXPECT_EQ(movimentos(), 1);
}

// --- F2 on the form, and the remote mark --------------------------------------------------------

class TelaBaixa : public Baixas {
 protected:
  FormHarness h;
  // Null until a test opens the form, either itself or through baixa(). After closeForm() it is to
  // be set again before use.
  finance::contasR* f = nullptr;
  // The second database, which plays the central server. It stays empty in tests that do not call
  // central().
  std::unique_ptr<testsupport::TestDatabase> central_;

  void SetUp() override {
    Baixas::SetUp();
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("contasR"));
    common::configuracoes().configuracao[32] = -1;
    // Puts the form's clock on the same day that the direct calls pass as today.
    h.clock().setNow(QDateTime(Hoje, QTime(9, 0)));
  }
  void TearDown() override {
    registers::resetBancoremoto();  // before its server goes
    central_.reset();
    Baixas::TearDown();
  }
  // The central server with the slip service's titles of this company and
  // another's: false on the embedded pass.
  bool central() {
    // The central server is created only when the tests run on PostgreSQL; the caller skips its
    // test on false.
    if (backend() != db::Backend::Postgres) return false;
    central_ = std::make_unique<testsupport::TestDatabase>();
    auto d = central_->connect();
    d->createCatalog(QStringLiteral("quilmar_quilmar1"));
    d->executeNative(QStringLiteral(R"(CREATE TABLE "quilmar_quilmar1"."titulosempresas" (empresacnpj text, seunumero text,
                                       pago boolean, "data do pagamento" timestamp))"));
    // Both companies have a title 123. The mark must therefore match company and title number, or
    // the other company's row would be paid too.
    d->executeNative(QStringLiteral(R"(INSERT INTO "quilmar_quilmar1"."titulosempresas" VALUES
                                       ('11222333000181', '123', false, NULL), ('99888777000166', '123', false, NULL))"));
    registers::bancoremoto().setAbertura([](const db::ServerSettings& s) {
      db::ServerSettings semtls = s;
      semtls.sslMode = QStringLiteral("disable");  // the test cluster speaks no TLS
      return db::Database::open(semtls);
    });
    // Comes last because aponta() takes the database name and the user from central_, which must
    // exist by then.
    aponta(central_->settings().host, central_->settings().port);
    return true;
  }
  void aponta(const QString& host, int port) {
    // Without a central server the test database lends its name and credentials, so in the
    // unreachable case the host and port are what fails.
    const db::ServerSettings& c = central_ ? central_->settings() : testDatabase().settings();
    common::Installation& i = common::instalacao();
    i.servidorremoto = QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(c.database);
    i.usuarioremoto = c.user;
    i.senharemota = c.password;
  }
  // Reads the marks over a connection of its own, one text per company in the form
  // "cnpj:paid:date", with "-" where there is no payment date.
  QStringList remotos() {
    const db::Rows r = central_->connect()->selectNative(QStringLiteral(
        R"(SELECT empresacnpj || ':' || pago || ':' || COALESCE(to_char("data do pagamento", 'DD/MM/YYYY'), '-')
           FROM "quilmar_quilmar1"."titulosempresas" ORDER BY empresacnpj)"));
    QStringList l;
    for (const QVariant& v : r.values) l << v.toString();
    return l;
  }
  // Title 123 loaded on the form and paid 30 + 20 of 100 on 12/03/2026.
  void baixa() {
    // The title must be stored before buscacodigo() looks it up. The boxes are typed into only
    // after that load, so that they count as the user's changes to the title read.
    titulo(QStringLiteral("123"), "100");
    comissao(QStringLiteral("123"), "00007");
    f = static_cast<finance::contasR*>(&h.open(QStringLiteral("contasR")));
    f->t[0]->setText(QStringLiteral("123"));
    f->buscacodigo();
    f->t[5]->setText(QStringLiteral("00042"));
    f->l[4]->setText(QStringLiteral("ACME"));
    f->t[9]->setText(QStringLiteral("12/03/2026"));
    f->t[17]->setText(QStringLiteral("1111"));
    // 30 and 20 add up to the 50,00 that the question of perguntas() quotes. A test that wants
    // payment in full raises the first box to 80.
    f->M[7]->setText(QStringLiteral("30"));
    f->M[9]->setText(QStringLiteral("20"));
    f->op[0]->setChecked(true);
  }
  // Queues the dialogue of an underpayment in the order it appears. The first due date,
  // 31/02/2026, does not exist, so the same prompt has to come a second time before 10/04/2026 is
  // taken.
  void perguntas() {
    h.dialogs()
        .expectQuestion(QStringLiteral("Atenção: o valor pago: 50,00 é inferior ao valor a pagar: 100,00 !\r"
                                       "Deseja lançar um nova conta a pagar com a diferença?"))
        .answer(ui::vbYes);
    h.dialogs().expectInput(QStringLiteral("Entre a data de vencimento ex: 10/02/2008!")).answer(QStringLiteral("31/02/2026"));
    h.dialogs().expectInput(QStringLiteral("Entre a data de vencimento ex: 10/02/2008!")).answer(QStringLiteral("10/04/2026"));
  }
  void pronto() { h.dialogs().expectMessage(QStringLiteral("Pronto!! Conta Salva")); }
};

TEST_F(TelaBaixa, F2SettlesAfterItsQuestionsAndKeepsOnlyTheClient) {
  // The answers are queued before the click because the whole dialogue runs inside it.
  baixa();
  perguntas();
  pronto();
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().messages(), QStringList{QStringLiteral("Pronto!! Conta Salva")});
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("123/A"), "DATA VENCIMENTO")), QDate(2026, 4, 10));
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[9]->text(), QString());
  // Code and payment date are emptied for the next title, while the client's code stays in its
  // box.
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00042"));
  EXPECT_TRUE(f->pagamentoparcial);
}

// A title the form loaded writes only what its user changed: a change
// meanwhile to other fields, by another station or by this one's other
// roads (a join of titles setting the discount, the collection's
// separation mark), is kept without a question; the same field changed
// both ways is asked about.
TEST_F(TelaBaixa, F2WritesOnlyWhatItsUserChangedAndAsksOnlyAboutThat) {
  titulo(QStringLiteral("123"), "100");
  f = static_cast<finance::contasR*>(&h.open(QStringLiteral("contasR")));
  f->t[0]->setText(QStringLiteral("123"));
  f->buscacodigo();
  // Written over this station's own connection, and the next change over another station's. Both
  // touch fields that the user leaves alone.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR DESCONTO] = 5, separar = 1 WHERE CODIGO = '123'"));
  testregistros::outraestacao(testDatabase(), QStringLiteral("BNC"),
                              QStringLiteral("UPDATE [CONTAS A RECEBER] SET TITULO = 'DA OUTRA' WHERE CODIGO = '123'"), {});
  f->t1->setPlainText(QStringLiteral("DESTA"));
  pronto();
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Three fields changed behind the form and one in it, yet no question, because no field was
  // changed on both sides.
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_EQ(db::toText(coluna(QStringLiteral("123"), "observacoes")), QStringLiteral("DESTA"));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("123"), "VALOR DESCONTO")), Money::fromUnits(5));
  EXPECT_EQ(db::toInteger(coluna(QStringLiteral("123"), "separar")), 1);
  EXPECT_EQ(db::toText(coluna(QStringLiteral("123"), "TITULO")), QStringLiteral("DA OUTRA"));

  // Its own save again: silent, the others' values still kept.
  f->t1->setPlainText(QStringLiteral("DE NOVO"));
  pronto();
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("123"), "VALOR DESCONTO")), Money::fromUnits(5));

  // The remarks changed meanwhile too: asked; Cancel writes nothing.
  testregistros::outraestacao(testDatabase(), QStringLiteral("BNC"),
                              QStringLiteral("UPDATE [CONTAS A RECEBER] SET observacoes = 'DA OUTRA' WHERE CODIGO = '123'"), {});
  f->t1->setPlainText(QStringLiteral("OUTRA VEZ"));
  // Only the part that names the field is matched, as the question holds more text than this.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Observações."), ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(coluna(QStringLiteral("123"), "observacoes")), QStringLiteral("DA OUTRA"));
}

// "Sim" to another station's change of a field its user changed too saves
// again with the answers already given: the partial payment, its due date
// and the salesman are each asked once, and the title keeps them.
TEST_F(TelaBaixa, SavedAgainOverAnotherStationItAsksEachQuestionOnce) {
  testsupport::umcliente(QStringLiteral("00050"), QStringLiteral("SEM VENDEDOR"));
  baixa();
  // Replaces client 00042 by one without a salesman, so the save also has to ask for the salesman.
  f->t[5]->setText(QStringLiteral("00050"));
  f->t1->setPlainText(QStringLiteral("DESTA"));
  testregistros::outraestacao(testDatabase(), QStringLiteral("BNC"),
                              QStringLiteral("UPDATE [CONTAS A RECEBER] SET observacoes = 'DA OUTRA' WHERE CODIGO = '123'"), {});
  perguntas();
  h.dialogs()
      .expectInput(QStringLiteral("Entre o Número do Vendedor\rDeixe em Branco Para Cancelar"))
      .answer(QStringLiteral("00007"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Observações."), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  pronto();
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The two are the underpayment and the changed field. The prompts for the due date and the
  // salesman are inputs and are not counted here; a repeated one would find no scripted answer.
  EXPECT_EQ(h.dialogs().questions().size(), 2);
  EXPECT_EQ(db::toText(coluna(QStringLiteral("123"), "observacoes")), QStringLiteral("DESTA"));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("123"), "PAGO")));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("123/A"), "DATA VENCIMENTO")), QDate(2026, 4, 10));
  EXPECT_TRUE(db::toFlag(quitado("00007")));
  // The attempt stopped by the conflict must not have posted anything, so the save made after
  // "Sim" leaves the only movement.
  EXPECT_EQ(movimentos(), 1);
}

TEST_F(TelaBaixa, AFailedSettlementShowsItsStepAndKeepsTheForm) {
  baixa();
  perguntas();
  // Set only after baixa(), which itself inserts a commission row and would be refused otherwise.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"));
  h.dialogs().expectMessage(QStringLiteral(" na linha: 2380"), ui::ScriptedDialogs::Contains);
  h.click(QStringLiteral("salva"));
  // Stops the test when there is no message, because the lines below read the first one.
  ASSERT_EQ(h.dialogs().messages().size(), 1);
  EXPECT_TRUE(h.dialogs().messages()[0].startsWith(QStringLiteral("Erro ")));
  // The number and step, then what failed in the user's words.
  EXPECT_TRUE(h.dialogs().messages()[0].contains(
      QStringLiteral(" na linha: 2380 - O banco de dados recusou a gravação de COMISSOES DE VENDA")))
      << h.dialogs().messages()[0].toStdString();
  // The code is still in its box, so the user can try again without typing everything anew.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("123"));
  EXPECT_EQ(movimentos(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [CONTAS A RECEBER]"), 1);
}

TEST_F(TelaBaixa, TheQuestionsCancelBeforeAnyWrite) {
  baixa();
  // First way out: no difference title, and then no to accepting the lower amount.
  h.dialogs().expectQuestion(QStringLiteral("Atenção: o valor pago: 50"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja então Baixar o valor a Menor Mesmo?")).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Lançamento Cancelado!"));
  h.click(QStringLiteral("salva"));
  // Second way out: a difference title is wanted but the due date is left empty. The form still
  // shows the title after the first cancel, so it is not loaded again.
  h.dialogs().expectQuestion(QStringLiteral("Atenção: o valor pago: 50"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectInput(QStringLiteral("Entre a data de vencimento ex: 10/02/2008!")).answer(QString());
  h.dialogs().expectMessage(QStringLiteral("Lançamento Cancelado!"));
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().messages(), QStringList(2, QStringLiteral("Lançamento Cancelado!")));
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("123"), "PAGO")));
  EXPECT_EQ(movimentos(), 0);
}

TEST_F(TelaBaixa, TheSalesmanIsAskedUntilKnownAndAnEmptyAnswerLeavesTheCommissionRow) {
  testsupport::umcliente(QStringLiteral("00050"), QStringLiteral("SEM VENDEDOR"));
  const QString prompt = QStringLiteral("Entre o Número do Vendedor\rDeixe em Branco Para Cancelar");
  const struct {
    const char* caso;
    const char* resposta;  // after an unknown code
    const char* mensagem;
    bool quitado;
  } casos[] = {{"a known code", "00007", "Pronto!! Conta Salva", true}, {"cancelled", "", "Operação Foi Cancelada", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The title the last round settled goes too.
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    // Commission rows and movements of the last round go as well, since quitado() and movimentos()
    // do not look at the title.
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    bnc1().execute(QStringLiteral("DELETE FROM caixa"));
    baixa();
    f->t[5]->setText(QStringLiteral("00050"));
    // 80 + 20 = 100, so the underpayment is not asked about and the salesman's prompt is the only
    // dialogue before the final message.
    f->M[7]->setText(QStringLiteral("80"));
    // No salesman has the code 00099, so the prompt must appear again and the second answer
    // decides the round.
    h.dialogs().expectInput(prompt).answer(QStringLiteral("00099"));
    h.dialogs().expectInput(prompt).answer(QString::fromLatin1(c.resposta));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    h.click(QStringLiteral("salva"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Cancelling the salesman's prompt cancels only the commission row; the title is paid and
    // posted in both rounds.
    EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("123"), "PAGO")));
    EXPECT_EQ(movimentos(), 1);
    EXPECT_EQ(db::toFlag(quitado("00007")), c.quitado);
    // Cancelled, the form keeps what it shows.
    EXPECT_EQ(f->t[0]->text().isEmpty(), c.quitado);
    // baixa() opens the form again in the next round, so this one is closed first.
    f->closeForm();
  }
}

TEST_F(TelaBaixa, TheSlipServiceMarksThisCompanysTitlePaid) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  baixa();
  perguntas();
  pronto();
  h.click(QStringLiteral("salva"));
  // Only the row of this company is marked, with the payment date of the title and not the day of
  // the save; the other 123 stays unpaid and undated.
  EXPECT_EQ(remotos(), (QStringList{QStringLiteral("11222333000181:true:12/03/2026"),
                                    QStringLiteral("99888777000166:false:-")}));
}

TEST_F(TelaBaixa, AnUnreachableOrUnsetSlipServiceChangesNothingVisible) {
  const struct {
    const char* caso;
    bool definido;
  } casos[] = {{"unset", false}, {"unreachable", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The title the last round settled goes too.
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    bnc1().execute(QStringLiteral("DELETE FROM caixa"));
    // An empty server text is the unset case. It is cleared in each round so that a server named
    // earlier does not carry over.
    common::instalacao().servidorremoto.clear();
    // Port 1 of the local machine, where no server is expected to answer, so the connection
    // attempt fails.
    if (c.definido) aponta(QStringLiteral("127.0.0.1"), 1);
    baixa();
    perguntas();
    pronto();
    h.click(QStringLiteral("salva"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.dialogs().messages().last(), QStringLiteral("Pronto!! Conta Salva"));
    // The local settlement is complete, down to its difference title, although the remote mark
    // could not be made.
    EXPECT_EQ(db::toText(coluna(QStringLiteral("123"), "numero nova")), QStringLiteral("123/A"));
    f->closeForm();
  }
}

}  // namespace
