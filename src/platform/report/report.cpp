/*
 * Runs a template from definition to pages. Report keeps the definition and the caller's settings;
 * loadData copies them into run_, applies the variant that matches and builds an Instance, which
 * compiles the expressions, reads the tables and leaves in order_ the selected rows in print
 * order. Layout then walks order_ with a vertical cursor, asks the Instance for values and adds
 * items to pages. The steps must keep that order, since formulas are bound to columns only while
 * loading. Subreports are nested Instances, compiled and loaded with their parent.
 */
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <deque>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/report/chart.h"
#include "platform/report/code128.h"
#include "platform/report/qr.h"
#include "platform/report/richtext.h"

namespace report {

// ---- Template files ----

namespace {
// Held in a function so the list exists on first use, even when that comes from another file's
// static initialiser.
QStringList& folderList() {
  static QStringList folders;
  return folders;
}
}  // namespace

void setTemplateFolders(const QStringList& folders) { folderList() = folders; }

// No folders set means the installed folder alone; setting an empty list goes back to that.
QStringList templateFolders() {
  if (folderList().isEmpty()) return {installedTemplatesFolder()};
  return folderList();
}

namespace {
QString& installedOverride() {
  static QString folder;
  return folder;
}
}  // namespace

QString installedTemplatesFolder() {
  if (!installedOverride().isEmpty()) return installedOverride();
  return QCoreApplication::applicationDirPath() + QStringLiteral("/templates");
}

void setInstalledTemplatesFolder(const QString& folder) { installedOverride() = folder; }

// Letters, digits, '_' and '-' only, at most 100 characters. With no dot or slash in it the name
// stays a plain file name inside the folder searched: vendas_2 passes, ../vendas does not.
bool isValidTemplateName(const QString& name) {
  if (name.isEmpty() || name.size() > 100) return false;
  for (QChar c : name)
    if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'-')) return false;
  return true;
}

// Looks through the folders in the order given and returns the first hit as an absolute path, so
// an earlier folder overrides a later one. An invalid or unknown name gives an empty text.
QString findTemplate(const QString& name, const QStringList& folders) {
  if (!isValidTemplateName(name)) return {};
  const QString wanted = name + QStringLiteral(".xml");
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    const QDir dir(folder);
    // The lower-case name is tried first because it needs no listing; the scan below finds other
    // spellings, such as Vendas.XML, where file names are case-sensitive.
    const QString exact = dir.filePath(name.toLower() + QStringLiteral(".xml"));
    if (QFileInfo(exact).isFile()) return QFileInfo(exact).absoluteFilePath();
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString& f : files)
      if (f.compare(wanted, Qt::CaseInsensitive) == 0) return QFileInfo(dir.filePath(f)).absoluteFilePath();
  }
  return {};
}

// ---- The run of one template ----

namespace {

// Metrics are taken on a 720 dpi reference, so layout does not depend on
// the screen; ten device pixels are one point.
const QPaintDevice& referenceDevice() {
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_Mono);
    i.setDotsPerMeterX(int(720 / 0.0254 + 0.5));
    i.setDotsPerMeterY(int(720 / 0.0254 + 0.5));
    return i;
  }();
  return image;
}

// Height in points of the text wrapped to a width in points. The width is scaled to the reference
// device and the result scaled back: 200 points are measured as 2000 pixels. The box is 1e7 pixels
// tall so that height does not limit the text.
double textHeight(const QFont& font, double width, int flags, const QString& text) {
  const QFontMetricsF m(font, &referenceDevice());
  const QRectF r = m.boundingRect(QRectF(0, 0, width * 10, 1e7), flags, text);
  return r.height() / 10;
}

// def points into the TemplateDef the Instance was built from, so that definition must outlive the
// compiled item. An index of -1 means there is no expression or no subreport.
struct CompiledItem {
  const ItemDef* def = nullptr;
  int formula = -1;  // index in Instance::formulas_
  int linkSub = -1;  // subreport: index in Instance::subreports_
};

// grows is true when at least one item may grow; bandHeight measures texts only then and otherwise
// takes the template's height.
struct CompiledBand {
  const BandDef* def = nullptr;
  std::vector<CompiledItem> items;
  bool grows = false;
};

}  // namespace

// One run of one template, main report or subreport. It keeps the definition by reference, not as
// a copy: the owner (run_ in Report, subreportDefs_ in a parent Instance) must keep it in place
// and unchanged while the Instance is used.
class Report::Instance {
 public:
  Instance(const TemplateDef& def, const QString& selection, const QString& selection2, int depth) : def_(def), depth_(depth) {
    // The main report is depth 0, so subreports may nest four deep. A template that includes
    // itself ends here instead of recursing without end.
    if (depth > 4) throw ReportError(err::Template, QStringLiteral("Sub-relatórios aninhados demais"));
    compile(selection, selection2);
  }

  void load() { loadRows(); }
  Document layout();
  int rowCount() const { return int(order_.size()); }

  // Subreports: the rows linked to a key form one range of order_.
  void prepareLinks(int linkFormula);
  // The key must come from keyText, as the keys of linkRanges_ do. The pair is a half-open range
  // of positions in order_; an unknown key gives {0, 0}, which is empty.
  std::pair<int, int> linkedRange(const QString& key) const {
    const auto it = linkRanges_.constFind(key);
    return it == linkRanges_.constEnd() ? std::pair{0, 0} : *it;
  }

  const TemplateDef& def_;

 private:
  friend class Layout;
  class RowContext;

  // Gives the index of the parsed formula, or -1 for a blank text. evaluate turns -1 into a null
  // value, and the selections and links test for it.
  int addFormula(const QString& text) {
    if (text.trimmed().isEmpty()) return -1;
    formulas_.push_back(Formula::parse(text));
    return int(formulas_.size() - 1);
  }
  CompiledBand compileBand(const BandDef& band);
  void compile(const QString& selection, const QString& selection2);
  void loadRows();
  void resolveColumns(db::Database& database, const QString& catalog);

