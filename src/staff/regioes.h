#pragma once
// The region register "Cadastro Regiões": a region code and its
// description; leaving the code shows the description kept for it, and a
// double click loads the region and offers its deletion by its ID.

#include "staff/cadastrofrota.h"

namespace staff {

class regioes : public cadastrofrota {
  Q_OBJECT
 public:
  regioes();
  void t_LostFocus(int Index) override;

 protected:
  QString consulta() const override;
  Gravacao grava() override;
  bool escolhe(db::RecordSet& linha) override;
  void exclui(db::RecordSet& linha) override;
};

}  // namespace staff
