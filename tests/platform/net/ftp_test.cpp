/*
 * Drives net::cFTP against the FTP server process that FtpPeer starts on loopback and checks both
 * ends: the client's results, signals and last error text, and the peer's files and command log.
 * Each fixture holds a peer, a local folder and a client, and gathers progress and state signals
 * in lists that are compared whole and cleared between transfers. The other tests build their own
 * peer when they need TLS or a server without MLSD, or feed the list types and the LIST parser
 * directly.
 */
#include "platform/net/ftp.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProgressBar>

#include "ftp_peer.h"
#include "platform/day_zero.h"
#include "platform/ui/clock.h"
#include "support/fake_clock.h"
#include "support/program_state.h"
#include "support/qt_print.h"

using net::cFTP;

namespace {

using Progress = QList<std::pair<qint64, qint64>>;

class Ftp : public ::testing::Test {
 protected:
  // Program-wide state is reset first, so that nothing an earlier test set reaches this one. The
  // peer was started before this, by its constructor, which polls the port up to 400 times, 25 ms
  // apart, about 10 seconds in all.
  void SetUp() override {
    testsupport::resetProgramState();
    QObject::connect(&ftp, &cFTP::FileTransferProgress, [this](qint64 c, qint64 n) { progress << std::pair{c, n}; });
    QObject::connect(&ftp, &cFTP::StateChanged, [this](qint32 s) { states << s; });
  }
  // Does not close a former connection, so calling it again is how a test reconnects. Both users
  // of the peer share one password, so passing "leitor" is enough to log in with read rights
  // alone.
  bool connect(const QString& user = QString::fromLatin1(FtpPeer::User)) {
    return ftp.OpenConnection(QStringLiteral("127.0.0.1"), peer.portText(), user, QString::fromLatin1(FtpPeer::Password));
  }
  QString local(const QString& name) const { return files.filePath(name); }
  QByteArray localBytes(const QString& name) const {
    QFile f(local(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The expected size goes in through a public field and must be set before the call: it is the
  // total the progress signals carry and the length the transfer is held to. Giving a size other
  // than the real one plays a file that changed after it was listed.
  bool download(const QString& name, qint64 expected) {
    ftp.tamanhoarquivo = expected;
    return ftp.FTPDownloadFile(local(name), name, name);
  }

  // Destruction runs in reverse order, so the client goes before the folder it writes to and the
  // server process it talks to.
  FtpPeer peer;
  QTemporaryDir files;
  cFTP ftp;
  Progress progress;
  QList<qint32> states;
};

}  // namespace

TEST_F(Ftp, ListingsCarryNamesSizesTimesAndAttributes) {
  peer.put(QStringLiteral("pasta/a.bin"), FtpPeer::bytes(510));
  peer.put(QStringLiteral("pasta/nota.txt"), "cem bytes");
  QDir().mkpath(peer.path(QStringLiteral("pasta/sub")));
  QDir().mkpath(peer.path(QStringLiteral("vazia")));
  const QDateTime when(QDate(2024, 3, 5), QTime(14, 30, 15), Qt::UTC);
  // Qt sets a file's time through an open handle. ReadWrite keeps the 510 bytes, where WriteOnly
  // alone would truncate them.
  QFile a(peer.path(QStringLiteral("pasta/a.bin")));
  a.open(QIODevice::ReadWrite);
  a.setFileTime(when, QFileDevice::FileModificationTime);
  a.close();

  ASSERT_TRUE(connect()) << ftp.GetLastErrorMessage().toStdString();
  EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/"));
  // Connecting lists nothing by itself; the directory stays empty until a listing is asked for.
  EXPECT_EQ(ftp.Directory().Count(), 0);
  ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pasta")));
  EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/pasta"));
  const net::cDirList* list = ftp.GetDirectoryListing(QStringLiteral("*.*"));
  ASSERT_NE(list, nullptr) << ftp.GetLastErrorMessage().toStdString();
  // The pattern also takes names without a dot: a.bin, nota.txt and the folder sub make three.
  EXPECT_EQ(list->Count(), 3);
  // Lookup by name ignores case, while the entry keeps the server's spelling.
  const net::cDirItem& file = list->Item(QStringLiteral("A.BIN"));
  EXPECT_EQ(file.Filename, QStringLiteral("a.bin"));
  EXPECT_EQ(file.FileSize, 510);
  EXPECT_TRUE(file.Normal);
  EXPECT_FALSE(file.Directory || file.ReadOnly || file.Hidden);
  // Comparing two QDateTime values compares instants whatever their time zone, so that the entry
  // is in local time needs the separate check that follows.
  EXPECT_EQ(file.LastWriteTime, when.toLocalTime());
  EXPECT_EQ(file.LastWriteTime.timeSpec(), Qt::LocalTime);
  const net::cDirItem& folder = list->Item(QStringLiteral("sub"));
  EXPECT_TRUE(folder.Directory);
  EXPECT_FALSE(folder.Normal);
  EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("*.txt"))->Count(), 1);
  EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("a.bin")), 510);

  // Nothing that matches is not a failure.
  EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("falta.bin")), -1);
  ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/vazia/")));
  // A folder with no entries gives a null pointer and not an empty list, so callers have to test
  // the pointer. The blank error text is what shows that nothing failed.
  EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
  EXPECT_EQ(ftp.Directory().Count(), 0);
  EXPECT_TRUE(ftp.GetLastErrorMessage().isEmpty());

  // A user without write rights sees the files read-only.
  ftp.CloseConnection();
  ASSERT_TRUE(connect(QStringLiteral("leitor")));
  ASSERT_NE(ftp.GetDirectoryListing(QStringLiteral("pasta/*.bin")), nullptr);
  // Items count from 1. The file on disk is the same as in the first listing; the flag comes from
  // the rights the peer grants this user.
  EXPECT_TRUE(ftp.Directory().Item(1).ReadOnly);
}