 public:
  Value evaluate(int formula, int row) const;
  // Cells are stored row after row: with 5 columns, column 3 of row 2 is cell 2 * 5 + 3 = 13. Row
  // -1 stands for no row and reads as null.
  Value fieldAt(int row, int column) const {
    return row < 0 ? Value() : cells_[size_t(row) * size_t(columnCount_) + size_t(column)];
  }
  Value aggregate(const ItemDef& item, int formula, int begin, int end) const;
  QString keyText(int formula, int row) const;

  std::vector<Formula> formulas_;
  std::vector<int> formulaFieldIndex_;  // formula field i -> formulas_ index
  QHash<QString, int> formulaFieldByName_;
  int selection_ = -1, selection2_ = -1;
  std::vector<int> groupFormulas_;
  // The second value is true for a descending sort.
  std::vector<std::pair<int, bool>> sortFormulas_;
  CompiledBand reportHeader_, pageHeader_, detail_, pageFooter_, reportFooter_;
  std::vector<std::pair<CompiledBand, CompiledBand>> groups_;
  std::vector<std::unique_ptr<Instance>> subreports_;
  // A deque because the subreport Instances hold references to its elements: appending at the end
  // leaves earlier elements where they are, which a vector would not promise.
  std::deque<TemplateDef> subreportDefs_;
  int depth_ = 0;
  int linkFormula_ = -1;

  // Columns of the query: field text (lower case) -> column.
  QHash<QString, int> columnOfField_;
  struct SelectedColumn {
    int table;
    QString column;
  };
  // Position i here is column i of cells_ and the alias c<i> in the SELECT.
  std::vector<SelectedColumn> selected_;
  int columnCount_ = 0;
  std::vector<Value> cells_;
  std::vector<int> order_;  // selected rows in the order they print
  QHash<QString, std::pair<int, int>> linkRanges_;

  // Formula fields of the row being evaluated.
  mutable int cacheRow_ = -2;
  // Values of one row only, that of cacheRow_. -2 means no row yet, because -1 is already taken by
  // reports without data.
  mutable std::vector<std::optional<Value>> cache_;
  // Marks the formula fields whose evaluation has started and not ended; meeting one again means a
  // cycle.
  mutable std::vector<bool> evaluating_;
  // By encoded text, so a symbol repeated on many pages is encoded once.
  mutable QHash<QString, std::shared_ptr<const QrMatrix>> qrCache_;
};

// Gives formulas the values of one row. Fields come straight from cells_; formula fields are
// evaluated on first use and remembered in the Instance until another row is asked for.
class Report::Instance::RowContext : public EvalContext {
 public:
  RowContext(const Instance& inst, int row) : inst_(inst), row_(row) {}
  Value field(int column) const override { return inst_.fieldAt(row_, column); }
  Value formulaField(int index) const override {
    if (inst_.cacheRow_ != row_) {
      inst_.cacheRow_ = row_;
      std::fill(inst_.cache_.begin(), inst_.cache_.end(), std::nullopt);
    }
    auto& slot = inst_.cache_[size_t(index)];
    if (slot) return *slot;
    // If a reads b and b reads a, the second request for a finds its mark still set and throws
    // instead of overflowing the stack.
    if (inst_.evaluating_[size_t(index)]) throw ReportError(err::Formula, QStringLiteral("Fórmula circular"));
    inst_.evaluating_[size_t(index)] = true;
    Value v;
    try {
      v = inst_.formulas_[size_t(inst_.formulaFieldIndex_[size_t(index)])].evaluate(*this);
    } catch (...) {
      // The mark must go on failure too, or the next evaluation of this field would be reported as
      // circular.
      inst_.evaluating_[size_t(index)] = false;
      throw;
    }
    inst_.evaluating_[size_t(index)] = false;
    if (inst_.cacheRow_ == row_) inst_.cache_[size_t(index)] = v;
    return v;
  }

 private:
  const Instance& inst_;
  int row_;
};

Value Report::Instance::evaluate(int formula, int row) const {
  if (formula < 0) return {};
  return formulas_[size_t(formula)].evaluate(RowContext(*this, row));
}

// Text under which group and link values count as equal. The first letter keeps kinds apart, so
// the number 1 (n1) never meets the text 1 (t1), while Number and Money share n. Texts ignore
// case, dates with a time count by day, and 15 digits hide rounding noise: 0.1 + 0.2 and 0.3 both
// give n0.3. Null gives 0, which has no letter and so matches no other kind.
QString Report::Instance::keyText(int formula, int row) const {
  const Value v = evaluate(formula, row);
  switch (v.kind) {
    case Value::Kind::Text:
      return QStringLiteral("t") + v.s.toCaseFolded();
    case Value::Kind::Number:
    case Value::Kind::Money:
      return QStringLiteral("n") + QString::number(v.toDouble(), 'g', 15);
    case Value::Kind::Date:
    case Value::Kind::DateTime:
      return QStringLiteral("d") + v.dt.date().toString(Qt::ISODate);
    case Value::Kind::Bool:
      return v.b ? QStringLiteral("b1") : QStringLiteral("b0");
    case Value::Kind::Null:
      break;
  }
  return QStringLiteral("0");
}

// Parses the expressions of a band. For a subreport item it also finds and reads the template, but
// leaves a null in subreports_ that compile fills in once the bands are done.
CompiledBand Report::Instance::compileBand(const BandDef& band) {
  CompiledBand b;
  b.def = &band;
  for (const ItemDef& it : band.items) {
    CompiledItem c;
    c.def = &it;
    c.formula = addFormula(it.expr);
    if (it.kind == ItemDef::Subreport) {
      const QString path = findTemplate(it.subreport, templateFolders());
      if (path.isEmpty()) throw ReportError(err::Template, QStringLiteral("Sub-relatório não encontrado: %1").arg(it.subreport));
      subreportDefs_.push_back(readTemplate(path));
      // For a subreport item formula holds the main report's side of the link, in place of the
      // item's own expression.
      c.formula = addFormula(it.linkMain);
      c.linkSub = int(subreports_.size());
      subreports_.push_back(nullptr);
    }
    if (it.grow) b.grows = true;
    b.items.push_back(c);
  }
  return b;
}

