#pragma once
// The statistics of the hand-held orders: per day, how many orders one
// salesperson took with a total of zero, and how many with a positive
// total and their average. They are worked out into the central server's
// scratch table estatistica (the company's rows only), and copied into the
// local estatistica of ORCAMENTOS for the report "Estatistica".

#include <QDate>
#include <QString>
#include <vector>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace remote {

struct LinhaEstatistica {
  QDate data;
  QString consultor;
  int quantidade = 0;
  db::Money media;  // 0 for the row of the orders with a zero total
};

// Rebuilds the company's rows of the central estatistica for the
// salesperson's orders from inicio to fim (days, from their start) and
// reads them back newest first, in one transaction of the central server:
// a failure leaves the rows as they were. Orders whose total is negative
// or missing count in neither row.
std::vector<LinhaEstatistica> calculaestatistica(const db::Connection& central, const QString& cnpjempresa,
                                                 const QString& consultor, const QDate& inicio, const QDate& fim);

// Empties the local estatistica and fills it with the rows, in one
// transaction on bnc7. The caller holds the staging lock until the report
// is rendered.
void copiaestatistica(const db::Connection& bnc7, const std::vector<LinhaEstatistica>& linhas);

// The report's formula slot of the period, its text quoted as the formula
// language reads it.
QString formulaperiodo(const QString& inicio, const QString& fim);

}  // namespace remote
