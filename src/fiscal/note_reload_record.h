#pragma once
// A saved note shown again on the note form: its final item rows copied
// back among the working items (MOVIMENTO VENDAS NOTAS) under its number
// and type, and the entry of a code-and-name list that a stored code
// names (the instalments' cash registers and wallets).
//
// Numbers and companies are always bound; the company filter comes from
// the caller (filtroempresa) or, in the stored procedures, from their
// CNPJ argument. Nothing here shows or asks anything.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "common/executaprocedure.h"

namespace common {
struct IssuingCompany;
}

namespace db {
class Connection;
struct SqlCondition;
}  // namespace db

namespace fiscal {

// --- The note's items back among the working items --------------------------------------

// The final rows of the note `numero` copied as working rows of its type,
// from the tables of that type (the connection's catalog, mestre1):
//   1 series U note: the goods of MOVIMENTOS VENDAS, then the services of
//     MOVIMENTO VENDAS SERVICOS (servico true), status false;
//   2 series A note: the services of MOVIMENTO VENDAS SERVICOS1 (servico
//     true), then the goods of MOVIMENTOS VENDAS1, status false;
//   3 NF-e: the goods of MOVIMENTOS VENDAS with status true;
//   4 service invoice: the services of MOVIMENTO VENDAS SERVICOS1 with
//     status true (servico true);
//   5 NFC-e: the goods of MOVIMENTOS VENDAS NFCE with status true.
// Each working row gets TIPO tiponota, IMPOSTO from the row's ICMS or ISS
// rate and the columns of the same name that its kind keeps; any other
// type copies nothing. Throws db::DbError.
void copiaitensdanota(const db::Connection& bnc, int tiponota, const QString& numero, const db::SqlCondition& filtro);

// The stored procedures of the copy, registered in procedures.cpp:
// limpanotas (mestre) takes the note number, the type and a CNPJ (empty:
// any company) and deletes only those working rows; enviarnotas (mestre1)
// takes the number and copies the series U note's rows, enviarnotasa the
// number and the CNPJ and copies that company's rows only.

// Runs one of the program's stored procedures on a key of the connection
// set; false when it failed (the runner tells the user).
using ExecutaProcedure =
    std::function<bool(const QString& chave, const QString& procedure, const common::ProcedureValues& valores)>;

// The working rows of the note `numero` of its type replaced by its final
// rows as a whole or not at all, in one transaction on the connection's
// database: limpanotas removes the old ones (of the company in hand with
// several companies), then a series U note's are copied by enviarnotas
// (enviarnotasa with several companies) and any other type's by
// copiaitensdanota. A failed procedure rolls back and gives false; a
// failed copy statement rolls back and throws db::DbError.
bool repoeitensdanota(const db::Connection& bnc, int tiponota, const QString& numero, const common::IssuingCompany& e,
                      const ExecutaProcedure& executa);

// --- A stored code in a code-and-name list -----------------------------------------------

// The entry, from 1 on, whose code (the text before its first "-", all of
// it without one) has the stored value's leading number (numeroinicial);
// the first of equal ones. 0 when none has, when the value is null and
// when the list holds one entry or none: entry 0 is never compared.
int entradadocodigo(const QStringList& entradas, const QVariant& guardado);

}  // namespace fiscal
