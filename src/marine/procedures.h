#pragma once
// Stored procedures of the marine reports.

namespace db {
class ProcedureRegistry;
}

namespace marine {

// The stored procedures of the marine reports, catalog mestre4:
// exclui_osnavios empties the staged ship service orders, exporta_osnavios1
// stages one order with its lines; EXPORTA_LISTAPERIODO,
// EXPORTA_NAVIO_PERIODO and EXPORTA_BALSA_PERIODO stage, for the
// checklists of a period, the checklists, their ships and their liferafts;
// ENVIA_LISTA, EXPORTA_NAVIO, EXPORTA_BALSA, EXPORTA_EQUIPAMENTOS and
// ENVIA_TESTES_EGPANCP each stage one checklist's row, ship, liferaft,
// equipment or tests in place of the rows staged before.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace marine
