#include "fiscal/procedures.h"

#include "common/shared.h"
#include "fiscal/note_record.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/sql_condition.h"

namespace fiscal {
namespace {

using db::ColumnType;

// The note's header with its recipient, then its goods lines, of the
// note's number and status (and company, when given).
void gravanota(const db::ProcedureCall& call, bool comempresa) {
  const db::Connection& c = call.connection();
  const db::SqlCondition empresa = comempresa ? db::companyFilter(call[3].text(), QStringLiteral("cnpj")) : db::SqlCondition{};
  db::Params valores{call[0].text(), call[1].toBool()};
  valores += empresa.params;
  QString filtro = empresa.sql;
  c.execute(QStringLiteral(
                "INSERT INTO mestre.[NOTAS FISCAIS] ([NUMERO NOTA], status, cnpj, [CODIGO DO CLIENTE], CLIENTE, ENDERECO, "
                "BAIRRO, CIDADE, UF, CEP, CGC, INSCRICAO, [DATA EMISSAO], [DATA SAIDA], CPOF, NATUREZA, chaveacesso, protocolo, "
                "[BASE CALCULO ICMS], [VALOR ICMS], [BASE CALCULO ICMS SUBST], [VALOR DO ICMS SUBST], "
                "[VALOR TOTAL DOS PRODUTOS], [VALOR DO FRETE], [VALOR DO SEGURO], [OUTRAS DESP ACESSORIAS], [VALOR TOTAL IPI], "
                "[VALOR TOTAL DA NOTA], [NOME TRANSPORTADORA]) "
                "SELECT n.[NUMERO DA NOTA], n.status, n.cnpj, n.[CODIGO DO CLIENTE], c.CLIENTE, c.[ENDEREÇO], c.BAIRRO, "
                "c.cidade, c.ESTADO, c.CEP, c.CGC, c.INCESTAT, n.[DATA EMISSAO], n.[DATA SAIDA], n.CPOF, n.NATUREZA, "
                "n.chaveacesso, n.protocolo, n.[BASE CALCULO ICMS], n.[VALOR ICMS], n.[BASE CALCULO ICMS SUBST], "
                "n.[VALOR DO ICMS SUBST], n.[VALOR TOTAL DOS PRODUTOS], n.[VALOR DO FRETE], n.[VALOR DO SEGURO], "
                "n.[OUTRAS DESP ACESSORIAS], n.[VALOR TOTAL IPI], n.[VALOR TOTAL DA NOTA], n.[NOME TRANSPORTADORA] "
                "FROM NOTAS n LEFT JOIN [CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = n.[CODIGO DO CLIENTE] "
                "WHERE n.[NUMERO DA NOTA] = ? AND n.status = ?%1")
                .arg(filtro.replace(QLatin1String("[cnpj]"), QLatin1String("n.[cnpj]"))),
            valores);
  c.execute(QStringLiteral("INSERT INTO mestre.MOVIMENTOS_VENDAS ([NUMERO NOTA], status, cnpj, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                           "NCM, cfop, UN, QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], valoricms, valoripi) "
                           "SELECT [NUMERO NOTA], status, cnpj, [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, UN, QUANTIDADE, "
                           "[VALOR UNITÁRIO], total, [ALICOTA ICMS], valoricms, valoripi FROM [MOVIMENTOS VENDAS] "
                           "WHERE [NUMERO NOTA] = ? AND status = ?%1")
                .arg(empresa.sql),
            valores);
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  const QString mestre1 = QStringLiteral("mestre1");
  r.add(QStringLiteral("mestre"), QStringLiteral("EXCLUI_NOTA"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM [NOTAS FISCAIS]"));
    call.connection().execute(QStringLiteral("DELETE FROM MOVIMENTOS_VENDAS"));
  });
  const std::vector<db::ProcedureParam> nota{{QStringLiteral("@numero"), ColumnType::Text, 20},
                                             {QStringLiteral("@eletronica"), ColumnType::Bool},
                                             {QStringLiteral("@reimpressao"), ColumnType::Int16}};
  std::vector<db::ProcedureParam> comempresa = nota;
  comempresa.emplace_back(QStringLiteral("@cnpj"), ColumnType::Text, 20);
  r.add(mestre1, QStringLiteral("gravanfeA"), nota, [](db::ProcedureCall& call) { gravanota(call, false); });
  r.add(mestre1, QStringLiteral("gravanfe"), comempresa, [](db::ProcedureCall& call) { gravanota(call, true); });
  // The taxes of the note's working items zeroed, of the note mode and company in hand.
  r.add(QStringLiteral("mestre"), QStringLiteral("ZERAR_IMPOSTO"), {{QStringLiteral("@numero"), ColumnType::Text, 20}},
        [](db::ProcedureCall& call) { zeraimposto(call.connection(), call[0].text(), common::shared().tiponota); });
}

}  // namespace fiscal
