/*
 * Posts, reads and deletes the lines of route orders and keeps the stock of posts and salesmen in
 * step with them. An order under work lives in [DADOS PEDIDOS1] and [PRODUTOS DOS PEDIDOS1], a
 * saved one in the tables of the same names without the 1. lancalinha, excluilinha and
 * iniciapedido open a transaction, call travapedido, and then change lines and stock together. The
 * stock follows one rule, movimentosdalinha: a posting adds its deltas and devolveestoque takes
 * them back. The price and commission functions only calculate and touch no table.
 */
#include "secondline/route_order_record.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/db/named_rows.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "sales/vendedor_record.h"
#include "security/rights.h"

namespace secondline {

namespace {

bool sotemdigitos(const QString& s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// Adds `delta` to the holder's stock of the product, keeping the quantity
// before it; a missing row is made only when asked, under the row's key
// turn, so that two stations posting the holder's first line of a product
// make one row. A null quantity counts as 0 when it moves by a posting and
// stays null when a deletion gives the stock back.
void moveestoque(const db::Connection& bnc5, const QString& titular, const QString& produto, double delta, bool cria,
                 bool nuloezero) {
  if (cria) db::takeKeyTurn(bnc5, QStringLiteral("PRODUTOS DOS POSTOS"), {titular, produto});
  const QString soma = nuloezero ? QStringLiteral("COALESCE(QUANTIDADE, 0) + ?") : QStringLiteral("QUANTIDADE + ?");
  // The right-hand sides read the row as it was before the update, so [ESTOQUE ANTERIOR] gets the
  // old quantity: 10 with a delta of -3 leaves 10 there and 7 in QUANTIDADE.
  const qint64 n = bnc5.execute(
      QStringLiteral("UPDATE [PRODUTOS DOS POSTOS] SET [ESTOQUE ANTERIOR] = COALESCE(QUANTIDADE, 0), QUANTIDADE = ") + soma +
          QStringLiteral(" WHERE [CODIGO DO CLIENTE] = ? AND [CODIGO DO PRODUTO] = ?"),
      {delta, titular, produto});
  // No row was changed, so the holder has no stock row for this product: delta itself becomes the
  // quantity, even when negative. Without cria the movement is dropped.
  if (n == 0 && cria)
    bnc5.execute(QStringLiteral("INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, "
                                "[ESTOQUE ANTERIOR]) VALUES (?, ?, ?, 0)"),
                 {titular, produto, delta});
}

// The salesman carries his own stock when the post is above the salesmen's
// codes and his code is one of them.
bool vendedorcomestoque(const QString& posto, const QString& vendedor) {
  // This compares text, not numbers, so codes need their leading zeros: "9" sorts after "00010".
  // As the post lies above the range and the salesman inside it, the two are never the same
  // holder.
  return posto > kUltimoCodigoVendedor && codigodevendedor(vendedor);
}

// What a work line as stored moves, holder by holder: the post adds the
// signed quantity of a consignment or a return (a return is negative), the
// salesman's own stock takes it away for the types that carry it.
struct Movimento {
  QString titular;
  double delta = 0;
};
// A consignment of 5 gives the post +5 and the salesman -5, a return of 5 the post -5 and the
// salesman +5. A sale of 5 moves only the salesman's -5, and a type in neither list, such as "T",
// moves nothing. The salesman's part drops out when vendedorcomestoque is false.
std::vector<Movimento> movimentosdalinha(const QString& tipo, double quantidade, const QString& posto, const QString& vendedor) {
  std::vector<Movimento> m;
  const double q = tipo == QLatin1String("R") ? -quantidade : quantidade;
  if (tipo == QLatin1String("C") || tipo == QLatin1String("R")) m.push_back({posto, q});
  // contains() is true for an empty text, hence the test before it.
  if (!tipo.isEmpty() && QStringLiteral("VCR23D").contains(tipo) && vendedorcomestoque(posto, vendedor))
    m.push_back({vendedor, -q});
  return m;
}

// The same of the line row `linha` of a query holds: quantity, type, post
// and salesman in columns 1 to 4.
std::vector<Movimento> movimentosdalinha(const db::RecordSet& rs, qsizetype linha = 0) {
  return movimentosdalinha(db::toText(rs.valueAt(linha, 2)), db::toDouble(rs.valueAt(linha, 1)),
                           db::toText(rs.valueAt(linha, 3)), db::toText(rs.valueAt(linha, 4)));
}

// The lines of `tabela` (the work lines unless named) chosen by `onde`,
// with the product in column 0 and what movimentosdalinha reads after it,
// held until the transaction ends.
db::RecordSet linhascomestoque(const db::Connection& bnc5, const QString& onde, const db::Params& valores,
                               const QString& tabela = QStringLiteral("PRODUTOS DOS PEDIDOS1")) {
  return bnc5.query(QStringLiteral("SELECT [CODIGO DO PRODUTO], QUANTIDADE, [TIPO DE MOVIMENTO], [CODIGO DO CLIENTE], VENDEDOR "
                                   "FROM [%1] WHERE ")
                            .arg(tabela) +
                        onde + QStringLiteral(" FOR UPDATE"),
                    valores);
}

// Every holder gets back what those lines moved; missing stock rows are
// not made.
void devolveestoque(const db::Connection& bnc5, const db::RecordSet& rs) {
  // The sign is turned round: a consignment that added 5 to the post now takes 5 away. The callers
  // read the lines and run this before their DELETE, as the amounts come from the lines
  // themselves.
  for (qsizetype i = 0; i < rs.count(); ++i)
    for (const Movimento& m : movimentosdalinha(rs, i))
      moveestoque(bnc5, m.titular, db::toText(rs.valueAt(i, 0)), -m.delta, false, false);
}

}  // namespace

bool codigodevendedor(const QString& codigo) { return codigo >= QStringLiteral("00001") && codigo <= kUltimoCodigoVendedor; }

QString numerotexto(double valor) {
  if (valor == 0) return QStringLiteral("0");
  // Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 comes out as "0,3".
  // No group points are written, so 1234.5 gives "1234,5".
  QString s = QString::number(valor, 'g', 15);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s;
}

QString numerotexto(db::Money valor) { return numerotexto(valor.toDouble()); }

double lenumero(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  // The Brazilian reading goes first, so "1.234,56" is 1234.56 and "1.234" is 1234. A text it
  // refuses, such as "12.5", is then tried with a decimal point. An unreadable text ends as 0, the
  // same as an empty one.
  const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
  if (ok) return v;
  const double c = QLocale::c().toDouble(t, &ok);
  return ok ? c : 0;
}

db::Money levalor(const QString& texto) {
  const double v = lenumero(texto);
  // A number beyond what an amount can hold reads as unreadable.
  return std::isfinite(v) && std::abs(v) < 9e14 ? db::Money::fromDouble(v) : db::Money();
}

QString formatacodigo(const QString& codigo, int digitos) {
  const QString t = codigo.trimmed();
  // With five digits "12" becomes "00012"; codes with other characters, or already long enough,
  // are only trimmed and never cut.
  if (!sotemdigitos(t) || t.size() >= digitos) return t;
  return t.rightJustified(digitos, QLatin1Char('0'));
}

QString codigopedido(const QString& posto, const QString& ano, const QString& numero) {
  // Post "00123", year "24" and number "001" give "0012324PD001". The parts are joined as they
  // come, so a number padded differently names another order.
  return posto + ano + QStringLiteral("PD") + numero;
}

int indicenumero(int numero) { return 999 - numero; }

int indiceano(const QString& ano) {
  // The span has 81 years, so no two-digit year occurs twice: "90" gives 0, "00" gives 10 and "70"
  // gives 80. "71" to "89", or a year not written with two digits, give -1.
  for (int i = 0, y = 1990; y <= 2070; ++i, ++y)
    if (QStringLiteral("%1").arg(y % 100, 2, 10, QLatin1Char('0')) == ano) return i;
  return -1;
}

// Only decides; nothing is stored. With a last number of 12, choosing 15 gives a new order 13, so
// no number is skipped, while choosing 8 gives Salvo with 8. Novo gives 13, and other modes pass
// through with the chosen number. Without a last number the answer is a new order 1 whatever was
// asked.
Numeracao decidenumeracao(int modo, const QString& ultimo, int escolhido) {
  if (ultimo.trimmed().isEmpty()) return {Novo, 1};
  const int n = int(lenumero(ultimo));
  switch (modo) {
    case Escolhido:
      return escolhido > n ? Numeracao{Novo, n + 1} : Numeracao{Salvo, escolhido};
    case Novo:
      return {Novo, n + 1};
    default:
      return {modo, escolhido};
  }
}

std::optional<Posto> carregaposto(const db::Connection& bnc5, const QString& codigo) {
  const db::RecordSet rs =
      bnc5.query(QStringLiteral("SELECT CLIENTE, [ENDEREÇO], VENDEDOR, [ULTIMO ORÇAMENTO] FROM [CADASTRO DE POSTOS] "
                                "WHERE [CODIGO DO CLIENTE] = ?"),
                 {codigo});
  if (rs.count() == 0) return std::nullopt;
  Posto p;
  p.codigo = codigo;
  p.nome = db::toText(rs.valueAt(0, 0));
  p.endereco = db::toText(rs.valueAt(0, 1));
  // Without the padding codigodevendedor, which compares text, could miss a salesman stored as
  // "12".
  p.vendedor = formatacodigo(db::toText(rs.valueAt(0, 2)));
  p.ultimo = db::toText(rs.valueAt(0, 3));
  return p;
}

double comissaovendedor(const db::Connection& bnc, const QString& vendedor) {
  const std::optional<sales::Vendedor> v = sales::levendedor(bnc, vendedor);
  return v ? v->comissaovendas.value_or(0) : 0;
}

SaldoDevedor carregasaldo(const db::Connection& bnc5, const QString& posto) {
  const db::RecordSet rs = bnc5.query(
      QStringLiteral(
          "SELECT [SALDO DEVEDOR], [SALDO DEVEDOR PECAS], [SALDO DEVEDOR P2] FROM [SALDO DEVEDOR] WHERE [CODIGO CLIENTE] = ?"),
      {posto});
  if (rs.count() == 0) return {};
  const auto texto = [&](int i) {
    const QVariant v = rs.valueAt(0, i);
    // An empty text means that no balance is stored, while a stored zero shows as "0".
    return db::isNull(v) ? QString() : numerotexto(db::toDouble(v));
  };
  return {texto(0), texto(1), texto(2)};
}

std::optional<Vendedor> carregavendedor(const db::Connection& bnc, const QString& codigo) {
  const std::optional<sales::Vendedor> v = sales::levendedor(bnc, codigo);
  if (!v) return std::nullopt;
  // The values fill Vendedor by position, the services rate before the other in each pair; a swap
  // would still compile and exchange the rates.
  return Vendedor{v->nome, v->comissaoservicos.value_or(0), v->comissaovendas.value_or(0), v->subservicos.value_or(0),
                  v->subpecas.value_or(0)};
}

std::optional<CabecalhoPedido> lecabecalho(const db::Connection& bnc5, const QString& codigo, bool salvo) {
  const QString tabela = salvo ? QStringLiteral("[DADOS PEDIDOS]") : QStringLiteral("[DADOS PEDIDOS1]");
  // The fields are taken by column position, so the column order counts and must be alike in both
  // tables. Columns 1 and 12 are not read.
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE CODIGO = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  auto v = [&](int i) { return rs.valueAt(0, i); };
  CabecalhoPedido c;
  c.posto = db::toText(v(0));
  c.emdinheiro = db::toMoney(v(2));
  c.observacoes = db::toText(v(3));
  c.numero = db::toText(v(4));
  c.ano = db::toText(v(5));
  c.emissao = db::toDate(v(6));
  c.vendedor = db::toText(v(7));
  c.comissao = db::toDouble(v(8));
  c.atrasados = db::toMoney(v(9));
  c.p1 = db::toDouble(v(10));
  c.fechado = db::toFlag(v(11));
  c.desconto = db::toMoney(v(13));
  c.p2 = db::toDouble(v(14));
  c.caixa = db::toFlag(v(15));
  c.codigo = db::toText(v(16));
  c.faturado = db::toFlag(v(17));
  c.descontoprincipal = db::toDouble(v(18));
  c.valor = db::toMoney(v(19));
  // Only a work header carries its loaded row in lido; for a saved one lido stays as constructed.
  if (!salvo) {
    rs.moveFirst();
    c.lido = db::loadedRow(rs);
  }
  return c;
}

QStringList postosdospedidos(const db::Connection& bnc5) {
  // One entry for each saved order, in no set order: a post with three orders appears three times.
  const db::RecordSet rs = bnc5.query(QStringLiteral("SELECT [NUMERO DO CLIENTE] FROM [DADOS PEDIDOS]"));
  QStringList postos;
  for (int r = 0; r < rs.count(); ++r) postos << db::toText(rs.valueAt(r, 0));
  return postos;
}

// One fixed order of the two turns keeps two stations from each holding the turn the other waits
// for. lancalinha and excluilinha take it before pedidofechado, so that the answer still holds,
// against stations taking the same turns, when they write.
void travapedido(const db::Connection& bnc5, const QString& codigo) {
  db::takeKeyTurn(bnc5, QStringLiteral("DADOS PEDIDOS1"), {codigo});
  db::takeKeyTurn(bnc5, QStringLiteral("DADOS PEDIDOS"), {codigo});
}

void iniciapedido(const db::Connection& bnc5, const QString& codigo) {
  db::Transaction tx(bnc5.database());
  travapedido(bnc5, codigo);
  // The stock goes back first because it is worked out from the lines that the DELETE then
  // removes. The header row of the order is left as it is.
  devolveestoque(bnc5, linhascomestoque(bnc5, QStringLiteral("[CODIGO DO PEDIDO] = ?"), {codigo}));
  bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ?"), {codigo});
  tx.commit();
}

// Opens no transaction and takes no turn, so the caller must have a transaction open: the row
// locks, and stock and DELETE succeeding together, depend on it.
void apagalinhassalvas(const db::Connection& bnc5, const QString& codigo) {
  const QString tabela = QStringLiteral("PRODUTOS DOS PEDIDOS");
  devolveestoque(bnc5, linhascomestoque(bnc5, QStringLiteral("[CODIGO DO PEDIDO] = ?"), {codigo}, tabela));
  bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS] WHERE [CODIGO DO PEDIDO] = ?"), {codigo});
}

bool pedidofechado(const db::Connection& bnc5, const QString& codigo) {
  // A work order is closed by its flag, a saved one by merely existing. A null flag does not equal
  // TRUE and so counts as open.
  return db::toInteger(bnc5.scalar(
             QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS1] WHERE CODIGO = ? AND [PEDIDO FECHADO] = TRUE"), {codigo})) >
             0 ||
         db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS] WHERE CODIGO = ?"), {codigo})) > 0;
}

std::vector<LinhaPedido> linhaspedido(const db::Connection& bnc5, const QString& codigo, bool salvo) {
  const QString tabela = salvo ? QStringLiteral("[PRODUTOS DOS PEDIDOS]") : QStringLiteral("[PRODUTOS DOS PEDIDOS1]");
  const db::RecordSet rs = bnc5.query(
      QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE [CODIGO DO PEDIDO] = ? ORDER BY [NUMERO ITEM]"),
      {codigo});
  std::vector<LinhaPedido> linhas;
  for (int r = 0; r < rs.count(); ++r) {
    // Read by position as in lecabecalho; column 16 is passed over.
    auto v = [&](int i) { return rs.valueAt(r, i); };
    LinhaPedido l;
    l.pedido = db::toText(v(0));
    l.produto = db::toText(v(1));
    l.descricao = db::toText(v(2));
    l.quantidade = db::toDouble(v(3));
    l.unitario = db::toMoney(v(4));
    l.tipo = db::toText(v(5));
    l.posto = db::toText(v(6));
    l.numero = db::toText(v(7));
    l.ano = db::toText(v(8));
    l.subtotal = db::toMoney(v(9));
    l.desconto = db::toDouble(v(10));
    l.item = int(db::toInteger(v(11)));
    l.comissao = db::toMoney(v(12));
    l.perccomissao = db::toDouble(v(13));
    l.vendedor = db::toText(v(14));
    l.original = db::toMoney(v(15));
    l.data = db::toDate(v(17));
    linhas.push_back(l);
  }
  return linhas;
}

double descontosobre(db::Money unitario, db::Money lista) {
  // Keeps the division off a list price of 0 and gives 0, not a negative discount, for a price
  // above the list. A price of 90 against 120 gives 25.
  if (unitario >= lista || lista <= db::Money()) return 0;
  return 100 - unitario.toDouble() * 100 / lista.toDouble();
}

db::Money subtotal(double quantidade, db::Money unitario) { return unitario * quantidade; }

// The discount comes off the list price while the unit price is not above it: 2 pieces at 80, list
// 100 and 10 percent give 180, not 144. At a unit price of 120 it comes off that price and gives
// 216. The result is empty for a negative discount, or for a discount of 0 on a unit price other
// than 0.
std::optional<db::Money> subtotalcomdesconto(double quantidade, db::Money unitario, db::Money lista, double desconto) {
  if (desconto > 0 && unitario <= lista) return subtotal(quantidade, lista - lista * (desconto / 100));
  if (desconto > 0) return subtotal(quantidade, unitario - unitario * (desconto / 100));
  if (desconto == 0 && unitario == db::Money()) return subtotal(quantidade, lista);
  return std::nullopt;
}

double percentualcomissao(db::Money unitario, db::Money lista, double principal, double extra) {
  // Below the list price the rates shrink with the price: 80 against 100 with rates 10 and 5 gives
  // 8 + 4 = 12 percent, where the full price gives 15. A list price of 0 takes the full rates and
  // so is never a divisor. An extra rate of 0 or less adds nothing.
  if (unitario < lista && lista > db::Money()) {
    const double u = unitario.toDouble(), l = lista.toDouble();
    double r = u * principal / l;
    if (extra > 0) r += u * extra / l;
    return r;
  }
  return principal + (extra > 0 ? extra : 0);
}

db::Money comissaolinha(db::Money subtotal, double percentual, double desconto, double limite) {
  // A discount equal to the limit still earns.
  return desconto > limite ? db::Money() : subtotal * (percentual / 100);
}

bool linhaexiste(const db::Connection& bnc5, const QString& pedido, const QString& produto, const QString& descricao) {
  // lancalinha finds the line to replace by the same three columns, so the two conditions must
  // change together.
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ? AND "
                                                  "[CODIGO DO PRODUTO] = ? AND DESCRICAO = ?"),
                                   {pedido, produto, descricao})) > 0;
}

