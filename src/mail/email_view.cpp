#include "mail/email_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "common/folders.h"

namespace mail {

VisorEmail::VisorEmail(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

void VisorEmail::mostra(const QString& pagina) {
  pagina_ = pagina;
  if (pagina.isEmpty()) {
    clear();
    return;
  }
  setSource(QUrl::fromLocalFile(pagina), QTextDocument::HtmlResource);
}

QVariant VisorEmail::loadResource(int type, const QUrl& name) {
  if (pagina_.isEmpty() || !(name.isLocalFile() || name.isRelative())) return {};
  const QString pasta = QFileInfo(pagina_).absolutePath();
  const QString caminho = name.isLocalFile() ? name.toLocalFile() : QDir(pasta).filePath(name.path());
  if (QFileInfo(caminho) != QFileInfo(pagina_) && !common::dentrodapasta(caminho, pasta)) return {};
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray conteudo = f.read(32 * 1024 * 1024);
  if (type == QTextDocument::HtmlResource) return QString::fromUtf8(conteudo);
  return conteudo;
}

}  // namespace mail
