// The posts reports' requests: each of the nine mapped from its criterion
// to its template, formulas, title and slot; the null balances; the count.

#include <gtest/gtest.h>

#include "registers/post_reports_record.h"
#include "posts_fixture.h"

namespace {

using postos::Postos;
using registers::RelatorioPostos;

// Only criterio is required, so a table row names just the fields its report uses. The clivend row
// has to pass an empty nome and a zero total to reach the two dates. Texts go through fromUtf8
// because some of the values compared later carry accents.
registers::CriterioPostos C(const char* criterio, const char* nome = "", qint64 total = 0, const char* inicio = "", const char* fim = "") {
  registers::CriterioPostos c;
  c.criterio = QString::fromUtf8(criterio);
  c.nome = QString::fromUtf8(nome);
  c.total = total;
  c.inicio = QString::fromUtf8(inicio);
  c.fim = QString::fromUtf8(fim);
  return c;
}

// Table test without a database: montarelatoriopostos gets only the report and its criterion, so a
// plain TEST is enough. A new report or criterion needs just another row in casos.
TEST(PostReports, EachReportMapsItsCriterionToItsRequest) {
  struct Caso {
    RelatorioPostos r;
    registers::CriterioPostos c;
    // These are the expected values, in the order the rows fill them. This nome is the template's
    // name, while the seller's name sits in c.nome.
    const char *nome, *selecao, *selecao2, *formula1, *titulo;
  };
  // The seller's condition is repeated in each of the three OR branches because AND binds tighter
  // than OR. Stated once, it would limit one balance only, and other sellers' posts would come in
  // through the other two. The double spaces before OR belong to the expected text, as the
  // comparison is exact.
  const char* devedorC =
      "{cadastro de postos.vendedor} = '00003' AND {SALDO DEVEDOR.SALDO DEVEDOR PECAS} > 0  OR {cadastro de postos.vendedor} = "
      "'00003' AND {SALDO DEVEDOR.SALDO DEVEDOR P2} > 0  OR {cadastro de postos.vendedor} = '00003' AND {SALDO DEVEDOR.SALDO "
      "DEVEDOR} > 0";
  // The same three branches, with the region in place of the seller's code.
  const char* devedorR =
      "{cadastro de postos.REGIAO} = 'SUL' AND {SALDO DEVEDOR.SALDO DEVEDOR PECAS} > 0  OR {cadastro de postos.REGIAO} = 'SUL' "
      "AND {SALDO DEVEDOR.SALDO DEVEDOR P2} > 0  OR {cadastro de postos.REGIAO} = 'SUL' AND {SALDO DEVEDOR.SALDO DEVEDOR} > 0";
  const Caso casos[] = {
      {RelatorioPostos::relperdidos, C("D'OESTE"), "RELperd", "{CADASTRO DE POSTOS.REGIAO} = 'D''OESTE'",
       "{CADASTRO DE POSTOS.PERDIDO} = true", "", ""},
      {RelatorioPostos::devedor, C("00003", "JOSE"), "RELCDPO3", devedorC, "", "PERI = 'VENDEDOR  JOSE'", ""},
      {RelatorioPostos::devedor, C("00003"), "RELCDPO3", devedorC, "", "PERI = 'VENDEDOR '", ""},
      {RelatorioPostos::deve1, C("SUL"), "RELCDPO3", devedorR, "", "PERI = 'REGIÃO SUL'", ""},
      {RelatorioPostos::regi, C("SUL"), "RELCDPO2", "{cadastro de postos.REGIAO} = 'SUL'", "", "PERI = 'REGIÃO SUL'", ""},
      {RelatorioPostos::relpro, C("00003", "JOSE"), "RELCDPO2", "{cadastro de postos.vendedor} = '00003'", "",
       "PERI = 'VENDEDOR 00003JOSE'", ""},
      {RelatorioPostos::clientep, C("TODOS"), "RELCDPO2", "", "", "", ""},
      {RelatorioPostos::clientep, C("00012"), "RELCDPO2", "{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = '00012'", "", "", ""},
      {RelatorioPostos::preg, C("TODAS"), "RELCDPO5", "", "", "PERI = 'REGIÃO TODAS'", ""},
      {RelatorioPostos::preg, C("NORTE"), "RELCDPO5", "{cadastro de postos.regiao} = 'NORTE'", "", "PERI = 'REGIÃO NORTE'", ""},
      {RelatorioPostos::ipr, C("00003", "JOSE", 4), "RELCDPO1",
       "{cadastro de postos.vendedor} = '00003' and {CADASTRO DE POSTOS.PERDIDO} = false", "", "total = '4'", ""},
      {RelatorioPostos::clivend, C("00003", "", 0, "01/03/2026", "31/03/2026"), "relistv", "", "",
       "peri = 'Período Inicial 01/03/2026 Final 31/03/2026'", "Resumo do Período"},
  };
  for (const Caso& c : casos) {
    const registers::PedidoRelatorioPostos p = registers::montarelatoriopostos(c.r, c.c);
    // EXPECT failures do not stop the loop, so the trace has to tell which row failed. The
    // template alone would not do, since four rows share RELCDPO2.
    SCOPED_TRACE(c.nome + std::string(" ") + c.c.criterio.toStdString());
    EXPECT_EQ(p.nomerelatorio, QString::fromUtf8(c.nome));
    EXPECT_EQ(p.formulaselecao, QString::fromUtf8(c.selecao));
    EXPECT_EQ(p.formulaselecao2, QString::fromUtf8(c.selecao2));
    EXPECT_EQ(p.formula1, QString::fromUtf8(c.formula1));
    EXPECT_EQ(p.titulorelatorio, QString::fromUtf8(c.titulo));
  }
}

TEST_F(Postos, NullBalancesBecomeZeroAndTheCountSkipsLostAndUnmarkedPosts) {
  // Between them the two rows hold a NULL in each of the three balance columns: the first and
  // third for 00001, the second for 00002.
  bnc5().execute(QStringLiteral("INSERT INTO [SALDO DEVEDOR] ([CODIGO CLIENTE], [SALDO DEVEDOR], [SALDO DEVEDOR PECAS], "
                                "[SALDO DEVEDOR P2]) VALUES ('00001', NULL, 5, NULL), ('00002', -3, NULL, 2)"));
  registers::zerasaldosnulos(bnc5());
  EXPECT_EQ(db::toInteger(bnc5().scalar(QStringLiteral(
                "SELECT COUNT(*) FROM [SALDO DEVEDOR] WHERE [SALDO DEVEDOR] IS NULL OR [SALDO DEVEDOR PECAS] IS NULL "
                "OR [SALDO DEVEDOR P2] IS NULL"))),
            0);
  // The -3 shows that only NULLs are replaced: a negative balance stays as it was.
  EXPECT_EQ(db::toMoney(bnc5().scalar(QStringLiteral("SELECT [SALDO DEVEDOR] FROM [SALDO DEVEDOR] WHERE [CODIGO CLIENTE] = '00002'"))),
            db::Money::fromUnits(-3));

  // Three posts of the same seller differ only in their lost mark: 00001 keeps the record's
  // default, 00002 is lost, and 00004 gets a NULL below.
  postos::umposto(QStringLiteral("00001"), QStringLiteral("A"), [](registers::FichaPosto& f) { f.vendedor = QStringLiteral("00003"); });
  postos::umposto(QStringLiteral("00002"), QStringLiteral("B"), [](registers::FichaPosto& f) {
    f.vendedor = QStringLiteral("00003");
    f.perdido = true;
  });
  postos::umposto(QStringLiteral("00004"), QStringLiteral("C"), [](registers::FichaPosto& f) { f.vendedor = QStringLiteral("00003"); });
  // Written by SQL after the save, so the mark is NULL whatever the record stored.
  bnc5().execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET PERDIDO = NULL WHERE [CODIGO DO CLIENTE] = '00004'"));
  // Of the three, 00001 alone counts: true and NULL are both left out. A seller without posts
  // gives 0.
  EXPECT_EQ(registers::postosativosdovendedor(bnc5(), QStringLiteral("00003")), 1);
  EXPECT_EQ(registers::postosativosdovendedor(bnc5(), QStringLiteral("00009")), 0);
}

}  // namespace
