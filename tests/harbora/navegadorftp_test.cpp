// The transfer form's FTP browser against a real FTP peer: the listing and
// its queue, a double-click, the queue totals, the deletion, the state log,
// and the time and character helpers.
#include <gtest/gtest.h>

#include "harbora/navegadorftp.h"
#include "platform/day_zero.h"
#include "platform/net/ftp_peer.h"
#include "platform/ui/dialogs.h"
#include "support/program_state.h"
#include "support/scripted_dialogs.h"

namespace {

TEST(HarboraAjudantes, ConvertTimeDepleteChrAndTheFileTime) {
  struct Tempo {
    double segundos;
    const char* texto;
  } const tempos[] = {{59, "00:00:59"}, {60, "00:01:00"}, {75, "00:01:15"}, {3725, "01:02:05"}, {0, "00:00:00"}};
  for (const Tempo& t : tempos) EXPECT_EQ(harbora::ConvertTime(t.segundos), QString::fromLatin1(t.texto)) << t.segundos;

  struct Corte {
    const char* texto;
    const char* tirar;
    const char* resultado;
    const char* ficou;
  } const cortes[] = {{"12.345.678", ".xyz", "12345678", "."}, {"a b  c", "", "abc", " "}, {"AaA", "a", "AA", "a"}, {"", "-", "", "-"}};
  for (const Corte& c : cortes) {
    QString texto = QString::fromLatin1(c.texto), tirar = QString::fromLatin1(c.tirar);
    EXPECT_EQ(harbora::DepleteChr(texto, tirar), QString::fromLatin1(c.resultado)) << c.texto;
    EXPECT_EQ(texto, QString::fromLatin1(c.resultado));
    EXPECT_EQ(tirar, QString::fromLatin1(c.ficou));
  }
  // 1 January 1970, universal time: the date serial 25569.
  EXPECT_EQ(platform::DayZero.daysTo(net::datalocalarquivo(116444736000000000LL).toUTC().date()), 25569);
}

class HarboraNavegador : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    ASSERT_TRUE(n.mFTP.OpenConnection(QStringLiteral("127.0.0.1"), peer.portText(), QString::fromLatin1(FtpPeer::User),
                                      QString::fromLatin1(FtpPeer::Password)));
    ui::setDialogs(&dialogos);
  }
  void TearDown() override { ui::setDialogs(nullptr); }
  int linha(const QString& nome) const {
    for (size_t i = 0; i < n.ListView2.size(); ++i)
      if (n.ListView2[i].texto == nome) return int(i);
    return -1;
  }
  FtpPeer peer;
  harbora::NavegadorFtp n{QStringLiteral("/programa"), QStringLiteral("/dados")};
  ui::ScriptedDialogs dialogos;
};

TEST_F(HarboraNavegador, ListingQueuesEachFileAgainAndLogsItsStates) {
  peer.put(QStringLiteral("a.bin"), FtpPeer::bytes(1000));
  QDir().mkpath(peer.path(QStringLiteral("sub")));
  peer.put(QStringLiteral("sub/b.bin"), FtpPeer::bytes(5));
  n.RefreshDirectoryListing();
  ASSERT_EQ(n.ListView2.size(), 3u);
  EXPECT_EQ(n.ListView2[0].texto, QStringLiteral(".."));
  EXPECT_EQ(n.ListView2[size_t(linha(QStringLiteral("sub")))].tamanho, QStringLiteral("< Directory >"));
  EXPECT_EQ(n.ListView2[size_t(linha(QStringLiteral("a.bin")))].icone, 2);
  ASSERT_EQ(n.ListView3.size(), 1u);
  EXPECT_EQ(n.ListView3[0].pastalocal, QStringLiteral("/dados"));
  EXPECT_EQ(n.ListView3[0].tamanho, QStringLiteral("1000"));
  EXPECT_EQ(n.ListView3[0].acao, QStringLiteral("Download"));
  EXPECT_EQ(n.TxtTotalBytesQueued, QStringLiteral("0"));  // the listing's rows are not counted
  EXPECT_EQ(n.RTBHeader, QStringLiteral("FTP_RETRIEVING_DIRECTORY_INFO\r\nFTP_DIRECTORY_INFO_COMPLETED\r\n"));
  n.RefreshDirectoryListing();
  EXPECT_EQ(n.ListView3.size(), 2u);
  // Values outside the table log nothing.
  for (const qint32 v : {11, -1}) n.mFTP_StateChanged(v);
  EXPECT_EQ(n.RTBHeader.count(QStringLiteral("\r\n")), 4);

  // Double-clicks: ".." nothing, a folder entered and listed.
  n.ClearQueue();
  n.selecionadaremota = 0;
  n.ListView2_DblClick();
  EXPECT_TRUE(n.ListView3.empty());
  n.selecionadaremota = linha(QStringLiteral("sub"));
  n.ListView2_DblClick();
  EXPECT_EQ(n.TxtRemotePath, QStringLiteral("/sub"));
  EXPECT_EQ(linha(QStringLiteral("b.bin")), 1);
}

