#pragma once
// The note form "pedidos", as far as the reference registers need it until
// the note form itself is built: its remarks box t(16), its service
// description box t(49) in the frame Frame1, the buttons that open the
// standard remarks register (to keep remarks or to pick one into the
// note), and the ways to the register of natures of operation.

#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace fiscal {

class pedidos : public ui::FormBase {
  Q_OBJECT
 public:
  pedidos();

  void Form_Activate() override;

  QAction* nat = nullptr;                  // "Cadastrar Natureza de Operação"
  QPushButton* Command1 = nullptr;         // "...": the natures
  QGroupBox* Frame1 = nullptr;             // "Descrição dos serviços e Observações."
  QPlainTextEdit* t49 = nullptr;           // t(49)
  QPlainTextEdit* t16 = nullptr;           // t(16), the remarks
  QPushButton* CommandXPFree20 = nullptr;  // "Cadastrar Observações", remarks box
  QPushButton* CommandXPFree21 = nullptr;  // "Selecionar Observações", remarks box
  QPushButton* CommandXPFree23 = nullptr;  // "Selecionar Observações", by the note's kind
  QPushButton* CommandXPFree24 = nullptr;  // "Cadastrar Observações", service description

  void nat_Click();
  void Command1_Click();
  // Shows the remarks register with the target; to pick when escolha.
  void observacoes(const QString& alvo, bool escolha);
};

}  // namespace fiscal
