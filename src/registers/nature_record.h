#pragma once
// The natures of operation (NATUREZAS) and the tax situations (SITUACAO
// ATRIBUTARIA) of the fiscal note form, both read by position: a nature is
// told apart by its code and description, a tax situation by its code.

#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace registers {

struct Natureza {
  QString natureza;   // t(0)
  QString descricao;  // t(1)
  // ch(0) to ch(2): "Tributavel?", "Cria Contas a receber", "Entrada?";
  // nothing for a stored null.
  std::optional<bool> tributavel, lancarcontas, entrada;
  QString obs1, obs2;  // t(5), t(6)
  // t(7), t(8): the operation's IBS and CBS classification (CST IBS CBS,
  // CCLASSTRIB IBS CBS); empty for none.
  QString cstibscbs{}, cclasstribibscbs{};
  // t(9): the Simples Nacional activity its items take (cAtivSN) when
  // theirs is not given; empty for none.
  QString cativsn{};
  db::LoadedRow lido{};  // lenatureza: the row as read (platform/db/row_version.h)
};

// The shape of an IBS and CBS classification, a nature's or a product's:
// none (both empty), a situation (CST) of three digits with a class
// (cClassTrib) of six, a situation or a class not so (empty, of another
// length, with a letter), or a class whose first three digits are not its
// situation. A note takes only the right one; the registers store none too.
enum class FormaClassificacao { Certa, Nenhuma, SituacaoErrada, ClasseErrada, DeOutraSituacao };
FormaClassificacao formadaclassificacao(const QString& cst, const QString& cclasstrib);
// Why a register does not store the classification, in words; empty when
// it does (right, or none).
QString recusaclassificacaoibscbs(const QString& cst, const QString& cclasstrib);
// Why a register does not store the activity in the Simples (cAtivSN): it
// is two digits, or none; empty when it is.
QString recusaatividadesimples(const QString& cativsn);

// Whether the nature's code is a sale of goods or services: 5101 to 5125,
// 5401 to 5405 and 5933, and the same of another state (6xxx).
bool naturezadevenda(const QString& codigo);

// The first nature of the code (and of the description, when given), in
// code order.
std::optional<Natureza> lenatureza(const db::Connection& bnc, const QString& codigo,
                                   const std::optional<QString>& descricao = std::nullopt);
// The nature of the current row of a record set of NATUREZAS (its values
// only).
Natureza naturezade(const db::RecordSet& rs);
// The row of a nature the register loaded into its boxes: a null flag
// leaves its switch as it was, so the switch as it stands (`marcadas`, in
// the order of Natureza's flags) is what the screen took of that column.
db::LoadedRow naturezanatela(const Natureza& n, const std::array<bool, 3>& marcadas);
// Overwrites the first nature of the same code and description, or adds
// one; a flag without a value is written false. A nature the register
// loaded (`lido`) takes only the columns its user changed since; while
// another writer changed one of those, or deleted it, nothing is written,
// `conflito` (when given) tells and the answer is false. Two stations
// saving one code and description at once take turns: the later one finds
// the first one's nature (a row it did not load, when it loaded none).
bool gravanatureza(const db::Connection& bnc, const Natureza& n, const std::optional<db::LoadedRow>& lido = std::nullopt,
                   db::RowClaim* conflito = nullptr);
// Points the list at every nature by code.
void listanaturezas(db::DataControl& lista);

struct Situacao {
  QString st;           // t(3)
  QString abreviatura;  // t(2)
  QString descricao;    // t(4)
  QString alicota;      // M, as typed with a decimal comma
};

Situacao situacaode(const db::RecordSet& rs);
// Overwrites the situation of the code or adds it; a rate that is empty or
// no number is written 0. Two stations saving one code at once take
// turns: the later one overwrites the first one's row.
void gravasituacao(const db::Connection& bnc, const Situacao& s);
// Points the list at every tax situation, by code when asked.
void listasituacoes(db::DataControl& lista, bool porcodigo);

}  // namespace registers
