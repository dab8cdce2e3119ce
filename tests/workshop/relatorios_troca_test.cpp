// The replacement form's reports: each item's staging calls, template,
// title and formulas; the seal and production summaries with their period
// bounds; the templates rendered to PDF; a failing step and a busy staging
// lock stopping the print; a second station waiting for the lock.

#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/datainc.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"
#include "workshop/production_summary_record.h"
#include "workshop/trocapecas/trocapecas.h"
#include "workshop/trocapecas/trocapecas_reports.h"

namespace {

// The last digit of each order also builds its seal range in SetUp: 0001224001 gets seals 100 to
// 102 and 0001224002 gets 200 to 202. Changing these numbers changes the texts expected in the
// rendered prints.
const QString kOrdem = QStringLiteral("0001224001");
const QString kOutra = QStringLiteral("0001224002");
// A valve batch shares the parts table with the orders: its number sits in the column that
// otherwise holds the order's, which is how the valve report finds its parts.
const QString kLoteValvulas = QStringLiteral("000000001V");

// The year is fixed at 2024, and the time defaults to midnight, so a call without an hour gives
// the very start of the day.
QDateTime quando(int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0) {
  return QDateTime(QDate(2024, mes, dia), QTime(hora, minuto, segundo));
}

// March 2024: order kOrdem finalised and left on its last afternoon, kOutra
// on 1 April. Units with and without raw-material batches, one marked as
// production, one not approved; parts of both orders and of a valve batch;
// stock-outs of raw material in and after the period.
class RelatoriosTroca : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  QStringList chamadas;  // the staging procedures run: key, name and values
  bool travado = false;  // another station found the staging lock held while the dialog was open
  // Counts the print dialogs opened through dialogo. Zero after a trigger means that the item
  // stopped before printing.
  int dialogos = 0;
  // Off by default, so tests that look at the staging and the request do not depend on the
  // templates. Set it before the trigger, as the dialog's handler reads it while the item runs.
  bool renderizar = false;
  common::ReportRequest pedido;  // the request as the print dialog found it
  QTemporaryDir pasta;
  QString pdf;  // the text of the last rendered print

