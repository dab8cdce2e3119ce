/*
 * Registers six procedures on mestre3 that refill staging tables in mestre2 from the live orders
 * and units; callers run them by name through executaprocedure. Two share contaproducao and differ
 * only in the order date they filter on. The other four form a chain that takes the orders to
 * DUPLICADOS and from there to mestre2's ORDEM. None of them takes a lock or calls another, so the
 * order of the calls and the staging lock are up to the caller.
 */
#include "charts/procedures.h"

#include <QDateTime>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"

namespace charts {
namespace {

using db::ColumnType;

const QString kMestre3 = QStringLiteral("mestre3");

// Both bounds at the start of their day, included.
void contaproducao(db::ProcedureCall& call, const QString& data) {
  const db::Connection& c = call.connection();
  // Without this the counts of the previous run would stay beside the new ones.
  c.execute(QStringLiteral("DELETE FROM mestre2.[QUANTIDADE DE PRODUCAO]"));
  // A service flag that is null falls to the ELSE and counts 0, like FALSE.
  const QString conta = QStringLiteral("SUM(CASE WHEN h.%1 = TRUE THEN 1 ELSE 0 END)");
  // One row per order, client, type and capacity: three units alike, all recharged and one tested,
  // give RECARGAS 3, TESTES 1 and TOTAL 3. The date is not in the GROUP BY, hence the MIN. The
  // inner join drops orders without units, and an order whose [producao p1] is null counts as the
  // main workshop's. The column name in data is spliced into the text, so it must be a constant of
  // this file; the period and the approval are bound.
  c.execute(QStringLiteral("INSERT INTO mestre2.[QUANTIDADE DE PRODUCAO] ([ORDEM RETIRADA], DATA, [NUMERO DO CLIENTE], "
                           "[NOME CLIENTE], TIPO, CAPACIDADE, RECARGAS, INSPECOES, TESTES, PINTURAS, DECAPAGENS, TOTAL) "
                           "SELECT o.[NUMERO RETIRADA], MIN(o.") +
                data + QStringLiteral("), o.[CODIGO CLIENTE], o.[NOME DO CLIENTE], h.TIPO, h.[CAPACIDADE NORMAL], ") +
                conta.arg(QStringLiteral("RECARGA")) + u',' + conta.arg(QStringLiteral("[INSPEÇAO]")) + u',' +
                conta.arg(QStringLiteral("TESTE")) + u',' + conta.arg(QStringLiteral("PINTURA")) + u',' +
                conta.arg(QStringLiteral("DECAPAGEM")) +
                QStringLiteral(", COUNT(h.TIPO) FROM mestre3.[ORDEM] o INNER JOIN mestre3.[NOVA HIDRO] h "
                               "ON o.[NUMERO RETIRADA] = h.[ORDEM RETIRADA] WHERE o.") +
                data + QStringLiteral(" >= ? AND o.") + data +
                QStringLiteral(" <= ? AND h.APROVADO = ? AND COALESCE(o.[producao p1], FALSE) = FALSE "
                               "GROUP BY o.[NUMERO RETIRADA], o.[CODIGO CLIENTE], o.[NOME DO CLIENTE], h.TIPO, "
                               "h.[CAPACIDADE NORMAL]"),
            {QDateTime(call[0].toDate(), QTime(0, 0)), QDateTime(call[1].toDate(), QTime(0, 0)), call[2].toBool()});
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  // contaproducao reads these by position, as call[0] to call[2], so their order must match the
  // values the caller passes.
  const std::vector<db::ProcedureParam> resumo{{QStringLiteral("@datainicial"), ColumnType::Date},
                                               {QStringLiteral("@datafinal"), ColumnType::Date},
                                               {QStringLiteral("@aprovado"), ColumnType::Bool}};
  r.add(kMestre3, QStringLiteral("ANEXA_QUANTIDADE_DE_PRODUCAO"), resumo,
        [](db::ProcedureCall& call) { contaproducao(call, QStringLiteral("[DATA ENTRADA]")); });
  r.add(kMestre3, QStringLiteral("ANEXA_QUANTIDADE_DE_PRODUCAO1"), resumo,
        [](db::ProcedureCall& call) { contaproducao(call, QStringLiteral("[DATA FINALIZACAO]")); });

  r.add(kMestre3, QStringLiteral("excluir_duplicados"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre2.[DUPLICADOS]")); });
  r.add(kMestre3, QStringLiteral("ANEXAR_DUPLICADOS1"), {}, [](db::ProcedureCall& call) {
    const QString lista = db::columnList(db::declaredTable(kMestre3, QStringLiteral("ORDEM")));
    // The lowest [__chave] of each number and line is kept: number 120 with two rows in the main
    // workshop and one in P1 leaves two rows. A null line groups with FALSE.
    call.connection().execute(QStringLiteral("INSERT INTO mestre2.[DUPLICADOS] (%1) SELECT %1 FROM mestre3.[ORDEM] WHERE "
                                             "[__chave] IN (SELECT MIN([__chave]) FROM mestre3.[ORDEM] "
                                             "GROUP BY [NUMERO RETIRADA], COALESCE([producao p1], FALSE))")
                                  .arg(lista));
  });
  r.add(kMestre3, QStringLiteral("EXCLUI_ORDENS"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre2.[ORDEM]")); });
  r.add(kMestre3, QStringLiteral("ENVIA_PARA_ORDENS"), {}, [](db::ProcedureCall& call) {
    // Built from both declarations, and the same list fills the INSERT and the SELECT, so that
    // each column receives its own value.
    const QString lista = db::sharedColumnList(db::declaredTable(QStringLiteral("mestre2"), QStringLiteral("DUPLICADOS")),
                                               db::declaredTable(QStringLiteral("mestre2"), QStringLiteral("ORDEM")));
    call.connection().execute(QStringLiteral("INSERT INTO mestre2.[ORDEM] (%1) SELECT %1 FROM mestre2.[DUPLICADOS]").arg(lista));
  });
}

}  // namespace charts
