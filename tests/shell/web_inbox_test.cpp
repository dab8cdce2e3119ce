// The start page's hand-held order inbox: the load a second after the
// button, the deletion behind the confirmation and the release password,
// the import of an order's client that opens the quote editor, and the
// statistics shown and printed.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../remote/central_fixture.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/forms.h"
#include "security/rights.h"
#include "shell/abertura.h"
#include "shell/inicio/inicio.h"
#include "shell/schema.h"
#include "shell/services.h"
#include "support/rights_rows.h"

namespace testcentral {
namespace {

// Stands in for the quote editor: records what it was handed when it loads.
struct Entregue {
  // Copies taken when the editor is built, so later changes to the shared state do not alter them.
  QString codigo, ano, opcao, numero;
  int aberturas = 0;
};
// A global, because the form registry builds the editor and a test cannot pass it an object to
// fill. SetUp clears it before each test.
Entregue entregue;
class Avulsos : public ui::FormBase {
 public:
  Avulsos() : ui::FormBase(QStringLiteral("avulsos")) {
    const common::Shared& s = common::shared();
    // Read in the constructor, so the inbox has to set these values before it opens the editor.
    // The old count is read before the assignment replaces it, which makes aberturas grow by one
    // per opening.
    entregue = {s.codigorelacionado, s.anoorcamento, s.opcaoform, core::startup().numeroorcamento, entregue.aberturas + 1};
  }
};
// An empty window under the report window's name, so that printing has something to open.
class Impressao : public ui::FormBase {
 public:
  Impressao() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

class Inbox : public Central {
 protected:
  // Not owned here: the form belongs to the registry, and TearDown drops the pointer before the
  // base class cleans up.
  shell::Abertura* f = nullptr;

  void SetUp() override {
    Central::SetUp();
    install([](db::Schema& s) { shell::declareSchema(s); });
    entregue = {};
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Only the hash is stored, so a test types "segredo" and the release check has to hash it to
    // compare.
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
    security::registerForms(ui::forms());
    shell::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("avulsos"), [] { return std::make_unique<Avulsos>(); });
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressao>(); });
    testsupport::concede(QStringLiteral("cadastro"));
    // The page is loaded but not shown, which is why the tests ask isHidden of its panels and not
    // isVisible.
    f = static_cast<shell::Abertura*>(ui::forms().get(QStringLiteral("Abertura")));
  }
  void TearDown() override {
    f = nullptr;
    Central::TearDown();
  }
  // Option 0 lists all the company's orders and option 1 the open ones. The button only starts a
  // one second wait, so the clock has to advance before the grid is read.
  void carrega(bool todos = false) {
    f->pedidosweb().Option1[todos ? 0 : 1]->setChecked(true);
    f->Command3_Click();
    h.clock().advance(1000);
  }
  // Column 2 of the grid is the client's name. A grid that has no model yet counts as empty.
  QStringList nomes() {
    QStringList n;
    QAbstractItemModel* m = f->pedidosweb().DataGrid2->model();
    for (int r = 0; m && r < m->rowCount(); ++r) n << m->index(r, 2).data().toString();
    return n;
  }
  // Makes the first row with that name current and double clicks it, which opens the order's
  // panel. A name that is not listed fails the test here instead of letting it act on another
  // order.
  void escolhe(const QString& nome) {
    QAbstractItemModel* m = f->pedidosweb().DataGrid2->model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 2).data().toString() == nome) {
        f->pedidosweb().DataGrid2->setCurrentIndex(m->index(r, 2));
        f->DataGrid2_DblClick();
        return;
      }
    ADD_FAILURE() << "no order of " << nome.toStdString();
  }
  // Queues the answer to the password window, so it is called before the deletion. The pointer is
  // captured as it is, which holds because the callers pass string literals.
  void senha(const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  }
  // Counts the rows on the central server itself, of every company, independently of what the grid
  // shows.
  int pedidos() { return contacentral(QStringLiteral("SELECT COUNT(*) FROM quilmar1.pedidostrelvix")); }
};

