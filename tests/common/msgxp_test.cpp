#include "common/msgxp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/menu_path.h"
#include "common/shared.h"
#include "platform/office/excel.h"
#include "platform/office/program_hooks.h"
#include "platform/office/word.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/status_bar.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

class MainWindowStub : public ui::FormBase {
 public:
  MainWindowStub() : ui::FormBase(QStringLiteral("inicio")) {
    bar = new ui::StatusBarPanels(this, 2);
    bar->setObjectName(QStringLiteral("StatusBar1"));
  }
  ui::StatusBarPanels* bar;
};

}  // namespace

TEST(Exibemensagem, ShowsWithTheSharedTitleAndEchoesIntoTheStatusBar) {
  FormHarness h;
  testsupport::resetProgramState();
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<MainWindowStub>(); });
  auto* inicio = static_cast<MainWindowStub*>(ui::forms().get(QStringLiteral("inicio")));

  h.dialogs().expectMessage(QStringLiteral("Cliente gravado!"));
  h.dialogs().expectMessage(QStringLiteral("NF-e denegada"));
  h.dialogs().expectMessage(QString());
  common::exibemensagem(QStringLiteral("Cliente gravado!"));
  EXPECT_EQ(inicio->bar->panelText(1), QStringLiteral("Atenção: Cliente gravado!"));
  common::exibemensagem(QStringLiteral("NF-e denegada"), 0, QStringLiteral("Atenção: NF-e denegada!"));
  common::exibemensagem(QString(), 36);
  EXPECT_EQ(inicio->bar->panelText(1), QStringLiteral("Atenção: "));

  const auto shown = h.dialogs().shown();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].title, QStringLiteral("Atenção"));
  EXPECT_EQ(shown[1].title, QStringLiteral("Atenção: NF-e denegada!"));
  EXPECT_EQ(shown[2].title, QStringLiteral("Atenção"));
}

namespace {

// A screen with a box to type in, a button that runs a command, and a tick box.
class Tela : public ui::FormBase {
 public:
  explicit Tela(const QString& nome) : ui::FormBase(nome) {
    caixa = new QLineEdit(this);
    caixa->setObjectName(QStringLiteral("t(0)"));
    botao = new QPushButton(QStringLiteral("Salvar"), this);
    botao->setObjectName(QStringLiteral("salvar"));
    botao->move(0, 40);
    marca = new QCheckBox(QStringLiteral("Todos"), this);
    marca->move(0, 80);
    resize(300, 140);
  }
  QLineEdit* caixa;
  QPushButton* botao;
  QCheckBox* marca;
};

}  // namespace

