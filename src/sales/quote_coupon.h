#pragma once
// The quote's receipt coupon: a non-fiscal coupon in plain text, printed
// line by line through the shell's direct printing, on the machine's quote
// printer (impressora.txt) for this print only.

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace sales {

// The lines of the coupon of `orcamento` from its staged print lines, the
// company in hand and the client's register row. A failure ends the lines
// with "Erro de impressão na linha: " and the step that failed.
QStringList linhascupom(const db::Connection& bnc, const db::Connection& bnc1, const QString& orcamento, const QString& usuario,
                        const QDate& hoje);

// The quote printer of this machine: impressora.txt of the program folder,
// empty when there is none.
QString impressoradeorcamento();

// Prints the coupon of `orcamento`: without the print right "Você Não Esta
// Autorizado a Imprimir!" and nothing; else the quote is staged afresh
// under the station-wide staging lock and its coupon goes to `impressora`
// (empty: the printer in use) for this print only.
void imprimecupom(const QString& orcamento, const QString& impressora);

}  // namespace sales
