/*
 * Prepares what core::main needs before a test calls it. SetUp clears the program-wide state,
 * declares the tables, registers the forms, installs the catalogs in a new test database and last
 * writes the settings file that points to it. Tests then add rows through addCompany or direct, or
 * overwrite the settings to provoke a failure. The order in SetUp matters, since the installer
 * works from the declared schema and the settings need the database's address and folder.
 */
#pragma once
// A station ready to start: a program folder with its settings file, and a
// database holding the program's tables, on the run's backend. Forms run
// under FormHarness's scripted dialogs, shell and clock.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/schema.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "core/startup_windows.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_registry.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"
#include "support/test_database.h"

class StartupFixture : public ::testing::Test {
 protected:
  FormHarness h;
  // Built in SetUp, not with the fixture, so that the program state is reset and the schema
  // declared first. Declared after the harness, it is destroyed before it.
  std::unique_ptr<testsupport::TestDatabase> tdb;
  QString program;  // the program folder
  QString data;     // the shared data folder
  int loginShown = 0;

  void SetUp() override {
    testsupport::resetProgramState();
    common::declareSchema(db::schema());
    core::declareSchema(db::schema());
    company::declareSchema(db::schema());
    security::declareSchema(db::schema());
    core::registerForms(ui::forms());
    // A bare form under the login's name: opening it only raises the counter, so a test can tell
    // whether and how often the start got that far.
    ui::forms().registerForm(QStringLiteral("senhas"), [this] {
      ++loginShown;
      return std::make_unique<ui::FormBase>(QStringLiteral("senhas"));
    });

    tdb = std::make_unique<testsupport::TestDatabase>();
    program = h.dataFolder() + QStringLiteral("/programa");
    QDir().mkpath(program);
    core::startup().pastaprograma = program;
    data = tdb->settings().dataFolder;
    auto d = tdb->connect();
    db::install(*d, db::schema(), catalogs());
    writeSettings(data + u'/');
  }

  void TearDown() override { testsupport::resetProgramState(); }

  static QStringList catalogs() {
    return {QStringLiteral("mestre"),  QStringLiteral("mestre1"), QStringLiteral("mestre2"),
            QStringLiteral("mestre3"), QStringLiteral("mestre4"), QStringLiteral("mestre5"),
            QStringLiteral("SENHAS"),  QStringLiteral("EMAILS"),  QStringLiteral("ORCAMENTOS")};
  }

  // The settings file for this database, with the given data folder.
  void writeSettings(const QString& folder, const QString& password = QString()) {
    // The embedded database is named by a fixed mark and has no login; a server's host, port and
    // database are packed into the one server field. A null password, the default, stands for the
    // test database's own, while an empty but non-null one is written as given.
    const db::ServerSettings& s = tdb->settings();
    if (s.backend == db::Backend::Sqlite)
      core::writeSettingsFile(program, {QString::fromLatin1(core::EmbeddedServer), 1, {}, {}, folder});
    else
      core::writeSettingsFile(program, {core::campodoservidor(s.host, s.port, s.database), 1, s.user,
                                        password.isNull() ? s.password : password, folder});
  }

  // A direct connection to the test database, for fixtures and checks.
  std::unique_ptr<db::Database> direct() {
    auto d = tdb->connect();
    // Opened up front so that fixtures can name a catalog such as mestre1 in their statements at
    // once.
    for (const QString& c : catalogs()) d->openCatalog(c);
    return d;
  }

  // A complete company; `extra` sets further columns.
  qint64 addCompany(const QString& cnpj, const QVariant& padrao, const QString& cidade = QStringLiteral("NITEROI"),
                    const QVariant& municipio = QStringLiteral("3303302")) {
    auto d = direct();
    // A null cidade is stored as SQL NULL, an empty one as an empty string. RETURNING hands back
    // the new id, which tests compare with the company the start chose.
    const db::Rows r =
        d->select(QStringLiteral("mestre1"),
                  QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, CIDADE, ESTADO, [codigo municipio], padrao) "
                                 "VALUES (?, ?, ?, 'RJ', ?, ?) RETURNING id"),
                  {QStringLiteral("Empresa ") + cnpj, cnpj, cidade.isNull() ? QVariant() : QVariant(cidade), municipio, padrao});
    return db::toInteger(r.values.at(0));
  }
};
