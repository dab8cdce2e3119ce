/*
 * Fills a record's form struct with a code and name, runs the caller's adjustment on it and hands
 * it to the register's own save, on a connection picked by key. Where a save's refusal is checked,
 * it becomes an exception, so a test stops at its fixture. The functions that register a named row
 * do so just where the table exists and the code is free; the main-line order and quote builders
 * call one before saving the header. The last four functions update columns directly.
 */
#include "support/business_rows.h"

#include <stdexcept>

#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "registers/client_record.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/service_record.h"
#include "sales/quote_record.h"
#include "sales/vendedor_record.h"
#include "secondline/p1_lote_record.h"
#include "security/rights.h"
#include "workshop/order_record.h"

namespace testsupport {

namespace {

const db::Connection& chave(const char* nome) { return db::connections().get(QString::fromLatin1(nome)); }

// Takes the record by value, so the caller's function changes a copy that is then returned. It
// runs after the builder has set the code and name and can therefore replace them too.
template <class Registro>
Registro ajustado(Registro r, const Ajuste<Registro>& ajuste) {
  // The default argument is an empty std::function, and calling one throws std::bad_function_call.
  if (ajuste) ajuste(r);
  return r;
}

security::Direitos todososdireitos() { return {true, true, true, true, true}; }

}  // namespace

QString umcliente(const QString& codigo, const QString& nome, const Ajuste<registers::FichaCliente>& ajuste) {
  registers::FichaCliente f;
  f.codigo = codigo;
  f.cliente = nome;
  db::RecordSet rs;
  int passo = 0;
  // The empty lambda fills the place of the save's callback, so whatever it reports is dropped. rs
  // and passo are there for the call and are not read afterwards.
  const registers::ResultadoGravacao r = registers::gravacliente(
      chave("BNC"), rs, registers::colunasdaficha(ajustado(f, ajuste)), todososdireitos(), [](const QString&) {}, passo);
  if (r.recusa != registers::RecusaGravacao::Nenhuma) throw std::runtime_error("the client register refused the client");
  // The save's code, not the argument: with an empty codigo the number is chosen there.
  return r.codigo;
}

void clientenomeado(const QString& codigo) {
  const db::Connection& bnc = chave("BNC");
  // Checked before the lookup, because a test may install a schema without this table.
  if (!db::tableExists(bnc.database(), bnc.catalog(), QStringLiteral("CADASTRO DE CLIENTES"))) return;
  // A stored client is left as it is, so a name the test chose survives. Otherwise code 00012 is
  // saved as "CLIENTE 00012".
  if (!registers::lecliente(bnc, codigo)) umcliente(codigo, QStringLiteral("CLIENTE ") + codigo);
}

void umproduto(const QString& codigo, const QString& nome, const Ajuste<registers::FichaProduto>& ajuste) {
  registers::FichaProduto f;
  f.codigo = codigo;
  f.produto = nome;
  registers::gravaproduto(chave("BNC"), ajustado(f, ajuste));
}

void produtonomeado(const QString& codigo) {
  const db::Connection& bnc = chave("BNC");
  if (!db::tableExists(bnc.database(), bnc.catalog(), QStringLiteral("MATERIAIS"))) return;
  if (bnc.query(QStringLiteral("SELECT 1 FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo}).count() == 0)
    umproduto(codigo, QStringLiteral("PRODUTO ") + codigo);
}

void umservico(const QString& codigo, const QString& discriminacao, const Ajuste<registers::FichaServico>& ajuste) {
  registers::FichaServico f;
  f.codigo = codigo;
  f.discriminacao = discriminacao;
  registers::gravaservico(chave("BNC"), ajustado(f, ajuste));
}

void umextra(const QString& codigo, const QString& servico, const Ajuste<registers::FichaExtra>& ajuste) {
  registers::FichaExtra f;
  f.codigo = codigo;
  f.servico = servico;
  registers::gravaextra(chave("BNC"), ajustado(f, ajuste));
}

QString umvendedor(const QString& codigo, const QString& nome, const Ajuste<sales::FichaVendedor>& ajuste) {
  sales::FichaVendedor f;
  f.codigo = codigo;
  f.nome = nome;
  db::RecordSet rs;
  const sales::GravacaoVendedor g = sales::gravavendedor(chave("BNC"), rs, ajustado(f, ajuste), todososdireitos());
  // Either flag ends the fixture, so the code returned below comes from a save that raised
  // neither.
  if (g.recusada || g.esgotada) throw std::runtime_error("the salesmen register refused the salesman");
  return g.codigo;
}

void vendedornomeado(const QString& caixa) {
  // The box holds a five-character code, a separator and the name: "00001-ANA" gives "00001" here,
  // and mid(6) below skips the dash and gives "ANA".
  const QString codigo = caixa.left(5).trimmed();
  const db::Connection& bnc = chave("BNC");
  // The empty code is tested first: without that, umvendedor would take it as a request for the
  // next free number and save a nameless salesman.
  if (codigo.isEmpty() || !db::tableExists(bnc.database(), bnc.catalog(), QStringLiteral("VENDEDOR"))) return;
  if (!sales::levendedor(bnc, codigo)) umvendedor(codigo, caixa.mid(6).trimmed());
}

qint64 umcaixa(const QString& descricao, const QString& conta, const QString& cnpj) {
  finance::FichaCaixa f;
  f.codigo = QStringLiteral("0");
  f.descricao = descricao;
  f.banco = QStringLiteral("341");
  f.conta = conta;
  f.centrocusto = QStringLiteral("3.1");
  // Loops over addresses so that the four balances of f itself are written; a list of the strings
  // would hold copies.
  for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
  return finance::gravacaixa(chave("BNC"), f, 0, cnpj, true, std::nullopt).codigo;
}

void umaordem(const QString& numero, const QString& cliente, const Ajuste<workshop::CabecalhoOrdem>& ajuste) {
  workshop::CabecalhoOrdem c;
  c.numero = numero;
  c.cliente = cliente;
  // The adjustment comes before the client lookup, so a client set by ajuste is the one
  // registered.
  c = ajustado(c, ajuste);
  // The client the order names, registered where the test has not.
  if (!c.cliente.isEmpty()) clientenomeado(c.cliente);
  workshop::gravacabecalho(chave("BNC4"), chave("BNC"), c);
}

// Registers no client, unlike umaordem: a client that ajuste names is passed to the save as it is.
void umaordemdasegundalinha(const QString& numero, const Ajuste<secondline::CabecalhoOrdem>& ajuste) {
  secondline::gravacabecalhoordem(chave("BNC4"), numero, ajustado(secondline::CabecalhoOrdem{}, ajuste), true,
                                  secondline::Finaliza::Nao, ui::clock().today());
}

void umorcamento(const QString& orcamento, const Ajuste<sales::CabecalhoOrcamento>& ajuste) {
  // The slices below rely on this length; QString would return shorter pieces for a short text
  // without failing.
  if (orcamento.size() != 10) throw std::invalid_argument("a quote number has ten characters");
  sales::CabecalhoOrcamento q;
  // "0001224003" splits into client 00012, year 24 and number 003.
  q.cliente = orcamento.left(5);
  q.ano = orcamento.mid(5, 2);
  q.numero = orcamento.mid(7);
  q.novo = true;
  // Stored before the quote is saved, under the name clientenomeado makes up if the test has not
  // registered the client.
  clientenomeado(q.cliente);
  const sales::Gravacao g = sales::gravaorcamento(chave("BNC7"), chave("BNC"), ajustado(q, ajuste), ui::clock().today());
  // A save that succeeds under another number is refused too, since the test goes on using the
  // number it asked for.
  if (!g.gravado || g.orcamento != orcamento) throw std::runtime_error("the quote's number is taken");
}

// An UPDATE by code: where no client holds it, no row changes and nothing is reported.
void ultimoorcamentodocliente(const QString& codigo, const QVariant& ano, const QVariant& numero) {
  chave("BNC").execute(
      QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ULTIMOano = ?, [ULTIMO ORÇAMENTO] = ? WHERE [CODIGO DO CLIENTE] = ?"),
      {ano, numero, codigo});
}

void ultimotopicodocliente(const QString& codigo, const QVariant& ano, const QVariant& numero) {
  chave("BNC").execute(
      QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ULTIMOanotopico = ?, topico = ? WHERE [CODIGO DO CLIENTE] = ?"),
      {ano, numero, codigo});
}

// The number is the sole condition, so a main-line and a second-line order that share it both
// receive the date.
void finalizacaodaordem(const QString& numero, const QDateTime& quando) {
  chave("BNC4").execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ? WHERE [NUMERO RETIRADA] = ?"), {quando, numero});
}

void invoicedoorcamento(const QString& orcamento, const QString& invoice) {
  chave("BNC7").execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET invoice = ? WHERE ORCAMENTO = ?"), {invoice, orcamento});
}

}  // namespace testsupport
