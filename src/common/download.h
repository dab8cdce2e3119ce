#pragma once
// The update window: fetches files from the update server by FTP. Its "Ok"
// runs the program update (the list up.txt and every file it names, then
// Harbora's unattended run); Baixararq fetches one file, as the print dialog
// does for a missing report template.
//
// Every file comes with the signed manifest of its remote folder and is
// used only when it matches it: it arrives under a temporary name, is
// checked against the manifest and only then replaces the local copy, so
// a refused or interrupted download leaves the earlier file as it was. The
// manifest that vouched for it is kept beside it, so whoever uses the file
// later can check it again. The program update is taken whole: its files
// wait in a staging folder and replace the downloaded ones only when every
// file of the list is verified.

#include <QDateTime>
#include <memory>

#include "platform/net/ftp.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace common {

class download : public ui::FormBase {
  Q_OBJECT
 public:
  download();
  ~download() override;

  void Form_Activate() override;

  // Fetches `arquivo` from the remote folder `pasta` into `localizacao`
  // when it is missing there or older than the server's copy. True when a
  // fetch was tried and the file exists locally afterwards.
  bool Baixararq(const QString& arquivo, const QString& localizacao, const QString& pasta);
  // Size of the entry `arquivo` of the current remote folder, 0 when none;
  // its last write time goes to `alterado`.
  qint32 RefreshDirectoryListing(const QString& arquivo);
  // "Ok": the program update.
  void CommandXPFree1_Click();

  QLabel* Label2 = nullptr;
  QProgressBar* p = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Ok"
  QCheckBox* CheckboxXPFree2 = nullptr;   // "Atualizar as Bases"
  QCheckBox* CheckboxXPFree1 = nullptr;   // "Baixar o Executavel"

  std::unique_ptr<net::cFTP> mFTP;
  QDateTime alterado;

  // Set by the holder before use: the data folder and the folder of the
  // installed programs (Harbora, instalacao.ini with the update key).
  QString pastadados;
  QString pastaprograma;

 private:
  enum class Resultado { NadaBaixado, Verificado, Recusado };
  // `sempre` fetches even when the local copy in `localizacao` is as new as
  // the server's; a file fetched lands in `chegada` with its manifest.
  Resultado baixa(const QString& arquivo, const QString& localizacao, const QString& pasta, bool sempre, const QString& chegada);
  bool baixaverificado(const QString& arquivo, const QString& localizacao, qint64 tamanho, QString& motivo);
  bool baixatemporario(const QString& nome, qint64 tamanho, qint64 limite, const QString& destino, QString& motivo);
  void terminaatualizacao();

  bool baixando_ = false;
  bool atualizando_ = false;
};

// The window, created the first time it is asked for.
download& formdownload();

}  // namespace common
