// The workshop progress form offscreen: opening from the withdrawal order,
// the two lists by status and period, the rules of the boxes, the order
// load, the seal checks of "Salvar", reopening behind the release password,
// the deletions, the save over what the form loaded and the hand-overs to
// other forms.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/andamento/andamento.h"
#include "workshop/andamento_record.h"
#include "workshop/andamento/andamento_stages.h"
#include "workshop/forms.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

using workshop::andamento;

const QString kOrdem = QStringLiteral("0001324005");
const QString kLegenda = QStringLiteral("Ordem de Serviço");

QDateTime em(int ano, int mes, int dia, int hora = 0, int minuto = 0) {
  return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto));
}

// A form of another area, as far as the progress form hands it something:
// the portal transfer with its two panels, the delivery list.
std::unique_ptr<ui::FormBase> outraarea(const char* nome, bool paineis) {
  auto f = std::make_unique<ui::FormBase>(QString::fromLatin1(nome));
  if (paineis)
    for (const char* p : {"gr", "gr1"}) (new QWidget(f.get()))->setObjectName(QString::fromLatin1(p));
  return f;
}

class Andamento : public testsupport::DbTest {
 protected:
  FormHarness h;
  andamento* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    h.clock().setNow(em(2024, 6, 15, 9, 0));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    security::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("transfer"), [] { return outraarea("transfer", true); });
    ui::forms().registerForm(QStringLiteral("abastec"), [] { return outraarea("abastec", false); });
    ui::forms().registerForm(QStringLiteral("rapida"), [] { return outraarea("rapida", false); });
    testsupport::concede(QStringLiteral("andamento"));
    testsupport::concede(QStringLiteral("ordemretira"));
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("Gerente1"));
    testsupport::umcliente(QStringLiteral("00013"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.empresa = QStringLiteral("ACME PORTAL"); });
    // A client without a portal company: null, which the register's save never leaves.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00014', 'BETA')"));
  }

  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }

  andamento& abre() {
    f = static_cast<andamento*>(&h.open(QStringLiteral("andamento")));
    return *f;
  }

  // An order row with its finishing date and without the progress row the
  // header save would give it: the tests write their own.
  void ordem(const QString& numero, const QVariant& entrada = QVariant(), const QVariant& finalizacao = QVariant(),
             bool segundalinha = false, const QVariant& saida = QVariant(), const QVariant& triagem = QVariant()) {
    bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [DATA ENTRADA], [DATA FINALIZACAO], [producao p1], "
                                  "[DATA SAIDA], TRIAGEM, [DATA RETIRADA]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {numero, entrada, finalizacao, segundalinha, saida, triagem, entrada});
  }
  // A progress row, with the released-by name of the triage to tell it apart.
  void progresso(const QString& numero, const QVariant& finalizacao = QVariant(), const QString& triagem = QString()) {
    bnc4().execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA], [DATA FINALIZACÃO], Triagem) VALUES (?, ?, ?)"),
                   {numero, finalizacao, triagem});
  }
  void carrega(const QString& numero) {
    f->t[0]->setText(numero);
    f->t_LostFocus(0);
  }
  // The first column of every row a grid shows.
  static QStringList primeiras(const ui::DataGrid& g) {
    QStringList l;
    for (int r = 0; r < g.model()->rowCount(); ++r) l << g.model()->index(r, 0).data().toString();
    return l;
  }
  QStringList triagens() {
    db::RecordSet rs = bnc4().query(QStringLiteral("SELECT Triagem FROM ANDAMENTO ORDER BY id"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
  bool vermelho(int i) { return f->t[i]->palette().color(QPalette::Text) == QColor(255, 0, 0); }
  // The answer typed into the release password dialog, left as its Esc does.
  void senha(const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  }
  // t(1) to t(55) that are enabled.
  QList<int> habilitadas() {
    QList<int> l;
    for (int i = 1; i <= 55; ++i)
      if (f->t[i]->isEnabled()) l << i;
    return l;
  }
  static QList<int> todasmenos30() {
    QList<int> l;
    for (int i = 1; i <= 55; ++i)
      if (i != 30) l << i;
    return l;
  }
};

// --- Opening, the stages and closing ------------------------------------------

TEST_F(Andamento, TheWithdrawalOrderHandsItsOrderOverWithEveryStageFilled) {
  ordem(kOrdem, em(2024, 6, 1), QVariant(), false, em(2024, 6, 10), em(2024, 6, 2));
  // Every stage column of the row holds a value of its own: names their
  // column's name, dates day n of July at n:05 (hour n modulo 23 plus one) (the triage's is the order's).
  QStringList colunas{QStringLiteral("[NUMERO RETIRADA]"), QStringLiteral("[DATA ENTREGA]")};
  QVariantList valores{kOrdem, em(2024, 6, 13)};
  int dia = 0;
  for (const workshop::EtapaAndamento& e : workshop::kEtapasAndamento) {
    colunas << QStringLiteral("[%1]").arg(QString::fromUtf8(e.colunanome))
            << QStringLiteral("[%1]").arg(QString::fromUtf8(e.colunadata));
    ++dia;
    valores << QString::fromUtf8(e.colunanome) << em(2024, 7, dia, dia % 23 + 1, 5);
  }
  bnc4().execute(QStringLiteral("INSERT INTO ANDAMENTO (%1) VALUES (%2)")
                     .arg(colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
                 valores);

  auto& ordemretira = static_cast<workshop::ordemretira&>(h.open(QStringLiteral("ordemretira")));
  ordemretira.t[0]->setText(kOrdem);
  ordemretira.agentes_Click();
  f = static_cast<andamento*>(ui::forms().loaded(QStringLiteral("andamento")));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(common::shared().codigoselecionado.isEmpty());
  EXPECT_EQ(f->t[0]->text(), kOrdem);
  EXPECT_EQ(f->t[30]->text(), QStringLiteral("10/06/2024"));
  EXPECT_EQ(f->t[32]->text(), QStringLiteral("01/06/2024"));
  EXPECT_EQ(f->t[31]->text(), QStringLiteral("01/06/2024"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("02/06/2024"));  // the order's TRIAGEM, not the row's
  EXPECT_EQ(f->t[57]->text(), QStringLiteral("13/06/2024"));
  EXPECT_TRUE(f->t[29]->text().isEmpty());
  QSet<int> caixas;
  dia = 0;
  for (const workshop::EtapaAndamento& e : workshop::kEtapasAndamento) {
    ++dia;
    SCOPED_TRACE(e.colunanome);
    EXPECT_EQ(e.caixadata, e.caixanome + 1);
    caixas << e.caixanome << e.caixadata;
    EXPECT_EQ(f->t[e.caixanome]->text(), QString::fromUtf8(e.colunanome));
    if (e.caixadata != 2) {
      EXPECT_EQ(f->t[e.caixadata]->text(), em(2024, 7, dia, dia % 23 + 1, 5).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
      // Every stage date lies after the planned exit; the expedition's is coloured only when left.
      EXPECT_EQ(vermelho(e.caixadata), e.caixadata != 56);
    }
  }
  EXPECT_EQ(caixas.size(), 52);
  EXPECT_FALSE(caixas.contains(29) || caixas.contains(30) || caixas.contains(31) || caixas.contains(32));

  // The opening row reads "Acessou , " under the caption as built; closing writes none.
  f->closeForm();
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral(" Ordem de Serviço")), QStringList{QStringLiteral("Acessou , ")});
  EXPECT_TRUE(testsupport::acoesauditadas(kLegenda).isEmpty());
}

TEST_F(Andamento, OpeningFromTheMenuLoadsNothingAndListsNothing) {
  ordem(kOrdem, em(2024, 6, 1));
  progresso(kOrdem);
  abre();
  EXPECT_EQ(f->windowTitle(), kLegenda);
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_EQ(f->table1->model()->rowCount(), 0);
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 0);
  EXPECT_TRUE(f->Option1[0]->isChecked() && f->Option1[3]->isChecked());
  EXPECT_EQ(f->CO->currentText(), QStringLiteral("Todos"));
  EXPECT_EQ(f->CO1->count(), 8);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

// --- The two lists ------------------------------------------------------------

TEST_F(Andamento, EachListFiltersByStatusAndPeriod) {
  // Today is 15/06/2024: "Ult 7 Dias" starts on 08/06 at 00:00, "Ontem e Hoje" on 14/06.
  progresso(QStringLiteral("O1"));
  progresso(QStringLiteral("C1"), em(2024, 6, 8));
  progresso(QStringLiteral("C2"), em(2024, 6, 7, 23, 59));
  progresso(QStringLiteral("O2"));
  progresso(QStringLiteral("C3"), em(2024, 6, 14, 10));
  ordem(QStringLiteral("R1"), em(2024, 6, 14));
  ordem(QStringLiteral("R2"), em(2024, 5, 1), QVariant(), true);  // the second production line is listed too
  ordem(QStringLiteral("R3"), em(2024, 6, 8), em(2024, 6, 9));
  ordem(QStringLiteral("R4"), em(2024, 6, 7, 23, 59), em(2024, 6, 9));
  abre();

  struct Caso {
    int opcao;  // 0 to 2 the progress list, 3 to 5 the orders list
    const char* periodo;
    const char* linhas;
  } casos[] = {
      {0, "Todos", "O1 O2 C2 C1 C3"}, {0, "Ult 7 Dias", "O1 O2 C1 C3"}, {1, "Todos", "O1 O2"},
      {1, "Ult 7 Dias", "O1 O2"},  // the open rows, whatever the period
      {2, "Todos", "C2 C1 C3"},       {2, "Ult 7 Dias", "C1 C3"},       {2, "Ontem e Hoje", "C3"},
      {3, "Todos", "R1 R3 R4 R2"},    {3, "Ult 7 Dias", "R1 R3 R2"},  // every open order, and the closed ones of the period
      {4, "Todos", "R1 R2"},          {4, "Ult 7 Dias", "R1"},          {5, "Todos", "R3 R4"},
      {5, "Ult 7 Dias", "R3"},        {5, "Ult 30 Dias", "R3 R4"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.opcao << " " << c.periodo);
    const bool andamentos = c.opcao < 3;
    QComboBox* combo = andamentos ? f->CO : f->CO1;
    ui::DataGrid* grade = andamentos ? f->table1 : f->DataGrid1;
    const QStringList esperadas = QString::fromLatin1(c.linhas).split(u' ');
    // By leaving the period combo with the option checked...
    f->Option1[c.opcao]->setChecked(true);
    combo->setCurrentText(QString::fromLatin1(c.periodo));
    f->Option1[andamentos ? 3 : 0]->setChecked(true);  // the other group plays no part
    andamentos ? f->CO_LostFocus() : f->CO1_LostFocus();
    EXPECT_EQ(primeiras(*grade), esperadas);
    EXPECT_EQ(common::shared().etapa, 0);
    // ...and by clicking the option with the period chosen.
    andamentos ? workshop::apontaandamentos(*f->dat, QString()) : workshop::apontaordemprincipal(*f->data1, QString());
    ASSERT_EQ(grade->model()->rowCount(), 0);
    f->Option1_Click(c.opcao);
    EXPECT_EQ(primeiras(*grade), esperadas);
  }
  // The options' clicks reach their lists.
  f->CO->setCurrentIndex(0);
  h.click(QStringLiteral("Option1(1)"));
  EXPECT_EQ(primeiras(*f->table1), (QStringList{QStringLiteral("O1"), QStringLiteral("O2")}));
}

TEST_F(Andamento, PickingAnOrderInTheOrdersGridLoadsItAlone) {
  ordem(kOrdem, em(2024, 6, 1));
  ordem(QStringLiteral("0001324006"), em(2024, 6, 2));
  progresso(kOrdem, QVariant(), QStringLiteral("JOAO"));
  progresso(QStringLiteral("0001324006"));
  abre();
  f->Option1_Click(3);
  ASSERT_EQ(primeiras(*f->DataGrid1).size(), 2);
  f->DataGrid1->setRow(1);
  f->DataGrid1_DblClick();
  EXPECT_EQ(f->t[0]->text(), kOrdem);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("JOAO"));
  EXPECT_EQ(primeiras(*f->DataGrid1), QStringList{kOrdem});
  EXPECT_EQ(primeiras(*f->table1), QStringList{kOrdem});
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
}

// --- The boxes ----------------------------------------------------------------

TEST_F(Andamento, AStageDateNeedsItsNameAndADayAfterThePlannedExitTurnsRed) {
  abre();
  f->t[30]->setText(QStringLiteral("10/06/2024"));
  struct Caso {
    int caixa;
    const char* antes;  // the box before it
    const char* digitado;
    const char* fica;
    int vermelha;  // -1: an erased box keeps the colour its typing gave it
  } casos[] = {
      {4, "", "11/06/2024", "", -1},  // no name for the stage: erased, no message
      {4, "ana", "11/06/2024", "11/06/2024", true},
      {2, "", "110624", "11/06/2024", true},                               // the triage needs no name
      {12, "PEDRO", "10/06/2024 23:00:00", "10/06/2024 23:00:00", false},  // the same day stays black
      {12, "PEDRO", "09/06/2024", "09/06/2024", false},
      {29, "", "12/06/2024", "12/06/2024", true},  // the finalisation date needs no name either
      {57, "", "12/06/2024", "", false},           // the delivery needs the expedition's date
      {57, "11/06/2024", "12/06/2024", "12/06/2024", true},
      {56, "JOSE", "12/06/2024", "12/06/2024", true},
      {32, "", "01/06/2024", "", false},          // the entry needs the withdrawal date
      {1, "", "joão d'arc", "JOÃO DARC", false},  // names in capitals, without quotes
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "t(" << c.caixa << ") " << c.digitado);
    for (int i : {1, 2, 4, 12, 29, 32, 56, 57}) {
      f->t[i]->setText(QStringLiteral("01/01/2024"));  // black, then emptied: emptying keeps the colour
      f->t[i]->clear();
    }
    if (c.caixa != 1) f->t[c.caixa - 1]->setText(QString::fromUtf8(c.antes));
    f->t[c.caixa]->setText(QString::fromUtf8(c.digitado));
    f->t_LostFocus(c.caixa);
    EXPECT_EQ(f->t[c.caixa]->text(), QString::fromUtf8(c.fica));
    if (c.vermelha >= 0) {
      EXPECT_EQ(vermelho(c.caixa), c.vermelha == 1);
    }
  }
  // A date typed that is none is refused by the date routine.
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  f->t[2]->setText(QStringLiteral("31/02/2024"));
  f->t_LostFocus(2);
  EXPECT_TRUE(f->t[2]->text().isEmpty());
  // Without a planned exit no box changes colour.
  f->t[30]->clear();
  f->t[4]->setText(QStringLiteral("01/01/2030"));
  EXPECT_FALSE(vermelho(4));
}

TEST_F(Andamento, EnteringTheFinalisationOrFinalInspectionDateStampsTheMoment) {
  abre();
  h.clock().setNow(QDateTime(QDate(2024, 6, 15), QTime(14, 30, 5)));
  f->t[54]->setText(QStringLiteral("01/01/2020"));
  h.click(QStringLiteral("t(54)"));
  EXPECT_EQ(f->t[54]->text(), QStringLiteral("15/06/2024 14:30:05"));
  h.click(QStringLiteral("t(29)"));
  EXPECT_EQ(f->t[29]->text(), QStringLiteral("15/06/2024 14:30:05"));
  // Leaving t(54) without an inspector's name erased it; the finalisation date stays.
  EXPECT_TRUE(f->t[54]->text().isEmpty());
  h.click(QStringLiteral("t(1)"));
  EXPECT_EQ(f->t[29]->text(), QStringLiteral("15/06/2024 14:30:05"));
}

TEST_F(Andamento, LoadingAnOrderSetsTheBoxesByItsProgress) {
  ordem(kOrdem, em(2024, 6, 1), QVariant(), false, em(2024, 6, 10), em(2024, 6, 2));
  progresso(kOrdem, em(2024, 6, 12, 16, 45), QStringLiteral("JOAO"));
  ordem(QStringLiteral("0001424001"), em(2024, 6, 3), QVariant(), false, em(2024, 6, 20), em(2024, 6, 4));
  progresso(QStringLiteral("0001424001"));
  ordem(QStringLiteral("0001424002"), em(2024, 6, 5), QVariant(), false, em(2024, 6, 21), em(2024, 6, 6));
  abre();

  // Leaving an empty number does nothing.
  f->t[5]->setText(QStringLiteral("KEPT"));
  f->t_LostFocus(0);
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("KEPT"));

  // A finalised order: shown, refused, its stage boxes disabled; its client is on the portal.
  h.dialogs().expectMessage(QStringLiteral("Ordem de Serviço Já Finalizada Impossivel Alterar!"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("0001324005"));
  h.leave();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("JOAO"));
  EXPECT_EQ(f->t[29]->text(), QStringLiteral("12/06/2024 16:45:00"));
  EXPECT_TRUE(habilitadas().isEmpty());
  EXPECT_TRUE(f->t[56]->isEnabled() && f->t[57]->isEnabled() && f->t[0]->isEnabled());
  EXPECT_FALSE(f->CommandXPFree2->isHidden());

  // An open order of a client without a portal account: enabled again, t(30) apart.
  carrega(QStringLiteral("0001424001"));
  EXPECT_TRUE(f->t[29]->text().isEmpty());
  EXPECT_TRUE(f->t[1]->text().isEmpty());
  EXPECT_EQ(habilitadas(), todasmenos30());
  EXPECT_TRUE(f->CommandXPFree2->isHidden());

  // An order without progress shows its number and dates only, the triage's neither.
  carrega(QStringLiteral("0001424002"));
  EXPECT_EQ(f->t[30]->text(), QStringLiteral("21/06/2024"));
  EXPECT_EQ(f->t[32]->text(), QStringLiteral("05/06/2024"));
  EXPECT_TRUE(f->t[2]->text().isEmpty());
  EXPECT_EQ(primeiras(*f->table1), QStringList());

  h.dialogs().expectMessage(QStringLiteral("Ordem de retirada Não encontrada!"));
  carrega(QStringLiteral("0009999999"));
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_TRUE(f->t[30]->text().isEmpty());

  testsupport::concede(QStringLiteral("andamento"), testsupport::Concessao().consultar(false));
  f->Form_Activate();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  carrega(kOrdem);
  EXPECT_EQ(f->t[0]->text(), kOrdem);
  EXPECT_TRUE(f->t[1]->text().isEmpty());
}

