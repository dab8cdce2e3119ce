#pragma once
// The user logged in, as the login leaves it for the whole program. The
// password typed at login is checked and forgotten: nothing keeps it.

#include <QString>

namespace security {

struct LoggedUser {
  QString usuariologado;  // the user's name as the login stored it
  bool administrador = false;
  QString emailusuario;
  QString emailadministrador;
  bool bloqueioaplicativos = false;  // may change and delete quotes without the release password
  // Rights without a menu item of their own, granted by the user's rights rows.
  bool podeinvoice = false;
  bool podetesteegpan = false;
  bool podetestept = false;
  bool podecertificado = false;
  bool podelistapecas = false;
  bool dicasativas = false;  // the tips window was shown after this login
  bool ajudaativa = true;    // the user's help switch
};

LoggedUser& usuario();
void resetUsuario();

// Who writes through the station's connections once the user logs in, as
// every row it writes keeps it and a conflict names it: the user, the
// machine and the session (the running copy of the program), so that two
// copies one user runs on one machine are two stations to each other.
// Within the 120 characters the rows keep, the session whole.
QString escritordaestacao(const QString& usuario, const QString& maquina, qint64 sessao);
// The same for this copy of the program on this machine.
QString escritordaestacao(const QString& usuario);

}  // namespace security
