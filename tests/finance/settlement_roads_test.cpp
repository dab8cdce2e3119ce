// Money on the side roads of a settlement: a title settled over figures
// another station changed meanwhile, a receipt and a payment that share a
// code and a cost centre, a title settled on its form and again on the
// settlement screen, and a title a bank return settles while a station
// settles it by hand. After each case the register's balance is the hand
// sum of the movements the book holds.

#include <gtest/gtest.h>

#include <functional>

#include "finance/cash_movements_record.h"
#include "finance/cash_registers_record.h"
#include "finance/payable_record.h"
#include "finance/receivable_record.h"
#include "finance/receivable_settlement.h"
#include "finance/return_import_record.h"
#include "finance/return_lines.h"
#include "finance/settlement_fixture.h"
#include "finance/settlement_record.h"
#include "platform/db/record_set.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/two_stations.h"

namespace {

using db::Money;
using financetest::EmpresaBaixa;

const QDate Hoje(2024, 3, 12);

class Caminhos : public financetest::Contas {
 protected:
  void SetUp() override {
    Contas::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("VENDEDOR")},
                                       {QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA")}});
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("ACME"));
  }

  // The receivable form's screen of `codigo` owing `total`, due on
  // 10/03/2024 under cost centre `centro`; paid `dinheiro` on 12/03/2024
  // into LOJA, or a plain save when no payment is given.
  finance::PedidoGravacao receber(const QString& codigo, const char* total, const char* dinheiro = nullptr,
                                  const char* centro = "3.1") {
    finance::PedidoGravacao p;
    finance::FichaTitulo& f = p.ficha;
    f.codigo = codigo;
    f.codigocliente = QStringLiteral("00042");
    f.datavencimento = QStringLiteral("10/03/2024");
    f.contacaixa = QStringLiteral("1111");
    f.centrocusto = QString::fromLatin1(centro);
    f.parcela = f.totalapagar = QString::fromLatin1(total);
    for (QString* s : {&f.totalnota, &f.desconto, &f.mora, &f.multa, &f.totalmora, &f.cheque, &f.comissao})
      *s = QStringLiteral("0");
    f.dinheiro = QString::fromLatin1(dinheiro ? dinheiro : "0");
    if (dinheiro) {
      f.datapagamento = QStringLiteral("12/03/2024");
      f.atrasos = QStringLiteral("2");
      p.pago = true;
    }
    p.caixa = QStringLiteral("%1-LOJA").arg(loja);
    p.nomecliente = QStringLiteral("ACME");
    return p;
  }
  finance::ResultadoGravacao grava(finance::PedidoGravacao p, const finance::Respostas& r = {}) {
    if (const std::optional<finance::Titulo> t = finance::letitulo(bnc(), p.ficha.codigo, {})) p.lido = t->lido;
    return finance::gravatitulo(bnc(), bnc1(), p, r, {}, EmpresaBaixa, true, Hoje, QStringLiteral("Contas a Receber"));
  }

  // The payables form's screen, likewise.
  finance::PedidoConta pagar(const QString& codigo, const char* total, const char* dinheiro = nullptr,
                             const char* centro = "3.1") {
    finance::PedidoConta p;
    finance::FichaConta& f = p.ficha;
    f.codigo = codigo;
    f.codigocedente = QStringLiteral("00012");
    f.nomecedente = QStringLiteral("EXTINTORES SUL");
    f.datavencimento = QStringLiteral("10/03/2024");
    f.centrocusto = QString::fromLatin1(centro);
    f.parcela = f.totalapagar = QString::fromLatin1(total);
    f.dinheiro = QString::fromLatin1(dinheiro ? dinheiro : "0");
    if (dinheiro) f.datapagamento = QStringLiteral("12/03/2024");
    p.caixa = QStringLiteral("%1-LOJA").arg(loja);
    return p;
  }
  finance::ResultadoConta grava(finance::PedidoConta p, const finance::RespostasConta& r = {}) {
    if (const std::optional<finance::ContaPagar> c = finance::lecontapagar(bnc(), p.ficha.codigo, {})) p.lido = c->lido;
    return finance::gravaconta(bnc(), bnc1(), p, r, {}, EmpresaBaixa, true, Hoje, QStringLiteral("Contas a Pagar"));
  }