TEST_F(Inbox, TheLoadShowsTheCompanysOrdersOpenOrAllASecondAfterTheButton) {
  EXPECT_TRUE(f->pedidosweb().vbActiveContainer2->isHidden());
  EXPECT_FALSE(f->pedidosweb().Command2->isEnabled());
  EXPECT_TRUE(f->pedidosweb().Option1[1]->isChecked());
  h.dialogs().expectQuestion(QStringLiteral("Não Há Pedidos a Processar!!"));
  carrega();
  pedido({.nome = QStringLiteral("ZETA")});
  pedido({.nome = QStringLiteral("FEITO"), .feito = true});
  pedido({.empresa = kOutra, .nome = QStringLiteral("OUTRA")});
  f->Command3_Click();
  EXPECT_TRUE(nomes().isEmpty());  // nothing before the tick
  h.clock().advance(1000);
  EXPECT_EQ(nomes(), QStringList{QStringLiteral("ZETA")});
  // The finished order joins the list, but the other company's order stays out even when all are
  // asked for.
  carrega(true);
  EXPECT_EQ(nomes(), (QStringList{"FEITO", "ZETA"}));  // one day: by name
  // The server out of reach says so, not that there are no orders.
  registers::bancoremoto().setAbertura([](const db::ServerSettings&) -> std::unique_ptr<db::Database> { return nullptr; });
  h.dialogs().expectQuestion(QStringLiteral("Erro ao conectar a Base na Internet!!"));
  carrega();
  // The two rows from the load before are gone: a failed load empties the grid and does not leave
  // old orders on show.
  EXPECT_TRUE(nomes().isEmpty());
  // No central server configured: told, nothing read.
  common::instalacao().servidorremoto.clear();
  h.dialogs().expectMessage(QStringLiteral("O servidor central"), ui::ScriptedDialogs::Contains);
  carrega();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Inbox, DeletionAsksFirstThenTheReleasePasswordAndAWrongOneDeletesNothing) {
  pedido({.nome = QStringLiteral("ZETA")});
  pedido({.nome = QStringLiteral("BETA")});
  carrega();
  escolhe(QStringLiteral("ZETA"));
  EXPECT_FALSE(f->pedidosweb().vbActiveContainer4->isHidden());
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão deste Pedido??")).answer(ui::vbNo);
  f->Command4_Click();  // no password asked after No
  EXPECT_TRUE(f->pedidosweb().vbActiveContainer4->isHidden());
  // The panel closes after either answer, so the order has to be chosen again before another
  // attempt.
  escolhe(QStringLiteral("ZETA"));
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão deste Pedido??")).answer(ui::vbYes);
  senha("errada");
  f->Command4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Yes was given but the password was wrong, so both orders are still on the server.
  EXPECT_EQ(pedidos(), 2);
  escolhe(QStringLiteral("ZETA"));
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão deste Pedido??")).answer(ui::vbYes);
  senha("segredo");
  f->Command4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(pedidos(), 1);
  // The clock has not moved since the deletion, so the list is refreshed without waiting for the
  // one second load.
  EXPECT_EQ(nomes(), QStringList{QStringLiteral("BETA")});
}

