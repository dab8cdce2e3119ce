// The supplier register on its form: the code-box lookup, the save and its
// messages, the deletion, the other lookups, the split of several
// addresses, activation with a picked code, and the tabs with the
// products supplied.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "parties_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "registers/fornec/fornec.h"
#include "security/search.h"

namespace testpartes {
namespace {

// Exercises the supplier form through its event handlers, against stored suppliers, purchase notes
// and supplied products. Tests store their rows, open the form with chosen rights, and may swap
// those rights while it stays open. Writing a box and running its lost-focus handler is what pads
// and looks up a code, puts a name in capitals, lays out a telephone or splits a list of
// addresses. Dialogs are scripted ahead of the call that raises them, and results are read from
// the boxes, the grids and the tables.
class Fornec : public Partes {
 protected:
  registers::fornec* f = nullptr;

  // Not part of a SetUp, so each test can store its rows and choose the rights before the form
  // loads. The flags are positional: abre(false) withholds saving and grants the other three.
  void abre(bool gravar = true, bool excluir = true, bool consultar = true, bool alterar = true) {
    testsupport::concede(QStringLiteral("fornec"),
                         testsupport::Concessao().gravar(gravar).excluir(excluir).consultar(consultar).alterar(alterar));
    f = static_cast<registers::fornec*>(&h.open(QStringLiteral("fornec")));
  }
  // Changes the rights of the form already open. Saving and deleting must be spelled out, while
  // consulting and changing are granted unless told otherwise: (true, true, false) withdraws
  // consulting.
  void direitosdoform(bool gravar, bool excluir, bool consultar = true, bool alterar = true) {
    direitos("fornec", gravar, excluir, consultar, alterar);
  }
  // The handler works on the text already in the box, so the writing comes first.
  void sai(int i, const QString& texto) {
    f->escreve(i, texto);
    f->t_LostFocus(i);
  }
  // Gives an empty string when no supplier has the code, which the deletion tests use as the sign
  // that the row is gone.
  QString nome(const char* codigo) {
    return valor(QStringLiteral("SELECT FORNECEDOR FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?"), {QString::fromLatin1(codigo)})
        .toString();
  }
};

TEST_F(Fornec, ACodeIsLaidOutAndLooksTheSupplierUpOrClearsTheFormForANewOne) {
  umfornecedor(QStringLiteral("00007"), QStringLiteral("ACME"));
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Fornecedores"));
  EXPECT_FALSE(f->t[0]->isEnabled());
  // The code box opens disabled; a double-click on it makes it available for typing.
  f->t_DblClick();
  EXPECT_TRUE(f->t[0]->isEnabled());
  EXPECT_EQ(f->TreeView1->topLevelItemCount(), 4);

  // The code is padded with zeros to five digits before the look-up: 7 becomes 00007 and finds
  // ACME, while 8 becomes 00008, finds nothing and empties the name but keeps the code.
  sai(0, QStringLiteral("7"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00007"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ACME"));
  sai(0, QStringLiteral("8"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00008"));
  EXPECT_EQ(f->t[1]->text(), QString());

  // Without the right to consult, leaving the code box loads nothing: the name typed stays
  // although 00007 is stored.
  direitosdoform(true, true, false);
  f->t[1]->setText(QStringLiteral("DIGITADO"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  sai(0, QStringLiteral("7"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("DIGITADO"));
}

TEST_F(Fornec, SavingNumbersAnEmptyCodeAndAsksTheRightsOfANewOrAStoredSupplier) {
  // The highest stored code sets the next number: after 00040, an empty code box is filled with
  // 00041.
  umfornecedor(QStringLiteral("00040"), QStringLiteral("QUARENTA"));
  abre(false);
  sai(1, QStringLiteral("novo fornecedor"));
  sai(9, QStringLiteral("987654321"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->salva_Click();
  // Refused, the number stays in the box and nothing is written.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00041"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR]")), 1);

  // Saving is granted and changing is not, so the two saves below differ in whether the supplier
  // is already stored.
  direitosdoform(true, true, true, false);
  // Emptied so that the save has to number again. The refused attempt wrote nothing, hence 00041
  // once more.
  f->t[0]->clear();
  h.dialogs().expectMessage(QStringLiteral("Pronto o Cadastro foi Salvo!!"));
  f->salva_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00041"));
  EXPECT_EQ(nome("00041"), QStringLiteral("NOVO FORNECEDOR"));
  // Nine digits are laid out on leaving the box: 987654321 becomes 98765-4321, and the table holds
  // it with the hyphen.
  EXPECT_EQ(valor(QStringLiteral("SELECT TELEFONE FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = '00041'")).toString(),
            QStringLiteral("98765-4321"));
  // The code 00041 now has a row, so the same button counts as a change and asks for the right
  // that is missing.
  f->t[1]->setText(QStringLiteral("OUTRO"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->salva_Click();
  EXPECT_EQ(nome("00041"), QStringLiteral("NOVO FORNECEDOR"));
}

TEST_F(Fornec, DeletingRefusesASupplierWithNotesAndOtherwiseAsks) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("COM NOTAS"));
  umfornecedor(QStringLiteral("00002"), QStringLiteral("SEM NOTAS"));
  // The note ties 00001 to a purchase and the product row ties 00002 to a material. Only the note
  // prevents a deletion; the product row goes with its supplier.
  umanota(QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("00001"));
  registers::acrescentaproduto(bnc(), QStringLiteral("00002"), QStringLiteral("EX001"), QStringLiteral("EXTINTOR"), Todos);
  abre();
  sai(0, QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral("Fornecedor Possui notas de compras Impossivel Excluir!"));
  f->exclui_Click();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("COM NOTAS"));

  sai(0, QStringLiteral("2"));
  h.dialogs().expectQuestion(QStringLiteral("Confirme a Exclusão!")).answer(ui::vbNo);
  f->exclui_Click();  // the form is cleared all the same
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(nome("00002"), QStringLiteral("SEM NOTAS"));
  // The code is typed again because the No above emptied the form.
  sai(0, QStringLiteral("2"));
  h.dialogs().expectQuestion(QStringLiteral("Confirme a Exclusão!")).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_TRUE(nome("00002").isEmpty());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR]")), 0);

  // 00001 also has a note, yet the message is the one about rights: they are checked ahead of the
  // notes.
  direitosdoform(true, false);
  sai(0, QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->exclui_Click();
}

// A note saved for the supplier while its deletion is being confirmed
// keeps it: the deletion looks again and refuses in the register's words.
TEST_F(Fornec, ANoteSavedWhileTheDeletionIsConfirmedKeepsTheSupplier) {
  umfornecedor(QStringLiteral("00002"), QStringLiteral("SEM NOTAS"));
  abre();
  sai(0, QStringLiteral("2"));
  // The note is written while the question is on screen. The check made before asking has found
  // none, so the refusal must come from a second check after the Yes.
  h.dialogs()
      .expectQuestion(QStringLiteral("Confirme a Exclusão!"))
      .whenShown([&] { umanota(QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("00002")); })
      .answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Fornecedor Possui notas de compras Impossivel Excluir!"));
  f->exclui_Click();
  EXPECT_EQ(nome("00002"), QStringLiteral("SEM NOTAS"));
  // This refusal leaves the supplier on the form, whereas a No to the question would have cleared
  // it.
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("SEM NOTAS"));
}

// A supplier deleted from the search meets the register's check and goes
// with its products, as from "&Excluir".
TEST_F(Fornec, ASupplierDeletedFromTheSearchGoesThroughTheRegistersDeletion) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("COM NOTAS"));
  umfornecedor(QStringLiteral("00002"), QStringLiteral("SEM NOTAS"));
  umanota(QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("00001"));
  registers::acrescentaproduto(bnc(), QStringLiteral("00002"), QStringLiteral("EX001"), QStringLiteral("EXTINTOR"), Todos);
  // A bare form takes the place of the search, so the click has something to open and the test can
  // call the callback left in the request itself.
  ui::forms().registerForm(QStringLiteral("pesquisa"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("pesquisa")); });
  abre();
  f->consult_Click();
  const security::PedidoPesquisa& pedido = security::pedidopesquisa();
  // Must stop the test when no callback was set: EXPECT_ANY_THROW below takes any exception as a
  // pass, whatever its cause.
  ASSERT_TRUE(bool(pedido.excluir));
  h.dialogs().expectMessage(QStringLiteral("Fornecedor Possui notas de compras Impossivel Excluir!"));
  EXPECT_ANY_THROW(pedido.excluir(QStringLiteral("00001")));  // the search keeps the row
  EXPECT_EQ(nome("00001"), QStringLiteral("COM NOTAS"));
  // No question is scripted here: the callback deletes the supplier and its products without the
  // confirmation that the form's own button asks for.
  pedido.excluir(QStringLiteral("00002"));
  EXPECT_TRUE(nome("00002").isEmpty());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR]")), 0);
}

TEST_F(Fornec, TheNumberAskedForIsShownOrEmptiesTheCodeBoxAlone) {
  umfornecedor(QStringLiteral("00003"), QStringLiteral("TRES"));
  abre();
  h.dialogs().expectInput(QStringLiteral("Digite o Número do Fornecedor que Deseja Consultar..")).answer(QStringLiteral("3"));
  f->CommandXPFree2_Click();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("TRES"));
  // The number 4 has no supplier. The code box is emptied, but TRES stays in the name box from the
  // look-up before.
  h.dialogs().expectInput(QString()).answer(QStringLiteral("4"));
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!!"));
  f->CommandXPFree2_Click();
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("TRES"));
  // An empty answer does nothing.
  h.dialogs().expectInput(QString()).answer(QString());
  f->CommandXPFree2_Click();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("TRES"));
}

