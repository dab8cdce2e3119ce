#pragma once
// A route order of the second production line apart from its form: the
// order code, the order number a post's next or picked order takes, the
// post and its salesman, the header of an order in hand or closed, the
// pricing of a line, the posting of a line with the stock it moves, the
// deletion of a line giving its stock back, and the order total. Each
// function takes its connection: the orders, posts and stock are on
// mestre4 (BNC5), so each station posts on its own; the salesmen on BNC.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
}
namespace security {
struct Direitos;
}

namespace secondline {

// Salesmen carry stock of their own under their codes "00001" up to this one.
inline const QString kUltimoCodigoVendedor = QStringLiteral("00020");
// A code from "00001" to the last salesman's: a salesman's own, which as a
// post code is a salesman's post.
bool codigodevendedor(const QString& codigo);

// The movement letters, by the index of the order form's movement options:
// sale, exchange, warranty, consignment, return for inspection, second
// level, third level, courtesy.
inline const QString kTiposMovimento = QStringLiteral("VTGCR23D");

// Shown numbers: up to 15 significant digits, decimal comma, no thousands
// separator ("135,45"); typed numbers read as pt_BR (comma or point, an
// empty or unreadable text reads 0).
QString numerotexto(double valor);
QString numerotexto(db::Money valor);
double lenumero(const QString& texto);
// A typed amount, read as lenumero reads it (a number beyond what an
// amount holds reads 0 too).
db::Money levalor(const QString& texto);

// A code typed as "12" becomes "00012" (digits only; other texts stay).
QString formatacodigo(const QString& codigo, int digitos = 5);

// Post code + two-digit year + "PD" + three-digit number, joined as they are.
QString codigopedido(const QString& posto, const QString& ano, const QString& numero);

// The number list runs "999" down to "001": the entry of a number, and the
// year list 1990 to 2070 by two-digit year (-1 when outside).
int indicenumero(int numero);
int indiceano(const QString& ano);

// The opening modes of the order form.
enum Modo { Fechado = 0, Novo = 1, Salvo = 2, Escolhido = 4 };

// The mode and number an order opens with, from the mode on entry, the
// post's last closed order (empty: none) and the picked number (mode 4).
struct Numeracao {
  int modo = Novo;
  int numero = 1;
};
Numeracao decidenumeracao(int modo, const QString& ultimo, int escolhido);

// The post of a code, with what the order header shows of it.
struct Posto {
  QString codigo, nome, endereco, vendedor, ultimo;
};
std::optional<Posto> carregaposto(const db::Connection& bnc5, const QString& codigo);
// The post's debit balance as its row holds it: money owed and the P 1 and
// P 2 pieces owed, each as the box shows it (empty for a null or no row).
struct SaldoDevedor {
  QString saldo, pecas, p2;
};
SaldoDevedor carregasaldo(const db::Connection& bnc5, const QString& posto);
// The salesman's sales commission in percent (BNC); none (or an empty
// rate) is 0.
double comissaovendedor(const db::Connection& bnc, const QString& vendedor);

// The salesman of a code (BNC): name and the four rates (an empty rate is 0).
struct Vendedor {
  QString nome;
  double comissaoservicos = 0, comissaovendas = 0, subservicos = 0, subpecas = 0;
};
std::optional<Vendedor> carregavendedor(const db::Connection& bnc, const QString& codigo);

// The header of an order (work or saved), the form's boxes: the amounts
// (cash, arrears, the discount and the order value), the commission and
// the order's discount in percent, the P 1 and P 2 pieces.
struct CabecalhoPedido {
  QString posto, observacoes, numero, ano, vendedor, codigo;
  db::Money emdinheiro, atrasados, desconto, valor;
  double comissao = 0, p1 = 0, p2 = 0, descontoprincipal = 0;
  QDate emissao;
  bool fechado = false, caixa = false, faturado = false;
  db::LoadedRow lido{};  // an order in hand: the work row as read (platform/db/row_version.h)
};
std::optional<CabecalhoPedido> lecabecalho(const db::Connection& bnc5, const QString& codigo, bool salvo);

// The posts of the saved order headers, in the order they come.
QStringList postosdospedidos(const db::Connection& bnc5);

// The turn that the writers of one order's work lines and header, and its
// closing and cancellation, take among stations: the turns of the order's
// key in the work and the closed headers, which own its lines, taken in
// that order and held until the transaction in hand ends.
void travapedido(const db::Connection& bnc5, const QString& codigo);

// A new order starts empty: its own work lines are dropped, other codes'
// stay; every holder gets back what the dropped lines moved (as a deleted
// line gives it back), so the stock matches the lines on file. One
// transaction, in the order's turn.
void iniciapedido(const db::Connection& bnc5, const QString& codigo);

// A closed order's saved lines go, every holder getting back what they
// moved (as a deleted work line gives it back), inside the caller's
// transaction.
void apagalinhassalvas(const db::Connection& bnc5, const QString& codigo);

// The order is closed: its work header says so, or it is among the saved.
bool pedidofechado(const db::Connection& bnc5, const QString& codigo);

// One order line, the eighteen columns: the discount and the commission
// rate in percent.
struct LinhaPedido {
  QString pedido, produto, descricao, tipo, posto, numero, ano, vendedor;
  double quantidade = 0, desconto = 0, perccomissao = 0;
  db::Money unitario, subtotal, comissao, original;
  int item = 0;
  QDate data;
};
std::vector<LinhaPedido> linhaspedido(const db::Connection& bnc5, const QString& codigo, bool salvo);

// Pricing of the entry row.
// Discount of a unit price against the list price, in percent (0 when the
// price is not below it or the list price is not above 0).
double descontosobre(db::Money unitario, db::Money lista);
// The subtotal once a discount is typed (quantity, unit, list price,
// discount); nullopt when the box keeps its value.
std::optional<db::Money> subtotalcomdesconto(double quantidade, db::Money unitario, db::Money lista, double desconto);
// The subtotal of a quantity at a unit price.
db::Money subtotal(double quantidade, db::Money unitario);
// The commission rate from a main and an extra rate, scaled by unit ÷ list
// when the unit price is below the list price.
double percentualcomissao(db::Money unitario, db::Money lista, double principal, double extra);
// The line's commission amount: 0 when the discount is above the limit.
db::Money comissaolinha(db::Money subtotal, double percentual, double desconto, double limite);

// Posting a line: the form's entry row and the order's post, salesman,
// number, year, date and mode.
struct Lancamento {
  LinhaPedido linha;  // pedido, posto, numero, ano, vendedor and data are filled from the order
  QString posto, ano, numero, vendedor;
  QDate data;  // an invalid date posts today's
  int modo = Novo;
  double descontoprincipal = 0;  // percent
  bool substitui = false;
};
enum class ResultadoLancamento {
  SemDireito,
  PedidoFechado,
  SemPosto,  // the order's post is not registered (deleted meanwhile): nothing written
  Lancado,
  Existente,  // not replacing, and the order holds a line of that code and description: nothing written
};
struct Postagem {
  ResultadoLancamento resultado = ResultadoLancamento::Lancado;
  db::Money total;  // the order total after the posting
};
// With `substitui` (its user said to replace it) the work line of the same
// order, code and description is replaced (keeps its item number);
// otherwise, or when there is none, a new one numbered after the order's
// highest, while the order holds no such line (Existente). The post's and
// the salesman's stock move by the line's type, a replaced line by the
// difference from what it moved before, so the stock always matches the
// lines on file; the work header is written with the new total. One
// transaction, in the order's turn (the line looked up again there);
// refused without the right to save, on a closed order, and when the post
// is no longer registered, looked up with its row taken.
Postagem lancalinha(const db::Connection& bnc5, const Lancamento& l, const security::Direitos& direitos, const QDate& hoje);

// A work line of this order with this code and description exists.
bool linhaexiste(const db::Connection& bnc5, const QString& pedido, const QString& produto, const QString& descricao);

enum class ResultadoExclusao { SemDireito, PedidoFechado, Excluida };
// Deletes a work line; every holder gets back what the line moved (the
// post and the line's own salesman, by its type); missing stock rows are
// not made. One transaction.
ResultadoExclusao excluilinha(const db::Connection& bnc5, const QString& pedido, int item, const security::Direitos& direitos);

// The stock a holder has of a product (nullopt: no row; a null quantity reads as an invalid variant).
struct Estoque {
  QVariant quantidade, anterior;
};
std::optional<Estoque> estoque(const db::Connection& bnc5, const QString& titular, const QString& produto);

// The order total: in mode 1 the sum of the work lines' subtotals less the
// order's discount percentage; in any other mode nullopt, and the form
// keeps the total the order was saved with.
std::optional<db::Money> totalpedido(const db::Connection& bnc5, const QString& codigo, int modo, double descontoprincipal);

}  // namespace secondline
