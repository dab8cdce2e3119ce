#pragma once
// The batches of agent and material an order used, and how much of each:
// one row per order in MATERIA UTILIZADA (mestre3), twelve materials, each
// a batch and a quantity kept as typed.

#include <QString>
#include <array>
#include <optional>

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
// nothing when the order has none.
std::optional<MateriaUtilizada> lemateria(const db::Connection& bnc4, const QString& ordem);

// Stores the batches under the order, in its first row or in a new one
// when it has none, in one transaction that takes the order's turn: two
// stations saving one order at once leave it one row.
void gravamateria(const db::Connection& bnc4, const QString& ordem, const MateriaUtilizada& m);

}  // namespace workshop
