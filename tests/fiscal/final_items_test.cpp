// The final item rows of a saved note: which table and status each type
// writes, the columns a copy carries, a series U note and an NF-e of one
// number kept apart, the one line of a service invoice, the companies, a
// failure that leaves nothing half-written, the client of the year; then
// the form's items step: the nature, the commissions, the receivables and
// the homologation question, the print step after every mode.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <barrier>
#include <memory>
#include <optional>

#include "fiscal/final_items_record.h"
#include "fiscal/note_opening_record.h"
#include "pedidos_fixture.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/service_record.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"

namespace {

// Shared by notes of different types on purpose: the type, the status and the company then have to
// tell the rows apart.
const QString Numero = QStringLiteral("000050");
// The company that linha() and nota() use unless told otherwise; Outra serves as the second one
// where rows of two companies must not mix.
const QString Empresa = QStringLiteral("11.111.111/0001-11");
const QString Outra = QStringLiteral("22.222.222/0001-22");

// The order matters: finais() walks the tables in this order, and the expected lists are written
// in it, goods before services.
const char* const TodasAsTabelas[] = {"MOVIMENTOS VENDAS", "MOVIMENTOS VENDAS1", "MOVIMENTOS VENDAS NFCE",
                                      "MOVIMENTO VENDAS SERVICOS", "MOVIMENTO VENDAS SERVICOS1"};

// The working rows, MOVIMENTO VENDAS NOTAS, belong to mestre and are reached through BNC1. The
// headers, the registers and the final rows belong to mestre1 and are reached through BNC. Mixing
// up the two connections would look for a table in the wrong place.
std::vector<testsupport::ProgramTable> tabelasfinais() {
  std::vector<testsupport::ProgramTable> t{{"mestre", "MOVIMENTO VENDAS NOTAS"}, {"mestre1", "CADASTRO DE CLIENTES"},
                                           {"mestre1", "SERVICOS"},               {"mestre1", "NOTAS"},
                                           {"mestre1", "NOTAS1"},                 {"mestre1", "NFCE"}};
  // Taken from the same array that finais() and the clean-ups use, so a table added there is also
  // installed here.
  for (const char* n : TodasAsTabelas) t.push_back({"mestre1", QString::fromUtf8(n)});
  return t;
}

// Fixture for the record functions without the form. A test writes working rows with linha(), gets
// a request from nota(), which also provides the headers, saves with fiscal::gravaitensfinais and
// reads the result through finais() or linhafinal().
class ItensFinais : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables(tabelasfinais());
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // A working row of the note: its code, kind and any further columns.
  qint64 linha(int tipo, const QString& codigo, bool servico, const QVariantMap& mais = {}, const QString& numero = Numero,
               const QString& cnpj = Empresa) {
    // Column names and values are two parallel lists, and position alone joins them; a column
    // added to one needs its value at the same place in the other.
    QStringList colunas{QStringLiteral("[NUMERO NOTA]"), QStringLiteral("TIPO"), QStringLiteral("[CODIGO DO PRODUTO]"),
                        QStringLiteral("servico"), QStringLiteral("cnpj")};
    QVariantList valores{numero, tipo, codigo, servico, cnpj};
    // Name and value are appended in the same pass, which keeps the lists in step. The keys go
    // into the statement as bracketed names, whereas the values are bound, so a key must be the
    // exact column name.
    for (auto i = mais.begin(); i != mais.end(); ++i) {
      colunas << QStringLiteral("[%1]").arg(i.key());
      valores << i.value();
    }
    // As many question marks as values: the five fixed columns plus two extra ones give seven. The
    // id returned lets a test find its working row again or compare it with the final row's id.
    return db::toInteger(bnc1().scalar(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] (%1) VALUES (%2) RETURNING id")
                                           .arg(colunas.join(u','), QStringList(valores.size(), QStringLiteral("?")).join(u',')),
                                       valores));
  }
  // The note's header, which its final lines name: one with no company and
  // one of each company, each added where none stands.
  void cabecalhos(int tipo, const QString& numero = Numero) {
    const fiscal::TabelaNota t = fiscal::tabeladanota(tipo);
    // Types outside 1 to 5 have no header to write; the type 6 case relies on this.
    if (tipo < 1 || tipo > 5) return;
    // The empty company is a null of type text, not an empty string. IS NOT DISTINCT FROM is
    // needed for it: with a plain equals sign null never matches null, so the header without a
    // company would be inserted again on each call.
    for (const QVariant& cnpj : {QVariant(QMetaType::fromType<QString>()), QVariant(Empresa), QVariant(Outra)})
      bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, cnpj) SELECT ?, ?, ? WHERE NOT EXISTS "
                                   "(SELECT 1 FROM [%1] WHERE [NUMERO DA NOTA] = ? AND status = ? AND cnpj IS NOT DISTINCT FROM ?)")
                        .arg(t.tabela),
                    {numero, t.status, cnpj, numero, t.status, cnpj});
  }
  // Has a side effect: it puts the note's headers in place before returning the request. Repeated
  // calls for one type add nothing, because cabecalhos() inserts where none stands. The company is
  // filled in, but it takes variasempresas, set by the test, for it to reach the rows.
  fiscal::ItensFinais nota(int tipo) {
    cabecalhos(tipo);
    fiscal::ItensFinais n;
    n.numero = Numero;
    n.tiponota = tipo;
    n.cnpjempresa = Empresa;
    return n;
  }
  // Every final table's rows, as "table status code" lines in order.
  QStringList finais() {
    QStringList l;
    for (const char* t : TodasAsTabelas) {
      // Sorted by status and then code, so the expected lists put F before T within a table. The
      // company is added at the end when the row has one; a row without it ends with the code.
      db::RecordSet rs = bnc().query(QStringLiteral("SELECT status, [CODIGO DO PRODUTO], cnpj FROM [%1] ORDER BY status, "
                                                    "[CODIGO DO PRODUTO]")
                                         .arg(QString::fromUtf8(t)));
      for (; !rs.eof(); rs.moveNext())
        l << QStringLiteral("%1 %2 %3%4")
                 .arg(QString::fromUtf8(t), rs[0].toBool() ? QStringLiteral("T") : QStringLiteral("F"), rs[1].text(),
                      rs[2].isNull() ? QString() : QStringLiteral(" ") + rs[2].text());
    }
    return l;
  }
  db::RecordSet linhafinal(const QString& tabela, const QString& codigo) {
    return bnc().query(QStringLiteral("SELECT * FROM [%1] WHERE [CODIGO DO PRODUTO] = ?").arg(tabela), {codigo});
  }
};

// --- Which table, which status ------------------------------------------------------------

