// The mail composer: what each hand-over leaves in its boxes, the
// attachment list, templates, Reset and the close question, the editor's
// views and files, and Enviar on both roads against the SMTP peer.

#include "mail/frmmain.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail/forms.h"
#include "mail/rascunho.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mail_peers.h"

namespace {

using Peer = testmail::Peer;

using testmail::escreve;
using testmail::le;

// These tests work on the composer's boxes, lists and files and send nothing, so no peer is
// started and no mail server is configured here.
class Compositor : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("Emails")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")},
                                       {QStringLiteral("mestre5"), QStringLiteral("eventos")}});
    core::startup().pastadados = h.dataFolder() + u'/';
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().emailusuario = QStringLiteral("ana@extintores.com.br");
    // The changed flag is shared by the whole process and not kept in the form. It is cleared here
    // and again in TearDown, so that one test's edits do not make the next one's composer ask
    // about saving.
    mail::documentoalterado() = false;
    mail::registerForms(ui::forms());
    // A station with a mail program, whose outbox the composer offers.
    h.shell().setApplication(QStringLiteral("message/rfc822"), QStringLiteral("thunderbird.desktop"));
    // Written before any test opens the composer, which loads its template on opening.
    escreve(pastaemail() + QStringLiteral("/modelo1.htm"), "<p>Modelo da empresa</p>");
  }
  void TearDown() override {
    mail::documentoalterado() = false;
    DbTest::TearDown();
  }
  // The ANA in the path is the user logged in by SetUp; the two must match for the composer to
  // find the templates.
  QString pastaemail() { return h.dataFolder() + QStringLiteral("/documentos/ANA/email"); }
  mail::FrmMain& abre() {
    auto& f = static_cast<mail::FrmMain&>(h.open(QStringLiteral("FrmMain")));
    h.settle();
    return f;
  }
  // Makes a real file in the data folder and returns its full path, ready to attach. The default
  // single byte will do where only the file's existence matters.
  QString arquivo(const QString& nome, const QByteArray& bytes = "x") {
    const QString caminho = h.dataFolder() + u'/' + nome;
    escreve(caminho, bytes);
    return caminho;
  }
  // The name is that of the namespace, but mail::FrmMain still works inside this class: before
  // "::" the compiler looks only for namespaces and types, and passes over functions.
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }
  FormHarness h;
};

TEST(IconesDoAnexo, TheNameChoosesTheIconInItsOrder) {
  // Case is ignored, and the kind may stand anywhere in the name: "x.doc.txt" gets the icon of a
  // doc. When two kinds fit, the earlier test wins, so "a.pdf.xls" gets "a" and not the "b" of a
  // spreadsheet.
  const std::pair<const char*, const char*> casos[] = {
      {"RELATORIO.PDF", "a"}, {"tabela.xlsx", "b"}, {"x.doc.txt", "c"}, {"foto.png", "d"}, {"a.pdf.xls", "a"}};
  for (const auto& [nome, icone] : casos) EXPECT_EQ(mail::iconedoanexo(QString::fromLatin1(nome)), QString::fromLatin1(icone)) << nome;
}

TEST_F(Compositor, OpeningLoadsTheTemplateAndTicksTheHandOff) {
  // A second template beside the one from SetUp, hence the count of 2 below.
  escreve(pastaemail() + QStringLiteral("/outro.htm"), "<p>Outro</p>");
  mail::FrmMain& f = abre();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Enviar Email: "));
  EXPECT_TRUE(f.Check1->isChecked());
  EXPECT_EQ(f.txtfrom->text(), QStringLiteral("ana@extintores.com.br"));
  EXPECT_TRUE(f.txtTo->text().isEmpty());
  EXPECT_TRUE(f.Editor->toPlainText().contains(QStringLiteral("Modelo da empresa")));
  ASSERT_EQ(f.File1->count(), 2);
  EXPECT_FALSE(f.SSTab1->isTabVisible(2));
  EXPECT_FALSE(f.SSTab1->isTabVisible(4));

  // A template double-clicked replaces a changed page without a question.
  mail::documentoalterado() = true;
  f.File1->setCurrentRow(f.File1->row(f.File1->findItems(QStringLiteral("outro.htm"), Qt::MatchExactly).first()));
  f.File1_DblClick();
  EXPECT_TRUE(f.Editor->toPlainText().contains(QStringLiteral("Outro")));
  // Loading the template leaves the flag as it was, so the new page still counts as changed.
  EXPECT_TRUE(mail::documentoalterado());
}

