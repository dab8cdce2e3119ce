#include "charts/chart_control.h"

#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <vector>
#include <QMouseEvent>
#include <QtCharts/QAreaSeries>
#include <QLocale>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

namespace charts {
namespace {

// The room a label leaves on either side within its column.
constexpr int Folga = 8;
// The chart's foot, where the footnote is written.
constexpr int Rodape = 28;

// Column labels wider than their columns stand upright under their bars,
// whole: the axis would cut them short (it takes no more than a part of
// the chart's height), so they are written by the chart itself, the foot
// made as high as the longest needs; labels that fit stay the axis's own.
void empe(QChart* chart, QBarCategoryAxis* colunas) {
  const QStringList rotulos = colunas->categories();
  const QFont fonte = colunas->labelsFont();
  const QFontMetrics medida(fonte);
  int largura = 0;
  for (const QString& r : rotulos) largura = std::max(largura, medida.horizontalAdvance(r));
  std::vector<QGraphicsSimpleTextItem*> itens;
  for (const QString& r : rotulos) {
    auto* item = new QGraphicsSimpleTextItem(r, chart);
    item->setFont(fonte);
    item->setRotation(-90);
    item->setVisible(false);
    itens.push_back(item);
  }
  QObject::connect(chart, &QChart::plotAreaChanged, colunas, [chart, colunas, itens, largura](const QRectF& area) {
    const qreal coluna = area.width() / qreal(std::max<size_t>(itens.size(), 1));
    const bool empe = !itens.empty() && largura + Folga > coluna;
    colunas->setLabelsVisible(!empe);
    const int pe = empe ? Rodape + largura + Folga : Rodape;
    if (chart->margins().bottom() != pe) chart->setMargins(QMargins(8, 8, 8, pe));
    for (size_t i = 0; i < itens.size(); ++i) {
      QGraphicsSimpleTextItem* item = itens[i];
      item->setVisible(empe);
      if (!empe) continue;
      const QRectF r = item->boundingRect();
      // Turned upright, the text reads upwards and ends just below the axis.
      item->setPos(area.left() + coluna * (qreal(i) + 0.5) - r.height() / 2, area.bottom() + Folga + r.width());
    }
  });
}

}  // namespace

ControleGrafico::ControleGrafico(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  redesenha();
}

void ControleGrafico::setModelo(const ModeloGrafico& m) {
  modelo_ = m;
  redesenha();
}

void ControleGrafico::esvazia(const QString& titulo) {
  modelo_.valores.clear();
  modelo_.rotulos.clear();
  modelo_.titulo = titulo;
  redesenha();
}

void ControleGrafico::setTipo(int tipo) {
  modelo_.tipo = tipo;
  redesenha();
}

void ControleGrafico::setLegenda(bool visivel) {
  modelo_.legenda = visivel;
  chart()->legend()->setVisible(visivel);
}

QImage ControleGrafico::figura() { return grab().toImage(); }

void ControleGrafico::mousePressEvent(QMouseEvent* event) {
  const Qt::MouseButton b = event->button();
  emit botao(b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0);
  QChartView::mousePressEvent(event);
}

void ControleGrafico::redesenha() {
  const ModeloGrafico& m = modelo_;
  auto* chart = new QChart;
  // Numbers on the axes as amounts are shown: two decimals, decimal comma.
  chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  chart->setLocalizeNumbers(true);
  // A carriage return in a title starts its second line.
  chart->setTitle(QString(m.titulo).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  const std::vector<double>& v = m.valores;
  const QString nome = QStringLiteral("Quantidade");
  if (m.tipo == 14) {
    auto* pizza = new QPieSeries(chart);
    for (size_t i = 0; i < v.size(); ++i) pizza->append(m.rotulos.value(int(i)), v[i]);
    chart->addSeries(pizza);
  } else {
    auto* colunas = new QBarCategoryAxis(chart);
    colunas->append(m.rotulos);
    empe(chart, colunas);
    auto* quantidades = new QValueAxis(chart);
    quantidades->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(colunas, Qt::AlignBottom);
    chart->addAxis(quantidades, Qt::AlignLeft);
    const auto anexa = [&](QAbstractSeries* s) {
      chart->addSeries(s);
      s->attachAxis(colunas);
      s->attachAxis(quantidades);
    };
    // Bars (0, 1), lines (2, 3), areas (4, 5), bars under a line (8, 9).
    const int t = m.tipo;
    const bool barras = t <= 1 || t == 8 || t == 9;
    const bool linha = t == 2 || t == 3 || t == 8 || t == 9;
    const bool area = t == 4 || t == 5;
    if (barras) {
      auto* conjunto = new QBarSet(nome);
      for (double x : v) *conjunto << x;
      QAbstractBarSeries* serie = m.empilhado ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries(chart))
                                              : static_cast<QAbstractBarSeries*>(new QBarSeries(chart));
      serie->append(conjunto);
      anexa(serie);
    }
    if (linha || area) {
      auto* serie = new QLineSeries(chart);
      serie->setName(nome);
      for (size_t i = 0; i < v.size(); ++i) serie->append(double(i), v[i]);
      if (area) {
        auto* superficie = new QAreaSeries(serie);
        superficie->setName(nome);
        anexa(superficie);
      } else {
        anexa(serie);
      }
    }
    double menor = 0, maior = 0;
    for (double x : v) {
      menor = std::min(menor, x);
      maior = std::max(maior, x);
    }
    quantidades->setRange(menor, maior > 0 ? maior * 1.1 : 1);
  }
  chart->legend()->setVisible(m.legenda);
  // The footnote at the chart's foot.
  if (chart->margins().bottom() < Rodape) chart->setMargins(QMargins(8, 8, 8, Rodape));
  auto* rodape = new QGraphicsSimpleTextItem(m.rodape, chart);
  rodape->setData(0, QStringLiteral("rodape"));
  const auto poe = [chart, rodape] { rodape->setPos(16, chart->size().height() - rodape->boundingRect().height() - 14); };
  connect(chart, &QGraphicsWidget::geometryChanged, chart, poe);
  QChart* antigo = this->chart();
  setChart(chart);
  poe();
  delete antigo;
}

}  // namespace charts
