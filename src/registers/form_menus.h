#pragma once
// A menu item of a register's form, named as the form's handlers know it.

#include <QKeySequence>

class QAction;
class QMenu;

namespace registers {

QAction* itemmenu(QMenu* menu, const char* nome, const char* legenda, QKeySequence tecla = {});

}  // namespace registers
