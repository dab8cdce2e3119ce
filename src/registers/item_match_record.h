#pragma once
// The associations of a supplier's product codes with own materials
// (produtos assossiados), by which the supplier-invoice import translates
// an invoice item into a material; the invoice item it cannot place, as it
// hands it to the item matcher; and the material the matcher registers from
// such an item.

#include <QString>
#include <optional>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace registers {

struct FichaProduto;

// --- The invoice item in hand ----------------------------------------------------

// The item of a supplier's electronic invoice that the import could not
// place, as read from the invoice.
struct ItemNfe {
  QString cnpjfornecedornfe;  // the supplier's CNPJ laid out "@@.@@@.@@@/@@@@-@@"
  QString nfecprod;           // cProd, the supplier's product code
  QString nfexprod;           // xProd, the supplier's description
  QString nfencm;             // NCM
  QString nfeucom;            // uCom, the unit of the invoice
};

// --- Associations ----------------------------------------------------------------

struct Associacao {
  QString cnpj;                // the supplier's CNPJ, laid out
  QString produto;             // Produto, the supplier's product code
  QString descricaoproduto;    // descricao produto
  QString prodassoc;           // the own material's code
  QString descricaoassociado;  // descricao associado, as the matcher showed it
  QString unidade;             // UNIDADE, the invoice's unit
  QString unidadecorreta;      // unidade correta, the material's unit
  double fator = 0;            // own units in one invoice unit; 0 when none was asked
};

// The own material the supplier's product stands for: prodassoc of the
// supplier's first association of that product code, or nothing.
std::optional<QString> produtoassociado(const db::Connection& bnc, const QString& cnpj, const QString& produto);

// Points the list at the supplier's associations, every column; with a
// material code, only those of that material.
void listaassociacoes(db::DataControl& lista, const QString& cnpj, const QString& prodassoc = {});

// Two units of measure are the same unit when they agree in upper case.
bool mesmaunidade(const QString& a, const QString& b);

enum class RecusaAssociacao {
  Nenhuma,
  SemMaterial,  // prodassoc is no code of MATERIAIS
  SemFator,     // the units differ and the factor is not above 0
  JaAssociado,  // the supplier has an association of that material already
};
// Stores the association, in one transaction that re-reads the material
// and the supplier's associations of it; the refusals in their order, and
// nothing written on one. Units that agree need no factor.
RecusaAssociacao associa(const db::Connection& bnc, const Associacao& a);

// --- A material registered from the invoice item --------------------------------

enum class RecusaMaterial { Nenhuma, JaCadastrado };
// Registers the material through the product record, unless a material of
// that code exists: an existing material is never written over from here.
// One transaction; a number that is no number is std::invalid_argument.
RecusaMaterial cadastramaterial(const db::Connection& bnc, const FichaProduto& ficha);

}  // namespace registers
