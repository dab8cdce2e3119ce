#pragma once
// "Teste de EG/PAN/CP/Teste Turco": the workshop tests of one checklist's
// liferaft (filling, over-pressure with the floats' pressures, seam and
// Turkish test). Opened modally from the liferaft checklist with no
// arguments: it works on the liferaft road's ship, liferaft and checklist
// in hand, and prints after staging them.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace marine {

struct TestesBalsa;

class egpan : public ui::FormBase {
  Q_OBJECT
 public:
  egpan();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QRadioButton> OP{QStringLiteral("OP")};  // "Sim" and "Não" of each question
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};       // names and the two differences
  QPlainTextEdit* t12 = nullptr;                            // the remarks, t(12)
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // the floats' pressures
  QPushButton* Command1 = nullptr;                          // "Salvar"
  QPushButton* Command2 = nullptr;                          // "Excluir"
  QPushButton* Command3 = nullptr;                          // "Fechar"
  QPushButton* Command4 = nullptr;                          // "Imprimir"
  QPushButton* Command5 = nullptr;                          // "Inglês"

  void m_LostFocus(int Index);
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command5_Click();
  // Stages the print of the checklist in hand.
  void RELEG();

 private:
  void mostra(const TestesBalsa& testes);
  void carrega();
  void imprime(const QString& modelo, const QString& formula);
  db::ScreenRow tela_;  // the tests the form shows, by order, ship and raft
};

}  // namespace marine
