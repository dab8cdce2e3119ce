#pragma once
// The notes of the client history's note viewer apart from the register:
// the header row of one note and its product and service items, by the
// kind of note its node names, and the staging of an NF-e for a reprint.

#include <QString>

#include "platform/db/sql_condition.h"

namespace db {
class DataControl;
}

namespace registers {

enum class TipoNota {
  SerieU,  // NOTAS, status false
  NFe,     // NOTAS, status true
  SerieA,  // NOTAS1, status false
  Nfse,    // NOTAS1, status true, found by its municipal number
};

// Points `nota` at the client's note header: by NUMERO DA NOTA, or for a
// service invoice by numeronfse, with the note's status and the company
// filter; and refreshes it.
void apontanota(db::DataControl& nota, TipoNota tipo, const QString& cliente, const QString& numero,
                const db::SqlCondition& filtro);
// Points the item lists at the note's product and service lines (by
// NUMERO NOTA, the status and the filter of the note's company) and
// refreshes them.
void apontaitens(db::DataControl& produtos, db::DataControl& servicos, TipoNota tipo, const QString& numero,
                 const db::SqlCondition& filtro);
// Points both lists at no line and refreshes them.
void semitens(db::DataControl& produtos, db::DataControl& servicos);

// The NF-e number of a service invoice node's text "1234 / 56": the number
// before the first " /", and the note number after the first " / ".
QString numeronfsedotexto(const QString& texto);
QString notadotexto(const QString& texto);

// Stages the NF-e for its template: empties the print tables (EXCLUI_NOTA)
// and copies the note (gravanfeA with one company, gravanfe with the
// company's CNPJ with several). False when a procedure failed (the runner
// told the user): nothing is to be printed. Run under the staging lock
// until the print has been rendered.
bool preparanfe(const QString& numero, int numeroempresas, const QString& cnpjempresa);

}  // namespace registers