  // Another station's write of a title.
  void outraestacao(const char* tabela, const char* codigo, const QString& atribuicoes, const db::Params& valores) {
    testregistros::outraestacao(testDatabase(), QStringLiteral("BNC"),
                                QStringLiteral("UPDATE %1 SET %2 WHERE CODIGO = ?").arg(QLatin1String(tabela), atribuicoes),
                                valores + db::Params{QString::fromLatin1(codigo)});
  }

  // The register's company balance, checked against the hand sum of the
  // book's movements (receipts in, payments out) and against `esperado`.
  void saldo(const char* esperado) {
    const Money registro = db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas WHERE codigo = ?"), {loja}));
    Money soma;
    const db::RecordSet m = bnc1().query(QStringLiteral("SELECT VALOR, [TIPO DE MOVIMENTO] FROM caixa WHERE caixa = ?"), {loja});
    for (qsizetype i = 0; i < m.count(); ++i)
      soma += finance::subtrai(db::toText(m.valueAt(i, 1))) ? -db::toMoney(m.valueAt(i, 0)) : db::toMoney(m.valueAt(i, 0));
    EXPECT_EQ(registro, soma);
    EXPECT_EQ(registro, *Money::parse(QString::fromLatin1(esperado)));
  }
  QStringList livro() {
    QStringList l;
    db::RecordSet m = bnc1().query(
        QStringLiteral("SELECT CODIGO, [CODIGO DO DESTINO], [TIPO DE MOVIMENTO], VALOR FROM caixa ORDER BY CODIGO, [TIPO DE MOVIMENTO]"));
    for (m.moveFirst(); !m.eof(); m.moveNext())
      l << QStringLiteral("%1 %2 %3 %4").arg(m[0].text(), m[1].text(), m[2].text(), textovalor(m[3].toMoney()));
    return l;
  }
  static QString textovalor(Money m) { return finance::textovalor(m); }
  // The settlement screen's settlement, into LOJA on 15/03/2024 after the
  // release, of an account due on 10/03/2024 that is paid already.
  finance::ResultadoLiquidacao liquidapaga(finance::ModoBaixa modo, const QString& codigo) {
    const std::optional<finance::ContaDaBaixa> conta =
        finance::localizaconta(bnc(), modo, {codigo, QStringLiteral("10/03/2024")}, {});
    EXPECT_TRUE(conta && conta->pago);
    if (!conta) return {};
    finance::LiquidacaoConta l;
    l.modo = modo;
    l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
    EXPECT_EQ(l.caixa.destino, QStringLiteral("3.1"));
    l.pagamento = QDate(2024, 3, 15);
    l.lancarnocaixa = true;
    return finance::liquidaconta(bnc(), bnc1(), l, *conta);
  }
};

