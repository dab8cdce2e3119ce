#include "core/schema_update.h"

#include <QSet>
#include <charconv>

#include "core/startup_state.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"

namespace core {
namespace {

const QString kCatalogo = QStringLiteral("mestre5");
const QString kTabela = QStringLiteral("ESTRUTURA");
const QString kPassos = QStringLiteral("PASSOS DE ATUALIZACAO");

}  // namespace

void declaraestrutura(db::Schema& s) {
  s.table(kCatalogo, kTabela).col(QStringLiteral("assinatura"), db::ColumnType::Text, 64);
  // The steps that carried stored rows across, each recorded once it ran.
  s.table(kCatalogo, kPassos)
      .col(QStringLiteral("passo"), db::ColumnType::Text, 120)
      .notNull()
      .col(QStringLiteral("quando"), db::ColumnType::DateTime)
      .defNow()
      .key({QStringLiteral("passo")});
}

QStringList catalogosdoprograma() {
  QStringList out;
  for (const QString& c : startup().nomesbancos)
    if (!c.isEmpty() && !out.contains(c, Qt::CaseInsensitive)) out << c;
  return out;
}

namespace {

// The structure's digest: FNV-1a over each table's parts, a line per
// table, written byte by byte into the hash as the walk goes. Names count
// in lower case, as the database matches them.
class Digest {
 public:
  void add(char c) {
    h_ ^= quint8(c);
    h_ *= 0x100000001b3ULL;
  }
  void add(QLatin1StringView s) {
    for (const char c : s) add(c);
  }
  void add(qint64 n) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    for (const char* c = text; c != end; ++c) add(*c);
  }
  void add(const QString& s) {
    for (const QChar c : s)
      if (c.unicode() >= 0x80) {
        for (const char b : s.toUtf8()) add(b);
        return;
      }
    for (const QChar c : s) add(char(c.unicode()));
  }
  // `s` in lower case.
  void lower(const QString& s) {
    for (const QChar c : s)
      if (c.unicode() >= 0x80) {
        add(s.toLower());
        return;
      }
    for (const QChar c : s) {
      const char16_t u = c.unicode();
      add(char(u >= u'A' && u <= u'Z' ? u + 32 : u));
    }
  }
  void lower(const QStringList& l) {
    for (qsizetype i = 0; i < l.size(); ++i) {
      if (i > 0) add(',');
      lower(l[i]);
    }
  }
  QString hex() const { return QString::number(h_, 16).rightJustified(16, u'0'); }

 private:
  quint64 h_ = 0xcbf29ce484222325ULL;
};

}  // namespace

QString assinaturaestrutura(const db::Schema& schema) {
  Digest d;
  for (const db::TableDef* t : schema.tables()) {
    d.lower(t->catalog);
    d.add('|');
    d.lower(t->name);
    d.add('|');
    d.lower(t->key);
    for (const db::ColumnDef& c : t->columns) {
      d.add('|');
      d.lower(c.name);
      d.add(':');
      d.add(qint64(c.type));
      d.add(c.nullable ? QLatin1StringView(":1:") : QLatin1StringView(":0:"));
      if (!c.defaultValue.isNull()) d.add(c.defaultValue.toString());
    }
    for (const QStringList& i : t->indexes) {
      d.add(QLatin1StringView("|("));
      d.lower(i);
      d.add(')');
    }
    for (const QStringList& i : t->uniqueIndexes) {
      d.add(QLatin1StringView("|unico("));
      d.lower(i);
      d.add(')');
    }
    for (const QString& c : t->containsIndexes) {
      d.add(QLatin1StringView("|contem:"));
      d.lower(c);
    }
    for (const db::TableDef::DigitsIndex& i : t->digitsIndexes) {
      d.add(QLatin1StringView("|valor("));
      d.lower(i.leading);
      d.add(':');
      d.lower(i.column);
      d.add(')');
    }
    for (const QStringList& i : t->retiredIndexes) {
      d.add(QLatin1StringView("|retirado("));
      d.lower(i);
      d.add(')');
    }
    for (const db::TableDef::PositiveIndex& i : t->positiveIndexes) {
      d.add(QLatin1StringView("|positivo("));
      d.lower(i.columns);
      d.add(':');
      d.lower(i.column);
      d.add(')');
    }
    d.add('|');
    d.add(qint64(t->seedRows.size()));
    if (!t->seedMatch.isEmpty()) {
      d.add(QLatin1StringView("|semente("));
      d.lower(t->seedMatch);
      d.add(')');
    }
    for (const db::TableDef::Revision& r : t->revisions)
      for (const QVariantList* l : {&r.from, &r.to})
        for (const QVariant& v : *l) {
          d.add(QLatin1StringView("|revisao:"));
          d.add(v.toString());
        }
    if (t->referenceRows) {
      d.add(QLatin1StringView("|referencia:"));
      d.add(t->referenceVersion);
    }
    if (t->fillFactor > 0) {
      d.add(QLatin1StringView("|preenchimento:"));
      d.add(qint64(t->fillFactor));
    }
    // A versioned table's triggers record its deletions too.
    if (t->versioned) d.add(QLatin1StringView("|versoes|exclusoes"));
    d.add('\n');
  }
  for (const db::Schema::DataStep& p : schema.dataSteps()) {
    d.add(QLatin1StringView("passo:"));
    d.lower(p.name);
    d.add('\n');
  }
  return d.hex();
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
  // The steps a database has not had, under one turn among stations: a
  // station that starts meanwhile waits and then finds them recorded.
  db::lockUntilCommit(d, kPassos);
  QSet<QString> feitos;
  const db::Rows r = d.select(kCatalogo, QStringLiteral("SELECT passo FROM [%1]").arg(kPassos));
  for (const QVariant& v : r.values) feitos.insert(v.toString().toLower());
  for (const db::Schema::DataStep& p : schema.dataSteps()) {
    if (feitos.contains(p.name.toLower())) continue;
    p.run(d);
    d.execute(kCatalogo, QStringLiteral("INSERT INTO [%1] (passo) VALUES (?)").arg(kPassos), {p.name});
  }
  d.execute(kCatalogo, QStringLiteral("DELETE FROM [%1]").arg(kTabela));
  d.execute(kCatalogo, QStringLiteral("INSERT INTO [%1] (assinatura) VALUES (?)").arg(kTabela), {assinatura});
  tx.commit();
}

bool registrodepassos(const QString& tabela) { return tabela.compare(kPassos, Qt::CaseInsensitive) == 0; }

void esqueceatualizacao(db::Database& d, const QString& catalogo) {
  db::Transaction tx(d);
  for (const QString& t : {kPassos, kTabela})
    if (db::tableExists(d, catalogo, t)) d.execute(catalogo, QStringLiteral("DELETE FROM [%1]").arg(t));
  tx.commit();
}

}  // namespace core
