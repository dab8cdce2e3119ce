#pragma once
// The stock write-off journal (BAIXAS, mestre1, on bnc) apart from its form:
// the posting of a write-off or of its return, the rows the form lists, and
// what its entry looks up of the product.
//
// A posting is one transaction: the journal row, the batch, the product,
// the minimum-stock alerts and the movement commit together, with the batch
// read again under the product's lock (registers::movimentaestoque). A
// refusal or a failure leaves nothing written.

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
class DataControl;
class Database;
class RecordSet;
}  // namespace db

namespace registers {
struct ProdutoEmEstoque;
}

namespace purchasing {

// One posting as the form's boxes hold it.
struct Baixa {
  bool devolucao = false;  // a return ("Devolução"), else a write-off ("Saída")
  QString produto;         // PRODUTO
  QString lote;            // LOTE
  double quantidade = 0;   // QUANTIDADE, positive for both kinds
  QString ccusto;          // CENTRO DE CUSTO
  QString nomecusto;       // the cost centre's description: the write-off movement's NOME DESTINO
  QDateTime data;          // DATA LANCAMENTO of the journal row
  QString documento;       // DOCUMENTO, the movement's NUMERO DA NOTA
  QString obs;             // OBS as typed; a return's row gets "Devolução " before it
  db::Money custo;         // the movement's CUSTO MEDIO
};

struct ResultadoBaixa {
  enum Resultado {
    Lancada,
    SemProduto,      // the product has no row (deleted meanwhile): nothing written
    SemLote,         // no row of the batch (holding stock, for a write-off)
    Excede,          // a write-off above what the batch holds now
    DevolucaoExcede  // a return above what is left to give back of the batch's write-offs
  } resultado = Lancada;
  double disponivel = 0;  // what the batch held (Excede), what was left to give back (DevolucaoExcede)
  bool minimo = false;    // the write-off brought the stock to its minimum
};

// Posts the write-off or return at the moment `agora` (the movement's dates;
// the alerts take its day). A write-off is the batch's next one
// (registers::chavedodiario); a return gives back the batch's write-offs,
// the last one first, one movement naming each it reaches, at most what
// they took and have not had back (which the database holds), and at most
// what is left to give back of the product's batch in the journal
// (adevolver), also when two stations return at once: a write-off given
// back again and again never returns more than it took.
ResultadoBaixa lancabaixa(const db::Connection& bnc, const Baixa& b, const QDateTime& agora);

// What the journal's write-offs of the product's batch took and its
// returns have not given back yet (a row whose remark holds "Devolução"
// is a return).
double adevolver(const db::Connection& bnc, const QString& produto, const QString& lote);

// A journal row whose remark holds "Devolução" is a return: it is not given
// back again.
bool ehdevolucao(const QString& obs);

// The journal row at the record set's current row, by position, as the
// return of it starts: its kind, remark and values (an empty quantity 0).
Baixa baixadalinha(const db::RecordSet& rs);

// Points the list at the journal rows posted from the start of that day on,
// newest first, and refreshes it.
void listabaixas(db::DataControl& dat, const QDate& desde);

// The unit cost a write-off proposes for the product: VALORCUSTO, else
// VALOR REPOSICAO, else 0.
db::Money custodabaixa(const registers::ProdutoEmEstoque& p);

// The schema update's step over the journal's movements an earlier
// version stored, which named no write-off (a write-off's "Baixa", a
// return's "Devol"): each batch's, in the order written, become the
// batch's write-offs (registers::chavedodiario), numbered after any it
// holds, each with what the batch's returns gave back of it
// (registers::identificabaixas). Throws db::DbError.
void identificabaixasdodiario(db::Database& d);

}  // namespace purchasing
