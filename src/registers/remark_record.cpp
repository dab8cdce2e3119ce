/*
 * Reads the standard remarks, adds new ones and merges a picked one into a note's text. A row
 * opened by abreobservacoes becomes five variants in linhasobservacao, which poeobservacao then
 * joins.
 */
#include "registers/remark_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/turn_insert.h"
#include "platform/db/values.h"

namespace registers {

void abreobservacoes(db::RecordSet& rs, const db::Connection& bnc1) {
  rs.close();
  rs.open(bnc1, QStringLiteral("SELECT * FROM [obsnotas]"));
}

bool adicionaobservacao(const db::Connection& bnc1, const QString& primeira) {
  db::Transaction tx(bnc1.database());
  if (!db::insertUnderTurn(bnc1, QStringLiteral("obsnotas"), {QStringLiteral("OBS1 = ?"), {primeira}},
                          {{QStringLiteral("OBS1"), primeira}}))
    return false;
  tx.commit();
  return true;
}

LinhasObservacao linhasobservacao(const db::RecordSet& rs) {
  LinhasObservacao l;
  for (int i = 0; i < 5; ++i) {
    const db::Value v = rs[QStringLiteral("OBS%1").arg(i + 1)];
    // A null column leaves its slot invalid, which poeobservacao tests to tell it from an empty
    // line.
    if (!v.isNull()) l[size_t(i)] = v.text();
  }
  return l;
}

QString poeobservacao(const QString& texto, const LinhasObservacao& linhas, bool substitui) {
  QString r = texto;
  for (size_t i = 0; i < linhas.size(); ++i) {
    if (!linhas[i].isValid()) continue;
    // With lines "X", null, "Y" and text "A", substitui gives X, Y and otherwise A, X, Y. If the
    // first line is null, the old text stays even under substitui.
    if (i == 0 && substitui)
      r = linhas[i].toString();
    else
      r += QStringLiteral("\r\n") + linhas[i].toString();
  }
  return r;
}

}  // namespace registers
