/*
 * Checks the one-line settings file server.dap from three sides: how its bytes are read into a
 * SettingsFile, how a SettingsFile is written back, and how its server field becomes connection
 * settings. The reading tests put raw bytes in a temporary folder, so malformed lines and
 * code-page text reach the reader as they are. The writing test compares bytes, permissions and
 * folder contents, then reads the file again. The last test passes records straight to
 * core::serverSettings and closes with a round trip through core::campodoservidor.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/installation.h"
#include "core/step_error.h"
#include "support/qt_print.h"

using core::SettingsFile;

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // WriteOnly truncates, so a table loop can call this again and keep nothing of the previous
  // case. A failed ASSERT_TRUE returns from this helper, not from the test that called it.
  void writeRaw(const QByteArray& bytes) {
    QFile f(QDir(dir.path()).filePath(QStringLiteral("server.dap")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray readRaw() {
    QFile f(QDir(dir.path()).filePath(QStringLiteral("server.dap")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
};

}  // namespace

TEST_F(SettingsFileTest, ReadsTheFiveFieldsAsTheStartDid) {
  struct Case {
    // Bytes rather than text, since the file is in a single-byte code page and may hold NULs. The
    // NUL row gives its length, 9, because a plain literal would end at the first NUL and lose
    // ";1".
    QByteArray line;
    const char* server;
    int kind;
    const char* user;
    const char* password;
    const char* folder;
  } cases[] = {
      {"SRV01;1;sa;s3nh@;\\\\SRV01\\Banco de dados\\\r\n", "SRV01", 1, "sa", "s3nh@", "\\\\SRV01\\Banco de dados\\"},
      {"SRV01,1433;2;sa;x;f", "SRV011433", 2, "sa", "x", "f"},              // commas never survive
      {"SRV01;1;sa;x;f", "SRV01", 1, "sa", "x", "f"},                       // no CR LF at the end
      {"SRV01", "SRV01", 0, "", "", ""},                                    // only a server
      {"SRV01;1;sa;x;  /dados/ ;sexto", "SRV01", 1, "sa", "x", "/dados/"},  // sixth field ignored, folder trimmed
      {QByteArray("SRV01\0\0;1", 9), "SRV01", 1, "", "", ""},               // trailing NULs dropped
      {"S;-1", "S", -1, "", "", ""},
      {"S;2a", "S", 2, "", "", ""},
      {"S;abc", "S", 0, "", "", ""},
      {"S; 1 2", "S", 12, "", "", ""},                                              // blanks inside the number are skipped
      {"S;2.5", "S", 2, "", "", ""},                                                // to the nearest, half to even
      {"S;1;usu\xe1rio;;/dados/a\xe7\xe3o", "S", 1, "usuário", "", "/dados/ação"},  // Windows code page
  };
  for (const auto& c : cases) {
    writeRaw(c.line);
    const auto s = core::readSettingsFile(dir.path());
    ASSERT_TRUE(s.has_value()) << c.line.constData();
    // The expected literals are UTF-8 while the line is not: the single byte e1 in the file must
    // come out as the á that fromUtf8 reads from this source.
    EXPECT_EQ(s->servidorsql, QString::fromUtf8(c.server)) << c.line.constData();
    EXPECT_EQ(s->tipoinstalacao, c.kind) << c.line.constData();
    EXPECT_EQ(s->usuariosql, QString::fromUtf8(c.user));
    EXPECT_EQ(s->senhasql, QString::fromUtf8(c.password));
    EXPECT_EQ(s->pastadados, QString::fromUtf8(c.folder));
  }
}

TEST_F(SettingsFileTest, MalformedFilesFailAtTheirStep) {
  EXPECT_FALSE(core::readSettingsFile(dir.path()).has_value());  // no file: the first-run set-up takes over
  struct Case {
    QByteArray content;
    // A number of 0 marks a line that must be accepted. Otherwise number and step are those of the
    // StepError: an empty first field gives 5 at 780, text in a seventh field gives 9 at 700.
    int number;
    int step;
  } cases[] = {
      {"", 5, 780},
      {QByteArray("\0\0\r\n", 4), 5, 780},
      {";1;sa;x;f\r\n", 5, 780},
      {"S;1;sa;x;f;6;7\r\n", 9, 700},
      {"S;1;sa;x;f;6;\r\n", 0, 0},  // a seventh field with nothing kept in it is no error
  };
  for (const auto& c : cases) {
    writeRaw(c.content);
    try {
      core::readSettingsFile(dir.path());
      // Reached when nothing was thrown, so it fails for a row that expects an error; a row that
      // expects none fails in the handler if one comes.
      EXPECT_EQ(c.number, 0) << "accepted: " << c.content.constData();
    } catch (const core::StepError& e) {
      EXPECT_EQ(e.number(), c.number) << c.content.constData();
      EXPECT_EQ(e.step(), c.step) << c.content.constData();
    }
  }
}

TEST_F(SettingsFileTest, WritesOneLineAtomicallyForItsOwnerOnly) {
  const SettingsFile s{QStringLiteral("(embutido)"), -1, QStringLiteral("tarvendo"), QStringLiteral("segredo"),
                       QStringLiteral("/srv/dados de ação/")};
  core::writeSettingsFile(dir.path(), s);
  // One byte for each accented letter, e7 for ç and e3 for ã, with four semicolons between the
  // five fields and CR LF at the end.
  EXPECT_EQ(readRaw(), QByteArray("(embutido);-1;tarvendo;segredo;/srv/dados de a\xe7\xe3o/\r\n"));
  const QFileInfo info(QDir(dir.path()).filePath(QStringLiteral("server.dap")));
  // The line carries the password, so neither the group nor others may have a read or write bit.
  EXPECT_EQ(
      info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
      QFileDevice::Permissions());
  // A temporary file left behind by the write would show here as a second name.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("server.dap")});

  const auto back = core::readSettingsFile(dir.path());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->servidorsql, s.servidorsql);
  EXPECT_EQ(back->tipoinstalacao, -1);
  EXPECT_EQ(back->senhasql, s.senhasql);
  EXPECT_EQ(back->pastadados, s.pastadados);

  // A field the format cannot carry is refused and the old file stays.
  SettingsFile bad = s;
  // The semicolon separates fields, so "a;b" would read back as password "a" and folder "b", with
  // the real folder pushed into the ignored sixth place.
  bad.senhasql = QStringLiteral("a;b");
  EXPECT_THROW(core::writeSettingsFile(dir.path(), bad), platform::NumberedError);
  EXPECT_EQ(core::readSettingsFile(dir.path())->senhasql, QStringLiteral("segredo"));
}

TEST(SettingsServer, TheServerFieldChoosesTheDatabase) {
  struct Case {
    const char* server;
    db::Backend backend;
    const char* host;
    int port;
    const char* database;
    const char* ssl;
  } cases[] = {
      {"(embutido)", db::Backend::Sqlite, "", 5432, "tarvendo", ""},
      {" (EMBUTIDO) ", db::Backend::Sqlite, "", 5432, "tarvendo", ""},
      // Every server is reached over TLS checked against its authority, whatever the field asks.
      {"srv01", db::Backend::Postgres, "srv01", 5432, "tarvendo", "verify-full"},
      {"10.0.0.5:5433/empresa?sslmode=verify-full", db::Backend::Postgres, "10.0.0.5", 5433, "empresa", "verify-full"},
      {"10.0.0.5/empresa?sslmode=disable", db::Backend::Postgres, "10.0.0.5", 5432, "empresa", "verify-full"},
      {"[::1]:6000", db::Backend::Postgres, "::1", 6000, "tarvendo", "verify-full"},
  };
  for (const auto& c : cases) {
    const auto s = core::serverSettings(
        {QString::fromUtf8(c.server), 1, QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("/dados/")});
    EXPECT_EQ(s.backend, c.backend) << c.server;
    EXPECT_EQ(s.dataFolder, QStringLiteral("/dados/"));
    if (c.backend == db::Backend::Sqlite) continue;
    EXPECT_EQ(s.host, QString::fromUtf8(c.host)) << c.server;
    EXPECT_EQ(s.port, c.port) << c.server;
    EXPECT_EQ(s.database, QString::fromUtf8(c.database)) << c.server;
    EXPECT_EQ(s.sslMode, QString::fromUtf8(c.ssl)) << c.server;
    EXPECT_EQ(s.sslRootCert, common::instalacao().arquivoca) << c.server;  // the folder holds no authority
    EXPECT_EQ(s.user, QStringLiteral("u"));
    EXPECT_EQ(s.password, QStringLiteral("p"));
  }
  // The server's authority in the data folder, where its first run left it.
  QTemporaryDir dados;
  // Left empty on purpose of the check: what is compared is the path chosen, not what the file
  // holds.
  QFile ca(QDir(dados.path()).filePath(QStringLiteral("servidor-ca.pem")));
  ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
  ca.close();
  EXPECT_EQ(core::serverSettings({QStringLiteral("srv01"), 1, {}, {}, dados.path() + u'/'}).sslRootCert,
            QDir(dados.path()).filePath(QStringLiteral("servidor-ca.pem")));
  // Brackets keep the colons of an IPv6 host apart from the one before the port. Parsed again
  // below, the field must give ::1, 6000 and empresa.
  EXPECT_EQ(core::campodoservidor(QStringLiteral("::1"), 6000, QStringLiteral("empresa")),
            QStringLiteral("[::1]:6000/empresa?sslmode=verify-full"));
  const auto volta = core::serverSettings({core::campodoservidor(QStringLiteral("::1"), 6000, QStringLiteral("empresa")), 3, {}, {}, {}});
  EXPECT_EQ(volta.host, QStringLiteral("::1"));
  EXPECT_EQ(volta.port, 6000);
  EXPECT_EQ(volta.database, QStringLiteral("empresa"));
}
