#include "common/update_download.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

#include "common/installation.h"
#include "common/shared.h"
#include "common/update_manifest.h"
#include "ftp_peer.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"
#include "update_publisher.h"

namespace {

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Notes what the marker file holds when Harbora is started.
class WatchingShell : public ui::ScriptedShell {
 public:
  bool startProgram(const QString& path, const QStringList& args) override {
    marker = readFile(folder + QStringLiteral("down.txt"));
    return ScriptedShell::startProgram(path, args);
  }
  QString folder;
  QByteArray marker;
};

class Update : public ::testing::Test {
 public:
  void SetUp() override {
    testsupport::resetProgramState();
    dados = h.dataFolder() + QStringLiteral("/dados/");
    programa = h.dataFolder() + QStringLiteral("/programa");
    QDir().mkpath(dados);
    QDir().mkpath(programa);
    publish(QStringLiteral("atualizacao"), {{QStringLiteral("tarvendo"), FtpPeer::bytes(700)},
                                            {QStringLiteral("relatorio.xml"), "<relatorio/>"},
                                            {QStringLiteral("up.txt"), "tarvendo;relatorio.xml;"}});
    installSettings(programa, settings(QString::number(peer.port)));
    form = &common::formdownload();
    form->pastadados = dados;
    form->pastaprograma = programa;
  }
  void TearDown() override { testsupport::resetProgramState(); }

