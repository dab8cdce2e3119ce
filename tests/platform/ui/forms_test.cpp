// A small form driven offscreen through FormHarness: the builder's wiring,
// key handling, focus events, scripted questions and the registry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "support/form_harness.h"

namespace {

class Ficha : public ui::FormBase {
 public:
  ui::ControlArray<QLineEdit> t{"t"};
  QPushButton* Command1;

  // What the handlers saw.
  int loads = 0;
  QList<int> keyIndices, changed, got, lost, unloadModes;
  QString focusAfterSendKey;
  bool saved = false;
  bool warnOnLeave = false;
  int keepOpen = 0;

  explicit Ficha(const QString& name = "ficha") : FormBase(name) {
    ui::FormBuilder b(*this);
    for (int i = 0; i < 3; ++i) b.add(t, i)->setGeometry(10, 10 + 30 * i, 120, 24);
    t[0]->setMaxLength(10);
    Command1 = b.add<QPushButton>("Command1");
    Command1->setGeometry(10, 110, 80, 24);
    b.onKeyPress(t, &Ficha::t_KeyPress);
    b.onChange(t, &Ficha::t_Change);
    b.onGotFocus(t, [this](int Index) { got.append(Index); });
    b.onLostFocus(t, &Ficha::t_LostFocus);
    b.onClick(Command1, &Ficha::Command1_Click);
    resize(200, 150);
  }

  void Form_Load() override { ++loads; }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    unloadModes.append(UnloadMode);
    Cancel = keepOpen;
  }

  void t_KeyPress(int Index, int& KeyAscii) {
    keyIndices.append(Index);
    if (KeyAscii == ui::vbKeyReturn) {
      ui::sendKey(ui::vbKeyTab, true);
      focusAfterSendKey = QApplication::focusWidget()->objectName();
      KeyAscii = 0;
    } else if (Index == 1 && QChar(KeyAscii).isDigit()) {
      KeyAscii = 0;  // t(1) takes no digits
    } else if (Index == 2) {
      KeyAscii = QChar(KeyAscii).toUpper().unicode();
    }
  }
  void t_Change(int Index) { changed.append(Index); }
  void t_LostFocus(int Index) {
    lost.append(Index);
    if (Index == 0 && warnOnLeave) ui::dialogs().exibemensagem("Informe o código", ui::vbExclamation, "Aviso");
  }
  void Command1_Click() {
    saved = ui::dialogs().msgBox("Confirma a gravação?", ui::vbYesNo + ui::vbQuestion, "Gravar") == ui::vbYes;
  }
};

// A form saved from its menu, where the choice moves no focus.
class FichaComMenu : public ui::FormBase {
 public:
  ui::ControlArray<QLineEdit> t{"t"};
  QStringList ran;

  FichaComMenu() : FormBase("fichamenu") {
    ui::FormBuilder b(*this);
    auto* barra = new QMenuBar(this);
    QMenu* opcoes = barra->addMenu("&Opções");
    QAction* salva =
        b.action(opcoes, "salva", "&Salvar", Qt::Key_F2, [this] { ran << "salva " + t[0]->text() + " " + t[1]->text(); });
    QMenu* imprimir = opcoes->addMenu("Imprimir");
    QAction* ficha = imprimir->addAction("Ficha");
    ficha->setObjectName("ficha");
    connect(ficha, &QAction::triggered, this, [this] { ran << "ficha " + t[0]->text(); });
    for (int i = 0; i < 2; ++i) b.add(t, i)->setGeometry(10, 30 + 30 * i, 120, 24);
    ui::setNumberBox(*t[1]);  // a quantity
    // After the boxes: the code box takes the focus first.
    auto* ferramentas = new QToolBar(this);
    ferramentas->addAction(salva);
    ferramentas->setGeometry(130, 25, 70, 30);
    auto* gravar = new QPushButton("&Gravar", this);
    gravar->setObjectName("gravar");
    gravar->setGeometry(130, 60, 60, 24);
    connect(gravar, &QPushButton::clicked, this, [this] { ran << "gravar " + t[1]->text(); });
    // The code box's exit pads the code, as a look-up would show it.
    b.onLostFocus(t, [this](int Index) {
      ran << QStringLiteral("LostFocus %1").arg(Index);
      if (Index == 0) t[0]->setText(t[0]->text().rightJustified(5, u'0'));
    });
    resize(200, 120);
  }
};

