#pragma once
// "Emissão de Etiquetas": batches of adhesive labels of seven kinds
// (validity, free text, the company's address, numbered, service order,
// stock with lot, barcode), generated into CLIENTES ETIQUETAS, listed in
// its grid, cleared and printed with the template of the kind in hand.
// Opened by the main window without waiting for it.

#include <QStringList>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
}

namespace workshop {

class etiquetas : public ui::FormBase {
  Q_OBJECT
 public:
  etiquetas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  QLabel* Label2 = nullptr;  // the band behind the count of rows
  // m(0) the quantity, m(1) and m(2) the first and last number of a
  // numbered batch, m(4) the rows in the table.
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  // FR(0) "Tipo de Etiqueta" with op(0) to op(6); FR(1) to FR(6) the
  // kinds' fields, one in front of the others.
  ui::ControlArray<QGroupBox> FR{QStringLiteral("FR")};
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};
  // T(1) to T(4), T(14), T(15) the six lines; T(8), T(5), T(6), T(7) the
  // company; T(0), T(9) the service order; T(11), T(10), T(12), T(13) the
  // stock range, lot and date; T(17) the barcode text.
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  // cmd(0) "&Sair", cmd(1) "&Imprimir", cmd(2) "&Gerar", cmd(3) "&Limpar".
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
  QGroupBox* GroupXPFree1 = nullptr;
  ui::DataGrid* DbGrid1 = nullptr;
  db::DataControl* dados = nullptr;      // the label rows
  db::DataControl* data1 = nullptr;      // the company
  db::DataControl* materiais = nullptr;  // the products of a stock batch
  QAction *ger = nullptr, *impri = nullptr, *limpa = nullptr, *pressarg = nullptr, *sai = nullptr;

  // The kind in hand: the index of the selected option.
  int tipo() const;
  void op_Click(int Index);
  void T_KeyPress(int Index, int& KeyAscii);
  void T_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  // 0 leave, 1 print, 2 generate, 3 clear.
  void cmd_Click(int Index);

 private:
  QStackedLayout* frente_ = nullptr;  // the kind frames, the one in front shown

  void mostraframe(int indice);
  void primeirocampo(int kind);
  void textosvalidade();
  void buscacliente();
  void lerotulos();
  void mostracontagem();

  // The four actions (etiquetas_generate.cpp).
  void limpar();
  void imprimir();
  void gerar();
  bool limpaexistentes(bool releitura, bool mostrazero);
  void gravarlinhas(const std::vector<QStringList>& linhas);
  void fecha(const QString& auditoria);
  void gerarlinhas(int kind);
  void gerarnumeradas();
  void gerarestoque();
};

}  // namespace workshop
