#pragma once
// fundo, "Baixar Emails do Outook": the import of the logged user's own
// mailbox into the mail archive (importacao_record.h), with its progress
// and its stop, and the door to the junk-mail cleaner for employees.

#include "platform/ui/form_base.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace mail {

class fundo : public ui::FormBase {
  Q_OBJECT
 public:
  fundo();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  void CommandXPFree1_Click();  // "Iniciar" starts the import; "Parar!!!" asks it to stop
  void CommandXPFree2_Click();  // "Sair"
  void CommandXPFree3_Click();  // "Limpar Minha Caixa de Entrada"

  QGroupBox* gr = nullptr;
  QLabel* gr1 = nullptr;  // the company's logo
  QProgressBar* p = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;
  QLabel* Label1 = nullptr;
};

}  // namespace mail
