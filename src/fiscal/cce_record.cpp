/*
 * Every read filters by note number plus the caller's condition, and porordem gives both the full
 * list and the last letter the same order. Recording a letter and marking the note's header are
 * separate calls with no shared transaction here, so one can succeed without the other.
 */
#include "fiscal/cce_record.h"

#include "fiscal/transmissao_record.h"
#include "platform/db/database.h"
#include "platform/db/row_version.h"

namespace fiscal {
namespace {

// The note's rows within the filter, newest first.
db::RecordSet porordem(const db::Connection& bnc, const QString& colunas, const QString& nota, const db::SqlCondition& filtro) {
  // The CASE puts undated rows last whatever the database's own rule for nulls, and CARTA settles
  // equal dates. The filter's text follows NOTA = ?, so its parameters come after the note.
  return bnc.query(QStringLiteral("SELECT %1 FROM [carta correcao] WHERE NOTA = ?%2 "
                                  "ORDER BY CASE WHEN DATA IS NULL THEN 1 ELSE 0 END, DATA DESC, CARTA DESC")
                       .arg(colunas, filtro.sql),
                   db::Params{nota} + filtro.params);
}

}  // namespace

db::RecordSet cartasdanota(const db::Connection& bnc, const QString& nota, const db::SqlCondition& filtro) {
  return porordem(bnc, QStringLiteral("*"), nota, filtro);
}

std::optional<int> ultimacarta(const db::Connection& bnc, const QString& nota, const db::SqlCondition& filtro) {
  const db::RecordSet rs = porordem(bnc, QStringLiteral("CARTA"), nota, filtro);
  if (rs.eof()) return std::nullopt;
  // The latest date decides, not the highest number: with letter 2 dated and letter 3 undated,
  // this gives 2.
  return rs["CARTA"].toInt();
}

bool existecarta(const db::Connection& bnc, const QString& nota, int carta, const db::SqlCondition& filtro) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT CARTA FROM [carta correcao] WHERE NOTA = ? AND CARTA = ?%1").arg(filtro.sql),
                db::Params{nota, carta} + filtro.params);
  return !rs.eof();
}

bool gravacarta(const db::Connection& bnc, const CartaCorrecao& c, const db::SqlCondition& filtro) {
  db::Transaction tx(bnc.database());
  // The turn comes before the existence check; taken after it, two stations could both find no
  // letter and both insert.
  db::takeKeyTurn(bnc, QStringLiteral("carta correcao"), {c.nota, c.carta, c.cnpj});
  if (existecarta(bnc, c.nota, c.carta, filtro)) return false;
  bnc.execute(QStringLiteral("INSERT INTO [carta correcao] (NOTA, CARTA, DATA, PROTOCOLO, texto, cnpj) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {c.nota, c.carta, c.data.isValid() ? QVariant(c.data) : QVariant(), c.protocolo, c.texto, c.cnpj});
  tx.commit();
  return true;
}

bool gravacceanota(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, const QString& protocolo,
                   const QDateTime& data) {
  return gravanocabecalho(
      bnc, tiponota, identidade,
      {{QStringLiteral("protocolo cce"), protocolo}, {QStringLiteral("Data cce"), data.isValid() ? QVariant(data) : QVariant()}});
}

}  // namespace fiscal
