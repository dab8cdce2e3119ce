#pragma once
// "Lançar P1", the identification of a second-line order's cylinders, as far
// as the parts replacement needs it: the order ("Lote nº") and cylinder
// boxes, the order's cylinder list, and "Subst. Peças" (F4 from the menu),
// which opens the parts replacement on the cylinder in hand.

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class FormBuilder;
}  // namespace ui

namespace secondline {

// The parts replacement of a cylinder of a second-line order: the shared
// texts set first (the form reads them as it loads), then its order, client
// and cylinder written in, and the form shown modeless.
void abretrocapecas(const QString& ordem, const QString& cilindro);

// What the identification forms share: the menu item "Atribuir &Peças ao
// Cilindro Atual" (F4), the order ("Lote nº") and cylinder boxes in the frame
// GR and the cylinder list below; the frame's grid is returned.
QGridLayout* entradacilindro(ui::FormBuilder& b, ui::FormBase& form, ui::ControlArray<QLineEdit>& T, QAction*& peca,
                             ui::DataGrid*& table1);

class ident1 : public ui::FormBase {
  Q_OBJECT
 public:
  ident1();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // T(0) the order, T(1) the cylinder number.
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  QPushButton* pec1 = nullptr;
  QAction* peca = nullptr;
  ui::DataGrid* table1 = nullptr;
  db::RecordSet dt1;  // the order's cylinders

  void pec1_click();
};

}  // namespace secondline
