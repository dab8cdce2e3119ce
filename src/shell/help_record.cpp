/*
 * Writes and removes a user's rows in EXIBIR and DICAS. The two writers take the user's turn
 * inside a transaction before they look for a row, so that looking and adding count as one step
 * between stations.
 */
#include "shell/help_record.h"

#include <QVariant>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace shell {

void gravaajuda(const db::Connection& bnc2, const QString& usuario, bool ativa) {
  db::Transaction tx(bnc2.database());
  // The user's turn: a station adding the same row waits, then finds it.
  db::takeKeyTurn(bnc2, QStringLiteral("EXIBIR"), {usuario});
  const QVariant chave =
      bnc2.scalar(QStringLiteral("SELECT [__chave] FROM EXIBIR WHERE usuario = ? ORDER BY [__chave] LIMIT 1"), {usuario});
  // A null key means the user has no row yet; otherwise only the row with the lowest key changes.
  if (db::isNull(chave))
    bnc2.execute(QStringLiteral("INSERT INTO EXIBIR (exibir, usuario) VALUES (?, ?)"), {ativa, usuario});
  else
    bnc2.execute(QStringLiteral("UPDATE EXIBIR SET exibir = ? WHERE [__chave] = ?"), {ativa, chave});
  tx.commit();
}

void marcasemdicas(const db::Connection& bnc2, const QString& usuario) {
  db::Transaction tx(bnc2.database());
  db::takeKeyTurn(bnc2, QStringLiteral("DICAS"), {usuario});
  if (bnc2.scalar(QStringLiteral("SELECT COUNT(*) FROM DICAS WHERE CHARINDEX(?, dica) > 0"), {usuario}).toInt() == 0)
    bnc2.execute(QStringLiteral("INSERT INTO DICAS (dica, numero) VALUES (?, 0)"), {usuario});
  tx.commit();
}

bool tiramarcadedicas(const db::Connection& bnc2, const QString& usuario) {
  const QVariant chave = bnc2.scalar(
      QStringLiteral("SELECT [__chave] FROM DICAS WHERE CHARINDEX(?, dica) > 0 ORDER BY [__chave] LIMIT 1"), {usuario});
  if (db::isNull(chave)) return false;
  // Deleting by key removes one mark at most: with two, the second stays until another call.
  return bnc2.execute(QStringLiteral("DELETE FROM DICAS WHERE [__chave] = ?"), {chave}) == 1;
}

}  // namespace shell
