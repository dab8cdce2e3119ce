#pragma once
// cFTP: the system's FTP client, over libcurl. One instance talks to one
// server at a time: it connects (FTP, or FTP over TLS when asked), moves
// between remote folders, lists a folder into a cDirList, fetches and sends
// files in one call or block by block with progress, renames and deletes
// files, creates and removes folders, and keeps the text of its last
// failure for its holder to show. The class never shows a message.
//
// Remote paths are kept by the class itself: every command names its file
// by its full path, so the server's own current folder never matters.
//
// A block download goes to a temporary file that replaces the local file
// only when exactly the expected bytes arrived, a short or long transfer
// returns false, ports go up to 65535, and a name holding a line break is
// refused rather than sent as a second command.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QProgressBar;

namespace net {

namespace ftpdetail {
struct Handle;
// One entry as the server listed it.
struct Entry {
  qint32 attributes = 0;
  QDateTime created, written;  // local time
  qint64 size = 0;
  QString name;
};
}  // namespace ftpdetail

// One entry of a remote folder listing.
struct cDirItem {
  bool ReadOnly = false;    // 0x1
  bool Hidden = false;      // 0x2
  bool System = false;      // 0x4
  bool Directory = false;   // 0x10
  bool Archive = false;     // 0x20
  bool Normal = false;      // 0x80
  bool Temporary = false;   // 0x100
  bool Compressed = false;  // 0x800
  bool Offline = false;     // 0x1000
  QDateTime CreationTime;   // local time
  QDateTime LastAccessTime;
  QDateTime LastWriteTime;
  qint32 FileSize = 0;  // the low 32 bits of the size
  QString Filename;
};

// The entries of a listing in the order they were added. Names compare
// without regard to case; a listing that holds two names equal but for
// case keeps both, and a lookup by name finds the first.
class cDirList {
 public:
  void Add(qint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime, const QDateTime& dtLastWriteTime,
           qint32 lFileSize, const QString& sFilename);
  void Clear() { items_.clear(); }
  // By position from 1, or by name; std::out_of_range when there is none.
  const cDirItem& Item(int index) const;
  const cDirItem& Item(const QString& name) const;
  bool Contains(const QString& name) const;
  qint32 Count() const { return qint32(items_.size()); }
  QList<cDirItem>::const_iterator begin() const { return items_.begin(); }
  QList<cDirItem>::const_iterator end() const { return items_.end(); }

 private:
  QList<cDirItem> items_;
};

// A FILETIME (100-nanosecond units since 1601-01-01, UTC) as local time;
// day zero (platform::DayZero) at 00:00 when it cannot be converted.
QDateTime datalocalarquivo(qint64 filetime);

// One line of a LIST reply (Unix "ls -l" or DOS style), for servers that do
// not offer MLSD. False when the line is neither. `agora` dates the Unix
// lines that give a time instead of a year: the listing passes the clock's
// now (ui::clock()).
bool interpretalinhalist(const QString& linha, const QDateTime& agora, qint32& atributos, QDateTime& gravacao, qint64& tamanho,
                         QString& nome);

class cFTP : public QObject {
  Q_OBJECT
 public:
  // Transfer states of StateChanged; this class raises only 9 and 10.
  enum : qint32 {
    FTP_CONNECTION_RESOLVING_HOST = 0,
    FTP_CONNECTION_HOST_RESOLVED = 1,
    FTP_CONNECTION_CONNECTED = 2,
    FTP_CONNECTION_AUTHENTICATION = 3,
    FTP_USER_LOGGED = 4,
    FTP_ESTABLISHING_DATA_CONNECTION = 5,
    FTP_DATA_CONNECTION_ESTABLISHED = 6,
    FTP_RETRIEVING_DIRECTORY_INFO = 7,
    FTP_DIRECTORY_INFO_COMPLETED = 8,
    FTP_TRANSFER_STARTING = 9,
    FTP_TRANSFER_COMLETED = 10,
  };
  // Bytes of a transfer block.
  static constexpr int BlockSize = 255;

  // Which program's build of the block transfers: Harbora's downloads
  // count their bytes from 1 (every event one above the bytes written, the
  // last one the size plus one as both values), it has FTPDownloadFile1,
  // and its three block transfers take a remote name of one component only.
  enum class Build { Main, Harbora };