// A title read at 100, its instalment and total raised to 120 (or its due
// date moved) by another station before the settlement is written: the
// settlement writes and posts nothing and names the figures; reloaded, the
// 100 paid leaves the 20 owed as a difference title.
TEST_F(Caminhos, ASettlementOverFiguresChangedMeanwhileIsAskedAndLeavesTheRestOwed) {
  const struct {
    const char* caso;
    QString atribuicoes;
    db::Params valores;
    QStringList campos;
  } casos[] = {
      {"total raised", QStringLiteral("[VALOR DESTA PARCELA] = 120, [VALOR TOTAL A PAGAR] = 120"), {},
       {QStringLiteral("VALOR DESTA PARCELA"), QStringLiteral("VALOR TOTAL A PAGAR")}},
      {"due date earlier", QStringLiteral("[DATA VENCIMENTO] = ?"), {QDateTime(QDate(2024, 2, 10), QTime())},
       {QStringLiteral("DATA VENCIMENTO")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"[CONTAS A RECEBER]", "[CONTAS PAGAR]"}) bnc().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    bnc1().execute(QStringLiteral("DELETE FROM caixa"));
    bnc().execute(QStringLiteral("UPDATE caixas SET [Saldo Atual titular] = 0"));
    bnc().execute(QStringLiteral("DELETE FROM saldos"));

    // Receivable R1.
    ASSERT_EQ(grava(receber(QStringLiteral("R1"), "100")).fim, finance::FimGravacao::Salvo);
    finance::PedidoGravacao p = receber(QStringLiteral("R1"), "100", "100");
    p.lido = finance::letitulo(bnc(), QStringLiteral("R1"), {})->lido;
    outraestacao("[CONTAS A RECEBER]", "R1", c.atribuicoes, c.valores);
    const finance::ResultadoGravacao g =
        finance::gravatitulo(bnc(), bnc1(), p, {}, {}, EmpresaBaixa, true, Hoje, QStringLiteral("Contas a Receber"));
    EXPECT_EQ(g.recusa, finance::RecusaGravacao::Conflito);
    EXPECT_EQ(g.conflito.state, db::RowClaim::State::Changed);
    EXPECT_EQ(g.conflito.columns, c.campos);
    EXPECT_FALSE(db::toFlag(coluna("[CONTAS A RECEBER]", "R1", "PAGO")));
    EXPECT_EQ(movimentos(), 0);

    // Payable P1.
    ASSERT_EQ(grava(pagar(QStringLiteral("P1"), "100")).fim, finance::FimConta::Salvo);
    finance::PedidoConta q = pagar(QStringLiteral("P1"), "100", "100");
    q.lido = finance::lecontapagar(bnc(), QStringLiteral("P1"), {})->lido;
    outraestacao("[CONTAS PAGAR]", "P1", c.atribuicoes, c.valores);
    const finance::ResultadoConta h =
        finance::gravaconta(bnc(), bnc1(), q, {}, {}, EmpresaBaixa, true, Hoje, QStringLiteral("Contas a Pagar"));
    EXPECT_EQ(h.recusa, finance::RecusaConta::Conflito);
    EXPECT_EQ(h.conflito.columns, c.campos);
    EXPECT_FALSE(db::toFlag(coluna("[CONTAS PAGAR]", "P1", "PAGO")));
    EXPECT_EQ(movimentos(), 0);
    saldo("0");
  }

  // Reloaded at 120, the 100 paid is an underpayment: its 20 stay owed.
  for (const char* t : {"[CONTAS A RECEBER]", "[CONTAS PAGAR]"}) bnc().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  ASSERT_EQ(grava(receber(QStringLiteral("R1"), "100")).fim, finance::FimGravacao::Salvo);
  ASSERT_EQ(grava(pagar(QStringLiteral("P1"), "100")).fim, finance::FimConta::Salvo);
  outraestacao("[CONTAS A RECEBER]", "R1", casos[0].atribuicoes, {});
  outraestacao("[CONTAS PAGAR]", "P1", casos[0].atribuicoes, {});
  const finance::PedidoGravacao p = receber(QStringLiteral("R1"), "120", "100");
  ASSERT_TRUE(finance::verificagravacao(bnc(), p, {}, true).pagamenor);
  finance::Respostas r;
  r.gerarnova = true;
  r.vencimentonova = QDate(2024, 4, 10);
  ASSERT_EQ(grava(p, r).fim, finance::FimGravacao::SemComissao);
  EXPECT_EQ(db::toMoney(coluna("[CONTAS A RECEBER]", "R1/A", "VALOR TOTAL A PAGAR")), Money::fromUnits(20));
  EXPECT_FALSE(db::toFlag(coluna("[CONTAS A RECEBER]", "R1/A", "PAGO")));
  const finance::PedidoConta q = pagar(QStringLiteral("P1"), "120", "100");
  ASSERT_TRUE(finance::verificaconta(bnc(), q, {}).pagamenor);
  ASSERT_EQ(grava(q, {true, QDate(2024, 4, 10)}).fim, finance::FimConta::Salvo);
  EXPECT_EQ(db::toMoney(coluna("[CONTAS PAGAR]", "P1/A", "VALOR TOTAL A PAGAR")), Money::fromUnits(20));
  EXPECT_FALSE(db::toFlag(coluna("[CONTAS PAGAR]", "P1/A", "PAGO")));
  EXPECT_EQ(livro(), (QStringList{QStringLiteral("P1 3.1 S 100"), QStringLiteral("R1 3.1 E 100")}));
  saldo("0");
}

