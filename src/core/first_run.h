#pragma once
// The first run of a station without a settings file: it becomes the
// installation's server (embedded or PostgreSQL) or a terminal of one, as
// the user chooses in frmSck.

namespace core {

// Shows frmSck and sets the station up. True when a terminal was set up (the
// settings file is written and the start-up settings filled); false when the
// window was closed without a choice or the terminal's server could not be
// found. The server route installs the server and ends the program.
bool configuraconexao();

// Installs a new server as frmSck left the settings: the catalogs and their
// tables (and, on PostgreSQL, the program's role and database), then the
// settings file, then starts Harbora and ends the program. Any failure is
// reported and ends the program with no settings file written.
void instalaservidor();

}  // namespace core
