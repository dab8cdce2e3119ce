#pragma once
// The workshop progress form's two reports by period, both titled
// "Andamento de O.S": each asks the period, stages its rows and hands the
// report to the print dialog, holding the staging lock until it is done.

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace workshop {

// "Imprimir Entradas por periodo" (F8): template andamen2.
void imprimeentradasandamento();
// "&Imprimir Saidas" (F9): the orders finalised in the period, template andamen1.
void imprimesaidasandamento();

// The period caption of both reports, as the formula slot peri.
QString formulaperiodoandamento(const QString& inicial, const QString& final);

// Stages into mestre2's ANDAMENTO RELATORIO one row per order, client,
// finalisation date and entry date of the orders with equipment lines whose
// progress was finalised from the start of `inicio` to the end of `fim`:
// each other column the smallest of its group's values.
void estagiasaidasandamento(const db::Connection& bnc4, const QDate& inicio, const QDate& fim);

}  // namespace workshop