TEST(FtpList, AListLineWithoutAYearTakesTheYearOfTheClock) {
  // A server without MLSD: its LIST gives an entry of the last months a
  // time of day in place of the year.
  FtpPeer peer({}, false);
  peer.put(QStringLiteral("recente.bin"), FtpPeer::bytes(10));
  const QDateTime written = QDateTime::currentDateTimeUtc().addDays(-10);
  QFile f(peer.path(QStringLiteral("recente.bin")));
  f.open(QIODevice::ReadWrite);
  f.setFileTime(written, QFileDevice::FileModificationTime);
  f.close();

  // The year is the clock's, or the one before when the day would be ahead of it.
  const QDate day(2028, written.date().month(), written.date().day());
  ui::FakeClock clock;
  // 2028 is a leap year, so even 29 February exists in it. A file of 5 January puts the clock at 4
  // February 2028 and takes 2028, the clock's year. One of 20 December puts it at 19 January 2029,
  // where 20 December 2029 would lie ahead, so the year before, again 2028, is expected.
  clock.setNow(QDateTime(day.addDays(30), QTime(9, 0)));
  ui::setClock(&clock);
  // Declared after the clock, so it is destroyed first and unhooks the clock while that still
  // exists, also when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() { ui::setClock(nullptr); }
  } restore;
  cFTP ftp;
  ASSERT_TRUE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), peer.portText(), QString::fromLatin1(FtpPeer::User),
                                 QString::fromLatin1(FtpPeer::Password)));
  const net::cDirList* list = ftp.GetDirectoryListing(QStringLiteral("*.*"));
  ASSERT_NE(list, nullptr) << ftp.GetLastErrorMessage().toStdString();
  // Over MLSD the reply would carry the year, and the test would prove nothing about the clock.
  EXPECT_TRUE(peer.log().contains(QLatin1String("LIST")));
  // LIST gives hours and minutes only, so the seconds are dropped from the expected time.
  EXPECT_EQ(list->Item(QStringLiteral("recente.bin")).LastWriteTime,
            QDateTime(day, QTime(written.time().hour(), written.time().minute()), Qt::UTC).toLocalTime());
}

