// The withdrawal order form offscreen: the hand-over at its first
// activation, leaving the order box, the board and its dates panel, the
// header save, deletion and its closing.

#include "workshop/ordemretira/ordemretira.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "support/form_harness.h"
#include "support/real_display.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/forms.h"
#include "workshop/order_record.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

class Ordem : public testsupport::DbTest {
 protected:
  FormHarness h;
  workshop::ordemretira* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    h.clock().setNow(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    // The quick search belongs to the main window's area: a test plays its part.
    ui::forms().registerForm(QStringLiteral("rapida"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("rapida")); });
    testsupport::concede(QStringLiteral("ordemretira"));
    testsupport::umcliente(QStringLiteral("00013"), QStringLiteral("ACME"));
    testsupport::ultimoorcamentodocliente(QStringLiteral("00013"), QStringLiteral("24"), QStringLiteral("004"));
  }
  workshop::ordemretira& abre() {
    f = static_cast<workshop::ordemretira*>(&h.open(QStringLiteral("ordemretira")));
    return *f;
  }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  QString texto(int i) { return f->t[i]->text(); }
};

TEST_F(Ordem, TheFirstActivationTakesTheOrderHandedOverOnce) {
  common::shared().codigoselecionado = QStringLiteral("0001324005");
  abre();
  EXPECT_EQ(texto(0), QStringLiteral("0001324005"));
  EXPECT_EQ(texto(4), QStringLiteral("00013"));
  EXPECT_TRUE(common::shared().codigoselecionado.isEmpty());
  common::shared().codigoselecionado = QStringLiteral("0009924001");
  f->Form_Activate();
  EXPECT_EQ(texto(0), QStringLiteral("0001324005"));
  EXPECT_TRUE(security::direitos().podegravar);
  // "Lançar Aquisição de Selos" opens the seal purchase over the order.
  h.dialogs().expectModal(QStringLiteral("selos"));
  f->aquir_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f->closeForm();
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Ordem de Retirada")),
            (QStringList{QStringLiteral("Acessou "), QStringLiteral("Saiu ")}));
}

