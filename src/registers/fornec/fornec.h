#pragma once
// The supplier register "Cadastro de Fornecedores": one supplier at a
// time, its fifteen fields on the tab "Cadastro" beside the tabs of its
// orders, the products it supplies and has supplied, its notes, its
// linked documents and its mail, and the tree of its related records.
// Other forms hand it a supplier through codigoselecionado, read at every
// activation; the quick search and the browser's extraction find it by
// its caption.

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/party_contacts.h"
#include "registers/supplier_record.h"
#include "registers/supplier_tree_record.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace registers {

// What the supplier and carrier registers share besides ContatosParte:
// a caption over its control;
QWidget* rotulado(const QString& texto, QWidget* controle, QWidget* pai);
// the message of a refused save;
void avisarecusa(RecusaParte recusa);
// the generic search opened on every row of the party's table, with its
// audit row, a row deleted there going through the party's own deletion
// (none: by its key); "Você Não Esta Autorizado a Consultar!" without the
// right.
void pesquisaparte(ui::FormBase& form, const QString& tabela, std::function<void(const QVariant& chave)> excluir = {});

class fornec : public ui::FormBase {
  Q_OBJECT
 public:
  static constexpr const char* Legenda = "Cadastro de Fornecedores";

  fornec();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Menus and buttons of the record.
  void salva_Click();
  void novo_Click();
  void exclui_Click();
  void consult_Click();
  void rap_Click();
  void sai_Click();
  void CommandXPFree2_Click();  // "Consultar Fornecedor"
  void CommandXPFree5_Click();  // "Consultar Receita"

  // Fills the boxes from the supplier read last (none: they stay) and
  // reloads the products supplied and the address grid for the code box.
  void prencfor();

  // Field entry (fornec_fields.cpp).
  void t_GotFocus(int Index);
  void t_KeyDown(int Index, int& KeyCode, int Shift);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void t_DblClick();

  // Tabs and the products supplied (fornec_tabs.cpp).
  void SSTab1_Click();
  void DBGrid1_DblClick();
  void DBGrid1_KeyPress(int& KeyAscii);
  void DBGrid4_DblClick();
  void Text1_Change();
  void Text1_KeyPress(int& KeyAscii);
  void listdocs_DblClick();

  // The box's text, t(13) being the remarks.
  QString texto(int i) const;
  void escreve(int i, const QString& valor);

  QMenuBar* barra = nullptr;
  QAction* salva = nullptr;
  QAction* novo = nullptr;
  QAction* exclui = nullptr;
  QAction* consult = nullptr;
  QAction* rap = nullptr;
  QAction* envmailme = nullptr;
  QAction* sai = nullptr;

  QGroupBox* gr = nullptr;  // holds every control
  QTreeWidget* TreeView1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Ver Dados Adicionais"
  QTabWidget* SSTab1 = nullptr;

  // "Cadastro"
  QGroupBox* Frame1 = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* obs = nullptr;  // t(13), the remarks
  QPushButton* CommandXPFree2 = nullptr;
  QPushButton* CommandXPFree5 = nullptr;
  // The address entry and its grid.
  QPushButton* CommandXPFree9 = nullptr;  // the address "Ok"
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* Adodc1 = nullptr;

  // "Pedidos", "Produtos", "Notas"
  ui::DataGrid* DBGrid5 = nullptr;
  db::DataControl* data2 = nullptr;  // the orders, or the materials of the picker
  ui::DataGrid* DBGrid4 = nullptr;
  db::DataControl* prodfor = nullptr;
  ui::DataGrid* DBGrid6 = nullptr;
  db::DataControl* data3 = nullptr;  // the products supplied
  ui::FloatingPanel* PAN = nullptr;
  QLineEdit* Text1 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  ui::DataGrid* DBGrid10 = nullptr;
  db::DataControl* data1 = nullptr;  // the notes

  // "Documentos", "E-Mail"
  ui::ListView* listdocs = nullptr;

  // The contacts, documents and mail shared with the carrier register:
  // the address entry, the mail tab on dataemails, the documents menu and
  // the release panel.
  ContatosParte* contatos = nullptr;
  db::DataControl* dataemails = nullptr;

  // --- The related-records tree and the order and note panes (fornec_tree.cpp)
  // Rebuilds the tree, the documents list and the products supplied for
  // the code box; other handlers run it after loading a supplier.
  void CommandXPFree1_Click();  // "Ver Dados Adicionais"
  // Brings the node's tab forward and fills its pane.
  void TreeView1_NodeClick(QTreeWidgetItem* Node);
  // Lays the panes out around the item grids of "Pedidos" and "Notas".
  void montapaineis(QWidget* pedidos, QWidget* notas);
  ui::ControlArray<QLabel> Label13{QStringLiteral("Label13")};  // headers and instalments
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};      // closing totals

 private:
  // The code-box lookup of a supplier on file, or the form cleared for a
  // new one under the code.
  void buscacodigo();
  // The supplier of the code read and shown, with its documents and
  // products; false when there is none.
  bool carrega(const QString& codigo);
  // Splits t(14) at ";" into the supplier's addresses.
  void separaemails();
  void raizes();
  void limpa();

  std::optional<Fornecedor> lido_;  // the supplier read last
  db::ScreenRow tela_;        // its code and row as read
  QString ultimaconsulta_;          // the answer given last to "Consultar Fornecedor"
};

}  // namespace registers
