/*
 * Finds values in a reply by searching for an exact <tag>, with no XML parsing, and rearranges a
 * stamp by fixed character positions; nothing here checks that the text is a real date.
 */
#include "fiscal/nfe/retornos.h"

namespace fiscal {

std::optional<QString> textodatag(const QString& texto, const QString& tag) {
  const QString abre = u'<' + tag + u'>';
  const qsizetype i = texto.indexOf(abre);
  if (i < 0) return std::nullopt;
  const qsizetype inicio = i + abre.size();
  const qsizetype fim = texto.indexOf(QStringLiteral("</") + tag + u'>', inicio);
  if (fim < 0) return std::nullopt;
  return texto.mid(inicio, fim - inicio);
}

QString depoisdatag(const QString& texto, const QString& tag, int n) {
  const QString abre = u'<' + tag + u'>';
  const qsizetype i = texto.indexOf(abre);
  return i < 0 ? QString() : texto.mid(i + abre.size(), n);
}

QString reescrevecarimbo(const QString& carimbo, Carimbo forma) {
  QString c = carimbo;
  // The replacement is one for one, so the positions below still hold: "2024-03-05T10:20:30-03:00"
  // ends as "05/03/2024 10:20:30".
  if (forma == Carimbo::SemFuso) c = c.left(19).replace(u'T', u' ').trimmed();
  const QString data = c.mid(8, 2) + u'/' + c.mid(5, 2) + u'/' + c.left(4);
  switch (forma) {
    case Carimbo::ComFuso: {
      const qsizetype t = c.indexOf(u'T');
      // Without a "T" the whole stamp follows the date.
      return data + u' ' + (t < 0 ? c : c.mid(t + 1));
    }
    case Carimbo::SemFuso:
      return data + u' ' + c.mid(11, 8);
    case Carimbo::DoDecimoSegundo:
      return data + u' ' + c.mid(11);
  }
  return data;
}

}  // namespace fiscal