  // The order matters: the schemas and tables come before the rows, and the procedures are
  // registered before grava wraps them. The rows are then chosen so that each filter of the
  // reports has something to leave out.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
    });
    testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
    workshop::registerForms(ui::forms());
    workshop::registerProcedures(db::procedures());
    // Has to follow registerProcedures, because it looks up each procedure in the registry and
    // puts a recording one in its place.
    grava();
    // A bare form under the print dialog's name, so that the items have something to open. What
    // happens while it is open comes from the handler that dialogo queues.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // renderiza looks for the templates in this folder, so the prints use the source tree's own
    // templates.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    h.clock().setNow(quando(4, 10, 9));

    const auto& bnc4 = key(QStringLiteral("BNC4"));
    testsupport::clientenomeado(QStringLiteral("00012"));  // whom the orders name
    // Finished and out at an hour of the day, where the saves keep midnight.
    for (const auto& [ordem, finalizada] : {std::pair{kOrdem, quando(3, 31, 15)}, std::pair{kOutra, quando(4, 1, 8)}})
      bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [NOME DO CLIENTE], [DATA SAIDA], "
                                  "[DATA FINALIZACAO], [SELO INICIAL], [SELO FINAL]) VALUES (?, '00012', 'ACME', ?, ?, ?, ?)"),
                   {ordem, finalizada, finalizada, ordem.right(1) + QStringLiteral("00"), ordem.right(1) + QStringLiteral("02")});
    // lote and lote1 are the two raw-material batches a unit may have used, and an empty text
    // means none. The flags from recarga to pintura are the services that the summaries count.
    struct Unidade {
      QString ordem;
      const char* numero;
      const char* tipo;
      double capacidade;
      bool recarga, inspecao, teste, pintura, aprovado, producao;
      const char *lote, *lote1, *selo;
      QDateTime saida;
    };
    // C1 leaves thirty seconds before the period ends and B1 at the first instant after it. C4, C5
    // and B1 all carry batch MP-A as C1 and C2 do, so a lost filter on production, approval or
    // date would raise that batch's counts instead of passing unseen.
    const Unidade unidades[] = {
        {kOrdem, "C1", "PQS", 4.5, true, false, false, false, true, false, "MP-A", "MP-B", "100", quando(3, 31, 23, 59, 30)},
        {kOrdem, "C2", "PQS", 4.5, false, false, true, true, true, false, "MP-A", "", "101", quando(3, 1)},
        {kOrdem, "C3", "CO2", 6, false, true, false, false, true, false, "", "", "102", quando(3, 20)},
        {kOrdem, "C4", "PQS", 4.5, true, false, false, false, true, true, "MP-A", "", "", quando(3, 20)},
        {kOrdem, "C5", "AP", 10, true, false, false, false, false, false, "MP-A", "", "", quando(3, 20)},
        {kOutra, "B1", "PQS", 4.5, true, false, false, false, true, false, "MP-A", "", "200", quando(4, 1)},
    };
    // DECAPAGEM is FALSE for all of the units, so the strippings column of both summaries is
    // expected to be 0 throughout.
    for (const Unidade& u : unidades)
      bnc4.execute(QStringLiteral(
                       "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [NUMERO DO CLIENTE], "
                       "TIPO, [CAPACIDADE NORMAL], RECARGA, [INSPEÇAO], TESTE, PINTURA, DECAPAGEM, APROVADO, PRODUCAO, "
                       "[LOTE MP], [LOTE MP1], [NUMERO DO SELO], [DATA SAIDA]) "
                       "VALUES (?, '10001', ?, '00012', ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?, ?)"),
                   {u.ordem, QString::fromLatin1(u.numero), QString::fromLatin1(u.tipo), u.capacidade, u.recarga, u.inspecao,
                    u.teste, u.pintura, u.aprovado, u.producao, QString::fromLatin1(u.lote), QString::fromLatin1(u.lote1),
                    QString::fromLatin1(u.selo), u.saida});
    struct Peca {
      QString ordem;
      const char *cilindro, *codigo, *nome;
      double quantidade, valor, custo;
      QDateTime troca;
    };
    // The numbers are picked to be recognised in print: the first part is 2 at 3,50, or 7,00, with
    // a cost of 2 x 1,25, or 2,50. The part of kOutra is changed on 1 April at 09:00, hours after
    // the period closes.
    for (const Peca& p : {Peca{kOrdem, "C1", "P0001", "VEDAÇÃO", 2, 3.5, 1.25, quando(3, 31, 17)},
                          Peca{kOutra, "B1", "P0002", "GATILHO", 1, 10, 4, quando(4, 1, 9)},
                          Peca{kLoteValvulas, "V1", "P0003", "MOLA DA VÁLVULA", 3, 2, 1, quando(3, 5)}})
      bnc4.execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], "
                                  "[NOME DA PEÇA], QUANTIDADE, [VALOR DA PEÇA], [VALOR DE CUSTO], [DATA DA TROCA]) "
                                  "VALUES (?, '10001', ?, ?, ?, ?, ?, ?, ?)"),
                   {p.ordem, QString::fromLatin1(p.cilindro), QString::fromLatin1(p.codigo), QString::fromUtf8(p.nome),
                    p.quantidade, p.valor, p.custo, p.troca});
    // The batch's own record, which gives the valve report its maker, KIDDE, beside the parts
    // found under the same batch number.
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO VALV] (LOTE, Data, [MARCA/FABRI]) VALUES (?, ?, 'KIDDE')"),
                 {kLoteValvulas, QDate(2024, 3, 5)});

    const auto& bnc = key(QStringLiteral("BNC"));
    testsupport::umproduto(QStringLiteral("MP001"), QStringLiteral("PO QUIMICO"));
    // Both batches have a note and a certificate, yet the summary is expected to show them just
    // for MP-A. MP-B's single stock-out has no type, so nothing ties it to a unit's row.
    for (const auto& [lote, nota, certificado] : {std::tuple{"MP-A", "555", "CERT-9"}, std::tuple{"MP-B", "556", "CERT-8"}})
      bnc.execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, [NUMERO NOTA], CERTIFICADO, "
                                 "QUANTIDADE) VALUES ('MP001', ?, ?, ?, 100)"),
                  {QString::fromLatin1(lote), QString::fromLatin1(nota), QString::fromLatin1(certificado)});
    struct Saida {
      const char *movimento, *lote, *tipo, *capacidade;
      double quantidade;
      QDateTime dia;
    };
    // The capacity is text with a decimal comma here, '4,5', while the units hold the number 4.5.
    // The production summary has to match the two forms, or MP-A would lose its note, certificate
    // and quantity.
    for (const Saida& m : {Saida{"S", "MP-A", "PQS", "4,5", 2.5, quando(3, 31, 16)},  // the last afternoon counts
                           Saida{"S", "MP-A", "PQS", "4,5", 1, quando(4, 1, 8)},      // after the period
                           Saida{"E", "MP-A", "PQS", "4,5", 50, quando(3, 2)},        // a stock-in
                           Saida{"S", "MP-B", "", "", 7, quando(3, 10)}})             // a bulk write-off: no type
      bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [TIPO MOVIMENTO], LOTE, tipo, "
                                 "CAPACIDADE, QUANTIDADE, [DATA DO LANCAMENTO]) VALUES ('MP001', ?, ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(m.movimento), QString::fromLatin1(m.lote), QString::fromLatin1(m.tipo),
                   QString::fromLatin1(m.capacidade), m.quantidade, m.dia});

    // What an earlier print left in the staging tables.
    const auto& bnc3 = key(QStringLiteral("BNC3"));
    // Stale rows in the three staging tables that the parts reports clear first. Those below reuse
    // kOutra and its unit B1, so they are not recognisable as stale by their order number; a
    // skipped clearing would bring VELHA into the print.
    bnc3.execute(
        QStringLiteral("INSERT INTO PECASCIL ([ORDEM RETIRADA], [CODIGO PECA], [NOME DA PEÇA]) "
                       "VALUES ('9999999999', 'VELHA', 'PEÇA VELHA')"));
    bnc3.execute(QStringLiteral("INSERT INTO [PECAS ESTAGIADAS] ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], "
                                "[NOME DA PEÇA]) VALUES (?, '10001', 'B1', 'VELHA', 'PEÇA VELHA')"),
                 {kOutra});
    bnc3.execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE]) "
                                "VALUES (?, '10001', 'B1')"),
                 {kOutra});
    // A leftover in the summaries' table. It must vanish when an item runs its clearing step and
    // must survive when the user cancels, and different tests check each.
    bnc4.execute(QStringLiteral("INSERT INTO [QUANTIDADE DE PRODUCAO] (TIPO, TOTAL) VALUES ('VELHO', 9)"));
  }

  // Every procedure the items run, recorded as "KEY:NAME(values)" and then run.
  void grava() {
    // A procedure left out of this list still runs but leaves no trace in chamadas, so a new
    // staging step has to be added here before a test can see it.
    const std::pair<const char*, const char*> nomes[] = {
        {"mestre2", "EXCLUI_PECASCIL"},
        {"mestre2", "LIMPA_PECAS1"},
        {"mestre2", "LIMPA_NOVA_HIDRO"},
        {"mestre1", "EXPORTA_PECAS_PARA_MESTRE2A"},
        {"mestre2", "ATUALIZA_PECASCIL"},
        {"mestre3", "EXPORTA_PECAS_PARA_MESTRE2"},
        {"mestre3", "EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO"},
        {"mestre3", "LIMPA_QUANTIDADE_DE_PRODUCAO"},
        {"mestre3", "EXCLUI_ORDEM1"},
        {"mestre3", "ANEXA_Á_ORDEM2"},
    };
    // Translates the catalog under which a procedure is registered into the database key used in
    // the recorded text, so that mestre2 is noted as BNC3.
    const QHash<QString, QString> chaves{
        {QStringLiteral("mestre1"), QStringLiteral("BNC")},
        {QStringLiteral("mestre2"), QStringLiteral("BNC3")},
        {QStringLiteral("mestre3"), QStringLiteral("BNC4")},
    };
    for (const auto& [catalogo, nome] : nomes) {
      const db::Procedure* achado = db::procedures().find(QString::fromLatin1(catalogo), QString::fromUtf8(nome));
      ASSERT_NE(achado, nullptr) << nome;
      // A copy, because the add below registers the wrapper under the same catalog and name. The
      // wrapper needs the original body from this copy; looking it up again at call time would
      // find the wrapper itself.
      const db::Procedure p = *achado;
      db::procedures().add(p.catalog, p.name, p.params, [this, p, chave = chaves.value(p.catalog)](db::ProcedureCall& call) {
        QStringList valores;
        for (int i = 0; i < call.count(); ++i) {
          // Dates are written as the user types them, without any time, and booleans as words. A
          // call with the period of March therefore reads (01/03/2024,31/03/2024), whether the
          // item passes dates or dates with a time.
          const QVariant& v = call.value(i);
          if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            valores << v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
          else if (v.typeId() == QMetaType::Bool)
            valores << (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
          else
            valores << v.toString();
        }
        // Recorded before the body runs, so a procedure that fails still appears in the list.
        chamadas << chave + u':' + p.name + u'(' + valores.join(u',') + u')';
        p.body(call);
      });
    }
  }

  // The order is put in the shared selection and in T(1) before the form is shown. An empty order
  // gives a form with an empty T(1), which makes the items that need an order ask for it.
  workshop::trocapecas& abre(const QString& ordem) {
    s.codigoselecionado = ordem;
    auto* f = static_cast<workshop::trocapecas*>(ui::forms().get(QStringLiteral("trocapecas")));
    f->T[1]->setText(ordem);
    h.open(QStringLiteral("trocapecas"));
    return *f;
  }

  // The user gives March 2024 in the period dialog.
  void periodo(const QString& inicio = QStringLiteral("01/03/2024"), const QString& fim = QStringLiteral("31/03/2024")) {
    // Only queued here; the handler runs when an item opens the dialog. The dates are captured by
    // value because the function has long returned by then. Tests that cancel queue the dialog
    // without a handler, so OK is not clicked.
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([inicio, fim](ui::FormBase& f) {
      auto& d = static_cast<common::DATAINC&>(f);
      d.Text1->setText(inicio);
      d.Text2->setText(fim);
      d.CommandXPFree1->click();
    });
  }

  // The print dialog: what the request holds, whether another station could
  // take the staging lock meanwhile, and the print rendered to PDF.
  void dialogo() {
    // The handler runs while the item is still waiting on its dialog, which is the moment when the
    // staged rows and the lock matter. The request is copied then, so later changes to the global
    // one do not reach the checks.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      ++dialogos;
      pedido = common::relatorio();
      travado = testDatabase().stagingHeldElsewhere();
      // Rendered inside the dialog, since another station may refill the staging tables as soon as
      // the lock is released.
      if (renderizar) renderiza(pedido);
    });
  }

  void renderiza(const common::ReportRequest& r) {
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    if (!r.formulaselecao.isEmpty()) rel->setRecordSelection(r.formulaselecao);
    // Empty slots are skipped, as many reports use none. A filled one must parse as name = 'text'
    // and be accepted by the template, otherwise the helper stops and pdf keeps its earlier
    // content.
    for (const QString& f : {r.formula1, r.formula2, r.formula3}) {
      if (f.isEmpty()) continue;
      const auto slot = report::parseSlot(f, false);
      ASSERT_TRUE(slot && rel->setFormula(slot->name, slot->value)) << f.toStdString();
    }
    // One file name serves each print of a test, the new PDF taking the place of the one before;
    // just its text is kept, in pdf.
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    report::writePdf(rel->render(), arquivo);
    pdf = pdftools::text(arquivo);
  }

  // What an earlier print left in the request.
  void sujarelatorio() {
    // The slots would print VELHO and the other three fields would select or sort by tables no
    // report has, so anything an item leaves in place is caught when pedido is compared.
    common::ReportRequest& r = common::relatorio();
    r.formula1 = QStringLiteral("relat = 'VELHO'");
    r.formula2 = QStringLiteral("x = 'VELHO'");
    r.formulaselecao = QStringLiteral("{VELHA.X} = 1");
    r.formulaselecao2 = QStringLiteral("{VELHA.Y} = 1");
    r.campoordenacao = QStringLiteral("+{VELHA.Z}");
  }

  // Gives each row as its fields joined by a bar, so whole results compare as plain text. A field
  // without a value becomes an empty piece: a row ending in 1||| has its last three columns empty.
  QStringList linhas(const char* chave, const char* sql) {
    const db::RecordSet rs = key(QString::fromLatin1(chave)).query(QString::fromUtf8(sql));
    QStringList saida;
    for (int i = 0; i < rs.count(); ++i) {
      QStringList campos;
      for (int c = 0; c < rs.fieldCount(); ++c) campos << db::toText(rs.valueAt(i, c));
      saida << campos.join(u'|');
    }
    return saida;
  }
};

