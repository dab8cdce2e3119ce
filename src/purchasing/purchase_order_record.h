#pragma once
// Purchase orders (COMPRAS DE MATERIAIS PEDIDO and COMPRAS MATERIAIS ITENS,
// mestre, on bnc1) apart from their form: reading a head by position, the
// numbering of a new order, the save of the head, the writing of an item
// row, the totals and instalments, the supplier staged for the print and
// the deletion of an order. The purchase note reuses the reads and totals.
//
// Numbers: "Novo" only proposes a code; the code is taken under a lock
// when the head is first stored, and a proposed code another station took
// meanwhile is renumbered, so a new order never rewrites another's head.
// The unique key on CODIGO DO PEDIDO is the last guard.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace registers {
struct Produto;
}

namespace purchasing {

// --- The head -----------------------------------------------------------------------

// One order head as stored. Instalments are indexed 0 to 5 (first to
// sixth); a due date that is no date is Null (nullopt).
struct PedidoCompra {
  QString codigo;      // CODIGO DO PEDIDO, also the batch of its goods
  QString fornecedor;  // FORNECEDOR
  QString nota;        // NOTA: the purchase note that received it; empty while open
  QString serie;       // SERIE
  QDateTime emissao;   // EMISSAO, the moment the head was created
  std::array<QString, 6> condicoes;                 // CONDICOES 1 to 6, days as typed
  std::array<std::optional<QDate>, 6> vencimentos;  // VENCIMENTO 1 to 6
  std::array<db::Money, 6> valores;                 // "VALOR  PRIMEIRA" to VALOR SEXTA
  db::Money baseicms, valoricms, baseiss, valoriss, totalprodutos, totalservicos, totalipi, totalpedido, frete,
      seguro, icmssubst;
  QString transportadora, validade, garantia, prazoentrega, emitidopor, recebidopor;
  std::optional<QDate> recebimento;      // DATA DO RECEBIMENTO
  std::array<QString, 4> referencias;    // REFERENCIA 1 to 4
  QString baseprazo;                     // BASE PRAZO: "DDL", "DDF", "DDP", "DDD" or empty
  QString cnpj;                          // the owning company, with several companies
  db::LoadedRow lido;                    // the row as read (platform/db/row_version.h)

