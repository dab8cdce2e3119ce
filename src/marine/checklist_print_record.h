#pragma once
// The selection formulas of the liferaft checklist's prints: the numbers
// of the ship, the liferaft and the checklist written into the formula as
// plain whole numbers, and the service date as CDate (yyyy,mm,dd).

#include <QDate>
#include <QString>

namespace marine {

// The service certificate (relSEpor): the staged checklist of that number.
QString formulacertificado(int ordem);

// The returns (devolucao): the equipment to return of every liferaft of
// the ship on checklists of that service date.
QString formuladevolucao(int navio, const QDate& atendimento);

// The back page (versopor): the services of one checklist.
QString formulaverso(int ordem, int navio, int balsa);

}  // namespace marine