// --- The progress grid --------------------------------------------------------

TEST_F(Andamento, DoubleClickingAnOpenProgressRowDeletesItOrLoadsItsOrder) {
  ordem(kOrdem, em(2024, 6, 1));
  progresso(QStringLiteral("0001324001"), em(2024, 6, 2), QStringLiteral("FECHADA"));
  progresso(kOrdem, QVariant(), QStringLiteral("ABERTA"));
  progresso(QStringLiteral("0001324007"), QVariant(), QStringLiteral("OUTRA"));
  abre();
  f->Option1_Click(0);  // the open rows first, by id
  ASSERT_EQ(primeiras(*f->table1), (QStringList{kOrdem, QStringLiteral("0001324007"), QStringLiteral("0001324001")}));

  f->table1->setRow(2);  // a finalised row: nothing
  f->table1_DblClick();
  f->table1->setRow(1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Lançamento!")).answer(ui::vbYes);
  f->table1_DblClick();
  EXPECT_EQ(triagens(), (QStringList{QStringLiteral("FECHADA"), QStringLiteral("ABERTA")}));
  EXPECT_EQ(primeiras(*f->table1), (QStringList{kOrdem, QStringLiteral("0001324001")}));
  EXPECT_TRUE(testsupport::acoesauditadas(kLegenda).isEmpty());

  // Without the delete right the row's order loads, with no question.
  testsupport::concede(QStringLiteral("andamento"), testsupport::Concessao().excluir(false));
  f->Form_Activate();
  f->table1->setRow(0);
  f->table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), kOrdem);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ABERTA"));
  EXPECT_EQ(triagens().size(), 2);
}

