#include "sales/procedures.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "sales/commission_procedures.h"

namespace sales {
namespace {}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  registraprocedimentoscomissao(r);
  r.add(QStringLiteral("mestre"), QStringLiteral("EXCLUI_BALCAO"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.[BALCAO MOVIMENTOS]"));
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.[BALCAO]"));
  });
  r.add(QStringLiteral("mestre1"), QStringLiteral("CONSULTA_BALCAO"), {{QStringLiteral("@codigo"), db::ColumnType::Int32}},
        [](db::ProcedureCall& call) {
          const qint64 codigo = call[0].toInt();
          for (const QString& tabela : {QStringLiteral("BALCAO"), QStringLiteral("BALCAO MOVIMENTOS")}) {
            const QString c = db::columnList(db::declaredTable(QStringLiteral("mestre1"), tabela));
            const QString chave =
                tabela == QLatin1String("BALCAO") ? QStringLiteral("[CODIGO LANCAMENTO]") : QStringLiteral("[CODIGO DA VENDA]");
            call.connection().execute(
                QStringLiteral("INSERT INTO mestre2.[%1] (%2) SELECT %2 FROM mestre1.[%1] WHERE %3 = ?").arg(tabela, c, chave),
                {codigo});
          }
        });
}

}  // namespace sales
