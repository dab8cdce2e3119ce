/*
 * Turns the criteria of each chart into SQL and points a data control at it: connection key first,
 * then the statement with its bound values, then a refresh that makes the rows ready to draw. The
 * period comes from two texts parsed into a Periodo, and both its bounds are bound at midnight.
 * Criteria travel as parameters while the text is joined from fixed fragments, so the order of the
 * values must follow the order of the question marks. The hose chart needs two calls in order: the
 * staging copy is filled for the period, and the query then reads that copy without naming the
 * period again.
 */
#include "charts/chart_rows_record.h"

#include "common/dates.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"

namespace charts {

// Either text being blank or not readable as a date gives no period at all, never a half-filled
// one. The order of the two dates is not compared here: a start after the end still makes a
// Periodo, and the queries then match no row.
std::optional<Periodo> leperiodo(const QString& de, const QString& ate) {
  const std::optional<QDateTime> a = common::readDayMonthYear(de);
  const std::optional<QDateTime> b = common::readDayMonthYear(ate);
  if (de.trimmed().isEmpty() || ate.trimmed().isEmpty() || !a || !b) return std::nullopt;
  return Periodo{a->date(), b->date()};
}

void buscaconsumo(db::DataControl& grafico, const Periodo& p) {
  grafico.setConnectionKey(common::chave::BNC4);
  // The join repeats a part row for each order in the period that carries its number, so its
  // QUANTIDADE is added once per such order. The last day is included for dates stored at
  // midnight, since both bounds are midnight values.
  grafico.setRecordSource(QStringLiteral("SELECT p.[CODIGO PECA] AS Produto, SUM(p.QUANTIDADE) AS Quant "
                                         "FROM PECAS p INNER JOIN ORDEM o ON p.[CODIGO RETIRADA] = o.[NUMERO RETIRADA] "
                                         "WHERE o.[DATA ENTRADA] >= ? AND o.[DATA ENTRADA] <= ? "
                                         "GROUP BY p.[CODIGO PECA] ORDER BY p.[CODIGO PECA]"),
                          {QDateTime(p.de, QTime(0, 0)), QDateTime(p.ate, QTime(0, 0))});
  grafico.refresh();
}

void buscagastos(db::DataControl& grafico, bool vazios) {
  grafico.setConnectionKey(common::chave::BNC3);
  // There is no ORDER BY, so the rows arrive in whatever order the database returns them. The
  // column order matters to readers that fetch by position.
  const QString todos =
      QStringLiteral("SELECT [PRIMEIRO NIVEL], NIVEL, HISTORICO, [CENTRO DE CUSTO], VALOR, ORIGEM FROM [GASTOS POR CUSTO]");
  if (vazios)
    grafico.setRecordSource(todos + QStringLiteral(" WHERE [PRIMEIRO NIVEL] = ?"), {QString()});
  else
    grafico.setRecordSource(todos);
  grafico.refresh();
}

bool buscaproducao(db::DataControl& grafico, const CriteriosProducao& c) {
  if (!c.industrial && !c.p1) return false;
  // The orders of the period are read once, each number with how many
  // orders carry it (numbers are not unique, and a unit counts once for each
  // order of its number); their units are then found through the units'
  // index in the order of the numbers, not each order row fetched again
  // between units in the order of the dates.
  const QString data = c.entradas ? QStringLiteral("[DATA ENTRADA]") : QStringLiteral("[DATA FINALIZACAO]");
  // This text becomes the derived table o of the final statement. The column vezes carries the
  // number of orders forward: if number 120 stands on two orders of the period and has three units
  // with a type, each unit adds 2 and Quant is 6.
  QString ordens = QStringLiteral("SELECT [NUMERO RETIRADA] AS numero, CAST(COUNT(*) AS INTEGER) AS vezes FROM ORDEM WHERE ") +
                   data + QStringLiteral(" >= ? AND ") + data + QStringLiteral(" <= ?");
  // The values are pushed in the order their marks appear in the finished text: the two dates, the
  // production line if it is filtered, the approval, then the five service flags. The derived
  // table sits in the FROM clause, so its marks come before those of the outer WHERE.
  db::Params params{QDateTime(c.periodo.de, QTime(0, 0)), QDateTime(c.periodo.ate, QTime(0, 0))};
  // With both lines chosen no filter is needed. With just one, the value of p1 alone says which:
  // industrial only binds false, P1 only binds true.
  if (c.industrial != c.p1) {
    ordens += QStringLiteral(" AND [producao p1] = ?");
    params.push_back(c.p1);
  }
  ordens += QStringLiteral(" GROUP BY [NUMERO RETIRADA]");
  // The same list serves GROUP BY and ORDER BY, so the rows come sorted by exactly the columns
  // that tell the groups apart.
  const QString grupo = c.cap ? QStringLiteral("h.TIPO, h.[CAPACIDADE NORMAL]") : QStringLiteral("h.TIPO");
  // Quant counts the units whose TIPO is not null, as COUNT(TIPO) would.
  QString sql = QStringLiteral("SELECT h.TIPO, SUM(CASE WHEN h.TIPO IS NULL THEN 0 ELSE o.vezes END) AS Quant") +
                (c.cap ? QStringLiteral(", h.[CAPACIDADE NORMAL]") : QString()) + QStringLiteral(" FROM (") + ordens +
                QStringLiteral(") o INNER JOIN [NOVA HIDRO] h ON o.numero = h.[ORDEM RETIRADA] WHERE h.APROVADO = ?");
  params.push_back(c.aprovados);
  if (!c.todos) {
    sql += QStringLiteral(" AND h.RECARGA = ? AND h.TESTE = ? AND h.[INSPEÇAO] = ? AND h.DECAPAGEM = ? AND h.PINTURA = ?");
    params << c.recargas << c.testes << c.inspecoes << c.decapagens << c.pinturas;
  }
  sql += QStringLiteral(" GROUP BY ") + grupo + QStringLiteral(" ORDER BY ") + grupo;
  grafico.setConnectionKey(common::chave::BNC4);
  grafico.setRecordSource(sql, params);
  grafico.refresh();
  return true;
}

void estagiamangueiras(const db::Connection& bnc5, const db::Connection& bnc4, const Periodo& p, bool entradas) {
  // One list names both the target and the source columns of the insert, so the positions cannot
  // drift apart. The twentieth column is added separately because its name differs on the two
  // sides.
  static const QString kColunas = QStringLiteral(
      "[NUMERO RETIRADA], VEICULO, CHAPA, [DATA EMISSAO], [CODIGO CLIENTE], [APROVADO POR], [RETIRADO POR], "
      "[DATA RETIRADA], OBSERVACAO, [SELO INICIAL], [SELO FINAL], [DATA ENTRADA], RETIRADO, [NOME DO CLIENTE], "
      "[OBS PRODUCAO], [DATA SAIDA], LOTE, [RI DO PO], LOTE1");
  const QString data = entradas ? QStringLiteral("[DATA ENTRADA]") : QStringLiteral("[DATA FINALIZACAO]");
  // The copy is emptied before it is filled; otherwise the orders of an earlier period would stay
  // and be counted with the new ones. The insert below runs on the other connection and names both
  // databases in full.
  bnc5.execute(QStringLiteral("DELETE FROM mestre4.[ORDEM]"));
  bnc4.execute(QStringLiteral("INSERT INTO mestre4.[ORDEM] (") + kColunas + QStringLiteral(", [DATA APROVACAO]) SELECT ") +
                   kColunas + QStringLiteral(", [DATA FINALIZACAO] FROM mestre3.[ORDEM] WHERE ") + data +
                   QStringLiteral(" >= ? AND ") + data + QStringLiteral(" <= ? AND [producao p1] = ?"),
               {QDateTime(p.de, QTime(0, 0)), QDateTime(p.ate, QTime(0, 0)), false});
}

// The period is not a parameter because the staged orders already carry it, so estagiamangueiras
// must have run first. COUNT(m.TIPO) skips nulls: tests without a type form a row of their own
// with Quant 0.
void buscamangueiras(db::DataControl& grafico, bool aprovados, bool comprimento) {
  const QString grupo = comprimento ? QStringLiteral("m.TIPO, m.[COMPRIMENTO NOMINAL]") : QStringLiteral("m.TIPO");
  grafico.setConnectionKey(common::chave::BNC5);
  grafico.setRecordSource(QStringLiteral("SELECT m.TIPO, COUNT(m.TIPO) AS Quant") +
                              (comprimento ? QStringLiteral(", m.[COMPRIMENTO NOMINAL] AS COMPRIMENTO") : QString()) +
                              QStringLiteral(" FROM mestre4.[ORDEM] o INNER JOIN mestre4.[TESTE DE MANGUEIRA] m "
                                             "ON o.[NUMERO RETIRADA] = m.OSNUMERO WHERE m.[RESULTADO FINAL APROV] = ? "
                                             "GROUP BY ") +
                              grupo + QStringLiteral(" ORDER BY ") + grupo,
                          {aprovados});
  grafico.refresh();
}

// The three groupings share the period and the optional movement filter but put the latter in
// different clauses, which decides the order of the values. For Produto the argument chave is not
// used.
void buscavendas(db::DataControl& grafico, Agrupamento a, const Periodo& p, const QString& movimento, const QString& chave) {
  db::Params params{QDateTime(p.de, QTime(0, 0)), QDateTime(p.ate, QTime(0, 0))};
  const QString periodo = QStringLiteral(" WHERE d.[DATADE EMISSAO] >= ? AND d.[DATADE EMISSAO] <= ?");
  const QString domovimento = QStringLiteral("i.[TIPO DE MOVIMENTO] = ?");
  QString sql;
  switch (a) {
    case Agrupamento::Vendedor:
      sql = QStringLiteral(
                "SELECT i.VENDEDOR AS Vendedor, i.[CODIGO DO PRODUTO] AS Produto, SUM(i.QUANTIDADE) AS Quant, "
                "i.[TIPO DE MOVIMENTO] AS Tipo FROM [PRODUTOS DOS PEDIDOS] i "
                "INNER JOIN [DADOS PEDIDOS] d ON i.[CODIGO DO PEDIDO] = d.CODIGO") +
            periodo + QStringLiteral(" GROUP BY i.VENDEDOR, i.[CODIGO DO PRODUTO], i.[TIPO DE MOVIMENTO] HAVING i.VENDEDOR = ?");
      // Pushed here, ahead of the movement, because the mark of HAVING i.VENDEDOR comes before the
      // one that may be appended next. That condition extends the HAVING clause, which works
      // because the movement type is a grouping column.
      params.push_back(chave);
      if (!movimento.isEmpty()) sql += QStringLiteral(" AND ") + domovimento;
      sql += QStringLiteral(" ORDER BY i.VENDEDOR, i.[CODIGO DO PRODUTO], i.[TIPO DE MOVIMENTO]");
      break;
    case Agrupamento::Regiao:
      sql = QStringLiteral(
                "SELECT c.REGIAO AS [Região], i.[CODIGO DO PRODUTO] AS Produto, SUM(i.QUANTIDADE) AS quant "
                "FROM [PRODUTOS DOS PEDIDOS] i INNER JOIN [DADOS PEDIDOS] d ON i.[CODIGO DO PEDIDO] = d.CODIGO "
                "INNER JOIN [CADASTRO DE POSTOS] c ON i.[CODIGO DO CLIENTE] = c.[CODIGO DO CLIENTE]") +
            periodo;
      // The movement type is neither grouped nor selected for regions, so its condition has to
      // join the WHERE clause before GROUP BY is added. Its mark therefore precedes the region's.
      if (!movimento.isEmpty()) sql += QStringLiteral(" AND ") + domovimento;
      sql += QStringLiteral(
          " GROUP BY c.REGIAO, i.[CODIGO DO PRODUTO] HAVING c.REGIAO = ? ORDER BY c.REGIAO, i.[CODIGO DO PRODUTO]");
      break;
    case Agrupamento::Produto:
      // HAVING drops groups whose sum is zero, negative or null: quantities 5 and -5 of one
      // product, movement type and salesman cancel out and give no row.
      sql = QStringLiteral(
                "SELECT i.[CODIGO DO PRODUTO] AS Produto, SUM(i.QUANTIDADE) AS Quant, i.[TIPO DE MOVIMENTO] AS tipo, "
                "d.VENDEDOR FROM [DADOS PEDIDOS] d INNER JOIN [PRODUTOS DOS PEDIDOS] i ON d.CODIGO = i.[CODIGO DO PEDIDO]") +
            periodo +
            QStringLiteral(" GROUP BY i.[CODIGO DO PRODUTO], i.[TIPO DE MOVIMENTO], d.VENDEDOR HAVING SUM(i.QUANTIDADE) > 0");
      if (!movimento.isEmpty()) sql += QStringLiteral(" AND ") + domovimento;
      sql += QStringLiteral(" ORDER BY i.[CODIGO DO PRODUTO], i.[TIPO DE MOVIMENTO], d.VENDEDOR");
      break;
  }
  // The parameters in the order of their marks: the salesman's before the
  // movement, the region's after it.
  if (!movimento.isEmpty()) params.push_back(movimento);
  // The region goes last because its HAVING mark ends the statement. With a movement the list is
  // start, end, movement, region; without one it is start, end, region.
  if (a == Agrupamento::Regiao) params.push_back(chave);
  grafico.setConnectionKey(common::chave::BNC5);
  grafico.setRecordSource(sql, params);
  grafico.refresh();
}

QStringList regioes(const db::Connection& bnc5) {
  QStringList l;
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT regiao FROM REGIOES ORDER BY regiao"));
  // An empty table gives an empty list. Repeated names are kept, as the query has no DISTINCT.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].isNull()) l << rs[0].text();
  return l;
}

}  // namespace charts
