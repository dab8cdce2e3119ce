// The liferaft record: the save by ship and serial number, the class as
// typed, the client filled in, the service deadlines and the deletion of a
// liferaft with its checklists and back-page lines.

#include <QDateTime>

#include "marine_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"

namespace {

using testmarine::Balsas;
using testmarine::Marinha;

// Runs the liferaft record's functions on the fixture's database and checks the rows and audit
// lines they leave. The navio helper gives a ship's number and balsa saves a raft on it, returning
// the raft's number and whether it was new; the later steps pass that number to the client,
// deadline and deletion functions. Refused calls are judged by counts that stay the same, accepted
// ones by the stored values. The deletion tests start from two like rafts, so that one shows what
// the removal of the other leaves alone.
TEST_F(Marinha, ARaftIsItsShipAndSerial) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int boreal = navio(QStringLiteral("BOREAL"));
  const marine::BalsaGravada primeira = balsa(aurora, QStringLiteral("S1"));
  EXPECT_TRUE(primeira.nova);
  EXPECT_NE(primeira.balsanumero, 0);
  // The same serial on the same ship: updated, client stamped again.
  const marine::BalsaGravada mesma = balsa(aurora, QStringLiteral("S1"), QStringLiteral("07"), QStringLiteral("00002"));
  EXPECT_FALSE(mesma.nova);
  EXPECT_EQ(mesma.balsanumero, primeira.balsanumero);
  // The same serial on another ship: another raft.
  const marine::BalsaGravada outra = balsa(boreal, QStringLiteral("S1"));
  EXPECT_TRUE(outra.nova);
  EXPECT_NE(outra.balsanumero, primeira.balsanumero);

  // Three saves leave two rows: the second found the first by ship and serial, and the third
  // differs only in its ship.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]")), 2);
  db::RecordSet rs =
      bnc5().query(QStringLiteral("SELECT * FROM [BALSAS DE CLIENTES] WHERE [balsa numero] = ?"), {primeira.balsanumero});
  // The class is stored as a number, so the typed "07" comes back as 7.
  EXPECT_EQ(rs["classe"].toDouble(), 7.0);
  EXPECT_EQ(rs["cliente"].text(), QStringLiteral("00002"));
  EXPECT_TRUE(rs["casulo"].toBool());
  // The audit text names the serial and not the ship, so the first and third lines are equal
  // although they stand for two rafts.
  EXPECT_EQ(acoes(Balsas), (QStringList{QStringLiteral("Cadastrou Balsa : S1, "), QStringLiteral("Atualizou Balsa : S1, "),
                                        QStringLiteral("Cadastrou Balsa : S1, ")}));
}

// A refused save must return its reason and leave no row; an accepted one must store the class as
// the number typed.
TEST_F(Marinha, AnEmptyModelOrSerialOrAnUnreadableClassWritesNothing) {
  const int aurora = navio(QStringLiteral("AURORA"));
  struct Caso {
    const char* modelo;
    const char* serie;
    const char* classe;
    marine::RecusaBalsa recusa;
    // Read for accepted rows only; the 0 in the refused ones is a filler.
    double guardada;
  };
  // The comma is the decimal mark: "7,5" gives 7.5, while a lone comma and the two commas of
  // "1,2,3" make no number and count as no class. Model and serial are emptied one at a time
  // beside a good class, so that each refusal has a single cause.
  const Caso casos[] = {
      {"", "S1", "1", marine::RecusaBalsa::SemModeloOuSerie, 0}, {"RFD", "", "1", marine::RecusaBalsa::SemModeloOuSerie, 0},
      {"RFD", "S1", "", marine::RecusaBalsa::SemClasse, 0},      {"RFD", "S1", ",", marine::RecusaBalsa::SemClasse, 0},
      {"RFD", "S1", "1,2,3", marine::RecusaBalsa::SemClasse, 0}, {"RFD", "S1", "7,5", marine::RecusaBalsa::Nenhuma, 7.5},
      {"RFD", "S2", "07", marine::RecusaBalsa::Nenhuma, 7},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.classe);
    // Counted again on each pass, so a refused row may stand before or after an accepted one in
    // the table.
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]"));
    marine::FichaBalsa f;
    f.modelo = QString::fromLatin1(c.modelo);
    f.serie = QString::fromLatin1(c.serie);
    f.classe = QString::fromLatin1(c.classe);
    const marine::BalsaGravada g = marine::gravabalsa(bnc5(), aurora, QStringLiteral("00001"), f, Balsas);
    EXPECT_EQ(g.recusa, c.recusa);
    if (c.recusa == marine::RecusaBalsa::Nenhuma) {
      EXPECT_EQ(
          valor(QStringLiteral("SELECT classe FROM [BALSAS DE CLIENTES] WHERE [balsa numero] = ?"), {g.balsanumero}).toDouble(),
          c.guardada);
    } else {
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]")), antes);
    }
  }
  // Seven tries, two of them accepted: a refusal leaves no audit line either.
  EXPECT_EQ(acoes(Balsas).size(), 2);
}

