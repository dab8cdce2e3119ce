#include "harbora/navegadorftp.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"

namespace harbora {
namespace {

const char* const Estados[] = {"FTP_CONNECTION_RESOLVING_HOST",    "FTP_CONNECTION_HOST_RESOLVED", "FTP_CONNECTION_CONNECTED",
                               "FTP_CONNECTION_AUTHENTICATION",    "FTP_USER_LOGGED",              "FTP_ESTABLISHING_DATA_CONNECTION",
                               "FTP_DATA_CONNECTION_ESTABLISHED",  "FTP_RETRIEVING_DIRECTORY_INFO", "FTP_DIRECTORY_INFO_COMPLETED",
                               "FTP_TRANSFER_STARTING",            "FTP_TRANSFER_COMLETED"};

qint64 numero(const QString& texto) { return texto.trimmed().toLongLong(); }

bool pasta(const net::cDirList& lista, const QString& nome) { return lista.Contains(nome) && lista.Item(nome).Directory; }

}  // namespace

NavegadorFtp::NavegadorFtp(const QString& pastaprograma, const QString& pastadados)
    : pastaprograma_(pastaprograma), pastadados_(pastadados) {
  connect(&mFTP, &net::cFTP::StateChanged, this, &NavegadorFtp::mFTP_StateChanged);
  connect(&mFTP, &net::cFTP::FileTransferProgress, this, &NavegadorFtp::mFTP_FileTransferProgress);
  // FTPDownloadFile1's expected size: the chosen queue row's.
  mFTP.tamanhodafila = [this] {
    return selecionadafila >= 0 && selecionadafila < int(ListView3.size()) ? numero(ListView3[size_t(selecionadafila)].tamanho) : qint64(-1);
  };
}

void NavegadorFtp::RefreshDirectoryListing() {
  mFTP_StateChanged(net::cFTP::FTP_RETRIEVING_DIRECTORY_INFO);
  QCoreApplication::processEvents();
  mFTP.GetDirectoryListing(QStringLiteral("*.*"));
  ListView2.clear();
  selecionadaremota = -1;
  ListView2.push_back({QStringLiteral(".."), 1, {}, {}});
  TxtRemotePath = mFTP.GetFTPDirectory();
  for (const net::cDirItem& e : mFTP.Directory()) {
    if (e.Directory)
      ListView2.push_back({e.Filename, 1, QStringLiteral("< Directory >"), {}});
    else
      ListView2.push_back({e.Filename, 2, QString::number(e.FileSize), QLocale().toString(e.LastWriteTime, QLocale::ShortFormat)});
    if (e.Filename != QLatin1String("..") && e.Filename != QLatin1String(".") && !e.Directory)
      ListView3.push_back({e.Filename, 2, pastadados_, TxtRemotePath, TxtConnectedTo, QString::number(e.FileSize), QStringLiteral("Download")});
    QCoreApplication::processEvents();
  }
  TxtRemotePath = mFTP.GetFTPDirectory();
  mFTP_StateChanged(net::cFTP::FTP_DIRECTORY_INFO_COMPLETED);
}

void NavegadorFtp::ListView2_DblClick() {
  if (selecionadaremota < 0 || selecionadaremota >= int(ListView2.size())) {
    RefreshDirectoryListing();
    return;
  }
  const LinhaRemota linha = ListView2[size_t(selecionadaremota)];
  if (linha.texto == QLatin1String("..")) return;
  if (pasta(mFTP.Directory(), linha.texto)) {
    mFTP.SetFTPDirectory(linha.texto);
    TxtRemotePath = mFTP.GetFTPDirectory();
    RefreshDirectoryListing();
    return;
  }
  const qint64 tamanho = numero(linha.tamanho);
  if (tamanho <= 0) return;
  ListView3.push_back({linha.texto, 0, pastaprograma_ + QStringLiteral("/downloads/"), mFTP.GetFTPDirectory(), TxtConnectedTo,
                       QString::number(tamanho), QStringLiteral("Download")});
  TxtTotalBytesQueued = QString::number(numero(TxtTotalBytesQueued) + tamanho);
  Text1 = QString::number(numero(Text1) + tamanho);
}

void NavegadorFtp::DisconnectFtp() {
  mFTP.CloseConnection();
  ListView2.clear();
  selecionadaremota = -1;
}

bool NavegadorFtp::DeleteRemoteEntry() {
  if (selecionadafila < 0 || selecionadafila >= int(ListView3.size())) return false;
  const QString nome = ListView3[size_t(selecionadafila)].texto;
  if (ui::dialogs().msgBox(QStringLiteral("Tem certeza de Deseja Excluir o Arquivo ") + nome + u'?', ui::vbYesNo | ui::vbQuestion,
                           QStringLiteral("Deletar?")) != ui::vbYes)
    return false;
  const bool ehpasta = pasta(mFTP.Directory(), nome);
  if (ehpasta ? mFTP.RemoveFTPDirectory(nome) : mFTP.DeleteFTPFile(nome)) {
    if (ehpasta)
      ui::dialogs().msgBox(nome + QStringLiteral(" Excluido com Sucesso."), ui::vbInformation, QStringLiteral("Atenção"));
    else
      ui::dialogs().msgBox(QStringLiteral("O Arquivo ") + nome + QStringLiteral(" Foi Excluido com Sucesso."), ui::vbExclamation,
                           QStringLiteral("Atenção"));
    RefreshDirectoryListing();
  } else {
    ui::dialogs().msgBox(mFTP.GetLastErrorMessage(), ui::vbExclamation, QStringLiteral("Atenção"));
  }
  // The listing may have grown the queue behind the row: it is found by its place.
  if (selecionadafila >= 0 && selecionadafila < int(ListView3.size())) ListView3.erase(ListView3.begin() + selecionadafila);
  selecionadafila = -1;
  return true;
}

void NavegadorFtp::RemoveQueuedEntry() {
  if (selecionadafila < 0 || selecionadafila >= int(ListView3.size())) return;
  TxtTotalBytesQueued = QString::number(numero(TxtTotalBytesQueued) - numero(ListView3[size_t(selecionadafila)].tamanho));
  QCoreApplication::processEvents();
  ListView3.erase(ListView3.begin() + selecionadafila);
  selecionadafila = -1;
}

void NavegadorFtp::ClearQueue() {
  ListView3.clear();
  selecionadafila = -1;
  TxtTotalBytesQueued = QStringLiteral("0");
}

void NavegadorFtp::mFTP_StateChanged(qint32 State) {
  if (State < 0 || State > 10) return;
  RTBHeader += QLatin1String(Estados[State]) + QStringLiteral("\r\n");
}

void NavegadorFtp::mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 /*lTotalBytes*/) {
  const double agora = ui::clock().now().time().msecsSinceStartOfDay() / 1000.0;
  const double decorrido = agora - double(TransferStart);
  // No time elapsed yet: no rate rather than a division by zero.
  TransferRate = decorrido > 0 ? float(std::round(std::floor(double(lCurrentBytes) / decorrido) / 1024.0 * 100.0) / 100.0) : 0.0f;
}

QString ConvertTime(double TheTime) {
  qint64 horas = 0, minutos = 0, segundos = 0;
  if (TheTime >= 60) {
    minutos = qint64(std::floor(TheTime / 60));
    horas = minutos / 60;
    segundos = qint64(TheTime - double(minutos) * 60);
    minutos -= horas * 60;
  } else {
    segundos = qint64(TheTime);
  }
  return QStringLiteral("%1:%2:%3").arg(horas, 2, 10, QLatin1Char('0')).arg(minutos, 2, 10, QLatin1Char('0')).arg(segundos, 2, 10, QLatin1Char('0'));
}

QString DepleteChr(QString& Chars, QString& ReplaceChr) {
  ReplaceChr = ReplaceChr.isEmpty() ? QStringLiteral(" ") : ReplaceChr.left(1);
  Chars.remove(ReplaceChr, Qt::CaseSensitive);
  return Chars;
}

}  // namespace harbora
