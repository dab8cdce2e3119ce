#pragma once
// "Teste de Pressão": the pressure test of one checklist's liferaft, its
// seven compartments at the start and at the end with their corrections
// and losses. Opened modally from the liferaft checklist with no
// arguments: it works on the liferaft road's ship, liferaft and checklist
// in hand, and prints after staging them.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace marine {

class testept : public ui::FormBase {
  Q_OBJECT
 public:
  testept();

  void Form_Load() override;

  QGroupBox* Frame1 = nullptr;                              // the start
  QGroupBox* Frame2 = nullptr;                              // the end
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};       // the two times and the two names
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // the readings
  QPushButton* Command1 = nullptr;                          // "Salvar"
  QPushButton* Command2 = nullptr;                          // "Excluir"
  QPushButton* Command3 = nullptr;                          // "Imprimir"
  QPushButton* Command4 = nullptr;                          // "Fechar"
  QPushButton* Command5 = nullptr;                          // "Inglês"

  void t_LostFocus(int Index);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command5_Click();
  // Stages the print of the checklist in hand; false when a staging
  // table could not be emptied (the error shown), and nothing is to be
  // printed.
  bool RELPT();

 private:
  void imprime(const QString& modelo);
  void carrega();
  db::ScreenRow tela_;  // the test the form shows, by order, ship and raft
};

}  // namespace marine
