#pragma once
// The user's help choices, kept in mestre5 (bnc2): the help option of
// EXIBIR and the marks of DICAS, a row holding the user's name for a user
// who wants no tips at start.

#include <QString>

namespace db {
class Connection;
}

namespace shell {

// Stores the user's help option on the user's first EXIBIR row, added
// when the user has none, in one transaction under the user's turn.
void gravaajuda(const db::Connection& bnc2, const QString& usuario, bool ativa);

// Marks that the user wants no tips: a DICAS row holding the name, added
// only when none holds it (under the user's turn).
void marcasemdicas(const db::Connection& bnc2, const QString& usuario);
// Deletes one mark holding the user's name; false when there was none.
bool tiramarcadedicas(const db::Connection& bnc2, const QString& usuario);

}  // namespace shell
