#include "secondline/p1_nconf_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "secondline/cylinder_record.h"

namespace secondline {

namespace {

// The column names of positions 0 to 19, as declared.
QStringList colunas() {
  QStringList l;
  const db::TableDef& t = db::declaredTable(QStringLiteral("mestre4"), QStringLiteral("NCONFORMIDADES"));
  for (int i = 0; i < 20; ++i) l << t.columns.at(size_t(i)).name;
  return l;
}

}  // namespace

bool NConformidade::algumamarca() const {
  for (bool m : marcas)
    if (m) return true;
  return false;
}

NConformidade lenconformidade(const db::RecordSet& rs) {
  NConformidade n;
  n.os = rs[0].text();
  n.nserie = rs[1].text();
  for (int i = 0; i < 16; ++i) n.marcas[size_t(i)] = rs[2 + i].toBool();
  if (!rs[18].isNull()) n.outros1 = rs[18].text();
  if (!rs[19].isNull()) n.outros2 = rs[19].text();
  return n;
}

std::optional<NConformidade> achanconformidade(const db::Connection& bnc5, const QString& os, const QString& nserie) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [NCONFORMIDADES] WHERE OS = ? AND NSERIE = ?"), {os, nserie});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return lenconformidade(rs);
}

QString chavenconformidade(const QString& os, const QString& nserie) { return os + QChar(u'\n') + nserie; }

GravacaoNConformidade gravanconformidade(const db::Connection& bnc5, const NConformidade& n,
                                         const std::optional<db::LoadedRow>& lido) {
  GravacaoNConformidade g;
  const QStringList c = colunas();
  db::ColumnValues tela;
  for (size_t i = 0; i < n.marcas.size(); ++i) tela.push_back({c[int(2 + i)], QVariant(n.marcas[i])});
  tela.push_back({c[18], n.outros1.value_or(QString())});
  tela.push_back({c[19], n.outros2.value_or(QString())});
  db::Transaction tx(bnc5.database());
  const db::SqlCondition linha{QStringLiteral("OS = ? AND NSERIE = ?"), {n.os, n.nserie}};
  const db::RowClaim claim = reclamalinha(bnc5, QStringLiteral("NCONFORMIDADES"), linha, lido, tela);
  if (!claim.free()) {
    g.conflito = claim;
    return g;
  }
  const bool existe =
      bnc5.query(QStringLiteral("SELECT OS FROM [NCONFORMIDADES] WHERE OS = ? AND NSERIE = ?"), {n.os, n.nserie}).count() > 0;
  if (existe) {
    if (!claim.writes.empty()) {
      const db::SetClause sets = db::setClause(claim.writes);
      bnc5.execute(QStringLiteral("UPDATE [NCONFORMIDADES] SET %1 WHERE %2").arg(sets.sql, linha.sql),
                   sets.params + linha.params);
    }
  } else {
    // A new row: every column is the user's.
    QStringList nomes{QStringLiteral("[%1]").arg(c[0]), QStringLiteral("[%1]").arg(c[1])};
    QStringList marcas{QStringLiteral("?"), QStringLiteral("?")};
    db::Params valores{n.os, n.nserie};
    for (const db::ColumnValue& v : claim.writes) {
      nomes << QStringLiteral("[%1]").arg(v.name);
      marcas << QStringLiteral("?");
      valores << v.value;
    }
    bnc5.execute(QStringLiteral("INSERT INTO [NCONFORMIDADES] (%1) VALUES (%2)")
                     .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 valores);
  }
  g.linha = claim.saved(db::loadedRow(bnc5, QStringLiteral("NCONFORMIDADES"), linha));
  tx.commit();
  return g;
}

void excluinconformidade(const db::Connection& bnc5, const QString& os, const QString& nserie) {
  bnc5.execute(QStringLiteral("DELETE FROM [NCONFORMIDADES] WHERE OS = ? AND NSERIE = ?"), {os, nserie});
}

}  // namespace secondline
