#pragma once
// The fixture of the tests that read a real dovecot into the archive: the
// peer (the test skipped without it), the archive's and block lists' tables,
// a data folder with its documents folder, the installation's key and the
// peer's certificate trusted, and one registered contact,
// contato@cliente.com.br (party 00001, kind 1).

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/installation.h"
#include "core/startup_state.h"
#include "mail/mail_state.h"
#include "platform/db/connection.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "dovecot_peer.h"

namespace testmail {

inline const QString Ana = QStringLiteral("ana@empresa.com.br");

class CaixaDeTeste : public testsupport::DbTest {
 protected:
  void SetUp() override {
    if (!d.pronto) GTEST_SKIP() << "dovecot is not installed (scripts/bootstrap installs dovecot-imapd and dovecot-pop3d)";
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("Emails")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL RECEBIDO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("apagar emails")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("servidores")}});
    core::startup().pastadados = pasta() + u'/';
    core::startup().pastadocumentos = QStringLiteral("documentos/");
    common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, '\x05').toBase64());
    common::instalacao().arquivoca = d.cert;
    mail::resetEstadoemail();
    mail().execute(QStringLiteral("INSERT INTO Emails (codigo, tipo, email) VALUES ('00001', 1, 'contato@cliente.com.br')"));
  }
  void TearDown() override {
    if (!d.pronto) return;
    mail::resetEstadoemail();
    common::resetInstalacao();
    core::startup() = core::StartupState{};
    DbTest::TearDown();
  }
  // The data folder.
  virtual QString pasta() const { return dados.path(); }
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }

  Dovecot d;
  QTemporaryDir dados;
};

}  // namespace testmail
