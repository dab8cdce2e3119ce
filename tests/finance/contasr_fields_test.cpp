// Field entry on the receivable form: the payment date deciding paid and
// days late, the overdue option, the charges and the total to pay, the
// client lookup, the dates, the money boxes' keys, the title code and the
// wallet's slip numbers (refusals, skipped numbers, companies, two
// stations), the register chosen for the settlement and the collection
// menus.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMutex>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "common/issuing_company.h"
#include "common/system_settings.h"
#include "finance/cash_registers_record.h"
#include "finance/contasr/contasr.h"
#include "finance/forms.h"
#include "finance/receivable_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using Caso = finance::Pagamento::Caso;

const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");

// Day first, then month, always in 2025. The year matters to the weekend cases: 8 March 2025 is a
// Saturday and 10 March a Monday.
QDate dia(int d, int m) { return QDate(2025, m, d); }

// Base for the record tests and, through CamposNaTela, for those on the form. It gives short ways
// to store titles and wallets and to read a wallet's counter. The registers tables are declared
// too, for the clients the form looks up.
class Campos : public testsupport::DbTest {
 protected:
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
  // Titles and cash registers are on BNC, wallets on BNC1 and the posts on BNC5. Issuing a slip
  // number needs the first two together.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  // Fills four columns and leaves the rest null: enough for the code, slip number and client
  // lookups, which read nothing else that matters here.
  void titulo(const QString& codigo, const QString& slip = {}, const QString& cnpj = Empresa,
              const QString& cliente = {}) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, TITULO, cnpj, [CODIGO CLIENTE]) VALUES (?, ?, ?, ?)"),
                  {codigo, slip, cnpj, cliente});
  }
  // The counter is a QVariant so that a wallet which has never issued a number can be stored as
  // null rather than 0.
  void carteira(const QString& numero, const QVariant& contador, const QString& cnpj = Empresa) {
    bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [nosso numero], cnpj) VALUES ('341', ?, ?, ?)"),
                   {numero, contador, cnpj});
  }
  QVariant contador(const QString& numero, const QString& cnpj = Empresa) {
    return bnc1().scalar(QStringLiteral("SELECT [nosso numero] FROM CARTEIRAS WHERE CARTEIRAS = ? AND cnpj = ?"), {numero, cnpj});
  }
  // Passes both connections, because the counter is kept with the wallet on BNC1 while the numbers
  // already in use are found among the titles on BNC. The bank is fixed at 341, the one carteira()
  // writes.
  finance::NossoNumero gera(const QString& numero, const db::SqlCondition& filtro = db::companyFilter(Empresa)) {
    return finance::geranossonumero(bnc1(), bnc(), QStringLiteral("341"), numero, filtro);
  }
};

// --- Records -------------------------------------------------------------------------

