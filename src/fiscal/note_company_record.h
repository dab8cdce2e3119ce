#pragma once
// The schema update's step that gives the notes and lines stored while the
// installation had one company the first company's CNPJ
// (common/note_company.h) once it has several.
//
// The rule, for whoever decides an old row's company from its note (a
// commission entry, a receivable): a row without a CNPJ is the first
// company's (EMPRESA's lowest id); a note stored without a CNPJ beside the
// first company's own note of that number and kind is left without one,
// since nothing tells which company's it is, and so are its lines.

namespace db {
class Database;
}

namespace fiscal {

// With two companies or more in EMPRESA, the headers of NOTAS, NOTAS1 and
// NFCE stored without a CNPJ get the first company's, unless that company
// stored a note of the same number and status itself (then the old one
// stays without); then their lines (MOVIMENTOS VENDAS, MOVIMENTO VENDAS
// SERVICOS, MOVIMENTOS VENDAS1, MOVIMENTO VENDAS SERVICOS1, MOVIMENTOS
// VENDAS NFCE) stored without one get it, unless a header of their number
// and status was left without. With one company nothing changes. Run again
// it changes nothing.
void empresadasnotasantigas(db::Database& d);

}  // namespace fiscal
