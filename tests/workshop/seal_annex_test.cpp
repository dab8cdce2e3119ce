// The withdrawal order's seal annex panel: its prefill from the seal
// register, its boxes, the checks of its "OK", the period's staging per
// order and per service type, the Anexo O file against a golden copy, the
// seal listings printed under the staging lock, and the client's seal report.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "common/issuing_company.h"
#include "core/startup_state.h"
#include "platform/db/procedures.h"
#include "platform/ui/widgets/floating_panel.h"
#include "records_fixture.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/procedures.h"
#include "workshop/seal_record.h"

namespace {

// Opens the order form on a fixed clock, with its rights and company data set, and gives the tests
// their tools: builders for orders, units and voided seals, ok() to drive the panel from menu to
// button, and staged() to read the result as text.
class AnexoSelos : public testregistros::Registros {
 protected:
  // Set at the end of SetUp from the reference that h.open returns; the fixture does not delete
  // it.
  workshop::ordemretira* f = nullptr;

  void SetUp() override {
    Registros::SetUp();
    // The listing by service type takes its invoice numbers from this table, which the tests fill
    // through key BNC.
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("NOTAS")}});
    workshop::registerProcedures(db::procedures());
    ui::forms().registerForm(QStringLiteral("rapida"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("rapida")); });
    // Granted before the form is opened. The test that withdraws printing has to load the rights
    // again.
    testsupport::concede(QStringLiteral("ordemretira"));
    // The panel's default period follows from this date: it ends on 10/02/2025 and starts 30 days
    // earlier, on 11/01/2025.
    h.clock().setNow(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
    core::startup().pastadados = h.dataFolder() + u'/';
    common::IssuingCompany& e = common::empresa();
    e.nomeempresa = QStringLiteral("Extintores Razão Ltda");
    e.cnpjpadrao = QStringLiteral("12345678000190");
    core::startup().certificadocapacitacao = QStringLiteral("DCF-77");
    f = static_cast<workshop::ordemretira*>(&h.open(QStringLiteral("ordemretira")));
  }

  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }

  // Takes day, month, year, the reverse of QDate's order. Without a time the value is midnight.
  static QVariant quando(int d, int m, int y, QTime t = QTime(0, 0)) { return QDateTime(QDate(y, m, d), t); }

  // An order with exit times of its own (the header save keeps dates at
  // midnight) and the nulls it never leaves.
  void ordem(const char* numero, const QVariant& saida, const QVariant& entrada, const QVariant& nf, const QVariant& inicial,
             const QVariant& final, const QVariant& numeroordem) {
    // The first five digits of the order number are the client code, so 0000125001 belongs to
    // client 00001.
    testsupport::clientenomeado(QString::fromLatin1(numero).left(5));  // whom the order names
    bnc4().execute(
        QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [NOME DO CLIENTE], [DATA SAIDA], "
                       "[DATA ENTRADA], [NF SAIDA], [SELO INICIAL], [SELO FINAL], [NUMERO ORDEM], [producao p1]) "
                       "VALUES (?, ?, 'ACME', ?, ?, ?, ?, ?, ?, FALSE)"),
        {QString::fromLatin1(numero), QString::fromLatin1(numero).left(5), saida, entrada, nf, inicial, final, numeroordem});
  }
  // The defaults describe an approved unit with no service flag. Braced lists fill the members by
  // position, so {"AG", true, false, true} is approved, not producao, and inspected; a reordering
  // here would silently change the seeded data.
  struct Unidade {
    const char* tipo;
    bool aprovado = true;
    bool producao = false;
    bool inspecao = false;
    bool recarga = false;
  };
  // The units share the code E1 and differ only in type and flags, which is what the counts depend
  // on.
  void unidades(const char* ordem, std::initializer_list<Unidade> us) {
    for (const Unidade& u : us)
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO DO CLIENTE], TIPO, "
                                    "APROVADO, PRODUCAO, [INSPEÇAO], RECARGA) VALUES (?, 'E1', ?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(ordem), QString::fromLatin1(ordem).left(5), QString::fromLatin1(u.tipo), u.aprovado,
                      u.producao, u.inspecao, u.recarga});
  }
  void inutilizado(const char* selo, const QVariant& dia) {
    bnc4().execute(QStringLiteral("INSERT INTO [SELOS INUTILIZADOS] (DATA, SELO) VALUES (?, ?)"),
                   {dia, QString::fromLatin1(selo)});
  }

  // January 2025: A and B in the period (B at 23:59:00 of its last day),
  // C half a minute too late, D with units only inspected. A's unit of the
  // second line counts in its types but not in its total; its unapproved
  // one in neither.
  void janeiro() {
    // Order A leaves on 5 January and came in on the 2nd, so it lies in the period under either
    // date.
    ordem("0000125001", quando(5, 1, 2025), quando(2, 1, 2025), QStringLiteral("555"), QStringLiteral("1000"),
          QStringLiteral("1049"), QStringLiteral("17"));
    unidades("0000125001", {{"PQS ABC"}, {"PQS ABC"}, {"PQSABC"}, {"PQSI"}, {"XYZ"}, {"CO2"}, {"AG", false}, {"AP", true, true}});
    // Order B has no invoice, final seal or order number, which brings nulls into the staging. The
    // period is typed as ending on 31/01/2025, yet an exit at 23:59:00 that day still counts.
    ordem("0000225002", quando(31, 1, 2025, QTime(23, 59)), quando(3, 1, 2025), QVariant(), QStringLiteral("2000"), QVariant(),
          QVariant());
    unidades("0000225002", {{"ESA"}, {"AP"}});
    // Only the exit of order C falls outside the period. Its entry on 4 January is inside, so the
    // entry-date mode stages it and the exit-date mode does not.
    ordem("0000325003", quando(31, 1, 2025, QTime(23, 59, 30)), quando(4, 1, 2025), QStringLiteral("666"), QStringLiteral("1"),
          QStringLiteral("2"), QStringLiteral("18"));
    unidades("0000325003", {{"AG"}});
    ordem("0000425004", quando(15, 1, 2025), quando(10, 1, 2025), QStringLiteral("777"), QStringLiteral("3000"),
          QStringLiteral("3001"), QStringLiteral("19"));
    // The third flag is the inspection. The Anexo O staging gives this order a total of 1 and
    // nulls, not zeros, in its type columns.
    unidades("0000425004", {{"AG", true, false, true}});
    // Three of the voided seals are dated in January, two of them on one day; 90004 is dated the
    // day after the period ends.
    inutilizado("90001", quando(10, 1, 2025));
    inutilizado("90002", quando(10, 1, 2025));
    inutilizado("90003", quando(20, 1, 2025));
    inutilizado("90004", quando(1, 2, 2025));
  }

  // The panel in a mode, the period and seal numbers typed, one listing, OK.
  void ok(const char* modo, int listagem, const char* inicio = "01/01/2025", const char* fim = "31/01/2025") {
    // A mode other than "Anexo P" goes through selosy_Click and selects by exit date, while "Anexo
    // P" selects by entry date. Neither reads the seal register; that is left to anexoo_Click.
    QString(modo) == QLatin1String("Anexo P") ? f->selo_Click() : f->selosy_Click();
    // Typed after the menu click, because the click puts the default start date in the first box.
    f->Text1[0]->setText(QString::fromLatin1(inicio));
    f->Text1[1]->setText(QString::fromLatin1(fim));
    // The pairs are the stock, the last purchase and the one before it. All six numbers differ, so
    // a swapped column shows in the staged row.
    const char* selos[] = {"5001", "5999", "6000", "6999", "4000", "4999"};
    for (int i = 0; i < 6; ++i) f->Text2[i]->setText(QString::fromLatin1(selos[i]));
    // 0 is the listing by order (selo), 1 the listing by service type (seloq) and 2 the Anexo O
    // file.
    f->Option1[listagem]->setChecked(true);
    f->CommandXPFree3_Click();
  }

  QString documentos() { return h.dataFolder() + QStringLiteral("/documentos/"); }
  // Writes an empty template; that is enough for the export to go ahead.
  void modelo() {
    QDir().mkpath(documentos());
    QFile m(documentos() + QStringLiteral("anexo_o.xls"));
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
  }
  // The name joins both dates as ddMMyy: 01/01/2025 and 31/01/2025 give 010125a310125. It holds
  // only for the default period of ok().
  QString arquivo() { return documentos() + QStringLiteral("anexoo/anexo_o010125a310125.csv"); }

  // The staged rows, one text per row and the columns asked for.
  QStringList staged(const QString& colunas) {
    // The order by number and type makes the expected lists independent of the order of insertion.
    const db::RecordSet rs = bnc4().query(QStringLiteral("SELECT ") + colunas +
                                          QStringLiteral(" FROM [QUANTIDADE DE PRODUCAO] ORDER BY [ORDEM RETIRADA], TIPO"));
    QStringList l;
    for (int r = 0; r < rs.count(); ++r) {
      QStringList c;
      for (int i = 0; i < rs.fieldCount(); ++i) {
        const QVariant v = rs.valueAt(r, i);
        // A null is spelled out, so that it differs from both 0 and an empty text in the
        // comparison.
        c << (db::isNull(v) ? QStringLiteral("null") : db::toText(v));
      }
      l << c.join(u'|');
    }
    return l;
  }
};

