// The halon and mechanical-foam discharge-test sheets: their tables, their
// own captions and keys whatever other sheet is open, the arithmetic and
// verdicts, the look-ups of an order's extinguishers, the cartridge panels
// and the equipment grid, the save, the loads from a stored row, the search,
// the delete and the print of the sheet's own test. Every case runs on both
// sheets.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "discharge_sheet.h"
#include "platform/db/connection.h"
#include "platform/ui/keys.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "workshop/discharge_test_record.h"
#include "workshop/ensaiodesc/ensaiodesc.h"
#include "workshop/ensaiodesc/ensaiodescesa.h"
#include "workshop/ensaiodesc/ensaiodeschalo.h"

namespace {

// What sets one sheet apart from the other.
struct Folha {
  const char *formulario, *chave, *tabela, *legenda, *modelo, *tipo, *outrotipo, *tempo, *faixa, *tolerancia;
  const char* menu;  // the menu's items in order
  bool enterentrecilindros, letrafechagrade;
};

const Folha kFolhas[] = {
    {"ensaiodeschalo", "HALLON", "FUNCIONAMENTO HALON", "Ensaio de Descarga Halon", "plaenhalo", "halon", "HALON", "Mín 8s",
     "Ext Portatil CE 20B", "5%", "nov exclui salva pesqr imprimi fecha", true, true},
    {"ensaiodescesa", "ESA", "FUNCIONAMENTO ESA", "Ensaio de Descarga Espuma", "plaenesa", "esam", "esa", "Mín 50 s",
     "[Cn] 9 e 10Lts 50 Lts", "2%", "nov exclui pesqr salva imprimi fecha", false, false},
};

void PrintTo(const Folha& f, std::ostream* os) { *os << f.formulario; }

class Halon : public testregistros::FolhaDescarga<>, public ::testing::WithParamInterface<Folha> {
 protected:
  const Folha& p = GetParam();

  void SetUp() override {
    FolhaDescarga::SetUp();
    abre(p.formulario, p.chave, p.tabela);
  }
  void unidade(const char* ordem, const char* numero, const char* tipo, const char* patrimonio = "PAT") {
    FolhaDescarga::unidade(ordem, numero, tipo, patrimonio);
  }
  QString menu() {
    QStringList l;
    for (QAction* a : f->opcoes->actions())
      if (!a->isSeparator()) l << a->objectName();
    return l.join(u' ');
  }
};

TEST_P(Halon, TheTableKeepsTheProvaAtItsPositionsAndTheCartridgesByName) {
  db::RecordSet rs = bnc6().query(QStringLiteral("SELECT * FROM [%1]").arg(tabela()));
  EXPECT_EQ(rs.fieldCount(), 65);
  const char* const posicoes[] = {"ORDEM RETIRADA",
                                  "NUMERO NO CLIENTE",
                                  "NUMERO FABRICANTE",
                                  "MES/ANO FABRICACAO",
                                  nullptr,
                                  "MARCA/FABRICANTE",
                                  nullptr,
                                  "CAPACIDADE CARGA",
                                  "NUMERO DO SELO",
                                  nullptr,
                                  nullptr,
                                  "MASSA CARREGADO",
                                  "TEMPO DE DESCARGA",
                                  "MASSA PARCIAL DESCARREGADO",
                                  "MASSA EXPELIDA",
                                  "MASSA DESCARREGADO",
                                  "RESIDUO DE CARGA",
                                  "CARGA REAL",
                                  "TOLERANCIA DE CARGA",
                                  "RENDIMENTO"};
  for (int i = 0; i < 20; ++i) {
    if (posicoes[i]) {
      EXPECT_EQ(rs.fieldName(i).toUpper(), QString::fromLatin1(posicoes[i])) << i;
    }
  }
  QStringList nomes;
  for (int i = 0; i < rs.fieldCount(); ++i) nomes << rs.fieldName(i).toUpper();
  for (const char* suf : {"", "1", "2"})
    for (const char* c : {"ORDEM RETIRADA", "RENDIMENTO", "PRESSURIZACAO", "NUMERO NO CLIENTEA", "MES/ANO FABRICACAOA",
                          "MARCA/FABRICANTEA", "CAPACIDADE CARGAA"})
      EXPECT_EQ(nomes.count(QString::fromLatin1(c) + QString::fromLatin1(suf)), 1) << c << suf;
  EXPECT_TRUE(nomes.contains(QStringLiteral("SATISFATORIO")));
}

TEST_P(Halon, OpeningShowsItsOwnSheetWhateverKeyAnotherSheetSet) {
  EXPECT_EQ(acoes(QStringLiteral("Selecione o Equip.")), QStringList{QStringLiteral("Acessou ")});
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Funcionamento de Extintor de: ") + QString::fromLatin1(p.chave));
  EXPECT_EQ(f->idensaio, 0);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(f->t[i]->text(), QString()) << i;
  EXPECT_EQ(menu(), QString::fromLatin1(p.menu));
  EXPECT_EQ(f->pesqr->shortcut(), p.enterentrecilindros ? QKeySequence() : QKeySequence(Qt::Key_F9));
  EXPECT_EQ(f->salva->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(f->vbc[2]->caption(), QStringLiteral("Dados da Ampola - Testemunha"));
  QStringList rotulos;
  for (const QLabel* l : f->findChildren<QLabel*>()) rotulos << l->text();
  for (const char* texto : {p.tempo, p.faixa, p.tolerancia, "+", "Mínimo de 95 %", "C - Massa do Ext Descarreg com Residuo(g)",
                            "E - Massa do Extintor Descarreg sem residuo (g)"})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(texto))) << texto;

