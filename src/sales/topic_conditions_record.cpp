/*
 * Looks up the terms of a client's most recent topic quote with a single query, so that a new
 * quote can start from them.
 */
#include "sales/topic_conditions_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace sales {

std::optional<std::array<QString, 4>> ultimascondicoestopico(const db::Connection& bnc7, const QString& cliente) {
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT CONDICOES, VALIDADE, [PRAZO ENTREGA], garantia FROM [orcamentos topicos] "
                                               "WHERE [NUMERO DO CLIENTE] = ? ORDER BY [DATADE EMISSAO], ORCAMENTO"),
                                {cliente});
  if (rs.count() == 0) return std::nullopt;
  // The sort is ascending, so the wanted quote is the last row.
  rs.moveLast();
  std::array<QString, 4> c;
  // The array follows the SELECT's column order.
  for (int i = 0; i < 4; ++i) c[size_t(i)] = rs[i].isNull() ? QString() : rs[i].text();
  return c;
}

}  // namespace sales
