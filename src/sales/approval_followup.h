#pragma once
// A client's approval of a quote, as the approving forms record it: a
// follow-up note for telemarketing in CONTATOS MARKETING (today's note of
// the client naming the quote is rewritten, otherwise one is added), the
// audit row, and the approved entry in the log of quotes sent
// (ORCAMENTOS ENVIADOS, created when the quote has none).

#include <QString>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace sales {

// Makes the writers of one quote's entry in the log of quotes sent take
// turns until the transaction in hand ends, so that two stations never
// both find it missing and both add it: the code's turn of the log
// (ORCAMENTOS ENVIADOS, CODIGO).
void travaenviado(const db::Connection& bnc7, const QString& orcamento);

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

// Writes the note (through bnc, mestre1), the audit row and the log entry
// (through bnc7) in one transaction (the caller's, when one is open), under
// the log entry's turn: however many stations approve one quote at once,
// it has one entry and one note of the day. The contact date is the approval date, or
// the server's date and time when the text is no date; the call-back and
// expected closing date is that date (the workstation's when none) plus the
// call-back days of the settings. A failure writes nothing and throws.
void registraaprovacao(const db::Connection& bnc, const db::Connection& bnc7, const AprovacaoOrcamento& a);

}  // namespace sales
