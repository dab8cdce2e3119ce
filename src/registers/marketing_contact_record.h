#pragma once
// Follow-up contacts with a client (CONTATOS MARKETING): the client was
// contacted on a day, by a user, and is to be called again on a later day.
// A client may have any number of them, several on one day too.

#include <QDate>
#include <QString>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace registers {

struct ContatoMarketing {
  QString codigo;   // the client
  QString cliente;  // its name (the first 50 characters are kept)
  QString por;      // the user who made the contact
  QString pessoa;   // the person spoken to
};

// The client has a contact on that day already.
bool temcontatonodia(const db::Connection& bnc, const QString& codigo, const QDate& dia);

// What a save of the day's contact does, as its operator chose: the
// first contact of the day (none was there when looked for), a change of
// the day's first contact (answered "Alterar"), or a further contact of
// the same day (answered "Criar Como Novo").
enum class ContatoDoDia { Primeiro, Altera, Outro };

// Inside the caller's transaction, under the turn of the client's day
// (two stations saving it wait for each other): `rs` on the row the save
// writes, the day's first contact or a new row with the client, its name
// (the first 50 characters) and the day, as `modo` says (a change of a
// contact deleted meanwhile adds it again). False, rs on no row and
// nothing written: a first contact, but another contact of the day was
// saved meanwhile, for the operator to choose again.
bool abrecontatododia(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo, const QString& cliente,
                      const QDate& dia, ContatoDoDia modo);

// The call-back interval in days: the setting at position 37, 7 when it
// is unset.
int diasderetorno();

// Records the contact of `dia` in one transaction, on the row
// abrecontatododia gives: it gets the user, the call-back day (`dias`
// after `dia`), the contact person and an empty remark. False: nothing
// written (a contact of the day saved meanwhile, as abrecontatododia says).
bool gravacontatomarketing(const db::Connection& bnc, const ContatoMarketing& c, const QDate& dia, int dias, ContatoDoDia modo);

}  // namespace registers
