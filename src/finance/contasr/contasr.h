#pragma once
// "Contas a Receber": one receivable title at a time, with its client,
// dates, amounts and charges, the data of its settlement, the client's
// other titles and the title's history. A title comes from a code another
// form hands over (codigoselecionado), from its note number or from the
// list of the client's titles; "&Novo" offers the code of a new one. The
// rows are read by the receivable record code (finance/receivable_record.h),
// which also says what loading a title puts on the screen.

#include <QHash>
#include <QString>

#include "finance/receivable_record.h"
#include "finance/receivable_settlement.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
class ListView;
}  // namespace ui

namespace finance {

class contasR : public ui::FormBase {
  Q_OBJECT
 public:
  contasR();

  // Opening, activation and closing (contasr.cpp).
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void Sai_Click();

  // The title in hand: loading, the lookup by note number and the history
  // (contasr_load.cpp).
  void preenchconta();
  // The title of the code box: loaded with its history when it is stored,
  // else a new title of that code (what leaving the code box does).
  void buscacodigo();
  void CommandXPFree2_Click();
  void mostrahistorico();

  // Numbering, search, the client's titles, the report panel and the focus
  // of the small boxes (contasr_lists.cpp).
  void novo_Click();
  void pes_Click();
  void ListView1_ItemClick(QTreeWidgetItem* Item);
  void ListView1_DblClick();
  void opt_Click(int Index);
  void Text_GotFocus(QLineEdit* Text);
  void Text_KeyPress(int& KeyAscii);
  void Text1_LostFocus();
  void Text2_LostFocus();
  void Text3_LostFocus();
  void tnota_GotFocus();
  void tnota_KeyPress(int& KeyAscii);
  void Combo1_GotFocus();
  void t_KeyPress(int Index, int& KeyAscii);
  void M_KeyPress(int Index, int& KeyAscii);

  // "Boleto": the title sent to the online slip service; joining the
  // ticked titles into one; deleting the title (contasr_slips.cpp).
  void CommandXPFree1_Click();
  void CommandXPFree4_Click();
  void excl_Click();

  // The receipt and the report panel (contasr_reports.cpp).
  void dese_Click();
  void ch_Click(int Index);
  void Recibo_Click();
  void Command3D1_Click();
  void Command3D2_Click();

  // Field entry and charges, the numbers of "Gerar", the register chosen
  // and the collection menus (contasr_fields.cpp).
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void t_Change(int Index);
  void M_GotFocus(int Index);
  void M_LostFocus(int Index);
  void Gerar_Click(int Index);
  void Combo1_Click();
  void cnb4_Click();
  void arqb_Click();

  // The save of the title, and its settlement when a payment date is
  // given (contasr_save.cpp): what it reads from the screen, and the
  // questions of an underpayment and of the commission's salesman, asked
  // before anything is written (false when the user cancelled).
  void salva_Click();
  PedidoGravacao pedidogravacao() const;
  bool perguntas(const Verificacao& v, Respostas& r);

  // Controls, named as the screen names them.
  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(1), of several lines, is t1
  QPlainTextEdit* t1 = nullptr;                        // "Observações:"
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QLabel> l{QStringLiteral("l")};    // l(4): the client's name
  ui::ControlArray<QLabel> LA{QStringLiteral("LA")};  // LA(3) the fine rate, LA(6) the interest rate
  ui::ControlArray<QGroupBox> fr{QStringLiteral("fr")};
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};  // "Pago" op(0)/op(1), "Vencido" op(2)/op(3)
  ui::ControlArray<QPushButton> Gerar{QStringLiteral("Gerar")};  // "Gerar" the code, "Gerar N Nº" the slip number
  QLineEdit* tnota = nullptr;
  QCheckBox* check3 = nullptr;  // "Baixado", its caption the write-off date
  QComboBox* Combo1 = nullptr;  // the open registers the user may use
  QRadioButton* Check1 = nullptr;  // "Saldo da Empresa"
  QRadioButton* Check2 = nullptr;  // "Saldo do Banco"
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label14 = nullptr;  // the salesman's name
  QComboBox* finalidade = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Boleto"
  QPushButton* CommandXPFree2 = nullptr;  // "Consultar pelo nº Nota"
  QPushButton* CommandXPFree4 = nullptr;  // "Juntar Estas em  um único boleto"
  QPushButton* Recibo = nullptr;
  ui::ListView* ListView1 = nullptr;  // the client's titles
  ui::DataGrid* DataGrid1 = nullptr;  // the title's history
  ui::FloatingPanel* pn = nullptr;    // the report criteria
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};
  QLineEdit* Text1 = nullptr;  // "Data Inicial"
  QLineEdit* Text2 = nullptr;  // "Data Final"
  QLineEdit* Text3 = nullptr;  // "Cliente:"
  QComboBox* Combo2 = nullptr;
  QPushButton* Command3D1 = nullptr;  // "ok"
  QPushButton* Command3D2 = nullptr;  // "Cancelar"
  QAction *novo = nullptr, *salva = nullptr, *excl = nullptr, *pes = nullptr, *cnb4 = nullptr, *arqb = nullptr,
          *dese = nullptr, *Sai = nullptr;
  db::DataControl* rsgeral = nullptr;  // the history rows the grid shows

  // The title loaded last, as read; nothing for a new one.
  std::optional<Titulo> rsreceber;
  // A partly paid title was loaded; the settlement hands it on.
  bool pagamentoparcial = false;
  // The form is being filled from a loaded title: the boxes' own reactions
  // leave what the load computed.
  bool carregando = false;
  // What each date box held as it took the focus: a date it then refuses
  // is put back, so that a save writes the date as it was.
  QHash<int, QString> datasantes_;

  // The company filter of every read: the company in hand's when there
  // are several companies.
  static db::SqlCondition filtro();

 private:
  void monta(ui::FormBuilder& b);
  // Shows a loaded title (through preenchconta) and keeps its code as the
  // one this form holds.
  void carregatitulo(Titulo titulo);
  // A code that names no title: the screen cleared, the code kept, "Não"
  // for paid and overdue.
  void titulonovo(const QString& codigo);
  // The client's titles into ListView1 when the client has any.
  void listatitulosdocliente();
  // Deletes the unpaid title of that code of the company in hand, here
  // and on the service; a paid title, or none of that code, is refused
  // with its message (false) and nothing goes. The deletion of "&Excluir"
  // and of the generic search alike.
  bool excluiotitulo(const QString& codigo);
  // The code this form loaded last or handed itself: an activation loads
  // codigoselecionado only when another form handed a different one.
  QString codigoemmaos_;
  QTreeWidgetItem* itemclicado_ = nullptr;

  void ligarelatorios(ui::FormBuilder& b);

  // Field entry and charges (contasr_fields.cpp).
  void ligacampos(ui::FormBuilder& b);
  // The client code: its name as it is typed, and on leaving the five-digit
  // code checked and the client's titles listed.
  void nomedocliente();
  void buscacliente();
  // The payment date decides paid and days late; the days late the
  // charges; the amounts the total to pay.
  void datadopagamento();
  void diasdeatraso();
  void somatotal();
  // The exit of an amount of the total: false once a refusal is told.
  bool aceitamontante(int Index);
  // The date, days and amount boxes the charges read and write.
  FichaTitulo valores() const;
  void mostravalores(const FichaTitulo& f);
};

}  // namespace finance
