// The production dialogs with real windows offscreen: the message box built
// from style bits, focus and activation events around modal windows, and
// activation of MDI children.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <optional>

#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/text_width.h"
#include "support/form_harness.h"
#include "support/real_display.h"

namespace {

// A window's frame as the window system reports it now. The widget's own
// frameGeometry() keeps the frame it learnt at its last move, which on a busy
// machine may be from before the window manager framed it.
QRect moldura(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->frameGeometry() : w.frameGeometry(); }
// Whether the window manager has framed the window, by the same account.
bool enquadrada(const QWidget& w) { return w.windowHandle() && w.windowHandle()->frameMargins().top() > 0; }

// What a window manager does when a modal window closes.
void reactivate(QWidget& window) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(ProductionDialogsTest, MessageBoxButtonsComeFromTheStyleBits) {
  using B = QMessageBox::StandardButton;
  const struct {
    int style;
    QList<B> buttons;
    B defaultButton;
    QMessageBox::Icon icon;
    B press;  // NoButton: Esc
    int answer;
  } cases[] = {
      {ui::vbOKOnly, {B::Ok}, B::Ok, QMessageBox::NoIcon, B::NoButton, ui::vbOK},
      {ui::vbOKCancel + ui::vbDefaultButton2, {B::Ok, B::Cancel}, B::Cancel, QMessageBox::NoIcon, B::Ok, ui::vbOK},
      {ui::vbAbortRetryIgnore + ui::vbDefaultButton3 + ui::vbCritical,
       {B::Abort, B::Retry, B::Ignore},
       B::Ignore,
       QMessageBox::Critical,
       B::Retry,
       ui::vbRetry},
      {ui::vbYesNoCancel + ui::vbQuestion, {B::Yes, B::No, B::Cancel}, B::Yes, QMessageBox::Question, B::NoButton, ui::vbCancel},
      {ui::vbYesNo + ui::vbDefaultButton2 + ui::vbExclamation,
       {B::Yes, B::No},
       B::No,
       QMessageBox::Warning,
       B::NoButton,
       ui::vbNo},
      {ui::vbRetryCancel + ui::vbInformation, {B::Retry, B::Cancel}, B::Retry, QMessageBox::Information, B::Retry, ui::vbRetry},
  };
  ui::ProductionDialogs real;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    QList<B> buttons;
    B defaultButton = B::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModalIsUp([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) buttons.append(box->standardButton(b));
      defaultButton = box->standardButton(box->defaultButton());
      icon = box->icon();
      if (c.press == B::NoButton)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->button(c.press)->click();
    });
    EXPECT_EQ(real.msgBox("Texto", c.style, "Título"), c.answer);
    std::sort(buttons.begin(), buttons.end());
    QList<B> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(defaultButton, c.defaultButton);
    EXPECT_EQ(icon, c.icon);
  }
}

// Whatever its text, a box is at least as wide as its title bar needs for
// its title, within the screen, and its text still shows whole.
TEST(ProductionDialogsTest, MessageBoxesAreAtLeastAsWideAsTheirTitles) {
  ui::setProgramMessageBox(nullptr);  // exibemensagem shows the platform box
  ui::ProductionDialogs real;
  const QString longo = QStringLiteral("Atenção : Tarvendo - Sistema para Empresas de Manutenção em Extintores");
  const struct {
    QString title;
    QString text;
    bool question;  // msgBox; else exibemensagem
  } cases[] = {
      {longo, QStringLiteral("Confirme?"), true},
      {longo, QStringLiteral("Gravado."), false},
      {QStringLiteral("Aviso"), QStringLiteral("Texto"), true},
      {longo.repeated(3), QStringLiteral("Texto"), true},
      {longo, QStringLiteral("Uma mensagem longa que ocupa várias linhas na caixa. ").repeated(8), false},
  };
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.left(30).toStdString() + " / " + c.text.left(20).toStdString());
    bool seen = false;
    whenModalIsUp([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      seen = true;
      const int frame = box->frameGeometry().width() - box->width();
      EXPECT_GE(box->width(), qMin(ui::titleBarWidth(*box, c.title), screen.width() - frame));
      EXPECT_LE(box->frameGeometry().width(), screen.width());
      for (auto* label : box->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == c.text) {
          EXPECT_GE(label->height(), label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height());
        }
      QTest::keyClick(box, Qt::Key_Escape);
    });
    if (c.question)
      real.msgBox(c.text, ui::vbYesNo, c.title);
    else
      real.exibemensagem(c.text, ui::vbExclamation, c.title);
    EXPECT_TRUE(seen);
  }
}

