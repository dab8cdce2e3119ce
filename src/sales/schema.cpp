#include "sales/schema.h"

#include "platform/db/schema.h"

namespace sales {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // One quote or order sent to a client, found by CODIGO: its follow-up
  // until it is approved or lost.
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("VALOR TOTAL"), ColumnType::Money)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 50)
      .col(QStringLiteral("PREVISÃO DE FECHAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 20)
      .col(QStringLiteral("aprovado"), ColumnType::Text, 1)
      .col(QStringLiteral("APROVADOR POR"), ColumnType::Text, 80)
      .col(QStringLiteral("DATA DA APROVACAO"), ColumnType::DateTime)
      .col(QStringLiteral("prazo entrega"), ColumnType::Text, 50)
      .col(QStringLiteral("OBS"), ColumnType::Text, 250)
      .col(QStringLiteral("POSIÇÃO"), ColumnType::Text, 50)
      .col(QStringLiteral("APROVAÇÃO FINAL"), ColumnType::Bool)
      .col(QStringLiteral("data aprovacao final"), ColumnType::DateTime)
      .col(QStringLiteral("finalidade"), ColumnType::Text, 30)
      .col(QStringLiteral("comissao"), ColumnType::Money)
      .col(QStringLiteral("nota servicos"), ColumnType::Text, 20)
      .col(QStringLiteral("nota produtos"), ColumnType::Text, 20)
      .col(QStringLiteral("valor desconto"), ColumnType::Money)
      .col(QStringLiteral("TIPO"), ColumnType::Int16);

  // One commission entry per salesman and unit of sale. Writers address
  // columns by position, so the order binds; LANCAMENTO may repeat.
  s.table(QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"))
      .col(QStringLiteral("COMISSIONADO"), ColumnType::Text, 5)
      .col(QStringLiteral("LANCAMENTO"), ColumnType::Text, 30)
      .col(QStringLiteral("DATA DA NOTA"), ColumnType::DateTime)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA DO ORC/PEDIDO"), ColumnType::DateTime)
      .col(QStringLiteral("NUMERO DO ORC/PED"), ColumnType::Text, 20)
      .col(QStringLiteral("VALOR DOS PRODUTOS LISTA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DOS SERVICOS LISTA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), ColumnType::Money)
      .col(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), ColumnType::Money)
      .col(QStringLiteral("PRODUTOS % COMISSÃO"), ColumnType::Double)
      .col(QStringLiteral("MAO DE OBRA % COMISSÃO"), ColumnType::Double)
      .col(QStringLiteral("MEDIA DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("COMISSAO PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("COMISSAO MAO DE OBRA"), ColumnType::Money)
      .col(QStringLiteral("DIFERENÇA"), ColumnType::Money)
      .col(QStringLiteral("TOTAL"), ColumnType::Money)
      .col(QStringLiteral("PAGO"), ColumnType::Bool)
      .col(QStringLiteral("DATA DO PAGAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("NOME CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("QUITADO"), ColumnType::Bool)
      .col(QStringLiteral("NOVOS COMISSAO"), ColumnType::Money)
      .col(QStringLiteral("NOVOS NEGOCIADO"), ColumnType::Money)
      .col(QStringLiteral("NOVOS PERCENTUAL"), ColumnType::Double)
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("VALOR DESCONTO PECAS"), ColumnType::Money)
      .col(QStringLiteral("VALOR DESCONTO SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("valor da parcela"), ColumnType::Money)
      .col(QStringLiteral("id"), ColumnType::Identity);
  // The working copy of the last separation by notes.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"), QStringLiteral("mestre"));

  // One row per salesman. The register addresses positions 0 to 20 by
  // position, so the order binds ("COMISSAO  VENDAS" has two blanks).
  s.table(QStringLiteral("mestre1"), QStringLiteral("VENDEDOR"))
      .col(QStringLiteral("CODIGO DO VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 34)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 34)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 20)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("CEP"), ColumnType::Text, 9)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 15)
      .col(QStringLiteral("FAX"), ColumnType::Text, 15)
      .col(QStringLiteral("DATA DE ANIVERSARIO"), ColumnType::Date)
      .col(QStringLiteral("CGC"), ColumnType::Text, 20)
      .col(QStringLiteral("INSC ESTADUAL"), ColumnType::Text, 15)
      .col(QStringLiteral("DATA ATUALIZACÃO"), ColumnType::Date)
      .col(QStringLiteral("COMISSAO  VENDAS"), ColumnType::Double)
      .col(QStringLiteral("COMISSÃO SERVICOS"), ColumnType::Double)
      .col(QStringLiteral("OBS"), ColumnType::Memo)
      .col(QStringLiteral("INTERNO"), ColumnType::Bool)
      .col(QStringLiteral("COMISSAO DE NOVOS"), ColumnType::Double)
      .col(QStringLiteral("SUB PECAS"), ColumnType::Double)
      .col(QStringLiteral("SUB SERVICOS"), ColumnType::Double)
      .col(QStringLiteral("Email"), ColumnType::Text, 200)
      .col(QStringLiteral("web"), ColumnType::Bool)
      .key({QStringLiteral("CODIGO DO VENDEDOR")});
  // The copy the register rebuilds whole each time it closes.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("VENDEDOR"), QStringLiteral("mestre4"));
}

}  // namespace sales
