#pragma once
// The stock write-off of a saved note: its product lines leave stock lot by
// lot. A line that names a lot, whose product is written off by notes (or
// every product, by the settings), takes its quantity from its own lot and,
// when that lot holds less, from the product's other lots, newest first.
// Every portion taken from a lot is one outgoing movement (MOVIMENTO
// ESTOQUE) and lowers that lot (LOTES DE MATERIAIS); the product's stock,
// accumulated output and transfer mark (MATERIAIS) follow, and the working
// line is marked written off.
//
// The write-off belongs to the note itself, its type, company and number,
// which its movements carry: no other note's movements count for it, nor
// one that names no note (an earlier version's movements were given their
// note, or none, once, by the schema update: carimbamovimentosanteriores).
// A note saved again moves only the difference between what its lines ask now and
// what its movements wrote off, lot by lot: a line raised takes the rest, a
// line lowered, removed or moved to another lot returns what it no longer
// takes (incoming movements of the note), and what went out
// from other lots for want of a line's own lot stays out while the line
// still needs it. A deleted note returns all it wrote off. So the stock
// always stands at what the notes on file wrote off. Each outgoing
// movement is a write-off of the note's lot taken from, numbered
// (registers::chavedanota), and each return names the write-off it gives
// back, the note's last one of the lot first, one incoming movement per
// write-off it reaches.
//
// The whole write-off is one transaction (a savepoint inside the caller's):
// a refused product or a failed statement leaves nothing of the call
// written. The products are locked (the stock moves' lock) before their
// lots are read, so two stations writing off one lot take turns and the
// second sees what the first left. Under the locks the lines' products,
// what their lots hold, the lines' own lots and the note's earlier
// movements are read once for the whole call, a few statements for all
// the lines, and kept as the lines take from them (a product's other lots
// are read newest first, a page when a line needs them); the lots are
// lowered in SQL by each portion, in the order taken, and the lots, the
// products' stock, the movements and the lines' marks are written at the
// end, a block of rows per statement. Values reach SQL as parameters;
// nothing here shows or asks anything.

#include <QDateTime>
#include <QString>
#include <vector>

namespace db {
class Connection;
class Database;
}  // namespace db

namespace fiscal {

// One working line of the note as the form holds it.
struct LinhaDeBaixa {
  qint64 id = 0;       // id of its MOVIMENTO VENDAS NOTAS row
  QString nota;        // NUMERO NOTA
  QString produto;     // CODIGO DO PRODUTO
  QString lote;        // LOTE
  double quantidade = 0;  // QUANTIDADE, 0 when null
  QString pedido;      // CODIGO PEDIDO: the client code begins it
};

struct PedidoDeBaixa {
  std::vector<LinhaDeBaixa> linhas;
  // The settings' "every note writes off its products": a line's product
  // is written off whatever its own mark says.
  bool baixartodos = false;
  // An entry nature, or a note marked cancelled, keeps its products in
  // stock: each on its own dispenses with the write-off.
  bool entrada = false;
  bool cancelada = false;
  QString numero;       // the note's number (its lines' NUMERO NOTA), kept by a note without lines too
  int tiponota = 0;     // the note's type (1 to 5)
  QString cnpjempresa;  // the note's company, written into the lines written off
  QString nomedestino;  // the client's name for the movements; may be empty
  QDateTime agora;      // the movements' receipt and posting moment
};

struct BaixaDaNota {
  enum Resultado {
    Baixada,     // what there was to write off is written off (also nothing)
    Dispensada,  // an entry nature or a cancelled note: nothing written off
    // Refusals, the call's writes undone:
    LotesInsuficientes,  // the product's lots hold less than the line
    SemEstoque,          // the line's own lot, or the product, holds nothing
    Falha,               // a statement failed at `passo` with error `erro`
  } resultado = Baixada;
  QString produto;  // the product refused
  int passo = 0;
  int erro = 0;
  QString texto;  // what failed, as the user is told it
  int movimentos = 0;  // movements written
  int linhas = 0;      // working lines marked written off

  bool ok() const { return resultado == Baixada || resultado == Dispensada; }
};

// Writes off the lines' products. `bnc` holds the stock tables (mestre1),
// `bnc1` the working lines (mestre).
BaixaDaNota baixaestoquenota(const db::Connection& bnc, const db::Connection& bnc1, const PedidoDeBaixa& pedido);

// --- The movements an earlier version wrote ---------------------------------------------

// The schema update's step over the outgoing movements (MOVIMENTO ESTOQUE,
// catalog mestre1) stored before movements named their note: each is given
// the note it belongs to, where the stored notes decide it, and the rest
// are marked as belonging to no note ([tipo nota] 0), so that no note's
// save ever counts them. The earlier write-off wrote one save's movements
// under one posting moment, from the line's own lot and then from others:
// such a group goes to the stored note of its number (a note's saved lines
// of any type, of its company, goods or services) whose lines hold one of
// its products and lots; where two notes of that number could, to the one
// whose lines ask of each product what the group took, else to the one
// whose lines of those lots are marked written off. A note of no known
// company (none stored on its lines with several companies on file) is no
// note. Incoming movements (a client's return) and movements that name
// their note already are left as they are. Throws db::DbError.
void carimbamovimentosanteriores(db::Database& d);

// The schema update's step after it over the outgoing movements it marked
// as no note's because two or more stored notes of their number could
// own them and nothing stored told which (the same lots, products and
// quantities, the lines marked alike): each such save's group is given to
// exactly one of those notes of a known company, so the other notes' next
// save writes off their own and this one is not written off again. The
// notes are taken in the order of their type and company, a number's
// groups one note after the other, in the order they were written.
// Throws db::DbError.
void daempatadasaumanota(db::Database& d);

// The schema update's step over the movements stored as a note's before
// write-offs named what they were for: the movements of each note's
// product and lot, in the order written, become the note's write-offs of
// that lot (registers::chavedanota), numbered in that order, each with
// what the note's returns of the lot gave back of it
// (registers::identificabaixas). Throws db::DbError.
void identificabaixasdasnotas(db::Database& d);

// Returns to stock all the note of that type, company and number wrote
// off, lot by lot, as incoming movements of the note, in one transaction
// (a savepoint inside the caller's). Throws db::DbError.
void devolveestoquenota(const db::Connection& bnc, int tiponota, const QString& cnpj, const QString& numero,
                        const QDateTime& agora);

}  // namespace fiscal
