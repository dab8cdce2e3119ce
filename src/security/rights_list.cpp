/*
 * Keeps in memory the rows of menu items and rights that the user register edits. A list is filled
 * in one of three ways, with all items, with a role's items or with a user's stored rights, and
 * each replaces what was there and sorts it again. The window then changes rows through the
 * references that linhas() and direito() give out, and gravadireitos hands the whole list to the
 * user record for storing. Those references point into the vector, so filling, sorting or saving
 * makes them unusable or lets them point at another row.
 */
#include "security/rights_list.h"

#include <algorithm>

#include "security/user_record.h"

namespace security {

// An empty right counts as not granted, so a row with five empty rights gives False here.
bool ItemDireitos::algumdireito() const {
  for (const auto* d : {&gravar, &consultar, &alterar, &excluir, &imprimir})
    if (d->value_or(false)) return true;
  return false;
}

// Not the opposite of algumdireito: each right must be set and be False. With four rights False
// and one still empty, both methods answer False, and gravadireitos keeps such a row in the list.
bool ItemDireitos::todosfalsos() const {
  for (const auto* d : {&gravar, &consultar, &alterar, &excluir, &imprimir})
    if (!d->has_value() || **d) return false;
  return true;
}

// Gives the field itself and not a copy, so the caller can read or assign the right by its column
// number.
std::optional<bool>& ListaDireitos::direito(ItemDireitos& l, Coluna c) {
  switch (c) {
    case Gravar:
      return l.gravar;
    case Consultar:
      return l.consultar;
    case Alterar:
      return l.alterar;
    case Excluir:
      return l.excluir;
    case Imprimir:
      break;
  }
  // Imprimir is returned here and not in the switch, so every path through the function ends in a
  // reference to a field.
  return l.imprimir;
}

// The sort ignores case and is stable: rows with the same caption, such as the two items "Normal",
// keep the order in which they were put in.
void ListaDireitos::ordena() {
  std::stable_sort(linhas_.begin(), linhas_.end(),
                   [](const ItemDireitos& a, const ItemDireitos& b) { return a.item.compare(b.item, Qt::CaseInsensitive) < 0; });
}

// Replaces the list, so ticks not yet saved are lost. The function called here is not the one of
// the same name in schema.cpp, which sits in an unnamed namespace and can't be reached from this
// code.
void ListaDireitos::listaitens() {
  linhas_ = itensdesenha();
  ordena();
}

QString ListaDireitos::papeldaaba(int aba) {
  // The position is the tab number and the text is a column name of ITENS DE SENHA, so the
  // spelling, including the small r of "recepcao", follows the schema. Tabs 0 and 1 share the
  // administrator's column.
  static const char* const papeis[] = {"Administrador", "Administrador", "Gerente",  "Vendas", "Estoque",
                                       "Faturamento",   "Financeiro",    "recepcao", "Oficina"};
  // The condition covers both bounds: -1 and 9 fall back to entry 0, "Administrador", while 2
  // gives "Gerente" and 8 "Oficina".
  return QString::fromLatin1(papeis[aba < 0 || aba > 8 ? 0 : aba]);
}

void ListaDireitos::listapapel(const QString& papel) {
  linhas_ = itensdopapel(papel);
  ordena();
}

// Afterwards no right is empty any more, so turning a row over twice brings an empty right back as
// False, not as empty.
void ListaDireitos::inverte(ItemDireitos& l) {
  for (auto* d : {&l.gravar, &l.consultar, &l.alterar, &l.excluir, &l.imprimir}) *d = !d->value_or(false);
}

void ListaDireitos::carregadireitos(const QString& usuario) {
  listaitens();
  const std::vector<ItemDireitos> dousuario = direitosdousuario(usuario);
  // The item list's rows of the items the user holds give way to the user's.
  std::erase_if(linhas_, [&](const ItemDireitos& l) {
    return std::any_of(dousuario.begin(), dousuario.end(), [&](const ItemDireitos& u) { return u.item == l.item; });
  });
  // The user's rows are added whole, including those whose item is no longer listed. With 10
  // listed items with distinct captions and 3 held, one of them unlisted, 2 rows were taken out
  // above and the list ends with 8 + 3 = 11.
  linhas_.insert(linhas_.end(), dousuario.begin(), dousuario.end());
  ordena();
}

bool ListaDireitos::algumdireito() const {
  return std::any_of(linhas_.begin(), linhas_.end(), [](const ItemDireitos& l) { return l.algumdireito(); });
}

void ListaDireitos::gravadireitos(const db::Connection& senhas, const QString& usuario) {
  // The namespace has to be written out: inside the class the plain name finds this method, which
  // takes two arguments, and the call would not compile.
  security::gravadireitos(senhas, usuario, linhas_);
  // Runs only after the storing has returned. If that throws, the list keeps all its rows and the
  // user can try again with the same ticks.
  std::erase_if(linhas_, [](const ItemDireitos& l) { return l.todosfalsos(); });
}

}  // namespace security
