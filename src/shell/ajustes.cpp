/*
 * Holds one process-wide set of settings, filled from the ini file of a given folder.
 */
#include "shell/ajustes.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "common/installation.h"

namespace shell {

Ajustes& ajustes() {
  static Ajustes a;
  return a;
}

void resetAjustes() { ajustes() = Ajustes{}; }

void carregaajustes(const QString& pasta) {
  Ajustes& a = ajustes();
  // Cleared first, so values of an earlier folder do not outlive a load that finds no file.
  a = Ajustes{};
  const QString caminho = QDir(pasta).filePath(QString::fromLatin1(common::InstallationFileName));
  // An empty folder would make QDir look in the working directory, so it is refused too.
  if (pasta.isEmpty() || !QFileInfo::exists(caminho)) return;
  QSettings s(caminho, QSettings::IniFormat);
  a.emailsugestoes = s.value(QStringLiteral("ajuda/emailsugestoes")).toString().trimmed();
  a.cnpjsematualizacao = s.value(QStringLiteral("atualizacao/cnpjsematualizacao")).toString().trimmed();
  a.paginaredf = s.value(QStringLiteral("paginas/redf")).toString().trimmed();
  a.paginasintegra = s.value(QStringLiteral("paginas/sintegra")).toString().trimmed();
}

}  // namespace shell
