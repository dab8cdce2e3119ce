/*
 * Stores a caption row inside a transaction that is committed only when insertIfAbsent reports a
 * new row; otherwise the transaction object goes out of scope uncommitted.
 */
#include "common/caption_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/row_version.h"

namespace common {

bool gravalegenda(const db::Connection& bnc1, const Legenda& l) {
  db::Transaction tx(bnc1.database());
  // INDICE is stored but not matched, so another array element with the same control, form and
  // caption adds no row.
  if (!db::insertIfAbsent(bnc1, QStringLiteral("LINGUAGENS"),
                          {QStringLiteral("CONTROLE = ? AND FORMULARIO = ? AND CAPTION = ?"), {l.controle, l.formulario, l.caption}},
                          {{QStringLiteral("CONTROLE"), l.controle},
                           {QStringLiteral("FORMULARIO"), l.formulario},
                           {QStringLiteral("CAPTION"), l.caption},
                           {QStringLiteral("INDICE"), l.indice}}))
    return false;
  tx.commit();
  return true;
}

}  // namespace common
