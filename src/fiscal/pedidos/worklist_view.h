#pragma once
// The billing worklist's list: one line per waiting quote (the quote, the
// client's name, the date it was announced, who announced it, the seller),
// each with a tick box. The lines are the rows read, held once; a cell's
// text is made when the list paints or asks for it, so a refresh over a
// hundred thousand waiting quotes costs little more than reading them.

#include <QTreeView>
#include <vector>

#include "fiscal/billing_record.h"

namespace fiscal {

class ListaAFazer : public QTreeView {
  Q_OBJECT
 public:
  explicit ListaAFazer(QWidget* parent = nullptr);

  // The rows as they stand now, every one unticked, none selected.
  void mostra(std::vector<NotaAFazer> notas);
  int count() const;
  // The cell's text as the list shows it: the date as the program writes
  // one (without its time at midnight), the rest in lower case.
  QString texto(int linha, int coluna) const;
  bool marcada(int linha) const;
  void marca(int linha, bool marcada);
  // The ticked quotes, in list order.
  QStringList marcadas() const;

 private:
  class Modelo;
  Modelo* modelo_ = nullptr;
};

}  // namespace fiscal
