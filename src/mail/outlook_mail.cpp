/*
 * Turns each caller's text and address list into a Mensagem and reports by a bool whether the
 * issuing company's SMTP server took it. Every sender but enviaemailsmtp ends in entrega, which
 * tries the server first and then leaves the message to abrenoprograma. Both routes fill a
 * clsSendMail through prepara, so the mail sent and the file written carry the same settings.
 * enviaemailoutlook and enviaemailnfe also leave their wrapped body in the string behind
 * corpoemail(), where it stays until the next such call or a reset.
 */
#include "mail/outlook_mail.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "common/folders.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "mail/clssendmail.h"
#include "platform/ui/clock.h"
#include "platform/ui/shell.h"

namespace mail {

namespace {

// The senders fill this by position, so the order of the fields matters; html is left at true by
// all but enviaemailtexto.
struct Mensagem {
  QStringList para;
  QString assunto;
  QString corpo;
  QStringList anexos;
  bool html = true;
};

// Blank entries are dropped: "a@x; ;b@y;" gives a@x and b@y, and ";" gives an empty list, which
// the senders refuse as no recipient.
QStringList enderecos(const QString& lista) {
  QStringList r;
  for (const QString& e : lista.split(u';'))
    if (!e.trimmed().isEmpty()) r << e.trimmed();
  return r;
}

// canonicalFilePath is empty for a file that does not exist, so such a path is compared by its
// cleaned absolute form, its links unresolved.
QString identidade(const QString& caminho) {
  const QFileInfo i(caminho);
  const QString c = i.canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(i.absoluteFilePath()) : c;
}

// Each file once, however often it is named.
void anexa(QStringList& anexos, const QString& caminho) {
  // The first spelling of a path is the one kept, and the order of adding is the order in the
  // mail.
  for (const QString& a : anexos)
    if (identidade(a) == identidade(caminho)) return;
  anexos << caminho;
}

// `validacao` is the SMTP class's host check: 3 looks the name up, 0 for a
// message that is only written.
void prepara(clsSendMail& s, const Mensagem& m, int validacao) {
  const common::IssuingCompany& e = common::empresa();
  const auto [host, porta] = hostsmtp(e.servidorsmtp);
  s.setShowSuccess(false);
  s.setEmailAddressValidation(1);
  s.setDelimiter(QStringLiteral(";"));
  s.setSMTPHostValidation(validacao);
  s.setSMTPHost(host);
  s.setSMTPPort(porta);
  s.setFrom(e.emailempresa);
  s.setFromDisplayName(core::startup().nomeremetente.isEmpty() ? e.nomeempresa : core::startup().nomeremetente);
  // Joined with the same ";" that setDelimiter names above; the two must change together.
  s.setRecipient(m.para.join(u';'));
  s.setSubject(m.assunto);
  s.setAsHTML(m.html);
  s.setMessage(m.corpo);
  s.setAttachments(m.anexos);
  s.setPriority(3);
  // A company without an SMTP user name sends without logging in.
  s.setUseAuthentication(!e.usuariosmtp.isEmpty());
  s.setUsuario(e.usuariosmtp);
  s.setPassword(e.senhasmtp);
}

// The message for the user's mail program, marked as not sent yet.
bool abrenoprograma(const Mensagem& m) {
  clsSendMail s;
  prepara(s, m, 0);
  const core::StartupState& st = core::startup();
  const QString pasta =
      st.pastadados.isEmpty() ? QDir::tempPath() : QDir(st.pastadados).filePath(st.pastadocumentos + QStringLiteral("temp"));
  if (!QDir().mkpath(pasta)) return false;
  const QString arquivo =
      QDir(pasta).filePath(QStringLiteral("email-%1.eml").arg(ui::clock().now().toString(QStringLiteral("yyyyMMddHHmmsszzz"))));
  // QSaveFile puts the file under its name only at commit, so a failed write leaves no half
  // message for the mail program to open.
  QSaveFile f(arquivo);
  // The mark goes in front because it must stand in the header block, before the blank line that
  // ends it.
  const QByteArray texto = "X-Unsent: 1\r\n" + s.messageText();
  if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit()) return false;
  ui::shell().openDocument(arquivo);
  return true;
}

// True when the server took the mail; else `motivo`, when given, says why.
bool entrega(const Mensagem& m, QString* motivo = nullptr) {
  const auto falha = [motivo](const QString& porque) {
    if (motivo) *motivo = porque;
    return false;
  };
  // Without a recipient or with a file that is not there, nothing goes.
  if (m.para.isEmpty()) return falha(QStringLiteral("nenhum destinatário"));
  // Checked before the server is tried and before any .eml is written: one missing attachment
  // stops both routes.
  for (const QString& a : m.anexos)
    if (!QFileInfo(a).isFile()) return falha(QStringLiteral("o anexo %1 não existe").arg(a));
  const common::IssuingCompany& e = common::empresa();
  // This reason stands when the server is not tried at all; SendFailed replaces it with the
  // server's own.
  QString porque = QStringLiteral("a empresa não tem servidor SMTP e e-mail configurados");
  if (!hostsmtp(e.servidorsmtp).first.isEmpty() && !e.emailempresa.isEmpty()) {
    clsSendMail s;
    bool enviado = false;
    // The slots write to locals by reference and enviado is read right after Send, so the outcome
    // must be signalled before Send returns.
    QObject::connect(&s, &clsSendMail::SendSuccesful, [&enviado] { enviado = true; });
    QObject::connect(&s, &clsSendMail::SendFailed, [&porque](const QString& explicacao) { porque = explicacao.trimmed(); });
    prepara(s, m, 3);
    s.Send();
    if (enviado) return true;
  }
  // The fallback runs while the reason is being put together, so it happens on every failure here,
  // even when the caller passed no motivo.
  return falha(porque + (abrenoprograma(m) ? QStringLiteral("; a mensagem foi aberta no programa de e-mail")
                                            : QStringLiteral("; nenhum programa de e-mail a recebeu")));
}

}  // namespace

