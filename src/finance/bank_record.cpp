#include "finance/bank_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace finance {

QStringList codigosbancos(const db::Connection& bnc1, const db::SqlCondition& filtro) {
  db::RecordSet rs = bnc1.query(QStringLiteral("SELECT [CODIGO BANCO] FROM BANCOS WHERE 1 = 1") + filtro.sql, filtro.params);
  QStringList codigos;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].isNull()) codigos << rs[0].text();
  return codigos;
}

std::optional<Banco> lebanco(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro) {
  const db::RecordSet rs = bnc1.query(QStringLiteral("SELECT [CODIGO BANCO], abreviatura, GERENTE, telefone, fax, EMAIL, "
                                                     "[NUMERO DA CONTA], [NUMERO DA CONTA2] FROM BANCOS "
                                                     "WHERE [CODIGO BANCO] = ?") +
                                          filtro.sql + QStringLiteral(" LIMIT 1"),
                                      db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  return Banco{rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text(),
               rs[4].text(), rs[5].text(), rs[6].text(), rs[7].text()};
}

QString outraconta(const Banco& banco, const QString& conta) {
  if (banco.numeroconta.isEmpty()) return {};
  return banco.numeroconta != conta ? banco.numeroconta : banco.numeroconta2;
}

}  // namespace finance
