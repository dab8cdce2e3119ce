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

// The number of the client's next withdrawal order, drawn from the
// counter it shares with its quotes (registers::proximolivre): after the
// counter and after the client's orders and quotes of its year. A client
// without orders gets none; past 999 there is none. Nothing is written:
// the order's save takes the number for good.
struct NovaOrdem {
  enum class Situacao { Numerada, SemOrdens, Esgotada } situacao = Situacao::SemOrdens;
  QString numero;
};
NovaOrdem novaordem(const db::Connection& bnc, const QString& cliente, const QDate& hoje);

}  // namespace registers