TEST_F(Marinha, OpeningFillsOnlyEmptyClientCodes) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int vazio = balsa(aurora, QStringLiteral("S1"), QStringLiteral("1"), QString()).balsanumero;
  const int nulo = balsa(aurora, QStringLiteral("S2")).balsanumero;
  // The two clients are set by SQL, one to an empty text and the other to NULL, so the test does
  // not depend on how a save stores a missing client.
  bnc5().execute(QStringLiteral("UPDATE [BALSAS DE CLIENTES] SET cliente = '' WHERE [balsa numero] = ?"), {vazio});
  bnc5().execute(QStringLiteral("UPDATE [BALSAS DE CLIENTES] SET cliente = NULL WHERE [balsa numero] = ?"), {nulo});
  marine::preencheclientes(bnc5(), aurora, QStringLiteral("00005"));
  EXPECT_EQ(valor(QStringLiteral("SELECT cliente FROM [BALSAS DE CLIENTES] WHERE [balsa numero] = ?"), {vazio}).toString(),
            QStringLiteral("00005"));
  // A NULL client is not an empty one here: the fill passes over it, and only the raft holding ''
  // received 00005.
  EXPECT_TRUE(valor(QStringLiteral("SELECT cliente FROM [BALSAS DE CLIENTES] WHERE [balsa numero] = ?"), {nulo}).isNull());
  db::DataControl con;
  marine::listabalsas(con, aurora);
  EXPECT_EQ(con.recordset().count(), 2);
  EXPECT_EQ(con.recordset().fieldCount(), 11);
  // The raft's number is the last of the eleven columns, at index 10; a column added before it
  // would move it.
  EXPECT_EQ(con.recordset().fieldName(10), QStringLiteral("balsa numero"));
}

// While all rows of the raft are marked to do, a deadline is added beside them; once one row is
// not, the new deadline takes the place of them all.
TEST_F(Marinha, EachDeadlineIsARowUntilOneCameFromElsewhere) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int s1 = balsa(aurora, QStringLiteral("S1")).balsanumero;
  // The shared tail of the queries. It binds the raft first and the ship second, and a further
  // condition can be appended to it.
  const QString onde = QStringLiteral(" FROM balsas_fazer WHERE [balsa numero] = ? AND navio = ?");
  EXPECT_TRUE(marine::gravaprazo(bnc5(), s1, aurora, QStringLiteral("10/03/2027"), QStringLiteral("sa")));
  EXPECT_TRUE(marine::gravaprazo(bnc5(), s1, aurora, QStringLiteral("11/03/2027"), QStringLiteral("sa")));
  // The second date did not replace the first: both rows stand, to do and not done.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*)") + onde + QStringLiteral(" AND fazer = TRUE AND feito = FALSE"), {s1, aurora}),
            2);
  // A text that is no date writes nothing.
  for (const char* t : {"", "31/02/2027", "amanhã"}) {
    // An empty text, a day February does not have and a word: each must return false.
    SCOPED_TRACE(t);
    EXPECT_FALSE(marine::gravaprazo(bnc5(), s1, aurora, QString::fromUtf8(t), QStringLiteral("sa")));
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*)") + onde, {s1, aurora}), 2);
  // A row not marked to do replaces them all with the new one.
  bnc5().execute(QStringLiteral("INSERT INTO balsas_fazer ([balsa numero], navio, fazer) VALUES (?, ?, FALSE)"), {s1, aurora});
  EXPECT_TRUE(marine::gravaprazo(bnc5(), s1, aurora, QStringLiteral("12/03/2027"), QStringLiteral("sa")));
  db::RecordSet rs = bnc5().query(QStringLiteral("SELECT *") + onde, {s1, aurora});
  // Three rows stood before this save, two deadlines and the one with fazer FALSE; only the new
  // one is left.
  ASSERT_EQ(rs.count(), 1);
  // The text holds a day only, so it is stored as midnight of that day.
  EXPECT_EQ(rs["data maxima"].toDateTime(), QDateTime(QDate(2027, 3, 12), QTime(0, 0)));
  EXPECT_EQ(rs["usuario"].text(), QStringLiteral("sa"));
}

