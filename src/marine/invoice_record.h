#pragma once
// The invoice headers of liferaft services (TOPO INVOICE) as the checklist
// road uses them: one header per liferaft or one for all the liferafts of
// a ship, tied to the checklists and services of a period.

#include <QDate>

namespace db {
class Connection;
}

namespace marine {

struct Periodo;

// Whether an invoice header of that id exists.
bool existeinvoice(const db::Connection& bnc5, int id);

// The invoice in hand, in one transaction: the header of `id` when it
// exists, else a new header of the ship (and of the liferaft `balsa`, 0
// for all the ship's liferafts) dated `data`. The checklists whose service
// date and the services whose entry date lie in the period are then tied
// to it: those of the liferaft through `numero invoice` / INVOICE, or
// those of every liferaft of the ship through invoice2 / INVOICE2.
// Returns the header's id.
int abreinvoice(const db::Connection& bnc5, int id, int navio, int balsa, bool porbalsa, const QDate& data,
                const Periodo& periodo);

}  // namespace marine
