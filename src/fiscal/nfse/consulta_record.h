#pragma once
// What a service-invoice batch consult reads from the city's answer and
// records: tag values of the answer, the ABRASF number's form, the file
// names an answer may give, the provider of a city, the cities' known
// error codes, and the invoice's number, verification code and emission
// date-time on the note. Statements bind every value; the note's row is
// taken by its identity (number, service status and, with several
// companies, the company in hand). Each statement throws db::DbError.

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/sql_condition.h"

namespace fiscal {

// True when the answer can be examined: empty, or a document the platform's
// XML reader accepts (size, no DTD or entities, well formed).
bool respostalegivel(const QByteArray& resposta);

// The text after the first <tag> up to the first </tag> after it; empty
// when the opening tag is absent. An opening tag without its closing tag
// after it throws platform::NumberedError (5). Exact and case-sensitive.
QString valordatag(const QString& resposta, const QString& tag);

// An ABRASF invoice number: its first four characters (the year), "/" and
// the rest as a number without leading zeros; 2015000000000123 gives
// 2015/123. Empty stays empty.
QString numeroabrasf(const QString& numero);

// True for a name a reply may give to a file: letters, digits, ".", "_"
// and "-" only, not empty, and neither "." nor "..".
bool nomedearquivoseguro(const QString& nome);

// The provider column of the city's webservices row: nothing when the city
// has no row; a row with a null provider gives an empty inner value.
std::optional<std::optional<QString>> provedordacidade(const db::Connection& bnc, qint64 municipio);

// The message and solution (the second and third columns) of a city's
// error code; nothing when the code is not known.
std::optional<std::pair<QString, QString>> erronfse(const db::Connection& bnc, const QString& codigo);

// The invoice was issued: numeronfse, codigoverificacao and
// [data autorizacao] (null when the date does not read) on the note's
// NOTAS1 row. False when no row is the note's.
bool registraconsultanfse(const db::Connection& bnc, const db::SqlCondition& identidade, const QString& numero,
                          const QString& codigo, const QString& data);

}  // namespace fiscal
