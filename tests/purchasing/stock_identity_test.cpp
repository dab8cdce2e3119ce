// What the database holds of the stock movements, whatever road writes
// them: one write-off per thing and number, for every kind of thing; a
// give-back never beyond what its write-off took and has not had back; a
// write-off and the lot a movement names kept as they are but under the
// stock reset's named undo; and the schema update's steps over the rows an
// earlier version stored.

#include <QDateTime>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "registers/stock_moves_record.h"
#include "registers/stock_record.h"
#include "write_off_fixture.h"

namespace {

class IdentidadeDaBaixa : public testbaixas::Baixas {
 protected:
  void SetUp() override {
    Baixas::SetUp();
    produto("00123", "10");
    lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    lote("00123", "L2", 10, QDateTime(QDate(2024, 1, 3), QTime(9, 0)));
  }

  // A movement of lot L1: a write-off of the thing, or a give-back
  // of the write-off of that id.
  registers::Movimento movimento(const char* tipo, double q) {
    registers::Movimento m;
    m.produto = QStringLiteral("00123");
    m.lote = QStringLiteral("L1");
    m.tipo = QString::fromLatin1(tipo);
    m.quantidade = q;
    return m;
  }
  registers::Movimento saida(const registers::BaixaDe& b, double q) {
    registers::Movimento m = movimento("S", q);
    m.baixa = b;
    return m;
  }
  registers::Movimento devolucao(qint64 baixa, double q) {
    registers::Movimento m = movimento("E", q);
    m.devolve = baixa;
    return m;
  }
  // The movement written in a transaction of its own: its id.
  qint64 grava(const registers::Movimento& m) {
    db::Transaction tx(database());
    const qint64 id = registers::gravamovimento(bnc(), m);
    tx.commit();
    return id;
  }
  // The database's refusal of the statement (nothing written): the error.
  db::DbError recusa(const std::function<void()>& f) {
    db::Transaction tx(database());
    try {
      f();
    } catch (const db::DbError& e) {
      return e;
    }
    ADD_FAILURE() << "written";
    return db::DbError(db::err::CommandError, QString());
  }
  double devolvido(qint64 id) {
    return db::toDouble(bnc().scalar(QStringLiteral("SELECT devolvido FROM [MOVIMENTO ESTOQUE] WHERE id = ?"), {id}));
  }
  int conta(const QString& sql, const db::Params& p = {}) { return int(db::toInteger(bnc().scalar(sql, p))); }
};

// Every kind of write-off (a unit's part, a checklist line, a note's lot):
// a second write-off of one thing and number is refused, the thing's next
// number is not; give-backs return what the write-off took and no more,
// however they are split, and one naming no stored write-off is refused; a
// write-off's quantity, identity and what it had back are not rewritten,
// nor the row deleted.
TEST_F(IdentidadeDaBaixa, EveryKindOfWriteOffIsTakenOnceAndGivenBackNoMoreThanItTook) {
  const struct Caso {
    const char* nome;
    registers::BaixaDe baixa;
  } casos[] = {
      {"a unit's part", {registers::baixadepeca(), QStringLiteral("17")}},
      {"a checklist line", {registers::baixadelista(), QStringLiteral("5")}},
      {"a note's lot",
       {registers::baixadenota(),
        registers::chavedanota(3, QStringLiteral("11.111.111/0001-11"), QStringLiteral("000123"), QStringLiteral("00123"),
                               QStringLiteral("L1"))}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 baixa = grava(saida(c.baixa, 3));
    EXPECT_TRUE(recusa([&] { registers::gravamovimento(bnc(), saida(c.baixa, 1)); }).duplicateKey());
    EXPECT_EQ(registers::proximavez(bnc(), c.baixa.de, c.baixa.chave), 2);
    const qint64 segunda = grava(saida({c.baixa.de, c.baixa.chave, 2}, 1));

    grava(devolucao(baixa, 2));
    EXPECT_TRUE(recusa([&] { registers::gravamovimento(bnc(), devolucao(baixa, 2)); }).finalRow());
    EXPECT_DOUBLE_EQ(devolvido(baixa), 2);
    grava(devolucao(baixa, 1));
    EXPECT_DOUBLE_EQ(devolvido(baixa), 3);
    EXPECT_TRUE(recusa([&] { registers::gravamovimento(bnc(), devolucao(baixa, 0.5)); }).finalRow());
    EXPECT_EQ(recusa([&] { registers::gravamovimento(bnc(), devolucao(baixa + 1000, 1)); }).number(), db::err::CommandError);

    for (const QString& sql : {QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET devolvido = 4 WHERE id = ?"),
                               QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET devolvido = -1 WHERE id = ?"),
                               QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET QUANTIDADE = 9 WHERE id = ?"),
                               QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [baixa chave] = 'outra' WHERE id = ?"),
                               QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET devolve = NULL WHERE devolve = ?"),
                               QStringLiteral("DELETE FROM [MOVIMENTO ESTOQUE] WHERE id = ?")}) {
      SCOPED_TRACE(sql.toStdString());
      EXPECT_TRUE(recusa([&] { bnc().execute(sql, {baixa}); }).finalRow());
    }
    const std::vector<registers::BaixaFeita> abertas = registers::baixasemaberto(bnc(), c.baixa.de, c.baixa.chave);
    ASSERT_EQ(abertas.size(), 1u) << "the first one had all back";
    EXPECT_EQ(abertas[0].id, segunda);
    EXPECT_DOUBLE_EQ(abertas[0].resta(), 1);
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]")), 3 * 4);
}

// A lot a movement names keeps its number and product (what it holds still
// moves); one no movement names goes as before. The stock reset clears
// both, and the movements, under its named undo, which records them.
TEST_F(IdentidadeDaBaixa, ALotAMovementNamesKeepsItsNumberAndProductButUnderTheStockReset) {
  grava(saida({registers::baixadepeca(), QStringLiteral("17")}, 3));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LOTES DE MATERIAIS] WHERE movimentado = TRUE AND LOTE = 'L1'")), 1);
  for (const QString& sql : {QStringLiteral("DELETE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'"),
                             QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET LOTE = 'L9' WHERE LOTE = 'L1'"),
                             QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET [CODIGO DO PRODUTO] = '00999' WHERE LOTE = 'L1'"),
                             QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET movimentado = FALSE WHERE LOTE = 'L1'")}) {
    SCOPED_TRACE(sql.toStdString());
    EXPECT_TRUE(recusa([&] { bnc().execute(sql); }).finalRow());
  }
  bnc().execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = QUANTIDADE - 3 WHERE LOTE = 'L1'"));
  bnc().execute(QStringLiteral("DELETE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L2'"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LOTES DE MATERIAIS]")), 1);

  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  registers::Limpezas marcadas{};
  marcadas[0] = marcadas[2] = true;
  EXPECT_EQ(registers::zeraestoque(bnc(), key(QStringLiteral("BNC1")), marcadas), QStringLiteral(" MATERIAIS MOVIMENTO ESTOQUE"));
  db::connections().setWriter(QString());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LOTES DE MATERIAIS]")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]")), 0);
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  const db::Rows r = database().selectNative(QStringLiteral("SELECT DISTINCT tabela FROM %1.%2 WHERE desfazer = 'zeramento do estoque' "
                                                            "AND tabela IN ('lotes de materiais', 'movimento estoque')")
                                                 .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)));
  EXPECT_EQ(r.rowCount, 2) << "the lot and the write-off";
}

