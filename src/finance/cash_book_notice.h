#pragma once
// The form's side of the cash-book posting: what lancacaixa had to say,
// told to the user.

#include <QString>

namespace finance {

// Shows a posting's notice (RetornoCaixa::aviso) in the warning box titled
// titulomsg; an empty notice shows nothing.
void avisacaixa(const QString& aviso);

// A settlement kept out of the cash book because its setting is off: the
// user told that nothing was posted and which setting of "Configurações
// do Sistema" posts it ("Lançar as Contas a Receber no Caixa" for a
// receivable, "Baixar as Contas a Pagar do Caixa" for a payable).
QString mensagemsemcaixa(bool receber);
void avisasemcaixa(bool receber);

}  // namespace finance