  // The carbon-dioxide sheet opened meanwhile, with its own rights: coming
  // back reloads this sheet's rights and keeps its caption, options and label.
  testsupport::concede(QStringLiteral("ensaiodesc"), testsupport::Concessao().gravar(false).excluir(false));
  workshop::ensaiobase& co2 = static_cast<workshop::ensaiobase&>(h.open(QStringLiteral("ensaiodesc")));
  EXPECT_FALSE(security::direitos().podeexcluir);
  f->Form_Activate();
  EXPECT_TRUE(security::direitos().podeexcluir);
  EXPECT_TRUE(security::direitos().podegravar);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Funcionamento de Extintor de: ") + QString::fromLatin1(p.chave));
  EXPECT_EQ(f->Label2[28]->text(), QStringLiteral("Mínimo de 95 %"));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f->Option1[i]->isHidden()) << i;
  EXPECT_TRUE(co2.Option1[0]->isHidden());
  co2.closeForm();

  f->closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Ensaio de Funcionamento de Extintor de: ") + QString::fromLatin1(p.chave)),
            QStringList{QStringLiteral("Saiu ")});
}

TEST_P(Halon, LeavingTheResidueFreeMassComputesTheExtinguisher) {
  const QString zero = QStringLiteral("Verifique os Campos!\nImpossível Continuar Com Valor Zero!");
  const QString semcapacidade = QStringLiteral("Este equipamento não Tem Capacidade!! Impossivel continuar!");
  struct Caso {
    const char *A, *B, *C, *E, *Cn;
    const QString* mensagem;
    const char *D, *F, *G;  // nullptr: the box keeps "7"
    double H, I;            // NAN: the box keeps "7"
  };
  const Caso casos[] = {
      {"10000", "12", "6200", "6000", "4", nullptr, "3800", "200", "4000", 0, 95},
      {"10000", "12", "6200", "6000", "4,5", nullptr, "3800", "200", "4000", 4000.0 * 100 / 4500 - 100, 95},
      {"10000", "12", "6200", "6000", "0,5", nullptr, "3800", "200", "4000", 700, 95},
      {"10000", "12", "6200", "6000", "6 kg", nullptr, "3800", "200", "4000", 4000.0 * 100 / 6000 - 100, 95},
      {"10000", "0", "6200", "6000", "4", &zero, nullptr, nullptr, nullptr, NAN, NAN},
      {"10000", "12", "6200", "", "4", &zero, nullptr, nullptr, nullptr, NAN, NAN},
      {"", "12", "6200", "6000", "4", &zero, nullptr, nullptr, nullptr, NAN, NAN},
      {"10000", "12", "6200", "6000", "abc", &semcapacidade, "3800", "200", "4000", NAN, NAN},
      {"10000", "12", "6200", "10000", "4", &zero, "3800", "-3800", "0", NAN, NAN},  // G = 0
  };
  f->t[0]->setText(QStringLiteral("OS1"));
  f->t[1]->setText(QStringLiteral("C1"));
  for (const Caso& c : casos) {
    const std::string caso = std::to_string(&c - casos);
    for (int k : {3, 5, 6, 7, 8}) f->m[k]->setValor(QStringLiteral("7"));
    f->t[6]->setText(QString::fromLatin1(c.Cn));
    if (c.mensagem) h.dialogs().expectMessage(*c.mensagem);
    mede(0, c.A, c.B, c.C, c.E);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << caso;
    const std::pair<int, const char*> escritos[] = {{3, c.D}, {5, c.F}, {6, c.G}};
    for (const auto& [k, v] : escritos) EXPECT_EQ(f->m[k]->valor(), v ? QString::fromLatin1(v) : QStringLiteral("7")) << caso;
    for (const auto& [k, v] : {std::pair{7, c.H}, std::pair{8, c.I}})
      EXPECT_EQ(f->m[k]->valor(), std::isnan(v) ? QStringLiteral("7") : workshop::textonumero(v)) << caso << " m" << k;
  }
  EXPECT_EQ(f->m[4]->valor(), QStringLiteral("10000"));

  // The option follows the three yields whichever box is left.
  const std::tuple<const char*, const char*, const char*, bool> verdictos[] = {
      {"95", "95", "95", true}, {"95", "95", "94,99", false}, {"100", "100", "", false}, {"96", "x", "96", false}};
  for (const auto& [a, b, c, sim] : verdictos) {
    f->chk[sim ? 1 : 0]->setChecked(true);
    folha("OS1", "C1", a, b, c);
    f->m_LostFocus(0);
    EXPECT_EQ(f->chk[0]->isChecked(), sim) << a << b << c;
  }
}