// An input box, a password box among them, is at least as wide as its
// title bar needs for its title as the window manager shows it, within
// the screen: "Atencão : " and the user's name stand whole.
TEST(ProductionDialogsTest, InputBoxesAreAtLeastAsWideAsTheirTitles) {
  ui::ProductionDialogs real;
  const QString longo = QStringLiteral("Atencão : Maria Aparecida dos Santos Vendedora");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const bool senha : {false, true})
    for (const QString& titulo : {longo, longo.repeated(4)}) {
      SCOPED_TRACE(std::to_string(senha) + " " + titulo.left(40).toStdString());
      bool seen = false;
      whenModalIsUp([&](QWidget* box) {
        seen = true;
        // A title longer than the screen: the box as wide as the screen
        // leaves it, by a frame it guessed before the window manager framed
        // it (a thin border each side).
        const int frame = box->frameGeometry().width() - box->width();
        EXPECT_GE(box->width(), qMin(ui::titleBarWidth(*box, ui::shownWindowTitle(titulo)), screen.width() - frame - 8));
        EXPECT_LE(box->frameGeometry().width(), screen.width());
        QTest::keyClick(box, Qt::Key_Escape);
      });
      const QString resposta = senha ? real.passwordBox(QStringLiteral("Senha"), titulo)
                                     : real.inputBox(QStringLiteral("Entre o Número da nota"), titulo);
      EXPECT_EQ(resposta, QString());
      EXPECT_TRUE(seen);
    }
}

