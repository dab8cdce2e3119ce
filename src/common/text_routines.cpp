/*
 * Filters keys and reshapes typed text for form fields. Both case changes go through convertCase,
 * which maps one character to one character, so the length stays the same.
 */
#include "common/text_routines.h"

#include <QStringList>

#include "platform/win/windows1252.h"

namespace common {
namespace {

// Upper or lower case within the Windows-1252 code page: a letter whose
// other case is missing from the code page (µ) stays.
QString convertCase(const QString& text, bool upper) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const QChar converted = upper ? c.toUpper() : c.toLower();
    // A character already outside the code page is converted regardless; only one that would leave
    // it is kept.
    out += (converted != c && win::inWindows1252(c) && !win::inWindows1252(converted)) ? c : converted;
  }
  return out;
}

QString lowerWindows1252(const QString& text) { return convertCase(text, false); }

}  // namespace

QString upperWindows1252(const QString& text) { return convertCase(text, true); }

int filtranumero(int caractere) {
  switch (caractere) {
    case 13:
    case 8:
    case 44:
      return caractere;
    default:
      return (caractere >= 48 && caractere <= 57) ? caractere : 0;
  }
}

QString padronizatexto(QString& texto) {
  QString result = upperWindows1252(texto);
  result.remove(QChar(u'"'));
  result.remove(QChar(u'\''));
  result.remove(QChar(u'\u00B4'));
  // Stored before the trimming: "ab'c " leaves "ABC " in texto and returns "ABC".
  texto = result;
  qsizetype end = result.size();
  while (end > 0 && result.at(end - 1) == QLatin1Char(' ')) --end;
  return result.left(end);
}

QString capitalizapalavras(QString& texto) {
  QStringList palavras = texto.split(QLatin1Char(' '));
  for (QString& p : palavras) {
    // Empty pieces between double spaces pass unchanged, so the join restores the same spacing.
    if (p.size() > 1) p = p.left(1) + lowerWindows1252(p.mid(1));
  }
  texto = palavras.join(QLatin1Char(' '));
  return texto;
}

QString aplicamascara(const QString& texto, const QString& mascara) {
  QString out = mascara;
  qsizetype next = texto.size() - 1;
  // "1234" in "@@/@@@" gives " 1/234"; "12345" in "@@-@" fills "34-5" and the surplus "12" goes in
  // front, giving "1234-5".
  for (qsizetype i = out.size() - 1; i >= 0; --i) {
    if (out[i] != u'@') continue;
    out[i] = next >= 0 ? texto[next--] : QChar(u' ');
  }
  return next >= 0 ? texto.left(next + 1) + out : out;
}

}  // namespace common
