#include "core/spash.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/startup_windows.h"

namespace core {

spash::spash() : ui::FormBase(QStringLiteral("spash")) {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("background: white;"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Aguarde Carregando......"), this);
  label->setStyleSheet(QStringLiteral("color: red; font-size: 24pt;"));
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  setFixedSize(420, 140);
  centre(*this);
}

}  // namespace core
