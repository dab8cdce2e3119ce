#include "platform/db/twins.h"

#include <algorithm>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"

namespace db {
namespace {

// Rows deleted a statement.
constexpr qsizetype PorLote = 500;

QString marca() { return QString::fromLatin1(TwinColumn); }

// How the table's rows are told apart and ordered: by its row key where it
// is one column, else where the backend stores them (PostgreSQL's ctid,
// read as text, moves with each write of the row).
struct Ordem {
  QString coluna;  // the single row key column; empty: physical
  bool pg = false;
  QString de(const QString& alias) const {
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    if (!coluna.isEmpty()) return a + u'[' + coluna + u']';
    return a + (pg ? QStringLiteral("ctid") : QStringLiteral("rowid"));
  }
  QString marcador() const { return !coluna.isEmpty() || !pg ? QStringLiteral("?") : QStringLiteral("CAST(? AS tid)"); }
  QString igual() const { return de({}) + QStringLiteral(" = ") + marcador(); }
  QString entre(qsizetype n) const { return de({}) + QStringLiteral(" IN (") + QStringList(n, marcador()).join(QStringLiteral(", ")) + u')'; }
  QVariant valor(const QVariant& lido) const { return coluna.isEmpty() && pg ? QVariant(toText(lido)) : lido; }
};

Ordem ordemde(Database& db, const TableDef& t) {
  const QStringList chave = t.rowKey();
  return {chave.size() == 1 ? chave.front() : QString(), db.backend() == Backend::Postgres};
}

// A value as the rule compares it, as the database compares its column: a
// text without regard to case or outer blanks, an amount or number with
// NULL as zero, a flag with NULL as false.
QString comparavel(const TableDef& t, const QString& coluna, const QVariant& v) {
  const ColumnDef* c = t.column(coluna);
  switch (c ? c->type : ColumnType::Text) {
    case ColumnType::Money:
      return toMoney(v).toString();
    case ColumnType::Double:
      return QString::number(toDouble(v), 'g', 15);
    case ColumnType::Int16:
    case ColumnType::Int32:
    case ColumnType::Int64:
    case ColumnType::Identity:
      return QString::number(toInteger(v));
    case ColumnType::Bool:
      return toFlag(v) ? QStringLiteral("1") : QStringLiteral("0");
    case ColumnType::Date:
    case ColumnType::DateTime:
      return isNull(v) ? QString() : toDateTime(v).toString(Qt::ISODate);
    case ColumnType::Text:
    case ColumnType::Memo:
      break;
  }
  return toText(v).trimmed().toCaseFolded();
}

// A value as the list of twins shows it.
QString mostrado(const TableDef& t, const QString& coluna, const QVariant& v) {
  if (isNull(v)) return {};
  const ColumnDef* c = t.column(coluna);
  if (c && c->type == ColumnType::Money) return toMoney(v).format();
  if (c && c->type == ColumnType::Bool) return toFlag(v) ? QStringLiteral("Sim") : QStringLiteral("Não");
  if (c && (c->type == ColumnType::Date || c->type == ColumnType::DateTime))
    return toDateTime(v).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  return toText(v);
}

// The columns the rule compares of a group's rows (the final rule's guarded
// ones, its `apart` ones), and those the part rule keeps, less the key's
// own, each once: what a user is shown of each twin.
QStringList comparadas(const TableDef& t, const QStringList& chave, const Twins& regra) {
  QStringList r;
  const QStringList parte = t.finalRule.part ? t.finalRule.part->guarded : QStringList();
  for (const QStringList* l : {&regra.apart, &t.finalRule.guarded, &parte})
    for (const QString& c : *l)
      if (!chave.contains(c, Qt::CaseInsensitive) && !r.contains(c, Qt::CaseInsensitive)) r << c;
  return r;
}

// How the table's rule keeps a row, in the dialect over the columns of the
// row read as `x`: 2 final (by its own condition or its owner's), 1 kept
// in part, 0 free.
QString guarda(const TableDef& t) {
  const FinalRule& f = t.finalRule;
  QStringList final;
  if (!f.condition.isEmpty()) final << u'(' + f.condition + u')';
  if (const auto& o = f.owner) {
    // The owner's condition over its own columns, read as the innermost.
    QStringList liga;
    for (const auto& [minha, dele] : o->columns)
      liga << (o->nullable.contains(minha, Qt::CaseInsensitive)
                   ? QStringLiteral("(p.[%1] = x.[%2] OR (p.[%1] IS NULL AND x.[%2] IS NULL))")
                   : QStringLiteral("p.[%1] = x.[%2]"))
                  .arg(dele, minha);
    final << QStringLiteral("EXISTS (SELECT 1 FROM [%1] p WHERE %2 AND (%3))").arg(o->table, liga.join(QStringLiteral(" AND ")), o->condition);
  }
  QString r = QStringLiteral("CASE");
  if (!final.isEmpty()) r += QStringLiteral(" WHEN %1 THEN 2").arg(final.join(QStringLiteral(" OR ")));
  if (f.part) r += QStringLiteral(" WHEN (%1) THEN 1").arg(f.part->condition);
  return r == QStringLiteral("CASE") ? QStringLiteral("0") : r + QStringLiteral(" ELSE 0 END");
}

// One row of a group of twins as read.
struct Linha {
  QVariant ordem;
  int guarda = 0;  // guarda(): 2 final, 1 kept in part
  bool final = false;  // kept, final or in part: never merged away
  QStringList guardadas;  // the guarded values, comparable
  QStringList apartadas;  // the `apart` values, comparable
  QVariantList pais;      // the values children name it by
  qint64 marca = 0;
  QStringList mostradas;  // the columns the list shows
};

struct Grupo {
  QStringList chave;
  std::vector<Linha> linhas;
};

// The rows of every group of equal key values (none NULL) that holds more
// than one, each group in the order the rows were stored; only the groups
// that hold a marked row when `marcados`.
std::vector<Grupo> grupos(Database& db, const TableDef& t, const QStringList& colunas, const Twins& regra, bool comMarca,
                          bool marcados) {
  const Ordem o = ordemde(db, t);
  QStringList chaveg, naonulas, junta, lista;
  for (qsizetype i = 0; i < colunas.size(); ++i) {
    const QString c = u'[' + colunas.at(i) + u']';
    const QString g = QStringLiteral("[__g%1]").arg(i);
    chaveg << c + QStringLiteral(" AS ") + g;
    naonulas << c + QStringLiteral(" IS NOT NULL");
    junta << QStringLiteral("x.%1 = g.%2").arg(c, g);
    lista << c;
  }
  QString onde = naonulas.join(QStringLiteral(" AND "));
  if (marcados) {
    QStringList iguais;
    for (const QString& c : lista) iguais << QStringLiteral("m.%1 = o.%1").arg(c);
    onde += QStringLiteral(" AND EXISTS (SELECT 1 FROM [%1] m WHERE m.[%2] <> 0 AND %3)")
                .arg(t.name, marca(), iguais.join(QStringLiteral(" AND ")));
  }
  const QString sub = QStringLiteral("SELECT %1 FROM [%2] o WHERE %3 GROUP BY %4 HAVING COUNT(*) > 1")
                          .arg(chaveg.join(QStringLiteral(", ")), t.name, onde, lista.join(QStringLiteral(", ")));
  // Nothing stored twice: the common case, read at the cost of the grouping alone.
  if (db.select(t.catalog, sub + QStringLiteral(" LIMIT 1")).rowCount == 0) return {};
  // SQLite finds each group's rows through an index of the key's columns
  // (its planner would read the table once per group), made for the read.
  const bool lite = db.backend() == Backend::Sqlite;
  const QString indice = quoteIdentifier(t.catalog) + u'.' + quoteIdentifier(t.name + QStringLiteral(" gemeas"));
  if (lite) {
    QStringList quoted;
    for (const QString& c : colunas) quoted << quoteIdentifier(c);
    db.executeNative(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                         .arg(indice, quoteIdentifier(t.name), quoted.join(QStringLiteral(", "))));
  }
  QStringList pegar, ordem;
  for (qsizetype i = 0; i < colunas.size(); ++i) {
    pegar << QStringLiteral("g.[__g%1]").arg(i);
    ordem << QStringLiteral("g.[__g%1]").arg(i);
  }
  pegar << o.de(QStringLiteral("x"));
  pegar << guarda(t);
  const QStringList mostradas = comparadas(t, colunas, regra);
  for (const QStringList* l : {&t.finalRule.guarded, &regra.apart, &mostradas})
    for (const QString& c : *l) pegar << QStringLiteral("x.[%1]").arg(c);
  for (const Twins::Child& c : regra.children) pegar << QStringLiteral("x.[%1]").arg(c.parentColumn);
  pegar << (comMarca ? QStringLiteral("x.[%1]").arg(marca()) : QStringLiteral("0"));
  ordem << o.de(QStringLiteral("x"));
  const Rows r = db.select(t.catalog, QStringLiteral("SELECT %1 FROM [%2] x INNER JOIN (%3) g ON %4 ORDER BY %5")
                                          .arg(pegar.join(QStringLiteral(", ")), t.name, sub, junta.join(QStringLiteral(" AND ")),
                                               ordem.join(QStringLiteral(", "))));
  if (lite) db.executeNative(QStringLiteral("DROP INDEX IF EXISTS %1").arg(indice));
  const size_t largura = size_t(pegar.size());
  std::vector<Grupo> gs;
  QStringList anterior;
  for (size_t l = 0; l < size_t(r.rowCount); ++l) {
    const QVariant* v = r.values.data() + l * largura;
    QStringList chave;
    for (qsizetype i = 0; i < colunas.size(); ++i) chave << toText(v[i]);
    if (gs.empty() || chave != anterior) gs.push_back({chave, {}});
    anterior = chave;
    size_t k = size_t(colunas.size());
    Linha linha;
    linha.ordem = o.valor(v[k++]);
    linha.guarda = int(toInteger(v[k++]));
    linha.final = linha.guarda != 0;
    for (const QString& c : t.finalRule.guarded) linha.guardadas << comparavel(t, c, v[k++]);
    for (const QString& c : regra.apart) linha.apartadas << comparavel(t, c, v[k++]);
    for (const QString& c : mostradas) linha.mostradas << mostrado(t, c, v[k++]);
    for (size_t c = 0; c < regra.children.size(); ++c) linha.pais << v[k++];
    linha.marca = toInteger(v[k]);
    gs.back().linhas.push_back(std::move(linha));
  }
  return gs;
}

// Each child of `de` made to name `para` instead, and what names it
// otherwise moved by the rule's own `carry`.
void levafilhos(Database& db, const Twins& regra, const Linha& de, const Linha& para) {
  for (size_t c = 0; c < regra.children.size(); ++c) {
    const QVariant& antes = de.pais.at(qsizetype(c));
    if (isNull(antes) || toText(antes) == toText(para.pais.at(qsizetype(c)))) continue;
    const Twins::Child& f = regra.children[c];
    db.execute(f.catalog, QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%2] = ?").arg(f.table, f.column),
               {para.pais.at(qsizetype(c)), antes});
  }
  if (regra.carry) regra.carry(db, de.ordem, para.ordem);
}

// What the rule decides of one group: the row kept, the rows merged into
// it, the rows that stay beside it.
struct Decisao {
  size_t mantida = 0;
  std::vector<size_t> saem, ficam;
};

Decisao decide(const Grupo& g, const Twins& regra) {
  const std::vector<Linha>& l = g.linhas;
  // The rows kept most firmly: the final ones, else those kept in part.
  int maior = 0;
  for (const Linha& x : l) maior = std::max(maior, x.guarda);
  std::vector<size_t> finais;
  for (size_t i = 0; i < l.size(); ++i)
    if (maior != 0 && l[i].guarda == maior) finais.push_back(i);
  const bool antiga = regra.keep == Twins::Keep::Oldest;
  Decisao d;
  if (!finais.empty())
    d.mantida = antiga ? finais.front() : finais.back();
  else
    d.mantida = antiga ? 0 : l.size() - 1;
  const Linha& k = l[d.mantida];
  for (size_t i = 0; i < l.size(); ++i) {
    if (i == d.mantida) continue;
    const bool mesma = !l[i].final && l[i].apartadas == k.apartadas && (!k.final || l[i].guardadas == k.guardadas);
    (mesma ? d.saem : d.ficam).push_back(i);
  }
  return d;
}

void acrescentamarca(Database& db, const TableDef& t) {
  ColumnDef c;
  c.name = marca();
  c.type = ColumnType::Int64;
  c.nullable = false;
  c.defaultValue = 0;
  db.executeNative(addColumnSql(db.backend(), t, c));
  db.clearStatementCache();
}

}  // namespace

