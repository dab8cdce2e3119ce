#pragma once
// The salesman register "Cadastro de Vendedores": a code typed in t(0)
// shows its salesman or starts a new one, the boxes follow their entry
// rules, "Salvar" writes the salesman (numbering a new one), "Excluir"
// deletes one nothing refers to, "Consultar" opens the generic search and
// the per-product rates open modally. The tabs list the salesman's quotes
// sent, notes and commissions by period, his stored mail with a viewer and
// its attachments, and his linked documents, opened, created and deleted
// through the documents editor and the release password. Closing rebuilds
// the salesmen's copy in mestre4.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class FormBuilder;
}

namespace mail {
class VisorEmail;
}

namespace sales {

struct FichaVendedor;

class Vendedores : public ui::FormBase {
  Q_OBJECT
 public:
  Vendedores();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Shows the current row of rsvendedor; nothing past its last row.
  void prencvendor();

  QGroupBox* gr = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Ver Dados Adicionais"
  QTreeWidget* TreeView1 = nullptr;
  QTabWidget* SSTab1 = nullptr;

  // Tab 0, the salesman.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* obs = nullptr;  // t(18), the remarks
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QCheckBox* CH = nullptr;                // "Interno"
  QCheckBox* Check1 = nullptr;            // "Disponivel na internet"
  QPushButton* CommandXPFree9 = nullptr;  // "Ok" beside the e-mail box
  ui::DataGrid* DataGrid1 = nullptr;      // the addresses
  ui::FloatingPanel* panx = nullptr;      // the release password
  ui::ControlArray<QLabel> Label10{QStringLiteral("Label10")};
  QLineEdit* Text4 = nullptr;
  QPushButton* CommandXPFree8 = nullptr;

  // Tab 1, quotes sent, with the quote panel.
  QComboBox* Combo2 = nullptr;
  ui::DataGrid* DbGrid5 = nullptr;
  ui::FloatingPanel* vbax = nullptr;
  ui::ControlArray<QLabel> Label5{QStringLiteral("Label5")};
  ui::ControlArray<QLabel> Label6{QStringLiteral("Label6")};
  QPushButton* CommandXPFree5 = nullptr;  // "Editar"

  // Tab 2, notes.
  QComboBox* Combo1 = nullptr;
  ui::DataGrid* DbGrid4 = nullptr;  // goods notes
  ui::DataGrid* DbGrid6 = nullptr;  // service notes

  // Tab 3, mail.
  ui::DataGrid* DBGrid3 = nullptr;        // received
  ui::DataGrid* DBGrid2 = nullptr;        // sent
  QPushButton* CommandXPFree3 = nullptr;  // "Enviados"
  QPushButton* CommandXPFree4 = nullptr;  // "Recebidos"
  mail::VisorEmail* emailview = nullptr;
  QTextEdit* RichTextBox2 = nullptr;
  QPushButton* Picture2 = nullptr;                  // the attachment sign
  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // "Anexos..."
  ui::ListView* ListView1 = nullptr;

  // Tab 4, documents; tab 5, commissions.
  ui::ListView* listdocs = nullptr;
  QComboBox* Combo3 = nullptr;
  ui::DataGrid* DbGrid1 = nullptr;

  db::DataControl* Adodc1 = nullptr;  // the addresses
  db::DataControl* dat = nullptr;     // the tabs' lists and the mail
  db::DataControl* data1 = nullptr;   // service notes

  QAction* salva = nullptr;
  QAction* exclui = nullptr;
  QAction* consult = nullptr;
  QAction* lancomisp = nullptr;
  QAction* nvemail = nullptr;
  QAction* sai = nullptr;
  QMenu* dcrel = nullptr;  // the tree's pop-up
  QAction* edithis = nullptr;
  QAction* nforthis = nullptr;
  QAction* nexce = nullptr;
  QMenu* modmenu = nullptr;  // the documents list's pop-up
  QAction* icgrd = nullptr;
  QAction* icpq = nullptr;
  QAction* Listar = nullptr;
  QAction* editit = nullptr;
  QAction* excdocs = nullptr;

  // Field entry.
  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void chelp_Click(int Index);

  // E-mail addresses.
  void CommandXPFree9_Click();
  void l_DblClick(int Index);
  void DataGrid1_DblClick();

  // Saving, deleting, finding, per-product rates.
  void salva_Click();
  void exclui_Click();
  void consult_Click();
  void lancomisp_Click();

  // The tabs.
  void SSTab1_Click(int PreviousTab);
  void Combo2_Click();
  void Combo1_Click();
  void Combo3_Click();
  void DbGrid5_DblClick();
  void CommandXPFree5_Click();

  // Related records and mail.
  void CommandXPFree1_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* Node);
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void DBGrid2_Click();
  void DBGrid3_Click();
  void Picture2_Click();
  void ListView1_DblClick();
  void nvemail_Click();

  // Documents.
  void listdocs_MouseDown(Qt::MouseButton Button);
  void listdocs_ItemClick();
  void icgrd_Click();
  void icpq_Click();
  void listar_Click();
  void editit_Click();
  void edithis_Click();
  void nforthis_Click();
  void nexce_Click();
  void excdocs_Click();
  void CommandXPFree8_Click();

  // The text of box t(i), t(18) included, and its writing.
  QString texto(int i) const;
  void escreve(int i, const QString& valor);

 private:
  db::ScreenRow tela_;  // the salesman the form shows
  // The form's menus and tabs, made in the order it shows them.
  QMenuBar* montamenus(ui::FormBuilder& b);
  void montadados(ui::FormBuilder& b);
  void montaorcamentos(ui::FormBuilder& b);
  void montanotas(ui::FormBuilder& b);
  void montaemails(ui::FormBuilder& b);
  void montadocumentos(ui::FormBuilder& b);

  FichaVendedor ficha() const;
  void mostra(const FichaVendedor& ficha);
  void raizes();
  // Clears and paints the window: every box, the remarks and both ticks.
  void limpa();
  // The salesman row is in rsvendedor.
  bool vendedorcarregado() const;
  // The documents editor on the salesman's document, or on a new one.
  void abreeditor(const QString& opcao, int tipo, const QString& nome = {});
  // Shows the current mail of the list, sent or received.
  void mostraemail(bool enviado);

  // The document the release password would delete ("" for none).
  QString documentopendente_;
};

}  // namespace sales
