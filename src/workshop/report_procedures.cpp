#include "workshop/report_procedures.h"

#include <QDateTime>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

using db::ColumnType;

const QString kMestre2 = QStringLiteral("mestre2");
const QString kMestre3 = QStringLiteral("mestre3");

const std::vector<db::ProcedureParam> kOrdem{{QStringLiteral("@ordem"), ColumnType::Text}};

std::vector<db::ProcedureParam> ordemEServicos() {
  return {{QStringLiteral("@ordem"), ColumnType::Text},
          {QStringLiteral("@recarga"), ColumnType::Bool},
          {QStringLiteral("@teste"), ColumnType::Bool},
          {QStringLiteral("@pintura"), ColumnType::Bool},
          {QStringLiteral("@inspecao"), ColumnType::Bool}};
}

// The order's units chosen by `condicao` (over the four service values, bound
// `vezes` times after the order) replace the order's earlier staged units.
void copiaunidades(const db::ProcedureCall& call, const QString& condicao, int vezes) {
  const QString lista = db::sharedColumnList(db::declaredTable(kMestre3, QStringLiteral("NOVA HIDRO")),
                                             db::declaredTable(kMestre2, QStringLiteral("NOVA HIDRO")));
  call.connection().execute(QStringLiteral("DELETE FROM mestre2.[NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {call.value(0)});
  call.connection().execute(QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] (%1) SELECT %1 FROM [NOVA HIDRO] "
                                           "WHERE [ORDEM RETIRADA] = ? AND %2 ORDER BY INDICE")
                                .arg(lista, condicao),
                            [&] {
                              db::Params p{call.value(0)};
                              for (int i = 0; i < vezes; ++i)
                                p << call[1].toBool() << call[2].toBool() << call[3].toBool() << call[4].toBool();
                              return p;
                            }());
}

}  // namespace

