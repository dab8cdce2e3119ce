// The complaints form and its record: the hand-over from the client
// register, the counters, the save's roads, the filter, the deletion with
// its audit row, the types, and the staging of a complaint report.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/complaint_record.h"
#include "workshop/reclama.h"
#include "workshop/schema.h"

namespace {

using workshop::ColunaData;

// Gives each test a fresh setup: the three schemas, clients 00001 (ACME, SANTOS) and 00002 (BETA,
// CAMPINAS), user ANA, a clock fixed at 15/03/2024 and rights to record and delete. A test puts
// complaints in through reclamacao(), opens the form with abre(), sets its widgets, calls its
// handlers directly, then reads back the widgets or the BNC6 table. Dialogs are scripted
// beforehand, because the handlers meet them while they run.
class Reclamacoes : public testsupport::DbTest {
 protected:
  FormHarness h;
  // The form opened last, null until abre() runs. preenche() uses it unchecked, so abre() has to
  // come first.
  workshop::reclama* f = nullptr;

  // The order matters: the base setup comes first, and the schemas are declared before umcliente()
  // writes clients into their tables.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Periods such as "Este Mês" are counted from this day when the form works them out, so the
    // dates in the tests are chosen around 15/03/2024.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME"), [](registers::FichaCliente& c) {
      c.cidade = QStringLiteral("SANTOS");
      c.telefone = QStringLiteral("3222-1000");
    });
    testsupport::umcliente(QStringLiteral("00002"), QStringLiteral("BETA"),
                           [](registers::FichaCliente& c) { c.cidade = QStringLiteral("CAMPINAS"); });
    direitos(true, true);
  }

  // Change and consult rights are refused in every call, so the tests show that updating a
  // complaint needs only the record right. With a form already open, a new grant has to be
  // followed by carregapermissoes(), as the refusals test does.
  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("reclama"),
                         testsupport::Concessao().gravar(gravar).alterar(false).excluir(excluir).consultar(false));
  }

  // Replaces f without deleting the form it pointed to; a test that opens several in a row deletes
  // each one itself, as SaveRoads does.
  workshop::reclama& abre() {
    f = new workshop::reclama;
    h.open(f);
    return *f;
  }

  // A complaint saved through the record, attended and solved as given.
  void reclamacao(const char* cliente, const char* data, const char* teor, const char* atendimento = "", const char* solucao = "",
                  const char* tipo = "") {
    // Goes straight to the record's insert on BNC6, so no form, dialog or rights check takes part.
    // Text and type are read as UTF-8 because they may carry accents; codes and dates are plain
    // ASCII. A date left as an empty string is stored as null.
    workshop::Reclamacao r;
    r.cliente = QString::fromLatin1(cliente);
    r.data = QString::fromLatin1(data);
    r.teor = QString::fromUtf8(teor);
    r.atendimento = QString::fromLatin1(atendimento);
    r.solucao = QString::fromLatin1(solucao);
    r.tipo = QString::fromUtf8(tipo);
    workshop::inserereclamacao(key(QStringLiteral("BNC6")), r, QStringLiteral("ANA"));
  }

  // The condition is pasted into the SQL text as it stands, while p carries values for its
  // placeholders. The default condition holds for every row and so counts the whole table.
  int linhas(const QString& onde = QStringLiteral("1 = 1"), const db::Params& p = {}) {
    return key(QStringLiteral("BNC6"))
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [RECLAMACOES DE CLIENTE] WHERE ") + onde, p)
        .toInt();
  }

  // The boxes of a complaint, as a user fills them.
  void preenche(const char* cliente, const char* data, const char* teor, const char* atendimento = "") {
    // Setting text from code moves no focus, so the client lookup of t_LostFocus does not run
    // here. The solution date in t[3] is left alone, while the attendance date in t[2] is blanked
    // when none is given.
    f->t[0]->setText(QString::fromLatin1(cliente));
    f->t[7]->setText(QString::fromLatin1(data));
    f->t5->setPlainText(QString::fromUtf8(teor));
    f->t[2]->setText(QString::fromLatin1(atendimento));
  }
};