// Parses everything and binds nothing: column numbers are known only in loadRows. Formula fields
// go first, so that field i of the definition has index i in formulaFieldIndex_, cache_ and
// evaluating_.
void Report::Instance::compile(const QString& selection, const QString& selection2) {
  for (const FormulaDef& f : def_.formulas) {
    formulaFieldByName_.insert(f.name, int(formulaFieldIndex_.size()));
    // A blank formula field becomes an empty text literal. Left blank, addFormula would return -1,
    // and formulaField uses this number as an index without a test.
    formulaFieldIndex_.push_back(addFormula(f.text.trimmed().isEmpty() ? QStringLiteral("''") : f.text));
  }
  selection_ = addFormula(selection);
  selection2_ = addFormula(selection2);
  for (const GroupDef& g : def_.groups) groupFormulas_.push_back(addFormula(g.expr));
  for (const SortDef& s : def_.sorts) sortFormulas_.push_back({addFormula(s.expr), s.descending});
  reportHeader_ = compileBand(def_.reportHeader);
  pageHeader_ = compileBand(def_.pageHeader);
  detail_ = compileBand(def_.detail);
  pageFooter_ = compileBand(def_.pageFooter);
  reportFooter_ = compileBand(def_.reportFooter);
  for (const GroupDef& g : def_.groups) groups_.push_back({compileBand(g.header), compileBand(g.footer)});
  for (size_t i = 0; i < subreports_.size(); ++i) {
    // The subreport gets its own template's selection and not the caller's, which is written for
    // the main report's fields.
    subreports_[i] = std::make_unique<Instance>(subreportDefs_[i], QString(), subreportDefs_[i].selection, depth_ + 1);
  }
  // The subreports' link formulas read the subreport's own fields.
  std::vector<CompiledBand*> bands{&reportHeader_, &pageHeader_, &detail_, &pageFooter_, &reportFooter_};
  for (auto& [h, f] : groups_) bands.insert(bands.end(), {&h, &f});
  for (CompiledBand* b : bands)
    for (CompiledItem& c : b->items)
      if (c.linkSub >= 0) {
        Instance& sub = *subreports_[size_t(c.linkSub)];
        // Added to the subreport's formulas, not to this one's, and before any loading, so that
        // resolveColumns binds it and its fields are part of the subreport's SELECT.
        sub.linkFormula_ = sub.addFormula(c.def->linkSub);
        sub.cache_.assign(sub.formulaFieldIndex_.size(), std::nullopt);
        sub.evaluating_.assign(sub.formulaFieldIndex_.size(), false);
      }
  cache_.assign(formulaFieldIndex_.size(), std::nullopt);
  evaluating_.assign(formulaFieldIndex_.size(), false);
}

namespace {

// "alias.field" of a reference, against the template's aliases (the
// longest alias that prefixes the reference wins, so names may hold dots).
std::optional<std::pair<int, QString>> splitField(const QVector<TableDef>& tables, const QString& field) {
  int best = -1;
  for (int i = 0; i < tables.size(); ++i) {
    const QString& a = tables[i].alias;
    // At least one character must follow the dot. With aliases A and A.B, the reference A.B.C
    // gives table A.B and field C.
    if (field.size() > a.size() + 1 && field[a.size()] == u'.' && field.startsWith(a, Qt::CaseInsensitive) &&
        (best < 0 || a.size() > tables[best].alias.size()))
      best = i;
  }
  if (best < 0) return std::nullopt;
  return std::pair{best, field.mid(tables[best].alias.size() + 1).trimmed()};
}

// A closing bracket inside the name is doubled so it cannot end the quoting: a]b becomes [a]]b].
QString bracket(const QString& name) {
  QString n = name;
  n.replace(u']', QLatin1String("]]"));
  return u'[' + n + u']';
}

}  // namespace

