// Saving and closing a route order: the checks before anything is written,
// the day's cash amount, the due date, the closing transaction with the
// post's follow-up, last order and debit balance, the cash posting, the
// receivable and commission, a failure that leaves nothing, the
// cancellation of a closed order and the post's cheques.
#include "secondline/route_closing_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/issuing_company.h"
#include "company/schema.h"
#include "core/schema_update.h"
#include "finance/cash_book_adjust.h"
#include "finance/cash_book_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "secondline/route_order_record.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/key_turns.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

using namespace secondline;

const QString kPedido = QStringLiteral("0001224PD007");
const QDateTime kAgora(QDate(2024, 3, 15), QTime(10, 30));

db::Money dinheiro(double v) { return db::Money::fromDouble(v); }

TEST(DinheiroDoDia, PagoZeroPerguntaEFaturado) {
  // P paid, A arrears, D discount, T total.
  struct Caso {
    double p, a, d, t;
    bool faturado, respostasim;
    bool pergunta;
    double emdinheiro, pago;
    bool fechar;
  } const casos[] = {
      {20, 30, 5, 50, false, false, false, 45, 20, true},  // paid: A + P - D
      {0, 30, 5, 50, false, false, true, 25, 0, false},    // "Não": stays open, A - D
      {0, 30, 5, 50, false, true, true, 75, 75, true},     // "Sim": A + T - D
      {0, 30, 5, 50, true, false, false, 25, 25, true},    // billed: A - D, no question
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(perguntapagamento(dinheiro(c.p), c.faturado), c.pergunta) << c.p << ' ' << c.faturado;
    const Dinheiro d = valoremdinheiro(dinheiro(c.p), dinheiro(c.a), dinheiro(c.d), dinheiro(c.t), c.faturado, c.respostasim);
    EXPECT_DOUBLE_EQ(d.emdinheiro.toDouble(), c.emdinheiro) << c.p << ' ' << c.faturado << ' ' << c.respostasim;
    EXPECT_DOUBLE_EQ(d.pago.toDouble(), c.pago) << c.p << ' ' << c.faturado << ' ' << c.respostasim;
    EXPECT_EQ(d.fechar, c.fechar) << c.p << ' ' << c.faturado << ' ' << c.respostasim;
  }
}

TEST(DinheiroDoDia, VencimentoECaixaEscolhido) {
  FormHarness h;  // formatadata answers through the program's dialogs
  EXPECT_EQ(levencimento(QStringLiteral("120324")), QDate(2024, 3, 12));
  EXPECT_EQ(levencimento(QStringLiteral("12/03/2024")), QDate(2024, 3, 12));
  EXPECT_FALSE(levencimento(QString()));
  EXPECT_FALSE(levencimento(QStringLiteral("abc")));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  EXPECT_FALSE(levencimento(QStringLiteral("993024")));
  EXPECT_EQ(numerocaixa(QStringLiteral("12-CAIXA P1")), 12);
  EXPECT_EQ(numerocaixa(QStringLiteral(" 3 -LOJA-2")), 3);
  EXPECT_EQ(numerocaixa(QStringLiteral("CAIXA")), 0);
  EXPECT_EQ(numerocaixa(QString()), 0);
}

TEST(DinheiroDoDia, ChecagemDoPagamento) {
  struct Caso {
    bool caixa, faturado, empresa, banco;
    int registro;
    double total;
    bool emite;
    Recusa esperada;
  } const casos[] = {
      {true, true, true, false, 12, 50, true, Recusa::DuasOpcoes},
      {true, false, false, false, 12, 50, true, Recusa::SemSaldo},
      {true, false, true, false, 0, 50, true, Recusa::SemCaixa},
      {false, true, false, false, 0, 50, true, Recusa::SemCaixa},  // billed: the receivable needs a register
      {true, false, false, false, 0, 50, false, Recusa::Nenhuma},  // the setting posts no cash
      {true, false, false, false, 0, 0, true, Recusa::Nenhuma},    // nothing to post
      {true, false, false, true, 12, 50, true, Recusa::Nenhuma},
  };
  for (const Caso& c : casos) {
    Pagamento p{c.caixa, c.faturado, c.empresa, c.banco, c.registro, dinheiro(c.total), c.emite};
    EXPECT_EQ(checapagamento(p), c.esperada) << c.caixa << c.faturado << c.empresa << c.banco << ' ' << c.registro;
  }
  EXPECT_EQ(mensagemrecusa(Recusa::SemCaixa), QStringLiteral("Selecione um Caixa por Favor!"));
}

class Fechamento : public testsupport::DbTest {
 protected:
  security::Direitos pode;
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      secondline::declareSchema(s);
      finance::declareSchema(s);
      company::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    pode.podegravar = pode.podeexcluir = true;
    bnc5().execute(
        QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR, [ULTIMO ORÇAMENTO], "
                       "[TELEFONE 1]) VALUES ('00012', 'POSTO A', '00007', '003', '3333-0000')"));
    bnc().execute(
        QStringLiteral("INSERT INTO CAIXAS (codigo, Descricao, [Centro de custo], [Saldo Atual titular], [saldo Atual], "
                       "cnpj) VALUES (12, 'CAIXA P1', 'CC1', 100, 40, ?)"),
        {common::empresa().cnpjempresa});
    linhas(kPedido, 2);
    linhas(QStringLiteral("0001224PD008"), 1);  // another order of the post
  }

  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  void linhas(const QString& pedido, int n) {
    bnc5().execute(
        QStringLiteral("INSERT INTO [DADOS PEDIDOS1] (CODIGO, [NUMERO DO CLIENTE], [VALOR DO PEDIDO]) VALUES (?, '00012', 25)"),
        {pedido});
    for (int i = 1; i <= n; ++i)
      bnc5().execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS1] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], QUANTIDADE, "
                                    "SUBTOTAL, [NUMERO ITEM], [CODIGO DO CLIENTE]) VALUES (?, ?, 1, 25, ?, '00012')"),
                     {pedido, QStringLiteral("M%1").arg(i), i});
  }

  PedidoSalvo pedido() {
    PedidoSalvo p;
    p.codigo = kPedido;
    p.posto = QStringLiteral("00012");
    p.nomeposto = QStringLiteral("POSTO A");
    p.vendedor = QStringLiteral("00007");
    p.numero = QStringLiteral("007");
    p.ano = QStringLiteral("24");
    p.emissao = QDate(2024, 3, 15);
    p.total = dinheiro(50);
    p.pago = dinheiro(20);
    p.atrasados = dinheiro(30);
    p.emdinheiro = dinheiro(50);
    p.fechar = true;
    p.caixa = true;
    p.registro = 12;
    p.saldoempresa = 1;
    return p;
  }

  qint64 conta(const db::Connection& c, const QString& sql, const db::Params& params = {}) {
    return db::toInteger(c.scalar(sql, params));
  }
  qint64 salvas() { return conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS]")); }
  qint64 trabalho() {
    return conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ?"), {kPedido});
  }
  qint64 acompanhamentos() {
    return conta(key(QStringLiteral("BNC7")), QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"));
  }
  double saldo(const char* coluna) {
    return db::toDouble(bnc5().scalar(
        QStringLiteral("SELECT [%1] FROM [SALDO DEVEDOR] WHERE [CODIGO CLIENTE] = '00012'").arg(QString::fromLatin1(coluna))));
  }
};

