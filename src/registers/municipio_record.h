#pragma once
// The official municipalities (MUNICIPIOS) as the registers read them: the
// code of a city in a state, and the picker's list.

#include <QString>
#include <optional>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace registers {

// The municipality code of the city in the state: the first row, in the
// order of the table, whose official name or plain name is the city in
// that state; nothing when none is.
std::optional<QString> codigomunicipio(const db::Connection& bnc, const QString& cidade, const QString& uf);

// Points the list at the municipalities whose official name contains
// `nome`, by that name, and refreshes it.
void listamunicipios(db::DataControl& lista, const QString& nome);

}  // namespace registers
