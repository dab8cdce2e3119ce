#pragma once
// The period reports of ships and liferafts apart from the ship register:
// the period bounds of the typed dates, the staging of relnavioper (the
// serviced and invoiced liferafts of a period, one kind of service) and
// the services report's copies of the checklists, ships and liferafts.

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace marine {

// The kind of service a period report lists: the checklist's flag.
enum class TipoServico { Efetivadas, Condenadas, Emprestimos, Locacoes };

// A period typed as two day/month/year texts: from the first day at
// 00:00:00 to the last day at 23:59:00. A text that reads as no date gives
// an invalid bound, which matches nothing.
struct Periodo {
  QDateTime inicio;
  QDateTime fim;
};
Periodo periodo(const QString& inicio, const QString& fim);
Periodo periodo(const QDate& inicio, const QDate& fim);

// Empties relnavioper (bnc3, mestre2) and fills it with the checklists of
// the period that carry the kind's flag and have an invoice, a liferaft
// and a ship; in one transaction. Returns the rows staged.
int preparanavioper(const db::Connection& bnc3, const db::Connection& bnc5, TipoServico tipo, const QString& inicio,
                    const QString& fim);

// Empties the services report's copies of the ships and liferafts in
// mestre2 (bnc3); the registers themselves stay.
void limpacopiasnavios(const db::Connection& bnc3);

}  // namespace marine
