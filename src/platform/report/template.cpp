/*
 * Turns template XML into a TemplateDef in a single forward pass, checking as it goes, so a bad
 * template ends in an exception and not in a half-filled model. readTemplate() loads the bytes and
 * parseTemplate() hands them to a Reader, whose methods each consume one element and descend into
 * its children. Attributes come through small typed helpers that supply fallbacks and turn lengths
 * into points. The template being filled is passed down the calls, and its current font is copied
 * into items as they are read, so the order of elements in the file matters.
 */
#include "platform/report/template.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include "platform/report/formula.h"

namespace report {
namespace {

constexpr qint64 MaxTemplateBytes = 8 * 1024 * 1024;

// Throws and never returns, so code after a failed check can rely on the condition having held.
[[noreturn]] void fail(const QString& why) { throw ReportError(err::Template, QStringLiteral("Modelo inválido: %1").arg(why)); }

}  // namespace

// The switch lists the reader's errors and has no default. NoError and CustomError share the
// general wording, and the line and column are those at which the reader stands when this is
// called.
QString xmlErrorText(const QXmlStreamReader& x) {
  qWarning("report: template: %s", qUtf8Printable(x.errorString()));
  QString why;
  switch (x.error()) {
    case QXmlStreamReader::NotWellFormedError:
      why = QStringLiteral("o XML está malformado");
      break;
    case QXmlStreamReader::PrematureEndOfDocumentError:
      why = QStringLiteral("o arquivo termina antes do fim do documento");
      break;
    case QXmlStreamReader::UnexpectedElementError:
      why = QStringLiteral("há um elemento fora do lugar");
      break;
    case QXmlStreamReader::NoError:
    case QXmlStreamReader::CustomError:
      why = QStringLiteral("o XML não pôde ser lido");
      break;
  }
  return QStringLiteral("%1 (linha %2, coluna %3)").arg(why).arg(x.lineNumber()).arg(x.columnNumber());
}

namespace {

// Every element method is entered with x_ on that element's start tag and must leave it on the
// matching end tag, through a readNextStartElement() loop that runs out, readElementText() or
// skipCurrentElement(). A method that returns early would make its caller's loop take the children
// for siblings. The attribute helpers look at the current tag only, so attributes have to be read
// before any of those calls.
class Reader {
 public:
  Reader(const QByteArray& xml, QString folder) : x_(xml), folder_(std::move(folder)) {}

  // Stops after the root element, so nothing behind it is read.
  TemplateDef run() {
    TemplateDef t;
    t.font = QFont(QStringLiteral("Liberation Sans"));
    t.font.setPointSizeF(9);
    while (!x_.atEnd()) {
      x_.readNext();
      if (x_.isStartElement()) {
        if (x_.name() != QLatin1String("report")) fail(QStringLiteral("o elemento raiz deve ser <report>"));
        report(t);
        break;
      }
    }
    // readNextStartElement() returns false both at an end tag and on broken XML, so the nested
    // loops end quietly on an error. This check is what turns that into a failure instead of a
    // truncated template.
    if (x_.hasError()) fail(xmlErrorText(x_));
    return t;
  }

 private:
  // The fallback stands in for a missing attribute only; one written as empty comes back empty.
  // The typed helpers below treat both cases alike and use their fallback.
  QString attr(const char* name, const QString& fallback = {}) const {
    const auto a = x_.attributes();
    return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : fallback;
  }
  // The fallback is already in points, while the attribute's text goes through parseLength(). The
  // sign is not checked here: callers that need a positive size test it themselves.
  double length(const char* name, double fallback) const {
    const QString v = attr(name);
    if (v.isEmpty()) return fallback;
    const auto l = parseLength(v);
    if (!l) fail(QStringLiteral("medida inválida %1=\"%2\"").arg(QLatin1String(name), v));
    return *l;
  }
  // With a value present, anything but true, 1 or yes counts as false, even where the fallback is
  // true.
  bool flag(const char* name, bool fallback = false) const {
    const QString v = attr(name).toLower();
    if (v.isEmpty()) return fallback;
    return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes");
  }
  int integer(const char* name, int fallback) const {
    const QString v = attr(name);
    if (v.isEmpty()) return fallback;
    bool ok = false;
    const int i = v.toInt(&ok);
    if (!ok) fail(QStringLiteral("número inválido %1=\"%2\"").arg(QLatin1String(name), v));
    return i;
  }
  // A formula attribute, checked now so a broken template fails at once.
  QString formula(const QString& text) const {
    // The parsed form is dropped; the model keeps the source text.
    Formula::parse(text);
    return text;
  }

