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

namespace {

// The columns of a movement an adjustment reads.
const QString Colunas =
    QStringLiteral("SELECT [__chave], VALOR, caixa, cnpj, [saldo banco], [TIPO DE MOVIMENTO], CODIGO FROM CAIXA WHERE ");

// The movement `m` (its row as read under its register's turn) brought to
// `valor`, or out of the book at 0 or less, and the side of the register
// it moved and the register's running total by the difference; false,
// with nothing written, when its register is closed.
bool leva(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario, const db::Rows& m, db::Money valor,
          const db::SqlCondition& filtro) {
  const QVariant chave = m.values[0];
  const qint64 registro = db::toInteger(m.values[2]);
  const db::Money novo = valor > db::Money() ? valor : db::Money();
  const db::Money diferenca = novo - db::toMoney(m.values[1]);
  if (diferenca == db::Money() && novo > db::Money()) return true;
  const QString cnpj = db::toText(m.values[3]);
  const QString lado = db::toFlag(m.values[4]) ? QStringLiteral("[saldo Atual]") : QStringLiteral("[Saldo Atual titular]");
  const db::Money movido = subtrai(db::toText(m.values[5])) ? db::Money() - diferenca : diferenca;
  db::Transaction tr(bnc.database());
  // A closed register's balances are final: its movement stays. One of no
  // register on file moved no balance that is kept.
  if (bnc.execute(QStringLiteral("UPDATE caixas SET %1 = COALESCE(%1, 0) + ? WHERE [data encerramento] IS NULL AND codigo = ?")
                          .arg(lado) +
                      filtro.sql,
                  db::Params{QVariant::fromValue(movido), registro} + filtro.params) == 0 &&
      db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM caixas WHERE codigo = ?") + filtro.sql,
                               db::Params{registro} + filtro.params)) > 0)
    return false;
  bnc.execute(QStringLiteral("UPDATE saldos SET [saldo atual] = COALESCE([saldo atual], 0) + ? WHERE [id caixa] = ? AND cnpj = ?"),
              {QVariant::fromValue(movido), registro, cnpj});
  // A document that no longer holds money leaves the book.
  if (novo > db::Money())
    bnc1.execute(QStringLiteral("UPDATE CAIXA SET VALOR = ? WHERE [__chave] = ?"), {QVariant::fromValue(novo), chave});
  else
    bnc1.execute(QStringLiteral("DELETE FROM CAIXA WHERE [__chave] = ?"), {chave});
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Acertou no caixa: ") + db::toText(m.values[6]) + QStringLiteral(" - ") + textovalor(novo),
                        formulario, QStringLiteral("False"));
  tr.commit();
  return true;
}

db::SqlCondition filtrodaempresa() {
  const common::IssuingCompany& empresa = common::empresa();
  return empresa.numeroempresas > 1 ? empresa.filtrocnpj() : db::SqlCondition{};
}

const QString Encerrado = QStringLiteral("Caixa do lançamento anterior deste documento está encerrado!") + QChar(13) +
                          QStringLiteral("Impossivel Lançar!");

}  // namespace

RetornoCaixa acertacaixa(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario, const Evento& evento,
                         qint16 idcaixa, qint16 saldoempresa, const QString& codigo, const QString& destino,
                         const QString& historico, db::Money valor, const QString& tipo, const QString& origem) {
  const db::SqlCondition filtro = filtrodaempresa();
  db::Transaction tr(bnc.database());
  // The movement of the document, read again once its register's turn is held.
  const auto movimento = [&] {
    return bnc1.database().select(bnc1.catalog(),
                                  Colunas + QStringLiteral("evento = ?") + filtro.sql + QStringLiteral(" LIMIT 1"),
                                  db::Params{evento.texto().trimmed()} + filtro.params);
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
      const RetornoCaixa r = lancacaixa(bnc, bnc1, formulario, evento, idcaixa, saldoempresa, QString(), 0, QString(), codigo,
                                        destino, historico, valor, tipo, origem);
      if (r.lancamento == Lancamento::JaLancado && vez == 0) continue;
      tr.commit();
      return r;
    }
    travacaixa(bnc, db::toInteger(m.values[2]));
    m = movimento();
    if (m.rowCount == 0 && vez == 0) continue;
    if (m.rowCount == 0) {
      tr.commit();
      return {Lancamento::JaLancado, {}};
    }
    if (!leva(bnc, bnc1, formulario, m, valor, filtro)) return {Lancamento::Falhou, Encerrado};
    tr.commit();
    return {};
  }
}

AcertoMovimento acertamovimento(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                                const QVariant& chave, db::Money valor) {
  const db::SqlCondition filtro = filtrodaempresa();
  db::Transaction tr(bnc.database());
  const auto movimento = [&] {
    return bnc1.database().select(bnc1.catalog(), Colunas + QStringLiteral("[__chave] = ?"), {chave});
  };
  db::Rows m = movimento();
  if (m.rowCount == 0) return AcertoMovimento::Excluido;
  travacaixa(bnc, db::toInteger(m.values[2]));
  m = movimento();
  if (m.rowCount == 0) return AcertoMovimento::Excluido;
  if (!leva(bnc, bnc1, formulario, m, valor, filtro)) return AcertoMovimento::Encerrado;
  tr.commit();
  return AcertoMovimento::Feito;
}

}  // namespace finance
