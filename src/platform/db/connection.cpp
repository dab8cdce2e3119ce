/*
 * Lets many named keys share one physical database connection. A Connection holds a name, a
 * default catalog and an open flag, and its statements go to the Database its ConnectionSet owns.
 * The first key opened connects, and closing the last one drops the connection. A key must
 * therefore be defined, then opened, before it can run anything.
 */
#include "platform/db/connection.h"

#include "platform/db/error.h"
#include "platform/db/record_set.h"

namespace db {

Database& Connection::database() const {
  if (!open_ || !set_.database()) throw DbError(err::ConnectionClosed, QStringLiteral("A conexão %1 está fechada").arg(key_));
  return *set_.database();
}

RecordSet Connection::query(const QString& sql, const Params& params) const {
  RecordSet rs;
  rs.open(*this, sql, params);
  return rs;
}

qint64 Connection::execute(const QString& sql, const Params& params) const { return database().execute(catalog_, sql, params); }

QVariant Connection::scalar(const QString& sql, const Params& params) const {
  // The whole result is read before its first value is taken, so the statement should bring few
  // rows.
  const Rows r = database().select(catalog_, sql, params);
  if (r.rowCount == 0 || r.values.empty()) return {};
  return r.values.front();
}

ConnectionSet::~ConnectionSet() { closeAll(); }

// Redefining an open key closes it first, which drops the physical connection if no other key is
// open. The entry is replaced, so a reference taken earlier from get() must not be used
// afterwards.
void ConnectionSet::define(const QString& key, const QString& catalog) {
  auto& slot = keys_[key.toLower()];
  if (slot && slot->isOpen()) close(key);
  slot = std::make_shared<Connection>(*this, key, catalog);
}

bool ConnectionSet::has(const QString& key) const { return keys_.contains(key.toLower()); }

Connection& ConnectionSet::get(const QString& key) {
  auto it = keys_.find(key.toLower());
  if (it == keys_.end()) throw DbError(err::ConnectionClosed, QStringLiteral("Conexão desconhecida: %1").arg(key));
  return *it.value();
}

void ConnectionSet::setServer(const ServerSettings& settings) { server_ = settings; }

void ConnectionSet::setWriter(const QString& writer) {
  writer_ = writer;
  if (db_) db_->setWriter(writer);
}

void ConnectionSet::open(const QString& key) {
  Connection& c = get(key);
  if (!db_) {
    db_ = Database::open(server_);
    if (!writer_.isEmpty()) db_->setWriter(writer_);
  }
  db_->openCatalogOnUse(c.catalog());
  // Set last: if connecting or opening the catalog throws, the key does not become open.
  c.open_ = true;
}

void ConnectionSet::close(const QString& key) {
  Connection& c = get(key);
  c.open_ = false;
  // With BNC and BNC1 open, closing BNC only clears its flag; closing BNC1 then drops the
  // connection.
  if (!anyOpen()) db_.reset();
}

void ConnectionSet::closeAll() {
  for (auto& c : keys_) c->open_ = false;
  db_.reset();
}

bool ConnectionSet::anyOpen() const {
  for (const auto& c : keys_)
    if (c->isOpen()) return true;
  return false;
}

void ConnectionSet::adopt(std::unique_ptr<Database> db) {
  closeAll();
  db_ = std::move(db);
  // Needs a non-null database. Its settings replace the stored ones, so a later reconnection
  // through open() goes to the same server.
  server_ = db_->settings();
  if (!writer_.isEmpty()) db_->setWriter(writer_);
}

std::unique_ptr<Database> ConnectionSet::release() {
  for (auto& c : keys_) c->open_ = false;
  return std::move(db_);
}

ConnectionSet& connections() {
  static ConnectionSet set;
  return set;
}

}  // namespace db
