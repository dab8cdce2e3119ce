#include "secondline/p1_nconf_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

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

void gravanconformidade(const db::Connection& bnc5, const NConformidade& n) {
  const QStringList c = colunas();
  db::Params valores;
  for (bool m : n.marcas) valores << QVariant(m);
  valores << n.outros1.value_or(QString()) << n.outros2.value_or(QString());
  db::Transaction tx(bnc5.database());
  const bool existe =
      bnc5.query(QStringLiteral("SELECT OS FROM [NCONFORMIDADES] WHERE OS = ? AND NSERIE = ?"), {n.os, n.nserie}).count() > 0;
  if (existe) {
    QStringList sets;
    for (int i = 2; i < 20; ++i) sets << QStringLiteral("[%1] = ?").arg(c[i]);
    bnc5.execute(
        QStringLiteral("UPDATE [NCONFORMIDADES] SET %1 WHERE OS = ? AND NSERIE = ?").arg(sets.join(QStringLiteral(", "))),
        valores + db::Params{n.os, n.nserie});
  } else {
    QStringList nomes, marcas;
    for (const QString& nome : c) nomes << QStringLiteral("[%1]").arg(nome), marcas << QStringLiteral("?");
    bnc5.execute(QStringLiteral("INSERT INTO [NCONFORMIDADES] (%1) VALUES (%2)")
                     .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 db::Params{n.os, n.nserie} + valores);
  }
  tx.commit();
}

void excluinconformidade(const db::Connection& bnc5, const QString& os, const QString& nserie) {
  bnc5.execute(QStringLiteral("DELETE FROM [NCONFORMIDADES] WHERE OS = ? AND NSERIE = ?"), {os, nserie});
}

}  // namespace secondline
