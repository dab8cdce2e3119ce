// The final approval of a quote: the receivables with their our-numbers, the
// worklist entry of the note purposes, the approval marks, the checks that
// stop the save before anything is written, and two stations numbering
// their slips from one portfolio.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "finance/cash_book_record.h"
#include "finance/settlement_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "quote_form_fixture.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "sales/final_approval_record.h"
#include "sales/forms.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using sales::AprovacaoFinal;
using sales::ResultadoAprovacao;

// The client code, the two-digit year and the three-digit quote number run together: 00012, 24 and
// 001. The form tests and linha() build the same code from those parts, so a change here must be
// made there as well.
const QString Orcamento = QStringLiteral("0001224001");

// Gives the tests one quote ready for approval, and helpers that read back the places an approval
// writes to: the receivables, the portfolio's counter and the approval mark of the follow-up row.
// The tests change one thing in the approval that aprovacao() builds, pass it to grava() and
// compare what the helpers return.
class AprovacaoFinalTest : public testsales::QuoteFormTest {
 protected:
  // The qualified call runs DbTest's own set-up, and the quote tables are then installed with
  // CARTEIRAS added to the mestre database, because the approval takes its numbers from there.
  void SetUp() override {
    DbTest::SetUp();
    instalaorcamento({{"mestre", "CARTEIRAS"}});
    // Register 1 on bank 237, whose portfolio 09 makes the numbers; bank
    // 341 of register 2 has none that does.
    bnc().execute(
        QStringLiteral("INSERT INTO CAIXAS (codigo, Descricao, Banco, conta) VALUES (1, 'BRADESCO', '237', '4455'), "
                       "(2, 'ITAU', '341', '9900')"));
    // Portfolio 06 of the same bank starts at 500 with gerar off, so a number near 500 in a result
    // would show that the wrong row was chosen. The counter of 09 starts as NULL, which the
    // approval has to treat as no number used yet: the first one it gives is 1.
    bnc1().execute(
        QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, gerar, [nosso numero]) VALUES ('237', '06', FALSE, 500), "
                       "('237', '09', TRUE, NULL), ('341', '11', FALSE, 7)"));
    // The quote with its follow-up row, and its withdrawal order.
    testsupport::umorcamento(Orcamento, [](sales::CabecalhoOrcamento& q) { q.nomecliente = QStringLiteral("ACME"); });
    // The withdrawal order has the quote's own number, and the approval's date is looked for on it
    // in ORDEM.
    testsupport::umaordem(Orcamento);
  }

  // Short names for the databases an approval touches: BNC holds the receivables and registers,
  // BNC1 the portfolios and the cash book, BNC4 the orders, and BNC7 the quotes, the worklist and
  // the consigned stock.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // A quote of 1000 in two instalments of 600 and 400 on register 1.
  static AprovacaoFinal aprovacao(int posicao = 4) {
    AprovacaoFinal a;
    // Quote and order share one number, so the row that umaordem() made in SetUp is the one the
    // approval dates.
    a.orcamento = a.ordem = Orcamento;
    a.posicao = posicao;
    a.finalidade = QStringLiteral("Venda Direta Sem nota");
    a.datafinalizacao = QDate(2024, 3, 20);
    a.cliente = QStringLiteral("00012");
    a.nomecliente = QStringLiteral("ACME");
    a.vendedor = QStringLiteral("00001");
    a.pedidocliente = QStringLiteral("PC-7");
    // The instalments are checked against this total: 600 and 400 just reach it, and one cent less
    // is refused with SomaMenor.
    a.total = QStringLiteral("1000");
    a.mediadesc = QStringLiteral("6");
    // Written as the form's list shows it, code and name joined by a dash. The code before the
    // dash finds the register, and the receivable keeps just that code, "1".
    a.caixa = QStringLiteral("1-BRADESCO");
    // The commission is split evenly by the number of instalments, not by their values: 50 over
    // two gives 25 to the one of 600 and 25 to the one of 400.
    a.comissao = QStringLiteral("50");
    a.comissaoservicos = QStringLiteral("20");
    a.comissaoprodutos = QStringLiteral("30");
    a.percentualprodutos = 6;
    a.percentualservicos = 12;
    a.liquidoprodutos = db::Money::fromUnits(500);
    a.liquidoservicos = db::Money::fromUnits(500);
    // The list has four places, as text just as the user would type it. A place without a due date
    // ends the instalments, so the last two here produce nothing.
    a.parcelas = {{{QStringLiteral("20/04/2024"), QStringLiteral("600")},
                   {QStringLiteral("20/05/2024"), QStringLiteral("400")},
                   {QString(), QStringLiteral("0")},
                   {QString(), QStringLiteral("0")}}};
    a.cnpj = QStringLiteral("11222333000181");
    a.usuario = QStringLiteral("ANA");
    // The time of the approval is part of the input, so no result depends on the clock of the
    // machine that runs the test.
    a.agora = QDateTime(QDate(2024, 3, 20), QTime(10, 0));
    return a;
  }
  // Runs on the process's own connections. A test that opens a transaction on database() first
  // keeps the approval uncommitted, and its locks held, until that transaction commits.
  ResultadoAprovacao grava(const AprovacaoFinal& a) { return sales::gravaaprovacaofinal(db::connections(), a); }

  // CODIGO, TITULO, value and commission of the quote's receivables, by CODIGO.
  QStringList recebiveis() {
    QStringList l;
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT CODIGO, TITULO, [VALOR DESTA PARCELA], COMISSAO FROM [CONTAS A RECEBER] WHERE pedido = ? "
                       "ORDER BY CODIGO"),
        {Orcamento});
    // Numbers are formatted with Qt's default of six significant digits, so a commission of 50
    // over three instalments reads 16.6667 and a whole one reads 25. The expected strings of the
    // tests rely on this.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3 %4")
               .arg(rs[0].text(), rs[1].text())
               .arg(db::toDouble(rs.value(2)))
               .arg(db::toDouble(rs.value(3)));
    return l;
  }
  // The last number given from portfolio 09. It stays NULL until an approval takes a number, which
  // is how a test sees that a refused save used none up.
  QVariant contador() { return bnc1().scalar(QStringLiteral("SELECT [nosso numero] FROM CARTEIRAS WHERE CARTEIRAS = '09'")); }
  bool aprovado() {
    return db::toFlag(
        bnc7().scalar(QStringLiteral("SELECT [APROVAÇÃO FINAL] FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {Orcamento}));
  }
};

// Two instalments starting from a NULL counter take numbers 1 and 2, and the counter ends at the
// last one given. The rest of the test reads instalment /001 field by field to see where each
// value of the approval is stored.
TEST_F(AprovacaoFinalTest, InstalmentsTakeTheNextOurNumbersAndShareTheCommission) {
  ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
  // The very first number is written with seven digits and the following ones with eight. The
  // texts are compared exactly, so a change of the padding shows up here and in the other tests.
  EXPECT_EQ(recebiveis(),
            (QStringList{QStringLiteral("0001224001/001 0000001 600 25"), QStringLiteral("0001224001/002 00000002 400 25")}));
  EXPECT_EQ(db::toInteger(contador()), 2);
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {Orcamento + "/001"});
  ASSERT_FALSE(rs.eof());
  // Bank and account come from the register's row in CAIXAS, and the portfolio from the CARTEIRAS
  // row of that bank with gerar on. None of the three is given in the approval itself.
  EXPECT_EQ(rs["NUMERO DO BANCO"].text(), QStringLiteral("237"));
  EXPECT_EQ(rs["CONTA"].text(), QStringLiteral("4455"));
  EXPECT_EQ(rs["CARTEIRA"].text(), QStringLiteral("09"));
  EXPECT_EQ(rs["CAIXA"].text(), QStringLiteral("1"));
  EXPECT_EQ(rs["CODIGO CLIENTE"].text(), QStringLiteral("00012"));
  // With no note behind the sale, the note number is filled with the instalment's own code.
  EXPECT_EQ(rs["NUMERO DA NOTA"].text(), Orcamento + "/001");
  EXPECT_EQ(rs["observacoes"].text(), QStringLiteral("PC-7"));
  EXPECT_EQ(rs["finalidade"].text(), QStringLiteral("Venda Direta Sem nota"));
  EXPECT_EQ(db::toDate(rs.value(QStringLiteral("DATA VENCIMENTO"))), QDate(2024, 4, 20));
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("TOTAL DA NOTA"))), 1000);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("valp"))), 30);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("perCs"))), 12);
  EXPECT_EQ(db::toInteger(rs.value(QStringLiteral("saldo empresa"))), 1);
  EXPECT_FALSE(db::toFlag(rs.value(QStringLiteral("PAGO"))));
  EXPECT_TRUE(aprovado());
  EXPECT_EQ(db::toDate(bnc4().scalar(QStringLiteral("SELECT [data aprovacao final] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"),
                                     {Orcamento})),
            QDate(2024, 3, 20));
  // A sale without a note has nothing to invoice, so it must leave the worklist empty. The
  // purposes that need a note are tested further down.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES]")).toInt(), 0);
}

