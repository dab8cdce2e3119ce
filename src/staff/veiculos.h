#pragma once
// The vehicle register "Cadastro de Veiculos": a vehicle is named by its
// name and plate; a double click loads it for editing and offers its
// deletion.

#include "staff/cadastrofrota.h"

class QCheckBox;

namespace staff {

class veiculos : public cadastrofrota {
  Q_OBJECT
 public:
  veiculos();
  QCheckBox* Terc = nullptr;  // "Terceirizado"

 protected:
  QString consulta() const override;
  Gravacao grava() override;
  bool escolhe(db::RecordSet& linha) override;
  void exclui(db::RecordSet& linha) override;
};

}  // namespace staff
