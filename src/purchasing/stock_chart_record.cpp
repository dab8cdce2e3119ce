/*
 * Turns the boxes of a chart request into a checked choice, then into one SQL statement, then into
 * column values and labels. checagrafico comes first, and its ChecagemGrafico is what the later
 * steps read, so they see the boxes as the checks corrected them. buscagrafico loads the rows
 * through the data control, checalinhas tells whether they are enough to draw, and desenhagrafico
 * walks them. The statements and the drawing are tied by column position, not by name: moving a
 * selected column means changing the indexes in desenhagrafico too. The dates go into the
 * statements as bound moments, but into the title and the audit text as typed.
 */
#include "purchasing/stock_chart_record.h"

#include <cmath>

#include "common/note_company.h"
#include "charts/chart_drawing.h"
#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/numbers.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"

namespace purchasing {
namespace {

// The most columns a chart holds, and so the largest count it takes.
constexpr double MaisItens = 32767;

// The movements of one kind within the period; bound: its first moment,
// the first moment after its last day and the kind's letter.
const QString Movimentos = QStringLiteral(
    " FROM [MOVIMENTO ESTOQUE]"
    " WHERE [DATA DO LANCAMENTO] >= ? AND [DATA DO LANCAMENTO] < ? AND [TIPO MOVIMENTO] = ?");
// Follows the last condition of the WHERE. The staging of prodgraf lengthens this list with the
// destination name, so it has to stay the end of the GROUP BY.
const QString PorMes = QStringLiteral(" GROUP BY [CODIGO DO PRODUTO], YEAR([DATA DO LANCAMENTO]), MONTH([DATA DO LANCAMENTO])");
// Fixes the column order that the drawing relies on for the stock charts: month 0, product 1,
// quantity 2, year 3. The two stock statements that write out their own columns keep the same
// order.
const QString ColunasMes = QStringLiteral(
    "SELECT MONTH([DATA DO LANCAMENTO]) AS Expr1, [CODIGO DO PRODUTO] AS Produto, SUM(QUANTIDADE) AS QUANTIDADE,"
    " YEAR([DATA DO LANCAMENTO]) AS ano");
// A destination name that does not mark a return (an empty name marks none).
const QString SemDevolucao = QStringLiteral(" AND CHARINDEX('Devol', COALESCE([NOME DESTINO], ''), 1) = 0");

// The sales notes' items of the salesman or of all, joined to their note
// by number and order code (chart 8) or by number and status (9 and 10);
// chart 8's items of the note's kind (a series U note and an NF-e of one
// number share the tables).
const QString ColunasVendas =
    QStringLiteral("SELECT m.[CODIGO DO PRODUTO] AS Produto, SUM(m.QUANTIDADE) AS Quantidade, n.VENDEDOR");
// A missing status counts as FALSE on both sides, so a note without one still meets items marked
// FALSE or left null.
const QString PorPedido = QStringLiteral(
    " FROM NOTAS n INNER JOIN [MOVIMENTOS VENDAS] m"
    " ON n.[NUMERO DA NOTA] = m.[NUMERO NOTA] AND n.[CODIGO PEDIDO] = m.[CODIGO PEDIDO]"
    " AND COALESCE(n.status, FALSE) = COALESCE(m.status, FALSE)");
// Here the status is compared bare: a null on either side equals nothing in SQL, so such a note or
// item drops out of charts 9 and 10.
const QString PorStatus = QStringLiteral(
    " FROM NOTAS n INNER JOIN [MOVIMENTOS VENDAS] m"
    " ON n.[NUMERO DA NOTA] = m.[NUMERO NOTA] AND n.status = m.status");

// The notes issued in the period; with several companies, the company in
// hand's notes and items only, as each company numbers its own notes.
db::SqlCondition emitidas(const QDateTime& de, const QDateTime& ate) {
  // Begins with a space and has no leading AND, so the caller writes WHERE or AND before it. Its
  // parameters must go exactly where its text stands among the other placeholders.
  db::SqlCondition c{QStringLiteral(" n.[DATA EMISSAO] >= ? AND n.[DATA EMISSAO] < ?"), {de, ate}};
  const common::IssuingCompany& e = common::empresa();
  if (e.numeroempresas > 1)
    for (const char* t : {"n", "m"}) {
      // Runs once for the note's alias and once for the item's; text and parameters grow together
      // in that order, which keeps each placeholder on its own value.
      const db::SqlCondition f = common::filtrodocnpj(e.cnpjempresa, QStringLiteral("%1.[cnpj]").arg(QLatin1String(t)));
      c.sql += f.sql;
      c.params += f.params;
    }
  return c;
}

// A typed day/month/year as the first moment of its day.
QDateTime dia(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) throw db::DbError(db::err::ConversionFailed, QStringLiteral("Data inválida: ") + texto);
  // The time is dropped so that the period's bounds fall on midnight.
  return QDateTime(d->date(), QTime(0, 0));
}

// Stages prodgraf for chart 7: the period's incoming groups by product,
// year, month and destination name, less those of the returns.
void preparaprodgraf(const db::Connection& bnc, const QDateTime& de, const QDateTime& ate) {
  db::Transaction t(bnc.database());
  bnc.execute(QStringLiteral("DELETE FROM prodgraf"));
  // One product and month may give several rows here, one per destination name: 5 from one name
  // and 7 from another are stored apart, and chart 7's own SUM makes them 12.
  bnc.execute(QStringLiteral("INSERT INTO prodgraf (mes, produto, quantidade, ano, nome)"
                             " SELECT MONTH([DATA DO LANCAMENTO]), [CODIGO DO PRODUTO], SUM(QUANTIDADE),"
                             " YEAR([DATA DO LANCAMENTO]), [NOME DESTINO]") +
                  Movimentos + SemDevolucao + PorMes + QStringLiteral(", [NOME DESTINO]"),
              {de, ate, QStringLiteral("E")});
  t.commit();
}

}  // namespace

