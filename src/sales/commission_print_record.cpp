/*
 * Chooses the template and builds the formula texts that a commission report request carries.
 * preenchepedido first sets them by type, and its closing step then overrides that choice whenever
 * porquitacao is off, so the two must stay in this order. Text reaches the formulas through
 * report::textLiteral and dates through datahora, which writes a datetime(...) expression.
 */
#include "sales/commission_print_record.h"

#include "common/report_request.h"
#include "platform/report/formula_literal.h"

namespace sales {

namespace {

QString datahora(const QDate& d, const char* hora) {
  return QStringLiteral("datetime(%1,%2)").arg(report::dateArguments(d), QString::fromLatin1(hora));
}

}  // namespace

QString formulaperiodo(const QString& inicio, const QString& fim) {
  return QStringLiteral("peri = ") +
         report::textLiteral(QStringLiteral("Período Inicial de.: ") + inicio + QStringLiteral(" Final ") + fim);
}

void preenchepedido(common::ReportRequest& r, const PedidoComissoes& p) {
  const QString periodo = formulaperiodo(p.inicio, p.fim);
  switch (p.tipo) {
    case 0:
      r.formula1 = periodo;
      r.nomerelatorio = QStringLiteral("ca0005");
      break;
    case 1: {
      r.nomerelatorio = QStringLiteral("ca0001");
      if (p.porquitacao) {
        // Both bounds are inclusive, so the last day runs to 23,59,59 and its payments still
        // match.
        r.formulaselecao2 = QStringLiteral("{COMISSOES DE VENDA.DATA DO PAGAMENTO} >= ") + datahora(p.diainicio, "00,00,00") +
                            QStringLiteral(" AND {COMISSOES DE VENDA.DATA DO PAGAMENTO} <= ") + datahora(p.diafim, "23,59,59");
      } else {
        r.formulaselecao.clear();
        r.formulaselecao2.clear();
        r.nomerelatorio = QStringLiteral("ca0007");
      }
      if (p.retirarpagas) {
        QString codigo = p.vendedor;
        for (QChar q : {u'\'', u'"', u'´'}) codigo.remove(q);
        r.formulaselecao = QStringLiteral(" {COMISSOES DE VENDA.COMISSIONADO}= ") + report::textLiteral(codigo) +
                           QStringLiteral(" and {COMISSOES DE VENDA.Pago} = false");
      }
      r.formula1 = periodo;
      break;
    }
    case 2:
      r.formula1 = periodo;
      r.nomerelatorio = p.sintetico ? QStringLiteral("ca0004") : QStringLiteral("ca0006");
      break;
    default:
      break;
  }
  // Runs for every tipo, even -1: it also drops the retirarpagas selection set above, while
  // formula1 keeps the period.
  if (!p.porquitacao) {
    r.formulaselecao.clear();
    r.formulaselecao2.clear();
    r.nomerelatorio = QStringLiteral("ca0007");
  }
}

}  // namespace sales
