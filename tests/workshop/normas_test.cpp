// The norms register: its required fields, the entry an identity of six
// values overwrites, the PDF copied into the norms' folder by its own name,
// loading and deleting from the list, the filters and the printed register.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/startup_state.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "records_fixture.h"
#include "support/two_stations.h"
#include "registers/service_record.h"
#include "workshop/norm_record.h"
#include "workshop/normas.h"

namespace {

// Each test gets a fresh norms form, opened over three services with a kind and one without, with
// the right to save but not to delete. The tests fill the boxes and call the form's handlers
// directly. They then check three places: the rows of normas read back by SQL, the grid, and the
// actions logged under the window title. Dialogs have to be scripted before the call that raises
// them.
class CadastroNormas : public testregistros::Registros {
 protected:
  // Set by SetUp from the form the harness opens; the fixture only borrows it and never deletes
  // it.
  workshop::normas* f = nullptr;
  // The norms' folder, already ending in its separator: the tests append a bare file name to it,
  // as in pasta + "manual.pdf".
  QString pasta;

  // The order matters. The data folder is set before pastanormas works out the norms' folder from
  // it, and the services are stored before the form opens, because opening it already fills the
  // list of kinds.
  void SetUp() override {
    Registros::SetUp();
    core::startup().pastadados = h.dataFolder() + u'/';
    pasta = workshop::pastanormas(core::startup().pastadados, core::startup().pastadocumentos);
    for (const char* tipo : {"CO2", "AG", "PQS"}) {
      registers::FichaServico sv;
      // Only the first two letters of the kind go into the code, which keeps it at five characters
      // and still distinct: CO2 gives 100CO, AG gives 100AG, PQS gives 100PQ.
      sv.codigo = QStringLiteral("100") + QString::fromLatin1(tipo).left(2);
      sv.tipo = QString::fromLatin1(tipo);
      registers::gravaservico(key(QStringLiteral("BNC")), sv);
    }
    registers::FichaServico semtipo;
    semtipo.codigo = QStringLiteral("10099");
    registers::gravaservico(key(QStringLiteral("BNC")), semtipo);
    // The kind is set to NULL by SQL after the save, so the table surely holds a service without a
    // kind, whatever the save writes for an empty one. The list of kinds must leave it out.
    key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE SERVICOS SET TIPO = NULL WHERE CODIGO = '10099'"));
    direitos("normas", true, false);
    // The cast is unchecked: the name passed to open has to be the one that yields a
    // workshop::normas.
    f = static_cast<workshop::normas*>(&h.open(QStringLiteral("normas")));
  }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  // The six identity values, then the rest.
  void preenche(const char* fabricante, const char* capacidade, const char* tipo, const char* projeto, const char* capext,
                const char* norma) {
    f->t[0]->setText(QString::fromLatin1(fabricante));
    f->M->setText(QString::fromLatin1(capacidade));
    // findText gives -1 for a text not in the list, and index -1 clears the selection. That is how
    // an empty kind in the tests' data leaves the box with none chosen.
    f->Combo1->setCurrentIndex(f->Combo1->findText(QString::fromLatin1(tipo)));
    f->t[1]->setText(QString::fromLatin1(projeto));
    f->t[2]->setText(QString::fromLatin1(capext));
    f->t[3]->setText(QString::fromLatin1(norma));
  }
  // One text per entry, oldest first, with the columns taken by position and the id at 0 skipped:
  // kind, project, norm, description, maker, date, extinguishing capacity, working pressure, test
  // pressure, capacity, file. A column added or moved in the table shifts these positions and the
  // expected texts with them. A NULL file reads "null", which tells it from an empty one.
  QStringList linhas() {
    db::RecordSet rs = bnc4().query(QStringLiteral("SELECT * FROM normas ORDER BY id"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
               .arg(rs[1].text(), rs[2].text(), rs[3].text(), rs[4].text(), rs[5].text(), rs[6].toDate().toString(Qt::ISODate),
                    rs[7].text(), rs[8].text(), rs[9].text(), rs[10].text())
               .arg(rs[11].isNull() ? QStringLiteral("null") : rs[11].text());
    return l;
  }
  // Counts entries by id from 0, so the default reads the stored path of the oldest one.
  QString arquivo(int i = 0) {
    return db::toText(bnc4().scalar(QStringLiteral("SELECT arquivo FROM normas ORDER BY id LIMIT 1 OFFSET ?"), {i}));
  }
  // Makes the folders first, since QFile creates no missing folder. The path is written into the
  // contents, so files made at two paths differ, and it is returned for use in the same
  // expression.
  QString pdf(const QString& caminho) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile a(caminho);
    a.open(QIODevice::WriteOnly);
    a.write("%PDF-1.4 ");
    a.write(caminho.toUtf8());
    return caminho;
  }
};

// Checks run in a fixed order: maker, capacity, kind, project, extinguishing capacity, norm. Each
// refused save shows one message and puts the focus on the box at fault. After all the cases the
// table and the action log must both still be empty.
TEST_F(CadastroNormas, ASaveStopsAtTheFirstMissingField) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de normas/Codigo projeto"));
  EXPECT_EQ(f->Combo1->count(), 3);  // one entry per kind; the service without one left out
  // Two rows prove the order by lacking several fields. The first lacks maker and norm and hears
  // only of the maker; the fourth has capacity "0,0" and nothing after it, and hears only of the
  // capacity. "0", "" and "0,0" all count as no capacity.
  const struct {
    const char* campos[6];  // fabricante, capacidade, tipo, projeto, capext, norma
    const char* mensagem;
    const char* foco;
  } casos[] = {
      {{"", "4,5", "AG", "P1", "2A", ""}, "Campo Fabricante, Obrigatorio", "t(0)"},  // the norm missing too
      {{"ACME", "0", "AG", "P1", "2A", "N1"}, "Campo Capacidade é Obrigatorio", "M"},
      {{"ACME", "", "AG", "P1", "2A", "N1"}, "Campo Capacidade é Obrigatorio", "M"},
      {{"ACME", "0,0", "", "", "", ""}, "Campo Capacidade é Obrigatorio", "M"},
      {{"ACME", "4,5", "", "P1", "2A", "N1"}, "Campo Tipo é Obrigatorio", "Combo1"},
      {{"ACME", "4,5", "AG", "", "2A", "N1"}, "Campo Código Projeto, Obrigatorio", "t(1)"},
      {{"ACME", "4,5", "AG", "P1", "", "N1"}, "Campo Capacidade Extintora, Obrigatorio", "t(2)"},
      {{"ACME", "4,5", "AG", "P1", "2A", ""}, "Campo Norma, Obrigatorio", "t(3)"},
  };
  // The same open form serves every case. No reset is needed between them, because preenche sets
  // all six boxes each time.
  for (const auto& c : casos) {
    preenche(c.campos[0], c.campos[1], c.campos[2], c.campos[3], c.campos[4], c.campos[5]);
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree2_Click();
    h.settle();
    EXPECT_EQ(h.focusedName(), QString::fromLatin1(c.foco)) << c.mensagem;
  }
  // The right is withdrawn while the form stays open, and the next save already obeys it. All six
  // fields are filled here, so only the missing right can stop the save.
  direitos("normas", false, false);
  preenche("ACME", "4,5", "AG", "P1", "2A", "N1");
  h.dialogs().expectMessage(QStringLiteral("Voce não tem permissão para gravar!"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), QStringList());
  // A refused save leaves no trace in the action log either.
  EXPECT_EQ(acoes(f->windowTitle()), QStringList());
}

// Three saves make two rows. The first two share all six identity values and differ in description
// and pressures, so the second replaces the first; the third changes only the norm among the six,
// so it is added.
TEST_F(CadastroNormas, TheSameSixValuesOverwriteAndAChangedOneAdds) {
  preenche("ACME", "4,5", "AG", "P1", "2A:20B", "NBR1");
  // Typed with a decimal comma and stored as a number: "14,5" comes back from the table as 14.5.
  f->t[7]->setText(QStringLiteral("14,5"));
  f->t[8]->setText(QStringLiteral("25"));
  f->t4->setPlainText(QStringLiteral("PRIMEIRA"));
  f->CommandXPFree2_Click();  // an empty date is today
  // The box itself receives the date, not only the row. The fixture's today is 20/05/2024, which
  // the expected rows rely on.
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("20/05/2024"));
  EXPECT_EQ(linhas(), QStringList{"AG|P1|NBR1|PRIMEIRA|ACME|2024-05-20|2A:20B|14.5|25|4.5|null"});

