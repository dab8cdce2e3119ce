// The counter sale's record code: the header save and its refusals, the
// lines and their amounts, the closing into a cash register and the
// numbers and formulas the sale's prints are made of.

#include "balcao_fixture.h"
#include "finance/cash_book_record.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/numbered_error.h"
#include "sales/balcao/balcao_formulas.h"
#include "support/final_rows.h"
#include "support/held_lock.h"

namespace {

using db::Money;
using sales::GravacaoVenda;
using sales::ResultadoFechamento;

// Each test works on the sale's own database through bnc() and on the cash book through the key
// BNC1. A closing touches both, so the fixture counts the sales in one and the movements in the
// other. Tests check the two counts together to show that neither side was written alone or twice.
class Venda : public testbalcao::Balcao {
 protected:
  QString aviso;  // the last closing's posting notice
  // The closing writes its notice into aviso by reference, so a test reads aviso right after the
  // call it belongs to. The right to save is granted unless a test passes false.
  ResultadoFechamento fecha(const sales::Fechamento& f, bool podegravar = true) {
    return sales::fechavenda(bnc(), key(QStringLiteral("BNC1")), f, podegravar, aviso);
  }
  int vendas() { return conta("BNC", QStringLiteral("SELECT COUNT(*) FROM BALCAO")); }
  int movimentos() { return conta("BNC1", QStringLiteral("SELECT COUNT(*) FROM caixa")); }
  // Builds a closing that should succeed as it stands; tests then spoil one field at a time. The
  // movement code starts with the sale's number, so sale 12 gives 1200007BC21/12/2026 and two
  // sales never share a code unless a test copies it.
  sales::Fechamento fechamento(qint64 venda, const char* valor = "25.5") {
    sales::Fechamento f;
    f.venda = venda;
    f.caixa = qint16(caixa);
    f.saldoempresa = 1;
    f.codigomovimento = QString::number(venda) + QStringLiteral("00007BC21/12/2026");
    f.destino = QStringLiteral("3.1");
    f.historico = QStringLiteral("JOSE DA SILVA");
    // The parsed amount is dereferenced without a check, so valor must be a literal Money::parse
    // accepts, with a point as its decimal mark.
    f.valor = *Money::parse(QString::fromLatin1(valor));
    f.data = QStringLiteral("21/12/2026");
    return f;
  }
};

TEST_F(Venda, TheSaveRefusesWithoutARightOrAnOpenRegisterAndWritesNothing) {
  // This register exists but carries a closing date, which sets it apart from the code 999 below;
  // both must be refused with the same state.
  const qint64 fechado = db::toInteger(
      bnc().scalar(QStringLiteral("INSERT INTO caixas (Descricao, [data encerramento]) VALUES ('VELHO', ?) RETURNING codigo"),
                   {QDate(2025, 1, 1)}));
  // The first case names a good register, so only the missing right can refuse it. The last has no
  // code before a hyphen at all and still counts as a closed register, while an empty text has its
  // own state.
  struct Caso {
    QString caixa;
    bool direito;
    GravacaoVenda estado;
  } casos[] = {{entrada, false, GravacaoVenda::SemDireito},
               {QString(), true, GravacaoVenda::SemCaixa},
               {QStringLiteral("999-NENHUM"), true, GravacaoVenda::CaixaFechado},
               {QString::number(fechado) + QStringLiteral("-VELHO"), true, GravacaoVenda::CaixaFechado},
               {QStringLiteral("LOJA"), true, GravacaoVenda::CaixaFechado}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa.toStdString());
    sales::CabecalhoVenda v = cabecalho();
    v.caixa = c.caixa;
    // Code 0 asks for a new sale, so a refusal that came too late would leave a row behind.
    EXPECT_EQ(sales::gravavenda(bnc(), 0, v, QDate(2026, 12, 21), c.direito).estado, c.estado);
  }
  // Counted once after the loop: a row left by any of the five cases would show here.
  EXPECT_EQ(vendas(), 0);
}

