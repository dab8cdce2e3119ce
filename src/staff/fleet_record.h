#pragma once
// The fleet's reference lists: vehicles, drivers, delivery assistants,
// regions, routes and the regions of each route. Each row is named by its
// key (a vehicle by its name and plate, a driver, assistant, region code or
// route name by itself, a link by its route and region), which a unique
// index keeps once; a save finds the row by the key and updates it, or adds
// it. A save that meets the row another station added meanwhile updates it.

#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace staff {

// The rights a save is measured against: adding needs the save right,
// changing a row that exists needs the change right.
struct Permissao {
  bool gravar = false;
  bool alterar = false;
};

// What a save did.
enum class Gravacao {
  Nada,        // an empty key, or a row that already reads so
  Incluido,    // a new row
  Alterado,    // the row found by the key rewritten
  SemDireito,  // refused: the right the save needed is missing
  SemChave,    // refused: a password to seal and no installation key to seal it
};

// ---- Vehicles, drivers, delivery assistants --------------------------------

struct Veiculo {
  QString VEICULO{}, placa{}, CHASSIS{}, ANO{}, COR{}, MODELO{};
  bool TERCEIRIZADO = false;
};

// The vehicle named by VEICULO and placa gets every other column from v,
// blank ones included; a vehicle not yet kept is added. Needs the save
// right either way. The vehicle the register loaded (`lido`) takes only
// the columns its user changed since, and only while nobody changed those
// or deleted it meanwhile: else nothing is written (Nada) and `conflito`
// tells what became of it (common::resolveconflito).
Gravacao gravaveiculo(const db::Connection& bnc5, const Veiculo& v, bool podegravar,
                      const std::optional<db::LoadedRow>& lido = std::nullopt, std::optional<db::RowClaim>* conflito = nullptr);
// The vehicle of number NVEIC (vehicles are numbered by the database).
Veiculo leveiculo(const db::Connection& bnc5, qint64 nveic);
bool excluiveiculo(const db::Connection& bnc5, qint64 nveic);

// The two lists of names alone.
enum class Nomes { Motoristas, Ajudantes };
// The name is added unless it is kept already (then nothing changes).
Gravacao gravanome(const db::Connection& bnc5, Nomes lista, const QString& nome, const Permissao& p);
bool excluinome(const db::Connection& bnc5, Nomes lista, const QString& nome);

// ---- Regions ---------------------------------------------------------------

struct Regiao {
  QString regiao, descricao;
};

// The description kept for the region code, null when there is none.
QVariant descricaoregiao(const db::Connection& bnc5, const QString& regiao);
// The region code gets the description; a new code is added.
Gravacao gravaregiao(const db::Connection& bnc5, const Regiao& r, const Permissao& p);
// Deletes the region of that ID; the routes' links that name it stay.
bool excluiregiao(const db::Connection& bnc5, qint64 id);

// ---- Routes and their regions ----------------------------------------------

// The route named ROTA gets the description; a new name is added.
Gravacao gravarota(const db::Connection& bnc5, const QString& rota, const QString& descricao, const Permissao& p);
// Deletes the route and its links, in one transaction.
void excluirota(const db::Connection& bnc5, qint64 nrota);
// Links the region of ID idregiao to the route, unless it is linked already.
Gravacao ligaregiao(const db::Connection& bnc5, qint64 nrota, qint64 idregiao, const Permissao& p);
// Removes one link by its own key.
bool desligaregiao(const db::Connection& bnc5, qint64 idligacao);
// The region codes linked to the route, in the order the table holds them.
QStringList regioesdarota(const db::Connection& bnc5, qint64 nrota);

// Points a list at the links of the route (all of them when idregiao is 0,
// else the one to that region).
void listaligacoes(db::DataControl& lista, qint64 nrota, qint64 idregiao = 0);

}  // namespace staff