TEST_F(Fechamento, ChecagensAntesDeGravar) {
  EXPECT_EQ(checapedido(bnc5(), kPedido, true, QStringLiteral("15/03/2024"), QStringLiteral("00007"), pode), Recusa::Nenhuma);
  security::Direitos nada;
  struct Caso {
    QString codigo, data, vendedor;
    bool fechar;
    const security::Direitos* direitos;
    Recusa esperada;
  } const casos[] = {
      {kPedido, QStringLiteral("15/03/2024"), QStringLiteral("00007"), true, &nada, Recusa::SemDireito},
      {kPedido, QString(), QStringLiteral("00007"), true, &pode, Recusa::SemData},
      {kPedido, QStringLiteral("31/02/2024"), QStringLiteral("00007"), true, &pode, Recusa::DataInvalida},
      {kPedido, QStringLiteral("15/03/2024"), QString(), true, &pode, Recusa::SemVendedor},
      {QStringLiteral("0001224PD009"), QStringLiteral("15/03/2024"), QStringLiteral("00007"), true, &pode, Recusa::SemItens},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(checapedido(bnc5(), c.codigo, c.fechar, c.data, c.vendedor, *c.direitos), c.esperada) << int(c.esperada);

  // Listed as sent: refused only when closing; among the saved: always.
  bnc5().execute(QStringLiteral("INSERT INTO [PEDIDOS ENVIADOS] (CODIGO, [CODIGO CLIENTE]) VALUES (?, '00012')"), {kPedido});
  EXPECT_EQ(checapedido(bnc5(), kPedido, true, QStringLiteral("15/03/2024"), QStringLiteral("00007"), pode), Recusa::JaSalvo);
  EXPECT_EQ(checapedido(bnc5(), kPedido, false, QStringLiteral("15/03/2024"), QStringLiteral("00007"), pode), Recusa::Nenhuma);
  bnc5().execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE]) VALUES ('0001224PD008', '00012')"));
  EXPECT_EQ(
      checapedido(bnc5(), QStringLiteral("0001224PD008"), false, QStringLiteral("15/03/2024"), QStringLiteral("00007"), pode),
      Recusa::JaSalvo);
  EXPECT_EQ(mensagemrecusa(Recusa::JaSalvo), QStringLiteral("Este pedido Ja Foi Salvo Impossivel Altera-lo!"));
}

TEST_F(Fechamento, FechaMoveORegistraNoPostoEPostaOCaixa) {
  std::vector<LancamentoCaixa> postados;
  PedidoSalvo p = pedido();
  p.lancacaixa = true;
  gravapedido(
      bnc5(), bnc(), key(QStringLiteral("BNC7")), p,
      [&](const LancamentoCaixa& l) {
        postados.push_back(l);
        return true;
      },
      kAgora);

  ASSERT_EQ(postados.size(), 1u);
  EXPECT_EQ(postados[0].registro, 12);
  EXPECT_EQ(postados[0].saldoempresa, 1);
  EXPECT_EQ(postados[0].tipo, QStringLiteral("E"));
  EXPECT_EQ(postados[0].origem, QStringLiteral("Transferido do P1"));
  EXPECT_EQ(postados[0].codigo, kPedido);
  EXPECT_EQ(postados[0].destino, QStringLiteral("00012"));
  EXPECT_EQ(postados[0].historico, QStringLiteral("POSTO A"));
  EXPECT_DOUBLE_EQ(postados[0].valor.toDouble(), 50);

  const db::RecordSet cab = bnc5().query(
      QStringLiteral("SELECT [PEDIDO FECHADO], [EM DINHEIRO], [VALOR DO PEDIDO], NUMERO, VENDEDOR FROM [DADOS PEDIDOS] WHERE "
                     "CODIGO = ?"),
      {kPedido});
  ASSERT_EQ(cab.count(), 1);
  EXPECT_TRUE(db::toFlag(cab.valueAt(0, 0)));
  EXPECT_DOUBLE_EQ(db::toDouble(cab.valueAt(0, 1)), 50);
  EXPECT_DOUBLE_EQ(db::toDouble(cab.valueAt(0, 2)), 50);
  EXPECT_EQ(db::toText(cab.valueAt(0, 3)), QStringLiteral("007"));
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS1] WHERE CODIGO = ?"), {kPedido}), 0);
  EXPECT_EQ(salvas(), 2);
  EXPECT_EQ(trabalho(), 0);
  // The other order of the post stays in hand.
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1]")), 1);

  const db::RecordSet posto = bnc5().query(
      QStringLiteral("SELECT [ULTIMO ORÇAMENTO], ULTIMOANO FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = '00012'"));
  EXPECT_EQ(db::toText(posto.valueAt(0, 0)), QStringLiteral("007"));
  EXPECT_EQ(db::toText(posto.valueAt(0, 1)), QStringLiteral("24"));

  const db::RecordSet seg =
      key(QStringLiteral("BNC7"))
          .query(QStringLiteral("SELECT TIPO, aprovado, TELEFONE, [VALOR TOTAL], CLIENTE, VENDEDOR, CODIGO FROM "
                                "[ORCAMENTOS ENVIADOS]"));
  ASSERT_EQ(seg.count(), 1);
  EXPECT_EQ(db::toInteger(seg.valueAt(0, 0)), 4);
  EXPECT_EQ(db::toText(seg.valueAt(0, 1)), QStringLiteral("1"));
  EXPECT_EQ(db::toText(seg.valueAt(0, 2)), QStringLiteral("3333-0000"));
  EXPECT_DOUBLE_EQ(db::toDouble(seg.valueAt(0, 3)), 50);
  EXPECT_EQ(db::toText(seg.valueAt(0, 6)), kPedido);
  // A cash order makes no receivable.
  EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")), 0);
}

