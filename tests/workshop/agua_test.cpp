// The water discharge-test sheet: its arithmetic and readers, the traits
// of every agent, the entry keys, the save, delete and print of the test in
// hand, the look-ups of an order's equipment and of stored tests, the
// search panel and the loads from a stored row.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>
#include <atomic>

#include "discharge_sheet.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/row_version.h"
#include "platform/ui/keys.h"
#include "support/held_lock.h"
#include "workshop/discharge_test_record.h"
#include "workshop/ensaiodesc/ensaiodescag.h"

namespace {

using workshop::Calculo;
using workshop::TracosEnsaio;

// ---- the readers and the arithmetic, without a sheet -----------------------

TEST(EnsaioLeitura, TheCapacityReaderTakesTheLeadingNumberWithEitherDecimalMark) {
  // A text without a leading number gives no value, which is different from "0", which gives 0.0.
  // A mark with nothing after it is dropped (6, is 6) and one with nothing before it counts as a
  // fraction (,5 is 0.5).
  const std::pair<const char*, std::optional<double>> casos[] = {{"10,5", 10.5}, {"1,5", 1.5},     {"1.5", 1.5}, {"10 kg", 10.0},
                                                                 {" 7", 7.0},    {"12,5 L", 12.5}, {"6,", 6.0},  {"", {}},
                                                                 {"kg 10", {}},  {",5", 0.5},      {"0", 0.0}};
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(workshop::lecapacidade(QString::fromUtf8(texto)), esperado) << texto;
}

TEST(EnsaioLeitura, NumbersAreWrittenAndShownInTheSheetsForm) {
  EXPECT_EQ(workshop::textonumero(9400), QStringLiteral("9400"));
  EXPECT_EQ(workshop::textonumero(-5), QStringLiteral("-5"));
  // The result is written with 15 significant digits and a decimal comma, and whole numbers
  // without a fraction.
  EXPECT_EQ(workshop::textonumero(9400.0 * 100 / 9500), QStringLiteral("98,9473684210526"));
  // A result kept with a decimal point reads back in the sheet's form.
  for (const auto& [guardado, mostrado] : {std::pair{" 95.5", "95,5"}, std::pair{"95,5", "95,5"}, std::pair{"9400", "9400"},
                                           std::pair{"abc", "abc"}, std::pair{"", ""}})
    EXPECT_EQ(workshop::textolocal(QString::fromLatin1(guardado)), QString::fromLatin1(mostrado)) << guardado;
  // For display only: a negative number goes in parentheses without its sign, thousands get a
  // point, and four decimals are shown. A text that is no number passes through as it is.
  for (const auto& [texto, mostrado] : {std::pair{"-5", "(5,0000)"}, std::pair{"9400", "9.400,0000"},
                                        std::pair{"98,9473684210526", "98,9474"}, std::pair{"", ""}, std::pair{"x", "x"}})
    EXPECT_EQ(workshop::mostraresultado(QString::fromLatin1(texto), 4), QString::fromUtf8(mostrado)) << texto;
}

TEST(EnsaioLeitura, TheArithmeticOfOneCylinder) {
  // One cylinder: the five texts typed, the failure expected and the five results. NAN marks a
  // result that must stay without a value.
  struct Caso {
    const char *A, *B, *D, *F, *Cn;
    Calculo::Falha falha;
    double E, G, H, I, J;  // NAN: not computed
  };
  const Caso casos[] = {
      {"10000", "60", "600", "500", "10", Calculo::Falha::Nenhuma, 9400, 100, 9500, -5, 9400.0 * 100 / 9500},
      {"10000", "60", "600", "500", "10 kg", Calculo::Falha::Nenhuma, 9400, 100, 9500, -5, 9400.0 * 100 / 9500},
      {"10000", "60", "600", "500", "10,5", Calculo::Falha::Nenhuma, 9400, 100, 9500, 9500.0 * 100 / 10500 - 100,
       9400.0 * 100 / 9500},
      {"10000", "60", "600", "0", "10", Calculo::Falha::ValorZero, NAN, NAN, NAN, NAN, NAN},
      {"10000", "", "600", "500", "10", Calculo::Falha::ValorZero, NAN, NAN, NAN, NAN, NAN},
      {"10000", "60", "6x", "500", "10", Calculo::Falha::ValorZero, NAN, NAN, NAN, NAN, NAN},
      {"10000", "60", "600", "500", "", Calculo::Falha::SemCapacidade, 9400, 100, 9500, NAN, NAN},
      {"10000", "60", "600", "500", "0", Calculo::Falha::SemCapacidade, 9400, 100, 9500, NAN, NAN},
      // A equal to F: no real charge to divide by.
      {"1000", "60", "600", "1000", "10", Calculo::Falha::CargaZero, 400, -400, 0, NAN, NAN},
  };
  // NAN is never equal to itself, so it has to be tested with isnan. When a number is expected but
  // missing, value_or(NAN) makes the comparison fail instead of throwing.
  const auto confere = [](const std::optional<double>& v, double esperado, const char* nome, int linha) {
    if (std::isnan(esperado))
      EXPECT_FALSE(v) << nome << " line " << linha;
    else
      EXPECT_NEAR(v.value_or(NAN), esperado, 1e-9) << nome << " line " << linha;
  };
  for (int i = 0; i < int(std::size(casos)); ++i) {
    const Caso& c = casos[i];
    const Calculo r = workshop::calculaensaio(QString::fromLatin1(c.A), QString::fromLatin1(c.B), QString::fromLatin1(c.D),
                                              QString::fromLatin1(c.F), QString::fromLatin1(c.Cn));
    EXPECT_EQ(r.falha, c.falha) << i;
    confere(r.E, c.E, "E", i);
    confere(r.G, c.G, "G", i);
    confere(r.H, c.H, "H", i);
    confere(r.I, c.I, "I", i);
    confere(r.J, c.J, "J", i);
  }
}

TEST(EnsaioLeitura, AVerdictWantsEveryYieldAtTheThreshold) {
  const auto a = [](const char* x, const char* y, const char* z, double limiar) {
    return workshop::aprovado({QString::fromLatin1(x), QString::fromLatin1(y), QString::fromLatin1(z)}, limiar);
  };
  EXPECT_EQ(a("95", "95", "95", 95), true);
  // The three yields average 97, above the threshold, yet the one at 94 fails the test: each is
  // judged alone. In the next case 94,99 is not rounded up to 95.
  EXPECT_EQ(a("98", "99", "94", 95), false);
  EXPECT_EQ(a("94,99", "99", "99", 95), false);
  EXPECT_EQ(a("", "99", "99", 95), false);  // blank reads as zero
  EXPECT_EQ(a("80", "85", "90", 75), true);
  // An unreadable yield gives no verdict at all, which is not the same as a failed test. A blank
  // one does give a verdict, because it reads as zero.
  EXPECT_EQ(a("95", "9x5", "95", 95), std::nullopt);
}

TEST(EnsaioTracos, EachAgentHasItsOwnRow) {
  // The threshold the sheet proposes with (tela) and the one the save judges with (gravacao) are
  // separate traits, although they are equal in each row below. CO2 alone has somenteF and
  // sempressao set, and water alone has alcance.
  struct Caso {
    const char *chave, *formulario, *tabela, *minimo;
    double tela, gravacao;
    bool somenteF, sempressao, alcance;
    const char* modelo;
  };
  const Caso casos[] = {
      {"AG", "ensaiodescag", "FUNCIONAMENTO AGUA", "Mínimo de 95 %", 95, 95, false, false, true, "plaenAG"},
      {"CO2", "ensaiodesc", "FUNCIONAMENTO CO2", "Mínimo de 75 %", 75, 75, true, true, false, "plaenco2"},
      {"PQS", "ensaiodescpqs", "FUNCIONAMENTO PQS", "Mínimo de 85 %", 85, 85, false, false, false, "plaenpqs"},
      {"HALLON", "ensaiodeschalo", "FUNCIONAMENTO HALON", "Mínimo de 95 %", 95, 95, false, false, false, "plaenhalo"},
      {"ESA", "ensaiodescesa", "FUNCIONAMENTO ESA", "Mínimo de 95 %", 95, 95, false, false, false, "plaenesa"},
  };
  // An agent added to the family without a row in this table stops the test here.
  ASSERT_EQ(workshop::familiaensaios().size(), std::size(casos));
  for (const Caso& c : casos) {
    const TracosEnsaio* t = workshop::tracosensaio(QString::fromLatin1(c.chave));
    ASSERT_NE(t, nullptr) << c.chave;
    EXPECT_EQ(t->formulario, QString::fromLatin1(c.formulario)) << c.chave;
    EXPECT_EQ(t->tabela, QString::fromLatin1(c.tabela)) << c.chave;
    EXPECT_EQ(t->minimo, QString::fromUtf8(c.minimo)) << c.chave;
    EXPECT_EQ(t->limiartela, c.tela) << c.chave;
    EXPECT_EQ(t->limiargravacao, c.gravacao) << c.chave;
    EXPECT_EQ(t->propostasomenteF, c.somenteF) << c.chave;
    EXPECT_EQ(t->sempressurizacao, c.sempressao) << c.chave;
    EXPECT_EQ(t->temalcance, c.alcance) << c.chave;
    EXPECT_EQ(t->modelo, QString::fromLatin1(c.modelo)) << c.chave;
    EXPECT_EQ(t->linhas.size(), 9) << c.chave;
  }
  // The key is matched by exact case. This is stricter than the look-up of an order's units, which
  // also accepts the kind "ag".
  EXPECT_EQ(workshop::tracosensaio(QStringLiteral("ag")), nullptr);
}

// ---- the sheet ---------------------------------------------------------------

class Agua : public testregistros::FolhaDescarga<workshop::ensaiodescag> {
 protected:
  void SetUp() override {
    FolhaDescarga::SetUp();
    // Set before any unit is stored; the look-up test finds it again as the "10" in the capacity
    // box.
    capacidade = 10;
    abre("ensaiodescag", "AG", "FUNCIONAMENTO AGUA");
  }
  // Forwards to the base fixture and adds the defaults: a unit has no patrimonio and no seal
  // unless the test needs them.
  void unidade(const char* ordem, const char* numero, const char* tipo, const char* patrimonio = "", const char* selo = "") {
    FolhaDescarga::unidade(ordem, numero, tipo, patrimonio, selo);
  }
  // The three yields and the Prova's key, ready to save.
  void folha(const char* ordem, const char* numero, const char* j0 = "96", const char* j1 = "97", const char* j2 = "98") {
    // The default yields, 96, 97 and 98, all pass the water threshold of 95, so a test that wants
    // a failing sheet has to give its own.
    FolhaDescarga::folha(ordem, numero, j0, j1, j2);
  }
  // A NULL and an empty text both come back as an empty string here, so this can't tell them
  // apart.
  QString coluna6(const char* coluna, qint64 id) { return FolhaDescarga::coluna6(coluna, id).toString(); }
};

TEST_F(Agua, OpeningShowsTheSheetOfItsOwnAgentAndFillsNothing) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Funcionamento de Extintor de: AG"));
  EXPECT_EQ(acoes(QStringLiteral("Selecione o Equip.")), QStringList{QStringLiteral("Acessou ")});
  EXPECT_EQ(f->Label2[28]->text(), QStringLiteral("Mínimo de 95 %"));
  // Zero means that no stored test is in hand. The save, the delete and the print all go by this
  // value.
  EXPECT_EQ(f->idensaio, 0);
  EXPECT_EQ(f->t[0]->text(), QString());

