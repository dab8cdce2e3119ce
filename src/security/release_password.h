#pragma once
// The release password: a manager's password typed on the spot lets an
// action go on that the user's rights or a record's state refuse.

#include <QString>

namespace security {

// Asks for the release password in the dialog liberaalt, with the reason
// text of the caller's kind (0 quotes, 1 salesmen, 3 any action needing a
// password, others changes in general), and answers whether it was one of
// the two release passwords, without regard to case. A blank answer is
// False and leaves no trace; any other answer writes one audit row on the
// current form. The typed text is kept nowhere.
bool liberaalteracao(int tipo);

// A typed release password against a stored one: a hash made by hashsenha,
// or a value kept in the clear by an older database, either compared
// without regard to case. An empty stored password releases nothing.
bool confereliberacao(const QString& digitada, const QString& guardada);

// Whether the typed text is one of the two release passwords of the
// program's settings.
bool umadasliberacoes(const QString& digitada);

}  // namespace security
