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

// Adds the caption's row unless some row holds the control, form and
// caption already (one another station adds meanwhile is waited for):
// true when it added it.
bool gravalegenda(const db::Connection& bnc1, const Legenda& l);

}  // namespace common
