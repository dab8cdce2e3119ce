/*
 * Works out the year of a new quote from the last one on file, and proposes the number of a
 * client's next withdrawal order by reading the counter inside a transaction that is rolled back.
 */
#include "registers/history_actions_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"

namespace registers {
namespace {

// 2007 gives "07". The fixed width lets anodoorcamento compare years as texts.
QString doisdigitos(int ano) { return QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0')); }

}  // namespace

AnoOrcamento anodoorcamento(const QVariant& ultimoano, const QDate& hoje, bool topico) {
  const QString atual = doisdigitos(hoje.year());
  if (db::isNull(ultimoano)) return {topico ? QStringLiteral("0") : atual, false};
  const QString ultimo = db::toText(ultimoano);
  // With today in 2025, a stored "24" gives "25" and a restart, while "26" is kept. A topic
  // quote's "0" also sorts below "25" and restarts.
  if (ultimo < atual) return {atual, true};
  return {ultimo, false};
}

NovaOrdem novaordem(const db::Connection& bnc, const QString& cliente, const QDate& hoje) {
  const db::Connection& bnc4 = bnc.owner().get(common::chave::BNC4);
  if (db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [CODIGO CLIENTE] = ?"), {cliente})) == 0)
    return {};
  // Read, not taken: the order's save takes the number for good.
  db::Transaction leitura(bnc.database());
  const std::optional<QString> numero = proximolivre(bnc, cliente, hoje);
  leitura.rollback();
  if (!numero) return {NovaOrdem::Situacao::Esgotada, {}};
  return {NovaOrdem::Situacao::Numerada, *numero};
}

}  // namespace registers
