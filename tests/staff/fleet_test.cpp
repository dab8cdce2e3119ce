// The fleet registers (vehicles, drivers, assistants, regions) and the
// route register: what Ok keeps, what a double click deletes, the rights
// each action needs and the links of routes to regions.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/cadajud.h"
#include "staff/fleet_record.h"
#include "staff/forms.h"
#include "staff/motoristas.h"
#include "staff/regioes.h"
#include "staff/rotas.h"
#include "staff/schema.h"
#include "staff/veiculos.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using staff::Gravacao;

// Fixture for the fleet forms. It logs ANA in, declares the staff and security tables and
// registers the staff forms, so a test can open a form through the harness or call the record
// functions on BNC5 directly.
class Frota : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      staff::declareSchema(s);
      security::declareSchema(s);
    });
    staff::registerForms(ui::forms());
  }

  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  qint64 conta(const char* sql) { return bnc5().scalar(QString::fromUtf8(sql)).toLongLong(); }

  // Opens a registered form and returns it as F. The cast is unchecked, so F must be the class
  // registered under that name or a base of it. The three rights are written after the opening
  // because they live in one shared object. The handlers called next see these values, whatever
  // the opening left there.
  template <class F>
  F& abre(const char* nome, bool gravar = true, bool alterar = true, bool excluir = true) {
    auto& f = static_cast<F&>(h.open(QString::fromLatin1(nome)));
    security::direitos().podegravar = gravar;
    security::direitos().podealterar = alterar;
    security::direitos().podeexcluir = excluir;
    return f;
  }
  // Makes a row current, which is how the grid handlers know what to act on. The tests call those
  // handlers directly, without a mouse event that would select the row, so a row has to be chosen
  // first.
  void escolhe(ui::DataGrid* grade, int linha) { grade->setCurrentIndex(grade->model()->index(linha, 0)); }
};

