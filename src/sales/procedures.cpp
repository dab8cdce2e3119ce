#include "sales/procedures.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/ui/clock.h"
#include "sales/commission_procedures.h"
#include "sales/due_analysis_record.h"
#include "sales/quote_conversion_record.h"
#include "sales/quote_update_record.h"
#include "sales/fixed_quote_record.h"
#include "sales/telemarketing_record.h"
#include "sales/topic_quote_print.h"

namespace sales {
namespace {

// The lines of one quote, with its header and its client's register row,
// staged into the print lines; `preco` is the line's price column.
void exportaorcamento(db::ProcedureCall& call, const QString& preco) {
  call.connection().execute(
      QStringLiteral(
          "INSERT INTO mestre.[NOVA AVULSOS] (ORCAMENTO, [CODIGO DO CLIENTE], [data impressao], NOVO, SERVICO, DESCRICAO, "
          "QUANTIDADE, unitario, Requisicao, CLIENTE, [ENDEREÇO], BAIRRO, CIDADE, estado, CEP, [DDD 1], [TELEFONE 1], "
          "[DDD FAX], FAX, CGC, INCESTAT, RESPONSAVEL, VENDEDOR, [nome VENDEDOR], [datade emissao], CONDICOES, "
          "[PRAZO ENTREGA], [OUTRA COMBINACAO], [valor desconto], [total do orcamento]) "
          "SELECT i.ORCAMENTO, h.[NUMERO DO CLIENTE], ?, i.NOVO, i.SERVICO, i.DESCRICAO, i.QUANTIDADE, i.%1, "
          "i.REQUISICAO, c.CLIENTE, c.[ENDEREÇO], c.BAIRRO, c.cidade, c.ESTADO, c.CEP, c.[DDD 1], c.[TELEFONE 1], "
          "c.[DDD FAX], c.FAX, c.CGC, c.INCESTAT, c.RESPONSAVEL, h.VENDEDOR, h.[NOME VENDEDOR], h.[DATADE EMISSAO], "
          "h.CONDICOES, h.[PRAZO ENTREGA], h.[OBS 1], h.[valor desconto], h.[Total do Orçamento] "
          "FROM [XPRODUTOS ORC AVULSO] i JOIN [DADOS ORC AVULSOS] h ON h.ORCAMENTO = i.ORCAMENTO "
          "LEFT JOIN mestre1.[CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = h.[NUMERO DO CLIENTE] AND c.posto = ? "
          "WHERE i.ORCAMENTO = ? ORDER BY i.[NUMERO ITEM]")
          .arg(preco),
      {ui::clock().now(), false, call[0].text()});
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  registraprocedimentoscomissao(r);
  registraprocedimentostopico(r);
  // The update of a quote from its service order and the conversion.
  registraprocedimentosatualizacao(r);
  registraprocedimentosconversao(r);
  registraprocedimentosfixos(r);
  registraprocedimentostelemarketing(r);
  registraprocedimentosvencimentos(r);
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
  // A quote's print lines, at its prices or (EXPORTAORCAMENTO1) at its costs.
  const std::vector<db::ProcedureParam> orcamento{{QStringLiteral("@orcamento"), db::ColumnType::Text, 10}};
  r.add(QStringLiteral("ORCAMENTOS"), QStringLiteral("EXPORTAORCAMENTO"), orcamento,
        [](db::ProcedureCall& call) { exportaorcamento(call, QStringLiteral("UNITARIO")); });
  r.add(QStringLiteral("ORCAMENTOS"), QStringLiteral("EXPORTAORCAMENTO1"), orcamento,
        [](db::ProcedureCall& call) { exportaorcamento(call, QStringLiteral("custo")); });
  // The carrier of an order print: the staged copy emptied, then the one carrier copied.
  r.add(QStringLiteral("mestre"), QStringLiteral("LIMPATRANSP"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre.[TRANSPORTADOR]")); });
  r.add(QStringLiteral("mestre1"), QStringLiteral("ENVIATRANSP"), {{QStringLiteral("@codigo"), db::ColumnType::Text, 5}},
        [](db::ProcedureCall& call) {
          const QString c = db::columnList(db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("TRANSPORTADOR")));
          call.connection().execute(QStringLiteral("INSERT INTO mestre.[TRANSPORTADOR] (%1) SELECT %1 FROM "
                                                   "mestre1.[TRANSPORTADOR] WHERE [CODIGO DO TRANSPORTADOR] = ?")
                                        .arg(c),
                                    {call[0].text()});
        });

  // The covers and the envelope of the quote form: each print empties its
  // staging (the print lines, the staged clients) and stages the client's
  // own register row into the catalog its template reads.
  r.add(QStringLiteral("mestre"), QStringLiteral("EXCLUI_AVULSOS"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre.[NOVA AVULSOS]")); });
  r.add(QStringLiteral("ORCAMENTOS"), QStringLiteral("EXCLUI_CADASTRO_DE_CLIENTES"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM orcamentos.[CADASTRO DE CLIENTES]"));
  });
  r.add(QStringLiteral("mestre"), QStringLiteral("EXCLUI_CLIENTES_DE_ORCAMENTO_FX"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre.[CADASTRO DE CLIENTES]")); });
  const std::vector<db::ProcedureParam> cliente{{QStringLiteral("@cliente"), db::ColumnType::Text, 5}};
  const auto exportacliente = [](QStringList destinos) {
    return [destinos](db::ProcedureCall& call) {
      const QString tabela = QStringLiteral("CADASTRO DE CLIENTES");
      for (const QString& destino : destinos) {
        const QString c =
            db::sharedColumnList(db::declaredTable(QStringLiteral("mestre1"), tabela), db::declaredTable(destino, tabela));
        // The client staged again replaces its earlier copy.
        call.connection().execute(QStringLiteral("DELETE FROM %1.[%2] WHERE [CODIGO DO CLIENTE] = ?").arg(destino, tabela),
                                  {call[0].text()});
        call.connection().execute(QStringLiteral("INSERT INTO %1.[%2] (%3) SELECT %3 FROM mestre1.[%2] "
                                                 "WHERE [CODIGO DO CLIENTE] = ? AND posto = ?")
                                      .arg(destino, tabela, c),
                                  {call[0].text(), false});
      }
    };
  };
  r.add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOS"), cliente,
        exportacliente({QStringLiteral("orcamentos")}));
  // The envelope's client: in the quote form's staging (mestre), and in the
  // workshop's (mestre3), from which the topic quote's envelope takes it.
  r.add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_CLIENTE"), cliente,
        exportacliente({QStringLiteral("mestre"), QStringLiteral("mestre3")}));
}

}  // namespace sales
