#pragma once
// The rows of the registers as the rest of the system reads them: a
// client, a product, a service, an extra service and a carrier, typed
// (amounts in Money, dates as dates, flags as flags, numbers as numbers),
// each with one reader. Other areas read these rows only through these
// readers; a form's Ficha* struct stays the adapter between its boxes and
// the stored row.
//
// Every reader reads the table of the connection's own catalog, so a
// staging copy is read where the caller's key points at one; a copy that
// holds fewer columns leaves the others at their empty value. A text the
// row holds as null reads as "", a number as 0, a flag as false and a date
// as no date, except where a member says it keeps "none" apart.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/money.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace registers {

// --- Clients (CADASTRO DE CLIENTES) ----------------------------------------------

// The portal password is not among the members: it stays sealed in its
// column and only the register's own save and check read it.
struct Cliente {
  QString codigo;        // CODIGO DO CLIENTE, five digits
  QString cliente;       // CLIENTE, the name
  QString ativo;         // ATIVO
  QString codigoantigo;  // CODIGO ANTIGO
  QString responsavel;
  QString endereco;  // ENDEREÇO
  QString bairro;
  QString estado;
  QString cidade;
  QString cep;
  QString ddd1, telefone1, ramal;
  QString ddd2, telefone2;
  QString dddfax, fax;
  QString fonte;
  QString aniversario;        // ANIVERSARIO RESPONSAVEL, "dd/mm"
  QString cgc;                // CGC: the CNPJ or CPF as stored
  QString inscricaoestadual;  // INCESTAT
  QDate dataatualizacao;      // DATA ATUALIZACÃO
  QString mesorcamento;       // MES ORCAMENTO
  QString vendedor;           // the salesman's code
  std::array<double, 3> prazos{};  // PRAZO DE PAGAMENTO, ... 1, ... 2: days
  double desconto = 0;             // percent
  bool descontoanotado = false;    // DESCONTO ANOTADO
  QString ramo;                    // RAMO ATIVIDADE
  QString obs;
  QString ultimoano;        // ULTIMOano, two digits
  QString ultimoorcamento;  // ULTIMO ORÇAMENTO
  bool posto = false;
  QString usuarioportal;  // USUARIOVELMORA
  QString empresaportal;  // EMPRESAVELMORA
  bool web = false;
  bool restrito = false;  // VELMORArestrito
  QString codigomunicipio;
  QString numero;
  QString email;  // ENDEREÇO E MAIL
  QString enderecocobranca, bairrocobranca, cidadecobranca, estadocobranca, cepcobranca, guiacobranca;
  QString enderecoentrega, bairroentrega, cidadeentrega, estadoentrega, cepentrega, guiaentrega;
  QString guiaendereco;  // PAGINA DO GUIA DO ENDERECO
  QString contrato;
  QString complemento;
  QString cnpjfaturamento;  // cnpj fat
  QString inscricaomunicipal;
  QString suframa;
  QString pais;
  QString naturezajuridica;  // descricao nat juridica
  QString cnae;              // Descricao Cnae
  QString nomefantasia;
  QDate dataabertura;
  QString tipoempresa;
  QDate datapesquisa;
  QString situacaocadastral;
  bool reteriss = false;
  bool perdido = false;
  bool pessoafisica = false;  // tipo
  QString topico;
  QString ultimoanotopico;
  db::Money limite;  // the credit limit
  QString classificacao;
  QString situacao;
  bool vendor = false;
};

