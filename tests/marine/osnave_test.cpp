// The ship service order screen: the client code padded, the ship looked
// up for the client, the header saved with "Pronto!" keeping its new
// number, the lines one per serial, a line deleted after two questions.

#include "marine/osnave.h"

#include <QLabel>
#include <QLineEdit>

#include "marine/forms.h"
#include "marine/osnavio_record.h"
#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/two_stations.h"

namespace {

// Drives the ship service order screen the way its user does: fills boxes, leaves them, clicks,
// and compares the boxes with the stored rows. Dialogs are scripted before the action that raises
// them, and verifyAllConsumed then proves they appeared. The harness opens the form that f points
// to, and the rights are global state that tests switch off and on. Changes by another station are
// made in SQL between loading and saving.
class Tela : public testmarine::Marinha {
 protected:
  FormHarness h;
  marine::osnave* f = nullptr;
  int aurora = 0;

  // The client and the ship are stored before the form opens. Form_Activate is called by hand, and
  // the rights are all granted again here because a test may have withdrawn some.
  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) { registers::declareSchema(s); });
    marine::registerForms(ui::forms());
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ARMADORA"));
    aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00007"));
    f = static_cast<marine::osnave*>(&h.open(QStringLiteral("osnave")));
    f->Form_Activate();
    security::direitos() = {true, true, true, true, true};
  }
  // Setting the text does not move the focus, so the lost focus handler, which pads codes and
  // looks records up, is called directly. Tests that need no lookup set the text alone.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
};

TEST_F(Tela, AHeaderSavedKeepsItsNewNumberAndItsLinesAreOnePerSerial) {
  // The gas box already holds CO2 before anything is loaded.
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("CO2"));
  sai(0, QStringLiteral("7"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00007"));
  EXPECT_EQ(f->lb->text(), QStringLiteral("ARMADORA"));
  sai(1, QString::number(aurora));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("AURORA"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  h.settle();
  // The save puts the new order's number into this box, and the lines below are then stored under
  // it.
  const QString numero = f->t[11]->text();
  EXPECT_FALSE(numero.isEmpty());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ordem servico navios] WHERE id = ?"), {numero.toInt()}), 1);

  // The first pass stores S1 with tara 10 and empties the boxes. The second types S1 again without
  // loading it, so the screen asks before writing over; after Yes there is still one line, now
  // with tara 12.
  for (const char* tara : {"10", "12"}) {
    f->t[9]->setText(QStringLiteral("S1"));
    f->t[13]->setText(QString::fromLatin1(tara));
    // The serial's line stored, not loaded: written over when asked.
    if (QLatin1String(tara) == QLatin1String("12")) h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    f->Command4_Click();
    EXPECT_TRUE(f->t[9]->text().isEmpty());
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ORDEM SERVICO NAVIOS DADOS]")), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT tara FROM [ORDEM SERVICO NAVIOS DADOS]")).toString(), QStringLiteral("12"));

  // The double click acts on the current row, so it has to be selected first. The row stays
  // current for the second attempt below.
  f->table2->setCurrentIndex(f->table2->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  // No to the second question keeps the line and loads it into the boxes, as the serial shows
  // next.
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->table2_DblClick();
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("S1"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->table2_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ORDEM SERVICO NAVIOS DADOS]")), 0);
  // One entry for two double clicks: the attempt answered with No leaves no audit record.
  EXPECT_EQ(acoes(QStringLiteral("Ordem Serviço de Navios")), QStringList{QStringLiteral("Excluiu : S1, ")});
}

TEST_F(Tela, AClientWithoutTheShipIsToldAndAnUnknownClientEmptiesTheBox) {
  sai(0, QStringLiteral("99"));
  // 99 belongs to no client, so the box is emptied instead of keeping a padded 00099.
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  sai(0, QStringLiteral("7"));
  h.dialogs().expectMessage(QStringLiteral("Este Cliente não Possui Navios"));
  sai(1, QStringLiteral("999"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->t[1]->text().isEmpty());
  // The client is valid but the ship box was just emptied, so the save stops at this message.
  h.dialogs().expectMessage(QStringLiteral("Escolha um Navio deste Cliente ou consulte!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // An empty ship box lists the client's ships to pick from.
  sai(1, QString());
  // Asserted because the next line takes the first row.
  ASSERT_EQ(f->dados->recordset().count(), 1);
  f->table1->setCurrentIndex(f->table1->model()->index(0, 0));
  // Picking a ship fills both its number and its name, the same result as typing the number and
  // leaving the box.
  f->table1_DblClick();
  EXPECT_EQ(f->t[1]->text(), QString::number(aurora));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("AURORA"));
}

TEST_F(Tela, SavesAndDeletesOnlyWithTheirRights) {
  sai(0, QStringLiteral("7"));
  sai(1, QString::number(aurora));
  // Withdrawn after a valid client and ship are in, so the missing right is the one thing left to
  // stop the save.
  security::direitos().podegravar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command1_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ordem servico navios]")), 0);
  security::direitos().podegravar = true;
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  // The refused save left the boxes filled, so the same click succeeds once the right is back.
  f->Command1_Click();
  security::direitos().podeexcluir = false;
  // The question comes before the check of the right: the user confirms first and is refused
  // afterwards, and the order stays.
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->excluir_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ordem servico navios]")), 1);
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  f->excluir_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ordem servico navios]")), 0);
}

