// The liferaft register of a ship: saves under the ship register's rights,
// the messages of a save, the deadline, and the double click that loads a
// liferaft and offers to delete it.

#include "marine/balsasemnavios.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/shared.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine_fixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "security/rights.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/two_stations.h"

namespace {

class Registro : public testmarine::Marinha {
 protected:
  FormHarness h;
  marine::Balsasemnavios* f = nullptr;
  int aurora = 0;

  void SetUp() override {
    Marinha::SetUp();
    marine::registerForms(ui::forms());
    aurora = navio(QStringLiteral("AURORA"));
    marine::estrada().numeronavio = aurora;
    common::shared().codigoselecionado = QStringLiteral("00001");
    direitos(true, true);
  }
  // The ship register's rights, which this form uses.
  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("Navios"), testsupport::Concessao().gravar(gravar).excluir(excluir));
  }
  marine::Balsasemnavios& abre() {
    f = static_cast<marine::Balsasemnavios*>(&h.open(QStringLiteral("Balsasemnavios")));
    return *f;
  }
  void digita(const char* serie, const char* classe, const char* modelo = "RFD") {
    f->Text6->setText(QString::fromUtf8(modelo));
    f->Text1->setText(QString::fromUtf8(serie));
    f->MaskedEdit1->setText(QString::fromUtf8(classe));
  }
  int balsas() { return conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]")); }
};

TEST_F(Registro, SavesAndSaysWhatStopsASave) {
  abre();
  EXPECT_TRUE(f->op[1]->isChecked());
  digita("S1", "07");
  f->Command1_Click();
  EXPECT_EQ(f->CON->recordset().count(), 1);
  EXPECT_EQ(acoes(testmarine::Balsas), QStringList{QStringLiteral("Cadastrou Balsa : S1, ")});

  // An empty model: nothing said, the focus to the model.
  digita("S2", "1", "");
  f->Command1_Click();
  EXPECT_EQ(balsas(), 1);
  // An unreadable class: the message, nothing written.
  digita("S2", ",");
  h.dialogs().expectMessage(QStringLiteral("Por Favor Digite uma Classe!!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(balsas(), 1);
  // Without the ship register's right to save.
  direitos(false, true);
  digita("S2", "1");
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command1_Click();
  EXPECT_EQ(balsas(), 1);
}

TEST_F(Registro, ADeadlineWithABadDateKeepsTheRaftAndWritesNoRow) {
  abre();
  f->Check1[0]->setChecked(true);
  f->Text7->setText(QStringLiteral("31/02/2027"));
  digita("S1", "1");
  h.dialogs().expectMessage(QStringLiteral("Digite uma Data Limite para Execução dos Serviços!!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(balsas(), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM balsas_fazer")), 0);
  f->Text7->setText(QStringLiteral("10/03/2027"));
  f->Command1_Click();
  f->Command1_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM balsas_fazer")), 2);
}

TEST_F(Registro, ADoubleClickLoadsTheRaftAndDeletesItOnlyOnYesWithTheRight) {
  balsa(aurora, QStringLiteral("S1"), QStringLiteral("7,5"));
  bnc5().execute(QStringLiteral("UPDATE [BALSAS DE CLIENTES] SET casulo = NULL"));
  abre();
  f->table1->setCurrentIndex(f->table1->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir esta Balsa?")).answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_EQ(f->Text1->text(), QStringLiteral("S1"));
  EXPECT_EQ(f->MaskedEdit1->text(), QStringLiteral("7,5"));
  EXPECT_TRUE(f->op[0]->isChecked());  // no container kind: "Valise"
  EXPECT_EQ(balsas(), 1);

  direitos(true, false);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir esta Balsa?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->table1_DblClick();
  EXPECT_EQ(balsas(), 1);

  direitos(true, true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir esta Balsa?")).answer(ui::vbYes);
  f->table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(balsas(), 0);
  EXPECT_EQ(f->CON->recordset().count(), 0);
  f->table1_DblClick();  // an empty list: nothing
}

// A liferaft loaded by a double click writes only what its user changed:
// another station's change to other fields, the client the ship register
// gave it among them, is kept without a question; the same field changed
// both ways is asked about, and No shows it as stored.
TEST_F(Registro, ASaveWritesOnlyWhatItsUserChangedOfTheRaftItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    return valor(QStringLiteral("SELECT [%1] FROM [BALSAS DE CLIENTES]").arg(QString::fromUtf8(nome))).toString();
  };
  balsa(aurora, QStringLiteral("S1"), QStringLiteral("7,5"));
  abre();
  f->table1->setCurrentIndex(f->table1->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir esta Balsa?")).answer(ui::vbNo);
  f->table1_DblClick();
  ASSERT_EQ(f->Text1->text(), QStringLiteral("S1"));

  outraestacao("UPDATE [BALSAS DE CLIENTES] SET cliente = '00009', capacidade = '20'");
  f->Text6->setText(QStringLiteral("RFX"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(balsas(), 1);
  EXPECT_EQ(coluna("modelo"), QStringLiteral("RFX"));
  EXPECT_EQ(coluna("capacidade"), QStringLiteral("20"));
  EXPECT_EQ(coluna("cliente"), QStringLiteral("00009"));

  outraestacao("UPDATE [BALSAS DE CLIENTES] SET marca = 'VIKING'");
  f->Text5->setText(QStringLiteral("RFD"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: marca."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("marca"), QStringLiteral("VIKING"));
  EXPECT_EQ(f->Text5->text(), QStringLiteral("VIKING"));
  EXPECT_EQ(f->Text3->text(), QStringLiteral("20"));
  EXPECT_EQ(f->Text6->text(), QStringLiteral("RFX"));
}

}  // namespace
