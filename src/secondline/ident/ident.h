#pragma once
// "Identificação de Extintor", the entry of a second-line batch's cylinders:
// the batch ("Lote nº") and its entry date, each cylinder's boxes, the
// maintenance levels and the due dates the timer derives, the batch's
// cylinder list, the save and the deletions, the batch's reports and the
// parts hand-overs.
//
// Files by concern: ident.cpp the controls, opening, closing and the
// batch number; ident_fields.cpp the field handlers and the timer;
// ident_save.cpp saving and deleting a cylinder; ident_reports.cpp the
// reports and the parts hand-overs.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "secondline/cylinder_record.h"
#include "secondline/cylinder_timer.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace db {
class DataControl;
}
namespace ui {
class ClockTimer;
class DataGrid;
class FormBuilder;
class MaskedEdit;
}  // namespace ui

namespace secondline {

class ident : public ui::FormBase {
  Q_OBJECT
 public:
  ident();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // ---- Controls (ident.cpp builds them all).
  // T(0) the batch, T(1) the cylinder number, T(2) the entry date, T(3)
  // "M/A Fabric", T(4) "Ult Teste", T(5) "Fabricante", T(6) "Tipo", T(7)
  // "Capacidade", T(8) "Ultima Vistoriadora", T(9) "Prox I/Rec", T(10) "Nº
  // Entrada", T(11) the batch to locate, T(12) "Prox Tst", T(13) "Selo".
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<QComboBox> C{QStringLiteral("C")};           // C(3) "Serviço"
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};      // M(0), M(5), hidden
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};         // ch(8..10) "Nivel - 1..3"
  QLabel* quanti = nullptr;                                     // "Total"
  ui::DataGrid* table1 = nullptr;                               // the batch's cylinders
  QPushButton* ok = nullptr;                                    // "O&k"
  QPushButton* Command1 = nullptr;                              // "Localizar"
  QPushButton* Command2 = nullptr;                              // "Nova"
  db::DataControl* dt[3] = {};  // dt(0) the order, dt(1) its cylinders, dt(2) working queries
  ui::ClockTimer* tm = nullptr;  // 100 ms
  // Menus.
  QAction* neord = nullptr;      // "Nova Ordem"
  QAction* sal = nullptr;        // "&Salvar Cilindro Atual", F2
  QAction* exclu = nullptr;      // "&Excluir Cilindro Atual", F3
  QAction* peca = nullptr;       // "Atribuir &Peças ao Cilindro Atual", F4
  QAction* servc = nullptr;      // "Atribuir &Serviços Cilindro Atual"
  QAction* inspfinal = nullptr;  // "Relatório de Inspeção Final"
  QAction* nconf = nullptr;      // "Relatório de Não Conformes"
  QAction* reponsa = nullptr;    // "Relatório de Responsáveis"
  QMenu* PNDT = nullptr;         // "&Imprimir"
  QAction* i = nullptr;          // "&O.S Completo", F7
  QAction* sai = nullptr;        // "Sai&r", F12
  QAction* conteudo = nullptr;   // "Conteúdo"
  QAction* tarvo = nullptr;      // "Sobre o Tarvendo 10.0", Ctrl+N

  // The form's timer requests and remembered texts.
  PrazosCilindro prazos;

  // ---- The batch (ident.cpp).
  void NEORD_CLICK();
  void LOCALIZAOS();
  void Command1_Click();
  void sai_Click();
  // dt(0) holds the batch's order row (the order in hand), and its exit date.
  bool ordemcarregada();
  std::optional<QDate> saidadaordem();
  // A data control on a statement, refreshed (throws DbError).
  static void aponta(db::DataControl* d, const Consulta& q);

  // ---- Field handlers and the timer (ident_fields.cpp).
  void T_GotFocus(int Index);
  void T_KeyDown(int Index, int& KeyCode, int Shift);
  void T_KeyPress(int Index, int& KeyAscii);
  void T_Change(int Index);
  void T_LostFocus(int Index);
  void C_KeyPress(int Index, int& KeyAscii);
  void C_LostFocus(int Index);
  void ch_Click(int Index);
  void ch_GotFocus(int Index);
  void tm_Timer();
  // A cylinder read back shown in the boxes (the look-up on its number).
  void mostracilindro(const CilindroP1& c);

  // ---- Saving and deleting (ident_save.cpp).
  void ok_Click();
  void sal_Click();
  void exclu_Click();
  void table1_DblClick();

  // ---- Reports and the parts hand-overs (ident_reports.cpp).
  void imprime();
  void pec1_click();
  void pecd_Click();
  void pntura_Click();
  void ns(short& recarga, short& teste, short& pintura, short& inspecao);
  void inspfinal_Click();
  void nconf_Click();
  void reponsa_Click();
  void i_Click();
  void tarvo_Click();

 private:
  // Each concern connects its own handlers once the controls stand.
  void ligagravacao(ui::FormBuilder& b);
  void ligarelatorios(ui::FormBuilder& b);
  // Steps of leaving a box (ident_fields.cpp).
  void ultimoteste();
  void procuracilindro();
};

}  // namespace secondline
