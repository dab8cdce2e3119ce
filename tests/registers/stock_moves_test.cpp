// The registers' one stock routine as other areas call it: a movement
// written gives back its own id and carries the substitution it is given,
// and the stock written without an accumulated output leaves that one as
// it stands; a move's stock columns written as given (an empty one stays
// empty) with its movement, whose id comes back.

#include <gtest/gtest.h>

#include <set>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/product_record.h"
#include "registers/stock_moves_record.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/stock_lock_order.h"
#include "support/test_database.h"

namespace {

class Movimentos : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "MOVIMENTO ESTOQUE"}, {"mestre1", "MATERIAIS"}});
  }
  const db::Connection& bnc() { return common::bnc(); }
  QVariant coluna(const char* nome, const char* tabela, const char* chave, const QVariant& valor) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = ?")
                            .arg(QString::fromLatin1(nome), QString::fromLatin1(tabela), QString::fromLatin1(chave)),
                        {valor});
  }
};

TEST_F(Movimentos, AMovementWrittenGivesBackItsOwnIdWithItsSubstitution) {
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("CARGA PO"));
  registers::Movimento m;
  m.produto = QStringLiteral("00001");
  m.tipo = QStringLiteral("E");
  m.quantidade = 2;
  m.icmssubst = db::Money::fromCents(1'50);
  db::Transaction tx(bnc().database());
  const qint64 primeiro = registers::gravamovimento(bnc(), m);
  m.quantidade = 3;
  m.icmssubst.reset();
  const qint64 segundo = registers::gravamovimento(bnc(), m);
  tx.commit();
  ASSERT_NE(primeiro, segundo);
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE", "MOVIMENTO ESTOQUE", "id", primeiro)), 2);
  EXPECT_EQ(db::toMoney(coluna("Icms subst", "MOVIMENTO ESTOQUE", "id", primeiro)), db::Money::fromCents(1'50));
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE", "MOVIMENTO ESTOQUE", "id", segundo)), 3);
  EXPECT_TRUE(db::isNull(coluna("Icms subst", "MOVIMENTO ESTOQUE", "id", segundo)));
  EXPECT_TRUE(db::toFlag(coluna("TRANSFERIDO", "MOVIMENTO ESTOQUE", "id", segundo)));
}

TEST_F(Movimentos, TheStockWrittenAloneLeavesTheAccumulatedOutput) {
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("CARGA PO"), [](registers::FichaProduto& p) {
    p.quantidade = QStringLiteral("1");
    p.acumulo = QStringLiteral("7");
  });
  registers::gravaestoque(bnc(), QStringLiteral("00001"), 5, std::nullopt);
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE", "MATERIAIS", "CODIGO DO PRODUTO", QStringLiteral("00001"))), 5);
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE DE ACUMULO", "MATERIAIS", "CODIGO DO PRODUTO", QStringLiteral("00001"))), 7);
  registers::gravaestoque(bnc(), QStringLiteral("00001"), 6, 2);
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE DE ACUMULO", "MATERIAIS", "CODIGO DO PRODUTO", QStringLiteral("00001"))), 2);
}

TEST_F(Movimentos, AMoveWritesTheStockColumnsItNamesAndItsMovement) {
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("CARGA PO"), [](registers::FichaProduto& p) {
    p.quantidade = QStringLiteral("1");
    p.acumulo = QStringLiteral("7");
  });
  const QString codigo = QStringLiteral("00001");
  auto materiais = [&](const char* nome) { return coluna(nome, "MATERIAIS", "CODIGO DO PRODUTO", codigo); };
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET PENDENCIA = 3, TRANSFERIDO = FALSE"));
  registers::Movimento m;
  m.produto = codigo;
  m.tipo = QStringLiteral("S");
  m.quantidade = 4;
  db::Transaction tx(bnc().database());
  const qint64 id = registers::lancaestoque(
      bnc(), {.produto = codigo, .quantidade = 2.5, .acumulo = QVariant(), .transferido = true}, m);
  tx.commit();
  EXPECT_EQ(db::toDouble(materiais("QUANTIDADE")), 2.5);
  EXPECT_TRUE(db::isNull(materiais("QUANTIDADE DE ACUMULO")));
  EXPECT_EQ(db::toDouble(materiais("PENDENCIA")), 3);  // not named: kept
  EXPECT_TRUE(db::toFlag(materiais("TRANSFERIDO")));
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE", "MOVIMENTO ESTOQUE", "id", id)), 4);
  EXPECT_TRUE(db::isNull(coluna("CUSTO MEDIO", "MOVIMENTO ESTOQUE", "id", id)));
  registers::gravaestoque(bnc(), {.produto = codigo, .quantidade = QVariant(), .pendencia = 0.0});
  EXPECT_TRUE(db::isNull(materiais("QUANTIDADE")));
  EXPECT_EQ(db::toDouble(materiais("PENDENCIA")), 0);
}

