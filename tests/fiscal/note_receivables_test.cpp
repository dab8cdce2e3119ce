// A saved note's receivables: the code of each kind, the making from the
// schedule (existing codes, a cancelled note, the dates, the our-numbers
// of a wallet, the instalments without a register of their own, a failed
// step and its answer), the removal of the unpaid ones of all ten codes
// with their commissions and slip titles, the company filters, the central
// server unset, unreachable or a second database, two stations on one
// wallet, and the form's boxes and trace.

#include <QListWidget>
#include <QSignalBlocker>
#include <atomic>

#include "core/server_switch.h"
#include "finance/bank_record.h"
#include "finance/cash_registers_record.h"
#include "finance/central_slips.h"
#include "finance/payable_record.h"
#include "finance/receivable_settlement.h"
#include "fiscal/instalments_record.h"
#include "fiscal/note_receivables_record.h"
#include "pedidos_fixture.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "support/final_rows.h"
#include "support/held_stations.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"

namespace {

using fiscal::codigoconta;
using fiscal::NotaReceber;

// Two companies, so that a row of Outra with the same code can show whether a company condition
// was applied. Empresa is the default of the helpers below.
const QString Empresa = QStringLiteral("11.111.111/0001-11");
const QString Outra = QStringLiteral("22.222.222/0001-22");
const QString Numero = QStringLiteral("000123");
const QDate Emissao(2024, 3, 15);

// Dereferences the parse result without a check, so the text must be a valid amount such as
// "12.5". Meant for literals.
db::Money M(const char* texto) { return *db::Money::parse(QString::fromLatin1(texto)); }

// Fixture shared by the receivable tests. Its helpers put rows straight into the tables or through
// the finance record functions, run the making and the removal, and read the result back as short
// strings. Failures of a step do not fail a test by themselves: they collect in falhas, and a test
// has to look there.
class Contas : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "CONTAS A RECEBER"},
                                       {"mestre1", "CAIXAS"},
                                       {"mestre1", "COMISSOES DE VENDA"},
                                       {"mestre", "BANCOS"},
                                       {"mestre", "CARTEIRAS"}});
  }
  // BNC reaches the receivables, registers and commissions, BNC1 the banks and wallets. A making
  // that takes an our-number therefore writes through both connections.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // An open register of the bank (closed when fechado), as "codigo-LOJA".
  QString caixa(const QString& banco, const QString& centro = QStringLiteral("3.1"), bool fechado = false,
                const QString& cnpj = Empresa) {
    // The code given is "0"; the one used in the result is what gravacaixa returns. A register
    // saved as 3 comes back as "3-LOJA", the form in which an instalment names its register.
    finance::FichaCaixa cx;
    cx.codigo = QStringLiteral("0");
    cx.descricao = QStringLiteral("LOJA");
    cx.banco = banco;
    cx.centrocusto = centro;
    // The closing date lies before the emission of 15/03/2024, so the register is already closed
    // when the note is made.
    if (fechado) cx.dataencerramento = QStringLiteral("01/03/2024");
    for (QString* v : {&cx.saldoinicial, &cx.saldoatual, &cx.saldoinicialtitular, &cx.saldoatualtitular}) *v = QStringLiteral("0");
    const qint64 codigo = finance::gravacaixa(bnc(), cx, 0, cnpj, true, std::nullopt).codigo;
    return QString::number(codigo) + QStringLiteral("-LOJA");
  }
  void banco(const QString& codigo, const QString& cnpj = Empresa) {
    // Instructions 1 and 3 are filled and 2 is left out on purpose: a test below counts the
    // receivables whose second instruction is NULL.
    finance::Banco b;
    b.codigo = codigo;
    b.nome = QStringLiteral("BANCO ") + codigo;
    b.instrucoes1 = QStringLiteral("NAO RECEBER APOS O VENCIMENTO");
    b.instrucoes3 = QStringLiteral("MULTA DE 2%");
    b.cnpj = cnpj;
    // An ASSERT in a helper ends the helper, not the test that called it. After a refused save the
    // test runs on without its bank, and later expectations fail too.
    ASSERT_EQ(finance::gravabanco(bnc1(), b, db::companyFilter(cnpj), true, true), finance::RecusaBanco::Nenhuma);
  }
  void carteira(const QString& banco, const QString& codigo, bool gerar, const QString& contador,
                const QString& cnpj = Empresa) {
    // gerar says whether the wallet issues our-numbers; contador is the counter's text, the last
    // number issued. With "41" the next one is 42.
    finance::Carteira c{banco, codigo, QStringLiteral("SIMPLES"), gerar, std::nullopt, cnpj};
    ASSERT_EQ(finance::gravacarteira(bnc1(), c, contador, db::companyFilter(cnpj), true), finance::RecusaCarteira::Nenhuma);
  }
  QVariant contador(const QString& banco, const QString& codigo) {
    // No company condition here, so a test that reads the counter must hold one wallet per bank
    // and code.
    return bnc1().scalar(QStringLiteral("SELECT [nosso numero] FROM CARTEIRAS WHERE BANCO = ? AND CARTEIRAS = ?"),
                         {banco, codigo});
  }
  // A receivable as an earlier save left it.
  void conta(const QString& codigo, const QVariant& pago = false, const QVariant& pagamento = {},
             const QString& cnpj = Empresa, const QString& titulo = {}) {
    // Written by plain SQL, so the amount, dates and register stay unset. A NULL amount later
    // proves that a making left this row alone. pago is a variant so that a row can also have no
    // paid flag at all.
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, PAGO, [DATA DO PAGAMENTO], cnpj, TITULO) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {codigo, pago, pagamento, cnpj, titulo});
  }
  void comissao(const QString& lancamento, const QVariant& cnpj = Empresa) {
    // The company is a variant because one test needs a commission row that belongs to no company.
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, cnpj) VALUES ('00007', ?, ?)"),
                  {lancamento, cnpj});
  }
  QStringList codigos(const QString& tabela = QStringLiteral("CONTAS A RECEBER"), const QString& coluna = QStringLiteral("CODIGO")) {
    // Rows of Empresa are listed by the bare value, others with the company after a space:
    // "000123/1 22.222.222/0001-22". A NULL company leaves a trailing space, "000123/1 ", which
    // keeps such a row apart from one of Empresa.
    QStringList r;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT [%2], cnpj FROM [%1] ORDER BY [%2], cnpj").arg(tabela, coluna));
         !rs.eof(); rs.moveNext())
      r << rs[0].text() + (rs[1].text() == Empresa ? QString() : QStringLiteral(" ") + rs[1].text());
    return r;
  }

  // A note of three instalments of 100 on the register given (all the
  // same), due 30, 60 and 90 days after the emission, wallet "09".
  NotaReceber nota(int tiponota, const QString& registro = {}) {
    NotaReceber n;
    // The kind decides the suffix of the codes, so notes of different kinds can share Numero
    // without colliding.
    n.tiponota = tiponota;
    n.numero = Numero;
    n.emissao = Emissao;
    n.cliente = QStringLiteral("00042");
    n.nomecliente = QStringLiteral("CLIENTE 42");
    n.vendedor = QStringLiteral("00007");
    n.nomevendedor = QStringLiteral("VENDEDOR SETE");
    n.pedido = QStringLiteral("00042-0001");
    n.total = M("300");
    // Three equal commissions, one per instalment. Since they are equal, a mix-up between
    // instalments would not show here; the form test uses different ones.
    n.comissoes = {M("12.5"), M("12.5"), M("12.5")};
    n.cnpjempresa = Empresa;
    // Due dates come out as 14/04, 14/05 and 13/06/2024. The schedule has room for ten
    // instalments, and the places after the third stay empty until a test fills them.
    for (int k = 0; k < 3; ++k)
      n.parcelas[size_t(k)] = {M("100"), Emissao.addDays(30 * (k + 1)), registro, QStringLiteral("09-SIMPLES")};
    return n;
  }
  // Makes the receivables; each failure is noted as "step number" and
  // answered by parar.
  QStringList descricoes;  // the failures' descriptions, in order
  fiscal::ContasGeradas gera(const NotaReceber& n, int parcelas, const db::SqlCondition& filtro = {}, bool parar = false) {
    // The callback's answer steers the making: false goes on with the failed step undone, true
    // stops it. Both lists grow together, so entry k of descricoes belongs to entry k of falhas
    // until one of them is cleared.
    return fiscal::geracontas(bnc(), bnc1(), n, parcelas, filtro, [this, parar](int passo, const platform::NumberedError& e) {
      falhas << QStringLiteral("%1 %2").arg(passo).arg(e.number());
      descricoes << e.description();
      return parar;
    });
  }
  std::vector<finance::TituloRemoto> apaga(int tiponota, const db::SqlCondition& filtro = {}) {
    // Always answers "go on", so a refused deletion does not keep the remaining ones from running.
    // The arguments for a cancelled note and for the list of paid titles are left at their
    // defaults; the test that needs them calls apagacontas itself.
    return fiscal::apagacontas(bnc(), Numero, tiponota, Empresa, filtro, [this](int passo, const platform::NumberedError& e) {
      falhas << QStringLiteral("%1 %2").arg(passo).arg(e.number());
      return false;
    });
  }
  // Code, our-number, wallet, bank, cost centre of each receivable.
  QStringList titulos() {
    // Ordered by id, so the list shows the order of writing, unlike codigos(). Empty columns still
    // take their separator: a row without wallet, bank and cost centre ends in three spaces, as in
    // "000123/2MNFSE 00000000   ".
    QStringList r;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT CODIGO, TITULO, CARTEIRA, [NUMERO DO BANCO], [CENTRO DE CUSTO] "
                                                       "FROM [CONTAS A RECEBER] ORDER BY id"));
         !rs.eof(); rs.moveNext())
      r << QStringList{rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text(), rs[4].text()}.join(u' ');
    return r;
  }
  // Not emptied by gera or apaga. A test that makes receivables twice and expects an exact list
  // has to clear it between the two.
  QStringList falhas;
};

