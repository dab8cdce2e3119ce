#pragma once
// Deleting a topic quote: whether a withdrawal order of the main workshop
// already carries its number, and the deletion of its topics, header,
// lines and sent-quotes log entry in one transaction.

#include <QString>

namespace sales {

// A main-workshop order (producao p1 false) has `numero` as its withdrawal
// number; orders of the second production line do not count.
bool ordemdotopico(const QString& numero);

// Deletes the quote `codigo` of client `cliente`: its topics, its header,
// its lines and its log entry (TIPO 2), in one transaction. A failure
// deletes nothing and throws.
void excluiorcamentotopico(const QString& codigo, const QString& cliente);

}  // namespace sales
