// The contacts, documents and stored mail the supplier and carrier
// registers share: addresses by party kind, the document kinds and files,
// the release password, and the viewer's pages and attachments.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include "../mail/dovecot_peer.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail/archive_writers.h"
#include "mail/contas_file.h"
#include "mail/importacao_record.h"
#include "mail/email_view.h"
#include "mail/forms.h"
#include "mail/frmmain.h"
#include "parties_fixture.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/client_record.h"
#include "registers/fornec/fornec.h"
#include "registers/party_contacts_record.h"
#include "registers/transportadora/transportadora.h"
#include "security/passwords.h"
#include "workshop/forms.h"

namespace testpartes {
namespace {

// Drives the contacts panel of the supplier and carrier forms as a user would and checks what it
// leaves in the database, on disk and on screen. Contatos points the program's data folder at a
// temporary one. A test first stores its parties, documents and mail, then opens the form with
// chosen rights, loads a party by its code and calls the panel's handlers. Answers to dialogs are
// queued before the action that raises them, and verifyAllConsumed tells at the end whether all of
// them were used. Row helpers write party kind 2, so their rows belong to suppliers.
void escreve(const QString& caminho, const QByteArray& conteudo) {
  // QFile creates the file but not its folders, and the temporary data folder starts empty.
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  // A fatal assertion returns from this helper alone; the calling test is marked as failed but
  // runs on.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(conteudo);
}

// A file that cannot be opened reads as empty, so the page checks fail on their content when the
// page was never written.
QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Contatos : public Partes {
 protected:
  QTemporaryDir dados;
  // Set by abre. The carrier tests open their own form and leave this null, so carrega is not for
  // them.
  registers::fornec* f = nullptr;

  void SetUp() override {
    Partes::SetUp();
    // Folders are joined by plain concatenation, hence the slash at the end of both values. The
    // startup state is shared by the whole program, so it is set again for each test.
    core::startup().pastadados = dados.path() + u'/';
    core::startup().pastadocumentos = QStringLiteral("documentos/");
  }
  // Rights are granted before the form is opened, so that it opens with them. Consulting is
  // granted in every case; the arguments vary saving and deleting.
  void abre(bool gravar = true, bool excluir = true) {
    testsupport::concede(QStringLiteral("fornec"), testsupport::Concessao().gravar(gravar).excluir(excluir).consultar(true));
    f = static_cast<registers::fornec*>(&h.open(QStringLiteral("fornec")));
  }
  // Setting the text does not load the party; the lost-focus handler does, so it is called as if
  // the user had left the code box.
  void carrega(const QString& codigo) {
    f->t[0]->setText(codigo);
    f->t_LostFocus(0);
  }
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }
  // Gives "email|name|role" texts sorted by address. The kind is part of the filter, since a
  // supplier and a carrier may share a code.
  QStringList enderecos(const QString& codigo, int tipo) {
    db::RecordSet rs = mail().query(
        QStringLiteral("SELECT email, nome, cargo FROM [Emails] WHERE codigo = ? AND tipo = ? ORDER BY email"), {codigo, tipo});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u'|' + rs[1].text() + u'|' + rs[2].text();
    return l;
  }
  // A linked document of the supplier, its file present or not.
  QString documento(const QString& codigo, const QString& nome, bool presente) {
    // With presente false the row is stored but no file is written, which is how a test gets a
    // document whose file has gone.
    const QString arquivo = registers::pastadaparte(registers::TipoFornecedor, codigo) + u'/' + nome;
    if (presente) escreve(arquivo, "x");
    key(QStringLiteral("BNC6"))
        .execute(
            QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, [tipo documento], localizacao, relacionado, [TIPO RELACAO], DATA) "
                           "VALUES (?, 'Word', ?, ?, 2, ?)"),
            {nome, arquivo, codigo, QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    return arquivo;
  }
  // The mail belongs to supplier 00001, so a test must register that code to see it. Sender and
  // subject carry <, > and & to show where the viewer escapes them. identry is the value the
  // attachment rows name in idmail.
  void enviado(const QVariant& quando, bool html, const QString& identry = QStringLiteral("E1")) {
    mail().execute(
        QStringLiteral("INSERT INTO [EMAIL ENVIADO] (Email, [enviado por], Assunto, [data envio], html, conteudo, origem, "
                       "tipo, IDENTRY) VALUES ('vendas@acme.com.br', 'Ana <ana@empresa.com.br>', 'Pedido & prazo', ?, ?, "
                       "'<p>Segue</p>', '00001', 2, ?)"),
        {quando, html, identry});
  }
};

TEST(DocumentosDaParte, TheKindAndTheFileOfADocumentFollowThePartysRules) {
  struct Caso {
    int tipo;
    const char* nome;
    int documento;
  };
  // The same laudo.pdf is kind 2 for a supplier and kind 1 for a carrier, so the party decides as
  // well as the extension. The mixed-case names show that the extension's case does not matter.
  const Caso casos[] = {{registers::TipoFornecedor, "Contrato.DOCX", 1},  {registers::TipoFornecedor, "tabela.xlsx", 2},
                        {registers::TipoFornecedor, "laudo.pdf", 2},      {registers::TipoTransportador, "Contrato.docx", 1},
                        {registers::TipoTransportador, "TABELA.XLSX", 2}, {registers::TipoTransportador, "laudo.pdf", 1}};
  for (const Caso& c : casos)
    EXPECT_EQ(registers::tipodocumentodaparte(c.tipo, QString::fromLatin1(c.nome)), c.documento) << c.tipo << c.nome;

  core::startup().pastadados = QStringLiteral("/dados/");
  core::startup().pastadocumentos = QStringLiteral("documentos/");
  // The path is built as /dados/ + documentos/ + transportador/ + 00007/ + a.doc.
  EXPECT_EQ(registers::arquivodaparte(registers::TipoTransportador, QStringLiteral("00007"), QStringLiteral("a.doc")),
            QStringLiteral("/dados/documentos/transportador/00007/a.doc"));
  // A name must be one plain file name. Parent steps, a nested path and an empty name all give an
  // empty path, which callers must take as a refusal.
  for (const char* nome : {"../x", "..", "a/b.doc", ""})
    EXPECT_TRUE(
        registers::arquivodaparte(registers::TipoFornecedor, QStringLiteral("00007"), QString::fromLatin1(nome)).isEmpty())
        << nome;
  // The party's code is a folder in the path, so it is held to the same rule as the name.
  EXPECT_TRUE(registers::arquivodaparte(registers::TipoFornecedor, QStringLiteral(".."), QStringLiteral("a.doc")).isEmpty());
}

TEST_F(Contatos, TheAddressOkStoresOneRowPerAddressOfAStoredPartyOfItsKind) {
  // Both parties get code 00001 on purpose: the kind alone keeps their addresses apart.
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  umtransportador(QStringLiteral("00001"), QStringLiteral("RAPIDO"));
  abre();
  // The form is still blank here, so the message must come from the check on the code.
  h.dialogs().expectMessage(QStringLiteral("Cliente Sem Código Impossivel Salvar o Email!!"));
  f->contatos->gravaendereco();

  carrega(QStringLiteral("00001"));
  f->t[registers::Fornecedor::Email]->setText(QStringLiteral("compras@acme.com.br"));
  f->t[28]->setText(QStringLiteral("Ana"));
  f->t[29]->setText(QStringLiteral("Compras"));
  // The first save goes through the button and the second calls the handler directly. Both give
  // the same address, so the second replaces Ana and Compras with Bia and Gerente in the one row.
  h.click(QStringLiteral("CommandXPFree9"));
  f->t[28]->setText(QStringLiteral("Bia"));
  f->t[29]->setText(QStringLiteral("Gerente"));
  f->contatos->gravaendereco();
  EXPECT_EQ(enderecos(QStringLiteral("00001"), registers::TipoFornecedor), QStringList{"compras@acme.com.br|Bia|Gerente"});
  EXPECT_EQ(linhas(f->DataGrid1), QStringList{"compras@acme.com.br|Bia|Gerente"});
  // The carrier of the same code is another party.
  EXPECT_TRUE(enderecos(QStringLiteral("00001"), registers::TipoTransportador).isEmpty());

  // A code not on file stores nothing and says nothing.
  f->t[0]->setText(QStringLiteral("00009"));
  f->contatos->gravaendereco();
  EXPECT_TRUE(enderecos(QStringLiteral("00009"), registers::TipoFornecedor).isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Contatos, ANewAddressNeedsTheSaveRightAndItsDeletionTwoAnswersAndTheDeleteRight) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  // Saving is refused and deleting allowed, so one form can show both halves of the test.
  abre(false, true);
  carrega(QStringLiteral("00001"));
  f->t[registers::Fornecedor::Email]->setText(QStringLiteral("a@x"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->contatos->gravaendereco();
  EXPECT_TRUE(enderecos(QStringLiteral("00001"), registers::TipoFornecedor).isEmpty());

  // The form may not save, so the address to be deleted is stored through the record function with
  // full rights.
  EXPECT_EQ(registers::gravaemaildaparte(bnc(), mail(), registers::TipoFornecedor,
                                         {QStringLiteral("00001"), QStringLiteral("a@x"), {}, {}}, Todos),
            registers::EmailGravado::Gravado);
  // Loading the party again brings the new row into the grid, where it must be selected before it
  // can be deleted.
  carrega(QStringLiteral("00001"));
  f->DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(ui::vbYes);
  // A No to the second question must keep the row even after a Yes to the first.
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->contatos->excluiendereco();
  EXPECT_EQ(enderecos(QStringLiteral("00001"), registers::TipoFornecedor).size(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->contatos->excluiendereco();
  EXPECT_TRUE(enderecos(QStringLiteral("00001"), registers::TipoFornecedor).isEmpty());
  EXPECT_TRUE(
      testsupport::acoesauditadas(QStringLiteral("Cadastro de Fornecedores")).contains(QStringLiteral("Excluiu Email: a@x, ")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Contatos, ADocumentGoesOnlyBehindTheReleasePasswordAndOnlyFromThePartysFolder) {
  // The hash is made from "Segredo", while "SEGREDO" and "segredo" are accepted further down: case
  // is ignored. "segredo " is refused, so a trailing space counts.
  common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("Segredo"));
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  const QString contrato = documento(QStringLiteral("00001"), QStringLiteral("contrato.doc"), true);
  documento(QStringLiteral("00001"), QStringLiteral("perdido.doc"), false);
  abre();
  carrega(QStringLiteral("00001"));
  ASSERT_EQ(f->listdocs->count(), 1);  // the missing file is left out
  // The answer is the number of the menu entry: 2 leads to the Report view here, and 4 to the
  // deletion below.
  h.dialogs().expectPopup(QStringLiteral("Lista")).answer(2);
  emit f->listdocs->mouseDown(Qt::RightButton, QPoint());
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::Report);

  // The deletion works on the list's current item, so one is selected before the menu is raised.
  f->listdocs->setCurrentItem(f->listdocs->item(0));
  h.dialogs().expectPopup(QStringLiteral("Excluir Este Documento")).answer(4);
  emit f->listdocs->mouseDown(Qt::RightButton, QPoint());
  // Choosing the entry deletes nothing yet; it shows the password panel, and the file goes after
  // the right password.
  EXPECT_FALSE(f->contatos->panx->isHidden());
  EXPECT_EQ(f->contatos->Text4->echoMode(), QLineEdit::Password);
  EXPECT_EQ(f->contatos->aviso->text(), QStringLiteral("Este tipo de Ação Requer senha Verifique com o gerente da empresa."));
  // A wrong password leaves the panel open and the file in place, and empties the box for another
  // try.
  for (const char* errada : {"errada", "segredo "}) {
    f->contatos->Text4->setText(QString::fromLatin1(errada));
    f->contatos->CommandXPFree8_Click();
    EXPECT_FALSE(f->contatos->panx->isHidden()) << errada;
    EXPECT_TRUE(f->contatos->Text4->text().isEmpty()) << errada;
    EXPECT_TRUE(QFile::exists(contrato)) << errada;
  }
  f->contatos->Text4->setText(QStringLiteral("SEGREDO"));
  f->contatos->CommandXPFree8_Click();
  EXPECT_TRUE(f->contatos->panx->isHidden());
  EXPECT_FALSE(QFile::exists(contrato));
  EXPECT_EQ(f->listdocs->count(), 0);
  // The row stays.
  EXPECT_EQ(int(key(QStringLiteral("BNC6")).scalar(QStringLiteral("SELECT COUNT(*) FROM CONSENSO")).toLongLong()), 2);

  // An entry that names no plain file of the folder deletes nothing.
  const QString fora = dados.filePath(QStringLiteral("documentos/fornecedores/x"));
  escreve(fora, "x");
  f->listdocs->addItem(QStringLiteral("../x"));
  f->listdocs->setCurrentItem(f->listdocs->item(0));
  f->contatos->excdocs_Click();
  // The password is right this time, so the refusal can come from the file's place alone.
  f->contatos->Text4->setText(QStringLiteral("segredo"));
  h.dialogs().expectMessage(QStringLiteral("O arquivo não está na pasta de documentos deste cadastro e não foi excluído."));
  f->contatos->CommandXPFree8_Click();
  EXPECT_TRUE(QFile::exists(fora));
  EXPECT_TRUE(f->contatos->panx->isHidden());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Contatos, TheDocumentsEditorIsHandedThePartyAndTheDocumentsKind) {
  // The fixture registers the register forms alone; the editor belongs to the workshop's forms and
  // could not be opened by name without this.
  workshop::registerForms(ui::forms());
  const auto editor = [] { return ui::forms().loaded(QStringLiteral("editardocs")) != nullptr; };
  umtransportador(QStringLiteral("00007"), QStringLiteral("RAPIDO"));
  testsupport::concede(QStringLiteral("transportadora"), testsupport::Concessao().gravar(true).consultar(true));
  auto* c = static_cast<registers::transportadora*>(&h.open(QStringLiteral("transportadora")));
  // With nothing selected in the list, a double click gives this message and opens no editor.
  h.dialogs().expectMessage(QStringLiteral("Selecione Um documento Antes!"));
  c->listdocs_DblClick();
  // No carrier on the form: no new document.
  s.opcaoform = QStringLiteral("-");
  c->contatos->novodocumento(2);
  EXPECT_EQ(s.opcaoform, QStringLiteral("-"));
  EXPECT_FALSE(editor());
  // The typed 7 becomes 00007 when the box loses focus, and the padded code is what the editor
  // receives.
  c->t[0]->setText(QStringLiteral("7"));
  c->t_LostFocus(0);
  c->contatos->novodocumento(2);
  // The party and document reach the editor through the shared values. "4" is the carrier's kind
  // and goes with a new document; opening an existing one below gives "4X" and the file's name.
  EXPECT_EQ(s.opcaoform, QStringLiteral("4"));
  EXPECT_EQ(s.tipodocumento, 2);
  EXPECT_EQ(s.codigorelacionado, QStringLiteral("00007"));
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("00007"));
  EXPECT_TRUE(editor());
  // Unloaded so that the next check proves a fresh opening and not this one.
  ui::forms().unload(QStringLiteral("editardocs"));
  c->listdocs->addItem(QStringLiteral("laudo.pdf"));
  c->listdocs->setCurrentItem(c->listdocs->item(0));
  c->listdocs_DblClick();
  EXPECT_EQ(s.opcaoform, QStringLiteral("4X"));
  // A PDF of a carrier is document kind 1, by the rule tested at the top; for a supplier it would
  // be 2.
  EXPECT_EQ(s.tipodocumento, 1);
  EXPECT_EQ(s.nomedocumento, QStringLiteral("laudo.pdf"));
  EXPECT_TRUE(editor());
  ui::forms().unload(QStringLiteral("editardocs"));
}

TEST_F(Contatos, ASentHtmlMailIsWrittenToItsPageAndAPlainOneRemovesIt) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  enviado(QDateTime(QDate(2026, 12, 21), QTime(10, 31, 5)), true);
  abre();
  carrega(QStringLiteral("00001"));
  f->contatos->enviados();
  EXPECT_FALSE(f->contatos->DBGrid2->isHidden());
  EXPECT_TRUE(f->contatos->DBGrid3->isHidden());
  f->contatos->DBGrid2->setRow(0);
  f->contatos->DBGrid2_DblClick();
  // The page is named after the sending time as day, month, year, hour, minute and second:
  // 21/12/2026 10:31:05 gives 21122026103105.HTM.
  const QString pagina = dados.filePath(QStringLiteral("documentos/21122026103105.HTM"));
  EXPECT_EQ(f->contatos->emailview->pagina(), pagina);
  // The whole file is compared, line ends included. Sender and subject are escaped, while the body
  // goes in as the HTML it already is.
  EXPECT_EQ(le(pagina),
            QByteArray("<html><body>\r\nDe: Ana &lt;ana@empresa.com.br&gt;\r<br>Para: vendas@acme.com.br<br>Assunto: "
                       "Pedido &amp; prazo<br>Enviado em: 21/12/2026 10:31:05<br><br><p>Segue</p>\r\n</body></html>\r\n"));
  EXPECT_TRUE(f->contatos->RichTextBox2->isHidden());

  // The same mail turned plain keeps its sending time and so its page name; the page written
  // before must therefore be removed, or the old HTML would remain under that name.
  mail().execute(QStringLiteral("UPDATE [EMAIL ENVIADO] SET html = ?"), {false});
  // The list is read again so that the double click works from the changed row.
  f->contatos->enviados();
  f->contatos->DBGrid2->setRow(0);
  f->contatos->DBGrid2_DblClick();
  EXPECT_FALSE(QFile::exists(pagina));
  EXPECT_FALSE(f->contatos->RichTextBox2->isHidden());
  EXPECT_TRUE(f->contatos->emailview->isHidden());
  EXPECT_TRUE(f->contatos->RichTextBox2->toPlainText().contains(QStringLiteral("Assunto: Pedido & prazo")));
}

// A mail the Outlook import filed holds its body in its row: the viewer
// shows that body, as the mail's reply page, and a plain one as text.
TEST_F(Contatos, AReceivedMailTheImportFiledShowsItsBody) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  // The row's ID is needed back because the reply page's path is made from it.
  const qint64 id =
      mail()
          .scalar(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, conteudo, html, "
                                 "[DATA recebimento], origem, tipo) VALUES ('ana@empresa.com.br', 'vendas@acme.com.br', "
                                 "'Pedido', 'Quero <3> extintores', FALSE, ?, '00001', 2) RETURNING ID"),
                  {QDateTime(QDate(2026, 12, 21), QTime(10, 31, 5))})
          .toLongLong();
  abre();
  carrega(QStringLiteral("00001"));
  f->contatos->recebidos();
  f->contatos->DBGrid3->setRow(0);
  f->contatos->DBGrid3_DblClick();
  const QString pagina = mail::paginaresposta(QString::number(id));
  EXPECT_EQ(f->contatos->emailview->pagina(), pagina);
  // The body is stored as plain text, so its <3> must be escaped on the page or it would be read
  // as markup.
  EXPECT_TRUE(le(pagina).contains("Quero &lt;3&gt; extintores")) << le(pagina).toStdString();
  EXPECT_TRUE(le(pagina).contains("<b>Recebido em:</b> 21/12/2026 10:31:05<br>")) << le(pagina).toStdString();
  // Unlike a plain sent mail, a plain received one is shown as a page, and the text box stays
  // hidden.
  EXPECT_TRUE(f->contatos->RichTextBox2->isHidden());
}

TEST_F(Contatos, AttachmentsAreListedWithoutGapsAndOpenOnlyInsideTheMailArchive) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  enviado(QDateTime(QDate(2026, 12, 21), QTime(10, 31, 5)), true);
  const QString dentro = mail::pastaarquivo() + QStringLiteral("a.pdf");
  // This file exists, so if it does not open the reason is its folder and not its absence.
  const QString fora = dados.filePath(QStringLiteral("b.pdf"));
  escreve(dentro, "a");
  escreve(fora, "b");
  // The middle row has no name and is left out of the list.
  mail().execute(
      QStringLiteral("INSERT INTO ANEXOS (idmail, nome, anexo) VALUES ('E1', 'a.pdf', ?), ('E1', NULL, ?), ('E1', 'b.pdf', ?)"),
      {dentro, mail::pastaarquivo() + QStringLiteral("sem nome.pdf"), fora});
  abre();
  carrega(QStringLiteral("00001"));
  f->contatos->enviados();
  f->contatos->DBGrid2->setRow(0);
  f->contatos->DBGrid2_DblClick();
  ASSERT_EQ(f->contatos->ListView1->count(), 2);
  // Keys count the entries shown and not the rows read: b.pdf comes from the third row but gets
  // C2.
  EXPECT_EQ(ui::ListView::keyOf(f->contatos->ListView1->item(1)), QStringLiteral("C2"));
  EXPECT_EQ(f->contatos->ListView1->item(1)->text(1), fora);
  EXPECT_FALSE(f->contatos->Picture2->isHidden());
  f->contatos->Picture2_Click();
  EXPECT_FALSE(f->contatos->vbActiveContainer1->isHidden());
  // The outside file is tried first and the archived one second; the shell must have been asked
  // for the archived one alone.
  for (int i : {1, 0}) {
    f->contatos->ListView1->setCurrentItem(f->contatos->ListView1->item(i));
    f->contatos->ListView1_DblClick();
  }
  EXPECT_EQ(h.shell().documents(), QStringList{dentro});
}

