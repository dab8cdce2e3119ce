#include "finance/cash_book_record.h"

#include "common/dates.h"
#include "common/issuing_company.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace finance {

bool subtrai(const QString& tipo) { return tipo == QLatin1String("S") || tipo == QLatin1String("T"); }

QString textovalor(db::Money valor) {
  QString t = valor.toString();
  if (t.contains(u'.')) {
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
  }
  return t.replace(u'.', u',');
}

namespace {

// The balance moved by a positive amount.
db::Money movido(db::Money saldo, db::Money valor, const QString& tipo) {
  if (valor <= db::Money()) return saldo;
  return subtrai(tipo) ? saldo - valor : saldo + valor;
}

}  // namespace

RetornoCaixa lancacaixa(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario, qint16 idcaixa,
                        qint16 saldoempresa, const QVariant& obspagamento, const QVariant& pagamentoparcial,
                        const QVariant& numeronova, const QString& codigo, const QString& destino, const QString& historico,
                        db::Money valor, const QString& tipo, const QString& origem, const std::optional<QString>& data) {
  const common::IssuingCompany& empresa = common::empresa();
  QDateTime quando = ui::clock().now();
  if (data)
    if (const auto d = common::readDayMonthYear(*data)) quando = *d;
  const db::SqlCondition filtro = empresa.numeroempresas > 1 ? empresa.filtrocnpj() : db::SqlCondition{};
  const QString cnpj = empresa.cnpjempresa.isNull() ? QStringLiteral("") : empresa.cnpjempresa;

  if (valor == db::Money())
    return {Lancamento::ValorZero, QStringLiteral("Atenção o valor esta Zero lancamento Não realizado!!")};
  // A negative amount would move no balance: it is not posted at all.
  if (valor < db::Money())
    return {Lancamento::ValorNegativo, QStringLiteral("Atenção o valor esta Negativo lancamento Não realizado!!")};

  int etapa = 200;
  try {
    db::Transaction tr(bnc.database());
    // Postings to one register take turns from the duplicate check on, so
    // two stations never both find a movement missing and both write it;
    // the register's save takes the same turn, so the balances and the
    // running total read here are the stored ones until the commit.
    travacaixa(bnc, idcaixa);
    etapa = 210;
    if (db::toInteger(
            bnc1.scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE CODIGO = ? AND [CODIGO DO DESTINO] = ?") + filtro.sql,
                        db::Params{codigo, destino} + filtro.params)) > 0)
      return {Lancamento::JaLancado, {}};

    etapa = 260;
    const db::RecordSet aberto = bnc.query(
        QStringLiteral("SELECT [Saldo Atual titular], [saldo Atual] FROM caixas WHERE [data encerramento] IS NULL AND codigo = ?") +
            filtro.sql,
        db::Params{idcaixa} + filtro.params);
    if (aberto.count() == 0)
      return {Lancamento::CaixaNaoCadastrado,
              QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!")};
    etapa = 280;
    const int coluna = saldoempresa == 1 ? 0 : 1;
    db::Money inicial = db::toMoney(aberto.valueAt(0, coluna));

    // One running total per register and company. A row of an earlier
    // version, written without a company, is the company's that posts to
    // the register (its owner) from now on.
    etapa = 240;
    const QString total = QStringLiteral("SELECT [saldo atual] FROM saldos WHERE [id caixa] = ? AND cnpj = ? LIMIT 1");
    db::RecordSet saldos = bnc.query(total, {idcaixa, cnpj});
    if (saldos.count() == 0 &&
        bnc.execute(QStringLiteral("UPDATE saldos SET cnpj = ? WHERE [id caixa] = ? AND (cnpj IS NULL OR cnpj = '')"),
                    {cnpj, idcaixa}) > 0)
      saldos = bnc.query(total, {idcaixa, cnpj});
    etapa = 370;
    if (saldos.count() == 0) {
      bnc.execute(
          QStringLiteral("INSERT INTO saldos ([id caixa], cnpj, [SALDO anterior], [saldo atual]) VALUES (?, ?, ?, ?)"),
          {idcaixa, cnpj, QVariant::fromValue(inicial), QVariant::fromValue(movido(inicial, valor, tipo))});
    } else {
      inicial = db::toMoney(saldos.valueAt(0, 0));
      etapa = 440;
      bnc.execute(QStringLiteral("UPDATE saldos SET [SALDO anterior] = ?, [saldo atual] = ? WHERE [id caixa] = ? AND cnpj = ?"),
                  {QVariant::fromValue(inicial), QVariant::fromValue(movido(inicial, valor, tipo)), idcaixa, cnpj});
    }

    etapa = 510;
    bnc1.execute(
        QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [NOME DO DESTINO], [DATA MOVIMENTO], VALOR, "
                       "[TIPO DE MOVIMENTO], OBSERVACAO, [SALDO ANTERIOR], caixa, [obs pagamento], "
                       "[pagamento parcial], [numero nova], cnpj, [saldo banco]) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {codigo, destino, historico, quando, QVariant::fromValue(valor), tipo, origem, QVariant::fromValue(inicial), idcaixa,
         db::toText(obspagamento), db::toFlag(pagamentoparcial), db::toText(numeronova), cnpj, saldoempresa == 0});

    etapa = 700;
    const QString nome = saldoempresa == 1 ? QStringLiteral("[Saldo Atual titular]") : QStringLiteral("[saldo Atual]");
    const db::Money saldo = movido(db::toMoney(aberto.valueAt(0, coluna)), valor, tipo);
    etapa = 870;
    bnc.execute(QStringLiteral("UPDATE caixas SET %1 = ? WHERE [data encerramento] IS NULL AND codigo = ?").arg(nome) + filtro.sql,
                db::Params{QVariant::fromValue(saldo), idcaixa} + filtro.params);

    etapa = 880;
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Lançou no caixa: ") + codigo + QStringLiteral(" - ") + textovalor(valor), formulario,
                          QStringLiteral("False"));
    tr.commit();
    return {Lancamento::Lancado, {}};
  } catch (const platform::NumberedError& e) {
    return {Lancamento::Falhou,
            QStringLiteral("Erro : %1 - %2 na linha: %3 Entre em contato com o suporte e informe o Número desta linha %3")
                .arg(e.number())
                .arg(e.description())
                .arg(etapa)};
  }
}

}  // namespace finance