TEST_F(Movimentos, AGroupsBatchesGoWhateverTheCaseOfItsCodeAndNoOtherGroupsEvenWithWildcards) {
  testsupport::installProgramTables({{"mestre1", "MATERIAIS"}, {"mestre1", "LOTES DE MATERIAIS"}});
  for (const char* p : {"EX001", "ex002", "E0001", "XEX01", "A_001", "AB001", "%X001", "AX001"}) {
    testsupport::produtonomeado(QString::fromLatin1(p));
    registers::NovoLote l;
    l.lote = QStringLiteral("1");
    l.produto = QString::fromLatin1(p);
    l.quantidade = 1;
    registers::gravalote(bnc(), l);
  }
  const auto restantes = [&] {
    QStringList l;
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [LOTES DE MATERIAIS]"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    l.sort();
    return l;
  };
  struct Caso {
    const char* nivel;
    QStringList restantes;
  };
  for (const Caso& c : {
           Caso{"Ex", {"%X001", "AB001", "AX001", "A_001", "E0001", "XEX01"}},
           Caso{"A_", {"%X001", "AB001", "AX001", "E0001", "XEX01"}},
           Caso{"%", {"%X001", "AB001", "AX001", "E0001", "XEX01"}},  // a one-character code matches no product's two
           Caso{"%X", {"AB001", "AX001", "E0001", "XEX01"}},
       }) {
    SCOPED_TRACE(c.nivel);
    registers::excluilotesdonivel(bnc(), QString::fromLatin1(c.nivel));
    EXPECT_EQ(restantes(), c.restantes);
  }
}

// A group's batches go under its products' stock locks, taken in the
// database's order of their codes (whatever their case or an "_" among
// them): a move of one of them on another station ends before they go,
// and the deletion holds no other product's lock while it waits.
TEST_F(Movimentos, AGroupsBatchesGoUnderItsProductsStockLocksInTheDatabasesOrder) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the stock locks are the server's";
  testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}});
  const QStringList produtos{QStringLiteral("ex002"), QStringLiteral("EX_01"), QStringLiteral("EXA01")};
  for (const QString& p : produtos) {
    testsupport::umproduto(p, QStringLiteral("PRODUTO ") + p);
    registers::NovoLote l;
    l.lote = QStringLiteral("1");
    l.produto = p;
    l.quantidade = 1;
    registers::gravalote(bnc(), l);
  }
  const QStringList tomadas = testsupport::travasantesdaprimeira(
      testDatabase(), bnc(), produtos, {QStringLiteral("BNC")},
      [](db::ConnectionSet& set) { registers::excluilotesdonivel(set.get(QStringLiteral("BNC")), QStringLiteral("ex")); });
  EXPECT_TRUE(tomadas.isEmpty()) << tomadas.join(u',').toStdString();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [LOTES DE MATERIAIS]")).toInt(), 0);
}

