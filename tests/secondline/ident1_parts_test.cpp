// "Responsa&v." of "Lançar P1": the responsible persons open on the order in
// hand, even an empty one, with the valve section closed.

#include <QPushButton>

#include "ident1_panels_fixture.h"
#include "secondline/respon.h"

namespace {

using ident1teste::Ident1Test;

TEST_F(Ident1Test, TheResponsiblePersonsOpenOnTheOrderWithTheValvesClosed) {
  for (const QString& ordem : {QString(), ident1teste::kOrdem}) {
    SCOPED_TRACE(ordem.toStdString());
    ui::forms().unload(QStringLiteral("respon"));
    f->T[0]->setText(ordem);
    f->Command3D1_Click();
    auto* r = dynamic_cast<secondline::respon*>(ui::forms().loaded(QStringLiteral("respon")));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(s.codigoselecionado, ordem);
    EXPECT_EQ(r->T[0]->text(), ordem);
    for (int i : {14, 15, 16}) EXPECT_FALSE(r->T[i]->isEnabled()) << i;
    EXPECT_FALSE(r->salva->isEnabled());
    EXPECT_TRUE(r->T[1]->isEnabled());
  }
}

}  // namespace