  // Another sheet opened from the menu sets the shared key: this sheet keeps
  // its labels, options and template.
  s.chaveensaio = QStringLiteral("CO2");
  // Activation runs again with the shared key now naming CO2, as when the user returns to this
  // sheet from the other one.
  f->Form_Activate();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Funcionamento de Extintor de: AG"));
  EXPECT_EQ(f->Label2[28]->text(), QStringLiteral("Mínimo de 95 %"));
  // CO2 has no pressurisation choice, so a sheet that followed the shared key would have hidden
  // this option. isHidden sees only explicit hiding, whether or not the window is on screen.
  EXPECT_FALSE(f->Option1[0]->isHidden());
  // 80 lies between the two thresholds: it would pass for CO2, at 75, and fails for water, at 95.
  // The box ticked next therefore shows which one was used.
  folha("OS1", "C1", "80", "80", "80");
  f->m_LostFocus(8);
  EXPECT_TRUE(f->chk[1]->isChecked());  // still the water threshold, 95
  espera(QStringLiteral("Pronto!"));
  // Saved first because the print needs a test in hand.
  f->CommandXPFree1_Click();
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimi_Click();
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("plaenAG"));

  f->closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Ensaio de Funcionamento de Extintor de: AG")), QStringList{QStringLiteral("Saiu ")});
}

