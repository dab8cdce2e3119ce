#pragma once
// The seal reports, printed from the traceability form and from the
// identification sheet: the seals put on equipment by exit date, by seal
// number range or by client ("Selo1"), and the damaged seals by date
// ("danifica"). Each item asks its criteria, fills the report request from
// empty and opens the print dialog; the templates read the live tables
// through the selection formulas.

#include <QDate>
#include <QString>

class QMenu;

namespace workshop {

// The form the items sit on: on the sheet, the report by date lists only
// approved equipment that carries a seal.
enum class OrigemSelos { Rastreio, Identifica };

// The items "selop", "selonum", "selocli" and "selod" added to the menu.
void montarelatoriosselos(QMenu& menu, OrigemSelos origem);

// The handlers of the four items.
void selop_Click(OrigemSelos origem);
void selonum_Click();
void selocli_Click();
void selod_Click();

// The period as a selection formula over the date field, both days
// included, each written as the formula's date function without leading
// zeros: "{F} >= date(2024,3,5) and {F} <= date(2024,3,9)".
QString faixadedatas(const QString& campo, const QDate& inicio, const QDate& fim);

}  // namespace workshop
