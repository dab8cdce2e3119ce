#pragma once
// The printing of a quote, for every form that prints one: the print
// right, the template of the quote's layout (or of a topic quote), the
// selection of the quote and the title with the client's name, and the
// print dialog.

#include <QString>

namespace sales {

// The template of each quote layout, from 0.
QString modelodoorcamento(int formato);

// Prints the quote `documento` in layout `formato`, or with tipo "T" the
// topic quote (every "T" of the code removed). Without the print right of
// the form in hand: "Você Não Esta Autorizado a Imprimir!" and nothing.
void imprimeorcamento(const QString& documento, int formato, const QString& tipo);

// Installs imprimeorcamento for the areas below this one.
void registerServices();

}  // namespace sales
