#pragma once
// The numbers the client history hands to the forms it opens: the year a
// new quote starts from, and the number of the client's next withdrawal
// order.

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace registers {

// The year of a new quote from the client's last quote year (ultimoano,
// or ultimoanotopico for a topic quote): this year when there is none
// (for a topic quote "0"); the last year as it stands unless it is earlier
// than this year (two-digit texts compared), when it becomes this year and
// the quote number and option start again (`reinicia`).
struct AnoOrcamento {
  QString ano;
  bool reinicia = false;
};
AnoOrcamento anodoorcamento(const QVariant& ultimoano, const QDate& hoje, bool topico);

// The number of the client's next withdrawal order: client code, this
// year's two digits (or the year of the client's newest order by emission
// when it is later) and the sequence after the highest of the client's
// orders of that year (the whole sequence, a trailing letter left out),
// at least three digits; 001 when the year has none. A number some order
// already holds is passed over. Past 999 there is none. The orders are
// those of mestre3, on bnc4.
struct NovaOrdem {
  enum class Situacao { Numerada, SemOrdens, Esgotada } situacao = Situacao::SemOrdens;
  QString numero;
};
NovaOrdem novaordem(const db::Connection& bnc4, const QString& cliente, const QDate& hoje);

}  // namespace registers
