#include "fiscal/nfse/conversao_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace fiscal {

std::optional<QString> provedordomunicipio(const db::Connection& bnc, const QString& municipio) {
  bool numero = false;
  const qlonglong codigo = municipio.trimmed().toLongLong(&numero);
  if (!numero) return std::nullopt;
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT webservices FROM webservices WHERE municipio = ? LIMIT 1"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].text();
}

QString municipiodoleiaute(const QString& cidade) {
  if (cidade == QLatin1String("4314902")) return QStringLiteral("3106200");
  if (cidade == QLatin1String("3303500")) return QStringLiteral("3301900");
  return cidade;
}

}  // namespace fiscal
