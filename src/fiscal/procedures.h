#pragma once
// Stored procedures of the fiscal notes: the staging of one note into the
// print tables its templates read, and a saved note's items brought back
// among the working items.

namespace db {
class ProcedureRegistry;
}

namespace fiscal {

// EXCLUI_NOTA (mestre) empties the print tables NOTAS FISCAIS and
// MOVIMENTOS_VENDAS. The staging procedures (mestre1) take the note
// number, the electronic flag (the note's status), the receivables flag
// (1 or 0, kept as the staged header's contas) and, but for the variants
// ending in "a" of an installation of one company, the company's CNPJ;
// each copies the note of that number and status (and company) with its
// recipient and its lines into those print tables: gravanfe/gravanfeA a
// series U note or NF-e of NOTAS with its goods lines, gravanfce/gravanfceA
// an NFC-e of NFCE with its lines, gravanfe1/gravanfe1A a series A note or
// service invoice of NOTAS1 with its goods lines and its service lines
// (marked servico). They run under the station-wide staging lock, which
// their caller holds until the print has been rendered.
// limpanotas (mestre) clears the working items of a note number, type and
// company; enviarnotas and enviarnotasa (mestre1) copy a series U note's
// final items back among them (note_reload_record.h).
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace fiscal
