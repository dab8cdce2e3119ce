/*
 * Fetches files from an FTP server and lets them into a local folder only after a signed manifest
 * vouches for them. Baixararq, for one file, and the Ok button, for a whole update, both go
 * through baixa, which connects, compares dates and hands the transfer to baixaverificado. The
 * button fetches up.txt, then the files it names into a staging folder, moves them to downloads
 * with poeemlugar and starts Harbora. Window events run during a fetch, so baixando_ and
 * atualizando_ keep a second one from starting. pastadados and pastaprograma must be set before an
 * update.
 */
#include "common/download.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <climits>
#include <filesystem>

#include "common/installation.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/update_key.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "platform/ui/wait_cursor.h"

namespace common {

namespace {

// Lets the window repaint and answer clicks while a fetch holds the caller. Handlers can therefore
// run in the middle of baixa, which is why it needs the baixando_ flag.
void pump(int times) {
  for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

// Both separators count as an ending: "dados" becomes "dados/", while "dados/" and "dados\" stay
// as they are.
QString pasta(const QString& p) { return p.endsWith(u'/') || p.endsWith(u'\\') ? p : p + u'/'; }

// baixaverificado writes the manifest and signature under these names beside the fetched file, so
// a fetched file with either name would collide with them. Case is ignored because some file
// systems treat both spellings as one file.
bool reservado(const QString& nome) {
  return nome.compare(QLatin1String(net::ArquivoManifesto), Qt::CaseInsensitive) == 0 ||
         nome.compare(QLatin1String(net::ArquivoAssinatura), Qt::CaseInsensitive) == 0;
}

// QSaveFile writes to a temporary file and replaces the target only at commit, so a failed open or
// a short write returns false and leaves the earlier content in place.
bool grava(const QString& caminho, const QByteArray& conteudo) {
  QSaveFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit();
}

// Renames a file over another, in one step.
bool renomeia(const QString& de, const QString& para, QString& motivo) {
  std::error_code erro;
  // QFile::rename refuses a target that already exists, while this call replaces it. The overload
  // with an error code reports a failure through `erro` instead of throwing.
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(de).toStdString()),
                          std::filesystem::path(QFile::encodeName(para).toStdString()), erro);
  if (!erro) return true;
  motivo =
      QStringLiteral("O arquivo %1 não pôde ser posto no lugar: %2").arg(para, QString::fromLocal8Bit(erro.message().c_str()));
  return false;
}

// Puts every file an update left in its staging folder in its place in
// `destino`, the signed manifest and its signature last: until they are in
// place, the files moved before them match no manifest beside them, so none
// is taken for a verified download. A file that cannot be moved takes the
// ones moved before it out of `destino` again, so nothing of the update is
// left ready. The staging folder goes either way.
bool poeemlugar(const QString& chegada, const QString& destino, QString& motivo) {
  // Hidden is needed so that names starting with a dot are moved too. The loop below pulls the
  // manifest and the signature out of the sorted list and appends them: a, manifest, signature, z
  // becomes a, z, manifest, signature. An empty folder moves nothing and still counts as success.
  QStringList arquivos = QDir(chegada).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const char* ultimo : {net::ArquivoManifesto, net::ArquivoAssinatura})
    if (arquivos.removeAll(QString::fromLatin1(ultimo)) > 0) arquivos << QString::fromLatin1(ultimo);
  QStringList postos;
  bool inteira = true;
  for (const QString& nome : arquivos) {
    if (!renomeia(QDir(chegada).filePath(nome), QDir(destino).filePath(nome), motivo)) {
      inteira = false;
      break;
    }
    postos << nome;
  }
  if (!inteira)
    for (const QString& nome : postos) QFile::remove(QDir(destino).filePath(nome));
  QDir(chegada).removeRecursively();
  return inteira;
}

