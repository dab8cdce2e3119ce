#pragma once
// The driver register "Motoristas": one name a driver; it records its
// opening, each save and its closing, and opens the assistant register.

#include "staff/cadastrofrota.h"

namespace staff {

class motoristas : public cadastrofrota {
  Q_OBJECT
 public:
  motoristas();
  QPushButton* Command2 = nullptr;  // "Cadastrar Ajudantes"
  void Command2_Click();

 protected:
  QString consulta() const override;
  Gravacao grava() override;
  void salvou() override;
  void exclui(db::RecordSet& linha) override;

 private:
  QString salvo_;  // the name of the last save
};

}  // namespace staff