  // A head whose NOTA is empty or Null is open to changes.
  bool recebido() const { return !nota.trimmed().isEmpty(); }
};

// The head of that code within the company filter (none: over all
// companies), columns 0 to 35 by position and the later ones by name;
// nullopt when there is none.
std::optional<PedidoCompra> lepedido(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro = {});

// --- Numbering ----------------------------------------------------------------------

// The code of the head inserted last (highest id), over all companies.
struct UltimoPedido {
  bool existe = false;
  std::optional<QString> codigo;  // nullopt for a Null code
};
UltimoPedido ultimopedido(const db::Connection& bnc1);

// The code "Novo" proposes after the last one: "1" without any head, ""
// after a Null code; a code that begins with 1 to 9 gives its leading
// number plus 1 (123 → 124, 12/B → 13); any other gives its first
// character and the leading number of the rest plus 1 in at least four
// digits (A0012 → A0013, 0012 → 00013, X → X0001).
QString codigonovo(const UltimoPedido& ultimo);

// The code the save gives an order without one: "1" without any head; a
// last code (trimmed) that begins with a character from "A" to "z" gives
// that character and the leading number of the rest plus 1 (A0012 → A13);
// any other its leading number plus 1 (0007 → 8).
QString codigodasalva(const UltimoPedido& ultimo);

// --- Saving the head ----------------------------------------------------------------

struct GravacaoPedido {
  bool podegravar = false;
  bool podealterar = false;  // rewriting a stored head
  int numeroempresas = 1;
  QString cnpjempresa;
  db::SqlCondition filtro;  // the company filter the stored head is read within
  // t(0) holds the code "Novo" proposed and this station has not stored
  // it yet: when another head took it meanwhile, the order is renumbered.
  bool codigoproposto = false;
  // The head as the form loaded it (none stored: opened as new): a stored
  // head takes only the columns its user changed since, and nothing while
  // another writer changed one of those or deleted it (Conflito). None:
  // no check.
  std::optional<db::LoadedRow> lido;
};

struct ResultadoPedido {
  enum Resultado {
    Gravado,
    FaltaFornecedor,  // "Falta o Código do Fornecedor!"
    SemDireito,       // "Você Não Esta Autorizado a Gravar!"
    SemFornecedor,    // "Sem Fornecedor Impossivel Gravar!" (only blanks)
    SemAlterar,       // "Você Não Esta Autorizado a Alterar!"
    Recebido,         // "Este Pedido já recebeu Nota de Compra. Impossível Alterar"
    Conflito,         // changed where its user changed it, or deleted, since it was loaded: the form asks
  } resultado = Gravado;
  QString codigo;      // the code stored (taken or renumbered)
  bool criado = false;  // a new head was added
  db::RowClaim conflito;  // Conflito: what became of the head
  db::LoadedRow linha;    // Gravado: the head as the form holds it from then on
};

// Stores the head in one transaction: the supplier is checked before the
// right; an order without a code, or with a proposed code taken meanwhile,
// is numbered under the numbering lock (over all companies); the stored
// head is read within the filter; a new head gets EMISSAO = agora and
// cnpj only with several companies; a stored head keeps its code, EMISSAO,
// cnpj and BASE ISS, and one that received its note is left untouched.
// VALOR TOTAL SERVICOS is always 0.
ResultadoPedido gravapedido(const db::Connection& bnc1, const PedidoCompra& p, const GravacaoPedido& g,
                            const QDateTime& agora);

// A due-date box's text as the save stores it: a valid day/month/year, or
// nullopt (31/02/2024, blanks).
std::optional<QDate> vencimentodacaixa(const QString& texto);

// --- Field entry ------------------------------------------------------------------

// What a product proposes to the item line, given the line's unit value
// and total as they stand.
struct LinhaDoProduto {
  QString descricao;  // "Produto Sem Descrição" for none
  QString st;         // CODIGO FISCAL, for an S.TR box still empty
  QString un;         // "UN" for none
  double quantidade = 0;  // the minimum once the stock fell to it, else 0
  double ipi = 0;
  // The unit value: the financial value (above 0, else 0) for a unit
  // value of 0; then, for a total of 0, the replacement value above 0.
  std::optional<db::Money> unitario;
  bool totalzero = false;  // a total of 0 and no replacement value: the total becomes 0
};
LinhaDoProduto linhadoproduto(const registers::Produto& p, db::Money unitario, db::Money total);

// What leaving the sixth days box does to one instalment's due date.
struct Vencimento {
  enum Acao { Mantem, Limpa, Data } acao = Mantem;  // Limpa: the date emptied, its value 0
  QDateTime data;
};
// The due dates from the emission (nullopt when its box is no date) and the
// six days boxes: the first falls on the emission plus its days (0 or
// more), the others need days above 0 and are cleared without; a box is
// read by its leading number.
std::array<Vencimento, 6> vencimentosdopedido(const std::optional<QDateTime>& emissao, const std::array<QString, 6>& dias);

// --- Item rows ----------------------------------------------------------------------

// One item line as the form's boxes hold it: amounts as money, the
// quantity and the rates as numbers.
struct ItemPedido {
  QString codigo;     // CODIGO, the product
  QString descricao;  // DESCRIÇÃO
  QString st;         // ST
  QString un;         // UN
  double quantidade = 0;
  db::Money unitario, total;
  double icms = 0, ipi = 0;  // rates in percent
  db::Money valoripi, icmssubst;
};

// The line total and its IPI value, each to the ten-thousandth: 3 × 2,5 =
// 7,5; IPI 10 on 20 → 2.
inline db::Money totaldalinha(double quantidade, db::Money unitario) { return unitario * quantidade; }
inline db::Money ipidalinha(db::Money total, double ipi) { return total.percent(ipi, 4); }

enum class ResultadoItem {
  Gravado,
  SemPedido,  // no stored head of that code: nothing written
  Recebido,   // the head received its note: nothing written
};

// Writes the line into the order's row of that product (one row per
// product: a second line overwrites it), with cnpj = the company in hand,
// only into a stored, open head; one transaction.
ResultadoItem gravaitem(const db::Connection& bnc1, const QString& pedido, const ItemPedido& item,
                        const QString& cnpjempresa);

// Points the list at the order's item rows, by product, and refreshes it.
void listaitens(db::DataControl& dat, const QString& pedido);

// Deletes the one item row of that order and product.
void excluiitem(const db::Connection& bnc1, const QString& pedido, const QString& produto);

// --- Totals and instalments ---------------------------------------------------------

struct TotaisPedido {
  bool itens = false;  // the order has rows
  db::Money baseicms, valoricms, icmssubst, valoriss, totalprodutos, totalservicos, totalipi, totalpedido;
};

// The sums over the order's rows: the base is Σ quantity × unit value, ICMS
// and IPI Σ of each row's base by their rates, each term to the
// ten-thousandth before the addition; the order value is products +
// services + IPI + substitution (freight and insurance apart). An empty
// quantity, unit value or rate counts 0; an empty substitution adds
// nothing.
TotaisPedido totaisdopedido(const db::Connection& bnc1, const QString& pedido);

// How many instalments the filled boxes give (the second and third due
// dates, then the fourth to sixth days), 0 for a gap such as the second
// empty and the third filled.
int numerodeparcelas(const std::array<bool, 5>& preenchidos);

// The instalments of the order value v over n (1 to 6; others all 0): one
// is v to the cent; two to six are Int(v ÷ n) + 1 and the rest in equal
// shares to the cent, so each is whole cents and they add up to v to the
// cent (1000 over four: 251, 249,67, 249,67, 249,66).
// Nothing when v is not above 0.
std::array<db::Money, 6> parcelasdopedido(db::Money v, int n);

// --- Printing and deleting ----------------------------------------------------------

// The supplier copy of mestre emptied and refilled with that supplier of
// mestre1's register (none when the code is unknown). The caller holds the
// staging lock until rendering ends.
void copiafornecedor(const db::Connection& bnc1, const QString& fornecedor);

// The selection formula of the two layouts for that order.
QString formuladopedido(const QString& codigo);

// Deletes the order's head and items with the audit row "Excluiu : " +
// code + ", " (the caption as the form text), in one transaction.
void excluipedido(const db::Connection& bnc1, const QString& codigo, const QString& usuario, const QString& legenda);

}  // namespace purchasing
