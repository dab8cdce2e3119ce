// The Sintegra screen: its entries on opening, the date boxes and the
// default name, "Gerar Arquivo" and what it tells, the series the purchase
// notes leave, the panel of doubtful CNPJs with its print, the copy to a
// folder and the outside programs.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/installation.h"
#include "core/startup_state.h"
#include "fiscal/sintegra/Gerador.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sintegra_fixture.h"
#include "support/form_harness.h"

namespace {

// The tests work the form as a user would, through its boxes and button handlers, with dialogs,
// printer, programs and clock replaced by those of the harness. A message or folder the form will
// ask for is announced before the click that brings it up. SetUp prepares the data folder and the
// clock and then opens the form, and the generated file is read back with the helpers of the base
// fixture. The period is filled in by each test that generates, since the form opens with empty
// dates.
const QString Pronto = QStringLiteral("Pronto!\rAntes de Enviar o Arquivo utilize o programa de Validação");

// Keeps the harness and the open form together for each test, on top of the tables and rows of the
// base fixture.
class SintegraScreen : public sintegratest::SintegraFixture {
 protected:
  FormHarness h;
  fiscal::Gerador* f = nullptr;

  void SetUp() override {
    SintegraFixture::SetUp();
    core::startup().pastadados = h.dataFolder();
    // The screen writes below the data folder and not in pasta, so the reading helpers are sent
    // there.
    arquivos = fiscal::pastasintegra(h.dataFolder());
    // Set before the form is built, because the default file name comes from the current month: 2
    // May 2024 gives RECE0524.TXT.
    h.clock().setNow(QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
    f = new fiscal::Gerador;
    h.open(f);
  }

  // Sets the texts directly, without moving the focus, and so gives the name itself instead of
  // counting on the final date to do it.
  void periodo() {
    f->t[0]->setText(QStringLiteral("01/03/2024"));
    f->t[1]->setText(QStringLiteral("31/03/2024"));
    f->arquivo->setText(QStringLiteral("RECE0324.TXT"));
  }
};

TEST_F(SintegraScreen, OpensWithItsEntriesChosenAndTodaysName) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Gerar Arquivo Sintegra"));
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("01-Nota Fiscal, modelo 1"));
  EXPECT_EQ(f->Combo2->count(), 10);
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("01 - Normal"));
  EXPECT_EQ(f->Combo1->count(), 5);
  EXPECT_EQ(f->Combo3->currentText(), QStringLiteral("3 - Convênio ICMS 76/03"));
  EXPECT_FALSE(f->Combo3->isEditable());
  EXPECT_TRUE(f->Combo1->isEditable());
  EXPECT_EQ(f->serie->currentText(), QStringLiteral("000"));
  EXPECT_EQ(f->serie->itemText(8), QStringLiteral("008"));
  EXPECT_TRUE(f->op1[2]->isChecked());
  EXPECT_FALSE(f->NOTASSE->isChecked());
  EXPECT_FALSE(f->Check1->isChecked());
  EXPECT_EQ(f->arquivo->text(), QStringLiteral("RECE0524.TXT"));
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_FALSE(f->Panel3D1->isVisible());
}