// Two and eight stations closing one order at once, the first one's
// closing held open: the others wait for the order's turn and are told it
// was saved, as the checks tell it, with nothing written: one saved order
// with its lines, one follow-up, the post's balance moved once.
TEST_F(Fechamento, EstacoesFechandoOMesmoPedidoOuvemQueJaFoiSalvo) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    // The first round's closed order goes too, final as it is.
    testsupport::esvazia(bnc5(), {QStringLiteral("[DADOS PEDIDOS]"), QStringLiteral("[PRODUTOS DOS PEDIDOS]"),
                                  QStringLiteral("[DADOS PEDIDOS1]"), QStringLiteral("[PRODUTOS DOS PEDIDOS1]"),
                                  QStringLiteral("[SALDO DEVEDOR]")});
    key(QStringLiteral("BNC7")).execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS]"));
    linhas(kPedido, 2);
    std::atomic<int> recusados{0};
    {
      db::Transaction tr(database());
      ASSERT_EQ(gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), pedido(), {}, kAgora).recusa, Recusa::Nenhuma);
      testsupport::OutrasEstacoes outras(testDatabase().settings(),
                                         {QStringLiteral("BNC"), QStringLiteral("BNC5"), QStringLiteral("BNC7")}, estacoes - 1,
                                         [&](db::ConnectionSet& set, int) {
                                           if (gravapedido(set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC")),
                                                           set.get(QStringLiteral("BNC7")), pedido(), {}, kAgora)
                                                   .recusa == Recusa::JaSalvo)
                                             ++recusados;
                                         });
      EXPECT_EQ(outras.esperambloqueio(*observador), estacoes - 1);
      tr.commit();
    }
    EXPECT_EQ(recusados.load(), estacoes - 1);
    EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS] WHERE CODIGO = ?"), {kPedido}), 1);
    EXPECT_EQ(salvas(), 2);
    EXPECT_EQ(acompanhamentos(), 1);
    EXPECT_DOUBLE_EQ(saldo("SALDO DEVEDOR"), 30);
  }
}

TEST_F(Fechamento, SaldoDevedorDoPosto) {
  struct Caso {
    QVariant antes;  // invalid: no row
    double a, t, p, l1;
    double depois;
  } const casos[] = {
      {100.0, 30, 50, 20, 0, 100},  // 100 - 30 + 50 - 20
      {QVariant(QMetaType(QMetaType::Double)), 10, 50, 0, 0, 40},
      {QVariant(), 0, 50, 20, 0, 30},
  };
  int n = 10;
  for (const Caso& c : casos) {
    bnc5().execute(QStringLiteral("DELETE FROM [SALDO DEVEDOR]"));
    if (c.antes.isValid())
      bnc5().execute(QStringLiteral("INSERT INTO [SALDO DEVEDOR] ([CODIGO CLIENTE], [SALDO DEVEDOR]) VALUES ('00012', ?)"),
                     {c.antes.isNull() ? QVariant() : QVariant::fromValue(db::Money::fromDouble(c.antes.toDouble()))});
    PedidoSalvo p = pedido();
    p.codigo = QStringLiteral("0001224PD%1").arg(n++, 3, 10, QLatin1Char('0'));
    linhas(p.codigo, 1);
    p.atrasados = dinheiro(c.a);
    p.total = dinheiro(c.t);
    p.pago = dinheiro(c.p);
    gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), p, {}, kAgora);
    EXPECT_DOUBLE_EQ(saldo("SALDO DEVEDOR"), c.depois) << p.codigo.toStdString();
    EXPECT_TRUE(bnc5().scalar(QStringLiteral("SELECT [SALDO DEVEDOR PECAS] FROM [SALDO DEVEDOR]")).isNull())
        << p.codigo.toStdString();
  }
  // Pieces lent add to what is owed, a null count reading 0; none lent leaves it.
  PedidoSalvo p = pedido();
  p.codigo = QStringLiteral("0001224PD020");
  linhas(p.codigo, 1);
  p.p1 = 2;
  p.p2 = 0;
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), p, {}, kAgora);
  EXPECT_DOUBLE_EQ(saldo("SALDO DEVEDOR PECAS"), 2);
  EXPECT_TRUE(bnc5().scalar(QStringLiteral("SELECT [SALDO DEVEDOR P2] FROM [SALDO DEVEDOR]")).isNull());
  // Every closing adds its follow-up row.
  EXPECT_EQ(acompanhamentos(), 4);
}

TEST_F(Fechamento, FaturadoFazOReceberEAComissao) {
  PedidoSalvo p = pedido();
  p.caixa = false;
  p.faturado = true;
  p.total = dinheiro(200);
  p.comissao = 5;
  p.vencimento = QDate(2024, 3, 12);
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), p, {}, kAgora);
  const db::RecordSet r = bnc().query(QStringLiteral(
      "SELECT COMISSAO, [DATA VENCIMENTO], [CENTRO DE CUSTO], CAIXA, [VALOR DESTA PARCELA], [CODIGO DO VENDEDOR] FROM [CONTAS A "
      "RECEBER] WHERE CODIGO = '0001224PD007'"));
  ASSERT_EQ(r.count(), 1);
  EXPECT_DOUBLE_EQ(db::toDouble(r.valueAt(0, 0)), 10);
  EXPECT_EQ(r.valueAt(0, 1).toDate(), QDate(2024, 3, 12));
  EXPECT_EQ(db::toText(r.valueAt(0, 2)), QStringLiteral("CC1"));
  EXPECT_EQ(db::toText(r.valueAt(0, 3)), QStringLiteral("12"));
  EXPECT_DOUBLE_EQ(db::toDouble(r.valueAt(0, 4)), 200);
  const db::RecordSet c = bnc().query(
      QStringLiteral(
          "SELECT [COMISSAO MAO DE OBRA], [MAO DE OBRA % COMISSÃO], COMISSIONADO FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ?"),
      {kPedido});
  ASSERT_EQ(c.count(), 1);
  EXPECT_DOUBLE_EQ(db::toDouble(c.valueAt(0, 0)), 10);
  EXPECT_DOUBLE_EQ(db::toDouble(c.valueAt(0, 1)), 5);
  EXPECT_EQ(db::toText(c.valueAt(0, 2)), QStringLiteral("00007"));

  // A receivable already there: the next order code's pair is not made.
  PedidoSalvo outro = p;
  outro.codigo = QStringLiteral("0001224PD008");
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj) VALUES ('0001224PD008', ?)"),
                {common::empresa().cnpjempresa});
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), outro, {}, kAgora);
  EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")), 2);
  EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA]")), 1);
  // A cancelled due date closes the order without either.
  PedidoSalvo semdata = p;
  semdata.codigo = QStringLiteral("0001224PD009");
  semdata.vencimento.reset();
  linhas(semdata.codigo, 1);
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), semdata, {}, kAgora);
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS] WHERE CODIGO = '0001224PD009'")), 1);
  EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")), 2);
}

