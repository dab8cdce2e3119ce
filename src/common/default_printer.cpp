/*
 * Switches the shell's printer for this run and, on destruction, asks for the one noted at
 * construction. CurrentDevice remembers the last accepted name, so asking for it again returns
 * without a lookup.
 */
#include "common/default_printer.h"

#include <QPrinterInfo>

#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"

namespace common {

cSetDfltPrinter::cSetDfltPrinter(PrinterList installedPrinters)
    : installedPrinters_(std::move(installedPrinters)), CurrentDevice(ui::shell().runPrinter()), InitialDevice(CurrentDevice) {}

cSetDfltPrinter::~cSetDfltPrinter() {
  ui::resumeNext([this] { SetPrinterAsDefault(InitialDevice); });
}

QStringList cSetDfltPrinter::installed() const {
  return installedPrinters_ ? installedPrinters_() : QPrinterInfo::availablePrinterNames();
}

bool cSetDfltPrinter::SetPrinterAsDefault(const QString& DeviceName) {
  if (DeviceName == CurrentDevice) return true;
  if (DeviceName.isEmpty()) return false;
  for (const QString& printer : installed()) {
    if (printer.compare(DeviceName, Qt::CaseInsensitive) != 0) continue;
    ui::shell().setRunPrinter(printer);
    // Keeps the caller's spelling, while the shell gets the installed one, so repeating the same
    // request matches exactly.
    CurrentDevice = DeviceName;
    return true;
  }
  return false;
}

}  // namespace common
