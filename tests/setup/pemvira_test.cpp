#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/startup_state.h"
#include "setup/pemvira.h"
#include "support/form_harness.h"

TEST(Pemvira, AnUnverifiedDownloadIsRefusedAndTheInstalledProgramStays) {
  FormHarness h;
  core::resetStartup();
  core::startup().pastaprograma = h.dataFolder();
  core::startup().pastadados = h.dataFolder() + QStringLiteral("/dados/");
  QDir().mkpath(core::startup().pastadados + QStringLiteral("downloads"));
  QFile installed(QDir(h.dataFolder()).filePath(QStringLiteral("tarvendo")));
  ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
  installed.write("instalado");
  installed.close();

  // Nothing downloaded: "Pronto!!" and the end.
  {
    setup::troca form;
    h.dialogs().expectQuestion(QStringLiteral("Pronto!!"));
    EXPECT_THROW(h.clock().advance(5000), ui::ProgramEnded);
  }
  QFile downloaded(setup::programabaixado());
  ASSERT_TRUE(downloaded.open(QIODevice::WriteOnly));
  downloaded.write("baixado");
  downloaded.close();
  {
    setup::troca form;
    h.dialogs().expectQuestion(QStringLiteral("não pôde ser verificada"), ui::ScriptedDialogs::Contains);
    EXPECT_THROW(h.clock().advance(5000), ui::ProgramEnded);
  }
  ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
  EXPECT_EQ(installed.readAll(), QByteArray("instalado"));
}
