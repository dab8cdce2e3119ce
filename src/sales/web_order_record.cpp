#include "sales/web_order_record.h"

#include <QDateTime>

#include "common/fixed_fields.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/quote_items_record.h"

namespace sales {
namespace {

QVariant dinheiro(const QVariant& v) { return db::isNull(v) ? QVariant() : QVariant::fromValue(db::toMoney(v)); }

}  // namespace

double descontodoitem(double precobase, double precounitario) {
  if (precobase <= 0) return 0;
  return 100 - precounitario * 100 / precobase;
}

PedidoBaixado baixapedidoweb(const db::Connection& central, const db::Connection& bnc7, const PedidoWeb& p) {
  const QString empresa = common::formatacamponumero(p.empresa, 0);
  PedidoBaixado r;
  const db::RecordSet pedido = central.query(
      QStringLiteral("SELECT _id, data, Condicao, Observacao, TotalLiquido, desconto FROM quilmar1.pedidostrelvix "
                     "WHERE empresa = ? AND UPPER(nome) = UPPER(?) AND Feito = FALSE LIMIT 1"),
      {empresa, p.nomecliente});
  if (pedido.count() == 0) return r;
  const QVariant id = pedido.value(0);
  const QString pedidonumero = QStringLiteral("Pedido Web-") + db::toText(id);
  // The claim: only one station turns the order from open to done. It is
  // held uncommitted until the quote is committed here, so a station that
  // fails or dies before leaves the order open, and another station waits
  // for it and then finds the order done.
  db::Transaction marca(central.database());
  if (central.execute(QStringLiteral("UPDATE quilmar1.pedidostrelvix SET Feito = TRUE WHERE empresa = ? AND _id = ? AND "
                                     "Feito = FALSE"),
                      {empresa, id}) == 0) {
    r.resultado = ResultadoPedidoWeb::JaProcessado;
    return r;
  }
  db::RecordSet itens = central.query(
      QStringLiteral("SELECT Produto, Descricao, PrecoBase, PrecoUnitario, Quantidade, Total FROM "
                     "quilmar1.intesdospedidostrelvix WHERE empresa = ? AND pedido_id = ?"),
      {empresa, db::toText(id)});
  db::Transaction tx(bnc7.database());
  // A quote of this order committed by a run whose mark was then lost: the
  // order is only marked now.
  if (bnc7.query(QStringLiteral("SELECT 1 FROM [DADOS ORC AVULSOS] WHERE [PEDIDO NUMERO] = ? LIMIT 1"), {pedidonumero}).count() >
      0) {
    tx.rollback();
    marca.commit();
    r.resultado = ResultadoPedidoWeb::JaProcessado;
    return r;
  }
  // A new quote takes its number here, the next free one when a document
  // took the screen's since it was proposed; the order then stays open.
  QString orcamento = p.orcamento, numero;
  if (p.novo && !tomanumero(bnc7, bnc7.owner().get(common::chave::BNC), orcamento, numero, p.ordemvista, r.numero.tomadopor)) {
    r.resultado = ResultadoPedidoWeb::SemNumero;
    return r;
  }
  r.numero.orcamento = orcamento;
  // The header's turn, which the quote's other writers take.
  travaorcamento(bnc7, orcamento);
  bnc7.execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento});
  bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], padrao, CONDICOES, VALIDADE, "
                              "[PRAZO ENTREGA], [OBSERVA CORPO], DESCONTO, [DATADE EMISSAO], TRANSFERIDO, VENDEDOR, ORCAMENTO, "
                              "[PEDIDO NUMERO], [Total do Orçamento], formato, USUARIO, [data ultima alteracao], "
                              "[valor desconto]) VALUES (?, TRUE, ?, '', '', ?, 0, ?, FALSE, ?, ?, ?, ?, 0, ?, NOW(), ?)"),
               {p.cliente, pedido.value(2), pedido.value(3), pedido.value(1), p.vendedor, orcamento, pedidonumero,
                dinheiro(pedido.value(4)), p.usuario, dinheiro(pedido.value(5))});
  for (; !itens.eof(); itens.moveNext()) {
    const QString produto = itens[0].text();
    bnc7.execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                                "QUANTIDADE, NOVO, SUBTOTAL, ORIGINAL, [PAGA COMISSAO], ORCAMENTO, desconto) VALUES "
                                "(?, ?, ?, ?, ?, ?, ?, ?, TRUE, ?, ?)"),
                 {produto.toUpper(), p.cliente, itens[1].text().toUpper(), dinheiro(itens.value(3)), itens.value(4),
                  produto.startsWith(QLatin1Char('1')) ? QStringLiteral("C") : QStringLiteral("B"), dinheiro(itens.value(5)),
                  dinheiro(itens.value(2)), orcamento, descontodoitem(itens[2].toDouble(), itens[3].toDouble())});
  }
  tx.commit();
  marca.commit();
  r.resultado = ResultadoPedidoWeb::Baixado;
  return r;
}

}  // namespace sales
