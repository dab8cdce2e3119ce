#pragma once
// The printing of a quote, for every form that prints one: the print
// right, the staging of the quote's print lines (cleared, staged, completed
// with the client's fax and the issuing company) under the station-wide
// staging lock, the receipt row, the template of the chosen layout (or of
// a topic quote), the selection and the title, and the print dialog.

#include <QString>
#include <optional>

#include "sales/quote_print_record.h"

namespace sales {

// The template of each quote layout, from 0 (6 the receipt, 7 with costs);
// empty for any other number.
QString modelodoorcamento(int formato);

// Prints the quote `documento` in layout `formato`, or with tipo "T" the
// topic quote (every "T" of the code removed); otherwise the first five
// characters of tipo are the carrier of layout 4. Layout 6 also writes the
// quote's receipt from `recibo`. Without the print right: "Você Não Esta
// Autorizado a Imprimir!" and nothing. With `totais` (the quote form's)
// the staged lines print those totals. A failing step shows its number and
// the print goes on with the next one; the print dialog always opens.
void imprimeorcamento(const QString& documento, int formato, const QString& tipo, const DadosRecibo& recibo = {},
                      const std::optional<TotaisOrcamento>& totais = std::nullopt);

// The issuing company into the staged lines of `orcamento`: empresa 2 the
// cover company, else the company in hand. With the cover company the
// quote is staged first. Shows why when the company is not filled in.
// Database failures reach the caller.
void preparaimpressaoorc(int empresa, const QString& orcamento);

// The print dialog's destination "Exportar Word" for the coming print:
// chosen and shown with the dialog's "word" button, or hidden.
void exportarword(bool escolhida);

// Installs imprimeorcamento for the areas below this one.
void registerServices();

}  // namespace sales
