// The register of scales and their calibrations: the code look-up and its
// padding, the instrument and calibration saves, the deletions and their
// rights, and the three prints with the maps they stage.

#include "workshop/aferirbalanca.h"

#include <QCheckBox>
#include <QLineEdit>

#include "platform/db/database.h"
#include "records_fixture.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "workshop/scale_record.h"

namespace {

using workshop::Afericao;
using workshop::Instrumento;

// Sets only the three texts given. Every other field keeps its default, so an instrument built
// here has no purchase date and no invoice unless the test adds one. The texts go through
// fromLatin1, so they must be plain ASCII.
Instrumento instrumento(const char* codigo, const char* marca, const char* equipamento) {
  Instrumento i;
  i.codigo = QString::fromLatin1(codigo);
  i.marca = QString::fromLatin1(marca);
  i.equipamento = QString::fromLatin1(equipamento);
  return i;
}

// Each test starts with the register open on a database holding one instrument, 00007, and its two
// calibrations. The row counts in the tests include these rows.
class Aferir : public testregistros::Registros {
 protected:
  workshop::aferirbalanca* f = nullptr;

  // The rows are written through the record functions before the form opens, under the user BIA,
  // so a row later saved through the form can be told apart by its user, ANA.
  void SetUp() override {
    Registros::SetUp();
    Instrumento balanca;
    balanca.codigo = QStringLiteral("00007");
    balanca.equipamento = QStringLiteral("BALANCA DE PISO");
    balanca.marca = QStringLiteral("TOLEDO");
    balanca.tipo = QStringLiteral("DIGITAL");
    balanca.cargamaxima = QStringLiteral("300 KG");
    balanca.menordivisao = QStringLiteral("50 G");
    balanca.localizacao = QStringLiteral("RECARGA");
    balanca.datacompra = QDate(2020, 1, 15);
    balanca.notafiscal = QStringLiteral("4512");
    // Stored as inactive so that a look-up has to tick the box and an unknown code has to clear
    // it; with false, neither step would show.
    balanca.inativo = true;
    workshop::gravainstrumento(bnc6(), balanca, QStringLiteral("BIA"), QDate(2024, 1, 2));
    // The later calibration has the alphabetically smaller laboratory: ALFA in April, IPEM in
    // February. The map test relies on this, since the greatest date and the greatest laboratory
    // then come from different rows.
    for (const auto& [dia, lab] : {std::pair{QDate(2024, 2, 10), "IPEM"}, std::pair{QDate(2024, 4, 30), "ALFA"}})
      workshop::gravaafericao(bnc6(),
                              {QStringLiteral("00007"), dia, QString::fromLatin1(lab), QStringLiteral("C-1"), std::nullopt, {}},
                              QStringLiteral("BIA"), QDate(2024, 1, 2));
    // After the form's name come the right to save and the right to delete. A fourth argument,
    // used in one test, withdraws the right to look up.
    direitos("aferirbalanca", true, true);
    f = static_cast<workshop::aferirbalanca*>(&h.open(QStringLiteral("aferirbalanca")));
  }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  // Calls the leave handler directly, without moving the focus, so the tests can leave any box in
  // any order. The keyboard path has its own test.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  // Writes each calibration as code, date, laboratory, next date and user. A missing next date
  // becomes an empty text, which leaves two spaces in a row, as in "ALFA  BIA". The certificate is
  // not part of the text and needs its own query.
  QStringList afericoes() {
    db::RecordSet rs = bnc6().query(QStringLiteral("SELECT * FROM AFERICAO ORDER BY CODIGO, [DATA DA AFERICAO]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3 %4 %5")
               .arg(rs[0].text(), rs[1].toDate().toString(Qt::ISODate), rs[2].text(), rs[4].toDate().toString(Qt::ISODate),
                    rs[6].text());
    return l;
  }
};

TEST_F(Aferir, CodesArePaddedAndALookupLoadsTheInstrumentOrStartsANewOne) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Aferição de Equipamentos"));
  // The entry is filed under another name than the window title, whereas the exit at the end of
  // this test is filed under the title. A test that reads acoes(f->windowTitle()) therefore
  // doesn't see the entry.
  EXPECT_EQ(acoes(QStringLiteral("Aferição de Balanças")), QStringList{QStringLiteral("Acessou ")});
  // Only a code made wholly of digits is filled with zeros to five places: 12 becomes 00012, and
  // 12345 is already full. One letter is enough to stop the padding, so 1a only becomes 1A.
  for (const auto& [digitado, fica] : {std::pair{"12", "00012"}, std::pair{"7", "00007"}, std::pair{"ab1", "AB1"},
                                       std::pair{"12345", "12345"}, std::pair{"1a", "1A"}}) {
    f->t[0]->setText(QString::fromLatin1(digitado));
    f->t_LostFocus(0);
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(fica)) << digitado;
  }

