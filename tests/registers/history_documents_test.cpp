// The client's related documents on the register: the list's views, the
// documents editor opened on a document or a new one, and a document's
// file deleted behind the release password.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "common/system_settings.h"
#include "history_fixture.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/history_record.h"
#include "security/passwords.h"
#include "workshop/editardocs.h"

namespace testcadastro {
namespace {

class Documentos : public Historico {
 protected:
  // Gives null while the editor is not loaded, which the tests use to check that nothing opened.
  // The cast is unchecked and relies on the name "editardocs" belonging to this class.
  workshop::editardocs* editor() { return static_cast<workshop::editardocs*>(ui::forms().loaded(QStringLiteral("editardocs"))); }
  // Rows count from zero in the order the list shows them.
  void escolhe(int i) { f->listdocs->setCurrentItem(f->listdocs->item(i)); }
};

TEST(TipoDeDocumento, ExcelByItsExtensionAnyOtherWord) {
  // Kind 2 is Excel, by .xls or .xlsx in either case of letters; everything else here, even an
  // empty name, is kind 1.
  const std::pair<const char*, int> casos[] = {{"contrato.doc", 1}, {"planilha.xls", 2}, {"PLANILHA.XLS", 2},
                                               {"nova.xlsx", 2},    {"laudo.pdf", 1},    {"", 1}};
  for (const auto& [nome, tipo] : casos) EXPECT_EQ(registers::tipodedocumento(QString::fromLatin1(nome)), tipo) << nome;
}

TEST_F(Documentos, TheViewsChangeAtOnceAndOutliveARebuild) {
  documento(QStringLiteral("contrato.doc"), QDate(2024, 3, 1), true);
  historico();
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::Icon);
  f->listar_Click();
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::Report);
  // The rebuild must keep the report view and must not add the document a second time.
  f->CommandXPFree2_Click();
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::Report);
  EXPECT_EQ(f->listdocs->count(), 1);
  f->icpq_Click();
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::SmallIcon);
  // The right button offers the list's menu.
  h.dialogs().expectPopup(QStringLiteral("Icones Grandes")).answer(0);
  f->listdocs_MouseDown(Qt::RightButton);
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::Icon);
  // No menu is scripted for the left button, so it has to leave the list alone.
  f->listdocs_MouseDown(Qt::LeftButton);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Documentos, TheEditorOpensOnTheChosenDocumentWithItsKind) {
  // The dates fall from one document to the next, which puts contrato.doc in row 0 and custos.xlsx
  // in row 1. Two of the three are Excel documents.
  documento(QStringLiteral("contrato.doc"), QDate(2024, 3, 1), true);
  documento(QStringLiteral("custos.xlsx"), QDate(2024, 2, 1), true, QStringLiteral("Ms Excel Documento"));
  documento(QStringLiteral("antiga.xlsx"), QDate(2024, 1, 1), true, QStringLiteral("Ms Excel Documento"));
  historico();
  common::Shared& sh = common::shared();
  h.dialogs().expectMessage(QStringLiteral("Selecione Um documento Antes!"));
  // Clearing the current item makes the double click meet an empty choice, which it answers with
  // the message.
  f->listdocs->setCurrentItem(nullptr);
  f->listdocs_DblClick();
  EXPECT_EQ(editor(), nullptr);

  // The double click needs no client loaded; the menu item does.
  db::sharedRecordSet(QStringLiteral("rsclientes")).close();
  // Row 1 is custos.xlsx, hence kind 2 and that name in the shared values below.
  escolhe(1);
  f->edithisis_Click();
  EXPECT_EQ(editor(), nullptr);
  f->listdocs_DblClick();
  // An existing document is handed over as "1X"; a new one, at the end of this test, as plain "1".
  EXPECT_EQ(sh.opcaoform, QStringLiteral("1X"));
  EXPECT_EQ(sh.codigorelacionado, QStringLiteral("00001"));
  EXPECT_EQ(sh.tipodocumento, 2);
  EXPECT_EQ(sh.nomedocumento, QStringLiteral("custos.xlsx"));
  ASSERT_NE(editor(), nullptr);
  h.settle();
  EXPECT_EQ(editor()->windowTitle(), QStringLiteral("Vincular Documentos"));
  EXPECT_EQ(editor()->List1->count(), 2);   // the client's Excel documents
  EXPECT_FALSE(editor()->pan->isHidden());  // the revision panel of the document
  ui::forms().unload(QStringLiteral("editardocs"));

  // From the tree: the document of the node clicked last.
  mostra(QStringLiteral("00001"));
  h.dialogs().expectPopup(QStringLiteral("Editar Este documento")).answer(0);
  clica(QStringLiteral("docs1"));
  EXPECT_EQ(sh.nomedocumento, QStringLiteral("contrato.doc"));
  EXPECT_EQ(sh.tipodocumento, 1);
  EXPECT_FALSE(editor()->pan->isHidden());
  EXPECT_EQ(editor()->tipodoc, QStringLiteral("Ms Word Documento"));
  ui::forms().unload(QStringLiteral("editardocs"));
  // The editor was unloaded just before, so this opens it afresh for a new Excel document, kind 2,
  // with no document chosen.
  f->ndocex_Click();
  EXPECT_EQ(sh.opcaoform, QStringLiteral("1"));
  EXPECT_EQ(sh.tipodocumento, 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Documentos, ADocumentsFileGoesBehindTheReleasePasswordAndOnlyInsideTheClientsFolder) {
  // The setting holds the hash of the password, not its text.
  common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
  const QString dentro = documento(QStringLiteral("contrato.doc"), QDate(2024, 3, 1), true);
  // A row naming a file elsewhere deletes only the same name inside the folder.
  const QString mesmonome = documento(QStringLiteral("laudo.pdf"), QDate(2024, 2, 1), true);
  // The second document gets a twin outside the client's folder, and its row is pointed at that
  // twin. Deleting it must remove the copy inside the folder and leave the outer one.
  const QString fora = dados.filePath(QStringLiteral("laudo.pdf"));
  QFile(mesmonome).copy(fora);
  insere("BNC6", QStringLiteral("UPDATE CONSENSO SET localizacao = ? WHERE DOCUMENTO = 'laudo.pdf'"), {fora});
  historico();
  ASSERT_EQ(f->listdocs->count(), 2);

  // Row 0 is contrato.doc, the newer of the two.
  escolhe(0);
  f->excdocs_Click();
  EXPECT_FALSE(f->panx->isHidden());
  EXPECT_EQ(f->Label10[5]->text(), QStringLiteral("Este tipo de Ação Requer senha Verifique com o gerente da empresa."));
  // A wrong password keeps the panel open and the file in place, so another try can follow.
  f->Text4->setText(QStringLiteral("errada"));
  f->CommandXPFree8_Click();
  EXPECT_FALSE(f->panx->isHidden());
  EXPECT_TRUE(QFile::exists(dentro));
  // Typed in capitals while the hash was made from small letters: the case of the password does
  // not matter.
  f->Text4->setText(QStringLiteral("SEGREDO"));
  f->CommandXPFree8_Click();
  EXPECT_TRUE(f->panx->isHidden());
  EXPECT_FALSE(QFile::exists(dentro));
  // The row stays; the document leaves the list and the tree with its file.
  EXPECT_EQ(conta("BNC6", QStringLiteral("SELECT COUNT(*) FROM CONSENSO")), 2);
  ASSERT_EQ(f->listdocs->count(), 1);
  EXPECT_EQ(filhos(QStringLiteral("E")), (QStringList{"docs1=laudo.pdf"}));

  // After the first deletion laudo.pdf has moved up to row 0. The password is asked for again.
  escolhe(0);
  f->excdocs_Click();
  f->Text4->setText(QStringLiteral("segredo"));
  f->CommandXPFree8_Click();
  EXPECT_FALSE(QFile::exists(mesmonome));
  EXPECT_TRUE(QFile::exists(fora));
}

}  // namespace
}  // namespace testcadastro
