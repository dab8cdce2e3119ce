// The client's mail box on the register: pages of sent mail, received
// messages rendered from the archive, attachments, the composer opened to
// answer, forward or write, and the purge by year.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "common/system_settings.h"
#include "history_fixture.h"
#include "mail/apagemail.h"
#include "mail/archive_pages.h"
#include "mail/archive_writers.h"
#include "mail/email_view.h"
#include "mail/forms.h"
#include "mail/frmmain.h"
#include "security/liberaalt.h"
#include "security/passwords.h"

namespace testcadastro {
namespace {

// Reads the file without text translation, so the "\r\n" the assertions look for survives. A file
// that cannot be opened comes back as an empty string, so a page that was not written fails the
// check on its contents.
QString le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Makes the parent folder first, since the archive keeps messages in a folder per sender that may
// not exist yet. The file is closed when f goes out of scope. A failed ASSERT_TRUE leaves this
// helper but not the calling test.
void escreve(const QString& caminho, const QByteArray& conteudo) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(conteudo);
}

// Works the mail tab by calling the register's click handlers directly, on rows inserted before
// historico() opens the form. What a click did is read from the pages on disk, the form's widgets,
// the composer and the shared values. Dialogs are queued before the click that raises them.
class Emails : public Historico {
 protected:
  // The base SetUp runs first because it sets the data folder and registers the forms the register
  // itself needs. The address set last is the one the composer must show as the sender.
  void SetUp() override {
    Historico::SetUp();
    mail::registerForms(ui::forms());
    security::usuario().emailusuario = QStringLiteral("ana@empresa.com.br");
  }
  // A sent mail of the client with its attachment rows (a null name for none).
  void enviado(const QString& assunto, bool html, const QDateTime& quando, const QList<QVariant>& anexos = {}) {
    // The body is the same markup whatever html says, which lets a test show one body both as a
    // page and as text. IDENTRY is fixed at 'E1', so two sent mails in one test would share their
    // attachment rows.
    insere(
        "BANCMAIL",
        QStringLiteral("INSERT INTO [EMAIL ENVIADO] (Email, [enviado por], Assunto, [data envio], html, conteudo, origem, tipo, "
                       "IDENTRY) VALUES ('compras@acme.com.br', 'Ana <ana@empresa.com.br>', ?, ?, ?, ?, '00001', 1, 'E1')"),
        {assunto, quando, html, QStringLiteral("<p>Segue o orçamento</p>")});
    for (qsizetype i = 0; i < anexos.size(); ++i)
      insere("BANCMAIL", QStringLiteral("INSERT INTO ANEXOS (idmail, nome, anexo) VALUES ('E1', ?, ?)"),
             {anexos[i], mail::pastaarquivo() + QStringLiteral("anexo%1.pdf").arg(i)});
  }
  mail::FrmMain& compositor() { return static_cast<mail::FrmMain&>(*ui::forms().get(QStringLiteral("FrmMain"))); }
  // Asks loaded() first, so that the question does not go through get() for a composer that no
  // click has opened.
  bool compositoraberto() { return ui::forms().loaded(QStringLiteral("FrmMain")) && compositor().isVisible(); }
};

// Separators go but dots stay, so "../x" becomes "..x", an ordinary name in the same folder. A
// bare ".." would still name the parent folder without any separator, so it turns into "__". The
// date case is the one the sent pages rely on: slashes, colons and the space drop out and the
// digits remain.
TEST(PaginasDeEmail, ANamesSeparatorsAreDroppedAndOnlySafeCharactersKept) {
  struct Caso {
    const char* texto;
    const char* nome;
  };
  const Caso casos[] = {{"12/03/2024 10:15:00", "12032024101500"}, {"../x", "..x"}, {"..\\..\\etc\\passwd", "....etcpasswd"},
                        {"a<b>\"c\"|*?.htm", "abc.htm"},           {"..", "__"},    {"", ""}};
  for (const Caso& c : casos) EXPECT_EQ(mail::nomepagina(QString::fromUtf8(c.texto)), QString::fromUtf8(c.nome)) << c.texto;
}

// The subject is escaped because it comes from the mail's row, while the body goes in as it is
// because the row is flagged as HTML. The page's name is the sending time passed through the name
// rule above, with ".HTM" added.
TEST_F(Emails, ASentMailsPageIsWrittenInTheDocumentsFolderWithItsValuesEscaped) {
  enviado(QStringLiteral("<script>alert(1)</script> Orçamento"), true, QDateTime(QDate(2024, 3, 12), QTime(10, 15)),
          {QStringLiteral("a.pdf"), QVariant(QMetaType::fromType<QString>()), QStringLiteral("b.pdf")});
  historico();
  f->CommandXPFree3_Click();
  // isHidden() reads the widget's own flag, so the check does not depend on the form or the tab
  // around the grid being on screen.
  EXPECT_FALSE(f->DBGrid2->isHidden());
  EXPECT_TRUE(f->CommandXPFree13->isHidden());
  // The double click acts on the current row, so the row has to be set before the handler is
  // called.
  f->DBGrid2->setRow(0);
  f->DBGrid2_DblClick();

  const QString pagina = dados.path() + QStringLiteral("/documentos/12032024101500.HTM");
  EXPECT_EQ(common::shared().caminhoarquivo, pagina);
  EXPECT_EQ(f->emailview->pagina(), pagina);
  const QString html = le(pagina);
  EXPECT_TRUE(
      html.startsWith(QStringLiteral("<html><body>\r\nDe: Ana &lt;ana@empresa.com.br&gt;\r<br>Para: compras@acme.com.br")))
      << html.toStdString();
  EXPECT_TRUE(html.contains(
      QStringLiteral("Assunto: &lt;script&gt;alert(1)&lt;/script&gt; Orçamento<br>Enviado em: 12/03/2024 10:15:00")));
  EXPECT_TRUE(html.contains(QStringLiteral("<br><br><p>Segue o orçamento</p>\r\n</body></html>")));
  // Two attachments listed, the row without a name skipped.
  ASSERT_EQ(f->ListView1->count(), 2);
  // Keys number the items listed, not the rows read: b.pdf is the third row but the second item,
  // hence "C2".
  EXPECT_EQ(ui::ListView::keyOf(f->ListView1->item(1)), QStringLiteral("C2"));
  EXPECT_EQ(f->ListView1->item(1)->text(0), QStringLiteral("b.pdf"));
  EXPECT_FALSE(f->Picture2->isHidden());
}

TEST_F(Emails, APlainTextSentMailShowsItsLineAndWritesNoPage) {
  enviado(QStringLiteral("Aviso"), false, QDateTime(QDate(2024, 3, 12), QTime(10, 15)));
  const QString velha = dados.path() + QStringLiteral("/documentos/12032024101500.HTM");
  // Puts a page under the very name this mail would get, 12032024101500.HTM. Opening the mail as
  // text must remove it, or an old page could be taken for this mail's.
  escreve(velha, "antiga");
  historico();
  f->CommandXPFree3_Click();
  f->DBGrid2->setRow(0);
  f->DBGrid2_DblClick();
  EXPECT_FALSE(QFile::exists(velha));
  // Plain text, a line each, no markup: the body stored as markup shows
  // as the text it marks up.
  EXPECT_EQ(f->RichTextBox2->toPlainText(),
            QStringLiteral("De: Ana <ana@empresa.com.br>\nPara: compras@acme.com.br\nAssunto: Aviso\nEnviado em: 12/03/2024 "
                           "10:15:00\n\nSegue o orçamento"));
  EXPECT_FALSE(f->RichTextBox2->isHidden());
  EXPECT_TRUE(f->emailview->isHidden());
}

// Two mails are filed, one whose message lies in the archive and one whose message lies outside
// it. The first must give a page and a saved attachment, the second the error 53 and no page. The
// same boundary is then tried on the attachment list.
TEST_F(Emails, AReceivedMessageIsRenderedFromTheArchiveAndOnlyTheArchivesFilesOpen) {
  const QString mensagem = mail::pastaarquivo() + QStringLiteral("ana@acme.com.br/ana@acme.com.br-100324140500.eml");
  // The subject carries markup, the HTML part an image on another host, and the attachment a name
  // with "../" in it. Each of them is checked further down.
  escreve(
      mensagem,
      "From: Ana <ana@acme.com.br>\r\nTo: nos@empresa.com.br\r\nSubject: Pedido <urgente>\r\n"
      "Date: Sun, 10 Mar 2024 14:05:00 -0300\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"XX\"\r\n\r\n--XX\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
      "<p>Quero 3 extintores <img src=\"http://rastreio.example/x.png\"></p>\r\n--XX\r\n"
      "Content-Type: application/pdf; name=\"../pedido.pdf\"\r\nContent-Disposition: attachment; filename=\"../pedido.pdf\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQ=\r\n--XX--\r\n");
  // The row holds the path of the message, not its text. The file name is the sender followed by
  // day, month, year and time, so 10/03/24 14:05:00 gives 100324140500.
  recebido(QStringLiteral("Pedido"), QDateTime(QDate(2024, 3, 10), QTime(14, 5)), QStringLiteral("ana@acme.com.br"), mensagem);
  const QString fora = dados.filePath(QStringLiteral("fora.eml"));
  escreve(fora, "From: x@y\r\nSubject: fora\r\n\r\ncorpo\r\n");
  recebido(QStringLiteral("Fora"), QDateTime(QDate(2024, 1, 1), QTime(8, 0)), QStringLiteral("x@y"), fora);
  historico();
  f->CommandXPFree4_Click();
  ASSERT_EQ(f->DBGrid3->model()->rowCount(), 2);
  // There is nothing to answer until a message has been rendered. The button is checked again
  // after the double click, when it must be enabled.
  EXPECT_FALSE(f->CommandXPFree13->isEnabled());

  // The grid lists the newest mail first, so row 0 is the one of March and row 1 the one of
  // January.
  f->DBGrid3->setRow(0);
  f->DBGrid3_DblClick();
  const QString pagina = mail::pastaarquivo() + QStringLiteral("ana@acme.com.br/ana@acme.com.br-100324140500.htm");
  EXPECT_EQ(f->emailview->pagina(), pagina);
  const QString html = le(pagina);
  EXPECT_TRUE(html.contains(QStringLiteral("Pedido &lt;urgente&gt;"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("Quero 3 extintores")));
  // The attachment is saved beside the page under a name of its own.
  const QString anexo = mail::pastaarquivo() + QStringLiteral("ana@acme.com.br/ana@acme.com.br-100324140500_1_..pedido.pdf");
  EXPECT_EQ(le(anexo), QStringLiteral("%PDF-1.4"));
  // Joined as it stands to the sender's folder, "../pedido.pdf" would land here, one level up. The
  // saved name starts with the page's own name and a counter, and has lost its slash.
  EXPECT_FALSE(QFile::exists(mail::pastaarquivo() + QStringLiteral("pedido.pdf")));
  // The viewer fetches nothing from outside.
  EXPECT_FALSE(
      f->emailview->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://rastreio.example/x.png"))).isValid());
  // The file exists on disk, so the invalid result cannot come from a missing file.
  EXPECT_FALSE(f->emailview->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(fora)).isValid());
  EXPECT_TRUE(f->CommandXPFree13->isEnabled());

  // A message outside the archive is not read.
  h.dialogs().expectQuestion(QStringLiteral("Erro: 53"), ui::ScriptedDialogs::Contains);
  f->DBGrid3->setRow(1);
  f->DBGrid3_DblClick();
  // A rendered message gets its page beside it with the extension .htm, so this is where a page
  // for the outside message would have appeared.
  EXPECT_FALSE(QFile::exists(dados.filePath(QStringLiteral("fora.htm"))));

  // Attachments open inside the archive only.
  f->ListView1->clear();
  f->ListView1->addItem(QStringLiteral("pedido.pdf"), {anexo}, QStringLiteral("C1"));
  f->ListView1->addItem(QStringLiteral("fora"), {fora}, QStringLiteral("C2"));
  // This path begins with the archive folder and leaves it through "..", so comparing the start of
  // the text is not enough to refuse it.
  f->ListView1->addItem(QStringLiteral("../escape"), {mail::pastaarquivo() + QStringLiteral("../fora.eml")},
                        QStringLiteral("C3"));
  for (int i = 0; i < 3; ++i) {
    f->ListView1->setCurrentItem(f->ListView1->item(i));
    f->ListView1_DblClick();
  }
  EXPECT_EQ(h.shell().documents(), QStringList{anexo});
}

// A mail the Outlook import filed holds its body in its row: the viewer
// shows that body under the header, as its reply page, HTML as it is and
// text as text, and the answer takes that page.
TEST_F(Emails, AMailTheImportFiledShowsItsBodyAsStored) {
  // The flag -1 marks a body stored as HTML and 0 one stored as text. The text body has "<3>" in
  // it, which must reach the page as "&lt;3&gt;", while the markup of the first must pass through
  // unchanged.
  const struct {
    const char* corpo;
    int html;
    const char* mostrado;
  } casos[] = {{"<p>Quero <b>3</b> extintores</p>", -1, "<p>Quero <b>3</b> extintores</p>"},
               {"Linha 1\r\nQuero <3> extintores", 0, "Linha 1\r\nQuero &lt;3&gt; extintores"}};
  std::vector<QString> paginas;
  for (int i = 0; i < 2; ++i) {
    mail::EmailRecebido e;
    e.para = QStringLiteral("nos@empresa.com.br");
    e.remetente = QStringLiteral("ana@acme.com.br");
    e.conteudo = QString::fromUtf8(casos[i].corpo);
    e.html = casos[i].html;
    e.assunto = QStringLiteral("Pedido <urgente>");
    // The minute is the case number, 14:00 and 14:01, so the second case is the newer mail and
    // takes row 0 of the grid.
    e.datahora = QStringLiteral("10/03/2024 14:0%1:00").arg(i);
    e.origem = QStringLiteral("00001");
    e.tipo = QStringLiteral("1");
    const mail::GravacaoRecebido g = mail::SALVAEMAILRECEBIDO1(key(QStringLiteral("BANCMAIL")), e);
    ASSERT_TRUE(g.id);
    // The page is named after the row's ID, which exists once the mail is saved, so the path can
    // be worked out no earlier.
    paginas.push_back(mail::paginaresposta(QString::number(*g.id)));
    // Shown at another station, where the import wrote no page.
    QFile::remove(paginas.back());
  }
  historico();
  f->CommandXPFree4_Click();
  ASSERT_EQ(f->DBGrid3->model()->rowCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(casos[i].corpo);
    f->DBGrid3->setRow(1 - i);  // the newest first
    f->DBGrid3_DblClick();
    EXPECT_EQ(f->emailview->pagina(), paginas[size_t(i)]);
    EXPECT_EQ(common::shared().caminhoarquivo, paginas[size_t(i)]);
    const QString html = le(paginas[size_t(i)]);
    EXPECT_TRUE(html.contains(QStringLiteral("Pedido &lt;urgente&gt;"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QString::fromUtf8(casos[i].mostrado))) << html.toStdString();
    f->CommandXPFree13_Click();
    h.settle();
    ASSERT_TRUE(compositoraberto());
    EXPECT_EQ(compositor().txtsubject->text(), QStringLiteral("Res: Pedido <urgente>"));
    // Closes the composer so that the next round's check cannot be met by the window this round
    // left open.
    compositor().closeForm();
  }
}

// The steps share one form and one composer, and each builds on the state the step before left.
// The mail stays selected throughout, and what changes is whether its reply page exists on disk.
TEST_F(Emails, AnswersForwardsAndNewMailFillTheComposer) {
  // Its message file is not on file.
  const qint64 id =
      recebido(QStringLiteral("Pedido"), QDateTime(QDate(2024, 3, 10), QTime(14, 5)), QStringLiteral("ana@acme.com.br"),
               mail::pastaarquivo() + QStringLiteral("ana@acme.com.br/perdida.eml"));
  // Stored in mixed case and expected in lower case when writing from the tree. The second address
  // must not appear in the composer.
  insere("BANCMAIL", QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00001', 'Compras@ACME.com.br', 1), "
                                    "('00001', 'outro@acme.com.br', 1)"));
  historico();
  f->t[51]->setText(QStringLiteral("contato@acme.com.br"));
  f->CommandXPFree4_Click();
  f->DBGrid3->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Erro: 53"), ui::ScriptedDialogs::Contains);  // its message is not on file
  f->DBGrid3_DblClick();

  // Without the reply page "Responder" opens nothing; "Encaminhar" opens the composer as it was.
  f->CommandXPFree13_Click();
  EXPECT_FALSE(compositoraberto());
  f->CommandXPFree14_Click();
  EXPECT_TRUE(compositoraberto());
  EXPECT_EQ(compositor().txtsubject->text(), QString());
  compositor().closeForm();

  // Once the page named after the mail's ID is there, the same button works without the row being
  // opened again, so its presence is looked up at the click.
  escreve(mail::paginaresposta(QString::number(id)), "<p>resposta</p>");
  f->CommandXPFree13_Click();
  h.settle();
  EXPECT_EQ(compositor().txtsubject->text(), QStringLiteral("Res: Pedido"));
  EXPECT_EQ(compositor().txtTo->text(), QStringLiteral("ana@acme.com.br"));
  EXPECT_TRUE(compositor().Editor->toPlainText().contains(QStringLiteral("resposta")));
  f->CommandXPFree14_Click();
  EXPECT_EQ(compositor().txtsubject->text(), QStringLiteral("Enc: Pedido"));
  // The composer is still open from the answer, so the sender's address has to be cleared. A
  // forwarded mail has no recipient yet.
  EXPECT_EQ(compositor().txtTo->text(), QString());
  EXPECT_EQ(common::shared().codigorelacionado, QStringLiteral("00001"));

  // From the tree: the client's own address, the received subject.
  f->respema->setData(QString::number(id));
  f->respema_Click();
  // Answering from the tree takes the address in the client's box, not the sender of the mail, and
  // its subject prefix is "Resposta: " where the button writes "Res: ".
  EXPECT_EQ(compositor().txtTo->text(), QStringLiteral("contato@acme.com.br"));
  EXPECT_EQ(compositor().txtfrom->text(), QStringLiteral("ana@empresa.com.br"));
  EXPECT_EQ(compositor().txtsubject->text(), QStringLiteral("Resposta: Pedido"));
  EXPECT_EQ(f->dt->recordset().count(), 1);

  f->envmailme_Click();
  EXPECT_EQ(compositor().txtTo->text(), QStringLiteral("compras@acme.com.br"));
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00001"));

  // Client addresses are still on file in [Emails], so the refusal shows that this command goes by
  // the box alone.
  f->t[51]->clear();
  h.dialogs().expectMessage(QStringLiteral("Cliente não Possui Email Cadastrado!"));
  f->Nemail_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The password dialog comes first and the purge window opens after it is accepted. Eight years are
// filed for six boxes, so the test also sees the list move up once a year is gone.
TEST_F(Emails, ThePurgeNeedsTheReleasePasswordAndDeletesTheTickedYearsOfClientMail) {
  common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
  for (int ano = 2015; ano <= 2022; ++ano) recebido(QStringLiteral("m"), QDateTime(QDate(ano, 5, 1), QTime(9, 0)));
  recebido(QStringLiteral("m2"), QDateTime(QDate(2015, 6, 1), QTime(9, 0)));
  // A mail of 2015 that belongs to another party, of type 2. It must be left out of the year's
  // count and must survive the purge.
  insere("BANCMAIL",
         QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Assunto, [DATA recebimento], origem, tipo) VALUES ('f', ?, '00009', 2)"),
         {QDateTime(QDate(2015, 5, 1), QTime(9, 0))});
  insere("BANCMAIL",
         QStringLiteral("INSERT INTO ANEXOS (idmail, nome, dataemail, tipo) VALUES ('recebido:1', 'a', ?, 1), "
                        "('recebido:2', 'b', ?, 2)"),
         {QDateTime(QDate(2015, 5, 1), QTime(9, 0)), QDateTime(QDate(2015, 5, 1), QTime(9, 0))});
  historico();
  // Queues the answer to the next password dialog. The text is captured by value because the
  // callback runs later, at the click, when the parameter of this lambda no longer exists.
  auto senha = [&](const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([&, digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  };
  senha("errada");
  f->CommandXPFree12_Click();
  EXPECT_EQ(auditorias(QStringLiteral("Entrou na tela de Apagar Emails")), 0);

  // The stored hash is of "segredo" in lower case, so accepting this shows that the case typed
  // does not matter.
  senha("SEGREDO");
  h.dialogs().expectModal(QStringLiteral("apagemail")).then([&](ui::FormBase& form) {
    auto& a = static_cast<mail::apagemail&>(form);
    a.Form_Activate();
    QStringList anos;
    for (QCheckBox* c : a.c)
      if (!c->isHidden()) anos << c->text();
    // 2015 counts 2, the client's mails of May and June, without the third mail of that year. 2021
    // and 2022 find no free box.
    EXPECT_EQ(anos, (QStringList{"Ano..:2015 Emails - 2", "Ano..:2016 Emails - 1", "Ano..:2017 Emails - 1",
                                 "Ano..:2018 Emails - 1", "Ano..:2019 Emails - 1", "Ano..:2020 Emails - 1"}));
    // With no year ticked the command stops at this message, before either of the two
    // confirmations.
    h.dialogs().expectMessage(QStringLiteral("Selecione um Ano para Excluir!!"));
    a.CommandXPFree1_Click();
    a.c[0]->setChecked(true);
    h.dialogs().expectQuestion(QStringLiteral("Este procedimento"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    h.dialogs().expectQuestion(QStringLiteral("Confirma??")).answer(ui::vbYes);
    h.dialogs().expectMessage(QStringLiteral("Pronto.."));
    a.CommandXPFree1_Click();
    // The boxes are filled again after the purge: 2016 moves into the first and 2021 enters the
    // last. The tick must be cleared too, or the next click would aim at 2016 in the box where
    // 2015 stood.
    EXPECT_EQ(a.c[0]->text(), QStringLiteral("Ano..:2016 Emails - 1"));
    EXPECT_EQ(a.c[5]->text(), QStringLiteral("Ano..:2021 Emails - 1"));
    EXPECT_FALSE(a.c[0]->isChecked());
    a.hide();
  });
  f->CommandXPFree12_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(auditorias(QStringLiteral("Entrou na tela de Apagar Emails ")), 1);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Todos os emails do ano:2015")), 1);
  // Other parties' mail of the year stays.
  EXPECT_EQ(conta("BANCMAIL", QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO] WHERE YEAR([DATA recebimento]) = 2015")), 1);
  // Both attachment rows are dated 2015, one of type 1 and one of type 2, so the date alone does
  // not decide what is deleted.
  EXPECT_EQ(conta("BANCMAIL", QStringLiteral("SELECT COUNT(*) FROM ANEXOS")), 1);
}

}  // namespace
}  // namespace testcadastro
