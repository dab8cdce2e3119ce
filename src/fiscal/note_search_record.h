#pragma once
// The saved notes the note form's search panel lists and looks up: the
// newest notes of a document type, and one note by its number, each
// from the header table and status of the type (tabeladanota) with the
// company filter the caller gives. Every field is returned under the name
// the search grid shows it by. Values reach SQL as parameters; nothing
// here shows or asks anything.

#include <QList>
#include <QString>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace fiscal {

// One field of the search: the header column and the name it is returned
// (and shown) under.
struct CampoBusca {
  QString coluna;
  QString nome;
};

// The fields of the list of the document type, in their order: number,
// client, emission, value, authorisation, transmitted, exempt, cancelled
// and salesman; an NF-e (and an NFC-e, which has the same columns) adds
// its key, protocol, cancellation, XML and PDF files. A series A note
// shows its quote as the authorisation, a service invoice its RPS
// number first, then the municipality's number, its authorisation date
// and its verification code.
QList<CampoBusca> camposdalista(int tiponota);
// The fields of the look-up: as the list's, without the salesman and the
// NF-e's files, `reter` under its own name, and a service invoice's client
// after its two numbers.
QList<CampoBusca> camposdaconsulta(int tiponota);

// Opens rs on the newest `linhas` notes of the document type that the
// filter keeps, newest emission first. Throws db::DbError.
void abreultimasnotas(db::RecordSet& rs, const db::Connection& bnc, int tiponota, int linhas, const db::SqlCondition& filtro);

// Opens rs on the newest note of the document type with this number that
// the filter keeps: the municipality's number (numeronfse) of a service
// invoice when pornfse, else the note number. Throws db::DbError.
void abrenotadabusca(db::RecordSet& rs, const db::Connection& bnc, int tiponota, const QString& numero, bool pornfse,
                     const db::SqlCondition& filtro);

// A typed note number as the look-up seeks it: the number the text starts
// with (0 when none), to the nearest whole, padded with leading zeros to
// `digitos` places (0: none, the plain number).
QString numerodabusca(const QString& texto, int digitos);

}  // namespace fiscal