TEST_P(Halon, TheResultKeysAcceptOneCommaAndAGroupingPointBeforeIt) {
  const std::pair<const char*, const char*> casos[] = {
      {"1.234,5", "1.234,5"}, {"1,234.5", "1,2345"}, {"12,5,", "12,5"}, {"9.9.", "9.9"}, {"1a2-3", "123"}};
  for (const auto& [teclas, fica] : casos) {
    f->m[0]->setText(QString());
    for (const char c : std::string(teclas)) {
      int k = c;
      f->m_KeyPress(0, k);
      if (k != 0) f->m[0]->setText(f->m[0]->text() + QChar(k));
    }
    EXPECT_EQ(f->m[0]->text(), QString::fromLatin1(fica)) << teclas;
  }
}

TEST_P(Halon, OrderLookupsWantTheSheetsAgentAndFillOnlyTheirExtinguisher) {
  unidade("OS1", "C1", p.tipo, "PAT-1");
  unidade("OS1", "G1", "CO2", "PAT-CO2");
  unidade("OS2", "C2", p.outrotipo);
  unidade("OS3", "C3", "CO2");
  const char* naoencontrada = p.enterentrecilindros ? "Ordem de Serviço Não Encontrada !! ou não possui extintores de HALON"
                                                    : "Ordem de Serviço Não Encontrada !! ou não possui extintores de ESA";
  for (const char* ordem : {"OS1", "OS2"}) {
    sai(0, QString::fromLatin1(ordem));
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(ordem));
  }
  espera(QString::fromUtf8(naoencontrada));
  sai(5, QStringLiteral("OS3"));
  EXPECT_EQ(f->t[5]->text(), QString());
  EXPECT_EQ(foco(), QStringLiteral("t(5)"));

  // A unit of the order, of any agent, fills its five boxes and nine zeros.
  f->t[14]->setText(QStringLiteral("OS1"));
  for (int k = 18; k < 27; ++k) f->m[k]->setValor(QStringLiteral("5"));
  sai(19, QStringLiteral("G1"));
  EXPECT_EQ(f->t[18]->text(), QStringLiteral("PAT-CO2"));
  EXPECT_EQ(f->t[17]->text(), QStringLiteral("KIDDE"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("4"));
  EXPECT_EQ(f->t[20]->text(), QStringLiteral("03/2020"));
  EXPECT_EQ(f->t[16]->text(), QStringLiteral("S1"));
  for (int k = 18; k < 27; ++k) EXPECT_EQ(f->m[k]->valor(), QStringLiteral("0")) << k;

  // A number neither stored nor of the order: its boxes emptied, the focus
  // on its number, or on the order box for the Testemunha.
  for (const auto& [o, n, focado] : {std::tuple{14, 19, "t(14)"}, std::tuple{0, 1, "t(1)"}}) {
    f->t[o]->setText(QStringLiteral("OS1"));
    espera(QStringLiteral("Cilindro Não Encontrado!"));
    sai(n, QStringLiteral("X9"));
    EXPECT_EQ(f->t[n]->text(), QString());
    EXPECT_EQ(f->t[o]->text(), QStringLiteral("OS1"));
    EXPECT_EQ(foco(), QString::fromLatin1(focado));
  }

  // A Contra Prova stored in a test, typed as the Contra Prova: only its
  // boxes come from the test's Contra Prova columns.
  bnc6().execute(
      QStringLiteral("INSERT INTO [%1] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [ORDEM RETIRADA1], "
                     "[NUMERO NO CLIENTE1], [NUMERO FABRICANTE1], [MASSA EXPELIDA1], [RENDIMENTO1], [MARCA/FABRICANTE]) "
                     "VALUES ('OS8', 'P8', 'OS1', 'C1', 'PAT-CP', '3800', ' 97.5', 'OUTRA')")
          .arg(tabela()));
  f->nov_Click();
  f->t[5]->setText(QStringLiteral("OS1"));
  sai(12, QStringLiteral("C1"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("PAT-CP"));
  EXPECT_EQ(f->m[12]->valor(), QStringLiteral("3800"));
  EXPECT_EQ(f->m[17]->valor(), QStringLiteral("97,5"));
  EXPECT_EQ(f->m[9]->valor(), QStringLiteral("0"));  // null
  EXPECT_EQ(f->t[3]->text(), QString());
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->idensaio, 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_P(Halon, EnterInACylinderNumberMovesOnAsTheSheetWants) {
  unidade("OS1", "C1", p.tipo);
  for (int i : {0, 5, 14}) f->t[i]->setText(QStringLiteral("OS1"));
  h.type(QStringLiteral("t(1)"), QStringLiteral("C1"));
  h.pressEnter();
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("PAT"));  // left, and looked up
  EXPECT_EQ(h.focusedName(), p.enterentrecilindros ? QStringLiteral("t(12)") : QStringLiteral("t(2)"));
  h.type(QStringLiteral("t(12)"), QStringLiteral("C1"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), p.enterentrecilindros ? QStringLiteral("t(19)") : QStringLiteral("t(11)"));
}

// Each extinguisher's cylinder box left empty from the keyboard, its order
// typed: its equipment panel opens with the focus in its grid, ready for
// the pick.
TEST_P(Halon, AnEmptyCylinderBoxLeftByTheKeyboardOpensItsPanelOnItsGrid) {
  unidade("OS1", "C1", p.tipo);
  for (const auto& [k, ordem, numero] : {std::tuple{0, 0, 1}, std::tuple{1, 5, 12}, std::tuple{2, 14, 19}}) {
    SCOPED_TRACE(k);
    f->t[ordem]->setText(QStringLiteral("OS1"));
    f->t[numero]->setFocus();
    h.settle();
    ASSERT_EQ(foco(), QStringLiteral("t(%1)").arg(numero));
    h.leave();
    EXPECT_TRUE(f->panequi[k]->isVisible());
    EXPECT_EQ(foco(), QStringLiteral("DBGrid1(%1)").arg(k));
    f->panequi[k]->hide();
  }
}

TEST_P(Halon, ThePanelsTakeTheUnitOrItsCartridge) {
  unidade("OS1", "C1", p.tipo);
  // "..." only under "Indireta"; choosing it opens the panel, its number focused.
  f->Option2[1]->setChecked(true);
  espera(QStringLiteral("Somente para pressurização Indireta!"));
  f->CommandXPFree3_Click(1);
  EXPECT_FALSE(f->vbc[1]->isVisible());
  f->Option1[1]->setChecked(true);
  EXPECT_TRUE(f->vbc[1]->isVisible());
  EXPECT_EQ(foco(), QStringLiteral("t(23)"));
  f->CommandXPFree2_Click(1);
  EXPECT_FALSE(f->vbc[1]->isVisible());
  EXPECT_EQ(foco(), QStringLiteral("t(5)"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  enum Gesto { Duplo, Enter, Esc, Letra };
  struct Caso {
    bool cartucho;
    Gesto gesto;
    bool abertodepois;
    const char *numero, *numeroa, *capacidadea;
  };
  const Caso casos[] = {
      {false, Duplo, false, "C1", "", ""},
      {false, Enter, false, "C1", "", ""},
      {true, Enter, false, "", "C1", "4"},
      {true, Esc, false, "", "", ""},
      {false, Letra, !p.letrafechagrade, "", "", ""},
  };
  for (const Caso& c : casos) {
    const std::string caso = std::to_string(&c - casos);
    f->nov_Click();
    f->vbc[0]->setVisible(c.cartucho);
    sai(0, QStringLiteral("OS1"));
    sai(c.cartucho ? 26 : 1, QString());
    ASSERT_TRUE(f->panequi[0]->isVisible()) << caso;
    f->DBGrid1[0]->setRow(0);
    int tecla = c.gesto == Enter ? ui::vbKeyReturn : c.gesto == Esc ? ui::vbKeyEscape : 'a';
    if (c.gesto == Duplo)
      f->DBGrid1_DblClick(0);
    else
      f->DBGrid1_KeyPress(0, tecla);
    EXPECT_EQ(f->panequi[0]->isVisible(), c.abertodepois) << caso;
    EXPECT_EQ(f->t[1]->text(), QString::fromLatin1(c.numero)) << caso;
    EXPECT_EQ(f->t[26]->text(), QString::fromLatin1(c.numeroa)) << caso;
    EXPECT_EQ(f->t[22]->text(), QString::fromLatin1(c.capacidadea)) << caso;
    if (*c.numero) {
      EXPECT_EQ(foco(), QStringLiteral("t(1)")) << caso;
    }
    for (int i : {12, 19, 23, 30}) EXPECT_EQ(f->t[i]->text(), QString()) << caso << " t" << i;
    f->panequi[0]->hide();
  }
}

TEST_P(Halon, SavingKeepsOneRowPerProvaWithItsInvariantYields) {
  unidade("OS1", "C1", p.tipo);
  qint64 id = 0;
  for (const auto& [a, b, c, sim] : {std::tuple{"95", "95", "95", true}, std::tuple{"95", "95", "94,99", false}}) {
    folha("OS1", "C1", a, b, c);
    f->chk[sim ? 1 : 0]->setChecked(true);  // a choice by hand gives way
    salva();
    if (id == 0) id = f->idensaio;
    EXPECT_EQ(f->idensaio, id) << c;
    EXPECT_EQ(f->chk[0]->isChecked(), sim) << c;
    EXPECT_EQ(db::toFlag(coluna6("satisfatorio", id)), sim) << c;
  }
  EXPECT_EQ(foco(), QStringLiteral("t(0)"));
  f->t[12]->setText(QStringLiteral("C9"));
  f->m[8]->setValor(QStringLiteral("97,5"));
  f->t[6]->setText(QStringLiteral("4,5"));
  f->t[22]->setText(QStringLiteral("2,5"));
  f->Option1[0]->setChecked(true);
  s.chaveensaio = QStringLiteral("CO2");  // another sheet's key does not stop the pressurisation
  salva();
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(testes(), 1);
  EXPECT_EQ(coluna6("NUMERO NO CLIENTE1", id).toString(), QStringLiteral("C9"));
  EXPECT_EQ(coluna6("RENDIMENTO", id).toString(), QStringLiteral(" 97.5"));
  EXPECT_EQ(coluna6("RENDIMENTO2", id).toString(), QStringLiteral(" 94.99"));
  EXPECT_EQ(coluna6("CAPACIDADE CARGA", id).toString(), QStringLiteral("4,5"));
  EXPECT_EQ(coluna6("CAPACIDADE CARGAA", id).toDouble(), 2.5);
  EXPECT_EQ(coluna6("CAPACIDADE CARGAA1", id).toDouble(), 0.0);
  EXPECT_EQ(coluna6("PRESSURIZACAO", id).toString(), QStringLiteral("Indireta"));
}

TEST_P(Halon, ASaveThatCannotBeMadeWritesNothing) {
  for (const auto& [ordem, numero, i] : {std::tuple{"", "", "96"}, std::tuple{"OS1", "", "96"}, std::tuple{"OS1", "C1", "9x"}}) {
    espera(QStringLiteral("Verifique os Campos!"));
    folha(ordem, numero, i, "96", "96");
    f->CommandXPFree1_Click();
  }
  folha("OS1", "C1", "96", "96", "96");
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), tabela());
  h.dialogs().expectQuestion(QStringLiteral("Erro"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->idensaio, 0);

  direitos(p.formulario, false, false);
  espera(QStringLiteral("Você não esta autorizado a gravar!"));
  f->chk[1]->setChecked(true);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(f->chk[1]->isChecked());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(testes(), 0);
}

TEST_P(Halon, TwoStationsSavingOneProvaMakeOneRow) {
  workshop::EnsaioDescarga e;
  e.extintores[0].ordem = QStringLiteral("OS5");
  e.extintores[0].numero = QStringLiteral("C5");
  const workshop::TracosEnsaio& tracos = f->tracos();
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC6"), [&](const db::Connection& c, int) {
    for (int i = 0; i < 5; ++i) workshop::gravaensaio(c, tracos, e);
  }));
  EXPECT_EQ(testes(), 1);
}

