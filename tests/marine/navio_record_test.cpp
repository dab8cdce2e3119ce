// The ship record: the save by number or name with its liferafts given the
// client, the client code, the deletion of a ship with its liferafts, the
// lists and the liferaft search.

#include "marine_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"

namespace {

using testmarine::Marinha;

TEST_F(Marinha, TheSaveFindsTheShipByNumberElseByNameAndGivesItsRaftsTheClient) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int boreal = navio(QStringLiteral("BOREAL"));
  ASSERT_NE(aurora, 0);
  ASSERT_NE(aurora, boreal);
  balsa(aurora, QStringLiteral("S1"));
  balsa(boreal, QStringLiteral("S2"));
  struct Caso {
    const char* numero;  // the number box; "A"/"B" the two ships, "" none
    const char* nome;
    const char* cliente;
    int navios;         // ships afterwards
    const char* nomes;  // their names, by name
  };
  const Caso casos[] = {
      {"", "AURORA", "00002", 2, "AURORA,BOREAL"},         // the same name updates
      {"A", "AURORA II", "00003", 2, "AURORA II,BOREAL"},  // the number renames
      {"", "CRUZEIRO", "00004", 3, "AURORA II,BOREAL,CRUZEIRO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    marine::FichaNavio f;
    f.navio = QString::fromUtf8(c.nome);
    f.cliente = QString::fromUtf8(c.cliente);
    const QString numero = QString::fromLatin1(c.numero) == u"A" ? QString::number(aurora) : QString();
    const int n = marine::gravanavio(bnc5(), numero, f, testmarine::Navios).numero;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NAVIOS DE CLIENTES]")), c.navios);
    QStringList nomes;
    db::RecordSet rs = bnc5().query(QStringLiteral("SELECT navio FROM [NAVIOS DE CLIENTES] ORDER BY navio"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) nomes << rs[0].text();
    EXPECT_EQ(nomes.join(u','), QString::fromUtf8(c.nomes));
    // The ship's rafts carry its client; a new ship has none to change.
    EXPECT_EQ(valor(QStringLiteral("SELECT cliente FROM [NAVIOS DE CLIENTES] WHERE [numero navio] = ?"), {n}).toString(),
              f.cliente);
    if (n == aurora) {
      EXPECT_EQ(valor(QStringLiteral("SELECT cliente FROM [BALSAS DE CLIENTES] WHERE [numero balsa] = 'S1'")).toString(),
                f.cliente);
    }
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT cliente FROM [BALSAS DE CLIENTES] WHERE [numero balsa] = 'S2'")).toString(),
            QStringLiteral("00001"));
  EXPECT_EQ(acoes(testmarine::Navios).last(), QStringLiteral("Cadastrou: 00004, "));
  // Empty boxes are stored as empty texts, the check box as a flag.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NAVIOS DE CLIENTES] WHERE imo = '' AND internacional = FALSE")), 3);
}

TEST_F(Marinha, TheClientCodeIsFiveDigitsWhenItIsANumber) {
  struct Caso {
    const char* digitado;
    const char* guardado;
  };
  for (const Caso& c : {Caso{"123", "00123"}, Caso{"00007", "00007"}, Caso{"ab1", "AB1"}, Caso{"", ""}}) {
    SCOPED_TRACE(c.digitado);
    EXPECT_EQ(marine::codigonavio(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.guardado));
  }
}

TEST_F(Marinha, DeletingAShipTakesAllItsRaftsOrNothing) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int boreal = navio(QStringLiteral("BOREAL"));
  balsa(aurora, QStringLiteral("S1"));
  balsa(aurora, QStringLiteral("S2"), QStringLiteral("1"), QStringLiteral("00009"));  // whatever client
  balsa(boreal, QStringLiteral("S3"));

  // The ship's row refused: its rafts stay too.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("NAVIOS DE CLIENTES"),
                             {QStringLiteral("DELETE")});
  EXPECT_ANY_THROW(marine::excluinavio(bnc5(), aurora));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]")), 3);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NAVIOS DE CLIENTES]")), 2);
}

TEST_F(Marinha, DeletingAShipRemovesItAndOnlyItsRafts) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int boreal = navio(QStringLiteral("BOREAL"));
  balsa(aurora, QStringLiteral("S1"));
  balsa(aurora, QStringLiteral("S2"), QStringLiteral("1"), QStringLiteral("00009"));
  balsa(boreal, QStringLiteral("S3"));
  marine::excluinavio(bnc5(), aurora);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NAVIOS DE CLIENTES]")), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT [numero balsa] FROM [BALSAS DE CLIENTES]")).toString(), QStringLiteral("S3"));
}

TEST_F(Marinha, TheListsFollowTheirFilters) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int boreal = navio(QStringLiteral("BOREAL"));
  const int cruzeiro = navio(QStringLiteral("CRUZEIRO"));
  db::DataControl con;
  struct Caso {
    marine::FiltroNavios filtro;
    QVariant valor;
    QStringList nomes;
  };
  for (const Caso& c : {Caso{marine::FiltroNavios::Nenhum, {}, {}},
                        Caso{marine::FiltroNavios::NomeAPartir, QStringLiteral("B"), {"BOREAL", "CRUZEIRO"}},
                        Caso{marine::FiltroNavios::NomeAPartir, QStringLiteral("boreal"), {"BOREAL", "CRUZEIRO"}},
                        Caso{marine::FiltroNavios::NumeroAPartir, boreal, {"BOREAL", "CRUZEIRO"}},
                        Caso{marine::FiltroNavios::NumeroAPartir, aurora, {"AURORA", "BOREAL", "CRUZEIRO"}}}) {
    marine::filtranavios(con, c.filtro, c.valor);
    QStringList nomes;
    db::RecordSet& rs = con.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) nomes << rs["navio"].text();
    EXPECT_EQ(nomes, c.nomes) << c.valor.toString().toStdString();
    // Columns in the table's order: number second, name third.
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("numero navio"));
  }
  balsa(cruzeiro, QStringLiteral("S1"));
  db::DataControl balsas;
  marine::listabalsasdonavio(balsas, cruzeiro);
  EXPECT_EQ(balsas.recordset().count(), 1);
  EXPECT_EQ(balsas.recordset().fieldName(0), QStringLiteral("numero balsa"));
  marine::listabalsasdonavio(balsas, 0);
  EXPECT_EQ(balsas.recordset().count(), 0);
}

TEST_F(Marinha, TheRaftSearchFindsTheExactSerialOnEveryShip) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int boreal = navio(QStringLiteral("BOREAL"));
  balsa(aurora, QStringLiteral("AB-1"));
  balsa(boreal, QStringLiteral("AB-1"));
  balsa(boreal, QStringLiteral("AB-10"));
  db::DataControl nav3;
  EXPECT_EQ(marine::buscabalsas(nav3, QStringLiteral("AB-1")), 2);
  QStringList navios;
  db::RecordSet& rs = nav3.recordset();
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) navios << rs["navio"].text() + u':' + rs["numero navio"].text();
  navios.sort();
  EXPECT_EQ(navios, (QStringList{QStringLiteral("AURORA:%1").arg(aurora), QStringLiteral("BOREAL:%1").arg(boreal)}));
  // A serial typed in lower case still finds it (the box upper-cases it,
  // and texts compare without regard to case).
  EXPECT_EQ(marine::buscabalsas(nav3, QStringLiteral("ab-10")), 1);
  EXPECT_EQ(marine::buscabalsas(nav3, QStringLiteral("AB-")), 0);
}

}  // namespace
