#include "common/msgxp.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/dialog_forms.h"
#include "common/installation.h"
#include "common/shared.h"
#include "platform/office/program_hooks.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/status_bar.h"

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

void echo(const QString& texto) { painel(QStringLiteral("Atenção: ") + texto); }

}  // namespace

void exibemensagem(const QString& texto, int icone, std::optional<QString> titulo) {
  const QString title = titulo.value_or(shared().titulomsg);
  ui::resumeNext([&] { echo(texto); });
  ui::resumeNext([&] { ui::dialogs().exibemensagem(texto, icone, title); });
}

void informa(const QString& texto) {
  ui::resumeNext([&] { painel(texto); });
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

void registerForms(ui::FormRegistry& registry) {
  ui::setProgramMessageBox([](const QString& text, const QString& title) { msgxp::mostra(text, title); });
  office::setProgramHooks({[] { return shared().titulomsg; },
                           [](const QString& text, const QString& title) { exibemensagem(text, ui::vbExclamation, title); },
                           &shared().erroword, editordedocumentos});
  registerDialogForms(registry);
}

}  // namespace common
