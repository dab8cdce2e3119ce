#pragma once
// The ships of the clients (NAVIOS DE CLIENTES) apart from the ship
// register: the lists the register shows, the save of a ship with the link
// of its liferafts to its client, the deletion of a ship with its
// liferafts, and the search of liferafts by serial number.

#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace marine {

// What the register's ship boxes hold, as typed.
struct FichaNavio {
  QString cliente;             // Text1(7)
  QString navio;               // Text1(0)
  QString porto;               // Text1(1)
  QString imo;                 // Text1(2)
  QString armador;             // Text1(3)
  QString fone;                // Text1(4)
  QString responsavel;         // Text1(5)
  QString cargo;               // Text1(6)
  QString callsignal;          // Text1(8)
  QString classificadora;      // Text1(10)
  bool internacional = false;  // ck
};

// Which ships the ship list shows, always ordered by name.
enum class FiltroNavios {
  Nenhum,         // no ship (`numero navio` = 0)
  NomeAPartir,    // names from the one given on
  NumeroAPartir,  // numbers from the one given on
};

// Points the ship list (catalog mestre4) at the ships of the filter and
// refreshes it.
void filtranavios(db::DataControl& con, FiltroNavios filtro, const QVariant& valor = {});

// Points the raft list at the liferafts of a ship (0: none) and refreshes it.
void listabalsasdonavio(db::DataControl& balsas, int numeronavio);

// A typed client code as the register keeps it: a number becomes five
// digits (123 is 00123); any other text stays, in upper case.
QString codigonavio(const QString& codigo);

// What a ship's save did.
struct GravacaoNavio {
  int numero = 0;  // the ship's number (0: nothing written)
  // The ship the register loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the register holds it from then on
};

// Saves a ship in one transaction: the ship numbered `numero` when it is
// not empty, else the ship named as the ficha names it (under the name's
// turn among stations); a new ship when there is none. A ship the register
// loaded (`lido`) takes only the columns its user changed since. Every
// liferaft of the ship then carries the ship's client as stored. The audit
// row "Cadastrou: <client>, " is written with the form caption after the
// commit.
GravacaoNavio gravanavio(const db::Connection& bnc5, const QString& numero, const FichaNavio& ficha, const QString& formulario,
                         const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes a ship and every liferaft on it, in one transaction.
void excluinavio(const db::Connection& bnc5, int numeronavio);

// Points the search list at the liferafts whose serial number is exactly
// `serie`, with their ship's name, ordered by serial number; returns how
// many there are.
int buscabalsas(db::DataControl& nav3, const QString& serie);

}  // namespace marine
