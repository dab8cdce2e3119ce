#pragma once
// The employee register "Cadastro de Funcionários": the employee's record,
// found by code or by a part of the name, and the employee's mail
// accounts.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace mail {
class VisorEmail;
}

namespace db {
class DataControl;
}

namespace ui {
class FloatingPanel;
class FormBuilder;
class ListView;
}  // namespace ui

namespace staff {

struct Funcionario;

class cadfun : public ui::FormBase {
  Q_OBJECT
 public:
  cadfun();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  QTabWidget* SSTab1 = nullptr;
  // t(0) to t(15) the record's columns (t(15) the code), t(16) the mail
  // account's incoming server, t(17) its password.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::DataGrid* DataGrid1 = nullptr;  // the mail accounts
  db::DataControl* Adodc1 = nullptr;
  QPushButton* CommandXPFree9 = nullptr;  // saves the mail account
  QPushButton* Command1 = nullptr;        // "..."
  ui::FloatingPanel* panx = nullptr;      // the quick search
  QLineEdit* Text4 = nullptr;
  QPushButton* CommandXPFree8 = nullptr;  // "ok"
  QAction *salvar = nullptr, *exclui = nullptr, *rcdc = nullptr, *pesqui = nullptr, *novo = nullptr, *FECHAR = nullptr;
  QAction* envmail = nullptr;  // "Enviar Email"
  // The mail tab: the sent and the received mail, the message in view and
  // its attachments.
  QPushButton* CommandXPFree3 = nullptr;  // the sent mail
  QPushButton* CommandXPFree4 = nullptr;  // the received mail
  db::DataControl* dt = nullptr;
  ui::DataGrid* DBGrid2 = nullptr;  // sent
  ui::DataGrid* DBGrid3 = nullptr;  // received
  mail::VisorEmail* emailview = nullptr;
  QTextEdit* RichTextBox2 = nullptr;
  QPushButton* Picture2 = nullptr;                 // shown when the mail in view has attachments
  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // holds the attachments
  ui::ListView* ListView1 = nullptr;               // the attachments
  // "?" (101) on the mail tab, with no action.
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  // The documents tab and its pop-up menu "comb".
  ui::ListView* listdocs = nullptr;
  QMenu* confere = nullptr;
  QAction *icgrd = nullptr, *icpq = nullptr, *listar = nullptr;
  QAction *edithisis = nullptr, *excdocs = nullptr, *ndoc = nullptr, *nexc = nullptr;

  // The employee into the boxes, and the grid on its mail accounts.
  void pegafunc(const Funcionario& f);

  void salvar_Click();
  void exclui_Click();
  void rcdc_Click();
  void pesqui_Click();
  void novo_Click();
  void FECHAR_Click();
  void CommandXPFree8_Click();
  void CommandXPFree9_Click();
  void DataGrid1_DblClick();
  void t_LostFocus(int Index);

  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void DBGrid2_DblClick();
  void DBGrid3_DblClick();
  void Picture2_Click();
  void ListView1_DblClick();
  void listdocs_MouseDown(Qt::MouseButton Button);
  void icgrd_Click();
  void icpq_Click();
  void listar_Click();
  void envmail_Click();
  void listdocs_DblClick();
  void edithisis_Click();
  void excdocs_Click();
  void ndoc_Click();
  void nexc_Click();
  // The employee's documents into the documents tab.
  void carregadocumentos();

 private:
  // The employee in hand: its code, 0 when none is loaded.
  qint64 carregado() const;
  void abreeditor(const QString& opcao, int tipo, const QString& nome = {});
  void montaemails(ui::FormBuilder& b);
  void mostraemail(ui::DataGrid& grade, bool recebido);
  db::ScreenRow tela_;  // the employee the boxes show, by its code
};

}  // namespace staff