// --- Finalisation checks, reopening, deletion ---------------------------------

TEST_F(Andamento, SalvarComparesTheFinalisationDateWithTheLastSealUse) {
  ordem(kOrdem, em(2015, 3, 1));
  progresso(kOrdem);
  const db::Connection& bnc6 = key(QStringLiteral("BNC6"));
  bnc6.execute(
      QStringLiteral("INSERT INTO selos ([numero selo], os, [data uso]) VALUES ('S1', ?, ?), ('S2', ?, ?), ('S3', ?, NULL)"),
      {kOrdem, em(2015, 3, 10, 14, 30), kOrdem, em(2015, 3, 2), kOrdem});
  abre();
  carrega(kOrdem);

  // A finalisation date that is none is refused before the seals are read.
  for (const char* data : {"", "ONTEM"}) {
    h.dialogs().expectMessage(QStringLiteral("A Data da Finalização Não é Uma Data Válida!"));
    f->t[29]->setText(QString::fromLatin1(data));
    f->CommandXPFree1_Click();
  }
  const QString cr(QChar(13));
  for (const char* data : {"09/03/2015", "10/03/2015 14:29:59"}) {
    h.dialogs().expectMessage(
        QStringLiteral("Esta Data Não Pode Ser Utilizada Porque é Inferior a Data de Lancamento Dos Sêlos!!") + cr +
        QStringLiteral("Data do Uso dos Sêlos: 10/03/2015 14:30:00"));
    f->t[29]->setText(QString::fromLatin1(data));
    f->CommandXPFree1_Click();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // On or after the last use the save runs, which leaves the focus in t(0);
  // what it asks is the save's own.
  h.dialogs().setStrict(false);
  h.click(QStringLiteral("t(1)"));
  f->t[29]->setText(QStringLiteral("10/03/2015 14:30:00"));
  const qsizetype antes = h.dialogs().shown().size();
  f->CommandXPFree1_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  for (qsizetype i = antes; i < h.dialogs().shown().size(); ++i)
    EXPECT_FALSE(h.dialogs().shown()[i].text.contains(QStringLiteral("Sêlos"))) << h.dialogs().shown()[i].text.toStdString();
}

TEST_F(Andamento, SalvarAsksTwiceBeforeFinalisingAnOrderWithoutSeals) {
  ordem(kOrdem, em(2015, 3, 1));
  progresso(kOrdem);
  abre();
  carrega(kOrdem);
  h.click(QStringLiteral("t(1)"));  // leaving t(0) loads the order again, clearing the boxes
  f->t[29]->setText(QStringLiteral("09/03/2015"));
  const QString primeira = QStringLiteral("Esta Ordem de Serviço Não tem selos Lançados isto esta correto??");
  h.dialogs().expectQuestion(primeira).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Finalização não pode ser completada!!"));
  f->CommandXPFree1_Click();

  h.dialogs().expectQuestion(primeira).answer(ui::vbYes);
  h.dialogs().expectMessage(
      QStringLiteral("Caso Não Tenha Lançados os Sêlos Ainda, Não continue Esta Finalização, Pois não Será Possivel Lançar "
                     "Selos Com a Ordem de Serviços Finalizada!!"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Finalizar Esta Ordem Mesmo ela Estando Sem Sêlos??")).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));  // the save never ran
  EXPECT_TRUE(db::isNull(bnc4().scalar(QStringLiteral("SELECT [DATA FINALIZACÃO] FROM ANDAMENTO"))));
}

TEST_F(Andamento, TheSaveTakesTheBoxesAsTheyStand) {
  ordem(kOrdem, em(2024, 6, 1));
  progresso(kOrdem);
  abre();
  carrega(kOrdem);
  f->t[3]->setText(QStringLiteral("ANA"));
  f->t[4]->setText(QStringLiteral("12/06/2024"));
  const workshop::CaixasAndamento caixas = f->caixas();
  for (int i = 0; i < workshop::kCaixasDoAndamento; ++i) EXPECT_EQ(caixas[i], f->t[i]->text()) << i;
  EXPECT_EQ(caixas[3], QStringLiteral("ANA"));
  h.click(QStringLiteral("t(5)"));
  f->salv->trigger();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  EXPECT_EQ(primeiras(*f->table1), QStringList{kOrdem});
}

TEST_F(Andamento, AFinalisedOrderOpensAgainOnlyWithTheReleasePassword) {
  ordem(kOrdem, em(2024, 6, 1));
  progresso(kOrdem, em(2024, 6, 12));
  abre();
  // No progress row in hand: nothing at all.
  f->CommandXPFree3_Click();

  h.dialogs().expectMessage(QStringLiteral("Ordem de Serviço Já Finalizada Impossivel Alterar!"));
  carrega(kOrdem);
  ASSERT_TRUE(habilitadas().isEmpty());
  const QString aviso = QStringLiteral("Ordem de Serviço Já Finalizada Para alteração será necessaria a Senha!");
  h.dialogs().expectMessage(aviso);
  senha("gerente2");
  f->CommandXPFree3_Click();
  EXPECT_TRUE(habilitadas().isEmpty());
  h.dialogs().expectMessage(aviso);
  senha("gerente1");
  f->CommandXPFree3_Click();
  EXPECT_EQ(habilitadas(), todasmenos30());
  EXPECT_EQ(f->t[29]->text(), QStringLiteral("12/06/2024"));
  EXPECT_EQ(db::toDate(bnc4().scalar(QStringLiteral("SELECT [DATA FINALIZACÃO] FROM ANDAMENTO"))), QDate(2024, 6, 12));
  EXPECT_EQ(testsupport::acoesauditadas(kLegenda), (QStringList{QStringLiteral("Tentou Alterar Mediante Senha Sem Sucesso "),
                                                                QStringLiteral("Alterou Mediante Senha na Tela")}));
}

TEST_F(Andamento, ExcluirDeletesTheOrdersProgressRowOnly) {
  ordem(kOrdem, em(2024, 6, 1));
  progresso(kOrdem, em(2024, 6, 12), QStringLiteral("PRIMEIRA"));
  progresso(QStringLiteral("0001324009"), QVariant(), QStringLiteral("OUTRA"));
  progresso(QString(), QVariant(), QStringLiteral("SEM NUMERO"));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Ordem de Serviço Já Finalizada Impossivel Alterar!"));
  carrega(kOrdem);

  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->excl_Click();
  EXPECT_EQ(triagens().size(), 3);
  EXPECT_TRUE(testsupport::acoesauditadas(kLegenda).isEmpty());

  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->excl->trigger();
  EXPECT_EQ(triagens(), (QStringList{QStringLiteral("OUTRA"), QStringLiteral("SEM NUMERO")}));
  EXPECT_EQ(testsupport::acoesauditadas(kLegenda), QStringList{QStringLiteral("Excluiu Andamento 0001324005,")});
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_EQ(primeiras(*f->table1), (QStringList{QStringLiteral("0001324009")}));

  // An order without progress: nothing; no delete right: refused.
  f->t[0]->setText(QStringLiteral("0001324008"));
  f->excl_Click();
  testsupport::concede(QStringLiteral("andamento"), testsupport::Concessao().excluir(false));
  f->Form_Activate();
  f->t[0]->setText(kOrdem);
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a excluir!"));
  f->excl_Click();
  EXPECT_EQ(triagens().size(), 2);
}

// --- The save writes what its user changed -----------------------------------

// An open order with a progress row whose stage dates carry their time of
// day, two units and two seals.
class AndamentoCarregado : public Andamento {
 protected:
  void SetUp() override {
    Andamento::SetUp();
    ordem(kOrdem, em(2024, 6, 1), QVariant(), false, em(2024, 6, 10), em(2024, 6, 2, 8, 30));
    bnc4().execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA], Triagem, [Data Triagem], marcacao, "
                                  "[data marcacao], [DATA ENTREGA]) VALUES (?, 'JOAO', ?, 'PEDRO', ?, ?)"),
                   {kOrdem, em(2024, 6, 2, 8, 30), QDateTime(QDate(2024, 6, 3), QTime(10, 15, 30, 250)), em(2024, 6, 13)});
    for (const char* n : {"1", "2"}) {
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE]) VALUES (?, ?)"),
                     {kOrdem, QString::fromLatin1(n)});
      key(QStringLiteral("BNC6"))
          .execute(QStringLiteral("INSERT INTO selos ([numero selo], os, usado) VALUES (?, ?, TRUE)"),
                   {kOrdem + QString::fromLatin1(n), kOrdem});
    }
    abre();
  }

  QVariant andamento(const char* coluna) {
    return bnc4().scalar(QStringLiteral("SELECT [%1] FROM ANDAMENTO").arg(QString::fromUtf8(coluna)));
  }
  QVariant daordem(const char* coluna) {
    return bnc4().scalar(QStringLiteral("SELECT [%1] FROM ORDEM").arg(QString::fromUtf8(coluna)));
  }
  void outraestacao(const QString& sql, const db::Params& p = {}) {
    testregistros::comooutraestacao([&] { bnc4().execute(sql, p); });
  }
  void salva() {
    f->salv->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
};

