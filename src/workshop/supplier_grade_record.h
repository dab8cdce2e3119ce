#pragma once
// The grades of suppliers' deliveries (AVALIACAO DE FORNECEDOR), read and
// written by their first six columns by position: a delivery is its
// product and day; the supplier is not part of it.

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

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

// A grade's key on the register's screen: its product and day.
QString chaveavaliacao(const QString& produto, const QDate& data);

// What a grade's save did.
struct GravacaoAvaliacao {
  // The grade the register loaded changed where its user changed it, or
  // was deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the register holds it from then on
};
// The register's save: overwrites the first row of the product and day,
// whoever supplied it, or appends one, with the user of the save. The
// grade the register loaded (`lido`) takes only the columns its user
// changed since.
GravacaoAvaliacao gravaavaliacao(const db::Connection& bnc6, const Avaliacao& a,
                                 const std::optional<db::LoadedRow>& lido = std::nullopt);
// A delivery's grade as a purchase note's save gives it: one more row,
// beside every grade of its product and day (the register's and other
// suppliers').
void acrescentaavaliacao(const db::Connection& bnc6, const Avaliacao& a);
// Points the list at every grade, newest day first.
void listaavaliacoes(db::DataControl& lista);

// Points the supplier list at codigo and fornecedor of every supplier in
// code or name order, or of the one supplier of the code.
enum class OrdemFornecedor { Codigo, Nome };
void listafornecedores(db::DataControl& lista, OrdemFornecedor ordem);
void listafornecedor(db::DataControl& lista, const QString& codigo);

}  // namespace workshop
