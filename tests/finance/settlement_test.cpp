// The settlement records: the account lists and their headings, the
// labels in use, the days late, one account settled (label, row, cash
// posting by the setting), the history panel's save and phone line, its
// amounts, and the history reports' formulas.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <atomic>
#include <functional>

#include "finance/account_history_record.h"
#include "finance/settlement_record.h"
#include "finance/settlement_fixture.h"
#include "support/final_rows.h"
#include "support/printed_text.h"
#include "support/two_stations.h"

namespace {

using finance::ModoBaixa;

// The base supplies the two connections, the open register in loja and the helpers that add
// accounts and read their columns back. This class adds only a way to reduce a list to its codes.
class Liquidacao : public financetest::Contas {
 protected:
  // Column 1, counted from 0, holds the account code. The codes come out in row order, so
  // comparing them with an expected list checks both which accounts were chosen and how they were
  // sorted.
  QStringList codigos(const finance::ListaContas& l) {
    QStringList c;
    for (int i = 0; i < l.rs.count(); ++i) c << db::toText(l.rs.valueAt(i, 1));
    return c;
  }
};

// The accounts differ in one respect at a time where it matters: C is paid, so only the label list
// shows it; B has no label; D falls in April; B and D belong to party 00043 and the others to the
// default party. P is a payable and must not show up in a receivables list.
TEST_F(Liquidacao, ListsChooseAndOrderTheirAccounts) {
  receber({"A", QDate(2024, 3, 10), "100", false, "cobrar"});
  receber({"B", QDate(2024, 3, 5), "100", false, "", "00043", "BETA"});
  receber({"C", QDate(2024, 3, 20), "100", true, "cobrar"});
  receber({"D", QDate(2024, 4, 1), "100", false, "cobrar", "00043", "BETA"});
  pagar({"P", QDate(2024, 3, 10), "50", false, "cobrar", "00099", "FORNECE"});
  // Both ends count. D, due on 1 April, is one day outside.
  const finance::Periodo marco{QDate(2024, 3, 1), QDate(2024, 3, 31)};
  const struct {
    const char* caso;
    finance::ListaContas lista;
    QStringList esperados;
  } casos[] = {
      {"activation", finance::listavazia(bnc(), ModoBaixa::Receber), {}},
      {"all unpaid", finance::listanaopagas(bnc(), ModoBaixa::Receber), {"B", "A", "D"}},
      {"label, paid too, newest first", finance::listafiltro(bnc(), ModoBaixa::Receber, QStringLiteral("cobrar")), {"D", "C", "A"}},
      {"party code beats its name", finance::listaparte(bnc(), ModoBaixa::Receber, QStringLiteral("00043"), QStringLiteral("ACME"), {}),
       {"B", "D"}},
      {"party name part", finance::listaparte(bnc(), ModoBaixa::Receber, {}, QStringLiteral("CM"), {}), {"A"}},
      {"no code, no name", finance::listaparte(bnc(), ModoBaixa::Receber, {}, {}, {}), {}},
      {"party in period", finance::listaparte(bnc(), ModoBaixa::Receber, QStringLiteral("00043"), {}, marco), {"B"}},
      {"period", finance::listaperiodo(bnc(), ModoBaixa::Receber, {}, marco), {"B", "A"}},
      {"period of a party", finance::listaperiodo(bnc(), ModoBaixa::Receber, QStringLiteral("00042"), marco), {"A"}},
      {"period, last day midnight",
       finance::listaperiodo(bnc(), ModoBaixa::Receber, {}, {QDate(2024, 3, 5), QDate(2024, 3, 10)}), {"B", "A"}},
      {"payables", finance::listanaopagas(bnc(), ModoBaixa::Pagar), {"P"}},
      {"due today", finance::listavencendo(bnc(), ModoBaixa::Receber, QDate(2024, 3, 10)), {"A"}},
  };
  // The unpaid list runs from the oldest due date, B on the 5th, A on the 10th, D on 1 April,
  // while the label list runs the other way, D, C, A. With a code and a name both given, 00043
  // decides and ACME is ignored. With neither, the list is empty rather than complete.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(codigos(c.lista), c.esperados);
    // The empty activation list must have the same 12 columns as the filled ones, so whatever
    // reads columns by position works before a search is made.
    EXPECT_EQ(c.lista.rs.fieldCount(), 12);
  }
}

