#include "common/installation.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace common {

Installation& instalacao() {
  static Installation i;
  return i;
}

void resetInstallation() { instalacao() = Installation{}; }

void carregainstalacao(const QString& folder) {
  Installation& i = instalacao();
  i = Installation{};
  const QString path = QDir(folder).filePath(QString::fromLatin1(InstallationFileName));
  if (!QFileInfo::exists(path)) return;
  QSettings s(path, QSettings::IniFormat);
  i.servidorremoto = s.value(QStringLiteral("servidorcentral/endereco")).toString();
  i.usuarioremoto = s.value(QStringLiteral("servidorcentral/usuario")).toString();
  i.senharemota = s.value(QStringLiteral("servidorcentral/senha")).toString();
  i.telefonesuporte = s.value(QStringLiteral("suporte/telefone")).toString();
  i.enderecovideoaulas = s.value(QStringLiteral("suporte/videoaulas")).toString();
  i.senhaliberacaopadrao = s.value(QStringLiteral("senhas/liberacaopadrao")).toString();
  i.senhalogintarvendo = s.value(QStringLiteral("senhas/logintarvendo")).toString();
  i.cnpjlegendas = s.value(QStringLiteral("legendas/cnpj")).toString();
  i.loginautomatico = s.value(QStringLiteral("login/automatico"), false).toBool();
  i.servidoratualizacao = s.value(QStringLiteral("atualizacao/servidor")).toString();
  i.usuarioatualizacao = s.value(QStringLiteral("atualizacao/usuario")).toString();
  i.senhaatualizacao = s.value(QStringLiteral("atualizacao/senha")).toString();
  i.pastaatualizacao = s.value(QStringLiteral("atualizacao/pasta")).toString();
  i.ftpsatualizacao = s.value(QStringLiteral("atualizacao/ftps"), false).toBool();
  i.chaveatualizacao = s.value(QStringLiteral("atualizacao/chave")).toString().trimmed();
  i.logintarvendo = s.value(QStringLiteral("servidor/login"), QStringLiteral("tarvendo")).toString();
}

}  // namespace common
