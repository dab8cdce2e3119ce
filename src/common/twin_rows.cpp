/*
 * Builds a merge rule that reduces each group of rows sharing the given columns to a single row.
 * Nothing is read or deleted here: the work happens when the closure in the returned Twins is
 * called with a database.
 */
#include "common/twin_rows.h"

#include <QDate>
#include <QDateTime>

#include "platform/db/database.h"

namespace common {

db::Twins aultimagravada(const QString& catalogo, const QString& tabela, const QStringList& colunas) {
  db::Twins t;
  // Captured by value, because the closure outlives this call's arguments.
  t.merge = [catalogo, tabela, colunas](db::Database& d) {
    QStringList lista, iguais, preenchidas;
    for (const QString& c : colunas) {
      lista << u'[' + c + u']';
      iguais << u'[' + c + QStringLiteral("] = ?");
      // A null never equals a bound value, so the statements run for each group could not match
      // such rows.
      preenchidas << u'[' + c + QStringLiteral("] IS NOT NULL");
    }
    const db::Rows grupos = d.select(catalogo, QStringLiteral("SELECT %1 FROM [%2] WHERE %3 GROUP BY %1 HAVING COUNT(*) > 1")
                                                   .arg(lista.join(QStringLiteral(", ")), tabela,
                                                        preenchidas.join(QStringLiteral(" AND "))));
    const QString chave = QString::fromLatin1(db::HiddenKeyColumn);
    const QString onde = iguais.join(QStringLiteral(" AND "));
    const qsizetype largura = colunas.size();
    for (int g = 0; g < grupos.rowCount; ++g) {
      // The values form one flat list: with two columns, group 3 takes values 6 and 7.
      const db::Params grupo(grupos.values.begin() + g * largura, grupos.values.begin() + (g + 1) * largura);
      // A row without a write time sorts as 1900-01-01. That placeholder follows those of the
      // WHERE, so its value is bound last.
      const db::Rows ultima = d.select(
          catalogo,
          QStringLiteral("SELECT [%1] FROM [%2] WHERE %3 ORDER BY COALESCE([%4], ?) DESC, [%5] DESC, [%1] DESC LIMIT 1")
              .arg(chave, tabela, onde, QString::fromLatin1(db::WrittenAtColumn), QString::fromLatin1(db::VersionColumn)),
          grupo + db::Params{QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
      d.execute(catalogo, QStringLiteral("DELETE FROM [%1] WHERE %2 AND [%3] <> ?").arg(tabela, onde, chave),
                grupo + db::Params{ultima.values.at(0)});
    }
  };
  return t;
}

}  // namespace common