TEST_F(Ordem, LeavingTheOrderBoxStartsANewOrderOrLoadsOne) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("0001324005"));
  h.leave();
  EXPECT_EQ(texto(0), QStringLiteral("0001324005"));
  EXPECT_EQ(texto(4), QStringLiteral("00013"));
  EXPECT_FALSE(f->t[4]->isEnabled());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));

  // Saved from the header, then found again.
  f->t[3]->setText(QStringLiteral("01/06/2024"));
  f->salvarc_Click();
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [producao p1] = FALSE")).toInt(), 1);
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO")).toInt(), 1);
  f->t[3]->clear();
  f->t[0]->setText(QStringLiteral("0001324005"));
  f->t_LostFocus(0);
  EXPECT_EQ(texto(3), QStringLiteral("01/06/2024"));
  EXPECT_EQ(texto(5), QStringLiteral("ACME"));

  const std::pair<const char*, const char*> recusas[] = {
      {"00013240051", "A partir da Décima Posição Não São Permitidos Números SOMENTE LETRAS!!"},
      {"0001324005AB", "O Tamanho Maximo São 11 Digitos (10 numeros e uma Letra)!!"},
  };
  for (const auto& [numero, mensagem] : recusas) {
    h.dialogs().expectMessage(QString::fromUtf8(mensagem));
    f->t[0]->setText(QString::fromLatin1(numero));
    f->t_LostFocus(0);
  }
  // A number the identification of the units cannot read, and letters
  // where a client code has digits: refused with the expected form, the
  // text kept and the client box untouched.
  const QString cliente = texto(4);
  for (const char* numero : {"0000101", "000132400", "00013A4005", "VAN01"}) {
    h.dialogs().expectMessage(workshop::numeroinvalido());
    f->t[0]->setText(QString::fromLatin1(numero));
    f->t_LostFocus(0);
    EXPECT_EQ(texto(0), QString::fromLatin1(numero));
    EXPECT_EQ(texto(4), cliente) << numero;
  }
  // A code of no client goes back to the box; a registered client without
  // orders is no dead end: his first order of the year is begun.
  h.dialogs().expectMessage(QStringLiteral("Não Há Ordens Para Este Cliente!"));
  f->t[0]->setText(QStringLiteral("00098"));
  f->t_LostFocus(0);
  EXPECT_EQ(texto(0), QStringLiteral("00098"));
  testsupport::umcliente(QStringLiteral("00099"), QStringLiteral("BETA"));
  h.dialogs().expectMessage(QStringLiteral("Não Há Ordens Para Este Cliente!"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("00099"));
  h.leave();
  EXPECT_EQ(texto(5), QStringLiteral("BETA"));
  const QString ano = QStringLiteral("%1").arg(ui::clock().today().year() % 100, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(texto(0), QStringLiteral("00099") + ano + QStringLiteral("001"));
  EXPECT_EQ(texto(4), QStringLiteral("00099"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  // A date refused on the new order keeps the client's name.
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  h.type(QStringLiteral("t(3)"), QStringLiteral("99AB99"));
  h.leave();
  EXPECT_EQ(texto(5), QStringLiteral("BETA"));
  // A client's code with his orders lists them; the new order keeps the client's name.
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
  f->t[0]->setText(QStringLiteral("0001324006"));
  f->t_LostFocus(0);
  EXPECT_EQ(texto(5), QStringLiteral("ACME"));
}

// Both stations proposed 0001324005; the other saved it first: this one's
// order is kept under the next free number and the user is told; later
// saves write it in place, and a change from another station is asked about.
TEST_F(Ordem, ANewOrderWhoseNumberWasSavedMeanwhileTakesTheNextAndSaysSo) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("0001324005"));
  h.leave();
  testsupport::umaordem(QStringLiteral("0001324005"), QStringLiteral("00013"),
                        [](workshop::CabecalhoOrdem& c) { c.veiculo = QStringLiteral("MOTO2"); });
  f->t[1]->setText(QStringLiteral("CAMINHAO1"));
  f->t[2]->setText(QStringLiteral("AAA1111"));
  h.dialogs().expectMessage(QStringLiteral("A Ordem 0001324005 acaba de ser gravada por outra estação.\rEsta Ordem foi gravada "
                                           "com o número 0001324006."));
  f->salvarc_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(texto(0), QStringLiteral("0001324006"));
  auto veiculo = [&](const char* numero) {
    return db::toText(bnc4().scalar(QStringLiteral("SELECT VEICULO FROM ORDEM WHERE [NUMERO RETIRADA] = ?"),
                                    {QString::fromLatin1(numero)}));
  };
  EXPECT_EQ(veiculo("0001324005"), QStringLiteral("MOTO2"));
  EXPECT_EQ(veiculo("0001324006"), QStringLiteral("CAMINHAO1"));
  f->t[1]->setText(QStringLiteral("CAMINHAO2"));
  f->salvarc_Click();
  EXPECT_EQ(veiculo("0001324006"), QStringLiteral("CAMINHAO2"));
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 2);
  // Another field changed on another station since: kept, the save silent.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET CHAPA = 'OUTRA' WHERE [NUMERO RETIRADA] = '0001324006'"));
  f->t[1]->setText(QStringLiteral("CAMINHAO3"));
  f->salvarc_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(veiculo("0001324006"), QStringLiteral("CAMINHAO3"));
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT CHAPA FROM ORDEM WHERE [NUMERO RETIRADA] = '0001324006'")).toString(),
            QStringLiteral("OUTRA"));
  // The fields the user changed: asked, naming them as the form's labels
  // do, and Cancel writes nothing.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET VEICULO = 'MOTO9', CHAPA = 'XYZ9', [DATA RETIRADA] = ? WHERE [NUMERO RETIRADA] = "
                                "'0001324006'"),
                 {QDateTime(QDate(2024, 6, 1), QTime())});
  f->t[1]->setText(QStringLiteral("CAMINHAO4"));
  f->t[2]->setText(QStringLiteral("ABC1234"));
  f->t[7]->setText(QStringLiteral("02/06/2024"));
  h.dialogs().expectQuestion(QStringLiteral("Este registro foi alterado por outra estação"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbCancel);
  f->salvarc_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QString pergunta = h.dialogs().shown().last().text;
  for (const char* rotulo : {"Veículo", "Placa", "Data Retirada"})
    EXPECT_TRUE(pergunta.contains(QString::fromUtf8(rotulo))) << rotulo << " in " << pergunta.toStdString();
  for (const char* coluna : {"VEICULO", "CHAPA", "DATA RETIRADA", "..:"})
    EXPECT_FALSE(pergunta.contains(QString::fromUtf8(coluna))) << coluna << " in " << pergunta.toStdString();
  EXPECT_EQ(veiculo("0001324006"), QStringLiteral("MOTO9"));
}

