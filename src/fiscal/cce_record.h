#pragma once
// The correction letters of an NF-e as the note form keeps them: the
// letters of a note in `carta correcao` (by note number and, with several
// companies, the company in hand's CNPJ), the last one, a letter added,
// and the note header's mark of its last registered letter. Every value
// is bound. Each throws db::DbError.

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_condition.h"

namespace fiscal {

// One letter as it is recorded.
struct CartaCorrecao {
  QString nota;
  int carta = 0;
  QDateTime data;  // the authority's registration
  QString protocolo;
  QString texto;
  QString cnpj;
};

// The letters of the note within the filter, every column, newest first
// (by DATA; a row without one last).
db::RecordSet cartasdanota(const db::Connection& bnc, const QString& nota, const db::SqlCondition& filtro);

// The number of the note's last letter (latest DATA) within the filter, or
// nullopt when it has none.
std::optional<int> ultimacarta(const db::Connection& bnc, const QString& nota, const db::SqlCondition& filtro);

// Whether that letter of the note is recorded within the filter.
bool existecarta(const db::Connection& bnc, const QString& nota, int carta, const db::SqlCondition& filtro);

// Records the letter unless that letter of the note is recorded within
// the filter (existecarta), in one transaction under the letter's key's
// turn, so two stations recording it at once leave one row; false when it
// was recorded already (nothing written).
bool gravacarta(const db::Connection& bnc, const CartaCorrecao& c, const db::SqlCondition& filtro);

// The note's header row of its type (NOTAS, NFCE; the identity of
// identidadedanota) gets the last registered letter's protocol and
// date-time; false when no row is the note's.
bool gravacceanota(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, const QString& protocolo,
                   const QDateTime& data);

}  // namespace fiscal
