// The REDF form: the file named at its opening, the notes listed with the
// warnings in their order, "Selecionar Todas", the question on a client
// with incomplete data handing its code to the client register, and the
// folder opened through the shell at the end of a run.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "fiscal/redf/arqredf.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "redf_fixture.h"
#include "support/form_harness.h"

namespace {

using testredf::em;

// The list test expects this notice before the one on missing clients, whatever order the notes
// come in.
const QString AvisoCnpj =
    QStringLiteral("Existe Notas fiscais com o Cnpj de cliente invalido, Por favor verifique antes de Criar o arquivo!");
const QString AvisoCadastro =
    QStringLiteral("Existe Notas fiscais cujo cliente não esta mais cadastrado, Por favor verifique antes de Criar o arquivo!");

// The client register as the REDF form reaches it: by name, with the code
// in codigoselecionado.
class RegistroStub : public ui::FormBase {
 public:
  RegistroStub() : ui::FormBase(QStringLiteral("cadastro")) {}
  void Form_Activate() override { recebido = common::shared().codigoselecionado; }
  // Static because the form registry creates the form and the test holds no pointer to it. The
  // value outlives the form, so a test clears it before the run it wants to observe.
  static inline QString recebido;
};

// Runs the form itself through the harness, with client 00045 already registered. Opening is left
// to each test, since rows and installation lists have to be in place first.
class RedfForm : public testredf::RedfBase {
 protected:
  void SetUp() override {
    RedfBase::SetUp();
    // The form writes under the harness's data folder and not under pasta, so bytes and linhas of
    // the base would look in the wrong place. The tests here open the file by its full path.
    core::startup().pastadados = h.dataFolder();
    common::empresa().cnpjpadrao = QStringLiteral("11.111.111/0001-11");
    // This moment gives the name redf24032010143005.TXT, the value of testredf::Arquivo. It has to
    // be set before abre, because the form names its file as it opens.
    h.clock().setNow(QDateTime(QDate(2010, 3, 24), QTime(14, 30, 5)));
    cliente(QStringLiteral("00045"));
  }
  void abre() {
    f = new fiscal::arqredf;
    h.open(f);
  }
  void periodo() {
    f->t[0]->setText(QStringLiteral("01/03/2010"));
    f->t[1]->setText(QStringLiteral("31/03/2010"));
  }

  FormHarness h;
  fiscal::arqredf* f = nullptr;
};

TEST_F(RedfForm, OpensWithTheFileNamedByTheMomentAndTheInstallationLists) {
  // Both lists are set before abre because the form takes them up when it opens. The expectations
  // further down want the first entry of each to be the current one.
  common::instalacao().versoesredf = {QStringLiteral("2.0"), QStringLiteral("1.0")};
  common::instalacao().motivosredf = {QStringLiteral("N - Normal"), QStringLiteral("S - Substituição")};
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Criar Arquivos REDF Notas fiscais Mod 1"));
  EXPECT_EQ(f->Label4->text(), testredf::Arquivo);
  EXPECT_EQ(f->arquivo(), testredf::Arquivo);
  EXPECT_TRUE(f->Label6->text().endsWith(QStringLiteral("redf/")));
  EXPECT_TRUE(QDir(h.dataFolder()).exists(QStringLiteral("redf")));
  EXPECT_TRUE(f->Option1[1]->isChecked());
  EXPECT_TRUE(f->Option2[0]->isChecked());
  EXPECT_EQ(f->List1->currentRow(), 0);
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("N - Normal"));
  EXPECT_EQ(f->separador, QStringLiteral("|"));
}