bool graficodevendas(Grafico g) {
  return g == Grafico::VendasDoVendedor || g == Grafico::VendedorEProduto || g == Grafico::VendasDoProduto;
}

// Works on its own copy of the boxes, which each step may correct and each exit hands back. On a
// refusal `grafico` still holds its default, so `recusa` has to be looked at before the chart is
// used.
ChecagemGrafico checagrafico(PedidoGrafico p) {
  ChecagemGrafico c;
  // Copies the boxes as they stand at the moment of refusal, so corrections made before it, such
  // as a copied date, still reach the caller.
  auto recusa = [&](RecusaGrafico r) {
    c.caixas = p;
    c.recusa = r;
    return c;
  };
  if (p.datainicial.isEmpty() && p.datafinal.isEmpty()) return recusa(RecusaGrafico::FaltaPeriodo);
  // With both empty already refused, at most one of these two copies takes effect: a single date
  // becomes a period of one day.
  if (p.datafinal.isEmpty()) p.datafinal = p.datainicial;
  if (p.datainicial.isEmpty()) p.datainicial = p.datafinal;
  if (p.mostrar.isEmpty()) {
    c.mostrandodoze = true;
    p.mostrar = QStringLiteral("12");
  }
  double conta = company::numeroinicial(p.mostrar);
  // Only the size is limited here, so -5 passes: a sales chart then turns it into 12, a stock top
  // N refuses it, and a single product's chart doesn't use it. The limit also keeps the later
  // conversion to int within range.
  if (conta == 0 || std::fabs(conta) > MaisItens) return recusa(RecusaGrafico::Quantidade);

  if (p.notas) {
    // Replaced before the fraction is cut: 0.5 becomes 12, while 7.9 stays and is cut to 7.
    if (conta <= 1) conta = 12;
    c.itens = int(std::trunc(conta));
    p.mostrar = QString::number(c.itens);
    const bool produto = !p.produto.isEmpty(), vendedor = !p.vendedor.isEmpty();
    if (!produto && !vendedor) return recusa(RecusaGrafico::SemProdutoNemVendedor);
    // Without a product there must be a salesman, since having neither was refused just above.
    c.grafico = !produto ? Grafico::VendasDoVendedor : vendedor ? Grafico::VendedorEProduto : Grafico::VendasDoProduto;
  } else if (!p.produto.isEmpty()) {
    // Outgoing wins over the returns mark, which matters for incoming movements only. `itens`
    // stays 0, as these charts have no row limit and show each month found.
    c.grafico = p.saida           ? Grafico::ProdutoSaida
                : p.semdevolucoes ? Grafico::ProdutoEntradaSemDevolucoes
                                  : Grafico::ProdutoEntrada;
  } else {
    if (conta <= 1) return recusa(RecusaGrafico::ProdutosAMostrar);
    c.itens = int(std::trunc(conta));
    // The box is rewritten only when a fraction was lost: "7.9" becomes "7", while a whole count
    // keeps its text as typed.
    if (c.itens != conta) p.mostrar = QString::number(c.itens);
    c.grafico = p.saida ? Grafico::MaisSaidas : p.semdevolucoes ? Grafico::MaisEntradasSemDevolucoes : Grafico::MaisEntradas;
  }
  c.caixas = p;
  return c;
}