// Reads the data and fills order_. The steps depend on one another: resolveColumns settles which
// columns the formulas need, the SELECT reads them, the selections filter, the sort orders what is
// left, and the subreports load last.
void Report::Instance::loadRows() {
  order_.clear();
  cells_.clear();
  columnOfField_.clear();
  selected_.clear();
  cacheRow_ = -2;
  if (def_.tables.isEmpty()) {
    // A report without data prints its bands once.
    columnCount_ = 0;
    // With no tables a field reference resolves to -1, which bind reports as an error; formula
    // fields still work. The single row -1 added below makes the bands print once, with null for
    // any field.
    for (Formula& f : formulas_)
      f.bind([](const QString&) { return -1; }, [&](const QString& n) { return formulaFieldByName_.value(n, -1); });
    order_.push_back(-1);
    return;
  }
  db::Connection* conn = nullptr;
  try {
    conn = &db::connections().get(def_.connection);
  } catch (const db::DbError& e) {
    throw ReportError(err::Data, QStringLiteral("Conexão %1 indisponível: %2").arg(def_.connection, e.nativeText()));
  }
  db::Database* database = nullptr;
  try {
    database = &conn->database();
  } catch (const db::DbError& e) {
    throw ReportError(err::Data, e.nativeText());
  }
  // Must come before the column list is built, because it is what fills selected_.
  resolveColumns(*database, conn->catalog());

  // One SELECT of the columns the formulas read; values are never spliced in.
  QStringList cols;
  for (size_t i = 0; i < selected_.size(); ++i)
    cols << QStringLiteral("[t%1].%2 AS [c%3]").arg(selected_[i].table).arg(bracket(selected_[i].column)).arg(i);
  // When no formula reads a field the query still returns one row per record, so details and
  // counts come out right.
  if (cols.isEmpty()) cols << QStringLiteral("1 AS [c0]");
  QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ");
  // "=" joins equal values; "==" joins equal values and an empty one to an
  // empty one, as a company column is on rows of no company.
  static const QRegularExpression pair(QStringLiteral("\\{([^}]+)\\}\\s*(==?)\\s*\\{([^}]+)\\}"));
  // Plain = is not true for two nulls; these operators are. Postgres accepts IS only before fixed
  // words such as NULL, so it needs the longer form.
  const QString igualouvazio =
      database->backend() == db::Backend::Postgres ? QStringLiteral(" IS NOT DISTINCT FROM ") : QStringLiteral(" IS ");
  for (int i = 0; i < def_.tables.size(); ++i) {
    const TableDef& t = def_.tables[i];
    const QString source = QStringLiteral("%1.%2 AS [t%3]").arg(bracket(t.catalog), bracket(t.table)).arg(i);
    if (!t.join) {
      sql += source;
      continue;
    }
    sql += (t.leftJoin ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ")) + source + QStringLiteral(" ON ");
    QStringList conds;
    const QStringList parts =
        t.on.split(QRegularExpression(QStringLiteral("\\s+and\\s+"), QRegularExpression::CaseInsensitiveOption));
    for (const QString& part : parts) {
      const auto m = pair.match(part.trimmed());
      // The pattern must cover the whole condition. Nothing from the template's join text reaches
      // the SQL except column names, in brackets, and the choice between the two operators.
      if (!m.hasMatch() || m.capturedLength() != part.trimmed().size())
        throw ReportError(err::Template, QStringLiteral("Junção inválida: %1").arg(t.on));
      QStringList sides;
      for (int k : {1, 3}) {
        const auto f = splitField(def_.tables, m.captured(k).trimmed());
        // A join may name its own table or an earlier one; a later alias does not exist yet at
        // this point of the FROM clause.
        if (!f || f->first > i) throw ReportError(err::Template, QStringLiteral("Junção inválida: %1").arg(t.on));
        sides << QStringLiteral("[t%1].%2").arg(f->first).arg(bracket(f->second));
      }
      conds << sides.join(m.captured(2) == QLatin1String("==") ? igualouvazio : QStringLiteral(" = "));
    }
    sql += conds.join(QStringLiteral(" AND "));
  }
  db::Rows rows;
  try {
    rows = database->select(conn->catalog(), sql);
  } catch (const db::DbError& e) {
    throw ReportError(err::Data, e.nativeText());
  }
  // At least 1, to match the constant column selected when no field is read.
  columnCount_ = std::max<int>(1, int(selected_.size()));
  // Values are read with the result's own width and stored with columnCount_; the copy takes only
  // the columns both have.
  const int stride = int(rows.columns->list.size());
  cells_.resize(size_t(rows.rowCount) * size_t(columnCount_));
  for (int r = 0; r < rows.rowCount; ++r)
    for (int c = 0; c < std::min(stride, columnCount_); ++c)
      cells_[size_t(r) * size_t(columnCount_) + size_t(c)] =
          Value::fromVariant(rows.values[size_t(r) * size_t(stride) + size_t(c)]);

  // Both selection formulas must hold.
  for (int r = 0; r < rows.rowCount; ++r) {
    // Rows are filtered here, in memory, and stay in cells_ when rejected; only order_ leaves them
    // out.
    if (selection_ >= 0 && !evaluate(selection_, r).truth()) continue;
    if (selection2_ >= 0 && !evaluate(selection2_, r).truth()) continue;
    order_.push_back(r);
  }
  // Groups first, then the template's sorts; rows otherwise keep the order read.
  std::vector<std::pair<int, bool>> keys;
  // The link key leads so that rows with equal links stand together, which prepareLinks relies on.
  // The group keys follow for the same reason: the layout finds groups as runs of neighbours.
  if (linkFormula_ >= 0) keys.push_back({linkFormula_, false});
  for (int g : groupFormulas_) keys.push_back({g, false});
  for (const auto& s : sortFormulas_) keys.push_back(s);
  if (!keys.empty() && order_.size() > 1) {
    // Keys are worked out once per row before sorting, since the comparison runs many times for
    // each row. The table is indexed by row number, so rejected rows keep an empty entry.
    std::vector<std::vector<Value>> k(size_t(rows.rowCount));
    for (int r : order_) {
      k[size_t(r)].reserve(keys.size());
      for (const auto& key : keys) k[size_t(r)].push_back(evaluate(key.first, r));
    }
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      for (size_t i = 0; i < keys.size(); ++i) {
        const int c = sortCompare(k[size_t(a)][i], k[size_t(b)][i]);
        // The first key that differs decides; a descending key turns the test round. Equal rows
        // return false, as a strict ordering requires.
        if (c != 0) return keys[i].second ? c > 0 : c < 0;
      }
      return false;
    });
  }
  // A subreport's data is read once, whole, and split by link value afterwards, instead of once
  // per row of the main report.
  for (auto& sub : subreports_) {
    sub->loadRows();
    sub->prepareLinks(sub->linkFormula_);
  }
}

// Splits the sorted order_ into runs of equal link keys. The loop goes one step past the end to
// close the last run: keys A, A, B give A {0, 2} and B {2, 3}. Equal keys that were not neighbours
// would lose a run, as insert replaces the earlier entry.
void Report::Instance::prepareLinks(int linkFormula) {
  linkRanges_.clear();
  if (linkFormula < 0) return;
  int begin = 0;
  for (int i = 0; i <= int(order_.size()); ++i) {
    if (i < int(order_.size()) && i > begin &&
        keyText(linkFormula, order_[size_t(i)]) == keyText(linkFormula, order_[size_t(begin)]))
      continue;
    if (i > begin) linkRanges_.insert(keyText(linkFormula, order_[size_t(begin)]), {begin, i});
    begin = i;
  }
}