TEST_F(AnexoSelos, TheAnexoOMenuPrefillsTheStockInNumericOrderAndTheLastPurchases) {
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  EXPECT_TRUE(f->Option1[2]->isChecked());
  const db::Connection& bnc6 = key(QStringLiteral("BNC6"));
  // The seals run from 999 to 1001, across a change in length. As text, 1000 would sort before
  // 999; in numeric order, with 1001 marked as used below, the stock is 999 to 1000.
  workshop::gravacompra(bnc6, {QStringLiteral("NF-1"), QDate(2025, 1, 2), QStringLiteral("999"), QStringLiteral("1001")});
  bnc6.execute(QStringLiteral("UPDATE selos SET usado = TRUE WHERE [numero selo] = '1001'"));
  f->Text2[4]->setText(QStringLiteral("antes"));
  f->Text2[5]->setText(QStringLiteral("antes"));
  f->anexoo_Click();
  EXPECT_EQ(f->vbActiveContainer1->caption(), QStringLiteral("Anexo O"));
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text1(0)"));
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("11/01/2025"));
  QStringList caixas;
  for (int i = 0; i < 6; ++i) caixas << f->Text2[i]->text();
  // A single purchase leaves the "Penultima" boxes as they were.
  EXPECT_EQ(caixas, (QStringList{"999", "1000", "999", "1001", "antes", "antes"}));

  // The listing menus only caption the panel: nothing is read again.
  f->Text2[0]->setText(QStringLiteral("typed"));
  f->selo_Click();
  EXPECT_EQ(f->vbActiveContainer1->caption(), QStringLiteral("Anexo P"));
  EXPECT_EQ(f->Text2[0]->text(), QStringLiteral("typed"));
}

