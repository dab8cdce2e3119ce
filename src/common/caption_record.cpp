#include "common/caption_record.h"

#include "platform/db/connection.h"

namespace common {

bool temlegenda(const db::Connection& bnc1, const Legenda& l) {
  return bnc1.scalar(QStringLiteral("SELECT COUNT(*) FROM LINGUAGENS WHERE CONTROLE = ? AND FORMULARIO = ? AND CAPTION = ?"),
                     {l.controle, l.formulario, l.caption})
             .toInt() > 0;
}

void gravalegenda(const db::Connection& bnc1, const Legenda& l) {
  bnc1.execute(QStringLiteral("INSERT INTO LINGUAGENS (CONTROLE, FORMULARIO, CAPTION, INDICE) VALUES (?, ?, ?, ?)"),
               {l.controle, l.formulario, l.caption, l.indice});
}

}  // namespace common