  // Children may come in any order, but a <font> affects only the bands and variants that follow
  // it. A repeated band element replaces the earlier one, while formulas, groups, variants and
  // tables add up.
  void report(TemplateDef& t) {
    t.title = attr("title");
    while (x_.readNextStartElement()) {
      const auto n = x_.name();
      if (n == QLatin1String("page"))
        page(t);
      else if (n == QLatin1String("font")) {
        // Starts from the font in force, so an element that gives only a size keeps the family.
        t.font = font(t.font);
        x_.skipCurrentElement();
      } else if (n == QLatin1String("data"))
        data(t);
      else if (n == QLatin1String("formula")) {
        // The name has to be taken first, since readElementText() moves the reader to the end tag.
        // It is stored in lower case, as FormulaDef requires.
        FormulaDef f{attr("name").trimmed().toLower(), {}};
        f.text = formula(x_.readElementText());
        if (f.name.isEmpty()) fail(QStringLiteral("fórmula sem nome"));
        t.formulas.append(f);
      } else if (n == QLatin1String("reportHeader"))
        t.reportHeader = band(t);
      else if (n == QLatin1String("pageHeader"))
        t.pageHeader = band(t);
      else if (n == QLatin1String("detail"))
        t.detail = band(t);
      else if (n == QLatin1String("pageFooter"))
        t.pageFooter = band(t);
      else if (n == QLatin1String("reportFooter"))
        t.reportFooter = band(t);
      else if (n == QLatin1String("group"))
        group(t);
      else if (n == QLatin1String("labels")) {
        LabelsDef l;
        // Counts below 1 are raised to 1 so that a sheet has at least one row and one column; a
        // missing label size is an error instead, as no default would fit.
        l.across = std::max(1, integer("across", 1));
        l.down = std::max(1, integer("down", 1));
        l.width = length("width", 0);
        l.height = length("height", 0);
        l.hgap = length("hgap", 0);
        l.vgap = length("vgap", 0);
        if (l.width <= 0 || l.height <= 0) fail(QStringLiteral("etiqueta sem largura ou altura"));
        t.labels = l;
        x_.skipCurrentElement();
      } else if (n == QLatin1String("variant"))
        variant(t);
      else
        fail(QStringLiteral("elemento desconhecido <%1>").arg(n.toString()));
    }
  }

  // A variant's data, bands and groups, read as the template's own are.
  void variant(TemplateDef& t) {
    VariantDef v;
    v.when = formula(attr("when"));
    if (v.when.trimmed().isEmpty()) fail(QStringLiteral("variante sem condição"));
    v.title = attr("title");
    // A scratch template lets data(), band() and group() serve variants unchanged. Only the font
    // is carried into it, as it stands at this point of the file.
    TemplateDef corpo;
    corpo.font = t.font;
    while (x_.readNextStartElement()) {
      const auto n = x_.name();
      if (n == QLatin1String("data"))
        data(corpo);
      else if (n == QLatin1String("reportHeader"))
        corpo.reportHeader = band(corpo);
      else if (n == QLatin1String("pageHeader"))
        corpo.pageHeader = band(corpo);
      else if (n == QLatin1String("detail"))
        corpo.detail = band(corpo);
      else if (n == QLatin1String("pageFooter"))
        corpo.pageFooter = band(corpo);
      else if (n == QLatin1String("reportFooter"))
        corpo.reportFooter = band(corpo);
      else if (n == QLatin1String("group"))
        group(corpo);
      else
        fail(QStringLiteral("elemento desconhecido <%1> em <variant>").arg(n.toString()));
    }
    // Nothing is inherited from t here: a variant without <data> gets the default connection and
    // no tables, and a band it leaves out stays marked as not present. A new element accepted in
    // the loop above also needs its copy here, or it is lost with the scratch template.
    v.connection = corpo.connection;
    v.tables = corpo.tables;
    v.selection = corpo.selection;
    v.sorts = corpo.sorts;
    v.reportHeader = corpo.reportHeader;
    v.pageHeader = corpo.pageHeader;
    v.detail = corpo.detail;
    v.pageFooter = corpo.pageFooter;
    v.reportFooter = corpo.reportFooter;
    v.groups = corpo.groups;
    t.variants.append(v);
  }

