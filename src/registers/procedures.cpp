/*
 * Adds the registers' stored procedures to the registry that the program hands in. Two other
 * modules add theirs first, then the ones written here follow as lambdas that run when the
 * procedure is called. Each works through the call's own connection and leaves its result in a
 * table: LIMPA_LISTA empties the staging table that LISTA_CLIENTES_COM_VENDAS then appends to.
 */
#include "registers/procedures.h"

#include <QDate>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "registers/cost_recalculation.h"
#include "registers/stock_record.h"

namespace registers {

void registerProcedures(db::ProcedureRegistry& r) {
  registerCostProcedures(r);
  registerStockProcedures(r);
  // The staging of "Clientes c/ Vendas Período" (LISTA CLIENTES VENDAS).
  r.add(QStringLiteral("mestre4"), QStringLiteral("LIMPA_LISTA"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [LISTA CLIENTES VENDAS]")); });
  // The salesman's posts with orders issued from the first day to the last,
  // both included: each post once, with its count of orders and their total.
  r.add(QStringLiteral("mestre4"), QStringLiteral("LISTA_CLIENTES_COM_VENDAS"),
        {{QStringLiteral("inicio"), db::ColumnType::Date}, {QStringLiteral("fim"), db::ColumnType::Date},
         {QStringLiteral("vendedor"), db::ColumnType::Text, 5}},
        [](db::ProcedureCall& call) {
          const QDate inicio = call.value(0).toDate();
          // The day after the last one, tested with "<", so orders bearing a time on the last day
          // still count: for 01/03 to 31/03 the range runs from 01/03 up to, but not including,
          // 01/04.
          const QDate depois = call.value(1).toDate().addDays(1);
          // The values are bound in the order of the question marks, not of the parameters: the
          // salesman, third parameter, comes first.
          call.connection().execute(
              QStringLiteral("INSERT INTO [LISTA CLIENTES VENDAS] (CODIGO, NOME, REGIAO, VENDEDOR, PEDIDOS, TOTAL) "
                             "SELECT p.[CODIGO DO CLIENTE], p.CLIENTE, p.REGIAO, p.VENDEDOR, COUNT(*), "
                             "COALESCE(SUM(d.[VALOR DO PEDIDO]), 0) FROM [CADASTRO DE POSTOS] p "
                             "JOIN [DADOS PEDIDOS] d ON d.[NUMERO DO CLIENTE] = p.[CODIGO DO CLIENTE] "
                             "WHERE p.VENDEDOR = ? AND d.[DATADE EMISSAO] >= ? AND d.[DATADE EMISSAO] < ? "
                             "GROUP BY p.[CODIGO DO CLIENTE], p.CLIENTE, p.REGIAO, p.VENDEDOR"),
              {call.value(2), inicio, depois});
        });
  r.add(QStringLiteral("ORCAMENTOS"), QStringLiteral("ATUALIZADESCRICAO"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const db::RecordSet servicos =
        c.query(QStringLiteral("SELECT CODIGO, DISCRIMINACAO, tipo, capacidade FROM mestre1.SERVICOS WHERE CODIGO IN "
                               "(SELECT SERVICO FROM [PRODUTOS DOS CLIENTES])"));
    // Columns 1 to 3 of the service fill the SET and column 0, its code, the WHERE, so one update
    // covers all the rows naming that service.
    for (int i = 0; i < servicos.count(); ++i)
      c.execute(QStringLiteral("UPDATE [PRODUTOS DOS CLIENTES] SET Descricao = ?, tipo = ?, capacidade = ? WHERE SERVICO = ?"),
                {servicos.valueAt(i, 1), servicos.valueAt(i, 2), servicos.valueAt(i, 3), servicos.valueAt(i, 0)});
  });
}

}  // namespace registers
