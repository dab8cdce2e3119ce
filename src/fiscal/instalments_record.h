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
// (the integer at or below it) divided by the count, to the cent, a tie to
// even, rounded once (350,99 in three: 116,67). A count of 0 throws
// (division by zero).
db::Money parcelabase(db::Money total, int parcelas);
// The first instalment before the correction: the base plus the total's
// decimal part (100,55 in three: 33,33 + 0,55).
db::Money primeiraparcela(db::Money total, int parcelas);
// The first instalment corrected so that the instalments, whose sum with
// it is `soma`, add up exactly to the total to the cent: it takes the whole
// difference at once (350,99 in three: 117,65 + 116,67 + 116,67). With the
// others in whole cents, every instalment is.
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
