#pragma once
// The save of the workshop progress form (menu "&Salvar", and the "Salvar"
// button after its seal checks): stores the order's progress row and, with a
// finalisation date, finalises the order, its seals and, when the user
// confirms, its units. It shows its own refusals and questions; the form
// applies what comes back.

#include <QString>
#include <functional>
#include <optional>

#include "workshop/andamento_record.h"

namespace workshop {

struct GravacaoAndamento {
  bool gravou = false;                // the progress row was stored
  std::optional<bool> transferir;     // new visibility of "Transferir p Orbelia"; unset leaves it as it is
  std::optional<AndamentoLido> lido;  // stored over what the form loaded: what it holds from then on
};

// `legenda` is the form's caption, for the audit row. With what the form
// loaded of the order in t(0) (`lido`) only what its user changed since is
// written; the same field changed meanwhile is asked about, and the answer
// No shows the order as stored through `recarrega`.
GravacaoAndamento gravaandamento(const CaixasAndamento& t, const QString& legenda,
                                 std::optional<AndamentoLido> lido = std::nullopt, const std::function<void()>& recarrega = {});

}  // namespace workshop
