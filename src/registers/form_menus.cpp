#include "registers/form_menus.h"

#include <QAction>
#include <QMenu>

namespace registers {

QAction* itemmenu(QMenu* menu, const char* nome, const char* legenda, QKeySequence tecla, QAction* antes) {
  auto* a = new QAction(QString::fromUtf8(legenda), menu);
  a->setObjectName(QString::fromLatin1(nome));
  a->setShortcut(tecla);
  menu->insertAction(antes, a);
  return a;
}

}  // namespace registers
