#pragma once
// The chart of the chart windows: a QChartView over a model of the roles
// the windows write (the values, the column labels, the chart kind by its
// number, the title, the footnote, stacking and the legend) and the mouse
// buttons pressed on it. Every change redraws the chart from the model.
//
// The kinds are numbered 0 3D bar, 1 bar, 2 3D line, 3 line, 4 3D area,
// 5 area, 8 3D combination, 9 combination, 14 pie. Qt Charts draws no
// depth: 0, 2, 4 and 8 are drawn as their flat kinds while the model keeps
// the number chosen.

#include <QImage>
#include <QStringList>
#include <QtCharts/QChartView>
#include <vector>

namespace charts {

struct ModeloGrafico {
  std::vector<double> valores;  // one per column, in order
  QStringList rotulos;          // the columns' labels, one per column
  int tipo = 0;
  QString titulo;
  QString rodape;
  bool empilhado = false;
  bool legenda = true;
};

class ControleGrafico : public QChartView {
  Q_OBJECT
 public:
  explicit ControleGrafico(QWidget* parent = nullptr);

  const ModeloGrafico& modelo() const { return modelo_; }
  // The whole model at once: a drawing's values, labels, texts and kind.
  void setModelo(const ModeloGrafico& m);
  // Empties the chart (no column) under a title, keeping kind and legend.
  void esvazia(const QString& titulo);
  void setTipo(int tipo);
  void setLegenda(bool visivel);

  // The chart as it shows now, as a picture.
  QImage figura();

 signals:
  // A mouse button went down on the chart: 1 left, 2 right, 4 middle.
  void botao(int codigo);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void redesenha();
  ModeloGrafico modelo_;
};

}  // namespace charts
