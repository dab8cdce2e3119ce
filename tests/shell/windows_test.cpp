// The main window's windows: where forms open and what stays in front, the
// current form around modal windows, the main window behind the wait
// window and the login, forms and the shortcuts window when the toolbar
// comes back, and the main window within the screen whatever its status.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "core/startup_windows.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/cadastro/cadastro.h"
#include "registers/forms.h"
#include "registers/municipios.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/passwords.h"
#include "security/pesquisa.h"
#include "security/search.h"
#include "security/senhas.h"
#include "shell/abertura.h"
#include "shell/atalhos.h"
#include "shell_fixture.h"
#include "staff/schema.h"
#include "support/program_tables.h"
#include "support/real_display.h"

namespace {

class Janelas : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      staff::declareSchema(s);
    });
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO MUNICIPIOS (ind, UF, [Nome_Município], [Município], cidade, est) VALUES "
                                "(1, 35, 'São Paulo', 3550308, 'SAO PAULO', 'SP')"));
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO estados (numero, uf) VALUES (35, 'SP')"));
    common::empresa().ufempresa = QStringLiteral("SP");  // the picker opens on the company's state
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO controlsenha (usuario, nomefrm, gravar, alterar, excluir, consultar, imprimir) "
                                "VALUES ('ANA', 'cadastro', TRUE, TRUE, TRUE, TRUE, TRUE)"));
    usuario(QStringLiteral("ANA"));
    concede(QStringLiteral("ANA"), QStringLiteral("Clientes"));
    registers::registerForms(ui::forms());
    security::registerForms(ui::forms());
  }

  // The client register opened through the main menu, as its item does.
  registers::cadastro& abrecadastro(shell::inicio& j) {
    j.item(QStringLiteral("cli"))->trigger();
    h.settle();
    auto* c = qobject_cast<registers::cadastro*>(ui::forms().loaded(QStringLiteral("cadastro")));
    if (!c) throw std::runtime_error("the client register did not open");
    return *c;
  }

  static QMdiSubWindow* moldura(QWidget& form) { return qobject_cast<QMdiSubWindow*>(form.parentWidget()); }

  // The start page activated as after the login, its shortcuts shown.
  shell::Abertura* paginacomatalhos() {
    auto* pagina = qobject_cast<shell::Abertura*>(ui::forms().loaded(QStringLiteral("Abertura")));
    if (!pagina) return nullptr;
    common::shared().recarregarinicio = 1;
    pagina->Form_Activate();
    h.settle();
    return pagina;
  }

  // The child windows from the bottom up.
  static QList<QWidget*> empilhadas(shell::inicio& j) {
    QList<QWidget*> formularios;
    for (QMdiSubWindow* s : j.mdi->subWindowList(QMdiArea::StackingOrder))
      if (s->isVisible()) formularios << s->widget();
    return formularios;
  }

  // The window comes back to the front once a modal window has closed, as
  // the window manager does.
  void voltaajanela(shell::inicio& j) {
    if (!j.isActiveWindow()) j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    h.settle();
  }
};

TEST_F(Janelas, AFormOpensLaidOutInsideTheAreaFromTheMenuAndFromTheShortcuts) {
  shell::inicio& j = abrejanela();
  const QRect area(QPoint(0, 0), j.mdi->viewport()->size());

  registers::cadastro& pelomenu = abrecadastro(j);
  ASSERT_EQ(j.mdi->activeSubWindow(), moldura(pelomenu));
  const QRect molduramenu = moldura(pelomenu)->geometry();
  const QPoint painelmenu = pelomenu.gr->pos();
  // In the area with its title bar in sight, and whole where the area is large enough.
  EXPECT_TRUE(area.contains(molduramenu.topLeft()));
  if (molduramenu.width() <= area.width() && molduramenu.height() <= area.height()) {
    EXPECT_TRUE(area.contains(molduramenu));
  }
  // The content lies inside the form, below its own menu bar.
  EXPECT_GE(painelmenu.x(), 0);
  EXPECT_GE(painelmenu.y(), 0);
  EXPECT_TRUE(pelomenu.rect().contains(pelomenu.gr->geometry()));
  pelomenu.sair_Click();
  h.settle();
  ASSERT_EQ(ui::forms().loaded(QStringLiteral("cadastro")), nullptr);

  ui::forms().show(QStringLiteral("atalhos"));
  auto& atalhos = static_cast<shell::atalhos&>(h.open(QStringLiteral("atalhos")));
  QTreeWidgetItem* entrada = atalhos.listdocs->findItems(QStringLiteral("Cadastro Clientes"), Qt::MatchExactly).value(0);
  ASSERT_NE(entrada, nullptr);
  atalhos.listdocs_ItemClick(entrada);
  voltaajanela(j);
  auto* pelosatalhos = qobject_cast<registers::cadastro*>(ui::forms().loaded(QStringLiteral("cadastro")));
  ASSERT_NE(pelosatalhos, nullptr);
  EXPECT_EQ(moldura(*pelosatalhos)->geometry(), molduramenu);
  EXPECT_EQ(pelosatalhos->gr->pos(), painelmenu);
}