TEST_F(Compositor, EachHandOverLeavesItsBoxesPageAndFiles) {
  const QString pdf = arquivo(QStringLiteral("orc.PDF"));
  const QString pagina = h.dataFolder() + QStringLiteral("/documentos/17.htm");
  escreve(pagina, "<p>resposta guardada</p>");
  const QString fora = arquivo(QStringLiteral("fora.htm"), "<p>fora</p>");
  // An empty para or assunto means that the box must be empty; an empty de or pagina means that it
  // is not checked in that case.
  struct Caso {
    const char* opener;
    mail::Rascunho r;
    QString caminhoarquivo;
    QString para, de, assunto, pagina;
    int anexos;
  };
  mail::Rascunho responder;
  responder.para = QStringLiteral("cliente@acme.com.br");
  responder.assunto = QStringLiteral("Res: Pedido");
  mail::Rascunho relatorio;
  relatorio.assunto = QStringLiteral("Orçamento ACME");
  relatorio.anexos = {{QStringLiteral("VENDAS-orc.rpt.PDF"), pdf}};
  mail::Rascunho sumido;
  // This file is never created, which is the point of the case.
  sumido.anexos = {{QStringLiteral("x.PDF"), h.dataFolder() + QStringLiteral("/sumido.PDF")}};
  mail::Rascunho novo;
  novo.para = QStringLiteral("contato@acme.com.br");
  novo.de = QStringLiteral("ana@extintores.com.br");
  // Every row ends with one attachment, for different reasons. "print dialog" brings its own file,
  // which takes the place of antes.txt; in the others antes.txt stays, also where the file handed
  // over does not exist.
  const Caso casos[] = {
      {"toolbar", {}, {}, {}, QStringLiteral("ana@extintores.com.br"), {}, QStringLiteral("Modelo da empresa"), 1},
      {"reply page", responder, pagina, QStringLiteral("cliente@acme.com.br"), {}, QStringLiteral("Res: Pedido"),
       QStringLiteral("resposta guardada"), 1},
      {"page outside documents", {}, fora, {}, {}, {}, QStringLiteral("Modelo da empresa"), 1},
      {"print dialog", relatorio, {}, {}, {}, QStringLiteral("Orçamento ACME"), {}, 1},
      {"missing file", sumido, {}, {}, {}, {}, {}, 1},
      {"register", novo, {}, QStringLiteral("contato@acme.com.br"), QStringLiteral("ana@extintores.com.br"), {}, {}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opener);
    mail::FrmMain& f = abre();
    // Attached before the hand-over, to tell whether the draft replaces the list or leaves it
    // alone.
    f.adicionaanexo(QStringLiteral("A1"), QStringLiteral("antes.txt"), arquivo(QStringLiteral("antes.txt")));
    // The page comes by this shared path and not in the draft, so it must be set before the
    // composer is activated.
    common::shared().caminhoarquivo = c.caminhoarquivo;
    mail::abrecompositor(c.r);
    f.Form_Activate();
    EXPECT_EQ(f.txtTo->text(), c.para);
    if (!c.de.isEmpty()) {
      EXPECT_EQ(f.txtfrom->text(), c.de);
    }
    EXPECT_EQ(f.txtsubject->text(), c.assunto);
    if (!c.pagina.isEmpty()) {
      EXPECT_TRUE(f.Editor->toPlainText().contains(c.pagina)) << f.Editor->toPlainText().toStdString();
    }
    // Cleared also when the page was not taken, as with the one outside the documents folder, so
    // that a later opening does not find it.
    EXPECT_TRUE(common::shared().caminhoarquivo.isEmpty());
    ASSERT_EQ(f.listdocs->count(), c.anexos);
    if (!c.r.anexos.empty()) {
      // List2 receives the path even when the file is missing; listdocs shows the new name only
      // when the file exists.
      EXPECT_EQ(f.List2->item(f.List2->count() - 1)->text(), c.r.anexos.front().arquivo);
      const bool existe = QFileInfo(c.r.anexos.front().arquivo).isFile();
      EXPECT_EQ(f.listdocs->item(0)->text(), existe ? c.r.anexos.front().nome : QStringLiteral("antes.txt"));
    }
    // The page is taken once: a second activation keeps what was typed.
    f.Editor->setPlainText(QStringLiteral("digitado"));
    f.Form_Activate();
    EXPECT_EQ(f.Editor->toPlainText(), QStringLiteral("digitado"));
    // Closes the form so that the next case starts with a fresh one.
    f.closeForm();
  }
}

