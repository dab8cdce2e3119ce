// The client register's mail box on the tab "Emails": the client's sent
// and received mail listed and shown with its attachments, and the
// composer opened to answer, forward or write to the client; the purge of
// received mail by year behind the release password.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/archive_pages.h"
#include "mail/archive_record.h"
#include "mail/email_view.h"
#include "mail/rascunho.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_contacts_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"

namespace registers {
namespace {

// The current row of the mail list, when there is one.
bool linhaatual(db::DataControl* dt) {
  // An empty result, or one moved past either end, has no row to read. isOpen is tested first so
  // that a closed set is not asked for its position.
  const db::RecordSet& rs = dt->recordset();
  return rs.isOpen() && !rs.eof() && !rs.bof();
}

}  // namespace

// Lists the sent mail. Answer and forward are hidden because they work on a received mail. Sent
// and received lists both load into dt, so the grid of the other list is hidden along with the
// switch.
void cadastro::CommandXPFree3_Click() {
  CommandXPFree14->hide();
  CommandXPFree13->hide();
  // Blanks the viewer, so that a mail of the other list does not stay on show beside the new one.
  emailview->mostra(QString());
  ui::resumeNext([&] { mail::listaenviados(*dt, t[0]->text(), mail::TipoCliente); });
  DBGrid3->hide();
  DBGrid2->show();
  emailview->show();
}

// Lists the received mail. Answer and forward appear disabled until DBGrid3_DblClick opens a mail.
void cadastro::CommandXPFree4_Click() {
  emailview->mostra(QString());
  for (QPushButton* b : {CommandXPFree14, CommandXPFree13}) {
    b->show();
    b->setEnabled(false);
  }
  ui::resumeNext([&] { mail::listarecebidos(*dt, t[0]->text(), mail::TipoCliente); });
  DBGrid2->hide();
  DBGrid3->show();
  emailview->show();
}

void cadastro::DBGrid2_DblClick() {
  // Moves the record set to the grid's row first; the reads below take the current row of dt, not
  // the grid's selection.
  if (!DBGrid2->moveToCurrentRow() || !linhaatual(dt)) return;
  const db::RecordSet& rs = dt->recordset();
  const QString nomedapagina = db::RecordSetModel::displayText(rs.value(3));
  // The attachments filed with the mail.
  ui::resumeNext([&] {
    // The attachments come in a record set of their own, so going through them does not move dt
    // off the mail.
    const db::RecordSet anexos = mail::anexosdoemail(common::bancmail(), mail::chaveanexos(rs, true));
    ListView1->clear();
    int n = 0;
    for (int i = 0; i < anexos.count(); ++i) {
      // A row without a name is skipped and uses up no number: name, null, name gives the keys C1
      // and C2.
      if (db::isNull(anexos.valueAt(i, 1))) continue;
      // The second text is what ListView1_DblClick later passes on to open the attachment.
      ListView1->addItem(db::toText(anexos.valueAt(i, 1)), {db::toText(anexos.valueAt(i, 2))},
                         QStringLiteral("C") + QString::number(++n));
    }
    if (anexos.count() > 0) {
      Picture2->show();
      Picture2->raise();
    }
  });
  const mail::EmailEnviado e{rs[QStringLiteral("enviado por")].text(),      rs[QStringLiteral("Email")].text(),
                             rs[QStringLiteral("Assunto")].text(),          rs[QStringLiteral("conteudo")].text(),
                             rs[QStringLiteral("data envio")].toDateTime(), rs[QStringLiteral("html")].toBool()};
  // A reference, so the assignment below changes the shared path itself.
  QString& caminho = common::shared().caminhoarquivo;
  caminho = mail::caminhopagina(nomedapagina);
  // Removes a page left at this path by an earlier viewing before a new one is written. For a
  // plain text mail no page follows, and the old one must not pass for it.
  QFile::remove(caminho);
  if (e.html) {
    emailview->show();
    Picture2->raise();
    // If the page could not be written the viewer is left blank.
    emailview->mostra(mail::escrevepaginaenviado(e, nomedapagina).value_or(QString()));
    RichTextBox2->hide();
  } else {
    // Plain text goes to the text box in place of the viewer. Picture2 is raised last so that the
    // attachments button stays above the box.
    RichTextBox2->setPlainText(mail::linhaenviado(e));
    emailview->hide();
    RichTextBox2->show();
    RichTextBox2->raise();
    Picture2->raise();
  }
}

void cadastro::DBGrid3_DblClick() {
  if (DBGrid3->moveToCurrentRow() && linhaatual(dt)) {
    const db::RecordSet& rs = dt->recordset();
    // The mailbox reading keeps the message's file, the Outlook import its body.
    const mail::EmailEnviado e{rs[QStringLiteral("enviado por")].text(),
                               rs[QStringLiteral("Email")].text(),
                               rs[QStringLiteral("Assunto")].text(),
                               rs[QStringLiteral("conteudo")].text(),
                               rs[QStringLiteral("DATA recebimento")].toDateTime(),
                               rs[QStringLiteral("html")].toBool()};
    // conteudo holds either the body itself or the path of the message's file; this tells which,
    // and decides both the shared path and the message shown on failure.
    const bool arquivo = mail::conteudoearquivo(e.conteudo);
    const std::optional<QString> pagina = mail::paginadorecebido(rs[QStringLiteral("ID")].text(), e);
    // A message kept in a file hands over that file, not the page made from it. Otherwise the page
    // is handed over, or an empty path when there is none.
    common::shared().caminhoarquivo = arquivo ? e.conteudo : pagina.value_or(QString());
    // Three outcomes: a page is shown in the viewer; a message file that gave no page is reported
    // by its path; a body that gave no page is shown as plain text.
    if (pagina) {
      emailview->show();
      Picture2->raise();
      emailview->mostra(*pagina);
      RichTextBox2->hide();
    } else if (arquivo) {
      ui::dialogs().msgBox(
          QStringLiteral("Erro: 53 A mensagem não pode ser lida no arquivo de emails: %1  na linha: 10").arg(e.conteudo),
          ui::vbExclamation, common::shared().titulomsg);
    } else {
      RichTextBox2->setPlainText(mail::linhaenviado(e, true));
      emailview->hide();
      RichTextBox2->show();
      RichTextBox2->raise();
    }
  }
  // Undoes the disabling by CommandXPFree4_Click. This stands outside the test for a row, so both
  // buttons' handlers check for a current row themselves.
  CommandXPFree14->setEnabled(true);
  CommandXPFree13->setEnabled(true);
}

void cadastro::Picture2_Click() {
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
}

void cadastro::ListView1_DblClick() {
  const QTreeWidgetItem* item = ListView1->currentItem();
  // A double click with no current item does nothing.
  if (!item) return;
  mail::abreanexo(item->text(1));
}

void cadastro::CommandXPFree13_Click() {
  common::Shared& sh = common::shared();
  // The client's code is handed over before the checks, so it is set even when the method returns
  // without opening the composer.
  sh.codigorelacionado = t[0]->text();
  if (!linhaatual(dt)) return;
  const db::RecordSet& rs = dt->recordset();
  sh.caminhoarquivo = mail::paginaresposta(rs[QStringLiteral("ID")].text());
  // An answer needs the page of the mail on disk; without it the composer does not open.
  if (!QFile::exists(sh.caminhoarquivo)) return;
  mail::Rascunho r;
  r.assunto = QStringLiteral("Res: ") + rs[QStringLiteral("assunto")].text();
  // The answer goes to the sender stored with the mail, whereas respema_Click writes to the
  // client's registered address.
  r.para = rs[QStringLiteral("enviado por")].text();
  mail::abrecompositor(r);
}

// Forwards the current mail. Unlike the answer, the composer opens in each case: without a row or
// a page on disk it simply starts without the subject.
void cadastro::CommandXPFree14_Click() {
  common::Shared& sh = common::shared();
  sh.codigorelacionado = t[0]->text();
  mail::Rascunho r;
  if (linhaatual(dt)) {
    const db::RecordSet& rs = dt->recordset();
    sh.caminhoarquivo = mail::paginaresposta(rs[QStringLiteral("ID")].text());
    if (QFile::exists(sh.caminhoarquivo)) {
      r.assunto = QStringLiteral("Enc: ") + rs[QStringLiteral("assunto")].text();
      // The recipient is left for the user to fill in.
      r.para = QString();
    }
  }
  mail::abrecompositor(r);
}

void cadastro::Nemail_Click() {
  // t[51] is the box that preenchercli fills from ENDEREÇO E MAIL, so the test sees what the form
  // shows, including an address typed but not yet saved.
  if (t[51]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Cliente não Possui Email Cadastrado!"));
    return;
  }
  common::Shared& sh = common::shared();
  sh.opcaoform = QStringLiteral("1");
  sh.codigorelacionado = t[0]->text();
  mail::Rascunho r;
  r.para = t[51]->text();
  r.de = security::usuario().emailusuario;
  mail::abrecompositor(r);
}

// Answers the mail chosen in the tree, whose id TreeView1_NodeClick stored in the action. The mail
// is loaded into dt, so it replaces whatever list was there. A failed load or an id with no mail
// ends the method without a message.
void cadastro::respema_Click() {
  try {
    mail::listarecebido(*dt, t[0]->text(), mail::TipoCliente, respema->data().toString());
  } catch (const std::exception&) {
    return;
  }
  if (dt->recordset().count() == 0) return;
  dt->recordset().moveFirst();
  common::Shared& sh = common::shared();
  sh.opcaoform = QStringLiteral("1");
  sh.codigorelacionado = t[0]->text();
  mail::Rascunho r;
  r.de = security::usuario().emailusuario;
  r.para = t[51]->text();
  r.assunto = QStringLiteral("Resposta: ") + dt->recordset()[2].text();
  mail::abrecompositor(r);
}

// Writes to the first address in the client's contact list instead of the one on the form. The
// list is loaded into Adodc1, so the mail list in dt is left alone.
void cadastro::envmailme_Click() {
  if (t[0]->text().isEmpty()) return;
  common::Shared& sh = common::shared();
  sh.opcaoform = QStringLiteral("1");
  // The code is handed over in codigoselecionado here, while the other ways into the composer use
  // codigorelacionado.
  sh.codigoselecionado = t[0]->text();
  try {
    listaemails(*Adodc1, t[0]->text(), mail::TipoCliente);
  } catch (const std::exception&) {
    return;
  }
  db::RecordSet& rs = Adodc1->recordset();
  if (rs.count() == 0) {
    common::exibemensagem(QStringLiteral("Cliente não possui Email cadastrado!!"));
    return;
  }
  rs.moveFirst();
  mail::Rascunho r;
  // The address is put in lower case before it goes to the composer.
  r.para = rs[QStringLiteral("email")].text().toLower();
  mail::abrecompositor(r);
}

void cadastro::CommandXPFree12_Click() {
  // The release comes first: a refused user gets neither the audit entry nor the form. The entry
  // is written before the form opens, because a modal form holds the method until it is closed.
  if (!security::liberaalteracao(2)) return;
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Entrou na tela de Apagar Emails "), windowTitle(),
                        QStringLiteral("False"));
  ui::forms().show(QStringLiteral("apagemail"), ui::ShowMode::Modal);
}

}  // namespace registers
