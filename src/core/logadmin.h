#pragma once
// The administrator's login for creating a new server's role and database:
// asked, used, never kept.

#include "platform/ui/form_base.h"

class QLineEdit;
class QPushButton;

namespace core {

class logadmin : public ui::FormBase {
  Q_OBJECT
 public:
  logadmin();
  QLineEdit* usuario = nullptr;
  QLineEdit* senha = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancelar = nullptr;
};

}  // namespace core