TEST_F(Venda, ANewSaleGetsTheDatabasesCodeAndLaterSavesUpdateIt) {
  const qint64 primeira = novavenda(), segunda = novavenda();
  EXPECT_GT(primeira, 0);
  EXPECT_NE(primeira, segunda);
  sales::CabecalhoVenda c = cabecalho();
  c.cliente = QStringLiteral("OUTRO NOME");
  // Saving under an existing code must hand back that same code, which tells the caller that no
  // new row was made.
  EXPECT_EQ(sales::gravavenda(bnc(), primeira, c, QDate(2026, 12, 21), true).codigo, primeira);
  EXPECT_EQ(sales::levenda(bnc(), primeira)->cabecalho.cliente, QStringLiteral("OUTRO NOME"));
  // A typed code without a row: a new row, with its own code.
  const qint64 terceira = sales::gravavenda(bnc(), 777, c, QDate(2026, 12, 21), true).codigo;
  EXPECT_NE(terceira, 777);
  // Two sales from the start and one from the unknown code 777 make three; the update of the first
  // sale added none.
  EXPECT_EQ(vendas(), 3);
  EXPECT_FALSE(fechada(terceira));
}

TEST_F(Venda, DatesPaymentAndAmountsAreStoredAsTheRulesSay) {
  sales::CabecalhoVenda c = cabecalho();
  // 31 February is no date, so the sale date falls back to 21/12/2026, as the first column read
  // below shows.
  c.datavenda = QStringLiteral("31/02/2026");
  // An unreadable due date has no such fallback: it is stored as null.
  c.vencimento = QStringLiteral("ABC");
  c.bompara = QStringLiteral("05/04/2026");
  c.dinheiro = false;
  // An empty amount is stored as zero, not null, and so comes back to the form as 0,00.
  c.emdinheiro.clear();
  // The form's amounts use a point for thousands and a comma for decimals: 1.234,56 is stored as
  // 1234.56 and read back in the form's own writing.
  c.emcheque = QStringLiteral("1.234,56");
  const qint64 v = novavenda(c);
  // The query has no WHERE and reads the first row, which holds only because this test saves a
  // single sale.
  const db::RecordSet rs =
      bnc().query(QStringLiteral("SELECT [DATA DA VENDA], [DATA DO VENCIMENTO], [BOM PARA], "
                                 "[FORMA DO PAGAMENTO], [EM DINHEIRO], [EM CHEQUE], caixa FROM BALCAO"));
  EXPECT_EQ(rs[0].toDate(), QDate(2026, 12, 21));
  EXPECT_TRUE(rs[1].isNull());
  EXPECT_EQ(rs[2].toDate(), QDate(2026, 4, 5));
  EXPECT_EQ(rs[3].text(), QStringLiteral("C"));
  EXPECT_EQ(rs[4].toMoney(), Money());
  EXPECT_EQ(rs[5].toMoney(), *Money::parse(u"1234.56"));
  EXPECT_EQ(rs[6].toInt(), caixa);
  // The second half reads the sale back through levenda, to show that what was stored turns into
  // the form's texts again.
  const auto lida = sales::levenda(bnc(), v);
  ASSERT_TRUE(lida);
  EXPECT_EQ(lida->cabecalho.bompara, QStringLiteral("05/04/2026"));
  EXPECT_EQ(lida->cabecalho.emcheque, QStringLiteral("1.234,56"));
  EXPECT_EQ(lida->cabecalho.emdinheiro, QStringLiteral("0,00"));
  EXPECT_FALSE(lida->cabecalho.dinheiro);
}

TEST_F(Venda, AFailedSaveWritesNothing) {
  sales::CabecalhoVenda c = cabecalho();
  // This amount fails while it is being converted, which raises a numbered error; the next failure
  // comes from the database and has another type.
  c.emdinheiro = QStringLiteral("12a");
  EXPECT_THROW(novavenda(c), platform::NumberedError);
  // From here the database refuses writes to BALCAO, so a header that is good in itself fails at
  // the write.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("BALCAO"));
  EXPECT_THROW(novavenda(), db::DbError);
  EXPECT_EQ(vendas(), 0);
}