TEST_F(Fechamento, PedidoAbertoSoGravaOCabecalho) {
  PedidoSalvo p = pedido();
  p.fechar = false;
  p.emdinheiro = dinheiro(25);
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), p, {}, kAgora);
  const db::RecordSet cab = bnc5().query(
      QStringLiteral("SELECT [PEDIDO FECHADO], [EM DINHEIRO], VENDEDOR FROM [DADOS PEDIDOS1] WHERE CODIGO = ?"), {kPedido});
  ASSERT_EQ(cab.count(), 1);
  EXPECT_FALSE(db::toFlag(cab.valueAt(0, 0)));
  EXPECT_DOUBLE_EQ(db::toDouble(cab.valueAt(0, 1)), 25);
  EXPECT_EQ(db::toText(cab.valueAt(0, 2)), QStringLiteral("00007"));
  EXPECT_EQ(trabalho(), 2);
  EXPECT_EQ(salvas(), 0);
  EXPECT_EQ(acompanhamentos(), 0);
  // A header missing from the work table is made.
  bnc5().execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS1]"));
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), p, {}, kAgora);
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS1] WHERE CODIGO = ?"), {kPedido}), 1);
}

TEST_F(Fechamento, FalhaNoMeioDesfazTudo) {
  const auto nadagravado = [&](const char* onde) {
    EXPECT_EQ(trabalho(), 2) << onde;
    EXPECT_EQ(salvas(), 0) << onde;
    EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS]")), 0) << onde;
    EXPECT_EQ(acompanhamentos(), 0) << onde;
    EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [SALDO DEVEDOR]")), 0) << onde;
    EXPECT_EQ(db::toText(bnc5().scalar(QStringLiteral("SELECT [ULTIMO ORÇAMENTO] FROM [CADASTRO DE POSTOS]"))),
              QStringLiteral("003"))
        << onde;
    EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")), 0) << onde;
    EXPECT_EQ(conta(key(QStringLiteral("BNC1")), QStringLiteral("SELECT COUNT(*) FROM caixa")), 0) << onde;
    EXPECT_DOUBLE_EQ(db::toDouble(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM CAIXAS"))), 100) << onde;
  };
  const auto caixareal = [this](const LancamentoCaixa& l) {
    return finance::lancacaixa(bnc(), key(QStringLiteral("BNC1")), QString(),
                               finance::identidadedoevento(finance::FonteEvento::Pedido, l.codigo), qint16(l.registro),
                               qint16(l.saldoempresa), QString(), 0, QString(), l.codigo, l.destino, l.historico, l.valor, l.tipo,
                               l.origem)
               .lancamento != finance::Lancamento::Falhou;
  };

  // The commission of a billed order fails: nothing of the closing stays.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"));
  PedidoSalvo faturado = pedido();
  faturado.caixa = false;
  faturado.faturado = true;
  faturado.vencimento = QDate(2024, 4, 1);
  EXPECT_THROW(gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), faturado, caixareal, kAgora), db::DbError);
  nadagravado("comissao");

  // The follow-up fails after the cash posting: the cash goes back too.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"));
  PedidoSalvo emcaixa = pedido();
  emcaixa.lancacaixa = true;
  EXPECT_THROW(gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), emcaixa, caixareal, kAgora), db::DbError);
  nadagravado("acompanhamento");

  // A cash posting that fails undoes the save.
  EXPECT_THROW(gravapedido(
                   bnc5(), bnc(), key(QStringLiteral("BNC7")), emcaixa, [](const LancamentoCaixa&) { return false; }, kAgora),
               db::DbError);
  nadagravado("caixa");
}

TEST_F(Fechamento, CancelamentoSemDireitoOuComFalhaNadaApaga) {
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), pedido(), {}, kAgora);
  PedidoSalvo outro = pedido();
  outro.codigo = QStringLiteral("0001224PD008");
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), outro, {}, kAgora);
  bnc5().execute(QStringLiteral("INSERT INTO [PEDIDOS ENVIADOS] (CODIGO, [CODIGO CLIENTE]) VALUES (?, '00012'), "
                                "('0001224PD008', '00012')"),
                 {kPedido});
  const auto restantes = [&](const QString& codigo) {
    return conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS] WHERE [CODIGO DO PEDIDO] = ?"), {codigo}) +
           conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS] WHERE CODIGO = ?"), {codigo}) +
           conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [PEDIDOS ENVIADOS] WHERE CODIGO = ?"), {codigo});
  };
  ASSERT_EQ(restantes(kPedido), 4);

  security::Direitos nada;
  EXPECT_EQ(cancelapedido(bnc5(), bnc(), kPedido, nada, {}).resultado, Cancelamento::SemDireito);
  EXPECT_EQ(restantes(kPedido), 4);

  // The third delete fails: the lines and the header stay.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("PEDIDOS ENVIADOS"),
                             {QStringLiteral("DELETE")});
  EXPECT_THROW(cancelapedido(bnc5(), bnc(), kPedido, pode, {}), db::DbError);
  EXPECT_EQ(restantes(kPedido), 4);
}

