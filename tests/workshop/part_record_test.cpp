// Replaced parts and their stock: the write-off of one part from its batch
// with the minimum-stock events, the save's equal-entry rules, the bulk
// write-off of an order, returns, and the parts of a rejected unit.

#include "workshop/part_record.h"

#include <gtest/gtest.h>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/product_record.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/stock_lock_order.h"
#include "support/test_database.h"
#include "workshop/procedures.h"

namespace {

using workshop::BaixaLote;
using workshop::EntradaPeca;
using workshop::GravacaoPeca;
using workshop::Peca;

const QString kOrdem = QStringLiteral("00012000001");

class Pecas : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "MATERIAIS"},
                                       {"mestre1", "LOTES DE MATERIAIS"},
                                       {"mestre1", "MOVIMENTO ESTOQUE"},
                                       {"mestre1", "MINIMO"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre3", "PECAS"},
                                       {"mestre3", "NOVA HIDRO"},
                                       {"mestre4", "TESTE DE MANGUEIRA"}});
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  // A product with its stored stock and minimum (nullopt: no minimum, a
  // null the register's save never leaves: it saves an empty box as 0).
  void produto(const char* codigo, double estoque, std::optional<double> minimo) {
    const auto caixa = [](double v) { return QString::number(v).replace(u'.', u','); };
    testsupport::umproduto(QString::fromLatin1(codigo), QStringLiteral("VALVULA"), [&](registers::FichaProduto& p) {
      p.quantidade = caixa(estoque);
      p.maxima = QStringLiteral("50");
      p.minima = minimo ? caixa(*minimo) : QString();
      p.acumulo = QStringLiteral("10");
      p.custo = QStringLiteral("7");
      p.reposicao = QStringLiteral("8");
      p.unitario = QStringLiteral("12");
    });
    if (!minimo)
      bnc().execute(QStringLiteral("UPDATE MATERIAIS SET [QUANTIDADE MINIMA] = NULL WHERE [CODIGO DO PRODUTO] = ?"),
                    {QString::fromLatin1(codigo)});
  }
  void lote(const char* produto, const char* lote, double quantidade, int dia) {
    bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, QUANTIDADE, [DATA LANCAMENTO]) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(produto), QString::fromLatin1(lote), quantidade, QDateTime(QDate(2024, 1, dia), QTime())});
  }
  double num(const QString& sql, const db::Params& p = {}) { return db::toDouble(bnc().scalar(sql, p)); }
  double estoque(const char* produto) {
    return num(QStringLiteral("SELECT QUANTIDADE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {QString::fromLatin1(produto)});
  }
  double saldo(const char* lote) {
    return num(QStringLiteral("SELECT SUM(QUANTIDADE) FROM [LOTES DE MATERIAIS] WHERE LOTE = ?"), {QString::fromLatin1(lote)});
  }
  std::vector<double> minimos() {
    std::vector<double> l;
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT ESTOQUE FROM MINIMO ORDER BY [__chave]"));
    for (int i = 0; i < rs.count(); ++i) l.push_back(db::toDouble(rs.valueAt(i, 0)));
    return l;
  }
  int movimentos() { return int(num(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]"))); }

  EntradaPeca entrada(const char* produto, const char* lote, double q, bool imediata, const char* cilindro = "C1") {
    EntradaPeca e;
    e.peca.ordem = kOrdem;
    e.peca.servico = QStringLiteral("10025");
    e.peca.cilindro = QString::fromLatin1(cilindro);
    e.peca.produto = QString::fromLatin1(produto);
    e.peca.nome = QStringLiteral("VALVULA");
    e.peca.lote = QString::fromLatin1(lote);
    e.peca.data = QDate(2024, 5, 20);
    e.peca.cliente = kOrdem.left(5);
    e.peca.quantidade = q;
    e.peca.custo = db::Money::fromUnits(4);
    e.peca.ccusto = QStringLiteral("3.1");
    e.baixa.produto = e.peca.produto;
    e.baixa.lote = e.peca.lote;
    e.baixa.quantidade = q;
    e.baixa.ordem = kOrdem;
    e.baixa.data = QStringLiteral("20/05/2024");
    e.baixa.cliente = e.peca.cliente;
    e.baixa.nomecliente = QStringLiteral("ACME");
    e.baixa.custo = db::Money::fromUnits(4);
    e.baixa.ccusto = e.peca.ccusto;
    e.imediata = imediata;
    return e;
  }
  GravacaoPeca grava(EntradaPeca e) { return workshop::gravapeca(bnc(), bnc4(), bnc5(), e); }
  std::vector<Peca> pecas() { return workshop::pecasdaordem(bnc4(), kOrdem, std::nullopt); }
};

TEST_F(Pecas, WriteOffFromTheBatchWithMinimumEvents) {
  struct Caso {
    const char* nome;
    std::optional<double> minimo;
    double estoque;
    std::vector<double> lotes;
    double q;
    bool alerta;
    std::vector<double> minimos;
    double estoquefinal;
  } casos[] = {
      {"batches 6, minimum 5, quantity 2", 5, 6, {6}, 2, true, {4}, 4},
      {"batches 4, minimum 5, quantity 1", 5, 5, {4}, 1, true, {4, 3}, 3},
      {"no minimum", std::nullopt, 3, {3}, 1, false, {}, 2},
      {"minimum 0, batch already empty", 0, 0, {0}, 1, false, {-1}, -1},
      {"a negative batch counts for nothing", std::nullopt, 9, {6, -2}, 1, false, {}, 5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testsupport::esvazia(bnc(), {QStringLiteral("MATERIAIS"), QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("MINIMO"),
                                 QStringLiteral("[MOVIMENTO ESTOQUE]")});
    produto("00101", c.estoque, c.minimo);
    for (size_t i = 0; i < c.lotes.size(); ++i) lote("00101", i ? "L2" : "L1", c.lotes[i], int(i) + 1);
    BaixaLote b = entrada("00101", "L1", c.q, true).baixa;
    bool alerta = false;
    db::Transaction tr(database());
    ASSERT_TRUE(workshop::baixapecalote(bnc(), b, alerta));
    tr.commit();
    EXPECT_EQ(alerta, c.alerta);
    EXPECT_EQ(minimos(), c.minimos);
    EXPECT_DOUBLE_EQ(estoque("00101"), c.estoquefinal);
    EXPECT_DOUBLE_EQ(saldo("L1"), c.lotes[0] - c.q);
    EXPECT_EQ(b.capacidade, QStringLiteral("0"));
  }
  const db::RecordSet m = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] ORDER BY id DESC LIMIT 1"));
  EXPECT_EQ(m["TIPO MOVIMENTO"].text(), QStringLiteral("S"));
  EXPECT_EQ(m["NOME DESTINO"].text(), QStringLiteral("ACME"));
  EXPECT_EQ(m["NUMERO DA NOTA"].text(), kOrdem);
  EXPECT_DOUBLE_EQ(m["ESTOQUE"].toDouble(), 5);
  EXPECT_DOUBLE_EQ(m["ACUMULO"].toDouble(), 11);
  EXPECT_EQ(db::toDate(m.value(QStringLiteral("DATA DO RECEBIMENTO"))), QDate(2024, 5, 20));
}

TEST_F(Pecas, OnlyTheOldestEntryOfABatchNumberIsLowered) {
  produto("00101", 8, std::nullopt);
  lote("00101", "L1", 5, 9);
  lote("00101", "L1", 3, 2);
  ASSERT_EQ(grava(entrada("00101", "L1", 2, true)).acao, GravacaoPeca::Nova);
  EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [DATA LANCAMENTO] = ?"),
                       {QDateTime(QDate(2024, 1, 2), QTime())}),
                   1);
  EXPECT_DOUBLE_EQ(saldo("L1"), 6);
  // The bulk write-off compares and lowers the same entry, whatever the case
  // the part gives its batch in; a batch holding exactly the part passes.
  grava(entrada("00101", "l1", 1, false, "C2"));
  EXPECT_EQ(workshop::baixatudo(bnc(), bnc4(), kOrdem, QString()).baixadas, 1);
  EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [DATA LANCAMENTO] = ?"),
                       {QDateTime(QDate(2024, 1, 2), QTime())}),
                   0);
  EXPECT_DOUBLE_EQ(saldo("L1"), 5);
}

