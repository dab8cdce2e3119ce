// The carbon-dioxide discharge-test sheet: its table, its arithmetic and
// verdicts, the save with its invariant results, the loads from a stored
// row and the look-ups of an order's carbon-dioxide extinguishers.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <atomic>
#include <cmath>

#include "discharge_sheet.h"
#include "platform/db/connection.h"
#include "support/refused_writes.h"
#include "workshop/discharge_test_record.h"
#include "workshop/ensaiodesc/ensaiodesc.h"

namespace {

using workshop::Calculo;

// ---- the arithmetic, without a sheet -------------------------------------

TEST(EnsaioCo2, TheArithmeticOfACylinder) {
  // D, F, G, H and I of the sheet are E, G, H, I and J of Calculo.
  struct Caso {
    // The inputs are texts as typed, with a decimal comma. B enters none of the expected figures,
    // yet a "0" there is refused like a zero in the masses.
    const char *A, *B, *C, *E, *Cn;
    // The failure also tells how far the arithmetic got. ValorZero leaves every result empty,
    // while SemCapacidade and CargaZero come after D, F and G, which are still given.
    Calculo::Falha falha;
    // NaN stands for a result that must be absent, which is not the same as a result of 0.
    double D, F, G, H, I;
  };
  const double x = NAN;
  // The first row traced: D = 15000 - 9300 = 5700, F = 9300 - 9000 = 300, G = 5700 + 300 = 6000. H
  // compares G with the capacity in grams, 6000 * 100 / 6000 - 100 = 0, and I = 5700 * 100 / 6000
  // = 95. In the last row D is -300 and F is 300, so G is 0 and the yield has no divisor.
  const Caso casos[] = {
      {"15000", "12", "9300", "9000", "6", Calculo::Falha::Nenhuma, 5700, 300, 6000, 0, 95},
      {"14700", "12", "9285", "9000", "6", Calculo::Falha::Nenhuma, 5415, 285, 5700, -5, 95},
      {"14700", "12", "9285", "9000", "6 kg", Calculo::Falha::Nenhuma, 5415, 285, 5700, -5, 95},
      // The capacity keeps its decimals: 4500 g against 4,5 kg.
      {"10000", "12", "5800", "5500", "4,5", Calculo::Falha::Nenhuma, 4200, 300, 4500, 0, 4200.0 * 100 / 4500},
      {"10000", "12", "5800", "5500", "0,5", Calculo::Falha::Nenhuma, 4200, 300, 4500, 800, 4200.0 * 100 / 4500},
      {"15000,5", "12", "9300", "9000", "6", Calculo::Falha::Nenhuma, 5700.5, 300, 6000.5, 6000.5 / 60 - 100,
       5700.5 * 100 / 6000.5},
      {"15000", "0", "9300", "9000", "6", Calculo::Falha::ValorZero, x, x, x, x, x},
      {"", "12", "9300", "9000", "6", Calculo::Falha::ValorZero, x, x, x, x, x},
      {"15000", "12", "9300", "", "6", Calculo::Falha::ValorZero, x, x, x, x, x},
      {"15000", "12", "9300", "9000", "", Calculo::Falha::SemCapacidade, 5700, 300, 6000, x, x},
      {"15000", "12", "9300", "9000", "abc", Calculo::Falha::SemCapacidade, 5700, 300, 6000, x, x},
      {"9000", "12", "9300", "9000", "6", Calculo::Falha::CargaZero, -300, 300, 0, x, x},
  };
  const auto confere = [](const std::optional<double>& obtido, double esperado, const char* nome, int i) {
    // NaN never equals anything, itself included, so the absent results need this test of their
    // own.
    if (std::isnan(esperado)) {
      EXPECT_FALSE(obtido) << nome << " " << i;
      return;
    }
    // Stops before the empty optional is read. The assertion leaves only this lambda, so the
    // remaining results and cases are still checked.
    ASSERT_TRUE(obtido) << nome << " " << i;
    // Compared with a tolerance, since the quotients are not exact in binary.
    EXPECT_NEAR(*obtido, esperado, 1e-9) << nome << " " << i;
  };
  for (int i = 0; i < int(std::size(casos)); ++i) {
    const Caso& c = casos[i];
    const Calculo r = workshop::calculaensaio(QString::fromLatin1(c.A), QString::fromLatin1(c.B), QString::fromLatin1(c.C),
                                              QString::fromLatin1(c.E), QString::fromLatin1(c.Cn));
    EXPECT_EQ(r.falha, c.falha) << i;
    confere(r.E, c.D, "D", i);
    confere(r.G, c.F, "F", i);
    confere(r.H, c.G, "G", i);
    confere(r.I, c.H, "H", i);
    confere(r.J, c.I, "I", i);
  }
}

TEST(EnsaioCo2, InvariantTextsOfTheStoredResults) {
  // A result is stored with a point for its decimals and a blank where a negative number has its
  // minus sign, whatever form the sheet shows. A value of 15 significant digits, 98.9473684210526,
  // must come through whole.
  const std::pair<double, const char*> casos[] = {
      {95.5, " 95.5"}, {-3.25, "-3.25"}, {0, " 0"}, {98.9473684210526, " 98.9473684210526"}, {12000, " 12000"}};
  for (const auto& [valor, texto] : casos) EXPECT_EQ(workshop::textoinvariante(valor), QString::fromLatin1(texto)) << texto;
  // Each reads back in the sheet's form.
  for (const auto& [valor, texto] : casos)
    EXPECT_EQ(workshop::textolocal(QString::fromLatin1(texto)), workshop::textonumero(valor)) << texto;
}

// ---- the sheet -------------------------------------------------------------

class Co2 : public testregistros::FolhaDescarga<workshop::ensaiodesc> {
 protected:
  void SetUp() override {
    FolhaDescarga::SetUp();
    // The capacity of the units the look-up tests create; they expect this 6 back in the capacity
    // box.
    capacidade = 6;
    abre("ensaiodesc", "CO2", "FUNCIONAMENTO CO2");
  }
  // Hides the base method of the same name to give text directly, a null becoming an empty string.
  // The qualified call is needed, or the method would call itself.
  QString coluna6(const char* coluna, qint64 id) { return FolhaDescarga::coluna6(coluna, id).toString(); }
};

// Pins the number of columns and the position of those listed, so a column added or moved in the
// table shows up here. A row inserted with nothing but its order must take the kind CO2 by
// default.
TEST_F(Co2, TheTableKeepsTheProvaAtItsPositionsAndDefaultsItsKind) {
  db::RecordSet rs = bnc6().query(QStringLiteral("SELECT * FROM [FUNCIONAMENTO CO2]"));
  EXPECT_EQ(rs.fieldCount(), 55);
  const std::pair<int, const char*> posicoes[] = {
      {0, "ORDEM RETIRADA"},     {1, "NUMERO NO CLIENTE"}, {2, "NUMERO FABRICANTE"},
      {3, "MES/ANO FABRICACAO"}, {5, "MARCA/FABRICANTE"},  {7, "CAPACIDADE CARGA"},
      {8, "NUMERO DO SELO"},     {11, "MASSA CARREGADO"},  {13, "MASSA PARCIAL DESCARREGADO"},
      {17, "CARGA REAL"},        {19, "RENDIMENTO"}};
  // Names are compared in capitals, so their case in the table does not matter.
  for (const auto& [i, nome] : posicoes) EXPECT_EQ(rs.fieldName(i).toUpper(), QString::fromLatin1(nome)) << i;
  bnc6().execute(QStringLiteral("INSERT INTO [FUNCIONAMENTO CO2] ([ORDEM RETIRADA]) VALUES ('OS1')"));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT tipo FROM [FUNCIONAMENTO CO2]")).toString(), QStringLiteral("CO2"));
}

TEST_F(Co2, OpeningShowsTheCarbonDioxideSheetWhateverKeyAnotherSheetSet) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Funcionamento de Extintor de: CO2"));
  // Opening is logged under another screen name than closing, which uses the window title, so the
  // two entries are looked up separately.
  EXPECT_EQ(acoes(QStringLiteral("Selecione o Equip.")), QStringList{QStringLiteral("Acessou ")});
  EXPECT_EQ(f->nov->shortcut(), QKeySequence(Qt::Key_F3));
  // The water sheet opened meanwhile sets the shared key: nothing changes here.
  for (const char* chave : {"CO2", "AG"}) {
    // The key is changed and the form activated again, the moment at which it could take over
    // another sheet's kind.
    s.chaveensaio = QString::fromLatin1(chave);
    f->Form_Activate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Funcionamento de Extintor de: CO2")) << chave;
    EXPECT_EQ(f->Label2[28]->text(), QStringLiteral("Mínimo de 75 %")) << chave;
    for (int i = 0; i < 3; ++i) {
      // isHidden looks at the widget's own state, so the check does not depend on the window being
      // on screen.
      EXPECT_TRUE(f->Option1[i]->isHidden()) << chave;
      EXPECT_TRUE(f->Option2[i]->isHidden()) << chave;
      EXPECT_TRUE(f->CommandXPFree3[i]->isHidden()) << chave;
    }
  }
  f->closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Ensaio de Funcionamento de Extintor de: CO2")), QStringList{QStringLiteral("Saiu ")});
}

