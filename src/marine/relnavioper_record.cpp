/*
 * Turns typed dates into period bounds and uses them to stage relnavioper, the table behind the
 * period reports. The two texts become days, then a Periodo, then query parameters, with an
 * unreadable date carried along as an invalid value instead of raising an error. The procedures of
 * the services report share the same bounds, and limpacopiasnavios empties the ship and liferaft
 * copies they add to.
 */
#include "marine/relnavioper_record.h"

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace marine {
namespace {

// The checklist's flag of each kind; never typed by the user.
QString flag(TipoServico t) {
  // The name is spliced into the SQL text, since a column cannot be a bound parameter; Locacoes,
  // for one, gives l.[locacao] = TRUE.
  switch (t) {
    case TipoServico::Efetivadas:
      return QStringLiteral("efetivado");
    case TipoServico::Condenadas:
      return QStringLiteral("CONDENADA");
    case TipoServico::Emprestimos:
      return QStringLiteral("emprestimo");
    case TipoServico::Locacoes:
      return QStringLiteral("locacao");
  }
  return {};
}

// The day of a typed date; invalid when the text is no date.
QDate dia(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  // A blank text counts as no date whatever the reader makes of it.
  if (!d || texto.trimmed().isEmpty()) return {};
  return d->date();
}

// An invalid bound is bound as NULL; a comparison with NULL is never true, so the query selects no
// row.
QVariant limite(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace

Periodo periodo(const QDate& inicio, const QDate& fim) { return {QDateTime(inicio, QTime(0, 0)), QDateTime(fim, QTime(23, 59))}; }

Periodo periodo(const QString& inicio, const QString& fim) { return periodo(dia(inicio), dia(fim)); }

int preparanavioper(const db::Connection& bnc3, const db::Connection& bnc5, TipoServico tipo, const QString& inicio,
                    const QString& fim) {
  const Periodo p = periodo(inicio, fim);
  db::Transaction tx(bnc5.database());
  // Must come before the INSERT, which fills this same table through the other connection.
  bnc3.execute(QStringLiteral("DELETE FROM relnavioper"));
  // Runs on bnc5, where the joined tables are, so the target needs its mestre2 prefix. The two
  // column lists pair up by position and must change together. The inner joins drop a checklist
  // whose invoice, liferaft or ship is not found.
  const qint64 n = bnc5.execute(
      QStringLiteral(
          "INSERT INTO mestre2.relnavioper ([numero balsa], classe, modelo, capacidade, [DATA FABRICAÇÃO], MARCA, EQUIPAMENTO, "
          "BALSA, [DATA ATENDIMENTO], [NOME CLIENTE], emprestimo, locacao, cliente, [numero navio], navio, [porto de reg], "
          "armador, ID, [TOTAL GERAL], DATA) "
          "SELECT b.[numero balsa], b.classe, b.modelo, b.capacidade, b.[DATA FABRICAÇÃO], b.marca, b.EQUIPAMENTO, "
          "l.BALSA, l.[DATA ATENDIMENTO], l.[NOME CLIENTE], l.emprestimo, l.locacao, n.cliente, n.[numero navio], n.navio, "
          "n.[porto de reg], n.armador, t.ID, t.[TOTAL GERAL], t.DATA "
          "FROM [LISTA DE VERIFICAÇÃO] l "
          "INNER JOIN [TOPO INVOICE] t ON t.ID = l.[numero invoice] "
          "INNER JOIN [BALSAS DE CLIENTES] b ON b.[numero navio] = l.NAVIO AND b.[balsa numero] = l.BALSA "
          "INNER JOIN [NAVIOS DE CLIENTES] n ON n.[numero navio] = b.[numero navio] "
          "WHERE l.[DATA ATENDIMENTO] >= ? AND l.[DATA ATENDIMENTO] <= ? AND l.[%1] = TRUE")
          .arg(flag(tipo)),
      {limite(p.inicio), limite(p.fim)});
  tx.commit();
  return int(n);
}

void limpacopiasnavios(const db::Connection& bnc3) {
  db::Transaction tx(bnc3.database());
  // The names carry no catalog, so the connection decides which tables are emptied: given bnc5,
  // these statements would delete the registers themselves.
  bnc3.execute(QStringLiteral("DELETE FROM [BALSAS DE CLIENTES]"));
  bnc3.execute(QStringLiteral("DELETE FROM [NAVIOS DE CLIENTES]"));
  tx.commit();
}

}  // namespace marine
