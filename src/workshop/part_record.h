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
class Database;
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
  // The key of the part's PECAS row the write-off is for, which its
  // movement names (0: a write-off of no stored part).
  qint64 peca = 0;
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
// when the write-off is immediate); the row is stored, then written off
// under its key (a refused write-off undoes the row too), and the
// raw-material batch is noted on the item, all in one transaction.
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
// (Excesso beyond it). A pending row is deleted outright. What comes back
// is given back through the movement that wrote the part off, which names
// the part's row: a part whose write-off no movement holds out (one an
// earlier version stored that the structure update could not tell) gives
// nothing back and stays (SemMovimento).
struct Devolucao {
  enum Resultado { Excluida, Devolvida, SemLinha, Excesso, SemProduto, SemMovimento, Falhou } resultado = SemLinha;
  int passo = 0;
  QString erro;
};
Devolucao devolvepeca(const db::Connection& bnc, const db::Connection& bnc4, qint64 chave, double quantidade);

// The whole quantity of every written-off part of a unit (its order,
// service code and serial number; hoses' parts apart) back to stock, each
// through its write-off, and the unit's parts removed, inside the caller's
// transaction (a rejected or deleted unit), each part as it stands under
// its product's lock. Parts whose product is unknown stay, as a return
// leaves them. A written-off part whose write-off no movement holds out
// keeps every part of the unit as it was, and is returned.
std::optional<Peca> devolvepecasdaunidade(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem,
                                          const QString& servico, const QString& cilindro);
// The unit's first written-off part whose write-off no movement holds out,
// which keeps the unit's parts from going back (devolvepecasdaunidade).
std::optional<Peca> pecasemmovimento(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem,
                                     const QString& servico, const QString& cilindro);
// What the user is told of such a part (nothing given back, nothing removed).
QString textosemmovimento(const Peca& p);
// The unit's parts follow it to its new service code and serial number,
// inside the caller's transaction.
void moveapecas(const db::Connection& bnc4, const QString& ordem, const QString& servico, const QString& cilindro,
                const QString& novoservico, const QString& novocilindro);

// The schema update's step over the parts an earlier version wrote off,
// whose movements named only the order: a part's write-off is the
// movement of its order, product and lot that the stored rows give it.
// Among an order's parts and movements of one product and lot, a
// write-off a later give-back of its quantity returned whole is a part
// given back and gone; of the rest, where no give-back follows and as
// many write-offs stand as written-off parts, each taking what its part
// holds, the first part takes the first write-off and so on; a single
// part and write-off with give-backs go together when what the write-off
// took less what came back is what the part holds. The rest keep no
// part: such a part gives nothing back, and its unit is kept
// (textosemmovimento). Throws db::DbError.
void ligabaixasdepecas(db::Database& d);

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
