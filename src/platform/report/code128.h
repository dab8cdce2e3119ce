#pragma once
// Code 128 bars from symbol values. The templates' barcode text is the font
// text of the Code 128 font (one character per symbol: values 0 to 94 are
// codes 32 to 126, values 95 to 106 codes 200 to 211); the engine turns it
// back into symbol values and draws the standard patterns itself.

#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace report {

// Modules of light margin drawn on each side of the bars.
inline constexpr int code128QuietZone = 10;

// The symbol values of a font text, start to stop: a character below 127
// gives its code - 32, any other its code - 105. A text holding a character
// that is no symbol of the font (below 32, 127 to 199, above 211) gives no
// values.
QVector<int> code128Values(const QString& fontText);

// Width of the symbols in modules, quiet zones included; 0 when a value is
// outside 0..106 or there are none.
int code128Modules(const QVector<int>& values);

// Paints the bars across the whole width of the area: a light background,
// then each symbol's pattern (the stop symbol with its final bar), with a
// quiet zone of 10 modules on each side. Nothing is painted for values
// code128Modules refuses.
void paintCode128(QPainter& painter, const QRectF& area, const QVector<int>& values);

// The bars as a picture, moduleWidth pixels per module, black on white; a
// null image for values code128Modules refuses or a size below 1.
QImage renderCode128(const QVector<int>& values, int moduleWidth, int height);

}  // namespace report
