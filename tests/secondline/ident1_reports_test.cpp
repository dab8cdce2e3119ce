// The reports of "Lançar P1": what each asks of the print dialog, the
// staging of the complete order report and of the seals of a period (the
// procedures run, their keys and arguments, the staging lock held while the
// dialog is up), and each template's page read back from its PDF.

#include <QTemporaryDir>

#include "common/report_request.h"
#include "ident1_panels_fixture.h"
#include "platform/db/procedures.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "secondline/p1_lote_record.h"
#include "secondline/p1_nconf_record.h"
#include "secondline/p1_reports_record.h"
#include "secondline/procedures.h"
#include "support/refused_writes.h"
#include "workshop/procedures.h"

namespace {

using ident1teste::Ident1Test;
using ident1teste::kOrdem;

class RelatoriosP1 : public Ident1Test {
 protected:
  QStringList chamadas;
  QStringList pedidos;  // what each print dialog was asked, with the lock
  common::ReportRequest visto;

  void SetUp() override {
    Ident1Test::SetUp();
    workshop::registerProcedures(db::procedures());
    secondline::registerProcedures(db::procedures());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // Each staging procedure records its run, then does its work.
    for (const auto& [catalogo, nome] :
         std::vector<std::pair<QString, QString>>{{"mestre2", "LIMPA_NOVA_HIDRO"},
                                                  {"mestre3", "ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2"},
                                                  {"mestre3", "LIMPA_ORDEM1"},
                                                  {"mestre3", "LIMPA_ORDEM"},
                                                  {"mestre4", "TOTALIZA_SELOS"},
                                                  {"mestre3", "TOTAL_SELOS"}}) {
      const db::Procedure* real = db::procedures().find(catalogo, nome);
      ASSERT_NE(real, nullptr) << nome.toStdString();
      const db::Procedure copia = *real;
      db::procedures().add(catalogo, nome, copia.params, [this, copia](db::ProcedureCall& call) {
        QString c = copia.catalog + u'.' + copia.name;
        for (int i = 0; i < call.count(); ++i) c += u' ' + call[i].text();
        chamadas << c;
        copia.body(call);
      });
    }
  }

  // The next print dialog records the request and whether another station
  // found the staging taken meanwhile.
  void dialogo() {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      visto = common::relatorio();
      pedidos << QStringLiteral("%1|%2|%3|%4")
                     .arg(visto.nomerelatorio, visto.titulorelatorio, visto.formulaselecao,
                          testDatabase().stagingHeldElsewhere() ? QStringLiteral("travado") : QStringLiteral("livre"));
    });
  }

  // The template of the last request rendered with its selection.
  QString pagina() {
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + visto.nomerelatorio.toLower() +
                                    QStringLiteral(".xml"));
    if (!rel) return QStringLiteral("no template ") + visto.nomerelatorio;
    if (!visto.formulaselecao.isEmpty()) rel->setRecordSelection(visto.formulaselecao);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    report::writePdf(rel->render(), pdf);
    return pdftools::text(pdf);
  }

  void cilindroselado(const QString& ordem, const char* numero, const char* selo, bool aprovado) {
    ordemnomeada(ordem);
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], "
                                  "[NUMERO DO SELO], TIPO, APROVADO, PRODUCAO) VALUES (?, '10006', ?, ?, 'PQS', ?, TRUE)"),
                   {ordem, QString::fromLatin1(numero), QString::fromLatin1(selo), aprovado});
  }
};

// The three reports of the order's own tables select it by a quoted
// literal, after the request is emptied; each page lists that order alone.
TEST_F(RelatoriosP1, TheOrdersOwnReportsSelectTheOrder) {
  const QString ordem = QStringLiteral("12'3");
  for (const QString& os : {ordem, QStringLiteral("OUTRA")}) {
    secondline::NConformidade n;
    n.os = os;
    n.nserie = os + QStringLiteral("-S");
    n.marcas[0] = true;
    n.outros1 = QStringLiteral("TEXTO ") + os;
    secondline::gravanconformidade(bnc5(), n);
    secondline::InspecaoLote i;
    i.os = os;
    i.liberador = QStringLiteral("LIBERADOR ") + os;
    i.total = QStringLiteral("7");
    secondline::gravainspecao(bnc5(), bnc4(), i, {}, QDate(2024, 1, 2));
    bnc5().execute(QStringLiteral("INSERT INTO [RESPONSA SERVICOS] (OS, [RASTREABILIDADE LOTES], dIA) VALUES (?, ?, '01')"),
                   {os, QStringLiteral("RESP ") + os.left(2)});
  }
  struct Caso {
    void (secondline::ident1::*handler)();
    const char* pedido;
    const char* texto;
  } casos[] = {
      {&secondline::ident1::inspfinal_Click, "inspecio|Relatório de Inspeção final|{LOTES INSPECIONADOS.OS/LOTE} = '12''3'|livre",
       "LIBERADOR 12'3"},
      {&secondline::ident1::nconf_Click, "nconf|Relatório de Não conformidades|{NCONFORMIDADES.OS} = '12''3'|livre",
       "TEXTO 12'3"},
      {&secondline::ident1::reponsa_Click, "RESPONSA|Relatório de Responsaveis|{RESPONSA SERVICOS.OS} = '12''3'|livre",
       "RESP 12"},
  };
  f->T[0]->setText(ordem);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pedido);
    pedidos.clear();
    common::relatorio().formula1 = QStringLiteral("velha = 'x'");
    dialogo();
    (f->*c.handler)();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(pedidos, QStringList{QString::fromUtf8(c.pedido)});
    EXPECT_EQ(visto.formula1, QString());
    const QString p = pagina();
    EXPECT_TRUE(p.contains(QString::fromUtf8(c.texto))) << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("OUTRA")) || p.contains(QStringLiteral("RESP OU"))) << p.toStdString();
  }
}

