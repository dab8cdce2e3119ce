#include "workshop/procedures.h"

#include <QStringList>

#include "common/dates.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "workshop/component_report_record.h"
#include "workshop/order_papers_procedures.h"
#include "workshop/part_record.h"
#include "workshop/report_procedures.h"

namespace workshop {
namespace {

using db::ColumnType;

// Copies the rows of `tabela` whose `chave` is the value from the calling
// catalog into the same table of mestre2, with every declared column.
void copia(const db::ProcedureCall& call, const QString& tabela, const QString& chave) {
  const QString lista = db::columnList(db::declaredTable(call.connection().catalog(), tabela));
  call.connection().execute(
      QStringLiteral("INSERT INTO mestre2.[%1] (%2) SELECT %2 FROM [%1] WHERE [%3] = ?").arg(tabela, lista, chave),
      {call.value(0)});
}

const std::vector<db::ProcedureParam> kOrdem{{QStringLiteral("@ordem"), ColumnType::Text}};

// The client's register row, staged once in the catalog given: an earlier
// copy of the same client is replaced.
db::ProcedureBody copiacliente(const QString& destino) {
  return [destino](db::ProcedureCall& call) {
    const QString lista = db::columnList(db::declaredTable(destino, QStringLiteral("CADASTRO DE CLIENTES")));
    call.connection().execute(QStringLiteral("DELETE FROM %1.[CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?").arg(destino),
                              {call.value(0)});
    call.connection().execute(QStringLiteral("INSERT INTO %1.[CADASTRO DE CLIENTES] (%2) SELECT %2 FROM [CADASTRO DE CLIENTES] "
                                             "WHERE [CODIGO DO CLIENTE] = ?")
                                  .arg(destino, lista),
                              {call.value(0)});
  };
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  const QString mestre2 = QStringLiteral("mestre2");
  const QString mestre3 = QStringLiteral("mestre3");
  r.add(mestre2, QStringLiteral("LIMPA_NOVA_HIDRO"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    call.connection().execute(QStringLiteral("DELETE FROM ORDEM"));
  });
  r.add(mestre2, QStringLiteral("LIMPA_ANDAMENTO"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM ANDAMENTO")); });
  r.add(mestre3, QStringLiteral("DUPLICADOS"), {}, [](db::ProcedureCall& call) {
    // One row per order number that stands more than once on one
    // production line (empty counts as the main line): its first row.
    const QString lista = db::columnList(db::declaredTable(call.connection().catalog(), QStringLiteral("DUPLIC")));
    call.connection().execute(
        QStringLiteral("INSERT INTO DUPLIC (%1) SELECT %1 FROM ORDEM WHERE [__chave] IN (SELECT MIN([__chave]) FROM ORDEM "
                       "GROUP BY [NUMERO RETIRADA], COALESCE([producao p1], FALSE) HAVING COUNT(*) > 1)")
            .arg(lista));
  });
  // The order appears once however often it is staged.
  const auto anexaordem = [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.ORDEM WHERE [NUMERO RETIRADA] = ?"), {call.value(0)});
    copia(call, QStringLiteral("ORDEM"), QStringLiteral("NUMERO RETIRADA"));
  };
  r.add(mestre3, QStringLiteral("ANEXA_ORDEMX"), kOrdem, anexaordem);
  // The withdrawal order papers: the staged orders emptied, the client
  // staged in mestre3 and mestre2, the order appended. The order's second
  // value is accepted for the callers that pass it (0 when left out).
  r.add(mestre2, QStringLiteral("EXCLUI_ORDEM"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM ORDEM")); });
  const std::vector<db::ProcedureParam> kCliente{{QStringLiteral("@cliente"), ColumnType::Text, 5}};
  r.add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_CLIENTE_MESTRE3"), kCliente, copiacliente(mestre3));
  r.add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_CLIENTE_MESTRE2"), kCliente, copiacliente(mestre2));
  r.add(mestre3, QStringLiteral("ANEXAR_ORDEM"),
        {{QStringLiteral("@ordem"), ColumnType::Text}, {QStringLiteral("@opcao"), ColumnType::Int16, 0, QVariant(0)}},
        anexaordem);
  r.add(mestre3, QStringLiteral("ENVIA_ANDAMENTO_PARA_MESTRE2"), kOrdem,
        [](db::ProcedureCall& call) { copia(call, QStringLiteral("ANDAMENTO"), QStringLiteral("NUMERO RETIRADA")); });
  r.add(mestre3, QStringLiteral("ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2"), kOrdem,
        [](db::ProcedureCall& call) { copia(call, QStringLiteral("NOVA HIDRO"), QStringLiteral("ORDEM RETIRADA")); });
  // The component test report: its print staging, and an order's hoses
  // added to the report of the code given.
  const std::vector<db::ProcedureParam> kCodigoRelatorio{{QStringLiteral("@codigo"), ColumnType::Text, 5}};
  r.add(mestre2, QStringLiteral("LIMPA_RELATORIO_TESTE_MANG"), {},
        [](db::ProcedureCall& call) { limpaestagiorelatorio(call.connection()); });
  r.add(mestre2, QStringLiteral("EXPORTA_RELATORIO_TESTE"), kCodigoRelatorio,
        [](db::ProcedureCall& call) { exportarelatorio(call.connection(), db::toText(call.value(0))); });
  r.add(
      mestre3, QStringLiteral("EXPORTA_MANGUEIRAS_PARA_RELAT"),
      {{QStringLiteral("@ordem"), ColumnType::Text}, {QStringLiteral("@codigo"), ColumnType::Text, 5, QVariant(QString())}},
      [](db::ProcedureCall& call) { lancamangueiras(call.connection(), db::toText(call.value(0)), db::toText(call.value(1))); });

  // The hose test reports: the staged hoses, orders, parts and clients
  // emptied, then one order's progress, row, hoses (all, or only those not
  // approved) and the parts put into its hoses staged in mestre2.
  r.add(mestre2, QStringLiteral("LIMPA_TESTE_MANGUEIRA"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [TESTE DE MANGUEIRA]")); });
  r.add(mestre2, QStringLiteral("LIMPA_ORDEM"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM ORDEM")); });
  r.add(mestre2, QStringLiteral("EXCLUI_PECAS_MANGUEIRA"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM [PECAS ESTAGIADAS]"));
  });
  r.add(mestre3, QStringLiteral("LIMPA_CADASTRO_DE_CLIENTES"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]")); });
  r.add(mestre3, QStringLiteral("ANEXA_ANDAMENTO"), kOrdem,
        [](db::ProcedureCall& call) { copia(call, QStringLiteral("ANDAMENTO"), QStringLiteral("NUMERO RETIRADA")); });
  r.add(mestre3, QStringLiteral("EXPORTA_ORDEM_PARA_MESTRE2"), kOrdem, anexaordem);
  const QString mestre4 = QStringLiteral("mestre4");
  r.add(mestre4, QStringLiteral("EXPORTA_TESTE_MANGUEIRA"), kOrdem,
        [](db::ProcedureCall& call) { copia(call, QStringLiteral("TESTE DE MANGUEIRA"), QStringLiteral("OSNUMERO")); });
  r.add(mestre4, QStringLiteral("EXPORTA_TESTE_MANGUEIRA1"), kOrdem, [](db::ProcedureCall& call) {
    const QString lista = db::columnList(db::declaredTable(call.connection().catalog(), QStringLiteral("TESTE DE MANGUEIRA")));
    call.connection().execute(QStringLiteral("INSERT INTO mestre2.[TESTE DE MANGUEIRA] (%1) SELECT %1 FROM [TESTE DE MANGUEIRA] "
                                             "WHERE OSNUMERO = ? AND COALESCE([RESULTADO FINAL APROV], FALSE) = FALSE")
                                  .arg(lista),
                              {call.value(0)});
  });
  r.add(mestre4, QStringLiteral("EXPORTA_PECAS_TESTE_DE_MANGUEIRA"), kOrdem, [](db::ProcedureCall& call) {
    const QString lista = db::columnList(db::declaredTable(QStringLiteral("mestre3"), QStringLiteral("PECAS")));
    call.connection().execute(QStringLiteral("INSERT INTO mestre2.[PECAS ESTAGIADAS] (%1) SELECT %1 FROM mestre3.PECAS "
                                             "WHERE [CODIGO RETIRADA] = ? AND mangueiras = TRUE")
                                  .arg(lista),
                              {call.value(0)});
  });
  // The parts of a unit (order, service code, serial number) removed: a
  // pending part simply goes, a written-off one goes back to its batch and
  // stock first, through its write-off, in the caller's transaction. A
  // written-off part whose write-off no movement holds out fails the
  // procedure, and nothing of it stays.
  r.add(mestre3, QStringLiteral("LIMPAR_PECAS_POR_EQUIPAMENTO"),
        {{QStringLiteral("@ordem"), ColumnType::Text},
         {QStringLiteral("@servico"), ColumnType::Text},
         {QStringLiteral("@serie"), ColumnType::Text}},
        [](db::ProcedureCall& call) {
          if (const std::optional<Peca> p = devolvepecasdaunidade(common::bnc(), call.connection(), db::toText(call.value(0)),
                                                                  db::toText(call.value(1)), db::toText(call.value(2))))
            throw db::DbError(db::err::CommandError, textosemmovimento(*p));
        });

  // The component work list of an item: the service's components with a
  // stock batch, less those the item already has, which come back marked
  // from the item's parts of the service.
  const QString mestre = QStringLiteral("mestre");
  const QString colunascomponente = QStringLiteral("SERVICO, PRODUTO, DESCRICAO, UNITARIO, QUANTIDADE, LOTE, SELECIONADO");
  r.add(mestre, QStringLiteral("LIMPA_COMPONENTE"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [COMPONENTE DE SERVICO]")); });
  r.add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_COMPONENTE"), {{QStringLiteral("@servico"), ColumnType::Text, 5}},
        [colunascomponente](db::ProcedureCall& call) {
          call.connection().execute(
              QStringLiteral(
                  "INSERT INTO mestre.[COMPONENTE DE SERVICO] (%1) SELECT c.SERVICO, c.PRODUTO, c.DESCRICAO, c.UNITARIO, "
                  "c.QUANTIDADE, l.LOTE, FALSE FROM [COMPONENTE DE SERVICO] c JOIN [LOTES DE MATERIAIS] l "
                  "ON l.[CODIGO DO PRODUTO] = c.PRODUTO WHERE c.SERVICO = ? "
                  "GROUP BY c.SERVICO, c.PRODUTO, c.DESCRICAO, c.UNITARIO, c.QUANTIDADE, l.LOTE HAVING SUM(l.QUANTIDADE) > 0")
                  .arg(colunascomponente),
              {call.value(0)});
        });
  r.add(mestre, QStringLiteral("LIMPAR_PECAS"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM PECAS")); });
  r.add(mestre3, QStringLiteral("EXPORTA_PECAS_COMPONENTE"),
        {{QStringLiteral("@servico"), ColumnType::Text, 5},
         {QStringLiteral("@ordem"), ColumnType::Text},
         {QStringLiteral("@serie"), ColumnType::Text}},
        [](db::ProcedureCall& call) {
          const db::TableDef* def = db::schema().find(QStringLiteral("mestre3"), QStringLiteral("PECAS"));
          QStringList colunas;
          for (const db::ColumnDef& c : def->columns) colunas << u'[' + c.name + u']';
          call.connection().execute(
              QStringLiteral("INSERT INTO mestre.PECAS (%1) SELECT %1 FROM PECAS WHERE [CODIGO EXTINTOR] = ? AND "
                             "[CODIGO RETIRADA] = ? AND CILINDRO = ?")
                  .arg(colunas.join(QStringLiteral(", "))),
              {call.value(0), call.value(1), call.value(2)});
        });
  r.add(mestre, QStringLiteral("EXCLUI_LANCADOS"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(
        QStringLiteral("DELETE FROM [COMPONENTE DE SERVICO] WHERE EXISTS (SELECT 1 FROM PECAS p WHERE p.[CODIGO PECA] = "
                       "[COMPONENTE DE SERVICO].PRODUTO AND p.LOTE = [COMPONENTE DE SERVICO].LOTE)"));
  });
  r.add(mestre, QStringLiteral("ANEXA_COMPONENTE"), {}, [colunascomponente](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("INSERT INTO [COMPONENTE DE SERVICO] (%1) SELECT [CODIGO EXTINTOR], [CODIGO PECA], "
                                             "[NOME DA PEÇA], [VALOR DE CUSTO], QUANTIDADE, LOTE, TRUE FROM PECAS")
                                  .arg(colunascomponente));
  });

  // Called by the Anexo P figures with the period before they are computed.
  // It changes nothing and nothing reads an effect of it: it only makes
  // sure that both values are dates, so a caller passing a wrong period
  // hears of it.
  r.add(mestre3, QStringLiteral("AJUSTAANDAMENTO"),
        {{QStringLiteral("@datainicial"), ColumnType::Text}, {QStringLiteral("@datafinal"), ColumnType::Text}},
        [](db::ProcedureCall& call) {
          for (int i = 0; i < 2; ++i)
            if (call.count() <= i || !common::readDayMonthYear(call[i].text()))
              throw db::DbError(db::err::ConversionFailed,
                                i == 0 ? QStringLiteral("AJUSTAANDAMENTO: a data inicial não é uma data")
                                       : QStringLiteral("AJUSTAANDAMENTO: a data final não é uma data"));
        });

  // The label batches are emptied for every station at once.
  r.add(mestre, QStringLiteral("EXCLUI_ETIQUETAS"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [CLIENTES ETIQUETAS]")); });

  registerReportProcedures(r);
  registerPaperProcedures(r);
}

}  // namespace workshop