// Runs each item over a soiled request and checks what it staged, what it asked for and what the
// print dialog found. The recorded calls are compared as a list, so a step run in another order
// fails as surely as a missing one.
TEST_F(RelatoriosTroca, EachItemStagesInItsOrderAndFillsACleanRequest) {
  const QString march = QStringLiteral("(01/03/2024,31/03/2024)");
  // The parts reports empty all three staging tables before any export, or rows of the earlier
  // print would be mixed with the new ones.
  const QStringList limpa{QStringLiteral("BNC3:EXCLUI_PECASCIL()"), QStringLiteral("BNC3:LIMPA_PECAS1()"),
                          QStringLiteral("BNC3:LIMPA_NOVA_HIDRO()")};
  // The path for a single order: its parts, then its units with all four flags on, and last the
  // update of PECASCIL, once both exports are in place.
  const QStringList daordem = limpa + QStringList{QStringLiteral("BNC4:EXPORTA_PECAS_PARA_MESTRE2(0001224001)"),
                                                  QStringLiteral("BNC4:EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO("
                                                                 "0001224001,true,true,true,true)"),
                                                  QStringLiteral("BNC3:ATUALIZA_PECASCIL()")};
  // The upper bound is a bare date, yet it has to cover the whole day: kOrdem was finalised on 31
  // March at 15:00 and the rendering test expects it in this report.
  const QString selos =
      QStringLiteral("{ORDEM.DATA FINALIZACAO} >= Date(2024,03,01) and {ORDEM.DATA FINALIZACAO} <= Date(2024,03,31)");
  struct Caso {
    const char* item;
    QString ordem;     // T(1)
    bool periodo;      // asks the period
    int resposta;      // to the seal question; 0: none asked
    QString digitada;  // the order typed at the prompt; empty: none asked
    QStringList chamadas;
    const char *modelo, *titulo;
    QString selecao, formula1;
    bool trava;  // the staging lock held while printing
  };
  // The lock goes with the staging: it is expected wherever procedures are called and not where
  // the list is empty. The seal report shows both, as Yes fills the summary table and prints seloq
  // under the lock, while No prints selo straight from the orders.
  const Caso casos[] = {
      {"apor",
       kOrdem,
       true,
       0,
       {},
       limpa + QStringList{QStringLiteral("BNC:EXPORTA_PECAS_PARA_MESTRE2A") + march, QStringLiteral("BNC3:ATUALIZA_PECASCIL()")},
       "pecacil4",
       "Relatorio de peças substituidas por periodo",
       {},
       {},
       true},
      {"relpecsub", kOrdem, false, 0, {}, daordem, "pecacil2", "Relatorio de peças substituidas", {}, {}, true},
      // T(1) empty: the order typed at the prompt, T(1) left empty.
      {"relcostu", QString(), false, 0, kOrdem, daordem, "pecacil3", "Relatorio de Custo por peças substituidas", {}, {}, true},
      {"pecast",
       kLoteValvulas,
       false,
       0,
       {},
       {},
       "pecasval",
       "Relatório de Peças",
       QStringLiteral("{NOVA HIDRO VALV.LOTE} = '000000001V'"),
       {},
       false},
      {"relselprevs",
       kOrdem,
       true,
       ui::vbYes,
       {},
       {QStringLiteral("BNC4:LIMPA_QUANTIDADE_DE_PRODUCAO()")},
       "seloq",
       "Relatório de Selos Utilizados",
       selos,
       {},
       true},
      {"relselprevs", kOrdem, true, ui::vbNo, {}, {}, "selo", "Relatório de Selos Utilizados", selos, {}, false},
      {"resper",
       kOrdem,
       true,
       0,
       {},
       {QStringLiteral("BNC4:EXCLUI_ORDEM1()"), QStringLiteral("BNC4:ANEXA_Á_ORDEM2") + march,
        QStringLiteral("BNC4:LIMPA_QUANTIDADE_DE_PRODUCAO()")},
       "resumoprodu",
       "Relatório de Resumo",
       {},
       QStringLiteral("peri = 'de .: 01/03/2024 até ..: 31/03/2024'"),
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.resposta));
    workshop::trocapecas& f = abre(c.ordem);
    QAction* item = f.findChild<QAction*>(QString::fromLatin1(c.item));
    ASSERT_NE(item, nullptr);
    chamadas.clear();
    dialogos = 0;
    sujarelatorio();
    // The dialogs are queued in the order in which an item raises them: the order's number, the
    // period, the question about quantities and finally the print dialog.
    if (!c.digitada.isEmpty()) h.dialogs().expectInput(QStringLiteral("Entre o número da O. Serviço!")).answer(c.digitada);
    if (c.periodo) periodo();
    if (c.resposta)
      h.dialogs().expectQuestion(QStringLiteral("Deseja o relatorio com quantidades produzidas?")).answer(c.resposta);
    dialogo();
    item->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(chamadas, c.chamadas);
    EXPECT_EQ(pedido.nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(pedido.titulorelatorio, QString::fromUtf8(c.titulo));
    EXPECT_EQ(pedido.formulaselecao, c.selecao);
    EXPECT_EQ(pedido.formula1, c.formula1);
    EXPECT_EQ(pedido.formula2, QString());
    EXPECT_EQ(pedido.formulaselecao2, QString());
    EXPECT_EQ(pedido.campoordenacao, QString());
    EXPECT_EQ(travado, c.trava);
    // An order typed at the prompt serves that print alone and is not written back to T(1), which
    // stays empty in the relcostu case.
    EXPECT_EQ(f.T[1]->text(), c.ordem);
    f.cmd1_Click();
  }
  // Once rendered, the lock is free for the other stations.
  auto outra = testDatabase().connect();
  // A second connection takes the lock with no waiting time, so it would throw at once if the last
  // item had kept it.
  EXPECT_NO_THROW(db::StagingLock(*outra, 0));
}

