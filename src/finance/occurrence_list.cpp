#include "finance/occurrence_list.h"

#include <QFile>

#include "platform/db/error.h"

namespace finance {

namespace {

// Compiled in from src/finance/data/ocorrencias.tsv: the bank, the
// two-digit code, the description and the flags liquidacao and baixa as
// 1 or 0, tab-separated.
const QString ListFile = QStringLiteral(":/finance/ocorrencias.tsv");

[[noreturn]] void damaged(int line) {
  throw db::DbError(db::err::CorruptFile, QStringLiteral("A lista de ocorrências está danificada na linha %1").arg(line));
}

bool flag(const QByteArray& field, int line) {
  if (field != "0" && field != "1") damaged(line);
  return field == "1";
}

}  // namespace

QString occurrenceListVersion() { return QStringLiteral("@banco-br/cnab_yaml 2.1.0"); }

QStringList occurrenceColumns() {
  return {QStringLiteral("banco"), QStringLiteral("nocorrencia"), QStringLiteral("ocorrencia"), QStringLiteral("liquidacao"),
          QStringLiteral("baixa")};
}

std::vector<QVariantList> occurrenceRows() {
  QFile f(ListFile);
  if (!f.open(QIODevice::ReadOnly))
    throw db::DbError(db::err::FileAccess, QStringLiteral("A lista de ocorrências não foi entregue com o programa"));
  std::vector<QVariantList> rows;
  int line = 0;
  for (const QByteArray& text : f.readAll().split('\n')) {
    ++line;
    if (text.isEmpty()) continue;
    const QList<QByteArray> fields = text.split('\t');
    if (fields.size() != 5 || fields[0].size() != 3 || fields[1].size() != 2 || fields[2].trimmed().isEmpty()) damaged(line);
    rows.push_back({QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]), QString::fromUtf8(fields[2]),
                    flag(fields[3], line), flag(fields[4], line)});
  }
  return rows;
}

}  // namespace finance