// The wording and even the letter case differ between lists, as in CodCliente, codcliente and
// Codcliente, and the comparison is exact. Tidying the spelling in one list breaks its row here.
TEST_F(Liquidacao, HeadingsFollowTheListAndTheMode) {
  const struct {
    finance::ListaContas lista;
    const char* parte;
    const char* nono;
    const char* codigo;
  } casos[] = {
      {finance::listanaopagas(bnc(), ModoBaixa::Receber), "Cliente", "banco", "CodCliente"},
      {finance::listanaopagas(bnc(), ModoBaixa::Pagar), "Cedente", "C. Custo", "CodForn"},
      {finance::listafiltro(bnc(), ModoBaixa::Receber, QStringLiteral("x")), "Cliente", "banco", "codcliente"},
      {finance::listafiltro(bnc(), ModoBaixa::Pagar, QStringLiteral("x")), "Fornecedor", "cheque", "Cedente"},
      {finance::listaparte(bnc(), ModoBaixa::Receber, QStringLiteral("1"), {}, {}), "Cliente", "banco", "Codcliente"},
      {finance::listaparte(bnc(), ModoBaixa::Pagar, QStringLiteral("1"), {}, {}), "Cedente", "CENTRO DE CUSTO", "CodForn"},
  };
  for (const auto& c : casos) {
    // Stops the test before the indexed reads below, which go up to index 8.
    ASSERT_EQ(c.lista.titulos.size(), 9);
    EXPECT_EQ(c.lista.titulos[1], QString::fromUtf8(c.parte));
    // Takes indexes 2 to 6, the five headings that stay the same whichever list or mode is asked
    // for. Index 0 is not compared.
    EXPECT_EQ(c.lista.titulos.mid(2, 5),
              (QStringList{QStringLiteral("Dsc"), QStringLiteral("Mora"), QStringLiteral("Multa"), QStringLiteral("Valor"),
                           QStringLiteral("vencimento")}));
    EXPECT_EQ(c.lista.titulos[7], QString::fromUtf8(c.nono));
    EXPECT_EQ(c.lista.titulos[8], QString::fromUtf8(c.codigo));
  }
}

// A and B share a label that must come back once, C's blank label yields no entry, and D's label
// is dropped because D is paid. The payable's label appears only when payables are asked for.
TEST_F(Liquidacao, LabelsInUseAreTheUnpaidAccountsOnesEachOnce) {
  receber({"A", QDate(2024, 3, 10), "100", false, "cobrar"});
  receber({"B", QDate(2024, 3, 10), "100", false, "cobrar"});
  receber({"C", QDate(2024, 3, 10), "100", false, ""});
  receber({"D", QDate(2024, 3, 10), "100", true, "antigo"});
  pagar({"P", QDate(2024, 3, 10), "50", false, "fornecedor"});
  EXPECT_EQ(finance::filtrosemuso(bnc(), ModoBaixa::Receber), QStringList{QStringLiteral("cobrar")});
  EXPECT_EQ(finance::filtrosemuso(bnc(), ModoBaixa::Pagar), QStringList{QStringLiteral("fornecedor")});
}

// The sign tells late from early: due on the 10th, paying on the 15th gives 5 and paying on the
// 5th gives -5. The result is not cut off at 0.
TEST(DiasDeAtraso, CountWholeDaysFromTheDueDate) {
  const QDateTime vencimento = QDate(2024, 3, 10).startOfDay();
  EXPECT_EQ(finance::atrasoemdias(vencimento, QDate(2024, 3, 15)), 5);
  EXPECT_EQ(finance::atrasoemdias(vencimento, QDate(2024, 3, 10)), 0);
  EXPECT_EQ(finance::atrasoemdias(vencimento, QDate(2024, 3, 5)), -5);
}

TEST_F(Liquidacao, AnAccountIsSettledInFullAndPostedWhenTheSettingSays) {
  // Four rounds, each mode with and without the cash posting. The account must end up settled in
  // the same way in all four; only the number of postings changes.
  for (const bool lancar : {true, false}) {
    for (const ModoBaixa modo : {ModoBaixa::Receber, ModoBaixa::Pagar}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(lancar).arg(int(modo)).toStdString());
      // The accounts the last round settled go too.
      testsupport::escrevefinais(database(), [&] {
        bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
        bnc().execute(QStringLiteral("DELETE FROM [CONTAS PAGAR]"));
      });
      // Without this the postings of earlier rounds would be counted by movimentos() at the end of
      // the round.
      bnc1().execute(QStringLiteral("DELETE FROM caixa"));
      const bool receber = modo == ModoBaixa::Receber;
      const char* tabela = receber ? "[CONTAS A RECEBER]" : "[CONTAS PAGAR]";
      const Conta c{"7", QDate(2024, 3, 10), "150.75", false, "cobrar"};
      // The local flag hides the fixture's method of the same name, hence this->.
      receber ? this->receber(c) : pagar(c);
      // The register is given as the text a user picks, its number, a hyphen and its name.
      const std::optional<finance::CaixaDaBaixa> cx =
          finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
      ASSERT_TRUE(cx);
      EXPECT_EQ(cx->destino, QStringLiteral("3.1"));
      // An account is looked up by code and due date together, the date as day/month/year text.
      // The result is a snapshot of the account as read, and liquidaconta later holds it against
      // what the table then says.
      const std::optional<finance::ContaDaBaixa> conta =
          finance::localizaconta(bnc(), modo, {QStringLiteral("7"), QStringLiteral("10/03/2024")}, {});
      ASSERT_TRUE(conta);
      finance::LiquidacaoConta l;
      l.modo = modo;
      l.caixa = *cx;
      // Five days after the due date of the 10th, which is where the 5 expected in ATRASOS EM DIAS
      // comes from.
      l.pagamento = QDate(2024, 3, 15);
      l.lancarnocaixa = lancar;
      l.formulario = QStringLiteral("Baixar Contas");
      const finance::ResultadoLiquidacao r = finance::liquidaconta(bnc(), bnc1(), l, *conta);
      ASSERT_TRUE(r.gravada) << r.descricao.toStdString();
      EXPECT_TRUE(db::toFlag(coluna(tabela, "7", "PAGO")));
      EXPECT_EQ(db::toInteger(coluna(tabela, "7", "ATRASOS EM DIAS")), 5);
      // The account went in with the label "cobrar"; settling it clears the label, so it also
      // leaves the labels in use.
      EXPECT_EQ(db::toText(coluna(tabela, "7", "filtro")), QString());
      // The same amount sits in a differently named column in each table. The cents show that it
      // arrives unrounded.
      EXPECT_EQ(db::toMoney(coluna(tabela, "7", receber ? "VALOR EM DINHEIRO" : "VALOR PAGO EM DINHEIRO")),
                *db::Money::parse(u"150.75"));
      // The register number is kept on the account even when nothing is posted to that register.
      EXPECT_EQ(db::toInteger(coluna(tabela, "7", "CAIXA")), loja);
      EXPECT_EQ(movimentos(), lancar ? 1 : 0);
    }
  }
}

