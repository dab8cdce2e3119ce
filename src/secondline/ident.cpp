/*
 * Sets up the batch entry form from shared building steps and passes its load, activation and
 * closing query to the security frame. The batch handlers have empty bodies here, so calling them
 * changes nothing.
 */
#include "secondline/ident.h"

#include <QLineEdit>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/ident1.h"
#include "security/form_frame.h"

namespace secondline {

ident::ident() : ui::FormBase(QStringLiteral("ident")) {
  setWindowTitle(QStringLiteral("Identificação de Extintor"));
  for (db::DataControl*& d : dt) {
    d = new db::DataControl(this);
    d->setConnectionKey(common::chave::BNC4);
  }
  ui::FormBuilder b(*this);
  // T, peca and table1 are handed over before T_LostFocus is connected, since the handler is
  // attached to the boxes of T.
  entradacilindro(b, *this, T, peca, table1);
  b.onLostFocus(T, &ident::T_LostFocus);
  ligagravacao(b);
  ligarelatorios(b);
  resize(560, 400);
}

void ident::Form_Load() { security::frameLoad(*this); }

void ident::Form_Activate() { security::frameActivate(*this); }

void ident::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void ident::Form_Unload(int&) {}

void ident::NEORD_CLICK() {}

void ident::LOCALIZAOS() {}

void ident::Command1_Click() {}

void ident::sai_Click() {}

}  // namespace secondline
