#pragma once
// Outputs of the page model: PDF files with their fonts embedded, the Word
// export (RTF, which Word and LibreOffice both open, under the name the
// caller gives, ".DOC" included), and printing on a named printer.

#include <QList>
#include <QString>

#include "platform/report/document.h"

namespace report {

// Throw ReportError(err::Export) when the file cannot be written.
void writePdf(const Document& doc, const QString& path);
void writeRtf(const Document& doc, const QString& path);
QByteArray rtfOf(const Document& doc);

struct PrinterEntry {
  QString name;
  QString port;  // the port or device the printer is reached through, when known
};

struct PrintJob {
  QString printer;  // "" is the system's default printer
  int copies = 1;
};

// The printers of the machine and printing on them; tests install their own.
class Printing {
 public:
  virtual ~Printing() = default;
  // In the order the system lists them.
  virtual QList<PrinterEntry> installed() = 0;
  virtual QString defaultPrinter() = 0;
  // Throws ReportError(err::NoPrinter) when there is no such printer.
  virtual void print(const Document& doc, const PrintJob& job) = 0;
};

Printing& printing();
// nullptr restores the system's printers.
void setPrinting(Printing* replacement);

// A fixed list of printers that records what it was asked to print.
class ScriptedPrinting : public Printing {
 public:
  struct Printed {
    PrintJob job;
    int pages = 0;
    QString firstPageText;
  };
  QList<PrinterEntry> printers;
  QString defaultName;
  QList<Printed> jobs;

  QList<PrinterEntry> installed() override { return printers; }
  QString defaultPrinter() override { return defaultName; }
  void print(const Document& doc, const PrintJob& job) override;
};

}  // namespace report
