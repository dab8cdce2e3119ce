#pragma once
// The initial approval of a quote: the client's overdue instalments and the
// final approval that refuse it, and the recording that turns the quote
// into a work order of the main workshop (ORDEM, under the quote's number)
// with its equipment lines (ITENS) rebuilt from the quote's lines.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "sales/approval_followup.h"

namespace db {
class Connection;
}

namespace sales {

// The sum of the client's unpaid instalments due a day or more before the
// server's time (so due yesterday or earlier); null when there are none.
QVariant valoresematraso(const db::Connection& bnc, const QString& cliente);

// The quote's log entry had its final approval.
bool teveaprovacaofinal(const db::Connection& bnc7, const QString& orcamento);

// A line of the quote as the equipment lines read it.
struct LinhaAprovada {
  QString servico;
  QString cliente;  // the line's client code
  QString descricao;
  double quantidade = 0;
};

// One equipment line of a work order.
struct ItemOrdem {
  QString codigo;  // CODIGO EXTINTOR
  QString capacidade;
  QString tipo;
  bool os = false;  // taken over unchanged, not matched in the services list
};

// The service of the price list a line's code names: the first five
// characters as a service's own code (read by the services' reader), else
// as a service's related product (the first by code); nothing when neither.
// A null capacity or type stays null.
struct ServicoDaOrdem {
  QString codigo;
  QVariant capacidade;
  QString unidade;
  QVariant tipo;
};
std::optional<ServicoDaOrdem> servicodaordem(const db::Connection& bnc, const QString& servico);

// The equipment line a quote line gives: extra services (codes beginning
// with "6") and free items of up to four characters beginning with "L" are
// taken over as they stand; any other code but a five-character "L" one is
// looked up in the services by code, then as a service's related product;
// nothing when none matches.
std::optional<ItemOrdem> itemdaordem(const db::Connection& bnc, const QString& servico);

struct AprovacaoInicial {
  // The follow-up; its quote code keys the header, the log and the work
  // order with its lines.
  AprovacaoOrcamento aprovacao;
  QString pedido;          // the client's own order number
  QString transportadora;  // the carrier's five-character code
  QString legenda;         // the form's caption, for the audit row
  std::vector<LinhaAprovada> linhas;
};

// Records the approval in one transaction: the follow-up, the quote's
// header and log entry (bnc7), the work order (bnc4, inserted once, then
// updated) and its equipment lines rebuilt from the services (bnc), and
// the audit row. A failure writes nothing
// and throws core::StepError with the step that failed (3 the follow-up,
// 5 the header, 6 the log, 7 and 8 the order, 9 and 10 the lines, 11 the
// audit row). False, with nothing written, when a topic quote holds the
// number too (two documents an earlier version numbered alike): their
// orders would be one (avisonumerocompartilhado).
bool gravaaprovacaoinicial(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc7,
                           const AprovacaoInicial& a);

}  // namespace sales
