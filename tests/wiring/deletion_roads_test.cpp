// Every road that deletes a row after asking about it (in use, closed,
// authorised, paid, entered into stock) looks again, inside its own
// transaction and with the rows taken, at what it asked: a second station
// that changes it between the question and the deletion makes the road
// refuse in its own words and delete nothing. On the server the second
// station holds its change while the road runs (the road waits for it),
// and, apart, has committed it before; the embedded database, which
// serves one machine, takes the two in turns.
//
// The company's deletion is driven with a note's save and a receivable's
// turn, which take the company's row (its look-again reads every company
// table whose rows become final, the first company's rows stored without
// a CNPJ included).
//
// Roads left out, and why:
// - the user's deletion: it asks nothing of its rows before it runs; its
//   refusals (the right, the logged user, the last administrator) are read
//   with the administrators' rows taken;
// - the deletions that ask no question of the row they delete (a phone, a
//   mail contact, a list's line, a cost centre, a carrier, an extra
//   service, a ship and its liferafts, the marine sheets): nothing
//   changed meanwhile can keep their row;
// - the service's deletion: its question (sold in a note?) only warns, and
//   the register deletes a sold service when its user says so; the same of
//   the quote's and the topic quote's deletions, whose question of a
//   withdrawal order made of them only warns (the quote's cancellation is
//   driven for what it refuses: a paid instalment of its approval).

#include <gtest/gtest.h>

#include <functional>

#include "common/issuing_company.h"
#include "company/company_record.h"
#include "finance/cash_book_record.h"
#include "finance/payable_record.h"
#include "finance/receivable_join_record.h"
#include "finance/schema.h"
#include "fiscal/note_deletion_record.h"
#include "fiscal/note_header_record.h"
#include "fiscal/note_receivables_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/stock_group_record.h"
#include "registers/client_delete.h"
#include "registers/post_record.h"
#include "registers/product_record.h"
#include "registers/stock_moves_record.h"
#include "registers/supplier_record.h"
#include "sales/final_approval_record.h"
#include "sales/fixed_quote_record.h"
#include "sales/quote_record.h"
#include "sales/vendedor_record.h"
#include "secondline/route_order_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/user_record.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/holding_station.h"
#include "support/test_database.h"
#include "wiring/wiring.h"
#include "workshop/order_record.h"

namespace {

const QString Empresa = QStringLiteral("11.111.111/0001-11");

class Exclusoes;

struct Estrada {
  const char* nome;
  const char* recusa;  // what the road says of its refusal
  // The rows the road meets, its question answered so that it deletes;
  // `k` tells a run's rows apart from the others'.
  std::function<void(Exclusoes&, const QString& k)> prepara;
  // The second station's change of what the road asked, on its own keys.
  std::function<void(db::ConnectionSet&, const QString& k)> muda;
  // The deletion: what it says of its refusal, empty when it deleted.
  std::function<QString(Exclusoes&, const QString& k)> exclui;
  // The rows it deletes, counted.
  std::function<qint64(Exclusoes&, const QString& k)> conta;
  bool segura = true;  // driven with the second station holding its change
};

class Exclusoes : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(wiring::declareSchema);
    wiring::registerProcedures(db::procedures());
    purchasing::registerStockGroupProcedures(db::procedures());
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::direitos() = {true, true, true, true, true};
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
  }

 public:
  const db::Connection& c(const char* chave) { return key(QString::fromLatin1(chave)); }
  void faz(const char* chave, const QString& sql, const db::Params& p = {}) { c(chave).execute(sql, p); }
  // Counts the rows of a statement with one value.
  static std::function<qint64(Exclusoes&, const QString&)> linhas(const char* chave, const char* sql) {
    return [=](Exclusoes& x, const QString& k) { return db::toInteger(x.c(chave).scalar(QString::fromLatin1(sql), {k})); };
  }
  static QString refusal(bool recusada, const char* texto) { return recusada ? QString::fromUtf8(texto) : QString(); }
};

// The note's header save on a station's keys: a series U note of that
// number, for the company of that CNPJ (several companies), or stored
// without one (one company); what it says of its refusal, empty when it
// saved.
QString salvanota(db::ConnectionSet& s, const QString& numero, const QString& cnpj) {
  fiscal::CabecalhoNota n;
  n.tiponota = 1;
  n.numero = numero;
  n.emissao = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
  common::IssuingCompany e;
  e.numeroempresas = cnpj.isEmpty() ? 1 : 2;
  e.cnpjempresa = cnpj;
  const fiscal::GravacaoCabecalho g = fiscal::gravacabecalho(s.get(QStringLiteral("BNC")), s.get(QStringLiteral("BNC4")),
                                                             s.get(QStringLiteral("BNC6")), n, e, true, 6);
  if (g.recusa) return g.recusa->mensagem;
  return g.gravado ? QString() : QStringLiteral("not saved");
}

