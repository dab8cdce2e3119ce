#pragma once
// Stored procedures of the workshop: the staging of one service order into
// the report catalog mestre2.

namespace db {
class ProcedureRegistry;
}

namespace workshop {

// LIMPA_NOVA_HIDRO and LIMPA_ANDAMENTO (mestre2) empty the staged units and
// orders, and the staged progress; ANEXA_ORDEMX, ENVIA_ANDAMENTO_PARA_MESTRE2
// and ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2 (mestre3) copy one order's row,
// its progress and its units into mestre2, column for column. The order
// papers: EXCLUI_ORDEM (mestre2) empties the staged orders,
// EXPORTA_CLIENTE_MESTRE3 and EXPORTA_CLIENTE_MESTRE2 (mestre1) stage one
// client's row in mestre3 and mestre2, ANEXAR_ORDEM (mestre3) appends one
// order to the staged orders. EXCLUI_ETIQUETAS (mestre) empties the label
// batches of CLIENTES ETIQUETAS.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace workshop
