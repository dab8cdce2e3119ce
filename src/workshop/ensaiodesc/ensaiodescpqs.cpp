#include "workshop/ensaiodesc/ensaiodescpqs.h"

#include <QAction>
#include <QMenu>

#include "platform/ui/form_builder.h"
#include "registers/form_menus.h"

namespace workshop {

const TracosEnsaio& tracospqs() { return *tracosensaio(QStringLiteral("PQS")); }

ensaiodescpqs::ensaiodescpqs() : ensaiobase(tracospqs()) {
  imprimi->setText(QStringLiteral("&Imprimir com Titulo PQS"));
  // The prints by powder class follow the plain one; a separator stands
  // after the save and another after the prints.
  abc = registers::itemmenu(opcoes, "abc", "Imprimir com Titulo ABC");
  bc = registers::itemmenu(opcoes, "bc", "Imprimir com titulo BC");
  for (QAction* a : {abc, bc}) {
    opcoes->removeAction(a);
    opcoes->insertAction(fecha, a);
  }
  opcoes->insertSeparator(imprimi);
  opcoes->insertSeparator(fecha);
  ui::FormBuilder b(*this);
  b.onClick(abc, &ensaiodescpqs::abc_Click);
  b.onClick(bc, &ensaiodescpqs::bc_Click);
}

// The class goes to the template as a fixed text of its own.
void ensaiodescpqs::abc_Click() { imprime(QStringLiteral("tip ='ABC'")); }
void ensaiodescpqs::bc_Click() { imprime(QStringLiteral("tip ='BC'")); }

}  // namespace workshop
