#pragma once
// Replaced parts (PECAS) and their stock: the write-off of one part from its
// batch, the save of a part typed on the replacement form, the write-off of
// every pending part of an order, and the return of a written-off part.
//
// Each part's stock work runs in one transaction of its own; the product's
// stock is read and written under a lock on the product (a transaction-wide
// advisory lock on PostgreSQL, the write lock of BEGIN IMMEDIATE on
// SQLite), so two stations writing off one batch lose nothing. A failure
// rolls the part back and names the step it failed at.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "registers/stock_moves_record.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace workshop {

// One PECAS row. `chave` is the table's hidden key (0 for a row not stored).
struct Peca {
  qint64 chave = 0;
  QString ordem;     // CODIGO RETIRADA
  QString servico;   // CODIGO EXTINTOR
  QString cilindro;  // CILINDRO
  QString produto;   // CODIGO PECA
  QString nome;      // NOME DA PEÇA
  db::Money valor;   // VALOR DA PEÇA
  QString lote;      // LOTE
  QDate data;        // DATA DA TROCA
  QString garantia;
  QString motivo;
  QString cliente;
  double quantidade = 0;
  bool transferido = true;
  std::optional<bool> baixado;  // empty: a row written elsewhere without the mark
  db::Money custo;              // VALOR DE CUSTO
  bool pagacomissao = false;
  QString nota;  // NUMERO DA NOTA
  QString patrimonio;
  QString ccusto;  // C CUSTO
  bool mangueiras = false;
};

// A quantity typed with the decimal comma ("0,5" a half, "3" three); a
// text that begins with "," or is "." reads 0; nullopt when it is no number.
std::optional<double> quantidadedigitada(const QString& texto);

// The parts of an order for one mode of the form (mangueiras), in the order
// they were stored; `soPendentes` keeps the rows not yet written off.
std::vector<Peca> pecasdaordem(const db::Connection& bnc4, const QString& ordem, std::optional<bool> mangueiras,
                               bool soPendentes = false);
std::optional<Peca> lepeca(const db::Connection& bnc4, qint64 chave);
// The same rows for a grid, every column and the hidden key as "chave";
// `baixados` keeps the written-off or the pending ones.
db::RecordSet gradepecas(const db::Connection& bnc4, const QString& ordem, std::optional<bool> mangueiras,
                         std::optional<bool> baixados);
// The parts a note bills for the withdrawal order: those whose order code
// lies between `ordem` and `ordem` followed by "Z", written off and not
// transferred, in the order they were stored.
std::vector<Peca> pecasparanota(const db::Connection& bnc4, const QString& ordem);
// Whether any of the orders has a part recorded.
bool ordenscompecas(const db::Connection& bnc4, const QStringList& ordens);
// The first part of the order recorded with that product code.
std::optional<Peca> pecadoproduto(const db::Connection& bnc4, const QString& ordem, const QString& produto);
// Deletes the row while it is still pending; false when it is not (any more).
bool excluipendente(const db::Connection& bnc4, qint64 chave);

// What the stock-out row of a part's immediate write-off takes from the form.
struct BaixaLote {
  QString produto;
  QString lote;
  double quantidade = 0;
  QString ordem;
  QString data;  // day/month/year, the movement's DATA DO RECEBIMENTO
  QString cliente;
  QString nomecliente;
  db::Money custo;  // CUSTO MEDIO
  QString ccusto;
  QString servico;
  QString tipo;
  QString capacidade;  // in-out: an empty capacity becomes "0"
};

// The batch look-ups of the entry, shared by every stock move.
using registers::LoteDisponivel;
using registers::lotemaisantigo;
using registers::saldodolote;

// The write-off of one part from its batch: lowers the batch (oldest entry
// of that number, no lower bound), sets the product's stock to the positive
// batches less the quantity, adds to its output, writes the stock-out row
// and the minimum-stock events. Must run inside a transaction. Returns
// false, writing nothing, when the product or the batch has no row;
// `alerta` tells whether the minimum-stock notice is due.
bool baixapecalote(const db::Connection& bnc, BaixaLote& b, bool& alerta);

