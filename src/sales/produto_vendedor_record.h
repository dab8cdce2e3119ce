#pragma once
// The per-product commission rates of a salesman ([produto vendedor] of
// mestre4, one row per salesman and item code) apart from the form: the
// item's description, the list of a salesman's rows, the save and the
// deletion of one row.

#include <QString>
#include <optional>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace sales {

// The description of the SERVICOS item of that code: nothing when there is
// no such item, "" when its description is null.
std::optional<QString> descricaoitem(const db::Connection& bnc, const QString& codigo);

// Points the list at the salesman's rows and refreshes it.
void listaprodutosvendedor(db::DataControl& lista, const QString& vendedor);

// The form's boxes as typed.
struct TaxasProduto {
  QString produto;        // t(3)
  QString descricao;      // t(15)
  QString comissao;       // m(5) "Com Vend"
  QString subcomissao;    // m(6) "Sub Com"
  QString comistroca;     // m(0) "Com Trc"
  QString subcomistroca;  // m(1) "Sub Com."
};

// A rate box read as a number: empty is 0, a decimal comma; nothing for a
// text that is no number ("1,2,3", ",", pasted letters).
std::optional<double> taxadigitada(const QString& texto);

enum class RecusaTaxas { Nenhuma, SemProduto, TaxaInvalida };
// Adds or overwrites the salesman's row of the item, in one transaction.
// An empty item code writes nothing; a rate that is no number refuses the
// whole row.
RecusaTaxas gravaprodutovendedor(const db::Connection& bnc5, const QString& vendedor, const TaxasProduto& taxas);

// Deletes the salesman's row of the item.
void excluiprodutovendedor(const db::Connection& bnc5, const QString& vendedor, const QString& produto);

}  // namespace sales
