#pragma once
// The earlier and the newer program of the structure update's crash test
// (tests/core/schema_update_test.cpp and its child).

#include <QString>

#include <vector>

#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"

namespace testatualizacao {

inline constexpr int Tabelas = 40;
inline constexpr int Linhas = 4000;

inline QString tabela(int i) { return QStringLiteral("NAVIOS %1").arg(i); }

// The earlier program's tables, or the newer one's: a column more in each,
// a step over their rows and a unique key over a column stored twice.
inline void declara(db::Schema& s, bool nova) {
  for (int i = 0; i < Tabelas; ++i) {
    auto t = s.table(QStringLiteral("mestre3"), tabela(i));
    t.col(QStringLiteral("nome"), db::ColumnType::Text, 40).col(QStringLiteral("codigo"), db::ColumnType::Int32);
    if (nova) t.col(QStringLiteral("bandeira"), db::ColumnType::Text, 20).unique({QStringLiteral("codigo")});
  }
  if (nova)
    s.dataStep(QStringLiteral("navios: bandeira dos antigos"), [](db::Database& d) {
      for (int i = 0; i < Tabelas; ++i)
        d.execute(QStringLiteral("mestre3"), QStringLiteral("UPDATE [%1] SET bandeira = 'BR'").arg(tabela(i)));
    });
}

// The earlier program's rows: each code twice in the first table.
inline void preenche(db::Database& d, const db::Schema& s) {
  db::Transaction tx(d);
  for (int i = 0; i < Tabelas; ++i) {
    std::vector<QVariantList> linhas;
    for (int n = 0; n < Linhas; ++n) linhas.push_back({QStringLiteral("N%1").arg(n), i == 0 ? n / 2 : n});
    db::insertRows(d, *s.find(QStringLiteral("mestre3"), tabela(i)), {QStringLiteral("nome"), QStringLiteral("codigo")}, linhas);
  }
  tx.commit();
}

}  // namespace testatualizacao
