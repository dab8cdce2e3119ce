/*
 * Converts between Windows-1252 bytes and QString, one byte for each UTF-16 unit. Outside 0x80 to
 * 0x9F both sides share the same number, so only that range goes through High, indexed by byte
 * when decoding and searched by character when encoding.
 */
#include "platform/win/windows1252.h"

namespace win {
namespace {

// Bytes 0x80 to 0x9F; the five the code page leaves undefined map to the
// control characters of the same number, as Windows does.
constexpr char16_t High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString fromWindows1252(const QByteArray& bytes) {
  QString s(bytes.size(), Qt::Uninitialized);
  QChar* out = s.data();
  for (char b : bytes) {
    // Where char is signed, 0xE7 would be negative without this cast and miss the comparisons.
    const unsigned char c = static_cast<unsigned char>(b);
    *out++ = (c >= 0x80 && c <= 0x9F) ? QChar(High[c - 0x80]) : QChar(c);
  }
  return s;
}

QByteArray toWindows1252(const QString& text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char* out = bytes.data();
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      *out++ = char(u);
      continue;
    }
    char mapped = '?';
    for (int i = 0; i < 32; ++i)
      if (High[i] == u) mapped = char(0x80 + i);
    *out++ = mapped;
  }
  return bytes;
}

bool inWindows1252(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return true;
  for (char16_t h : High)
    if (h == u) return true;
  return false;
}

}  // namespace win