  // A stored instrument fills its fields; the calibration being typed stays.
  f->t[12]->setText(QStringLiteral("LAB X"));
  // Typed over the brand so that the look-up has something to replace. Box 12 belongs to the
  // calibration and must come through the same look-up untouched.
  f->t[1]->setText(QStringLiteral("UNSAVED"));
  sai(0, QStringLiteral("7"));
  EXPECT_EQ(f->t[16]->text(), QStringLiteral("BALANCA DE PISO"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("TOLEDO"));
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("15/01/2020"));
  EXPECT_TRUE(f->inat->isChecked());
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("LAB X"));
  EXPECT_EQ(coluna(f->table1, 2), (QStringList{"ALFA", "IPEM"}));  // newest first

  // An unknown code clears everything but itself.
  sai(0, QStringLiteral("99"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00099"));
  // Box 12, the laboratory that survived the look-up of a stored instrument, is emptied here too:
  // a new code starts without a half-typed calibration.
  for (int i : {1, 9, 12, 16}) EXPECT_EQ(f->t[i]->text(), QString()) << i;
  EXPECT_FALSE(f->inat->isChecked());
  EXPECT_EQ(f->table1->model()->rowCount(), 0);

  // Without the right to look up, nothing is loaded.
  direitos("aferirbalanca", true, true, false);
  // Dialogs are scripted: the expected text is queued before the action that raises it.
  h.dialogs().expectMessage(QStringLiteral("Você não tem autorização para consultar!"));
  sai(0, QStringLiteral("7"));
  // The unknown code had already emptied the brand, so an empty box here shows that 00007 was not
  // read.
  EXPECT_EQ(f->t[1]->text(), QString());

  f->closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Aferição de Equipamentos")), QStringList{QStringLiteral("Saiu  ")});
}

TEST_F(Aferir, AnEmptyCodeShowsEveryInstrumentAndAPickLoadsIt) {
  workshop::gravainstrumento(bnc6(), instrumento("00003", "FILIZOLA", ""), {}, {});
  sai(0, QStringLiteral("7"));
  sai(0, QString());  // after a look-up the panel still lists them all
  ASSERT_TRUE(f->pan->isVisible());
  EXPECT_EQ(coluna(f->table2, 0), (QStringList{"00003", "00007"}));
  // The panel lists by code, so row 0 is 00003, an instrument other than the one looked up before.
  linha(f->table2, 0);
  f->table2_DblClick();
  EXPECT_FALSE(f->pan->isVisible());
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00003"));
  // The pick is checked for the code it writes and for closing the panel. The brand is checked
  // only after the code box is left, the step that looks the instrument up.
  f->t_LostFocus(0);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("FILIZOLA"));
}