// --- The code and the rows ---------------------------------------------------------------

TEST_F(Contas, EachKindMarksItsCodeAndTheWholeNumberKeysIt) {
  // The code is the number, "/", the instalment and a suffix chosen by the kind; kind 1 has no
  // suffix. Instalment 2 of kind 4 gives "000123/2" + "MNFSE".
  const struct {
    int tiponota;
    const char* codigo;
    const char* finalidade;
  } casos[] = {{1, "000123/2", ""},
               {2, "000123/2M", ""},
               {3, "000123/2NFE", "5102 - Venda"},
               {4, "000123/2MNFSE", "Nota de Serviço"},
               {5, "000123/2NFCE", "Nota Consumidor"}};
  // The table is not emptied between the kinds. Three new rows per turn are possible just because
  // the five suffixes keep the codes apart.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tiponota);
    EXPECT_EQ(codigoconta(Numero, 2, c.tiponota), QString::fromLatin1(c.codigo));
    ASSERT_EQ(gera(nota(c.tiponota), 3).gravadas, 3);
    const db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT finalidade, [forma pagamento], [NUMERO DA NOTA] FROM [CONTAS A RECEBER] WHERE CODIGO = ?"),
                    {QString::fromUtf8(c.codigo)});
    // Asserted, since the reads below need a row to exist.
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs[0].text(), QString::fromUtf8(c.finalidade));
    EXPECT_EQ(rs[1].text(), QStringLiteral("2"));
    EXPECT_EQ(rs[2].text(), Numero);
  }
  // Ten digits and a two-digit instalment: the leading zeros stay and nothing is cut.
  EXPECT_EQ(codigoconta(QStringLiteral("0000000123"), 10, 3), QStringLiteral("0000000123/10NFE"));

  // A number longer than the digit count is written as it is looked up and
  // removed: saving again adds nothing.
  NotaReceber longa = nota(3);
  longa.numero = QStringLiteral("1234567890");
  EXPECT_EQ(gera(longa, 3).gravadas, 3);
  // The second run finds its three codes and skips them. Were the number shortened in the row but
  // not in the search, or the reverse, this would write again or miss its own rows.
  EXPECT_EQ(gera(longa, 3).gravadas, 0);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO LIKE '1234567890/%'")).toInt(), 3);
}