TEST_F(Pecas, ImmediateSaveWithoutProductOrBatchStoresNothing) {
  produto("00101", 8, std::nullopt);
  lote("00101", "L1", 8, 1);
  EXPECT_EQ(grava(entrada("00999", "L1", 1, true)).acao, GravacaoPeca::SemProduto);
  EXPECT_EQ(grava(entrada("00101", "L9", 1, true)).acao, GravacaoPeca::SemLote);
  EXPECT_TRUE(pecas().empty());
  EXPECT_EQ(movimentos(), 0);
  EXPECT_DOUBLE_EQ(estoque("00101"), 8);
}

TEST_F(Pecas, EqualEntries) {
  produto("00101", 20, std::nullopt);
  lote("00101", "L1", 20, 1);
  // Deferred, then the same entry written off: one row, written off for the new quantity.
  ASSERT_EQ(grava(entrada("00101", "L1", 2, false)).acao, GravacaoPeca::Nova);
  EXPECT_EQ(grava(entrada("00101", "L1", 1, false)).acao, GravacaoPeca::Substituiu);
  EXPECT_EQ(grava(entrada("00101", "L1", 3, true)).acao, GravacaoPeca::Alterou);
  ASSERT_EQ(pecas().size(), 1u);
  EXPECT_TRUE(*pecas()[0].baixado);
  EXPECT_DOUBLE_EQ(pecas()[0].quantidade, 3);
  EXPECT_DOUBLE_EQ(saldo("L1"), 17);
  // Over a written-off entry: a deferred save adds a pending row and leaves the
  // written-off one as it was; an immediate one (asked first) adds a row too.
  EXPECT_EQ(grava(entrada("00101", "L1", 4, false)).acao, GravacaoPeca::Adicionou);
  EXPECT_EQ(grava(entrada("00101", "L1", 1, true, "")).acao, GravacaoPeca::Adicionou)
      << "an empty item matches any row of the order";
  const auto l = pecas();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_TRUE(*l[0].baixado);
  EXPECT_DOUBLE_EQ(l[0].quantidade, 3);
  EXPECT_FALSE(*l[1].baixado);
  EXPECT_DOUBLE_EQ(saldo("L1"), 16);
  // Another item or the hose mode are other entries.
  EXPECT_EQ(grava(entrada("00101", "L1", 1, false, "C2")).acao, GravacaoPeca::Nova);
  EntradaPeca m = entrada("00101", "L1", 1, false);
  m.peca.mangueiras = true;
  EXPECT_EQ(grava(m).acao, GravacaoPeca::Nova);
  EXPECT_EQ(workshop::pecasdaordem(bnc4(), kOrdem, true).size(), 1u);
}

