/*
 * Reads rows of clients, products, services, extra services and carriers into plain structs, and
 * answers small questions about them with queries of their own. A row is wrapped in Linha, which
 * finds columns by name, and one reader per struct copies them over; the overloads that take a
 * code run a query and pass its row to that same reader. Nulls are kept apart from zero or empty
 * text where the struct's member is an optional. Readers of many codes ask in blocks and return a
 * hash keyed by the case-folded code.
 */
#include "registers/register_values.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace registers {
namespace {

// The current row's columns by name; a column the table lacks (a copy of
// fewer columns) reads as null.
class Linha {
 public:
  // Holds a pointer, not a copy: the record set must outlive this object, and moving it to another
  // row changes what is read here.
  explicit Linha(const db::RecordSet& rs) : rs_(&rs) {}
  // A row of values by lower-case column name.
  Linha(const QHash<QString, int>& colunas, const QVariant* valores) : colunas_(&colunas), valores_(valores) {}
  // The one place where the two sources of a row differ; the typed readers below go through it and
  // work the same for both. Names are compared in lower case, so "cidade" and "CIDADE" find the
  // same column.
  QVariant valor(const char* nome) const {
    if (!rs_) {
      // The hash must have been built with lower-case keys. The index it gives counts from the
      // first value of the row that valores_ points at.
      const auto c = colunas_->constFind(minuscula(nome));
      return c == colunas_->cend() ? QVariant() : valores_[*c];
    }
    // A negative index means the result has no such column, and a null stands in for it instead of
    // an error.
    const int i = rs_->fieldIndex(minuscula(nome));
    return i < 0 ? QVariant() : rs_->value(i);
  }
  // This reader and the five after it leave the treatment of null to the db conversions. Where the
  // caller must tell null from zero or false, the talvez readers are the ones to use.
  QString texto(const char* nome) const { return db::toText(valor(nome)); }
  double numero(const char* nome) const { return db::toDouble(valor(nome)); }
  bool marca(const char* nome) const { return db::toFlag(valor(nome)); }
  QDate data(const char* nome) const { return db::toDate(valor(nome)); }
  QDateTime momento(const char* nome) const { return db::toDateTime(valor(nome)); }
  db::Money dinheiro(const char* nome) const { return db::toMoney(valor(nome)); }
  // A price that was never filled in comes back without a value, whereas a stored price of 0 comes
  // back as 0.
  std::optional<db::Money> talvezdinheiro(const char* nome) const {
    const QVariant v = valor(nome);
    if (db::isNull(v)) return std::nullopt;
    return db::toMoney(v);
  }
  std::optional<double> talveznumero(const char* nome) const {
    const QVariant v = valor(nome);
    if (db::isNull(v)) return std::nullopt;
    return db::toDouble(v);
  }
  std::optional<bool> talvezmarca(const char* nome) const {
    const QVariant v = valor(nome);
    if (db::isNull(v)) return std::nullopt;
    return db::toFlag(v);
  }

 private:
  // The name as the record set keys its columns, made once for each of the
  // readers' names (each a literal of its own).
  static const QString& minuscula(const char* nome) {
    // The key is the address of the name, not its characters, which spares hashing the text for
    // each column of each row. That holds for literals, whose address and content never change; a
    // name built in a reused buffer would get the lower-case form of an earlier one. Being
    // thread_local, the cache needs no lock.
    thread_local QHash<const char*, QString> feitos;
    auto i = feitos.constFind(nome);
    // Read as UTF-8 before lowering, so that accented letters such as the Ç of ENDEREÇO are
    // lowered as well. The returned reference should be used at once, because a later insertion
    // may move the entries.
    if (i == feitos.cend()) i = feitos.insert(nome, QString::fromUtf8(nome).toLower());
    return *i;
  }

