#include "core/schema_update.h"

#include <QSet>
#include <algorithm>
#include <charconv>
#include <future>
#include <mutex>
#include <utility>

#include "core/startup_state.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/progress.h"
#include "platform/db/schema.h"

namespace core {
namespace {

const QString kCatalogo = QStringLiteral("mestre5");
const QString kTabela = QStringLiteral("ESTRUTURA");
const QString kPassos = QStringLiteral("PASSOS DE ATUALIZACAO");

}  // namespace

void declaraestrutura(db::Schema& s) {
  s.table(kCatalogo, kTabela)
      .col(QStringLiteral("assinatura"), db::ColumnType::Text, 64)
      .repeats(QStringLiteral("one row, the structure's digest, which each update replaces under the update's turn"))
      .neverFinal(QStringLiteral("the update's own record, replaced by each update"))
      .shared(QStringLiteral("the database's own structure"))
      .namedByNothing(QStringLiteral("the update's own record: nothing holds its key"));
  // The steps that carried stored rows across, each recorded once it ran.
  s.table(kCatalogo, kPassos)
      .col(QStringLiteral("passo"), db::ColumnType::Text, 120)
      .notNull()
      .col(QStringLiteral("quando"), db::ColumnType::DateTime)
      .defNow()
      .key({QStringLiteral("passo")})
      .neverFinal(QStringLiteral("the update's own record, which a copied database forgets on purpose"))
      .shared(QStringLiteral("the database's own structure"))
      .namedByNothing(QStringLiteral("the update's own record: nothing holds its key"));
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
    for (size_t i = 0; i < t->uniqueIndexes.size(); ++i) {
      d.add(QLatin1StringView("|unico("));
      d.lower(t->uniqueIndexes[i]);
      d.add(')');
      if (i < t->eventIdentities.size() && t->eventIdentities[i]) d.add(QLatin1StringView("evento"));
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
    for (const QStringList& i : t->retiredUniqueIndexes) {
      d.add(QLatin1StringView("|retiradounico("));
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
    // The triggers that keep its named rows.
    for (const db::Naming& n : t->namedBy) {
      d.add(n.deletedWith ? QLatin1StringView("|com:") : QLatin1StringView("|nomeada:"));
      d.lower(n.catalog);
      d.add('.');
      d.lower(n.table);
      for (const auto& [dele, minha] : n.columns) {
        d.add(':');
        d.lower(dele);
        d.add('=');
        d.lower(minha);
      }
      // Its writes are refused when they name a row not there, but where a
      // road frees them.
      d.add(QLatin1StringView("|confere|livre na estrada"));
    }
    if (t->hasFinalRows()) {
      d.add(QLatin1StringView("|final:"));
      d.add(t->finalRule.condition);
      d.add(':');
      d.lower(t->finalRule.guarded);
      if (const auto& o = t->finalRule.owner) {
        d.add(QLatin1StringView("|dono:"));
        d.lower(o->table);
        for (const auto& [minha, dele] : o->columns) {
          d.add(':');
          d.lower(minha);
          d.add('=');
          d.lower(dele);
        }
        d.add(':');
        d.add(o->condition);
        d.add(':');
        d.lower(o->nullable);
      }
      if (const auto& p = t->finalRule.part) {
        d.add(QLatin1StringView("|parte:"));
        d.add(p->condition);
        d.add(':');
        d.lower(p->guarded);
      }
    }
    d.add('\n');
  }
  for (const db::Schema::DataStep& p : schema.dataSteps()) {
    d.add(QLatin1StringView("passo:"));
    d.lower(p.name);
    d.add('\n');
  }
  return d.hex();
}

namespace {

// The digest being computed ahead, with the schema it is of.
struct Adiantada {
  std::mutex mutex;
  bool ativa = false;
  std::shared_future<std::pair<const db::Schema*, QString>> assinatura;
};

Adiantada& adiantada() {
  static Adiantada a;
  return a;
}

// The digest of `schema`: the one computed ahead when it is of this schema.
QString assinaturade(const db::Schema& schema) {
  std::shared_future<std::pair<const db::Schema*, QString>> f;
  {
    Adiantada& a = adiantada();
    const std::lock_guard lock(a.mutex);
    f = a.assinatura;
  }
  if (f.valid() && f.get().first == &schema) return f.get().second;
  return assinaturaestrutura(schema);
}

}  // namespace

AssinaturaAdiantada::AssinaturaAdiantada() {
  Adiantada& a = adiantada();
  const std::lock_guard lock(a.mutex);
  if (a.ativa) return;  // a start within a start: the outer one's stands
  a.ativa = true;
  a.assinatura = std::async(std::launch::async, []() -> std::pair<const db::Schema*, QString> {
                   // A declaration that failed fails again where the start
                   // asks for the schema: here the digest is left undone.
                   try {
                     const db::Schema& s = db::schema();
                     return {&s, assinaturaestrutura(s)};
                   } catch (...) {
                     return {nullptr, QString()};
                   }
                 }).share();
  propria_ = true;
}

AssinaturaAdiantada::~AssinaturaAdiantada() {
  if (!propria_) return;
  std::shared_future<std::pair<const db::Schema*, QString>> f;
  {
    Adiantada& a = adiantada();
    const std::lock_guard lock(a.mutex);
    f = std::move(a.assinatura);
    a.assinatura = {};
    a.ativa = false;
  }
  f.wait();  // the thread reads the schema until it ends
}

namespace {

// Whether the database's structure is the program's already.
bool emdia(db::Database& d, const QString& assinatura) {
  if (!d.catalogExists(kCatalogo)) return false;
  if (!d.isCatalogOpen(kCatalogo)) d.openCatalog(kCatalogo);
  if (!db::tableExists(d, kCatalogo, kTabela)) return false;
  const db::Rows r = d.select(kCatalogo, QStringLiteral("SELECT assinatura FROM [%1]").arg(kTabela));
  return r.rowCount == 1 && r.values.at(0).toString() == assinatura;
}

}  // namespace

void atualizaestrutura(db::Database& d, const db::Schema& schema) {
  const QString assinatura = assinaturade(schema);
  if (emdia(d, assinatura)) return;
  const QStringList catalogos = catalogosdoprograma();
  const bool servidor = d.backend() == db::Backend::Postgres;
  // An embedded catalog is a file attached to the connection, which no
  // transaction can do: a new one is made first, empty, which an older
  // station never reads.
  if (!servidor)
    for (const QString& c : catalogos) d.createCatalog(c);
  db::Schema propria;
  declaraestrutura(propria);
  std::vector<const db::TableDef*> tabelas;
  for (const QString& c : catalogos)
    for (const db::TableDef* t : schema.tablesOf(c)) tabelas.push_back(t);
  for (const db::TableDef* t : propria.tables())
    if (std::none_of(tabelas.begin(), tabelas.end(), [t](const db::TableDef* x) {
          return x->catalog.compare(t->catalog, Qt::CaseInsensitive) == 0 && x->name.compare(t->name, Qt::CaseInsensitive) == 0;
        }))
      tabelas.push_back(t);
  // The structure and the steps that carry the stored rows, all or
  // nothing, under one turn among stations: a station that starts meanwhile
  // waits, then finds the database up to date. A start cut off anywhere
  // leaves the database as it was.
  // A station that waits here for another's update says so, and says what
  // it does once its turn comes.
  db::progress(QStringLiteral("aguardando a vez desta estação"));
  db::Transaction tx(d);
  db::lockUntilCommit(d, kPassos);
  if (emdia(d, assinatura)) return;
  db::progress(QStringLiteral("estrutura das tabelas"));
  db::prepareServer(d);
  if (servidor)
    for (const QString& c : catalogos) d.createCatalog(c);
  // The steps not recorded yet, of one time: before the unique keys, or
  // once they are made.
  const auto passos = [&d, &schema](bool depois) {
    QSet<QString> feitos;
    const db::Rows r = d.select(kCatalogo, QStringLiteral("SELECT passo FROM [%1]").arg(kPassos));
    for (const QVariant& v : r.values) feitos.insert(v.toString().toLower());
    const std::vector<db::Schema::DataStep>& todos = schema.dataSteps();
    for (size_t i = 0; i < todos.size(); ++i) {
      const db::Schema::DataStep& p = todos[i];
      if (p.afterKeys != depois || feitos.contains(p.name.toLower())) continue;
      db::progress(p.name, qint64(i), qint64(todos.size()));
      p.run(d);
      d.execute(kCatalogo, QStringLiteral("INSERT INTO [%1] (passo) VALUES (?)").arg(kPassos), {p.name});
    }
  };
  db::installTables(d, tabelas, [&passos] { passos(false); }, [&passos] { passos(true); });
  db::fillReferenceData(d, tabelas);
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
