#pragma once
// The non-conformities report of a ship's service order apart from its
// screen: the header (RELATORIO Não CONFORMES), one per ship and order,
// with the client's and ship's names as they stood when it was opened, and
// its items (PRODUTOS Não CONFORMES), one per order, serial number and
// equipment type.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace marine {

struct RelatorioNaoConforme {
  int ordem = 0;
  QString cliente;  // the ship's client code; empty when it has none
  int navio = 0;
  QString nomecliente, nomenavio;
  QDate abertura;

  bool operator==(const RelatorioNaoConforme&) const = default;
};

struct ItemNaoConforme {
  QString tipo, capacidade, serie, defeito, acoes, dataacao, responsavel;

  bool operator==(const ItemNaoConforme&) const = default;
};

// The header of the ship and order; added as `novo` when there is none.
RelatorioNaoConforme abrerelatorionc(const db::Connection& bnc5, const RelatorioNaoConforme& novo);

// The opening date of the ship's and order's header.
void gravaaberturanc(const db::Connection& bnc5, int navio, int ordem, const QDate& abertura);

// What an item's save did.
struct GravacaoItemNC {
  // The item the report loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the report holds it from then on
};

// Stores the item of order `ordem` with its serial number and type, or
// adds it under order `nova` when there is none, in one transaction. An
// item the report loaded (`lido`) takes only the columns its user changed
// since.
GravacaoItemNC gravaitemnc(const db::Connection& bnc5, int ordem, int nova, const ItemNaoConforme& item,
                           const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes one item by its row id.
void excluiitemnc(const db::Connection& bnc5, int id);

// Deletes the ship's header of the order and, unless another ship's
// report of that number stands (the items name the order's number alone),
// every item of the order, in one transaction.
void excluirelatorionc(const db::Connection& bnc5, int navio, int ordem);

// The selection of the headers opened within the period, from the first
// day to the last.
QString formulaperiodonc(const QDate& inicio, const QDate& fim);

}  // namespace marine
