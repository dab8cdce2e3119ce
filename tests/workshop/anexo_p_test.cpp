// The Anexo P form: its mapping row, the period's figures behind "Ok" with
// CORPO ANEXO P, the annex workbook and the list of earlier annex files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <tuple>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/office/excel.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/service_record.h"
#include "security/logged_user.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/anexo_p_record.h"
#include "workshop/anexop/anexop.h"
#include "workshop/forms.h"
#include "workshop/named_order.h"
#include "workshop/order_record.h"
#include "workshop/procedures.h"

namespace {

using workshop::AnexoP;

// Takes the month before the day, so em(3, 10) is 10 March and em(2, 29) is valid because 2024 is
// a leap year. Without a time it gives 10:00:00, well inside the day, so a test about the edge of
// a period has to pass the hour, minute and second itself.
QDateTime em(int mes, int dia, int hora = 10, int minuto = 0, int segundo = 0) {
  return QDateTime(QDate(2024, mes, dia), QTime(hora, minuto, segundo));
}

// One row of NOVA HIDRO, filled by position, so the order of the flags matters to every brace list
// below. Left out, they give an approved unit with no service done. The charge is a QVariant so
// that a unit can be stored with a null one.
struct Unidade {
  const char* tipo;
  QVariant carga;
  const char* selo;
  QDateTime saida;
  bool aprovado = true;
  bool inspecao = false;
  bool recarga = false;
  bool teste = false;
  bool troca = false;
};

// Gives each test its tables, a fixed clock and the form reached through the registry. A test
// writes its rows first, then opens the form and presses Ok, because the figures are read from the
// tables at the click. The connection keys follow the table groups: BNC for mestre1, BNC4 for
// mestre3, BNC5 for mestre4 and BNC6 for mestre5.
class AnexoPTest : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Null until abre() runs; periodo() and tipos() write through it, so they must come after the
  // opening.
  AnexoP* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Two days after the end of the March period. The export prints this day in G4 as "Data :
    // 02/04/2024", so moving the clock changes that expected cell.
    h.clock().setNow(em(4, 2));
    h.dialogs().setStrict(false);  // each test reads the messages it cares about
    testsupport::installProgramTables({{"mestre3", "NOVA HIDRO"},
                                       {"mestre3", "ORDEM"},
                                       {"mestre3", "ANDAMENTO"},
                                       {"mestre5", "selos"},
                                       {"mestre5", "aquisicao selos"},
                                       {"mestre4", "produtos anexo p"},
                                       {"mestre4", "CORPO ANEXO P"},
                                       {"mestre1", "COMPRAS"},
                                       {"mestre1", "MOVIMENTO COMPRAS"},
                                       {"mestre1", "MATERIAIS"},
                                       {"mestre1", "SERVICOS"}});
    // Ok runs AJUSTAANDAMENTO through this registry, and h.open() finds the form by its registered
    // name, so both registrations must precede abre().
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    // The form builds its paths from this folder and documentos() from the same one, which is how
    // the tests find the files the form writes.
    core::startup().pastadados = h.dataFolder() + u'/';
  }

  const db::Connection& c(const char* chave) { return key(QString::fromLatin1(chave)); }

  // The cast is unchecked and relies on the name being registered for this class. A test that
  // closes the form calls this again, and f then points at the new one.
  AnexoP& abre() {
    f = static_cast<AnexoP*>(&h.open(QStringLiteral("AnexoP")));
    return *f;
  }

  // A unit of order 0000000101, which is written bare when the test wrote
  // no order.
  void unidade(const Unidade& u) {
    testworkshop::ordemnomeada(c("BNC4"), QStringLiteral("0000000101"));
    // The placeholders follow the field order of Unidade, after the fixed order number. A new flag
    // has to be added to the struct, the column list and the values together.
    c("BNC4").execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], TIPO, [CAPACIDADE NORMAL], [NUMERO DO SELO], "
                                     "[DATA SAIDA], APROVADO, [INSPEÇAO], RECARGA, TESTE, [TROCA DE AGENTE]) "
                                     "VALUES ('0000000101', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QString::fromUtf8(u.tipo), u.carga, QString::fromLatin1(u.selo), u.saida, u.aprovado, u.inspecao,
                       u.recarga, u.teste, u.troca});
  }

  // Slots 0, 2, 3 and 9 typed; the period of March 2024.
  void periodo(const char* de = "01/03/2024", const char* ate = "31/03/2024") {
    f->t[0]->setText(QString::fromLatin1(de));
    f->t[1]->setText(QString::fromLatin1(ate));
  }
  // Writes the type labels directly, with no service behind them. The spellings must equal the
  // TIPO of the units in movimento(), since units are matched to a slot by this text. Slot 9 names
  // a type that no unit has.
  void tipos() {
    f->Label5[0]->setText(QStringLiteral("PQSBC"));
    f->Label5[2]->setText(QStringLiteral("PQSABC"));
    f->Label5[3]->setText(QStringLiteral("CO2"));
    f->Label5[9]->setText(QStringLiteral("N2"));
  }

  // "tipo|carga|direta|indireta|nivel2|nivel3|quantidade|subtotal", by type and charge.
  QStringList corpo() {
    // The fixed ordering lets the tests compare whole lists. A null charge comes before the
    // numbers, so "PQSBC|null" stands ahead of "PQSBC|6".
    db::RecordSet rs = c("BNC5").query(QStringLiteral(
        "SELECT tipo, [carga nominal], direta, indireta, nivel2, nivel3, quantidade, subtotal FROM [CORPO ANEXO P] "
        "ORDER BY tipo, [carga nominal]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList campos;
      for (int i = 0; i < 8; ++i) campos << (rs[i].isNull() ? QStringLiteral("null") : QString::number(rs[i].toDouble()));
      campos[0] = rs[0].text();
      l << campos.join(u'|');
    }
    return l;
  }
  qint64 conta(const char* chave, const char* sql) { return c(chave).scalar(QString::fromUtf8(sql)).toLongLong(); }
  // Looks for the exact text among all messages since the test began. Once shown, a text stays
  // found, so a test that presses Ok twice has to compare the message count instead.
  bool mostrou(const QString& texto) { return h.dialogs().messages().contains(texto); }
  // Matches the beginning only, because these texts go on with details, such as the error after
  // "Ocorreu o Erro: ".
  bool avisou(const QString& inicio) {
    for (const QString& q : h.dialogs().questions())
      if (q.startsWith(inicio)) return true;
    return false;
  }

  // A month's work: the units of the figures test, seal purchases, damaged
  // seals, a BC agent purchase and two finalised orders.
  void movimento(int lotes = 2) {
    // Five of these nine rows reach CORPO: the first PQSBC, the two PQSABC, the one without a
    // charge and the CO2. Two seals count as used, 999 and 1000. Seal 5 drops out as not approved,
    // seal 1 for its time and seal 2 for its date. Changing a row here moves the expected figures
    // in several tests.
    const Unidade unidades[] = {
        {"PQSBC", 6.0, "999", em(3, 10), true, false, true, true, true},  // 3rd level, agent replaced
        {"PQSABC", 4.5, "", em(3, 11), true, false, true, false, false},  // 2nd level, agent kept
        {"PQSABC", 4.5, "", em(3, 12), true, false, true, false, false},
        {"PQSBC", QVariant(), "", em(3, 12), true, false, false, false, false},  // no nominal charge
        {"PQSBC", 6.0, "1000", em(3, 13), true, true},                           // inspection: its seal only
        {"PQSBC", 6.0, "5", em(3, 13), false},                                   // not approved
        {"PQSBC", 6.0, "1", em(3, 31, 23, 59, 30)},                              // after 23:59:00 on the end day
        {"CO2", 6.0, "", em(3, 31, 12), true, false, true, false, true},         // replaced after the end day's midnight
        {"PQSBC", 6.0, "2", em(2, 29)},                                          // before the period
    };
    // The orders first: the units name the first.
    for (const auto& [numero, producao, fim] :
         {std::tuple{"0000000101", "OP1", em(3, 15)}, std::tuple{"0000000102", "OP2", em(3, 20)},
          std::tuple{"0000000103", "OP3", em(4, 1)}}) {
      // The production number differs from the order number so that the export's two listing
      // options give different texts. The third order ends on 1 April, one day outside the period.
      testsupport::umaordem(QString::fromLatin1(numero), {},
                            [p = QString::fromLatin1(producao)](workshop::CabecalhoOrdem& o) { o.numeroordem = p; });
      testsupport::finalizacaodaordem(QString::fromLatin1(numero), fim);
    }
    for (const Unidade& u : unidades) unidade(u);
    // Lot i covers seals 1000*i+1 to 1000*i+100 and is bought on day 1+i of March; lot 3 is 3001
    // to 3100, bought on the 4th. The issue date is day 1+i of February, so more than 29 lots
    // would ask for a day that does not exist.
    for (int i = 0; i < lotes; ++i)
      c("BNC6").execute(QStringLiteral("INSERT INTO [aquisicao selos] (nota, [data emissao], inicial, final, [data compra]) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {QStringLiteral("NF%1").arg(i), em(2, 1 + i), QString::number(1000 * i + 1),
                         QString::number(1000 * i + 100), em(3, 1 + i, 8)});
    // Inserted out of order, so the expected "101/102/105" shows that the export sorts them.
    for (const char* n : {"105", "101", "102"})
      c("BNC6").execute(QStringLiteral("INSERT INTO selos ([numero selo], danificado, [data uso]) VALUES (?, TRUE, ?)"),
                        {QString::fromLatin1(n), em(3, 5)});
    // Note 000123 came in under two batches (one item per batch and product).
    c("BNC").execute(QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA], [DATA DO RECEBIMENTO]) VALUES "
                                    "('L1', '000123', ?), ('L3', '000123', ?), ('L2', '000124', ?)"),
                     {QDate(2024, 3, 31), QDate(2024, 3, 31), QDate(2024, 4, 1)});
    testsupport::umproduto(QStringLiteral("PQ1"), QStringLiteral("PO QUIMICO"));
    // Note 000123 adds up to 10 + 5 = 15 over its two batches. The 7 of note 000124 stay out
    // because that batch was received on 1 April.
    c("BNC").execute(
        QStringLiteral("INSERT INTO [MOVIMENTO COMPRAS] (LOTE, [NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE) "
                       "VALUES ('L1', '000123', 'PQ1', 10), ('L3', '000123', 'PQ1', 5), ('L2', '000124', 'PQ1', 7)"));
  }

  // Runs the whole path from opening to the click with the March period. Rows the figures should
  // see must be written before this call. PQ1 goes into the first mapping box, which is stored as
  // produto1 and names the agent whose purchases are listed.
  void ok() {
    abre();
    periodo();
    tipos();
    f->t[15]->setText(QStringLiteral("PQ1"));
    f->CommandXPFree3_Click();
  }

  QString modelo() const { return QStringLiteral(TARVENDO_SOURCE_DIR "/templates/anexo_p.xlsx"); }
  QString documentos() const { return h.dataFolder() + QStringLiteral("/documentos/"); }
  void instalamodelo() {
    // QFile::copy() does not overwrite, so a second call in one test would fail. The assertion
    // leaves only this helper, not the test that called it.
    QDir().mkpath(documentos());
    ASSERT_TRUE(QFile::copy(modelo(), documentos() + QStringLiteral("anexo_p.xlsx")));
  }
  // The name holds the month and year of both ends of the period: 01/03/2024 and 31/03/2024 give
  // 0324 and 0324. A test that changes the period cannot use this path.
  QString anexo() const { return documentos() + QStringLiteral("anexop/ANEXO_P0324A0324.XLSX"); }
};