TEST_F(Pecas, RawMaterialBatchOnTheItem) {
  produto("MP001", 50, std::nullopt);
  for (const char* l : {"L3", "L7", "L9"}) lote("MP001", l, 10, 1);
  testsupport::clientenomeado(kOrdem.left(5));  // whom the unit names
  bnc4().execute(
      QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO DO CLIENTE], [LOTE MP]) "
                     "VALUES (?, 'C1', ?, 'L3')"),
      {kOrdem, kOrdem.left(5)});
  bnc5().execute(
      QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO, [NUMERO DO CLIENTE]) VALUES (?, 'C1', ?)"),
      {kOrdem, kOrdem.left(5)});
  auto lotes = [&](const db::Connection& c, const QString& tabela) {
    const db::RecordSet rs = c.query(QStringLiteral("SELECT [lote mp], [lote mp1] FROM %1").arg(tabela));
    return QStringList{rs.valueAt(0, 0).toString(), rs.valueAt(0, 1).toString()};
  };
  // "mp" in lower case counts; the batch already noted changes nothing.
  const struct {
    const char* produto;
    const char* lote;
    QStringList cilindro, mangueira;
  } passos[] = {{"mp001", "L7", {"L3", "L7"}, {"L7", ""}},
                {"mp001", "L3", {"L3", "L7"}, {"L7", "L3"}},
                {"MP001", "L9", {"L3", "L9"}, {"L7", "L9"}}};
  for (const auto& p : passos) {
    SCOPED_TRACE(p.lote);
    ASSERT_EQ(grava(entrada(p.produto, p.lote, 1, false)).acao, GravacaoPeca::Nova);
    EntradaPeca m = entrada(p.produto, p.lote, 1, false);
    m.peca.mangueiras = true;
    grava(m);
    EXPECT_EQ(lotes(bnc4(), QStringLiteral("[NOVA HIDRO]")), p.cilindro);
    EXPECT_EQ(lotes(bnc5(), QStringLiteral("[TESTE DE MANGUEIRA]")), p.mangueira);
  }
}

TEST_F(Pecas, AFailedSaveLeavesTheStockAsItWas) {
  produto("00101", 8, 5);
  lote("00101", "L1", 8, 1);
  testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("pecas"));
  const GravacaoPeca g = grava(entrada("00101", "L1", 4, true));
  EXPECT_EQ(g.acao, GravacaoPeca::Falhou);
  EXPECT_EQ(g.passo, 970);
  EXPECT_DOUBLE_EQ(saldo("L1"), 8);
  EXPECT_DOUBLE_EQ(estoque("00101"), 8);
  EXPECT_EQ(movimentos(), 0);
  EXPECT_TRUE(minimos().empty());
}