  f->t4->setPlainText(QStringLiteral("SEGUNDA"));
  f->t[5]->setText(QStringLiteral("31/02/2023"));  // not a date: today
  f->t[7]->setText(QStringLiteral("ABC"));         // not a number: 0
  f->CommandXPFree2_Click();
  // Still one row: the description is the new one, the working pressure went from 14.5 to 0, and
  // the 25 stays because its box was not touched.
  EXPECT_EQ(linhas(), QStringList{"AG|P1|NBR1|SEGUNDA|ACME|2024-05-20|2A:20B|0|25|4.5|null"});

  f->t[3]->setText(QStringLiteral("NBR2"));
  f->t[5]->setText(QStringLiteral("01/02/2024"));
  f->CommandXPFree2_Click();
  EXPECT_EQ(linhas(), (QStringList{"AG|P1|NBR1|SEGUNDA|ACME|2024-05-20|2A:20B|0|25|4.5|null",
                                   "AG|P1|NBR2|SEGUNDA|ACME|2024-02-01|2A:20B|0|25|4.5|null"}));
  // Overwriting and adding are logged alike, so three saves leave three lines for two rows.
  EXPECT_EQ(acoes(f->windowTitle()), (QStringList{"Salvou Norma: NBR1 Fabricante: ACME", "Salvou Norma: NBR1 Fabricante: ACME",
                                                  "Salvou Norma: NBR2 Fabricante: ACME"}));
  // The grid shows the saved kind.
  EXPECT_EQ(coluna(f->DataGrid1, 3), (QStringList{"NBR1", "NBR2"}));
}

