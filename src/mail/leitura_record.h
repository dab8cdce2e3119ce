#pragma once
// One reading of a mailbox by the junk-mail cleaner: every message fetched
// is saved as <inbox>/<sender>/<sender>-ddmmyyhhmmss.eml, its own time
// (000000000000 for one without a Date or Received header; a second message
// of the sender under that name gets "-2", never the first's file) and
// listed; a registered contact's message is stored in the mail archive and
// never deleted; any other is deleted on the server when the sender's rule
// for this account, or else its server, says so; and the UIDL list is kept
// as the reader keeps it. A stop (pararleitura) ends the reading at its next
// check with nothing deleted. A message that cannot be fetched or read is
// passed over, one too large to fetch named once in the reading's result;
// nothing here shows or asks anything.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "mail/caixa_postal.h"

namespace db {
class Connection;
}
namespace mailbox {
struct Message;
}

namespace mail {

// The colours of a listed message, as the form's legend names them.
enum CorLinha : int { Novo = 0x000000, NaoApagar = 0xFF00FF, Acrescentado = 0x004000, Apagado = 0x0000FF };

// A message as the list shows it.
struct MensagemLida {
  QString nome, remetente, assunto;
  QDateTime data;
  QString arquivo;  // the saved .eml
  QString conta;    // the account's login
  int cor = Novo;
};

// A message left on the server unread for being larger than MaxMensagem.
struct MensagemGrande {
  QString remetente, assunto;
  qint64 tamanho = 0;  // bytes
};

struct LeituraConta {
  std::vector<MensagemLida> mensagens;
  // The messages left for their size that the user was not told of yet:
  // each is told once (EstadoEmail::grandesavisadas).
  std::vector<MensagemGrande> grandes;
  bool conectou = false;
  bool parou = false;
  std::optional<QString> erro;       // the connection's failure
  std::optional<QString> errouidl;   // the UIDL file could not be written
};

// What the reading tells while it runs.
struct AvisosLeitura {
  // "Conectanto o Servidor ...", the session's steps (textoevento),
  // "Recebendo 3/12...", "Completado".
  std::function<void(const QString&)> status;
  std::function<void(const QString&)> excluindo;  // "Excluindo Email de : ..."
  std::function<void()> ocioso;                 // window events
  // The message k of n about to be fetched; k 0 once the list is known.
  std::function<void(int k, int n)> progresso;
  // The bytes of the message being fetched that have come, of its total.
  std::function<void(qint64 recebido, qint64 total)> recebendo;
};

// A message left for its size, named from its header as the server gives
// it (`temporario`: a file the header is read through).
MensagemGrande mensagemgrande(const QByteArray& cabecalho, qint64 tamanho, const QString& temporario);
// One such message as the reader names it: "De ...: "subject" (51,2 MB)".
QString linhagrande(const MensagemGrande& g);
// What the reader says of the messages left for their size (our wording).
QString avisograndes(const QString& conta, const std::vector<MensagemGrande>& grandes);

// The status text of a step of the mailbox's session: "Securing ...",
// "Connected", "Authorized", "Quiting ... ".
QString textoevento(EventoCaixa e);

// Reads the account into the mail folder `pastainbox`, filing what it
// reads in the mail archive of `bancmail`; `apagados` counts
// the deletions on from earlier accounts.
LeituraConta leconta(const db::Connection& bancmail, const ContaCaixa& conta, const QString& pastainbox, int& apagados, const AvisosLeitura& avisos = {});

// The value of the first header `nome` of a message's header block (or of
// a whole message, whose body is not looked into), unfolded.
QByteArray cabecalho(const QByteArray& bloco, const QByteArray& nome);

// The time a message is archived under: its Date, else when it reached its
// mailbox (its topmost Received header), else now.
QDateTime datadamensagem(const mailbox::Message& m);

// The msg-id of a Message-ID header's value, "<left@right>", as RFC 5322
// reads it: the comments, the folding and the blanks between its parts
// left out (a quoted string kept as it stands); the value so cleaned when
// it holds no "<...>"; empty when nothing but comments and blanks.
QByteArray idmensagem(const QByteArray& valor);

// What tells a message from every other, whoever reads it and whenever,
// whatever comments or folding a relay put around its Message-ID: "mid:"
// and a digest of its msg-id (idmensagem), or for a message without one
// "msg:" and a digest of the whole message as the server gives it.
QString identidademensagem(const QByteArray& bruto);
// The identity an earlier version gave the message, a digest of its whole
// Message-ID value, where that differs from identidademensagem (a comment
// or folding around the msg-id); empty where they are one.
QString identidadeanterior(const QByteArray& bruto);

// The sender's name and address from a From text ("Bob" <bob@x>, bob@x).
std::pair<QString, QString> nomeeendereco(const QString& de);

}  // namespace mail