TEST_F(AnexoSelos, ThePanelBoxesTakeDefaultsNormaliseAndEscHides) {
  f->selosy_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text1(0)"));
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("11/01/2025"));
  EXPECT_EQ(f->Text1[0]->cursorPosition(), 0);
  // Six digits without slashes: Enter turns 050125 into 05/01/2025 and moves to the second box,
  // which takes the clock's date, 10/02/2025, when it is empty.
  f->Text1[0]->setText(QStringLiteral("050125"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text1(1)"));
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("05/01/2025"));
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("10/02/2025"));
  EXPECT_EQ(f->Text1[1]->cursorPosition(), 0);
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  f->Text1[1]->setText(QStringLiteral("99/99/2025"));
  h.pressEnter();
  // An impossible date is erased after the message, but the focus still moves on, past the two
  // stock boxes to Text2(2).
  EXPECT_EQ(f->Text1[1]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text2(2)"));
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  f->selosy_Click();
  // The close box hides the panel just as Esc does.
  f->vbActiveContainer1->closeBox()->click();
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
}

// Each refusal hides the panel and stages nothing: the last staging stays.
TEST_F(AnexoSelos, TheChecksRefuseBeforeAnythingIsEmptied) {
  // A marker that the order builder never writes. It must still be the only row after all four
  // refusals.
  bnc4().execute(QStringLiteral("INSERT INTO [QUANTIDADE DE PRODUCAO] ([ORDEM RETIRADA]) VALUES ('ANTES')"));
  const QString datas = QStringLiteral("Entre as datas Inicial e Final Corretamente!!");
  h.dialogs().expectMessage(datas);
  ok("Anexo O", 2, "", "31/01/2025");
  h.dialogs().expectMessage(datas);
  // The start, 1 February, lies after the end, 31 January. This refusal also empties both date
  // boxes.
  ok("Anexo O", 2, "01/02/2025", "31/01/2025");
  EXPECT_EQ(f->Text1[0]->text() + f->Text1[1]->text(), QString());
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());

  f->selosy_Click();
  f->Text1[0]->setText(QStringLiteral("01/01/2025"));
  // Equal dates pass as a period of one day, so the refusal that follows comes from the two
  // emptied stock boxes.
  f->Text1[1]->setText(QStringLiteral("01/01/2025"));
  f->Text2[0]->clear();
  f->Text2[1]->clear();
  f->Option1[2]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Entre os numeros dos Selos Inicial e Final em Estoque!!"));
  f->CommandXPFree3_Click();

  testsupport::concede(QStringLiteral("ordemretira"), testsupport::Concessao().imprimir(false));
  // The form was opened with the full grant, so the reduced one is loaded before OK is pressed.
  security::carregapermissoes(QStringLiteral("ordemretira"));
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
  ok("Anexo O", 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(staged(QStringLiteral("[ORDEM RETIRADA]")), QStringList{"ANTES"});
}