TEST_F(ItensFinais, EachTypeWritesItsTablesWithItsStatus) {
  // Types 1 and 3 share MOVIMENTOS VENDAS, and types 2 and 4 share MOVIMENTO VENDAS SERVICOS1, so
  // the status is what separates them. Types 1 and 2 split goods from services, types 3 and 5 keep
  // both in one table, and type 4 stores services alone. For type 4 the provider decides between
  // one row for each service and a single row without a code. Type 6 writes nothing.
  const struct {
    int tipo;
    int provedor;
    QStringList linhas;
  } casos[] = {
      {1, 0, {"MOVIMENTOS VENDAS F 20001", "MOVIMENTO VENDAS SERVICOS F 10001"}},
      {2, 0, {"MOVIMENTOS VENDAS1 F 20001", "MOVIMENTO VENDAS SERVICOS1 F 10001"}},
      {3, 0, {"MOVIMENTOS VENDAS T 10001", "MOVIMENTOS VENDAS T 20001"}},
      {4, 1, {"MOVIMENTO VENDAS SERVICOS1 T 10001"}},
      {4, 2, {"MOVIMENTO VENDAS SERVICOS1 T "}},
      {5, 0, {"MOVIMENTOS VENDAS NFCE T 10001", "MOVIMENTOS VENDAS NFCE T 20001"}},
      {6, 0, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tipo << " " << c.provedor);
    // The cases share tables, so the rows of the one before must go, or they would appear in this
    // one's list.
    for (const char* t : TodasAsTabelas) bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(t)));
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    linha(c.tipo, QStringLiteral("20001"), false);
    linha(c.tipo, QStringLiteral("10001"), true);
    // Another type's line of the same number is not this note's.
    linha(c.tipo == 1 ? 3 : 1, QStringLiteral("99999"), false);
    fiscal::ItensFinais n = nota(c.tipo);
    // Tells the two type 4 cases apart; the other rows leave it at 0.
    n.provedornfse = c.provedor;
    fiscal::gravaitensfinais(bnc(), n);
    EXPECT_EQ(finais(), c.linhas);
  }
}

// One working row with the same values is saved as four types, and each final table is then asked
// what it kept. A column that a table does not take must be null, not zero or blank.
TEST_F(ItensFinais, ACopyCarriesTheColumnsOfItsTableAndLeavesTheOthersEmpty) {
  // Some names change on the way: IMPOSTO in the working row is read back as ALICOTA ICMS. The
  // order's line is given as the text 7 and read back as a number.
  const QVariantMap valores{{"DESCRIÇÃO", "EXTINTOR PQS 4KG"},
                            {"ST", "000"},
                            {"UN", "PC"},
                            {"QUANTIDADE", 2.5},
                            {"VALOR UNITÁRIO", QVariant::fromValue(db::Money::fromUnits(120))},
                            {"IMPOSTO", 18.0},
                            {"LOTE", "L7"},
                            {"BAIXAR", true},
                            {"CODIGO PEDIDO", "00042-0001"},
                            {"CEST", "0100100"},
                            {"NCM", "84241000"},
                            {"cfop", "5102"},
                            {"linha pedido", "7"},
                            {"gtin", "7891234567895"},
                            {"bcicm", QVariant::fromValue(db::Money::fromUnits(300))},
                            {"vOutro", QVariant::fromValue(db::Money::fromUnits(5))},
                            {"vBCUFDest", QVariant::fromValue(db::Money::fromUnits(300))},
                            {"impncm", 31.45},
                            {"valoimpncm", QVariant::fromValue(db::Money::fromRaw(943500))},
                            {"ORIGINAL", QVariant::fromValue(db::Money::fromUnits(130))},
                            {"PERCENTUAL", 100.0}};
  // The two flags divide the columns: type 1 has the tax values but not the electronic columns,
  // type 2 has neither, and types 3 and 5 have both.
  const struct {
    int tipo;
    const char* tabela;
    bool eletronica;  // CEST, gtin and the destination's ICMS
    bool impostos;    // the ICMS, ST and IPI values, the order's line, the shares
  } casos[] = {
      {1, "MOVIMENTOS VENDAS", false, true},
      {2, "MOVIMENTOS VENDAS1", false, false},
      {3, "MOVIMENTOS VENDAS", true, true},
      {5, "MOVIMENTOS VENDAS NFCE", true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    for (const char* t : TodasAsTabelas) bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(t)));
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    // The id is kept for the check below that the final row carries the id of the working row it
    // came from.
    const qint64 id = linha(c.tipo, QStringLiteral("20001"), false, valores);
    fiscal::gravaitensfinais(bnc(), nota(c.tipo));
    db::RecordSet r = linhafinal(QString::fromUtf8(c.tabela), QStringLiteral("20001"));
    // Stops the case when there is no row or more than one, since the checks after it read the
    // first row.
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r[QStringLiteral("DESCRIÇÃO")].text(), QStringLiteral("EXTINTOR PQS 4KG"));
    EXPECT_EQ(r[QStringLiteral("UN")].text(), QStringLiteral("PC"));
    EXPECT_DOUBLE_EQ(r[QStringLiteral("QUANTIDADE")].toDouble(), 2.5);
    EXPECT_EQ(r[QStringLiteral("VALOR UNITÁRIO")].toMoney(), db::Money::fromUnits(120));
    EXPECT_DOUBLE_EQ(r[QStringLiteral("ALICOTA ICMS")].toDouble(), 18.0);
    EXPECT_TRUE(r[QStringLiteral("BAIXAR")].toBool());
    EXPECT_FALSE(r[QStringLiteral("SERVICO")].toBool());
    EXPECT_EQ(r[QStringLiteral("id")].toInt(), id);
    EXPECT_EQ(r[QStringLiteral("NCM")].text(), QStringLiteral("84241000"));
    EXPECT_EQ(r[QStringLiteral("valoimpncm")].toMoney(), db::Money::fromRaw(943500));
    EXPECT_EQ(r[QStringLiteral("original")].toMoney(), db::Money::fromUnits(130));
    // Comparing isNull with the negated flag tests both directions: present where the type carries
    // the column, null where it does not.
    EXPECT_EQ(r[QStringLiteral("CEST")].isNull(), !c.eletronica);
    EXPECT_EQ(r[QStringLiteral("gtin")].isNull(), !c.eletronica);
    EXPECT_EQ(r[QStringLiteral("vBCUFDest")].isNull(), !c.eletronica);
    EXPECT_EQ(r[QStringLiteral("bcicm")].isNull(), !c.impostos);
    EXPECT_EQ(r[QStringLiteral("voutro")].isNull(), !c.impostos);
    // Where the column is not carried it reads as 0, so one comparison serves both kinds of table.
    EXPECT_EQ(r[QStringLiteral("linha pedido")].toInt(), c.impostos ? 7 : 0);
    // One company: no cnpj written.
    EXPECT_TRUE(r[QStringLiteral("cnpj")].isNull());
  }
}

