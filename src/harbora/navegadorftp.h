#pragma once
// The transfer form's FTP browser: the rows of the current remote folder,
// the queue of files to fetch with its running totals, the deletion of a
// remote entry, the log of the client's states and the transfer rate. It
// works on the form's client `mFTP` (Harbora's build of net::cFTP) and
// holds its lists as plain rows: no command of Harbora connects the client
// or shows these lists, and the browser keeps no FTP login of its own.

#include <QObject>
#include <QString>
#include <vector>

#include "platform/net/ftp.h"

namespace harbora {

// A row of the remote list: text, small icon (1 folder, 2 file), size or
// "< Directory >", last-write time.
struct LinhaRemota {
  QString texto;
  int icone = 0;
  QString tamanho;
  QString gravacao;
};

// A row of the queue: file name, icon (2 from a listing, 0 from a
// double-click), local folder, remote folder, server, size, action.
struct LinhaFila {
  QString texto;
  int icone = 0;
  QString pastalocal;
  QString pastaremota;
  QString conectado;
  QString tamanho;
  QString acao;
};

class NavegadorFtp : public QObject {
  Q_OBJECT
 public:
  // `pastaprograma`: the program's folder (downloads/ below it);
  // `pastadados`: the shared data folder of the listing's queue rows.
  NavegadorFtp(const QString& pastaprograma, const QString& pastadados);

  net::cFTP mFTP{nullptr, net::cFTP::Build::Harbora};
  std::vector<LinhaRemota> ListView2;
  int selecionadaremota = -1;  // index into ListView2, -1 none
  std::vector<LinhaFila> ListView3;
  int selecionadafila = -1;  // index into ListView3, -1 none
  QString TxtRemotePath;
  QString TxtConnectedTo;
  QString TxtTotalBytesQueued = QStringLiteral("0");
  QString Text1 = QStringLiteral("0");  // still to fetch; only ever grows
  QString RTBHeader;                    // the state log, one name a line
  float TransferRate = 0;               // KB per second
  float TransferStart = 0;              // seconds since midnight

  // Lists the current remote folder into ListView2 and queues its files.
  void RefreshDirectoryListing();
  // Enters the chosen folder, or queues the chosen file.
  void ListView2_DblClick();
  void DisconnectFtp();
  // After "Tem certeza...?", deletes the remote file or folder of the
  // chosen queue row and drops the row; false when nothing was asked or
  // the answer was not Yes.
  bool DeleteRemoteEntry();
  void RemoveQueuedEntry();
  void ClearQueue();
  void mFTP_StateChanged(qint32 State);
  void mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

 private:
  QString pastaprograma_;
  QString pastadados_;
};

// Seconds as "HH:MM:SS" (hours past 23 are shown as they are).
QString ConvertTime(double TheTime);

// `Chars` without any occurrence of the first character of `ReplaceChr`
// (a blank when it is empty); both variables keep what the routine left.
QString DepleteChr(QString& Chars, QString& ReplaceChr);

}  // namespace harbora