// Receivable 900 and payable 900 settled on one cost centre: the receipt
// and the payment each reach the book once; the same posting again is
// left out and says which document it names.
TEST_F(Caminhos, AReceiptAndAPaymentSharingCodeAndCostCentreEachReachTheBookOnce) {
  ASSERT_EQ(grava(receber(QStringLiteral("900"), "100")).fim, finance::FimGravacao::Salvo);
  ASSERT_EQ(grava(pagar(QStringLiteral("900"), "250")).fim, finance::FimConta::Salvo);
  const finance::ResultadoGravacao g = grava(receber(QStringLiteral("900"), "100", "100"));
  EXPECT_EQ(g.fim, finance::FimGravacao::SemComissao);
  EXPECT_TRUE(g.caixa.aviso.isEmpty());
  saldo("100");
  const finance::ResultadoConta c = grava(pagar(QStringLiteral("900"), "250", "250"));
  EXPECT_EQ(c.fim, finance::FimConta::Salvo);
  EXPECT_TRUE(c.lancado);
  EXPECT_EQ(c.caixa.lancamento, finance::Lancamento::Lancado);
  EXPECT_EQ(livro(), (QStringList{QStringLiteral("900 3.1 E 100"), QStringLiteral("900 3.1 S 250")}));
  saldo("-150");

  // The payable's payment posted again, as any road would post it.
  const db::Rows chave =
      database().select(QStringLiteral("mestre1"), QStringLiteral("SELECT [__chave] FROM [CONTAS PAGAR] WHERE CODIGO = '900'"));
  ASSERT_EQ(chave.rowCount, 1);
  const finance::RetornoCaixa outra =
      finance::lancacaixa(bnc(), bnc1(), QString(),
                          finance::identidadedoevento(finance::FonteEvento::Pagamento, db::toText(chave.values.front())),
                          qint16(loja), 1, QString(), 0, QString(), QStringLiteral("900"),
                          QStringLiteral("3.1"), QStringLiteral("EXTINTORES SUL"), Money::fromUnits(250), QStringLiteral("S"),
                          QStringLiteral("Saida do Contas a pagar"));
  EXPECT_EQ(outra.lancamento, finance::Lancamento::JaLancado);
  EXPECT_EQ(outra.aviso, finance::avisojalancado(QStringLiteral("900"), QStringLiteral("3.1")));
  EXPECT_TRUE(outra.aviso.contains(QStringLiteral("900")));
  EXPECT_EQ(movimentos(), 2);
  saldo("-150");
}