// A stock group's two characters for the run.
QString grupo(const QString& k) { return QStringLiteral("G") + k.left(1); }

// Each road by the table it deletes from.
std::vector<Estrada> estradas() {
  using C = db::ConnectionSet;
  const auto em = [](C& s, const char* chave, const QString& sql, const db::Params& p) { s.get(QString::fromLatin1(chave)).execute(sql, p); };
  const QDateTime dia(QDate(2024, 3, 5), QTime(10, 0));
  return {
      // First, while no other road has stored a document without a CNPJ.
      {"a company a note is saved for meanwhile", "Esta empresa tem documentos (NOTAS)",
       [](Exclusoes& x, const QString& k) {
         testsupport::esvazia(x.c("BNC"), {QStringLiteral("NOTAS"), QStringLiteral("[CONTAS A RECEBER]"), QStringLiteral("EMPRESA")});
         x.faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('PRIMEIRA', '22.222.222/0001-22', TRUE)"));
         x.faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('OUTRA', ?, FALSE)"), {k});
       },
       [](C& s, const QString& k) { EXPECT_EQ(salvanota(s, k, k), QString()); },
       [](Exclusoes& x, const QString& k) {
         const company::EmpresaMantida m = company::excluiempresa(x.c("BNC"), k);
         return m.mantida() ? company::mensagemempresacomdocumentos(m) : QString();
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM EMPRESA WHERE CGC = ?")},
      {"a company a receivable is written for meanwhile", "Esta empresa tem documentos (CONTAS A RECEBER)",
       [](Exclusoes& x, const QString& k) {
         testsupport::esvazia(x.c("BNC"), {QStringLiteral("NOTAS"), QStringLiteral("[CONTAS A RECEBER]"), QStringLiteral("EMPRESA")});
         x.faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('PRIMEIRA', '22.222.222/0001-22', TRUE)"));
         x.faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('OUTRA', ?, FALSE)"), {k});
       },
       [=](C& s, const QString& k) {
         // In the title's turn, as every road that writes one takes it.
         finance::vezdoreceber(s.get(QStringLiteral("BNC")), k, QStringLiteral("T-") + k);
         em(s, "BNC", QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, PAGO, cnpj) VALUES (?, FALSE, ?)"), {QStringLiteral("T-") + k, k});
       },
       [](Exclusoes& x, const QString& k) {
         const company::EmpresaMantida m = company::excluiempresa(x.c("BNC"), k);
         return m.mantida() ? company::mensagemempresacomdocumentos(m) : QString();
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM EMPRESA WHERE CGC = ?")},
      {"the first company, its default mark lost, a note is saved for without a CNPJ meanwhile",
       "Esta empresa tem documentos (NOTAS)",
       [](Exclusoes& x, const QString& k) {
         testsupport::esvazia(x.c("BNC"), {QStringLiteral("NOTAS"), QStringLiteral("[CONTAS A RECEBER]"), QStringLiteral("EMPRESA")});
         x.faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('PRIMEIRA', ?, FALSE)"), {k});
         x.faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('SEGUNDA', '22.222.222/0001-22', FALSE)"));
       },
       [](C& s, const QString& k) { EXPECT_EQ(salvanota(s, k, QString()), QString()); },
       [](Exclusoes& x, const QString& k) {
         const company::EmpresaMantida m = company::excluiempresa(x.c("BNC"), k);
         return m.mantida() ? company::mensagemempresacomdocumentos(m) : QString();
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM EMPRESA WHERE CGC = ?")},
      {"a client a note names meanwhile", "nota",
       [](Exclusoes&, const QString& k) { testsupport::umcliente(k, QStringLiteral("ACME")); },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, [CODIGO DO CLIENTE]) VALUES (?, FALSE, ?)"), {k, k});
       },
       [](Exclusoes&, const QString& k) { return Exclusoes::refusal(registers::excluicliente(k, {}).temnota, "nota"); },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?")},
      {"a client whose title is paid meanwhile", "O cliente tem contas pagas: T-",
       [](Exclusoes& x, const QString& k) {
         testsupport::umcliente(k, QStringLiteral("ACME"));
         x.faz("BNC", QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO CLIENTE], PAGO) VALUES (?, ?, FALSE)"),
               {QStringLiteral("T-") + k, k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"),
            {dia, QStringLiteral("T-") + k});
       },
       [](Exclusoes&, const QString& k) { return registers::mensagemclientecomfinais(registers::excluicliente(k, {})); },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE [CODIGO CLIENTE] = ?")},
      {"a supplier a purchase note names meanwhile", "compras",
       [](Exclusoes& x, const QString& k) {
         registers::Fornecedor f;
         f[registers::Fornecedor::Codigo] = k;
         f[registers::Fornecedor::Nome] = QStringLiteral("ACME");
         registers::gravafornecedor(x.c("BNC"), f, {true, true, true, true, true});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA], FORNECEDOR) VALUES (?, '1', ?)"), {k, k});
       },
       [](Exclusoes& x, const QString& k) { return Exclusoes::refusal(!registers::excluifornecedor(x.c("BNC"), k), "compras"); },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?")},
      {"a product a movement names meanwhile", "Você Não Pode Excluir Este Produto pois possui Movimento de Estoque!",
       [](Exclusoes&, const QString& k) { testsupport::umproduto(k, QStringLiteral("EXTINTOR")); },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [TIPO MOVIMENTO], QUANTIDADE) VALUES (?, 'E', 1)"),
            {k});
       },
       [](Exclusoes& x, const QString& k) { return registers::textodarecusa(registers::excluiproduto(x.c("BNC"), k)); },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?")},
      {"a product a purchase line names meanwhile", "Você Não Pode Excluir Este Produto pois possui Movimento de Estoque!",
       [](Exclusoes&, const QString& k) { testsupport::umproduto(k, QStringLiteral("EXTINTOR")); },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA]) VALUES (?, '1')"), {k});  // its note
         em(s, "BNC", QStringLiteral("INSERT INTO [MOVIMENTO COMPRAS] (LOTE, [NUMERO NOTA], [CODIGO DO PRODUTO]) VALUES (?, '1', ?)"), {k, k});
       },
       [](Exclusoes& x, const QString& k) { return registers::textodarecusa(registers::excluiproduto(x.c("BNC"), k)); },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?")},
      {"a salesman a note names meanwhile", "Vendedor Possui notas de Vendas Impossivel Excluir!",
       [](Exclusoes&, const QString& k) { testsupport::umvendedor(k, QStringLiteral("JOAO")); },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, VENDEDOR) VALUES (?, FALSE, ?)"), {k, k});
       },
       [](Exclusoes& x, const QString& k) {
         sales::RecusaExclusao r = sales::RecusaExclusao::Nenhuma;
         sales::excluivendedor(x.c("BNC"), k, {}, std::nullopt, &r);
         return sales::mensagemexclusao(r);
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM VENDEDOR WHERE [CODIGO DO VENDEDOR] = ?")},
      {"a salesman a client names meanwhile", "Vendedor Possui Clientes Impossivel Excluir!",
       [](Exclusoes&, const QString& k) { testsupport::umvendedor(k, QStringLiteral("JOAO")); },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR) VALUES (?, 'ACME', ?)"),
            {k, k});
       },
       [](Exclusoes& x, const QString& k) {
         sales::RecusaExclusao r = sales::RecusaExclusao::Nenhuma;
         sales::excluivendedor(x.c("BNC"), k, {}, std::nullopt, &r);
         return sales::mensagemexclusao(r);
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM VENDEDOR WHERE [CODIGO DO VENDEDOR] = ?")},
      {"a post an order in hand names meanwhile", "pedidos",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC5", QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, 'POSTO')"), {k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC5", QStringLiteral("INSERT INTO [DADOS PEDIDOS1] (CODIGO, [NUMERO DO CLIENTE]) VALUES (?, ?)"), {k + QStringLiteral("P"), k});
       },
       [](Exclusoes& x, const QString& k) {
         bool depois = false;
         registers::excluiposto(x.c("BNC5"), k, false, {}, std::nullopt, nullptr, &depois);
         return Exclusoes::refusal(depois, "pedidos");
       },
       Exclusoes::linhas("BNC5", "SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?")},
      {"a post with its orders, one closed meanwhile", "O posto tem pedidos fechados: ",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC5", QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, 'POSTO')"), {k});
         x.faz("BNC5", QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], [PEDIDO FECHADO]) VALUES (?, ?, FALSE)"),
               {k + QStringLiteral("P"), k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC5", QStringLiteral("UPDATE [DADOS PEDIDOS] SET [PEDIDO FECHADO] = TRUE WHERE CODIGO = ?"), {k + QStringLiteral("P")});
       },
       [](Exclusoes& x, const QString& k) {
         QStringList fechados;
         registers::excluiposto(x.c("BNC5"), k, true, {}, std::nullopt, nullptr, nullptr, &fechados);
         return fechados.isEmpty() ? QString() : registers::mensagempostocomfechados(fechados);
       },
       Exclusoes::linhas("BNC5", "SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?")},
      {"a stock group one of whose products a movement names meanwhile", "vendido",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC1", QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES (?, 'GRUPO')"), {grupo(k)});
         testsupport::umproduto(grupo(k) + QStringLiteral("001"), QStringLiteral("EXTINTOR"));
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [TIPO MOVIMENTO], QUANTIDADE) VALUES (?, 'E', 1)"),
            {grupo(k) + QStringLiteral("001")});
       },
       [](Exclusoes& x, const QString& k) {
         bool vendido = false;
         return Exclusoes::refusal(!purchasing::excluinivel(x.c("BNC1"), grupo(k), {}, &vendido) && vendido, "vendido");
       },
       [](Exclusoes& x, const QString& k) {
         return db::toInteger(x.c("BNC").scalar(QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"),
                                                {grupo(k) + QStringLiteral("001")}));
       }},
      {"a withdrawal order a unit is identified in meanwhile", "Sinto Muito!! Mas Esta Retirada Já Foi Confirmada E Não Pode Ser Excluida!",
       [](Exclusoes&, const QString& k) { testsupport::umaordem(k); },
       [=](C& s, const QString& k) { em(s, "BNC4", QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA]) VALUES (?)"), {k}); },
       [](Exclusoes& x, const QString& k) { return workshop::mensagensordemmantida(workshop::excluiordem(x.c("BNC4"), k)).value(0); },
       Exclusoes::linhas("BNC4", "SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?")},
      {"a withdrawal order a certificate is made of meanwhile", "Esta Ordem tem Certificado emitido e Não Pode Ser Excluida!",
       [](Exclusoes&, const QString& k) { testsupport::umaordem(k); },
       [=](C& s, const QString& k) {
         em(s, "BNC2", QStringLiteral("INSERT INTO certificados (numero, [ordem servico]) VALUES (?, ?)"), {k, k});
       },
       [](Exclusoes& x, const QString& k) { return workshop::mensagensordemmantida(workshop::excluiordem(x.c("BNC4"), k)).value(0); },
       Exclusoes::linhas("BNC4", "SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?")},
      {"a fixed quote's order whose withdrawal is confirmed meanwhile", "Já teve Retirada Confirmada",
       [](Exclusoes&, const QString& k) { testsupport::umaordem(k); },
       [=](C& s, const QString& k) {
         em(s, "BNC4", QStringLiteral("UPDATE ORDEM SET [DATA RETIRADA] = ? WHERE [NUMERO RETIRADA] = ?"), {dia, k});
       },
       [](Exclusoes& x, const QString& k) {
         return sales::apagaordemfixa(x.c("BNC4"), k, QStringLiteral("Orçamento")) ? QString() : sales::mensagemordemfixaretirada();
       },
       Exclusoes::linhas("BNC4", "SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?")},
      {"a quote whose final approval's instalment is paid meanwhile", "Este Orçamento Tem Conta a Receber Paga",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC7", QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO) VALUES (?)"), {k});
         x.faz("BNC", QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, pedido, PAGO) VALUES (?, ?, FALSE)"),
               {sales::codigoparcela(k, 1), k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"),
            {dia, sales::codigoparcela(k, 1)});
       },
       [](Exclusoes& x, const QString& k) {
         return sales::mensagemcancelamento(sales::cancelaorcamento(x.c("BNC7"), x.c("BNC"), k, {}));
       },
       Exclusoes::linhas("BNC7", "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?")},
      {"an NF-e the authority authorises meanwhile", "Esta nota Já Possui Autorização Impossivel Excluir!!",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC", QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status) VALUES (?, TRUE)"), {k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("UPDATE NOTAS SET autorizacao = '135240000000001', protocolo = '1' WHERE [NUMERO DA NOTA] = ?"), {k});
       },
       [](Exclusoes& x, const QString& k) {
         QStringList pagas;
         const fiscal::Exclusao e = fiscal::excluinota(x.c("BNC"), 3, k, {}, {}, {}, Empresa, &pagas);
         return e == fiscal::Exclusao::Excluida ? QString() : fiscal::mensagemexclusao(e, 3, pagas);
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM NOTAS WHERE [NUMERO DA NOTA] = ?")},
      {"a note whose receivable is paid meanwhile", "Esta nota tem contas a receber ou comissões com pagamento",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC", QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status) VALUES (?, FALSE)"), {k});
         x.faz("BNC", QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], PAGO) VALUES (?, ?, FALSE)"),
               {fiscal::codigoconta(k, 1, 1), k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"),
            {dia, fiscal::codigoconta(k, 1, 1)});
       },
       [](Exclusoes& x, const QString& k) {
         QStringList pagas;
         const fiscal::Exclusao e = fiscal::excluinota(x.c("BNC"), 1, k, {}, {}, {}, Empresa, &pagas);
         return e == fiscal::Exclusao::Excluida ? QString() : fiscal::mensagemexclusao(e, 1, pagas);
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM NOTAS WHERE [NUMERO DA NOTA] = ?")},
      {"a payable paid meanwhile", "paga",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC", QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, PAGO) VALUES (?, FALSE)"), {k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"), {dia, k});
       },
       [](Exclusoes& x, const QString& k) {
         return Exclusoes::refusal(finance::excluiconta(x.c("BNC"), k, {}) == finance::Exclusao::Paga, "paga");
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM [CONTAS PAGAR] WHERE CODIGO = ?")},
      {"a receivable paid meanwhile", "paga",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC", QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, PAGO) VALUES (?, FALSE)"), {k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"), {dia, k});
       },
       [](Exclusoes& x, const QString& k) { return Exclusoes::refusal(finance::excluititulo(x.c("BNC"), k, {}, Empresa).empty(), "paga"); },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?")},
      {"a purchase note's line entered into stock meanwhile", "baixado",
       [](Exclusoes& x, const QString& k) {
         // The product the line names.
         if (db::toInteger(x.c("BNC").scalar(QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'X0001'"))) == 0)
           testsupport::umproduto(QStringLiteral("X0001"), QStringLiteral("EXTINTOR"));
         x.faz("BNC", QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE]) VALUES (?)"), {k});  // the line's note
         x.faz("BNC", QStringLiteral("INSERT INTO [MOVIMENTO COMPRAS] (LOTE, [CODIGO DO PRODUTO], BAIXADO) VALUES (?, 'X0001', FALSE)"), {k});
       },
       [=](C& s, const QString& k) {
         em(s, "BNC", QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET BAIXADO = TRUE WHERE LOTE = ?"), {k});
       },
       [](Exclusoes& x, const QString& k) {
         return Exclusoes::refusal(!purchasing::excluiitemnota(x.c("BNC"), k, QStringLiteral("X0001"), QStringLiteral("ANA"), {}),
                                   "baixado");
       },
       Exclusoes::linhas("BNC", "SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?")},
      {"a route order's line whose order is closed meanwhile", "fechado",
       [](Exclusoes& x, const QString& k) {
         x.faz("BNC5", QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, 'POSTO')"), {k});
         x.faz("BNC5", QStringLiteral("INSERT INTO [DADOS PEDIDOS1] (CODIGO, [NUMERO DO CLIENTE], [PEDIDO FECHADO]) VALUES (?, ?, FALSE)"),
               {k, k});
         x.faz("BNC5", QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS1] ([CODIGO DO PEDIDO], [NUMERO ITEM], QUANTIDADE) VALUES (?, 1, 1)"),
               {k});
       },
       [=](C& s, const QString& k) {
         // In the order's turn, as its closing takes it.
         db::takeKeyTurn(s.get(QStringLiteral("BNC5")), QStringLiteral("DADOS PEDIDOS1"), {k});
         em(s, "BNC5", QStringLiteral("UPDATE [DADOS PEDIDOS1] SET [PEDIDO FECHADO] = TRUE WHERE CODIGO = ?"), {k});
       },
       [](Exclusoes& x, const QString& k) {
         return Exclusoes::refusal(secondline::excluilinha(x.c("BNC5"), k, 1, security::direitos()) ==
                                       secondline::ResultadoExclusao::PedidoFechado,
                                   "fechado");
       },
       Exclusoes::linhas("BNC5", "SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ?")},
  };
}

}  // namespace

TEST_F(Exclusoes, EveryDeletionRoadLooksAgainAtWhatItAskedWithTheRowsTaken) {
  const bool servidor = testsupport::testBackend() == db::Backend::Postgres;
  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC2"), QStringLiteral("BNC4"),
                           QStringLiteral("BNC5"), QStringLiteral("BNC6"), QStringLiteral("BNC7")};
  int n = 0;
  for (const Estrada& e : estradas()) {
    SCOPED_TRACE(e.nome);
    ++n;
    // Held by the second station while the road runs (in turns on the
    // embedded database), then changed and committed before it.
    for (int vez = 0; vez < (servidor ? 2 : 1); ++vez) {
      const bool segurando = vez == 0;
      if (segurando && servidor && !e.segura) continue;
      SCOPED_TRACE(segurando ? "held" : "committed");
      const QString k = QStringLiteral("%1%2").arg(vez).arg(n, 2, 10, QChar(u'0')) + QStringLiteral("99");
      e.prepara(*this, k);
      const qint64 antes = e.conta(*this, k);
      ASSERT_GT(antes, 0);
      QString dito;
      const auto exclui = [&] {
        try {
          dito = e.exclui(*this, k);
        } catch (const db::DbError& erro) {
          dito = QStringLiteral("the database refused it: ") + erro.description();
        }
      };
      if (segurando) {
        const bool esperou =
            testsupport::segurando(testDatabase(), chaves, [&](db::ConnectionSet& s) { e.muda(s, k); }, exclui);
        if (servidor) {
          EXPECT_TRUE(esperou) << "the road did not wait for the change";
        }
      } else {
        testsupport::comaprimeiracomitada(testDatabase(), chaves, [&](db::ConnectionSet& s) { e.muda(s, k); }, exclui);
      }
      EXPECT_FALSE(dito.isEmpty()) << "deleted";
      EXPECT_TRUE(dito.contains(QString::fromUtf8(e.recusa))) << dito.toStdString();
      EXPECT_FALSE(dito.startsWith(QStringLiteral("the database"))) << dito.toStdString();
      EXPECT_EQ(e.conta(*this, k), antes) << "rows deleted";
    }
  }
  RecordProperty("roads", n);
}

