/*
 * Builds a frameless wait notice and ties its display to the lifetime of an AvisoEspera object.
 * The constructor gets the form from the registry, sets its text and shows it; the destructor
 * unloads it, which runs Form_Unload.
 */
#include "common/encerra.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"

namespace common {

Encerra::Encerra() : ui::FormBase(QStringLiteral("Encerra")) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(360, 110);
  ui::FormBuilder b(*this);
  auto* frame = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Label1 = b.add<QLabel>(QStringLiteral("Label1"), frame);
  Label1->setText(QStringLiteral("Aguarde... Encerrando..."));
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), frame);
  Label2->setAlignment(Qt::AlignCenter);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(Label1);
  inner->addWidget(Label2);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(frame);
  data1 = new db::DataControl(this);
  // rect().center() is half the window, so the two centres coincide: 959, 519 minus 179, 54 puts
  // it at 780, 465 on a free area of 1920 by 1040.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void Encerra::Form_Load() {
  // The service may be unset, and the label then stays empty.
  if (servicos().usuariologado) Label2->setText(servicos().usuariologado());
}

void Encerra::Form_Unload(int&) { barraprincipal(false); }

AvisoEspera::AvisoEspera(const QString& texto) {
  if (!ui::forms().has(QStringLiteral("Encerra"))) return;
  aviso_ = ui::forms().get(QStringLiteral("Encerra"));
  if (auto* l = aviso_->control<QLabel>(QStringLiteral("Label1"))) l->setText(texto);
  aviso_->show();
  // Paints at once, since the long task may not return to the event loop.
  aviso_->repaint();
}

AvisoEspera::~AvisoEspera() {
  if (aviso_) ui::forms().unload(QStringLiteral("Encerra"));
}

}  // namespace common