// An instalment approved again is replaced under the same code with a fresh number, and a number
// once given is not used again. An instalment the new approval does not mention is left as it was.
TEST_F(AprovacaoFinalTest, SavingAgainReplacesOnlyTheSameInstalments) {
  AprovacaoFinal tres = aprovacao();
  // 600, 100 and 300 still add up to 1000, so the sum check lets the three instalments pass. They
  // take numbers 1 to 3 with 16.6667 of commission each.
  tres.parcelas[1].valor = QStringLiteral("100");
  tres.parcelas[2] = {QStringLiteral("20/06/2024"), QStringLiteral("300")};
  ASSERT_EQ(grava(tres).falha, ResultadoAprovacao::Nenhuma);
  AprovacaoFinal duas = aprovacao();
  duas.comissao = QStringLiteral("0");
  ASSERT_EQ(grava(duas).falha, ResultadoAprovacao::Nenhuma);
  // The second save made /001 and /002 anew with numbers 4 and 5 and no commission. /003 keeps
  // number 3 and its old share, because the second approval had two instalments.
  EXPECT_EQ(recebiveis(),
            (QStringList{QStringLiteral("0001224001/001 00000004 600 0"), QStringLiteral("0001224001/002 00000005 400 0"),
                         QStringLiteral("0001224001/003 00000003 300 16.6667")}));
}