TEST_F(RedfForm, SelecionarListsTheNotesAndWarnsOfTheCnpjFirst) {
  cliente(QStringLiteral("00047"), QStringLiteral("CNPJ ERRADO"));
  // The valid number ends in 61, so 62 fails on its check digits. It is written by SQL because
  // cliente gives its clients the valid one.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = ? WHERE [CODIGO DO CLIENTE] = ?"),
                {"11.444.777/0001-62", "00047"});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000123"), em(2, 3));
  // This note names client 00099, who has no register row, and is the reason for the second
  // warning.
  notaorfa(QStringLiteral("NOTAS"), QStringLiteral("000124"), em(3, 3));
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000125"), em(4, 3), {{"CODIGO DO CLIENTE", "00047"}});
  abre();
  // The list is still empty at this point, so ticking the box brings a message and marks nothing.
  // The box is cleared again so that the notes are later loaded with it unticked.
  h.dialogs().expectMessage(QStringLiteral("Não Existe Notas Na lista Abaixo!"));
  f->Check1->setChecked(true);
  f->Check1_Click();
  f->Check1->setChecked(false);

  periodo();
  // The note with the missing client, 000124, comes before the one with the wrong CNPJ, 000125,
  // yet the CNPJ warning is expected first: the order belongs to the warnings and not to the
  // notes.
  h.dialogs().expectMessage(AvisoCnpj);
  h.dialogs().expectMessage(AvisoCadastro);
  h.click(QStringLiteral("CommandXPFree2"));
  ASSERT_EQ(f->List3->count(), 3);
  // The line is built from number, CPOF, nature, client code and client name, joined by hyphens.
  // The two notes that caused the warnings are listed as well, hence the count of 3.
  EXPECT_EQ(f->List3->item(0)->text(), QStringLiteral("000123-5102-VENDA-00045-JOSÉ DA SILVA"));
  EXPECT_EQ(f->List3->selectedItems().size(), 0);

  // Ticking marks every line; clearing the box leaves them marked.
  f->Check1->setChecked(true);
  f->Check1_Click();
  EXPECT_EQ(f->List3->selectedItems().size(), 3);
  f->Check1->setChecked(false);
  f->Check1_Click();
  EXPECT_EQ(f->List3->selectedItems().size(), 3);
  EXPECT_EQ(f->List3->currentRow(), 0);
}

TEST_F(RedfForm, AClientWithoutDistrictIsOfferedInTheClientRegister) {
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET bairro = NULL WHERE [CODIGO DO CLIENTE] = ?"), {"00045"});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000123"), em(2, 3));
  // The stub has to be registered under this name before the run, since the form finds the client
  // register by name once the question is answered with yes.
  ui::forms().registerForm(QStringLiteral("cadastro"), [] { return std::make_unique<RegistroStub>(); });
  RegistroStub::recebido.clear();
  abre();
  periodo();
  f->Check1->setChecked(true);
  h.dialogs()
      .expectQuestion(QStringLiteral("Existem dados do cliente : 00045 JOSÉ DA SILVA Que não estão digitados corretamente! "
                                     "Isso impossibilitará gerar o arquivo Redf Deseja Digitar estes dados agora?"))
      .answer(ui::vbYes);
  f->CommandXPFree1_Click();
  // recebido is filled in Form_Activate of the stub, so the check waits until the harness has
  // settled.
  h.settle();
  EXPECT_EQ(RegistroStub::recebido, QStringLiteral("00045"));
  // The file keeps record 10 alone, without a trailer.
  QFile arquivo(QDir(h.dataFolder()).filePath(QStringLiteral("redf/") + testredf::Arquivo));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  // The company number is cnpjpadrao from SetUp without its punctuation, and the dates are those
  // typed by periodo.
  EXPECT_EQ(arquivo.readAll(), QByteArray("10||11111111000111|01/03/2010|31/03/2010\r\n"));
}

TEST_F(RedfForm, AFinishedRunOffersTheFolderAndAMarkedLineIsTakenByItsRow) {
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000123"), em(2, 3));
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000124"), em(3, 3));
  abre();
  periodo();
  f->CommandXPFree2_Click();
  ASSERT_EQ(f->List3->count(), 2);
  // Two notes are listed but none is marked and Selecionar Todas is not ticked, so the run stops
  // at this message.
  h.dialogs().expectMessage(QStringLiteral("Selecione pelo menos uma nota no quadro acima!"));
  f->CommandXPFree1_Click();

  // Marking the second line must bring note 000124 into the file. Had the run taken the first row
  // instead, record 20 would carry 000123.
  f->List3->item(1)->setSelected(true);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Arquivo Gerado!! Deseja ver o arquivo agora?")).answer(ui::vbYes);
  f->CommandXPFree1_Click();
  // The harness's shell records the request, so the test can compare the folder with the one
  // expected.
  ASSERT_EQ(h.shell().documents().size(), 1);
  EXPECT_EQ(QDir(h.shell().documents().front()).absolutePath(), QDir(h.dataFolder()).absoluteFilePath(QStringLiteral("redf")));
  QFile arquivo(QDir(h.dataFolder()).filePath(QStringLiteral("redf/") + testredf::Arquivo));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  // Splitting at the line feed leaves a carriage return on each line and an empty entry after the
  // last one, so the trailer is at size() - 2.
  const QList<QByteArray> linhas = arquivo.readAll().split('\n');
  ASSERT_GE(linhas.size(), 3);
  EXPECT_TRUE(linhas[1].startsWith("20|||VENDA|0|000124|"));
  EXPECT_TRUE(linhas[linhas.size() - 2].startsWith("90|00001|00000|00001|00001|00001"));
}

}  // namespace
