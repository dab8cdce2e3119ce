#pragma once
// The delivery assistant register "Ajudantes": one name an assistant,
// opened over the driver and route registers.

#include "staff/cadastrofrota.h"

namespace staff {

class cadajud : public cadastrofrota {
  Q_OBJECT
 public:
  cadajud();

 protected:
  QString consulta() const override;
  Gravacao grava() override;
  bool escolhe(db::RecordSet& linha) override;
  void exclui(db::RecordSet& linha) override;
};

}  // namespace staff
