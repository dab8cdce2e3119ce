#pragma once
// The picture of a chart item: counts per category as bars or a pie,
// drawn with Qt Charts.

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace report {

// The chart in a picture of the item's size (points) at 4 pixels a point;
// a null picture when there is nothing to count.
QImage drawChart(bool pie, const QString& title, const QStringList& categories, const QList<int>& counts, QSizeF size);

}  // namespace report
