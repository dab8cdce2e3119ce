#pragma once
// Stored procedures of the order form's reports and of the batch reports.

namespace db {
class ProcedureRegistry;
}

namespace secondline {

// The staging procedures of the commission, visit and summary reports,
// catalog mestre4 (ANEXAR_VENDEDOR mestre1): the salesmen's copy
// (EXCLUI_VENDEDOR, ANEXAR_VENDEDOR), the commissions to pay (EXCLUI_COMISSAO,
// CALCULO_DE_COMISSAO, CALCULO_DE_COMISSAO11, CALCULO_DE_COMISSAO1) and
// their settlement (BAIXAR_COMISSOES, BAIXAR_COMISSOES_PRODUTOS), the
// quantity totals (EXCLUI_TOTAL_DIA, TOTALIZA_DIA, TOTALIZA_DIA1,
// TOTALIZA_DIA2), the posts not visited (VOLTA_PARA_não_VISITADOS1,
// VOLTA_PARA_nao_VISITADOS, LIMPA_ULTIMO_PEDIDO, ULTIMO_PEDIDO_REGIAO,
// ULTIMO_PEDIDO_VENDEDOR, CLIENTES_não_VISITADOS1, CLIENTES_nao_VISITADOS)
// and the period summary (LIMPAR_RESUMO, CRIAR_RESUMO). The parts report of
// a second-line batch: EXPORTA_PECAS_PARA_MESTRE2 of mestre1 (the batch's
// replaced parts staged) and EXCLUIR_NULOS (mestre2, PECASCIL's rows
// without a part removed).
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace secondline
