#pragma once
// The online slip service for the finance tests: a second database of the
// PostgreSQL test cluster with the service's titulosempresas, pointed at by
// the installation's central server settings, the shared remote connection
// opened on it without TLS (the test cluster speaks none to it).

#include <QString>
#include <QStringList>
#include <memory>

#include "common/installation.h"
#include "platform/db/database.h"
#include "registers/remote_server.h"
#include "support/test_database.h"

namespace financetest {

inline std::unique_ptr<testsupport::TestDatabase> servicoboletos(const QString& colunas) {
  auto central = std::make_unique<testsupport::TestDatabase>();
  auto d = central->connect();
  d->createCatalog(QStringLiteral("quilmar_quilmar1"));
  d->executeNative(QStringLiteral(R"(CREATE TABLE "quilmar_quilmar1"."titulosempresas" (%1))").arg(colunas));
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

}  // namespace financetest
