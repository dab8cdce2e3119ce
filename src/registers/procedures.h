#pragma once
// Stored procedures of the registers.

namespace db {
class ProcedureRegistry;
}

namespace registers {

// ATUALIZADESCRICAO (ORCAMENTOS), no parameters: brings Descricao, tipo
// and capacidade of every row of PRODUTOS DOS CLIENTES in line with the
// service of SERVICOS whose code the row's SERVICO names.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace registers
