#include "workshop/exit_checklist_record.h"

#include <QDateTime>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace workshop {

std::optional<ItensConferidos> lechecklistsaida(const db::Connection& bnc4, const QString& ordem) {
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT * FROM CHECKLIST WHERE [ORDEM RETIRADA] = ? ORDER BY [__chave] LIMIT 1"), {ordem});
  if (rs.count() == 0) return std::nullopt;
  ItensConferidos itens{};
  for (size_t i = 0; i < itens.size(); ++i) itens[i] = rs[int(i) + 1].toBool();
  return itens;
}

void gravachecklistsaida(const db::Connection& bnc4, const QString& ordem, const ItensConferidos& itens) {
  db::Transaction tx(bnc4.database());
  db::lockUntilCommit(bnc4.database(), QStringLiteral("mestre3.checklist.") + ordem);
  db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT * FROM CHECKLIST WHERE [ORDEM RETIRADA] = ? ORDER BY [__chave] LIMIT 1"), {ordem});
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  rs.set(0, ordem);
  for (size_t i = 0; i < itens.size(); ++i) rs.set(int(i) + 1, itens[i]);
  rs.update();
  tx.commit();
}

bool temavisoorcamento(const db::Connection& bnc7, const QString& ordem) {
  return bnc7.query(QStringLiteral("SELECT orcamento FROM [FATURAR ESTES] WHERE tipo = 1 AND orcamento = ? LIMIT 1"), {ordem})
             .count() > 0;
}

void gravaavisoorcamento(const db::Connection& bnc7, const QString& ordem, const QString& usuario, const QDate& hoje) {
  db::Transaction tx(bnc7.database());
  db::lockUntilCommit(bnc7.database(), QStringLiteral("orcamentos.faturar estes.") + ordem);
  db::RecordSet rs = bnc7.query(
      QStringLiteral("SELECT * FROM [FATURAR ESTES] WHERE tipo = 1 AND orcamento = ? ORDER BY [__chave] LIMIT 1"), {ordem});
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  rs.set(QStringLiteral("orcamento"), ordem);
  rs.set(QStringLiteral("faturado"), false);
  rs.set(QStringLiteral("dataaviso"), QDateTime(hoje, QTime(0, 0)));
  rs.set(QStringLiteral("tipo"), 1);
  rs.set(QStringLiteral("avisado por"), usuario);
  rs.set(QStringLiteral("cliente"), ordem.left(5));
  rs.update();
  tx.commit();
}

}  // namespace workshop