// A client's quotes and withdrawal orders share its counter: a new order
// on one station is proposed after the client's last quote and saved under
// that number without a word, and moves the counter on so the next quote
// does not take it. When a document of this station takes the number on
// screen before the save, the order takes the next and the message says
// which document took it, never another station.
TEST_F(Ordem, ANewOrderIsNumberedFromTheCounterItSharesWithTheClientsQuotes) {
  const auto contador = [this] {
    const auto c = registers::leultimosorcamentos(key(QStringLiteral("BNC")), QStringLiteral("00013"));
    return c ? c->ano.value_or(QString()) + u'/' + c->numero.value_or(QString()) : QString();
  };
  abre();
  // The fixture's client: its last quote 0001324004, no order.
  h.dialogs().expectMessage(QStringLiteral("Não Há Ordens Para Este Cliente!"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("00013"));
  h.leave();
  EXPECT_EQ(texto(0), QStringLiteral("0001324005"));
  f->salvarc_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '0001324005'")).toInt(), 1);
  EXPECT_EQ(contador(), QStringLiteral("24/005"));

  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  const auto semnome = qScopeGuard([] { db::connections().setWriter(QString()); });
  testsupport::umcliente(QStringLiteral("00099"), QStringLiteral("BETA"));
  const struct {
    const char* numero;  // on screen
    std::function<void()> outraestrada;
    const char* mensagem;
  } casos[] = {
      {"0009924001", [] { testsupport::umorcamento(QStringLiteral("0009924001")); },
       "O número 0009924001 já foi dado a um Orçamento deste cliente.\rEsta Ordem foi gravada com o número 0009924002."},
      {"0009924003", [] { testsupport::umaordem(QStringLiteral("0009924003"), QStringLiteral("00099")); },
       "A Ordem 0009924003 acaba de ser gravada por esta estação.\rEsta Ordem foi gravada com o número 0009924004."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
    h.type(QStringLiteral("t(0)"), QString::fromLatin1(c.numero));
    h.leave();
    c.outraestrada();
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->salvarc_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(texto(0), QStringLiteral("0009924004"));
  for (const ui::ShownDialog& m : h.dialogs().shown())
    EXPECT_FALSE(m.text.contains(QStringLiteral("outra estação"))) << m.text.toStdString();
}

// A number typed for a new order is the order's while no document holds
// it: the number of an order deleted on this form, and one the client's
// counter passed (its last quote 004) that no document took, are saved as
// typed without a word; the counter stays where it was.
TEST_F(Ordem, ANewOrderTypedUnderANumberNoDocumentHoldsIsSavedUnderIt) {
  testsupport::umaordem(QStringLiteral("0001324002"), QStringLiteral("00013"));
  abre();
  f->t[0]->setText(QStringLiteral("0001324002"));
  f->t_LostFocus(0);
  h.dialogs().expectQuestion(QStringLiteral("Você tem Certeza que Deseja Excluir Esta O.R?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->exclui_Click();
  ASSERT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 0);
  for (const char* numero : {"0001324002", "0001324003"}) {
    SCOPED_TRACE(numero);
    h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
    h.type(QStringLiteral("t(0)"), QString::fromLatin1(numero));
    h.leave();
    const QString veiculo = QStringLiteral("CARRO ") + QString::fromLatin1(numero).right(3);
    f->t[1]->setText(veiculo);
    f->salvarc_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(texto(0), QString::fromLatin1(numero));
    EXPECT_EQ(db::toText(bnc4().scalar(QStringLiteral("SELECT VEICULO FROM ORDEM WHERE [NUMERO RETIRADA] = ?"),
                                       {QString::fromLatin1(numero)})),
              veiculo);
  }
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 2);
  const auto c = registers::leultimosorcamentos(key(QStringLiteral("BNC")), QStringLiteral("00013"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ano.value_or(QString()) + u'/' + c->numero.value_or(QString()), QStringLiteral("24/004"));
}

// Order B put in the number box over order A without its load (the
// board's double click, its focus on the grid) is not written with A's
// boxes by the header's save: asked, "Não" writes nothing, and B keeps
// what it has, the seals distributed to it meanwhile too. Typed over A and
// saved by F2, B is loaded first, as leaving the box would, and saved as
// it is stored.
TEST_F(Ordem, OrderBPutInTheBoxOverOrderAIsLoadedOrAskedBeforeItsSave) {
  const QString a = QStringLiteral("0001324001"), b = QStringLiteral("0001324002");
  testsupport::umaordem(a, QStringLiteral("00013"), [](workshop::CabecalhoOrdem& c) {
    c.emissao = QStringLiteral("01/06/2024");
    c.observacao = QStringLiteral("DE A");
    c.retiradopor = QStringLiteral("JOSE");
  });
  testsupport::umaordem(b, QStringLiteral("00013"), [](workshop::CabecalhoOrdem& c) {
    c.emissao = QStringLiteral("02/06/2024");
    c.observacao = QStringLiteral("DE B");
    c.retiradopor = QStringLiteral("MARIA");
  });
  const auto deb = [&] {
    const db::RecordSet r = bnc4().query(
        QStringLiteral("SELECT OBSERVACAO, [RETIRADO POR], [SELO INICIAL], [DATA EMISSAO] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"),
        {b});
    QStringList l;
    for (int i = 0; i < 4; ++i) l << db::toText(r.valueAt(0, i));
    return l.join(u'|');
  };
  abre();
  f->t[0]->setText(a);
  f->t_LostFocus(0);
  ASSERT_EQ(texto(8), QStringLiteral("DE A"));
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [SELO INICIAL] = 'S9' WHERE [NUMERO RETIRADA] = ?"), {b});
  const QString guardada = deb();

  f->verad_Click();
  const QAbstractItemModel* g = f->MSFlexGrid1->model();
  int linha = 1;
  while (linha < g->rowCount() && g->index(linha, 1).data().toString() != b) ++linha;
  ASSERT_LT(linha, g->rowCount());
  f->MSFlexGrid1->setFocus();
  f->MSFlexGrid1->setCurrentIndex(g->index(linha, 1));
  f->MSFlexGrid1_DblClick();
  ASSERT_EQ(texto(0), b);
  EXPECT_EQ(texto(8), QStringLiteral("DE A"));  // the header still shows A
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.click(QStringLiteral("salvarc"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(deb(), guardada);

  // Typed over A and saved by its shortcut.
  f->t[0]->setText(a);
  f->t_LostFocus(0);
  ASSERT_EQ(texto(8), QStringLiteral("DE A"));
  f->t[0]->setFocus();
  f->t[0]->selectAll();
  QTest::keyClicks(f->t[0], b);
  h.pressKey(Qt::Key_F2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(texto(8), QStringLiteral("DE B"));
  EXPECT_EQ(deb(), guardada);
}

TEST_F(Ordem, TheBoardIsColouredByStageAndItsPanelSavesInOneGo) {
  testsupport::umaordem(QStringLiteral("0001324001"), {}, [](workshop::CabecalhoOrdem& c) {
    c.numeroordem = QStringLiteral("1");
    c.emissao = QStringLiteral("01/06/2024");
  });
  testsupport::umaordem(QStringLiteral("0001324002"), {}, [](workshop::CabecalhoOrdem& c) {
    c.numeroordem = QStringLiteral("2");
    c.emissao = QStringLiteral("02/06/2024");
    c.dataretirada = QStringLiteral("03/06/2024");
  });
  // An order of no line (producao p1 null), as older versions left it.
  bnc4().execute(
      QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [NUMERO ORDEM], [DATA EMISSAO], TRIAGEM, [DATA ENTREGA]) VALUES "
                     "('0001324003', '3', '2024-06-02 00:00:00', '2024-06-04 00:00:00', '2024-06-05 00:00:00')"));
  abre();
  f->verad_Click();
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  const QAbstractItemModel* g = f->MSFlexGrid1->model();
  ASSERT_EQ(g->rowCount(), 5);
  EXPECT_EQ(g->columnCount(), 15);
  EXPECT_EQ(g->index(0, 0).data().toString(), QStringLiteral("Ordem Produção"));
  EXPECT_EQ(g->index(1, 1).data().toString(), QStringLiteral("0001324003"));
  const char* cores[] = {"#c0c0ff", "#ffc0c0", "#ff8080"};
  for (int linha = 1; linha <= 3; ++linha)
    EXPECT_EQ(g->index(linha, 1).data(Qt::BackgroundRole).value<QColor>().name().toStdString(), cores[linha - 1]) << linha;

  // A double click fills the dates panel; a date that is no date fails the
  // save, which writes nothing and keeps the panel open.
  f->MSFlexGrid1->setCurrentIndex(g->index(2, 1));
  f->MSFlexGrid1_DblClick();
  EXPECT_EQ(texto(25), QStringLiteral("0001324002"));
  EXPECT_EQ(texto(0), QStringLiteral("0001324002"));
  EXPECT_EQ(texto(31), QStringLiteral("03/06/2024"));
  EXPECT_TRUE(f->vbActiveContainer3->isVisible());
  f->t[34]->setText(QStringLiteral("99/99/2024"));
  h.dialogs().expectQuestion(QStringLiteral("Erro -2147217900 na linha 310 - Data inválida: 99/99/2024")).answer(ui::vbOK);
  f->CommandXPFree9_Click();
  EXPECT_TRUE(f->vbActiveContainer3->isVisible());
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM OPRODUCAO")).toInt(), 0);
  f->t[34]->setText(QStringLiteral("20/06/2024"));
  f->CommandXPFree9_Click();
  EXPECT_FALSE(f->vbActiveContainer3->isVisible());
  EXPECT_EQ(db::toDate(bnc4().scalar(QStringLiteral("SELECT [DATA SAIDA] FROM ORDEM WHERE [NUMERO RETIRADA] = '0001324002'"))),
            QDate(2024, 6, 20));
}

// The dates panel writes what its user changed of the order it shows:
// another station's date, the progress form's finishing date and the
// manifest's delivery date written meanwhile stay, and a triage time of
// day the box shows as a day is kept; the header's save after it asks
// nothing and keeps the panel's fields; the same field changed meanwhile
// is asked about, naming this station when one of its roads changed it.
TEST_F(Ordem, TheDatesPanelWritesOnlyWhatItsUserChanged) {
  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  const auto semnome = qScopeGuard([] { db::connections().setWriter(QString()); });
  const QString numero = QStringLiteral("0001324002");
  testsupport::umaordem(numero, QStringLiteral("00013"), [](workshop::CabecalhoOrdem& c) {
    c.emissao = QStringLiteral("01/06/2024");
    c.retiradopor = QStringLiteral("JOSE");
    c.saida = QStringLiteral("20/06/2024");
    c.entrega = QStringLiteral("25/06/2024");
  });
  const auto escreve = [&](const char* coluna, const QVariant& valor) {
    bnc4().execute(QStringLiteral("UPDATE ORDEM SET [%1] = ? WHERE [NUMERO RETIRADA] = ?").arg(QString::fromUtf8(coluna)),
                   {valor, numero});
  };
  const auto momento = [](int dia, int hora = 0) { return QDateTime(QDate(2024, 6, dia), QTime(hora, 30 * (hora > 0))); };
  const auto quando = [&](int dia, int hora = 0) { return momento(dia, hora).toString(Qt::ISODate); };
  escreve("TRIAGEM", momento(4, 14));
  escreve("DATA FINALIZACAO", momento(10));
  escreve("DATA APROVACAO", momento(8));
  const auto coluna = [&](const char* nome) {
    return bnc4().scalar(QStringLiteral("SELECT [%1] FROM ORDEM WHERE [NUMERO RETIRADA] = ?").arg(QString::fromUtf8(nome)),
                         {numero});
  };
  const auto data = [&](const char* nome) { return db::toDateTime(coluna(nome)).toString(Qt::ISODate); };
  const auto entregaandamento = [&] {
    return db::toDateTime(
               bnc4().scalar(QStringLiteral("SELECT [DATA ENTREGA] FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero}))
        .toString(Qt::ISODate);
  };
  abre();
  f->t[0]->setText(numero);
  f->t_LostFocus(0);  // the form holds the order
  const auto abrepainel = [&] {
    f->verad_Click();
    f->MSFlexGrid1->setCurrentIndex(f->MSFlexGrid1->model()->index(1, 1));
    f->MSFlexGrid1_DblClick();
    ASSERT_EQ(texto(25), numero);
  };
  abrepainel();
  EXPECT_EQ(texto(33), QStringLiteral("04/06/2024"));
  EXPECT_EQ(texto(35), QStringLiteral("10/06/2024"));

  testregistros::comooutraestacao([&] { escreve("DATA APROVACAO", momento(9)); });
  escreve("DATA FINALIZACAO", momento(12));  // the progress form, on this station
  bnc4().execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = ? WHERE [NUMERO RETIRADA] = ?"), {momento(28), numero});
  f->t[37]->setText(QStringLiteral("MARIA"));
  f->t[34]->setText(QStringLiteral("21/06/2024"));
  f->CommandXPFree9_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->vbActiveContainer3->isVisible());
  EXPECT_EQ(db::toText(coluna("RETIRADO POR")), QStringLiteral("MARIA"));
  EXPECT_EQ(data("DATA SAIDA"), quando(21));
  EXPECT_EQ(data("DATA APROVACAO"), quando(9));
  EXPECT_EQ(data("DATA FINALIZACAO"), quando(12));
  EXPECT_EQ(data("TRIAGEM"), quando(4, 14));
  EXPECT_EQ(entregaandamento(), quando(28));

  // The header still shows the order as it loaded it: its save of the
  // vehicle is silent and leaves what the panel wrote, and the triage time.
  f->t[1]->setText(QStringLiteral("CAMINHAO1"));
  f->salvarc_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(coluna("VEICULO")), QStringLiteral("CAMINHAO1"));
  EXPECT_EQ(db::toText(coluna("RETIRADO POR")), QStringLiteral("MARIA"));
  EXPECT_EQ(data("DATA SAIDA"), quando(21));
  EXPECT_EQ(data("TRIAGEM"), quando(4, 14));

  // The same field: asked; No shows it as stored and writes nothing.
  abrepainel();
  testregistros::comooutraestacao([&] { escreve("DATA SAIDA", momento(22)); });
  f->t[34]->setText(QStringLiteral("23/06/2024"));
  f->t[37]->setText(QStringLiteral("PAULO"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: DATA SAIDA."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree9_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->vbActiveContainer3->isVisible());
  EXPECT_EQ(texto(34), QStringLiteral("22/06/2024"));
  EXPECT_EQ(texto(37), QStringLiteral("MARIA"));
  EXPECT_EQ(db::toText(coluna("RETIRADO POR")), QStringLiteral("MARIA"));
  // Changed by this station's progress form: said so; Cancel keeps the panel as typed.
  escreve("DATA FINALIZACAO", momento(13));
  f->t[35]->setText(QStringLiteral("14/06/2024"));
  h.dialogs().expectQuestion(QStringLiteral("esta estação"), ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  f->CommandXPFree9_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(texto(35), QStringLiteral("14/06/2024"));
  EXPECT_EQ(data("DATA FINALIZACAO"), quando(13));
  // Changing the delivery box writes the progress row's too.
  f->t[35]->setText(QStringLiteral("13/06/2024"));
  f->t[39]->setText(QStringLiteral("30/06/2024"));
  f->CommandXPFree9_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(data("DATA ENTREGA"), quando(30));
  EXPECT_EQ(entregaandamento(), quando(30));
  EXPECT_EQ(data("DATA FINALIZACAO"), quando(13));
}

TEST_F(Ordem, OrdersWithIdentifiedEquipmentAreNotDeleted) {
  testsupport::umaordem(QStringLiteral("0001324005"));
  bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA]) VALUES ('0001324005')"));
  abre();
  f->t[0]->setText(QStringLiteral("0001324005"));
  f->t_LostFocus(0);
  h.dialogs().expectMessage(QStringLiteral("Sinto Muito!! Mas Esta Retirada Já Foi Confirmada E Não Pode Ser Excluida!"));
  h.dialogs().expectMessage(
      QStringLiteral("Para Exclui-la Vá até a Identificação dos Equipamentos e exclua todos os Equipamentos!"));
  f->exclui_Click();
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 1);

  // A unit identified while the questions are open (another station's
  // sheet) stops the deletion as well, and nothing is audited.
  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
  h.dialogs().expectQuestion(QStringLiteral("Você tem Certeza que Deseja Excluir Esta O.R?")).answer(ui::vbYes);
  h.dialogs()
      .expectQuestion(QStringLiteral("Confirme?"))
      .whenShown([&] { bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA]) VALUES ('0001324005')")); })
      .answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Sinto Muito!! Mas Esta Retirada Já Foi Confirmada E Não Pode Ser Excluida!"));
  h.dialogs().expectMessage(
      QStringLiteral("Para Exclui-la Vá até a Identificação dos Equipamentos e exclua todos os Equipamentos!"));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 1);
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")).toInt(), 1);
  EXPECT_FALSE(
      testsupport::acoesauditadas(QStringLiteral("Ordem de Retirada")).contains(QStringLiteral("Excluiu : 0001324005, ")));

  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
  h.dialogs().expectQuestion(QStringLiteral("Você tem Certeza que Deseja Excluir Esta O.R?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 0);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Ordem de Retirada")).last(), QStringLiteral("Excluiu : 0001324005, "));
}

TEST_F(Ordem, SealsMustBeRegisteredAndUndamaged) {
  key(QStringLiteral("BNC6"))
      .execute(QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado) VALUES ('A1', TRUE, FALSE), "
                              "('A2', FALSE, TRUE)"));
  abre();
  const std::pair<const char*, const char*> casos[] = {{"a1", "A1"}, {"A2", ""}, {"A3", ""}};
  for (const auto& [digitado, fica] : casos) {
    for (int campo : {9, 10}) {
      if (!*fica) h.dialogs().expectMessage(QStringLiteral("Selo Não Esta Cadastrado no Sistema Impossivel Continuar!"));
      f->t[campo]->setText(QString::fromLatin1(digitado));
      f->t_LostFocus(campo);
      EXPECT_EQ(texto(campo), QString::fromLatin1(fica)) << digitado;
    }
  }
}

TEST_F(Ordem, TheHandOverAsksWhenTheOrderHasNoExpectedExit) {
  testsupport::umaordem(QStringLiteral("0001324005"));
  abre();
  f->t[0]->setText(QStringLiteral("0001324005"));
  f->t_LostFocus(0);
  const QString cr(QChar(13));
  h.dialogs()
      .expectQuestion(QStringLiteral("Esta Ordem de Retirada Não Possui ") + cr +
                      QStringLiteral("Data da Previsão de Saída Digitada") + cr + QStringLiteral("Deseja Continuar Assim Mesmo?"))
      .answer(ui::vbNo);
  f->relteste_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("identifica")), nullptr);
  EXPECT_TRUE(common::shared().ordemidentificacao.isEmpty());
}