// A note saved for a company another station is deleting, of its CNPJ
// or, stored without one, the first company's: the save waits for the
// deletion (it takes the company's row) and is refused in words, writing
// nothing. The embedded database takes the two in turns: a note of the
// deleted CNPJ is refused.
TEST_F(Exclusoes, ANoteSavedForACompanyBeingDeletedIsRefusedInWords) {
  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC4"), QStringLiteral("BNC6")};
  const QString outra = QStringLiteral("33.333.333/0001-33");
  struct Caso {
    const char* nome;
    bool primeira;  // the company deleted is the first one, and the note is stored without a CNPJ
  };
  for (const Caso& caso : {Caso{"a company of its own", false}, Caso{"the first company", true}}) {
    SCOPED_TRACE(caso.nome);
    // In turns, a note without a CNPJ saved after the first company's
    // deletion is the next first company's, as every such row then is.
    if (caso.primeira && testsupport::testBackend() != db::Backend::Postgres) continue;
    testsupport::esvazia(c("BNC"), {QStringLiteral("NOTAS"), QStringLiteral("[CONTAS A RECEBER]"), QStringLiteral("EMPRESA")});
    faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('PRIMEIRA', ?, ?)"),
        {caso.primeira ? outra : QStringLiteral("22.222.222/0001-22"), !caso.primeira});
    faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('OUTRA', ?, ?)"),
        {caso.primeira ? QStringLiteral("22.222.222/0001-22") : outra, caso.primeira});
    const QString danota = caso.primeira ? QString() : outra;
    QString dito;
    const bool esperou = testsupport::segurando(
        testDatabase(), chaves,
        [&](db::ConnectionSet& s) { EXPECT_FALSE(company::excluiempresa(s.get(QStringLiteral("BNC")), outra).mantida()); },
        [&] { dito = salvanota(db::connections(), QStringLiteral("000777"), danota); });
    EXPECT_TRUE(esperou) << "the save did not wait for the deletion";
    EXPECT_EQ(dito, fiscal::empresaexcluida(danota));
    EXPECT_EQ(db::toInteger(c("BNC").scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS"))), 0);
  }
}

