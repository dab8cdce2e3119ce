#pragma once
// A client's approval of a quote, as the approving forms record it: a
// follow-up note for telemarketing in CONTATOS MARKETING (today's note of
// the client naming the quote is rewritten, otherwise one is added), the
// audit row, and the approved entry in the log of quotes sent
// (ORCAMENTOS ENVIADOS, created when the quote has none).

#include <QString>

#include "platform/db/money.h"

namespace sales {

struct AprovacaoOrcamento {
  QString codigocliente;
  QString orcamento;      // the quote's code, as the log keys it
  QString dataaprovacao;  // day/month/year as typed
  QString contato;        // who approved it at the client
  QString cliente;
  QString vendedor;
  db::Money total;
  QString telefone;
};

// Writes the note, the audit row and the log entry in one transaction (the
// caller's, when one is open). The contact date is the approval date, or
// the server's date and time when the text is no date; the call-back and
// expected closing date is that date (the workstation's when none) plus the
// call-back days of the settings. A failure writes nothing and throws.
void registraaprovacao(const AprovacaoOrcamento& a);

}  // namespace sales