TEST_F(Agua, TheResultKeysAcceptDigitsAndOneDecimalMark) {
  // After a comma neither mark is accepted, and after a point a second point is refused, but a
  // comma may still follow a point: 1.2, keeps all its keys, while ,. keeps only the comma.
  // Letters and the minus sign are dropped.
  const std::pair<const char*, const char*> casos[] = {{"1.2,", "1.2,"}, {",.", ","},       {",,", ","},    {"..", "."},
                                                       {"1a2-3", "123"}, {"12,5,", "12,5"}, {"9.9.", "9.9"}};
  for (const auto& [teclas, fica] : casos) {
    f->m[0]->setText(QString());
    for (const char c : std::string(teclas)) {
      int k = c;
      // The handler takes the key by reference and sets it to 0 to refuse it. No real key event is
      // involved, so the test itself appends the keys that remain.
      f->m_KeyPress(0, k);
      if (k != 0) f->m[0]->setText(f->m[0]->text() + QChar(k));
    }
    EXPECT_EQ(f->m[0]->text(), QString::fromLatin1(fica)) << teclas;
  }
}

TEST_F(Agua, TheResultBoxesWorkThroughTheKeyboard) {
  unidade("OS1", "C1", "AG");
  f->t[0]->setText(QStringLiteral("OS1"));
  f->t[1]->setText(QStringLiteral("C1"));
  f->t[6]->setText(QStringLiteral("10"));
  h.type(QStringLiteral("m(0)"), QStringLiteral("10x000"));
  h.type(QStringLiteral("m(1)"), QStringLiteral("60"));
  // The second comma and the later point are refused, which joins the digits: 600,,5.1 becomes
  // 600,51. The value is then set back to 600 for the arithmetic.
  h.type(QStringLiteral("m(2)"), QStringLiteral("600,,5.1"));
  EXPECT_EQ(f->m[2]->text(), QStringLiteral("600,51"));
  f->m[2]->setValor(QStringLiteral("600"));
  h.type(QStringLiteral("m(4)"), QStringLiteral("500"));
  h.pressEnter();  // moves on as Tab, and leaving F computes the cylinder
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(5)"));
  // Only the display gets the point and the four decimals; the number kept behind the box is still
  // the plain one.
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("10.000,0000"));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("500,0000"));
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("(5,0000)"));
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("98,9474"));
  // Back in a box, its number as it is, whole text selected.
  h.type(QStringLiteral("m(8)"), QString());
  // The box shows its full stored value while it has the focus, so editing starts from all the
  // digits and not from the rounded 98,9474.
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("98,9473684210526"));
  EXPECT_EQ(f->m[8]->selectedText(), f->m[8]->text());
}

