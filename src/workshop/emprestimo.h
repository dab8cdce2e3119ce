#pragma once
// "Empréstimo": material lent from the loan stock to a client against a
// withdrawal order, and its return, with the loans of an order or of the
// whole table and their prints. The withdrawal order form fills the order
// and client boxes before showing it.

#include "platform/db/data_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "workshop/loan_record.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace workshop {

class emprestimo : public ui::FormBase {
  Q_OBJECT
 public:
  emprestimo();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* Frame1 = nullptr;  // "Estoque Atual", centred on activation
  // t(1) order, t(0) material, t(8) cost centre, t(9) cylinder number,
  // t(2) description, t(3) client, t(4) loan day, t(7) batch, t(5) return day.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* t6 = nullptr;                             // t(6), the remarks
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // m(0), the quantity
  QLabel* L = nullptr;                                      // the client's name
  // "De&volvidos", "Ñ &Devoldidos", "&Todos".
  ui::ControlArray<QRadioButton> op1{QStringLiteral("op1")};
  // "Bom", "Novo", "&Alienado": shown only.
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};
  QPushButton* salvar = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;  // the loans in hand
  db::DataControl* Data1 = nullptr;
  QAction* mnusalvar = nullptr;
  QAction* imprimir = nullptr;
  QAction* periodo = nullptr;
  QAction* sair = nullptr;

  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void t_Change(int Index);
  void t6_LostFocus();
  void m_LostFocus(int Index);
  void op1_MouseUp(int Index);
  void salvar_Click();
  void imprimir_Click();
  void periodo_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void procuramaterial();
  void recusamaterial(const QString& mensagem);
  void preenche(const Emprestimo& e);
  FiltroDevolucao devolucaoescolhida() const;
  // The loan the boxes stand for: its material, client, order and loan day.
  QString chave() const;
  db::ScreenRow tela_;  // the outstanding loan the boxes show, by chave()
};

}  // namespace workshop