TEST_F(Janelas, ClosingTheClientRegisterAfterTheMunicipalityPickerClosesThatFormOnly) {
  shell::inicio& j = abrejanela();
  registers::cadastro& c = abrecadastro(j);
  ASSERT_EQ(ui::forms().formatual(), &c);

  h.setRealModals(true);
  QRect picker;
  whenModalIsUp([&](QWidget* w) {
    picker = screenFrame(*w);
    auto* m = qobject_cast<registers::municipios*>(w);
    ASSERT_NE(m, nullptr);
    m->DBGrid1->setCurrentIndex(m->DBGrid1->model()->index(0, 0));
    m->CommandXPFree1_Click();
  });
  c.CommandXPFree7_Click();
  voltaajanela(j);
  EXPECT_EQ(c.t[10]->text(), QStringLiteral("3550308"));  // the picker wrote into its caller
  EXPECT_EQ(c.t[6]->text(), QStringLiteral("SÃO PAULO"));
  // The picker opened in the middle of the main window's area below its toolbar.
  const QRect cliente = ui::forms().windowArea();
  EXPECT_TRUE(QRect(j.mdi->viewport()->mapToGlobal(QPoint(0, 0)), j.mdi->viewport()->size()).contains(cliente));
  EXPECT_LE((picker.center() - cliente.center()).manhattanLength(), 10);

  // Back from the picker the register is current, active and in front.
  EXPECT_EQ(ui::forms().formatual(), &c);
  EXPECT_EQ(j.mdi->activeSubWindow(), moldura(c));
  EXPECT_EQ(empilhadas(j).last(), &c);

  EXPECT_NO_THROW(c.sair_Click());  // ending the program would throw
  h.settle();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("cadastro")), nullptr);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("inicio")), &j);
  EXPECT_TRUE(j.isVisible());
}

TEST_F(Janelas, AfterAPickInTheSearchTheRegisterStaysInFrontOfTheStartPage) {
  shell::inicio& j = abrejanela();
  registers::cadastro& c = abrecadastro(j);
  c.consult_Click();
  h.settle();
  auto* busca = qobject_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
  ASSERT_NE(busca, nullptr);
  ASSERT_EQ(j.mdi->activeSubWindow(), moldura(*busca));

  busca->DataGrid1_DblClick();
  h.settle();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pesquisa")), nullptr);
  EXPECT_EQ(j.mdi->activeSubWindow(), moldura(c));
  EXPECT_EQ(ui::forms().formatual(), &c);
  EXPECT_EQ(empilhadas(j).last(), &c);
}

TEST_F(Janelas, AClickOnTheStartPageLeavesTheOpenFormsInFront) {
  shell::inicio& j = abrejanela();
  registers::cadastro& c = abrecadastro(j);
  auto* pagina = qobject_cast<shell::Abertura*>(ui::forms().loaded(QStringLiteral("Abertura")));
  ASSERT_NE(pagina, nullptr);
  // Its background, away from the form and the logo.
  QTest::mouseClick(pagina, Qt::LeftButton, {}, QPoint(3, pagina->height() - 3));
  h.settle();
  EXPECT_EQ(j.mdi->activeSubWindow(), moldura(*pagina));
  EXPECT_TRUE(c.isVisible());
  EXPECT_EQ(empilhadas(j), (QList<QWidget*>{pagina, &c}));
}

