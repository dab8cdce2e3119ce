#include "secondline/ident_batch_record.h"

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace secondline {

namespace {

// Digits alone, without their leading zeros ("" for zero); nullopt for a
// text with anything else in it.
std::optional<QString> algarismos(const QString& texto) {
  if (texto.isEmpty()) return std::nullopt;
  for (QChar c : texto)
    if (c < u'0' || c > u'9') return std::nullopt;
  qsizetype i = 0;
  while (i < texto.size() && texto[i] == u'0') ++i;
  return texto.mid(i);
}

// a < b for numbers written without leading zeros.
bool menor(const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

// One more than a number written in digits.
QString maisum(QString n) {
  qsizetype i = n.size() - 1;
  for (; i >= 0 && n[i] == u'9'; --i) n[i] = u'0';
  if (i < 0) return u'1' + n;
  n[i] = QChar(n[i].unicode() + 1);
  return n;
}

}  // namespace

QString proximolotep1(const db::Connection& bnc4) {
  db::Database& d = bnc4.database();
  if (d.inTransaction()) db::lockUntilCommit(d, QString::fromLatin1(kTravaLoteP1));
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT [NUMERO RETIRADA] FROM ORDEM WHERE [producao p1] = TRUE"));
  QString maior;
  for (int i = 0; i < rs.count(); ++i) {
    const auto n = algarismos(db::toText(rs.valueAt(i, 0)));
    if (n && menor(maior, *n)) maior = *n;
  }
  return maisum(maior).rightJustified(12, u'0');
}

int proximaentrada(const db::Connection& bnc4, const QString& lote) {
  const QVariant v = bnc4.scalar(
      QStringLiteral("SELECT MAX(NUMERO) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND PRODUCAO = TRUE"), {lote});
  return int(db::toInteger(v)) + 1;
}

QString textoentrada(int numero) { return QString::number(numero).rightJustified(6, u'0'); }

int contacilindrosp1(const db::Connection& bnc4, const QString& lote) {
  return int(db::toInteger(bnc4.scalar(
      QStringLiteral("SELECT COUNT([CODIGO EXTINTOR]) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND PRODUCAO = TRUE"),
      {lote})));
}

Consulta consultaordensp1() {
  return {QStringLiteral("SELECT * FROM ORDEM WHERE [producao p1] = TRUE ORDER BY [NUMERO RETIRADA] DESC"), {}};
}

}  // namespace secondline