// A second final approval after the client paid instalment 001: the paid
// one stands as paid (its our-number, payment and value), only the unpaid
// one is billed again, and the approval names the one it kept.
TEST_F(AprovacaoFinalTest, ASecondApprovalKeepsAPaidInstalmentAsItWasPaid) {
  ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
  // Marks the instalment paid directly on the row, with both the flag and the date, so that the
  // second approval has a payment to respect.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"),
                {QDateTime(QDate(2024, 4, 19), QTime()), Orcamento + "/001"});
  const ResultadoAprovacao r = grava(aprovacao());
  ASSERT_EQ(r.falha, ResultadoAprovacao::Nenhuma);
  EXPECT_EQ(r.pagas, QStringList{Orcamento + "/001"});
  // Lists the numbers given by this save alone. The paid instalment took none, so the counter
  // moved from 2 to 3 and not to 4.
  EXPECT_EQ(r.titulos, QStringList{QStringLiteral("00000003")});
  // /002 still gets 25: the paid instalment counts in the split of the commission although its row
  // is not written again.
  EXPECT_EQ(recebiveis(),
            (QStringList{QStringLiteral("0001224001/001 0000001 600 25"), QStringLiteral("0001224001/002 00000003 400 25")}));
  const db::RecordSet rs =
      bnc().query(QStringLiteral("SELECT PAGO, [DATA DO PAGAMENTO] FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {Orcamento + "/001"});
  EXPECT_TRUE(rs[0].toBool());
  EXPECT_EQ(rs[1].toDate(), QDate(2024, 4, 19));
  // One unpaid row means the old /002 was removed when the new one was written, and the client is
  // not billed twice for it.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE PAGO = FALSE"))), 1);
}

TEST_F(AprovacaoFinalTest, AFailedCheckWritesNothing) {
  // Each case spoils one thing in an otherwise valid approval and names the refusal expected.
  // linha is the zero-based place of the instalment at fault, so 1 is the second, and -1 stands
  // for a refusal that concerns no single instalment.
  struct Caso {
    const char* nome;
    std::function<void(AprovacaoFinal&)> muda;
    ResultadoAprovacao::Falha falha;
    int linha;
  } casos[] = {
      {"unknown register", [](AprovacaoFinal& a) { a.caixa = QStringLiteral("9-NENHUM"); }, ResultadoAprovacao::SemNossoNumero,
       -1},
      {"no portfolio makes numbers", [](AprovacaoFinal& a) { a.caixa = QStringLiteral("2-ITAU"); },
       ResultadoAprovacao::SemCarteira, -1},
      {"second value zero",
       [](AprovacaoFinal& a) {
         // The total is lowered to 600 so that the sum still matches, leaving the zero value as
         // the one reason to refuse.
         a.parcelas[1].valor = QStringLiteral("0");
         a.total = QStringLiteral("600");
       },
       ResultadoAprovacao::ValorZero, 1},
      {"second value empty",
       [](AprovacaoFinal& a) {
         // An empty value is told apart from a zero: with the same total of 600, this gives
         // ValorNulo where the case above gives ValorZero.
         a.parcelas[1].valor.clear();
         a.total = QStringLiteral("600");
       },
       ResultadoAprovacao::ValorNulo, 1},
      {"less than the quote", [](AprovacaoFinal& a) { a.parcelas[1].valor = QStringLiteral("399,99"); },
       ResultadoAprovacao::SomaMenor, -1},
      {"no first due date", [](AprovacaoFinal& a) { a.parcelas[0].vencimento = QStringLiteral("31/02/2024"); },
       ResultadoAprovacao::SemVencimento, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh approval for each case keeps the changes from piling up. The database is shared by
    // all the cases, which works because a refused save leaves it as it was.
    AprovacaoFinal a = aprovacao();
    c.muda(a);
    const ResultadoAprovacao r = grava(a);
    EXPECT_EQ(r.falha, c.falha);
    EXPECT_EQ(r.linha, c.linha);
    EXPECT_TRUE(recebiveis().isEmpty());
    // The checks have to come before a number is taken. A counter that moved here would leave a
    // hole in the bank's numbering for a save that never happened.
    EXPECT_TRUE(db::isNull(contador()));
    EXPECT_FALSE(aprovado());
  }
}

TEST_F(AprovacaoFinalTest, ADateGapEndsTheInstalmentsAndANotePurposeGoesToTheWorklistOnce) {
  AprovacaoFinal a = aprovacao();
  // The second place keeps its value of 400 but loses its date, while the third has both. The
  // instalments end at the gap, so the third is not written either.
  a.parcelas[1].vencimento.clear();
  a.parcelas[2] = {QStringLiteral("20/06/2024"), QStringLiteral("400")};
  ASSERT_EQ(grava(a).falha, ResultadoAprovacao::Nenhuma);
  // The commission is still divided by three, 50 / 3 = 16.6667, although one instalment is
  // written.
  EXPECT_EQ(recebiveis(), QStringList{QStringLiteral("0001224001/001 0000001 600 16.6667")});

  AprovacaoFinal nota = aprovacao(0);
  nota.finalidade = QStringLiteral("5102 - Venda");
  // A purpose that needs a note makes no receivables here, so it needs no register, and an empty
  // one must not be refused.
  nota.caixa.clear();
  // Saved twice on purpose: the second save has to find the quote already on the worklist and add
  // no second row.
  for (int vez = 0; vez < 2; ++vez) ASSERT_EQ(grava(nota).falha, ResultadoAprovacao::Nenhuma);
  db::RecordSet rs = bnc7().query(QStringLiteral("SELECT * FROM [FATURAR ESTES]"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["orcamento"].text(), Orcamento);
  EXPECT_EQ(db::toInteger(rs.value(QStringLiteral("tipo"))), 0);
  EXPECT_EQ(rs["avisado por"].text(), QStringLiteral("ANA"));
  EXPECT_EQ(rs["vendedor"].text(), QStringLiteral("00001"));
  // The receivable is the one left by the first approval above. The note purpose neither adds to
  // it nor removes it.
  EXPECT_EQ(recebiveis().size(), 1);
}

// Two stations approve different quotes at the same time, so what they compete for is the counter
// of portfolio 09. Two that read the same value before either wrote it back would give one number
// to two slips.
TEST_F(AprovacaoFinalTest, TwoStationsNeverShareAnOurNumber) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  constexpr int Vezes = 8;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [](const db::Connection& c, int n) {
    // The station's connection comes from BNC, and the approval also reaches the other three
    // databases, so they are opened in that station's own set and not in the process's.
    for (const char* k : {"BNC1", "BNC4", "BNC7"}) c.owner().open(QString::fromLatin1(k));
    for (int vez = 0; vez < Vezes; ++vez) {
      AprovacaoFinal a = aprovacao();
      // Station and round, each padded to five digits, make a code of its own for each quote:
      // station 1 in round 3 gives 0000100003. No approval can then replace the instalments of
      // another.
      a.orcamento = a.ordem = QStringLiteral("%1%2").arg(n, 5, 10, QLatin1Char('0')).arg(vez, 5, 10, QLatin1Char('0'));
      // The failure is recorded without leaving the loop, so the station finishes its rounds and
      // the counts below show how far the numbering went.
      if (sales::gravaaprovacaofinal(c.owner(), a).falha != ResultadoAprovacao::Nenhuma) ADD_FAILURE() << "station " << n;
    }
  }));
  // Two stations, eight quotes each and two instalments per quote make 32 different numbers. The
  // counter must also stand at 32, which shows that none was skipped.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(DISTINCT TITULO) FROM [CONTAS A RECEBER]")).toInt(), 2 * 2 * Vezes);
  EXPECT_EQ(db::toInteger(contador()), 2 * 2 * Vezes);
}