// Guards the physical order of the columns, as SELECT * returns them. The two families differ
// after the third: QUANTIDADE is at position 5 in the goods tables and at 3 in the service ones. A
// new column put in front of these would shift them and fail here.
TEST_F(ItensFinais, PositionsZeroToNineAreTheSameInEveryGoodsTableAndTheServicesLeadAlike) {
  const QStringList bens{"NUMERO NOTA", "CODIGO DO PRODUTO", "DESCRIÇÃO", "ST",      "UN",
                         "QUANTIDADE",  "VALOR UNITÁRIO",    "LOTE",      "BAIXADO", "ALICOTA ICMS"};
  const QStringList servicos{"NUMERO NOTA", "CODIGO DO PRODUTO", "DESCRIÇÃO",   "QUANTIDADE",   "VALOR UNITÁRIO",
                             "LOTE",        "BAIXADO",           "ALICOTA ISS", "CODIGO PEDIDO"};
  for (const char* t : TodasAsTabelas) {
    SCOPED_TRACE(t);
    // Matches both service tables. The goods tables begin with MOVIMENTOS, with an S, and so do
    // not match.
    const bool servico = QString::fromUtf8(t).startsWith(QLatin1String("MOVIMENTO VENDAS SERVICOS"));
    const QStringList& esperadas = servico ? servicos : bens;
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM [%1]").arg(QString::fromUtf8(t)));
    // Field names are there even when the table has no rows, so nothing needs to be inserted. Case
    // is ignored in the comparison.
    for (int i = 0; i < esperadas.size(); ++i) EXPECT_EQ(rs.fieldName(i).toLower(), esperadas[i].toLower()) << i;
  }
}

// --- One number, two documents; a save again ----------------------------------------------------

TEST_F(ItensFinais, ASeriesUNoteAndAnNfeOfOneNumberKeepTheirRowsApart) {
  linha(1, QStringLiteral("20001"), false);
  linha(1, QStringLiteral("20002"), false);
  linha(3, QStringLiteral("30001"), false);
  // Both saves go to the same table under the same number. Saving replaces the rows already there,
  // so if it looked at the number without the status, the second save would remove 20001 and
  // 20002.
  fiscal::gravaitensfinais(bnc(), nota(1));
  fiscal::gravaitensfinais(bnc(), nota(3));
  EXPECT_EQ(finais(), (QStringList{"MOVIMENTOS VENDAS F 20001", "MOVIMENTOS VENDAS F 20002", "MOVIMENTOS VENDAS T 30001"}));
  // Saved again without one line: that line goes, the NF-e keeps its row.
  bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS] WHERE [CODIGO DO PRODUTO] = '20002'"));
  fiscal::gravaitensfinais(bnc(), nota(1));
  EXPECT_EQ(finais(), (QStringList{"MOVIMENTOS VENDAS F 20001", "MOVIMENTOS VENDAS T 30001"}));
}

// Two stations composing new NF-e under one proposed number, each on its
// own connection: the one saving first copies only its line, starting its
// next note deletes none of the other's, and the other's note, moved to the
// next number, copies its own.
TEST_F(ItensFinais, TwoStationsComposingUnderOneNumberCopyMoveAndDeleteOnlyTheirOwnLines) {
  // The test needs two connections writing at the same time, which it takes from the server
  // backend.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  // Meeting point for the two stations. The first meeting ends the composing, the second ends
  // station 2's save and delete, so the steps run in the same order each time although there are
  // two threads.
  std::barrier etapa(2);
  EXPECT_TRUE(testregistros::estacoes(testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC1")}, 2,
                                      [&](db::ConnectionSet& set, int n) {
    set.setWriter(QStringLiteral("ESTACAO%1").arg(n));
    const db::Connection& b = set.get(QStringLiteral("BNC"));
    const db::Connection& b1 = set.get(QStringLiteral("BNC1"));
    fiscal::ItensFinais nota;
    nota.numero = QStringLiteral("000041");
    nota.tiponota = 3;
    // One station writes the headers for both numbers, ahead of the first meeting, so that they
    // stand before either station copies its lines.
    if (n == 1) {
      cabecalhos(3, QStringLiteral("000041"));
      cabecalhos(3, QStringLiteral("000042"));
    }
    // Each working line is stamped with the station that estacaodositens gives for its own
    // connection. The note number and type are the same for both, so this stamp is what the copy,
    // the delete and the renumbering can go by.
    b1.execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], servico, estacao) "
                              "VALUES ('000041', 3, ?, FALSE, ?)"),
               {QStringLiteral("P%1").arg(n), fiscal::estacaodositens(b1)});
    etapa.arrive_and_wait();
    // Station 2 saves under the proposed number and then clears its working lines as it would for
    // a new note. Station 1's line has the same number and must survive.
    if (n == 2) {
      fiscal::gravaitensfinais(b, nota);
      fiscal::apagaitensdanota(b1, nota.numero, 3, {});
    }
    etapa.arrive_and_wait();
    if (n == 1) {
      // Renumbered before copying: the copy looks for working lines under the number in the
      // request, so with the order reversed it would find none under 000042.
      fiscal::renumeraitensdanota(b1, nota.numero, QStringLiteral("000042"), 3, {});
      nota.numero = QStringLiteral("000042");
      fiscal::gravaitensfinais(b, nota);
    }
  }));
  // Reads one table's product codes for a number, choosing BNC1 for the working table and BNC for
  // a final one.
  const auto codigos = [&](const QString& tabela, const char* numero) {
    QStringList l;
    const db::RecordSet rs = key(tabela == QLatin1String("MOVIMENTO VENDAS NOTAS") ? QStringLiteral("BNC1") : QStringLiteral("BNC"))
                                 .query(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [%1] WHERE [NUMERO NOTA] = ? ORDER BY id")
                                            .arg(tabela),
                                        {QLatin1String(numero)});
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString();
    return l;
  };
  // P2 was saved under 000041 and its working line deleted. P1 moved to 000042 and is found there
  // both as a working and as a final line, which leaves no working line under 000041.
  EXPECT_EQ(codigos(QStringLiteral("MOVIMENTOS VENDAS"), "000041"), QStringList{QStringLiteral("P2")});
  EXPECT_EQ(codigos(QStringLiteral("MOVIMENTOS VENDAS"), "000042"), QStringList{QStringLiteral("P1")});
  EXPECT_EQ(codigos(QStringLiteral("MOVIMENTO VENDAS NOTAS"), "000042"), QStringList{QStringLiteral("P1")});
  EXPECT_TRUE(codigos(QStringLiteral("MOVIMENTO VENDAS NOTAS"), "000041").isEmpty());
}

