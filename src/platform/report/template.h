#pragma once
// Report templates: one XML file per report (templates/<name>.xml), read
// into the model below. Lengths are written in mm unless they carry a unit
// (pt, cm, in); the model holds them in points.
//
//   <report title="...">
//     <page paper="A4" orientation="portrait" margins="10"/>   (or paper="custom" width= height=)
//     <font family="Liberation Sans" size="9"/>
//     <data connection="BNC">
//       <table alias="PECAS" source="mestre2.[PECAS]"/>
//       <table alias="CLIENTES" source="mestre1.[CADASTRO DE CLIENTES]" join="left" on="{PECAS.CODIGO} = {CLIENTES.CODIGO}"/>
//       <table alias="LISTA" source="mestre5.[LISTA]"> <column name="DATA" source="DATA DO LANCAMENTO"/> </table>
//                                                   (a second name under which the formulas read a column)
//       <selection>{PECAS.QTD} > 0</selection>               (the template's second selection formula)
//       <sort field="{PECAS.NOME}" order="descending"/>
//     </data>
//     <formula name="nome">'Empresa'</formula>
//     <reportHeader height="20"> items </reportHeader>  <pageHeader/>  <detail/>  <pageFooter/>  <reportFooter/>
//     <group field="{PECAS.GRUPO}" keepTogether="true" repeatHeader="true"> <header/> <footer/> </group>
//     <labels across="3" down="10" width="63.5" height="25.4" hgap="2.5" vgap="0"/>
//     <variant when="{@ano} <> ''" title="..."> <data/> bands and groups </variant>
//   </report>
//
// A variant is a second layout of the same report: a run whose formula
// fields make its condition hold reads the variant's data and prints its
// bands and groups in place of the template's own (the first variant that
// holds wins). Its condition reads formula fields only.
//
// Items: text, field (expr, format), line, box, image (src beside the
// template), code128 (expr giving the Code 128 font text), qr (expr),
// pagenumber (format with {page} and {pages}), aggregate (fn sum, count,
// avg, min, max; over report or group n), subreport (template, link
// "{MAIN.A} = {SUB.B}"), chart (type bar or pie, expr giving each row's
// category, title: the rows counted per category, over the report or
// group n, drawn as a picture), richtext (expr giving an HTML text, drawn
// formatted across the item's width; grow lets the band take its height).
// Text items take x, y, w, h, font, size, bold, italic, align (left, center,
// right), valign (top, middle, bottom), wrap and grow.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>

class QXmlStreamReader;

namespace report {

struct ItemDef {
  enum Kind { Text, Field, Line, Box, Image, Code128, Qr, PageNumber, Aggregate, Subreport, Chart, RichText };
  enum AggregateFn { Sum, Count, Avg, Min, Max };
  Kind kind = Text;
  QRectF rect;  // points, relative to the band
  QFont font;
  int align = 0;  // Qt::Alignment flags
  bool wrap = false;
  bool grow = false;  // the band grows to fit the wrapped text
  QString text;       // literal text; pagenumber's format
  QString expr;       // formula text
  QString format;
  double lineWidth = 0.5;  // points
  QColor color = Qt::black;
  QColor fill;  // invalid: no fill
  QImage image;
  AggregateFn fn = Sum;
  int group = 0;              // aggregate over group n (1: outermost); 0: the whole report
  QString subreport;          // subreport template name
  QString linkMain, linkSub;  // formula texts whose values must be equal
  bool pie = false;           // a chart's type: pie, else bars
};

struct BandDef {
  double height = 0;  // points
  QVector<ItemDef> items;
  bool present = false;
};

struct GroupDef {
  QString expr;
  bool keepTogether = false;
  bool repeatHeader = false;
  BandDef header, footer;
};

struct TableDef {
  QString alias;
  QString catalog;
  QString table;
  bool join = false;
  bool leftJoin = true;
  QString on;  // "{A.X} = {B.Y} and ...", "==" where an empty value joins an empty one
  // Second names of columns: formulas may read the column `source` as `name`.
  QVector<std::pair<QString, QString>> columnNames;  // name, source
};

struct SortDef {
  QString expr;
  bool descending = false;
};

struct LabelsDef {
  int across = 1;
  int down = 1;
  double width = 0, height = 0, hgap = 0, vgap = 0;  // points
};

struct FormulaDef {
  QString name;  // lower case
  QString text;
};

// What a variant puts in place of the template's own data and bands.
struct VariantDef {
  QString when;   // formula over the formula fields
  QString title;  // "": the template's own
  QString connection = QStringLiteral("BNC");
  QVector<TableDef> tables;
  QString selection;
  QVector<SortDef> sorts;
  BandDef reportHeader, pageHeader, detail, pageFooter, reportFooter;
  QVector<GroupDef> groups;
};

struct TemplateDef {
  QString path;  // the file it was read from
  QString title;
  QPageSize paper = QPageSize(QPageSize::A4);
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF margins{28.35, 28.35, 28.35, 28.35};  // points
  QFont font;
  QString connection = QStringLiteral("BNC");
  QVector<TableDef> tables;
  QString selection;  // the template's own second selection formula
  QVector<SortDef> sorts;
  QVector<FormulaDef> formulas;
  BandDef reportHeader, pageHeader, detail, pageFooter, reportFooter;
  QVector<GroupDef> groups;
  std::optional<LabelsDef> labels;
  QVector<VariantDef> variants;
};

// Reads a template file; throws ReportError(err::Template) with the reason.
TemplateDef readTemplate(const QString& path);
TemplateDef parseTemplate(const QByteArray& xml, const QString& folder);

// "10", "10mm", "12pt", "1.5cm", "1in" in points; nullopt when malformed.
std::optional<double> parseLength(const QString& text);

// Why the XML reader stopped, in the user's words, and where: the reader's
// own text is English and goes to the log only.
QString xmlErrorText(const QXmlStreamReader& reader);

}  // namespace report
