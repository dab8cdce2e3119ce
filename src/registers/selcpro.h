#pragma once
// The product and service picker "Selecione/Pesquise": lists the services,
// products or extra services that opcaoform names, narrowed by a filter and
// ordered by code or by name; the chosen code goes to codigoescolhido,
// "." when the user leaves without a choice.

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"

class QLineEdit;
class QRadioButton;

namespace registers {

struct ConsultaItens;

class selcpro : public ui::FormBase {
  Q_OBJECT
 public:
  selcpro();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  ui::FloatingPanel* pan5 = nullptr;
  QLineEdit* Text2 = nullptr;       // the filter
  QRadioButton* Option3 = nullptr;  // "Ordem Código"
  QRadioButton* Option4 = nullptr;  // "Ordem Alfabetica"
  ui::DataGrid* DBGrid4 = nullptr;
  db::DataControl* data1 = nullptr;

  void Text2_Change();
  void Text2_KeyPress(int& KeyAscii);
  void Option3_Click();
  void Option4_Click();
  void DBGrid4_DblClick();
  void DBGrid4_KeyDown(int& KeyCode, int Shift);

 private:
  enum class Lista { Servicos, Produtos, Extras, Balanca, Nivel };
  Lista lista() const;
  void mostra(const ConsultaItens& consulta);
  void avisavazia();
  void ordena(bool porCodigo);
  // The current row's column, or nothing when there is no current row.
  std::optional<QString> celula(int coluna) const;
};

}  // namespace registers