TEST_F(Contas, ARowCarriesTheNoteTheInstalmentAndTheCompany) {
  // A single company, and no filter is passed; the row is still expected to carry the company's
  // cnpj, checked below.
  common::empresa().numeroempresas = 1;
  ASSERT_EQ(gera(nota(1), 1).gravadas, 1);
  const db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM [CONTAS A RECEBER]"));
  EXPECT_EQ(rs[QStringLiteral("DATA LANCAMENTO")].toDateTime(), QDateTime(Emissao, QTime(0, 0)));
  EXPECT_EQ(rs[QStringLiteral("DATA EMISSAO")].toDateTime(), QDateTime(Emissao, QTime(0, 0)));
  EXPECT_EQ(rs[QStringLiteral("DATA VENCIMENTO")].toDateTime().date(), Emissao.addDays(30));
  // The whole note's 300 goes into the row although one instalment of 100 is made: the total is
  // taken from the note, not summed from the instalments written.
  EXPECT_EQ(rs[QStringLiteral("TOTAL DA NOTA")].toMoney(), M("300"));
  EXPECT_EQ(rs[QStringLiteral("VALOR DESTA PARCELA")].toMoney(), M("100"));
  EXPECT_EQ(rs[QStringLiteral("VALOR TOTAL A PAGAR")].toMoney(), M("100"));
  EXPECT_EQ(rs[QStringLiteral("COMISSAO")].toMoney(), M("12.5"));
  EXPECT_FALSE(rs[QStringLiteral("PAGO")].toBool());
  // Checks that the column is filled, without pinning its value.
  EXPECT_FALSE(rs[QStringLiteral("VENCIDO")].isNull());
  // With no register the our-number is eight zeros rather than empty, while bank and register read
  // as empty text.
  for (const auto& [coluna, valor] : {std::pair{"CODIGO CLIENTE", "00042"}, {"NOME CLIENTE", "CLIENTE 42"},
                                      {"CODIGO DO VENDEDOR", "00007"}, {"VENDEDOR", "VENDEDOR SETE"},
                                      {"pedido", "00042-0001"}, {"cnpj", "11.111.111/0001-11"}, {"TITULO", "00000000"},
                                      {"NUMERO DO BANCO", ""}, {"CAIXA", ""}})
    EXPECT_EQ(rs[QString::fromLatin1(coluna)].text(), QString::fromLatin1(valor)) << coluna;
  // A series U note has no purpose text, and the column is NULL, not an empty string.
  EXPECT_TRUE(rs[QStringLiteral("finalidade")].isNull());
  // An empty register box names no register.
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();
}

TEST_F(Contas, AnExistingCodeACancelledNoteAndACountOfZeroWriteNothing) {
  // Code 2 exists already, and paid, so three instalments give two new rows.
  conta(QStringLiteral("000123/2NFE"), true);
  EXPECT_EQ(gera(nota(3), 3).gravadas, 2);
  EXPECT_EQ(codigos(), (QStringList{"000123/1NFE", "000123/2NFE", "000123/3NFE"}));
  // conta() set no amount. A making that had overwritten the row would have put 100 there.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = '000123/2NFE' AND "
                                        "[VALOR DESTA PARCELA] IS NULL"))
                .toInt(),
            1);

  // Another company's code is no existing one when the filter names ours.
  testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
  // The same code, now held by the other company.
  conta(QStringLiteral("000123/1NFE"), false, {}, Outra);
  EXPECT_EQ(gera(nota(3), 1, db::companyFilter(Empresa)).gravadas, 1);
  // Without a filter both companies' rows count as existing, so the code is taken.
  EXPECT_EQ(gera(nota(3), 1).gravadas, 0);

  NotaReceber cancelada = nota(5);
  // The count of 3 would write three rows; the flag alone prevents it.
  cancelada.cancelada = true;
  EXPECT_EQ(gera(cancelada, 3).gravadas, 0);
  EXPECT_EQ(gera(nota(5), 0).gravadas, 0);
  // A negative count must behave like zero and not reach into the schedule.
  EXPECT_EQ(gera(nota(5), -1).gravadas, 0);
  EXPECT_FALSE(codigos().contains(QStringLiteral("000123/1NFCE")));
}

TEST_F(Contas, AnInstalmentWithoutDueDateFallsDueOnTheEmission) {
  NotaReceber n = nota(3);
  // Index 1 is instalment 2, the one checked in the rows below.
  n.parcelas[1].vencimento.reset();
  const fiscal::ContasGeradas g = gera(n, 3);
  // The flags tell the caller which instalments took the emission as due date, by index; the ones
  // not listed are false. The form relies on this to fill its empty due date box.
  EXPECT_EQ(g.vencimentoemissao, (std::array<bool, 10>{false, true}));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT [DATA VENCIMENTO] FROM [CONTAS A RECEBER] WHERE CODIGO = '000123/2NFE'"))
                .toDateTime()
                .date(),
            Emissao);

  // No emission date: the three dates stay empty, a valid due date too.
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  // The second instalment still has no due date and the other two do, so a count of 3 covers both
  // cases.
  n.emissao.reset();
  gera(n, 3);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE [DATA LANCAMENTO] IS NULL AND "
                                        "[DATA EMISSAO] IS NULL AND [DATA VENCIMENTO] IS NULL"))
                .toInt(),
            3);
}

// --- The wallets --------------------------------------------------------------------------

