#pragma once
// The plan the backend chooses for a statement of the program's dialect,
// printed beside a benchmark's results, so a run shows which index a list
// reads through.

#include <QSet>
#include <QString>
#include <cstdio>

#include "platform/db/database.h"

namespace benchsupport {

// Prints the plan of `sql` (with `catalog` its default catalog) as the
// backend gives it: EXPLAIN QUERY PLAN on the embedded one, EXPLAIN on
// PostgreSQL; `titulo` heads it, once per backend.
inline void mostraplano(db::Database& d, const char* titulo, const QString& catalog, const QString& sql, const db::Params& params) {
  static QSet<QString> mostrados;
  const bool pg = d.backend() == db::Backend::Postgres;
  const QString chave = QString::fromUtf8(titulo) + (pg ? QStringLiteral("/postgres") : QStringLiteral("/sqlite"));
  if (mostrados.contains(chave)) return;
  mostrados.insert(chave);
  const db::Translation& t = d.translation(catalog, sql);
  // PostgreSQL prepares no EXPLAIN: there the values are written into the
  // statement as literals (this is a benchmark's print, never a program's
  // statement).
  QString texto = t.text;
  if (pg) {
    QString com;
    int n = 0;
    bool aspas = false;
    for (QChar c : texto) {
      if (c == u'\'') aspas = !aspas;
      if (c != u'?' || aspas) {
        com += c;
        continue;
      }
      const QVariant& v = params.value(n++);
      if (v.typeId() == QMetaType::QDateTime)
        com += QStringLiteral("timestamp '%1'").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
      else if (v.typeId() == QMetaType::Bool)
        com += v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
      else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        com += v.toString();
      else
        com += u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    texto = com;
  }
  const db::Rows r = pg ? d.selectNative(QStringLiteral("EXPLAIN ") + texto)
                        : d.selectNative(QStringLiteral("EXPLAIN QUERY PLAN ") + texto, params);
  const int colunas = r.rowCount > 0 ? int(r.values.size() / size_t(r.rowCount)) : 0;
  std::printf("plan of %s (%s):\n", titulo, pg ? "postgres" : "sqlite");
  for (int i = 0; i < r.rowCount; ++i) std::printf("  %s\n", qPrintable(r.values[size_t(i * colunas + colunas - 1)].toString()));
  std::fflush(stdout);
}

}  // namespace benchsupport
