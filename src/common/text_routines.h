#pragma once
// The text routines of the standard form behaviour: the key filter of
// numeric fields and the normalisation of typed texts.

#include <QString>

namespace common {

// The character code a numeric field keeps: Enter, Backspace, the comma and
// the digits come back unchanged, every other code (the full stop and the
// minus sign among them) gives 0, which drops the key. The caller writes the
// result back into its KeyAscii.
int filtranumero(int caractere);

// Upper case within the Windows-1252 code page (accented letters too): a
// letter whose capital the code page lacks (µ) stays as it is.
QString upperWindows1252(const QString& text);

// Upper case (accented letters too), without double quotes, apostrophes and
// acute accents ´. The result is written back into texto as it is; the
// returned text also loses its trailing spaces.
QString padronizatexto(QString& texto);

// Every word (split at each single space) keeps its first character as it
// is and has the rest in lower case; written back into texto and returned.
QString capitalizapalavras(QString& texto);

// Lays the text into the mask from the right: each "@" takes a character,
// other characters stand; missing characters show as blanks, surplus ones
// go in front.
QString aplicamascara(const QString& texto, const QString& mascara);

}  // namespace common