TEST_F(Ordem, TheOrderIsHandedToTheFormsItGoesOnTo) {
  testsupport::umaordem(QStringLiteral("0001324005"), QStringLiteral("00013"));
  // The hose tests close at once without a hose service.
  testsupport::umservico(QStringLiteral("20001"), QStringLiteral("MANG"),
                         [](registers::FichaServico& s) { s.tipo = QStringLiteral("MG"); });
  abre();
  f->t[0]->setText(QStringLiteral("0001324005"));
  f->t_LostFocus(0);
  auto caixa = [](const char* form, const char* nome) {
    return ui::forms().get(QString::fromLatin1(form))->findChild<QLineEdit*>(QString::fromLatin1(nome))->text();
  };
  f->agentes_Click();
  EXPECT_EQ(caixa("andamento", "t(0)"), QStringLiteral("0001324005"));
  f->CommandXPFree12_Click();
  ui::forms().get(QStringLiteral("nr23"))->Form_Activate();  // it takes the order when it becomes active
  EXPECT_EQ(caixa("nr23", "T(0)"), QStringLiteral("0001324005"));
  f->lantesteman_Click();
  EXPECT_EQ(caixa("testemangueiras", "t(0)"), QStringLiteral("0001324005"));
  f->lancempres_Click();
  EXPECT_EQ(caixa("emprestimo", "t(1)"), QStringLiteral("0001324005"));
  EXPECT_EQ(caixa("emprestimo", "t(3)"), QStringLiteral("00013"));
  EXPECT_TRUE(common::shared().codigoselecionado.isEmpty());

  // Back on the order (its rights again), the grid deletion: two questions,
  // no audit row, the header kept.
  f->Form_Activate();
  f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Esta Ordem?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DataGrid1_DblClick();
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 0);
  EXPECT_EQ(texto(0), QStringLiteral("0001324005"));
  EXPECT_FALSE(
      testsupport::acoesauditadas(QStringLiteral("Ordem de Retirada")).contains(QStringLiteral("Excluiu : 0001324005, ")));
}

