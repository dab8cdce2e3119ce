#pragma once
// The catalogues of standard observation texts the quotes pick from (body
// and footer), and the hand-back of the texts a station marked into the
// observation lines of its quote.

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace sales {

enum class Catalogo { Corpo, Rodape };
// The body catalogue for mode 1, the footer one for any other.
Catalogo catalogodomodo(int modoobservacao);
QString tabelacatalogo(Catalogo c);

// The catalogues live in ORCAMENTOS (bnc7).
// Adds the text, in upper case, unmarked.
void adicionatexto(const db::Connection& bnc7, Catalogo c, const QString& texto);
// Turns the text's mark over (a null mark counts as unmarked); the new mark.
bool alternamarca(const db::Connection& bnc7, Catalogo c, qint64 id);
void apagatexto(const db::Connection& bnc7, Catalogo c, qint64 id);

// Hands back the texts among `marcados` (the ids this station marked) that
// are still marked, in id order: each becomes a line of the quote `linha`
// until its list holds one line (body) or four (footer); then clears the
// marks of those texts only, so other stations keep theirs. One
// transaction. The number of lines added.
int devolvemarcados(const db::Connection& bnc7, Catalogo c, const QList<qint64>& marcados, const QString& linha);

}  // namespace sales
