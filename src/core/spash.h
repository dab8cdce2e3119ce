#pragma once
// The splash shown while the program loads, and what the first start of a
// newer program carries meanwhile.

#include "platform/db/progress.h"
#include "platform/ui/form_base.h"

class QLabel;
class QProgressBar;

namespace core {

class spash : public ui::FormBase {
  Q_OBJECT
 public:
  spash();

  // What the start is carrying and how far: under the wait line, with a bar
  // once the total is known ("3.000 de 10.000").
  void mostraandamento(const QString& oque, qint64 feito, qint64 total);

  QLabel* Label1 = nullptr;     // "Aguarde Carregando......"
  QLabel* andamento = nullptr;  // what is being carried, and how far
  QProgressBar* barra = nullptr;
};

// While it lives, the layer's progress reports (the schema update carrying
// the stored rows) show on the splash when it is loaded, drawn at once the
// first time and then at most every tenth of a second, and the last one of
// each piece of work. The handler it replaced comes back after it.
class AndamentoNaAbertura {
 public:
  AndamentoNaAbertura();
  ~AndamentoNaAbertura();
  AndamentoNaAbertura(const AndamentoNaAbertura&) = delete;
  AndamentoNaAbertura& operator=(const AndamentoNaAbertura&) = delete;

 private:
  db::ProgressHandler antes_;
};

}  // namespace core
