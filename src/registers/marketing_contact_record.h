#pragma once
// Follow-up contacts with a client (CONTATOS MARKETING): the client was
// contacted on a day, by a user, and is to be called again on a later day.
// A client may have any number of them, several on one day too.

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace registers {

struct ContatoMarketing {
  QString codigo;   // the client
  QString cliente;  // its name (the first 50 characters are kept)
  QString por;      // the user who made the contact
  QString pessoa;   // the person spoken to
};

// The client has a contact on that day already.
bool temcontatonodia(const db::Connection& bnc, const QString& codigo, const QDate& dia);

// The call-back interval in days: the setting at position 37, 7 when it
// is unset.
int diasderetorno();

// Records the contact of `dia` in one transaction: `novo`, or a day
// without a contact, adds a row with the client, its name and the day;
// otherwise the first contact of the day is kept. Either gets the user, the
// call-back day (`dias` after `dia`), the contact person and an empty
// remark.
void gravacontatomarketing(const db::Connection& bnc, const ContatoMarketing& c, const QDate& dia, int dias, bool novo);

}  // namespace registers