// The program's own sending files its attachment under the sent mail, and
// the mailbox import a received mail's under that mail: each viewer lists
// the attachments of its own mail.
TEST_F(Contatos, EachArchivedMailListsItsOwnAttachments) {
  testmail::Dovecot d;
  if (!d.pronto) GTEST_SKIP() << "dovecot is not installed (scripts/bootstrap installs dovecot-imapd and dovecot-pop3d)";
  const QString ana = QStringLiteral("ana@empresa.com.br");
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  // This address row ties the correspondent to supplier 00001. Neither the sent nor the received
  // mail below is given the supplier's code, so the row must be there before both.
  mail().execute(QStringLiteral("INSERT INTO Emails (codigo, tipo, email) VALUES ('00001', 2, 'vendas@acme.com.br')"));
  security::usuario().emailusuario = ana;
  const QString proposta = dados.filePath(QStringLiteral("proposta-enviada.pdf"));
  escreve(proposta, "proposta");
  mail::salvaemailenviado(QStringLiteral("vendas@acme.com.br"), QStringLiteral("Proposta"), QStringLiteral("<p>x</p>"), proposta);

  common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, '\x05').toBase64());
  common::instalacao().arquivoca = d.cert;
  // The account points at the local test server, on the port it reports for this run.
  mail::gravacontas(dados.filePath(QStringLiteral("emails.txt")),
                    {{ana, QStringLiteral("segredo"), QStringLiteral("127.0.0.1:%1").arg(d.portas.imaps)}});
  mail::gravaconfig(dados.filePath(QStringLiteral("config.txt")), {false, true});
  // The message has a text part and one base64 attachment named pedido.pdf, so the import has a
  // single file to store.
  d.entrega(ana, "From: vendas@acme.com.br\r\nTo: " + ana.toUtf8() +
                     "\r\nSubject: Pedido\r\nDate: Sun, 10 Mar 2024 14:05:00 -0300\r\nMessage-ID: <p1@acme>\r\nMIME-Version: 1.0\r\n"
                     "Content-Type: multipart/mixed; boundary=\"XX\"\r\n\r\n--XX\r\nContent-Type: text/plain\r\n\r\nsegue\r\n--XX\r\n"
                     "Content-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"pedido.pdf\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQ=\r\n--XX--\r\n");
  // Fatal, because the rest of the test selects the imported mail. The account written above is
  // looked up by the user's address and dereferenced, so it must be on file by now.
  ASSERT_FALSE(mail::importaemails(common::bancmail(), *mail::contadousuario(ana)).erro);

  abre();
  carrega(QStringLiteral("00001"));
  const auto lista = [this] {
    QStringList l;
    for (int i = 0; i < f->contatos->ListView1->count(); ++i) l << f->contatos->ListView1->item(i)->text(0);
    return l;
  };
  // The received mail is opened first and the sent one after it in the same list, so this also
  // shows that the first mail's attachment is cleared away.
  f->contatos->recebidos();
  f->contatos->DBGrid3->setRow(0);
  f->contatos->DBGrid3_DblClick();
  EXPECT_EQ(lista(), QStringList{QStringLiteral("pedido.pdf")});
  f->contatos->enviados();
  f->contatos->DBGrid2->setRow(0);
  f->contatos->DBGrid2_DblClick();
  EXPECT_EQ(lista(), QStringList{QStringLiteral("proposta-enviada.pdf")});
}

