#pragma once
// The maker's central server for the sales tests: a second database of the
// PostgreSQL test cluster holding the hand-held tables as the client
// register declares them, pointed at by the installation's central server
// settings, and the shared remote connection opened on it without TLS
// (the test cluster speaks none to it).

#include <QString>
#include <memory>

#include "common/installation.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/remote_server.h"
#include "registers/trelvix_client.h"
#include "support/test_database.h"

namespace salestest {

inline std::unique_ptr<testsupport::TestDatabase> centraltrelvix() {
  auto central = std::make_unique<testsupport::TestDatabase>();
  {
    auto d = central->connect();
    d->createCatalog(QStringLiteral("quilmar_quilmar1"));
    d->createCatalog(QStringLiteral("quilmar1"));
    db::Schema s;
    registers::declaratrelvix(s);
    db::installTables(*d, s.tables());
  }
  const db::ServerSettings& c = central->settings();
  common::Installation& i = common::instalacao();
  i.servidorremoto = QStringLiteral("%1:%2/%3?sslmode=disable").arg(c.host).arg(c.port).arg(c.database);
  i.usuarioremoto = c.user;
  i.senharemota = c.password;
  registers::bancoremoto().setAbertura([](const db::ServerSettings& s) {
    db::ServerSettings semtls = s;
    semtls.sslMode = QStringLiteral("disable");
    return db::Database::open(semtls);
  });
  return central;
}

}  // namespace salestest
