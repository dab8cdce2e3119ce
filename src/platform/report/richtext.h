#pragma once
// Rich-text items: an HTML text (paragraphs, bold, italic, underline,
// colours, sizes, alignment) laid out by a QTextDocument across the item's
// width, with the item's font as the base font. Layout is measured on a
// 720 dpi reference, so the result does not depend on the target device.

#include <QFont>
#include <QString>

class QPainter;

namespace report {

struct PageItem;

// The height in points that the HTML takes in `width` points.
double richTextHeight(const QString& html, const QFont& font, double width);
// Paints the item's HTML (its text) into its rectangle, clipped to it; sx
// and sy are device pixels per point.
void paintRichText(QPainter& painter, const PageItem& item, double sx, double sy);
// The HTML's text without its markup.
QString richTextPlain(const QString& html);

}  // namespace report
