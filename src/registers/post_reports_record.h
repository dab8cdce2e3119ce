#pragma once
// The posts register's nine reports apart from the form: each report's
// template, selection formulas, title and formula slot from the criterion
// asked, the null balances the debit reports turn into 0, and the count of
// a salesman's posts that are not lost.

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace registers {

// The reports, by their menu items, in the menu's order.
enum class RelatorioPostos { relperdidos, devedor, deve1, regi, relpro, clientep, preg, ipr, clivend };

// What a posts report asks of the print entry; texts it does not name stay empty.
struct PedidoRelatorioPostos {
  QString nomerelatorio, titulorelatorio, formula1, formulaselecao, formulaselecao2;
};

// The criterion as the handler settled it: a region upper-cased ("TODAS"
// for every region), a salesman's five-digit code, a post's five-digit
// code ("TODOS" for every post); `nome` the salesman's name, `total` the
// count of "Clientes por vendedor", `inicio` and `fim` the period's texts.
// Every typed value enters a formula as one quoted literal.
struct CriterioPostos {
  QString criterio, nome;
  qint64 total = 0;
  QString inicio, fim;
};
PedidoRelatorioPostos montarelatoriopostos(RelatorioPostos r, const CriterioPostos& c);

// The name of the salesman of this code (VENDEDOR, on bnc; its second
// column, empty when null); nothing when no salesman has the code.
std::optional<QString> nomedovendedor(const db::Connection& bnc, const QString& codigo);

// Every empty balance of SALDO DEVEDOR becomes 0 (money, then pieces, then
// P2), for every post, in one transaction on bnc5.
void zerasaldosnulos(const db::Connection& bnc5);

// The salesman's posts whose PERDIDO is false (an empty mark is not counted).
qint64 postosativosdovendedor(const db::Connection& bnc5, const QString& vendedor);

}  // namespace registers
