#pragma once
// The user logged in, as the login leaves it for the whole program.

#include <QString>

namespace security {

struct LoggedUser {
  QString usuariologado;  // the user's name as the login stored it
  bool administrador = false;
  QString emailusuario;
  QString emailadministrador;
  bool bloqueioaplicativos = false;  // may change and delete quotes without the release password
};

LoggedUser& usuario();
void resetLoggedUser();

}  // namespace security
