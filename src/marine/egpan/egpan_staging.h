#pragma once
// The staging of a liferaft test's print: mestre2's copies of the
// checklist, the liferaft, the ship and the test's own table emptied, in
// this order, then filled for the checklist in hand by the four
// procedures ENVIA_LISTA, EXPORTA_NAVIO, EXPORTA_BALSA and the test's own.
// The caller holds the staging lock until the report is rendered.

#include <QString>
#include <functional>
#include <vector>

namespace marine {

struct TesteEstagiado {
  QString tabela;        // the test's table ("TESTES EGPANCP")
  QString procedimento;  // the procedure that stages its row ("EXPORTA_EGPANCP")
};

// The eight steps in order: four deletes on BNC3, which throw on failure,
// then four procedures on BNC5, each reported by executaprocedure when it
// fails.
std::vector<std::function<void()>> passosestagio(const TesteEstagiado& teste, int ordem, int navio, int balsa);

}  // namespace marine
