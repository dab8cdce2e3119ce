#include "secondline/procedures.h"

#include <QStringList>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "secondline/p1_reports_record.h"
#include "secondline/route_reports_record.h"

namespace secondline {
namespace {

using db::ColumnType;

const QString kMestre1 = QStringLiteral("mestre1");
const QString kMestre4 = QStringLiteral("mestre4");

const db::ProcedureParam kVendedor{QStringLiteral("@vendedor"), ColumnType::Text, 5};
const db::ProcedureParam kRegiao{QStringLiteral("@regiao"), ColumnType::Text, 50};
const db::ProcedureParam kInicio{QStringLiteral("@datainicial"), ColumnType::DateTime};
const db::ProcedureParam kFim{QStringLiteral("@datafinal"), ColumnType::DateTime};

// The days of a period: from the first day to the last, both included.
const QString kLinhaNoPeriodo = QStringLiteral(" AND l.data >= ? AND l.data < ?");
const QString kPedidoNoPeriodo = QStringLiteral(" AND d.[DATADE EMISSAO] >= ? AND d.[DATADE EMISSAO] < ?");

// The first argument (salesman or region) and the period of arguments 1 and 2.
db::Params criterioeperiodo(const db::ProcedureCall& call) {
  return {call[0].text(), call[1].toDate(), call[2].toDate().addDays(1)};
}

// The saved lines whose commission is still to pay.
const QString kEmAberto = QStringLiteral(" AND l.COMISSAO <> 0 AND (l.PAGO IS NULL OR l.PAGO = FALSE)");

const QString kColunasComissao = QStringLiteral(
    "INSERT INTO [COMISSAO] ([CODIGO DO PEDIDO], DATA, [CODIGO DO CLIENTE], CLIENTE, VENDEDOR, [NOME VENDEDOR], "
    "[CODIGO DO PRODUTO], DESCRICAO, [TIPO DE MOVIMENTO], QUANTIDADE, VALOR, [VALOR  COMISSAO]) ");
const QString kLinhasComissao = QStringLiteral(
    "FROM [PRODUTOS DOS PEDIDOS] l LEFT JOIN [CADASTRO DE POSTOS] p ON p.[CODIGO DO CLIENTE] = l.[CODIGO DO CLIENTE] "
    "LEFT JOIN [VENDEDOR] v ON v.[CODIGO DO VENDEDOR] = l.VENDEDOR WHERE l.VENDEDOR IS NOT NULL AND l.VENDEDOR <> ''");
// One row per line.
const QString kPorLinha = kColunasComissao +
                          QStringLiteral(
                              "SELECT l.[CODIGO DO PEDIDO], l.data, l.[CODIGO DO CLIENTE], p.CLIENTE, "
                              "l.VENDEDOR, v.VENDEDOR, l.[CODIGO DO PRODUTO], l.DESCRICAO, "
                              "l.[TIPO DE MOVIMENTO], l.QUANTIDADE, l.SUBTOTAL, l.COMISSAO ") +
                          kLinhasComissao;

// The quantities by movement type of the saved lines that `onde` keeps.
QString totais(const QString& onde) {
  QStringList colunas, somas;
  for (const char* tipo : {"C", "T", "V", "G", "2", "3", "D"}) {
    colunas << QStringLiteral("[QUANTIDADE %1]").arg(QLatin1String(tipo));
    somas << QStringLiteral("SUM(CASE WHEN l.[TIPO DE MOVIMENTO] = '%1' THEN l.QUANTIDADE END)").arg(QLatin1String(tipo));
  }
  return QStringLiteral("INSERT INTO [totais do dia] (%1) SELECT %2 FROM [PRODUTOS DOS PEDIDOS] l WHERE 1 = 1")
             .arg(colunas.join(QStringLiteral(", ")), somas.join(QStringLiteral(", "))) +
         onde;
}

// Each post of the region or salesman with an order in the period, with its last order's day.
QString ultimopedido(const QString& criterio) {
  return QStringLiteral(
             "INSERT INTO [ULTIMO PEDIDO] ([CODIGO DO CLIENTE], [DATADE EMISSAO]) SELECT d.[NUMERO DO CLIENTE], "
             "MAX(d.[DATADE EMISSAO]) FROM [DADOS PEDIDOS] d JOIN [CADASTRO DE POSTOS] p ON p.[CODIGO DO CLIENTE] = "
             "d.[NUMERO DO CLIENTE] WHERE p.%1 = ?")
             .arg(criterio) +
         kPedidoNoPeriodo + QStringLiteral(" GROUP BY d.[NUMERO DO CLIENTE]");
}

void executa(const db::ProcedureCall& call, const QString& sql, const db::Params& valores = {}) {
  call.connection().execute(sql, valores);
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  const std::vector<db::ProcedureParam> porvendedor{kVendedor, kInicio, kFim};

  // The salesmen the commissions name, copied from the register.
  r.add(kMestre4, QStringLiteral("EXCLUI_VENDEDOR"), {},
        [](db::ProcedureCall& call) { executa(call, QStringLiteral("DELETE FROM [VENDEDOR]")); });
  r.add(kMestre1, QStringLiteral("ANEXAR_VENDEDOR"), {}, [](db::ProcedureCall& call) {
    const QString lista = db::columnList(db::declaredTable(kMestre4, QStringLiteral("VENDEDOR")));
    executa(call, QStringLiteral("INSERT INTO mestre4.[VENDEDOR] (%1) SELECT %1 FROM [VENDEDOR]").arg(lista));
  });

  // The commissions to pay.
  r.add(kMestre4, QStringLiteral("EXCLUI_COMISSAO"), {},
        [](db::ProcedureCall& call) { executa(call, QStringLiteral("DELETE FROM [COMISSAO]")); });
  r.add(kMestre4, QStringLiteral("CALCULO_DE_COMISSAO"), porvendedor, [](db::ProcedureCall& call) {
    executa(call, kPorLinha + QStringLiteral(" AND l.VENDEDOR = ?") + kLinhaNoPeriodo + kEmAberto, criterioeperiodo(call));
  });
  r.add(kMestre4, QStringLiteral("CALCULO_DE_COMISSAO11"), porvendedor, [](db::ProcedureCall& call) {
    executa(call,
            kColunasComissao +
                QStringLiteral("SELECT NULL, NULL, NULL, NULL, l.VENDEDOR, MAX(v.VENDEDOR), l.[CODIGO DO PRODUTO], "
                               "MAX(l.DESCRICAO), NULL, SUM(l.QUANTIDADE), SUM(l.SUBTOTAL), SUM(l.COMISSAO) ") +
                kLinhasComissao + QStringLiteral(" AND l.VENDEDOR = ?") + kLinhaNoPeriodo + kEmAberto +
                QStringLiteral(" GROUP BY l.VENDEDOR, l.[CODIGO DO PRODUTO]"),
            criterioeperiodo(call));
  });
  r.add(kMestre4, QStringLiteral("CALCULO_DE_COMISSAO1"), {},
        [](db::ProcedureCall& call) { executa(call, kPorLinha + kEmAberto); });
  // The settlement marks the lines listed as paid, by the payment it is
  // given (the settlement's own, drawn for it when none is given); a
  // settled line is never listed again.
  std::vector<db::ProcedureParam> baixa = porvendedor;
  baixa.push_back({QStringLiteral("@pagamento"), ColumnType::Int64, 0, QVariant()});
  for (const char* nome : {"BAIXAR_COMISSOES", "BAIXAR_COMISSOES_PRODUTOS"})
    r.add(kMestre4, QString::fromLatin1(nome), baixa, [](db::ProcedureCall& call) {
      pagacomissoesdospedidos(call.connection(), call[0].text(), call[1].toDate(), call[2].toDate(),
                              db::isNull(call.value(3)) ? std::optional<qint64>() : db::toInteger(call.value(3)));
    });

  // The quantity totals: of the salesman's period, of every line not settled.
  r.add(kMestre4, QStringLiteral("EXCLUI_TOTAL_DIA"), {},
        [](db::ProcedureCall& call) { executa(call, QStringLiteral("DELETE FROM [totais do dia]")); });
  for (const char* nome : {"TOTALIZA_DIA", "TOTALIZA_DIA2"})
    r.add(kMestre4, QString::fromLatin1(nome), porvendedor, [](db::ProcedureCall& call) {
      executa(call, totais(QStringLiteral(" AND l.VENDEDOR = ?") + kLinhaNoPeriodo), criterioeperiodo(call));
    });
  r.add(kMestre4, QStringLiteral("TOTALIZA_DIA1"), {}, [](db::ProcedureCall& call) {
    executa(call, totais(QStringLiteral(" AND l.VENDEDOR IS NOT NULL AND l.VENDEDOR <> ''") + kEmAberto));
  });

  // The posts not visited: the region's or the salesman's posts back to
  // not visited, then those with an order in the period marked visited.
  r.add(kMestre4, QStringLiteral("VOLTA_PARA_não_VISITADOS1"), {kRegiao}, [](db::ProcedureCall& call) {
    executa(call, QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET [DESCONTO ANOTADO] = FALSE WHERE REGIAO = ?"),
            {call[0].text()});
  });
  r.add(kMestre4, QStringLiteral("VOLTA_PARA_nao_VISITADOS"), {kVendedor}, [](db::ProcedureCall& call) {
    executa(call, QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET [DESCONTO ANOTADO] = FALSE WHERE VENDEDOR = ?"),
            {call[0].text()});
    // The salesman's report leaves out the lost posts only: a post never
    // marked either way is not lost.
    executa(call, QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET PERDIDO = FALSE WHERE VENDEDOR = ? AND PERDIDO IS NULL"),
            {call[0].text()});
  });
  r.add(kMestre4, QStringLiteral("LIMPA_ULTIMO_PEDIDO"), {},
        [](db::ProcedureCall& call) { executa(call, QStringLiteral("DELETE FROM [ULTIMO PEDIDO]")); });
  r.add(kMestre4, QStringLiteral("ULTIMO_PEDIDO_REGIAO"), {kRegiao, kInicio, kFim},
        [](db::ProcedureCall& call) { executa(call, ultimopedido(QStringLiteral("REGIAO")), criterioeperiodo(call)); });
  r.add(kMestre4, QStringLiteral("ULTIMO_PEDIDO_VENDEDOR"), porvendedor,
        [](db::ProcedureCall& call) { executa(call, ultimopedido(QStringLiteral("VENDEDOR")), criterioeperiodo(call)); });
  for (const char* nome : {"CLIENTES_não_VISITADOS1", "CLIENTES_nao_VISITADOS"})
    r.add(kMestre4, QString::fromUtf8(nome), {}, [](db::ProcedureCall& call) {
      executa(call, QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET [DESCONTO ANOTADO] = TRUE WHERE [CODIGO DO CLIENTE] IN "
                                   "(SELECT [CODIGO DO CLIENTE] FROM [ULTIMO PEDIDO])"));
    });