TEST_F(Fechamento, CancelamentoApagaAsTresPartes) {
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), pedido(), {}, kAgora);
  PedidoSalvo outro = pedido();
  outro.codigo = QStringLiteral("0001224PD008");
  gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), outro, {}, kAgora);
  bnc5().execute(QStringLiteral("INSERT INTO [PEDIDOS ENVIADOS] (CODIGO, [CODIGO CLIENTE]) VALUES (?, '00012')"), {kPedido});
  EXPECT_EQ(cancelapedido(bnc5(), bnc(), kPedido, pode, {}).resultado, Cancelamento::Cancelado);
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS] WHERE [CODIGO DO PEDIDO] = ?"), {kPedido}),
            0);
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS]")), 1);
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [PEDIDOS ENVIADOS]")), 0);
  EXPECT_EQ(salvas(), 1);  // the other order's line
}

// The paid amount a closing counted on the post's balance, read back from
// what the saved header holds: every closing valoremdinheiro lets through
// gives back its P, but a cash order taken as paid whole, with arrears and
// discount apart, which its header cannot tell from one paid T as typed.
TEST(DinheiroDoDia, OPagoDoPedidoSaiDoCabecalhoSalvo) {
  struct Caso {
    double p, a, d, t;
    bool faturado, respostasim, sabido;
  } const casos[] = {
      {20, 30, 5, 50, false, false, true},   // paid as typed
      {50, 30, 5, 50, false, false, false},  // paid T as typed: A + T - D, as the whole taken as paid
      {50, 5, 5, 50, false, false, true},    // the same with arrears and discount alike: P = T either way
      {0, 30, 5, 50, false, true, false},    // taken as paid whole: A + T - D
      {0, 5, 5, 50, false, true, true},     {0, 0, 0, 50, false, true, true},
      {0, 30, 5, 50, true, false, true},   // billed, paid nothing: P = A - D
      {20, 30, 5, 50, true, false, true},  // billed and paid as typed
      {0, 0, 0, 50, true, false, true},
  };
  for (const Caso& c : casos) {
    const Dinheiro d = valoremdinheiro(dinheiro(c.p), dinheiro(c.a), dinheiro(c.d), dinheiro(c.t), c.faturado, c.respostasim);
    ASSERT_TRUE(d.fechar);
    const std::optional<db::Money> pago = pagodopedido(d.emdinheiro, dinheiro(c.a), dinheiro(c.d), dinheiro(c.t), c.faturado);
    SCOPED_TRACE(testing::Message() << c.p << ' ' << c.a << ' ' << c.d << ' ' << c.faturado << ' ' << c.respostasim);
    ASSERT_EQ(pago.has_value(), c.sabido);
    if (pago) {
      EXPECT_EQ(*pago, d.pago);
    }
  }
}

// Closed orders of a post above the salesmen's codes, whose salesman
// carries stock: their lines posted and their closings made as the form
// makes them, the cash through the book's own poster.
class CancelaPedido : public Fechamento {
 protected:
  void SetUp() override {
    Fechamento::SetUp();
    bnc5().execute(
        QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR) "
                       "VALUES ('00150', 'POSTO B', '00007')"));
    bnc5().execute(
        QStringLiteral("INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE) "
                       "VALUES ('00150', 'M1', 12), ('00007', 'M1', 10)"));
    bnc5().execute(
        QStringLiteral("INSERT INTO [SALDO DEVEDOR] ([CODIGO CLIENTE], [SALDO DEVEDOR], [SALDO DEVEDOR PECAS]) "
                       "VALUES ('00150', 100, 3)"));
  }

  PostaCaixa caixa(db::ConnectionSet& set) {
    return [&set](const LancamentoCaixa& l) {
      return finance::acertacaixa(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC1")), QStringLiteral("Pedidos"),
                                  finance::identidadedoevento(finance::FonteEvento::Pedido, l.codigo), qint16(l.registro),
                                  qint16(l.saldoempresa), l.codigo, l.destino, l.historico, l.valor, l.tipo, l.origem)
                 .lancamento != finance::Lancamento::Falhou;
    };
  }
  PostaCaixa caixa() { return caixa(db::connections()); }

  struct Fecho {
    QString numero;
    bool faturado = false;
    double pago = 0, atrasados = 0, desconto = 0, p1 = 0, p2 = 0;
    bool pagozero = false;
  };
  // Posts a consignment of 5 and a sale of 2 of M1 at 10 each and closes
  // the order.
  QString fecha(const Fecho& f) {
    Lancamento l;
    l.posto = QStringLiteral("00150");
    l.ano = QStringLiteral("24");
    l.numero = f.numero;
    l.vendedor = QStringLiteral("00007");
    l.data = QDate(2024, 3, 15);
    db::Money total;
    for (const auto& [tipo, quantidade] : {std::pair{"C", 5.0}, std::pair{"V", 2.0}}) {
      l.linha = {};
      l.linha.produto = QStringLiteral("M1");
      l.linha.descricao = QString::fromLatin1(tipo);
      l.linha.tipo = QString::fromLatin1(tipo);
      l.linha.quantidade = quantidade;
      l.linha.unitario = dinheiro(10);
      l.linha.subtotal = dinheiro(10 * quantidade);
      total = lancalinha(bnc5(), l, pode, kAgora.date()).total;
    }
    PedidoSalvo p;
    p.codigo = codigopedido(l.posto, l.ano, l.numero);
    p.posto = l.posto;
    p.nomeposto = QStringLiteral("POSTO B");
    p.vendedor = l.vendedor;
    p.numero = l.numero;
    p.ano = l.ano;
    p.emissao = l.data;
    p.total = total;
    p.atrasados = dinheiro(f.atrasados);
    p.desconto = dinheiro(f.desconto);
    const Dinheiro d = valoremdinheiro(dinheiro(f.pago), p.atrasados, p.desconto, total, f.faturado, f.pagozero);
    p.pago = d.pago;
    p.emdinheiro = d.emdinheiro;
    p.fechar = d.fechar;
    EXPECT_TRUE(p.fechar);
    p.caixa = !f.faturado;
    p.faturado = f.faturado;
    p.comissao = 5;
    p.p1 = f.p1;
    p.p2 = f.p2;
    p.registro = 12;
    p.saldoempresa = 1;
    p.lancacaixa = !f.faturado;
    if (f.faturado) p.vencimento = QDate(2024, 4, 15);
    EXPECT_EQ(gravapedido(bnc5(), bnc(), key(QStringLiteral("BNC7")), p, caixa(), kAgora).recusa, Recusa::Nenhuma);
    return p.codigo;
  }

  // What the orders moved, as the post, the salesman, the book, the
  // register and the titles hold it, and the orders' rows.
  QStringList retrato() {
    const auto valor = [](const QVariant& v) { return db::isNull(v) ? QStringLiteral("-") : QString::number(db::toDouble(v)); };
    QStringList r;
    const auto junta = [&](const db::Connection& c, const QString& sql) {
      const db::RecordSet rs = c.query(sql);
      for (int i = 0; i < rs.count(); ++i)
        for (int k = 0; k < rs.fieldCount(); ++k) r << valor(rs.valueAt(i, k));
      r << QStringLiteral("|");
    };
    junta(bnc5(), QStringLiteral("SELECT QUANTIDADE FROM [PRODUTOS DOS POSTOS] ORDER BY [CODIGO DO CLIENTE]"));
    junta(bnc5(), QStringLiteral("SELECT [SALDO DEVEDOR], [SALDO DEVEDOR PECAS], COALESCE([SALDO DEVEDOR P2], 0) "
                                 "FROM [SALDO DEVEDOR] WHERE [CODIGO CLIENTE] = '00150'"));
    junta(key(QStringLiteral("BNC1")), QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM caixa"));
    junta(bnc(), QStringLiteral("SELECT [Saldo Atual titular], [saldo Atual] FROM CAIXAS"));
    junta(bnc(), QStringLiteral("SELECT COUNT(*), SUM([VALOR DESTA PARCELA]) FROM [CONTAS A RECEBER]"));
    junta(bnc(), QStringLiteral("SELECT COUNT(*), SUM([COMISSAO MAO DE OBRA]) FROM [COMISSOES DE VENDA]"));
    junta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS]"));
    junta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS]"));
    return r;
  }
};

