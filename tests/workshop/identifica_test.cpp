// The identification sheet offscreen: opening with its preferences and a
// handed-over order, the order field, typing a unit and saving it, leaving
// the asset number, and the preferences saved back.

#include "workshop/identifica/identifica.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/menu_path.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "named_order.h"
#include "workshop/forms.h"
#include "workshop/occurrence_record.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"
#include "workshop/seal_distribution_record.h"

namespace {

// The order field treats ten digits as a full order number. Its first five, 12345, are what the
// tests type when they want the list of that customer's orders, so numbers used beside this one
// must share that prefix to appear in the same list.
const QString kOrdem = QStringLiteral("1234524001");

// A test opens the sheet with abre() and drives it through the harness as a user would: typing,
// leaving a box, clicking. Then it checks the widgets and the BNC4 tables together. Expected
// dialogs are scripted before the action that raises them, because that action runs straight
// through the dialog. Rights, settings and shared values the sheet reads while opening must be in
// place before abre().
class Identifica : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Not owned by the fixture: it points at the form h.open returned. It is null until abre() runs,
  // and digita and novaunidade use it unchecked, so abre() has to come first.
  workshop::identifica* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The sheet keeps its preferences below this folder, which is why the test that redirects it
    // to "/falta/" sees the write fail. The value carries its trailing slash.
    core::startup().pastadados = h.dataFolder() + u'/';
    // The fixed date shows up in results: an order created by a test gets 15/06/2024 as its
    // expected exit, and the next-test year is checked against 2024.
    h.clock().setNow(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    // The tables of all three schemas must exist before the customers, rights and service below
    // are written.
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    testworkshop::clientesdasordens();
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    // The save right is the default for the tests; a test about its absence calls direitos(false)
    // again before opening the sheet.
    direitos(true);
    // The one service the tests type. Its kind and capacity fill t(6) and t(7), and its periods
    // appear in the labels as years: 365 / 365 = 1 for the inspection and 1825 / 365 = 5 for the
    // test.
    registers::FichaServico sv;
    sv.codigo = QStringLiteral("10025");
    sv.discriminacao = QStringLiteral("RECARGA AG 10L");
    sv.capacidade = QStringLiteral("10");
    sv.tipo = QStringLiteral("AG");
    sv.unidade = QStringLiteral("L");
    sv.periodoinsp = QStringLiteral("365");
    sv.periodoteste = QStringLiteral("1825");
    registers::gravaservico(key(QStringLiteral("BNC")), sv);
  }
  void direitos(bool gravar) { testsupport::concede(QStringLiteral("identifica"), testsupport::Concessao().gravar(gravar)); }
  // The cast is unchecked, so it relies on the name "identifica" being registered with exactly
  // this class. A second call in one test replaces f with the newly opened sheet.
  workshop::identifica& abre() {
    f = static_cast<workshop::identifica*>(&h.open(QStringLiteral("identifica")));
    return *f;
  }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  // Types into an emptied box and leaves it.
  void digita(const QString& campo, const QString& texto) {
    // The box is looked up by object name, such as "t(0)". It is emptied first so that old text
    // cannot mix with what is typed; a name that matches no line edit skips the clearing and goes
    // on to the typing.
    if (auto* caixa = f->findChild<QLineEdit*>(campo)) caixa->clear();
    h.type(campo, texto);
    h.leave();
  }
  // A new order answered Yes, then the unit P1 / S1 of service 10025.
  void novaunidade() {
    // Leaving t(0) with an unknown order raises this question, so the answer has to be queued
    // first. The helper therefore needs an ORDEM table without kOrdem; with the order present the
    // question would stay unconsumed.
    h.dialogs()
        .expectQuestion(QStringLiteral("Ordem de Retirada não Encontrada\rDeseja Iniciar como Nova Ordem?"))
        .answer(ui::vbYes);
    digita(QStringLiteral("t(0)"), kOrdem);
    digita(QStringLiteral("t(2)"), QStringLiteral("P1"));
    digita(QStringLiteral("t11"), QStringLiteral("S1"));
    // Leaving the service code fills in kind and capacity, without which the save is refused. The
    // unit is complete after this line but not yet stored: the caller still has to press OK.
    digita(QStringLiteral("c3"), QStringLiteral("10025"));
  }
  // Counts the units of all orders, which is enough because the tests keep at most one unit
  // stored.
  int unidades() { return bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")).toInt(); }
};

// Opens the sheet twice. The first opening shows the defaults, the second what was saved in
// between, together with the order handed over through the shared state.
TEST_F(Identifica, OpensWithDefaultsOrTheSavedPreferencesAndTheHandedOverOrder) {
  abre();
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_FALSE(f->Check3->isChecked());
  EXPECT_TRUE(f->ch[9]->isChecked());
  EXPECT_FALSE(f->ch[10]->isChecked());
  EXPECT_TRUE(f->Check2->isChecked());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Identificação do Extintor"));
  // Both boxes are set opposite to the defaults checked above, so the second opening can match
  // only if the values were really stored and read back.
  f->ch[10]->setChecked(true);
  f->Check1->setChecked(false);
  h.click(QStringLiteral("CommandXPFree13"));
  f->closeForm();
  // One access row in total: changing the preferences and closing add nothing to the audit. The
  // trailing space belongs to the stored text.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Identificação do Extintor")), QStringList{QStringLiteral("Acessou ")});

  // Set before opening, because the sheet takes the order over while it opens.
  common::shared().ordemidentificacao = kOrdem;
  abre();
  EXPECT_FALSE(f->Check1->isChecked());
  EXPECT_TRUE(f->ch[10]->isChecked());
  EXPECT_EQ(f->t[0]->text(), kOrdem);
  f->closeForm();
  // The handed-over number is used up, so a later opening does not start with a stale order.
  EXPECT_TRUE(common::shared().ordemidentificacao.isEmpty());
}

TEST_F(Identifica, AFailedPreferencesWriteIsShown) {
  // Overrides the folder from SetUp with one that was not created. The message is matched by its
  // beginning, since the text after the colon is not fixed here.
  core::startup().pastadados = h.dataFolder() + QStringLiteral("/falta/");
  abre();
  h.dialogs().expectMessage(QStringLiteral("Não foi possível salvar as configurações: "), ui::ScriptedDialogs::Contains);
  h.click(QStringLiteral("salvarasc"));
}

// Follows the field through its cases by length: five digits search the customer's orders, ten
// name an order, and the lengths four and nine are refused. The steps build on each other, because
// the order created midway is the one the last search finds.
TEST_F(Identifica, TheOrderField) {
  abre();
  // The customer has no order yet, so the search ends in a message and the picker panel stays
  // hidden.
  h.dialogs().expectMessage(QStringLiteral("Não Há Ordens Para Este Cliente!"));
  digita(QStringLiteral("t(0)"), QStringLiteral("12345"));
  EXPECT_FALSE(f->panX1->isVisible());

  // Four digits are one short of a customer and nine are one short of an order. The refusal also
  // empties the box, so the wrong text cannot be left standing.
  for (const char* curto : {"1234", "123456789"}) {
    h.dialogs().expectMessage(QStringLiteral("Formato Invalido!!"));
    digita(QStringLiteral("t(0)"), QString::fromLatin1(curto));
    EXPECT_EQ(f->t[0]->text(), QString()) << curto;
  }

  h.dialogs()
      .expectQuestion(QStringLiteral("Ordem de Retirada não Encontrada\rDeseja Iniciar como Nova Ordem?"))
      .answer(ui::vbYes);
  digita(QStringLiteral("t(0)"), kOrdem);
  EXPECT_EQ(f->Label8->text(), QStringLiteral("Itens na O.S: 0"));
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 1);
  // Creating the order leaves TRIAGEM null; the next step shows that finding it again is what
  // fills the column.
  EXPECT_TRUE(db::isNull(bnc4().scalar(QStringLiteral("SELECT TRIAGEM FROM ORDEM"))));