TEST_F(Frota, ADriversNameIsStoredNormalisedOnceAndItsSaveIsAudited) {
  auto& f = abre<staff::motoristas>("motoristas");
  // The field needs the focus before the text goes in, because leaving it is what normalises the
  // name: "joão d'ávila " turns to capitals and loses its apostrophe and the trailing space.
  f.t[0]->setFocus();
  f.t[0]->setText(QString::fromUtf8("joão d'ávila "));
  h.leave();
  EXPECT_EQ(f.t[0]->text(), QString::fromUtf8("JOÃO DÁVILA"));
  f.Command1_Click();
  // A save that succeeds empties the field and puts the focus back on it, ready for the next name.
  EXPECT_EQ(f.t[0]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  // The same name in another case finds the row kept.
  f.t[0]->setText(QString::fromUtf8("João Dávila"));
  // The focus does not leave the field this time, so the click itself receives the mixed-case
  // text. It must still match JOÃO DÁVILA, adding no row and leaving the stored spelling alone.
  f.Command1_Click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM MOTORISTAS"), 1);
  EXPECT_EQ(bnc5().scalar(QStringLiteral("SELECT motorista FROM MOTORISTAS")).toString(), QString::fromUtf8("JOÃO DÁVILA"));
  ASSERT_EQ(f.DataGrid1->model()->rowCount(), 1);
  const QStringList acoes = testsupport::acoesauditadas(QStringLiteral("Motoristas"));
  // Opening the form writes the first audit entry, ahead of the save. The space at its end belongs
  // to the expected text.
  EXPECT_EQ(acoes.first(), QStringLiteral("Acessou "));
  EXPECT_TRUE(acoes.contains(QString::fromUtf8("Salvou JOÃO DÁVILA")));
}

TEST_F(Frota, TheVehicleMenuListsItsItemsWhichDoNothing) {
  auto& f = abre<staff::veiculos>("veiculos");
  QMenuBar* barra = f.findChild<QMenuBar*>();
  ASSERT_NE(barra, nullptr);
  ASSERT_EQ(barra->actions().size(), 1);
  QMenu* opcoes = barra->actions()[0]->menu();
  EXPECT_EQ(opcoes->title(), QString::fromUtf8("Opções"));
  QStringList itens;
  // Text and shortcut are joined with a space between them, so an item without a shortcut ends in
  // a space, as "Imprimir Relatório " does in the expected list. A separator becomes "-".
  for (QAction* a : opcoes->actions()) itens << (a->isSeparator() ? QStringLiteral("-") : a->text() + u' ' + a->shortcut().toString());
  EXPECT_EQ(itens, (QStringList{QStringLiteral("Imprimir Ficha em Branco Ctrl+P"), QString::fromUtf8("Imprimir Relatório "),
                                QStringLiteral("-"), QStringLiteral("Sair F12")}));
  // Strict dialogs: none of them asks or prints anything, nor closes the form.
  for (QAction* a : opcoes->actions()) a->trigger();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Frota, AVehicleIsNamedByNameAndPlateAndItsOtherColumnsAreRewritten) {
  auto& f = abre<staff::veiculos>("veiculos", true, true, false);
  // Types a whole vehicle and presses Ok. The values go to t(0) to t(5) as vehicle, plate,
  // chassis, year, colour and model, and the check box fills TERCEIRIZADO.
  const auto preenche = [&](const QStringList& v, bool terc) {
    for (int i = 0; i < 6; ++i) f.t[i]->setText(v[i]);
    f.Terc->setChecked(terc);
    f.Command1_Click();
  };
  preenche({"FIORINO", "ABC1234", "9BD123", "2010", "BRANCA", "1.4"}, true);
  EXPECT_TRUE(f.Terc->isChecked());  // kept for the next vehicle
  // The same vehicle typed again, not loaded: rewritten when asked.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  // Name and plate match the stored row, so Yes rewrites the remaining columns from the screen,
  // blanks included: the chassis 9BD123 and the model 1.4 become empty, 2010 becomes 2011 and the
  // check mark goes.
  preenche({"FIORINO", "ABC1234", "", "2011", "PRATA", ""}, false);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM VEICULOS"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM VEICULOS WHERE CHASSIS = '' AND ANO = '2011' AND MODELO = '' AND NOT TERCEIRIZADO"), 1);

  // Loaded by a double click (without the delete right: nothing asked),
  // a changed plate adds a second vehicle.
  escolhe(f.DataGrid1, 0);
  f.DataGrid1_DblClick();
  EXPECT_EQ(f.t[3]->text(), QStringLiteral("2011"));
  EXPECT_FALSE(f.Terc->isChecked());
  f.t[1]->setText(QStringLiteral("XYZ9876"));
  f.Command1_Click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM VEICULOS"), 2);

  // The right is granted while the form is open, which shows that the double click looks at it
  // when it happens. The same gesture that loaded the row before now asks to delete it.
  security::direitos().podeexcluir = true;
  escolhe(f.DataGrid1, 0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Veiculo?")).answer(ui::vbYes);
  f.DataGrid1_DblClick();
  // Row 0 was ABC1234, so the vehicle added with the changed plate is the one that stays.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM VEICULOS WHERE placa = 'ABC1234'"), 0);
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A vehicle loaded by a double click writes only what its user changed:
// another station's change to another field is kept without a question;
// the same field changed both ways is asked about, and No shows it as
// stored and keeps it on screen.
TEST_F(Frota, AVehicleLoadedWritesOnlyWhatItsUserChanged) {
  auto& f = abre<staff::veiculos>("veiculos", true, true, false);
  // Reads one column without naming a row, which works because this test keeps a single vehicle in
  // the table.
  const auto coluna = [&](const char* nome) {
    return bnc5().scalar(QStringLiteral("SELECT [%1] FROM VEICULOS").arg(QString::fromUtf8(nome))).toString();
  };
  // Runs the statement as another station would, so that the stored row changes behind the values
  // the open form has loaded.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  for (int i = 0; i < 6; ++i) f.t[i]->setText(QStringList{"FIORINO", "ABC1234", "9BD123", "2010", "BRANCA", "1.4"}[i]);
  f.Command1_Click();
  escolhe(f.DataGrid1, 0);
  f.DataGrid1_DblClick();
  ASSERT_EQ(f.t[4]->text(), QStringLiteral("BRANCA"));

  // The screen still holds the loaded model 1.4 while the row now says 1.6. Writing back all six
  // fields would undo the other station's change. Comparing with the loaded values leaves the
  // colour as the one column to write.
  outraestacao("UPDATE VEICULOS SET MODELO = '1.6'");
  f.t[4]->setText(QStringLiteral("PRATA"));
  f.Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("COR"), QStringLiteral("PRATA"));
  EXPECT_EQ(coluna("MODELO"), QStringLiteral("1.6"));

  // The row is loaded again so that the comparison starts from PRATA and 1.6, the values just
  // stored.
  escolhe(f.DataGrid1, 0);
  f.DataGrid1_DblClick();
  outraestacao("UPDATE VEICULOS SET COR = 'AZUL'");
  // Three colours now differ: PRATA as loaded, AZUL as stored and VERDE as typed. Since both sides
  // moved away from the loaded value, the save has to ask. After No the row keeps AZUL and the
  // field shows AZUL in place of VERDE.
  f.t[4]->setText(QStringLiteral("VERDE"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Cor."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f.Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("COR"), QStringLiteral("AZUL"));
  EXPECT_EQ(f.t[4]->text(), QStringLiteral("AZUL"));
  EXPECT_EQ(f.t[5]->text(), QStringLiteral("1.6"));
}

// Every register refuses a new row without the save right and a changed
// one without the change right, with the same message, keeping the fields.
TEST_F(Frota, SavesNeedTheSaveRightForNewRowsAndTheChangeRightForChangedOnes) {
  const db::Connection& c = bnc5();
  // The first flag allows a new row and the second allows a change to a kept one.
  const staff::Permissao nenhum{false, false}, sogravar{true, false}, todos{true, true};
  EXPECT_EQ(staff::gravanome(c, staff::Nomes::Ajudantes, QStringLiteral("RUI"), nenhum), Gravacao::SemDireito);
  EXPECT_EQ(staff::gravanome(c, staff::Nomes::Ajudantes, QStringLiteral("RUI"), sogravar), Gravacao::Incluido);
  // The name is already there and nothing differs, so there is nothing to write and the missing
  // rights do not matter. The result is Nada, not SemDireito.
  EXPECT_EQ(staff::gravanome(c, staff::Nomes::Ajudantes, QStringLiteral("RUI"), nenhum), Gravacao::Nada);
  EXPECT_EQ(staff::gravaregiao(c, {QStringLiteral("N1"), QStringLiteral("NORTE")}, nenhum), Gravacao::SemDireito);
  EXPECT_EQ(staff::gravaregiao(c, {QStringLiteral("N1"), QStringLiteral("NORTE")}, sogravar), Gravacao::Incluido);
  EXPECT_EQ(staff::gravaregiao(c, {QStringLiteral("N1"), QStringLiteral("NORTE")}, nenhum), Gravacao::Nada);
  // The code N1 identifies the region, so a new description under it counts as a change, and the
  // right to save new rows is not enough.
  EXPECT_EQ(staff::gravaregiao(c, {QStringLiteral("N1"), QStringLiteral("ZONA NORTE")}, sogravar), Gravacao::SemDireito);
  EXPECT_EQ(staff::gravaregiao(c, {QStringLiteral("N1"), QStringLiteral("ZONA NORTE")}, todos), Gravacao::Alterado);
  EXPECT_EQ(staff::gravarota(c, QStringLiteral("R1"), QString(), nenhum), Gravacao::SemDireito);
  EXPECT_EQ(staff::gravarota(c, QStringLiteral("R1"), QString(), sogravar), Gravacao::Incluido);
  EXPECT_EQ(staff::gravarota(c, QStringLiteral("R1"), QStringLiteral("CENTRO"), sogravar), Gravacao::SemDireito);
  // A vehicle takes a single flag here instead of a Permissao. With false, the new row is refused
  // and the table stays empty.
  EXPECT_EQ(staff::gravaveiculo(c, {.VEICULO = QStringLiteral("KOMBI")}, false), Gravacao::SemDireito);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM VEICULOS"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM REGIOES WHERE descricao = 'ZONA NORTE'"), 1);

  struct Caso {
    const char* form;
    const char* campo;
    int linhas;  // the rows kept before
  };
  // The row counts follow from the direct saves above: RUI is the one assistant and N1 the one
  // region, while drivers and vehicles have none. The typed values match no kept row, so each form
  // is attempting a new one. Changing the saves above means changing these counts.
  for (const Caso& k : {Caso{"motoristas", "ANA", 0}, Caso{"cadajud", "LIA", 1}, Caso{"regioes", "S1", 1}, Caso{"veiculos", "UNO", 0}}) {
    SCOPED_TRACE(k.form);
    // The four forms are handled through their common base, which has the fields, the grid and the
    // Ok handler used below.
    auto& f = abre<staff::cadastrofrota>(k.form, false, false, false);
    f.t[0]->setText(QString::fromLatin1(k.campo));
    h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a salvar!"));
    f.Command1_Click();
    EXPECT_EQ(f.t[0]->text(), QString::fromLatin1(k.campo));
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), k.linhas);
    f.closeForm();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Frota, LeavingAKeptRegionCodeShowsItsDescriptionAndADoubleClickDeletesItByItsId) {
  // The regions are stored through the record function, before the form opens, so its grid lists
  // them from the start.
  staff::gravaregiao(bnc5(), {QStringLiteral("N1"), QStringLiteral("NORTE")}, {true, true});
  staff::gravaregiao(bnc5(), {QStringLiteral("S1"), QStringLiteral("SUL")}, {true, true});
  auto& f = abre<staff::regioes>("regioes");
  // Leaving the code field puts "s1" in capitals and looks it up, and the description SUL of the
  // kept region appears beside it.
  h.type(QStringLiteral("t(0)"), QStringLiteral("s1"));
  h.leave();
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("S1"));
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("SUL"));
  f.t[1]->setText(QStringLiteral("ZONA SUL"));
  f.Command1_Click();
  // Ok on a kept code changes its description in place, so there are still two regions and not
  // three.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM REGIOES"), 2);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  // Row 1 is S1, the region just renamed, since N1 is listed first.
  escolhe(f.DataGrid1, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  f.DataGrid1_DblClick();
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("ZONA SUL"));  // the fields keep the deleted region
  EXPECT_EQ(conta("SELECT COUNT(*) FROM REGIOES"), 1);
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Frota, AssistantsListOneColumnAndAreDeletedAfterTheQuestion) {
  staff::gravanome(bnc5(), staff::Nomes::Ajudantes, QStringLiteral("LIA"), {true, true});
  auto& f = abre<staff::cadajud>("cadajud");
  ASSERT_EQ(f.DataGrid1->model()->columnCount(), 1);
  EXPECT_EQ(f.DataGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome do Ajudante"));
  escolhe(f.DataGrid1, 0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Ajudante?")).answer(ui::vbNo);
  f.DataGrid1_DblClick();
  // After No the row is kept and stays current, so the second double click asks about the same
  // assistant without choosing it again.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Ajudante?")).answer(ui::vbYes);
  f.DataGrid1_DblClick();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM AJUDANTES"), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Unlike the drivers and vehicles, an assistant's row is offered for
// deletion even without a name (one the form itself never saves).
TEST_F(Frota, AnAssistantWithoutANameIsOfferedForDeletionToo) {
  bnc5().execute(QStringLiteral("INSERT INTO AJUDANTES (ajudante) VALUES ('')"));
  auto& f = abre<staff::cadajud>("cadajud");
  escolhe(f.DataGrid1, 0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Ajudante?")).answer(ui::vbYes);
  f.DataGrid1_DblClick();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM AJUDANTES"), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Frota, RoutesLinkEachRegionOnceAndDeletingARouteTakesItsLinks) {
  staff::gravaregiao(bnc5(), {QStringLiteral("N1"), QStringLiteral("NORTE")}, {true, true});
  staff::gravaregiao(bnc5(), {QStringLiteral("S1"), QStringLiteral("SUL")}, {true, true});
  auto& f = abre<staff::Rotas>("Rotas");

  // No route yet: the region cannot be linked.
  escolhe(f.DataGrid2, 0);
  h.dialogs().expectMessage(QStringLiteral("Selecione uma Rota na grade acima!"));
  f.DataGrid2_DblClick();

  h.type(QStringLiteral("t(0)"), QStringLiteral("centro"));
  f.Text1->setFocus();
  f.Text1->setPlainText(QStringLiteral("Rua d'Água\nPraça"));
  // Text1 is normalised when the focus leaves it, so the text is set while it has the focus and
  // the focus then moves away. The apostrophe goes and the letters become capitals, but the line
  // break stays.
  f.t[0]->setFocus();
  h.settle();
  EXPECT_EQ(f.Text1->toPlainText(), QString::fromUtf8("RUA DÁGUA\nPRAÇA"));
  f.Command1_Click();
  ASSERT_EQ(f.DataGrid1->model()->rowCount(), 1);

  // The links go to the route that is current in the upper grid, so it has to be chosen before the
  // regions are double-clicked.
  escolhe(f.DataGrid1, 0);
  // Region row 0 is picked twice and row 1 once. The repeated pick adds nothing, so three double
  // clicks leave two links, N1 and S1.
  for (int linha : {0, 0, 1}) {
    escolhe(f.DataGrid2, linha);
    f.DataGrid2_DblClick();
  }
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [REGIOES ROTAS]"), 2);
  const qint64 nrota = conta("SELECT nrota FROM ROTAS");
  EXPECT_EQ(staff::regioesdarota(bnc5(), nrota), (QStringList{"N1", "S1"}));

  // Without the delete right a click on a link says so and keeps it.
  security::direitos().podeexcluir = false;
  // Lists the route's links into Data3, so that row 0 of DataGrid3 is the link to N1 when the
  // click comes.
  staff::listaligacoes(*f.Data3, nrota);
  escolhe(f.DataGrid3, 0);
  h.dialogs().expectMessage(QStringLiteral("Sem permissão para Excluir!"));
  f.DataGrid3_Click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [REGIOES ROTAS]"), 2);
  f.DataGrid1_DblClick();  // only shows its regions
  EXPECT_EQ(f.DataGrid3->model()->rowCount(), 2);
  security::direitos().podeexcluir = true;
  escolhe(f.DataGrid3, 0);
  // With the right, a single click removes the link at once. No question is queued here, unlike
  // the deletion of a route.
  f.DataGrid3_Click();
  EXPECT_EQ(staff::regioesdarota(bnc5(), nrota), (QStringList{"S1"}));

  // Deleting a region leaves the links naming it; deleting the route takes them.
  staff::excluiregiao(bnc5(), conta("SELECT ID FROM REGIOES WHERE regiao = 'S1'"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [REGIOES ROTAS]"), 1);
  escolhe(f.DataGrid1, 0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir esta Rota?")).answer(ui::vbYes);
  f.DataGrid1_DblClick();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [REGIOES ROTAS]"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM ROTAS"), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Frota, TheRouteRegisterOpensTheOtherRegistersModally) {
  auto& f = abre<staff::Rotas>("Rotas");
  // The forms are expected in the order of the clicks below: Command2 opens veiculos, Command3
  // motoristas and Command4 cadajud.
  for (const char* nome : {"veiculos", "motoristas", "cadajud"}) h.dialogs().expectModal(QString::fromLatin1(nome));
  f.Command2->click();
  f.Command3->click();
  f.Command4->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Two stations saving one new driver, one region, one route and one link
// at once keep one row of each.
TEST_F(Frota, TwoStationsSavingOneNewNameKeepOneRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  security::usuario().usuariologado.clear();
  // One region and one route exist before the stations start, so that both of them try to link the
  // same pair.
  staff::gravaregiao(bnc5(), {QStringLiteral("N1"), QString()}, {true, true});
  staff::gravarota(bnc5(), QStringLiteral("R1"), QString(), {true, true});
  const qint64 nrota = conta("SELECT nrota FROM ROTAS"), id = conta("SELECT ID FROM REGIOES");
  // The station number is ignored on purpose of the test: both stations run the same twenty rounds
  // with the same names, so they compete for the same rows.
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC5"), [&](const db::Connection& c, int) {
    for (int i = 0; i < 20; ++i) {
      // The right to change is not needed here, because the station that finds the name already
      // kept has nothing to change.
      staff::gravanome(c, staff::Nomes::Motoristas, QStringLiteral("M%1").arg(i), {true, false});
      staff::gravaregiao(c, {QStringLiteral("R%1").arg(i), QStringLiteral("X")}, {true, true});
      staff::gravaveiculo(c, {.VEICULO = QStringLiteral("V%1").arg(i), .placa = QStringLiteral("P")}, true);
      staff::ligaregiao(c, nrota, id, {true, false});
    }
  }));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM MOTORISTAS"), 20);
  // Twenty regions come from the rounds and one is N1, stored beforehand.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM REGIOES"), 21);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM VEICULOS"), 20);
  // The two stations ask for the same link twenty times each, and one row is left.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [REGIOES ROTAS]"), 1);
}

}  // namespace
