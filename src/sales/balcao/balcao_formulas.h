#pragma once
// The selection formulas and the heading slot the counter-sale reports are
// printed with.

#include <QDate>
#include <QString>

namespace sales {

// {BALCAO.CODIGO LANCAMENTO} = 12
QString selecaovenda(qint64 venda);
// The sales of a period, day by day: ... >= Date (2026,12,01) and ... <= Date (2026,12,31)
QString selecaoperiodo(QDate de, QDate ate);
// The sales of one day.
QString selecaodia(QDate dia);
// The heading slot peri with the text as one quoted formula text.
QString periodo(const QString& texto);

}  // namespace sales