// A text taller than the screen scrolls inside the box: the box and its
// buttons stay on the screen, and the whole text is there to read.
TEST(ProductionDialogsTest, ATextTallerThanTheScreenScrollsAndTheButtonsStayOnIt) {
  ui::ProductionDialogs real;
  QStringList linhas;
  for (int i = 1; i <= 200; ++i) linhas << QStringLiteral("Linha %1 do relatório da cópia").arg(i);
  const QString texto = linhas.join(u'\n');
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  bool seen = false;
  whenModalIsUp([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    seen = true;
    EXPECT_LE(screenFrame(*box).height(), screen.height());
    for (QAbstractButton* b : box->buttons())
      EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
    const auto* rolagem = box->findChild<QScrollArea*>();
    ASSERT_NE(rolagem, nullptr);
    const auto* corpo = qobject_cast<const QLabel*>(rolagem->widget());
    ASSERT_NE(corpo, nullptr);
    EXPECT_EQ(corpo->text(), texto);
    EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(real.msgBox(texto, ui::vbInformation, QStringLiteral("Atualizar Sistema")), ui::vbOK);
  EXPECT_TRUE(seen);
}

// Through a real display and window manager, in a program whose windows'
// titles the platform ends with the program's name: a short box shows its
// whole title as the window manager draws it, and a box of any height
// stands wholly on the screen, its title bar included, so that it can be
// moved by it.
TEST(ProductionDialogsTest, OnTheDisplayEveryBoxsTitleAndTextStandWholeOnTheScreen) {
  if (!testsupport::onRealDisplay()) GTEST_SKIP() << "run on a display of its own by CaixasNaTela";
  const QString programa = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Harbora"));
  ui::setProgramMessageBox(nullptr);
  ui::ProductionDialogs real;
  const auto linhas = [](int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("Linha %1 do relatório da cópia").arg(i);
    return l.join(u'\n');
  };
  const struct {
    QString titulo, texto;
  } casos[] = {
      {QStringLiteral("Atenção"), QStringLiteral("Pronto!")},
      {QStringLiteral("Atenção"), QStringLiteral("Gravado.")},
      {QStringLiteral("Aviso"), linhas(30)},
      {QStringLiteral("Atenção"), linhas(120)},
      {QStringLiteral("Atenção"), linhas(200)},
      {QStringLiteral("Atenção"), linhas(300)},
  };
  const QRect tela = QGuiApplication::primaryScreen()->geometry();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.left(30).toStdString() + " / " + c.titulo.toStdString());
    bool visto = false;
    whenModalIsUp([&](QWidget* modal) {
      // Closed whatever the checks find, so that the box never stays up.
      const auto fecha = qScopeGuard([modal] { QTest::keyClick(modal, Qt::Key_Escape); });
      auto* caixa = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(caixa, nullptr);
      visto = true;
      // As the window manager framed and placed it: inside the screen once
      // the program knows the frame, and, whatever place the window manager
      // reports while it frames the box, back below the screen's top by at
      // least a title bar however soon the program learns the frame.
      const int titulo = caixa->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, caixa);
      EXPECT_TRUE(QTest::qWaitFor([&] { return caixa->geometry().top() >= tela.top() + titulo; }, 10000)) << caixa->geometry().y();
      if (QTest::qWaitFor([&] { return enquadrada(*caixa); }, 20000)) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return tela.contains(moldura(*caixa)); }, 10000))
            << "frame " << moldura(*caixa).x() << "," << moldura(*caixa).y() << " " << moldura(*caixa).width()
            << "x" << moldura(*caixa).height();
      }
      // The title the window manager shows, the program's name included.
      QProcess nome;
      nome.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(caixa->window()->winId())});
      ASSERT_TRUE(nome.waitForFinished(20000));
      const QString mostrado = QString::fromUtf8(nome.readAllStandardOutput()).trimmed();
      EXPECT_EQ(mostrado, c.titulo + QStringLiteral(" \u2014 Harbora"));
      EXPECT_GE(caixa->width(), ui::titleBarWidth(*caixa, mostrado)) << mostrado.toStdString();
      for (QAbstractButton* b : caixa->buttons())
        EXPECT_TRUE(tela.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
    });
    real.exibemensagem(c.texto, ui::vbExclamation, c.titulo);
    EXPECT_TRUE(visto);
  }
  QGuiApplication::setApplicationDisplayName(programa);
}

// Through a real display and window manager: a box opened over a framed
// window of the program stands over its middle, not in a corner of the
// screen, however the window manager moves it while it frames it.
TEST(ProductionDialogsTest, OnTheDisplayABoxStandsOverItsWindow) {
  if (!testsupport::onRealDisplay()) GTEST_SKIP() << "run on a display of its own by CaixasNaTela";
  ui::setProgramMessageBox(nullptr);
  ui::ProductionDialogs real;
  QWidget janela;
  janela.setWindowTitle(QStringLiteral("Cadastro de Produtos"));
  janela.setGeometry(300, 150, 800, 500);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  ASSERT_TRUE(QTest::qWaitFor([&] { return enquadrada(janela); }, 20000));
  for (const QString& texto : {QStringLiteral("Pronto!"),
                               QStringLiteral("NCM Não Cadastrado!!\nOnde fica: menu Arquivos > Estoque > Cadastro de Produtos > "
                                              "botão \"...\"")}) {
    SCOPED_TRACE(texto.toStdString());
    bool visto = false;
    whenModalIsUp([&](QWidget* modal) {
      const auto fecha = qScopeGuard([modal] { QTest::keyClick(modal, Qt::Key_Escape); });
      visto = true;
      ASSERT_TRUE(QTest::qWaitFor([&] { return enquadrada(*modal); }, 20000));
      // However long the window manager takes to place it: over its
      // window's middle (widened for its title, it grows to the right).
      const auto sobre = [&] { return moldura(*modal).contains(moldura(janela).center()); };
      EXPECT_TRUE(QTest::qWaitFor(sobre, 10000))
          << "box at " << moldura(*modal).center().x() << "," << moldura(*modal).center().y()
          << ", its window's middle at " << moldura(janela).center().x() << "," << moldura(janela).center().y();
    });
    real.exibemensagem(texto, ui::vbExclamation, QStringLiteral("Atenção"));
    EXPECT_TRUE(visto);
    reactivate(janela);
  }
}

