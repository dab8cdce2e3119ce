#pragma once
// The synchronisation send: the company's rows marked for the web
// (clients, payment conditions, extra services, products, services)
// copied into the hand-held order product's tables on the central server,
// under the company key, in one transaction there.
//
// Each kind has its match: a client is found by its CNPJ as the column
// keeps it (a client without one by its code), a condition by its code, a
// price line by its description. Adding mode replaces the matching rows
// of the company; clearing mode first empties the company's rows of the
// kinds sent (the price list only when a price kind is sent).

#include <QString>
#include <functional>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace registers {
struct Servico;
}

namespace remote {

struct PedidoEnvio {
  bool clientes = false;
  bool condicoes = false;
  bool extras = false;
  bool servicos = false;
  bool produtos = false;
  // The service kinds that make a service's description and price.
  bool recarga = true;
  bool teste = true;
  bool troca = false;
  bool limpar = false;  // clearing mode; adding mode otherwise

  bool algum() const { return clientes || condicoes || extras || servicos || produtos; }
  bool precos() const { return extras || servicos || produtos; }
};

// The step in progress: its text (as the view shows it) and its number of
// rows, then one call per row sent; the clients' step counts no rows.
struct AndamentoEnvio {
  std::function<void(const QString& texto, int linhas)> passo;
  std::function<void()> linha;
};

struct ResultadoEnvio {
  bool enviado = false;
  QString passo;   // the step that failed
  QString motivo;  // why
  int clientes = 0, condicoes = 0, precos = 0;  // rows written
};

// A price line of the hand-held list.
struct LinhaPreco {
  QString descricao;
  db::Money preco;
};

// A service as a price line under the service kinds: "Recarga/" with
// VALOR 2, "Teste " with VALOR 3, both together, or "Troca " with VALOR 6
// alone, before the first characters of the description that fit in 100;
// a hose service (TIPO holding "MG") is "TESTE " and VALOR 3 whatever the
// kinds; the description in lower case. A missing price counts 0.
LinhaPreco precoservico(const registers::Servico& s, bool recarga, bool teste, bool troca);

// Sends the request: reads bnc (clients, extra services, products,
// services) and bnc7 (conditions), writes `central` in one transaction
// under the company key of cnpjpadrao. A failure leaves the central rows
// as they were and names its step.
ResultadoEnvio enviatrelvix(const db::Connection& bnc, const db::Connection& bnc7, const db::Connection& central,
                            const QString& cnpjpadrao, const PedidoEnvio& pedido, const AndamentoEnvio& andamento = {});

}  // namespace remote