// Gives each field reference a column number, adding to selected_ as new columns turn up, and
// binds the formulas. Every formula is bound, even one that is never evaluated, so a wrong name
// fails at loading and not halfway through the pages.
void Report::Instance::resolveColumns(db::Database& database, const QString& catalog) {
  // The columns each table really has: a reference to anything else is an error.
  std::vector<QHash<QString, QString>> columns(size_t(def_.tables.size()));
  for (int i = 0; i < def_.tables.size(); ++i) {
    const TableDef& t = def_.tables[i];
    try {
      // LIMIT 0 brings the column list without rows.
      const db::Rows probe =
          database.select(catalog, QStringLiteral("SELECT * FROM %1.%2 LIMIT 0").arg(bracket(t.catalog), bracket(t.table)));
      for (const db::Column& c : probe.columns->list)
        if (!c.hidden) columns[size_t(i)].insert(c.name.toLower(), c.name);
      // The template may give a column a second name. It is entered only when the real column
      // exists, and leads to the real name, so both spellings share one column of the SELECT.
      for (const auto& [nome, origem] : t.columnNames)
        if (const QString coluna = columns[size_t(i)].value(origem.toLower()); !coluna.isEmpty())
          columns[size_t(i)].insert(nome.toLower(), coluna);
    } catch (const db::DbError& e) {
      throw ReportError(err::Data, QStringLiteral("Tabela %1.%2: %3").arg(t.catalog, t.table, e.nativeText()));
    }
  }
  // The answer is remembered by lower-case reference, so later uses skip the lookup. -1, for an
  // unknown table or column, makes bind throw.
  const auto columnOf = [&](const QString& field) -> int {
    const QString key = field.toLower();
    if (const auto it = columnOfField_.constFind(key); it != columnOfField_.constEnd()) return *it;
    const auto split = splitField(def_.tables, field);
    if (!split) return -1;
    const QString name = columns[size_t(split->first)].value(split->second.toLower());
    if (name.isEmpty()) return -1;
    // Two references to the same column share it.
    for (size_t i = 0; i < selected_.size(); ++i)
      if (selected_[i].table == split->first && selected_[i].column == name) {
        columnOfField_.insert(key, int(i));
        return int(i);
      }
    selected_.push_back({split->first, name});
    columnOfField_.insert(key, int(selected_.size() - 1));
    return int(selected_.size() - 1);
  };
  for (Formula& f : formulas_) f.bind(columnOf, [&](const QString& n) { return formulaFieldByName_.value(n, -1); });
}

// Computes a total over positions begin to end of order_, the end left out. Null values do not
// count, except in a Count without an expression, which counts rows. Sums stay Money while every
// value is Money; one plain number turns the result into a Number, so Money 10 and Number 2.5 give
// Number 12.5.
Value Report::Instance::aggregate(const ItemDef& item, int formula, int begin, int end) const {
  int count = 0;
  bool allMoney = true;
  db::Money money;
  double sum = 0;
  Value best;
  for (int i = begin; i < end; ++i) {
    const int row = order_[size_t(i)];
    if (item.fn == ItemDef::Count && formula < 0) {
      ++count;
      continue;
    }
    const Value v = evaluate(formula, row);
    if (v.isNull()) continue;
    ++count;
    if (item.fn == ItemDef::Min || item.fn == ItemDef::Max) {
      // The first value is taken as it is; later ones replace it only when compare gives an order,
      // so values that cannot be compared leave the best unchanged.
      if (best.isNull())
        best = v;
      else if (const auto c = compare(v, best); c && ((item.fn == ItemDef::Min && *c < 0) || (item.fn == ItemDef::Max && *c > 0)))
        best = v;
      continue;
    }
    if (v.kind == Value::Kind::Money)
      money += v.m;
    else
      allMoney = false;
    sum += v.toDouble();
  }
  switch (item.fn) {
    case ItemDef::Count:
      return Value::number(count);
    case ItemDef::Min:
    case ItemDef::Max:
      return best;
    case ItemDef::Sum:
      return allMoney ? Value::money(money) : Value::number(sum);
    case ItemDef::Avg:
      // No values means no average, and no division by zero; Sum gives a Money zero in that case.
      if (count == 0) return {};
      return allMoney ? Value::money(money / double(count)) : Value::number(sum / count);
  }
  return {};
}

// ---- Layout ----

class Layout {
 public:
  Layout(Report::Instance& root, const TemplateDef& def, QPageSize paper, QPageLayout::Orientation orientation)
      : root_(root), def_(def) {
    doc_.title = def.title;
    doc_.paper = paper;
    doc_.orientation = orientation;
    size_ = doc_.pageSize();
    top_ = def.margins.top();
    left_ = def.margins.left();
    // Flowing bands stop above the page footer: a height of 842 with a bottom margin of 36 and a
    // footer of 20 gives 786.
    bottom_ = size_.height() - def.margins.bottom() - root.pageFooter_.def->height;
  }

  Document run() {
    Report::Instance& r = root_;
    const int n = int(r.order_.size());
    if (r.def_.labels) {
      newPage(n > 0 ? r.order_[0] : -1);
      labels();
    } else {
      // The report header opens the first page, above its page header.
      Scope scope{&r, 0, n, {}};
      // The page is opened in two steps, instead of by newPage, so that the report header can go
      // between them.
      startPage(firstRow(scope));
      place(r.reportHeader_, scope, firstRow(scope));
      pageHeaders(firstRow(scope));
      // Without a detail band and without groups the rows print nothing, so the walk is skipped.
      if (r.detail_.def->present || !r.groups_.empty()) range(scope, 0, 0, n);
      place(r.reportFooter_, scope, lastRow(scope));
    }
    closePage();
    // The document is moved out, so a Layout can run only once.
    return std::move(doc_);
  }

 private:
  // Where a band takes its values from: the report or subreport, its rows and the groups around
  // it. Aggregates choose their range from here, so groups must be pushed before a band that uses
  // them is measured or placed.
  struct Scope {
    Report::Instance* inst;
    int begin, end;                           // the whole report's (or subreport's) range of order_
    std::vector<std::pair<int, int>> groups;  // open groups' ranges, outermost first
  };

  static int firstRow(const Scope& s) { return s.begin < s.end ? s.inst->order_[size_t(s.begin)] : -1; }
  static int lastRow(const Scope& s) { return s.begin < s.end ? s.inst->order_[size_t(s.end - 1)] : -1; }

  // Room for bands on a page that has only its header and footer.
  double bodyHeight() const { return bottom_ - top_ - root_.pageHeader_.def->height; }

  double bandHeight(const CompiledBand& b, const Scope& s, int row) {
    double h = b.def->height;
    if (!b.grows) return h;
    for (const CompiledItem& c : b.items) {
      if (!c.def->grow) continue;
      const QString t = itemText(c, s, row);
      const double th = c.def->kind == ItemDef::RichText
                            ? richTextHeight(t, c.def->font, c.def->rect.width())
                            : textHeight(c.def->font, c.def->rect.width(), c.def->align | Qt::TextWordWrap, t);
      // The lowest edge of the growing items sets the height: in a band of 20, an item at y 10
      // whose text needs 40 gives 50. The band never gets lower than the template says.
      h = std::max(h, c.def->rect.y() + std::max(th, c.def->rect.height()));
    }
    return h;
  }

