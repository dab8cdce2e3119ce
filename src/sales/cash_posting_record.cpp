/*
 * Posts a quote's value to the cash book and marks its sent-log rows as received, with the checks
 * and lookups that go around the posting. conferecaixa names the first thing wrong on the panel
 * and mensagemcaixa turns that into the text to show. lancaorcamento works inside a transaction on
 * bnc7: it takes the quote's turn, asks finalidadeenviado whether the quote is still open, posts,
 * marks and commits, in that order. The lookups return nothing when no row matches.
 */
#include "sales/cash_posting_record.h"

#include "common/dates.h"
#include "finance/cash_book_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/approval_followup.h"

namespace sales {

std::optional<QString> finalidadeenviado(const db::Connection& bnc7, const QString& orcamento) {
  const db::RecordSet rs = bnc7.query(QStringLiteral("SELECT finalidade FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ? AND "
                                                     "finalidade IS NOT NULL ORDER BY CODIGO LIMIT 1"),
                                      {orcamento});
  // No row means that the quote has no sent-log row or that finalidade is null in all of them;
  // lancaorcamento takes both as a quote still open.
  if (rs.count() == 0) return std::nullopt;
  return db::toText(rs.valueAt(0, 0));
}

RecusaCaixa conferecaixa(bool saldoempresa, bool saldobanco, const QString& data, const QString& caixa, const QString& custo) {
  // One balance is enough to pass.
  if (!saldoempresa && !saldobanco) return RecusaCaixa::Saldo;
  const auto dia = common::readDayMonthYear(data);
  // The empty text is tested apart from the parsed date, so a blank box is refused whatever the
  // reader makes of it.
  if (data.trimmed().isEmpty() || !dia || !dia->isValid()) return RecusaCaixa::Data;
  if (caixa.isEmpty()) return RecusaCaixa::Caixa;
  if (custo.isEmpty()) return RecusaCaixa::Custo;
  return RecusaCaixa::Nenhuma;
}

QString mensagemcaixa(RecusaCaixa recusa) {
  switch (recusa) {
    case RecusaCaixa::Saldo:
      return QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!");
    case RecusaCaixa::Data:
      return QStringLiteral("Entre uma Data Válida!!");
    case RecusaCaixa::Caixa:
      return QStringLiteral("Selecione um Caixa por Favor!");
    case RecusaCaixa::Custo:
      return QStringLiteral("Selecione um Centro de Custo!");
    case RecusaCaixa::Nenhuma:
      break;
  }
  return {};
}

std::optional<QString> descricaocusto(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT [HISTÓRICO] FROM [SECCAO DE CUSTO] WHERE CODIGO = ? LIMIT 1"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  const QVariant v = rs.valueAt(0, 0);
  // A null description becomes an empty text, which leaves nullopt to mean an unknown code and
  // nothing else.
  return db::isNull(v) ? QString() : db::toText(v);
}

ResultadoCaixa lancaorcamento(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bnc7,
                              const LancamentoOrcamento& l, QString& aviso) {
  aviso.clear();
  // An unreadable date is not refused here: it gives an invalid QDate and an empty data text.
  // conferecaixa is the check that stops such a date, so it belongs before this call.
  const QDate dia = common::readDayMonthYear(l.data).value_or(QDateTime()).date();
  const QString data = dia.toString(QStringLiteral("dd/MM/yyyy"));
  db::Transaction tr(bnc7.database());
  // The turn of the quote's log entry, which its approvals take too: a
  // final approval and this posting never both find the quote open.
  travaenviado(bnc7, l.orcamento);
  // Asked only once the turn is held; asked earlier, two stations could both find the quote open
  // and both post it.
  if (finalidadeenviado(bnc7, l.orcamento)) return ResultadoCaixa::Finalizado;
  const QString pagamento = QStringLiteral("Pagamento Pedido");
  // The document code joins the key and the date as the panel shows it: quote 123 with 05/03/2024
  // gives 12305/03/2024. The last argument is the date rewritten as dd/MM/yyyy.
  const finance::RetornoCaixa r = finance::lancacaixa(
      bnc, bnc1, l.legenda, finance::identidadedoevento(finance::FonteEvento::Orcamento, l.orcamento), l.caixa, l.saldoempresa,
      pagamento, 0, QString(), l.orcamento + l.data, l.custo, l.historico, l.valor, QStringLiteral("E"), pagamento, data);
  // Copied before the result is tested, so a refused posting hands its notice to the form too.
  aviso = r.aviso;
  // The quote is received only with the money this posting put in the book.
  if (r.lancamento != finance::Lancamento::Lancado) return ResultadoCaixa::NaoLancado;
  // Writing finalidade is what makes a later finalidadeenviado find the quote finalised. The
  // invalid QTime makes Qt store midnight of the day.
  bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [APROVAÇÃO FINAL] = ?, [DATA DA APROVACAO] = ?, OBS = ?, "
                              "finalidade = ? WHERE CODIGO = ?"),
               {true, QDateTime(dia, QTime()), QStringLiteral("Pago pelo orçamento"), kRecebidoPeloOrcamento, l.orcamento});
  tr.commit();
  return ResultadoCaixa::Lancado;
}

std::optional<TextosRecibo> lerecibo(const db::Connection& bnc6, const QString& documento) {
  const db::RecordSet rs =
      bnc6.query(QStringLiteral("SELECT referente, obs FROM recibos WHERE documento = ? LIMIT 1"), {documento});
  if (rs.count() == 0) return std::nullopt;
  // Reads one column of the single row, null as an empty text; column 0 is referente and column 1
  // is obs, as in the SELECT.
  const auto texto = [&rs](int coluna) {
    const QVariant v = rs.valueAt(0, coluna);
    return db::isNull(v) ? QString() : db::toText(v);
  };
  return TextosRecibo{texto(0), texto(1)};
}

}  // namespace sales
