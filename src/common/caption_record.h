#pragma once
// The captions gathered for translation (bnc1, LINGUAGENS): one row per
// control, form and caption.

#include <QString>

namespace db {
class Connection;
}

namespace common {

struct Legenda {
  QString controle, formulario, caption;
  QString indice;  // the element of a control array, empty for a single control
};

// Some row already holds the control, form and caption.
bool temlegenda(const db::Connection& bnc1, const Legenda& l);
// Adds the caption's row.
void gravalegenda(const db::Connection& bnc1, const Legenda& l);

}  // namespace common