// Two and eight stations approving one quote at once, one on each bank
// (the first one's approval held open): each waits for the quote's turn and
// its approval replaces the one before, as one after the other would, with
// no station refused: the quote keeps one set of instalments, of one bank.
TEST_F(AprovacaoFinalTest, StationsApprovingOneQuoteOnTwoBanksTakeTurns) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  // Register 2 can bill only once its bank has a portfolio with gerar on. Without this the
  // stations on bank 341 would be refused with SemCarteira.
  bnc1().execute(QStringLiteral("UPDATE CARTEIRAS SET gerar = TRUE WHERE BANCO = '341'"));
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    // Each round starts without receivables, so the rows counted at its end come from the
    // approvals of that round.
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    {
      // The outer transaction keeps this first approval uncommitted while the other stations
      // start, which forces them to meet it instead of leaving the overlap to chance.
      db::Transaction tr(database());
      ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
      testsupport::OutrasEstacoes outras(
          testDatabase().settings(),
          {QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC4"), QStringLiteral("BNC7")}, estacoes - 1,
          [&](db::ConnectionSet& set, int n) {
            AprovacaoFinal a = aprovacao();
            // Alternating the register by station number mixes the banks. If two approvals
            // interleaved, the quote could end with instalments of both banks or with more than
            // two.
            if (n % 2 == 0) a.caixa = QStringLiteral("2-ITAU");
            EXPECT_EQ(sales::gravaaprovacaofinal(set, a).falha, ResultadoAprovacao::Nenhuma) << "station " << n;
          });
      // Counts the stations seen waiting on a lock. It has to come before the commit, because the
      // commit lets them go and there would be nothing left to count.
      EXPECT_EQ(outras.esperambloqueio(*observador), estacoes - 1);
      tr.commit();
    }
    EXPECT_EQ(recebiveis().size(), 2);
    // Which bank wins depends on the order in which the stations got their turn, so the test asks
    // for a single bank and not for a particular one.
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO DO BANCO]) FROM [CONTAS A RECEBER]")).toInt(), 1);
  }
}

// --- The settlement screen after a second approval ------------------------