TEST_F(Contas, AWalletIssuesItsNextFreeOurNumberAndKeepsIt) {
  // The register has to name this bank and the instalment this wallet, "09", before a counter is
  // touched.
  banco(QStringLiteral("237"));
  const QString loja = caixa(QStringLiteral("237"));
  // The number issued is the counter plus one, padded to eight digits: 41 gives "00000042". An
  // empty counter, 0 and 1 all give 2, so number 1 is not issued. Nine digits are kept whole:
  // 123456789 gives "123456790".
  const struct {
    const char* contador;
    const char* titulo;
    const char* depois;
  } casos[] = {{"", "00000002", "2"},   {"0", "00000002", "2"},   {"1", "00000002", "2"},
               {"41", "00000042", "42"}, {"123456789", "123456790", "123456790"}};
  // Receivables and wallets are cleared per case: a leftover "000123/1" would be skipped as
  // existing, and a leftover wallet would keep the old counter.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.contador);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    bnc1().execute(QStringLiteral("DELETE FROM CARTEIRAS"));
    carteira(QStringLiteral("237"), QStringLiteral("09"), true, QString::fromLatin1(c.contador));
    gera(nota(1, loja), 1);
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("000123/1 %1 09 237 3.1").arg(QLatin1String(c.titulo))});
    // The counter keeps the number just issued, not the next one to issue.
    EXPECT_EQ(db::toInteger(contador(QStringLiteral("237"), QStringLiteral("09"))), QString::fromLatin1(c.depois).toLongLong());
  }

  // Numbers a receivable of the company carries are passed over; another
  // company's are not in the way.
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  // From 41 the search passes 42 and 43, both held by Empresa, and issues 44. Then 45 is free,
  // because its holder is the other company, and 46 follows.
  bnc1().execute(QStringLiteral("UPDATE CARTEIRAS SET [nosso numero] = 41"));
  conta(QStringLiteral("X1"), true, {}, Empresa, QStringLiteral("00000042"));
  conta(QStringLiteral("X2"), true, {}, Empresa, QStringLiteral("00000043"));
  conta(QStringLiteral("X3"), true, {}, Outra, QStringLiteral("00000045"));
  gera(nota(1, loja), 3, db::companyFilter(Empresa));
  // The three rows put in by hand have the lowest ids, so mid(3) leaves those of the note.
  EXPECT_EQ(titulos().mid(3), (QStringList{"000123/1 00000044 09 237 3.1", "000123/2 00000045 09 237 3.1",
                                           "000123/3 00000046 09 237 3.1"}));
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("237"), QStringLiteral("09"))), 46);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();
}

TEST_F(Contas, AnInstalmentWithoutAnOpenRegisterOrAGeneratingWalletBorrowsNothing) {
  banco(QStringLiteral("237"));
  carteira(QStringLiteral("237"), QStringLiteral("09"), true, QStringLiteral("41"));
  carteira(QStringLiteral("237"), QStringLiteral("06"), false, QStringLiteral("7"));
  // Five instalments, each with a different register or wallet. An instalment that finds no usable
  // register must not keep the bank, wallet or number of the one before it.
  NotaReceber n = nota(4, caixa(QStringLiteral("237")));
  n.parcelas[1].caixa = caixa(QStringLiteral("237"), QStringLiteral("9.9"), true);  // closed
  n.parcelas[2].caixa = QStringLiteral("99-NENHUM");                               // unknown
  // A wallet that does not generate: bank and wallet code are written, the our-number stays at
  // zeros. The cost centre is empty because this register was saved without one.
  n.parcelas[3] = {M("100"), Emissao, caixa(QStringLiteral("237"), QString()), QStringLiteral("06-REGISTRADA")};
  // The register is open but belongs to the other company, so the filter hides it and the
  // instalment ends up like one with an unknown register.
  n.parcelas[4] = {M("100"), Emissao, caixa(QStringLiteral("237"), QString(), false, Outra), QStringLiteral("09-SIMPLES")};
  gera(n, 5, db::companyFilter(Empresa));
  EXPECT_EQ(titulos(), (QStringList{"000123/1MNFSE 00000042 09 237 3.1", "000123/2MNFSE 00000000   ",
                                    "000123/3MNFSE 00000000   ", "000123/4MNFSE 00000000 06 237 ",
                                    "000123/5MNFSE 00000000   "}));
  // The wallet was used by instalment 4 but issued nothing, so its counter does not move.
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("237"), QStringLiteral("06"))), 7);
  // The bank's instructions go with its own instalments only.
  EXPECT_EQ(codigos(QStringLiteral("CONTAS A RECEBER"), QStringLiteral("instrucoes1")),
            (QStringList{"", "", "", "NAO RECEBER APOS O VENCIMENTO", "NAO RECEBER APOS O VENCIMENTO"}));
  // The bank has no second instruction, so the column is NULL also in the two rows that did take
  // the bank's instructions.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE instrucoes2 IS NULL")).toInt(), 5);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();

  // An open register whose bank is not the company's: step 11 tells it,
  // naming the bank and where it is registered.
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  const QString aberto = caixa(QStringLiteral("341"));
  // One instalment, one failure. The lists were still empty at this point, so they hold this
  // message alone.
  gera(nota(4, aberto), 1);
  EXPECT_EQ(falhas, QStringList{"11 3021"});
  EXPECT_EQ(descricoes, QStringList{QStringLiteral("O Banco 341 do Caixa %1 Não Esta Cadastrado!\rOnde fica: menu "
                                                   "Arquivos > Cadastros > Bancos")
                                        .arg(aberto)});
  // The bank number and cost centre come from the register and stay in the row. What depends on
  // the bank's own record, the wallet and its number, is absent.
  EXPECT_EQ(titulos(), QStringList{"000123/1MNFSE 00000000  341 3.1"});
}

// --- A failed step ------------------------------------------------------------------------

