#pragma once
// The wait clock: aguarda pauses the program while the window rpause shows
// a hand going round, the event loop running all the while.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLabel;

namespace ui {
class ClockTimer;
}

namespace common {

// Shows rpause, lets the event loop run until ms milliseconds have passed
// on the program's clock (at least one turn), and closes it.
void aguarda(int ms);

// One hand of the clock face, from the centre to its hour position.
class Ponteiro : public QWidget {
  Q_OBJECT
 public:
  explicit Ponteiro(QWidget* parent = nullptr) : QWidget(parent) {}
  void setHora(int hora) { hora_ = hora; }
  int hora() const { return hora_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int hora_ = 0;
};

class rpause : public ui::FormBase {
  Q_OBJECT
 public:
  rpause();

  void Form_Load() override;
  void Form_Activate() override;

  QLabel* Label1 = nullptr;
  ui::ControlArray<Ponteiro> Line1{QStringLiteral("Line1")};  // Line1(i) points at hour i, 0 at the top
  ui::ClockTimer* Timer1 = nullptr;

  int posicao() const { return posicao_; }
  int batidas() const { return batidas_; }

 private:
  void Timer1_Timer();

  int posicao_ = 0;  // the hand's next position, 0 to 12
  int batidas_ = 0;  // ticks since activation
};

}  // namespace common