  QString itemText(const CompiledItem& c, const Scope& s, int row) {
    const ItemDef& d = *c.def;
    switch (d.kind) {
      case ItemDef::Text:
        return d.text;
      case ItemDef::Field:
        return formatValue(s.inst->evaluate(c.formula, row), d.format);
      case ItemDef::RichText:
        return s.inst->evaluate(c.formula, row).display();
      case ItemDef::Aggregate: {
        std::pair<int, int> range{s.begin, s.end};
        // Group 1 is the outermost. Group 0, or a level that is not open here, takes the whole
        // range of the scope.
        if (d.group > 0 && size_t(d.group) <= s.groups.size()) range = s.groups[size_t(d.group - 1)];
        return formatValue(s.inst->aggregate(d, c.formula, range.first, range.second), d.format);
      }
      default:
        return {};
    }
  }

  void newPage(int row) {
    startPage(row);
    pageHeaders(row);
  }

  void startPage(int row) {
    doc_.pages.emplace_back();
    // Taken again for each page: adding a page may move the earlier ones and leave the old pointer
    // dangling.
    page_ = &doc_.pages.back();
    pageFirstRow_ = row;
    y_ = top_;
    contentStart_ = y_;
  }

  // The page header and the headers of the groups still open, at the cursor.
  void pageHeaders(int row) {
    // The scope holds the groups open at the break, so an aggregate in a repeated header covers
    // its whole group, not just the rows left for this page.
    Scope scope{&root_, 0, int(root_.order_.size()), openGroups_};
    put(root_.pageHeader_, scope, row, left_, y_, root_.pageHeader_.def->height);
    y_ += root_.pageHeader_.def->height;
    // Headers of the groups still open come again, as their templates ask.
    repeating_ = true;
    for (size_t level = 0; level < openGroups_.size() && level < root_.groups_.size(); ++level) {
      if (!root_.def_.groups[int(level)].repeatHeader) continue;
      const CompiledBand& h = root_.groups_[level].first;
      const double bh = bandHeight(h, scope, row);
      put(h, scope, row, left_, y_, bh);
      y_ += bh;
    }
    repeating_ = false;
    // Repeated headers do not count as content, so a page that holds nothing else is not broken
    // again.
    contentStart_ = y_;
  }

  void closePage() {
    if (!page_) return;
    Scope scope{&root_, 0, int(root_.order_.size()), openGroups_};
    const double h = root_.pageFooter_.def->height;
    // The footer shows the values of the last main row placed so far, or the page's first row when
    // none has been placed yet.
    put(root_.pageFooter_, scope, lastPlacedRow_ >= 0 ? lastPlacedRow_ : pageFirstRow_, left_,
        size_.height() - def_.margins.bottom() - h, h);
  }

  // The footer must be drawn first, while page_ still points at the page being left.
  void breakPage(int row) {
    closePage();
    newPage(row);
  }

  // Places a band at the cursor, on a new page when it does not fit.
  void place(const CompiledBand& b, const Scope& s, int row, double x = -1) {
    if (!b.def->present && b.items.empty()) return;
    const double h = bandHeight(b, s, row);
    // Breaks only when the page already has content. A band taller than a page is therefore placed
    // on a fresh page and runs over its end, instead of breaking again and again. The 0.01 absorbs
    // rounding in the added heights.
    if (y_ + h > bottom_ + 0.01 && y_ > contentStart_ + 0.01) breakPage(row);
    put(b, s, row, x < 0 ? left_ : x, y_, h);
    y_ += h;
    // Subreport rows are left out because their numbers index another Instance's cells, and the
    // page footer evaluates with the main one.
    if (s.inst == &root_ && row >= 0) lastPlacedRow_ = row;
    // Subreports follow the band that holds them.
    for (const CompiledItem& c : b.items)
      if (c.linkSub >= 0) subreport(c, s, row, (x < 0 ? left_ : x) + c.def->rect.x());
  }

  // Places the subreport rows whose link equals this row's, with the subreport's report header and
  // footer around them. Its aggregates cover just these rows. Without matching rows nothing is
  // placed, not even the header.
  void subreport(const CompiledItem& c, const Scope& s, int row, double x) {
    Report::Instance& sub = *s.inst->subreports_[size_t(c.linkSub)];
    const Value key = s.inst->evaluate(c.formula, row);
    // Tested before the lookup because keyText gives null a key too, and that would bring the
    // subreport's rows with an empty link.
    if (key.isNull()) return;
    const auto [b, e] = sub.linkedRange(s.inst->keyText(c.formula, row));
    if (b == e) return;
    Scope ss{&sub, b, e, {}};
    place(sub.reportHeader_, ss, sub.order_[size_t(b)], x);
    for (int i = b; i < e; ++i) place(sub.detail_, ss, sub.order_[size_t(i)], x);
    place(sub.reportFooter_, ss, sub.order_[size_t(e - 1)], x);
  }

  // Places one group level and calls itself for the next; past the last level it places the
  // details. Each level splits its part of order_ into runs of equal keys: with cities A, A, B it
  // makes a group of two rows and a group of one, and the next level works inside each.
  void range(Scope& s, int level, int begin, int end) {
    Report::Instance& inst = *s.inst;
    if (size_t(level) >= inst.groups_.size()) {
      for (int i = begin; i < end; ++i) place(inst.detail_, s, inst.order_[size_t(i)]);
      return;
    }
    const int formula = inst.groupFormulas_[size_t(level)];
    const GroupDef& g = inst.def_.groups[level];
    int runBegin = begin;
    while (runBegin < end) {
      const QString key = inst.keyText(formula, inst.order_[size_t(runBegin)]);
      int runEnd = runBegin + 1;
      while (runEnd < end && inst.keyText(formula, inst.order_[size_t(runEnd)]) == key) ++runEnd;
      const int first = inst.order_[size_t(runBegin)];
      const CompiledBand& header = inst.groups_[size_t(level)].first;
      const CompiledBand& footer = inst.groups_[size_t(level)].second;
      // Pushed before the measuring below, since a growing header may hold an aggregate of this
      // very group.
      s.groups.push_back({runBegin, runEnd});
      const double headerHeight = bandHeight(header, s, first);
      const double firstDetail = bandHeight(inst.detail_, s, first);
      const double onPage = y_ - contentStart_;
      if (g.keepTogether) {
        const double whole = measureGroup(s, level, runBegin, runEnd);
        // A group taller than a whole page body cannot be kept together, so it starts where it is
        // instead of leaving a gap first.
        if (whole <= bodyHeight() && y_ + whole > bottom_ && onPage > 0.01) breakPage(first);
      }
      // A header never stays alone at the foot of a page.
      if (y_ + headerHeight + firstDetail > bottom_ && onPage > 0.01) breakPage(first);
      place(header, s, first);
      // Opened only after its header is placed and closed before its footer: a break caused by
      // either band then does not repeat the header of this group, while a break among its details
      // does.
      openGroups_.push_back({runBegin, runEnd});
      range(s, level + 1, runBegin, runEnd);
      openGroups_.pop_back();
      place(footer, s, inst.order_[size_t(runEnd - 1)]);
      s.groups.pop_back();
      runBegin = runEnd;
    }
  }

