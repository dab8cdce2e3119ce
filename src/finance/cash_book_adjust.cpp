#include "finance/cash_book_adjust.h"

#include <QVariant>

#include "common/issuing_company.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace finance {

RetornoCaixa acertacaixa(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario, qint16 idcaixa,
                         qint16 saldoempresa, const QString& codigo, const QString& destino, const QString& historico,
                         db::Money valor, const QString& tipo, const QString& origem) {
  const common::IssuingCompany& empresa = common::empresa();
  const db::SqlCondition filtro = empresa.numeroempresas > 1 ? empresa.filtrocnpj() : db::SqlCondition{};
  db::Transaction tr(bnc.database());
  // The movement of the document, read again once its register's turn is held.
  const auto movimento = [&] {
    return bnc1.database().select(bnc1.catalog(),
                                  QStringLiteral("SELECT [__chave], VALOR, caixa, cnpj, [saldo banco] FROM CAIXA WHERE CODIGO = ? "
                                                 "AND [CODIGO DO DESTINO] = ? AND [TIPO DE MOVIMENTO] = ? AND OBSERVACAO = ?") +
                                      filtro.sql + QStringLiteral(" ORDER BY [__chave] LIMIT 1"),
                                  db::Params{codigo, destino, tipo, origem} + filtro.params);
  };
  // A movement another station posts or removes between the first reading
  // and the register's turn is read again: the second pass finds it as
  // that station left it.
  for (int vez = 0;; ++vez) {
    db::Rows m = movimento();
    if (m.rowCount == 0) {
      // Nothing in the book and nothing to post.
      if (valor <= db::Money()) {
        tr.commit();
        return {};
      }
      const RetornoCaixa r = lancacaixa(bnc, bnc1, formulario, idcaixa, saldoempresa, QString(), 0, QString(), codigo, destino,
                                        historico, valor, tipo, origem);
      if (r.lancamento == Lancamento::JaLancado && vez == 0) continue;
      tr.commit();
      return r;
    }
    const qint64 registro = db::toInteger(m.values[2]);
    travacaixa(bnc, registro);
    m = movimento();
    if (m.rowCount == 0 && vez == 0) continue;
    if (m.rowCount == 0) {
      tr.commit();
      return {Lancamento::JaLancado, {}};
    }
    const QVariant chave = m.values[0];
    const db::Money atual = db::toMoney(m.values[1]);
    const db::Money novo = valor > db::Money() ? valor : db::Money();
    const db::Money diferenca = novo - atual;
    if (diferenca == db::Money() && novo > db::Money()) {
      tr.commit();
      return {};
    }
    const QString cnpj = db::toText(m.values[3]);
    const QString lado = db::toFlag(m.values[4]) ? QStringLiteral("[saldo Atual]") : QStringLiteral("[Saldo Atual titular]");
    const db::Money movido = subtrai(tipo) ? db::Money() - diferenca : diferenca;
    // A closed register's balances are final: its movement stays.
    if (bnc.execute(QStringLiteral("UPDATE caixas SET %1 = COALESCE(%1, 0) + ? WHERE [data encerramento] IS NULL AND codigo = ?")
                            .arg(lado) +
                        filtro.sql,
                    db::Params{QVariant::fromValue(movido), registro} + filtro.params) == 0)
      return {Lancamento::Falhou, QStringLiteral("Caixa do lançamento anterior deste documento está encerrado!") + QChar(13) +
                                      QStringLiteral("Impossivel Lançar!")};
    bnc.execute(QStringLiteral("UPDATE saldos SET [saldo atual] = COALESCE([saldo atual], 0) + ? WHERE [id caixa] = ? AND cnpj = ?"),
                {QVariant::fromValue(movido), registro, cnpj});
    // A document that no longer holds money leaves the book.
    if (novo > db::Money())
      bnc1.execute(QStringLiteral("UPDATE CAIXA SET VALOR = ? WHERE [__chave] = ?"), {QVariant::fromValue(novo), chave});
    else
      bnc1.execute(QStringLiteral("DELETE FROM CAIXA WHERE [__chave] = ?"), {chave});
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Acertou no caixa: ") + codigo + QStringLiteral(" - ") + textovalor(novo), formulario,
                          QStringLiteral("False"));
    tr.commit();
    return {};
  }
}

}  // namespace finance
