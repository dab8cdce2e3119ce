#pragma once
// "Identificação de Válvulas": the test records of the second production
// line's valves, kept in numbered batches ("000000001V"): tested and
// rejected counts with their reasons, the derived totals, destination,
// remarks and the closed mark; the open and closed lists; the hand-offs to
// the responsible persons and the parts replacement; the valve report and
// the parts report of a batch.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}

namespace ui {
class DataGrid;
class MaskedEdit;
}  // namespace ui

namespace workshop {

class valvula : public ui::FormBase {
  Q_OBJECT
 public:
  valvula();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void t_LostFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void achalote();
  void CMD_Click(int Index);   // 0 "&Fechar Lote", 1 "&Novo Lote"
  void ok_Click();             // "&Salvar Lote"
  void Command3D3_Click();     // "Excluir &Lote"
  void Command3D1_Click();     // "&Responsáveis"
  void pec1_Click();           // "Subst. &Peças"
  void visi_Click(int Index);  // 0 "Abertos", 1 "&Fechados"
  void DBGrid1_DblClick();
  void relvalvulas_Click();  // "&Relatório de Válvulas"
  void pecaslote_Click();    // "&Peças Por Lote"

  QGroupBox* gr = nullptr;
  // t(0) batch, t(1) date, t(2) batch quantity, t(3) tested, t(4) with
  // rework, t(6) without rework, t(7) and t(8) their reasons, t(9) reworked,
  // t(10) approved after rework, t(12) total rejected, t(13) total
  // approved, t(14) manufacturer.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* t5 = nullptr;                                 // t(5), the remark for the production order
  QPlainTextEdit* t11 = nullptr;                                // t(11), the remark for the report
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};      // M(9) the test pressure
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};    // 0 "Cliente", 1 "Ferro Velho"
  ui::ControlArray<QRadioButton> visi{QStringLiteral("visi")};  // 0 "Abertos", 1 "&Fechados"
  QCheckBox* FECHADO = nullptr;
  ui::ControlArray<QPushButton> CMD{QStringLiteral("CMD")};
  QPushButton *ok = nullptr, *Command3D3 = nullptr, *Command3D1 = nullptr, *pec1 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  db::DataControl* data2 = nullptr;
  QAction *novo = nullptr, *salvar = nullptr, *excluir = nullptr, *relvalvulas = nullptr, *pecaslote = nullptr, *fechar = nullptr;

 private:
  void limpa();
  // Puts the focus into the date box through the batch box, which looks
  // the batch up on the way.
  void passapelolote();
  bool fechado();
  // A number the lookup did not find and the user chose to start: its
  // save only adds the row.
  bool novolote_ = false;
  db::ScreenRow tela_;  // the batch the boxes show, by its number
};

}  // namespace workshop
