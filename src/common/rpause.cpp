/*
 * Shows a small frameless clock window and holds the caller in a loop that keeps processing events
 * until the time is up. Twelve hands lie stacked on one face, and a one-second timer shows the
 * next and hides the one before, so a single hand seems to move. The tick count can also set a
 * flag in the shared state.
 */
#include "common/rpause.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QtMath>

#include "common/shared.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"

namespace common {

void Ponteiro::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::WindowText), 2));
  const QPointF centro = QRectF(rect()).center();
  const double raio = qMin(width(), height()) / 2.0 - 14;
  // Each hour is 30 degrees clockwise from the top. Screen y grows downwards, hence the negated
  // cosine: hour 3 gives 90 degrees and an end point straight to the right.
  const double angulo = qDegreesToRadians(hora_ * 30.0);
  p.drawLine(centro, centro + QPointF(raio * qSin(angulo), -raio * qCos(angulo)));
}

rpause::rpause() : ui::FormBase(QStringLiteral("rpause")) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(220, 250);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 240));
  setPalette(pal);

  ui::FormBuilder b(*this);
  Label1 = b.add<QLabel>(QStringLiteral("Label1"));
  Label1->setText(QStringLiteral("Aguarde Alguns Segundos"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(0, 5, 220, 20);
  const QRect face(10, 30, 200, 200);
  const struct {
    const char* texto;
    QPoint onde;
  } numeros[] = {{"12", {100, 32}}, {"3", {196, 122}}, {"6", {104, 212}}, {"9", {14, 122}}};
  for (const auto& n : numeros) {
    auto* l = new QLabel(QString::fromLatin1(n.texto), this);
    l->move(n.onde);
  }
  for (int i = 0; i < 12; ++i) {
    Ponteiro* hand = b.add(Line1, i);
    hand->setHora(i);
    hand->setGeometry(face);
  }

  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &ui::ClockTimer::timeout, this, &rpause::Timer1_Timer);

  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void rpause::Form_Load() {
  for (Ponteiro* hand : Line1) hand->hide();
  batidas_ = 0;
}

void rpause::Form_Activate() {
  Line1[0]->show();
  Timer1->setEnabled(true);
  // Hand 0 is already showing, so the first tick must go on to hand 1.
  posicao_ = 1;
  batidas_ = 0;
}

void rpause::Timer1_Timer() {
  Line1[posicao_]->show();
  // Position 0 has no lower index to hide; hand 11 was hidden when the position wrapped.
  if (posicao_ > 0) Line1[posicao_ - 1]->hide();
  if (++posicao_ == 12) {
    Line1[11]->hide();
    posicao_ = 0;
  }
  ++batidas_;
  Shared& s = shared();
  // The test is for equality, so the flag is set at most once per activation, on the third tick.
  if (s.tiponota == 4 && s.aguardacancelamento && batidas_ == 3) s.esperaconcluida = true;
}

void aguarda(int ms) {
  rpause janela;
  janela.show();
  janela.activateWindow();
  const qint64 inicio = ui::clock().msecs();
  // The timer ticks only because events are processed here. Other windows' events run too, so the
  // caller's state can change before aguarda returns.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } while (ui::clock().msecs() - inicio < ms);
  janela.closeForm();
}

}  // namespace common
