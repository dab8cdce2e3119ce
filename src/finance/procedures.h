#pragma once
// Stored procedures of the money area.

namespace db {
class ProcedureRegistry;
}

namespace finance {

// LIMPA_FLUXO, LIMPA_PREFLUXO and fluxocaixa (catalog mestre1): the cash
// flow of one cash register over a period, from its cash-book movements.
// LIMPA_TOTAIS_DE_CONTAS, TOTAIS_CONTAS_A_PAGAR and
// TRANSPORTA_TOTAIS_PARA_CONTAS_A_PAGAR (mestre2): the per-supplier totals
// of the payables staged for a report in [TOTAIS CONTAS], with what each
// supplier still owes; TOTAIS_CONTAS and TRANSPORTA_TOTAIS_PARA_CONTAS
// (mestre2) the same per client for the receivables staged; and the
// receivables' period procedures (finance/receivables_report_record.h);
// the slips' staging procedures (finance/slips_record.h).
// GERA_ORCAMENTO_PROXIMO_MES (mestre1): the month of the clock takes the
// previous month's budget (finance/cost_centre_record.h, copiamesanterior).
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace finance