class FormsTest : public ::testing::Test {
 protected:
  FormHarness h;
  Ficha* f = new Ficha;
  void SetUp() override { h.open(f); }
};

TEST_F(FormsTest, TypingGoesThroughKeyPressIntoTheElement) {
  h.type("t(0)", "abc");
  EXPECT_EQ(f->t[0]->text(), "abc");
  EXPECT_EQ(f->keyIndices, (QList<int>{0, 0, 0}));
  EXPECT_EQ(f->changed, (QList<int>{0, 0, 0}));  // textChanged: one Change per character
}

TEST_F(FormsTest, KeyPressCanDropOrReplaceTheCharacter) {
  h.type("t(1)", "a1b2");
  h.type("t(2)", "ab1");
  EXPECT_EQ(f->t[1]->text(), "ab");
  EXPECT_EQ(f->t[2]->text(), "AB1");
}

// A box whose KeyPress lets digits in only still selects all and copies:
// those commands type nothing; the other control keys stay the filter's.
TEST(FormKeys, SelectAllAndCopyReachABoxThatTakesDigitsOnly) {
  FormHarness h;
  auto* f = new ui::FormBase(QStringLiteral("numeros"));
  QLineEdit* caixa = nullptr;
  {
    ui::FormBuilder b(*f);
    caixa = b.add<QLineEdit>(QStringLiteral("Text1"));
    b.onKeyPress(caixa, [](int& KeyAscii) { KeyAscii = QChar(KeyAscii).isDigit() ? KeyAscii : 0; });
  }
  h.open(f);
  caixa->setText(QStringLiteral("5000"));
  caixa->setFocus();
  caixa->setCursorPosition(4);
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(caixa->selectedText(), QStringLiteral("5000"));
  QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("5000"));
  QTest::keyClicks(caixa, QStringLiteral("65x00"));
  EXPECT_EQ(caixa->text(), QStringLiteral("6500"));
  caixa->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);  // pasting stays the filter's
  EXPECT_EQ(caixa->text(), QStringLiteral("6500"));
}

TEST_F(FormsTest, EnterSendingTabMovesTheFocusOnlyAfterTheHandlerReturns) {
  h.type("t(0)", "12");
  h.pressEnter();
  EXPECT_EQ(f->focusAfterSendKey, "t(0)");
  EXPECT_EQ(h.focusedName(), "t(1)");
  EXPECT_EQ(f->t[0]->text(), "12");  // the Enter itself was dropped
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), "t(2)");
}

TEST_F(FormsTest, EnterOnAFocusedButtonPressesIt) {
  h.dialogs().expectQuestion("Confirma a gravação?").answer(ui::vbYes);
  f->Command1->setFocus();
  h.pressEnter();
  EXPECT_TRUE(f->saved);
  f->Command1->setEnabled(false);
  f->saved = false;
  h.pressEnter();
  EXPECT_FALSE(f->saved);
}

TEST_F(FormsTest, LeavingAFieldRunsLostFocusOnceAndGotFocusOnTheNext) {
  f->warnOnLeave = true;
  h.dialogs().expectMessage("Informe o código");
  h.type("t(0)", "1");
  f->got.clear();
  h.leave();
  EXPECT_EQ(f->lost, (QList<int>{0}));
  EXPECT_EQ(f->got, (QList<int>{1}));
  EXPECT_EQ(h.dialogs().messages(), (QStringList{"Informe o código"}));
}

// A form closed in the main window's area, by its frame's close button or
// by its code, runs no exit of the box it is closed in, typed in or not: the
// focus leaving it as the frame goes reaches no handler of the closed form.
TEST(FormClosing, ClosingAFormRunsNoExitOfTheBoxInHand) {
  FormHarness h;
  QMdiArea area;
  area.resize(600, 400);
  area.show();
  for (const bool digitado : {false, true}) {
    for (const bool botao : {true, false}) {
      SCOPED_TRACE(QStringLiteral("typed %1, close button %2").arg(digitado).arg(botao).toStdString());
      auto* f = new Ficha;
      QMdiSubWindow* moldura = area.addSubWindow(f);
      moldura->show();
      h.open(f);
      if (digitado)
        h.type("t(1)", "x");
      else
        f->t[1]->setFocus();
      h.settle();
      f->lost.clear();
      if (botao)
        moldura->close();
      else
        f->closeForm();
      // The exit would run as the frame goes, before the form is deleted.
      EXPECT_FALSE(f->isVisible());
      EXPECT_EQ(f->lost, QList<int>{});
      h.settle();
    }
  }
}

