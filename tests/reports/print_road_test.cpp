#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "mail/forms.h"
#include "mail/frmmain.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "reports/forms.h"
#include "reports/nrelatorios/nrelatorios.h"
#include "reports/print_state.h"
#include "reports/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

using db::ColumnType;
using reports::Nrelatorios;

class PrintRoad : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      security::declareSchema(s);
      reports::declareSchema(s);
      s.table(QStringLiteral("mestre2"), QStringLiteral("VENDAS AMOSTRA"))
          .col(QStringLiteral("GRUPO"), ColumnType::Text, 20)
          .col(QStringLiteral("PRODUTO"), ColumnType::Text, 60)
          .col(QStringLiteral("QTD"), ColumnType::Int32)
          .col(QStringLiteral("VALOR"), ColumnType::Money)
          .col(QStringLiteral("DATA"), ColumnType::DateTime);
    });
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES")}});
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME EXTINTORES"));
    for (int i = 0; i < 4; ++i)
      key(QStringLiteral("BNC3"))
          .execute(QStringLiteral("INSERT INTO [VENDAS AMOSTRA] (GRUPO, PRODUTO, QTD, VALOR, DATA) VALUES (?, ?, 1, ?, ?)"),
                   {i < 2 ? QStringLiteral("A") : QStringLiteral("B"), QStringLiteral("Carga %1").arg(i),
                    QVariant::fromValue(db::Money::fromUnits(10)), QDateTime(QDate(2024, 5, 1 + i), QTime(8, 0))});
    core::startup().pastadados = data.path() + u'/';
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::direitos().podeimprimir = true;
    printers.printers = {{QStringLiteral("Escritorio"), QStringLiteral("ipp://10.0.0.5/printers/x")},
                         {QStringLiteral("Balcao"), QStringLiteral("usb://HP/LaserJet")}};
    printers.defaultName = QStringLiteral("Balcao");
    report::setPrinting(&printers);
    reports::registerForms(ui::forms());
    mail::registerForms(ui::forms());
    caller = new ui::FormBase(QStringLiteral("avulsos2"));
    caller->setWindowTitle(QStringLiteral("Orçamentos"));
    harness.open(caller);
  }

  void request(const QString& name, const QString& title = QStringLiteral("Relação de Vendas")) {
    common::limparelatorio();
    common::relatorio().nomerelatorio = name;
    common::relatorio().titulorelatorio = title;
  }

  // Opens the dialog through the print entry and plays the user's part.
  void print(const std::function<void(Nrelatorios&)>& user) {
    harness.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase& f) {
      user(static_cast<Nrelatorios&>(f));
    });
    core::imprimerelatorio();
  }

  static void choose(Nrelatorios& d, int destino, const QString& copias = QStringLiteral("1")) {
    d.opt[destino]->setChecked(true);
    d.copm->setCurrentItem(d.copm->findItems(copias, Qt::MatchExactly).first());
  }

  db::RecordSet settings() { return key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT * FROM relatorios")); }
  db::RecordSet audit() { return key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos")); }

  void writeTemplate(const QString& name, const QByteArray& xml) {
    QFile f(data.filePath(name + QStringLiteral(".xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
  }

  FormHarness harness;
  QTemporaryDir data;
  report::ScriptedPrinting printers;
  ui::FormBase* caller = nullptr;
};

}  // namespace

TEST_F(PrintRoad, PrintingRemembersTheChoicesPassesTheCopiesAndWritesTheAudit) {
  request(QStringLiteral("amostra_lista"));
  common::relatorio().formula1 = QStringLiteral("nome = 'ACME Extintores'");
  common::relatorio().nomeexportacao = QStringLiteral("Nf_12/3");
  harness.clock().setNow(QDateTime(QDate(2024, 6, 3), QTime(10, 15, 30)));
  bool closedByMouse = false;
  print([&](Nrelatorios& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione a Impressora"));
    // Every printer is listed; the run's printer (the system's default until one is chosen) is marked.
    ASSERT_EQ(d.listdocs->count(), 2);
    EXPECT_EQ(d.indiceimpressora, 2);
    EXPECT_EQ(ui::ListView::iconKeyOf(d.listdocs->item(0)), QStringLiteral("e"));
    EXPECT_EQ(ui::ListView::iconKeyOf(d.listdocs->item(1)), QStringLiteral("d"));
    EXPECT_EQ(ui::ListView::keyOf(d.listdocs->item(1)), QStringLiteral("A2"));
    // A double click directs this program's prints to the printer.
    d.listdocs->setCurrentItem(d.listdocs->item(0));
    d.listdocs_ItemClick();
    d.listdocs_DblClick();
    EXPECT_EQ(ui::shell().runPrinter(), QStringLiteral("Escritorio"));
    EXPECT_EQ(ui::ListView::iconKeyOf(d.listdocs->item(0)), QStringLiteral("f"));
    choose(d, 1, QStringLiteral("3"));
    d.Combo1->setCurrentIndex(4);
    d.Option2->setChecked(true);
    d.CommandXPFree1_Click();
    EXPECT_EQ(reports::impressao().relatorioimpresso, 1);
    // The next mouse movement over the dialog closes it.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d.gr, &move);
    closedByMouse = !d.isLoaded();
  });
  EXPECT_TRUE(closedByMouse);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("Nrelatorios")), nullptr);
  // The printer chosen held for that dialog only.
  EXPECT_EQ(ui::shell().runPrinter(), QString());

  ASSERT_EQ(printers.jobs.size(), 1);
  EXPECT_EQ(printers.jobs[0].job.printer, QStringLiteral("Escritorio"));
  EXPECT_EQ(printers.jobs[0].job.copies, 3);  // the copies chosen reach the printer
  EXPECT_TRUE(printers.jobs[0].firstPageText.contains(QLatin1String("ACME Extintores")));

  db::RecordSet s = settings();
  ASSERT_EQ(s.count(), 1);
  EXPECT_EQ(s["usuario"].text(), QStringLiteral("ANA"));
  EXPECT_EQ(s["relatorio"].text(), QStringLiteral("amostra_lista.rpt"));
  EXPECT_EQ(s["copias"].text(), QStringLiteral("3"));
  EXPECT_EQ(s["folha"].text(), QStringLiteral("A4, 210 x 297 milímetros"));
  EXPECT_EQ(s["orientacao"].toInt(), 2);
  EXPECT_EQ(s["destino"].toInt(), 2);

  db::RecordSet a = audit();
  ASSERT_EQ(a.count(), 1);
  EXPECT_EQ(a["usuario"].text(), QStringLiteral("ANA"));
  EXPECT_EQ(a["acao"].text(), QStringLiteral("Imprimiu , 03/06/2024 10:15:30 amostra_lista.rpt"));
  EXPECT_EQ(a["formulario"].text(), QStringLiteral("Orçamentos"));
  EXPECT_EQ(a["com senha"].text(), QStringLiteral("False"));

  // The request keeps its texts but the export name; the export path stays in its folder.
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("amostra_lista.rpt"));
  EXPECT_TRUE(common::relatorio().nomeexportacao.isEmpty());
  EXPECT_EQ(common::relatorio().arquivorelatorio, data.path() + QStringLiteral("/documentos/relatorios/Nf_12_3.PDF"));

  // The next opening presets what this user chose for this template.
  request(QStringLiteral("amostra_lista"));
  print([&](Nrelatorios& d) {
    d.Form_Activate();
    EXPECT_EQ(d.copm->currentItem()->text(), QStringLiteral("3"));
    EXPECT_EQ(d.Combo1->currentIndex(), 4);
    EXPECT_TRUE(d.Option2->isChecked());
    EXPECT_TRUE(d.opt[1]->isChecked());
    d.CommandXPFree2_Click();  // Cancelar: nothing printed
  });
  EXPECT_EQ(printers.jobs.size(), 1);
  EXPECT_EQ(audit().count(), 1);
}