// One receivable of 100,00 settled from several stations, each into its
// own register: the first commit settles and posts it, the others find it
// paid, post nothing and are told.
TEST_F(Liquidacao, AnAccountSettledOnSeveralStationsIsPostedOnce) {
  receber({"7", QDate(2024, 3, 10)});
  // A second open register, so that each station settles into its own and a double posting could
  // not be mistaken for a clash over one register.
  const qint64 outra = caixa("LOJA 2", "");
  // Reads the account and prepares its settlement without carrying it out, so the test can let two
  // stations read before either one writes. The account and the register must exist, since both
  // results are dereferenced unchecked.
  auto liquida = [&](const db::Connection& bnc, qint64 registro) {
    const std::optional<finance::ContaDaBaixa> conta =
        finance::localizaconta(bnc, ModoBaixa::Receber, {QStringLiteral("7"), QStringLiteral("10/03/2024")}, {});
    finance::LiquidacaoConta l;
    l.modo = ModoBaixa::Receber;
    // The name after the hyphen is not the register's real one, yet it is found: the number before
    // the hyphen decides.
    l.caixa = *finance::caixadabaixa(bnc, QStringLiteral("%1-X").arg(registro), {});
    l.pagamento = QDate(2024, 3, 15);
    l.lancarnocaixa = true;
    return std::pair{*conta, l};
  };
  // Read unpaid on both, settled by one first.
  const auto [lida, l] = liquida(bnc(), loja);
  const auto [mesma, l2] = liquida(bnc(), outra);
  EXPECT_TRUE(finance::liquidaconta(bnc(), bnc1(), l, lida).gravada);
  // This snapshot still says unpaid while the row is now paid. That mismatch is what gets the
  // second settlement refused, with jabaixada set.
  const finance::ResultadoLiquidacao r = finance::liquidaconta(bnc(), bnc1(), l2, mesma);
  EXPECT_FALSE(r.gravada);
  EXPECT_TRUE(r.jabaixada);
  EXPECT_EQ(movimentos(), 1);
  // Read paid, its release given: settled again on purpose.
  const auto [paga, l3] = liquida(bnc(), outra);
  // Here the snapshot itself says paid, so the settlement that follows does not contradict the
  // table and goes through. The refusal above depends on the change since reading, not on the paid
  // flag alone.
  EXPECT_TRUE(paga.pago);
  EXPECT_TRUE(finance::liquidaconta(bnc(), bnc1(), l3, paga).gravada);

  if (backend() != db::Backend::Postgres) return;  // at once: two stations need the server
  testsupport::escrevefinais(database(), [&] {
    // The payment date has to go along with the flag: an unpaid account that still has a payment
    // date counts as paid in part, and liquidaconta would refuse it.
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = FALSE, [DATA DO PAGAMENTO] = NULL"));
  });
  // Drops the postings of the first half, so that the final count covers only the two stations
  // below.
  bnc1().execute(QStringLiteral("DELETE FROM caixa"));
  security::usuario().usuariologado.clear();  // audit rows go through the program's own connection
  // Both stations run the callback at the same time, so the counters must be atomic.
  std::atomic<int> gravadas{0}, baixadas{0};
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int n) {
    // Each station opens the second database from its own set of connections instead of borrowing
    // the fixture's bnc1(), which belongs to the test itself.
    c.owner().open(QStringLiteral("BNC1"));
    const db::Connection& c1 = c.owner().get(QStringLiteral("BNC1"));
    // Station 1 settles into loja and the other one into the second register.
    const auto [conta, ln] = liquida(c, n == 1 ? loja : outra);
    // The slower station can lose in two ways: it reads after the first has committed and finds
    // the account paid, or it reads before and is refused by liquidaconta. Both count as baixadas,
    // so the totals do not depend on timing.
    if (conta.pago) {  // read paid already: the form asks for the release password first
      ++baixadas;
      return;
    }
    const finance::ResultadoLiquidacao rn = finance::liquidaconta(c, c1, ln, conta);
    (rn.gravada ? gravadas : baixadas)++;
    // A refusal for another reason, such as a failed write, would otherwise be counted as a normal
    // loss.
    EXPECT_EQ(rn.gravada, !rn.jabaixada);
  }));
  EXPECT_EQ(gravadas.load(), 1);
  EXPECT_EQ(baixadas.load(), 1);
  EXPECT_EQ(movimentos(), 1);
}

