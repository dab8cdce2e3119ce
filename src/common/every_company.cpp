/*
 * Keeps the list of reads that may cross companies and answers questions about it. The other
 * functions look entries up through leituradetodas, so a value without an entry fails loudly
 * instead of quietly reading every company's rows. A road asks semfiltro for its empty filter, and
 * abrangetodas tells whether a given table is covered for that road.
 */
#include "common/every_company.h"

#include <stdexcept>

namespace common {

namespace {

// Turns the literals of an entry into a QStringList, reading them as UTF-8 and keeping their
// order.
QStringList tabelas(std::initializer_list<const char*> nomes) {
  QStringList l;
  for (const char* n : nomes) l << QString::fromUtf8(n);
  return l;
}

}  // namespace

const std::vector<LeituraDeTodas>& leiturasdetodas() {
  // Built on the first call and kept until the program ends, so references to its entries stay
  // valid. A value added to the enum needs an entry here before any road uses it, or
  // leituradetodas throws. An entry opens only the tables it names, so a road that starts reading
  // another company table must add that table to its entry.
  static const std::vector<LeituraDeTodas> lista{
      {TodasEmpresas::CaixaVerTodos, QStringLiteral("caixa: \"Ver Todos\""), tabelas({"CAIXA"}),
       QStringLiteral("the user asks for the movements of every company's book")},
      {TodasEmpresas::CaixaPorDestino, QStringLiteral("caixa: os movimentos de um destino"), tabelas({"CAIXA"}),
       QStringLiteral("a destination's movements are sought in every company's book, as \"Ver Todos\" shows them")},
      {TodasEmpresas::PagarDoCatalogo, QStringLiteral("relatorios: contas a pagar pagas no período"),
       tabelas({"CONTAS PAGAR"}),
       QStringLiteral("the catalogue's list of the payables paid in a period takes every company's payables")},
      {TodasEmpresas::CaixasParaAutorizar, QStringLiteral("replan: caixas para autorizar"), tabelas({"CAIXAS"}),
       QStringLiteral("a user is authorised on the registers of any company")},
      {TodasEmpresas::CaixasDosCheques, QStringLiteral("cheques: caixas abertos"), tabelas({"CAIXAS"}),
       QStringLiteral("the cheques form opens without a company and deposits into any company's open register")},
      {TodasEmpresas::CaixasDoBalcao, QStringLiteral("balcao: caixas abertos"), tabelas({"CAIXAS"}),
       QStringLiteral("a counter sale is taken into any open register")},
      {TodasEmpresas::ContasDaBaixa, QStringLiteral("baixar: listas de contas"),
       tabelas({"CONTAS A RECEBER", "CONTAS PAGAR"}),
       QStringLiteral("the settlement form lists every company's accounts for follow-up; what it settles, marks or "
                      "notes stays the company in hand's")},
      {TodasEmpresas::BoletosPorFaixa, QStringLiteral("contfaixa: boletos sem empresa escolhida"),
       tabelas({"CONTAS A RECEBER"}),
       QStringLiteral("opened without the company question, the slip form stages the slips of every company")},
      {TodasEmpresas::NumeroDoPedidoDeCompra, QStringLiteral("pedidoscompra: número do pedido"),
       tabelas({"COMPRAS DE MATERIAIS PEDIDO"}),
       QStringLiteral("purchase order numbers run across every company: an order's code names one head only")},
      {TodasEmpresas::ItensSemNumero, QStringLiteral("pedidos: itens sem número"), tabelas({"MOVIMENTO VENDAS NOTAS"}),
       QStringLiteral("the note form's opening removes this station's working items left without a note number, of "
                      "every company")},
      {TodasEmpresas::VencidosDoDia, QStringLiteral("ATUALIZA_A_RECEBER, ATUALIZA_A_PAGAR: títulos vencidos"),
       tabelas({"CONTAS A RECEBER", "CONTAS PAGAR"}),
       QStringLiteral("a title falls due when its day has passed, whichever company's it is")},
      {TodasEmpresas::EstoqueDoProduto, QStringLiteral("estoque: os movimentos de um produto"), tabelas({"MOVIMENTO ESTOQUE"}),
       QStringLiteral("a product's stock is one for every company (MATERIAIS and its lots keep no company): its movements, "
                      "balance, consumption and charts take every company's movements, those of no note included")},
      {TodasEmpresas::HistoricoDoCliente, QStringLiteral("cadastro: histórico do cliente"),
       tabelas({"NOTAS", "NOTAS1", "CONTAS A RECEBER"}),
       QStringLiteral("the client's history is the client's with the installation: its notes of every company, each "
                      "keyed by its company so that it opens in that company, and its overdue instalments")},
      {TodasEmpresas::ZeraTabelas, QStringLiteral("zeraestoque: tabelas zeradas"),
       tabelas({"MOVIMENTO ESTOQUE", "CONTAS A RECEBER", "CONTAS PAGAR", "COMISSOES DE VENDA", "COMPRAS DE MATERIAIS PEDIDO",
                "COMPRAS MATERIAIS ITENS"}),
       QStringLiteral("emptying the installation's tables empties every company's rows")},
      {TodasEmpresas::AvisosDeOrcamento, QStringLiteral("avulsos, avulsos2: ordens e orçamentos a orçar"),
       tabelas({"FATURAR ESTES"}),
       QStringLiteral("the workshop's orders waiting for a quote, and the quotes waiting for their topics, are the "
                      "installation's: orders and quotes keep no company (the quotes to bill as notes are the company's)")},
      {TodasEmpresas::CadastroEmUso, QStringLiteral("cadastros: exclusão de um produto ou serviço em uso"),
       tabelas({"MOVIMENTOS VENDAS", "MOVIMENTO ESTOQUE"}),
       QStringLiteral("a product or service of the register is in use when any company's note or movement names it")},
  };
  return lista;
}

// Searches by value and not by position, so a lookup does not depend on the order of the list. The
// first match wins, which calls for one entry per value.
const LeituraDeTodas& leituradetodas(TodasEmpresas leitura) {
  for (const LeituraDeTodas& l : leiturasdetodas())
    if (l.leitura == leitura) return l;
  // Reached for Nenhuma and for a value nobody listed. Both are mistakes in the calling code and
  // not in the data, hence a logic_error.
  throw std::logic_error("leitura de todas as empresas sem entrada na lista");
}

bool abrangetodas(TodasEmpresas leitura, const QString& tabela) {
  // Must come before the lookup: Nenhuma has no entry, and leituradetodas would throw where the
  // answer is simply no.
  if (leitura == TodasEmpresas::Nenhuma) return false;
  // Compares whole names without regard to case. For CaixaVerTodos "caixa" gives true and "CAIXAS"
  // gives false, although one name begins with the other. For BoletosPorFaixa "CONTAS A RECEBER"
  // passes and "CONTAS PAGAR" does not.
  return leituradetodas(leitura).tabelas.contains(tabela, Qt::CaseInsensitive);
}

db::SqlCondition semfiltro(TodasEmpresas leitura) {
  // The result is dropped on purpose: the call is there to throw when the road has no entry, so
  // Nenhuma cannot obtain an empty filter. Without it any value would lift the company filter.
  leituradetodas(leitura);
  return {};
}

}  // namespace common
