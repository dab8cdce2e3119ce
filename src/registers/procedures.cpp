#include "registers/procedures.h"

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "registers/cost_recalculation.h"
#include "registers/stock_record.h"

namespace registers {

void registerProcedures(db::ProcedureRegistry& r) {
  registerCostProcedures(r);
  registerStockProcedures(r);
  r.add(QStringLiteral("ORCAMENTOS"), QStringLiteral("ATUALIZADESCRICAO"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const db::RecordSet servicos =
        c.query(QStringLiteral("SELECT CODIGO, DISCRIMINACAO, tipo, capacidade FROM mestre1.SERVICOS WHERE CODIGO IN "
                               "(SELECT SERVICO FROM [PRODUTOS DOS CLIENTES])"));
    for (int i = 0; i < servicos.count(); ++i)
      c.execute(QStringLiteral("UPDATE [PRODUTOS DOS CLIENTES] SET Descricao = ?, tipo = ?, capacidade = ? WHERE SERVICO = ?"),
                {servicos.valueAt(i, 1), servicos.valueAt(i, 2), servicos.valueAt(i, 3), servicos.valueAt(i, 0)});
  });
}

}  // namespace registers
