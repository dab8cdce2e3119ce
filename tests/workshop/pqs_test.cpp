// The dry-powder discharge-test sheet: its table, its arithmetic and
// verdicts at 85, the save with the propellant cartridges, the loads from
// a stored row, the cartridge panels and the equipment grid, the look-ups
// of an order's dry-powder extinguishers and the three prints by powder
// class.

#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "discharge_sheet.h"
#include "platform/db/connection.h"
#include "platform/report/formula.h"
#include "platform/ui/keys.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "workshop/discharge_test_record.h"
#include "workshop/ensaiodesc/ensaiodescpqs.h"

namespace {

using workshop::Calculo;

// ---- the arithmetic, without a sheet -------------------------------------

TEST(EnsaioPqs, TheToleranceReadsTheCapacityWithItsDecimals) {
  // G = A - E; H = G x 100 / (Cn x 1000) - 100.
  struct Caso {
    // The weights and the capacity go in as typed text, with a decimal comma. Weights are in grams
    // and Cn in kilograms, so 5000 - 2550 = 2450 g against 2,5 kg gives 2450 x 100 / 2500 - 100 =
    // -2.
    const char *A, *E, *Cn;
    // A capacity with no number in it must be reported as SemCapacidade. Text after the number
    // does no harm: "6 kg" gives the same -25 as "6".
    Calculo::Falha falha;
    // NAN marks a case where no tolerance may come back at all.
    double H;
  };
  const Caso casos[] = {
      {"5000", "2550", "2,5", Calculo::Falha::Nenhuma, -2},       {"7000", "2500", "4,5", Calculo::Falha::Nenhuma, 0},
      {"7000", "2500", "6", Calculo::Falha::Nenhuma, -25},        {"7000", "2500", "6 kg", Calculo::Falha::Nenhuma, -25},
      {"7000", "2500", "0,5", Calculo::Falha::Nenhuma, 800},      {"7000", "2500", "", Calculo::Falha::SemCapacidade, NAN},
      {"7000", "2500", "kg", Calculo::Falha::SemCapacidade, NAN},
  };
  for (const Caso& c : casos) {
    // The second and third weighings stay at 10 and 2600 in all cases, because the tolerance
    // depends on A, E and Cn alone.
    const Calculo r = workshop::calculaensaio(QString::fromLatin1(c.A), QStringLiteral("10"), QStringLiteral("2600"),
                                              QString::fromLatin1(c.E), QString::fromLatin1(c.Cn));
    EXPECT_EQ(r.falha, c.falha) << c.Cn;
    // NAN equals nothing, itself included, so it needs its own test, and the result must then be
    // an empty optional. In the other branch value_or(NAN) makes a missing result fail the
    // comparison instead of throwing.
    if (std::isnan(c.H))
      EXPECT_FALSE(r.I) << c.Cn;
    else
      EXPECT_NEAR(r.I.value_or(NAN), c.H, 1e-9) << c.Cn;
  }
}

// ---- the sheet -------------------------------------------------------------

class Pqs : public testregistros::FolhaDescarga<workshop::ensaiodescpqs> {
 protected:
  // The base fixture is set up first, since opening the sheet builds on it. Each test therefore
  // starts with a freshly opened sheet.
  void SetUp() override {
    FolhaDescarga::SetUp();
    abre("ensaiodescpqs", "PQS", "FUNCIONAMENTO PQS");
  }
  // A, C and E of a cylinder weighed with a B of 10, then its E box left.
  void mede(int slot, const char* A, const char* C, const char* E) { FolhaDescarga::mede(slot, A, "10", C, E); }
  // The print the sheet asked for, with the template's formula text that
  // the request carries, as pdftotext lays it out.
  QString impressocomformula() {
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + r.nomerelatorio + QStringLiteral(".xml"));
    // The reason is returned as the text itself: the caller's search for the title then fails and
    // prints it, so a missing template shows up by name.
    if (!rel) return QStringLiteral("no template ") + r.nomerelatorio;
    rel->setRecordSelection(r.formulaselecao);
    // Only a request that carries a formula replaces the template's own text: "tip ='ABC'" is
    // split into the name tip and its value. setFormula must return true, so a template that has
    // lost that formula name fails here.
    if (const auto formula = report::parseSlot(r.formula1, false)) {
      EXPECT_TRUE(rel->setFormula(formula->name, formula->value));
    }
    // The folder and the PDF in it are deleted when this function ends, so the text is extracted
    // before the return.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    report::writePdf(rel->render(), pdf);
    return pdftools::text(pdf);
  }
};