TEST_F(Ordem, ItemsAreWrittenAtOnceAndDeletedAfterTwoYeses) {
  abre();
  f->t[0]->setText(QStringLiteral("0001324005"));
  f->t[4]->setText(QStringLiteral("00013"));
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));  // t(0) left for t(27)
  h.dialogs().expectMessage(QStringLiteral("Por Favor Coloque o Código"));
  f->CommandXPFree1_Click();
  f->t[27]->setText(QStringLiteral("10001"));
  f->t[28]->setText(QStringLiteral("EXTINTOR"));
  f->M[0]->setText(QStringLiteral("2"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ITENS WHERE [NUMERO RETIRADA] = '0001324005'")).toInt(), 1);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("0"));
  EXPECT_TRUE(texto(27).isEmpty());
  ASSERT_EQ(f->tab1->model()->rowCount(), 1);

  f->tab1->setCurrentIndex(f->tab1->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Itém?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->tab1_DblClick();
  EXPECT_EQ(texto(27), QStringLiteral("10001"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("2"));
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ITENS")).toInt(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Itém?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->tab1_DblClick();
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ITENS")).toInt(), 0);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Ordem de Retirada")).last(), QStringLiteral("Excluiu : 10001, "));
}

// The item's deletion and its audit row go together: a delete the
// database refuses keeps the item and records no deletion.
TEST_F(Ordem, AnItemTheDatabaseKeepsIsNotAuditedAsDeleted) {
  abre();
  f->t[0]->setText(QStringLiteral("0001324005"));
  f->t[4]->setText(QStringLiteral("00013"));
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
  h.dialogs().expectMessage(QStringLiteral("Por Favor Coloque o Código"));
  f->CommandXPFree1_Click();
  f->t[27]->setText(QStringLiteral("10001"));
  f->CommandXPFree1_Click();
  ASSERT_EQ(f->tab1->model()->rowCount(), 1);

  testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("ITENS"), {QStringLiteral("DELETE")});
  f->tab1->setCurrentIndex(f->tab1->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Itém?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("recusou a gravação"), ui::ScriptedDialogs::Contains);
  f->tab1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ITENS")).toInt(), 1);
  EXPECT_FALSE(
      testsupport::acoesauditadas(QStringLiteral("Ordem de Retirada")).contains(QStringLiteral("Excluiu : 10001, ")));
}