  // Adds up band heights the way range walks them, without placing anything: each run's header,
  // the levels inside it and its footer. Without further levels it is the sum of the details.
  double measureGroup(Scope& s, int level, int begin, int end) {
    Report::Instance& inst = *s.inst;
    if (size_t(level) >= inst.groups_.size()) {
      double h = 0;
      for (int i = begin; i < end; ++i) h += bandHeight(inst.detail_, s, inst.order_[size_t(i)]);
      return h;
    }
    const int formula = inst.groupFormulas_[size_t(level)];
    double h = 0;
    int runBegin = begin;
    while (runBegin < end) {
      const QString key = inst.keyText(formula, inst.order_[size_t(runBegin)]);
      int runEnd = runBegin + 1;
      while (runEnd < end && inst.keyText(formula, inst.order_[size_t(runEnd)]) == key) ++runEnd;
      h += bandHeight(inst.groups_[size_t(level)].first, s, inst.order_[size_t(runBegin)]);
      h += measureGroup(s, level + 1, runBegin, runEnd);
      h += bandHeight(inst.groups_[size_t(level)].second, s, inst.order_[size_t(runEnd - 1)]);
      runBegin = runEnd;
      if (level == 0) break;  // the caller asks for one run at its own level
    }
    return h;
  }

  void labels() {
    const LabelsDef& l = *root_.def_.labels;
    const int perPage = l.across * l.down;
    const int n = int(root_.order_.size());
    Scope scope{&root_, 0, n, {}};
    const double y0 = top_ + root_.pageHeader_.def->height;
    for (int i = 0; i < n; ++i) {
      const int cell = i % perPage;
      const int row = root_.order_[size_t(i)];
      if (cell == 0 && i > 0) breakPage(row);
      const double x = left_ + (cell % l.across) * (l.width + l.hgap);
      const double y = y0 + (cell / l.across) * (l.height + l.vgap);
      put(root_.detail_, scope, row, x, y, l.height);
      lastPlacedRow_ = row;
    }
  }

  // Creates the items of one band with its corner at x, y. Items with nothing to show are left out
  // by continue, which goes on to the next item and skips the push at the end.
  void put(const CompiledBand& b, const Scope& s, int row, double x, double y, double height) {
    for (const CompiledItem& c : b.items) {
      const ItemDef& d = *c.def;
      PageItem it;
      it.rect = d.rect.translated(x, y);
      it.color = d.color;
      switch (d.kind) {
        case ItemDef::Text:
        case ItemDef::Field:
        case ItemDef::Aggregate:
        case ItemDef::PageNumber: {
          it.kind = PageItem::Text;
          it.font = d.font;
          it.flags = d.align | (d.wrap ? int(Qt::TextWordWrap) : 0);
          if (d.kind == ItemDef::PageNumber) {
            it.text = d.text;
            // The text stays a pattern here, because the number of pages is known only when the
            // layout is finished; it is filled in at output.
            it.pageNumbers = true;
          } else {
            it.text = itemText(c, s, row);
          }
          if (it.text.isEmpty()) continue;
          // A growing item reaches down to the band's foot: at y 10 in a band that grew to 50 it
          // gets a height of 40.
          if (d.grow) it.rect.setHeight(std::max(d.rect.height(), height - d.rect.y()));
          break;
        }
        case ItemDef::RichText:
          it.kind = PageItem::RichText;
          it.font = d.font;
          it.text = itemText(c, s, row);
          if (it.text.isEmpty()) continue;
          if (d.grow) it.rect.setHeight(std::max(d.rect.height(), height - d.rect.y()));
          break;
        case ItemDef::Line:
          it.kind = PageItem::Line;
          it.lineWidth = d.lineWidth;
          break;
        case ItemDef::Box:
          it.kind = PageItem::Box;
          it.lineWidth = d.lineWidth;
          it.fill = d.fill;
          break;
        case ItemDef::Image:
          if (d.image.isNull()) continue;
          it.kind = PageItem::Image;
          it.image = d.image;
          break;
        case ItemDef::Code128: {
          it.kind = PageItem::Code128;
          it.bars = code128Values(s.inst->evaluate(c.formula, row).display());
          if (it.bars.isEmpty()) continue;
          break;
        }
        case ItemDef::Qr: {
          const QString text = s.inst->evaluate(c.formula, row).display();
          if (text.isEmpty()) continue;
          auto& cached = s.inst->qrCache_[text];
          if (!cached) cached = std::make_shared<const QrMatrix>(encodeQr(text));
          // A text that could not be encoded is kept in the cache as well, so it is not tried
          // again for each row.
          if (cached->width == 0) continue;
          it.kind = PageItem::Qr;
          it.qr = cached;
          break;
        }
        case ItemDef::Chart: {
          std::pair<int, int> range{s.begin, s.end};
          if (d.group > 0 && size_t(d.group) <= s.groups.size()) range = s.groups[size_t(d.group - 1)];
          // The categories in the order the rows bring them.
          QStringList categorias;
          QList<int> contagens;
          // Counts rows per category: SP, RJ, SP give SP 2 and RJ 1. Each position in categorias
          // has its count at the same position in contagens.
          for (int i = range.first; i < range.second; ++i) {
            const QString k = s.inst->evaluate(c.formula, s.inst->order_[size_t(i)]).display();
            const qsizetype at = categorias.indexOf(k);
            if (at < 0) {
              categorias << k;
              contagens << 1;
            } else {
              ++contagens[at];
            }
          }
          it.kind = PageItem::Image;
          it.image = drawChart(d.pie, d.text, categorias, contagens, d.rect.size());
          break;
        }
        case ItemDef::Subreport:
          // Draws nothing itself; place adds the subreport after the band.
          continue;
      }
      page_->items.push_back(std::move(it));
    }
  }

