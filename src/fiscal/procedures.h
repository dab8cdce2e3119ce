#pragma once
// Stored procedures of the fiscal notes: the staging of one note into the
// print tables its templates read.

namespace db {
class ProcedureRegistry;
}

namespace fiscal {

// EXCLUI_NOTA (mestre) empties the print tables NOTAS FISCAIS and
// MOVIMENTOS_VENDAS. gravanfe (mestre1: the note number, the electronic
// flag, a second flag, the company's CNPJ) copies the goods note of that
// number and status of that company, with its recipient and its goods
// lines, into them; gravanfeA does the same without the company, for an
// installation of one company.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace fiscal
