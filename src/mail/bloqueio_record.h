#pragma once
// The junk-mail cleaner's block lists, in catalog EMAILS: the senders of
// [apagar emails], each ruled per mail account (always deleted or never),
// and the servers of [servidores], every sender of one mail server blocked
// or freed at once; and the earlier mails of a sender as the reading filed
// them. Values reach SQL as parameters; nothing here asks or tells anybody.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Connection;
class DataControl;
}

namespace mail {

// The server key of a sender address: the text after its first "@" up to
// the first "." after it, or all of that text when it holds no ".".
QString chaveservidor(const QString& email);

// Registers the sender for each login (in order) that has no row for it
// yet, with the time and the rule given; a row already there keeps its
// rule and date. The number of rows added; nothing (none added) when the
// address is empty or holds no "@".
std::optional<int> cadastraremetente(const db::Connection& c, const QString& email, const QStringList& logins,
                                     bool apagar, const QDateTime& agora);
// The sender's rule for that account: true always deleted, false never,
// nothing when the sender is not listed for it (an empty rule is false).
std::optional<bool> regraremetente(const db::Connection& c, const QString& email, const QString& usuario);
// Sets the rule of the sender's rows for that account.
void mudaregra(const db::Connection& c, const QString& email, const QString& usuario, bool apagar);

// The orderings the sender list offers, each the column list of its sort
// ("Data Desc" newest first); the first one an unknown text falls back to
// is "Usuario".
QStringList ordensremetentes();

// Which rows of [apagar emails] the sender list shows: every condition
// given holds (none: all rows).
struct FiltroRemetentes {
  std::optional<QStringList> contas{};  // usuario is one of these logins
  QString contem{};                   // email contains this text, when not empty
  std::optional<QString> usuario{};   // usuario is exactly this
};
// Points the data control at the rows that pass, in the ordering named, on
// catalog EMAILS, and reads them.
void listaremetentes(db::DataControl& dados, const FiltroRemetentes& filtro, const QString& ordem);

// Points the data control at the listed servers whose key sorts at or
// after `desde` (all of them when empty), in key order, and reads them.
void listaservidores(db::DataControl& dados, const QString& desde = {});

// Lists the server (its key) as blocked unless it is listed already
// (blocked or freed); true when a row was added.
bool acrescentaservidor(const db::Connection& c, const QString& servidor);
// The server's rule: true blocked, false freed, nothing when unlisted or
// its rule is empty.
std::optional<bool> regraservidor(const db::Connection& c, const QString& servidor);
// Turns a listed server's rule over; an empty rule stays as it is.
void trocaservidor(const db::Connection& c, const QString& servidor);

// One stored mail of a sender: the address (the file name up to its last
// "-"), the file and the time its name carries, "dd/mm/yy hh:mm:ss".
struct EmailAnterior {
  QString remetente;
  QString caminho;
  QString data;
};
// The stored messages ("*.eml") of the sender's folder under the mail
// folder `pasta`, in file-name order; none when the address makes no
// folder name inside it.
std::vector<EmailAnterior> emailsanteriores(const QString& pasta, const QString& email);

}  // namespace mail
