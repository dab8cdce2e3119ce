#pragma once
// The grades of suppliers' deliveries (AVALIACAO DE FORNECEDOR), read and
// written by their first six columns by position: a delivery is its
// product and day; the supplier is not part of it.

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace workshop {

struct Conceito {
  const char* nota;     // stored in AVALIACAO
  const char* legenda;  // shown under the fields
};
// The five grades in the order of the grade list, best first.
const std::array<Conceito, 5>& conceitos();
// The place in that list of a stored grade: the first, "A", for a null,
// the last, "M", for a text that is none of them.
int lugardoconceito(const QVariant& nota);

struct Avaliacao {
  QString fornecedor;  // t(5)
  QString produto;     // t(0)
  QString avaliacao;   // c
  QDate data;          // t(3)
  QString usuario;
  QString nomefornecedor;  // t(2)
};

// Overwrites the first row of the product and day, whoever supplied it,
// or appends one.
void gravaavaliacao(const db::Connection& bnc6, const Avaliacao& a);
// Points the list at every grade, newest day first.
void listaavaliacoes(db::DataControl& lista);

// Points the supplier list at codigo and fornecedor of every supplier in
// code or name order, or of the one supplier of the code.
enum class OrdemFornecedor { Codigo, Nome };
void listafornecedores(db::DataControl& lista, OrdemFornecedor ordem);
void listafornecedor(db::DataControl& lista, const QString& codigo);

}  // namespace workshop