// The client of that code, nothing when there is none. Throws db::DbError.
std::optional<Cliente> lecliente(const db::Connection& bnc, const QString& codigo);
// The client of the record set's current row (a record set over the
// client table or a copy of it).
Cliente lecliente(const db::RecordSet& rs);
// The client of a read's row: its values, each column's place among them
// by the column's lower-case name.
Cliente lecliente(const QHash<QString, int>& colunas, const QVariant* valores);
// The name (CLIENTE) alone, nothing when there is no such client.
std::optional<QString> nomedocliente(const db::Connection& bnc, const QString& codigo);
// A client of that code is registered.
bool clienteexiste(const db::Connection& bnc, const QString& codigo);
// The names (CLIENTE) of the clients of those codes, by the code case-folded
// (codes compare without regard to case); a code no client has is left out.
// Read from mestre1 through any connection, a block of codes per statement.
QHash<QString, QString> nomesdosclientes(const db::Connection& c, const QStringList& codigos);
// What a bank's collection file names of a client: its kind, registration,
// name and address, each nothing where the column is empty.
struct EnderecoCliente {
  std::optional<qint64> tipo;  // 1 a person
  std::optional<QString> cgc;
  std::optional<QString> nome;      // CLIENTE
  std::optional<QString> endereco;  // ENDEREÇO
  std::optional<QString> cep;
  std::optional<QString> bairro;
  std::optional<QString> cidade;
  std::optional<QString> estado;
};
// Those of the clients of those codes, by the code case-folded, the first
// row of a code holding; a code no client has is left out. A block of codes
// per statement.
QHash<QString, EnderecoCliente> enderecosdosclientes(const db::Connection& bnc, const QStringList& codigos);
// The clients' cities as stored, each once, by name, blank ones left out.
QStringList cidadesdosclientes(const db::Connection& bnc);
// The districts of the clients of that city, trimmed, each once, by name,
// blank ones left out.
QStringList bairrosdacidade(const db::Connection& bnc, const QString& cidade);
// Some client is served by the salesman of that code.
bool vendedortemclientes(const db::Connection& bnc, const QString& vendedor);
// The code of the register's first client (by code) of that CNPJ, or of
// that name (CLIENTE) when porcnpj is false; "" when there is none.
// Throws db::DbError.
QString primeirocliente(const db::Connection& bnc, const QString& valor, bool porcnpj);
// The clients marked for the web (web) that are not "INATIVO", a client
// without ATIVO left out too. Throws db::DbError.
std::vector<Cliente> clientesdaweb(const db::Connection& bnc);

// --- Products, parts and materials (MATERIAIS) -------------------------------------

// Amounts the register may leave empty keep "none" apart, as do the three
// tax columns whose emptiness the note form reads.
struct Produto {
  QString codigo;        // CODIGO DO PRODUTO
  QString produto;       // PRODUTO E PECAS, the description
  QString codigofiscal;  // CODIGO FISCAL
  QString ncm;           // EMPENHO
  double pendencia = 0;
  double pedidos = 0;
  double peso = 0;  // PESO UNITARIO
  QString unidade;  // UNIDADE MEDIDA
  QDate datacadastro;
  QDate dataatualizacao;
  double quantidade = 0;  // the stock
  bool semestoque = false;  // QUANTIDADE is empty: no stock was ever kept
  double maxima = 0, minima = 0, acumulo = 0;
  std::optional<db::Money> unitario;    // VALOR UNITARIO, the sale price
  std::optional<db::Money> financeiro;  // VALOR FINANCEIRO
  std::optional<db::Money> reposicao;   // VALOR REPOSICAO
  double lucro = 0;                     // LUCRO %
  std::optional<db::Money> minimo;      // MINIMO SUGERIDO
  std::optional<db::Money> custo;       // VALORCUSTO
  double icmsst = 0;                    // VALOR EM DOLAR: the ICMS substitution percentage
  double icms = 0;                      // ALICOTA ICMS
  std::optional<double> tributavel;     // TRIBUTAVEL EM: the taxable percentage
  QString ingles;                       // DESCRICAO INGLES
  QString nivel;                        // the product group, the code's first two characters
  bool transferido = false;
  bool pagacomissao = false;            // PAGAR COMISSAO
  bool podedesconto = false;            // PODE DAR DESCONTO
  std::optional<double> ipi;            // IPI, percent
  QString cest;
  QString cc;     // cost centre of the automatic write-offs
  QString serie;  // numero serie
  QString gtin;
  bool web = false;
  std::optional<bool> substituicao;  // TRIBUTAVEL EM1: subject to ICMS substitution
  bool baixar = false;               // written off automatically
};

std::optional<Produto> leproduto(const db::Connection& bnc, const QString& codigo);
Produto leproduto(const db::RecordSet& rs);
// Opens rs on the product of that code, all columns (at its end when there
// is none), for the forms that keep the row in a shared record set.
void abreproduto(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo);

// --- Services (SERVICOS) -------------------------------------------------------------

// VALOR 1 to VALOR 6 are the prices of the six service kinds (inspection,
// recharge, test, painting, stripping, the sixth kind), VALOR 7 the price
// of a new unit.
struct Servico {
  QString codigo;
  QString discriminacao;  // the description
  double capacidade = 0;
  QString unidade;
  QString tipo;
  std::array<std::optional<db::Money>, 7> valor{};  // VALOR 1 to VALOR 7
  bool marcar = false;
  QString relacionado;  // the product the service sells with it
  bool pagacomissao = false;
  bool podedesconto = false;
  double lucro = 0;
  std::optional<db::Money> custo;  // VALOR DE CUSTO
  std::optional<db::Money> custoinspecao;
  std::optional<db::Money> custoteste;
  QString subtipo;  // the code's last two characters
  double periodoinspecao = 0;  // PERIODO DA INSP, months
  double periodoteste = 0;     // PERIODO DO TESTE, months
  QString ingles;              // DESCRICAO INGLES
  double validadecarga = 0;
  bool web = false;
  QString ncm;
  std::optional<db::Money> custotroca;  // Custo troca
};