TEST_F(Compositor, AttachmentsGetFreshKeysAndTheMenuActsOnlyOnASelectedEntry) {
  mail::FrmMain& f = abre();
  const QString a = arquivo(QStringLiteral("a.pdf")), b = arquivo(QStringLiteral("b.xls")), c = arquivo(QStringLiteral("c.doc"));
  for (const QString& p : {a, b}) {
    h.dialogs().expectFile(QStringLiteral("Anexar")).answer(p);
    f.cmdAttach_Click();
  }
  // An empty answer is how the scripted file box is cancelled.
  h.dialogs().expectFile(QStringLiteral("Anexar")).answer(QString());
  f.cmdAttach_Click();  // cancelled
  ASSERT_EQ(f.listdocs->count(), 2);
  f.listdocs->setCurrentRow(0);
  // Removes the selected first row, a.pdf, whose key was A1.
  f.exclilk_Click();
  h.dialogs().expectFile(QStringLiteral("Anexar")).answer(c);
  f.cmdAttach_Click();
  QStringList chaves;
  for (int i = 0; i < f.listdocs->count(); ++i) chaves << f.listdocs->item(i)->data(Qt::UserRole + 1).toString();
  // The third file gets A3, although only one entry was left when it was added. A key taken from
  // the count would have been A2 again, the key b.xls already has.
  EXPECT_EQ(chaves, (QStringList{QStringLiteral("A2"), QStringLiteral("A3")}));
  EXPECT_EQ(f.caminhosanexos(), (QStringList{b, c}));
  f.listdocs->setCurrentRow(1);
  f.vera_Click();
  EXPECT_EQ(h.shell().documents(), QStringList{c});
  // With no row selected both menu entries must do nothing: the list stays at two and no second
  // document is opened.
  f.listdocs->setCurrentRow(-1);
  f.vera_Click();
  f.exclilk_Click();
  EXPECT_EQ(f.listdocs->count(), 2);
  EXPECT_EQ(h.shell().documents().size(), 1);
}

TEST_F(Compositor, ResetEmptiesTheMailButKeepsSenderAndAttachments) {
  mail::FrmMain& f = abre();
  f.txtTo->setText(QStringLiteral("a@b.com"));
  f.txtCC->setText(QStringLiteral("c@d.com"));
  f.txtsubject->setText(QStringLiteral("s"));
  f.List1->addItem(QStringLiteral("b.com"));
  f.adicionaanexo(QStringLiteral("A1"), QStringLiteral("a.pdf"), arquivo(QStringLiteral("a.pdf")));
  f.cmdReset_Click();
  EXPECT_TRUE(f.txtTo->text().isEmpty() && f.txtCC->text().isEmpty() && f.txtsubject->text().isEmpty());
  EXPECT_EQ(f.List1->count(), 0);
  // The page is left empty; the template is not loaded again.
  EXPECT_TRUE(f.Editor->toPlainText().isEmpty());
  EXPECT_EQ(f.txtfrom->text(), QStringLiteral("ana@extintores.com.br"));
  EXPECT_EQ(f.listdocs->count(), 1);
  EXPECT_TRUE(f.Check1->isChecked());
}

TEST_F(Compositor, AChangedPageAsksBeforeClosing) {
  struct Caso {
    int resposta;
    bool fecha, salva;
  };
  // Cancel keeps the form open, No closes it without a file, Yes saves and then closes.
  const Caso casos[] = {{ui::vbCancel, false, false}, {ui::vbNo, true, false}, {ui::vbYes, true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta);
    mail::FrmMain& f = abre();
    // The letter is typed through the harness, because the flag follows the user's typing; putting
    // text in the editor by code is no substitute here.
    h.click(QStringLiteral("Editor"));
    h.pressKey(Qt::Key_X);
    ASSERT_TRUE(mail::documentoalterado());
    h.dialogs().expectQuestion(QStringLiteral("Este arquivo recebeu alterações!\r\nVc Gostaria de Salva-lo?")).answer(c.resposta);
    const QString salvo = pastaemail() + QStringLiteral("/salvo.htm");
    // The file box is expected only after Yes; the other two answers must not bring one up.
    if (c.salva) h.dialogs().expectFile().answer(salvo);
    f.cmdExit_Click();
    EXPECT_EQ(!ui::forms().loaded(QStringLiteral("FrmMain")), c.fecha);
    EXPECT_EQ(QFile::exists(salvo), c.salva);
    // Only saving clears the flag. After No it is still set, although the form is gone.
    EXPECT_EQ(mail::documentoalterado(), !c.salva);
    if (!c.fecha) {
      EXPECT_TRUE(f.isVisible());
    }
    // Cleared before closing, so that the form left open by Cancel does not ask again with no
    // answer prepared.
    mail::documentoalterado() = false;
    if (ui::forms().loaded(QStringLiteral("FrmMain"))) f.closeForm();
  }
}