TEST_F(Campos, ThePaymentDateDecidesPaidOnTimeLateOrAWeekendToWaive) {
  // Up to two days after the due date still counts as on time. Past that the whole delay counts,
  // not just the part beyond the grace: 10 to 13 March gives 3. A due date on a weekend gives its
  // own result only when the delay is over two days, so Saturday 8 to Monday 10 is simply on time.
  const struct {
    const char* caso;
    std::optional<QDate> vencimento, pagamento;
    Caso resultado;
    qint64 dias;
  } casos[] = {
      {"Monday, two days of grace", dia(10, 3), dia(12, 3), Caso::EmDia, 0},
      {"Monday, three days late", dia(10, 3), dia(13, 3), Caso::Atrasado, 3},
      {"paid before the due date", dia(10, 3), dia(5, 3), Caso::EmDia, 0},
      {"Saturday, four days", dia(8, 3), dia(12, 3), Caso::FimDeSemana, 4},
      {"Sunday, three days", dia(9, 3), dia(12, 3), Caso::FimDeSemana, 3},
      {"Saturday, two days", dia(8, 3), dia(10, 3), Caso::EmDia, 0},
      {"no payment date", dia(10, 3), std::nullopt, Caso::NaoPago, 0},
      {"no due date", std::nullopt, dia(12, 3), Caso::SemVencimento, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const finance::Pagamento p = finance::avaliapagamento(c.vencimento, c.pagamento);
    EXPECT_EQ(p.caso, c.resultado);
    EXPECT_EQ(p.dias, c.dias);
  }
  const QDate hoje(2025, 4, 30);
  EXPECT_TRUE(finance::vencidoem(hoje.addDays(-25), hoje));
  // The limit lies between 20 and 21 days: a due date 20 days back is not overdue yet, one 21 days
  // back is. Today is passed in, so no clock is involved.
  EXPECT_TRUE(finance::vencidoem(hoje.addDays(-21), hoje));
  EXPECT_FALSE(finance::vencidoem(hoje.addDays(-20), hoje));
}

// The charges are worked out in two steps. encargosdoatraso fills the interest and the fine and
// leaves the total at the bare instalment; totaldoencargos then adds them and takes the discount
// off. A caller that wants the sum to pay has to run both, in that order.
TEST_F(Campos, DaysLateComputeTheChargesAndTheAmountsMakeTheTotal) {
  const struct {
    const char* caso;
    const char* atrasos;
    const char* parcela;
    const char* pagamento;
    // For 1000 at 0,33 % a day and 2 %: 3,30 a day, times 10 days is 33,00, and the fine is 20,00
    // once. In the last case 2,5 gives 0,00825 a day, which rounds to 0,0082 because a half goes
    // to the even digit. With no days late the money fields are not touched and stay empty.
    const char* fica;  // days, instalment, interest of a day, fine, total interest, total after the days
  } casos[] = {
      {"ten days at 0,33 % and 2 %", "10", "1000", "22/03/2025", "10|1000|3,30|20,00|33,00|1.000,00"},
      {"no payment date: no charge", "5", "1000", "", "5|1000|0,00|0,00|0,00|1.000,00"},
      {"an instalment of 0: no charge", "5", "", "22/03/2025", "5|0,00|0,00|0,00|0,00|0,00"},
      {"an empty days box", "", "1000", "22/03/2025", "0|1000||||"},
      {"no days late", "0", "1000", "22/03/2025", "0|1000||||"},
      {"a cent in four places, half to even", "1", "2,5", "22/03/2025", "1|2,5|0,0082|0,05|0,0082|2,50"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    finance::FichaTitulo f;
    f.atrasos = QString::fromLatin1(c.atrasos);
    f.parcela = QString::fromLatin1(c.parcela);
    f.datapagamento = QString::fromLatin1(c.pagamento);
    finance::encargosdoatraso(f, 0.33, 2);
    // split keeps empty parts, so "0|1000||||" still gives six entries and fica[5] exists.
    const QStringList fica = QString::fromUtf8(c.fica).split(u'|');
    EXPECT_EQ(f.atrasos, fica[0]);
    EXPECT_EQ(f.parcela, fica[1]);
    EXPECT_EQ(f.mora, fica[2]);
    EXPECT_EQ(f.multa, fica[3]);
    EXPECT_EQ(f.totalmora, fica[4]);
    EXPECT_EQ(f.totalapagar, fica[5]);
  }
  // The worked example's total, the empty discount written as 0.
  finance::FichaTitulo f;
  f.atrasos = QStringLiteral("10");
  f.parcela = QStringLiteral("1000");
  f.datapagamento = QStringLiteral("22/03/2025");
  finance::encargosdoatraso(f, 0.33, 2);
  // 1000 + 20,00 + 33,00 = 1.053,00. With a discount of 53,5 the same sum comes to 999,50. Calling
  // it again starts from the instalment, not from the last total.
  finance::totaldoencargos(f);
  EXPECT_EQ(f.desconto, QStringLiteral("0,00"));
  EXPECT_EQ(f.totalapagar, QStringLiteral("1.053,00"));
  f.desconto = QStringLiteral("53,5");
  finance::totaldoencargos(f);
  EXPECT_EQ(f.totalapagar, QStringLiteral("999,50"));
  // The point parts the thousands and the comma the decimals, and the third decimal is kept. Text
  // that is no number counts as zero instead of failing.
  EXPECT_EQ(finance::valorcaixa(QStringLiteral("1.262,103")), db::Money::fromDouble(1262.103));
  EXPECT_EQ(finance::valorcaixa(QStringLiteral("abc")), db::Money());
}

// The next code is one above the highest value, written with at least five digits. Compared as
// text, 000000000141 would come before 00099 and the proposal would be 00100; by value it is
// 00142. Codes with a letter or a slash are ignored, so 99A does not push the next one to 100.
TEST_F(Campos, ACodeOfDigitsCountsByValueWhateverItsWidth) {
  const struct {
    const char* caso;
    QStringList codigos;
    const char* proposto;
  } casos[] = {
      {"leading zeros of a long code", {QStringLiteral("00099"), QStringLiteral("000000000041")}, "00100"},
      {"a long code above", {QStringLiteral("00099"), QStringLiteral("000000000141")}, "00142"},
      {"only zeros", {QStringLiteral("00000")}, "00001"},
      {"letters pass", {QStringLiteral("00007"), QStringLiteral("99A"), QStringLiteral("123/1NFE")}, "00008"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The cases share one table. Without this the highest code of one case would carry over into
    // the next.
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    for (const QString& codigo : c.codigos) titulo(codigo);
    EXPECT_EQ(finance::proximocodigo(bnc(), db::companyFilter(Empresa)), QString::fromLatin1(c.proposto));
  }
}

// Follows a counter from null, over numbers already in use, to the refusals. Each number issued is
// also written back to the wallet, which is why the counters are read after the calls.
TEST_F(Campos, TheWalletIssuesItsNextFreeSlipNumberOrRefuses) {
  carteira(QStringLiteral("109"), QVariant());
  carteira(QStringLiteral("175"), 41);
  carteira(QStringLiteral("200"), 7, Outra);
  // A null counter starts at 1. The first number is expected with seven digits and the following
  // ones with eight, so the two strings are not the same width.
  EXPECT_EQ(gera(QStringLiteral("109")).numero, QStringLiteral("0000001"));
  EXPECT_EQ(gera(QStringLiteral("109")).numero, QStringLiteral("00000002"));
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("109"))), 2);
  // Numbers the company's titles hold are passed over; another company's
  // are not the company's.
  titulo(QStringLiteral("00001"), QStringLiteral("00000042"));
  titulo(QStringLiteral("00002"), QStringLiteral("00000043"));
  titulo(QStringLiteral("00003"), QStringLiteral("00000044"), Outra);
  // The counter stands at 41. 42 and 43 are on titles of Empresa and are skipped; 44 is on a title
  // of Outra only, so it is free here. The counter moves to 44, the number issued, and not just
  // one step on.
  EXPECT_EQ(gera(QStringLiteral("175")).numero, QStringLiteral("00000044"));
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("175"))), 44);

  using Falha = finance::NossoNumero::Falha;
  const struct {
    const char* caso;
    QString banco, numero;
    Falha falha;
  } recusas[] = {
      {"no bank", QString(), QStringLiteral("109"), Falha::SemBanco},
      {"no wallet", QStringLiteral("341"), QString(), Falha::SemCarteira},
      {"an unknown wallet", QStringLiteral("341"), QStringLiteral("999"), Falha::NaoCadastrado},
      {"another company's wallet", QStringLiteral("341"), QStringLiteral("200"), Falha::NaoCadastrado},
  };
  // A refusal is told by `falha` and leaves the number empty. Wallet 200 exists, but for Outra: to
  // Empresa it is as unknown as 999.
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.caso);
    const finance::NossoNumero n = finance::geranossonumero(bnc1(), bnc(), r.banco, r.numero, db::companyFilter(Empresa));
    EXPECT_EQ(n.falha, r.falha);
    EXPECT_EQ(n.numero, QString());
  }
  // The refused call must not have used up a number of the other company's wallet.
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("200"), Outra)), 7);
}

