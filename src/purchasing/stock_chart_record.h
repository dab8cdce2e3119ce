#pragma once
// The stock movement charts apart from their form: the checks of the
// period and of the number of items, the choice among the charts, their
// statements over the stock ledger (MOVIMENTO ESTOQUE) and the sales notes
// (NOTAS, MOVIMENTOS VENDAS), the staging of prodgraf that one of them
// reads, and the columns, labels, title and footnote drawn from the rows.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Connection;
class DataControl;
class RecordSet;
class StagingLock;
}  // namespace db

namespace purchasing {

// --- What the form asks for --------------------------------------------------

struct PedidoGrafico {
  QString datainicial;         // t(0) "Inicial", day/month/year
  QString datafinal;           // t(1) "Final"
  QString produto;             // t(2) "Produto"; empty in stock mode: the top N
  QString mostrar;             // t(3) "Mostrar", the number of items
  QString vendedor;            // t(4) "Vendedor:"
  bool notas = false;          // Option4 "Movimento por Notas": the sales charts
  bool saida = true;           // Option1(0) "Saida": outgoing, else incoming
  bool semdevolucoes = false;  // Check1 "Retirar Devoluções"
};

// The charts, numbered as their statements (6 is the staging of prodgraf
// that chart 7 reads).
enum class Grafico {
  ProdutoSaida = 1,
  ProdutoEntrada = 2,
  ProdutoEntradaSemDevolucoes = 3,
  MaisSaidas = 4,
  MaisEntradas = 5,
  MaisEntradasSemDevolucoes = 7,
  VendasDoVendedor = 8,
  VendedorEProduto = 9,
  VendasDoProduto = 10,
};
// Charts 8 to 10, over the sales notes.
bool graficodevendas(Grafico g);

// --- The checks --------------------------------------------------------------

enum class RecusaGrafico {
  Nenhuma,
  FaltaPeriodo,           // both dates empty
  Quantidade,             // a count of 0 (letters too), or above what a chart holds
  ProdutosAMostrar,       // a stock top N of 1 or less
  SemProdutoNemVendedor,  // a sales chart with neither
};

struct ChecagemGrafico {
  PedidoGrafico caixas;        // the boxes as the checks leave them, refused or not
  bool mostrandodoze = false;  // the count box was empty and now holds "12"
  RecusaGrafico recusa = RecusaGrafico::Nenhuma;
  Grafico grafico = Grafico::ProdutoSaida;
  int itens = 0;  // N, the row limit of the top N and sales charts
};

// The checks in their order. One date is copied into the other box, an
// empty count becomes "12"; the count is the number the box's text begins
// with (a point as the decimal mark) and may not be 0 nor pass 32767; a
// stock top N wants more than 1 and loses the fraction of its count; a
// sales chart takes 12 for a count of 1 or less and keeps the count's
// integer part. The chart follows from the options and the boxes.
ChecagemGrafico checagrafico(PedidoGrafico pedido);

// --- The rows ----------------------------------------------------------------

// Points the data control at the chart's statement on mestre1 (BNC) and
// refreshes it. Both dates are whole days (the period runs to the end of
// its last day); the product, the salesman and N are bound. Chart 7 first
// stages prodgraf through bnc in one transaction (emptied, filled with the
// period's incoming groups by product, year, month and destination name,
// those whose name holds "Devol" in any case removed), having taken the
// staging lock into `trava`: the caller keeps it until the chart is drawn.
// A date text that does not read is a DbError (conversion), as is a
// statement the database refuses; then the data control keeps its rows.
void buscagrafico(db::DataControl& grafico, const db::Connection& bnc, const ChecagemGrafico& c,
                  std::optional<db::StagingLock>& trava);

enum class RecusaLinhas {
  Nenhuma,
  SemDados,  // no row
  UmItem,    // a single row: a chart wants two columns at least
};
RecusaLinhas checalinhas(db::RecordSet& linhas);

// --- The drawing -------------------------------------------------------------

struct DesenhoGrafico {
  QString titulo;
  QString rodape;
  std::vector<double> valores;  // one per row, in its order; an empty sum is 0 in its own column
  QStringList rotulos;          // the column labels, one per row
};
// The chart of the rows; today gives the footnote. Leaves the record set
// on its first row.
DesenhoGrafico desenhagrafico(db::RecordSet& linhas, const ChecagemGrafico& c, const QDate& hoje);

// The audit action of a drawn chart: "Gerou Grafico: start a end, ", a
// sales chart naming the salesman after " do Vendedor  ".
QString acaodografico(const ChecagemGrafico& c);

}  // namespace purchasing