  // The same number a second time now takes the path of a stored order, so no question is
  // scripted.
  digita(QStringLiteral("t(0)"), kOrdem);
  EXPECT_FALSE(db::isNull(bnc4().scalar(QStringLiteral("SELECT TRIAGEM FROM ORDEM")))) << "triage marked when found";
  EXPECT_EQ(f->Label1x->text(), QStringLiteral("Previsão de Saida : 15/06/2024"));

  f->t[0]->setFocus();
  // The same five digits that gave a message at the start now open the panel, since the customer
  // has an order.
  digita(QStringLiteral("t(0)"), QStringLiteral("12345"));
  EXPECT_TRUE(f->panX1->isVisible());
  // No row is chosen beforehand: the list holds a single order, and the double click takes it into
  // t(0) and hides the panel.
  f->table4_DblClick();
  EXPECT_EQ(f->t[0]->text(), kOrdem);
  EXPECT_FALSE(f->panX1->isVisible());
}

TEST_F(Identifica, AnOrderIsCreatedOnlyWithTheSaveRight) {
  // Withdrawn before the sheet opens. The question about a new order still comes, and the refusal
  // follows the Yes, so both dialogs are queued in that order.
  direitos(false);
  abre();
  h.dialogs()
      .expectQuestion(QStringLiteral("Ordem de Retirada não Encontrada\rDeseja Iniciar como Nova Ordem?"))
      .answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  digita(QStringLiteral("t(0)"), kOrdem);
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 0);
}