TEST_F(Ftp, BlockDownloadsReportProgressAndReplaceTheLocalFileWhole) {
  peer.put(QStringLiteral("a.bin"), FtpPeer::bytes(510));
  peer.put(QStringLiteral("b.bin"), FtpPeer::bytes(100, 3));
  FtpPeer::writeFile(local(QStringLiteral("b.bin")), FtpPeer::bytes(1000, 9));
  ASSERT_TRUE(connect());
  ftp.SetTransferBinary();
  QProgressBar bar;
  // The maximum lies between the first report, 255, and the second, 510. QProgressBar ignores a
  // value outside its range.
  bar.setRange(1, 300);
  QList<int> values;
  QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) { values << v; });
  ftp.SetProgressBar(&bar);

  ASSERT_TRUE(download(QStringLiteral("a.bin"), 510)) << ftp.GetLastErrorMessage().toStdString();
  // Blocks have 255 bytes: 510 bytes make two block reports, then a closing one repeats the total.
  EXPECT_EQ(progress, (Progress{{255, 510}, {510, 510}, {510, 510}}));
  EXPECT_EQ(states, (QList<qint32>{cFTP::FTP_TRANSFER_STARTING, cFTP::FTP_TRANSFER_COMLETED}));
  EXPECT_EQ(localBytes(QStringLiteral("a.bin")), FtpPeer::bytes(510));
  EXPECT_EQ(values, QList<int>{255});  // beyond the bar's maximum it stays

  progress.clear();
  ASSERT_TRUE(download(QStringLiteral("b.bin"), 100));
  // 100 bytes do not fill a block, so there is a single report.
  EXPECT_EQ(progress, (Progress{{100, 100}}));
  // The old local file had 1000 bytes of another pattern, so equality shows that neither its
  // content nor its tail survived.
  EXPECT_EQ(localBytes(QStringLiteral("b.bin")), FtpPeer::bytes(100, 3));

  // No local name: only the start is told, and no failure is recorded.
  states.clear();
  EXPECT_FALSE(ftp.FTPDownloadFile(QString(), QStringLiteral("a.bin"), QString()));
  // The starting state is emitted before the empty local name ends the call, so a listener may see
  // a start that no completion follows.
  EXPECT_EQ(states, QList<qint32>{cFTP::FTP_TRANSFER_STARTING});
  EXPECT_TRUE(ftp.GetLastErrorMessage().isEmpty());
}

TEST_F(Ftp, ATransferShorterThanExpectedFailsAndLeavesTheLocalFile) {
  peer.put(QStringLiteral("encolheu.bin"), FtpPeer::bytes(300));
  peer.put(QStringLiteral("cortado.bin"), FtpPeer::bytes(510));
  // The peer reads the list of names each time it opens a file, so this works with the server
  // already running. It sends the first 255 of the 510 bytes and then ends the data as if
  // complete, so it is the length that gives the cut away.
  peer.cut({QStringLiteral("cortado.bin")});
  FtpPeer::writeFile(local(QStringLiteral("encolheu.bin")), "anterior");
  FtpPeer::writeFile(local(QStringLiteral("cortado.bin")), "anterior");
  ASSERT_TRUE(connect());
  ftp.SetTransferBinary();

  // The file shrank after it was listed: the bytes that never came are not counted.
  EXPECT_FALSE(download(QStringLiteral("encolheu.bin"), 510));
  // One full block of 255 arrives, then 45 bytes before the data ends. Neither the short block nor
  // a closing total is reported.
  EXPECT_EQ(progress, (Progress{{255, 510}}));
  EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QLatin1String("InternetReadFile"))) << ftp.GetLastErrorMessage().toStdString();
  EXPECT_EQ(localBytes(QStringLiteral("encolheu.bin")), QByteArray("anterior"));
  // The data connection ended half-way.
  EXPECT_FALSE(download(QStringLiteral("cortado.bin"), 510));
  EXPECT_EQ(localBytes(QStringLiteral("cortado.bin")), QByteArray("anterior"));
  EXPECT_EQ(states.count(cFTP::FTP_TRANSFER_COMLETED), 0);
  // Hidden is in the filter because a temporary file with a leading dot would otherwise go
  // uncounted. The two files are the old copies.
  EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file left
}