// A title settled on its form under its own cost centre (3.2), settled
// again on the settlement screen into a register of cost centre 3.1 after
// the release: the book keeps the one movement, and the screen is told.
TEST_F(Caminhos, ATitleSettledOnItsFormIsNotPostedAgainByTheSettlementScreen) {
  ASSERT_EQ(grava(receber(QStringLiteral("R3"), "100")).fim, finance::FimGravacao::Salvo);
  ASSERT_EQ(grava(receber(QStringLiteral("R3"), "100", "100", "3.2")).fim, finance::FimGravacao::SemComissao);
  ASSERT_EQ(grava(pagar(QStringLiteral("P3"), "40")).fim, finance::FimConta::Salvo);
  ASSERT_EQ(grava(pagar(QStringLiteral("P3"), "40", "40", "3.2")).fim, finance::FimConta::Salvo);
  saldo("60");
  for (const finance::ModoBaixa modo : {finance::ModoBaixa::Receber, finance::ModoBaixa::Pagar}) {
    const QString codigo = modo == finance::ModoBaixa::Receber ? QStringLiteral("R3") : QStringLiteral("P3");
    SCOPED_TRACE(codigo.toStdString());
    const finance::ResultadoLiquidacao r = liquidapaga(modo, codigo);
    EXPECT_TRUE(r.gravada);
    ASSERT_TRUE(r.caixa);
    EXPECT_EQ(r.caixa->lancamento, finance::Lancamento::JaLancado);
    EXPECT_EQ(r.caixa->aviso, finance::avisojalancado(codigo, QStringLiteral("3.2")));
  }
  EXPECT_EQ(livro(), (QStringList{QStringLiteral("P3 3.2 S 40"), QStringLiteral("R3 3.2 E 100")}));
  saldo("60");
}

