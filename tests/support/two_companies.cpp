/*
 * Fills the shared connection set with the business data of two companies whose notes carry the
 * same number and kinds, so that the company's CNPJ is what tells their rows apart. The
 * constructor only describes the companies in memory; instala creates the tables and saves them,
 * and modomargem, pedidosderota and retem are further steps on top of it. Most rows go through the
 * program's own record code, which works with the issuing company and settings held in shared
 * state. For that reason emmaos puts a company in hand before its rows are written, and the steps
 * that switch companies end with company a.
 */
#include "support/two_companies.h"

#include <QDateTime>
#include <map>
#include <stdexcept>

#include "common/issuing_company.h"
#include "common/system_settings.h"
#include "finance/cash_registers_record.h"
#include "fiscal/final_items_record.h"
#include "fiscal/note_header_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_receivables_record.h"
#include "platform/db/connection.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/product_record.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/vendedor_record.h"
#include "secondline/route_closing_record.h"
#include "secondline/route_order_record.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/program_tables.h"

namespace testsupport {

namespace {

using db::Money;

const db::Connection& chave(const char* nome) { return db::connections().get(QString::fromLatin1(nome)); }

// The argument is in cents: reais(3333) is 33,33.
Money reais(qint64 centavos) { return Money::fromCents(centavos); }

// A product line: its suggested minimum is its product's, one per code.
LinhaDaNota produto(const char* codigo, int quantidade, qint64 centavos) {
  // In cents. at() throws for a code that is not listed, so a new product needs its minimum here
  // before a note can use it.
  static const std::map<QString, qint64> minimos{
      {QStringLiteral("P0001"), 1000}, {QStringLiteral("P0002"), 200}, {QStringLiteral("P0003"), 2000}};
  const QString c = QString::fromLatin1(codigo);
  return {false, c, QStringLiteral("PRODUTO %1").arg(c), quantidade, reais(centavos), reais(minimos.at(c))};
}
// The last value, a zero Money, fills the suggested minimum, which instala writes for products
// only.
LinhaDaNota servico(const char* codigo, int quantidade, qint64 centavos) {
  return {true, QString::fromLatin1(codigo), QStringLiteral("SERVICO %1").arg(QString::fromLatin1(codigo)), quantidade,
          reais(centavos), Money()};
}

// An amount as a box of the note form shows it: "53,33".
QString caixa(Money m) { return QString::number(m.toDouble(), 'f', 2).replace(u'.', u','); }

// The final tables of a kind's goods and service lines, and the status
// its rows carry.
struct TabelasDasLinhas {
  // An empty name means that the kind keeps no lines of that sort; gravanota throws when it meets
  // one.
  QString produtos, servicos;
  bool status = false;
};
// Kinds 1 and 3 share a goods table, and kinds 2 and 4 a services table. As number and company are
// equal there too, status is what parts their lines. The default branch serves kind 5 and does not
// reject an unknown kind.
TabelasDasLinhas tabelasdaslinhas(int tiponota) {
  switch (tiponota) {
    case 1:
      return {QStringLiteral("MOVIMENTOS VENDAS"), QStringLiteral("MOVIMENTO VENDAS SERVICOS"), false};
    case 2:
      return {QStringLiteral("MOVIMENTOS VENDAS1"), QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), false};
    case 3:
      return {QStringLiteral("MOVIMENTOS VENDAS"), QString(), true};
    case 4:
      return {QString(), QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), true};
    default:
      return {QStringLiteral("MOVIMENTOS VENDAS NFCE"), QString(), true};
  }
}

}  // namespace

// One number for all the notes of both companies, written with the six digits that setting 54
// holds.
const QString DuasEmpresas::Numero = QStringLiteral("000777");
const QString DuasEmpresas::NumeroDoPedido = QStringLiteral("777");
const QDate DuasEmpresas::Emissao(2026, 11, 10);

// For company a's note of kind 3 this is 33,33 + 2 x 10,00 = 53,33. A note with services only
// gives zero.
Money NotaDaEmpresa::produtos() const {
  Money m;
  for (const LinhaDaNota& l : linhas)
    if (!l.servico) m += l.total();
  return m;
}
Money NotaDaEmpresa::servicos() const {
  Money m;
  for (const LinhaDaNota& l : linhas)
    if (l.servico) m += l.total();
  return m;
}

