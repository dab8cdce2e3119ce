/*
 * Fills the staging table mestre2.eventos with the slice of the audit log that one report asks
 * for. registerProcedures puts two procedures in the registry under mestre5, and both run the same
 * routine, copia, which empties the table and then copies one user's rows of a period into it. The
 * two differ only in a fourth parameter, the opening text of the action. The staging table is
 * shared state: each call replaces what the previous one left there, so the rows have to be read
 * before the next call.
 */
#include "security/procedures.h"

#include <QDateTime>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"

namespace security {
namespace {

using db::ColumnType;

// Stages one user's audit rows of the period, the whole last day included;
// with an action, only the rows whose text opens with it.
void copia(db::ProcedureCall& call, bool poracao) {
  // Both statements run on the call's own connection, which has to reach the log (eventos, without
  // a prefix) and the staging table (with the prefix mestre2).
  const db::Connection& c = call.connection();
  const QDateTime de(call[1].toDate(), QTime(0, 0));
  // The period is half open: the end is midnight after the last day, compared with <. For a last
  // day of 10 March, ate is 11 March 00:00, so a row of 10 March 23:59:59 is in and one of 11
  // March 00:00 is out. Any time of day in the two arguments is dropped by toDate().
  const QDateTime ate(call[2].toDate().addDays(1), QTime(0, 0));
  // Without this the rows of the previous report would stay and be mixed with the new ones. It
  // also runs when the new selection finds nothing, which leaves the table empty.
  c.execute(QStringLiteral("DELETE FROM mestre2.eventos"));
  QString sql = QStringLiteral(
      "INSERT INTO mestre2.eventos (data, usuario, acao, formulario, [com senha]) "
      "SELECT data, usuario, acao, formulario, [com senha] FROM eventos WHERE usuario = ? AND data >= ? AND data < ?");
  // The values are bound by position, so they stand in the order of the question marks: user,
  // start, end. The optional condition is added at the end of both the text and the list, which
  // keeps the two in step.
  db::Params valores{call.value(0), de, ate};
  if (poracao) {
    // Position 1 means the action begins with the text: searching "Alterar" in "Tentou Alterar"
    // gives 8, so that row is left out. Unlike a LIKE pattern, a % or _ in the argument stands for
    // itself.
    sql += QStringLiteral(" AND CHARINDEX(?, acao) = 1");
    valores << call.value(3);
  }
  c.execute(sql, valores);
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  const QString mestre5 = QStringLiteral("mestre5");
  // The order here is the order copia reads by index: 0 the user, 1 the first day, 2 the last day.
  // A parameter put in between would shift those indexes.
  const std::vector<db::ProcedureParam> periodo{{QStringLiteral("@usuario"), ColumnType::Text, 50},
                                                {QStringLiteral("@datainicial"), ColumnType::DateTime},
                                                {QStringLiteral("@datafinal"), ColumnType::DateTime}};
  // The second procedure takes the same three parameters and adds the action behind them, at index
  // 3, so the shared indexes stay valid.
  std::vector<db::ProcedureParam> comacao = periodo;
  comacao.emplace_back(QStringLiteral("@acao"), ColumnType::Text, 50);
  // The flag has to agree with the parameter list: true makes copia read value 3, which only the
  // list comacao declares.
  r.add(mestre5, QStringLiteral("copyeventos"), periodo, [](db::ProcedureCall& call) { copia(call, false); });
  r.add(mestre5, QStringLiteral("copyeventos1"), comacao, [](db::ProcedureCall& call) { copia(call, true); });
}

}  // namespace security
