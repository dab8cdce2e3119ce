/*
 * Exercises the per-application settings store and the INI reader and writer by storing values and
 * checking what comes back, down to the exact bytes of the INI file. Both fixtures hold a
 * temporary folder, so tests share no file and config.ini does not exist when an Ini test starts.
 * The registry test walks one object from no names to application, section and key, then reads its
 * values through a second object and the free function. The INI tests write through clsINI or put
 * raw bytes down themselves, then compare the values read and the whole file.
 */
#include "platform/win/registry_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/win/windows1252.h"
#include "support/qt_print.h"

namespace {

// The per-user store in a folder of the test's own.
class Registry : public ::testing::Test {
 protected:
  // The path is process-wide and reaches QSettings objects made after the call, so it is set
  // before the test body creates any store object. Both formats point at the same folder, which
  // lets the test look for traces in one place.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  }
  QTemporaryDir dir;
};

class Ini : public ::testing::Test {
 protected:
  QString file(const char* name = "config.ini") const { return dir.filePath(QString::fromUtf8(name)); }
  // The file is opened without the Text flag, so line breaks land as given. A failed ASSERT_TRUE
  // leaves this helper but not the calling test, which goes on with the failure recorded.
  void write(const QByteArray& bytes, const char* name = "config.ini") {
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Raw bytes, so \r\n and \n stay distinct in the comparisons. A file that cannot be opened gives
  // the same empty array as an empty file.
  QByteArray bytes(const char* name = "config.ini") const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  win::clsINI ini;
};

}  // namespace

TEST_F(Registry, NamesMustBeSetBeforeAnythingIsStored) {
  win::SmartRegistry r;
  r.setSetting(QStringLiteral("x"));
  EXPECT_EQ(r.Setting(), QString());
  // Folders are looked for as well as files, because a store may make a subfolder before it writes
  // a file.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty() &&
              QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

  r.setAppName(QStringLiteral("Tarvendo"));
  r.setSection(QStringLiteral("SMTP"));
  r.setDefault(QStringLiteral("padrão"));
  // Without a key Setting does nothing, NamedSetting works.
  r.setSetting(QStringLiteral("x"));
  // Default is already set here, yet the result is empty: without a key the default is not used
  // either.
  EXPECT_EQ(r.Setting(), QString());
  r.setNamedSetting(QStringLiteral("Servidor"), QStringLiteral("smtp.exemplo.com.br"));
  EXPECT_EQ(r.lastSetting(), QStringLiteral("smtp.exemplo.com.br"));
  EXPECT_EQ(r.NamedSetting(QStringLiteral("Servidor")), QStringLiteral("smtp.exemplo.com.br"));

  // A missing setting reads as Default, which becomes the last setting.
  r.setKey(QStringLiteral("Porta"));
  EXPECT_EQ(r.Setting(), QStringLiteral("padrão"));
  EXPECT_EQ(r.lastSetting(), QStringLiteral("padrão"));
  // The comma matters: QSettings splits an unquoted INI value at commas into a list, and this text
  // has to come back as one string.
  r.setSetting(QStringLiteral("587, tls=sim"));
  EXPECT_EQ(r.lastSetting(), QStringLiteral("587, tls=sim"));

  // Another instance and the plain store functions see the same values.
  win::SmartRegistry other;
  other.setAppName(QStringLiteral("Tarvendo"));
  other.setSection(QStringLiteral("SMTP"));
  other.setKey(QStringLiteral("Porta"));
  EXPECT_EQ(other.Setting(), QStringLiteral("587, tls=sim"));
  EXPECT_EQ(win::getSetting(QStringLiteral("Tarvendo"), QStringLiteral("SMTP"), QStringLiteral("Servidor")),
            QStringLiteral("smtp.exemplo.com.br"));
  // The same section and key under another application name find nothing, so the caller's default
  // d comes back.
  EXPECT_EQ(win::getSetting(QStringLiteral("Harbora"), QStringLiteral("SMTP"), QStringLiteral("Servidor"), QStringLiteral("d")),
            QStringLiteral("d"));
}

TEST_F(Ini, RoundTripsWithCommasAndEqualsSigns) {
  // The value written and the value expected back are separate columns because reading trims outer
  // spaces, as the Nome row shows.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* read;
  } cases[] = {
      {"Geral", "Servidor", "srv01,1433", "srv01,1433"},
      {"Geral", "Filtro", "a=b;c=d", "a=b;c=d"},
      {"Caminhos", "Dados", "C:\\Dados\\Tarvendo\\", "C:\\Dados\\Tarvendo\\"},
      {"Geral", "Nome", "  JOÃO DA SILVA  ", "JOÃO DA SILVA"},
      {"Geral", "Vazio", "", ""},
  };
  // Everything is written before anything is read, so a later write that damaged an earlier line
  // would show. Vazio comes after the Caminhos section exists and still has to land inside Geral.
  for (const Case& c : cases)
    EXPECT_TRUE(ini.WriteIni(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value), file()));
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadIni(QString::fromUtf8(c.section), QString::fromUtf8(c.key), file()), QString::fromUtf8(c.read)) << c.key;
  // Rewriting a key replaces its line; names match without regard to case.
  EXPECT_TRUE(ini.WriteIni(QStringLiteral("GERAL"), QStringLiteral("servidor"), QStringLiteral("srv02"), file()));
  EXPECT_EQ(ini.ReadIni(QStringLiteral("geral"), QStringLiteral("SERVIDOR"), file()), QStringLiteral("srv02"));
  // The section header keeps its first spelling, Geral, while the rewritten line takes the new key
  // spelling, servidor. The outer spaces of Nome are still in the file, so the trimming belongs to
  // the read. Ã is the single byte C3.
  EXPECT_EQ(bytes(), QByteArray("[Geral]\r\nservidor=srv02\r\nFiltro=a=b;c=d\r\nNome=  JO\xC3O DA SILVA  \r\nVazio=\r\n"
                                "[Caminhos]\r\nDados=C:\\Dados\\Tarvendo\\\r\n"));
}

