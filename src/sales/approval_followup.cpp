/*
 * Records a client's approval of a quote by writing a marketing note, an audit event and an entry
 * in the log of quotes sent. registraaprovacao opens the transaction, takes the quote's turn
 * through travaenviado and only then counts existing rows, since each count decides between INSERT
 * and UPDATE. The dates are worked out once, ahead of the writes, so note and log share the same
 * call-back day. Nothing is caught here: an exception passes to the caller before the commit is
 * reached.
 */
#include "sales/approval_followup.h"

#include <QDateTime>
#include <optional>

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "registers/marketing_contact_record.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace sales {

// The turn is keyed by the quote's code, so approvals of different quotes do not wait for each
// other. Call it with a transaction already open, as its hold lasts until that transaction ends.
void travaenviado(const db::Connection& bnc7, const QString& orcamento) {
  db::takeKeyTurn(bnc7, QStringLiteral("ORCAMENTOS ENVIADOS"), {orcamento});
}

void registraaprovacao(const db::Connection& bnc, const db::Connection& bnc7, const AprovacaoOrcamento& a) {
  db::Transaction tx(bnc.database());
  // From the counts to the commit, one station at a time per quote.
  travaenviado(bnc7, a.orcamento);
  const QString usuario = security::usuario().usuariologado;
  const QDate hoje = ui::clock().today();

  // An approval typed as 15/03/2024 gives that day to the note, and with 7 call-back days retorno
  // becomes 22/03/2024. Text that is no date leaves aprovada empty: contato then takes the
  // server's clock, while retorno counts from the workstation's day.
  const std::optional<QDateTime> aprovada = common::readDayMonthYear(a.dataaprovacao);
  const QDateTime agora = db::toDateTime(bnc.scalar(QStringLiteral("SELECT NOW()")));
  const QDateTime contato = aprovada ? *aprovada : agora;
  // The note keeps the day only (its column holds dates).
  const QDate contatadoem = contato.date();
  const QDate retorno = (aprovada ? aprovada->date() : hoje).addDays(registers::diasderetorno());

  // Today's note of this client that names the quote.
  const QString onde = QStringLiteral(
      " WHERE CODIGO = ? AND CHARINDEX(?, OBS) > 0 AND [CONTATADO EM] IS NOT NULL "
      "AND [CONTATADO EM] = ?");
  // The order follows the three question marks of onde: client, quote, day. The same list serves
  // the count and the UPDATE.
  const db::Params chave{a.codigocliente, a.orcamento, hoje};
  const QString obs = QStringLiteral("Aprovação do Orçamento.: ") + a.orcamento;
  // Both branches bind the same seven values in the same column order; the UPDATE adds chave after
  // them for its WHERE. A column added to one statement must be added to the other at the same
  // place.
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTATOS MARKETING]") + onde, chave)) == 0)
    bnc.execute(QStringLiteral("INSERT INTO [CONTATOS MARKETING] (OBS, CODIGO, CLIENTE, [CONTATADO EM], POR, "
                               "[VOLTAR A LIGAR EM], [PESSOA DE CONTATO]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {obs, a.codigocliente, a.cliente, contatadoem, usuario, retorno, a.contato});
  else
    bnc.execute(QStringLiteral("UPDATE [CONTATOS MARKETING] SET OBS = ?, CODIGO = ?, CLIENTE = ?, [CONTATADO EM] = ?, "
                               "POR = ?, [VOLTAR A LIGAR EM] = ?, [PESSOA DE CONTATO] = ?") +
                    onde,
                db::Params{obs, a.codigocliente, a.cliente, contatadoem, usuario, retorno, a.contato} + chave);

  security::gravaevento(usuario, QStringLiteral("Salvou Informações para Telemarketing do Orçamento ") + a.orcamento,
                        QStringLiteral("Emissão orçamento"), QStringLiteral("false"));

  // Ten values shared by the two log statements below, in the order of their columns. The quote's
  // code is appended as the eleventh: it fills CODIGO in the INSERT and the WHERE in the UPDATE.
  // DATA is not bound, as the server supplies NOW().
  const db::Params valores{a.codigocliente, a.cliente,      QVariant::fromValue(a.total), a.vendedor,
                           retorno,         a.telefone,     QStringLiteral("S"),          a.contato,
                           contato,         a.dataaprovacao};
  // This count can be relied on for the choice of branch because the quote's turn has been held
  // since the start of the transaction.
  if (db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {a.orcamento})) ==
      0)
    bnc7.execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] ([CODIGO CLIENTE], CLIENTE, [VALOR TOTAL], VENDEDOR, "
                                "[PREVISÃO DE FECHAMENTO], TELEFONE, aprovado, [APROVADOR POR], [DATA DA APROVACAO], "
                                "[prazo entrega], CODIGO, DATA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NOW())"),
                 valores + db::Params{a.orcamento});
  else
    bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [CODIGO CLIENTE] = ?, CLIENTE = ?, [VALOR TOTAL] = ?, "
                                "VENDEDOR = ?, [PREVISÃO DE FECHAMENTO] = ?, TELEFONE = ?, aprovado = ?, "
                                "[APROVADOR POR] = ?, [DATA DA APROVACAO] = ?, [prazo entrega] = ?, DATA = NOW() "
                                "WHERE CODIGO = ?"),
                 valores + db::Params{a.orcamento});
  tx.commit();
}

}  // namespace sales