TEST_F(Ordem, TheQuantityBoxTakesOneCommaAndAFullStopOnlyBeforeIt) {
  abre();
  const struct {
    const char* texto;
    int tecla;
    int resultado;
  } casos[] = {
      {"1,5", ',', 0}, {"1,5", '.', 0}, {"1.5", '.', 0}, {"1.5", ',', ','}, {"15", '7', '7'}, {"15", 'a', 0},
  };
  for (const auto& c : casos) {
    f->M[0]->setText(QString::fromLatin1(c.texto));
    int tecla = c.tecla;
    f->M_KeyPress(0, tecla);
    EXPECT_EQ(tecla, c.resultado) << c.texto << " " << char(c.tecla);
  }
}

TEST_F(Ordem, AbrirNovaProposesTheNextNumberAndTheBoardAsksToBeArmed) {
  abre();
  h.dialogs().expectModal(QStringLiteral("rapida")).then([](ui::FormBase&) {
    common::shared().codigorapida = QStringLiteral("00013");
  });
  f->CommandXPFree19_Click();
  EXPECT_EQ(texto(25), QStringLiteral("0001324005"));
  EXPECT_TRUE(f->vbActiveContainer3->isVisibleTo(f->vbActiveContainer2));
  f->CommandXPFree9_Click();
  EXPECT_EQ(bnc4()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '0001324005' AND "
                                       "[producao p1] = FALSE"))
                .toInt(),
            1);

  // The period box acts only when armed.
  f->Combo1->setCurrentIndex(1);
  f->Combo1_Click();
  EXPECT_EQ(f->MSFlexGrid1->model()->rowCount(), 0);
  f->Option2[0]->setChecked(true);
  f->Option2_Click(0);
  EXPECT_EQ(f->estadoform, 1);
  EXPECT_EQ(f->MSFlexGrid1->model()->rowCount(), 0) << "the new order has no issue date";
  h.dialogs().expectMessage(QStringLiteral("Entre um Número de ordem Válido!"));
  f->t[42]->setText(QStringLiteral("   "));
  f->CommandXPFree20_Click();
  f->t[42]->setText(QStringLiteral("0001324005"));
  f->CommandXPFree20_Click();
  EXPECT_EQ(f->MSFlexGrid1->model()->rowCount(), 3);
  EXPECT_EQ(f->MSFlexGrid1->model()->index(1, 0).data().toString(), bnc4().scalar(QStringLiteral("SELECT ONUMERO FROM OPRODUCAO")).toString());
}