bool hasTwinColumn(Database& db, const TableDef& t) { return existingColumns(db, t).contains(marca()); }

bool mergeTwins(Database& db, const TableDef& t, const QStringList& columns, const Twins& rule) {
  const QString desfazer = QStringLiteral("atualização da estrutura: gêmeas de %1").arg(t.name);
  if (rule.merge) {
    NamedUndo undo(db, desfazer);
    rule.merge(db);
  }
  bool comMarca = hasTwinColumn(db, t);
  const std::vector<Grupo> gs = grupos(db, t, columns, rule, comMarca, false);
  if (gs.empty()) return false;
  const Ordem o = ordemde(db, t);
  // The twins merged go, their children moved first; a row kept by its
  // own condition, final or in part, never goes, whatever was read.
  Params saem;
  QString final;
  if (!t.finalRule.condition.isEmpty()) final += QStringLiteral(" AND (%1) IS NOT TRUE").arg(t.finalRule.condition);
  if (const auto& p = t.finalRule.part) final += QStringLiteral(" AND (%1) IS NOT TRUE").arg(p->condition);
  const auto apaga = [&] {
    if (saem.isEmpty()) return;
    db.execute(t.catalog, QStringLiteral("DELETE FROM [%1] WHERE %2%3").arg(t.name, o.entre(saem.size()), final), saem);
    saem.clear();
  };
  std::vector<std::pair<const Grupo*, Decisao>> decididos;
  for (const Grupo& g : gs) {
    const Decisao d = decide(g, rule);
    if (!d.saem.empty() && (!rule.children.empty() || rule.carry)) {
      NamedUndo undo(db, desfazer);
      for (size_t i : d.saem) levafilhos(db, rule, g.linhas[i], g.linhas[d.mantida]);
    }
    for (size_t i : d.saem) {
      saem << g.linhas[i].ordem;
      if (saem.size() >= PorLote) apaga();
    }
    decididos.emplace_back(&g, d);
  }
  apaga();
  // The twins that stay, each marked with a number no other row holds; the
  // kept row of each group unmarked. A row an earlier index of the table
  // marked keeps its number, which holds this index too.
  bool marcou = false;
  qint64 proxima = 0;
  for (const auto& [g, d] : decididos) {
    if (d.ficam.empty()) continue;
    if (!comMarca) {
      acrescentamarca(db, t);
      comMarca = true;
    }
    if (!marcou)
      proxima = toInteger(db.select(t.catalog, QStringLiteral("SELECT MAX([%1]) FROM [%2]").arg(marca(), t.name)).values.at(0));
    marcou = true;
    const Linha& k = g->linhas[d.mantida];
    if (k.marca != 0 && t.uniqueIndexes.size() == 1)
      db.execute(t.catalog, QStringLiteral("UPDATE [%1] SET [%2] = 0 WHERE %3").arg(t.name, marca(), o.igual()), {k.ordem});
    for (size_t i : d.ficam) {
      if (g->linhas[i].marca != 0) continue;
      db.execute(t.catalog, QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE %3").arg(t.name, marca(), o.igual()),
                 {++proxima, g->linhas[i].ordem});
    }
  }
  return marcou;
}

