#pragma once
// The lists of the product and service picker: services (SERVICOS),
// products (MATERIAIS), extra services (SERVICO EXTRA), the scale services
// and the products of one level, each as code, description, kind and unit
// value (products with their quantity where the picker shows it).

#include <QString>

namespace db {
class DataControl;
}

namespace registers {

struct ConsultaItens {
  enum class Lista { Servicos, Produtos, Extras, Balanca, Nivel } lista = Lista::Servicos;
  QString nivel{};          // the level of Nivel
  bool quantidade = false;  // products with their quantity
  bool porcodigo = false;   // by code, else by description
  QString contem{};         // a text the description contains; empty for every row
};

// Points the list at the items the query names and refreshes it.
void listaitens(db::DataControl& lista, const ConsultaItens& consulta);

}  // namespace registers