// The settlement screen's account read at 100 and its total raised to 120
// by another station before it is settled (while the release password is
// asked, say): the account is settled at its stored 120 and the book holds
// 120, the history the stored name.
TEST_F(Caminhos, TheSettlementScreenSettlesTheTotalAsStoredWhenItSettles) {
  ASSERT_EQ(grava(receber(QStringLiteral("R4"), "100")).fim, finance::FimGravacao::Salvo);
  ASSERT_EQ(grava(pagar(QStringLiteral("P4"), "100")).fim, finance::FimConta::Salvo);
  const struct {
    finance::ModoBaixa modo;
    const char* tabela;
    const char* codigo;
    const char* nome;
    const char* dinheiro;
  } casos[] = {{finance::ModoBaixa::Receber, "[CONTAS A RECEBER]", "R4", "[NOME CLIENTE]", "VALOR EM DINHEIRO"},
               {finance::ModoBaixa::Pagar, "[CONTAS PAGAR]", "P4", "[NOME DO CEDENTE]", "VALOR PAGO EM DINHEIRO"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const std::optional<finance::ContaDaBaixa> conta =
        finance::localizaconta(bnc(), c.modo, {QString::fromLatin1(c.codigo), QStringLiteral("10/03/2024")}, {});
    ASSERT_TRUE(conta);
    outraestacao(c.tabela, c.codigo, QStringLiteral("[VALOR TOTAL A PAGAR] = 120, %1 = ?").arg(QLatin1String(c.nome)),
                 {QStringLiteral("NOVO NOME")});
    finance::LiquidacaoConta l;
    l.modo = c.modo;
    l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
    l.pagamento = QDate(2024, 3, 15);
    l.lancarnocaixa = true;
    const finance::ResultadoLiquidacao r = finance::liquidaconta(bnc(), bnc1(), l, *conta);
    ASSERT_TRUE(r.gravada) << r.descricao.toStdString();
    EXPECT_EQ(db::toMoney(coluna(c.tabela, c.codigo, c.dinheiro)), Money::fromUnits(120));
    EXPECT_EQ(db::toText(bnc1().scalar(QStringLiteral("SELECT [NOME DO DESTINO] FROM caixa WHERE CODIGO = ?"),
                                       {QString::fromLatin1(c.codigo)})),
              QStringLiteral("NOVO NOME"));
  }
  EXPECT_EQ(livro(), (QStringList{QStringLiteral("P4 3.1 S 120"), QStringLiteral("R4 3.1 E 120")}));
  saldo("0");
}

// A bank return liquidating title R5 while a station settles R5 by hand
// (on the settlement screen, or on its form), both into LOJA, whose turn a
// third station holds while it settles another title: the import and the
// settlement take the title, then the register, so neither waits on the
// other crosswise. The import, first in line, settles and posts R5; the
// settlement then finds it paid and posts nothing; no station is told a
// database error.
TEST_F(Caminhos, ABankReturnAndAHandSettlementOfOneTitleNeverWaitOnEachOtherCrosswise) {
  bnc().execute(
      QStringLiteral("INSERT INTO [ocorrencias itau] (nocorrencia, banco, ocorrencia, liquidacao, baixa) "
                     "VALUES ('06', '341', 'LIQUIDAÇÃO NORMAL', TRUE, FALSE)"));
  const auto liquidacao = [&](const QString& codigo) {
    finance::LiquidacaoConta l;
    l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
    l.pagamento = Hoje;
    l.lancarnocaixa = true;
    return std::pair{l, *finance::localizaconta(bnc(), finance::ModoBaixa::Receber, {codigo, QStringLiteral("10/03/2024")}, {})};
  };
  financetest::TituloTeste linha;
  linha.nossonumero = QStringLiteral("00012345");
  const finance::ArquivoRetorno arquivo = finance::leretorno(financetest::arquivo341({linha}));
  finance::PedidoRetorno pedido;
  pedido.arquivo = QStringLiteral("/dados/CB1203.ret");
  pedido.centrocusto = QStringLiteral("3.1");
  pedido.lancarnocaixa = true;
  pedido.saldocax = 1;
  pedido.cnpj = EmpresaBaixa;

  enum class Mao { TelaDeBaixa, Formulario };
  for (const Mao mao : {Mao::TelaDeBaixa, Mao::Formulario}) {
    SCOPED_TRACE(mao == Mao::TelaDeBaixa ? "settlement screen" : "receivable form");
    // The title the last round settled goes too.
    testsupport::escrevefinais(database(), [&] {
      for (const char* t : {"[CONTAS A RECEBER]", "saldos"})
        bnc().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    });
    bnc1().execute(QStringLiteral("DELETE FROM caixa"));
    bnc().execute(QStringLiteral("DELETE FROM [historico contas]"));
    bnc().execute(QStringLiteral("UPDATE caixas SET [Saldo Atual titular] = 0, [saldo Atual] = 0"));
    finance::PedidoGravacao r5 = receber(QStringLiteral("R5"), "150,75");
    r5.ficha.titulo = QStringLiteral("12345");
    ASSERT_EQ(grava(r5).fim, finance::FimGravacao::Salvo);
    ASSERT_EQ(grava(receber(QStringLiteral("R6"), "40")).fim, finance::FimGravacao::Salvo);
    const auto [outra, r6] = liquidacao(QStringLiteral("R6"));
    const auto [tela, conta] = liquidacao(QStringLiteral("R5"));
    finance::PedidoGravacao formulario = receber(QStringLiteral("R5"), "150,75", "150,75");
    formulario.ficha.titulo = QStringLiteral("12345");
    formulario.lido = finance::letitulo(bnc(), QStringLiteral("R5"), {})->lido;

    std::optional<finance::ResultadoLiquidacao> natela;
    std::optional<finance::ResultadoGravacao> noformulario;
    const auto amao = [&](const db::Connection& b, const db::Connection& b1) {
      if (mao == Mao::TelaDeBaixa)
        natela = finance::liquidaconta(b, b1, tela, conta);
      else
        noformulario =
            finance::gravatitulo(b, b1, formulario, {}, {}, EmpresaBaixa, true, Hoje, QStringLiteral("Contas a Receber"));
    };
    if (backend() == db::Backend::Postgres) {
      const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1")};
      const std::unique_ptr<db::ConnectionSet> a = testsupport::outraestacao(testDatabase(), chaves);
      const std::unique_ptr<db::ConnectionSet> b = testsupport::outraestacao(testDatabase(), chaves);
      const std::unique_ptr<db::ConnectionSet> c = testsupport::outraestacao(testDatabase(), chaves);
      const db::Connection& abnc = a->get(QStringLiteral("BNC"));
      db::Transaction tr(abnc.database());
      ASSERT_TRUE(finance::liquidaconta(abnc, a->get(QStringLiteral("BNC1")), outra, r6).gravada);
      {
        testsupport::SegundaEstacao retorno([&] {
          finance::aplicaretorno(b->get(QStringLiteral("BNC")), b->get(QStringLiteral("BNC1")), nullptr, arquivo, pedido);
        });
        ASSERT_TRUE(retorno.esperabloqueio(abnc.database()));
        testsupport::SegundaEstacao baixa([&] { amao(c->get(QStringLiteral("BNC")), c->get(QStringLiteral("BNC1"))); });
        ASSERT_TRUE(baixa.esperambloqueio(abnc.database(), 2));
        tr.commit();
      }
    } else {
      // One machine: the stations' transactions take turns whole.
      ASSERT_TRUE(finance::liquidaconta(bnc(), bnc1(), outra, r6).gravada);
      finance::aplicaretorno(bnc(), bnc1(), nullptr, arquivo, pedido);
      amao(bnc(), bnc1());
    }
    if (natela) {
      EXPECT_TRUE(natela->jabaixada);
      EXPECT_FALSE(natela->caixa) << natela->caixa->aviso.toStdString();
    }
    if (noformulario) {
      EXPECT_EQ(noformulario->fim, finance::FimGravacao::Recusado) << noformulario->caixa.aviso.toStdString();
      EXPECT_EQ(noformulario->recusa, finance::RecusaGravacao::JaBaixada);
    }
    EXPECT_TRUE(db::toFlag(coluna("[CONTAS A RECEBER]", "R5", "PAGO")));
    EXPECT_EQ(livro(), (QStringList{QStringLiteral("R5 3.1 E 150,75"), QStringLiteral("R5Tarifa 3.1 S 2,5"),
                                    QStringLiteral("R6 3.1 E 40")}));
    saldo("188.25");
  }
}

}  // namespace