// A download the server breaks off half-way keeps the local copy as it
// was, and is told in Portuguese, saying what the user can do, never in
// the transfer library's English.
TEST_F(Ftp, ADownloadTheServerBreaksOffKeepsTheLocalCopyAndIsToldInPortuguese) {
  peer.put(QStringLiteral("grande.bin"), FtpPeer::bytes(200000));
  // The peer reads this file at most 4096 bytes at a time and raises an error once 100000 or more
  // have been read. With full reads that is after the 25th, at 102400 bytes, so the break comes
  // well inside the transfer.
  peer.abort({QStringLiteral("grande.bin")});
  FtpPeer::writeFile(local(QStringLiteral("grande.bin")), "anterior");
  ASSERT_TRUE(connect());
  ftp.SetTransferBinary();
  EXPECT_FALSE(download(QStringLiteral("grande.bin"), 200000));
  EXPECT_EQ(localBytes(QStringLiteral("grande.bin")), QByteArray("anterior"));
  const QString m = ftp.GetLastErrorMessage();
  EXPECT_TRUE(m.contains(QStringLiteral("Message: O servidor FTP interrompeu a transferência"))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("a cópia local anterior foi mantida. Baixe o arquivo de novo."))) << m.toStdString();
  EXPECT_FALSE(m.contains(QStringLiteral("failed"))) << m.toStdString();
  EXPECT_FALSE(m.contains(QStringLiteral("closed"))) << m.toStdString();

  // Without a local copy there is none to keep, and the text says so.
  peer.put(QStringLiteral("novo.bin"), FtpPeer::bytes(200000));
  // Each call rewrites the whole list, so novo.bin replaces grande.bin there and does not join it.
  peer.abort({QStringLiteral("novo.bin")});
  EXPECT_FALSE(download(QStringLiteral("novo.bin"), 200000));
  EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("novo.bin"))));
  const QString semcopia = ftp.GetLastErrorMessage();
  EXPECT_TRUE(semcopia.contains(QStringLiteral("nada foi gravado neste computador. Baixe o arquivo de novo.")))
      << semcopia.toStdString();
  EXPECT_FALSE(semcopia.contains(QStringLiteral("cópia local"))) << semcopia.toStdString();
}

