/*
 * Checks which accounts could write a file, which signed file lists are accepted and which names
 * may be published. A list is verified from its text, signature and public key together, and the
 * resulting object then compares files on disk with its entries. Most lists are built by hand with
 * Publisher's keys and hashes; one comes from the real publishing script, so script and program
 * have to agree on the format.
 */
#include "platform/net/update_manifest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ftp_peer.h"
#include "support/qt_print.h"
#include "update_publisher.h"

namespace {

// A file that does not open reads as empty, so output the script failed to write shows up as a
// failed verification.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(UpdateKey, WritableByTheAccountFollowsOwnerGroupAndOthers) {
  QTemporaryDir dir;
  const QString f = dir.filePath(QStringLiteral("instalacao.ini"));
  Publisher::write(f, "x");
  // Serves as both user and group id. Giving files to it and to id 0 needs root, so the test has
  // to run as root.
  const uint other = 4321;
  struct Case {
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool writable;
  } cases[] = {{0, 0, 0644, false},     {0, 0, 0646, true},     {other, 0, 0644, true},
               {other, 0, 0444, false}, {0, other, 0664, true}, {0, other, 0644, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(::chown(QFile::encodeName(f).constData(), c.owner, c.group), 0);
    ::chmod(QFile::encodeName(f).constData(), c.mode);
    EXPECT_EQ(net::gravavelpor(f, other, {other}), c.writable) << c.owner << ' ' << c.group << ' ' << std::oct << c.mode;
  }
  // A missing file counts as writable, so true is no proof that the file exists.
  EXPECT_TRUE(net::gravavelpor(dir.filePath(QStringLiteral("falta")), other, {}));
}

TEST(UpdateManifest, OnlyAWellFormedListSignedByTheKeyIsAccepted) {
  const Publisher p;
  // An entry is the SHA-256 in hex, the size in bytes and the name; conteudo has 8 bytes.
  const QByteArray line = Publisher::hexSha256("conteudo") + " 8 a.exe\n";
  const QByteArray good = QByteArray(net::CabecalhoManifesto) + '\n' + line;
  QString why;
  const auto m = net::Manifesto::verifica(good, p.signature(good), p.publicKey(), &why);
  ASSERT_TRUE(m) << why.toStdString();
  ASSERT_NE(m->item(QStringLiteral("A.EXE")), nullptr);
  EXPECT_EQ(m->item(QStringLiteral("a.exe"))->tamanho, 8);

  struct Case {
    const char* name;
    QByteArray text;
    // Left empty, it is made in the loop from the case's own text, so the signature matches and
    // only the text can cause the refusal.
    QByteArray signature;
  } cases[] = {
      {"other header", "manifesto 2\n" + line, {}},
      {"same name twice", good + Publisher::hexSha256("x") + " 1 A.exe\n", {}},
      {"leaves the folder", good + Publisher::hexSha256("x") + " 1 ../a\n", {}},
      {"dot dot", good + Publisher::hexSha256("x") + " 1 ..\n", {}},
      {"altered after signing", good, p.signature(good + "\n")},
      {"another key", good, Publisher().signature(good)},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(net::Manifesto::verifica(c.text, c.signature.isEmpty() ? p.signature(c.text) : c.signature, p.publicKey()))
        << c.name;
  EXPECT_FALSE(net::Manifesto::verifica(good, p.signature(good), QStringLiteral("nao-e-uma-chave")));

  QTemporaryDir dir;
  Publisher::write(dir.filePath(QStringLiteral("a.exe")), "conteudo");
  EXPECT_TRUE(m->confere(dir.filePath(QStringLiteral("a.exe")), QStringLiteral("a.exe")));
  // One byte more changes both size and hash. The check after it fails because the list has no
  // b.exe.
  Publisher::write(dir.filePath(QStringLiteral("a.exe")), "conteudo!");
  EXPECT_FALSE(m->confere(dir.filePath(QStringLiteral("a.exe")), QStringLiteral("a.exe")));
  EXPECT_FALSE(m->confere(dir.filePath(QStringLiteral("a.exe")), QStringLiteral("b.exe")));
}

TEST(UpdateManifest, ThePublishingScriptWritesWhatTheProgramAccepts) {
  QTemporaryDir dir;
  const QString script = QStringLiteral(TARVENDO_SOURCE_DIR "/scripts/sign-update");
  const QString key = dir.filePath(QStringLiteral("chave"));
  const QString folder = dir.filePath(QStringLiteral("publicar"));
  QDir().mkpath(folder);
  Publisher::write(folder + QStringLiteral("/tarvendo"), FtpPeer::bytes(1000));
  Publisher::write(folder + QStringLiteral("/up.txt"), "tarvendo;");
  const auto run = [](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    p.waitForFinished(60000);
    return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
  };
  const auto [made, output] = run({script, QStringLiteral("keygen"), key});
  ASSERT_EQ(made, 0) << output.toStdString();
  EXPECT_EQ(QFileInfo(key).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
  // keygen prints the public key on standard output, which is why run returns that text beside the
  // exit code.
  const QString publicKey = QRegularExpression(QStringLiteral("chave=(\\S+)")).match(output).captured(1);
  ASSERT_EQ(run({script, QStringLiteral("sign"), key, folder}).first, 0);

  const auto m = net::Manifesto::verifica(readFile(folder + QStringLiteral("/manifesto.txt")),
                                          readFile(folder + QStringLiteral("/manifesto.sig")), publicKey);
  ASSERT_TRUE(m);
  // The entries are tarvendo and up.txt; the manifest and its signature lie in the same folder but
  // are not listed.
  EXPECT_EQ(m->itens().size(), 2);
  EXPECT_TRUE(m->confere(folder + QStringLiteral("/tarvendo"), QStringLiteral("tarvendo")));
  // A folder holding a name the program would refuse is not published.
  Publisher::write(folder + QStringLiteral("/com espaço.txt"), "x");
  EXPECT_NE(run({script, QStringLiteral("sign"), key, folder}).first, 0);
}

TEST(UpdateManifest, APublishableNameIsLettersDigitsDotsUnderscoresAndDashesToItsVeryEnd) {
  struct Case {
    // Length counts as well as letters: 255 characters pass and 256 do not. Dots are allowed, yet
    // a name that is just one or two of them is refused.
    QString name;
    bool publishable;
  } cases[] = {
      {QStringLiteral("tarvendo"), true},
      {QStringLiteral("relatorio_v2.xml"), true},
      {QStringLiteral("Up-1.TXT"), true},
      {QString(255, u'a'), true},
      {QStringLiteral("tarvendo\n"), false},
      {QStringLiteral("\ntarvendo"), false},
      {QStringLiteral("tar\nvendo"), false},
      {QStringLiteral("com espaço.txt"), false},
      {QStringLiteral("../tarvendo"), false},
      {QStringLiteral("pasta/tarvendo"), false},
      {QStringLiteral("."), false},
      {QStringLiteral(".."), false},
      {QString(), false},
      {QString(256, u'a'), false},
  };
  // The name with a final newline is the one a pattern ending in a dollar sign could let through,
  // since that also matches before a last line break.
  for (const Case& c : cases) EXPECT_EQ(net::nomepublicavel(c.name), c.publishable) << c.name.toStdString();
}