// The register closed after the receivable form's and the payable form's
// checks, before their saves: the title's posting the register refuses,
// and the payable's check made again in its save, leave both open, nothing
// posted, and say why. On the server the closing station holds the
// register's turn while both saves wait for it, so each reads the register
// as the closing left it.
TEST_F(Caminhos, ARegisterClosedAfterTheFormsCheckSettlesNothing) {
  ASSERT_EQ(grava(receber(QStringLiteral("R1"), "100")).fim, finance::FimGravacao::Salvo);
  ASSERT_EQ(grava(pagar(QStringLiteral("P1"), "40")).fim, finance::FimConta::Salvo);
  ASSERT_EQ(finance::verificagravacao(bnc(), receber(QStringLiteral("R1"), "100", "100"), {}, true).recusa,
            finance::RecusaGravacao::Nenhuma);
  ASSERT_EQ(finance::verificaconta(bnc(), pagar(QStringLiteral("P1"), "40", "40"), {}).recusa, finance::RecusaConta::Nenhuma);
  const auto fecha = [&](const db::Connection& c) {
    finance::travacaixa(c, loja);
    c.execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ? WHERE codigo = ?"), {QDate(2024, 3, 11), loja});
  };
  finance::ResultadoGravacao r;
  finance::ResultadoConta p;
  const auto salva = [&] {
    r = grava(receber(QStringLiteral("R1"), "100", "100"));
    p = grava(pagar(QStringLiteral("P1"), "40", "40"));
  };
  if (backend() != db::Backend::Postgres) {
    db::Transaction tx(database());
    fecha(bnc());
    tx.commit();
    salva();
  } else {
    const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
    const std::unique_ptr<db::Database> observador = testDatabase().connect();
    db::Transaction aberta(outra->get(QStringLiteral("BNC")).database());
    fecha(outra->get(QStringLiteral("BNC")));
    testsupport::SegundaEstacao eu(salva);
    EXPECT_TRUE(eu.esperabloqueio(*observador));
    aberta.commit();
    eu.termina();
  }
  const QString recusa = QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!");
  EXPECT_EQ(r.fim, finance::FimGravacao::NaoLancada);
  EXPECT_EQ(r.caixa.aviso, recusa);
  // The payable form checks the register again, under its turn.
  EXPECT_EQ(p.fim, finance::FimConta::Recusado);
  EXPECT_EQ(p.recusa, finance::RecusaConta::CaixaInvalido);
  for (const char* tabela : {"[CONTAS A RECEBER]", "[CONTAS PAGAR]"})
    EXPECT_EQ(
        db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PAGO = TRUE OR [DATA DO PAGAMENTO] IS NOT NULL")
                                       .arg(QLatin1String(tabela)))),
        0)
        << tabela;
  EXPECT_EQ(movimentos(), 0);
  saldo("0");
  EXPECT_EQ(finance::mensagemnaolancada(QStringLiteral("R1")),
            QStringLiteral("A Conta R1 continua em aberto: o lançamento no caixa não foi feito. Nada foi baixado."));
}

