#include "reports/catalogue_schema.h"

#include "platform/db/error.h"
#include "platform/db/schema.h"

namespace reports {

using db::ColumnType;

namespace {

const QString kMestre = QStringLiteral("mestre");
const QString kMestre1 = QStringLiteral("mestre1");
const QString kMestre2 = QStringLiteral("mestre2");
const QString kMestre3 = QStringLiteral("mestre3");

// A table laid out as a declared one under another name, with the columns
// of its own after those.
db::TableBuilder semelhante(db::Schema& s, const QString& catalogo, const QString& origem, const QString& destino,
                            const QString& nome) {
  const db::TableDef* de = s.find(catalogo, origem);
  if (!de) throw db::DbError(db::err::CommandError, QStringLiteral("tabela %1.%2 não declarada").arg(catalogo, origem));
  const std::vector<db::ColumnDef> colunas = de->columns;
  db::TableBuilder t = s.table(destino, nome);
  for (const db::ColumnDef& c : colunas) t.col(c.name, c.type == ColumnType::Identity ? ColumnType::Int64 : c.type, c.length);
  return t;
}

// A staging table of the reports: its rows are what the last print of
// `doque` staged, emptied and filled anew for each print.
db::TableBuilder estagio(db::TableBuilder t, const QString& doque) {
  t.repeats(QStringLiteral("staging of %1, refilled for each print").arg(doque))
      .neverFinal(QStringLiteral("staging, emptied and filled anew for each print"))
      .shared(QStringLiteral("staging: one print's rows, read by that print alone under the staging lock"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  return t;
}

// The data sets of the catalogue: the name shown, the table and its catalog.
std::vector<QVariantList> conjuntos() {
  const char* const linhas[][3] = {
      {"CADASTRO DE CLIENTES", "CADASTRO DE CLIENTES", "mestre1"},
      {"COMISSOES DE VENDA", "COMISSOES DE VENDA", "mestre1"},
      {"COMPRAS DE MATERIAIS PEDIDO", "COMPRAS DE MATERIAIS PEDIDO", "mestre"},
      {"CONTAS A PAGAR", "CONTAS PAGAR", "mestre1"},
      {"CONTAS A RECEBER", "CONTAS A RECEBER", "mestre1"},
      {"GERENCIAL", "GERENCIAL", "mestre2"},
      {"MATERIAIS", "MATERIAIS", "mestre1"},
      {"MOVIMENTO VENDAS SERVICOS", "MOVIMENTO VENDAS SERVICOS", "mestre1"},
      {"MOVIMENTO VENDAS SERVICOS1", "MOVIMENTO VENDAS SERVICOS1", "mestre1"},
      {"NOTAS", "NOTAS", "mestre1"},
      {"ORCAMENTOS ENVIADOS", "ORCAMENTOS ENVIADOS", "ORCAMENTOS"},
      {"ORDEM", "ORDEM", "mestre3"},
      {"ORÇAMENTOS ENVIADOS", "ORÇAMENTOS ENVIADOS", "mestre2"},
  };
  std::vector<QVariantList> r;
  for (const auto& l : linhas) r.push_back({QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2])});
  return r;
}

// The registered reports. A data set lists its reports by template name,
// and the staging steps of the print action know each report by its place
// in that list, so the names below keep those places.
std::vector<QVariantList> relatorios() {
  const char* const linhas[][3] = {
      {"CADASTRO DE CLIENTES", "Relação de Clientes", "CL0001"},
      {"CADASTRO DE CLIENTES", "Conciliação de Notas por Cliente", "CL0002"},
      {"COMISSOES DE VENDA", "Comissões de Venda por Período", "CV0001"},
      {"COMISSOES DE VENDA", "Comissões do Gerente", "CV0002"},
      {"COMPRAS DE MATERIAIS PEDIDO", "Pedidos de Compra de Materiais", "PC0001"},
      {"CONTAS PAGAR", "Contas a Pagar", "CC0001"},
      {"CONTAS PAGAR", "Fluxo do Caixa", "CC0002"},
      {"CONTAS PAGAR", "Contas Pagas em Cheque", "CC0004"},
      {"CONTAS PAGAR", "Contas Pagas no Período", "CC0005"},
      {"CONTAS A RECEBER", "Fluxo do Caixa", "CC0002"},
      {"CONTAS A RECEBER", "Contas a Receber por Vencimento", "CT0003"},
      {"CONTAS A RECEBER", "Contas a Receber por Cliente", "CT0006"},
      {"GERENCIAL", "Gastos por Centro de Custo", "GE0001"},
      {"GERENCIAL", "Peças Trocadas no Período", "GE0002"},
      {"GERENCIAL", "Contas Recebidas por Centro de Custo", "GE0003"},
      {"GERENCIAL", "Baixas de Estoque por Centro de Custo", "GE0004"},
      {"GERENCIAL", "Lucro Líquido do Período", "GE0005"},
      {"GERENCIAL", "Custos Fixos e de Produção", "GE0006"},
      {"GERENCIAL", "Custos de Produção por Equipamento", "GE0007"},
      {"MATERIAIS", "Relação de Materiais", "MS0001"},
      {"MATERIAIS", "Compras de Materiais por Período", "MS0002"},
      {"MATERIAIS", "Vendas de Materiais por Período", "MS0003"},
      {"MATERIAIS", "Estoque Mínimo Atingido no Período", "MS0012"},
      {"MATERIAIS", "Materiais Vendidos em Notas Tributáveis", "MS0015"},
      {"MATERIAIS", "Níveis de Estoque", "MS0016"},
      {"MATERIAIS", "Movimento de Estoque por Período", "MS0020"},
      {"MOVIMENTO VENDAS SERVICOS", "Serviços Vendidos nas Notas Série U", "MV0001"},
      {"MOVIMENTO VENDAS SERVICOS1", "Serviços Vendidos nas Notas Série A", "MV0002"},
      {"NOTAS", "Notas Tributáveis com Totais", "NS0001"},
      {"NOTAS", "Notas Não Tributáveis", "NS0002"},
      {"NOTAS", "Notas Canceladas", "NS0003"},
      {"NOTAS", "Notas Tributaveis Geral", "NS0004"},
      {"NOTAS", "Débito e Crédito de ICMS", "NS0005"},
      {"ORCAMENTOS ENVIADOS", "Orçamentos Enviados no Período", "OE0001"},
      {"ORCAMENTOS ENVIADOS", "Orçamentos em Andamento", "OE0002"},
      {"ORDEM", "Ordens de Serviço do Cliente", "OS0000"},
      {"ORDEM", "Equipamentos do Cliente no Período", "OS0002"},
      {"ORÇAMENTOS ENVIADOS", "Orçamentos Enviados por Observação", "OE0003"},
      {"ORÇAMENTOS ENVIADOS", "Previsão de Compra", "OE0004"},
  };
  std::vector<QVariantList> r;
  for (const auto& l : linhas) r.push_back({QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2])});
  return r;
}

}  // namespace

