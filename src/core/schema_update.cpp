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

namespace {

// `s` in lower case, as QString::toLower gives it, added to `out`: plain
// ASCII lowered where it is copied to, any other text through toLower.
void minusculo(QString& out, const QString& s) {
  for (const QChar c : s)
    if (c.unicode() >= 0x80) {
      out += s.toLower();
      return;
    }
  const qsizetype de = out.size();
  out += s;
  for (QChar* c = out.data() + de; c != out.data() + out.size(); ++c)
    if (c->unicode() >= u'A' && c->unicode() <= u'Z') *c = QChar(c->unicode() + 32);
}
void minusculo(QString& out, const QStringList& l) {
  for (qsizetype i = 0; i < l.size(); ++i) {
    if (i > 0) out += u',';
    minusculo(out, l[i]);
  }
}

}  // namespace

QString assinaturaestrutura(const db::Schema& schema) {
  // Each table's parts joined by '|' in one line, written straight into it:
  // the program computes the digest at every start, over every column.
  QCryptographicHash h(QCryptographicHash::Sha256);
  QString l;
  const auto parte = [&l]() -> QString& { return l += u'|'; };
  for (const db::TableDef* t : schema.tables()) {
    l.resize(0);  // keeps its room for the next table
    minusculo(l, t->catalog);
    minusculo(parte(), t->name);
    minusculo(parte(), t->key);
    for (const db::ColumnDef& c : t->columns) {
      minusculo(parte(), c.name);
      l += u':';
      l += QString::number(int(c.type));
      l += c.nullable ? QLatin1StringView(":1:") : QLatin1StringView(":0:");
      l += c.defaultValue.toString();
    }
    for (const QStringList& i : t->indexes) {
      minusculo(parte() += u'(', i);
      l += u')';
    }
    for (const QStringList& i : t->uniqueIndexes) {
      minusculo(parte() += QLatin1StringView("unico("), i);
      l += u')';
    }
    for (const QString& c : t->containsIndexes) minusculo(parte() += QLatin1StringView("contem:"), c);
    for (const db::TableDef::DigitsIndex& i : t->digitsIndexes) {
      minusculo(parte() += QLatin1StringView("valor("), i.leading);
      minusculo(l += u':', i.column);
      l += u')';
    }
    parte() += QString::number(t->seedRows.size());
    for (const db::TableDef::Revision& r : t->revisions)
      for (const QVariant& v : r.from + r.to) parte() += QLatin1StringView("revisao:") + v.toString();
    if (t->referenceRows) parte() += QLatin1StringView("referencia:") + t->referenceVersion;
    if (t->fillFactor > 0) parte() += QLatin1StringView("preenchimento:") + QString::number(t->fillFactor);
    if (t->versioned) parte() += QLatin1StringView("versoes");
    h.addData(l.toUtf8());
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
