#pragma once
// The initial approval of a topic quote: the checks before its panel opens,
// and the recording of the approval: the client's follow-up note for
// telemarketing (CONTATOS MARKETING), the quote's log entry marked approved,
// the header's order number and carrier, and the withdrawal order of the
// main workshop under the quote code (ORDEM) with one equipment line
// (ITENS) per service line of the quote.

#include <QDate>
#include <QString>

#include "platform/db/money.h"

namespace db {
class Connection;
class ConnectionSet;
}  // namespace db

namespace sales {

// The quote has a line outside the expenses topic.
bool temlinhastopico(const db::Connection& bnc7, const QString& codigo);
// The first log entry of the client and quote, of any TIPO, had its final
// approval.
bool aprovacaofinaltopico(const db::Connection& bnc7, const QString& cliente, const QString& codigo);
// A main-workshop withdrawal order stands under the quote code.
bool temordemtopico(const db::Connection& bnc4, const QString& codigo);
// The days of validity a text gives: the number its first two characters
// begin with, 0 when they begin with no digit ("15 dias" 15, "7 dias" 7).
int diasvalidade(const QString& validade);

struct AprovacaoTopicoInicial {
  QString codigo;       // the quote code
  QString cliente;      // the client code
  QString nomecliente;  // as the form shows it
  QString vendedor;     // the salesman code
  QString validade;     // the validity text of the conditions
  db::Money total;
  QString transportadora;  // the carrier entry's text, its code first
  QDate dataaprovacao;
  QString aprovador;  // who approved it at the client
  QString pedido;     // the client's own order number
  QString usuario;    // the user approving
  QDate hoje;
  int diasretorno = 0;  // days from the approval to the follow-up call
  bool agenda = false;  // write the follow-up note
  bool ordem = true;    // write the withdrawal order and its lines
};

// Records the approval in one transaction, the stations taking turns on
// the quote: the note (when `agenda`; the client's note of the approval
// day naming the quote gets the code appended, otherwise one is added),
// the log entry (created with today, the expected closing after the
// validity days and TIPO 2, when missing), the header (only when it
// exists), and when `ordem` the order (created when missing) and its lines:
// each line whose code begins with neither "6" nor "L" and names a service
// updates the order's line of that service's code and the line's
// description, or adds one; only values that are not null are written. A
// failure writes nothing and throws core::StepError with the step: 4 the
// note, 5 the log, 7 the header, 8 the order and its lines. False, with
// nothing written, when a quote holds the number too (two documents an
// earlier version numbered alike): their orders would be one
// (avisonumerocompartilhado).
bool gravaaprovacaotopico(db::ConnectionSet& conexoes, const AprovacaoTopicoInicial& a);

}  // namespace sales
