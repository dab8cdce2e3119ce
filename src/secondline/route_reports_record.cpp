/*
 * Supplies the figures and report requests for the totals, billing and post-visit reports, and
 * settles sales commissions on order lines. The report builders only assemble texts: a heading
 * formula, a report name and a selection formula, with typed criteria passed through textLiteral
 * and dates through datadaformula. For billing, preparafaturamento first copies the period's order
 * headers into a work table, so it must run before a report whose selection carries no dates.
 * Commissions are paid by stamping order lines with a payment number and then counting and summing
 * the lines by that number, so the amount paid always comes from the marked rows.
 */
#include "secondline/route_reports_record.h"

#include <QStringList>

#include "common/dates.h"
#include "finance/cash_book_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "secondline/route_order_record.h"
#include "platform/ui/clock.h"

namespace secondline {

namespace {

// A quantity as the formula language reads a number.
QString numero(double v) { return QString::number(v, 'g', 15); }

// The formula's "Date (y,mm,dd)" of a day/month/year text.
QString datafuncao(const QString& texto) { return QStringLiteral("Date (") + datadaformula(texto) + u')'; }

// The dates are placed as typed, since this text is only a heading and selects nothing.
QString periodo(const QString& inicio, const QString& fim) {
  return QStringLiteral("Período Inicial ") + inicio + QStringLiteral(" Final ") + fim;
}

}  // namespace

// Reads a single row of day totals. No row gives nullopt, while a null column leaves just its own
// entry unset, which slotstotais later writes as zero.
std::optional<TotaisDia> totaisdodia(const db::Connection& bnc5) {
  // The column order is a contract with the names in slotstotais: C, T, V, G, 2, 3, D become
  // quant, troca, vendas, garant, nivel2, nivel3, doaca by position.
  const db::RecordSet rs = bnc5.query(
      QStringLiteral("SELECT [QUANTIDADE C], [QUANTIDADE T], [QUANTIDADE V], [QUANTIDADE G], [QUANTIDADE 2], [QUANTIDADE 3], "
                     "[QUANTIDADE D] FROM [totais do dia] LIMIT 1"));
  if (rs.eof()) return std::nullopt;
  TotaisDia t;
  for (int i = 0; i < 7; ++i)
    if (!rs.value(i).isNull()) t.quantidades[size_t(i)] = rs.value(i).toDouble();
  return t;
}

// Builds one "name =value" formula per total. A first total of 12.5 gives "quant =12.5"; the same
// figure in the second slot goes through textLiteral for the PorVendedor and EmAberto families.
std::array<QString, 7> slotstotais(const TotaisDia& totais, FamiliaTotais familia) {
  static const char* const nomes[] = {"quant", "troca", "vendas", "garant", "nivel2", "nivel3", "doaca"};
  std::array<QString, 7> textos;
  // The per-salesman family fills only the first four slots; the last three stay empty strings.
  const int quantos = familia == FamiliaTotais::PorVendedor ? 4 : 7;
  for (int i = 0; i < quantos; ++i) {
    const QString nome = QString::fromLatin1(nomes[i]) + QStringLiteral(" =");
    const std::optional<double>& v = totais.quantidades[size_t(i)];
    // The commission reports per salesman and of all open commissions read
    // every total but the first as a text.
    const bool texto = i > 0 && (familia == FamiliaTotais::PorVendedor || familia == FamiliaTotais::EmAberto);
    if (v)
      textos[size_t(i)] = nome + (texto ? report::textLiteral(numero(*v)) : numero(*v));
    else
      textos[size_t(i)] = nome + (familia == FamiliaTotais::PorVendedor ? QStringLiteral(" 0") : QStringLiteral("0"));
  }
  return textos;
}

// SUM over no rows, or over nulls alone, is null and gives nullopt, so a caller can tell "nothing
// there" from commissions that add up to zero. The column name really has two spaces.
std::optional<db::Money> somacomissao(const db::Connection& bnc5) {
  const QVariant v = bnc5.scalar(QStringLiteral("SELECT SUM([VALOR  COMISSAO]) FROM [COMISSAO]"));
  if (db::isNull(v)) return std::nullopt;
  return db::toMoney(v);
}

bool centrodecusto(const db::Connection& bnc, const QString& codigo) {
  return !bnc.query(QStringLiteral("SELECT codigo FROM [SECCAO DE CUSTO] WHERE codigo = ? LIMIT 1"), {codigo}).eof();
}

// The posting code joins salesman and month, so "00007" in March 2024 gives "0000703/2024".
// baixacomissoes later combines it with the payment number.
BaixaCaixa baixaporvendedor(const QString& vendedor, const QString& nome, const QString& centro, int registro,
                            bool saldoempresa, const QDate& hoje) {
  return {registro, saldoempresa ? 1 : 0, vendedor + hoje.toString(QStringLiteral("MM/yyyy")), centro, nome};
}

// Unlike the per-salesman posting, the code carries the full day ("0000715/03/2024") and the
// description is built from the salesman's code.
BaixaCaixa baixaporproduto(const QString& vendedor, const QString& centro, int registro, bool saldoempresa, const QDate& hoje) {
  return {registro, saldoempresa ? 1 : 0, vendedor + hoje.toString(QStringLiteral("dd/MM/yyyy")), centro,
          QStringLiteral("Comissao de vendas: ") + vendedor};
}

// Pays a salesman's open commissions for a period. It opens no transaction, so the row locks last
// only as long as the caller's. With a number passed in, the caller also has to register the
// payment; without one, the number is drawn and registered here.
sales::PagamentoComissao pagacomissoesdospedidos(const db::Connection& bnc5, const QString& vendedor, const QDate& inicio,
                                                 const QDate& fim, std::optional<qint64> pagamento) {
  // The same condition serves the lock and the update, so both address the same lines. A null PAGO
  // counts as unpaid, and a null or zero commission is left out.
  const QString linhas = QStringLiteral("VENDEDOR = ? AND data >= ? AND data < ? AND COMISSAO <> 0 AND (PAGO IS NULL OR PAGO = FALSE)");
  // The end is the day after fim, exclusive, so lines with a time of day on the last date are
  // still included.
  const db::Params p{vendedor, inicio, fim.addDays(1)};
  // Locks the lines before a number is drawn; the fixed sort order makes two concurrent payments
  // queue up rather than block each other crosswise.
  bnc5.query(QStringLiteral("SELECT [CODIGO DO PEDIDO] FROM [PRODUTOS DOS PEDIDOS] WHERE ") + linhas +
                 QStringLiteral(" ORDER BY [CODIGO DO PEDIDO], [NUMERO ITEM] FOR UPDATE"),
             p);
  sales::PagamentoComissao r;
  const db::Connection& bnc = bnc5.owner().get(QStringLiteral("BNC"));
  r.numero = pagamento ? *pagamento : sales::sacapagamento(bnc);
  // The payment number comes first in the parameters because its placeholder in SET precedes those
  // of the condition.
  r.linhas = bnc5.execute(QStringLiteral("UPDATE [PRODUTOS DOS PEDIDOS] SET PAGO = TRUE, pagamento = ? WHERE ") + linhas,
                          db::Params{r.numero} + p);
  // Nothing marked means an empty result and no registered payment, even if a number was already
  // drawn.
  if (r.vazio()) return {};
  r.valor = db::toMoney(bnc5.scalar(QStringLiteral("SELECT SUM(COMISSAO) FROM [PRODUTOS DOS PEDIDOS] WHERE pagamento = ?"), {r.numero}));
  if (!pagamento) sales::registrapagamento(bnc, r, vendedor, ui::clock().now(), sales::OrigemPedidos, QString());
  return r;
}

// Refills the billing work table from mestre4 and returns the number of headers copied. Without a
// caixa value, headers are taken whatever their CAIXA flag.
int preparafaturamento(const db::Connection& bnc3, const QDate& inicio, const QDate& fim, std::optional<bool> caixa) {
  // The one column list names both the target and the source columns, so values match by name even
  // if the two tables order their columns differently.
  const QString colunas = db::columnList(db::declaredTable(QStringLiteral("mestre2"), QStringLiteral("DADOS PEDIDOS")));

  db::Params valores{inicio, fim.addDays(1)};
  QString onde = QStringLiteral("[DATADE EMISSAO] >= ? AND [DATADE EMISSAO] < ?");
  if (caixa) {
    // A null CAIXA is treated as false, otherwise such orders would appear under neither choice.
    onde += *caixa ? QStringLiteral(" AND CAIXA = TRUE") : QStringLiteral(" AND (CAIXA IS NULL OR CAIXA = FALSE)");
  }
  // Emptying and refilling are committed together, so the previous contents are not lost to a copy
  // that fails halfway.
  db::Transaction tx(bnc3.database());
  bnc3.execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS]"));
  const int linhas = int(bnc3.execute(
      QStringLiteral("INSERT INTO [DADOS PEDIDOS] (%1) SELECT %1 FROM mestre4.[DADOS PEDIDOS] WHERE %2").arg(colunas, onde),
      valores));
  tx.commit();
  return linhas;
}