// The question asked on leaving "Data Entrada" comes once the keys typed
// ahead have reached "Prev. Saída", the field they were typed into: a real
// box answered with Enter leaves them there and gives the number.
TEST_F(Ordem, TheProductionQuestionTakesNoneOfTheKeysTypedAheadOfIt) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("0001324005"));
  h.leave();
  h.type(QStringLiteral("t(11)"), QStringLiteral("10062024"));
  // Tab and the expected exit date, typed before anything answers: they
  // wait in the window's queue as the keyboard leaves them there.
  QWindow* janela = f->window()->windowHandle();
  ASSERT_TRUE(janela);
  const auto tecla = [janela](int key, const QString& texto) {
    QCoreApplication::postEvent(janela, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, texto));
    QCoreApplication::postEvent(janela, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, texto));
  };
  tecla(Qt::Key_Tab, QString());
  for (const QChar c : QStringLiteral("20062024")) tecla(c.unicode(), QString(c));

  ui::ProductionDialogs real;
  ui::setDialogs(&real);
  QString pergunta;
  whenModalIsUp([&pergunta](QWidget* caixa) {
    if (auto* m = qobject_cast<QMessageBox*>(caixa)) pergunta = m->text();
    QTest::keyClick(caixa, Qt::Key_Return);
  });
  h.settle();
  ui::setDialogs(&h.dialogs());
  if (!f->isActiveWindow()) {
    f->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
  }
  h.settle();
  EXPECT_EQ(pergunta, QStringLiteral("Deseja Gerar Numero de Ordem de Produção Para esta Ordem de retirada??"));
  EXPECT_EQ(texto(11), QStringLiteral("10/06/2024"));
  EXPECT_EQ(texto(12), QStringLiteral("20062024"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(12)"));
  EXPECT_FALSE(texto(15).isEmpty());
}

// Through a real display and window manager, as a user types without
// waiting: the entry date, Tab and the expected exit date, while the
// question comes up; answered with Enter, "Prev. Saída" keeps the date.
TEST_F(Ordem, OnTheDisplayTheDateTypedWhileTheProductionQuestionComesUpStays) {
  if (!testsupport::onRealDisplay()) GTEST_SKIP() << "run on a display of its own by OrdemNaTela";
  abre();
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("0001324005"));
  h.leave();
  f->t[11]->setFocus();
  h.settle();
  ASSERT_EQ(h.focusedName(), QStringLiteral("t(11)"));
  ui::ProductionDialogs real;
  ui::setDialogs(&real);
  const auto restaura = qScopeGuard([this] { ui::setDialogs(&h.dialogs()); });

  const auto digita = testsupport::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("12"),
                                            QStringLiteral("10062024\t20062024")});
  // Once all is typed and the question has the keyboard, Enter through the
  // display (from within the box's own loop).
  QString pergunta;
  std::unique_ptr<QProcess> responde;
  QTimer vigia;
  vigia.setInterval(10);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (responde || !caixa || !caixa->isActiveWindow() || digita->state() != QProcess::NotRunning) return;
    pergunta = caixa->text();
    responde = testsupport::xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  });
  vigia.start();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return responde && responde->state() == QProcess::NotRunning && !QApplication::activeModalWidget() &&
               f->isActiveWindow() && texto(12) == QStringLiteral("20062024");
      },
      120000))
      << "Prev. Saída: " << texto(12).toStdString();
  vigia.stop();
  EXPECT_TRUE(testsupport::finished(*digita));
  ASSERT_TRUE(responde);
  EXPECT_TRUE(testsupport::finished(*responde));
  EXPECT_EQ(pergunta, QStringLiteral("Deseja Gerar Numero de Ordem de Produção Para esta Ordem de retirada??"));
  EXPECT_EQ(texto(11), QStringLiteral("10/06/2024"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(12)"));
  EXPECT_FALSE(texto(15).isEmpty());
}

TEST(OrdemNaTela, TheDateTypedWhileTheProductionQuestionComesUpStays) {
  testsupport::RealDisplay tela;
  ASSERT_TRUE(tela.ok()) << tela.error().toStdString();
  tela.runTest(QStringLiteral("Ordem.OnTheDisplayTheDateTypedWhileTheProductionQuestionComesUpStays"));
}

TEST_F(Ordem, TheEntryDateOffersAProductionNumberOnceAndOnlyForAnOrder) {
  abre();
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Gerar Numero de Ordem de Produção Para esta Ordem de retirada??"))
      .answer(ui::vbYes);
  f->t_LostFocus(11);
  h.settle();
  EXPECT_TRUE(texto(15).isEmpty());
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM OPRODUCAO")).toInt(), 0) << "no number for an empty order";
  f->t[0]->setText(QStringLiteral("0001324005"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Gerar Numero de Ordem de Produção Para esta Ordem de retirada??"))
      .answer(ui::vbYes);
  f->t_LostFocus(11);
  h.settle();
  EXPECT_FALSE(texto(15).isEmpty());
  f->t[15]->clear();
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Gerar Numero de Ordem de Produção Para esta Ordem de retirada??"))
      .answer(ui::vbYes);
  f->t_LostFocus(11);
  h.settle();
  EXPECT_TRUE(texto(15).isEmpty());
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM OPRODUCAO")).toInt(), 1);
}

}  // namespace

