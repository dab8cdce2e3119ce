#pragma once
// The lists kept per client and per post: the equipment of a client
// (PRODUTOS DOS CLIENTES) or of a post (PRODUTOS DOS POSTOS), and the
// client's price list (LISTA).

#include <QString>

namespace db {
class DataControl;
}

namespace registers {

// Points the list at the equipment of the client, or with `cliente` false
// of the post, with that code, and refreshes it.
void listaequipamentos(db::DataControl& lista, bool cliente, const QString& codigo);
// Points the list at the client's price list, by item, and refreshes it.
void listaprecos(db::DataControl& lista, const QString& codigo);

}  // namespace registers