QString twinIndexSql(Backend backend, const TableDef& t, const QStringList& columns) {
  const QString nulls = backend == Backend::Postgres ? QStringLiteral(" NULLS FIRST") : QString();
  QStringList quoted;
  for (const QString& c : columns) quoted << quoteIdentifier(c) + nulls;
  quoted << quoteIdentifier(marca());
  const QString name = quoteIdentifier(uniqueIndexName(t, columns));
  if (backend == Backend::Sqlite)
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
        .arg(quoteIdentifier(t.catalog), name, quoteIdentifier(t.name), quoted.join(QStringLiteral(", ")));
  return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2.%3 (%4)")
      .arg(name, quoteIdentifier(t.catalog), quoteIdentifier(t.name), quoted.join(QStringLiteral(", ")));
}

namespace {

std::vector<TwinGroup> gruposdousuario(Database& db, const TableDef& t) {
  std::vector<TwinGroup> r;
  for (size_t i = 0; i < t.uniqueIndexes.size(); ++i) {
    const Twins regra = i < t.twins.size() ? t.twins[i] : Twins{};
    for (const Grupo& g : grupos(db, t, t.uniqueIndexes[i], regra, true, true)) {
      TwinGroup tg;
      tg.table = &t;
      tg.index = i;
      tg.key = g.chave;
      tg.columns = comparadas(t, t.uniqueIndexes[i], regra);
      std::vector<const Linha*> linhas;
      for (const Linha& l : g.linhas) linhas.push_back(&l);
      // The unmarked row first.
      std::stable_sort(linhas.begin(), linhas.end(), [](const Linha* a, const Linha* b) { return (a->marca != 0) < (b->marca != 0); });
      for (const Linha* l : linhas) tg.rows.push_back({l->ordem, l->marca != 0, l->final, l->mostradas});
      r.push_back(std::move(tg));
    }
  }
  return r;
}

}  // namespace

