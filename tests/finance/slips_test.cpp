// The bank slips' staging: a range of receivable codes or every pending
// receivable copied into BOLETOS with its client's and bank's lines (those
// without a client or a bank left out), the company's alone when one is
// chosen, the receivables staged then marked printed, and the fine and
// interest line of a slip.

#include <gtest/gtest.h>

#include "common/executaprocedure.h"
#include "company/schema.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "finance/slips_record.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

using db::Money;

// Empresa owns bank 237 and the five 0100 receivables, Outra owns bank 341 and 0200/1, so each
// expected list shows at once whether the company was taken into account.
const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");

// Every test starts from six receivables of which four have both a client and a bank. The staging
// table BOLETOS is read through BNC3 and the receivables through BNC.
class Boletos : public testsupport::DbTest {
 protected:
  // The order matters: tables first, then the procedures registered by name, then the rows, and
  // last the two procedures called by name, which need all of these.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::installProgramTables({{QStringLiteral("SENHAS"), QStringLiteral("MULTAS")}});
    finance::registerProcedures(db::procedures());
    // The table is emptied first so that the rates inserted next are its only row; the range test
    // expects exactly 0.033 and 2 on the slip.
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM SENHAS.MULTAS"));
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO SENHAS.MULTAS ([MORA DIARIA], MULTA) VALUES (0.033, 2)"));
    // The blanks around the name are deliberate: the slip must read "ACME LTDA - 00042", so they
    // have to be gone by the time the receivable is staged.
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("  ACME LTDA "), [](registers::FichaCliente& c) {
      c.endereco = QStringLiteral("RUA DAS ACACIAS");
      c.numero = QStringLiteral("120");
      c.complemento = QStringLiteral("LOJA 2");
      c.cidade = QStringLiteral("SANTOS");
      c.estado = QStringLiteral("SP");
      c.cep = QStringLiteral("11000-000");
    });
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], [INTRUCOES 1], [INTRUCOES 2], cnpj) VALUES "
                                "('237', 'Nao receber apos 30 dias', 'Protestar', ?), ('341', 'Outro', NULL, ?)"),
                 {Empresa, Outra});
    // What each row is for: 0100/1 and 0100/2 are plain pending ones, 0100/3 is already printed,
    // 0100/4 and 0100/5 lack a client or a bank, and 0200/1 belongs to the other company. Changing
    // a row changes the lists and counts expected in both tests below.
    const struct {
      const char *codigo, *cliente, *banco;
      bool impresso;
      const QString& cnpj;
    } contas[] = {
        {"0100/1", "00042", "237", false, Empresa}, {"0100/2", "00042", "237", false, Empresa},
        {"0100/3", "00042", "237", true, Empresa},  {"0100/4", "00077", "237", false, Empresa},  // no client
        {"0100/5", "00042", "999", false, Empresa},                                             // no bank
        {"0200/1", "00042", "341", false, Outra},
    };
    // (The title of no client as an earlier version stored it.)
    testsupport::comoantes(bnc().database(), [&] {
      for (const auto& c : contas)
        bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO CLIENTE], [NUMERO DO BANCO], IMPRESSO, cnpj, "
                                     "[VALOR DESTA PARCELA], [DATA VENCIMENTO]) VALUES (?, ?, ?, ?, ?, 1000, ?)"),
                      {QString::fromLatin1(c.codigo), QString::fromLatin1(c.cliente), QString::fromLatin1(c.banco), c.impresso,
                       c.cnpj, QDateTime(QDate(2024, 4, 15), QTime())});
    });
    // A fatal failure here keeps the test body from running, so no test goes on to stage slips
    // after a bank step that failed.
    ASSERT_TRUE(common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("EXCLUI_BANCOS")));
    ASSERT_TRUE(common::executaprocedure(QStringLiteral("BNC1"), QStringLiteral("ENVIAR_BANCOS_P_MESTRE1")));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Sorted by document number, so the comparison does not depend on the order in which rows were
  // staged. It queries BOLETOS afresh on each call.
  QStringList encenados() {
    QStringList l;
    db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT [NR DOC] FROM BOLETOS ORDER BY [NR DOC]"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
  // Holds 0100/3 from the start, since SetUp stores it as printed.
  QStringList impressos() {
    QStringList l;
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] WHERE IMPRESSO = TRUE ORDER BY CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
};