TEST_F(Venda, ALineOfTheSameCodeAndDescriptionIsReplaced) {
  const qint64 v = novavenda();
  linha(v, "10001", "1", 10);
  // The second write has the same code and description, so 3 x 12 takes the place of 1 x 10
  // instead of standing beside it.
  linha(v, "10001", "3", 12);
  // The same code under another description is a line of its own. It is given no unit price, so it
  // adds nothing to the total checked below.
  sales::LinhaVenda outra;
  outra.servico = QStringLiteral("10001");
  outra.descricao = QStringLiteral("OUTRA DESCRICAO");
  outra.quantidade = QStringLiteral("1");
  EXPECT_EQ(sales::gravalinha(bnc(), v, outra, true, false), sales::GravacaoLinhaVenda::Gravada);
  // The fourth argument is the right to save and the fifth the consent to replace; consent does
  // not make up for a missing right.
  EXPECT_EQ(sales::gravalinha(bnc(), v, outra, false, true), sales::GravacaoLinhaVenda::SemDireito);
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?"), {v}), 2);
  EXPECT_TRUE(sales::linhaexiste(bnc(), v, QStringLiteral("10001"), QStringLiteral("ITEM 10001")));
  // 3 x 12 is 36. Had the first line stayed, the total would be 46.
  EXPECT_EQ(sales::totalvenda(bnc(), v), Money::fromUnits(36));
  // A saved line is marked as written off at once, without any closing of the sale.
  EXPECT_TRUE(db::toFlag(bnc().scalar(QStringLiteral("SELECT BAIXADO FROM [BALCAO MOVIMENTOS] WHERE Descricao = 'ITEM 10001'"))));
}

// Quantities take a point as decimal mark, unlike the header's amounts, which take a comma. At
// least one digit is needed, and blanks are not trimmed, so a leading space makes the text
// invalid.
TEST_F(Venda, QuantitiesAreDigitsWithAtMostOnePoint) {
  for (const auto& [texto, valida] : {std::pair{"3", true},
                                      {"1.5", true},
                                      {"1,5", false},
                                      {"1.5.1", false},
                                      {".", false},
                                      {"", false},
                                      {"2x", false},
                                      {" 2", false}}) {
    EXPECT_EQ(sales::quantidadevalida(QString::fromLatin1(texto)), valida) << texto;
  }
}

TEST_F(Venda, LineAmountsAndTheTotalRoundedAfterEachLine) {
  EXPECT_EQ(sales::subtotal(Money::fromUnits(10), 3, 0), Money::fromUnits(30));
  // The third argument is a discount in percent: 2 x 10 is 20, less 10% is 18.
  EXPECT_EQ(sales::subtotal(Money::fromUnits(10), 2, 10), Money::fromUnits(18));
  // Wraps a QVariant as the database value somalinha takes, so the table below can hold nulls
  // beside numbers.
  const auto v = [](const QVariant& x) { return db::Value(x); };
  const QVariant nulo;
  // Each case is one step of a running total: the total before the line, the line's three fields
  // and the total after it.
  struct Caso {
    const char* antes;
    QVariant quantidade, unitario, desconto;
    const char* depois;
  } casos[] = {
      {"0", 3, 10.0, 0.0, "30"},        {"0", 2, 10.0, 10.0, "18"},       {"0", 1, 0.335, nulo, "0.34"},
      {"0.34", 1, 0.335, nulo, "0.68"}, {"0.68", 1, 0.335, nulo, "1.02"},  // 1.005 kept exact would give 1.01
      {"5", nulo, 10.0, 0.0, "5"},      {"5", 2, nulo, 0.0, "5"},         {"0", 3, 0.333, 0.0, "1"},
  };
  // The steps at 0.335 chain: 0.335 rounds to 0.34, then 0.675 to 0.68, then 1.015 to 1.02. A null
  // discount counts as none, while a null quantity or unit price leaves the total as it was. 3 x
  // 0.333 is 0.999 and rounds to 1.
  for (const Caso& c : casos)
    EXPECT_EQ(sales::somalinha(*Money::parse(QString::fromLatin1(c.antes)), v(c.quantidade), v(c.unitario), v(c.desconto)),
              *Money::parse(QString::fromLatin1(c.depois)))
        << c.antes << " + " << c.quantidade.toString().toStdString() << " x " << c.unitario.toString().toStdString();
}

