// A new installation's own key: the server's first run leaves it in the
// shared data folder, and every later start finds it there, so a mail
// password can be sealed on the first day.

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include "core/first_run.h"
#include "core/frmsck.h"
#include "core/startup.h"
#include "startup_fixture.h"

namespace {

class FirstRunKey : public StartupFixture {};

}  // namespace

TEST_F(FirstRunKey, TheServersFirstRunMakesTheKeyThatEveryStartFinds) {
  QFile::remove(QDir(program).filePath(QStringLiteral("server.dap")));
  h.dialogs().expectModal(QStringLiteral("frmSck")).then([](ui::FormBase& f) {
    auto& w = static_cast<core::frmSck&>(f);
    w.Form_Activate();
    w.Option1->click();
    w.CommandXPFree3->click();
    w.Check1->setChecked(true);
    w.CommandXPFree4->click();
  });
  EXPECT_THROW(core::configuraconexao(), ui::ProgramEnded);
  const auto s = core::readSettingsFile(program);
  ASSERT_TRUE(s);
  const QString chaves = QDir(s->pastadados).filePath(QString::fromLatin1(common::KeyFileName));
  ASSERT_TRUE(QFile::exists(chaves));
  EXPECT_EQ(QByteArray::fromBase64(QSettings(chaves, QSettings::IniFormat).value(QStringLiteral("chaves/smtp")).toByteArray()).size(), 32);
  EXPECT_FALSE(QFile::permissions(chaves) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));

  // The next start, with the shipped instalacao.ini that names no key.
  common::resetInstalacao();
  EXPECT_FALSE(common::temchavesmtp());
  h.dialogs().setStrict(false);
  EXPECT_THROW(core::main(), ui::ProgramEnded);  // a database without a company hands over to Lumendo
  EXPECT_TRUE(common::temchavesmtp());
}