// Without the template the file is refused and the staged rows stay, so
// they can be read: one row per order, types folded, seal numbers as typed.
TEST_F(AnexoSelos, TheAnexoOStagesOneRowPerOrderWithTheTypesFolded) {
  janeiro();
  h.dialogs().expectMessage(QStringLiteral("Impossivel Exportar o Arquivo Original Não Esta na Pasta!!"));
  ok("Anexo O", 2);
  EXPECT_EQ(f->Text2[6]->text(), QStringLiteral("3"));
  // For 0000125001, three units fold into ABC (two "PQS ABC" and one "PQSABC"). TOTAL is 6: the
  // eight units less the unapproved AG and the producao AP. The type columns also add up to 6, but
  // only by coincidence: they include that AP, while one approved unit has no column here.
  EXPECT_EQ(staged(QStringLiteral("[ORDEM RETIRADA], TOTAL, AP, AG, CO2, BC, ABC, ESA, [NOTA FISCAL], [NUMERO DO CLIENTE], "
                                  "[NOME CLIENTE]")),
            (QStringList{"0000125001|6|1|0|1|1|3|0|555|00001|ACME", "0000225002|2|1|0|0|0|0|1|null|00002|ACME",
                         "0000425004|1|null|null|null|null|null|null|777|00004|ACME"}));
  // The newest purchase (the "Ultima" boxes) goes to the penultimo columns.
  EXPECT_EQ(staged(QStringLiteral("[em estoque inicial], [em estoque final], [penultimo inicial], [penultimo final], "
                                  "[ultimo inicial], [ultimo final]"))
                .value(0),
            QStringLiteral("5001|5999|6000|6999|4000|4999"));
  EXPECT_FALSE(QFile::exists(arquivo()));
  EXPECT_TRUE(h.shell().documents().isEmpty());

  // In the entry-date mode the period bounds the entry date: C comes in,
  // its row still dated by its exit.
  h.dialogs().expectMessage(QStringLiteral("Impossivel Exportar o Arquivo Original Não Esta na Pasta!!"));
  // The second run replaces the first staging, so the row read below was written by this mode.
  ok("Anexo P", 2);
  EXPECT_EQ(db::toDateTime(
                bnc4().scalar(QStringLiteral("SELECT DATA FROM [QUANTIDADE DE PRODUCAO] WHERE [ORDEM RETIRADA] = '0000325003'"))),
            QDateTime(QDate(2025, 1, 31), QTime(23, 59, 30)));
}

