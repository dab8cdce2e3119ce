#include "secondline/respon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
  auto* valvulas = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  valvulas->setTitle(QStringLiteral("Responsável Válvulas"));
  auto* lv = new QGridLayout(valvulas);
  const std::pair<int, const char*> responsaveis[] = {
      {14, "Formação de Lotes"}, {15, "Manutenção de Valv."}, {16, "Teste de Válvulas"}};
  for (const auto& [i, legenda] : responsaveis) {
    lv->addWidget(new QLabel(QString::fromUtf8(legenda), valvulas), 0, i - 14);
    QLineEdit* caixa = b.add(T, i, valvulas);
    caixa->setMaxLength(10);
    lv->addWidget(caixa, 1, i - 14);
    security::frameKeys(b, *this, caixa);
  }
  salva = b.add<QPushButton>(QStringLiteral("salva"), valvulas);
  salva->setText(QStringLiteral("&Salvar"));
  lv->addWidget(salva, 1, 3);
  grade->addWidget(valvulas, 2, 0, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gr);
  resize(520, 220);
}

void respon::Form_Load() {
  security::frameLoad(*this);
  T[0]->setText(common::shared().codigoselecionado);
  T[0]->setEnabled(false);
}

void respon::Form_Activate() { security::frameActivate(*this); }

void respon::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

}  // namespace secondline