// A billed order (receivable, commission, balance, stock) and a cash order
// (the book and its register, balance and pieces lent, stock) cancelled:
// each takes back what it moved and nothing of another order of the post;
// cancelled again, nothing more moves.
TEST_F(CancelaPedido, OCancelamentoDevolveOQueOPedidoMoveu) {
  fecha({QStringLiteral("003"), true});  // stays
  const QStringList antes = retrato();
  const QString faturado = fecha({QStringLiteral("004"), true, 0, 0, 5});
  const QString emcaixa = fecha({QStringLiteral("005"), false, 20, 0, 0, 2, 1});
  ASSERT_NE(retrato(), antes);
  ASSERT_EQ(conta(key(QStringLiteral("BNC1")), QStringLiteral("SELECT COUNT(*) FROM caixa WHERE CODIGO = ?"), {emcaixa}), 1);
  ASSERT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {faturado}), 1);
  for (int vez = 0; vez < 2; ++vez) {
    for (const QString& codigo : {faturado, emcaixa}) {
      const PedidoCancelado c = cancelapedido(bnc5(), bnc(), codigo, pode, caixa());
      EXPECT_EQ(c.resultado, Cancelamento::Cancelado) << codigo.toStdString();
      EXPECT_FALSE(c.saldonaoacertado) << codigo.toStdString();
    }
    EXPECT_EQ(retrato(), antes) << vez;
  }
  // The closed orders, final rows, went under the cancellation's undo, once each.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre4"), QStringLiteral("DADOS PEDIDOS"),
                                   QStringLiteral("cancelamento do pedido")),
            2);
}

// With several companies the billed order's receivable carries its
// company: the cancellation takes it back, and another company's title of
// the same code stays.
TEST_F(CancelaPedido, WithSeveralCompaniesTheOrdersReceivableIsItsCompanysAndGoesWithIt) {
  common::empresa().numeroempresas = 2;
  const QString codigo = fecha({QStringLiteral("008"), true});
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT cnpj FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigo})),
            common::empresa().cnpjempresa);
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, PAGO) VALUES (?, '99888777000166', TRUE)"),
                {codigo});
  EXPECT_EQ(cancelapedido(bnc5(), bnc(), codigo, pode, caixa()).resultado, Cancelamento::Cancelado);
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT cnpj FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigo})),
            QStringLiteral("99888777000166"));
  EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigo}), 1);
}

// What cannot be taken back: a receivable paid (by its flag or its date),
// a commission paid (the receivable's, or a line's settled to the
// salesman), a movement whose register was closed since. The
// cancellation is refused and changes nothing.
TEST_F(CancelaPedido, OQueNaoSeDesfazRecusaOCancelamentoENadaMuda) {
  struct Caso {
    bool faturado;
    const char* marca;  // what makes it impossible
    Cancelamento esperado;
  } const casos[] = {
      {true, "UPDATE [CONTAS A RECEBER] SET PAGO = TRUE", Cancelamento::ContaPaga},
      {true, "UPDATE [CONTAS A RECEBER] SET [DATA DO PAGAMENTO] = NOW()", Cancelamento::ContaPaga},
      {true, "UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE", Cancelamento::ComissaoPaga},
      // A line's commission settled to the salesman.
      {true, "UPDATE mestre4.[PRODUTOS DOS PEDIDOS] SET PAGO = TRUE", Cancelamento::ComissaoPaga},
      {false, "UPDATE CAIXAS SET [data encerramento] = NOW()", Cancelamento::CaixaRecusou},
  };
  int n = 10;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.marca);
    const QString codigo = fecha({QString::number(n++), c.faturado, c.faturado ? 0.0 : 20.0});
    bnc().execute(QString::fromLatin1(c.marca));
    const QStringList antes = retrato();
    const PedidoCancelado r = cancelapedido(bnc5(), bnc(), codigo, pode, caixa());
    EXPECT_EQ(r.resultado, c.esperado);
    EXPECT_EQ(retrato(), antes);
    if (c.esperado != Cancelamento::CaixaRecusou) {
      EXPECT_FALSE(mensagemcancelamento(r).isEmpty());
    }
    bnc().execute(QStringLiteral("UPDATE CAIXAS SET [data encerramento] = NULL"));
  }
  EXPECT_EQ(mensagemcancelamento({Cancelamento::ContaPaga}),
            QStringLiteral("Este Pedido Tem Conta a Receber Paga, Impossivel Cancelar!!"));
}