// The settlement screen lists instalment /001 at 600,00; a second approval
// makes it anew at 700,00, on the same due date. One after the other, the
// screen tells that the instalment was made anew and what it holds now
// (700,00 where the list showed 600,00) and settles nothing; the user
// taking the row as it now stands, it is settled at 700,00. An amount
// changed on the row itself is told the same way. Two stations on the
// server, the second approval held open while the screen settles /001:
// the screen waits for it, then tells the replacement and settles nothing.
TEST_F(AprovacaoFinalTest, TheSettlementScreenTellsAnInstalmentMadeAnewOrChangedBeforeItSettlesIt) {
  finance::LiquidacaoConta l;
  // The register of the settlement is read once and used by all the settlements below. The result
  // is dereferenced unchecked because SetUp has made register 1.
  l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("1-BRADESCO"), {});
  l.pagamento = QDate(2024, 4, 20);
  // The row of the code as the screen's list shows it.
  const auto marcada = [&](const QString& codigo) {
    // Reads the list anew at each call and keeps what it shows at that moment: the code, the due
    // date as text, the value of column 11 and the total. Columns are read by position, so a
    // change in the order of the list's columns must be followed here.
    const finance::ListaContas lista = finance::listanaopagas(bnc(), finance::ModoBaixa::Receber);
    for (int i = 0; i < lista.rs.count(); ++i)
      if (db::toText(lista.rs.valueAt(i, 1)) == codigo)
        return finance::ContaMarcada{codigo, db::toDateTime(lista.rs.valueAt(i, 8)).toString(QStringLiteral("dd/MM/yyyy")),
                                     lista.rs.valueAt(i, 11), db::toMoney(lista.rs.valueAt(i, 7))};
    // A lambda that returns a value cannot use the fatal assertions, so the miss is recorded and a
    // mark holding no more than the code is returned.
    ADD_FAILURE() << "not listed: " << codigo.toStdString();
    return finance::ContaMarcada{codigo, QString()};
  };
  // Finds the row by its mark and then settles it. The mark may be older than the row, and that
  // difference is what the settlement has to notice.
  const auto liquida = [&](const finance::ContaMarcada& m) {
    return finance::liquidaconta(bnc(), bnc1(), l, *finance::localizaconta(bnc(), finance::ModoBaixa::Receber, m, {}));
  };
  AprovacaoFinal outra = aprovacao();
  // 700 and 300 still make 1000 on the same due dates, so the amounts are what the two approvals
  // differ in to the user's eye.
  outra.parcelas[0].valor = QStringLiteral("700");
  outra.parcelas[1].valor = QStringLiteral("300");
  const QString primeira = Orcamento + QStringLiteral("/001"), segunda = Orcamento + QStringLiteral("/002");
  const auto pago = [&](const QString& codigo) {
    return db::toFlag(bnc().scalar(QStringLiteral("SELECT PAGO FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigo}));
  };

  ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
  // The mark has to be taken between the two approvals: it holds the 600,00 of the first row,
  // which the second approval then replaces.
  finance::ContaMarcada m = marcada(primeira);
  ASSERT_EQ(grava(outra).falha, ResultadoAprovacao::Nenhuma);
  finance::ResultadoLiquidacao r = liquida(m);
  ASSERT_TRUE(r.substituida);
  EXPECT_FALSE(r.gravada);
  EXPECT_FALSE(pago(primeira));
  EXPECT_EQ(finance::mensagemnaobaixada(r, primeira),
            QStringLiteral("A Conta 0001224001/001 foi refeita desde que a lista foi lida (outra aprovação do seu orçamento ou "
                           "outra gravação a substituiu): vence agora em 20/04/2024 e vale 700,00, onde a lista mostrava 600,00. "
                           "Nada foi baixado nem lançado."));
  EXPECT_EQ(finance::perguntabaixaragora(r, primeira), QStringLiteral("Baixar a Conta 0001224001/001 como está agora, por 700,00?"));
  // The user's yes: the account is located with the same old mark, then brought up to date with
  // what the refused settlement reported. Settled in that form, it goes through at 700,00.
  const finance::ContaDaBaixa agora =
      finance::comoestaagora(*finance::localizaconta(bnc(), finance::ModoBaixa::Receber, m, {}), r);
  EXPECT_TRUE(finance::liquidaconta(bnc(), bnc1(), l, agora).gravada);
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR EM DINHEIRO] FROM [CONTAS A RECEBER] WHERE CODIGO = ?"),
                                     {primeira})),
            db::Money::fromUnits(700));

  // The same row, its total changed by another road.
  m = marcada(segunda);
  // The row is changed in place and not replaced, so the result carries totalagora and the message
  // speaks of a changed value, from 300,00 to 350,00.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR TOTAL A PAGAR] = 350 WHERE CODIGO = ?"), {segunda});
  r = liquida(m);
  ASSERT_TRUE(r.totalagora);
  EXPECT_FALSE(pago(segunda));
  EXPECT_EQ(finance::mensagemnaobaixada(r, segunda),
            QStringLiteral("O valor da Conta 0001224001/002 mudou de 300,00 para 350,00 desde que a lista foi lida. Nada foi "
                           "baixado nem lançado."));

  // Returns instead of skipping, because the part above has already been tested on either backend.
  if (backend() != db::Backend::Postgres) return;
  // Two stations: the second approval held open on the other one.
  testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
  // With the receivables cleared, the quote is approved at 600 and 400 again, so the mark taken
  // next shows 600,00 once more.
  ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
  m = marcada(primeira);
  const auto observador = testDatabase().connect();
  const std::unique_ptr<db::ConnectionSet> estacao = testsupport::outraestacao(
      testDatabase(), {QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC4"), QStringLiteral("BNC7")});
  {
    // The transaction belongs to the other station's connection set, so the locks of its approval
    // stand against the connections this test settles with.
    db::Transaction aberta(estacao->get(QStringLiteral("BNC")).database());
    ASSERT_EQ(sales::gravaaprovacaofinal(*estacao, outra).falha, ResultadoAprovacao::Nenhuma);
    // The settlement runs beside the test and stores its result in r, which still holds the answer
    // of the previous part until then.
    testsupport::SegundaEstacao tela([&] { r = liquida(m); });
    EXPECT_TRUE(tela.esperabloqueio(*observador));
    aberta.commit();
    // The settlement must have ended before r is read below. Until this call it may still be
    // writing it.
    tela.termina();
  }
  ASSERT_TRUE(r.substituida);
  EXPECT_FALSE(pago(primeira));
  EXPECT_TRUE(finance::mensagemnaobaixada(r, primeira).startsWith(QStringLiteral("A Conta 0001224001/001 foi refeita")));
  EXPECT_EQ(r.substituida->total, db::Money::fromUnits(700));
}

// --- The quote cancelled after its approval --------------------------------

// The quote's lines as the form writes them, the consignment line through
// its consignment step: client 00012 holds 4 of 30001 on consignment
// before, another client 7.
class CancelamentoAprovado : public AprovacaoFinalTest {
 protected:
  void SetUp() override {
    // The quote has to exist before its lines are written and before the receivable below refers
    // to it.
    AprovacaoFinalTest::SetUp();
    testsupport::clientenomeado(QStringLiteral("00012"));
    testsupport::clientenomeado(QStringLiteral("00099"));
    // The row of client 00099 for the same product is there to stay at 7. A cancellation that
    // looked up the stock by product alone would change it.
    bnc7().execute(
        QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, "
                       "[ESTOQUE ANTERIOR]) VALUES ('00012', '30001', 4, 0), ('00099', '30001', 7, 0)"));
    // Soma adds to the row the client already has, so the 4 become 6. The plain line after it
    // moves no consigned stock.
    linha("CONSIGNAÇÃO EXTINTOR", 2, sales::Consignacao::Soma);
    linha("EXTINTOR", 1);
    // A note made from the quote names it in its receivable.
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, pedido, PAGO, [VALOR DESTA PARCELA]) "
                                 "VALUES ('00000123-1', ?, FALSE, 80)"),
                  {Orcamento});
  }
  // Writes one line of the quote through sales::gravalinha, so the consigned stock moves by the
  // program's own step and the cancellation has a real line to undo. The subtotal follows from the
  // unit price of 50: a quantity of 2 gives 100.
  void linha(const char* descricao, double quantidade, sales::Consignacao c = sales::Consignacao::Nenhuma) {
    sales::GravacaoLinha g;
    sales::LinhaOrcamento& l = g.linha;
    l.servico = QStringLiteral("30001");
    l.cliente = QStringLiteral("00012");
    l.descricao = QString::fromUtf8(descricao);
    l.unitario = l.original = db::Money::fromUnits(50);
    l.quantidade = quantidade;
    l.subtotal = l.unitario * quantidade;
    l.ano = QStringLiteral("24");
    l.numero = QStringLiteral("001");
    l.orcamento = Orcamento;
    // The two kinds of line are also told apart by the mark in novo: J for one that moves
    // consigned stock, F for a plain one.
    l.novo = c == sales::Consignacao::Nenhuma ? QStringLiteral("F") : QStringLiteral("J");
    g.consignacao = c;
    g.clientecabecalho = l.cliente;
    g.total = l.subtotal;
    // A fatal assertion ends this helper alone. The test that called it goes on, and the picture
    // it compares later would be wrong as well.
    ASSERT_EQ(sales::gravalinha(bnc7(), g, QDateTime(QDate(2024, 3, 15), QTime(9, 0))).resultado, sales::ResultadoLinha::Gravada);
  }
  // The parameters hide the fixture's methods of the same names on purpose, so a test can cancel
  // through the connections of another station.
  sales::CancelamentoOrcamento cancela(const db::Connection& bnc7, const db::Connection& bnc) {
    return sales::cancelaorcamento(bnc7, bnc, Orcamento, {});
  }
  // The client's consigned stock, the quote's rows and every receivable.
  QStringList retrato() {
    // One flat list that a test can compare as a whole: the consigned quantity of both clients,
    // the row counts of three quote tables, then the code of each receivable. After SetUp and an
    // approval it begins 6, 7, 1, 2, 1.
    QStringList r;
    // A missing consignment row reads -1, which keeps it apart from a row that is there with a
    // quantity of 0.
    for (const char* cliente : {"00012", "00099"})
      r << QString::number(sales::consignado(bnc7(), QString::fromLatin1(cliente), QStringLiteral("30001")).value_or(-1));
    for (const char* sql : {"SELECT COUNT(*) FROM [DADOS ORC AVULSOS]", "SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]",
                            "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"})
      r << QString::number(db::toInteger(bnc7().scalar(QString::fromLatin1(sql))));
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] ORDER BY CODIGO"));
    for (int i = 0; i < rs.count(); ++i) r << db::toText(rs.valueAt(i, 0));
    return r;
  }
};

