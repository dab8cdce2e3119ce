#pragma once
// A client's account on the inspection portal Orbelia: the portal rows of a
// new account, the login link of the portal's page and the mail that tells
// the client the login.

#include <QString>

namespace db {
class Connection;
}

namespace registers {

// What a new account writes on the portal.
struct ContaPortal {
  QString nome;        // the client's name (the company's name on the portal)
  QString usuario;     // the administrator's user name
  QString senha;       // and password
  QString cnpj;        // the client's CNPJ as typed
  QString cnpjpadrao;  // the installation's default company
  QString email;
  QString cidade;         // the description of the company's first region
  bool restrito = false;  // consult-only rights for the administrator
};

// The company, its administrator and its region 1 (unless the company
// already has one), in one transaction on the portal: on a failure nothing
// stays written and the error is thrown. Returns the company number the
// portal database gave.
qint64 criacontaportal(const db::Connection& portal, const ContaPortal& conta);

// The portal's login page for the login: the values percent-encoded, in the
// page's key order, "&restrito=1" for a consult-only account.
QString linkportal(const QString& endereco, const QString& senha, const QString& usuario, const QString& empresa, bool restrito);

// The account mail's HTML body (without the html and body elements), the
// values escaped.
QString corpoemailportal(const QString& endereco, const QString& usuario, const QString& senha, const QString& empresa);

}  // namespace registers