  // Either this pointer is set, or the two below are; valor tells the cases apart by this one.
  // None of the three is owned.
  const db::RecordSet* rs_ = nullptr;
  const QHash<QString, int>* colunas_ = nullptr;
  const QVariant* valores_ = nullptr;
};

// The row the statement reads for the code, nothing when it reads none.
template <typename T>
std::optional<T> leporcodigo(const db::Connection& bnc, const QString& sql, const QString& codigo, T (*le)(const db::RecordSet&)) {
  // The parameter le is a plain function pointer taking a record set, and since the callers name
  // T, that type picks the right overload when they pass something like &lecliente. The statement
  // must have exactly one placeholder, for the code.
  const db::RecordSet rs = bnc.query(sql, {codigo});
  if (rs.count() == 0) return std::nullopt;
  // The reader takes the row the fresh result stands on; with several rows the others are ignored.
  return le(rs);
}

}  // namespace

// --- Clients ---------------------------------------------------------------------------

namespace {

// Shared by both ways of reading a client, so a column added here reaches the record set and the
// row of values alike. The names must match the table's spelling, accents included, since a name
// that matches no column reads silently as null.
Cliente clientedalinha(const Linha& l) {
  Cliente c;
  c.codigo = l.texto("CODIGO DO CLIENTE");
  c.cliente = l.texto("CLIENTE");
  c.ativo = l.texto("ATIVO");
  c.codigoantigo = l.texto("CODIGO ANTIGO");
  c.responsavel = l.texto("RESPONSAVEL");
  c.endereco = l.texto("ENDEREÇO");
  c.bairro = l.texto("BAIRRO");
  c.estado = l.texto("ESTADO");
  c.cidade = l.texto("cidade");
  c.cep = l.texto("CEP");
  c.ddd1 = l.texto("DDD 1");
  c.telefone1 = l.texto("TELEFONE 1");
  c.ramal = l.texto("RAMAL");
  c.ddd2 = l.texto("DDD 2");
  c.telefone2 = l.texto("TELEFONE 2");
  c.dddfax = l.texto("DDD FAX");
  c.fax = l.texto("FAX");
  c.fonte = l.texto("FONTE");
  c.aniversario = l.texto("ANIVERSARIO RESPONSAVEL");
  c.cgc = l.texto("CGC");
  c.inscricaoestadual = l.texto("INCESTAT");
  c.dataatualizacao = l.data("DATA ATUALIZACÃO");
  c.mesorcamento = l.texto("MES ORCAMENTO");
  c.vendedor = l.texto("vendedor");
  // The three payment terms keep the order of their columns, the unnumbered one first.
  c.prazos = {l.numero("PRAZO DE PAGAMENTO"), l.numero("PRAZO DE PAGAMENTO 1"), l.numero("PRAZO DE PAGAMENTO 2")};
  c.desconto = l.numero("desconto");
  c.descontoanotado = l.marca("DESCONTO ANOTADO");
  c.ramo = l.texto("RAMO ATIVIDADE");
  c.obs = l.texto("obs");
  c.ultimoano = l.texto("ULTIMOano");
  c.ultimoorcamento = l.texto("ULTIMO ORÇAMENTO");
  c.posto = l.marca("posto");
  c.usuarioportal = l.texto("USUARIOVELMORA");
  c.empresaportal = l.texto("EMPRESAVELMORA");
  c.web = l.marca("web");
  c.restrito = l.marca("VELMORArestrito");
  c.codigomunicipio = l.texto("codigo municipio");
  c.numero = l.texto("numero");
  c.email = l.texto("ENDEREÇO E MAIL");
  c.enderecocobranca = l.texto("ENDERECO DE COBRANÇA");
  c.bairrocobranca = l.texto("BAIRRO DE COBRANCA");
  c.cidadecobranca = l.texto("CIDADE DE COBRANCA");
  c.estadocobranca = l.texto("ESTADO DE COBRANCA");
  c.cepcobranca = l.texto("CEP DE COBRANÇA");
  c.guiacobranca = l.texto("PAGINA DO GUIA DE COBRANÇA");
  c.enderecoentrega = l.texto("ENDERECO DE ENTREGA");
  c.bairroentrega = l.texto("BAIRRO DE ENTREGA");
  c.cidadeentrega = l.texto("CIDADE DE ENTREGA");
  c.estadoentrega = l.texto("ESTADO DE ENTREGA");
  c.cepentrega = l.texto("CEP DE ENTREGA");
  c.guiaentrega = l.texto("PAGINA DO GUIA DE ENTREGA");
  c.guiaendereco = l.texto("PAGINA DO GUIA DO ENDERECO");
  c.contrato = l.texto("CONTRATO");
  c.complemento = l.texto("complemento");
  c.cnpjfaturamento = l.texto("cnpj fat");
  c.inscricaomunicipal = l.texto("Insc Municipal");
  c.suframa = l.texto("suframa");
  c.pais = l.texto("pais");
  c.naturezajuridica = l.texto("descricao nat juridica");
  c.cnae = l.texto("Descricao Cnae");
  c.nomefantasia = l.texto("nome Fantasia");
  c.dataabertura = l.data("Data Abertura");
  c.tipoempresa = l.texto("TIPO EMPRESA");
  c.datapesquisa = l.data("Data pesquisa");
  c.situacaocadastral = l.texto("situacao cadastral");
  c.reteriss = l.marca("Reteriss");
  c.perdido = l.marca("PERDIDO");
  // The flag comes from the column tipo, which enderecosdosclientes reads as an integer instead.
  c.pessoafisica = l.marca("tipo");
  c.topico = l.texto("topico");
  c.ultimoanotopico = l.texto("ULTIMOanotopico");
  // Read without an optional, so a client with no limit stored cannot be told here from one whose
  // limit is zero.
  c.limite = l.dinheiro("limite");
  c.classificacao = l.texto("classificacao");
  c.situacao = l.texto("situacao");
  c.vendor = l.marca("vendor");
  return c;
}

}  // namespace

