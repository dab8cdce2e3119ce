#pragma once
// Returns of goods (devolucao, mestre1, on bnc) apart from their form: a
// client sends back goods of one item of a sales note, and the return
// undoes for that item what the note's stock write-off did.
//
// The sales notes are read by name from the note tables: a kind of note
// names its header table, its item table and the status its rows carry,
// and every read takes the rows of the kind's status (a series A/U note
// and an NF-e of one number share their tables) and, with several
// companies, of the company in hand (each numbers its own notes).
// The checks of the entry (the note number zero-filled, the note, the
// product on the note, the batch, the quantity) answer what they found and
// show nothing. The save is two calls: confereDevolucao seeks the note,
// the batch, the product and the sold item (steps 3 to 6), and devolve
// writes the return (steps 7 to 12) in one transaction under the product's
// stock lock: the item marked returned, the product's stock up and its
// written-off quantity down, the earliest row of the batch up, an entry
// ("E") movement, the return row and the audit row. The item is written
// back only while it is still as it was read; a row another station
// returned in between is a conflict, and a conflict, a refusal or a failed
// statement leaves nothing written.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "registers/stock_moves_record.h"

namespace db {
class Connection;
class DataControl;
class Database;
}  // namespace db

namespace purchasing {

// --- The kinds of note ------------------------------------------------------------

enum class TipoNota {
  SerieAU,  // "Notas Serie A/U": NOTAS and MOVIMENTOS VENDAS, status false
  SerieBU,  // "Notas Serie B/U": NOTAS1 and MOVIMENTOS VENDAS1, status false
  Nfe,      // "Nfe": NOTAS and MOVIMENTOS VENDAS, status true
};

// The kind as the note form numbers it, which a return row stores
// ([tipo nota]): 1 series A/U, 2 series B/U, 3 NF-e.
int tipodanota(TipoNota tipo);

// The digits of a note number of the kind: the system settings' place 54
// for the printed series, 58 for NF-e.
int digitosdanota(TipoNota tipo);

// The note number as it is sought: the number the text begins with,
// zero-filled on the left to `digitos` ("12" with 6 digits is "000012"; a
// longer number keeps its digits). Nothing when the text begins with no
// number above zero.
std::optional<QString> numerodanota(const QString& texto, int digitos);

// --- The checks of the entry ------------------------------------------------------

// The note's header: the client it was issued to. Nothing when the kind
// has no note of that number.
struct NotaVendida {
  QString cliente;  // CODIGO DO CLIENTE
};
std::optional<NotaVendida> lenotavendida(const db::Connection& bnc, TipoNota tipo, const QString& nota);

// The first row of the product on the note (of the kind's status): its
// batch, quantity and returned mark.
struct ItemDaNota {
  QString lote;            // LOTE, empty when null
  double quantidade = 0;   // QUANTIDADE, 0 when null
  bool devolvido = false;  // DEVOLVIDO; null is not returned
};
std::optional<ItemDaNota> primeiroitem(const db::Connection& bnc, TipoNota tipo, const QString& nota, const QString& produto);

// True when the product has a row of that batch (LOTES DE MATERIAIS).
bool loteexiste(const db::Connection& bnc, const QString& produto, const QString& lote);

// The quantity returned as typed (decimal comma): nothing when it is
// empty, no number or not above zero.
std::optional<double> quantidadedevolvida(const QString& texto);

// --- The grids of the form ----------------------------------------------------------

// Which items of the note the items grid shows.
enum class ItensDaNota {
  Abertos,    // leaving the note number: not returned (NF-e: all of them)
  DoProduto,  // leaving the product: the product's rows
  Baixados,   // the kind switched: written off and not returned
  Recusados,  // a save refused: the same
};
// Points the grid's data control (bnc) at the note's items asked for, every
// column in table order, and refreshes it.
void listaitensdanota(db::DataControl& itens, TipoNota tipo, ItensDaNota quais, const QString& nota, const QString& produto = {});
// Points the returns grid (bnc) at the return of the product, batch and
// note, the note of that kind and company (`cnpj`), every column in table
// order, and refreshes it.
void listadevolucao(db::DataControl& devolucoes, TipoNota tipo, const QString& cnpj, const QString& nota,
                    const QString& produto, const QString& lote);

// --- The return -------------------------------------------------------------------------

// One return as the form's boxes hold it, checked.
struct Devolucao {
  TipoNota tipo = TipoNota::SerieAU;
  QString nota;           // t(0), zero-filled
  QString produto;        // t(1)
  QString lote;           // t(2)
  double quantidade = 0;  // M, above zero
  QString ccusto;         // t(4)
  QDate data;             // t(3); invalid: today
  QString digitador;      // usuariologado
  QString formulario;     // the form's caption, for the audit row
  QString cnpj;           // the company in hand, whose note it is
};

// What the save's checks found (steps 3 to 6). The note and its sold item
// are sought within the return's company (`cnpj`), a note or item stored
// without a company counting as the first company's.
struct ConferenciaDevolucao {
  enum Resultado {
    Conferida,
    SemNota,     // step 3: no note of that number for the kind
    SemLote,     // step 4: no row of the batch for the product
    SemProduto,  // step 5: no such product
    SemItem,     // step 6: no written-off, unreturned item of that batch on the note
  } resultado = Conferida;
  QString cliente;  // the note's client
  qint64 item = 0;  // the sold item's row, as it was read
};
ConferenciaDevolucao confereDevolucao(const db::Connection& bnc, const Devolucao& d);

struct ResultadoDevolucao {
  enum Resultado {
    Devolvida,
    Conflito,    // the item was returned or changed since it was read
    SemProduto,  // the product or the batch went since the check
    SemLote,
    Excede,  // more than the item sold: nothing written
    SemBaixa,  // more than the note's write-offs of the product hold out: nothing written
  } resultado = Devolvida;
  double estoque = 0;  // the product's stock after the return
  double vendida = 0;  // Excede: the quantity the item sold; SemBaixa: what the write-offs hold out
};
// The note's write-offs of the product (registers::chavedanota: its kind,
// company and number) that have not all come back: those of the return's
// lot, then the others, the last one first in each.
std::vector<registers::BaixaFeita> baixasdanota(const db::Connection& bnc, const Devolucao& d);
// Writes the return of the item `c` found, on the day `hoje` (the
// movement's dates; the return row's date when `d.data` is not valid). A
// return gives back at most what the item sold, and only through the
// note's write-offs of the product (baixasdanota): one incoming movement
// per write-off it reaches, naming it, so the note's own give-backs (its
// deletion, a line lowered) return only what is still out.
// DbError when a statement fails; then nothing stays written.
ResultadoDevolucao devolve(const db::Connection& bnc, const Devolucao& d, const ConferenciaDevolucao& c, const QDate& hoje);

// The returns report's selection of the days from `inicio` to `fim`:
// "{DEVOLUCAO.DATA DO LANCAMENTO} in datetime(y,m,d) to datetime(y,m,d)",
// and the returns of the company `cnpj` only: " and {DEVOLUCAO.cnpj nota}
// = '...'", the CNPJ one quoted literal of the formula language; for the
// first company (IssuingCompany::cnpjprimeira), those stored without a
// company too.
QString selecaodevolucoes(const QDate& inicio, const QDate& fim, const QString& cnpj);

// --- The returns an earlier version stored --------------------------------------------

// The schema update's step over the returns stored before a return named
// its note's kind and company ([tipo nota] NULL): each takes the kind and
// company of the one stored note of its number whose items of that
// product and batch are marked returned, a note's item without a company
// counting as the first company's (common::primeiraempresa); with one
// company on file, that company's. A return that no note, or more than
// one, could have been made against is marked as no kind's ([tipo nota] 0,
// and with several companies no company's), so no grid of a note and no
// company's report takes it. Throws db::DbError.
void devolucoesanteriores(db::Database& d);

// The schema update's step after it over the returns stored before a
// return gave back through its note's write-offs: each incoming movement
// of a return of a kind and company, as that version wrote it (of the
// return's number, product and batch, naming no note, write-off or
// give-back), becomes a give-back of the note's write-off of the product
// that holds it out whole (the return's batch first, the last one first),
// which counts it, so that the note's own give-backs (its deletion, a line
// lowered) no longer return it again. Where the stored rows cannot tell
// the return's movements (two returns of the batch, number and product, a
// lot of the product and batch that came in under that number) or no
// write-off holds the movement out whole, they are left as they are.
// Throws db::DbError.
void devolucoesnasbaixas(db::Database& d);

}  // namespace purchasing