TEST_F(Contas, AFailedStepIsReportedAndTheAnswerDecides) {
  banco(QStringLiteral("237"));
  carteira(QStringLiteral("237"), QStringLiteral("09"), true, QStringLiteral("41"));
  NotaReceber n = nota(3, caixa(QStringLiteral("237")));
  // An instalment without an amount: step 1 fails with error 13, the type mismatch.
  n.parcelas[1].valor.reset();

  // Going on: the row is saved without its amount.
  gera(n, 3);
  EXPECT_EQ(falhas, QStringList{"1 13"});
  // The failed step costs the row its amounts, not its place: all three codes are written.
  EXPECT_EQ(codigos(), (QStringList{"000123/1NFE", "000123/2NFE", "000123/3NFE"}));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE [VALOR DESTA PARCELA] IS NULL AND "
                                        "[VALOR TOTAL A PAGAR] IS NULL"))
                .toInt(),
            1);

  // Stopping: the instalment in hand leaves nothing, its number included.
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  // The counter goes back to 41 so that the expected numbers can be read from 42 again.
  bnc1().execute(QStringLiteral("UPDATE CARTEIRAS SET [nosso numero] = 41"));
  n.parcelas[1].valor = M("100");
  n.parcelas[1].carteira = QStringLiteral("09");  // no "-": step 9 fails after the bank
  // The list still holds "1 13" from the first run.
  falhas.clear();
  const fiscal::ContasGeradas g = gera(n, 3, {}, true);
  // parou tells the caller that the answer ended the making, which the number of rows alone would
  // not show.
  EXPECT_TRUE(g.parou);
  EXPECT_EQ(falhas, QStringList{"9 5"});
  // Instalment 1 was finished before the failure and stays. Instalment 2 is dropped and instalment
  // 3 is not tried.
  EXPECT_EQ(titulos(), QStringList{"000123/1NFE 00000042 09 237 3.1"});
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("237"), QStringLiteral("09"))), 42);
}

TEST_F(Contas, ARowThatCannotBeSavedGivesItsOurNumberBack) {
  banco(QStringLiteral("237"));
  carteira(QStringLiteral("237"), QStringLiteral("09"), true, QStringLiteral("41"));
  // Refuses INSERT alone, so the making gets through its earlier steps and fails at the save,
  // after the our-number was taken.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"), {QStringLiteral("INSERT")});
  // The answer is to go on, so both instalments are tried and both fail at step 12.
  EXPECT_EQ(gera(nota(1, caixa(QStringLiteral("237"))), 2).gravadas, 0);
  ASSERT_EQ(falhas.size(), 2);
  for (const QString& f : falhas) EXPECT_TRUE(f.startsWith(QStringLiteral("12 "))) << f.toStdString();
  // The counter is written through BNC1 and the refused row through BNC. Undoing the row alone
  // would leave 42 or 43 here and a gap in the wallet's numbers.
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("237"), QStringLiteral("09"))), 41);
}

// --- The removal --------------------------------------------------------------------------

TEST_F(Contas, APaidReceivableStaysAndEveryCodeLosesItsCommissions) {
  const auto c = [](int i) { return codigoconta(Numero, i, 2); };
  conta(c(1));                                          // unpaid: goes
  conta(c(2), true);                                    // paid: stays
  conta(c(3), false, QDateTime(Emissao, QTime(0, 0)));  // a payment date: stays
  conta(c(4), QVariant());                              // no paid flag: stays
  conta(c(9));                                          // beyond the schedule: goes
  conta(codigoconta(Numero, 1, 3));                     // the NF-e of the same number: stays
  // Commissions on codes with an unpaid, a paid and a dated receivable, and on code 10, which has
  // no receivable: their removal must not depend on what becomes of the receivable.
  for (int i : {1, 2, 3, 10}) comissao(c(i));
  comissao(codigoconta(Numero, 1, 3));

  const std::vector<finance::TituloRemoto> titulos = apaga(2);
  // The result names the receivables really deleted, by company and code. It is what the removal
  // on the central server works from, so a paid title in it would lose its slip there.
  EXPECT_EQ(titulos, (std::vector<finance::TituloRemoto>{{Empresa, c(1)}, {Empresa, c(9)}}));
  EXPECT_EQ(codigos(), (QStringList{"000123/1NFE", c(2), c(3), c(4)}));
  // Commissions go for the codes of this kind, paid ones included; the one of the NF-e with the
  // same number is left.
  EXPECT_EQ(codigos(QStringLiteral("COMISSOES DE VENDA"), QStringLiteral("LANCAMENTO")), QStringList{"000123/1NFE"});
  EXPECT_TRUE(falhas.isEmpty());
}