TEST_F(Contatos, TheCarrierListsItsOwnReceivedMailAndWritesToItsAddressInLowerCase) {
  // The composer is one of the mail forms, which the fixture does not register.
  mail::registerForms(ui::forms());
  umtransportador(QStringLiteral("00001"), QStringLiteral("RAPIDO"));
  // Two mails share code 00001 and differ in kind, and each has its kind as subject. One row with
  // subject 4 therefore shows that the carrier's mail was listed and the supplier's left out.
  for (int tipo : {registers::TipoTransportador, registers::TipoFornecedor})
    mail().execute(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, origem, tipo) VALUES "
                                  "('ana@empresa.com.br', 'frete@rapido.com.br', ?, '00001', ?)"),
                   {QString::number(tipo), tipo});
  testsupport::concede(QStringLiteral("transportadora"), testsupport::Concessao().gravar(true).consultar(true));
  auto* c = static_cast<registers::transportadora*>(&h.open(QStringLiteral("transportadora")));
  c->envmail->trigger();  // no code: nothing opens
  EXPECT_FALSE(ui::forms().loaded(QStringLiteral("FrmMain")));
  c->t[0]->setText(QStringLiteral("1"));
  c->t_LostFocus(0);
  // Changing to this tab is what fills the received list.
  c->SSTab1->setCurrentIndex(1);
  EXPECT_FALSE(c->contatos->DBGrid3->isHidden());
  ASSERT_EQ(c->dt->recordset().count(), 1);
  EXPECT_EQ(c->dt->recordset()[QStringLiteral("Assunto")].text(), QStringLiteral("4"));

  c->t[21]->setText(QStringLiteral("FRETE@RAPIDO.COM.BR"));
  c->envmail->trigger();
  EXPECT_EQ(s.opcaoform, QStringLiteral("4"));
  EXPECT_EQ(s.codigorelacionado, QStringLiteral("00001"));
  auto* compositor = static_cast<mail::FrmMain*>(ui::forms().loaded(QStringLiteral("FrmMain")));
  ASSERT_NE(compositor, nullptr);
  EXPECT_EQ(compositor->txtTo->text(), QStringLiteral("frete@rapido.com.br"));
}

}  // namespace
}  // namespace testpartes
