/*
 * Sends one support message in a single call and returns how it went. It refuses at once when the
 * server, the mailbox or the password setting is empty. Otherwise it configures a mail object that
 * lives only for this call, and that object's two signals write the outcome into the returned
 * struct.
 */
#include "harbora/emailsuporte.h"

#include <QCursor>


#include "harbora/arquivos.h"
#include "mail/clssendmail.h"
#include "platform/ui/wait_cursor.h"

namespace harbora {

EnvioSuporte EnviaEmail(const QString& conteudo, const QString& para, const QString& cc, const QString& assunto,
                        const QString& fname, const QString& nnome, const QString& arquivo) {
  EnvioSuporte r;
  const ConfiguracaoHarbora& c = configuracao();
  if (c.servidorsuporte.isEmpty() || c.emailsuporte.isEmpty() || c.senhasuporte.isEmpty()) {
    r.falha = QStringLiteral("O e-mail de suporte não está configurado");
    return r;
  }
  ui::WaitCursor ampulheta;
  mail::clsSendMail poSendMail;
  // The handlers write into r by reference, so they must be connected before Send. r is declared
  // before poSendMail and therefore outlives it.
  QObject::connect(&poSendMail, &mail::clsSendMail::SendFailed, [&r](const QString& e) { r.falha = e; });
  QObject::connect(&poSendMail, &mail::clsSendMail::SendSuccesful, [&r] { r.ok = true; });
  poSendMail.setShowSuccess(false);
  poSendMail.setRequireTLS(true);
  poSendMail.setDelimiter(QStringLiteral(";"));
  // "host:587" gives the host and port 587. With "host:abc" the conversion fails, comporta stays
  // false and the whole text is used as the host.
  const qsizetype doispontos = c.servidorsuporte.lastIndexOf(u':');
  bool comporta = false;
  const int porta = doispontos > 0 ? c.servidorsuporte.mid(doispontos + 1).toInt(&comporta) : 0;
  poSendMail.setSMTPHost(comporta ? c.servidorsuporte.left(doispontos) : c.servidorsuporte);
  if (comporta) poSendMail.setSMTPPort(porta);
  poSendMail.setFrom(c.emailsuporte);
  poSendMail.setFromDisplayName(fname);
  poSendMail.setRecipient(para);
  poSendMail.setRecipientDisplayName(nnome);
  poSendMail.setCcRecipient(cc);
  poSendMail.setCcDisplayName(QString());
  poSendMail.setSubject(assunto);
  poSendMail.setMessage(conteudo);
  poSendMail.setAttachment(arquivo);
  poSendMail.setEncodeType(0);
  poSendMail.setAsHTML(false);
  poSendMail.setContentBase(QString());
  poSendMail.setPriority(1);
  poSendMail.setReceipt(false);
  poSendMail.setUseAuthentication(true);
  poSendMail.setUsePopAuthentication(false);
  // The support mailbox logs in under its own address.
  poSendMail.setUsuario(c.emailsuporte);
  poSendMail.setPassword(c.senhasuporte);
  poSendMail.setMaxRecipients(100);
  poSendMail.Send();
  // Covers a Send that returned without either signal, so a caller never gets a failure with no
  // reason.
  if (!r.ok && r.falha.isEmpty()) r.falha = QStringLiteral("O e-mail não foi enviado");
  return r;
}

}  // namespace harbora
