/*
 * Exercises the contacts text file through its add, change, delete and read functions, comparing
 * the raw bytes after most steps. Each contact is a line of name and address, parted by a comma,
 * in Latin-1 and ended by CR LF. Adding validates and refuses; changing and deleting find lines by
 * address and rewrite the whole file. The long test is one chain: each step starts from the file
 * the step before it left.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "mail/contacts_file.h"
#include "support/qt_print.h"

namespace {

using mail::RecusaContato;

class ContactsFile : public ::testing::Test {
 protected:
  QByteArray bytes() const {
    QFile f(arquivo);
    // A missing file reads as "(none)", so it can't be taken for an empty one, which is what
    // remains after the last contact is deleted.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  }
  void write(const QByteArray& b) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }

  QTemporaryDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  QString arquivo = dir.filePath(QStringLiteral("Contacts.txt"));
};

TEST(ContactAddresses, EveryPartNeedsOneAtAndADot) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},          {"ana@empresa.com", true}, {"a.b@empresa", true},    {"ana@empresa", false},
      {"ana.empresa.com", false}, {"a@b@c.com", false}, {"a@b.com,c@d.com", true}, {"a@b.com,c@d", false},
  };
  for (const auto& [texto, valido] : cases) EXPECT_EQ(mail::EmailValid(QString::fromLatin1(texto)), valido) << texto;
}

TEST_F(ContactsFile, AddChangeAndDeleteKeepTheFileWhole) {
  // The first add creates the file.
  EXPECT_EQ(mail::adicionacontato(arquivo, QStringLiteral(" José "), QStringLiteral(" jose@empresa.com ")), RecusaContato::Nenhuma);
  // Both fields lose their outer blanks, and "é" is the single byte E9, not the two of UTF-8.
  EXPECT_EQ(bytes(), QByteArray("Jos\xe9,jose@empresa.com\r\n"));
  // Refusals, in the order their checks run, leave the file as it was.
  const struct {
    const char* nome;
    const char* email;
    RecusaContato recusa;
  } recusas[] = {
      {" ", "x@y.com", RecusaContato::SemNome},
      {"Ana", " ", RecusaContato::SemEmail},
      {"Ana", "ana@empresa", RecusaContato::EmailInvalido},
      {"Ana", "JOSE@empresa.com", RecusaContato::JaExiste},  // another letter case
      {"Ana", "se@empresa.co", RecusaContato::JaExiste},     // inside a stored address
      {"Ana", "os\xe9", RecusaContato::EmailInvalido},
  };
  for (const auto& r : recusas)
    EXPECT_EQ(mail::adicionacontato(arquivo, QString::fromLatin1(r.nome), QString::fromLatin1(r.email)), r.recusa) << r.email;
  EXPECT_EQ(bytes(), QByteArray("Jos\xe9,jose@empresa.com\r\n"));

  // Two lines with one address: a change and a delete reach both.
  write("Jos\xe9,jose@empresa.com\r\nAna,ana@empresa.com,fora\r\n\r\nsem virgula\r\nOutro Jos\xe9,jose@empresa.com\r\n");
  // Changing does not validate as adding does: an address without an at sign is stored.
  ASSERT_TRUE(mail::alteracontato(arquivo, QStringLiteral("jose@empresa.com"), QStringLiteral(" Zé "), QStringLiteral("semarroba")));
  // The rewrite also tidies lines it was not asked about: the third field "fora" and the blank
  // line go, and "sem virgula" gains a comma with an empty address.
  EXPECT_EQ(bytes(), QByteArray("Z\xe9,semarroba\r\nAna,ana@empresa.com\r\nsem virgula,\r\nZ\xe9,semarroba\r\n"));
  ASSERT_TRUE(mail::apagacontato(arquivo, QStringLiteral("semarroba")));
  const QList<mail::Contato> ficam = mail::lecontatos(arquivo);
  ASSERT_EQ(ficam.size(), 2);
  EXPECT_EQ(ficam[0].nome, QStringLiteral("Ana"));
  EXPECT_EQ(ficam[1].email, QString());
  ASSERT_TRUE(mail::apagacontato(arquivo, QStringLiteral("ana@empresa.com")));
  // The line left has an empty address, so an empty search text is what matches and removes it.
  ASSERT_TRUE(mail::apagacontato(arquivo, QString()));
  EXPECT_EQ(bytes(), QByteArray());  // the last one gone: an empty file

  // Fields keep 250 characters.
  const QString longo = QString(300, u'n');
  EXPECT_EQ(mail::adicionacontato(arquivo, longo, QStringLiteral("longo@empresa.com")), RecusaContato::Nenhuma);
  ASSERT_EQ(mail::lecontatos(arquivo).size(), 1);
  EXPECT_EQ(mail::lecontatos(arquivo)[0].nome, QString(250, u'n'));

  // Nothing to change or delete without a file.
  QFile::remove(arquivo);
  // With no file both calls report success, and they must not create one.
  EXPECT_TRUE(mail::alteracontato(arquivo, QStringLiteral("a@b.c"), QStringLiteral("A"), QStringLiteral("a@b.c")));
  EXPECT_TRUE(mail::apagacontato(arquivo, QStringLiteral("a@b.c")));
  EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(ContactsFile, TheFileLivesInTheUsersDataFolder) {
  EXPECT_TRUE(mail::arquivocontatos().endsWith(QLatin1String("/Contacts.txt")));
  // The slash at the end limits the check to paths inside the program's folder; a neighbour whose
  // name merely begins the same would not match.
  EXPECT_FALSE(mail::arquivocontatos().startsWith(QCoreApplication::applicationDirPath() + u'/'));
}

}  // namespace
