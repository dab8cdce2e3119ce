#pragma once
// One reading of a mailbox by the junk-mail cleaner: every message fetched
// is saved as <inbox>/<sender>/<sender>-ddmmyyhhmmss.eml (a second message
// of the sender in that second gets "-2", never the first's file) and
// listed; a registered contact's message is stored in the mail archive and
// never deleted; any other is deleted on the server when the sender's rule
// for this account, or else its server, says so; and the UIDL list is kept
// as the reader keeps it. A stop (pararleitura) ends the reading at its next
// check with nothing deleted. A message that cannot be fetched or read is
// passed over; nothing here shows or asks anything.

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

struct LeituraConta {
  std::vector<MensagemLida> mensagens;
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

// The sender's name and address from a From text ("Bob" <bob@x>, bob@x).
std::pair<QString, QString> nomeeendereco(const QString& de);

}  // namespace mail