// One ship with two rafts, each with two checklists and two back-page lines; s1 also has a
// deadline. Only s1 is deleted in the tests, and s2 shows that the deletion goes by raft and not
// by ship.
class ExclusaoBalsa : public Marinha {
 protected:
  int aurora = 0, s1 = 0, s2 = 0;
  void SetUp() override {
    // The base comes first, because navio and balsa need the database it prepares.
    Marinha::SetUp();
    aurora = navio(QStringLiteral("AURORA"));
    s1 = balsa(aurora, QStringLiteral("S1")).balsanumero;
    s2 = balsa(aurora, QStringLiteral("S2")).balsanumero;
    marine::gravaprazo(bnc5(), s1, aurora, QStringLiteral("10/03/2027"), QStringLiteral("sa"));
    for (const int b : {s1, s2})
      for (const int ordem : {1, 2}) {
        bnc5().execute(QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM) VALUES (?, ?, ?)"),
                       {aurora, b, ordem});
        bnc5().execute(QStringLiteral("INSERT INTO VERSO (NAVIO, BALSA, ORDEM, SERVICO) VALUES (?, ?, ?, 'X')"),
                       {aurora, b, ordem});
      }
  }
  // Counts a raft's rows in a table. Table and column names cannot be bound as values, so they are
  // put into the text, in brackets because some contain spaces; the raft's number is bound.
  int restam(const char* tabela, const char* coluna, int b) {
    return conta(
        QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ?").arg(QString::fromUtf8(tabela), QString::fromUtf8(coluna)),
        {b});
  }
};

TEST_F(ExclusaoBalsa, TakesItsChecklistsAndBackPagesAndKeepsItsDeadlines) {
  // The set-up has already written audit lines, so only those after this count belong to the
  // deletion.
  const int auditadas = int(acoes(Balsas).size());
  marine::excluibalsa(bnc5(), s1, aurora, Balsas);
  EXPECT_EQ(restam("LISTA DE VERIFICAÇÃO", "BALSA", s1), 0);
  EXPECT_EQ(restam("VERSO", "BALSA", s1), 0);
  EXPECT_EQ(restam("BALSAS DE CLIENTES", "balsa numero", s1), 0);
  // The deadline outlives its raft, unlike the checklists and back-page lines.
  EXPECT_EQ(restam("balsas_fazer", "balsa numero", s1), 1);
  EXPECT_EQ(restam("LISTA DE VERIFICAÇÃO", "BALSA", s2), 2);
  EXPECT_EQ(restam("VERSO", "BALSA", s2), 2);
  // Both audit lines end alike: raft 5 of ship 2 would read "5 do Navio 2".
  const QString qual = QStringLiteral("%1 do Navio %2").arg(s1).arg(aurora);
  EXPECT_EQ(acoes(Balsas).mid(auditadas), (QStringList{QStringLiteral("Excluiu todos os dados da balsa : ") + qual,
                                                       QStringLiteral("Excluiu Verso da Balsa : ") + qual}));
}

TEST_F(ExclusaoBalsa, ARefusedBackPageRemovesAndAuditsNothing) {
  const int auditadas = int(acoes(Balsas).size());
  // The database refuses deletes from VERSO alone, so the deletion fails partway through its
  // tables.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("VERSO"), {QStringLiteral("DELETE")});
  EXPECT_ANY_THROW(marine::excluibalsa(bnc5(), s1, aurora, Balsas));
  // All counts are those of the set-up, two, two and one: the deletion is done whole or not at
  // all, its audit lines included.
  EXPECT_EQ(restam("LISTA DE VERIFICAÇÃO", "BALSA", s1), 2);
  EXPECT_EQ(restam("VERSO", "BALSA", s1), 2);
  EXPECT_EQ(restam("BALSAS DE CLIENTES", "balsa numero", s1), 1);
  EXPECT_EQ(acoes(Balsas).size(), auditadas);
}

}  // namespace
