#pragma once
// The NCM codes (table NCM): the fiscal classification of goods with its
// description, CEST code and national tax rate, as the product register's
// NCM panel keeps them and its boxes check a product's codes against them.

#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace registers {

struct FichaNcm {
  QString codigo;
  QString descricao;
  QString cest;
  QString alicota;  // the rate as a box shows it ("0" for none)
  // The row as read (lencm) or as the panel loaded it for a save (none: no
  // check); see gravancm.
  std::optional<db::LoadedRow> lido{};
};

// The NCM code, compared as the database compares texts, with its row as
// read; nothing when the table lacks it.
std::optional<FichaNcm> lencm(const db::Connection& bnc, const QString& codigo);
// Some NCM code carries that CEST.
bool cestcadastrado(const db::Connection& bnc, const QString& cest);

// Points the list at every NCM code, at the one of `igual`, or at the codes
// from `desde` onwards in the database's text order; always by code.
struct ConsultaNcm {
  std::optional<QString> igual{};
  std::optional<QString> desde{};
};
void listancm(db::DataControl& lista, const ConsultaNcm& consulta = {});

enum class RecusaNcm { Nenhuma, CodigoCurto, AlicotaZero };
// Registration needs a code of at least seven characters and a rate that
// reads as a number other than zero (an empty or unreadable rate is zero).
RecusaNcm checancm(const FichaNcm& ficha);
// Writes the code with its description, CEST and rate, new or over the row
// of its code, in one transaction. With the row as the panel loaded it,
// only the columns its user changed, while nobody changed those meanwhile
// (as gravapelocodigo says): a CEST filled in by preenchecest stays.
// DbError when the database refuses it, which writes nothing.
struct GravacaoNcm {
  bool alterado = false;  // written over a code that was there already
  db::RowClaim linha;     // not free: nothing was written; free: `current` is the row as the panel holds it now
};
GravacaoNcm gravancm(const db::Connection& bnc, const FichaNcm& ficha);

}  // namespace registers