TEST_F(HarboraNavegador, QueueTotalsFollowDoubleClicksAndRemovals) {
  peer.put(QStringLiteral("mil.bin"), FtpPeer::bytes(1000));
  peer.put(QStringLiteral("zero.bin"), QByteArray());
  n.RefreshDirectoryListing();
  n.ClearQueue();
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    size_t fila;
    const char* total;
    const char* areceber;
  } const passos[] = {
      {"a file of 1000 bytes", [&] { n.selecionadaremota = linha(QStringLiteral("mil.bin")); n.ListView2_DblClick(); }, 1, "1000", "1000"},
      {"a file of 0 bytes", [&] { n.selecionadaremota = linha(QStringLiteral("zero.bin")); n.ListView2_DblClick(); }, 1, "1000", "1000"},
      {"the same file again", [&] { n.selecionadaremota = linha(QStringLiteral("mil.bin")); n.ListView2_DblClick(); }, 2, "2000", "2000"},
      {"one removed", [&] { n.selecionadafila = 1; n.RemoveQueuedEntry(); }, 1, "1000", "2000"},
      {"removal with none chosen", [&] { n.RemoveQueuedEntry(); }, 1, "1000", "2000"},
      {"queue cleared", [&] { n.ClearQueue(); }, 0, "0", "2000"},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    EXPECT_EQ(n.ListView3.size(), p.fila);
    EXPECT_EQ(n.TxtTotalBytesQueued, QString::fromLatin1(p.total));
    EXPECT_EQ(n.Text1, QString::fromLatin1(p.areceber));
  }
  n.selecionadaremota = linha(QStringLiteral("mil.bin"));
  n.ListView2_DblClick();
  EXPECT_EQ(n.ListView3[0].pastalocal, QStringLiteral("/programa/downloads/"));
  EXPECT_EQ(n.ListView3[0].icone, 0);
}

TEST_F(HarboraNavegador, DeletionAsksFirstAndDropsTheRowWhateverTheOutcome) {
  peer.put(QStringLiteral("apagar.bin"), FtpPeer::bytes(10));
  n.RefreshDirectoryListing();
  n.selecionadafila = 0;
  dialogos.expectQuestion(QStringLiteral("Tem certeza de Deseja Excluir o Arquivo apagar.bin?")).answer(ui::vbNo);
  EXPECT_FALSE(n.DeleteRemoteEntry());
  EXPECT_TRUE(QFileInfo::exists(peer.path(QStringLiteral("apagar.bin"))));
  dialogos.expectQuestion(QStringLiteral("Tem certeza de Deseja Excluir o Arquivo apagar.bin?")).answer(ui::vbYes);
  EXPECT_TRUE(n.DeleteRemoteEntry());
  EXPECT_FALSE(QFileInfo::exists(peer.path(QStringLiteral("apagar.bin"))));
  EXPECT_TRUE(dialogos.questions().contains(QStringLiteral("O Arquivo apagar.bin Foi Excluido com Sucesso.")));
  EXPECT_TRUE(n.ListView3.empty());
  // Nothing chosen: nothing asked.
  EXPECT_FALSE(n.DeleteRemoteEntry());
  EXPECT_EQ(dialogos.questions().size(), 3);
}

}  // namespace
