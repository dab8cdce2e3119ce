#pragma once
// A menu item of a register's form, named as the form's handlers know it:
// added at the end of the menu, or in front of `antes` when given.

#include <QKeySequence>

class QAction;
class QMenu;

namespace registers {

QAction* itemmenu(QMenu* menu, const char* nome, const char* legenda, QKeySequence tecla = {}, QAction* antes = nullptr);

}  // namespace registers