// Each consignment line of the cancelled quote gives back to the row it
// moved: the raised one its 2, the two rows of their own (the answer Yes
// to "Deseja consignar mais Um?") theirs; no row gives for another.
TEST_F(CancelamentoAprovado, EachConsignmentRowIsGivenBackByItsOwnLine) {
  // Nova makes a row of its own for the same client and product. There are then three rows, 6, 3
  // and 1, which the product code alone cannot tell apart.
  linha("CONSIGNAÇÃO EXTINTOR B", 3, sales::Consignacao::Nova);
  linha("CONSIGNAÇÃO EXTINTOR C", 1, sales::Consignacao::Nova);
  const auto linhas = [&] {
    QStringList r;
    const db::RecordSet rs = bnc7().query(QStringLiteral("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS] WHERE "
                                                         "[CODIGO DO CLIENTE] = '00012' ORDER BY QUANTIDADE DESC"));
    for (int i = 0; i < rs.count(); ++i) r << QString::number(db::toDouble(rs.valueAt(i, 0)));
    return r;
  };
  ASSERT_EQ(linhas(), (QStringList{"6", "3", "1"}));
  for (int vez = 0; vez < 2; ++vez) {
    EXPECT_EQ(cancela(bnc7(), bnc()), sales::CancelamentoOrcamento::Cancelado);
    // The rows stay with a quantity of 0 and are not deleted. Taking the whole 6 from the first
    // row would have left 3, 1 and 0 here. The second round finds no lines left to give back.
    EXPECT_EQ(linhas(), (QStringList{"4", "0", "0"})) << vez;
  }
}

// The cancellation takes back what the quote moved: the unpaid instalments
// of its final approval and the consigned stock its consignment line
// raised, nothing of another client's consignment, of a plain line or of a
// note's receivable; cancelled again, nothing more moves.
TEST_F(CancelamentoAprovado, TheCancelledQuoteTakesBackItsInstalmentsAndItsConsignment) {
  ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
  // The state before: 4 + 2 consigned to the client, 7 to the other, one quote with two lines and
  // one follow-up row, the note's receivable and the two instalments.
  ASSERT_EQ(retrato(), (QStringList{"6", "7", "1", "2", "1", "00000123-1", "0001224001/001", "0001224001/002"}));
  for (int vez = 0; vez < 2; ++vez) {
    EXPECT_EQ(cancela(bnc7(), bnc()), sales::CancelamentoOrcamento::Cancelado);
    // The client is back at 4 and the quote's rows are gone. The note's receivable also carries
    // the quote's number in pedido, so pedido alone cannot decide what is removed.
    EXPECT_EQ(retrato(), (QStringList{"4", "7", "0", "0", "0", "00000123-1"})) << vez;
  }
}