TEST_F(Ftp, FilesAndFoldersAreSentRenamedAndDeleted) {
  FtpPeer::writeFile(local(QStringLiteral("envio.bin")), FtpPeer::bytes(510));
  ASSERT_TRUE(connect());
  ftp.SetTransferBinary();
  // Blanks around both names are trimmed before use; the expected remote name below has none.
  ASSERT_TRUE(ftp.FTPUploadFile(QStringLiteral("  ") + local(QStringLiteral("envio.bin")) + QStringLiteral(" "),
                                QStringLiteral(" envio.bin ")))
      << ftp.GetLastErrorMessage().toStdString();
  EXPECT_EQ(progress, (Progress{{255, 510}, {510, 510}, {510, 510}}));
  // Uploads emit progress but no state changes, so a listener cannot wait for a completed state
  // after sending.
  EXPECT_TRUE(states.isEmpty());
  EXPECT_EQ(peer.read(QStringLiteral("envio.bin")), FtpPeer::bytes(510));

  ASSERT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("nova")));
  // A folder in the new name moves the file there.
  ASSERT_TRUE(ftp.RenameFTPFile(QStringLiteral("envio.bin"), QStringLiteral("nova/renomeado.bin")));
  EXPECT_EQ(peer.read(QStringLiteral("nova/renomeado.bin")), FtpPeer::bytes(510));
  ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("nova")));
  ASSERT_TRUE(ftp.SimpleFTPGetFile(local(QStringLiteral("copia.bin")), QStringLiteral("renomeado.bin")));
  EXPECT_EQ(localBytes(QStringLiteral("copia.bin")), FtpPeer::bytes(510));
  // The current folder is nova, but the leading slash sends the file to the root.
  ASSERT_TRUE(ftp.SimpleFTPPutFile(local(QStringLiteral("copia.bin")), QStringLiteral("/segunda.bin")));
  EXPECT_EQ(peer.read(QStringLiteral("segunda.bin")), FtpPeer::bytes(510));

  // A name cannot carry a second command to the server.
  EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("x\r\nDELE /segunda.bin")));
  EXPECT_TRUE(QFileInfo::exists(peer.path(QStringLiteral("segunda.bin"))));

  ASSERT_TRUE(ftp.DeleteFTPFile(QStringLiteral("renomeado.bin")));
  // The client steps out of nova before removing it, and its one file is already deleted, because
  // the server removes only empty folders.
  ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("..")));
  ASSERT_TRUE(ftp.RemoveFTPDirectory(QStringLiteral("nova")));
  EXPECT_FALSE(QFileInfo::exists(peer.path(QStringLiteral("nova"))));
  // A local file that is not there sends nothing.
  EXPECT_FALSE(ftp.FTPUploadFile(local(QStringLiteral("falta.bin")), QStringLiteral("falta.bin")));
  EXPECT_FALSE(QFileInfo::exists(peer.path(QStringLiteral("falta.bin"))));
}

TEST_F(Ftp, FailuresKeepTheirTextUntilTheNextFailure) {
  const QString closed = QString::number(freeLoopbackPort());
  EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), closed, QStringLiteral("u"), QStringLiteral("p")));
  EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QLatin1String("InternetConnect error code: 7 Message: ")))
      << ftp.GetLastErrorMessage().toStdString();

  // In turn: above the limit of 65535, zero, digits followed by a letter, and no text at all.
  for (const char* port : {"70000", "0", "21a", ""}) {
    EXPECT_FALSE(
        ftp.OpenConnection(QStringLiteral("127.0.0.1"), QString::fromLatin1(port), QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().contains(QStringLiteral("Porta inválida"))) << port;
  }
  // A refusal in the server's words is told in them.
  EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), peer.portText(), QString::fromLatin1(FtpPeer::User),
                                  QStringLiteral("errada")));
  EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QLatin1String("530"))) << ftp.GetLastErrorMessage().toStdString();

  // -2 says the listing itself could not be made, here because the login was refused. -1 is kept
  // for a listing that worked but held no such name.
  EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("a.bin")), -2);
  EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QLatin1String("FtpFindFirstFile error code: ")));

  ASSERT_TRUE(connect());
  EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("naoexiste")));
  const QString failure = ftp.GetLastErrorMessage();
  EXPECT_TRUE(failure.startsWith(QLatin1String("550"))) << failure.toStdString();
  // A failed change of folder leaves the current one as it was.
  EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/"));
  EXPECT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("ok")));
  // A success does not clear the text, so the return value, and not the message, tells whether a
  // call worked.
  EXPECT_EQ(ftp.GetLastErrorMessage(), failure);
}