TEST_F(Identifica, MonthYearCompletionOnLeavingTheDates) {
  abre();
  // The last two digits are the year and what stands before them is the month: 385 splits into 3
  // and 85 and becomes 03/1985.
  digita(QStringLiteral("t(3)"), QStringLiteral("385"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("03/1985"));
  // 0085 splits into month 00 and year 85. No such month exists, so the message comes and the box
  // is emptied instead of completed.
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  digita(QStringLiteral("t(4)"), QStringLiteral("0085"));
  EXPECT_EQ(f->t[4]->text(), QString());
}

TEST_F(Identifica, ATypedUnitIsSavedAndLoadedBackByItsAssetNumber) {
  abre();
  novaunidade();
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("AG"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("10"));
  // The label shows the stored days and the years made from them, 1825 / 365 = 5.
  EXPECT_EQ(f->Label23->text(), QStringLiteral("Período de Teste:1825 Dias  / 365 = 5"));
  // The place is set directly, as nothing has to happen on leaving it; it serves below as the mark
  // that tells stored values from typed ones.
  f->t[14]->setText(QStringLiteral("CORREDOR"));
  h.click(QStringLiteral("OK"));
  ASSERT_EQ(unidades(), 1);
  EXPECT_EQ(f->Label8->text(), QStringLiteral("Itens na O.S: 1"));
  // Nothing was typed here: an empty measure reads 0 after the save.
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));

  // Leaving the asset number unchanged keeps what was typed since.
  f->t[2]->setFocus();
  f->t[14]->setText(QStringLiteral("NOVO LUGAR"));
  h.leave();
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("NOVO LUGAR"));

  // Typing it again loads the saved unit.
  f->t[14]->setText(QStringLiteral("OUTRA"));
  // The detour through the unknown P2 is needed, because leaving the box with an unchanged number
  // loads nothing, as the step before shows. "OUTRA" was never saved, so CORREDOR can come only
  // from the table.
  digita(QStringLiteral("t(2)"), QStringLiteral("P2"));
  digita(QStringLiteral("t(2)"), QStringLiteral("P1"));
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("CORREDOR"));
  EXPECT_EQ(f->t11->text(), QStringLiteral("S1"));
}