TEST_F(Fornec, SeveralAddressesNeedACodeAndLeaveTheFirstInTheField) {
  umfornecedor(QStringLiteral("00005"), QStringLiteral("CINCO"));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Fornecedor Sem Código Impossivel Salvar o Email!!"));
  sai(14, QStringLiteral("A@X.com;b@x.com"));
  EXPECT_EQ(h.dialogs().shown().last().title, QString());
  sai(0, QStringLiteral("5"));
  // With a supplier loaded, the text is split at the semicolon: both addresses are stored under
  // 00005 and listed in the grid, and the field keeps the first with its capitals as typed.
  sai(14, QStringLiteral("A@X.com;b@x.com"));
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("A@X.com"));
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 2);
  EXPECT_EQ(int(key(QStringLiteral("BANCMAIL"))
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM [Emails] WHERE codigo = '00005' AND tipo = 2"))
                    .toLongLong()),
            2);
}

TEST_F(Fornec, APickedCodeIsLoadedAtEveryActivationButNotByTheLoading) {
  umfornecedor(QStringLiteral("00009"), QStringLiteral("NOVE"));
  s.codigoselecionado = QStringLiteral("00009");
  abre();  // the loading clears the key: an empty register
  EXPECT_EQ(f->t[1]->text(), QString());
  // Set again because opening the form cleared it. Activation then loads 00009 over the unsaved
  // name and leaves the key in place, so a later activation would load it again.
  s.codigoselecionado = QStringLiteral("00009");
  f->t[1]->setText(QStringLiteral("NAO SALVO"));
  f->Form_Activate();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("NOVE"));
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("00009"));
}

