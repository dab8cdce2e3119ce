#include "platform/ui/shell.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace ui {
namespace {

Shell* replacementShell = nullptr;

// Paints one job on a printer or PDF writer; painting starts at the
// printable area's top left corner, and the area is given in device pixels.
bool paintJob(QPagedPaintDevice& device, const std::function<void(QPainter&, const QRectF&)>& paint) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  paint(painter, device.pageLayout().paintRectPixels(device.logicalDpiX()));
  return painter.end();
}

class ProductionShell : public Shell {
 public:
  [[noreturn]] void endProgram(int code) override { std::_Exit(code); }

  bool startProgram(const QString& absolutePath, const QStringList& args) override {
    return isAbsoluteProgram(absolutePath) && QProcess::startDetached(absolutePath, args);
  }

  int runProgram(const QString& absolutePath, const QStringList& args, int timeoutMs) override {
    if (!isAbsoluteProgram(absolutePath)) return -1;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(absolutePath, args);
    if (!process.waitForStarted(-1)) return -1;
    if (!process.waitForFinished(timeoutMs)) {
      process.kill();
      process.waitForFinished(-1);
      return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  bool openDocument(const QString& pathOrUrl) override {
    const QUrl url = QDir::isAbsolutePath(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
  }

  // The desktop's own answer (xdg-mime, which the documents' opening also
  // goes through): without it, no application.
  QString applicationFor(const QString& mimeType) override {
    const QString xdgmime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgmime.isEmpty()) return {};
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(xdgmime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForStarted(5000) || !process.waitForFinished(5000)) {
      process.kill();
      process.waitForFinished();
      return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
  }

  void setClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
  QString clipboardText() override { return QGuiApplication::clipboard()->text(); }
  void setClipboardImage(const QImage& image) override { QGuiApplication::clipboard()->setImage(image); }
  QImage clipboardImage() override { return QGuiApplication::clipboard()->image(); }
  void clearClipboard() override { QGuiApplication::clipboard()->clear(); }

  bool printLines(const QStringList& lines, const std::optional<QFont>& font) override {
    return onRunPrinter([&](QPrinter& printer) {
      return paintJob(printer, [&](QPainter& painter, const QRectF& page) {
        QFont f = font.value_or(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        if (!font) f.setPointSize(10);
        painter.setFont(f);
        const QFontMetricsF metrics = painter.fontMetrics();
        qreal y = metrics.ascent();
        for (qsizetype i = 0; i < lines.size(); ++i) {
          if (i > 0 && y + metrics.descent() > page.height()) {
            printer.newPage();
            y = metrics.ascent();
          }
          painter.drawText(QPointF(0, y), lines[i]);
          y += metrics.lineSpacing();
        }
      });
    });
  }

  bool printPicture(const QImage& picture, const QStringList& heading) override {
    if (picture.isNull()) return false;
    return onRunPrinter([&](QPrinter& printer) { return paintPictureJob(printer, picture, heading); });
  }

  QString runPrinter() const override { return runPrinter_.isEmpty() ? QPrinterInfo::defaultPrinterName() : runPrinter_; }

 private:
  // One job on the run's printer; false when there is none.
  bool onRunPrinter(const std::function<bool(QPrinter&)>& job) {
    QPrinter printer(QPrinter::HighResolution);
    if (!runPrinter_.isEmpty()) printer.setPrinterName(runPrinter_);
    if (!printer.isValid()) return false;
    return job(printer);
  }
};

}  // namespace

bool paintPictureJob(QPagedPaintDevice& device, const QImage& picture, const QStringList& heading) {
  if (picture.isNull()) return false;
  return paintJob(device, [&](QPainter& painter, const QRectF& page) {
    QFont font;
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics = painter.fontMetrics();
    qreal y = 0;
    for (const QString& line : heading) {
      painter.drawText(QPointF(0, y + metrics.ascent()), line);
      y += metrics.lineSpacing();
    }
    const QSizeF size = QSizeF(picture.size()).scaled(QSizeF(page.width(), std::max<qreal>(page.height() - y, 1)),
                                                      Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(0, y), size), picture);
  });
}

bool Shell::isAbsoluteProgram(const QString& path) { return !path.isEmpty() && QDir::isAbsolutePath(path); }

namespace {
// The watched programs still running, by handle.
std::map<qint64, std::unique_ptr<QProcess>>& watched() {
  static std::map<qint64, std::unique_ptr<QProcess>> programs;
  return programs;
}
}  // namespace

qint64 Shell::startWatched(const QString& absolutePath, const QStringList& args) {
  static qint64 lastHandle = 0;
  if (!isAbsoluteProgram(absolutePath)) return 0;
  auto process = std::make_unique<QProcess>();
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start(absolutePath, args);
  if (!process->waitForStarted(10000)) return 0;
  watched()[++lastHandle] = std::move(process);
  return lastHandle;
}

bool Shell::isRunning(qint64 handle) {
  auto& programs = watched();
  const auto it = programs.find(handle);
  if (it == programs.end()) return false;
  // Collects an exit that happened since the last question.
  it->second->waitForFinished(0);
  if (it->second->state() != QProcess::NotRunning) return true;
  programs.erase(it);
  return false;
}

Shell& shell() {
  static ProductionShell production;
  return replacementShell ? *replacementShell : production;
}

void setShell(Shell* replacement) { replacementShell = replacement; }

}  // namespace ui