TEST_F(Agua, LeavingTheResidueFreeMassComputesTheCylinderAndTheProposal) {
  f->t[0]->setText(QStringLiteral("OS1"));
  f->t[1]->setText(QStringLiteral("C1"));
  f->t[6]->setText(QStringLiteral("10"));
  // The boxes of a cylinder run A, B, D, E, F, G, H, I, J from m[0] to m[8], so these are the four
  // typed entries and the rest is computed. The next cylinders start at m[9] and m[18].
  for (const auto& [i, v] : {std::pair{0, "10000"}, std::pair{1, "60"}, std::pair{2, "600"}, std::pair{4, "500"}})
    f->m[i]->setValor(QString::fromLatin1(v));
  // The yields of the other two cylinders, exactly at the threshold, so the verdict depends on the
  // one computed here.
  f->m[17]->setValor(QStringLiteral("95"));
  f->m[26]->setValor(QStringLiteral("95"));
  f->m_LostFocus(4);
  EXPECT_EQ(f->m[3]->valor(), QStringLiteral("9400"));
  EXPECT_EQ(f->m[5]->valor(), QStringLiteral("100"));
  EXPECT_EQ(f->m[6]->valor(), QStringLiteral("9500"));
  EXPECT_EQ(f->m[7]->valor(), QStringLiteral("-5"));
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("(5,0000)"));
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("98,9474"));
  EXPECT_TRUE(f->chk[0]->isChecked());

  // Changing A later recomputes nothing until F is left again; the
  // proposal follows the yields.
  f->m[0]->setValor(QStringLiteral("20000"));
  f->m[26]->setValor(QStringLiteral("94"));
  // Leaving A refreshes only the proposal. With A at 20000, E would become 19400 if it were
  // computed again, but it stays at 9400; the yield of 94 is what turns the verdict.
  f->m_LostFocus(0);
  EXPECT_EQ(f->m[3]->valor(), QStringLiteral("9400"));
  EXPECT_TRUE(f->chk[1]->isChecked());

  // A blank F becomes 0 and nothing is computed.
  espera(QStringLiteral("Verifique os Campos!\nImpossível Continuar Com Valor Zero!"));
  f->m[4]->setValor(QString());
  f->m_LostFocus(4);
  // The blank is replaced by a visible 0, the value the message complains about, and E still shows
  // the result of the last complete calculation.
  EXPECT_EQ(f->m[4]->valor(), QStringLiteral("0"));
  EXPECT_EQ(f->m[3]->valor(), QStringLiteral("9400"));

  // A equal to F: no real charge; I and J keep what they held.
  espera(QStringLiteral("Verifique os Campos!"));
  f->m[0]->setValor(QStringLiteral("1000"));
  f->m[4]->setValor(QStringLiteral("1000"));
  f->m_LostFocus(4);
  EXPECT_EQ(f->m[6]->valor(), QStringLiteral("0"));
  EXPECT_EQ(f->m[7]->valor(), QStringLiteral("-5"));

  // No capacity: E, G and H are written, I and J not.
  espera(QStringLiteral("Este equipamento não Tem Capacidade!! Impossivel continuar!"));
  f->t[6]->setText(QStringLiteral("kg"));
  f->m[0]->setValor(QStringLiteral("2000"));
  f->m_LostFocus(4);
  EXPECT_EQ(f->m[3]->valor(), QStringLiteral("1400"));
  EXPECT_EQ(f->m[7]->valor(), QStringLiteral("-5"));
}