// Pins the part of the table layout that depends on column order, then checks the cartridge
// columns by name only. A column inserted among the first twenty would shift the positions and
// fail here.
TEST_F(Pqs, TheTableKeepsTheProvaAtItsPositionsAndTheCartridgesByName) {
  db::RecordSet rs = bnc6().query(QStringLiteral("SELECT * FROM [FUNCIONAMENTO PQS]"));
  EXPECT_EQ(rs.fieldCount(), 65);
  // Positions 6, 9 and 10 are left out on purpose of the list's scope: they are not checked.
  // Positions 11 to 19 follow the order of the nine result boxes of one extinguisher, from loaded
  // mass to yield.
  const std::pair<int, const char*> posicoes[] = {{0, "ORDEM RETIRADA"},
                                                  {1, "NUMERO NO CLIENTE"},
                                                  {2, "NUMERO FABRICANTE"},
                                                  {3, "MES/ANO FABRICACAO"},
                                                  {4, "ID"},
                                                  {5, "MARCA/FABRICANTE"},
                                                  {7, "CAPACIDADE CARGA"},
                                                  {8, "NUMERO DO SELO"},
                                                  {11, "MASSA CARREGADO"},
                                                  {12, "TEMPO DE DESCARGA"},
                                                  {13, "MASSA PARCIAL DESCARREGADO"},
                                                  {14, "MASSA EXPELIDA"},
                                                  {15, "MASSA DESCARREGADO"},
                                                  {16, "RESIDUO DE CARGA"},
                                                  {17, "CARGA REAL"},
                                                  {18, "TOLERANCIA DE CARGA"},
                                                  {19, "RENDIMENTO"}};
  // Names are compared in upper case, so the case used in the table's definition does not matter.
  for (const auto& [i, nome] : posicoes) EXPECT_EQ(rs.fieldName(i).toUpper(), QString::fromLatin1(nome)) << i;
  QStringList nomes;
  for (int i = 0; i < rs.fieldCount(); ++i) nomes << rs.fieldName(i).toUpper();
  // The bare name belongs to the Prova, the suffix 1 to the Contra Prova and 2 to the Testemunha.
  // A count of exactly 1 catches a missing column as well as a repeated one.
  for (const char* suf : {"", "1", "2"})
    for (const char* c : {"PRESSURIZACAO", "NUMERO NO CLIENTEA", "MES/ANO FABRICACAOA", "MARCA/FABRICANTEA", "CAPACIDADE CARGAA"})
      EXPECT_EQ(nomes.count(QString::fromLatin1(c) + QString::fromLatin1(suf)), 1) << c << suf;
  EXPECT_FALSE(nomes.contains(QStringLiteral("TIPOENSAIO")));
}

TEST_F(Pqs, OpeningShowsTheDryPowderSheetWhateverKeyAnotherSheetSet) {
  EXPECT_EQ(acoes(QStringLiteral("Dados da Ampola")), QStringList{QStringLiteral("Acessou ")});
  EXPECT_EQ(f->nov->shortcut(), QKeySequence());
  EXPECT_EQ(f->imprimi->text(), QStringLiteral("&Imprimir com Titulo PQS"));
  EXPECT_EQ(f->imprimi->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  QStringList menu;
  // Separators have no useful name, so each is written as "-". One string then checks the entries,
  // their order and their grouping together.
  for (QAction* a : f->opcoes->actions()) menu << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(menu.join(u' '), QStringLiteral("nov exclui pesqr salva - imprimi abc bc - fecha"));
  EXPECT_EQ(f->abc->text(), QStringLiteral("Imprimir com Titulo ABC"));
  EXPECT_EQ(f->bc->text(), QStringLiteral("Imprimir com titulo BC"));
  EXPECT_EQ(f->vbc[1]->caption(), QStringLiteral("Dados da Ampola - Contra Prova"));
  QStringList rotulos;
  for (const QLabel* l : f->findChildren<QLabel*>()) rotulos << l->text();
  for (const char* texto : {"C - Massa do Ext Descarreg com Residuo(g)", "E - Massa do Extintor Descarreg sem residuo (g)",
                            "[Cn] 1 até 12kg", "Mín 8s", "[Cn] até (2k +-5%) (>4 até 6k +- 3%) (>6k +- 2%)", "+"})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(texto))) << texto;

  // Another sheet opened from the menu sets the shared key: this sheet keeps
  // its caption, label, options and threshold.
  for (const char* chave : {"PQS", "CO2", "AG", ""}) {
    // The key is shared by the sheets through the session, so it is changed first and the
    // activation run by hand afterwards, as happens when the user comes back to this sheet.
    s.chaveensaio = QString::fromLatin1(chave);
    f->Form_Activate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Funcionamento de Extintor de: PQS")) << chave;
    EXPECT_EQ(f->Label2[28]->text(), QStringLiteral("Mínimo de 85 %")) << chave;
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(f->Option1[i]->isHidden()) << chave;
      EXPECT_FALSE(f->Option2[i]->isHidden()) << chave;
      EXPECT_FALSE(f->CommandXPFree3[i]->isHidden()) << chave;
    }
  }
  f->t[0]->setText(QStringLiteral("OS1"));
  f->t[1]->setText(QStringLiteral("C1"));
  // Boxes 8, 17 and 26 are the three yields, nine result boxes to an extinguisher. A yield of 90
  // passes at 85 and would fail at 95.
  for (int i : {8, 17, 26}) f->m[i]->setValor(QStringLiteral("90"));
  f->m_LostFocus(0);
  EXPECT_TRUE(f->chk[0]->isChecked());  // 85, not the carbon dioxide's 75 nor the water's 95
  // Closing is part of the check: it must write one "Saiu " entry under the sheet's own caption.
  f->closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Ensaio de Funcionamento de Extintor de: PQS")), QStringList{QStringLiteral("Saiu ")});
}