TEST_F(Ftp, TheModeChosenAppliesFromTheNextConnection) {
  // With no file in the folder the listings below would be null even when they work.
  peer.put(QStringLiteral("a.bin"), "x");
  ASSERT_TRUE(connect());
  ftp.SetModePassive();
  ASSERT_NE(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
  // The log grows over the peer's whole life, so this absence has to be checked before the
  // reconnection puts EPSV there.
  EXPECT_FALSE(peer.log().contains(QLatin1String("EPSV")));
  ASSERT_TRUE(connect());
  ASSERT_NE(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
  EXPECT_TRUE(peer.log().contains(QLatin1String("EPSV")));
}

TEST(FtpTls, TheLoginGoesOverTlsToACheckedServer) {
  QTemporaryDir dir;
  const QString pem = dir.filePath(QStringLiteral("peer.pem"));
  QProcess openssl;
  openssl.setStandardOutputFile(QProcess::nullDevice());
  openssl.setStandardErrorFile(QProcess::nullDevice());
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), pem, QStringLiteral("-out"), pem, QStringLiteral("-days"),
                 QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1")});
  ASSERT_TRUE(openssl.waitForFinished(60000));
  FtpPeer peer(pem);
  const auto open = [&](cFTP& f) {
    return f.OpenConnection(QStringLiteral("127.0.0.1"), peer.portText(), QString::fromLatin1(FtpPeer::User),
                            QString::fromLatin1(FtpPeer::Password));
  };
  // A server whose certificate nobody vouches for never gets the login.
  cFTP untrusting;
  // No authority is given, and a self-signed certificate chains to none the system knows. The log
  // is read before the second client logs in, as it would show that login too.
  untrusting.SetSecure(true);
  EXPECT_FALSE(open(untrusting));
  EXPECT_FALSE(peer.log().contains(QLatin1String("logged in")));
  cFTP ftp;
  // Being self-signed, the certificate is its own authority, so the same file serves to check the
  // server.
  ftp.SetSecure(true, pem);
  ASSERT_TRUE(open(ftp)) << ftp.GetLastErrorMessage().toStdString();
  EXPECT_TRUE(peer.log().contains(QLatin1String("logged in")));
  EXPECT_TRUE(peer.log().contains(QLatin1String("AUTH TLS")) || peer.log().contains(QLatin1String("AUTH SSL")));
}

TEST(FtpList, EntriesAttributesAndFileTimes) {
  net::cDirList list;
  const QDateTime t(QDate(2024, 1, 2), QTime(3, 4, 5));
  // 0x11 joins the read-only bit 0x01 and the directory bit 0x10. Names and sizes run from 0 to 4
  // while positions run from 1 to 5, so position 1 holds Item0 and position 6 is past the end.
  for (int i = 0; i < 5; ++i) list.Add(0x11, t, t, t, i, QStringLiteral("Item%1").arg(i));
  const net::cDirItem& first = list.Item(1);
  EXPECT_TRUE(first.ReadOnly && first.Directory);
  EXPECT_FALSE(first.Hidden || first.System || first.Archive || first.Normal || first.Temporary || first.Compressed ||
               first.Offline);
  EXPECT_EQ(list.Item(QStringLiteral("ITEM3")).FileSize, 3);
  EXPECT_THROW(list.Item(6), std::out_of_range);
  EXPECT_THROW(list.Item(QStringLiteral("outro")), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);

  EXPECT_EQ(platform::DayZero, QDate(1899, 12, 30));
  // A negative file time is not computed as a date before 1601; it gives day zero at midnight.
  EXPECT_EQ(net::datalocalarquivo(-1), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  // File times count steps of 100 nanoseconds from 1601 in UTC. This one is 11644473600 seconds,
  // or 134774 days, which ends at the start of 1970.
  EXPECT_EQ(net::datalocalarquivo(116444736000000000LL), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC).toLocalTime());
}

TEST(FtpList, ListLinesOfServersWithoutMlsd) {
  // Lines without a year are measured against this moment. Mar 05 14:30 lies before it and takes
  // 2024; Dec 31 23:59 would lie ahead and takes 2023. A line with its own year is not moved:
  // 06-10-24 02:15PM stays at 14:15, though that is after noon.
  const QDateTime now(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC);
  struct Case {
    const char* line;
    bool ok;
    // 0x80 marks a normal file, 0x10 a folder, and 0x81 a normal file whose mode has no w. The
    // link counts as a normal file under its own name, without the arrow and target.
    qint32 attributes;
    qint64 size;
    const char* name;
    // Written in UTC, as the server's times are read, and turned to local time for the comparison.
    // In the lines with AM and PM, 12:05AM is hour 0, not 12.
    QDateTime written;
  } cases[] = {
      {"-rw-r--r--    1 ftp      ftp           510 Mar 05 14:30 a.bin", true, 0x80, 510, "a.bin",
       QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC)},
      {"drwxr-xr-x    2 ftp      ftp          4096 Dec 24  2019 pasta velha", true, 0x10, 4096, "pasta velha",
       QDateTime(QDate(2019, 12, 24), QTime(0, 0), Qt::UTC)},
      {"-r--r--r--    1 ftp      ftp            10 Dec 31 23:59 ultimo", true, 0x81, 10, "ultimo",
       QDateTime(QDate(2023, 12, 31), QTime(23, 59), Qt::UTC)},
      {"lrwxrwxrwx    1 ftp      ftp             5 Jun 01 10:00 atalho -> alvo", true, 0x80, 5, "atalho",
       QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC)},
      {"06-10-24  02:15PM                  123 NOTA.XML", true, 0x80, 123, "NOTA.XML",
       QDateTime(QDate(2024, 6, 10), QTime(14, 15), Qt::UTC)},
      {"06-10-24  12:05AM       <DIR>          Downloads", true, 0x10, 0, "Downloads",
       QDateTime(QDate(2024, 6, 10), QTime(0, 5), Qt::UTC)},
      {"total 12", false, 0, 0, "", {}},
  };
  for (const Case& c : cases) {
    qint32 attributes = 0;
    QDateTime written;
    // No line yields -1, so the folder line without a size passes only if the parser itself writes
    // 0.
    qint64 size = -1;
    QString name;
    ASSERT_EQ(net::interpretalinhalist(QString::fromLatin1(c.line), now, attributes, written, size, name), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(attributes, c.attributes) << c.line;
    EXPECT_EQ(size, c.size) << c.line;
    EXPECT_EQ(name, QString::fromLatin1(c.name));
    EXPECT_EQ(written, c.written.toLocalTime()) << c.line;
  }
}

