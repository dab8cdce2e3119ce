/*
 * Turns a barcode font text into Code 128 symbol values and draws such values as dark bars,
 * through a painter or into a new image. code128Modules both measures the values and checks them,
 * and the two drawing functions call it first because forEachBar indexes the pattern table without
 * a check. Start, check and stop symbols are not added here, so the caller's values must already
 * hold them.
 */
#include "platform/report/code128.h"

#include <QPainter>
#include <array>

namespace report {
namespace {

// Bar and space widths of each symbol value, in modules, bar first. Every
// symbol is 11 modules wide; the stop symbol (106) carries its final
// two-module bar and is 13 wide.
constexpr std::array<const char*, 107> patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",  //   0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",  //  10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",  //  20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",  //  30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",  //  40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",  //  50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",  //  60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",  //  70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",  //  80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",  //  90
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",                                // 100
};

bool allSymbols(const QVector<int>& values) {
  if (values.isEmpty()) return false;
  for (int v : values)
    if (v < 0 || v > 106) return false;
  return true;
}

// Calls bar(startModule, widthInModules) for every bar, in order.
template <typename Bar>
void forEachBar(const QVector<int>& values, Bar bar) {
  // Starting past the left quiet zone leaves that margin light without drawing it. For value 0,
  // "212222", the bars fall at modules 10, 13 and 17, each two wide, and the next symbol begins at
  // module 21.
  int module = code128QuietZone;
  for (int v : values) {
    bool dark = true;
    for (const char* p = patterns[v]; *p; ++p) {
      const int w = *p - '0';
      if (dark) bar(module, w);
      module += w;
      dark = !dark;
    }
  }
}

}  // namespace

QVector<int> code128Values(const QString& fontText) {
  QVector<int> values;
  values.reserve(fontText.size());
  for (QChar ch : fontText) {
    const int code = ch.unicode();
    // The two code ranges meet without a gap in the values: 126 gives 94 and 200 gives 95. 'A',
    // code 65, gives 33, and 211 gives the stop symbol, 106.
    if (code >= 32 && code <= 126)
      values.append(code - 32);
    else if (code >= 200 && code <= 211)
      values.append(code - 105);
    else
      return {};
  }
  return values;
}

int code128Modules(const QVector<int>& values) {
  if (!allSymbols(values)) return 0;
  // Both quiet zones are counted up front. Two ordinary symbols and a stop symbol make 20 + 11 +
  // 11 + 13 = 55 modules.
  int modules = 2 * code128QuietZone;
  for (int v : values) {
    for (const char* p = patterns[v]; *p; ++p) modules += *p - '0';
  }
  return modules;
}

void paintCode128(QPainter& painter, const QRectF& area, const QVector<int>& values) {
  const int modules = code128Modules(values);
  if (modules == 0 || area.width() <= 0 || area.height() <= 0) return;
  // The unit may be a fraction of a pixel, since the bars are stretched to fill the area's width
  // exactly.
  const qreal unit = area.width() / modules;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.fillRect(area, Qt::white);
  forEachBar(values, [&](int start, int width) {
    painter.fillRect(QRectF(area.left() + start * unit, area.top(), width * unit, area.height()), Qt::black);
  });
  painter.restore();
}

QImage renderCode128(const QVector<int>& values, int moduleWidth, int height) {
  const int modules = code128Modules(values);
  if (modules == 0 || moduleWidth < 1 || height < 1) return {};
  // Whole pixels per module keep all bars in exact proportion: 55 modules at 2 pixels give an
  // image 110 pixels wide.
  QImage image(modules * moduleWidth, height, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  forEachBar(values,
             [&](int start, int width) { painter.fillRect(start * moduleWidth, 0, width * moduleWidth, height, Qt::black); });
  return image;
}

}  // namespace report
