#pragma once
// While the database server does not answer (platform/db's reconnection).

namespace common {

// Tells the user that the server does not answer and asks whether to try
// again (Repetir) or give up the operation in hand (Cancelar); what is on
// the screen stays either way. True to try again.
bool servidornaoresponde(int tentativa);

}  // namespace common
