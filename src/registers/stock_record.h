#pragma once
// The product register's stock actions apart from its form: the stock
// movements of a product, the stock position of a year staged for the
// report MS0015, and the irreversible reset of the stock and movement
// tables.

#include <QString>
#include <array>

namespace db {
class Connection;
class DataControl;
class ProcedureRegistry;
}  // namespace db

namespace registers {

// Points the list at the product's stock movements, newest first, and
// refreshes it.
void listamovimentos(db::DataControl& lista, const QString& codigo);

// The reset panel's boxes by index: 0 stock quantities and batches, 1
// purchase notes, 2 stock movements, 3 purchase orders, 4 payables, 5
// receivables, 6 sales commissions (of mestre).
using Limpezas = std::array<bool, 7>;
// Clears what the marked boxes name, in the fixed order 0, 1, 2, 5, 4, 6,
// 3, all in one transaction: when any statement fails nothing is cleared
// (DbError). The rows the database keeps final (lots and write-offs that
// movements name, paid titles) go too, under the named undo "zeramento do
// estoque", which records each. Clearing the movements leaves no lot named
// by one. Returns the words the audit row names them by, each after a
// blank (" MATERIAIS MOVIMENTO ESTOQUE").
QString zeraestoque(const db::Connection& bnc, const db::Connection& bnc1, const Limpezas& marcadas);

// After posicaoestoque: each product that POSICAOEST names takes, in the
// staging copy of the products, the stock its movement left (an empty stock
// reads 0); a product whose movement is gone keeps the staged quantity.
// Returns the number of POSICAOEST rows (0: no movement up to that year).
int lancaposicao(const db::Connection& bnc3);

// posicaoestoque(@ano, a number): stages every product in mestre2 with no
// stock, and in POSICAOEST the last movement of each product up to the end
// of the year; a year below 1 finds no movement.
void registerStockProcedures(db::ProcedureRegistry& registry);

}  // namespace registers
