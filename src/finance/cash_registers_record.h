#pragma once
// The open cash registers the logged user may post to.

#include <QString>
#include <QStringList>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

// The query of the open cash registers (no closing date) of the company
// filter, restricted to those `autorizados` (mestre1, on bnc) lists for the
// logged user when it lists any, by codigo; its rows give codigo and descricao. Every value
// is bound. filtrocnpj is the company filter it used: empty, or the
// company in hand's CNPJ when the installation keeps several companies.
struct ConsultaCaixas {
  QString sql;
  QVariantList params;
  db::SqlCondition filtrocnpj;
};
ConsultaCaixas montasqlcaixas(const db::Connection& bnc);

// Those registers as the register lists of the forms show them,
// "codigo-descricao".
QStringList listacaixas(const db::Connection& bnc);

}  // namespace finance
