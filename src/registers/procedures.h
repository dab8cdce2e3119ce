#pragma once
// The stored procedures of the registers.

namespace db {
class ProcedureRegistry;
}

namespace registers {

// The cost recalculation's procedures (cost_recalculation.h), and
// ATUALIZADESCRICAO (ORCAMENTOS), no parameters: brings Descricao, tipo
// and capacidade of every row of PRODUTOS DOS CLIENTES in line with the
// service of SERVICOS whose code the row's SERVICO names; LIMPA_LISTA and
// LISTA_CLIENTES_COM_VENDAS (mestre4; Date, Date, Text(5)), which stage
// the posts report of a salesman's posts with sales in a period.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace registers
