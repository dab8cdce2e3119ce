/*
 * Turns texts and amounts into columns of a set width and replaces symbols in typed texts. Two
 * character tables, built on first use and only read afterwards, drive a shared replacement pass;
 * the column width is applied after it, because a replacement can lengthen or shorten the text.
 * Numbers go another way: a removal list strips the punctuation, then zeros fill the column or the
 * overflow rule decides. No result of one call influences the next.
 */
#include "common/fixed_fields.h"

#include <QHash>
#include <array>

#include "common/dates.h"
#include "platform/numbered_error.h"

namespace common {
namespace {

// What each character the table changes becomes; the ASCII ones also
// marked, so that the others are passed over without a look-up.
struct Table {
  QHash<char16_t, QString> trocas;
  std::array<bool, 128> ascii{};

  // A null pointer means the character stays; a pointer to an empty text means it is removed, so
  // callers must test the pointer and not the text.
  const QString* troca(char16_t c) const {
    if (c < 128 && !ascii[c]) return nullptr;
    const auto it = trocas.constFind(c);
    return it == trocas.constEnd() ? nullptr : &*it;
  }
};

void add(Table& t, const char16_t* chars, const QString& replacement) {
  // The list ends at its zero character. A character listed twice takes the replacement added
  // last.
  for (const char16_t* c = chars; *c; ++c) {
    t.trocas.insert(*c, replacement);
    if (*c < 128) t.ascii[*c] = true;
  }
}

// Alphanumeric mapping of formatacampoalfa.
const Table& alphaTable() {
  static const Table t = [] {
    Table m;
    add(m, u"ÀÁÂÃÄÅÆàáâãäåæ", QStringLiteral("A"));
    add(m, u"Çç", QStringLiteral("C"));
    add(m, u"ÈÉÊËèéêë", QStringLiteral("E"));
    add(m, u"ÌÍÎÏìíîï", QStringLiteral("I"));
    add(m, u"Ðð", QStringLiteral("D"));
    add(m, u"Ññ", QStringLiteral("N"));
    add(m, u"ÒÓÔÕÖØòóôõöø", QStringLiteral("O"));
    add(m, u"ÙÚÛÜùúûü", QStringLiteral("U"));
    add(m, u"ÝÞßýþÿ", QStringLiteral("Y"));
    add(m, u"º°", QStringLiteral("O"));
    add(m, u"ª", QStringLiteral("a"));
    add(m, u"©", QStringLiteral("c"));
    add(m, u"¹", QStringLiteral("1"));
    add(m, u"²", QStringLiteral("2"));
    add(m, u"³", QStringLiteral("3"));
    // One character becomes three here, so "½ kg" grows from 4 to 6 characters before any padding.
    add(m, u"½", QStringLiteral("1/2"));
    add(m, u"¼", QStringLiteral("1/4"));
    add(m, u"¾", QStringLiteral("3/4"));
    add(m, u"'!£", QString());
    add(m, u"@#\"´`%¨&*()_+=~^{}", QStringLiteral(" "));
    return m;
  }();
  return t;
}

// Symbol table of trocasimbolos.
const Table& symbolTable() {
  static const Table t = [] {
    Table m;
    add(m, u"º°", QStringLiteral("O"));
    add(m, u"²", QStringLiteral("2"));
    add(m, u"³", QStringLiteral("3"));
    add(m, u"¹", QStringLiteral("1"));
    add(m, u"½", QStringLiteral("1/2"));
    add(m, u"¼", QStringLiteral("1/4"));
    add(m, u"¾", QStringLiteral("3/4"));
    add(m, u"©", QStringLiteral("c"));
    add(m, u"£!", QString());
    add(m, u"'\"", QStringLiteral(" "));
    return m;
  }();
  return t;
}

QString mapped(const QString& text, const Table& table) {
  // Most texts hold nothing to change: they are given back as they are.
  qsizetype i = 0;
  while (i < text.size() && !table.troca(text[i].unicode())) ++i;
  if (i == text.size()) return text;
  QString out;
  // Only a first guess at the size: fractions can make the text grow past it.
  out.reserve(text.size());
  out.append(text.constData(), i);
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (const QString* t = table.troca(c.unicode()))
      out += *t;
    else
      out += c;
  }
  return out;
}

// The numeric removal set, in its order.
constexpr char16_t numericRemoval[] = u"¨ _%&+!@#$*{}´`[]^~-,./()?:;><";

// Trims spaces only: tabs and line ends stay.
QString trimSpaces(const QString& s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
  while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}

// Width 0 gives an empty text. A negative width must not get here, as left() would then return the
// whole text uncut.
QString padRight(const QString& s, int width) {
  if (s.size() < width) return s + QString(width - s.size(), QLatin1Char(' '));
  return s.left(width);
}

}  // namespace