void buscagrafico(db::DataControl& grafico, const db::Connection& bnc, const ChecagemGrafico& c,
                  std::optional<db::StagingLock>& trava) {
  const PedidoGrafico& p = c.caixas;
  const QDateTime de = dia(p.datainicial);
  // The end is exclusive: a final date of 31/01 gives the first of February at midnight, so a
  // movement late on the 31st is still inside.
  const QDateTime ate = dia(p.datafinal).addDays(1);
  const QString saida = QStringLiteral("S"), entrada = QStringLiteral("E");
  QString sql;
  db::Params params;
  switch (c.grafico) {
    case Grafico::ProdutoSaida:
    case Grafico::ProdutoEntrada:
    case Grafico::ProdutoEntradaSemDevolucoes:
      // The returns condition has no placeholder, so the same four parameters serve with or
      // without it.
      sql = ColunasMes + Movimentos + QStringLiteral(" AND [CODIGO DO PRODUTO] = ?") +
            (c.grafico == Grafico::ProdutoEntradaSemDevolucoes ? SemDevolucao : QString()) + PorMes +
            QStringLiteral(" ORDER BY YEAR([DATA DO LANCAMENTO]), MONTH([DATA DO LANCAMENTO])");
      params = {de, ate, c.grafico == Grafico::ProdutoSaida ? saida : entrada, p.produto};
      break;
    case Grafico::MaisSaidas:
      // A row is one product in one month, so the limit counts such pairs and a product may take
      // several columns. The year sorts ahead of the sum.
      sql = ColunasMes + Movimentos + PorMes +
            QStringLiteral(" ORDER BY YEAR([DATA DO LANCAMENTO]), SUM(QUANTIDADE) DESC, [CODIGO DO PRODUTO] LIMIT ?");
      params = {de, ate, saida, c.itens};
      break;
    // Unlike the outgoing chart, the sum leads the order, so the largest groups come first
    // whatever their year.
    case Grafico::MaisEntradas:
      sql = QStringLiteral(
                "SELECT MONTH([DATA DO LANCAMENTO]) AS mes, [CODIGO DO PRODUTO] AS Produto, SUM(QUANTIDADE) AS QUANTIDADE,"
                " YEAR([DATA DO LANCAMENTO]) AS ano") +
            Movimentos + PorMes +
            QStringLiteral(
                " ORDER BY SUM(QUANTIDADE) DESC, YEAR([DATA DO LANCAMENTO]), MONTH([DATA DO LANCAMENTO]),"
                " [CODIGO DO PRODUTO] LIMIT ?");
      params = {de, ate, entrada, c.itens};
      break;
    case Grafico::MaisEntradasSemDevolucoes:
      // Taken before prodgraf is emptied, because the table is shared, and put into the caller's
      // variable so that it outlives this function and covers the reading of the rows.
      trava.emplace(bnc.database());
      preparaprodgraf(bnc, de, ate);
      sql = QStringLiteral(
          "SELECT mes, produto AS Produto, SUM(quantidade) AS QUANTIDADE, ano FROM prodgraf"
          " GROUP BY produto, mes, ano ORDER BY ano, mes, SUM(quantidade) DESC, produto LIMIT ?");
      // Neither period nor kind is bound, since the staging has already applied both.
      params = {c.itens};
      break;
    case Grafico::VendasDoVendedor: {
      const db::SqlCondition e = emitidas(de, ate);
      sql = ColunasVendas + PorPedido + QStringLiteral(" WHERE n.VENDEDOR = ? AND") + e.sql +
            QStringLiteral(" GROUP BY m.[CODIGO DO PRODUTO], n.VENDEDOR ORDER BY m.[CODIGO DO PRODUTO], n.VENDEDOR LIMIT ?");
      params = db::Params{p.vendedor} + e.params + db::Params{c.itens};
      break;
    }
    case Grafico::VendedorEProduto: {
      const db::SqlCondition e = emitidas(de, ate);
      // The month is added as a fourth column, index 3, which the label of this chart reads.
      sql = ColunasVendas + QStringLiteral(", MONTH(n.[DATA EMISSAO]) AS mes") + PorStatus +
            QStringLiteral(" WHERE n.VENDEDOR = ? AND") + e.sql +
            QStringLiteral(
                " AND m.[CODIGO DO PRODUTO] = ?"
                " GROUP BY n.VENDEDOR, MONTH(n.[DATA EMISSAO]), m.[CODIGO DO PRODUTO]"
                " ORDER BY MONTH(n.[DATA EMISSAO]) LIMIT ?");
      params = db::Params{p.vendedor} + e.params + db::Params{p.produto, c.itens};
      break;
    }
    case Grafico::VendasDoProduto: {
      const db::SqlCondition e = emitidas(de, ate);
      sql = ColunasVendas + PorStatus + QStringLiteral(" WHERE") + e.sql +
            QStringLiteral(
                " AND m.[CODIGO DO PRODUTO] = ?"
                " GROUP BY n.VENDEDOR, YEAR(n.[DATA EMISSAO]), m.[CODIGO DO PRODUTO]"
                " ORDER BY n.VENDEDOR, YEAR(n.[DATA EMISSAO]), m.[CODIGO DO PRODUTO] LIMIT ?");
      // No salesman is bound: this chart is chosen only when that box is empty, and it gives rows
      // for each one who sold the product.
      params = e.params + db::Params{p.produto, c.itens};
      break;
    }
  }
  // The control is first touched here, so a date that doesn't read or a staging that throws leaves
  // it with its former source.
  grafico.setConnectionKey(common::chave::BNC);
  grafico.setRecordSource(sql, params);
  grafico.refresh();
}