  // The salesman's orders of the period.
  r.add(kMestre4, QStringLiteral("LIMPAR_RESUMO"), {},
        [](db::ProcedureCall& call) { executa(call, QStringLiteral("DELETE FROM [RESUMO DO PERIODO]")); });
  r.add(kMestre4, QStringLiteral("CRIAR_RESUMO"), porvendedor, [](db::ProcedureCall& call) {
    executa(call,
            QStringLiteral("INSERT INTO [RESUMO DO PERIODO] (CODIGO, [NUMERO DO CLIENTE], CLIENTE, [DATADE EMISSAO], VENDEDOR, "
                           "[VALOR DO PEDIDO], [EM DINHEIRO], DESCONTO, CAIXA, FATURADO) SELECT d.CODIGO, "
                           "d.[NUMERO DO CLIENTE], p.CLIENTE, d.[DATADE EMISSAO], d.VENDEDOR, d.[VALOR DO PEDIDO], "
                           "d.[EM DINHEIRO], d.DESCONTO, d.CAIXA, d.FATURADO FROM [DADOS PEDIDOS] d LEFT JOIN "
                           "[CADASTRO DE POSTOS] p ON p.[CODIGO DO CLIENTE] = d.[NUMERO DO CLIENTE] WHERE d.VENDEDOR = ?") +
                kPedidoNoPeriodo,
            criterioeperiodo(call));
  });