FieldOverflow::FieldOverflow(const QString& digits, int width)
    : std::runtime_error(QStringLiteral("O valor %1 não cabe num campo de %2 dígitos").arg(digits).arg(width).toStdString()),
      digits_(digits),
      width_(width) {}

QString formatacampoalfa(const QString& text, int width) {
  if (text.isEmpty()) return QString(qMax(0, width), QLatin1Char(' '));
  const QString m = mapped(text, alphaTable());
  if (width <= 0) return m;
  return padRight(m, width);
}

QString formatacamponumero(const QString& text, int width, Overflow overflow) {
  if (width < 0) width = 0;
  QString suffix;
  if (width > 0) {
    // The decimals are counted before the comma is stripped, since afterwards "12,5" and "125"
    // look alike. At width 10, "1.234,5" gets the suffix "0", becomes "123450" and ends as
    // "0000123450".
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
      suffix = QStringLiteral("00");
    else if (text.size() - comma - 1 == 1)
      suffix = QStringLiteral("0");
  }
  if (trimSpaces(text).isEmpty()) return QString();

  QString digits = text;
  // Made at compile time: a sign past U+00FF added to the list stops the build.
  static constexpr std::array<bool, 256> removed = [] {
    std::array<bool, 256> r{};
    for (const char16_t* c = numericRemoval; *c; ++c) r[*c] = true;
    return r;
  }();
  digits.removeIf([](QChar c) { return c.unicode() < 256 && removed[c.unicode()]; });
  // Tested before the suffix is added; otherwise a lone "-" would come out as a field of zeros, a
  // value nobody typed.
  if (trimSpaces(digits).isEmpty()) return QString();

  if (width != 14) digits += suffix;
  if (width == 0) return digits;
  // Only leading zeros may be given up: at width 5, "000123,45" becomes "00012345" and then
  // "12345", while "1.234,57" keeps six significant digits and throws.
  if (digits.size() > width && overflow == Overflow::Refuse) {
    QString significant = digits;
    while (significant.size() > width && significant.startsWith(QLatin1Char('0'))) significant.remove(0, 1);
    if (significant.size() > width) throw FieldOverflow(digits, width);
    digits = significant;
  }
  if (digits.size() < width) return QString(width - digits.size(), QLatin1Char('0')) + digits;
  return digits.left(width);
}

// The formatted text has both decimals, so no suffix is added: "1.234,57" at width 8 gives
// "00123457".
QString formatacamponumero(db::Money value, int width, Overflow overflow) {
  return formatacamponumero(value.format(), width, overflow);
}

QString formatacampotexto(const QString& text, int width) {
  if (text.isEmpty()) return QString();
  QString kept;
  kept.reserve(text.size());
  for (QChar c : text)
    if (c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('/')) kept += c;
  // Trimmed after the signs are dropped, because a dropped sign can expose a space: "- 12" first
  // becomes " 12".
  return padRight(trimSpaces(kept), qMax(0, width));
}

QString formatadataarquivo(const QString& text) {
  // The length test comes first, so a short text gives the marker text and only a longer one can
  // throw.
  if (text.size() < 10) return QStringLiteral("Data Inv");
  const auto date = readDayMonthYear(text);
  if (!date) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
  return date->date().toString(QStringLiteral("yyyyMMdd"));
}

QString trocasimbolos(const QString& text, int /*width*/) {
  if (text.isEmpty()) return QString();
  return mapped(text, symbolTable());
}

}  // namespace common
