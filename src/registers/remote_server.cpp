/*
 * Holds one shared connection that is pointed at one remote server at a time. Each abre drops the
 * previous connection, builds the new one apart and hands it to the connection set; chave_ then
 * names what conexao returns. Callers must call abre before conexao.
 */
#include "registers/remote_server.h"

#include "common/installation.h"
#include "core/server_switch.h"
#include "platform/db/error.h"

namespace registers {

std::optional<db::ServerSettings> servidorportal() {
  const common::Installation& i = common::instalacao();
  return core::servidorseguro(i.servidorportal, i.usuarioportal, i.senhaportal);
}

BancoRemoto::BancoRemoto() = default;

const db::Connection& BancoRemoto::abre(const db::ServerSettings& servidor, const QString& catalogo, const QStringList& outros) {
  fecha();
  std::unique_ptr<db::Database> d = abertura_ ? abertura_(servidor) : db::Database::open(servidor);
  if (!d) throw db::DbError(db::err::ConnectionClosed, QStringLiteral("O servidor remoto não respondeu"));
  // Catalogs are opened while d is still local, so a throw here destroys the new database and
  // leaves the set closed.
  d->openCatalog(catalogo);
  for (const QString& c : outros) d->openCatalog(c);
  // One key per catalog, kept for the life of the program: record sets read
  // through an earlier opening still name a live key.
  const QString chave = catalogo.toLower();
  if (!conjunto_.has(chave)) conjunto_.define(chave, catalogo);
  conjunto_.adopt(std::move(d));
  conjunto_.open(chave);
  // Set only after the open succeeds: a throw in any earlier step leaves the key empty, and aberto
  // answers false.
  chave_ = chave;
  return conjunto_.get(chave_);
}

void BancoRemoto::fecha() {
  conjunto_.closeAll();
  chave_.clear();
}

bool BancoRemoto::aberto() const { return !chave_.isEmpty() && conjunto_.anyOpen(); }

const db::Connection& BancoRemoto::conexao() {
  if (!aberto()) throw db::DbError(db::err::ConnectionClosed, QStringLiteral("A conexão remota está fechada"));
  return conjunto_.get(chave_);
}

void BancoRemoto::setAbertura(Abertura abertura) { abertura_ = std::move(abertura); }

BancoRemoto& bancoremoto() {
  static BancoRemoto b;
  return b;
}

void resetBancoremoto() {
  bancoremoto().fecha();
  // An empty function makes the next abre use db::Database::open again.
  bancoremoto().setAbertura({});
}

}  // namespace registers
