#pragma once
// The mail archive's rows as the registers list them: a party's sent and
// received mail, one received mail, a mail's attachments, and the purge of
// the clients' received mail by year.

#include <QString>
#include <vector>

namespace db {
class Connection;
class Database;
class DataControl;
class RecordSet;
}  // namespace db

namespace mail {

// Points the list at every column of the party's sent mail (its code and
// kind), newest first, and refreshes it.
void listaenviados(db::DataControl& lista, const QString& codigo, int tipo);
// The same for the party's received mail.
void listarecebidos(db::DataControl& lista, const QString& codigo, int tipo);
// Points the list at the party's received mail of that ID alone.
void listarecebido(db::DataControl& lista, const QString& codigo, int tipo, const QString& id);
// The attachment rows of the mail whose key is `idmail`, as stored, in
// the order they were filed.
db::RecordSet anexosdoemail(const db::Connection& bancmail, const QString& idmail);
// The key an archived mail's attachment rows are filed under, from the
// mail's current row: a sent mail's IDENTRY (the mailbox import's entry
// id), or its ID where it has none (the program's own sending); a received
// mail's chaverecebido.
QString chaveanexos(const db::RecordSet& linha, bool enviado);
// The key of the attachments of the received mail of that ID: "recebido:"
// and the ID, a form no sent mail's key takes.
QString chaverecebido(qint64 id);
// The schema update's step over the attachments an earlier version's
// mailbox import filed under a received mail's entry id (its Message-ID
// made a name, or its folder and UID), the files in
// documentos/recebidos/<entry id>/: a mail's rows move to its key
// (chaverecebido) where the stored rows tell the mail, the one received
// mail with attachments, of their party kind, received at their date,
// that holds none under its key yet. Rows no mail or several could own are
// left as they are. Throws db::DbError.
void moveanexosrecebidos(db::Database& d);

// The party kind of a client in the mail archive.
inline constexpr int TipoCliente = 1;

// A year holding received client mail, with its number of mails.
struct AnoEmails {
  int ano = 0;
  int quantidade = 0;
};
// The six oldest years that hold received client mail, oldest first.
std::vector<AnoEmails> anosdeemails(const db::Connection& bancmail);
// Deletes the received client mail of the year and those mails'
// attachment rows (no other mail's, a sent mail's of that year included),
// with the audit row "Excluiu Todos os emails do ano:" and
// the year by `usuario` on `formulario`, in one transaction: a year is
// deleted whole or not at all. No file is deleted.
void apagaano(const db::Connection& bancmail, int ano, const QString& usuario, const QString& formulario);

}  // namespace mail
