#pragma once
// "Lançar observações no orçamento": the catalogue of standard observation
// texts (body or footer, by modoobservacao). The user adds texts, marks
// those wanted for the quote in hand (linha) and deletes old ones; closing
// hands the texts this station marked to the quote's observation lines.

#include <QList>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
}

namespace sales {

class observacoes : public ui::FormBase {
  Q_OBJECT
 public:
  observacoes();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  db::DataControl* data1 = nullptr;
  QGroupBox* GroupXPFree2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QGroupBox* GroupXPFree1 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};

  void CommandXPFree1_Click();
  // Column 0 turns the mark over, column 1 offers the deletion.
  void DBGrid1_DblClick(int coluna);
  void CommandXPFree2_Click();

 private:
  void lista();
  // The texts this station marked since the form opened.
  QList<qint64> marcados_;
};

}  // namespace sales