// Until the user has chosen an orientation for a template, the dialog
// proposes the template's own, so a report laid out across the page is not
// printed cut at its edge; the user's choice then holds.
TEST_F(PrintRoad, TheOrientationIsTheTemplatesOwnUntilTheUserChoosesOne) {
  const QByteArray corpo = "<reportHeader height=\"10\"><text x=\"0\" y=\"0\" w=\"50\" h=\"5\">Folha</text></reportHeader></report>";
  writeTemplate(QStringLiteral("largo"), "<report><page paper=\"A4\" orientation=\"landscape\"/>" + corpo);
  writeTemplate(QStringLiteral("alto"), "<report><page paper=\"A4\" orientation=\"portrait\"/>" + corpo);
  const auto proposta = [&](const QString& nome, bool imprimeretrato) {
    request(nome);
    bool paisagem = false;
    print([&](Nrelatorios& d) {
      d.Form_Activate();
      paisagem = d.Option2->isChecked();
      if (!imprimeretrato) return d.CommandXPFree2_Click();
      d.Option1->setChecked(true);
      choose(d, 1);
      d.CommandXPFree1_Click();
    });
    return paisagem;
  };
  EXPECT_FALSE(proposta(QStringLiteral("alto"), false));
  EXPECT_TRUE(proposta(QStringLiteral("largo"), true));
  EXPECT_FALSE(proposta(QStringLiteral("largo"), false));  // the portrait this user chose
}

