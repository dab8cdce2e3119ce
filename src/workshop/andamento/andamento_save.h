#pragma once
// The save of the workshop progress form (menu "&Salvar", and the "Salvar"
// button after its seal checks): stores the order's progress row and, with a
// finalisation date, finalises the order, its seals and, when the user
// confirms, its units. It shows its own refusals and question; the form
// applies what comes back.

#include <QString>
#include <optional>

#include "workshop/andamento_record.h"

namespace workshop {

struct GravacaoAndamento {
  bool gravou = false;             // the progress row was stored
  std::optional<bool> transferir;  // new visibility of "Transferir p Orbelia"; unset leaves it as it is
};

// `legenda` is the form's caption, for the audit row.
GravacaoAndamento gravaandamento(const CaixasAndamento& t, const QString& legenda);

}  // namespace workshop
