#pragma once
// "Notas de Compras": a supplier's note of goods bought, filed under its
// batch number (the purchase order's code). The spine of the form, its
// opening, keys, menu commands and the arrows over the orders
// (notascmp.cpp); the field entry, the supplier, the running totals and
// the notice panel (notascmp_entry.cpp); the item line, the grid and the
// print (notascmp_items.cpp); the note loaded by its batch or started from
// a purchase order (notascmp_load.cpp). The rules and the SQL are the
// note's record code (purchase_note_record.h).
//
// The totals request is this form's own (etapa): set by the item line, the
// grid's deletion, the loading and the focus on "Base C. ICMS", taken by
// the timer; values other than 0 and 1 hold the totals still.

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "purchasing/purchase_note_record.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}

namespace registers {
struct Produto;
}

namespace ui {
class ClockTimer;
class DataGrid;
class FloatingPanel;
class MaskedEdit;
class ResumeNext;
}  // namespace ui

namespace purchasing {

struct NfeCompra;
struct TotaisNfeCompra;

class notascmp : public ui::FormBase {
  Q_OBJECT
 public:
  notascmp();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  ui::ControlArray<QRadioButton> OP{QStringLiteral("OP")};  // "Rem", "Dest"
  ui::ControlArray<QPushButton> direc{QStringLiteral("direc")};  // "<=", "=>"
  QComboBox* Combo2 = nullptr;  // the fiscal model
  QComboBox* C = nullptr;       // the supplier's grade of the item line
  QCheckBox* Check1 = nullptr;  // "Cancelada"
  QPlainTextEdit* Text1 = nullptr;  // the cancellation's reason
  QLineEdit* Text2 = nullptr;       // the supplier panel's search
  QRadioButton* Option1 = nullptr;  // "Nome"
  QRadioButton* Option2 = nullptr;  // "Código"
  QPushButton* Command1 = nullptr;        // "Corrigir"
  QPushButton* CommandXPFree2 = nullptr;  // "Lançar Contas a Pagar"
  QPushButton* CommandXPFree3 = nullptr;  // "Ok" of the instalments
  QPushButton* CommandXPFree4 = nullptr;  // "Cancelar" of the instalments
  QPushButton* CommandXPFree5 = nullptr;  // "Salvar Nota"
  QPushButton* CommandXPFree6 = nullptr;  // "Carregar XML Nfe"
  QGroupBox* parcelamento = nullptr;      // "Parcelamento", never shown
  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // "Lançar Contas a Pagar"
  ui::FloatingPanel* vbActiveContainer2 = nullptr;  // "Atenção"
  ui::ControlArray<ui::FloatingPanel> w{QStringLiteral("w")};  // w(0) the supplier list
  QLabel* Label5 = nullptr;
  ui::DataGrid* grd = nullptr;     // the batch's items
  ui::DataGrid* TABLE1 = nullptr;  // the suppliers of the panel
  db::DataControl* dat = nullptr;    // item rows
  db::DataControl* data1 = nullptr;  // suppliers
  ui::ClockTimer* Timer1 = nullptr;  // the running totals
  ui::ClockTimer* Timer2 = nullptr;  // the notice's seconds
  QAction* sav = nullptr;
  QAction* nova = nullptr;
  QAction* impr = nullptr;
  QAction* criaredf = nullptr;
  QAction* sai = nullptr;
  QAction* conteudo = nullptr;
  QAction* tarvo = nullptr;

  // The six instalments "A" to "F" of the panel: due date and value boxes.
  static constexpr int vencimentos[6] = {24, 23, 25, 29, 28, 30};
  static constexpr int valores[6] = {21, 20, 24, 23, 22, 25};
  // The boxes that show the text as typed; every other M box shows money.
  static bool caixadetexto(int Index);

  // The form's values of the item line's product.
  double tributavelitem = 100;
  QString aliquotaitem = QStringLiteral("0");
  // The totals request: 1 asks for one recomputation; 2 and 3 hold it.
  int etapa = 0;
  int contador = 0;  // the notice's seconds
  // The purchase orders the arrows walk, in the order of their code.
  db::RecordSet rspedidocompra;
  // The supplier NF-e file the XML import filled the note from; the save
  // records it.
  std::optional<ArquivoNota> arquivoimportado;
  db::ScreenRow tela_;  // the saved header the boxes show, by its batch number
  db::ScreenRow linha_;  // the item line the line's boxes show, by its product
  // The emitter's CNPJ of the NF-e in hand, laid out; its product links
  // are kept under it.
  QString cnpjfornecedor;
  // The emission of the NF-e in hand, with its time: the save stores it
  // while "Emissão" shows its day.
  std::optional<QDateTime> emissaoimportada;