// The update server "host[:port]"; FTP's port 21 when none is given.
std::pair<QString, QString> servidor(const QString& s) {
  // "host:2121" gives "host" and "2121", and "host" gives "host" and "21". Text with two or more
  // colons is not split and is taken whole as the host.
  const QString t = s.trimmed();
  if (t.count(u':') == 1) return {t.section(u':', 0, 0), t.section(u':', 1)};
  return {t, QStringLiteral("21")};
}

}  // namespace

download::download() : ui::FormBase(QStringLiteral("download")) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QString());
  ui::FormBuilder b(*this);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"));
  Label2->setText(QStringLiteral("Clique Ok para iniciar"));
  p = b.add<QProgressBar>(QStringLiteral("p"));
  p->setTextVisible(false);
  CheckboxXPFree2 = b.add<QCheckBox>(QStringLiteral("CheckboxXPFree2"));
  CheckboxXPFree2->setText(QStringLiteral("Atualizar as Bases"));
  CheckboxXPFree1 = b.add<QCheckBox>(QStringLiteral("CheckboxXPFree1"));
  CheckboxXPFree1->setText(QStringLiteral("Baixar o Executavel"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Ok"));
  b.onClick(CommandXPFree1, &download::CommandXPFree1_Click);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label2);
  layout->addWidget(p);
  layout->addWidget(CheckboxXPFree2);
  layout->addWidget(CheckboxXPFree1);
  layout->addWidget(CommandXPFree1);
  resize(360, 160);
}

download::~download() = default;

// Centres the window each time it is activated: on a 1920 by 1080 screen a 360 by 160 window goes
// to 780, 460. Without a primary screen it stays where it is.
void download::Form_Activate() {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect r = s->geometry();
    move(r.width() / 2 - width() / 2, r.height() / 2 - height() / 2);
  }
}

// `alterado` is written only when the name is found. A miss returns 0, and baixa fetches nothing
// for a size of 0, so the date left from an earlier file then has no effect.
qint32 download::RefreshDirectoryListing(const QString& arquivo) {
  pump(1);
  mFTP->GetDirectoryListing(QStringLiteral("*.*"));
  pump(3);
  for (const net::cDirItem& e : mFTP->Directory()) {
    if (e.Filename.compare(arquivo, Qt::CaseInsensitive) == 0) {
      alterado = e.LastWriteTime;
      return e.FileSize;
    }
    pump(1);
  }
  pump(1);
  return 0;
}

// Passes `localizacao` as the arrival folder too, so the file goes straight to its place. True
// does not prove a new copy: after a refused fetch the earlier file may still be there. A local
// copy that is already current gives false, as nothing was fetched.
bool download::Baixararq(const QString& arquivo, const QString& localizacao, const QString& pasta) {
  if (baixa(arquivo, localizacao, pasta, false, localizacao) == Resultado::NadaBaixado) return false;
  return QFileInfo::exists(QDir(localizacao).filePath(arquivo));
}

