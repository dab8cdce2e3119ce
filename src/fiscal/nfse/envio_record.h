#pragma once
// What a service-invoice batch send reads from the city's answer and
// records: the status's code, the XML date-time reshaped for the form, the
// error log's text and the note's protocol and receipt date-time. The
// statement takes its row by the note's identity (number, service status
// and, with several companies, the company in hand) and binds every value.

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/sql_condition.h"

namespace fiscal {

// True when the status text begins "5000" (received, processed, cancelled).
bool statusnfseok(const QString& statustexto);

// The leading number of the status text's first four characters ("5001x"
// gives 5001, " 12" gives 12); nothing when they start with no digit.
std::optional<int> codigodostatus(const QString& statustexto);

// An XML date-time (year-month-day "T" time) as day/month/year and the time
// from its 12th character: 2015-03-17T10:20:30 gives 17/03/2015 10:20:30.
// caractereshora, when not negative, keeps only that many characters of the
// time. Characters the value lacks are left out.
QString datadanfse(const QString& valor, int caractereshora = -1);

// A reshaped date-time read back, day/month/year order; a time with more
// than hours:minutes:seconds (fractions, an offset) is read by its first
// eight characters. Nothing when it is no date.
std::optional<QDateTime> ledatadanfse(const QString& texto);

// The error log of a batch not received: the status, then the return
// message twice (the city's list and the error text).
QString logdeenvionfse(const QString& statustexto, const QString& mensagem);

// The batch was received: protocolo and [Data envio] on the note's NOTAS1
// row. False when no row is the note's. Throws db::DbError.
bool registraenvionfse(const db::Connection& bnc, const db::SqlCondition& identidade, const QString& protocolo,
                       const QDateTime& recebimento);

}  // namespace fiscal