TEST_F(Identifica, TheChecklistButtonSavesTheUnitAndHandsItToTheChecklist) {
  abre();
  novaunidade();
  // Without "Insp Loc" the button does nothing.
  h.click(QStringLiteral("cmf"));
  EXPECT_EQ(unidades(), 0);

  // With the box on, the same button first stores the unit and then opens the checklist as a
  // modal, which has to be scripted.
  f->ch[17]->setChecked(true);
  h.dialogs().expectModal(QStringLiteral("CHECKLIST"));
  h.click(QStringLiteral("cmf"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(unidades(), 1);
  const common::Shared& s = common::shared();
  // The checklist receives the unit through two shared texts: slot 41 carries the asset number and
  // slot 42 the row's INDICE as text, which exists only once the save has been done.
  EXPECT_EQ(s.textos[41], QStringLiteral("P1"));
  EXPECT_EQ(s.textos[42], db::toText(bnc4().scalar(QStringLiteral("SELECT INDICE FROM [NOVA HIDRO]"))));

  // A save that is refused opens nothing.
  f->t[7]->clear();
  f->t[6]->clear();
  // With kind and capacity emptied the save is refused, and the checklist must not open on the
  // strength of the earlier save; hence a message is scripted here but no modal.
  h.dialogs().expectMessage(QStringLiteral("Você Precisa Especificar"), ui::ScriptedDialogs::Contains);
  h.click(QStringLiteral("cmf"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Identifica, SavingRefusesWithTheMessageAndFocus) {
  abre();
  // Nothing has been typed, so kind and capacity are missing. The focus goes to c3 because
  // entering the service there is what fills them.
  h.dialogs().expectMessage(QStringLiteral(
      "Você Precisa Especificar o tipo e Capacidade ou Medidas do Equipamento!\rDê Enter no Campo Serviço. Por Favor!"));
  h.click(QStringLiteral("OK"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("c3"));
  EXPECT_EQ(unidades(), 0);
}

}  // namespace

namespace {

TEST_F(Identifica, SerialNumberLookupLoadsOrClearsAndPrefills) {
  abre();
  h.dialogs()
      .expectQuestion(QStringLiteral("Ordem de Retirada não Encontrada\rDeseja Iniciar como Nova Ordem?"))
      .answer(ui::vbYes);
  digita(QStringLiteral("t(0)"), kOrdem);
  // Check1 is switched off before the lookup by serial number; the test that loads a unit by its
  // asset number leaves it at its default, on.
  f->Check1->setChecked(false);
  digita(QStringLiteral("c3"), QStringLiteral("25"));  // completed to 10025
  EXPECT_EQ(f->c3->text(), QStringLiteral("10025"));
  digita(QStringLiteral("t11"), QStringLiteral("S1"));
  f->t[14]->setText(QStringLiteral("CORREDOR"));
  h.click(QStringLiteral("OK"));
  ASSERT_EQ(unidades(), 1);

  // A new serial number: the sheet clears but for what was typed for it.
  f->t[14]->setText(QStringLiteral("APAGA"));
  f->t[3]->setText(QStringLiteral("03/2005"));
  digita(QStringLiteral("t11"), QStringLiteral("S2"));
  EXPECT_EQ(f->t[14]->text(), QString());
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("03/2005"));
  EXPECT_EQ(f->t[0]->text(), kOrdem);
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("10"));

  // The saved one again: loaded.
  digita(QStringLiteral("t11"), QStringLiteral("S1"));
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("CORREDOR"));
}

TEST_F(Identifica, NextTestOnLeavingTheLastTestAndTheLevelBoxes) {
  abre();
  h.dialogs()
      .expectQuestion(QStringLiteral("Ordem de Retirada não Encontrada\rDeseja Iniciar como Nova Ordem?"))
      .answer(ui::vbYes);
  digita(QStringLiteral("t(0)"), kOrdem);  // exit date 15/06/2024
  digita(QStringLiteral("c3"), QStringLiteral("10025"));
  f->ch[10]->setChecked(true);
  digita(QStringLiteral("t(4)"), QStringLiteral("2004"));
  // 2029 lies one test period, 1825 / 365 = 5 years, after the exit year 2024. Counting from the
  // typed 2004 would have given 2009, so the order's exit date has to be known first.
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("2029"));

  // A press on "Recarga" sets the checklist of the boxes as they stood
  // before it: with neither "Recarga" nor "Teste" the inspections clear;
  // the next press sets the recharge's, where "Troca de Agente" shows the
  // capacity.
  f->ch[10]->setChecked(false);
  f->ch[13]->setChecked(false);
  f->ch[9]->setChecked(false);
  // Clicked on its tick mark, which any width of the box keeps at its left.
  const auto clica = [&](QCheckBox* c) {
    // A real mouse event goes through press, release and click in the order a user causes them,
    // which matters because the checklist depends on how the boxes stood at the press. settle lets
    // pending events finish before the checks.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    h.settle();
  };
  clica(f->ch[9]);
  ASSERT_TRUE(f->ch[9]->isChecked());
  EXPECT_FALSE(f->ch[3]->isChecked());
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("0"));
  // This press finds "Recarga" still on from the first one, so the recharge's checklist is set
  // although the box itself ends up off. The charge goes from 0 to 10, the capacity of service
  // 10025.
  clica(f->ch[9]);
  EXPECT_FALSE(f->ch[9]->isChecked());
  EXPECT_TRUE(f->ch[13]->isChecked());
  EXPECT_FALSE(f->ch[3]->isChecked());
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("10"));
}

