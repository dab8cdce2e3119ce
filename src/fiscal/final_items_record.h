#pragma once
// The final item rows of a saved note: what every later reader of the note
// (the commissions, the print, the reloading, the electronic documents,
// the tax files) reads in place of the working items of MOVIMENTO VENDAS
// NOTAS. Saving a note replaces its rows in the final tables of its type:
//
//   type                 goods lines             service lines                status
//   1 series U           MOVIMENTOS VENDAS       MOVIMENTO VENDAS SERVICOS    false
//   2 series A           MOVIMENTOS VENDAS1      MOVIMENTO VENDAS SERVICOS1   false
//   3 NF-e               MOVIMENTOS VENDAS, every line                        true
//   4 service invoice    -                       MOVIMENTO VENDAS SERVICOS1   true
//   5 NFC-e              MOVIMENTOS VENDAS NFCE, every line                   true
//
// A note's rows in a table are those of its number and status and, with
// several companies, its cnpj, so a series U note and an NF-e of one
// number keep theirs apart. Also here: the client's mark of the year.
// Values reach SQL as parameters; nothing here shows or asks anything.

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace fiscal {

// --- The final item tables -------------------------------------------------------------

// The note whose working rows become its final rows.
struct ItensFinais {
  QString numero;  // t(11)
  int tiponota = 1;
  // With several companies the rows are the company's: read, deleted and
  // written with its cnpj. With one, no cnpj is written or filtered.
  bool variasempresas = false;
  QString cnpjempresa;
  // A service invoice of a municipality of another layout than DSF
  // (provedornfse other than 1) stores one line for the whole invoice.
  int provedornfse = 0;
  QString descricao;       // t(49): the single line's description
  QString pedido;          // t(0): its quote or order
  double aliquotaiss = 0;  // m(8): its ISS rate
  QString itemlista;       // its item of the service list (Combo1's code)
};

enum class ItensGravados {
  Gravados,      // the note's final rows are its working rows (or its type has none)
  DaAutoridade,  // the authority holds the note: its final rows stay as it holds them, nothing written
  SemNota,       // no header holds the note (another station deleted it): nothing written
};
// Replaces the note's final rows with copies of its working rows, as one
// transaction (a savepoint of the caller's), while the authority does not
// hold the note: its header, read and locked first, is not final by its
// table's own rule (authorised, denied, cancelled, its batch received, an
// NFS-e the city issued). Then the services the working rows name are
// locked, as a service's deletion locks its own before it looks for
// sales; then each table of the type loses the note's rows and receives
// its lines. The single line of a service invoice carries the sum of the
// service rows' approximate tax amounts (valoimpncm) and the mean of their
// rates (impncm), 0 without rows. A type outside 1 to 5 writes nothing.
// Throws db::DbError on the first statement that fails, everything of the
// call rolled back: a note never holds its old and new rows together, nor
// half of either.
ItensGravados gravaitensfinais(const db::Connection& bnc, const ItensFinais& nota);
// What the user is told of final rows the save left as the authority holds
// them; empty when they were written.
QString mensagemitens(ItensGravados g);

// The tables the type's rows go to, goods table first: its tests' and the
// readers' one list.
QStringList tabelasfinais(int tiponota);

// --- The client of the year -------------------------------------------------------------

// The client's status as a saved note leaves it: "CLIENTE/" and the
// year's last two digits.
QString ativodoano(const QDate& hoje);
// Marks the register row of that code a client of this year (ativodoano),
// unless it is a post of the posts register. Returns the rows marked (0
// for an unknown code or a post). Throws db::DbError.
qint64 marcaclienteativo(const db::Connection& bnc, const QString& codigo, const QDate& hoje);

}  // namespace fiscal
