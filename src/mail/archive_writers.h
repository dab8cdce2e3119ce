#pragma once
// The two writers of the mail archive: a mail the program sent, recorded
// once for every recipient whose address is registered to a party, with
// its attachment rows; and a received mail, stored once (a second mail of
// the same sender at the same time is not stored) with the page that the
// registers' "Responder" and "Encaminhar" hand to the composer. A received
// mail is known by its message's identity (mail::identidademensagem), so a
// mail read again, by another road or by another station at the same time,
// is never stored twice, and two mails of one sender in one second are two;
// a mail handed over without one, and the rows stored before mails had an
// identity, are known by their sender and time. Each goes
// step by step: a step that fails is reported by its number and the next
// one runs, nothing already written being undone.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace mail {

// One [EMAIL ENVIADO] row written: the recipient as it stood in the list
// and the row's id.
struct EnvioGravado {
  QString email;
  qint64 id = 0;
};
struct GravacaoEnviado {
  std::vector<EnvioGravado> linhas;
  std::vector<int> passosfalhos;  // the numbers of the steps that failed, in order
};

// Records a sent mail: the recipients "a;b" (entries as they stand, blanks
// kept, empty ones looked up and found nowhere), the subject whole, the
// HTML body and the attachments "p1;p2;" (each existing file one [anexos]
// row per recorded recipient). The sender is the logged user's address.
// `enviado` is what ENVIADO holds: a holder that records before sending
// writes false and marks each row with marcaenviado when it went.
GravacaoEnviado salvaemailenviado(const QString& destinatarios, const QString& assunto, const QString& corpo,
                                  const QString& anexos, bool enviado = true);
// Sets ENVIADO of the sent rows of that recipient (its ids) to true.
void marcaenviado(const std::vector<EnvioGravado>& linhas, const QString& email);

// A received mail as its reader or the Outlook import hands it over.
struct EmailRecebido {
  QString para;           // the mailbox's user or the To line
  QString nomeremetente;  // the sender's display name
  QString remetente;      // the sender's address
  int prioridade = 0;
  QString conteudo;  // the stored message file's path, or the body itself
  int html = 0;      // non-zero: the body is HTML
  QString assunto;
  QVariant identificador;  // the caller's name for the message
  QString datahora;        // "dd/mm/yyyy hh:mm:ss"
  QString origem;          // the party's code
  QString tipo;            // the party's kind, blanks around it allowed
  QString anexos;          // any text: the mail has attachments
  QString identidade;      // identidademensagem of its message; empty: none known
  // identidadeanterior of its message: the form an earlier version stored
  // it under, where that differs; empty where it is the same.
  QString identidadeanterior;
};

// What [EMAIL RECEBIDO].idmensagem holds for a mail known by its sender and
// time alone, a form no message's identity takes.
inline constexpr char SemIdentidade[] = "data+remetente";
struct GravacaoRecebido {
  bool duplicado = false;          // that mail was stored already
  std::optional<qint64> id;        // the row written
  std::optional<QString> pagina;   // its reply page, when its message could be read
  std::vector<int> passosfalhos;   // with the errors' texts, in order
  std::vector<QString> erros;
};
// Stores a received mail in the archive of `bancmail` unless stored
// already, and writes its reply page (documentos/<ID>.htm): from the
// message file when `conteudo` names one inside the mail archive, else from
// the values and the body given. The look-up and the row take one turn
// among stations per mail, until the transaction in hand ends.
GravacaoRecebido SALVAEMAILRECEBIDO1(const db::Connection& bancmail, const EmailRecebido& e);
GravacaoRecebido SALVAEMAILRECEBIDO1(const EmailRecebido& e);  // on the program's BANCMAIL

}  // namespace mail
