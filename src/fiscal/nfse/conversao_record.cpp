/*
 * Reads a municipality's provider from the register and maps a city code to the one whose layout
 * it converts by.
 */
#include "fiscal/nfse/conversao_record.h"

#include "fiscal/nfse/consulta_record.h"

namespace fiscal {

std::optional<QString> provedordomunicipio(const db::Connection& bnc, const QString& municipio) {
  bool numero = false;
  const qlonglong codigo = municipio.trimmed().toLongLong(&numero);
  if (!numero) return std::nullopt;
  const std::optional<std::optional<QString>> provedor = provedordacidade(bnc, codigo);
  if (!provedor) return std::nullopt;
  // The outer optional stands for the row and the inner one for its column, so a row without a
  // value gives an empty text, not nothing.
  return provedor->value_or(QString());
}

QString municipiodoleiaute(const QString& cidade) {
  if (cidade == QLatin1String("4314902")) return QStringLiteral("3106200");
  if (cidade == QLatin1String("3303500")) return QStringLiteral("3301900");
  return cidade;
}

}  // namespace fiscal
