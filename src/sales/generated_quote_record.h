#pragma once
// An empty quote filled from what the system knows of the client: one line
// per group of its registered equipment, or one per pending web request
// (each claimed as it is turned into a line). Each run is one transaction,
// in the quote's turn among its line writers, and fills only a quote that
// holds no line then.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "registers/client_counter.h"

namespace db {
class Connection;
}

namespace sales {

struct GeracaoOrcamento {
  QString cliente;    // t(0)
  QString orcamento;  // client, anoorcamento and number
  QString numero;     // selected in lis
  QString ano;        // anoorcamento
  QString pedido;     // t(1)
  QString transportadora;  // the first five characters of cb1
  db::Money total;         // what TOTAL shows
  QDate hoje;
  // The header the form holds (sales::CabecalhoSeguido); none: followed not.
  std::optional<db::LoadedRow> lido;
  // The quote had no header when its number was proposed: it takes its
  // number for good here (tomanumero), made for the withdrawal order
  // under it or not (CabecalhoOrcamento::ordemvista).
  bool novo = false;
  bool ordemvista = false;
};

enum class ResultadoGeracao {
  SemDados,   // no equipment group or no pending request: nothing written
  SemNumero,  // the new quote's number was taken meanwhile and no number of the year is left
  ComLinhas,  // the quote holds lines (written since the form looked): nothing written
  Gerado,
};
struct Geracao {
  ResultadoGeracao resultado = ResultadoGeracao::SemDados;
  // Gerado: the header the form holds from then on (sales::CabecalhoSeguido).
  std::optional<db::LoadedRow> cabecalho;
  // Gerado: the quote's number, another than the screen's when a document
  // took that one meanwhile (`tomadopor` says which).
  QString orcamento;
  registers::NumeroTomado tomadopor = registers::NumeroTomado::Ninguem;
};

// The test falls due when `vencimento` is not empty and its last two
// characters are at most the two last digits of `ano`, compared as text.
bool testevence(const QString& vencimento, int ano);

// Each reads and writes the quote through bnc7 (ORCAMENTOS) and the
// services through bnc (mestre1).

// The client has registered equipment to make lines of.
bool temgruposfixos(const db::Connection& bnc7, const QString& cliente);
// The fixed-equipment lines (the menu fixos).
Geracao geradadosfixos(const db::Connection& bnc7, const db::Connection& bnc, const GeracaoOrcamento& g);
// The web-request lines (CommandXPFree8); every pending request passed is
// marked done, whether it made a line or not.
Geracao geradadosweb(const db::Connection& bnc7, const db::Connection& bnc, const GeracaoOrcamento& g);
// The client has pending web requests.
bool temservicosweb(const db::Connection& bnc7, const QString& cliente);

}  // namespace sales