std::optional<Servico> leservico(const db::Connection& bnc, const QString& codigo);
Servico leservico(const db::RecordSet& rs);
// Opens rs on the service of that code, all columns (at its end when
// there is none), for the forms that keep the row in a shared record set.
void abreservico(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo);

// --- Extra services (SERVICO EXTRA) ----------------------------------------------------

struct ServicoExtra {
  QString codigo;   // begins with "6"
  QString servico;  // the description
  std::array<std::optional<db::Money>, 3> valor{};  // VALOR 1 to VALOR 3
  bool pagacomissao = false;
  bool podedesconto = false;
  double lucro = 0;
  std::optional<db::Money> custo;
  QString ingles;
  QString ncm;
  bool web = false;
};

std::optional<ServicoExtra> leservicoextra(const db::Connection& bnc, const QString& codigo);
ServicoExtra leservicoextra(const db::RecordSet& rs);
// Opens rs on the extra service of that code, all columns (at its end when
// there is none), for the register's own boxes.
void abreservicoextra(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo);

// --- Carriers (TRANSPORTADOR) ----------------------------------------------------------

struct Transportador {
  QString codigo;  // CODIGO DO TRANSPORTADOR
  QString transportador;  // the name
  QString endereco;       // ENDEREÇO
  QString bairro, estado, cidade, cep;
  QString telefone, fax;
  QString cgc;
  QString inscricaoestadual;
  QDateTime dataatualizacao;
  QString contato;
  QDateTime aniversario;
  QString frete;  // one letter
  QString observacoes;
  QString antt;
};

std::optional<Transportador> letransportador(const db::Connection& bnc, const QString& codigo);
Transportador letransportador(const db::RecordSet& rs);

// --- Columns read with their nulls kept apart ------------------------------------------

// The client's latest quotes as stored, a null ("none yet") kept apart
// from a text: the plain quotes' year and number (ULTIMOano, ULTIMO
// ORÇAMENTO) and the topic quotes' (ULTIMOanotopico, topico). Nothing
// when there is no such client.
struct UltimosOrcamentos {
  std::optional<QString> ano, numero;
  std::optional<QString> anotopico, topico;
};
std::optional<UltimosOrcamentos> leultimosorcamentos(const db::Connection& bnc, const QString& codigo);

// The measures of a service as equipment lines copy them, a null kept
// apart from 0 and "": nothing when there is no such service.
struct MedidasServico {
  QString codigo;
  std::optional<double> capacidade;
  std::optional<QString> unidade, tipo;
};
std::optional<MedidasServico> lemedidasservico(const db::Connection& bnc, const QString& codigo);

// Whether the client's orders go to the inspection portal: its
// EMPRESAVELMORA holds a value (an empty text counts). Nothing when there
// is no such client.
std::optional<bool> clientenoportal(const db::Connection& bnc, const QString& codigo);

// A product with its stock figures as stored, each nothing where the
// register left it empty: for the stock moves that tell an empty figure
// from zero.
struct ProdutoEmEstoque {
  Produto produto;
  std::optional<double> quantidade;  // QUANTIDADE
  std::optional<double> minima;      // QUANTIDADE MINIMA
  std::optional<double> acumulo;     // QUANTIDADE DE ACUMULO
};
std::optional<ProdutoEmEstoque> leprodutoemestoque(const db::Connection& bnc, const QString& codigo);
ProdutoEmEstoque leprodutoemestoque(const db::RecordSet& rs);
// What a write-off of stock reads of a product, each figure nothing where
// the register left it empty.
struct ProdutoDaBaixa {
  QString codigo;                      // CODIGO DO PRODUTO
  bool baixar = false;                 // baixar
  QString cc;                          // cc, the cost centre
  std::optional<db::Money> reposicao;  // VALOR REPOSICAO
  std::optional<db::Money> custo;      // VALORCUSTO
  std::optional<double> acumulo;       // QUANTIDADE DE ACUMULO
};
// The products of those codes, a block of codes per statement, by the code
// case-folded (codes compare without regard to case); a code without a row
// is left out.
QHash<QString, ProdutoDaBaixa> leprodutosdabaixa(const db::Connection& bnc, const QStringList& codigos);

// The service's inspection period (PERIODO DA INSP), nothing when there is
// no such service or the register left it empty.
std::optional<double> periododeinspecao(const db::Connection& bnc, const QString& codigo);

}  // namespace registers