// An account read unpaid and changed by another station before it is
// settled: paid there, its due date moved, or deleted. Nothing is written
// or posted, and the user is told what happened, not that it was paid
// when it was not.
TEST_F(Liquidacao, AnAccountChangedMeanwhileIsLeftAsItStandsAndToldForWhatHappened) {
  const struct {
    const char* caso;
    // %1 takes the table name, so one statement serves receivables and payables alike.
    const char* sql;
    db::Params valores;
    // The text without any part in parentheses. The check strips " (...)" from the real message
    // first, because the station and time named there vary.
    const char* mensagem;
  } casos[] = {
      {"paid", "UPDATE %1 SET PAGO = TRUE WHERE CODIGO = '7'", {}, "A Conta 7 acaba de ser baixada por outra estação. Nada foi lançado."},
      {"due date moved", "UPDATE %1 SET [DATA VENCIMENTO] = ? WHERE CODIGO = '7'", {QDateTime(QDate(2024, 4, 10), QTime())},
       "O vencimento da Conta 7 mudou para 10/04/2024 desde que a lista foi lida. Nada foi baixado nem lançado: confira a conta na "
       "lista e baixe-a de novo."},
      {"deleted", "DELETE FROM %1 WHERE CODIGO = '7'", {},
       "A Conta 7 foi excluída desde que a lista foi lida. Nada foi baixado nem lançado."},
  };
  // Six rounds, three changes in two modes. The table is emptied at the start of each, so the
  // account 7 being read is always the one just added.
  for (const ModoBaixa modo : {ModoBaixa::Receber, ModoBaixa::Pagar})
    for (const auto& c : casos) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.caso)).arg(int(modo)).toStdString());
      const bool receber = modo == ModoBaixa::Receber;
      const QString tabela = receber ? QStringLiteral("[CONTAS A RECEBER]") : QStringLiteral("[CONTAS PAGAR]");
      testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM ") + tabela); });
      const Conta conta{"7", QDate(2024, 3, 10)};
      receber ? this->receber(conta) : pagar(conta);
      const std::optional<finance::ContaDaBaixa> lida =
          finance::localizaconta(bnc(), modo, {QStringLiteral("7"), QStringLiteral("10/03/2024")}, {});
      ASSERT_TRUE(lida);
      // Has to come after the read and before the settlement: the test is about a snapshot that
      // went stale between those two steps.
      testregistros::outraestacao(testDatabase(), QStringLiteral("BNC"), QString::fromLatin1(c.sql).arg(tabela), c.valores);
      finance::LiquidacaoConta l;
      l.modo = modo;
      l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
      l.pagamento = QDate(2024, 3, 15);
      l.lancarnocaixa = true;
      const finance::ResultadoLiquidacao r = finance::liquidaconta(bnc(), bnc1(), l, *lida);
      EXPECT_FALSE(r.gravada);
      // Who settled it and when aside (the next test tells them).
      EXPECT_EQ(finance::mensagemnaobaixada(r, QStringLiteral("7")).remove(QRegularExpression(QStringLiteral(" \\([^)]*\\)"))),
                QString::fromUtf8(c.mensagem));
      EXPECT_EQ(movimentos(), 0);
      // The other station's "paid" update sets only the flag, so a payment date in the table could
      // only have come from the refused settlement. In the deleted case the table is empty and the
      // count is 0 as well.
      EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [DATA DO PAGAMENTO] IS NOT NULL").arg(tabela))),
                0);
    }
}

