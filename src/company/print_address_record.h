#pragma once
// Where each company's service invoices are printed (table impressaonfse):
// one row per company, found by the characters of its CNPJ without
// points, slash, hyphen or blanks, as the print looks it up.

#include <QString>

namespace db {
class Connection;
}

namespace company {

// The CNPJ as the print looks it up.
QString cnpjdeimpressao(const QString& cnpj);

// The statement of the list of addresses: every row, newest first.
QString listaimpressaonfse();

// Adds the addresses of the company of that CNPJ (kept as
// cnpjdeimpressao gives it) on `bancsenha`; false, writing nothing, when it
// has a row already, also one another station adds at the same time (the
// look-up and the row take one turn per CNPJ). Throws db::DbError.
bool gravaimpressaonfse(const db::Connection& bancsenha, const QString& cnpj, const QString& endereco, const QString& complemento);

}  // namespace company