TEST_P(Halon, AStoredTestLoadsIntoTheSixtyBoxesItCameFrom) {
  for (int i = 0; i < 33; ++i) f->t[i]->setText(QStringLiteral("T%1").arg(i));
  for (int i : {22, 28, 32}) f->t[i]->setText(QStringLiteral("%1,5").arg(i));
  for (int i = 0; i < 27; ++i) f->m[i]->setValor(QStringLiteral("%1,5").arg(i + 1));
  f->Option2[0]->setChecked(true);
  f->Option2[1]->setChecked(true);
  salva();
  const qint64 id = f->idensaio;
  std::vector<QString> antes;
  for (int i = 0; i < 33; ++i) antes.push_back(f->t[i]->text());
  for (int i = 0; i < 27; ++i) antes.push_back(f->m[i]->valor());
  f->nov_Click();
  for (int i = 0; i < 27; ++i) f->m[i]->setValor(QString());
  f->Text1->setFocus();

  workshop::apontaensaio(*f->enco2, f->tracos(), id);
  f->enco2_MouseDown();
  EXPECT_EQ(f->idensaio, id);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(f->t[i]->text(), antes[size_t(i)]) << "t" << i;
  for (int i = 0; i < 27; ++i) EXPECT_EQ(f->m[i]->valor(), antes[size_t(33 + i)]) << "m" << i;
  EXPECT_TRUE(f->Option2[1]->isChecked());

  // A row all null but its ID: empty boxes, zero results, no stale
  // pressurisation; the Testemunha stored "Indireta" opens its panel.
  bnc6().execute(QStringLiteral("INSERT INTO [%1] (PRESSURIZACAO2) VALUES ('Indireta')").arg(tabela()));
  const qint64 nulo = bnc6().scalar(QStringLiteral("SELECT MAX(ID) FROM [%1]").arg(tabela())).toLongLong();
  workshop::apontaensaio(*f->enco2, f->tracos(), nulo);
  f->enco2_MouseDown();
  EXPECT_EQ(f->idensaio, nulo);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(f->t[i]->text(), QString()) << "t" << i;
  for (int i = 0; i < 27; ++i) EXPECT_EQ(f->m[i]->valor(), QStringLiteral("0")) << "m" << i;
  for (int k : {0, 1}) EXPECT_FALSE(f->Option1[k]->isChecked() || f->Option2[k]->isChecked()) << k;
  EXPECT_TRUE(f->Option1[2]->isChecked());
  EXPECT_TRUE(f->vbc[2]->isVisible());
  EXPECT_EQ(foco(), QStringLiteral("t(30)"));
}