TEST_F(Pqs, LeavingAResultBoxComputesAndTheLiveVerdictWantsEveryYieldAt85) {
  f->t[0]->setText(QStringLiteral("OS1"));
  f->t[1]->setText(QStringLiteral("C1"));
  f->t[6]->setText(QStringLiteral("2,5"));
  // The other two yields are set to exactly 85 beforehand, so the verdict after the first
  // measurement hangs on the Prova alone.
  f->m[17]->setValor(QStringLiteral("85"));
  f->m[26]->setValor(QStringLiteral("85"));
  // Traced: 5000 - 2600 = 2400 expelled, 2600 - 2550 = 50 of residue, 5000 - 2550 = 2450 of real
  // charge, and 2400 x 100 / 2450 = 97,96 for the yield.
  mede(0, "5000", "2600", "2550");
  EXPECT_EQ(f->m[3]->valor(), QStringLiteral("2400"));
  EXPECT_EQ(f->m[5]->valor(), QStringLiteral("50"));
  EXPECT_EQ(f->m[6]->valor(), QStringLiteral("2450"));
  // The box shows a negative number in brackets with four decimals. Its valor() keeps the plain
  // "-2", which is what the later check reads.
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("(2,0000)"));
  EXPECT_EQ(f->m[8]->valor(), workshop::textonumero(2400.0 * 100 / 2450));
  EXPECT_TRUE(f->chk[0]->isChecked());  // 97,96 / 85 / 85

  // Any result box left tests the three yields again, computing nothing.
  const std::tuple<const char*, const char*, const char*, bool> verdictos[] = {
      {"85", "85", "85", true}, {"85", "84,99", "100", false}, {"100", "100", "", false}, {"85,0001", "90", "85", true}};
  // The limit is inclusive and is applied without rounding: 85 passes, 84,99 does not, even beside
  // a yield of 100. One failing extinguisher is enough to fail the test.
  for (const auto& [a, b, c, sim] : verdictos) {
    f->m[8]->setValor(QString::fromUtf8(a));
    f->m[17]->setValor(QString::fromUtf8(b));
    f->m[26]->setValor(QString::fromUtf8(c));
    // Box 9 is the Contra Prova's first weighing and box 12 its expelled mass. With only the first
    // one filled, leaving it must not write a mass.
    f->m[9]->setValor(QStringLiteral("7000"));
    f->m_LostFocus(9);
    EXPECT_EQ(f->chk[0]->isChecked(), sim) << a << b << c;
    EXPECT_EQ(f->m[12]->valor(), QString()) << a << b << c;
  }

  // A capacity without a number stops before the yield and the verdict.
  espera(QStringLiteral("Este equipamento não Tem Capacidade!! Impossivel continuar!"));
  f->t[6]->setText(QStringLiteral("kg"));
  // A yield of 10 would turn the verdict to failed if it were taken again. The box still ticked
  // from the last table row shows that it was not.
  f->m[17]->setValor(QStringLiteral("10"));
  mede(0, "7000", "2600", "2500");
  // The real charge, 7000 - 2500 = 4500, does not need the capacity and is already written when
  // the calculation stops. The tolerance still shows the -2 of the earlier measurement, so after
  // this message the boxes hold a mix of new and old results.
  EXPECT_EQ(f->m[6]->valor(), QStringLiteral("4500"));
  EXPECT_EQ(f->m[7]->valor(), QStringLiteral("-2"));
  EXPECT_TRUE(f->chk[0]->isChecked());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Pqs, SavingStoresOneRowWithItsCartridgesAndTheToleranceAsTyped) {
  unidade("OS1", "C1", "PQS");  // the order box, left as the focus moves, finds its order
  const std::tuple<const char*, const char*, const char*, bool> verdictos[] = {
      {"85", "85", "85", true}, {"85", "84,99", "100", false}, {"0", "0", "0", false}};
  // Zero means no row yet. The first pass records the id, and the later passes must come back with
  // the same one, which proves an update and not a second insert.
  qint64 id = 0;
  for (const auto& [a, b, c, sim] : verdictos) {
    folha("OS1", "C1", a, b, c);
    // The opposite box is ticked just before saving, so a verdict left as the user set it would
    // fail the checks below.
    f->chk[sim ? 1 : 0]->setChecked(true);  // a choice by hand gives way
    salva();
    if (id == 0) id = f->idensaio;
    EXPECT_EQ(f->idensaio, id) << a << b << c;
    EXPECT_EQ(f->chk[0]->isChecked(), sim) << a << b << c;
    EXPECT_EQ(db::toFlag(coluna6("satisfatorio", id)), sim) << a << b << c;
  }

  // The Contra Prova and the Testemunha changed: still the same row.
  f->t[5]->setText(QStringLiteral("OS2"));
  f->t[12]->setText(QStringLiteral("C9"));
  // Both values are typed with a comma but are stored in different ways: the tolerance goes in as
  // typed, "-2,5", while the yield becomes text with a leading blank and a point, " 85.5". Code
  // that reads these columns has to expect both forms.
  f->m[7]->setValor(QStringLiteral("-2,5"));
  f->m[8]->setValor(QStringLiteral("85,5"));
  // Boxes 22, 28 and 32 are the cartridge capacities of the Prova, the Contra Prova and the
  // Testemunha. Their columns are numeric: "2,5" is stored as 2.5, "4 kg" as 4, and a box without
  // a number as 0.
  const std::pair<int, const char*> cartuchos[] = {{22, "2,5"}, {28, "4 kg"}, {32, ""}};
  for (const auto& [i, texto] : cartuchos) f->t[i]->setText(QString::fromLatin1(texto));
  f->t[26]->setText(QStringLiteral("AMP-1"));
  f->t[27]->setText(QStringLiteral("05/2019"));
  f->t[24]->setText(QStringLiteral("RESIL"));
  // Option1 stands for "Indireta" and Option2 for "Direta", indexed by extinguisher. The
  // Testemunha gets neither, which is why its column may be null or empty below.
  f->Option1[0]->setChecked(true);
  f->Option2[1]->setChecked(true);
  s.chaveensaio = QStringLiteral("CO2");  // another sheet's key does not stop the pressurisation
  salva();
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(testes(), 1);
  EXPECT_EQ(coluna6("ORDEM RETIRADA1", id).toString(), QStringLiteral("OS2"));
  EXPECT_EQ(coluna6("TOLERANCIA DE CARGA", id).toString(), QStringLiteral("-2,5"));
  EXPECT_EQ(coluna6("RENDIMENTO", id).toString(), QStringLiteral(" 85.5"));
  EXPECT_EQ(coluna6("RENDIMENTO2", id).toString(), QStringLiteral(" 0"));
  EXPECT_EQ(coluna6("PRESSURIZACAO", id).toString(), QStringLiteral("Indireta"));
  EXPECT_EQ(coluna6("PRESSURIZACAO1", id).toString(), QStringLiteral("Direta"));
  EXPECT_TRUE(db::isNull(coluna6("PRESSURIZACAO2", id)) || coluna6("PRESSURIZACAO2", id).toString().isEmpty());
  EXPECT_EQ(coluna6("NUMERO NO CLIENTEA", id).toString(), QStringLiteral("AMP-1"));
  EXPECT_EQ(coluna6("MES/ANO FABRICACAOA", id).toString(), QStringLiteral("05/2019"));
  EXPECT_EQ(coluna6("MARCA/FABRICANTEA", id).toString(), QStringLiteral("RESIL"));
  EXPECT_EQ(coluna6("CAPACIDADE CARGAA", id).toDouble(), 2.5);
  EXPECT_EQ(coluna6("CAPACIDADE CARGAA1", id).toDouble(), 4.0);
  EXPECT_EQ(coluna6("CAPACIDADE CARGAA2", id).toDouble(), 0.0);
  // The Prova's 85,5 passes, but the other two yields are still 0 from the last pass, so the whole
  // test stays failed.
  EXPECT_FALSE(db::toFlag(coluna6("satisfatorio", id)));
}

