#pragma once
// What the note form's item grid and nature panel change in the note's
// working items (MOVIMENTO VENDAS NOTAS): a line's tax situation and lot,
// the deletion of a line with its twins and the nature of every line. Rows are reached by their key id; the company
// filter comes from the caller (filtroempresa) and every value is bound.
// Each function throws db::DbError.

#include <QString>
#include <QVariant>
#include <optional>

#include "fiscal/totais_nota.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace fiscal {

// --- The items of the note ---------------------------------------------------------------

// The nature `cfop` on every working item of the note and mode, whatever
// code each had.
void naturezadositens(const db::Connection& bnc1, const QString& numero, int tiponota, const QString& cfop,
                      const db::SqlCondition& filtro);

// --- One line ------------------------------------------------------------------------------

// The values that make lines of a note twins: the same code, description
// and quantity (a null matching a null).
struct LinhaNota {
  QVariant codigo;
  QVariant descricao;
  QVariant quantidade;
};

// Deletes the line and its twins from the note of this number and mode,
// within the filter, and shares the note's freight, insurance and other
// costs (`despesas`, as the note's boxes hold them) again over the goods
// lines that remain (repartedespesas), in one transaction.
void apagalinha(const db::Connection& bnc1, const QString& numero, int tiponota, const LinhaNota& linha,
                const db::SqlCondition& filtro, const EntradaRateio& despesas);

// The tax situation `st` of the working row `id` (null: none), and with it
// the situation's rate as the row's tax when one is given.
void gravastdoitem(const db::Connection& bnc1, const QVariant& id, const QVariant& st,
                   const std::optional<QVariant>& imposto = std::nullopt);

// --- Lots --------------------------------------------------------------------------------------

// A lot typed for a line, against the stock lots of its product: the
// earliest row of that lot number decides.
struct ConferenciaLote {
  enum Resultado { Inexistente, Insuficiente, Aceito } resultado = Inexistente;
  QVariant disponivel;  // the lot's quantity, when it exists
};
ConferenciaLote conferelote(const db::Connection& bnc, const QString& produto, const QString& lote, double quantidade);

// The lot of the working row `id`.
void gravalote(const db::Connection& bnc1, const QVariant& id, const QString& lote);

}  // namespace fiscal
