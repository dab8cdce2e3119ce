#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <functional>

#include "common/download.h"
#include "common/installation.h"
#include "common/shared.h"
#include "common/update_key.h"
#include "common/update_settings.h"
#include "platform/net/ftp_peer.h"
#include "platform/net/update_publisher.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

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
  QStringList pastas() const {
    return QDir(dados + QStringLiteral("downloads")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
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
  EXPECT_TRUE(pastas().isEmpty());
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
  // Nothing of the refused update is ready: the earlier file alone, no
  // manifest that could vouch for a new one.
  EXPECT_EQ(readFile(dados + QStringLiteral("downloads/tarvendo")), QByteArray("versao anterior"));
  EXPECT_EQ(downloads(), QStringList{QStringLiteral("tarvendo")});
  EXPECT_TRUE(pastas().isEmpty());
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
    ::testing::Values(
        Refusal{"Tampered",
                [](Update& u) { Publisher::write(u.peer.path(QStringLiteral("atualizacao/tarvendo")), FtpPeer::bytes(700, 8)); },
                "tarvendo não confere com o manifesto", "não foi concluída", false},
        // The program verified, the file after it refused: the program is not taken either.
        Refusal{"LaterFileTampered",
                [](Update& u) { Publisher::write(u.peer.path(QStringLiteral("atualizacao/relatorio.xml")), "<RELATORIO/>"); },
                "relatorio.xml não confere com o manifesto", "relatorio.xml não pôde ser verificado", false},
        Refusal{"Interrupted", [](Update& u) { u.peer.cut({QStringLiteral("tarvendo")}); }, "InternetReadFile",
                "não foi concluída", false},
        Refusal{"SignedByAnother",
                [](Update& u) {
                  const QString m = u.peer.path(QStringLiteral("atualizacao/manifesto.txt"));
                  Publisher::write(u.peer.path(QStringLiteral("atualizacao/manifesto.sig")), Publisher().signature(readFile(m)));
                },
                "A assinatura do manifesto", "lista verificada", true},
        Refusal{"NameLeavingTheFolder",
                [](Update& u) {
                  u.publish(QStringLiteral("atualizacao"), {{QStringLiteral("up.txt"), "../../fora;"}});
                },
                "não é aceito", "../../fora", false}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// Every file verified, one of them cannot take its place: the ones moved
// before it go again, and the update is told as not done.
TEST_F(Update, AFileThatCannotTakeItsPlaceLeavesNothingOfTheUpdate) {
  // A folder where the program goes, older than the server's program.
  QDir().mkpath(dados + QStringLiteral("downloads/tarvendo/ocupado"));
  std::filesystem::last_write_time(QFile::encodeName(dados + QStringLiteral("downloads/tarvendo")).toStdString(),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 3650));
  h.dialogs().expectMessage(QStringLiteral("não pôde ser posto no lugar"), ui::ScriptedDialogs::Contains);
  form->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(downloads().isEmpty());
  EXPECT_EQ(pastas(), QStringList{QStringLiteral("tarvendo")});
  EXPECT_TRUE(h.shell().programs().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dados + QStringLiteral("down.txt")));
}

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
