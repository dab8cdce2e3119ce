#pragma once
// The removals and rewrites of final rows (paid, settled, used, authorised:
// schema.h, FinalRule) that the program means: a client's deletion with
// its titles, a stock reset, the schema update carrying stored rows. While
// a NamedUndo stands, inside the transaction in hand, the database lets
// such rows be deleted or changed and records each one in the deletions
// table with the undo's name and the writer; nothing else gets past the
// final-row rule. It ends when it goes out of scope or its transaction
// ends, whichever comes first; undos nest, the inner one's name recorded
// while it stands.
//
//   db::Transaction tx(d);
//   {
//     db::NamedUndo undo(d, QStringLiteral("exclusão do cliente"));
//     d.execute(...);   // the client's paid titles go with it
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
