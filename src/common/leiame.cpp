/*
 * Shows one text file in a window whose only button stays disabled until a timer fires. The caller
 * puts the file's name in shared().arquivoanexo before the form is activated; the first activation
 * takes the name, empties it and loads the text, or closes the form when there is nothing to read.
 */
#include "common/leiame.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "common/folders.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/shared.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/win/windows1252.h"

namespace common {
namespace {

// The file in the documents folder; a name that would lead out of it, by
// ".." or through a link, names nothing.
QString caminho(const QString& nome) {
  const QString pasta = servicos().pastadocumentos ? servicos().pastadocumentos() : QDir::currentPath();
  const QString completo = pasta + u'/' + QDir::fromNativeSeparators(nome);
  // The empty path makes the open in Form_Activate fail, so a refused name ends like a missing
  // file: the form closes.
  return dentrodapasta(completo, pasta) ? completo : QString();
}

// UTF-8 when the bytes are, else the Windows code page of older files.
QString texto(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString t = utf8(bytes);
  // One invalid sequence sends the whole file to the other code page: "ação" stored as 61 E7 E3 6F
  // fails, since E3 cannot follow E7 in UTF-8.
  return utf8.hasError() ? win::fromWindows1252(bytes) : t;
}

}  // namespace

leiame::leiame() : ui::FormBase(QStringLiteral("leiame")) {
  setWindowTitle(QStringLiteral("Leia-Me"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  resize(720, 520);

  ui::FormBuilder b(*this);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Frame1->setTitle(QStringLiteral("-"));
  Text1 = b.add<QPlainTextEdit>(QStringLiteral("Text1"), Frame1);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), Frame1);
  CommandXPFree1->setText(QStringLiteral("Entendi! Continue Por Favor"));
  CommandXPFree1->setEnabled(false);
  b.onClick(CommandXPFree1, [this] { closeForm(); });
  b.onClick(Frame1, &leiame::Frame1_Click);
  auto* inner = new QVBoxLayout(Frame1);
  inner->addWidget(Text1);
  inner->addWidget(CommandXPFree1);
  Frame1->setGeometry(10, 10, 700, 500);

  // The five seconds run from the window's creation.
  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(5000);
  connect(Timer1, &ui::ClockTimer::timeout, this, &leiame::Timer1_Timer);
  Timer1->setEnabled(true);

  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void leiame::Form_Load() { limpatela(*this); }

void leiame::Form_Activate() {
  // A window is activated again whenever it regains the focus. By then arquivoanexo is empty, so a
  // second pass would close the form over the text being read.
  if (lido_) return;
  lido_ = true;
  Shared& s = shared();
  QFile arquivo(caminho(s.arquivoanexo));
  const bool existe = !s.arquivoanexo.isEmpty() && arquivo.open(QIODevice::ReadOnly);
  // Emptied whether or not the file opened, so the next leiame cannot show this name again.
  s.arquivoanexo.clear();
  if (!existe) {
    // Queued, so that the form closes from the event loop, after this activation handler has
    // returned.
    QMetaObject::invokeMethod(
        this, [this] { closeForm(); }, Qt::QueuedConnection);
    return;
  }
  Text1->setPlainText(texto(arquivo.readAll()));
  Text1->repaint();
}

void leiame::Timer1_Timer() {
  CommandXPFree1->setEnabled(true);
  // One tick is enough: the button stays enabled from here on.
  Timer1->stop();
}

void leiame::Frame1_Click() { Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2); }

}  // namespace common