// The save of a part typed on the replacement form.
struct EntradaPeca {
  Peca peca;        // the row as the form fills it (BAIXADO from `imediata`)
  BaixaLote baixa;  // the stock-out row's values
  bool imediata = false;
};
// The equal entry the save would fill: same order, mode, product, batch and,
// when the item is given, item; the first one stored.
std::optional<Peca> entradaigual(const db::Connection& bnc4, const Peca& p);

struct GravacaoPeca {
  enum Acao {
    Nova,        // a new row
    Alterou,     // the equal pending entry was written off with the new values
    Adicionou,   // a new row beside an equal entry already written off
    Substituiu,  // the equal pending entry took the new values (deferred)
    SemProduto,  // refused: immediate write-off of a product without a row
    SemLote,     // refused: immediate write-off from a batch without a row
    Falhou       // a step failed and nothing was stored
  } acao = Nova;
  bool alerta = false;  // the minimum-stock notice is due
  int passo = 0;        // the failed step
  QString erro;
};
// Stores the entry: an equal pending entry is filled again, an equal entry
// already written off gets a new row beside it (asked first by the form
// when the write-off is immediate); the write-off runs before the row is
// stored and the raw-material batch is noted on the item, all in one
// transaction.
GravacaoPeca gravapeca(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc5, EntradaPeca& e);

// The write-off of every pending part of an order, under the locks of all
// its products: planned from the batches and products read at once and
// written in a few statements; when a write fails, undone and run again part
// by part, each part whole or not at all, so the parts before the failing
// one stay written off.
struct BaixaGeral {
  int baixadas = 0;
  QString semsaldo;  // the product whose batch held too little: the run stopped there
  QString erro;      // a failed part: the run stopped there, that part rolled back
  QString falhou;    // the product of the failed part
};
BaixaGeral baixatudo(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem, const QString& nomecliente);

// The return of `quantidade` of a stored part, every value taken from the
// row itself as it stands under its product's lock: a part another station
// or road gave back meanwhile is gone (SemLinha) or holds only what is left
// (Excesso beyond it). A pending row is deleted outright.
struct Devolucao {
  enum Resultado { Excluida, Devolvida, SemLinha, Excesso, SemProduto, Falhou } resultado = SemLinha;
  int passo = 0;
  QString erro;
};
Devolucao devolvepeca(const db::Connection& bnc, const db::Connection& bnc4, qint64 chave, double quantidade);

// The whole quantity of every written-off part of a unit back to stock, and
// the unit's parts removed, inside the caller's transaction (a rejected
// unit), each part as it stands under its product's lock. Parts whose
// product is unknown stay, as a return leaves them.
void devolvepecasdaunidade(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem, const QString& servico,
                           const QString& cilindro);

// What the replacement form looks up as the user types.
// The order: nullopt when no ORDEM row has the number; `finalizada` when
// its DATA FINALIZACAO is filled.
struct OrdemPeca {
  bool finalizada = false;
};
std::optional<OrdemPeca> leordem(const db::Connection& bnc4, const QString& numero);
// The items of an order: its units of NOVA HIDRO (cylinder mode) or its
// hoses of TESTE DE MANGUEIRA (hose mode); `item` keeps the one unit or hose
// of that number or identification.
db::RecordSet itensdaordem(const db::Connection& bnc4, const db::Connection& bnc5, bool mangueiras, const QString& ordem,
                           const std::optional<QString>& item = std::nullopt);
// Orders to choose from: a client's orders not yet finalised; every order
// not yet delivered, by number or by client name.
db::RecordSet ordensabertasdocliente(const db::Connection& bnc4, const QString& cliente);
db::RecordSet ordensnaoentregues(const db::Connection& bnc4, bool porcliente);
// The product as the entry takes it.
struct ProdutoPeca {
  QString descricao;
  db::Money valor;
  db::Money custo;  // VALORCUSTO, else VALOR REPOSICAO
  bool comissao = false;
  std::optional<double> estoque;  // empty: no stock figure
};
std::optional<ProdutoPeca> leprodutopeca(const db::Connection& bnc, const QString& codigo);
// The descriptions of MOTIVOS, in order, the empty ones passed over.
QStringList motivos(const db::Connection& bnc);

}  // namespace workshop