  void page(TemplateDef& t) {
    static const QHash<QString, QPageSize::PageSizeId> papers{
        {QStringLiteral("a3"), QPageSize::A3},          {QStringLiteral("a4"), QPageSize::A4},
        {QStringLiteral("a5"), QPageSize::A5},          {QStringLiteral("b4"), QPageSize::B4},
        {QStringLiteral("b5"), QPageSize::B5},          {QStringLiteral("letter"), QPageSize::Letter},
        {QStringLiteral("legal"), QPageSize::Legal},    {QStringLiteral("executive"), QPageSize::Executive},
        {QStringLiteral("tabloid"), QPageSize::Tabloid}};
    // Lower-cased to match the keys of the table, so "A4" and "a4" name the same paper.
    const QString paper = attr("paper", QStringLiteral("A4")).toLower();
    if (paper == QLatin1String("custom")) {
      const double w = length("width", 0), h = length("height", 0);
      if (w <= 0 || h <= 0) fail(QStringLiteral("papel personalizado sem largura ou altura"));
      // ExactMatch keeps a size close to a standard one as written; the default policy could
      // replace it with the standard size.
      t.paper = QPageSize(QSizeF(w, h), QPageSize::Point, QStringLiteral("custom"), QPageSize::ExactMatch);
    } else {
      const auto it = papers.constFind(paper);
      if (it == papers.constEnd()) fail(QStringLiteral("papel desconhecido \"%1\"").arg(paper));
      t.paper = QPageSize(*it);
    }
    // Anything other than landscape, including a missing attribute, means portrait.
    t.orientation = attr("orientation").toLower() == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The common margin, 10 mm or 28.35 points by default, serves as fallback for each side. With
    // margins="10" left="20" the left margin is 56.69 points and the other three are 28.35.
    const double all = length("margins", 10 * 72 / 25.4);
    t.margins = QMarginsF(length("left", all), length("top", all), length("right", all), length("bottom", all));
    x_.skipCurrentElement();
  }