// "mail.x:587" gives mail.x and 587, "mail.x:abc" gives mail.x and -1, and "mail.x" takes
// portapadrao. Text with two or more colons, such as a bare IPv6 address, is not split and also
// takes portapadrao.
std::pair<QString, int> hostsmtp(const QString& servidor, int portapadrao) {
  const QString t = servidor.trimmed();
  if (t.count(u':') == 1) {
    bool ok = false;
    const int porta = t.section(u':', 1).toInt(&ok);
    return {t.section(u':', 0, 0), ok ? porta : -1};
  }
  return {t, portapadrao};
}

// One string for the whole program, made on the first call; callers get the string itself and
// write through it.
QString& corpoemail() {
  static QString corpo;
  return corpo;
}

void resetCorpoemail() { corpoemail().clear(); }

bool enviaemailsmtp(const QString& corpo, const QString& destinatarios, const QString& assunto, QString& falha) {
  falha.clear();
  const Mensagem m{
      enderecos(destinatarios), assunto, QStringLiteral("<html><body>") + corpo + QStringLiteral("</body></html>"), {}};
  const common::IssuingCompany& e = common::empresa();
  // Returns with falha still empty, which tells a missing recipient or setting from a refusal by
  // the server.
  if (m.para.isEmpty() || hostsmtp(e.servidorsmtp).first.isEmpty() || e.emailempresa.isEmpty()) return false;
  clsSendMail s;
  bool enviado = false;
  QObject::connect(&s, &clsSendMail::SendSuccesful, [&enviado] { enviado = true; });
  QObject::connect(&s, &clsSendMail::SendFailed, [&falha](const QString& motivo) { falha = motivo.trimmed(); });
  prepara(s, m, 3);
  // Must come before Send. A failure here does not go on to entrega, whose fallback would write
  // the body to disk, and the body is not put in corpoemail() either.
  s.setRequireTLS(true);
  s.Send();
  return enviado;
}

bool enviaemailoutlook(const QString& corpo, QString& destinatarios, const QString& assunto, const QString& anexo) {
  // Changes the caller's own string: "a@x" comes back as "a@x;".
  if (!destinatarios.endsWith(u';')) destinatarios += u';';
  corpoemail() = QStringLiteral("<html><body>") + corpo + QStringLiteral("</body></html>");
  Mensagem m{enderecos(destinatarios), assunto, corpoemail(), {}};
  if (!anexo.isEmpty()) m.anexos << anexo;
  return entrega(m);
}

bool enviaemailhtml(const QString& corpo, const QString& destinatario, const QString& assunto, const QStringList& anexos,
                    QString* motivo) {
  return entrega({enderecos(destinatario), assunto, corpo, anexos}, motivo);
}

bool temprogramadeemail() { return !ui::shell().applicationFor(QStringLiteral("message/rfc822")).isEmpty(); }

bool enviaemailtexto(const QString& destinatarios, const QString& assunto, const QString& texto, const QStringList& anexos) {
  return entrega({enderecos(destinatarios), assunto, texto, anexos, false});
}

bool enviaemailnfe(const QString& corpo, const QString& destinatarios, const QString& assunto, const QString& /*rotulo*/,
                   const QString& arquivoxml, const QString& arquivopdf) {
  corpoemail() = QStringLiteral("<html><body>") + corpo + QStringLiteral("</body></html>");
  QStringList anexos;
  // The PDF beside the XML is added first, then the XML, then arquivopdf; anexa drops a PDF that
  // both ways lead to.
  if (!arquivoxml.contains(QLatin1String("-env-loterps.xml"), Qt::CaseInsensitive) && QFileInfo(arquivoxml).isFile()) {
    qsizetype marca = arquivoxml.indexOf(QLatin1String("-procNFe.XML"), 0, Qt::CaseInsensitive);
    if (marca < 0) marca = arquivoxml.indexOf(QLatin1String("-nfse.xml"), 0, Qt::CaseInsensitive);
    if (marca >= 0) {
      // For "n/123-procNFe.xml" the marker starts after 123, which gives "n/123.PDF".
      const QString derivado = arquivoxml.left(marca) + QStringLiteral(".PDF");
      common::shared().linha = derivado;
      const QString pdf = common::arquivoexistente(derivado);
      if (!pdf.isEmpty()) anexa(anexos, pdf);
    }
  }
  // Added without a check, unlike the PDFs: if the XML is missing, entrega refuses the whole mail,
  // while a missing PDF is just left out.
  anexa(anexos, arquivoxml);
  if (!arquivopdf.isEmpty() && QFileInfo(arquivopdf).isFile()) anexa(anexos, arquivopdf);
  return entrega({enderecos(destinatarios), assunto, corpoemail(), anexos});
}

}  // namespace mail