TEST_F(Co2, LeavingTheLastMassComputesTheCylinderAndTheLiveVerdict) {
  // Order and number are filled because a computation proposes a verdict only for a cylinder that
  // has both.
  f->t[0]->setText(QStringLiteral("OS1"));
  f->t[1]->setText(QStringLiteral("C1"));
  f->t[6]->setText(QStringLiteral("6"));
  // Each Prova has nine result boxes, so box k of Prova s has the index 9 * s + k. The yield is k
  // = 8, which makes 8, 17 and 26 the three yields.
  f->m[17]->setValor(QStringLiteral("70"));
  f->m[26]->setValor(QStringLiteral("97"));
  // The charge is 5700 g against a capacity of 6 kg, 5 % short, and the yield 5415 * 100 / 5700 =
  // 95.
  mede(0, "14700", "12", "9285", "9000");
  EXPECT_EQ(f->m[3]->valor(), QStringLiteral("5415"));
  EXPECT_EQ(f->m[5]->valor(), QStringLiteral("285"));
  EXPECT_EQ(f->m[6]->valor(), QStringLiteral("5700"));
  // The shown text puts a negative value in parentheses with four decimals; valor() gives the
  // plain number.
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("(5,0000)"));
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("95,0000"));
  EXPECT_TRUE(f->chk[1]->isChecked());  // 95, 70, 97: one short of 75 fails the sheet

  // Other boxes propose nothing; the next computation does.
  f->m[17]->setValor(QStringLiteral("96"));
  // Leaving a yield box does not weigh the verdict again, so the failed mark stays although all
  // three yields now pass.
  f->m_LostFocus(17);
  EXPECT_TRUE(f->chk[1]->isChecked());
  // The same masses once more: the yields are now 95, 96 and 97, and the verdict changes with this
  // computation.
  mede(0, "14700", "12", "9285", "9000");
  EXPECT_TRUE(f->chk[0]->isChecked());

  // The Contra Prova reads its expelled mass in the sheet's form too; with
  // its order and number empty it computes but proposes nothing.
  f->t[7]->setText(QStringLiteral("6"));
  f->m[17]->setValor(QStringLiteral("10"));
  mede(1, "15000,5", "12", "9300", "9000");
  EXPECT_EQ(f->m[12]->valor(), QStringLiteral("5700,5"));
  EXPECT_EQ(f->m[15]->valor(), QStringLiteral("6000,5"));
  EXPECT_TRUE(f->chk[0]->isChecked());

  // Zero real charge: the zero message, the yield kept.
  espera(QStringLiteral("Verifique os Campos!\nImpossível Continuar Com Valor Zero!"));
  mede(0, "9000", "12", "9300", "9000");
  // The zero charge itself is written, but the yield stays at the 95 of the computation before.
  EXPECT_EQ(f->m[6]->valor(), QStringLiteral("0"));
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("95"));

  // An empty A is zero: the message, nothing computed, blanks filled.
  espera(QStringLiteral("Verifique os Campos!\nImpossível Continuar Com Valor Zero!"));
  // Emptied on purpose: the refusal must turn this blank into 0, while the real charge beside it,
  // box 24, stays empty because nothing was computed.
  f->m[23]->setValor(QString());
  mede(2, "", "12", "9300", "9000");
  EXPECT_EQ(f->m[23]->valor(), QStringLiteral("0"));
  EXPECT_EQ(f->m[24]->valor(), QString());

  // A capacity that is no number: D, F and G written, H and I not.
  espera(QStringLiteral("Este equipamento não Tem Capacidade!! Impossivel continuar!"));
  f->t[6]->setText(QStringLiteral("abc"));
  // The charge needs no capacity, so 6000 replaces the 0 left by the case before; the yield still
  // shows the old 95.
  mede(0, "15000", "12", "9300", "9000");
  EXPECT_EQ(f->m[6]->valor(), QStringLiteral("6000"));
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("95"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Co2, SavingStoresOneRowPerProvaWithItsInvariantResults) {
  // The three yields and whether the sheet passes. Each must reach 75 by itself: exactly 75
  // passes, 74,9999 fails, and a 0 between two yields of 95 fails although their mean is not what
  // decides.
  const std::tuple<const char*, const char*, const char*, bool> verdictos[] = {
      {"75", "75", "75", true}, {"95", "95", "74,9999", false}, {"95", "0", "95", false}, {"80", "90", "75,0001", true}};
  qint64 id = 0;
  for (const auto& [a, b, c, sim] : verdictos) {
    folha("OS1", "C1", a, b, c);
    // Ticks the wrong verdict first, so that the check after the save proves it was worked out
    // from the yields.
    f->chk[sim ? 1 : 0]->setChecked(true);  // a choice by hand gives way
    espera(QStringLiteral("Pronto!"));
    f->CommandXPFree1_Click();
    // Kept from the first save; the later ones must update that same row, which the count of one
    // after the loop confirms.
    if (id == 0) id = f->idensaio;
    EXPECT_EQ(f->idensaio, id) << a << b << c;
    EXPECT_EQ(f->chk[0]->isChecked(), sim) << a << b << c;
    EXPECT_EQ(db::toFlag(bnc6().scalar(QStringLiteral("SELECT satisfatorio FROM [FUNCIONAMENTO CO2] WHERE ID = ?"), {id})), sim);
  }
  EXPECT_EQ(testes(), 1);

  // The two texts are stored differently. The tolerance keeps its digits and only changes the
  // comma, "-3,2500" to "-3.2500", while the yield is rewritten as a number with its leading
  // blank, "95,5" to " 95.5".
  f->m[7]->setValor(QStringLiteral("-3,2500"));
  f->m[8]->setValor(QStringLiteral("95,5"));
  f->m[16]->setValor(QStringLiteral("2"));
  f->Option1[0]->setChecked(true);  // hidden: not stored
  espera(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(coluna6("TOLERANCIA DE CARGA", id), QStringLiteral("-3.2500"));
  EXPECT_EQ(coluna6("RENDIMENTO", id), QStringLiteral(" 95.5"));
  EXPECT_EQ(coluna6("TOLERANCIA DE CARGA1", id), QStringLiteral("2"));
  // Left from the last case of the loop, whose second yield was 90.
  EXPECT_EQ(coluna6("RENDIMENTO1", id), QStringLiteral(" 90"));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT TIPOENSAIO FROM [FUNCIONAMENTO CO2] WHERE ID = ?"), {id}).toInt(), 1);
  EXPECT_EQ(coluna6("tipo", id), QStringLiteral("CO2"));
  EXPECT_EQ(coluna6("PRESSURIZACAO", id), QString());
  EXPECT_EQ(testes(), 1);
}

TEST_F(Co2, ASaveThatCannotBeMadeWritesNothing) {
  // An empty sheet, an order without its number, and a yield that is not a number: each is refused
  // with the same message before anything is written.
  const std::tuple<const char*, const char*, const char*> casos[] = {{"", "", "96"}, {"OS1", "", "96"}, {"OS1", "C1", "9x"}};
  for (const auto& [ordem, numero, i] : casos) {
    espera(QStringLiteral("Verifique os Campos!"));
    folha(ordem, numero, i, "96", "96");
    f->CommandXPFree1_Click();
  }
  // A complete, passing sheet, so that only the table's refusal can stop the next save.
  folha("OS1", "C1", "96", "96", "96");
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("FUNCIONAMENTO CO2"));
  h.dialogs().expectQuestion(QStringLiteral("Erro"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  // The ID stays 0 after the failed write, so the sheet does not take itself for a stored test.
  EXPECT_EQ(f->idensaio, 0);

  direitos("ensaiodesc", false, false);
  espera(QStringLiteral("Você não esta autorizado a gravar!"));
  // With yields of 96 a save would tick the other box. That this one stays ticked shows that the
  // missing right stops the save before the verdict is worked out.
  f->chk[1]->setChecked(true);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(f->chk[1]->isChecked());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(testes(), 0);
}

TEST_F(Co2, AStoredTestLoadsIntoTheBoxesItCameFromAndPrints) {
  // Every one of the 21 fields and 27 results holds its own text.
  for (int s = 0; s < 3; ++s) {
    // The boxes are found through the sheet's own map of fields, so the test follows it if a box
    // changes place.
    const workshop::ensaiobase::Campos& c = workshop::ensaiobase::campos(s);
    int n = 0;
    for (int i : {c.ordem, c.numero, c.patrimonio, c.marca, c.capacidade, c.fabricacao, c.selo})
      f->t[i]->setText(QStringLiteral("T%1-%2").arg(s).arg(++n));
    // Every result differs, from "11,5" for the first box to "39,5" for the last, so two exchanged
    // columns cannot pass unnoticed.
    for (int k = 0; k < 9; ++k) f->m[9 * s + k]->setValor(QStringLiteral("%1%2,5").arg(s + 1).arg(k + 1));
  }
  espera(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  const qint64 id = f->idensaio;
  // Read after the save and before the sheet is emptied: first the 21 fields, then the 27 results,
  // which is why result i is found at 21 + i below.
  std::vector<QString> antes;
  for (int i = 0; i < 21; ++i) antes.push_back(f->t[i]->text());
  for (int i = 0; i < 27; ++i) antes.push_back(f->m[i]->valor());
  f->nov_Click();
  // Blanked by hand, so that whatever the boxes show afterwards can only come from the stored row.
  for (int i = 0; i < 27; ++i) f->m[i]->setValor(QString());

  // Puts the list on the row with this ID; the mouse press then loads the row the list stands on.
  workshop::apontaensaio(*f->enco2, f->tracos(), id);
  f->enco2_MouseDown();
  EXPECT_EQ(f->idensaio, id);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(f->t[i]->text(), antes[size_t(i)]) << "t" << i;
  for (int i = 0; i < 27; ++i) EXPECT_EQ(f->m[i]->valor(), antes[size_t(21 + i)]) << "m" << i;

  // The print names the test's ID and shows its row only.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimi_Click();
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("plaenco2"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{FUNCIONAMENTO CO2.ID} = %1").arg(id));
  // Renders the real template with the very selection the sheet asked for, so a column or table
  // name that does not match the template is caught as well.
  auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/plaenco2.xml"));
  ASSERT_TRUE(rel);
  rel->setRecordSelection(r.formulaselecao);
  QTemporaryDir pasta;
  report::writePdf(rel->render(), pasta.filePath(QStringLiteral("r.pdf")));
  const QString texto = pdftools::text(pasta.filePath(QStringLiteral("r.pdf")));
  // "T0-1" is the order of the first Prova and "T2-7" the seal of the last, so the print reaches
  // from the first field to the last.
  EXPECT_TRUE(texto.contains(QStringLiteral("T0-1"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("T2-7")));
  EXPECT_TRUE(texto.contains(QStringLiteral("CO2")));
}

TEST_F(Co2, AnInvariantYieldShowsInTheSheetsFormAndSavesAgainByItsValue) {
  // Written straight into the table with the stored form of the numbers; the results not named
  // stay null.
  bnc6().execute(
      QStringLiteral("INSERT INTO [FUNCIONAMENTO CO2] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [TOLERANCIA DE CARGA], "
                     "RENDIMENTO, RENDIMENTO1, RENDIMENTO2) VALUES ('OS1', 'C1', '-3.25', ' 74.5', ' 96', ' 97')"));
  workshop::listaensaios(*f->enco2, f->tracos(), std::nullopt);
  f->enco2_MouseDown();
  // Shown with the decimal comma and without the leading blank.
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("74,5"));
  EXPECT_EQ(f->m[7]->valor(), QStringLiteral("-3,25"));
  EXPECT_EQ(f->m[0]->valor(), QStringLiteral("0"));  // a null result shows 0
  const qint64 id = f->idensaio;
  espera(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->idensaio, id);
  // The yield of 74,5 is below 75, so saving the sheet again has to fail it.
  EXPECT_TRUE(f->chk[1]->isChecked());
  // Loading and saving give back the same text, so a stored result does not drift each time its
  // test is opened and saved.
  EXPECT_EQ(coluna6("RENDIMENTO", id), QStringLiteral(" 74.5"));
  EXPECT_EQ(coluna6("TOLERANCIA DE CARGA", id), QStringLiteral("-3.25"));
  EXPECT_FALSE(db::toFlag(bnc6().scalar(QStringLiteral("SELECT satisfatorio FROM [FUNCIONAMENTO CO2] WHERE ID = ?"), {id})));
}

TEST_F(Co2, OrderLookupsWantCarbonDioxideExtinguishers) {
  // The agent is written in small letters to show that its case does not matter. The order also
  // holds a PQS unit, and OS2 holds nothing else.
  unidade("OS1", "C1", "co2", "PAT1");
  unidade("OS1", "C2", "PQS", "PAT2");
  unidade("OS2", "P1", "PQS");
  espera(QStringLiteral("Ordem de Serviço Não Encontrada !! ou não possui extintores de Co2"));
  sai(0, QStringLiteral("OS2"));
  // A refused order is emptied and the focus returns to its box.
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(foco(), QStringLiteral("t(0)"));
  sai(0, QStringLiteral("OS1"));
  // The order has two units, but only the carbon-dioxide one is listed.
  EXPECT_EQ(f->nova->recordset().count(), 1);

  // A unit of "co2" is taken, its results zeroed.
  f->m[8]->setValor(QStringLiteral("12"));
  sai(1, QStringLiteral("C1"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("PAT1"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("6"));
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("0"));

  // Another agent's unit of the same order is not: the focus on its box.
  // The Testemunha first: leaving a number emptied elsewhere runs its own
  // look-up, as a user's Tab would.
  const std::tuple<int, int, const char*> casos[] = {{14, 19, "t(14)"}, {5, 12, "t(12)"}};
  for (const auto& [o, p, focado] : casos) {
    f->t[o]->setText(QStringLiteral("OS1"));
    espera(QStringLiteral("Cilindro Não Encontrado ou não é Co2!"));
    sai(p, QStringLiteral("C2"));
    EXPECT_EQ(f->t[p]->text(), QString());
    EXPECT_EQ(foco(), QString::fromLatin1(focado));
  }

  // A stored test of the unit fills its results instead.
  folha("OS1", "C1", "96", "97", "98");
  espera(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  // Blanked so that the 96 below has to come from the stored test.
  f->m[8]->setValor(QString());
  sai(1, QStringLiteral("C1"));
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("96"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Co2, TheNumberLookupTakesOnlyStoredTestsOfCarbonDioxide) {
  // The asset text names its source: seeing it in the sheet later means the unit was read from the
  // order and not from a stored test.
  unidade("OS1", "C1", "CO2", "DA ORDEM");
  folha("OS1", "C1", "96", "97", "98");
  espera(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  const qint64 id = f->idensaio;
  f->t[2]->setText(QString());
  sai(1, QStringLiteral("C1"));
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("96"));

  // The same row under another kind is not a carbon-dioxide test: the
  // unit comes from its order, its results zeroed.
  bnc6().execute(QStringLiteral("UPDATE [FUNCIONAMENTO CO2] SET tipo = 'PQS' WHERE ID = ?"), {id});
  sai(1, QStringLiteral("C1"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("DA ORDEM"));
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("0"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Co2, TwoStationsSavingOneProvaMakeOneRow) {
  workshop::EnsaioDescarga e;
  // Order and number are what the two stations have in common. No ID is given, so a repeated save
  // can find its row only by them.
  e.extintores[0].ordem = QStringLiteral("OS5");
  e.extintores[0].numero = QStringLiteral("C5");
  // Atomic, because both threads may add to it at the same time.
  std::atomic<int> falhas{0};
  auto estacao = [&] {
    try {
      // Each thread opens its own set of connections, as two separate stations would.
      db::ConnectionSet set;
      set.adopt(testDatabase().connect());
      set.define(QStringLiteral("BNC6"), QStringLiteral("mestre5"));
      set.open(QStringLiteral("BNC6"));
      for (int i = 0; i < 5; ++i) workshop::gravaensaio(set.get(QStringLiteral("BNC6")), workshop::tracosco2(), e);
    } catch (const std::exception& x) {
      // The exception is reported and counted here, since one that leaves a thread's function
      // would end the whole test program.
      fprintf(stderr, "%s\n", x.what());
      ++falhas;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(estacao)), b(QThread::create(estacao));
  a->start();
  b->start();
  // Both waits come before the checks and before the locals go: the threads use them by reference,
  // and a QThread must not be destroyed while it runs.
  a->wait();
  b->wait();
  EXPECT_EQ(falhas.load(), 0);
  // Ten saves in all, five from each station, some of them at the same time, must leave a single
  // row.
  EXPECT_EQ(testes(), 1);
}

}  // namespace
