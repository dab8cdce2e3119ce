#pragma once
// Stored procedures of the sales area.

namespace db {
class ProcedureRegistry;
}

namespace sales {

// EXCLUI_BALCAO (catalog mestre) empties the staged counter sale of
// mestre2; CONSULTA_BALCAO (catalog mestre1, the sale's code) stages that
// sale's header and lines there for the sale's print. Run them under the
// staging lock until the print has been rendered.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace sales
