#pragma once
// The stored procedures of the production reports, run on mestre3 (BNC4):
// they stage only mestre2's tables and read the live orders and units.
//
//   ANEXA_QUANTIDADE_DE_PRODUCAO  (start, end, approved): the main
//       workshop's units of the orders entered in the period, approved or
//       rejected, counted per order, type and capacity with their services,
//       into mestre2.[QUANTIDADE DE PRODUCAO], emptied first;
//   ANEXA_QUANTIDADE_DE_PRODUCAO1 the same for the orders finished;
//   excluir_duplicados            empties mestre2.[DUPLICADOS];
//   ANEXAR_DUPLICADOS1            the live orders into it, the first row of
//                                 each number and line;
//   EXCLUI_ORDENS                 empties mestre2.[ORDEM];
//   ENVIA_PARA_ORDENS             DUPLICADOS into mestre2.[ORDEM].

namespace db {
class ProcedureRegistry;
}

namespace charts {

void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace charts
