#pragma once
// The batches of agent and material an order used, and how much of each:
// one row per order in MATERIA UTILIZADA (mestre3), twelve materials, each
// a batch and a quantity kept as typed.

#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace workshop {

inline constexpr int MateriaisUtilizados = 12;

struct MateriaUtilizada {
  std::array<QString, MateriaisUtilizados> lote;
  std::array<QString, MateriaisUtilizados> quantidade;
};

// The columns of material i: its batch and its quantity.
QString colunalote(int i);
QString colunaquantidade(int i);

// The order's first row: a null batch reads "", a null quantity "0";
// nothing when the order has none. `lido`, when given, takes the row as
// read (none stored when the order has none).
std::optional<MateriaUtilizada> lemateria(const db::Connection& bnc4, const QString& ordem, db::LoadedRow* lido = nullptr);

// The batches a panel loaded: the row as read and the boxes as the load
// left them.
struct MateriaLida {
  db::LoadedRow linha;
  MateriaUtilizada tela;
};
struct GravacaoMateria {
  // The row the panel loaded changed where its user changed it, was
  // deleted, or was added by another station in place of a new one,
  // since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito;
  db::LoadedRow linha;  // written: the row as the panel holds it from then on
};

// Stores the batches under the order, in its first row or in a new one
// when it has none, in one transaction that takes the order's turn: two
// stations saving one order at once leave it one row. Batches a panel
// loaded (`lida`) write only what its user changed since.
GravacaoMateria gravamateria(const db::Connection& bnc4, const QString& ordem, const MateriaUtilizada& m,
                             const std::optional<MateriaLida>& lida = std::nullopt);

}  // namespace workshop