TEST_F(Ini, ReadsFilesWrittenByOthers) {
  // Servidor stands in two sections, so a search running past the end of Banco would still find a
  // value. The spaces around the equals sign and the quotes are not part of the values read.
  write("; settings\n[Banco]\nServidor = srv01 \nUsuario=\"sa\"\n\n[Outra]\nServidor=nao\n");
  EXPECT_EQ(ini.ReadIni(QStringLiteral("Banco"), QStringLiteral("Servidor"), file()), QStringLiteral("srv01"));
  EXPECT_EQ(ini.ReadIni(QStringLiteral("Banco"), QStringLiteral("Usuario"), file()), QStringLiteral("sa"));
  // An absent key, section or file reads as an empty string, just like a key with an empty value;
  // the caller cannot tell them apart by the result.
  EXPECT_EQ(ini.ReadIni(QStringLiteral("Banco"), QStringLiteral("Senha"), file()), QString());
  EXPECT_EQ(ini.ReadIni(QStringLiteral("Nenhuma"), QStringLiteral("Servidor"), file()), QString());
  EXPECT_EQ(ini.ReadIni(QStringLiteral("Banco"), QStringLiteral("Servidor"), file("missing.ini")), QString());
  // A new key goes at the end of its section, in the file's own line breaks.
  EXPECT_TRUE(ini.WriteIni(QStringLiteral("Banco"), QStringLiteral("Porta"), QStringLiteral("5432"), file()));
  // Porta goes before the blank line that separates the sections, not after it, and the lines
  // already there keep their spaces, quotes and comment.
  EXPECT_EQ(bytes(), QByteArray("; settings\n[Banco]\nServidor = srv01 \nUsuario=\"sa\"\nPorta=5432\n\n[Outra]\nServidor=nao\n"));
}

TEST_F(Ini, LongValuesAndRefusals) {
  const QString longValue = QStringLiteral("0123456789").repeated(20);
  EXPECT_TRUE(ini.WriteIni(QStringLiteral("S"), QStringLiteral("K"), longValue, file()));
  // Of the 200 characters, 128 reach the file and a read returns 127, so a value longer than 127
  // characters does not come back whole.
  EXPECT_EQ(bytes(), QByteArray("[S]\r\nK=") + longValue.left(128).toLatin1() + QByteArray("\r\n"));
  EXPECT_EQ(ini.ReadIni(QStringLiteral("S"), QStringLiteral("K"), file()), longValue.left(127));

  // A line break would write other keys: refused, the file unchanged.
  const QByteArray before = bytes();
  // Written as it stands, this value would add a Senha key. The next two would open a section T
  // and leave the line K=J=a, which reads back as key K with value J=a.
  EXPECT_FALSE(ini.WriteIni(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\r\nSenha=x"), file()));
  EXPECT_FALSE(ini.WriteIni(QStringLiteral("S]\n[T"), QStringLiteral("K"), QStringLiteral("a"), file()));
  EXPECT_FALSE(ini.WriteIni(QStringLiteral("S"), QStringLiteral("K=J"), QStringLiteral("a"), file()));
  EXPECT_EQ(bytes(), before);
  // A folder that does not exist cannot be written.
  EXPECT_FALSE(
      ini.WriteIni(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a"), dir.filePath(QStringLiteral("no/such/x.ini"))));
  // Text in the code page: ç as one byte.
  EXPECT_TRUE(ini.WriteIni(QStringLiteral("S"), QStringLiteral("Cidade"), QStringLiteral("Cançado"), file("b.ini")));
  // The literal is split after \xE7 because a hex escape takes every hex digit that follows, and
  // the a of ado is one.
  EXPECT_EQ(bytes("b.ini"), QByteArray("[S]\r\nCidade=Can\xE7"
                                       "ado\r\n"));
  EXPECT_EQ(ini.ReadIni(QStringLiteral("s"), QStringLiteral("cidade"), file("b.ini")), QStringLiteral("Cançado"));

  ini.setINIFile(QStringLiteral("x.ini"));
  EXPECT_EQ(ini.INIFile(), QStringLiteral("x.ini"));
}