TEST(CaixasNaTela, EveryBoxsTitleAndTextStandWholeOnTheScreen) {
  testsupport::RealDisplay tela;
  ASSERT_TRUE(tela.ok()) << tela.error().toStdString();
  tela.runTest(QStringLiteral("ProductionDialogsTest.OnTheDisplayEveryBoxsTitleAndTextStandWholeOnTheScreen"));
  tela.runTest(QStringLiteral("ProductionDialogsTest.OnTheDisplayABoxStandsOverItsWindow"));
}

class Entrada : public ui::FormBase {
 public:
  QLineEdit* Text1;
  QLineEdit* Text2;
  QList<QString> events;
  int activations = 0, deactivations = 0;

  Entrada() : FormBase("entrada") {
    ui::FormBuilder b(*this);
    Text1 = b.add<QLineEdit>("Text1");
    Text2 = b.add<QLineEdit>("Text2");
    Text2->move(0, 30);
    b.onGotFocus(Text1, [this] { events.append("Text1_GotFocus"); });
    b.onLostFocus(Text1, [this] {
      events.append("Text1_LostFocus");
      ui::dialogs().exibemensagem("Valor inválido", ui::vbExclamation, "Aviso");
    });
    b.onGotFocus(Text2, [this] { events.append("Text2_GotFocus"); });
    b.onLostFocus(Text2, [this] { events.append("Text2_LostFocus"); });
    resize(200, 80);
  }
  void Form_Activate() override { ++activations; }
  void Form_Deactivate() override { ++deactivations; }
};