// --- The mapping row -----------------------------------------------------------------

TEST_F(AnexoPTest, TheFirstOpeningMakesOneRowAndOkSavesTheBoxesIntoIt) {
  abre();
  EXPECT_EQ(conta("BNC5", "SELECT COUNT(*) FROM [produtos anexo p]"), 1);
  EXPECT_EQ(f->t[15]->text(), QString());  // the first column, made empty
  for (int i : {32, 41, 68, 77, 78, 84, 87}) EXPECT_EQ(f->t[i]->text(), QStringLiteral(".")) << i;
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(f->Label5[i]->text().isEmpty()) << i;

  // A service typed in a box brings its type beside it; an unknown one
  // empties the box and leaves the type.
  testsupport::umservico(QStringLiteral("S01"), {}, [](registers::FichaServico& s) { s.tipo = QStringLiteral("PQS ABC"); });
  f->t[78]->setText(QStringLiteral("S01"));
  // setText() moves no focus, so the handler that looks the service up is called by hand.
  f->t_LostFocus(78);
  EXPECT_EQ(f->Label5[2]->text(), QStringLiteral("PQS ABC"));
  f->t[78]->setText(QStringLiteral("S99"));
  f->t_LostFocus(78);
  EXPECT_TRUE(avisou(QStringLiteral("Serviço Não Cadastrado!!")));
  EXPECT_EQ(f->t[78]->text(), QString());
  EXPECT_EQ(f->Label5[2]->text(), QStringLiteral("PQS ABC"));

  // The unknown code has just emptied the box, so the service is typed again before Ok stores the
  // boxes.
  f->t[78]->setText(QStringLiteral("S01"));
  f->t[41]->setText(QStringLiteral("CO2"));
  periodo();
  f->CommandXPFree3_Click();
  ASSERT_TRUE(mostrou(QStringLiteral("Pronto!!")));
  // Closing and opening again makes the values below come from the stored row and not from what
  // the widgets still held.
  f->closeForm();
  EXPECT_EQ(conta("BNC5", "SELECT COUNT(*) FROM [produtos anexo p]"), 1);
  abre();
  EXPECT_EQ(f->t[78]->text(), QStringLiteral("S01"));
  EXPECT_EQ(f->t[41]->text(), QStringLiteral("CO2"));
  EXPECT_EQ(f->Label5[2]->text(), QStringLiteral("PQS ABC"));
  EXPECT_EQ(f->t[32]->text(), QStringLiteral("."));
}

