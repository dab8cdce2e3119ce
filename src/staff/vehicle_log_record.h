#pragma once
// The daily vehicle log (ABASTECIMENTO): one working day of a vehicle with
// its route, driver, assistant, odometer, fuel, station and who noted it.
// An entry is open while its kilometres driven are 0 and closed once they
// are not (a null counts as closed); a save of the current day finds the
// open entry of the same vehicle, route, crew and opening, or the entry
// its closing odometer closed already, and closes it (again), or adds a
// new entry.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
class Database;
class DataControl;
}  // namespace db

namespace staff {

struct Abastecimento {
  qint32 NABASTECIMENTO = 0;
  QString VEICULOS{}, ROTA{}, MOTORISTA{}, AJUDANTE{};
  QDate data{};
  double abre = 0, fecha = 0, km = 0, litros = 0;
  db::Money valor;  // paid for the fuel
  QString POSTO{}, TELEFONE{}, anotadopor{};
  bool finalizado = false;
  bool encerrado = false;  // read back: KM RODADOS not 0, or null
};

// What a save did: the entry's number, and whether an open entry of the day
// was closed (true) or a new one added (false). `encerrado`: the entry
// found was closed and the save, without kilometres, would open it again:
// nothing was written.
struct LancamentoGravado {
  qint32 numero = 0;
  bool alterado = false;
  bool encerrado = false;
};

// Saves the entry in one transaction. The entry looked for is of the day
// hoje, which must also be the entry's date; when found every closing
// column is written (fecha, KM RODADOS, LITROS, VALOR, POSTO, TELEFONE,
// ANOTADO POR, finalizado), else a new row gets every column but finalizado.
// A closed entry is never opened again (its kilometres set to 0).
LancamentoGravado gravaabastecimento(const db::Connection& bnc5, const Abastecimento& a, const QDate& hoje);
// The schema update's step over the entries an earlier version stored:
// of the entries of one day, vehicle, crew and opening without a closing
// (fecha 0) the first, which a save of that day finds, is marked as the
// day's open entry (aberta); the others stay as stored and out of the
// look-up, as they were. Throws db::DbError.
void marcaabertas(db::Database& d);
// The entry of that number; nullopt when there is none.
std::optional<Abastecimento> leabastecimento(const db::Connection& bnc5, qint32 numero);

// A route as the log shows it: its description and region codes.
struct RotaDoLancamento {
  QString descricao{};
  QStringList regioes{};
};
std::optional<RotaDoLancamento> lerotadolancamento(const db::Connection& bnc5, const QString& rota);

// Points the grid at the entries of the day (a valid day) or at all of
// them, by date.
void listaabastecimentos(db::DataControl& lista, const QDate& dia = {});

// The fuel sheet's selection formula for the period, and its PERI slot
// with the two dates as typed.
QString formulaabastecimentos(const QDate& inicio, const QDate& fim);
QString formulaperiodo(const QString& inicio, const QString& fim);

}  // namespace staff