TEST_F(Compositor, SourceAndPreviewFollowTheEditor) {
  mail::FrmMain& f = abre();
  // The generator tag names the old editing control; it must not show up in the source view, in
  // whatever case it is written.
  f.Editor->setHtml(QStringLiteral(
      "<html><head><meta name=\"generator\" content=\"Microsoft DHTML Editing Control\"></head><body><p>Pagina um</p></body></html>"));
  // The tabs are 0 for the editor, 1 for the source and 2 for the preview. Jumping over the source
  // tab must still fill its text, as the next check shows.
  f.SSTab2->setCurrentIndex(2);  // straight to the preview
  EXPECT_TRUE(f.txtSource->toPlainText().contains(QStringLiteral("Pagina um")));
  EXPECT_FALSE(f.txtSource->toPlainText().contains(QStringLiteral("DHTML Editing Control"), Qt::CaseInsensitive));
  EXPECT_TRUE(f.WbrPreview->toPlainText().contains(QStringLiteral("Pagina um")));
  EXPECT_TRUE(le(mail::FrmMain::arquivoprevisao()).contains(QStringLiteral("Pagina um")));

  // Edited source not applied: the preview shows the editor's page; Cancelar keeps it.
  f.SSTab2->setCurrentIndex(1);
  // The source is changed but not applied, so the editor still holds "Pagina um". Both the preview
  // and Cancelar must go by the editor.
  f.txtSource->setPlainText(QStringLiteral("<p>Pagina dois</p>"));
  f.SSTab2->setCurrentIndex(2);
  EXPECT_TRUE(f.WbrPreview->toPlainText().contains(QStringLiteral("Pagina um")));
  f.SSTab2->setCurrentIndex(1);
  f.cmdCancel_Click();
  EXPECT_EQ(f.SSTab2->currentIndex(), 0);
  EXPECT_TRUE(f.Editor->toPlainText().contains(QStringLiteral("Pagina um")));
  // Leaving the preview touches nothing; Aplicar replaces the page without marking it changed.
  f.SSTab2->setCurrentIndex(2);
  // Typed while the preview is showing, so that going back to the source tab would reveal any
  // refill from the editor.
  f.txtSource->setPlainText(QStringLiteral("<p>Pagina tres</p>"));
  f.SSTab2->setCurrentIndex(1);
  EXPECT_EQ(f.txtSource->toPlainText(), QStringLiteral("<p>Pagina tres</p>"));
  f.cmdApply_Click();
  EXPECT_EQ(f.Editor->toPlainText(), QStringLiteral("Pagina tres"));
  EXPECT_FALSE(mail::documentoalterado());
}

TEST_F(Compositor, SalvarAndAbrirGoThroughTheDialogsAndSalvarClearsTheFlag) {
  mail::FrmMain& f = abre();
  f.Editor->setHtml(QStringLiteral("<p>Guardada</p>"));
  mail::documentoalterado() = true;
  const QString salvo = pastaemail() + QStringLiteral("/guardada.htm");
  h.dialogs().expectFile().answer(salvo);
  f.mnuFileSave_Click();
  EXPECT_TRUE(le(salvo).contains(QStringLiteral("Guardada")));
  EXPECT_FALSE(mail::documentoalterado());
  // The list of templates is read again after saving, and the new file is in it once.
  EXPECT_EQ(f.File1->findItems(QStringLiteral("guardada.htm"), Qt::MatchExactly).size(), 1);

  mail::documentoalterado() = true;
  h.dialogs().expectFile().answer(QString());  // cancelled: nothing written, the flag still cleared
  f.mnuFileSave_Click();
  EXPECT_FALSE(mail::documentoalterado());

  // Emptied first, so that a cancelled box that loaded something anyway would be noticed.
  f.Editor->clear();
  h.dialogs().expectFile().answer(QString());
  f.mnuFileOpen_Click();
  EXPECT_TRUE(f.Editor->toPlainText().isEmpty());
  h.dialogs().expectFile().answer(salvo);
  f.mnuFileOpen_Click();
  EXPECT_EQ(f.Editor->toPlainText(), QStringLiteral("Guardada"));
  // The opened file's full path closes the window title, after " : ".
  EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" : ") + salvo));
  EXPECT_FALSE(mail::documentoalterado());

  f.tblPrintFile_Click();
  ASSERT_EQ(h.shell().printed().size(), 1);
  // The print gets the page as lines of plain text, without its markup.
  EXPECT_EQ(h.shell().printed().first().lines, QStringList{QStringLiteral("Guardada")});
  f.comando(5049);  // undo with a fresh page: nothing shown
  f.comando(5032);  // paste with an empty clipboard
}

}  // namespace