// Harbora's build of the block transfers.
class FtpHarbora : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes googletest skip the test body, so no test goes on without a
  // connection.
  void SetUp() override {
    testsupport::resetProgramState();
    QObject::connect(&ftp, &cFTP::FileTransferProgress, [this](qint64 c, qint64 n) { progress << std::pair{c, n}; });
    QObject::connect(&ftp, &cFTP::StateChanged, [this](qint32 s) { states << s; });
    ASSERT_TRUE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), peer.portText(), QString::fromLatin1(FtpPeer::User),
                                   QString::fromLatin1(FtpPeer::Password)));
    ftp.SetTransferBinary();
  }
  QString local(const QString& name) const { return files.filePath(name); }
  QByteArray localBytes(const QString& name) const {
    QFile f(local(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  FtpPeer peer;
  QTemporaryDir files;
  // The build is chosen at construction. With this one block downloads count from 1, where the
  // client of the other fixture counts from 0.
  cFTP ftp{nullptr, cFTP::Build::Harbora};
  Progress progress;
  QList<qint32> states;
};

TEST_F(FtpHarbora, TransfersReportTheirEventsAndShortenALongerLocalFile) {
  FtpPeer::writeFile(local(QStringLiteral("envio.bin")), FtpPeer::bytes(510));
  ASSERT_TRUE(ftp.FTPUploadFile(local(QStringLiteral("envio.bin")), QStringLiteral("envio.bin"))) << ftp.GetLastErrorMessage().toStdString();
  EXPECT_EQ(progress, (Progress{{255, 510}, {510, 510}, {510, 510}}));
  EXPECT_TRUE(states.isEmpty());

  // The download counts from 1; the old local file was longer.
  FtpPeer::writeFile(local(QStringLiteral("volta.bin")), FtpPeer::bytes(2000, 7));
  progress.clear();
  qint64 fila = 510;
  // FTPDownloadFile1 asks this function for the expected size, where FTPDownloadFile reads
  // tamanhoarquivo. The capture by reference lets the test change the answer later.
  ftp.tamanhodafila = [&fila] { return fila; };
  ASSERT_TRUE(ftp.FTPDownloadFile1(local(QStringLiteral("volta.bin")), QStringLiteral("envio.bin"))) << ftp.GetLastErrorMessage().toStdString();
  // The blocks give 1 + 255 = 256 and 1 + 510 = 511, one past the expected 510, and the closing
  // report uses the final count for both numbers. A listener cannot take the count as exact bytes.
  EXPECT_EQ(progress, (Progress{{256, 510}, {511, 510}, {511, 511}}));
  EXPECT_EQ(states, (QList<qint32>{cFTP::FTP_TRANSFER_STARTING, cFTP::FTP_TRANSFER_COMLETED}));
  // Both files follow the same pattern, so their first 510 bytes agree and it is the old tail of
  // 1490 bytes that this comparison would catch.
  EXPECT_EQ(localBytes(QStringLiteral("volta.bin")), FtpPeer::bytes(510));

  // An empty remote file with tamanhoarquivo 0 reports 1 and 1.
  peer.put(QStringLiteral("vazio.bin"), QByteArray());
  progress.clear();
  ASSERT_TRUE(ftp.FTPDownloadFile(local(QStringLiteral("vazio.bin")), QStringLiteral("vazio.bin"), QString()));
  EXPECT_EQ(progress, (Progress{{1, 1}}));

  // A negative queue size opens nothing.
  fila = -1;
  states.clear();
  EXPECT_FALSE(ftp.FTPDownloadFile1(local(QStringLiteral("nada.bin")), QStringLiteral("envio.bin")));
  EXPECT_EQ(states, QList<qint32>{cFTP::FTP_TRANSFER_STARTING});
  EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("nada.bin"))));
}

