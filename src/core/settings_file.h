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
// PostgreSQL server as host[:port][/database][?sslmode=mode].
inline constexpr const char* EmbeddedServer = "(embutido)";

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

// Where the server field points the database layer.
bool isEmbeddedServer(const QString& servidorsql);
db::ServerSettings serverSettings(const SettingsFile& settings);

}  // namespace core

namespace core {

// Reads the program folder's settings file into the start-up state (the
// data folder always ends with a separator); false when there is none.
bool carregaarquivoconfiguracao();

}  // namespace core
