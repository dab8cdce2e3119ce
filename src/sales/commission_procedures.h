#pragma once
// The stored procedures of the commission separations, their write-offs and
// the commission report. Each staging procedure empties or fills work
// tables that carry no station: run them under the staging lock.
//
// By suggested minimum (mestre2 unless told):
//   LIMPA_COMISSAO_MINIMO, LIMPA_CONTAS_COMISSAO_MINIMO, LIMPA_ACUMULADAS,
//   LIMPA_VENDEDOR empty their staging table;
//   CRIAR_COMISSAO_POR_MINIMO_PRODUTOS, _PRODUTOS1, _PRODUTOS2 (the goods
//   lines of NOTAS, NOTAS1 and NFCE notes), _SERVICOS and _SERVICOS_EX (the
//   service lines of NOTAS and NOTAS1 notes), catalog mestre1, salesman and
//   period: stage the salesman's sold lines of the notes issued in the
//   period with their sale value, minimum, V1 (tax percentage), V2
//   (commission percentage), V3-V5 (the minimums of the service kinds 2, 3
//   and 1) and their commission;
//   EXPORTA_CONTAS_PARA_COMISSÃO (mestre1, salesman and period): the
//   salesman's receivables paid in the period into the mestre2 copy;
//   ATUALIZA_CONTAS_COMISSOES1..4: adds the share of its note each
//   instalment of the pass paid to the note's staged lines;
//   EXPORTA_VENDEDOR_P_MESTRE2 (mestre1, salesman): the salesman's row
//   into the mestre2 copy.
// By quote: LIMPA_COMISSOES, LIMPA_NOTAS_INTEGRACAO, LIMPA_NOTA,
//   EXCLUI_RELATORIO_COMISSAO (mestre2), LIMPA_NOTAS_POR_ORCAMENTO (mestre3)
//   and LIMPA_MOVIMENTOS (ORCAMENTOS) empty their tables;
//   ENVIA_NOTAS_ORCAMENTOS1/2 (mestre1): the salesman's notes of the period
//   made from a quote (NOTAS, NOTAS1); ENVIA_PRODUTOS_ORCAMENTOS(_SERVICOS)
//   and ENVIA_SERVICOS_ORCAMENTOS(_SERVICOS): their goods and service lines;
//   EXPORTA_COMISSAO1 (ORCAMENTOS): the lines of those notes' quotes, each
//   line sold on a note carrying the note's number and day;
//   EXPORTA_COMISSAO2 (ORCAMENTOS, period then salesman): the salesman's
//   quote lines of the quotes issued in the period; SUMARIO_DE_NOTA: one
//   summary row per crossed note.
// Write-offs: ZERAR_COMISSAO (mestre), ZERAR_COMISSOES_VENDA (mestre1) and
//   PAGA_COMISSOES (mestre3), salesman and period.
// Report: ATUALIZAVENDEDOR (mestre1) refreshes the mestre2 salesman copy;
//   TRANSVENDOR (mestre1, salesman) stages the salesman's separated
//   entries in mestre2 for the templates.

namespace db {
class ProcedureRegistry;
}

namespace sales {

void registraprocedimentoscomissao(db::ProcedureRegistry& registry);

}  // namespace sales