// Two copies of the program one user started on one machine share the
// writer ("user em host"), not their working lines: the one's "Novo"
// (the note's lines deleted) leaves the other's line of the number.
TEST_F(ItensFinais, TwoCopiesOfTheProgramOnOneMachineKeepTheirOwnLines) {
  const QString escritor = QStringLiteral("ANA em CAIXA1");
  db::connections().setWriter(escritor);
  // Used as a scope guard, not for ownership: the pointer is this merely so that it is not null
  // and the deleter runs. The writer set above belongs to the shared connections, and this clears
  // it even if the test ends early.
  const std::unique_ptr<void, void (*)(void*)> semescritor(this, [](void*) { db::connections().setWriter({}); });
  // A second set of connections stands in for the second copy of the program; it is then given the
  // same writer name as the first.
  const std::unique_ptr<db::ConnectionSet> copia = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC1")});
  copia->setWriter(escritor);
  const db::Connection& b1 = key(QStringLiteral("BNC1"));
  const db::Connection& c1 = copia->get(QStringLiteral("BNC1"));
  // The same statement on each connection, so the two lines differ in product and station alone.
  for (const auto& [c, produto] : {std::pair{&b1, "P1"}, std::pair{&c1, "P2"}})
    c->execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], servico, estacao) "
                              "VALUES ('000041', 3, ?, FALSE, ?)"),
               {QString::fromLatin1(produto), fiscal::estacaodositens(*c)});
  // The writer name is equal on both sides, so the station's mark has to come from something more
  // than that name.
  EXPECT_NE(fiscal::estacaodositens(b1), fiscal::estacaodositens(c1));
  fiscal::apagaitensdanota(c1, QStringLiteral("000041"), 3, {});
  EXPECT_EQ(db::toText(b1.scalar(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [MOVIMENTO VENDAS NOTAS]"))), QStringLiteral("P1"));
  // The scalar above returns one value whatever the number of rows; the count proves that P2 is
  // gone and P1 is the one left.
  EXPECT_EQ(db::toInteger(b1.scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS]"))), 1);
}

// A service deleted, its questions answered as unsold, while another
// station writes an NF-e's item of it: the deletion waits for the note and
// then finds the sale, so the service stays for the user to be asked.
TEST_F(ItensFinais, AServiceDeletedWhileANoteWritesItsItemFindsTheSale) {
  bnc().execute(QStringLiteral("INSERT INTO SERVICOS (CODIGO, DISCRIMINACAO) VALUES ('40001', 'RECARGA')"));
  // Type 3 puts services in MOVIMENTOS VENDAS along with the goods, so the sale to be found is not
  // in a service table.
  linha(3, QStringLiteral("40001"), true);
  // Empty until the deletion has returned, so the final comparison with false also fails if the
  // deletion never ran.
  std::optional<bool> excluido;
  if (backend() == db::Backend::Postgres) {
    const std::unique_ptr<db::ConnectionSet> a = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
    const db::Connection& abnc = a->get(QStringLiteral("BNC"));
    // Left open after the items are written: the sale exists but is not yet visible to the other
    // connection, which is the moment the test is about.
    db::Transaction tr(abnc.database());
    fiscal::gravaitensfinais(abnc, nota(3));
    {
      testsupport::SegundaEstacao exclusao([&] { excluido = registers::excluiservico(bnc(), QStringLiteral("40001"), false); });
      // Confirms that the deletion is really held up by the open transaction before the commit
      // lets it go on. Without this wait the commit could come first and the test would pass
      // without any overlap.
      ASSERT_TRUE(exclusao.esperabloqueio(abnc.database()));
      tr.commit();
    }
  } else {
    // One machine: the stations' transactions take turns whole.
    fiscal::gravaitensfinais(bnc(), nota(3));
    excluido = registers::excluiservico(bnc(), QStringLiteral("40001"), false);
  }
  // False is the refusal to delete; the count below confirms that the service is still registered.
  EXPECT_EQ(excluido, false);
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM SERVICOS WHERE CODIGO = '40001'"))), 1);
}

// Two companies use the same number and type, so the company is the one thing that separates their
// lines. With variasempresas set, it filters the working rows read, limits what a save replaces
// and is written to the final row.
TEST_F(ItensFinais, WithSeveralCompaniesEveryStatementKeepsToTheCompany) {
  linha(1, QStringLiteral("20001"), false);
  linha(1, QStringLiteral("20009"), false, {}, Numero, Outra);
  fiscal::ItensFinais outra = nota(1);
  outra.variasempresas = true;
  outra.cnpjempresa = Outra;
  fiscal::gravaitensfinais(bnc(), outra);
  fiscal::ItensFinais n = nota(1);
  n.variasempresas = true;
  fiscal::gravaitensfinais(bnc(), n);
  // The second save of the same note must replace its own row without doubling it, and must leave
  // the other company's 20009 alone.
  fiscal::gravaitensfinais(bnc(), n);
  EXPECT_EQ(finais(), (QStringList{"MOVIMENTOS VENDAS F 20001 " + Empresa, "MOVIMENTOS VENDAS F 20009 " + Outra}));
}

// --- The service invoice -------------------------------------------------------------------------

TEST_F(ItensFinais, AServiceInvoiceOfAnotherLayoutStoresOneLineWithTheSumAndMeanOfItsApproximateTax) {
  // Rates and raw amounts chosen so that sum and mean cannot be confused: the rates average (10 +
  // 20 + 30) / 3 = 20, and the amounts add up to 15000 + 25000 + 30000 = 70000.
  const std::pair<double, qint64> impostos[] = {{10.0, 15000}, {20.0, 25000}, {30.0, 30000}};
  int k = 0;
  for (const auto& [taxa, valor] : impostos)
    linha(4, QStringLiteral("1000%1").arg(++k), true,
          {{"impncm", taxa}, {"valoimpncm", QVariant::fromValue(db::Money::fromRaw(valor))}, {"ItemListaServico", "14.01"}});
  fiscal::ItensFinais n = nota(4);
  // Selects the single-line form. Description, order, ISS rate and list item then come from the
  // request and not from the working rows.
  n.provedornfse = 2;
  n.descricao = QStringLiteral("RECARGA DE EXTINTORES");
  n.pedido = QStringLiteral("00042-0001");
  n.aliquotaiss = 5.0;
  n.itemlista = QStringLiteral("14.01");
  fiscal::gravaitensfinais(bnc(), n);
  // Saved twice on purpose: the count of one below shows that the single line is replaced, not
  // added to.
  fiscal::gravaitensfinais(bnc(), n);
  db::RecordSet r = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO VENDAS SERVICOS1]"));
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r[QStringLiteral("NUMERO NOTA")].text(), Numero);
  EXPECT_EQ(r[QStringLiteral("CODIGO DO PRODUTO")].text(), QString());
  EXPECT_EQ(r[QStringLiteral("DESCRIÇÃO")].text(), n.descricao);
  EXPECT_DOUBLE_EQ(r[QStringLiteral("ALICOTA ISS")].toDouble(), 5.0);
  EXPECT_EQ(r[QStringLiteral("CODIGO PEDIDO")].text(), n.pedido);
  EXPECT_EQ(r[QStringLiteral("cfop")].text(), QString());
  EXPECT_EQ(r[QStringLiteral("ItemListaServico")].text(), QStringLiteral("14.01"));
  EXPECT_DOUBLE_EQ(r[QStringLiteral("impncm")].toDouble(), 20.0);
  EXPECT_EQ(r[QStringLiteral("valoimpncm")].toMoney(), db::Money::fromRaw(70000));
  // One line stands for several services, so it has no quantity of its own and the column stays
  // null.
  EXPECT_TRUE(r[QStringLiteral("QUANTIDADE")].isNull());
  EXPECT_TRUE(r[QStringLiteral("status")].toBool());

  // DSF lists the services one by one, with their own columns.
  n.provedornfse = 1;
  // The same note saved in the other form has to clear the single line first: three rows are
  // expected, not four.
  fiscal::gravaitensfinais(bnc(), n);
  r =
      bnc().query(QStringLiteral("SELECT [CODIGO DO PRODUTO], impncm, ItemListaServico FROM [MOVIMENTO VENDAS SERVICOS1] "
                                 "ORDER BY [CODIGO DO PRODUTO]"));
  ASSERT_EQ(r.count(), 3);
  EXPECT_EQ(r[0].text(), QStringLiteral("10001"));
  // The first service's own rate, not the mean of 20 that the single line carried.
  EXPECT_DOUBLE_EQ(r[1].toDouble(), 10.0);
  EXPECT_EQ(r[2].text(), QStringLiteral("14.01"));
}

// With no service rows there is nothing to average. The line is still written, with a rate and an
// amount of zero instead of a null or a failed division.
TEST_F(ItensFinais, AServiceInvoiceWithoutServiceRowsStillGetsItsOneLine) {
  fiscal::ItensFinais n = nota(4);
  n.descricao = QStringLiteral("SERVICOS");
  fiscal::gravaitensfinais(bnc(), n);
  db::RecordSet r = bnc().query(QStringLiteral("SELECT impncm, valoimpncm FROM [MOVIMENTO VENDAS SERVICOS1]"));
  ASSERT_EQ(r.count(), 1);
  EXPECT_DOUBLE_EQ(r[0].toDouble(), 0.0);
  EXPECT_EQ(r[1].toMoney(), db::Money());
}

// --- A note the authority holds --------------------------------------------------------------

// Once the authority holds the note (its header final by its table's own
// rule: the batch received, an authorisation or a denial beside the
// receipt, a cancellation, the city's NFS-e number), a save of its items
// writes nothing: the lines stay as the authority holds them (1 x 10001
// here, the working rows being 5 x 20002 now), and the save says so. A
// note the authority does not hold (one never sent, a printed series note)
// takes its working rows.
TEST_F(ItensFinais, TheLinesOfANoteTheAuthorityHoldsStayAsItHoldsThem) {
  // The rule depends on the type: Transmitida = TRUE holds an NF-e or an NFC-e but means nothing
  // for a series U note, and a service invoice is held by its numeronfse. A file merely generated,
  // or a refusal text, does not hold a note.
  const struct {
    const char* nome;
    int tipo;
    const char* cabecalho;  // the header's columns the authority's answer wrote
    bool mantidas;
  } casos[] = {
      {"NF-e, batch received", 3, "Transmitida = TRUE", true},
      {"NF-e, authorised", 3, "protocolo = '351000000000001', autorizacao = '135240000000001 15/03/2024 10:00:00'", true},
      {"NF-e, cancelled", 3, "cancelamento = '135240000000009'", true},
      {"NF-e, never sent", 3, "nfegerada = TRUE", false},
      {"NFS-e issued by the city", 4, "numeronfse = '2024000077'", true},
      {"RPS not yet issued", 4, "motivo = 'recusado'", false},
      {"NFC-e, batch received", 5, "Transmitida = TRUE", true},
      {"series U note", 1, "Transmitida = TRUE", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Headers go before lines. The lines of a held note refuse deletion, as the loop further down
    // checks, so a header still held from the previous case would make the next statement fail.
    testsupport::esvazia(bnc(), {QStringLiteral("NOTAS"), QStringLiteral("NOTAS1"), QStringLiteral("NFCE")});
    for (const char* t : TodasAsTabelas) bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(t)));
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    const fiscal::TabelaNota t = fiscal::tabeladanota(c.tipo);
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status) VALUES (?, ?)").arg(t.tabela), {Numero, t.status});
    fiscal::ItensFinais n = nota(c.tipo);
    // Provider 1 makes the type 4 cases copy row by row like the others, so the same counts serve
    // every case.
    n.provedornfse = 1;
    const qint64 antiga = linha(c.tipo, QStringLiteral("10001"), c.tipo == 4, {{"QUANTIDADE", 1.0}});
    ASSERT_EQ(fiscal::gravaitensfinais(bnc(), n), fiscal::ItensGravados::Gravados);
    // No condition, so each header that nota() put in place gets the mark, whichever company it
    // names.
    bnc().execute(QStringLiteral("UPDATE [%1] SET %2").arg(t.tabela, QLatin1String(c.cabecalho)));
    // The working rows are changed completely: one row of quantity 1 gives way to five of quantity
    // 2. A copy that went through would show in the codes, in the number of rows and in the sum.
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS] WHERE id = ?"), {antiga});
    for (int i = 0; i < 5; ++i) linha(c.tipo, QStringLiteral("20002"), c.tipo == 4, {{"QUANTIDADE", 2.0}});
    const QStringList antes = finais();
    // The return value is how a caller learns that nothing was written; a held note is not
    // reported as an error.
    EXPECT_EQ(fiscal::gravaitensfinais(bnc(), n), c.mantidas ? fiscal::ItensGravados::DaAutoridade : fiscal::ItensGravados::Gravados);
    if (c.mantidas) {
      EXPECT_EQ(finais(), antes);
      const QString tabela = fiscal::tabelasfinais(c.tipo).value(0);
      // The held line sums to 1; the five working rows would have made it 10.
      EXPECT_DOUBLE_EQ(db::toDouble(bnc().scalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM [%1]").arg(tabela))), 1.0);
      // Nor does any other road change them: the database keeps them with their note.
      for (const QString& sql : {QStringLiteral("DELETE FROM [%1]"), QStringLiteral("UPDATE [%1] SET QUANTIDADE = 5"),
                                 QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], status, QUANTIDADE) SELECT [NUMERO NOTA], status, 5 "
                                                "FROM [%1]")}) {
        // A statement that gets through reaches ADD_FAILURE. One that is refused must be refused
        // for this reason, which finalRow() tells from other database errors.
        try {
          bnc().execute(sql.arg(tabela));
          ADD_FAILURE() << "written: " << sql.toStdString();
        } catch (const db::DbError& e) {
          EXPECT_TRUE(e.finalRow()) << e.description().toStdString();
        }
      }
      EXPECT_EQ(finais(), antes);
    } else {
      // Five, not six: the earlier row was replaced by the new ones.
      EXPECT_EQ(finais().size(), 5);
    }
  }
}