  // --- Opening, keys, commands (notascmp.cpp)
  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void Text1_KeyPress(int& KeyAscii);
  void nova_Click();
  void sai_Click();
  void direc_Click(int Index);
  void direc_KeyPress(int Index, int& KeyAscii);
  void criaredf_Click();

  // --- Saving, correction, instalments (notascmp_save.cpp)
  void sav_Click();
  void CommandXPFree5_Click();
  void Command1_Click();        // "Corrigir"
  void CommandXPFree2_Click();  // "Lançar Contas a Pagar"
  void CommandXPFree3_Click();  // "Ok": the instalments written
  void CommandXPFree4_Click();  // "Cancelar"

  // --- Field entry, supplier, totals (notascmp_entry.cpp)
  void t_LostFocus(int Index);
  void conferefornecedor();  // Enter in t(8)
  void Option_Click(bool nome);
  void Text2_Change();
  void TABLE1_DblClick();
  void Timer1_Timer();
  void totaliza();  // the running totals of the batch, at once
  void Timer2_Timer();
  void vbActiveContainer2_XBoxClick();

  // --- Item line, grid, print (notascmp_items.cpp)
  void M_GotFocus(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void M_LostFocus(int Index);
  void grd_DblClick();
  void impr_Click();

  // --- The supplier NF-e import (notascmp_xml.cpp)
  void CommandXPFree6_Click();  // "Carregar XML Nfe"

  // --- Loading (notascmp_load.cpp)
  void carreganota();  // the exit of t(0)

  // A money box set to an amount, shown in its format.
  void mostramoeda(int Index, db::Money valor);
  // A box's amount, 0 for a text that is no amount.
  db::Money moeda(int Index) const;

 private:
  enum class Linha { Gravada, Recusada, Falhou };
  // The item line stored as leaving its last box stores it, with the unit
  // given (the supplier file's; none leaves the row's), the grid then read
  // again; a line of an imported file goes into the import's batch, which
  // lists the grid when it is concluded. A database failure is left in
  // err, unshown.
  Linha gravalinha(ui::ResumeNext& err, LoteItensNota* lote = nullptr, const QString& unidade = {});
  // The import's items: each matched, completed and stored in turn; false
  // when a failure ended them.
  bool importaitens(const NfeCompra& n);
  void completalinha(const registers::Produto& p, bool comcest);
  // The file's totals into their boxes, each where the file has it.
  void mostratotais(const TotaisNfeCompra& tot);
  // "erro: " number " - " description " em 0".
  void erroimportacao(int numero, const QString& descricao);
  void procuraproduto(ui::ResumeNext& err);
  // With no cost centre registered, the user is offered their register
  // before the picker opens.
  void oferececadastrodecusto();
  void novanota();  // from the order of t(0), or empty
  // The six payable instalments shown in the panel's boxes.
  void mostraparcelas(const std::array<ParcelaNota, 6>& parcelas);
  void fechapainel();  // hides the payables panel
  void limpalinha();
  bool perguntaabandono();
  void mostraerro(const ui::ResumeNext& err, int linha);
  void aviso(const QString& texto);  // a notice with the exclamation icon
  void listaitens(const std::optional<QString>& nota = std::nullopt);
  // The header from the boxes over `base`: a box that holds no value keeps
  // base's column and adds its step to `falhas`.
  NotaCompra notadascaixas(const NotaCompra& base, std::vector<FalhaPasso>& falhas) const;
  void mostrafalhas(const std::vector<FalhaPasso>& falhas);
  void zeravazias(std::initializer_list<int> caixas);  // an empty amount box shows "0"
  // "Sem o Código do Pedido/Lote!!", "Sem o Número da Nota!!" or "Sem a
  // Data de Recebimento!!" with the focus on the box; true when all three
  // are there.
  bool temlotenota();
  // A sale's CFOP in t(7): the user is asked for the entry CFOP.
  void avisacfop();
  // The supplier typed is no longer registered: the user is told which,
  // on the supplier box.
  void avisasemfornecedor(const QString& codigo);
  // From now on the arrows step only over the order of that code.
  void ficanopedido(const QString& codigo);
  void selecionafornecedores(const QString& ordem);
};

}  // namespace purchasing