// A refusal echoed in the status bar stays while the user goes on on its
// screen (typing, ticking), and goes at the user's next command there (a
// success leaves the bar clear; a refusal echoes its own), or at the
// user's first action on another screen, or when a success is told.
TEST(Exibemensagem, AnEchoedRefusalGoesAtTheNextCommandOrTheFirstActionOnAnotherScreen) {
  FormHarness h;
  testsupport::resetProgramState();
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<MainWindowStub>(); });
  auto* inicio = static_cast<MainWindowStub*>(ui::forms().get(QStringLiteral("inicio")));
  auto* caixa = new Tela(QStringLiteral("replan"));
  auto* cliente = new Tela(QStringLiteral("cadastro"));
  h.open(cliente);
  h.open(caixa);
  const QString recusa = QStringLiteral("Selecione um Caixa por Favor!");
  const auto recusado = [&] {
    QTest::mouseClick(caixa->caixa, Qt::LeftButton);
    h.dialogs().expectMessage(recusa);
    common::exibemensagem(recusa);
    ASSERT_EQ(inicio->bar->panelText(1), QStringLiteral("Atenção: ") + recusa);
  };

  recusado();
  QTest::keyClicks(caixa->caixa, QStringLiteral("CAIXA 1"));
  QTest::mouseClick(caixa->marca, Qt::LeftButton);
  EXPECT_EQ(inicio->bar->panelText(1), QStringLiteral("Atenção: ") + recusa) << "still correcting on its screen";
  QTest::mouseClick(caixa->botao, Qt::LeftButton);
  EXPECT_EQ(inicio->bar->panelText(1), QString()) << "the next command";

  recusado();
  QTest::keyClick(caixa->botao, Qt::Key_Space);
  EXPECT_EQ(inicio->bar->panelText(1), QString()) << "a command by its key";

  recusado();
  // The focus the main window takes back as the box closes is no action.
  QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(inicio, &volta);
  EXPECT_EQ(inicio->bar->panelText(1), QStringLiteral("Atenção: ") + recusa) << "the main window's focus";
  QTest::mouseClick(cliente->caixa, Qt::LeftButton);
  EXPECT_EQ(inicio->bar->panelText(1), QString()) << "another screen";

  // A screen the main window holds: its frame belongs to it.
  QMdiArea area;
  auto* emjanela = new Tela(QStringLiteral("pedidos"));
  QMdiSubWindow* moldura = area.addSubWindow(emjanela);
  area.show();
  moldura->show();
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  QTest::mouseClick(emjanela->caixa, Qt::LeftButton);
  h.dialogs().expectMessage(recusa);
  common::exibemensagem(recusa);
  QTest::mouseClick(moldura, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(inicio->bar->panelText(1), QStringLiteral("Atenção: ") + recusa) << "its own frame";
  QTest::mouseClick(emjanela->botao, Qt::LeftButton);
  EXPECT_EQ(inicio->bar->panelText(1), QString());

  recusado();
  common::informa(QStringLiteral("Conta 5 gravada."));
  QTest::mouseClick(cliente->caixa, Qt::LeftButton);
  EXPECT_EQ(inicio->bar->panelText(1), QStringLiteral("Conta 5 gravada.")) << "a success told stays";
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST(Exibemensagem, TheOfficeClassesSpeakWithTheSharedTitleAndSetTheSharedFlag) {
  FormHarness h;
  common::resetShared();
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<MainWindowStub>(); });
  auto* inicio = static_cast<MainWindowStub*>(ui::forms().get(QStringLiteral("inicio")));
  common::registerForms(ui::forms());
  common::shared().titulomsg = QStringLiteral("Atencão : ANA");  // after login

  office::cword word;
  word.OpenWorkbook(QStringLiteral("/nao/existe.doc"), false);
  EXPECT_TRUE(common::shared().erroword);
  h.dialogs().expectMessage(QStringLiteral("Error: 438. InsertValue não se aplica a documentos de texto"));
  word.InsertValue(QStringLiteral("A1"), 1);
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Atencão : ANA"));
  EXPECT_EQ(inicio->bar->panelText(1), QStringLiteral("Atenção: Error: 438. InsertValue não se aplica a documentos de texto"));

  office::cexcel excel;
  h.dialogs().expectQuestion(QStringLiteral("Error: 91. "), ui::ScriptedDialogs::Contains);
  excel.CloseWorkbook(true);
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Atencão : ANA"));

  ui::setProgramMessageBox(nullptr);
  office::setProgramHooks({});
}

namespace {

// The real box, driven from inside its modal loop.
class MessageBoxWindow : public ::testing::Test {
 protected:
  FormHarness h;
  void SetUp() override {
    testsupport::resetProgramState();
    ui::setDialogs(nullptr);  // the production dialogs, with the harness's clock
    common::registerForms(ui::forms());
  }
  void TearDown() override { testsupport::resetProgramState(); }
  // Runs `inside` while the box is up, then returns when the box has closed.
  void show(const QString& text, std::function<void(common::msgxp&)> inside, const QString& title = QStringLiteral("Título")) {
    QTimer::singleShot(0, [&] {
      common::msgxp* box = common::msgxp::atual();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
      inside(*box);
    });
    common::exibemensagem(text, 48, title);
  }
};

}  // namespace

