#pragma once
// Stock moves: what every operation that moves a product's stock shares.
// A product's stock stands twice, its total in MATERIAIS and the same stock
// split by purchase batches in LOTES DE MATERIAIS; each move changes both by
// the same quantity, may raise minimum-stock alerts (MINIMO) and appends one
// movement (MOVIMENTO ESTOQUE) per batch it touches.
//
// Every writer works under the lock on the product (travaestoque), inside
// the caller's transaction, so two stations moving one batch take turns and
// the second one sees what the first one left.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/money.h"

namespace db {
class Connection;
class Database;
}  // namespace db

namespace registers {

// --- The lock and the batches ---------------------------------------------------------

// Takes the lock on the product's stock until the transaction in hand ends
// (a transaction-wide advisory lock on PostgreSQL, the write lock of BEGIN
// IMMEDIATE on SQLite). Refused (DbError) outside a transaction.
void travaestoque(const db::Connection& bnc, const QString& produto);
// The same for several products at once, each once, in the order the
// database sorts their codes (ORDER BY a code column: without regard to
// case, in its collation), whatever the order given: every road that moves
// several products takes their locks here, before moving any, so two
// roads never hold each other's products.
void travaestoque(const db::Connection& bnc, const QStringList& produtos);

// The oldest batch of a product holding stock, as the entry proposes it.
struct LoteDisponivel {
  QString lote;
  double quantidade = 0;
};
std::optional<LoteDisponivel> lotemaisantigo(const db::Connection& bnc, const QString& produto);
// The named batch of a product when it holds stock (oldest entry first).
std::optional<double> saldodolote(const db::Connection& bnc, const QString& produto, const QString& lote);

// Which row of a batch number a move changes: the oldest one that still
// holds stock (an exit), or the oldest one whatever it holds (a return).
enum class EscolhaLote { Disponivel, Qualquer };
// One batch row: its hidden key and its quantity.
struct LinhaLote {
  qint64 chave = 0;
  double quantidade = 0;
};
std::optional<LinhaLote> lelote(const db::Connection& bnc, const QString& produto, const QString& lote,
                                EscolhaLote escolha = EscolhaLote::Qualquer);
// Adds delta to the quantity of the batch row of that key.
void mudalote(const db::Connection& bnc, qint64 chave, double delta);

// Adds delta to the quantity of each batch row of those keys, a block of
// them per statement, and marks each as named by a movement: the caller
// writes, in the same transaction, a movement naming every batch it moves
// (gravamovimentos then finds them marked).
struct MudancaDeLote {
  qint64 chave = 0;
  double delta = 0;
};
void mudalotes(const db::Connection& bnc, std::vector<MudancaDeLote> l);

// A new batch row of a product, entered now.
struct NovoLote {
  QString lote, nota, produto, fornecedor, nomefornecedor;
  double quantidade = 0;
  double compra = 0;  // VALOR DE COMPRA
  QVariant certificado;
};
void gravalote(const db::Connection& bnc, const NovoLote& l);
// Deletes the batch rows of every product of a stock group: those whose
// code's first two characters are the group's code, without regard to case
// (an equality, never a pattern), under the stock locks of the group's
// products (travaestoque), held until the caller's transaction ends.
void excluilotesdonivel(const db::Connection& bnc, const QString& nivel);

// The stock columns of MATERIAIS a move writes, as bound (a null stays
// null); a column left out keeps what it holds.
struct Estoque {
  QString produto;
  QVariant quantidade;
  std::optional<QVariant> acumulo = std::nullopt;    // QUANTIDADE DE ACUMULO
  std::optional<QVariant> pendencia = std::nullopt;  // PENDENCIA
  bool transferido = false;                          // TRANSFERIDO set as well
};
void gravaestoque(const db::Connection& bnc, const Estoque& e);
// The same for several products: those that get the same values share a
// statement, a block of them per statement.
void gravaestoques(const db::Connection& bnc, const std::vector<Estoque>& l);
// Writes the product's stock and accumulated output; without an
// accumulated output it is left as it stands.
void gravaestoque(const db::Connection& bnc, const QString& produto, double quantidade, std::optional<double> acumulo);

// --- The rows every move appends -------------------------------------------------------

// What a write-off is for: the thing whose stock it takes out, named by
// rows no user edits, of one of the kinds below; and the thing's write-off
// of that number (1 the first; a checklist line raised or a note saved
// again takes more under the next one). The database holds one write-off
// per thing and number, and lets what it took come back only through
// give-backs that name it (Movimento::devolve), never beyond what it took.
struct BaixaDe {
  QString de;     // the kind
  QString chave;  // the thing within its kind
  int vez = 1;
};
// A unit's replaced part: the key of its PECAS row (mestre3).
QString baixadepeca();
// A liferaft checklist line: the ID of its EQUIPAMENTOS BALSA row (mestre4).
QString baixadelista();
// A note's lot: the note's type, company and number, the product and the
// lot taken from (chavedanota).
QString baixadenota();
QString chavedanota(int tiponota, const QString& cnpj, const QString& numero, const QString& produto, const QString& lote);
// A batch written off by the write-off journal (BAIXAS), whose returns give
// back the batch's write-offs: the product and the lot (chavedodiario).
QString baixadodiario();
QString chavedodiario(const QString& produto, const QString& lote);

// One MOVIMENTO ESTOQUE row; TRANSFERIDO is always set.
struct Movimento {
  QString produto, nota, destino, nome, tipo, lote, ccusto;
  QVariant recebimento;                 // DATA DO RECEBIMENTO as bound (a date or a date-time)
  std::optional<QDateTime> lancamento;  // DATA DO LANCAMENTO; none: the server's now
  double quantidade = 0;
  QVariant estoque, acumulo;        // ESTOQUE and ACUMULO as bound (null stays null)
  std::optional<db::Money> custo;   // CUSTO MEDIO; none: empty
  std::optional<db::Money> compra;  // PREÇO DE COMPRA; none: empty
  QVariant equipamento, tipoitem, capacidade;
  std::optional<db::Money> icmssubst;  // Icms subst, per unit; none: empty
  // A sales note's write-off (or its return): the note's type and company,
  // beside its number in `nota`; null for every other move.
  QVariant tiponota, cnpjnota;
  // A write-off of a thing (none: a movement of no such thing, a purchase
  // or a loan).
  std::optional<BaixaDe> baixa;
  // A give-back: the write-off (its id) whose stock it returns, all or
  // part of what that one has not had back yet.
  std::optional<qint64> devolve;
};
// Appends the rows, a block of them per statement. A give-back first adds
// its quantity to what its write-off has had back, which the database
// refuses beyond what the write-off took (DbError, finalRow()); one whose
// write-off is not stored fails (DbError); the give-back of a note's
// write-off is written with that note's number, kind and company, the
// write-off's, whatever the road gave. The lots the rows name are
// marked as named (LOTES DE MATERIAIS.movimentado).
void gravamovimentos(const db::Connection& bnc, const std::vector<Movimento>& l);
// Appends the row, as above; its id.
qint64 gravamovimento(const db::Connection& bnc, const Movimento& m);

// Every lot of one product that holds stock, each emptied by one move (a
// note's line that takes all the product's stock), under the product's
// lock (travaestoque): the statements below leave the rows gravamovimentos
// and mudalotes leave for the same movements, with no row bound one by one.
struct Esvaziamento {
  QString produto;             // as the lots are found by it
  std::vector<qint64> chaves;  // the product's lots holding stock, every one, in the order taken
  // What every movement carries, but its QUANTIDADE and LOTE, its lot's;
  // its ESTOQUE and ACUMULO, these figures less and plus what the lots up
  // to its own hold, added in their order by the database (the figures
  // the caller adds are those when every sum is exact: the embedded
  // database may add otherwise); and its write-off's key, this key
  // followed by its lot's number. Neither gives anything back.
  Movimento modelo;
};
// The movements, one per lot in the order given, read from the lots as
// they stand: before esvazialotes.
void gravamovimentosdoslotes(const db::Connection& bnc, const Esvaziamento& e);
// The lots emptied and marked as named, with the product's other lots of
// their numbers. Both refuse (DbError) lots holding stock other than
// those given.
void esvazialotes(const db::Connection& bnc, const Esvaziamento& e);

// One write-off of a thing as stored, and what of it has come back.
struct BaixaFeita {
  qint64 id = 0;
  QString produto, lote, ccusto;
  double quantidade = 0, devolvido = 0;
  double resta() const { return quantidade - devolvido; }
};
// The thing's write-offs that have not all come back, the last one first.
std::vector<BaixaFeita> baixasemaberto(const db::Connection& bnc, const QString& de, const QString& chave);
// The number the thing's next write-off takes: one past the highest stored.
int proximavez(const db::Connection& bnc, const QString& de, const QString& chave);
// For the schema update's steps over the movements an earlier version
// stored: one thing's movements, as stored, in the order written. Its
// write-offs take the thing's identity, numbered in that order from
// `primeiravez`, and what its give-backs returned: each give-back counts
// against the write-offs before it of its own lot, the last one first, up
// to what each took, and names the one that takes it whole; what no
// write-off takes stays as stored. Throws db::DbError.
struct MovimentoAntigo {
  qint64 id = 0;
  QString lote;
  bool saida = false;
  double quantidade = 0;
};
void identificabaixas(db::Database& d, const QString& de, const QString& chave, const std::vector<MovimentoAntigo>& l,
                      int primeiravez = 1);
// The same for many things, what each writes gathered and written a block
// at a time (escrevebaixas), as a step over many rows writes them.
struct BaixasIdentificadas {
  std::vector<QVariantList> baixas;      // id, kind, key, number, returned
  std::vector<QVariantList> devolucoes;  // id, the write-off it returns
};
void identificabaixas(BaixasIdentificadas& b, const QString& de, const QString& chave, const std::vector<MovimentoAntigo>& l,
                      int primeiravez = 1);
// Writes what was gathered, and empties it.
void escrevebaixas(db::Database& d, BaixasIdentificadas& b);
// The schema update's step that marks as named the lots (LOTES DE
// MATERIAIS.movimentado) whose number, with their product, a stored
// movement names. Throws db::DbError.
void marcalotesmovimentados(db::Database& d);
// The schema update's step over the give-backs an earlier version
// stored of a note's write-off without that note's kind and company
// (a client's return): each takes the number, kind and company of the
// write-off it names, as a give-back is written now. Throws db::DbError.
void notadasdevolucoes(db::Database& d);
// Rows an earlier version stored that would share one write-off's kind,
// key and number (the event identity's twins): the first one (by id)
// keeps its number, the others keep their rows and what they took, and
// lose the number only, so no movement is merged away. Throws db::DbError.
void numerabaixasrepetidas(db::Database& d);
// A move of one product: its stock written and the movement that records
// it appended, together; the movement's id.
qint64 lancaestoque(const db::Connection& bnc, const Estoque& e, const Movimento& m);

// One MINIMO alert: the product's maximum and minimum and the stock the
// move left.
struct Minimo {
  QString produto;
  double maximo = 0, minimo = 0, estoque = 0;
};
// Appends the alerts dated `dia` (no time), or the server's now without one.
void gravaminimos(const db::Connection& bnc, const std::vector<Minimo>& l, std::optional<QDate> dia = std::nullopt);

// --- One move of one batch ---------------------------------------------------------------

// A move of `quantidade` (positive) of one batch of a product, into stock
// (entrada) or out of it. The movement row takes its own values from
// `movimento`; product, batch, kind, quantity, stock and accumulation are
// filled here.
struct MovimentoDeLote {
  QString produto;
  QString lote;
  double quantidade = 0;
  bool entrada = false;
  EscolhaLote escolha = EscolhaLote::Disponivel;  // the row of the batch number changed
  // The two minimum-stock alerts of an exit (before and after the product
  // is saved), dated this day; none: no alerts.
  std::optional<QDate> alertas;
  Movimento movimento;
};

struct ResultadoMovimento {
  enum Resultado {
    Movido,
    SemProduto,  // the product has no row
    SemLote,     // no row of that batch number (holding stock, for an exit)
    Excede       // an exit above what the batch holds now
  } resultado = Movido;
  double disponivel = 0;  // what the batch held (Excede)
  double estoque = 0;     // the product's stock after the move
  double acumulo = 0;     // its accumulated output after the move
  bool minimo = false;    // the stock reached the minimum (the notice is due)
};

// Reads the product and the batch row afresh under the product's lock and
// moves them: the batch, the first alert, the product's QUANTIDADE and
// QUANTIDADE DE ACUMULO (an exit raises it, an entry lowers it), the second
// alert and the movement, in that order. Must run inside a transaction; a
// refusal writes nothing.
ResultadoMovimento movimentaestoque(const db::Connection& bnc, const MovimentoDeLote& m);

}  // namespace registers
