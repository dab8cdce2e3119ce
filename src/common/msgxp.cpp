#include "common/msgxp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/dialog_forms.h"
#include "common/installation.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/office/program_hooks.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/widgets/number_box.h"

namespace common {
namespace {
QPointer<msgxp> onScreen;
constexpr QSize Tamanho(420, 190);

// A carriage return, alone or before a line feed, starts a line of its own.
QString emlinhas(QString texto) { return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'); }

void painel(const QString& texto) {
  ui::FormBase* inicio = ui::forms().loaded(QStringLiteral("inicio"));
  if (!inicio) return;
  if (auto* bar = inicio->findChild<ui::StatusBarPanels*>(QStringLiteral("StatusBar1"))) bar->setPanelText(1, texto);
}

// The screen a widget belongs to: the form it lies in (the frame of a form
// the main window holds belongs to that form); none for a message box, a
// menu or a dialog of the platform's.
ui::FormBase* teladowidget(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
      if (auto* f = qobject_cast<ui::FormBase*>(sub->widget())) return f;
    if (auto* f = qobject_cast<ui::FormBase*>(w)) return qobject_cast<msgxp*>(f) ? nullptr : f;
  }
  return nullptr;
}

// A message echoed in the status bar tells what the user was told over a
// screen, and stays while the user goes on there (correcting what it
// asked). It goes at the user's next command (a button pressed, a menu
// item or a shortcut chosen: its success leaves the bar clear, a refusal
// echoes its own message), or at the user's first action on another
// screen. One watch over the program's events keeps this for every road.
class VigiaDoEco : public QObject {
 public:
  using QObject::QObject;
  QPointer<ui::FormBase> tela;  // the screen the message was shown over
  bool ativo = false;

  bool eventFilter(QObject* o, QEvent* e) override {
    if (!ativo) return false;
    switch (e->type()) {
      case QEvent::Shortcut:
        apaga();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
      case QEvent::FocusIn: {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || caixa(w->window())) break;
        if (qobject_cast<QMenu*>(w->window())) {
          if (e->type() != QEvent::FocusIn) apaga();  // an item chosen
          break;
        }
        ui::FormBase* onde = teladowidget(w);
        // The focus the main window takes back as a box over one of its
        // forms closes is no action of the user's.
        if (e->type() == QEvent::FocusIn && onde && onde == ui::forms().loaded(QStringLiteral("inicio"))) break;
        if (onde && onde != tela.data()) {
          apaga();  // the user acts on another screen
        } else if (e->type() != QEvent::FocusIn && comando(w, e)) {
          apaga();
        }
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  // A box over the screen (a message, a question, a file or printer dialog):
  // what the user does in it belongs to the command that opened it.
  static bool caixa(QWidget* janela) {
    return qobject_cast<msgxp*>(janela) || (qobject_cast<QDialog*>(janela) && !qobject_cast<ui::FormBase*>(janela));
  }
  // A button pressed, by the mouse or by its keys, that runs a command.
  static bool comando(QWidget* w, QEvent* e) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || b->isCheckable() || !b->isEnabled()) return false;
    if (e->type() == QEvent::MouseButtonPress) return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
  }
  void apaga() {
    ativo = false;
    painel(QString());
  }
};

// The watch over the running application's events, made at the first echo.
VigiaDoEco* vigia() {
  static QPointer<VigiaDoEco> v;
  if (!v && QCoreApplication::instance()) {
    v = new VigiaDoEco(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(v);
  }
  return v.data();
}

void echo(const QString& texto) {
  painel(QStringLiteral("Atenção: ") + texto);
  if (VigiaDoEco* v = vigia()) {
    ui::FormBase* tela = teladowidget(QApplication::focusWidget());
    v->tela = tela ? tela : ui::forms().formatual();
    v->ativo = true;
  }
}

}  // namespace

void exibemensagem(const QString& texto, int icone, std::optional<QString> titulo) {
  const QString title = titulo.value_or(shared().titulomsg);
  ui::resumeNext([&] { echo(texto); });
  ui::resumeNext([&] { ui::dialogs().exibemensagem(texto, icone, title); });
}

void informa(const QString& texto) {
  ui::resumeNext([&] {
    painel(texto);
    if (VigiaDoEco* v = vigia()) v->ativo = false;
  });
}

bool confirma(const QString& pergunta, int icone) {
  return ui::dialogs().msgBox(pergunta, ui::vbYesNo | icone | ui::vbDefaultButton2, shared().titulomsg) == ui::vbYes;
}

msgxp::msgxp() : ui::FormBase(QStringLiteral("msgxp")) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setMessageBox(true);
  setWindowTitle(QString());
  setFixedSize(Tamanho);
  setAttribute(Qt::WA_DeleteOnClose);