TEST_F(Pecas, BulkWriteOff) {
  produto("00101", 10, 5);
  produto("00202", 4, std::nullopt);
  lote("00101", "L1", 3, 1);
  lote("00202", "L2", 4, 1);
  ASSERT_EQ(grava(entrada("00202", "L2", 1, false)).acao, GravacaoPeca::Nova);
  ASSERT_EQ(grava(entrada("00202", "LX", 1, false)).acao, GravacaoPeca::Nova) << "a batch that does not exist stays pending";
  // A batch whose product is gone, as an earlier version left it.
  testsupport::comoantes(bnc().database(), [&] { lote("00303", "L3", 5, 1); });
  ASSERT_EQ(grava(entrada("00303", "L3", 1, false)).acao, GravacaoPeca::Nova) << "a product without its row stays pending";
  ASSERT_EQ(grava(entrada("00101", "L1", 2, false)).acao, GravacaoPeca::Nova);
  ASSERT_EQ(grava(entrada("00101", "L1", 2, false, "C2")).acao, GravacaoPeca::Nova);
  EntradaPeca outra = entrada("00202", "L2", 1, false);
  outra.peca.ordem = QStringLiteral("00012000009");
  grava(outra);

  const workshop::BaixaGeral b = workshop::baixatudo(bnc(), bnc4(), kOrdem, QStringLiteral("ACME"));
  EXPECT_EQ(b.baixadas, 2);
  EXPECT_EQ(b.semsaldo, QStringLiteral("00101")) << "the batch of 3 stops at the second part of 2";
  const auto l = pecas();
  EXPECT_EQ((std::vector<bool>{*l[0].baixado, *l[1].baixado, *l[2].baixado, *l[3].baixado, *l[4].baixado}),
            (std::vector<bool>{true, false, false, true, false}));
  EXPECT_DOUBLE_EQ(saldo("L3"), 5);
  EXPECT_DOUBLE_EQ(saldo("L1"), 1);
  EXPECT_DOUBLE_EQ(estoque("00101"), 8) << "lowered from the stored stock";
  EXPECT_EQ(minimos(), (std::vector<double>{}));
  EXPECT_DOUBLE_EQ(saldo("L2"), 3);
  EXPECT_FALSE(*workshop::pecasdaordem(bnc4(), QStringLiteral("00012000009"), std::nullopt)[0].baixado);
  const db::RecordSet m = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = '00101'"));
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(m["DESTINO/ORIGEM"].text(), kOrdem.left(5));
  EXPECT_DOUBLE_EQ(m["CUSTO MEDIO"].toDouble(), 7);
  EXPECT_DOUBLE_EQ(m["PREÇO DE COMPRA"].toDouble(), 8);
  EXPECT_DOUBLE_EQ(m["ESTOQUE"].toDouble(), 8);
}

// The bulk write-off locks its parts' products in the database's order of
// their codes, an "_" among them too: the one order of every road that moves
// several products, so none waits on another crosswise.
TEST_F(Pecas, TheBulkWriteOffLocksTheProductsInTheDatabasesOrderOfTheirCodes) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the stock locks are the server's";
  for (const char* codigo : {"AB1", "A_1"}) {
    produto(codigo, 10, std::nullopt);
    lote(codigo, "L1", 10, 1);
    grava(entrada(codigo, "L1", 1, false));
  }
  const QStringList tomadas = testsupport::travasantesdaprimeira(
      testDatabase(), bnc(), {QStringLiteral("AB1"), QStringLiteral("A_1")}, {QStringLiteral("BNC"), QStringLiteral("BNC4")},
      [&](db::ConnectionSet& set) {
        EXPECT_EQ(workshop::baixatudo(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC4")), kOrdem, QString()).baixadas,
                  2);
      });
  EXPECT_TRUE(tomadas.isEmpty()) << tomadas.join(u',').toStdString();
}

TEST_F(Pecas, BulkWriteOffRecordsTheMinimumTwice) {
  produto("00101", 6, 5);
  lote("00101", "L1", 6, 1);
  grava(entrada("00101", "L1", 2, false));
  EXPECT_EQ(workshop::baixatudo(bnc(), bnc4(), kOrdem, QString()).baixadas, 1);
  EXPECT_EQ(minimos(), (std::vector<double>{4, 4}));
}