Cliente lecliente(const db::RecordSet& rs) { return clientedalinha(Linha(rs)); }

// For callers that hold many rows as a flat array: valores points at the first value of the wanted
// row, and the column hash can be made once and passed for each row. Both must stay alive during
// the call.
Cliente lecliente(const QHash<QString, int>& colunas, const QVariant* valores) {
  return clientedalinha(Linha(colunas, valores));
}

// The outcome without a value means that no client has the code; a client with empty columns still
// gives a filled struct.
std::optional<Cliente> lecliente(const db::Connection& bnc, const QString& codigo) {
  return leporcodigo<Cliente>(bnc, QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), codigo,
                              &lecliente);
}

// Searches by CGC or by name and settles duplicates by the lowest code. The text put in for %1 is
// one of two fixed column names, while the value searched for is bound as a parameter.
QString primeirocliente(const db::Connection& bnc, const QString& valor, bool porcnpj) {
  const db::RecordSet r =
      bnc.query(QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] WHERE %1 = ? ORDER BY [CODIGO DO CLIENTE] LIMIT 1")
                    .arg(porcnpj ? QStringLiteral("CGC") : QStringLiteral("CLIENTE")),
                {valor});
  return r.count() == 0 ? QString() : r[0].text();
}

// Loads whole client rows, so the result grows with the number of web clients. A client whose
// ATIVO is null is left out, not taken as active.
std::vector<Cliente> clientesdaweb(const db::Connection& bnc) {
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE web = TRUE AND ATIVO IS NOT NULL AND ATIVO <> ?"),
      {QStringLiteral("INATIVO")});
  std::vector<Cliente> l;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l.push_back(lecliente(rs));
  return l;
}

// Keeps a missing client apart from a client whose name is blank, which an empty string alone
// could not do.
std::optional<QString> nomedocliente(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT CLIENTE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].text();
}

// Selects a constant and stops at one row, as just the presence of the code matters.
bool clienteexiste(const db::Connection& bnc, const QString& codigo) {
  return bnc.query(QStringLiteral("SELECT 1 FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"), {codigo}).count() > 0;
}

