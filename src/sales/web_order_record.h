#pragma once
// A hand-held order of the central server taken into a quote: the order is
// claimed on the central server, so two stations never take it twice, the
// quote's header is replaced and the order's items added in one local
// transaction, and only once that is committed is the claim committed: a
// failure, or the end of the program, before it leaves the order open.

#include <QString>

#include "sales/quote_record.h"

namespace db {
class Connection;
}

namespace sales {

struct PedidoWeb {
  QString cliente;      // t(0)
  QString orcamento;    // the quote code
  QString vendedor;     // t(18)
  QString usuario;      // usuariologado
  QString nomecliente;  // the client's name (rsclientes' cliente)
  QString empresa;      // the default company's CNPJ, as stored
  // The quote had no header when its number was proposed: it takes its
  // number for good here (tomanumero), made for the withdrawal order
  // under it or not (CabecalhoOrcamento::ordemvista).
  bool novo = false;
  bool ordemvista = false;
};

enum class ResultadoPedidoWeb {
  NaoLocalizado,
  JaProcessado,
  Baixado,
  SemNumero,  // a new quote's number was taken meanwhile and no number of the year is left
};
struct PedidoBaixado {
  ResultadoPedidoWeb resultado = ResultadoPedidoWeb::NaoLocalizado;
  // Baixado: the quote's number, for a new quote another than the screen's
  // when a document took that one meanwhile.
  NumeroNovo numero;
};

// Finds the client's first open order of the company (names compared in
// capitals), claims it, and writes the quote on bnc7: a stored quote's
// header is replaced, a new quote takes its number for good. An order a
// local quote holds already (its [PEDIDO NUMERO]) is only marked done, and
// counts as processed. Throws on a failure of the central server or of the
// local writes (the claim then released).
PedidoBaixado baixapedidoweb(const db::Connection& central, const db::Connection& bnc7, const PedidoWeb& p);

// The discount percentage of an item: 0 when the base price is 0 or less.
double descontodoitem(double precobase, double precounitario);

}  // namespace sales
