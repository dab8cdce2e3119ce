#pragma once
// Stored procedures of the money area.

namespace db {
class ProcedureRegistry;
}

namespace finance {

// LIMPA_FLUXO, LIMPA_PREFLUXO and fluxocaixa (catalog mestre1): the cash
// flow of one cash register over a period, from its cash-book movements.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace finance