// An account read unpaid and settled meanwhile by a road of this station
// (its bank return, its account form) or by another station: the user is
// told which, the other one by its name and when.
TEST_F(Liquidacao, AnAccountSettledMeanwhileNamesWhoSettledIt) {
  // The writer name belongs to the program's shared connections, not to this fixture, so it is
  // kept here and put back at the end for the tests that follow.
  const QString minha = db::connections().writer();
  db::connections().setWriter(QStringLiteral("ESTACAO1"));
  // Both cases make this same change to the same row. Only the station it is made as differs, so a
  // different message can only come from who wrote it.
  const auto paga = [&] { bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE WHERE CODIGO = '7'")); };
  const struct {
    const char* caso;
    std::function<void()> escrita;
    // A pattern and not a fixed text, since the other station's message carries the date and
    // minute of the write.
    const char* mensagem;  // a pattern
  } casos[] = {
      {"this station", paga, "A Conta 7 acaba de ser baixada por esta estação\\. Nada foi lançado\\."},
      {"another station", [&] { testregistros::comooutraestacao(paga); },
       "A Conta 7 acaba de ser baixada por outra estação \\(ESTACAO2, em \\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d\\)\\. "
       "Nada foi lançado\\."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    receber({"7", QDate(2024, 3, 10)});
    const std::optional<finance::ContaDaBaixa> lida =
        finance::localizaconta(bnc(), ModoBaixa::Receber, {QStringLiteral("7"), QStringLiteral("10/03/2024")}, {});
    ASSERT_TRUE(lida);
    // Between the read and the settlement, so the snapshot says unpaid and the row says paid.
    c.escrita();
    // The mode is left at its default, which has to be the receivable one for account 7 to be
    // found here.
    finance::LiquidacaoConta l;
    l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
    l.pagamento = QDate(2024, 3, 15);
    l.lancarnocaixa = true;
    const finance::ResultadoLiquidacao r = finance::liquidaconta(bnc(), bnc1(), l, *lida);
    EXPECT_TRUE(r.jabaixada);
    const QString m = finance::mensagemnaobaixada(r, QStringLiteral("7"));
    // The anchored pattern must cover the whole message. Without anchoring, extra text around the
    // expected words would go unnoticed.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(c.mensagem))).match(m).hasMatch())
        << m.toStdString();
    EXPECT_EQ(movimentos(), 0);
  }
  db::connections().setWriter(minha);
}

// A settlement whose posting the register does not take (closed since the
// screen chose it, an amount below 0): the account stays open, nothing
// written, and the user is told why and that it stays open.
TEST_F(Liquidacao, APostingTheRegisterDoesNotTakeLeavesTheAccountOpen) {
  const struct {
    const char* caso;
    const char* total;
    bool fecha;
  } casos[] = {{"register closed meanwhile", "100", true}, {"amount below 0", "-5", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    // The first case closes the register and leaves it so. Unless it is opened again, the second
    // case could not look it up, and would not be testing the negative amount.
    bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = NULL"));
    receber({"7", QDate(2024, 3, 10), c.total, false, "cobrar"});
    finance::LiquidacaoConta l;
    // Taken while the register is still open. Once it is closed caixadabaixa finds nothing, so
    // this line must stay ahead of the closing below.
    l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
    l.pagamento = QDate(2024, 3, 15);
    l.lancarnocaixa = true;
    const std::optional<finance::ContaDaBaixa> lida =
        finance::localizaconta(bnc(), ModoBaixa::Receber, {QStringLiteral("7"), QStringLiteral("10/03/2024")}, {});
    ASSERT_TRUE(lida);
    // Closes the register from another station on the 14th, a day before the payment date. The
    // settlement still carries the register as it was read, and the refusal has to come from
    // looking at it again.
    if (c.fecha)
      testregistros::outraestacao(testDatabase(), QStringLiteral("BNC"),
                                  QStringLiteral("UPDATE caixas SET [data encerramento] = ? WHERE codigo = ?"),
                                  {QDate(2024, 3, 14).startOfDay(), loja});
    const finance::ResultadoLiquidacao r = finance::liquidaconta(bnc(), bnc1(), l, *lida);
    EXPECT_FALSE(r.gravada);
    EXPECT_TRUE(r.naolancada);
    // The posting's own result comes along with the refusal, and its notice gives the reason. It
    // is asserted first because the next line dereferences it.
    ASSERT_TRUE(r.caixa);
    EXPECT_FALSE(r.caixa->aviso.isEmpty());
    EXPECT_EQ(finance::mensagemnaobaixada(r, QStringLiteral("7")),
              QStringLiteral("A Conta 7 continua em aberto: o lançamento no caixa não foi feito. Nada foi baixado."));
    // The account and its posting stand or fall together: with the posting refused, the flag, the
    // payment date and the label must all be as before.
    EXPECT_FALSE(db::toFlag(coluna("[CONTAS A RECEBER]", "7", "PAGO")));
    EXPECT_TRUE(db::isNull(coluna("[CONTAS A RECEBER]", "7", "DATA DO PAGAMENTO")));
    EXPECT_EQ(db::toText(coluna("[CONTAS A RECEBER]", "7", "filtro")), QStringLiteral("cobrar"));
    EXPECT_EQ(movimentos(), 0);
  }
}

// The three lookups of account 7 fail for a different reason each: a due date one day off, a text
// that is no date, and a filter for another company. Each gives an empty result, not an error.
TEST_F(Liquidacao, NoAccountOrRegisterIsFoundThatIsNotThere) {
  receber({"7", QDate(2024, 3, 10)});
  EXPECT_FALSE(finance::localizaconta(bnc(), ModoBaixa::Receber, {QStringLiteral("7"), QStringLiteral("11/03/2024")}, {}));
  EXPECT_FALSE(finance::localizaconta(bnc(), ModoBaixa::Receber, {QStringLiteral("7"), QStringLiteral("nada")}, {}));
  EXPECT_FALSE(finance::localizaconta(bnc(), ModoBaixa::Receber, {QStringLiteral("7"), QStringLiteral("10/03/2024")},
                                      db::companyFilter(QStringLiteral("99888777000166"))));
  const qint64 fechado = caixa("VELHO", "01/01/2024");
  // A closed register, a number that does not exist, and a name without a number.
  for (const QString& entrada : {QStringLiteral("%1-VELHO").arg(fechado), QStringLiteral("999-X"), QStringLiteral("LOJA")})
    EXPECT_FALSE(finance::caixadabaixa(bnc(), entrada, {})) << entrada.toStdString();
}

// --- The history panel --------------------------------------------------------------------

TEST(ValoresDoPainel, CommaOrPeriodAsTheDecimalSeparator) {
  // An empty valor means the text is refused. Blank text is not refused but read as 0, and in
  // "1.234,56" the comma makes the period a thousands mark, giving 1234.56.
  const struct {
    const char* texto;
    std::optional<const char*> valor;
  } casos[] = {{"10,5", "10.5"}, {"10.5", "10.5"}, {"1.234,56", "1234.56"}, {"", "0"}, {"  ", "0"}, {"12", "12"},
               {"abc", std::nullopt}, {"1,2,3", std::nullopt}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const std::optional<db::Money> v = finance::valordopainel(QString::fromUtf8(c.texto));
    // Also guards the dereference below: once both sides agree, checking v is enough for both.
    ASSERT_EQ(v.has_value(), c.valor.has_value());
    if (v) {
      EXPECT_EQ(*v, *db::Money::parse(QString::fromLatin1(*c.valor)));
    }
  }
}

// With no area code the hyphen before the number goes too. A party with no phone row, 00044, and
// one whose phone is NULL, 00099, get the same text.
TEST_F(Liquidacao, ThePhoneLineOfTheParty) {
  bnc().execute(QStringLiteral("INSERT INTO [TELEFONES CLIENTES] ([CODIGO DO CLIENTE], ddd, telefone) VALUES "
                               "('00042', '11', '3333-4444'), ('00043', NULL, '3333-4444')"));
  bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, telefone) VALUES ('00099', NULL)"));
  EXPECT_EQ(finance::telefonedaparte(bnc(), ModoBaixa::Receber, QStringLiteral("00042")), QStringLiteral("Tel: 11-3333-4444"));
  EXPECT_EQ(finance::telefonedaparte(bnc(), ModoBaixa::Receber, QStringLiteral("00043")), QStringLiteral("Tel: 3333-4444"));
  EXPECT_EQ(finance::telefonedaparte(bnc(), ModoBaixa::Receber, QStringLiteral("00044")), QStringLiteral("Não tem telefone"));
  EXPECT_EQ(finance::telefonedaparte(bnc(), ModoBaixa::Pagar, QStringLiteral("00099")), QStringLiteral("Não tem telefone"));
}

// Three saves with one panel: a receivable with a note, a second one with a blank note, and a
// payable. The label is the same in all three.
TEST_F(Liquidacao, GravarAddsTheNoteSetsTheLabelOnceAndWritesTheAmounts) {
  receber({"7", QDate(2024, 3, 10)});
  receber({"8", QDate(2024, 3, 10)});
  pagar({"9", QDate(2024, 3, 10)});
  const QDateTime agora(QDate(2024, 3, 12), QTime(10, 0));
  // The four texts after the label are the discount, the late interest, the fine and the total, in
  // that order. They mix comma and period on purpose, and the fine is left empty.
  finance::PainelConta p{QStringLiteral("7"), QStringLiteral("ligou"), QStringLiteral("cobrar"), QStringLiteral("1,5"),
                         QStringLiteral("2.25"), QString(), QStringLiteral("1.234,56"), QString()};
  EXPECT_TRUE(finance::gravapainel(bnc(), ModoBaixa::Receber, p, agora, {}).empty());
  p.codigo = QStringLiteral("8");
  // Spaces alone count as no note, so of the three saves only the first adds a history row and the
  // count below stays at 1.
  p.nota = QStringLiteral("   ");
  EXPECT_TRUE(finance::gravapainel(bnc(), ModoBaixa::Receber, p, agora, {}).empty());
  p.codigo = QStringLiteral("9");
  EXPECT_TRUE(finance::gravapainel(bnc(), ModoBaixa::Pagar, p, agora, {}).empty());
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [historico contas]"))), 1);
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT historico FROM [historico contas] WHERE codigo = '7' AND tipo = 1"))),
            QStringLiteral("ligou"));
  // Two receivables were saved with "cobrar" but it is registered once for tipo 1. The payables
  // keep their own register of labels, which is why the same word shows up there too.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM filtros WHERE tipo = 1"))), 1);
  EXPECT_EQ(finance::filtrosregistrados(bnc(), ModoBaixa::Pagar), QStringList{QStringLiteral("cobrar")});
  EXPECT_EQ(db::toText(coluna("[CONTAS A RECEBER]", "8", "filtro")), QStringLiteral("cobrar"));
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "7", "VALOR DESCONTO")), *db::Money::parse(u"1.5"));
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "7", "TOTAL DA MORA")), *db::Money::parse(u"2.25"));
  // An amount left empty is written as zero.
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "7", "VALOR DA MULTA")), db::Money());
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "7", "VALOR TOTAL A PAGAR")), *db::Money::parse(u"1234.56"));
  EXPECT_EQ(db::toMoney(coluna("[CONTAS PAGAR]", "9", "VALOR DA MORA")), *db::Money::parse(u"2.25"));
}