// NadaBaixado means that no transfer was tried: another fetch is running, the connection failed,
// the entry is missing or empty, or the local copy is current. Recusado means that the name, the
// transfer or a check failed, and the user has already been told. Verificado means that the file
// now stands in `chegada`. The date is compared with the copy in `localizacao`, which may be
// another folder.
download::Resultado download::baixa(const QString& arquivo, const QString& localizacao, const QString& pastaremota, bool sempre,
                                    const QString& chegada) {
  // One fetch at a time: they share the connection, the size and the bar.
  if (baixando_) return Resultado::NadaBaixado;
  baixando_ = true;
  ui::WaitCursor ampulheta;
  Shared& sh = shared();
  // Stays 0 unless the connection opens and the listing has the file, and that 0 is what stops the
  // fetch below.
  sh.tamanhoarquivo = 0;
  mFTP = std::make_unique<net::cFTP>();
  Resultado resultado = Resultado::NadaBaixado;
  if (!net::nomepublicavel(arquivo) || reservado(arquivo)) {
    // A name that could lead out of the folder is never fetched.
    ui::dialogs().msgBox(QStringLiteral("O nome de arquivo \"%1\" não é aceito pela atualização. Impossivel Completar.")
                             .arg(QString(arquivo).replace(u'\r', u' ').replace(u'\n', u' ')),
                         ui::vbExclamation, QStringLiteral("Atenção"));
    baixando_ = false;
    return Resultado::Recusado;
  }
  const Installation& inst = instalacao();
  const auto [host, porta] = servidor(inst.servidoratualizacao);
  mFTP->SetSecure(inst.ftpsatualizacao);
  if (!host.isEmpty() && mFTP->OpenConnection(host, porta, inst.usuarioatualizacao, inst.senhaatualizacao)) {
    mFTP->SetModeActive();
    // Binary mode keeps the bytes unchanged; a text transfer may convert line ends, and then
    // neither size nor content would match the manifest.
    mFTP->SetTransferBinary();
    mFTP->SetFTPDirectory(u'/' + pastaremota + u'/');
    sh.tamanhoarquivo = RefreshDirectoryListing(arquivo);
  }
  const QFileInfo local(QDir(localizacao).filePath(arquivo));
  // A local copy dated 10:00 is current against a server date of 09:00 or 10:00 and is fetched
  // again against 11:00. Without a valid server date, an existing copy counts as current.
  const bool emdia = local.exists() && (!alterado.isValid() || local.lastModified() >= alterado);
  if ((sempre || !emdia) && sh.tamanhoarquivo > 0) {
    p->setMinimum(1);
    // The bar works with int, so a larger size is capped at INT_MAX.
    p->setMaximum(int(std::min<qint64>(sh.tamanhoarquivo, INT_MAX)));
    pump(3);
    QString motivo;
    if (baixaverificado(arquivo, chegada, sh.tamanhoarquivo, motivo)) {
      resultado = Resultado::Verificado;
    } else {
      resultado = Resultado::Recusado;
      ui::dialogs().msgBox(motivo + QStringLiteral(" Impossivel Completar."), ui::vbExclamation, QStringLiteral("Atenção"));
    }
  }
  mFTP->CloseConnection();
  baixando_ = false;
  return resultado;
}

// Fetches the manifest or its signature, refusing a listed size of zero or above `limite` before
// any transfer starts. The bar is detached because its range was set for the main file.
bool download::baixatemporario(const QString& nome, qint64 tamanho, qint64 limite, const QString& destino, QString& motivo) {
  if (tamanho <= 0 || tamanho > limite) {
    motivo = QStringLiteral("O manifesto assinado da atualização no servidor não é válido (%1)").arg(nome);
    return false;
  }
  shared().tamanhoarquivo = tamanho;
  mFTP->tamanhoarquivo = tamanho;
  mFTP->SetProgressBar(nullptr);
  if (mFTP->FTPDownloadFile(destino, nome, nome)) return true;
  motivo = mFTP->GetLastErrorMessage();
  return false;
}