// An entry the register loaded writes only what its user changed: another
// station's change to other fields is kept without a question; the same
// field changed both ways is asked about, and No shows the entry as stored.
TEST_F(CadastroNormas, ASaveWritesOnlyWhatItsUserChangedOfTheEntryItLoaded) {
  // Runs the SQL in the guise of another station, so the form's next save meets a change that its
  // own station did not make.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc4().execute(QString::fromUtf8(sql)); });
  };
  // The entry is saved first and then loaded by double click. It is the loading that gives the
  // next save stored values to compare the boxes with.
  preenche("ACME", "4,5", "AG", "P1", "2A", "NBR1");
  f->t4->setPlainText(QStringLiteral("PRIMEIRA"));
  f->CommandXPFree2_Click();
  linha(f->DataGrid1, 0);
  f->DataGrid1_DblClick();
  // Stops the test here if nothing was loaded; the saves below would otherwise prove nothing about
  // a loaded entry.
  ASSERT_EQ(f->t[3]->text(), QStringLiteral("NBR1"));

  // The other station changes description and test pressure, this user only the working pressure.
  // The row must end with all three changes: DE OUTRA, 30 and 14. No question is scripted, as none
  // may appear.
  outraestacao("UPDATE normas SET [descricao norma] = 'DE OUTRA', [p teste] = 30");
  f->t[7]->setText(QStringLiteral("14"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), QStringList{"AG|P1|NBR1|DE OUTRA|ACME|2024-05-20|2A|14|30|4.5|null"});

  // Now both change the working pressure that the form knows as 14: the other station to 20, this
  // user to 16. Answering No drops the 16, and the boxes are filled again from the row, including
  // the description changed earlier.
  outraestacao("UPDATE normas SET [p trabalho] = 20");
  f->t[7]->setText(QStringLiteral("16"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: P Trabalho."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), QStringList{"AG|P1|NBR1|DE OUTRA|ACME|2024-05-20|2A|20|30|4.5|null"});
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("20"));
  EXPECT_EQ(f->t4->toPlainText(), QStringLiteral("DE OUTRA"));
}