QHash<QString, QString> nomesdosclientes(const db::Connection& c, const QStringList& codigos) {
  // Limits the placeholders in one statement: 1200 codes make three queries, of 500, 500 and 200.
  // An empty list makes none, which also avoids an IN with nothing in it.
  constexpr qsizetype PorConsulta = 500;
  QHash<QString, QString> nomes;
  for (qsizetype de = 0; de < codigos.size(); de += PorConsulta) {
    const QStringList bloco = codigos.mid(de, PorConsulta);
    // The table is qualified with mestre1, so the lookup does not depend on which catalog the
    // given connection stands on.
    const db::Rows r = c.database().select(c.catalog(),
                                           QStringLiteral("SELECT [CODIGO DO CLIENTE], CLIENTE FROM mestre1.[CADASTRO DE CLIENTES] "
                                                          "WHERE [CODIGO DO CLIENTE] IN (%1)")
                                               .arg(db::placeholders(bloco.size())),
                                           db::Params(bloco.cbegin(), bloco.cend()));
    // The values come as one flat list, two per row: row 3 has its code at index 6 and its name at
    // index 7. Codes are case-folded for the key, so the caller must fold a code before looking it
    // up. Codes not found have no entry.
    for (int i = 0; i < r.rowCount; ++i)
      nomes.insert(db::toText(r.values[size_t(i) * 2]).toCaseFolded(), db::toText(r.values[size_t(i) * 2 + 1]));
  }
  return nomes;
}

// Works like nomesdosclientes, in smaller blocks and with the address columns, but reads from the
// connection's own catalog. A null column stays without a value, so the caller can tell it from an
// empty one.
QHash<QString, EnderecoCliente> enderecosdosclientes(const db::Connection& bnc, const QStringList& codigos) {
  constexpr qsizetype PorConsulta = 200;
  const auto texto = [](const QVariant& v) -> std::optional<QString> {
    if (db::isNull(v)) return std::nullopt;
    return db::toText(v);
  };
  QHash<QString, EnderecoCliente> enderecos;
  for (qsizetype de = 0; de < codigos.size(); de += PorConsulta) {
    const QStringList bloco = codigos.mid(de, PorConsulta);
    const db::RecordSet rs =
        bnc.query(QStringLiteral("SELECT [CODIGO DO CLIENTE], tipo, CGC, CLIENTE, [ENDEREÇO], CEP, BAIRRO, CIDADE, ESTADO "
                                 "FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] IN (%1)")
                      .arg(db::placeholders(bloco.size())),
                  db::Params(bloco.cbegin(), bloco.cend()));
    for (qsizetype k = 0; k < rs.count(); ++k) {
      // Folded for the same reason as in nomesdosclientes: the codes asked for and those stored
      // may differ in case.
      const QString codigo = db::toText(rs.valueAt(k, 0)).toCaseFolded();
      // The first row found for a folded code stays, even when the code is repeated in a later
      // block.
      if (enderecos.contains(codigo)) continue;
      EnderecoCliente e;
      // The columns from here on are taken by position, so their numbers must follow the order of
      // the SELECT above.
      if (!db::isNull(rs.valueAt(k, 1))) e.tipo = db::toInteger(rs.valueAt(k, 1));
      e.cgc = texto(rs.valueAt(k, 2));
      e.nome = texto(rs.valueAt(k, 3));
      e.endereco = texto(rs.valueAt(k, 4));
      e.cep = texto(rs.valueAt(k, 5));
      e.bairro = texto(rs.valueAt(k, 6));
      e.cidade = texto(rs.valueAt(k, 7));
      e.estado = texto(rs.valueAt(k, 8));
      enderecos.insert(codigo, e);
    }
  }
  return enderecos;
}

