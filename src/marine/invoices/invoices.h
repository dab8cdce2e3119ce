#pragma once
// "Editar Invoices": the invoice of liferaft services in hand, one per
// liferaft or one for all the liferafts of the ship. Opened modeless by
// the checklist with no arguments: it reads the liferaft road's values.
// On loading it opens the header in hand, or makes it with its lines, and
// ties the period's checklists and services to it; its buttons save the
// header and totals, post and delete lines, delete the invoice, print it
// and turn it into a quote.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace marine {

struct EdicaoInvoice;
struct GravacaoInvoice;

class invoices : public ui::FormBase {
  Q_OBJECT
 public:
  invoices();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  ui::DataGrid* Table1 = nullptr;
  db::DataControl* Data1 = nullptr;  // the header in hand
  db::DataControl* CON = nullptr;    // its lines
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};  // Reais, Dolares, Euros, Libra
  QGroupBox* GroupXPFree1 = nullptr;
  QLineEdit* Text1 = nullptr;       // delivery term
  QLineEdit* Text2 = nullptr;       // payment conditions
  QLineEdit* Text3 = nullptr;       // validity of the proposal
  QLineEdit* Text4 = nullptr;       // who bears the freight
  QLabel* Label4 = nullptr;         // the quote made from the invoice
  QPushButton* Command2 = nullptr;  // "Salvar"
  QPushButton* Command3 = nullptr;  // "Excluir"
  QPushButton* Command5 = nullptr;  // "Imprimir"
  QPushButton* Command4 = nullptr;  // "Faturamento"
  QPushButton* convorc = nullptr;   // "Converter em Orç"
  QPushButton* Command9 = nullptr;  // "Service Rep."
  QPushButton* Command8 = nullptr;  // "Add Item"
  QPushButton* Command1 = nullptr;  // "Fechar"
  // The item panel.
  QGroupBox* pan = nullptr;
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};  // description, English, code
  QCheckBox* CHSER = nullptr;
  QPushButton* Command6 = nullptr;  // "Lançar"
  QPushButton* Command7 = nullptr;  // "Fechar"

  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command8_Click();
  void Command9_Click();
  void convorc_Click();
  void Table1_Click();
  void Table1_DblClick();
  void T_LostFocus(int Index);
  void m_LostFocus(int Index);

  // The invoice in hand: numeroinvoice per liferaft, else invoicecoletivo.
  static int numero();

 private:
  void preenche(bool moeda);
  // The header's totals boxes as stored, the other boxes as they stand.
  void mostratotais();
  void listalinhas();
  bool temcabecalho();
  bool salva();
  bool leedicao(EdicaoInvoice& e);
  GravacaoInvoice gravatopo(const EdicaoInvoice& e, const std::optional<db::LoadedRow>& lido);
  bool concluisalva(const GravacaoInvoice& primeira, const EdicaoInvoice& e, bool geral);
  bool imprinv();
  bool imprime(const QString& modelo);

  db::ScreenRow tela_;  // the header the boxes show, by invoice number
  int balsa_ = 0;       // the raft it opened for (0: all of the ship's)
};

}  // namespace marine
