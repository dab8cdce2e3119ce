#pragma once
// The carrier register "Cadastro de Transportadora": one carrier at a
// time, its boxes and contact entry on the tab "Dados do Transportador",
// its received mail on "Emails" and its linked documents on "Documentos
// Relacionados". The generic search hands it a carrier through
// codigoselecionado, read at every activation and cleared on closing.

#include <QString>
#include <optional>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/party_contacts.h"
#include "registers/register_values.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace registers {

class transportadora : public ui::FormBase {
  Q_OBJECT
 public:
  static constexpr const char* Legenda = "Cadastro de Transportadora";

  transportadora();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void salva_Click();
  void novo_Click();
  void exclui_Click();
  void consult_Click();
  void sai_Click();
  void SSTab1_Click();
  void listdocs_DblClick();

  // Fills the boxes from the carrier read, or clears the form when none was.
  void preenchtrans(const std::optional<Transportador>& lido);

  // Field entry and the code-box lookup (transportadora_fields.cpp).
  void t_GotFocus(int Index);
  void t_KeyDown(int Index, int& KeyCode, int Shift);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);

  QString texto(int i) const;
  void escreve(int i, const QString& valor);

  QMenuBar* barra = nullptr;
  QAction* salva = nullptr;
  QAction* novo = nullptr;
  QAction* exclui = nullptr;
  QAction* consult = nullptr;
  QAction* envmail = nullptr;
  QAction* sai = nullptr;

  QGroupBox* gr = nullptr;
  QTabWidget* SSTab1 = nullptr;
  QGroupBox* gr1 = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* obs = nullptr;  // t(18), the remarks
  // The contact entry and its grid.
  QPushButton* CommandXPFree9 = nullptr;
  ui::DataGrid* DataGrid2 = nullptr;
  db::DataControl* Adodc1 = nullptr;
  // "Emails": the mail lists on dt and the viewer's panes.
  db::DataControl* dt = nullptr;
  // "Documentos Relacionados"
  ui::ListView* listdocs = nullptr;
  // The contacts, documents and mail shared with the supplier register.
  ContatosParte* contatos = nullptr;

 private:
  // The lookup of the code in t(0) when it is left.
  void buscacodigo();
  // limpatela, the held ANTT with it.
  void limpa();

  QString antt_;       // ANTT of the carrier on the form, written back by the save
  bool lido_ = false;  // a carrier on file is on the form
  db::ScreenRow tela_;  // the carrier the form shows
  QString proposto_;   // the code the empty code box proposed last
};

}  // namespace registers
