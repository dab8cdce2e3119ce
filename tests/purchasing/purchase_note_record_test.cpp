// The purchase note's records: the column tables by position and by name,
// the header's round trip, the item line's write and rights, the running
// totals, the grid's deletion, the copy of an order's items into a batch,
// the instalments of a note and the amount boxes' text.

#include "support/business_rows.h"
#include "purchasing/purchase_note_record.h"

#include "common/keys.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "purchase_note_fixture.h"
#include "purchasing/purchase_order_record.h"
#include "support/audit_rows.h"
#include "support/held_lock.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"

namespace {

using purchasing::GravacaoItem;

// Orders here are stored the way the program stores them, through the order's record, since the
// copy tests need an order whose items can be told apart from the lines already in the batch.
class RegistroNotas : public testnotas::Notas {
 protected:
  // An order stored through its record, with items of those products.
  void pedidocom(const QString& codigo, std::initializer_list<const char*> produtos) {
    // The order goes in before its items, which are stored under its code. A failed ASSERT leaves
    // only this helper, not the test that called it, so the test goes on and fails again further
    // down.
    ASSERT_EQ(pedido(codigo).resultado, purchasing::ResultadoPedido::Gravado);
    for (const char* produto : produtos) {
      purchasing::ItemPedido i = item(produto, 2, 5);
      // The text starts with PEDIDO while linha() writes PRODUTO, so after a copy the description
      // alone tells whether a row came from the order or was in the batch before.
      i.descricao = QStringLiteral("PEDIDO ") + i.codigo;
      i.un = QStringLiteral("PC");
      ASSERT_EQ(purchasing::gravaitem(bnc1(), codigo, i, QString()), purchasing::ResultadoItem::Gravado);
    }
  }
};

// --- The column tables ------------------------------------------------------------------

TEST_F(RegistroNotas, TheColumnTablesStandWhereTheFormReadsThemByPosition) {
  // The declaration is read into a schema of its own, so the test checks the declared column order
  // itself and not the tables of the test database.
  db::Schema s;
  purchasing::declareSchema(s);
  const db::TableDef* cabecalho = s.find(QStringLiteral("mestre1"), QStringLiteral("COMPRAS"));
  const db::TableDef* itens = s.find(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO COMPRAS"));
  ASSERT_TRUE(cabecalho && itens);
  // Columns read by index come first and those read by name follow, so 35 + 7 gives 42. A new
  // column belongs after index 34, with this count raised; put earlier, it would shift the indexes
  // behind it.
  EXPECT_EQ(cabecalho->columns.size(), 42u);  // 35 by position, 7 by name
  EXPECT_EQ(itens->columns.size(), 20u);      // 15 by position, 5 by name
  // Index 34 is the last of the 35 positional columns. One column inserted at index 10, say, would
  // move VALOR TOTAL DA NOTA from 22 to 23 and the receipt date from 34 to 35, and the names here
  // would no longer match.
  const std::pair<int, const char*> posicoes[] = {{0, "NUMERO DO LOTE"}, {8, "FORNECEDOR"}, {22, "VALOR TOTAL DA NOTA"},
                                                  {26, "FRETE POR CONTA"}, {34, "DATA DO RECEBIMENTO"}};
  for (auto [i, nome] : posicoes) EXPECT_EQ(cabecalho->columns[size_t(i)].name, QString::fromLatin1(nome)) << i;
  const std::pair<int, const char*> doitem[] = {{0, "LOTE"},     {2, "CODIGO DO PRODUTO"}, {4, "CLASSIFICACAO FISCAL"},
                                                {10, "VALOR DO IPI"}, {11, "BAIXADO"},      {12, "DESCRICAO"},
                                                {14, "AVALIACAO"}};
  for (auto [i, nome] : doitem) EXPECT_EQ(itens->columns[size_t(i)].name, QString::fromLatin1(nome)) << i;
  // These are looked up by name only, so their order among themselves is free; a renamed or
  // missing one fails here.
  for (const char* nome : {"UN", "cest", "CERTIFICADO", "PERCENTUAL", "icms subst"})
    EXPECT_TRUE(itens->column(QString::fromLatin1(nome))) << nome;
}

TEST_F(RegistroNotas, AHeaderComesBackByPositionAndByNameWithItsNullsKept) {
  fornecedor(QStringLiteral("00012"), QStringLiteral("ACME"));
  purchasing::NotaCompra n;
  n.lote = QStringLiteral("P045");
  n.nota = QStringLiteral("123");
  n.emissao = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
  n.fornecedor = QStringLiteral("00012");
  // Only the second of the instalment slots is filled. The empty slot before it must come back
  // empty, and not be closed up by moving the date forward. Index 1 here is the second due date,
  // as index 0 is the column VENCIMENTO 1.
  n.vencimentos[1] = QDate(2024, 4, 5);
  n.valores[1] = db::Money::fromCents(12345);
  // The digit separator splits units from cents: 160'00 is 16000 cents, that is 160,00, and 7'50
  // below is 7,50.
  n.totalnota = db::Money::fromCents(160'00);
  n.freteporconta = QStringLiteral("1");
  n.quantidade = 3;
  n.pesobruto = 12.5;
  n.cancelada = true;
  n.observacoes = QStringLiteral("DEVOLVIDA AO FORNECEDOR");
  n.icmssubst = n.icmsretido = db::Money::fromCents(7'50);
  n.modelo = QStringLiteral("01");
  purchasing::escrevenota(bnc(), n);
  // The series is set only between the two writes, so reading back "1" shows that the second write
  // reached the row the first one made.
  n.serie = QStringLiteral("1");
  purchasing::escrevenota(bnc(), n);  // the batch's row rewritten, not a second one
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPRAS"))), 1);

  const std::optional<purchasing::NotaCompra> lida = purchasing::lenota(bnc(), QStringLiteral("P045"));
  ASSERT_TRUE(lida);
  EXPECT_EQ(lida->nota, QStringLiteral("123"));
  EXPECT_EQ(lida->serie, QStringLiteral("1"));
  EXPECT_EQ(lida->emissao, n.emissao);
  EXPECT_FALSE(lida->vencimentos[0]);
  EXPECT_EQ(lida->vencimentos[1], QDate(2024, 4, 5));
  EXPECT_FALSE(lida->valores[0]);
  EXPECT_EQ(lida->valores[1], db::Money::fromCents(12345));
  EXPECT_FALSE(lida->recebimento);
  EXPECT_EQ(lida->totalnota, db::Money::fromCents(160'00));
  // The freight was never set and comes back as no value, not as zero: an amount left blank stays
  // distinct from one of 0,00.
  EXPECT_FALSE(lida->frete);
  EXPECT_EQ(lida->quantidade, 3.0);
  EXPECT_EQ(lida->pesobruto, 12.5);
  EXPECT_TRUE(lida->cancelada);
  EXPECT_EQ(lida->observacoes, n.observacoes);
  EXPECT_EQ(lida->icmsretido, db::Money::fromCents(7'50));
  EXPECT_EQ(lida->modelo, QStringLiteral("01"));

  // Other areas read the same row by name.
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT [VALOR TOTAL DA NOTA], [FRETE POR CONTA], [VENCIMENTO 1] FROM COMPRAS "
                                                "WHERE [NUMERO DO LOTE] = ?"),
                                 {QStringLiteral("P045")});
  rs.moveFirst();
  EXPECT_EQ(rs[0].toMoney(), db::Money::fromCents(160'00));
  EXPECT_EQ(rs[1].text(), QStringLiteral("1"));
  EXPECT_TRUE(rs[2].isNull());
  // A batch with no header gives an empty optional, not a blank note, so callers must test the
  // result before using it.
  EXPECT_FALSE(purchasing::lenota(bnc(), QStringLiteral("P046")));
}

// --- Item lines -------------------------------------------------------------------------

TEST_F(RegistroNotas, ALineIsOneRowPerProductNotEnteredIntoStockAndTheRightsGuardIt) {
  // Both products are registered first, which makes linha() take its direct path through
  // gravaitemnota; for an unregistered product it would go through a LoteItensNota instead.
  for (const char* p : {"00007", "00008"}) testsupport::umproduto(QString::fromLatin1(p), QStringLiteral("PRODUTO"));
  linha(QStringLiteral("L1"), "00007", 3, 2.5, 18, 10);
  // The second write replaces the quantity and does not add to it: 4 and not 7, so the total is 4
  // x 2,50 = 10,00 and the IPI 10 % of that, 1,00.
  linha(QStringLiteral("L1"), "00007", 4, 2.5, 18, 10);  // the same product again
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?"), {QStringLiteral("L1")});
  ASSERT_EQ(rs.count(), 1);
  rs.moveFirst();
  const purchasing::ItemNota i = purchasing::leitemnota(rs);
  EXPECT_EQ(i.quantidade, 4);
  EXPECT_EQ(i.total, db::Money::fromUnits(10));
  EXPECT_EQ(i.valoripi, db::Money::fromUnits(1));
  EXPECT_FALSE(i.baixado);
  // Column 11 is BAIXADO. The raw value is checked as well, because a false flag alone would not
  // show whether the row holds false or null.
  EXPECT_FALSE(rs[11].isNull());
  EXPECT_TRUE(rs[1].isNull());  // no note number yet

  // The copy still carries the row loaded for 00007, but under 00008 no row exists yet. That makes
  // it a new line, which asks for the right to store; rewriting 00007 asks for the right to alter.
  purchasing::ItemNota novo = i;
  novo.produto = QStringLiteral("00008");
  struct Caso {
    const char* produto;
    bool podegravar, podealterar;
    // The order of the cases matters. 00008 is refused while it is still new, and stored only by
    // the last case; stored earlier, it would be an existing line, and the first case would test
    // the other right.
    GravacaoItem esperado;
  } casos[] = {{"00008", false, true, GravacaoItem::SemGravar},
               {"00007", true, false, GravacaoItem::SemAlterar},
               {"00008", true, false, GravacaoItem::Gravado}};
  for (const Caso& c : casos) {
    novo.produto = QString::fromLatin1(c.produto);
    novo.quantidade = 9;
    EXPECT_EQ(purchasing::gravaitemnota(bnc(), novo, c.podegravar, c.podealterar), c.esperado) << c.produto;
  }
  EXPECT_EQ(itens(QStringLiteral("L1")), 2);
  // The refused rewrite of 00007 carried quantity 9, so the 4 still there shows that a refusal
  // leaves the stored row untouched.
  EXPECT_EQ(db::toDouble(bnc().scalar(
                QStringLiteral("SELECT QUANTIDADE FROM [MOVIMENTO COMPRAS] WHERE [CODIGO DO PRODUTO] = ?"), {QStringLiteral("00007")})),
            4);
}

// Two stations writing one product's line to one batch at once: the later
// one, waiting for the first one's turn, finds its row and rewrites it, so
// the batch holds one line of the product and its stock enters once.
TEST_F(RegistroNotas, TwoStationsWritingOneProductsLineToOneBatchLeaveOneLine) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  testsupport::umproduto(QStringLiteral("00007"), QStringLiteral("PRODUTO"));
  purchasing::ItemNota i;
  i.lote = QStringLiteral("L1");
  i.produto = QStringLiteral("00007");
  i.descricao = QStringLiteral("PRODUTO 00007");
  i.quantidade = 3;
  i.unitario = db::Money::fromUnits(2);
  i.total = purchasing::totaldalinha(3, i.unitario);
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  // The open transaction keeps the first station's write, and the turn it took, from ending before
  // the commit below. Without it the first write would be over before the second began and nothing
  // would be contended.
  database().begin();
  ASSERT_EQ(purchasing::gravaitemnota(bnc(), i, true, true), GravacaoItem::Gravado);
  purchasing::ItemNota dela = i;
  dela.quantidade = 5;
  dela.total = purchasing::totaldalinha(5, dela.unitario);
  // It starts at a result the test does not expect, so a second write that never ran cannot pass
  // for a stored one.
  GravacaoItem dasegunda = GravacaoItem::Conflito;
  {
    testsupport::SegundaEstacao junto(
        [&] { dasegunda = purchasing::gravaitemnota(outra->get(QStringLiteral("BNC")), dela, true, true); });
    // The commit must come after the other station is seen waiting; committed earlier, the second
    // write could run with no wait at all and the test would prove nothing about the turn.
    junto.esperabloqueio(database());
    database().commit();
  }
  // Neither line was loaded from a row, so there is no earlier state to compare with: the later
  // writer rewrites the row it finds, and no conflict is told. The quantity ends at its 5.
  EXPECT_EQ(dasegunda, GravacaoItem::Gravado);
  EXPECT_EQ(itens(QStringLiteral("L1")), 1);
  EXPECT_EQ(db::toDouble(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [MOVIMENTO COMPRAS] WHERE LOTE = 'L1'"))), 5);
}

// A line the form loaded writes only what its user changed: the note's
// save marking it (its number) or another station's change to other
// columns is kept, the same column changed both ways writes nothing and
// is told, and a line deleted meanwhile comes back only when asked.
TEST_F(RegistroNotas, ALoadedLineWritesOnlyWhatItsUserChanged) {
  for (const char* p : {"00007", "00008"}) testsupport::umproduto(QString::fromLatin1(p), QStringLiteral("PRODUTO"));
  linha(QStringLiteral("L1"), "00007", 3, 2.5, 18, 10);
  // Each call reads the row again and brings a fresh lido, the stored state against which the next
  // save works out what the user changed.
  const auto lida = [&] {
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = 'L1'"));
    rs.moveFirst();
    return purchasing::leitemnota(rs);
  };
  purchasing::ItemNota i = lida();
  ASSERT_TRUE(i.lido && i.lido->stored);
  // Both changes come after the line was loaded and neither touches QUANTIDADE. The save below
  // compares the line with its lido, finds only the quantity changed from 3 to 5, and so leaves
  // the new number and certificate standing.
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET [NUMERO NOTA] = '123' WHERE LOTE = 'L1'"));
  testregistros::comooutraestacao(
      [&] { bnc().execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET CERTIFICADO = 'C-9' WHERE LOTE = 'L1'")); });
  i.quantidade = 5;
  ASSERT_EQ(purchasing::gravaitemnota(bnc(), i, true, true), GravacaoItem::Gravado);
  purchasing::ItemNota agora = lida();
  EXPECT_EQ(agora.quantidade, 5);
  EXPECT_EQ(agora.nota, QStringLiteral("123"));
  EXPECT_EQ(agora.certificado, QStringLiteral("C-9"));

  testregistros::comooutraestacao(
      [&] { bnc().execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET QUANTIDADE = 8 WHERE LOTE = 'L1'")); });
  // With a newer lido, the line's other fields must be brought up to it too. Left at their old
  // values, nota and certificado would differ from the loaded row and count as the user's own
  // changes, undoing the other writes. After this only the quantity differs, 6 against the loaded
  // 5.
  i.lido = agora.lido;
  i.nota = agora.nota;
  i.certificado = agora.certificado;
  i.quantidade = 6;
  db::RowClaim conflito;
  ASSERT_EQ(purchasing::gravaitemnota(bnc(), i, true, true, &conflito), GravacaoItem::Conflito);
  // Loaded 5, stored 8 meanwhile, typed 6: both sides moved away from the same value, so the
  // column is named and the 8 stays.
  EXPECT_EQ(conflito.columns, QStringList{QStringLiteral("QUANTIDADE")});
  EXPECT_EQ(lida().quantidade, 8);
  // The row returned with the conflict becomes the new basis. Loaded and stored are now both 8, so
  // only the user's side differs and the same save goes through with 6.
  i.lido = conflito.current;  // over it, on purpose
  ASSERT_EQ(purchasing::gravaitemnota(bnc(), i, true, true), GravacaoItem::Gravado);
  EXPECT_EQ(lida().quantidade, 6);

  // The basis is refreshed before the deletion, so the missing row is the only thing the save can
  // object to.
  i.lido = lida().lido;
  bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO COMPRAS]"));
  ASSERT_EQ(purchasing::gravaitemnota(bnc(), i, true, true, &conflito), GravacaoItem::Conflito);
  EXPECT_EQ(conflito.state, db::RowClaim::State::Deleted);
  // The refused save did not insert the line again; bringing a deleted line back is left to the
  // caller's decision.
  EXPECT_EQ(itens(QStringLiteral("L1")), 0);
}

// An imported file's lines go in one transaction, concluded before the
// matcher opens and at the end: a failed line keeps those stored before it,
// and a batch dropped unconcluded writes nothing.
TEST_F(RegistroNotas, AnImportsBatchKeepsTheLinesStoredBeforeItsConclusionOrItsFailure) {
  // The transaction state is read from the database under the connection, because the batch object
  // opens and ends its transaction there.
  db::Database& d = bnc().database();
  const auto item = [](const char* produto) {
    purchasing::ItemNota i;
    i.lote = QStringLiteral("L9");
    i.produto = QString::fromLatin1(produto);
    i.descricao = QStringLiteral("PRODUTO ") + i.produto;
    i.quantidade = 1;
    i.avaliacao = QStringLiteral("A");
    return i;
  };
  purchasing::LoteItensNota lote;
  lote.conclui();  // nothing open: nothing happens
  EXPECT_FALSE(d.inTransaction());
  EXPECT_EQ(lote.grava(bnc(), item("00007"), true, true), GravacaoItem::Gravado);
  // A refusal in the middle neither ends the open transaction nor undoes 00007; the next line
  // simply joins the same transaction, and the conclusion stores two lines.
  EXPECT_EQ(lote.grava(bnc(), item("00008"), false, true), GravacaoItem::SemGravar);
  EXPECT_EQ(lote.grava(bnc(), item("00009"), true, true), GravacaoItem::Gravado);
  EXPECT_TRUE(d.inTransaction());
  lote.conclui();
  EXPECT_FALSE(d.inTransaction());
  EXPECT_EQ(itens(QStringLiteral("L9")), 2);

  {
    purchasing::LoteItensNota largado;
    largado.grava(bnc(), item("00010"), true, true);
  }
  EXPECT_FALSE(d.inTransaction());
  EXPECT_EQ(itens(QStringLiteral("L9")), 2);

  // A concluded batch can be used again: its next line opens a new transaction, which holds 00011
  // when the failure below comes.
  EXPECT_EQ(lote.grava(bnc(), item("00011"), true, true), GravacaoItem::Gravado);
  // The refusal is set up only now, with 00011 already written, so that the next insert fails in a
  // transaction that has something to lose.
  testsupport::recusaescrita(d, QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO COMPRAS"), {QStringLiteral("INSERT")});
  // The error reaches the caller, yet the batch can still be concluded. PostgreSQL accepts no
  // further work in a transaction after a failed statement until it is rolled back, at least to a
  // savepoint, so 00011 surviving shows that only the failed line was undone.
  EXPECT_THROW(lote.grava(bnc(), item("00012"), true, true), db::DbError);
  lote.conclui();
  EXPECT_FALSE(d.inTransaction());
  const db::RecordSet rs = bnc().query(
      QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? ORDER BY [CODIGO DO PRODUTO]"),
      {QStringLiteral("L9")});
  QStringList produtos;
  for (int i = 0; i < rs.count(); ++i) produtos << db::toText(rs.valueAt(i, 0));
  // 00008 was refused by the rights, 00010 dropped with its batch and 00012 failed on insert,
  // which leaves these three.
  EXPECT_EQ(produtos, (QStringList{"00007", "00009", "00011"}));
}

TEST_F(RegistroNotas, TheRunningTotalsSumTheBatchAsTheNoteShowsThem) {
  // 100 at ICMS 18 % on its whole value with IPI 10 %, 50 at 12 % on half.
  linha(QStringLiteral("B1"), "00001", 1, 100, 18, 10, 100);
  // Half of 50 enters the ICMS base: 100 + 25 = 125. The tax is 18 + 12 % of 25 = 3, together 21.
  // The products still count in full, 150, and the IPI of 10 makes the total 160.
  linha(QStringLiteral("B1"), "00002", 1, 50, 12, 0, 50);
  // A large line in another batch, so a sum that forgot to filter by batch would be far off.
  linha(QStringLiteral("B2"), "00001", 1, 999, 18, 10, 100);
  const purchasing::TotaisNota t = purchasing::totaisdanota(bnc(), QStringLiteral("B1"));
  EXPECT_TRUE(t.comipi && t.comicms && t.comlinhas);
  EXPECT_EQ(t.baseicms, db::Money::fromUnits(125));
  EXPECT_EQ(t.valoricms, db::Money::fromUnits(21));
  EXPECT_EQ(t.produtos, db::Money::fromUnits(150));
  EXPECT_EQ(t.ipi, db::Money::fromUnits(10));
  EXPECT_EQ(t.total(), db::Money::fromUnits(160));

  // With no lines the flags stay false while the total is still a plain zero, so a caller can tell
  // an empty batch from lines that add up to nothing.
  const purchasing::TotaisNota vazio = purchasing::totaisdanota(bnc(), QStringLiteral("B3"));
  EXPECT_FALSE(vazio.comipi || vazio.comicms || vazio.comlinhas);
  EXPECT_EQ(vazio.total(), db::Money());
}

TEST_F(RegistroNotas, TheGridDeletesOnlyAnItemNotInStockAndAuditsWhatItDeleted) {
  linha(QStringLiteral("D1"), "00001", 1, 10);
  linha(QStringLiteral("D1"), "00002", 1, 10);
  baixa(QStringLiteral("D1"), "00002");
  EXPECT_FALSE(purchasing::excluiitemnota(bnc(), QStringLiteral("D1"), QStringLiteral("00002"), QStringLiteral("ANA"),
                                          QStringLiteral("Selecione o fornecedor")));
  // The audit is read before the deletion that succeeds, so a refused one is known to leave no
  // entry.
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Selecione o fornecedor")).isEmpty());
  EXPECT_TRUE(purchasing::excluiitemnota(bnc(), QStringLiteral("D1"), QStringLiteral("00001"), QStringLiteral("ANA"),
                                         QStringLiteral("Selecione o fornecedor")));
  // The whole list is compared: exactly one entry, naming the batch and filed under the title
  // passed in the call.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Selecione o fornecedor")), QStringList{QStringLiteral("Excluiu : D1, ")});
  EXPECT_EQ(itens(QStringLiteral("D1")), 1);
}

// --- An order into a batch --------------------------------------------------------------

TEST_F(RegistroNotas, AnOrdersItemsReplaceTheBatchsWorkingItemsOnceAndKeepThoseInStock) {
  // 00008 entered stock from the batch already: its item stays, the
  // order's line of it left out (one item per batch and product).
  for (const char* p : {"00001", "00002", "00008", "00009"}) testsupport::umproduto(QString::fromLatin1(p), QStringLiteral("PRODUTO"));
  pedidocom(QStringLiteral("P1"), {"00001", "00002", "00008"});
  linha(QStringLiteral("P1"), "00009", 1, 10);
  linha(QStringLiteral("P1"), "00008", 1, 10);
  baixa(QStringLiteral("P1"), "00008");
  // The second round must replace what the first one copied. If it added instead, 00001 and 00002
  // would stand twice or be refused by the key.
  for (int vez = 0; vez < 2; ++vez)
    EXPECT_EQ(purchasing::copiapedidonanota(bnc(), QStringLiteral("P1"), 80, true), purchasing::CopiaPedido::Copiado);
  db::RecordSet rs = bnc().query(
      QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? ORDER BY [CODIGO DO PRODUTO]"), {QStringLiteral("P1")});
  ASSERT_EQ(rs.count(), 3);
  rs.moveFirst();
  const purchasing::ItemNota copiado = purchasing::leitemnota(rs);
  EXPECT_EQ(copiado.produto, QStringLiteral("00001"));
  EXPECT_EQ(copiado.descricao, QStringLiteral("PEDIDO 00001"));
  EXPECT_EQ(copiado.un, QStringLiteral("PC"));
  EXPECT_EQ(copiado.avaliacao, QStringLiteral("A"));
  // The percentage is the one passed to the copy, not a value of the order, while the total is the
  // order's own 2 x 5 = 10.
  EXPECT_EQ(copiado.percentual, 80);
  EXPECT_EQ(copiado.total, db::Money::fromUnits(10));
  EXPECT_FALSE(copiado.baixado);
  EXPECT_TRUE(rs[1].isNull());
  rs.moveLast();
  EXPECT_EQ(rs[2].text(), QStringLiteral("00008"));  // entered into stock: kept
  // The batch's PRODUTO text and not the order's PEDIDO text: the row in stock was neither
  // rewritten nor doubled by the order's line of the same product.
  EXPECT_EQ(purchasing::leitemnota(rs).descricao, QStringLiteral("PRODUTO 00008"));
}

// Items an earlier version stored twice under one batch and product: the
// structure update keeps the one that entered stock when it alone did
// (whether written first or last), else the last one written; a second
// start changes nothing, and the key then refuses a second item.
TEST_F(RegistroNotas, AnItemsTwinsKeepTheOneThatEnteredStock) {
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO COMPRAS"));
  // The unique index would refuse the twins, so it is dropped first, under the name the schema
  // itself derives for it. The installation further down has to merge the rows before it can build
  // the index again.
  for (const QStringList& colunas : t->uniqueIndexes)
    database().executeNative(
        QStringLiteral("DROP INDEX %1.%2").arg(db::quoteIdentifier(t->catalog), db::quoteIdentifier(db::uniqueIndexName(*t, colunas))));
  const auto item = [&](const char* produto, bool baixado, double quantidade) {
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO COMPRAS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, BAIXADO) VALUES ('G1', ?, ?, ?)"),
                  {QString::fromLatin1(produto), quantidade, baixado});
  };
  for (const char* p : {"00001", "00002", "00003"}) testsupport::umproduto(QString::fromLatin1(p), QStringLiteral("PRODUTO"));
  bnc().execute(QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE]) VALUES ('G1')"));  // the items' note
  // For 00001 the entered row is written first and must still win, 4 over the later 9. For 00002
  // neither entered, so the later quantity, 2, stays.
  item("00001", true, 4);
  item("00001", false, 9);  // never entered: goes
  item("00002", false, 1);
  item("00002", false, 2);  // neither entered: the last one stays
  item("00003", false, 5);
  // The first round removes the twins and restores the key; the second runs on a table already in
  // order and must give the same list.
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {t});
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT [CODIGO DO PRODUTO], QUANTIDADE FROM [MOVIMENTO COMPRAS] WHERE LOTE = 'G1' ORDER BY [CODIGO DO PRODUTO]"));
    QStringList l;
    for (; !rs.eof(); rs.moveNext()) l << rs[0].text() + u'=' + QString::number(rs[1].toDouble());
    EXPECT_EQ(l, (QStringList{QStringLiteral("00001=4"), QStringLiteral("00002=2"), QStringLiteral("00003=5")}));
  }
  EXPECT_THROW(item("00003", false, 1), db::DbError);
}

TEST_F(RegistroNotas, ARefusedOrFailedCopyLeavesTheBatchAsItWas) {
  pedidocom(QStringLiteral("P2"), {"00001"});
  linha(QStringLiteral("P2"), "00009", 1, 10);
  EXPECT_EQ(purchasing::copiapedidonanota(bnc(), QStringLiteral("P2"), 100, false), purchasing::CopiaPedido::SemGravar);
  EXPECT_EQ(itens(QStringLiteral("P2")), 1);
  // An item whose product was deleted since it was ordered: told by its
  // code, nothing copied.
  QString produto;
  // The right is granted this time, so the copy gets as far as checking the products; the last
  // argument receives the code of the one that stopped it.
  EXPECT_EQ(purchasing::copiapedidonanota(bnc(), QStringLiteral("P2"), 100, true, &produto), purchasing::CopiaPedido::SemProduto);
  EXPECT_EQ(produto, QStringLiteral("00001"));
  EXPECT_EQ(itens(QStringLiteral("P2")), 1);
  // Registering the product takes away the previous refusal, so the copy now reaches the insert,
  // which is made to fail.
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("PRODUTO"));
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO COMPRAS"),
                             {QStringLiteral("INSERT")});
  EXPECT_ANY_THROW(purchasing::copiapedidonanota(bnc(), QStringLiteral("P2"), 100, true));
  // The copy would have replaced 00009, the batch's working line. Finding it again after the
  // failure shows that the removal and the inserts stand or fall together.
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?"),
                                    {QStringLiteral("P2")})),
            QStringLiteral("00009"));
}

// --- Instalments and amounts ------------------------------------------------------------

TEST_F(RegistroNotas, TheInstalmentsAreTheNotesLettersWithinTheCompany) {
  // Each code is the note number filled with zeros to nine digits, then the batch, then the
  // instalment's letter: 123, P045 and A give 000000123P045A. The letter picks the slot, A being
  // index 0 and D index 3.
  const char* const linhas[][3] = {{"000000123P045A", "11", "2024-04-05"},
                                   {"000000123P045B", "11", "2024-05-05"},
                                   {"000000123P045D", "11", "2024-07-05"},
                                   {"000000123P045C", "22", "2024-06-05"}};
  for (const auto& l : linhas)
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj, [DATA VENCIMENTO], [VALOR DESTA PARCELA]) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QDateTime(QDate::fromString(QString::fromLatin1(l[2]), Qt::ISODate), QTime()),
                   QVariant::fromValue(db::Money::fromUnits(50))});
  // The batch is passed with a trailing blank on purpose; it must still find the codes stored
  // without one.
  const auto p = purchasing::parcelasdanota(bnc(), QStringLiteral("123"), QStringLiteral("P045 "),
                                            db::companyFilter(QStringLiteral("11")));
  EXPECT_TRUE(p[0] && p[1] && p[3]);
  EXPECT_FALSE(p[2] || p[4] || p[5]);  // C belongs to another company
  EXPECT_EQ(p[0]->vencimento, QDate(2024, 4, 5));
  EXPECT_EQ(p[3]->valor, db::Money::fromUnits(50));
  // With an empty filter no company is left out, so letter C appears at index 2.
  EXPECT_TRUE(purchasing::parcelasdanota(bnc(), QStringLiteral("123"), QStringLiteral("P045"), {})[2]);
}

TEST(ParcelasDoPedido, TheOrdersTermReachesTheNoteToTheCentAddingUpToItsSum) {
  struct Caso {
    const char* nome;
    std::vector<qint64> valores;  // the order's, in ten-thousandths
    std::vector<qint64> centavos;  // the note's
  };
  // In the second case 249,6667 rounds to 249,67 three times, which with 251,00 gives 1000,01
  // against a sum of 1000,00; the last instalment gives the cent back as 249,66. In the third,
  // 100,0050 twice is 200,01, so one rounds up to 100,01 and the other takes the remaining 100,00.
  const Caso casos[] = {
      {"one instalment at 30 days", {12345600}, {123456}},
      {"thirds kept to four places", {2510000, 2496667, 2496667, 2496667}, {25100, 24967, 24967, 24966}},
      {"two half cents", {1000050, 1000050}, {10001, 10000}},
      {"no term", {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    purchasing::PedidoCompra p;
    for (size_t i = 0; i < c.valores.size(); ++i) {
      // fromRaw takes ten-thousandths, where fromCents takes hundredths: 12345600 raw is the same
      // 1234,56 as 123456 cents.
      p.valores[i] = db::Money::fromRaw(c.valores[i]);
      p.vencimentos[i] = QDate(2024, 2, 9).addMonths(int(i));
    }
    p.vencimentos[5] = std::nullopt;
    const std::array<purchasing::ParcelaNota, 6> n = purchasing::parcelasdopedidonanota(p);
    // All six slots are compared, not just those of the case: a slot with no instalment must come
    // out as zero, and each due date must pass over unchanged, empty ones included.
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(n[i].valor, db::Money::fromCents(i < c.centavos.size() ? c.centavos[i] : 0)) << i;
      EXPECT_EQ(n[i].vencimento, p.vencimentos[i]) << i;
    }
  }
}

TEST(CaixasDeMoeda, AmountsShowInTheirFormatAndAreReadBackFromAnyOfItsForms) {
  EXPECT_EQ(purchasing::textomoeda(db::Money::fromCents(123450)), QStringLiteral("1.234,50"));
  EXPECT_EQ(purchasing::textomoeda(db::Money::fromCents(-1200)), QStringLiteral("-12,00"));
  EXPECT_EQ(purchasing::textomoeda(db::Money()), QStringLiteral("0,00"));
  // Parentheses mean a negative amount, and a single decimal is tenths, so 1234,5 is 1234,50. An
  // empty box or the bare currency sign reads as zero, but letters and empty parentheses give no
  // value, which a caller must not take for zero.
  const std::pair<const char*, std::optional<qint64>> casos[] = {
      {"1234,5", 123450}, {"1.234,50", 123450}, {"R$1.234,50", 123450}, {"(R$12,00)", -1200},
      {"", 0},            {"0", 0},             {"R$", 0},              {"abc", std::nullopt}, {"()", std::nullopt}};
  for (auto [texto, centavos] : casos) {
    const std::optional<db::Money> m = purchasing::moedadacaixa(QString::fromUtf8(texto));
    if (!centavos)
      EXPECT_FALSE(m) << texto;
    else
      EXPECT_EQ(m, db::Money::fromCents(*centavos)) << texto;
  }
}

}  // namespace