// The panel's amounts are what an open account still owes: an account
// paid in part takes them, one paid since the list was read keeps its own
// and says so, and another company's account of the same code is not the
// panel's. An account paid in part is not settled again in full here.
TEST_F(Liquidacao, ThePanelAndTheSettlementLeaveWhatIsPaidAsItWasAndSaySo) {
  receber({"7", QDate(2024, 3, 10)});
  receber({"9", QDate(2024, 3, 10), "100", true});
  const QString outra = QStringLiteral("99888777000166");
  // A paid account 7 of another company, due on the same day. Only the company number tells it
  // apart from the one the panel saves.
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [DATA VENCIMENTO], [VALOR TOTAL A PAGAR], PAGO) "
                               "VALUES ('7', ?, ?, 100, TRUE)"),
                {outra, QDate(2024, 3, 10).startOfDay()});
  // 8 paid 30 in part on 12/03.
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO CLIENTE], [NOME CLIENTE], [DATA VENCIMENTO], "
                               "[VALOR TOTAL A PAGAR], PAGO, [DATA DO PAGAMENTO], [VALOR EM DINHEIRO]) "
                               "VALUES ('8', ?, '00042', 'ACME', ?, 100, FALSE, ?, 30)"),
                {financetest::EmpresaBaixa, QDate(2024, 3, 10).startOfDay(), QDate(2024, 3, 12).startOfDay()});
  // Starts with " AND" because it is appended to a condition that already exists.
  const db::SqlCondition daempresa{QStringLiteral(" AND cnpj = ?"), {financetest::EmpresaBaixa}};
  // Asks for code and company together, as code 7 stands in the table twice.
  const auto total = [&](const char* codigo, const QString& cnpj) {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR TOTAL A PAGAR] FROM [CONTAS A RECEBER] WHERE CODIGO = ? AND cnpj = ?"),
                                    {QString::fromUtf8(codigo), cnpj}));
  };
  const QDateTime agora(QDate(2024, 3, 13), QTime(9, 0));
  for (const char* codigo : {"7", "8", "9"}) {
    SCOPED_TRACE(codigo);
    // A discount of 5 on 100 leaves 95, so a total of 95 means the panel's amounts were written
    // and 100 means the account was left alone.
    const finance::PainelConta p{QString::fromUtf8(codigo), QString(), QString(), QStringLiteral("5"),
                                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("95"), financetest::EmpresaBaixa};
    const std::vector<finance::FalhaPainel> f = finance::gravapainel(bnc(), ModoBaixa::Receber, p, agora, daempresa);
    if (QLatin1String(codigo) == QLatin1String("9")) {
      ASSERT_EQ(f.size(), 1u);
      // Zero marks a refusal by rule, with only a message for the user, as opposed to a step that
      // failed with an error number.
      EXPECT_EQ(f[0].erro, 0);
      EXPECT_EQ(f[0].mensagem, QStringLiteral("A Conta 9 já foi paga: seus valores ficaram como estavam."));
      EXPECT_EQ(total(codigo, financetest::EmpresaBaixa), db::Money::fromUnits(100));
    } else {
      EXPECT_TRUE(f.empty());
      EXPECT_EQ(total(codigo, financetest::EmpresaBaixa), db::Money::fromUnits(95));
    }
  }
  EXPECT_EQ(total("7", outra), db::Money::fromUnits(100));

  // The settlement screen over 8: nothing settled, posted or cleared.
  const std::optional<finance::ContaDaBaixa> conta =
      finance::localizaconta(bnc(), ModoBaixa::Receber, {QStringLiteral("8"), QStringLiteral("10/03/2024")}, daempresa);
  ASSERT_TRUE(conta);
  finance::LiquidacaoConta l;
  l.modo = ModoBaixa::Receber;
  l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
  l.pagamento = QDate(2024, 3, 15);
  l.lancarnocaixa = true;
  // The same company filter used for the lookup, so the settlement touches the account that was
  // read.
  l.filtro = daempresa;
  const finance::ResultadoLiquidacao r = finance::liquidaconta(bnc(), bnc1(), l, *conta);
  EXPECT_FALSE(r.gravada);
  EXPECT_EQ(r.erro, 0);
  EXPECT_EQ(finance::mensagemnaobaixada(r, QStringLiteral("8")),
            QStringLiteral("A Conta 8 já tem um pagamento parcial: a data e o valor pago ficam como estão, e a conta não é "
                           "baixada aqui. Nada foi baixado nem lançado."));
  // Had the settlement gone through, the date would read 15/03 and the amount paid would no longer
  // be the 30 of the part payment.
  EXPECT_EQ(db::toDate(coluna("[CONTAS A RECEBER]", "8", "DATA DO PAGAMENTO")), QDate(2024, 3, 12));
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "8", "VALOR EM DINHEIRO")), db::Money::fromUnits(30));
  EXPECT_EQ(movimentos(), 0);
}

