// The road of a new installation: the product register refuses every code
// until a stock group exists, and the stock groups register makes the
// group a product's code opens with.

#include <QLineEdit>

#include "products_fixture.h"
#include "purchasing/forms.h"
#include "purchasing/nivel/nivel.h"
#include "purchasing/procedures.h"

namespace {

class PrimeiroNivel : public testprodutos::Produtos {
 protected:
  void SetUp() override {
    Produtos::SetUp();
    // A new installation has no stock group yet.
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM [NIVEIS DE MATERIAIS]"));
    purchasing::registerForms(ui::forms());
    purchasing::registerProcedures(db::procedures());
    testsupport::concede(QStringLiteral("nivel"));
  }
};

TEST_F(PrimeiroNivel, AProductSavesOnceTheGroupItsCodeOpensWithIsRegistered) {
  abre();
  struct Caso {
    const char* codigo;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"00001",
                             "Impossivel salvar Nivel não cadastrado! O código do produto tem 5 caracteres e começa "
                             "pelos 2 de um nível cadastrado em Niveis de Estoque: cadastre o nível \"00\" ou use um "
                             "já cadastrado.\rOnde fica: menu Arquivos > Estoque > Niveis de Estoque"},
                        Caso{"2001",
                             "Impossivel salvar Código Incorreto! O código do produto tem 5 caracteres e começa pelos "
                             "2 de um nível cadastrado em Niveis de Estoque, que não formam um número maior que zero "
                             "(como 00001, 0A001 ou EX001).\rOnde fica: menu Arquivos > Estoque > Niveis de Estoque"}}) {
    SCOPED_TRACE(c.codigo);
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->salva_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }

  // The stock groups register makes the group "00", as a user types it.
  h.open(QStringLiteral("nivel"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("00"));
  h.pressEnter();
  h.type(QStringLiteral("t(1)"), QStringLiteral("produtos gerais"));
  h.leave();
  h.click(QStringLiteral("Command1"));
  EXPECT_EQ(valor("BNC1", QStringLiteral("SELECT [DESCRIMINAÇÃO] FROM [NIVEIS DE MATERIAIS] WHERE NIVEL = '00'")).toString(),
            QStringLiteral("PRODUTOS GERAIS"));

  // Back in the product register, the code that opens with it saves.
  security::carregapermissoes(QStringLiteral("materiais"));
  f->t[0]->setText(QStringLiteral("00001"));
  f->t[1]->setText(QStringLiteral("GATILHO"));
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna(QStringLiteral("00001"), QStringLiteral("NIVEL")).toString(), QStringLiteral("00"));
  EXPECT_EQ(coluna(QStringLiteral("00001"), QStringLiteral("PRODUTO E PECAS")).toString(), QStringLiteral("GATILHO"));

  // Saved again, the product the first save stored is no new row made
  // meanwhile: the save asks nothing.
  f->t[1]->setText(QStringLiteral("GATILHO LATAO"));
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna(QStringLiteral("00001"), QStringLiteral("PRODUTO E PECAS")).toString(), QStringLiteral("GATILHO LATAO"));
}

}  // namespace