TEST_F(Identifica, OrderPickerTakesTheRowOnEnter) {
  // Created directly in the table, so the sheet finds them without asking about a new order.
  for (const char* n : {"1234524001", "1234524002", "1234524003"})
    workshop::criaordemident(bnc4(), QString::fromLatin1(n), QDate(2024, 6, 1), true);
  abre();
  digita(QStringLiteral("t(0)"), QStringLiteral("12345"));
  ASSERT_TRUE(f->panX1->isVisible());
  // Rows count from 0, so row 2 is the third order, 1234524003. The grid needs the focus because
  // Enter goes to the focused widget.
  f->table4->setRow(2);
  f->table4->setFocus();
  h.pressEnter();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("1234524003"));
  EXPECT_FALSE(f->panX1->isVisible());
}

}  // namespace

namespace {

TEST_F(Identifica, ServiceCodeFillsTheUnitAndOffersTheKindsManufacturers) {
  // KIDDE is stored twice and ahead of AMEREX, so the expected list shows both the removal of
  // duplicates and the sorting. The CO2 manufacturer must be missing, because service 10025 is of
  // kind AG.
  for (const char* fabricante : {"KIDDE", "AMEREX", "KIDDE"})
    bnc4().execute(QStringLiteral("INSERT INTO normas (TIPO, fabricante) VALUES ('AG', ?)"), {QString::fromLatin1(fabricante)});
  bnc4().execute(QStringLiteral("INSERT INTO normas (TIPO, fabricante) VALUES ('CO2', 'OUTRO')"));
  abre();
  // Switched on before the code is typed, because the charge is set while the service is being
  // filled in: m(4) then takes the capacity, 10, and m(5) stays 0.
  f->ch[13]->setChecked(true);
  digita(QStringLiteral("c3"), QStringLiteral("10025"));
  QStringList itens;
  for (int i = 0; i < f->Combo1->count(); ++i) itens << f->Combo1->itemText(i);
  EXPECT_EQ(itens, (QStringList{QStringLiteral("AMEREX"), QStringLiteral("KIDDE")}));
  EXPECT_EQ(f->Label22->text(), QStringLiteral("Periodo de inspeção:365 Dias / 365 = 1"));
  EXPECT_EQ(f->Label1[13]->text(), QStringLiteral("Prox I/Rec"));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("10")) << "the agent change takes the capacity as charge";
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("0"));

  // An unknown code is emptied and the focus returns to the field, so no unit goes on with a
  // service that does not exist.
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!"));
  digita(QStringLiteral("c3"), QStringLiteral("99999"));
  EXPECT_EQ(f->c3->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("c3"));
}