  void data(TemplateDef& t) {
    t.connection = attr("connection", QStringLiteral("BNC"));
    while (x_.readNextStartElement()) {
      const auto n = x_.name();
      if (n == QLatin1String("table")) {
        TableDef d;
        d.alias = attr("alias").trimmed();
        const QString source = attr("source").trimmed();
        // Split at the first dot, so a table name may hold further dots: "mestre2.[PECAS]" gives
        // catalog mestre2 and table PECAS. Requiring dot > 0 refuses both a missing dot and an
        // empty catalog.
        const qsizetype dot = source.indexOf(u'.');
        if (d.alias.isEmpty() || dot <= 0) fail(QStringLiteral("tabela sem apelido ou sem catálogo.[tabela]"));
        d.catalog = source.left(dot);
        d.table = source.mid(dot + 1);
        // Takes off one outer pair of brackets. A bracket still left inside is refused below:
        // "[A]B]" becomes "A]B" and fails.
        if (d.table.startsWith(u'[') && d.table.endsWith(u']')) d.table = d.table.mid(1, d.table.size() - 2);
        // The catalog has no bracketed form, so it is held to letters, digits and underscores.
        for (QChar c : d.catalog)
          if (!c.isLetterOrNumber() && c != u'_') fail(QStringLiteral("catálogo inválido \"%1\"").arg(d.catalog));
        if (d.table.isEmpty() || d.table.contains(u'[') || d.table.contains(u']'))
          fail(QStringLiteral("tabela inválida \"%1\"").arg(source));
        // The first table is the base of the query and needs no condition; each later one is a
        // join and must have one. Moving a <table> to the top therefore changes its role.
        d.join = !t.tables.isEmpty();
        // Only "inner" makes an inner join; any other text gives a left join.
        d.leftJoin = attr("join", QStringLiteral("left")).toLower() != QLatin1String("inner");
        // Kept as plain text: unlike the selection and sort fields, it is not run through
        // formula() here.
        d.on = attr("on");
        if (d.join && d.on.isEmpty()) fail(QStringLiteral("junção sem condição \"on\" para %1").arg(d.alias));
        while (x_.readNextStartElement()) {
          if (x_.name() != QLatin1String("column"))
            fail(QStringLiteral("elemento desconhecido <%1> em <table>").arg(x_.name().toString()));
          const QString nome = attr("name").trimmed();
          const QString origem = attr("source").trimmed();
          if (nome.isEmpty() || origem.isEmpty()) fail(QStringLiteral("coluna sem nome ou sem origem em %1").arg(d.alias));
          d.columnNames.append({nome, origem});
          x_.skipCurrentElement();
        }
        t.tables.append(d);
      } else if (n == QLatin1String("selection")) {
        t.selection = formula(x_.readElementText());
      } else if (n == QLatin1String("sort")) {
        // Any order beginning with "desc" sorts descending, so "desc" and "descending" both work;
        // everything else ascends.
        t.sorts.append({formula(attr("field")), attr("order").toLower().startsWith(QLatin1String("desc"))});
        x_.skipCurrentElement();
      } else
        fail(QStringLiteral("elemento desconhecido <%1> em <data>").arg(n.toString()));
    }
  }

  // Groups are stored in document order. The template is needed here for its font, which the
  // header and footer items start from, and for the list the group joins.
  void group(TemplateDef& t) {
    GroupDef g;
    g.expr = formula(attr("field"));
    if (g.expr.trimmed().isEmpty()) fail(QStringLiteral("grupo sem campo"));
    g.keepTogether = flag("keepTogether");
    g.repeatHeader = flag("repeatHeader");
    while (x_.readNextStartElement()) {
      if (x_.name() == QLatin1String("header"))
        g.header = band(t);
      else if (x_.name() == QLatin1String("footer"))
        g.footer = band(t);
      else
        fail(QStringLiteral("elemento desconhecido <%1> em <group>").arg(x_.name().toString()));
    }
    t.groups.append(g);
  }

  // Copies the base and changes only what the current element states. It serves both <font> and
  // the items, which is why the family may be given as "font" or "family"; "font" wins when both
  // are there.
  QFont font(const QFont& base) const {
    QFont f = base;
    const QString family = attr("font", attr("family"));
    if (!family.isEmpty()) f.setFamily(family);
    const QString size = attr("size");
    if (!size.isEmpty()) {
      bool ok = false;
      const double s = size.toDouble(&ok);
      if (!ok || s <= 0) fail(QStringLiteral("tamanho de fonte inválido \"%1\"").arg(size));
      f.setPointSizeF(s);
    }
    // The test for an empty attribute tells "not stated" from "false": bold="false" switches off
    // an inherited bold, while leaving the attribute out keeps it.
    if (!attr("bold").isEmpty()) f.setBold(flag("bold"));
    if (!attr("italic").isEmpty()) f.setItalic(flag("italic"));
    if (!attr("underline").isEmpty()) f.setUnderline(flag("underline"));
    return f;
  }

  // The present mark is set even for an empty element, so <detail/> differs from a template with
  // no detail at all. The height is read before the loop because the loop moves the reader on to
  // the items.
  BandDef band(const TemplateDef& t) {
    BandDef b;
    b.present = true;
    b.height = length("height", 0);
    while (x_.readNextStartElement()) b.items.append(item(t));
    return b;
  }