void registerReportProcedures(db::ProcedureRegistry& r) {
  r.add(kMestre2, QStringLiteral("EXCLUI_PECASCIL"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM PECASCIL")); });
  // The catalogue's LIMPA_PECAS1 lives on mestre3; on mestre2 it empties the
  // staged parts.
  r.add(kMestre2, QStringLiteral("LIMPA_PECAS1"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [PECAS ESTAGIADAS]")); });

  r.add(kMestre3, QStringLiteral("EXPORTA_PECAS_PARA_MESTRE2"), kOrdem, [](db::ProcedureCall& call) {
    const QString lista = db::sharedColumnList(db::declaredTable(kMestre3, QStringLiteral("PECAS")),
                                               db::declaredTable(kMestre2, QStringLiteral("PECAS ESTAGIADAS")));
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.[PECAS ESTAGIADAS] WHERE [CODIGO RETIRADA] = ?"), {call.value(0)});
    call.connection().execute(
        QStringLiteral("INSERT INTO mestre2.[PECAS ESTAGIADAS] (%1) SELECT %1 FROM PECAS WHERE [CODIGO RETIRADA] = ?").arg(lista),
        {call.value(0)});
  });
  // One row per part of the order: its total quantity and value.
  r.add(kMestre3, QStringLiteral("EXPORTA_PECAS_PARA_MESTRE21"), kOrdem, [](db::ProcedureCall& call) {
    call.connection().execute(
        QStringLiteral(
            "INSERT INTO mestre2.PECASCIL ([ORDEM RETIRADA], [CODIGO PECA], [NOME DA PEÇA], QUANTIDADE, [VALOR DA PEÇA]) "
            "SELECT MIN([CODIGO RETIRADA]), [CODIGO PECA], MIN([NOME DA PEÇA]), SUM(COALESCE(QUANTIDADE, 0)), "
            "SUM(COALESCE(QUANTIDADE, 0) * COALESCE([VALOR DA PEÇA], 0)) FROM PECAS WHERE [CODIGO RETIRADA] = ? "
            "GROUP BY [CODIGO PECA] ORDER BY [CODIGO PECA]"),
        {call.value(0)});
  });

  r.add(kMestre3, QStringLiteral("EXPORTA_NOVA_HIDRO_P_MESTRE2"), ordemEServicos(), [](db::ProcedureCall& call) {
    copiaunidades(call,
                  QStringLiteral("COALESCE(RECARGA, FALSE) = ? AND COALESCE(TESTE, FALSE) = ? AND "
                                 "COALESCE(PINTURA, FALSE) = ? AND COALESCE([INSPEÇAO], FALSE) = ?"),
                  1);
  });
  r.add(kMestre3, QStringLiteral("EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO"), ordemEServicos(), [](db::ProcedureCall& call) {
    copiaunidades(
        call,
        QStringLiteral("((? AND ? AND ? AND ?) OR (COALESCE(RECARGA, FALSE) AND ?) OR (COALESCE(TESTE, FALSE) AND ?) OR "
                       "(COALESCE(PINTURA, FALSE) AND ?) OR (COALESCE([INSPEÇAO], FALSE) AND ?))"),
        2);
  });

  // The parts attributed to the services of the order's units, staged as
  // parts; descriptions and batches cut to the staged widths.
  r.add(kMestre3, QStringLiteral("EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2"), kOrdem, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.[PECAS ESTAGIADAS] WHERE [CODIGO RETIRADA] = ?"), {call.value(0)});
    call.connection().execute(
        QStringLiteral(
            "INSERT INTO mestre2.[PECAS ESTAGIADAS] ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], "
            "[VALOR DA PEÇA], LOTE, [DATA DA TROCA], QUANTIDADE) SELECT [CODIGO RETIRADA], SUBSTR([CODIGO EXTINTOR], 1, 5), "
            "CILINDRO, [CODIGO PECA], SUBSTR([NOME DA PEÇA], 1, 60), [VALOR DA PEÇA], SUBSTR(LOTE, 1, 10), [DATA DA TROCA], "
            "quantidade FROM mestre3.[SERVICOS ATRIBUIDOS] WHERE [CODIGO RETIRADA] = ?"),
        {call.value(0)});
  });

  // The staged parts of the staged units, each with its unit's description;
  // the replaced parts and the linked parts complete PECASCIL alike.
  const auto completapecascil = [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral(
        "INSERT INTO PECASCIL ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], TIPO, [CAPACIDADE NORMAL], "
        "[NUMERO DO SELO], [CODIGO PECA], [NOME DA PEÇA], QUANTIDADE, [VALOR DA PEÇA], LOTE) "
        "SELECT n.[ORDEM RETIRADA], n.[CODIGO EXTINTOR], n.[NUMERO NO CLIENTE], n.TIPO, n.[CAPACIDADE NORMAL], "
        "n.[NUMERO DO SELO], p.[CODIGO PECA], p.[NOME DA PEÇA], p.QUANTIDADE, p.[VALOR DA PEÇA], p.LOTE "
        "FROM [PECAS ESTAGIADAS] p JOIN [NOVA HIDRO] n ON n.[ORDEM RETIRADA] = p.[CODIGO RETIRADA] "
        "AND n.[CODIGO EXTINTOR] = p.[CODIGO EXTINTOR] AND n.[NUMERO NO CLIENTE] = p.CILINDRO "
        "ORDER BY n.INDICE, p.[CODIGO PECA]"));
  };
  r.add(kMestre2, QStringLiteral("ATUALIZA_PECASCIL"), {}, completapecascil);
  r.add(kMestre2, QStringLiteral("ANEXA_PECAS_SUB_A_PECASCIL"), {}, completapecascil);

  // The replacement form's reports: the parts of a period with their units,
  // the production summary's work table and the period's orders. A period
  // runs from its first day to the end of its last one.
  const std::vector<db::ProcedureParam> periodo{{QStringLiteral("@inicio"), ColumnType::Date},
                                                {QStringLiteral("@fim"), ColumnType::Date}};
  const auto limites = [](const db::ProcedureCall& call) {
    return db::Params{QDateTime(call[0].toDate(), QTime()), QDateTime(call[1].toDate().addDays(1), QTime())};
  };
  r.add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_PECAS_PARA_MESTRE2A"), periodo, [limites](db::ProcedureCall& call) {
    const db::Params p = limites(call);
    call.connection().execute(
        QStringLiteral("INSERT INTO mestre2.[PECAS ESTAGIADAS] (%1) SELECT %1 FROM mestre3.PECAS WHERE [DATA DA TROCA] >= ? AND "
                       "[DATA DA TROCA] < ?")
            .arg(db::sharedColumnList(db::declaredTable(kMestre3, QStringLiteral("PECAS")),
                                      db::declaredTable(kMestre2, QStringLiteral("PECAS ESTAGIADAS")))),
        p);
    call.connection().execute(
        QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] (%1) SELECT %1 FROM mestre3.[NOVA HIDRO] n WHERE EXISTS (SELECT 1 "
                       "FROM mestre3.PECAS p WHERE p.[CODIGO RETIRADA] = n.[ORDEM RETIRADA] AND p.[CODIGO EXTINTOR] = "
                       "n.[CODIGO EXTINTOR] AND p.CILINDRO = n.[NUMERO NO CLIENTE] AND p.[DATA DA TROCA] >= ? AND "
                       "p.[DATA DA TROCA] < ?) ORDER BY n.INDICE")
            .arg(db::sharedColumnList(db::declaredTable(kMestre3, QStringLiteral("NOVA HIDRO")),
                                      db::declaredTable(kMestre2, QStringLiteral("NOVA HIDRO")))),
        p);
  });
  r.add(kMestre3, QStringLiteral("LIMPA_QUANTIDADE_DE_PRODUCAO"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [QUANTIDADE DE PRODUCAO]")); });
  r.add(kMestre3, QStringLiteral("EXCLUI_ORDEM1"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre2.ORDEM")); });
  // The orders that left the workshop in the period.
  r.add(kMestre3, QStringLiteral("ANEXA_Á_ORDEM2"), periodo, [limites](db::ProcedureCall& call) {
    call.connection().execute(
        QStringLiteral("INSERT INTO mestre2.ORDEM (%1) SELECT %1 FROM ORDEM WHERE [DATA SAIDA] >= ? AND [DATA SAIDA] < ? "
                       "ORDER BY [NUMERO RETIRADA]")
            .arg(db::sharedColumnList(db::declaredTable(kMestre3, QStringLiteral("ORDEM")),
                                      db::declaredTable(kMestre2, QStringLiteral("ORDEM")))),
        limites(call));
  });

  // Every asset of a client, for the service-order report of the client's
  // assets: the staged units give way to the latest unit of each asset
  // (number at the client and manufacturer's number) of the client's orders,
  // or of its orders of one year (the order number's two-digit year).
  const auto patrimonios = [](db::ProcedureCall& call, bool doano) {
    const QString lista = db::sharedColumnList(db::declaredTable(kMestre3, QStringLiteral("NOVA HIDRO")),
                                               db::declaredTable(kMestre2, QStringLiteral("NOVA HIDRO")));
    const QString filtro = doano ? QStringLiteral("SUBSTR([ORDEM RETIRADA], 1, 5) = ? AND SUBSTR([ORDEM RETIRADA], 6, 2) = ?")
                                 : QStringLiteral("SUBSTR([ORDEM RETIRADA], 1, 5) = ?");
    db::Params p{call.value(0)};
    if (doano) p << QStringLiteral("%1").arg(call[1].toInt() % 100, 2, 10, QLatin1Char('0'));
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.[NOVA HIDRO]"));
    call.connection().execute(QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] (%1) SELECT %1 FROM [NOVA HIDRO] WHERE INDICE IN "
                                             "(SELECT MAX(INDICE) FROM [NOVA HIDRO] WHERE %2 "
                                             "GROUP BY [NUMERO NO CLIENTE], [NUMERO FABRICANTE]) ORDER BY INDICE")
                                  .arg(lista, filtro),
                              p);
    // The template finds the client's register row by this column.
    call.connection().execute(QStringLiteral("UPDATE mestre2.[NOVA HIDRO] SET [NUMERO DO CLIENTE] = ?"), {call.value(0)});
  };
  const std::vector<db::ProcedureParam> kCliente{{QStringLiteral("@cliente"), ColumnType::Text, 5}};
  r.add(kMestre3, QStringLiteral("exportadados"), kCliente, [patrimonios](db::ProcedureCall& call) { patrimonios(call, false); });
  r.add(kMestre3, QStringLiteral("exportadadosAno"),
        {{QStringLiteral("@cliente"), ColumnType::Text, 5}, {QStringLiteral("@ano"), ColumnType::Int32}},
        [patrimonios](db::ProcedureCall& call) { patrimonios(call, true); });

  // The parts reports of "Lançar Peças": the order's attributed parts
  // staged from mestre1 too, everything posted for the order (parts and
  // extra services alike) for the report of all of it, and the staging of
  // the units under its other spelling.
  for (const char* nome : {"EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2", "EXPORTA_SERVICOS_PARA_MESTRE2"})
    r.add(QStringLiteral("mestre1"), QString::fromLatin1(nome), kOrdem,
          r.find(kMestre3, QStringLiteral("EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2"))->body);
  for (const char* nome : {"EXPORTA_NOVA_HIDRO_P_MESTRE2", "EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO"})
    r.add(kMestre3, QString::fromLatin1(nome).replace(QStringLiteral("_P_"), QStringLiteral("_P/_")), ordemEServicos(),
          r.find(kMestre3, QString::fromLatin1(nome))->body);

  // The monthly inspection reports. The month's equipment (mestre2's PRODUTOS
  // DOS CLIENTES) chooses the clients staged in CLIENTES TEMP, which the
  // lists and labels print; the client's sheet reads mestre2's ORDEM and
  // NOVA HIDRO. The client lists may be staged with or without their
  // criterion: without one, every client due in the month.
  // (In a block of its own: its names stay apart from the other reports'.)
  {
    const QString mestre1 = QStringLiteral("mestre1");
    r.add(mestre1, QStringLiteral("EXCLUI_CLIENTES_TEMP"), {},
          [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre2.[CLIENTES TEMP]")); });
    r.add(QStringLiteral("ORCAMENTOS"), QStringLiteral("EXPORTA_MES_DE_CLIENTE"), {{QStringLiteral("@mes"), ColumnType::Text, 2}},
          [](db::ProcedureCall& call) {
            const QString lista = db::columnList(db::declaredTable(kMestre2, QStringLiteral("PRODUTOS DOS CLIENTES")));
            call.connection().execute(QStringLiteral("DELETE FROM mestre2.[PRODUTOS DOS CLIENTES]"));
            call.connection().execute(QStringLiteral("INSERT INTO mestre2.[PRODUTOS DOS CLIENTES] (%1) SELECT %1 FROM "
                                                     "[PRODUTOS DOS CLIENTES] WHERE [VENCIMENTO RECARGA] = ?")
                                          .arg(lista),
                                      {call.value(0)});
          });
    // The registered clients with equipment due in the month that `condicao`
    // (over the register's row c, its placeholders bound to the call's values
    // at `valores`, by default the first one twice) keeps.
    const auto clientesdomes = [](const QString& condicao, std::vector<int> valores = {0, 0}) {
      return [condicao, valores](db::ProcedureCall& call) {
        const QString lista =
            db::sharedColumnList(db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES")),
                                 db::declaredTable(kMestre2, QStringLiteral("CLIENTES TEMP")));
        db::Params p;
        if (!condicao.isEmpty())
          for (int i : valores) p << call.value(i);
        call.connection().execute(
            QStringLiteral("INSERT INTO mestre2.[CLIENTES TEMP] (%1) SELECT %1 FROM mestre1.[CADASTRO DE CLIENTES] c "
                           "WHERE c.[CODIGO DO CLIENTE] IN (SELECT [CODIGO DO CLIENTE] FROM mestre2.[PRODUTOS DOS CLIENTES]) "
                           "AND c.[CODIGO DO CLIENTE] NOT IN (SELECT [CODIGO DO CLIENTE] FROM mestre2.[CLIENTES TEMP] "
                           "WHERE [CODIGO DO CLIENTE] IS NOT NULL)%2 ORDER BY c.[CODIGO DO CLIENTE]")
                .arg(lista, condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao),
            p);
      };
    };
    r.add(mestre1, QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOSN"),
          {{QStringLiteral("@cidade"), ColumnType::Text, 50, QVariant(QString())}},
          clientesdomes(QStringLiteral("(TRIM(COALESCE(?, '')) = '' OR UPPER(TRIM(c.cidade)) = UPPER(TRIM(?)))")));
    // The same list on the quotes' key, and the list of one district of a city.
    r.add(QStringLiteral("ORCAMENTOS"), QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOSN"),
          r.find(mestre1, QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOSN"))->params,
          r.find(mestre1, QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOSN"))->body);
    r.add(mestre1, QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOSN1"),
          {{QStringLiteral("@cidade"), ColumnType::Text, 50}, {QStringLiteral("@bairro"), ColumnType::Text, 50}},
          clientesdomes(QStringLiteral("UPPER(TRIM(c.cidade)) = UPPER(TRIM(?)) AND UPPER(TRIM(c.bairro)) = UPPER(TRIM(?))"),
                        {0, 1}));
    r.add(mestre1, QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOSNA"), {}, clientesdomes(QString()));
    r.add(mestre1, QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOSM"),
          {{QStringLiteral("@vendedor"), ColumnType::Text, 5, QVariant(QString())}},
          clientesdomes(QStringLiteral("(TRIM(COALESCE(?, '')) = '' OR c.vendedor = ?)")));

    // The client's sheet: one main-workshop order row, whose first column
    // the run fills with the client in hand, over the staged units.
    const auto linhadocliente = [](const db::Connection& c, const QVariant& cliente) {
      c.execute(
          QStringLiteral("INSERT INTO mestre2.ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [NOME DO CLIENTE], [producao p1]) "
                         "SELECT [CODIGO DO CLIENTE], [CODIGO DO CLIENTE], CLIENTE, FALSE FROM [CADASTRO DE CLIENTES] "
                         "WHERE [CODIGO DO CLIENTE] = ?"),
          {cliente});
    };
    const std::vector<db::ProcedureParam> kCliente{{QStringLiteral("@cliente"), ColumnType::Text, 5}};
    r.add(mestre1, QStringLiteral("EXPORTA_CLIENTE_SEM_ORDEM_PARA_MESTRE2"), kCliente,
          [linhadocliente](db::ProcedureCall& call) { linhadocliente(call.connection(), call.value(0)); });
    // Every client due in the month: the sheet's row and each client's
    // equipment due, as units of that client.
    r.add(mestre1, QStringLiteral("EXPORTA_TODOS_CLIENTES_PARA_MESTRE2"), {}, [](db::ProcedureCall& call) {
      call.connection().execute(QStringLiteral("INSERT INTO mestre2.ORDEM ([producao p1]) VALUES (FALSE)"));
      call.connection().execute(QStringLiteral(
          "INSERT INTO mestre2.[NOVA HIDRO] ([NUMERO DO CLIENTE], [CODIGO EXTINTOR], TIPO, [CAPACIDADE NORMAL], QUANTIDADE, "
          "[PROXIMA INSP/REC], [PROXIMO TESTE], OBSERVACAO) SELECT [CODIGO DO CLIENTE], SERVICO, tipo, capacidade, QUANTIDADE, "
          "[VENCIMENTO RECARGA], [DATA VENCIMENTO], Descricao FROM mestre2.[PRODUTOS DOS CLIENTES] "
          "ORDER BY [CODIGO DO CLIENTE], SERVICO"));
    });
    // The units of the client's latest order, as they left the workshop.
    r.add(kMestre3, QStringLiteral("ENVIA_PREVIA_RELATORIO_PARA_MESTRE2"), kCliente, [](db::ProcedureCall& call) {
      const QString lista = db::sharedColumnList(db::declaredTable(kMestre3, QStringLiteral("NOVA HIDRO")),
                                                 db::declaredTable(kMestre2, QStringLiteral("NOVA HIDRO")));
      call.connection().execute(
          QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] (%1) SELECT %1 FROM [NOVA HIDRO] WHERE [NUMERO DO CLIENTE] = ? AND "
                         "[ORDEM RETIRADA] = (SELECT MAX([ORDEM RETIRADA]) FROM [NOVA HIDRO] WHERE [NUMERO DO CLIENTE] = ?) "
                         "ORDER BY INDICE")
              .arg(lista),
          {call.value(0), call.value(0)});
    });
  }

  // The progress reports by period. Entries (andamen2): the orders that
  // entered in the period and their progress rows, staged in mestre2's ORDEM
  // and ANDAMENTO. Exits (andamen1): the rows of ANDAMENTO RELATORIO, and the
  // progress rows finalised in the period with their orders staged beside
  // them. A period runs from its first day to the end of its last one.
  {
    r.add(kMestre2, QStringLiteral("LIMPA_ANDAMENTOS"), {}, [](db::ProcedureCall& call) {
      call.connection().execute(QStringLiteral("DELETE FROM mestre2.[ANDAMENTO RELATORIO]"));
    });
    r.add(kMestre2, QStringLiteral("LIMPA_ANDAMENTOS2"), {}, r.find(kMestre2, QStringLiteral("LIMPA_ANDAMENTO"))->body);
    r.add(kMestre3, QStringLiteral("LIMPA_ORDEM1"), {}, r.find(kMestre3, QStringLiteral("EXCLUI_ORDEM1"))->body);

    const auto lista = [](const char* tabela) {
      return db::sharedColumnList(db::declaredTable(kMestre3, QString::fromLatin1(tabela)),
                                  db::declaredTable(kMestre2, QString::fromLatin1(tabela)));
    };
    r.add(kMestre3, QStringLiteral("ANEXAR_ANDAMENTO_POR_PERIODO"), periodo, [limites, lista](db::ProcedureCall& call) {
      call.connection().execute(QStringLiteral("INSERT INTO mestre2.ORDEM (%1) SELECT %1 FROM ORDEM WHERE [DATA ENTRADA] >= ? "
                                               "AND [DATA ENTRADA] < ? ORDER BY [DATA ENTRADA], [NUMERO RETIRADA]")
                                    .arg(lista("ORDEM")),
                                limites(call));
    });
    r.add(kMestre3, QStringLiteral("ENVIAR_ANDAMENTO_POR_PERIODO"), periodo, [limites, lista](db::ProcedureCall& call) {
      call.connection().execute(
          QStringLiteral("INSERT INTO mestre2.ANDAMENTO (%1) SELECT %1 FROM ANDAMENTO a WHERE EXISTS (SELECT 1 FROM ORDEM o "
                         "WHERE o.[NUMERO RETIRADA] = a.[NUMERO RETIRADA] AND o.[DATA ENTRADA] >= ? AND o.[DATA ENTRADA] < ?) "
                         "ORDER BY id")
              .arg(lista("ANDAMENTO")),
          limites(call));
    });
    r.add(kMestre3, QStringLiteral("ENVIAR_ANDAMENTO_PARA_MESTRE3"), periodo, [limites, lista](db::ProcedureCall& call) {
      call.connection().execute(QStringLiteral("INSERT INTO mestre2.ANDAMENTO (%1) SELECT %1 FROM ANDAMENTO WHERE "
                                               "[DATA FINALIZACÃO] >= ? AND [DATA FINALIZACÃO] < ? ORDER BY id")
                                    .arg(lista("ANDAMENTO")),
                                limites(call));
      call.connection().execute(QStringLiteral("INSERT INTO mestre2.ORDEM (%1) SELECT %1 FROM ORDEM WHERE [NUMERO RETIRADA] IN "
                                               "(SELECT [NUMERO RETIRADA] FROM mestre2.ANDAMENTO) ORDER BY [NUMERO RETIRADA]")
                                    .arg(lista("ORDEM")));
    });
    // The staged progress rows keep to the staged orders.
    r.add(kMestre3, QStringLiteral("ANDAMENTO_R"), {}, [](db::ProcedureCall& call) {
      call.connection().execute(
          QStringLiteral("DELETE FROM mestre2.ANDAMENTO WHERE [NUMERO RETIRADA] IS NULL OR [NUMERO RETIRADA] NOT IN "
                         "(SELECT [NUMERO RETIRADA] FROM mestre2.ORDEM WHERE [NUMERO RETIRADA] IS NOT NULL)"));
    });
  }
}

}  // namespace workshop
