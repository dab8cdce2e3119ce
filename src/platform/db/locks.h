#pragma once
// Locks among stations taken several at a time: lockUntilCommit
// (database.h) for each name, in the order given, in one statement.

#include <QStringList>

namespace db {

class Database;

void lockUntilCommit(Database& d, const QStringList& names);

}  // namespace db
