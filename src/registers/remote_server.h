#pragma once
// The remote servers the client register talks to, and the one shared
// connection to them, bancoremoto.
//
// Both are PostgreSQL servers of their own, never keys of the program's
// connection set: the maker's central server (hand-held orders and their
// clients) and the inspection portal's database. Each is a setting of the
// installation, off when unset, and is always reached over TLS: the rows
// carry logins and passwords.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/database.h"

namespace registers {

// The portal's catalog on its server.
inline constexpr const char* CatalogoPortal = "quilmar_inspetor";

// The portal's database server ([portal] servidor, usuario, senha of the
// installation), TLS required as for the central server; nullopt when the
// installation names none.
std::optional<db::ServerSettings> servidorportal();

// The one shared connection to a remote server. Whoever uses it points it
// at the server and catalog it needs: abre closes what is open and opens
// again, so a user never works on the catalog another user left.
class BancoRemoto {
 public:
  // How settings become a physical connection (tests replace it).
  using Abertura = std::function<std::unique_ptr<db::Database>(const db::ServerSettings&)>;

  BancoRemoto();
  BancoRemoto(const BancoRemoto&) = delete;
  BancoRemoto& operator=(const BancoRemoto&) = delete;

  // Closes the connection when open, then opens `servidor` with `catalogo`
  // as the default catalog and the other catalogs the statements name.
  // Throws when the server cannot be reached or a catalog is missing;
  // the connection is then closed.
  const db::Connection& abre(const db::ServerSettings& servidor, const QString& catalogo, const QStringList& outros = {});
  void fecha();
  bool aberto() const;
  // The open connection; throws err::ConnectionClosed when closed.
  const db::Connection& conexao();

  // An empty function restores db::Database::open.
  void setAbertura(Abertura abertura);

 private:
  db::ConnectionSet conjunto_;
  QString chave_;  // the key of the open catalog
  Abertura abertura_;
};

BancoRemoto& bancoremoto();
// Closes it and restores the way it opens.
void resetBancoremoto();

// Closes the shared connection when the scope ends, however it ends.
class FechaBancoRemoto {
 public:
  FechaBancoRemoto() = default;
  ~FechaBancoRemoto() { bancoremoto().fecha(); }
  FechaBancoRemoto(const FechaBancoRemoto&) = delete;
  FechaBancoRemoto& operator=(const FechaBancoRemoto&) = delete;
};

}  // namespace registers