TEST_F(Venda, ClosingPostsTheCashPartOnceAndASecondClosingIsRefused) {
  const qint64 v = novavenda();
  // The refused closing runs first, on the sale that is closed next, so it also shows that a
  // refusal leaves nothing in the way of a later closing.
  EXPECT_EQ(fecha(fechamento(v), false), ResultadoFechamento::SemDireito);
  EXPECT_FALSE(fechada(v));
  EXPECT_EQ(fecha(fechamento(v)), ResultadoFechamento::Fechada);
  EXPECT_TRUE(fechada(v));
  EXPECT_EQ(fecha(fechamento(v)), ResultadoFechamento::JaFechada);
  // Three calls to the closing, one movement: neither the one without the right nor the repeated
  // one reached the cash book.
  EXPECT_EQ(movimentos(), 1);
  // The register's balance moves with the movement. A second posting would have made it 51.
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas WHERE codigo = ?"), {caixa})),
            *Money::parse(u"25.5"));
  const db::RecordSet m =
      key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT CODIGO, [CODIGO DO DESTINO], [TIPO DE MOVIMENTO] FROM caixa"));
  EXPECT_EQ(m[0].text(), QString::number(v) + QStringLiteral("00007BC21/12/2026"));
  EXPECT_EQ(m[1].text(), QStringLiteral("3.1"));
  EXPECT_EQ(m[2].text(), QStringLiteral("E"));
}

TEST_F(Venda, AZeroCashPartOrAMovementPostedAlreadyStillCloses) {
  const qint64 a = novavenda(), b = novavenda();
  // With no cash there is nothing to post; the sale closes all the same, and the notice is the
  // only trace of the skipped posting.
  EXPECT_EQ(fecha(fechamento(a, "0")), ResultadoFechamento::Fechada);
  EXPECT_EQ(aviso, QStringLiteral("Atenção o valor esta Zero lancamento Não realizado!!"));
  EXPECT_TRUE(fechada(a));
  sales::Fechamento f = fechamento(b);
  // Sale a closed with zero and posted nothing, so its movement code is still free in the book and
  // can be used for the posting made by hand below.
  f.codigomovimento = fechamento(a).codigomovimento;
  // Sale b's cash, in the book already.
  ASSERT_EQ(finance::lancacaixa(bnc(), key(QStringLiteral("BNC1")), QString(),
                                finance::identidadedoevento(finance::FonteEvento::Venda, QString::number(b)), qint16(caixa), 1,
                                QString(), 0, QString(),
                                f.codigomovimento, f.destino, QString(), Money::fromUnits(1), QStringLiteral("E"), QString())
                .lancamento,
            finance::Lancamento::Lancado);
  // The posting is found in the book, so the closing adds none and still marks the sale as closed.
  EXPECT_EQ(fecha(f), ResultadoFechamento::Fechada);
  EXPECT_EQ(aviso, finance::avisojalancado(f.codigomovimento, f.destino));
  EXPECT_TRUE(fechada(b));
  // The one movement is the 1,00 posted by hand; the closing's own 25.5 was not added to it.
  EXPECT_EQ(movimentos(), 1);
}

