/*
 * Builds the whole menu as one flat vector and serves it either in order or by name. Small
 * builders fill the fields common to each kind of row, com adds the rarer ones through a setter,
 * and monta lists the results. The tree exists only through pai, which holds the nome of the
 * submenu row above. The vector is made on the first request and kept, and the name index points
 * into it, so rows must neither move nor change afterwards, and each nome must be unique.
 */
#include "shell/menu_table.h"

#include <QHash>

namespace shell {
namespace {

// Short names keep the table's rows on one line: L and M say how the form opens, O and K what
// happens to the toolbar. The rarer Separada and OcultaAntes are written out in the rows that use
// them.
constexpr Exibicao L = Exibicao::Livre;
constexpr Exibicao M = Exibicao::Modal;
constexpr Barra O = Barra::Oculta;
constexpr Barra K = Barra::Mantida;

// Captions hold accented letters, which take two bytes each in UTF-8; read as Latin-1, "ç" would
// show as two characters. An empty literal gives an empty string, which is how inicio::habilitado
// knows that it has reached a top-level menu.
QString u(const char* s) { return QString::fromUtf8(s); }

// Fields not set here keep the defaults of ItemMenu, which mean no form, no company question and
// no shared value to set.
ItemMenu item(const char* nome, const char* legenda, const char* pai, TipoItem tipo) {
  ItemMenu i;
  i.nome = u(nome);
  i.legenda = u(legenda);
  i.pai = u(pai);
  i.tipo = tipo;
  return i;
}

ItemMenu sub(const char* nome, const char* legenda, const char* pai) { return item(nome, legenda, pai, TipoItem::Submenu); }
// Separators carry a nome of their own because the index is keyed by it; a repeated name would
// hide one of the rows.
ItemMenu sep(const char* nome, const char* pai) { return item(nome, "-", pai, TipoItem::Separador); }
// The item has a caption and a place in the menu, but inicio::executa returns without acting on
// this type.
ItemMenu nada(const char* nome, const char* legenda, const char* pai) { return item(nome, legenda, pai, TipoItem::Nenhuma); }

// acao is looked at only when the type is Especial, so the two are set together here.
ItemMenu esp(const char* nome, const char* legenda, const char* pai, AcaoEspecial acao) {
  ItemMenu i = item(nome, legenda, pai, TipoItem::Especial);
  i.acao = acao;
  return i;
}

// The text arguments share one type, so swapped ones still compile. nome identifies the item and
// formulario the form, and several items may open the same form: "bcap" and "bcar" both open
// "baixar". A row that leaves out empresa opens without the company question.
ItemMenu frm(const char* nome, const char* legenda, const char* pai, const char* formulario, Exibicao exibicao, Barra barra,
             Empresa empresa = Empresa::Nao) {
  ItemMenu i = item(nome, legenda, pai, TipoItem::Formulario);
  i.formulario = u(formulario);
  i.exibicao = exibicao;
  i.barra = barra;
  i.empresa = empresa;
  return i;
}

// Takes the row by value, lets ajuste change that copy and returns it, so a row can be completed
// inside the initializer list. Calls can be nested to apply more than one setter.
template <class F>
ItemMenu com(ItemMenu i, F ajuste) {
  ajuste(i);
  return i;
}

const auto ponteiro = [](ItemMenu& i) { i.ponteiropadrao = true; };
// abreformulario clears the shared key just before showing the form, so the form does not start on
// a record picked elsewhere.
const auto semcodigo = [](ItemMenu& i) { i.semcodigo = true; };
// Returns a setter for com, with the number captured by value because the setter outlives this
// call. Zero cannot be handed on this way: abreformulario reads it as "leave the shared tiponota
// alone".
auto nota(int tipo) {
  return [tipo](ItemMenu& i) { i.tiponota = tipo; };
}
// Only the pointer is captured, so the argument must outlive the setter, as a string literal does.
// The text is copied into the row when com runs the setter.
auto ensaio(const char* chave) {
  return [chave](ItemMenu& i) { i.chaveensaio = QString::fromLatin1(chave); };
}
// Tells apart items that share a form: "baixar" opens with "2" from the payables menu and with "1"
// from the receivables menu.
auto opcao(const char* valor) {
  return [valor](ItemMenu& i) { i.opcaoform = QString::fromLatin1(valor); };
}

// The order of the rows is the order of the menu, and a submenu's row stands before the rows that
// name it as pai. Rights follow the same chain: for "nap", inicio::habilitado checks "nap",
// "pagar", "b" and "cad", and one disabled link is enough to refuse it.
std::vector<ItemMenu> monta() {
  // Both values ask for a company only when there is more than one. E first switches the company
  // filter off, even when no question follows; EF leaves it as it was until a company is chosen.
  const Empresa E = Empresa::Sim;
  const Empresa EF = Empresa::FiltroMantido;
  return {
      sub("cad", "Principal", ""),
      com(nada("emails", "Emails", "cad"), [](ItemMenu& i) { i.oculto = true; }),
      sub("a", "Cadastros", "cad"),
      frm("alic", "Alicotas", "a", "alicotas", L, O),
      frm("abrev", "Abreviaturas e Servicos", "a", "abreviaturas", M, O),
      frm("bancos", "Bancos", "a", "banco", L, O, E),
      frm("cli", "Clientes", "a", "cadastro", L, O),
      frm("cadcusto", "Centro de Custo", "a", "custo", L, O),
      frm("fontx", "Fontes", "a", "fontes", M, O),
      com(frm("Forne", "Fornecedores", "a", "fornec", L, O), ponteiro),
      frm("motor", "Motoristas", "a", "motoristas", M, K),
      frm("nat", "Naturezas de Operação", "a", "naturezas", L, O),
      frm("nv", "Navios", "a", "Navios", L, O),
      frm("normacodipro", "Cadastro de Normas/Codigo de projeto", "a", "normas", L, O),
      frm("posto", "Postos", "a", "cadastro1", L, O),
      frm("rotasx", "Rotas", "a", "Rotas", M, K),
      frm("regi", "Regiões", "a", "regioes", M, O),
      frm("cdpro", "Serviços", "a", "cadserv", L, O),
      frm("extr", "Serviços Extras", "a", "extras", L, O),
      frm("cadtrans", "Transportadora", "a", "transportadora", L, O),
      frm("veic", "Veiculos", "a", "veiculos", M, K),
      com(frm("vend", "Vendedores", "a", "Vendedores", L, O), ponteiro),
      sub("marke", "Marketing", "cad"),
      frm("aprov", "Manutenção Follow-Up", "marke", "aprovados", L, O),
      frm("ticket", "Etiquetas varios Modelos", "marke", "etiquetas", L, O),
      frm("orc", "Orçamentos Fixos (Mensais)", "marke", "orcamento", L, O),
      sub("b", "Financeiro", "cad"),
      frm("abast", "Lançar Abastecimento", "b", "abastec", M, K),
      sub("pagar", "Contas a Pagar", "b"),
      frm("nap", "Normal", "pagar", "apagar", L, O, E),
      com(frm("bcap", "Baixar Contas", "pagar", "baixar", L, O, E), opcao("2")),
      frm("fixas", "Lançar Contas Fixas", "b", "contasext", M, O, E),
      frm("cccax", "Criar Caixas", "b", "replan", M, O, E),
      frm("comven", "Comissões de Venda", "b", "comisorc", L, O),
      sep("ax6", "b"),
      frm("chequ", "Cheques", "b", "cheq", L, O),
      sub("recc", "Contas a Receber", "b"),
      frm("norm", "Normal", "recc", "contasR", L, O, E),
      com(frm("bcar", "Baixar Contas", "recc", "baixar", L, O, E), opcao("1")),
      frm("boleto", "Imprimir Boletos", "b", "contfaixa", L, O, E),
      sep("ax7", "b"),
      frm("caixas", "Movimentos do Caixa", "b", "caixa", L, O, E),
      sep("ax5", "b"),
      frm("gcc", "Gráfico de Gastos por Centro de Custos", "b", "gracusto", L, O),
      frm("gercnab", "Gerar Arquivos CNAB 400", "b", "cnab", L, Barra::OcultaAntes, E),
      nada("geraarqu240", "Gerar Arquivos CNAB 240", "b"),
      sub("fat", "Faturamento", "cad"),
      com(frm("PED", "Notas Fiscais de Vendas Serie U", "fat", "pedidos", L, O, EF), nota(1)),
      com(frm("PEDMAT", "Notas Fiscais de Vendas Serie A", "fat", "pedidos", L, O, EF), nota(2)),
      com(frm("nfe1", "NFe", "fat", "pedidos", L, O, E), nota(3)),
      com(frm("nfs", "NFeS", "fat", "pedidos", L, O, EF), nota(4)),
      com(frm("nfc", "NFc-e", "fat", "pedidos", L, O, E),
          [](ItemMenu& i) {
            // This row sets two fields, so it has its own setter in place of nota. The check runs
            // after the company question and before tiponota is stored, so a blank token or code
            // leaves the earlier shared value untouched.
            i.tiponota = 5;
            i.checanfce = true;
          }),
      esp("fisca1", "Cupom Fiscal", "fat", AcaoEspecial::CupomFiscal),
      sub("c", "Estoque", "cad"),
      frm("nivest", "Niveis de Estoque", "c", "nivel", L, O),
      frm("hifen1", "Cadastro de Produtos", "c", "materiais", L, O),
      sep("a1", "c"),
      frm("pedir", "Pedidos de Compra", "c", "pedidoscompra", L, O),
      frm("not", "Notas de Compras", "c", "notascmp", L, O),
      sep("ax3", "c"),
      frm("baix", "Lancar Baixas", "c", "baixas", L, O),
      frm("devolt", "Devolução de Mercadoria", "c", "devolucao", M, O),
      sep("ax2", "c"),
      frm("grcontas", "Gráfico de Movimento de Estoque", "c", "cgrafic", L, O),
      sub("d", "Orçamentos", "cad"),
      com(frm("orcav", "Emitir Orçamentos", "d", "avulsos", L, O), ponteiro),
      com(frm("orctop", "Orçamento Com Tópicos", "d", "avulsos2", L, O), ponteiro),
      frm("lancpedp1", "Lançar Pedidos P1 e P2", "d", "avulso1", L, O),
      sep("ax4", "d"),
      frm("bal", "Vendas do Balcão", "d", "balcao", L, O),
      sub("e", "Ordens de Serviço", "cad"),
      frm("valc", "Identificação Valvulas (P1)", "e", "valvula", L, O),
      frm("idequip", "Identificação equipamentos (P1)", "e", "ident1", L, O),
      frm("lancext", "Lançar Extintor (P1)", "e", "ident", M, O),
      frm("responval", "Responsáveis Valvulas (P1)", "e", "respon", L, O),
      sep("xz", "e"),
      frm("nr23m", "Etiqueta para NR 23", "e", "nr23", L, O),
      frm("grvend", "Gráfico de Vendas (P1)", "e", "grafvendas", L, O),
      frm("produz", "Gráfico Produção (P1)", "e", "grafic", L, O),
      frm("gporind", "Gráfico de Produção Industrial", "e", "grafico", L, O),
      frm("pecasos", "Gráfico Consumo de Peças Baixas em O.S", "e", "consumograf", L, K),
      frm("grafm", "Gráficos de Mangueiras", "e", "GRAFMANG", L, O),
      sep("a11", "e"),
      com(frm("fecand", "Andamento/Fechamento O.S", "e", "andamento", L, O), semcodigo),
      frm("empr", "Lançar Empréstimos", "e", "emprestimo", L, O),
      frm("anot", "Lançar Peças no Orçamento", "e", "anotarpecas", L, O),
      frm("atpec", "Lançar Peças a O.S", "e", "trocapecas", L, O),
      sep("a13", "e"),
      frm("teste", "Ordens de Retirada", "e", "ordemretira", L, O),
      frm("selodanf", "Selos Danificados", "e", "selosdani", M, O),
      frm("os", "Ordens de Serviço (Identificação Equipamentos)", "e", "identifica", L, O),
      frm("osmang", "Ordens de Serviço Mangueiras", "e", "testemangueiras", L, O),
      sep("a14", "e"),
      frm("testmang", "Teste de Componentes", "e", "mang", L, O),
      sub("f", "Relatórios", "cad"),
      esp("timb", "Folha Timbrada", "f", AcaoEspecial::FolhaTimbrada),
      frm("relsis", "Relatórios do Sistema", "f", "relatorios", L, O),
      frm("nav", "Relatorio de Navios", "f", "osnave", L, O),
      sub("g", "Segurança", "cad"),
      frm("manut", "Rastreabilidade Ordens de Serviço", "g", "manutencao", L, O),
      sub("i", "Controle de Qualidade", "cad"),
      frm("avfor", "Avaliação de Fornecedor", "i", "avalifor", L, O),
      frm("aferiequi", "Aferição de Equipamentos", "i", "aferirbalanca", L, O),
      com(frm("descAgua", "Ensaio de Descarga Agua", "i", "ensaiodescag", L, O), ensaio("AG")),
      com(frm("desco2", "Ensaio de Descarga CO2", "i", "ensaiodesc", L, O), ensaio("CO2")),
      com(frm("despqs", "Ensaio de Descarga PQS / ABC / BC", "i", "ensaiodescpqs", L, O), ensaio("PQS")),
      com(frm("halon", "Ensaio de Descarga Halogenio", "i", "ensaiodeschalo", L, O), ensaio("HALLON")),
      com(frm("Esam", "Ensaio de Descarga Espuma Mecanica", "i", "ensaiodescesa", L, O), ensaio("ESA")),
      frm("inspens", "Inspeções e Ensaios", "i", "inspecoes", L, O),
      frm("ENSAIO", "Ensaios de Recebimento", "i", "inspfornec", L, O),
      frm("conse", "Ficha de Consenso", "i", "consenso", L, O),
      frm("treinafunc", "Treinamentos e Avaliações", "i", "treina", L, O),
      frm("reclamacli", "Reclamações de Clientes", "i", "reclama", L, O),
      sep("tra", "cad"),
      esp("exi", "Sair do Programa", "cad", AcaoEspecial::SairDoPrograma),

      sub("confg", "Configur", ""),
      com(frm("dados", "Alterar Dados Cadastrais Empresa", "confg", "Lumendo", L, O), [](ItemMenu& i) { i.empresapelomenu = 1; }),
      frm("major", "Aumentar Preços das Tabelas", "confg", "aumentos", M, O),
      esp("atvsis", "Ativar Sistema de Ajuda", "confg", AcaoEspecial::AtivarAjuda),
      frm("cobert", "Cadastrar Empresa para Cobertura", "confg", "cobertura", L, O),
      com(frm("senh", "Cadastro e Manutenção de Senhas", "confg", "cadsenha", M, O), [](ItemMenu& i) { i.etapa = 1; }),
      frm("ISS", "Configurações do Sistema", "confg", "multas", Exibicao::Separada, O),
      nada("logev", "Log de Eventos", "confg"),
      frm("vercaixa", "Transferir emails do Outlook", "confg", "fundo", M, K),
      esp("procat", "Procurar Atualizações", "confg", AcaoEspecial::ProcurarAtualizacoes),
      esp("compa", "Compactar Banco de Dados", "confg", AcaoEspecial::CompactarBanco),
  };
}

}  // namespace

// The static local is built once, on the first call, and lives until the program ends. References
// to it and pointers to its rows therefore stay valid for callers to keep.
const std::vector<ItemMenu>& itensmenu() {
  static const std::vector<ItemMenu> itens = monta();
  return itens;
}

const ItemMenu* itemmenu(const QString& nome) {
  // The index stores addresses of the rows in itensmenu(), not copies, which holds only because
  // that vector never grows. Were a nome repeated, insert would keep the later row.
  static const QHash<QString, const ItemMenu*> porNome = [] {
    QHash<QString, const ItemMenu*> h;
    for (const ItemMenu& i : itensmenu()) h.insert(i.nome, &i);
    return h;
  }();
  // The match is case-sensitive: "PED" is found, "ped" is not. An unknown or empty name gives
  // nullptr, which callers must test before use, as inicio::despacha does.
  return porNome.value(nome, nullptr);
}

}  // namespace shell
