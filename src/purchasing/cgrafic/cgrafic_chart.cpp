// The chart of cgrafic: drawn from the last generation in the kind the
// pop-up menu chose, and its two prints straight to the printer.

#include <QAction>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "common/issuing_company.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/twips.h"
#include "purchasing/cgrafic/cgrafic.h"

namespace purchasing {
namespace {

// The page of a direct print: the lines from the top-left corner, the
// picture over them at 500 twips from the left and from the top, at its
// own size.
QImage paginadografico(const QStringList& linhas, const QImage& figura) {
  const int margem = ui::twips(500);
  const QFont fonte;
  const QFontMetrics medida(fonte);
  int largura = margem + figura.width();
  for (const QString& l : linhas) largura = std::max(largura, medida.horizontalAdvance(l));
  const int altura = std::max(margem + figura.height(), medida.height() * int(linhas.size()));
  QImage pagina(std::max(largura, 1), std::max(altura, 1), QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter p(&pagina);
  p.setFont(fonte);
  p.setPen(Qt::black);
  for (int i = 0; i < linhas.size(); ++i) p.drawText(0, medida.ascent() + i * medida.height(), linhas[i]);
  if (!figura.isNull()) p.drawImage(margem, margem, figura);
  return pagina;
}

}  // namespace

void cgrafic::desenha() {
  auto* chart = new QChart;
  chart->setTitle(desenho_.titulo);
  const std::vector<double>& v = desenho_.valores;
  const QStringList& rotulos = desenho_.rotulos;
  if (tipo_ == 14) {
    auto* pizza = new QPieSeries(chart);
    for (int i = 0; i < int(v.size()); ++i) pizza->append(rotulos.value(i), v[size_t(i)]);
    chart->addSeries(pizza);
  } else {
    auto* colunas = new QBarCategoryAxis(chart);
    colunas->append(rotulos);
    auto* quantidades = new QValueAxis(chart);
    chart->addAxis(colunas, Qt::AlignBottom);
    chart->addAxis(quantidades, Qt::AlignLeft);
    const auto anexa = [&](QAbstractSeries* s) {
      chart->addSeries(s);
      s->attachAxis(colunas);
      s->attachAxis(quantidades);
    };
    // Bars (0, 1), lines (2, 3), areas (4, 5), bars and a line (8, 9).
    const bool barras = tipo_ <= 1 || tipo_ == 8 || tipo_ == 9;
    const bool linha = tipo_ == 2 || tipo_ == 3 || tipo_ == 8 || tipo_ == 9;
    const bool area = tipo_ == 4 || tipo_ == 5;
    if (barras) {
      auto* conjunto = new QBarSet(QStringLiteral("Quantidade"));
      for (double x : v) *conjunto << x;
      auto* serie = new QBarSeries(chart);
      serie->append(conjunto);
      anexa(serie);
    }
    if (linha || area) {
      auto* serie = new QLineSeries(chart);
      serie->setName(QStringLiteral("Quantidade"));
      for (int i = 0; i < int(v.size()); ++i) serie->append(i, v[size_t(i)]);
      if (area) {
        auto* superficie = new QAreaSeries(serie);
        superficie->setName(serie->name());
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
  chart->legend()->setVisible(legen->isChecked());
  // The footnote at the chart's foot.
  chart->setMargins(QMargins(8, 8, 8, 28));
  auto* rodape = new QGraphicsSimpleTextItem(desenho_.rodape, chart);
  rodape->setData(0, QStringLiteral("rodape"));
  const auto poe = [chart, rodape] { rodape->setPos(16, chart->size().height() - rodape->boundingRect().height() - 14); };
  connect(chart, &QGraphicsWidget::geometryChanged, chart, poe);
  QChart* antigo = MSChart1->chart();
  MSChart1->setChart(chart);
  poe();
  delete antigo;
}

QImage cgrafic::figura() const { return MSChart1->grab().toImage(); }

void cgrafic::imprime(bool comempresa) {
  ui::Shell& s = ui::shell();
  s.setClipboardImage(figura());
  QStringList linhas;
  if (comempresa) linhas << QStringLiteral("       ") + common::empresa().nomeempresa;
  linhas << QStringLiteral(" ");
  s.printPicture(paginadografico(linhas, s.clipboardImage()));
}

}  // namespace purchasing
