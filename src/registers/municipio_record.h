#pragma once
// The official municipalities (MUNICIPIOS) as the registers read them: the
// code of a city in a state, the states and the municipalities of one, and
// the accent-free reference names the look-ups by city name use.

#include <QString>
#include <QStringList>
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

// The states as the picker offers them, number and letters ("35-SP"), by
// their letters.
QStringList estados(const db::Connection& bnc);

// The numeric code of the state of those letters ("SP" 35); 0 when no
// state has them. Throws db::DbError.
int estadocodigo(const db::Connection& bnc, const QString& uf);

// Points the list at the municipalities of the state whose number the text
// begins with (its first two characters; none for a text that gives no
// number), by official name.
void listaestado(db::DataControl& lista, const QString& estado);

// The accent-free reference name of every municipality, in capitals, and
// the official name of those that hold an apostrophe without it; with the
// audit row naming the form, all in one transaction (DbError: nothing
// changed). Rows already so are not written again.
void retiraacentos(const db::Connection& bnc, const QString& legenda);

}  // namespace registers
