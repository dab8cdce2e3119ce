/*
 * Counts one salesperson's orders per date on the central server, zero totals apart from positive
 * ones, and carries the result into a local report table. calculaestatistica returns the rows it
 * reads back, and copiaestatistica takes that vector to replace the local rows. The two databases
 * meet only through the vector, and each is written in its own transaction.
 */
#include "remote/web_stats_record.h"

#include <map>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "registers/trelvix_client.h"

namespace remote {

std::vector<LinhaEstatistica> calculaestatistica(const db::Connection& central, const QString& cnpjempresa,
                                                 const QString& consultor, const QDate& inicio, const QDate& fim) {
  const QString empresa = registers::chavetrelvix(cnpjempresa);
  db::Transaction tx(central.database());
  // The company's turn: a station rebuilding its rows meanwhile is waited
  // for, and its rows then replaced.
  db::takeKeyTurn(central, QStringLiteral("estatistica"), {empresa});
  // Clears the company's rows whichever salesperson they were worked out for, so a new calculation
  // replaces the previous salesperson's result too.
  central.execute(QStringLiteral("DELETE FROM quilmar1.estatistica WHERE empresa = ?"), {empresa});

  // Per order date, the zero totals and the positive ones.
  struct Grupo {
    int zeros = 0;
    int positivos = 0;
    db::Money soma;
  };
  std::map<QDateTime, Grupo> grupos;
  db::RecordSet pedidos = central.query(
      QStringLiteral("SELECT Data, TotalLiquido FROM quilmar1.pedidostrelvix WHERE empresa = ? AND consultor = ? "
                     "AND Data >= ? AND Data <= ? AND TotalLiquido >= 0"),
      {empresa, consultor, QDateTime(inicio, QTime(0, 0)), QDateTime(fim, QTime(0, 0))});
  for (; !pedidos.eof(); pedidos.moveNext()) {
    if (pedidos[0].isNull() || pedidos[1].isNull()) continue;
    Grupo& g = grupos[pedidos[0].toDateTime()];
    const db::Money total = db::toMoney(pedidos.value(1));
    // The query lets no negative total through, so a total that is not zero here is positive.
    if (total == db::Money()) {
      ++g.zeros;
    } else {
      ++g.positivos;
      g.soma += total;
    }
  }
  const QString insere = QStringLiteral(
      "INSERT INTO quilmar1.estatistica (data, consultor, Quantidade, empresa, media) VALUES (?, ?, ?, ?, ?)");
  // Totals of 0, 0, 100 and 300 under one date give two rows: quantity 2 with average 0, and
  // quantity 2 with average 400 / 2 = 200. A kind without orders gets no row, which also keeps the
  // division away from a zero count.
  for (const auto& [data, g] : grupos) {
    if (g.zeros > 0) central.execute(insere, {data, consultor, g.zeros, empresa, QVariant::fromValue(db::Money())});
    if (g.positivos > 0)
      central.execute(insere, {data, consultor, g.positivos, empresa, QVariant::fromValue(g.soma / double(g.positivos))});
  }

  std::vector<LinhaEstatistica> linhas;
  // The company filter is enough, since the delete above left only rows inserted here. Ascending
  // media puts a date's zero row before its average.
  db::RecordSet r = central.query(
      QStringLiteral("SELECT data, consultor, Quantidade, media FROM quilmar1.estatistica WHERE empresa = ? "
                     "ORDER BY data DESC, media"),
      {empresa});
  for (; !r.eof(); r.moveNext())
    linhas.push_back({r[0].toDateTime().date(), r[1].text(), int(db::toInteger(r.value(2))), db::toMoney(r.value(3))});
  tx.commit();
  return linhas;
}

// The delete has no company filter, so an empty vector leaves the whole local table empty.
void copiaestatistica(const db::Connection& bnc7, const std::vector<LinhaEstatistica>& linhas) {
  db::Transaction tx(bnc7.database());
  bnc7.execute(QStringLiteral("DELETE FROM estatistica"));
  for (const LinhaEstatistica& l : linhas)
    bnc7.execute(QStringLiteral("INSERT INTO estatistica (data, consultor, media, quantidade) VALUES (?, ?, ?, ?)"),
                 {QDateTime(l.data, QTime(0, 0)), l.consultor, QVariant::fromValue(l.media), l.quantidade});
  tx.commit();
}

QString formulaperiodo(const QString& inicio, const QString& fim) {
  return QStringLiteral("PERI =") +
         report::textLiteral(QStringLiteral("Período Inicial.: ") + inicio + QStringLiteral(" até ..: ") + fim);
}

}  // namespace remote
