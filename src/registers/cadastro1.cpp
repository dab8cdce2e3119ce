#include "registers/cadastro1.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"

namespace registers {

cadastro1::cadastro1() : ui::FormBase(QStringLiteral("cadastro1")) {
  setWindowTitle(QStringLiteral("Cadastro de Postos"));
  ui::FormBuilder b(*this);
  QLineEdit* cidade = b.add(t, 6);
  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"));
  CommandXPFree7->setText(QStringLiteral("..."));
  QLineEdit* codigo = b.add(t, 15);
  b.onClick(CommandXPFree7, &cadastro1::CommandXPFree7_Click);

  auto* linha = new QHBoxLayout;
  linha->addWidget(cidade, 1);
  linha->addWidget(CommandXPFree7);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Cidade"), linha);
  layout->addRow(QStringLiteral("Codigo"), codigo);
  resize(420, 120);
}

void cadastro1::CommandXPFree7_Click() { ui::forms().show(QStringLiteral("municipios"), ui::ShowMode::Modal); }

}  // namespace registers
