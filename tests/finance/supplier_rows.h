#pragma once
// Suppliers for the money area's tests, saved through the supplier record.

#include <QString>

#include "platform/db/connection.h"
#include "registers/register_values.h"
#include "registers/supplier_record.h"
#include "security/rights.h"

namespace financetest {

inline void umfornecedor(const db::Connection& bnc, const char* codigo, const char* nome) {
  registers::Fornecedor s;
  s[registers::Fornecedor::Codigo] = QString::fromLatin1(codigo);
  s[registers::Fornecedor::Nome] = QString::fromLatin1(nome);
  security::Direitos d;
  d.podegravar = true;
  registers::gravafornecedor(bnc, s, d);
}

}  // namespace financetest