// Two stations: one records the authority's answer on the note's header
// and holds its transaction open while the other saves the note's items.
// The save waits for the header, then finds it held and writes nothing.
TEST_F(ItensFinais, ItemsSavedWhileTheAuthorityIsRecordedWaitAndStay) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status) VALUES (?, TRUE)"), {Numero});
  linha(3, QStringLiteral("10001"), false);
  ASSERT_EQ(fiscal::gravaitensfinais(bnc(), nota(3)), fiscal::ItensGravados::Gravados);
  // A second working line, which a save that went through would add to the final rows.
  linha(3, QStringLiteral("20002"), false);
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  std::optional<fiscal::ItensGravados> gravados;
  // Prepared before the transaction opens, because nota() also writes headers, and those should
  // not become part of the change held open below.
  const fiscal::ItensFinais n = nota(3);
  // The header's update stays uncommitted while the other station starts its save. That save must
  // wait for the header's row before deciding, or it would judge by the state before the
  // authority's answer.
  database().begin();
  bnc().execute(QStringLiteral("UPDATE NOTAS SET Transmitida = TRUE WHERE [NUMERO DA NOTA] = ?"), {Numero});
  {
    testsupport::SegundaEstacao itens([&] { gravados = fiscal::gravaitensfinais(outra->get(QStringLiteral("BNC")), n); });
    EXPECT_TRUE(itens.esperabloqueio(database()));
    // Comes after the wait has been seen, so the save started before the answer was visible and
    // yet has to act on it.
    database().commit();
  }
  // The optional also shows that the save has returned: one that never finished would leave it
  // empty and fail the comparison.
  EXPECT_EQ(gravados, fiscal::ItensGravados::DaAutoridade);
  EXPECT_EQ(finais(), QStringList{QStringLiteral("MOVIMENTOS VENDAS T 10001")});
}

