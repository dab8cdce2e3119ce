#pragma once
// The corrections the main window offers before handing over to the
// maintenance program.

namespace db {
class Connection;
}

namespace shell {

// Sets posto to false on every client that has none (bnc, CADASTRO DE
// CLIENTES).
void corrigepostos(const db::Connection& bnc);

}  // namespace shell