// The hand-over has three parts, all set before the form opens: the client code, the complaint
// date in textoaux and the shared record set rsclientes standing on the client. With them the form
// opens with the complaint already loaded.
TEST_F(Reclamacoes, OpensOnTheClientAndDateTheRegisterHandsOver) {
  reclamacao("00001", "05/01/2024", "VAZAMENTO", "06/01/2024");
  common::Shared& sh = common::shared();
  sh.codigoselecionado = QStringLiteral("00001");
  sh.textoaux = QStringLiteral("05/01/2024");
  db::sharedRecordSet(QStringLiteral("rsclientes"))
      .open(key(QStringLiteral("BNC")),
            QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00001'"));
  abre();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00001"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ACME"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("05/01/2024"));
  // The date is used up by the opening, so a later opening does not pick up the same complaint
  // again.
  EXPECT_TRUE(sh.textoaux.isEmpty());
  EXPECT_EQ(f->t5->toPlainText(), QStringLiteral("VAZAMENTO"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("06/01/2024"));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Reclamações de Cliente"));
  // The access row carries the caption the form loads with.
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Cadastrar Reclamação por Tipo")).contains(QStringLiteral("Acessou ")));
  EXPECT_EQ(f->DbGrid1->recordset()->count(), 1);
}

// The first counter takes complaints attended but not solved, the second all that were attended.
// For 00001 that is A, B and C attended, less C which is solved: 2 and 3. With E of 00002 added,
// every client gives 3 and 4.
TEST_F(Reclamacoes, CountersOfTheClientAndOfEveryClient) {
  reclamacao("00001", "01/03/2024", "A", "02/03/2024");
  reclamacao("00001", "02/03/2024", "B", "03/03/2024");
  reclamacao("00001", "03/03/2024", "C", "04/03/2024", "05/03/2024");
  reclamacao("00001", "04/03/2024", "D");  // not attended: counted nowhere
  reclamacao("00002", "04/03/2024", "E", "05/03/2024");
  common::shared().codigoselecionado = QStringLiteral("00001");
  abre();
  // The captions differ as well as the numbers: "Ainda" appears for the one client handed over and
  // is gone when every client is counted.
  EXPECT_EQ(f->painel1, QStringLiteral("Reclamações Ainda Ñ Atendidas.: 2"));
  EXPECT_EQ(f->painel2, QStringLiteral("Total de Reclamações.: 3"));
  // A client looked up shows the counters of every client.
  f->t[0]->setText(QStringLiteral("2"));
  // Leaving the code box pads what was typed to five digits, "2" to "00002", and fetches the name.
  // The handler is called by hand because setText() moves no focus.
  f->t_LostFocus(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00002"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("BETA"));
  EXPECT_EQ(f->painel1, QStringLiteral("Reclamações Ñ Atendidas.: 3"));
  EXPECT_EQ(f->painel2, QStringLiteral("Total de Reclamações.: 4"));
}

// Open complaints are told by a missing solution date, so an empty string has to reach the table
// as null; stored as some date, it would drop the complaint from the open count.
TEST_F(Reclamacoes, AnEmptySolutionDateIsNoDateAndLeavesTheComplaintOpen) {
  reclamacao("00001", "01/03/2024", "A", "02/03/2024", "");
  const db::RecordSet rs =
      key(QStringLiteral("BNC6"))
          .query(QStringLiteral("SELECT [DATA DA SOLUCAO], [DATA DO LANCAMENTO] FROM [RECLAMACOES DE CLIENTE]"));
  EXPECT_TRUE(db::isNull(rs.valueAt(0, 0)));
  // The helper sets no entry date, yet the stored row has one: the insert supplies it.
  EXPECT_FALSE(db::isNull(rs.valueAt(0, 1)));
  EXPECT_EQ(workshop::contareclamacoes(key(QStringLiteral("BNC6")), QStringLiteral("00001")).abertas, 1);
}

// The second save repeats client, date and text and changes only the attendance date, so it meets
// the complaint already stored and has to ask. Each round starts from an empty table and a new
// form, so nothing carries over from the round before.
TEST_F(Reclamacoes, SaveRoads) {
  struct Caso {
    const char* nome;
    // The length counts too: a single answer means the second question must not appear.
    std::vector<int> respostas;  // to "Confirma Alteração?", then "Deseja Lançar como Nova Reclamação?"
    int linhas;
    const char* atendimento;  // of the first row afterwards
  };
  // Yes leaves one row, now attended on 10/03/2024. No then Yes leaves two, the first still
  // without an attendance date. No twice leaves the one row as it was.
  const Caso casos[] = {{"Yes updates", {ui::vbYes}, 1, "10/03/2024"},
                        {"No then Yes adds", {ui::vbNo, ui::vbYes}, 2, ""},
                        {"No, No writes nothing", {ui::vbNo, ui::vbNo}, 1, ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    key(QStringLiteral("BNC6")).execute(QStringLiteral("DELETE FROM [RECLAMACOES DE CLIENTE]"));
    abre();
    // A new complaint goes in without a question.
    preenche("00001", "05/03/2024", "VAZOU");
    f->salvar();
    ASSERT_EQ(linhas(), 1);
    preenche("00001", "05/03/2024", "VAZOU", "10/03/2024");
    // Answers are queued before salvar(), which asks its questions before it returns.
    h.dialogs().expectQuestion(QStringLiteral("Confirma Alteração?")).answer(c.respostas[0]);
    if (c.respostas.size() > 1)
      h.dialogs().expectQuestion(QStringLiteral("Deseja Lançar como Nova Reclamação?")).answer(c.respostas[1]);
    f->salvar();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(linhas(), c.linhas);
    // Ordering by id keeps the complaint saved first in row 0 even when the second road has added
    // another.
    const db::RecordSet rs = key(QStringLiteral("BNC6"))
                                 .query(QStringLiteral("SELECT [DATA DO ATENDIMENTO], [TEOR DA RECLAMACAO] FROM "
                                                       "[RECLAMACOES DE CLIENTE] ORDER BY id"));
    // A null attendance date is turned into an empty string so that it can be compared with the ""
    // of the table of cases.
    EXPECT_EQ(db::isNull(rs.valueAt(0, 0)) ? QString() : db::toDate(rs.valueAt(0, 0)).toString(QStringLiteral("dd/MM/yyyy")),
              QString::fromLatin1(c.atendimento));
    EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("VAZOU"));
    // Ends this round's form before abre() overwrites the pointer.
    delete f;
  }
}

// Three saves stop for three reasons: no right to record, no client code, and a date that does not
// exist. The closing count of 0 shows that none of them wrote a row.
TEST_F(Reclamacoes, SaveRefusalsAndADatabaseFailure) {
  direitos(false, false);
  abre();
  preenche("00001", "05/03/2024", "X");
  h.dialogs().expectMessage(QStringLiteral("Voce Não tem permissao para Gravar..."));
  f->salvar();
  direitos(true, true);
  // The form is already open, so the rights just granted are loaded again; without this the next
  // save would be judged by the old refusal.
  security::carregapermissoes(QStringLiteral("reclama"));
  preenche("", "05/03/2024", "X");
  h.dialogs().expectMessage(QStringLiteral("Entre o Código do Cliente!"));
  f->salvar();
  // A complaint date that is no date fails in the lookup and says where.
  preenche("00001", "31/02/2024", "X");
  // The failure arrives as a question box. Only part of its text is matched, so the test fixes the
  // place named in it and not the wording of the error itself.
  h.dialogs().expectQuestion(QStringLiteral(" Na linha: 20"), ui::ScriptedDialogs::Contains);
  f->salvar();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 0);
}

// Typed dates win over the preset, both ends of a period are included, and the chosen column
// decides which date is compared. The order is by complaint date whatever the column, so the full
// list reads A (14/03), D (01/03), B (20/02), C (10/10/2023).
TEST_F(Reclamacoes, FilterByDateColumnPresetPeriodAndClient) {
  // Today is 15/03/2024.
  reclamacao("00001", "14/03/2024", "A", "14/03/2024");
  reclamacao("00001", "20/02/2024", "B", "01/03/2024");
  reclamacao("00002", "10/10/2023", "C", "", "01/03/2024");
  reclamacao("00002", "01/03/2024", "D");
  struct Caso {
    ColunaData coluna;
    const char* de;
    const char* ate;
    const char* preset;
    const char* cliente;
    const char* teores;  // newest complaint date first
  };
  // Counted from 15/03/2024, "7 Dias" begins on 08/03 and keeps only A, while "30 Dias" begins on
  // 14/02 and adds D and B. With 20/02 to 01/03 typed, "7 Dias" is ignored and D and B, lying
  // exactly on the two ends, are both found. An end date alone leaves the start open, giving D, B
  // and C.
  const Caso casos[] = {{ColunaData::Reclamacao, "", "", "", "", "ADBC"},
                        {ColunaData::Reclamacao, "", "", "Este Mês", "", "AD"},
                        {ColunaData::Reclamacao, "", "", "7 Dias", "", "A"},
                        {ColunaData::Reclamacao, "", "", "30 Dias", "", "ADB"},
                        {ColunaData::Atendimento, "", "", "Este Mês", "", "AB"},
                        {ColunaData::Solucao, "", "", "Este Mês", "", "C"},
                        {ColunaData::Reclamacao, "20/02/2024", "01/03/2024", "7 Dias", "", "DB"},
                        {ColunaData::Reclamacao, "", "01/03/2024", "", "", "DBC"},
                        {ColunaData::Reclamacao, "01/01/2024", "", "", "", ""},
                        {ColunaData::Reclamacao, "", "", "360 Dias", "00002", "DC"}};
  for (const Caso& c : casos) {
    const workshop::FiltroReclamacoes filtro{c.coluna, QString::fromLatin1(c.de), QString::fromLatin1(c.ate),
                                             QString::fromUtf8(c.preset), QString::fromLatin1(c.cliente)};
    const db::RecordSet rs = workshop::listareclamacoes(key(QStringLiteral("BNC6")), filtro, QDate(2024, 3, 15));
    QString teores;
    // Column 7 of the list is the complaint's text. Since columns are read by position, the field
    // count checked below guards against a change in the select list.
    for (int i = 0; i < rs.count(); ++i) teores += rs.valueAt(i, 7).toString();
    EXPECT_EQ(teores, QString::fromLatin1(c.teores)) << int(c.coluna) << c.de << c.ate << c.preset << c.cliente;
    EXPECT_EQ(rs.fieldCount(), 14);
  }
  // The form's filter reads its boxes.
  abre();
  // The third radio button picks the solution date. Only C was solved this month, on 01/03/2024,
  // so one row is left.
  f->rd[2]->setChecked(true);
  f->Combo3->setCurrentText(QStringLiteral("Este Mês"));
  f->Command3_Click();
  ASSERT_EQ(f->DbGrid1->recordset()->count(), 1);
  EXPECT_EQ(f->DbGrid1->recordset()->valueAt(0, 7).toString(), QStringLiteral("C"));
}

// The double click loads the complaint first and only then offers to delete it, which takes two
// confirmations. "SUMIDO" is deliberately missing from the types inserted here, to show what the
// combo does with a type it no longer lists.
TEST_F(Reclamacoes, DoubleClickLoadsThenDeletesWithItsAuditRow) {
  key(QStringLiteral("BNC6")).execute(QStringLiteral("INSERT INTO tiporeclame (tipo) VALUES ('ATRASO'), ('DEFEITO')"));
  reclamacao("00001", "14/03/2024", "A", "15/03/2024", "", "SUMIDO");
  reclamacao("00001", "10/03/2024", "B", "11/03/2024", "", "ATRASO");
  abre();
  f->Command3_Click();
  ASSERT_EQ(f->DbGrid1->recordset()->count(), 2);
  // No: the complaint stays loaded; a type no longer listed shows the last one.
  f->DbGrid1->setRow(0);
  // No ends the matter at the first question, so no "Confirme?" is scripted.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir!")).answer(ui::vbNo);
  f->DbGrid1_DblClick();
  EXPECT_EQ(f->t5->toPlainText(), QStringLiteral("A"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("14/03/2024"));
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("DEFEITO"));
  EXPECT_EQ(linhas(), 2);
  // The newest complaint comes first, so B of 10/03/2024 is in row 1.
  f->DbGrid1->setRow(1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DbGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(QStringLiteral("[TEOR DA RECLAMACAO] = 'B'")), 0);
  EXPECT_EQ(linhas(), 1);
  // This audit row stands under the window's title, unlike the access row, which uses the caption
  // the form loads with. The date it quotes is B's attendance date, 11/03/2024, not its complaint
  // date.
  EXPECT_TRUE(
      testsupport::acoesauditadas(QStringLiteral("Reclamações de Cliente")).contains(QStringLiteral("Excluiu : 11/03/2024, ")));
  // The form is cleared but keeps the client.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00001"));
  EXPECT_TRUE(f->t5->toPlainText().isEmpty());
}

// A complaint loaded from the grid writes only what its user changed, with
// the save's user: another station's change to other fields is kept
// without a question; the same field changed both ways is asked about, and
// No shows it as stored.
TEST_F(Reclamacoes, ASaveWritesOnlyWhatItsUserChangedOfTheComplaintItLoaded) {
  // Runs the SQL as a second station would, behind the back of the open form, which still holds
  // the values it loaded.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC6")).execute(QString::fromUtf8(sql)); });
  };
  // There is no WHERE: the answer is clear only because the table holds a single complaint
  // throughout this test. The column name is placed between brackets, so names with spaces work.
  const auto coluna = [&](const char* nome) {
    return key(QStringLiteral("BNC6"))
        .scalar(QStringLiteral("SELECT [%1] FROM [RECLAMACOES DE CLIENTE]").arg(QString::fromUtf8(nome)));
  };
  reclamacao("00001", "05/03/2024", "VAZOU", "06/03/2024");
  // Without the delete right the double click only loads the complaint, so no deletion question is
  // scripted.
  direitos(true, false);
  abre();
  f->Command3_Click();
  f->DbGrid1->setRow(0);
  f->DbGrid1_DblClick();
  ASSERT_EQ(f->t5->toPlainText(), QStringLiteral("VAZOU"));

  outraestacao("UPDATE [RECLAMACOES DE CLIENTE] SET RESPONSAVEL = 'CARLOS'");
  // The user changes after the complaint was loaded. DIGITADOR must then become BIA, which shows
  // that the name is taken at the save and not from the row or the loading.
  security::usuario().usuariologado = QStringLiteral("BIA");
  f->t[3]->setText(QStringLiteral("12/03/2024"));
  // Only the usual confirmation is expected: the other station touched RESPONSAVEL, this user the
  // solution date, and the two do not clash.
  h.dialogs().expectQuestion(QStringLiteral("Confirma Alteração?")).answer(ui::vbYes);
  f->salvar();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toDate(coluna("DATA DA SOLUCAO")), QDate(2024, 3, 12));
  EXPECT_EQ(db::toText(coluna("RESPONSAVEL")), QStringLiteral("CARLOS"));
  EXPECT_EQ(db::toText(coluna("DIGITADOR")), QStringLiteral("BIA"));

  // The date goes in as a parameter, which outraestacao() has no room for, so the station switch
  // is written out here.
  testregistros::comooutraestacao([&] {
    key(QStringLiteral("BNC6"))
        .execute(QStringLiteral("UPDATE [RECLAMACOES DE CLIENTE] SET [DATA DA SOLUCAO] = ?"), {QDate(2024, 3, 13)});
  });
  f->t[3]->setText(QStringLiteral("14/03/2024"));
  h.dialogs().expectQuestion(QStringLiteral("Confirma Alteração?")).answer(ui::vbYes);
  // Three values now differ: 12/03 from this form's last save, 13/03 stored by the other station
  // and 14/03 typed here. The question names the field, and No drops the typed value and shows
  // 13/03 again.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Data da solução."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salvar();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toDate(coluna("DATA DA SOLUCAO")), QDate(2024, 3, 13));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("13/03/2024"));
  // Showing the complaint as stored also brings in CARLOS, which the other station had written
  // before the first save.
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("CARLOS"));
  EXPECT_EQ(linhas(), 1);
}

