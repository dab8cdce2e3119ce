#pragma once
// The pieces of the issuer, identification and recipient values that
// stand on their own.

#include <QDateTime>
#include <QString>

namespace fiscal {

// Digits of a document number (CNPJ, CPF, CEP, IE...): punctuation and
// blanks removed, the letters of an alphanumeric CNPJ kept as capitals.
QString digitosnfe(const QString& texto);
// Plain text for a group: accents folded, symbols dropped but "&" and "'"
// kept (the XML writer escapes them), no blanks at either end.
QString textonfe(const QString& texto);
// "yyyy-MM-ddTHH:mm:ss" followed by the offset, "-03:00"; empty for no date.
QString datahoranfe(const QDateTime& quando, const QString& fusohorario);
// The NF-e client's telephone: trimmed; a text of exactly ten characters
// reduced to its digits; every "-" removed; at most eleven characters.
QString telefonecliente(const QString& telefone);
// The recipient's state-registration indicator of an NF-e: the note's
// (1 when it holds none), but a contributor (1) whose registration carries
// no number ("ISENTO", blanks) is an exempt contributor (2), since the
// document sends no IE then.
QString indicadordestinatario(const QString& indicador, const QString& inscricao);

}  // namespace fiscal