std::optional<db::Money> totalpedido(const db::Connection& bnc5, const QString& codigo, int modo, double descontoprincipal) {
  if (modo != Novo) return std::nullopt;
  const db::Money s = db::toMoney(
      bnc5.scalar(QStringLiteral("SELECT SUM(SUBTOTAL) FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ?"), {codigo}));
  // A sum of 500 with a main discount of 5 percent gives 475.
  return s - s * (descontoprincipal / 100);
}

// No line, stock or header is written until the refusals are passed: rights, closed order, missing
// post, existing line. Then come the header if there is none, the line, the stock and last the
// total, in one transaction.
Postagem lancalinha(const db::Connection& bnc5, const Lancamento& l, const security::Direitos& direitos, const QDate& hoje) {
  if (!direitos.podegravar) return {ResultadoLancamento::SemDireito, {}};
  const QString pedido = codigopedido(l.posto, l.ano, l.numero);
  const QDate data = l.data.isValid() ? l.data : hoje;
  db::Transaction tx(bnc5.database());
  travapedido(bnc5, pedido);
  if (pedidofechado(bnc5, pedido)) return {ResultadoLancamento::PedidoFechado, {}};
  // The post taken: its deletion waits for this posting, or has ended.
  if (!db::missingNames(bnc5.database(), bnc5.catalog(), QStringLiteral("DADOS PEDIDOS1"), {{QStringLiteral("NUMERO DO CLIENTE"), l.posto}})
           .empty())
    return {ResultadoLancamento::SemPosto, {}};

  LinhaPedido linha = l.linha;
  // Without a salesman the commission, the salesman and the list price are
  // not written: a new line leaves them empty, a replaced one keeps them.
  const bool comvendedor = !l.vendedor.isEmpty();
  auto seVendedor = [comvendedor](const QVariant& v) { return comvendedor ? v : QVariant(); };
  // The line is found by product and description, not by item number; if several match, the one
  // with the lowest number is replaced. Columns 1 to 4 are laid out for movimentosdalinha and hold
  // the values from before the UPDATE, which the stock step needs.
  const db::RecordSet existente = bnc5.query(
      QStringLiteral("SELECT [NUMERO ITEM], QUANTIDADE, [TIPO DE MOVIMENTO], [CODIGO DO CLIENTE], VENDEDOR FROM "
                     "[PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ? AND [CODIGO DO PRODUTO] = ? AND DESCRICAO = ? "
                     "ORDER BY [NUMERO ITEM] FOR UPDATE"),
      {pedido, linha.produto, linha.descricao});
  const bool substitui = existente.count() > 0;
  // A line another station wrote since the form looked is not replaced unasked.
  if (substitui && !l.substitui) return {ResultadoLancamento::Existente, {}};
  // One list serves both statements, so its order must match the columns of each: the UPDATE adds
  // the order and item number behind it, the INSERT puts three values before it and the item
  // number after.
  const QVariantList valores{linha.quantidade,
                             linha.unitario.toDouble(),
                             linha.tipo.isEmpty() ? QVariant() : QVariant(linha.tipo),
                             l.posto,
                             l.numero,
                             l.ano,
                             linha.subtotal.toDouble(),
                             linha.desconto,
                             seVendedor(linha.comissao.toDouble()),
                             seVendedor(linha.perccomissao),
                             seVendedor(l.vendedor),
                             seVendedor(linha.original.toDouble()),
                             data};
  // The header first, as the line names it; its total follows the lines below.
  const auto gravacabecalho = [&](const db::Money& total) {
    const db::Params cab{data, l.posto, l.numero, l.ano, total.toDouble(), l.vendedor, pedido};
    // When the UPDATE touches no row, the INSERT follows with the same parameters, which works
    // because both name the columns in one order with CODIGO last. Setting [PEDIDO FECHADO] to
    // FALSE cannot reopen a closed order, as pedidofechado has already turned those away.
    if (bnc5.execute(
            QStringLiteral("UPDATE [DADOS PEDIDOS1] SET [DATADE EMISSAO] = ?, [NUMERO DO CLIENTE] = ?, NUMERO = ?, ANO = ?, "
                           "[VALOR DO PEDIDO] = ?, VENDEDOR = ?, [FORMA DE PAGAMENTO] = FALSE, [PEDIDO FECHADO] = FALSE, "
                           "PAGO = FALSE, CAIXA = FALSE, FATURADO = FALSE WHERE CODIGO = ?"),
            cab) == 0)
      bnc5.execute(
          QStringLiteral("INSERT INTO [DADOS PEDIDOS1] ([DATADE EMISSAO], [NUMERO DO CLIENTE], NUMERO, ANO, [VALOR DO PEDIDO], "
                         "VENDEDOR, CODIGO, [FORMA DE PAGAMENTO], [PEDIDO FECHADO], PAGO, CAIXA, FATURADO) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, FALSE, FALSE, FALSE, FALSE, FALSE)"),
          cab);
  };
  if (!db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS1] WHERE CODIGO = ?"), {pedido})))
    gravacabecalho(db::Money());
  if (substitui) {
    QVariantList p = valores;
    p << pedido << existente.valueAt(0, 0);
    // An empty movement type keeps the line's own.
    bnc5.execute(
        QStringLiteral(
            "UPDATE [PRODUTOS DOS PEDIDOS1] SET QUANTIDADE = ?, [VALOR UNITARIO] = ?, "
            "[TIPO DE MOVIMENTO] = COALESCE(?, [TIPO DE MOVIMENTO]), [CODIGO DO CLIENTE] = ?, NUMERO = ?, ANO = ?, "
            "SUBTOTAL = ?, DESCONTO = ?, COMISSAO = COALESCE(?, COMISSAO), [PERC COMISSAO] = COALESCE(?, [PERC COMISSAO]), "
            "VENDEDOR = COALESCE(?, VENDEDOR), [VALOR ORIGINAL] = COALESCE(?, [VALOR ORIGINAL]), PAGO = FALSE, data = ? WHERE "
            "[CODIGO DO PEDIDO] = ? AND [NUMERO ITEM] = ?"),
        p);
  } else {
    // The numbering runs within the order, so two orders can share an item number and a line is
    // named only by both keys.
    const qint64 item = db::next_number(bnc5, QStringLiteral("PRODUTOS DOS PEDIDOS1"), QStringLiteral("NUMERO ITEM"),
                                        {QStringLiteral(" AND [CODIGO DO PEDIDO] = ?"), {pedido}});
    QVariantList p{pedido, linha.produto, linha.descricao};
    p << valores << item;
    bnc5.execute(
        QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS1] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], DESCRICAO, QUANTIDADE, "
                       "[VALOR UNITARIO], [TIPO DE MOVIMENTO], [CODIGO DO CLIENTE], NUMERO, ANO, SUBTOTAL, DESCONTO, COMISSAO, "
                       "[PERC COMISSAO], VENDEDOR, [VALOR ORIGINAL], data, [NUMERO ITEM], PAGO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE)"),
        p);
  }

  // The stock follows the line as it now stands; a replaced line moves
  // only the difference from what it moved before, holder by holder.
  std::vector<Movimento> movimentos;
  if (substitui) {
    // Type and salesman follow the COALESCE of the UPDATE: where the posting leaves them empty,
    // the stock must move by what the row kept.
    const QString tipo = linha.tipo.isEmpty() ? db::toText(existente.valueAt(0, 2)) : linha.tipo;
    const QString vendedor = comvendedor ? l.vendedor : db::toText(existente.valueAt(0, 4));
    // A consignment raised from 5 to 8 starts with -5 for the post and +5 for the salesman, then
    // merges to +3 and -3. With another salesman, the old one gets his 5 back and the new one
    // gives 8.
    for (const Movimento& m : movimentosdalinha(existente)) movimentos.push_back({m.titular, -m.delta});
    for (const Movimento& m : movimentosdalinha(tipo, linha.quantidade, l.posto, vendedor)) {
      const auto mesmo =
          std::find_if(movimentos.begin(), movimentos.end(), [&](const Movimento& n) { return n.titular == m.titular; });
      if (mesmo == movimentos.end())
        movimentos.push_back(m);
      else
        mesmo->delta += m.delta;
    }
    // A line posted again unchanged must not touch the stock, as moveestoque would overwrite
    // [ESTOQUE ANTERIOR] with the current quantity.
    std::erase_if(movimentos, [](const Movimento& m) { return m.delta == 0; });
  } else {
    movimentos = movimentosdalinha(linha.tipo, linha.quantidade, l.posto, l.vendedor);
  }
  for (const Movimento& m : movimentos) moveestoque(bnc5, m.titular, linha.produto, m.delta, true, true);

  // Summed after the line was written, in the same transaction, so that the sum includes it.
  const db::Money total = totalpedido(bnc5, pedido, l.modo, l.descontoprincipal).value_or(db::Money());
  gravacabecalho(total);
  tx.commit();
  return {ResultadoLancamento::Lancado, total};
}

