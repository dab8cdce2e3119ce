#include "sales/commission_payment_record.h"

#include "finance/cash_book_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/commission_separation_record.h"
#include "sales/commission_steps.h"

namespace sales {

const QString OrigemDaBaixa = QStringLiteral("Baixa de Comissão no Caixa");
const QString OrigemComissoesDeVenda = QStringLiteral("Comissões de Venda");
const QString OrigemPedidos = QStringLiteral("Pedidos");
const QString NadaAPagar = QStringLiteral("Não há comissões a pagar neste período: nada foi baixado nem lançado no caixa.");

qint64 sacapagamento(const db::Connection& bnc) {
  return db::next_number(bnc, QStringLiteral("PAGAMENTOS DE COMISSOES"), QStringLiteral("NUMERO"));
}

void registrapagamento(const db::Connection& bnc, const PagamentoComissao& p, const QString& vendedor, const QDateTime& agora,
                       const QString& origem, const QString& movimento) {
  // The payment's identity is its number, drawn for it: one without is no payment.
  if (p.numero <= 0)
    throw db::DbError(db::err::CommandError, QStringLiteral("pagamento de comissões sem o número sacado para ele"));
  bnc.execute(QStringLiteral("INSERT INTO [PAGAMENTOS DE COMISSOES] (cnpj, NUMERO, COMISSIONADO, DATA, VALOR, ORIGEM, "
                             "[CODIGO DO MOVIMENTO]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {comissao::empresadaentrada(), p.numero, vendedor, agora, QVariant::fromValue(p.valor), origem,
               movimento.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(movimento)});
}

QString codigomovimento(const QString& vendedor, const QDateTime& agora) {
  return vendedor + agora.toString(QStringLiteral("ddMMyyyyHH"));
}

QString codigodopagamento(const QString& codigo, qint64 numero) { return codigo + u'/' + QString::number(numero); }

PagamentoComissao marcapagas(const db::Connection& bnc, const BaixaComissao& b) {
  const QDateTime de(b.inicio, QTime(0, 0));
  const QDateTime antes(b.fim.addDays(1), QTime(0, 0));
  const QDateTime dia(b.agora.date(), QTime(0, 0));
  const db::SqlCondition contas = comissao::filtrodasnotas(), entradas = comissao::filtrodasentradas();
  // The instalments and the entries of the period not yet paid, by the
  // client's payment date per instalment, by the note's issue date per note.
  const QString titulos =
      (b.porparcela ? QStringLiteral("[DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?")
                    : QStringLiteral("[DATA EMISSAO] >= ? AND [DATA EMISSAO] < ?")) +
      QStringLiteral(" AND [CODIGO DO VENDEDOR] = ? AND (comissaopaga IS NULL OR comissaopaga = FALSE)") + contas.sql;
  const QString linhas = (b.porparcela ? QStringLiteral("[DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?")
                                       : QStringLiteral("[DATA DA NOTA] >= ? AND [DATA DA NOTA] < ?")) +
                         QStringLiteral(" AND COMISSIONADO = ? AND PAGO = FALSE") + entradas.sql;
  const db::Params pt = db::Params{de, antes, b.vendedor} + contas.params;
  const db::Params pl = db::Params{de, antes, b.vendedor} + entradas.params;

  // Taken in the order of their keys, and written by those keys alone: a
  // row another station adds meanwhile is no row of this payment.
  const auto trava = [&](const QString& tabela, const QString& onde, const db::Params& params) {
    const db::RecordSet rs =
        bnc.query(QStringLiteral("SELECT id FROM %1 WHERE ").arg(tabela) + onde + QStringLiteral(" ORDER BY id FOR UPDATE"), params);
    db::Params ids;
    for (int i = 0; i < rs.count(); ++i) ids << rs.valueAt(i, 0);
    return ids;
  };
  const auto marca = [&](const QString& sql, const db::Params& antes, const db::Params& ids) {
    qint64 n = 0;
    for (qsizetype i = 0; i < ids.size(); i += 500) {
      const db::Params bloco = ids.mid(i, 500);
      n += bnc.execute(sql.arg(db::placeholders(bloco.size())), antes + bloco);
    }
    return n;
  };
  const db::Params contasdele = trava(QStringLiteral("[contas a receber]"), titulos, pt);
  // An entry of a note that earns nothing (cancelled, withheld) is owed
  // nothing, whichever road wrote it: it goes, unpaid.
  apaganaoganham(bnc, linhas, pl);
  const db::Params linhasdele = trava(QStringLiteral("[COMISSOES DE VENDA]"), linhas, pl);
  if (linhasdele.isEmpty()) return {};
  PagamentoComissao p;
  p.numero = sacapagamento(bnc);
  p.linhas = marca(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ?, pagamento = ? "
                                  "WHERE PAGO = FALSE AND id IN (%1)"),
                   {dia, p.numero}, linhasdele);
  if (p.vazio()) return {};
  marca(QStringLiteral("UPDATE [contas a receber] SET comissaopaga = TRUE WHERE (comissaopaga IS NULL OR comissaopaga = FALSE) "
                       "AND id IN (%1)"),
        {}, contasdele);
  p.valor = db::toMoney(bnc.scalar(QStringLiteral("SELECT SUM(TOTAL) FROM [COMISSOES DE VENDA] WHERE pagamento = ?") + entradas.sql,
                                   db::Params{p.numero} + entradas.params));
  return p;
}

ResultadoBaixa baixapornotas(const db::Connection& bnc, const db::Connection& bnc1, const BaixaComissao& b, QString& aviso) {
  db::Transaction t(bnc.database());
  // The entries and instalments are taken before the register, as every
  // road that settles a title takes them, so a write-off and a settlement
  // of one of the salesman's titles never wait on each other crosswise; a
  // posting the book does not write takes the marks back with it.
  const PagamentoComissao p = marcapagas(bnc, b);
  if (p.vazio()) return ResultadoBaixa::Nada;
  const QString codigo = codigodopagamento(codigomovimento(b.vendedor, b.agora), p.numero);
  const finance::RetornoCaixa r = finance::lancacaixa(
      bnc, bnc1, b.legenda, finance::identidadedoevento(finance::FonteEvento::Comissao, QString::number(p.numero)), b.caixa,
      b.saldoempresa, QStringLiteral("Comissões de Venda baixadas por : ") + b.usuario, 0, QString(), codigo, b.centro,
      b.historico, p.valor, QStringLiteral("S"), OrigemDaBaixa, b.agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  aviso = r.aviso;
  // Commissions whose cash the book did not write (no open register, a
  // zero or negative sum, a failure) stay owed: nothing is marked.
  if (r.lancamento != finance::Lancamento::Lancado) return ResultadoBaixa::Falhou;
  registrapagamento(bnc, p, b.vendedor, b.agora, OrigemComissoesDeVenda, codigo);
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