  // Reads the attributes shared by the kinds first, then those of the kind itself, and leaves the
  // element only at the end.
  ItemDef item(const TemplateDef& t) {
    static const QHash<QString, ItemDef::Kind> kinds{{QStringLiteral("text"), ItemDef::Text},
                                                     {QStringLiteral("field"), ItemDef::Field},
                                                     {QStringLiteral("line"), ItemDef::Line},
                                                     {QStringLiteral("box"), ItemDef::Box},
                                                     {QStringLiteral("image"), ItemDef::Image},
                                                     {QStringLiteral("code128"), ItemDef::Code128},
                                                     {QStringLiteral("qr"), ItemDef::Qr},
                                                     {QStringLiteral("pagenumber"), ItemDef::PageNumber},
                                                     {QStringLiteral("aggregate"), ItemDef::Aggregate},
                                                     {QStringLiteral("subreport"), ItemDef::Subreport},
                                                     {QStringLiteral("chart"), ItemDef::Chart},
                                                     {QStringLiteral("richtext"), ItemDef::RichText}};
    const QString tag = x_.name().toString();
    // Item tags match in any letter case, so <pageNumber> and <pagenumber> are the same item. The
    // elements handled in report() are compared exactly.
    const auto kind = kinds.constFind(tag.toLower());
    if (kind == kinds.constEnd()) fail(QStringLiteral("item desconhecido <%1>").arg(tag));
    ItemDef it;
    it.kind = *kind;
    it.font = font(t.font);
    if (it.kind == ItemDef::Line) {
      const double x1 = length("x1", 0), y1 = length("y1", 0), x2 = length("x2", 0), y2 = length("y2", 0);
      // The rectangle carries the two end points and is not normalized. A line from x1 = 50 to x2
      // = 10 has a width of -40, which keeps its direction.
      it.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    } else if (it.kind == ItemDef::Qr) {
      // The symbol is square: "size" decides, then "w", then 20 mm. Both attributes are parsed
      // whenever they are present, so a malformed "w" fails even beside a good "size".
      const double size = length("size", length("w", 20 * 72 / 25.4));
      it.rect = QRectF(length("x", 0), length("y", 0), size, size);
    } else {
      it.rect = QRectF(length("x", 0), length("y", 0), length("w", 0), length("h", 0));
    }
    const QString align = attr("align").toLower();
    it.align = align == QLatin1String("right")    ? Qt::AlignRight
               : align == QLatin1String("center") ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
    const QString valign = attr("valign").toLower();
    // Added to the horizontal flag, so the field holds one flag of each direction.
    it.align |= valign == QLatin1String("bottom")   ? Qt::AlignBottom
                : valign == QLatin1String("middle") ? Qt::AlignVCenter
                                                    : Qt::AlignTop;
    it.wrap = flag("wrap");
    it.grow = flag("grow");
    // Growing means fitting wrapped lines, so grow overrides even wrap="false".
    if (it.grow) it.wrap = true;
    it.format = attr("format");
    it.lineWidth = length("pen", 0.5);
    const QString color = attr("color");
    if (!color.isEmpty()) it.color = QColor(color);
    const QString fill = attr("fill");
    if (!fill.isEmpty()) it.fill = QColor(fill);
    switch (it.kind) {
      case ItemDef::Field:
      case ItemDef::Code128:
      case ItemDef::Qr:
      case ItemDef::RichText:
        it.expr = formula(attr("expr"));
        if (it.expr.trimmed().isEmpty()) fail(QStringLiteral("<%1> sem expr").arg(tag));
        break;
      case ItemDef::Aggregate: {
        static const QHash<QString, ItemDef::AggregateFn> fns{{QStringLiteral("sum"), ItemDef::Sum},
                                                              {QStringLiteral("count"), ItemDef::Count},
                                                              {QStringLiteral("avg"), ItemDef::Avg},
                                                              {QStringLiteral("min"), ItemDef::Min},
                                                              {QStringLiteral("max"), ItemDef::Max}};
        const auto fn = fns.constFind(attr("fn", QStringLiteral("sum")).toLower());
        if (fn == fns.constEnd()) fail(QStringLiteral("agregado desconhecido \"%1\"").arg(attr("fn")));
        it.fn = *fn;
        it.expr = formula(attr("expr"));
        // Count is the one function that may go without an expression.
        if (it.expr.trimmed().isEmpty() && it.fn != ItemDef::Count) fail(QStringLiteral("<aggregate> sem expr"));
        const QString over = attr("over", QStringLiteral("report")).toLower();
        // Group 0 stands for the whole report. With any other "over" the number comes from the
        // "group" attribute, and 1, the outermost group, is assumed when it is missing.
        it.group = over == QLatin1String("report") ? 0 : integer("group", 1);
        break;
      }
      case ItemDef::PageNumber:
        // The page number's pattern travels in text, where the default can be filled in; the
        // format field set above stays empty when the attribute is missing.
        it.text = attr("format", QStringLiteral("{page}"));
        break;
      case ItemDef::Chart: {
        it.expr = formula(attr("expr"));
        if (it.expr.trimmed().isEmpty()) fail(QStringLiteral("<chart> sem expr"));
        it.text = attr("title");
        it.pie = attr("type").toLower() == QLatin1String("pie");
        const QString over = attr("over", QStringLiteral("report")).toLower();
        it.group = over == QLatin1String("report") ? 0 : integer("group", 1);
        break;
      }
      case ItemDef::Image: {
        const QString src = attr("src");
        // Pictures lie beside the template; a name never leaves its folder.
        if (src.isEmpty() || src.contains(u'/') || src.contains(u'\\') || src.startsWith(u'.'))
          fail(QStringLiteral("imagem inválida \"%1\"").arg(src));
        // A picture that cannot be loaded leaves a null image here and does not fail the template.
        it.image = QImage(folder_ + u'/' + src);
        break;
      }
      case ItemDef::Subreport: {
        it.subreport = attr("template");
        const QString link = attr("link");
        // Split at the first equals sign: "{MAIN.A} = {SUB.B}" gives the main report's side and
        // the subreport's side, each checked as a formula of its own.
        const qsizetype eq = link.indexOf(u'=');
        if (it.subreport.isEmpty() || eq <= 0) fail(QStringLiteral("sub-relatório sem modelo ou sem ligação"));
        it.linkMain = formula(link.left(eq));
        it.linkSub = formula(link.mid(eq + 1));
        break;
      }
      default:
        break;
    }
    // This leaves the start tag, so every attribute must have been read by now. Text items take in
    // the text of nested elements too, where the default mode would raise an XML error.
    if (it.kind == ItemDef::Text)
      it.text = x_.readElementText(QXmlStreamReader::IncludeChildElements);
    else
      x_.skipCurrentElement();
    return it;
  }

