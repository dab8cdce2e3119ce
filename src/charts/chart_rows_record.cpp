#include "charts/chart_rows_record.h"

#include "common/dates.h"
#include "common/keys.h"
#include "platform/db/data_control.h"

namespace charts {

std::optional<Periodo> leperiodo(const QString& de, const QString& ate) {
  const std::optional<QDateTime> a = common::readDayMonthYear(de);
  const std::optional<QDateTime> b = common::readDayMonthYear(ate);
  if (de.trimmed().isEmpty() || ate.trimmed().isEmpty() || !a || !b) return std::nullopt;
  return Periodo{a->date(), b->date()};
}

void buscaconsumo(db::DataControl& grafico, const Periodo& p) {
  grafico.setConnectionKey(common::chave::BNC4);
  grafico.setRecordSource(QStringLiteral("SELECT p.[CODIGO PECA] AS Produto, SUM(p.QUANTIDADE) AS Quant "
                                         "FROM PECAS p INNER JOIN ORDEM o ON p.[CODIGO RETIRADA] = o.[NUMERO RETIRADA] "
                                         "WHERE o.[DATA ENTRADA] >= ? AND o.[DATA ENTRADA] <= ? "
                                         "GROUP BY p.[CODIGO PECA] ORDER BY p.[CODIGO PECA]"),
                          {QDateTime(p.de, QTime(0, 0)), QDateTime(p.ate, QTime(0, 0))});
  grafico.refresh();
}

void buscagastos(db::DataControl& grafico, bool vazios) {
  grafico.setConnectionKey(common::chave::BNC3);
  const QString todos = QStringLiteral(
      "SELECT [PRIMEIRO NIVEL], NIVEL, HISTORICO, [CENTRO DE CUSTO], VALOR, ORIGEM FROM [GASTOS POR CUSTO]");
  if (vazios)
    grafico.setRecordSource(todos + QStringLiteral(" WHERE [PRIMEIRO NIVEL] = ?"), {QString()});
  else
    grafico.setRecordSource(todos);
  grafico.refresh();
}

}  // namespace charts