ResultadoExclusao excluilinha(const db::Connection& bnc5, const QString& pedido, int item, const security::Direitos& direitos) {
  if (!direitos.podeexcluir) return ResultadoExclusao::SemDireito;
  db::Transaction tx(bnc5.database());
  travapedido(bnc5, pedido);
  if (pedidofechado(bnc5, pedido)) return ResultadoExclusao::PedidoFechado;
  const db::RecordSet rs =
      linhascomestoque(bnc5, QStringLiteral("[CODIGO DO PEDIDO] = ? AND [NUMERO ITEM] = ?"), {pedido, item});
  // A line already gone counts as deleted, so a second request for the same item succeeds without
  // moving the stock again.
  if (rs.count() == 0) return ResultadoExclusao::Excluida;
  devolveestoque(bnc5, rs);
  bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ? AND [NUMERO ITEM] = ?"),
               {pedido, item});
  tx.commit();
  return ResultadoExclusao::Excluida;
}

std::optional<Estoque> estoque(const db::Connection& bnc5, const QString& titular, const QString& produto) {
  const db::RecordSet rs = bnc5.query(QStringLiteral("SELECT QUANTIDADE, [ESTOQUE ANTERIOR] FROM [PRODUTOS DOS POSTOS] "
                                                     "WHERE [CODIGO DO CLIENTE] = ? AND [CODIGO DO PRODUTO] = ?"),
                                      {titular, produto});
  if (rs.count() == 0) return std::nullopt;
  // The values are passed on as read, so a null quantity stays apart from 0; no value at all means
  // there is no stock row.
  return Estoque{rs.valueAt(0, 0), rs.valueAt(0, 1)};
}

}  // namespace secondline
