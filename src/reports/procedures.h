#pragma once
// Stored procedures of the report catalogue: the staging of its reports'
// data. Names beginning LIMPA, EXCLUI or EXCLUIR empty a work table;
// ENVIA, EXPORTA and ANEXA copy or append the rows their values select;
// ATUALIZA brings rows up to date; TOTALIZA and SINTETIZA total them.
// Periods arrive as day/month/year texts (some with a time of day) and
// cover their whole last day.

namespace db {
class ProcedureRegistry;
}

namespace reports {

void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace reports
