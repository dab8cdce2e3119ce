#include "platform/report/code128.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "support/qt_print.h"

namespace {

// The symbol values of a whole barcode: start, data, the check symbol
// (start plus each symbol times its position, modulo 103) and stop.
QVector<int> barcode(int start, const QVector<int>& data) {
  QVector<int> v{start};
  int sum = start;
  for (int i = 0; i < data.size(); ++i) {
    v.append(data[i]);
    sum += (i + 1) * data[i];
  }
  v.append(sum % 103);
  v.append(106);
  return v;
}

QVector<int> setB(const QString& text) {
  QVector<int> data;
  for (QChar c : text) data.append(c.unicode() - 32);
  return barcode(104, data);
}

QVector<int> setC(const QString& digits) {
  QVector<int> data;
  for (int i = 0; i + 1 < digits.size(); i += 2) data.append(digits.mid(i, 2).toInt());
  return barcode(105, data);
}

// What zbarimg reads from the picture, or the empty text.
QString decode(const QImage& image) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bars.png"));
  if (!image.save(file)) return QStringLiteral("<not saved>");
  QProcess p;
  p.start(QStringLiteral("zbarimg"),
          {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"), QStringLiteral("-Scode128.enable"), file});
  if (!p.waitForFinished(30000)) return QStringLiteral("<timeout>");
  QString out = QString::fromLatin1(p.readAllStandardOutput());
  while (out.endsWith(QLatin1Char('\n'))) out.chop(1);
  return out;
}

}  // namespace

TEST(Code128Values, FontTextGivesSymbolValues) {
  // The font text of "A1234": start B, "A", switch to C, 12, 34, check 95, stop.
  const QString font = QString::fromLatin1(
      "\xD1"
      "A"
      "\xCC"
      ",B"
      "\xC8"
      "\xD3");
  EXPECT_EQ(report::code128Values(font), (QVector<int>{104, 33, 99, 12, 34, 95, 106}));
  // Every character of the font, both ranges.
  QString all;
  for (int c = 32; c <= 126; ++c) all.append(QChar(c));
  for (int c = 200; c <= 211; ++c) all.append(QChar(c));
  const QVector<int> values = report::code128Values(all);
  ASSERT_EQ(values.size(), 107);
  for (int i = 0; i < 107; ++i) EXPECT_EQ(values[i], i);
}

TEST(Code128Values, CharactersOutsideTheFontGiveNothing) {
  for (int code : {9, 31, 127, 150, 199, 212, 0x20AC})
    EXPECT_TRUE(report::code128Values(QStringLiteral("AB") + QChar(code)).isEmpty()) << code;
  EXPECT_TRUE(report::code128Values(QString()).isEmpty());
}

TEST(Code128Bars, WidthsFollowTheSymbolCount) {
  // 11 modules a symbol, 13 for the stop, 10 of quiet zone on each side.
  EXPECT_EQ(report::code128Modules({104, 33, 34, 106}), 20 + 3 * 11 + 13);
  EXPECT_EQ(report::code128Modules({}), 0);
  EXPECT_EQ(report::code128Modules({104, 107, 106}), 0);
  EXPECT_EQ(report::code128Modules({104, -1, 106}), 0);
  const QImage image = report::renderCode128({104, 33, 34, 106}, 3, 40);
  EXPECT_EQ(image.width(), (20 + 33 + 13) * 3);
  EXPECT_EQ(image.height(), 40);
  // Quiet zones light; the start symbol begins with a dark bar.
  EXPECT_EQ(qGray(image.pixel(0, 20)), 255);
  EXPECT_EQ(qGray(image.pixel(image.width() - 1, 20)), 255);
  EXPECT_EQ(qGray(image.pixel(30, 20)), 0);
  EXPECT_TRUE(report::renderCode128({}, 2, 40).isNull());
  EXPECT_TRUE(report::renderCode128({104, 106}, 0, 40).isNull());
}

TEST(Code128Bars, ScannerReadsTheBars) {
  const QString key = QStringLiteral("35240612345678000190550010000012341123456789");
  ASSERT_EQ(key.size(), 44);
  struct Case {
    QVector<int> values;
    QString text;
  } cases[] = {
      {setC(QStringLiteral("12345678")), QStringLiteral("12345678")},
      {setB(QStringLiteral("ABC")), QStringLiteral("ABC")},
      {{104, 33, 99, 12, 34, 95, 106}, QStringLiteral("A1234")},   // B, then C
      {{105, 12, 34, 100, 21, 54, 106}, QStringLiteral("12345")},  // C, then B
      {{104, 33, 34, 99, 12, 34, 56, 100, 35, 36, 94, 106}, QStringLiteral("AB123456CD")},
      {setC(key), key},
      {setB(QStringLiteral("BA")), QStringLiteral("BA")},  // check value 101
      {setB(QStringLiteral("CA")), QStringLiteral("CA")},  // check value 102
  };
  EXPECT_EQ(cases[6].values[3], 101);
  EXPECT_EQ(cases[7].values[3], 102);
  EXPECT_EQ(cases[5].values.size(), 25);
  for (const Case& c : cases) EXPECT_EQ(decode(report::renderCode128(c.values, 2, 60)), c.text);
}

TEST(Code128Bars, EveryDataPatternScans) {
  QString printable;
  for (int c = 33; c <= 126; ++c) printable.append(QChar(c));
  EXPECT_EQ(decode(report::renderCode128(setB(printable), 2, 60)), printable);
  QString pairs;
  for (int i = 0; i < 100; ++i) pairs.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
  EXPECT_EQ(decode(report::renderCode128(setC(pairs), 2, 60)), pairs);
}

TEST(Code128Bars, PaintFillsTheArea) {
  // Painted into part of a larger picture at a fractional module width.
  const QVector<int> values = setC(QStringLiteral("0123456789"));
  QImage page(900, 200, QImage::Format_Grayscale8);
  page.fill(Qt::gray);
  {
    QPainter p(&page);
    report::paintCode128(p, QRectF(50, 50, 800, 100), values);
  }
  EXPECT_EQ(qGray(page.pixel(49, 100)), qGray(QColor(Qt::gray).rgb()));
  EXPECT_EQ(qGray(page.pixel(52, 100)), 255);   // quiet zone
  EXPECT_EQ(qGray(page.pixel(848, 100)), 255);  // quiet zone
  EXPECT_EQ(decode(page.copy(50, 50, 800, 100)), QStringLiteral("0123456789"));

  // Nothing painted for values that are no barcode.
  QImage blank(100, 50, QImage::Format_Grayscale8);
  blank.fill(Qt::gray);
  {
    QPainter p(&blank);
    report::paintCode128(p, QRectF(0, 0, 100, 50), {104, 200, 106});
  }
  EXPECT_EQ(qGray(blank.pixel(50, 25)), qGray(QColor(Qt::gray).rgb()));
}