// What the closing added to the post's money balance is not stored for a
// cash order taken as paid whole with arrears apart from the discount, nor
// where arrears were received (taken off only when the post had a balance
// row then): that balance stays as it is, and says so; the rest is taken
// back.
TEST_F(CancelaPedido, OQueOPedidoSomouAoSaldoSemEstarGravadoFicaEAvisa) {
  int n = 6;
  for (const Fecho& f : {Fecho{QString(), false, 0, 30, 5, 2, 0, true}, Fecho{QString(), false, 20, 30, 0, 2, 0},
                         Fecho{QString(), true, 0, 10, 0, 0, 1}}) {
    SCOPED_TRACE(n);
    const QStringList antes = retrato();
    Fecho este = f;
    este.numero = QStringLiteral("%1").arg(n++, 3, 10, QLatin1Char('0'));
    const QString codigo = fecha(este);
    const QString saldo =
        db::toText(bnc5().scalar(QStringLiteral("SELECT [SALDO DEVEDOR] FROM [SALDO DEVEDOR] "
                                                "WHERE [CODIGO CLIENTE] = '00150'")));
    const PedidoCancelado c = cancelapedido(bnc5(), bnc(), codigo, pode, caixa());
    EXPECT_EQ(c.resultado, Cancelamento::Cancelado);
    EXPECT_TRUE(c.saldonaoacertado);
    QStringList esperado = antes;
    esperado[3] = QString::number(saldo.toDouble());  // the post's money balance, after the two stocks and "|"
    EXPECT_EQ(retrato(), esperado);
    EXPECT_TRUE(mensagemcancelamento(c).startsWith(QStringLiteral("Pedido Cancelado! O Saldo Devedor em R$ do Posto")));
  }
}

// Billed orders an earlier version closed in an installation that has two
// companies now: their receivables carry no company. Whether the update
// stamped them (their register is the company's) or left them so (a
// register it cannot tell), the order's roads take each as the order's
// own: the paid one refuses the cancellation and nothing changes, the
// unpaid one goes with its order, and a new order closed under a code whose
// earlier receivable was left behind gets no second one.
TEST_F(CancelaPedido, AnEarlierBilledOrdersReceivableWithoutCompanyIsTheOrdersOwn) {
  const QString outra = QStringLiteral("99888777000166");
  const struct {
    const char* caso;
    bool atualiza;
    int caixa;       // the register the receivable names
    bool duas;       // two companies at the update (else the second comes after it)
    bool carimbada;  // the update gives it the company
  } casos[] = {{"stamped by its register", true, 12, true, true},
               {"stamped with the only company", true, 99, false, true},
               {"left without company", true, 99, true, false},
               {"as stored", false, 12, true, false}};
  int n = 20;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    common::empresa().numeroempresas = 1;
    QStringList codigos;
    for (int i = 0; i < 3; ++i) codigos << fecha({QString::number(n++), true});
    // As the earlier version wrote them; the first is paid, the third's
    // order was cancelled by that version, which left its receivable.
    for (const QString& codigo : codigos)
      bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET cnpj = NULL, caixa = ? WHERE CODIGO = ?"),
                    {QString::number(c.caixa), codigo});
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = NOW() WHERE CODIGO = ?"),
                  {codigos[0]});
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('A', ?)"), {common::empresa().cnpjempresa});
    if (c.duas) bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('B', ?)"), {outra});
    if (c.atualiza) core::atualizaestrutura(database(), db::schema());
    if (!c.duas) bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('B', ?)"), {outra});
    const QString esperada = c.carimbada ? common::empresa().cnpjempresa : QString();
    EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT cnpj FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigos[1]})),
              esperada);
    common::empresa().numeroempresas = 2;

    const QStringList antes = retrato();
    const PedidoCancelado paga = cancelapedido(bnc5(), bnc(), codigos[0], pode, caixa());
    EXPECT_EQ(mensagemcancelamento(paga), QStringLiteral("Este Pedido Tem Conta a Receber Paga, Impossivel Cancelar!!"));
    EXPECT_EQ(retrato(), antes);

    EXPECT_EQ(cancelapedido(bnc5(), bnc(), codigos[1], pode, caixa()).resultado, Cancelamento::Cancelado);
    EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigos[1]}), 0);
    EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS] WHERE CODIGO = ?"), {codigos[1]}), 0);

    testsupport::escrevefinais(database(), [&] {
      bnc5().execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS] WHERE CODIGO = ?"), {codigos[2]});
    });
    bnc5().execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS] WHERE [CODIGO DO PEDIDO] = ?"), {codigos[2]});
    bnc5().execute(QStringLiteral("DELETE FROM [PEDIDOS ENVIADOS] WHERE CODIGO = ?"), {codigos[2]});
    EXPECT_EQ(fecha({codigos[2].right(2), true}), codigos[2]);
    EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigos[2]}), 1);

    // The next case on a database the update has not seen.
    bnc().execute(QStringLiteral("DELETE FROM EMPRESA"));
    // The paid one goes too.
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    if (c.atualiza)
      for (const char* t : {"PASSOS DE ATUALIZACAO", "ESTRUTURA"})
        database().execute(QStringLiteral("mestre5"), QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
  }
}

// Receivables an earlier version wrote without company under an order's
// code that the update cannot give the company without the company
// holding that code twice: two of them (billed twice), or one beside the
// company's own (billed again by the previous version). The update leaves
// them without company and goes through; a third order's is stamped.
TEST_F(CancelaPedido, TheUpdateGivesNoCompanyACodeItWouldHoldTwice) {
  const QString duas = fecha({QStringLiteral("030"), true}), aolado = fecha({QStringLiteral("031"), true}),
                so = fecha({QStringLiteral("032"), true});
  const QString empresa = common::empresa().cnpjempresa;
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET cnpj = NULL"));
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, caixa) VALUES (?, '12')"), {duas});
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, caixa, cnpj) VALUES (?, '12', ?)"), {aolado, empresa});
  core::atualizaestrutura(database(), db::schema());
  const auto empresas = [&](const QString& codigo) {
    QStringList l;
    const db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT COALESCE(cnpj, '-') FROM [CONTAS A RECEBER] WHERE CODIGO = ? ORDER BY 1"), {codigo});
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString();
    return l;
  };
  EXPECT_EQ(empresas(duas), (QStringList{"-", "-"}));
  EXPECT_EQ(empresas(aolado), (QStringList{"-", empresa}));
  EXPECT_EQ(empresas(so), QStringList{empresa});
}

