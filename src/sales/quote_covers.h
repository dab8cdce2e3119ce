#pragma once
// The other prints of the quote form: the quote on a cover (printed in the
// name of the cover company, on one of three models), the client's envelope
// and the blank quote. The cover and the envelope are staged under the
// station-wide staging lock, held until the print dialog has closed.

#include <QString>
#include <functional>

namespace sales {

// The template of cover model 1 to 3 ("NOVAVUL1" to "NOVAVUL3"); empty for
// any other number.
QString modelocobertura(int modelo);

// The source of the automatic cover choice: a number from 0 to n - 1.
using Sorteio = std::function<int(int n)>;
// Replaces the source; an empty one puts back the generator seeded from
// the clock.
void definesorteio(Sorteio sorteio);
// The cover model of a choice: 0 draws one of the three models, 1 to 3 is
// that model.
int modelodaescolha(int escolha);

// The envelope template of the company in hand: the per-company copy in
// the data folder named after the first eight characters of the company's
// name (kept to letters, digits, ".", "_" and "-") and "_ENVELOPE"
// ("BRASA EXTINTORES" gives "BRASAEX_ENVELOPE"), when the data folder holds
// it; otherwise "ENVELOPE".
QString modeloenvelope(const QString& nomeempresa);

// Prints the quote `orcamento` of `cliente` on a cover: the staged print
// lines and clients emptied, the client staged, the quote staged with the
// cover company (without one its message shows and nothing is staged), and
// the print dialog. A failing step shows "Erro N na linha: L" (title
// "CMDCLICK") and ends the print.
void imprimecobertura(int escolha, const QString& cliente, const QString& orcamento);
// Prints the envelope of `cliente` (an empty code stages no client).
void imprimeenvelope(const QString& cliente);
// Prints a blank quote; nothing is staged.
void imprimeorcamentobranco();

}  // namespace sales