TEST_F(Venda, AFailedPostingLeavesTheSaleOpen) {
  const qint64 v = novavenda();
  // Refusing writes to caixa makes the posting itself fail, after the closing has passed its
  // checks on the right and on the sale's state.
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("caixa"));
  EXPECT_EQ(fecha(fechamento(v)), ResultadoFechamento::NaoLancada);
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("Erro : "))) << aviso.toStdString();
  // The failure is handed back through aviso alone; the record code shows no dialog of its own,
  // which is left to the caller.
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_FALSE(fechada(v));
  // No balance row may outlast the failed posting, or the balances would hold cash that has no
  // movement behind it.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM saldos")), 0);
}

// A posting the book refuses leaves the sale open with nothing posted; the
// sale closes once its cash can be posted, and then once.
TEST_F(Venda, ARefusedPostingLeavesTheSaleOpenUntilItsCashIsPosted) {
  // Each case gives the amount of the first try, whether the register is closed before it, and how
  // the notice must begin.
  const struct Caso {
    const char* nome;
    const char* valor;
    bool fecharegistro;  // the register is closed between the header save and the closing
    const char* aviso;
  } casos[] = {
      {"register closed", "30", true, "Caixa não Cadastrado!"},
      {"amount below zero", "-30", false, "Atenção o valor esta Negativo lancamento Não realizado!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 v = novavenda();
    // The register is closed only after novavenda(), because the header save refuses a closed
    // register and there would be no sale to close.
    if (c.fecharegistro)
      bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ? WHERE codigo = ?"), {QDate(2026, 12, 21), caixa});
    EXPECT_EQ(fecha(fechamento(v, c.valor)), ResultadoFechamento::NaoLancada);
    EXPECT_TRUE(aviso.startsWith(QString::fromUtf8(c.aviso))) << aviso.toStdString();
    EXPECT_FALSE(fechada(v));
    EXPECT_EQ(movimentos(), 0);
    // Opens the register again for the second try. In the case of the negative amount it was open
    // already and this changes nothing.
    bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = NULL WHERE codigo = ?"), {caixa});
    // The second try uses 30 in both cases, so the sale that was refused for -30 now closes with
    // an amount the book takes.
    EXPECT_EQ(fecha(fechamento(v, "30")), ResultadoFechamento::Fechada);
    EXPECT_TRUE(fechada(v));
    EXPECT_EQ(movimentos(), 1);
    EXPECT_EQ(fecha(fechamento(v, "30")), ResultadoFechamento::JaFechada);
    EXPECT_EQ(movimentos(), 1);
    // Empties the book, so the next case can again expect no movement after its refused closing.
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM caixa"));
  }
}

TEST_F(Venda, TwoStationsClosingOneSaleGiveOneMovement) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const qint64 v = novavenda();
  auto outra = testDatabase().connect();
  // The condition on FECHADA lets the mark succeed once: it changes one row while the sale is open
  // and none after that, so the count of changed rows tells a station whether it was the one to
  // close.
  const QString marca = QStringLiteral("UPDATE BALCAO SET FECHADA = TRUE WHERE [CODIGO LANCAMENTO] = ? AND FECHADA = FALSE");
  {
    // This station's closing holds the row until its transaction ends:
    // the other station's mark waits for it.
    db::Transaction tr(database());
    // The closing runs inside tr, so its lock on the sale's row lasts until tr commits and not
    // just until fecha returns.
    ASSERT_EQ(fecha(fechamento(v)), ResultadoFechamento::Fechada);
    {
      db::Transaction espera(*outra);
      // Both stations run in this one thread, so a mark left to wait would never see the commit
      // further down. The deadline of 300 ms turns the wait into an error, and that error is the
      // proof that the row was held.
      outra->setDeadline(QDeadlineTimer(300));
      EXPECT_THROW(outra->execute(QStringLiteral("mestre1"), marca, {v}), db::DbError);
      // Lifted so that the mark tried again after the commit is not cut short by the old deadline.
      outra->clearDeadline();
    }
    tr.commit();
  }
  // Once it has committed, the other station finds the sale closed.
  EXPECT_EQ(outra->execute(QStringLiteral("mestre1"), marca, {v}), 0);
  EXPECT_EQ(fecha(fechamento(v)), ResultadoFechamento::JaFechada);
  EXPECT_EQ(movimentos(), 1);
}

