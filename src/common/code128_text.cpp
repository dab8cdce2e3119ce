/*
 * Encodes a text as Code 128 font characters, switching between set B and the denser set C as
 * digit runs allow, then appends the check symbol and the stop. The check sum is taken from the
 * finished output, so start and switch symbols count in it too.
 */
#include "common/code128_text.h"

namespace common {
namespace {

constexpr int startB = 209;
constexpr int startC = 210;
constexpr int switchToC = 204;
constexpr int switchToB = 205;
constexpr int stop = 211;

QChar symbol(int value) { return QChar(value < 95 ? value + 32 : value + 105); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool digitsAt(const QString& t, qsizetype from, qsizetype count) {
  if (from + count > t.size()) return false;
  for (qsizetype i = from; i < from + count; ++i)
    if (!isDigit(t.at(i))) return false;
  return true;
}

}  // namespace

QString geracodigo128(const QString& text) {
  if (text.isEmpty()) return QString();
  for (QChar c : text) {
    const int code = c.unicode();
    if ((code < 32 || code > 126) && code != 203) return QString();
  }

  QString out;
  bool setC = false;
  qsizetype pos = 0;  // 0-based position of the next character
  const qsizetype len = text.size();
  while (pos < len) {
    if (!setC) {
      // A switch costs a symbol, so a run inside the text needs six digits, while four suffice at
      // the start or as the last four characters.
      const qsizetype run = (pos == 0 || pos + 4 == len) ? 4 : 6;
      if (digitsAt(text, pos, run)) {
        out += QChar(pos == 0 ? startC : switchToC);
        setC = true;
      } else if (pos == 0) {
        out += QChar(startB);
      }
    }
    if (setC) {
      if (digitsAt(text, pos, 2)) {
        out += symbol(text.mid(pos, 2).toInt());
        pos += 2;
        continue;
      }
      // An odd digit or a non-digit cannot form a pair, so "12345" becomes 12, 34, a switch to B
      // and "5".
      out += QChar(switchToB);
      setC = false;
    }
    // In set B the font character of a printable symbol is the character itself.
    out += text.at(pos);
    ++pos;
  }

  // The start value plus each later symbol's value times its position.
  int sum = 0;
  // For "123456" the sum is 105 + 1*12 + 2*34 + 3*56 = 353, and 353 % 103 gives check value 44.
  for (qsizetype p = 0; p < out.size(); ++p) {
    const int code = out.at(p).unicode();
    const int value = code < 127 ? code - 32 : code - 105;
    const int weight = p == 0 ? 1 : int(p % 103);
    sum = (sum + weight * value) % 103;
  }
  out += symbol(sum);
  out += QChar(stop);
  return out;
}

}  // namespace common
