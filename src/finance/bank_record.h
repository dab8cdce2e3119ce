#pragma once
// The bank accounts of the companies (BANCOS, mestre, on bnc1) as the cash
// registers choose among them: the list of bank codes and one account
// read by its code.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

// A bank account: its code and what the register form shows of it. A
// null column reads as an empty text.
struct Banco {
  QString codigo;        // CODIGO BANCO
  QString abreviatura;
  QString gerente;       // GERENTE
  QString telefone;
  QString fax;
  QString email;         // EMAIL
  QString numeroconta;   // NUMERO DA CONTA
  QString numeroconta2;  // NUMERO DA CONTA2
};

// The codes of the bank accounts, those of the company filter only (empty
// for every company), in the order the database gives them; a null code is
// left out.
QStringList codigosbancos(const db::Connection& bnc1, const db::SqlCondition& filtro);

// The first bank account of that code within the company filter; nothing
// when there is none.
std::optional<Banco> lebanco(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro);

// The other account number a register may take, beside the one it stores:
// the bank's first account when that differs from `conta`, else its second
// one; empty when the bank has no first account.
QString outraconta(const Banco& banco, const QString& conta);

}  // namespace finance
