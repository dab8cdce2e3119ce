#pragma once
// The company of a note stored without one. An installation starts with
// one company, and while it has one the notes, their lines and their
// receivables are stored without a CNPJ; once a second company exists
// every note names its own. A note or line without a CNPJ is therefore the
// first company's: the company of the lowest `id` in EMPRESA, the one the
// installation was made with. The schema update stamps that company on the
// notes and lines stored without one, once, when the installation holds
// two companies or more (empresadasnotasantigas); the readers that pair a
// note with its lines count a line without a CNPJ as that company's
// (mesmaempresa).
//
// The same rule serves whoever decides an old row's company from its note
// (a commission entry, a receivable): a row without a CNPJ belongs to the
// first company, and a note stored without a CNPJ beside the first
// company's own note of that number and kind is left without one, since
// its company cannot be told.

#include <QString>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class Database;
}  // namespace db

namespace fiscal {

// The CNPJ of the first company (EMPRESA's lowest id with a CNPJ); empty
// when there is none.
QString primeiraempresa(const db::Connection& bnc);

// The condition (to append with AND-less text: it begins with " AND") that
// a line's `coluna` names the company of its note, whose header holds
// `cnpjdanota`: an empty or NULL CNPJ, on either side, counting as the
// first company's `primeira`.
db::SqlCondition mesmaempresa(const QString& cnpjdanota, const QString& primeira, const QString& coluna = QStringLiteral("cnpj"));

// The schema update's step: with two companies or more in EMPRESA, the
// headers of NOTAS, NOTAS1 and NFCE stored without a CNPJ get the first
// company's, unless that company stored a note of the same number and
// status itself (then the old one stays without: nothing tells its
// company); then their lines (MOVIMENTOS VENDAS, MOVIMENTO VENDAS
// SERVICOS, MOVIMENTOS VENDAS1, MOVIMENTO VENDAS SERVICOS1, MOVIMENTOS
// VENDAS NFCE) stored without one get it, unless a header of their number
// and status was left without. With one company nothing changes. Run
// again it changes nothing.
void empresadasnotasantigas(db::Database& d);

}  // namespace fiscal