TEST_F(AnexoSelos, TheAnexoOFileIsTheRegulatorsLayoutInWindows1252) {
  janeiro();
  modelo();
  ok("Anexo O", 2);
  QFile gravado(arquivo());
  ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
  // The expected file is fixed, so whatever the export takes from janeiro(), ok() and SetUp() has
  // to stay in step with it.
  QFile esperado(QStringLiteral(TARVENDO_SOURCE_DIR "/tests/workshop/golden/anexo_o010125a310125.csv"));
  ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
  const QByteArray bytes = gravado.readAll();
  // Both files are opened without text translation, so the comparison covers the encoding and line
  // ends as well as the values.
  EXPECT_EQ(bytes, esperado.readAll());
  EXPECT_EQ(h.shell().documents(), QStringList{arquivo()});

  // A second run replaces the file; a period without orders writes none.
  ok("Anexo O", 2);
  // Closed and opened again so that the bytes come from the file the second run wrote.
  gravado.close();
  ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
  EXPECT_EQ(gravado.readAll(), bytes);
  h.dialogs().expectMessage(QStringLiteral("Não Existem selos usados no Período para Gerar este arquivo!!"));
  ok("Anexo O", 2, "01/03/2025", "31/03/2025");
  EXPECT_FALSE(QFile::exists(documentos() + QStringLiteral("anexoo/anexo_o010325a310325.csv")));
  // Each of the two January runs opened its file; the empty March period added nothing.
  EXPECT_EQ(h.shell().documents().size(), 2);
  EXPECT_EQ(QDir(documentos() + QStringLiteral("anexoo")).entryList(QDir::Files), QStringList{"anexo_o010125a310125.csv"});
}

// A failing step ends the command with its number: no file, nothing
// opened, and the earlier staging is back.
TEST_F(AnexoSelos, AFailingStepStopsWithItsNumberAndKeepsTheLastStaging) {
  // With the template in place, a missing file can only come from the failing step.
  modelo();
  bnc4().execute(QStringLiteral("INSERT INTO [QUANTIDADE DE PRODUCAO] ([ORDEM RETIRADA]) VALUES ('ANTES')"));
  database().executeNative(QStringLiteral("DROP TABLE mestre3.\"nova hidro\""));
  h.dialogs().expectMessage(QStringLiteral("Ocorreu o Erro: "), ui::ScriptedDialogs::Contains);
  ok("Anexo O", 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // last() needs a list that is not empty, so the test stops here if no message was shown.
  ASSERT_FALSE(h.dialogs().messages().isEmpty());
  EXPECT_TRUE(h.dialogs().messages().last().endsWith(QStringLiteral(" na linha: 3")))
      << h.dialogs().messages().last().toStdString();
  EXPECT_FALSE(QFile::exists(arquivo()));
  EXPECT_TRUE(h.shell().documents().isEmpty());
  EXPECT_EQ(staged(QStringLiteral("[ORDEM RETIRADA]")), QStringList{"ANTES"});
}

// A folder that cannot be made is reported, and nothing is opened.
TEST_F(AnexoSelos, AFolderThatCannotBeMadeIsReported) {
  janeiro();
  modelo();
  // A plain file takes the name the folder needs, so creating the folder fails whatever rights the
  // user has.
  QFile ocupado(documentos() + QStringLiteral("anexoo"));
  ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
  ocupado.close();
  h.dialogs().expectMessage(QStringLiteral("Não foi possível criar a pasta "), ui::ScriptedDialogs::Contains);
  ok("Anexo O", 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(h.shell().documents().isEmpty());
}

// The listings print under the staging lock: by order over an emptied
// table, by service type over rows per order and type with the invoices.
TEST_F(AnexoSelos, TheListingsStageAndPrintUnderTheStagingLock) {
  janeiro();
  // Order 0000225002 has two invoices and the staging is expected to show 9000, the lower and
  // earlier one. Both are dated in February, so the January period does not filter invoices.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral(
                   "INSERT INTO NOTAS ([CODIGO PEDIDO], [NUMERO DA NOTA], [DATA EMISSAO]) VALUES ('0000225002', '9001', ?), "
                   "('0000225002', '9000', ?)"),
               {quando(2, 2, 2025), quando(1, 2, 2025)});
  // Left from an earlier report: the listing sets its own name, title and selection but leaves
  // this slot as it was.
  common::relatorio().formula1 = QStringLiteral("peri = 'antes'");
  imprimetravado();
  ok("Anexo P", 1);
  // A reference to the shared request, so the checks after the second listing see its new values
  // through the same r.
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("seloq"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Selos Utilizados"));
  EXPECT_EQ(r.formulaselecao,
            QStringLiteral("{ORDEM.DATA ENTRADA} >= date(2025,01,01) and {ORDEM.DATA ENTRADA} <= date(2025,01,31)"));
  EXPECT_EQ(r.formula1, QStringLiteral("peri = 'antes'"));
  EXPECT_EQ(f->estadoform, 1);
  // Here the types stay as stored, so "PQS ABC" and "PQSABC" are separate rows, and the unapproved
  // AG of 0000125001 counts too. The invoice column is filled from NOTAS: that order shows null
  // although its own exit invoice is 555.
  EXPECT_EQ(staged(QStringLiteral("[ORDEM RETIRADA], TIPO, TOTAL, RECARGAS, INSPECOES, [NOTA FISCAL]")),
            (QStringList{"0000125001|AG|1|0|0|null", "0000125001|AP|1|0|0|null", "0000125001|CO2|1|0|0|null",
                         "0000125001|PQS ABC|2|0|0|null", "0000125001|PQSABC|1|0|0|null", "0000125001|PQSI|1|0|0|null",
                         "0000125001|XYZ|1|0|0|null", "0000225002|AP|1|0|0|9000", "0000225002|ESA|1|0|0|9000",
                         "0000325003|AG|1|0|0|null", "0000425004|AG|1|0|1|null"}));
  const QString folha = impresso();
  EXPECT_TRUE(folha.contains(QStringLiteral("0000425004")));
  EXPECT_TRUE(folha.contains(QStringLiteral("9000")));

  imprimetravado();
  ok("Anexo O", 0);
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("selo"));
  EXPECT_EQ(r.formulaselecao,
            QStringLiteral("{ORDEM.DATA SAIDA} >= date(2025,01,01) and {ORDEM.DATA SAIDA} <= date(2025,01,31)"));
  // The listing by order leaves the staging empty, so the rows of the earlier listing are gone.
  EXPECT_TRUE(staged(QStringLiteral("[ORDEM RETIRADA]")).isEmpty());
  EXPECT_EQ(travada, 2);
  // The staging lock must be free again once both listings have printed.
  EXPECT_FALSE(testDatabase().stagingHeldElsewhere());
}