// A line of the same code and description written since the form looked
// for one (another station's, or this station's by another road) is not
// added beside it: the writer is told, and writes over it once its user
// says to replace it.
TEST_F(Venda, ALineWrittenSinceTheLookUpIsToldNotAddedTwice) {
  const qint64 v = novavenda();
  sales::LinhaVenda l;
  l.servico = QStringLiteral("10001");
  l.descricao = QStringLiteral("ITEM 10001");
  // The new line is worth 2 x 50 = 100 and the stored one 1 x 10 = 10, so the sale's total alone
  // tells which of them is in place.
  l.quantidade = QStringLiteral("2");
  l.unitario = Money::fromUnits(50);
  linha(v, "10001", "1", 10);
  // Without consent to replace, the save reports the existing line and leaves it alone: the total
  // stays at 10.
  EXPECT_EQ(sales::gravalinha(bnc(), v, l, true, false), sales::GravacaoLinhaVenda::Existente);
  EXPECT_EQ(sales::totalvenda(bnc(), v), Money::fromUnits(10));
  EXPECT_EQ(sales::gravalinha(bnc(), v, l, true, true), sales::GravacaoLinhaVenda::Gravada);
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?"), {v}), 1);
  EXPECT_EQ(sales::totalvenda(bnc(), v), Money::fromUnits(100));
}

// Two and eight stations writing one line (2 x 50,00) to one sale while
// the first one's write is held open: the others wait for its turn, find
// its line and are asked; replacing it, they leave one line of 100,00.
TEST_F(Venda, StationsWritingOneLineAtOnceLeaveOneLine) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  sales::LinhaVenda l;
  l.servico = QStringLiteral("10001");
  l.descricao = QStringLiteral("ITEM 10001");
  l.quantidade = QStringLiteral("2");
  l.unitario = Money::fromUnits(50);
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  // Each round has a sale of its own, so the line of the first round cannot be met in the second.
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    const qint64 v = novavenda();
    // Counts the stations that were told of an existing line. It is atomic because they run at the
    // same time, and it is declared outside the block so that it outlives them.
    std::atomic<int> perguntas{0};
    {
      // The first line stays uncommitted while tr is open, which is what the other stations have
      // to wait for.
      db::Transaction tr(database());
      ASSERT_EQ(sales::gravalinha(bnc(), v, l, true, false), sales::GravacaoLinhaVenda::Gravada);
      // Starts the remaining stations, 1 or 7, each with its own connections. Each writes without
      // consent first and repeats the write with consent only when told that the line exists.
      testsupport::OutrasEstacoes outras(
          testDatabase().settings(), {QStringLiteral("BNC")}, estacoes - 1, [&](db::ConnectionSet& set, int) {
            const db::Connection& c = set.get(QStringLiteral("BNC"));
            if (sales::gravalinha(c, v, l, true, false) == sales::GravacaoLinhaVenda::Existente) {
              ++perguntas;
              EXPECT_EQ(sales::gravalinha(c, v, l, true, true), sales::GravacaoLinhaVenda::Gravada);
            }
          });
      // Waits until every other station is seen blocked before the commit. Without this a slow
      // station could arrive after it and never have waited at all.
      EXPECT_EQ(outras.esperambloqueio(*observador), estacoes - 1);
      tr.commit();
    }
    EXPECT_EQ(perguntas.load(), estacoes - 1);
    // One line of 100 must be left. A line added per station would give 200 in the first round and
    // 800 in the second.
    EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?"), {v}), 1);
    EXPECT_EQ(sales::totalvenda(bnc(), v), Money::fromUnits(100));
  }
}

