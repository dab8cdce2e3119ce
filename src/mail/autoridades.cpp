/*
 * Gathers the certificate authorities for mail connections into one PEM text, the system's store
 * first and then the one other file that arquivoautoridades chooses, if any.
 */
#include "mail/autoridades.h"

#include <QDir>
#include <QFile>

#include "common/installation.h"

namespace mail {

namespace {

// A file that cannot be opened counts as an empty one.
QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

QString arquivoautoridades(const QString& arquivo) {
  const QString escolhido = arquivo.isEmpty() ? common::instalacao().arquivoca : arquivo;
  const QString sistema = QString::fromLatin1(common::SystemCaFile);
  // Compared as cleaned path text, so a link to the store under another path counts as a separate
  // file.
  return QDir::cleanPath(escolhido) == sistema ? QString() : escolhido;
}

QByteArray autoridadesdecorreio(const QString& arquivo) {
  QByteArray pem = conteudo(QString::fromLatin1(common::SystemCaFile));
  const QString outro = arquivoautoridades(arquivo);
  // The line break keeps the two files' PEM blocks apart when the first does not end in one.
  if (!outro.isEmpty()) pem += '\n' + conteudo(outro);
  return pem;
}

}  // namespace mail
