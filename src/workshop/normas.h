#pragma once
// "Cadastro de normas/Codigo projeto": the norms and project codes of each
// kind of equipment and manufacturer, with a copy of the norm's PDF in the
// documents folder; saved, listed with filters, deleted and printed.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class DataGrid;
class MaskedEdit;
}  // namespace ui

namespace workshop {

struct Norma;

class normas : public ui::FormBase {
  Q_OBJECT
 public:
  normas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void Combo1_LostFocus();
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void M_KeyPress(int& KeyAscii);
  void CommandXPFree1_Click();  // "Procurar"
  void CommandXPFree2_Click();  // "Salvar"
  void DataGrid1_DblClick();    // also "Excluir"
  void imprimir_Click();

  QGroupBox* gr = nullptr;
  QComboBox* Combo1 = nullptr;
  // t(0) manufacturer, t(1) project code, t(2) extinguishing capacity,
  // t(3) norm, t(5) date, t(6) PDF, t(7) and t(8) the pressures.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* t4 = nullptr;  // t(4), the norm's description
  ui::MaskedEdit* M = nullptr;   // the capacity
  QPushButton *CommandXPFree1 = nullptr, *CommandXPFree2 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* nnor1 = nullptr;
  QAction *salvar = nullptr, *excluir = nullptr, *imprimir = nullptr, *fechar = nullptr;

 private:
  // The entry as the boxes hold it (a date that is none: no date).
  Norma normadascaixas() const;
  // The list's current row into the boxes, the entry as loaded.
  void mostranorma(const db::RecordSet& rs);
  db::ScreenRow tela_;  // the entry the boxes show, by its identity
};

}  // namespace workshop
