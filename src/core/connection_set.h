#pragma once
// The database start-up: the eleven keyed connections of the program, opened
// from the settings of start-up, and their closing at the end.

#include <QString>

#include "platform/numbered_error.h"
#include "platform/ui/step_runner.h"

namespace core {

struct StartupState;

// Closes whatever is open and opens every key again with the current
// settings (a second call after the server changed reopens them all on the
// new server). A failure shows the connection's diagnostic text and the
// advice for its error number; some end the program (through ui::shell()).
void abreconexoes();

// Brings the open database's tables up to the program's (atualizaestrutura),
// showing on the splash what it carries and how far. The start runs it as
// soon as the database is open, before it reads any row, so that nothing
// it reads can be a column or table that only a newer program adds.
void atualizaestruturanaabertura();

// Closes nine of the keys and the shared record sets; logevento and
// BANCMAIL stay open until the program ends. Never fails.
void fechaconexoes();

// What the start-up does with an error of its step `step`: the diagnostic
// box, then the box of the error table; it goes on, or ends the program.
ui::StepRunner::Decision falhaAbreconexoes(int step, const platform::NumberedError& error);

// The diagnostic text: where the start-up's settings look for BNC4's
// catalog (backend, server or folder, database, login, certificate
// authority), never a connection string or the password.
QString diagnostico(const StartupState& s);

}  // namespace core
