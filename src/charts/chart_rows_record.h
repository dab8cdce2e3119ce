#pragma once
// The rows of the chart windows apart from their forms: the period read
// from the boxes and the statements each chart points its data control at.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace charts {

// A chart's period: both bounds at the start of their day, included.
struct Periodo {
  QDate de;
  QDate ate;
};
// The period of the boxes t(0) and t(1) as day/month/year; none when
// either is empty or no date, so nothing reaches the database.
std::optional<Periodo> leperiodo(const QString& de, const QString& ate);

// consumograf: the parts replaced on the orders that entered the workshop
// in the period (mestre3, BNC4), one row per part code in ascending order:
// Produto (PECAS.[CODIGO PECA]) and Quant (the sum of QUANTIDADE).
void buscaconsumo(db::DataControl& grafico, const Periodo& p);

// gracusto: the staged expenses by cost centre (mestre2, BNC3), every
// column of GASTOS POR CUSTO in its order, the cost centre's name at 2
// and the amount at 4. The caller has staged them; vazios keeps only the
// rows whose PRIMEIRO NIVEL is empty, as the window opens.
void buscagastos(db::DataControl& grafico, bool vazios = false);

// grafic and grafico: the units of equipment (NOVA HIDRO) of the orders
// (ORDEM) whose entry or finishing date lies in the period (mestre3,
// BNC4), approved or rejected, of the lines chosen, whose five service
// flags are exactly the boxes ticked unless "Todos" is: TIPO, Quant (the
// count of TIPO) and, split by capacity, CAPACIDADE NORMAL, ordered by
// type and capacity.
struct CriteriosProducao {
  Periodo periodo;
  bool entradas = true;    // opc(0) "Entradas": the entry date, else the finishing date
  bool cap = false;        // "Separar Por Capacide"
  bool industrial = true;  // "Incluir Industrial": producao p1 false
  bool p1 = false;         // "Incluir Produção P1": producao p1 true
  bool recargas = true, testes = false, inspecoes = false, todos = false, pinturas = false, decapagens = false;
  bool aprovados = true;  // opt(0)
};
// False, and the data control untouched, when neither line is chosen.
bool buscaproducao(db::DataControl& grafico, const CriteriosProducao& c);

// GRAFMANG: the staging copy mestre4.[ORDEM] emptied and filled with the
// main workshop's orders (producao p1 false) whose entry or finishing date
// lies in the period, twenty columns, the finishing date landing in the
// copy's DATA APROVACAO. Under the caller's staging lock.
void estagiamangueiras(const db::Connection& bnc5, const db::Connection& bnc4, const Periodo& p, bool entradas);
// GRAFMANG: the hose tests (TESTE DE MANGUEIRA, mestre4, BNC5) of the
// staged orders with the result chosen: TIPO, Quant and, split by length,
// COMPRIMENTO (COMPRIMENTO NOMINAL), ordered by type and length.
void buscamangueiras(db::DataControl& grafico, bool aprovados, bool comprimento);

// grafvendas: the second line's order items of the period (mestre4,
// BNC5), for a movement letter ("V", "T", "C"; empty for every movement),
// grouped as the window's options say. By salesman: Vendedor, Produto,
// Quant, Tipo of the items of the salesman `chave`; by region: Região,
// Produto, quant of the items sent to the posts of the region `chave`; by
// product: Produto, Quant, tipo and the order's VENDEDOR, groups above
// zero only. Rows in the order of their groups.
enum class Agrupamento { Vendedor, Regiao, Produto };
void buscavendas(db::DataControl& grafico, Agrupamento a, const Periodo& p, const QString& movimento, const QString& chave);

// The region names of REGIOES (mestre4) in their order, nulls left out.
QStringList regioes(const db::Connection& bnc5);

}  // namespace charts
