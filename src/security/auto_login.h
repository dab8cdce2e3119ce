#pragma once
// Logging a station's user in from the file login.dap in the program
// folder, only where the installation setting [login] automatico allows
// it. The file holds the user name, a semicolon and a random token; the
// database keeps the token's hash, never the token, and no password is
// written anywhere.

#include <QString>
#include <optional>

namespace security {

inline constexpr const char* ArquivoLoginAutomatico = "login.dap";

// The user the file names when the setting is on, the file is readable by
// its owner alone and its token matches one the database keeps for that
// user; nothing otherwise. A file with a line end after the token fails.
std::optional<QString> leloginautomatico(const QString& pastaprograma);

// The setting is on and the program folder holds the file: a login from it
// was asked for, whether or not it succeeds.
bool pedeloginautomatico(const QString& pastaprograma);

// With the setting on, after a typed login: the file gets a fresh token
// for this user, readable by its owner alone, and the database its hash
// in place of the token the file held before. False when it failed.
bool gravaloginautomatico(const QString& pastaprograma, const QString& usuario);

}  // namespace security