// Goes through the ways a save can be turned down: a missing order, a missing number, a yield that
// is not a number, a database that refuses the write, and a user without the right. None may leave
// a row behind.
TEST_F(Pqs, ASaveThatCannotBeMadeWritesNothing) {
  const std::tuple<const char*, const char*, const char*> casos[] = {{"", "C1", "96"}, {"OS1", "", "96"}, {"OS1", "C1", "9x"}};
  for (const auto& [ordem, numero, i] : casos) {
    espera(QStringLiteral("Verifique os Campos!"));
    folha(ordem, numero, i, "96", "96");
    f->CommandXPFree1_Click();
  }
  folha("OS1", "C1", "96", "96", "96");
  // From here the database itself rejects writes to this table, so the sheet passes its own field
  // checks and fails at the last step.
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("FUNCIONAMENTO PQS"));
  h.dialogs().expectQuestion(QStringLiteral("Erro"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  // The id must stay 0 after the failed write. Otherwise the sheet would take the next save for an
  // update of a row that does not exist.
  EXPECT_EQ(f->idensaio, 0);

  direitos("ensaiodescpqs", false, false);
  espera(QStringLiteral("Você não esta autorizado a gravar!"));
  f->chk[1]->setChecked(true);
  f->CommandXPFree1_Click();
  // The yields are still 96, so working out the verdict would have ticked the other box. The
  // hand-made choice standing shows that the right is checked before anything on the sheet is
  // touched.
  EXPECT_TRUE(f->chk[1]->isChecked());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(testes(), 0);
}

TEST_F(Pqs, TwoStationsSavingOneProvaMakeOneRow) {
  workshop::EnsaioDescarga e;
  // Only the Prova's order and number are given, with no id, so the saves can find each other's
  // row by nothing but these two.
  e.extintores[0].ordem = QStringLiteral("OS5");
  e.extintores[0].numero = QStringLiteral("C5");
  e.extintores[1].capacidadea = QStringLiteral("2,5");
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC6"), [&](const db::Connection& c, int) {
    // Each station saves five times over its own connection, which gives the two many chances to
    // look for the row at the same moment. A search followed by an unprotected insert could leave
    // two rows.
    for (int i = 0; i < 5; ++i) workshop::gravaensaio(c, workshop::tracospqs(), e);
  }));
  EXPECT_EQ(testes(), 1);
}

