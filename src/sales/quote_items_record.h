#pragma once
// The lines of a quote apart from the quote form: the client's own price
// of an item, the kind letter a line is stored with, saving a line (with
// the header it may create and the consignment it records), the grid's
// in-place changes and deletions, the quote's totals and its discount, and
// the expense lines. The items themselves are read through the registers'
// readers. Every write is one transaction; values reach SQL as parameters.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "registers/client_counter.h"
#include "sales/quote_record.h"

namespace db {
class Connection;
class Database;
}  // namespace db

namespace sales {

// --- The item an entry code names -------------------------------------------------

// The client's own price list row of an item (LISTA, mestre1).
struct ItemDaLista {
  std::optional<QString> descricao;
  std::optional<db::Money> preco;
  // The kind prices of a service: inspecao, recarga, teste, pintura, decapagem.
  std::optional<db::Money> servicos[5];
};
std::optional<ItemDaLista> itemdalista(const db::Connection& bnc, const QString& cliente, const QString& item);

// Empties the related product of a service ("0" or "-1" name none).
void esquecerelacionado(const db::Connection& bnc, const QString& codigo);

// The names of the seven service kinds (empty where none is stored).
struct TiposServico {
  QString nome[7];
};
TiposServico tiposdeservico(const db::Connection& bnc);

// --- Kind letter --------------------------------------------------------------------

// The letter of a line and its description after the hose rule. `grupo` is
// the description of the product group the code's first two characters
// name (nothing when the group is missing or has none); read only for a
// product code. Texts are compared exactly, case included.
struct Tipificacao {
  QString letra;
  QString descricao;
};
Tipificacao tipifica(const QString& codigo, const QString& descricao, const std::optional<QString>& grupo);
// The description of the product group `nivel` (mestre), nothing when none.
std::optional<QString> descricaodogrupo(const db::Connection& bnc1, const QString& nivel);

// The subtotal of an entry line, to the cent: the quantity times the unit
// price less the discount, which applies only while the table price and
// unit price boxes hold the same text.
db::Money subtotallinha(const QString& textooriginal, const QString& textounitario, double quantidade, db::Money unitario,
                        double desconto);

// --- Saving a line ------------------------------------------------------------------

// The turn that the writers of one quote's header and lines take among
// stations, held until the transaction in hand ends: the header's own key
// turn (DADOS ORC AVULSOS, ORCAMENTO), the owner's of the lines.
void travaorcamento(const db::Connection& bnc7, const QString& orcamento);

struct LinhaOrcamento {
  QString servico, cliente, descricao;
  db::Money unitario, subtotal, original;
  double quantidade = 0, desconto = 0, ipi = 0;  // desconto and ipi in percent
  QString ano, numero, novo, orcamento, requisicao, unidade, ncm;
  bool pagacomissao = false;
};

// What a consignment line does to the client's consigned stock, as the
// user answered.
enum class Consignacao {
  Nenhuma,  // not a consignment line, or all three questions answered No
  Nova,     // a row of its own
  Soma,     // every row of the pair raised by the line's quantity
  Altera,   // every row of the pair set to the line's quantity
};

struct GravacaoLinha {
  LinhaOrcamento linha;
  // Replace the earlier lines of the same code and of the description
  // `anterior` (as typed, before the hose rule changed it). Without it the
  // line is written only while the quote holds no line of that code and
  // description (ResultadoLinha::Existente).
  bool substitui = false;
  QString anterior;
  Consignacao consignacao = Consignacao::Nenhuma;
  // The header: created when the quote had none when its number was
  // proposed; the quote then takes its number for good (tomanumero).
  bool criacabecalho = false;
  // Made for the withdrawal order under its number
  // (CabecalhoOrcamento::ordemvista).
  bool ordemvista = false;
  QString clientecabecalho;  // the whole text of the client box
  QString pedido, transportadora;
  db::Money total;
  int formato = 0;
  // The header as the form holds it (loaded, or as its own last write left
  // it): its columns of the form's boxes are written only where its user
  // changed them, and only while nobody changed those meanwhile. None: the
  // form holds no header of this quote, and they are written as they are.
  std::optional<db::LoadedRow> cabecalholido;
};

enum class ResultadoLinha {
  Gravada,
  SemNumero,  // the header's number was taken meanwhile and no number of the year is left
  Topicos,
  Existente,  // not replacing, and the quote holds a line of that code and description written meanwhile: nothing written
};
struct LinhaGravada {
  ResultadoLinha resultado = ResultadoLinha::Gravada;
  // Gravada: the header as the form holds it from then on (none while it
  // follows none). A header changed meanwhile where its user changed it
  // too is left as it stands (cabecalhodeixado), the question kept for the
  // header's save.
  std::optional<db::LoadedRow> cabecalho;
  bool cabecalhodeixado = false;
  // Gravada: the quote's number, for a header made here another than the
  // screen's when a document took that one meanwhile (`tomadopor` says
  // which).
  QString orcamento;
  registers::NumeroTomado tomadopor = registers::NumeroTomado::Ninguem;
};
// Deletes the replaced lines, records the consignment (which asked about
// what the client holds, the replaced lines' consignment in it), inserts
// the line (keeping what it consigned)
// and writes the header (its total always, as the lines give it), in one
// transaction, in the quote's turn among its line writers, where the lines
// it replaces are looked up again; a refusal or a failure writes nothing
// (failures throw).
LinhaGravada gravalinha(const db::Connection& bnc7, const GravacaoLinha& g, const QDateTime& agora);

// The quote's lines (expense lines left out) of that code and description.
bool linhaexiste(const db::Connection& bnc7, const QString& orcamento, const QString& servico, const QString& descricao);
// The quote's lines, expense lines left out.
qint64 contalinhas(const db::Connection& bnc7, const QString& orcamento);
// The quote's header `topicos` (0 when null), nothing without a header.
std::optional<int> topicosdoorcamento(const db::Connection& bnc7, const QString& orcamento);

// --- The grid -------------------------------------------------------------------------

// Writes an in-place change of a line's column; a change of a price or of
// the discount recomputes SUBTOTAL by the entry line's rule, the stored
// prices compared as amounts (a null discount is none).
void alteralinha(const db::Connection& bnc7, qint64 numeroitem, const QString& campo, const QVariant& valor);

// Deletes the line, writes its audit row and lowers the consignment row
// its consignment moved (the row of its own it added, or the pair's first
// that it raised or set) by what it put there (to 0 at least), in one
// transaction: a line that consigned nothing (not a consignment line, or
// every question answered No) takes nothing back, and no other row of the
// client and product is touched. A line gone already (deleted or replaced
// meanwhile) takes nothing back and writes nothing: false.
bool excluilinha(const db::Connection& bnc7, qint64 numeroitem, const QString& acao, const QString& legenda);
// Deletes the lines `onde` chooses (with its values), each giving back to
// the consignment row it moved what it put there (to 0 at least), as a line
// going gives it back: once, since each line is deleted once.
void devolveconsignacoes(const db::Connection& bnc7, const QString& onde, const db::Params& valores);
// A line an earlier version stored whose consignment row cannot be told.
inline constexpr qint64 ConsignacaoIndecisa = 0;
// The schema update's step over the lines an earlier version stored, which
// kept no record of their consignment: a consignment line (kind "J")
// takes back its quantity, as that version's removal took it; any other
// line nothing.
void consignacoesanteriores(db::Database& d);
// The schema update's step after it over the lines that consigned before
// lines named the row they moved: a line of a client and product holding
// one consignment row names that row; where the pair holds none or
// several, which one it moved cannot be told, and the line is marked as
// naming none (ConsignacaoIndecisa): its removal gives back to no row.
void ligaconsignacoesanteriores(db::Database& d);

// The client's consigned quantity of the product, first row; nothing
// without a row.
std::optional<double> consignado(const db::Connection& bnc7, const QString& cliente, const QString& produto);

// --- Totals -----------------------------------------------------------------------------

struct SomaOrcamento {
  bool temlinhas = false;       // lines other than expense lines
  db::Money soma;               // quantity times unit price of the billed lines
  std::optional<double> media;  // their average discount, in percent
};
SomaOrcamento somaorcamento(const db::Connection& bnc7, const QString& orcamento);

// The quote's value after the discount the user gives, either as a
// percentage of the sum (the amount follows, to the ten-thousandth) or as
// an amount (the percentage follows). Nothing for a discount of 0 or less,
// nor for an amount over a sum of 0: the value stays the sum.
struct DescontoOrcamento {
  double percentual = 0;
  db::Money valor;
  db::Money total;
};
std::optional<DescontoOrcamento> descontopercentual(db::Money soma, double percentual);
std::optional<DescontoOrcamento> descontoemvalor(db::Money soma, db::Money valor);

// --- Expense lines ------------------------------------------------------------------

struct Despesa {
  QString servico, cliente, descricao, orcamento;
  db::Money valor;
  double quantidade = 1;
  // The quote had no header when its number was proposed: it takes its
  // number for good here (tomanumero), made for the withdrawal order
  // under it or not (CabecalhoOrcamento::ordemvista).
  bool novo = false;
  bool ordemvista = false;
};
// The first expense line of the quote with that description.
std::optional<qint64> despesaexistente(const db::Connection& bnc7, const QString& orcamento, const QString& descricao);
// Writes the line (over `sobre` when given: the quote's expense line of
// that description as the form found it) and the quote's header when it
// has none, in one transaction, in the quote's turn among its line
// writers. Returns the quote's number as written, for a new quote another
// than the screen's when a document took that one meanwhile; empty, with
// nothing written, when no number is left. An expense line of that
// description other than `sobre` (written since the form looked) is told
// in `existente`, nothing written.
struct DespesaGravada : NumeroNovo {
  std::optional<qint64> existente;
};
DespesaGravada gravadespesa(const db::Connection& bnc7, const Despesa& d, std::optional<qint64> sobre, const QDateTime& agora);
// Deletes every expense line of the quote with that description and quantity.
void excluidespesas(const db::Connection& bnc7, const QString& orcamento, const QString& descricao, double quantidade);

// --- The lines a note bills -------------------------------------------------------

// A statement and the values of its `?`, in order, for a data control.
struct Consulta {
  QString sql;
  QVariantList params;
};
// The lines of the quotes a note imports, one row per line code and
// description: SERVICO, Expr1 (the lowest client code), DESCRICAO,
// unitario (the unit price weighted by the quantities: 10 x 1 and 20 x 3
// give 17.5; the plain average when they sum to 0), QUANTIDADE (the sum),
// DESCONTO (the average of the distinct discounts), ORIGINAL and
// REQUISICAO (the highest). Expense lines (X), lines without a kind letter
// and the letters of `fora` are left out. One clause per quote, joined by
// OR (no quote, no row); the quote numbers and letters are bound.
Consulta linhasparanota(const QStringList& orcamentos, const QStringList& fora);

}  // namespace sales