TEST_F(Fornec, TabsNeedACodeAndTheProductsTabAddsEachMaterialOnce) {
  testsupport::umproduto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS"));
  testsupport::umproduto(QStringLiteral("EX002"), QStringLiteral("MANGUEIRA"));
  umfornecedor(QStringLiteral("00001"), QStringLiteral("UM"));
  abre();
  // Changing the index makes the form react to the tab change, and without a supplier it goes back
  // to the first tab.
  f->SSTab1->setCurrentIndex(2);
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);  // no supplier yet

  sai(0, QStringLiteral("1"));
  f->SSTab1->setCurrentIndex(2);
  EXPECT_EQ(f->SSTab1->currentIndex(), 2);
  // isHidden tells the panel's own state; isVisible would also depend on its parents being shown.
  EXPECT_FALSE(f->PAN->isHidden());
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);
  f->Text1->setText(QStringLiteral("mang"));
  // The picker listed both products; "mang" leaves MANGUEIRA, found whatever the case. The
  // assertion guards the row picked next.
  ASSERT_EQ(f->DBGrid1->model()->rowCount(), 1);
  f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(0, 0));
  f->DBGrid1_DblClick();
  int enter = ui::vbKeyReturn;
  h.dialogs().expectMessage(QStringLiteral("Produto Já Cadastrado!"));
  // Return adds the picked product just as a double-click does, so the second attempt on it meets
  // the message and the supplier's grid keeps one row.
  f->DBGrid1_KeyPress(enter);
  EXPECT_EQ(linhas(f->DBGrid4), (QStringList{"00001|MANGUEIRA|EX002"}));

  // Removing asks twice and writes one audit row.
  f->DBGrid4->setCurrentIndex(f->DBGrid4->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->DBGrid4_DblClick();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR]")), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DBGrid4_DblClick();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR]")), 0);
  // Two attempts were made but one audit row exists: the one abandoned at the second question
  // leaves none. The row names the product by its description.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cadastro de Fornecedores")).filter(QStringLiteral("Excluiu")),
            (QStringList{"Excluiu : MANGUEIRA, "}));

  // A text field taking the focus hides the picker.
  f->t_GotFocus(1);
  EXPECT_TRUE(f->PAN->isHidden());
}

}  // namespace
}  // namespace testpartes