// Money the client paid on the quote cannot be taken back: an instalment
// paid (its flag or its date), the quote's own cash posting. The
// cancellation is refused, says why, and changes nothing.
TEST_F(CancelamentoAprovado, MoneyPaidOnTheQuoteRefusesItsCancellationAndNothingChanges) {
  // marca is the SQL that makes the quote count as paid. The first two cases use the flag and the
  // date one at a time, so each has to be enough by itself to refuse.
  struct Caso {
    const char* marca;
    sales::CancelamentoOrcamento esperado;
    const char* mensagem;
  } const casos[] = {
      {"UPDATE [CONTAS A RECEBER] SET PAGO = TRUE WHERE CODIGO = '0001224001/002'", sales::CancelamentoOrcamento::ContaPaga,
       "Este Orçamento Tem Conta a Receber Paga, Impossivel Cancelar!!"},
      {"UPDATE [CONTAS A RECEBER] SET [DATA DO PAGAMENTO] = NOW() WHERE CODIGO = '0001224001/001'",
       sales::CancelamentoOrcamento::ContaPaga, "Este Orçamento Tem Conta a Receber Paga, Impossivel Cancelar!!"},
      {"UPDATE [ORCAMENTOS ENVIADOS] SET finalidade = 'Recebimento pelo Orçamento'", sales::CancelamentoOrcamento::Recebido,
       "Este Orçamento Foi Recebido no Caixa, Impossivel Cancelar!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.marca);
    // The instalments the last case marked paid go too.
    testsupport::escrevefinais(database(), [&] {
      // A new approval keeps a paid instalment, so without this delete the mark of one case would
      // reach the next and hide its own reason. The note's receivable is spared because the
      // picture includes it.
      bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE pedido = ? AND CODIGO <> '00000123-1'"), {Orcamento});
    });
    ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
    const QString marca = QString::fromUtf8(c.marca);
    (marca.contains(QLatin1String("ENVIADOS")) ? bnc7() : bnc()).execute(marca);
    // Taken after the mark and before the cancellation, so the comparison covers what the refused
    // cancellation might have changed.
    const QStringList antes = retrato();
    EXPECT_EQ(cancela(bnc7(), bnc()), c.esperado);
    EXPECT_EQ(sales::mensagemcancelamento(c.esperado), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(retrato(), antes);
    // Takes the purpose set by the last case away again, so that it cannot cause the refusal of a
    // case added after it.
    bnc7().execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET finalidade = NULL"));
  }
}

// A final approval held open while another station cancels the quote: the
// cancellation waits for the quote's turn and then takes back the
// instalments that approval wrote, leaving none of a cancelled quote.
TEST_F(CancelamentoAprovado, ACancellationDuringAnApprovalTakesBackItsInstalments) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  {
    // The approval is finished but not committed, so its instalments are not yet visible to the
    // other station. A cancellation that did not wait would miss them and leave them behind.
    db::Transaction tr(database());
    ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
    testsupport::OutrasEstacoes outra(testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC7")}, 1,
                                      [&](db::ConnectionSet& set, int) {
                                        EXPECT_EQ(cancela(set.get(QStringLiteral("BNC7")), set.get(QStringLiteral("BNC"))),
                                                  sales::CancelamentoOrcamento::Cancelado);
                                      });
    // Proves that the cancellation really was waiting. Without this check the test would also pass
    // if it had simply started after the commit.
    EXPECT_EQ(outra.esperambloqueio(*observador), 1);
    tr.commit();
  }
  // The same picture as after a plain cancellation: the waiting one saw the instalments once it
  // got its turn.
  EXPECT_EQ(retrato(), (QStringList{"4", "7", "0", "0", "0", "00000123-1"}));
}

// Instalment 001 settled while a second final approval or the
// cancellation runs: the settlement locks the title, the road waits for it
// and then finds it paid, so the paid instalment stays with its our-number
// and the book's receipt of it equals what the titles hold paid. On the
// server the settling station holds its transaction open while the other
// road waits; on the embedded database the settlement comes first.
TEST_F(CancelamentoAprovado, AnInstalmentSettledMeanwhileIsKeptByTheApprovalAndTheCancellation) {
  // The settlement posts its receipt in the cash book, so this test needs the book and balance
  // tables, which the fixture does not install.
  testsupport::installProgramTables(
      {{QStringLiteral("mestre"), QStringLiteral("CAIXA")}, {QStringLiteral("mestre1"), QStringLiteral("saldos")}});
  for (const bool cancelar : {false, true}) {
    SCOPED_TRACE(cancelar ? "cancellation" : "second approval");
    testsupport::escrevefinais(database(), [&] {
      bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE pedido = ? AND CODIGO <> '00000123-1'"), {Orcamento});
    });
    // The book is emptied for each round because its sum is compared at the end with the titles of
    // that round alone.
    bnc1().execute(QStringLiteral("DELETE FROM caixa"));
    ASSERT_EQ(grava(aprovacao()).falha, ResultadoAprovacao::Nenhuma);
    // The row's id and number before the race. A row deleted and made again under the same code
    // would have another id, which the code alone would not show.
    const db::RecordSet antes = bnc().query(
        QStringLiteral("SELECT id, TITULO FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {Orcamento + "/001"});
    ASSERT_EQ(antes.count(), 1);
    // The settlement: the title paid and its receipt in the book, in one transaction.
    const auto liquida = [&] {
      bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"),
                    {QDateTime(QDate(2024, 4, 19), QTime()), Orcamento + "/001"});
      // The event's identity is made from the receivable's id, which ties the receipt in the book
      // to that very row. The amount is the 600 of instalment /001.
      ASSERT_EQ(
          finance::lancacaixa(bnc(), bnc1(), QString(),
                              finance::identidadedoevento(finance::FonteEvento::Recebimento, db::toText(antes.valueAt(0, 0))), 1,
                              1, QString(), 0, QString(), Orcamento + "/001", QStringLiteral("3.1"), QStringLiteral("ACME"),
                              db::Money::fromUnits(600), QStringLiteral("E"), QStringLiteral("Transferido do Contas a receber"))
              .lancamento,
          finance::Lancamento::Lancado);
    };
    ResultadoAprovacao r;
    // Starts as Cancelado, the opposite of what the cancellation round expects, so a cancellation
    // that never ran cannot pass for a refusal.
    sales::CancelamentoOrcamento c = sales::CancelamentoOrcamento::Cancelado;
    const auto corre = [&](db::ConnectionSet& set) {
      if (cancelar)
        c = cancela(set.get(QStringLiteral("BNC7")), set.get(QStringLiteral("BNC")));
      else
        r = sales::gravaaprovacaofinal(set, aprovacao());
    };
    // Without a second station the order is fixed by hand: the settlement commits first, and the
    // approval or cancellation then finds the instalment paid.
    if (backend() != db::Backend::Postgres) {
      {
        db::Transaction tr(database());
        liquida();
        tr.commit();
      }
      corre(db::connections());
    } else {
      const auto observador = testDatabase().connect();
      db::Transaction tr(database());
      // The settlement is done but uncommitted, so the title is locked while the other station
      // starts. That station may decide only after the commit, when it can see the payment.
      liquida();
      testsupport::OutrasEstacoes outra(
          testDatabase().settings(),
          {QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC4"), QStringLiteral("BNC7")}, 1,
          [&](db::ConnectionSet& set, int) { corre(set); });
      EXPECT_EQ(outra.esperambloqueio(*observador), 1);
      tr.commit();
      // The station writes r and c from its own run, so it has to end before they are read.
      outra.termina();
    }
    if (cancelar) {
      // The paid instalment refuses the whole cancellation, while the second approval goes through
      // and names the instalment it kept.
      EXPECT_EQ(c, sales::CancelamentoOrcamento::ContaPaga);
    } else {
      ASSERT_EQ(r.falha, ResultadoAprovacao::Nenhuma);
      EXPECT_EQ(r.pagas, QStringList{Orcamento + "/001"});
    }
    const db::RecordSet depois = bnc().query(
        QStringLiteral("SELECT id, TITULO, PAGO FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {Orcamento + "/001"});
    ASSERT_EQ(depois.count(), 1);
    // Same id and same number: the row was left alone and not written again with equal values, so
    // the receipt in the book still points to it.
    EXPECT_EQ(depois.valueAt(0, 0), antes.valueAt(0, 0));
    EXPECT_EQ(db::toText(depois.valueAt(0, 1)), db::toText(antes.valueAt(0, 1)));
    EXPECT_TRUE(db::toFlag(depois.valueAt(0, 2)));
    // The book holds what the paid titles hold.
    EXPECT_EQ(
        db::toMoney(bnc1().scalar(QStringLiteral("SELECT SUM(VALOR) FROM caixa"))),
        db::toMoney(bnc().scalar(QStringLiteral("SELECT SUM([VALOR DESTA PARCELA]) FROM [CONTAS A RECEBER] WHERE PAGO = TRUE"))));
  }
}

// --- On the form ------------------------------------------------------------

class AprovacaoFinalNoFormulario : public AprovacaoFinalTest {
 protected:
  // The form tests work the approval panel of the quote form itself. The harness supplies the
  // clock, the typing and the message boxes, and the results are read from the database with the
  // helpers of the base fixture.
  FormHarness h;
  sales::avulsos* f = nullptr;

  void SetUp() override {
    AprovacaoFinalTest::SetUp();
    // Set before the form opens, so what the form takes from the clock is the same in each run.
    h.clock().setNow(QDateTime(QDate(2024, 3, 20), QTime(9, 30)));
    sales::registerForms(ui::forms());
    // The right to save is granted before Form_Activate, because the form takes up the rights when
    // it is activated. A test that changes them later has to activate it again.
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().gravar(true));
    // With client 00012 in t[0] and quote number 1 chosen below, this year completes the code
    // 0001224001, the quote that the base set-up wrote.
    common::shared().anoorcamento = QStringLiteral("24");
    f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
    f->CommandXPFree15->setFocus();
    h.settle();
    f->t[0]->setText(QStringLiteral("00012"));
    f->selecionanumero(1);
    f->t[18]->setText(QStringLiteral("00001"));
    f->TOTAL->setText(QStringLiteral("1000"));
    f->vbActiveContainer2->show();
  }
};

TEST_F(AprovacaoFinalNoFormulario, OtherPurposesOnlyMarkTheApproval) {
  // This purpose needs neither register nor instalments. The finishing date is enough for the save
  // to go through.
  f->Combo2->setCurrentIndex(10);
  f->Text5->setText(QStringLiteral("20/03/2024"));
  // Messages are announced to the harness before the click that brings them up, and
  // verifyAllConsumed() later shows that none failed to appear.
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->CommandXPFree15_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(aprovado());
  EXPECT_EQ(
      bnc7().scalar(QStringLiteral("SELECT finalidade FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {Orcamento}).toString(),
      QStringLiteral("Outros"));
  EXPECT_TRUE(recebiveis().isEmpty());
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES]")).toInt(), 0);
  EXPECT_TRUE(f->chk1->isChecked());
  // The panel closes after this save. After a purpose that makes slips it stays open, so that they
  // can still be printed.
  EXPECT_FALSE(f->vbActiveContainer2->isVisible());
  EXPECT_TRUE(testsupport::acoesauditadas(f->windowTitle())
                  .contains(QStringLiteral("Lançou Aprovação final no Orçamento : ") + Orcamento));
}

// Each save is stopped by the first thing missing. The test supplies that one thing and saves
// again, so the sequence of messages shows the order of the checks.
TEST_F(AprovacaoFinalNoFormulario, TheChecksStopTheSaveInTheirOrder) {
  f->Combo2->setCurrentIndex(5);
  h.dialogs().expectMessage(QStringLiteral("Selecione um Caixa por Favor!"));
  f->CommandXPFree15_Click();
  f->Combo3->addItem(QStringLiteral("1-BRADESCO"));
  f->Combo3->setCurrentIndex(0);
  h.dialogs().expectMessage(QStringLiteral("Entre a Data de Finalização!!"));
  f->CommandXPFree15_Click();
  f->Text5->setText(QStringLiteral("20/03/2024"));
  // The first value is given but its due date, t[24], stays empty, so the instalments are still
  // incomplete.
  f->M[100]->setText(QStringLiteral("1000"));
  h.dialogs().expectMessage(
      QStringLiteral("Esta Finalidade Gera Boleto Avulso. Por Favor Coloque as datas e o valor de Cada parcela!!"));
  f->CommandXPFree15_Click();
  // The value fields left blank read 0,00 after the refused save.
  EXPECT_TRUE(f->M[101]->text() == QStringLiteral("0,00") && f->M[8]->text() == QStringLiteral("0,00"));
  // The due date is still missing at this point, yet the message is about the right to save: that
  // check comes before the one on the instalments.
  testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().gravar(false));
  f->Form_Activate();
  h.dialogs().expectMessage(QStringLiteral("Desculpe você não esta autorizado a salvar."));
  f->CommandXPFree15_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(aprovado());

  testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().gravar(true));
  f->Form_Activate();
  // Typed as digits through the harness, because the form completes the date when the field is
  // left: 200424 becomes 20/04/2024.
  h.type(QStringLiteral("t(24)"), QStringLiteral("200424"));
  h.leave();
  EXPECT_EQ(f->t[24]->text(), QStringLiteral("20/04/2024"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  h.click(QStringLiteral("CommandXPFree15"));
  // The number is 1, so none of the refused saves before took one from the portfolio.
  EXPECT_EQ(recebiveis(), QStringList{QStringLiteral("0001224001/001 0000001 1000 0")});
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  EXPECT_TRUE(f->CommandXPFree16->isEnabled());
  EXPECT_TRUE(f->CommandXPFree16->isVisible());
  // The next activation of the form offers no slips until another save.
  f->Form_Activate();
  EXPECT_FALSE(f->CommandXPFree16->isVisible());
}

TEST_F(AprovacaoFinalNoFormulario, ASecondSaveSaysWhichPaidInstalmentItKept) {
  f->Combo2->setCurrentIndex(5);
  f->Combo3->addItem(QStringLiteral("1-BRADESCO"));
  f->Combo3->setCurrentIndex(0);
  f->Text5->setText(QStringLiteral("20/03/2024"));
  f->t[24]->setText(QStringLiteral("20/04/2024"));
  f->M[100]->setText(QStringLiteral("1000"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->CommandXPFree15_Click();
  // The first save made a single instalment, so the whole quote is now paid and the second save
  // has nothing left to bill.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE"));
  // The notice about the kept instalment is expected before the closing message, in the order the
  // form shows them.
  h.dialogs().expectMessage(QStringLiteral("As parcelas já pagas foram mantidas como estavam: 0001224001/001!"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->CommandXPFree15_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(recebiveis(), QStringList{QStringLiteral("0001224001/001 0000001 1000 0")});
}

TEST_F(AprovacaoFinalNoFormulario, AQuoteOnTheWorklistAsANoteToMakeIsNotBilledAgain) {
  // A worklist row of type 0, the type the note purposes write, turns the button off. A row of
  // type 1 leaves it on, so the type decides and not the mere presence of a row.
  for (const int tipo : {0, 1}) {
    bnc7().execute(QStringLiteral("DELETE FROM [FATURAR ESTES]"));
    bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, tipo) VALUES (?, ?)"), {Orcamento, tipo});
    // Reads the quote again so that the button follows the worklist row just inserted.
    f->procli();
    EXPECT_EQ(f->CommandXPFree4->isEnabled(), tipo != 0) << tipo;
  }
}

TEST_F(AprovacaoFinalNoFormulario, ACompanyOfTheReceiptListGetsTheReceiptButtonBackOnSaving) {
  common::empresa().cnpjempresa = QStringLiteral("11222333000181");
  // The empty list has to come first. It leaves the button off, and the second round depends on
  // that, because choosing index 5 again is no change of the combo box and sends no new index
  // signal.
  for (const QStringList& lista : {QStringList{}, QStringList{QStringLiteral("11222333000181")}}) {
    common::instalacao().empresasrecibo = lista;
    f->Combo2->setCurrentIndex(5);
    ASSERT_FALSE(f->Command11->isEnabled());
    // The save is refused for want of a register, and the button comes back all the same: it
    // follows the company's place in the list and not the success of the save.
    h.dialogs().expectMessage(QStringLiteral("Selecione um Caixa por Favor!"));
    f->CommandXPFree15_Click();
    EXPECT_EQ(f->Command11->isEnabled(), !lista.isEmpty());
  }
  // The installation's settings are shared by the whole process, so the list is emptied for the
  // tests that run afterwards.
  common::instalacao().empresasrecibo.clear();
}

}  // namespace
