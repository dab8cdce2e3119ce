#include "mail/contas_file.h"

#include <QFile>
#include <stdexcept>

#include "common/installation.h"
#include "mail/archive_pages.h"
#include "platform/win/windows1252.h"

namespace mail {
namespace {

const QString MarcaSenha = QStringLiteral("$email1$");

// The file's one line, without its end.
QString linha(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString t = win::fromWindows1252(f.read(1024 * 1024));
  while (t.endsWith(u'\n') || t.endsWith(u'\r')) t.chop(1);
  return t;
}

bool grava(const QString& arquivo, const QString& texto) {
  return gravaarquivo(arquivo, win::toWindows1252(texto + QStringLiteral("\r\n")));
}

}  // namespace

std::vector<ContaEmail> lecontas(const QString& arquivo) {
  std::vector<ContaEmail> r;
  QStringList registros = linha(arquivo).split(u';');
  registros.removeLast();  // the line's end after the last ";"
  for (const QString& registro : registros) {
    const QStringList c = registro.split(u',');
    if (c.size() < 3) continue;
    QString senha = c[1];
    // One the key cannot open is kept as it stands.
    senha = common::abresegredo(MarcaSenha, senha).value_or(senha);
    r.push_back({c[0], senha, c[2]});
  }
  return r;
}

std::optional<QString> gravacontas(const QString& arquivo, const std::vector<ContaEmail>& contas) {
  QString texto;
  try {
    for (const ContaEmail& c : contas)
      texto += c.login + u',' + common::selacomchave(MarcaSenha, c.senha) + u',' + c.servidor + QStringLiteral(",;");
  } catch (const std::runtime_error& e) {
    return QString::fromUtf8(e.what());
  }
  if (!grava(arquivo, texto)) return QStringLiteral("O arquivo não pôde ser gravado: ") + arquivo;
  return std::nullopt;
}

ConfigEmail leconfig(const QString& arquivo) {
  const QStringList c = linha(arquivo).split(u',');
  return {c.value(0) == QStringLiteral("1"), c.value(1) == QStringLiteral("1")};
}

bool gravaconfig(const QString& arquivo, const ConfigEmail& c) {
  return grava(arquivo, QStringLiteral("%1,%2,").arg(int(c.limparaoiniciar)).arg(int(c.ssl)));
}

}  // namespace mail
