#pragma once
// The due notice mailed from the due analysis' client card: the editor's
// local image paths cut down to their file names, the recipients checked
// before anything is recorded or sent, the mail recorded in the archive
// and handed over once per address, each archive row marked sent by that
// address's own outcome.

#include <QString>
#include <QStringList>

namespace sales {

// The text after the last "\" of a path; "" when it has none.
QString findFilename(const QString& caminho);

// The page with every local image path (an image source whose first "\"
// stands at the third character or later: from its drive letter on) cut
// down to its file name; a page without "<img" comes back unchanged.
QString EmbeddImage1(const QString& html, const QStringList& imagens);

// The addresses of a ";" list, its empty parts left out.
QStringList enderecosdoaviso(const QString& destinatarios);

enum class RecusaAviso { Nenhuma, EmailInvalido, SemAssunto };
// The first reason the notice cannot go: no address or one that is no mail
// address ("Pergunte o email para o cliente" among them), or no subject.
RecusaAviso recusaaviso(const QString& destinatarios, const QString& assunto);

// Records the notice in the mail archive as not yet sent, then sends it to
// each address alone, marking the address's archive rows sent when it
// went; the addresses that did not go, in order. Check recusaaviso first.
QStringList enviaaviso(const QString& destinatarios, const QString& assunto, const QString& corpo);

}  // namespace sales