TEST_F(Janelas, TheMainWindowStandsLockedBehindTheWaitWindowAndTheLogin) {
  core::registerForms(ui::forms());
  usuario(QString());
  key(QStringLiteral("BANCSENHA"))
      .execute(QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES ('BRUNO', ?, TRUE, 'b@x.com')"),
               {security::hashsenha(QStringLiteral("xyz"))});
  ui::FormBase& espera = h.open(QStringLiteral("modelo"));
  shell::inicio& j = janela();
  EXPECT_TRUE(j.isVisible());
  EXPECT_TRUE(espera.isActiveWindow());
  EXPECT_TRUE(j.travado());
  EXPECT_FALSE(j.Toolbar1->isEnabled());

  h.clock().advance(3000);
  h.settle();
  auto* login = qobject_cast<security::senhas*>(ui::forms().loaded(QStringLiteral("senhas")));
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(login));
  EXPECT_TRUE(j.isVisible());
  EXPECT_TRUE(j.travado());
  // What the user can see of the main window cannot open anything.
  EXPECT_TRUE(j.Toolbar1->isHidden() || !j.Toolbar1->isEnabled());

  login->t[0]->setText(QStringLiteral("bruno"));
  login->t[1]->setText(QStringLiteral("xyz"));
  login->cmd_Click(1);
  h.settle();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("senhas")), nullptr);
  EXPECT_FALSE(j.travado());
  EXPECT_TRUE(j.Toolbar1->isVisible());
  EXPECT_TRUE(j.Toolbar1->isEnabled());
}

