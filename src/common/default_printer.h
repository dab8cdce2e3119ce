#pragma once
// Directs the prints of this run to a chosen printer for as long as the
// holder keeps the instance. The machine's default printer is never
// changed: the choice is the shell's printer for this run.

#include <QString>
#include <QStringList>
#include <functional>

namespace common {

class cSetDfltPrinter {
 public:
  // The installed printers by name; empty means the system's (QPrinterInfo).
  using PrinterList = std::function<QStringList()>;

  // Notes the printer of this run at creation.
  explicit cSetDfltPrinter(PrinterList installedPrinters = {});
  // Makes the printer noted at creation the run's printer again.
  ~cSetDfltPrinter();
  cSetDfltPrinter(const cSetDfltPrinter&) = delete;
  cSetDfltPrinter& operator=(const cSetDfltPrinter&) = delete;

  // True at once when DeviceName is the printer this instance made current
  // last (compared exactly); otherwise true when DeviceName is an installed
  // printer (found without regard to case), which becomes the run's
  // printer, and false, changing nothing, when it is empty or not installed.
  bool SetPrinterAsDefault(const QString& DeviceName);

 private:
  QStringList installed() const;

  PrinterList installedPrinters_;
  QString CurrentDevice;
  QString InitialDevice;
};

}  // namespace common