// A movement typed into the book with a title's code, cost centre and the
// form's own remark is no receipt of the title: the title's settlement
// still posts its money, and is paid.
TEST_F(Caminhos, ATypedMovementWithATitlesCodeAndRemarkDoesNotStopItsReceipt) {
  ASSERT_EQ(grava(receber(QStringLiteral("R5"), "100")).fim, finance::FimGravacao::Salvo);
  finance::FichaMovimento m;
  m.documento = QStringLiteral("R5");
  m.destino = QStringLiteral("3.1");
  m.descricao = QStringLiteral("ACME");
  m.data = QStringLiteral("12/03/2024");
  m.valor = QStringLiteral("100");
  m.tipo = QStringLiteral("E");
  m.obs = QStringLiteral("Transferido do Contas a receber");
  m.caixa = QStringLiteral("%1-LOJA").arg(loja);
  ASSERT_EQ(finance::lancamovimento(bnc(), bnc1(), QStringLiteral("Caixa"), m, true).lancamento.lancamento,
            finance::Lancamento::Lancado);
  const finance::ResultadoGravacao g = grava(receber(QStringLiteral("R5"), "100", "100"));
  EXPECT_EQ(g.fim, finance::FimGravacao::SemComissao);
  EXPECT_EQ(g.caixa.lancamento, finance::Lancamento::Lancado);
  EXPECT_TRUE(db::toFlag(bnc().scalar(QStringLiteral("SELECT PAGO FROM [CONTAS A RECEBER] WHERE CODIGO = 'R5'"))));
  EXPECT_EQ(livro(), (QStringList{QStringLiteral("R5 3.1 E 100"), QStringLiteral("R5 3.1 E 100")}));
  saldo("200");
}

// A title's receipt whose remark the book's grid changed stays the title's
// receipt: the settlement screen, settling the title again after the
// release, posts nothing and names it.
TEST_F(Caminhos, AReceiptsRemarkEditedThenTheSettlementScreenKeepsOneMovement) {
  ASSERT_EQ(grava(receber(QStringLiteral("R7"), "100")).fim, finance::FimGravacao::Salvo);
  ASSERT_EQ(grava(receber(QStringLiteral("R7"), "100", "100")).fim, finance::FimGravacao::SemComissao);
  {
    // The grid writes the remark through its record set of the book.
    db::RecordSet rs;
    rs.open(bnc1(), QStringLiteral("SELECT * FROM CAIXA WHERE CODIGO = 'R7'"));
    ASSERT_EQ(rs.count(), 1);
    rs.moveFirst();
    rs.set(QStringLiteral("OBSERVACAO"), QStringLiteral("RECEBIDO NO BALCAO"));
    rs.update();
  }
  const finance::ResultadoLiquidacao r = liquidapaga(finance::ModoBaixa::Receber, QStringLiteral("R7"));
  EXPECT_TRUE(r.gravada);
  ASSERT_TRUE(r.caixa);
  EXPECT_EQ(r.caixa->lancamento, finance::Lancamento::JaLancado);
  EXPECT_EQ(r.caixa->aviso, finance::avisojalancado(QStringLiteral("R7"), QStringLiteral("3.1")));
  EXPECT_EQ(movimentos(), 1);
  saldo("100");
}