TEST_F(Aferir, LeavingTheInvoiceSavesTheInstrumentWithoutADateItDoesNotHold) {
  sai(0, QStringLiteral("12"));
  sai(16, QStringLiteral("dinamometro"));
  // Set without running the box's leave handler, so the save itself meets the impossible date.
  f->t[9]->setText(QStringLiteral("31/02/2020"));  // no date: stored as none
  f->inat->setChecked(false);
  // Leaving box 10, the invoice, is what saves; no button is pressed. The lower-case texts typed
  // here and in box 16 are stored in capitals.
  sai(10, QStringLiteral("nf 1"));
  std::optional<Instrumento> i = workshop::leinstrumento(bnc6(), QStringLiteral("00012"));
  ASSERT_TRUE(i.has_value());
  EXPECT_EQ(i->equipamento, QStringLiteral("DINAMOMETRO"));
  EXPECT_EQ(i->notafiscal, QStringLiteral("NF 1"));
  EXPECT_FALSE(i->datacompra.has_value());
  EXPECT_FALSE(i->inativo);
  db::RecordSet rs = bnc6().query(QStringLiteral("SELECT * FROM [CONTROLE DE AFERIACOES] WHERE CODIGO = '00012'"));
  rs.moveFirst();
  // Columns 11 and 12 hold the user and the day of the save. Both are the session's, not values
  // typed on the form.
  EXPECT_EQ(rs[11].text(), QStringLiteral("ANA"));
  EXPECT_EQ(rs[12].toDate(), QDate(2024, 5, 20));

  // Saved again, marked inactive and with a purchase date: overwritten.
  f->inat->setChecked(true);
  // Six digits are read as day, month and two-digit year: 010323 becomes 01/03/2023 when the box
  // is left.
  sai(9, QStringLiteral("010323"));
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("01/03/2023"));
  f->salvar_Click();
  i = workshop::leinstrumento(bnc6(), QStringLiteral("00012"));
  EXPECT_TRUE(i->inativo);
  EXPECT_EQ(i->datacompra, QDate(2023, 3, 1));
  // 00007 from SetUp and 00012. A third row would mean that the second save inserted instead of
  // overwriting.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CONTROLE DE AFERIACOES]")), 2);
  EXPECT_EQ(acoes(f->windowTitle()),
            (QStringList{"Salvou Afericação do equipamento 00012, ", "Salvou Afericação do equipamento 00012, "}));

  direitos("aferirbalanca", false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para salvar!"));
  f->t[1]->setText(QStringLiteral("OUTRA"));
  f->salvar_Click();
  // The brand of 00012 was never filled in, so the stored value is still empty; the refused save
  // must not have written OUTRA.
  EXPECT_EQ(workshop::leinstrumento(bnc6(), QStringLiteral("00012"))->marca, QString());
}

TEST_F(Aferir, ACalibrationOfTheSameDateIsOverwrittenAndNeedsADate) {
  sai(0, QStringLiteral("7"));
  h.dialogs().expectMessage(QStringLiteral("Digite a data da aferição!"));
  // The refusal for the missing date must leave what was typed, so the user can add the date and
  // save again.
  f->t[12]->setText(QStringLiteral("KEPT"));
  f->cmd_Click();
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("KEPT"));

  // The day of a stored calibration, not loaded: overwritten when asked.
  f->t[11]->setText(QStringLiteral("10/02/2024"));
  f->t[12]->setText(QStringLiteral("INMETRO"));
  f->t[14]->setText(QStringLiteral("10/02/2025"));
  // A calibration is identified by its code and date. This one exists for 10/02/2024 but was not
  // loaded by a double click, so the form asks before writing over it.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->cmd_Click();
  // A successful save empties all the calibration boxes, 11 to 15, unlike the refused one above.
  for (int i = 11; i <= 15; ++i) EXPECT_EQ(f->t[i]->text(), QString()) << i;
  // Still two rows: February now has the new laboratory, next date and user, and April is
  // untouched with BIA as its user.
  EXPECT_EQ(afericoes(), (QStringList{"00007 2024-02-10 INMETRO 2025-02-10 ANA", "00007 2024-04-30 ALFA  BIA"}));
  EXPECT_EQ(coluna(f->table1, 2), (QStringList{"ALFA", "INMETRO"}));

  // A code whose instrument was never saved still keeps its calibration.
  sai(0, QStringLiteral("55"));
  f->t[11]->setText(QStringLiteral("01/05/2024"));
  f->cmd_Click();
  // Only the date was given, which is enough for a calibration. The code is stored padded, 00055,
  // just as the look-up left it in the box.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AFERICAO WHERE CODIGO = '00055'")), 1);
  EXPECT_FALSE(workshop::leinstrumento(bnc6(), QStringLiteral("00055")).has_value());
}

