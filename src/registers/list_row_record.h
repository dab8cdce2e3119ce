#pragma once
// A row that a register's list shows, deleted from the list: the row the
// list stands on, that row alone (the twins a keyless table may hold
// stay), with the audit row of the deletion in the same transaction.

#include <QString>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace registers {

// The audit row of a deletion: who, the action ("Excluiu : <code>, ") and
// the caption of the form it was made on.
struct AuditoriaExclusao {
  QString usuario, acao, legenda;
};
// The audit row of the code's deletion: "Excluiu : <codigo>, ".
AuditoriaExclusao excluiu(const QString& usuario, const QString& codigo, const QString& legenda);

// Deletes the current row of `lista` (read from one declared table; the
// next row becomes current). Throws db::DbError, err::RowChanged when the
// row is no longer stored.
void excluilinhadalista(db::RecordSet& lista);
// The same, with the deletion's audit row, in one transaction on `conn`'s
// database: a failed deletion leaves no audit row.
void excluilinhadalista(const db::Connection& conn, db::RecordSet& lista, const AuditoriaExclusao& auditoria);

}  // namespace registers
