/*
 * Records a quote's approval and builds the work order that goes with it. gravaaprovacaoinicial
 * drives the work in numbered steps inside one transaction: it updates the quote's rows, finds or
 * inserts the order, then rebuilds the order's lines. For those lines it passes each quote line to
 * itemdaordem, which decides from the code alone or asks servicodaordem for the price list row.
 * valoresematraso and teveaprovacaofinal just read, and the recording does not consult them
 * itself.
 */
#include "sales/initial_approval_record.h"

#include <QDateTime>

#include "common/issuing_company.h"
#include "core/step_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/register_values.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace sales {

// The limit is the server's clock less one day, time of day included. At 10:00 on the 15th it is
// 10:00 on the 14th, so a title dated the 14th at midnight counts and one dated the 15th does not.
QVariant valoresematraso(const db::Connection& bnc, const QString& cliente) {
  const QDateTime limite = db::toDateTime(bnc.scalar(QStringLiteral("SELECT NOW()"))).addDays(-1);
  // The client's overdue titles of the company in hand.
  const db::SqlCondition f = common::empresa().filtrovarias();
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT COUNT(CODIGO), SUM([VALOR DESTA PARCELA]) FROM [CONTAS A RECEBER] "
                                                    "WHERE [CODIGO CLIENTE] = ? AND [DATA VENCIMENTO] < ? AND pago = ?") +
                                         f.sql,
                                     db::Params{cliente, limite, false} + f.params);
  // An aggregate without GROUP BY gives one row even when no title matches; the null then comes
  // from SUM, in the second column.
  return rs.count() == 0 ? QVariant() : rs[1].variant();
}

// The first row by CODIGO decides; a quote with no log row counts as not approved.
bool teveaprovacaofinal(const db::Connection& bnc7, const QString& orcamento) {
  const db::RecordSet rs = bnc7.query(
      QStringLiteral("SELECT [APROVAÇÃO FINAL] FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ? ORDER BY CODIGO"), {orcamento});
  return rs.count() > 0 && rs[0].toBool();
}

std::optional<ServicoDaOrdem> servicodaordem(const db::Connection& bnc, const QString& servico) {
  const QString chave = servico.left(5);
  db::RecordSet rs;
  registers::abreservico(rs, bnc, chave);
  // A service's own code wins; the related product is tried when the first read finds nothing,
  // with the same key.
  if (rs.count() == 0)
    rs = bnc.query(QStringLiteral("SELECT CODIGO, CAPACIDADE, UNIDADE, TIPO FROM SERVICOS WHERE RELACIONADO = ? ORDER BY CODIGO "
                                  "LIMIT 1"),
                   {chave});
  if (rs.count() == 0) return std::nullopt;
  // Whichever read answered, its row must carry these four columns under these names.
  return ServicoDaOrdem{rs["CODIGO"].text(), rs["CAPACIDADE"].variant(), rs["UNIDADE"].text(), rs["TIPO"].variant()};
}

std::optional<ItemOrdem> itemdaordem(const db::Connection& bnc, const QString& servico) {
  const QChar primeiro = servico.isEmpty() ? QChar() : servico.at(0);
  // The length matters for "L" codes: "L123" is taken over as it stands, while "L1234" falls to
  // the next test and gives no line. A code beginning with "6" passes at any length. An empty code
  // has a null first character and goes on to the lookup.
  if (primeiro == u'6' || (primeiro == u'L' && servico.size() <= 4)) return ItemOrdem{servico, QString(), QString(), true};
  if (primeiro == u'L') return std::nullopt;
  const std::optional<ServicoDaOrdem> s = servicodaordem(bnc, servico);
  if (!s) return std::nullopt;
  // The third member, which ends up in ITENS.TIPO, is filled from the service's UNIDADE.
  return ItemOrdem{s->codigo, db::toText(s->capacidade), s->unidade, false};
}

bool gravaaprovacaoinicial(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc7,
                           const AprovacaoInicial& a) {
  db::Transaction tx(bnc7.database());
  const QString& numero = a.aprovacao.orcamento;
  // The order's turn, to the commit, before the quote's (as a save of the
  // quote takes them): a second approval of the quote finds the order and
  // its lines written once.
  registers::travaordem(bnc4, numero);
  // Leaving here skips the commit, so nothing of the transaction stays.
  if (registers::existetopico(bnc7, numero)) return false;
  // Set by step 3 and read by steps 6 and 8, so it lives outside the lambdas and step 3 has to run
  // first.
  QDate aprovada;
  core::runStep(3, [&] {
    registraaprovacao(bnc, bnc7, a.aprovacao);
    aprovada = db::dateFromText(a.aprovacao.dataaprovacao);
  });
  core::runStep(5, [&] {
    bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [data ultima alteracao] = NOW(), [PEDIDO NUMERO] = ?, "
                                "transportadora = ?, contato = ? WHERE ORCAMENTO = ?"),
                 {a.pedido, a.transportadora.left(5), a.aprovacao.contato, numero});
  });
  core::runStep(6, [&] {
    bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [DATA DA APROVACAO] = ?, aprovado = ? WHERE CODIGO = ?"),
                 {aprovada, QStringLiteral("S"), numero});
  });
  bool temordem = false;
  // An order counts as present while its producao p1 is false; when none is found, step 8 inserts
  // one with that flag false.
  core::runStep(7, [&] {
    temordem =
        db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [producao p1] = ? AND [NUMERO RETIRADA] = ?"),
                                  {false, numero})) > 0;
  });
  core::runStep(8, [&] {
    // Both statements share this list, so its order is fixed: the number comes last, as the
    // UPDATE's WHERE value and as the INSERT's fifth column. The INSERT appends its flag after it.
    const db::Params valores{a.aprovacao.codigocliente, a.aprovacao.contato, aprovada, a.aprovacao.cliente, numero};
    if (temordem)
      bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA EMISSAO] = NOW(), [CODIGO CLIENTE] = ?, [APROVADO POR] = ?, "
                                  "[DATA APROVACAO] = ?, [NOME DO CLIENTE] = ? WHERE [NUMERO RETIRADA] = ?"),
                   valores);
    else
      bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([CODIGO CLIENTE], [APROVADO POR], [DATA APROVACAO], [NOME DO CLIENTE], "
                                  "[NUMERO RETIRADA], [DATA EMISSAO], [producao p1]) VALUES (?, ?, ?, ?, ?, NOW(), ?)"),
                   valores + db::Params{false});
  });
  // The old lines go before the new ones are written, so approving a quote again does not double
  // them.
  core::runStep(9, [&] { bnc4.execute(QStringLiteral("DELETE FROM ITENS WHERE [NUMERO RETIRADA] = ?"), {numero}); });
  core::runStep(10, [&] {
    for (const LinhaAprovada& l : a.linhas) {
      const std::optional<ItemOrdem> item = itemdaordem(bnc, l.servico);
      // A quote line that gives no equipment line is passed over without stopping the approval.
      if (!item) continue;
      bnc4.execute(QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA], [CODIGO CLIENTE], [CODIGO EXTINTOR], DESCRICAO, "
                                  "RETIRADO, CAPACIDADE, TIPO, os) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {numero, l.cliente, item->codigo, l.descricao, l.quantidade, item->capacidade, item->tipo, item->os});
    }
  });
  core::runStep(11, [&] {
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Lançou Aprovação Inicial do Orçamento : ") + a.aprovacao.orcamento, a.legenda,
                          QStringLiteral("false"));
  });
  tx.commit();
  return true;
}

}  // namespace sales