  QXmlStreamReader x_;
  QString folder_;
};

}  // namespace

// A bare number is in millimetres. For "1.5cm" the suffix sets the factor to 72 / 2.54 and is cut
// off, leaving 1.5 and a result of 42.52 points. The second trim allows "10 mm". Empty text and a
// decimal comma give nullopt, and a minus sign is accepted.
std::optional<double> parseLength(const QString& text) {
  QString t = text.trimmed().toLower();
  double factor = 72 / 25.4;
  for (const auto& [unit, f] :
       {std::pair{"mm", 72 / 25.4}, std::pair{"cm", 72 / 2.54}, std::pair{"pt", 1.0}, std::pair{"in", 72.0}}) {
    if (t.endsWith(QLatin1String(unit))) {
      factor = f;
      // Every unit in the list has two letters; a longer or shorter one would need its own length
      // here.
      t.chop(2);
      break;
    }
  }
  bool ok = false;
  const double v = t.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return v * factor;
}

// The folder is used only to find images. The path of the result stays empty; readTemplate() fills
// it in.
TemplateDef parseTemplate(const QByteArray& xml, const QString& folder) {
  Reader r(xml, folder);
  return r.run();
}

TemplateDef readTemplate(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("não foi possível abrir %1").arg(path));
  // Checked before reading, and the read itself is bounded as well, so memory stays limited even
  // if size() reports less than the file delivers.
  if (f.size() > MaxTemplateBytes) fail(QStringLiteral("arquivo grande demais: %1").arg(path));
  TemplateDef t = parseTemplate(f.read(MaxTemplateBytes + 1), QFileInfo(path).absolutePath());
  t.path = path;
  return t;
}

}  // namespace report
