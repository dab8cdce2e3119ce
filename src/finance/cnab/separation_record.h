#pragma once
// Receivables marked as separated (SEPARADO of CONTAS A RECEBER): a range
// of codes, or a bank's receivables not separated yet, of a period or of
// any date; always within the company filter.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

struct PedidoSeparacao {
  QString inicial;  // the range of codes, compared as text: both given or the range does not apply
  QString final_;
  QString banco;  // NUMERO DO BANCO; empty: no bank chosen, nothing marked but the range
  // The period, both days from their midnight; none: every date.
  std::optional<QDate> de;
  std::optional<QDate> ate;
  bool pelovencimento = true;  // DATA VENCIMENTO, else DATA EMISSAO
};

// True when the pedido marks a range of codes.
bool separaporfaixa(const PedidoSeparacao& p);

// Sets SEPARADO on the receivables the pedido names; returns how many.
qint64 separacontas(const db::Connection& bnc, const PedidoSeparacao& p, const db::SqlCondition& filtro);

}  // namespace finance