TEST_F(AnexoSelos, TheClientReportQuotesTheClientCode) {
  h.dialogs().expectMessage(QStringLiteral("Escolha Uma Ordem De servico do Cliente que Deseja Emitir o Relatório"));
  f->selocli_Click();

  // The apostrophe has to be doubled wherever the code is put between quotes: 0'012 becomes 0''012
  // in the selection and in the period text, so the literal does not end early.
  f->t[4]->setText(QStringLiteral("0'012"));
  // One expected report for each answer: Yes selects the units by exit date and prints selo1, No
  // selects the orders by entry date and prints selo.
  struct Caso {
    int resposta;
    const char* selecao;
    const char* slot;
    const char* modelo;
  };
  const Caso casos[] = {
      {ui::vbYes,
       "{NOVA HIDRO.DATA SAIDA} >= date(2024,03,05) and {NOVA HIDRO.DATA SAIDA} <= date(2024,03,05) and "
       "{NOVA HIDRO.numero do CLIENTE} = '0''012'",
       "peri = 'Cliente :0''012  No Período de : 05/03/2024 A : 05/03/2024 por Prev de Saida'", "selo1"},
      {ui::vbNo,
       "{ORDEM.DATA ENTRADA} >= date(2024,03,05) and {ORDEM.DATA ENTRADA} <= date(2024,03,05) and "
       "{ORDEM.CODIGO CLIENTE} = '0''012'",
       "peri = 'Cliente :0''012  No Período de : 05/03/2024 A : 05/03/2024 por Entrada'", "selo"},
  };
  for (const Caso& k : casos) {
    // Stale text that the command must clear: this report puts its selection in formulaselecao2
    // and leaves the first slot empty.
    common::relatorio().formulaselecao = QStringLiteral("antes");
    // The period, the answer and the modal form are prepared before the click, because
    // selocli_Click goes through all three before it returns.
    periodo("05/03/2024", "05/03/2024");
    h.dialogs().expectQuestion(QStringLiteral("Por data de Finalização?")).answer(k.resposta);
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    f->selocli_Click();
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.formulaselecao, QString());
    // Read as UTF-8 like the slot text below, whose "Período" has an accent; the report name is
    // plain ASCII.
    EXPECT_EQ(r.formulaselecao2, QString::fromUtf8(k.selecao));
    EXPECT_EQ(r.formula1, QString::fromUtf8(k.slot));
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(k.modelo));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Selo Utilizados por cliente"));
  }
  // A cancelled period prints nothing.
  cancelaperiodo();
  f->selocli_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