// A type is refused when it is empty or differs from a listed one only in case. The blank row is
// inserted by plain SQL because cadastratipo() would not take it; the list has to leave it out all
// the same.
TEST_F(Reclamacoes, TypesAreAddedOnceListedInOrderAndDeleted) {
  EXPECT_TRUE(workshop::cadastratipo(key(QStringLiteral("BNC6")), QStringLiteral("ATRASO")));
  EXPECT_FALSE(workshop::cadastratipo(key(QStringLiteral("BNC6")), QStringLiteral("atraso")));
  EXPECT_FALSE(workshop::cadastratipo(key(QStringLiteral("BNC6")), QString()));
  EXPECT_TRUE(workshop::cadastratipo(key(QStringLiteral("BNC6")), QStringLiteral("DEFEITO")));
  key(QStringLiteral("BNC6")).execute(QStringLiteral("INSERT INTO tiporeclame (tipo) VALUES ('')"));
  EXPECT_EQ(workshop::tiposreclamacao(key(QStringLiteral("BNC6"))), (QStringList{"ATRASO", "DEFEITO"}));
  abre();
  EXPECT_EQ(f->Combo1->count(), 2);
  EXPECT_EQ(f->Combo2->count(), 3);  // an empty first entry: every type
  // Row 0 is ATRASO, the first in order. One click with one Yes deletes it, unlike a complaint,
  // which asks twice.
  f->DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este item ?")).answer(ui::vbYes);
  f->DataGrid1_Click();
  EXPECT_EQ(workshop::tiposreclamacao(key(QStringLiteral("BNC6"))), (QStringList{"DEFEITO"}));
}