  Report::Instance& root_;
  const TemplateDef& def_;
  Document doc_;
  Page* page_ = nullptr;
  QSizeF size_;
  double top_ = 0, left_ = 0, bottom_ = 0, y_ = 0, contentStart_ = 0;
  int pageFirstRow_ = -1;
  int lastPlacedRow_ = -1;
  bool repeating_ = false;
  std::vector<std::pair<int, int>> openGroups_;
};

// Each call lays out afresh from the rows already loaded, without reading the database again.
Document Report::Instance::layout() {
  Layout l(*this, def_, def_.paper, def_.orientation);
  return l.run();
}

// ---- Report ----

std::unique_ptr<Report> Report::open(const QString& path) { return std::make_unique<Report>(readTemplate(path)); }

// The second selection starts as the template's own. It is copied from the member, as the
// parameter has been moved from, so def_ must be declared before selection2_.
Report::Report(TemplateDef definition) : def_(std::move(definition)), selection2_(def_.selection) {}

Report::~Report() = default;

void Report::setRecordSelection(const QString& formula) {
  selection_ = formula;
  // Dropping the Instance makes the next layout load again with the new formula.
  instance_.reset();
}

void Report::setSecondSelection(const QString& formula) {
  selection2_ = formula;
  // Remembers that the caller chose this selection, even an empty one, so loadData does not
  // replace it with the variant's.
  selection2Set_ = true;
  instance_.reset();
}

bool Report::hasFormula(const QString& name) const {
  const QString n = name.trimmed().toLower();
  return std::any_of(def_.formulas.begin(), def_.formulas.end(), [&](const FormulaDef& f) { return f.name == n; });
}

// Accepts only a literal, so a value handed in from outside cannot read fields or call into other
// formulas. An unknown name, a text that does not parse or one that is not a literal returns false
// and leaves the old value. Stored names are compared as they are, against the trimmed lower-case
// name.
bool Report::setFormula(const QString& name, const QString& text) {
  const QString n = name.trimmed().toLower();
  for (FormulaDef& f : def_.formulas) {
    if (f.name != n) continue;
    try {
      if (!Formula::parse(text).isLiteral()) return false;
    } catch (const ReportError&) {
      return false;
    }
    f.text = text;
    instance_.reset();
    return true;
  }
  return false;
}

QString Report::formulaText(const QString& name) const {
  const QString n = name.trimmed().toLower();
  for (const FormulaDef& f : def_.formulas)
    if (f.name == n) return f.text;
  return {};
}

void Report::setPaper(const QPageSize& paper) {
  if (paper.isValid()) def_.paper = paper;
}

void Report::setOrientation(QPageLayout::Orientation orientation) { def_.orientation = orientation; }

// Returns the first variant whose condition holds, so their order in the template matters, or
// nullptr to run the template as it is. The pointer leads into def_ and is good only while the
// variants stay unchanged.
const VariantDef* Report::variant() const {
  if (def_.variants.isEmpty()) return nullptr;
  // The conditions read the formula fields as this run set them.
  struct Campos : EvalContext {
    std::vector<Value> valores;
    Value field(int) const override { return Value(); }
    Value formulaField(int index) const override { return valores[size_t(index)]; }
  } campos;
  // A formula field computed from the row reads as null here.
  for (const FormulaDef& f : def_.formulas) {
    try {
      campos.valores.push_back(Formula::parse(f.text).evaluateConstant());
    } catch (const ReportError&) {
      // A null is added on failure to keep valores in step with def_.formulas; formulaOf returns
      // positions in that list.
      campos.valores.push_back(Value());
    }
  }
  const auto formulaOf = [&](const QString& n) {
    for (int i = 0; i < def_.formulas.size(); ++i)
      if (def_.formulas[i].name == n) return i;
    return -1;
  };
  for (const VariantDef& v : def_.variants) {
    Formula condicao = Formula::parse(v.when);
    // Conditions are judged before any row is read, so a table field resolves to -1 and makes bind
    // throw.
    condicao.bind([](const QString&) { return -1; }, formulaOf);
    if (condicao.evaluate(campos).truth()) return &v;
  }
  return nullptr;
}

// Works on a copy, so def_ keeps the template's own bands and a later run with other formula
// values may choose another variant. The variant replaces the connection, tables, sorts, groups,
// bands and selection; formulas, margins and paper stay those of the template.
void Report::loadData() {
  run_ = def_;
  QString segunda = selection2_;
  if (const VariantDef* v = variant()) {
    if (!v->title.isEmpty()) run_.title = v->title;
    run_.connection = v->connection;
    run_.tables = v->tables;
    run_.sorts = v->sorts;
    run_.reportHeader = v->reportHeader;
    run_.pageHeader = v->pageHeader;
    run_.detail = v->detail;
    run_.pageFooter = v->pageFooter;
    run_.reportFooter = v->reportFooter;
    run_.groups = v->groups;
    run_.selection = v->selection;
    if (!selection2Set_) segunda = v->selection;
  }
  instance_ = std::make_unique<Instance>(run_, selection_, segunda, 0);
  instance_->load();
}

// Reuses the loaded data when there is some; render always reads it again.
Document Report::layout() {
  if (!instance_) loadData();
  return instance_->layout();
}

Document Report::render() {
  loadData();
  return layout();
}

// Counts the rows that passed the selections, 0 before loading. A report without tables counts 1,
// for its single empty row.
int Report::rowCount() const { return instance_ ? instance_->rowCount() : 0; }

}  // namespace report
