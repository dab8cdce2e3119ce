/*
 * Gives each test a database of its own on the backend the environment names, and connects the
 * program's shared connection set to it. On the embedded backend the database is just a temporary
 * folder; on the server it is created under a random name and dropped by the destructor. DbTest
 * ties this to the program: it resets the state, creates the catalogs on a plain connection, hands
 * that connection to the shared set, and only then defines and opens the keys.
 */
#include "support/test_database.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/staging_lock.h"
#include "support/program_state.h"

namespace testsupport {

// An unset variable, or a value other than "postgres" in whatever case, gives the embedded
// backend.
db::Backend testBackend() {
  return qEnvironmentVariable("TARVENDO_TEST_BACKEND").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
             ? db::Backend::Postgres
             : db::Backend::Sqlite;
}

const char* backendName() { return testBackend() == db::Backend::Postgres ? "postgres" : "sqlite"; }

namespace {

// The port has no default: unset or not a number it reads as 0, which the constructor refuses
// before it connects.
db::ServerSettings postgresSettings(const QString& database) {
  db::ServerSettings s;
  s.backend = db::Backend::Postgres;
  s.host = qEnvironmentVariable("TARVENDO_PG_HOST", QStringLiteral("127.0.0.1"));
  s.port = qEnvironmentVariableIntValue("TARVENDO_PG_PORT");
  s.user = qEnvironmentVariable("TARVENDO_PG_USER");
  s.password = qEnvironmentVariable("TARVENDO_PG_PASSWORD");
  s.database = database;
  s.sslMode = QStringLiteral("disable");
  return s;
}

}  // namespace

TestDatabase::TestDatabase() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  if (testBackend() == db::Backend::Sqlite) {
    settings_.backend = db::Backend::Sqlite;
    settings_.dataFolder = dir_.path();
    return;
  }
  if (qEnvironmentVariableIntValue("TARVENDO_PG_PORT") == 0)
    throw std::runtime_error("TARVENDO_TEST_BACKEND=postgres without a test cluster (TARVENDO_PG_PORT)");
  // Id128 gives 32 hexadecimal digits without braces or hyphens, so the name can stand unquoted in
  // CREATE DATABASE, and parallel runs do not collide.
  pgName_ = QStringLiteral("teste_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  // A database has to be created from a connection to another one, here the server's own
  // "postgres".
  auto admin = db::Database::open(postgresSettings(QStringLiteral("postgres")));
  admin->executeNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                           .arg(pgName_, qEnvironmentVariable("TARVENDO_PG_TEMPLATE", QStringLiteral("template1"))));
  settings_ = postgresSettings(pgName_);
  settings_.dataFolder = dir_.path();
  // The cluster's certificate where a station of this data folder looks for
  // its server's certificate authority (core::ServerCaFileName).
  const QString ca = qEnvironmentVariable("TARVENDO_PG_CA");
  if (!ca.isEmpty()) QFile::copy(ca, QDir(dir_.path()).filePath(QStringLiteral("servidor-ca.pem")));
}

// The database goes with its fixture. FORCE ends the test's own
// connections still open, but refuses a vacuum worker of the server's
// while one happens to stand in the database (a process of no role the
// test's may end): the plain DROP then makes the server end it and waits.
TestDatabase::~TestDatabase() {
  // Empty on the embedded backend, whose files go with dir_.
  if (pgName_.isEmpty()) return;
  QString falha;
  // Each form is tried on a new connection and the first that succeeds ends the loop. A destructor
  // must not throw, so only the last failure is kept, for the message below.
  for (const char* forma : {"DROP DATABASE IF EXISTS %1 WITH (FORCE)", "DROP DATABASE IF EXISTS %1", "DROP DATABASE IF EXISTS %1 WITH (FORCE)"}) {
    try {
      auto admin = db::Database::open(postgresSettings(QStringLiteral("postgres")));
      admin->executeNative(QString::fromLatin1(forma).arg(pgName_));
      return;
    } catch (const std::exception& e) {
      falha = QString::fromUtf8(e.what());
    }
  }
  fprintf(stderr, "could not drop test database %s: %s\n", qPrintable(pgName_), qPrintable(falha));
}

const QStringList& standardCatalogs() {
  static const QStringList c{QStringLiteral("mestre"),  QStringLiteral("mestre1"), QStringLiteral("mestre2"),
                             QStringLiteral("mestre3"), QStringLiteral("mestre4"), QStringLiteral("mestre5"),
                             QStringLiteral("SENHAS"),  QStringLiteral("EMAILS"),  QStringLiteral("ORCAMENTOS")};
  return c;
}

// Keys and catalogs are not one to one, and their digits do not match: BNC5 is mestre4, while
// BNC2, BNC6 and logevento all stand on mestre5.
void defineStandardKeys(db::ConnectionSet& set) {
  const std::pair<const char*, const char*> keys[] = {{"BNC", "mestre1"},      {"BNC1", "mestre"},     {"BNC2", "mestre5"},
                                                      {"BNC3", "mestre2"},     {"BNC4", "mestre3"},    {"BNC5", "mestre4"},
                                                      {"BNC6", "mestre5"},     {"BNC7", "ORCAMENTOS"}, {"logevento", "mestre5"},
                                                      {"BANCSENHA", "SENHAS"}, {"BANCMAIL", "EMAILS"}};
  for (const auto& [k, c] : keys) set.define(QString::fromLatin1(k), QString::fromLatin1(c));
}

void DbTest::SetUp() {
  resetProgramState();
  db_ = std::make_unique<TestDatabase>();
  auto d = db_->connect();
  db::prepareServer(*d);
  for (const QString& c : standardCatalogs()) d->createCatalog(c);
  db::ConnectionSet& set = db::connections();
  // The catalogs are created before this line because d is empty after the move.
  set.adopt(std::move(d));
  defineStandardKeys(set);
  for (const char* k : {"BNC", "BNC1", "BNC2", "BNC3", "BNC4", "BNC5", "BNC6", "BNC7", "logevento", "BANCSENHA", "BANCMAIL"})
    set.open(QString::fromLatin1(k));
}

void DbTest::TearDown() {
  // The state goes first, while the database it was built on still exists; db_.reset() then runs
  // the drop.
  resetProgramState();
  db_.reset();
}

// The declarations add to the shared schema, and the whole of that schema is handed to
// installTables, earlier declarations included.
void DbTest::install(const std::function<void(db::Schema&)>& declare) {
  declare(db::schema());
  db::installTables(database(), db::schema().tables());
}

// Tries to take the lock itself from a second connection. Only a timeout counts as held; another
// error is thrown on, so that a broken connection is not read as an answer.
bool TestDatabase::stagingHeldElsewhere() const {
  auto outra = connect();
  try {
    db::StagingLock trava(*outra, 0);
    return false;
  } catch (const db::DbError& e) {
    if (e.number() == db::err::Timeout) return true;
    throw;
  }
}

}  // namespace testsupport
