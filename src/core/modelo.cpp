/*
 * Shows a splash window while the main form loads behind it, then hands over to the login form.
 * Form_Load fetches the main form, Form_Activate starts the timer, and either the third tick or
 * the loss of activation leads to openLogin. The flag loginShown_ joins these two ways out, so the
 * later one does nothing.
 */
#include "core/modelo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/issuing_company.h"
#include "core/startup_windows.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"

namespace core {
namespace {

// Null when the main form is not loaded or has no such toolbar; callers must test for it.
QToolBar* mainToolbar() {
  ui::FormBase* inicio = ui::forms().loaded(QStringLiteral("inicio"));
  return inicio ? inicio->findChild<QToolBar*>(QStringLiteral("Toolbar1")) : nullptr;
}

}  // namespace

modelo::modelo() : ui::FormBase(QStringLiteral("modelo")) {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("background: white;"));
  auto* layout = new QVBoxLayout(this);
  l1 = new QLabel(this);
  l1->setObjectName(QStringLiteral("l1"));
  l1->setAlignment(Qt::AlignCenter);
  l1->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
  Label3 = new QLabel(QStringLiteral("Novos Itens Encontrados Aguarde Preparando!!\""), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setWordWrap(true);
  Label3->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16pt; color: white; background: #1f4e79; padding: 12px;"));
  layout->addWidget(l1);
  layout->addWidget(Label3, 1);
  setFixedSize(560, 220);
  centre(*this);
  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &ui::ClockTimer::timeout, this, &modelo::Timer1_Timer);
}

void modelo::Form_Load() {
  // Loading goes on after a failure; a lost network ends the program.
  ui::ResumeNext err;
  err([&] {
    l1->setText(common::empresa().nomeempresa);
    // The main window comes up behind this one, which stays in front.
    if (ui::forms().has(QStringLiteral("inicio"))) ui::forms().get(QStringLiteral("inicio"));
  });
  // The guarded block has kept the error instead of throwing it. 3043 ends the program with exit
  // code 1, 91 is only reported, and other numbers pass without a message.
  if (err.number() == 3043) {
    ui::dialogs().msgBox(
        QStringLiteral(" Erro de Acesso á rede verifique seus cabos de rede, placas de rede, Switch ou hub antes "
                       "de ligar para o suporte") +
            QStringLiteral("Erro: %1 - %2").arg(err.number()).arg(err.description()),
        ui::vbExclamation, QStringLiteral("Atenção"));
    ui::shell().endProgram(1);
  }
  if (err.number() == 91)
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2").arg(err.number()).arg(err.description()), ui::vbExclamation,
                         QStringLiteral("Atenção"));
}

void modelo::Form_Activate() {
  if (QToolBar* bar = mainToolbar()) bar->hide();
  Timer1->start();
}

void modelo::Form_Deactivate() {
  // Losing activation before the time is up opens the login at once.
  if (!loginShown_) openLogin();
}

void modelo::Timer1_Timer() {
  // At 1000 ms a tick, counts 1 and 2 return here and the third goes on.
  if (++ticks_ < 3) return;
  ticks_ = 0;
  Timer1->stop();
  openLogin();
}

// The login follows whichever way this window goes, exactly once.
void modelo::openLogin() {
  if (loginShown_) return;
  // Set before the login is shown, because showing it can deactivate this window and bring
  // Form_Deactivate back here.
  loginShown_ = true;
  Timer1->stop();
  QGuiApplication::restoreOverrideCursor();
  if (ui::forms().has(QStringLiteral("senhas"))) ui::forms().show(QStringLiteral("senhas"));
  closeForm();
}

}  // namespace core