TEST_F(Pecas, AFailureInsideTheBulkWriteOffKeepsThePartsDone) {
  produto("00101", 10, std::nullopt);
  produto("00202", 6, 5);
  lote("00101", "L1", 10, 1);
  lote("00202", "L2", 6, 1);
  grava(entrada("00101", "L1", 1, false));
  grava(entrada("00202", "L2", 2, false));  // reaches the minimum: a MINIMO row is due
  grava(entrada("00101", "L1", 1, false, "C2"));
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("minimo"));

  const workshop::BaixaGeral b = workshop::baixatudo(bnc(), bnc4(), kOrdem, QStringLiteral("ACME"));
  EXPECT_EQ(b.baixadas, 1);
  EXPECT_FALSE(b.erro.isEmpty());
  EXPECT_EQ(b.falhou, QStringLiteral("00202"));
  const auto l = pecas();
  EXPECT_EQ((std::vector<bool>{*l[0].baixado, *l[1].baixado, *l[2].baixado}), (std::vector<bool>{true, false, false}))
      << "the part before stays written off, the failed one and the rest stay pending";
  EXPECT_DOUBLE_EQ(saldo("L1"), 9);
  EXPECT_DOUBLE_EQ(estoque("00101"), 9);
  EXPECT_DOUBLE_EQ(saldo("L2"), 6) << "the failed part took nothing";
  EXPECT_DOUBLE_EQ(estoque("00202"), 6);
  EXPECT_EQ(movimentos(), 1);
}

TEST_F(Pecas, Returns) {
  testsupport::umcliente(kOrdem.left(5), QString(60, u'N'));
  produto("00101", 20, std::nullopt);
  lote("00101", "L1", 5, 1);
  lote("00101", "L2", -2, 2);
  ASSERT_EQ(grava(entrada("00101", "L1", 3, true)).acao, GravacaoPeca::Nova);
  const qint64 tres = pecas().back().chave;
  ASSERT_DOUBLE_EQ(estoque("00101"), 2) << "batches 5 and -2 less the 3 written off";
  EXPECT_EQ(workshop::devolvepeca(bnc(), bnc4(), tres, 4).resultado, workshop::Devolucao::Excesso);
  EXPECT_EQ(workshop::devolvepeca(bnc(), bnc4(), tres, 1).resultado, workshop::Devolucao::Devolvida);
  EXPECT_DOUBLE_EQ(workshop::lepeca(bnc4(), tres)->quantidade, 2);
  EXPECT_DOUBLE_EQ(estoque("00101"), 3) << "batches 2 and -2 with a return of 1";
  EXPECT_DOUBLE_EQ(saldo("L1"), 3);
  const db::RecordSet m = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E'"));
  EXPECT_EQ(m["NOME DESTINO"].text(), QString(48, u'N') + QStringLiteral(" Devolução"));
  EXPECT_DOUBLE_EQ(m["ESTOQUE"].toDouble(), 3);
  EXPECT_DOUBLE_EQ(m["ACUMULO"].toDouble(), 12);
  EXPECT_EQ(m["LOTE"].text(), QStringLiteral("L1"));
  // The return names the part's write-off, which has had 1 of its 3 back.
  const db::RecordSet s = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'S'"));
  EXPECT_EQ(m["devolve"].toInt(), s["id"].toInt());
  EXPECT_EQ(s["baixa chave"].text(), QString::number(tres));
  EXPECT_DOUBLE_EQ(s["devolvido"].toDouble(), 1);

  // A written-off part is kept by the database but through its give-back.
  for (const char* escrita : {"DELETE FROM PECAS", "UPDATE PECAS SET QUANTIDADE = 7", "UPDATE PECAS SET LOTE = 'L2'",
                              "UPDATE PECAS SET BAIXADO = FALSE"}) {
    EXPECT_TRUE(testsupport::recusadafinal(bnc4(), QString::fromLatin1(escrita))) << escrita;
  }
  EXPECT_EQ(
      testsupport::desfeitas(database(), QStringLiteral("mestre3"), QStringLiteral("PECAS"), QStringLiteral("devolução da peça")),
      1);
  EXPECT_EQ(workshop::devolvepeca(bnc(), bnc4(), tres, 2).resultado, workshop::Devolucao::Devolvida);
  EXPECT_FALSE(workshop::lepeca(bnc4(), tres)) << "the whole quantity back deletes the row";
  EXPECT_EQ(
      testsupport::desfeitas(database(), QStringLiteral("mestre3"), QStringLiteral("PECAS"), QStringLiteral("devolução da peça")),
      2);
  EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT [QUANTIDADE DE ACUMULO] FROM MATERIAIS")), 10);
  EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT devolvido FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'S'")), 3);

  grava(entrada("00101", "L1", 1, false, "C9"));
  const qint64 pendente = pecas().back().chave;
  EXPECT_EQ(workshop::devolvepeca(bnc(), bnc4(), pendente, 1).resultado, workshop::Devolucao::Excluida);
  EXPECT_EQ(movimentos(), 3);
  EXPECT_EQ(workshop::devolvepeca(bnc(), bnc4(), pendente, 1).resultado, workshop::Devolucao::SemLinha);
}