// The steps of a save are independent. The bad text "x" stops the amounts as a group, so the total
// stays at 100 although "50" is a valid number, while the note is still written.
TEST_F(Liquidacao, AnAmountThatIsNoNumberFailsOnlyTheAmounts) {
  receber({"7", QDate(2024, 3, 10), "100"});
  const finance::PainelConta p{QStringLiteral("7"), QStringLiteral("nota"), QString(), QStringLiteral("1"),
                               QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("50"), QString()};
  const std::vector<finance::FalhaPainel> f = finance::gravapainel(bnc(), ModoBaixa::Receber, p, QDateTime::currentDateTime(), {});
  ASSERT_EQ(f.size(), 1u);
  // Tells which step of the save failed; here it is the one that writes the amounts.
  EXPECT_EQ(f[0].passo, 3);
  EXPECT_EQ(f[0].erro, 13);
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "7", "VALOR TOTAL A PAGAR")), db::Money::fromUnits(100));
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [historico contas]"))), 1);
}

// --- The reports ----------------------------------------------------------------------------

TEST(FormulasDoHistorico, ReadAsThePrintExpects) {
  const QDate de(2024, 3, 1), ate(2024, 3, 31);
  EXPECT_EQ(finance::formulahistorico(ModoBaixa::Receber, de, ate),
            QStringLiteral("{historico contas.DATA} in datetime(2024,03,01,00,00,00) to datetime(2024,03,31,23,59,00) and "
                           "{historico contas.tipo} = 1"));
  EXPECT_EQ(finance::formulahistorico(ModoBaixa::Pagar, de, ate),
            QStringLiteral("{historico contas.DATA} in datetime(2024,03,01,00,00,00) to datetime(2024,03,31,23,59,00)  and "
                           "{historico contas.tipo} =2"));
  EXPECT_EQ(finance::formulaperiodo(de, ate), QStringLiteral("peri = 'De ..: 01/03/2024 Até: 31/03/2024'"));
  EXPECT_EQ(finance::formulahistoricoambos(de, ate),
            QStringLiteral("{historico_contas.Data} in DateTime(2024,3,1,00,00,00) to DateTime (2024,3,31,23,59,00)"));
}

}  // namespace

