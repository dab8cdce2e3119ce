#include "platform/report/formula_literal.h"

namespace report {

QString textLiteral(const QString& text) { return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\''; }

}  // namespace report