  // The seals report of the second-line identification: the staged orders
  // emptied (LIMPA_ORDEM1 is the workshop's), the period's second-line
  // orders and their sealed cylinders staged.
  const QString mestre3 = QStringLiteral("mestre3");
  r.add(mestre3, QStringLiteral("LIMPA_ORDEM"), {}, [](db::ProcedureCall& call) { limpaordemestagio(call.connection()); });
  r.add(kMestre4, QStringLiteral("TOTALIZA_SELOS"),
        {{QStringLiteral("@datainicial"), ColumnType::DateTime}, {QStringLiteral("@datafinal"), ColumnType::DateTime}},
        [](db::ProcedureCall& call) { totalizaselos(call.connection(), call[0].toDate(), call[1].toDate()); });
  r.add(mestre3, QStringLiteral("TOTAL_SELOS"), {}, [](db::ProcedureCall& call) { totalselos(call.connection()); });

  // The parts report of a second-line batch: its replaced parts staged as
  // the order reports stage an order's (the first argument, the batch's
  // first five characters, is taken and not needed), and the
  // rows of PECASCIL without a part removed once it is complete.
  r.add(kMestre1, QStringLiteral("EXPORTA_PECAS_PARA_MESTRE2"),
        {{QStringLiteral("@cliente"), ColumnType::Text, 5}, {QStringLiteral("@ordem"), ColumnType::Text}},
        [](db::ProcedureCall& call) {
          const QString nome = QStringLiteral("EXPORTA_PECAS_PARA_MESTRE2");
          const db::Procedure* daordem = db::procedures().find(QStringLiteral("mestre3"), nome);
          if (!daordem)
            throw db::DbError(db::err::CommandError,
                              QStringLiteral("Não foi possível localizar a procedure '%1' em mestre3").arg(nome));
          db::ProcedureCall dolote(common::bnc4(), {call.value(1)});
          daordem->body(dolote);
        });
  r.add(QStringLiteral("mestre2"), QStringLiteral("EXCLUIR_NULOS"), {}, [](db::ProcedureCall& call) {
    executa(call, QStringLiteral("DELETE FROM PECASCIL WHERE [CODIGO PECA] IS NULL"));
  });
}

}  // namespace secondline