// The difference titles of instalments paid in part ("/A", "/A/A" for a
// difference paid in part again): a schedule made again keeps them, still
// owed; a note that no longer sells loses the open ones. What stays for its
// payment is named either way.
TEST_F(Contas, ANoteCancelledLosesItsOpenDifferenceTitles) {
  const auto c = [](int i) { return codigoconta(Numero, i, 3); };
  const QDateTime pagamento(Emissao.addDays(30), QTime(0, 0));
  // Marked paid and dated. The rows below cover the other states: an open difference, a difference
  // with a payment date, and one two levels deep.
  conta(c(2), true, pagamento);
  conta(c(2) + "/A");
  conta(c(3), true, pagamento);
  conta(c(3) + "/A", false, pagamento);  // paid in part again
  conta(c(3) + "/A/A");
  conta(c(2) + "/A", false, {}, Outra);         // another company's
  conta(codigoconta(Numero, 1, 1) + "/A");      // the series U note of the number's
  // Written as codigos() lists them, the foreign row with its company after the space. These two
  // must survive both cases.
  const QStringList outras{codigoconta(Numero, 1, 1) + "/A", c(2) + "/A " + Outra};
  const struct {
    const char* nome;
    bool anulada;
    QStringList ficam;
    std::vector<finance::TituloRemoto> titulos;
  } casos[] = {
      {"made again", false, {c(2), c(2) + "/A", c(3), c(3) + "/A", c(3) + "/A/A"}, {{Empresa, c(1)}}},
      {"cancelled", true, {c(2), c(3), c(3) + "/A"}, {{Empresa, c(1)}, {Empresa, c(2) + "/A"}, {Empresa, c(3) + "/A/A"}}},
  };
  // The cases run in this order on the same rows. The first removes just c(1), which is put back
  // at the start of the turn, so the second meets all the difference titles again.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    conta(c(1));
    QStringList pagas;
    const std::vector<finance::TituloRemoto> titulos =
        fiscal::apagacontas(bnc(), Numero, 3, Empresa, db::companyFilter(Empresa),
                            [](int, const platform::NumberedError&) { return false; }, k.anulada, &pagas);
    EXPECT_EQ(titulos, k.titulos);
    // c(3)/A counts as staying for its payment although its paid flag is false: the payment date
    // is enough. The list is the same in both cases.
    EXPECT_EQ(pagas, (QStringList{c(2), c(3), c(3) + "/A"}));
    QStringList ficam = k.ficam + outras;
    // Both sides are sorted here, because the database may order "/" and letters differently from
    // QStringList.
    ficam.sort();
    QStringList agora = codigos();
    agora.sort();
    EXPECT_EQ(agora, ficam);
  }
}

TEST_F(Contas, WithSeveralCompaniesOnlyTheCompanysRowsGo) {
  const QString c1 = codigoconta(Numero, 1, 1);
  // The same code and commission for both companies, so the code alone cannot tell the rows apart.
  conta(c1);
  conta(c1, false, {}, Outra);
  comissao(c1);
  comissao(c1, Outra);
  comissao(c1, QVariant());  // a row of no company: it may be another's

  apaga(1, db::companyFilter(Empresa));
  EXPECT_EQ(codigos(), QStringList{c1 + u' ' + Outra});
  // The first entry, with its trailing space, is the commission of no company. The company filter
  // leaves it.
  EXPECT_EQ(codigos(QStringLiteral("COMISSOES DE VENDA"), QStringLiteral("LANCAMENTO")),
            (QStringList{c1 + u' ', c1 + u' ' + Outra}));

  // One company: no company condition.
  apaga(1);
  // Without the filter the other company's row and the commission of no company go too, so a
  // caller with several companies must pass it.
  EXPECT_TRUE(codigos().isEmpty());
  EXPECT_TRUE(codigos(QStringLiteral("COMISSOES DE VENDA"), QStringLiteral("LANCAMENTO")).isEmpty());
}

TEST_F(Contas, AFailedDeletionIsToldAndTheNextOneRuns) {
  conta(codigoconta(Numero, 1, 1));
  comissao(codigoconta(Numero, 1, 1));
  // Code 4 has a commission and no receivable, so its deletion is one more that fails.
  comissao(codigoconta(Numero, 4, 1));
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"));
  EXPECT_EQ(apaga(1).size(), 1);
  // Just the two codes that hold a commission row report a failure; the codes without one have
  // nothing to refuse.
  ASSERT_EQ(falhas.size(), 2);
  for (const QString& f : falhas) EXPECT_TRUE(f.startsWith(QStringLiteral("30 "))) << f.toStdString();
  // The refused commission does not hold back the receivable of the same code.
  EXPECT_TRUE(codigos().isEmpty());
}

TEST_F(Contas, TheRemovalAndTheMakingAreOneTransactionOfTheCaller) {
  banco(QStringLiteral("237"));
  carteira(QStringLiteral("237"), QStringLiteral("09"), true, QStringLiteral("41"));
  const QString loja = caixa(QStringLiteral("237"));
  // Takes 42, 43 and 44; this state is what the failed rebuild has to give back.
  gera(nota(3, loja), 3);
  const QStringList antes = titulos();
  // Cut to two instalments, then the rebuild fails: nothing of it stays.
  EXPECT_THROW(fiscal::refazcontas(
                   bnc(), [&] { apaga(3); },
                   [&] {
                     gera(nota(3, loja), 2);
                     // Thrown after the removal and the new rows are done, so both have to be
                     // undone. refazcontas passes the error on to its caller.
                     throw platform::NumberedError(5, QStringLiteral("falhou"));
                   }),
               platform::NumberedError);
  EXPECT_EQ(titulos(), antes);
  // The aborted rebuild had taken 45 and 46. The counter returns to 44 with the rows, which is why
  // the next rebuild issues 45 and 46 again.
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("237"), QStringLiteral("09"))), 44);
  // Done: the third instalment is gone, the two others have new numbers.
  fiscal::refazcontas(bnc(), [&] { apaga(3); }, [&] { gera(nota(3, loja), 2); });
  // The numbers freed by the removal, 42 to 44, are not used again: the search goes on from the
  // counter.
  EXPECT_EQ(titulos(), (QStringList{"000123/1NFE 00000045 09 237 3.1", "000123/2NFE 00000046 09 237 3.1"}));
}

// --- The slip service ---------------------------------------------------------------------

