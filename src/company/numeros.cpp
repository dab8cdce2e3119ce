/*
 * Converts between doubles and text under two conventions: numerolocal and textomoeda go through
 * the Brazilian locale, while numeroinicial reads a decimal point and textolocal formats with one,
 * swapping it for a comma last.
 */
#include "company/numeros.h"

#include <QLocale>
#include <cmath>

namespace company {
namespace {

const QLocale& local() {
  static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
  return l;
}

}  // namespace

std::optional<double> numerolocal(const QString& texto) {
  QString t = texto.trimmed();
  bool negativo = false;
  if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
    negativo = true;
    // "(1.234,5)" becomes "1.234,5" and returns -1234.5; "()" is left empty and gives nullopt.
    t = t.mid(1, t.size() - 2).trimmed();
  }
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = local().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return negativo ? -v : v;
}

QString textolocal(double valor) {
  // Ten decimals hide the binary remainders of sums such as 100 + 0.1.
  QString s = QString::number(valor, 'f', 10);
  // Zeros are cut only after a point, so 5000 keeps its own: "5000.0000000000" becomes "5000." and
  // then "5000".
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  // A tiny negative such as -1e-12 is trimmed to "-0".
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  s.replace(u'.', u',');
  return s;
}

QString textomoeda(double valor) {
  const QString s = local().toString(std::fabs(valor), 'f', 2);
  // -0.001 rounds to "0,00" and gets no parentheses.
  return valor < 0 && s != QLatin1String("0,00") ? u'(' + s + u')' : s;
}

double numeroinicial(const QString& texto) {
  QString n;
  int i = 0;
  while (i < texto.size() && (texto[i] == u' ' || texto[i] == u'\t')) ++i;
  if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) n += texto[i++];
  bool ponto = false;
  for (; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c.isDigit() && c.unicode() < 128)
      n += c;
    else if (c == u'.' && !ponto) {
      ponto = true;
      n += c;
    } else {
      // A second point also stops the scan: "12.5.3" gives 12.5.
      break;
    }
  }
  bool ok = false;
  const double v = n.toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace company
