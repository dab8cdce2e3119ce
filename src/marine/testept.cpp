#include "marine/testept.h"

#include <QLabel>

#include "marine/folha_balsa.h"

namespace marine {

testept::testept() : ui::FormBase(QStringLiteral("testept")) {
  setWindowTitle(QStringLiteral("Teste de Pressão"));
  gr = montafolha(*this, Label1);
}

void testept::Form_Load() { mostraestrada(*Label1); }

}  // namespace marine