TEST_F(Aferir, ADoubleClickedCalibrationLoadsAndIsDeletedOnlyWithTheRightAndTwoYeses) {
  sai(0, QStringLiteral("7"));
  direitos("aferirbalanca", true, false);
  // The table lists the newest first, so row 1 is the February calibration.
  linha(f->table1, 1);
  f->table1_DblClick();  // nothing is asked
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("10/02/2024"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("IPEM"));

  direitos("aferirbalanca", true, true);
  // The three rounds answer No, then Yes and No, then Yes and Yes. Only the last may delete row 0,
  // the April calibration.
  for (int sims = 0; sims < 3; ++sims) {
    linha(f->table1, 0);
    h.dialogs().expectQuestion(QStringLiteral("Deseja excluir?")).answer(sims > 0 ? ui::vbYes : ui::vbNo);
    // The second question is scripted only after a first Yes, so a form that asked it after a No
    // would meet no script.
    if (sims > 0) h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(sims > 1 ? ui::vbYes : ui::vbNo);
    f->table1_DblClick();
  }
  EXPECT_EQ(afericoes(), QStringList{"00007 2024-02-10 IPEM  BIA"});
  EXPECT_EQ(coluna(f->table1, 2), QStringList{"IPEM"});
  // One entry for three double clicks: the two rounds that were not confirmed leave no trace in
  // the audit.
  EXPECT_EQ(acoes(f->windowTitle()), QStringList{"Excluir Afericação do equipamento 00007, "});
}

// The instrument and the calibration the register loaded write only what
// its user changed, with the save's user and day: another station's change
// to other fields is kept without a question; the same field changed both
// ways is asked about, and No shows the row as stored.
TEST_F(Aferir, ASaveWritesOnlyWhatItsUserChangedOfTheRowsItLoaded) {
  // Changes the rows behind the form, which still holds the values it loaded. The difference
  // between the two is what the next save has to sort out.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc6().execute(QString::fromUtf8(sql)); });
  };
  // Reads the row afresh each time and dereferences without a check, so 00007 must exist. Inside
  // this test it hides the helper of the same name.
  const auto instrumento = [&] { return *workshop::leinstrumento(bnc6(), QStringLiteral("00007")); };
  // The ASSERT returns only from this lambda, not from the test. Row 1 is the February
  // calibration, the older of the two.
  const auto carrega = [&] {
    linha(f->table1, 1);
    f->table1_DblClick();
    ASSERT_EQ(f->t[11]->text(), QStringLiteral("10/02/2024"));
  };
  // Without the right to delete, the double clicks in carrega load a calibration without asking
  // whether to delete it.
  direitos("aferirbalanca", true, false);
  sai(0, QStringLiteral("7"));
  // The other station changes the brand and the user changes the location. No question is
  // scripted, and both changes must be in the row afterwards.
  outraestacao("UPDATE [CONTROLE DE AFERIACOES] SET MARCA = 'FILIZOLA'");
  f->t[6]->setText(QStringLiteral("ESTOQUE"));
  f->salvar_Click();
  EXPECT_EQ(instrumento().localizacao, QStringLiteral("ESTOQUE"));
  EXPECT_EQ(instrumento().marca, QStringLiteral("FILIZOLA"));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT USUARIO FROM [CONTROLE DE AFERIACOES]")).toString(), QStringLiteral("ANA"));

  outraestacao("UPDATE [CONTROLE DE AFERIACOES] SET LOCALIZACAO = 'OFICINA'");
  f->t[6]->setText(QStringLiteral("PATIO"));
  // The form now holds ESTOQUE from its last save, the row says OFICINA and the user typed PATIO:
  // one field changed on both sides, so the save has to ask and name that field.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Localização."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salvar_Click();
  // Shows that the question was really asked; a silent save would leave it in the script.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(instrumento().localizacao, QStringLiteral("OFICINA"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("OFICINA"));
  // The brand box also takes the other station's value, although the user never touched it: after
  // No the whole row is shown again.
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("FILIZOLA"));

  carrega();
  outraestacao("UPDATE AFERICAO SET CERTIFICADO = 'C-9'");
  f->t[12]->setText(QStringLiteral("INMETRO"));
  f->cmd_Click();
  EXPECT_EQ(afericoes(), (QStringList{"00007 2024-02-10 INMETRO  ANA", "00007 2024-04-30 ALFA  BIA"}));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT CERTIFICADO FROM AFERICAO WHERE LABORATORIO = 'INMETRO'")).toString(),
            QStringLiteral("C-9"));

  // Loaded again because the save before it emptied the calibration boxes. The form now holds
  // INMETRO, the row gets IPEM2 and the user types BETA.
  carrega();
  outraestacao("UPDATE AFERICAO SET LABORATORIO = 'IPEM2' WHERE LABORATORIO = 'INMETRO'");
  f->t[12]->setText(QStringLiteral("BETA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Laboratório."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->cmd_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The user is still ANA from the previous save; answering No writes nothing.
  EXPECT_EQ(afericoes(), (QStringList{"00007 2024-02-10 IPEM2  ANA", "00007 2024-04-30 ALFA  BIA"}));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("IPEM2"));
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("C-9"));
}

