/*
 * Deletes the row a list stands on, alone or together with its audit row, whose action text
 * excluiu builds.
 */
#include "registers/list_row_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "security/audit.h"

namespace registers {

AuditoriaExclusao excluiu(const QString& usuario, const QString& codigo, const QString& legenda) {
  return {usuario, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "), legenda};
}

void excluilinhadalista(db::RecordSet& lista) { lista.remove(); }

void excluilinhadalista(const db::Connection& conn, db::RecordSet& lista, const AuditoriaExclusao& auditoria) {
  db::Transaction tx(conn.database());
  lista.remove();
  // Comes after the removal: when remove() throws, neither the audit row nor the commit is
  // reached.
  security::gravaevento(auditoria.usuario, auditoria.acao, auditoria.legenda, QStringLiteral("false"));
  tx.commit();
}

}  // namespace registers
