#pragma once
// The mail of a note's bank-slip page: the short HTML message with the
// page's link that the slip view hands to the mail composer, and the page
// file the composer loads it from.

#include <QString>
#include <optional>

namespace remote {

struct MensagemBoleto {
  QString nota;    // the note number
  QString pedido;  // the quote number (the note form's); "" leaves the reference out
  QString link;    // the slip page's address as the opener built it
  QString nomeempresa;
};

// The address the message links to: the link as it is when it names its
// scheme, with "http://" before it otherwise; nothing unless it is an
// http(s) address with a host.
std::optional<QString> linkdoboleto(const QString& link);

// The message, one line of HTML: every value escaped, the link quoted.
// Nothing when the link is no web address.
std::optional<QString> htmlboleto(const MensagemBoleto& m);

// The station user's own page file in the documents folder,
// boleto-<user>.htm (the user's name kept to letters, digits, "_" and "-"),
// so two stations sharing the folder never swap their links.
std::optional<QString> arquivoboleto(const QString& usuario);

// Writes the message and a line end into the file, replacing it at once.
// False when it could not be written (the old file then stays).
bool gravaboleto(const QString& arquivo, const QString& html);

}  // namespace remote