// The mapping the form loaded writes only what its user changed: another
// station's code in a box this one shows as "." is kept without a
// question; the same box changed both ways is asked about, and No shows
// it as stored and runs nothing.
TEST_F(AnexoPTest, OkWritesOnlyTheMappingColumnsItsUserChanged) {
  // Runs the statement as another station would, between the form's reading and its saving. The
  // updates need no WHERE because the mapping table holds a single row.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { c("BNC5").execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    return c("BNC5").scalar(QStringLiteral("SELECT [%1] FROM [produtos anexo p]").arg(QString::fromLatin1(nome))).toString();
  };
  abre();
  ASSERT_EQ(f->t[32]->text(), QStringLiteral("."));
  periodo();
  // Changes produto2 after the form has loaded it, while the user changes only produto1, so the
  // two edits do not meet.
  outraestacao("UPDATE [produtos anexo p] SET produto2 = 'ABC'");
  f->t[15]->setText(QStringLiteral("PQ1"));
  f->CommandXPFree3_Click();
  ASSERT_TRUE(mostrou(QStringLiteral("Pronto!!")));
  EXPECT_EQ(coluna("produto1"), QStringLiteral("PQ1"));
  EXPECT_EQ(coluna("produto2"), QStringLiteral("ABC"));

  // Three values now differ for produto1: the form knows PQ1 from its last save, the table holds
  // PQ9 and the user types PQ2. That is the case in which the form has to ask.
  outraestacao("UPDATE [produtos anexo p] SET produto1 = 'PQ9'");
  f->t[15]->setText(QStringLiteral("PQ2"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: produto1."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  // "Pronto!!" is already in the list from the first Ok, so the count is kept to show that the
  // refused run adds no message.
  const qsizetype mensagens = h.dialogs().messages().size();
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("produto1"), QStringLiteral("PQ9"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("PQ9"));
  EXPECT_EQ(f->t[32]->text(), QStringLiteral("ABC"));
  EXPECT_EQ(h.dialogs().messages().size(), mensagens);  // no "Pronto!!" again
}

TEST_F(AnexoPTest, EnterLeadsThroughThePeriodAndAnEmptyCodeBoxOpensThePicker) {
  abre();
  // Six digits are enough: on leaving the box they become 01/03/2024, with the century filled in.
  h.type(QStringLiteral("t(0)"), QStringLiteral("010324"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("01/03/2024"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("CommandXPFree3"));
  // t(15) is the empty first column; t(32) shows ".", which is not empty.
  common::shared().opcaoform.clear();
  // The box must be on the page in front to take the focus: t(32) is on the second page and t(15)
  // on the first, hence the switch back below.
  f->SSTab1->setCurrentIndex(1);
  h.type(QStringLiteral("t(32)"), QString());
  h.pressEnter();
  // Typing an empty text leaves the "." of t(32) in place, so Enter asks for no picker and the
  // cleared option stays empty.
  EXPECT_TRUE(common::shared().opcaoform.isEmpty());
  f->SSTab1->setCurrentIndex(0);
  h.type(QStringLiteral("t(15)"), QString());
  h.pressEnter();
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("2"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(15)"));
}

// --- The period and the rights -------------------------------------------------------

TEST_F(AnexoPTest, ABadPeriodShowsItsMessageClearsItsBoxesAndWritesNothing) {
  // An old row that a started run would have removed. Finding it unchanged at the end shows that
  // the refusal came before CORPO was touched.
  c("BNC5").execute(QStringLiteral("INSERT INTO [CORPO ANEXO P] (tipo, [carga nominal]) VALUES ('VELHO', 1)"));
  struct Caso {
    // A single bad date clears its own box and takes the focus there, while the other box keeps
    // its text. Inverted dates clear both boxes and lead back to the first.
    const char *de, *ate, *mensagem, *restade, *restaate, *foco;
  } casos[] = {
      {"32/03/2024", "31/03/2024", "Data Inicial Inválida!!", "", "31/03/2024", "t(0)"},
      {"01/03/2024", "", "Data Final Inválida!!", "01/03/2024", "", "t(1)"},
      {"31/03/2024", "01/03/2024", "As Datas Estão Invertidas !!", "", "", "t(0)"},
  };
  abre();
  for (const Caso& k : casos) {
    periodo(k.de, k.ate);
    // Were the mapping saved before the period is checked, this text would reach produto1, which
    // is read at the end and must still be empty.
    f->t[15]->setText(QStringLiteral("MUDOU"));
    f->CommandXPFree3_Click();
    // value() gives an empty text when no message was shown, so the comparison fails normally
    // instead of indexing outside the list.
    EXPECT_EQ(h.dialogs().messages().value(h.dialogs().messages().size() - 1), QString::fromUtf8(k.mensagem));
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(k.restade)) << k.mensagem;
    EXPECT_EQ(f->t[1]->text(), QString::fromLatin1(k.restaate)) << k.mensagem;
    h.settle();
    EXPECT_EQ(h.focusedName(), QString::fromLatin1(k.foco)) << k.mensagem;
  }
  EXPECT_EQ(corpo(), QStringList{QStringLiteral("VELHO|1|null|null|null|null|null|null")});
  EXPECT_EQ(c("BNC5").scalar(QStringLiteral("SELECT produto1 FROM [produtos anexo p]")).toString(), QString());
  EXPECT_FALSE(mostrou(QStringLiteral("Pronto!!")));
}

// The form loads no rights and none of its actions needs one: a user who
// holds none runs Ok.
TEST_F(AnexoPTest, OkNeedsNoRightOfTheUser) {
  ok();
  EXPECT_TRUE(mostrou(QStringLiteral("Pronto!!")));
  EXPECT_EQ(c("BNC5").scalar(QStringLiteral("SELECT produto1 FROM [produtos anexo p]")).toString(), QStringLiteral("PQ1"));
}

// --- The stored procedure ------------------------------------------------------------

TEST_F(AnexoPTest, OkHandsThePeriodToAjustaandamentoWhichRefusesWhatIsNoDate) {
  QVariantList recebidos;
  bool travado = false;
  // The real procedure is replaced by one that records its arguments. It captures two locals by
  // reference, so it must be removed before the test ends, which the second clear() does.
  db::procedures().clear();
  db::procedures().add(QStringLiteral("mestre3"), QStringLiteral("AJUSTAANDAMENTO"),
                       {{QStringLiteral("@a"), db::ColumnType::Text}, {QStringLiteral("@b"), db::ColumnType::Text}},
                       [&](db::ProcedureCall& call) {
                         recebidos << call.value(0) << call.value(1);
                         // Read inside the call because the hold lasts only as long as the run;
                         // after ok() the same question must be answered with false.
                         travado = testDatabase().stagingHeldElsewhere();
                       });
  ok();
  // The dates arrive as the text of the boxes, not as date values, so the procedure has to parse
  // them itself.
  EXPECT_EQ(recebidos, (QVariantList{QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")}));
  EXPECT_TRUE(travado);  // the run keeps other stations off the shared tables
  EXPECT_FALSE(testDatabase().stagingHeldElsewhere());

  db::procedures().clear();
  workshop::registerProcedures(db::procedures());
  EXPECT_TRUE(common::executaprocedure(QStringLiteral("BNC4"), QStringLiteral("AJUSTAANDAMENTO"),
                                       {QVariant(QStringLiteral("01/03/2024")), QVariant(QStringLiteral("31/03/2024"))}));
  // One case has a month 13 at the end and the other no start at all; either one makes the call
  // return false.
  for (const auto& [de, ate] : {std::pair{"01/03/2024", "31/13/2024"}, std::pair{"", "31/03/2024"}})
    EXPECT_FALSE(common::executaprocedure(QStringLiteral("BNC4"), QStringLiteral("AJUSTAANDAMENTO"),
                                          {QVariant(QString::fromLatin1(de)), QVariant(QString::fromLatin1(ate))}))
        << de << ' ' << ate;
}

// --- The figures -----------------------------------------------------------------------

TEST_F(AnexoPTest, OkCountsThePeriodsMaintenancesSealsPurchasesAndOrders) {
  movimento();
  // A successful run replaces the content of CORPO, so this row must be missing from the list
  // below.
  c("BNC5").execute(QStringLiteral("INSERT INTO [CORPO ANEXO P] (tipo, [carga nominal]) VALUES ('VELHO', 1)"));
  ok();
  ASSERT_TRUE(mostrou(QStringLiteral("Pronto!!")));
  // The two PQSABC units of 4.5 give a quantity of 2 and a subtotal of 9. The unit without a
  // charge is counted in a row of its own with subtotal 0. The first PQSBC unit has both recharge
  // and test set and appears under nivel3 alone, not under nivel2.
  EXPECT_EQ(corpo(), (QStringList{QStringLiteral("CO2|6|1|0|1|0|1|6"), QStringLiteral("PQSABC|4.5|2|0|2|0|2|9"),
                                  QStringLiteral("PQSBC|null|1|0|0|0|0|0"), QStringLiteral("PQSBC|6|1|0|0|1|1|6")}));
  // Seals: the approved units' of the period, inspections included, in
  // numeric order; the damaged ones of the period.
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("2"));
  // Compared as text, "1000" would come before "999", and the first and last seal would change
  // places.
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("999"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("1000"));
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("3"));
  EXPECT_EQ(f->selos->recordset().count(), 3);
  EXPECT_EQ(f->Adodc1->recordset().count(), 2);
  // Agent: BC replaced 6 kg; ABC kept 9 kg; the CO2 replaced after the
  // end day's midnight is not consumed.
  const std::pair<int, const char*> agentes[] = {{2, "0"},  {3, "6"},  {4, "6"},  {9, "9"},
                                                 {10, "0"}, {11, "0"}, {17, "0"}, {45, "0"}};
  // The end of the period is read in two ways. The CO2 unit of 31 March at 12:00 is counted in
  // CORPO, but its agent is not in these boxes. Figures without any agent show "0" and not an
  // empty box.
  for (const auto& [m, valor] : agentes) EXPECT_EQ(f->M[m]->text(), QString::fromLatin1(valor)) << m;
  // The BC purchase received on the end day, its two items summed.
  db::RecordSet& pqs = f->pqs->recordset();
  ASSERT_EQ(pqs.count(), 1);
  pqs.moveFirst();
  EXPECT_DOUBLE_EQ(pqs[0].toDouble(), 15);
  EXPECT_EQ(pqs[1].text(), QStringLiteral("000123"));
  // The orders finalised in the period, the latest first.
  db::RecordSet& ordens = f->data1->recordset();
  ASSERT_EQ(ordens.count(), 2);
  ordens.moveFirst();
  EXPECT_EQ(ordens[QStringLiteral("retirada")].text(), QStringLiteral("0000000102"));
  // The tabs show their slots' rows by charge.
  EXPECT_EQ(f->pqs1->recordset().count(), 2);
  EXPECT_EQ(f->pqsabc1->recordset().count(), 1);
  EXPECT_EQ(f->co21->recordset().count(), 1);
  EXPECT_EQ(f->nitro2->recordset().count(), 0);
}

TEST_F(AnexoPTest, SlotsOfOneTypeShareTheirRowsAndTheirAgentCountsOnce) {
  // Recharged without replacing the agent, so its 6 kg count as reused.
  unidade({"PQS", 6.0, "", em(3, 10), true, false, true, true, false});
  workshop::TiposAnexoP tipos;
  // Both slots match the same unit. Handled separately they would give two rows and 12 kg instead
  // of one row and 6.
  tipos[0] = tipos[1] = QStringLiteral("PQS");
  const workshop::ManutencoesAnexoP m = workshop::calculamanutencoes(c("BNC4"), {QDate(2024, 3, 1), QDate(2024, 3, 31)}, tipos);
  ASSERT_EQ(m.linhas.size(), 1u);
  EXPECT_EQ(m.linhas[0].direta, 1);
  EXPECT_EQ(m.linhas[0].indireta, 1);
  EXPECT_DOUBLE_EQ(m.agentes.reaproveitadobc, 6);
}

TEST_F(AnexoPTest, AFailedRunLeavesCorpoAsItWasAndNoFigureBehind) {
  movimento();
  c("BNC5").execute(QStringLiteral("INSERT INTO [CORPO ANEXO P] (tipo, [carga nominal]) VALUES ('VELHO', 1)"));
  // Set after the old row is in, since that insert would be refused too. The run then fails while
  // writing its new rows, and the old one must come back with the rollback.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("CORPO ANEXO P"), {QStringLiteral("INSERT")});
  ok();
  EXPECT_TRUE(avisou(QStringLiteral("Ocorreu o Erro: ")));
  EXPECT_FALSE(mostrou(QStringLiteral("Pronto!!")));
  EXPECT_EQ(corpo(), QStringList{QStringLiteral("VELHO|1|null|null|null|null|null|null")});
  EXPECT_EQ(f->M[0]->text(), QString());
  EXPECT_EQ(f->t[11]->text(), QString());
  EXPECT_EQ(f->selos->recordset().count(), 0);
  // Nothing of the failed run can be exported.
  instalamodelo();
  f->CommandXPFree2_Click();
  EXPECT_TRUE(mostrou(QStringLiteral("Não Existem selos usados no Período para Gerar este arquivo!!")));
  EXPECT_FALSE(QFile::exists(anexo()));
}

// --- The workbook ----------------------------------------------------------------------

TEST_F(AnexoPTest, TheExportWritesTheCellMapReadBackByUsAndByOpenpyxl) {
  // A name that begins with "=" shows whether the export writes texts as texts; as a formula the
  // cell would read 2.
  common::empresa().nomeempresa = QStringLiteral("=1+1");
  common::empresa().cnpjpadrao = QStringLiteral("12.345.678/0001-90");
  // Twelve lots are one more than the sheet has rows for, which run from 9 to 19.
  movimento(12);
  instalamodelo();
  ok();
  f->CommandXPFree2_Click();
  ASSERT_TRUE(QFile::exists(anexo())) << h.dialogs().questions().join(u'\n').toStdString();
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  ASSERT_NE(f->File1->currentItem(), nullptr);
  EXPECT_EQ(f->File1->currentItem()->text(), QStringLiteral("ANEXO_P0324A0324.XLSX"));

  auto w = office::XlsxWorkbook::open(anexo());
  ASSERT_TRUE(w->selectSheet(QStringLiteral("Plan1")));
  // Counts days from 30 December 1899, as the workbook stores its dates: 1 March 2024 is 45352 and
  // 31 March is 45382.
  const auto serial = [](int mes, int dia) { return double(QDate(1899, 12, 30).daysTo(QDate(2024, mes, dia))); };
  // Lot i stands on row 9 + i. Lot 3 therefore falls on row 12, where F12 and G12 had held the
  // used seals 999 and 1000, and lot 10 ends at G19 with 10100. Numbers are expected as doubles,
  // and the note "000123" arrives as the number 123.
  const std::pair<const char*, QVariant> celulas[] = {
      {"B4", QStringLiteral("=1+1")},
      {"B5", QStringLiteral("12.345.678/0001-90")},
      {"G4", QStringLiteral("Data : 02/04/2024")},
      {"B6", serial(3, 1)},
      {"E6", serial(3, 31)},
      {"C12", 2.0},
      {"C13", 3.0},
      {"F12", 3001.0},  // the fourth lot's range, written over the seals' after them
      {"G12", 3100.0},
      {"B9", serial(2, 1)},
      {"F9", 1.0},
      {"G19", 10100.0},
      {"F13", QStringLiteral("101/102/105")},
      {"B17", QStringLiteral("0000000102/0000000101")},
      {"C26", 1.0},  // BC: the null charge's row first, its charge left empty
      {"A27", 6.0},
      {"C27", 1.0},
      {"F27", 1.0},
      {"C40", 6.0},
      {"D39", 15.0},
      {"G39", 123.0},
      {"H39", serial(3, 31)},
      {"A48", 4.5},
      {"E48", 2.0},
      {"C63", 9.0},
      {"A71", 6.0},
      {"E71", 1.0},
  };
  for (const auto& [celula, valor] : celulas) EXPECT_EQ(w->value(QString::fromLatin1(celula)), valor) << celula;
  EXPECT_FALSE(w->value(QStringLiteral("B20")).isValid());  // the twelfth lot is not written
  EXPECT_FALSE(w->value(QStringLiteral("A26")).isValid());

  // Another reader sees texts as texts, never formulas, and dates in the
  // template's date format.
  QProcess py;
  // openpyxl reports a formula with the type "f", so "s" for B4 proves a text. It reports a number
  // as the date type "d" only when the cell has a date format, so B6 checks the stored number and
  // its format together. The interpreter must have openpyxl installed.
  py.start(QStringLiteral("/usr/bin/python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import json,sys,openpyxl\n"
                           "ws=openpyxl.load_workbook(sys.argv[1])['Plan1']\n"
                           "print(json.dumps({c:[ws[c].data_type,str(ws[c].value),ws[c].number_format] "
                           "for c in ['B4','F13','B6','H39','C12','F12']}))"),
            anexo()});
  ASSERT_TRUE(py.waitForFinished(30000));
  ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
  EXPECT_EQ(o[QStringLiteral("B4")].toVariant().toStringList(),
            (QStringList{QStringLiteral("s"), QStringLiteral("=1+1"), QStringLiteral("General")}));
  EXPECT_EQ(o[QStringLiteral("F13")].toVariant().toStringList().value(1), QStringLiteral("101/102/105"));
  EXPECT_EQ(o[QStringLiteral("B6")].toVariant().toStringList(),
            (QStringList{QStringLiteral("d"), QStringLiteral("2024-03-01 00:00:00"), QStringLiteral("dd/mm/yyyy")}));
  EXPECT_EQ(o[QStringLiteral("F12")].toVariant().toStringList().value(0), QStringLiteral("n"));
  EXPECT_EQ(o[QStringLiteral("H39")].toVariant().toStringList().value(2), QStringLiteral("dd/mm/yy"));
  EXPECT_EQ(o[QStringLiteral("C12")].toVariant().toStringList().value(0), QStringLiteral("n"));
}

TEST_F(AnexoPTest, TheProductionOrderOptionListsTheirNumbers) {
  movimento();
  instalamodelo();
  ok();
  // Chosen after Ok and before the export: the option is read when the file is written, and the
  // figures need no new run.
  f->Option2->setChecked(true);
  f->CommandXPFree2_Click();
  auto w = office::XlsxWorkbook::open(anexo());
  w->selectSheet(QStringLiteral("Plan1"));
  EXPECT_EQ(w->value(QStringLiteral("B17")), QVariant(QStringLiteral("OP2/OP1")));
  // With two lots the seal range keeps F12 and G12.
  EXPECT_EQ(w->value(QStringLiteral("F12")), QVariant(999.0));
  EXPECT_EQ(w->value(QStringLiteral("G12")), QVariant(1000.0));
}

TEST_F(AnexoPTest, AFailedExportKeepsTheEarlierAnnexAndSaysSo) {
  movimento();
  instalamodelo();
  ok();
  f->CommandXPFree2_Click();
  QFile antes(anexo());
  ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
  const QByteArray conteudo = antes.readAll();
  antes.close();

  // The template is spoiled after the first export has succeeded, so an earlier annex exists that
  // the second attempt could damage.
  QFile estragado(documentos() + QStringLiteral("anexo_p.xlsx"));
  ASSERT_TRUE(estragado.open(QIODevice::WriteOnly | QIODevice::Truncate));
  estragado.write("not a workbook");
  estragado.close();
  // The figures now differ from those of the first export, so a rewritten annex would not match
  // the saved bytes by chance.
  f->M[0]->setText(QStringLiteral("7"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(avisou(QStringLiteral("Ocorreu o Erro: ")));
  QFile depois(anexo());
  ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
  EXPECT_EQ(depois.readAll(), conteudo);
  // Hidden files are counted as well, so a temporary file left by the failed export would make
  // this more than one.
  EXPECT_EQ(QDir(documentos() + QStringLiteral("anexop")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(AnexoPTest, NoTemplateOrNoSealUsedWritesNoFile) {
  movimento();
  // The figures are there but the template is not; further down it is the other way round. Each
  // refusal is thus met with the other condition fulfilled.
  ok();
  f->CommandXPFree2_Click();
  EXPECT_TRUE(mostrou(QStringLiteral("Impossivel Exportar o Arquivo Original Não Esta na Pasta!!")));
  instalamodelo();
  f->M[0]->setText(QStringLiteral("0"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(mostrou(QStringLiteral("Não Existem selos usados no Período para Gerar este arquivo!!")));
  // A refused export does not even create the annex folder.
  EXPECT_FALSE(QDir(documentos() + QStringLiteral("anexop")).exists());
}

// --- Earlier annex files ---------------------------------------------------------------

TEST_F(AnexoPTest, TheListShowsOnlyAnnexWorkbooksOfItsFolderAndOpensThemThroughTheShell) {
  const QString pasta = documentos() + QStringLiteral("anexop/");
  // The first look makes the folder and shows it empty.
  abre();
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  f->CommandXPFree4_Click();
  EXPECT_TRUE(QFileInfo(pasta).isDir());
  EXPECT_EQ(f->File1->count(), 0);
  // A folder whose name fits the pattern; the list must leave it out because it is no file.
  QDir().mkpath(pasta + QStringLiteral("anexo_p_pasta.xlsx"));
  // Two names fit, with different case and extension, and the third lacks the prefix. The files
  // stay empty because the list does not depend on their content.
  for (const char* n : {"ANEXO_P0324A0324.XLSX", "anexo_p0124a0124.xls", "outro.xlsx"}) {
    QFile a(pasta + QString::fromLatin1(n));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
  }
  QFile fora(h.dataFolder() + QStringLiteral("/fora.xlsx"));  // a workbook outside the folder, linked into it
  ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
  fora.close();
  ASSERT_TRUE(QFile::link(fora.fileName(), pasta + QStringLiteral("anexo_p_link.xlsx")));
  f->CommandXPFree4_Click();
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  QStringList nomes;
  for (int i = 0; i < f->File1->count(); ++i) nomes << f->File1->item(i)->text();
  // The order ignores case: by character code the capital "A" would put the March file first.
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("anexo_p0124a0124.xls"), QStringLiteral("ANEXO_P0324A0324.XLSX")}));

  f->File1->setCurrentRow(1);
  f->File1_DblClick();
  EXPECT_EQ(h.shell().documents(), QStringList{QFileInfo(pasta + QStringLiteral("ANEXO_P0324A0324.XLSX")).absoluteFilePath()});
  f->File1->addItem(QStringLiteral("anexo_p/../../fora.xlsx"));
  f->File1->setCurrentRow(2);
  f->File1_DblClick();
  EXPECT_EQ(h.shell().documents().size(), 1);
}

}  // namespace