TEST_F(Agua, SavingKeepsOneRowPerProvaAndTheVerdictFollowsTheYields) {
  folha("OS1", "C1", "95", "95", "95");
  f->chk[1]->setChecked(true);  // a choice by hand gives way to the rule
  // The capacity goes to a numeric column and comes back as 1.5. The reach typed further down,
  // 4,5, is kept as text with its comma.
  f->t[22]->setText(QStringLiteral("1,5"));
  f->t[3]->setText(QString(100, u'M'));  // a field holds what its column can store
  // Index 0 is the Prova and index 1 the second cylinder. Option1 stores "Indireta" and Option2
  // "Direta", each in its own cylinder's column.
  f->Option1[0]->setChecked(true);
  f->Option2[1]->setChecked(true);
  f->m[27]->setValor(QStringLiteral("4,5"));
  // One message for each of the three saves up to the delete; the last save of the test queues its
  // own.
  for (int i = 0; i < 3; ++i) espera(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  const qint64 id = f->idensaio;
  ASSERT_GT(id, 0);
  EXPECT_TRUE(f->chk[0]->isChecked());
  EXPECT_TRUE(db::toFlag(bnc6().scalar(QStringLiteral("SELECT satisfatorio FROM [FUNCIONAMENTO AGUA] WHERE ID = ?"), {id})));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT [CAPACIDADE CARGAA] FROM [FUNCIONAMENTO AGUA]")).toDouble(), 1.5);
  EXPECT_EQ(coluna6("PRESSURIZACAO", id), QStringLiteral("Indireta"));
  EXPECT_EQ(coluna6("PRESSURIZACAO1", id), QStringLiteral("Direta"));
  EXPECT_EQ(coluna6("ALCANCE", id), QStringLiteral("4,5"));
  // Of the 100 letters typed, the 80 that fit the column are stored, and the save goes through
  // without an error.
  EXPECT_EQ(coluna6("MARCA/FABRICANTE", id), QString(80, u'M'));

  // Saved again, with one yield short and the Prova's option cleared: the
  // same row, its stored pressurisation kept.
  for (QRadioButton* o : {f->Option1[0], f->Option2[0]}) {
    // Qt does not let the checked button of an exclusive group be unchecked from code, so
    // exclusivity is switched off for the moment of clearing.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
  // Only 0,1 under the threshold and in only one cylinder, which is enough to turn the verdict of
  // the whole sheet.
  f->m[17]->setValor(QStringLiteral("94,9"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(testes(), 1);
  EXPECT_TRUE(f->chk[1]->isChecked());
  EXPECT_EQ(coluna6("PRESSURIZACAO", id), QStringLiteral("Indireta"));
  EXPECT_EQ(coluna6("RENDIMENTO1", id), QStringLiteral("94,9"));

  // One test per Prova: a second one is refused by the database.
  const QString outro =
      QStringLiteral("INSERT INTO [FUNCIONAMENTO AGUA] ([ORDEM RETIRADA], [NUMERO NO CLIENTE]) VALUES ('OS1', 'C1')");
  EXPECT_THROW(bnc6().execute(outro), db::DbError);
  f->m[17]->setValor(QStringLiteral("99"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(coluna6("RENDIMENTO1", id), QStringLiteral("99"));

  // Deleted, another test of the Prova stored meanwhile, then saved
  // unchanged: the sheet is new, and that stored test is written over
  // only when asked.
  h.dialogs().expectQuestion(QStringLiteral("Confirma?")).answer(ui::vbYes);
  f->exclui_Click();
  // The delete takes the test out of hand but leaves the boxes filled, so the next save can store
  // the same sheet as a new test.
  EXPECT_EQ(f->idensaio, 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [FUNCIONAMENTO AGUA] WHERE ID = ?"), {id}), 0);
  bnc6().execute(outro);
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  espera(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  // The ID is that of the row inserted after the delete, which got a later number. The save wrote
  // over that row instead of adding one or reviving the old ID.
  EXPECT_GT(f->idensaio, id);
}

TEST_F(Agua, ASaveWithoutAProvaOrWithAnUnreadableYieldWritesNothing) {
  // The key needs both order and number, so either one missing stops the save. In the last case
  // the key is complete and the yield 9x is what stops it.
  const std::tuple<const char*, const char*, const char*> casos[] = {
      {"", "", "96"}, {"OS1", "", "96"}, {"", "C1", "96"}, {"OS1", "C1", "9x"}};
  for (const auto& [ordem, numero, j] : casos) {
    espera(QStringLiteral("Verifique os Campos!"));
    folha(ordem, numero, j);
    f->CommandXPFree1_Click();
  }
  EXPECT_EQ(testes(), 0);
  EXPECT_EQ(f->idensaio, 0);

  direitos("ensaiodescag", false, false);
  espera(QStringLiteral("Você não esta autorizado a gravar!"));
  espera(QStringLiteral("Você não esta autorizado a excluir!"));
  folha("OS1", "C1");
  f->CommandXPFree1_Click();
  // Set by hand so that the lack of a test in hand can't be the reason for the refusal; only the
  // missing right is left.
  f->idensaio = 5;
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(testes(), 0);
}

TEST_F(Agua, DeleteAndPrintReachOnlyTheTestInHand) {
  h.dialogs().expectMessage(QStringLiteral("Selecione um lançamento para excluir!"));
  f->exclui_Click();
  h.dialogs().expectMessage(QStringLiteral("Selecione um Lançamento a Imprimir!"));
  f->imprimi_Click();

  // Both messages are queued at once, one for each of the two saves below.
  espera(QStringLiteral("Pronto!"));
  espera(QStringLiteral("Pronto!"));
  folha("OS7", "C9");
  f->t[2]->setText(QStringLiteral("PAT-77"));
  f->m[0]->setValor(QStringLiteral("10000"));
  f->CommandXPFree1_Click();
  const qint64 id = f->idensaio;
  folha("OS8", "C1");
  // Without this the second save would take the first test as the one in hand and write OS8 over
  // it.
  f->idensaio = 0;
  f->CommandXPFree1_Click();
  EXPECT_EQ(testes(), 2);

  // The first test again, by the stored-test bar: the print names its ID.
  workshop::apontaensaio(*f->enco2, f->tracos(), id);
  f->enco2_MouseDown();
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("OS7"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimi_Click();
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Teste de Descarga"));
  // The selection goes by ID, so other tests stay out of the print whatever they contain.
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{FUNCIONAMENTO AGUA.ID} = %1").arg(id));
  // The sheet only hands over the request. The test renders the template itself with the same
  // selection, to see what reaches the paper.
  auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/plaenag.xml"));
  ASSERT_TRUE(rel);
  rel->setRecordSelection(r.formulaselecao);
  QTemporaryDir pasta;
  report::writePdf(rel->render(), pasta.filePath(QStringLiteral("r.pdf")));
  const QString texto = pdftools::text(pasta.filePath(QStringLiteral("r.pdf")));
  EXPECT_TRUE(texto.contains(QStringLiteral("OS7"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("PAT-77")));
  EXPECT_TRUE(texto.contains(QStringLiteral("10000")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Satisfatório")));
  EXPECT_FALSE(texto.contains(QStringLiteral("OS8")));

  // A delete not confirmed, then one of a test another station deleted.
  h.dialogs().expectQuestion(QStringLiteral("Confirma?")).answer(ui::vbNo);
  f->exclui_Click();
  EXPECT_EQ(testes(), 2);
  bnc6().execute(QStringLiteral("DELETE FROM [FUNCIONAMENTO AGUA] WHERE ID = ?"), {id});
  // No question is scripted for this click: the row is already gone, so nothing is asked or
  // deleted. The sheet keeps its ID, and the other test stays.
  f->exclui_Click();
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(testes(), 1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Agua, TwoStationsSavingOneProvaMakeOneRow) {
  workshop::EnsaioDescarga e;
  e.extintores[0].ordem = QStringLiteral("OS5");
  e.extintores[0].numero = QStringLiteral("C5");
  std::atomic<int> falhas{0};
  auto estacao = [&] {
    try {
      // Each thread opens its own connections and shares with the other only the test data and the
      // failure counter.
      db::ConnectionSet set;
      set.adopt(testDatabase().connect());
      set.define(QStringLiteral("BNC6"), QStringLiteral("mestre5"));
      set.open(QStringLiteral("BNC6"));
      // Five saves per thread, ten in all, for one key: the first to arrive inserts and the others
      // must find that row.
      for (int i = 0; i < 5; ++i) workshop::gravaensaio(set.get(QStringLiteral("BNC6")), workshop::tracosagua(), e);
    } catch (const std::exception& x) {
      fprintf(stderr, "%s\n", x.what());
      ++falhas;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(estacao)), b(QThread::create(estacao));
  a->start();
  b->start();
  // Both threads have to finish before the counts are read and before the pointers are destroyed,
  // since destroying a running QThread is a fatal error.
  a->wait();
  b->wait();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(testes(), 1);
}

// Another road writing the Prova's key in the layer's turn, held open on
// the server: the sheet's save waits for it, then finds its row and writes
// that one.
TEST_F(Agua, TheSaveWaitsForTheTurnOfItsProvasKey) {
  // On any other backend the test ends here and counts as passed.
  if (backend() != db::Backend::Postgres) return;
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC6")});
  db::Database& d = *outra->database();
  workshop::EnsaioDescarga e;
  e.extintores[0].ordem = QStringLiteral("OS6");
  e.extintores[0].numero = QStringLiteral("C6");
  {
    // Kept open while the save is started, so the row with the key is written but not yet
    // committed.
    db::Transaction segura(d);
    ASSERT_TRUE(db::insertIfAbsent(outra->get(QStringLiteral("BNC6")), QStringLiteral("FUNCIONAMENTO AGUA"),
                                   {QStringLiteral("[ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ?"), {e.extintores[0].ordem, e.extintores[0].numero}},
                                   {{QStringLiteral("ORDEM RETIRADA"), e.extintores[0].ordem},
                                    {QStringLiteral("NUMERO NO CLIENTE"), e.extintores[0].numero}}));
    // Declared after the transaction and therefore destroyed before it. The block closes both
    // before the rows are counted.
    testsupport::SegundaEstacao junto([&] { workshop::gravaensaio(bnc6(), workshop::tracosagua(), e); });
    EXPECT_TRUE(junto.esperabloqueio(d));
    // Committed only once the save is seen to be blocked. An earlier commit would let the save
    // find the finished row, and the test would say nothing about waiting.
    segura.commit();
  }
  EXPECT_EQ(testes(), 1);
}

TEST_F(Agua, AnOrderLookupWantsWaterExtinguishers) {
  unidade("OS1", "C1", "ag", "PAT1", "S1");
  unidade("OS1", "C2", "AP", "PAT2");
  unidade("OS1", "C3", "PQS", "PAT3");
  unidade("OS2", "C1", "CO2");
  sai(0, QStringLiteral("OS1"));
  // The kinds ag and AP both count as water, whatever their case; the PQS unit of the same order
  // is left out.
  EXPECT_EQ(f->nova->recordset().count(), 2);
  espera(QStringLiteral("Ordem de Serviço Não Encontrada !! ou não possui extintores de AP / AG"));
  sai(5, QStringLiteral("OS2"));
  // OS2 exists, but its only unit is CO2, so the order is treated as not found and its box is
  // emptied.
  EXPECT_EQ(f->t[5]->text(), QString());
  sai(14, QString());  // an empty order looks nothing up
  EXPECT_EQ(f->nova->recordset().count(), 2);

  // The unit of the slot's order and number, its results zeroed.
  f->m[9]->setValor(QStringLiteral("123"));
  // Set without running its leave handler: the look-up by number below reads the order from the
  // box of the same cylinder.
  f->t[5]->setText(QStringLiteral("OS1"));
  sai(12, QStringLiteral("C2"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("PAT2"));
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("KIDDE"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("10"));
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("03/2020"));
  // m[9] is A of the second cylinder. The 123 typed before belonged to no test of this unit, so
  // loading the unit sets it back to 0.
  EXPECT_EQ(f->m[9]->valor(), QStringLiteral("0"));

  // A unit of another kind is not found: message, fields cleared, the
  // focus back on the number (on the order in the Testemunha).
  // The Testemunha first: leaving a number emptied elsewhere runs its own
  // look-up, as a user's Tab would.
  const std::tuple<int, int, int, const char*> casos[] = {{14, 19, 18, "t(14)"}, {0, 1, 2, "t(1)"}, {5, 12, 11, "t(12)"}};
  // Each case names the order box, the number box, the box of the patrimonio and the box that gets
  // the focus afterwards.
  for (const auto& [o, p, patrimonio, focado] : casos) {
    f->t[o]->setText(QStringLiteral("OS1"));
    f->t[patrimonio]->setText(QStringLiteral("X"));
    espera(QStringLiteral("Cilindro Não Encontrado ou não é Agua!"));
    // C3 does exist in OS1, as a PQS unit, so its kind alone is what rejects it. The order typed
    // is kept for another try.
    sai(p, QStringLiteral("C3"));
    EXPECT_EQ(f->t[p]->text(), QString());
    EXPECT_EQ(f->t[patrimonio]->text(), QString());
    EXPECT_EQ(f->t[o]->text(), QStringLiteral("OS1"));
    EXPECT_EQ(foco(), QString::fromLatin1(focado));
  }

  // Leaving the number empty opens the slot's equipment panel; a pick
  // writes the number, and with the propellant panel open its fields.
  sai(1, QString());
  EXPECT_TRUE(f->panequi[0]->isVisible());
  sai(0, QStringLiteral("OS1"));
  // Row 1 is C2, the second of the two water units of the order.
  f->DBGrid1[0]->setRow(1);
  f->DBGrid1_DblClick(0);
  EXPECT_FALSE(f->panequi[0]->isVisible());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("C2"));
  f->Option1[2]->setChecked(true);
  EXPECT_TRUE(f->vbc[2]->isVisible());
  f->DBGrid1[2]->setRow(0);
  // A variable because the handler takes the key by reference. Enter picks the row just as a
  // double click does.
  int enter = ui::vbKeyReturn;
  f->DBGrid1_KeyPress(2, enter);
  EXPECT_EQ(f->t[30]->text(), QStringLiteral("C1"));
  EXPECT_EQ(f->t[31]->text(), QStringLiteral("KIDDE"));
  EXPECT_EQ(f->t[32]->text(), QStringLiteral("10"));
  // With the propellant panel open the pick goes to boxes 30 to 32, and the number of the cylinder
  // under test stays empty.
  EXPECT_EQ(f->t[19]->text(), QString());
  h.dialogs().expectMessage(QStringLiteral("Somente para pressurização Indireta!"));
  // The second cylinder has no "Indireta" chosen, so its propellant panel must stay closed.
  f->CommandXPFree3_Click(1);
  EXPECT_FALSE(f->vbc[1]->isVisible());
}

TEST_F(Agua, ANumberWithAStoredTestInItsSlotLoadsThatSlotsResults) {
  workshop::EnsaioDescarga e;
  e.extintores[0].ordem = QStringLiteral("OS1");
  e.extintores[0].numero = QStringLiteral("P1");
  workshop::Extintor& contra = e.extintores[1];
  contra.ordem = QStringLiteral("OS1");
  contra.numero = QStringLiteral("C2");
  contra.patrimonio = QStringLiteral("GUARDADO");
  // Nine texts in the order of the boxes: A, B, D, E, F, G, H, I, J. For the second cylinder they
  // land in m[9] to m[17].
  contra.resultados = {QStringLiteral("10000"), QStringLiteral("60"),  QStringLiteral("600"),
                       QStringLiteral("9400"),  QStringLiteral("500"), QStringLiteral("100"),
                       QStringLiteral("9500"),  QStringLiteral("-5"),  QStringLiteral("98,9")};
  workshop::gravaensaio(bnc6(), workshop::tracosagua(), e);
  // The same unit is also in the order, with another patrimonio, so the text shown tells which of
  // the two sources was used.
  unidade("OS1", "C2", "AG", "DA ORDEM");

  f->t[5]->setText(QStringLiteral("OS1"));
  sai(12, QStringLiteral("C2"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("GUARDADO"));
  // The yield of the second cylinder, the last of its nine boxes. It comes from the stored test;
  // data from the order would have left 0.
  EXPECT_EQ(f->m[17]->valor(), QStringLiteral("98,9"));
  EXPECT_EQ(f->idensaio, 0);  // the stored test does not become the test in hand

  // The same unit in the Prova has no stored test there: the order's data.
  f->t[0]->setText(QStringLiteral("OS1"));
  sai(1, QStringLiteral("C2"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("DA ORDEM"));
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("0"));
}

TEST_F(Agua, TheSearchFindsAnOrderInAnySlotAndAPickFillsTheSheet) {
  // Stores one test with a different order per cylinder and the same pressurisation in all three,
  // and returns its ID.
  const auto grava = [this](const char* p, const char* c, const char* t, const char* pressao) {
    workshop::EnsaioDescarga e;
    for (int s = 0; s < 3; ++s) {
      e.extintores[size_t(s)].ordem = QString::fromLatin1(s == 0 ? p : s == 1 ? c : t);
      e.extintores[size_t(s)].numero = QStringLiteral("N%1").arg(s);
      e.extintores[size_t(s)].pressurizacao = QString::fromLatin1(pressao);
    }
    e.satisfatorio = true;
    return workshop::gravaensaio(bnc6(), workshop::tracosagua(), e);
  };
  grava("OS1", "OS2", "OS3", "Direta");
  const qint64 b = grava("OS4", "OS4", "OS9", "");
  const qint64 c = grava("OS5", "OS6", "OS9", "Indireta");
  f->pesqr_Click();
  EXPECT_TRUE(f->vbAc->isVisible());
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 3);
  // OS9 stands only in the third cylinder of the last two tests, so finding both shows that the
  // search looks beyond the Prova.
  f->Text2->setText(QStringLiteral("OS9"));
  f->Command1_Click();
  ASSERT_EQ(f->DataGrid1->model()->rowCount(), 2);
  // The list starts with the latest test: c is in row 0 and b in row 1.
  EXPECT_EQ(f->pesquisa->recordset().valueAt(0, f->pesquisa->recordset().fieldIndex(QStringLiteral("ID"))).toLongLong(), c);

  // A pick of a test without pressurisation clears what the sheet showed.
  f->Option2[0]->setChecked(true);
  f->DataGrid1->setRow(1);
  f->DataGrid1_DblClick();
  EXPECT_FALSE(f->vbAc->isVisible());
  EXPECT_EQ(f->idensaio, b);
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("OS9"));
  EXPECT_EQ(f->t[19]->text(), QStringLiteral("N2"));
  EXPECT_FALSE(f->Option1[0]->isChecked());
  EXPECT_FALSE(f->Option2[0]->isChecked());
  EXPECT_TRUE(f->chk[0]->isChecked());

  // An indirect one chooses "Indireta" without opening its panel.
  f->pesqr_Click();
  f->DataGrid1->setRow(0);
  f->DataGrid1_DblClick();
  EXPECT_EQ(f->idensaio, c);
  EXPECT_TRUE(f->Option1[0]->isChecked());
  // Differs from loading through the stored-test bar, where the same choice in the row does open
  // the panel.
  EXPECT_FALSE(f->vbc[0]->isVisible());

  // "Criar um Novo": no test in hand, the fields emptied, the results kept.
  f->m[8]->setValor(QStringLiteral("77"));
  f->nov_Click();
  EXPECT_EQ(f->idensaio, 0);
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("77"));
}

TEST_F(Agua, AStoredRowLoadsInTheSheetsFormAndSavesBackUnchanged) {
  // Written straight into the table, because the save would never produce these texts: a decimal
  // point, a leading space and results left NULL.
  bnc6().execute(
      QStringLiteral("INSERT INTO [FUNCIONAMENTO AGUA] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], RENDIMENTO, "
                     "RENDIMENTO1, RENDIMENTO2, PRESSURIZACAO, [CAPACIDADE CARGAA]) "
                     "VALUES ('OS1', 'C1', ' 95.5', '96', ' 97.25', 'Indireta', 1.5)"));
  // Without an order to filter by, the bar lists the stored tests, here only the one just
  // inserted.
  workshop::listaensaios(*f->enco2, f->tracos(), std::nullopt);
  f->enco2_MouseDown();
  // The leading space is dropped and the point becomes a comma, so the sheet can read the yield as
  // a number again.
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("95,5"));
  EXPECT_EQ(f->m[26]->valor(), QStringLiteral("97,25"));
  EXPECT_EQ(f->m[0]->valor(), QStringLiteral("0"));  // null results show 0
  EXPECT_EQ(f->t[22]->text(), QStringLiteral("1,5"));
  EXPECT_TRUE(f->Option1[0]->isChecked());
  EXPECT_TRUE(f->vbc[0]->isVisible());  // the row's choice opens its panel
  const qint64 id = f->idensaio;
  espera(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->idensaio, id);
  // 95,5, 96 and 97,25 all reach 95. The row was inserted without a verdict, and the save works it
  // out from the yields.
  EXPECT_TRUE(f->chk[0]->isChecked());
  // The value is unchanged, but its text is now in the sheet's form: what was " 95.5" is stored as
  // "95,5".
  EXPECT_EQ(coluna6("RENDIMENTO", id), QStringLiteral("95,5"));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT [CAPACIDADE CARGAA] FROM [FUNCIONAMENTO AGUA]")).toDouble(), 1.5);
}

}  // namespace
