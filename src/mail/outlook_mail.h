#pragma once
// The program's mail hand-off: its immediate mails (reports, notices,
// fiscal documents), sent without showing a composer, and the plain
// message composer's. They go through the system's SMTP class with
// the issuing company's mail settings; when those are missing or the server
// does not take the mail, the message is written as an .eml file in the
// documents' temp folder and opened in the user's mail program, to be sent
// from there. No routine shows a message: each tells its caller
// whether the mail went out.

#include <QString>
#include <QStringList>
#include <utility>

namespace mail {

// The HTML body of the last mail: "<html><body>" + body + "</body></html>".
QString& corpoemail();
void resetCorpoemail();

// One HTML mail with an optional attachment (empty for none). The
// recipients, "a@x;b@y", are left ending in ";". True when the server took it.
bool enviaemailoutlook(const QString& corpo, QString& destinatarios, const QString& assunto, const QString& anexo);

// One HTML mail, its body as given, to one recipient with the attachments
// named (each must exist): the composer's. True when the server took it;
// otherwise `motivo`, when given, says why (the server's reply, the TLS
// error, the missing settings) and whether the mail program took it.
bool enviaemailhtml(const QString& corpo, const QString& destinatario, const QString& assunto, const QStringList& anexos,
                    QString* motivo = nullptr);

// The station has a mail program, which the hand-off leaves a message in
// when the server does not take it.
bool temprogramadeemail();

// The company's server setting "host[:port]" as host and port, the port
// `portapadrao` when none is written (-1 when what is written is no number).
std::pair<QString, int> hostsmtp(const QString& servidor, int portapadrao = 25);

// One plain-text mail, its attachments each as often as they are named:
// the message composer's. True when the server took it; a mail naming a
// file that is not there goes nowhere.
bool enviaemailtexto(const QString& destinatarios, const QString& assunto, const QString& texto, const QStringList& anexos);

// One HTML mail through the company's SMTP server only, never left in a
// file, over TLS or not at all: for mails that carry a secret. False, with
// the server's explanation in `falha` (empty when the company has no mail
// server), when it did not go.
bool enviaemailsmtp(const QString& corpo, const QString& destinatarios, const QString& assunto, QString& falha);

// The mail of a fiscal document: the PDF found beside its XML (the path up
// to "-procNFe.XML" or "-nfse.xml", then ".PDF", left in the shared
// `linha`; none for a "-env-loterps.xml" batch), the XML, and `arquivopdf`
// when it names an existing file; a file named twice goes once. True when
// the server took it.
bool enviaemailnfe(const QString& corpo, const QString& destinatarios, const QString& assunto, const QString& rotulo,
                   const QString& arquivoxml, const QString& arquivopdf);

}  // namespace mail