namespace {

// The first column of the rows, trimmed or as stored; blank ones left out.
QStringList naobrancos(const db::RecordSet& rs, bool apara) {
  // Keeps the order of the query and skips what is null, empty or made of blanks, which the IS NOT
  // NULL of the statements does not catch alone.
  QStringList r;
  for (int i = 0; i < rs.count(); ++i) {
    const QString guardada = rs.valueAt(i, 0).toString();
    if (guardada.trimmed().isEmpty()) continue;
    // With apara, " Centro " is given as "Centro"; without it the text keeps its blanks and still
    // equals the stored value.
    r << (apara ? guardada.trimmed() : guardada);
  }
  return r;
}

}  // namespace

QStringList cidadesdosclientes(const db::Connection& bnc) {
  // Cities are returned as stored, because a chosen one is compared with the column again in
  // bairrosdacidade, where a trimmed text might not match.
  return naobrancos(bnc.query(QStringLiteral("SELECT CIDADE FROM [CADASTRO DE CLIENTES] WHERE CIDADE IS NOT NULL "
                                             "GROUP BY CIDADE ORDER BY CIDADE")),
                    false);
}

QStringList bairrosdacidade(const db::Connection& bnc, const QString& cidade) {
  return naobrancos(bnc.query(QStringLiteral("SELECT BAIRRO FROM [CADASTRO DE CLIENTES] WHERE BAIRRO IS NOT NULL AND "
                                             "CIDADE = ? GROUP BY BAIRRO ORDER BY BAIRRO"),
                              {cidade}),
                    true);
}

bool vendedortemclientes(const db::Connection& bnc, const QString& vendedor) {
  // One matching row is enough for the answer, so the query stops there.
  return bnc.query(QStringLiteral("SELECT vendedor FROM [CADASTRO DE CLIENTES] WHERE vendedor = ? LIMIT 1"), {vendedor}).count() > 0;
}

// --- Products --------------------------------------------------------------------------

Produto leproduto(const db::RecordSet& rs) {
  // Wraps the current row and does not move the record set, so this can be called inside a loop
  // over many products.
  const Linha l(rs);
  Produto p;
  p.codigo = l.texto("CODIGO DO PRODUTO");
  p.produto = l.texto("PRODUTO E PECAS");
  p.codigofiscal = l.texto("CODIGO FISCAL");
  p.ncm = l.texto("EMPENHO");
  p.pendencia = l.numero("PENDENCIA");
  p.pedidos = l.numero("PEDIDOS");
  p.peso = l.numero("PESO UNITARIO");
  p.unidade = l.texto("UNIDADE MEDIDA");
  p.datacadastro = l.data("DATA CADASTRO");
  p.dataatualizacao = l.data("DATA ATUALIZACAO");
  p.quantidade = l.numero("QUANTIDADE");
  // Kept beside the number because QUANTIDADE goes through a reader that does not report null;
  // this flag is what tells a product with no stock figure from one with a stock of zero.
  p.semestoque = db::isNull(l.valor("QUANTIDADE"));
  p.maxima = l.numero("QUANTIDADE MAXIMA");
  p.minima = l.numero("QUANTIDADE MINIMA");
  p.acumulo = l.numero("QUANTIDADE DE ACUMULO");
  // Prices are optional amounts, so that a product without a price is not mistaken for one that
  // costs nothing.
  p.unitario = l.talvezdinheiro("VALOR UNITARIO");
  p.financeiro = l.talvezdinheiro("VALOR FINANCEIRO");
  p.reposicao = l.talvezdinheiro("VALOR REPOSICAO");
  p.lucro = l.numero("LUCRO %");
  p.minimo = l.talvezdinheiro("MINIMO SUGERIDO");
  p.custo = l.talvezdinheiro("VALORCUSTO");
  p.icmsst = l.numero("VALOR EM DOLAR");
  p.icms = l.numero("ALICOTA ICMS");
  p.tributavel = l.talveznumero("TRIBUTAVEL EM");
  p.ingles = l.texto("DESCRICAO INGLES");
  p.nivel = l.texto("NIVEL");
  p.transferido = l.marca("TRANSFERIDO");
  p.pagacomissao = l.marca("PAGAR COMISSAO");
  p.podedesconto = l.marca("PODE DAR DESCONTO");
  p.ipi = l.talveznumero("IPI");
  p.cest = l.texto("CEST");
  p.cc = l.texto("cc");
  p.serie = l.texto("numero serie");
  p.gtin = l.texto("gtin");
  p.web = l.marca("WEB");
  // Unlike the other flags of the product, this one keeps null apart from false.
  p.substituicao = l.talvezmarca("TRIBUTAVEL EM1");
  p.baixar = l.marca("baixar");
  return p;
}