TEST_F(PrintRoad, ARefusedPrintRightWritesNothing) {
  security::direitos().podeimprimir = false;
  request(QStringLiteral("amostra_lista"));
  print([&](Nrelatorios& d) {
    harness.dialogs().expectMessage(QStringLiteral("Você não esta Autorizado a Imprimir!"));
    harness.dialogs().expectMessage(QStringLiteral("Relatório Cancelado!"));
    choose(d, 1);
    d.CommandXPFree1_Click();
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(reports::impressao().relatorioimpresso, 0);
    d.CommandXPFree2_Click();
  });
  EXPECT_EQ(settings().count(), 0);
  EXPECT_EQ(audit().count(), 0);
  EXPECT_TRUE(printers.jobs.isEmpty());
}

TEST_F(PrintRoad, AMissingTemplateIsSaidClearlyAfterTheChoicesAreKept) {
  request(QStringLiteral("semmodelo"));  // a name no template carries
  print([&](Nrelatorios& d) {
    harness.dialogs().expectMessage(QStringLiteral("Não Esta na Pasta!"), ui::ScriptedDialogs::Contains);
    choose(d, 1);
    d.CommandXPFree1_Click();
    d.CommandXPFree2_Click();
  });
  EXPECT_TRUE(harness.dialogs().messages().last().contains(QStringLiteral("Modelo de relatório não encontrado")));
  EXPECT_EQ(settings().count(), 1);
  EXPECT_EQ(audit().count(), 0);
  EXPECT_TRUE(printers.jobs.isEmpty());
}

TEST_F(PrintRoad, LetterheadAndSlotGroupsFollowTheTemplateName) {
  // Each formula field prints as "[name=value]", so the page shows which were applied.
  QByteArray fields;
  QByteArray items;
  int y = 0;
  for (const char* n : {"nome", "fantasia", "endere", "numero", "bairro", "cidade", "cep", "cgc", "ie", "uf", "im", "email",
                        "telefone", "fax", "inmetro", "quant", "troca", "vendas"}) {
    fields += QByteArray("<formula name=\"") + n + "\">'-'</formula>";
    items += QByteArray("<field x=\"0\" y=\"") + QByteArray::number(y) + "\" w=\"150\" h=\"5\" expr=\"'[" + n + "=' &amp; {@" +
             n + "} &amp; ']'\"/>";
    y += 5;
  }
  const QByteArray xml = "<report>" + fields + "<reportHeader height=\"100\">" + items + "</reportHeader></report>";
  writeTemplate(QStringLiteral("danfe"), xml);
  writeTemplate(QStringLiteral("comprodu"), xml);
  writeTemplate(QStringLiteral("listado"), xml);
  common::ReportRequest& r = common::relatorio();
  r.formulanome = QStringLiteral("nome = ' ACME '");
  r.formulauf = QStringLiteral("uf = 'SP'");
  r.formulainmetro = QStringLiteral("inmetro = '123'");
  r.formulaemail = QStringLiteral("email = 'a@b.com'");
  r.formulanumero = QStringLiteral("numero = '45'");
  r.listarelatorios = {QString(), QStringLiteral("LISTADO.rpt"), QStringLiteral("outro.rpt")};
  common::empresa().numeroempresas = 2;
  common::empresa().cnpjempresa = QStringLiteral("12.345.678/0001-99");

  const auto printed = [&](const QString& name) {
    request(name);
    r.formula1 = QStringLiteral("quant =0");
    r.formula4 = QStringLiteral("troca =1");
    r.formula2 = QStringLiteral("vendas = {T.X}");  // not a literal: skipped
    print([&](Nrelatorios& d) {
      choose(d, 1);
      d.CommandXPFree1_Click();
    });
    return printers.jobs.isEmpty() ? QString() : printers.jobs.takeLast().firstPageText;
  };
  const QString danfe = printed(QStringLiteral("danfe"));
  EXPECT_TRUE(danfe.contains(QLatin1String("[nome= ACME ]")));
  EXPECT_TRUE(danfe.contains(QLatin1String("[uf=SP]")) && danfe.contains(QLatin1String("[numero=45]")));
  EXPECT_TRUE(danfe.contains(QLatin1String("[inmetro=-]")));
  EXPECT_TRUE(danfe.contains(QLatin1String("[quant=0]")) && danfe.contains(QLatin1String("[troca=1]")));
  EXPECT_TRUE(danfe.contains(QLatin1String("[vendas=-]")));
  // With two companies the fiscal template is used in a copy of its own, kept for later prints.
  EXPECT_TRUE(QFileInfo::exists(data.filePath(QStringLiteral("danfe12345678000199.xml"))));
  EXPECT_EQ(settings()["relatorio"].text(), QStringLiteral("danfe12345678000199.RPT"));

  const QString second = printed(QStringLiteral("comprodu"));
  EXPECT_TRUE(second.contains(QLatin1String("[troca=1]")) && second.contains(QLatin1String("[nome=-]")));

  const QString listed = printed(QStringLiteral("listado"));
  EXPECT_TRUE(listed.contains(QLatin1String("[nome= ACME ]")));
  EXPECT_TRUE(listed.contains(QLatin1String("[inmetro=123]")) && listed.contains(QLatin1String("[email=a@b.com]")));
  // The whole address, but not the municipal registration.
  EXPECT_TRUE(listed.contains(QLatin1String("[uf=SP]")) && listed.contains(QLatin1String("[numero=45]")));
  EXPECT_TRUE(listed.contains(QLatin1String("[im=-]")));
  EXPECT_TRUE(listed.contains(QLatin1String("[troca=-]")) && listed.contains(QLatin1String("[quant=0]")));
}

