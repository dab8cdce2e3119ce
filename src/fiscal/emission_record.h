#pragma once
// What the note form's OK road reads and writes below the form: the UTC
// offset of the electronic notes' date-times, the environment and series
// setting files of the electronic types, and the checks of the note's
// working items before the save (the lines of a kind against the printed
// form's capacity and the removal of the excess, the lines without NCM),
// and whether an electronic note's header row is stored. Values reach SQL
// as parameters; nothing here shows or asks anything.

#include <QString>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace fiscal {

// --- UTC offset ---------------------------------------------------------------------

// The offset appended to an NF-e's or NFC-e's date-times, from the summer
// time option ("Não" chosen: semverao) and the issuer's city, compared
// with "Fernando de Noronha" and "Manaus" without regard to case (an
// accent or an added word makes another city): without summer time
// "-02:00", "-04:00", else "-03:00"; with it "-01:00", "-03:00", "-02:00".
QString fusohorario(bool semverao, const QString& cidade);

// --- Setting files ------------------------------------------------------------------

// The environment (1 production, 2 homologation) as the one line of the
// certificate folder's "AMBIENTE.TXT"; false when it could not be written
// (the old file stays whole).
bool gravaambiente(const QString& pastacertificado, int ambiente);
// The series typed for an electronic type as the one line of its data
// folder file ("serienfe.TXT" NF-e 3, "serienfse.TXT" service invoice 4,
// "serienfce.TXT" NFC-e 5): the text's leading number without blanks ("001"
// is 1, a text without a number 0). False for another type or when the
// file could not be written.
bool gravaserie(const QString& pastadados, int tiponota, const QString& serie);

// --- The working items --------------------------------------------------------------

// The working lines of the note of this number and type that are service
// lines (servico) or product lines, within the filter.
int contaitens(const db::Connection& bnc1, const QString& numero, int tiponota, bool servico, const db::SqlCondition& filtro);

// Removes the excess of one kind in at most `excesso` passes, as one
// transaction: each pass takes one line in the order of the table (the
// first, then each time the second of those left, while there is one) and
// removes it with every line of the kind sharing its code and description.
// Returns the lines removed. Throws db::DbError, nothing removed then.
int retiraexcedentes(const db::Connection& bnc1, const QString& numero, int tiponota, bool servico, int excesso,
                     const db::SqlCondition& filtro);

// Removes every product line of the note. Throws db::DbError.
void apagaprodutos(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro);

// A line of the note, of either kind, has an empty NCM ("", a null one
// does not count). Throws db::DbError.
bool itemsemncm(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro);

// --- The stored electronic note -----------------------------------------------------

// The header row of the NF-e (3) or NFC-e (5) of this number is stored,
// within the filter. Throws db::DbError.
bool notaeletronicasalva(const db::Connection& bnc, int tiponota, const QString& numero, const db::SqlCondition& filtro);

}  // namespace fiscal
