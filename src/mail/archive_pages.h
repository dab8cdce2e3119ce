#pragma once
// The pages through which the registers show archived mail: a sent mail's
// page written from its row, the page of a received message rendered from
// its stored file, and the folders and names they live under. Names are
// made by nomeseguro (attachments' by nomedeanexo), every value of a row is
// escaped into the page, and a stored message or attachment is opened only
// inside the mail archive.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace mailbox {
struct Message;
}

namespace mail {

// Writes the file whole over an older one, or leaves the older one as it was.
bool gravaarquivo(const QString& caminho, const QByteArray& conteudo);

// The one name the program gives a file or folder from data (an address,
// an attachment's or entry's name): its letters, digits and ".", "_",
// "-", "@", "+", at most 120 of them, never a bare run of dots (made "_").
// Empty when none is left.
QString nomeseguro(const QString& texto);

// An attachment's file name from the name its message gives it, kept
// readable in any script: its letters, digits, marks, blanks and ".", "_",
// "-", "@", "+", "(", ")", at most 120 of them, blanks and dots at its ends
// dropped; "anexo" when none is left. It never holds a separator.
QString nomedeanexo(const QString& nome);

// The path in `pasta` for a file of that name and content: the name itself,
// else the first of "base-2.ext", "base-3.ext"... that is free or already
// holds this very content, so no file is written over another.
QString arquivolivre(const QString& pasta, const QString& nome, const QByteArray& conteudo);

// The folder of the mail archive: the data folder's documents folder and
// "inbox/", under which the mailbox reading files every received message
// and this reader saves their attachments.
QString pastaarquivo();
// The file lies inside the mail archive once "..", links and the like are
// resolved.
bool dentrodoarquivo(const QString& caminho);

// Opens a stored attachment through the shell: only a regular file inside
// the mail archive; false (nothing opened) for any other path.
bool abreanexo(const QString& caminho);

// The folder of the sent-mail and reply pages: the data folder's
// documents folder.
QString pastapaginas();
// A path under the pages folder made of `nomes` (folders, then perhaps a
// file), each taken from data: nothing unless every one can stand as one name
// (common::nomedearquivo) and the result stays inside the folder.
std::optional<QString> caminhoemdocumentos(const QStringList& nomes);
// A page's name from a row's text (a date and time "12/03/2024 10:15:00"
// gives "12032024101500"): "/", ":" and blanks dropped, and of the rest
// only letters, digits, ".", "_" and "-" kept.
QString nomepagina(const QString& texto);

// A sent mail as its row holds it.
struct EmailEnviado {
  QString enviadopor, para, assunto, conteudo;
  QDateTime dataenvio;
  bool html = false;
};
// The mail as the plain-text viewer shows it: "De: ", "Para: ", "Assunto: "
// and "Enviado em: " (a received mail's "Recebido em: ") each on a line of
// its own, a blank line and the body, a body stored as markup shown as
// the text it marks up.
QString linhaenviado(const EmailEnviado& e, bool recebido = false);
// Writes the sent mail's page, named by `texto` (see nomepagina), in the
// pages folder, over an older one: the header's values escaped, the HTML
// body as it is. Its path; nothing when the page cannot be written.
std::optional<QString> escrevepaginaenviado(const EmailEnviado& e, const QString& texto);
// The path the sent mail's page takes, written or not.
QString caminhopagina(const QString& texto);

// The text as it stands in a page: "&", "<", ">" and quotes written as entities.
QString escapahtml(const QString& texto);
// The HTML with every character set its meta tags declare made "utf-8",
// which a page is written in.
QString declarautf8(const QString& corpo);

// The page of the reply to a received mail: the pages folder, its ID and ".htm".
QString paginaresposta(const QString& id);
// Writes that page for the message, over an older one, rendered as
// mostraemailcliente renders a stored message (its attachments saved
// beside it). Its path; nothing when the ID makes no name or the page
// cannot be written.
std::optional<QString> escrevepaginaresposta(const QString& id, const mailbox::Message& m);

// A received mail's `conteudo` names its stored message file (the mailbox
// reading files every message as an ".eml" file) rather than holding the
// body itself, as the Outlook import stores it.
bool conteudoearquivo(const QString& conteudo);
// Writes the reply page of the received mail `id` whose row holds its body
// (`e.dataenvio` being when it was received): the header's values escaped,
// an HTML body as it is, a text body as text. Its path; nothing when the
// page cannot be written.
std::optional<QString> escrevepaginarecebido(const QString& id, const EmailEnviado& e);
// The body of the stored message file `arquivo`: its HTML when it has one,
// else its text. Nothing when the message is outside the archive or cannot
// be read.
struct CorpoMensagem {
  QString texto;
  bool html = false;
};
std::optional<CorpoMensagem> corpodamensagem(const QString& arquivo);
// The page a viewer shows of the received mail `id`, its row as `e`: its
// stored message file rendered beside it (mostraemailcliente), or the body
// the row holds written as its reply page (escrevepaginarecebido).
std::optional<QString> paginadorecebido(const QString& id, const EmailEnviado& e);

// Renders the stored message `arquivo` into the page beside it (the same
// path ending in ".htm", an older page deleted first): sender, recipients,
// copies, subject, date and the attachments, which are saved beside it
// (those a winmail.dat packs in its place), then the body. Only a message
// inside the mail archive is read. The page's path; nothing when the
// message is outside the archive or cannot be read.
std::optional<QString> mostraemailcliente(const QString& arquivo);

}  // namespace mail