// The range, for every company and for one, through the procedures.
TEST_F(Boletos, ARangeStagesItsReceivablesWithAClientAndABank) {
  // Both ends belong to the range, and the printed flag plays no part in it: 0100/3 is staged
  // although printed. Of the six codes only 0100/4 and 0100/5 drop out.
  ASSERT_TRUE(common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("gerar_Boletos"),
                                       {QVariant(QStringLiteral("0100/1")), QVariant(QStringLiteral("0200/1"))}));
  EXPECT_EQ(encenados(), (QStringList{"0100/1", "0100/2", "0100/3", "0200/1"}));
  // The same range for Outra must leave one row, not five: each run replaces what the run before
  // it staged.
  ASSERT_TRUE(common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("gerar_Boletos1"),
                                       {QVariant(QStringLiteral("0100/1")), QVariant(QStringLiteral("0200/1")), QVariant(Outra)}));
  EXPECT_EQ(encenados(), QStringList{"0200/1"});
  // The same code at both ends stages a single receivable, and the result is the number staged.
  // BOLETOS then holds one row, so the query below needs no filter.
  EXPECT_EQ(finance::geraboletos(bnc(), QStringLiteral("0100/2"), QStringLiteral("0100/2"), {}), 1);
  db::RecordSet rs = key(QStringLiteral("BNC3")).query(
      QStringLiteral("SELECT SACADO, ENDERECO, CIDADE, [INSTRUCOES 1], [INSTRUCOES 2], [MORA DIARIA], MULTA, [VALOR DOC], "
                     "QUANTIDADE, [PRAÇAPG] FROM BOLETOS"));
  rs.moveFirst();
  EXPECT_EQ(rs[0].text(), QStringLiteral("ACME LTDA - 00042"));
  EXPECT_EQ(rs[1].text(), QStringLiteral("RUA DAS ACACIAS, 120, LOJA 2"));
  EXPECT_EQ(rs[2].text(), QStringLiteral("SANTOS"));
  EXPECT_EQ(rs[3].text(), QStringLiteral("Nao receber apos 30 dias"));
  EXPECT_EQ(rs[4].text(), QStringLiteral("Protestar"));
  EXPECT_NEAR(db::toDouble(rs[5].variant()), 0.033, 1e-9);
  EXPECT_NEAR(db::toDouble(rs[6].variant()), 2, 1e-9);
  EXPECT_EQ(rs[7].toMoney(), Money::fromUnits(1000));
  EXPECT_EQ(rs[8].text(), QStringLiteral("1"));
  // The place of payment is one blank, not an empty text.
  EXPECT_EQ(rs[9].text(), QStringLiteral(" "));
}

// The pending receivables, of one company when chosen; those staged are
// then printed and a second run finds none of them.
TEST_F(Boletos, PendingReceivablesAreStagedThenMarkedPrinted) {
  // Two of the six qualify: 0100/3 is printed, 0100/4 has no client, 0100/5 has no bank and 0200/1
  // is the other company's.
  EXPECT_EQ(finance::separapendentes(bnc(), Empresa), 2);
  EXPECT_EQ(encenados(), (QStringList{"0100/1", "0100/2"}));
  // Marks what BOLETOS holds, so it has to run before the next staging replaces those rows. 0100/4
  // and 0100/5 were never staged and stay unprinted.
  ASSERT_TRUE(common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("BLOQUEAR_BOLETOS1")));
  EXPECT_EQ(impressos(), (QStringList{"0100/1", "0100/2", "0100/3"}));
  // An empty company means all of them. 0100/4 and 0100/5 are still pending but cannot be staged,
  // which leaves 0200/1.
  EXPECT_EQ(finance::separapendentes(bnc(), {}), 1);
  EXPECT_EQ(encenados(), QStringList{"0200/1"});
  ASSERT_TRUE(common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("Excluir_Boletos")));
  EXPECT_TRUE(encenados().isEmpty());
}

// The rates are percentages of the document value: 2% of 1000 is 20,00 and 0.033% of it is 0,33 a
// day. A missing rate drops its clause together with the plus sign, and with neither the text is
// empty.
TEST(TextoMultaJuros, TheFineAndInterestOnTheDocumentValue) {
  const struct {
    std::optional<double> multa, mora;
    const char* texto;
  } casos[] = {
      {2, 0.033, "Após Vencimento Cobrar Multa de 20,00 + Juros de 0,33 ao Dia"},
      {2, std::nullopt, "Após Vencimento Cobrar Multa de 20,00"},
      {std::nullopt, 0.033, "Após Vencimento Cobrar Juros de 0,33 ao Dia"},
      {std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(finance::textomultajuros(Money::fromUnits(1000), c.multa, c.mora), QString::fromUtf8(c.texto)) << c.texto;
  // Rates of amounts whose products lie just under half a cent round once.
  EXPECT_EQ(finance::textomultajuros(Money::fromCents(299), std::nullopt, 0.5), QStringLiteral("Após Vencimento Cobrar Juros de 0,01 ao Dia"));
  // 0.5% of 6,99 is 0,03495, which rounds to 0,03; rounding first to 0,035 and then to cents would
  // give 0,04. Likewise 2,99 gives 0,01495 and must not become 0,02.
  EXPECT_EQ(finance::textomultajuros(Money::fromCents(699), 0.5, std::nullopt), QStringLiteral("Após Vencimento Cobrar Multa de 0,03"));
}

}  // namespace