  QByteArray settings(const QString& port) const {
    return QStringLiteral("[atualizacao]\nservidor=127.0.0.1:%1\nusuario=%2\nsenha=%3\npasta=atualizacao\nchave=%4\n")
        .arg(port, QString::fromLatin1(FtpPeer::User), QString::fromLatin1(FtpPeer::Password), publisher.publicKey())
        .toUtf8();
  }
  void publish(const QString& folder, const QList<std::pair<QString, QByteArray>>& files) {
    for (const auto& [name, bytes] : files) peer.put(folder + u'/' + name, bytes);
    publisher.sign(peer.path(folder));
  }
  QStringList downloads() const {
    return QDir(dados + QStringLiteral("downloads")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

  FormHarness h;
  FtpPeer peer;
  Publisher publisher;
  QString dados, programa;
  common::download* form = nullptr;
};

}  // namespace

TEST_F(Update, AVerifiedUpdateHandsOverToTheInstalledHarbora) {
  WatchingShell shell;
  shell.folder = dados;
  ui::setShell(&shell);
  EXPECT_THROW(form->CommandXPFree1_Click(), ui::ProgramEnded);
  ui::setShell(&h.shell());

  EXPECT_EQ(readFile(dados + QStringLiteral("downloads/tarvendo")), FtpPeer::bytes(700));
  EXPECT_EQ(readFile(dados + QStringLiteral("downloads/relatorio.xml")), QByteArray("<relatorio/>"));
  EXPECT_EQ(readFile(dados + QStringLiteral("up.txt")), QByteArray("tarvendo;relatorio.xml;"));
  EXPECT_EQ(downloads(), (QStringList{QStringLiteral("manifesto.sig"), QStringLiteral("manifesto.txt"),
                                      QStringLiteral("relatorio.xml"), QStringLiteral("tarvendo")}));
  EXPECT_EQ(shell.marker, QByteArray("inicio\r\n"));
  EXPECT_FALSE(QFileInfo::exists(dados + QStringLiteral("down.txt")));
  ASSERT_EQ(shell.programs().size(), 1);
  EXPECT_EQ(shell.programs()[0].path, QDir(programa).absoluteFilePath(QStringLiteral("harbora")));
  EXPECT_EQ(shell.programs()[0].args, QStringList{QStringLiteral("automatic")});
  // What Pemvira will check again later.
  QString why;
  EXPECT_TRUE(common::verificaarquivobaixado(dados + QStringLiteral("downloads/tarvendo"), QStringLiteral("tarvendo"),
                                             dados + QStringLiteral("downloads"), programa, &why))
      << why.toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {

struct Refusal {
  const char* name;
  std::function<void(Update&)> spoil;
  const char* question;  // the refusal, in the platform box
  const char* message;   // what the update says at its end
  bool listKept;         // the new list was refused too
};

class RefusedUpdate : public Update, public ::testing::WithParamInterface<Refusal> {};

}  // namespace

TEST_P(RefusedUpdate, LeavesTheEarlierFilesAndStartsNothing) {
  QDir().mkpath(dados + QStringLiteral("downloads"));
  for (const auto& [name, bytes] : {std::pair{QStringLiteral("downloads/tarvendo"), QByteArray("versao anterior")},
                                    std::pair{QStringLiteral("up.txt"), QByteArray("tarvendo;")}}) {
    QFile f(dados + name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.flush();
    f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);  // older than the server's
  }
  GetParam().spoil(*this);

  h.dialogs().expectQuestion(QString::fromUtf8(GetParam().question), ui::ScriptedDialogs::Contains);
  h.dialogs().expectMessage(QString::fromUtf8(GetParam().message), ui::ScriptedDialogs::Contains);
  form->CommandXPFree1_Click();

  EXPECT_TRUE(h.dialogs().questions().last().endsWith(QLatin1String(" Impossivel Completar.")));
  EXPECT_EQ(readFile(dados + QStringLiteral("downloads/tarvendo")), QByteArray("versao anterior"));
  EXPECT_TRUE(h.shell().programs().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dados + QStringLiteral("down.txt")));
  EXPECT_FALSE(downloads().join(u' ').contains(QLatin1String(".baixando")));
  EXPECT_FALSE(QFileInfo::exists(h.dataFolder() + QStringLiteral("/fora")));
  EXPECT_TRUE(form->CommandXPFree1->isEnabled());
  if (GetParam().listKept) {
    EXPECT_EQ(readFile(dados + QStringLiteral("up.txt")), QByteArray("tarvendo;"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Update, RefusedUpdate,
    ::testing::Values(Refusal{"Tampered",
                              [](Update& u) {
                                Publisher::write(u.peer.path(QStringLiteral("atualizacao/tarvendo")), FtpPeer::bytes(700, 8));
                              },
                              "tarvendo não confere com o manifesto", "não foi concluída", false},
                      Refusal{"Interrupted", [](Update& u) { u.peer.cut({QStringLiteral("tarvendo")}); }, "InternetReadFile",
                              "não foi concluída", false},
                      Refusal{"SignedByAnother",
                              [](Update& u) {
                                const QString m = u.peer.path(QStringLiteral("atualizacao/manifesto.txt"));
                                Publisher::write(u.peer.path(QStringLiteral("atualizacao/manifesto.sig")),
                                                 Publisher().signature(readFile(m)));
                              },
                              "A assinatura do manifesto", "lista verificada", true},
                      Refusal{"NameLeavingTheFolder",
                              [](Update& u) {
                                u.publish(QStringLiteral("atualizacao"), {{QStringLiteral("up.txt"), "../../fora;"}});
                              },
                              "não é aceito", "../../fora", false}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST_F(Update, ATemplateIsFetchedWhenMissingOrOlderThanTheServers) {
  publish(QStringLiteral("sysdocsql"), {{QStringLiteral("vendas.xml"), "<novo/>"}});
  const QString local = dados + QStringLiteral("vendas.xml");

  EXPECT_TRUE(form->Baixararq(QStringLiteral("vendas.xml"), dados, QStringLiteral("sysdocsql")));
  EXPECT_EQ(readFile(local), QByteArray("<novo/>"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // As new as the server's: nothing is fetched.
  Publisher::write(local, "<editado/>");
  EXPECT_FALSE(form->Baixararq(QStringLiteral("vendas.xml"), dados, QStringLiteral("sysdocsql")));
  EXPECT_EQ(readFile(local), QByteArray("<editado/>"));
  // Older: fetched again and replaced whole.
  QFile f(local);
  f.open(QIODevice::ReadWrite);
  f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
  f.close();
  EXPECT_TRUE(form->Baixararq(QStringLiteral("vendas.xml"), dados, QStringLiteral("sysdocsql")));
  EXPECT_EQ(readFile(local), QByteArray("<novo/>"));
  // Not on the server, or no server: false, and nothing is said.
  EXPECT_FALSE(form->Baixararq(QStringLiteral("falta.xml"), dados, QStringLiteral("sysdocsql")));
  installSettings(programa, settings(QString::number(freeLoopbackPort())));
  EXPECT_FALSE(form->Baixararq(QStringLiteral("outro.xml"), dados, QStringLiteral("sysdocsql")));
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Update, AKeyTheUserCouldChangeIsNotTrusted) {
  installSettings(programa, settings(QString::number(peer.port)), false);
  h.dialogs().expectQuestion(QStringLiteral("só é aceita de um instalacao.ini"), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(form->Baixararq(QStringLiteral("relatorio.xml"), dados, QStringLiteral("atualizacao")));
  EXPECT_FALSE(QFileInfo::exists(dados + QStringLiteral("relatorio.xml")));
}

TEST(UpdateKey, WritableByTheAccountFollowsOwnerGroupAndOthers) {
  QTemporaryDir dir;
  const QString f = dir.filePath(QStringLiteral("instalacao.ini"));
  Publisher::write(f, "x");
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
    EXPECT_EQ(common::gravavelpor(f, other, {other}), c.writable) << c.owner << ' ' << c.group << ' ' << std::oct << c.mode;
  }
  EXPECT_TRUE(common::gravavelpor(dir.filePath(QStringLiteral("falta")), other, {}));
}

TEST(UpdateManifest, OnlyAWellFormedListSignedByTheKeyIsAccepted) {
  const Publisher p;
  const QByteArray line = Publisher::hexSha256("conteudo") + " 8 a.exe\n";
  const QByteArray good = QByteArray(common::CabecalhoManifesto) + '\n' + line;
  QString why;
  const auto m = common::Manifesto::verifica(good, p.signature(good), p.publicKey(), &why);
  ASSERT_TRUE(m) << why.toStdString();
  ASSERT_NE(m->item(QStringLiteral("A.EXE")), nullptr);
  EXPECT_EQ(m->item(QStringLiteral("a.exe"))->tamanho, 8);

  struct Case {
    const char* name;
    QByteArray text;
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
    EXPECT_FALSE(common::Manifesto::verifica(c.text, c.signature.isEmpty() ? p.signature(c.text) : c.signature, p.publicKey()))
        << c.name;
  EXPECT_FALSE(common::Manifesto::verifica(good, p.signature(good), QStringLiteral("nao-e-uma-chave")));

  QTemporaryDir dir;
  Publisher::write(dir.filePath(QStringLiteral("a.exe")), "conteudo");
  EXPECT_TRUE(m->confere(dir.filePath(QStringLiteral("a.exe")), QStringLiteral("a.exe")));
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
  const QString publicKey = QRegularExpression(QStringLiteral("chave=(\\S+)")).match(output).captured(1);
  ASSERT_EQ(run({script, QStringLiteral("sign"), key, folder}).first, 0);

  const auto m = common::Manifesto::verifica(readFile(folder + QStringLiteral("/manifesto.txt")),
                                             readFile(folder + QStringLiteral("/manifesto.sig")), publicKey);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->itens().size(), 2);
  EXPECT_TRUE(m->confere(folder + QStringLiteral("/tarvendo"), QStringLiteral("tarvendo")));
  // A folder holding a name the program would refuse is not published.
  Publisher::write(folder + QStringLiteral("/com espaço.txt"), "x");
  EXPECT_NE(run({script, QStringLiteral("sign"), key, folder}).first, 0);
}