// A menu action, by its shortcut or chosen, runs after the exit of the box
// its user typed in, as a click on a button would; the box keeps the focus,
// and leaving it runs its exit again only when typed in since: one exit per
// typing. Nothing typed, nothing to finish.
TEST(FormMenus, AnActionFinishesTheTypedBoxsExitFirst) {
  FormHarness h;
  auto* f = new FichaComMenu;
  h.open(f);
  h.type("t(0)", "7");
  h.pressKey(Qt::Key_F2);
  EXPECT_EQ(f->ran, (QStringList{"LostFocus 0", "salva 00007 "}));
  EXPECT_EQ(h.focusedName(), "t(0)");
  h.pressKey(Qt::Key_F2);
  EXPECT_EQ(f->ran.mid(2), QStringList{"salva 00007 "});
  f->ran.clear();
  f->t[0]->clear();
  h.type("t(0)", "12");
  h.click("ficha");  // a submenu's item
  h.leave();
  EXPECT_EQ(f->ran, (QStringList{"LostFocus 0", "ficha 00012"}));
  EXPECT_EQ(h.focusedName(), "t(1)");
  // Typed in again after the action: its exit runs when it is left.
  f->t[0]->clear();
  h.type("t(0)", "3");
  f->ran.clear();
  h.pressKey(Qt::Key_F2);
  h.type("t(0)", "4");
  h.leave();
  EXPECT_EQ(f->ran, (QStringList{"LostFocus 0", "salva 00003 ", "LostFocus 0"}));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("000034"));
}

// While a number box holds a text that is no number, a menu action by its
// shortcut does not run: the refusal is told, again at each press while
// the text stays, and the box keeps it and the focus. Corrected, the box's
// exit runs and then the action.
TEST(FormMenus, AShortcutDoesNotRunWhileANumberBoxHoldsARefusedText) {
  FormHarness h;
  auto* f = new FichaComMenu;
  h.open(f);
  const QString recusa = QStringLiteral("Este campo aceita somente números: \"12x\" não é um número. Corrija-o para continuar.");
  h.type("t(1)", "12x");
  f->ran.clear();  // the code box's exit, left for the quantity
  for (int vez = 0; vez < 2; ++vez) {
    h.dialogs().expectMessage(recusa);
    h.pressKey(Qt::Key_F2);
    EXPECT_TRUE(f->ran.isEmpty()) << f->ran.join(u'|').toStdString();
    EXPECT_EQ(h.focusedName(), "t(1)");
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("12x"));
  }
  EXPECT_EQ(h.dialogs().messages(), (QStringList{recusa, recusa}));
  h.pressKey(Qt::Key_Backspace);
  h.pressKey(Qt::Key_F2);
  EXPECT_EQ(f->ran, (QStringList{"LostFocus 1", "salva 00000 12"}));
}