// Another road of this station (the withdrawal order's dates panel, the
// units' test) writing the delivery, the triage and the finalisation of the
// order, and another station naming a stage's employee, while the form
// holds the order: its save asks nothing, writes the stage its user typed
// and keeps every other value, the stored time of day of the dates its
// boxes show included.
TEST_F(AndamentoCarregado, ASaveKeepsWhatOtherRoadsWroteMeanwhile) {
  carrega(kOrdem);
  ASSERT_EQ(f->t[2]->text(), QStringLiteral("02/06/2024 08:30:00"));
  ASSERT_EQ(f->t[6]->text(), QStringLiteral("03/06/2024 10:15:30"));
  bnc4().execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = ?"), {em(2024, 6, 20)});
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET TRIAGEM = ?, [DATA FINALIZACAO] = ?"), {em(2024, 6, 4, 9), em(2024, 6, 21)});
  outraestacao(QStringLiteral("UPDATE ANDAMENTO SET PINTURA = 'CARLOS'"));
  const QVariant marcacao = andamento("data marcacao");

  f->t[3]->setText(QStringLiteral("ANA"));
  f->t[4]->setText(QStringLiteral("05/06/2024 11:00"));
  salva();
  EXPECT_EQ(andamento("Remocao rotulos").toString(), QStringLiteral("ANA"));
  EXPECT_EQ(db::toDateTime(andamento("Data Remocao")), em(2024, 6, 5, 11));
  EXPECT_EQ(andamento("PINTURA").toString(), QStringLiteral("CARLOS"));
  EXPECT_EQ(db::toDateTime(andamento("DATA ENTREGA")), em(2024, 6, 20));
  EXPECT_EQ(db::toDateTime(andamento("Data Triagem")), em(2024, 6, 2, 8, 30));
  EXPECT_EQ(db::toDateTime(andamento("data marcacao")), db::toDateTime(marcacao));
  EXPECT_EQ(db::toDateTime(daordem("TRIAGEM")), em(2024, 6, 4, 9));
  EXPECT_EQ(db::toDateTime(daordem("DATA FINALIZACAO")), em(2024, 6, 21));  // an open order's box no longer clears it

  // The form holds what it saved: the same road again, and a second save
  // of another stage, still ask nothing.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET TRIAGEM = ?"), {em(2024, 6, 6, 7)});
  bnc4().execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = ?"), {em(2024, 6, 22)});
  f->t[5]->setText(QStringLiteral("BETO"));
  salva();
  EXPECT_EQ(andamento("marcacao").toString(), QStringLiteral("BETO"));
  EXPECT_EQ(db::toDateTime(andamento("DATA ENTREGA")), em(2024, 6, 22));
  EXPECT_EQ(db::toDateTime(daordem("TRIAGEM")), em(2024, 6, 6, 7));
}