TEST_P(Halon, AYieldReadBackSavesAgainUnchanged) {
  bnc6().execute(QStringLiteral("INSERT INTO [%1] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], RENDIMENTO, RENDIMENTO1, RENDIMENTO2) "
                                "VALUES ('OS1', 'C1', ' 97.5', ' 96', '-3.25')")
                     .arg(tabela()));
  const qint64 id = bnc6().scalar(QStringLiteral("SELECT MAX(ID) FROM [%1]").arg(tabela())).toLongLong();
  workshop::apontaensaio(*f->enco2, f->tracos(), id);
  f->enco2_MouseDown();
  EXPECT_EQ(f->m[8]->valor(), QStringLiteral("97,5"));
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("97,5000"));
  EXPECT_EQ(f->m[26]->text(), QStringLiteral("(3,2500)"));
  salva();
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(coluna6("RENDIMENTO", id).toString(), QStringLiteral(" 97.5"));
  EXPECT_EQ(coluna6("RENDIMENTO1", id).toString(), QStringLiteral(" 96"));
  EXPECT_EQ(coluna6("RENDIMENTO2", id).toString(), QStringLiteral("-3.25"));
}

TEST_P(Halon, PrintAndDeleteActOnTheSheetsOwnTestWhateverAnotherSheetSaved) {
  espera(QStringLiteral("Selecione um lançamento para excluir!"));
  f->exclui_Click();
  common::relatorio().nomerelatorio = QStringLiteral("antigo");
  espera(QStringLiteral("Selecione um Lançamento a Imprimir!"));
  f->imprimi_Click();
  EXPECT_EQ(common::relatorio().nomerelatorio, QString());

  unidade("OS7", "C9", p.tipo);
  folha("OS7", "C9", "96", "97", "98");
  f->t[2]->setText(QStringLiteral("PAT-77"));
  f->t[26]->setText(QStringLiteral("AMP-77"));
  f->m[0]->setValor(QStringLiteral("10000"));
  f->Option1[0]->setChecked(true);
  salva();
  const qint64 id = f->idensaio;

  // The carbon-dioxide sheet saves its own tests meanwhile, up to this ID
  // and beyond.
  direitos("ensaiodesc", true, true);
  s.chaveensaio = QStringLiteral("CO2");
  auto& co2 = static_cast<workshop::ensaiodesc&>(h.open(QStringLiteral("ensaiodesc")));
  for (int i = 0; i <= id; ++i) {
    co2.t[0]->setText(QStringLiteral("CO%1").arg(i));
    co2.t[1]->setText(QStringLiteral("N%1").arg(i));
    for (int k : {8, 17, 26}) co2.m[k]->setValor(QStringLiteral("90"));
    espera(QStringLiteral("Pronto!"));
    co2.CommandXPFree1_Click();
  }
  EXPECT_GT(co2.idensaio, id);
  f->Form_Activate();
  EXPECT_EQ(f->idensaio, id);

  // The search lists this sheet's tests; a print leaves its grid alone.
  f->pesqr_Click();
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 1);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimi_Click();
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 1);
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(p.modelo));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Teste de Descarga"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{%1.ID} = %2").arg(tabela()).arg(id));
  const QString texto = impresso();
  for (const char* valor : {"OS7", "C9", "PAT-77", "AMP-77", "Indireta", "10000", "96", "Satisfatório"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(valor))) << valor << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("CO1")));

  // The delete asks, and takes only this sheet's row by its ID.
  h.dialogs().expectQuestion(QStringLiteral("Confirma?")).answer(ui::vbNo);
  f->exclui_Click();
  EXPECT_EQ(testes(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Confirma?")).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_EQ(testes(), 0);
  EXPECT_EQ(f->idensaio, 0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("OS7"));  // the boxes keep the deleted test
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [FUNCIONAMENTO CO2]")), int(id) + 1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_P(Halon, TheSearchPickFillsTheSheetWithoutOpeningPanels) {
  workshop::EnsaioDescarga e;
  e.extintores[0].ordem = QStringLiteral("OS4");
  e.extintores[0].numero = QStringLiteral("N4");
  e.extintores[1].pressurizacao = QStringLiteral("Indireta");
  e.satisfatorio = true;
  const qint64 id = workshop::gravaensaio(bnc6(), f->tracos(), e);
  f->pesqr_Click();
  EXPECT_TRUE(f->vbAc->isVisible());
  f->DataGrid1->setRow(0);
  f->DataGrid1_DblClick();
  EXPECT_FALSE(f->vbAc->isVisible());
  EXPECT_EQ(f->idensaio, id);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("OS4"));
  EXPECT_TRUE(f->Option1[1]->isChecked());
  EXPECT_FALSE(f->vbc[1]->isVisible());
  EXPECT_TRUE(f->chk[0]->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Folhas, Halon, ::testing::ValuesIn(kFolhas),
                         [](const ::testing::TestParamInfo<Folha>& i) { return std::string(i.param.chave); });

}  // namespace