// The cases cover February in a leap year and in a common one, a today that is itself the last
// day, and December, where the following month falls in another year.
TEST_F(Reclamacoes, ThisMonthEndsOnTheMonthsLastDay) {
  const std::pair<QDate, QDate> casos[] = {{QDate(2024, 2, 10), QDate(2024, 2, 29)},
                                           {QDate(2023, 2, 10), QDate(2023, 2, 28)},
                                           {QDate(2024, 4, 30), QDate(2024, 4, 30)},
                                           {QDate(2024, 12, 1), QDate(2024, 12, 31)}};
  for (const auto& [hoje, fim] : casos) {
    const auto periodo = workshop::periododopreset(QStringLiteral("Este Mês"), hoje);
    // Stops the test when there is no period, since the lines below dereference it.
    ASSERT_TRUE(periodo);
    EXPECT_EQ(periodo->first, QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(periodo->second, fim) << hoje.toString().toStdString();
  }
  EXPECT_FALSE(workshop::periododopreset(QString(), QDate(2024, 2, 10)));
  // Counting back 90 days from 15/03/2024: 15 reach 29/02, 29 more 31/01, 31 more 31/12, and the
  // last 15 reach 16/12/2023.
  EXPECT_EQ(workshop::periododopreset(QStringLiteral("90 Dias"), QDate(2024, 3, 15))->first, QDate(2023, 12, 16));
}

// Staging copies the chosen complaints from BNC6 to the report table in BNC3, adds the client's
// name, city and telephone, and returns how many it took. PRIMEIRO and ULTIMO lie on the first and
// last day of the period and must both be in; FORA is one day late, and SEM CLIENTE has no client
// to join.
TEST_F(Reclamacoes, StagingTakesThePeriodsDaysWholeAndRegisteredClientsOnly) {
  reclamacao("00001", "01/02/2024", "PRIMEIRO", "", "", "ATRASO");
  reclamacao("00001", "29/02/2024", "ULTIMO", "", "", "DEFEITO");
  reclamacao("00001", "01/03/2024", "FORA");
  // A complaint of a code no client holds, as an earlier version stored it.
  testsupport::comoantes(database(), [&] { reclamacao("00009", "10/02/2024", "SEM CLIENTE"); });
  // A row left from an earlier report. The count of 2 further down shows that staging empties the
  // table before filling it.
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO [RECLAMACOES DE CLIENTE] (CLIENTE) VALUES ('ANTIGO')"));
  workshop::SelecaoRelatorio s{ColunaData::Reclamacao, QDate(2024, 2, 1), QDate(2024, 2, 29), {}, {}};
  EXPECT_EQ(workshop::preparareclamacoes(key(QStringLiteral("BNC6")), key(QStringLiteral("BNC3")), s), 2);
  const db::RecordSet rs = key(QStringLiteral("BNC3"))
                               .query(QStringLiteral("SELECT [TEOR DA RECLAMACAO], CLIENTE, CIDADE, [TELEFONE 1] FROM "
                                                     "[RECLAMACOES DE CLIENTE] ORDER BY [DATA DA RECLAMACAO]"));
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("PRIMEIRO"));
  EXPECT_EQ(rs.valueAt(1, 1).toString(), QStringLiteral("ACME"));
  EXPECT_EQ(rs.valueAt(1, 2).toString(), QStringLiteral("SANTOS"));
  EXPECT_EQ(rs.valueAt(1, 3).toString(), QStringLiteral("3222-1000"));
  // The type narrows the same period to ULTIMO alone.
  s.tipo = QStringLiteral("DEFEITO");
  EXPECT_EQ(workshop::preparareclamacoes(key(QStringLiteral("BNC6")), key(QStringLiteral("BNC3")), s), 1);
  s = {ColunaData::Solucao, QDate(2024, 2, 1), QDate(2024, 2, 29), QStringLiteral("00001"), {}};
  EXPECT_EQ(workshop::preparareclamacoes(key(QStringLiteral("BNC6")), key(QStringLiteral("BNC3")), s),
            0);  // not solved: no solution date
}

