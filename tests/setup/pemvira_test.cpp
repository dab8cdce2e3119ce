/*
 * Checks how the updater form swaps the installed program for a downloaded one. The form is driven
 * by time, not by clicks: advancing the harness clock by 5000 makes it look for the download,
 * verify it and end the program with a message. Both tests set the shared program and data folders
 * first, because the download's path is asked for afterwards, and then compare the installed
 * file's bytes to see whether the swap took place.
 */
#include "setup/pemvira.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/update_settings.h"
#include "core/startup_state.h"
#include "platform/net/update_publisher.h"
#include "setup/troca.h"
#include "support/form_harness.h"
#include "support/program_state.h"

TEST(Pemvira, AnUnverifiedDownloadIsRefusedAndTheInstalledProgramStays) {
  FormHarness h;
  testsupport::resetProgramState();
  core::startup().pastaprograma = h.dataFolder();
  // The trailing slash matters, since subfolder names are appended to this string directly.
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
    // This download has no manifest beside it, so it cannot be verified.
    h.dialogs().expectQuestion(QStringLiteral("não pôde ser verificada"), ui::ScriptedDialogs::Contains);
    EXPECT_THROW(h.clock().advance(5000), ui::ProgramEnded);
  }
  ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
  EXPECT_EQ(installed.readAll(), QByteArray("instalado"));
}

TEST(Pemvira, OnlyADownloadTheSignedManifestVouchesForReplacesTheProgram) {
  FormHarness h;
  testsupport::resetProgramState();
  core::startup().pastaprograma = h.dataFolder();
  core::startup().pastadados = h.dataFolder() + QStringLiteral("/dados/");
  const QString downloads = core::startup().pastadados + QStringLiteral("downloads");
  QDir().mkpath(downloads);
  const QString installed = QDir(h.dataFolder()).filePath(QStringLiteral("tarvendo"));
  Publisher::write(installed, "instalado");
  const Publisher publisher;
  // The publisher's public key goes into the installation settings, which is what the manifest's
  // signature is checked against.
  installSettings(h.dataFolder(), "[atualizacao]\nchave=" + publisher.publicKey().toLatin1() + '\n');
  Publisher::write(setup::programabaixado(), "nova versao");
  // Signing has to follow the write above, because the manifest describes the file as it stands at
  // this moment.
  publisher.sign(downloads);

  // Changed after it was verified: refused.
  Publisher::write(setup::programabaixado(), "nova versaX");
  {
    setup::troca form;
    h.dialogs().expectQuestion(QStringLiteral("não confere com o manifesto"), ui::ScriptedDialogs::Contains);
    EXPECT_THROW(h.clock().advance(5000), ui::ProgramEnded);
  }
  QFile f(installed);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("instalado"));
  f.close();

  // Putting the signed bytes back is enough for the download to match the manifest again, with no
  // new signature.
  Publisher::write(setup::programabaixado(), "nova versao");
  {
    setup::troca form;
    h.dialogs().expectQuestion(QStringLiteral("Pronto!!"));
    EXPECT_THROW(h.clock().advance(5000), ui::ProgramEnded);
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("nova versao"));
  EXPECT_TRUE(QFileInfo(installed).isExecutable());
  // The new program is not left behind under its temporary name once the swap is done.
  EXPECT_FALSE(QFileInfo::exists(QDir(h.dataFolder()).filePath(QStringLiteral(".tarvendo.novo"))));
  common::resetInstalacao();
}
