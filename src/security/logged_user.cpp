/*
 * Holds the one LoggedUser of the program and builds the text that names a station as a writer.
 */
#include "security/logged_user.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace security {

LoggedUser& usuario() {
  static LoggedUser u;
  return u;
}

// Assigns in place, so references already taken from usuario() stay valid and see the defaults,
// ajudaativa true among them.
void resetUsuario() { usuario() = LoggedUser{}; }

QString escritordaestacao(const QString& usuario, const QString& maquina, qint64 sessao) {
  // The session suffix is measured first and only the user and machine part is cut: session 4321
  // gives a 13-character suffix, leaving 107 of the 120 for the rest.
  const QString dasessao = QStringLiteral(", sessão ") + QString::number(sessao);
  return (usuario + QStringLiteral(" em ") + maquina).left(120 - int(dasessao.size())) + dasessao;
}

QString escritordaestacao(const QString& usuario) {
  return escritordaestacao(usuario, QSysInfo::machineHostName(), QCoreApplication::applicationPid());
}

}  // namespace security
