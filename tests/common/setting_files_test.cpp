#include "common/setting_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void escreve(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(SettingFiles, ANameIsFoundWithoutRegardToCaseTheExactOneFirst) {
  QTemporaryDir dir;
  const QDir d(dir.path());
  escreve(d.filePath(QStringLiteral("AMBIENTE.TXT")), "1");
  ASSERT_TRUE(d.mkdir(QStringLiteral("serienfe.txt")));  // a folder is no setting file
  struct Caso {
    const char* nome;
    const char* achado;  // nullptr: none
  } casos[] = {{"ambiente.TXT", "AMBIENTE.TXT"}, {"AMBIENTE.TXT", "AMBIENTE.TXT"}, {"serienfe.TXT", nullptr},
               {"verao.dap", nullptr},           {"../AMBIENTE.TXT", nullptr},     {"", nullptr}};
  for (const Caso& c : casos) {
    const std::optional<QString> p = common::arquivonapasta(dir.path(), QString::fromLatin1(c.nome));
    EXPECT_EQ(p, c.achado ? std::optional<QString>(d.filePath(QString::fromLatin1(c.achado))) : std::nullopt) << c.nome;
  }
  escreve(d.filePath(QStringLiteral("ambiente.TXT")), "2");
  EXPECT_EQ(common::learquivoconfig(dir.path(), QStringLiteral("ambiente.TXT")), QStringLiteral("2"));
}

TEST(SettingFiles, ReadingGivesTheValueOnTheFirstLineAndALargeFileHoldsNoSetting) {
  QTemporaryDir dir;
  const QDir d(dir.path());
  const struct {
    const char* bytes;
    const char* valor;
  } casos[] = {
      {"CONCEI\xC7\xC3O LTDA\r\n", "CONCEIÇÃO LTDA"},  // Windows-1252, as written
      {"a2.pfx\r\n", "a2.pfx"},
      {"  a2.pfx \n", "a2.pfx"},
      {"a2.pfx\rsegunda.pfx\r\n", "a2.pfx"},
      {"2", "2"},
      {"\r\n1", ""},
      {"", ""},
  };
  for (const auto& c : casos) {
    escreve(d.filePath(QStringLiteral("certificado.txt")), c.bytes);
    EXPECT_EQ(common::learquivoconfig(dir.path(), QStringLiteral("CERTIFICADO.TXT")), QString::fromUtf8(c.valor)) << c.bytes;
  }
  escreve(d.filePath(QStringLiteral("grande.txt")), QByteArray("1") + QByteArray(5000, ' '));
  EXPECT_EQ(common::learquivoconfig(dir.path(), QStringLiteral("grande.txt")), QString());
  EXPECT_EQ(common::learquivoconfig(dir.path(), QStringLiteral("nenhum.txt")), std::nullopt);
}

TEST(SettingFiles, WritingReplacesTheFileOfTheNameInAnyCaseWhole) {
  QTemporaryDir dir;
  const QDir d(dir.path());
  escreve(d.filePath(QStringLiteral("VERAO.DAP")), "0\r\n");
  ASSERT_TRUE(common::gravaarquivoconfig(dir.path(), QStringLiteral("verao.dap"), QStringLiteral("1\r\n")));
  EXPECT_EQ(d.entryList(QDir::Files), QStringList{"VERAO.DAP"});
  EXPECT_EQ(common::learquivoconfig(dir.path(), QStringLiteral("verao.dap")), QStringLiteral("1"));
  ASSERT_TRUE(common::gravaarquivoconfig(dir.path(), QStringLiteral("serienfe.TXT"), QStringLiteral("3")));
  QStringList arquivos = d.entryList(QDir::Files);
  arquivos.sort(Qt::CaseInsensitive);
  EXPECT_EQ(arquivos, (QStringList{"serienfe.TXT", "VERAO.DAP"}));
  EXPECT_FALSE(common::gravaarquivoconfig(dir.path(), QStringLiteral("../fora.txt"), QStringLiteral("1")));
  EXPECT_FALSE(
      common::gravaarquivoconfig(d.filePath(QStringLiteral("nao/existe")), QStringLiteral("a.txt"), QStringLiteral("1")));
  EXPECT_FALSE(QFile::exists(QDir(dir.path() + QStringLiteral("/..")).filePath(QStringLiteral("fora.txt"))));
}

}  // namespace
