#include "sales/commission_payment_record.h"

#include "finance/cash_book_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"

namespace sales {

QString codigomovimento(const QString& vendedor, const QDateTime& agora) {
  return vendedor + agora.toString(QStringLiteral("ddMMyyyyHH"));
}

void marcapagas(const db::Connection& bnc, const BaixaComissao& b) {
  const QDateTime de(b.inicio, QTime(0, 0));
  const QDateTime antes(b.fim.addDays(1), QTime(0, 0));
  const QDateTime dia(b.agora.date(), QTime(0, 0));
  if (b.porparcela) {
    bnc.execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE PAGO = FALSE AND "
                               "[DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ? AND COMISSIONADO = ?"),
                {dia, de, antes, b.vendedor});
    bnc.execute(QStringLiteral("UPDATE [contas a receber] SET comissaopaga = TRUE WHERE [DATA DO PAGAMENTO] >= ? AND "
                               "[DATA DO PAGAMENTO] < ? AND [CODIGO DO VENDEDOR] = ? AND "
                               "(comissaopaga IS NULL OR comissaopaga = FALSE)"),
                {de, antes, b.vendedor});
  } else {
    bnc.execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE "
                               "[DATA DA NOTA] >= ? AND [DATA DA NOTA] < ? AND COMISSIONADO = ?"),
                {dia, de, antes, b.vendedor});
    bnc.execute(QStringLiteral("UPDATE [contas a receber] SET comissaopaga = TRUE WHERE [DATA EMISSAO] >= ? AND "
                               "[DATA EMISSAO] < ? AND [CODIGO DO VENDEDOR] = ?"),
                {de, antes, b.vendedor});
  }
}

ResultadoBaixa baixapornotas(const db::Connection& bnc, const db::Connection& bnc1, const BaixaComissao& b, QString& aviso) {
  db::Transaction t(bnc.database());
  // The entries and instalments are taken before the register, as every
  // road that settles a title takes them, so a write-off and a settlement
  // of one of the salesman's titles never wait on each other crosswise; a
  // posting that fails takes the marks back with it.
  marcapagas(bnc, b);
  const finance::RetornoCaixa r = finance::lancacaixa(
      bnc, bnc1, b.legenda, QString(), b.caixa, b.saldoempresa, QStringLiteral("Comissões de Venda baixadas por : ") + b.usuario,
      0, QString(), codigomovimento(b.vendedor, b.agora), b.centro, b.historico, b.valor, QStringLiteral("S"),
      QStringLiteral("Baixa de Comissão no Caixa"), b.agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  aviso = r.aviso;
  // Commissions whose cash the book did not take (no open register, a
  // negative amount, a failure) stay owed: nothing is marked.
  if (!finance::lancamentocumprido(r)) return ResultadoBaixa::Falhou;
  t.commit();
  return ResultadoBaixa::Pronto;
}

void baixaorcamentos(const db::Connection& bnc7) {
  bnc7.execute(QStringLiteral(
      "UPDATE [XPRODUTOS ORC AVULSO] SET [COMISSAO PAGA] = TRUE WHERE ([COMISSAO PAGA] IS NULL OR "
      "[COMISSAO PAGA] = FALSE) AND EXISTS (SELECT 1 FROM mestre1.[MOVIMENTOS VENDAS] m WHERE "
      "m.QUANTIDADE = [XPRODUTOS ORC AVULSO].QUANTIDADE AND m.[CODIGO DO PRODUTO] = [XPRODUTOS ORC AVULSO].SERVICO "
      "AND m.[CODIGO PEDIDO] = [XPRODUTOS ORC AVULSO].ORCAMENTO)"));
}

}  // namespace sales