std::optional<Produto> leproduto(const db::Connection& bnc, const QString& codigo) {
  // The explicit template argument lets the compiler choose, among the overloads of leproduto, the
  // one that takes a record set.
  return leporcodigo<Produto>(bnc, QStringLiteral("SELECT * FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), codigo, &leproduto);
}

// Leaves the record set open on the product for the caller to go on using, where leproduto copies
// the values and lets the result go. With an unknown code it ends up open and without rows.
void abreproduto(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo) {
  // Closed first, so the same record set can be used for one code after another.
  if (rs.isOpen()) rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo});
}

// --- Services --------------------------------------------------------------------------

Servico leservico(const db::RecordSet& rs) {
  // Follows the pattern of leproduto: flags and measures as plain values, amounts as optionals.
  const Linha l(rs);
  Servico s;
  s.codigo = l.texto("CODIGO");
  s.discriminacao = l.texto("DISCRIMINACAO");
  s.capacidade = l.numero("CAPACIDADE");
  s.unidade = l.texto("UNIDADE");
  s.tipo = l.texto("TIPO");
  // The position in this list is the position in s.valor, so it must have at least as many names
  // as the member has elements; the loop below is bounded by the member, not by the list. Static,
  // so the addresses Linha caches by are the same on each call.
  static const char* const valores[] = {"VALOR 1", "VALOR 2", "VALOR 3", "VALOR 4", "VALOR 5", "VALOR 6", "VALOR 7"};
  for (size_t i = 0; i < s.valor.size(); ++i) s.valor[i] = l.talvezdinheiro(valores[i]);
  s.marcar = l.marca("MARCAR");
  s.relacionado = l.texto("RELACIONADO");
  s.pagacomissao = l.marca("PAGAR COMISSAO");
  s.podedesconto = l.marca("PODE DAR DESCONTO");
  s.lucro = l.numero("LUCRO");
  s.custo = l.talvezdinheiro("VALOR DE CUSTO");
  s.custoinspecao = l.talvezdinheiro("CUSTO INSPECAO");
  s.custoteste = l.talvezdinheiro("CUSTO TESTE");
  s.subtipo = l.texto("SUBTIPO");
  s.periodoinspecao = l.numero("PERIODO DA INSP");
  s.periodoteste = l.numero("PERIODO DO TESTE");
  s.ingles = l.texto("DESCRICAO INGLES");
  s.validadecarga = l.numero("validade carga");
  s.web = l.marca("WEB");
  s.ncm = l.texto("ncm");
  s.custotroca = l.talvezdinheiro("Custo troca");
  return s;
}

std::optional<Servico> leservico(const db::Connection& bnc, const QString& codigo) {
  return leporcodigo<Servico>(bnc, QStringLiteral("SELECT * FROM SERVICOS WHERE CODIGO = ?"), codigo, &leservico);
}

// The counterpart of abreproduto for services, with the same reuse of an open record set.
void abreservico(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo) {
  if (rs.isOpen()) rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM SERVICOS WHERE CODIGO = ?"), {codigo});
}

// --- Extra services --------------------------------------------------------------------

