// The progress reports by period: the rows of the orders finalised in the
// period, both reports run from the period dialog to the rendered page with
// the staging lock held, and a cancelled period.

#include "workshop/andamento/andamento_reports.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include "common/datainc.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "workshop/procedures.h"

namespace {

QDateTime quando(int mes, int dia, int hora = 0, int minuto = 0) { return QDateTime(QDate(2015, mes, dia), QTime(hora, minuto)); }

class RelatoriosAndamento : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre3", "ORDEM"},
                                       {"mestre3", "ANDAMENTO"},
                                       {"mestre3", "ITENS"},
                                       {"mestre2", "ORDEM"},
                                       {"mestre2", "ANDAMENTO"},
                                       {"mestre2", "ANDAMENTO RELATORIO"}});
    workshop::registerProcedures(db::procedures());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
  }

  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc3() { return key(QStringLiteral("BNC3")); }

  // An order without the progress row the header save gives it: the
  // tests write their own (andamento).
  void ordem(const char* numero, const QDateTime& entrada, std::initializer_list<const char*> itens) {
    bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [NOME DO CLIENTE], [DATA ENTRADA], [DATA SAIDA], "
                                  "[producao p1]) VALUES (?, ?, ?, ?, FALSE)"),
                   {QString::fromLatin1(numero), QStringLiteral("CLIENTE ") + QString::fromLatin1(numero).right(3), entrada,
                    entrada.addDays(7)});
    for (const char* d : itens)
      bnc4().execute(QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA], DESCRICAO) VALUES (?, ?)"),
                     {QString::fromLatin1(numero), QString::fromUtf8(d)});
  }
  void andamento(const char* numero, const QVariant& finalizacao, const char* inspecao = nullptr, const QVariant& liberado = {}) {
    bnc4().execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA], [DATA FINALIZACÃO], INSPECAO, [LIBERADO INSP], "
                                  "[RECARGA CO2], [data co2], [Teste alta], [data teste alta]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(numero), finalizacao, inspecao ? QVariant(QString::fromLatin1(inspecao)) : QVariant(),
                    liberado, QStringLiteral("CARLOS"), quando(3, 3), QStringLiteral("DIVA"), quando(3, 4)});
  }
  // The orders of March 2015, each telling a case of the period.
  void marco() {
    ordem("00012150001", quando(2, 20), {"VALVULA", "EXTINTOR ABC 6KG", "MANGUEIRA"});
    andamento("00012150001", quando(3, 31, 14, 30), "ANA", quando(3, 30));  // the end day, in the afternoon
    ordem("00012150002", quando(3, 2), {"CO2 6KG"});
    andamento("00012150002", quando(3, 5));
    ordem("00012150003", quando(3, 3), {"PQS 4KG"});
    andamento("00012150003", QVariant(QMetaType(QMetaType::QDateTime)));  // still open
    ordem("00012150004", quando(3, 31, 14, 30), {"AP 10L"});
    andamento("00012150004", quando(4, 1));  // the day after the period
    ordem("00012150005", quando(3, 1), {"ESA"});
    andamento("00012150005", quando(3, 1));  // the first day at midnight
    ordem("00012150006", quando(3, 1), {});
    andamento("00012150006", quando(3, 10));  // no equipment line
  }

  QStringList estagiados() {
    db::RecordSet rs = bnc3().query(
        QStringLiteral("SELECT [NUMERO RETIRADA], [DATA FINALIZACÃO], DESCRICAO, INSPECAO, [LIBERADO INSP], [RECARGA co2], "
                       "[LIBERADO REC], TESTE, [LIBERADO TST], [DATA SAIDA], [DATA ENTRADA] FROM [ANDAMENTO RELATORIO] "
                       "ORDER BY [DATA FINALIZACÃO], [NUMERO RETIRADA]"));
    const QSet<int> datas{1, 4, 6, 8, 9, 10};
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList c;
      for (int i = 0; i < 11; ++i)
        c << (datas.contains(i) ? rs[i].toDateTime().toString(QStringLiteral("dd/MM HH:mm")) : rs[i].text());
      l << c.join(QLatin1Char('|'));
    }
    return l;
  }

  void periodo(const char* inicio, const char* fim) {
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this, inicio, fim](ui::FormBase& f) {
      s.datainicial = QString::fromLatin1(inicio);
      s.datafinal = QString::fromLatin1(fim);
      f.setModalResult(common::DATAINC::Confirmado);
    });
  }

  // The request's template rendered with its slot, as pdftotext lays it out.
  static QString renderiza() {
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + r.nomerelatorio + QStringLiteral(".xml"));
    if (!rel) return QStringLiteral("no template ") + r.nomerelatorio;
    const auto slot = report::parseSlot(r.formula1, false);
    if (!slot || !rel->setFormula(slot->name, slot->value)) return QStringLiteral("slot refused: ") + r.formula1;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    report::writePdf(rel->render(), pdf);
    return pdftools::text(pdf);
  }
};

