#pragma once
// The junk-mail cleaner's two small files in the shared data folder:
// emails.txt, its mail accounts as one line of records "login,senha,
// servidor,;" (the passwords sealed with the installation's key, an older
// clear one read as it is and sealed at the next write), and config.txt,
// its two switches "Limpar ao Iniciar" and "Conexão SSL" as "1,0,". Both are
// in the system's code page, ended by CR LF, and replaced whole or not at
// all.

#include <QString>
#include <optional>
#include <vector>

namespace mail {

struct ContaEmail {
  QString login;
  QString senha;  // in the clear in memory only; never logged or shown
  QString servidor;
};

// The file's accounts in order; a record of fewer than three fields is
// passed over; none when there is no file.
std::vector<ContaEmail> lecontas(const QString& arquivo);
// Writes the accounts over the file. The failure (nothing written) when the
// installation cannot seal a password or the file cannot be written.
std::optional<QString> gravacontas(const QString& arquivo, const std::vector<ContaEmail>& contas);

struct ConfigEmail {
  bool limparaoiniciar = false;  // Check1
  bool ssl = false;              // chkSSL
};
// Both off when there is no file or a field is missing.
ConfigEmail leconfig(const QString& arquivo);
bool gravaconfig(const QString& arquivo, const ConfigEmail& c);

}  // namespace mail
