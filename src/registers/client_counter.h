#pragma once
// The numbers a client's quotes, topic quotes and withdrawal orders share:
// the client code, a two-digit year and a three-digit sequence, ten
// characters, drawn from the client's counter (ULTIMO ORÇAMENTO, the last
// sequence given, and ULTIMOANO, its year, on CADASTRO DE CLIENTES); the
// topic quotes propose theirs from a counter of their own. A quote (of
// either kind) and the withdrawal order made for it carry one number; no
// other two documents of the client do. The orders are those of mestre3
// (BNC4), the quotes those of ORCAMENTOS (BNC7), both reached through the
// set of the client's connection (BNC).

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace registers {

inline constexpr int SequenciaMaxima = 999;

// The next number of a client from its counter: client code, the
// counter's year (this year when it has none or an earlier one, and then
// the sequence starts again) and the sequence after the counter's. nullopt
// when the sequence would pass 999 (the number would get a digit in the
// eleventh place).
std::optional<QString> proximonumero(const db::Connection& bnc, const QString& cliente, const QDate& hoje);

// The number's sequence is past 999.
bool passoudomaximo(const QString& numero);

// Holds one order number until the transaction in hand ends: two stations
// writing a new order of that number write it once, the later one finding
// the row the first wrote.
void travaordem(const db::Connection& bnc4, const QString& numero);
// An order of either production line holds the number.
bool existeordem(const db::Connection& bnc4, const QString& numero);
// A quote holds the number.
bool existeorcamento(const db::Connection& bnc7, const QString& numero);
// A topic quote holds the number: its header, a topic, a line or its log
// entry is stored under it.
bool existetopico(const db::Connection& bnc7, const QString& numero);

// Inside the save's transaction, the client held (travacliente): `numero`
// while no order and no quote of either kind holds it, below the client's
// counter too;
// otherwise the client's next free number of that year, after the counter
// and after every order and every quote of ten characters numbered under
// the client's code and that year. The number
// returned is held as an order number until the transaction ends. A
// sequence past 999 is left for the caller to refuse.
QString numerolivre(const db::Connection& bnc, QString numero);

// Inside a transaction: the number a client's new order is proposed
// under, read and not taken: the counter's next (proximonumero), or when
// an order or a quote of its year holds a later sequence, the one after
// the highest; a number some document holds passed over (numerolivre).
// nullopt past 999.
std::optional<QString> proximolivre(const db::Connection& bnc, const QString& cliente, const QDate& hoje);

// Who took a number a new document was proposed under, before its save.
enum class NumeroTomado {
  Ninguem,                  // the document has the number it was proposed under
  OrdemDeOutraEstacao,      // an order another station saved meanwhile
  OrdemDestaEstacao,        // an order this station saved meanwhile through another road
  OrcamentoDeOutraEstacao,  // a quote another station saved meanwhile
  OrcamentoDestaEstacao,    // a quote this station saved meanwhile through another road
  OutroDocumento,           // another document numbered from the client's counter
};
enum class Documento { Ordem, Orcamento };
// Inside the save's transaction: who holds `numero`, a document of the
// kind being saved (`de`) looked for first.
NumeroTomado quemtomou(const db::Connection& bnc, const QString& numero, Documento de);

// Moves the client's counter on to the document saved under `numero`,
// never back: a document of a later number may have moved it already.
void avancacontador(const db::Connection& bnc, const QString& numero);

}  // namespace registers