// Covers the two ways of backing out before any work is done: an empty order number, which gives a
// message and returns the focus to T(1), and a period dialog closed without OK, which ends
// silently.
TEST_F(RelatoriosTroca, AnEmptyAnswerCancelsAndAnEmptyPeriodStagesNothing) {
  workshop::trocapecas& f = abre(QString());
  h.dialogs().expectInput(QStringLiteral("Entre o número da O. Serviço!")).answer(QString());
  h.dialogs().expectMessage(QStringLiteral("Ação Cancelada!!"));
  f.relpecsub->trigger();
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(1)"));
  // For relselprevs no question about quantities is queued, so the item has to give up on the
  // missing period before asking it.
  for (QAction* item : {f.apor, f.relselprevs, f.resper}) {
    SCOPED_TRACE(item->objectName().toStdString());
    h.dialogs().expectModal(QStringLiteral("DATAINC"));  // left without OK
    item->trigger();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(dialogos, 0);
  // The old row is still there, so not even the clearing step ran. The list of calls alone would
  // miss a deletion made outside the recorded procedures.
  EXPECT_EQ(linhas("BNC4", "SELECT TIPO FROM [QUANTIDADE DE PRODUCAO]"), QStringList{QStringLiteral("VELHO")});
}

TEST_F(RelatoriosTroca, TheSealSummaryCountsTheOrdersFinalisedUpToTheEndOfTheLastDay) {
  // The summary is called directly here, without the item that clears the table first, so the
  // leftover row has to be removed by hand.
  key(QStringLiteral("BNC4")).execute(QStringLiteral("DELETE FROM [QUANTIDADE DE PRODUCAO]"));
  // The orders count by their finalisation: 31 March at 15:00 is in, 1 April at 08:00 is out. For
  // PQS, C1 brings a recharge and C2 a test and a painting, so two units give 1, 0, 1, 1, 0 and a
  // total of 2. C3 and C5 make the CO2 and AP rows.
  workshop::resumoselos(key(QStringLiteral("BNC4")), QDate(2024, 3, 1), QDate(2024, 3, 31));
  // Order, client, type, recharges, inspections, tests, paintings, strippings, units;
  // the unit marked as production left out, the unapproved one kept.
  EXPECT_EQ(
      linhas("BNC4",
             "SELECT [ORDEM RETIRADA], [NUMERO DO CLIENTE], TIPO, RECARGAS, INSPECOES, TESTES, PINTURAS, DECAPAGENS, "
             "TOTAL FROM [QUANTIDADE DE PRODUCAO] ORDER BY TIPO"),
      (QStringList{"0001224001|00012|AP|1|0|0|0|0|1", "0001224001|00012|CO2|0|1|0|0|0|1", "0001224001|00012|PQS|1|0|1|1|0|2"}));
  // A period that ends the day before the finalisation has nothing.
  key(QStringLiteral("BNC4")).execute(QStringLiteral("DELETE FROM [QUANTIDADE DE PRODUCAO]"));
  // All the units but C1 left the workshop on or before 20 March, inside this shorter period, and
  // still nothing is counted: the order's finalisation on the 31st decides, not the units'
  // departure.
  workshop::resumoselos(key(QStringLiteral("BNC4")), QDate(2024, 3, 1), QDate(2024, 3, 30));
  EXPECT_TRUE(linhas("BNC4", "SELECT TIPO FROM [QUANTIDADE DE PRODUCAO]").isEmpty());
}

TEST_F(RelatoriosTroca, TheProductionSummaryCountsEachBatchAndTakesTheStockOutsOfTheWholeLastDay) {
  key(QStringLiteral("BNC4")).execute(QStringLiteral("DELETE FROM [QUANTIDADE DE PRODUCAO]"));
  // Takes two connections because batches and stock movements are in BNC and the units in BNC4. C1
  // counts twice, so the totals are 2 and 1 for just two units. MP-A's quantity stays at 2.5:
  // April's stock-out would make it 3.5 and the stock-in 52.5.
  workshop::resumoproducao(key(QStringLiteral("BNC")), key(QStringLiteral("BNC4")), QDate(2024, 3, 1), QDate(2024, 3, 31));
  // C1 (23:59:30 of the last day) counts under both its batches, C2 under
  // one; C3 has no batch, C4 is production, C5 is not approved, B1 is April's.
  // The afternoon's stock-out of MP-A gives its note, certificate and
  // quantity; the write-off without a type reaches nothing.
  EXPECT_EQ(linhas("BNC4",
                   "SELECT TIPO, CAPACIDADE, LOTE, RECARGAS, INSPECOES, TESTES, PINTURAS, DECAPAGENS, TOTAL, [NOTA FISCAL], "
                   "CERTIFICADO, QUANTIDADE FROM [QUANTIDADE DE PRODUCAO] ORDER BY LOTE"),
            (QStringList{"PQS|4.5|MP-A|1|0|1|1|0|2|555|CERT-9|2.5", "PQS|4.5|MP-B|1|0|0|0|0|1|||"}));
}

// Follows the items through to paper, with the real templates reading the staged or stored rows.
// Each case names texts that must be printed and texts that would betray a stale row, the other
// order or a filter not applied.
TEST_F(RelatoriosTroca, EachTemplateFamilyPrintsItsRows) {
  renderizar = true;
  struct Caso {
    const char* item;
    QString ordem;
    bool periodo;
    int resposta;
    QStringList mostra, esconde;
  };
  // 7,00 is 2 parts at 3,50. Seal 200 belongs to kOutra, which was finalised in April. VELHO
  // stands for the leftover summary row, and AP for C5, the unapproved unit that the production
  // summary must drop.
  const Caso casos[] = {
      // Parts of the period: the last afternoon's part, neither April's nor the stale one.
      {"apor", kOrdem, true, 0, {"VEDAÇÃO", "O.S. 0001224001", "7,00"}, {"GATILHO", "VELHA"}},
      // Their cost: 2 x 1,25.
      {"relcostu", kOrdem, false, 0, {"VEDAÇÃO", "C1", "1,25", "2,50"}, {"GATILHO", "VELHA"}},
      {"pecast", kLoteValvulas, false, 0, {"Lote de Válvulas 000000001V", "MOLA DA VÁLVULA", "KIDDE"}, {"VEDAÇÃO"}},
      {"relselprevs", kOrdem, true, ui::vbNo, {"O.S. 0001224001", "Selos de 100 a 102", "101"}, {"200"}},
      {"relselprevs", kOrdem, true, ui::vbYes, {"0001224001", "100 a 102", "CO2"}, {"VELHO", "0001224002"}},
      {"resper", kOrdem, true, 0, {"de .: 01/03/2024 até ..: 31/03/2024", "4,5", "MP-A", "CERT-9", "2,5"}, {"VELHO", "AP"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.resposta));
    workshop::trocapecas& f = abre(c.ordem);
    // Emptied so that an item which fails to render is caught by its missing texts and cannot pass
    // on the print of the case before.
    pdf.clear();
    if (c.periodo) periodo();
    if (c.resposta)
      h.dialogs().expectQuestion(QStringLiteral("Deseja o relatorio com quantidades produzidas?")).answer(c.resposta);
    dialogo();
    f.findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    for (const QString& t : c.mostra) EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    for (const QString& t : c.esconde) EXPECT_FALSE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    f.cmd1_Click();
  }
}

TEST_F(RelatoriosTroca, AnApostropheStaysInsideItsLiteral) {
  // Each of the four typed apostrophes is doubled, so the whole text remains one literal and is
  // compared with the batch number. Left single, the first would close the literal and the rest
  // would be read as a condition that is true for all rows.
  EXPECT_EQ(workshop::formulalotevalvula(QStringLiteral("1' or '1'='1")),
            QStringLiteral("{NOVA HIDRO VALV.LOTE} = '1'' or ''1''=''1'"));
  // The period's text gets the same treatment although it normally holds dates, since it too ends
  // up between apostrophes in a formula.
  EXPECT_EQ(workshop::formulaperiodo(QStringLiteral("01/03/2024"), QStringLiteral("31'03")),
            QStringLiteral("peri = 'de .: 01/03/2024 até ..: 31''03'"));
  // Rendered, the valve batch selects nothing rather than everything.
  renderizar = true;
  // The same text goes the whole way from T(1) to the PDF. The print still takes place, with no
  // batch of that number and therefore without the seeded valve part.
  workshop::trocapecas& f = abre(QStringLiteral("1' or '1'='1"));
  dialogo();
  f.pecast->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(pdf.contains(QStringLiteral("MOLA"))) << pdf.toStdString();
}

// Breaks the work at three points in turn: inside a staging procedure, in a statement of the
// production summary and at the taking of the lock. Each has to end in the error question with no
// print dialog.
TEST_F(RelatoriosTroca, AFailingStepOrABusyStagingStopsThePrint) {
  workshop::trocapecas& f = abre(kOrdem);
  // Replaces the last staging step of the order's path with one that writes to a table that does
  // not exist, so the failure comes after the earlier steps have succeeded.
  db::procedures().add(QStringLiteral("mestre2"), QStringLiteral("ATUALIZA_PECASCIL"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE (a) VALUES (1)"));
  });
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure"), ui::ScriptedDialogs::Contains);
  f.relpecsub->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(dialogos, 0);

  // A statement of the summary fails: its step is named.
  database().executeNative(
      QStringLiteral("DROP TABLE %1.%2")
          .arg(db::quoteIdentifier(QStringLiteral("mestre1")), db::quoteIdentifier(QStringLiteral("LOTES DE MATERIAIS"))));
  // Statements prepared while the table existed are dropped from the cache, so the summary is
  // prepared again and meets the missing table.
  database().clearStatementCache();
  periodo();
  // The step reported in the message tells the failures apart: 50 for the summary here and 10 for
  // the lock further down. Renumbering the item's steps means changing these texts.
  h.dialogs().expectQuestion(QStringLiteral(" na linha 50 - "), ui::ScriptedDialogs::Contains);
  f.resper->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(dialogos, 0);

  // Another station keeps the staging: nothing is staged or printed.
  chamadas.clear();
  // The waiting time is a setting shared by all locks, so it is saved and put back for the tests
  // that follow. At zero the item gives up at once instead of holding up the test.
  const int antes = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(0);
  {
    auto outra = testDatabase().connect();
    // Declared after its connection, so it is destroyed first and the lock is released while that
    // connection is still open.
    db::StagingLock dela(*outra, 0);
    // The period is asked before the lock is tried, so the user is not holding up other stations
    // while typing dates.
    periodo();
    h.dialogs().expectQuestion(QStringLiteral(" na linha 10 - "), ui::ScriptedDialogs::Contains);
    f.apor->trigger();
  }
  db::StagingLock::setDefaultTimeout(antes);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(dialogos, 0);
}

// The counterpart of the busy case above: with the normal waiting time, a lock that is released
// soon delays the print instead of stopping it. The times of release and of the first staging step
// are compared to prove the order.
TEST_F(RelatoriosTroca, ASecondStationWaitsUntilTheFirstHasRendered) {
  // The other station holds the staging for a while; this one's print
  // starts staging only once it is released.
  std::atomic<bool> tomou{false};
  std::atomic<qint64> soltou{0};
  // The settings are copied here so that the thread opens a connection of its own and shares none
  // with the fixture.
  const db::ServerSettings servidor = testDatabase().settings();
  std::thread outra([&] {
    auto conexao = db::Database::open(servidor);
    {
      db::StagingLock dela(*conexao, 0);
      tomou = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      // Noted just before the lock goes at the end of the block. The recorded time is thus no
      // later than the real release, and a step that properly waited cannot appear to have started
      // too soon.
      soltou = QDateTime::currentMSecsSinceEpoch();
    }
  });
  while (!tomou) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  qint64 primeiro = 0;
  // EXCLUI_ORDEM1 is the first procedure that resper runs, so its start marks the start of the
  // staging. The copy holds the recording version from SetUp, and calling its body keeps the
  // step's normal effect.
  const db::Procedure limpa = *db::procedures().find(QStringLiteral("mestre3"), QStringLiteral("EXCLUI_ORDEM1"));
  db::procedures().add(limpa.catalog, limpa.name, limpa.params, [&](db::ProcedureCall& call) {
    primeiro = QDateTime::currentMSecsSinceEpoch();
    limpa.body(call);
  });
  // Reached only after the other thread has reported that it holds the lock, otherwise this
  // station might take it first and there would be nothing to wait for.
  workshop::trocapecas& f = abre(kOrdem);
  periodo();
  dialogo();
  f.resper->trigger();
  // The thread uses variables of this test by reference, so it has to finish before they go out of
  // scope, and before the release time is compared.
  outra.join();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(dialogos, 1);
  // Read while the print dialog was open: by then the lock had passed to this station, which kept
  // it for the rendering.
  EXPECT_TRUE(travado);
  EXPECT_GE(primeiro, soltou.load());
}

// Follows the item that leaves for the label form, first with an empty T(1), where nothing may
// change, and then with an order to hand over.
TEST_F(RelatoriosTroca, TheLabelItemHandsTheOrderToTheLabelForm) {
  workshop::trocapecas& vazia = abre(QString());
  vazia.cilin->trigger();
  EXPECT_NE(ui::forms().loaded(QStringLiteral("trocapecas")), nullptr);  // an empty order leaves the form open
  vazia.T[1]->setText(kOrdem);
  vazia.cilin->trigger();
  // The form's unloading is checked after pending work has been let through, as the item is
  // triggered from an action of the very form that goes away.
  h.settle();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("trocapecas")), nullptr);
  auto* etiqueta = ui::forms().loaded(QStringLiteral("nr23"));
  ASSERT_NE(etiqueta, nullptr);
  // The order arrives in the first field of nr23, and the shared selection is left empty, so it
  // does not linger for the next form that reads it.
  EXPECT_EQ(etiqueta->findChild<QLineEdit*>(QStringLiteral("T(0)"))->text(), kOrdem);
  EXPECT_TRUE(s.codigoselecionado.isEmpty());
}

}  // namespace