// A sale closed into a register, and every line (each written off), are
// final: the database refuses a deletion of either and the sale opened
// again. The form's own roads still write a closed sale as an open one:
// its header saved, a line replaced, and a line removed from the grid,
// that one line under its own undo.
TEST_F(Venda, AClosedSaleAndItsLinesAreKeptWhileTheFormsOwnRoadsWriteThem) {
  const qint64 v = novavenda();
  linha(v, "10001", "1", 10);
  linha(v, "10002", "2", 5);
  ASSERT_EQ(fecha(fechamento(v)), ResultadoFechamento::Fechada);
  // Four writes that go round the record code: deleting the sale, opening it again, deleting its
  // lines and changing a line's code.
  for (const char* sql : {"DELETE FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?",
                          "UPDATE BALCAO SET FECHADA = FALSE WHERE [CODIGO LANCAMENTO] = ?",
                          "DELETE FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?",
                          "UPDATE [BALCAO MOVIMENTOS] SET SERVICO = '10009' WHERE [CODIGO DA VENDA] = ?"}) {
    SCOPED_TRACE(sql);
    try {
      bnc().execute(QString::fromLatin1(sql), {v});
      ADD_FAILURE() << "written";
    } catch (const db::DbError& e) {
      // Checks the kind of error as well, so that a mistyped statement or a lost connection does
      // not pass for the refusal of a final row.
      EXPECT_TRUE(e.finalRow()) << e.description().toStdString();
    }
  }
  EXPECT_TRUE(fechada(v));
  // 1 x 10 and 2 x 5 make 20, as before the four attempts.
  EXPECT_EQ(sales::totalvenda(bnc(), v), Money::fromUnits(20));

  sales::CabecalhoVenda c = cabecalho();
  c.cliente = QStringLiteral("OUTRO NOME");
  EXPECT_EQ(sales::gravavenda(bnc(), v, c, QDate(2026, 12, 21), true).estado, GravacaoVenda::Gravada);
  EXPECT_EQ(sales::levenda(bnc(), v)->cabecalho.cliente, QStringLiteral("OUTRO NOME"));
  EXPECT_TRUE(fechada(v));
  // Replacing goes through on the closed sale: 3 x 10 and the untouched 2 x 5 make 40.
  linha(v, "10001", "3", 10);
  EXPECT_EQ(sales::totalvenda(bnc(), v), Money::fromUnits(40));

  // excluilinha removes the row the record set stands on, so the order by SERVICO matters: it puts
  // 10001 first.
  db::RecordSet linhas =
      bnc().query(QStringLiteral("SELECT * FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ? ORDER BY SERVICO"), {v});
  linhas.moveFirst();
  sales::excluilinha(bnc(), linhas, QStringLiteral("Excluiu : 10001, "), QStringLiteral("Pedidos de Balcão"));
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?"), {v}), 1);
  EXPECT_FALSE(sales::linhaexiste(bnc(), v, QStringLiteral("10001"), QStringLiteral("ITEM 10001")));
  // Exactly one undo is expected under this name, for the one line removed.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre1"), QStringLiteral("BALCAO MOVIMENTOS"),
                                   QStringLiteral("exclusão do item da venda de balcão")),
            1);
  EXPECT_TRUE(fechada(v));
}

TEST_F(Venda, RegisterListAndCodes) {
  // A register without a description and one with a closing date are both left out of the list, so
  // only the fixture's own register remains.
  bnc().execute(QStringLiteral("INSERT INTO caixas (Descricao) VALUES (NULL)"));
  bnc().execute(QStringLiteral("INSERT INTO caixas (Descricao, [data encerramento]) VALUES ('FECHADO', ?)"), {QDate(2025, 1, 1)});
  const auto l = sales::caixasabertos(bnc());
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].entrada(), entrada);
  EXPECT_EQ(l[0].centrocusto, QStringLiteral("3.1"));
  EXPECT_EQ(sales::codigocaixa(QStringLiteral("3-Loja")), 3);
  // A text without a number before the hyphen gives no code at all, not 0.
  EXPECT_EQ(sales::codigocaixa(QStringLiteral("Loja")), std::nullopt);
  EXPECT_EQ(sales::codigocaixa(QStringLiteral("X-Loja")), std::nullopt);
  // Sale numbers are read more leniently than register codes: blanks and leading zeros are
  // skipped, reading stops at the first other character, and a text without digits gives 0, the
  // value gravavenda takes for a new sale.
  for (const auto& [texto, n] : {std::pair{"12", 12}, {"12AB", 12}, {" 0012", 12}, {"abc", 0}, {"", 0}, {".", 0}})
    EXPECT_EQ(sales::numerovenda(QString::fromLatin1(texto)), n) << texto;
}