std::vector<TwinGroup> markedTwins(Database& db, const TableDef& t) {
  if (!db.catalogExists(t.catalog)) return {};
  if (!db.isCatalogOpen(t.catalog)) db.openCatalog(t.catalog);
  if (!tableExists(db, t.catalog, t.name) || !hasTwinColumn(db, t)) return {};
  return gruposdousuario(db, t);
}

bool dropTwin(Database& db, const TwinGroup& group, size_t row) {
  if (!group.table || row >= group.rows.size()) return false;
  const TableDef& t = *group.table;
  const QVariant alvo = group.rows[row].rowKey;
  Transaction tx(db);
  lockUntilCommit(db, QStringLiteral("gêmeas %1.%2").arg(t.catalog, t.name).toLower());
  const Twins regra = group.index < t.twins.size() ? t.twins[group.index] : Twins{};
  // The group as it stands now.
  std::optional<Grupo> agora;
  for (Grupo& g : grupos(db, t, t.uniqueIndexes[group.index], regra, true, true))
    if (g.chave == group.key) agora = std::move(g);
  if (!agora) return false;
  const auto sai = std::find_if(agora->linhas.begin(), agora->linhas.end(), [&](const Linha& l) { return toText(l.ordem) == toText(alvo); });
  if (sai == agora->linhas.end()) return false;
  const Ordem o = ordemde(db, t);
  // The row left unmarked: the one that is, or, when it is the one that
  // goes, the first twin stored after it.
  const Linha* fica = nullptr;
  for (const Linha& l : agora->linhas)
    if (&l != &*sai && (!fica || (fica->marca != 0 && l.marca == 0))) fica = &l;
  {
    NamedUndo undo(db, QStringLiteral("gêmea decidida pelo usuário"));
    if (fica) levafilhos(db, regra, *sai, *fica);
    db.execute(t.catalog, QStringLiteral("DELETE FROM [%1] WHERE %2").arg(t.name, o.igual()), {sai->ordem});
  }
  if (fica && fica->marca != 0) {
    bool outrasemmarca = false;
    for (const Linha& l : agora->linhas)
      if (&l != &*sai && &l != fica && l.marca == 0) outrasemmarca = true;
    if (!outrasemmarca)
      db.execute(t.catalog, QStringLiteral("UPDATE [%1] SET [%2] = 0 WHERE %3").arg(t.name, marca(), o.igual()), {fica->ordem});
  }
  tx.commit();
  return true;
}

}  // namespace db