// No other road runs it either: the menu's item clicked, chosen by Enter
// or by its letter, the action's tool button, a button clicked or pressed
// by its letter. The menu closes; the refusal is told once a road.
TEST(FormMenus, NoRoadRunsAnActionWhileANumberBoxHoldsARefusedText) {
  FormHarness h;
  auto* f = new FichaComMenu;
  h.open(f);
  const QString recusa = QStringLiteral("Este campo aceita somente números: \"12x\" não é um número. Corrija-o para continuar.");
  h.type("t(1)", "12x");
  f->ran.clear();
  QMenu* opcoes = f->findChild<QMenuBar*>()->actions().value(0)->menu();
  auto* salva = f->findChild<QAction*>("salva");
  QWidget* botao = f->findChild<QToolBar*>()->widgetForAction(salva);
  const auto abre = [&] {
    opcoes->popup(f->mapToGlobal(QPoint(0, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opcoes));
  };
  const struct {
    const char* road;
    std::function<void()> take;
  } roads[] = {
      {"menu, mouse", [&] { abre(); QTest::mouseClick(opcoes, Qt::LeftButton, {}, opcoes->actionGeometry(salva).center()); }},
      {"menu, Enter", [&] { abre(); opcoes->setActiveAction(salva); QTest::keyClick(opcoes, Qt::Key_Return); }},
      {"menu, letter", [&] { abre(); QTest::keyClick(opcoes, Qt::Key_S); }},
      {"tool button", [&] { QTest::mouseClick(botao, Qt::LeftButton); }},
      {"button, mouse", [&] { QTest::mouseClick(f->findChild<QPushButton*>("gravar"), Qt::LeftButton); }},
      {"button, letter", [&] { QTest::keyClick(f->t[1], Qt::Key_G, Qt::AltModifier); }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    h.dialogs().expectMessage(recusa);
    r.take();
    h.settle();
    EXPECT_TRUE(f->ran.isEmpty()) << f->ran.join(u'|').toStdString();
    EXPECT_FALSE(opcoes->isVisible());
    EXPECT_EQ(h.focusedName(), "t(1)");
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("12x"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(h.dialogs().messages().size(), 6);
  f->t[1]->setFocus();
  h.pressKey(Qt::Key_Backspace);
  QTest::mouseClick(botao, Qt::LeftButton);
  h.settle();
  EXPECT_EQ(f->ran, (QStringList{"LostFocus 1", "salva 00000 12"}));
  f->ran.clear();
  h.type("t(1)", "3");
  abre();
  QTest::mouseClick(opcoes, Qt::LeftButton, {}, opcoes->actionGeometry(salva).center());
  h.settle();
  EXPECT_EQ(f->ran, (QStringList{"LostFocus 1", "salva 00000 123"}));
}

TEST_F(FormsTest, StrictHarnessReportsAnUnscriptedMessage) {
  QStringList failures;
  h.dialogs().setFailureHandler([&](const QString& failure) { failures.append(failure); });
  f->warnOnLeave = true;
  h.type("t(0)", "1");
  h.leave();
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains("Informe o código"));
}

TEST_F(FormsTest, ScriptedAnswerSteersTheHandler) {
  for (const int answer : {ui::vbNo, ui::vbYes}) {
    h.dialogs().expectQuestion("Confirma", ui::ScriptedDialogs::Contains).answer(answer);
    h.click("Command1");
    EXPECT_EQ(f->saved, answer == ui::vbYes);
  }
  ASSERT_EQ(h.dialogs().shown().size(), 2);
  EXPECT_EQ(h.dialogs().shown()[0].style, ui::vbYesNo + ui::vbQuestion);
  EXPECT_EQ(h.dialogs().shown()[0].answer, ui::vbNo);
}

TEST_F(FormsTest, ElementLoadedAtRunTimeLooksLikeTheLowestAndHasItsHandlers) {
  QLineEdit* e = f->t.load(5);
  EXPECT_EQ(e->objectName(), "t(5)");
  EXPECT_EQ(e->parentWidget(), f->t[0]->parentWidget());
  EXPECT_EQ(e->maxLength(), 10);
  EXPECT_TRUE(e->isHidden());
  EXPECT_EQ(f->control("T(5)"), e);
  EXPECT_EQ(f->t.count(), 4);
  EXPECT_EQ(f->t.ubound(), 5);
  EXPECT_FALSE(f->t.exists(4));

  e->show();
  h.type("t(5)", "x");
  EXPECT_EQ(f->keyIndices.last(), 5);
  EXPECT_EQ(f->changed.last(), 5);
  EXPECT_EQ(f->got.last(), 5);

  f->t.unload(5);
  EXPECT_FALSE(f->t.exists(5));
  EXPECT_EQ(f->control("t(5)"), nullptr);
  EXPECT_THROW(f->t[5], std::out_of_range);
}

TEST(FormRegistryTest, LoadsOnFirstUseMatchesNamesWithoutCaseAndHonoursCancel) {
  FormHarness h;
  int made = 0;
  ui::forms().registerForm("Ficha", [&] {
    ++made;
    return std::make_unique<Ficha>();
  });
  EXPECT_EQ(ui::forms().loaded("ficha"), nullptr);
  EXPECT_EQ(made, 0);

  auto* first = static_cast<Ficha*>(ui::forms().get("FICHA"));
  EXPECT_EQ(ui::forms().get("ficha"), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(first->loads, 1);

  first->keepOpen = 1;
  EXPECT_FALSE(ui::forms().unload("Ficha"));
  EXPECT_EQ(ui::forms().loaded("ficha"), first);
  first->keepOpen = 0;
  EXPECT_TRUE(ui::forms().unload("Ficha"));
  EXPECT_EQ(first->unloadModes, (QList<int>{ui::vbFormCode, ui::vbFormCode}));
  EXPECT_EQ(ui::forms().loaded("ficha"), nullptr);

  ui::forms().get("ficha");
  EXPECT_EQ(made, 2);  // unloaded forms come back fresh
  EXPECT_THROW(ui::forms().get("nenhuma"), std::out_of_range);
}

TEST(FormRegistryTest, NamesListEachFormOnceAsFirstRegisteredUntilCleared) {
  FormHarness h;
  ui::forms().registerForm("Ficha", [] { return std::make_unique<Ficha>(); });
  ui::forms().registerForm("escolha", [] { return std::make_unique<Ficha>("escolha"); });
  ui::forms().registerForm("FICHA", [] { return std::make_unique<Ficha>(); });  // replaces the factory, not the name
  EXPECT_EQ(ui::forms().names(), (QStringList{"Ficha", "escolha"}));
  ui::forms().clear();
  EXPECT_TRUE(ui::forms().names().isEmpty());
}

TEST(FormRegistryTest, OpenedFormIsCurrentAndModalShowReturnsItsResult) {
  FormHarness h;
  ui::forms().registerForm("ficha", [] { return std::make_unique<Ficha>(); });
  ui::FormBase& opened = h.open("ficha");
  EXPECT_EQ(ui::forms().formatual(), &opened);

  ui::forms().registerForm("escolha", [] { return std::make_unique<Ficha>("escolha"); });
  h.dialogs().expectModal("ESCOLHA").then([](ui::FormBase& form) {
    static_cast<Ficha&>(form).t[0]->setText("42");
    form.setModalResult(ui::vbOK);
  });
  EXPECT_EQ(ui::forms().show("escolha", ui::ShowMode::Modal), ui::vbOK);
  EXPECT_EQ(ui::forms().loaded("escolha")->control<QLineEdit>("t(0)")->text(), "42");
}

TEST(FormRegistryTest, AWindowIsPlacedInsideTheAreaItsTitleBarIncluded) {
  ui::FormRegistry registry;
  // A main window's area below its toolbar.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 80, 0, 0);
  registry.setWindowArea([area] { return area; });
  // The window as the window manager frames it: move() places the frame,
  // and before the window shows its frame is the style's title bar over it
  // (kept on the offscreen platform too, which draws none).
  const int titulo = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const auto moldura = [titulo](const QWidget& w) { return QRect(w.pos(), w.size() + QSize(0, titulo)); };
  QWidget pequena, justa, alta, larga;
  pequena.resize(area.size() / 2);
  justa.resize(area.width() / 2, area.height() - titulo);
  alta.resize(area.width() / 2, area.height() + 100);
  larga.resize(area.width() + 100, area.height() / 2);
  for (QWidget* w : {&pequena, &justa, &alta, &larga}) registry.place(*w);
  EXPECT_TRUE(area.contains(moldura(pequena)));
  EXPECT_LE((moldura(pequena).center() - area.center()).manhattanLength(), 2);  // centred
  EXPECT_TRUE(area.contains(moldura(justa)));  // as tall as the area with its title bar
  EXPECT_EQ(moldura(alta).top(), area.top());  // too tall: its top stays in the area
  EXPECT_EQ(moldura(larga).left(), area.left());  // too wide: its left edge stays in it
}

// A bar of the main window hidden just before a window opens leaves its
// layout pending: the window is placed in the area as it stands once the
// bar is gone, not as it stood with it.
TEST(FormRegistryTest, AWindowIsPlacedInTheAreaAsItStandsOnceABarHiddenJustBeforeIsGone) {
  ui::FormRegistry registry;
  QWidget principal;
  auto* barra = new QWidget;
  barra->setFixedHeight(100);
  auto* sala = new QWidget;
  auto* colunas = new QVBoxLayout(&principal);
  colunas->setContentsMargins(0, 0, 0, 0);
  colunas->setSpacing(0);
  colunas->addWidget(barra);
  colunas->addWidget(sala, 1);
  principal.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(100, 100, -100, -100));
  principal.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
  registry.setWindowArea([sala] { return QRect(sala->mapToGlobal(QPoint(0, 0)), sala->size()); });
  const int titulo = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  barra->hide();
  // Taller than the area left beside the bar, with room to spare for any frame.
  QWidget janela;
  janela.resize(principal.width() / 2, principal.height() - titulo - 40);
  registry.place(janela);
  QCoreApplication::processEvents();
  const QRect area = registry.windowArea();
  EXPECT_EQ(area.height(), principal.height());
  EXPECT_TRUE(area.contains(QRect(janela.pos(), janela.size() + QSize(0, titulo))))
      << "placed at " << janela.pos().y() << ", the area " << area.top() << " to " << area.bottom();
}

}  // namespace