TEST_F(Inbox, ProcessingRegistersTheClientAndOpensTheQuoteEditorOnTheYearRules) {
  pedido({.nome = QStringLiteral("NOVA")});
  // The central client carries the order's name, which is how its details, CNPJ included, reach
  // the import.
  clientecentral(QStringLiteral("NOVA"), QStringLiteral("22.333.444/0001-05"));
  carrega();
  escolhe(QStringLiteral("NOVA"));
  // The local register starts empty, so the imported client gets the first code, 00001.
  h.dialogs().expectQuestion(QStringLiteral("Pronto!! CLIENTE CADASTRADO NO SISTEMA Com o numero: 00001"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Pedido Agora??")).answer(ui::vbYes);
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->pedidosweb().vbActiveContainer4->isHidden());
  EXPECT_EQ(entregue.aberturas, 1);
  EXPECT_EQ(entregue.codigo, QStringLiteral("00001"));
  EXPECT_EQ(entregue.ano, QStringLiteral("0"));  // no last year
  EXPECT_EQ(entregue.opcao, QStringLiteral("X"));
  // Unloaded so that the next import builds the editor anew and is counted.
  ui::forms().unload(QStringLiteral("avulsos"));

  // Found again by its CNPJ, with an older last year: the editor moves on.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ultimoano = '21'"));
  escolhe(QStringLiteral("NOVA"));
  h.dialogs().expectMessage(QStringLiteral("Este cliente já esta Cadastrado no sistema!!"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Pedido Agora??")).answer(ui::vbYes);
  f->Command5_Click();
  EXPECT_EQ(entregue.aberturas, 2);
  // The stored last year was 21 and the test clock stands in 2024, so the editor is handed 24; the
  // option changes from "X" to "0".
  EXPECT_EQ(entregue.ano, QStringLiteral("24"));
  EXPECT_EQ(entregue.opcao, QStringLiteral("0"));
  EXPECT_EQ(entregue.numero, QStringLiteral("0"));
  // The second import reused the client and added no duplicate.
  EXPECT_EQ(clientes(), 1);
  ui::forms().unload(QStringLiteral("avulsos"));

  // No: the client stays, the editor stays shut.
  escolhe(QStringLiteral("NOVA"));
  h.dialogs().expectMessage(QStringLiteral("Este cliente já esta Cadastrado no sistema!!"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Pedido Agora??")).answer(ui::vbNo);
  f->Command5_Click();
  // Still two openings, the count from before, so answering No did not build the editor.
  EXPECT_EQ(entregue.aberturas, 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Inbox, TheStatisticsTakeTheLast30DaysByDefaultAndPrintWithoutARightOfTheUser) {
  pedido({.data = QDateTime(QDate(2024, 3, 10), QTime(0, 0)), .liquido = QStringLiteral("0")});
  pedido({.data = QDateTime(QDate(2024, 3, 10), QTime(0, 0)), .liquido = QStringLiteral("20")});
  pedido({.data = QDateTime(QDate(2024, 2, 1), QTime(0, 0)), .liquido = QStringLiteral("20")});  // before the 30 days
  f->pedidosweb().Combo1->addItem(QStringLiteral("00002-PAULO"));
  // With no start date the button only gives this message; the dates are filled in when the fields
  // lose focus.
  h.dialogs().expectMessage(QStringLiteral("Entre a Data Inicial!!"));
  f->Command1_Click();
  f->Text1_LostFocus();
  f->Text2_LostFocus();
  // Thirty days before 15/03/2024, counted through a February of 29 days: 15 days back is 29/02
  // and 15 more is 14/02.
  EXPECT_EQ(f->pedidosweb().Text1->text(), QStringLiteral("14/02/2024"));
  EXPECT_EQ(f->pedidosweb().Text2->text(), QStringLiteral("15/03/2024"));
  f->Command1_Click();
  EXPECT_FALSE(f->pedidosweb().vbActiveContainer3->isHidden());
  EXPECT_TRUE(f->pedidosweb().Command2->isEnabled());
  ASSERT_EQ(f->pedidosweb().DataGrid1->model()->rowCount(), 2);

  // The print grants itself the right to print: a user who holds none prints.
  security::resetDireitos();
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The print fills the report's table with as many rows as the grid showed.
  EXPECT_EQ(int(db::toInteger(key(QStringLiteral("BNC7")).scalar(QStringLiteral("SELECT COUNT(*) FROM estatistica")))), 2);
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("Estatistica"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Pedidos ON-Line por Vendedor"));
  // The quotes belong to the formula's text, and the dates are those of the two fields.
  EXPECT_EQ(r.formula1, QStringLiteral("PERI ='Período Inicial.: 14/02/2024 até ..: 15/03/2024'"));
  EXPECT_TRUE(f->pedidosweb().vbActiveContainer3->isHidden());
}

}  // namespace
}  // namespace testcentral