// Only the final date renames the file. Leaving the first with a day of February 2023 keeps
// RECE0524.TXT; leaving the second with 15/03/2024 gives RECE0324.TXT, even over a name typed by
// hand.
TEST_F(SintegraScreen, EnterMovesOnAndLeavingTheFinalDateRenamesTheFile) {
  h.type(QStringLiteral("t(0)"), QStringLiteral("01/02/2023"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->arquivo->text(), QStringLiteral("RECE0524.TXT"));
  f->arquivo->setText(QStringLiteral("MEU.TXT"));
  h.type(QStringLiteral("t(1)"), QStringLiteral("15/03/2024"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("Combo2"));
  EXPECT_EQ(f->arquivo->text(), QStringLiteral("RECE0324.TXT"));

  // A name typed again, to show that a refused date empties the box but does not touch the name.
  f->arquivo->setText(QStringLiteral("MEU.TXT"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  f->t[1]->clear();
  h.type(QStringLiteral("t(1)"), QStringLiteral("99/99/9999"));
  h.leave();
  EXPECT_TRUE(f->t[1]->text().isEmpty());
  EXPECT_EQ(f->arquivo->text(), QStringLiteral("MEU.TXT"));
}

TEST_F(SintegraScreen, GerarArquivoSaysProntoAndShowsTheListWhichPrints) {
  // The last check digit is wrong, 62 for 61. The file is still finished with its record 90, and
  // the client goes to the list.
  cliente(QStringLiteral("00003"), QStringLiteral("CNPJ ERRADO"), QStringLiteral("11.444.777/0001-62"), QStringLiteral("1"),
          QStringLiteral("SP"));
  Nota n;
  n.cliente = QStringLiteral("00003");
  nota(n);
  periodo();
  h.dialogs().expectMessage(Pronto);
  f->Command1_Click();
  EXPECT_EQ(tipos(linhas()), (QStringList{"10", "11", "50", "90"}));
  ASSERT_EQ(f->lista1->count(), 1);
  EXPECT_TRUE(f->Panel3D1->isVisible());

  f->Command5_Click();
  ASSERT_EQ(h.shell().printed().size(), 1);
  EXPECT_EQ(h.shell().printed()[0].lines,
            (QStringList{"", "Relatório de Cnpjs Invalidos", "", "Nota F-00003 - CNPJ ERRADO", "", ""}));
  // A failed print must be told to the user, not passed over.
  h.shell().setPrintResult(false);
  h.dialogs().expectMessage(QStringLiteral("Não foi possível imprimir a lista. Verifique a impressora."));
  f->Command5_Click();

  // Closing the panel hides it and leaves the list filled.
  f->Command6_Click();
  EXPECT_FALSE(f->Panel3D1->isVisible());
  EXPECT_EQ(f->lista1->count(), 1);
}

TEST_F(SintegraScreen, ARefusedPurchaseNoteSaysSoAndNeverPronto) {
  fornecedor(QStringLiteral("00010"), QStringLiteral("SEM IE"), QStringLiteral("11.444.777/0001-61"), QString(),
             QStringLiteral("SP"));
  nota({});
  compra({});
  periodo();
  // Ticks the purchases in; without it the note would not be looked at and the run would end well.
  f->Check1->setChecked(true);
  h.dialogs().expectMessage(
      QStringLiteral("Impossivel Gerar o Arquivo!! O Fornecedor SEM IE Esta Sem a Inscrição Estadual Preenchida!"));
  f->Command1_Click();
  EXPECT_FALSE(h.dialogs().messages().contains(Pronto));
  EXPECT_FALSE(tipos(linhas()).contains(QStringLiteral("90")));
}

// Two runs on the same open form, to tell what carries over: the series taken from the purchase
// does, the counts of purchase records do not.
TEST_F(SintegraScreen, ASecondRunTakesThePurchaseSeriesAndCountsNoPurchaseRecords) {
  fornecedor(QStringLiteral("00010"), QStringLiteral("FORNECEDOR"), QStringLiteral("11.444.777/0001-61"), QStringLiteral("123"),
             QStringLiteral("SP"));
  nota({});
  Compra c;
  c.serie = QStringLiteral("002");
  c.ipi = QStringLiteral("5");
  c.retido = QStringLiteral("5");
  compra(c);
  periodo();
  f->Check1->setChecked(true);
  h.dialogs().expectMessage(Pronto);
  f->Command1_Click();
  EXPECT_EQ(tipos(linhas()), (QStringList{"10", "11", "50", "50", "51", "53", "90"}));
  EXPECT_EQ(f->serie->currentText(), QStringLiteral("002"));

  f->Check1->setChecked(false);
  h.dialogs().expectMessage(Pronto);
  f->Command1_Click();
  const QStringList l = linhas();
  EXPECT_EQ(tipos(l), (QStringList{"10", "11", "50", "90"}));
  // The sale now has the series 002 left in the box by the first run, where a newly opened form
  // offers 000.
  EXPECT_EQ(campo(l[2], 43, 3), QStringLiteral("002"));
  // Three counters of record 90: one record 50, and zero for 51 and 53 although the first run
  // wrote one of each.
  EXPECT_EQ(campo(l[3], 31, 30), QStringLiteral("500000000151000000005300000000"));
}

TEST_F(SintegraScreen, TheValidatorAndTedStartOnlyWhenPresentWithNoArguments) {
  // No program is set at the first click, and at the second the path names a file that does not
  // exist. Both must pass in silence.
  f->Command3_Click();
  common::instalacao().validadorsintegra = QDir(h.dataFolder()).filePath(QStringLiteral("sinteg4/sinteg4.exe"));
  f->Command3_Click();
  EXPECT_TRUE(h.shell().programs().isEmpty());
  EXPECT_TRUE(h.dialogs().shown().isEmpty());

  QDir(h.dataFolder()).mkpath(QStringLiteral("sinteg4"));
  QFile programa(common::instalacao().validadorsintegra);
  // An empty file is enough: the harness records the start instead of running anything.
  ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
  programa.close();
  f->Command3_Click();
  common::instalacao().transmissorsintegra = common::instalacao().validadorsintegra;
  // The start is made to fail. The attempt is still recorded, which makes two programs below, and
  // no message is shown.
  h.shell().setStartResult(false);
  f->Command4_Click();
  ASSERT_EQ(h.shell().programs().size(), 2);
  EXPECT_EQ(h.shell().programs()[0].path, common::instalacao().validadorsintegra);
  EXPECT_TRUE(h.shell().programs()[0].args.isEmpty());
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(SintegraScreen, TheCopyGoesToTheFolderPickedAndAFailureIsTold) {
  // With no file generated yet the form says so and does not ask for a folder.
  periodo();
  h.dialogs().expectMessage(QStringLiteral("não há Arquivos para exportar"));
  f->Command2_Click();

  nota({});
  h.dialogs().expectMessage(Pronto);
  f->Command1_Click();
  QTemporaryDir destino;
  // The success message quotes this number, so it has to be set before the copy.
  common::instalacao().telefonesuporte = QStringLiteral("(19) 3000-0000");
  h.dialogs().expectFolder().answer(destino.path());
  h.dialogs().expectMessage(
      QStringLiteral("Seu Arquivo Foi Copiado Com Sucesso!\rNo Caso de Dúvidas Contate Quilmar Tel..: (19) 3000-0000!"));
  f->Command2_Click();
  const QString copia = QDir(destino.path()).filePath(QStringLiteral("RECE0324.TXT"));
  QFile c(copia);
  ASSERT_TRUE(c.open(QIODevice::ReadOnly));
  EXPECT_EQ(c.readAll(), bytes());

  // A folder that does not exist makes the copy fail. Just the opening of the message is compared,
  // since the rest depends on the error.
  h.dialogs().expectFolder().answer(QDir(destino.path()).filePath(QStringLiteral("nao/existe")));
  h.dialogs().expectMessage(QStringLiteral("Ocorreu o erro.: "), ui::ScriptedDialogs::Contains);
  f->Command2_Click();

  // Cancelling the folder copies nothing and says nothing.
  h.dialogs().expectFolder().answer(QString());
  f->Command2_Click();
}

}  // namespace
