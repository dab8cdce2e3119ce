#include "secondline/respon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace secondline {

respon::respon() : ui::FormBase(QStringLiteral("respon")) {
  setWindowTitle(QStringLiteral("Responsáveis por Ordem de Serviço"));
  ui::FormBuilder b(*this);
  auto* gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* grade = new QGridLayout(gr);
  const std::pair<int, const char*> caixas[] = {{0, "Nº de Ordem de Serviço"}, {1, "Rast. Lotes"}};
  for (const auto& [i, legenda] : caixas) {
    grade->addWidget(new QLabel(QString::fromUtf8(legenda), gr), 0, i);
    QLineEdit* caixa = b.add(T, i, gr);
    grade->addWidget(caixa, 1, i);
  }
  T[1]->setMaxLength(10);
  for (int i = 0; i < 2; ++i) security::frameKeys(b, *this, T[i]);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gr);
  resize(460, 140);
}

void respon::Form_Load() {
  security::frameLoad(*this);
  T[0]->setText(common::shared().codigoselecionado);
  T[0]->setEnabled(false);
}

void respon::Form_Activate() { security::frameActivate(*this); }

void respon::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

}  // namespace secondline
