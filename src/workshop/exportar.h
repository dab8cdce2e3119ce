#pragma once
// "Criar Disco de Transporte": the withdrawal orders a station lists for
// the inspection portal, the transport file built from them and its copy
// to the transport folder of the installation.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
}

namespace workshop {

class exportar : public ui::FormBase {
  Q_OBJECT
 public:
  exportar();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QFrame* gr = nullptr;
  QLabel* Label1 = nullptr;  // the warning
  QLabel* Label2 = nullptr;  // what the last order added sends
  QLabel* Label3 = nullptr;
  QLineEdit* t = nullptr;
  QPushButton* Command1 = nullptr;  // "Ok"
  QGroupBox* Frame3D1 = nullptr;    // "Enviar"
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};
  ui::ControlArray<QPushButton> cm{QStringLiteral("cm")};          // cm(0) "&Criar Arquivo"
  ui::ControlArray<QPushButton> botcan{QStringLiteral("botcan")};  // "Copiar &Disco", "Fecha&r"
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* data1 = nullptr;  // the station's list
  QAction *salvar = nullptr, *sair = nullptr;

  void t_KeyPress(int& KeyAscii);
  void Command1_Click();
  void cm_Click(int Index);
  void botcan_Click(int Index);

  // The transport file in the data folder.
  static QString arquivotransporte();

 private:
  void recarregalista();
};

}  // namespace workshop
