#include <QAction>
#include <QLineEdit>

#include "common/msgxp.h"
#include "platform/db/data_control.h"
#include "platform/ui/form_builder.h"
#include "secondline/ident.h"
#include "secondline/ident1.h"

namespace secondline {

void ident::ligarelatorios(ui::FormBuilder& b) { b.onClick(peca, &ident::pec1_click); }

void ident::imprime() {}

void ident::pec1_click() {
  if (T[0]->text().isEmpty()) return;
  if (dt[1]->recordset().count() == 0) {
    common::exibemensagem(QStringLiteral("O.S Não esta Salva"), 0, QString());
    return;
  }
  abretrocapecas(T[0]->text(), T[1]->text());
}

void ident::pecd_Click() {}

void ident::pntura_Click() {}

void ident::ns(short&, short&, short&, short&) {}

void ident::inspfinal_Click() {}

void ident::nconf_Click() {}

void ident::reponsa_Click() {}

void ident::i_Click() {}

void ident::tarvo_Click() {}

}  // namespace secondline