ServicoExtra leservicoextra(const db::RecordSet& rs) {
  const Linha l(rs);
  ServicoExtra e;
  e.codigo = l.texto("CODIGO");
  e.servico = l.texto("SERVICO");
  // Three price columns here, against the seven of an ordinary service, each without a value when
  // its column is null.
  e.valor = {l.talvezdinheiro("VALOR 1"), l.talvezdinheiro("VALOR 2"), l.talvezdinheiro("VALOR 3")};
  e.pagacomissao = l.marca("PAGAR COMISSAO");
  e.podedesconto = l.marca("PODE DAR DESCONTO");
  e.lucro = l.numero("LUCRO");
  // The cost column is named CUSTO in this table and VALOR DE CUSTO in SERVICOS, so the two
  // readers cannot share their lines.
  e.custo = l.talvezdinheiro("CUSTO");
  e.ingles = l.texto("DESCRICAO INGLES");
  e.ncm = l.texto("ncm");
  e.web = l.marca("web");
  return e;
}

std::optional<ServicoExtra> leservicoextra(const db::Connection& bnc, const QString& codigo) {
  return leporcodigo<ServicoExtra>(bnc, QStringLiteral("SELECT * FROM [SERVICO EXTRA] WHERE CODIGO = ?"), codigo, &leservicoextra);
}

void abreservicoextra(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo) {
  // An open record set is let go before the new code is searched, as in the other two functions of
  // this kind.
  if (rs.isOpen()) rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM [SERVICO EXTRA] WHERE CODIGO = ?"), {codigo});
}

// --- Carriers --------------------------------------------------------------------------

Transportador letransportador(const db::RecordSet& rs) {
  const Linha l(rs);
  Transportador t;
  t.codigo = l.texto("CODIGO DO TRANSPORTADOR");
  t.transportador = l.texto("TRANSPORTADOR");
  t.endereco = l.texto("ENDEREÇO");
  t.bairro = l.texto("BAIRRO");
  t.estado = l.texto("ESTADO");
  t.cidade = l.texto("CIDADE");
  t.cep = l.texto("CEP");
  t.telefone = l.texto("TELEFONE");
  t.fax = l.texto("FAX");
  t.cgc = l.texto("CGC");
  t.inscricaoestadual = l.texto("INSC ESTADUAL");
  // Read with its time of day, and so is the anniversary below, while the dates of clients and
  // products are read as days alone.
  t.dataatualizacao = l.momento("DATA ATUALIZACAO");
  t.contato = l.texto("CONTATO");
  t.aniversario = l.momento("DATA ANIVERSARIO");
  t.frete = l.texto("FRETE");
  t.observacoes = l.texto("OBSERVACOES");
  t.antt = l.texto("ANTT");
  return t;
}

std::optional<Transportador> letransportador(const db::Connection& bnc, const QString& codigo) {
  // Gives no value for an unknown carrier, as the other readers by code do for theirs.
  return leporcodigo<Transportador>(
      bnc, QStringLiteral("SELECT * FROM TRANSPORTADOR WHERE [CODIGO DO TRANSPORTADOR] = ?"), codigo, &letransportador);
}

// --- Columns read with their nulls kept apart ------------------------------------------

namespace {

// The text counterpart of the talvez readers of Linha: null gives no value, an empty stored text
// gives an empty string.
std::optional<QString> talveztexto(const Linha& l, const char* nome) {
  const QVariant v = l.valor(nome);
  if (db::isNull(v)) return std::nullopt;
  return db::toText(v);
}

UltimosOrcamentos leultimosorcamentos(const db::RecordSet& rs) {
  const Linha l(rs);
  // Filled by position, so the order here must follow the members of UltimosOrcamentos: the year
  // and the number of the first pair, then of the topico pair. All four are texts, so a swap would
  // compile without complaint.
  return {talveztexto(l, "ULTIMOano"), talveztexto(l, "ULTIMO ORÇAMENTO"), talveztexto(l, "ULTIMOanotopico"),
          talveztexto(l, "topico")};
}

MedidasServico lemedidasservico(const db::RecordSet& rs) {
  const Linha l(rs);
  // The code is a plain text because the row was found by it; the measures keep their nulls.
  return {l.texto("CODIGO"), l.talveznumero("CAPACIDADE"), talveztexto(l, "UNIDADE"), talveztexto(l, "TIPO")};
}

}  // namespace

