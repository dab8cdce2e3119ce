/*
 * Builds a Qt chart with either pie slices or bars, lays it out in a temporary scene and paints
 * that scene into an image.
 */
#include "platform/report/chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>
#include <algorithm>

namespace report {

// Needs a count for each category: the pie indexes counts by category, and the bars dereference
// their maximum.
QImage drawChart(bool pie, const QString& title, const QStringList& categories, const QList<int>& counts, QSizeF size) {
  if (categories.isEmpty() || size.isEmpty()) return {};
  constexpr double kPixelsPerPoint = 4;
  // An item of 200 by 100 points gives 800 by 400 pixels; font sizes grow by the same factor, the
  // title's 10 becoming 40.
  const QSizeF pixels = size * kPixelsPerPoint;
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundVisible(false);
  QFont font = chart->titleFont();
  font.setPointSizeF(10 * kPixelsPerPoint);
  chart->setTitleFont(font);
  font.setPointSizeF(7 * kPixelsPerPoint);
  if (pie) {
    auto* series = new QPieSeries;
    for (qsizetype i = 0; i < categories.size(); ++i) {
      auto* slice = series->append(QStringLiteral("%1 (%2)").arg(categories[i]).arg(counts[i]), counts[i]);
      slice->setLabelVisible(true);
      slice->setLabelFont(font);
    }
    chart->addSeries(series);
    chart->legend()->hide();
  } else {
    auto* set = new QBarSet(title);
    for (int n : counts) *set << n;
    set->setLabelFont(font);
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setLabelsFont(font);
    chart->addAxis(x, Qt::AlignBottom);
    // An axis can be attached only once both it and the series belong to the chart.
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // Counts of 3, 7 and 5 give an axis from 0 to 7, so the tallest bar fills the height.
    y->setRange(0, *std::max_element(counts.begin(), counts.end()));
    y->setLabelFormat(QStringLiteral("%d"));
    y->setLabelsFont(font);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->hide();
  }
  QGraphicsScene scene;
  scene.addItem(chart);  // the scene owns the chart
  chart->setGeometry(QRectF(QPointF(0, 0), pixels));
  QImage image(pixels.toSize(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialized pixels and the chart's background is off, so the white must
  // come from here.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, QRectF(QPointF(0, 0), pixels), chart->geometry());
  return image;
}

}  // namespace report
