#pragma once
// Databases for tests. Which backend a run uses comes from the environment:
// TARVENDO_TEST_BACKEND=sqlite (default) or postgres, with the cluster that
// scripts/test-postgres started (TARVENDO_PG_HOST, _PORT, _USER, _PASSWORD,
// _TEMPLATE). Each TestDatabase is fresh and empty, and removed after.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/qt_print.h"

namespace testsupport {

db::Backend testBackend();
const char* backendName();

class TestDatabase {
 public:
  TestDatabase();
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const db::ServerSettings& settings() const { return settings_; }
  // A new physical connection to it.
  std::unique_ptr<db::Database> connect() const { return db::Database::open(settings_); }
  // Whether another station, on a connection of its own, finds the shared
  // staging lock held right now.
  bool stagingHeldElsewhere() const;
  // The temporary folder of the test (the embedded catalogs live in it).
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString pgName_;
  db::ServerSettings settings_;
};

// The catalogs and keys of the program's connection set.
const QStringList& standardCatalogs();
void defineStandardKeys(db::ConnectionSet& set);

// A test on a fresh database with every standard catalog created and every
// key of the program's connection set open on it, the program's state reset
// before and after (support/program_state.h): schema, procedures and shared
// record sets start empty. Program tables come from the areas' declarations
// (support/program_tables.h).
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Declares tables in the program's schema and creates them.
  void install(const std::function<void(db::Schema&)>& declare);

  const db::Connection& key(const QString& name) { return db::connections().get(name); }
  db::Database& database() { return *db::connections().database(); }
  db::Backend backend() const { return testBackend(); }
  TestDatabase& testDatabase() { return *db_; }

 private:
  std::unique_ptr<TestDatabase> db_;
};

}  // namespace testsupport