// Rows as the previous version wrote them: the lots the stored movements
// name (with their product) are marked as named, once, and are then kept;
// a lot of the same number of another product, or no movement's, is not.
// Write-offs stored twice under one thing and number keep both rows and
// what they took, the later one without the number.
TEST_F(IdentidadeDaBaixa, TheUpdateMarksTheLotsStoredMovementsNameAndKeepsRepeatedWriteOffs) {
  produto("00124", "10");
  lote("00124", "L1", 5, QDateTime(QDate(2024, 1, 4), QTime(9, 0)));
  bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [TIPO MOVIMENTO], QUANTIDADE, LOTE) "
                               "VALUES ('00123', 'S', 2, 'L1'), ('00124', 'S', 1, NULL)"));
  const auto marcados = [&] {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral(
        "SELECT [CODIGO DO PRODUTO], LOTE FROM [LOTES DE MATERIAIS] WHERE movimentado = TRUE ORDER BY [CODIGO DO PRODUTO], LOTE"));
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString() + u' ' + rs.valueAt(i, 1).toString();
    return l;
  };
  ASSERT_TRUE(marcados().isEmpty());
  for (int vez = 0; vez < 2; ++vez) {
    db::Transaction tx(database());
    registers::marcalotesmovimentados(database());
    tx.commit();
    EXPECT_EQ(marcados(), QStringList{QStringLiteral("00123 L1")});
  }
  EXPECT_TRUE(recusa([&] { bnc().execute(QStringLiteral("DELETE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = '00123' "
                                                        "AND LOTE = 'L1'")); })
                  .finalRow());

  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE"));
  ASSERT_TRUE(t);
  const QStringList identidade{QStringLiteral("baixa de"), QStringLiteral("baixa chave"), QStringLiteral("baixa vez")};
  database().executeNative(QStringLiteral("DROP INDEX %1.%2")
                               .arg(db::quoteIdentifier(t->catalog), db::quoteIdentifier(db::uniqueIndexName(*t, identidade))));
  bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [TIPO MOVIMENTO], QUANTIDADE, LOTE, "
                               "[baixa de], [baixa chave], [baixa vez], devolvido) "
                               "VALUES ('00123', 'S', 3, 'L1', 'peça', '17', 1, 0), ('00123', 'S', 4, 'L1', 'peça', '17', 1, 1)"));
  for (int vez = 0; vez < 2; ++vez) db::installTables(database(), {t});
  const db::RecordSet rs = bnc().query(QStringLiteral(
      "SELECT QUANTIDADE, devolvido, [baixa vez] FROM [MOVIMENTO ESTOQUE] WHERE [baixa chave] = '17' ORDER BY id"));
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(rs.valueAt(0, 0).toDouble() * 10 + rs.valueAt(0, 1).toDouble(), 30);
  EXPECT_EQ(rs.valueAt(0, 2).toInt(), 1);
  EXPECT_EQ(rs.valueAt(1, 0).toDouble() * 10 + rs.valueAt(1, 1).toDouble(), 41);
  EXPECT_TRUE(rs.valueAt(1, 2).isNull());
  EXPECT_TRUE(recusa([&] { registers::gravamovimento(bnc(), saida({registers::baixadepeca(), QStringLiteral("17")}, 1)); })
                  .duplicateKey());
}

}  // namespace
