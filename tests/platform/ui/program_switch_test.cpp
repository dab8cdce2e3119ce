// Another program taking the activation and giving it back, in each order a
// platform reports it, runs neither Form_Deactivate nor Form_Activate;
// the activation passing between the program's own windows runs the old
// one's Form_Deactivate before the new one's Form_Activate.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"
#include "support/form_harness_programs.h"

namespace {

// Every form's handlers, in the order they ran.
QStringList passos;

// Only the activation's.
QStringList ativacoes() {
  QStringList l;
  for (const QString& p : passos)
    if (p.endsWith(".Activate") || p.endsWith(".Deactivate")) l.append(p);
  return l;
}

class Ficha : public ui::FormBase {
 public:
  QLineEdit* Text1;
  explicit Ficha(const QString& name) : FormBase(name) {
    ui::FormBuilder b(*this);
    Text1 = b.add<QLineEdit>("Text1");
    b.onGotFocus(Text1, [this] { passos.append(objectName() + ".GotFocus"); });
    b.onLostFocus(Text1, [this] { passos.append(objectName() + ".LostFocus"); });
    resize(240, 120);
  }
  // Clears the box, as a form that starts afresh on each activation does.
  void Form_Activate() override {
    passos.append(objectName() + ".Activate");
    Text1->clear();
  }
  void Form_Deactivate() override { passos.append(objectName() + ".Deactivate"); }
};

class ProgramSwitch : public testing::Test {
 protected:
  FormHarness h;
  WindowArea area{h};

  // A form registered and shown free: a child window of the area.
  Ficha& abre(const QString& nome, bool reactivates = false) {
    if (!ui::forms().has(nome))
      ui::forms().registerForm(nome, [nome, reactivates] {
        auto f = std::make_unique<Ficha>(nome);
        f->setReactivatesAfterModal(reactivates);
        f->setReactivatesAfterMessageBox(reactivates);
        return f;
      });
    return static_cast<Ficha&>(h.open(nome));
  }
  void SetUp() override { passos.clear(); }
};

TEST_F(ProgramSwitch, AnotherProgramAndBackRunsNeitherStepAndKeepsWhatWasTyped) {
  for (const bool reactivates : {false, true}) {
    auto& a = abre(reactivates ? "a2" : "a1", reactivates);
    ASSERT_EQ(ativacoes(), QStringList{a.objectName() + ".Activate"});
    h.type("Text1", "digitado");
    for (const SwitchOrder& order : kSwitchOrders) {
      SCOPED_TRACE(testing::Message() << reactivates << " " << order.name);
      passos.clear();
      area.switchToAnotherProgram(order);
      EXPECT_EQ(passos, QStringList{});  // nor any focus handler
      EXPECT_EQ(a.Text1->text(), "digitado");
      EXPECT_EQ(ui::forms().formatual(), &a);
    }
    ASSERT_TRUE(a.closeForm());
    h.settle();
  }
}

// Back from another program to a different form of the program: the one
// left deactivates first, and activates again when it is chosen again.
TEST_F(ProgramSwitch, ComingBackToAnotherFormDeactivatesTheOneLeft) {
  for (const SwitchOrder& order : kSwitchOrders) {
    SCOPED_TRACE(order.name);
    auto& a = abre("a");
    auto& b = abre("b");
    area.area().setActiveSubWindow(area.frame(a));
    h.settle();
    passos.clear();
    area.leaveForAnotherProgram(order.leaving);
    area.comeBackTo(b, order.returning);
    EXPECT_EQ(ativacoes(), (QStringList{"a.Deactivate", "b.Activate"}));
    passos.clear();
    area.area().setActiveSubWindow(area.frame(a));
    h.settle();
    EXPECT_EQ(ativacoes(), (QStringList{"b.Deactivate", "a.Activate"}));
    EXPECT_EQ(ui::forms().formatual(), &a);
    ASSERT_TRUE(a.closeForm());
    ASSERT_TRUE(b.closeForm());
    h.settle();
  }
}

TEST_F(ProgramSwitch, ChildWindowsSwitchingDeactivateTheOldBeforeActivatingTheNew) {
  auto& a = abre("a");
  auto& b = abre("b");
  for (ui::FormBase* para : {static_cast<ui::FormBase*>(&a), static_cast<ui::FormBase*>(&b)}) {
    const QString de = para == &a ? "b" : "a";
    passos.clear();
    area.area().setActiveSubWindow(area.frame(*para));
    h.settle();
    EXPECT_EQ(ativacoes(), (QStringList{de + ".Deactivate", para->objectName() + ".Activate"}));
  }
}

// A window of the program that is no form (here one of its own) takes the
// activation after the area dropped the form's child window: the form
// deactivates, and activates again when it is back.
TEST_F(ProgramSwitch, AWindowOfTheProgramThatIsNoFormDeactivatesTheFormLeft) {
  auto& a = abre("a");
  passos.clear();
  QEvent solta(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(qApp, &solta);
  h.settle();
  EXPECT_EQ(passos, QStringList{});
  QWidget janela;
  janela.resize(200, 100);
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  h.settle();
  EXPECT_EQ(ativacoes(), QStringList{"a.Deactivate"});
  area.comeBackTo(a, AreaHears::After);
  EXPECT_EQ(ativacoes(), (QStringList{"a.Deactivate", "a.Activate"}));
}

// Forms that are windows of their own: another program and back runs
// neither; the activation passing from one to the other deactivates the old first.
TEST(ProgramSwitchWindows, FormsOfTheirOwnWindowsKeepTheRulesInEitherOrder) {
  FormHarness h;
  passos.clear();
  auto* a = new Ficha("a");
  auto* b = new Ficha("b");
  h.open(a);
  h.type("Text1", "digitado");
  QWindow outro;
  outro.resize(200, 100);
  for (const bool avisado : {false, true}) {
    SCOPED_TRACE(avisado);
    passos.clear();
    // Told first, as a platform may report it: the window still active.
    if (avisado) {
      QEvent sai(QEvent::WindowDeactivate);
      QCoreApplication::sendEvent(a, &sai);
    }
    outro.show();
    outro.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outro));
    h.settle();
    if (avisado) {
      QEvent volta(QEvent::WindowActivate);
      QCoreApplication::sendEvent(a, &volta);
    }
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    h.settle();
    outro.hide();
    EXPECT_EQ(passos, QStringList{});
    EXPECT_EQ(a->Text1->text(), "digitado");
  }
  h.open(b);
  EXPECT_EQ(ativacoes(), (QStringList{"a.Deactivate", "b.Activate"}));
}

}  // namespace
