#pragma once
// The non-conformities report of a liferaft's checklist apart from its
// screen: the header (RELATORIO Não CONFORMES), one per ship, liferaft and
// checklist number (numbers run per liferaft), with the client's and
// ship's names as they stood when it was opened, and its items (PRODUTOS
// Não CONFORMES), one per report, serial number and equipment type. An
// item names its report whole: ship, liferaft and number. Each header and
// item is written under its own turn and looked up again inside it, so two
// stations at once leave one row.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class Database;
}

namespace marine {

struct RelatorioNaoConforme {
  int ordem = 0;
  QString cliente;  // the ship's client code; empty when it has none
  int navio = 0;
  QString nomecliente, nomenavio;
  QDate abertura;
  int balsa = 0;  // the liferaft (`balsa numero`)

  bool operator==(const RelatorioNaoConforme&) const = default;
};

struct ItemNaoConforme {
  QString tipo, capacidade, serie, defeito, acoes, dataacao, responsavel;

  bool operator==(const ItemNaoConforme&) const = default;
};

// The header a liferaft's report of that number opens: the liferaft's
// own, or else the ship's earlier one of that number whose liferaft the
// update could not tell (it may be this liferaft's), which stays as it is.
db::SqlCondition cabecalhodabalsanc(int navio, int balsa, int ordem);
// The items that report lists: the liferaft's own, those of the ship's
// earlier report of that number, and those of that number the update
// could give no ship (the earlier version listed them under every
// report of the number).
db::SqlCondition itensdabalsanc(int navio, int balsa, int ordem);

// The header the liferaft's report opens (cabecalhodabalsanc); added as
// `novo` when there is none.
RelatorioNaoConforme abrerelatorionc(const db::Connection& bnc5, const RelatorioNaoConforme& novo);

// The opening date of the header the liferaft's report opens.
void gravaaberturanc(const db::Connection& bnc5, int navio, int balsa, int ordem, const QDate& abertura);

// What an item's save did.
struct GravacaoItemNC {
  // The item the report loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the report holds it from then on
};

// Stores the item of the ship's and liferaft's report `ordem` with its
// serial number and type (among the items the report lists, the
// liferaft's own first), or adds it to their report `nova` when there is
// none, in one transaction. An item the report loaded (`lido`) takes only
// the columns its user changed since.
GravacaoItemNC gravaitemnc(const db::Connection& bnc5, int navio, int balsa, int ordem, int nova, const ItemNaoConforme& item,
                           const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes one item by its row id.
void excluiitemnc(const db::Connection& bnc5, int id);

// Deletes the header the liferaft's report opens and its items (an
// earlier report of the ship, with the items the update gave it; the
// items it gave no ship stay), in one transaction.
void excluirelatorionc(const db::Connection& bnc5, int navio, int balsa, int ordem);

// The selection of the headers opened within the period, from the first
// day to the last.
QString formulaperiodonc(const QDate& inicio, const QDate& fim);

// The structure update's step for the reports an earlier version stored
// by ship and number alone, with items by number alone: a header takes the
// liferaft of the one liferaft of the ship whose checklist holds its number;
// an item the ship, liferaft and number of the one header of its number.
// What they cannot tell is marked -1 (a header's liferaft; an item's ship
// and liferaft), which no save adopts: a header so marked opens, as it is,
// on each liferaft of its ship that has none of its own of that number,
// and prints with the items it had.
void ligarelatoriosncantigos(db::Database& d);

}  // namespace marine