// --- A failure ------------------------------------------------------------------------------------

struct Falha {
  // The table in which a write is refused, and below it the kind of write. Together they choose
  // the point at which the copy breaks.
  const char* tabela;
  const char* evento;
};
// Runs the same test once for each refused write, on top of the helpers of ItensFinais.
class FalhaNaCopia : public ItensFinais, public testing::WithParamInterface<Falha> {};

TEST_P(FalhaNaCopia, LeavesTheOldRowsWhole) {
  // One goods and one service line, so that a type 1 note writes two tables and a failure in one
  // can be checked against the other.
  linha(1, QStringLiteral("20001"), false);
  linha(1, QStringLiteral("10001"), true);
  fiscal::gravaitensfinais(bnc(), nota(1));
  const QStringList antes = finais();
  ASSERT_EQ(antes, (QStringList{"MOVIMENTOS VENDAS F 20001", "MOVIMENTO VENDAS SERVICOS F 10001"}));
  // Every code gets an N at the end, so 20001 becomes 20001N and any new row that stays behind is
  // recognisable in the list.
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET [CODIGO DO PRODUTO] = [CODIGO DO PRODUTO] || 'N'"));
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QString::fromUtf8(GetParam().tabela),
                             {QString::fromLatin1(GetParam().evento)});
  // The error must reach the caller, and both tables must be as before. When the services table
  // refuses, goods rows already replaced have to come back too.
  EXPECT_THROW(fiscal::gravaitensfinais(bnc(), nota(1)), db::DbError);
  EXPECT_EQ(finais(), antes);
}

// Deleting and inserting in each of the two tables that a type 1 note writes, hence four cases.
INSTANTIATE_TEST_SUITE_P(CadaEscrita, FalhaNaCopia,
                         testing::Values(Falha{"MOVIMENTOS VENDAS", "DELETE"}, Falha{"MOVIMENTOS VENDAS", "INSERT"},
                                         Falha{"MOVIMENTO VENDAS SERVICOS", "DELETE"},
                                         Falha{"MOVIMENTO VENDAS SERVICOS", "INSERT"}));

// --- The client of the year ---------------------------------------------------------------------

TEST_F(ItensFinais, TheClientIsMarkedForTheYearAndAPostNever) {
  testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("CLIENTE"));
  testsupport::umcliente(QStringLiteral("00043"), QStringLiteral("POSTO"));
  // The comparison in the statement yields a boolean, so one update makes 00043 a posto and leaves
  // 00042 an ordinary client.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ATIVO = 'INATIVO', posto = ([CODIGO DO CLIENTE] = '00043')"));
  const QDate hoje(2024, 3, 15);
  // The result is the number of clients marked: 1 for an ordinary client, 0 for a posto and 0 for
  // a code that does not exist, which is not an error.
  EXPECT_EQ(fiscal::marcaclienteativo(bnc(), QStringLiteral("00042"), hoje), 1);
  EXPECT_EQ(fiscal::marcaclienteativo(bnc(), QStringLiteral("00043"), hoje), 0);
  EXPECT_EQ(fiscal::marcaclienteativo(bnc(), QStringLiteral("00099"), hoje), 0);
  db::RecordSet r = bnc().query(QStringLiteral("SELECT ATIVO FROM [CADASTRO DE CLIENTES] ORDER BY [CODIGO DO CLIENTE]"));
  EXPECT_EQ(r[0].text(), QStringLiteral("CLIENTE/24"));
  r.moveNext();
  EXPECT_EQ(r[0].text(), QStringLiteral("INATIVO"));
  // The year always takes two digits: 2005 gives 05, not 5.
  EXPECT_EQ(fiscal::ativodoano(QDate(2005, 1, 1)), QStringLiteral("CLIENTE/05"));
}

// --- The form's items step -----------------------------------------------------------------------

class GravaItensNota : public testpedidos::Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    std::vector<testsupport::ProgramTable> t = tabelasfinais();
    t.push_back({"mestre1", "VENDEDOR"});
    t.push_back({"mestre1", "COMISSOES DE VENDA"});
    // These tests use both tables although the list drops them here, so the base set-up has to
    // have supplied them already.
    std::erase_if(t, [](const testsupport::ProgramTable& p) {
      return p.name == QLatin1String("MOVIMENTO VENDAS NOTAS") || p.name == QLatin1String("CADASTRO DE CLIENTES");
    });
    testsupport::installProgramTables(t);
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("VENDEDOR SETE"));
    aliquota(QStringLiteral("SP"), 18.0);
    clientecompleto(QStringLiteral("00042"));
    // A fixed date makes the client's mark predictable: in 2024 it reads CLIENTE/24.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  }
  // Leaves exactly one nature, 5102, with its taxable flag null. The entry flag is a QVariant so
  // that a test can also pass null, which is a case of its own below.
  void natureza(bool receber, const QVariant& entrada) {
    bnc().execute(QStringLiteral("DELETE FROM NATUREZAS"));
    bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL, [LANCAR CONTAS], ENTRADA) "
                                 "VALUES ('5102', 'VENDA', NULL, ?, ?)"),
                  {receber, entrada});
  }
  // The form of that type on note Numero of client 00042, nature 5102, one
  // goods line, the first instalment at sight and a second in 30 days.
  void pronta(int modo) {
    // Opens the form first, since the fields below belong to it. A test that needs other settings
    // or field values applies them after this call.
    abre(modo);
    f->passoimpressao = [] {};  // the print step is its own tests'
    f->escreve(11, Numero);
    f->escreve(0, QStringLiteral("00042-0001"));
    f->escreve(2, QStringLiteral("00042"));
    f->escreve(1, QStringLiteral("15/03/2024"));
    f->escreve(4, QStringLiteral("00007"));
    f->escreve(13, QStringLiteral("5102"));
    f->escreve(12, QStringLiteral("0"));
    f->escreve(7, QStringLiteral("30"));
    f->escreve(9, QStringLiteral("0"));
    itemdanota(Numero, modo, QStringLiteral("20001"), QStringLiteral("EXTINTOR"), false);
    // The header its save wrote before the lines.
    if (const fiscal::TabelaNota t = fiscal::tabeladanota(modo);
        db::isNull(bnc().scalar(QStringLiteral("SELECT 1 FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(t.tabela), {Numero})))
      nota(t.tabela.toUtf8().constData(), Numero, t.status);
    // Done last: opening and filling the form may record calls of its own, and the tests compare
    // the whole list with what the items step started.
    iniciadas.clear();
  }
  QString ativo() {
    return bnc()
        .scalar(QStringLiteral("SELECT ATIVO FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00042'"))
        .toString();
  }
  // Counts the rows of one final table, whatever the note; the tests empty the table or start from
  // none.
  int finais(const char* tabela) {
    return int(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(tabela)))));
  }
};