  explicit cFTP(QObject* parent = nullptr, Build build = Build::Main);
  ~cFTP() override;
  cFTP(const cFTP&) = delete;
  cFTP& operator=(const cFTP&) = delete;

  // The list of the last GetDirectoryListing (empty before the first).
  const cDirList& Directory() const { return lista_; }
  // The text of the last failure; a success never clears it.
  QString GetLastErrorMessage() const { return sLastErrorMessage; }

  void CloseConnection();
  bool SimpleFTPPutFile(const QString& sLocal, const QString& sRemote);
  bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
  bool CreateFTPDirectory(const QString& sDirectory);
  bool RemoveFTPDirectory(const QString& sDirectory);
  bool DeleteFTPFile(const QString& sRemote);
  // Connects and logs in, in the mode last chosen. The port is a whole
  // number from 1 to 65535, given as text.
  bool OpenConnection(const QString& sServer, const QString& sPort, const QString& sUser, const QString& sPassword);
  // Sends a local file in blocks with progress; both names are trimmed.
  bool FTPUploadFile(QString sLocal, QString sRemote);
  // Harbora's build: FTPDownloadFile with the expected size from
  // tamanhodafila, the holder's queue row; false without one.
  bool FTPDownloadFile1(const QString& sLocal, const QString& sRemote);
  std::function<qint64()> tamanhodafila;
  bool SimpleFTPGetFile(const QString& sLocal, const QString& sRemote);
  // The current remote folder ("/" or "/a/b").
  QString GetFTPDirectory();
  bool SetFTPDirectory(const QString& sDir);
  // Size of the first entry matching sFile; -1 when none, -2 on a failure.
  qint32 GetFTPFileSize(const QString& sFile);
  // Lists the current folder's entries matching sFilter ("*.*" for all);
  // nullptr when none matched or the listing failed.
  const cDirList* GetDirectoryListing(const QString& sFilter);
  void SetTransferASCII();
  void SetTransferBinary();
  void SetModeActive();
  void SetModePassive();
  // Fetches a remote file in blocks; the expected size is tamanhoarquivo,
  // which the holder sets from its listing. The local file is replaced only
  // when exactly that many bytes arrived.
  bool FTPDownloadFile(const QString& sLocal, const QString& sRemote, const QString& arquivo);
  // The size FTPDownloadFile expects; a negative size fetches nothing.
  qint64 tamanhoarquivo = 0;

  // FTP over TLS (explicit, for the login and every data connection) from
  // the next OpenConnection on; the server's certificate is checked against
  // the system's authorities and those of `caFile` when given.
  void SetSecure(bool secure, const QString& caFile = {});
  // The progress bar the block transfers move (the download window's).
  void SetProgressBar(QProgressBar* bar);

 signals:
  void StateChanged(qint32 State);
  void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

 private:
  // The handle ready for one call on the open connection; false (with the
  // failure recorded under `operation`) when there is none.
  bool begin(const QString& operation);
  int perform();
  void RecordLastError(qint32 code, const QString& operation);
  void record(qint32 code, const QString& operation, const QString& text);
  QString absolute(const QString& name) const;
  QByteArray url(const QString& absolutePath, bool folder) const;
  bool safeName(const QString& name, const QString& operation);
  bool command(const QString& operation, const QStringList& commands);
  // Entries of a folder: 0 read, 1 failed before any entry, 2 failed after
  // some, -1 no connection (recorded).
  int readFolder(const QString& folder, const QString& operation, QList<ftpdetail::Entry>& entries, int& code);
  void pump(int times = 1);
  void moveBar(qint64 value);
  bool download(const QString& sLocal, const QString& sRemote, qint64 n);
  // Harbora's block transfers: a remote name of one path component.
  bool oneComponent(const QString& name, const QString& operation);

  Build build_ = Build::Main;
  ftpdetail::Handle* h_ = nullptr;
  bool conectado_ = false;
  bool transferindo_ = false;
  qint32 lTransferType = 1;
  qint32 lConnectFlags = 0;
  bool seguro_ = false;
  QString ca_;
  bool seguroConexao_ = false;
  bool passivoConexao_ = false;
  QString sLastErrorMessage;
  cDirList lista_;
  QString servidor_;
  int porta_ = 21;
  QString usuario_;
  QString senha_;  // in memory only, for the calls of this connection
  QString pasta_ = QStringLiteral("/");
  QPointer<QProgressBar> barra_;
};

}  // namespace net
