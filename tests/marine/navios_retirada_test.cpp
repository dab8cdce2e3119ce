// The ship register inside the main window's area, as a new user goes
// through it: a ship saved, a liferaft registered for it, a withdrawal
// order made, filled and printed through the print dialog's preview, and
// the register closed afterwards.

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "core/startup_state.h"
#include "marine/balsasemnavios.h"
#include "marine/forms.h"
#include "marine/navios/navios.h"
#include "marine_fixture.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "reports/forms.h"
#include "reports/nrelatorios/nrelatorios.h"
#include "reports/schema.h"
#include "sales/schema.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

// A client's name of the register's full length would not fit one line.
const QString kCliente = QStringLiteral("COMPANHIA BRASILEIRA DE NAVEGACAO COSTEIRA E SERVICOS MARITIMOS DAS PALMEIRAS");

class Retirada : public testmarine::Marinha {
 protected:
  FormHarness h;
  report::ScriptedPrinting impressoras;
  std::unique_ptr<QMdiArea> area;
  marine::Navios* f = nullptr;
  QString titulo;  // the preview's caption
  QString texto;   // the text of the previewed order

  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
      sales::declareSchema(s);
      reports::declareSchema(s);
    });
    // The order's print stages its client in these copies.
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("CADASTRO DE CLIENTES")},
                                       {QStringLiteral("mestre3"), QStringLiteral("CADASTRO DE CLIENTES")}});
    workshop::registerProcedures(db::procedures());
    marine::registerForms(ui::forms());
    reports::registerForms(ui::forms());
    testsupport::umcliente(QStringLiteral("00123"), kCliente);
    testsupport::umservico(QStringLiteral("10100"), QStringLiteral("BALSA 20P"), [](registers::FichaServico& s) {
      s.tipo = QStringLiteral("BAL");
      s.capacidade = QStringLiteral("20");
    });
    testsupport::concede(QStringLiteral("Navios"), testsupport::Concessao());
    security::direitos() = {true, true, true, true, true};
    h.clock().setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    core::startup().pastadados = h.dataFolder() + u'/';
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    impressoras.printers = {{QStringLiteral("Escritorio"), QStringLiteral("ipp://10.0.0.5/printers/x")}};
    impressoras.defaultName = QStringLiteral("Escritorio");
    report::setPrinting(&impressoras);
    // Free forms open as child windows of an area, as in the main window.
    area = std::make_unique<QMdiArea>();
    area->resize(1366, 700);
    ui::forms().setFreeFormHost([a = area.get()](ui::FormBase& form) {
      QMdiSubWindow* sub = nullptr;
      for (QMdiSubWindow* w : a->subWindowList())
        if (w->widget() == &form) sub = w;
      if (!sub) sub = a->addSubWindow(&form);
      sub->show();
      a->setActiveSubWindow(sub);
    });
    area->show();
    f = static_cast<marine::Navios*>(&h.open(QStringLiteral("Navios")));
  }

  void sai(QLineEdit* t, const QString& valor) {
    t->setText(valor);
    t->setFocus();
    h.leave();
  }

  // A new ship saved, a liferaft registered for it, an order made for it
  // with its dates and one line, and the order previewed.
  void percurso() {
    sai(f->Text1[0], QStringLiteral("AURORA"));
    sai(f->Text1[7], QStringLiteral("123"));
    sai(f->Text1[1], QStringLiteral("SANTOS"));
    f->Command1_Click();
    h.dialogs().expectModal(QStringLiteral("Balsasemnavios")).then([](ui::FormBase& d) {
      auto& b = static_cast<marine::Balsasemnavios&>(d);
      b.Text6->setText(QStringLiteral("RFD"));
      b.Text1->setText(QStringLiteral("SERIE-A1"));
      b.MaskedEdit1->setText(QStringLiteral("1"));
      b.Command1_Click();
      b.closeForm();
    });
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    h.settle();
    QTest::mouseClick(f->CommandXPFree12, Qt::LeftButton);
    h.dialogs().expectQuestion(QStringLiteral("Confirma Abertura de Nova Or??")).answer(ui::vbYes);
    QTest::mouseClick(f->CommandXPFree5, Qt::LeftButton);
    sai(f->Text4[4], QStringLiteral("01/03/2024"));  // "Emissão:"
    sai(f->Text4[3], QStringLiteral("05/03/2024"));  // "Data Retirada:"
    QTest::mouseClick(f->CommandXPFree7, Qt::LeftButton);
    sai(f->Text4[10], QStringLiteral("10100"));
    f->M->setText(QStringLiteral("2"));
    QTest::mouseClick(f->CommandXPFree6, Qt::LeftButton);
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase& d) {
      auto& n = static_cast<reports::Nrelatorios&>(d);
      n.opt[0]->setChecked(true);
      n.CommandXPFree1_Click();
      ASSERT_TRUE(n.emvisualizacao());
      titulo = n.windowTitle();
      const QString pdf = h.dataFolder() + QStringLiteral("/ordem.pdf");
      report::writePdf(n.CRViewer1->document(), pdf);
      texto = pdftools::text(pdf);
      QTest::mouseClick(n.fechar, Qt::LeftButton);
    });
    // The panel names the whole client, wrapped within its place.
    EXPECT_EQ(f->Label8->text(), kCliente);
    EXPECT_GE(f->Label8->height(), f->Label8->heightForWidth(f->Label8->width()));
    QTest::mouseClick(f->CommandXPFree3, Qt::LeftButton);
    h.settle();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
};

