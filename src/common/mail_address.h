#pragma once
// Small routines the mail functions share: checking and splitting recipient
// lists, stripping quotes, and the names of this computer.

#include <QString>

class QListWidget;

namespace common {

// True when every entry of the ";"-separated list has exactly one "@" and a
// "." somewhere. Nothing is trimmed; an empty entry fails (a trailing ";"
// or ";;"); the empty list passes.
bool validaemails(const QString& list);

// Splits the list at every ";" into destinatarios (a ";" is added when the
// list, trailing spaces aside, does not end with one, so the last entry is
// empty) and lists the distinct domains (the text after the first "@",
// compared exactly) in the mail composer's List1, which is cleared first.
void listadominios(const QString& list);
// The same with the domain list given; nullptr fills destinatarios only.
void listadominios(const QString& list, QListWidget* List1);

// The text without apostrophes, double quotes and vertical bars.
QString retiraaspas(const QString& text);

// The name of this computer; throws platform::NumberedError with the
// system's error code when it cannot be told.
QString pegacomputador();

// The socket library needs no start here: true, and nothing to end.
bool iniciawinsock();
void encerrawinsock();

// The local host name, or the empty text when the system cannot tell it.
QString peganomehost();

}  // namespace common
