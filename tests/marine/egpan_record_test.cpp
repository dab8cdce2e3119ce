// The tests row of a liferaft checklist: created on first opening, saved
// with the checklist's four marks and deleted with three of them; the
// float differences in percent.

#include "marine/egpan_record.h"

#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace {

// Creates, saves and deletes the tests row of one checklist, and after each step compares the row
// with the four marks kept on the checklist itself. The set-up inserts that checklist with its
// marks cleared, so that a mark found TRUE was put there by the test. The last test needs no
// database: it checks the percentage computed from two float pressures.
class Testes : public testmarine::Marinha {
 protected:
  int navio7 = 0, r3 = 0;
  void SetUp() override {
    Marinha::SetUp();
    navio7 = navio(QStringLiteral("AURORA"));
    r3 = balsa(navio7, QStringLiteral("SERIE-3")).balsanumero;
    bnc5().execute(QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM, EGPANCP, pan, cp, [Teste turco]) "
                                  "VALUES (?, ?, 1, FALSE, FALSE, FALSE, FALSE)"),
                   {navio7, r3});
  }
  // The marks in the order EGPANCP, pan, cp, Teste turco, which the expected lists below follow.
  // ORDEM alone finds the row, since the set-up inserts a single checklist.
  QVariantList marcas() {
    const db::RecordSet rs =
        bnc5().query(QStringLiteral("SELECT EGPANCP, pan, cp, [Teste turco] FROM [LISTA DE VERIFICAÇÃO] WHERE ORDEM = 1"));
    QVariantList v;
    for (int i = 0; i < 4; ++i) v << rs.value(i).toBool();
    return v;
  }
  int linhas() {
    return conta(QStringLiteral("SELECT COUNT(*) FROM [TESTES EGPANCP] WHERE ORDEM = 1 AND NAVIO = ? AND BALSA = ?"),
                 {navio7, r3});
  }
};

TEST_F(Testes, TheFirstOpeningCreatesAnEmptyRowAndASaveComesBackWhole) {
  EXPECT_EQ(marine::letestes(bnc5(), 1, navio7, r3), marine::TestesBalsa{});
  // The second reading must find the row the first one created; another insert would make linhas
  // return 2.
  EXPECT_EQ(marine::letestes(bnc5(), 1, navio7, r3), marine::TestesBalsa{});
  EXPECT_EQ(linhas(), 1);

  marine::TestesBalsa t;
  // With costura left out, the cp mark must stay FALSE, which is the third value expected below.
  t.enchimento = t.sobrepressao = t.turco = t.vazamento = true;
  t.porenchimento = QStringLiteral("JOAO");
  t.conferidoturco = QStringLiteral("MARIA");
  t.superiorinicio = 2.5;
  t.inferiorinicio = 2.4;
  t.diferencainicio = -4;
  t.obs = QStringLiteral("linha 1\nlinha 2");
  marine::gravatestes(bnc5(), 1, navio7, r3, t);
  marine::TestesBalsa lido = t;
  lido.superiorfinal = lido.inferiorfinal = lido.diferencafinal = 0.0;  // absent numbers are stored as 0
  EXPECT_EQ(marine::letestes(bnc5(), 1, navio7, r3), lido);
  EXPECT_EQ(marcas(), (QVariantList{true, true, false, true}));
  EXPECT_EQ(linhas(), 1);
}

TEST_F(Testes, DeletingClearsThreeMarksAndKeepsTheTurkishOne) {
  marine::TestesBalsa t;
  t.enchimento = t.sobrepressao = t.costura = t.turco = true;
  marine::gravatestes(bnc5(), 1, navio7, r3, t);
  EXPECT_EQ(marcas(), (QVariantList{true, true, true, true}));
  marine::excluitestes(bnc5(), 1, navio7, r3);
  EXPECT_EQ(marcas(), (QVariantList{false, false, false, true}));
  EXPECT_EQ(linhas(), 0);
}

TEST_F(Testes, EverySaveWritesTheFourMarksFromTheTestsEvenWhereNoTestChanged) {
  marine::gravatestes(bnc5(), 1, navio7, r3, marine::TestesBalsa{});
  // Ticks the marks behind the tests' back: the tests row still says that none was executed.
  bnc5().execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET EGPANCP = TRUE, pan = TRUE, cp = TRUE, [Teste turco] = TRUE"));
  db::LoadedRow lido;
  // The loaded row is handed back to the save, which then sees no test changed and must clear the
  // marks all the same.
  const marine::TestesBalsa t = marine::letestes(bnc5(), 1, navio7, r3, &lido);
  marine::gravatestes(bnc5(), 1, navio7, r3, t, lido);
  EXPECT_EQ(marcas(), (QVariantList{false, false, false, false}));
}

// The difference is (lower - upper) / upper * 100: 2.4 against 2.5 gives -0.1 / 2.5 * 100 = -4,00.
TEST(DiferencaFlutuador, IsTheLowerAgainstTheUpperInPercent) {
  struct Caso {
    double superior, inferior;
    const char* texto;  // nullptr: nothing computed
  };
  // The text has two decimals and no zero before the comma: 201 against 200 is half a percent,
  // ",50". A zero on either side gives nothing, and an upper zero would also be a divisor.
  for (const Caso& c : {Caso{2.5, 2.4, "-4,00"}, Caso{4, 5, "25,00"}, Caso{3, 3, ",00"}, Caso{0, 3, nullptr}, Caso{3, 0, nullptr},
                        Caso{3, 1, "-66,67"}, Caso{200, 201, ",50"}, Caso{200, 199, "-,50"}}) {
    SCOPED_TRACE(c.texto ? c.texto : "none");
    const std::optional<QString> d = marine::diferencaflutuador(c.superior, c.inferior);
    if (c.texto)
      EXPECT_EQ(d, QString::fromUtf8(c.texto));
    else
      EXPECT_FALSE(d);
  }
}

}  // namespace