bool download::baixaverificado(const QString& arquivo, const QString& localizacao, qint64 tamanho, QString& motivo) {
  // The key comes first: without one nothing could be verified, so nothing is transferred.
  const QString chave = chaveatualizacao(pastaprograma, &motivo);
  if (chave.isEmpty()) return false;
  const net::cDirList& lista = mFTP->Directory();
  const QString nomemanifesto = QString::fromLatin1(net::ArquivoManifesto);
  const QString nomeassinatura = QString::fromLatin1(net::ArquivoAssinatura);
  if (!lista.Contains(nomemanifesto) || !lista.Contains(nomeassinatura)) {
    motivo = QStringLiteral("O manifesto assinado da atualização não está no servidor");
    return false;
  }
  QTemporaryDir temp;
  const QString tmanifesto = temp.filePath(nomemanifesto);
  const QString tassinatura = temp.filePath(nomeassinatura);
  // The folder must be valid before its paths are used, and the || chain stops at the first
  // failure with `motivo` already set by baixatemporario. The temporary folder is deleted when
  // `temp` goes out of scope, after the two files opened below are closed.
  if (!temp.isValid() ||
      !baixatemporario(nomemanifesto, lista.Item(nomemanifesto).FileSize, net::TamanhoMaximoManifesto, tmanifesto, motivo) ||
      !baixatemporario(nomeassinatura, lista.Item(nomeassinatura).FileSize, net::TamanhoMaximoAssinatura, tassinatura, motivo))
    return false;
  QFile fm(tmanifesto), fa(tassinatura);
  if (!fm.open(QIODevice::ReadOnly) || !fa.open(QIODevice::ReadOnly)) {
    motivo = QStringLiteral("O manifesto da atualização não pôde ser lido");
    return false;
  }
  const QByteArray texto = fm.readAll();
  const QByteArray assinatura = fa.readAll();
  // The signature is checked over the exact bytes read, before any entry of the manifest is used.
  // Name and size are then compared ahead of the transfer, so a mismatch costs no download.
  const auto manifesto = net::Manifesto::verifica(texto, assinatura, chave, &motivo);
  if (!manifesto) return false;
  const net::ItemManifesto* item = manifesto->item(arquivo);
  if (!item) {
    motivo = QStringLiteral("O arquivo %1 não consta do manifesto assinado da atualização").arg(arquivo);
    return false;
  }
  if (item->tamanho != tamanho) {
    motivo =
        QStringLiteral("O arquivo %1 do servidor não tem o tamanho que o manifesto assinado da atualização diz").arg(arquivo);
    return false;
  }

  // The file arrives beside its place under a name of its own, and takes
  // that place only once it matches the manifest.
  const QString destino = QDir(localizacao).filePath(arquivo);
  // "a.txt" arrives as ".a.txt.baixando" in the same folder, which keeps the final rename within
  // one file system; a rename across two would fail.
  const QString chegando = QDir(localizacao).filePath(u'.' + arquivo + QStringLiteral(".baixando"));
  // baixatemporario left the signature's size here and detached the bar, so sizes and bar are set
  // again for the file itself.
  shared().tamanhoarquivo = tamanho;
  mFTP->tamanhoarquivo = tamanho;
  mFTP->SetProgressBar(p);
  if (!mFTP->FTPDownloadFile(chegando, arquivo, arquivo)) {
    motivo = mFTP->GetLastErrorMessage();
    QFile::remove(chegando);
    return false;
  }
  if (!manifesto->confere(chegando, arquivo, &motivo)) {
    QFile::remove(chegando);
    return false;
  }
  // The manifest stays beside the file so it can be checked again later.
  if (!grava(QDir(localizacao).filePath(nomemanifesto), texto) ||
      !grava(QDir(localizacao).filePath(nomeassinatura), assinatura)) {
    motivo = QStringLiteral("O manifesto da atualização não pôde ser gravado em %1").arg(localizacao);
    QFile::remove(chegando);
    return false;
  }
  // Comes last, so every earlier failure leaves the file at `destino` untouched.
  if (!renomeia(chegando, destino, motivo)) {
    QFile::remove(chegando);
    return false;
  }
  return true;
}

// Every failed exit of the update passes through here before its message, so the button works
// again and down.txt does not outlive the run.
void download::terminaatualizacao() {
  QFile::remove(pasta(pastadados) + QStringLiteral("down.txt"));
  Label2->setText(QStringLiteral("Clique Ok para iniciar"));
  CommandXPFree1->setEnabled(true);
  atualizando_ = false;
}

