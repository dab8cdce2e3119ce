#pragma once
// Reading what a test wrote, with the poppler and zbar tools: the text of a
// PDF as laid out, its page count and size, its fonts, and the barcodes
// and QR symbols found on its pages.

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pdftools {

inline QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString text(const QString& pdf) {
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

inline QString info(const QString& pdf) { return run(QStringLiteral("pdfinfo"), {pdf}); }

inline int pages(const QString& pdf) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info(pdf));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "595.28 x 841.89 pts (A4)" and the like.
inline QString pageSize(const QString& pdf) {
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+(.*)")).match(info(pdf));
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

inline QString fonts(const QString& pdf) { return run(QStringLiteral("pdffonts"), {pdf}); }

// Every symbol zbarimg finds on the first page, "CODE-128:..." / "QR-Code:...".
inline QStringList symbols(const QString& pdf, int page = 1) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("p"));
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-f"),
       QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, prefix});
  QStringList found;
  for (const QString& png : QDir(dir.path()).entryList({QStringLiteral("*.png")}))
    found << run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), dir.filePath(png)}).split(u'\n', Qt::SkipEmptyParts);
  found.sort();
  return found;
}

}  // namespace pdftools
