#pragma once
// Pointing the installation at another database server, and publishing
// this installation's server settings to the maker's central server, where
// the first run of a new terminal finds them by the company's CNPJ.

#include <QString>
#include <optional>

#include "core/settings_file.h"
#include "platform/db/database.h"

namespace core {

struct PedidoTroca {
  QString servidorsql;
  QString usuariosql;
  std::optional<QString> senhasql;  // nullopt keeps the password in use
  bool servidorweb = false;         // the data folder becomes the program folder
};

// The settings file the switch writes: the typed server and login, the
// installation kind and, unless servidorweb, the data folder in use.
SettingsFile novaconfiguracao(const PedidoTroca& pedido);

// Opens the new server on a connection of its own first; only when it
// answers is server.dap replaced (atomically, owner-only), are the
// settings of the running program changed and is the connection set
// reopened on it (abreconexoes). False, with nothing changed, when the
// server cannot be reached or the file cannot be written.
bool trocaservidor(const PedidoTroca& pedido);

// A PostgreSQL server outside the installation ("host[:port][/database]")
// with its login, always over TLS with the server's certificate checked
// against the installation's certificate authorities ([tls] ca) and its
// host name (libpq's verify-full; an sslmode in the address is ignored);
// nullopt when no address is given.
std::optional<db::ServerSettings> servidorseguro(const QString& endereco, const QString& usuario, const QString& senha);

// The central server's connection, as servidorseguro makes it; nullopt
// when the installation has no central server.
std::optional<db::ServerSettings> servidorcentral();

// Writes this installation's row of table logins (one per CNPJ of the
// company in hand) through `central`: login, server, data folder and, only
// when comsenha, the database password. False when there is no company in
// hand.
bool gravalogin(db::Database& central, const QString& catalogo, bool comsenha);

// Opens the central server and writes the row; false when there is no
// central server or company, or the server cannot be reached.
bool publicaservidor(bool comsenha);

}  // namespace core
