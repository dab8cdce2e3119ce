#pragma once
// The process's peak resident memory, for the benchmarks that report what
// a screen costs in memory beside its time.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace benchsupport {

// The process's peak resident memory (VmHWM), in MB.
inline double picoMB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& linha : f.readAll().split('\n'))
    if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// Sets the peak back to the current size, so the next reading is of what
// ran since.
inline void zerapico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

}  // namespace benchsupport
