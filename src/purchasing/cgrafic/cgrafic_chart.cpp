// The chart of cgrafic: drawn from the last generation in the kind the
// pop-up menu chose, and its two prints straight to the printer.

#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "charts/chart_control.h"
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
  charts::ModeloGrafico m;
  m.valores = desenho_.valores;
  m.rotulos = desenho_.rotulos;
  m.tipo = tipo_;
  m.titulo = desenho_.titulo;
  m.rodape = desenho_.rodape;
  m.legenda = legen->isChecked();
  MSChart1->setModelo(m);
}

QImage cgrafic::figura() const { return MSChart1->figura(); }

void cgrafic::imprime(bool comempresa) {
  ui::Shell& s = ui::shell();
  s.setClipboardImage(figura());
  QStringList linhas;
  if (comempresa) linhas << QStringLiteral("       ") + common::empresa().nomeempresa;
  linhas << QStringLiteral(" ");
  s.printPicture(paginadografico(linhas, s.clipboardImage()));
}

}  // namespace purchasing