TEST_F(Aferir, DeletingAnInstrumentTakesItsCalibrationsInOneTransactionAuditedAfterward) {
  workshop::gravaafericao(bnc6(), {QStringLiteral("00008"), QDate(2024, 1, 1), {}, {}, {}, {}}, {}, {});
  sai(0, QStringLiteral("7"));

  // The calibrations refuse to go: the instrument stays and nothing is audited.
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("AFERICAO"), {QStringLiteral("DELETE")});
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  // The failure is shown in a box that is scripted as a question but needs no particular answer
  // here.
  h.dialogs().expectQuestion(QStringLiteral("Erro"), ui::ScriptedDialogs::Contains);
  f->excluir_Click();
  EXPECT_TRUE(workshop::leinstrumento(bnc6(), QStringLiteral("00007")).has_value());
  // The two calibrations of 00007 and the one of 00008. With the instrument still stored, this
  // shows that the failed delete was undone as a whole.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AFERICAO")), 3);
  EXPECT_EQ(acoes(f->windowTitle()), QStringList());
}

TEST_F(Aferir, DeletingAnInstrumentAsksTwiceAndLeavesOtherCodesCalibrations) {
  workshop::gravaafericao(bnc6(), {QStringLiteral("00008"), QDate(2024, 1, 1), {}, {}, {}, {}}, {}, {});
  direitos("aferirbalanca", true, false);
  sai(0, QStringLiteral("7"));
  h.dialogs().expectMessage(QStringLiteral("Você não tem autorização para excluir"));
  f->excluir_Click();

  direitos("aferirbalanca", true, true);
  // Yes followed by No must delete nothing, or the next click would find no instrument to ask
  // about.
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->excluir_Click();
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->excluir_Click();
  EXPECT_FALSE(workshop::leinstrumento(bnc6(), QStringLiteral("00007")).has_value());
  // The three spaces at the end come from the empty laboratory, next date and user of this row.
  EXPECT_EQ(afericoes(), QStringList{"00008 2024-01-01   "});
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->table1->model()->rowCount(), 0);
  // One deletion leaves two entries, one for the instrument and one for its calibrations. The
  // refused and unconfirmed clicks add none.
  EXPECT_EQ(acoes(f->windowTitle()), (QStringList{"Excluiu : 00007, ", "Exclui Todas as Afericações do equipamento 00007, "}));

  // A code without an instrument: nothing asked, nothing done.
  sai(0, QStringLiteral("8"));
  // 00008 has a calibration but no instrument. The calibration must survive, since the button
  // works only for a stored instrument.
  f->excluir_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AFERICAO")), 1);
}

TEST_F(Aferir, TheInstrumentsCalibrationsOfAPeriodPrintWithTheLastDayIncluded) {
  // Inside the period but of another code, so only the filter on the code can keep it out of the
  // print.
  workshop::gravaafericao(bnc6(), {QStringLiteral("00008"), QDate(2024, 3, 1), QStringLiteral("OUTRO"), {}, {}, {}}, {}, {});
  sai(0, QStringLiteral("7"));
  periodo("01/03/2024", "30/04/2024");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir_Click();
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("aferiba1"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório"));
  // Both ends of the period are inclusive, and ALFA lies exactly on the last day, 30 April. The
  // code is compared in the instrument's table, not in the calibration's.
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{AFERICAO.DATA DA AFERICAO} >= Date(2024,03,01) and {AFERICAO.DATA DA AFERICAO} "
                                             "<= Date(2024,04,30) and {CONTROLE DE AFERIACOES.CODIGO} = '00007'"));
  const QString texto = impresso();
  EXPECT_TRUE(texto.contains(QStringLiteral("30/04/2024"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("ALFA")));
  EXPECT_FALSE(texto.contains(QStringLiteral("IPEM")));  // February
  EXPECT_FALSE(texto.contains(QStringLiteral("OUTRO")));

  // A cancelled period prints nothing.
  cancelaperiodo();
  // No report window is scripted, so opening one here would not go unnoticed.
  f->imprimir_Click();
}

