#pragma once
// Stored procedures of the order's parts reports: the parts and units of one
// service order staged into mestre2's PECASCIL, which the parts templates read.

namespace db {
class ProcedureRegistry;
}

namespace workshop {

// EXCLUI_PECASCIL and LIMPA_PECAS1 (mestre2) empty the staged report parts and
// the staged parts; EXPORTA_PECAS_PARA_MESTRE2 (mestre3) stages one order's
// parts, EXPORTA_PECAS_PARA_MESTRE21 (mestre3) its parts summed per part
// straight into PECASCIL; EXPORTA_NOVA_HIDRO_P_MESTRE2 (mestre3) stages the
// order's units whose four services (recharge, test, painting, first-level
// maintenance) are exactly the flags given, EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO
// those with any flagged service (every unit when all four are on);
// EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2 (mestre3) stages the parts attributed
// to the order's services; ATUALIZA_PECASCIL and ANEXA_PECAS_SUB_A_PECASCIL
// (mestre2) complete PECASCIL with the staged parts of the staged units.
// The replacement form's reports: EXPORTA_PECAS_PARA_MESTRE2A (mestre1)
// stages the parts replaced in a period with their units;
// LIMPA_QUANTIDADE_DE_PRODUCAO (mestre3) empties the production work table;
// EXCLUI_ORDEM1 and ANEXA_Á_ORDEM2 (mestre3) empty the staged orders and
// stage those that left in a period.

// exportadados and exportadadosAno (mestre3) stage every asset of a client,
// of all its orders or of those of one year.
void registerReportProcedures(db::ProcedureRegistry& registry);

}  // namespace workshop
