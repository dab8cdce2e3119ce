#pragma once
// The billing information of an approved quote: the salesman's commission
// on the quote, split into its products part (lines of kind "B" and "F")
// and its services part (every other line, expense lines and lines without
// a kind included), with the rates cut by the quote's mean discount.

#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace sales {

// The salesman's rate after the discount rule, in percent: the rate itself
// when the mean discount is 0 or less, or when no ceiling is set; 0 when the
// discount is above the ceiling; otherwise the rate less discount x rate /
// ceiling, brought down to a multiple of the step (left as it is when no
// step is set or the step is 0). A rate that is not set counts as 0.
double taxacomissao(const QVariant& taxa, double mediadesconto, const QVariant& teto, const QVariant& passo);

// Each kind's commission is its lines' SUBTOTAL at the kind's rate, to the
// ten-thousandth; the total is the sum of the two.
struct ComissaoOrcamento {
  double percomissaoprodutos = 0;  // the sales rate after the discount rule
  double percomissaoservicos = 0;  // the services rate after the discount rule
  db::Money comissaototal;
  db::Money comissaoprodutos;
  db::Money comissaoservicos;
  db::Money baseprodutos;  // the product lines' SUBTOTAL
  db::Money baseservicos;  // the service lines' SUBTOTAL
};

// The commission of the quote's lines (ORCAMENTO `orcamento` on bnc7) for
// the salesman `vendedor` of VENDEDOR (bnc) at that mean discount, with the
// ceilings and steps of the settings (positions 6 and 7 for sales, 8 and 9
// for services). Nothing when the salesman is not registered.
std::optional<ComissaoOrcamento> calculacomissao(const db::Connection& bnc7, const db::Connection& bnc, const QString& orcamento,
                                                 const QString& vendedor, double mediadesconto);

}  // namespace sales