// A cash-book movement posted for a company another station is deleting:
// the posting takes the company's row first, as its deletion does (and as
// every company table's write does at the database). The posting held
// open, the deletion waits for it and refuses in its words; the deletion
// held, the posting waits for it and is refused in its own, writing
// nothing. Never a movement under a CNPJ no company has. The embedded
// database takes the two in turns.
TEST_F(Exclusoes, ACashMovementPostedWhileItsCompanyIsDeletedKeepsItOrIsRefused) {
  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1")};
  const QString outra = QStringLiteral("33.333.333/0001-33");
  for (const bool excluiprimeiro : {false, true}) {
    SCOPED_TRACE(excluiprimeiro ? "the deletion held" : "the posting held");
    testsupport::esvazia(c("BNC1"), {QStringLiteral("CAIXA")});
    testsupport::esvazia(c("BNC"), {QStringLiteral("saldos"), QStringLiteral("caixas"), QStringLiteral("EMPRESA")});
    faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('PRIMEIRA', '22.222.222/0001-22', TRUE)"));
    faz("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('OUTRA', ?, FALSE)"), {outra});
    common::empresa().cnpjempresa = outra;
    common::empresa().numeroempresas = 2;
    const qint64 caixa = testsupport::umcaixa(QStringLiteral("LOJA"), QStringLiteral("1"), outra);
    ASSERT_GT(caixa, 0);
    finance::RetornoCaixa postado;
    const auto posta = [&](db::ConnectionSet& s) {
      postado = finance::lancacaixa(s.get(QStringLiteral("BNC")), s.get(QStringLiteral("BNC1")), QStringLiteral("Teste"),
                                    finance::Evento::digitado(), qint16(caixa), 1, QString(), 0, QString(), QStringLiteral("DOC1"),
                                    QStringLiteral("3.1"), QStringLiteral("X"), db::Money::fromDouble(150), QStringLiteral("E"),
                                    QString(), QStringLiteral("10/03/2026"));
    };
    company::EmpresaMantida mantida;
    const auto exclui = [&](db::ConnectionSet& s) { mantida = company::excluiempresa(s.get(QStringLiteral("BNC")), outra); };
    const bool esperou = excluiprimeiro ? testsupport::segurando(testDatabase(), chaves, exclui, [&] { posta(db::connections()); })
                                        : testsupport::segurando(testDatabase(), chaves, posta, [&] { exclui(db::connections()); });
    EXPECT_TRUE(esperou) << "the second did not wait for the first";
    const qint64 empresas = db::toInteger(c("BNC").scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE CGC = ?"), {outra}));
    const qint64 movimentos = db::toInteger(c("BNC1").scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE cnpj = ?"), {outra}));
    if (excluiprimeiro) {
      EXPECT_FALSE(mantida.mantida());
      EXPECT_NE(postado.lancamento, finance::Lancamento::Lancado);
      EXPECT_EQ(postado.aviso, QStringLiteral("A empresa %1 foi excluída por outra estação: nada foi lançado no caixa.").arg(outra));
      EXPECT_EQ(empresas, 0);
      EXPECT_EQ(movimentos, 0);
    } else {
      EXPECT_EQ(postado.lancamento, finance::Lancamento::Lancado) << postado.aviso.toStdString();
      EXPECT_TRUE(mantida.documentos.contains(QStringLiteral("CAIXA"), Qt::CaseInsensitive)) << mantida.documentos.join(u',').toStdString();
      EXPECT_EQ(empresas, 1);
      EXPECT_EQ(movimentos, 1);
    }
  }
  common::empresa().cnpjempresa = Empresa;
  common::empresa().numeroempresas = 1;
}

// A stock group's deletion and the deletion of one of its products, at
// once on two stations while a third holds the product's row, the group's
// first in the row's queue: both take the product's stock turn before its
// row, so the product's waits for the group's turn and never holds the turn
// the group needs once the row is free. Both end, without a deadlock (which
// the layer would tell as another station's writing).
TEST_F(Exclusoes, AStockGroupsDeletionAndItsProductsTakeTheProductInOneOrder) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "three stations need the server";
  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1")};
  const QString produto = QStringLiteral("GD001");
  faz("BNC1", QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES ('GD', 'GRUPO')"));
  testsupport::umproduto(produto, QStringLiteral("EXTINTOR"));
  const std::unique_ptr<db::ConnectionSet> terceira = testsupport::outraestacao(testDatabase(), chaves);
  const std::unique_ptr<db::ConnectionSet> segunda = testsupport::outraestacao(testDatabase(), chaves);
  db::Database& observador = terceira->get(QStringLiteral("BNC")).database();
  bool grupoexcluido = false;
  {
    db::Transaction tr(observador);
    terceira->get(QStringLiteral("BNC"))
        .execute(QStringLiteral("UPDATE MATERIAIS SET [PRODUTO E PECAS] = 'EXTINTOR ABC' WHERE [CODIGO DO PRODUTO] = ?"), {produto});
    testsupport::SegundaEstacao grupo([&] { grupoexcluido = purchasing::excluinivel(c("BNC1"), QStringLiteral("GD"), {}); });
    EXPECT_TRUE(grupo.esperabloqueio(observador));
    testsupport::SegundaEstacao item([&] { registers::excluiproduto(segunda->get(QStringLiteral("BNC")), produto); });
    EXPECT_TRUE(item.esperambloqueio(observador, 2));
    tr.commit();
    item.termina();
    grupo.termina();
  }
  EXPECT_TRUE(grupoexcluido);
  EXPECT_EQ(db::toInteger(c("BNC").scalar(QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {produto})), 0);
}

// A product another station puts in a stock group while the group is being
// deleted: the deletion deletes only the products and batches it read and
// took, and finding one more, once it holds their stock turns or once it has
// deleted them, refuses whole in its own words: nothing deleted, the new
// product and its batch kept. On the server the other station puts it in
// while holding the turn of the product the deletion waits for, and, apart,
// commits it while the deletion waits for a row; the embedded database
// takes the two in turns, the new product then the deletion's own.
TEST_F(Exclusoes, AProductPutInAStockGroupWhileItIsDeletedKeepsTheGroupWhole) {
  const bool servidor = testsupport::testBackend() == db::Backend::Postgres;
  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1")};
  const auto novo = [](db::ConnectionSet& s, const QString& codigo) {
    registers::FichaProduto p;
    p.codigo = codigo;
    p.produto = QStringLiteral("CARGA");
    registers::gravaproduto(s.get(QStringLiteral("BNC")), p);
    s.get(QStringLiteral("BNC")).execute(
        QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', ?, 2)"), {codigo});
  };
  const auto conta = [&](const char* tabela, const QString& nivel) {
    return db::toInteger(
        c("BNC").scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE SUBSTR([CODIGO DO PRODUTO], 1, 2) = ?").arg(QLatin1String(tabela)),
                        {nivel}));
  };
  for (const char* comoveio : {"held", "committed"}) {
    SCOPED_TRACE(comoveio);
    const bool segura = QByteArray(comoveio) == "held";
    if (!segura && !servidor) continue;
    const QString nivel = segura ? QStringLiteral("GH") : QStringLiteral("GC");
    faz("BNC1", QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES (?, 'GRUPO')"), {nivel});
    testsupport::umproduto(nivel + QStringLiteral("001"), QStringLiteral("EXTINTOR"));
    faz("BNC", QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', ?, 2)"),
        {nivel + QStringLiteral("001")});
    bool excluido = false, vendido = false, mudou = false;
    const auto exclui = [&] { excluido = purchasing::excluinivel(c("BNC1"), nivel, {}, &vendido, &mudou); };
    if (segura) {
      // Put in holding the first product's stock turn, as a movement of it
      // does: the deletion read the group before, and waits for the turn.
      const bool esperou = testsupport::segurando(
          testDatabase(), chaves,
          [&](db::ConnectionSet& s) {
            registers::travaestoque(s.get(QStringLiteral("BNC")), nivel + QStringLiteral("001"));
            novo(s, nivel + QStringLiteral("002"));
          },
          exclui);
      EXPECT_TRUE(esperou) << "the deletion did not wait for the turn";
    } else {
      // Committed while the deletion waits for the first product's row,
      // which a third station holds: its turns taken, its look-again done.
      const std::unique_ptr<db::ConnectionSet> terceira = testsupport::outraestacao(testDatabase(), chaves);
      const std::unique_ptr<db::ConnectionSet> segunda = testsupport::outraestacao(testDatabase(), chaves);
      db::Database& observador = terceira->get(QStringLiteral("BNC")).database();
      db::Transaction tr(observador);
      terceira->get(QStringLiteral("BNC"))
          .execute(QStringLiteral("UPDATE MATERIAIS SET [PRODUTO E PECAS] = 'EXTINTOR ABC' WHERE [CODIGO DO PRODUTO] = ?"),
                   {nivel + QStringLiteral("001")});
      testsupport::SegundaEstacao grupo(exclui);
      EXPECT_TRUE(grupo.esperabloqueio(observador));
      {
        db::Transaction posto(segunda->get(QStringLiteral("BNC")).database());
        novo(*segunda, nivel + QStringLiteral("002"));
        posto.commit();
      }
      tr.commit();
      grupo.termina();
    }
    if (!servidor) {
      // In turns the new product is there when the deletion reads the group.
      EXPECT_TRUE(excluido);
      EXPECT_EQ(conta("MATERIAIS", nivel), 0);
      EXPECT_EQ(conta("LOTES DE MATERIAIS", nivel), 0);
      continue;
    }
    EXPECT_FALSE(excluido) << "deleted";
    EXPECT_TRUE(mudou);
    EXPECT_FALSE(vendido);
    EXPECT_EQ(db::toInteger(c("BNC1").scalar(QStringLiteral("SELECT COUNT(*) FROM [NIVEIS DE MATERIAIS] WHERE NIVEL = ?"), {nivel})), 1);
    EXPECT_EQ(conta("MATERIAIS", nivel), 2);
    EXPECT_EQ(conta("LOTES DE MATERIAIS", nivel), 2);
  }
}
