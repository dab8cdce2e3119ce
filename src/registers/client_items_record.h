#pragma once
// The equipment lists kept per client and per post: the equipment of a
// client (PRODUTOS DOS CLIENTES) or of a post (PRODUTOS DOS POSTOS).

#include <QString>

namespace db {
class DataControl;
}

namespace registers {

// Points the list at the equipment of the client, or with `cliente` false
// of the post, with that code, and refreshes it.
void listaequipamentos(db::DataControl& lista, bool cliente, const QString& codigo);

}  // namespace registers