// Gives the filter for preparafaturamento. Kinds that return nullopt copy every header of the
// period; fatuve and fatureg then restrict CAIXA in their own selection formula.
std::optional<bool> caixafaturamento(Faturamento f) {
  switch (f) {
    case Faturamento::aprazo:
    case Faturamento::aprozaa:
      return false;
    case Faturamento::period:
      return true;
    default:
      return std::nullopt;
  }
}

// Only aprazo and period look at unitario. The criterion is a salesman, region or client code
// depending on the kind.
PedidoRelatorio montafaturamento(Faturamento f, const QString& criterio, const QString& inicio, const QString& fim,
                                 double unitario) {
  PedidoRelatorio r;
  r.nomerelatorio = QStringLiteral("RELCDPO4");
  r.titulorelatorio = QStringLiteral("Relatório de Faturamento");
  const QString literal = report::textLiteral(criterio);
  switch (f) {
    case Faturamento::aprazo:
    case Faturamento::period:
      r.formula1 = QStringLiteral("PERI = ") + report::textLiteral(periodo(inicio, fim));
      // A minimum unit price switches to the report that selects on order lines: 12.5 gives
      // "tonumber(12.5)", with a decimal point whatever the locale. Zero means no minimum.
      if (unitario > 0) {
        r.nomerelatorio = QStringLiteral("RELCDPO6");
        r.formulaselecao = QStringLiteral("{produtos dos pedidos.valor unitario} >= tonumber(") + numero(unitario) + u')';
      }
      break;
    case Faturamento::aprozaa:
    case Faturamento::fatuve:
      r.formula1 = QStringLiteral("PERI = ") +
                   report::textLiteral(QStringLiteral("Vendedor..: ") + criterio + u' ' + periodo(inicio, fim));
      r.formulaselecao = QStringLiteral("{DADOS PEDIDOS.VENDEDOR} = ") + literal;
      if (f == Faturamento::fatuve)
        r.formulaselecao += QStringLiteral(" and {DADOS PEDIDOS.DATADE EMISSAO} >= ") + datafuncao(inicio) +
                            QStringLiteral(" AND {DADOS PEDIDOS.CAIXA} = TRUE");
      break;
    case Faturamento::fatureg:
      r.formula1 =
          QStringLiteral("PERI = ") + report::textLiteral(QStringLiteral("REGIÃO ") + criterio + u' ' + periodo(inicio, fim));
      r.formulaselecao = QStringLiteral("{CADASTRO DE POSTOS.REGIAO} = ") + literal +
                         QStringLiteral(" and {DADOS PEDIDOS.DATADE EMISSAO} >= ") + datafuncao(inicio) +
                         QStringLiteral(" and {DADOS PEDIDOS.DATADE EMISSAO} <= ") + datafuncao(fim) +
                         QStringLiteral(" AND {DADOS PEDIDOS.CAIXA} = TRUE");
      break;
    case Faturamento::fatcliper:
      r.titulorelatorio = QStringLiteral("Relatório de Faturamento por Cliente");
      r.formula1 = QStringLiteral("PERI = ") +
                   report::textLiteral(QStringLiteral("Cliente ..: ") + criterio + QStringLiteral(" Período De..: ") + inicio +
                                       QStringLiteral(" Até...: ") + fim);
      r.formulaselecao = QStringLiteral("{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = ") + literal +
                         QStringLiteral(" and {dados pedidos.DATADE EMISSAO} >= ") + datafuncao(inicio) +
                         QStringLiteral("AND  {dados pedidos.DATADE EMISSAO} <= ") + datafuncao(fim);
      break;
  }
  return r;
}

