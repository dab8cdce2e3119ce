#pragma once
// "Importar Cobrança": a collection return file chosen by the user is
// checked whole by the return reader, listed title by title with its five
// totals, and applied to the receivables, their history and the cash book
// by finance/return_import_record.h; "Imprimir Resultado" prints the
// history rows that came from the file.

#include "platform/ui/form_base.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace finance {

class GradeRetorno;
struct LinhaRetorno;
struct TotaisRetorno;
struct retornotitulo;

class Importcob : public ui::FormBase {
  Q_OBJECT
 public:
  Importcob();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Text1_KeyPress(int& KeyAscii);
  void Text1_LostFocus();
  void Command2_Click();
  void CommandXPFree1_Click();

  // Imports the file at that full path.
  void Enche_Grid1(const QString& arquivo);

  // Controls, named as the screen names them.
  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;  // the cost centre of the movements
  QRadioButton* Option1 = nullptr;  // "Saldo Empresa"
  QRadioButton* Option2 = nullptr;  // "Saldo Banco"
  QPushButton* Command2 = nullptr;
  QGroupBox* GroupXPFree2 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QTableView* MSFlexGrid1 = nullptr;
  QGroupBox* GroupXPFree1 = nullptr;
  QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;

 private:
  // One grid row and the totals after a title.
  void mostralinha(int i, const retornotitulo& t, const LinhaRetorno& l, const TotaisRetorno& antes,
                   const TotaisRetorno& totais);
  GradeRetorno* grade_ = nullptr;
  QString arquivo_;  // the file the dialog chose last
};

}  // namespace finance
