#include "secondline/ident.h"

#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/cylinder_record.h"
#include "secondline/ident1.h"
#include "security/form_frame.h"

namespace secondline {

ident::ident() : ui::FormBase(QStringLiteral("ident")) {
  setWindowTitle(QStringLiteral("Identificação de Extintor"));
  ui::FormBuilder b(*this);
  entradacilindro(b, *this, T, peca, table1);
  b.onLostFocus(T, &ident::T_LostFocus);
  b.onClick(peca, &ident::pec1_click);
  resize(560, 400);
}

void ident::Form_Load() { security::frameLoad(*this); }

void ident::Form_Activate() { security::frameActivate(*this); }

void ident::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void ident::T_LostFocus(int Index) {
  if (Index != 0) return;
  dt1 = cilindrosdaordem(common::bnc4(), T[0]->text());
  table1->setDataSource(dt1);
}

// The cylinder list held is not read again here.
void ident::pec1_click() {
  if (T[0]->text().isEmpty()) return;
  if (dt1.count() == 0) {
    common::exibemensagem(QStringLiteral("O.S Não esta Salva"), 0, QString());
    return;
  }
  abretrocapecas(T[0]->text(), T[1]->text());
}

}  // namespace secondline
