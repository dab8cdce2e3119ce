#pragma once
// The text of a message as it goes after DATA: header lines, body and
// attachment parts, in the MIME layout (EncodeType 0) or the uuencode one
// (1). Every line ends in CR LF; text is Latin-1, the charset the headers
// declare. Dot-stuffing is left to the transport.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "mail/mail_encoding.h"

namespace mail {

struct LayoutMensagem {
  QString from;
  QString FromDisplayName;
  QStringList para, nomespara;  // the To list and its display names
  QStringList cc, nomescc;
  QString Subject;
  QString ReplyToAddress;
  QString Message;  // already through preparatexto
  bool AsHTML = false;
  QString ContentBase;
  int EncodeType = 0;
  bool Receipt = false;
  int prioridade = 1;
  QString palavraprioridade;  // "High", "Normal", "Low" or empty
  QList<AnexoEnvio> anexos;
  bool relacionado = false;  // some attachment is referred to by "cid:"
  QString idmensagem;
  QString data;
  QString fronteira;
};

// "----_=_NextPart_000_" and the day number and second of the day of
// `agora`, in hexadecimal: one boundary for every message of one second.
QString fronteira(const QDateTime& agora);

// Where the message text goes: `escreve` takes each part and may refuse
// it (false stops the writing); `antesdoanexo` runs before an attachment
// is written and `depoisdoanexo` after it, which may stop the writing too.
struct SaidaMensagem {
  std::function<bool(const QByteArray&)> escreve;
  std::function<void(const AnexoEnvio&)> antesdoanexo;
  std::function<bool()> depoisdoanexo;
};

// Writes the whole message, the attachments streamed from their files.
// False when the writing stopped; `falha` then holds why when a file could
// not be read, and is empty when the output refused.
bool escrevemensagem(const LayoutMensagem& m, const SaidaMensagem& saida, QString& falha);

}  // namespace mail
