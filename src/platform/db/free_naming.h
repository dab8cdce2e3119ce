#pragma once
// A road whose write may name a row that is not there (a code its user
// types freely, or one brought in from outside) says so while it writes:
// inside the transaction in hand, that one naming (schema.h, Naming: the
// naming table's columns holding the named table's key) is let through
// for this connection's writes. Every other naming of the same rows, and
// the same naming written by any other road, stays checked. It ends when
// it goes out of scope or its transaction ends, whichever comes first;
// they nest.
//
//   db::Transaction tx(d);
//   db::FreeNaming livre(d, QStringLiteral("NOTAS"), {QStringLiteral("VENDEDOR")}, QStringLiteral("VENDEDOR"));
//   d.execute(...);   // the salesman code typed in the note's box
//   tx.commit();

#include <QString>
#include <QStringList>

namespace db {

class Database;

class FreeNaming {
 public:
  // Throws a CommandError outside a transaction, or for a naming the
  // schema does not declare.
  FreeNaming(Database& d, const QString& namingTable, const QStringList& columns, const QString& namedTable);
  ~FreeNaming();
  FreeNaming(const FreeNaming&) = delete;
  FreeNaming& operator=(const FreeNaming&) = delete;

 private:
  Database& d_;
  QString previous_;
  int depth_;
};

}  // namespace db
