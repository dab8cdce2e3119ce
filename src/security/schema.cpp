/*
 * Declares the tables of the audit log, the users, their rights and their automatic logins,
 * together with the rows one of them is delivered with. declareSchema describes each table to the
 * schema object as a chain of columns followed by rules on duplicates and use, and itensdesenha
 * supplies the delivered menu items. The tables are tied together by text and not by keys: a user
 * is known by name, a menu item by its caption and form. Column names, widths and captions are
 * therefore shared with the queries of rights.cpp, the copy in procedures.cpp and the role names
 * of rights_list.cpp, and have to change together with them.
 */
#include "security/schema.h"

#include "platform/db/schema.h"

namespace security {

using db::ColumnType;

namespace {

// The menu items rights govern, with the form each opens and the role
// presets they belong to (Administrador, Gerente, Vendas, Estoque,
// Faturamento, Financeiro, recepcao, Oficina). The last five are rights
// without a menu item of their own. A form opened from another form
// rather than from the menu, that loads its rights under its own name,
// has an item of its own under its caption (the checklist under its
// opener's menu entry), with the presets of the forms that open it.
std::vector<QVariantList> itensdesenha() {
  // Each row is read by position: caption, form, then eight flags in the order of the role
  // columns. "Clientes" has true, true, true, false, true, false, true, true, so it is in every
  // preset but Estoque and Financeiro; "Cadastro e Manutenção de Senhas" is in Administrador
  // alone. Caption and form together must be unique: "Normal" occurs twice, with apagar and
  // contasR, and pedidos under five captions. The caption is what concedido looks up, and one it
  // doesn't find counts as open to everyone, so a caption changed here has to change in the menu
  // and in the users' stored rights as well.
  return {
      {QStringLiteral("Alicotas"), QStringLiteral("alicotas"), true, true, false, false, true, false, false, false},
      {QStringLiteral("Abreviaturas e Servicos"), QStringLiteral("abreviaturas"), true, true, true, false, false, false, false,
       true},
      {QStringLiteral("Bancos"), QStringLiteral("banco"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Clientes"), QStringLiteral("cadastro"), true, true, true, false, true, false, true, true},
      {QStringLiteral("Lista de Preços de Cliente"), QStringLiteral("LISTA"), true, true, true, false, true, false, true, true},
      {QStringLiteral("Centro de Custo"), QStringLiteral("custo"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Fontes"), QStringLiteral("fontes"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Fornecedores"), QStringLiteral("fornec"), true, true, false, true, false, true, true, false},
      {QStringLiteral("Motoristas"), QStringLiteral("motoristas"), true, true, false, false, false, false, false, false},
      {QStringLiteral("Ajudantes"), QStringLiteral("cadajud"), true, true, false, false, false, false, false, false},
      {QStringLiteral("Naturezas de Operação"), QStringLiteral("naturezas"), true, true, false, false, true, false, false, false},
      {QStringLiteral("Navios"), QStringLiteral("Navios"), true, true, true, false, false, false, false, true},
      {QStringLiteral("Lista de Verificação de Balsas"), QStringLiteral("listaequip"), true, true, true, false, false, false,
       false, true},
      {QStringLiteral("Cadastro de Normas/Codigo de projeto"), QStringLiteral("normas"), true, true, false, false, false, false,
       false, true},
      {QStringLiteral("Postos"), QStringLiteral("cadastro1"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Lista de Preço do Cliente"), QStringLiteral("lista1"), true, true, true, false, false, false, false,
       false},
      {QStringLiteral("Rotas"), QStringLiteral("Rotas"), true, true, false, false, false, false, false, false},
      {QStringLiteral("Regiões"), QStringLiteral("regioes"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Serviços"), QStringLiteral("cadserv"), true, true, true, false, false, false, false, true},
      {QStringLiteral("Serviços Extras"), QStringLiteral("extras"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Transportadora"), QStringLiteral("transportadora"), true, true, false, true, true, false, false, false},
      {QStringLiteral("Veiculos"), QStringLiteral("veiculos"), true, true, false, false, false, false, false, false},
      {QStringLiteral("Vendedores"), QStringLiteral("Vendedores"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Manutenção Follow-Up"), QStringLiteral("aprovados"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Etiquetas varios Modelos"), QStringLiteral("etiquetas"), true, true, true, false, false, false, false,
       true},
      {QStringLiteral("Orçamentos Fixos (Mensais)"), QStringLiteral("orcamento"), true, true, true, false, false, false, false,
       false},
      {QStringLiteral("Lançar Abastecimento"), QStringLiteral("abastec"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Normal"), QStringLiteral("apagar"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Baixar Contas"), QStringLiteral("baixar"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Lançar Contas Fixas"), QStringLiteral("contasext"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Criar Caixas"), QStringLiteral("replan"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Comissões de Venda"), QStringLiteral("comisorc"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Cheques"), QStringLiteral("cheq"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Normal"), QStringLiteral("contasR"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Imprimir Boletos"), QStringLiteral("contfaixa"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Movimentos do Caixa"), QStringLiteral("caixa"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Gráfico de Gastos por Centro de Custos"), QStringLiteral("gracusto"), true, true, false, false, false,
       true, false, false},
      {QStringLiteral("Gerar Arquivos CNAB 400"), QStringLiteral("cnab"), true, true, false, false, false, true, false, false},
      {QStringLiteral("Gerar Arquivos CNAB 240"), QStringLiteral(""), true, true, false, false, false, true, false, false},
      {QStringLiteral("Notas Fiscais de Vendas Serie U"), QStringLiteral("pedidos"), true, true, false, false, true, false, false,
       false},
      {QStringLiteral("Notas Fiscais de Vendas Serie A"), QStringLiteral("pedidos"), true, true, false, false, true, false, false,
       false},
      {QStringLiteral("NFe"), QStringLiteral("pedidos"), true, true, false, false, true, false, false, false},
      {QStringLiteral("NFeS"), QStringLiteral("pedidos"), true, true, false, false, true, false, false, false},
      {QStringLiteral("NFc-e"), QStringLiteral("pedidos"), true, true, true, false, true, false, false, false},
      {QStringLiteral("Cupom Fiscal"), QStringLiteral(""), true, true, true, false, true, false, false, false},
      {QStringLiteral("Niveis de Estoque"), QStringLiteral("nivel"), true, true, false, true, false, false, false, false},
      {QStringLiteral("Cadastro de Produtos"), QStringLiteral("materiais"), true, true, true, true, false, false, false, false},
      {QStringLiteral("Pedidos de Compra"), QStringLiteral("pedidoscompra"), true, true, false, true, false, false, true, false},
      {QStringLiteral("Notas de Compras"), QStringLiteral("notascmp"), true, true, false, true, false, false, true, false},
      {QStringLiteral("Lancar Baixas"), QStringLiteral("baixas"), true, true, false, true, false, false, false, true},
      {QStringLiteral("Devolução de Mercadoria"), QStringLiteral("devolucao"), true, true, false, true, false, false, true,
       false},
      {QStringLiteral("Gráfico de Movimento de Estoque"), QStringLiteral("cgrafic"), true, true, false, true, false, false, false,
       false},
      {QStringLiteral("Emitir Orçamentos"), QStringLiteral("avulsos"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Orçamento Com Tópicos"), QStringLiteral("avulsos2"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Lançar observações no orçamento"), QStringLiteral("observacoes"), true, true, true, false, false, false,
       false, false},
      {QStringLiteral("Lançar Pedidos P1 e P2"), QStringLiteral("avulso1"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Vendas do Balcão"), QStringLiteral("balcao"), true, true, true, false, false, false, false, false},
      {QStringLiteral("Identificação Valvulas (P1)"), QStringLiteral("valvula"), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Identificação equipamentos (P1)"), QStringLiteral("ident1"), true, true, false, false, false, false, true,
       true},
      {QStringLiteral("Lançar Extintor (P1)"), QStringLiteral("ident"), true, true, false, false, false, false, true, true},
      {QStringLiteral("Responsáveis Valvulas (P1)"), QStringLiteral("respon"), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Etiqueta para NR 23"), QStringLiteral("nr23"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Gráfico de Vendas (P1)"), QStringLiteral("grafvendas"), true, true, true, false, false, false, false,
       false},
      {QStringLiteral("Gráfico Produção (P1)"), QStringLiteral("grafic"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Gráfico de Produção Industrial"), QStringLiteral("grafico"), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Gráfico Consumo de Peças Baixas em O.S"), QStringLiteral("consumograf"), true, true, false, false, false,
       false, false, true},
      {QStringLiteral("Gráficos de Mangueiras"), QStringLiteral("GRAFMANG"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Andamento/Fechamento O.S"), QStringLiteral("andamento"), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Lançar Empréstimos"), QStringLiteral("emprestimo"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Lançar Peças no Orçamento"), QStringLiteral("anotarpecas"), true, true, true, false, false, false, false,
       true},
      {QStringLiteral("Lançar Peças a O.S"), QStringLiteral("trocapecas"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Ordens de Retirada"), QStringLiteral("ordemretira"), true, true, false, false, false, false, true, true},
      {QStringLiteral("Selos Danificados"), QStringLiteral("selosdani"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Lançar Aquisição de Selos"), QStringLiteral("selos"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Ordens de Serviço (Identificação Equipamentos)"), QStringLiteral("identifica"), true, true, false, false,
       false, false, true, true},
      {QStringLiteral("Ordens de Serviço Mangueiras"), QStringLiteral("testemangueiras"), true, true, false, false, false, false,
       false, true},
      {QStringLiteral("Teste de Componentes"), QStringLiteral("mang"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Folha Timbrada"), QStringLiteral(""), true, true, true, false, true, false, false, false},
      {QStringLiteral("Relatórios do Sistema"), QStringLiteral("relatorios"), true, true, true, true, true, true, false, false},
      {QStringLiteral("Relatorio de Navios"), QStringLiteral("osnave"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Rastreabilidade Ordens de Serviço"), QStringLiteral("manutencao"), true, true, false, false, false, false,
       false, true},
      {QStringLiteral("Avaliação de Fornecedor"), QStringLiteral("avalifor"), true, true, false, true, false, false, false, true},
      {QStringLiteral("Aferição de Equipamentos"), QStringLiteral("aferirbalanca"), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Ensaio de Descarga Agua"), QStringLiteral("ensaiodescag"), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Ensaio de Descarga CO2"), QStringLiteral("ensaiodesc"), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Ensaio de Descarga PQS / ABC / BC"), QStringLiteral("ensaiodescpqs"), true, true, false, false, false,
       false, false, true},
      {QStringLiteral("Ensaio de Descarga Halogenio"), QStringLiteral("ensaiodeschalo"), true, true, false, false, false, false,
       false, true},
      {QStringLiteral("Ensaio de Descarga Espuma Mecanica"), QStringLiteral("ensaiodescesa"), true, true, false, false, false,
       false, false, true},
      {QStringLiteral("Inspeções e Ensaios"), QStringLiteral("inspecoes"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Ensaios de Recebimento"), QStringLiteral("inspfornec"), true, true, false, false, false, false, true,
       true},
      {QStringLiteral("Ficha de Consenso"), QStringLiteral("consenso"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Treinamentos e Avaliações"), QStringLiteral("treina"), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Cadastro de Funcionários"), QStringLiteral("cadfun"), true, true, false, false, false, false, false, true},
      {QStringLiteral("Reclamações de Clientes"), QStringLiteral("reclama"), true, true, true, false, false, false, false, true},
      {QStringLiteral("Configur"), QStringLiteral(""), true, true, false, false, false, false, false, false},
      {QStringLiteral("Alterar Dados Cadastrais Empresa"), QStringLiteral("Lumendo"), true, true, false, false, false, false,
       false, false},
      {QStringLiteral("Aumentar Preços das Tabelas"), QStringLiteral("aumentos"), true, true, false, false, false, false, false,
       false},
      {QStringLiteral("Cadastrar Empresa para Cobertura"), QStringLiteral("cobertura"), true, true, true, false, false, false,
       false, false},
      {QStringLiteral("Cadastro e Manutenção de Senhas"), QStringLiteral("cadsenha"), true, false, false, false, false, false,
       false, false},
      {QStringLiteral("Configurações do Sistema"), QStringLiteral("multas"), true, false, false, false, false, false, false,
       false},
      {QStringLiteral("Log de Eventos"), QStringLiteral(""), true, false, false, false, false, false, false, false},
      {QStringLiteral("Transferir emails do Outlook"), QStringLiteral("fundo"), true, true, true, false, false, true, false,
       false},
      {QStringLiteral("Procurar Atualizações"), QStringLiteral(""), true, false, false, false, false, false, false, false},
      {QStringLiteral("Compactar Banco de Dados"), QStringLiteral(""), true, false, false, false, false, false, false, false},
      {QStringLiteral("Emitir Invoices"), QStringLiteral(""), true, true, true, false, false, false, false, false},
      {QStringLiteral("Testes EG/PAN/CP"), QStringLiteral(""), true, true, false, false, false, false, false, true},
      {QStringLiteral("Testes PT"), QStringLiteral(""), true, true, false, false, false, false, false, true},
      {QStringLiteral("Emitir Certificados de Serviços"), QStringLiteral(""), true, true, false, false, false, false, false,
       true},
      {QStringLiteral("Lista de Peças e Equipamentos"), QStringLiteral(""), true, true, true, false, false, false, false, true},
  };
}

}  // namespace

// The log is declared in mestre5 and its copy in mestre2 without columns of its own; copia in
// procedures.cpp names the five columns one by one, so a new column reaches the report only if it
// is added there too. The user's name is 20 characters wide in all four tables that hold users'
// data, and the item and form are 100 and 50 wide in both tables that hold them. These widths have
// to stay equal, because rows are matched by that text and a shorter column could not hold what
// the other one does.
void declareSchema(db::Schema& s) {
  // The audit log: only ever inserted into, and read for its report.
  s.table(QStringLiteral("mestre5"), QStringLiteral("eventos"))
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("acao"), ColumnType::Memo)
      .col(QStringLiteral("formulario"), ColumnType::Text, 150)
      .col(QStringLiteral("com senha"), ColumnType::Text, 5)
      .repeats(QStringLiteral("the audit log: one row per action"))
      .neverFinal(QStringLiteral("the audit log: the program only adds to it, and no figure or document rests on a row"))
      .shared(QStringLiteral("the audit of the whole installation"))
      .namedByNothing(QStringLiteral("a log's entries: nothing holds their key"));
  // The rows of one user and period the audit report prints.
  s.copy(QStringLiteral("mestre5"), QStringLiteral("eventos"), QStringLiteral("mestre2"));

  // One row per user; the password is kept as its hash.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("SENHAS"))
      .col(QStringLiteral("nome"), ColumnType::Text, 20)
      .col(QStringLiteral("senha"), ColumnType::Text, 255)
      .col(QStringLiteral("admin"), ColumnType::Bool)
      .col(QStringLiteral("email"), ColumnType::Text, 250)
      // Rows stored twice keep the first, whose password the register's
      // save checked and kept; the user's rights and switches name the user
      // by name, so they stay the kept row's.
      .unique({QStringLiteral("nome")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a register of users its administrator edits and deletes"))
      .shared(QStringLiteral("the installation's users, the same for every company"))
      .namedByNothing(QStringLiteral("the rights and switches of a user hold the user's name and the user register rewrites or deletes them with the user"));

  // The user's additional permission, one row per user name.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("ADICIONAIS SENHAS"))
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 20)
      .col(QStringLiteral("bloc APLICATIVOS"), ColumnType::Bool)
      // Rows stored twice keep the first, the one the login read.
      .unique({QStringLiteral("USUARIO")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a user's switch, which the user register rewrites"))
      .shared(QStringLiteral("the installation's users, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // One row per user and menu item the user may use, with the five rights
  // on the form the item opens.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("controlsenha"))
      .col(QStringLiteral("usuario"), ColumnType::Text, 20)
      .col(QStringLiteral("item"), ColumnType::Text, 100)
      .col(QStringLiteral("nomefrm"), ColumnType::Text, 50)
      .col(QStringLiteral("gravar"), ColumnType::Bool)
      .col(QStringLiteral("alterar"), ColumnType::Bool)
      .col(QStringLiteral("excluir"), ColumnType::Bool)
      .col(QStringLiteral("imprimir"), ColumnType::Bool)
      .col(QStringLiteral("consultar"), ColumnType::Bool)
      // Two items may share a caption ("Normal") and no more: the item and
      // its form name the item. Rows stored twice keep the first, the one
      // the rights loader read.
      .unique({QStringLiteral("usuario"), QStringLiteral("item"), QStringLiteral("nomefrm")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("rights the user register rewrites whole"))
      .shared(QStringLiteral("the installation's users, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // A row here is what makes a menu item governed: concedido lets everyone use a caption it
  // doesn't find in this table. The role columns grant nothing by themselves; they only choose
  // which items a preset brings into the register's list, and the user's own rows in controlsenha
  // decide. The ten names given to seed stand in the same order as the ten values of each row in
  // itensdesenha, so a new role needs a column, a name and a value in every row. Item and form
  // together identify a row, since the caption alone would make the two "Normal" entries one.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("ITENS DE SENHA"))
      .col(QStringLiteral("item"), ColumnType::Text, 100)
      .col(QStringLiteral("nomefrm"), ColumnType::Text, 50)
      .col(QStringLiteral("Administrador"), ColumnType::Bool)
      .col(QStringLiteral("Gerente"), ColumnType::Bool)
      .col(QStringLiteral("Vendas"), ColumnType::Bool)
      .col(QStringLiteral("Estoque"), ColumnType::Bool)
      .col(QStringLiteral("Faturamento"), ColumnType::Bool)
      .col(QStringLiteral("Financeiro"), ColumnType::Bool)
      .col(QStringLiteral("recepcao"), ColumnType::Bool)
      .col(QStringLiteral("Oficina"), ColumnType::Bool)
      .seed({QStringLiteral("item"), QStringLiteral("nomefrm"), QStringLiteral("Administrador"), QStringLiteral("Gerente"),
             QStringLiteral("Vendas"), QStringLiteral("Estoque"), QStringLiteral("Faturamento"), QStringLiteral("Financeiro"),
             QStringLiteral("recepcao"), QStringLiteral("Oficina")},
            itensdesenha())
      // An installation made before a row was delivered gets it.
      .seedMatch({QStringLiteral("item"), QStringLiteral("nomefrm")})
      // Rows stored twice keep the first, the one delivered.
      .unique({QStringLiteral("item"), QStringLiteral("nomefrm")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("reference rows delivered with the program"))
      .shared(QStringLiteral("the program's own menu items"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // Stations allowed to log a user in from login.dap: the hash of the
  // random token that file holds.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("LOGIN AUTOMATICO"))
      .col(QStringLiteral("usuario"), ColumnType::Text, 20)
      .col(QStringLiteral("token"), ColumnType::Text, 255)
      .col(QStringLiteral("criado"), ColumnType::DateTime)
      .defNow()
      .repeats(
          QStringLiteral("one row per station a user logs in from; each token is random, never looked up before it is added"))
      .neverFinal(QStringLiteral("tokens each login replaces"))
      .shared(QStringLiteral("the installation's users, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));
}

}  // namespace security
