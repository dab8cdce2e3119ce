/*
 * Holds, as rows of SENHAS, the days from which two fiscal rules apply, and answers whether a
 * given day has reached them. The schema declaration creates both tables with their starting rows;
 * the two lookups then read one row by its key. Each stored day passes through one helper that
 * turns a null or unreadable value into no day, so a bad setting leaves the rule not yet in force.
 * The comparisons include the starting day itself.
 */
#include "fiscal/servicos_sefaz_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace fiscal {

using db::ColumnType;

namespace {

// Both table names hold a blank, so the queries below must keep them in brackets.
const QString Sincrona = QStringLiteral("AUTORIZACAO SINCRONA");
const QString Inutilizacao = QStringLiteral("INUTILIZACAO EXTINTA");

// A setting's day as stored: a text that is no date (a day typed by hand
// into the embedded database) is no day, never one already come.
std::optional<QDate> diaguardado(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  // A text that is no date may end in an exception or in an invalid QDate; both fall through to
  // the same empty answer.
  try {
    const QDate d = db::toDate(v);
    if (d.isValid()) return d;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

void declareServicosSefazSchema(db::Schema& s) {
  // GAP03a-6: from these days a batch with indSinc 0 is rejected (129).
  const QString nt = QStringLiteral("NT 2023.002 v1.02; regra GAP03a-6, rejeição 129");
  s.table(QStringLiteral("SENHAS"), Sincrona)
      .col(QStringLiteral("AMBIENTE"), ColumnType::Int16)
      .notNull()
      .col(QStringLiteral("MODELO"), ColumnType::Int16)
      .notNull()
      .col(QStringLiteral("DESDE"), ColumnType::Date)
      .notNull()
      .col(QStringLiteral("FONTE"), ColumnType::Text, 120)
      .key({QStringLiteral("AMBIENTE"), QStringLiteral("MODELO")})
      .seed({QStringLiteral("AMBIENTE"), QStringLiteral("MODELO"), QStringLiteral("DESDE"), QStringLiteral("FONTE")},
            {{2, 55, QDate(2027, 2, 1), nt},
             {2, 65, QDate(2027, 2, 1), nt},
             {1, 55, QDate(2027, 4, 5), nt},
             {1, 65, QDate(2027, 4, 5), nt}})
      .seedMatch({QStringLiteral("AMBIENTE"), QStringLiteral("MODELO")})
      .neverFinal(QStringLiteral("the program's settings, which an installation may move"))
      .shared(QStringLiteral("the installation's settings, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // Rule I01a: the service answers HTTP 404 or rejection 998.
  const QString ajustes = QStringLiteral("Ajustes SINIEF 38 e 40/2026; regra I01a, rejeição 998");
  // One row a state. A state without a row is read by inutilizacaoextinta as one where the service
  // still exists, so ending it elsewhere takes a new row and no code.
  s.table(QStringLiteral("SENHAS"), Inutilizacao)
      .col(QStringLiteral("UF"), ColumnType::Text, 2)
      .notNull()
      .col(QStringLiteral("DESDE"), ColumnType::Date)
      .notNull()
      .col(QStringLiteral("FONTE"), ColumnType::Text, 120)
      .key({QStringLiteral("UF")})
      .seed({QStringLiteral("UF"), QStringLiteral("DESDE"), QStringLiteral("FONTE")},
            {{QStringLiteral("AC"), QDate(2026, 11, 11), ajustes},
             {QStringLiteral("BA"), QDate(2026, 11, 11), ajustes},
             {QStringLiteral("SP"), QDate(2026, 11, 11), ajustes}})
      .seedMatch({QStringLiteral("UF")})
      .neverFinal(QStringLiteral("the program's settings, which an installation may move"))
      .shared(QStringLiteral("the installation's settings, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));
}

bool autorizacaosincrona(const db::Connection& bancsenha, int ambiente, int modelo, const QDate& dia) {
  const QVariant desde = bancsenha.scalar(
      QStringLiteral("SELECT DESDE FROM [%1] WHERE AMBIENTE = ? AND MODELO = ?").arg(Sincrona), {ambiente, modelo});
  const std::optional<QDate> d = diaguardado(desde);
  // With the seeded row of environment 2 and model 55, 31/01/2027 gives false and 01/02/2027 gives
  // true; environment 1 stays false until 05/04/2027.
  return d && dia >= *d;
}

std::optional<InutilizacaoExtinta> inutilizacaoextinta(const db::Connection& bancsenha, const QString& uf, const QDate& dia) {
  // Compared here, not by the database: a stored text that is no date
  // would compare as a text.
  db::RecordSet rs =
      bancsenha.query(QStringLiteral("SELECT DESDE, FONTE FROM [%1] WHERE UF = ?").arg(Inutilizacao), {uf.trimmed().toUpper()});
  if (rs.eof()) return std::nullopt;
  const std::optional<QDate> desde = diaguardado(rs.value(0));
  // The end day counts as ended: for SP as seeded, 10/11/2026 gives nothing and 11/11/2026 gives
  // the record. An unreadable day also gives nothing, even though the row exists.
  if (!desde || *desde > dia) return std::nullopt;
  return InutilizacaoExtinta{*desde, rs.value(1).toString().trimmed()};
}

}  // namespace fiscal