// Absence has two levels here: no result at all when the client does not exist, and a member
// without a value when its column is null.
std::optional<UltimosOrcamentos> leultimosorcamentos(const db::Connection& bnc, const QString& codigo) {
  return leporcodigo<UltimosOrcamentos>(bnc, QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
                                        codigo, &leultimosorcamentos);
}

// Reads the same row as leservico, for callers that must know whether a measure was filled in,
// which the plain numbers and texts of Servico do not tell.
std::optional<MedidasServico> lemedidasservico(const db::Connection& bnc, const QString& codigo) {
  return leporcodigo<MedidasServico>(bnc, QStringLiteral("SELECT * FROM SERVICOS WHERE CODIGO = ?"), codigo, &lemedidasservico);
}

// Three answers: no value for an unknown client, false when the portal column is null, true when
// it holds something. An empty text is not null and so counts as true.
std::optional<bool> clientenoportal(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT EMPRESAVELMORA FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  return !rs[0].isNull();
}

ProdutoEmEstoque leprodutoemestoque(const db::RecordSet& rs) {
  const Linha l(rs);
  // The three quantities are read again beside the whole product because Produto holds them as
  // plain numbers, where null is lost. One row serves both readings, so they agree with each
  // other.
  return {leproduto(rs), l.talveznumero("QUANTIDADE"), l.talveznumero("QUANTIDADE MINIMA"),
          l.talveznumero("QUANTIDADE DE ACUMULO")};
}

std::optional<ProdutoEmEstoque> leprodutoemestoque(const db::Connection& bnc, const QString& codigo) {
  return leporcodigo<ProdutoEmEstoque>(bnc, QStringLiteral("SELECT * FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), codigo,
                                       &leprodutoemestoque);
}

// Fetches in a few queries what the write-off of a list of products needs, instead of one query
// per product. Codes without a product have no entry, so the caller must be ready for a missing
// key.
QHash<QString, ProdutoDaBaixa> leprodutosdabaixa(const db::Connection& bnc, const QStringList& codigos) {
  constexpr qsizetype PorBloco = 100;
  QHash<QString, ProdutoDaBaixa> produtos;
  for (qsizetype i = 0; i < codigos.size(); i += PorBloco) {
    // The last block takes what remains: 250 codes are asked in blocks of 100, 100 and 50.
    const QStringList bloco = codigos.mid(i, PorBloco);
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT [CODIGO DO PRODUTO], baixar, cc, [VALOR REPOSICAO], VALORCUSTO, "
                                                "[QUANTIDADE DE ACUMULO] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] IN (%1)")
                                     .arg(db::placeholders(bloco.size())),
                                 db::Params(bloco.cbegin(), bloco.cend()));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const Linha l(rs);
      // Filled by position: the order follows the members of ProdutoDaBaixa, and the two amounts
      // next to each other, VALOR REPOSICAO and VALORCUSTO, could be swapped without a compile
      // error.
      ProdutoDaBaixa p{l.texto("CODIGO DO PRODUTO"),     l.marca("baixar"),
                       l.texto("cc"),                    l.talvezdinheiro("VALOR REPOSICAO"),
                       l.talvezdinheiro("VALORCUSTO"),   l.talveznumero("QUANTIDADE DE ACUMULO")};
      // The key is made before p is moved into the hash, since its code may no longer be there
      // afterwards. Lookups must fold the code in the same way.
      const QString chave = p.codigo.toCaseFolded();
      // The first row for a folded code is kept, so asking for the same code in two blocks changes
      // nothing.
      if (!produtos.contains(chave)) produtos.insert(chave, std::move(p));
    }
  }
  return produtos;
}

std::optional<double> periododeinspecao(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT [PERIODO DA INSP] FROM SERVICOS WHERE CODIGO = ? LIMIT 1"), {codigo});
  // An unknown service and a service without a period give the same answer, so this cannot be used
  // to test whether the service exists. A stored 0 is returned as 0.
  if (rs.count() == 0 || rs[0].isNull()) return std::nullopt;
  return rs[0].toDouble();
}

}  // namespace registers
