#pragma once
// The note's instalment schedule below the note form: the amounts a note
// total spreads over up to ten instalments, the wallets of the bank of an
// instalment's cash register, and the rebuild of a saved note's
// receivables in one transaction.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace fiscal {

// --- The amounts ----------------------------------------------------------------

// The whole part of an amount: the integer at or below it (-0,5 gives -1).
db::Money parteinteira(db::Money valor);
// What every instalment after the first takes: the whole part of the total
// (the integer at or below it) divided by the count, to the ten-thousandth,
// a tie to even. A count of 0 throws (division by zero).
db::Money parcelabase(db::Money total, int parcelas);
// The first instalment before the correction: the base plus the total's
// decimal part when the total has one (100,55 in three: 33,3333 + 0,55),
// else the total divided by the count as the base is.
db::Money primeiraparcela(db::Money total, int parcelas);
// The first instalment moved by whole steps of 0,01 towards the total:
// raised while the sum of the instalments is below it, lowered while it is
// above, so the sum ends at the total or less than 0,01 past it on the side
// it came from. One computation however wide the gap.
db::Money corrigeprimeira(db::Money primeira, db::Money soma, db::Money total);

// --- The wallets of a cash register ---------------------------------------------

// The collection wallets (CARTEIRAS, mestre, on bnc1) of the bank of the
// cash register (CAIXAS, mestre1, on bnc) of a register list entry
// ("3-Loja"), both within the filter, as "carteira-nome", those with a null
// code or name left out, by wallet code. Nothing when the entry names no
// register of the filter. Every value is bound.
std::optional<QStringList> carteirasdocaixa(const db::Connection& bnc, const db::Connection& bnc1, const QString& entrada,
                                            const db::SqlCondition& filtro);

// --- The receivables rebuild ----------------------------------------------------

// Removes a note's receivables and makes them again from its schedule as
// one transaction on the connection's database: when either step throws,
// nothing of both stays and the error reaches the caller.
void refazcontas(const db::Connection& bnc, const std::function<void()>& apaga, const std::function<void()>& gera);

}  // namespace fiscal