TEST_F(Retirada, TheOrderPrintsItsShipItsWholeClientAndEachDateUnderItsCaption) {
  percurso();
  EXPECT_EQ(titulo, QStringLiteral("Ordem de Retirada-ORDERETNAVE.rpt"));
  // The order belongs to the ship just saved.
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT NAVIO FROM ORDEM")).toInt(),
            valor(QStringLiteral("SELECT [numero navio] FROM [NAVIOS DE CLIENTES]")).toInt());
  for (const char* padrao :
       {"Emissão:\\s+01/03/2024", "Data Retirada:\\s+05/03/2024", "Navio/ Ship: AURORA", "Porto: SANTOS", "10100\\s+BALSA 20P"}) {
    SCOPED_TRACE(padrao);
    EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(padrao)))) << texto.toStdString();
  }
  EXPECT_TRUE(texto.simplified().contains(kCliente)) << texto.toStdString();

  // The saved ship keeps its Numero box empty and its list of liferafts as
  // it was until the ship is loaded from the list, which lists its raft.
  EXPECT_TRUE(f->Text2->text().isEmpty());
  EXPECT_EQ(f->balsas->recordset().count(), 0);
  f->Table1->setCurrentIndex(f->Table1->model()->index(0, 2));
  f->Table1_DblClick();
  EXPECT_EQ(f->Text2->text(), valor(QStringLiteral("SELECT [numero navio] FROM [NAVIOS DE CLIENTES]")).toString());
  ASSERT_EQ(f->balsas->recordset().count(), 1);
  EXPECT_EQ(f->balsas->recordset()["numero balsa"].text(), QStringLiteral("SERIE-A1"));
}

TEST_F(Retirada, TheRegisterClosesWithF12AfterThePrintAndLeavesNoEmptyFrame) {
  percurso();
  QTest::mouseClick(f->CommandXPFree4, Qt::LeftButton);  // "Fechar"
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  // The window comes back to the front after the preview, as the window
  // manager brings it.
  area->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
  QTest::mouseClick(f->Text1[0], Qt::LeftButton);
  h.settle();
  h.pressKey(Qt::Key_F12);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("Navios")), nullptr);
  for (QMdiSubWindow* w : area->subWindowList()) EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
}

}  // namespace