// A form left open while the toolbar comes back (a window over it closing)
// stays whole inside the smaller area: moved up, and shrunk where taller as
// far as its layout lets it; one laid out by hand keeps its size, its top
// in sight.
TEST_F(Janelas, AFormLeftOpenStaysInsideTheAreaWhenTheToolbarComesBack) {
  shell::inicio& j = abrejanela();
  common::barraprincipal(false);
  h.settle();
  const QSize sem = j.mdi->viewport()->size();
  // A form whose contents can take less height than it was given.
  ui::forms().registerForm(QStringLiteral("texto"), [] {
    auto form = std::make_unique<Vazio>(QStringLiteral("texto"));
    (new QVBoxLayout(form.get()))->addWidget(new QPlainTextEdit(form.get()));
    return form;
  });
  registra(QStringLiteral("janela"));
  const struct {
    const char* caso;
    const char* form;
    QRect moldura;
    bool fica;  // it fits the smaller area where it is
  } casos[] = {
      {"at the bottom", "janela", {40, sem.height() - 200, 300, 200}, false},
      {"at the bottom right corner", "janela", {sem.width() - 300, sem.height() - 150, 300, 150}, false},
      {"near the top", "janela", {10, 10, 300, 200}, true},
      {"as tall as the area", "texto", {0, 0, 300, sem.height()}, false},
      {"laid out by hand, as tall as the area", "janela", {20, 10, 300, sem.height()}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString nome = QString::fromLatin1(c.form);
    ui::forms().show(nome);
    h.settle();
    QMdiSubWindow* m = moldura(*ui::forms().loaded(nome));
    m->setGeometry(c.moldura);
    common::barraprincipal(true);
    h.settle();
    const QRect area = j.mdi->viewport()->rect();
    ASSERT_LT(area.height(), sem.height());
    EXPECT_EQ(m->width(), c.moldura.width());
    if (c.form == QLatin1String("janela") && c.moldura.height() > area.height()) {
      EXPECT_EQ(m->geometry(), QRect(QPoint(c.moldura.x(), 0), c.moldura.size()));
    } else {
      EXPECT_TRUE(area.contains(m->geometry())) << m->geometry().y() << " " << m->geometry().height();
    }
    if (c.fica) {
      EXPECT_EQ(m->geometry(), c.moldura);
    }
    ui::forms().unload(nome);
    common::barraprincipal(false);
    h.settle();
  }
}

// The shortcuts window stands beside the form in use, never over it, and
// inside the main window's area.
TEST_F(Janelas, TheShortcutsStandBesideTheFormInUse) {
  shell::inicio& j = abrejanela();
  h.settle();
  const QSize area = j.mdi->viewport()->size();
  const struct {
    const char* caso;
    QRect moldura;
  } casos[] = {
      {"a narrow form in the middle", {(area.width() - 300) / 2, 20, 300, 250}},
      {"a wide form in the middle", {125, 20, area.width() - 250, 250}},
      {"a form at the right", {area.width() - 300, 20, 300, 250}},
      {"a wide form at the right", {240, 0, area.width() - 240, area.height()}},
  };
  registra(QStringLiteral("janela"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ui::forms().show(QStringLiteral("janela"));
    h.settle();
    QMdiSubWindow* m = moldura(*ui::forms().loaded(QStringLiteral("janela")));
    m->setGeometry(c.moldura);
    ui::forms().show(QStringLiteral("atalhos"));
    h.settle();
    auto* atalhos = qobject_cast<shell::atalhos*>(ui::forms().loaded(QStringLiteral("atalhos")));
    ASSERT_NE(atalhos, nullptr);
    ASSERT_GT(atalhos->listdocs->count(), 0);
    ASSERT_NE(moldura(*atalhos), nullptr);
    const QRect proprio = moldura(*atalhos)->geometry();
    EXPECT_FALSE(proprio.intersects(m->geometry()));
    EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(proprio));
    EXPECT_TRUE(j.mdi->viewport()->rect().contains(m->geometry()));
    EXPECT_EQ(m->size(), c.moldura.size());
    // Its entries show whole.
    for (int i = 0; i < atalhos->listdocs->count(); ++i)
      EXPECT_LE(atalhos->listdocs->fontMetrics().horizontalAdvance(atalhos->listdocs->item(i)->text(0)), atalhos->listdocs->width());
    ui::forms().unload(QStringLiteral("atalhos"));
    ui::forms().unload(QStringLiteral("janela"));
    h.settle();
  }
}

// The shortcuts window stands in the main window's area like a form: a
// form opened after it stands in front of it, and where the two meet the
// form is what shows; the start page losing the activation to it keeps it.
TEST_F(Janelas, TheShortcutsStayBehindTheFormsOpenedAfterThem) {
  shell::inicio& j = abrejanela();
  h.settle();
  ui::forms().show(QStringLiteral("atalhos"));
  h.settle();
  auto* atalhos = qobject_cast<shell::atalhos*>(ui::forms().loaded(QStringLiteral("atalhos")));
  ASSERT_NE(atalhos, nullptr);
  ASSERT_NE(moldura(*atalhos), nullptr) << "the shortcuts are a window of their own";
  ASSERT_EQ(moldura(*atalhos)->mdiArea(), j.mdi);
  registra(QStringLiteral("janela"));
  ui::forms().show(QStringLiteral("janela"));
  h.settle();
  QMdiSubWindow* form = moldura(*ui::forms().loaded(QStringLiteral("janela")));
  ASSERT_NE(ui::forms().loaded(QStringLiteral("atalhos")), nullptr);
  form->setGeometry(moldura(*atalhos)->geometry().translated(-40, 40));
  h.settle();
  const QList<QMdiSubWindow*> pilha = j.mdi->subWindowList(QMdiArea::StackingOrder);
  EXPECT_GT(pilha.indexOf(form), pilha.indexOf(moldura(*atalhos)));
  const QRect ambos = form->geometry() & moldura(*atalhos)->geometry();
  ASSERT_FALSE(ambos.isEmpty());
  const QWidget* visto = j.mdi->viewport()->childAt(ambos.center());
  EXPECT_TRUE(visto == form || form->isAncestorOf(visto));
  ui::forms().unload(QStringLiteral("janela"));
  ui::forms().unload(QStringLiteral("atalhos"));
}

// A form opened over the shortcuts and closed again gives the activation to
// the start page they stand on: its toolbar comes back, whatever the form
// did with it, and the shortcuts stay in sight.
TEST_F(Janelas, AFormClosedOverTheShortcutsGivesTheStartPageBackWithItsToolbar) {
  shell::inicio& j = abrejanela();
  h.settle();
  auto* pagina = ui::forms().loaded(QStringLiteral("Abertura"));
  ASSERT_NE(pagina, nullptr);
  ui::forms().show(QStringLiteral("atalhos"));
  h.settle();
  auto* atalhos = qobject_cast<shell::atalhos*>(ui::forms().loaded(QStringLiteral("atalhos")));
  ASSERT_NE(atalhos, nullptr);
  ASSERT_EQ(j.mdi->activeSubWindow(), moldura(*atalhos));
  registra(QStringLiteral("janela"));
  ui::forms().show(QStringLiteral("janela"));
  h.settle();
  common::barraprincipal(false);  // as a form's wait window does when it closes
  ui::forms().unload(QStringLiteral("janela"));
  h.settle();
  EXPECT_EQ(j.mdi->activeSubWindow(), moldura(*pagina));
  EXPECT_TRUE(barravisivel());
  ASSERT_EQ(ui::forms().loaded(QStringLiteral("atalhos")), atalhos);
  EXPECT_TRUE(atalhos->isVisible());
  EXPECT_EQ(empilhadas(j).last(), atalhos);
  ui::forms().unload(QStringLiteral("atalhos"));
}

// The start page's "Pedidos Web" panel opened over the shortcuts stands in
// front of them, its close box in sight, and behind a form opened after it.
// The shortcuts closed by their user stay closed on the page's next
// activations, and come back once the page shows again.
TEST_F(Janelas, TheWebOrdersPanelStandsInFrontOfTheShortcutsAndClosedShortcutsStayClosed) {
  testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("VENDEDOR")}});
  shell::inicio& j = abrejanela();
  h.settle();
  shell::Abertura* pagina = paginacomatalhos();
  ASSERT_NE(pagina, nullptr);
  auto* atalhos = qobject_cast<shell::atalhos*>(ui::forms().loaded(QStringLiteral("atalhos")));
  ASSERT_NE(atalhos, nullptr);
  ui::FloatingPanel* painel = pagina->pedidosweb().vbActiveContainer2;
  // Where the two meet, as a centred panel and the shortcuts at the right do.
  painel->resize(j.mdi->viewport()->width() - 40, 300);
  for (QAction* a : j.Toolbar1->actions())
    if (a->text() == QStringLiteral("Pedidos Web")) j.Toolbar1_ButtonClick(a);
  h.settle();
  ASSERT_TRUE(painel->isVisible());
  const QRect noarea(painel->mapTo(j.mdi->viewport(), QPoint(0, 0)), painel->size());
  const QRect ambos = noarea & moldura(*atalhos)->geometry();
  ASSERT_FALSE(ambos.isEmpty());
  const auto visto = [&](const QPoint& ponto) { return j.mdi->viewport()->childAt(ponto); };
  for (const QPoint& ponto : {ambos.center(), painel->closeBox()->mapTo(j.mdi->viewport(), painel->closeBox()->rect().center())}) {
    const QWidget* w = visto(ponto);
    EXPECT_TRUE(w == painel || painel->isAncestorOf(w)) << (w ? w->metaObject()->className() : "nothing");
  }
  registra(QStringLiteral("janela"));
  ui::forms().show(QStringLiteral("janela"));
  h.settle();
  QMdiSubWindow* form = moldura(*ui::forms().loaded(QStringLiteral("janela")));
  form->setGeometry(noarea.adjusted(20, 20, -20, -20));
  h.settle();
  const QWidget* w = visto(form->geometry().center());
  EXPECT_TRUE(w == form || form->isAncestorOf(w));
  ui::forms().unload(QStringLiteral("janela"));
  h.settle();
  painel->hide();

  // Closed by its close box: not back on the next activations.
  atalhos = qobject_cast<shell::atalhos*>(ui::forms().loaded(QStringLiteral("atalhos")));
  ASSERT_NE(atalhos, nullptr);
  moldura(*atalhos)->close();
  h.settle();
  ASSERT_EQ(ui::forms().loaded(QStringLiteral("atalhos")), nullptr);
  pagina->Form_Activate();
  h.settle();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("atalhos")), nullptr);
  pagina->hide();
  pagina->show();
  pagina->Form_Activate();
  h.settle();
  EXPECT_NE(ui::forms().loaded(QStringLiteral("atalhos")), nullptr);
  ui::forms().unload(QStringLiteral("atalhos"));
}