namespace {

TEST_F(Liquidacao, TheHistoryReportsPrintThatPeriodOnly) {
  // The notes sit on the edges of March: FEV an hour before it starts, MARREC on its first
  // instant, MARPAG exactly on the 23:59:00 end, TARDE 30 seconds past that end, and ABR on the
  // next day. tipo 1 belongs to receivables and 2 to payables.
  const struct {
    const char* codigo;
    QDateTime data;
    int tipo;
  } notas[] = {{"FEV", QDateTime(QDate(2024, 2, 29), QTime(23, 0)), 1},
               {"MARREC", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 1},
               {"MARPAG", QDateTime(QDate(2024, 3, 31), QTime(23, 59)), 2},
               {"TARDE", QDateTime(QDate(2024, 3, 31), QTime(23, 59, 30)), 1},
               {"ABR", QDateTime(QDate(2024, 4, 1), QTime(8, 0)), 2}};
  for (const auto& n : notas)
    bnc().execute(QStringLiteral("INSERT INTO [historico contas] (codigo, [data], historico, tipo) VALUES (?, ?, 'nota', ?)"),
                  {QString::fromLatin1(n.codigo), n.data, n.tipo});
  const QDate de(2024, 3, 1), ate(2024, 3, 31);
  const struct {
    const char* modelo;
    QString formula;
    // What the printed text must contain and what it must not. TARDE is missing even from the
    // combined report, which has no tipo condition, so there it is the end time alone that leaves
    // it out.
    QStringList aparecem, faltam;
  } casos[] = {
      {"historicorec", finance::formulahistorico(ModoBaixa::Receber, de, ate), {"MARREC", "De ..: 01/03/2024 Até: 31/03/2024"},
       {"FEV", "MARPAG", "TARDE", "ABR"}},
      {"historicoap", finance::formulahistorico(ModoBaixa::Pagar, de, ate), {"MARPAG"}, {"FEV", "MARREC", "TARDE", "ABR"}},
      {"historicoca", finance::formulahistoricoambos(de, ate), {"MARREC", "MARPAG"}, {"FEV", "TARDE", "ABR"}},
  };
  // Prints each report for real and searches its text, which shows that the formulas not only read
  // as expected but also select the right rows. The period line goes in separately from the
  // selection and is looked for in the first report.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    const QString texto =
        testsupport::textoimpresso(QString::fromLatin1(c.modelo), c.formula, {}, {finance::formulaperiodo(de, ate)});
    for (const QString& s : c.aparecem) EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    for (const QString& s : c.faltam) EXPECT_FALSE(texto.contains(s)) << s.toStdString();
  }
}

}  // namespace