TEST_F(PrintRoad, OutputErrorsCloseTheDialogWithoutAnAuditRow) {
  // No printer to print on.
  printers.printers.clear();
  printers.defaultName.clear();
  common::relatorio().formulaemail = QStringLiteral("email = 'a@b.com'");
  request(QStringLiteral("amostra_lista"));
  print([&](Nrelatorios& d) {
    harness.dialogs().expectQuestion(QStringLiteral("Ocorreu o Erro: 20526"), ui::ScriptedDialogs::Contains);
    harness.dialogs().expectQuestion(QStringLiteral("Na linha 3430"), ui::ScriptedDialogs::Contains);
    choose(d, 1);
    d.CommandXPFree1_Click();
    EXPECT_FALSE(d.isLoaded());
  });
  EXPECT_TRUE(common::relatorio().nomerelatorio.isEmpty());
  EXPECT_EQ(common::relatorio().formulaemail, QStringLiteral("email = 'a@b.com'"));  // the letterhead is not lost
  EXPECT_EQ(audit().count(), 0);

  // A selection formula that does not parse is the run's general error.
  request(QStringLiteral("amostra_lista"));
  common::relatorio().formulaselecao = QStringLiteral("{VENDAS AMOSTRA.GRUPO} = 'A");
  print([&](Nrelatorios& d) {
    harness.dialogs().expectQuestion(QStringLiteral("Ocorreu o Erro: 20515"), ui::ScriptedDialogs::Contains);
    harness.dialogs().expectQuestion(QStringLiteral("Na linha 3330"), ui::ScriptedDialogs::Contains);
    choose(d, 0);
    d.CommandXPFree1_Click();
  });
  EXPECT_EQ(audit().count(), 0);
}

TEST_F(PrintRoad, ThePreviewClosesWithItsOwnButtonOrEsc) {
  for (bool tecla : {false, true}) {
    SCOPED_TRACE(tecla ? "Esc" : "Fechar");
    request(QStringLiteral("amostra_lista"), QStringLiteral("Vendas"));
    print([&](Nrelatorios& d) {
      choose(d, 0);
      d.CommandXPFree1_Click();
      ASSERT_TRUE(d.emvisualizacao());
      if (tecla) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(d.CRViewer1, Qt::Key_Escape);
      } else {
        QTest::mouseClick(d.fechar, Qt::LeftButton);
      }
      EXPECT_FALSE(d.isLoaded());
    });
  }
}