TEST_F(Contas, NothingRemoteWithoutACentralServerAndAnUnreachableOneIsToldOnce) {
  int aberturas = 0;
  // Replaces the opening of the central server by one that counts the attempts and refuses them,
  // so no real server is needed.
  registers::bancoremoto().setAbertura([&](const db::ServerSettings&) -> std::unique_ptr<db::Database> {
    ++aberturas;
    throw db::DbError(db::err::GeneralFailure, QStringLiteral("recusada"));
  });
  const auto falha = [this](int passo, const platform::NumberedError& e) {
    falhas << QStringLiteral("%1 %2").arg(passo).arg(e.number());
    return false;
  };
  const std::vector<finance::TituloRemoto> dois{{Empresa, QStringLiteral("1/1")}, {Empresa, QStringLiteral("1/2")}};
  // No server settings: there is nothing to open, even with titles to remove.
  fiscal::removetitulos(std::nullopt, QStringLiteral("central"), dois, falha);
  // Settings present but no titles: the connection is not opened for an empty list.
  fiscal::removetitulos(db::ServerSettings{}, QStringLiteral("central"), {}, falha);
  EXPECT_EQ(aberturas, 0);
  EXPECT_TRUE(falhas.isEmpty());
  fiscal::removetitulos(db::ServerSettings{}, QStringLiteral("central"), dois, falha);
  // Two titles, one attempt and one message: the failure to open ends the whole removal instead of
  // being repeated per title.
  EXPECT_EQ(aberturas, 1);
  EXPECT_EQ(falhas, QStringList{QStringLiteral("60 %1").arg(db::err::GeneralFailure)});
  // A refused opening must not leave the shared connection marked as open for the next user.
  EXPECT_FALSE(registers::bancoremoto().aberto());
}

TEST_F(Contas, TheTitlesOfTheRemovedReceivablesLeaveTheCentralServer) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the central server is a second PostgreSQL database";
  // A stand-alone slip table with the two columns by which a title is found, company and code.
  const auto central = financetest::servicoboletos(QStringLiteral("empresacnpj text, seunumero text"));
  auto remoto = central->connect();
  remoto->openCatalog(QStringLiteral("quilmar_quilmar1"));
  const auto titulo = [&](const QString& cnpj, const QString& codigo) {
    remoto->execute(QStringLiteral("quilmar_quilmar1"), QStringLiteral("INSERT INTO titulosempresas VALUES (?, ?)"), {cnpj, codigo});
  };
  const QString c1 = codigoconta(Numero, 1, 3), c2 = codigoconta(Numero, 2, 3);
  // c1 is unpaid and will be deleted, c2 is paid and stays. Both have a title on the central
  // server, and the other company has one with the code of c1.
  conta(c1);
  conta(c2, true);
  titulo(Empresa, c1);
  titulo(Empresa, c2);
  titulo(Outra, c1);
  // apaga(3) runs first, as an argument, and its result drives the remote removal: just titles of
  // receivables already deleted here are looked for.
  fiscal::removetitulos(core::servidorcentral(), core::startup().catalogoremoto, apaga(3),
                        [this](int passo, const platform::NumberedError& e) {
                          falhas << QStringLiteral("%1 %2 %3").arg(passo).arg(e.number()).arg(e.description());
                          return false;
                        });
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();
  QStringList ficaram;
  const db::Rows r = remoto->select(QStringLiteral("quilmar_quilmar1"),
                                    QStringLiteral("SELECT empresacnpj || ' ' || seunumero FROM titulosempresas ORDER BY 1"));
  for (int i = 0; i < r.rowCount; ++i) ficaram << db::toText(r.values[size_t(i)]);
  // Code and company must both match: the other company's c1 stays, and so does c2, whose
  // receivable was not removed.
  EXPECT_EQ(ficaram, (QStringList{Empresa + u' ' + c2, Outra + u' ' + c1}));
  // The connection opened for the removal is closed again when it is done.
  EXPECT_FALSE(registers::bancoremoto().aberto());
}

// --- Two stations -------------------------------------------------------------------------

TEST_F(Contas, TwoStationsOnOneWalletGetTwoNumbers) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  banco(QStringLiteral("237"));
  carteira(QStringLiteral("237"), QStringLiteral("09"), true, QString());
  const QString loja = caixa(QStringLiteral("237"));
  constexpr int Vezes = 5;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int n) {
    // Each station has a connection set of its own and opens BNC1 itself, so the two compete for
    // the counter through separate connections.
    c.owner().open(QStringLiteral("BNC1"));
    for (int vez = 0; vez < Vezes; ++vez) {
      NotaReceber nt = nota(3, loja);
      // The station number comes first, then the turn in five digits: station 1, turn 3 gives
      // "100003". Distinct note numbers keep the codes apart, so the wallet's counter is what the
      // stations contend for.
      nt.numero = QStringLiteral("%1%2").arg(n).arg(vez, 5, 10, QLatin1Char('0'));
      fiscal::geracontas(c, c.owner().get(QStringLiteral("BNC1")), nt, 3, {}, [n](int passo, const platform::NumberedError& e) {
        ADD_FAILURE() << "station " << n << " step " << passo << ": " << e.description().toStdString();
        // A failed step has already failed the test; stopping avoids a run of further messages.
        return true;
      });
    }
  }));
  // Two stations, five notes, three instalments: 30 rows, 30 different numbers. A counter read by
  // both before either wrote it would repeat one.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(DISTINCT TITULO) FROM [CONTAS A RECEBER]")).toInt(), 2 * 3 * Vezes);
  // An empty counter issues 2 first, so 30 numbers run from 2 to 31. A higher value would mean
  // numbers skipped.
  EXPECT_EQ(db::toInteger(contador(QStringLiteral("237"), QStringLiteral("09"))), 2 * 3 * Vezes + 1);
}