TEST_F(Pecas, RejectedUnitGivesItsWrittenOffPartsBack) {
  workshop::registerProcedures(db::procedures());
  produto("00101", 10, std::nullopt);
  lote("00101", "L1", 10, 1);
  grava(entrada("00101", "L1", 3, true));
  grava(entrada("00101", "L1", 1, false, "C1"));
  grava(entrada("00101", "L1", 2, true, "C2"));
  ASSERT_DOUBLE_EQ(saldo("L1"), 5);
  {
    db::Transaction tr(database());
    ASSERT_TRUE(common::executaprocedure(common::chave::BNC4, QStringLiteral("LIMPAR_PECAS_POR_EQUIPAMENTO"),
                                         {kOrdem, QStringLiteral("10025"), QStringLiteral("C1")}));
    tr.rollback();
  }
  EXPECT_DOUBLE_EQ(saldo("L1"), 5) << "inside the caller's transaction";
  ASSERT_TRUE(common::executaprocedure(common::chave::BNC4, QStringLiteral("LIMPAR_PECAS_POR_EQUIPAMENTO"),
                                       {kOrdem, QStringLiteral("10025"), QStringLiteral("C1")}));
  EXPECT_DOUBLE_EQ(saldo("L1"), 8);
  EXPECT_DOUBLE_EQ(estoque("00101"), 8);
  ASSERT_EQ(pecas().size(), 1u);
  EXPECT_EQ(pecas()[0].cilindro, QStringLiteral("C2"));
  // The written-off part given back and gone under the unit's undo; the
  // pending one is no final row.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre3"), QStringLiteral("PECAS"),
                                   QStringLiteral("devolução das peças da unidade")),
            1);
}

// Parts and movements as the earlier version wrote them, the movements
// naming only the order: the upgrade ties each part to its write-off where
// the stored rows tell it. Of one product and lot, two parts and two
// write-offs of their quantities go in order, past a write-off a later
// give-back of its quantity returned whole (a part given back and gone); a
// single part given back in part takes its write-off and the give-back.
// Two parts and one write-off of another product cannot be told: they give
// nothing back. The parts tied give back through their write-offs.
TEST_F(Pecas, TheUpgradeTiesEachEarlierPartToItsWriteOffWhereTheRowsTellIt) {
  for (const char* p : {"00101", "00102", "00103"}) {
    produto(p, 20, std::nullopt);
    lote(p, "L1", 10, 1);
  }
  const auto peca = [&](const char* produto, const char* cilindro, double q) {
    return db::toInteger(bnc4().scalar(
        QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], LOTE, QUANTIDADE, "
                       "BAIXADO) VALUES (?, '10025', ?, ?, 'L1', ?, TRUE) RETURNING [__chave]"),
        {kOrdem, QString::fromLatin1(cilindro), QString::fromLatin1(produto), q}));
  };
  const auto movimento = [&](const char* produto, const char* tipo, double q) {
    return db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [TIPO MOVIMENTO], QUANTIDADE, "
                       "LOTE) VALUES (?, ?, ?, ?, 'L1') RETURNING id"),
        {QString::fromLatin1(produto), kOrdem, QString::fromLatin1(tipo), q}));
  };
  const qint64 a = peca("00101", "C1", 3), b = peca("00101", "C2", 2);
  const qint64 sa = movimento("00101", "S", 3);
  const qint64 sv = movimento("00101", "S", 1), ev = movimento("00101", "E", 1);
  const qint64 sb = movimento("00101", "S", 2);
  const qint64 c = peca("00102", "C3", 2);
  const qint64 sc = movimento("00102", "S", 5), ec = movimento("00102", "E", 3);
  const qint64 d1 = peca("00103", "C4", 2);
  peca("00103", "C5", 2);
  const qint64 sd = movimento("00103", "S", 2);

  // Each movement: the part it names, its number, what it had back, the write-off it gives back.
  const auto identidades = [&] {
    QStringList l;
    const db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT id, [baixa chave], [baixa vez], devolvido, devolve FROM [MOVIMENTO ESTOQUE] ORDER BY id"));
    for (int i = 0; i < rs.count(); ++i)
      l << QStringLiteral("%1:%2/%3/%4/%5")
               .arg(rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toString(), rs.valueAt(i, 2).toString(),
                    rs.valueAt(i, 3).toString(), rs.valueAt(i, 4).toString());
    return l;
  };
  const auto id = [](qint64 v) { return QString::number(v); };
  const QStringList esperadas{id(sa) + u':' + id(a) + QStringLiteral("/1/0/"),
                              id(sv) + QStringLiteral(":///"),
                              id(ev) + QStringLiteral(":///"),
                              id(sb) + u':' + id(b) + QStringLiteral("/1/0/"),
                              id(sc) + u':' + id(c) + QStringLiteral("/1/3/"),
                              id(ec) + QStringLiteral(":///") + id(sc),
                              id(sd) + QStringLiteral(":///")};
  for (int vez = 0; vez < 2; ++vez) {
    db::Transaction tx(database());
    workshop::ligabaixasdepecas(database());
    tx.commit();
    EXPECT_EQ(identidades(), esperadas);
  }

  EXPECT_EQ(workshop::devolvepeca(bnc(), bnc4(), a, 3).resultado, workshop::Devolucao::Devolvida);
  EXPECT_EQ(workshop::devolvepeca(bnc(), bnc4(), c, 2).resultado, workshop::Devolucao::Devolvida);
  EXPECT_EQ(workshop::devolvepeca(bnc(), bnc4(), d1, 2).resultado, workshop::Devolucao::SemMovimento);
  EXPECT_DOUBLE_EQ(saldo("L1"), 35);
  EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT devolvido FROM [MOVIMENTO ESTOQUE] WHERE id = ?"), {sc}), 5);
}

