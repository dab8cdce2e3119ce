// The production summaries and the unfinished-orders report: the
// procedures staged with the period and the templates printed.

#include "charts_fixture.h"

namespace {

// Follows the production reports from the window's choices to the printed text. A report takes its
// period from date boxes or from the DATAINC dialog, stages rows through recorded procedures,
// fills the shared report request and opens Nrelatorios. The helpers periodo() and imprime()
// script those two dialogs and must be queued before the action that opens them. The tests then
// compare chamadas for what was staged, the request for the template and selection, and impresso
// for what reached the page.
class Resumos : public testcharts::Producao {
 protected:
  std::shared_ptr<QStringList> chamadas = std::make_shared<QStringList>();
  QString impresso;

  void SetUp() override {
    testcharts::Producao::SetUp();
    // This is the table the unfinished-orders report fills and prints from, kept apart from the
    // live ORDEM read through BNC4.
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("ORDEM")}});
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      charts::declareSchema(sc);
    });
    charts::registerProcedures(db::procedures());
    // The recorder is set after the procedures are registered. The reports still print real rows,
    // so the procedures run as well as being noted.
    testsupport::gravachamadas({{"mestre3", "ANEXA_QUANTIDADE_DE_PRODUCAO"},
                                {"mestre3", "ANEXA_QUANTIDADE_DE_PRODUCAO1"},
                                {"mestre3", "excluir_duplicados"},
                                {"mestre3", "ANEXAR_DUPLICADOS1"},
                                {"mestre3", "EXCLUI_ORDENS"},
                                {"mestre3", "ENVIA_PARA_ORDENS"}},
                               chamadas);
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<testcharts::PrintDialog>(); });
  }
  // The print dialog renders the request as it stands when it opens.
  void imprime() {
    // Rendering happens inside the callback because the request is shared and the next report
    // overwrites it. One call serves one print, and impresso keeps the latest text.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      impresso = testsupport::textoimpresso(common::relatorio().nomerelatorio, common::relatorio().formulaselecao);
    });
  }
  void periodo(const char* de, const char* ate) {
    // The two dates are captured as pointers and used only when the dialog opens, so callers must
    // pass text that lives until then, such as literals.
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([de, ate](ui::FormBase& d) {
      auto& p = static_cast<common::DATAINC&>(d);
      p.Text1->setText(QString::fromLatin1(de));
      p.Text2->setText(QString::fromLatin1(ate));
      p.CommandXPFree1->click();
    });
  }
};