void download::CommandXPFree1_Click() {
  // baixando_ also covers a fetch started by Baixararq, whose event pumping can deliver this
  // click. atualizando_ spans the whole run, while baixando_ drops between files.
  if (atualizando_ || baixando_) return;
  atualizando_ = true;
  CommandXPFree1->setEnabled(false);
  Label2->setText(QStringLiteral("Aguarde o Download...."));
  Label2->repaint();
  const QString dados = pasta(pastadados);
  grava(dados + QStringLiteral("down.txt"), "inicio\r\n");
  const QString remota = instalacao().pastaatualizacao;

  // The list, fetched whatever the date of the local one; the earlier list
  // stays until a new one is verified.
  if (baixa(QStringLiteral("up.txt"), dados, remota, true, dados) != Resultado::Verificado) {
    terminaatualizacao();
    exibemensagem(
        QStringLiteral("Não foi possível obter do servidor de atualização uma lista verificada (up.txt). "
                       "Nada foi atualizado."));
    return;
  }
  QFile lista(dados + QStringLiteral("up.txt"));
  const QString texto = lista.open(QIODevice::ReadOnly) ? QString::fromLatin1(lista.readAll()) : QString();
  // Names end with a semicolon, so the loop below leaves out the last piece: "a.exe;b.dll;" splits
  // into three pieces and two are fetched. Empty text gives one piece and no fetch.
  const QStringList partes = texto.split(u';');
  // The update is taken whole or not at all: its files arrive in a staging
  // folder of their own and take their places in downloads only once every
  // one of them is verified. Whatever an earlier run left there goes first.
  const QString downloads = dados + QStringLiteral("downloads/");
  // Lies inside downloads so that poeemlugar can move the files by plain renames. Creating it also
  // creates downloads when that is missing.
  const QString chegada = downloads + QStringLiteral(".chegando/");
  QDir(chegada).removeRecursively();
  QDir().mkpath(chegada);
  QStringList recusados;
  for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
    const QString& nome = partes[i];
    // The list may name itself, but it was fetched above.
    if (nome.compare(QLatin1String("UP.TXT"), Qt::CaseInsensitive) == 0) continue;
    // Dates are compared with downloads while new files land in staging. The loop goes on after a
    // refusal so that the final message can name every refused file.
    if (baixa(nome, downloads, remota, false, chegada) == Resultado::Recusado) recusados << QString(nome).simplified();
  }
  if (!recusados.isEmpty()) {
    QDir(chegada).removeRecursively();
    terminaatualizacao();
    exibemensagem(QStringLiteral("A atualização não foi concluída: %1 não pôde ser verificado. O programa não foi atualizado.")
                      .arg(recusados.join(QStringLiteral(", "))));
    return;
  }
  // When every local file was current the staging folder is empty; this succeeds and Harbora still
  // starts.
  if (QString motivo; !poeemlugar(chegada, downloads, motivo)) {
    terminaatualizacao();
    exibemensagem(QStringLiteral("A atualização não foi concluída: %1. O programa não foi atualizado.").arg(motivo));
    return;
  }
  // Harbora runs its update from the installed programs, never from a
  // downloaded copy.
  const QString harbora = QDir(pastaprograma).absoluteFilePath(QStringLiteral("harbora"));
  if (!ui::shell().startProgram(harbora, {QStringLiteral("automatic")})) {
    terminaatualizacao();
    exibemensagem(QStringLiteral("Não foi possível iniciar o Harbora (%1).").arg(harbora));
    return;
  }
  // Success skips terminaatualizacao because the program ends here, so down.txt is removed
  // directly.
  QFile::remove(dados + QStringLiteral("down.txt"));
  ui::shell().endProgram(0);
}

download& formdownload() {
  // The cast relies on the name "download" being registered with this class; another class under
  // that name would break it.
  ui::FormRegistry& r = ui::forms();
  if (!r.has(QStringLiteral("download"))) r.registerForm(QStringLiteral("download"), [] { return std::make_unique<download>(); });
  return *static_cast<download*>(r.get(QStringLiteral("download")));
}

}  // namespace common