TEST_F(Pecas, TwoStationsWritingOffOneBatchLoseNothing) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  produto("00101", 10, std::nullopt);
  lote("00101", "L1", 10, 1);
  auto outra = testDatabase().connect();
  const QString trava = QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('estoque.00101'))");
  {
    db::Transaction tr(database());
    BaixaLote b = entrada("00101", "L1", 3, true).baixa;
    bool alerta = false;
    ASSERT_TRUE(workshop::baixapecalote(bnc(), b, alerta));
    {
      // The other station's write-off of the product waits for this one.
      db::Transaction espera(*outra);
      outra->setDeadline(QDeadlineTimer(300));
      EXPECT_THROW(outra->selectNative(trava), db::DbError);
      outra->clearDeadline();
    }
    tr.commit();
  }
  {
    db::Transaction tr(*outra);
    outra->selectNative(trava);
    outra->execute(QStringLiteral("mestre1"),
                   QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = QUANTIDADE - 2 WHERE LOTE = 'L1'"));
    tr.commit();
  }
  EXPECT_DOUBLE_EQ(saldo("L1"), 5);
}

// Another station with the keys the parts use.
struct Estacao {
  std::unique_ptr<db::ConnectionSet> set;
  explicit Estacao(const testsupport::TestDatabase& d)
      : set(testsupport::outraestacao(d, {QStringLiteral("BNC"), QStringLiteral("BNC4"), QStringLiteral("BNC5")})) {}
  const db::Connection& bnc() { return set->get(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return set->get(QStringLiteral("BNC4")); }
  const db::Connection& bnc5() { return set->get(QStringLiteral("BNC5")); }
};

// A written-off part given back by two stations at once, by its return or
// by its rejected unit's clean-up, the first one held open while the other
// runs: it comes back to stock once, as the part's row said, and the one
// that finds it gone or lowered is told so.
TEST_F(Pecas, APartGivenBackByTwoStationsAtOnceReturnsOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  using workshop::Devolucao;
  enum Via { Devolve, DevolveDois, Reprova };
  struct Caso {
    const char* nome;
    Via primeira, segunda;
    std::optional<Devolucao::Resultado> resultado;  // the second station's return
    double estoque;                                 // once both ran
    int entradas;                                   // "E" movements
    size_t pecas;
  } casos[] = {
      {"twice \"Devolver este Item\"", Devolve, Devolve, Devolucao::SemLinha, 10, 1, 0},
      {"the return, then the rejected unit", Devolve, Reprova, std::nullopt, 10, 1, 0},
      {"the rejected unit, then the return", Reprova, Devolve, Devolucao::SemLinha, 10, 1, 0},
      {"2 of 3, then 2 more", DevolveDois, DevolveDois, Devolucao::Excesso, 9, 1, 1},
      {"the rejected unit twice", Reprova, Reprova, std::nullopt, 10, 1, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testsupport::esvazia(bnc(), {QStringLiteral("MATERIAIS"), QStringLiteral("[LOTES DE MATERIAIS]"),
                                 QStringLiteral("[MOVIMENTO ESTOQUE]"), QStringLiteral("mestre3.PECAS")});
    produto("00101", 10, std::nullopt);
    lote("00101", "L1", 10, 1);
    ASSERT_EQ(grava(entrada("00101", "L1", 3, true)).acao, GravacaoPeca::Nova);
    const qint64 chave = pecas().front().chave;
    const auto roda = [&](Via via, const db::Connection& b, const db::Connection& b4) -> std::optional<Devolucao::Resultado> {
      if (via == Reprova) {
        db::Transaction tr(b4.database());
        workshop::devolvepecasdaunidade(b, b4, kOrdem, QStringLiteral("10025"), QStringLiteral("C1"));
        tr.commit();
        return std::nullopt;
      }
      return workshop::devolvepeca(b, b4, chave, via == DevolveDois ? 2 : 3).resultado;
    };
    Estacao outra(testDatabase());
    db::Database& d = *outra.set->database();
    std::optional<Devolucao::Resultado> segunda;
    {
      db::Transaction segura(d);
      roda(c.primeira, outra.bnc(), outra.bnc4());
      testsupport::SegundaEstacao junto([&] { segunda = roda(c.segunda, bnc(), bnc4()); });
      EXPECT_TRUE(junto.esperabloqueio(d));
      segura.commit();
    }
    EXPECT_EQ(segunda, c.resultado);
    EXPECT_DOUBLE_EQ(estoque("00101"), c.estoque);
    EXPECT_DOUBLE_EQ(saldo("L1"), c.estoque);
    EXPECT_EQ(int(num(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E'"))), c.entradas);
    const std::vector<Peca> ficam = pecas();
    ASSERT_EQ(ficam.size(), c.pecas);
    // What stays written off is what left the stock.
    for (const Peca& p : ficam) EXPECT_DOUBLE_EQ(10 - p.quantidade, c.estoque);
  }
}

// The part's save over its equal pending entry while another station
// deletes or writes that entry off: the save meets the entry as it stands
// once the other commits, so the stock it takes always has its row.
TEST_F(Pecas, ASaveOverAnEntryChangedMeanwhileKeepsTheStockAndTheRowsTogether) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  produto("00101", 10, std::nullopt);
  lote("00101", "L1", 10, 1);
  ASSERT_EQ(grava(entrada("00101", "L1", 1, false)).acao, GravacaoPeca::Nova);
  const qint64 pendente = pecas().front().chave;

  // Deleted by "Devolver este Item" of another station: written off as a new row.
  Estacao outra(testDatabase());
  db::Database& d = *outra.set->database();
  std::optional<GravacaoPeca> g;
  {
    db::Transaction segura(d);
    ASSERT_EQ(workshop::devolvepeca(outra.bnc(), outra.bnc4(), pendente, 1).resultado, workshop::Devolucao::Excluida);
    testsupport::SegundaEstacao junto([&] { g = grava(entrada("00101", "L1", 2, true)); });
    EXPECT_TRUE(junto.esperabloqueio(d));
    segura.commit();
  }
  ASSERT_TRUE(g);
  EXPECT_EQ(g->acao, GravacaoPeca::Nova);
  ASSERT_EQ(pecas().size(), 1u);
  EXPECT_DOUBLE_EQ(pecas()[0].quantidade, 2);
  EXPECT_TRUE(*pecas()[0].baixado);
  EXPECT_DOUBLE_EQ(estoque("00101"), 8);

  // A pending entry given a new quantity while the order's parts are all
  // written off: the write-off takes the quantity the entry holds then.
  testsupport::esvazia(bnc4(), {QStringLiteral("PECAS")});
  ASSERT_EQ(grava(entrada("00101", "L1", 1, false)).acao, GravacaoPeca::Nova);
  std::optional<workshop::BaixaGeral> b;
  {
    db::Transaction segura(d);
    EntradaPeca e = entrada("00101", "L1", 3, false);
    ASSERT_EQ(workshop::gravapeca(outra.bnc(), outra.bnc4(), outra.bnc5(), e).acao, GravacaoPeca::Substituiu);
    testsupport::SegundaEstacao junto([&] { b = workshop::baixatudo(bnc(), bnc4(), kOrdem, QStringLiteral("ACME")); });
    EXPECT_TRUE(junto.esperabloqueio(d));
    segura.commit();
  }
  ASSERT_TRUE(b);
  EXPECT_EQ(b->baixadas, 1);
  ASSERT_EQ(pecas().size(), 1u);
  EXPECT_DOUBLE_EQ(pecas()[0].quantidade, 3);
  EXPECT_DOUBLE_EQ(estoque("00101"), 5) << "8 less the 3 the entry holds";
  EXPECT_DOUBLE_EQ(saldo("L1"), 5);
}

TEST(QuantidadeDigitada, DecimalComma) {
  const struct {
    const char* texto;
    std::optional<double> valor;
  } casos[] = {{",5", 0.0},           {"0,5", 0.5},           {"", 0.0}, {".", 0.0}, {"3", 3.0}, {"1,25", 1.25},
               {"abc", std::nullopt}, {"1,2,3", std::nullopt}};
  for (const auto& c : casos) EXPECT_EQ(workshop::quantidadedigitada(QString::fromLatin1(c.texto)), c.valor) << c.texto;
}

}  // namespace