RecusaLinhas checalinhas(db::RecordSet& linhas) {
  if (linhas.count() == 0) return RecusaLinhas::SemDados;
  if (linhas.count() < 2) return RecusaLinhas::UmItem;
  return RecusaLinhas::Nenhuma;
}

// Needs the rows of the same `c` that buscagrafico was given, since the chart decides which column
// means what. Each row adds one value and one label, keeping both lists the same length.
DesenhoGrafico desenhagrafico(db::RecordSet& linhas, const ChecagemGrafico& c, const QDate& hoje) {
  const PedidoGrafico& p = c.caixas;
  const QString periodo = p.datainicial + QStringLiteral(" à ") + p.datafinal;
  DesenhoGrafico d;
  const bool vendas = graficodevendas(c.grafico);
  switch (c.grafico) {
    case Grafico::ProdutoSaida:
    case Grafico::ProdutoEntrada:
    case Grafico::ProdutoEntradaSemDevolucoes:
      d.titulo = QStringLiteral("Gráfico: Curva ABC de Estoque de ") + periodo + QStringLiteral(" Produto: ") + p.produto;
      break;
    case Grafico::MaisSaidas:
    case Grafico::MaisEntradas:
    case Grafico::MaisEntradasSemDevolucoes:
      d.titulo = QStringLiteral("Gráfico: Curva ABC de Estoque de ") + periodo;
      break;
    case Grafico::VendasDoVendedor:
      d.titulo = QStringLiteral("Gráfico: Venda de Produtos por Vendedor = ") + p.vendedor + QStringLiteral(" De: ") + periodo;
      break;
    case Grafico::VendedorEProduto:
    case Grafico::VendasDoProduto:
      d.titulo =
          QStringLiteral("Gráfico: Venda de Produtos por Vendedor  de: ") + periodo + QStringLiteral(" Produto: ") + p.produto;
      break;
  }
  d.rodape = QStringLiteral("Exame Realizado em ") + hoje.toString(QStringLiteral("dd/MM/yyyy"));
  for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext()) {
    // The sales statements select the quantity second, the stock statements third.
    const db::Value valor = linhas[vendas ? 1 : 2];
    d.valores.push_back(valor.isNull() ? 0 : valor.toDouble());
    const auto campo = [&](int i) { return charts::textodocampo(linhas[i]); };
    switch (c.grafico) {
      case Grafico::ProdutoSaida:
      case Grafico::ProdutoEntrada:
      case Grafico::ProdutoEntradaSemDevolucoes:
        d.rotulos << QStringLiteral("Mês: ") + campo(0) + QStringLiteral(" - ") + campo(2);
        break;
      case Grafico::MaisSaidas:
      case Grafico::MaisEntradas:
      case Grafico::MaisEntradasSemDevolucoes:
        d.rotulos << QStringLiteral("Prod: ") + campo(1).toLower() + QStringLiteral(" - ") + campo(2);
        break;
      case Grafico::VendasDoVendedor:
        d.rotulos << QStringLiteral("Prod: ") + campo(0).toLower() + QStringLiteral(" - Quant:") + campo(1);
        break;
      case Grafico::VendedorEProduto:
        d.rotulos << QStringLiteral("Quant: ") + campo(1) + QStringLiteral(" - Mes:") + campo(3);
        break;
      case Grafico::VendasDoProduto:
        d.rotulos << QStringLiteral("Quant: ") + campo(1) + QStringLiteral(" - Vend:") + campo(2);
        break;
    }
  }
  // The loop ends past the last row, so the record set is put back for whoever reads it next.
  linhas.moveFirst();
  return d;
}

// Uses the corrected boxes, so a single typed date appears as both start and end.
QString acaodografico(const ChecagemGrafico& c) {
  const PedidoGrafico& p = c.caixas;
  QString acao = QStringLiteral("Gerou Grafico: ") + p.datainicial + QStringLiteral(" a ") + p.datafinal;
  if (graficodevendas(c.grafico)) acao += QStringLiteral(" do Vendedor  ") + p.vendedor;
  return acao + QStringLiteral(", ");
}

}  // namespace purchasing