// The row stores the path of the copy, not the path typed. The test follows that path through a
// first save, a save of the loaded entry, three saves without a usable file, and a new entry.
TEST_F(CadastroNormas, ThePdfIsCopiedByItsOwnNameIntoTheNormsFolder) {
  const QString fonte = pdf(h.dataFolder() + QStringLiteral("/fora/sub/manual.pdf"));
  preenche("ACME", "4,5", "AG", "P1", "2A", "N1");
  // A path that climbs through folders still lands in NORMAS by the file's name.
  f->t[6]->setText(h.dataFolder() + QStringLiteral("/fora/sub/../sub/manual.pdf"));
  f->CommandXPFree2_Click();
  const QString copia = pasta + QStringLiteral("manual.pdf");
  EXPECT_EQ(arquivo(), copia);
  ASSERT_TRUE(QFile::exists(copia));
  // The file is copied, not moved: the source has to remain.
  EXPECT_TRUE(QFile::exists(fonte));

  // Saved again from the list, the entry names its own copy: the copy stays.
  linha(f->DataGrid1, 0);
  f->DataGrid1_DblClick();
  EXPECT_EQ(f->t[6]->text(), copia);
  // The box now holds the path of the copy, so source and target are one file. Clearing the target
  // before copying would destroy the only copy in the folder.
  f->CommandXPFree2_Click();
  EXPECT_EQ(arquivo(), copia);
  EXPECT_TRUE(QFile::exists(copia));

  // An emptied box, or a PDF no longer there, keeps the stored path.
  for (const QString& nome :
       {QString(), h.dataFolder() + QStringLiteral("/fora/sumiu.pdf"), h.dataFolder() + QStringLiteral("/fora")}) {
    // The last of the three names is a folder that does exist, made by pdf above. Being on disk is
    // therefore not enough: only a file replaces the stored path.
    f->t[6]->setText(nome);
    f->CommandXPFree2_Click();
    EXPECT_EQ(arquivo(), copia) << nome.toStdString();
  }
  // None of the saves left a second file behind.
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"manual.pdf"});
  // A new entry with a PDF that is not there has none.
  f->t[3]->setText(QStringLiteral("N2"));
  // The box still names the folder from the loop's last turn. With the norm changed to N2 the save
  // adds an entry, which has no earlier path to keep.
  f->CommandXPFree2_Click();
  // Sections count from 0, so 10 is the eleventh column, the file.
  EXPECT_EQ(linhas().last().section(u'|', 10), QStringLiteral("null"));
}

TEST_F(CadastroNormas, ADoubleClickLoadsTheRowAndOffersItsDeletionWithTheRight) {
  pdf(pasta + QStringLiteral("velha.pdf"));
  // Raw SQL makes a row the form would refuse to save: its kind is in no service, and its
  // capacities and pressures are left unset. It shows how loading copes with such gaps.
  bnc4().execute(QStringLiteral("INSERT INTO normas (TIPO, [codigo projeto], norma, fabricante, [data norma], arquivo) "
                                "VALUES ('XX', 'P7', 'N7', 'ZETA', ?, ?)"),
                 {QDateTime(QDate(2023, 8, 9), QTime(0, 0)), pasta + QStringLiteral("velha.pdf")});
  // The row was inserted behind the form's back, so the form is loaded again to bring it into the
  // grid.
  f->Form_Load();
  linha(f->DataGrid1, 0);
  f->DataGrid1_DblClick();                                     // no right to delete: no question
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("PQS"));  // a kind not listed leaves the last one
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("ZETA"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("09/08/2023"));
  EXPECT_EQ(f->t[2]->text(), QString());
  // Unset numbers load as "0", while the unset text above loads empty.
  for (QLineEdit* e : {f->t[7], f->t[8]}) EXPECT_EQ(e->text(), QStringLiteral("0"));
  EXPECT_EQ(f->M->text(), QStringLiteral("0"));

  // With the right to delete, the double click goes on to ask. No keeps the row; the control named
  // excluir asks the same question, and Yes removes it.
  direitos("normas", true, true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f->DataGrid1_DblClick();
  EXPECT_EQ(linhas().size(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.click(QStringLiteral("excluir"));
  EXPECT_EQ(linhas(), QStringList());
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("N7"));  // the fields keep the deleted entry
  // Deleting the entry leaves its PDF in the folder.
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("velha.pdf")));
  EXPECT_EQ(acoes(f->windowTitle()), QStringList{"Excluiu Norma: N7 Fabricante: ZETA"});
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 0);
  f->DataGrid1_DblClick();  // an empty grid: nothing
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The entries are stored through gravanorma and not through the form, then the grid is narrowed in
// steps: three rows, two of kind AG, one of maker ZETA.
TEST_F(CadastroNormas, TheFiltersTheDateBoxThePdfPickerAndTheCapacityKeys) {
  for (const char* n : {"N1", "N2"}) {
    workshop::Norma r;
    r.tipo = QStringLiteral("AG");
    r.fabricante = QString::fromLatin1(n) == QLatin1String("N1") ? QStringLiteral("ACME") : QStringLiteral("ZETA");
    r.capacidade = 4;
    r.projeto = r.capextintora = QStringLiteral("X");
    r.norma = QString::fromLatin1(n);
    workshop::gravanorma(bnc4(), r, pasta);
  }
  // Saved without capacity, project or extinguishing capacity: the required fields are the form's
  // check, and gravanorma takes the entry without them.
  workshop::Norma co2;
  co2.tipo = QStringLiteral("CO2");
  co2.fabricante = QStringLiteral("ACME");
  co2.norma = QStringLiteral("N3");
  workshop::gravanorma(bnc4(), co2, pasta);
  f->Form_Load();
  EXPECT_EQ(coluna(f->DataGrid1, 3), (QStringList{"N1", "N2", "N3"}));
  f->Combo1->setCurrentIndex(f->Combo1->findText(QStringLiteral("AG")));
  f->Combo1_LostFocus();
  EXPECT_EQ(coluna(f->DataGrid1, 3), (QStringList{"N1", "N2"}));
  // Typed in small letters, the maker ends in capitals. Leaving the box filters on top of the kind
  // already chosen: of N1 and N2, both AG, only N2 is from ZETA.
  h.type(QStringLiteral("t(0)"), QStringLiteral("zeta"));
  h.leave();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("ZETA"));
  EXPECT_EQ(coluna(f->DataGrid1, 3), QStringList{"N2"});

  // The date box: today on entering it empty and on leaving it with no date.
  f->t_GotFocus(5);
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("20/05/2024"));
  f->t[5]->setText(QStringLiteral("AMANHA"));
  f->t_LostFocus(5);
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("20/05/2024"));

  // This file is never created. The picker's handler goes by the name alone, and an extension in
  // capitals counts as PDF.
  const QString escolhido = h.dataFolder() + QStringLiteral("/Norma.PDF");
  // An empty answer stands for a cancelled picker: the box stays as it was and no message follows.
  h.dialogs().expectFile(QStringLiteral("Selecione um arquivo PDF")).answer(QString());
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->t[6]->text(), QString());
  h.dialogs().expectFile(QStringLiteral("Selecione um arquivo PDF")).answer(h.dataFolder() + QStringLiteral("/norma.doc"));
  h.dialogs().expectMessage(QStringLiteral("Selecione um Arquivo PDF por Favor"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->t[6]->text(), QString());
  h.dialogs().expectFile(QStringLiteral("Selecione um arquivo PDF")).answer(escolhido);
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->t[6]->text(), escolhido);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The handler changes the key it is given, and 0 swallows it. A point is refused, the first
  // comma passes, a second comma in "4,5" is refused, and digits pass.
  const struct {
    const char* texto;
    char tecla;
    int resulta;
  } teclas[] = {{"4", '.', 0}, {"4", ',', ','}, {"4,5", ',', 0}, {"4", '7', '7'}};
  for (const auto& c : teclas) {
    f->M->setText(QString::fromLatin1(c.texto));
    int k = c.tecla;
    f->M_KeyPress(k);
    EXPECT_EQ(k, c.resulta) << c.texto << c.tecla;
  }
}