// Returns a reference into the company, valid as long as notas is left alone. A kind without a
// note throws here, whereas the sums below give zero for it.
const NotaDaEmpresa& EmpresaDoTeste::nota(int tiponota) const {
  for (const NotaDaEmpresa& n : notas)
    if (n.tiponota == tiponota) return n;
  throw std::invalid_argument("the company keeps no note of that kind");
}
// Kind 0 takes in all the notes: for company a 4,00 + 53,33 + 11,00 = 68,33.
Money EmpresaDoTeste::produtos(int tiponota) const {
  Money m;
  for (const NotaDaEmpresa& n : notas)
    if (tiponota == 0 || n.tiponota == tiponota) m += n.produtos();
  return m;
}
// Kind 0 takes in all the notes here too: for company a 30,00 + 25,00 + 60,00 = 115,00.
Money EmpresaDoTeste::servicos(int tiponota) const {
  Money m;
  for (const NotaDaEmpresa& n : notas)
    if (tiponota == 0 || n.tiponota == tiponota) m += n.servicos();
  return m;
}

// The values are positional and must keep the order of the structs' fields. A note is its kind,
// its lines and its number of instalments, so {3, {...}, 2} is kind 3 paid in two. The last group
// is the route order: post, its name, product, quantity and unit price.
DuasEmpresas::DuasEmpresas() {
  // The goods of the notes of NOTAS (series U and NF-e) are the NF-e's:
  // 53,33 for A, 50,00 for B, 103,33 in all; every other figure differs
  // too, and no line of one company is the other's.
  a = {QStringLiteral("11222333000181"),
       QStringLiteral("ALFA EXTINTORES LTDA"),
       QStringLiteral("00001"),
       QStringLiteral("00010"),
       QStringLiteral("CLIENTE DA ALFA"),
       QStringLiteral("12345678000195"),
       QStringLiteral("5"),
       {{1, {servico("S0001", 1, 3000)}, 1},
        {2, {produto("P0002", 1, 400), servico("S0001", 1, 2500)}, 1},
        {3, {produto("P0001", 1, 3333), produto("P0002", 2, 1000)}, 2},
        {4, {servico("S0001", 1, 6000)}, 1},
        {5, {produto("P0001", 1, 1100)}, 1}},
       {QStringLiteral("00031"), QStringLiteral("POSTO DA ALFA"), QStringLiteral("P0001"), 2, reais(1500)}};
  // Codes, rate and prices all differ from company a's, so a figure that mixes the two matches
  // neither. The route orders differ as well: 3 x 12,00 here against 2 x 15,00 there.
  b = {QStringLiteral("44555666000172"),
       QStringLiteral("BETA INCENDIO LTDA"),
       QStringLiteral("00002"),
       QStringLiteral("00020"),
       QStringLiteral("CLIENTE DA BETA"),
       QStringLiteral("98765432000198"),
       QStringLiteral("8"),
       {{1, {servico("S0002", 1, 4500)}, 1},
        {2, {produto("P0003", 1, 900), servico("S0002", 1, 3500)}, 1},
        {3, {produto("P0003", 1, 5000)}, 2},
        {4, {servico("S0002", 1, 8000)}, 1},
        {5, {produto("P0003", 1, 1300)}, 1}},
       {QStringLiteral("00032"), QStringLiteral("POSTO DA BETA"), QStringLiteral("P0003"), 3, reais(1200)}};
}

