#pragma once
// A client's own price list (LISTA of mestre1, on bnc) apart from its form: where
// an item comes from by its code, the item as its source keeps it, the
// source lists the form offers, the kind names of the service prices, and
// a line added from a typed code or a source row, or its prices changed.

#include <QString>
#include <array>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace security {
struct Direitos;
}

namespace registers {

// The source of an item by the first character of its code: "1" a
// service, "6" an extra service, anything else a product.
enum class FonteItem { Servico, Extra, Produto };
FonteItem fontedoitem(const QString& codigo);

// An item as its source keeps it: the description and its prices (a
// service's six kinds, an extra service's or product's one); an empty
// price is 0.
struct ItemFonte {
  QString descricao;
  std::array<db::Money, 6> precos{};
};
std::optional<ItemFonte> leitemfonte(const db::Connection& bnc, const QString& codigo);
// The same from the source given, whatever the code's first character.
std::optional<ItemFonte> leitemfonte(const db::Connection& bnc, const QString& codigo, FonteItem fonte);

// Points the source list at the items of the source as the form shows them
// (code, descricao, valor, a service's other prices): all by code, or with
// a filter the items whose description sorts at or after it, by description.
void listafonte(db::DataControl& lista, FonteItem fonte, const QString& filtro = {});

// The names of the service kinds 1 to 6 as the price labels read them: the
// first character as stored, the rest in lower case ("RECARGA": "Recarga");
// nothing when the kinds register has no row.
std::optional<std::array<QString, 6>> nomesdostipos(const db::Connection& bnc);

// A price typed in the Brazilian way ("1.234,50"); empty is 0; nothing for
// a text that is no number.
std::optional<db::Money> precodigitado(const QString& texto);

enum class ResultadoLinha {
  SemDireito,
  SemItem,
  JaCadastrado,
  Acrescentada,
  Alterada,
  Conflito,  // the line read changed where its user changed it, or was deleted: nothing written
};

// The client's line of the item as stored (no stored row when there is
// none): read when the code is entered, the prices its save compares with.
db::LoadedRow lelinha(const db::Connection& bnc, const QString& cliente, const QString& codigo);

// "ok": without the client's line of the code, adds it from the code's
// source with the prices typed as they are (a service's six kinds, any
// other item's one in PRECO), with its audit row "Acrescentou <code>, ";
// with the line, stores the typed prices rounded to two decimals, halves
// away from zero. A line read when the code was entered (`lido`) takes
// only the prices that differ from it, so another station's change to
// other prices stays; while another writer changed one of those too, or
// deleted the line, nothing is written and `conflito` (when given) tells.
// Written, `linha` (when given) takes the line as the form holds it from
// then on. Needs the right to save. One transaction.
ResultadoLinha gravalinha(const db::Connection& bnc, const QString& cliente, const QString& codigo,
                          const std::array<db::Money, 6>& precos, const security::Direitos& direitos, const QString& legenda,
                          const std::optional<db::LoadedRow>& lido = std::nullopt, db::RowClaim* conflito = nullptr,
                          db::LoadedRow* linha = nullptr);
// A source row picked: refused "Já Cadastrado" when the client has the
// line; a service's line takes its six prices rounded to two decimals, an
// extra service's or product's the row's price as stored. Needs the right
// to save. One transaction with its audit row.
ResultadoLinha acrescentadafonte(const db::Connection& bnc, const QString& cliente, const QString& codigo, FonteItem fonte,
                                 const QString& descricao, const db::Money& valor, const security::Direitos& direitos,
                                 const QString& legenda);

// Points the list at the client's lines: by item, or (`ordenada` false)
// in no particular order, or the line of one item alone.
void listalinhas(db::DataControl& lista, const QString& cliente, bool ordenada = true);
void listalinha(db::DataControl& lista, const QString& cliente, const QString& item);

}  // namespace registers
