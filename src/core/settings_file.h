#pragma once
// The settings file server.dap: one line of five fields separated by ";"
// (server, installation kind, login, password, shared data folder), in the
// Windows code page, ended by CR LF. All four programs read it.

#include <QString>
#include <optional>

#include "platform/db/database.h"

namespace core {

inline constexpr const char* SettingsFileName = "server.dap";

// The server-field word that selects the embedded database: the catalogs
// are then files in the shared data folder. Any other server field names a
// PostgreSQL server as host[:port][/database][?sslmode=verify-full].
inline constexpr const char* EmbeddedServer = "(embutido)";

// The certificate authority of the installation's PostgreSQL server, in the
// shared data folder: the server's first run puts it there and every
// station checks the server's certificate against it.
inline constexpr const char* ServerCaFileName = "servidor-ca.pem";

struct SettingsFile {
  QString servidorsql;
  qint16 tipoinstalacao = 0;
  QString usuariosql;
  QString senhasql;
  QString pastadados;
};

// Reads `folder`/server.dap; nullopt when there is none. Errors carry the
// reading step as the start-up reports it: 780 for an empty server field
// (error 5), 700 for a seventh field (error 9). Throws StepError.
std::optional<SettingsFile> readSettingsFile(const QString& folder);

// Writes the file, replacing any earlier one, atomically and readable by
// its owner only. Throws platform::NumberedError when a field holds a
// character the format cannot carry (";", ",", a line end) or the file
// cannot be written.
void writeSettingsFile(const QString& folder, const SettingsFile& settings);

// Where the server field points the database layer. A PostgreSQL server is
// always reached over TLS with its certificate and host name checked
// (libpq's verify-full, whatever sslmode the field names), against the
// data folder's ServerCaFileName or, where the folder has none, the
// installation's certificate authorities ([tls] ca).
bool isEmbeddedServer(const QString& servidorsql);
db::ServerSettings serverSettings(const SettingsFile& settings);

// The server field of a PostgreSQL server as the first run writes it:
// host:port/database?sslmode=verify-full (an IPv6 address in brackets).
QString campodoservidor(const QString& host, int port, const QString& database);

// The data folder's file of the server's certificate authority.
QString arquivocadoservidor(const QString& pastadados);

}  // namespace core

namespace core {

// Reads the program folder's settings file into the start-up state (the
// data folder always ends with a separator); false when there is none.
bool carregaarquivoconfiguracao();

}  // namespace core
