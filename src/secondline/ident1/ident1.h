#pragma once
// "Lançar P1", the identification of a second-line order's cylinders: the
// order ("Lote nº") and its counts, each cylinder's boxes and dates, the
// maintenance level and the approval, the valve batches and the powder
// report, the non-conformity and final-inspection panels, the cylinder grid,
// the parts and responsible-persons hand-overs and the order's reports.

#include <QString>

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/form_registry.h"
#include "secondline/cylinder_record.h"
#include "secondline/cylinder_timer.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}
namespace ui {
class ClockTimer;
class DataGrid;
class FloatingPanel;
class FormBuilder;
class MaskedEdit;
}  // namespace ui

namespace secondline {

// The parts replacement of a cylinder of a second-line order: the shared
// texts set first (the form reads them as it loads), then its order, client
// and cylinder written in, and the form shown (modeless unless asked).
void abretrocapecas(const QString& ordem, const QString& cilindro, ui::ShowMode modo = ui::ShowMode::Free);

class ident1 : public ui::FormBase {
  Q_OBJECT
 public:
  ident1();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // ---- The frame, the order, the cylinder, the dates and the save
  //      (ident1.cpp, ident1_order.cpp, ident1_dates.cpp, ident1_save.cpp).
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};           // T(0)..T(16)
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};      // M(0), M(5)..M(9)
  ui::ControlArray<QComboBox> C{QStringLiteral("C")};           // C(3), "Serviço"
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};         // ch(0)..ch(13)
  ui::ControlArray<QRadioButton> OP{QStringLiteral("OP")};      // OP(0) "A&prov", OP(1) "R&epr"
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};   // valve batches and powder report
  QLabel* quanti = nullptr;
  QLabel* conden = nullptr;
  QPushButton *reprov = nullptr, *aprov = nullptr, *pec1 = nullptr, *exc = nullptr, *Command3D1 = nullptr,
              *ok = nullptr;
  ui::DataGrid* table1 = nullptr;
  ui::ClockTimer* tm = nullptr;
  db::DataControl* confo = nullptr;  // NCONFORMIDADES
  db::DataControl* data1 = nullptr;  // NOVA HIDRO VALV
  db::DataControl* data2 = nullptr;  // LOTES INSPECIONADOS
  db::DataControl* dt[4] = {};       // dt(0) the order, dt(1) its cylinders, dt(2) counts, dt(3) the grid at opening
  QAction *sal = nullptr, *exclu = nullptr, *peca = nullptr, *servc = nullptr, *inspfinal = nullptr, *nconf = nullptr,
          *reponsa = nullptr, *selosx = nullptr, *i = nullptr, *sai = nullptr, *conteudo = nullptr, *tarvo = nullptr;

  void t_Change(int Index);
  void t_GotFocus(int Index);
  void t_KeyDown(int Index, int& KeyCode, int Shift);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void m_GotFocus(int Index);
  void m_KeyDown(int Index, int& KeyCode, int Shift);
  void m_KeyPress(int Index, int& KeyAscii);
  void C_KeyPress(int Index, int& KeyAscii);
  void CH_Click(int Index);
  void CH_GotFocus(int Index);
  void op_Click(int Index);
  void te_KeyPress(int Index, int& KeyAscii);
  void Text1_KeyPress(int Index, int& KeyAscii);
  void tm_Timer();
  void Ok_Click();
  void sal_Click();
  void sai_Click();
  void tarvo_Click();
  // Brings the order's counts (`quanti`, `conden`) up to date for T(0).
  void atualizacontagem();

  // The timer's requests (`prazos.etapa`) and what it remembers between ticks.
  PrazosCilindro prazos;
  // The deformation verdict of the cylinder in hand, set where M(8) is
  // judged: the save adds the remark workshop::kMarcaDeformacao to the cylinder's
  // OBSERVACAO when true, withdraws it when false, leaves it when unset.
  // A cylinder looked up or an order loaded unsets it.
  std::optional<bool> reprovadodeformacao;
  // The order row and the cylinder row the boxes show, as read.
  db::ScreenRow ordemlida_;
  std::optional<db::LoadedRow> cilindrolido_;
  // The cylinder and the order as the boxes hold them.
  CilindroP1 cilindro() const;
  OrdemP1 ordem() const;
  // Fills the boxes of a cylinder read back (the look-up on its number).
  void mostracilindro(const CilindroP1& c);
  // The order row dt(0) holds, when an order is loaded.
  bool ordemcarregada();
  std::optional<QDate> saidadaordem();
  // The frame GR (centred at activation).
  QWidget* GR = nullptr;

 private:
  void carregaordem();
  // The order's own values as stored into their boxes, the row held as
  // loaded; the cylinder's boxes and the panels keep what they show.
  void mostraordem();
  void poeordem(db::RecordSet& o);
  void procuracilindro();
  void datacompleta(int Index);
  bool mesano(int Index);
  void procuraservico();

 public:

  // ---- Results, non-conformities, final inspection, valves, grid, parts and
  //      reports (ident1_results.cpp, ident1_nconf.cpp, ident1_final.cpp,
  //      ident1_valves.cpp, ident1_grid.cpp, ident1_parts.cpp, ident1_reports.cpp).
  ui::FloatingPanel* confor = nullptr;  // the non-conformity panel
  ui::FloatingPanel* final = nullptr;   // the final inspection of the batch
  ui::ControlArray<QCheckBox> check{QStringLiteral("check")};
  ui::ControlArray<QLineEdit> Text5{QStringLiteral("Text5")};
  ui::ControlArray<QPushButton> Command3D2{QStringLiteral("Command3D2")};
  ui::DataGrid* table3 = nullptr;
  ui::ControlArray<QCheckBox> ck{QStringLiteral("ck")};
  ui::ControlArray<QLineEdit> te{QStringLiteral("te")};
  ui::ControlArray<QPushButton> cm{QStringLiteral("cm")};

  void m_LostFocus(int Index);
  void Text1_LostFocus(int Index);
  // The serial look-up of the non-conformity panel, the index-16 step of t_LostFocus.
  void nconf_T16_LostFocus();
  void aprov_Click();
  void check_Click(int Index);
  void Command3D2_Click(int Index);
  void Table3_DblClick();
  void reprov_Click();
  void cm_Click(int Index);
  void Table1_DblClick();
  void exc_click();
  void exclu_Click();
  void pec1_click();
  void peca_Click();
  void Command3D1_Click();
  void inspfinal_Click();
  void nconf_Click();
  void reponsa_Click();
  void selosx_Click();
  void i_Click();
  // Stages the order of T(0) for the complete order report; false when a
  // step failed and the staging was abandoned (the user was told).
  bool imprime();
  // Build the two panels inside GR, hidden, with their own controls and handlers.
  void montaconfor(ui::FormBuilder& b, QWidget* GR);
  void montafinal(ui::FormBuilder& b, QWidget* GR);
  // The batch's inspection and the pair's non-conformities the panels
  // show, as read (opened as new when none is stored).
  db::ScreenRow inspecaolida_, nconflida_;

 private:
  // Writes the order's header from the boxes over the order row the form
  // holds, asking when a field its user changed was changed meanwhile.
  void gravacabecalho();
  // Fill the panels from the stored rows of T(0) (and T(16)).
  void mostrainspecao();
  void mostranconformidade();
};

}  // namespace secondline
