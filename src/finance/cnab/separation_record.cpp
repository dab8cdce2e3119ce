/*
 * Marks receivables as separated with a single UPDATE, whose conditions and bound values grow side
 * by side. separaporfaixa chooses between a range of codes and a bank with an optional period, and
 * the same test serves callers that must know which applies. The company filter closes the
 * statement in both cases.
 */
#include "finance/cnab/separation_record.h"

#include <QDateTime>

#include "platform/db/connection.h"

namespace finance {

bool separaporfaixa(const PedidoSeparacao& p) { return !p.inicial.isEmpty() && !p.final_.isEmpty(); }

qint64 separacontas(const db::Connection& bnc, const PedidoSeparacao& p, const db::SqlCondition& filtro) {
  QString sql = QStringLiteral("UPDATE [CONTAS A RECEBER] SET SEPARADO = ? WHERE ");
  // This first value feeds SET SEPARADO = ?, so it must stay ahead of those of the WHERE clause.
  db::Params params{true};
  if (separaporfaixa(p)) {
    sql += QStringLiteral("CODIGO >= ? AND CODIGO <= ?");
    params << p.inicial << p.final_;
  } else {
    // Without a bank the function leaves before any SQL runs, so an empty choice cannot reach
    // other receivables.
    if (p.banco.isEmpty()) return 0;
    // A receivable never marked holds no value: it is not separated either.
    sql += QStringLiteral("(SEPARADO = ? OR SEPARADO IS NULL) AND [NUMERO DO BANCO] = ?");
    params << false << p.banco;
    if (p.de && p.ate) {
      const QString coluna = p.pelovencimento ? QStringLiteral("[DATA VENCIMENTO]") : QStringLiteral("[DATA EMISSAO]");
      sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(coluna);
      params << QDateTime(*p.de, QTime(0, 0)) << QDateTime(*p.ate, QTime(0, 0));
    }
  }
  // The filter's text follows the last condition directly, so it has to bring its own leading AND.
  return bnc.execute(sql + filtro.sql, params + filtro.params);
}

}  // namespace finance
