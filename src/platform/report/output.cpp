/*
 * Writes a laid-out Document in three ways: to PDF and to a printer by painting its pages through
 * paintPage, and to RTF by turning the page items into positioned frames, shapes and pictures. The
 * PDF and printer paths share one pattern: begin a painter, call newPage between pages, end it.
 * Printing goes through the object printing() returns, the system's printers unless setPrinting
 * has put another in their place. A file that cannot be written throws err::Export and a printer
 * that cannot be used throws err::NoPrinter.
 */
#include "platform/report/output.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <cmath>

#include "platform/report/formula.h"

namespace report {

// ---- PDF ----

void writePdf(const Document& doc, const QString& path) {
  {
    // The inner block destroys the writer, which closes the file, before the size is looked at
    // below.
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(doc.pageLayout());
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Tarvendo"));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError(err::Export, QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    for (int i = 0; i < doc.pageCount(); ++i) {
      // A writer starts with its first page ready, so newPage runs only between pages.
      if (i > 0) writer.newPage();
      paintPage(painter, doc, i);
    }
    painter.end();
  }
  // Checks the result on disk, since the drawing above reports no write error: a missing or empty
  // file counts as failed.
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
    throw ReportError(err::Export, QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

// ---- RTF ----

namespace {

// A twip is a twentieth of a point: 72 points give 1440.
int twips(double points) { return int(std::lround(points * 20)); }

// Escapes the three characters RTF reserves, turns a line feed into \line and drops carriage
// returns, so CR LF gives one line break.
QByteArray rtfText(const QString& text) {
  QByteArray out;
  for (const QChar c : text) {
    const ushort u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u == '\n') {
      out += "\\line ";
    } else if (u == '\r') {
      continue;
    } else if (u < 0x80) {
      out += char(u);
    } else {
      out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
  }
  return out;
}

QByteArray pngHex(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png.toHex();
}

// An item drawn as a picture (barcodes, QR symbols, images, rich text) at 300 dpi.
QImage itemPicture(const PageItem& it) {
  const double scale = 300.0 / 72;
  QImage img(std::max(1, int(std::ceil(it.rect.width() * scale))), std::max(1, int(std::ceil(it.rect.height() * scale))),
             QImage::Format_RGB32);
  img.setDotsPerMeterX(int(300 / 0.0254));
  img.setDotsPerMeterY(int(300 / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  // The copy is moved to the origin so the item fills the picture from its corner; its place on
  // the page comes from the frame instead.
  PageItem local = it;
  local.rect.moveTopLeft(QPointF(0, 0));
  paintItem(p, local, scale, scale, 0, 1);
  return img;
}

// Opens a paragraph placed from the page's corner. The minus sign after \absh asks for an exact
// height, and a size below one twip becomes 1, because a height of 0 would mean automatic.
QByteArray frame(const QRectF& r) {
  return "\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(twips(r.x())) + "\\posy" + QByteArray::number(twips(r.y())) +
         "\\absw" + QByteArray::number(std::max(1, twips(r.width()))) + "\\absh-" +
         QByteArray::number(std::max(1, twips(r.height()))) + "\\nowrap ";
}

QByteArray shape(const PageItem& it) {
  // A line may run left or up; the shape wants left before right and top before bottom.
  const QRectF r = it.rect.normalized();
  const int type = it.kind == PageItem::Line ? 20 : 1;
  QByteArray s = "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(twips(r.left())) + "\\shptop" +
                 QByteArray::number(twips(r.top())) + "\\shpright" + QByteArray::number(twips(r.right())) + "\\shpbottom" +
                 QByteArray::number(twips(r.bottom())) +
                 "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz0"
                 "{\\sp{\\sn shapeType}{\\sv " +
                 QByteArray::number(type) + "}}";
  // Normalising loses the diagonal: a line with width -10 and height 5 falls from right to left,
  // so it needs the flip; with both negative it does not.
  if (it.kind == PageItem::Line && (it.rect.width() < 0) != (it.rect.height() < 0)) s += "{\\sp{\\sn fFlipH}{\\sv 1}}";
  // Line widths are in EMU, 12700 to the point: 0.5 gives 6350.
  s += "{\\sp{\\sn lineWidth}{\\sv " + QByteArray::number(int(std::lround(it.lineWidth * 12700))) + "}}";
  if (it.kind == PageItem::Box) {
    if (it.fill.isValid()) {
      const QColor c = it.fill;
      // Red sits in the lowest byte: pure blue is 16711680.
      s += "{\\sp{\\sn fFilled}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv " +
           QByteArray::number(c.red() + c.green() * 256 + c.blue() * 65536) + "}}";
    } else {
      s += "{\\sp{\\sn fFilled}{\\sv 0}}";
    }
    if (it.lineWidth <= 0) s += "{\\sp{\\sn fLine}{\\sv 0}}";
  }
  return s + "}}";
}

}  // namespace

QByteArray rtfOf(const Document& doc) {
  QStringList fonts;
  for (const Page& p : doc.pages)
    for (const PageItem& it : p.items)
      if (it.kind == PageItem::Text && !fonts.contains(it.font.family())) fonts << it.font.family();
  // \deff0 names font 0, so the table needs one entry even when the document has no text item.
  if (fonts.isEmpty()) fonts << QStringLiteral("Liberation Sans");
  const QSizeF size = doc.pageSize();
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (int i = 0; i < fonts.size(); ++i) out += "{\\f" + QByteArray::number(i) + "\\fswiss " + rtfText(fonts[i]) + ";}";
  out += "}\n{\\info{\\title " + rtfText(doc.title) + "}}\n";
  out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" + QByteArray::number(twips(size.height())) +
         "\\margl0\\margr0\\margt0\\margb0" + (doc.orientation == QPageLayout::Landscape ? "\\landscape" : "") + "\n";
  for (int p = 0; p < doc.pageCount(); ++p) {
    if (p > 0) out += "\\page\n";
    for (const PageItem& it : doc.pages[size_t(p)].items) {
      switch (it.kind) {
        case PageItem::Text: {
          const int align = it.flags & Qt::AlignHorizontal_Mask;
          out += frame(it.rect);
          out += align & Qt::AlignRight ? "\\qr" : align & Qt::AlignHCenter ? "\\qc" : "\\ql";
          // \fs counts half points: 10.5 points give 21.
          out += "\\f" + QByteArray::number(fonts.indexOf(it.font.family())) + "\\fs" +
                 QByteArray::number(int(std::lround(it.font.pointSizeF() * 2)));
          if (it.font.bold()) out += "\\b";
          if (it.font.italic()) out += "\\i";
          out += ' ' + rtfText(pageItemText(it, p, doc.pageCount())) + "\\par\n";
          break;
        }
        case PageItem::Line:
        case PageItem::Box:
          out += shape(it) + '\n';
          break;
        case PageItem::Image:
        case PageItem::Code128:
        case PageItem::Qr:
        case PageItem::RichText: {
          const QImage img = itemPicture(it);
          out += frame(it.rect) + "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                 QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(twips(it.rect.width())) + "\\pichgoal" +
                 QByteArray::number(twips(it.rect.height())) + "\n" + pngHex(img) + "}\\par\n";
          break;
        }
      }
    }
    // Returns to an ordinary paragraph, so the next page break is not part of a frame.
    out += "\\pard\\plain\\par\n";
  }
  out += "}\n";
  return out;
}

void writeRtf(const Document& doc, const QString& path) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
  // leaves an earlier file as it was.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(rtfOf(doc)) < 0 || !f.commit())
    throw ReportError(err::Export, QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

// ---- Printing ----

namespace {

class SystemPrinting : public Printing {
 public:
  QList<PrinterEntry> installed() override {
    QList<PrinterEntry> list;
    // Qt does not tell the device a printer is reached through.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) list.append({info.printerName(), QString()});
    return list;
  }
  QString defaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }
  void print(const Document& doc, const PrintJob& job) override {
    const QString name = job.printer.isEmpty() ? QPrinterInfo::defaultPrinterName() : job.printer;
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
      throw ReportError(err::NoPrinter, QStringLiteral("Impressora não encontrada: %1").arg(name));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    if (!printer.isValid()) throw ReportError(err::NoPrinter, QStringLiteral("Impressora não disponível: %1").arg(name));
    printer.setFullPage(true);
    printer.setPageLayout(doc.pageLayout());
    printer.setCopyCount(std::max(1, job.copies));
    printer.setDocName(doc.title);
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(err::NoPrinter, QStringLiteral("Não foi possível imprimir em %1").arg(name));
    for (int i = 0; i < doc.pageCount(); ++i) {
      if (i > 0) printer.newPage();
      paintPage(painter, doc, i);
    }
    painter.end();
  }
};

// Not owned: whoever installs a replacement keeps it alive for as long as it is set.
Printing* replacement = nullptr;

}  // namespace

Printing& printing() {
  static SystemPrinting system;
  return replacement ? *replacement : system;
}

void setPrinting(Printing* r) { replacement = r; }

void ScriptedPrinting::print(const Document& doc, const PrintJob& job) {
  const QString name = job.printer.isEmpty() ? defaultName : job.printer;
  const bool known = std::any_of(printers.begin(), printers.end(), [&](const PrinterEntry& p) { return p.name == name; });
  if (!known) throw ReportError(err::NoPrinter, QStringLiteral("Impressora não encontrada: %1").arg(name));
  // Records the name after the default was filled in, not the empty one the job may have brought.
  jobs.append({PrintJob{name, job.copies}, doc.pageCount(), doc.pageCount() > 0 ? doc.pageText(0) : QString()});
}

}  // namespace report