// A note's receivables and the other roads writing a receivable of one of
// its codes at once, on two and eight stations, the note's making held
// open: the receivable form saving that code as a new title, and a series
// of fixed entries that runs into it, each wait for the code's turn, then
// find the note's title (the form refuses the code as used, the series
// leaves it as it is); one row of the code.
TEST_F(Contas, TheOtherRoadsWaitForTheNotesReceivableOfTheirCode) {
  const QString codigo = codigoconta(Numero, 1, 3);  // "000123/1NFE"
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    // The code must be free again for the pass with eight stations; otherwise the note's own
    // making would write nothing.
    testsupport::esvazia(bnc(), {QStringLiteral("[CONTAS A RECEBER]")});
    // Counted from several stations at once, hence atomic.
    std::atomic<int> acharam{0};
    testsupport::comaprimeiraaberta(
        testDatabase(), estacoes, {QStringLiteral("BNC"), QStringLiteral("BNC1")},
        [&] { EXPECT_EQ(gera(nota(3), 1).gravadas, 1); },
        [&](db::ConnectionSet& set, int n) {
          const db::Connection& c = set.get(QStringLiteral("BNC"));
          // Stations with an even number take the road of the receivable form, the odd ones that
          // of the fixed entries.
          if (n % 2 == 0) {
            finance::PedidoGravacao p;
            p.ficha.codigo = codigo;
            // Saved as a new title, so a code already in the table has to be refused rather than
            // updated.
            p.novo = true;
            if (finance::gravatitulo(c, set.get(QStringLiteral("BNC1")), p, {}, {}, Empresa, false, Emissao, QString()).recusa ==
                finance::RecusaGravacao::CodigoUsado)
              ++acharam;
            return;
          }
          finance::SerieFixa serie;
          // Origin, position, year and letter are chosen so that the first entry's code is the
          // note's: "000123/" + 1 + "NF" + "E".
          serie.origem = Numero + u'/';
          serie.ano = QStringLiteral("NF");
          serie.letra = QStringLiteral("E");
          serie.emissao = serie.vencimento = QStringLiteral("15/03/2024");
          // 50 against the note's 100: the amount in the surviving row tells which road wrote it.
          serie.valor = M("50");
          serie.quantidade = 2;
          serie.intervalo = 30;
          if (finance::lancaserie(c, serie, Empresa, Emissao).existentes.contains(codigo)) ++acharam;
        });
    // Everyone but the station making the note must have met its title. A lower count means that
    // one of them did not wait, or wrote over it.
    EXPECT_EQ(acharam.load(), estacoes - 1);
    // Counts this code alone, since the series has a second entry with a code of its own.
    EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigo})),
              1);
    EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR DESTA PARCELA] FROM [CONTAS A RECEBER] WHERE CODIGO = ?"),
                                       {codigo})),
              M("100"));
  }
}

// --- On the form --------------------------------------------------------------------------

class ContasNoFormulario : public testpedidos::Nota {
 protected:
  // Sets up a note of two instalments of 100 in the form's boxes. The first is due on 14/04/2024,
  // the second has an empty due date, so the test can see the emission date put into its box.
  void SetUp() override {
    Nota::SetUp();
    testsupport::installProgramTables({{"mestre", "BANCOS"}, {"mestre", "CARTEIRAS"}});
    f->escreve(11, Numero);
    f->escreve(1, QStringLiteral("15/03/2024"));
    f->m[29]->setText(QStringLiteral("200"));
    f->m[18]->setText(QStringLiteral("100"));
    f->m[19]->setText(QStringLiteral("100"));
    f->escreve(70, QStringLiteral("14/04/2024"));
    f->escreve(71, QString());
  }
};

TEST_F(ContasNoFormulario, TheBoxesAndTheTrace) {
  // Different commissions, unlike those of the fixture above, so that a swap between the
  // instalments shows.
  f->comissoesnota = {M("7"), M("8")};
  // The first register entry has no "-": it is told and the making goes
  // on; the second box is empty, no register.
  {
    // Keeps the change of the list from running the form's own handlers while the entry is
    // replaced.
    const QSignalBlocker b(f->c[2]);
    f->c[2]->clear();
    f->c[2]->addItem(QStringLiteral("LOJA"));
  }
  // The form shows the step as "linha" and the error number before it: step 9, error 5, the same
  // pair as "9 5" in the tests above.
  h.dialogs().expectQuestion(QStringLiteral("Erro Invalid procedure call or argument 5 na linha: 9"));
  // Asked after the error box, so the two expectations must stay in this order. No lets the making
  // go on.
  h.dialogs().expectQuestion(QStringLiteral("Deseja parar o processamento agora??")).answer(ui::vbNo);
  f->geracontasreceber(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The empty due date box receives the emission date, while the box that had a date keeps it.
  EXPECT_EQ(f->texto(71), QStringLiteral("15/03/2024"));
  EXPECT_EQ(f->texto(70), QStringLiteral("14/04/2024"));
  const db::RecordSet rs =
      bnc().query(QStringLiteral("SELECT CODIGO, [DATA VENCIMENTO], COMISSAO FROM [CONTAS A RECEBER] ORDER BY CODIGO"));
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(rs[0].text(), QStringLiteral("000123/1NFE"));
  EXPECT_EQ(rs[2].toMoney(), M("7"));
  EXPECT_EQ(db::toMoney(rs.valueAt(1, 2)), M("8"));  // each instalment its own commission

  // A value box without an amount, and Yes: nothing more is written.
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  // Text that is no amount reaches the making as a missing value, hence step 1 and error 13.
  f->m[18]->setText(QStringLiteral("abc"));
  h.dialogs().expectQuestion(QStringLiteral("Erro Tipos incompatíveis 13 na linha: 1"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja parar o processamento agora??")).answer(ui::vbYes);
  f->geracontasreceber(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Yes at the first instalment drops it, and the second is not tried, so the table stays empty.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")).toInt(), 0);

  // The removal: a failed statement shows its box each time.
  for (int i : {1, 2})
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (LANCAMENTO) VALUES (?)"), {codigoconta(Numero, i, 3)});
  // Both codes of the note have a commission, so the removal meets two refused deletions.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"));
  for (int i : {1, 2}) {
    (void)i;
    // One box per failed deletion, matched by its step alone. No question about stopping is
    // expected here, unlike in the making.
    h.dialogs().expectQuestion(QStringLiteral("na linha 30"), ui::ScriptedDialogs::Contains);
  }
  f->apagaconta(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The trace has one entry per call, with its argument. The making that was stopped by Yes is
  // traced like the one that ran to its end.
  EXPECT_EQ(iniciadas.filter(QStringLiteral("conta")),
            (QStringList{"geracontasreceber 2", "geracontasreceber 2", "apagaconta 2"}));
}

}  // namespace
