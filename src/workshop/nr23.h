#pragma once
// The NR 23 and warranty label form: the label rows of one service order
// generated, shown one at a time with their replaced parts open to
// correction, the warranty text kept, and the label kinds printed.

#include <optional>

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace db {
class DataControl;
}
namespace ui {
class FloatingPanel;
}

namespace workshop {

class nr23 : public ui::FormBase {
  Q_OBJECT
 public:
  nr23();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  void T_KeyPress(int Index, int& KeyAscii);
  void gerar_Click();
  void CommandXPFree1_Click();  // "ok": the order's label rows
  void cadtex_Click();          // the warranty text panel
  void CommandXPFree2_Click();  // stores the warranty text
  // One label kind: its template and title, for the row shown alone or
  // for every row.
  void imprime(const QString& modelo, const QString& titulo, bool atual);

  // The label cursor: to the first, previous, next or last row.
  void primeira();
  void anterior();
  void proxima();
  void ultima();
  // Whether the cursor stands on a row.
  bool temetiqueta() const;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  QPushButton* CommandXPFree1 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;
  QPushButton* CommandXPFree5 = nullptr;
  QGroupBox* Frame3D1 = nullptr;
  QWidget* barradados = nullptr;  // the cursor's bar "dados"
  QLabel* legendadados = nullptr;
  db::DataControl* dados = nullptr;

  ui::FloatingPanel* pan = nullptr;
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  QPushButton* CommandXPFree2 = nullptr;

  QAction* gerar = nullptr;
  QAction* cadtex = nullptr;
  QMenu* pnt = nullptr;
  QAction* sai = nullptr;
  QAction* prn1 = nullptr;
  QAction* qrc = nullptr;
  QAction* validade = nullptr;
  QAction* ncil = nullptr;
  QMenu* barra = nullptr;
  QAction* atualon = nullptr;
  QAction* alsep1 = nullptr;
  QMenu* gracod = nullptr;
  QAction* codatua = nullptr;
  QAction* allsep = nullptr;
  QMenu* gqr = nullptr;
  QAction* sauqr = nullptr;
  QAction* tdqr = nullptr;

 private:
  void abreetiquetas();
  // The row at the cursor into the boxes; the corrected parts stored first
  // when the boxes show a row and the user changed them.
  void mostra();
  void deixalinha();
  bool mostrando_ = false;
  bool alterado_ = false;
  // The warranty lines the boxes show, as loaded; none for a row the
  // form only created.
  std::optional<db::LoadedRow> garantia_;
};

}  // namespace workshop
