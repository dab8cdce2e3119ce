/*
 * Converts between typed pt_BR text and double, trying the Brazilian reading first.
 */
#include "common/numbers.h"

#include <QLocale>
#include <cmath>

namespace common {

std::optional<double> numeroptbr(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  static const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
  bool ok = false;
  double v = pt.toDouble(t, &ok);
  // "1.234" never gets here: the point groups thousands and gives 1234. "30.5" is refused above
  // and gives 30.5 here.
  if (!ok && !t.contains(QLatin1Char(','))) v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString textoptbr(double valor) {
  if (valor == 0) return QStringLiteral("0");  // never "-0"
  QString s = QString::number(valor, 'g', 15);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s;
}

}  // namespace common
