#pragma once
// The vehicle register "Cadastro de Veiculos": a vehicle is named by its
// name and plate; a double click loads it for editing and offers its
// deletion.

#include "platform/db/row_version.h"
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
  void limpa() override;

 private:
  // The vehicle the fields show, by its name and plate.
  static QString chave(const QString& veiculo, const QString& placa);
  // The fields from a row of VEICULOS, kept as loaded.
  void mostra(db::RecordSet& linha);
  db::ScreenRow tela_;
  bool manter_ = false;  // a save that met another change and wrote nothing keeps the fields
};

}  // namespace staff