// Negative input is refused with nullopt. Empty or unreadable text reads 0, which montafaturamento
// takes as no minimum price; "12,5" gives 12.5.
std::optional<double> levalorunitario(const QString& texto) {
  const double v = lenumero(texto);
  if (v < 0) return std::nullopt;
  return v;
}

// For nvisi and reca the dates appear only in the heading; relmov also selects by them, and resper
// sets no selection at all.
PedidoRelatorio montavisita(Visita v, const QString& criterio, const QString& inicio, const QString& fim) {
  PedidoRelatorio r;
  const QString literal = report::textLiteral(criterio);
  r.formula1 = QStringLiteral("PERI = ") + report::textLiteral(periodo(inicio, fim));
  switch (v) {
    case Visita::nvisi:
    case Visita::reca:
      r.nomerelatorio = QStringLiteral("RELCDPOS");
      r.titulorelatorio = QStringLiteral("Relatório DE POSTOS Não Visitados");
      if (v == Visita::nvisi)
        r.formulaselecao = QStringLiteral("{CADASTRO DE POSTOS.REGIAO} = ") + literal +
                           QStringLiteral(" AND {CADASTRO DE POSTOS.DESCONTO ANOTADO} = FALSE");
      else
        r.formulaselecao =
            QStringLiteral("{CADASTRO DE POSTOS.VENDEDOR} = ") + literal +
            QStringLiteral(" AND {CADASTRO DE POSTOS.DESCONTO ANOTADO} = FALSE and {CADASTRO DE POSTOS.PERDIDO} = FALSE");
      break;
    case Visita::relmov:
      r.nomerelatorio = QStringLiteral("MOVIMENT");
      r.titulorelatorio = QStringLiteral("Relatório de Movimentação do Período");
      r.formulaselecao = QStringLiteral("{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = ") + literal +
                         QStringLiteral(" and {PRODUTOS DOS PEDIDOS.data} >= ") + datafuncao(inicio) +
                         QStringLiteral(" and {PRODUTOS DOS PEDIDOS.data} <= ") + datafuncao(fim);
      break;
    case Visita::resper:
      r.nomerelatorio = QStringLiteral("resumven");
      r.titulorelatorio = QStringLiteral("Resumo do Período");
      r.formula1 = QStringLiteral("peri = ") + report::textLiteral(periodo(inicio, fim));
      break;
  }
  return r;
}

