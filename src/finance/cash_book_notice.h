#pragma once
// The form's side of the cash-book posting: what lancacaixa had to say,
// told to the user.

#include <QString>

namespace finance {

// Shows a posting's notice (RetornoCaixa::aviso) in the warning box titled
// titulomsg; an empty notice shows nothing.
void avisacaixa(const QString& aviso);

}  // namespace finance
