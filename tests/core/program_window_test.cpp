// The window of a program whose own screens are still to come ends the
// program with its "Fechar".

#include "core/program_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "core/startup_state.h"

TEST(ProgramWindow, FecharEndsTheProgram) {
  QTemporaryDir pasta;  // no settings file: the window says so
  const QString antes = core::startup().pastaprograma;
  const bool fechaaofim = QApplication::quitOnLastWindowClosed();
  core::startup().pastaprograma = pasta.path();
  bool clicou = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* janela = qobject_cast<QMainWindow*>(w); janela && janela->isVisible())
        if (auto* fechar = janela->findChild<QPushButton*>(QStringLiteral("fechar"))) {
          clicou = true;
          fechar->click();
        }
  });
  // A program that did not end would leave the test hanging: a second
  // timer ends the loop and fails.
  bool esgotou = false;
  QTimer limite;
  limite.setSingleShot(true);
  QObject::connect(&limite, &QTimer::timeout, [&] {
    esgotou = true;
    QApplication::exit(1);
  });
  limite.start(10000);
  EXPECT_EQ(core::runProgramWindow(QStringLiteral("Harbora"), QStringLiteral("teste")), 0);
  EXPECT_TRUE(clicou);
  EXPECT_FALSE(esgotou);
  core::startup().pastaprograma = antes;
  QApplication::setQuitOnLastWindowClosed(fechaaofim);
}
