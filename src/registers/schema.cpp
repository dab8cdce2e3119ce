#include "registers/schema.h"

#include "common/one_row.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "registers/lists_schema.h"
#include "registers/municipality_list.h"
#include "registers/services_schema.h"

namespace registers {

using db::ColumnType;

namespace {

void clientes(db::Schema& s) {
  // One row per client. Positions 0 to 20, 23, 24 and 32 are read by
  // position throughout the system, so the order binds.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("ATIVO"), ColumnType::Text, 30)
      .col(QStringLiteral("CODIGO ANTIGO"), ColumnType::Text, 50)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 80)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 100)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("cidade"), ColumnType::Text, 50)
      .col(QStringLiteral("CEP"), ColumnType::Text, 10)
      .col(QStringLiteral("DDD 1"), ColumnType::Text, 4)
      .col(QStringLiteral("TELEFONE 1"), ColumnType::Text, 20)
      .col(QStringLiteral("RAMAL"), ColumnType::Text, 10)
      .col(QStringLiteral("DDD 2"), ColumnType::Text, 4)
      .col(QStringLiteral("TELEFONE 2"), ColumnType::Text, 20)
      .col(QStringLiteral("DDD FAX"), ColumnType::Text, 4)
      .col(QStringLiteral("FAX"), ColumnType::Text, 20)
      .col(QStringLiteral("FONTE"), ColumnType::Text, 50)
      .col(QStringLiteral("ANIVERSARIO RESPONSAVEL"), ColumnType::Text, 5)
      .col(QStringLiteral("CGC"), ColumnType::Text, 20)
      .col(QStringLiteral("INCESTAT"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA ATUALIZACÃO"), ColumnType::Date)
      .col(QStringLiteral("MES ORCAMENTO"), ColumnType::Text, 10)
      .col(QStringLiteral("vendedor"), ColumnType::Text, 5)
      .col(QStringLiteral("PRAZO DE PAGAMENTO"), ColumnType::Double)
      .col(QStringLiteral("PRAZO DE PAGAMENTO 1"), ColumnType::Double)
      .col(QStringLiteral("PRAZO DE PAGAMENTO 2"), ColumnType::Double)
      .col(QStringLiteral("desconto"), ColumnType::Double)
      .col(QStringLiteral("DESCONTO ANOTADO"), ColumnType::Bool)
      .col(QStringLiteral("RAMO ATIVIDADE"), ColumnType::Text, 80)
      .col(QStringLiteral("obs"), ColumnType::Memo)
      .col(QStringLiteral("ULTIMOano"), ColumnType::Text, 2)
      .col(QStringLiteral("ULTIMO ORÇAMENTO"), ColumnType::Text, 10)
      .col(QStringLiteral("posto"), ColumnType::Bool)
      .def(false)
      .col(QStringLiteral("SENHAVELMORA"), ColumnType::Text, 255)  // sealed with the installation's key
      .secret()
      .col(QStringLiteral("USUARIOVELMORA"), ColumnType::Text, 50)
      .col(QStringLiteral("EMPRESAVELMORA"), ColumnType::Text, 50)
      .col(QStringLiteral("web"), ColumnType::Bool)
      .def(false)
      .col(QStringLiteral("VELMORArestrito"), ColumnType::Bool)
      .col(QStringLiteral("codigo municipio"), ColumnType::Text, 10)
      .col(QStringLiteral("numero"), ColumnType::Text, 10)
      .col(QStringLiteral("ENDEREÇO E MAIL"), ColumnType::Text, 250)
      .col(QStringLiteral("ENDERECO DE COBRANÇA"), ColumnType::Text, 100)
      .col(QStringLiteral("BAIRRO DE COBRANCA"), ColumnType::Text, 50)
      .col(QStringLiteral("CIDADE DE COBRANCA"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO DE COBRANCA"), ColumnType::Text, 2)
      .col(QStringLiteral("CEP DE COBRANÇA"), ColumnType::Text, 10)
      .col(QStringLiteral("PAGINA DO GUIA DE COBRANÇA"), ColumnType::Text, 10)
      .col(QStringLiteral("ENDERECO DE ENTREGA"), ColumnType::Text, 100)
      .col(QStringLiteral("BAIRRO DE ENTREGA"), ColumnType::Text, 50)
      .col(QStringLiteral("CIDADE DE ENTREGA"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO DE ENTREGA"), ColumnType::Text, 2)
      .col(QStringLiteral("CEP DE ENTREGA"), ColumnType::Text, 10)
      .col(QStringLiteral("PAGINA DO GUIA DE ENTREGA"), ColumnType::Text, 10)
      .col(QStringLiteral("PAGINA DO GUIA DO ENDERECO"), ColumnType::Text, 10)
      .col(QStringLiteral("CONTRATO"), ColumnType::Text, 10)
      .col(QStringLiteral("complemento"), ColumnType::Text, 50)
      .col(QStringLiteral("cnpj fat"), ColumnType::Text, 20)
      .col(QStringLiteral("Insc Municipal"), ColumnType::Text, 20)
      .col(QStringLiteral("suframa"), ColumnType::Text, 20)
      .col(QStringLiteral("pais"), ColumnType::Text, 60)
      .col(QStringLiteral("descricao nat juridica"), ColumnType::Text, 150)
      .col(QStringLiteral("Descricao Cnae"), ColumnType::Text, 250)
      .col(QStringLiteral("nome Fantasia"), ColumnType::Text, 100)
      .col(QStringLiteral("Data Abertura"), ColumnType::Date)
      .col(QStringLiteral("TIPO EMPRESA"), ColumnType::Text, 50)
      .col(QStringLiteral("Data pesquisa"), ColumnType::Date)
      .col(QStringLiteral("situacao cadastral"), ColumnType::Text, 50)
      .col(QStringLiteral("Reteriss"), ColumnType::Bool)
      .col(QStringLiteral("PERDIDO"), ColumnType::Bool)
      .col(QStringLiteral("tipo"), ColumnType::Bool)
      .col(QStringLiteral("topico"), ColumnType::Text, 10)
      .col(QStringLiteral("ULTIMOanotopico"), ColumnType::Text, 2)
      .col(QStringLiteral("limite"), ColumnType::Double)
      .col(QStringLiteral("classificacao"), ColumnType::Text, 50)
      .col(QStringLiteral("situacao"), ColumnType::Text, 50)
      .col(QStringLiteral("vendor"), ColumnType::Bool)
      .key({QStringLiteral("CODIGO DO CLIENTE")})
      .index({QStringLiteral("CGC")})
      // The salesman's deletion asks whether a client names him.
      .index({QStringLiteral("vendedor")})
      // By name; with the code, the browse by name reads the index alone.
      .index({QStringLiteral("CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")})
      // The columns the quick search and the search's "Que Contenha" and
      // advanced search match by a fragment.
      .containsIndex({QStringLiteral("CLIENTE"), QStringLiteral("CODIGO ANTIGO"), QStringLiteral("RESPONSAVEL"),
                      QStringLiteral("ENDEREÇO"), QStringLiteral("BAIRRO"), QStringLiteral("cidade"), QStringLiteral("CGC"),
                      QStringLiteral("obs"), QStringLiteral("ENDEREÇO E MAIL")})
      .versioned()
      .neverFinal(QStringLiteral("a register its users correct, and delete with what hangs on it"))
      .shared(QStringLiteral("a register every company uses"))
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("NOTAS"), {{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("NOTAS1"), {{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("NFCE"), {{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .deletedWith(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"), {{QStringLiteral("CODIGO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .deletedWith(QStringLiteral("mestre5"), QStringLiteral("RECLAMACOES DE CLIENTE"), {{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .deletedWith(QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"), {{QStringLiteral("CODIGO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .deletedWith(QStringLiteral("ORCAMENTOS"), QStringLiteral("XPRODUTOS ORC AVULSO"), {{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .deletedWith(QStringLiteral("ORCAMENTOS"), QStringLiteral("DADOS ORC AVULSOS"), {{QStringLiteral("NUMERO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .deletedWith(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"), {{QStringLiteral("NUMERO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .deletedWith(QStringLiteral("mestre3"), QStringLiteral("ORDEM"), {{QStringLiteral("CODIGO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .deletedWith(QStringLiteral("mestre3"), QStringLiteral("ITENS"), {{QStringLiteral("CODIGO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      // The goods lent to him are kept for good, and keep him with them.
      .deletedWith(QStringLiteral("ORCAMENTOS"), QStringLiteral("PRODUTOS CONSIGNADOS"),
                   {{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}});

  // The posts of the second production line: the register's record, and
  // the number of the post's last closed order, which the order form writes.
  s.table(QStringLiteral("mestre4"), QStringLiteral("CADASTRO DE POSTOS"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("ATIVO"), ColumnType::Text, 20)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 50)
      .col(QStringLiteral("REGIAO"), ColumnType::Text, 50)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 80)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 100)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("CEP"), ColumnType::Text, 9)
      .col(QStringLiteral("DDD 1"), ColumnType::Text, 4)
      .col(QStringLiteral("TELEFONE 1"), ColumnType::Text, 20)
      .col(QStringLiteral("CONTRATO"), ColumnType::Text, 20)
      .col(QStringLiteral("RAMAL"), ColumnType::Text, 10)
      .col(QStringLiteral("DDD 2"), ColumnType::Text, 4)
      .col(QStringLiteral("TELEFONE 2"), ColumnType::Text, 20)
      .col(QStringLiteral("DDD FAX"), ColumnType::Text, 4)
      .col(QStringLiteral("FAX"), ColumnType::Text, 20)
      .col(QStringLiteral("FONTE"), ColumnType::Text, 50)
      .col(QStringLiteral("ANIVERSARIO RESPONSAVEL"), ColumnType::Text, 10)
      .col(QStringLiteral("CGC"), ColumnType::Text, 20)
      .col(QStringLiteral("INCESTAT"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA ATUALIZACÃO"), ColumnType::Date)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("PRAZO DE PAGAMENTO"), ColumnType::Double)
      .col(QStringLiteral("PRAZO DE PAGAMENTO 1"), ColumnType::Double)
      .col(QStringLiteral("PRAZO DE PAGAMENTO 2"), ColumnType::Double)
      .col(QStringLiteral("numero"), ColumnType::Text, 10)
      .col(QStringLiteral("complemento"), ColumnType::Text, 50)
      .col(QStringLiteral("codigo municipio"), ColumnType::Text, 10)
      .col(QStringLiteral("Insc Municipal"), ColumnType::Text, 20)
      .col(QStringLiteral("desconto"), ColumnType::Text, 10)
      .col(QStringLiteral("AREA"), ColumnType::Text, 50)
      .col(QStringLiteral("OBS"), ColumnType::Memo)
      .col(QStringLiteral("DESCONTO ANOTADO"), ColumnType::Bool)
      .col(QStringLiteral("ULTIMA PAGINA"), ColumnType::Text, 10)
      .col(QStringLiteral("ENDEREÇO E MAIL"), ColumnType::Text, 250)
      .col(QStringLiteral("ENDEREÇO INTERNET"), ColumnType::Text, 250)
      .col(QStringLiteral("PERDIDO"), ColumnType::Bool)
      .col(QStringLiteral("ULTIMO ORÇAMENTO"), ColumnType::Text, 10)
      .col(QStringLiteral("ULTIMOANO"), ColumnType::Text, 2)
      .key({QStringLiteral("CODIGO DO CLIENTE")})
      // The register writes back only what its user changed of the post it
      // loaded: the last page and budget the orders advance stay theirs
      // (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a register its users correct and delete"))
      .shared(QStringLiteral("a register every company uses"))
      .namedBy(QStringLiteral("mestre4"), QStringLiteral("DADOS PEDIDOS"), {{QStringLiteral("NUMERO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}})
      .namedBy(QStringLiteral("mestre4"), QStringLiteral("DADOS PEDIDOS1"), {{QStringLiteral("NUMERO DO CLIENTE"), QStringLiteral("CODIGO DO CLIENTE")}});

  // The staging rows of the report of a salesman's posts with sales in a
  // period (LISTA_CLIENTES_COM_VENDAS): the post, its orders and their total.
  s.table(QStringLiteral("mestre4"), QStringLiteral("LISTA CLIENTES VENDAS"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME"), ColumnType::Text, 100)
      .col(QStringLiteral("REGIAO"), ColumnType::Text, 50)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("PEDIDOS"), ColumnType::Int32)
      .col(QStringLiteral("TOTAL"), ColumnType::Money)
      .repeats(QStringLiteral("a staging table emptied and refilled for each print"))
      .neverFinal(QStringLiteral("a staging table emptied and refilled for each print"))
      .shared(QStringLiteral("a staging table of the posts, which are every company's"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // What a post owes: money and the two kinds of lent pieces, one row per
  // post, written by the order form's save. A balance may be empty.
  s.table(QStringLiteral("mestre4"), QStringLiteral("SALDO DEVEDOR"))
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("SALDO DEVEDOR"), ColumnType::Money)
      .col(QStringLiteral("SALDO DEVEDOR PECAS"), ColumnType::Money)
      .col(QStringLiteral("SALDO DEVEDOR P2"), ColumnType::Money)
      .key({QStringLiteral("CODIGO CLIENTE")})
      .neverFinal(QStringLiteral("a running balance every order and route closing moves"))
      .shared(QStringLiteral("the posts' balances; the posts are every company's"))
      .namedByNothing(QStringLiteral("a post's running balance, which holds the post's code: nothing holds its key"));

  // The extra phones of a client, one row per client code and number,
  // which the writers look up before they add one. Read and written by
  // position.
  s.table(QStringLiteral("mestre1"), QStringLiteral("TELEFONES CLIENTES"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("DDD"), ColumnType::Text, 4)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 20)
      .col(QStringLiteral("RAMAL"), ColumnType::Text, 10)
      .col(QStringLiteral("FAX"), ColumnType::Bool)
      .def(false)
      .index({QStringLiteral("CODIGO DO CLIENTE")})
      // Rows stored twice keep the first, the one the register's grid
      // showed first and its save rewrote; no other row names a phone.
      .unique({QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("TELEFONE")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a client's phones, which the register edits and deletes"))
      .shared(QStringLiteral("the phones of clients, who are every company's"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // One mail address of a party of any register (TipoCadastro in tipo),
  // told apart by code, kind and address. The deletions name the address
  // by the row's second column, so email stands there. An employee's mail
  // account adds its incoming server and its password, sealed at rest.
  // Rows stored twice keep the first, the one the writers found and
  // changed.
  s.table(QStringLiteral("EMAILS"), QStringLiteral("Emails"))
      .col(QStringLiteral("codigo"), ColumnType::Text, 20)
      .col(QStringLiteral("email"), ColumnType::Text, 250)
      .col(QStringLiteral("tipo"), ColumnType::Int16)
      .col(QStringLiteral("nome"), ColumnType::Text, 100)
      .col(QStringLiteral("cargo"), ColumnType::Text, 100)
      .col(QStringLiteral("pop3"), ColumnType::Text, 100)
      .col(QStringLiteral("senha"), ColumnType::Text, 250)
      .secret()
      .index({QStringLiteral("codigo"), QStringLiteral("tipo")})
      .unique({QStringLiteral("codigo"), QStringLiteral("tipo"), QStringLiteral("email")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("the parties' addresses, which their registers edit and delete"))
      .shared(QStringLiteral("the addresses of parties every company deals with"))
      .namedByNothing(QStringLiteral("a party's addresses, which hold the party's code: nothing holds their key"));

  // Follow-up contacts with a client: contacted on a day, to be called
  // back on another. Written by position, so the order binds.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CONTATOS MARKETING"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 50)
      .col(QStringLiteral("CONTATADO EM"), ColumnType::Date)
      .col(QStringLiteral("POR"), ColumnType::Text, 50)
      .col(QStringLiteral("VOLTAR A LIGAR EM"), ColumnType::Date)
      .col(QStringLiteral("PESSOA DE CONTATO"), ColumnType::Text, 80)
      .col(QStringLiteral("OBS"), ColumnType::Memo)
      .index({QStringLiteral("CODIGO"), QStringLiteral("CONTATADO EM")})
      .repeats(QStringLiteral("a history of contacts: one row per call or note, several a day"))
      .neverFinal(QStringLiteral("notes of calls, which their users rewrite"))
      .shared(QStringLiteral("the contacts with clients, who are every company's"))
      .namedByNothing(QStringLiteral("a log's entries: nothing holds their key"));
}

void referencias(db::Schema& s) {
  // The official municipalities and states, delivered with the program
  // (municipality_list.h) and filled in where the table has no row; the
  // database transfer program may copy them whole from another server. The
  // program only rewrites Nome_Município and cidade.
  s.table(QStringLiteral("mestre1"), QStringLiteral("MUNICIPIOS"))
      .col(QStringLiteral("ind"), ColumnType::Int32)
      .col(QStringLiteral("UF"), ColumnType::Int16)
      .col(QStringLiteral("NOME UF"), ColumnType::Text, 50)
      .col(QStringLiteral("Nome_Município"), ColumnType::Text, 100)
      .col(QStringLiteral("Município"), ColumnType::Int64)
      .col(QStringLiteral("nome_distrito"), ColumnType::Text, 100)
      .col(QStringLiteral("NMunicipio"), ColumnType::Text, 100)
      .col(QStringLiteral("cidade"), ColumnType::Text, 100)
      .col(QStringLiteral("est"), ColumnType::Text, 2)
      .key({QStringLiteral("ind")})
      .reference(municipalityColumns(), municipalityListVersion(), &municipalityRows)
      .index({QStringLiteral("Nome_Município")})
      .neverFinal(QStringLiteral("official reference data delivered with the program"))
      .shared(QStringLiteral("official reference data every company uses"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  s.table(QStringLiteral("mestre1"), QStringLiteral("estados"))
      .col(QStringLiteral("numero"), ColumnType::Int16)
      .col(QStringLiteral("uf"), ColumnType::Text, 2)
      .key({QStringLiteral("uf")})
      .reference(stateColumns(), municipalityListVersion(), &stateRows)
      .neverFinal(QStringLiteral("official reference data delivered with the program"))
      .shared(QStringLiteral("official reference data every company uses"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The countries of the fiscal documents: code and name ("1058", "BRASIL").
  s.table(QStringLiteral("mestre1"), QStringLiteral("paises"))
      .col(QStringLiteral("codigo"), ColumnType::Text, 4)
      .col(QStringLiteral("pais"), ColumnType::Text, 60)
      .key({QStringLiteral("codigo")})
      .seed({QStringLiteral("codigo"), QStringLiteral("pais")}, {{QStringLiteral("1058"), QStringLiteral("BRASIL")}})
      .neverFinal(QStringLiteral("official reference data delivered with the program"))
      .shared(QStringLiteral("official reference data every company uses"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
}

void produtos(db::Schema& s) {
  // The first 29 columns are read by position.
  s.table(QStringLiteral("mestre1"), QStringLiteral("MATERIAIS"))
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("PRODUTO E PECAS"), ColumnType::Text, 250)
      .col(QStringLiteral("CODIGO FISCAL"), ColumnType::Text, 5)
      .col(QStringLiteral("EMPENHO"), ColumnType::Text, 9)
      .col(QStringLiteral("PENDENCIA"), ColumnType::Double)
      .col(QStringLiteral("PEDIDOS"), ColumnType::Double)
      .col(QStringLiteral("PESO UNITARIO"), ColumnType::Double)
      .col(QStringLiteral("UNIDADE MEDIDA"), ColumnType::Text, 10)
      .col(QStringLiteral("DATA CADASTRO"), ColumnType::Date)
      .col(QStringLiteral("DATA ATUALIZACAO"), ColumnType::Date)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE MAXIMA"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE MINIMA"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE DE ACUMULO"), ColumnType::Double)
      .col(QStringLiteral("VALOR UNITARIO"), ColumnType::Money)
      .col(QStringLiteral("VALOR FINANCEIRO"), ColumnType::Money)
      .col(QStringLiteral("VALOR REPOSICAO"), ColumnType::Money)
      .col(QStringLiteral("LUCRO %"), ColumnType::Double)
      .col(QStringLiteral("MINIMO SUGERIDO"), ColumnType::Money)
      .col(QStringLiteral("VALORCUSTO"), ColumnType::Money)
      .col(QStringLiteral("VALOR EM DOLAR"), ColumnType::Double)
      .col(QStringLiteral("ALICOTA ICMS"), ColumnType::Double)
      .col(QStringLiteral("TRIBUTAVEL EM"), ColumnType::Double)
      .col(QStringLiteral("DESCRICAO INGLES"), ColumnType::Text, 250)
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 2)
      .col(QStringLiteral("TRANSFERIDO"), ColumnType::Bool)
      .col(QStringLiteral("PAGAR COMISSAO"), ColumnType::Bool)
      .col(QStringLiteral("PODE DAR DESCONTO"), ColumnType::Bool)
      .col(QStringLiteral("IPI"), ColumnType::Double)
      .col(QStringLiteral("CEST"), ColumnType::Text, 10)
      .col(QStringLiteral("cc"), ColumnType::Text, 15)
      .col(QStringLiteral("numero serie"), ColumnType::Text, 50)
      .col(QStringLiteral("gtin"), ColumnType::Text, 14)
      .col(QStringLiteral("WEB"), ColumnType::Bool)
      .col(QStringLiteral("TRIBUTAVEL EM1"), ColumnType::Bool)
      .col(QStringLiteral("baixar"), ColumnType::Bool)
      // The product's own IBS and CBS classification, over its nature's
      // where given.
      .col(QStringLiteral("CST IBS CBS"), ColumnType::Text, 3)
      .col(QStringLiteral("CCLASSTRIB IBS CBS"), ColumnType::Text, 6)
      // The product's activity in the Simples (the NF-e's cAtivSN: 01 to 04,
      // 90), over its nature's where given.
      .col(QStringLiteral("CATIVSN"), ColumnType::Text, 2)
      // The goods' origin (the NF-e's orig: 0 national, 1 to 8 as the
      // authority's table of origins); none is national.
      .col(QStringLiteral("ORIGEM"), ColumnType::Text, 1)
      .key({QStringLiteral("CODIGO DO PRODUTO")})
      .index({QStringLiteral("PRODUTO E PECAS")})
      .index({QStringLiteral("NIVEL"), QStringLiteral("CODIGO DO PRODUTO")})
      .versioned()
      .neverFinal(QStringLiteral("a register; its stock is a running quantity the stock routine's movements keep"))
      .shared(QStringLiteral("a register every company uses"))
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE"), {{QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("CODIGO DO PRODUTO")}})
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO COMPRAS"), {{QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("CODIGO DO PRODUTO")}})
      // Its stock batches: those holding stock refuse its deletion, the
      // emptied ones go with it.
      .deletedWith(QStringLiteral("mestre1"), QStringLiteral("LOTES DE MATERIAIS"), {{QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("CODIGO DO PRODUTO")}});
  // The stock position of a year stages every product here, with the
  // stock its last movement of the year left, and there the movement of
  // each product that gives it (posicaoestoque).
  s.copy(QStringLiteral("mestre1"), QStringLiteral("MATERIAIS"), QStringLiteral("mestre2"));
  s.table(QStringLiteral("mestre2"), QStringLiteral("POSICAOEST"))
      .col(QStringLiteral("id"), ColumnType::Int64)
      .col(QStringLiteral("codigo do produto"), ColumnType::Text, 5)
      .key({QStringLiteral("codigo do produto")})
      .neverFinal(QStringLiteral("a staging table emptied and refilled for each stock position"))
      .shared(QStringLiteral("a staging table of the products, which are every company's"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The units of measure the product register offers before its own.
  s.table(QStringLiteral("mestre1"), QStringLiteral("UNIDADES"))
      .col(QStringLiteral("UNIDADE"), ColumnType::Text, 10)
      .key({QStringLiteral("UNIDADE")})
      .neverFinal(QStringLiteral("a list of units an administrator keeps"))
      .shared(QStringLiteral("a register every company uses"))
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));
  // The NCM codes with their CEST and national tax rate, which the product
  // register keeps, and the reference list from NCM to CEST that fills the
  // CEST of codes and products that have none.
  s.table(QStringLiteral("mestre1"), QStringLiteral("NCM"))
      .col(QStringLiteral("codigo"), ColumnType::Text, 12)
      .col(QStringLiteral("descricao"), ColumnType::Text, 250)
      .col(QStringLiteral("cest"), ColumnType::Text, 12)
      .col(QStringLiteral("alicotanac"), ColumnType::Double)
      .key({QStringLiteral("codigo")})
      .index({QStringLiteral("cest")})
      // The NCM panel writes back only what its user changed of the code it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("fiscal reference data the product register corrects"))
      .shared(QStringLiteral("fiscal reference data every company uses"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  s.table(QStringLiteral("mestre1"), QStringLiteral("CEST"))
      .col(QStringLiteral("NCM"), ColumnType::Text, 12)
      .col(QStringLiteral("cest"), ColumnType::Text, 12)
      .key({QStringLiteral("NCM"), QStringLiteral("cest")})
      .neverFinal(QStringLiteral("fiscal reference data delivered with the program"))
      .shared(QStringLiteral("fiscal reference data every company uses"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // Extra services; the first ten columns in this order.
  s.table(QStringLiteral("mestre1"), QStringLiteral("SERVICO EXTRA"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 250)
      .col(QStringLiteral("VALOR 1"), ColumnType::Double)
      .col(QStringLiteral("VALOR 2"), ColumnType::Double)
      .col(QStringLiteral("VALOR 3"), ColumnType::Double)
      .col(QStringLiteral("PAGAR COMISSAO"), ColumnType::Bool)
      .col(QStringLiteral("PODE DAR DESCONTO"), ColumnType::Bool)
      .col(QStringLiteral("LUCRO"), ColumnType::Double)
      .col(QStringLiteral("CUSTO"), ColumnType::Double)
      .col(QStringLiteral("DESCRICAO INGLES"), ColumnType::Text, 250)
      .col(QStringLiteral("ncm"), ColumnType::Text, 9)
      .col(QStringLiteral("web"), ColumnType::Bool)
      .key({QStringLiteral("CODIGO")})
      .index({QStringLiteral("SERVICO")})
      // The register writes back only what its user changed of the extra
      // service it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a price list its register corrects and deletes"))
      .shared(QStringLiteral("a register every company uses"))
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));

  // Lead sources of the client register and reasons of part replacements,
  // one row per text.
  for (const char* tabela : {"Fontes", "MOTIVOS"})
    s.table(QStringLiteral("mestre1"), QString::fromLatin1(tabela))
        .col(QStringLiteral("descricao"), ColumnType::Text, 100)
        // Rows stored twice keep the first; rows name a text by the text.
        .unique({QStringLiteral("descricao")})
        .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
        .neverFinal(QStringLiteral("a list of texts its users add to and delete from"))
        .shared(QStringLiteral("a list every company uses"))
        .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));
}

void servicos(db::Schema& s) {
  // The price list of services, one row per service.
  s.table(QStringLiteral("mestre1"), QStringLiteral("SERVICOS"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("DISCRIMINACAO"), ColumnType::Text, 50)
      .col(QStringLiteral("CAPACIDADE"), ColumnType::Double)
      .col(QStringLiteral("UNIDADE"), ColumnType::Text, 10)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 20)
      .col(QStringLiteral("VALOR 1"), ColumnType::Money)
      .col(QStringLiteral("VALOR 2"), ColumnType::Money)
      .col(QStringLiteral("VALOR 3"), ColumnType::Money)
      .col(QStringLiteral("VALOR 4"), ColumnType::Money)
      .col(QStringLiteral("VALOR 5"), ColumnType::Money)
      .col(QStringLiteral("VALOR 6"), ColumnType::Money)
      .col(QStringLiteral("MARCAR"), ColumnType::Bool)
      .col(QStringLiteral("RELACIONADO"), ColumnType::Text, 5)
      .col(QStringLiteral("PAGAR COMISSAO"), ColumnType::Bool)
      .col(QStringLiteral("PODE DAR DESCONTO"), ColumnType::Bool)
      .col(QStringLiteral("LUCRO"), ColumnType::Double)
      .col(QStringLiteral("VALOR DE CUSTO"), ColumnType::Money)
      .col(QStringLiteral("CUSTO INSPECAO"), ColumnType::Money)
      .col(QStringLiteral("CUSTO TESTE"), ColumnType::Money)
      .col(QStringLiteral("SUBTIPO"), ColumnType::Text, 2)
      .col(QStringLiteral("VALOR 7"), ColumnType::Money)
      .col(QStringLiteral("PERIODO DA INSP"), ColumnType::Double)
      .col(QStringLiteral("PERIODO DO TESTE"), ColumnType::Double)
      .col(QStringLiteral("DESCRICAO INGLES"), ColumnType::Text, 50)
      .col(QStringLiteral("validade carga"), ColumnType::Double)
      .col(QStringLiteral("WEB"), ColumnType::Bool)
      .col(QStringLiteral("ncm"), ColumnType::Text, 9)
      .col(QStringLiteral("Custo troca"), ColumnType::Money)
      .key({QStringLiteral("CODIGO")})
      .index({QStringLiteral("DISCRIMINACAO")})
      .versioned()
      .neverFinal(QStringLiteral("a price list its register corrects and deletes"))
      .shared(QStringLiteral("a register every company uses"))
      .namedByNothing(QStringLiteral("the notes' and quotes' lines copy a service's code, description and price, and its register deletes a sold service once its user confirms"));

  // The names of the service kinds and their abbreviations, one row, read
  // by position: names at 0, 2, ... 12, abbreviations at 1, 3, ... 13.
  db::TableBuilder tipos = s.table(QStringLiteral("mestre1"), QStringLiteral("TIPOS DE SERVICOS"));
  tipos
      .col(QStringLiteral("SERVICO 1"), ColumnType::Text, 50)
      .col(QStringLiteral("ABREVIATURA 1"), ColumnType::Text, 50)
      .col(QStringLiteral("SERVICO 2"), ColumnType::Text, 50)
      .col(QStringLiteral("ABREVIATURA 2"), ColumnType::Text, 50)
      .col(QStringLiteral("SERVICO 3"), ColumnType::Text, 50)
      .col(QStringLiteral("ABREVIATURA 3"), ColumnType::Text, 50)
      .col(QStringLiteral("SERVICO 4"), ColumnType::Text, 50)
      .col(QStringLiteral("ABREVIATURA 4"), ColumnType::Text, 50)
      .col(QStringLiteral("SERVICO 5"), ColumnType::Text, 50)
      .col(QStringLiteral("ABREVIATURA 5"), ColumnType::Text, 50)
      .col(QStringLiteral("SERVICO 6"), ColumnType::Text, 50)
      .col(QStringLiteral("ABREVIATURA 6"), ColumnType::Text, 50)
      .col(QStringLiteral("SERVICO 7"), ColumnType::Text, 50)
      .col(QStringLiteral("ABREVIATURA 7"), ColumnType::Text, 50)
      .col(QStringLiteral("id"), ColumnType::Identity);
  // One row (the first kept of rows stored twice: the lowest id).
  common::linhaunica(tipos)
      // The register writes back only what its user changed of the row it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("names the abbreviations form corrects"))
      .shared(QStringLiteral("the service kinds every company uses"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // The minimum value of each service from its components, one row per
  // service code; the commission routines only read it.
  s.table(QStringLiteral("mestre1"), QStringLiteral("AGRUPA COMPONENTES"))
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 10)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .key({QStringLiteral("SERVICO")})
      .neverFinal(QStringLiteral("figures computed again from the components"))
      .shared(QStringLiteral("figures of the services, which are every company's"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
}

void fornecedores(db::Schema& s) {
  // One row per supplier; the fifteen columns are read by position.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE FORNECEDOR"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("FORNECEDOR"), ColumnType::Text, 50)
      .col(QStringLiteral("NOME FANTASIA"), ColumnType::Text, 50)
      .col(QStringLiteral("ENDERECO"), ColumnType::Text, 50)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 34)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 20)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("CEP"), ColumnType::Text, 9)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 15)
      .col(QStringLiteral("FAX"), ColumnType::Text, 15)
      .col(QStringLiteral("CGC"), ColumnType::Text, 18)
      .col(QStringLiteral("INSC ESTAT"), ColumnType::Text, 15)
      .col(QStringLiteral("OBS"), ColumnType::Memo)
      .col(QStringLiteral("email"), ColumnType::Text, 200)
      .key({QStringLiteral("CODIGO")})
      .index({QStringLiteral("FORNECEDOR")})
      .versioned()
      .neverFinal(QStringLiteral("a register its users correct and delete"))
      .shared(QStringLiteral("a register every company uses"))
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("COMPRAS"), {{QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO")}})
      .deletedWith(QStringLiteral("mestre1"), QStringLiteral("PRODUTOS A FORNECEDOR"), {{QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO")}});

  // The materials a supplier supplies, one row per supplier and material,
  // written by position; the record sets tell the rows apart by the hidden
  // key.
  s.table(QStringLiteral("mestre1"), QStringLiteral("PRODUTOS A FORNECEDOR"))
      .col(QStringLiteral("FORNECEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("codigo"), ColumnType::Text, 5)
      // Rows stored twice keep the first, the one the tab showed first; no
      // other row names one.
      .unique({QStringLiteral("FORNECEDOR"), QStringLiteral("codigo")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a supplier's list its register edits and deletes"))
      .shared(QStringLiteral("the lists of suppliers every company buys from"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // One row per carrier. The first sixteen columns are read and written by
  // position, so the order binds; ANTT is always named.
  s.table(QStringLiteral("mestre1"), QStringLiteral("TRANSPORTADOR"))
      .col(QStringLiteral("CODIGO DO TRANSPORTADOR"), ColumnType::Text, 5)
      .col(QStringLiteral("TRANSPORTADOR"), ColumnType::Text, 34)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 34)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 20)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("CEP"), ColumnType::Text, 9)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 15)
      .col(QStringLiteral("FAX"), ColumnType::Text, 15)
      .col(QStringLiteral("CGC"), ColumnType::Text, 20)
      .col(QStringLiteral("INSC ESTADUAL"), ColumnType::Text, 15)
      .col(QStringLiteral("DATA ATUALIZACAO"), ColumnType::DateTime)
      .col(QStringLiteral("CONTATO"), ColumnType::Text, 25)
      .col(QStringLiteral("DATA ANIVERSARIO"), ColumnType::DateTime)
      .col(QStringLiteral("FRETE"), ColumnType::Text, 1)
      .col(QStringLiteral("OBSERVACOES"), ColumnType::Memo)
      .col(QStringLiteral("ANTT"), ColumnType::Text, 15)
      .key({QStringLiteral("CODIGO DO TRANSPORTADOR")})
      .index({QStringLiteral("TRANSPORTADOR")})
      .versioned()
      .neverFinal(QStringLiteral("a register its users correct and delete"))
      .shared(QStringLiteral("a register every company uses"))
      .namedByNothing(QStringLiteral("the notes copy a carrier's code and name, and keep them when the carrier goes: its register deletes a carrier whatever notes copy him"));
  // The carrier of a quote's order print, staged beside its print lines.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("TRANSPORTADOR"), QStringLiteral("mestre"));
  // The client of a quote's cover print (in ORCAMENTOS) and of its envelope
  // (in mestre), staged from the register.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES"), QStringLiteral("ORCAMENTOS"));
  s.copy(QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES"), QStringLiteral("mestre"));
}

void produtosassociados(db::Schema& s) {
  // One row per association of a supplier's product code with an own
  // material, made by the item matcher, which refuses a second association
  // of a material with the same supplier (cnpj: the supplier's, not the
  // owning company's); the supplier-invoice import finds a row by cnpj and
  // Produto and reads prodassoc, fourth, by position.
  s.table(QStringLiteral("mestre1"), QStringLiteral("produtos assossiados"))
      .col(QStringLiteral("cnpj"), ColumnType::Text, 18)
      .col(QStringLiteral("Produto"), ColumnType::Text, 60)
      .col(QStringLiteral("descricao produto"), ColumnType::Text, 120)
      .col(QStringLiteral("prodassoc"), ColumnType::Text, 5)
      .col(QStringLiteral("descricao associado"), ColumnType::Text, 250)
      .col(QStringLiteral("UNIDADE"), ColumnType::Text, 6)
      .col(QStringLiteral("unidade correta"), ColumnType::Text, 10)
      .col(QStringLiteral("fator"), ColumnType::Double)
      .index({QStringLiteral("cnpj"), QStringLiteral("Produto")})
      .index({QStringLiteral("cnpj"), QStringLiteral("prodassoc")})
      // Rows stored twice keep the first, the one the matcher found and
      // the import read first; no other row names one.
      .unique({QStringLiteral("cnpj"), QStringLiteral("prodassoc")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("links the matcher adds and its users delete"))
      .shared(QStringLiteral("links of suppliers' products, which every company imports alike"))
      .namedByNothing(QStringLiteral("links between two products' codes: nothing holds their key"));
}

}  // namespace

void declareSchema(db::Schema& s) {
  clientes(s);
  referencias(s);
  produtos(s);
  servicos(s);
  declareServicesSchema(s);
  fornecedores(s);
  produtosassociados(s);
  declareListsSchema(s);
}

}  // namespace registers