// Two connections draw numbers from one wallet at the same time, 500 each. It goes to the server
// because both must be at work on the same rows together; other backends skip it.
TEST_F(Campos, TwoStationsNeverShareASlipNumber) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  constexpr int Vezes = 500;
  carteira(QStringLiteral("109"), QVariant());
  QMutex trava;
  QStringList numeros;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int) {
    // Each station opens its own BNC1 beside the BNC it is given. Using the fixture's connection
    // would put both stations on a single one and take away the contest.
    c.owner().open(QStringLiteral("BNC1"));
    const db::Connection& c1 = c.owner().get(QStringLiteral("BNC1"));
    QStringList meus;
    for (int vez = 0; vez < Vezes; ++vez)
      meus << finance::geranossonumero(c1, c, QStringLiteral("341"), QStringLiteral("109"), db::companyFilter(Empresa)).numero;
    // The numbers gather in a list of the station's own and are merged under the lock at the end.
    // Holding the lock inside the loop would make the stations take turns and hide a clash.
    QMutexLocker l(&trava);
    numeros << meus;
  }));
  // Three checks that only hold together: 1000 results came back, all 1000 are different, and the
  // counter ends at 1000, so none was skipped. Empty numbers from refused calls would be caught by
  // the second, since they count as one in the set.
  EXPECT_EQ(numeros.size(), 2 * Vezes);
  EXPECT_EQ(QSet<QString>(numeros.begin(), numeros.end()).size(), 2 * Vezes);
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("109"))), 2 * Vezes);
}