// One row per order finalised from the first day at midnight to the end of
// the last day, with the order's first equipment line and its progress
// row's stages; an open order, one without equipment lines and one
// finalised the day after never.
TEST_F(RelatoriosAndamento, TheOrdersFinalisedInThePeriodAreStaged) {
  marco();
  workshop::estagiasaidasandamento(bnc4(), QDate(2015, 3, 1), QDate(2015, 3, 31));
  EXPECT_EQ(estagiados(), (QStringList{
                              "00012150005|01/03 00:00|ESA|||CARLOS|03/03 00:00|DIVA|04/03 00:00|08/03 00:00|01/03 00:00",
                              "00012150002|05/03 00:00|CO2 6KG|||CARLOS|03/03 00:00|DIVA|04/03 00:00|09/03 00:00|02/03 00:00",
                              "00012150001|31/03 14:30|EXTINTOR ABC 6KG|ANA|30/03 00:00|CARLOS|03/03 00:00|DIVA|04/03 00:00|"
                              "27/02 00:00|20/02 00:00",
                          }));
}

// Each report from the period dialog to its page: the staging procedures
// stage the period's rows, another station finds the staging taken while
// the print dialog is up, and the page shows the period's caption and the
// period's orders alone.
TEST_F(RelatoriosAndamento, BothReportsPrintThePeriodHoldingTheStaging) {
  struct Caso {
    const char* nome;
    void (*imprime)();
    const char* modelo;
    QStringList presentes;
    QStringList ausentes;
  };
  const Caso casos[] = {
      {"exits",
       workshop::imprimesaidasandamento,
       "andamen1",
       {"00012150001", "EXTINTOR ABC 6KG", "00012150002", "00012150005", "31/03/2015 14:30"},
       {"00012150003", "00012150004", "00012150006"}},
      {"entries",
       workshop::imprimeentradasandamento,
       "andamen2",
       {"00012150002", "00012150003", "00012150004", "00012150005", "00012150006", "DIVA"},
       {"00012150001"}},
  };
  marco();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Rows an earlier run left behind in the staging copies go.
    bnc3().execute(QStringLiteral("INSERT INTO [ANDAMENTO RELATORIO] ([NUMERO RETIRADA]) VALUES ('VELHA')"));
    bnc3().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES ('VELHA')"));
    periodo("01/03/2015", "31/03/2015");
    bool travada = false;
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      travada = testDatabase().stagingHeldElsewhere();
    });
    c.imprime();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(travada);
    EXPECT_FALSE(testDatabase().stagingHeldElsewhere());

    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Andamento de O.S"));
    EXPECT_EQ(r.formula1, QStringLiteral("peri = 'Período da Inicial de .:  01/03/2015 até .: 31/03/2015'"));
    const QString pagina = renderiza();
    // The page lays the caption out with single blanks.
    EXPECT_TRUE(pagina.simplified().contains(QStringLiteral("Período da Inicial de .: 01/03/2015 até .: 31/03/2015")))
        << pagina.toStdString();
    for (const QString& p : c.presentes) EXPECT_TRUE(pagina.contains(p)) << p.toStdString() << "\n" << pagina.toStdString();
    for (const QString& a : c.ausentes + QStringList{QStringLiteral("VELHA")})
      EXPECT_FALSE(pagina.contains(a)) << a.toStdString();
  }
}

// A cancelled period runs nothing: what the staging held stays, and
// nothing is printed.
TEST_F(RelatoriosAndamento, ACancelledPeriodStagesAndPrintsNothing) {
  marco();
  bnc3().execute(QStringLiteral("INSERT INTO [ANDAMENTO RELATORIO] ([NUMERO RETIRADA]) VALUES ('VELHA')"));
  for (void (*imprime)() : {workshop::imprimesaidasandamento, workshop::imprimeentradasandamento}) {
    h.dialogs().expectModal(QStringLiteral("DATAINC"));
    imprime();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(db::toInteger(bnc3().scalar(QStringLiteral("SELECT COUNT(*) FROM [ANDAMENTO RELATORIO]"))), 1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QString());
}

// The period's dates reach the caption as one literal of the formula.
TEST_F(RelatoriosAndamento, ThePeriodCaptionIsOneLiteral) {
  EXPECT_EQ(workshop::formulaperiodoandamento(QStringLiteral("01/03/2015"), QStringLiteral("31/03/2015' + 'x")),
            QStringLiteral("peri = 'Período da Inicial de .:  01/03/2015 até .: 31/03/2015'' + ''x'"));
}

}  // namespace