TEST(FocusEventsTest, MessageBoxOpenedInLostFocusDoesNotRunFocusHandlersAgain) {
  FormHarness h;
  auto* f = new Entrada;
  h.open(f);
  EXPECT_EQ(f->events, (QList<QString>{"Text1_GotFocus"}));  // the first control on showing

  ui::ProductionDialogs real;
  ui::setDialogs(&real);
  whenModalIsUp([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  h.leave();
  ui::setDialogs(&h.dialogs());
  if (!f->isActiveWindow()) reactivate(*f);
  h.settle();
  EXPECT_EQ(f->events, (QList<QString>{"Text1_GotFocus", "Text1_LostFocus", "Text2_GotFocus"}));
  EXPECT_EQ(h.focusedName(), "Text2");
  EXPECT_EQ(f->activations, 1);  // closing the message box does not activate the form again
}

TEST(ActivationTest, ReturningFromAModalFormActivatesOnlyFormsThatAskForIt) {
  enum Modal { Form, MessageForm, MessageBox };  // MessageForm: a form that is the program's message box
  const struct {
    bool reactivates;
    Modal modal;
    int activations;
    int deactivations;
  } cases[] = {
      {false, Form, 1, 0},
      {true, Form, 2, 1},
      {true, MessageBox, 1, 0},
      {true, MessageForm, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reactivates << c.modal);
    FormHarness h;
    auto* f = new Entrada;
    f->setReactivatesAfterModal(c.reactivates);
    h.open(f);
    ASSERT_EQ(f->activations, 1);

    ui::ProductionDialogs real;
    Entrada modal;
    modal.setMessageBox(c.modal == MessageForm);
    whenModalIsUp([](QWidget* w) {
      if (auto* form = qobject_cast<ui::FormBase*>(w)) {
        form->setModalResult(ui::vbOK);
        form->closeForm();
      } else {
        QTest::keyClick(w, Qt::Key_Escape);
      }
    });
    if (c.modal == MessageBox) {
      real.msgBox("Continuar?", ui::vbYesNo, "");
    } else {
      EXPECT_EQ(real.runModal(modal), ui::vbOK);
      EXPECT_EQ(modal.activations, 1);
    }
    if (!f->isActiveWindow()) reactivate(*f);
    h.settle();
    EXPECT_EQ(f->activations, c.activations);
    EXPECT_EQ(f->deactivations, c.deactivations);
    EXPECT_EQ(f->events, (QList<QString>{"Text1_GotFocus"}));  // the focus went away and came back
    EXPECT_EQ(ui::forms().formatual(), f);
  }
}

// A form that asks for it activates again as the message boxes it shows
// close, but not after those its own activation shows.
TEST(ActivationTest, MessageBoxesGiveTheActivationBackToFormsThatAskForIt) {
  class Avisa : public Entrada {
   public:
    bool avisa = false;
    void Form_Activate() override {
      Entrada::Form_Activate();
      if (!avisa) return;
      whenModalIsUp([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
      ui::dialogs().exibemensagem("Aviso", ui::vbExclamation, "");
    }
  };
  FormHarness h;
  auto* f = new Avisa;
  f->setReactivatesAfterMessageBox(true);
  h.open(f);
  ASSERT_EQ(f->activations, 1);
  ui::ProductionDialogs real;
  ui::setDialogs(&real);
  // The window manager gives the form the activation back, also after a
  // box that its activation showed.
  const auto volta = [&] {
    for (int i = 0; i < 3 && !f->isActiveWindow(); ++i) {
      f->activateWindow();
      if (!QTest::qWaitForWindowActive(f)) continue;
      h.settle();
    }
    EXPECT_TRUE(f->isActiveWindow());
  };
  const auto caixa = [&] {
    whenModalIsUp([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    real.msgBox("Continuar?", ui::vbYesNo, "");
    volta();
  };
  caixa();
  EXPECT_EQ(f->activations, 2);
  EXPECT_EQ(f->deactivations, 1);
  // The box of the activation itself does not run it again.
  f->avisa = true;
  caixa();
  volta();
  EXPECT_EQ(f->activations, 3);
  ui::setDialogs(&h.dialogs());
}

TEST(ActivationTest, MdiChildrenActivateAsTheActiveChildChanges) {
  FormHarness h;
  h.dialogs().setStrict(false);  // Text1's LostFocus warns as the focus moves between the children
  QMainWindow main;
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  auto* a = new Entrada;
  auto* b = new Entrada;
  QPointer<QMdiSubWindow> frameA = area->addSubWindow(a);
  QMdiSubWindow* frameB = area->addSubWindow(b);
  main.resize(600, 400);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  area->setActiveSubWindow(frameA);
  h.settle();
  const int aActivations = a->activations, bActivations = b->activations;
  const int aDeactivations = a->deactivations;
  area->setActiveSubWindow(frameB);
  h.settle();
  EXPECT_EQ(b->activations, bActivations + 1);
  EXPECT_EQ(a->deactivations, aDeactivations + 1);
  EXPECT_EQ(ui::forms().formatual(), b);
  area->setActiveSubWindow(frameA);
  h.settle();
  EXPECT_EQ(a->activations, aActivations + 1);
  EXPECT_EQ(ui::forms().formatual(), a);

  // Unload Me on an MDI child closes its frame, asking the form first.
  EXPECT_TRUE(a->closeForm());
  h.settle();
  EXPECT_TRUE(!frameA || !frameA->isVisible());
}

}  // namespace

namespace {

// A main window of forms: a form holding the MDI area its children open in.
class Principal : public ui::FormBase {
 public:
  QMdiArea* area;
  Principal() : FormBase("principal") {
    auto* layout = new QVBoxLayout(this);
    area = new QMdiArea(this);
    layout->addWidget(area);
    resize(700, 500);
  }
};

class Simples : public ui::FormBase {
 public:
  explicit Simples(const QString& name, QSize size = {240, 160}) : FormBase(name) {
    ui::FormBuilder b(*this);
    b.add<QLineEdit>("Text1")->setGeometry(10, 10, 120, 24);
    resize(size);
  }
};

}  // namespace

TEST(ActivationTest, AModalFormHandsTheCurrentFormBackToTheMdiChildThatOpenedIt) {
  FormHarness h;
  auto* main = new Principal;
  auto* child = new Simples("filho");
  QMdiSubWindow* frame = main->area->addSubWindow(child);
  h.open(main);
  frame->show();
  main->area->setActiveSubWindow(frame);
  h.settle();
  ASSERT_EQ(ui::forms().formatual(), child);

  ui::ProductionDialogs real;
  Simples modal("modal");
  ui::FormBase* duringModal = nullptr;
  whenModalIsUp([&](QWidget* w) {
    duringModal = ui::forms().formatual();
    static_cast<ui::FormBase*>(w)->closeForm();
  });
  real.runModal(modal);
  if (!main->isActiveWindow()) reactivate(*main);
  h.settle();
  EXPECT_EQ(duringModal, &modal);
  EXPECT_EQ(ui::forms().formatual(), child);
  EXPECT_EQ(main->area->activeSubWindow(), frame);
}

TEST(PlacementTest, ModalFormsOpenCentredInsideTheWindowArea) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect area(screen.topLeft() + QPoint(120, 80), QSize(600, 400));
  const struct {
    const char* what;
    bool withArea;
    QSize size;
    std::optional<QPoint> placedAt;  // where the form's own code moved it
    QPoint expectedCentre;           // of the window area, unless expectedTopLeft
    std::optional<QPoint> expectedTopLeft;
  } cases[] = {
      {"never moved", true, {240, 160}, std::nullopt, area.center(), std::nullopt},
      {"moved outside the area", true, {240, 160}, screen.topLeft(), area.center(), std::nullopt},
      {"moved inside the area", true, {240, 160}, area.topLeft() + QPoint(10, 10), {}, area.topLeft() + QPoint(10, 10)},
      {"no area: the screen", false, {240, 160}, std::nullopt, screen.center(), std::nullopt},
      {"larger than the screen: its corner at the area's", true, screen.size() + QSize(50, 50), std::nullopt, {}, area.topLeft()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FormHarness h;
    if (c.withArea) ui::forms().setWindowArea([area] { return area; });
    Simples modal("modal", c.size);
    if (c.placedAt) modal.move(*c.placedAt);
    QRect shown;
    whenModalIsUp([&](QWidget* w) {
      // Its frame, with the style's title bar where the platform draws a
      // lower one (offscreen): as a window manager would frame it where it
      // was moved to.
      shown = w->frameGeometry();
      const int top = w->geometry().y() - shown.y();
      const int titulo = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
      if (top < titulo) shown.setBottom(shown.bottom() + titulo - top);
      static_cast<ui::FormBase*>(w)->closeForm();
    });
    ui::ProductionDialogs real;
    real.runModal(modal);
    if (c.expectedTopLeft) {
      EXPECT_EQ(shown.topLeft(), *c.expectedTopLeft);
    } else {
      // The window frame, unknown until the window is shown, may move it a little.
      EXPECT_LE((shown.center() - c.expectedCentre).manhattanLength(), 10);
      EXPECT_TRUE(screen.contains(shown));
    }
  }
}
