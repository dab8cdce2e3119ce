#pragma once
// The liferafts of a ship (BALSAS DE CLIENTES) apart from the liferaft
// register: the list of a ship's liferafts, the save of a liferaft by ship
// and serial number, its service deadlines (balsas_fazer) and its deletion
// with its checklists and back-page lines.

#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class Database;
class DataControl;
}  // namespace db

namespace marine {

// What the liferaft register's boxes hold, as typed.
struct FichaBalsa {
  QString equipamento;     // Text2
  QString modelo;          // Text6
  QString serie;           // Text1
  QString classe;          // MaskedEdit1
  QString capacidade;      // Text3
  QString datafabricacao;  // Text4
  QString marca;           // Text5
  bool casulo = true;      // op(1) "Casulo", else op(0) "Valise"
};

// A typed class or quantity as a number: digits with at most one decimal
// comma ("07" is 7, "7,5" is 7.5); nothing for an empty or unreadable text.
std::optional<double> numerodigitado(const QString& texto);

// Gives the client code to the ship's liferafts whose client is the empty
// text (a client that holds no value is left alone).
void preencheclientes(const db::Connection& bnc5, int numeronavio, const QString& cliente);

// Points the list at the ship's liferafts, in the register's columns, each
// row with its version (platform/db/row_version.h).
void listabalsas(db::DataControl& con, int numeronavio);

// Why a liferaft was not saved.
enum class RecusaBalsa {
  Nenhuma,
  SemModeloOuSerie,  // the model or the serial number is empty: nothing said
  SemClasse,         // "Por Favor Digite uma Classe!!"
};

struct BalsaGravada {
  RecusaBalsa recusa = RecusaBalsa::Nenhuma;
  bool nova = false;    // a row was added; else every row of the serial was updated
  int balsanumero = 0;  // the liferaft's internal number
  // The liferaft the register loaded changed where its user changed it, or
  // was deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the register holds it from then on
};

// Saves the liferaft of the ship with the ficha's serial number in one
// transaction, in the turn of the ship and serial: a new row when the
// ship has none with that serial, else every such row updated. Audits
// "Cadastrou Balsa : <serial>, " or "Atualizou Balsa : <serial>, " with
// the form caption after the commit. A liferaft the register loaded
// (`lido`, its row of that serial) takes only the columns its user changed
// since, the client included: the ship register's client stands in for a
// typed one.
BalsaGravada gravabalsa(const db::Connection& bnc5, int numeronavio, const QString& cliente, const FichaBalsa& ficha,
                        const QString& formulario, const std::optional<db::LoadedRow>& lido = std::nullopt);

// Records the liferaft's service deadline (a typed day/month/year date) in
// one transaction: when a row of the liferaft and ship with `fazer` False
// exists, every row of the liferaft and ship is deleted first; then one row
// marked to do, not done, for the date at midnight and the database user,
// in the liferaft's turn among stations. False, writing nothing, when the
// text is no valid date.
bool gravaprazo(const db::Connection& bnc5, int balsanumero, int numeronavio, const QString& data, const QString& usuariosql);

// Deletes the liferaft with its checklists and back-page lines of every
// order, in one transaction; the two audit rows are written after the
// commit. Its deadline rows stay.
void excluibalsa(const db::Connection& bnc5, int balsanumero, int numeronavio, const QString& formulario);

// Liferafts an earlier version stored twice under one ship and serial
// become one: the first that has checklists, else the newest. Whatever
// names another of them by its number (checklists with their equipment,
// services, remarks, tests, non-conformities and invoices; deadlines) is
// moved onto the one kept, its checklists numbered after the kept one's
// last, in their order, so that no checklist is lost or shares a number.
void juntabalsasrepetidas(db::Database& d);

}  // namespace marine