// --- The form -------------------------------------------------------------------

class CamposNaTela : public Campos {
 protected:
  FormHarness h;
  finance::contasR* f = nullptr;
  void SetUp() override {
    Campos::SetUp();
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("contasR"));
    common::configuracoes().percentualmora = 0.33;
    common::configuracoes().percentualmulta = 2;
    h.clock().setNow(QDateTime(QDate(2025, 4, 30), QTime(9, 0)));
    f = static_cast<finance::contasR*>(&h.open(QStringLiteral("contasR")));
  }
  // The key typed in the box, as its user types: in the box, on its text.
  bool aceita(int Index, const char* texto, char tecla) {
    f->M[Index]->setFocus();
    h.settle();
    EXPECT_TRUE(f->M[Index]->hasFocus());
    f->M[Index]->setText(QString::fromLatin1(texto));
    int KeyAscii = tecla;
    f->M_KeyPress(Index, KeyAscii);
    return KeyAscii == tecla;
  }
};

TEST_F(CamposNaTela, LeavingThePaymentDateSetsPaidDaysLateChargesAndTotal) {
  const QString fimdesemana =
      QStringLiteral("A Dia do Vencimento deste titulo é um Sabado ou Domingo Deseja Calcular como pago em atrazo?");
  const struct {
    const char* caso;
    const char* vencimento;
    const char* pagamento;
    // Empty when no question may come up. The count of questions is compared before and after, so
    // one too many fails as well as a missing one.
    std::optional<int> resposta;
    bool pago;
    // With an instalment of 1000, three days late make 3 x 3,30 = 9,90 and 1.029,90 in all; the
    // weekend answered Yes makes 4 x 3,30 = 13,20 and 1.033,20. Answered No, or paid on time,
    // every charge and the total to pay read 0,00.
    const char* fica;  // days, interest of a day, fine, total interest, total to pay
  } casos[] = {
      {"on time", "10/03/2025", "12/03/2025", std::nullopt, true, "0|0,00|0,00|0,00|0,00"},
      {"three days late", "10/03/2025", "13/03/2025", std::nullopt, true, "3|3,30|20,00|9,90|1.029,90"},
      {"the worked example", "12/03/2025", "22/03/2025", std::nullopt, true, "10|3,30|20,00|33,00|1.053,00"},
      {"a weekend, Yes", "08/03/2025", "12/03/2025", ui::vbYes, true, "4|3,30|20,00|13,20|1.033,20"},
      {"a weekend, No", "08/03/2025", "12/03/2025", ui::vbNo, true, "0|0,00|0,00|0,00|0,00"},
      {"before the due date", "10/03/2025", "05/03/2025", std::nullopt, true, "0|0,00|0,00|0,00|0,00"},
      {"no payment date", "10/03/2025", "", std::nullopt, false, "0|0,00|0,00|0,00|0,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case starts as unpaid, with the charges of the one before wiped. Otherwise a paid
    // option or an amount left over could pass for the handler's own result.
    f->op[1]->setChecked(true);
    f->t[10]->setText(QStringLiteral("0"));
    for (int i : {3, 4, 5, 6, 8}) f->M[i]->clear();
    f->M[1]->setText(QStringLiteral("1000"));
    f->t[4]->setText(QString::fromLatin1(c.vencimento));
    f->t[9]->setText(QString::fromLatin1(c.pagamento));
    if (c.resposta) h.dialogs().expectQuestion(fimdesemana).answer(*c.resposta);
    const qsizetype perguntas = h.dialogs().questions().size();
    f->t_LostFocus(9);
    EXPECT_EQ(h.dialogs().questions().size() - perguntas, c.resposta ? 1 : 0);
    EXPECT_EQ(f->op[0]->isChecked(), c.pago);
    const QStringList fica = QString::fromUtf8(c.fica).split(u'|');
    EXPECT_EQ(f->t[10]->text(), fica[0]);
    EXPECT_EQ(f->M[4]->text(), fica[1]);
    EXPECT_EQ(f->M[5]->text(), fica[2]);
    EXPECT_EQ(f->M[6]->text(), fica[3]);
    EXPECT_EQ(f->M[8]->text(), fica[4]);
  }
  EXPECT_TRUE(h.dialogs().messages().isEmpty());
  // Without a due date the payment date is refused and paid stays as it was.
  f->t[4]->clear();
  f->t[9]->setText(QStringLiteral("12/03/2025"));
  h.dialogs().expectMessage(QStringLiteral("Data de Vencimento Não Digitada ou Não é Uma Data"));
  f->t_LostFocus(9);
  EXPECT_EQ(h.dialogs().messages(), QStringList{QStringLiteral("Data de Vencimento Não Digitada ou Não é Uma Data")});
  EXPECT_TRUE(f->op[1]->isChecked());
  // The move of the focus is carried out only when events are processed, so the form is settled
  // before asking who has it.
  h.settle();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(4)"));
}

TEST_F(CamposNaTela, DatesAreNormalisedAndTheDueDateDecidesOverdue) {
  const QDate hoje = QDate(2025, 4, 30);
  // Setting the text is enough to change the option, without leaving the box. Here 25 days back
  // selects op[2], overdue, and 20 days back op[3].
  f->t[4]->setText(hoje.addDays(-25).toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_TRUE(f->op[2]->isChecked());
  f->t[4]->setText(hoje.addDays(-20).toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_TRUE(f->op[3]->isChecked());
  f->t[4]->setText(QStringLiteral("99/99/9999"));  // no date: the option stays
  EXPECT_TRUE(f->op[3]->isChecked());

  // Six digits are taken as day, month and two-digit year, and the box is rewritten in full on
  // leaving it. The date is 51 days before the test's today, so the option turns to overdue.
  f->t[4]->setText(QStringLiteral("100325"));
  f->t_LostFocus(4);
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("10/03/2025"));
  EXPECT_TRUE(f->op[2]->isChecked());
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  // An impossible date in this box is emptied, unlike one in the due date box, which gets its
  // former date back.
  f->t[13]->setText(QStringLiteral("32132025"));
  f->t_LostFocus(13);
  EXPECT_EQ(f->t[13]->text(), QString());
  EXPECT_EQ(h.dialogs().messages(), QStringList{QStringLiteral("Data Inválida!")});
  // A due date refused gives the box back the date it held, the one a save then writes.
  f->t_GotFocus(4);
  f->t[4]->setText(QStringLiteral("31/02/2025"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  f->t_LostFocus(4);
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("10/03/2025"));
  EXPECT_EQ(f->pedidogravacao().ficha.datavencimento, QStringLiteral("10/03/2025"));
  // An empty posting or issue date gets today's on entering; others do not.
  for (int i : {2, 3, 4}) {
    f->t[i]->clear();
    f->t_GotFocus(i);
  }
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("30/04/2025"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("30/04/2025"));
  EXPECT_EQ(f->t[4]->text(), QString());
}

TEST_F(CamposNaTela, TheClientCodeNamesTheClientOrThePostAndListsItsTitles) {
  testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("CLIENTE SETE"));
  // 00042 is stored both as a client and as a post under different names, so the name shown tells
  // which of the two tables was read.
  testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("CLIENTE QUARENTA E DOIS"));
  bnc5().execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00042', 'POSTO 42')"));
  titulo(QStringLiteral("00010"), {}, Empresa, QStringLiteral("00007"));
  titulo(QStringLiteral("00011"), {}, Empresa, QStringLiteral("00007"));
  // The user is in the client box: an unknown client keeps the focus there.
  f->t[5]->setFocus();
  h.settle();
  const struct {
    const char* caso;
    const char* codigo;
    const char* cliente;
    const char* fica;
    const char* nome;
    // The second case expects 2 although client 00042 has no titles: they are the lines of the
    // first case, still in the list. The order of the cases therefore matters.
    int titulos;
  } casos[] = {
      {"a client, its titles listed", "00001", "7", "00007", "CLIENTE SETE", 2},
      {"a PD code names the post", "PD123", "42", "00042", "POSTO 42", 2},  // no titles: the list stays
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    f->t[5]->setText(QString::fromLatin1(c.cliente));
    f->t_LostFocus(5);
    EXPECT_EQ(f->t[5]->text(), QString::fromLatin1(c.fica));
    EXPECT_EQ(f->l[4]->text(), QString::fromLatin1(c.nome));
    EXPECT_EQ(f->ListView1->count(), c.titulos);
  }
  EXPECT_TRUE(h.dialogs().messages().isEmpty());
  // A whole code names its client as it is typed.
  f->t[0]->setText(QStringLiteral("00001"));
  // The box still holds 00042 from the last case, and setting the same text again would raise no
  // change. Going through the four digits of 0004 makes the fifth one a real change. The title
  // code no longer begins with PD, so the client is named and not the post.
  f->t[5]->setText(QStringLiteral("0004"));
  f->t[5]->setText(QStringLiteral("00042"));
  EXPECT_EQ(f->l[4]->text(), QStringLiteral("CLIENTE QUARENTA E DOIS"));
  h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado"));
  f->t[5]->setText(QStringLiteral("77"));
  f->t_LostFocus(5);
  // The code is padded to five digits even when no client has it. The name is cleared, so that of
  // the client before is not left beside a code that is not its own.
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00077"));
  h.settle();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(5)"));
  EXPECT_EQ(f->l[4]->text(), QString());
  EXPECT_EQ(h.dialogs().messages(), QStringList{QStringLiteral("Cliente Não Cadastrado")});
}

TEST_F(CamposNaTela, MoneyBoxesTakeOneDecimalMarkAndTheirAmountsMakeTheTotal) {
  const struct {
    const char* caso;
    const char* texto;
    // Point and comma both count as the decimal mark, so a box holding either one refuses both. A
    // point in an empty box is accepted.
    char tecla;
    bool aceita;
  } casos[] = {
      {"a second comma", "1,5", ',', false}, {"a point after a comma", "1,5", '.', false},
      {"a point in an empty box", "", '.', true}, {"a second point", "1.5", '.', false},
      {"a digit", "12", '7', true},           {"a letter", "12", 'a', false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(aceita(1, c.texto, c.tecla), c.aceita);
  }
  for (int i : {1, 3, 4, 5, 6, 8}) f->M[i]->clear();
  f->M[1]->setText(QStringLiteral("100"));
  f->M[5]->setText(QStringLiteral("2"));
  f->M[4]->setText(QStringLiteral("7"));  // shown, never added
  // Leaving any of the amount boxes adds up the form again and writes the empty ones as 0,00. The
  // total is 100 + 2 = 102,00: the 7 in M[4] is the interest of one day and does not enter it.
  f->M_LostFocus(3);
  EXPECT_EQ(f->M[3]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->M[6]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->M[8]->text(), QStringLiteral("102,00"));
  f->M[3]->setText(QStringLiteral("10,5"));
  // Enter in the box works like leaving it: 100 + 2 - 10,5 = 91,50.
  int KeyAscii = ui::vbKeyReturn;
  f->M_KeyPress(3, KeyAscii);
  EXPECT_EQ(f->M[8]->text(), QStringLiteral("91,50"));
  f->M[3]->setText(QStringLiteral("0"));
  // The discount has just been set to 0, so adding up again would give 102,00. That 91,50 stays
  // shows that leaving box 8 does not start the sum.
  f->M_LostFocus(8);  // the total's own box does not count
  EXPECT_EQ(f->M[8]->text(), QStringLiteral("91,50"));
}

// A discount above the instalment with its fine and interest is refused at
// the box's exit, by Tab or Enter, in words: the box keeps it and the
// focus, and the total to pay stays as it was; "Salvar" by its key then
// refuses it again and saves nothing. The whole of what is owed may be
// discounted.
TEST_F(CamposNaTela, ADiscountAboveWhatIsOwedIsRefusedAtItsExit) {
  f->t[0]->setText(QStringLiteral("000123"));  // a title a save would write
  f->M[3]->setFocus();
  h.settle();
  for (int i : {1, 3, 4, 5, 6, 8}) f->M[i]->clear();
  f->M[1]->setText(QStringLiteral("180,00"));
  f->M[5]->setText(QStringLiteral("3,60"));
  f->M[6]->setText(QStringLiteral("8,90"));
  // 180,00 + 3,60 + 8,90 = 192,50. This is both the total shown and the most that the discount may
  // reach.
  f->M_LostFocus(1);
  ASSERT_EQ(f->M[8]->text(), QStringLiteral("192,50"));
  for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_F2}) {
    SCOPED_TRACE(QKeySequence(tecla).toString().toStdString());
    f->M[3]->setFocus();
    h.settle();
    // Digits without a mark are read as whole reais, so this is 31.122.027,00. It is typed again
    // for each key, so that each one meets the same refusal.
    f->M[3]->setText(QStringLiteral("31122027"));
    const qsizetype antes = h.dialogs().messages().size();
    h.dialogs().expectMessage(QStringLiteral("O desconto de R$ 31.122.027,00 é maior que o valor devido de R$ 192,50 (a "
                                             "parcela com a multa e a mora). Corrija o desconto para continuar."));
    QTest::keyClick(f->M[3], tecla);
    h.settle();
    EXPECT_EQ(h.dialogs().messages().size(), antes + 1);
    EXPECT_TRUE(f->M[3]->hasFocus());
    // Compared as an amount, not as text, so it does not matter whether the refusal rewrites the
    // box with points and decimals.
    EXPECT_EQ(finance::valorcaixa(f->M[3]->text()), db::Money::fromDouble(31122027));
    EXPECT_EQ(f->M[8]->text(), QStringLiteral("192,50"));
  }
  // F2 was the last key tried. The title has its code, so nothing but the discount stands in the
  // way of the save, and the table is still empty.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")).toInt(), 0);
  // The limit itself is allowed: a discount equal to what is owed passes without a message and
  // brings the total to 0,00.
  f->M[3]->setText(QStringLiteral("192,50"));
  const qsizetype antes = h.dialogs().messages().size();
  QTest::keyClick(f->M[3], Qt::Key_Tab);
  h.settle();
  EXPECT_EQ(h.dialogs().messages().size(), antes);
  EXPECT_EQ(f->M[8]->text(), QStringLiteral("0,00"));
}

