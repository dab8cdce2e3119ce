#pragma once
// The shortcuts window "Atalhos": the main screens as a list of icons, only
// those the user may open from the main menu; one click opens the screen
// through the main menu and closes the window. A child window of the main
// window's area, like the forms: those opened after it stand in front of it. "Nao Mostrar Mais" keeps it
// from coming back on this installation (the marker file atalho.txt).

#include "platform/ui/form_base.h"
#include "platform/ui/widgets/list_view.h"

class QAction;
class QCheckBox;

namespace shell {

class inicio;

class atalhos : public ui::FormBase {
  Q_OBJECT
 public:
  atalhos();
  void Form_Load() override;

  ui::ListView* listdocs = nullptr;
  QCheckBox* Check1 = nullptr;  // "Nao Mostrar Mais"
  // The items of the pop-up menu mens, ticked by the view in use.
  QAction* listax = nullptr;  // "Lista"
  QAction* grade = nullptr;   // "Icone"

  void listdocs_ItemClick(QTreeWidgetItem* entrada);
  // Right mouse button on the list: the pop-up menu mens.
  void listdocs_MouseDown(const QPoint& onde);
  void vista(bool lista);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool posicionada_ = false;
  // Stands in the main window's area, at its right below the toolbar, or
  // beside the form in use on the side with room, narrowing to that room
  // down to the width its entries need; where neither side has room, the
  // form moves to the area's left edge to make it.
  void posiciona(inicio& janela);
};

}  // namespace shell