void declareCatalogueSchema(db::Schema& s) {
  // The data sets a user may report on; installed reference rows.
  s.table(kMestre2, QStringLiteral("TABELA RELAT"))
      .col(QStringLiteral("NA TELA"), ColumnType::Text, 50)
      .col(QStringLiteral("TABELA"), ColumnType::Text, 100)
      .col(QStringLiteral("BANCO"), ColumnType::Text, 20)
      .seed({QStringLiteral("NA TELA"), QStringLiteral("TABELA"), QStringLiteral("BANCO")}, conjuntos())
      // A data set is found by the name shown. Of a name stored twice the
      // first row is kept, the one the catalogue read.
      .unique({QStringLiteral("NA TELA")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("installed reference rows"))
      .shared(QStringLiteral("the program's own catalogue, the same for every company"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  // The report register: the templates that print each data set, one row
  // per data set, description and template. The second and third columns
  // are read by position.
  s.table(kMestre2, QStringLiteral("RELATORIOS"))
      .col(QStringLiteral("TABELA"), ColumnType::Text, 100)
      .col(QStringLiteral("DESCRICAO DO RELATORIO"), ColumnType::Text, 150)
      .col(QStringLiteral("NOME DO RELATORIO"), ColumnType::Text, 50)
      .seed({QStringLiteral("TABELA"), QStringLiteral("DESCRICAO DO RELATORIO"), QStringLiteral("NOME DO RELATORIO")},
            relatorios())
      .unique({QStringLiteral("TABELA"), QStringLiteral("DESCRICAO DO RELATORIO"), QStringLiteral("NOME DO RELATORIO")})
      // The key is the whole row: twins are alike, and the first is kept.
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a register its form adds to and deletes from"))
      .shared(QStringLiteral("the program's own catalogue, the same for every company"))
      // The client's work orders printed OS0001 once, now the template of
      // the quotes sent in a period; OS0000 keeps them first of ORDEM.
      .revise({QStringLiteral("TABELA"), QStringLiteral("DESCRICAO DO RELATORIO"), QStringLiteral("NOME DO RELATORIO")},
              {QStringLiteral("ORDEM"), QStringLiteral("Ordens de Serviço do Cliente"), QStringLiteral("OS0001")},
              {QStringLiteral("ORDEM"), QStringLiteral("Ordens de Serviço do Cliente"), QStringLiteral("OS0000")})
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // Staging copies in mestre2: receivables due and payables paid in a
  // period (a period's titles staged whole and printed whole), the client
  // of an order report, commissions, cost-centre levels and the month's
  // budget.
  for (const char* t : {"CONTAS A RECEBER", "CONTAS PAGAR"})
    s.copy(kMestre1, QString::fromLatin1(t), kMestre2, db::Schema::CopyIndexes::None);
  for (const char* t : {"CADASTRO DE CLIENTES", "COMISSOES DE VENDA", "NIVEL DE CENTRO DE CUSTO", "ORCAMENTO CONTABIL"})
    s.copy(kMestre1, QString::fromLatin1(t), kMestre2);
  // Quotes sent in a period, with their value apart as approved or not.
  estagio(semelhante(s, QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"), kMestre2,
                     QStringLiteral("ORÇAMENTOS ENVIADOS")),
          QStringLiteral("the quotes sent in a period"))
      .col(QStringLiteral("TTAPROVADO"), ColumnType::Money)
      .col(QStringLiteral("NAPROVADO"), ColumnType::Money);
  // Costs and receipts of a period per cost centre (HISTORICO and VALOR
  // stand at positions 2 and 4 for the charts).
  estagio(s.table(kMestre2, QStringLiteral("GASTOS POR CUSTO")), QStringLiteral("the costs and receipts per cost centre"))
      .col(QStringLiteral("PRIMEIRO NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("HISTORICO"), ColumnType::Text, 35)
      .col(QStringLiteral("CENTRO DE CUSTO"), ColumnType::Text, 20)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .col(QStringLiteral("ORIGEM"), ColumnType::Text, 20);
  // What each item sold in a period brought in against its cost.
  estagio(s.table(kMestre2, QStringLiteral("LUCRO LIQUIDO")), QStringLiteral("the profit of the items sold in a period"))
      .col(QStringLiteral("TIPO"), ColumnType::Text, 1)
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VALOR VENDA"), ColumnType::Money)
      .col(QStringLiteral("VALOR CUSTO"), ColumnType::Money)
      .col(QStringLiteral("LUCRO"), ColumnType::Money);
  // The payment figures of the profit report: columns 2 to 5 are numbers.
  estagio(s.table(kMestre2, QStringLiteral("PAGAMENTO LIQUIDO")), QStringLiteral("the payment figures of the profit report"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("RECEBIMENTOS"), ColumnType::Money)
      .col(QStringLiteral("PAGAMENTOS"), ColumnType::Money)
      .col(QStringLiteral("IMPOSTOS"), ColumnType::Money)
      .col(QStringLiteral("LIQUIDO"), ColumnType::Money)
      .col(QStringLiteral("DATA INICIAL"), ColumnType::DateTime)
      .col(QStringLiteral("DATA FINAL"), ColumnType::DateTime);
  // Taxes of a period: the sales' ICMS and ISS, the purchases' credit and the balance.
  estagio(s.table(kMestre2, QStringLiteral("TOTAIS ICMSISS")), QStringLiteral("the taxes of a period"))
      .col(QStringLiteral("DATA INICIAL"), ColumnType::DateTime)
      .col(QStringLiteral("DATA FINAL"), ColumnType::DateTime)
      .col(QStringLiteral("ICMS"), ColumnType::Money)
      .col(QStringLiteral("ISS"), ColumnType::Money);
  estagio(s.table(kMestre2, QStringLiteral("DEBITO")), QStringLiteral("the taxes of the purchases and sales of a period"))
      .col(QStringLiteral("DATA INICIAL"), ColumnType::DateTime)
      .col(QStringLiteral("DATA FINAL"), ColumnType::DateTime)
      .col(QStringLiteral("VALOR COMPRAS"), ColumnType::Money)
      .col(QStringLiteral("ICMS COMPRAS"), ColumnType::Money)
      .col(QStringLiteral("IPI COMPRAS"), ColumnType::Money)
      .col(QStringLiteral("ICMS VENDAS"), ColumnType::Money)
      .col(QStringLiteral("ISS VENDAS"), ColumnType::Money);
  estagio(s.table(kMestre2, QStringLiteral("DEBITO CREDITO")), QStringLiteral("the ICMS balance of a period"))
      .col(QStringLiteral("DATA INICIAL"), ColumnType::DateTime)
      .col(QStringLiteral("DATA FINAL"), ColumnType::DateTime)
      .col(QStringLiteral("DEBITO ICMS"), ColumnType::Money)
      .col(QStringLiteral("CREDITO ICMS"), ColumnType::Money)
      .col(QStringLiteral("SALDO ICMS"), ColumnType::Money)
      .col(QStringLiteral("ISS"), ColumnType::Money);
  // Each client's notes per year.
  estagio(s.table(kMestre2, QStringLiteral("CONCILIACAO DE NOTAS")), QStringLiteral("the notes of each client per year"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 10)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("ANO"), ColumnType::Int16)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Int32)
      .col(QStringLiteral("VALOR DOS PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR DOS SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL"), ColumnType::Money);

  // In mestre: the notes of a period with their instalments and totals,
  // the suppliers of the purchase orders, cost-centre copies, stock levels.
  for (const char* t :
       {"NOTAS", "NOTAS1", "CONTAS A RECEBER", "CADASTRO DE FORNECEDOR", "SECCAO DE CUSTO", "NIVEL DE CENTRO DE CUSTO"})
    s.copy(kMestre1, QString::fromLatin1(t), kMestre);
  estagio(s.table(kMestre, QStringLiteral("TOTAIS DAS NOTAS")), QStringLiteral("the totals of the notes of a period"))
      .col(QStringLiteral("SERIE"), ColumnType::Text, 1)
      .col(QStringLiteral("TRIBUTAVEIS"), ColumnType::Bool)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Int32)
      .col(QStringLiteral("VALOR TOTAL DOS PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DOS SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("NOVOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR ICMS"), ColumnType::Money)
      .col(QStringLiteral("VALOR DO ISS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DA NOTA"), ColumnType::Money);
  // The one row of grand totals the notes report shows.
  estagio(s.table(kMestre, QStringLiteral("SOMA TOTAIS DE NOTAS")), QStringLiteral("the grand totals of the notes report"))
      .col(QStringLiteral("VALOR TOTAL DOS SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DOS PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("NOVOS"), ColumnType::Money)
      .col(QStringLiteral("TOTAL GERAL DE NOTAS"), ColumnType::Money);
  estagio(s.table(kMestre, QStringLiteral("NIVEIS DE ESTOQUE")), QStringLiteral("the stock levels"))
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("PRODUTO E PECAS"), ColumnType::Text, 250)
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 2)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE MINIMA"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE MAXIMA"), ColumnType::Double)
      .col(QStringLiteral("SITUACAO"), ColumnType::Text, 20);

  // In mestre1: the workshop's parts of a period, and the purchase forecast.
  s.copy(kMestre3, QStringLiteral("PECAS"), kMestre1);
  estagio(s.table(kMestre1, QStringLiteral("PREVISAO DE COMPRA")), QStringLiteral("the purchase forecast"))
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("PRODUTO E PECAS"), ColumnType::Text, 250)
      .col(QStringLiteral("ESTOQUE"), ColumnType::Double)
      .col(QStringLiteral("MINIMO"), ColumnType::Double)
      .col(QStringLiteral("CONSUMO"), ColumnType::Double)
      .col(QStringLiteral("COMPRAR"), ColumnType::Double)
      .col(QStringLiteral("DATA INICIAL"), ColumnType::DateTime);

  // In mestre3: cost-centre copies, the units of the orders of a period and
  // their summary, and the parts of a period.
  for (const char* t : {"SECCAO DE CUSTO", "NIVEL DE CENTRO DE CUSTO"}) s.copy(kMestre1, QString::fromLatin1(t), kMestre3);
  // The client of an order paper, staged in mestre3 too.
  s.copy(kMestre1, QStringLiteral("CADASTRO DE CLIENTES"), kMestre3);
  estagio(s.table(kMestre3, QStringLiteral("ORDEM1")), QStringLiteral("the units of the orders of a period"))
      .col(QStringLiteral("NUMERO RETIRADA"), ColumnType::Text, 13)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME DO CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("DATA ENTRADA"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO EXTINTOR"), ColumnType::Text, 5)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 15)
      .col(QStringLiteral("CAPACIDADE NORMAL"), ColumnType::Double);
  estagio(s.table(kMestre3, QStringLiteral("EQUIPAMENTOS PRODUZIDOS")), QStringLiteral("the summary of the units of a period"))
      .col(QStringLiteral("TIPO"), ColumnType::Text, 15)
      .col(QStringLiteral("CAPACIDADE NORMAL"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double);
  // Its first column is the number of units the orders of the period brought.
  estagio(s.table(kMestre3, QStringLiteral("total produzido")), QStringLiteral("the count of the units of a period"))
      .col(QStringLiteral("TOTAL"), ColumnType::Double);
  estagio(semelhante(s, kMestre3, QStringLiteral("PECAS"), kMestre3, QStringLiteral("PECAS1")),
          QStringLiteral("the parts of a period"));
}

}  // namespace reports
