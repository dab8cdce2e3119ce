#include "registers/form_menus.h"

#include <QAction>
#include <QMenu>

namespace registers {

QAction* itemmenu(QMenu* menu, const char* nome, const char* legenda, QKeySequence tecla) {
  QAction* a = menu->addAction(QString::fromUtf8(legenda));
  a->setObjectName(QString::fromLatin1(nome));
  a->setShortcut(tecla);
  return a;
}

}  // namespace registers
