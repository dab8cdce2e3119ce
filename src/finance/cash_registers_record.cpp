#include "finance/cash_registers_record.h"

#include <QStringList>

#include "common/issuing_company.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/logged_user.h"

namespace finance {

ConsultaCaixas montasqlcaixas(const db::Connection& bnc) {
  const common::IssuingCompany& e = common::empresa();
  ConsultaCaixas c;
  c.filtrocnpj = e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
  const QString usuario = security::usuario().usuariologado;
  // The registers listed for the user, as numbers (a text that is none
  // names no register).
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT caixa FROM autorizados WHERE autorizado = ?"), {usuario});
  c.sql = QStringLiteral("SELECT codigo, descricao FROM caixas WHERE [data encerramento] IS NULL");
  if (rs.count() > 0) {
    QStringList marcas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      bool ok = false;
      const qint64 n = rs[0].text().trimmed().toLongLong(&ok);
      marcas << QStringLiteral("?");
      c.params << (ok ? QVariant(n) : QVariant(qint64(-1)));
    }
    c.sql += QStringLiteral(" AND codigo IN (%1)").arg(marcas.join(QStringLiteral(", ")));
  }
  c.sql += c.filtrocnpj.sql + QStringLiteral(" ORDER BY codigo");
  c.params += c.filtrocnpj.params;
  return c;
}

QStringList listacaixas(const db::Connection& bnc) {
  const ConsultaCaixas c = montasqlcaixas(bnc);
  const db::RecordSet rs = bnc.query(c.sql, c.params);
  QStringList lista;
  for (int i = 0; i < rs.count(); ++i) lista << db::toText(rs.valueAt(i, 0)) + QLatin1Char('-') + db::toText(rs.valueAt(i, 1));
  return lista;
}

}  // namespace finance