// Has to run before the other steps: retem changes the notes saved here, pedidosderota needs the
// CAIXAS table, and the settings modomargem turns on are set back by this method.
void DuasEmpresas::instala() {
  installProgramTables({{"mestre1", "EMPRESA"},
                        {"mestre1", "CADASTRO DE CLIENTES"},
                        {"mestre1", "VENDEDOR"},
                        {"mestre1", "MATERIAIS"},
                        {"mestre1", "SERVICOS"},
                        {"mestre1", "NOTAS"},
                        {"mestre1", "NOTAS1"},
                        {"mestre1", "NFCE"},
                        {"mestre1", "MOVIMENTOS VENDAS"},
                        {"mestre1", "MOVIMENTOS VENDAS1"},
                        {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                        {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                        {"mestre1", "MOVIMENTO VENDAS SERVICOS1"},
                        {"mestre1", "CONTAS A RECEBER"},
                        {"mestre1", "COMISSOES DE VENDA"},
                        {"mestre", "COMISSOES DE VENDA"},
                        {"mestre1", "CAIXAS"},
                        {"mestre", "BANCOS"},
                        {"mestre", "CARTEIRAS"},
                        {"mestre1", "MOVIMENTO ESTOQUE"},
                        {"mestre3", "ORDEM"},
                        {"mestre5", "selos"}});
  // Maximum discount 10 in steps of 0.5, one commission entry per note
  // unless asked, and six digits to the note number.
  common::SystemSettings& cfg = common::configuracoes();
  // Pairs of index and value; a setting that is not listed keeps what the program's state already
  // holds. Setting 16 is switched again by gravanota around each note's commission.
  for (const auto& [i, v] : std::initializer_list<std::pair<int, QVariant>>{
           {6, 10.0}, {7, 0.5}, {8, 10.0}, {9, 0.5}, {16, false}, {17, 0.0}, {18, 0.0}, {24, false}, {54, 6.0}})
    cfg.configuracao[size_t(i)] = v;

  // The registers of both companies come first, so that the clients, salesmen, products and
  // services are there before the first note is saved.
  for (const EmpresaDoTeste* e : {&a, &b}) {
    chave("BNC").execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES (?, ?)"), {e->nome, e->cnpj});
    umcliente(e->cliente, e->nomecliente, [e](registers::FichaCliente& c) {
      c.cnpj = e->cnpjcliente;
      c.endereco = QStringLiteral("RUA %1, 10").arg(e->cliente);
      c.bairro = QStringLiteral("CENTRO");
      c.cidade = QStringLiteral("SANTOS");
      c.estado = QStringLiteral("SP");
      c.cep = QStringLiteral("11010-000");
    });
    umvendedor(e->vendedor, QStringLiteral("VENDEDOR %1").arg(e->vendedor), [e](sales::FichaVendedor& v) {
      // One rate serves goods and services alike: 5 for company a, 8 for company b.
      v.comissaovendas = v.comissaoservicos = e->taxa;
    });
    // A code that stands in several notes comes by more than once, as P0001 does in kinds 3 and 5.
    // Its description and minimum depend on the code alone, so each pass hands over the same
    // values.
    for (const NotaDaEmpresa& n : e->notas)
      for (const LinhaDaNota& l : n.linhas) {
        if (l.servico)
          umservico(l.codigo, l.descricao);
        else
          umproduto(l.codigo, l.descricao, [&l](registers::FichaProduto& p) { p.minimo = caixa(l.minimo); });
      }
  }
  for (const EmpresaDoTeste* e : {&a, &b}) {
    // gravanota reads the issuing company from shared state, so the company must be in hand before
    // its notes are saved.
    emmaos(*e);
    for (const NotaDaEmpresa& n : e->notas) gravanota(*e, n);
  }
  emmaos(a);
}

// Changes settings only: the commissions of the notes instala has saved stay as they were worked
// out without the margin.
void DuasEmpresas::modomargem() const {
  common::SystemSettings& cfg = common::configuracoes();
  cfg.configuracao[24] = true;
  cfg.configuracao[17] = PercentualDaMargem;
  cfg.configuracao[18] = 0.0;
  cfg.configuracao[19] = 0.0;
  cfg.configuracao[20] = 0.0;
}

// Year and number are the same for both companies; the post is the part that makes the two codes
// differ.
QString DuasEmpresas::codigodopedido(const EmpresaDoTeste& e) const {
  return secondline::codigopedido(e.pedido.posto, QStringLiteral("26"), NumeroDoPedido);
}

// For each company this writes a post and a cash box, posts one order line, then closes the order
// against that box. The order matters: the closing needs the box's code and the total that the
// posting returns.
void DuasEmpresas::pedidosderota() const {
  installProgramTables({{"mestre4", "CADASTRO DE POSTOS"},
                        {"mestre4", "DADOS PEDIDOS1"},
                        {"mestre4", "PRODUTOS DOS PEDIDOS1"},
                        {"mestre4", "DADOS PEDIDOS"},
                        {"mestre4", "PRODUTOS DOS PEDIDOS"},
                        {"mestre4", "PEDIDOS ENVIADOS"},
                        {"mestre4", "PRODUTOS DOS POSTOS"},
                        {"mestre4", "SALDO DEVEDOR"},
                        {"ORCAMENTOS", "ORCAMENTOS ENVIADOS"}});
  security::Direitos pode;
  pode.podegravar = pode.podeexcluir = true;
  for (const EmpresaDoTeste* e : {&a, &b}) {
    emmaos(*e);
    const PedidoDeRota& r = e->pedido;
    // No record code of the program saves a post: its row as the route
    // orders read it.
    chave("BNC5").execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR) VALUES (?, ?, ?)"),
                          {r.posto, r.nomeposto, e->vendedor});
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QStringLiteral("CAIXA %1").arg(e->nome);
    f.banco = QStringLiteral("341");
    f.conta = QStringLiteral("1111");
    f.centrocusto = QStringLiteral("3.1");
    for (QString* v : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *v = QStringLiteral("0");
    // The code that the save returns, not the "0" put in the form above, is what the order is
    // closed against.
    const qint64 registro = finance::gravacaixa(chave("BNC"), f, 0, e->cnpj, true, std::nullopt).codigo;

    secondline::Lancamento l;
    l.posto = r.posto;
    l.ano = QStringLiteral("26");
    l.numero = NumeroDoPedido;
    l.vendedor = e->vendedor;
    l.data = Emissao;
    l.linha.produto = r.produto;
    l.linha.descricao = QStringLiteral("PRODUTO %1").arg(r.produto);
    l.linha.tipo = QStringLiteral("V");
    l.linha.quantidade = r.quantidade;
    l.linha.unitario = r.unitario;
    l.linha.subtotal = r.total();
    // A refused line comes back as a result and not as an exception, hence the check that follows.
    // Without it the order would be closed on the total of a line that was never posted.
    const secondline::Postagem postada = secondline::lancalinha(chave("BNC5"), l, pode, Emissao);
    if (postada.resultado != secondline::ResultadoLancamento::Lancado) throw std::runtime_error("the route order's line was not posted");

    secondline::PedidoSalvo p;
    p.codigo = codigodopedido(*e);
    p.posto = r.posto;
    p.nomeposto = r.nomeposto;
    p.vendedor = e->vendedor;
    p.numero = NumeroDoPedido;
    p.ano = l.ano;
    p.emissao = Emissao;
    p.total = postada.total;
    // The three payment fields come from the program's own calculation on the posted total, so
    // they agree with one another.
    const secondline::Dinheiro d = secondline::valoremdinheiro(Money(), Money(), Money(), p.total, true, false);
    p.pago = d.pago;
    p.emdinheiro = d.emdinheiro;
    p.fechar = d.fechar;
    p.faturado = true;
    p.comissao = e->taxa.toDouble();
    p.registro = int(registro);
    p.saldoempresa = 1;
    p.vencimento = Emissao.addDays(30);
    // The closing works on three connections of the shared set and reports a refusal or a conflict
    // in its result, which is turned into an exception below so that a test does not go on with an
    // open order.
    const secondline::PedidoGravado g =
        secondline::gravapedido(chave("BNC5"), chave("BNC"), chave("BNC7"), p, {}, QDateTime(Emissao, QTime(11, 0)));
    if (g.recusa != secondline::Recusa::Nenhuma || g.conflito) throw std::runtime_error("the route order was not closed");
  }
  emmaos(a);
}

// Const for the fixture, yet it changes the program's shared company. Only cnpjempresa and
// nomeempresa follow the argument; the standard and first company stay company a's, so with b in
// hand cnpjempresa and cnpjpadrao differ.
void DuasEmpresas::emmaos(const EmpresaDoTeste& e) const {
  common::IssuingCompany& c = common::empresa();
  c.cnpjempresa = e.cnpj;
  c.cnpjpadrao = a.cnpj;
  c.cnpjprimeira = a.cnpj;
  c.nomeempresa = e.nome;
  c.numeroempresas = 2;
}

// The note's header as the note form holds it: the company's client, salesman and
// order, its totals and its instalments, due 10 days apart.
fiscal::CabecalhoNota DuasEmpresas::cabecalho(const EmpresaDoTeste& e, const NotaDaEmpresa& n) const {
  // gravanota builds the same text for the lines, the commission and the receivables; the two must
  // change together, or the note's parts no longer carry one order code.
  const QString pedido = e.cliente + QStringLiteral("/26");
  const QDateTime emissao(Emissao, QTime(10, 30));
  // An integer division of the raw amount, which drops the remainder. A note must have at least
  // one instalment, or this divides by zero.
  const Money parcela = Money::fromRaw(n.total().raw() / n.parcelas);
  fiscal::CabecalhoNota c;
  c.tiponota = n.tiponota;
  c.pedido = pedido;
  c.emissao = emissao;
  c.datasaida = emissao;
  c.vendedor = e.vendedor;
  c.numero = Numero;
  c.cliente = e.cliente;
  c.cfop = QStringLiteral("5102");
  c.natureza = QStringLiteral("VENDA");
  c.totalprodutos = n.produtos();
  c.totalservicos = n.servicos();
  c.totalnota = n.total();
  for (int k = 0; k < n.parcelas; ++k) {
    c.prazos[size_t(k)] = 10 * k;
    // The last instalment takes what the division dropped, so the instalments add up to the note's
    // total: 5 raw units in two give 2 and 3.
    c.parcelas[size_t(k)] = k + 1 < n.parcelas ? parcela : n.total() - parcela * qint64(n.parcelas - 1);
  }
  return c;
}

// Works on notes that instala has saved, one of the given kind for each company. The status of the
// kind decides the way: a direct update where it is false, a second save of the header where it is
// true.
void DuasEmpresas::retem(int tiponota) const {
  for (const EmpresaDoTeste* e : {&a, &b}) {
    emmaos(*e);
    // A printed series note's header is saved once (the form keeps a saved
    // one as it stands): its mark is written on its one row.
    if (!sales::statusdanota(tiponota)) {
      chave("BNC").execute(QStringLiteral("UPDATE [%1] SET RETER = TRUE WHERE [NUMERO DA NOTA] = ? AND status = ? AND cnpj = ?")
                               .arg(sales::tabelanotas(tiponota)),
                           {Numero, false, e->cnpj});
      continue;
    }
    // Built by the same function as at the first save, so the mark is the only field that differs
    // from the header already stored.
    fiscal::CabecalhoNota c = cabecalho(*e, e->nota(tiponota));
    c.reter = true;
    // The row is read before the save and handed to it. The key needs the status beside number and
    // company, since NOTAS holds the series U and NF-e notes under one number.
    const db::LoadedRow lido = db::loadedRow(
        chave("BNC"), sales::tabelanotas(tiponota),
        {QStringLiteral("[NUMERO DA NOTA] = ? AND status = ? AND cnpj = ?"), {Numero, sales::statusdanota(tiponota), e->cnpj}});
    // Here false stands where gravanota passes true for a note not yet stored, and the loaded row
    // goes along as the last argument.
    const fiscal::GravacaoCabecalho g =
        fiscal::gravacabecalho(chave("BNC"), chave("BNC4"), chave("BNC6"), c, common::empresa(), false, 6, lido);
    if (!g.gravado) throw std::runtime_error("the withheld note's header was not saved");
  }
  emmaos(a);
}

// The note saved as the note form saves it: its header through the
// header's record; its final lines as the save's copy of the working lines
// leaves them (number, status and company on each); then its commission
// worked out and its receivables made with it. An NF-e is split into
// instalments with a commission entry per instalment; the others keep one
// entry per note.
void DuasEmpresas::gravanota(const EmpresaDoTeste& e, const NotaDaEmpresa& n) const {
  const db::Connection& bnc = chave("BNC");
  // The shared company, not the argument: the caller must have called emmaos(e). Otherwise the
  // header would be saved for one company while the lines and receivables below carry the CNPJ of
  // the other.
  const common::IssuingCompany& empresa = common::empresa();
  const QString pedido = e.cliente + QStringLiteral("/26");
  const fiscal::CabecalhoNota c = cabecalho(e, n);
  const fiscal::GravacaoCabecalho g = fiscal::gravacabecalho(bnc, chave("BNC4"), chave("BNC6"), c, empresa, true, 6);
  if (!g.gravado) throw std::runtime_error("the note's header was not saved");

  const TabelasDasLinhas t = tabelasdaslinhas(n.tiponota);
  // Goods and services go to different tables with the same columns; a service's code also goes
  // under [CODIGO DO PRODUTO].
  for (const LinhaDaNota& l : n.linhas) {
    const QString tabela = l.servico ? t.servicos : t.produtos;
    if (tabela.isEmpty()) throw std::invalid_argument("the kind keeps no lines of that sort");
    bnc.execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, [VALOR UNITÁRIO], "
                               "total, [CODIGO PEDIDO], status, cnpj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(tabela),
                {Numero, l.codigo, l.descricao, double(l.quantidade), QVariant::fromValue(l.unitario),
                 QVariant::fromValue(l.total()), pedido, t.status, e.cnpj});
  }

  // calculacomissaonota gets no argument for this, so the shared setting has to be right before
  // the call. Only the notes of kind 3, with two instalments, turn it on; it is cleared after the
  // call so that it does not stay on for the test.
  common::configuracoes().configuracao[16] = n.parcelas > 1;
  sales::NotaComissao nc;
  nc.orcamento = pedido;
  nc.emissao = Emissao.toString(QStringLiteral("dd/MM/yyyy"));
  nc.cliente = e.cliente;
  nc.vendedor = e.vendedor;
  nc.numero = Numero;
  nc.nomecliente = e.nomecliente;
  // This record takes amounts as the form's text, with a decimal comma and two places, so 53.33
  // goes in as "53,33".
  nc.produtos = caixa(n.produtos());
  nc.servicos = caixa(n.servicos());
  nc.iss = QStringLiteral("0,00");
  nc.desconto = QStringLiteral("0");
  for (int k = 0; k < n.parcelas; ++k) {
    nc.dias[size_t(k)] = QString::number(10 * k);
    nc.parcelas[size_t(k)] = caixa(c.parcelas[size_t(k)]);
  }
  nc.criareceber = true;
  // The index of a setting and not a number of digits: instala puts the 6 there.
  nc.indicedigitos = 54;
  nc.tiponota = n.tiponota;
  // Carries the commissions from the calculation to the receivables, which is why the commission
  // is worked out first.
  sales::TrabalhoComissao w;
  sales::calculacomissaonota(bnc, nc, w);
  common::configuracoes().configuracao[16] = false;

  fiscal::NotaReceber r;
  r.tiponota = n.tiponota;
  r.numero = Numero;
  r.emissao = Emissao;
  r.cliente = e.cliente;
  r.nomecliente = e.nomecliente;
  r.vendedor = e.vendedor;
  r.nomevendedor = QStringLiteral("VENDEDOR %1").arg(e.vendedor);
  r.pedido = pedido;
  r.total = n.total();
  r.comissoes = w.comissoes;
  // The amounts are the header's own Money values, not the rounded text given to the commission.
  // Due dates count from the issue date: two instalments fall on 10 and 20 November 2026.
  for (int k = 0; k < n.parcelas; ++k) r.parcelas[size_t(k)] = {c.parcelas[size_t(k)], Emissao.addDays(10 * k), QString(), QString()};
  r.cnpjempresa = e.cnpj;
  // geracontas reports a failed step through the callback, with the step's number and the error.
  // They are gathered here, so the exception below names each one reported.
  QStringList falhas;
  fiscal::geracontas(bnc, chave("BNC1"), r, n.parcelas, fiscal::filtroempresa(empresa),
                     [&falhas](int passo, const platform::NumberedError& erro) {
                       falhas << QStringLiteral("%1 %2").arg(passo).arg(erro.description());
                       return false;
                     });
  if (!falhas.isEmpty()) throw std::runtime_error(("the note's receivables failed: " + falhas.join(u';')).toStdString());
}

}  // namespace testsupport