// The order and the line the screen loaded write only what their user
// changed: another station's change to other fields is kept without a
// question; the same field changed both ways is asked about, and No shows
// it as stored.
TEST_F(Tela, SavesWriteOnlyWhatTheirUserChangedOfTheOrderAndLineLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  // Has no WHERE, so it relies on the table holding a single row, as it does throughout this test.
  const auto coluna = [&](const char* tabela, const char* nome) {
    return valor(QStringLiteral("SELECT [%1] FROM [%2]").arg(QString::fromUtf8(nome), QString::fromUtf8(tabela))).toString();
  };
  marine::CabecalhoOS c;
  c.cliente = QStringLiteral("00007");
  c.navio = QString::number(aurora);
  c.tipogas = QStringLiteral("CO2");
  c.capacidade = QStringLiteral("45.4 KG");
  // Stored through the record functions rather than the screen, so the screen has to load the
  // order and take its claim on it.
  const int n = marine::gravaosnavio(bnc5(), c).numero;
  marine::LinhaOS l;
  l.serie = QStringLiteral("S1");
  l.tara = QStringLiteral("10");
  marine::gravalinhaos(bnc5(), n, l);
  // Leaving the number box with a stored number loads that order.
  sai(11, QString::number(n));
  ASSERT_EQ(f->t[6]->text(), QStringLiteral("45.4 KG"));

  outraestacao("UPDATE [ordem servico navios] SET [tipo gas] = 'N2'");
  // The gas box still shows the CO2 that was loaded while N2 is stored. Saving every box would put
  // CO2 back; saving the changed capacity alone keeps N2.
  f->t[6]->setText(QStringLiteral("30 KG"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("ordem servico navios", "tipo gas"), QStringLiteral("N2"));
  EXPECT_EQ(coluna("ordem servico navios", "capacidade nominal"), QStringLiteral("30 KG"));

  outraestacao("UPDATE [ordem servico navios] SET [capacidade nominal] = '20 KG'");
  // Three values meet: 30 KG from the last save, 20 KG stored by the other station and 25 KG
  // typed. No keeps 20 KG in the table and shows it in the box.
  f->t[6]->setText(QStringLiteral("25 KG"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: Capacidade nominal."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("ordem servico navios", "capacidade nominal"), QStringLiteral("20 KG"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("20 KG"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("N2"));

  // A line loaded by a double click.
  const auto carregalinha = [&] {
    f->table2->setCurrentIndex(f->table2->model()->index(0, 0));
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
    f->table2_DblClick();
  };
  carregalinha();
  ASSERT_EQ(f->t[13]->text(), QStringLiteral("10"));
  // Runs after the line was loaded, so the boxes hold the old pressure when the remark is saved;
  // the stored 200 must survive.
  outraestacao("UPDATE [ORDEM SERVICO NAVIOS DADOS] SET pressao = '200'");
  f->t[12]->setText(QStringLiteral("OK"));
  f->Command4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("ORDEM SERVICO NAVIOS DADOS", "pressao"), QStringLiteral("200"));
  EXPECT_EQ(coluna("ORDEM SERVICO NAVIOS DADOS", "observacao"), QStringLiteral("OK"));

  // Loaded again because storing a line empties the boxes, and so that the claim includes the
  // pressure of 200.
  carregalinha();
  outraestacao("UPDATE [ORDEM SERVICO NAVIOS DADOS] SET tara = '11'");
  f->t[13]->setText(QStringLiteral("12"));
  // Loaded as 10, stored as 11 by the other station, typed as 12: the same field changed on both
  // sides, so the screen asks, and No brings back 11.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Tara."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("ORDEM SERVICO NAVIOS DADOS", "tara"), QStringLiteral("11"));
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("11"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("200"));
}

}  // namespace