// The complete order report stages the order and its cylinders under the
// staging lock, and prints what the staging holds; a reprint leaves one
// staged row of the order.
TEST_F(RelatoriosP1, TheCompleteOrderReportPrintsTheStagedOrder) {
  ordem(kOrdem);
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [SELO INICIAL] = 'S100', [SELO FINAL] = 'S199'"));
  cilindroselado(kOrdem, "C1", "S100", true);
  cilindroselado(kOrdem, "C2", "S101", false);
  cilindroselado(QStringLiteral("000000000999"), "Z9", "S500", true);
  for (int vez = 0; vez < 2; ++vez) {
    pedidos.clear();
    chamadas.clear();
    common::relatorio().formulaselecao = QStringLiteral("{ORDEM.NUMERO RETIRADA} = 'velha'");
    dialogo();
    f->i_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("HIDROP1|Relatório de Ordem de Serviço||travado")});
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("mestre2.LIMPA_NOVA_HIDRO"),
                                     QStringLiteral("mestre3.ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2 ") + kOrdem}));
  }
  EXPECT_FALSE(testDatabase().stagingHeldElsewhere());
  secondline::estagiaordemp1(bnc4(), kOrdem);  // once more, without the clearing
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 1);
  const QString p = pagina();
  for (const char* t : {"000000000123", "S100", "S199", "C1", "C2", "Condenado", "Aprovado"})
    EXPECT_TRUE(p.contains(QString::fromLatin1(t))) << t << "\n" << p.toStdString();
  EXPECT_FALSE(p.contains(QStringLiteral("Z9")));
}

// A copy the staging refuses is tried three times, told each time, then
// given up: no report is offered.
TEST_F(RelatoriosP1, AFailingCopyIsTriedThreeTimesThenGivenUp) {
  ordem(kOrdem);
  testsupport::recusaescrita(database(), QStringLiteral("mestre2"), QStringLiteral("ORDEM"), {QStringLiteral("INSERT")});
  for (int i = 0; i < 3; ++i) h.dialogs().expectQuestion(QStringLiteral("erro "), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(f->imprime());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(chamadas, QStringList{QStringLiteral("mestre2.LIMPA_NOVA_HIDRO")});
  for (const ui::ShownDialog& d : h.dialogs().shown()) EXPECT_EQ(d.title, QStringLiteral("errimp:"));
}

// The period's prompts: blank answers take their defaults, an end date that
// is no date is told and asked again; the four procedures run in order with
// the period, and the page shows the period's orders and their seals.
TEST_F(RelatoriosP1, TheSealsReportStagesThePeriod) {
  ordem(kOrdem);
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTRADA] = ?, [SELO INICIAL] = 'S100', [SELO FINAL] = 'S199'"),
                 {QDateTime(QDate(2024, 1, 10), QTime(0, 0))});
  ordem(QStringLiteral("000000000777"));  // entered before the period
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTRADA] = ? WHERE [NUMERO RETIRADA] = '000000000777'"),
                 {QDateTime(QDate(2023, 12, 31), QTime(23, 0))});
  cilindroselado(kOrdem, "C1", "S100", true);
  cilindroselado(kOrdem, "C2", "", true);
  cilindroselado(QStringLiteral("000000000777"), "Z9", "S900", true);

  const QString inicial = QStringLiteral("Entre a Data Inicial!\rDeixe em Branco para Todos!");
  const QString final = QStringLiteral("Entre a Data Final!\rDeixe em Branco para até a Data de Hoje!");
  h.dialogs().expectInput(inicial).answer(QStringLiteral("0101"));  // no date, asked again quietly
  h.dialogs().expectInput(inicial).answer(QStringLiteral("010124"));
  h.dialogs().expectInput(final).answer(QStringLiteral("99"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  h.dialogs().expectInput(final).answer(QString());
  dialogo();
  f->selosx_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(s.datainicial, QStringLiteral("01/01/2024"));
  EXPECT_EQ(chamadas, (QStringList{QStringLiteral("mestre3.LIMPA_ORDEM1"), QStringLiteral("mestre3.LIMPA_ORDEM"),
                                   QStringLiteral("mestre4.TOTALIZA_SELOS 2024-01-01 00:00:00 2024-01-15 00:00:00"),
                                   QStringLiteral("mestre3.TOTAL_SELOS")}));
  EXPECT_EQ(pedidos, QStringList{QStringLiteral("selosp1|||travado")});
  // The live orders are never emptied.
  EXPECT_EQ(linhas(bnc4(), QStringLiteral("ORDEM")), 2);
  const QString p = pagina();
  for (const char* t : {"000000000123", "S100", "S199"}) EXPECT_TRUE(p.contains(QString::fromLatin1(t))) << t << p.toStdString();
  EXPECT_FALSE(p.contains(QStringLiteral("S900")));

  // Blank answers: from 01/01/98 to today.
  chamadas.clear();
  h.dialogs().expectInput(inicial).answer(QString());
  h.dialogs().expectInput(final).answer(QString());
  dialogo();
  f->selosx_Click();
  EXPECT_EQ(s.datainicial, QStringLiteral("01/01/98"));
  EXPECT_EQ(chamadas.value(2), QStringLiteral("mestre4.TOTALIZA_SELOS 1998-01-01 00:00:00 2024-01-15 00:00:00"));
  EXPECT_TRUE(pagina().contains(QStringLiteral("S900")));
}

}  // namespace