// Text that does not read as a valid date gives an empty string, leaving datafuncao's parentheses
// empty, so callers need to pass dates that read.
QString datadaformula(const QString& texto) {
  const auto d = common::readDayMonthYear(texto);
  if (!d || !d->isValid()) return {};
  return report::dateArguments(d->date());
}

// Marks the lines through the stored procedure, posts the cash entry when caixa is given, and
// registers the payment, all before one commit. Each early return leaves without committing, so
// the marks do not stay. The returned text is the cash book's notice, which may accompany a
// successful posting.
QString baixacomissoes(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bnc5,
                       const QString& legenda, const BaixaCaixa* caixa, const QString& procedimento,
                       const common::ProcedureValues& valores, const QDateTime& agora) {
  db::Transaction tx(bnc5.database());
  // The lines are marked before the register is taken, as the order's
  // cancellation takes them, so the two never wait on each other crosswise.
  sales::PagamentoComissao p;
  // Drawn before the lines are marked, because the procedure stamps them with it.
  p.numero = sales::sacapagamento(bnc);
  common::ProcedureValues comopagamento = valores;
  // Forces exactly three leading arguments, so the payment number always lands in fourth place
  // however many values the caller passed.
  comopagamento.resize(3);
  comopagamento.push_back(QVariant(p.numero));
  if (!common::executaprocedure(bnc5.key(), procedimento, comopagamento)) return {};
  // The count and amount are read back by payment number, as the procedure call itself reports
  // only success or failure.
  const db::RecordSet pagas =
      bnc5.query(QStringLiteral("SELECT COUNT(*), SUM(COMISSAO) FROM [PRODUTOS DOS PEDIDOS] WHERE pagamento = ?"), {p.numero});
  p.linhas = db::toInteger(pagas.value(0));
  p.valor = db::toMoney(pagas.value(1));
  // Nothing to pay: nothing is posted, and the user who asked for a
  // posting is told.
  if (p.vazio()) return caixa ? sales::NadaAPagar : QString();
  QString aviso, codigo;
  if (caixa) {
    // The code includes the payment number, and the event identity is built from that number too,
    // tying the cash entry to this one payment.
    codigo = sales::codigodopagamento(caixa->codigo, p.numero);
    const finance::RetornoCaixa r = finance::lancacaixa(
        bnc, bnc1, legenda, finance::identidadedoevento(finance::FonteEvento::Comissao, QString::number(p.numero)),
        qint16(caixa->registro), qint16(caixa->saldoempresa), QString(), 0, QString(), codigo, caixa->destino,
        caixa->historico, p.valor, QStringLiteral("S"), QStringLiteral("Pag. comissão P1"),
        agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    aviso = r.aviso;
    // Commissions whose cash the book did not write stay to pay.
    if (r.lancamento != finance::Lancamento::Lancado) return aviso;
  }
  // The first procedure value is recorded as the payee, or a null when it is absent; codigo stays
  // empty when no cash entry was asked for.
  sales::registrapagamento(bnc, p, db::toText(valores.empty() || !valores.front() ? QVariant() : *valores.front()), agora,
                           sales::OrigemPedidos, codigo);
  tx.commit();
  return aviso;
}

}  // namespace secondline
