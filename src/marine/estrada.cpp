/*
 * Keeps the single set of values the liferaft forms share, and answers whether the rights given
 * allow an action, telling the user when they do not.
 */
#include "marine/estrada.h"

#include "common/msgxp.h"

namespace marine {

EstradaBalsa& estrada() {
  static EstradaBalsa e;
  return e;
}

// Assigns over the one instance, so references already taken from estrada() stay valid and see the
// default values.
void resetEstrada() { estrada() = EstradaBalsa{}; }

bool podegravar(const security::Direitos& d) {
  if (d.podegravar) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
  return false;
}

bool podeexcluir(const security::Direitos& d) {
  if (d.podeexcluir) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"), 48);
  return false;
}

bool podeimprimir(const security::Direitos& d) {
  if (d.podeimprimir) return true;
  common::exibemensagem(QStringLiteral("Você Não tem autorização para Imprimir"));
  return false;
}

}  // namespace marine
