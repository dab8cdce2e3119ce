#pragma once
// A user's rights row on a form (table controlsenha), written for a test:
// every right granted unless the test takes it away.

#include <QString>

namespace testsupport {

struct Concessao {
  Concessao& gravar(bool v) { return set(podegravar, v); }
  Concessao& alterar(bool v) { return set(podealterar, v); }
  Concessao& excluir(bool v) { return set(podeexcluir, v); }
  Concessao& consultar(bool v) { return set(podeconsultar, v); }
  Concessao& imprimir(bool v) { return set(podeimprimir, v); }
  // The menu item the row belongs to; none unless given.
  Concessao& item(const QString& v) {
    doitem = v;
    return *this;
  }

  bool podegravar = true;
  bool podealterar = true;
  bool podeexcluir = true;
  bool podeconsultar = true;
  bool podeimprimir = true;
  QString doitem;

 private:
  Concessao& set(bool& direito, bool v) {
    direito = v;
    return *this;
  }
};

// Replaces the user's row for the form. The rights reach the program when a
// form loads them (its activation, or security::carregapermissoes).
void concede(const QString& formulario, const Concessao& direitos = {}, const QString& usuario = QStringLiteral("ANA"));

}  // namespace testsupport
