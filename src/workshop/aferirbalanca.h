#pragma once
// "Aferição de Equipamentos": the register of the workshop's scales and
// other measuring instruments with their calibrations, the report of one
// instrument's calibrations of a period and the two calibration maps.

#include <functional>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace workshop {

struct Instrumento;

class aferirbalanca : public ui::FormBase {
  Q_OBJECT
 public:
  aferirbalanca();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  // t(0) to t(10), t(16), t(17): the instrument; t(11) to t(15): one
  // calibration.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QCheckBox* inat = nullptr;
  QGroupBox* Frame1 = nullptr;     // "Das Aferições"
  QPushButton* cmd = nullptr;      // "Ok": saves the calibration
  ui::DataGrid* table1 = nullptr;  // the instrument's calibrations
  db::DataControl* data1 = nullptr;
  ui::FloatingPanel* pan = nullptr;
  ui::DataGrid* table2 = nullptr;  // every instrument
  db::DataControl* data2 = nullptr;
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QAction* salvar = nullptr;
  QAction* excluir = nullptr;
  QAction* imprimir = nullptr;
  QAction* mapa = nullptr;
  QAction* mapaperiodo = nullptr;
  QAction* fechar = nullptr;

  void t_LostFocus(int Index);
  void cmd_Click();
  void table1_DblClick();
  void table2_DblClick();
  void salvar_Click();
  void excluir_Click();
  void imprimir_Click();
  void mapa_Click();
  void mapaperiodo_Click();

 private:
  void consulta();
  void mostra(const Instrumento& i);
  void listacalibracoes();
  // The calibration list's current row into the boxes, the row as loaded.
  void mostraafericao(const db::RecordSet& rs);
  db::ScreenRow tela_;      // the instrument the boxes show, by its code
  db::ScreenRow afericao_;  // the calibration the boxes show, by code and date
  // Runs one staging step of a map; a failure is shown and the map goes on.
  void etapa(int linha, const std::function<void()>& passo);
};

}  // namespace workshop
