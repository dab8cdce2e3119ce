#include "core/schema_update.h"

#include <QCryptographicHash>

#include "core/startup_state.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"

namespace core {
namespace {

const QString kCatalogo = QStringLiteral("mestre5");
const QString kTabela = QStringLiteral("ESTRUTURA");

}  // namespace

void declaraestrutura(db::Schema& s) { s.table(kCatalogo, kTabela).col(QStringLiteral("assinatura"), db::ColumnType::Text, 64); }

QStringList catalogosdoprograma() {
  QStringList out;
  for (const QString& c : startup().nomesbancos)
    if (!c.isEmpty() && !out.contains(c, Qt::CaseInsensitive)) out << c;
  return out;
}

QString assinaturaestrutura(const db::Schema& schema) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (const db::TableDef* t : schema.tables()) {
    QStringList partes{t->catalog.toLower(), t->name.toLower(), t->key.join(u',').toLower()};
    for (const db::ColumnDef& c : t->columns)
      partes
          << QStringLiteral("%1:%2:%3:%4").arg(c.name.toLower()).arg(int(c.type)).arg(c.nullable).arg(c.defaultValue.toString());
    for (const QStringList& i : t->indexes) partes << u'(' + i.join(u',').toLower() + u')';
    for (const QStringList& i : t->uniqueIndexes) partes << QStringLiteral("unico(") + i.join(u',').toLower() + u')';
    for (const QString& c : t->containsIndexes) partes << QStringLiteral("contem:") + c.toLower();
    for (const db::TableDef::DigitsIndex& i : t->digitsIndexes)
      partes << QStringLiteral("valor(%1:%2)").arg(i.leading.join(u',').toLower(), i.column.toLower());
    partes << QString::number(t->seedRows.size());
    for (const db::TableDef::Revision& r : t->revisions)
      for (const QVariant& v : r.from + r.to) partes << QStringLiteral("revisao:") + v.toString();
    if (t->referenceRows) partes << QStringLiteral("referencia:") + t->referenceVersion;
    if (t->fillFactor > 0) partes << QStringLiteral("preenchimento:%1").arg(t->fillFactor);
    if (t->versioned) partes << QStringLiteral("versoes");
    h.addData(partes.join(u'|').toUtf8());
    h.addData("\n");
  }
  return QString::fromLatin1(h.result().toHex());
}

void atualizaestrutura(db::Database& d, const db::Schema& schema) {
  const QString assinatura = assinaturaestrutura(schema);
  if (d.catalogExists(kCatalogo) && db::tableExists(d, kCatalogo, kTabela)) {
    const db::Rows r = d.select(kCatalogo, QStringLiteral("SELECT assinatura FROM [%1]").arg(kTabela));
    if (r.rowCount == 1 && r.values.at(0).toString() == assinatura) return;
  }
  db::install(d, schema, catalogosdoprograma());
  db::Schema propria;
  declaraestrutura(propria);
  db::installTables(d, propria.tables());
  db::Transaction tx(d);
  d.execute(kCatalogo, QStringLiteral("DELETE FROM [%1]").arg(kTabela));
  d.execute(kCatalogo, QStringLiteral("INSERT INTO [%1] (assinatura) VALUES (?)").arg(kTabela), {assinatura});
  tx.commit();
}

}  // namespace core
