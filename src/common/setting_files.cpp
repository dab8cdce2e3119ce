/*
 * Finds, reads and writes one-line setting files. Reading and writing both resolve the name
 * through arquivonapasta, so they agree on the file even when the spelling differs in case.
 */
#include "common/setting_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/folders.h"
#include "platform/win/windows1252.h"

namespace common {
namespace {

constexpr qint64 TamanhoMaximo = 4096;

}  // namespace

std::optional<QString> arquivonapasta(const QString& pasta, const QString& nome) {
  if (!nomedearquivo(nome) || pasta.isEmpty()) return std::nullopt;
  const QDir dir(pasta);
  const QString exato = dir.filePath(nome);
  if (QFileInfo(exato).isFile()) return exato;
  for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
    if (f.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(f);
  return std::nullopt;
}

std::optional<QString> learquivoconfig(const QString& pasta, const QString& nome) {
  const std::optional<QString> caminho = arquivonapasta(pasta, nome);
  if (!caminho) return std::nullopt;
  QFile f(*caminho);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  // Checked before readAll, so an oversized file is never loaded; its empty text differs from the
  // nullopt of a missing file.
  if (f.size() > TamanhoMaximo) return QString();
  const QString texto = win::fromWindows1252(f.readAll());
  // With "1\r\n2" fim stops at 1 and the value is "1"; an empty file gives an empty text.
  qsizetype fim = 0;
  while (fim < texto.size() && texto[fim] != u'\r' && texto[fim] != u'\n') ++fim;
  return texto.left(fim).trimmed();
}

bool gravaarquivoconfig(const QString& pasta, const QString& nome, const QString& texto) {
  if (!nomedearquivo(nome) || pasta.isEmpty()) return false;
  // Reusing the existing spelling keeps a case-sensitive file system from holding two files for
  // one setting.
  const QString caminho = arquivonapasta(pasta, nome).value_or(QDir(pasta).filePath(nome));
  QSaveFile f(caminho);
  const QByteArray bytes = win::toWindows1252(texto);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace common