TEST_F(Identifica, LeavingTheSealBoxRefusesAForeignSeal) {
  workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 6, 1), true);
  // The seal is marked used by 9999924001, an order other than the one on the sheet, which is what
  // makes it foreign.
  key(QStringLiteral("BNC6"))
      .execute(
          QStringLiteral("INSERT INTO selos ([numero selo], usado, os, danificado) VALUES ('A1', TRUE, '9999924001', FALSE)"));
  abre();
  // Put in without leaving the box, so the order lookup does not run; the seal check needs just
  // the number to compare with.
  f->t[0]->setText(kOrdem);
  h.dialogs().expectMessage(QStringLiteral("Selo Já Registrado na O.S: 9999924001!"));
  // Typed in lower case, yet it meets the stored 'A1'.
  digita(QStringLiteral("t(10)"), QStringLiteral("a1"));
  EXPECT_EQ(f->t[10]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(10)"));
}

}  // namespace

namespace {

TEST_F(Identifica, DeletingTheCurrentUnit) {
  abre();
  h.click(QStringLiteral("exclu"));  // an empty list asks nothing
  novaunidade();
  h.click(QStringLiteral("OK"));
  ASSERT_EQ(unidades(), 1);
  f->table1->setRow(0);
  // The same click is answered No and then Yes, so the unchanged count after No shows that the
  // answer decides and not the click.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  h.click(QStringLiteral("exclu"));
  EXPECT_EQ(unidades(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.click(QStringLiteral("exclu"));
  EXPECT_EQ(unidades(), 0);
  // The audit text names the unit by its serial number, S1, not by the asset number P1.
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Identificação do Extintor"))
                  .contains(QStringLiteral("Excluiu Cilindro  = S1")));
}

}  // namespace

namespace {

TEST_F(Identifica, TheAssetNumberLengthFromTheSettings) {
  // Read while the sheet opens, where it becomes the longest text t(2) takes.
  common::configuracoes().configuracao[55] = 6;
  abre();
  EXPECT_EQ(f->t[2]->maxLength(), 6);
  f->Check3->setChecked(true);
  f->Check1->setChecked(false);
  f->Check4->setChecked(true);
  // The two digits are filled up with zeros on the left to the configured six, 42 to 000042.
  digita(QStringLiteral("t(2)"), QStringLiteral("42"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("000042"));
  EXPECT_EQ(f->t11->text(), QStringLiteral("000042")) << "copied into the serial number";

  // A length of 0 closes the sheet on its next activation.
  common::configuracoes().configuracao[55] = 0;
  h.dialogs().expectMessage(
      common::comcaminho(QStringLiteral("Por favor Volte ao Menu de configurações e Configure a tamanho do Número do Patrimonio"),
                         common::caminhos::tamanhopatrimonio()));
  // Called directly, as the test has no second window to switch away to and back. The check waits
  // for settle, so that the closing is finished.
  f->Form_Activate();
  h.settle();
  EXPECT_FALSE(f->isVisible());
}

}  // namespace

namespace {

TEST_F(Identifica, ARejectedUnitShowsTheNoticeAndTheListWithoutItsSeal) {
  // The order is stored beforehand, so entering it raises no question.
  workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 6, 1), true);
  abre();
  digita(QStringLiteral("t(0)"), kOrdem);
  digita(QStringLiteral("t(2)"), QStringLiteral("P1"));
  digita(QStringLiteral("t11"), QStringLiteral("S1"));
  digita(QStringLiteral("c3"), QStringLiteral("10025"));
  // Set without leaving the box, so the seal is not looked up; X1 is not in the seal table.
  f->t[10]->setText(QStringLiteral("X1"));
  // Turning this box off marks the unit as rejected, and the save then drops its seal.
  f->Check2->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral(
      "Este Equipamento Foi lançado como reprovado!\rSe haviam peças lançadas para o mesmo \rEstas Foram Excluidas!"));
  h.click(QStringLiteral("OK"));
  ASSERT_EQ(unidades(), 1);
  ASSERT_EQ(f->unidades.count(), 1);
  EXPECT_EQ(db::toText(f->unidades.valueAt(0, 2)), QString()) << "the list is read after the seal is cleared";
  // The focus is back at the asset number, ready for the next unit.
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(2)"));
}

}  // namespace

