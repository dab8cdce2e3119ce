// The hose-test chart: the staging of the period's main-workshop orders in
// mestre4, the hoses counted, and the summary staged again and printed.

#include "charts_fixture.h"

namespace {

// Checks that the hose chart works from a staged copy of the orders and leaves the live ones
// alone. SetUp seeds three orders, of which only 000001 belongs to the main workshop and to March,
// and seven tested hoses spread over them. Generating copies the matching orders to mestre4, where
// their hoses are counted by type, and the summary repeats that copy before it opens the print
// dialog. The helpers estagiadas() and vivas() read the copy and the live table, so a test can
// compare both around a generation.
class Grafmang : public testcharts::Janelas {
 protected:
  charts::GRAFMANG* f = nullptr;

  void SetUp() override {
    Janelas::SetUp();
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
      security::declareSchema(sc);
      charts::declareSchema(sc);
    });
    testsupport::concede(QStringLiteral("GRAFMANG"));
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<testcharts::PrintDialog>(); });
    testsupport::umaordem(QStringLiteral("000001"), QStringLiteral("00007"), [](workshop::CabecalhoOrdem& o) {
      o.entrada = QStringLiteral("05/03/2024");
      o.nome = QStringLiteral("ACME EXTINTORES");
      o.chapa = QStringLiteral("ABC1234");
    });
    testsupport::finalizacaodaordem(QStringLiteral("000001"), QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
    testsupport::umaordemdasegundalinha(QStringLiteral("000002"),
                                        [](secondline::CabecalhoOrdem& o) { o.entrada = QStringLiteral("10/03/2024"); });
    testsupport::umaordem(QStringLiteral("000003"), {},
                          [](workshop::CabecalhoOrdem& o) { o.entrada = QStringLiteral("01/04/2024"); });
    // Order 000001 has four approved hoses, three of type A (15, 15 and 30) and one of type B
    // (15). M5 is its one rejected hose, which the summary test looks for.
    teste("000001", "M1", "A", 15, true);
    teste("000001", "M2", "A", 15, true);
    teste("000001", "M3", "A", 30, true);
    teste("000001", "M4", "B", 15, true);
    teste("000001", "M5", "B", 15, false);
    teste("000002", "M6", "A", 15, true);  // the second line
    teste("000003", "M7", "B", 15, true);  // after the period
  }
  // A tested hose; no record of the tests writes these rows.
  void teste(const char* ordem, const char* identificacao, const char* tipo, double comprimento, bool aprovada) {
    key(QStringLiteral("BNC5"))
        .execute(
            QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO, TIPO, [COMPRIMENTO NOMINAL], "
                           "[RESULTADO FINAL APROV]) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(ordem), QString::fromLatin1(identificacao), QString::fromLatin1(tipo), comprimento, aprovada});
  }
  void abre() {
    f = static_cast<charts::GRAFMANG*>(&h.open(QStringLiteral("GRAFMANG")));
    f->t[0]->setText(QStringLiteral("01/03/2024"));
    f->t[1]->setText(QStringLiteral("31/03/2024"));
  }
  // Joins each row's fields with a bar, so whole rows compare as strings. An empty result gives an
  // empty list, because eof() already holds after moveFirst().
  QStringList linhas(const QString& k, const QString& sql) {
    QStringList l;
    db::RecordSet rs = key(k).query(sql);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.fieldCount(); ++i) campos << rs[i].text();
      l << campos.join(u'|');
    }
    return l;
  }
  QStringList vivas() {
    // Taking every column in a fixed order means that a change to any field of a live order would
    // break the comparison with the earlier snapshot.
    return linhas(QStringLiteral("BNC4"), QStringLiteral("SELECT * FROM mestre3.[ORDEM] ORDER BY [NUMERO RETIRADA]"));
  }
  QStringList estagiadas() {
    return linhas(QStringLiteral("BNC5"), QStringLiteral("SELECT [NUMERO RETIRADA], CHAPA, [CODIGO CLIENTE], [NOME DO CLIENTE], "
                                                         "[DATA ENTRADA], [DATA APROVACAO] FROM mestre4.[ORDEM]"));
  }
};

