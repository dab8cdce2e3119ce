#pragma once
// Values the print dialog shares with the rest of the program.

namespace reports {

struct Impressao {
  // Destination of the last run: 0 preview, 1 printer, 2 Word file.
  int destinorelatorio = 0;
  // 1 once a run has ended; the dialog then closes at the next mouse movement.
  int relatorioimpresso = 0;
  // Reports printed or exported in this run, counted as each is audited.
  int saidas = 0;
};

Impressao& impressao();
void resetImpressao();

}  // namespace reports
