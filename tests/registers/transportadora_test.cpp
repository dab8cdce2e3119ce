// The carrier register on its form: the proposed code, the lookup with its
// contacts and documents, the save (the proposal numbered again, rights,
// ANTT held), the deletion, activation and closing.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/startup_state.h"
#include "platform/ui/keys.h"
#include "registers/client_record.h"
#include "registers/transportadora/transportadora.h"
#include "parties_fixture.h"

namespace testpartes {
namespace {

// The main window's "Ficha de Consenso" item, as the documents tab follows it.
class Inicio : public ui::FormBase {
 public:
  // The action is a child of the form, which owns it, and carries an object name, so it can be
  // found by name from outside this class.
  Inicio() : ui::FormBase(QStringLiteral("inicio")) {
    conse = new QAction(this);
    conse->setObjectName(QStringLiteral("conse"));
  }
  QAction* conse = nullptr;
};

class Transportadora : public Partes {
 protected:
  // Null until abre has run, and not owned by the fixture; a test that uses it must call abre
  // first.
  registers::transportadora* f = nullptr;
  Inicio* inicio = nullptr;

  void abre(bool gravar = true, bool alterar = true) {
    ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Inicio>(); });
    // The cast holds because the factory registered on the line above creates an Inicio under that
    // name.
    inicio = static_cast<Inicio*>(ui::forms().get(QStringLiteral("inicio")));
    testsupport::concede(QStringLiteral("transportadora"), testsupport::Concessao().gravar(gravar).alterar(alterar));
    f = static_cast<registers::transportadora*>(&h.open(QStringLiteral("transportadora")));
  }
  // Types into a box and leaves it by calling the handler directly, so no real keyboard focus is
  // needed. Leaving is what cleans the text and, for box 0, looks the code up.
  void sai(int i, const QString& texto) {
    f->escreve(i, texto);
    f->t_LostFocus(i);
  }
};

// The number shown on entering the empty code box is a proposal and reserves nothing. The final
// number is taken at the save, which is why the form ends on 00043 after having shown 00042.
TEST_F(Transportadora, TheEmptyCodeBoxProposesTheNextCodeAndTheSaveNumbersItAgain) {
  for (int i = 1; i <= 41; ++i) umtransportador(QString::number(i).rightJustified(5, u'0'), QStringLiteral("T"));
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Transportadora"));
  f->t_GotFocus(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00042"));
  // Another station takes 00042 meanwhile: the proposal is not rewritten over it.
  umtransportador(QStringLiteral("00042"), QStringLiteral("OUTRA ESTACAO"));
  sai(1, QStringLiteral("rapido ltda"));
  // Six digits are read as day, month and two-digit year: 010280 is stored as 1 February 1980.
  sai(11, QStringLiteral("010280"));
  f->salva_Click();
  // The box shows the number really used, so the user sees the change from the proposal.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00043"));
  EXPECT_EQ(valor(QStringLiteral("SELECT TRANSPORTADOR FROM TRANSPORTADOR WHERE [CODIGO DO TRANSPORTADOR] = '00042'")).toString(),
            QStringLiteral("OUTRA ESTACAO"));
  EXPECT_EQ(valor(QStringLiteral("SELECT TRANSPORTADOR FROM TRANSPORTADOR WHERE [CODIGO DO TRANSPORTADOR] = '00043'")).toString(),
            QStringLiteral("RAPIDO LTDA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT [DATA ANIVERSARIO] FROM TRANSPORTADOR WHERE [CODIGO DO TRANSPORTADOR] = '00043'"))
                .toDateTime()
                .date(),
            QDate(1980, 2, 1));
}