// A block of movements is stored as each of them written alone, in the
// order given: what all its rows share, and what sets one apart (an empty
// text beside a null one, a text of quotes, braces and commas, a value
// beside none, a date beside a moment, a write-off beside a movement of no
// thing, the server's now).
TEST_F(Movimentos, ABlockOfMovementsIsStoredAsEachOfThemWrittenAlone) {
  for (const char* p : {"00001", "00002"}) testsupport::umproduto(QString::fromLatin1(p), QStringLiteral("CARGA PO"));
  testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}});
  registers::Movimento base;
  base.produto = QStringLiteral("00001");
  base.nota = QStringLiteral("000123");
  base.tipo = QStringLiteral("S");
  base.quantidade = 1;
  base.lote = QStringLiteral("L1");
  base.ccusto = QStringLiteral("Saida NF");
  base.recebimento = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
  base.lancamento = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
  base.estoque = 5.0;
  base.acumulo = 2.0;
  base.custo = db::Money::fromCents(12'34);
  base.tiponota = 1;
  base.cnpjnota = QStringLiteral("11.111.111/0001-11");
  base.baixa = registers::BaixaDe{registers::baixadenota(), QStringLiteral("chave"), 1};
  using Mudanca = void (*)(registers::Movimento&);
  const Mudanca mudancas[] = {
      [](registers::Movimento&) {},
      [](registers::Movimento& m) { m.nome = QStringLiteral(""); },
      [](registers::Movimento& m) { m.nome = QStringLiteral("CLIENTE"); },
      // A text with what a list of values of its own would have to escape.
      [](registers::Movimento& m) { m.nome = QStringLiteral("NULL \"O\" \\ {C, D}'"); },
      [](registers::Movimento& m) {
        m.lote = QStringLiteral("l2");
        m.quantidade = 2.5;
        m.estoque = QVariant();
      },
      [](registers::Movimento& m) {
        m.custo.reset();
        m.compra = db::Money::fromCents(1'50);
      },
      [](registers::Movimento& m) { m.baixa.reset(); },
      [](registers::Movimento& m) { m.recebimento = QDate(2024, 3, 16); },
      [](registers::Movimento& m) {
        m.produto = QStringLiteral("00002");
        m.tiponota = QVariant();
        m.cnpjnota = QVariant();
      },
      [](registers::Movimento& m) {
        m.equipamento = QStringLiteral("EXT-1");
        m.tipoitem = QStringLiteral("A");
        m.capacidade = QStringLiteral("6 kg");
        m.icmssubst = db::Money::fromCents(7);
      },
      [](registers::Movimento& m) { m.lancamento.reset(); },
  };
  std::vector<registers::Movimento> l;
  for (const Mudanca& f : mudancas) {
    registers::Movimento m = base;
    if (m.baixa) m.baixa->vez = int(l.size()) + 1;
    f(m);
    l.push_back(m);
  }
  // The rows as stored, in the order of their ids; the server's now as
  // whether it was set.
  const auto guardados = [&] {
    const db::Rows r = bnc().database().select(
        bnc().catalog(),
        QStringLiteral("SELECT [CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO RECEBIMENTO], [DESTINO/ORIGEM], [NOME DESTINO], "
                       "[TIPO MOVIMENTO], QUANTIDADE, [CUSTO MEDIO], LOTE, [CENTRO DE CUSTO], ESTOQUE, ACUMULO, TRANSFERIDO, "
                       "[PREÇO DE COMPRA], EQUIPAMENTO, tipo, CAPACIDADE, [Icms subst], [tipo nota], [cnpj nota], [baixa de], "
                       "[baixa chave], [baixa vez], devolve, devolvido, [DATA DO LANCAMENTO] IS NULL, "
                       "CASE WHEN [DATA DO LANCAMENTO] = ? THEN 1 ELSE 0 END FROM [MOVIMENTO ESTOQUE] ORDER BY id"),
        {*base.lancamento});
    QStringList linhas;
    for (int i = 0; i < r.rowCount; ++i) {
      QStringList v;
      for (int c = 0; c < 27; ++c) {
        const QVariant& x = r.values[size_t(i) * 27 + size_t(c)];
        v << (db::isNull(x) ? QStringLiteral("<null>") : QStringLiteral("'%1'").arg(x.toString()));
      }
      linhas << v.join(u',');
    }
    return linhas;
  };
  QStringList juntos, sozinhos;
  {
    db::Transaction tx(bnc().database());
    registers::gravamovimentos(bnc(), l);
    juntos = guardados();
    tx.rollback();
  }
  {
    db::Transaction tx(bnc().database());
    // Alone, in the order the block writes them: those the server dates first.
    for (const bool comdata : {false, true})
      for (const registers::Movimento& m : l)
        if (m.lancamento.has_value() == comdata) registers::gravamovimento(bnc(), m);
    sozinhos = guardados();
    tx.rollback();
  }
  ASSERT_EQ(juntos.size(), qsizetype(std::size(mudancas)));
  EXPECT_EQ(juntos, sozinhos);
  EXPECT_EQ(std::set<QString>(juntos.cbegin(), juntos.cend()).size(), std::size(mudancas)) << "each row told apart";
}

// The lots a block of movements names are marked, each row of the
// product's lot whatever the case of its number, and no other: a lot of
// another number, or of the same number of another product.
TEST_F(Movimentos, TheLotsMovementsNameAreMarkedWhateverTheCaseAndNoOthers) {
  for (const char* p : {"00001", "00002"}) testsupport::umproduto(QString::fromLatin1(p), QStringLiteral("CARGA PO"));
  testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}});
  struct Lote {
    const char* produto;
    const char* lote;
    bool marcado;
  };
  const Lote lotes[] = {{"00001", "L1", true},  {"00001", "l1", true},  {"00001", "L2", true},
                        {"00001", "L3", false}, {"00002", "L1", false}, {"00002", "L2", true}};
  for (const Lote& c : lotes) {
    registers::NovoLote n;
    n.produto = QString::fromLatin1(c.produto);
    n.lote = QString::fromLatin1(c.lote);
    n.quantidade = 1;
    registers::gravalote(bnc(), n);
  }
  std::vector<registers::Movimento> l;
  for (const auto& [produto, lote] : {std::pair{"00001", "l1"}, {"00001", "l2"}, {"00001", "L1"}, {"00002", "l2"}}) {
    registers::Movimento m;
    m.produto = QString::fromLatin1(produto);
    m.lote = QString::fromLatin1(lote);
    m.tipo = QStringLiteral("S");
    m.quantidade = 1;
    l.push_back(m);
  }
  db::Transaction tx(bnc().database());
  registers::gravamovimentos(bnc(), l);
  tx.commit();
  const db::Rows r = bnc().database().select(
      bnc().catalog(),
      QStringLiteral("SELECT [CODIGO DO PRODUTO], LOTE, movimentado FROM [LOTES DE MATERIAIS] ORDER BY [__chave]"));
  ASSERT_EQ(r.rowCount, int(std::size(lotes)));
  for (int i = 0; i < r.rowCount; ++i) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(lotes[i].produto, lotes[i].lote).toStdString());
    EXPECT_EQ(db::toText(r.values[size_t(i) * 3 + 1]), QString::fromLatin1(lotes[i].lote));
    EXPECT_EQ(db::toFlag(r.values[size_t(i) * 3 + 2]), lotes[i].marcado);
  }
}

}  // namespace