  ui::FormBuilder b(*this);
  msg = b.add<QLabel>(QStringLiteral("msg"));
  msg->setAlignment(Qt::AlignCenter);
  msg->setAutoFillBackground(true);
  msg->setStyleSheet(QStringLiteral("background:#1f4e79; color:white; font-weight:bold; padding:6px;"));
  msg1 = b.add<QLabel>(QStringLiteral("msg1"));
  msg1->setAlignment(Qt::AlignCenter);
  msg1->setWordWrap(true);
  msg1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  cmdok = b.add<QPushButton>(QStringLiteral("cmdok"));
  cmdok->setText(QStringLiteral("&Ok"));
  cmdok->setAutoDefault(true);
  cmdok->setDefault(true);
  msg->setFocusPolicy(Qt::NoFocus);
  msg1->setFocusPolicy(Qt::NoFocus);
  b.onClick(cmdok, &msgxp::cmdok_Click);

  Timer2 = ui::clock().createTimer(this);
  Timer2->setInterval(12000);
  connect(Timer2, &ui::ClockTimer::timeout, this, &msgxp::Timer2_Timer);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  layout->addWidget(msg);
  layout->addWidget(msg1, 1);
  layout->addWidget(cmdok, 0, Qt::AlignHCenter);
  setStyleSheet(QStringLiteral("common--msgxp { border: 1px solid #1f4e79; }"));
}

void msgxp::Form_Activate() { Timer2->setEnabled(true); }

void msgxp::cmdok_Click() { closeForm(); }

void msgxp::Timer2_Timer() {
  Timer2->setEnabled(false);
  closeForm();
}

msgxp* msgxp::atual() { return onScreen.data(); }

void msgxp::ajustatitulo() {
  msg->ensurePolished();  // its bold face and padding come from its style sheet
  const QScreen* tela = QGuiApplication::primaryScreen();
  int largura = qMax(Tamanho.width(), msg->sizeHint().width());
  if (tela) largura = qMin(largura, tela->availableGeometry().width());
  setFixedSize(largura, Tamanho.height());
  if (tela) move(tela->availableGeometry().center() - rect().center());
}

void msgxp::mostra(const QString& texto, const QString& titulo) {
  if (onScreen) {  // a second message while one is up replaces its texts
    onScreen->msg->setText(titulo);
    onScreen->msg1->setText(emlinhas(texto));
    onScreen->ajustatitulo();
    return;
  }
  auto* box = new msgxp;
  box->msg->setText(titulo);
  box->msg1->setText(emlinhas(texto));
  box->cmdok->setVisible(true);
  box->ajustatitulo();
  onScreen = box;
  ui::dialogs().runModal(*box);
  if (onScreen == box) onScreen = nullptr;
}

bool escreveavisando(const QString& falha, const std::function<void()>& escrita) {
  try {
    escrita();
    return true;
  } catch (const std::exception& e) {
    exibemensagem(falha + platform::errorText(e));
    return false;
  }
}

void registerForms(ui::FormRegistry& registry) {
  ui::setProgramMessageBox([](const QString& text, const QString& title) { msgxp::mostra(text, title); });
  ui::setNumberBoxNotice([](const QString& text) { exibemensagem(text, ui::vbExclamation); });
  office::setProgramHooks({[] { return shared().titulomsg; },
                           [](const QString& text, const QString& title) { exibemensagem(text, ui::vbExclamation, title); },
                           &shared().erroword, editordedocumentos});
  registerDialogForms(registry);
}

}  // namespace common
