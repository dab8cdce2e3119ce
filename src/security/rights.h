#pragma once
// The logged user's five rights on a form, from table controlsenha.

#include <QString>

namespace security {

struct Direitos {
  bool podegravar = false;
  bool podeexcluir = false;
  bool podealterar = false;
  bool podeconsultar = false;
  bool podeimprimir = false;
};

// The rights of the form activated last.
Direitos& direitos();
void resetDireitos();

// Loads the logged user's rights on the form (its internal name, matched
// without regard to case) into direitos(). No row, a null right or a failed
// lookup means no right.
void carregapermissoes(const QString& nomefrm);

// The same rights of another form, without touching direitos().
Direitos direitosDe(const QString& nomefrm);

// The logged user holds the main window's item with this caption, which
// opens `formulario` (empty for none): an item that rights govern (listed
// in ITENS DE SENHA) needs the user's grant, others none. A caption that
// names several items is told apart by the form its item opens. A right
// that cannot be read is no right.
bool concedido(const QString& legenda, const QString& formulario);

}  // namespace security