TEST_F(GravaItensNota, TheModeChoosesTheStepsAndThePrintStepAlwaysRuns) {
  // Mode 1 does everything. Modes 2 and 3 read the nature but write no final rows and no client
  // mark. Modes 0 and 4 do neither, yet the print step still follows.
  const struct {
    int modo;
    QStringList chamadas;
    bool gravou;  // final rows and the client's mark
    bool natureza;
  } casos[] = {
      {1, {"gravaitensnota 1", "imprimenotaagora"}, true, true},   {2, {"gravaitensnota 2", "imprimenotaagora"}, false, true},
      {3, {"gravaitensnota 3", "imprimenotaagora"}, false, true},  {0, {"gravaitensnota 0", "imprimenotaagora"}, false, false},
      {4, {"gravaitensnota 4", "imprimenotaagora"}, false, false},
  };
  natureza(false, false);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTOS VENDAS]"));
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ATIVO = 'INATIVO'"));
    // The form stays of type 1 in every case; c.modo is the argument of the items step, a
    // different thing from the type of the note.
    pronta(1);
    // Set to the opposite of what nature 5102 holds, so a mode that does not read the nature is
    // told apart by the values left unchanged.
    f->estado.flagsnatureza = {false, true};
    f->estado.naturezaentrada = true;
    f->gravaitensnota(c.modo);
    EXPECT_EQ(iniciadas, c.chamadas);
    EXPECT_EQ(finais("MOVIMENTOS VENDAS"), c.gravou ? 1 : 0);
    EXPECT_EQ(ativo(), c.gravou ? QStringLiteral("CLIENTE/24") : QStringLiteral("INATIVO"));
    // The nature read: a null taxable flag is taxed; no receivables, no entry.
    EXPECT_EQ(f->estado.flagsnatureza, c.natureza ? (std::array<bool, 2>{true, false}) : (std::array<bool, 2>{false, true}));
    EXPECT_EQ(f->estado.naturezaentrada, !c.natureza);
  }
}