namespace {

// A unit the sheet holds, loaded by its asset number, from the list or as
// it saved it, writes only what its user changed: the seal a distribution
// of this station put on it meanwhile, the exit date the order's progress
// wrote and another station's lot stay, without a question; the same field
// changed by another station is asked about, and No shows the unit as
// stored; deleted meanwhile, it is added again only when asked.
TEST_F(Identifica, ASaveWritesOnlyWhatItsUserChangedOfTheUnitItHolds) {
  // The three ways a sheet can come to hold a unit: kept after its own save, loaded by the asset
  // number, or taken from the list. The same story runs for all of them.
  enum class Carga { Salva, Patrimonio, Lista };
  for (const Carga carga : {Carga::Salva, Carga::Patrimonio, Carga::Lista}) {
    SCOPED_TRACE(int(carga));
    // The rounds share one database. The order has to go too, because novaunidade expects the
    // question about a new one.
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    bnc4().execute(QStringLiteral("DELETE FROM ORDEM"));
    testsupport::esvazia(key(QStringLiteral("BNC6")), {QStringLiteral("selos")});
    key(QStringLiteral("BNC6"))
        .execute(QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado) VALUES ('S100', FALSE, FALSE)"));
    abre();
    novaunidade();
    h.click(QStringLiteral("OK"));
    ASSERT_EQ(unidades(), 1);
    // The row's key is needed to tell the seal distribution which unit it is for.
    const qint64 indice = db::toInteger(bnc4().scalar(QStringLiteral("SELECT INDICE FROM [NOVA HIDRO]")));
    if (carga == Carga::Patrimonio) {
      digita(QStringLiteral("t(2)"), QStringLiteral("P2"));
      digita(QStringLiteral("t(2)"), QStringLiteral("P1"));
    } else if (carga == Carga::Lista) {
      f->table1->setRow(0);
      // The double click on the list asks about deletion first; answering No loads the row
      // instead.
      h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
      f->table1_DblClick();
    }
    ASSERT_EQ(f->t11->text(), QStringLiteral("S1"));
    // The starting point that matters: the sheet shows no seal, while the row is about to get one
    // behind its back. A save that wrote all boxes would erase it.
    ASSERT_TRUE(f->t[10]->text().isEmpty());

    // The distribution marks the seal in BNC6 and writes it on the unit in BNC4, hence the two
    // connections.
    const workshop::Lancamento l{kOrdem, QStringLiteral("S100"), QDate(2024, 6, 15), QStringLiteral("ANA"), std::nullopt};
    ASSERT_TRUE(workshop::colocaselo(key(QStringLiteral("BNC6")), bnc4(), l, QStringLiteral("S100"),
                                     {indice, QStringLiteral("S1"), QStringLiteral("AG"), 10.0})
                    .colocado);
    bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [DATA SAIDA] = ?"), {QDateTime(QDate(2024, 7, 1), QTime(0, 0))});
    // Run as another station, whereas the seal and the exit date above were written by this one;
    // the save must respect both kinds of change.
    testregistros::comooutraestacao([&] { bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [LOTE MP] = 'L7'")); });
    const auto coluna = [&](const char* nome) {
      return bnc4().scalar(QStringLiteral("SELECT [%1] FROM [NOVA HIDRO]").arg(QString::fromUtf8(nome)));
    };
    // The place is the one field the user touches, so the save may write LOCALIZACAO and must
    // leave the seal, lot and exit date as they now stand in the row.
    f->t[14]->setText(QStringLiteral("SALA 2"));
    h.click(QStringLiteral("OK"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(unidades(), 1);
    EXPECT_EQ(coluna("LOCALIZACAO").toString(), QStringLiteral("SALA 2"));
    EXPECT_EQ(coluna("NUMERO DO SELO").toString(), QStringLiteral("S100"));
    EXPECT_EQ(coluna("LOTE MP").toString(), QStringLiteral("L7"));
    EXPECT_EQ(db::toDateTime(coluna("DATA SAIDA")).date(), QDate(2024, 7, 1));

    // Now both sides change the same column, DEPOSITO in the table and SALA 3 on the sheet, which
    // can be settled only by asking.
    testregistros::comooutraestacao([&] { bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET LOCALIZACAO = 'DEPOSITO'")); });
    f->t[14]->setText(QStringLiteral("SALA 3"));
    h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Localização."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
    h.click(QStringLiteral("OK"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(coluna("LOCALIZACAO").toString(), QStringLiteral("DEPOSITO"));
    // After No the sheet is filled from the row, so it also shows the seal and the lot it had not
    // known about until then.
    EXPECT_EQ(f->t[14]->text(), QStringLiteral("DEPOSITO"));
    EXPECT_EQ(f->t[10]->text(), QStringLiteral("S100"));
    EXPECT_EQ(f->t[26]->text(), QStringLiteral("L7"));

    // Deleted meanwhile: added again only when asked.
    testregistros::comooutraestacao([&] { bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]")); });
    f->t[10]->clear();
    f->t[14]->setText(QStringLiteral("SALA 4"));
    // No comes first and stores nothing, so the next OK meets the same missing row and asks again.
    // With the answers reversed, the second save would find the unit present and ask nothing.
    for (const int resposta : {ui::vbNo, ui::vbYes}) {
      h.dialogs().expectQuestion(QStringLiteral("excluído por outra estação"), ui::ScriptedDialogs::Contains).answer(resposta);
      h.click(QStringLiteral("OK"));
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      EXPECT_EQ(unidades(), resposta == ui::vbYes ? 1 : 0);
    }
    EXPECT_EQ(coluna("LOCALIZACAO").toString(), QStringLiteral("SALA 4"));
    // Closed so that the next round starts with a new sheet that holds no unit.
    f->closeForm();
  }
}

// The approval the occurrences panel of this station switched while the
// sheet held the unit is the unit's from then on: a unit loaded rejected
// and approved meanwhile is saved approved, with its seal and parts, and
// without the rejection's notice.
TEST_F(Identifica, AnApprovalSwitchedMeanwhileIsKeptByTheSave) {
  abre();
  novaunidade();
  // The sheet stores the unit as rejected and keeps holding it with this box off, the state that
  // is outdated by the switch below.
  f->Check2->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Este Equipamento Foi lançado como reprovado!"), ui::ScriptedDialogs::Contains);
  h.click(QStringLiteral("OK"));
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(unidades(), 1);

  workshop::Ocorrencia o;
  // The record carries the approval as it stood before the switch, so false here turns APROVADO to
  // true in the row.
  o.aprovado = false;
  o.indice = db::toInteger(bnc4().scalar(QStringLiteral("SELECT INDICE FROM [NOVA HIDRO]")));
  workshop::trocaaprovacao(bnc4(), {o}, QStringLiteral("ANA"), QStringLiteral("Ocorrências"));
  // The seal is given after the approval. If the save went by the box on the sheet, it would
  // reject the unit again and clear the seal.
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = 'S9'"));
  f->t[14]->setText(QStringLiteral("SALA 2"));
  // No message is scripted, because the user changed just the place and the approval now comes
  // from the row.
  h.click(QStringLiteral("OK"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(bnc4().scalar(QStringLiteral("SELECT APROVADO FROM [NOVA HIDRO]"))));
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO]")).toString(), QStringLiteral("S9"));
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT LOCALIZACAO FROM [NOVA HIDRO]")).toString(), QStringLiteral("SALA 2"));
}

}  // namespace
