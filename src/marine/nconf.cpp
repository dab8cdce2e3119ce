#include "marine/nconf.h"

#include <QLabel>

#include "marine/folha_balsa.h"

namespace marine {

Nconf::Nconf() : ui::FormBase(QStringLiteral("Nconf")) {
  setWindowTitle(QStringLiteral("Relatório de Não Conformidades"));
  gr = montafolha(*this, Label1);
}

void Nconf::Form_Load() { mostraestrada(*Label1); }

}  // namespace marine