// One carrier is prepared with a contact, a document on disk and a document whose file is absent.
// The form then looks it up, saves it untouched, loses the documents tab and moves to a code not
// on file.
TEST_F(Transportadora, ALookupFillsTheBoxesHoldsAnttAndListsContactsAndExistingDocuments) {
  bnc().execute(QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR, ANTT, FRETE, "
                               "[DATA ATUALIZACAO]) VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("00007"), QStringLiteral("SETE"), QStringLiteral("ANTT7"), QStringLiteral("F"),
                 QDateTime(QDate(2024, 1, 31), QTime(0, 0))});
  // The two addresses share the code 00007 and differ in kind: 4 is the carrier's, 2 is the
  // supplier's. The grid must show the first alone.
  key(QStringLiteral("BANCMAIL"))
      .execute(QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00007', 'a@x', 4), ('00007', 'b@x', 2)"));
  // The directory is deleted when this object is destroyed, so it has to live until the end of the
  // test for the document to be found.
  QTemporaryDir dados;
  core::startup().pastadados = dados.path() + u'/';
  core::startup().pastadocumentos = QStringLiteral("documentos/");
  const QString pasta = registers::pastadaparte(registers::TipoTransportador, QStringLiteral("00007"));
  QDir().mkpath(pasta);
  QFile arquivo(pasta + QStringLiteral("/contrato.docx"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.write("x");
  arquivo.close();
  key(QStringLiteral("BNC6"))
      .execute(QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, [tipo documento], localizacao, relacionado, [TIPO RELACAO], DATA) "
                              "VALUES (?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("contrato.docx"), QStringLiteral("Word"), arquivo.fileName(), QStringLiteral("00007"), 4,
                QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QStringLiteral("perdido.docx"), QStringLiteral("Word"),
                pasta + QStringLiteral("/perdido.docx"), QStringLiteral("00007"), 4, QDateTime(QDate(2024, 1, 2), QTime(0, 0))});
  abre();
  // The typed "7" becomes 00007 before the search, which is why it finds the row inserted above.
  sai(0, QStringLiteral("7"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("SETE"));
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("31/01/2024"));
  EXPECT_EQ(linhas(f->DataGrid2), (QStringList{"a@x||"}));
  ASSERT_EQ(f->listdocs->count(), 1);  // the missing file is left out
  EXPECT_EQ(f->listdocs->item(0)->text(0), QStringLiteral("contrato.docx"));
  EXPECT_TRUE(f->SSTab1->isTabVisible(2));
  // Saved without touching a box: the values read with the carrier must be written back, or a
  // plain save would wipe ANTT and the freight.
  f->salva_Click();
  EXPECT_EQ(valor(QStringLiteral("SELECT ANTT FROM TRANSPORTADOR")).toString(), QStringLiteral("ANTT7"));
  EXPECT_EQ(valor(QStringLiteral("SELECT FRETE FROM TRANSPORTADOR")).toString(), QStringLiteral("F"));

  // Without the consensus records the documents tab hides.
  inicio->conse->setEnabled(false);
  // The tab is decided again at each lookup, so the same code is left once more after the action
  // is disabled.
  sai(0, QStringLiteral("7"));
  EXPECT_FALSE(f->SSTab1->isTabVisible(2));
  // A code not on file clears the form and keeps the code; ANTT goes too.
  sai(0, QStringLiteral("8"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00008"));
  EXPECT_EQ(f->t[1]->text(), QString());
  // Saves the new code right after ANTT7 had been read for another carrier. Its empty ANTT shows
  // that the value held from 00007 does not pass to 00008.
  f->salva_Click();
  EXPECT_EQ(valor(QStringLiteral("SELECT ANTT FROM TRANSPORTADOR WHERE [CODIGO DO TRANSPORTADOR] = '00008'")).toString(), QString());
}

// The two halves use the same form. First a new carrier meets the missing right to save, then a
// carrier on file meets the missing right to alter.
TEST_F(Transportadora, TheSaveNeedsTheSaveRightAndARewriteTheAlterRight) {
  umtransportador(QStringLiteral("00001"), QStringLiteral("GUARDADO"));
  abre(false);
  f->t[1]->setText(QStringLiteral("NOVO"));
  // The expected message is announced before the click, because the scripted dialogs answer while
  // the handler is still running.
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->salva_Click();
  EXPECT_EQ(f->t[0]->text(), QString());  // no code given
  // The rights change while the form is open, and the next save obeys the new ones, so they are
  // not fixed at the opening.
  direitos("transportadora", true, true, true, false);
  // Loads the stored carrier first; with the code box empty the save would count as a new one and
  // would not need the right to alter.
  sai(0, QStringLiteral("1"));
  f->t[1]->setText(QStringLiteral("MUDADO"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->salva_Click();
  EXPECT_EQ(valor(QStringLiteral("SELECT TRANSPORTADOR FROM TRANSPORTADOR")).toString(), QStringLiteral("GUARDADO"));
}

TEST_F(Transportadora, DeletingAsksAndActivationLoadsThePickedCarrierUntilTheFormCloses) {
  umtransportador(QStringLiteral("00002"), QStringLiteral("DOIS"));
  abre();
  // The code picked elsewhere is handed over through this shared value, which the form reads when
  // it is activated.
  s.codigoselecionado = QStringLiteral("00002");
  // Unsaved text that the activation must replace with the stored name.
  f->t[1]->setText(QStringLiteral("NAO SALVO"));
  f->Form_Activate();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("DOIS"));
  // Answering No must leave both the row and the boxes as they were; the same question answered
  // Yes removes the row and clears the form.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbNo);
  f->exclui_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TRANSPORTADOR")), 1);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("DOIS"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TRANSPORTADOR")), 0);
  EXPECT_EQ(f->t[0]->text(), QString());
  f->closeForm();
  // Closing clears the picked code, so the next activation of a form would not load this carrier
  // again.
  EXPECT_EQ(s.codigoselecionado, QString());
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Cadastro de Transportadora")).contains(QStringLiteral("Saiu  ")));
}

}  // namespace
}  // namespace testpartes