TEST_F(GravaItensNota, TheReceivablesAreMadeAgainAroundTheCommissionsOrTheCommissionsRunAlone) {
  // The order is part of the expectation: the old receivables are removed, the commissions worked
  // out, and the receivables made afterwards.
  const QStringList Contas{"gravaitensnota 2", "apagaconta 2", "calculacomissaonota", "geracontasreceber 2", "imprimenotaagora"};
  const QStringList SoComissoes{"gravaitensnota 2", "calculacomissaonota", "imprimenotaagora"};
  const QString Pergunta = QStringLiteral(
      "Voce esta em ambiente de Homologação deseja Gravar o contas a receber?? se Você gravar tera que exclui-las manualmente!!");
  // The question appears when the nature makes receivables, is not an entry and the environment is
  // 2. Answering No, or an entry nature, leaves the commissions on their own; a nature without
  // receivables runs neither. A null entry flag counts as not an entry.
  const struct {
    const char* nome;
    bool receber;
    QVariant entrada;
    int ambiente;
    int resposta;  // 0: no question
    QStringList chamadas;
  } casos[] = {
      {"production", true, false, 1, 0, Contas},
      {"homologation, Yes", true, false, 2, ui::vbYes, Contas},
      {"homologation, No", true, false, 2, ui::vbNo, SoComissoes},
      {"an entry nature", true, true, 2, 0, SoComissoes},
      {"a null entry flag", true, QVariant(), 1, 0, Contas},
      {"no receivables", false, false, 2, 0, {"gravaitensnota 2", "imprimenotaagora"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    natureza(c.receber, c.entrada);
    pronta(1);
    fiscal::estadofiscal().ambiente = c.ambiente;
    // Scripted for the cases that expect it; verifyAllConsumed then fails if the question never
    // came.
    if (c.resposta) h.dialogs().expectQuestion(Pergunta).answer(c.resposta);
    f->gravaitensnota(2);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(iniciadas, c.chamadas);
  }
  const ui::ShownDialog* pergunta = nullptr;
  for (const ui::ShownDialog& d : h.dialogs().shown())
    if (d.text == Pergunta) pergunta = &d;
  ASSERT_NE(pergunta, nullptr);
  // The second button, No, is the default, so pressing Enter does not record receivables in
  // homologation.
  EXPECT_EQ(pergunta->style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
}

// The receivables of an authorised NF-e made again by "Refazer
// parcelamento" keep the note's commission entries, in either mode: the
// removal takes them and they are worked out again.
TEST_F(GravaItensNota, TheReceivablesMadeAgainKeepTheNotesCommission) {
  natureza(true, false);
  common::configuracoes().configuracao[6] = 10.0;
  common::configuracoes().configuracao[7] = 0.5;
  bnc().execute(QStringLiteral("UPDATE VENDEDOR SET [COMISSAO  VENDAS] = 5, [COMISSÃO SERVICOS] = 5"));
  // One text for each commission entry, its code and total, in a fixed order, so two moments can
  // be compared as lists.
  const auto linhas = [&] {
    QStringList l;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT LANCAMENTO, TOTAL FROM [COMISSOES DE VENDA] ORDER BY LANCAMENTO"));
         !rs.eof(); rs.moveNext())
      l << rs[0].text() + u' ' + QString::number(rs[1].toMoney().toDouble());
    return l;
  };
  // The two ways of entering commissions, for the whole note or for each instalment, must both
  // survive.
  for (const bool porparcela : {false, true}) {
    SCOPED_TRACE(porparcela ? "per instalment" : "per note");
    common::configuracoes().configuracao[16] = porparcela;
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    // The note is removed as well, because pronta() adds a header where none stands and would
    // otherwise reuse the one authorised in the previous round.
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    pronta(3);
    fiscal::estadofiscal().ambiente = 1;
    f->m[5]->setText(QStringLiteral("1000,00"));
    f->m[17]->setText(QStringLiteral("0"));
    f->gravaitensnota(2);
    const QStringList salvas = linhas();
    // Without entries at this point the comparison at the end would hold between two empty lists
    // and prove nothing.
    ASSERT_FALSE(salvas.isEmpty());
    // Gives the header its company and a protocol, so the button finds an authorised NF-e of this
    // company.
    bnc().execute(QStringLiteral("UPDATE NOTAS SET cnpj = ?, PROTOCOLO = '135240000001' WHERE [NUMERO DA NOTA] = ? AND status = TRUE"),
                  {common::empresa().cnpjempresa, Numero});
    f->estado.flagsnatureza = {true, true};
    h.dialogs().expectQuestion(QStringLiteral("Pronto!!"));
    f->Command2_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Equal codes and totals: the commissions were neither lost with the receivables nor entered
    // twice.
    EXPECT_EQ(linhas(), salvas);
  }
}

TEST_F(GravaItensNota, AFailedCopyIsToldAndTheRestOfTheStepRuns) {
  natureza(true, false);
  fiscal::estadofiscal().ambiente = 1;
  pronta(1);
  f->gravaitensnota(1);
  ASSERT_EQ(finais("MOVIMENTOS VENDAS"), 1);
  // A new code in the working row: if the failed copy left anything behind, 20002 would be in the
  // final table instead of 20001.
  key(QStringLiteral("BNC1")).execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET [CODIGO DO PRODUTO] = '20002'"));
  // Refusing the insert, not the delete, makes the copy fail after the old row has been taken out,
  // so the rollback is what brings it back.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS"),
                             {QStringLiteral("INSERT")});
  // Drops the calls of the first, successful save, so the list below belongs to the failed one.
  iniciadas.clear();
  // Matched by its beginning, since the number and text that follow come from the database error.
  h.dialogs().expectQuestion(QStringLiteral("1 - Erro Número "), ui::ScriptedDialogs::Contains);
  f->gravaitensnota(1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const ui::ShownDialog& caixa = h.dialogs().shown().last();
  EXPECT_EQ(caixa.title, QStringLiteral("Errgrav"));
  EXPECT_TRUE(caixa.text.endsWith(QLatin1String(" na linha: 0"))) << caixa.text.toStdString();
  EXPECT_EQ(caixa.style, ui::vbExclamation | ui::vbOKOnly);
  // The old goods row stays; the client, the money and the print go on.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [MOVIMENTOS VENDAS]")).toString(),
            QStringLiteral("20001"));
  // The same calls as after a good copy: the failure is shown to the user but does not stop the
  // receivables, the commissions or the printing.
  EXPECT_EQ(iniciadas,
            (QStringList{"gravaitensnota 1", "apagaconta 2", "calculacomissaonota", "geracontasreceber 2", "imprimenotaagora"}));
}

// The OK over an NF-e the authority holds (saved again for its money,
// its header kept as it stands) leaves the note's lines as the authority
// holds them, and tells the user so; the rest of the step runs.
TEST_F(GravaItensNota, AnNfeTheAuthorityHoldsKeepsItsLinesAndTheUserIsTold) {
  natureza(false, false);
  pronta(3);
  bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status) VALUES (?, TRUE)"), {Numero});
  f->gravaitensnota(1);
  ASSERT_EQ(finais("MOVIMENTOS VENDAS"), 1);
  // Marks the header after the first save, so that save could write its line and the next one
  // meets a note already held.
  bnc().execute(QStringLiteral("UPDATE NOTAS SET Transmitida = TRUE"));
  key(QStringLiteral("BNC1")).execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET [CODIGO DO PRODUTO] = '20002'"));
  iniciadas.clear();
  // A plain message, not the error box of a failed copy: keeping the lines is an expected outcome
  // here.
  h.dialogs().expectMessage(QStringLiteral("Esta nota já está com a autoridade: seus itens ficaram como ela os recebeu."));
  f->gravaitensnota(1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Still the code of the first save, although the working row now says 20002.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [MOVIMENTOS VENDAS]")).toString(),
            QStringLiteral("20001"));
  EXPECT_EQ(iniciadas, (QStringList{"gravaitensnota 1", "imprimenotaagora"}));
}

TEST_F(GravaItensNota, ANullReceivablesFlagIsToldAndKeepsTheFlag) {
  natureza(true, false);
  bnc().execute(QStringLiteral("UPDATE NATUREZAS SET [LANCAR CONTAS] = NULL"));
  pronta(1);
  // Both flags start false. The taxable one is read first and becomes true, null counting as
  // taxed; reading the receivables flag then fails on its null and leaves that flag as it was.
  f->estado.flagsnatureza = {false, false};
  h.dialogs().expectQuestion(QStringLiteral("1 - Erro Número 94 : Uso inválido de Nulo na linha: 0"));
  f->gravaitensnota(3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->estado.flagsnatureza, (std::array<bool, 2>{true, false}));
  // With the receivables flag unread, neither receivables nor commissions are started, but the
  // note is still printed.
  EXPECT_EQ(iniciadas, (QStringList{"gravaitensnota 3", "imprimenotaagora"}));
}

TEST_F(GravaItensNota, AServiceInvoiceTakesItsOneLineFromTheForm) {
  natureza(false, false);
  pronta(4);
  // Any provider other than 1 would store one line for each service; 2 asks for the single line
  // built from the form.
  common::empresa().provedornfse = 2;
  f->escreve(49, QStringLiteral("RECARGA DE EXTINTORES"));
  // Typed with a decimal comma, as the user does, and stored as 2.5.
  f->m[8]->setText(QStringLiteral("2,5"));
  f->Combo1->clear();
  // The list shows the item's code and its text together; the part before the first blank, 14.01,
  // is what gets stored.
  f->Combo1->addItem(QStringLiteral("14.01 Lubrificação, limpeza"));
  // Its own description, RECARGA, differs from the one on the form, so the check below shows which
  // of the two was stored.
  itemdanota(Numero, 4, QStringLiteral("10001"), QStringLiteral("RECARGA"), true);
  f->gravaitensnota(1);
  db::RecordSet r =
      bnc().query(QStringLiteral("SELECT [DESCRIÇÃO], [ALICOTA ISS], ItemListaServico, [CODIGO PEDIDO] "
                                 "FROM [MOVIMENTO VENDAS SERVICOS1] WHERE status = TRUE"));
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r[0].text(), QStringLiteral("RECARGA DE EXTINTORES"));
  EXPECT_DOUBLE_EQ(r[1].toDouble(), 2.5);
  EXPECT_EQ(r[2].text(), QStringLiteral("14.01"));
  // The order comes from the field that pronta() filled, not from the working row, which was given
  // none.
  EXPECT_EQ(r[3].text(), QStringLiteral("00042-0001"));
}

}  // namespace
