/*
 * Clears the combo before refilling it from listacaixas, so calling it again rebuilds the entries
 * and selects the first.
 */
#include "finance/cash_register_chooser.h"

#include <QComboBox>

#include "finance/cash_registers_record.h"

namespace finance {

void montacombocaixas(QComboBox& lista, const db::Connection& bnc) {
  lista.clear();
  lista.addItems(listacaixas(bnc));
  lista.setEnabled(lista.count() > 0);
  if (lista.count() > 0) lista.setCurrentIndex(0);
}

}  // namespace finance