TEST_F(Aferir, TheCalibrationMapStagesEachInstrumentWithItsGreatestDatesOrOnlyTheOneInHand) {
  workshop::gravainstrumento(bnc6(), instrumento("00003", "", "PAQUIMETRO"), {}, {});
  workshop::gravaafericao(bnc6(), {QStringLiteral("00003"), QDate(2023, 6, 1), QStringLiteral("ZETA"), {}, QDate(2024, 6, 1), {}},
                          {}, {});
  workshop::gravaafericao(bnc6(), {QStringLiteral("00003"), QDate(2024, 1, 1), QStringLiteral("BETA"), {}, {}, {}}, {}, {});
  workshop::gravaafericao(bnc6(), {QStringLiteral("00099"), QDate(2024, 1, 1), QStringLiteral("SEM"), {}, {}, {}}, {}, {});
  // A row left from an earlier map, which the new map must clear before it stages its own.
  bnc6().execute(QStringLiteral("INSERT INTO MAPA2 (CODIGO) VALUES ('OLD')"));

  // No code in hand: every instrument, asked nothing; the shared map
  // tables stay this station's until the print is over.
  imprimetravado();
  f->mapa_Click();
  EXPECT_EQ(travada, 1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("aferiba2"));
  EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Relatório de Aferições"));
  db::RecordSet m2 = bnc6().query(QStringLiteral("SELECT * FROM MAPA2 ORDER BY CODIGO"));
  QStringList l;
  for (m2.moveFirst(); !m2.eof(); m2.moveNext())
    l << QStringLiteral("%1 %2 %3 %4")
             .arg(m2[0].text(), m2[1].toDate().toString(Qt::ISODate), m2[2].text(), m2[4].toDate().toString(Qt::ISODate));
  // Each column takes its own greatest value, not the values of the latest row. For 00003 the date
  // comes from BETA's row, while ZETA and 2024-06-01 come from the older one. 00099 has no
  // instrument and is left out.
  EXPECT_EQ(l, (QStringList{"00003 2024-01-01 ZETA 2024-06-01", "00007 2024-04-30 IPEM "}));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA1")), 2);
  const QString todos = impresso();
  EXPECT_TRUE(todos.contains(QStringLiteral("PAQUIMETRO")));
  EXPECT_TRUE(todos.contains(QStringLiteral("30/04/2024")));

  // The one in hand, when asked for: its description carries the invoice.
  sai(0, QStringLiteral("7"));
  // Asked only now that a code is in hand; the first map ran with the code box empty and had
  // nothing to ask.
  h.dialogs().expectQuestion(QStringLiteral("Somente do Equipamento atual?")).answer(ui::vbYes);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->mapa_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA1")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA2")), 1);
  // The text is compared letter by letter, double spaces included. The smallest division stands in
  // it twice, and the purchase date in two forms: 15/01/2020 and 2020-01-15.
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT INSTRUMENTO FROM MAPA1")).toString(),
            QStringLiteral(" Marca: TOLEDO Tipo: DIGITAL Carga Maxima: 300 KG Menor Divisão:  50 G Data Compra: 15/01/2020 "
                           "Menor Divisão:  50 G Localização:  RECARGA Procedimento de Uso:   Procedimento de Conservação:   "
                           "Data da Notal: 2020-01-15 Nota Fiscal:  4512"));
  // "No": every instrument again.
  h.dialogs().expectQuestion(QStringLiteral("Somente do Equipamento atual?")).answer(ui::vbNo);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->mapa_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA1")), 2);
}