TEST_F(PrintRoad, ThePreviewIsCaptionedWithTheRequestsTitleOrElseTheTemplatesOwn) {
  const std::pair<QString, QString> casos[] = {{QStringLiteral("Vendas"), QStringLiteral("Vendas-amostra_lista.rpt")},
                                               {QString(), QStringLiteral("Relação de Vendas-amostra_lista.rpt")}};
  for (const auto& [titulo, legenda] : casos) {
    SCOPED_TRACE(titulo.toStdString());
    request(QStringLiteral("amostra_lista"), titulo);
    print([&](Nrelatorios& d) {
      choose(d, 0);
      d.CommandXPFree1_Click();
      ASSERT_TRUE(d.emvisualizacao());
      EXPECT_EQ(d.windowTitle(), legenda);
      d.closeForm();
    });
  }
}

TEST_F(PrintRoad, PreviewExportsToPdfAndWordAndMailsTheReport) {
  request(QStringLiteral("amostra_lista"), QStringLiteral("Vendas"));
  db::sharedRecordSet(QStringLiteral("rsclientes"))
      .open(key(QStringLiteral("BNC")), QStringLiteral("SELECT [CODIGO DO CLIENTE], CLIENTE FROM [CADASTRO DE CLIENTES]"));
  common::relatorio().formulaselecao = QStringLiteral("{VENDAS AMOSTRA.GRUPO} = 'B'");
  const QString folder = data.path() + QStringLiteral("/documentos/relatorios/");
  print([&](Nrelatorios& d) {
    harness.dialogs().expectQuestion(QStringLiteral("Arquivo Criado com sucesso!!"));
    harness.dialogs()
        .expectQuestion(QStringLiteral("Deseja Ver o arquivo!! Em : ") + folder + QStringLiteral("amostra_lista.DOC"))
        .answer(ui::vbNo);
    harness.dialogs().expectQuestion(QStringLiteral("Arquivo Criado com sucesso!!"));
    harness.dialogs()
        .expectQuestion(QStringLiteral("Deseja Ver o arquivo!! Em : ") + folder + QStringLiteral("amostra_lista.PDF"))
        .answer(ui::vbYes);
    choose(d, 0);
    d.CommandXPFree1_Click();
    EXPECT_TRUE(d.emvisualizacao());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Vendas-amostra_lista.rpt"));
    EXPECT_GT(d.CRViewer1->document().pageCount(), 0);
    EXPECT_EQ(audit().count(), 0);  // a preview alone is not a print
    // While previewing, moving over the viewer does not close the dialog.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d.CRViewer1, &move);
    EXPECT_TRUE(d.isLoaded());

    d.CommandXPFree5_Click();  // word
    EXPECT_TRUE(common::shared().linha.isEmpty());
    QFile doc(folder + QStringLiteral("amostra_lista.DOC"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    EXPECT_TRUE(doc.readAll().startsWith("{\\rtf1"));
    d.CommandXPFree4_Click();  // Pdf: the extension is swapped back
    const QString pdf = folder + QStringLiteral("amostra_lista.PDF");
    const QString text = pdftools::text(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Carga 3")));
    EXPECT_FALSE(text.contains(QLatin1String("Carga 0")));
    EXPECT_EQ(harness.shell().documents(), QStringList{folder});
    EXPECT_EQ(audit().count(), 2);

    // Email: the PDF goes to the composer; the asking form and the dialog close.
    security::usuario().emailusuario = QStringLiteral("vendas@acme.com.br");
    d.CommandXPFree3_Click();
    EXPECT_FALSE(d.isLoaded());
  });
  EXPECT_FALSE(caller->isLoaded());
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00012"));
  EXPECT_EQ(audit().count(), 4);  // the print's rows and the composer's access
  auto* composer = static_cast<mail::FrmMain*>(ui::forms().loaded(QStringLiteral("FrmMain")));
  ASSERT_NE(composer, nullptr);
  EXPECT_EQ(composer->txtsubject->text(), QStringLiteral("Orçamento ACME EXTINTORES"));
  composer->Form_Activate();
  ASSERT_EQ(composer->anexos->count(), 1);
  EXPECT_EQ(composer->anexos->item(0)->text(), QStringLiteral("VENDAS-amostra_lista.rpt.PDF"));
  EXPECT_EQ(composer->anexos->item(0)->data(Qt::UserRole).toString(),
            data.path() + QStringLiteral("/documentos/relatorios/amostra_lista.PDF"));
  EXPECT_TRUE(common::shared().arquivoanexo.isEmpty());
}