// A test the sheet loaded writes only what its user changed: another
// station's change to another slot's fields is kept without a question;
// the same field changed both ways is asked about, and No shows the test
// as stored; a test deleted meanwhile is stored again only when asked.
TEST_F(Pqs, ASaveWritesOnlyWhatItsUserChangedOfTheTestItLoaded) {
  // Runs SQL as if another station had sent it. The statements below have no WHERE because the
  // table holds just the one test.
  const auto outraestacao = [&](const QString& sql, const db::Params& p = {}) {
    testregistros::comooutraestacao([&] { bnc6().execute(sql, p); });
  };
  unidade("OS1", "C1", "PQS");
  folha("OS1", "C1", "90", "90", "90");
  f->t[8]->setText(QStringLiteral("S1"));       // the Contra Prova's seal
  f->t[17]->setText(QStringLiteral("KIDDE"));   // the Testemunha's make
  salva();
  const qint64 id = f->idensaio;
  // The sheet is emptied first, so that what it shows afterwards was read from the stored row and
  // not left from typing.
  f->nov_Click();
  f->Text1->setFocus();
  // Loading takes two steps in this order: the record set is placed on the row with this id, then
  // the click handler copies the current row into the boxes.
  workshop::apontaensaio(*f->enco2, f->tracos(), id);
  f->enco2_MouseDown();
  // An assertion that ends the test: if the load failed, the sheet has no loaded values to compare
  // with and the steps below would mean nothing.
  ASSERT_EQ(f->t[8]->text(), QStringLiteral("S1"));

  // The other station changes the Testemunha while this user changes only the Contra Prova's seal.
  // The boxes still hold the older make and yield, so a save that wrote every box would undo the
  // other station's work.
  outraestacao(QStringLiteral("UPDATE [FUNCIONAMENTO PQS] SET [MARCA/FABRICANTE2] = 'AMEREX', RENDIMENTO2 = ' 99'"));
  f->t[8]->setText(QStringLiteral("S2"));
  salva();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(coluna6("NUMERO DO SELO1", id).toString(), QStringLiteral("S2"));
  EXPECT_EQ(coluna6("MARCA/FABRICANTE2", id).toString(), QStringLiteral("AMEREX"));
  EXPECT_EQ(coluna6("RENDIMENTO2", id).toString(), QStringLiteral(" 99"));

  outraestacao(QStringLiteral("UPDATE [FUNCIONAMENTO PQS] SET [NUMERO DO SELO1] = 'S9'"));
  // Three values now differ for one field: S2 as this sheet last knew it, S9 in the database and
  // S3 typed. Both sides moved away from S2, and that is what raises the question.
  f->t[8]->setText(QStringLiteral("S3"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: NUMERO DO SELO1."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna6("NUMERO DO SELO1", id).toString(), QStringLiteral("S9"));
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("S9"));
  // After the No, the whole row is shown as stored, not just the disputed field, so the other
  // station's make and yield appear here too.
  EXPECT_EQ(f->t[17]->text(), QStringLiteral("AMEREX"));
  EXPECT_EQ(f->m[26]->valor(), QStringLiteral("99"));

  outraestacao(QStringLiteral("DELETE FROM [FUNCIONAMENTO PQS]"));
  f->t[8]->setText(QStringLiteral("S4"));
  h.dialogs().expectQuestion(QStringLiteral("excluído por outra estação"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  // Answering No leaves the test deleted, and the typed S4 stays on the sheet for the second try.
  EXPECT_EQ(testes(), 0);
  h.dialogs().expectQuestion(QStringLiteral("excluído por outra estação"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  salva();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(testes(), 1);
  // The id is read from the sheet again, since the row was inserted anew and the old id need not
  // hold. The make shows that the full test was stored, not only the changed seal.
  EXPECT_EQ(coluna6("NUMERO DO SELO1", f->idensaio).toString(), QStringLiteral("S4"));
  EXPECT_EQ(coluna6("MARCA/FABRICANTE2", f->idensaio).toString(), QStringLiteral("AMEREX"));
}

// A round trip through the database for 33 text boxes and 27 result boxes, followed by loads of a
// row written directly in SQL with nulls and indirect extinguishers.
TEST_F(Pqs, AStoredTestLoadsIntoTheSixtyBoxesItCameFrom) {
  // Every text box holds its own text, the cartridge capacities a number.
  for (int i = 0; i < 33; ++i) f->t[i]->setText(QStringLiteral("T%1").arg(i));
  // These three go into numeric columns and could not come back as "T22", so they get numbers
  // instead.
  for (int i : {22, 28, 32}) f->t[i]->setText(QStringLiteral("%1,5").arg(i));
  // Each box gets a different value, 1,5 up to 27,5, so two boxes swapped between saving and
  // loading cannot go unnoticed.
  for (int i = 0; i < 27; ++i) f->m[i]->setValor(QStringLiteral("%1,5").arg(i + 1));
  f->Option2[1]->setChecked(true);
  salva();
  const qint64 id = f->idensaio;
  // One list holds both groups: entries 0 to 32 are the text boxes and 33 to 59 the result boxes,
  // hence the 33 + i below.
  std::vector<QString> antes;
  for (int i = 0; i < 33; ++i) antes.push_back(f->t[i]->text());
  for (int i = 0; i < 27; ++i) antes.push_back(f->m[i]->valor());
  f->nov_Click();
  // The results are blanked by hand so that no leftover can pass for a loaded value.
  for (int i = 0; i < 27; ++i) f->m[i]->setValor(QString());
  f->Text1->setFocus();  // out of the order box before it shows an order

  workshop::apontaensaio(*f->enco2, f->tracos(), id);
  f->enco2_MouseDown();
  EXPECT_EQ(f->idensaio, id);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(f->t[i]->text(), antes[size_t(i)]) << "t" << i;
  for (int i = 0; i < 27; ++i) EXPECT_EQ(f->m[i]->valor(), antes[size_t(33 + i)]) << "m" << i;
  EXPECT_TRUE(f->Option2[1]->isChecked());
  EXPECT_FALSE(f->vbc[1]->isVisible());

  // A test whose Prova and Contra Prova are indirect opens both panels,
  // the focus in the last one's cylinder number once all is shown; null
  // results show 0, an empty one stays empty; a later direct test leaves
  // the panels open.
  bnc6().execute(
      QStringLiteral("INSERT INTO [FUNCIONAMENTO PQS] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], PRESSURIZACAO, "
                     "PRESSURIZACAO1, [NUMERO NO CLIENTEA], [NUMERO NO CLIENTEA1], RENDIMENTO1, [TOLERANCIA DE CARGA]) "
                     "VALUES ('OS2', 'C2', 'Indireta', 'Indireta', 'AMP-1', 'AMP-2', ' 84.5', '')"));
  unidade("OS2", "C2", "PQS");
  // The row was inserted by SQL and its id is not known here, so it is looked up by the Prova's
  // order and number.
  workshop::apontaensaiosdoslot(*f->enco2, f->tracos(), 0, QStringLiteral("OS2"), QStringLiteral("C2"));
  f->enco2_MouseDown();
  const qint64 indireto = f->idensaio;
  EXPECT_NE(indireto, id);
  for (int k : {0, 1}) {
    EXPECT_TRUE(f->Option1[k]->isChecked()) << k;
    EXPECT_TRUE(f->vbc[k]->isVisible()) << k;
  }
  // Box 23 is the Contra Prova's cartridge number. The Prova's panel opened as well, but the last
  // panel opened keeps the focus.
  EXPECT_EQ(foco(), QStringLiteral("t(23)"));
  EXPECT_EQ(f->t[23]->text(), QStringLiteral("AMP-2"));
  EXPECT_EQ(f->t[26]->text(), QStringLiteral("AMP-1"));
  EXPECT_EQ(f->t[30]->text(), QString());
  // The stored " 84.5" is shown with a comma and without the blank, the reverse of what saving
  // does.
  EXPECT_EQ(f->m[17]->valor(), QStringLiteral("84,5"));
  EXPECT_EQ(f->m[7]->valor(), QString());
  EXPECT_EQ(f->m[0]->valor(), QStringLiteral("0"));
  workshop::apontaensaio(*f->enco2, f->tracos(), id);
  f->enco2_MouseDown();
  EXPECT_TRUE(f->Option2[1]->isChecked());
  EXPECT_TRUE(f->vbc[1]->isVisible());

  // Loaded and saved again unchanged: the same yield, so the same verdict.
  workshop::apontaensaio(*f->enco2, f->tracos(), indireto);
  f->enco2_MouseDown();
  salva();
  EXPECT_EQ(f->idensaio, indireto);
  // The yield must survive loading and saving without change: 84.5 rounded up to 85 would meet the
  // limit for this extinguisher.
  EXPECT_EQ(coluna6("RENDIMENTO1", indireto).toString(), QStringLiteral(" 84.5"));
  EXPECT_FALSE(db::toFlag(coluna6("satisfatorio", indireto)));

  // A recordset before its first row loads nothing.
  f->enco2->recordset().moveFirst();
  // Stepping back from the first row leaves the record set with no current row, which the click
  // handler must notice before it reads any field.
  f->enco2->recordset().movePrevious();
  f->t[0]->setText(QStringLiteral("KEEP"));
  f->enco2_MouseDown();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("KEEP"));
}

TEST_F(Pqs, ThePrintsTitleTheSheetByItsPowderClass) {
  using Acao = void (workshop::ensaiodescpqs::*)();
  // Each entry pairs a print action with the formula it must send, the title it must print and a
  // title that must not appear.
  const std::tuple<Acao, const char*, const char*, const char*> impressoes[] = {
      {&workshop::ensaiodescpqs::imprimi_Click, "", "Pó Químico Seco", ""},
      {&workshop::ensaiodescpqs::abc_Click, "tip ='ABC'", "Pó ABC", "Pó Químico Seco"},
      {&workshop::ensaiodescpqs::bc_Click, "tip ='BC'", "Pó BC", "Pó ABC"}};
  // No test in hand: the request cleared, nothing printed.
  for (const auto& [acao, formula, titulo, outro] : impressoes) {
    // A name left by an earlier print is planted here, so the check proves that the request is
    // cleared even when nothing can be printed.
    common::relatorio().nomerelatorio = QStringLiteral("antigo");
    espera(QStringLiteral("Selecione um Lançamento a Imprimir!"));
    (f->*acao)();
    EXPECT_EQ(common::relatorio().nomerelatorio, QString());
  }

  unidade("OS7", "C9", "PQS");
  folha("OS7", "C9", "90", "91", "92");
  f->t[26]->setText(QStringLiteral("AMP-77"));
  f->t[22]->setText(QStringLiteral("2,5"));
  f->Option1[0]->setChecked(true);
  salva();
  const qint64 id = f->idensaio;
  folha("OS8", "C1", "90", "91", "92");
  // With the id set back to 0 the next save starts a second test, and OS7 keeps its row. The
  // second row is what makes the selection check below worth having.
  f->idensaio = 0;
  salva();
  workshop::apontaensaio(*f->enco2, f->tracos(), id);
  f->enco2_MouseDown();
  for (const auto& [acao, formula, titulo, outro] : impressoes) {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    s.chaveensaio = QStringLiteral("ESA");  // the sheet prints its own template whatever key is in force
    (f->*acao)();
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("plaenpqs")) << formula;
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Teste de Descarga"));
    EXPECT_EQ(r.formula1, QString::fromLatin1(formula));
    EXPECT_EQ(r.formulaselecao, QStringLiteral("{FUNCIONAMENTO PQS.ID} = %1").arg(id));
    // The request alone proves little, so the page is really rendered from it and the printed text
    // is searched.
    const QString texto = impressocomformula();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ensaio de Funcionamento de Extintores de ") + QString::fromUtf8(titulo)))
        << texto.toStdString();
    // Searching for an empty text always succeeds, so an entry without a second title has to skip
    // this check.
    if (*outro) {
      EXPECT_FALSE(texto.contains(QString::fromUtf8(outro))) << formula;
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("OS7")));
    EXPECT_TRUE(texto.contains(QStringLiteral("AMP-77")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Indireta")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Satisfatório")));
    // OS8 is in the same table, so its absence shows that the selection by ID reached the report.
    EXPECT_FALSE(texto.contains(QStringLiteral("OS8")));
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Pqs, ACartridgePanelOpensOnlyForAnIndirectExtinguisher) {
  // The cartridge number and order boxes of the three extinguishers do not follow a regular step,
  // so their indexes are listed.
  const int numeroa[] = {26, 23, 30}, ordem[] = {0, 5, 14};
  for (int k = 0; k < 3; ++k) {
    f->Option2[k]->setChecked(true);
    espera(QStringLiteral("Somente para pressurização Indireta!"));
    f->CommandXPFree3_Click(k);
    EXPECT_FALSE(f->vbc[k]->isVisible()) << k;

    // Ticking the option is enough to open the panel, without the "..." button, and the focus goes
    // to the cartridge number.
    f->Option1[k]->setChecked(true);  // choosing "Indireta" opens it
    EXPECT_TRUE(f->vbc[k]->isVisible()) << k;
    EXPECT_EQ(foco(), QStringLiteral("t(%1)").arg(numeroa[k]));
    f->t[numeroa[k]]->setText(QStringLiteral("AMP"));
    f->CommandXPFree2_Click(k);  // "Ok" keeps the texts
    EXPECT_FALSE(f->vbc[k]->isVisible()) << k;
    // "Ok" sends the focus back to the order box of the same extinguisher.
    EXPECT_EQ(foco(), QStringLiteral("t(%1)").arg(ordem[k]));
    EXPECT_EQ(f->t[numeroa[k]]->text(), QStringLiteral("AMP"));

    // The focus is moved elsewhere first, so that finding it in the cartridge number again can
    // only be the button's doing.
    f->Text1->setFocus();
    f->CommandXPFree3_Click(k);  // "..." with "Indireta"
    EXPECT_TRUE(f->vbc[k]->isVisible()) << k;
    EXPECT_EQ(foco(), QStringLiteral("t(%1)").arg(numeroa[k]));
    f->Option2[k]->setChecked(true);  // "Direta" closes nothing
    EXPECT_TRUE(f->vbc[k]->isVisible()) << k;
    // Nothing has closed the panel at this point. It is hidden by hand so that the check after the
    // loop starts with all three closed.
    f->vbc[k]->hide();
  }
  // The panels' own options open no panel.
  for (int i = 3; i < 6; ++i) f->Option1[i]->setChecked(true);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(f->vbc[k]->isVisible()) << k;
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Pqs, TheEquipmentGridTakesTheCylinderOrItsCartridge) {
  unidade("OS1", "C1", "PQS", "PAT1");
  // The unit's date is made null to see whether a pick replaces the old text in the cartridge's
  // date box or leaves it there.
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [MES/ANO FABRICACAO] = NULL"));
  // Letra stands for a key with no meaning to the grid.
  enum Gesto { Duplo, Enter, Esc, Letra };
  struct Caso {
    int k;
    // cartucho says whether the cartridge panel is open, and comlinha whether the grid has a unit
    // to pick.
    bool cartucho, comlinha;
    Gesto gesto;
    bool abertodepois;
    const char *numero, *numeroa, *fabricacaoa, *capacidadea;
  };
  // Double-click and Enter take the unit and close the grid when there is one. On an empty grid
  // they differ: double-click closes it, Enter leaves it open. Esc closes without taking anything,
  // and a letter changes nothing.
  const Caso casos[] = {
      {0, false, true, Duplo, false, "C1", "", "", ""}, {1, false, true, Enter, false, "C1", "", "", ""},
      {2, true, true, Duplo, false, "", "C1", "", "4"}, {0, true, true, Enter, false, "", "C1", "", "4"},
      {1, true, true, Esc, false, "", "", "", ""},      {2, false, true, Letra, true, "", "", "", ""},
      {0, false, false, Enter, true, "", "", "", ""},   {1, true, false, Enter, true, "", "", "", ""},
      {2, false, false, Duplo, false, "", "", "", ""},  {0, true, false, Esc, false, "", "", "", ""},
  };
  for (const Caso& c : casos) {
    const workshop::ensaiobase::Campos& cp = workshop::ensaiobase::campos(c.k);
    f->nov_Click();
    // "X" is a marker: it must still be there unless a unit was taken for the cartridge.
    f->t[cp.fabricacaoa]->setText(QStringLiteral("X"));
    for (int k = 0; k < 3; ++k) f->vbc[k]->hide();
    f->t[cp.ordem]->setText(QStringLiteral("OS1"));
    // Leaving the order box with OS1 lists its one unit. The other branch lists an order without
    // units, which gives an empty grid while the order box still says OS1.
    if (c.comlinha)
      sai(cp.ordem, QStringLiteral("OS1"));
    else
      workshop::listaequipamentos(*f->nova, f->tracos(), QStringLiteral("OS9"));
    // The same grid serves the cylinder and its cartridge. The visible cartridge panel decides
    // which set of boxes a pick fills.
    if (c.cartucho) f->vbc[c.k]->show();
    // Leaving the number box empty is what opens the grid, so the box left must match the target.
    sai(c.cartucho ? cp.numeroa : cp.numero, QString());
    ASSERT_TRUE(f->panequi[c.k]->isVisible()) << c.k;
    if (c.comlinha) f->DBGrid1[c.k]->setRow(0);
    int tecla = c.gesto == Enter ? ui::vbKeyReturn : c.gesto == Esc ? ui::vbKeyEscape : 'a';
    if (c.gesto == Duplo)
      f->DBGrid1_DblClick(c.k);
    else
      f->DBGrid1_KeyPress(c.k, tecla);
    // The case's position in the table, found by pointer difference. It works only because the
    // loop variable is a reference into the array, not a copy.
    const std::string caso = std::to_string(&c - casos);
    EXPECT_EQ(f->panequi[c.k]->isVisible(), c.abertodepois) << caso;
    EXPECT_EQ(f->t[cp.numero]->text(), QString::fromLatin1(c.numero)) << caso;
    if (*c.numero) {
      EXPECT_EQ(foco(), QStringLiteral("t(%1)").arg(cp.numero)) << caso;
    }
    EXPECT_EQ(f->t[cp.numeroa]->text(), QString::fromLatin1(c.numeroa)) << caso;
    // A null date of the unit empties the cartridge's date.
    EXPECT_EQ(f->t[cp.fabricacaoa]->text(), *c.numeroa ? QString() : QStringLiteral("X")) << caso;
    EXPECT_EQ(f->t[cp.capacidadea]->text(), QString::fromLatin1(c.capacidadea)) << caso;
    if (*c.numeroa) {
      EXPECT_EQ(f->t[cp.marcaa]->text(), QStringLiteral("KIDDE")) << caso;
    }
    // Some cases leave the grid open, so it is hidden before the next pass, which must open it by
    // itself.
    f->panequi[c.k]->hide();
  }
}

TEST_F(Pqs, OrderLookupsWantDryPowderExtinguishers) {
  unidade("OS1", "P1", "pqsabc", "PAT1");
  unidade("OS1", "G1", "CO2", "PAT-CO2");
  // OS2 has units typed "PQS ABC", "ABC" and "BC", and still counts as having no dry powder,
  // whereas "pqsabc" in small letters is accepted. The spelling of the type matters here, though
  // its case does not.
  unidade("OS2", "P1", "PQS ABC");
  unidade("OS2", "P2", "ABC");
  unidade("OS2", "P3", "BC");
  espera(QStringLiteral("Ordem de Serviço Não Encontrada !! ou não possui extintores de Pqs"));
  sai(5, QStringLiteral("OS2"));
  EXPECT_EQ(f->t[5]->text(), QString());
  EXPECT_EQ(foco(), QStringLiteral("t(5)"));
  sai(0, QStringLiteral("OS1"));
  // OS1 has two units, but the carbon-dioxide one is left out of the list.
  EXPECT_EQ(f->nova->recordset().count(), 1);
  // The grid lists the dry powder only; the Contra Prova's gets the focus.
  f->t[5]->setText(QStringLiteral("OS1"));
  sai(12, QString());
  EXPECT_TRUE(f->panequi[1]->isVisible());
  EXPECT_EQ(coluna(f->DBGrid1[1], 0), QStringList{QStringLiteral("P1")});
  EXPECT_EQ(foco(), QStringLiteral("DBGrid1(1)"));
  f->panequi[1]->hide();

  // A carbon-dioxide unit of the order is taken by its number, its results zeroed.
  f->m[9]->setValor(QStringLiteral("12"));
  sai(12, QStringLiteral("G1"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("PAT-CO2"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("4"));
  EXPECT_EQ(f->m[9]->valor(), QStringLiteral("0"));

  // A number neither stored nor of the order: the focus on its box, the
  // order box on the Testemunha.
  const std::tuple<int, int, const char*> casos[] = {{14, 19, "t(14)"}, {0, 1, "t(1)"}};
  // In both cases only the number is emptied and the order stays. Where the focus goes depends on
  // the extinguisher.
  for (const auto& [o, p, focado] : casos) {
    f->t[o]->setText(QStringLiteral("OS1"));
    espera(QStringLiteral("Cilindro Não Encontrado!"));
    sai(p, QStringLiteral("X9"));
    EXPECT_EQ(f->t[p]->text(), QString());
    EXPECT_EQ(f->t[o]->text(), QStringLiteral("OS1"));
    EXPECT_EQ(foco(), QString::fromLatin1(focado));
  }

  // A stored test of the unit fills its results instead.
  folha("OS1", "P1", "96", "97", "98");
  salva();
  // The yield is blanked so that the 96 can only come from the stored test, not from what was
  // typed before saving.
  f->m[8]->setValor(QString());
  sai(1, QStringLiteral("P1"));
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("96"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Pqs, LeavingACartridgeNumberMovesOnOrOpensTheGrid) {
  unidade("OS1", "P1", "PQS", "PAT1");
  // Filled: its panel closes and the focus goes on, with no look-up.
  const std::tuple<int, int, const char*> seguintes[] = {{0, 26, "t(5)"}, {1, 23, "t(14)"}, {2, 30, "m(0)"}};
  // The focus goes on to the next extinguisher's order box, and after the Testemunha to the first
  // result box. "AMP" is not a unit of any order, so a look-up would have raised a message that no
  // one expects here.
  for (const auto& [k, i, proximo] : seguintes) {
    f->vbc[k]->show();
    sai(i, QStringLiteral("AMP"));
    EXPECT_FALSE(f->vbc[k]->isVisible()) << k;
    EXPECT_EQ(foco(), QString::fromLatin1(proximo));
  }
  // Empty with its order empty: back to the order, the panel closed.
  f->vbc[1]->show();
  sai(23, QString());
  EXPECT_EQ(foco(), QStringLiteral("t(5)"));
  EXPECT_FALSE(f->vbc[1]->isVisible());
  EXPECT_FALSE(f->panequi[1]->isVisible());

  // Empty right after the Prova came from its order: the one unit listed,
  // and a pick fills the cartridge.
  f->t[0]->setText(QStringLiteral("OS1"));
  sai(1, QStringLiteral("P1"));
  f->Option1[0]->setChecked(true);
  sai(26, QString());
  EXPECT_TRUE(f->vbc[0]->isVisible());
  EXPECT_TRUE(f->panequi[0]->isVisible());
  EXPECT_EQ(foco(), QStringLiteral("DBGrid1(0)"));
  EXPECT_EQ(coluna(f->DBGrid1[0], 0), QStringList{QStringLiteral("P1")});
  // The row is chosen explicitly before the double-click, because the pick takes the grid's
  // current row.
  f->DBGrid1[0]->setRow(0);
  f->DBGrid1_DblClick(0);
  EXPECT_EQ(f->t[26]->text(), QStringLiteral("P1"));
  // Here the unit has a date, and it is copied along with the number, make and capacity.
  EXPECT_EQ(f->t[27]->text(), QStringLiteral("03/2020"));
  EXPECT_EQ(f->t[24]->text(), QStringLiteral("KIDDE"));
  EXPECT_EQ(f->t[22]->text(), QStringLiteral("4"));

  // The cartridge's other boxes do nothing when left.
  for (int i : {27, 24, 22}) {
    // Box 22, 24 or 27 left empty must not close the panel, so the user can go through the
    // cartridge's boxes in any order.
    sai(i, QString());
    EXPECT_TRUE(f->vbc[0]->isVisible()) << i;
  }
}

}  // namespace

namespace {

// A result box clicked, all of it selected with Ctrl+A and typed over holds
// what was typed, whatever it showed before.
TEST_F(Pqs, AResultTypedOverAfterSelectAllHoldsWhatWasTyped) {
  f->m[0]->setValor(QStringLiteral("5000"));
  f->activateWindow();
  // Simulated clicks and keys depend on the focus, and the focus on an active window, so the test
  // stops if the window never becomes active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  // The focus starts in another box, so that the click is what enters the result box.
  f->m[1]->setFocus();
  // The click lands three pixels from the right edge at mid height, inside the box, and puts the
  // cursor where the click falls before Ctrl+A selects everything.
  QTest::mouseClick(f->m[0], Qt::LeftButton, {}, QPoint(f->m[0]->width() - 3, f->m[0]->height() / 2));
  QTest::keyClick(f->m[0], Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(f->m[0], QStringLiteral("6500"));
  // Leaving the box ends the edit. After that valor() gives the plain "6500", while the text is
  // shown with a thousands point and four decimals.
  f->m[1]->setFocus();
  EXPECT_EQ(f->m[0]->valor(), QStringLiteral("6500"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("6.500,0000"));
}

}  // namespace