TEST_F(Aferir, AnInstrumentWithoutAPurchaseDateStillGetsItsDescription) {
  Instrumento i = instrumento("00001", "M", "");
  i.notafiscal = QStringLiteral("9");
  // Without a purchase date the label "Data Compra:" stays with nothing after it, while the later
  // part that repeats the date in ISO form is left out altogether.
  EXPECT_EQ(workshop::descricaoinstrumento(i, false),
            QStringLiteral(" Marca: M Tipo:  Carga Maxima:  Menor Divisão:   Data Compra:  Menor Divisão:   Localização:   "
                           "Procedimento de Uso:   Procedimento de Conservação:   Nota Fiscal:  9"));
}

TEST_F(Aferir, ThePeriodMapListsEachCalibrationOfThePeriodTheLastDayIncluded) {
  workshop::gravaafericao(
      bnc6(), {QStringLiteral("00099"), QDate(2024, 4, 30), QStringLiteral("SEM"), QStringLiteral("X9"), {}, {}}, {}, {});
  // One day after the period's end, next to the calibration of 00099 on the last day itself:
  // together they fix where the period stops.
  workshop::gravaafericao(bnc6(), {QStringLiteral("00007"), QDate(2024, 5, 1), QStringLiteral("FORA"), {}, {}, {}}, {}, {});
  periodo("01/02/2024", "30/04/2024");
  imprimetravado();
  f->mapaperiodo_Click();
  EXPECT_EQ(travada, 1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("aferiba4"));
  // Two rows for one instrument: this map stages it once per calibration in the period, 10
  // February and 30 April, where the other map has one row per instrument.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA1 WHERE CODIGO = '00007' AND MARCA = 'TOLEDO' AND INATIVO = TRUE")),
            2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA1")), 2);  // no row for a code without an instrument
  // The two calibrations of 00007 and that of 00099, which is listed even though no instrument
  // describes it.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA2")), 3);
  const QString texto = impresso();
  EXPECT_TRUE(texto.contains(QStringLiteral("X9")));
  EXPECT_TRUE(texto.contains(QStringLiteral("BALANCA DE PISO")));
  EXPECT_FALSE(texto.contains(QStringLiteral("FORA")));

  // A period without calibrations stages nothing; a cancelled one empties.
  periodo("01/01/2020", "31/12/2020");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->mapaperiodo_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA2")), 0);
  periodo("01/02/2024", "30/04/2024");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  // Fills the tables again first; otherwise they would already be empty and the cancelled call
  // would prove nothing.
  f->mapaperiodo_Click();
  cancelaperiodo();
  f->mapaperiodo_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA1")) + conta(QStringLiteral("SELECT COUNT(*) FROM MAPA2")), 0);
}

}  // namespace

namespace {

TEST_F(Aferir, EnterMovesOnAndLeavingTheCodeAndTheInvoiceLookUpAndSave) {
  // Goes through the keyboard and the real focus instead of calling the handlers, so it also
  // covers the order in which Enter visits the boxes.
  h.type(QStringLiteral("t(0)"), QStringLiteral("12"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(16)"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  h.type(QStringLiteral("t(16)"), QStringLiteral("balanca"));
  h.type(QStringLiteral("t(10)"), QStringLiteral("77"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(11)"));
  // Checked with ASSERT because the next line dereferences the result. The row exists only because
  // Enter left box 10, the invoice, which saves.
  ASSERT_TRUE(workshop::leinstrumento(bnc6(), QStringLiteral("00012")).has_value());
  EXPECT_EQ(workshop::leinstrumento(bnc6(), QStringLiteral("00012"))->equipamento, QStringLiteral("BALANCA"));
}

}  // namespace

namespace {

TEST_F(Aferir, AFailedMapStepIsToldWithItsLineAndTheMapGoesOn) {
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("MAPA2"), {QStringLiteral("INSERT")});
  // The refused INSERT is reported with the number of its step, 3, and the report window still
  // opens after it.
  h.dialogs().expectQuestion(QStringLiteral("Erro na linha: 3 - "), ui::ScriptedDialogs::Contains);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->mapa_Click();
  // The instrument had been staged before the failing step, and its row stays: one failed step
  // does not undo the others.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAPA1")), 1);
}

}  // namespace
