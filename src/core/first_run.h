#pragma once
// The first run of a station without a settings file: it becomes the
// installation's server (embedded or PostgreSQL) or a terminal of one, as
// the user chooses in frmSck.

#include <QString>
#include <optional>

#include "core/settings_file.h"

namespace core {

// Shows frmSck and sets the station up. True when a terminal was set up (the
// settings file is written and the start-up settings filled); false when the
// window was closed without a choice or the terminal's server could not be
// found. The server route installs the server and ends the program.
bool configuraconexao();

// A terminal's own road to its server, as typed in frmSck: the server
// (host, or host/database; the database is the login's name otherwise),
// the port (empty: 5432), the login, its password (empty: the
// installation's [senhas] logintarvendo), the shared data folder as this
// station reaches it and the server's certificate authority (empty: the
// data folder's ServerCaFileName).
struct PedidoTerminal {
  QString servidor;
  QString porta;
  QString usuario;
  QString senha;
  QString pastadados;
  QString arquivoca;
};

// The settings file of the terminal (kind 3), or why not: the refusal says
// what to mend, never shows a password or a connection string.
struct LigacaoTerminal {
  std::optional<SettingsFile> arquivo;
  QString recusa;
};

// Checks the request and connects to the server as every later start will
// (verified TLS), finding the installation's catalogs there; a certificate
// authority the data folder lacks is copied into it. Writes no settings
// file. Asks nothing and shows nothing.
LigacaoTerminal ligaterminal(const PedidoTerminal& pedido);

// Installs a new server as frmSck left the settings: the catalogs and their
// tables (and, on PostgreSQL, the server's certificate authority copied
// into the data folder and the program's role and database), then the
// settings file, then starts Harbora and ends the program. Any failure is
// reported and ends the program with no settings file written.
void instalaservidor();

// The CNPJ typed in the server's first run, kept in the data folder for the
// first company's register: written when there is one; read back valid and
// formatted, or empty when there is none or the file holds no valid CNPJ.
void guardacnpjprimeiraempresa(const QString& pastadados, const QString& cnpj);
QString cnpjprimeiraempresa(const QString& pastadados);

}  // namespace core
