// "Lançar P1": the test-result boxes.

#include <QPushButton>

#include "common/numbers.h"
#include "platform/ui/widgets/masked_edit.h"
#include "secondline/ident1/ident1.h"
#include "secondline/p1_teste_record.h"

namespace secondline {

// Leaving "Exp. Perm" judges the hydrostatic test: the deformation goes
// into "%" and a failed test opens the batch's final inspection, a passed
// one the cylinder's non-conformities.
void ident1::m_LostFocus(int Index) {
  if (Index != 8) return;
  if (M[7]->text().isEmpty()) M[7]->setText(QStringLiteral("0"));
  if (M[8]->text().isEmpty()) M[8]->setText(QStringLiteral("0"));
  M[9]->setText(QString());
  // A box that holds no number judges nothing.
  const std::optional<double> total = common::numeroptbr(M[7]->text());
  const std::optional<double> permanente = common::numeroptbr(M[8]->text());
  if (!total || !permanente) return;
  const std::optional<double> percentual = percentualdeformacao(*total, *permanente);
  if (!percentual) return;
  M[9]->setText(common::textoptbr(*percentual));
  const std::optional<double> lido = common::numeroptbr(M[9]->text());
  if (lido && *lido > kLimiteDeformacao) {
    reprov_Click();
    reprovadodeformacao = true;
    if (ok->isVisible()) ok->setFocus();
  } else {
    reprovadodeformacao = false;
    aprov_Click();
    T[10]->setFocus();
  }
}

}  // namespace secondline
