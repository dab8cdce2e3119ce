#pragma once
// The keyed connection set. A key (BNC, BNC1, logevento...) is a logical
// connection: the name of its default catalog over the one physical
// connection of the process, so every key shares one transaction scope.

#include <QHash>
#include <QString>
#include <memory>

#include "platform/db/database.h"

namespace db {

class ConnectionSet;
class RecordSet;

class Connection {
 public:
  Connection(ConnectionSet& set, QString key, QString catalog) : set_(set), key_(std::move(key)), catalog_(std::move(catalog)) {}

  const QString& key() const { return key_; }
  const QString& catalog() const { return catalog_; }
  // The set the key belongs to.
  ConnectionSet& owner() const { return set_; }
  bool isOpen() const { return open_; }

  // The physical connection; throws err::ConnectionClosed when the key is closed.
  Database& database() const;

  RecordSet query(const QString& sql, const Params& params = {}) const;
  qint64 execute(const QString& sql, const Params& params = {}) const;
  // First column of the first row, or null.
  QVariant scalar(const QString& sql, const Params& params = {}) const;

 private:
  friend class ConnectionSet;
  ConnectionSet& set_;
  QString key_;
  QString catalog_;
  bool open_ = false;
};

class ConnectionSet {
 public:
  ConnectionSet() = default;
  ConnectionSet(const ConnectionSet&) = delete;
  ConnectionSet& operator=(const ConnectionSet&) = delete;
  ~ConnectionSet();

  // Declares a key and its default catalog (keys match without regard to case).
  void define(const QString& key, const QString& catalog);
  bool has(const QString& key) const;
  // Throws err::ConnectionClosed for a key that was never declared.
  Connection& get(const QString& key);

  // Where the physical connection goes. Takes effect at the next open.
  void setServer(const ServerSettings& settings);
  const ServerSettings& server() const { return server_; }

  // Opens the key: the physical connection when none is open, then the key's catalog.
  void open(const QString& key);
  void close(const QString& key);
  // Closes every key and the physical connection.
  void closeAll();
  bool anyOpen() const;

  // The physical connection, or nullptr when none is open.
  Database* database() const { return db_.get(); }

  // Uses an already open physical connection (tests, the maintenance program).
  void adopt(std::unique_ptr<Database> db);
  // Hands the physical connection over, every key closed; nullptr when none
  // is open.
  std::unique_ptr<Database> release();

  // Who writes through this set (the user and the station), kept with each
  // row of a versioned table it writes.
  void setWriter(const QString& writer);
  const QString& writer() const { return writer_; }

 private:
  ServerSettings server_;
  QString writer_;
  std::unique_ptr<Database> db_;
  QHash<QString, std::shared_ptr<Connection>> keys_;  // by lower-case key
};

// The program's connection set.
ConnectionSet& connections();

}  // namespace db