// The print dialog, which belongs to the reports area: a test plays its part.
class Impressora : public ui::FormBase {
 public:
  // The name has to match the one the form is registered under and the one the scripted modal
  // waits for.
  Impressora() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// imprimir_Click() carries the filter's period into the print panel: Text4[2] is the start and
// Text4[0] the end, going to Text2[0] and Text2[1]. One typed date is enough to set the preset
// aside, so "7 Dias" with a start of 01/01/2024 leaves the end empty.
TEST_F(Reclamacoes, ThePrintPanelTakesTheFiltersPeriod) {
  struct Caso {
    QDate hoje;
    const char* preset;
    const char* de;
    const char* ate;
    const char* inicio;
    const char* fim;
  };
  const Caso casos[] = {{QDate(2024, 2, 10), "Este Mês", "", "", "01/02/2024", "29/02/2024"},
                        {QDate(2023, 2, 10), "Este Mês", "", "", "01/02/2023", "28/02/2023"},
                        {QDate(2024, 3, 15), "7 Dias", "", "", "08/03/2024", "15/03/2024"},
                        {QDate(2024, 3, 15), "7 Dias", "01/01/2024", "", "01/01/2024", ""},
                        {QDate(2024, 3, 15), "", "", "", "", ""}};
  abre();
  for (const Caso& c : casos) {
    // The clock moves while the form stays open, so the preset has to be worked out at the click
    // and not when the form opened.
    h.clock().setNow(QDateTime(c.hoje, QTime(8, 0)));
    f->Combo3->setCurrentText(QString::fromUtf8(c.preset));
    f->Text4[2]->setText(QString::fromLatin1(c.de));
    f->Text4[0]->setText(QString::fromLatin1(c.ate));
    f->imprimir_Click();
    EXPECT_EQ(f->Text2[0]->text(), QString::fromLatin1(c.inicio)) << c.preset << c.de;
    EXPECT_EQ(f->Text2[1]->text(), QString::fromLatin1(c.fim)) << c.preset << c.de;
  }
  // The empty preset leaves no period: printing stops at once.
  h.dialogs().expectMessage(QStringLiteral("Entre a Data Inicial"));
  // The last case left both dates empty. No modal is scripted, so the print dialog must not be
  // reached.
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Follows a report from the print panel to the finished PDF, first as a list and then as a chart.
// Three complaints fall in February; the one of 01/03/2024 has to stay out of both.
TEST_F(Reclamacoes, ListAndChartReportsOfAPeriod) {
  reclamacao("00001", "01/02/2024", "PORTA EMPERRADA", "02/02/2024", "", "DEFEITO");
  reclamacao("00002", "29/02/2024", "ENTREGA ATRASADA", "", "", "ATRASO");
  reclamacao("00002", "15/02/2024", "OUTRO ATRASO", "", "", "ATRASO");
  reclamacao("00001", "01/03/2024", "FORA DO PERIODO", "", "", "DEFEITO");
  ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressora>(); });
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  abre();
  for (bool grafico : {false, true}) {
    SCOPED_TRACE(grafico);
    f->Text2[0]->setText(QStringLiteral("01/02/2024"));
    f->Text2[1]->setText(QStringLiteral("29/02/2024"));
    f->Check1->setChecked(grafico);
    const QString pdf = QDir(h.dataFolder()).filePath(QStringLiteral("reclama.pdf"));
    // Declared outside the callback so that the pages can still be examined once the dialog has
    // closed.
    report::Document doc;
    // The callback runs while the dialog is open, with the request filled in and the rows staged.
    // It does the dialog's work: finds the template the request names, renders it and writes the
    // PDF.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      EXPECT_EQ(r.nomerelatorio, grafico ? QStringLiteral("reclamaG") : QStringLiteral("reclama"));
      EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Reclamações de Clientes"));
      auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
      doc = rel->render();
      report::writePdf(doc, pdf);
    });
    f->Command5_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const QString texto = pdftools::text(pdf);
    EXPECT_FALSE(texto.contains(QStringLiteral("FORA DO PERIODO")));
    if (!grafico) {
      for (const char* t : {"Relatório de Reclamações de Clientes", "PORTA EMPERRADA", "ENTREGA ATRASADA", "29/02/2024", "ACME",
                            "BETA", "SANTOS"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
      continue;
    }
    // The chart is a picture on the first page, beside the counts by type.
    ASSERT_GE(doc.pageCount(), 1);
    // Counts the pictures on the first page that really hold an image; exactly one is expected,
    // the chart.
    int figuras = 0;
    for (const report::PageItem& it : doc.pages[0].items)
      if (it.kind == report::PageItem::Image && !it.image.isNull()) {
        ++figuras;
        // Something is drawn: bars are not white.
        int cor = 0;
        // Looks at every eighth pixel both ways, which is enough to tell a drawn chart from a
        // blank one: more than 100 of these samples must not be white.
        for (int y = 0; y < it.image.height(); y += 8)
          for (int x = 0; x < it.image.width(); x += 8)
            if (it.image.pixelColor(x, y) != Qt::white) ++cor;
        EXPECT_GT(cor, 100);
      }
    EXPECT_EQ(figuras, 1);
    // ATRASO has the complaints of 15/02 and 29/02, DEFEITO that of 01/02, which makes 3 in all;
    // the March one would have raised DEFEITO to 2. The pattern allows any run of white space,
    // since the text taken from a PDF does not keep a fixed gap between columns.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("ATRASO\\s+2")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("DEFEITO\\s+1")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total de Reclamações\\s+3")))) << texto.toStdString();
  }
}

}  // namespace
