/*
 * Turns a list of boxes into numbers in list order, so the caller gets one value per box at the
 * same position, or nothing at all.
 */
#include "marine/egpan/egpan_boxes.h"

#include <QLineEdit>

#include "common/msgxp.h"
#include "marine/servbalsas_record.h"

namespace marine {

std::optional<std::vector<double>> lecaixas(const QList<QLineEdit*>& caixas) {
  std::vector<double> valores;
  for (QLineEdit* c : caixas) {
    const std::optional<double> v = numeroverso(c->text());
    if (!v) {
      common::exibemensagem(QStringLiteral("Número inválido: %1").arg(c->text()), 48);
      c->setFocus();
      return std::nullopt;
    }
    valores.push_back(*v);
  }
  return valores;
}

}  // namespace marine