// Codes 9 and 10 are stored without zeros: as text 9 would be the highest and 00010 the proposal,
// while by value it is 00011. Button 0 proposes the title's code and button 1 issues the slip
// number.
TEST_F(CamposNaTela, TheGerarButtonsProposeACodeAndIssueTheWalletsNumber) {
  titulo(QStringLiteral("9"));
  titulo(QStringLiteral("10"));
  carteira(QStringLiteral("109"), QVariant());
  f->Gerar_Click(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00011"));

  // The three refusals come first on purpose. The wallet's first number is still 0000001 after
  // them, so a refused request uses none up. The slip box is cleared before each case and must
  // stay empty when refused.
  const struct {
    const char* banco;
    const char* carteira;
    const char* mensagem;
    const char* numero;
  } casos[] = {
      {"", "109", "Selecione um Banco Por Favor!!", ""},
      {"341", "", "Selecione uma Carteira Por Favor!!", ""},
      {"341", "999", "Banco ou Carteira não Cadastrado!!", ""},
      {"341", "109", nullptr, "0000001"},
      {"341", "109", nullptr, "00000002"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem ? c.mensagem : c.numero);
    f->t[6]->setText(QString::fromLatin1(c.banco));
    f->t[8]->setText(QString::fromLatin1(c.carteira));
    f->t[15]->clear();
    const qsizetype antes = h.dialogs().messages().size();
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->Gerar_Click(1);
    EXPECT_EQ(h.dialogs().messages().size() - antes, c.mensagem ? 1 : 0);
    if (c.mensagem) {
      EXPECT_EQ(h.dialogs().messages().last(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(f->t[15]->text(), QString::fromLatin1(c.numero));
  }
}

TEST_F(CamposNaTela, TheRegisterChosenFillsItsAccountBankAndCostCentre) {
  // Saves a register through gravacaixa and returns the code it was given, since the test sends 0
  // and cannot know it beforehand. The balances are written as 0 because the test has no interest
  // in them.
  const auto caixa = [&](const char* descricao, const char* conta, const char* custo) {
    finance::FichaCaixa c;
    c.codigo = QStringLiteral("0");
    c.descricao = QString::fromUtf8(descricao);
    c.banco = QStringLiteral("341");
    c.conta = QString::fromUtf8(conta);
    c.centrocusto = QString::fromUtf8(custo);
    for (QString* s : {&c.saldoinicial, &c.saldoatual, &c.saldoinicialtitular, &c.saldoatualtitular}) *s = QStringLiteral("0");
    return finance::gravacaixa(bnc(), c, 0, Empresa, true, std::nullopt).codigo;
  };
  const qint64 loja = caixa("LOJA", "1111", "3.1");
  caixa("VAZIO", "", "");
  const qint64 velho = caixa("VELHO", "3333", "3.3");
  // The form was opened in SetUp, before these registers existed, so it is loaded again to fill
  // the list with all three.
  f->Form_Load();
  ASSERT_EQ(f->Combo1->count(), 3);
  f->t[17]->setText(QStringLiteral("ANTES"));
  f->t[19]->setText(QStringLiteral("9.9"));
  // VAZIO has a bank but no account or cost centre. The two boxes are filled beforehand, so that
  // finding them empty proves they were cleared and not just never written.
  f->Combo1->setCurrentIndex(1);  // a register without account or cost centre clears them
  EXPECT_EQ(f->t[17]->text(), QString());
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("341"));
  EXPECT_EQ(f->t[19]->text(), QString());
  f->Combo1->setCurrentIndex(0);
  EXPECT_EQ(f->t[17]->text(), QStringLiteral("1111"));
  EXPECT_EQ(f->t[19]->text(), QStringLiteral("3.1"));
  // A register closed since the form loaded is not found: the boxes stay.
  bnc().execute(QStringLiteral("UPDATE CAIXAS SET [data encerramento] = ? WHERE codigo = ?"),
                {QDate(2025, 4, 1), velho});
  f->Combo1->setCurrentIndex(2);
  EXPECT_EQ(f->t[17]->text(), QStringLiteral("1111"));
  EXPECT_EQ(f->t[19]->text(), QStringLiteral("3.1"));
  // The entries read code, hyphen, description, with the code gravacaixa returned.
  EXPECT_EQ(f->Combo1->itemText(0), QStringLiteral("%1-LOJA").arg(loja));
}

TEST_F(CamposNaTela, TheCollectionMenusOpenTheirForms) {
  h.click(QStringLiteral("cnb4"));
  ui::FormBase* cnab = ui::forms().loaded(QStringLiteral("cnab"));
  ASSERT_NE(cnab, nullptr);
  EXPECT_TRUE(cnab->isVisible());
  // The first menu opens its form beside this one, while the second opens a modal one. The
  // expectation has to be in place before the click, because a modal form is shown during the
  // click itself.
  h.dialogs().expectModal(QStringLiteral("Importcob"));
  h.click(QStringLiteral("arqb"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