TEST_F(MessageBoxWindow, ClosesByItselfAfterTwelveSeconds) {
  bool sawOpen = false;
  show(QStringLiteral("Aguarde"), [&](common::msgxp& box) {
    EXPECT_EQ(box.msg->text(), QStringLiteral("Título"));
    EXPECT_EQ(box.msg1->text(), QStringLiteral("Aguarde"));
    EXPECT_TRUE(box.windowTitle().isEmpty());
    h.clock().advance(11999);
    sawOpen = box.isVisible();
    h.clock().advance(1);
  });
  EXPECT_TRUE(sawOpen);
  EXPECT_EQ(common::msgxp::atual(), nullptr);
}

TEST_F(MessageBoxWindow, EscapeDoesNothingAndEnterCloses) {
  show(QStringLiteral("Texto"), [&](common::msgxp& box) {
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box.cmdok);
    QTest::keyClick(box.cmdok, Qt::Key_Return);
  });
  EXPECT_EQ(common::msgxp::atual(), nullptr);
}

TEST_F(MessageBoxWindow, ASecondMessageWhileOneIsUpReplacesItsTexts) {
  bool returnedAtOnce = false;
  show(QStringLiteral("Primeira"), [&](common::msgxp& box) {
    common::exibemensagem(QStringLiteral("Segunda"), 48, QStringLiteral("Outro título"));
    returnedAtOnce = true;
    EXPECT_EQ(box.msg1->text(), QStringLiteral("Segunda"));
    EXPECT_EQ(box.msg->text(), QStringLiteral("Outro título"));
    box.cmdok->click();
  });
  EXPECT_TRUE(returnedAtOnce);
}

namespace {

// The title on the strip shows whole, the box centred on the screen.
void expectWholeTitle(const common::msgxp& box) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_GE(box.msg->width(), qMin(box.msg->sizeHint().width(), screen.width()));
  EXPECT_LE(box.width(), screen.width());
  EXPECT_EQ(box.height(), 190);
  EXPECT_LE((box.geometry().center() - screen.center()).manhattanLength(), 2);
}

}  // namespace

// The box keeps its size, widened where its title needs more.
TEST_F(MessageBoxWindow, IsAtLeastAsWideAsItsTitle) {
  const QString longo = QStringLiteral("Atenção : Tarvendo - Sistema para Empresas de Manutenção em Extintores de Incêndio");
  const struct {
    QString title;
    bool wider;
  } cases[] = {{QStringLiteral("Atenção"), false}, {longo, true}, {longo.repeated(4), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.left(30).toStdString());
    show(
        QStringLiteral("Texto"),
        [&](common::msgxp& box) {
          expectWholeTitle(box);
          if (c.wider)
            EXPECT_GT(box.width(), 420);
          else
            EXPECT_EQ(box.width(), 420);
          box.cmdok->click();
        },
        c.title);
  }
  // A longer title given to the box on screen widens it too.
  show(QStringLiteral("Primeira"), [&](common::msgxp& box) {
    common::exibemensagem(QStringLiteral("Segunda"), 48, longo);
    expectWholeTitle(box);
    box.cmdok->click();
  });
}

// A carriage return starts a line of its own, as it does in the platform's
// box, and the longest message that names a place shows whole.
TEST_F(MessageBoxWindow, ACarriageReturnStartsALineAndTheWholeTextShows) {
  const QString ondefica = common::comcaminho(
      QStringLiteral("Por favor Volte ao Menu de configurações e Configure a tamanho do Número do Patrimonio"),
      common::caminhos::tamanhopatrimonio());
  const struct {
    QString text;
    QString shown;
  } cases[] = {
      {QStringLiteral("Uma\rDuas"), QStringLiteral("Uma\nDuas")},
      {QStringLiteral("Uma\r\nDuas\rTrês"), QStringLiteral("Uma\nDuas\nTrês")},
      {QStringLiteral("Uma\nDuas"), QStringLiteral("Uma\nDuas")},
      {ondefica, QString(ondefica).replace(u'\r', u'\n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.left(30).toStdString());
    show(c.text, [&](common::msgxp& box) {
      EXPECT_EQ(box.msg1->text(), c.shown);
      EXPECT_LE(box.msg1->heightForWidth(box.msg1->width()), box.msg1->height());
      box.cmdok->click();
    });
  }
}
