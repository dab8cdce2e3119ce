#pragma once
// The mail reader's list of the messages it fetched while leaving a copy on
// the server: one line per message, the server and login in lower case,
// "#", a blank before the server's UIDL, each line ended by CR LF. It is
// held in listauidl and kept in the file arquivouidl (uidl.txt in the
// documents folder), in the system's code page. None of it decides which
// messages a reading fetches.

#include <QString>
#include <QStringList>
#include <optional>

namespace mail {

// The mailbox a reading is connected to, as the list names it.
struct ContaUidl {
  QString servidor;
  QString usuario;
};

// Appends the line of that mailbox and UIDL to listauidl.
void adicionauidl(const ContaUidl& conta, const QString& uidl);
// Drops from listauidl the blank lines and the lines of that mailbox whose
// UIDL (compared exactly, letter case counting) is none of `uidls`, the
// identifiers the server lists now; the lines of other mailboxes stay.
void atualizauidl(const ContaUidl& conta, const QStringList& uidls);
// Writes listauidl over arquivouidl, whole or not at all. The failure's
// description when it cannot be written (the list in memory unchanged).
std::optional<QString> gravauidl();
// listauidl becomes the text of arquivouidl; empty when there is no file.
void LoadUIDL();

}  // namespace mail
