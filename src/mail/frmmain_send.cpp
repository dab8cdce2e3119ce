// The composer's Enviar: its checks, the mail recorded in the archive
// before it goes (ENVIADO set as each recipient's message goes), and the
// two roads, one message per recipient: the SMTP class with the company's
// account, or the program's mail hand-off. The picture pass lists the
// page's local pictures; what it finds feeds neither road.

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QUrl>

#include "common/issuing_company.h"
#include "common/mail_address.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "mail/clssendmail.h"
#include "mail/frmmain.h"
#include "mail/mail_state.h"
#include "mail/outlook_mail.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

namespace mail {

namespace {

const QString Atencao = QStringLiteral("Atenção");

// The archive's attachment text: one path alone, several each followed by ";".
QString anexosdoregistro(const QStringList& caminhos) {
  // No attachment gives an empty text, and two paths p and q give "p;q;", so a reader of the
  // record must accept a lone path without the closing mark.
  if (caminhos.size() == 1) return caminhos.first();
  QString texto;
  for (const QString& c : caminhos) texto += c + u';';
  return texto;
}

// The attachments of one message: those whose file is there now.
QStringList existentes(const QStringList& caminhos) {
  // Tested again for each message, since a file can vanish after it was attached. Folders and
  // missing files are dropped without a notice.
  QStringList r;
  for (const QString& c : caminhos)
    if (QFileInfo(c).isFile()) r << c;
  return r;
}

}  // namespace

// A failed check shows its message, puts the focus on its box and returns before anything is
// recorded. The record must precede the sending, because both roads pass its rows to marcaenviado.
void FrmMain::cmdSend_Click() {
  const QString titulo = common::shared().titulomsg;
  if (txtfrom->text().trimmed().isEmpty() || !txtfrom->text().contains(u'@')) {
    common::exibemensagem(QStringLiteral("Email De: invalido ou Você não cadastrou seu email, Por Favor Cadastre e Volte a "
                                         "esta tela..."),
                          64, Atencao);
    txtfrom->setFocus();
    return;
  }
  if (txtTo->text().trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Email Invalido!"), 64, Atencao);
    txtTo->setFocus();
    return;
  }
  EmbeddImage();
  const ui::WaitCursor ampulheta;
  // This local hides the member anexos, the second name of listdocs. The record takes every listed
  // path, while the messages take only those existentes keeps.
  const QString anexos = anexosdoregistro(caminhosanexos());
  if (txtsubject->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre o Assunto por Favor"), 48, titulo);
    txtsubject->setFocus();
    return;
  }
  try {
    // An exception here does not stop the mail: gravados_ then holds no rows and one failed step,
    // the loop below reports that step, and the sending goes on.
    gravados_ = salvaemailenviado(txtTo->text(), txtsubject->text(), paginahtml(), anexos, false);
  } catch (const std::exception&) {
    gravados_ = {{}, {4}};
  }
  for (int passo : gravados_.passosfalhos)
    ui::dialogs().exibemensagem(QStringLiteral("erro  na linha") + QString::number(passo), ui::vbExclamation, titulo);
  if (Check1->isChecked()) {
    // SendMessagem1 reads its body from corpohtml, so it is set first. This also writes over the
    // body EmbeddImage left there, in which picture paths are cut to file names.
    corpohtml = paginahtml();
    SendMessagem1();
  } else {
    enviaemail(txtTo->text());
  }
}

// A missing setting ends the run before any message is built. The loop shares mensagens_, atual_,
// enviadas_ and destinatarioatual_ with the poSendMail_ handlers, so the result handlers must have
// run by the time Send returns for the final count to hold.
void FrmMain::enviaemail(const QString& texto) {
  percentualenvio = 0;
  enviadook = 0;
  const QString titulo = common::shared().titulomsg;
  const common::IssuingCompany& e = common::empresa();
  if (texto.isEmpty()) return common::exibemensagem(QStringLiteral("Entre um Email Valido por Favor!!"), 48, titulo);
  if (e.servidorsmtp.trimmed().isEmpty())
    return common::exibemensagem(QStringLiteral("Servidor Smtp Não configurado corretamente!!"), 48, titulo);
  if (e.usuariosmtp.isEmpty() || e.senhasmtp.isEmpty())
    return common::exibemensagem(QStringLiteral("Email não configurado corretamente!!"), 48, titulo);
  common::listadominios(texto, List1);
  const QStringList destinatarios = common::shared().destinatarios;
  QStringList mensagens;
  // With the entries p, ;, q and a closing empty one, the bound leaves out index 3 and the test
  // drops the ";", so two messages are made.
  for (qsizetype i = 0; i + 1 < destinatarios.size(); ++i)
    if (!destinatarios[i].isEmpty() && destinatarios[i] != QLatin1String(";")) mensagens << destinatarios[i];
  const auto [host, porta] = hostsmtp(e.servidorsmtp, 587);
  mensagens_ = int(mensagens.size());
  enviadas_ = 0;
  // The counter is a member because poSendMail_Progress reads it during Send to know how many
  // messages came before.
  for (atual_ = 0; atual_ < mensagens_; ++atual_) {
    destinatarioatual_ = mensagens[atual_];
    clsSendMail& s = *poSendMail;
    s.setShowSuccess(false);
    s.setSMTPHostValidation(3);
    s.setEmailAddressValidation(1);
    s.setDelimiter(QStringLiteral(";"));
    s.setSMTPHost(host.toLower());
    // Sender and reply address come from the Tag property, not from the shown text, so whoever
    // fills txtfrom must set both.
    s.setFrom(txtfrom->property("Tag").toString());
    s.setFromDisplayName(core::startup().nomeremetente);
    s.setRecipient(destinatarioatual_);
    s.setReplyToAddress(txtfrom->property("Tag").toString());
    s.setSubject(txtsubject->text());
    s.setMessage(paginahtml());
    s.setAttachments(existentes(caminhosanexos()));
    s.setSMTPPort(porta);
    s.setUseAuthentication(true);
    s.setUsePopAuthentication(estadoemail().autenticacaopop);
    // The login and the password go as stored: a server compares them
    // letter for letter.
    s.setUsuario(e.usuariosmtp);
    s.setPassword(e.senhasmtp);
    s.setAsHTML(estadoemail().emailhtml);
    s.setEncodeType(estadoemail().codificacaoemail);
    s.setContentBase({});
    s.setPriority(0);
    s.setReceipt(false);
    s.Send();
  }
  // enviadook alone tells only how the last message ended. If the second of three fails, it ends
  // as 1 but enviadas_ is 2, and no success is announced.
  if (mensagens_ > 0 && enviadas_ == mensagens_) {
    enviadook = 1;
    common::exibemensagem(QStringLiteral("Seu email foi Enviado com Sucesso"), 64, Atencao);
  }
  corpohtml.clear();
  listaimagens.clear();
}

// In the third of four messages at 50 percent, atual_ is 2 and the bar gets (200 + 50) / 4 = 62.5,
// rounded to 63, while the text shows that message's own 50. Without a run the value is used as it
// comes.
void FrmMain::poSendMail_Progress(int PercentComplete) {
  // The whole run on the bar: the messages before this one, and this one's share.
  percentualenvio = mensagens_ > 0 ? (atual_ * 100.0 + PercentComplete) / mensagens_ : PercentComplete;
  Picture2->show();
  Progress->setValue(std::clamp(int(percentualenvio + 0.5), 0, 100));
  const QString texto = QStringLiteral("Enviando .... ") + QString::number(PercentComplete) + QStringLiteral("% completos");
  sbStatusBar->setText(texto);
  lblMailProgress->setText(texto);
}

// Does not end the run: enviaemail goes on to the next recipient. As enviadas_ is not raised, the
// closing success message stays away.
void FrmMain::poSendMail_SendFailed(const QString& Explanation) {
  common::exibemensagem(QStringLiteral("O envio do Seu Email Falhou Motivo: \r\n") + Explanation, 64, Atencao);
  Progress->setValue(0);
  enviadook = 0;
}

void FrmMain::poSendMail_SendSuccesful() {
  enviadook = 1;
  ++enviadas_;
  marcaenviado(gravados_.linhas, destinatarioatual_);
}

void FrmMain::SendMessagem1() {
  // One message per recipient through the hand-off, told whether it went.
  const QStringList elementos = txtTo->text().split(u';');
  // Failures are gathered with their reasons and shown once at the end, so one refused recipient
  // does not keep the others from getting theirs.
  QStringList falhas;
  for (const QString& para : elementos) {
    // A closing ";" in the box leaves an empty piece, which is no recipient.
    if (para.isEmpty()) continue;
    QString motivo;
    if (enviaemailhtml(corpohtml, para, txtsubject->text(), existentes(caminhosanexos()), &motivo))
      marcaenviado(gravados_.linhas, para);
    else
      falhas << para + QStringLiteral(": ") + motivo;
  }
  if (falhas.isEmpty())
    common::exibemensagem(QStringLiteral("Pronto Email(s) Enviado(s) Para Caixa de Saida do Outlook!"), 48, Atencao);
  else
    common::exibemensagem(QStringLiteral("O envio do Seu Email Falhou Motivo: \r\n") + falhas.join(QStringLiteral("\r\n")), 64,
                          Atencao);
}

// The later of the two separators counts, so "docs\img/a.png" gives "a.png". A text without a
// separator gives an empty name, not the text itself.
QString FrmMain::findFilename(const QString& caminho) {
  const qsizetype barra = std::max(caminho.lastIndexOf(u'\\'), caminho.lastIndexOf(u'/'));
  return barra < 0 ? QString() : caminho.mid(barra + 1);
}

// Part 0 is the text before the first picture, so the loop starts at 1. A page without pictures
// returns early and leaves List3, listaimagens and corpohtml as they were.
void FrmMain::EmbeddImage() {
  const QString html = paginahtml();
  const QStringList partes = html.split(QStringLiteral("<img"), Qt::KeepEmptyParts, Qt::CaseInsensitive);
  if (partes.size() < 2) return;
  List3->clear();
  QString imagens;
  for (qsizetype i = 1; i < partes.size(); ++i) {
    const QStringList fonte = partes[i].split(QStringLiteral("src="), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (fonte.size() < 2) continue;
    // The source runs up to the next blank and keeps its quotes, and that form goes into List3.
    // The path is then taken from between the quotes.
    const qsizetype branco = fonte[1].indexOf(u' ');
    const QString escrito = branco < 0 ? QString() : fonte[1].left(branco + 1).trimmed();
    List3->addItem(escrito);
    // The picture's source as the page resolves it: a local file's path.
    QString origem = fonte[1].section(u'"', 1, 1);
    if (origem.isEmpty()) origem = escrito;
    const QUrl url(origem);
    // A file URL becomes its path and a text starting with "/" is taken as one; a web address
    // gives nothing and is left alone.
    const QString local = url.isLocalFile() ? url.toLocalFile() : (origem.startsWith(u'/') ? origem : QString());
    if (!local.isEmpty()) imagens += u';' + local;
  }
  listaimagens = imagens;
  QString corpo = html;
  // Each entry was added with a ";" in front, so the first piece is empty and has to be skipped.
  for (const QString& caminho : imagens.split(u';', Qt::SkipEmptyParts))
    corpo.replace(caminho, findFilename(caminho), Qt::CaseInsensitive);
  corpohtml = corpo;
}

}  // namespace mail