TEST_F(FtpHarbora, EmptyNamesAndNamesOfMoreThanOneComponentAreRefused) {
  FtpPeer::writeFile(local(QStringLiteral("envio.bin")), FtpPeer::bytes(10));
  // This file does exist on the server, and both expected sizes set below match it, so its refusal
  // comes from the form of the name.
  peer.put(QStringLiteral("pasta/a.bin"), FtpPeer::bytes(10));
  ftp.tamanhoarquivo = 10;
  ftp.tamanhodafila = [] { return qint64(10); };
  struct Caso {
    const char* remoto;
    bool registrado;  // an empty name records nothing
  } const casos[] = {{"", false}, {"   ", false}, {"pasta/a.bin", true}, {"../a.bin", true}, {"..", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.remoto);
    const QString remoto = QString::fromLatin1(c.remoto);
    const QString antes = ftp.GetLastErrorMessage();
    EXPECT_FALSE(ftp.FTPUploadFile(local(QStringLiteral("envio.bin")), remoto));
    // The downloads get the trimmed name and the upload the raw one, so the name made of blanks
    // also tests the upload's own trimming.
    EXPECT_FALSE(ftp.FTPDownloadFile(local(QStringLiteral("baixado.bin")), remoto.trimmed(), QString()));
    EXPECT_FALSE(ftp.FTPDownloadFile1(local(QStringLiteral("baixado.bin")), remoto.trimmed()));
    // The text stays until the next failure, so a change shows that one was recorded. With refused
    // names in a row this needs a message that differs from name to name.
    EXPECT_EQ(ftp.GetLastErrorMessage() != antes, c.registrado) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("baixado.bin"))));
  }
  EXPECT_EQ(states.count(cFTP::FTP_TRANSFER_COMLETED), 0);
  EXPECT_FALSE(QFileInfo::exists(peer.path(QStringLiteral("pasta/envio.bin"))));
}
