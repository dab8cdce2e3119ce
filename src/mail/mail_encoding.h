#pragma once
// The encoders and checks of the mail class: base64 and uuencode, header
// words, the body's line lengths, the rewriting of an HTML body to refer
// to its attached files by content identifier, the Date and Message-ID
// texts, the address and domain checks, and the streaming of one
// attachment file. Text becomes bytes one byte per character, as Latin-1
// (a character Latin-1 lacks becomes "?").
//
// The class's own members among them (IsValidEmailAddress,
// DecodeBase64String, GetContentType) are declared with clsSendMail and
// defined in mail_encoding.cpp.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace mail {

// One attached file: its path, its name (the part after the last "/" or
// "\"), and whether the HTML body refers to it by "cid:".
struct AnexoEnvio {
  QString caminho;
  QString nome;
  bool embutido = false;
};

// Lines of 76 base64 characters, every line (the last too) ending in CR LF.
QByteArray codificabase64(const QByteArray& bytes);
// One uuencoded line of up to 63 bytes (no line end); "" for more. A short
// last group is written whole, its missing bytes as zeros ("`"), as
// decoders expect.
QByteArray codificalinhauu(const QByteArray& bytes);
// A header text as it goes on its line: plain text as it stands (in
// double quotes when `quoted`), otherwise ISO-8859-1 encoded words of 42
// characters each, on folded lines. Line breaks never reach the header.
QString codificacabecalho(const QString& text, bool quoted);
// The HTML with every character set its meta tags declare made `charset`
// (a page's `<meta charset="utf-8">`, a head's http-equiv content type),
// so that the page says what its bytes are.
QString declaracharset(const QString& html, const QString& charset);
// True when some character's code is above 126.
bool oitobits(const QString& text);
// The body with no line longer than 998 characters, broken after the last
// space that keeps a part within the limit (at 998 when there is none).
// Dot-stuffing is the transport's: it is done on the wire after DATA.
QString preparatexto(const QString& text);
// Rewrites references to the attachments inside the HTML body's tags as
// "cid:" + name and marks those attachments embedded; true when some
// reference was rewritten. The comparison ignores case.
bool trocaimagenscid(QString& corpo, QList<AnexoEnvio>& anexos);
// The sign and four digits of the local offset from UTC at `agora`.
QString zonadata(const QDateTime& agora);
// "Mon, 2 Jan 2026 13:04:05 -0300": `agora` in local time and the zone
// text fixed when the object was made.
QString datamensagem(const QDateTime& agora, const QString& zona);
// The UTC time stamp of `agora`, ".", 20 random letters and digits, "@"
// and the host.
QString geraidmensagem(const QDateTime& agora, const QString& host);
// Two labels or more whose last is found in the list of top-level names,
// or a dotted IPv4 address.
bool dominiovalido(const QString& text);
bool enderecoipvalido(const QString& text);
// False when the text holds what would change an SMTP command or a header
// line: CR, LF, NUL, "<" or ">".
bool enderecoseguro(const QString& text);

// Streams a file into `escreve` in bounded parts: base64 lines (mode 0) in
// blocks of 11400 bytes, or uuencoded lines of 45 bytes (mode 1). False
// when the file cannot be read (`falha` then says why) or when `escreve`
// refuses a part (the writer has reported it).
bool enviaanexo(const QString& caminho, int modo, const std::function<bool(const QByteArray&)>& escreve, QString& falha);

}  // namespace mail