TEST_F(Venda, OrderNumbersAndReportFormulas) {
  // The number is padded to five digits and followed by the two-digit year and BC: 12 in 2026
  // gives 00012, 26, BC. A longer number is kept whole, so the text grows instead of losing
  // digits.
  EXPECT_EQ(sales::ordemdavenda(12, QDate(2026, 5, 1)), QStringLiteral("0001226BC"));
  EXPECT_EQ(sales::ordemdavenda(123456, QDate(2026, 5, 1)), QStringLiteral("12345626BC"));
  EXPECT_EQ(sales::selecaovenda(12), QStringLiteral("{BALCAO.CODIGO LANCAMENTO} = 12"));
  // Both ends of the period are included. Month and day are written with two digits.
  EXPECT_EQ(sales::selecaoperiodo(QDate(2026, 12, 1), QDate(2026, 12, 31)),
            QStringLiteral("{BALCAO.DATA DA VENDA} >= Date (2026,12,01) and {BALCAO.DATA DA VENDA} <= Date (2026,12,31)"));
  EXPECT_EQ(sales::selecaodia(QDate(2026, 3, 9)), QStringLiteral("{BALCAO.DATA DA VENDA} = Date (2026,03,09)"));
  EXPECT_EQ(sales::periodo(QStringLiteral(" Periodo de: 01/12/2026 Até: 31/12/2026")),
            QStringLiteral("peri=' Periodo de: 01/12/2026 Até: 31/12/2026'"));
  // The quote inside the text is doubled; a single one would end the formula's string early.
  EXPECT_EQ(sales::periodo(QStringLiteral("D'ÁVILA")), QStringLiteral("peri='D''ÁVILA'"));
}

TEST_F(Venda, ThePrintsProceduresStageOneSaleWithItsLines) {
  // The procedures have to be registered before find can return them.
  sales::registerProcedures(db::procedures());
  const qint64 a = novavenda(), b = novavenda();
  linha(a, "10001", "2", 10);
  linha(b, "10002", "1", 5);
  const db::Procedure* exclui = db::procedures().find(QStringLiteral("mestre"), QStringLiteral("exclui_balcao"));
  const db::Procedure* consulta = db::procedures().find(QStringLiteral("mestre1"), QStringLiteral("CONSULTA_BALCAO"));
  ASSERT_TRUE(exclui && consulta);
  // The pair runs twice to show that exclui_balcao clears what the run before had staged;
  // otherwise the counts below would be doubled or the second run would meet the old rows.
  for (int vez = 0; vez < 2; ++vez) {
    db::runProcedure(key(QStringLiteral("BNC1")), *exclui, {});
    db::runProcedure(bnc(), *consulta, {QVariant(a)});
  }
  EXPECT_EQ(conta("BNC3", QStringLiteral("SELECT COUNT(*) FROM BALCAO")), 1);
  EXPECT_EQ(conta("BNC3", QStringLiteral("SELECT COUNT(*) FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?"), {a}), 1);
  // Counting without a sale code shows that the line of sale b was not staged along with that of
  // sale a.
  EXPECT_EQ(conta("BNC3", QStringLiteral("SELECT COUNT(*) FROM [BALCAO MOVIMENTOS]")), 1);
}

}  // namespace
