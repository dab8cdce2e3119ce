#include "finance/payables_report_record.h"

#include <QDateTime>
#include <QStringList>

#include "platform/db/connection.h"

namespace finance {
namespace {

// The columns the work table receives, each from the live column of its name.
const char* const kColunas[] = {
    "CODIGO", "DATA LANCAMENTO", "DATA EMISSAO", "DATA VENCIMENTO", "CODIGO DO CEDENTE", "NOME DO CEDENTE", "TITULO",
    "CENTRO DE CUSTO", "VALOR DESTA PARCELA", "VALOR DESCONTO", "VALOR DA MORA", "VALOR DA MULTA", "VALOR TOTAL A PAGAR",
    "PAGO", "VENCIDO", "DATA DO PAGAMENTO", "ATRASOS EM DIAS", "VALOR PAGO EM DINHEIRO", "VALOR PAGO  EM CHEQUE",
    "NUMERO DO CHEQUE", "CONTA CORRENTE", "OBS", "CAIXA", "CONTA", "PARCIAL", "GEROU NOVA", "NUMERO NOVA",
    "SALDO EMPRESA", "MORA", "MULTA",
    // The payable's company, which the print holds to the company in hand.
    "cnpj"};

QString colunas() {
  QStringList l;
  for (const char* c : kColunas) l << QStringLiteral("[%1]").arg(QString::fromUtf8(c));
  return l.join(QStringLiteral(", "));
}

// What each report asks of a payable, before its period; a payable whose
// paid flag is unset counts as unpaid.
QString condicao(RelatorioPagar r) {
  switch (r) {
    case RelatorioPagar::Todas:
      return {};
    case RelatorioPagar::NaoPagasVencidas:
      return QStringLiteral("COALESCE(PAGO, FALSE) = FALSE AND VENCIDO = TRUE AND ");
    case RelatorioPagar::NaoPagas:
    case RelatorioPagar::PorFornecedor:
      return QStringLiteral("COALESCE(PAGO, FALSE) = FALSE AND ");
    case RelatorioPagar::PagasVencidas:
      return QStringLiteral("COALESCE(PAGO, FALSE) = FALSE AND ");
    case RelatorioPagar::PagasNoPeriodo:
      return QStringLiteral("PAGO = TRUE AND VENCIDO = TRUE AND ");
    case RelatorioPagar::PorCheque:
      return QStringLiteral("PAGO = TRUE AND ");
  }
  return {};
}

bool pelopagamento(RelatorioPagar r) { return r == RelatorioPagar::PorCheque; }

}  // namespace

void copiacontaspagar(const db::Connection& bnc, RelatorioPagar relatorio, const QDate& de, const QDate& ate,
                      const QString& centro, const db::SqlCondition& filtro) {
  static const QString lista = colunas();
  const QString data = pelopagamento(relatorio) ? QStringLiteral("[DATA DO PAGAMENTO]") : QStringLiteral("[DATA VENCIMENTO]");
  // Dates may carry a time of day: a day runs to the midnight after it.
  QString onde = condicao(relatorio);
  db::Params p;
  if (relatorio == RelatorioPagar::PagasVencidas) {
    onde += centro.isEmpty() ? data + QStringLiteral(" < ?") : data + QStringLiteral(" >= ?");
    p << QDateTime(centro.isEmpty() ? de.addDays(1) : de, QTime(0, 0));
  } else {
    onde += data + QStringLiteral(" >= ? AND ") + data + QStringLiteral(" < ?");
    p << QDateTime(de, QTime(0, 0)) << QDateTime(ate.addDays(1), QTime(0, 0));
  }
  if (!centro.isEmpty()) {
    onde += QStringLiteral(" AND [CENTRO DE CUSTO] = ?");
    p << centro;
  }
  onde += filtro.sql;
  p += filtro.params;
  bnc.execute(QStringLiteral("INSERT INTO mestre2.[CONTAS PAGAR] (%1) SELECT %1 FROM mestre1.[CONTAS PAGAR] WHERE %2").arg(lista, onde), p);
}

}  // namespace finance
