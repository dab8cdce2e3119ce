#include "workshop/batch_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

// Batch and quantity columns, line by line.
const char* const kColunas[MateriaisUtilizados][2] = {
    {"LOTE PO", "QUANTIDADE PO"},
    {"LOTE ESPUMA", "QUANTIDADE ESPUMA"},
    {"LOTE CO2", "QUANTIDADE CO2"},
    {"LOTE MANOMETRO", "QUANTIDADE MANOMETRO"},
    {"LOTE MANG AP", "QUANTIDADE MANG AP"},
    {"LOTE MANG PQS", "QUANTIDADE MANG PQS"},
    {"LOTE MANG CO2", "QUANTIDADE MANG CO2"},
    {"LOTE VALVULA M30", "QUANTIDADE M30"},
    {"LOTE VALVULA CO2", "QUANTIDADE VALVULA CO2"},
    {"LOTE VALVULAP1", "QUANTIDADE VALVULAP1"},
    {"LOTE PQSABC", "QUANTIDADE PQSABC"},
    {"LOTE PQSBC", "QUANTIDADE PQSBC"},
};

QStringList colunas() {
  QStringList l;
  for (int i = 0; i < MateriaisUtilizados; ++i) l << u'[' + colunalote(i) + u']' << u'[' + colunaquantidade(i) + u']';
  return l;
}

}  // namespace

QString colunalote(int i) { return QString::fromLatin1(kColunas[i][0]); }
QString colunaquantidade(int i) { return QString::fromLatin1(kColunas[i][1]); }

std::optional<MateriaUtilizada> lemateria(const db::Connection& bnc4, const QString& ordem) {
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT %1 FROM [MATERIA UTILIZADA] WHERE [ORDEM RETIRADA] = ? ORDER BY id LIMIT 1")
                     .arg(colunas().join(u',')),
                 {ordem});
  if (rs.eof()) return std::nullopt;
  MateriaUtilizada m;
  for (int i = 0; i < MateriaisUtilizados; ++i) {
    m.lote[i] = rs[2 * i].text();
    const QVariant q = rs.valueAt(0, 2 * i + 1);
    m.quantidade[i] = db::isNull(q) ? QStringLiteral("0") : db::toText(q);
  }
  return m;
}

void gravamateria(const db::Connection& bnc4, const QString& ordem, const MateriaUtilizada& m) {
  db::Transaction tx(bnc4.database());
  db::lockUntilCommit(bnc4.database(), QStringLiteral("mestre3.MATERIA UTILIZADA ") + ordem);
  db::Params valores;
  for (int i = 0; i < MateriaisUtilizados; ++i) valores << m.lote[i] << m.quantidade[i];
  const QVariant id =
      bnc4.scalar(QStringLiteral("SELECT id FROM [MATERIA UTILIZADA] WHERE [ORDEM RETIRADA] = ? ORDER BY id LIMIT 1"), {ordem});
  const QStringList cols = colunas();
  if (db::isNull(id)) {
    valores.prepend(ordem);
    bnc4.execute(QStringLiteral("INSERT INTO [MATERIA UTILIZADA] ([ORDEM RETIRADA], %1) VALUES (?%2)")
                     .arg(cols.join(u','), QStringLiteral(", ?").repeated(cols.size())),
                 valores);
  } else {
    valores << id;
    bnc4.execute(QStringLiteral("UPDATE [MATERIA UTILIZADA] SET %1 = ? WHERE id = ?").arg(cols.join(QStringLiteral(" = ?, "))),
                 valores);
  }
  tx.commit();
}

}  // namespace workshop
