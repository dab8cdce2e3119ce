/*
 * Turns texts and days into formula source by quoting and zero-padding, with dateLiteral wrapping
 * what dateArguments returns.
 */
#include "platform/report/formula_literal.h"

namespace report {

QString textLiteral(const QString& text) { return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\''; }

QString dateArguments(const QDate& day) {
  if (!day.isValid()) return {};
  return QStringLiteral("%1,%2,%3")
      .arg(day.year(), 4, 10, QLatin1Char('0'))
      .arg(day.month(), 2, 10, QLatin1Char('0'))
      .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// An invalid day gives Date(), with nothing between the parentheses.
QString dateLiteral(const QDate& day) { return QStringLiteral("Date(") + dateArguments(day) + u')'; }

}  // namespace report