// The grid is filtered to CO2 before printing, while the only entry is AG. It must still appear on
// paper, so the print reads the register and not the grid.
TEST_F(CadastroNormas, PrintsTheWholeRegister) {
  workshop::Norma r;
  r.tipo = QStringLiteral("AG");
  r.fabricante = QStringLiteral("ACME");
  r.capacidade = 4.5;
  r.projeto = QStringLiteral("PRJ-77");
  r.capextintora = QStringLiteral("2A:20B:C");
  r.norma = QStringLiteral("NBR15808");
  r.ptrabalho = 14;
  r.data = QDate(2024, 3, 2);
  workshop::gravanorma(bnc4(), r, pasta);
  f->Combo1->setCurrentIndex(f->Combo1->findText(QStringLiteral("CO2")));
  f->Combo1_LostFocus();  // the print does not follow the grid
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir_Click();
  // The form hands its print over in this shared request. Both selection formulas are empty, which
  // means no entry is filtered out.
  const common::ReportRequest& q = common::relatorio();
  EXPECT_EQ(q.nomerelatorio, QStringLiteral("normas"));
  EXPECT_EQ(q.titulorelatorio, QStringLiteral("Relatório de Cadastro de Normas"));
  EXPECT_EQ(q.formulaselecao, QString());
  EXPECT_EQ(q.formulaselecao2, QString());
  const QString texto = impresso();
  // Numbers print with two decimals and a comma, 4.5 as 4,50 and 14 as 14,00, and the date prints
  // day first.
  for (const char* s : {"Relatório de Cadastro de Normas", "NBR15808", "PRJ-77", "2A:20B:C", "4,50", "14,00", "02/03/2024"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

}  // namespace
