/*
 * Turns the current row of sent or received mail into an EmailGuardado and renders that struct as
 * an HTML page or as plain text. The recebido flag given to emaildalinha picks the date column and
 * later the label of the date line. Both renderers work from the filled struct alone, without the
 * record set. The attachment test stands apart and needs just a path.
 */
#include "staff/stored_mail_view.h"

#include <QFileInfo>
#include <QStringList>

#include "mail/archive_pages.h"
#include "mail/archive_record.h"
#include "platform/db/record_set.h"

namespace staff {

EmailGuardado emaildalinha(const db::RecordSet& rs, bool recebido) {
  EmailGuardado e;
  e.recebido = recebido;
  e.html = rs[QStringLiteral("html")].toBool();
  e.de = rs[QStringLiteral("enviado por")].text();
  e.para = rs[QStringLiteral("email")].text();
  e.assunto = rs[QStringLiteral("assunto")].text();
  const QDateTime quando = rs[recebido ? QStringLiteral("DATA recebimento") : QStringLiteral("data envio")].toDateTime();
  // A row without a valid date gives an empty text, so the date line shows its label alone.
  e.data = quando.isValid() ? quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
  e.conteudo = rs[QStringLiteral("conteudo")].text();
  e.chave = mail::chaveanexos(rs, !recebido);
  // The mailbox reading keeps a received mail as its message file in the
  // archive: the body is read from it.
  if (recebido && mail::conteudoearquivo(e.conteudo))
    if (const std::optional<mail::CorpoMensagem> c = mail::corpodamensagem(e.conteudo)) {
      // The html flag has to change together with the text, as the message may be of another kind
      // than the row says. When no body comes back, both stay as the row had them.
      e.conteudo = c->texto;
      e.html = c->html;
    }
  return e;
}

QString paginadoemail(const EmailGuardado& e) {
  return QStringLiteral(" De: ") + e.de.toHtmlEscaped() + QStringLiteral("\r<br>Para: ") + e.para.toHtmlEscaped() +
         QStringLiteral("<br>Assunto: ") + e.assunto.toHtmlEscaped() +
         (e.recebido ? QStringLiteral("<br>Recebido em: ") : QStringLiteral("<br>Enviado Em: ")) + e.data.toHtmlEscaped() +
         QStringLiteral("\r<br>") + e.conteudo;
}

QString textodoemail(const EmailGuardado& e) {
  return QStringLiteral(" De: ") + e.de + QStringLiteral("\rPara: ") + e.para + QStringLiteral("Assunto: ") + e.assunto +
         (e.recebido ? QStringLiteral("Recebido em: ") : QStringLiteral("Enviado Em: ")) + e.data + u'\r' + e.conteudo;
}

bool anexoexecutavel(const QString& caminho) {
  const QFileInfo f(caminho);
  static const QStringList scripts{QStringLiteral("desktop"), QStringLiteral("sh"),  QStringLiteral("bash"),
                                   QStringLiteral("py"),      QStringLiteral("pl"),  QStringLiteral("rb"),
                                   QStringLiteral("jar"),     QStringLiteral("exe"), QStringLiteral("bat"),
                                   QStringLiteral("cmd"),     QStringLiteral("com"), QStringLiteral("js"),
                                   QStringLiteral("vbs"),     QStringLiteral("run"), QStringLiteral("appimage")};
  // Either sign is enough. The suffix is what follows the last dot, in any case: nota.pdf.EXE
  // gives exe and returns true even without the execute permission.
  return f.isExecutable() || scripts.contains(f.suffix().toLower());
}

}  // namespace staff
