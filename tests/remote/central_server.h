#pragma once
// The maker's central server of a test, with the hand-held tables as
// declared: on the test cluster a second database, on the embedded pass a
// file of its own. While it lives the remote connection opens it (its test
// opening counts the openings) and the installation names a central
// server; it goes before the rest of the test's state.

#include <memory>

#include "common/installation.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/remote_server.h"
#include "registers/trelvix_client.h"
#include "support/test_database.h"

namespace testcentral {

class ServidorCentral {
 public:
  ServidorCentral() : banco_(std::make_unique<testsupport::TestDatabase>()) {
    {
      std::unique_ptr<db::Database> d = banco_->connect();
      d->createCatalog(QStringLiteral("quilmar_quilmar1"));
      d->createCatalog(QStringLiteral("quilmar1"));
      db::Schema s;
      registers::declaratrelvix(s);
      db::installTables(*d, s.tables());
    }
    registers::bancoremoto().setAbertura([this](const db::ServerSettings&) {
      ++aberturas;
      return banco_->connect();
    });
    // Any address: the test opening ignores it and opens this server.
    common::Installation& i = common::instalacao();
    i.servidorremoto = QStringLiteral("central.exemplo/central");
    i.usuarioremoto = QStringLiteral("tarvendo");
    i.senharemota = QStringLiteral("s3nha");
  }
  ~ServidorCentral() {
    registers::resetBancoremoto();  // before its server goes
    banco_.reset();
    common::resetInstalacao();
  }
  ServidorCentral(const ServidorCentral&) = delete;
  ServidorCentral& operator=(const ServidorCentral&) = delete;

  testsupport::TestDatabase& banco() { return *banco_; }
  int aberturas = 0;

 private:
  std::unique_ptr<testsupport::TestDatabase> banco_;
};

}  // namespace testcentral