// Another station's change to the field the user changed is asked about:
// No shows the order as stored and writes nothing; Yes writes the user's
// value over it, on the progress row and the order alike.
TEST_F(AndamentoCarregado, AFieldAnotherStationChangedTooIsAsked) {
  carrega(kOrdem);
  outraestacao(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = ?"), {em(2024, 6, 20)});
  f->t[57]->setText(QStringLiteral("25/06/2024"));
  f->t[3]->setText(QStringLiteral("ANA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Data Entrega."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  salva();
  EXPECT_EQ(f->t[57]->text(), QStringLiteral("20/06/2024"));
  EXPECT_TRUE(f->t[3]->text().isEmpty());
  EXPECT_EQ(db::toDateTime(andamento("DATA ENTREGA")), em(2024, 6, 20));
  EXPECT_TRUE(db::isNull(andamento("Remocao rotulos")));
  EXPECT_TRUE(db::isNull(daordem("DATA ENTREGA")));

  // The order's triage: the progress row is free, the order is not.
  outraestacao(QStringLiteral("UPDATE ORDEM SET TRIAGEM = ?"), {em(2024, 6, 4, 9)});
  f->t[2]->setText(QStringLiteral("05/06/2024"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Triagem."), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  salva();
  EXPECT_EQ(db::toDateTime(daordem("TRIAGEM")), em(2024, 6, 5));
  EXPECT_EQ(db::toDateTime(andamento("Data Triagem")), em(2024, 6, 5));
  EXPECT_EQ(db::toDateTime(andamento("DATA ENTREGA")), em(2024, 6, 20));
}

// A progress row deleted meanwhile is written again, from every box, only
// when the user says so.
TEST_F(AndamentoCarregado, ARowDeletedMeanwhileIsWrittenAgainOnlyWhenAsked) {
  carrega(kOrdem);
  outraestacao(QStringLiteral("DELETE FROM ANDAMENTO"));
  f->t[3]->setText(QStringLiteral("ANA"));
  const QString excluido = QStringLiteral("Este registro foi excluído por outra estação");
  h.dialogs().expectQuestion(excluido, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  salva();
  EXPECT_EQ(db::toInteger(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO"))), 0);

  h.dialogs().expectQuestion(excluido, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  salva();
  EXPECT_EQ(db::toInteger(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO"))), 1);
  EXPECT_EQ(andamento("Remocao rotulos").toString(), QStringLiteral("ANA"));
  EXPECT_EQ(andamento("Triagem").toString(), QStringLiteral("JOAO"));
  EXPECT_EQ(db::toDateTime(andamento("DATA ENTREGA")), em(2024, 6, 13));
}

// The finalisation reaches the order, its seals and its units only when the
// user enters it: a finalised order opened again and saved with another
// change asks nothing about it and leaves their dates as they stand.
TEST_F(AndamentoCarregado, TheFinalisationIsWrittenOnlyWhenTheUserEntersIt) {
  const QDateTime fim = em(2024, 6, 12, 16, 45);
  bnc4().execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA FINALIZACÃO] = ?"), {fim});
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ?"), {fim});
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [DATA SAIDA] = ?"), {em(2024, 6, 14)});
  const db::Connection& bnc6 = key(QStringLiteral("BNC6"));
  bnc6.execute(QStringLiteral("UPDATE selos SET [data finalizacao] = ?"), {em(2024, 6, 13)});
  const auto datas = [&](const db::Connection& c, const QString& sql) {
    QList<QDateTime> l;
    db::RecordSet rs = c.query(sql);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].toDateTime();
    return l;
  };
  const auto saidas = [&] { return datas(bnc4(), QStringLiteral("SELECT [DATA SAIDA] FROM [NOVA HIDRO]")); };
  const auto selos = [&] { return datas(bnc6, QStringLiteral("SELECT [data finalizacao] FROM selos")); };

  h.dialogs().expectMessage(QStringLiteral("Ordem de Serviço Já Finalizada Impossivel Alterar!"));
  carrega(kOrdem);
  h.dialogs().expectMessage(QStringLiteral("Ordem de Serviço Já Finalizada Para alteração será necessaria a Senha!"));
  senha("gerente1");
  f->CommandXPFree3_Click();
  f->t[3]->setText(QStringLiteral("ANA"));
  salva();
  EXPECT_EQ(andamento("Remocao rotulos").toString(), QStringLiteral("ANA"));
  EXPECT_EQ(db::toDateTime(daordem("DATA FINALIZACAO")), fim);
  EXPECT_EQ(saidas(), QList<QDateTime>(2, em(2024, 6, 14)));
  EXPECT_EQ(selos(), QList<QDateTime>(2, em(2024, 6, 13)));

  const QDateTime nova = em(2024, 6, 15, 10);
  f->t[29]->setText(QStringLiteral("15/06/2024 10:00"));
  h.dialogs().expectQuestion(QStringLiteral("Confirme?? Apos confirmação Ordem não poderá ser alterada!")).answer(ui::vbYes);
  salva();
  EXPECT_EQ(db::toDateTime(andamento("DATA FINALIZACÃO")), nova);
  EXPECT_EQ(db::toDateTime(daordem("DATA FINALIZACAO")), nova);
  EXPECT_EQ(saidas(), QList<QDateTime>(2, nova));
  EXPECT_EQ(selos(), QList<QDateTime>(2, nova));
}

TEST_F(Andamento, TheTransferAndTheDeliveryListOpenModally) {
  ordem(kOrdem, em(2024, 6, 1));
  progresso(kOrdem);
  abre();
  carrega(kOrdem);
  ASSERT_FALSE(f->CommandXPFree2->isHidden());
  h.dialogs().expectModal(QStringLiteral("transfer")).then([](ui::FormBase& t) {
    EXPECT_EQ(common::shared().codigoselecionado, kOrdem);
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("gr"))->isHidden());
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("gr1"))->isHidden());
  });
  h.click(QStringLiteral("CommandXPFree2"));
  h.dialogs().expectModal(QStringLiteral("abastec"));
  h.click(QStringLiteral("CommandXPFree4"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