TEST_F(Resumos, ThePanelSummaryStagesTheMainWorkshopsCountsAndPrintsByClientOrByType) {
  abre("grafic");
  auto* g = static_cast<charts::grafic*>(f);
  EXPECT_TRUE(g->vbActiveContainer1->isHidden());
  g->resumo->trigger();
  EXPECT_FALSE(g->vbActiveContainer1->isHidden());
  // The panel has its own pair of date boxes, already filled when it appears, so the summary can
  // be printed without typing a period.
  EXPECT_EQ(g->t[2]->text(), QStringLiteral("01/03/2024"));
  EXPECT_EQ(g->t[3]->text(), QStringLiteral("31/03/2024"));

  struct Caso {
    const char* nome;
    bool separado;
    const char* modelo;
    QStringList contem;
  };
  const Caso casos[] = {
      {"by type", false, "resumo1", {"Resumo da Produção por Tipo e Capacidade", "Total de equipamentos"}},
      {"by client and order", true, "resumo", {"Resumo da Produção por Cliente e por OS", "OS: 000001", "OS: 000002"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Cleared on each pass, so the comparison below sees the calls of this case alone.
    chamadas->clear();
    g->CheckboxXPFree1->setChecked(c.separado);
    imprime();
    g->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Both cases stage exactly the same data; separating by client changes only the template that
    // prints it.
    EXPECT_EQ(*chamadas, QStringList{"ANEXA_QUANTIDADE_DE_PRODUCAO@BNC4(2024-03-01 00:00:00,2024-03-31 00:00:00,True)"});
    EXPECT_EQ(common::relatorio().nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Relatório de Resumo"));
    for (const QString& t : c.contem) EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(QStringLiteral("000003")));  // the second line's order
  }
  // Printing closes the panel, so the presses further down call the handler directly.
  EXPECT_TRUE(g->vbActiveContainer1->isHidden());
  // The approved units of the main workshop's orders 000001 and 000002 of the period.
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT SUM(TOTAL) FROM [QUANTIDADE DE PRODUCAO]")).toInt(), 6);

  // The panel's own pair opens unchosen and does not set the approval:
  // choosing its "Reprovados" still stages the approved units.
  EXPECT_EQ(g->opt[2]->text(), QStringLiteral("Reprovados"));
  EXPECT_EQ(g->opt[3]->text(), QStringLiteral("Aprovados"));
  EXPECT_FALSE(g->opt[2]->isChecked() || g->opt[3]->isChecked());
  EXPECT_TRUE(g->opt[0]->isChecked());
  g->opt[2]->setChecked(true);
  EXPECT_TRUE(g->opt[0]->isChecked());
  EXPECT_TRUE(g->Option1[0]->isChecked());  // the pairs choose apart
  chamadas->clear();
  imprime();
  g->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(*chamadas, QStringList{"ANEXA_QUANTIDADE_DE_PRODUCAO@BNC4(2024-03-01 00:00:00,2024-03-31 00:00:00,True)"});

  // Finished, and one date only: the period is asked; leaving it stages nothing.
  chamadas->clear();
  // Choosing the finished orders switches the staging to the procedure whose name ends in 1, with
  // the same three arguments.
  g->Option1[1]->setChecked(true);
  g->t[3]->clear();
  // No script is attached, so the dialog closes without a period and the summary stops before
  // staging.
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  g->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas->isEmpty());
  // Queued in the order the dialogs open: first the period, then the print.
  periodo("01/03/2024", "31/03/2024");
  imprime();
  g->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(*chamadas, QStringList{"ANEXA_QUANTIDADE_DE_PRODUCAO1@BNC4(2024-03-01 00:00:00,2024-03-31 00:00:00,True)"});
}

TEST_F(Resumos, TheUnfinishedOrdersReportStagesBothLinesOnceAndSelectsThePeriodsEntries) {
  abre("grafic");
  auto* g = static_cast<charts::grafic*>(f);
  // A snapshot of the live orders taken before the report runs, sorted so that it can be compared
  // row by row at the end.
  const QStringList vivas = [&] {
    QStringList l;
    db::RecordSet rs =
        key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT [NUMERO RETIRADA], [DATA ENTRADA] FROM ORDEM ORDER BY 1"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u'|' + rs[1].text();
    return l;
  }();
  g->t[0]->setText(QStringLiteral("05/03/2024"));
  imprime();
  g->t[1]->setText(QStringLiteral("31/03/2024"));
  g->nfinal_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The duplicates are cleared and rebuilt first, then the copied orders are emptied and filled.
  // None of the four calls receives the period, which is applied later by the selection formula.
  EXPECT_EQ(*chamadas, (QStringList{"excluir_duplicados@BNC4()", "ANEXAR_DUPLICADOS1@BNC4()", "EXCLUI_ORDENS@BNC4()",
                                    "ENVIA_PARA_ORDENS@BNC4()"}));
  // The formula writes dates as year, month and day without leading zeros, so 05/03/2024 becomes
  // 2024,3,5. The last condition keeps the orders that have no exit date.
  EXPECT_EQ(common::relatorio().formulaselecao,
            QStringLiteral("{ORDEM.DATA ENTRADA} >= Date (2024,3,5) AND {ORDEM.DATA ENTRADA} <= Date (2024,3,31) AND "
                           "isnull({ORDEM.DATA SAIDA})"));
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("nfinaliz"));
  EXPECT_TRUE(common::relatorio().titulorelatorio.isEmpty());
  for (const char* ordem : {"000001", "000002", "000003"}) EXPECT_TRUE(impresso.contains(QString::fromLatin1(ordem))) << ordem;
  EXPECT_TRUE(impresso.contains(QStringLiteral("P1")));
  // Four orders are in the copy because the staging takes no period; the formula narrows them when
  // the report is rendered.
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 4);
  // The live orders are read, never written.
  QStringList depois;
  db::RecordSet rs =
      key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT [NUMERO RETIRADA], [DATA ENTRADA] FROM ORDEM ORDER BY 1"));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) depois << rs[0].text() + u'|' + rs[1].text();
  EXPECT_EQ(depois, vivas);

  // One date only: the period is asked; leaving it empties both boxes.
  chamadas->clear();
  g->t[1]->clear();
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida Digite a Data no Campo Inicial!"));
  g->nfinal_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas->isEmpty());
  // The start box still held a valid date, but leaving the dialog clears it too, and the focus
  // returns there for a fresh entry.
  EXPECT_EQ(g->t[0]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
}

TEST_F(Resumos, TheIndustrialSummaryAsksThePeriodEveryTime) {
  abre("grafico");
  auto* g = static_cast<charts::grafico*>(f);
  // These two choices decide the call checked below: finished orders select the procedure ending
  // in 1, and rejected units pass False as its last argument.
  g->opc[1]->setChecked(true);
  g->opt[1]->setChecked(true);
  // February is given on purpose while the window's boxes hold March, so the staged dates show
  // which of the two was used.
  periodo("01/02/2024", "29/02/2024");
  imprime();
  g->resumo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(*chamadas, QStringList{"ANEXA_QUANTIDADE_DE_PRODUCAO1@BNC4(2024-02-01 00:00:00,2024-02-29 00:00:00,False)"});
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("resumo"));
  EXPECT_EQ(g->t[0]->text(), QStringLiteral("01/03/2024"));  // the window's boxes untouched
}

}  // namespace