TEST_F(Grafmang, StagesTheMainWorkshopsOrdersOfThePeriodAndCountsTheirHoses) {
  abre();
  const QStringList antes = vivas();
  QStringList barra;
  for (QAction* a : f->findChild<QMenuBar*>()->actions()) barra << a->text();
  EXPECT_EQ(barra, (QStringList{"Opções", "optvis", "&?"}));
  EXPECT_TRUE(f->ck[0]->isHidden());

  f->ver_Click();
  // Order 000002 also entered in March but belongs to the second line, and 000003 entered on
  // 01/04, so one row is staged.
  EXPECT_EQ(estagiadas(), QStringList{"000001|ABC1234|00007|ACME EXTINTORES|2024-03-05 00:00:00|2024-03-20 00:00:00"});
  // M1, M2 and M3 make the 3 of type A. Type B counts M4 alone, because M5 was rejected.
  EXPECT_EQ(f->MSChart1->modelo().rotulos, (QStringList{"A - Total: 3", "B - Total: 1"}));
  EXPECT_EQ(f->MSChart1->modelo().titulo, QStringLiteral("Gráfico de Mangueiras de 01/03/2024 à 31/03/2024 (Aprovadas) "));
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()),
            (QStringList{"Acessou ", "Gerou Grafico Mangueiras : 01/03/2024 a 31/03/2024, "}));

  // Grouping by nominal length as well splits the 3 of type A into two of 15 and one of 30.
  f->cap->setChecked(true);
  f->ver_Click();
  EXPECT_EQ(f->MSChart1->modelo().rotulos, (QStringList{"A 15 - Total: 2", "A 30 - Total: 1", "B 15 - Total: 1"}));

  // Finished in the period: the order finished on 20/03 only.
  f->opc[1]->setChecked(true);
  // The start moves to the day after the finish of 20/03, which leaves no order in the period.
  f->t[0]->setText(QStringLiteral("21/03/2024"));
  h.dialogs().expectMessage(QStringLiteral("Não Há dados neste periodo!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The copy is emptied even when nothing new qualifies, so the row of the previous generation
  // does not linger.
  EXPECT_TRUE(estagiadas().isEmpty());
  EXPECT_EQ(vivas(), antes);
}

TEST_F(Grafmang, TheSummaryStagesTheWindowsGenerationAgainAndPrintsItsHoses) {
  abre();
  // The summary depends on a period already generated in this window; without one it refuses and
  // opens no dialog.
  h.dialogs().expectMessage(QStringLiteral("Por favor Gere o gráfico Primeiro para que os dados sejam selecionados!"));
  f->resumo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  f->ver_Click();
  // Another station's generation left its own orders in the copy.
  charts::estagiamangueiras(key(QStringLiteral("BNC5")), key(QStringLiteral("BNC4")), {QDate(2024, 4, 1), QDate(2024, 4, 30)},
                            true);
  // The approval choice changes after the generation, and the summary takes it as it stands now:
  // it ends up in the selection formula as false.
  f->opt[1]->setChecked(true);
  QStringList naimpressao;
  QString texto;
  // The copy and the request are shared, so both are read while the dialog is open, the moment at
  // which a report would use them.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    naimpressao = estagiadas();
    texto = testsupport::textoimpresso(common::relatorio().nomerelatorio, common::relatorio().formulaselecao);
  });
  f->resumo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The April staging had put 000003 in the copy. Finding only 000001 shows that the summary
  // staged March again before printing.
  ASSERT_EQ(naimpressao.size(), 1);
  EXPECT_TRUE(naimpressao.first().startsWith(QStringLiteral("000001|")));
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("relatgmang"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Mangueiras"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{TESTE DE MANGUEIRA.RESULTADO FINAL APROV} = false"));

  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Mangueiras"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("M5")));
  // M4 belongs to the same staged order as M5, so it is the formula on the approval that keeps it
  // out, not the staging.
  EXPECT_FALSE(texto.contains(QStringLiteral("M4")));
  EXPECT_FALSE(texto.contains(QStringLiteral("M7")));
}

}  // namespace
