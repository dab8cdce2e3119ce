#pragma once
// The removals and rewrites of final rows (paid, settled, used, authorised:
// schema.h, FinalRule) that the program means: a stock reset, the schema
// update carrying stored rows, a copy of the origin's rows. While a
// NamedUndo stands, inside the transaction in hand, the database lets
// such rows be deleted or changed and records each one in the deletions
// table with the undo's name and the writer; nothing else gets past the
// final-row rule. A row written while it stands may name a row that is not
// there (schema.h, Naming): the rows carried as they were stored. It ends
// when it goes out of scope or its transaction ends, whichever comes
// first; undos nest, the inner one's name recorded while it stands.
//
//   db::Transaction tx(d);
//   {
//     db::NamedUndo undo(d, QStringLiteral("zeramento do estoque"));
//     d.execute(...);   // the lots a movement names go too
//   }
//   tx.commit();

#include <QString>

namespace db {

class Database;

class NamedUndo {
 public:
  // Throws a CommandError outside a transaction or for an empty name.
  NamedUndo(Database& d, const QString& name);
  ~NamedUndo();
  NamedUndo(const NamedUndo&) = delete;
  NamedUndo& operator=(const NamedUndo&) = delete;

 private:
  Database& d_;
  QString previous_;
  int depth_;
};

}  // namespace db
