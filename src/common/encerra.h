#pragma once
// The wait notice shown over long searches and preparations: the caller
// sets Label1, shows the notice without making it modal, repaints it, does
// its work and hides or closes it. Label2 shows the logged user.

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"

class QLabel;

namespace common {

class Encerra : public ui::FormBase {
  Q_OBJECT
 public:
  Encerra();

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

  QLabel* Label1 = nullptr;  // the caller's text
  QLabel* Label2 = nullptr;  // the logged user's name
  // A data control that other routines borrow.
  db::DataControl* data1 = nullptr;
};

// The wait notice with the caller's text over a long task, from its
// construction until it goes out of scope, whichever way; nothing when the
// program has no notice registered.
class AvisoEspera {
 public:
  explicit AvisoEspera(const QString& texto);
  ~AvisoEspera();
  AvisoEspera(const AvisoEspera&) = delete;
  AvisoEspera& operator=(const AvisoEspera&) = delete;

 private:
  ui::FormBase* aviso_ = nullptr;
};

}  // namespace common