// Two stations cancelling one order at once, the first one's cancellation
// held open: the second waits for the order's turn and finds nothing left
// to take back; everything is taken back once.
TEST_F(CancelaPedido, DuasEstacoesCancelandoOMesmoPedidoDevolvemUmaVez) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const QStringList antes = retrato();
  const QString codigo = fecha({QStringLiteral("007"), false, 20, 0, 0, 2, 1});
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  {
    db::Transaction tr(database());
    ASSERT_EQ(cancelapedido(bnc5(), bnc(), codigo, pode, caixa()).resultado, Cancelamento::Cancelado);
    testsupport::OutrasEstacoes outra(
        testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC5")}, 1,
        [&](db::ConnectionSet& set, int) {
          EXPECT_EQ(
              cancelapedido(set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC")), codigo, pode, caixa(set)).resultado,
              Cancelamento::Cancelado);
        });
    EXPECT_EQ(outra.esperambloqueio(*observador), 1);
    tr.commit();
  }
  EXPECT_EQ(retrato(), antes);
}

// Two stations writing one new cheque of a post at once, the first one's
// write held open: the second waits its turn and updates that row.
TEST_F(Fechamento, DuasEstacoesGravandoOMesmoChequeDeixamUmaLinha) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  Cheque c;
  c.posto = QStringLiteral("00012");
  c.numero = QStringLiteral("850001");
  c.conta = QStringLiteral("1234-5");
  c.valor = dinheiro(150);
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  {
    db::Transaction tr(database());
    ASSERT_EQ(gravacheque(bnc5(), c, pode), ResultadoCheque::Gravado);
    testsupport::OutrasEstacoes segunda(testDatabase().settings(), {QStringLiteral("BNC5")}, 1, [&](db::ConnectionSet& set, int) {
      EXPECT_EQ(gravacheque(set.get(QStringLiteral("BNC5")), c, pode), ResultadoCheque::Gravado);
    });
    EXPECT_EQ(segunda.esperambloqueio(*observador), 1);
    tr.commit();
  }
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM CHEQUES")), 1);
}

TEST_F(Fechamento, ChequesDoPosto) {
  Cheque c;
  c.posto = QStringLiteral("00012");
  c.numero = QStringLiteral("850001");
  c.conta = QStringLiteral("1234-5");
  c.bompara = QStringLiteral("20/03/2024");
  c.banco = QStringLiteral("BANCO A");
  c.valor = dinheiro(150);
  c.pago = true;
  EXPECT_EQ(gravacheque(bnc5(), c, pode), ResultadoCheque::Gravado);
  // The same number and account update the row; "Pago" unticked keeps it
  // paid; a paid cheque keeps its amount and good-for date, and says so.
  c.banco = QStringLiteral("BANCO B");
  c.pago = false;
  EXPECT_EQ(gravacheque(bnc5(), c, pode), ResultadoCheque::Gravado);
  c.valor = dinheiro(175);
  EXPECT_EQ(gravacheque(bnc5(), c, pode), ResultadoCheque::Depositado);
  EXPECT_EQ(mensagemcheque(ResultadoCheque::Depositado), QStringLiteral("Este cheque já foi depositado: ficou como estava."));
  const db::RecordSet rs =
      bnc5().query(QStringLiteral("SELECT VALOR, pago, POSTO, [BOM PARA], BANCO FROM CHEQUES WHERE [CONTA CORRENTE] = '1234-5'"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(0, 0)), 150);
  EXPECT_EQ(db::toText(rs.valueAt(0, 4)), QStringLiteral("BANCO B"));
  EXPECT_TRUE(db::toFlag(rs.valueAt(0, 1)));
  EXPECT_TRUE(db::toFlag(rs.valueAt(0, 2)));
  EXPECT_EQ(rs.valueAt(0, 3).toDate(), QDate(2024, 3, 20));
  // Another account is another cheque.
  c.conta = QStringLiteral("9999-0");
  EXPECT_EQ(gravacheque(bnc5(), c, pode), ResultadoCheque::Gravado);

  security::Direitos nada;
  Cheque semposto = c, semnumero = c, semdata = c;
  semposto.posto.clear();
  semnumero.numero.clear();
  semdata.bompara = QStringLiteral("32/13/2024");
  const struct {
    const Cheque* cheque;
    const security::Direitos* direitos;
    ResultadoCheque esperado;
  } recusas[] = {{&semnumero, &pode, ResultadoCheque::SemNumero},
                 {&c, &nada, ResultadoCheque::SemDireito},
                 {&semposto, &pode, ResultadoCheque::SemPosto},
                 {&semdata, &pode, ResultadoCheque::DataInvalida}};
  for (const auto& r : recusas) EXPECT_EQ(gravacheque(bnc5(), *r.cheque, *r.direitos), r.esperado) << int(r.esperado);
  EXPECT_EQ(conta(bnc5(), QStringLiteral("SELECT COUNT(*) FROM CHEQUES")), 2);
  EXPECT_EQ(mensagemcheque(ResultadoCheque::SemPosto), QStringLiteral("Cliente não cadatrado! impossivel salvar!"));
}

}  // namespace

// A post's first balance made by a closing while another road adds that
// row through the layer: the closing waits for the row's key turn, then
// moves the row the other made, never making a second.
TEST_F(Fechamento, APostsFirstBalanceWaitsForTheLayersTurnOfItsKey) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const testsupport::VezDaChave casos[] = {
      {"a closed order of a post with no balance",
       [this](db::ConnectionSet& s) {
         gravapedido(s.get(QStringLiteral("BNC5")), s.get(QStringLiteral("BNC")), s.get(QStringLiteral("BNC7")), pedido(), {},
                     kAgora);
       },
       "BNC5", "SALDO DEVEDOR", {QStringLiteral("CODIGO CLIENTE")}, {QStringLiteral("00012")}}};
  testsupport::esperaavezdachave(testDatabase(), casos, {QStringLiteral("BNC"), QStringLiteral("BNC5"), QStringLiteral("BNC7")});
  // The other's row, empty, moved by the closing: 30 overdue out, 30 owed in.
  EXPECT_DOUBLE_EQ(saldo("SALDO DEVEDOR"), 0);
}