// Through a real display and window manager, as a user does it: "Pedidos
// Web" pressed on the toolbar, then the shortcuts closed by the close box
// of their title bar. They stay closed, then and on the page's next
// activations.
TEST_F(Janelas, OnTheDisplayTheShortcutsClosedAfterTheWebOrdersStayClosed) {
  if (!testsupport::onRealDisplay()) GTEST_SKIP() << "run on a display of its own by AtalhosNaTela";
  testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("VENDEDOR")}});
  shell::inicio& j = abrejanela();
  j.showMaximized();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
  h.settle();
  shell::Abertura* pagina = paginacomatalhos();
  ASSERT_NE(pagina, nullptr);
  QPointer<ui::FormBase> atalhos = ui::forms().loaded(QStringLiteral("atalhos"));
  ASSERT_TRUE(atalhos && atalhos->isVisible());
  const auto clica = [](const QPoint& p) {
    return testsupport::xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                                 QStringLiteral("click"), QStringLiteral("1")});
  };
  QWidget* botao = nullptr;
  for (QAction* a : j.Toolbar1->actions())
    if (a->text() == QStringLiteral("Pedidos Web")) botao = j.Toolbar1->widgetForAction(a);
  ASSERT_NE(botao, nullptr);
  const auto web = clica(botao->mapToGlobal(botao->rect().center()));
  ui::FloatingPanel* painel = pagina->pedidosweb().vbActiveContainer2;
  ASSERT_TRUE(QTest::qWaitFor([&] { return web->state() == QProcess::NotRunning && painel->isVisible(); }, 60000));
  h.settle();

  // The close box of the shortcuts' title bar, as the style draws it.
  QMdiSubWindow* sub = moldura(*atalhos);
  ASSERT_NE(sub, nullptr);
  QStyleOptionTitleBar barra;
  barra.initFrom(sub);
  barra.subControls = QStyle::SC_All;
  barra.titleBarFlags = sub->windowFlags();
  barra.titleBarState = sub->windowState();
  barra.text = sub->windowTitle();
  barra.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &barra, sub));
  const QRect fecha = sub->style()->subControlRect(QStyle::CC_TitleBar, &barra, QStyle::SC_TitleBarCloseButton, sub);
  ASSERT_FALSE(fecha.isEmpty());
  const auto fechou = clica(sub->mapToGlobal(fecha.center()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return fechou->state() == QProcess::NotRunning && !atalhos; }, 60000));
  h.settle();
  QTest::qWait(300);  // what the window manager and the area do after the close
  h.settle();
  const auto aberto = [] {
    const ui::FormBase* a = ui::forms().loaded(QStringLiteral("atalhos"));
    return a && a->isVisible();
  };
  EXPECT_FALSE(aberto()) << "the shortcuts came back as they closed";
  pagina->Form_Activate();
  h.settle();
  EXPECT_FALSE(aberto()) << "the shortcuts came back at the page's next activation";
  EXPECT_TRUE(testsupport::finished(*web));
  EXPECT_TRUE(testsupport::finished(*fechou));
}

TEST(AtalhosNaTela, TheShortcutsClosedAfterTheWebOrdersStayClosed) {
  testsupport::RealDisplay tela;
  ASSERT_TRUE(tela.ok()) << tela.error().toStdString();
  tela.runTest(QStringLiteral("Janelas.OnTheDisplayTheShortcutsClosedAfterTheWebOrdersStayClosed"));
}

// A long status message is cut short in its panel: the main window keeps
// its width, inside the screen.
TEST_F(Janelas, ALongStatusMessageLeavesTheMainWindowInsideTheScreen) {
  shell::inicio& j = abrejanela();
  h.settle();
  const QRect tela = j.screen()->availableGeometry();
  const QRect antes = j.frameGeometry();
  const QString longa = QStringLiteral("Calculando comissões do vendedor ANA, pedido 1234, cliente 5678: ").repeated(10);
  j.mensagem(longa);
  h.settle();
  EXPECT_EQ(j.frameGeometry(), antes);
  EXPECT_LE(j.frameGeometry().width(), tela.width());
  EXPECT_EQ(j.StatusBar1->panelText(1), longa);
}

}  // namespace
