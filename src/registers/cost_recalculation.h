#pragma once
// The cost recalculation of the services: the server refreshes the costs
// (ATUALIZA_CUSTO), every component that is an extra service is repriced
// from that extra service's cost, and the cost table CALCULO CUSTO is
// rebuilt by three grouping procedures.

namespace db {
class Connection;
class ProcedureRegistry;
}  // namespace db

namespace registers {

// The run the services register's menu starts, after "Confirme!": every
// step in one transaction, so a step that fails ends the run with its
// message and leaves the costs as they were; "Pronto!" at the end.
void recalculacustos();

// Every component that is an extra service takes that extra service's
// cost as its unit price, quantity times cost as its subtotal and its name
// as its description.
void reprecaextras(const db::Connection& bnc);

// The procedures of the run: ATUALIZA_CUSTO, AGRUPAR_SERVIÇOS,
// AGRUPA_CUSTO_RECARGA and AGRUPA_CUSTO_TESTE, all of mestre1.
void registerCostProcedures(db::ProcedureRegistry& registry);

}  // namespace registers
