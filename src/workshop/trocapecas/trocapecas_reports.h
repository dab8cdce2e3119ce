#pragma once
// The replacement form's reports: the formulas its prints hand the report
// request.

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace workshop {

// "{ORDEM.DATA FINALIZACAO} >= Date(..) and {ORDEM.DATA FINALIZACAO} <= Date(..)".
QString formulaselos(const QDate& inicio, const QDate& fim);
// The production summary's period line: peri = 'de .: <start> até ..: <end>'.
QString formulaperiodo(const QString& inicio, const QString& fim);
// The parts of one valve batch.
QString formulalotevalvula(const QString& lote);

}  // namespace workshop
